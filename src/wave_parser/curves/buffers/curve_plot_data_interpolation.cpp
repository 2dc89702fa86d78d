// Value buffer of a curve: the viewed value at any x, interpolated linearly over x or
// over log10(x) between the two samples around it.
#include <cmath>

#include "wave_parser/curves/buffers/curve_plot_data.h"
#include "wave_parser/curves/buffers/curve_sample.h"
#include "wave_parser/curves/buffers/galloping_search.h"
#include "wave_parser/numeric/interpolate_save_log.h"

namespace qv3
{

using namespace derivedCurveFunction;

namespace
{

using curveSample::cIsComplex;

// log10 in the abscissa's precision, -100 below 1e-100 (as interpolate_save_log).
template <typename X>
double clampedLog10(X v)
{
    if (!(static_cast<double>(v) >= 1e-100))
        return -100.0;
    return static_cast<double>(std::log10(v));
}

// The result type R of a viewed sample w: real results are rounded to R, complex
// ones keep both parts.
template <typename R, typename W>
R toResult(const W& w)
{
    if constexpr (cIsComplex<R>::value)
        return R(static_cast<typename R::value_type>(w.real()),
                 static_cast<typename R::value_type>(w.imag()));
    else
        return static_cast<R>(w);
}

// w0 + (w1 - w0) * num / den; complex values part by part with the same real weight
// num / den.
template <typename R, typename W>
R alongLine(const W& w0, const W& w1, double num, double den)
{
    if constexpr (cIsComplex<W>::value) {
        const double t = num / den;
        const double re = w0.real() + (static_cast<double>(w1.real()) - w0.real()) * t;
        const double im = w0.imag() + (static_cast<double>(w1.imag()) - w0.imag()) * t;
        return R(static_cast<typename R::value_type>(re), static_cast<typename R::value_type>(im));
    } else {
        const double a = static_cast<double>(w0);
        return static_cast<R>(a + (static_cast<double>(w1) - a) * num / den);
    }
}

// (w0 + w1) / 2, complex values part by part.
template <typename R, typename W>
R meanOf(const W& w0, const W& w1)
{
    if constexpr (cIsComplex<W>::value) {
        const double re = (static_cast<double>(w0.real()) + w1.real()) / 2;
        const double im = (static_cast<double>(w0.imag()) + w1.imag()) / 2;
        return R(static_cast<typename R::value_type>(re), static_cast<typename R::value_type>(im));
    } else {
        return static_cast<R>((static_cast<double>(w0) + static_cast<double>(w1)) / 2);
    }
}

// Interpolation over log10 of x on the pair (x0, w0), (x1, w1).
template <typename R, typename X, typename W>
R alongLogLine(X x, X x0, X x1, const W& w0, const W& w1)
{
    if constexpr (cIsComplex<W>::value) {
        // The same formula as interpolate_save_log, part by part.
        if (x1 == x0)
            return meanOf<R>(w0, w1);
        const double l0 = clampedLog10(x0);
        const double l1 = clampedLog10(x1);
        if (l1 == l0)
            return meanOf<R>(w0, w1);
        return alongLine<R>(w0, w1, clampedLog10(x) - l0, l1 - l0);
    } else {
        return static_cast<R>(qvBasicOperators::interpolate_save_log<X, X, W>(x, x0, x1, w0, w1));
    }
}

// The bracketing walk of monotone x: forward while x lies beyond the sample (in the
// direction of the x values), then back while it lies before it.
template <typename X>
std::uint64_t bracketWalk(X x, const X* xValues, std::uint64_t start, std::uint64_t count,
                          bool rising)
{
    const auto xAt = [xValues](std::uint64_t k) { return static_cast<double>(xValues[k]); };
    const auto below = [&](std::uint64_t k) { return x > xValues[k]; };
    const auto above = [&](std::uint64_t k) { return x < xValues[k]; };
    const double target = static_cast<double>(x);
    return rising ? gallopingSearch::gallopWalk(start, count - 1, below, above, xAt, target)
                  : gallopingSearch::gallopWalk(start, count - 1, above, below, xAt, target);
}

// The value of the rising and the falling variant once the walk has placed a.
template <typename X, typename Y, typename R>
bool monotoneValue(X x, const X* xValues, const Y* yValues, std::uint64_t& startIndex, R& result,
                   complex_data_conversion_type view, bool logX, double logFloor,
                   std::uint64_t yOffset, std::uint64_t yStride, std::uint64_t count, bool rising)
{
    if (count == 0 || xValues == nullptr || yValues == nullptr)
        return false;
    if (startIndex >= count)
        startIndex = count - 1;
    std::uint64_t a = bracketWalk(x, xValues, startIndex, count, rising);
    startIndex = a;
    const auto yAt = [&](std::uint64_t k) -> const Y& { return yValues[yOffset + k * yStride]; };
    if (a == count - 1) {
        if (curveSample::checkMissing(yAt(a))) {
            result = curveSample::missingValue<R>();
            return true;
        }
        if (a == 0) {
            result = toResult<R>(curveSample::viewOwnType(view, yAt(0)));
            return true;
        }
        a = count - 2;
        startIndex = a;
    }
    X x0 = xValues[a];
    const X x1 = xValues[a + 1];
    const Y& y0 = yAt(a);
    const Y& y1 = yAt(a + 1);
    const bool missing0 = curveSample::checkMissing(y0);
    const bool missing1 = curveSample::checkMissing(y1);
    if (x0 == x1) {
        // Equal abscissas: the later sample holds.
        result = missing1 ? curveSample::missingValue<R>()
                          : toResult<R>(curveSample::viewOwnType(view, y1));
        return true;
    }
    if (missing0) {
        if (missing1) {
            result = curveSample::missingValue<R>();
            return true;
        }
        if (x == x1) {
            result = toResult<R>(curveSample::viewOwnType(view, y1));
            return true;
        }
        return false;
    }
    if (missing1) {
        if (x == x0) {
            result = toResult<R>(curveSample::viewOwnType(view, y0));
            return true;
        }
        return false;
    }
    const auto w0 = curveSample::viewOwnType(view, y0);
    const auto w1 = curveSample::viewOwnType(view, y1);
    if (logX) {
        // The floor applies to the lower index of the pair (the larger x when falling).
        if (logFloor > static_cast<double>(x0))
            x0 = static_cast<X>(logFloor);
        result = alongLogLine<R>(x, x0, x1, w0, w1);
        return true;
    }
    result = alongLine<R>(w0, w1, static_cast<double>(x) - static_cast<double>(x0),
                          static_cast<double>(x1) - static_cast<double>(x0));
    return true;
}

}  // namespace

template <typename X, typename Y, typename R>
bool cCurvePlotData::computeInterpolatedValue(X x, const X* xValues, const Y* yValues,
                                              std::uint64_t& startIndex, R& result,
                                              complex_data_conversion_type view, bool logX,
                                              double logFloor, std::uint64_t yOffset,
                                              std::uint64_t yStride, std::uint64_t count,
                                              value_monotony_type monotony, bool extrapolate) const
{
    if (count == 0)
        return false;
    if (startIndex >= count)
        startIndex = count - 1;
    switch (monotony) {
    case monotony_undetermined:
    case monotony_none:
        // Without an enclosing pair the start index stays where the caller left it.
        adjustSweepIndex(x, xValues, curveSample::missingValue<Y>(), yValues, startIndex, view,
                         yOffset, yStride, count, monotony);
        return computeInterpolatedValueNone(x, xValues, yValues, startIndex, result, view, logX,
                                            logFloor, yOffset, yStride, count, extrapolate);
    case monotony_constant:
    case monotony_increasing:
    case monotony_strictly_increasing:
        return computeInterpolatedValueIncreasing(x, xValues, yValues, startIndex, result, view,
                                                  logX, logFloor, yOffset, yStride, count);
    case monotony_decreasing:
    case monotony_strictly_decreasing:
        return computeInterpolatedValueDecreasing(x, xValues, yValues, startIndex, result, view,
                                                  logX, logFloor, yOffset, yStride, count);
    default:
        return false;
    }
}

template <typename X, typename Y, typename R>
bool cCurvePlotData::computeInterpolatedValueIncreasing(
    X x, const X* xValues, const Y* yValues, std::uint64_t& startIndex, R& result,
    complex_data_conversion_type view, bool logX, double logFloor, std::uint64_t yOffset,
    std::uint64_t yStride, std::uint64_t count) const
{
    return monotoneValue(x, xValues, yValues, startIndex, result, view, logX, logFloor, yOffset,
                         yStride, count, true);
}

template <typename X, typename Y, typename R>
bool cCurvePlotData::computeInterpolatedValueDecreasing(
    X x, const X* xValues, const Y* yValues, std::uint64_t& startIndex, R& result,
    complex_data_conversion_type view, bool logX, double logFloor, std::uint64_t yOffset,
    std::uint64_t yStride, std::uint64_t count) const
{
    return monotoneValue(x, xValues, yValues, startIndex, result, view, logX, logFloor, yOffset,
                         yStride, count, false);
}

template <typename X, typename Y, typename R>
bool cCurvePlotData::computeInterpolatedValueNone(X x, const X* xValues, const Y* yValues,
                                                  std::uint64_t& startIndex, R& result,
                                                  complex_data_conversion_type view, bool logX,
                                                  double, std::uint64_t yOffset,
                                                  std::uint64_t yStride, std::uint64_t count,
                                                  bool extrapolate) const
{
    if (count == 0 || xValues == nullptr || yValues == nullptr)
        return false;
    const std::uint64_t s = startIndex < count ? startIndex : count - 1;
    const auto yAt = [&](std::uint64_t k) -> const Y& { return yValues[yOffset + k * yStride]; };
    const auto between = [x](X a, X b) { return (a <= x && x <= b) || (b <= x && x <= a); };
    if (curveSample::checkMissing(yAt(s))) {
        result = curveSample::missingValue<R>();
        return true;
    }
    const auto w0 = curveSample::viewOwnType(view, yAt(s));
    if (x == xValues[s]) {
        result = toResult<R>(w0);
        return true;
    }
    if (count == 1)
        return false;
    const std::uint64_t last = count - 1;
    // An enclosing pair is preferred; extrapolate only allows a pair that does not
    // enclose x when neither neighbouring pair does, the lower one first.
    bool found = false;
    std::uint64_t t = s;
    if (s > 0) {
        if (curveSample::checkMissing(yAt(s - 1))) {
            result = curveSample::missingValue<R>();
            return true;
        }
        if (between(xValues[s - 1], xValues[s]) ||
            (extrapolate && (s == last || !between(xValues[s], xValues[s + 1])))) {
            found = true;
            t = s - 1;
        }
    }
    if (!found) {
        if (s == last)
            return false;
        if (curveSample::checkMissing(yAt(s + 1))) {
            result = curveSample::missingValue<R>();
            return true;
        }
        if (!between(xValues[s], xValues[s + 1]) && !extrapolate)
            return false;
        t = s + 1;
    }
    const X x0 = xValues[s];
    const X x1 = xValues[t];
    const auto w1 = curveSample::viewOwnType(view, yAt(t));
    if (logX) {
        result = alongLogLine<R>(x, x0, x1, w0, w1);
        return true;
    }
    if (x0 == x1) {
        result = meanOf<R>(w0, w1);
        return true;
    }
    result = alongLine<R>(w0, w1, static_cast<double>(x) - static_cast<double>(x0),
                          static_cast<double>(x1) - static_cast<double>(x0));
    return true;
}

#define QV_INSTANTIATE_INTERPOLATION(X, Y, R)                                                      \
    template bool cCurvePlotData::computeInterpolatedValue<X, Y, R>(                               \
        X, const X*, const Y*, std::uint64_t&, R&, complex_data_conversion_type, bool, double,     \
        std::uint64_t, std::uint64_t, std::uint64_t, value_monotony_type, bool) const;             \
    template bool cCurvePlotData::computeInterpolatedValueIncreasing<X, Y, R>(                     \
        X, const X*, const Y*, std::uint64_t&, R&, complex_data_conversion_type, bool, double,     \
        std::uint64_t, std::uint64_t, std::uint64_t) const;                                        \
    template bool cCurvePlotData::computeInterpolatedValueDecreasing<X, Y, R>(                     \
        X, const X*, const Y*, std::uint64_t&, R&, complex_data_conversion_type, bool, double,     \
        std::uint64_t, std::uint64_t, std::uint64_t) const;                                        \
    template bool cCurvePlotData::computeInterpolatedValueNone<X, Y, R>(                           \
        X, const X*, const Y*, std::uint64_t&, R&, complex_data_conversion_type, bool, double,     \
        std::uint64_t, std::uint64_t, std::uint64_t, bool) const;

QV_INSTANTIATE_INTERPOLATION(double, float, float)
QV_INSTANTIATE_INTERPOLATION(float, float, float)
QV_INSTANTIATE_INTERPOLATION(double, double, double)
QV_INSTANTIATE_INTERPOLATION(float, double, double)
QV_INSTANTIATE_INTERPOLATION(double, unsigned int, double)
QV_INSTANTIATE_INTERPOLATION(double, int, double)
QV_INSTANTIATE_INTERPOLATION(double, unsigned char, double)
QV_INSTANTIATE_INTERPOLATION(double, float_complex, float_complex)
QV_INSTANTIATE_INTERPOLATION(float, float_complex, float_complex)
QV_INSTANTIATE_INTERPOLATION(double, double_complex, double_complex)
QV_INSTANTIATE_INTERPOLATION(float, double_complex, double_complex)
#undef QV_INSTANTIATE_INTERPOLATION

}  // namespace qv3
