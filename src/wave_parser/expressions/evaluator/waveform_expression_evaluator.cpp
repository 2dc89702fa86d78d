// The one instantiation of the evaluation front, over the curve-aware evaluator.
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"

#include "wave_parser/expressions/evaluator/expression_evaluator_impl.h"

namespace qv3
{

template class cExpressionEvaluator<waveformExpressionEvaluator::cEvaluator, cWaveformExpression>;

cWaveformExpressionEvaluator::cWaveformExpressionEvaluator()
{
    clearEvaluator();
}

cWaveformExpressionEvaluator::cWaveformExpressionEvaluator(cCurvePlotDataFile& file)
{
    clearEvaluator();
    dataFile = &file;
}

baseExpression::op_type cWaveformExpressionEvaluator::recursiveEvaluate(cWaveformExpression& node)
{
    return evaluate(node);
}

}  // namespace qv3
