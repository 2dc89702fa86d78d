// One curve with an operator, as the expression evaluator runs c + 2, sin(c), ... into a new
// temporary curve (the result form: x copied, every y computed), on 10^6 and 10^7 points:
//   - +, *, / and == with a constant: bytes read plus written against a memcpy's in the
//     same run (the machine's limit; goal >= 25 %);
//   - sin, db, round of a real curve and angle of a complex one, split over the processors,
//     against NumPy on one thread (goal: ours no slower);
//   - a complex curve divided by a complex constant against a real one by a real constant
//     (goal: at most 1.5 times);
//   - the natural spline of 10^4 knots at 10^6 points against SciPy's CubicSpline
//     evaluation (goal: within twice its time).
// The best times and ratios are printed at the end; NumPy runs last in its own process
// (--no_numpy skips it). Run by hand:
//   taskset -c 2-7 build/bench/bench_single_curve_operations [--no_numpy]
// It needs about 1 GB of memory.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "bench_support.h"
#include "wave_parser/curve_operations/post_process_curve_description_user.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/numeric/base_expression_operators.h"
#include "wave_parser/numeric/table_expression_operators.h"
#include "wave_parser/numeric/unary_expression_operators.h"

namespace
{

using qv3::cPostProcessCurveDescription;
using qv3::cPostProcessCurveDescriptionUser;
using qv3::double_complex;
namespace codes = qv3::curvePlotProperties;
namespace bo = baseExpressionOperator;

constexpr std::uint64_t small = 1000000;
constexpr std::uint64_t large = 10000000;
constexpr std::uint64_t knots = 10000;

// Best seconds per case and size.
std::map<std::string, double>& bestTimes()
{
    static std::map<std::string, double> times;
    return times;
}
double& best(const std::string& name, std::uint64_t n)
{
    auto [it, added] = bestTimes().try_emplace(name + "/" + std::to_string(n),
                                               std::numeric_limits<double>::infinity());
    return it->second;
}
double bestOf(const std::string& name, std::uint64_t n)
{
    const auto it = bestTimes().find(name + "/" + std::to_string(n));
    return it == bestTimes().end() ? std::numeric_limits<double>::infinity() : it->second;
}

// Values of the curves, as the NumPy script computes them: y = sin(i * 1e-4) * 3 + 0.25,
// z = (y, cos(i * 1e-4)), x = i.
double yAt(std::uint64_t i)
{
    return std::sin(static_cast<double>(i) * 1e-4) * 3.0 + 0.25;
}
double imAt(std::uint64_t i)
{
    return std::cos(static_cast<double>(i) * 1e-4);
}

struct cCurves
{
    explicit cCurves(std::uint64_t n)
    {
        section = container.addDataSection("bench", "/nonexistent/bench.csv");
        real = add(codes::data_parameterized_double, n, false);
        complex = add(codes::data_parameterized_double_complex, n, true);
        realResult = add(codes::data_parameterized_double, 0, false);
        complexResult = add(codes::data_parameterized_double_complex, 0, true);
    }
    cPostProcessCurveDescription add(codes::data_type code, std::uint64_t n, bool isComplex)
    {
        const auto* type = container.addType("v", code, qv3::curvePlotDataType::unit_volt);
        const unsigned index =
            section->addVariable(type, "c" + std::to_string(section->mVariables.size()));
        qv3::cCurvePlotVariable& curve = section->mVariables[index];
        curve.setSize(n);
        double* x = curve.doubleValues();
        double* y = x + n;
        for (std::uint64_t i = 0; i < n; ++i) {
            x[i] = static_cast<double>(i);
            if (isComplex) {
                y[2 * i] = yAt(i);
                y[2 * i + 1] = imAt(i);
            } else {
                y[i] = yAt(i);
            }
        }
        return cPostProcessCurveDescription(section, index);
    }
    qv3::cCurvePlotDataFile container;
    qv3::cCurvePlotDataSection* section = nullptr;
    cPostProcessCurveDescription real, complex, realResult, complexResult;
};

cCurves& curves(std::uint64_t n)
{
    static cCurves smallCurves(small);
    static cCurves largeCurves(large);
    return n == small ? smallCurves : largeCurves;
}

// The natural spline table of knots points of y(t) = sin(t) over [-4, 4] (the curve's values
// lie in [-2.75, 3.25]), with its second derivatives (tridiagonal solve).
const std::vector<double>& splineTable()
{
    static const std::vector<double> table = [] {
        const std::size_t n = knots;
        std::vector<double> x(n), y(n), y2(n, 0.0), u(n, 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            x[i] = -4.0 + 8.0 * static_cast<double>(i) / static_cast<double>(n - 1);
            y[i] = std::sin(x[i]);
        }
        for (std::size_t i = 1; i + 1 < n; ++i) {
            const double sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
            const double p = sig * y2[i - 1] + 2.0;
            y2[i] = (sig - 1.0) / p;
            u[i] = (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
            u[i] = (6.0 * u[i] / (x[i + 1] - x[i - 1]) - sig * u[i - 1]) / p;
        }
        y2[n - 1] = 0.0;
        for (std::size_t k = n - 1; k-- > 0;)
            y2[k] = y2[k] * y2[k + 1] + u[k];
        std::vector<double> t{static_cast<double>(n - 1)};
        t.insert(t.end(), x.begin(), x.end());
        t.insert(t.end(), y.begin(), y.end());
        t.insert(t.end(), y2.begin(), y2.end());
        return t;
    }();
    return table;
}

template <typename Op>
void timeCase(benchmark::State& state, const char* name, Op op, bool complexSource,
              bool complexResult)
{
    const auto n = static_cast<std::uint64_t>(state.range(0));
    cCurves& c = curves(n);
    const cPostProcessCurveDescriptionUser user;
    cPostProcessCurveDescription& result = complexResult ? c.complexResult : c.realResult;
    const cPostProcessCurveDescription& source = complexSource ? c.complex : c.real;
    // The result's storage in place before timing, as an evaluator's temporary reused.
    if (!user.applyOperatorToSingleCurve(result, source, op))
        state.SkipWithError("the operation failed");
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(best(name, n));
        benchmark::DoNotOptimize(user.applyOperatorToSingleCurve(result, source, op));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

template <typename Op>
Op constant(double value)
{
    Op op;
    op.realOperand = value;
    op.complexOperand = {value, 0.0};
    return op;
}

void BM_Memcpy(benchmark::State& state)
{
    // The bytes of a real curve (x and y), copied once.
    const auto n = static_cast<std::uint64_t>(state.range(0));
    const std::size_t bytes = n * 2 * sizeof(double);
    benchSupport::copyBytesOnce(state, bytes, best("memcpy", n));
}

void BM_Plus(benchmark::State& s)
{
    timeCase(s, "plus", constant<bo::cOpPlus>(2.0), false, false);
}
void BM_Mult(benchmark::State& s)
{
    timeCase(s, "mult", constant<bo::cOpMult>(2.0), false, false);
}
void BM_Div(benchmark::State& s)
{
    timeCase(s, "div", constant<bo::cOpDiv>(3.0), false, false);
}
void BM_Eq(benchmark::State& s)
{
    timeCase(s, "eq", constant<bo::cOpeq>(0.25), false, false);
}
void BM_Sin(benchmark::State& s)
{
    timeCase(s, "sin", bo::cOpsin(), false, false);
}
void BM_Db(benchmark::State& s)
{
    timeCase(s, "db", bo::cOpdb(), false, false);
}
void BM_Round(benchmark::State& s)
{
    timeCase(s, "round", bo::cOpround(), false, false);
}
void BM_Angle(benchmark::State& s)
{
    timeCase(s, "angle", bo::cOpToDegree<bo::cOpphase>(), true, true);
}
void BM_ComplexDiv(benchmark::State& s)
{
    bo::cOpDiv op;
    op.complexOperand = {3.0, -4.0};
    timeCase(s, "complex_div", op, true, true);
}
void BM_Spline(benchmark::State& s)
{
    timeCase(s, "spline", bo::cOprealsplineinterpol(splineTable(), false), false, false);
}

BENCHMARK(BM_Memcpy)->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Plus)->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Mult)->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Div)->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Eq)->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ComplexDiv)->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Sin)->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Db)->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Round)->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Angle)->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Spline)->Arg(small)->Unit(benchmark::kMillisecond)->Iterations(3);

void printFigures()
{
    std::printf("\nbest of the runs (bytes moved = read plus written)\n");
    for (std::uint64_t n : {small, large}) {
        const double limit = 2.0 * n * 2 * sizeof(double) / bestOf("memcpy", n);
        std::printf("%llu points: memcpy %.2f GB/s (the limit)\n",
                    static_cast<unsigned long long>(n), limit * 1e-9);
        for (const char* name : {"plus", "mult", "div", "eq"}) {
            // x and y read, x and y written.
            const double rate = n * 4 * sizeof(double) / bestOf(name, n);
            std::printf(
                "  c %-5s constant %8.2f ms  %6.2f GB/s  %5.0f %% of memcpy (goal >= 25 %%)\n",
                name, bestOf(name, n) * 1e3, rate * 1e-9, 100.0 * rate / limit);
        }
        std::printf("  complex / complex constant %8.2f ms, %.2f times real / real (goal <= 1.5)\n",
                    bestOf("complex_div", n) * 1e3, bestOf("complex_div", n) / bestOf("div", n));
        for (const char* name : {"sin", "db", "round", "angle"})
            std::printf("  %-6s %8.2f ms\n", name, bestOf(name, n) * 1e3);
    }
    std::printf("spline of %llu knots at %llu points %8.2f ms\n",
                static_cast<unsigned long long>(knots), static_cast<unsigned long long>(small),
                bestOf("spline", small) * 1e3);
    std::fflush(stdout);
}

// NumPy and SciPy on the same data, one thread, best of three runs each; prints the ratios
// of their times to ours.
const char* const numpyScript = R"(
import os, sys, time
import numpy as np
from scipy.interpolate import CubicSpline
ours = {}
for word in sys.argv[1:]:
    key, value = word.split('=')
    ours[key] = float(value)
def best(run):
    t = float('inf')
    for _ in range(3):
        start = time.perf_counter(); run(); t = min(t, time.perf_counter() - start)
    return t
for n in (1000000, 10000000):
    i = np.arange(n, dtype=np.float64)
    y = np.sin(i * 1e-4) * 3.0 + 0.25
    z = y + 1j * np.cos(i * 1e-4)
    for name, run in (('sin', lambda: np.sin(y)), ('db', lambda: 20.0 * np.log10(np.abs(y))),
                      ('round', lambda: np.round(y)), ('angle', lambda: np.angle(z, deg=True))):
        t = best(run)
        print('%d points: numpy %-6s %8.2f ms   numpy / ours: %.2f (goal >= 1)' % (n, name, t * 1e3, t / ours['%s/%d' % (name, n)]))
n = 1000000
y = np.sin(np.arange(n, dtype=np.float64) * 1e-4) * 3.0 + 0.25
knots = np.linspace(-4.0, 4.0, 10000)
spline = CubicSpline(knots, np.sin(knots), bc_type='natural')
t = best(lambda: spline(y))
print('scipy CubicSpline at %d points %8.2f ms   ours / scipy: %.2f (goal <= 2)' % (n, t * 1e3, ours['spline/%d' % n] / t))
)";

void runNumpy()
{
    benchSupport::runPythonPeer("qv_bench_single_curve", numpyScript,
                                benchSupport::keyedSeconds(bestTimes()),
                                "NumPy comparison failed (are python3-numpy and scipy installed?)");
}

}  // namespace

int main(int argc, char** argv)
{
    return benchSupport::runWithComparison(argc, argv, "--no_numpy", runNumpy, nullptr,
                                           printFigures);
}
