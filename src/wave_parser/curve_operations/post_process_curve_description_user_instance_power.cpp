// Powers of two curves: the drivers and kernels of
// cPostProcessCurveDescriptionUser for cOppwr, cOppwrComm, cOppow, cOppowComm.
#include "wave_parser/curve_operations/post_process_curve_description_user_instances.h"

QV_INSTANTIATE_TWO_CURVE_OPERATIONS(baseExpressionOperator::cOppwr)
QV_INSTANTIATE_TWO_CURVE_OPERATIONS(baseExpressionOperator::cOppwrComm)
QV_INSTANTIATE_TWO_CURVE_OPERATIONS(baseExpressionOperator::cOppow)
QV_INSTANTIATE_TWO_CURVE_OPERATIONS(baseExpressionOperator::cOppowComm)
