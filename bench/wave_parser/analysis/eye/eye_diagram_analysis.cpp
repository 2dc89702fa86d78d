// Cost of the eye-diagram fold: 10^7 samples of a noisy NRZ bit sequence (40 samples per bit)
// cut into sections and folded into a 400 x 240 grid on all cores, next to its peer, the same
// fold on one thread, and to the machine's limit, reading the samples once; the whole
// analysis (fold, levels and crossings, rise and fall times) on the same curve; and the fold
// of 10^6 samples into grids from 400 x 240 to 3200 x 1920 at 4 and 32 samples per bit.
// After the benchmarks the best times are printed as ratios (benchSupport::ratioReport). Run by hand:
//   build/bench/bench_eye_diagram_analysis [--benchmark_filter=...]
#include "wave_parser/analysis/eye/eye_diagram_analysis.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench_support.h"

namespace
{

constexpr double eyeBenchPeriod = 1e-9;

// A PRBS7 sequence with ramps of 0.25 T between the bits and Gaussian noise of 0.02.
struct cEyeBenchCurve
{
    cEyeBenchCurve(std::size_t samples, unsigned samplesPerBit)
    {
        x.resize(samples);
        y.resize(samples);
        std::mt19937_64 generator(7);
        std::normal_distribution<double> noise(0, 0.02);
        unsigned state = 0x7F;
        std::vector<int> bits(samples / samplesPerBit + 2);
        for (int& bit : bits) {
            bit = ((state >> 6) ^ (state >> 5)) & 1;
            state = ((state << 1) | static_cast<unsigned>(bit)) & 0x7F;
        }
        const double dt = eyeBenchPeriod / samplesPerBit;
        const double half = 0.125 * eyeBenchPeriod;
        for (std::size_t i = 0; i < samples; ++i) {
            const double t = static_cast<double>(i) * dt;
            const auto k = static_cast<std::size_t>(t / eyeBenchPeriod);
            const auto b = static_cast<std::size_t>(std::lround(t / eyeBenchPeriod));
            double v = bits[k];
            const double offset = t - static_cast<double>(b) * eyeBenchPeriod;
            if (b >= 1 && std::fabs(offset) < half)
                v = bits[b - 1] + (bits[b] - bits[b - 1]) * (offset + half) / (2 * half);
            x[i] = t;
            y[i] = v + noise(generator);
        }
    }
    std::vector<double> x;
    std::vector<double> y;
};

const cEyeBenchCurve& eyeBenchCurve(std::size_t samples, unsigned samplesPerBit)
{
    static std::map<std::pair<std::size_t, unsigned>, cEyeBenchCurve> curves;
    const auto key = std::make_pair(samples, samplesPerBit);
    auto found = curves.find(key);
    if (found == curves.end())
        found = curves.emplace(key, cEyeBenchCurve(samples, samplesPerBit)).first;
    return found->second;
}

// Options as the owner of a plot of binsX by binsY sets them for this curve (two intervals
// shown, y from -0.2 to 1.2).
qv3::cEyeDiagramAnalysisOptions eyeBenchOptions(unsigned binsX, unsigned binsY)
{
    qv3::cEyeDiagramAnalysisOptions options;
    options.setNumberOfBinsX(binsX);
    options.setNumberOfBinsY(binsY);
    options.setTimeInterval(eyeBenchPeriod);
    options.setTriggerMode(1);
    options.setNumberShownIntervals(2);
    options.setScaleX(binsX / (2 * eyeBenchPeriod));
    options.setOffsetY(-0.2);
    options.setScaleY(binsY / 1.4);
    return options;
}

// Best wall seconds of the cases the closing report compares (infinity until measured).
double foldAllBest = std::numeric_limits<double>::infinity();
double foldOneBest = std::numeric_limits<double>::infinity();
double readBest = std::numeric_limits<double>::infinity();
double wholeBest = std::numeric_limits<double>::infinity();

// Sections and fold of 10^7 samples; range(0) threads (0: all).
void BM_FoldTenMillion(benchmark::State& state)
{
    const cEyeBenchCurve& curve = eyeBenchCurve(10000000, 40);
    const qv3::cEyeDiagramAnalysisOptions options = eyeBenchOptions(400, 240);
    qv3::cEyeDiagramCurveData record;
    record.binningVector.assign(400 * 240, 0.0);
    record.setCurrentCurveIndex(0);
    qv3::cEyeDiagramAnalysis analysis(options, record);
    analysis.setNumberOfThreads(static_cast<unsigned>(state.range(0)));
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(state.range(0) == 1 ? foldOneBest : foldAllBest);
        if (!analysis.computeEyeDiagram(curve.x.data(), curve.y.data(), 1,
                                        static_cast<unsigned>(curve.x.size()), 0.0, 1.0)) {
            state.SkipWithError(analysis.message.c_str());
            return;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * curve.x.size()));
}
BENCHMARK(BM_FoldTenMillion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The machine's limit: the samples read once.
void BM_ReadTenMillion(benchmark::State& state)
{
    const cEyeBenchCurve& curve = eyeBenchCurve(10000000, 40);
    double sum = 0;
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(readBest);
        for (std::size_t i = 0; i < curve.x.size(); ++i)
            sum += curve.x[i] + curve.y[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * curve.x.size()));
}
BENCHMARK(BM_ReadTenMillion)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole analysis in the owner's order on all cores.
void BM_WholeAnalysisTenMillion(benchmark::State& state)
{
    const cEyeBenchCurve& curve = eyeBenchCurve(10000000, 40);
    const qv3::cEyeDiagramAnalysisOptions options = eyeBenchOptions(400, 240);
    const auto count = static_cast<unsigned>(curve.x.size());
    for (auto _ : state) {
        const benchSupport::cBestWallTime watch(wholeBest);
        qv3::cEyeDiagramCurveData record;
        record.binningVector.assign(400 * 240, 0.0);
        record.setCurrentCurveIndex(0);
        qv3::cEyeDiagramAnalysis analysis(options, record);
        if (!analysis.computeEyeDiagram(curve.x.data(), curve.y.data(), 1, count, 0.0, 1.0) ||
            !analysis.computeEyeDiagramMeasurements() ||
            !analysis.computeRiseFallTimes(curve.x.data(), curve.y.data(), 1, count)) {
            state.SkipWithError(analysis.message.c_str());
            return;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * curve.x.size()));
}
BENCHMARK(BM_WholeAnalysisTenMillion)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10^6 samples into grids of range(0) x range(1) at range(2) samples per bit, all cores.
void BM_FoldGrid(benchmark::State& state)
{
    const auto binsX = static_cast<unsigned>(state.range(0));
    const auto binsY = static_cast<unsigned>(state.range(1));
    const auto samplesPerBit = static_cast<unsigned>(state.range(2));
    const cEyeBenchCurve& curve = eyeBenchCurve(1000000, samplesPerBit);
    const qv3::cEyeDiagramAnalysisOptions options = eyeBenchOptions(binsX, binsY);
    qv3::cEyeDiagramCurveData record;
    record.binningVector.assign(static_cast<std::size_t>(binsX) * binsY, 0.0);
    record.setCurrentCurveIndex(0);
    qv3::cEyeDiagramAnalysis analysis(options, record);
    for (auto _ : state) {
        if (!analysis.computeEyeDiagram(curve.x.data(), curve.y.data(), 1,
                                        static_cast<unsigned>(curve.x.size()), 0.0, 1.0)) {
            state.SkipWithError(analysis.message.c_str());
            return;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * curve.x.size()));
}
BENCHMARK(BM_FoldGrid)
    ->ArgsProduct({{400, 800, 1600, 3200}, {240}, {4, 32}})
    ->Args({3200, 1920, 4})
    ->Args({3200, 1920, 32})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (!benchSupport::runBenchmarks(argc, argv))
        return 1;
    const double samples = 1e7;
    if (benchSupport::measured(foldAllBest)) {
        benchSupport::cRatioReport::cRow& fold =
            benchSupport::ratioReport().row("fold 10^7 samples, 400 x 240");
        fold.bytes = samples * 2 * sizeof(double);
        fold.seconds = foldAllBest;
        if (benchSupport::measured(readBest))
            fold.limits.push_back({"read once", readBest});
        if (benchSupport::measured(foldOneBest))
            fold.peers.push_back({"one thread", foldOneBest});
    }
    if (benchSupport::measured(wholeBest)) {
        benchSupport::cRatioReport::cRow& whole =
            benchSupport::ratioReport().row("whole analysis of 10^7 samples");
        whole.bytes = samples * 2 * sizeof(double);
        whole.seconds = wholeBest;
        if (benchSupport::measured(readBest))
            whole.limits.push_back({"read once", readBest});
    }
    if (!benchSupport::ratioReport().empty())
        benchSupport::ratioReport().print();
    if (benchSupport::measured(foldAllBest))
        std::printf("fold of 10^7 samples on all cores: %.3f s (target: under 1 s)\n", foldAllBest);
    return 0;
}
