// Definitions of the two-curve forms of cPostProcessCurveDescriptionUser: the drivers (in
// place and into a result curve), their dispatch by element types, and the shared-x and
// interpolating kernels. Included by the units that instantiate them for the functors of
// baseExpressionOperator (post_process_curve_description_user_instances.h); other code
// includes post_process_curve_description_user.h only.
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "base/core/qv_complex.h"
#include "wave_parser/curve_operations/post_process_curve_description_user.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/post_process_curve_description.h"

namespace qv3
{
namespace twoCurveKernels
{

template <typename T>
inline constexpr bool isComplexValue =
    std::is_same_v<T, float_complex> || std::is_same_v<T, double_complex>;

// Whether any part of the value is NaN.
template <typename T>
inline bool hasNaN(const T& value)
{
    if constexpr (isComplexValue<T>)
        return std::isnan(value.real()) || std::isnan(value.imag());
    else
        return std::isnan(value);
}

// The undefined result element: the quiet NaN of an empty tag, in every part.
template <typename Y>
inline Y undefinedValue(double nan)
{
    if constexpr (isComplexValue<Y>)
        return Y(nan, nan);
    else
        return static_cast<Y>(nan);
}

// The walk of one interpolated operand in increasing x and its bracket: the lower and the
// upper sample (the same sample before the first advance). The bracket only moves forwards.
template <typename X, typename Y>
class cBracket
{
public:
    cBracket(const X* x, const Y* y, std::int64_t stride, std::uint64_t count, bool backwards)
        : mX(x), mY(y), mStride(stride), mLast(static_cast<std::int64_t>(count) - 1),
          mBackwards(backwards)
    {
        mX0 = mX1 = xAt(0);
        mY0 = mY1 = yAt(0);
    }

    // Moves the upper sample past every sample whose x is not above at (never past the
    // last); a NaN at moves nothing.
    void advance(double at)
    {
        while (mUpper < mLast && at >= mX1) {
            ++mUpper;
            mX0 = mX1;
            mY0 = mY1;
            mX1 = xAt(mUpper);
            mY1 = yAt(mUpper);
        }
    }

    // The value at at from the bracket, rounded to Y: a sample's own value at its x (no
    // arithmetic, so a neighbour's NaN does not spill onto it), the mean of two samples on
    // one x, else the line through the two.
    Y valueAt(double at) const
    {
        if (mUpper == 0)
            return mY0;
        if (mX0 == mX1)
            return mean();
        // at equals the upper x only beyond the last advance, at the walk's last sample.
        if (at == mX1)
            return mY1;
        // Computed either way, so that the choice compiles without a branch: at falls on
        // the lower sample for about every other result x of a merge.
        const Y line = interpolate(at);
        return at == mX0 ? mY0 : line;
    }

private:
    double xAt(std::int64_t position) const
    {
        return static_cast<double>(mX[mBackwards ? mLast - position : position]);
    }
    Y yAt(std::int64_t position) const
    {
        return mY[(mBackwards ? mLast - position : position) * mStride];
    }
    Y mean() const
    {
        if constexpr (isComplexValue<Y>) {
            using part = typename Y::value_type;
            return Y(static_cast<part>((static_cast<double>(mY0.real()) + mY1.real()) * 0.5),
                     static_cast<part>((static_cast<double>(mY0.imag()) + mY1.imag()) * 0.5));
        } else {
            return static_cast<Y>((static_cast<double>(mY0) + mY1) * 0.5);
        }
    }
    Y interpolate(double at) const
    {
        if constexpr (isComplexValue<Y>) {
            // One weight for both parts.
            using part = typename Y::value_type;
            const double w = (at - mX0) / (mX1 - mX0);
            const double re0 = mY0.real(), im0 = mY0.imag();
            return Y(static_cast<part>((mY1.real() - re0) * w + re0),
                     static_cast<part>((mY1.imag() - im0) * w + im0));
        } else {
            const double y0 = mY0;
            return static_cast<Y>(((mY1 - y0) * (at - mX0)) / (mX1 - mX0) + y0);
        }
    }

    const X* mX;
    const Y* mY;
    std::int64_t mStride;
    std::int64_t mLast;
    bool mBackwards;
    std::int64_t mUpper = 0;
    double mX0, mX1;
    Y mY0, mY1;
};

}  // namespace twoCurveKernels

// ---- kernels ------------------------------------------------------------------------------

template <typename Op, typename Xres, typename Yres, typename Xa, typename Ya, typename Yb>
void cPostProcessCurveDescriptionUser::applyOperatorToTwoCurvesImpl(
    Xres* resultX, Yres* resultY, std::uint64_t count, const Xa* xA, const Ya* yA,
    std::int64_t strideA, const Yb* yB, std::int64_t strideB, Op& op, value_monotony_type monotonyA,
    value_monotony_type monotonyB) const
{
    if (count == 0)
        return;
    const auto last = static_cast<std::int64_t>(count) - 1;
    const bool backA = walksBackwards(monotonyA);
    const bool backB = walksBackwards(monotonyB);
    // Element offsets, not pointers: a walk's position past its end is never formed.
    std::int64_t xAt = backA ? last : 0;
    const std::int64_t xStep = backA ? -1 : 1;
    std::int64_t aAt = backA ? last * strideA : 0;
    const std::int64_t aStep = backA ? -strideA : strideA;
    std::int64_t bAt = backB ? last * strideB : 0;
    const std::int64_t bStep = backB ? -strideB : strideB;
    const Yres undefined = twoCurveKernels::undefinedValue<Yres>(std::nan(""));
    for (std::uint64_t i = 0; i < count; ++i) {
        resultX[i] = static_cast<Xres>(xA[xAt]);
        const Ya a = yA[aAt];
        const Yb b = yB[bAt];
        if (twoCurveKernels::hasNaN(a) || twoCurveKernels::hasNaN(b))
            resultY[i] = undefined;
        else
            op.op2(resultY[i], a, b);
        xAt += xStep;
        aAt += aStep;
        bAt += bStep;
    }
}

template <typename Op, typename Xres, typename Yres, typename Xa, typename Ya, typename Xb,
          typename Yb>
void cPostProcessCurveDescriptionUser::applyOperatorToTwoCurvesImpl(
    const Xres* resultX, Yres* resultY, std::uint64_t resultCount, const Xa* xA, const Ya* yA,
    std::int64_t strideA, std::uint64_t countA, const Xb* xB, const Yb* yB, std::int64_t strideB,
    std::uint64_t countB, Op& op, value_monotony_type monotonyA,
    value_monotony_type monotonyB) const
{
    const Yres undefined = twoCurveKernels::undefinedValue<Yres>(std::nan(""));
    if (countA == 0 || countB == 0) {
        // An operand without samples has no value anywhere.
        for (std::uint64_t i = 0; i < resultCount; ++i)
            resultY[i] = undefined;
        return;
    }
    twoCurveKernels::cBracket<Xa, Ya> a(xA, yA, strideA, countA, walksBackwards(monotonyA));
    twoCurveKernels::cBracket<Xb, Yb> b(xB, yB, strideB, countB, walksBackwards(monotonyB));
    for (std::uint64_t i = 0; i < resultCount; ++i) {
        const double at = static_cast<double>(resultX[i]);
        a.advance(at);
        b.advance(at);
        const Ya va = a.valueAt(at);
        const Yb vb = b.valueAt(at);
        if (twoCurveKernels::hasNaN(va) || twoCurveKernels::hasNaN(vb))
            resultY[i] = undefined;
        else
            op.op2(resultY[i], va, vb);
    }
}

// ---- drivers ------------------------------------------------------------------------------

template <typename Op>
bool cPostProcessCurveDescriptionUser::applyOperatorToTwoCurves(
    cPostProcessCurveDescription& result, const cPostProcessCurveDescription& a,
    const cPostProcessCurveDescription& b, Op& op) const
{
    cCurvePlotVariable* target = result.getCurvePtr();
    if (target == nullptr)
        return false;
    const cCurvePlotVariable* curveA = a.getCurvePtr();
    const cCurvePlotVariable* curveB = b.getCurvePtr();
    if (curveA == nullptr || curveB == nullptr) {
        emptyCurve(*target);
        return false;
    }
    const cOperandView va = operandView(a, *curveA);
    const cOperandView vb = operandView(b, *curveB);
    const cResultView r = resultView(*target);
    target->resetMinMaxInitialized();
    const auto fail = [target] {
        emptyCurve(*target);
        return false;
    };

    // One x vector: the points of both operands pair, and the result's x is a's. Three
    // empty curves have nothing to pair.
    if (checkSameX(va, r) && checkSameX(vb, r)) {
        if (r.count == 0)
            return true;
        const auto shared = [&](auto* resultY, const auto* xA, const auto* yA, const auto* yB) {
            applyOperatorToTwoCurvesImpl(r.xD, resultY, r.count, xA, yA, va.stride, yB, vb.stride,
                                         op, va.monotony, vb.monotony);
            return true;
        };
        if (va.xD != nullptr) {
            if (r.yD != nullptr) {
                if (va.yD != nullptr && vb.yD != nullptr)
                    return shared(r.yD, va.xD, va.yD, vb.yD);
                if (va.yD != nullptr && vb.yF != nullptr)
                    return shared(r.yD, va.xD, va.yD, vb.yF);
                if (va.yF != nullptr && vb.yD != nullptr)
                    return shared(r.yD, va.xD, va.yF, vb.yD);
                if (va.yF != nullptr && vb.yF != nullptr)
                    return shared(r.yD, va.xD, va.yF, vb.yF);
            } else if (r.yCD != nullptr) {
                if (va.yCD != nullptr && vb.yD != nullptr)
                    return shared(r.yCD, va.xD, va.yCD, vb.yD);
                if (va.yCD != nullptr && vb.yCD != nullptr)
                    return shared(r.yCD, va.xD, va.yCD, vb.yCD);
                if (va.yCD != nullptr && vb.yCF != nullptr)
                    return shared(r.yCD, va.xD, va.yCD, vb.yCF);
                if (va.yD != nullptr && vb.yCD != nullptr)
                    return shared(r.yCD, va.xD, va.yD, vb.yCD);
                if (va.yD != nullptr && vb.yCF != nullptr)
                    return shared(r.yCD, va.xD, va.yD, vb.yCF);
            }
        } else if (va.xF != nullptr) {
            if (r.yD != nullptr) {
                if (va.yF != nullptr && vb.yD != nullptr)
                    return shared(r.yD, va.xF, va.yF, vb.yD);
                if (va.yF != nullptr && vb.yF != nullptr)
                    return shared(r.yD, va.xF, va.yF, vb.yF);
            } else if (r.yCD != nullptr) {
                if (va.yCF != nullptr && vb.yD != nullptr)
                    return shared(r.yCD, va.xF, va.yCF, vb.yD);
                if (va.yCF != nullptr && vb.yCD != nullptr)
                    return shared(r.yCD, va.xF, va.yCF, vb.yCD);
                if (va.yF != nullptr && vb.yCD != nullptr)
                    return shared(r.yCD, va.xF, va.yF, vb.yCD);
            }
        }
        return fail();
    }

    // Different x vectors: both operands, which must be monotone, interpolated at the
    // result's x values; an operand without points has no value there.
    if (derivedCurveFunction::check_monotony_none(va.monotony) ||
        derivedCurveFunction::check_monotony_none(vb.monotony))
        return fail();
    if (r.count == 0)
        return true;
    if (va.count == 0 || vb.count == 0 || r.xD == nullptr)
        return fail();
    const auto interpolated = [&](auto* resultY, const auto* xA, const auto* yA, const auto* xB,
                                  const auto* yB) {
        applyOperatorToTwoCurvesImpl(static_cast<const double*>(r.xD), resultY, r.count, xA, yA,
                                     va.stride, va.count, xB, yB, vb.stride, vb.count, op,
                                     va.monotony, vb.monotony);
        return true;
    };
    // Each operand's y in the precision of its x (real yR, complex yC): a real result from
    // two real operands, a complex one from any pair with a complex side.
    const auto withArrays = [&](const auto* xA, const auto* yRA, const auto* yCA, const auto* xB,
                                const auto* yRB, const auto* yCB) {
        if (r.yD != nullptr) {
            if (yRA != nullptr && yRB != nullptr)
                return interpolated(r.yD, xA, yRA, xB, yRB);
        } else if (r.yCD != nullptr) {
            if (yCA != nullptr && yRB != nullptr)
                return interpolated(r.yCD, xA, yCA, xB, yRB);
            if (yCA != nullptr && yCB != nullptr)
                return interpolated(r.yCD, xA, yCA, xB, yCB);
            if (yRA != nullptr && yCB != nullptr)
                return interpolated(r.yCD, xA, yRA, xB, yCB);
        }
        return fail();
    };
    if (va.xD != nullptr && vb.xD != nullptr)
        return withArrays(va.xD, va.yD, va.yCD, vb.xD, vb.yD, vb.yCD);
    if (va.xD != nullptr && vb.xF != nullptr)
        return withArrays(va.xD, va.yD, va.yCD, vb.xF, vb.yF, vb.yCF);
    if (va.xF != nullptr && vb.xD != nullptr)
        return withArrays(va.xF, va.yF, va.yCF, vb.xD, vb.yD, vb.yCD);
    return fail();
}

template <typename Op>
bool cPostProcessCurveDescriptionUser::applyOperatorToTwoCurves(
    cPostProcessCurveDescription& result, const cPostProcessCurveDescription& b, Op& op) const
{
    cCurvePlotVariable* target = result.getCurvePtr();
    if (target == nullptr)
        return false;
    const cCurvePlotVariable* curveB = b.getCurvePtr();
    if (curveB == nullptr) {
        emptyCurve(*target);
        return false;
    }
    const cOperandView vb = sourceView(b, *curveB);
    const cResultView r = resultView(*target);
    // A resize would move a parameterized curve's boundary between x and y values.
    if (r.count != vb.count)
        return false;
    target->resetMinMaxInitialized();
    if (r.count == 0)
        return true;
    const std::uint64_t n = r.count;
    const auto stride = static_cast<std::uint64_t>(vb.stride);
    const double nan = std::nan("");
    const auto combine = [&](auto* y, const auto* other) {
        using Y = std::remove_pointer_t<decltype(y)>;
        const Y undefined = twoCurveKernels::undefinedValue<Y>(nan);
        for (std::uint64_t i = 0; i < n; ++i) {
            const Y first = y[i];
            const auto second = other[i * stride];
            if (twoCurveKernels::hasNaN(first) || twoCurveKernels::hasNaN(second))
                y[i] = undefined;
            else
                op.op2(y[i], first, second);
        }
        return true;
    };
    if (r.yD != nullptr) {
        if (vb.yD != nullptr)
            return combine(r.yD, vb.yD);
        if (vb.yF != nullptr)
            return combine(r.yD, vb.yF);
    } else if (r.yCD != nullptr) {
        if (vb.yD != nullptr)
            return combine(r.yCD, vb.yD);
        if (vb.yF != nullptr)
            return combine(r.yCD, vb.yF);
        if (vb.yCD != nullptr)
            return combine(r.yCD, vb.yCD);
        if (vb.yCF != nullptr)
            return combine(r.yCD, vb.yCF);
    }
    emptyCurve(*target);
    return false;
}

}  // namespace qv3
