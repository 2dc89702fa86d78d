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
    // Over a container: waveform() finds its sections there (the result section is still
    // the owner's to set).
    explicit cWaveformExpressionEvaluator(cCurvePlotDataFile& file);

    // The numbers logic curves turn into (levels of 0, 1, X and Z) and the x distance
    // before a change of state at which a converted curve repeats the previous level.
    void setLogicLevel0(double level) { logicLevelLow = level; }
    void setLogicLevel1(double level) { logicLevelHigh = level; }
    void setLogicLevelX(double level) { logicLevelUndefined = level; }
    void setLogicLevelZ(double level) { logicLevelHighImpedance = level; }
    void setLogicRiseFallTime(double width) { logicTransitionWidth = width; }

    op_type recursiveEvaluate(cWaveformExpression& node) override;
};

}  // namespace qv3
