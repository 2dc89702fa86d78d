// Equality and logic of two curves: the drivers and kernels of
// cPostProcessCurveDescriptionUser for cOpeq, cOpneq, cOpand, cOpor.
#include "wave_parser/curve_operations/post_process_curve_description_user_instances.h"

QV_INSTANTIATE_TWO_CURVE_OPERATIONS(baseExpressionOperator::cOpeq)
QV_INSTANTIATE_TWO_CURVE_OPERATIONS(baseExpressionOperator::cOpneq)
QV_INSTANTIATE_TWO_CURVE_OPERATIONS(baseExpressionOperator::cOpand)
QV_INSTANTIATE_TWO_CURVE_OPERATIONS(baseExpressionOperator::cOpor)
