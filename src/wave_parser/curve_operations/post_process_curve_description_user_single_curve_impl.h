// Definitions of the single-curve forms of cPostProcessCurveDescriptionUser (in place and
// into a result curve) and their walk over the values. Included by the units that
// instantiate them for the functors of baseExpressionOperator
// (post_process_curve_description_user_single_curve_instances.h); other code includes
// post_process_curve_description_user.h only.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "base/core/qv_complex.h"
#include "base/threads/qv_parallel_work.h"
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

// Points per part when a curve is split over the processors: below twice this a curve is
// walked on the calling thread.
inline constexpr std::uint64_t pointsPerPart = std::uint64_t(1) << 15;

template <typename Op>
inline constexpr bool isOneOperand =
    requires(const Op& op, double& r, const double& v) { op.op1(r, v); };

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
inline constexpr bool keepsNaNItself = std::is_same_v<R, double> && std::is_same_v<V, double> &&
                                       baseExpressionOperator::checkRealFormKeepsNaN<Op>();

// Values first .. last - 1 of in (stride apart) into out: NaN where a part is NaN, else
// the element operation. out may be in (stride 1): each value is read before its result
// is written.
template <typename Op, typename R, typename V>
void walk(const Op& op, R* out, const V* in, std::uint64_t stride, std::uint64_t first,
          std::uint64_t last)
{
    if constexpr (keepsNaNItself<Op, R, V>) {
        if (stride == 1) {
            for (std::uint64_t i = first; i < last; ++i) {
                const V value = in[i];
                element(op, out[i], value);
            }
            return;
        }
    }
    const R undefined = twoCurveKernels::undefinedValue<R>(std::nan(""));
    for (std::uint64_t i = first; i < last; ++i) {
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
    if (count < 2 * pointsPerPart) {
        part(std::uint64_t(0), count);
        return;
    }
    runOverRanges(count, pointsPerPart,
                  [&part](unsigned, std::uint64_t first, std::uint64_t last) { part(first, last); });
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
        singleCurveKernels::overRanges(n, [&](std::uint64_t first, std::uint64_t last) {
            if (s.xD != nullptr) {
                std::memcpy(r.xD + first, s.xD + first, (last - first) * sizeof(double));
            } else {
                for (std::uint64_t i = first; i < last; ++i)
                    r.xD[i] = s.xF[i];
            }
            singleCurveKernels::walk(op, out, values, stride, first, last);
        });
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
            singleCurveKernels::walk(op, values, values, 1, first, last);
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
