// The one instantiation of the base evaluator.
#include "wave_parser/expressions/evaluator/base_expression_evaluator.h"

#include "wave_parser/expressions/evaluator/base_expression_evaluator_arithmetic_impl.h"
#include "wave_parser/expressions/evaluator/base_expression_evaluator_impl.h"
#include "wave_parser/expressions/evaluator/base_expression_evaluator_vectors_impl.h"

namespace qv3
{

template class cBaseExpressionEvaluator<cWaveformExpression>;

}  // namespace qv3
