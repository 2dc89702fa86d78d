// Value buffer of a curve: the hit test, the point of a curve nearest to a given
// point in plotted coordinates.
#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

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

// The monotone window scan of distanceSearch over levels of the y values: the same
// candidates (the first sample as a point where the scan offers it, then every step of the
// window as a point or a segment), met in another order and skipping whole blocks whose box
// (x from the ends of the steps, y from the block's min and max and the sample before it)
// lies farther than the best so far. Blocks go nearest bound first, each split into the blocks
// of the level below until level 0 is measured sample by sample. A tie goes to the candidate
// the per-sample scan meets first (the lower step), so the answer is that scan's, bit for bit.
template <typename X, typename Y>
class cDistanceLevelsScan
{
public:
    cDistanceLevelsScan(const X* xs, const Y* ys, const cCurvePlotLevelArray& blocks,
                        std::uint64_t n, bool isRising, bool onlyPoints, bool useLog,
                        double floorOfLog, double u, double v, double scale, double& best,
                        double& bestX, double& bestY)
        : xValues(xs), yValues(ys), levels(blocks), count(n), rising(isRising),
          pointsOnly(onlyPoints), logX(useLog), logFloor(floorOfLog), uP(u), vP(v), yScale(scale),
          distance(best), closestX(bestX), closestY(bestY)
    {
        // Only blocks that lie wholly among the count samples.
        for (unsigned level = 0; level < curvePlotLevels::maxLevels; ++level)
            usable[level] = std::min(levels.blockCount(level), count / blockSize(level));
    }

    // Offers the first sample i0 where the per-sample scan does, then the steps i0 + 1 to
    // kEnd, blocks in the order of their bounds.
    void run(std::uint64_t i0, std::uint64_t kEnd)
    {
        const cPlottedSample first = sampleAt(i0);
        if (!first.missing && (pointsOnly || sampleAt(i0 + 1).missing))
            offer(false, first, first, i0);
        lo0 = i0 + 1;
        hi0 = kEnd;
        // The steps as blocks of the highest level with blocks, the rest through lower levels,
        // what lies beyond the blocks one by one.
        std::uint64_t from = lo0;
        for (unsigned level = curvePlotLevels::maxLevels; level-- > 0 && from <= hi0;) {
            const std::uint64_t blocked = usable[level] * blockSize(level);
            for (std::uint64_t b = from / blockSize(level);
                 b * blockSize(level) <= hi0 && b < usable[level]; ++b)
                push(level, b);
            from = std::max(from, blocked);
        }
        if (from <= hi0)
            visitSteps(from, hi0);
        while (!pending.empty() && !(pending.front().bound > distance)) {
            std::pop_heap(pending.begin(), pending.end(), cPendingBlock::later);
            const cPendingBlock block = pending.back();
            pending.pop_back();
            const std::uint64_t size = blockSize(block.level);
            const std::uint64_t lo = std::max(lo0, block.b * size);
            const std::uint64_t hi = std::min(hi0, block.b * size + size - 1);
            if (block.level == 0) {
                visitSteps(lo, hi);
                continue;
            }
            const std::uint64_t below = blockSize(block.level - 1);
            for (std::uint64_t child = lo / below; child <= hi / below; ++child)
                push(block.level - 1, child);
        }
    }

private:
    static constexpr std::uint64_t blockSize(unsigned level)
    {
        return curvePlotLevels::blockSize(level);
    }

    double uAt(std::uint64_t k) const
    {
        return curveSample::plottedX(static_cast<double>(xValues[k]), logX, logFloor);
    }

    cPlottedSample sampleAt(std::uint64_t k) const
    {
        cPlottedSample s;
        const Y y = yValues[k];
        s.missing = curveSample::checkMissing(y);
        s.u = uAt(k);
        if (!s.missing)
            s.v = yScale * static_cast<double>(y);
        return s;
    }

    // A candidate with the per-sample scan's arithmetic; key orders it in that scan.
    void offer(bool segment, const cPlottedSample& a, const cPlottedSample& b, std::uint64_t key)
    {
        double d = std::numeric_limits<double>::infinity();
        double nearX = 0;
        double nearY = 0;
        // The segment's ends in ascending x, as the per-sample scan passes them.
        const cPlottedSample& lower = rising ? a : b;
        const cPlottedSample& upper = rising ? b : a;
        const bool measured =
            segment
                ? cCurvePlotData::computePointToLineDistance(uP, vP, lower.u, lower.v, upper.u,
                                                             upper.v, d, nearX, nearY)
                : cCurvePlotData::computePointToPointDistance(uP, vP, b.u, b.v, d, nearX, nearY);
        if (!measured || !(d < distance || (found && d == distance && key < bestKey)))
            return;
        distance = d;
        closestX = nearX;
        closestY = nearY;
        bestKey = key;
        found = true;
    }

    // Steps lo to hi one by one.
    void visitSteps(std::uint64_t lo, std::uint64_t hi)
    {
        cPlottedSample previous = sampleAt(lo - 1);
        for (std::uint64_t k = lo; k <= hi; ++k) {
            const cPlottedSample current = sampleAt(k);
            if (!current.missing) {
                if (pointsOnly || previous.missing)
                    offer(false, current, current, k);
                else
                    offer(true, previous, current, k);
            }
            previous = current;
        }
    }

    // A block waiting with a lower bound of the distances of its candidates.
    struct cPendingBlock
    {
        double bound;
        unsigned level;
        std::uint64_t b;
        // The heap's order: the smallest bound first.
        static bool later(const cPendingBlock& p, const cPendingBlock& q)
        {
            return p.bound > q.bound;
        }
    };

    // Queues block b of level with a lower bound of its candidates' distances (steps lo0 to
    // hi0 within it, their samples from the one before the first): the distance to the box
    // of x from those samples' ends and y from the block's min and max and the sample before,
    // less a margin above the rounding of the candidates' arithmetic. y is left open for a
    // block with a NaN; a NaN or infinite box bounds nothing.
    void push(unsigned level, std::uint64_t b)
    {
        const std::uint64_t size = blockSize(level);
        const std::uint64_t lo = std::max(lo0, b * size);
        const std::uint64_t hi = std::min(hi0, b * size + size - 1);
        if (lo > hi)
            return;
        const curvePlotLevels::cExtent& extent = levels.block(level, b);
        const cPlottedSample before = sampleAt(lo - 1);
        const double uEnd = uAt(hi);
        const double uLow = std::min(before.u, uEnd);
        const double uHigh = std::max(before.u, uEnd);
        const double du = std::max({uLow - uP, uP - uHigh, 0.0});
        double dv = 0;
        double height = 0;
        if (!std::isnan(extent.min)) {
            double vLow = yScale * extent.min;
            double vHigh = yScale * extent.max;
            if (vLow > vHigh)
                std::swap(vLow, vHigh);
            if (!before.missing) {
                vLow = std::min(vLow, before.v);
                vHigh = std::max(vHigh, before.v);
            }
            dv = std::max({vLow - vP, vP - vHigh, 0.0});
            height = vHigh - vLow;
        }
        const double reach = std::sqrt(du * du + dv * dv);
        double bound = reach - 1e-9 * (reach + (uHigh - uLow) + height);
        if (std::isnan(bound))
            bound = -std::numeric_limits<double>::infinity();
        pending.push_back({bound, level, b});
        std::push_heap(pending.begin(), pending.end(), cPendingBlock::later);
    }

    const X* xValues;
    const Y* yValues;
    const cCurvePlotLevelArray& levels;
    std::uint64_t count;
    bool rising;
    bool pointsOnly;
    bool logX;
    double logFloor;
    double uP;
    double vP;
    double yScale;
    double& distance;
    double& closestX;
    double& closestY;
    std::uint64_t usable[curvePlotLevels::maxLevels] = {};
    std::uint64_t lo0 = 1;
    std::uint64_t hi0 = 0;
    std::vector<cPendingBlock> pending;
    std::uint64_t bestKey = 0;
    bool found = false;
};

// Windows of fewer steps are scanned one sample at a time.
constexpr std::uint64_t distanceLevelsMinSteps = 2 * curvePlotLevels::blockSize(0);

// The levels the monotone scan may skip blocks with: those of dense real y read as they are.
template <typename Y>
bool checkDistanceLevelsFit(const cCurvePlotLevelArray* levels, complex_data_conversion_type view,
                            std::uint64_t yOffset, std::uint64_t yStride)
{
    if (levels == nullptr || yOffset != 0 || yStride != 1 || !curveSample::checkViewKeepsReal(view))
        return false;
    if constexpr (std::is_same_v<Y, double>)
        return levels->getType() == curvePlotLevels::element_double;
    else if constexpr (std::is_same_v<Y, float>)
        return levels->getType() == curvePlotLevels::element_float;
    else
        return false;
}

// The monotone scan through the levels; false (nothing changed) for windows it leaves to the
// per-sample scan.
template <typename X, typename Y>
bool distanceLevelsSearch(bool rising, const X* xValues, const Y* yValues,
                          const cCurvePlotLevelArray& levels, double uP, double vP,
                          std::uint64_t& index, double& distance, double& closestX,
                          double& closestY, double yScale, double xWindow, bool pointsOnly,
                          bool logX, double logFloor, std::uint64_t count)
{
    // The window as the per-sample scan walks it: from sample i0 (found from the hint) to the
    // step after the first sample at or beyond the far edge (jEnd), or to the last sample.
    const auto uAt = [&](std::uint64_t k) {
        return curveSample::plottedX(static_cast<double>(xValues[k]), logX, logFloor);
    };
    const std::uint64_t last = count - 1;
    const double nearEdge = rising ? uP - xWindow : uP + xWindow;
    const double farEdge = rising ? uP + xWindow : uP - xWindow;
    const auto below = [&](std::uint64_t k) { return uAt(k) < nearEdge; };
    const auto above = [&](std::uint64_t k) { return uAt(k) > nearEdge; };
    const std::uint64_t i0 =
        rising ? gallopingSearch::gallopWalk(index, last, below, above, uAt, nearEdge)
               : gallopingSearch::gallopWalk(index, last, above, below, uAt, nearEdge);
    if (i0 == last)
        return false;
    const auto shortOfFar = [&](std::uint64_t k) {
        return rising ? !(uAt(k) >= farEdge) : !(uAt(k) <= farEdge);
    };
    const std::uint64_t jEnd = gallopingSearch::gallopForward(i0, last, shortOfFar, uAt, farEdge);
    const std::uint64_t kEnd = jEnd < last ? jEnd + 1 : last;
    if (kEnd - i0 < distanceLevelsMinSteps)
        return false;
    cDistanceLevelsScan<X, Y> scan(xValues, yValues, levels, count, rising, pointsOnly, logX,
                                   logFloor, uP, vP, yScale, distance, closestX, closestY);
    scan.run(i0, kEnd);
    index = jEnd;
    return true;
}

template <typename X, typename Y>
bool distanceSearch(scanKind kind, const X* xValues, const Y* yValues, double pointX, double pointY,
                    std::uint64_t& index, double& distance, double& closestX, double& closestY,
                    complex_data_conversion_type view, double yScale, double xWindow,
                    bool pointsOnly, bool logX, double logFloor, std::uint64_t yOffset,
                    std::uint64_t yStride, std::uint64_t count, const cCurvePlotLevelArray* levels)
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
    if (kind == scanKind::none) {
        curveWindowScan::scanAll(count, index, pointsOnly, sampleAt, point, line);
        return true;
    }
    if constexpr (std::is_floating_point_v<Y>) {
        if (checkDistanceLevelsFit<Y>(levels, view, yOffset, yStride) &&
            distanceLevelsSearch(kind == scanKind::increasing, xValues, yValues, *levels, uP, vP,
                                 index, distance, closestX, closestY, yScale, xWindow, pointsOnly,
                                 logX, logFloor, count))
            return true;
    }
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
                          yOffset, yStride, count, findLevels(yValues));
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
                          yOffset, yStride, count, findLevels(yValues));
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
                          yOffset, yStride, count, nullptr);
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
