// One sample of a curve as the numeric kernels of the value buffer read it: the
// missing-sample test, the view of a raw y, and the plotted x.
#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "wave_parser/curves/types/derived_curve_function.h"

namespace qv3::curveSample
{

using complex_data_conversion_type = derivedCurveFunction::complex_data_conversion_type;

template <typename Y>
struct cIsComplex : std::false_type
{};
template <typename R>
struct cIsComplex<std::complex<R>> : std::true_type
{};

// A y is missing when it is NaN, a complex y when either part is; integers never are.
template <typename Y>
inline bool checkMissing(const Y& y)
{
    if constexpr (std::is_integral_v<Y>)
        return false;
    else if constexpr (cIsComplex<Y>::value)
        return std::isnan(y.real()) || std::isnan(y.imag());
    else
        return std::isnan(y);
}

// NaN of a sample type (both parts for complex), 0 for integers.
template <typename Y>
inline Y missingValue()
{
    if constexpr (std::is_integral_v<Y>)
        return Y(0);
    else if constexpr (cIsComplex<Y>::value) {
        using R = typename Y::value_type;
        return Y(std::numeric_limits<R>::quiet_NaN(), std::numeric_limits<R>::quiet_NaN());
    } else
        return std::numeric_limits<Y>::quiet_NaN();
}

// The type a view keeps a sample in: integers become doubles, the rest stay.
template <typename Y>
using viewed_type = std::conditional_t<std::is_integral_v<Y>, double, Y>;

// Views that leave a real sample as it is (NaN stays NaN).
inline bool checkViewKeepsReal(complex_data_conversion_type view)
{
    return view == derivedCurveFunction::conversion_own_values ||
           view == derivedCurveFunction::conversion_identity ||
           view == derivedCurveFunction::conversion_real ||
           view == derivedCurveFunction::conversion_imaginary ||
           view == derivedCurveFunction::conversion_struct_member;
}

// The view of a raw y in the sample's own kind (computeValue<V, V>).
template <typename Y>
inline viewed_type<Y> viewOwnType(complex_data_conversion_type view, const Y& y)
{
    using V = viewed_type<Y>;
    const V raw = static_cast<V>(y);
    if constexpr (!cIsComplex<V>::value) {
        if (checkViewKeepsReal(view))
            return raw;
    }
    V out;
    cDerivedCurveFunction::computeValue<V, V>(view, &out, &raw);
    return out;
}

// The view of a raw y as one real number (computeValue<double, Y>).
template <typename Y>
inline double viewAsDouble(complex_data_conversion_type view, const Y& y)
{
    if constexpr (!cIsComplex<Y>::value) {
        if (checkViewKeepsReal(view))
            return static_cast<double>(y);
    }
    double out;
    if constexpr (std::is_integral_v<Y>) {
        const double raw = static_cast<double>(y);
        cDerivedCurveFunction::computeValue<double, double>(view, &out, &raw);
    } else {
        cDerivedCurveFunction::computeValue<double, Y>(view, &out, &y);
    }
    return out;
}

// x on the plot: itself, or log10 of it raised to logFloor on a logarithmic axis (a
// NaN stays NaN).
inline double plottedX(double x, bool logX, double logFloor)
{
    if (!logX)
        return x;
    return std::log10(x < logFloor ? logFloor : x);
}

// The u64 sample position at the start of a record.
inline std::uint64_t readPosition(const char* record)
{
    std::uint64_t position;
    std::memcpy(&position, record, sizeof(position));
    return position;
}

}  // namespace qv3::curveSample
