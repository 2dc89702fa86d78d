// Value buffer of a curve: the hit test of enumeration curves drawn as level steps
// (one byte per value; 255 is undefined and not drawn).
#include <cmath>

#include "wave_parser/curves/buffers/curve_plot_data.h"
#include "wave_parser/curves/buffers/curve_window_scan.h"
#include "wave_parser/curves/buffers/curve_sample.h"

namespace qv3
{

using namespace derivedCurveFunction;

namespace
{

using curveWindowScan::noDistance;
constexpr unsigned undefinedValue = 255;

// The scan after the closest-x search has placed index. xOf(i) and valueOf(i) give
// the x and the value of record i.
template <typename XOf, typename ValueOf>
bool enumDistance(std::uint64_t count, double pointX, double pointY, std::uint64_t& index,
                  double& distance, double& closestX, double& closestY, double yScale,
                  double xWindow, bool pointsOnly, bool logX, double logFloor,
                  value_monotony_type monotony, XOf&& xOf, ValueOf&& valueOf)
{
    const std::uint64_t last = count - 1;
    const auto u = [&](std::uint64_t k) { return curveSample::plottedX(xOf(k), logX, logFloor); };
    const double uP = logX ? std::log10(pointX) : pointX;
    const double vP = pointY * yScale;
    const bool rising = monotony == monotony_constant || monotony == monotony_increasing ||
                        monotony == monotony_strictly_increasing;
    const bool falling =
        monotony == monotony_decreasing || monotony == monotony_strictly_decreasing;
    std::uint64_t reported = index;
    if (rising || falling) {
        // The window test in plotted x, the units of its width; index then points at
        // the end of the records nearer to the point.
        const std::uint64_t lowest = rising ? 0 : last;
        const std::uint64_t highest = rising ? last : 0;
        if (uP - xWindow > u(highest)) {
            index = highest;
            return false;
        }
        if (u(lowest) > uP + xWindow) {
            index = lowest;
            return false;
        }
        // On falling x the scan starts one record before the closest sample.
        if (falling && index > 0)
            --index;
    }
    distance = noDistance;
    const auto defined = [&](std::uint64_t k) { return valueOf(k) != undefinedValue; };
    const auto levelOf = [&](std::uint64_t k) { return static_cast<double>(valueOf(k)) * yScale; };
    const auto point = [&](double pu, double pv) {
        return cCurvePlotData::computePointToPointDistance(uP, vP, pu, pv, distance, closestX,
                                                           closestY);
    };
    const auto segment = [&](double u1, double v1, double u2, double v2) {
        return cCurvePlotData::computePointToLineDistance(uP, vP, u1, v1, u2, v2, distance,
                                                          closestX, closestY);
    };
    std::uint64_t i = index;
    if (i == last) {
        if (!defined(i))
            return false;
        point(u(i), levelOf(i));
        return true;
    }
    if (pointsOnly && defined(i))
        point(u(i), levelOf(i));
    double previousU = u(i);
    for (std::uint64_t j = i + 1;; ++j) {
        const double uj = u(j);
        if (pointsOnly) {
            if (defined(j) && point(uj, levelOf(j)))
                reported = j - 1;
        } else if (defined(j - 1)) {
            const double previousLevel = levelOf(j - 1);
            if (segment(previousU, previousLevel, uj, previousLevel))
                reported = j - 1;
            if (defined(j) && segment(uj, previousLevel, uj, levelOf(j)))
                reported = j;
        }
        if ((rising && uj > uP + xWindow) || (falling && uj < uP - xWindow))
            break;
        index = j;
        if (j == last)
            break;
        previousU = uj;
    }
    index = reported;
    return true;
}

}  // namespace

template <typename X, typename V>
bool cCurvePlotData::computeDistanceToDenseEnumValue(
    const X* xValues, const V* values, double pointX, double pointY, std::uint64_t& index,
    double& distance, double& closestX, double& closestY, double yScale, double xWindow,
    bool pointsOnly, bool logX, double logFloor, value_monotony_type monotony) const
{
    if (values == nullptr)
        return false;
    const std::uint64_t count = getNumberOfValues();
    double nearestX = 0;
    if (!computeClosestXValue(pointX, xValues, index, nearestX, count, monotony))
        return false;
    return enumDistance(
        count, pointX, pointY, index, distance, closestX, closestY, yScale, xWindow, pointsOnly,
        logX, logFloor, monotony, [&](std::uint64_t k) { return static_cast<double>(xValues[k]); },
        [&](std::uint64_t k) { return static_cast<unsigned>(values[k]); });
}

template <typename X>
bool cCurvePlotData::computeDistanceToSparseEnumValue(
    const X* xValues, const char* records, std::uint64_t recordSize, double pointX, double pointY,
    std::uint64_t& index, double& distance, double& closestX, double& closestY, double yScale,
    double xWindow, bool pointsOnly, bool logX, double logFloor, value_monotony_type monotony) const
{
    if (recordSize < 9)
        return false;
    const std::uint64_t count = getNumberOfValues();
    double nearestX = 0;
    // Only monotone codes search sparse records.
    if (!computeClosestSparseXValue(pointX, xValues, index, nearestX, count, monotony, records,
                                    recordSize))
        return false;
    return enumDistance(
        count, pointX, pointY, index, distance, closestX, closestY, yScale, xWindow, pointsOnly,
        logX, logFloor, monotony,
        [&](std::uint64_t k) {
            return static_cast<double>(
                xValues[curveSample::readPosition(records + k * recordSize)]);
        },
        [&](std::uint64_t k) {
            return static_cast<unsigned>(static_cast<unsigned char>(records[k * recordSize + 8]));
        });
}

template bool cCurvePlotData::computeDistanceToDenseEnumValue<double, unsigned char>(
    const double*, const unsigned char*, double, double, std::uint64_t&, double&, double&, double&,
    double, double, bool, bool, double, value_monotony_type) const;
template bool cCurvePlotData::computeDistanceToDenseEnumValue<float, unsigned char>(
    const float*, const unsigned char*, double, double, std::uint64_t&, double&, double&, double&,
    double, double, bool, bool, double, value_monotony_type) const;
template bool cCurvePlotData::computeDistanceToSparseEnumValue<double>(
    const double*, const char*, std::uint64_t, double, double, std::uint64_t&, double&, double&,
    double&, double, double, bool, bool, double, value_monotony_type) const;
template bool cCurvePlotData::computeDistanceToSparseEnumValue<float>(
    const float*, const char*, std::uint64_t, double, double, std::uint64_t&, double&, double&,
    double&, double, double, bool, bool, double, value_monotony_type) const;

}  // namespace qv3
