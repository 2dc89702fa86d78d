// The waveform functions on a curve of 10^7 points: fft(v, 10^6) (resampling and the
// transform), resample_waveform(v, xs) onto 10^6 x values and reduce_waveform(v, 1e-3),
// each through topLevelEvaluate; the machine's limit beside them is memcpy of the curve's
// bytes. NumPy's np.interp plus np.fft.fft on the same data is the peer of fft(v, 10^6)
// (goal: within twice its time); --no_numpy skips it. Run by hand:
//   taskset -c 2-7 build/bench/bench_waveform_functions [--no_numpy]
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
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

namespace codes = qv3::curvePlotProperties;

constexpr std::uint64_t sourcePoints = 10000000;
constexpr std::uint64_t resampledPoints = 1000000;
// The largest count fft(curve, n) resamples to (2^20 is above the resampling limit).
constexpr std::uint64_t transformPoints = 1000000;

std::map<std::string, double>& waveformBestTimes()
{
    static std::map<std::string, double> times;
    return times;
}
double& waveformBest(const std::string& name)
{
    return waveformBestTimes()
        .try_emplace(name, std::numeric_limits<double>::infinity())
        .first->second;
}

// v: a noisy sine over x = 0, 1e-6, ... (10^7 points).
struct cWaveformBenchData
{
    cWaveformBenchData()
    {
        section = container.addDataSection("bench", "/nonexistent/bench.csv");
        const auto* type = container.addType("v", codes::data_parameterized_double,
                                             qv3::curvePlotDataType::unit_volt);
        index = section->addVariable(type, "v");
        qv3::cCurvePlotVariable& curve = section->mVariables[index];
        curve.setSize(sourcePoints);
        double* x = curve.doubleValues();
        double* y = x + sourcePoints;
        for (std::uint64_t i = 0; i < sourcePoints; ++i) {
            x[i] = static_cast<double>(i) * 1e-6;
            y[i] = std::sin(x[i] * 300.0) + 0.01 * std::sin(static_cast<double>(i) * 0.7);
        }
    }
    qv3::cCurvePlotDataFile container;
    qv3::cCurvePlotDataSection* section = nullptr;
    unsigned index = 0;
};

cWaveformBenchData& waveformData()
{
    static cWaveformBenchData instance;
    return instance;
}

void timeWaveformFunction(benchmark::State& state, const char* name, const char* text)
{
    cWaveformBenchData& bench = waveformData();
    qv3::cWaveformExpressionEvaluator evaluator;
    evaluator.clearEvaluator();
    evaluator.initStd();
    evaluator.dataFile = &bench.container;
    evaluator.insertLoadedCurve("v", qv3::cPostProcessCurveDescription(bench.section, bench.index));
    qv3::cWaveformExpression xs;
    xs.setOperator(qv3::baseExpression::real_vector_type);
    for (std::uint64_t i = 0; i < resampledPoints; ++i)
        xs.doubleValues().push_back(static_cast<double>(i) * 9.99e-6);
    evaluator.insertUserDefinedExpression("xs", xs);
    qv3::cQvLogger logger;
    qv3::cWaveformExpressionParser parser(logger);
    qv3::cWaveformExpression parsed;
    if (!parser.parseString(text, parsed)) {
        state.SkipWithError("the expression did not parse");
        return;
    }
    bool ok = true;
    for (auto _ : state) {
        qv3::cWaveformExpression tree = parsed;
        const benchSupport::cBestWallTime watch(waveformBest(name));
        ok = evaluator.topLevelEvaluate(tree, true) == qv3::baseExpression::name_type && ok;
    }
    if (!ok)
        state.SkipWithError("the expression gave no curve");
}

void BM_WaveformMemcpy(benchmark::State& state)
{
    benchSupport::copyBytesOnce(state, sourcePoints * 2 * sizeof(double), waveformBest("memcpy"));
}
void BM_Fft(benchmark::State& s)
{
    timeWaveformFunction(s, "fft", "fft(v, 1000000)");
}
void BM_Resample(benchmark::State& s)
{
    timeWaveformFunction(s, "resample", "resample_waveform(v, xs)");
}
void BM_Reduce(benchmark::State& s)
{
    timeWaveformFunction(s, "reduce", "reduce_waveform(v, 1e-3)");
}
BENCHMARK(BM_WaveformMemcpy)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Fft)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Resample)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Reduce)->Unit(benchmark::kMillisecond)->Iterations(3);

void printWaveformFigures()
{
    const double memcpy = waveformBest("memcpy");
    if (!benchSupport::measured(memcpy))
        return;
    std::printf("\nmemcpy of the curve (%.0f points) %.2f ms, the limit\n",
                static_cast<double>(sourcePoints), memcpy * 1e3);
    const struct
    {
        const char* name;
        const char* text;
        double points;
    } rows[] = {{"fft", "fft(v, 10^6)", static_cast<double>(transformPoints)},
                {"resample", "resample_waveform to 10^6", static_cast<double>(resampledPoints)},
                {"reduce", "reduce_waveform(v, 1e-3)", static_cast<double>(sourcePoints)}};
    for (const auto& row : rows) {
        const double seconds = waveformBest(row.name);
        if (!benchSupport::measured(seconds))
            continue;
        std::printf("  %-26s %8.2f ms  %8.2f M points/s  %6.2f times memcpy\n", row.text,
                    seconds * 1e3, row.points / seconds * 1e-6, seconds / memcpy);
    }
    std::fflush(stdout);
}

// NumPy's interp onto the fft grid plus fft, best of three, one thread.
const char* const waveformNumpyScript = R"(
import sys, time
import numpy as np
ours = float(sys.argv[1])
n = 10000000
m = 1000000
x = np.arange(n, dtype=np.float64) * 1e-6
y = np.sin(x * 300.0) + 0.01 * np.sin(np.arange(n) * 0.7)
dt = (x[-1] - x[0]) / (m + 1)
def run():
    return np.fft.fft(np.interp(x[0] + np.arange(m) * dt, x, y))
t = float('inf')
for _ in range(3):
    start = time.perf_counter(); run(); t = min(t, time.perf_counter() - start)
print('numpy interp + fft of 10^6: %.2f ms; ours / numpy: %.2f (goal <= 2)' % (t * 1e3, ours / t))
)";

void runWaveformNumpy()
{
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, " %.9g", waveformBest("fft"));
    benchSupport::runPythonPeer("qv_bench_waveform_functions", waveformNumpyScript, seconds,
                                "NumPy comparison failed (is python3-numpy installed?)");
}

bool waveformFiguresPrinted = false;

}  // namespace

int main(int argc, char** argv)
{
    const int status = benchSupport::runWithComparison(argc, argv, "--no_numpy", [] {
        printWaveformFigures();
        waveformFiguresPrinted = true;
        runWaveformNumpy();
    });
    if (status == 0 && !waveformFiguresPrinted)
        printWaveformFigures();
    return status;
}
