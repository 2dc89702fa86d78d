// The text functions and regular-expression operators of the base evaluator, one member
// at a time.
#include "wave_parser/expressions/operators/base_expression_evaluator_strings_impl.h"

namespace qv3
{

#define QV_INSTANTIATE_TEXT_STEP(step)                                                             \
    template baseExpression::op_type cBaseExpressionEvaluator<cWaveformExpression>::step(          \
        cWaveformExpression&, const cKinds&, op_type);

QV_INSTANTIATE_TEXT_STEP(computeStrcmp)
QV_INSTANTIATE_TEXT_STEP(computeStrncmp)
QV_INSTANTIATE_TEXT_STEP(computeRegExpMatch)
QV_INSTANTIATE_TEXT_STEP(computeRegExpMismatch)

#undef QV_INSTANTIATE_TEXT_STEP

}  // namespace qv3
