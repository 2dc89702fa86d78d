// Frames through the PEAK USB CAN adapter over the fake USB library: one frame of 8 data
// bytes per message packet, sent (frame to packet, bulk write) and received (bulk read,
// packet to frame), as the CAN driver sends and its reading pass receives.
//   build/bench/bench_peak_usb_can [--benchmark_filter=...]
//
// A 250 kbit/s bus carries at most about 2,300 such frames per second; the adapter path
// must keep up with that in each direction. The fake keeps no transfer log here, so the
// figures are those of the adapter and the library call.
#include <benchmark/benchmark.h>

#include "control/transports/peak_usb_can_device.h"

#include "fake_usb_library.h"

#include <vector>

namespace
{

using qv3::cCanFrame;
using qv3::cPeakUsbCanDevice;

struct cOpenAdapter
{
    cOpenAdapter()
    {
        fake.attachStandardDevices();
        opened = adapter.openCan(0, 250000);
        std::lock_guard lock(fake.state->mutex);
        fake.state->keepLog = false;
    }
    qvtest::cFakeUsbLibrary fake;
    cPeakUsbCanDevice adapter;
    bool opened = false;
};

void reportRate(benchmark::State& state, uint64_t frames)
{
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

void sendOneRecordPackets(benchmark::State& state)
{
    cOpenAdapter open;
    if (!open.opened) {
        state.SkipWithError("adapter not opened");
        return;
    }
    cCanFrame frame;
    const unsigned char data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    frame.init(0x201, 8, data);
    uint64_t sent = 0;
    for (auto _ : state) {
        frame.data[0] = static_cast<unsigned char>(sent);
        if (!open.adapter.writeCanRaw(frame)) {
            state.SkipWithError("write failed");
            return;
        }
        ++sent;
    }
    reportRate(state, sent);
}

void receiveOneRecordPackets(benchmark::State& state)
{
    cOpenAdapter open;
    if (!open.opened) {
        state.SkipWithError("adapter not opened");
        return;
    }
    // The same packet on every read: one data record, 0x201 with 8 bytes.
    std::vector<unsigned char> packet(64, 0);
    const unsigned char head[] = {0x00, 0x01, 0x08, 0x20, 0x40, 0xAA, 0xBB, 1, 2, 3, 4, 5, 6, 7, 8};
    std::copy(std::begin(head), std::end(head), packet.begin());
    {
        std::lock_guard lock(open.fake.state->mutex);
        open.fake.state->repeatedIn[0x82] = packet;
    }
    std::vector<cCanFrame> frames;
    uint64_t received = 0;
    for (auto _ : state) {
        if (!open.adapter.readCanRaw(frames) || frames.size() != 1) {
            state.SkipWithError("read failed");
            return;
        }
        received += frames.size();
    }
    reportRate(state, received);
}

BENCHMARK(sendOneRecordPackets)->MinTime(1.0);
BENCHMARK(receiveOneRecordPackets)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
