// Curve value buffers: append throughput of the dense and pair layouts, and the
// bandwidth of extrema and integrals next to a memcpy of the same bytes.
//   build/bench/bench_curve_buffers [--benchmark_filter=...]
// The largest cases need about 3.5 GB of memory.
//
// References in the same run: memcpyOfBytes copies the bytes one kernel pass reads
// (800 MB for the extrema, 1.6 GB for the integrals: x and y); firstTouch writes
// freshly allocated memory once, the floor for any append that fills new storage.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "wave_parser/curves/buffers/curve_plot_data.h"

namespace
{

using qv3::cCurvePlotData;

constexpr std::int64_t million = 1000000;

void setBytes(benchmark::State& state, std::uint64_t bytesPerPass)
{
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytesPerPass));
}

// Appending n doubles one by one into a buffer that grows as needed.
void appendDense(benchmark::State& state)
{
    const auto n = static_cast<std::uint64_t>(state.range(0));
    for (auto _ : state) {
        cCurvePlotData data;
        data.allowGrowth = true;
        for (std::uint64_t i = 0; i < n; ++i)
            data.pushBackValue(static_cast<double>(i));
        benchmark::DoNotOptimize(data.getBuffer());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
    setBytes(state, n * 8);
}

// Appending n (x, y) pairs of doubles, then making the layout compact.
void appendPairs(benchmark::State& state)
{
    const auto n = static_cast<std::uint64_t>(state.range(0));
    for (auto _ : state) {
        cCurvePlotData data;
        data.elementSize = 16;
        data.allowGrowth = true;
        for (std::uint64_t i = 0; i < n; ++i)
            data.pushBackValuePair(static_cast<double>(i), 0.5 * static_cast<double>(i));
        data.balanceParameterizedValues(0.0, 0.0);
        benchmark::DoNotOptimize(data.getBuffer());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
    setBytes(state, n * 16);
}

// Writing n * 8 bytes of freshly allocated memory once.
void firstTouch(benchmark::State& state)
{
    const auto bytes = static_cast<std::uint64_t>(state.range(0)) * 8;
    for (auto _ : state) {
        auto* memory = static_cast<char*>(std::malloc(bytes));
        std::memset(memory, 1, bytes);
        benchmark::DoNotOptimize(memory);
        benchmark::ClobberMemory();
        std::free(memory);
    }
    setBytes(state, bytes);
}

// Copying the bytes that one pass of a kernel reads.
void memcpyOfBytes(benchmark::State& state)
{
    const auto bytes = static_cast<std::uint64_t>(state.range(0)) * 8;
    std::unique_ptr<char[]> from(new char[bytes]);
    std::unique_ptr<char[]> to(new char[bytes]);
    std::memset(from.get(), 1, bytes);
    std::memset(to.get(), 2, bytes);
    for (auto _ : state) {
        std::memcpy(to.get(), from.get(), bytes);
        benchmark::DoNotOptimize(to.get());
        benchmark::ClobberMemory();
    }
    setBytes(state, bytes);
}

// n samples of a slow sine; every millionth is missing when gaps is set.
std::vector<double> sine(std::uint64_t n, bool gaps)
{
    std::vector<double> values(n);
    for (std::uint64_t i = 0; i < n; ++i)
        values[i] = (gaps && i % 1000003 == 17) ? NAN : std::sin(static_cast<double>(i) * 1e-6);
    return values;
}

void extremaDoubles(benchmark::State& state)
{
    const auto n = static_cast<std::uint64_t>(state.range(0));
    cCurvePlotData curve;
    curve.setSize(n);
    const std::vector<double> values = sine(n, true);
    std::memcpy(curve.getBuffer(), values.data(), n * 8);
    for (auto _ : state) {
        double min, max;
        std::uint64_t minIndex, maxIndex;
        curve.computeMinMaxValuesForDoubleValues(min, max, minIndex, maxIndex, 0, n);
        benchmark::DoNotOptimize(min);
        benchmark::DoNotOptimize(maxIndex);
    }
    setBytes(state, n * 8);
}

void integral(benchmark::State& state, bool absolute)
{
    const auto n = static_cast<std::uint64_t>(state.range(0));
    const std::vector<double> y = sine(n, false);
    std::vector<double> x(n);
    for (std::uint64_t i = 0; i < n; ++i)
        x[i] = static_cast<double>(i) * 1e-3;
    for (auto _ : state) {
        const double result = absolute
                                  ? cCurvePlotData::computeRealAbsIntegral(x.data(), y.data(), n)
                                  : cCurvePlotData::computeRealIntegral(x.data(), y.data(), n);
        benchmark::DoNotOptimize(result);
    }
    setBytes(state, n * 16);
}

void realIntegral(benchmark::State& state)
{
    integral(state, false);
}
void absIntegral(benchmark::State& state)
{
    integral(state, true);
}

}  // namespace

BENCHMARK(firstTouch)->Arg(10 * million)->Arg(100 * million)->Unit(benchmark::kMillisecond);
BENCHMARK(appendDense)
    ->Arg(million)
    ->Arg(10 * million)
    ->Arg(100 * million)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(appendPairs)
    ->Arg(million)
    ->Arg(10 * million)
    ->Arg(100 * million)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(memcpyOfBytes)->Arg(100 * million)->Arg(200 * million)->Unit(benchmark::kMillisecond);
BENCHMARK(extremaDoubles)->Arg(100 * million)->Unit(benchmark::kMillisecond);
BENCHMARK(realIntegral)->Arg(100 * million)->Unit(benchmark::kMillisecond);
BENCHMARK(absIntegral)->Arg(100 * million)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
