// SNMP crate read by the SNMP manager from the table agent serving a crate of 320
// high-voltage outputs (ten modules of 32):
//   BM_CrateNormalPass     full passes per second in normal mode; max_hold_ms is the longest
//                          hold of the device mutex while one answer was stored
//   BM_SnmpbulkwalkTool    snmpbulkwalk -Cr50 of the crate maker's objects on the same agent
//                          (process start included), for the time of a pass next to it
//   BM_RequestsPerPass     requests of one pass as the proxy saw them, next to the plan's
//                          formula (one per GET, ceil(count / 50) per walk)
//   build/bench/bench_snmp_crate [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "base/system/execute_wrapper_launcher.h"
#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/snmp/snmp_manager.h"
#include "control/drivers/snmp/snmp_tesmar_crate.h"
#include "control/live_data/vcu_curve_data.h"
#include "snmp_crate_reading.h"
#include "snmp_table_agent.h"
#include "snmp_test_agent.h"

namespace
{

using clock_type = std::chrono::steady_clock;
using qvtest::cSnmpCrateTable;
using qvtest::cSnmpTableAgent;

constexpr unsigned crateOutputs = 320;

cSnmpTableAgent& agent()
{
    static cSnmpTableAgent instance(cSnmpCrateTable::withOutputs(crateOutputs).text());
    return instance;
}

// Times every stored answer: the crate holds its device mutex for the whole call.
class cTimedCrate : public qv3::cSnmpTesmarCrate
{
public:
    explicit cTimedCrate(qv3::cVcuCurveData* owner) : qv3::cSnmpTesmarCrate(owner, nullptr)
    {
        interfaceType = 16;
        ipAddress = qv3::cIpAddress("127.0.0.1");
        community = cSnmpTableAgent::community;
    }
    bool deviceVirtualWriteSnmpData(variable_list* bindings, unsigned& taken,
                                    std::string& nextOid) override
    {
        const auto start = clock_type::now();
        const bool result =
            qv3::cSnmpTesmarCrate::deviceVirtualWriteSnmpData(bindings, taken, nextOid);
        const double held =
            std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
        longestHoldMs = std::max(longestHoldMs, held);
        ++answers;
        return result;
    }
    double longestHoldMs = 0.0;
    unsigned answers = 0;
};

bool readUntilNormal(qv3::cSnmpManager& manager, cTimedCrate& crate)
{
    if (!qvtest::readCrateUntilNormal(manager, crate, 4))
        return false;
    qv3::cQvScopedLock lock(crate.deviceMutex);
    return crate.outputs.size() == crateOutputs;
}

// Requests one normal pass sends by the plan: one per GET, one per 50 objects of a walk.
unsigned requestsByFormula(cTimedCrate& crate)
{
    unsigned requests = 0;
    for (unsigned index = 0; index < qv3::snmpTesmarCrate::updatePlanLength; ++index) {
        unsigned at = index;
        unsigned count = 0;
        std::string oid;
        if (!crate.deviceVirtualGetUpdateInformationSnmp(false, at, count, oid))
            break;
        if (!oid.empty())
            requests += count == 0 ? 1 : (count + 49) / 50;
    }
    return requests;
}

void BM_CrateNormalPass(benchmark::State& state)
{
    qv3::cSnmpManager manager;
    qv3::cVcuCurveData owner;
    cTimedCrate crate(&owner);
    crate.port = agent().getPort();
    if (!readUntilNormal(manager, crate)) {
        state.SkipWithError("crate not read");
        return;
    }
    crate.longestHoldMs = 0.0;
    crate.answers = 0;
    const auto start = clock_type::now();
    for (auto _ : state) {
        if (!manager.readUpdateDeviceProperties(&crate, false)) {
            state.SkipWithError("pass failed");
            return;
        }
    }
    const double seconds = std::chrono::duration<double>(clock_type::now() - start).count();
    state.counters["passes_per_s"] = static_cast<double>(state.iterations()) / seconds;
    state.counters["answers_per_pass"] =
        static_cast<double>(crate.answers) / static_cast<double>(state.iterations());
    state.counters["max_hold_ms"] = crate.longestHoldMs;
}

void BM_SnmpbulkwalkTool(benchmark::State& state)
{
    uint64_t lines = 0;
    for (auto _ : state) {
        qv3::cExecuteWrapperLauncher launcher;
        launcher.timeoutSeconds = 120;
        if (launcher.launch(
                std::string("snmpbulkwalk -v2c -Cr50 -c ") + cSnmpTableAgent::community +
                " 127.0.0.1:" + std::to_string(agent().getPort()) + " .1.3.6.1.4.1.88213") != 0 ||
            launcher.waitForCompletion() != 0) {
            state.SkipWithError("snmpbulkwalk failed");
            return;
        }
        lines +=
            static_cast<uint64_t>(std::count(launcher.output.begin(), launcher.output.end(), '\n'));
    }
    state.counters["objects"] =
        static_cast<double>(lines) / static_cast<double>(state.iterations());
}

void BM_RequestsPerPass(benchmark::State& state)
{
    qvtest::cSnmpFaultProxy proxy(agent().getPort());
    qv3::cSnmpManager manager;
    qv3::cVcuCurveData owner;
    cTimedCrate crate(&owner);
    crate.port = proxy.getPort();
    if (!proxy.checkIsReady() || !readUntilNormal(manager, crate)) {
        state.SkipWithError("crate not read");
        return;
    }
    size_t requests = 0;
    for (auto _ : state) {
        const size_t before = proxy.getRequests().size();
        if (!manager.readUpdateDeviceProperties(&crate, false)) {
            state.SkipWithError("pass failed");
            return;
        }
        requests += proxy.getRequests().size() - before;
    }
    state.counters["requests"] =
        static_cast<double>(requests) / static_cast<double>(state.iterations());
    state.counters["formula"] = requestsByFormula(crate);
}

bool prepare()
{
    qvtest::prepareSnmpClientEnvironment();
    return agent().checkIsReady();
}

const bool ready = prepare();

BENCHMARK(BM_CrateNormalPass)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_SnmpbulkwalkTool)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_RequestsPerPass)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
