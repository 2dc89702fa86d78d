// Algebraic curves and expression test scripts:
//   - 2*sin(2*Pi*50*t) + t^2 sampled at 10^6 points (one evaluation over the whole x array)
//     against the same formula in NumPy on the same grid (goal: at most twice NumPy's time)
//     and against a memcpy of the curve's bytes in the same run (the machine's limit);
//   - a request the last sampling covers (answered without evaluating);
//   - a script of 1,000 lines (evaluate_expression checks) in lines per second.
// NumPy runs on one thread (--no_numpy skips it). Run by hand:
//   taskset -c 2-7 build/bench/bench_algebraic_curves [--no_numpy]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>
#include <map>
#include <string>

#include "bench_support.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/expressions/curves/algebraic_curve.h"
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"
#include "wave_parser/expressions/language/waveform_expression_parser.h"

namespace
{

constexpr std::uint64_t samplePoints = 1000000;
constexpr int scriptLines = 1000;
const char* const formula = "2*sin(2*Pi*50*t) + t^2";

std::map<std::string, double>& bestTimes()
{
    static std::map<std::string, double> times;
    return times;
}
double& best(const std::string& name)
{
    return bestTimes().try_emplace(name, std::numeric_limits<double>::infinity()).first->second;
}

// A section with the algebraic curve y = formula.
struct cAlgebraicBench
{
    cAlgebraicBench()
    {
        section = container.addDataSection("bench", "/nonexistent/bench.calc");
        qv3::cWaveformExpression expression;
        qv3::cWaveformExpressionParser parser;
        if (!parser.parseString(formula, expression))
            std::fprintf(stderr, "cannot parse %s\n", formula);
        static_cast<void>(
            section->defineOrUpdateAlgebraicCurve(container, formula, "y", expression, index));
    }
    // Samples [0, 1] at samplePoints points; true when values were computed.
    bool sample(double step = 1.0 / (samplePoints - 1))
    {
        qv3::cPostProcessCurveDescription reference(section, index);
        return section->mVariables[index].updateAlgebraicCurveValues(reference, 0.0, 1.0, step,
                                                                     false, 0.0);
    }
    qv3::cCurvePlotDataFile container;
    qv3::cCurvePlotDataSection* section = nullptr;
    unsigned index = 0;
};

void BM_Memcpy(benchmark::State& state)
{
    benchSupport::copyBytesOnce(state, samplePoints * 2 * sizeof(double), best("memcpy"));
}

void BM_Sample(benchmark::State& state)
{
    cAlgebraicBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        // A definition again forgets the last sampling, so the next request recomputes.
        qv3::cCurvePlotVariable& curve = bench.section->mVariables[bench.index];
        curve.mAlgebraicCurve->defineAlgebraicCurve(formula,
                                                    curve.mAlgebraicCurve->getExpression());
        state.ResumeTiming();
        const benchSupport::cBestWallTime watch(best("sample"));
        if (!bench.sample())
            state.SkipWithError("no values");
    }
    if (bench.section->mVariables[bench.index].getNumberOfValues() != samplePoints)
        state.SkipWithError("wrong number of values");
}

void BM_CoveredRequest(benchmark::State& state)
{
    cAlgebraicBench bench;
    static_cast<void>(bench.sample());
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(best("covered"));
        if (bench.sample(2.0 / samplePoints))
            state.SkipWithError("a covered request was computed");
    }
}

void BM_Script(benchmark::State& state)
{
    const benchSupport::cBenchFolder folder("qv_bench_algebraic_script");
    const std::string path = folder.file("script.txt");
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        state.SkipWithError("no script file");
        return;
    }
    for (int i = 0; i < scriptLines / 3; ++i)
        std::fprintf(file, "evaluate_expression\nsin(%d*0.001)^2 + cos(%d*0.001)^2\n1\n", i, i);
    std::fclose(file);
    qv3::cCurvePlotDataFile container;
    for (auto _ : state) {
        qv3::cWaveformExpressionEvaluator evaluator;
        evaluator.clearEvaluator();
        evaluator.dataFile = &container;
        const benchSupport::cBestWallTime watch(best("script"));
        if (!evaluator.executeTestFile(path))
            state.SkipWithError("the script failed");
    }
}

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Sample)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CoveredRequest)->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK(BM_Script)->Unit(benchmark::kMillisecond)->Iterations(10);

void printFigures()
{
    const double bytes = samplePoints * 2.0 * sizeof(double);
    std::printf("\nbest of the runs\n");
    std::printf("  sampling %llu points: %.2f ms (memcpy of the curve's bytes %.3f ms: %.1f %% "
                "of the limit's speed)\n",
                static_cast<unsigned long long>(samplePoints), best("sample") * 1e3,
                best("memcpy") * 1e3, 100.0 * best("memcpy") / best("sample"));
    std::printf("  covered request: %.2f us (%.0f times faster than sampling)\n",
                best("covered") * 1e6, best("sample") / best("covered"));
    std::printf("  script of %d lines: %.2f ms, %.0f lines/s\n", scriptLines, best("script") * 1e3,
                (scriptLines / 3 * 3) / best("script"));
    std::fflush(stdout);
    auto& row = benchSupport::ratioReport().row("sample 10^6 points");
    row.bytes = bytes;
    row.seconds = best("sample");
    row.limits.push_back({"memcpy", best("memcpy")});
}

// NumPy: the same formula on the same grid, best of five, one thread.
const char* const numpyScript = R"(
import sys, time
import numpy as np
ours = {}
for word in sys.argv[1:]:
    key, value = word.split('=')
    ours[key] = float(value)
n = 1000000
step = 1.0 / (n - 1)
def run():
    t = np.arange(n) * step
    t[-1] = 1.0
    return 2 * np.sin(2 * np.pi * 50 * t) + t ** 2
best = float('inf')
for _ in range(5):
    start = time.perf_counter(); run(); best = min(best, time.perf_counter() - start)
print('numpy 2*sin(2*Pi*50*t) + t^2 at %d points %8.2f ms   ours / numpy: %.2f (goal <= 2)'
      % (n, best * 1e3, ours['sample'] / best))
)";

}  // namespace

int main(int argc, char** argv)
{
    return benchSupport::runWithComparison(
        argc, argv, "--no_numpy",
        [] {
            benchSupport::runPythonPeer("qv_bench_algebraic_curves", numpyScript,
                                        benchSupport::keyedSeconds(bestTimes()),
                                        "NumPy comparison failed (is python3-numpy installed?)");
        },
        nullptr, printFigures);
}
