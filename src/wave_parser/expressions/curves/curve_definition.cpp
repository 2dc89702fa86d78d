// The curve-aware evaluator's computed curves, curves defined by an assignment, values
// assigned to elements of a curve, and the checks of an assignment's left side.
#include "wave_parser/expressions/evaluator/waveform_evaluator.h"

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/expressions/curves/algebraic_curve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qv3
{

namespace waveformExpressionEvaluator
{

cCurvePlotVariable* cEvaluator::createNewParameterizedCurve(cPostProcessCurveDescription& curve,
                                                            const cCurvePlotDataType*,
                                                            const cCurvePlotDataType* valueType,
                                                            bool complex)
{
    const std::string name = valueType != nullptr ? valueType->mStringUnit : std::string();
    const auto unit = valueType != nullptr ? valueType->mUnit : curvePlotDataType::unit_undefined;
    const cCurvePlotDataType* type = valueType;
    if (dataFile != nullptr)
        type = dataFile->addType(name,
                                 complex ? curvePlotProperties::data_parameterized_double_complex
                                         : curvePlotProperties::data_parameterized_double,
                                 unit);
    if (!curve.createVariableIfNecessary(type, m_temporarySection.get(), errorText) ||
        curve.getCurvePtr() == nullptr) {
        noclMsg(errorText);
        return nullptr;
    }
    cCurvePlotVariable* variable = curve.getCurvePtr();
    variable->resetMinMaxInitialized();
    return variable;
}

bool cEvaluator::createNewTemporaryCurve(cPostProcessCurveDescription& source,
                                         cPostProcessCurveDescription& result,
                                         const std::string& name)
{
    if (source.getCurvePtr() == nullptr)
        return false;
    const cCurvePlotDataType* xType = source.getXAxisTypePtr();
    cCurvePlotVariable* curve = createNewParameterizedCurve(result, xType, source.getYAxisTypePtr(),
                                                            source.checkCurveIsComplex());
    if (curve == nullptr)
        return false;
    curve->mXAxisType = xType;
    curve->mName = name;
    return true;
}

bool cEvaluator::createNewTemporaryCurve(bool complex,
                                         std::vector<cPostProcessCurveDescription>& operands,
                                         cPostProcessCurveDescription& result,
                                         const std::string& name)
{
    std::vector<cPostProcessCurveDescription> curves;
    for (const cPostProcessCurveDescription& operand : operands)
        if (operand.getCurvePtr() != nullptr)
            curves.push_back(operand);
    const cCurvePlotDataType* xType = nullptr;
    const cCurvePlotDataType* valueType = nullptr;
    findCurveDescriptionTypes(curves, &xType, &valueType);
    complex = complex || checkIfOneCurveIsComplex(curves);
    cCurvePlotVariable* curve = createNewParameterizedCurve(result, xType, valueType, complex);
    if (curve == nullptr)
        return false;
    curve->mXAxisType = xType;
    curve->mName = name;
    if (!buildX(curves, *curve, false, false)) {
        errorMsg(cPostProcessCurveDescriptionUser::errorText);
        return false;
    }
    // buildX leaves the x values as doubles at the start of the buffer: the curve's count
    // is theirs, with room for the values behind them.
    curve->setSize(curve->usedBytes / sizeof(double));
    curve->allowGrowth = false;
    return true;
}

bool cEvaluator::simplifyWaveform(cPostProcessCurveDescription& curve, bool inPlace,
                                  std::string& name)
{
    if (curve.getCurvePtr() == nullptr || dataFile == nullptr || !curve.checkCurveIsComplex())
        return false;
    bool isComplex = false;
    if (!checkImagPartIsZero(curve, isComplex, 0.0))
        return false;
    if (inPlace) {
        makeVariableReal(*dataFile, curve);
        return false;
    }
    cPostProcessCurveDescription* entry = generateNewTmpCurve(name);
    if (!createNewTemporaryCurve(curve, *entry, name))
        return false;
    cCurvePlotVariable* created = entry->getCurvePtr();
    created->setType(dataFile->addRealType(*created->mDataType));
    return copyRealPartOfVariable(*entry, curve);
}

bool cEvaluator::defineOrUpdateCurve(const std::string& name, cPostProcessCurveDescription& curve,
                                     unsigned& index)
{
    index = 0xFFFFFFFFu;
    if (currentSection == nullptr || curve.getCurvePtr() == nullptr)
        return false;
    if (!defineOrUpdateNumericCurve(*currentSection, curve, name, index)) {
        errorMsg("Failed to define curve from \"" + name + "\".");
        return false;
    }
    insertLoadedCurve(name, cPostProcessCurveDescription(currentSection, index));
    removeUserDefinedExpression(name);
    return true;
}

bool cEvaluator::defineOrUpdateNumericCurve(cCurvePlotDataSection& section,
                                            const cPostProcessCurveDescription& source,
                                            const std::string& name, unsigned& index)
{
    const cCurvePlotVariable* in = source.getCurvePtr();
    if (dataFile == nullptr || in == nullptr)
        return false;
    index = section.findVariableIndex(name);
    if (index >= section.mVariables.size())
        index = section.addVariable(in->mDataType, name);
    cPostProcessCurveDescription target(&section, index);
    // A curve defined from itself (c = c) keeps its values.
    if (source.section == &section && source.curveIndex == index &&
        source.sweepVariableIndices.empty())
        return true;
    const cCurvePlotVariable* source_ = source.getCurvePtr();
    const bool algebraic =
        source_->mDataType != nullptr && source_->mDataType->checkIsAlgebraicCurve();
    if (algebraic && copyToVariableSameType(*dataFile, target, source))
        return true;
    if (!algebraic && source_->getNbOfValuesForDerivedVariable(*source.section) == 0 &&
        target.getCurvePtr() != nullptr) {
        target.getCurvePtr()->setSize(0);
        warnMsg("The curve \"" + name + "\" is empty.");
        return true;
    }
    if (!copyToVariableSameType(*dataFile, target, source))
        return false;
    unifyUndefinedValues(target);
    return true;
}

bool cEvaluator::defineOrUpdateNumericCurve(cCurvePlotDataSection& section,
                                            const cPostProcessCurveDescription& source,
                                            const T& node, unsigned& index)
{
    std::string name;
    if (!node.getLhsVariableName(name))
        return false;
    return defineOrUpdateNumericCurve(section, source, name, index);
}

std::uint64_t cEvaluator::countRangeSteps(double start, double step, double stop,
                                          std::uint64_t limit)
{
    const double span = (stop - start) / step;
    if (step == 0.0 || !(span >= 0.0))
        return 0;
    if (span >= static_cast<double>(limit))
        return limit + 1;
    return static_cast<std::uint64_t>(span) + 1;
}

baseExpression::op_type cEvaluator::assignCurveValue(T& node, cPostProcessCurveDescription& curve)
{
    if (curve.section != currentSection || currentSection == nullptr)
        return baseExpression::failed_type;
    std::string name;
    if (!node.getLhsVectorName(name))
        return node.getOperator();
    double first = 0.0;
    double step = 1.0;
    double last = 0.0;
    bool range = false;
    const op_type defined = defineVectorRange(node, first, step, last, range);
    if (defined != baseExpression::real_range_type) {
        errorMsg("The curve \"" + name + "\" is read-only.");
        return defined;
    }
    if (!range) {
        step = 1.0;
        last = first;
    }
    return assignCurveValues(curve, first, step, last, node.operands()[1])
               ? node.getOperator()
               : baseExpression::failed_type;
}

bool cEvaluator::assignCurveValues(cPostProcessCurveDescription& curve, double start, double step,
                                   double stop, const T& value)
{
    cCurvePlotVariable* variable = curve.getCurvePtr();
    if (variable == nullptr)
        return false;
    double* xD = nullptr;
    float* xF = nullptr;
    double* yD = nullptr;
    float* yF = nullptr;
    double_complex* yCD = nullptr;
    float_complex* yCF = nullptr;
    std::uint64_t count = 0;
    derivedCurveFunction::value_monotony_type monotony =
        derivedCurveFunction::monotony_undetermined;
    variable->computeDataVectorsNonConst(*curve.section, xD, xF, yD, yF, yCD, yCF,
                                         curve.getSweepVariableIndex(), count, monotony);
    stop = std::clamp(stop, 0.0, static_cast<double>(count));
    const op_type kind = value.getOperator();
    const bool complexCurve = yCD != nullptr || yCF != nullptr || variable->flagComplex();
    const bool complexValue =
        kind == baseExpression::complex_type || kind == baseExpression::complex_vector_type;
    const bool realValue = kind == baseExpression::integer_type ||
                           kind == baseExpression::real_type ||
                           kind == baseExpression::real_vector_type;
    if (!(realValue || complexValue) || (complexValue && !complexCurve)) {
        errorMsg("The data type is not compatible.");
        return false;
    }
    const std::vector<double>& numbers = value.doubleValues();
    const bool advances =
        kind == baseExpression::real_vector_type || kind == baseExpression::complex_vector_type;
    const std::size_t width = complexValue ? 2 : 1;
    if (numbers.size() < width)
        return true;
    std::size_t position = 0;
    const std::uint64_t steps = countRangeSteps(start, step, stop, count);
    for (std::uint64_t k = 0; k < steps; ++k) {
        if (position + width > numbers.size())
            break;
        const double re = numbers[position];
        const double im = complexValue ? numbers[position + 1] : (std::isnan(re) ? re : 0.0);
        if (advances)
            position += width;
        const double at = std::trunc(start + static_cast<double>(k) * step);
        if (!(at >= 0.0 && at < static_cast<double>(count)))
            continue;
        const auto i = static_cast<std::uint64_t>(at);
        if (yD != nullptr)
            yD[i] = re;
        else if (yF != nullptr)
            yF[i] = static_cast<float>(re);
        else if (yCD != nullptr)
            yCD[i] = double_complex(re, im);
        else if (yCF != nullptr)
            yCF[i] = float_complex(static_cast<float>(re), static_cast<float>(im));
    }
    variable->resetMinMaxInitialized();
    return true;
}

bool cEvaluator::checkForMalformedExpression(const T& node)
{
    using namespace baseExpression;
    if (node.getOperator() != assign_type)
        return false;
    if (node.size() != 2) {
        errorMsg("The expression is malformed.");
        return true;
    }
    const T& left = node.operands()[0];
    switch (left.getOperator()) {
    case name_type:
        return false;
    case function_call_type:
        if (left.stringValues().size() != 1) {
            errorMsg("The function definition must have a name.");
            return true;
        }
        if (left.size() == 0) {
            errorMsg("The function definition must have at least one argument.");
            return true;
        }
        for (const T& argument : left.operands())
            if (argument.getOperator() != name_type) {
                errorMsg("Only string arguments are allowed in function definitions.");
                return true;
            }
        return false;
    case index_type: {
        const bool wellFormed = left.size() == 2 && left.operands()[0].getOperator() == name_type &&
                                (left.operands()[1].getOperator() == integer_type ||
                                 left.operands()[1].getOperator() == real_type ||
                                 left.operands()[1].getOperator() == real_range_type);
        if (wellFormed)
            return false;
        errorMsg("The left hand side of the expression is malformed.");
        return true;
    }
    default:
        errorMsg("The left hand side of the expression is malformed.");
        return true;
    }
}

bool cEvaluator::checkIfEvaluationResultMakesSense(const T& node) const
{
    if (node.getOperator() != baseExpression::assign_type)
        return true;
    std::string name;
    return node.getLhsFunctionName(name) || node.getLhsVariableName(name) ||
           node.getLhsVectorName(name);
}

bool cEvaluator::checkIsEquation(const T& node, const std::string& name)
{
    switch (node.getOperator()) {
    case baseExpression::integer_type:
    case baseExpression::real_type:
    case baseExpression::complex_type:
    case baseExpression::real_vector_type:
    case baseExpression::complex_vector_type:
    case baseExpression::string_literal_type:
    case baseExpression::expression_vector_type:
        return false;
    default:
        break;
    }
    cAlgebraicCurve equation;
    equation.defineAlgebraicCurve("", node);
    const std::set<std::string>& variables = equation.getVariables();
    return !variables.empty() && variables.count(name) == 0;
}

baseExpression::op_type cEvaluator::computeAssign(T& node, const cKinds& kinds,
                                                  op_type combinedKind)
{
    std::string name;
    if (node.size() == 2 && node.getLhsVariableName(name)) {
        cPostProcessCurveDescription curve;
        bool isTemporary = false;
        if (defineCurveFromString(node.operands()[1], curve, isTemporary)) {
            unsigned index = 0;
            if (!defineOrUpdateCurve(name, curve, index))
                return baseExpression::failed_type;
            setStringValue(node, name);
            return baseExpression::name_type;
        }
    }
    // name = an equation over free names (the right side stayed unevaluated): an
    // algebraic curve of the current section, which later calls and names expand.
    if (currentSection != nullptr && dataFile != nullptr && node.size() == 2 &&
        node.getLhsVariableName(name) && checkIsEquation(node.operands()[1], name)) {
        unsigned index = 0;
        if (!currentSection->defineOrUpdateAlgebraicCurve(*dataFile, node.getExpressionAsString(),
                                                          node, index))
            return baseExpression::failed_type;
        loadedCurves[name] = cPostProcessCurveDescription(currentSection, index);
        setStringValue(node, name);
        return baseExpression::name_type;
    }
    if (currentSection != nullptr && node.size() == 2 && node.getLhsVectorName(name)) {
        cPostProcessCurveDescription curve;
        bool isTemporary = false;
        if (defineCurveFromString(name, curve, isTemporary))
            return assignCurveValue(node, curve);
    }
    return cBaseExpressionEvaluator<T>::computeAssign(node, kinds, combinedKind);
}

}  // namespace waveformExpressionEvaluator

}  // namespace qv3
