// The CAN driver's reading pass:
//   build/bench/bench_mcb_reading_pass [--benchmark_filter=...]
//
// - BM_Pass/modules/log: passes over the in-process bus with 1, 8 or 32 emulated modules
//   (16 channels each) that are identified and polled, the communication log closed (0)
//   or open (1); the clock moves 1 ms per pass, so every module runs its measurement
//   cycle every 150 passes. Counters: pass time and the time the pass holds the device
//   mutex, p50, p99 and max in microseconds (the hold's p99 must stay under 1000).
// - BM_QueuedWrites/modules: set voltages queued for every channel of every module, turned
//   into frames by the passes (one per module per pass, each with its read-back):
//   "writes_per_s" (at least 2,300 on a 250 kbit/s bus's worth).
// - BM_ReplyLatency: the driver's thread on a network gateway (the gateway emulator on
//   127.0.0.2): from the moment a reply datagram is sent until its value reads back
//   through deviceVirtualUpdateData (p50, p99, max in microseconds; p99 under 5000).
#include <benchmark/benchmark.h>

#include "can_gateway_emulator.h"
#include "can_loopback_bus.h"
#include "control/drivers/can/mcb_device.h"
#include "control/live_data/vcu_curve_data.h"
#include "support/temporary_directory.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using qv3::cDeviceProperty;
using qv3::cDevicePropertyCollection;
using qvtest::cLoopbackDriver;
namespace deviceProperty = qv3::deviceProperty;
using steadyClock = std::chrono::steady_clock;

double percentile(std::vector<double>& values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

void report(benchmark::State& state, const std::string& name, std::vector<double>& values)
{
    state.counters[name + "_p50_us"] = percentile(values, 0.5);
    state.counters[name + "_p99_us"] = percentile(values, 0.99);
    state.counters[name + "_max_us"] = values.empty() ? 0.0 : values.back();
}

// A driver on the in-process bus with `count` emulated modules at addresses 0 to count-1,
// brought up (logged on, identified, first cycle done).
struct cRig
{
    explicit cRig(unsigned count, bool log) : driver(&owner, nullptr)
    {
        if (log)
            opened = owner.openCommunicationLog(folder / "communication.log");
        driver.setTimeSource(clock.source());
        for (unsigned i = 0; i < count; ++i) {
            agents.push_back(std::make_unique<cLoopbackDriver>(nullptr, nullptr));
            cLoopbackDriver& agent = *agents.back();
            agent.setTimeSource(clock.source());
            agent.createAgent(vcu::vcu_agent_device_type(0), 1);
            cDeviceProperty address(deviceProperty::type_can_device_id, static_cast<int>(i));
            address.dataType = deviceProperty::data_int_7;
            agent.modules()[0].insertProperty(address);
            driver.attachAgent(agent);
        }
        pass();
        clock.advance(1001);
        driver.tick();
        for (int i = 0; i < 2000 && !settled(count); ++i) {
            pass();
            clock.advance(1);
        }
        driver.takeWritten();
    }
    ~cRig() { static_cast<void>(owner.openCommunicationLog("")); }  // closing cannot fail

    void pass()
    {
        unsigned first = 0;
        unsigned second = 0;
        static_cast<void>(driver.canDeviceVirtualReadData(first, second));
    }
    bool settled(unsigned count)
    {
        if (driver.modules().size() != count)
            return false;
        for (const cDevicePropertyCollection& module : driver.modules())
            if (!module.flagPlanPending || !module.pendingPlanEntries.empty() ||
                module.outstandingRequests != 0 || module.planTimeMs == 0)
                return false;
        return true;
    }

    qvtest::cTemporaryDirectory folder;
    qv3::cVcuCurveData owner;
    bool opened = true;
    qvtest::cManualClock clock;
    cLoopbackDriver driver;
    std::vector<std::unique_ptr<cLoopbackDriver>> agents;
};

void BM_Pass(benchmark::State& state)
{
    const unsigned count = static_cast<unsigned>(state.range(0));
    cRig rig(count, state.range(1) != 0);
    if (!rig.opened || !rig.settled(count)) {
        state.SkipWithError("modules not brought up");
        return;
    }
    std::vector<double> passes;
    std::vector<double> holds;
    for (auto _ : state) {
        const auto start = steadyClock::now();
        rig.pass();
        passes.push_back(
            std::chrono::duration<double, std::micro>(steadyClock::now() - start).count());
        holds.push_back(static_cast<double>(rig.driver.lastPassLockHoldNs) / 1000.0);
        rig.clock.advance(1);
        rig.driver.takeWritten();  // the recorder would grow without end
    }
    report(state, "pass", passes);
    report(state, "hold", holds);
}

void BM_QueuedWrites(benchmark::State& state)
{
    const unsigned count = static_cast<unsigned>(state.range(0));
    cRig rig(count, false);
    if (!rig.settled(count)) {
        state.SkipWithError("modules not brought up");
        return;
    }
    double writes = 0.0;
    double seconds = 0.0;
    for (auto _ : state) {
        for (unsigned module = 0; module < count; ++module)
            for (int channel = 0; channel < 16; ++channel) {
                cDeviceProperty vset(deviceProperty::type_vset, 100.0 + channel);
                vset.moduleIndex = static_cast<int>(module);
                vset.channelIndex = channel;
                static_cast<void>(rig.driver.deviceVirtualWriteData(vset, {}));
            }
        const auto start = steadyClock::now();
        while (!rig.driver.executionQueue().empty())
            rig.pass();
        rig.pass();  // the last read-backs
        seconds += std::chrono::duration<double>(steadyClock::now() - start).count();
        writes += 16.0 * count;
        rig.driver.takeWritten();
    }
    state.counters["writes_per_s"] = seconds > 0.0 ? writes / seconds : 0.0;
}

void BM_ReplyLatency(benchmark::State& state)
{
    const uint16_t replyPort = qvtest::findFreeUdpPort();
    qvtest::cCanGatewayEmulator gateway(replyPort);
    qv3::cRuvexMcbDevice<qv3::cNetworkCanBusDevice> driver(nullptr, nullptr);
    driver.ipAddress = qv3::cIpAddress(qvtest::cCanGatewayEmulator::kAddress);
    driver.port = gateway.getPort();
    driver.secondPort = replyPort;
    driver.interfaceType = vcu::interface_network_can;
    if (!gateway.checkIsReady() || !driver.deviceVirtualStartReadingOfData()) {
        state.SkipWithError("gateway not ready");
        return;
    }
    // A module logs on; then its temperature replies carry a new value each time.
    qv3::cRuvexMcbCanFrame logOn;
    logOn.createAgentReply2byte(3, 0xD8, 0, 26);
    logOn.identifier |= 0x001;
    const auto read = [&driver] {
        cDeviceProperty temperature(deviceProperty::type_module_temperature);
        temperature.moduleIndex = 0;
        return driver.deviceVirtualUpdateData(temperature) ? temperature.doubleValue : -1.0;
    };
    const auto deadline = steadyClock::now() + std::chrono::seconds(10);
    while (read() < -0.5 && steadyClock::now() < deadline) {
        gateway.sendFrames({logOn});
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::vector<double> latencies;
    double value = 1.0;
    for (auto _ : state) {
        qv3::cRuvexMcbCanFrame reply;
        reply.createAgentReplyMcbFloatSubDev(3, 0x2001, static_cast<float>(value), 0);
        const auto start = steadyClock::now();
        gateway.sendFrames({reply});
        while (read() != value && steadyClock::now() - start < std::chrono::seconds(1)) {
        }
        latencies.push_back(
            std::chrono::duration<double, std::micro>(steadyClock::now() - start).count());
        value += 1.0;
    }
    report(state, "latency", latencies);
    static_cast<void>(driver.deviceVirtualStopReadingOfData());
}

}  // namespace

BENCHMARK(BM_Pass)
    ->ArgsProduct({{1, 8, 32}, {0, 1}})
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QueuedWrites)->Arg(1)->Arg(8)->Arg(32)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplyLatency)->Iterations(2000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
