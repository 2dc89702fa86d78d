// Value buffer of a curve: the slope of the viewed y at any x.
#include <limits>

#include "wave_parser/curves/buffers/curve_plot_data.h"
#include "wave_parser/curves/buffers/curve_sample.h"
#include "wave_parser/numeric/difference_quotient_order_2.h"

namespace qv3
{

using namespace derivedCurveFunction;

namespace
{

using curveSample::cIsComplex;

template <typename Y>
Y positiveInfinity()
{
    if constexpr (cIsComplex<Y>::value) {
        using R = typename Y::value_type;
        return Y(std::numeric_limits<R>::infinity(), std::numeric_limits<R>::infinity());
    } else {
        return std::numeric_limits<Y>::infinity();
    }
}

// (wj - wi) / (xj - xi); +infinity when the two samples share x, whatever their y.
template <typename X, typename Y>
Y pairQuotient(X xi, X xj, const Y& wi, const Y& wj)
{
    const double d = static_cast<double>(xj) - static_cast<double>(xi);
    if (d == 0)
        return positiveInfinity<Y>();
    if constexpr (cIsComplex<Y>::value) {
        using R = typename Y::value_type;
        return Y(static_cast<R>((static_cast<double>(wj.real()) - wi.real()) / d),
                 static_cast<R>((static_cast<double>(wj.imag()) - wi.imag()) / d));
    } else {
        return static_cast<Y>((static_cast<double>(wj) - static_cast<double>(wi)) / d);
    }
}

}  // namespace

template <typename X, typename Y>
bool cCurvePlotData::computeInterpolatedGradientImpl(X x, const X* xValues, Y y, const Y* yValues,
                                                     std::uint64_t& startIndex, Y& result,
                                                     complex_data_conversion_type view,
                                                     std::uint64_t yOffset, std::uint64_t yStride,
                                                     std::uint64_t count,
                                                     value_monotony_type monotony) const
{
    if (!adjustSweepIndex(x, xValues, y, yValues, startIndex, view, yOffset, yStride, count,
                          monotony))
        return false;
    return computeInterpolatedGradientIncreasing(x, xValues, yValues, startIndex, result, view,
                                                 yOffset, yStride, count);
}

template <typename X, typename Y>
bool cCurvePlotData::computeInterpolatedGradientIncreasing(X x, const X* xValues, const Y* yValues,
                                                           std::uint64_t& startIndex, Y& result,
                                                           complex_data_conversion_type view,
                                                           std::uint64_t yOffset,
                                                           std::uint64_t yStride,
                                                           std::uint64_t count) const
{
    const std::uint64_t h = startIndex;
    if (h >= count || xValues == nullptr || yValues == nullptr)
        return false;
    const auto yAt = [&](std::uint64_t k) -> const Y& { return yValues[yOffset + k * yStride]; };
    // Missing neighbours are not tested: their view is NaN, and so is every quotient
    // that uses them.
    const auto w = [&](std::uint64_t k) { return curveSample::viewOwnType(view, yAt(k)); };
    if (curveSample::checkMissing(yAt(h)))
        return false;
    const std::uint64_t last = count - 1;
    // x outside the curve has no gradient. On an end pair that falls, the outside lies
    // on the other side of the end sample; x inside the end interval gets its slope.
    if (h == last) {
        const bool lastPairFalls = count > 1 && xValues[h] < xValues[h - 1];
        if (lastPairFalls ? x < xValues[h] : x > xValues[h])
            return false;
        if (count == 1) {
            result = Y(0);
            return true;
        }
        result = pairQuotient(xValues[h - 1], xValues[h], w(h - 1), w(h));
        return true;
    }
    if (h == 0) {
        const bool firstPairFalls = xValues[1] < xValues[0];
        if (firstPairFalls ? x > xValues[0] : xValues[0] > x)
            return false;
        result = pairQuotient(xValues[0], xValues[1], w(0), w(1));
        return true;
    }
    if (x == xValues[h]) {
        qvBasicOperators::difference_quotient_order_2(result, xValues[h], xValues[h + 1],
                                                      xValues[h - 1], w(h), w(h + 1), w(h - 1));
        return true;
    }
    if (x == xValues[h + 1] && h + 2 < count) {
        qvBasicOperators::difference_quotient_order_2(result, xValues[h + 1], xValues[h],
                                                      xValues[h + 2], w(h + 1), w(h), w(h + 2));
        return true;
    }
    result = pairQuotient(xValues[h], xValues[h + 1], w(h), w(h + 1));
    return true;
}

#define QV_INSTANTIATE_GRADIENT(X, Y)                                                              \
    template bool cCurvePlotData::computeInterpolatedGradientImpl<X, Y>(                           \
        X, const X*, Y, const Y*, std::uint64_t&, Y&, complex_data_conversion_type, std::uint64_t, \
        std::uint64_t, std::uint64_t, value_monotony_type) const;                                  \
    template bool cCurvePlotData::computeInterpolatedGradientIncreasing<X, Y>(                     \
        X, const X*, const Y*, std::uint64_t&, Y&, complex_data_conversion_type, std::uint64_t,    \
        std::uint64_t, std::uint64_t) const;

QV_INSTANTIATE_GRADIENT(double, float)
QV_INSTANTIATE_GRADIENT(float, float)
QV_INSTANTIATE_GRADIENT(float, double)
QV_INSTANTIATE_GRADIENT(double, double)
QV_INSTANTIATE_GRADIENT(double, float_complex)
QV_INSTANTIATE_GRADIENT(float, float_complex)
QV_INSTANTIATE_GRADIENT(float, double_complex)
QV_INSTANTIATE_GRADIENT(double, double_complex)
#undef QV_INSTANTIATE_GRADIENT

}  // namespace qv3
