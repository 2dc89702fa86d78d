// Two curves combined point by point, as the expression evaluator runs c1 + c2:
//   - on one x vector (10^7 points): the result form (exact x test, then the kernel on one
//     x) and the in-place form, their bytes read plus written next to a memcpy's in the
//     same run (the machine's limit) and to NumPy's a + b (the peer);
//   - on different x vectors (10^7 and 10^7 - 1 points): buildX (merge) and the
//     interpolating kernel, next to NumPy's union1d plus two interp and the sum on the
//     same data.
// After the benchmarks the best times and ratios are printed; NumPy runs last in its own
// process (--no_numpy skips it). Run by hand:
//   taskset -c 2 build/bench/bench_two_curve_operations [--no_numpy]
// It needs about 1.5 GB of memory.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "wave_parser/curve_operations/post_process_curve_description_user.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/numeric/base_expression_operators.h"

namespace
{

using qv3::cPostProcessCurveDescription;
using qv3::cPostProcessCurveDescriptionUser;
namespace codes = qv3::curvePlotProperties;

constexpr std::uint64_t points = 10000000;
// The x of b on different x: points - 1 values from 0.25 in steps of points / (points - 1),
// so that nearly every value lies between two of a's (0, 1, 2, ...).
const double stepB = static_cast<double>(points) / static_cast<double>(points - 1);

// Best seconds per run of each case, for the ratios printed at the end.
struct cBest
{
    double memcpySeconds = std::numeric_limits<double>::infinity();
    double sharedSeconds = std::numeric_limits<double>::infinity();
    double inPlaceSeconds = std::numeric_limits<double>::infinity();
    double mergeSeconds = std::numeric_limits<double>::infinity();
    double interpolateSeconds = std::numeric_limits<double>::infinity();
    std::uint64_t mergedPoints = 0;
} best;

// Shared bytes of the memcpy reference: as many as the result form reads and writes.
constexpr std::uint64_t sharedBytesMoved = points * 5 * sizeof(double);

// The operands in one container: a on x = 0, 1, 2, ...; b on the same x; c on its own x.
struct cOperands
{
    cOperands()
    {
        section = container.addDataSection("bench", "/nonexistent/bench.csv");
        const auto* type = container.addType("v", codes::data_parameterized_double,
                                             qv3::curvePlotDataType::unit_volt);
        a = add(
            type, points, [](std::uint64_t i) { return static_cast<double>(i); },
            [](double x) { return std::sin(x * 1e-4); });
        b = add(
            type, points, [](std::uint64_t i) { return static_cast<double>(i); },
            [](double x) { return std::cos(x * 1e-4); });
        c = add(
            type, points - 1, [](std::uint64_t i) { return 0.25 + static_cast<double>(i) * stepB; },
            [](double x) { return std::cos(x * 1e-4); });
        const auto none = [](std::uint64_t) { return 0.0; };
        result = add(type, 0, none, none);
        copyResult = add(type, 0, none, none);
    }

    template <typename X, typename Y>
    cPostProcessCurveDescription add(const qv3::cCurvePlotDataType* type, std::uint64_t n, X x, Y y)
    {
        const unsigned index =
            section->addVariable(type, "c" + std::to_string(section->mVariables.size()));
        qv3::cCurvePlotVariable& curve = section->mVariables[index];
        curve.setSize(n);
        double* values = curve.doubleValues();
        for (std::uint64_t i = 0; i < n; ++i) {
            values[i] = x(i);
            values[n + i] = y(values[i]);
        }
        return cPostProcessCurveDescription(section, index);
    }

    // The result on a's x with a's values, as an evaluator temporary before c1 + c2.
    void resetResultToA()
    {
        qv3::cCurvePlotVariable& r = result.curve();
        r.setSize(points);
        std::memcpy(r.doubleValues(), a.curve().doubleValues(), points * 2 * sizeof(double));
    }

    qv3::cCurvePlotDataFile container;
    qv3::cCurvePlotDataSection* section = nullptr;
    cPostProcessCurveDescription a, b, c, result, copyResult;
};

cOperands& operands()
{
    static cOperands o;
    return o;
}

void setMoved(benchmark::State& state, std::uint64_t bytes)
{
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

// The machine's limit: a memcpy of half the bytes the result form moves (read plus
// written, as it counts).
void BM_MemcpyOfTheBytes(benchmark::State& state)
{
    const std::uint64_t bytes = sharedBytesMoved / 2;
    std::unique_ptr<char[]> from(new char[bytes]), to(new char[bytes]);
    std::memset(from.get(), 1, bytes);
    std::memset(to.get(), 2, bytes);
    for (auto _ : state) {
        {
            const benchSupport::cBestWallTime watch(best.memcpySeconds);
            std::memcpy(to.get(), from.get(), bytes);
        }
        benchmark::DoNotOptimize(to.get());
        benchmark::ClobberMemory();
    }
    setMoved(state, 2 * bytes);
}

// c1 + c2 on one x, `apply` (given the user, the operands and the operator) the form timed:
// its best seconds kept in `bestSeconds`, `bytes` read plus written per run.
template <typename tApply>
void timeSharedX(benchmark::State& state, double& bestSeconds, std::uint64_t bytes,
                 const char* failure, tApply&& apply)
{
    cOperands& o = operands();
    o.resetResultToA();
    const cPostProcessCurveDescriptionUser user;
    baseExpressionOperator::cOpPlus plus;
    for (auto _ : state) {
        bool done = false;
        {
            const benchSupport::cBestWallTime watch(bestSeconds);
            done = apply(user, o, plus);
        }
        if (!done)
            state.SkipWithError(failure);
    }
    setMoved(state, bytes);
}

// c1 + c2 into a result on the same x: x of a and b compared with the result's, then the
// kernel reads x and y of a and y of b and writes x and y of the result (40 bytes a point).
void BM_SharedXResultForm(benchmark::State& state)
{
    timeSharedX(state, best.sharedSeconds, sharedBytesMoved, "c1 + c2 failed",
                [](const cPostProcessCurveDescriptionUser& user, cOperands& o,
                   baseExpressionOperator::cOpPlus& plus) {
                    return user.applyOperatorToTwoCurves(o.result, o.a, o.b, plus);
                });
}

// c1 + c2 in place on an evaluator temporary: reads y of both, writes y (24 bytes a point).
void BM_SharedXInPlace(benchmark::State& state)
{
    timeSharedX(state, best.inPlaceSeconds, points * 3 * sizeof(double), "in place failed",
                [](const cPostProcessCurveDescriptionUser& user, cOperands& o,
                   baseExpressionOperator::cOpPlus& plus) {
                    return user.applyOperatorToTwoCurves(o.result, o.b, plus);
                });
}

// c1 + c3 on different x: buildX merges both x vectors into the result's x (timed apart),
// then the interpolating kernel evaluates both operands at every merged x.
void BM_DifferentXMergeAndInterpolate(benchmark::State& state)
{
    cOperands& o = operands();
    cPostProcessCurveDescriptionUser user;
    baseExpressionOperator::cOpPlus plus;
    qv3::cCurvePlotVariable xCurve;
    for (auto _ : state) {
        bool done = true;
        {
            const benchSupport::cBestWallTime watch(best.mergeSeconds);
            done = user.buildX({o.a, o.c}, xCurve, false, false);
        }
        const std::uint64_t n = xCurve.getNumberOfValues();
        best.mergedPoints = n;
        {
            const benchSupport::cBestWallTime watch(best.interpolateSeconds);
            // The evaluator's temporary: sized to the merged x, x copied in.
            qv3::cCurvePlotVariable& r = o.copyResult.curve();
            r.setSize(n);
            std::memcpy(r.doubleValues(), xCurve.getBuffer(), n * sizeof(double));
            done = done && user.applyOperatorToTwoCurves(o.copyResult, o.a, o.c, plus);
        }
        if (!done)
            state.SkipWithError("merge or interpolation failed");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(2 * points - 1));
}

BENCHMARK(BM_MemcpyOfTheBytes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SharedXResultForm)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SharedXInPlace)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DifferentXMergeAndInterpolate)->Unit(benchmark::kMillisecond)->Iterations(3);

void printFigures()
{
    const double limit = 2.0 * (sharedBytesMoved / 2) / best.memcpySeconds;
    std::printf("\nbest of the runs (bytes moved = read plus written)\n");
    std::printf("memcpy                  %8.1f ms  %6.2f GB/s (the limit)\n",
                best.memcpySeconds * 1e3, limit * 1e-9);
    const double shared = sharedBytesMoved / best.sharedSeconds;
    std::printf(
        "c1 + c2, result form    %8.1f ms  %6.2f GB/s  %5.0f %% of memcpy (goal >= 25 %%)\n",
        best.sharedSeconds * 1e3, shared * 1e-9, 100.0 * shared / limit);
    const double inPlace = points * 3 * sizeof(double) / best.inPlaceSeconds;
    std::printf("c1 + c2, in place       %8.1f ms  %6.2f GB/s  %5.0f %% of memcpy\n",
                best.inPlaceSeconds * 1e3, inPlace * 1e-9, 100.0 * inPlace / limit);
    const double different = best.mergeSeconds + best.interpolateSeconds;
    // The merge reads both x vectors and writes the merged one; the kernel reads x and y of
    // both operands and the merged x, and writes the result's y.
    const double mergedBytes = static_cast<double>(
        (2 * points - 1) * sizeof(double) + best.mergedPoints * sizeof(double) +
        (2 * points - 1) * 2 * sizeof(double) + 2 * best.mergedPoints * sizeof(double));
    std::printf("c1 + c3, different x    %8.1f ms  (merge %.1f ms to %llu points, kernel %.1f ms)"
                "  %5.0f %% of memcpy\n",
                different * 1e3, best.mergeSeconds * 1e3,
                static_cast<unsigned long long>(best.mergedPoints), best.interpolateSeconds * 1e3,
                100.0 * mergedBytes / different / limit);
    std::fflush(stdout);
}

// NumPy on the same data (computed there from the same formulas), best of three runs each;
// prints the ratios of our times to its.
const char* const numpyScript = R"(
import sys, time
import numpy as np
n = int(sys.argv[1]); shared = float(sys.argv[2]); different = float(sys.argv[3])
xa = np.arange(n, dtype=np.float64); ya = np.sin(xa * 1e-4); yb = np.cos(xa * 1e-4)
xc = 0.25 + np.arange(n - 1, dtype=np.float64) * (n / (n - 1)); yc = np.cos(xc * 1e-4)
def best(run):
    t = float('inf')
    for _ in range(3):
        start = time.perf_counter(); run(); t = min(t, time.perf_counter() - start)
    return t
out = np.empty(n)
add = best(lambda: np.add(ya, yb, out=out))
def merged():
    x = np.union1d(xa, xc)
    x = x[(x >= max(xa[0], xc[0])) & (x <= min(xa[-1], xc[-1]))]
    return np.interp(x, xa, ya) + np.interp(x, xc, yc)
interp = best(merged)
print('numpy a + b on one x      %8.1f ms   ours (result form) / numpy: %.2f' % (add * 1e3, shared / add))
print('numpy union1d + 2 interp  %8.1f ms   numpy / ours: %.1f times faster (goal >= 4)' % (interp * 1e3, interp / different))
)";

void runNumpy()
{
    benchSupport::cBenchFolder folder("qv_bench_two_curves");
    if (folder.path().empty()) {
        std::fprintf(stderr, "no folder for the NumPy script\n");
        return;
    }
    const std::string script = folder.file("compare.py");
    FILE* file = std::fopen(script.c_str(), "w");
    if (file == nullptr)
        return;
    std::fputs(numpyScript, file);
    std::fclose(file);
    char arguments[128];
    std::snprintf(arguments, sizeof arguments, " %llu %.9g %.9g",
                  static_cast<unsigned long long>(points), best.sharedSeconds,
                  best.mergeSeconds + best.interpolateSeconds);
    const std::string command = "/usr/bin/python3 " + script + arguments;
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "NumPy comparison failed (is python3-numpy installed?)\n");
}

}  // namespace

int main(int argc, char** argv)
{
    return benchSupport::runWithComparison(argc, argv, "--no_numpy", runNumpy, nullptr,
                                           printFigures);
}
