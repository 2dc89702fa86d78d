// The table forms of the base evaluator (polynomials, piecewise polynomials, points and
// splines), one member at a time.
#include "wave_parser/expressions/operators/base_expression_evaluator_tables_impl.h"

namespace qv3
{

template baseExpression::op_type
cBaseExpressionEvaluator<cWaveformExpression>::computeElaboratedRealPoly(cWaveformExpression&,
                                                                         const cKinds&, op_type);
template baseExpression::op_type
cBaseExpressionEvaluator<cWaveformExpression>::computeElaboratedComplexPoly(cWaveformExpression&,
                                                                            const cKinds&, op_type);
template baseExpression::op_type
cBaseExpressionEvaluator<cWaveformExpression>::computeElaboratedRealPiecewisePoly(
    cWaveformExpression&, const cKinds&, op_type);
template baseExpression::op_type
cBaseExpressionEvaluator<cWaveformExpression>::computeElaboratedComplexPiecewisePoly(
    cWaveformExpression&, const cKinds&, op_type);
template baseExpression::op_type
cBaseExpressionEvaluator<cWaveformExpression>::computeElaboratedRealPolyInterpolation(
    cWaveformExpression&, const cKinds&, op_type, bool);
template baseExpression::op_type
cBaseExpressionEvaluator<cWaveformExpression>::computeElaboratedComplexPolyInterpolation(
    cWaveformExpression&, const cKinds&, op_type, bool);
template baseExpression::op_type
cBaseExpressionEvaluator<cWaveformExpression>::computeElaboratedRealSplineInterpolation(
    cWaveformExpression&, const cKinds&, op_type, bool);
template baseExpression::op_type
cBaseExpressionEvaluator<cWaveformExpression>::computeElaboratedComplexSplineInterpolation(
    cWaveformExpression&, const cKinds&, op_type, bool);

}  // namespace qv3
