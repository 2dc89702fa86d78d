// Named shortcuts of cPostProcessCurveDescriptionUser over the curve-operator templates:
// index-by-index sum and difference, the sine, the clean-up of undefined values and a
// curve times a factor.
#include "wave_parser/curve_operations/post_process_curve_description_user.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/numeric/base_expression_operators.h"
#include "wave_parser/numeric/unary_expression_operators.h"

namespace qv3
{

bool cPostProcessCurveDescriptionUser::subCurve(cPostProcessCurveDescription& result,
                                                const cPostProcessCurveDescription& operand) const
{
    baseExpressionOperator::cOpMinus minus;
    return applyOperatorToTwoCurves(result, operand, minus);
}

bool cPostProcessCurveDescriptionUser::addCurve(cPostProcessCurveDescription& result,
                                                const cPostProcessCurveDescription& operand) const
{
    baseExpressionOperator::cOpPlus plus;
    return applyOperatorToTwoCurves(result, operand, plus);
}

bool cPostProcessCurveDescriptionUser::computeSinusOfCurve(
    cPostProcessCurveDescription& result, const cPostProcessCurveDescription& source) const
{
    baseExpressionOperator::cOpsin sine;
    return applyOperatorToSingleCurve(result, source, sine);
}

bool cPostProcessCurveDescriptionUser::computeSinusOfCurve(
    cPostProcessCurveDescription& curve) const
{
    baseExpressionOperator::cOpsin sine;
    return applyOperatorToSingleCurve(curve, sine);
}

bool cPostProcessCurveDescriptionUser::unifyUndefinedValues(
    cPostProcessCurveDescription& curve) const
{
    baseExpressionOperator::cOpunifyUndefined unify;
    return applyOperatorToSingleCurve(curve, unify);
}

bool cPostProcessCurveDescriptionUser::multiplyCurve(cPostProcessCurveDescription& result,
                                                     const cPostProcessCurveDescription& source,
                                                     const double_complex& factor) const
{
    baseExpressionOperator::cOpMult times;
    times.realOperand = factor.real();
    times.complexOperand = factor;
    // A real result would drop the factor's imaginary part.
    cCurvePlotVariable* target = result.getCurvePtr();
    if (target != nullptr && factor.imag() != 0.0 && !target->flagComplex()) {
        emptyCurve(*target);
        return false;
    }
    return applyOperatorToSingleCurve(result, source, times);
}

}  // namespace qv3
