// The spectrum entries of the waveform data interface against the analyses they run: an
// FFT of 2^20 points (FFTComputeFFT) and a convolution and a cross-correlation of two curves
// of 10^6 points (FFTComputeConvolution, FFTComputeCrossCorrelation), each through the
// interface and through the analysis object alone (goal: the entries add under 10 %). The
// machine's limit beside them is memcpy of the 2^20-point curve; NumPy's rfft and SciPy's
// fftconvolve on the same data are the peers (goal: within twice their time); --no_numpy
// skips them. Run by hand:
//   taskset -c 2-7 build/bench/bench_waveform_parser_spectrum [--no_numpy]
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "bench_support.h"
#include "wave_parser/analysis/convolution_analysis.h"
#include "wave_parser/analysis/fft_analysis.h"
#include "wave_parser/analysis/fft_analysis_arguments.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"

namespace
{

constexpr int fftPoints = 1 << 20;
constexpr int convolutionPoints = 1000000;
constexpr double samplingFrequency = 1e6;

std::map<std::string, double>& spectrumBestTimes()
{
    static std::map<std::string, double> times;
    return times;
}
double& spectrumBest(const std::string& name)
{
    return spectrumBestTimes()
        .try_emplace(name, std::numeric_limits<double>::infinity())
        .first->second;
}

// The curve of values y(k) = sin(0.001 k) + 0.3 sin(0.37 k + seed) at x = k / fs.
std::vector<double> spectrumBenchPairs(int n, double seed)
{
    std::vector<double> pairs;
    pairs.reserve(2 * static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        pairs.push_back(k / samplingFrequency);
        pairs.push_back(std::sin(0.001 * k) + 0.3 * std::sin(0.37 * k + seed));
    }
    return pairs;
}

// Source section: curve 0 of 2^20 points, curves 1 and 2 of 10^6; an empty result section.
struct cSpectrumBenchData
{
    cSpectrumBenchData()
    {
        source = wp.addSection("source");
        result = wp.addSection("result");
        const std::vector<std::pair<int, double>> curves = {
            {fftPoints, 0.0}, {convolutionPoints, 0.5}, {convolutionPoints, 1.5}};
        for (const auto& [n, seed] : curves) {
            const int curve = wp.addCurve(source);
            const std::vector<double> pairs = spectrumBenchPairs(n, seed);
            ok = wp.addPointsToCurve(source, curve, n, pairs.data()) == 0 && ok;
        }
        wp.mFFTOptions.setDimension(fftPoints);
        wp.mFFTOptions.setSamplingFrequency(samplingFrequency);
        wp.mConvolutionOptions.setSamplingFrequency(samplingFrequency);
    }
    qv3::cCurvePlotDataSection& section(int id)
    {
        return *container.findSectionFromId(static_cast<std::uint32_t>(id));
    }
    qv3::cCurvePlotDataFile container;
    qv3::cQvWaveformParserInterface wp{container};
    int source = 0;
    int result = 0;
    bool ok = true;
};

cSpectrumBenchData& spectrumData()
{
    static cSpectrumBenchData instance;
    return instance;
}

enum class spectrumKind
{
    fft,
    convolution,
    correlation
};

// One computation through the entry or the analysis alone; the result curve goes again
// outside the timed part.
void timeSpectrum(benchmark::State& state, const char* name, spectrumKind kind, bool entry)
{
    cSpectrumBenchData& bench = spectrumData();
    if (!bench.ok) {
        state.SkipWithError("the curves could not be made");
        return;
    }
    qv3::cCurvePlotDataSection& source = bench.section(bench.source);
    qv3::cCurvePlotDataSection& result = bench.section(bench.result);
    bool ok = true;
    for (auto _ : state) {
        {
            const benchSupport::cBestWallTime watch(spectrumBest(name));
            const auto s = static_cast<unsigned>(bench.source);
            const auto r = static_cast<unsigned>(bench.result);
            if (entry) {
                switch (kind) {
                case spectrumKind::fft:
                    ok = bench.wp.FFTComputeFFT(bench.source, 0, bench.result) == 0 && ok;
                    break;
                case spectrumKind::convolution:
                    ok = bench.wp.FFTComputeConvolution(s, 1, s, 2, r) == 0 && ok;
                    break;
                case spectrumKind::correlation:
                    ok = bench.wp.FFTComputeCrossCorrelation(s, 1, s, 2, r) == 0 && ok;
                    break;
                }
            } else if (kind == spectrumKind::fft) {
                const unsigned n = result.addVariable(source.mVariables[0].getType(), "");
                qv3::cFFTAnalysisOptions options = bench.wp.mFFTOptions;
                qv3::cFFTAnalysis analysis(options, result, bench.container);
                qv3::cFFTAnalysisArguments arguments;
                arguments.setFirstArgumentCurve(&source, 0);
                arguments.setResultCurve(&result, n);
                ok = analysis.computeFFTAndAddCurve(arguments) && ok;
            } else {
                qv3::cFFTAnalysisOptions options = bench.wp.mConvolutionOptions;
                qv3::cConvolutionAnalysis analysis(options, result, bench.container);
                ok = (kind == spectrumKind::convolution
                          ? analysis.computeConvolutionAndAddCurve(source, 1, source, 2)
                          : analysis.computeCrossCorrelationAndAddCurve(source, 1, source, 2)) &&
                     ok;
            }
        }
        result.mVariables.clear();
    }
    if (!ok)
        state.SkipWithError("a computation failed");
}

void BM_SpectrumMemcpy(benchmark::State& state)
{
    benchSupport::copyBytesOnce(state, static_cast<std::size_t>(fftPoints) * 2 * sizeof(double),
                                spectrumBest("memcpy"));
}
void BM_EntryFFT(benchmark::State& s)
{
    timeSpectrum(s, "entry_fft", spectrumKind::fft, true);
}
void BM_AnalysisFFT(benchmark::State& s)
{
    timeSpectrum(s, "analysis_fft", spectrumKind::fft, false);
}
void BM_EntryConvolution(benchmark::State& s)
{
    timeSpectrum(s, "entry_convolution", spectrumKind::convolution, true);
}
void BM_AnalysisConvolution(benchmark::State& s)
{
    timeSpectrum(s, "analysis_convolution", spectrumKind::convolution, false);
}
void BM_EntryCorrelation(benchmark::State& s)
{
    timeSpectrum(s, "entry_correlation", spectrumKind::correlation, true);
}
void BM_AnalysisCorrelation(benchmark::State& s)
{
    timeSpectrum(s, "analysis_correlation", spectrumKind::correlation, false);
}
BENCHMARK(BM_SpectrumMemcpy)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AnalysisFFT)->Unit(benchmark::kMillisecond)->Iterations(12);
BENCHMARK(BM_EntryFFT)->Unit(benchmark::kMillisecond)->Iterations(12);
BENCHMARK(BM_AnalysisConvolution)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EntryConvolution)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AnalysisCorrelation)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EntryCorrelation)->Unit(benchmark::kMillisecond)->Iterations(3);

void printSpectrumFigures()
{
    const double memcpy = spectrumBest("memcpy");
    if (!benchSupport::measured(memcpy))
        return;
    std::printf("\nmemcpy of the 2^20-point curve %.2f ms, the limit\n", memcpy * 1e3);
    for (const char* kind : {"fft", "convolution", "correlation"}) {
        const double entry = spectrumBest(std::string("entry_") + kind);
        const double analysis = spectrumBest(std::string("analysis_") + kind);
        if (!benchSupport::measured(entry) || !benchSupport::measured(analysis))
            continue;
        std::printf("  %-12s entry %8.2f ms  analysis %8.2f ms  entry / analysis %5.3f "
                    "(goal < 1.10)  %7.1f times memcpy\n",
                    kind, entry * 1e3, analysis * 1e3, entry / analysis, entry / memcpy);
    }
    std::fflush(stdout);
}

// NumPy's rfft of 2^20 samples and SciPy's fftconvolve of two 10^6-sample signals (the
// correlation as the convolution with the first one reversed), best of three, one thread.
const char* const spectrumNumpyScript = R"(
import sys, time
import numpy as np
import scipy.signal as signal
ours = dict(word.split('=') for word in sys.argv[1:])
def best(run):
    t = float('inf')
    for _ in range(3):
        start = time.perf_counter(); run(); t = min(t, time.perf_counter() - start)
    return t
def values(n, seed):
    k = np.arange(n, dtype=np.float64)
    return np.sin(0.001 * k) + 0.3 * np.sin(0.37 * k + seed)
s = values(1 << 20, 0.0)
a = values(1000000, 0.5)
b = values(1000000, 1.5)
dt = 1e-6
peers = {'fft': best(lambda: np.fft.rfft(s) / len(s)),
         'convolution': best(lambda: signal.fftconvolve(a, b) * dt),
         'correlation': best(lambda: signal.fftconvolve(b, a[::-1]) * dt)}
for kind, t in peers.items():
    mine = float(ours.get('entry_' + kind, 'nan'))
    print('%-12s numpy/scipy %8.2f ms; entry / peer: %.2f (goal <= 2)' % (kind, t * 1e3, mine / t))
)";

void runSpectrumNumpy()
{
    std::map<std::string, double> entries;
    for (const char* kind : {"entry_fft", "entry_convolution", "entry_correlation"})
        entries[kind] = spectrumBest(kind);
    benchSupport::runPythonPeer(
        "qv_bench_waveform_parser_spectrum", spectrumNumpyScript,
        benchSupport::keyedSeconds(entries),
        "NumPy comparison failed (are python3-numpy and -scipy installed?)");
}

bool spectrumFiguresPrinted = false;

}  // namespace

int main(int argc, char** argv)
{
    const int status = benchSupport::runWithComparison(argc, argv, "--no_numpy", [] {
        printSpectrumFigures();
        spectrumFiguresPrinted = true;
        runSpectrumNumpy();
    });
    if (status == 0 && !spectrumFiguresPrinted)
        printSpectrumFigures();
    return status;
}
