// The pages' questions to an emulated crate of 320 high-voltage outputs (ten modules of 32):
//   BM_SpreadsheetRefresh        every cell of the channel spreadsheet (12 columns) through
//                                the one-property deviceVirtualUpdateData
//   BM_SpreadsheetRefreshByRow   the same, one vector per row
//   BM_ExpandedHardwareTree      the hardware tree opened everywhere: crate, modules, their
//                                channels, each channel's value, control and status rows,
//                                with badges and tool tips of every row
// Each reports the time of the whole refresh or tree (target: under 10 ms) and, as
// hold_p99_ms and hold_max_ms, the duration of the single calls, each of which holds the
// device mutex at most that long (target: p99 under 1 ms).
//   build/bench/bench_snmp_crate_pages [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/snmp/snmp_tesmar_crate.h"

namespace
{

using clock_type = std::chrono::steady_clock;
using qv3::cDataTreeOptions;
using qv3::cDeviceProperty;
namespace dp = qv3::deviceProperty;

std::unique_ptr<qv3::cSnmpTesmarCrate> makeCrate()
{
    auto crate = std::make_unique<qv3::cSnmpTesmarCrate>(nullptr, nullptr);
    qv3::cQvScopedLock lock(crate->deviceMutex);
    crate->createAgent(vcu::agent_crate_tmc,
                       std::vector<vcu::vcu_agent_slot_type>(10, vcu::agent_slot_q17v4_32));
    crate->deviceId = 1;
    crate->flagConnected = true;
    return crate;
}

// Durations of single calls, in milliseconds.
class cHolds
{
public:
    template <typename F>
    void time(F&& call)
    {
        const auto start = clock_type::now();
        call();
        durations.push_back(
            std::chrono::duration<double, std::milli>(clock_type::now() - start).count());
    }
    void report(benchmark::State& state)
    {
        std::sort(durations.begin(), durations.end());
        if (durations.empty())
            return;
        state.counters["hold_p99_ms"] = durations[durations.size() * 99 / 100];
        state.counters["hold_max_ms"] = durations.back();
        state.counters["calls"] = static_cast<double>(durations.size()) / state.iterations();
    }

private:
    std::vector<double> durations;
};

const int columns[] = {41, 491, 614, 221, 214, 223, 216, 630, 631, 230, 231, 105};

std::vector<std::vector<cDeviceProperty>> spreadsheet(const qv3::cSnmpTesmarCrate& crate)
{
    std::vector<std::vector<cDeviceProperty>> rows;
    for (size_t m = 0; m < crate.modules.size(); ++m) {
        for (unsigned outputIndex : crate.modules[m].outputIndices) {
            std::vector<cDeviceProperty> row;
            for (int type : columns) {
                cDeviceProperty cell{dp::property_type(type)};
                cell.deviceId = 1;
                cell.moduleIndex = static_cast<int>(m);
                cell.channelIndex = static_cast<int>(outputIndex);
                row.push_back(cell);
            }
            rows.push_back(row);
        }
    }
    return rows;
}

void BM_SpreadsheetRefresh(benchmark::State& state)
{
    auto crate = makeCrate();
    auto rows = spreadsheet(*crate);
    cHolds holds;
    for (auto _ : state) {
        for (auto& row : rows)
            for (cDeviceProperty& cell : row)
                holds.time([&] { benchmark::DoNotOptimize(crate->deviceVirtualUpdateData(cell)); });
    }
    holds.report(state);
    state.counters["cells"] = static_cast<double>(rows.size() * std::size(columns));
}
BENCHMARK(BM_SpreadsheetRefresh)->Unit(benchmark::kMillisecond);

void BM_SpreadsheetRefreshByRow(benchmark::State& state)
{
    auto crate = makeCrate();
    auto rows = spreadsheet(*crate);
    cHolds holds;
    for (auto _ : state) {
        for (auto& row : rows)
            holds.time([&] { benchmark::DoNotOptimize(crate->deviceVirtualUpdateData(row)); });
    }
    holds.report(state);
}
BENCHMARK(BM_SpreadsheetRefreshByRow)->Unit(benchmark::kMillisecond);

void BM_ExpandedHardwareTree(benchmark::State& state)
{
    auto crate = makeCrate();
    cDataTreeOptions options;
    options.flagShowModules = true;
    options.flagExpandModules = true;
    options.flagShowModuleChannels = true;
    options.flagExpandChannels = true;
    options.flagShowChannelValues = true;
    options.flagShowChannelFlags = true;
    options.flagShowNames = true;
    cHolds holds;
    size_t shown = 0;
    for (auto _ : state) {
        shown = 0;
        std::vector<cDeviceProperty> pending = {cDeviceProperty(dp::property_type(29))};
        std::vector<cDeviceProperty> rows;
        std::vector<cDeviceProperty> badges;
        while (!pending.empty()) {
            const cDeviceProperty row = pending.back();
            pending.pop_back();
            ++shown;
            badges.clear();
            holds.time([&] { crate->deviceVirtualGenerateStatusFlags(row, badges, options); });
            holds.time([&] {
                benchmark::DoNotOptimize(crate->deviceVirtualGenerateToolTip(row, options));
            });
            if (row.expanderIndex == -1 && row.type != 29)
                continue;
            holds.time([&] {
                benchmark::DoNotOptimize(crate->deviceVirtualGenerateDataTree(row, rows, options));
            });
            pending.insert(pending.end(), rows.begin(), rows.end());
        }
    }
    holds.report(state);
    state.counters["rows"] = static_cast<double>(shown);
}
BENCHMARK(BM_ExpandedHardwareTree)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
