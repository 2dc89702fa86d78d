// Order comparisons of two curves: the drivers and kernels of
// cPostProcessCurveDescriptionUser for cOpless, cOpleq, cOpgreater, cOpgeq.
#include "wave_parser/curve_operations/post_process_curve_description_user_instances.h"

QV_INSTANTIATE_TWO_CURVE_OPERATIONS(baseExpressionOperator::cOpless)
QV_INSTANTIATE_TWO_CURVE_OPERATIONS(baseExpressionOperator::cOpleq)
QV_INSTANTIATE_TWO_CURVE_OPERATIONS(baseExpressionOperator::cOpgreater)
QV_INSTANTIATE_TWO_CURVE_OPERATIONS(baseExpressionOperator::cOpgeq)
