// round of a curve: the single-curve forms of cPostProcessCurveDescriptionUser for
// baseExpressionOperator::cOpround. A unit of its own, compiled with the vectorizer's full
// cost model (src/wave_parser/CMakeLists.txt): the walk over real values, whose bounds and
// overlap are known only at run time, then runs two values at a time.
#include "wave_parser/curve_operations/post_process_curve_description_user_single_curve_instances.h"
#include "wave_parser/numeric/unary_expression_operators.h"

QV_INSTANTIATE_SINGLE_CURVE_OPERATIONS(baseExpressionOperator::cOpround)
