// Signs and angle units of a curve: the single-curve forms of
// cPostProcessCurveDescriptionUser for sign, sgn and the degree forms (results in degrees,
// arguments in degrees) of baseExpressionOperator.
#include "wave_parser/curve_operations/post_process_curve_description_user_single_curve_instances.h"
#include "wave_parser/numeric/unary_expression_operators.h"

QV_INSTANTIATE_SINGLE_CURVE_OPERATIONS(baseExpressionOperator::cOpsign)
QV_INSTANTIATE_SINGLE_CURVE_OPERATIONS(baseExpressionOperator::cOpsgn)
QV_INSTANTIATE_SINGLE_CURVE_OPERATIONS(
    baseExpressionOperator::cOpToDegree<baseExpressionOperator::cOpphase>)
QV_INSTANTIATE_SINGLE_CURVE_OPERATIONS(
    baseExpressionOperator::cOpToDegree<baseExpressionOperator::cOpasin>)
QV_INSTANTIATE_SINGLE_CURVE_OPERATIONS(
    baseExpressionOperator::cOpToDegree<baseExpressionOperator::cOpacos>)
QV_INSTANTIATE_SINGLE_CURVE_OPERATIONS(
    baseExpressionOperator::cOpToDegree<baseExpressionOperator::cOpatan>)
QV_INSTANTIATE_SINGLE_CURVE_OPERATIONS(
    baseExpressionOperator::cOpToDegree<baseExpressionOperator::cOpasinh>)
QV_INSTANTIATE_SINGLE_CURVE_OPERATIONS(
    baseExpressionOperator::cOpToDegree<baseExpressionOperator::cOpacosh>)
QV_INSTANTIATE_SINGLE_CURVE_OPERATIONS(
    baseExpressionOperator::cOpToDegree<baseExpressionOperator::cOpatanh>)
QV_INSTANTIATE_SINGLE_CURVE_OPERATIONS(
    baseExpressionOperator::cOpToPhase<baseExpressionOperator::cOpsin>)
QV_INSTANTIATE_SINGLE_CURVE_OPERATIONS(
    baseExpressionOperator::cOpToPhase<baseExpressionOperator::cOpcos>)
QV_INSTANTIATE_SINGLE_CURVE_OPERATIONS(
    baseExpressionOperator::cOpToPhase<baseExpressionOperator::cOptan>)
QV_INSTANTIATE_SINGLE_CURVE_OPERATIONS(
    baseExpressionOperator::cOpToPhase<baseExpressionOperator::cOpsinh>)
QV_INSTANTIATE_SINGLE_CURVE_OPERATIONS(
    baseExpressionOperator::cOpToPhase<baseExpressionOperator::cOpcosh>)
QV_INSTANTIATE_SINGLE_CURVE_OPERATIONS(
    baseExpressionOperator::cOpToPhase<baseExpressionOperator::cOptanh>)
