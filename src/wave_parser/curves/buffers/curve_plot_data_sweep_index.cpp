// Value buffer of a curve: the value at an exact x, and the placing of an index hint
// on the pair of samples that brackets an x.
#include <cmath>

#include "wave_parser/curves/buffers/curve_plot_data.h"
#include "wave_parser/curves/buffers/curve_sample.h"
#include "wave_parser/curves/buffers/galloping_search.h"

namespace qv3
{

using namespace derivedCurveFunction;

namespace
{

// Whether x lies between a and b, both ends included, in either order.
template <typename X>
bool checkBrackets(X a, X b, X x)
{
    return (a <= x && x <= b) || (b <= x && x <= a);
}

// Zero or a normal number: NaN, infinities and subnormal numbers are not usable.
template <typename R>
bool checkUsablePart(R v)
{
    const int kind = std::fpclassify(v);
    return kind == FP_ZERO || kind == FP_NORMAL;
}

template <typename Y>
bool checkUsableY(const Y& y)
{
    if constexpr (std::is_integral_v<Y>)
        return true;
    else if constexpr (curveSample::cIsComplex<Y>::value)
        return checkUsablePart(y.real()) && checkUsablePart(y.imag());
    else
        return checkUsablePart(y);
}

// Whether y lies between the viewed values a and b (complex: part by part).
template <typename V>
bool checkEnclosed(const V& y, const V& a, const V& b)
{
    if constexpr (curveSample::cIsComplex<V>::value)
        return checkBrackets(a.real(), b.real(), y.real()) &&
               checkBrackets(a.imag(), b.imag(), y.imag());
    else
        return checkBrackets(a, b, y);
}

}  // namespace

template <typename X, typename Y>
bool cCurvePlotData::computeCorrespondingValue(X x, const X* xValues, const Y* yValues,
                                               std::uint64_t& index, Y& value,
                                               complex_data_conversion_type view,
                                               std::uint64_t yOffset, std::uint64_t yStride,
                                               std::uint64_t count,
                                               value_monotony_type monotony) const
{
    if (count == 0 || xValues == nullptr || yValues == nullptr)
        return false;
    if (index >= count)
        index = count - 1;
    const std::uint64_t last = count - 1;
    const auto xKey = [xValues](std::uint64_t k) { return static_cast<double>(xValues[k]); };
    const auto below = [&](std::uint64_t k) { return xValues[k] < x; };
    const auto above = [&](std::uint64_t k) { return xValues[k] > x; };
    const double target = static_cast<double>(x);
    std::uint64_t i = index;
    switch (monotony) {
    case monotony_undetermined:
    case monotony_none:
        break;
    case monotony_constant:
    case monotony_increasing:
    case monotony_strictly_increasing:
        i = gallopingSearch::gallopWalk(i, last, below, above, xKey, target);
        break;
    case monotony_decreasing:
    case monotony_strictly_decreasing:
        i = gallopingSearch::gallopWalk(i, last, above, below, xKey, target);
        break;
    default:
        return false;
    }
    index = i;
    if (!(xValues[i] == x))
        return false;
    value = curveSample::viewOwnType(view, yValues[yOffset + i * yStride]);
    return true;
}

template <typename X, typename Y>
bool cCurvePlotData::adjustSweepIndex(X x, const X* xValues, Y y, const Y* yValues,
                                      std::uint64_t& index, complex_data_conversion_type view,
                                      std::uint64_t yOffset, std::uint64_t yStride,
                                      std::uint64_t count, value_monotony_type monotony) const
{
    if (count == 0)
        return false;
    if (index >= count)
        index = count - 1;
    if (xValues == nullptr)
        return false;
    const std::uint64_t last = count - 1;
    const auto xAt = [xValues](std::uint64_t k) { return xValues[k]; };
    const auto xKey = [xValues](std::uint64_t k) { return static_cast<double>(xValues[k]); };
    // Where x lies against sample k; the walks of the rules are made of these.
    const auto below = [&](std::uint64_t k) { return x > xAt(k); };
    const auto above = [&](std::uint64_t k) { return x < xAt(k); };
    const auto notAbove = [&](std::uint64_t k) { return x >= xAt(k); };
    const auto notBelow = [&](std::uint64_t k) { return x <= xAt(k); };
    const double target = static_cast<double>(x);
    std::uint64_t i = index;
    switch (monotony) {
    case monotony_undetermined:
    case monotony_none:
        // The pairs beside the hint first, then the first bracketing pair of the curve.
        if (i < last && checkBrackets(xAt(i), xAt(i + 1), x))
            return true;
        if (i > 0 && checkBrackets(xAt(i - 1), xAt(i), x)) {
            index = i - 1;
            return true;
        }
        for (std::uint64_t k = 1; k <= last; ++k) {
            if (checkBrackets(xAt(k - 1), xAt(k), x)) {
                index = k - 1;
                return true;
            }
        }
        return false;
    case monotony_constant:
    case monotony_strictly_increasing:
        index = gallopingSearch::gallopWalk(i, last, below, above, xKey, target);
        return true;
    case monotony_increasing:
        // The last member of a run of equal x.
        index = gallopingSearch::gallopWalk(i, last, notAbove, above, xKey, target);
        return true;
    case monotony_strictly_decreasing:
        index = gallopingSearch::gallopWalk(i, last, above, below, xKey, target);
        return true;
    case monotony_decreasing: {
        const auto walk = [&](std::uint64_t start) {
            return gallopingSearch::gallopWalk(start, last, notBelow, below, xKey, target);
        };
        index = walk(i);
        if (yValues == nullptr || !checkUsableY(y))
            return true;
        // A vertical step: several samples share x. Offer the pairs that end on them,
        // from the last one back, and stop at the first whose viewed ends enclose y.
        using V = curveSample::viewed_type<Y>;
        const V target = static_cast<V>(y);
        const auto viewed = [&](std::uint64_t k) {
            return curveSample::viewOwnType(view, yValues[yOffset + k * yStride]);
        };
        std::uint64_t k = index;
        while (k > 0 && xAt(k) <= x) {
            if (checkEnclosed(target, viewed(k), viewed(k - 1))) {
                index = k;
                return true;
            }
            --k;
            index = k;
        }
        index = walk(index);
        return true;
    }
    default:
        return false;
    }
}

#define QV_INSTANTIATE_CORRESPONDING(X, Y)                                                         \
    template bool cCurvePlotData::computeCorrespondingValue<X, Y>(                                 \
        X, const X*, const Y*, std::uint64_t&, Y&, complex_data_conversion_type, std::uint64_t,    \
        std::uint64_t, std::uint64_t, value_monotony_type) const;

#define QV_INSTANTIATE_ADJUST(X, Y)                                                                \
    template bool cCurvePlotData::adjustSweepIndex<X, Y>(                                          \
        X, const X*, Y, const Y*, std::uint64_t&, complex_data_conversion_type, std::uint64_t,     \
        std::uint64_t, std::uint64_t, value_monotony_type) const;

#define QV_INSTANTIATE_SWEEP_INDEX(X, Y)                                                           \
    QV_INSTANTIATE_CORRESPONDING(X, Y) QV_INSTANTIATE_ADJUST(X, Y)

QV_INSTANTIATE_SWEEP_INDEX(float, double)
QV_INSTANTIATE_SWEEP_INDEX(double, double)
QV_INSTANTIATE_SWEEP_INDEX(float, float)
QV_INSTANTIATE_SWEEP_INDEX(double, float)
QV_INSTANTIATE_SWEEP_INDEX(float, float_complex)
QV_INSTANTIATE_SWEEP_INDEX(double, float_complex)
QV_INSTANTIATE_SWEEP_INDEX(float, double_complex)
QV_INSTANTIATE_SWEEP_INDEX(double, double_complex)
QV_INSTANTIATE_ADJUST(double, unsigned int)
QV_INSTANTIATE_ADJUST(double, int)
QV_INSTANTIATE_ADJUST(double, unsigned char)
#undef QV_INSTANTIATE_SWEEP_INDEX
#undef QV_INSTANTIATE_ADJUST
#undef QV_INSTANTIATE_CORRESPONDING

}  // namespace qv3
