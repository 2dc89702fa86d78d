// Value buffer of a curve: the level crossing, the x nearest to a reference x at
// which the viewed curve reaches a given y.
#include <cmath>

#include "wave_parser/curves/buffers/curve_plot_data.h"
#include "wave_parser/curves/buffers/curve_sample.h"
#include "wave_parser/curves/buffers/curve_window_scan.h"

namespace qv3
{

using namespace derivedCurveFunction;

namespace
{

using curveWindowScan::cPlottedSample;

using curveWindowScan::noDistance;

using curveWindowScan::scanKind;

template <typename X, typename Y>
bool crossingSearch(scanKind kind, const X* xValues, const Y* yValues, double referenceX,
                    double level, std::uint64_t& index, double& distance, double& crossingX,
                    complex_data_conversion_type view, double xWindow, bool pointsOnly, bool logX,
                    double logFloor, std::uint64_t yOffset, std::uint64_t yStride,
                    std::uint64_t count)
{
    distance = noDistance;
    if (count == 0 || xValues == nullptr || yValues == nullptr)
        return true;
    if (index >= count)
        index = count - 1;
    const double uR = logX ? std::log10(referenceX) : referenceX;
    const auto uAt = [&](std::uint64_t k) {
        return curveSample::plottedX(static_cast<double>(xValues[k]), logX, logFloor);
    };
    const auto sampleAt = [&](std::uint64_t k) {
        cPlottedSample s;
        const Y& y = yValues[yOffset + k * yStride];
        s.missing = curveSample::checkMissing(y);
        s.u = uAt(k);
        if (!s.missing)
            s.v = curveSample::viewAsDouble(view, y);
        return s;
    };
    const auto point = [&](const cPlottedSample& s) {
        return cCurvePlotData::findClosestXValueForGivenYOnPoint(uR, level, s.u, s.v, distance,
                                                                 crossingX);
    };
    const auto line = [&](const cPlottedSample& a, const cPlottedSample& b) {
        return cCurvePlotData::findClosestXValueForGivenYOnLine(uR, level, a.u, a.v, b.u, b.v,
                                                                distance, crossingX);
    };
    if (kind == scanKind::none)
        curveWindowScan::scanAll(count, index, pointsOnly, sampleAt, point, line);
    else
        curveWindowScan::scanMonotone(kind == scanKind::increasing, count, index, uR, xWindow,
                                      pointsOnly, uAt, sampleAt, point, line);
    return true;
}

}  // namespace

bool cCurvePlotData::findClosestXValueForGivenYOnPoint(double referenceX, double level, double x,
                                                       double y, double& distance,
                                                       double& crossingX)
{
    if (!(y == level))
        return false;
    const double d = std::fabs(x - referenceX);
    if (!(distance > d))
        return false;
    distance = d;
    crossingX = x;
    return true;
}

bool cCurvePlotData::findClosestXValueForGivenYOnLine(double referenceX, double level, double x0,
                                                      double y0, double x1, double y1,
                                                      double& distance, double& crossingX)
{
    if (!((y0 <= level && level <= y1) || (y1 <= level && level <= y0)))
        return false;
    // A level segment lying on the level counts at its midpoint.
    const double u = y0 != y1 ? x0 + (x1 - x0) * (level - y0) / (y1 - y0) : (x0 + x1) / 2;
    const double d = std::fabs(u - referenceX);
    if (!(distance > d))
        return false;
    distance = d;
    crossingX = u;
    return true;
}

template <typename X, typename Y>
bool cCurvePlotData::findClosestXValueForGivenY(
    const X* xValues, const Y* yValues, double referenceX, double level, std::uint64_t& index,
    double& distance, double& crossingX, complex_data_conversion_type view, double xWindow,
    bool pointsOnly, bool logX, double logFloor, std::uint64_t yOffset, std::uint64_t yStride,
    std::uint64_t count, value_monotony_type monotony) const
{
    if (count == 0)
        return false;
    if (index >= count)
        index = count - 1;
    switch (monotony) {
    case monotony_undetermined:
    case monotony_none:
        return findClosestXValueForGivenYNone(xValues, yValues, referenceX, level, index, distance,
                                              crossingX, view, xWindow, pointsOnly, logX, logFloor,
                                              yOffset, yStride, count);
    case monotony_constant:
    case monotony_increasing:
    case monotony_strictly_increasing:
        return findClosestXValueForGivenYIncreasing(xValues, yValues, referenceX, level, index,
                                                    distance, crossingX, view, xWindow, pointsOnly,
                                                    logX, logFloor, yOffset, yStride, count);
    case monotony_decreasing:
    case monotony_strictly_decreasing:
        return findClosestXValueForGivenYDecreasing(xValues, yValues, referenceX, level, index,
                                                    distance, crossingX, view, xWindow, pointsOnly,
                                                    logX, logFloor, yOffset, yStride, count);
    default:
        return false;
    }
}

template <typename X, typename Y>
bool cCurvePlotData::findClosestXValueForGivenYIncreasing(
    const X* xValues, const Y* yValues, double referenceX, double level, std::uint64_t& index,
    double& distance, double& crossingX, complex_data_conversion_type view, double xWindow,
    bool pointsOnly, bool logX, double logFloor, std::uint64_t yOffset, std::uint64_t yStride,
    std::uint64_t count) const
{
    return crossingSearch(scanKind::increasing, xValues, yValues, referenceX, level, index,
                          distance, crossingX, view, xWindow, pointsOnly, logX, logFloor, yOffset,
                          yStride, count);
}

template <typename X, typename Y>
bool cCurvePlotData::findClosestXValueForGivenYDecreasing(
    const X* xValues, const Y* yValues, double referenceX, double level, std::uint64_t& index,
    double& distance, double& crossingX, complex_data_conversion_type view, double xWindow,
    bool pointsOnly, bool logX, double logFloor, std::uint64_t yOffset, std::uint64_t yStride,
    std::uint64_t count) const
{
    return crossingSearch(scanKind::decreasing, xValues, yValues, referenceX, level, index,
                          distance, crossingX, view, xWindow, pointsOnly, logX, logFloor, yOffset,
                          yStride, count);
}

template <typename X, typename Y>
bool cCurvePlotData::findClosestXValueForGivenYNone(
    const X* xValues, const Y* yValues, double referenceX, double level, std::uint64_t& index,
    double& distance, double& crossingX, complex_data_conversion_type view, double xWindow,
    bool pointsOnly, bool logX, double logFloor, std::uint64_t yOffset, std::uint64_t yStride,
    std::uint64_t count) const
{
    return crossingSearch(scanKind::none, xValues, yValues, referenceX, level, index, distance,
                          crossingX, view, xWindow, pointsOnly, logX, logFloor, yOffset, yStride,
                          count);
}

#define QV_INSTANTIATE_CROSSING_FORM(NAME, X, Y)                                                   \
    template bool cCurvePlotData::NAME<X, Y>(const X*, const Y*, double, double, std::uint64_t&,   \
                                             double&, double&, complex_data_conversion_type,       \
                                             double, bool, bool, double, std::uint64_t,            \
                                             std::uint64_t, std::uint64_t) const;

#define QV_INSTANTIATE_CROSSING(X, Y)                                                              \
    template bool cCurvePlotData::findClosestXValueForGivenY<X, Y>(                                \
        const X*, const Y*, double, double, std::uint64_t&, double&, double&,                      \
        complex_data_conversion_type, double, bool, bool, double, std::uint64_t, std::uint64_t,    \
        std::uint64_t, value_monotony_type) const;                                                 \
    QV_INSTANTIATE_CROSSING_FORM(findClosestXValueForGivenYIncreasing, X, Y)                       \
    QV_INSTANTIATE_CROSSING_FORM(findClosestXValueForGivenYDecreasing, X, Y)                       \
    QV_INSTANTIATE_CROSSING_FORM(findClosestXValueForGivenYNone, X, Y)

QV_INSTANTIATE_CROSSING(float, double)
QV_INSTANTIATE_CROSSING(double, double)
QV_INSTANTIATE_CROSSING(float, float)
QV_INSTANTIATE_CROSSING(double, float)
QV_INSTANTIATE_CROSSING(float, float_complex)
QV_INSTANTIATE_CROSSING(double, float_complex)
QV_INSTANTIATE_CROSSING(float, double_complex)
QV_INSTANTIATE_CROSSING(double, double_complex)
#undef QV_INSTANTIATE_CROSSING
#undef QV_INSTANTIATE_CROSSING_FORM

}  // namespace qv3
