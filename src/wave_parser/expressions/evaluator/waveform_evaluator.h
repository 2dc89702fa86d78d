// waveformExpressionEvaluator::cEvaluator: the curve-aware evaluator below the front: the
// base evaluator with the predefined names, the curves an expression names, the temporary
// curves it computes, and the curve paths of the operators.
#pragma once

#include "wave_parser/curve_operations/post_process_curve_description_user.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/expressions/evaluator/base_expression_evaluator.h"
#include "wave_parser/numeric/table_expression_operators.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace baseExpressionOperator
{
struct cOpSmoothAverage;
}

namespace qv3
{

class cCurvePlotDataFile;
class cCurvePlotDataSection;
class cCurvePlotDataType;
class cCurvePlotVariable;
class cFileDbSupport;

namespace waveformExpressionEvaluator
{

// A curve never travels through the tree as values: a node that stands for a curve is a
// name (25) that is a key of loadedCurves (searched first) or temporaryCurves, which map it
// to a curve reference. Operators on curves write their results into computed curves of
// the evaluator's own section, under generated names _1_, _2_, ...; an operator on a
// computed curve of the same calculation rewrites that curve in place when it can hold the
// result and no other node of the tree names it.
class cEvaluator : public cBaseExpressionEvaluator<cWaveformExpression>,
                   public cPostProcessCurveDescriptionUser
{
public:
    using T = cWaveformExpression;
    using cCurveTable = std::map<std::string, cPostProcessCurveDescription>;

    cEvaluator();

    // Evaluates a sub-expression with the full dispatch of the front.
    virtual op_type recursiveEvaluate(T& node) = 0;

    // Forgets the user's names and functions and the temporary curves; names stay
    // case-insensitive, curve numbers count curves only. loadedCurves stays.
    void clearEvaluator();
    // Predefines "undef" (NaN), "Pi", "e" and "j" (the imaginary unit), replacing entries of
    // those names.
    void initStd();

    // ---- curve tables and temporary curves ----
    // Curves known under the user's names (definitions, registrations, time vectors).
    cCurveTable loadedCurves;
    // Curves of the current calculation under generated names.
    cCurveTable temporaryCurves;
    // Borrowed: the container (sections for waveform(), shared data types) and the
    // caller's section (curves called by name, definitions by assignment).
    cCurvePlotDataFile* dataFile = nullptr;
    cCurvePlotDataSection* currentSection = nullptr;
    std::uint32_t curveNameCounter = 0;
    std::string errorText;
    // waveform(s, n): false: n counts the section's curves from 1; true: from 0 over its
    // sweep variables and then its curves.
    bool curveNumbersCountSweepVariables = false;
    // The x and value types (unit code, name) of the last algebraic curve that waveform()
    // expanded; undefined (2) and "" after clearing.
    std::uint32_t algebraicXTypeUnit = 2;
    std::string algebraicXTypeName;
    std::uint32_t algebraicYTypeUnit = 2;
    std::string algebraicYTypeName;
    // Whether an operator may rewrite a computed curve in place (off only to compare).
    bool flagReuseTemporaryCurves = true;

    // The evaluator's own section of computed curves (empty name, id 0).
    cCurvePlotDataSection& temporarySection() { return *m_temporarySection; }
    const cCurvePlotDataSection& temporarySection() const { return *m_temporarySection; }

    // Sets name to the next generated name that is a key of neither table.
    void generateNewCurveName(std::string& name);
    bool checkIfCurveNameExists(const std::string& name) const;
    // Registration keeps an existing entry of the same name.
    void insertTemporaryCurve(const std::string& name, const cPostProcessCurveDescription& curve);
    void insertLoadedCurve(const std::string& name, const cPostProcessCurveDescription& curve);
    std::string insertTemporaryCurve(const cPostProcessCurveDescription& curve);
    std::string insertLoadedCurve(const cPostProcessCurveDescription& curve);
    // Every curve of the section under generated names, in index order.
    void insertLoadedCurves(cCurvePlotDataSection& section);
    // Replaces the curve names of loadedCurves' entries in text by their keys.
    void subsituteLoadedCurveNames(cQvString& text, bool lowerCase);
    // Drops the temporary entries, the loaded entries that refer into the temporary
    // section, and the computed curves' values (their buffers stay for the next
    // calculation); the name counter starts again from 0.
    void clearTemporaryCurves();
    // Reserves a temporary entry under a new name; the reference stays valid until the
    // entry is removed.
    cPostProcessCurveDescription* generateNewTmpCurve(std::string& name);
    // Resolves a curve name and loads its values; isTemporary: a computed curve of the
    // temporary section. False without a curve of that name (no message), or when the
    // values cannot be loaded (errorText, logged at level 7).
    bool defineCurveFromString(const std::string& name, cPostProcessCurveDescription& curve,
                               bool& isTemporary);
    bool defineCurveFromString(const T& node, cPostProcessCurveDescription& curve,
                               bool& isTemporary);
    // The table's own reference of the curve an evaluated expression names (also through
    // an assignment to a name), or null.
    cPostProcessCurveDescription* getResultCurvePtr(const T& node);
    // A call naming a waveform function or a curve: 1 when it names none (the user's
    // functions come next), 16 when the node was replaced by an expression.
    op_type createOrFindWaveform(T& node, const cKinds& kinds, op_type combinedKind);
    op_type createOrFindWaveform(T& node);
    // waveform(section, curve) and waveform(section, curve, order, indices).
    op_type findWaveform(T& node);
    // The operands of an operator on curves: one reference per child (empty for a number),
    // and whether each may be rewritten in place. False when a child is no number and no
    // curve.
    bool checkIfEvaluationIsPossible(const T& node,
                                     std::vector<cPostProcessCurveDescription>& curves,
                                     std::vector<bool>& reusable);

    // ---- creating and defining curves ----
    // A computed curve of the temporary section behind curve (appended, or the one curve
    // already names), typed 30, or 32 when complex; null with errorText logged.
    cCurvePlotVariable* createNewParameterizedCurve(cPostProcessCurveDescription& curve,
                                                    const cCurvePlotDataType* xType,
                                                    const cCurvePlotDataType* valueType,
                                                    bool complex);
    // The empty result curve of a function of source, with source's types.
    bool createNewTemporaryCurve(cPostProcessCurveDescription& source,
                                 cPostProcessCurveDescription& result, const std::string& name);
    // The result curve of an operator on the operand curves, holding their common x values.
    bool createNewTemporaryCurve(bool complex, std::vector<cPostProcessCurveDescription>& operands,
                                 cPostProcessCurveDescription& result, const std::string& name);
    // A complex curve whose imaginary parts are all 0 made real: in place (false: no new
    // name), or into a new temporary curve named name (true).
    bool simplifyWaveform(cPostProcessCurveDescription& curve, bool inPlace, std::string& name);
    // Defines or updates the curve name of currentSection from curve (values copied) and
    // registers it in loadedCurves; index: its index, or 0xFFFFFFFF.
    bool defineOrUpdateCurve(const std::string& name, cPostProcessCurveDescription& curve,
                             unsigned& index);
    bool defineOrUpdateNumericCurve(cCurvePlotDataSection& section,
                                    const cPostProcessCurveDescription& source,
                                    const std::string& name, unsigned& index);
    bool defineOrUpdateNumericCurve(cCurvePlotDataSection& section,
                                    const cPostProcessCurveDescription& source, const T& node,
                                    unsigned& index);
    // name[index] = value for a curve of currentSection.
    op_type assignCurveValue(T& node, cPostProcessCurveDescription& curve);
    // Elements start, start + step, ... up to stop (clamped to the curve) get value's
    // numbers; false for a value the curve cannot hold ("The data type is not compatible.").
    bool assignCurveValues(cPostProcessCurveDescription& curve, double start, double step,
                           double stop, const T& value);
    // Whether an evaluated right side is an equation over free names: no number, vector
    // or text, a name other than the predefined ones, and not the name it is assigned to
    // (a = a stays a stored expression).
    bool checkIsEquation(const T& node, const std::string& name);
    // True, with a message, when an assignment's left side is malformed.
    bool checkForMalformedExpression(const T& node);
    // False only for an assignment whose left side is no name, call or indexed name.
    bool checkIfEvaluationResultMakesSense(const T& node) const;

    // ---- curve values as expression values ----
    // The curve's values at the x positions (NaN where there is none): a real or complex
    // vector, or one number for one position. False when the reference resolves to nothing.
    bool createExpressionFromCurveInterpolatedValue(T& node,
                                                    const cPostProcessCurveDescription& curve,
                                                    const std::vector<double>& x, bool extrapolate);
    bool createExpressionFromCurveInterpolatedValue(T& node,
                                                    const cPostProcessCurveDescription& curve,
                                                    double x, bool extrapolate);
    // interpolate_linear(x, c) and extrapolate_linear(x, c): true when the node became the
    // values of the curve c at x (a number or real vector).
    bool interOrExtrapolateLinear(T& node, const cKinds& kinds, op_type combinedKind,
                                  bool extrapolate);
    bool interOrExtrapolateLinearImpl(T& node, const cPostProcessCurveDescription& curve,
                                      bool extrapolate);
    // Point i as [x, y] (real) or [x, (re, im)]; NaN for an index outside the curve.
    bool createExpressionFromCurveValue(T& node, const cPostProcessCurveDescription& curve,
                                        std::int64_t i);
    bool createExpressionFromCurveValue(T& node, const cPostProcessCurveDescription& curve,
                                        std::int64_t i, std::int64_t j);
    // [x values, y values] of the points from, from + step, ... to (to clamped to the count).
    void createVectorExpressionFromCurveValues(T& node, const cPostProcessCurveDescription& curve,
                                               double from, double step, double to);
    op_type setXYValue(T& node, double x, double y);
    op_type setXYValue(T& node, double x, double re, double im);
    op_type setXYValue(T& node, double x, const double_complex& y);
    op_type setXYValues(T& node, double x1, const double_complex& y1, double x2,
                        const double_complex& y2);
    // ---- waveform generator functions (expressions/curves/waveform_functions.cpp) ----
    // create_waveform(xtype, ytype, [x,] y or equation) and create_random_waveform(xtype,
    // ytype, count, step, normal_distribution(mean, deviation)): the new curve's name, empty
    // on failure (the messages of bad type names and vector sizes logged).
    std::string createWaveform(T& node);
    std::string createRandomWaveform(T& node);
    std::string createRandomWaveformConstNormalImpl(const std::string& xType,
                                                    const std::string& yType, double count,
                                                    double step, double mean, double deviation);
    // Placeholders of other distributions: no curve, an empty name.
    std::string createRandomWaveformConstUniformImpl(const std::string& xType,
                                                     const std::string& yType, double count,
                                                     double step, double low, double high);
    std::string createRandomWaveformImpl(const std::string& xType, const std::string& yType,
                                         double count, double step, double value);
    // resample_waveform(curve or equation, x) and reduce_waveform(curve, tolerance): 25
    // with the node the result's name, or 3.
    op_type resampleWaveform(T& node);
    op_type reduceWaveform(T& node);
    // The type names of the first two arguments (names or strings), lowercased unless the
    // evaluator is case-sensitive.
    bool createWaveformGetTypeStrings(const T& node, std::string& xType, std::string& yType);
    // A new computed curve typed xType (double) over yType (30, or 32 when complex), each
    // with the unit its name denotes; null with errorText logged.
    cPostProcessCurveDescription* createWaveformNewCurve(const std::string& xType,
                                                         const std::string& yType, bool complex,
                                                         std::string& name);
    // name in loadedCurves for a curve whose values are the x values of variable (or of
    // the referenced curve).
    bool createTimeVector(const std::string& name, const cCurvePlotVariable& variable);
    bool createTimeVector(const std::string& name, const cPostProcessCurveDescription& curve);
    // Most points create_random_waveform makes.
    static constexpr double maximumRandomPoints = 1e6;

    // ---- curve analysis (expressions/curves/curve_analysis.cpp) ----
    // fft(curve, n): the n bins of the curve resampled at xmin + k (xmax - xmin) / (n + 1);
    // ifft(curve, n): the inverse transform (scaled by 1/n) of the curve resampled at n
    // points from its first to its last x. 5 for a bad n; the value-level step when the
    // first argument names no curve or a step fails.
    op_type computeFFT(T& node, const cKinds& kinds);
    op_type computeIFFT(T& node, const cKinds& kinds);
    op_type computeCurveSpectrum(T& node, const cKinds& kinds, bool inverse);
    // max(curve), min(curve): the point of the largest (smallest) value, [NaN, NaN] for an
    // algebraic curve; the value-level step otherwise.
    op_type computeMax(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeMin(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeCurveExtremum(T& node, const cKinds& kinds, op_type combinedKind, bool largest);
    // The estimates of a curve (frequency, amplitude, average value) and its cut to an
    // interval; 1 when they do not apply.
    op_type computeEstimateFrequency(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeEstimateAmplitude(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeEstimateAverageValue(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeReductionToInterval(T& node, const cKinds& kinds, op_type combinedKind);
    // derivative(x0, f): f's derivative at x0 by forward differences with shrinking steps;
    // the node stays (25) when there is none.
    op_type computeDerivative(T& node, const cKinds& kinds, op_type combinedKind);
    // f becomes its derivative in v at x0 (true) from steps starting at step (0: 0.1 |x0|,
    // or 0.1 at x0 = 0) shrinking by 0.3 until two estimates agree within 1e-4; false when
    // they never do. step holds the last step taken.
    bool computeNumericalDerivative(T& f, const std::string& v, double x0, double& step);

    // The numbers of the states of enumerated and 9-level logic curves into enumLevels.
    void createEnumLevels(const cCurvePlotDataType* type,
                          const std::map<std::string, double>& userLevels);
    void createEnumLevels(const cPostProcessCurveDescription& curve,
                          const std::map<std::string, double>& userLevels);
    void createEnumLevels(const cPostProcessCurveDescription& curve);
    std::vector<double> enumLevels;
    double logicLevelLow = 0.0;
    double logicLevelHigh = 1.0;
    double logicLevelUndefined = 0.5;
    double logicLevelHighImpedance = 0.3;
    // The x distance before a change of state at which a converted logic or enumeration
    // curve repeats the previous level.
    double logicTransitionWidth = 1e-15;

    // ---- hooks of the front ----
    op_type computeIndex(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeAssign(T& node, const cKinds& kinds, op_type combinedKind);
    op_type simplifyExpression(T& node);
    op_type computeSize(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeSmoothAverage(T& node, const cKinds& kinds, op_type combinedKind);
    // The user function's expansion; a computed curve the expansion names more than once
    // is no longer rewritten in place.
    op_type computeUserDefinedFunction(T& node, const cKinds& kinds, op_type combinedKind);
    op_type computeString(T& node);
    // Called by the front before a top-level evaluation.
    void beginTopLevelEvaluation(const T& root, bool dropTemporaryCurves);

    // ---- the curve paths ----
    // One operand (functions, prefix operators, table forms): true when the node became
    // the name of the result curve.
    template <class Op>
    bool applyOperatorToFirstCurve(T& node, const cKinds& kinds, op_type, Op& op)
    {
        cCurveTarget target;
        if (!prepareFirstCurve(node, kinds, baseExpressionOperator::checkGivesComplexValues<Op>(),
                               target))
            return false;
        const bool written =
            target.inPlace ? applyOperatorToSingleCurve(target.operands[0], op)
                           : applyOperatorToSingleCurve(*target.result, target.operands[0], op);
        return finishCurveResult(node, target, written);
    }
    // The front's name for the one-operand path.
    template <class Op>
    bool applyOperatorToSingleCurve(T& node, const cKinds& kinds, op_type combinedKind, Op& op)
    {
        return applyOperatorToFirstCurve(node, kinds, combinedKind, op);
    }
    using cPostProcessCurveDescriptionUser::applyOperatorToSingleCurve;
    using cPostProcessCurveDescriptionUser::applyOperatorToTwoCurves;
    // smooth_average.
    bool applyFilterOperatorToFirstCurve(T& node, const cKinds& kinds, op_type combinedKind,
                                         baseExpressionOperator::cOpSmoothAverage& op);
    // Two operands, a curve and a number or two curves; op with the curve (or the first
    // curve) on the left, opComm with the curve on the right.
    template <class Op, class OpComm>
    bool applyOperatorToTwoCurves(T& node, const cKinds& kinds, op_type combinedKind, Op& op,
                                  OpComm& opComm)
    {
        cCurveTarget target;
        if (!prepareTwoCurves(node, kinds, combinedKind, target))
            return false;
        bool written = false;
        switch (target.form) {
        case cTargetForm::numberLeft:
            opComm.realOperand = target.number.real();
            opComm.complexOperand = target.number;
            written = target.inPlace
                          ? applyOperatorToSingleCurve(target.operands[1], opComm)
                          : applyOperatorToSingleCurve(*target.result, target.operands[1], opComm);
            break;
        case cTargetForm::numberRight:
            op.realOperand = target.number.real();
            op.complexOperand = target.number;
            written = target.inPlace
                          ? applyOperatorToSingleCurve(target.operands[0], op)
                          : applyOperatorToSingleCurve(*target.result, target.operands[0], op);
            break;
        case cTargetForm::firstInPlace:
            written = applyOperatorToTwoCurves(target.operands[0], target.operands[1], op);
            break;
        case cTargetForm::secondInPlace:
            written = applyOperatorToTwoCurves(target.operands[1], target.operands[0], opComm);
            break;
        case cTargetForm::newCurve:
            written = applyOperatorToTwoCurves(*target.result, target.operands[0],
                                               target.operands[1], op);
            break;
        }
        return finishCurveResult(node, target, written);
    }

protected:
    ~cEvaluator();

private:
    enum class cTargetForm
    {
        numberLeft,
        numberRight,
        firstInPlace,
        secondInPlace,
        newCurve,
    };
    // Where a curve path writes: an operand in place or a new temporary curve.
    struct cCurveTarget
    {
        std::vector<cPostProcessCurveDescription> operands;
        cPostProcessCurveDescription* result = nullptr;
        std::string name;
        double_complex number{0.0, 0.0};
        cTargetForm form = cTargetForm::newCurve;
        bool inPlace = false;
    };
    bool prepareFirstCurve(T& node, const cKinds& kinds, bool complexValues, cCurveTarget& target);
    bool prepareTwoCurves(T& node, const cKinds& kinds, op_type combinedKind, cCurveTarget& target);
    bool finishCurveResult(T& node, const cCurveTarget& target, bool written);
    // Whether the computed curve of that name may be rewritten in place.
    bool checkMayReuse(const std::string& name) const;
    // Computed curves named more than once in the tree being evaluated.
    void pinRepeatedTemporaryNames(const T& tree);
    // The computed curve of a new temporary entry for a function of source.
    bool createResultForSingleCurve(const cPostProcessCurveDescription& source, bool complex,
                                    cCurveTarget& target);
    // The positions start, start + step, ... up to stop: how many, at most limit + 1 (a
    // step too small to move on would never reach stop); 0 for a step of 0, NaN or the
    // wrong sign.
    static std::uint64_t countRangeSteps(double start, double step, double stop,
                                         std::uint64_t limit);

    std::unique_ptr<cFileDbSupport> m_temporaryFile;
    std::unique_ptr<cCurvePlotDataSection> m_temporarySection;
    // Computed curves that must not be rewritten in place in this calculation.
    std::set<std::string> m_pinnedTemporaryCurves;
};

}  // namespace waveformExpressionEvaluator

}  // namespace qv3
