// The emulated crate's agent server (qv_crate_agent, kind 0, slots 1,2,1,2: 32 outputs):
//   BM_SetToModel          from the end of an snmpset of a set voltage on the server to
//                          the new value in the model of a crate device that the SNMP
//                          manager reads pass after pass on another thread; p50, p99 and
//                          the longest latency next to the mean pass time (the target:
//                          p99 within one pass time + 5 ms)
//   BM_GetNextAnswers      snmpwalk of the whole server: GETNEXT answers per second
//   BM_SnmpdGetNextAnswers snmpwalk of snmpd's own tables, for comparison
//   build/bench/bench_crate_agent [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/snmp/snmp_manager.h"
#include "control/drivers/snmp/snmp_tesmar_crate.h"
#include "snmp_crate_reading.h"
#include "snmp_crate_server.h"
#include "snmp_test_agent.h"

namespace
{

using clock_type = std::chrono::steady_clock;
using qvtest::cCrateAgentServer;

cCrateAgentServer& server()
{
    static cCrateAgentServer instance(0, "1,2,1,2");
    return instance;
}

double milliseconds(clock_type::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const size_t index =
        std::min(values.size() - 1, static_cast<size_t>(std::ceil(fraction * values.size())) - 1);
    return values[index];
}

void BM_SetToModel(benchmark::State& state)
{
    qv3::cSnmpManager manager;
    qv3::cSnmpTesmarCrate crate(nullptr, nullptr);
    crate.interfaceType = 13;
    crate.ipAddress = qv3::cIpAddress("127.0.0.1");
    crate.port = server().getPort();
    crate.community = cCrateAgentServer::readCommunity;
    if (!qvtest::readCrateUntilNormal(manager, crate, 4)) {
        state.SkipWithError("crate not read");
        return;
    }
    // Passes run on their own thread, as on the worker queue.
    std::atomic<bool> stop{false};
    std::atomic<unsigned> passes{0};
    std::atomic<double> passMilliseconds{0.0};
    std::thread reader([&] {
        while (!stop) {
            const auto start = clock_type::now();
            static_cast<void>(manager.readUpdateDeviceProperties(&crate, false));
            passMilliseconds = passMilliseconds + milliseconds(clock_type::now() - start);
            ++passes;
        }
    });
    auto modelValue = [&]() -> double {
        qv3::cQvScopedLock lock(crate.deviceMutex);
        qv3::cDeviceProperty found;
        if (!crate.snmpTree.findVectorImpl(qv3::deviceProperty::type_vset, 1, 0, found))
            return NAN;
        return found.doubleValue;
    };
    std::vector<double> latencies;
    int value = 0;
    for (auto _ : state) {
        value = value % 500 + 1;
        const std::string text = qvtest::runTool(
            "snmpset -v2c -c " + std::string(cCrateAgentServer::writeCommunity) + " " +
            server().getPeer() + " .1.3.6.1.4.1.88213.1.3.2.1.10.1 F " + std::to_string(value));
        const auto written = clock_type::now();
        if (text.empty()) {
            state.SkipWithError("snmpset failed");
            break;
        }
        const auto limit = written + std::chrono::seconds(10);
        while (modelValue() != value && clock_type::now() < limit)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        latencies.push_back(milliseconds(clock_type::now() - written));
    }
    stop = true;
    reader.join();
    const double meanPass = passMilliseconds / std::max(1u, passes.load());
    state.counters["pass_ms"] = meanPass;
    state.counters["p50_ms"] = percentile(latencies, 0.50);
    state.counters["p99_ms"] = percentile(latencies, 0.99);
    state.counters["max_ms"] = percentile(latencies, 1.0);
    state.counters["target_ms"] = meanPass + 5.0;
}

void walkAnswers(benchmark::State& state, const std::string& command)
{
    uint64_t answers = 0;
    const auto start = clock_type::now();
    for (auto _ : state) {
        const std::string output = qvtest::runTool(command);
        if (output.empty()) {
            state.SkipWithError("snmpwalk failed");
            return;
        }
        answers += static_cast<uint64_t>(std::count(output.begin(), output.end(), '\n'));
    }
    const double seconds = std::chrono::duration<double>(clock_type::now() - start).count();
    state.counters["answers_per_s"] = static_cast<double>(answers) / seconds;
    state.counters["objects"] =
        static_cast<double>(answers) / static_cast<double>(state.iterations());
}

void BM_GetNextAnswers(benchmark::State& state)
{
    walkAnswers(state, "snmpwalk -v2c -c " + std::string(cCrateAgentServer::readCommunity) + " " +
                           server().getPeer() + " .1");
}

void BM_SnmpdGetNextAnswers(benchmark::State& state)
{
    static qvtest::cSnmpTestAgent snmpd(false);
    if (!snmpd.checkIsReady()) {
        state.SkipWithError("snmpd did not start");
        return;
    }
    walkAnswers(state, "snmpwalk -v2c -c " + std::string(qvtest::cSnmpTestAgent::fullCommunity) +
                           " 127.0.0.1:" + std::to_string(snmpd.getPort()) + " .1");
}

bool prepare()
{
    qvtest::prepareSnmpClientEnvironment();
    return server().checkIsReady();
}

const bool ready = prepare();

BENCHMARK(BM_SetToModel)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();
BENCHMARK(BM_GetNextAnswers)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_SnmpdGetNextAnswers)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
