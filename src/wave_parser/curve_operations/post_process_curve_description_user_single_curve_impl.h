// Definitions of the single-curve forms of cPostProcessCurveDescriptionUser (in place and
// into a result curve) and their walk over the values. Included by the units that
// instantiate them for the functors of baseExpressionOperator
// (post_process_curve_description_user_single_curve_instances.h); other code includes
// post_process_curve_description_user.h only.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "base/core/qv_complex.h"
#include "wave_parser/curve_operations/post_process_curve_description_user.h"
#include "wave_parser/curve_operations/post_process_curve_description_user_impl.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/curves/types/curve_plot_data_codes.h"
#include "wave_parser/numeric/base_expression_operators.h"
#include "wave_parser/numeric/table_expression_operators.h"

namespace qv3
{
namespace singleCurveKernels
{

// Points of the first chunk of a split walk (timed) and the least of the others: small
// enough to share a curve of a few 10^4 points of a costly function (a sine) among
// processors. Curves of one chunk or less are walked on the calling thread.
inline constexpr std::uint64_t pointsPerChunk = std::uint64_t(1) << 13;

// Runs part(first, last) over [0, count) in chunks claimed one at a time. The calling
// thread walks the first pointsPerChunk points and times them; helper threads (one per
// further processor at most) are started only for as many threads as the rest keeps busy
// for several thread starts each (a start costs 25 to 50 us, more on a busy machine), so
// a quick operation on a short curve stays on the calling thread. The rest is cut in about
// four chunks per thread, so that a thread started late leaves its share to the others.
// Every point is computed alone, so the values do not depend on the split. part must not
// throw.
void runInChunks(std::uint64_t count,
                 const std::function<void(std::uint64_t, std::uint64_t)>& part);

template <typename Op>
inline constexpr bool isOneOperand = requires(const Op& op, double& r, const double& v)
{
    op.op1(r, v);
};

// One result element from one value without a NaN part.
template <typename Op, typename R, typename V>
inline void element(const Op& op, R& result, const V& value)
{
    if constexpr (isOneOperand<Op>)
        op.op1(result, value);
    else if constexpr (std::is_same_v<R, double>)
        op.op2(result, static_cast<double>(value), op.realOperand);
    else
        op.op2(result, value, op.complexOperand);
}

// Whether the element operation of real values gives NaN for a NaN by itself, so the walk
// may leave out its own test (and the loop vectorizes).
template <typename Op, typename R, typename V>
inline constexpr bool keepsNaNItself = std::is_same_v<R, double>&& std::is_same_v<V, double>&&
baseExpressionOperator::checkRealFormKeepsNaN<Op>();

// The x values of a walk: none (the in-place form) or x values copied beside the y values.
struct cNoXCopy
{};
template <typename X>
struct cXCopy
{
    double* out;
    const X* in;
};

// Values first .. last - 1 of in (stride apart) into out: NaN where a part is NaN, else
// the element operation; x values (stride 1) copied in the same loop, where they stream
// while the values are computed (a separate copy before the loop takes a quarter more
// time). out may be in (stride 1): each value is read before its result is written.
template <typename Op, typename R, typename V, typename XCopy>
void walk(const Op& op, R* out, const V* in, std::uint64_t stride, const XCopy& x,
          std::uint64_t first, std::uint64_t last)
{
    constexpr bool copiesX = !std::is_same_v<XCopy, cNoXCopy>;
    if constexpr (keepsNaNItself<Op, R, V>) {
        if (stride == 1) {
            for (std::uint64_t i = first; i < last; ++i) {
                if constexpr (copiesX)
                    x.out[i] = static_cast<double>(x.in[i]);
                const V value = in[i];
                element(op, out[i], value);
            }
            return;
        }
    }
    const R undefined = twoCurveKernels::undefinedValue<R>(std::nan(""));
    for (std::uint64_t i = first; i < last; ++i) {
        if constexpr (copiesX)
            x.out[i] = static_cast<double>(x.in[i]);
        const V value = in[i * stride];
        if (twoCurveKernels::hasNaN(value))
            out[i] = undefined;
        else
            element(op, out[i], value);
    }
}

// Runs part(first, last) over [0, count), split over the processors for long curves.
template <typename Part>
void overRanges(std::uint64_t count, const Part& part)
{
    if (count <= pointsPerChunk) {
        part(std::uint64_t(0), count);
        return;
    }
    runInChunks(count, [&part](std::uint64_t first, std::uint64_t last) { part(first, last); });
}

}  // namespace singleCurveKernels

template <typename Op>
bool cPostProcessCurveDescriptionUser::applyOperatorToSingleCurve(
    cPostProcessCurveDescription& result, const cPostProcessCurveDescription& source, Op& op) const
{
    cCurvePlotVariable* target = result.getCurvePtr();
    if (target == nullptr)
        return false;
    const cCurvePlotVariable* in = source.getCurvePtr();
    if (in == nullptr) {
        emptyCurve(*target);
        return false;
    }
    // The source's values would move with the result's buffer: not a pairing this form
    // serves (the in-place form does).
    if (in == target || source.getDerived() == target)
        return false;
    const cOperandView s = sourceView(source, *in);
    const std::uint64_t n = s.count;
    sizeCurve(*target, n);
    const cResultView r = resultView(*target);
    target->resetMinMaxInitialized();
    const auto fail = [target] {
        emptyCurve(*target);
        return false;
    };
    constexpr bool complexValues = baseExpressionOperator::checkGivesComplexValues<Op>();
    const bool sourceComplex = s.yCD != nullptr || s.yCF != nullptr;
    if (r.xD == nullptr || (r.yD == nullptr && r.yCD == nullptr))
        return fail();
    if (r.yD != nullptr && (complexValues || sourceComplex))
        return fail();
    if (n == 0) {
        // An empty curve may show no arrays: its type tells whether it is complex.
        if (r.yD != nullptr && in->flagComplex())
            return fail();
        return true;
    }
    if ((s.xD == nullptr && s.xF == nullptr) ||
        (s.yD == nullptr && s.yF == nullptr && !sourceComplex))
        return fail();

    const auto stride = static_cast<std::uint64_t>(s.stride);
    const auto run = [&](auto* out, const auto* values) {
        const auto walkWithX = [&](const auto& x) {
            singleCurveKernels::overRanges(n, [&](std::uint64_t first, std::uint64_t last) {
                singleCurveKernels::walk(op, out, values, stride, x, first, last);
            });
        };
        if (s.xD != nullptr)
            walkWithX(singleCurveKernels::cXCopy<double>{r.xD, s.xD});
        else
            walkWithX(singleCurveKernels::cXCopy<float>{r.xD, s.xF});
        return true;
    };
    if (r.yD != nullptr) {
        if (s.yD != nullptr)
            return run(r.yD, s.yD);
        return run(r.yD, s.yF);
    }
    if (s.yCD != nullptr)
        return run(r.yCD, s.yCD);
    if (s.yCF != nullptr)
        return run(r.yCD, s.yCF);
    if (s.yD != nullptr)
        return run(r.yCD, s.yD);
    return run(r.yCD, s.yF);
}

template <typename Op>
bool cPostProcessCurveDescriptionUser::applyOperatorToSingleCurve(
    cPostProcessCurveDescription& curve, Op& op) const
{
    cCurvePlotVariable* target = curve.getCurvePtr();
    if (target == nullptr)
        return false;
    const cResultView v = resultView(*target);
    target->resetMinMaxInitialized();
    const std::uint64_t n = v.count;
    const auto run = [&](auto* values) {
        singleCurveKernels::overRanges(n, [&](std::uint64_t first, std::uint64_t last) {
            singleCurveKernels::walk(op, values, values, 1, singleCurveKernels::cNoXCopy{}, first,
                                     last);
        });
        return true;
    };
    constexpr bool complexValues = baseExpressionOperator::checkGivesComplexValues<Op>();
    if (v.yD != nullptr && !complexValues)
        return run(v.yD);
    if (v.yCD != nullptr)
        return run(v.yCD);
    // An empty curve may show no arrays: its type tells whether it could hold the values.
    if (n == 0) {
        const unsigned code = target->getDataType();
        const bool real = code == curvePlotProperties::data_double ||
                          code == curvePlotProperties::data_parameterized_double ||
                          code == curvePlotProperties::data_double_algebraic;
        const bool complex = code == curvePlotProperties::data_parameterized_double_complex ||
                             code == curvePlotProperties::data_double_complex_algebraic;
        if (complex || (real && !complexValues))
            return true;
    }
    emptyCurve(*target);
    return false;
}

}  // namespace qv3
