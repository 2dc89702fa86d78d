// Value buffer of a curve: the sample nearest to an x, the monotony classifier of x
// values and the test for a logarithmic sweep.
#include <cmath>

#include "wave_parser/curves/buffers/curve_plot_data.h"
#include "wave_parser/curves/buffers/curve_sample.h"
#include "wave_parser/curves/buffers/galloping_search.h"

namespace qv3
{

using namespace derivedCurveFunction;

namespace
{

// The search on monotone x, over samples whose x is given by xOf(i). index is the
// hint on entry and the first sample of the bracketing pair on return.
template <typename XOf>
void closestMonotone(double x, std::uint64_t& index, double& closestX, std::uint64_t count,
                     bool rising, XOf&& xOf)
{
    const std::uint64_t last = count - 1;
    if (index >= count)
        index = last;
    const double xLast = xOf(last);
    const double xFirst = xOf(0);
    if (rising ? x >= xLast : x <= xLast) {
        index = last;
        closestX = xLast;
        return;
    }
    if (rising ? x <= xFirst : x >= xFirst) {
        index = 0;
        closestX = xFirst;
        return;
    }
    const auto below = [&](std::uint64_t k) { return x > xOf(k); };
    const auto above = [&](std::uint64_t k) { return x < xOf(k); };
    const std::uint64_t i = rising ? gallopingSearch::gallopWalk(index, last, below, above, xOf, x)
                                   : gallopingSearch::gallopWalk(index, last, above, below, xOf, x);
    index = i;
    const double xi = xOf(i);
    if (i == last) {
        closestX = xi;
        return;
    }
    const double xNext = xOf(i + 1);
    // A tie goes to the lower sample; the index stays on the lower sample either way.
    closestX = std::fabs(xi - x) <= std::fabs(xNext - x) ? xi : xNext;
}

}  // namespace

template <typename X>
bool cCurvePlotData::computeClosestXValue(double x, const X* xValues, std::uint64_t& index,
                                          double& closestX, std::uint64_t count,
                                          value_monotony_type monotony) const
{
    if (xValues == nullptr || count == 0)
        return false;
    const auto xOf = [xValues](std::uint64_t i) { return static_cast<double>(xValues[i]); };
    switch (monotony) {
    case monotony_undetermined:
    case monotony_none: {
        std::uint64_t best = 0;
        double bestDistance = std::fabs(xOf(0) - x);
        for (std::uint64_t i = 1; i < count; ++i) {
            const double d = std::fabs(xOf(i) - x);
            // A NaN distance never replaces the best; ties keep the earlier sample.
            if (bestDistance > d) {
                bestDistance = d;
                best = i;
            }
        }
        index = best;
        closestX = xOf(best);
        return true;
    }
    case monotony_constant:
    case monotony_increasing:
    case monotony_strictly_increasing:
        closestMonotone(x, index, closestX, count, true, xOf);
        return true;
    case monotony_decreasing:
    case monotony_strictly_decreasing:
        closestMonotone(x, index, closestX, count, false, xOf);
        return true;
    default:
        return false;
    }
}

template <typename X>
bool cCurvePlotData::computeClosestSparseXValue(double x, const X* xValues, std::uint64_t& index,
                                                double& closestX, std::uint64_t recordCount,
                                                value_monotony_type monotony, const char* records,
                                                std::uint64_t recordSize) const
{
    if (xValues == nullptr || records == nullptr)
        return false;
    switch (monotony) {
    case monotony_constant:
    case monotony_increasing:
    case monotony_strictly_increasing:
        return computeClosestSparseXValueIncreasing(x, xValues, index, closestX, recordCount,
                                                    records, recordSize);
    case monotony_decreasing:
    case monotony_strictly_decreasing:
        return computeClosestSparseXValueDecreasing(x, xValues, index, closestX, recordCount,
                                                    records, recordSize);
    default:
        return false;
    }
}

template <typename X>
bool cCurvePlotData::computeClosestSparseXValueIncreasing(double x, const X* xValues,
                                                          std::uint64_t& index, double& closestX,
                                                          std::uint64_t recordCount,
                                                          const char* records,
                                                          std::uint64_t recordSize) const
{
    if (recordCount == 0)
        return false;
    closestMonotone(x, index, closestX, recordCount, true, [=](std::uint64_t r) {
        return static_cast<double>(xValues[curveSample::readPosition(records + r * recordSize)]);
    });
    return true;
}

template <typename X>
bool cCurvePlotData::computeClosestSparseXValueDecreasing(double x, const X* xValues,
                                                          std::uint64_t& index, double& closestX,
                                                          std::uint64_t recordCount,
                                                          const char* records,
                                                          std::uint64_t recordSize) const
{
    if (recordCount == 0)
        return false;
    closestMonotone(x, index, closestX, recordCount, false, [=](std::uint64_t r) {
        return static_cast<double>(xValues[curveSample::readPosition(records + r * recordSize)]);
    });
    return true;
}

template <typename X>
void cCurvePlotData::computeMonotonyType(const X* xValues, value_monotony_type& monotony)
{
    const std::uint64_t n = getNumberOfValues();
    if (n < 2) {
        monotony = monotony_constant;
        return;
    }
    if (xValues == nullptr) {
        monotony = monotony_undetermined;
        return;
    }
    value_monotony_type code = monotony_constant;
    if (xValues[1] > xValues[0])
        code = monotony_strictly_increasing;
    else if (xValues[1] < xValues[0])
        code = monotony_strictly_decreasing;
    for (std::uint64_t k = 2; k < n; ++k) {
        const X a = xValues[k - 1];
        const X b = xValues[k];
        // With a NaN none of the three comparisons holds and the code stays.
        const bool up = b > a;
        const bool same = b == a;
        const bool down = b < a;
        switch (code) {
        case monotony_constant:
            code = up ? monotony_increasing : (down ? monotony_decreasing : code);
            break;
        case monotony_increasing:
            if (down)
                code = monotony_none;
            break;
        case monotony_strictly_increasing:
            if (down)
                code = monotony_none;
            else if (same)
                code = monotony_increasing;
            break;
        case monotony_decreasing:
            if (up)
                code = monotony_none;
            break;
        case monotony_strictly_decreasing:
            if (up)
                code = monotony_none;
            else if (same)
                code = monotony_decreasing;
            break;
        default:
            break;
        }
        if (code == monotony_none)
            break;
    }
    monotony = code;
}

template <typename X>
bool cCurvePlotData::checkForLogScale(const X* values, double tolerance, std::uint64_t step) const
{
    const std::uint64_t n = getNumberOfValues();
    if (values == nullptr || step == 0 || n == 0)
        return false;
    // Only positions inside the buffer are read: 0, step, ... up to n - 1.
    const std::uint64_t m = (n - 1) / step + 1;
    if (m <= 2)
        return false;
    const auto v = [values, step](std::uint64_t k) { return values[k * step]; };
    const X v0 = v(0);
    const X v1 = v(1);
    if (10 * v0 > v(m - 1) || v0 <= 0)
        return false;
    if (v1 <= 0 || v0 >= v1)
        return false;
    // The float instance takes logarithms and differences in single precision.
    const X firstStep = std::log10(v1) - std::log10(v0);
    for (std::uint64_t k = 2; k < m; ++k) {
        const X vk = v(k);
        const X previous = v(k - 1);
        if (vk <= 0)
            return false;
        if (vk - previous <= previous - v(k - 2))
            return false;
        const X logK = std::log10(vk);
        const X r = logK - std::log10(previous) - firstStep;
        const double error = logK >= tolerance ? std::fabs(r / logK) : std::fabs(r);
        if (error >= tolerance)
            return false;
    }
    return true;
}

template bool cCurvePlotData::computeClosestXValue<float>(double, const float*, std::uint64_t&,
                                                          double&, std::uint64_t,
                                                          value_monotony_type) const;
template bool cCurvePlotData::computeClosestXValue<double>(double, const double*, std::uint64_t&,
                                                           double&, std::uint64_t,
                                                           value_monotony_type) const;

#define QV_INSTANTIATE_SPARSE_CLOSEST(X)                                                           \
    template bool cCurvePlotData::computeClosestSparseXValue<X>(                                   \
        double, const X*, std::uint64_t&, double&, std::uint64_t, value_monotony_type,             \
        const char*, std::uint64_t) const;                                                         \
    template bool cCurvePlotData::computeClosestSparseXValueIncreasing<X>(                         \
        double, const X*, std::uint64_t&, double&, std::uint64_t, const char*, std::uint64_t)      \
        const;                                                                                     \
    template bool cCurvePlotData::computeClosestSparseXValueDecreasing<X>(                         \
        double, const X*, std::uint64_t&, double&, std::uint64_t, const char*, std::uint64_t)      \
        const;                                                                                     \
    template void cCurvePlotData::computeMonotonyType<X>(const X*, value_monotony_type&);          \
    template bool cCurvePlotData::checkForLogScale<X>(const X*, double, std::uint64_t) const;

QV_INSTANTIATE_SPARSE_CLOSEST(float)
QV_INSTANTIATE_SPARSE_CLOSEST(double)
#undef QV_INSTANTIATE_SPARSE_CLOSEST

}  // namespace qv3
