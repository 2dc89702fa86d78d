// The KS2 driver and the SCPI driver against the emulated KS2 module of the serial bridge.
//   build/bench/bench_ruvex_ks2_scpi [--benchmark_filter=...]
//
// Cycle: the 21 passes of the KS2 plan (19 query steps, step 17 with two exchanges) at
// 9600 baud, the bridge sending echo and answer one character per 10 bit times; the cycle
// time next to the budget: wire time of the echoes and answers + 10 ms per exchange, + 10 %.
// Network: query("*IDN?") of the SCPI driver over TCP (p50, p99 of 1,000), next to the
// same request and answer on a bare loopback TCP socket to the same peer.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "control/drivers/serial/ruvex_ks2_device.h"
#include "control/drivers/serial/scpi_device.h"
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

void percentiles(benchmark::State& state, std::vector<double>& samples, const char* prefix)
{
    std::sort(samples.begin(), samples.end());
    state.counters[std::string(prefix) + "_p50_ms"] = samples[samples.size() / 2];
    state.counters[std::string(prefix) + "_p99_ms"] = samples[samples.size() * 99 / 100];
}

}  // namespace

static void BM_Ks2TwentyOnePassCycle(benchmark::State& state)
{
    cSerialLineRig rig({"ks2", vcu::agent_serial_ks2, "line", 9600});
    if (!rig.checkIsReady() || !rig.ok("pace 1")) {
        state.SkipWithError("no serial bridge");
        return;
    }
    qv3::cVcuCurveData owner;
    qv3::cRuvexKs2Device device(&owner, nullptr);
    device.portName = rig.getPortPath();
    device.interfaceType = vcu::interface_serial_ks2;
    unsigned step = qv3::ruvexKs2Device::firstPollStep;
    unsigned second = 0;
    if (!device.serialDeviceVirtualReadData(step, second) || device.serialNumber.empty()) {
        state.SkipWithError("not identified");
        return;
    }
    // Finish the cycle that the identification began, so each iteration is steps 0 to 20.
    for (int pass = 1; pass < 21; ++pass)
        device.serialDeviceVirtualReadData(step, second);
    const size_t before = rig.requests().size();
    std::vector<double> cycles;
    for (auto _ : state) {
        const auto start = steadyClock::now();
        for (int pass = 0; pass < 21; ++pass)
            benchmark::DoNotOptimize(device.serialDeviceVirtualReadData(step, second));
        cycles.push_back(milliseconds(steadyClock::now() - start));
    }
    // The wire time of one cycle: each request's echo and the answer the same emulated
    // module gives, 10 bits a character.
    const std::vector<std::string> all = rig.requests();
    std::vector<std::string> cycle(all.begin() + static_cast<long>(before),
                                   all.begin() +
                                       static_cast<long>(std::min(all.size(), before + 20)));
    qv3::cRuvexKs2Device agent(nullptr, nullptr);
    agent.createAgent(vcu::agent_serial_ks2);
    double characters = 0.0;
    // The emulated module traces every request to standard output: not here.
    std::fflush(stdout);
    const int savedOutput = ::dup(STDOUT_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ::dup2(nowhere, STDOUT_FILENO);
    for (const std::string& request : cycle) {
        std::string answer;
        agent.serialDeviceVirtualHandleAgentRequest(request, answer, true);
        characters += static_cast<double>(request.size() + 2 + answer.size());
    }
    std::fflush(stdout);
    ::dup2(savedOutput, STDOUT_FILENO);
    ::close(savedOutput);
    ::close(nowhere);
    const double wire = characters * 10.0 / 9600.0 * 1000.0;
    const double exchanges = static_cast<double>(cycle.size());
    state.counters["exchanges"] = exchanges;
    state.counters["wire_ms"] = wire;
    state.counters["budget_ms"] = (wire + 10.0 * exchanges) * 1.1;
    std::sort(cycles.begin(), cycles.end());
    state.counters["cycle_median_ms"] = cycles[cycles.size() / 2];
    state.counters["cycle_max_ms"] = cycles.back();
}
BENCHMARK(BM_Ks2TwentyOnePassCycle)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_NetworkQueryLatency(benchmark::State& state)
{
    cSerialLineRig rig({"ks2", vcu::agent_serial_ks2, "line", 9600, true});
    if (!rig.checkIsReady() || rig.tcpPort() == 0) {
        state.SkipWithError("no serial bridge");
        return;
    }
    const unsigned port = rig.tcpPort();
    qv3::cRuvexScpiDevice<qv3::cNetworkSerialInterface> driver(nullptr, nullptr);
    if (!driver.lockAndOpenSerialBus("network-scpi://127.0.0.1:" + std::to_string(port), 70)) {
        state.SkipWithError("no connection");
        return;
    }
    // A bare client socket to the same peer.
    const int bare = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (bare < 0 || ::connect(bare, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        state.SkipWithError("no bare connection");
        return;
    }
    std::vector<double> driverSamples;
    std::vector<double> bareSamples;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            qv3::cQvString answer;
            auto start = steadyClock::now();
            if (driver.query("*IDN?", answer) != vcu::serial_read_ok) {
                state.SkipWithError("query failed");
                return;
            }
            driverSamples.push_back(milliseconds(steadyClock::now() - start));

            start = steadyClock::now();
            const char request[] = "*IDN?\r\n";
            if (::send(bare, request, sizeof request - 1, MSG_NOSIGNAL) != sizeof request - 1) {
                state.SkipWithError("bare send failed");
                return;
            }
            std::string received;
            char bytes[256];
            while (received.find('\n') == std::string::npos) {
                pollfd entry{bare, POLLIN, 0};
                const ssize_t count =
                    ::poll(&entry, 1, 1000) > 0 ? ::recv(bare, bytes, sizeof bytes, 0) : -1;
                if (count <= 0) {
                    state.SkipWithError("bare receive failed");
                    return;
                }
                received.append(bytes, static_cast<size_t>(count));
            }
            bareSamples.push_back(milliseconds(steadyClock::now() - start));
        }
    }
    percentiles(state, driverSamples, "driver");
    percentiles(state, bareSamples, "bare");
    ::close(bare);
    driver.lockAndCloseSerialBus();
}
BENCHMARK(BM_NetworkQueryLatency)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
