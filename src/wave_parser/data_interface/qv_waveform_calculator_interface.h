// cQvWaveformCalculatorInterface: the waveform data interface's calculator, a small front
// end over the expression parser and the curve-aware evaluator that evaluates expression
// texts over the curve data container; the interface reduces curves through it
// (reduce_waveform) into a result section or into arrays handed to the caller.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"
#include "wave_parser/expressions/language/waveform_expression.h"
#include "wave_parser/expressions/language/waveform_expression_parser.h"

namespace qv3
{

class cCurvePlotDataFile;
class cCurvePlotDataSection;

// Owned by the interface object and used under the container's mutex. Every evaluation
// starts from a cleared evaluator, so the temporary curves (and the arrays handed out by
// calcGetReducedCurveData) of the previous one are gone. Messages go to the receiver the
// owner gives the evaluator (setLoggerCallBack).
class cQvWaveformCalculatorInterface
{
public:
    cQvWaveformCalculatorInterface();
    explicit cQvWaveformCalculatorInterface(cCurvePlotDataFile& file);
    cQvWaveformCalculatorInterface(const cQvWaveformCalculatorInterface&) = delete;
    cQvWaveformCalculatorInterface& operator=(const cQvWaveformCalculatorInterface&) = delete;

    // Drops the evaluator's user definitions, temporary curves and counters.
    void releaseCalculator();

    // The curve the expression's result names (a temporary curve of the evaluator or a
    // curve known by that name), null when the text does not parse, the result makes no
    // sense or is no curve. The second form unloads curve's values again afterwards when
    // none were loaded before.
    cPostProcessCurveDescription* evaluate(const std::string& text);
    cPostProcessCurveDescription* evaluate(cPostProcessCurveDescription& curve,
                                           const std::string& text);

    // "reduce_waveform(waveform(<section id>, <index>),<tolerance>)": the index counts the
    // section's sweep variables first; a sweep-matrix section adds ",[sweep indices],[matrix
    // indices]" after the index; the tolerance is written as a stream writes a double.
    std::string generateExpressionReduceWaveform(const cPostProcessCurveDescription& curve,
                                                 double tolerance) const;

    // Reduces source into a curve of the result section: the curve result names when it
    // resolves (updated), else a new one named "reduced(<source name>)" made unique. The
    // result curve gets the properties Expression, Initial Section and Initial Curve and
    // its extrema; result then names it. 0 done, 1 otherwise.
    int calcReduceCurve(cPostProcessCurveDescription& source, double tolerance,
                        cPostProcessCurveDescription& result);
    // Reduces source into the evaluator's temporary curve and hands out its arrays: x as
    // doubles (type 10, 8 n bytes), y right behind them (type 10 with 8 n bytes, or 12
    // with 16 n bytes for a complex result). Valid until the next evaluation or release.
    // 0 done, 1 otherwise (null outputs, no container, a result of another layout).
    int calcGetReducedCurveData(cPostProcessCurveDescription& source, double tolerance, int* xType,
                                std::int64_t* xSize, const double** x, int* yType,
                                std::int64_t* ySize, const double** y,
                                const std::map<std::string, double>& enumLevels);

    // Where curves defined by evaluations go (none: null).
    cCurvePlotDataSection* mResultSection = nullptr;
    cCurvePlotDataFile* mDataFile = nullptr;
    // The section the calculator made for itself ("Calculator"); 0 when none.
    std::uint32_t mCalculatorSectionId = 0;
    cWaveformExpressionEvaluator mEvaluator;
    cWaveformExpression mExpression;
    cWaveformExpressionParser mParser;
};

}  // namespace qv3
