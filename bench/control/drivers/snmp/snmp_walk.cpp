// SNMP manager throughput on a local snmpd serving only its own tables (no pass scripts):
// objects per second of performSnmpWalk (one GETNEXT per object) next to snmpwalk, and of
// one GETBULK plan entry over the same objects (chunks of 50) next to snmpbulkwalk -Cr50.
//   build/bench/bench_snmp_walk [--benchmark_filter=...]
// Each tool run includes its process start; the counter objects_per_s is what to compare.
#include <benchmark/benchmark.h>

// clang-format off
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
// clang-format on

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "base/system/execute_wrapper_launcher.h"
#include "control/core/device.h"
#include "control/drivers/snmp/snmp_manager.h"
#include "snmp_test_agent.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace
{

using qvtest::cSnmpTestAgent;

cSnmpTestAgent& agent()
{
    static cSnmpTestAgent instance(false);
    return instance;
}

// A device of the local agent that takes every object of an answer and goes on after the
// last one; the end of the view ends the entry.
class cBulkDevice : public qv3::cDevice
{
public:
    cBulkDevice() : qv3::cDevice(nullptr, nullptr)
    {
        ipAddress = qv3::cIpAddress("127.0.0.1");
        port = agent().getPort();
        community = cSnmpTestAgent::fullCommunity;
        interfaceType = 13;
        flagConnected = true;
    }
    bool deviceVirtualGetUpdateInformationSnmp(bool, unsigned& index, unsigned& count,
                                               std::string& oid) override
    {
        if (index != 0)
            return false;
        oid = ".1";
        count = 1000000;
        return true;
    }
    bool deviceVirtualWriteSnmpData(variable_list* bindings, unsigned& taken,
                                    std::string& nextOid) override
    {
        taken = 0;
        nextOid.clear();
        for (const variable_list* v = bindings; v != nullptr; v = v->next_variable) {
            if (v->type == SNMP_ENDOFMIBVIEW) {
                taken = 0;
                return true;
            }
            ++taken;
            nextOid =
                qv3::cSnmpManager::oidToString(v->name, static_cast<unsigned>(v->name_length));
        }
        objects += taken;
        return true;
    }
    uint64_t objects = 0;
};

size_t countLines(const std::string& text)
{
    size_t lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

void setRate(benchmark::State& state, uint64_t objects, double seconds)
{
    state.counters["objects"] = static_cast<double>(objects) / state.iterations();
    state.counters["objects_per_s"] = static_cast<double>(objects) / seconds;
}

void BM_ManagerWalk(benchmark::State& state)
{
    qvtest::cTemporaryDirectory home;
    qvtest::cScopedEnvironment homeSetting("HOME", home.path());
    qv3::cSnmpManager manager;
    cBulkDevice device;
    uint64_t objects = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        std::string fileName;
        const auto start = std::chrono::steady_clock::now();
        if (!manager.performSnmpWalk(&device, fileName)) {
            state.SkipWithError("walk failed");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        std::ifstream in(fileName);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        objects += countLines(all);
        std::remove(fileName.c_str());
        state.ResumeTiming();
    }
    setRate(state, objects, seconds);
}

void runTool(benchmark::State& state, const std::string& tool)
{
    uint64_t objects = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        qv3::cExecuteWrapperLauncher launcher;
        launcher.timeoutSeconds = 120;
        const auto start = std::chrono::steady_clock::now();
        if (launcher.launch(tool + " -c " + cSnmpTestAgent::fullCommunity +
                            " 127.0.0.1:" + std::to_string(agent().getPort()) + " .1") != 0 ||
            launcher.waitForCompletion() != 0) {
            state.SkipWithError("tool failed");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        objects += countLines(launcher.output);
    }
    setRate(state, objects, seconds);
}

void BM_SnmpwalkTool(benchmark::State& state)
{
    runTool(state, "snmpwalk -v2c");
}

void BM_ManagerBulkPlanEntry(benchmark::State& state)
{
    qv3::cSnmpManager manager;
    uint64_t objects = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        cBulkDevice device;
        const auto start = std::chrono::steady_clock::now();
        if (!manager.readUpdateDeviceProperties(&device, true)) {
            state.SkipWithError("plan entry failed");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        objects += device.objects;
    }
    setRate(state, objects, seconds);
}

void BM_SnmpbulkwalkTool(benchmark::State& state)
{
    runTool(state, "snmpbulkwalk -v2c -Cr50");
}

bool prepare()
{
    qvtest::prepareSnmpClientEnvironment();
    return agent().checkIsReady();
}

const bool ready = prepare();

BENCHMARK(BM_ManagerWalk)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_SnmpwalkTool)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_ManagerBulkPlanEntry)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_SnmpbulkwalkTool)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
