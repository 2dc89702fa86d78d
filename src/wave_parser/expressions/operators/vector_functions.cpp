// The n-ary max and min and the FFT of vectors of the base evaluator, one member at a time.
#include "wave_parser/expressions/operators/base_expression_evaluator_vector_functions_impl.h"

namespace qv3
{

template baseExpression::op_type
cBaseExpressionEvaluator<cWaveformExpression>::computeMax(cWaveformExpression&, const cKinds&,
                                                          op_type);
template baseExpression::op_type
cBaseExpressionEvaluator<cWaveformExpression>::computeMin(cWaveformExpression&, const cKinds&,
                                                          op_type);
template baseExpression::op_type
cBaseExpressionEvaluator<cWaveformExpression>::evalExN(cWaveformExpression&, op_type,
                                                       baseExpressionOperator::cOpmax&, double);
template baseExpression::op_type
cBaseExpressionEvaluator<cWaveformExpression>::evalExN(cWaveformExpression&, op_type,
                                                       baseExpressionOperator::cOpmin&, double);
template baseExpression::op_type
cBaseExpressionEvaluator<cWaveformExpression>::computeFFT(cWaveformExpression&, const cKinds&);
template baseExpression::op_type
cBaseExpressionEvaluator<cWaveformExpression>::computeIFFT(cWaveformExpression&, const cKinds&);

}  // namespace qv3
