// CAN transports under a saturated bus: 8-byte frames for 10 s each, received the way a
// bus device's reading pass takes them, with the counts of frames sent, received and
// lost.
//   build/bench/bench_can_transports [--benchmark_filter=...]
//
// A 250 kbit/s bus carries at most about 2,300 frames of 8 data bytes per second. The
// SocketCAN port reads over the fake kernel of the tests (its reading pass has no pause);
// the gateway endpoint gets one frame per datagram from the emulated gateway and its
// pass pauses 1 ms, as the bus device's does; the serial adapter reads frame lines that
// the emulated adapter sends at 87 µs per character (115200 baud), with the same pause.
// Single-frame gateway reads show why the vector read takes every queued datagram.
#include <benchmark/benchmark.h>

#include "control/transports/network_can_device.h"
#include "control/transports/serial_can_device.h"
#include "control/transports/socket_can_device.h"

#include "can_gateway_emulator.h"
#include "fake_socket_can.h"
#include "serial_can_adapter_emulator.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace std::chrono_literals;
using qv3::cCanFrame;

constexpr auto kDuration = 10s;
constexpr double kBusFramesPerSecond = 2300.0;

cCanFrame makeFrame(uint64_t counter)
{
    cCanFrame frame;
    const unsigned char bytes[8] = {static_cast<unsigned char>(counter),
                                    static_cast<unsigned char>(counter >> 8),
                                    static_cast<unsigned char>(counter >> 16),
                                    static_cast<unsigned char>(counter >> 24),
                                    0x11,
                                    0x22,
                                    0x33,
                                    0x44};
    frame.init(0x180 + static_cast<uint32_t>(counter % 0x400), 8, bytes);
    return frame;
}

// Calls `send(counter)` at the bus rate for the duration; returns the number sent.
template <class SEND>
uint64_t produceAtBusRate(std::atomic<bool>& stop, SEND send)
{
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / kBusFramesPerSecond));
    const auto start = std::chrono::steady_clock::now();
    auto next = start;
    uint64_t sent = 0;
    while (!stop && std::chrono::steady_clock::now() - start < kDuration) {
        std::this_thread::sleep_until(next);
        if (send(sent))
            ++sent;
        next += period;
    }
    return sent;
}

// Rates are per second of sending (the duration), not of the whole run.
void report(benchmark::State& state, uint64_t sent, uint64_t received)
{
    const double seconds = std::chrono::duration<double>(kDuration).count();
    state.counters["sent"] = static_cast<double>(sent);
    state.counters["received"] = static_cast<double>(received);
    state.counters["lost"] = static_cast<double>(sent - received);
    state.counters["frames_per_s"] = static_cast<double>(received) / seconds;
}

void socketCanFakeKernel(benchmark::State& state)
{
    for (auto _ : state) {
        qvtest::cFakeSocketCan fake;
        fake.addInterface("can0");
        qv3::cSocketCanDevice port;
        if (!port.createSocket("can0")) {
            state.SkipWithError("no port");
            return;
        }
        std::atomic<bool> stop{false};
        std::atomic<uint64_t> sent{0};
        std::atomic<uint64_t> offered{0};
        std::thread producer([&] {
            sent = produceAtBusRate(stop, [&](uint64_t n) {
                ++offered;
                return fake.injectFrame("can0", makeFrame(n)) == 1;
            });
            stop = true;
        });
        // The port's own 100 ms wait paces the pass; a quiet read after the end stops it.
        uint64_t received = 0;
        std::vector<cCanFrame> frames;
        for (;;) {
            if (port.readCanRaw(frames))
                received += frames.size();
            else if (stop)
                break;
        }
        producer.join();
        report(state, offered, received);
    }
}

// The gateway endpoint; `vectorRead` picks the vector or the single-frame read.
void gatewayEndpoint(benchmark::State& state, bool vectorRead)
{
    for (auto _ : state) {
        const uint16_t replyPort = qvtest::findFreeUdpPort();
        qvtest::cCanGatewayEmulator gateway(replyPort);
        qv3::cNetworkCanDevice reader;
        if (!gateway.checkIsReady() || !reader.createSocket(replyPort, true)) {
            state.SkipWithError("no endpoint");
            return;
        }
        reader.setGatewayAddress(qvtest::cCanGatewayEmulator::kAddress);
        reader.socketWrapper.selectTimeout = {0, 100000};
        std::atomic<bool> stop{false};
        uint64_t sent = 0;
        std::thread producer([&] {
            sent = produceAtBusRate(stop,
                                    [&](uint64_t n) { return gateway.sendFrames({makeFrame(n)}); });
            stop = true;
        });
        uint64_t received = 0;
        std::vector<cCanFrame> frames;
        cCanFrame frame;
        for (int quiet = 0; quiet < 3;) {
            const bool got = vectorRead ? reader.readCanRaw(frames) : reader.readCanRaw(frame);
            if (got)
                received += vectorRead ? frames.size() : 1;
            quiet = stop && !got ? quiet + 1 : 0;
            std::this_thread::sleep_for(1ms);
        }
        producer.join();
        report(state, sent, received);
    }
}

void serialAdapterPaced(benchmark::State& state)
{
    for (auto _ : state) {
        qvtest::cSerialCanAdapterEmulator emulator;
        qv3::cSerialCanDevice adapter;
        if (!emulator.checkIsReady() || !adapter.openCan(emulator.getPortPath(), 250000)) {
            state.SkipWithError("no adapter");
            return;
        }
        std::atomic<bool> stop{false};
        uint64_t sent = 0;
        const auto start = std::chrono::steady_clock::now();
        std::thread producer([&] {
            // Lines back to back at the line's pace: the most the adapter can deliver.
            while (std::chrono::steady_clock::now() - start < kDuration) {
                std::string lines;
                for (int i = 0; i < 16; ++i)
                    lines += qvtest::cSerialCanAdapterEmulator::frameLine(makeFrame(sent + i));
                if (!emulator.sendTextPaced(lines))
                    break;
                sent += 16;
            }
            stop = true;
        });
        uint64_t received = 0;
        std::vector<cCanFrame> frames;
        for (int quiet = 0; quiet < 3;) {
            const bool got = adapter.readCanRaw(frames);
            if (got)
                received += frames.size();
            quiet = stop && !got ? quiet + 1 : 0;
            std::this_thread::sleep_for(1ms);
        }
        producer.join();
        adapter.closeCan();
        report(state, sent, received);
    }
}

BENCHMARK(socketCanFakeKernel)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(gatewayEndpoint, vectorRead, true)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(gatewayEndpoint, singleFrameRead, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(serialAdapterPaced)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
