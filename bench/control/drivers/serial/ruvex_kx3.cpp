// The older serial modules' driver against the emulated two-channel KX4 module of the
// serial bridge, which sends one character per 10 bit times at 9600 baud.
//   build/bench/bench_ruvex_kx3 [--benchmark_filter=...]
//
// Arguments: 0 a line that echoes whole lines (plain exchange), 1 a line that echoes every
// byte (interface type 42). Cycles: the full plan (22 steps) and the reduced plan (8 steps)
// run pass by pass; the budget is the wire time of requests and answers + 10 ms per
// exchange + 10 %. Live: the driver on its own thread with the reduced plan; points per
// second pushed into one curve, and the time from a value poked into the module until the
// device holds it (p50, p99) against one reduced cycle plus the wire time of the "U1"
// exchange that carries it (a poke just after "U1" was answered waits a whole cycle).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/drivers/serial/ruvex_kx3_serial_device.h"
#include "control/live_data/vcu_curve_data.h"
#include "serial_line_rig.h"

namespace
{

using steadyClock = std::chrono::steady_clock;
using qvtest::cSerialLineRig;

constexpr unsigned baud = 9600;
constexpr int moduleKind = 2;  // two channels, KX4

double milliseconds(steadyClock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

const char* framingOf(int64_t argument)
{
    return argument == 0 ? "line" : "byte";
}

unsigned typeOf(int64_t argument)
{
    return argument == 0 ? 10u : 42u;
}

// Milliseconds the request lines and their answers take at 9600 baud, from the answers of
// an emulated module of the same kind (its trace on standard output silenced).
double wireMilliseconds(const std::vector<std::string>& requests)
{
    qv3::cRuvexKx3SerialDevice agent(nullptr, nullptr);
    agent.createAgent(vcu::vcu_agent_device_type(moduleKind));
    fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ::dup2(quiet, STDOUT_FILENO);
    size_t characters = 0;
    for (const std::string& request : requests) {
        std::string answer;
        agent.serialDeviceVirtualHandleAgentRequest(request, answer, false);
        characters += request.size() + 2 + answer.size();
    }
    fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ::close(quiet);
    return static_cast<double>(characters) * 10.0 * 1000.0 / baud;
}

struct cPacedModule
{
    explicit cPacedModule(int64_t argument)
        : rig({"kx3", moduleKind, framingOf(argument), baud}), device(&owner, nullptr)
    {
        device.portName = rig.getPortPath();
        device.interfaceType = typeOf(argument);
        ready = rig.checkIsReady() && rig.ok("pace 1");
    }
    void passes(int count)
    {
        for (int i = 0; i < count; ++i)
            benchmark::DoNotOptimize(device.serialDeviceVirtualReadData(step, channel));
    }
    std::vector<std::string> take()
    {
        std::vector<std::string> list = rig.requests();
        static_cast<void>(rig.ok("clearrequests"));  // the next list tells
        return list;
    }

    cSerialLineRig rig;
    qv3::cVcuCurveData owner;
    qv3::cRuvexKx3SerialDevice device;
    unsigned step = 10000000;
    unsigned channel = 0;
    bool ready = false;
};

// Runs `cycles` cycles of `steps` passes each; reports the mean cycle against its budget.
void reportCycles(benchmark::State& state, cPacedModule& module, int steps)
{
    std::vector<double> samples;
    std::vector<std::string> requests;
    for (auto _ : state) {
        module.take();
        const auto start = steadyClock::now();
        module.passes(steps);
        samples.push_back(milliseconds(steadyClock::now() - start));
        requests = module.take();
    }
    double total = 0.0;
    for (double sample : samples)
        total += sample;
    const double wire = wireMilliseconds(requests);
    const double exchanges = static_cast<double>(requests.size());
    state.counters["exchanges"] = exchanges;
    state.counters["cycle_ms"] = total / static_cast<double>(samples.size());
    state.counters["max_ms"] = *std::max_element(samples.begin(), samples.end());
    state.counters["wire_ms"] = wire;
    state.counters["budget_ms"] = (wire + 10.0 * exchanges) * 1.1;
}

}  // namespace

static void BM_Kx3FullCycle(benchmark::State& state)
{
    cPacedModule module(state.range(0));
    if (!module.ready) {
        state.SkipWithError("no serial bridge");
        return;
    }
    module.owner.lockAndSetFlagOptimizeFrequentMeasurements(false);
    module.passes(22);  // identification and a first cycle
    if (module.device.serialNumber.empty()) {
        state.SkipWithError("not identified");
        return;
    }
    reportCycles(state, module, 22);
}
BENCHMARK(BM_Kx3FullCycle)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

static void BM_Kx3ReducedCycle(benchmark::State& state)
{
    cPacedModule module(state.range(0));
    if (!module.ready) {
        state.SkipWithError("no serial bridge");
        return;
    }
    module.passes(44);  // two full cycles start the reduced plan
    if (!module.device.flagOptimizedPolling) {
        state.SkipWithError("no reduced plan");
        return;
    }
    module.passes(1);  // the restart: cycles begin with T1
    module.passes(7);
    reportCycles(state, module, 8);
}
BENCHMARK(BM_Kx3ReducedCycle)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

static void BM_Kx3LiveValues(benchmark::State& state)
{
    cPacedModule module(state.range(0));
    if (!module.ready) {
        state.SkipWithError("no serial bridge");
        return;
    }
    qv3::cRuvexKx3SerialDevice& device = module.device;
    if (!device.deviceVirtualStartReadingOfData() ||
        !cSerialLineRig::waitFor(
            [&] {
                qv3::cQvScopedLock lock(device.deviceMutex);
                return device.flagOptimizedPolling;
            },
            std::chrono::seconds(60))) {
        state.SkipWithError("no reduced plan");
        return;
    }
    qv3::cQvWpDataSection* section = nullptr;
    int row = -1;
    {
        qv3::cQvScopedLock lock(device.deviceMutex);
        section = device.dataSection;
        row = device.channels[0].curves.at(0).variableIndex;
    }
    const auto pointCount = [&] {
        qv3::cQvScopedLock lock(section->mutex());
        return section->variables().at(static_cast<size_t>(row)).getNumberOfValues();
    };
    const auto readValue = [&] {
        qv3::cQvScopedLock lock(device.deviceMutex);
        return device.channels[0].measuredVoltage;
    };

    std::vector<double> latencies;
    double pointsPerSecond = 0.0;
    for (auto _ : state) {
        const unsigned pointsBefore = pointCount();
        const auto windowStart = steadyClock::now();
        for (int i = 0; i < 100; ++i) {
            // Whole volts: the module's five-digit form shows them exactly.
            const double value = 1000.0 + static_cast<double>(latencies.size() % 1000);
            const auto start = steadyClock::now();
            if (!module.rig.ok("poke measuredVoltage1 " + std::to_string(value)) ||
                !cSerialLineRig::waitFor([&] { return readValue() == value; })) {
                state.SkipWithError("value never arrived");
                return;
            }
            latencies.push_back(milliseconds(steadyClock::now() - start));
            // A random phase against the cycle for the next poke.
            std::this_thread::sleep_for(std::chrono::microseconds(7919 * (i % 13)));
        }
        const double seconds = milliseconds(steadyClock::now() - windowStart) / 1000.0;
        pointsPerSecond = static_cast<double>(pointCount() - pointsBefore) / seconds;
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["points_per_s"] = pointsPerSecond;
    state.counters["p50_ms"] = latencies[latencies.size() / 2];
    state.counters["p99_ms"] = latencies[latencies.size() * 99 / 100];
    const double cycle = pointsPerSecond > 0.0 ? 1000.0 / pointsPerSecond : 0.0;
    state.counters["reduced_cycle_ms"] = cycle;
    // A value poked just after the module answered "U1" waits for the next cycle's "U1"
    // and its exchange: one reduced cycle plus that exchange's wire time at most.
    state.counters["p99_budget_ms"] = cycle + wireMilliseconds({"U1"});
    cSerialLineRig::waitFor([&] { return device.deviceVirtualCheckCanBeRemoved(); });
}
BENCHMARK(BM_Kx3LiveValues)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
