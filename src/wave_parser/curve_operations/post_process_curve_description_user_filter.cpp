// The moving-average filter of cPostProcessCurveDescriptionUser (smooth_average): into a
// result curve or in place, real and complex values.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "base/core/qv_complex.h"
#include "wave_parser/curve_operations/post_process_curve_description_user.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/numeric/filter_expression_operators.h"

namespace qv3
{

namespace movingAverageKernels
{

// Up to this half-width every mean is summed afresh over its window; above it a running
// sum serves, so the cost per point does not grow with the window.
inline constexpr std::uint32_t directHalfWidthLimit = 8;
// The fewest points between two fresh sums of a running window.
inline constexpr std::uint64_t resumPoints = 256;

// The finite values of a window summed, its NaN and infinite values counted: the mean is
// what summing the window directly would give (NaN with a NaN or with both infinities).
struct cWindowSum
{
    double sum = 0.0;
    std::uint64_t undefined = 0;
    std::uint64_t positiveInfinite = 0;
    std::uint64_t negativeInfinite = 0;

    void add(double v)
    {
        if (std::isfinite(v))
            sum += v;
        else if (std::isnan(v))
            ++undefined;
        else if (v > 0.0)
            ++positiveInfinite;
        else
            ++negativeInfinite;
    }
    void remove(double v)
    {
        if (std::isfinite(v))
            sum -= v;
        else if (std::isnan(v))
            --undefined;
        else if (v > 0.0)
            --positiveInfinite;
        else
            --negativeInfinite;
    }
    double mean(double scale) const
    {
        if (undefined != 0 || (positiveInfinite != 0 && negativeInfinite != 0))
            return std::numeric_limits<double>::quiet_NaN();
        if (positiveInfinite != 0)
            return std::numeric_limits<double>::infinity();
        if (negativeInfinite != 0)
            return -std::numeric_limits<double>::infinity();
        return sum * scale;
    }
};

// The means of the first half of a channel (i <= n - 1 - i, or i < n - 1 - i when
// strict) with a running sum: the windows grow from the first value and then slide, so
// the sum is never left with the rounding of a wider window it has shrunk from. The
// second half is the first half of the channel read backwards.
template <typename Get, typename Put>
void smoothHalf(const Get& get, const Put& put, std::uint64_t n, std::uint64_t w, bool strict)
{
    const double middleScale = 1.0 / static_cast<double>(2 * w + 1);
    // Summed afresh after a few windows' length of points, so rounding cannot pile up;
    // the extra cost is a quarter of an addition per point.
    const std::uint64_t resumAfter = std::max<std::uint64_t>(resumPoints, 4 * (2 * w + 1));
    cWindowSum window;
    std::uint64_t lo = 0;
    std::uint64_t hi = 0;  // the window is [lo, hi)
    std::uint64_t sinceResum = 0;
    for (std::uint64_t i = 1; i + 1 < n && (strict ? i < n - 1 - i : i <= n - 1 - i); ++i) {
        const std::uint64_t h = std::min(i, w);
        const std::uint64_t first = i - h;
        const std::uint64_t last = i + h + 1;
        if (++sinceResum >= resumAfter) {
            window = cWindowSum();
            for (std::uint64_t k = first; k < last; ++k)
                window.add(get(k));
            lo = first;
            hi = last;
            sinceResum = 0;
        } else {
            // Both ends only move forwards.
            for (; hi < last; ++hi)
                window.add(get(hi));
            for (; lo < first; ++lo)
                window.remove(get(lo));
        }
        put(i, window.mean(h == w ? middleScale : 1.0 / static_cast<double>(2 * h + 1)));
    }
}

// One channel (a real sequence, or one part of a complex one): get(k) reads value k,
// out[i * outStride] receives mean i.
template <typename Get>
void smoothChannel(double* out, std::uint64_t outStride, const Get& get, std::uint64_t n,
                   std::uint64_t w)
{
    if (n == 0)
        return;
    out[0] = get(0);
    out[(n - 1) * outStride] = get(n - 1);
    if (n <= 2)
        return;
    if (w <= directHalfWidthLimit) {
        for (std::uint64_t i = 1; i + 1 < n; ++i) {
            const std::uint64_t h = std::min({i, n - 1 - i, w});
            double sum = 0.0;
            for (std::uint64_t k = i - h; k <= i + h; ++k)
                sum += get(k);
            out[i * outStride] = sum * (1.0 / static_cast<double>(2 * h + 1));
        }
        return;
    }
    smoothHalf(
        get, [&](std::uint64_t i, double mean) { out[i * outStride] = mean; }, n, w, false);
    smoothHalf([&](std::uint64_t k) { return get(n - 1 - k); },
               [&](std::uint64_t i, double mean) { out[(n - 1 - i) * outStride] = mean; }, n, w,
               true);
}

template <typename V>
inline double realPart(const V& v)
{
    if constexpr (std::is_same_v<V, double> || std::is_same_v<V, float>)
        return v;
    else
        return v.real();
}

template <typename V>
inline double imagPart(const V& v)
{
    if constexpr (std::is_same_v<V, double> || std::is_same_v<V, float>)
        return 0.0;
    else
        return v.imag();
}

template <typename V>
inline bool checkUndefined(const V& v)
{
    return std::isnan(realPart(v)) || std::isnan(imagPart(v));
}

}  // namespace movingAverageKernels

template <typename R, typename V>
void cPostProcessCurveDescriptionUser::applyFilterOperatorToSingleCurveImpl(
    R* result, const V* source, std::uint64_t count, std::uint64_t stride,
    baseExpressionOperator::cOpSmoothAverage& op) const
{
    using namespace movingAverageKernels;
    const std::uint64_t w = op.halfWidth;
    double* out = reinterpret_cast<double*>(result);
    constexpr std::uint64_t outStride = std::is_same_v<R, double> ? 1 : 2;
    smoothChannel(
        out, outStride, [&](std::uint64_t k) { return realPart(source[k * stride]); }, count, w);
    if constexpr (std::is_same_v<R, double_complex>) {
        constexpr bool complexSource =
            std::is_same_v<V, double_complex> || std::is_same_v<V, float_complex>;
        if constexpr (complexSource)
            smoothChannel(
                out + 1, 2, [&](std::uint64_t k) { return imagPart(source[k * stride]); }, count,
                w);
        const double undefined = std::numeric_limits<double>::quiet_NaN();
        for (std::uint64_t i = 0; i < count; ++i) {
            if (checkUndefined(source[i * stride]))
                result[i] = double_complex(undefined, undefined);
            else if constexpr (!complexSource)
                out[2 * i + 1] = 0.0;
        }
    }
}

bool cPostProcessCurveDescriptionUser::applyFilterOperatorToSingleCurve(
    cPostProcessCurveDescription& result, const cPostProcessCurveDescription& source,
    baseExpressionOperator::cOpSmoothAverage& op) const
{
    cCurvePlotVariable* target = result.getCurvePtr();
    if (target == nullptr)
        return false;
    const cCurvePlotVariable* in = source.getCurvePtr();
    if (in == nullptr) {
        emptyCurve(*target);
        return false;
    }
    if (in == target || source.getDerived() == target)
        return false;
    const cOperandView s = sourceView(source, *in);
    const std::uint64_t n = s.count;
    sizeCurve(*target, n);
    const cResultView r = resultView(*target);
    target->resetMinMaxInitialized();
    const bool sourceComplex = s.yCD != nullptr || s.yCF != nullptr;
    const bool sourceReal = s.yD != nullptr || s.yF != nullptr;
    if (r.xD == nullptr || (r.yD == nullptr && r.yCD == nullptr) ||
        (r.yD != nullptr && sourceComplex)) {
        emptyCurve(*target);
        return false;
    }
    if (n == 0)
        return true;
    if ((s.xD == nullptr && s.xF == nullptr) || (!sourceReal && !sourceComplex)) {
        emptyCurve(*target);
        return false;
    }
    if (s.xD != nullptr) {
        std::memcpy(r.xD, s.xD, n * sizeof(double));
    } else {
        for (std::uint64_t i = 0; i < n; ++i)
            r.xD[i] = s.xF[i];
    }
    const auto stride = static_cast<std::uint64_t>(s.stride);
    if (r.yD != nullptr) {
        if (s.yD != nullptr)
            applyFilterOperatorToSingleCurveImpl(r.yD, s.yD, n, stride, op);
        else
            applyFilterOperatorToSingleCurveImpl(r.yD, s.yF, n, stride, op);
    } else if (s.yCD != nullptr) {
        applyFilterOperatorToSingleCurveImpl(r.yCD, s.yCD, n, stride, op);
    } else if (s.yCF != nullptr) {
        applyFilterOperatorToSingleCurveImpl(r.yCD, s.yCF, n, stride, op);
    } else if (s.yD != nullptr) {
        applyFilterOperatorToSingleCurveImpl(r.yCD, s.yD, n, stride, op);
    } else {
        applyFilterOperatorToSingleCurveImpl(r.yCD, s.yF, n, stride, op);
    }
    return true;
}

bool cPostProcessCurveDescriptionUser::applyFilterOperatorToSingleCurve(
    cPostProcessCurveDescription& curve, baseExpressionOperator::cOpSmoothAverage& op) const
{
    cCurvePlotVariable* target = curve.getCurvePtr();
    if (target == nullptr)
        return false;
    const cResultView v = resultView(*target);
    target->resetMinMaxInitialized();
    const std::uint64_t n = v.count;
    if (v.yD != nullptr) {
        const std::vector<double> before(v.yD, v.yD + n);
        applyFilterOperatorToSingleCurveImpl(v.yD, before.data(), n, 1, op);
        return true;
    }
    if (v.yCD != nullptr) {
        const std::vector<double_complex> before(v.yCD, v.yCD + n);
        applyFilterOperatorToSingleCurveImpl(v.yCD, before.data(), n, 1, op);
        return true;
    }
    if (n == 0) {
        const unsigned code = target->getDataType();
        if (code == curvePlotProperties::data_double ||
            code == curvePlotProperties::data_parameterized_double ||
            code == curvePlotProperties::data_parameterized_double_complex)
            return true;
    }
    emptyCurve(*target);
    return false;
}

}  // namespace qv3
