// Cost of the FFT analysis of a 2^20-point curve end to end (sampling, window, transform,
// result curve) next to the bare real transform of the same size, and of convolutions of
// two curves of 10^5 and 10^6 samples, with the resampling of both curves timed apart.
// After the benchmarks SciPy's fftconvolve is timed on the same sizes through
// /usr/bin/python3. Run by hand:
//   build/bench/bench_fft_analysis [--benchmark_filter=...] [--no_scipy]
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "wave_parser/analysis/convolution_analysis.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/analysis/fft_analysis.h"
#include "wave_parser/analysis/fft_analysis_arguments.h"
#include "wave_parser/analysis/fft_analysis_options.h"
#include "wave_parser/numeric/fft_backend.h"

using namespace qv3::curvePlotProperties;
using qv3::double_complex;

namespace
{

std::vector<double> randomValues(std::size_t count, unsigned seed)
{
    std::mt19937_64 generator(seed);
    std::uniform_real_distribution<double> uniform(-1, 1);
    std::vector<double> values(count);
    for (double& value : values)
        value = uniform(generator);
    return values;
}

// A container with a data section of parameterized curves sampled every millisecond and
// an empty results section.
struct cData
{
    cData()
    {
        data = container.addDataSection("data", "/nonexistent/bench_fft_analysis.csv");
        results =
            container.addDataSection("results", "/nonexistent/bench_fft_analysis_results.csv");
    }

    unsigned addCurve(const std::string& name, std::size_t n, unsigned seed)
    {
        const auto* type =
            container.addType("v", data_parameterized_double, qv3::curvePlotDataType::unit_volt);
        const unsigned index = data->addVariable(type, name);
        qv3::cCurvePlotVariable& curve = data->mVariables[index];
        curve.mXAxisType =
            container.addType("time", data_double, qv3::curvePlotDataType::unit_second);
        curve.setSize(n);
        double* x = curve.doubleValues();
        const std::vector<double> y = randomValues(n, seed);
        for (std::size_t i = 0; i < n; ++i) {
            x[i] = static_cast<double>(i) * 0.001;
            x[n + i] = y[i];
        }
        return index;
    }

    qv3::cCurvePlotDataFile container;
    qv3::cCurvePlotDataSection* data;
    qv3::cCurvePlotDataSection* results;
};

// The whole analysis with a Hann window; after the first run the result curve is
// recomputed in place, as the viewer does for an analysis window.
void BM_AnalysisEndToEnd(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    cData data;
    const unsigned index = data.addCurve("v", n, 1);
    qv3::cFFTAnalysisOptions options;
    options.setDimension(static_cast<std::int64_t>(n));
    options.setSamplingFrequency(1000);
    options.windowFunctionType() = qv3::FFTAnalysisOptions::window_hann;
    qv3::cFFTAnalysis analysis(options, *data.results, data.container);
    qv3::cFFTAnalysisArguments args;
    args.setFirstArgumentCurve(data.data, index);
    if (!analysis.computeFFTAndAddCurve(args)) {
        state.SkipWithError(analysis.errorText.c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis.computeFFTAndAddCurve(args));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

void BM_BareRealTransform(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<double> x = randomValues(n, 1);
    std::vector<double_complex> out(n / 2 + 1);
    qv3::fftBackend::transformRealForward(x.data(), out.data(), n);
    for (auto _ : state) {
        qv3::fftBackend::transformRealForward(x.data(), out.data(), n);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

// A convolution of two curves of n samples, from loading to the result curve (removed
// again after each run).
void BM_Convolution(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    cData data;
    const unsigned a = data.addCurve("a", n, 1);
    const unsigned b = data.addCurve("b", n, 2);
    qv3::cFFTAnalysisOptions options;
    options.setSamplingFrequency(1000);
    qv3::cConvolutionAnalysis analysis(options, *data.results, data.container);
    for (auto _ : state) {
        if (!analysis.computeConvolutionAndAddCurve(*data.data, a, *data.data, b)) {
            state.SkipWithError(analysis.getErrorText().c_str());
            return;
        }
        data.results->mVariables.pop_back();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

// The resampling of both curves onto the convolution's grid alone.
void BM_ConvolutionResampling(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    cData data;
    const unsigned a = data.addCurve("a", n, 1);
    const unsigned b = data.addCurve("b", n, 2);
    std::vector<double> slot(2 * n);
    qv3::cFFTAnalysisCommon sampler;
    const double end = static_cast<double>(n - 1) * 0.001;
    for (auto _ : state) {
        for (const unsigned index : {a, b})
            sampler.resampleVectorOnInterval(*data.data, data.data->mVariables[index], 0, end,
                                             0.001, slot.data(), nullptr, slot.size());
        benchmark::DoNotOptimize(slot.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

BENCHMARK(BM_AnalysisEndToEnd)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRealTransform)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convolution)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvolutionResampling)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

const char* const scipyScript = R"(
import sys, time
import numpy as np
import scipy.signal as signal
for n in [int(a) for a in sys.argv[1:]]:
    rng = np.random.default_rng(n)
    a = rng.uniform(-1, 1, n)
    b = rng.uniform(-1, 1, n)
    repeats = max(3, min(50, 10**7 // n))
    best = float('inf')
    for _ in range(repeats):
        start = time.perf_counter()
        signal.fftconvolve(a, b) * 0.001
        best = min(best, time.perf_counter() - start)
    print('scipy fftconvolve n=%-9d %10.2f ms' % (n, best * 1e3))
    sys.stdout.flush()
)";

void runScipy()
{
    FILE* python = popen("/usr/bin/python3 - 100000 1000000", "w");
    if (python == nullptr) {
        std::perror("popen");
        return;
    }
    std::fputs(scipyScript, python);
    if (pclose(python) != 0)
        std::fprintf(stderr, "SciPy comparison failed (is python3-scipy installed?)\n");
}

}  // namespace

int main(int argc, char** argv)
{
    return benchSupport::runWithComparison(argc, argv, "--no_scipy", runScipy);
}
