// Quotients and sign transfers of two curves: the drivers and kernels of
// cPostProcessCurveDescriptionUser for cOpDiv, cOpDivComm, cOpsignTwoArguments, cOpsignTwoArgumentsComm.
#include "wave_parser/curve_operations/post_process_curve_description_user_instances.h"

QV_INSTANTIATE_TWO_CURVE_OPERATIONS(baseExpressionOperator::cOpDiv)
QV_INSTANTIATE_TWO_CURVE_OPERATIONS(baseExpressionOperator::cOpDivComm)
QV_INSTANTIATE_TWO_CURVE_OPERATIONS(baseExpressionOperator::cOpsignTwoArguments)
QV_INSTANTIATE_TWO_CURVE_OPERATIONS(baseExpressionOperator::cOpsignTwoArgumentsComm)
