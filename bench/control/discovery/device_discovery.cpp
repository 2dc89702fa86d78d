// Device discovery:
//   BM_RangeScan256     "snmp://127.0.0.*:PORT:wenkor" with one crate agent: time from
//                       scan to the end report next to the time the sweep's pacing gives
//                       (25 batches of 10 probes with 1 ms pauses and 200 ms of polls, a
//                       last batch of 6 with 2 s of polls, two 2 s phases for the silent
//                       rest) and the devices found
//   BM_InterruptToExit  destroying a scanner (interrupt, stop request, join) while it
//                       waits: the gateway lookup's listening, the sweep's polls and the
//                       ping's listening passes; the longest and the median time (the
//                       target: under 150 ms)
//   BM_DirectGet        one GET and its answer straight to the crate agent
//   BM_RelayedGet       the same through the USB crate's relay, the fake USB bridge and
//                       the test peer that forwards the bridge's packets to the agent
//   build/bench/bench_device_discovery [--benchmark_filter=...]
// Scans go to 127.0.0.0/8 only (loopback); run as root for the raw ping socket.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "can_gateway_emulator.h"
#include "control/discovery/ip_scan.h"
#include "control/discovery/network_can_bus_scan.h"
#include "control/drivers/snmp/serial_snmp_tesmar_crate.h"
#include "control/drivers/snmp/snmp_device.h"
#include "control/device_list/vcu_main_data.h"
#include "discovery/recording_page.h"
#include "discovery/usb_crate_bridge_peer.h"
#include "fake_usb_library.h"
#include "snmp_crate_server.h"

namespace
{

using namespace std::chrono_literals;
using clock_type = std::chrono::steady_clock;
using discoveryTest::cRecordingPage;

double milliseconds(clock_type::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

qvtest::cCrateAgentServer& agent()
{
    static qvtest::cCrateAgentServer instance(0, "1");
    return instance;
}

void BM_RangeScan256(benchmark::State& state)
{
    if (!agent().checkIsReady()) {
        state.SkipWithError("crate agent not ready");
        return;
    }
    const std::string text = "snmp://127.0.0.*:" + std::to_string(agent().getPort()) + ":wenkor";
    double total = 0.0;
    size_t found = 0;
    for (auto _ : state) {
        cRecordingPage page;
        qv3::cIpScan scanner(page);
        const auto start = clock_type::now();
        if (!scanner.scan(text) || !page.waitFor("257", 60s)) {
            state.SkipWithError("scan did not end");
            return;
        }
        const double elapsed = milliseconds(clock_type::now() - start);
        state.SetIterationTime(elapsed / 1000.0);
        total += elapsed;
        std::vector<qv3::cDevice> devices;
        scanner.getSucceeded(devices);
        found = devices.size();
    }
    const double paced = 25 * (10 * 1.0 + 200.0) + (6 * 1.0 + 2000.0) + 2 * 2000.0;
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["scan_ms"] = mean;
    state.counters["paced_ms"] = paced;
    state.counters["deviation_%"] = (mean - paced) * 100.0 / paced;
    state.counters["found"] = static_cast<double>(found);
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

// Waits `delay` after the report `moment`, then times the scanner's destruction.
template <class Scanner, class Start>
bool timeDestruction(std::unique_ptr<Scanner> scanner, cRecordingPage& page, Start start,
                     const std::string& moment, std::chrono::milliseconds delay, double& elapsed)
{
    if (!start(*scanner) || !page.waitFor(moment, 60s))
        return false;
    std::this_thread::sleep_for(delay);
    const auto begin = clock_type::now();
    scanner.reset();
    elapsed = milliseconds(clock_type::now() - begin);
    return true;
}

void BM_InterruptToExit(benchmark::State& state)
{
    if (!agent().checkIsReady()) {
        state.SkipWithError("crate agent not ready");
        return;
    }
    const std::string silent = "snmp://127.0.0.1:" + std::to_string(agent().getPort()) + ":nobody";
    std::vector<double> gateway;
    std::vector<double> sweep;
    std::vector<double> ping;
    for (auto _ : state) {
        for (int k = 0; k < 8; ++k) {
            const auto delay = std::chrono::milliseconds(k * 37);
            double elapsed = 0.0;
            {
                const uint16_t replyPort = qvtest::findFreeUdpPort();
                qvtest::cCanGatewayEmulator silentGateway(replyPort);
                cRecordingPage page;
                qv3::cVcuMainData list;
                auto scanner = std::make_unique<qv3::cNetworkCanBusScan>(page, list);
                scanner->expectedInterfaceType = vcu::interface_network_can;
                const uint16_t port = silentGateway.getPort();
                if (timeDestruction(
                        std::move(scanner), page,
                        [&](qv3::cNetworkCanBusScan& s) {
                            return s.scan(qvtest::cCanGatewayEmulator::kAddress, port, replyPort);
                        },
                        "16|Connecting", delay + 50ms, elapsed))
                    gateway.push_back(elapsed);
            }
            {
                cRecordingPage page;
                if (timeDestruction(
                        std::make_unique<qv3::cIpScan>(page), page,
                        [&](qv3::cIpScan& s) { return s.scan(silent); }, "16|Scanning", delay,
                        elapsed))
                    sweep.push_back(elapsed);
            }
            if (k % 3 == 0) {
                cRecordingPage page;
                if (timeDestruction(
                        std::make_unique<qv3::cIpScan>(page), page,
                        [&](qv3::cIpScan& s) { return s.scan(silent); }, "14|No device found.",
                        delay * 3, elapsed))
                    ping.push_back(elapsed);
            }
        }
    }
    state.counters["gateway_max_ms"] = percentile(gateway, 1.0);
    state.counters["sweep_max_ms"] = percentile(sweep, 1.0);
    state.counters["ping_max_ms"] = percentile(ping, 1.0);
    std::vector<double> all = gateway;
    all.insert(all.end(), sweep.begin(), sweep.end());
    all.insert(all.end(), ping.begin(), ping.end());
    state.counters["p50_ms"] = percentile(all, 0.5);
    state.counters["max_ms"] = percentile(all, 1.0);
    state.counters["samples"] = static_cast<double>(all.size());
}

// A UDP socket on 127.0.0.1 that sends the discovery GET and waits for its answer.
class cGetClient
{
public:
    cGetClient()
    {
        descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        static_cast<void>(::bind(descriptor, reinterpret_cast<sockaddr*>(&local), sizeof(local)));
        qv3::cQvVectorMemory<unsigned char> buffer;
        qv3::cSnmpDevice::initializeSendPackageForDeviceScan(buffer, "tolb");
        request.assign(buffer.data, buffer.data + buffer.used);
    }
    ~cGetClient() { ::close(descriptor); }
    bool roundTrip(uint16_t port)
    {
        sockaddr_in peer{};
        peer.sin_family = AF_INET;
        peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        peer.sin_port = htons(port);
        if (::sendto(descriptor, request.data(), request.size(), 0,
                     reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)) < 0)
            return false;
        pollfd entry{descriptor, POLLIN, 0};
        unsigned char answer[4096];
        return ::poll(&entry, 1, 5000) > 0 && ::recv(descriptor, answer, sizeof(answer), 0) > 0;
    }

private:
    int descriptor = -1;
    std::vector<unsigned char> request;
};

void BM_DirectGet(benchmark::State& state)
{
    if (!agent().checkIsReady()) {
        state.SkipWithError("crate agent not ready");
        return;
    }
    cGetClient client;
    for (auto _ : state)
        if (!client.roundTrip(agent().getPort())) {
            state.SkipWithError("no answer");
            return;
        }
}

void BM_RelayedGet(benchmark::State& state)
{
    if (!agent().checkIsReady()) {
        state.SkipWithError("crate agent not ready");
        return;
    }
    qvtest::cFakeUsbLibrary usb;
    if (!usb.checkIsLoaded()) {
        state.SkipWithError(
            ("fake USB library not loaded: " + qvtest::cFakeUsbLibrary::defaultPath()).c_str());
        return;
    }
    usb.attach(qvtest::cFakeUsbLibrary::kTesmarVendor, qvtest::cFakeUsbLibrary::kCrateProduct);
    discoveryTest::cUsbCrateBridgePeer peer(usb, agent().getPort());
    qv3::cSerialSnmpTesmarCrate crate(nullptr, nullptr);
    crate.portName = "Tesmar_TMC_USB_0";
    if (!crate.deviceVirtualStartReadingOfData()) {
        state.SkipWithError("relay did not start");
        return;
    }
    const auto port = static_cast<uint16_t>(crate.port);
    cGetClient client;
    for (auto _ : state) {
        if (!client.roundTrip(port)) {
            state.SkipWithError(
                ("no answer after " + std::to_string(peer.getRequestCount()) + " requests")
                    .c_str());
            break;
        }
        state.PauseTiming();
        usb.clearLogs();  // the fake keeps every transfer otherwise
        state.ResumeTiming();
    }
    static_cast<void>(crate.deviceVirtualStopReadingOfData());
}

}  // namespace

BENCHMARK(BM_RangeScan256)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(BM_InterruptToExit)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_DirectGet)->Unit(benchmark::kMicrosecond)->Iterations(2000)->UseRealTime();
BENCHMARK(BM_RelayedGet)->Unit(benchmark::kMicrosecond)->Iterations(2000)->UseRealTime();

BENCHMARK_MAIN();
