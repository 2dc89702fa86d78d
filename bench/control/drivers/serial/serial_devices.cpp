// Serial drivers against the emulated amplifier of the serial bridge.
//   build/bench/bench_serial_devices [--benchmark_filter=...]
//
// Exchange: queryBrantel("RS") with the bridge sending its answer one character per 10 bit
// times at 115200 baud; p50 and p99 of 2,000 exchanges against the budget of wire time
// (request and answer) + 10 ms + 10 %. Cycle: the nine passes of the amplifier's plan.
// Idle: processor time of the process while a driver reads a line that never answers
// (3 s silence per read). Stop: from the stop request to the end of the reading thread,
// while the driver waits on a silent line.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "control/drivers/serial/amplifier_kt24_device.h"
#include "control/records/vcu_agent_device_type.h"
#include "control/live_data/vcu_curve_data.h"
#include "serial_line_rig.h"

namespace
{

using steadyClock = std::chrono::steady_clock;
using qvtest::cSerialLineRig;

double milliseconds(steadyClock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double processSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}


}  // namespace

static void BM_AmplifierExchangeLatency(benchmark::State& state)
{
    cSerialLineRig rig({"amplifier", vcu::agent_serial_kt24, "none", 115200});
    if (!rig.checkIsReady() || !rig.ok("pace 1")) {
        state.SkipWithError("no serial bridge");
        return;
    }
    qv3::cSerialDevice device(nullptr, nullptr);
    device.interfaceType = vcu::interface_serial_kt24;
    if (!device.openSerial(rig.getPortPath())) {
        state.SkipWithError("no line");
        return;
    }
    std::vector<double> samples;
    for (auto _ : state) {
        samples.clear();
        for (int i = 0; i < 2000; ++i) {
            qv3::cQvString answer;
            const auto start = steadyClock::now();
            const vcu::serial_read_type code = device.queryBrantel("RS", answer);
            samples.push_back(milliseconds(steadyClock::now() - start));
            if (code != vcu::serial_read_ok) {
                state.SkipWithError("exchange failed");
                return;
            }
        }
    }
    std::sort(samples.begin(), samples.end());
    // "$YRS" CR LF out, "$0Y1536" CR LF back: 15 characters of 10 bits.
    const double wire = 15.0 * 10.0 / 115200.0 * 1000.0;
    state.counters["wire_ms"] = wire;
    state.counters["p50_ms"] = samples[samples.size() / 2];
    state.counters["p99_ms"] = samples[samples.size() * 99 / 100];
    state.counters["budget_ms"] = (wire + 10.0) * 1.1;
    device.closeFileDesciptor();
}
BENCHMARK(BM_AmplifierExchangeLatency)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_AmplifierNineStepCycle(benchmark::State& state)
{
    cSerialLineRig rig({"amplifier", vcu::agent_serial_kt24, "none", 115200});
    if (!rig.checkIsReady() || !rig.ok("pace 1")) {
        state.SkipWithError("no serial bridge");
        return;
    }
    qv3::cVcuCurveData owner;
    qv3::cBrantelKt24Device device(&owner, nullptr);
    device.portName = rig.getPortPath();
    device.interfaceType = vcu::interface_serial_kt24;
    unsigned step = 10000000;
    unsigned second = 0;
    if (!device.serialDeviceVirtualReadData(step, second)) {  // identification
        state.SkipWithError("not identified");
        return;
    }
    for (auto _ : state) {
        for (int pass = 0; pass < 9; ++pass)
            benchmark::DoNotOptimize(device.serialDeviceVirtualReadData(step, second));
    }
    state.counters["cycles_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AmplifierNineStepCycle)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_SilentDriverIdles(benchmark::State& state)
{
    cSerialLineRig rig({"amplifier", vcu::agent_serial_kt24, "none", 115200});
    if (!rig.checkIsReady() || !rig.ok("mute 1")) {
        state.SkipWithError("no serial bridge");
        return;
    }
    qv3::cBrantelKt24Device device(nullptr, nullptr);
    device.portName = rig.getPortPath();
    device.interfaceType = vcu::interface_serial_kt24;
    if (!device.deviceVirtualStartReadingOfData()) {
        state.SkipWithError("no thread");
        return;
    }
    double share = 0.0;
    for (auto _ : state) {
        const double before = processSeconds();
        const auto start = steadyClock::now();
        std::this_thread::sleep_for(std::chrono::seconds(5));
        share = (processSeconds() - before) / (milliseconds(steadyClock::now() - start) / 1000.0);
    }
    state.counters["core_percent"] = share * 100.0;
    cSerialLineRig::waitFor([&] { return device.deviceVirtualCheckCanBeRemoved(); });
}
BENCHMARK(BM_SilentDriverIdles)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_StopToThreadExit(benchmark::State& state)
{
    cSerialLineRig rig({"amplifier", vcu::agent_serial_kt24, "none", 115200});
    if (!rig.checkIsReady() || !rig.ok("mute 1")) {
        state.SkipWithError("no serial bridge");
        return;
    }
    std::vector<double> samples;
    for (auto _ : state) {
        qv3::cBrantelKt24Device device(nullptr, nullptr);
        device.portName = rig.getPortPath();
        device.interfaceType = vcu::interface_serial_kt24;
        const size_t requests = rig.requests().size();
        if (!device.deviceVirtualStartReadingOfData() || !rig.waitForRequests(requests + 1)) {
            state.SkipWithError("no request");
            return;
        }
        const auto start = steadyClock::now();
        device.deviceVirtualStopReadingOfData();
        while (device.threadState.load() == qv3::qvThread::state_running)
            std::this_thread::yield();
        samples.push_back(milliseconds(steadyClock::now() - start));
    }
    std::sort(samples.begin(), samples.end());
    state.counters["median_ms"] = samples[samples.size() / 2];
    state.counters["max_ms"] = samples.back();
}
BENCHMARK(BM_StopToThreadExit)->Iterations(50)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
