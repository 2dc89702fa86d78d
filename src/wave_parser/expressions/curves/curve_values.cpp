// The curve-aware evaluator's curve values as expression values: values at x positions,
// points and slices by index, the enumeration level table, and the hooks of indexing,
// size, smooth_average and simplify on curves.
#include "wave_parser/expressions/evaluator/waveform_evaluator.h"

#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/numeric/filter_expression_operators.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace qv3
{

namespace waveformExpressionEvaluator
{

namespace
{

// The read-only arrays of a curve reference's cut, x from its sweep variable or its own.
struct cCurveValuesView
{
    const double* xD = nullptr;
    const float* xF = nullptr;
    const double* yD = nullptr;
    const float* yF = nullptr;
    const double_complex* yCD = nullptr;
    const float_complex* yCF = nullptr;
    std::uint64_t stride = 1;
    std::uint64_t count = 0;

    double x(std::uint64_t i) const
    {
        if (xD != nullptr)
            return xD[i];
        if (xF != nullptr)
            return xF[i];
        return std::numeric_limits<double>::quiet_NaN();
    }
    bool complex() const { return yCD != nullptr || yCF != nullptr; }
    bool numeric() const { return yD != nullptr || yF != nullptr || complex(); }
    double_complex y(std::uint64_t i) const
    {
        const std::uint64_t at = i * stride;
        if (yD != nullptr)
            return {yD[at], 0.0};
        if (yF != nullptr)
            return {yF[at], 0.0};
        if (yCD != nullptr)
            return yCD[at];
        return {yCF[at].real(), yCF[at].imag()};
    }
};

cCurveValuesView viewCurveValues(const cPostProcessCurveDescription& curve,
                                 const cCurvePlotVariable& variable)
{
    cCurveValuesView view;
    derivedCurveFunction::value_monotony_type monotony =
        derivedCurveFunction::monotony_undetermined;
    variable.computeDataVectors(*curve.section, curve.sweepVariableIndices,
                                curve.sweepMatrixIndices, view.xD, view.xF, view.yD, view.yF,
                                view.yCD, view.yCF, view.stride, view.count, monotony);
    return view;
}

}  // namespace

bool cEvaluator::createExpressionFromCurveInterpolatedValue(
    T& node, const cPostProcessCurveDescription& curve, const std::vector<double>& x,
    bool extrapolate)
{
    const cCurvePlotVariable* variable = curve.getCurvePtr();
    if (variable == nullptr)
        return false;
    const unsigned sweep = curve.getSweepVariableIndex();
    std::uint64_t first = 0;
    std::uint64_t stride = 1;
    std::uint64_t count = 0;
    if (!curve.computeSweepMatrixCoordinates(first, stride, count)) {
        first = 0;
        stride = 1;
        count = variable->getNbOfValuesForDerivedVariable(*curve.section);
    }
    const bool complex = variable->flagComplex();
    const bool notMonotone = variable->checkIsNotMonotone(*curve.section, sweep);
    std::vector<double> values;
    values.reserve(x.size() * (complex ? 2 : 1));
    std::uint64_t hint = 0;
    const double undefined = std::numeric_limits<double>::quiet_NaN();
    for (const double at : x) {
        if (notMonotone) {
            double closest = 0.0;
            variable->findClosestXValue(*curve.section, sweep, at, hint, closest);
        }
        double re = undefined;
        double im = undefined;
        const bool found =
            extrapolate ? variable->findExtrapolatedValue(
                              *curve.section, at, sweep, first, stride, count, hint, re, im,
                              derivedCurveFunction::conversion_own_values, false, 0.0, true)
                        : variable->findInterpolatedValue(*curve.section, at, sweep, first, stride,
                                                          count, hint, re, im, false, 0.0);
        if (!found) {
            re = undefined;
            im = undefined;
        }
        values.push_back(re);
        if (complex)
            values.push_back(im);
    }
    if (complex)
        setComplexVector(node, std::move(values));
    else
        setDoubleVector(node, std::move(values));
    return true;
}

bool cEvaluator::createExpressionFromCurveInterpolatedValue(
    T& node, const cPostProcessCurveDescription& curve, double x, bool extrapolate)
{
    if (!createExpressionFromCurveInterpolatedValue(node, curve, std::vector<double>{x},
                                                    extrapolate))
        return false;
    const std::vector<double>& values = node.doubleValues();
    if (node.getOperator() == baseExpression::complex_vector_type && values.size() == 2)
        setComplexValue(node, double_complex(values[0], values[1]));
    else if (node.getOperator() == baseExpression::real_vector_type && values.size() == 1)
        setDoubleValue(node, values[0]);
    return true;
}

bool cEvaluator::interOrExtrapolateLinear(T& node, const cKinds&, op_type, bool extrapolate)
{
    if (node.size() != 2)
        return false;
    cPostProcessCurveDescription curve;
    bool isTemporary = false;
    if (!defineCurveFromString(node.operands()[1], curve, isTemporary))
        return false;
    return interOrExtrapolateLinearImpl(node, curve, extrapolate);
}

bool cEvaluator::interOrExtrapolateLinearImpl(T& node, const cPostProcessCurveDescription& curve,
                                              bool extrapolate)
{
    if (node.size() == 0)
        return false;
    const T& argument = node.operands()[0];
    const op_type kind = argument.getOperator();
    if ((kind == baseExpression::integer_type || kind == baseExpression::real_type) &&
        argument.doubleSize() == 1)
        return createExpressionFromCurveInterpolatedValue(node, curve, argument.doubleValues()[0],
                                                          extrapolate);
    if (kind == baseExpression::real_vector_type) {
        const std::vector<double> x = argument.doubleValues();
        return createExpressionFromCurveInterpolatedValue(node, curve, x, extrapolate);
    }
    return false;
}

baseExpression::op_type cEvaluator::setXYValue(T& node, double x, double y)
{
    return setDoubleVector(node, std::vector<double>{x, y});
}

baseExpression::op_type cEvaluator::setXYValue(T& node, double x, double re, double im)
{
    node.operands().clear();
    node.doubleValues().clear();
    node.stringValues().clear();
    node.pushOperand(T(x));
    node.pushOperand(T(re, im));
    node.setOperator(baseExpression::expression_vector_type);
    return baseExpression::expression_vector_type;
}

baseExpression::op_type cEvaluator::setXYValue(T& node, double x, const double_complex& y)
{
    return setXYValue(node, x, y.real(), y.imag());
}

baseExpression::op_type cEvaluator::setXYValues(T& node, double x1, const double_complex& y1,
                                                double x2, const double_complex& y2)
{
    T first;
    T second;
    setXYValue(first, x1, y1);
    setXYValue(second, x2, y2);
    node.operands().clear();
    node.doubleValues().clear();
    node.stringValues().clear();
    node.pushOperand(std::move(first));
    node.pushOperand(std::move(second));
    node.setOperator(baseExpression::expression_vector_type);
    return baseExpression::expression_vector_type;
}

bool cEvaluator::createExpressionFromCurveValue(T& node, const cPostProcessCurveDescription& curve,
                                                std::int64_t i)
{
    const cCurvePlotVariable* variable = curve.getCurvePtr();
    if (variable == nullptr)
        return false;
    const cCurveValuesView view = viewCurveValues(curve, *variable);
    const double undefined = std::numeric_limits<double>::quiet_NaN();
    if (i < 0 || static_cast<std::uint64_t>(i) >= view.count) {
        if (view.complex() || variable->flagComplex())
            setXYValue(node, undefined, undefined, undefined);
        else
            setXYValue(node, undefined, undefined);
        return true;
    }
    if (!view.numeric())
        return false;
    const auto at = static_cast<std::uint64_t>(i);
    if (view.complex())
        setXYValue(node, view.x(at), view.y(at));
    else
        setXYValue(node, view.x(at), view.y(at).real());
    return true;
}

bool cEvaluator::createExpressionFromCurveValue(T& node, const cPostProcessCurveDescription& curve,
                                                std::int64_t i, std::int64_t j)
{
    T first;
    T second;
    if (!createExpressionFromCurveValue(first, curve, i) ||
        !createExpressionFromCurveValue(second, curve, j))
        return false;
    node.operands().clear();
    node.doubleValues().clear();
    node.stringValues().clear();
    node.pushOperand(std::move(first));
    node.pushOperand(std::move(second));
    node.setOperator(baseExpression::expression_vector_type);
    return true;
}

void cEvaluator::createVectorExpressionFromCurveValues(T& node,
                                                       const cPostProcessCurveDescription& curve,
                                                       double from, double step, double to)
{
    T xs;
    T ys;
    setDoubleVector(xs, std::vector<double>());
    setDoubleVector(ys, std::vector<double>());
    const auto finish = [&]() {
        node.operands().clear();
        node.doubleValues().clear();
        node.stringValues().clear();
        node.pushOperand(std::move(xs));
        node.pushOperand(std::move(ys));
        node.setOperator(baseExpression::expression_vector_type);
    };
    const cCurvePlotVariable* variable = curve.getCurvePtr();
    if (variable == nullptr)
        return finish();
    const cCurveValuesView view = viewCurveValues(curve, *variable);
    if (view.complex())
        setComplexVector(ys, std::vector<double>());
    to = std::clamp(to, 0.0, static_cast<double>(view.count));
    const bool hasX = view.xD != nullptr || view.xF != nullptr;
    const std::uint64_t steps = countRangeSteps(from, step, to, view.count);
    const double shift = getFlagFirstVectorIndexIsOne() ? 1.0 : 0.0;
    for (std::uint64_t k = 0; k < steps && view.numeric(); ++k) {
        const double at = std::trunc(from + static_cast<double>(k) * step) - shift;
        if (!(at >= 0.0 && at < static_cast<double>(view.count)))
            continue;
        const auto i = static_cast<std::uint64_t>(at);
        if (hasX)
            xs.doubleValues().push_back(view.x(i));
        const double_complex y = view.y(i);
        ys.doubleValues().push_back(y.real());
        if (view.complex())
            ys.doubleValues().push_back(y.imag());
    }
    finish();
}

void cEvaluator::createEnumLevels(const cCurvePlotDataType* type,
                                  const std::map<std::string, double>& userLevels)
{
    enumLevels.clear();
    if (type == nullptr)
        return;
    const std::vector<std::string>& names = type->mEnumValues;
    if (type->mDataType == curvePlotProperties::data_parameterized_logic) {
        enumLevels.resize(256);
        for (unsigned c = 0; c < 256; ++c)
            enumLevels[c] = c;
        bool userLevelFound = false;
        for (std::size_t p = 0; p < names.size(); ++p) {
            const auto found = userLevels.find(names[p]);
            if (found != userLevels.end())
                userLevelFound = true;
            if (names[p].size() == 1)
                enumLevels[static_cast<unsigned char>(names[p][0])] =
                    found != userLevels.end() ? found->second : static_cast<double>(p);
        }
        if (!userLevelFound) {
            for (const char c : {'0', 'L', 'l'})
                enumLevels[static_cast<unsigned char>(c)] = logicLevelLow;
            for (const char c : {'1', 'H', 'h'})
                enumLevels[static_cast<unsigned char>(c)] = logicLevelHigh;
            for (const char c : {'X', 'x'})
                enumLevels[static_cast<unsigned char>(c)] = logicLevelUndefined;
            for (const char c : {'Z', 'z'})
                enumLevels[static_cast<unsigned char>(c)] = logicLevelHighImpedance;
        }
        return;
    }
    if (!type->checkIsEnumCurve())
        return;
    bool userLevelFound = false;
    for (std::size_t p = 0; p < names.size(); ++p) {
        const auto found = names[p].empty() ? userLevels.end() : userLevels.find(names[p]);
        if (found != userLevels.end()) {
            userLevelFound = true;
            enumLevels.push_back(found->second);
        } else {
            enumLevels.push_back(static_cast<double>(p));
        }
    }
    if (!userLevelFound && type->checkEnumDefinesTrueFalse()) {
        std::string firstName = names[0];
        std::transform(firstName.begin(), firstName.end(), firstName.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        enumLevels =
            firstName != "false" ? std::vector<double>{1.0, 0.0} : std::vector<double>{0.0, 1.0};
    }
}

void cEvaluator::createEnumLevels(const cPostProcessCurveDescription& curve,
                                  const std::map<std::string, double>& userLevels)
{
    createEnumLevels(curve.getYAxisTypePtr(), userLevels);
}

void cEvaluator::createEnumLevels(const cPostProcessCurveDescription& curve)
{
    createEnumLevels(curve, std::map<std::string, double>());
}

// ---- hooks of the front ----

baseExpression::op_type cEvaluator::computeIndex(T& node, const cKinds& kinds, op_type combinedKind)
{
    if (kinds.size() == 2 && node.size() == 2) {
        cPostProcessCurveDescription curve;
        bool isTemporary = false;
        if (defineCurveFromString(node.operands()[0], curve, isTemporary) &&
            curve.getCurvePtr() != nullptr) {
            const T& index = node.operands()[1];
            if (index.getOperator() == baseExpression::real_range_type && index.doubleSize() == 3) {
                const std::vector<double> range = index.doubleValues();
                createVectorExpressionFromCurveValues(node, curve, range[0], range[1], range[2]);
                return node.getOperator();
            }
            int i = 0;
            if ((index.getOperator() == baseExpression::integer_type ||
                 index.getOperator() == baseExpression::real_type) &&
                index.getAsInteger(i)) {
                if (getFlagFirstVectorIndexIsOne())
                    --i;
                if (i >= 0 && createExpressionFromCurveValue(node, curve, i))
                    return node.getOperator();
            }
        }
    }
    return cBaseExpressionEvaluator<T>::computeIndex(node, kinds, combinedKind);
}

baseExpression::op_type cEvaluator::computeSize(T& node, const cKinds& kinds, op_type combinedKind)
{
    if (kinds.size() == 1 && node.size() == 1) {
        cPostProcessCurveDescription curve;
        bool isTemporary = false;
        if (defineCurveFromString(node.operands()[0], curve, isTemporary)) {
            const cCurvePlotVariable* variable = curve.getCurvePtr();
            if (variable != nullptr)
                return setIntegerValue(node, static_cast<double>(variable->getNumberOfValues()));
        }
    }
    return cBaseExpressionEvaluator<T>::computeSize(node, kinds, combinedKind);
}

baseExpression::op_type cEvaluator::computeSmoothAverage(T& node, const cKinds& kinds,
                                                         op_type combinedKind)
{
    std::uint32_t width = 2;
    if (kinds.size() == 2) {
        const T& argument = node.operands()[1];
        double value = 0.0;
        if ((argument.getOperator() != baseExpression::integer_type &&
             argument.getOperator() != baseExpression::real_type) ||
            !argument.getAsDouble(value) || std::isnan(value))
            return cBaseExpressionEvaluator<T>::computeSmoothAverage(node, kinds, combinedKind);
        // Truncated toward zero, at least 1; a window wider than any curve is as wide as
        // the curve allows.
        const double truncated = std::trunc(value);
        width = truncated < 1.0            ? 1u
                : truncated > 4294967295.0 ? 4294967295u
                                           : static_cast<std::uint32_t>(truncated);
    } else if (kinds.size() != 1) {
        return cBaseExpressionEvaluator<T>::computeSmoothAverage(node, kinds, combinedKind);
    }
    baseExpressionOperator::cOpSmoothAverage op(width);
    if (applyFilterOperatorToFirstCurve(node, kinds, combinedKind, op))
        return node.getOperator();
    return cBaseExpressionEvaluator<T>::computeSmoothAverage(node, kinds, combinedKind);
}

bool cEvaluator::applyFilterOperatorToFirstCurve(T& node, const cKinds& kinds, op_type,
                                                 baseExpressionOperator::cOpSmoothAverage& op)
{
    cCurveTarget target;
    if (!prepareFirstCurve(node, kinds, false, target))
        return false;
    const bool written =
        target.inPlace ? applyFilterOperatorToSingleCurve(target.operands[0], op)
                       : applyFilterOperatorToSingleCurve(*target.result, target.operands[0], op);
    return finishCurveResult(node, target, written);
}

baseExpression::op_type cEvaluator::simplifyExpression(T& node)
{
    if (node.size() == 0 && node.getOperator() == baseExpression::name_type) {
        cPostProcessCurveDescription curve;
        bool isTemporary = false;
        if (defineCurveFromString(node, curve, isTemporary)) {
            std::string name;
            if (simplifyWaveform(curve, curve.section == &temporarySection(), name))
                setStringValue(node, name);
            return node.getOperator();
        }
    }
    return cBaseExpressionEvaluator<T>::simplifyExpression(node);
}

}  // namespace waveformExpressionEvaluator

}  // namespace qv3
