// The curve-aware evaluator's own operations.
#include "wave_parser/expressions/evaluator/waveform_evaluator.h"

#include <limits>

namespace qv3
{

namespace waveformExpressionEvaluator
{

cEvaluator::cEvaluator()
{
    setFlagMatchStringsCaseSensitive(false);
}

void cEvaluator::clearEvaluator()
{
    cBaseExpressionEvaluator<T>::clearEvaluator();
    setFlagMatchStringsCaseSensitive(false);
}

void cEvaluator::initStd()
{
    insertUserDefinedParameterValue("undef", std::numeric_limits<double>::quiet_NaN());
    insertUserDefinedParameterValue("Pi", 3.141592653589793);
    insertUserDefinedParameterValue("e", 2.718281828459045);
    insertUserDefinedExpression("j", T(0.0, 1.0));
}

baseExpression::op_type cEvaluator::createOrFindWaveform(T&, const cKinds&, op_type)
{
    return baseExpression::failed_type;
}

}  // namespace waveformExpressionEvaluator

}  // namespace qv3
