// Point reduction of parameterized curves in place, on a linear and on a logarithmic x
// axis.
#include "wave_parser/curve_operations/post_process_curve_description_user.h"

#include <cmath>
#include <limits>

#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/numeric/interpolate_save_log.h"

namespace qv3
{

namespace
{

// Zero or a normal number; complex: both parts.
bool checkReductionDefined(double v)
{
    return v == 0.0 || std::isnormal(v);
}
bool checkReductionDefined(const double_complex& v)
{
    return checkReductionDefined(v.real()) && checkReductionDefined(v.imag());
}

// The value at x on the line through (x0, y0) and (x1, y1); the mean for x0 == x1.
double predictLinear(double x, double x0, double x1, double y0, double y1)
{
    if (x0 == x1)
        return 0.5 * (y0 + y1);
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}
double_complex predictLinear(double x, double x0, double x1, const double_complex& y0,
                             const double_complex& y1)
{
    if (x0 == x1)
        return double_complex(0.5 * (y0.real() + y1.real()), 0.5 * (y0.imag() + y1.imag()));
    const double ratio = (x - x0) / (x1 - x0);
    return double_complex(y0.real() + ratio * (y1.real() - y0.real()),
                          y0.imag() + ratio * (y1.imag() - y0.imag()));
}

double predictLogX(double x, double x0, double x1, double y0, double y1)
{
    return qvBasicOperators::interpolate_save_log(x, x0, x1, y0, y1);
}
double_complex predictLogX(double x, double x0, double x1, const double_complex& y0,
                           const double_complex& y1)
{
    return double_complex(qvBasicOperators::interpolate_save_log(x, x0, x1, y0.real(), y1.real()),
                          qvBasicOperators::interpolate_save_log(x, x0, x1, y0.imag(), y1.imag()));
}

// Whether the spread of the deviations exceeds the tolerance (never for NaN).
bool checkSpreadExceeds(double maximum, double minimum, double tolerance)
{
    return std::fabs(maximum - minimum) > tolerance;
}
bool checkSpreadExceeds(const double_complex& maximum, const double_complex& minimum,
                        double tolerance)
{
    return std::hypot(maximum.real() - minimum.real(), maximum.imag() - minimum.imag()) > tolerance;
}

// Whether the forced list's current value is x; moves to the next value when it is.
bool takeForcedX(const std::vector<double>& forced, std::size_t& next, double x)
{
    if (next < forced.size() && forced[next] == x) {
        ++next;
        return true;
    }
    return false;
}

}  // namespace

void cPostProcessCurveDescriptionUser::computeMinMaxError(double deviation, double& maximum,
                                                          double& minimum) const
{
    if (deviation > maximum)
        maximum = deviation;
    if (deviation < minimum)
        minimum = deviation;
}

void cPostProcessCurveDescriptionUser::computeMinMaxError(const double_complex& deviation,
                                                          double_complex& maximum,
                                                          double_complex& minimum) const
{
    double maxRe = maximum.real();
    double maxIm = maximum.imag();
    double minRe = minimum.real();
    double minIm = minimum.imag();
    computeMinMaxError(deviation.real(), maxRe, minRe);
    computeMinMaxError(deviation.imag(), maxIm, minIm);
    maximum = double_complex(maxRe, maxIm);
    minimum = double_complex(minRe, minIm);
}

template <typename X, typename Y>
std::uint32_t cPostProcessCurveDescriptionUser::reduceNumberOfPointsImpl(
    X* x, Y* y, std::uint32_t count, double tolerance,
    const std::vector<double>& forcedXValues) const
{
    if (count <= 2)
        return count;
    std::uint32_t first = 0;
    while (first + 1 < count && !checkReductionDefined(y[first]))
        ++first;
    if (first + 1 >= count)
        return 0;
    x[0] = x[first];
    y[0] = y[first];
    std::uint32_t out = 1;
    // The anchor is the last kept point (at out - 1); the direction point follows it.
    X anchorX = x[0];
    Y anchorY = y[0];
    X directionX = x[first + 1];
    Y directionY = y[first + 1];
    Y maximum{};
    Y minimum{};
    std::size_t forced = 0;
    for (std::uint32_t n = first + 2; n < count; ++n) {
        const std::uint32_t j = n - 1;
        const Y deviation = predictLinear(x[n], anchorX, directionX, anchorY, directionY) - y[n];
        computeMinMaxError(deviation, maximum, minimum);
        bool flag = checkSpreadExceeds(maximum, minimum, tolerance);
        if (takeForcedX(forcedXValues, forced, x[j]))
            flag = true;
        const bool keep = checkReductionDefined(anchorY) ? (!checkReductionDefined(y[n]) || flag)
                                                         : checkReductionDefined(y[n]);
        if (keep) {
            // Point j is read before it may be overwritten (out <= j).
            anchorX = x[j];
            anchorY = y[j];
            x[out] = anchorX;
            y[out] = anchorY;
            ++out;
            directionX = x[n];
            directionY = y[n];
            maximum = Y{};
            minimum = Y{};
        }
    }
    if (checkReductionDefined(y[count - 1])) {
        x[out] = x[count - 1];
        y[out] = y[count - 1];
        ++out;
    }
    return out;
}

template <typename X, typename Y>
std::uint32_t cPostProcessCurveDescriptionUser::reduceNumberOfPointsLogXImpl(
    X* x, Y* y, std::uint32_t count, double tolerance,
    const std::vector<double>& forcedXValues) const
{
    if (count <= 2)
        return count;
    std::uint32_t out = 1;
    X anchorX = x[0];
    Y anchorY = y[0];
    X directionX = x[1];
    Y directionY = y[1];
    Y maximum{};
    Y minimum{};
    std::size_t forced = 0;
    for (std::uint32_t n = 2; n < count; ++n) {
        const std::uint32_t j = n - 1;
        const Y deviation = predictLogX(x[n], anchorX, directionX, anchorY, directionY) - y[n];
        computeMinMaxError(deviation, maximum, minimum);
        const bool keep = takeForcedX(forcedXValues, forced, x[j]) ||
                          checkSpreadExceeds(maximum, minimum, tolerance);
        if (keep) {
            anchorX = x[j];
            anchorY = y[j];
            x[out] = anchorX;
            y[out] = anchorY;
            ++out;
            directionX = x[n];
            directionY = y[n];
            maximum = Y{};
            minimum = Y{};
        }
    }
    x[out] = x[count - 1];
    y[out] = y[count - 1];
    return out + 1;
}

template std::uint32_t
cPostProcessCurveDescriptionUser::reduceNumberOfPointsImpl(double*, double*, std::uint32_t, double,
                                                           const std::vector<double>&) const;
template std::uint32_t cPostProcessCurveDescriptionUser::reduceNumberOfPointsImpl(
    double*, double_complex*, std::uint32_t, double, const std::vector<double>&) const;
template std::uint32_t cPostProcessCurveDescriptionUser::reduceNumberOfPointsLogXImpl(
    double*, double*, std::uint32_t, double, const std::vector<double>&) const;
template std::uint32_t cPostProcessCurveDescriptionUser::reduceNumberOfPointsLogXImpl(
    double*, double_complex*, std::uint32_t, double, const std::vector<double>&) const;

namespace
{

// The reduction driver shared by both forms: resolve, pick the kernel, shorten.
template <typename Double, typename Complex>
bool reduceCurvePoints(cPostProcessCurveDescription& description, Double reduceDouble,
                       Complex reduceComplex)
{
    cCurvePlotVariable* curve = description.getCurvePtr();
    if (curve == nullptr || !curve->checkIsParameterizedCurve())
        return false;
    cWritableCurveArrays arrays;
    curve->computeDataVectorsParameterized(arrays);
    if (arrays.xD == nullptr || arrays.count > std::numeric_limits<std::uint32_t>::max())
        return false;
    const auto count = static_cast<std::uint32_t>(arrays.count);
    std::uint32_t kept = 0;
    if (arrays.yD != nullptr)
        kept = reduceDouble(arrays.xD, arrays.yD, count);
    else if (arrays.yCD != nullptr)
        kept = reduceComplex(arrays.xD, arrays.yCD, count);
    else
        return false;
    curve->reduceSize(kept);
    return true;
}

}  // namespace

bool cPostProcessCurveDescriptionUser::reduceNumberOfPoints(
    cPostProcessCurveDescription& description, double tolerance,
    const std::vector<double>& forcedXValues) const
{
    return reduceCurvePoints(
        description,
        [&](double* x, double* y, std::uint32_t n) {
            return reduceNumberOfPointsImpl(x, y, n, tolerance, forcedXValues);
        },
        [&](double* x, double_complex* y, std::uint32_t n) {
            return reduceNumberOfPointsImpl(x, y, n, tolerance, forcedXValues);
        });
}

bool cPostProcessCurveDescriptionUser::reduceNumberOfPoints(
    cPostProcessCurveDescription& description, double tolerance) const
{
    return reduceNumberOfPoints(description, tolerance, {});
}

bool cPostProcessCurveDescriptionUser::reduceNumberOfPointsLogX(
    cPostProcessCurveDescription& description, double tolerance,
    const std::vector<double>& forcedXValues) const
{
    return reduceCurvePoints(
        description,
        [&](double* x, double* y, std::uint32_t n) {
            return reduceNumberOfPointsLogXImpl(x, y, n, tolerance, forcedXValues);
        },
        [&](double* x, double_complex* y, std::uint32_t n) {
            return reduceNumberOfPointsLogXImpl(x, y, n, tolerance, forcedXValues);
        });
}

}  // namespace qv3
