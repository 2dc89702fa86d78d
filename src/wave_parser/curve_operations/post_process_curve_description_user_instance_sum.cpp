// Sums, differences and products of two curves: the drivers and kernels of
// cPostProcessCurveDescriptionUser for cOpPlus, cOpMinus, cOpMinusComm, cOpMult.
#include "wave_parser/curve_operations/post_process_curve_description_user_instances.h"

QV_INSTANTIATE_TWO_CURVE_OPERATIONS(baseExpressionOperator::cOpPlus)
QV_INSTANTIATE_TWO_CURVE_OPERATIONS(baseExpressionOperator::cOpMinus)
QV_INSTANTIATE_TWO_CURVE_OPERATIONS(baseExpressionOperator::cOpMinusComm)
QV_INSTANTIATE_TWO_CURVE_OPERATIONS(baseExpressionOperator::cOpMult)
