// cExpressionEvaluator: the static-dispatch front of the evaluator: evaluates a tree node by
// node, children first, picks each operator's hook of the evaluator type E at compile time,
// checks argument counts, substitutes names and user functions, and reports each failure
// once, at the node where it arose.
#pragma once

#include "wave_parser/expressions/language/base_expression_codes.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace qv3
{

// E is the curve-aware evaluator (a cBaseExpressionEvaluator<T> with curve paths), T the
// node. A hook is called as E::hook: E's own operation where it defines one, the base
// evaluator's default otherwise; no call is virtual.
//
// Evaluation walks the tree with a stack of frames on the heap instead of recursion, so
// trees as deep as the parser makes them (chains of 100,000 operators) and substitutions
// up to maxSubstitutionDepth evaluate on any thread's stack. A hook may evaluate
// sub-expressions itself (evaluate, recursiveEvaluate): the walk is reentrant.
//
// Operator rows are added to the switch in dispatch (expression_evaluator_impl.h); a row
// whose handler lives in a later room is declared here and defined in that room's unit.
template <class E, class T>
class cExpressionEvaluator : public E
{
public:
    using op_type = baseExpression::op_type;
    using cKinds = std::vector<op_type>;

    // Names and calls replaced by stored expressions, now being evaluated inside each
    // other; a call or a substituted name at maxSubstitutionDepth fails with 8, reported
    // once per top-level evaluation (a name stored as [v, v] meets the limit at every
    // one of its leaves, which would otherwise each send the message).
    std::uint32_t substitutionDepth = 0;
    std::uint32_t maxSubstitutionDepth = 100;
    // Set while the left side of an assignment or the body of a function definition is
    // evaluated: formal arguments stay names, parentheses around compound nodes stay, and
    // ranges are not elaborated.
    bool inDefinition = false;
    // Set while the left side of an assignment is evaluated: names, indexing and calls stay
    // as written.
    bool inLeftSide = false;
    // Resets the depth, both modes and the substituted nodes (the base evaluator's
    // allowance), then evaluates the node.
    // dropTemporaryCurves: whether the curves computed by the previous evaluation go first.
    op_type topLevelEvaluate(T& node, bool dropTemporaryCurves = true);
    // Evaluates the node in place and answers its final code: a value kind, 25 (a name or
    // a node left as written), 30, the code of an operator node handled without a value
    // (74 after an assignment), or 1 (failed; the message has been sent) or 13.
    op_type evaluate(T& node);
    // The children left to right into kinds, folded into the combined kind; 1 as soon as
    // the combination is 1 or 13, the remaining children left unevaluated.
    op_type evaluateSubExpressions(T& node, cKinds& kinds);
    // The operator switch on evaluated children: the handler of code, its status reported.
    op_type evaluate(op_type code, T& node, cKinds& kinds, op_type combinedKind);

    // The nodes evaluated by more than a handler; each answers without reporting.
    // A name: kept in the left side and as a formal argument of a definition, else looked
    // up and, when found, its stored expression evaluated in its place.
    op_type computeString(T& node);
    // A list in square brackets (30, 37, 183): elements evaluated, a single range expanded.
    op_type computeSquareBrackets(T& node);
    // v[i], v[a:b]: kept in the left side; a result list (30) is read once more as a
    // vector literal (its elements, evaluated already, are not evaluated again).
    op_type computeIndex(T& node);
    // lhs = rhs: the left side kept as written, the right side (a function's body, with
    // its formal arguments kept) evaluated, then defined or assigned.
    op_type computeAssign(T& node);
    // A call of a name that is no built-in function: a waveform function of E, else the
    // user function of that name and argument count, whose body is evaluated in its place.
    op_type computeUserDefinedFunction(T& node, cKinds& kinds, op_type combinedKind);

    // Sends the message of a status (3 to 12, 14), naming the operator of code where the
    // message does, and turns statuses 2 to 12 and 14 into 1; other codes pass unchanged.
    void printErrorMessages(T& node, op_type code, op_type& result);

    // ---- operator handlers: argument counts, the curve path, then the value step ----
    // ( x ): the node becomes its evaluated operand (kept in a definition when that has
    // operands of its own).
    op_type computeBrackets(T& node, const cKinds& kinds, op_type combinedKind);
    // + and *: none 1, one the operand itself, two the operation; - needs two.
    op_type computeAdd(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeSub(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeMultiplication(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeSize(T& node, const cKinds& kinds, op_type combinedKind);
    // simplify(x): a copy of x with complex values of zero imaginary parts made real.
    op_type computeSimplify(T& node, const cKinds& kinds, op_type combinedKind);

    // One-argument functions and prefix operators: 8 without exactly one argument, the
    // curve path with op, then the value step.
    template <class Op, class Step>
    op_type computeUnaryOperator(T& node, const cKinds& kinds, op_type combinedKind, Op& op,
                                 Step step);
    // Two-operand operators (/, the powers, comparisons and logic): 8 without two operands,
    // 11 for a complex operand where refuseComplex, the curve path with op (curve on the
    // left) or opComm (on the right), then the value step.
    template <class Op, class OpComm, class Step>
    op_type computeBinaryOperator(T& node, const cKinds& kinds, op_type combinedKind,
                                  bool refuseComplex, Op& op, OpComm& opComm, Step step);
    // sign(x) or sign(a, b); 8 for other counts. storedArgument: that of sign(x), see
    // findStoredArgument.
    op_type computeSign(T& node, const cKinds& kinds, op_type combinedKind,
                        const T* storedArgument = nullptr);

    // ---- table functions ----
    // Each checks its argument count (8), lets the base evaluator elaborate the call into
    // its table form (the extrapolating ones widened afterwards) and hands the result on to
    // computeElaboratePoly. interpolate_linear and extrapolate_linear first offer the call
    // to the curve evaluator (a number or real vector, then a curve).
    op_type elaboratePoly(T& node, const cKinds& kinds, op_type combinedKind);
    op_type elaboratePiecewisePoly(T& node, const cKinds& kinds, op_type combinedKind);
    op_type elaborateInterpolatePoly(T& node, const cKinds& kinds, op_type combinedKind);
    op_type elaborateInterpolateLinear(T& node, const cKinds& kinds, op_type combinedKind);
    op_type elaborateInterpolateSpline(T& node, const cKinds& kinds, op_type combinedKind);
    op_type elaborateExtrapolatePoly(T& node, const cKinds& kinds, op_type combinedKind);
    op_type elaborateExtrapolateLinear(T& node, const cKinds& kinds, op_type combinedKind);
    op_type elaborateExtrapolateSpline(T& node, const cKinds& kinds, op_type combinedKind);
    // A table form (207 to 210, 217 to 224) evaluated at its operand: the curve path with
    // the table's functor when one operand is left, else the value step. In a definition,
    // and for any other code, result is answered unchanged.
    op_type computeElaboratePoly(T& node, const cKinds& kinds, op_type result);

protected:
    cExpressionEvaluator() = default;
    ~cExpressionEvaluator() = default;

private:
    // How the walk treats a node.
    enum class cForm : std::uint8_t
    {
        operatorNode,  // children, then the switch (values answer at once)
        name,
        squareBrackets,
        index,
        assignment,
    };
    enum class cStage : std::uint8_t
    {
        begin,
        operands,   // children being evaluated
        again,      // the node was substituted and is evaluated again
        leftSide,   // an assignment's left side being evaluated
        rightSide,  // its right side
    };
    // One node being evaluated. Its kinds live in m_kinds at the frame's position.
    struct cFrame
    {
        T* node;
        op_type startCode;
        cForm form;
        cStage stage;
        bool report;
        bool functionDefinition;
        bool savedDefinition;
        bool savedLeftSide;
        std::uint32_t next;
        op_type combinedKind;
    };

    static cForm formOf(op_type code);
    // Evaluates the node as the given form; report: whether its status is reported.
    op_type run(T& node, cForm form, bool report);
    void pushFrame(T& node, cForm form, bool report);
    // Advances the frame at position i (childResult: the result of the child it waited for,
    // when delivered). True when the frame is done, its result in result.
    bool step(std::size_t i, op_type& result, bool delivered);
    bool finish(std::size_t i, op_type& result);
    // The name lookup without its second evaluation: 16 when the node was substituted.
    op_type lookUpName(T& node);
    // The call without its second evaluation.
    op_type expandCall(T& node, const cKinds& kinds, op_type combinedKind);
    // The node becomes its only operand; the operand's kind.
    op_type takeOperand(T& node, const cKinds& kinds);
    // A name or call at the nesting limit: 8 the first time in a top-level evaluation,
    // then 2 (failed, without another message).
    op_type refuseNesting();
    // The nodes the expansion of the call by the user function will hold, counted no
    // further than just beyond limit.
    static std::uint64_t countExpansionNodes(const T& definition, const T& call, bool caseSensitive,
                                             std::uint64_t limit);
    // The range inside square brackets or an index (in a definition only one over numbers);
    // true when elaborated.
    bool elaborateRangeOperand(T& operand);
    // The table form's curve path with op, then its value step.
    template <class Op, class Step>
    op_type computeTableForm(T& node, const cKinds& kinds, op_type combinedKind, Op& op, Step step);
    // Operators this language does not evaluate: 8 for any count but that of the base's
    // stub.
    template <class Hook>
    op_type refuseOperator(T& node, Hook hook);
    // storedArgument: see findStoredArgument; passed to the value step of a one-argument
    // function.
    op_type dispatch(op_type code, T& node, cKinds& kinds, op_type combinedKind,
                     const T* storedArgument = nullptr);
    // The stored value the one argument of a one-argument function (a name) stands for,
    // when the function may read it in place instead of copying it into the tree first: a
    // vector without operands, found by the rules of lookUpName (E's user-defined
    // expressions, as E::computeString substitutes them) and charged as the copy it
    // replaces. nullptr when the name takes the ordinary lookup. The curve path sees the
    // argument's kind, a vector, as after the copy.
    const T* findStoredArgument(op_type code, const T& node, const T& argument);

    std::vector<cFrame> m_frames;
    std::deque<cKinds> m_kinds;
    // The definition arguments of enclosing function definitions.
    std::vector<std::set<std::string>> m_savedArguments;
    bool m_nestingRefused = false;
};

}  // namespace qv3
