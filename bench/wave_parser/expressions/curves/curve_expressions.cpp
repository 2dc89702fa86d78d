// Expressions over curves of 10^7 points, evaluated through topLevelEvaluate as a caller
// does (the computed curves of the previous evaluation dropped first):
//   - c1 + c2 on shared x and v*2 + 1: bytes read plus written against a memcpy's in the
//     same run (goal, warm: >= 25 %), cold (a fresh evaluator: its buffers allocated) and
//     warm (the evaluator's computed curves keep their buffers between evaluations);
//   - (v*2 + 1)/3: one computed curve rewritten twice; the temporary section's storage
//     against one curve's bytes (goal: 1);
//   - smooth_average(v, 10^5) against smooth_average(v, 2) (goal: at most 2 times);
// and NumPy on the same expressions, one thread (--no_numpy skips it). Run by hand:
//   taskset -c 2-7 build/bench/bench_curve_expressions [--no_numpy]
// It needs about 1.5 GB of memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"
#include "wave_parser/expressions/language/waveform_expression_parser.h"

namespace
{

using qv3::cPostProcessCurveDescription;
namespace codes = qv3::curvePlotProperties;

constexpr std::uint64_t points = 10000000;

std::map<std::string, double>& bestTimes()
{
    static std::map<std::string, double> times;
    return times;
}
double& best(const std::string& name)
{
    return bestTimes().try_emplace(name, std::numeric_limits<double>::infinity()).first->second;
}
double bestOf(const std::string& name)
{
    const auto it = bestTimes().find(name);
    return it == bestTimes().end() ? std::numeric_limits<double>::infinity() : it->second;
}

// v: y = sin(i * 1e-4) * 3 + 0.25 at x = i; c1 = v and c2 = cos(i * 1e-4) at the same x
// (one sweep variable shared by both, as the curves of one simulation).
struct cBenchData
{
    cBenchData()
    {
        section = container.addDataSection("bench", "/nonexistent/bench.csv");
        const auto* type = container.addType("v", codes::data_parameterized_double,
                                             qv3::curvePlotDataType::unit_volt);
        for (const char* name : {"v", "c2"}) {
            const unsigned index = section->addVariable(type, name);
            qv3::cCurvePlotVariable& curve = section->mVariables[index];
            curve.setSize(points);
            double* x = curve.doubleValues();
            double* y = x + points;
            for (std::uint64_t i = 0; i < points; ++i) {
                x[i] = static_cast<double>(i);
                const double t = static_cast<double>(i) * 1e-4;
                y[i] = std::string(name) == "v" ? std::sin(t) * 3.0 + 0.25 : std::cos(t);
            }
            curves[name] = cPostProcessCurveDescription(section, index);
        }
        curves["c1"] = curves["v"];
    }
    qv3::cCurvePlotDataFile container;
    qv3::cCurvePlotDataSection* section = nullptr;
    std::map<std::string, cPostProcessCurveDescription> curves;
};

cBenchData& data()
{
    static cBenchData instance;
    return instance;
}

struct cSession
{
    cSession()
    {
        evaluator.clearEvaluator();
        evaluator.initStd();
        evaluator.dataFile = &data().container;
        for (const auto& [name, curve] : data().curves)
            evaluator.insertLoadedCurve(name, curve);
    }
    qv3::cWaveformExpressionEvaluator evaluator;
};

qv3::cWaveformExpression parse(const std::string& text)
{
    qv3::cQvLogger logger;
    qv3::cWaveformExpressionParser parser(logger);
    qv3::cWaveformExpression tree;
    if (!parser.parseString(text, tree))
        std::fprintf(stderr, "cannot parse %s\n", text.c_str());
    return tree;
}

bool evaluateOnce(cSession& session, const qv3::cWaveformExpression& parsed)
{
    qv3::cWaveformExpression tree = parsed;
    return session.evaluator.topLevelEvaluate(tree, true) == qv3::baseExpression::name_type;
}

void timeExpression(benchmark::State& state, const char* name, const char* text, bool warm)
{
    cBenchData& bench = data();
    (void)bench;
    const qv3::cWaveformExpression parsed = parse(text);
    std::unique_ptr<cSession> session = std::make_unique<cSession>();
    if (warm && !evaluateOnce(*session, parsed))
        state.SkipWithError("the expression gave no curve");
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            session = std::make_unique<cSession>();
            state.ResumeTiming();
        }
        const benchSupport::cBestWallTime watch(
            best(std::string(name) + (warm ? "/warm" : "/cold")));
        benchmark::DoNotOptimize(evaluateOnce(*session, parsed));
    }
    if (std::string(name) == "chain") {
        // The storage the temporary section holds after the chain, against one curve.
        std::uint64_t bytes = 0;
        for (const auto& curve : session->evaluator.temporarySection().mVariables)
            bytes += curve.getAllocatedBytes();
        best("chain/storage") = static_cast<double>(bytes) / (points * 2.0 * sizeof(double));
        best("chain/curves") = static_cast<double>(session->evaluator.temporaryCurves.size());
    }
}

void BM_Memcpy(benchmark::State& state)
{
    benchSupport::copyBytesOnce(state, points * 2 * sizeof(double), best("memcpy"));
}

void BM_SumCold(benchmark::State& s)
{
    timeExpression(s, "sum", "c1 + c2", false);
}
void BM_SumWarm(benchmark::State& s)
{
    timeExpression(s, "sum", "c1 + c2", true);
}
void BM_LinearCold(benchmark::State& s)
{
    timeExpression(s, "linear", "v*2 + 1", false);
}
void BM_LinearWarm(benchmark::State& s)
{
    timeExpression(s, "linear", "v*2 + 1", true);
}
void BM_ChainWarm(benchmark::State& s)
{
    timeExpression(s, "chain", "(v*2 + 1)/3", true);
}
void BM_SmoothNarrow(benchmark::State& s)
{
    timeExpression(s, "smooth2", "smooth_average(v, 2)", true);
}
void BM_SmoothWide(benchmark::State& s)
{
    timeExpression(s, "smooth100000", "smooth_average(v, 100000)", true);
}

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SumCold)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SumWarm)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LinearCold)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LinearWarm)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ChainWarm)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SmoothNarrow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SmoothWide)->Unit(benchmark::kMillisecond)->Iterations(3);

void printFigures()
{
    const double n = points;
    const double limit = 2.0 * n * 2 * sizeof(double) / bestOf("memcpy");
    std::printf("\nbest of the runs, %.0f points (bytes moved = read plus written)\n", n);
    std::printf("memcpy %.2f GB/s (the limit)\n", limit * 1e-9);
    // c1 + c2: x and both y read, x and y written; v*2 + 1: x and y read and written, then
    // y read and written.
    const struct
    {
        const char* name;
        const char* text;
        double bytes;
    } rows[] = {{"sum", "c1 + c2", 5 * 8 * n}, {"linear", "v*2 + 1", 6 * 8 * n}};
    for (const auto& row : rows)
        for (const char* phase : {"cold", "warm"}) {
            const double seconds = bestOf(std::string(row.name) + "/" + phase);
            const double rate = row.bytes / seconds;
            std::printf("  %-10s %s %8.2f ms  %6.2f GB/s  %5.0f %% of memcpy%s\n", row.text, phase,
                        seconds * 1e3, rate * 1e-9, 100.0 * rate / limit,
                        std::string(phase) == "warm" ? " (goal >= 25 %)" : "");
        }
    std::printf("  (v*2 + 1)/3 warm %8.2f ms, %.0f computed curve(s), storage %.2f times one curve "
                "(goal 1)\n",
                bestOf("chain/warm") * 1e3, bestOf("chain/curves"), bestOf("chain/storage"));
    std::printf("  smooth_average(v, 100000) %8.2f ms, %.2f times smooth_average(v, 2) %8.2f ms "
                "(goal <= 2)\n",
                bestOf("smooth100000/warm") * 1e3,
                bestOf("smooth100000/warm") / bestOf("smooth2/warm"), bestOf("smooth2/warm") * 1e3);
    std::fflush(stdout);
    auto& report = benchSupport::ratioReport();
    for (const auto& row : rows) {
        auto& r = report.row(std::string(row.text) + " warm");
        r.bytes = row.bytes;
        r.seconds = bestOf(std::string(row.name) + "/warm");
        r.limits.push_back(
            {"memcpy", bestOf("memcpy") * row.bytes / (2.0 * n * 2 * sizeof(double))});
    }
}

// NumPy on the same expressions, best of three, one thread; the ratios of its times to ours.
const char* const numpyScript = R"(
import sys, time
import numpy as np
ours = {}
for word in sys.argv[1:]:
    key, value = word.split('=')
    ours[key] = float(value)
def best(run):
    t = float('inf')
    for _ in range(3):
        start = time.perf_counter(); run(); t = min(t, time.perf_counter() - start)
    return t
n = 10000000
i = np.arange(n, dtype=np.float64)
v = np.sin(i * 1e-4) * 3.0 + 0.25
c2 = np.cos(i * 1e-4)
def smooth(y, w):
    c = np.concatenate(([0.0], np.cumsum(y)))
    k = np.arange(n)
    h = np.minimum(np.minimum(k, n - 1 - k), w)
    return (c[k + h + 1] - c[k - h]) / (2 * h + 1)
for name, text, run in (('sum', 'c1 + c2', lambda: (i.copy(), v + c2)),
                        ('linear', 'v*2 + 1', lambda: (i.copy(), v * 2 + 1)),
                        ('chain', '(v*2 + 1)/3', lambda: (i.copy(), (v * 2 + 1) / 3)),
                        ('smooth100000', 'smooth_average(v, 100000)', lambda: smooth(v, 100000))):
    t = best(run)
    print('numpy %-26s %8.2f ms   numpy / ours (warm): %.2f' % (text, t * 1e3, t / ours[name + '/warm']))
)";

void runNumpy()
{
    benchSupport::runPythonPeer("qv_bench_curve_expressions", numpyScript,
                                benchSupport::keyedSeconds(bestTimes()),
                                "NumPy comparison failed (is python3-numpy installed?)");
}

}  // namespace

int main(int argc, char** argv)
{
    return benchSupport::runWithComparison(argc, argv, "--no_numpy", runNumpy, nullptr,
                                           printFigures);
}
