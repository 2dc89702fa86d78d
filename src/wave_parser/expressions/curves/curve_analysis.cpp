// The curve-aware evaluator's analysis functions: fft and ifft of curves, the extreme
// points of a curve, its estimates (average, amplitude, frequency), its cut to an
// interval, and numerical derivatives of expressions.
#include "wave_parser/expressions/evaluator/waveform_evaluator.h"

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace qv3
{

namespace waveformExpressionEvaluator
{

using base = cBaseExpressionEvaluator<cWaveformExpression>;

baseExpression::op_type cEvaluator::computeFFT(T& node, const cKinds& kinds)
{
    return computeCurveSpectrum(node, kinds, false);
}

baseExpression::op_type cEvaluator::computeIFFT(T& node, const cKinds& kinds)
{
    return computeCurveSpectrum(node, kinds, true);
}

baseExpression::op_type cEvaluator::computeCurveSpectrum(T& node, const cKinds& kinds, bool inverse)
{
    const auto valueLevel = [&] {
        return inverse ? base::computeIFFT(node, kinds) : base::computeFFT(node, kinds);
    };
    if (node.size() != 2 || dataFile == nullptr)
        return valueLevel();
    int n = 0;
    if (!node.operands()[1].getAsInteger(n) || n <= 0)
        return baseExpression::bad_second_argument_type;
    cPostProcessCurveDescription source;
    bool isTemporary = false;
    if (node.getChildOperator(0) != baseExpression::name_type ||
        !defineCurveFromString(node.operands()[0], source, isTemporary))
        return valueLevel();
    if (static_cast<std::uint64_t>(n) > maximumResampledPoints)
        return valueLevel();
    cCurvePlotVariable& curve = *source.getCurvePtr();
    curve.computeMinMaxValues(*source.section);
    const double xmin = curve.getMinXAxisValue();
    const double xmax = curve.getMaxXAxisValue();
    // The forward grid leaves out the last x (a periodic signal's repeat); the inverse one
    // reads a spectrum of n bins at its own bins.
    const double step = inverse && n > 1 ? (xmax - xmin) / (n - 1) : (xmax - xmin) / (n + 1);
    const double window = n * step;
    std::string name;
    cPostProcessCurveDescription* target = generateNewTmpCurve(name);
    if (target == nullptr || !createNewTemporaryCurve(source, *target, name) ||
        !resampleCurve(*dataFile, *target, source, xmin, step, xmin + window) ||
        target->getCurvePtr()->getNumberOfValues() != static_cast<std::uint64_t>(n) ||
        !cPostProcessCurveDescriptionUser::computeFFT(*dataFile, *target, window, inverse))
        return valueLevel();
    return setStringValue(node, name);
}

baseExpression::op_type cEvaluator::computeMax(T& node, const cKinds& kinds, op_type combinedKind)
{
    return computeCurveExtremum(node, kinds, combinedKind, true);
}

baseExpression::op_type cEvaluator::computeMin(T& node, const cKinds& kinds, op_type combinedKind)
{
    return computeCurveExtremum(node, kinds, combinedKind, false);
}

baseExpression::op_type cEvaluator::computeCurveExtremum(T& node, const cKinds& kinds,
                                                         op_type combinedKind, bool largest)
{
    const auto valueLevel = [&] {
        return largest ? base::computeMax(node, kinds, combinedKind)
                       : base::computeMin(node, kinds, combinedKind);
    };
    cPostProcessCurveDescription curve;
    bool isTemporary = false;
    if (node.size() != 1 || node.getChildOperator(0) != baseExpression::name_type ||
        !defineCurveFromString(node.operands()[0], curve, isTemporary))
        return valueLevel();
    if (curve.checkIsAlgebraicCurve()) {
        node.operands().clear();
        node.setOperator(baseExpression::real_vector_type);
        node.doubleValues() = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::quiet_NaN()};
        return baseExpression::real_vector_type;
    }
    cCurvePlotVariable& variable = *curve.getCurvePtr();
    std::uint64_t real = 0;
    std::uint64_t imaginary = 0;
    std::uint64_t start = 0;
    std::uint64_t stride = 1;
    std::uint64_t count = 0;
    std::vector<double> cutValues;
    std::vector<std::uint64_t> cutRows;
    // A cut of a sweep matrix: its own extremes, as rows of the cut (the points the value
    // pair is read at); the whole matrix's would name another cut's point.
    if (curve.checkIsSweepMatrixVariable() &&
        curve.computeSweepMatrixCoordinates(start, stride, count))
        variable.computeMinMaxValuesSweepMatrix(*curve.section, start, stride, count, cutValues,
                                                cutRows);
    if (cutRows.size() >= 2) {
        real = largest ? cutRows[1] : cutRows[0];
        if (cutRows.size() >= 4)
            imaginary = largest ? cutRows[3] : cutRows[2];
    } else {
        variable.computeMinMaxValues(*curve.section);
        real = largest ? variable.getRealMaxYValueIndex() : variable.getRealMinYValueIndex();
        imaginary = largest ? variable.getImagMaxYValueIndex() : variable.getImagMinYValueIndex();
    }
    bool formed = false;
    if (curve.checkCurveIsComplex()) {
        formed = createExpressionFromCurveValue(node, curve, real, imaginary);
    } else {
        formed = createExpressionFromCurveValue(node, curve, real);
    }
    if (!formed)
        return valueLevel();
    return node.getOperator();
}

namespace
{

// The one curve argument of an estimate, resolved; false when there is none.
bool resolveEstimateCurve(cEvaluator& evaluator, const cWaveformExpression& node,
                          cPostProcessCurveDescription& curve)
{
    bool isTemporary = false;
    return evaluator.dataFile != nullptr && node.size() >= 1 &&
           node.getChildOperator(0) == baseExpression::name_type &&
           evaluator.defineCurveFromString(node.operands()[0], curve, isTemporary);
}

}  // namespace

baseExpression::op_type cEvaluator::computeEstimateAverageValue(T& node, const cKinds& kinds,
                                                                op_type combinedKind)
{
    cPostProcessCurveDescription curve;
    if (node.size() != 1 || !resolveEstimateCurve(*this, node, curve))
        return base::computeEstimateAverageValue(node, kinds, combinedKind);
    constexpr double open = std::numeric_limits<double>::quiet_NaN();
    const double_complex average = computeCurveAverage(curve, open, open);
    if (std::isnan(average.real()))
        return base::computeEstimateAverageValue(node, kinds, combinedKind);
    node.operands().clear();
    if (std::isnan(average.imag()))
        return setDoubleValue(node, average.real());
    return setComplexValue(node, average);
}

baseExpression::op_type cEvaluator::computeEstimateAmplitude(T& node, const cKinds& kinds,
                                                             op_type combinedKind)
{
    cPostProcessCurveDescription curve;
    if (node.size() != 1 || !resolveEstimateCurve(*this, node, curve))
        return base::computeEstimateAmplitude(node, kinds, combinedKind);
    cCurvePlotVariable& variable = *curve.getCurvePtr();
    variable.computeMinMaxValues(*curve.section);
    const double real = variable.getRealMaxYValue() - variable.getRealMinYValue();
    node.operands().clear();
    if (curve.checkCurveIsComplex())
        return setComplexValue(
            node, double_complex(real, variable.getImagMaxYValue() - variable.getImagMinYValue()));
    return setDoubleValue(node, real);
}

baseExpression::op_type cEvaluator::computeEstimateFrequency(T& node, const cKinds& kinds,
                                                             op_type combinedKind)
{
    cPostProcessCurveDescription curve;
    if (node.size() != 1 || !resolveEstimateCurve(*this, node, curve))
        return base::computeEstimateFrequency(node, kinds, combinedKind);
    constexpr double open = std::numeric_limits<double>::quiet_NaN();
    const double_complex average = computeCurveAverage(curve, open, open);
    if (std::isnan(average.real()))
        return base::computeEstimateFrequency(node, kinds, combinedKind);
    const double frequency = computeFrequency(curve, average);
    if (std::isnan(frequency))
        return base::computeEstimateFrequency(node, kinds, combinedKind);
    node.operands().clear();
    return setDoubleValue(node, frequency);
}

baseExpression::op_type cEvaluator::computeReductionToInterval(T& node, const cKinds& kinds,
                                                               op_type combinedKind)
{
    cPostProcessCurveDescription source;
    double from = 0.0;
    double to = 0.0;
    if (node.size() != 3 || !node.operands()[1].getAsDouble(from) ||
        !node.operands()[2].getAsDouble(to) || !resolveEstimateCurve(*this, node, source))
        return base::computeReductionToInterval(node, kinds, combinedKind);
    std::string name;
    cPostProcessCurveDescription* target = generateNewTmpCurve(name);
    if (target == nullptr || !createNewTemporaryCurve(source, *target, name) ||
        !reduceWaveformToInterval(*target, source, from, to))
        return base::computeReductionToInterval(node, kinds, combinedKind);
    return setStringValue(node, name);
}

baseExpression::op_type cEvaluator::computeDerivative(T& node, const cKinds& kinds,
                                                      op_type combinedKind)
{
    if (node.size() < 1 || node.size() > 2)
        return baseExpression::bad_number_of_arguments_type;
    double x0 = 0.0;
    if (node.size() == 2 && node.getChildOperator(1) != baseExpression::name_type &&
        node.getChildOperator(0) == baseExpression::real_type &&
        node.operands()[0].getAsDouble(x0)) {
        T f = node.operands()[1];
        std::set<std::string> names;
        f.computeVariableNames(names);
        if (names.empty()) {
            node.operands().clear();
            return setDoubleValue(node, 0.0);
        }
        if (names.size() == 1) {
            std::string variable = *names.begin();
            if (!getFlagMatchStringsCaseSensitive())
                for (char& c : variable)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            double step = 0.0;
            if (computeNumericalDerivative(f, variable, x0, step)) {
                node = f;
                return node.getOperator();
            }
        }
    }
    // A curve named by the call is loaded, so that a loading error shows; nothing more.
    const std::size_t curveArgument = node.size() == 1 ? 0 : 1;
    if (node.getChildOperator(static_cast<unsigned>(curveArgument)) == baseExpression::name_type) {
        cPostProcessCurveDescription curve;
        bool isTemporary = false;
        static_cast<void>(
            defineCurveFromString(node.operands()[curveArgument], curve, isTemporary));
    }
    static_cast<void>(kinds);
    static_cast<void>(combinedKind);
    return baseExpression::name_type;
}

bool cEvaluator::computeNumericalDerivative(T& f, const std::string& v, double x0, double& step)
{
    const bool complex = f.checkIsComplex();
    // f evaluated at x: a real number, or a complex one for a complex f.
    const auto valueAt = [&](double x, double_complex& value) {
        T copy = f;
        insertUserDefinedParameterValue(v, x);
        recursiveEvaluate(copy);
        const auto kind = copy.getOperator();
        if (kind == baseExpression::real_type) {
            double re = 0.0;
            if (!copy.getAsDouble(re))
                return false;
            value = double_complex(re, 0.0);
            return true;
        }
        return complex && kind == baseExpression::complex_type && copy.getAsComplex(value);
    };
    double_complex f0;
    bool converged = false;
    double_complex estimate;
    if (valueAt(x0, f0)) {
        if (!(step > 0.0))
            step = x0 != 0.0 ? 0.1 * std::fabs(x0) : 0.1;
        double_complex previous(std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::quiet_NaN());
        while (step > 1e-20) {
            const double x1 = x0 + step;
            if (std::fabs((x1 - x0) - step) >= 0.01 * step)
                break;
            double_complex f1;
            if (!valueAt(x1, f1))
                break;
            const double_complex d((f1.real() - f0.real()) / step, (f1.imag() - f0.imag()) / step);
            const bool usable =
                (previous.real() == 0.0 || std::isnormal(previous.real())) &&
                (!complex || previous.imag() == 0.0 || std::isnormal(previous.imag()));
            const double difference =
                complex ? std::abs(previous - d) : std::fabs(previous.real() - d.real());
            if (usable && difference < 1e-4) {
                estimate = d;
                converged = true;
                break;
            }
            step *= 0.3;
            if (step > 1e-20)
                previous = d;
        }
    }
    removeUserDefinedExpression(v);
    if (!converged)
        return false;
    f = T();
    if (complex)
        setComplexValue(f, estimate);
    else
        setDoubleValue(f, estimate.real());
    return true;
}

}  // namespace waveformExpressionEvaluator

}  // namespace qv3
