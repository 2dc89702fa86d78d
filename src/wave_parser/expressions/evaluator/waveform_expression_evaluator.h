// cWaveformExpressionEvaluator: the evaluator every caller holds: parsed expressions
// evaluated in place over numbers, complex numbers, vectors and strings, with the user's
// names and functions kept between evaluations.
#pragma once

#include "wave_parser/expressions/evaluator/expression_evaluator.h"
#include "wave_parser/expressions/evaluator/waveform_evaluator.h"

namespace qv3
{

// Defined once in the library (waveform_expression_evaluator.cpp).
extern template class cExpressionEvaluator<waveformExpressionEvaluator::cEvaluator,
                                           cWaveformExpression>;

// Typical use: clearEvaluator and initStd, parse the text (cWaveformExpressionParser),
// topLevelEvaluate the tree, read the value from the root. Messages go to the receiver of
// the evaluator's logger (it is a cQvLogger). Held by value; one thread at a time.
class cWaveformExpressionEvaluator final
    : public cExpressionEvaluator<waveformExpressionEvaluator::cEvaluator, cWaveformExpression>
{
public:
    cWaveformExpressionEvaluator();

    op_type recursiveEvaluate(cWaveformExpression& node) override;

    // ---- expression test scripts (expressions/curves/expression_test_script.cpp) ----
    // Runs the script at path: command lines "clear_evaluator", "end", "open_file",
    // "open_file_float" (data files named relative to the script's folder),
    // "define_algebraic_waveform", "update_algebraic_waveform_values" and
    // "evaluate_expression", each followed by its items and expected values; "#" starts a
    // comment line. Every check and failure goes to the logger. False when anything failed:
    // the script or a data file not read, an expression that does not parse, evaluate or
    // make sense, an unrecognised line, a failed check.
    bool executeTestFile(const std::string& path);
    // The curve's values against the expected reals (a real curve) or complex values (a
    // complex curve), at most maximumCount of them: as many as the curve holds (up to that
    // count), the summed differences at most tolerance times half the summed magnitudes.
    // With both lists empty and a text, the text against the values written by
    // pValToString (both trimmed).
    bool compareValues(const cCurvePlotVariable& curve, const std::vector<double>& reals,
                       const std::vector<double_complex>& complexes, const std::string& text,
                       double tolerance, std::uint32_t maximumCount) const;
    // Most values a failed curve check writes to standard output.
    static constexpr std::uint64_t maximumPrintedValues = 100;
};

}  // namespace qv3
