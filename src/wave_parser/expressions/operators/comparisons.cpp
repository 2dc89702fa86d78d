// The comparisons, logical operators and signs of the base evaluator, one member at a time.
#include "wave_parser/expressions/operators/base_expression_evaluator_comparisons_impl.h"

namespace qv3
{

#define QV_INSTANTIATE_STEP(step)                                                                  \
    template baseExpression::op_type cBaseExpressionEvaluator<cWaveformExpression>::step(          \
        cWaveformExpression&, const cKinds&, op_type);

QV_INSTANTIATE_STEP(computeLess)
QV_INSTANTIATE_STEP(computeLeq)
QV_INSTANTIATE_STEP(computeGreater)
QV_INSTANTIATE_STEP(computeGeq)
QV_INSTANTIATE_STEP(computeAnd)
QV_INSTANTIATE_STEP(computeOr)
QV_INSTANTIATE_STEP(computeEq)
QV_INSTANTIATE_STEP(computeNeq)
template baseExpression::op_type
cBaseExpressionEvaluator<cWaveformExpression>::computeSign(cWaveformExpression&, const cKinds&,
                                                           op_type, const cWaveformExpression*);
template baseExpression::op_type
cBaseExpressionEvaluator<cWaveformExpression>::computeSgn(cWaveformExpression&, const cKinds&,
                                                          op_type, const cWaveformExpression*);

#undef QV_INSTANTIATE_STEP

}  // namespace qv3
