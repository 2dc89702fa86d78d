// cBaseExpressionEvaluator: everything evaluating an expression tree needs apart from
// curves: the settings, the user's names and functions, the rule combining operand kinds,
// the setters turning a node into a value, and one default operation ("hook") per operator
// that the evaluator above may replace.
#pragma once

#include "base/core/qv_complex.h"
#include "wave_parser/expressions/language/base_expression_elab.h"
#include "wave_parser/expressions/language/pseudo_random_numbers_64.h"
#include "wave_parser/expressions/language/waveform_expression.h"

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qv3
{

// Evaluation rewrites a tree in place: each node, its children evaluated first, becomes its
// value or stays as written, and every step answers one code of baseExpression::op_type: a
// value kind (18 to 22, 25, 26, 30) or a status (1 failed, 2 to 12 and 14 errors that the
// front reports once, 13 failed quietly, 15 elaborated, 16 evaluate the node again). Hooks
// take the node, the kinds of its evaluated children and their combined kind (getMaximum);
// they report errors only as statuses and never throw. The messages go through this
// object's logger (level 3). Used by one thread at a time.
//
// Value steps of later rooms (comparisons, unary functions, tables) are members declared
// here, defined in their room's _impl.h and instantiated member by member in their own unit.
template <class T>
class cBaseExpressionEvaluator : public cBaseExpressionElab<T>, public cPseudoRandomNumbers64
{
public:
    using op_type = baseExpression::op_type;
    using cKinds = std::vector<op_type>;

    // Default settings, empty tables, the generator seeded with the time in milliseconds.
    cBaseExpressionEvaluator();

    // ---- settings (each setter stores its argument and nothing else) ----
    // Square roots and logarithms of negative reals give complex results.
    void setFlagResultIsComplex(bool flag) { m_flagResultIsComplex = flag; }
    bool getFlagResultIsComplex() const { return m_flagResultIsComplex; }
    // Names are compared as written; otherwise lower-cased before any store or lookup.
    void setFlagMatchStringsCaseSensitive(bool flag) { m_flagMatchStringsCaseSensitive = flag; }
    bool getFlagMatchStringsCaseSensitive() const { return m_flagMatchStringsCaseSensitive; }
    // Index 1 is the first element; otherwise index 0.
    void setFlagFirstVectorIndexIsOne(bool flag) { m_flagFirstVectorIndexIsOne = flag; }
    bool getFlagFirstVectorIndexIsOne() const { return m_flagFirstVectorIndexIsOne; }
    void setFlagAcceptWildCardsForStringComparison(bool flag)
    {
        m_flagAcceptWildCardsForStringComparison = flag;
    }
    bool getFlagAcceptWildCardsForStringComparison() const
    {
        return m_flagAcceptWildCardsForStringComparison;
    }
    // Elements a range expands to in square brackets (and an index range selects, at least
    // the vector's own count).
    void setMaximumVectorSize(unsigned size) { m_maximumVectorSize = size; }
    unsigned getMaximumVectorSize() const { return m_maximumVectorSize; }
    // Elements an element assignment may grow a stored vector to (the language's limit,
    // 2^26, by default); a list (or a vector the assignment turns into one), whose elements
    // are whole nodes, to at most 2^20. Beyond: "The vector index is bad.".
    void setMaximumAssignedVectorSize(std::uint32_t size) { m_maximumAssignedVectorSize = size; }
    std::uint32_t getMaximumAssignedVectorSize() const { return m_maximumAssignedVectorSize; }

    // ---- the allowance of one evaluation ----
    // Nodes that substituted names, expanded calls, list elements selected more than once,
    // whole expressions assigned to a range of list elements and definitions stored may
    // bring into the tree and the tables during one top-level evaluation (substitutedNodes
    // counts them; the front resets the allowance before each): each of these can multiply
    // a tree or the work on it, so the evaluation beyond ends with "The maximum expression
    // size has been reached." (sent once) instead of exhausting memory and time.
    std::uint64_t maxSubstitutedNodes = std::uint64_t(1) << 20;
    std::uint64_t substitutedNodes = 0;
    void resetAllowance()
    {
        substitutedNodes = 0;
        m_allowanceSpent = false;
    }
    // Counts nodes against the allowance; false when they exceed it, after the message the
    // first time in an evaluation.
    bool chargeSubstitution(std::uint64_t nodes);
    // Charges copies of a tree, counting its nodes no further than the allowance reaches
    // (so that charging costs no more than the copies it admits).
    bool chargeCopies(const T& tree, std::uint64_t copies = 1);
    // What is left of the allowance (0 once it is spent).
    std::uint64_t remainingAllowance() const;
    // The nodes of a tree, the root included, counted up to limit + 1 at most.
    static std::uint64_t
    countNodes(const T& node, std::uint64_t limit = std::numeric_limits<std::uint64_t>::max());

    // ---- tables ----
    // The formal argument names of the function whose body is being evaluated.
    std::set<std::string>& currentFunctionDefinitionArguments() { return m_currentArguments; }
    const std::set<std::string>& currentFunctionDefinitionArguments() const
    {
        return m_currentArguments;
    }
    // Variables, parameters and constants by key: the evaluated right sides.
    std::map<std::string, T>& userDefinedExpressions() { return m_userDefinedExpressions; }
    const std::map<std::string, T>& userDefinedExpressions() const
    {
        return m_userDefinedExpressions;
    }
    // Whole definitions f(a, b) = body (assignment nodes) in the order first made.
    std::vector<T>& userDefinedFunctions() { return m_userDefinedFunctions; }
    const std::vector<T>& userDefinedFunctions() const { return m_userDefinedFunctions; }

    // ---- kinds and values ----
    // The combined kind of two operand kinds: numbers widen integer < real < complex and
    // scalar < vector (a real vector with a complex number gives a complex vector in either
    // order), 25 and 26 absorb numbers, 1 and 13 absorb everything.
    static op_type getMaximum(op_type a, op_type b);
    // The codes of the node's children into kinds, folded from 0 into combinedKind;
    // answers combinedKind.
    op_type computeMaxT(const T& node, cKinds& kinds, op_type& combinedKind) const;
    // Each makes the node a value of its kind (children removed, the other storage kept)
    // and answers the kind.
    op_type setComplexValue(T& node, const double_complex& value);
    op_type setComplexVector(T& node, const std::vector<double>& pairs);
    op_type setComplexVector(T& node, std::vector<double>&& pairs);
    // n complex values from an array (the FFT's output).
    op_type setComplexVector(T& node, const double_complex* values, std::size_t n);
    op_type setDoubleVector(T& node, const std::vector<double>& values);
    op_type setDoubleVector(T& node, std::vector<double>&& values);
    op_type setStringValue(T& node, const std::string& text);
    // A real (19) or an integer (18) holding one number.
    op_type setDoubleValue(T& node, double value);
    op_type setIntegerValue(T& node, double value);
    // A complex number whose imaginary part is exactly 0 becomes real; a complex vector
    // whose imaginary parts all are becomes a real vector. Answers the node's kind.
    op_type simplifyExpression(T& node);
    op_type simplifyComplexVector(T& node);
    // The default hook: the node stays as written (25).
    op_type evaluateAsString(T& node);
    // Copies code, operands, values and texts of source into target; 25.
    op_type evaluateAsString(const T& source, T& target);
    // The same copy; 16 (evaluate target again).
    op_type substituteExpression(T& target, const T& source);

    // ---- default hooks of operators the evaluator above does not evaluate ----
    // They answer 1 (failed, no message) or 25 (node unchanged).
    op_type computeReductionToInterval(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeEstimateFrequency(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeEstimateAmplitude(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeEstimateAverageValue(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeMinInInterval(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeMaxInInterval(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeInterval(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeDdt(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeIdt(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeElaboratedPwl(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeElaboratedPl(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeElaboratedPwlCte(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeElaboratedPwlLin(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computePlotV(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeColon(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeQuestionMark(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeDot(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeSeveralDots(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computePercent(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeIfThenElse(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeValif(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeStr(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeDollar(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeEval(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeElaboratedSinSrc(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeElaboratedCosSrc(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeElaboratedPulseSrc(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeElaboratedExpSrc(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeElaboratedAmSrc(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeElaboratedNoiseSrc(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeElaboratedSffmSrc(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeDerivative(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeSmoothAverage(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeSmoothSgolay(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeNormalDistribution(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeUniformDistribution(T& node, const cKinds& kinds, op_type combinedKind);

    // ---- names and user functions ----
    // Stores a copy of the node under the name, replacing an entry of that name; an empty
    // name does nothing.
    void insertUserDefinedExpression(const std::string& name, const T& node);
    // An assignment to a plain name: stores its right side under the name.
    void insertUserDefinedExpression(const T& assignment);
    // A real number under the name.
    void insertUserDefinedParameterValue(const std::string& name, double value);
    // Forgets the variable and every function of that name.
    void removeUserDefinedExpression(const std::string& name);
    // Forgets all variables and functions (not the settings).
    void clearEvaluator();
    // A name (25) with a stored expression becomes a copy of it: 16. Otherwise 25.
    op_type computeString(T& node);
    // The definition of the call's name with as many arguments as the call has; null when
    // none (a call without arguments never matches).
    const T* findMatchingUserDefinedFunction(const T& call) const;
    // The call becomes the function's body with the actual arguments put in for the formal
    // ones: 16. No such function: 12.
    op_type computeUserDefinedFunction(T& node, const cKinds& kinds, op_type combinedKind);
    // Stores the definition f(a, ...) = body, replacing one of the same name and argument
    // count; false when the left side is no call pattern with a name.
    bool insertUserDefinedFunction(const T& assignment);
    // Defines a function, assigns vector elements or stores a variable; 74 or the status of
    // the element assignment.
    op_type computeAssign(T& node, const cKinds& kinds, op_type combinedKind);

    // ---- vectors ----
    // v[i] and v[a:b] on vectors (21, 22) and lists (30); 25 when not applicable.
    op_type computeIndex(T& node, const cKinds& kinds, op_type combinedKind);
    // A list in square brackets becomes a real or complex vector, the expansion of a range,
    // or a list of expressions (30).
    op_type computeSquareBrackets(T& node, const cKinds& kinds, op_type combinedKind);
    // The element count of a vector or list as an integer; 25 otherwise.
    op_type computeSize(T& node, const cKinds& kinds, op_type combinedKind);
    // The positions an element assignment writes (zero-based): 227, or 10 for a bad index.
    op_type defineVectorRange(const T& assignment, double& first, double& step, double& last,
                              bool& range);
    // name[index] = value on a stored vector: 74 (also when the name is not stored), 10 for
    // a bad index, 1 when the stored node is no vector.
    op_type assignVectorValues(T& assignment);

    // ---- arithmetic on values ----
    // The binary step: the node's two evaluated operands combined by the functor, a scalar
    // broadcast over a vector, vectors element by element (9 for different counts), NaN
    // in any part of an operand element giving NaN; 8 without two operands, 25 (node
    // unchanged) for operands that are no numbers.
    template <class Op>
    op_type evalEx2(T& node, op_type combinedKind, Op& op);
    op_type computeAdd(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeSub(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeMultiplication(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeDivision(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computePower(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computePow(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computePwr(T& node, const cKinds& kinds, op_type combinedKind);

    // ---- comparisons and logic (expressions/operators) ----
    // On evalEx2 with cOpless, cOpleq, cOpgreater, cOpgeq: 11 when combinedKind is complex.
    op_type computeLess(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeLeq(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeGreater(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeGeq(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeAnd(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeOr(T& node, const cKinds& kinds, op_type combinedKind);
    // Two texts compare as texts (an integer 1 or 0; with the wildcard setting the right
    // text is a pattern for the left one); otherwise evalEx2 with cOpeq or cOpneq.
    op_type computeEq(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeNeq(T& node, const cKinds& kinds, op_type combinedKind);
    // sign(x) and sign(a, b); sgn(x). 11 for a complex argument.
    op_type computeSign(T& node, const cKinds& kinds, op_type combinedKind,
                        const T* storedArgument = nullptr);
    op_type computeSgn(T& node, const cKinds& kinds, op_type combinedKind,
                       const T* storedArgument = nullptr);

    // ---- one-argument functions and prefix operators (expressions/operators) ----
    // The unary step: the node's one evaluated argument through the functor's op1, element
    // by element for vectors; an integer gives a real, other kinds keep theirs. NaN stays
    // NaN (a complex scalar with a NaN part passes unchanged; a complex vector element
    // becomes NaN in both parts). 8 without exactly one argument, 25 (node unchanged) for
    // an argument that is no number.
    // storedArgument, when given: the value of the name the node holds as its operand (a
    // stored vector), read where it is instead of being copied into the tree first; the
    // result is written once into the node, the stored value stays unchanged.
    template <class F>
    op_type evalEx0(T& node, op_type kind, F& op, const T* storedArgument = nullptr);
    op_type computeAbs(T& node, const cKinds& kinds, op_type combinedKind,
                       const T* storedArgument = nullptr);
    op_type computeReal(T& node, const cKinds& kinds, op_type combinedKind,
                        const T* storedArgument = nullptr);
    op_type computeImag(T& node, const cKinds& kinds, op_type combinedKind,
                        const T* storedArgument = nullptr);
    op_type computeConj(T& node, const cKinds& kinds, op_type combinedKind,
                        const T* storedArgument = nullptr);
    op_type computePhase(T& node, const cKinds& kinds, op_type combinedKind,
                         const T* storedArgument = nullptr);
    op_type computeArgument(T& node, const cKinds& kinds, op_type combinedKind,
                            const T* storedArgument = nullptr);
    op_type computeDb(T& node, const cKinds& kinds, op_type combinedKind,
                      const T* storedArgument = nullptr);
    op_type computeExp(T& node, const cKinds& kinds, op_type combinedKind,
                       const T* storedArgument = nullptr);
    // With the result-is-complex flag on, a real argument holding a negative number is
    // taken as complex (x, 0) by sqrt, ln and log10, so the result is the complex one.
    op_type computeLn(T& node, const cKinds& kinds, op_type combinedKind,
                      const T* storedArgument = nullptr);
    op_type computeLog10(T& node, const cKinds& kinds, op_type combinedKind,
                         const T* storedArgument = nullptr);
    op_type computeSqrt(T& node, const cKinds& kinds, op_type combinedKind,
                        const T* storedArgument = nullptr);
    op_type computeSinus(T& node, const cKinds& kinds, op_type combinedKind,
                         const T* storedArgument = nullptr);
    op_type computeCosinus(T& node, const cKinds& kinds, op_type combinedKind,
                           const T* storedArgument = nullptr);
    op_type computeTan(T& node, const cKinds& kinds, op_type combinedKind,
                       const T* storedArgument = nullptr);
    op_type computeSinh(T& node, const cKinds& kinds, op_type combinedKind,
                        const T* storedArgument = nullptr);
    op_type computeCosh(T& node, const cKinds& kinds, op_type combinedKind,
                        const T* storedArgument = nullptr);
    op_type computeTanh(T& node, const cKinds& kinds, op_type combinedKind,
                        const T* storedArgument = nullptr);
    op_type computeAsin(T& node, const cKinds& kinds, op_type combinedKind,
                        const T* storedArgument = nullptr);
    op_type computeAcos(T& node, const cKinds& kinds, op_type combinedKind,
                        const T* storedArgument = nullptr);
    op_type computeAtan(T& node, const cKinds& kinds, op_type combinedKind,
                        const T* storedArgument = nullptr);
    op_type computeAsinh(T& node, const cKinds& kinds, op_type combinedKind,
                         const T* storedArgument = nullptr);
    op_type computeAcosh(T& node, const cKinds& kinds, op_type combinedKind,
                         const T* storedArgument = nullptr);
    op_type computeAtanh(T& node, const cKinds& kinds, op_type combinedKind,
                         const T* storedArgument = nullptr);
    op_type computeNot(T& node, const cKinds& kinds, op_type combinedKind,
                       const T* storedArgument = nullptr);
    op_type computeNeg(T& node, const cKinds& kinds, op_type combinedKind,
                       const T* storedArgument = nullptr);
    op_type computeCeil(T& node, const cKinds& kinds, op_type combinedKind,
                        const T* storedArgument = nullptr);
    op_type computeFloor(T& node, const cKinds& kinds, op_type combinedKind,
                         const T* storedArgument = nullptr);
    op_type computeRound(T& node, const cKinds& kinds, op_type combinedKind,
                         const T* storedArgument = nullptr);
    op_type computeTrunc(T& node, const cKinds& kinds, op_type combinedKind,
                         const T* storedArgument = nullptr);
    // Degrees: the argument of sind ... tanhd, the result of asind ... atanhd and angle.
    op_type computeSind(T& node, const cKinds& kinds, op_type combinedKind,
                        const T* storedArgument = nullptr);
    op_type computeCosd(T& node, const cKinds& kinds, op_type combinedKind,
                        const T* storedArgument = nullptr);
    op_type computeTand(T& node, const cKinds& kinds, op_type combinedKind,
                        const T* storedArgument = nullptr);
    op_type computeSinhd(T& node, const cKinds& kinds, op_type combinedKind,
                         const T* storedArgument = nullptr);
    op_type computeCoshd(T& node, const cKinds& kinds, op_type combinedKind,
                         const T* storedArgument = nullptr);
    op_type computeTanhd(T& node, const cKinds& kinds, op_type combinedKind,
                         const T* storedArgument = nullptr);
    op_type computeAsind(T& node, const cKinds& kinds, op_type combinedKind,
                         const T* storedArgument = nullptr);
    op_type computeAcosd(T& node, const cKinds& kinds, op_type combinedKind,
                         const T* storedArgument = nullptr);
    op_type computeAtand(T& node, const cKinds& kinds, op_type combinedKind,
                         const T* storedArgument = nullptr);
    op_type computeAsinhd(T& node, const cKinds& kinds, op_type combinedKind,
                          const T* storedArgument = nullptr);
    op_type computeAcoshd(T& node, const cKinds& kinds, op_type combinedKind,
                          const T* storedArgument = nullptr);
    op_type computeAtanhd(T& node, const cKinds& kinds, op_type combinedKind,
                          const T* storedArgument = nullptr);
    op_type computeAngle(T& node, const cKinds& kinds, op_type combinedKind,
                         const T* storedArgument = nullptr);

    // ---- texts and patterns (expressions/operators) ----
    // strcmp(a, b), strncmp(a, b, n): a real, the sign of the byte comparison; a bad
    // operand sends "Bad arguments for \"strcmp\"." (or "strncmp") and answers 1.
    op_type computeStrcmp(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeStrncmp(T& node, const cKinds& kinds, op_type combinedKind);
    // subject =~ pattern, subject !~ pattern: an integer 1 or 0, the whole subject matched
    // (a pattern that does not compile, or a match beyond the matcher's limit, is no
    // match); 25 (node unchanged) unless both operands are texts.
    op_type computeRegExpMatch(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeRegExpMismatch(T& node, const cKinds& kinds, op_type combinedKind);

    // ---- table forms (expressions/operators) ----
    // The elaborated node (one operand, the abscissa; its table in its values) at its
    // operand through the table's functor on evalEx0: 8 without exactly one operand, 25
    // (node unchanged) for an operand that is no number or a table without its layout. A
    // polynomial of one coefficient is that number whatever the operand. Complex
    // polynomial and piecewise tables take every real operand as complex; complex point
    // and spline tables take a real scalar as complex, give integers and real vectors the
    // real parts. The interpolations extrapolate when extrapolate is set.
    op_type computeElaboratedRealPoly(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeElaboratedComplexPoly(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeElaboratedRealPiecewisePoly(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeElaboratedComplexPiecewisePoly(T& node, const cKinds& kinds,
                                                  op_type combinedKind);
    op_type computeElaboratedRealPolyInterpolation(T& node, const cKinds& kinds,
                                                   op_type combinedKind, bool extrapolate);
    op_type computeElaboratedComplexPolyInterpolation(T& node, const cKinds& kinds,
                                                      op_type combinedKind, bool extrapolate);
    op_type computeElaboratedRealSplineInterpolation(T& node, const cKinds& kinds,
                                                     op_type combinedKind, bool extrapolate);
    op_type computeElaboratedComplexSplineInterpolation(T& node, const cKinds& kinds,
                                                        op_type combinedKind, bool extrapolate);

    // ---- windows, FFT shifts and random numbers (expressions/operators) ----
    // The window of n points (the first operand read as an integer, truncated): a real
    // vector. 8 for a wrong operand count, 25 (node unchanged) for an unreadable or
    // non-positive n or an unreadable beta, 4 for n above maximumTransformLength.
    op_type computeBartlett(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeBlackman(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeBlackmanPeriodic(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeHamming(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeHammingPeriodic(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeHann(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeHannPeriodic(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeTriang(T& node, const cKinds& kinds, op_type combinedKind);
    // kaiser(n) with beta 0.5, kaiser(n, beta).
    op_type computeKaiser(T& node, const cKinds& kinds, op_type combinedKind);
    // A real or complex vector rotated so that the zero frequency moves to the middle, and
    // back; 4 for any other operand.
    op_type computeFFTShift(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeIFFTShift(T& node, const cKinds& kinds, op_type combinedKind);
    // random_number(normal_distribution(mean, sigma)) or (uniform_distribution(a, b)),
    // both bounds real numbers: a real drawn from the generator; 1 otherwise.
    op_type computeRandomNumber(T& node, const cKinds& kinds, op_type combinedKind);
    // random_seed(j) seeds with j (0 counts as 11), random_seed() with the low 32 bits of
    // the time in milliseconds, both sign-extended; the real 1. 1 for an unreadable seed.
    op_type computeRandomSeed(T& node, const cKinds& kinds, op_type combinedKind);
    // Uniform in [min(a, b), max(a, b)]; one step of the generator.
    double computeRandomNumberUniformDistribution(double a, double b);
    // mean + sigma sqrt(2) erfinv(2r - 1), drawn again (ten draws at most) while that is
    // infinite, NaN or subnormal.
    double computeRandomNumberGaussDistribution(double mean, double sigma);

    // ---- n-ary max and min, vector FFT (expressions/operators) ----
    // Numbers (integers and reals): the greatest or least as a real, NaN as soon as one is
    // NaN; one real vector: its greatest or least element (NaN for none or any NaN). 11 for
    // a complex operand, 25 (node unchanged) for any other mix.
    op_type computeMax(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeMin(T& node, const cKinds& kinds, op_type combinedKind);
    // The scan of computeMax and computeMin over the operands' single numbers, from start.
    template <class Op>
    op_type evalExN(T& node, op_type combinedKind, Op& op, double start);
    // fft(v), fft(v, n), ifft likewise: the n-point transform of a real or complex vector
    // cut or padded with zeros to n (n defaults to its length), the forward one unscaled,
    // the inverse one scaled by 1/n; a complex vector. 5 for n not a number in 1 ..
    // maximumTransformLength, 4 for a first operand that is no vector, 1 for no points.
    op_type computeFFT(T& node, const cKinds& kinds);
    op_type computeIFFT(T& node, const cKinds& kinds);

    // Window and transform lengths a user may ask for (resampling and algebraic curves
    // keep to the same limit).
    static constexpr int maximumTransformLength = 1000000;

protected:
    ~cBaseExpressionEvaluator() = default;

    // The key of a name: lower-cased unless names are case-sensitive.
    std::string normalizeName(const std::string& name) const;

private:
    // An index range v[first:step:last] (the end excluded) on a vector or list of n elements.
    op_type selectIndexRange(T& node, double first, double step, double last);
    // A range in square brackets into the vector of its values.
    op_type expandRange(T& node);

    bool m_flagResultIsComplex = false;
    bool m_flagMatchStringsCaseSensitive = false;
    bool m_flagFirstVectorIndexIsOne = true;
    bool m_flagAcceptWildCardsForStringComparison = false;
    unsigned m_maximumVectorSize = 1000;
    bool m_allowanceSpent = false;
    std::uint32_t m_maximumAssignedVectorSize = baseExpression::maximumVectorElements;

    std::set<std::string> m_currentArguments;
    std::map<std::string, T> m_userDefinedExpressions;
    std::vector<T> m_userDefinedFunctions;
};

// Defined once in the library (base_expression_evaluator.cpp).
extern template class cBaseExpressionEvaluator<cWaveformExpression>;

}  // namespace qv3
