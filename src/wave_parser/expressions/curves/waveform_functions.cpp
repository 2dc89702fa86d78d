// The curve-aware evaluator's generator functions: create_waveform, create_random_waveform,
// resample_waveform and reduce_waveform, and the time-vector curves of algebraic curves.
#include "wave_parser/expressions/evaluator/waveform_evaluator.h"

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/types/curve_plot_data_unit.h"

#include <cmath>
#include <cstdint>
#include <set>

namespace qv3
{

namespace waveformExpressionEvaluator
{

namespace
{

const char* const waveformBadArguments = "Bad arguments for \"create_waveform()\".";
const char* const waveformIncoherentSizes = "Incoherent vector sizes in \"create_waveform()\".";

void lowerWaveformName(std::string& text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

bool cEvaluator::createWaveformGetTypeStrings(const T& node, std::string& xType, std::string& yType)
{
    if (node.size() < 2)
        return false;
    for (unsigned i = 0; i < 2; ++i) {
        const T& argument = node.operands()[i];
        const auto code = argument.getOperator();
        std::string& text = i == 0 ? xType : yType;
        if ((code != baseExpression::name_type && code != baseExpression::string_literal_type) ||
            !argument.getAsString(text))
            return false;
        if (!getFlagMatchStringsCaseSensitive())
            lowerWaveformName(text);
    }
    return true;
}

cPostProcessCurveDescription* cEvaluator::createWaveformNewCurve(const std::string& xType,
                                                                 const std::string& yType,
                                                                 bool complex, std::string& name)
{
    if (dataFile == nullptr)
        return nullptr;
    cPostProcessCurveDescription* curve = generateNewTmpCurve(name);
    if (curve == nullptr)
        return nullptr;
    const cCurvePlotDataType* x = dataFile->addType(xType, curvePlotProperties::data_double,
                                                    curvePlotDataType::stringToUnit(xType));
    const cCurvePlotDataType* y =
        dataFile->addType(yType,
                          complex ? curvePlotProperties::data_parameterized_double_complex
                                  : curvePlotProperties::data_parameterized_double,
                          curvePlotDataType::stringToUnit(yType));
    if (!curve->createVariableIfNecessary(y, m_temporarySection.get(), errorText) ||
        curve->getCurvePtr() == nullptr) {
        noclMsg(errorText);
        return nullptr;
    }
    cCurvePlotVariable* variable = curve->getCurvePtr();
    variable->mXAxisType = x;
    variable->mName = name;
    variable->resetMinMaxInitialized();
    return curve;
}

std::string cEvaluator::createWaveform(T& node)
{
    if (node.size() != 3 && node.size() != 4)
        return {};
    std::string xType;
    std::string yType;
    if (!createWaveformGetTypeStrings(node, xType, yType)) {
        errorMsg(waveformBadArguments);
        return {};
    }
    const T& third = node.operands()[2];
    const auto thirdCode = third.getOperator();
    std::vector<double> x;
    const std::vector<double>* y = nullptr;
    bool complex = false;
    if (node.size() == 3) {
        if (thirdCode != baseExpression::real_vector_type &&
            thirdCode != baseExpression::complex_vector_type) {
            // An equation over the x type's name: a curve defined by it.
            std::set<std::string> names;
            third.computeVariableNames(names);
            if (names.size() > 1) {
                errorMsg(std::string(waveformBadArguments) +
                         " The equation has more than one unknown variable.");
                return {};
            }
            if (names.size() == 1) {
                std::string variable = *names.begin();
                if (!getFlagMatchStringsCaseSensitive())
                    lowerWaveformName(variable);
                if (variable != xType) {
                    errorMsg(std::string(waveformBadArguments) +
                             " The x-axis variable must correspond to the equation's variable.");
                    return {};
                }
            }
            // A curve defined by the equation: its values are computed when asked for.
            std::string name;
            cPostProcessCurveDescription* curve = createWaveformNewCurve(xType, yType, false, name);
            if (curve == nullptr || curve->getCurvePtr() == nullptr)
                return {};
            m_temporarySection->defineOrUpdateAlgebraicCurve(*dataFile, *curve->getCurvePtr(), "",
                                                             third);
            return name;
        }
        y = &third.doubleValues();
        complex = thirdCode == baseExpression::complex_vector_type;
        if (y->empty()) {
            errorMsg(waveformIncoherentSizes);
            return {};
        }
    } else {
        const T& fourth = node.operands()[3];
        const auto fourthCode = fourth.getOperator();
        if (thirdCode != baseExpression::real_vector_type ||
            (fourthCode != baseExpression::real_vector_type &&
             fourthCode != baseExpression::complex_vector_type)) {
            errorMsg(waveformBadArguments);
            return {};
        }
        complex = fourthCode == baseExpression::complex_vector_type;
        x = third.doubleValues();
        y = &fourth.doubleValues();
        const std::size_t count = complex ? y->size() / 2 : y->size();
        if (x.empty() || x.size() != count) {
            errorMsg(waveformIncoherentSizes);
            return {};
        }
    }
    std::string name;
    cPostProcessCurveDescription* curve = createWaveformNewCurve(xType, yType, complex, name);
    if (curve == nullptr || !copyToVariable(*curve, x, *y))
        return {};
    return name;
}

std::string cEvaluator::createRandomWaveform(T& node)
{
    if (node.size() != 5)
        return {};
    std::string xType;
    std::string yType;
    if (!createWaveformGetTypeStrings(node, xType, yType)) {
        errorMsg(waveformBadArguments);
        return {};
    }
    double count = 0.0;
    double step = 0.0;
    if (node.getChildOperator(2) != baseExpression::real_type ||
        node.getChildOperator(3) != baseExpression::real_type ||
        !node.operands()[2].getAsDouble(count) || !node.operands()[3].getAsDouble(step))
        return {};
    const T& distribution = node.operands()[4];
    double a = 0.0;
    double b = 0.0;
    if (distribution.getOperator() != baseExpression::normal_distribution_type ||
        distribution.size() != 2 || distribution.getChildOperator(0) != baseExpression::real_type ||
        distribution.getChildOperator(1) != baseExpression::real_type ||
        !distribution.operands()[0].getAsDouble(a) || !distribution.operands()[1].getAsDouble(b))
        return {};
    return createRandomWaveformConstNormalImpl(xType, yType, count, step, a, b);
}

std::string cEvaluator::createRandomWaveformConstNormalImpl(const std::string& xType,
                                                            const std::string& yType, double count,
                                                            double step, double mean,
                                                            double deviation)
{
    // The count is checked as a real before anything is allocated.
    if (!(std::trunc(count) >= 1.0) || !(std::trunc(count) <= maximumRandomPoints) ||
        !(step > 0.0) || !std::isfinite(step))
        return {};
    const auto n = static_cast<std::uint64_t>(std::trunc(count));
    std::string name;
    cPostProcessCurveDescription* curve = createWaveformNewCurve(xType, yType, false, name);
    if (curve == nullptr)
        return {};
    cCurvePlotVariable& variable = *curve->getCurvePtr();
    variable.clearValues();
    variable.setSize(n);
    cWritableCurveArrays arrays;
    variable.computeDataVectorsParameterized(arrays);
    if (arrays.xD == nullptr || arrays.yD == nullptr ||
        !createEquiDistantXVector(n, step, arrays.xD, nullptr))
        return {};
    for (std::uint64_t i = 0; i < n; ++i)
        arrays.yD[i] = computeRandomNumberGaussDistribution(mean, deviation);
    variable.resetMinMaxInitialized();
    return name;
}

std::string cEvaluator::createRandomWaveformConstUniformImpl(const std::string&, const std::string&,
                                                             double, double, double, double)
{
    return {};
}

std::string cEvaluator::createRandomWaveformImpl(const std::string&, const std::string&, double,
                                                 double, double)
{
    return {};
}

baseExpression::op_type cEvaluator::resampleWaveform(T& node)
{
    if (dataFile == nullptr || node.size() != 2 ||
        node.getChildOperator(1) != baseExpression::real_vector_type)
        return baseExpression::bad_arguments_type;
    const std::vector<double> x = node.operands()[1].doubleValues();
    if (x.size() > maximumResampledPoints)
        return baseExpression::bad_arguments_type;
    T& first = node.operands()[0];
    if (first.getOperator() == baseExpression::name_type) {
        cPostProcessCurveDescription source;
        bool isTemporary = false;
        if (!defineCurveFromString(first, source, isTemporary))
            return baseExpression::bad_arguments_type;
        std::string name;
        cPostProcessCurveDescription* target = generateNewTmpCurve(name);
        if (target == nullptr || !createNewTemporaryCurve(source, *target, name) ||
            !resampleCurve(*dataFile, *target, source, x))
            return baseExpression::bad_arguments_type;
        return setStringValue(node, name);
    }
    // An equation over at most one unknown name, evaluated over the x values.
    std::set<std::string> names;
    first.computeVariableNames(names);
    if (names.size() > 1)
        return baseExpression::bad_arguments_type;
    if (names.size() == 1) {
        const std::string variable = *names.begin();
        insertUserDefinedExpression(variable, node.operands()[1]);
        recursiveEvaluate(first);
        removeUserDefinedExpression(variable);
    } else {
        recursiveEvaluate(first);
    }
    const auto kind = first.getOperator();
    if (kind != baseExpression::real_type && kind != baseExpression::complex_type &&
        kind != baseExpression::real_vector_type && kind != baseExpression::complex_vector_type)
        return baseExpression::bad_arguments_type;
    const bool complex =
        kind == baseExpression::complex_type || kind == baseExpression::complex_vector_type;
    std::string name;
    cPostProcessCurveDescription* target = generateNewTmpCurve(name);
    if (target == nullptr)
        return baseExpression::bad_arguments_type;
    const cCurvePlotDataType* type =
        dataFile->addType(algebraicYTypeName,
                          complex ? curvePlotProperties::data_parameterized_double_complex
                                  : curvePlotProperties::data_parameterized_double,
                          static_cast<curvePlotDataType::dataUnit>(algebraicYTypeUnit));
    if (!target->createVariableIfNecessary(type, m_temporarySection.get(), errorText) ||
        target->getCurvePtr() == nullptr) {
        noclMsg(errorText);
        return baseExpression::bad_arguments_type;
    }
    cCurvePlotVariable& curve = *target->getCurvePtr();
    curve.mName = name;
    dataFile->initWithCorrespondingParameterizedTypes(
        curve, algebraicXTypeName, static_cast<curvePlotDataType::dataUnit>(algebraicXTypeUnit),
        algebraicYTypeName, static_cast<curvePlotDataType::dataUnit>(algebraicYTypeUnit), complex,
        false);
    std::vector<double> values = first.doubleValues();
    if (!copyToVariable(*target, x, values))
        return baseExpression::bad_arguments_type;
    return setStringValue(node, name);
}

baseExpression::op_type cEvaluator::reduceWaveform(T& node)
{
    double relative = 0.0;
    std::string sourceName;
    if (node.size() != 2 || node.getChildOperator(0) != baseExpression::name_type ||
        node.getChildOperator(1) != baseExpression::real_type ||
        !node.operands()[1].getAsDouble(relative) || !node.operands()[0].getAsString(sourceName))
        return baseExpression::bad_arguments_type;
    cPostProcessCurveDescription source;
    bool isTemporary = false;
    if (!defineCurveFromString(node.operands()[0], source, isTemporary))
        return baseExpression::bad_arguments_type;
    if (isTemporary) {
        cCurvePlotVariable& curve = *source.getCurvePtr();
        curve.computeMinMaxValues(*source.section);
        const double tolerance = (curve.getMaxYValue() - curve.getMinYValue()) * relative;
        if (!reduceNumberOfPoints(source, tolerance))
            return baseExpression::bad_arguments_type;
        curve.resetMinMaxInitialized();
        return setStringValue(node, sourceName);
    }
    if (dataFile == nullptr)
        return baseExpression::bad_arguments_type;
    std::string name;
    cPostProcessCurveDescription* target = generateNewTmpCurve(name);
    if (target == nullptr || !createNewTemporaryCurve(source, *target, name))
        return baseExpression::bad_arguments_type;
    // Logic and enumeration curves become real curves of their levels, unreduced.
    if (source.checkCurveIsDigital() &&
        source.getDataType() != curvePlotProperties::data_parameterized_logic) {
        if (source.getTypeVectorSize() != 1 ||
            !convertLogicToDouble(*dataFile, *target, source, logicLevelLow, logicLevelHigh,
                                  logicLevelUndefined, logicLevelHighImpedance,
                                  logicTransitionWidth))
            return baseExpression::bad_arguments_type;
        return setStringValue(node, name);
    }
    if (source.getDataType() == curvePlotProperties::data_parameterized_logic ||
        source.checkCurveIsEnum()) {
        if (!convertEnumToDouble(*dataFile, *target, source, enumLevels, logicTransitionWidth))
            return baseExpression::bad_arguments_type;
        return setStringValue(node, name);
    }
    if (!copyToVariableSameType(*dataFile, *target, source))
        return baseExpression::bad_arguments_type;
    cCurvePlotVariable& curve = *source.getCurvePtr();
    curve.computeMinMaxValues(*source.section);
    const double largest = curve.getMaxYValue();
    const double range =
        std::isnormal(largest) || largest == 0.0 ? largest - curve.getMinYValue() : 1.0;
    if (!reduceNumberOfPoints(*target, range * relative))
        return baseExpression::bad_arguments_type;
    target->getCurvePtr()->resetMinMaxInitialized();
    return setStringValue(node, name);
}

bool cEvaluator::createTimeVector(const std::string& name, const cCurvePlotVariable& variable)
{
    cPostProcessCurveDescription& reference = loadedCurves[name];
    reference = cPostProcessCurveDescription();
    if (createNewParameterizedCurve(reference, variable.mXAxisType, variable.mDataType, false) ==
        nullptr)
        return false;
    reference.getCurvePtr()->mName = name;
    return createTimeVectorFromVariable(reference, variable);
}

bool cEvaluator::createTimeVector(const std::string& name,
                                  const cPostProcessCurveDescription& curve)
{
    if (dataFile == nullptr)
        return false;
    cPostProcessCurveDescription& reference = loadedCurves[name];
    reference = cPostProcessCurveDescription();
    const cCurvePlotDataType* x =
        dataFile->addType("", curvePlotProperties::data_double, curvePlotDataType::unit_second);
    const cCurvePlotDataType* y = dataFile->addType(
        "", curvePlotProperties::data_parameterized_double, curvePlotDataType::unit_second);
    if (!reference.createVariableIfNecessary(y, m_temporarySection.get(), errorText) ||
        reference.getCurvePtr() == nullptr) {
        noclMsg(errorText);
        return false;
    }
    reference.getCurvePtr()->mXAxisType = x;
    reference.getCurvePtr()->mName = name;
    return createTimeVectorFromVariable(reference, curve);
}

}  // namespace waveformExpressionEvaluator

}  // namespace qv3
