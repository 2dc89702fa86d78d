// Frames of 8 data bytes through the CAN driver's logAndWriteCanRaw on every bus kind, with
// the communication log closed (/0) and open (/1, one flushed line per frame):
//   build/bench/bench_mcb_device_write [--benchmark_filter=...]
//
// A 250 kbit/s bus carries at most about 2,300 such frames per second; every kind but the
// serial adapter, whose line paces it, must keep up with that. The peers are the test
// tools: the fake SocketCAN kernel, the gateway emulator on 127.0.0.2, the adapter
// emulator on a pseudo-terminal (which has no baud rate, so its figure is not that of a
// real line at 115200 baud) and the fake USB library without its transfer log.
#include <benchmark/benchmark.h>

#include "control/drivers/can/mcb_device.h"
#include "control/live_data/vcu_curve_data.h"

#include "can_gateway_emulator.h"
#include "fake_socket_can.h"
#include "fake_usb_library.h"
#include "serial_can_adapter_emulator.h"
#include "support/temporary_directory.h"

#include <memory>
#include <string>

namespace
{

using qv3::cRuvexMcbCanFrame;
using qv3::cRuvexMcbDevice;

cRuvexMcbCanFrame benchmarkFrame()
{
    cRuvexMcbCanFrame frame;
    const unsigned char data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    frame.init(0x228, 8, data);
    return frame;
}

// The curve-data owner with the communication log open or closed.
struct cLog
{
    explicit cLog(bool open)
    {
        if (open)
            opened = owner.openCommunicationLog(folder / "communication.log");
        else
            opened = true;
    }
    ~cLog() { static_cast<void>(owner.openCommunicationLog("")); }  // closing cannot fail
    qvtest::cTemporaryDirectory folder;
    qv3::cVcuCurveData owner;
    bool opened = false;
};

template <class Bus>
void writeFrames(benchmark::State& state, cRuvexMcbDevice<Bus>& driver, const cLog& log,
                 bool opened)
{
    if (!opened || !log.opened) {
        state.SkipWithError("bus or log not opened");
        return;
    }
    const cRuvexMcbCanFrame frame = benchmarkFrame();
    uint64_t sent = 0;
    for (auto _ : state) {
        driver.logAndWriteCanRaw(frame);
        ++sent;
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kIsRate);
}

void socketCan(benchmark::State& state)
{
    cLog log(state.range(0) != 0);
    qvtest::cFakeSocketCan fake;
    fake.addInterface("can0");
    cRuvexMcbDevice<qv3::cSocketCanBusDevice> driver(&log.owner, nullptr);
    driver.interfaceType = vcu::interface_socket_can_logged_on;
    const bool opened = driver.openCanBus("can0");
    writeFrames(state, driver, log, opened);
}

void networkGateway(benchmark::State& state)
{
    cLog log(state.range(0) != 0);
    const uint16_t replyPort = qvtest::findFreeUdpPort();
    qvtest::cCanGatewayEmulator gateway(replyPort);
    cRuvexMcbDevice<qv3::cNetworkCanBusDevice> driver(&log.owner, nullptr);
    const bool opened = gateway.checkIsReady() &&
                        driver.openCanBus(qvtest::cCanGatewayEmulator::kAddress, gateway.getPort(),
                                          replyPort, vcu::interface_network_can_logged_on);
    writeFrames(state, driver, log, opened);
}

void serialAdapter(benchmark::State& state)
{
    cLog log(state.range(0) != 0);
    qvtest::cSerialCanAdapterEmulator adapter;
    // The frame line as the adapter writes it gets no answer, so that no answers pile up
    // unread in the line.
    adapter.ignoreCommand("t22880102030405060708\r");
    cRuvexMcbDevice<qv3::cSerialCanBusDevice> driver(&log.owner, nullptr);
    const bool opened = adapter.checkIsReady() &&
                        driver.openCanBus(adapter.getPortPath(), vcu::interface_serial_can_250k);
    writeFrames(state, driver, log, opened);
}

void peakUsb(benchmark::State& state)
{
    cLog log(state.range(0) != 0);
    qvtest::cFakeUsbLibrary fake;
    fake.attachStandardDevices();
    cRuvexMcbDevice<qv3::cPeakUsbCanBusDevice> driver(&log.owner, nullptr);
    const bool opened = driver.openCanBus("PeakCAN-USB_0", vcu::interface_usb_can_250k);
    {
        std::lock_guard lock(fake.state->mutex);
        fake.state->keepLog = false;
    }
    writeFrames(state, driver, log, opened);
}

void peakBasic(benchmark::State& state)
{
    cLog log(state.range(0) != 0);
    cRuvexMcbDevice<qv3::cPeakBasicCanBusDevice> driver(&log.owner, nullptr);
    writeFrames(state, driver, log, true);
}

}  // namespace

BENCHMARK(socketCan)->Arg(0)->Arg(1);
BENCHMARK(networkGateway)->Arg(0)->Arg(1);
BENCHMARK(serialAdapter)->Arg(0)->Arg(1);
BENCHMARK(peakUsb)->Arg(0)->Arg(1);
BENCHMARK(peakBasic)->Arg(0)->Arg(1);

BENCHMARK_MAIN();
