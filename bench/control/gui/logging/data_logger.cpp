// Data logger tick over a device with many channels (three columns each).
#include "control/gui/logging/vcu_csv_logger.h"

#include "control/core/device.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "control/actions/vcu_virtual.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{

namespace dp = qv3::deviceProperty;

// One module of `channels` channels whose readings move by `level` on demand.
class cWideDevice : public qv3::cDevice
{
public:
    explicit cWideDevice(unsigned channels) : cDevice(nullptr, nullptr), channels(channels) {}

    bool deviceVirtualGenerateDataTree(const qv3::cDeviceProperty& item,
                                       std::vector<qv3::cDeviceProperty>& tree,
                                       const qv3::cDataTreeOptions&) override
    {
        if (item.type == dp::type_crate) {
            tree.push_back(address(dp::type_module, 0, -1));
        } else if (item.type == dp::type_module) {
            for (unsigned c = 0; c < channels; ++c) {
                tree.push_back(address(dp::type_channel, 0, static_cast<int>(c)));
                tree.back().name = "Ch" + std::to_string(c);
            }
        }
        return true;
    }
    bool deviceVirtualUpdateData(qv3::cDeviceProperty& p) override
    {
        if (p.type == dp::type_crate || p.type == dp::type_module || p.type == dp::type_channel)
            return true;
        if (p.type == dp::type_vterm || p.type == dp::type_vmeas || p.type == dp::type_imeas) {
            p.dataType = dp::data_double;
            p.doubleValue = 100.0 + p.channelIndex * 0.001 + level;
            return true;
        }
        return false;
    }
    bool deviceVirtualUpdateData(std::vector<qv3::cDeviceProperty>& properties) override
    {
        for (qv3::cDeviceProperty& p : properties)
            deviceVirtualUpdateData(p);
        return true;
    }

    unsigned channels;
    double level = 0;

private:
    qv3::cDeviceProperty address(dp::property_type type, int module, int channel) const
    {
        qv3::cDeviceProperty p;
        p.type = type;
        p.deviceId = static_cast<int>(deviceId);
        p.moduleIndex = module;
        p.channelIndex = channel;
        return p;
    }
};

class cQuiet : public cVcuVirtual
{
public:
    bool vcuVirtualCallBack(cVcuAction&) override { return true; }
};

void tick(benchmark::State& state, int intervalType)
{
    const unsigned columns = static_cast<unsigned>(state.range(0));
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("qv_bench_data_logger_" + std::to_string(getpid()) + ".csv"))
                                 .string();
    cVcuGuiMainData data;
    data.dataLogFileName = file;
    data.dataLogSampleInterval = 0;
    data.dataLogIntervalType = intervalType;
    data.dataLogMaxFileSize = 1e6;
    auto* device = new cWideDevice(columns / 3);
    device->deviceId = data.nextDeviceId++;
    data.managedDevices.push_back(device);
    cQuiet quiet;
    uint64_t now = 1'700'000'000'000ULL;
    qv3::cVcuCsvLogger logger(data, quiet);
    logger.setTimeSource([&now] { return now; });
    if (!logger.initializeDataLoggerForCrate(device)) {
        state.SkipWithError("the logger did not start");
        return;
    }
    const std::streamoff start = logger.dataLogFile.tellp();
    uint64_t ticks = 0;
    for (auto _ : state) {
        now += 500;
        if (intervalType == 1)
            device->level = (ticks / 2 % 2) * 10.0;  // a step every other tick
        device->deviceVirtualSetFlagCycleIsComplete(true);
        logger.checkForUpdatesForDataLogger();
        ++ticks;
    }
    const std::streamoff end = logger.dataLogFile.tellp();
    const double rows = intervalType == 0 ? static_cast<double>(ticks) : ticks / 2.0;
    state.counters["bytes_per_row"] = rows > 0 ? static_cast<double>(end - start) / rows : 0;
    logger.stopLogging();
    std::remove(file.c_str());
}

void BM_FixedIntervalTick(benchmark::State& state)
{
    tick(state, 0);
}
void BM_VariableIntervalTick(benchmark::State& state)
{
    tick(state, 1);
}

BENCHMARK(BM_FixedIntervalTick)->Arg(48)->Arg(960)->Arg(4800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VariableIntervalTick)->Arg(48)->Arg(960)->Arg(4800)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
