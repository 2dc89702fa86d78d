// Min/max levels for fast redraw: the levels of 10^8 doubles (800 MB; QV_BENCH_LEVEL_POINTS
// sets another count) built from scratch, next to the machine's limit, memcpy of the same
// values into memory already touched. Bound: the build reaches at least 25 % of memcpy's
// speed (the ratio printed as "memcpy ... x" is memcpy's time over the build's).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "bench_support.h"
#include "wave_parser/curves/buffers/curve_plot_data.h"

namespace
{

std::size_t levelsBenchPoints()
{
    if (const char* text = std::getenv("QV_BENCH_LEVEL_POINTS"))
        return static_cast<std::size_t>(std::strtoull(text, nullptr, 10));
    return 100'000'000;
}

std::vector<double>* levelsBenchValues = nullptr;
qv3::cCurvePlotData* levelsBenchBuffer = nullptr;
double levelsBenchBest = std::numeric_limits<double>::infinity();
double levelsBenchCopyBest = std::numeric_limits<double>::infinity();

void BM_BuildLevels(benchmark::State& state)
{
    for (auto _ : state) {
        levelsBenchBuffer->dropLevels();
        const benchSupport::cBestWallTime watch(levelsBenchBest);
        levelsBenchBuffer->buildLevels(qv3::curvePlotLevels::element_double);
        benchmark::DoNotOptimize(levelsBenchBuffer->getLevels());
    }
    state.SetItemsProcessed(
        static_cast<std::int64_t>(state.iterations() * levelsBenchValues->size()));
}
BENCHMARK(BM_BuildLevels)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MemcpyValues(benchmark::State& state)
{
    benchSupport::copyValuesOnce(state, *levelsBenchValues, levelsBenchCopyBest);
}
BENCHMARK(BM_MemcpyValues)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t n = levelsBenchPoints();
    std::vector<double> values(n);
    for (std::size_t i = 0; i < n; ++i)
        values[i] = std::sin(1e-5 * static_cast<double>(i)) + 1e-3 * static_cast<double>(i % 7);
    qv3::cCurvePlotData buffer;
    buffer.elementSize = sizeof(double);
    buffer.setSize(n);
    std::memcpy(buffer.getBuffer(), values.data(), n * sizeof(double));
    levelsBenchValues = &values;
    levelsBenchBuffer = &buffer;
    if (!benchSupport::runBenchmarks(argc, argv))
        return 1;
    if (benchSupport::measured(levelsBenchBest)) {
        auto& row = benchSupport::ratioReport().row("levels of " + std::to_string(n) + " doubles");
        row.seconds = levelsBenchBest;
        row.bytes = static_cast<double>(n * sizeof(double));
        if (benchSupport::measured(levelsBenchCopyBest))
            row.limits.push_back({"memcpy", levelsBenchCopyBest});
        std::printf("levels built at %.0f %% of memcpy's speed (bound: 25 %%), %.1f MB of blocks\n",
                    benchSupport::measured(levelsBenchCopyBest)
                        ? 100.0 * levelsBenchCopyBest / levelsBenchBest
                        : 0.0,
                    static_cast<double>(buffer.getLevels()->parts[0].heldBytes()) / 1e6);
        benchSupport::ratioReport().print();
    }
    return 0;
}
