// Value buffer of a curve: the hit test, the point of a curve nearest to a given
// point in plotted coordinates.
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
bool distanceSearch(scanKind kind, const X* xValues, const Y* yValues, double pointX, double pointY,
                    std::uint64_t& index, double& distance, double& closestX, double& closestY,
                    complex_data_conversion_type view, double yScale, double xWindow,
                    bool pointsOnly, bool logX, double logFloor, std::uint64_t yOffset,
                    std::uint64_t yStride, std::uint64_t count)
{
    distance = noDistance;
    if (count == 0 || xValues == nullptr || yValues == nullptr)
        return true;
    if (index >= count)
        index = count - 1;
    const double uP = logX ? std::log10(pointX) : pointX;
    const double vP = yScale * pointY;
    const auto uAt = [&](std::uint64_t k) {
        return curveSample::plottedX(static_cast<double>(xValues[k]), logX, logFloor);
    };
    const auto sampleAt = [&](std::uint64_t k) {
        cPlottedSample s;
        const Y& y = yValues[yOffset + k * yStride];
        s.missing = curveSample::checkMissing(y);
        s.u = uAt(k);
        if (!s.missing)
            s.v = yScale * curveSample::viewAsDouble(view, y);
        return s;
    };
    const auto point = [&](const cPlottedSample& s) {
        return cCurvePlotData::computePointToPointDistance(uP, vP, s.u, s.v, distance, closestX,
                                                           closestY);
    };
    // The segment's ends go in ascending x: the decreasing search passes the later
    // sample first, the full scan the one with the smaller u (the earlier on a tie).
    const auto line = [&](const cPlottedSample& a, const cPlottedSample& b) {
        const bool swap = kind == scanKind::decreasing || (kind == scanKind::none && b.u < a.u);
        const cPlottedSample& first = swap ? b : a;
        const cPlottedSample& second = swap ? a : b;
        return cCurvePlotData::computePointToLineDistance(uP, vP, first.u, first.v, second.u,
                                                          second.v, distance, closestX, closestY);
    };
    if (kind == scanKind::none)
        curveWindowScan::scanAll(count, index, pointsOnly, sampleAt, point, line);
    else
        curveWindowScan::scanMonotone(kind == scanKind::increasing, count, index, uP, xWindow,
                                      pointsOnly, uAt, sampleAt, point, line);
    return true;
}

}  // namespace

bool cCurvePlotData::computePointToLineDistance(double px, double py, double x1, double y1,
                                                double x2, double y2, double& distance,
                                                double& closestX, double& closestY)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double s = dx * dx + dy * dy;
    // A segment of zero length (two equal samples) is the point itself; measured as
    // a segment it would give NaN and could never be hit.
    if (s == 0)
        return computePointToPointDistance(px, py, x1, y1, distance, closestX, closestY);
    const double t = ((px - x1) * dx + (py - y1) * dy) / s;
    double d;
    double nearX;
    double nearY;
    if (t <= 0) {
        d = std::sqrt((px - x1) * (px - x1) + (py - y1) * (py - y1));
        nearX = x1;
        nearY = y1;
    } else if (t >= 1) {
        d = std::sqrt((px - x2) * (px - x2) + (py - y2) * (py - y2));
        nearX = x2;
        nearY = y2;
    } else {
        d = std::fabs((py - y1) * dx - (px - x1) * dy) / std::sqrt(s);
        nearX = x1 == x2 ? x2 : x2 * t + x1 * (1 - t);
        nearY = y2 * t + y1 * (1 - t);
    }
    if (!(d < distance))
        return false;
    distance = d;
    closestX = nearX;
    closestY = nearY;
    return true;
}

bool cCurvePlotData::computePointToPointDistance(double x0, double y0, double x1, double y1,
                                                 double& distance, double& closestX,
                                                 double& closestY)
{
    const double d = std::sqrt((x0 - x1) * (x0 - x1) + (y0 - y1) * (y0 - y1));
    if (!(d < distance))
        return false;
    distance = d;
    closestX = x1;
    closestY = y1;
    return true;
}

template <typename X, typename Y>
bool cCurvePlotData::computeDistanceToValue(const X* xValues, const Y* yValues, double pointX,
                                            double pointY, std::uint64_t& index, double& distance,
                                            double& closestX, double& closestY,
                                            complex_data_conversion_type view, double yScale,
                                            double xWindow, bool pointsOnly, bool logX,
                                            double logFloor, std::uint64_t yOffset,
                                            std::uint64_t yStride, std::uint64_t count,
                                            value_monotony_type monotony) const
{
    if (count == 0)
        return false;
    if (index >= count)
        index = count - 1;
    switch (monotony) {
    case monotony_undetermined:
    case monotony_none:
        return computeDistanceToValueNone(xValues, yValues, pointX, pointY, index, distance,
                                          closestX, closestY, view, yScale, xWindow, pointsOnly,
                                          logX, logFloor, yOffset, yStride, count);
    case monotony_constant:
    case monotony_increasing:
    case monotony_strictly_increasing:
        return computeDistanceToValueIncreasing(
            xValues, yValues, pointX, pointY, index, distance, closestX, closestY, view, yScale,
            xWindow, pointsOnly, logX, logFloor, yOffset, yStride, count);
    case monotony_decreasing:
    case monotony_strictly_decreasing:
        return computeDistanceToValueDecreasing(
            xValues, yValues, pointX, pointY, index, distance, closestX, closestY, view, yScale,
            xWindow, pointsOnly, logX, logFloor, yOffset, yStride, count);
    default:
        return false;
    }
}

template <typename X, typename Y>
bool cCurvePlotData::computeDistanceToValueIncreasing(
    const X* xValues, const Y* yValues, double pointX, double pointY, std::uint64_t& index,
    double& distance, double& closestX, double& closestY, complex_data_conversion_type view,
    double yScale, double xWindow, bool pointsOnly, bool logX, double logFloor,
    std::uint64_t yOffset, std::uint64_t yStride, std::uint64_t count) const
{
    return distanceSearch(scanKind::increasing, xValues, yValues, pointX, pointY, index, distance,
                          closestX, closestY, view, yScale, xWindow, pointsOnly, logX, logFloor,
                          yOffset, yStride, count);
}

template <typename X, typename Y>
bool cCurvePlotData::computeDistanceToValueDecreasing(
    const X* xValues, const Y* yValues, double pointX, double pointY, std::uint64_t& index,
    double& distance, double& closestX, double& closestY, complex_data_conversion_type view,
    double yScale, double xWindow, bool pointsOnly, bool logX, double logFloor,
    std::uint64_t yOffset, std::uint64_t yStride, std::uint64_t count) const
{
    return distanceSearch(scanKind::decreasing, xValues, yValues, pointX, pointY, index, distance,
                          closestX, closestY, view, yScale, xWindow, pointsOnly, logX, logFloor,
                          yOffset, yStride, count);
}

template <typename X, typename Y>
bool cCurvePlotData::computeDistanceToValueNone(const X* xValues, const Y* yValues, double pointX,
                                                double pointY, std::uint64_t& index,
                                                double& distance, double& closestX,
                                                double& closestY, complex_data_conversion_type view,
                                                double yScale, double xWindow, bool pointsOnly,
                                                bool logX, double logFloor, std::uint64_t yOffset,
                                                std::uint64_t yStride, std::uint64_t count) const
{
    return distanceSearch(scanKind::none, xValues, yValues, pointX, pointY, index, distance,
                          closestX, closestY, view, yScale, xWindow, pointsOnly, logX, logFloor,
                          yOffset, yStride, count);
}

#define QV_INSTANTIATE_DISTANCE_FORM(NAME, X, Y)                                                   \
    template bool cCurvePlotData::NAME<X, Y>(                                                      \
        const X*, const Y*, double, double, std::uint64_t&, double&, double&, double&,             \
        complex_data_conversion_type, double, double, bool, bool, double, std::uint64_t,           \
        std::uint64_t, std::uint64_t) const;

#define QV_INSTANTIATE_DISTANCE(X, Y)                                                              \
    template bool cCurvePlotData::computeDistanceToValue<X, Y>(                                    \
        const X*, const Y*, double, double, std::uint64_t&, double&, double&, double&,             \
        complex_data_conversion_type, double, double, bool, bool, double, std::uint64_t,           \
        std::uint64_t, std::uint64_t, value_monotony_type) const;                                  \
    QV_INSTANTIATE_DISTANCE_FORM(computeDistanceToValueIncreasing, X, Y)                           \
    QV_INSTANTIATE_DISTANCE_FORM(computeDistanceToValueDecreasing, X, Y)                           \
    QV_INSTANTIATE_DISTANCE_FORM(computeDistanceToValueNone, X, Y)

QV_INSTANTIATE_DISTANCE(float, double)
QV_INSTANTIATE_DISTANCE(double, double)
QV_INSTANTIATE_DISTANCE(float, float)
QV_INSTANTIATE_DISTANCE(double, float)
QV_INSTANTIATE_DISTANCE(float, float_complex)
QV_INSTANTIATE_DISTANCE(double, float_complex)
QV_INSTANTIATE_DISTANCE(float, double_complex)
QV_INSTANTIATE_DISTANCE(double, double_complex)
#undef QV_INSTANTIATE_DISTANCE
#undef QV_INSTANTIATE_DISTANCE_FORM

}  // namespace qv3
