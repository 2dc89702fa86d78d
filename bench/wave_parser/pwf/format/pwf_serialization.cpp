// PWF byte layer: serializing and reading back a curve record with n data blocks, and
// appending n doubles one by one through addValue, each at two sizes ten times apart
// (equal time per item shows linear cost), next to a memcpy of the same bytes.
//   build/bench/bench_pwf_serialization [--benchmark_filter=...]
// The largest cases need about 1 GB of memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "wave_parser/pwf/interface/pwf_interface_values.h"
#include "wave_parser/pwf/format/pwf_variable.h"

namespace
{

using pwf_1::cPWFSerializer;
using pwf_1::cPWFVariable;

constexpr std::int64_t million = 1000000;

// A curve whose values lie in n blocks of 128 doubles each, as a long file would hold.
cPWFVariable curveWithBlocks(std::uint64_t n)
{
    cPWFVariable curve;
    curve.mDataFormat = pwf_format_double;
    curve.mNbOfValues = 128 * n;
    curve.mDataBlocks.reserve(n);
    for (std::uint64_t i = 0; i < n; ++i)
        curve.mDataBlocks.emplace_back(pwf_1::cPWFFileRecord(1058 + 1024 * i, 1024), 128);
    return curve;
}

void setRate(benchmark::State& state, std::uint64_t items, std::uint64_t bytes)
{
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(items));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

void serializeCurveRecord(benchmark::State& state)
{
    const auto n = static_cast<std::uint64_t>(state.range(0));
    const cPWFVariable curve = curveWithBlocks(n);
    cPWFSerializer serializer;
    for (auto _ : state) {
        serializer.clear();
        curve.serialize(serializer);
        benchmark::DoNotOptimize(serializer.getBufferStart());
    }
    setRate(state, n, serializer.getBufferSize());
    state.counters["record_bytes"] = static_cast<double>(serializer.getBufferSize());
}

void deserializeCurveRecord(benchmark::State& state)
{
    const auto n = static_cast<std::uint64_t>(state.range(0));
    cPWFSerializer serializer;
    curveWithBlocks(n).serialize(serializer);
    for (auto _ : state) {
        state.PauseTiming();
        cPWFSerializer input(serializer);  // read position at the start
        auto curve = std::make_unique<cPWFVariable>();
        state.ResumeTiming();
        curve->deserialize(input);
        benchmark::DoNotOptimize(curve->mDataBlocks.data());
        state.PauseTiming();
        curve.reset();
        state.ResumeTiming();
    }
    setRate(state, n, serializer.getBufferSize());
}

// Appending n doubles one at a time, as a writer adds the values of a curve.
void addValueDoubles(benchmark::State& state)
{
    const auto n = static_cast<std::uint64_t>(state.range(0));
    for (auto _ : state) {
        cPWFVariable curve;
        curve.mDataFormat = pwf_format_double;
        pwf_1::cPWFInterfaceValues value(0.0);
        for (std::uint64_t i = 0; i < n; ++i) {
            value.mDoubleRealValue = static_cast<double>(i);
            curve.addValue(value);
        }
        benchmark::DoNotOptimize(curve.mYBuffer.getBufferStart());
        benchmark::ClobberMemory();
    }
    setRate(state, n, n * 8);
}

// Copying the same number of bytes once.
void memcpyOfBytes(benchmark::State& state)
{
    const auto bytes = static_cast<std::uint64_t>(state.range(0));
    std::unique_ptr<char[]> from(new char[bytes]);
    std::unique_ptr<char[]> to(new char[bytes]);
    std::memset(from.get(), 1, bytes);
    std::memset(to.get(), 2, bytes);
    for (auto _ : state) {
        std::memcpy(to.get(), from.get(), bytes);
        benchmark::DoNotOptimize(to.get());
        benchmark::ClobberMemory();
    }
    setRate(state, bytes, bytes);
}

}  // namespace

BENCHMARK(serializeCurveRecord)->Arg(million / 10)->Arg(million)->Unit(benchmark::kMillisecond);
BENCHMARK(deserializeCurveRecord)->Arg(million / 10)->Arg(million)->Unit(benchmark::kMillisecond);
BENCHMARK(addValueDoubles)
    ->Arg(million)
    ->Arg(10 * million)
    ->Arg(30 * million)
    ->Unit(benchmark::kMillisecond);
// 11 MB: about the record of a million blocks; 80 and 240 MB: 10 and 30 million doubles.
BENCHMARK(memcpyOfBytes)
    ->Arg(11 * million)
    ->Arg(80 * million)
    ->Arg(240 * million)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
