// The members of curves, sections and curve references that reach a curve's algebraic
// definition (cAlgebraicCurve), defined here with it.
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/expressions/curves/algebraic_curve.h"

namespace qv3
{

// ---- the curve --------------------------------------------------------------------------------

void cCurvePlotVariable::defineAlgebraicCurve(const std::string& text,
                                              const cWaveformExpression& expression)
{
    if (mAlgebraicCurve != nullptr)
        mAlgebraicCurve->defineAlgebraicCurve(text, expression);
}

void cCurvePlotVariable::defineAlgebraicCurve(const std::string& text)
{
    if (mAlgebraicCurve != nullptr)
        mAlgebraicCurve->defineAlgebraicCurve(text);
}

bool cCurvePlotVariable::updateAlgebraicCurveValues(cPostProcessCurveDescription& reference,
                                                    double start, double stop, double step,
                                                    bool logarithmic, double tolerance,
                                                    const std::vector<double>& xValues)
{
    return mAlgebraicCurve != nullptr &&
           mAlgebraicCurve->updateAlgebraicCurveValues(reference, start, stop, step, logarithmic,
                                                       tolerance, xValues);
}

bool cCurvePlotVariable::updateAlgebraicCurveValues(cPostProcessCurveDescription& reference,
                                                    double start, double stop, double step,
                                                    bool logarithmic, double tolerance)
{
    return updateAlgebraicCurveValues(reference, start, stop, step, logarithmic, tolerance,
                                      std::vector<double>());
}

unsigned cCurvePlotVariable::getNbOfVariablesInAlgebraicExpression() const
{
    return mAlgebraicCurve != nullptr
               ? static_cast<unsigned>(mAlgebraicCurve->getVariables().size())
               : 0u;
}

std::string cCurvePlotVariable::getStringExpression() const
{
    return mAlgebraicCurve != nullptr ? mAlgebraicCurve->getStringExpression() : std::string();
}

bool cCurvePlotVariable::checkIsLimittedToInterval(double& min, double& max) const
{
    return mAlgebraicCurve != nullptr && mAlgebraicCurve->checkIsLimittedToInterval(min, max);
}

std::string cCurvePlotVariable::getFirstAlgebraicVariableName() const
{
    return mAlgebraicCurve != nullptr ? mAlgebraicCurve->getFirstVariableName() : std::string();
}

bool cCurvePlotVariable::computeAlgebraicValue(double x, double& real, double& imaginary) const
{
    return mAlgebraicCurve != nullptr &&
           mAlgebraicCurve->computeInterpolatedValue(x, real, imaginary);
}

bool cCurvePlotVariable::computeAlgebraicGradient(double x, double& real, double& imaginary,
                                                  complex_data_conversion_type view) const
{
    return mAlgebraicCurve != nullptr && mAlgebraicCurve->computeGradient(x, real, imaginary, view);
}

// ---- the curve reference ------------------------------------------------------------------------

bool cPostProcessCurveDescription::findInterpolatedValue(double a, double b,
                                                         std::uint64_t& /*index*/, double& real,
                                                         double& imaginary) const
{
    const cCurvePlotVariable* curve = getCurvePtr();
    if (curve == nullptr || curve->mDataType == nullptr ||
        !curve->mDataType->checkIsAlgebraicCurve() || curve->mAlgebraicCurve == nullptr)
        return false;
    return curve->mAlgebraicCurve->evaluate(a, b, real, imaginary, complexConversion);
}

// ---- the section ---------------------------------------------------------------------------------

void cCurvePlotDataSection::defineOrUpdateAlgebraicCurve(cCurvePlotVariable& curve,
                                                         const std::string& text,
                                                         const cWaveformExpression& expression)
{
    if (curve.mAlgebraicCurve == nullptr)
        curve.mAlgebraicCurve = &mAlgebraicCurves.append();
    curve.defineAlgebraicCurve(text, expression);
}

bool cCurvePlotDataSection::defineOrUpdateAlgebraicCurve(cCurvePlotVariable& curve,
                                                         const cCurvePlotVariable& source)
{
    if (source.mAlgebraicCurve == nullptr)
        return false;
    // Copied first: the source may be the curve itself.
    const cAlgebraicCurve definition = *source.mAlgebraicCurve;
    defineOrUpdateAlgebraicCurve(curve, definition.getStringExpression(),
                                 definition.getExpression());
    return true;
}

void cCurvePlotDataSection::defineOrUpdateAlgebraicCurve(cCurvePlotDataFile& container,
                                                         cCurvePlotVariable& curve,
                                                         const std::string& text,
                                                         const cWaveformExpression& expression)
{
    defineOrUpdateAlgebraicCurve(curve, text, expression);
    const std::string variable = curve.getFirstAlgebraicVariableName();
    curve.mXAxisType = container.addType(variable, curvePlotProperties::data_double, variable);
    const curvePlotDataType::dataUnit unit =
        curve.mDataType != nullptr ? curve.mDataType->mUnit : curvePlotDataType::unit_undefined;
    curve.setType(container.addType("",
                                    expression.checkIsComplex()
                                        ? curvePlotProperties::data_double_complex_algebraic
                                        : curvePlotProperties::data_double_algebraic,
                                    unit));
}

bool cCurvePlotDataSection::defineOrUpdateAlgebraicCurve(cCurvePlotDataFile& container,
                                                         const std::string& text,
                                                         const std::string& name,
                                                         const cWaveformExpression& expression,
                                                         unsigned& index)
{
    const cCurvePlotDataType* type = container.addType(
        "",
        expression.checkIsComplex() ? curvePlotProperties::data_double_complex_algebraic
                                    : curvePlotProperties::data_double_algebraic,
        curvePlotDataType::unit_undefined);
    index = findVariableIndex(0, name);
    if (index >= mVariables.size())
        index = addVariable(type, name);
    defineOrUpdateAlgebraicCurve(container, mVariables[index], text, expression);
    return true;
}

bool cCurvePlotDataSection::defineOrUpdateAlgebraicCurve(cCurvePlotDataFile& container,
                                                         const std::string& text,
                                                         const cWaveformExpression& expression,
                                                         unsigned& index)
{
    std::string name;
    if (!expression.getLhsVariableName(name))
        return false;
    return defineOrUpdateAlgebraicCurve(container, text, name, expression.operands()[1], index);
}

bool cCurvePlotDataSection::updateAlgebraicCurveValues(const std::string& name, double start,
                                                       double stop, double step, bool logarithmic,
                                                       double tolerance)
{
    const unsigned index = findVariableIndex(0, name);
    if (index >= mVariables.size())
        return false;
    cPostProcessCurveDescription reference(this, index);
    return mVariables[index].updateAlgebraicCurveValues(reference, start, stop, step, logarithmic,
                                                        tolerance);
}

}  // namespace qv3
