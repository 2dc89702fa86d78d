// Live-data buffers: cost of a push from a device thread, copying a curve out for the
// viewer next to memcpy of the same bytes, and how long a push waits while the viewer
// copies 1,000 curves of 10,000 points.
//   build/bench/bench_live_data [--benchmark_filter=...]
//
// Pushes count the heap allocations they make (counter "allocations", must be 0). The
// contention case reports the waiting time of the device's pushes as percentiles in
// microseconds (p50_us, p99_us, max_us); the plug-in mutex is held per curve copy, never
// for the whole reload.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_plugin.h"

namespace
{

std::atomic<long> allocationCount{0};

}  // namespace

// Counts every allocation of the program, so that a push can be shown to make none.
// GCC cannot see that these replace the global forms and pairs malloc with delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace
{

using qv3::cQvScopedLock;
using qv3::cQvWpDataPlugin;
using qv3::cQvWpDataSection;

constexpr unsigned curvePoints = 10000;

// A plug-in with `sections` own-x sections of `curves` curves each, every curve full
// (wrapped once) with 10,000 points.
struct cLiveData
{
    cLiveData(int sections, int curves, bool shared = false)
    {
        plugin.lockAndSetGlobalBufferSize(curvePoints);
        plugin.fakeFileName = "bench";
        for (int s = 0; s < sections; ++s) {
            cQvWpDataSection* section =
                plugin.lockAndFindOrPushSection("section " + std::to_string(s));
            {
                cQvScopedLock lock(plugin.mutex());
                section->flagOwnXBuffers = !shared;
                for (int c = 0; c < curves; ++c)
                    section->findOrPushVariableLocked("curve " + std::to_string(c), curvePoints);
            }
            for (unsigned i = 0; i < curvePoints + curvePoints / 2; ++i)
                for (int c = 0; c < curves; ++c)
                    section->lockAndPushData(static_cast<unsigned>(c), i, i * 0.5);
            this->sections.push_back(section);
        }
        table.interface_version = 1;
        plugin.initialize(&table);
        file = table.parser_parse_file(table.plugin_context, "bench");
    }

    cQvWpDataPlugin plugin;
    std::vector<cQvWpDataSection*> sections;
    _qv_wp_plugin_functions_type table{};
    void* file = nullptr;
};

void BM_Push(benchmark::State& state)
{
    cLiveData data(1, 1);
    cQvWpDataSection* section = data.sections[0];
    double x = 0;
    const long before = allocationCount.load();
    for (auto _ : state) {
        section->lockAndPushData(0, x, x);
        x += 1;
    }
    state.counters["allocations"] = static_cast<double>(allocationCount.load() - before);
    state.SetItemsProcessed(state.iterations());
}

// Alternating values, so that every push appends after the comparison.
void BM_PushAndReduce(benchmark::State& state)
{
    cLiveData data(1, 1);
    cQvWpDataSection* section = data.sections[0];
    double x = 0;
    const long before = allocationCount.load();
    for (auto _ : state) {
        section->lockAndPushDataAndReduce(0, x, static_cast<double>(static_cast<long>(x) & 1));
        x += 1;
    }
    state.counters["allocations"] = static_cast<double>(allocationCount.load() - before);
    state.SetItemsProcessed(state.iterations());
}

// Variable 1 of a shared-time section: the time stamp goes to "time" as well.
void BM_PushSharedTime(benchmark::State& state)
{
    cLiveData data(1, 1, true);
    cQvWpDataSection* section = data.sections[0];
    double x = 0;
    const long before = allocationCount.load();
    for (auto _ : state) {
        section->lockAndPushData(1, x, x);
        x += 1;
    }
    state.counters["allocations"] = static_cast<double>(allocationCount.load() - before);
    state.SetItemsProcessed(state.iterations());
}

// A wrapped 10,000-point curve copied through the entry point as the viewer does it:
// type 16 (x and y, 160,000 bytes) or type 10 (y of a shared-time curve, 80,000 bytes).
void BM_CopyCurve(benchmark::State& state)
{
    const bool pairs = state.range(0) == 16;
    cLiveData data(1, 1, !pairs);
    const unsigned bytes = curvePoints * (pairs ? 16 : 8);
    std::vector<double> out(bytes / 8);
    const int type = pairs ? qv_wp_data_double_parameterized_double : qv_wp_data_double;
    const _qv_wp_plugin_functions_type& table = data.table;
    for (auto _ : state) {
        table.copy_variable_data(table.plugin_context, data.file, data.sections[0], 0, type,
                                 out.data(), bytes);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// memcpy of the same bytes between the same kind of blocks.
void BM_MemcpyCurve(benchmark::State& state)
{
    const std::size_t bytes = curvePoints * static_cast<std::size_t>(state.range(0) == 16 ? 16 : 8);
    std::vector<double> in(bytes / 8, 1.0), out(bytes / 8);
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), bytes);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

// One viewer thread copies 1,000 curves of 10,000 points (10 sections of 100) through the
// entry points, over and over, while a device pushes into its own section and times
// every push.
void BM_PushWhileViewerCopies(benchmark::State& state)
{
    cLiveData data(10, 100);
    cQvWpDataSection* device = data.plugin.lockAndFindOrPushSection("device");
    {
        cQvScopedLock lock(data.plugin.mutex());
        device->findOrPushVariableLocked("U", curvePoints);
    }
    const _qv_wp_plugin_functions_type& table = data.table;
    std::atomic<bool> stop{false};
    std::atomic<long> curvesCopied{0};
    std::thread viewer([&] {
        std::vector<double> out(2 * curvePoints);
        while (!stop.load()) {
            for (cQvWpDataSection* section : data.sections)
                for (int c = 0; c < 100 && !stop.load(); ++c) {
                    table.copy_variable_data(table.plugin_context, data.file, section, c,
                                             qv_wp_data_double_parameterized_double, out.data(),
                                             curvePoints * 16);
                    curvesCopied.fetch_add(1, std::memory_order_relaxed);
                }
        }
    });
    while (curvesCopied.load() == 0)
        std::this_thread::yield();

    std::vector<double> waits;
    waits.reserve(1 << 20);
    double x = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        device->lockAndPushData(0, x, x);
        const auto end = std::chrono::steady_clock::now();
        waits.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        x += 1;
        // Pushes come at a device's pace, not back to back.
        while (std::chrono::steady_clock::now() - end < std::chrono::microseconds(20)) {
        }
    }
    stop.store(true);
    viewer.join();
    std::sort(waits.begin(), waits.end());
    auto percentile = [&waits](double p) {
        return waits.empty() ? 0.0 : waits[static_cast<std::size_t>(p * (waits.size() - 1))];
    };
    state.counters["p50_us"] = percentile(0.5);
    state.counters["p99_us"] = percentile(0.99);
    state.counters["max_us"] = waits.empty() ? 0.0 : waits.back();
    state.counters["curves_copied"] = static_cast<double>(curvesCopied.load());
}

BENCHMARK(BM_Push);
BENCHMARK(BM_PushAndReduce);
BENCHMARK(BM_PushSharedTime);
BENCHMARK(BM_CopyCurve)->Arg(10)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyCurve)->Arg(10)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PushWhileViewerCopies)->Iterations(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
