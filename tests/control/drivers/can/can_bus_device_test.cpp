// The CAN bus devices with their reading threads over the transport tools (fake SocketCAN,
// gateway on 127.0.0.2, pseudo-terminal adapter, fake USB library): opening, frames both
// ways while the thread runs, log-ons acknowledged from inside a pass, stopping, leaving
// and closing; start, stop and removal sequences; the network kind's failures and reopening;
// the PEAK basic kind; adapter messages during a pass that holds the device mutex.
#include "../../support/can_gateway_emulator.h"
#include "../../support/can_loopback_bus.h"
#include "../../support/device_test_support.h"
#include "../../support/fake_socket_can.h"
#include "../../support/fake_usb_library.h"
#include "../../support/serial_can_adapter_emulator.h"

#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/can/can_bus_device.h"
#include "control/drivers/can/mcb_device.h"
#include "control/transports/serial_can_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace can_bus_device_test
{

namespace
{

using namespace std::chrono_literals;
using qv3::cCanFrame;
using qv3::cRuvexMcbCanFrame;
using qv3::cRuvexMcbDevice;
using bytes = std::vector<unsigned char>;

cCanFrame makeFrame(uint32_t identifier, bytes data)
{
    cCanFrame frame;
    frame.init(identifier, static_cast<uint32_t>(data.size()), data.data());
    return frame;
}

// Polls the condition (every millisecond) until it holds; false after the limit, which
// only a fault reaches.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// What the test passes saw; outlives the device.
struct cPassRecord
{
    std::mutex mutex;
    std::condition_variable changed;
    unsigned passes = 0;
    std::vector<cCanFrame> frames;  // received, in order
    std::vector<cCanFrame> toSend;  // sent by the next pass, under the device mutex
    int logOuts = 0;

    size_t frameCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return frames.size();
    }
    unsigned passCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return passes;
    }
    cCanFrame firstFrame()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return frames.front();
    }
    bool waitForPasses(unsigned count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, 10s, [&] { return passes >= count; });
    }
};

// A driver whose pass does what the reading pass will do with frames: read one bounded
// batch from the bus, log it as received, hand log-ons to handleDeviceLogOn and send the
// queued frames, both under the device mutex; then, as the driver's pass does at its
// end, the adapters' messages.
template <class Bus>
class cReadingDriver : public cRuvexMcbDevice<Bus>
{
public:
    cReadingDriver(qv3::cVcuCurveData* curveData, cVcuVirtual* callBack, cPassRecord& record)
        : cRuvexMcbDevice<Bus>(curveData, callBack), record(record)
    {}
    ~cReadingDriver() override { this->stopAndJoinReadingThread(); }

    bool canDeviceVirtualReadData(unsigned& /*first*/, unsigned& /*second*/) override
    {
        std::vector<cCanFrame> frames;
        if (this->checkCanBusIsOpen())
            static_cast<void>(this->readCanFrames(frames));  // nothing read is fine
        this->writeCanFramesToCommunicationLog(frames, false);
        std::vector<cCanFrame> toSend;
        {
            std::lock_guard<std::mutex> lock(record.mutex);
            toSend.swap(record.toSend);
        }
        {
            qv3::cQvScopedLock lock(this->deviceMutex);
            for (const cCanFrame& frame : frames) {
                cRuvexMcbCanFrame received;
                received.init(frame.identifier, frame.length, frame.data);
                if (received.length > 0 && received.data[0] == 0xD8)
                    static_cast<void>(this->handleDeviceLogOn(received));
            }
            for (const cCanFrame& frame : toSend) {
                cRuvexMcbCanFrame sent;
                sent.init(frame.identifier, frame.length, frame.data);
                this->logAndWriteCanRaw(sent);
            }
        }
        {
            std::lock_guard<std::mutex> lock(record.mutex);
            ++record.passes;
            record.frames.insert(record.frames.end(), frames.begin(), frames.end());
            record.changed.notify_all();
        }
        // As the driver's own pass ends: the adapters' messages, without the mutex.
        this->lockAndSendAdapterMessages();
        return !frames.empty();
    }
    void deviceVirtualLogOut() override
    {
        std::lock_guard<std::mutex> lock(record.mutex);
        ++record.logOuts;
    }
    void send(const cCanFrame& frame)
    {
        std::lock_guard<std::mutex> lock(record.mutex);
        record.toSend.push_back(frame);
    }

    cPassRecord& record;
};

// ---- one environment per adapter kind --------------------------------------------------------

struct cSocketCanEnvironment
{
    using bus = qv3::cSocketCanBusDevice;
    static constexpr const char* name = "SocketCAN";
    qvtest::cFakeSocketCan fake;

    cSocketCanEnvironment() { fake.addInterface("can0"); }
    bool open(cRuvexMcbDevice<bus>& driver) { return driver.openCanBus("can0"); }
    void inject(const cCanFrame& frame) { fake.injectFrame("can0", frame); }
    std::vector<cCanFrame> written() { return fake.getWrittenFrames("can0"); }
    bool checkClosed(cRuvexMcbDevice<bus>&) { return fake.getOpenSocketCount() == 0; }
};

struct cNetworkEnvironment
{
    using bus = qv3::cNetworkCanBusDevice;
    static constexpr const char* name = "network gateway";
    uint16_t replyPort = qvtest::findFreeUdpPort();
    qvtest::cCanGatewayEmulator gateway{replyPort};

    bool open(cRuvexMcbDevice<bus>& driver)
    {
        return gateway.checkIsReady() &&
               driver.openCanBus(qvtest::cCanGatewayEmulator::kAddress, gateway.getPort(),
                                 replyPort, vcu::interface_network_can);
    }
    void inject(const cCanFrame& frame) { gateway.sendFrames({frame}); }
    std::vector<cCanFrame> written() { return gateway.getReceivedFrames(); }
    bool checkClosed(cRuvexMcbDevice<bus>& driver) { return !driver.checkCanBusIsOpen(); }
};

struct cSerialEnvironment
{
    using bus = qv3::cSerialCanBusDevice;
    static constexpr const char* name = "serial adapter";
    qvtest::cSerialCanAdapterEmulator adapter;

    bool open(cRuvexMcbDevice<bus>& driver)
    {
        const bool opened =
            adapter.checkIsReady() &&
            driver.openCanBus(adapter.getPortPath(), vcu::interface_serial_can_250k);
        return opened;
    }
    void inject(const cCanFrame& frame)
    {
        adapter.sendText(qvtest::cSerialCanAdapterEmulator::frameLine(frame));
    }
    std::vector<cCanFrame> written()
    {
        std::vector<cCanFrame> frames;
        for (const std::string& line : adapter.getCommands()) {
            cCanFrame frame;
            if (!line.empty() && line[0] == 't' &&
                qv3::cSerialCanDevice::stringToCanFrame(line.substr(0, line.size() - 1), frame))
                frames.push_back(frame);
        }
        return frames;
    }
    // The adapter sends its close command, but it may close the line before the far end
    // has read it (the answer of the last frame line already waits): the line is closed.
    bool checkClosed(cRuvexMcbDevice<bus>& driver) { return !driver.checkCanBusIsOpen(); }
};

struct cPeakUsbEnvironment
{
    using bus = qv3::cPeakUsbCanBusDevice;
    static constexpr const char* name = "PEAK USB";
    qvtest::cFakeUsbLibrary fake;

    cPeakUsbEnvironment()
    {
        fake.attachStandardDevices();
        // The reading thread waits in its transfers instead of spinning.
        fake.setInWaitsForTimeout(true);
    }
    ~cPeakUsbEnvironment() { fake.setInWaitsForTimeout(false); }
    bool open(cRuvexMcbDevice<bus>& driver)
    {
        // The bit rate the adapter reports at opening: 250000 bit/s.
        fake.queueIn(0x81, {1, 1, 0x1C, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        return driver.openCanBus("PeakCAN-USB_0", vcu::interface_usb_can_250k);
    }
    void inject(const cCanFrame& frame)
    {
        // One data record: length, identifier << 5 (low byte first), a time stamp, the data.
        const unsigned word = frame.identifier << 5;
        bytes packet{0x00,
                     0x01,
                     static_cast<unsigned char>(frame.length),
                     static_cast<unsigned char>(word & 0xFF),
                     static_cast<unsigned char>(word >> 8),
                     0xAA,
                     0xBB};
        packet.insert(packet.end(), frame.data, frame.data + frame.length);
        packet.resize(64, 0);
        fake.queueIn(0x82, packet);
    }
    std::vector<cCanFrame> written()
    {
        std::vector<cCanFrame> frames;
        for (const bytes& packet : fake.written(0x02)) {
            size_t at = 2;
            for (unsigned record = 0; record < packet[1] && at + 3 <= packet.size(); ++record) {
                const unsigned length = packet[at] & 0x0F;
                const unsigned word = packet[at + 1] | (packet[at + 2] << 8);
                frames.push_back(makeFrame(
                    word >> 5, bytes(packet.begin() + at + 3, packet.begin() + at + 3 + length)));
                at += 3 + length;
            }
        }
        return frames;
    }
    bool checkClosed(cRuvexMcbDevice<bus>& driver) { return !driver.checkCanBusIsOpen(); }
};

template <class Environment>
class CanBusDeviceThread : public ::testing::Test
{
protected:
    using bus = typename Environment::bus;

    void SetUp() override
    {
        driver = std::make_unique<cReadingDriver<bus>>(nullptr, &callBack, record);
    }
    void TearDown() override { driver.reset(); }

    // The device's own crate messages (the USB adapter's report its opening as well).
    std::vector<std::string> crateMessages()
    {
        std::vector<std::string> texts;
        for (const cVcuAction& action : callBack.take())
            if (action.commandId == 235 && !action.stringArguments.empty() &&
                action.stringArguments[0].rfind("USB", 0) != 0)
                texts.push_back(action.stringArguments[0]);
        return texts;
    }

    Environment environment;
    qvtest::cRecordingCallBack callBack;
    cPassRecord record;
    std::unique_ptr<cReadingDriver<bus>> driver;
};

using environments = ::testing::Types<cSocketCanEnvironment, cNetworkEnvironment,
                                      cSerialEnvironment, cPeakUsbEnvironment>;
TYPED_TEST_SUITE(CanBusDeviceThread, environments);

// The thread reads what another node sends, acknowledges a log-on from inside its pass,
// sends queued frames, takes the logged-on type; stopping ends it after its pass: it logs
// out once, leaves (no more messages) and closes the adapter.
TYPED_TEST(CanBusDeviceThread, FramesBothWaysUntilStopped)
{
    auto& driver = *this->driver;
    ASSERT_TRUE(this->environment.open(driver)) << TypeParam::name;
    ASSERT_TRUE(driver.checkCanBusIsOpen());
    ASSERT_TRUE(driver.deviceVirtualStartReadingOfData());
    EXPECT_EQ(this->crateMessages(), (std::vector<std::string>{"Monitoring starts."}));

    const cCanFrame reply = makeFrame(0x22C, {0x10, 0x00, 0x77, 0x09});
    this->environment.inject(reply);
    ASSERT_TRUE(waitUntil([&] { return this->record.frameCount() >= 1; }));
    this->environment.inject(makeFrame(0x229, {0xD8, 0x00, 26}));
    ASSERT_TRUE(waitUntil([&] { return this->environment.written().size() >= 2; }));
    const cCanFrame request = makeFrame(0x229, {0x61, 0x01, 0xFF, 0xFF, 0x00});
    driver.send(request);
    ASSERT_TRUE(waitUntil([&] { return this->environment.written().size() >= 3; }));
    EXPECT_EQ(this->environment.written(),
              (std::vector<cCanFrame>{makeFrame(0x228, {0xD8, 0x01}),
                                      makeFrame(0x228, {0x12, 0xA0, 0x00, 0x01}), request}));
    {
        qv3::cQvScopedLock lock(driver.deviceMutex);
        ASSERT_EQ(driver.modules().size(), 1u);
        EXPECT_NE(driver.findFrontEndDevice(5), nullptr);
    }
    EXPECT_TRUE(qv3::cDevice::checkIsCanInterface(driver.interfaceType.load()));
    EXPECT_EQ(this->record.firstFrame(), reply);

    EXPECT_FALSE(driver.deviceVirtualStopReadingOfData());
    ASSERT_TRUE(waitUntil([&] { return driver.deviceVirtualCheckCanBeRemoved(); }));
    EXPECT_EQ(driver.threadState.load(), qv3::qvThread::state_joined);
    EXPECT_EQ(this->record.logOuts, 1);
    EXPECT_TRUE(this->environment.checkClosed(driver));
    EXPECT_EQ(driver.callBack, nullptr);
    EXPECT_TRUE(this->crateMessages().empty());
}

// Start on a running thread does nothing; stop and start again runs a new thread (the
// stop flag is cleared first); removal checks stop and wait; destruction while reading
// stops and joins.
TYPED_TEST(CanBusDeviceThread, StartStopAndRemovalSequences)
{
    auto& driver = *this->driver;
    ASSERT_TRUE(this->environment.open(driver));
    EXPECT_TRUE(driver.deviceVirtualCheckCanBeRemoved());  // never started
    ASSERT_TRUE(driver.deviceVirtualStartReadingOfData());
    ASSERT_TRUE(this->record.waitForPasses(1));
    const pthread_t first = driver.getThreadId();
    EXPECT_TRUE(driver.deviceVirtualStartReadingOfData());
    EXPECT_EQ(driver.getThreadId(), first);
    EXPECT_EQ(this->crateMessages(), (std::vector<std::string>{"Monitoring starts."}));

    ASSERT_TRUE(waitUntil([&] { return driver.deviceVirtualCheckCanBeRemoved(); }));
    EXPECT_EQ(this->record.logOuts, 1);
    EXPECT_TRUE(driver.deviceVirtualCheckCanBeRemoved());

    // Again: the device left its thread, so the messages go nowhere; the bus reopens.
    ASSERT_TRUE(this->environment.open(driver));
    const unsigned passes = this->record.passCount();
    ASSERT_TRUE(driver.deviceVirtualStartReadingOfData());
    ASSERT_TRUE(this->record.waitForPasses(passes + 2));
    EXPECT_FALSE(driver.lockAndGetFlagStop());
    EXPECT_EQ(driver.threadState.load(), qv3::qvThread::state_running);
    this->driver.reset();  // stops and joins
    EXPECT_EQ(this->record.logOuts, 2);
}

// A network opening whose writing port is taken answers false and leaves nothing open.
TEST(NetworkCanBusDevice, WritingPortInUse)
{
    const uint16_t replyPort = qvtest::findFreeUdpPort();
    const uint16_t gatewayPort = qvtest::findFreeUdpPort();
    // A socket bound to the gateway port without address reuse blocks the writing endpoint.
    qv3::cDataBaseSockets blocker;
    ASSERT_EQ(blocker.createSocket(true, false), qv3::returnCode::ok);
    ASSERT_TRUE(blocker.bindToPort(gatewayPort));
    cRuvexMcbDevice<qv3::cNetworkCanBusDevice> driver(nullptr, nullptr);
    driver.interfaceType = vcu::interface_network_can_logged_on;
    EXPECT_FALSE(driver.openCanBus("127.0.0.2", gatewayPort, replyPort, 305));
    EXPECT_FALSE(driver.checkCanBusIsOpen());
    EXPECT_EQ(driver.readEndpoint().socketWrapper.socketDescriptor, -1);
    EXPECT_EQ(driver.writeEndpoint().socketWrapper.socketDescriptor, -1);
    // Nothing of the failed opening was stored.
    EXPECT_EQ(driver.port, 0u);
    EXPECT_EQ(driver.interfaceType.load(), 306u);
    // The reading port is free again: a socket without address reuse binds it.
    qv3::cDataBaseSockets probe;
    ASSERT_EQ(probe.createSocket(true, false), qv3::returnCode::ok);
    EXPECT_TRUE(probe.bindToPort(replyPort));
}

// Reopening with the stored settings changes none of them: interface type, status and
// update counters stay; a stored gateway that went away reopens all the same (UDP).
TEST(NetworkCanBusDevice, ReopenKeepsTheSettings)
{
    const uint16_t replyPort = qvtest::findFreeUdpPort();
    qvtest::cCanGatewayEmulator gateway(replyPort);
    ASSERT_TRUE(gateway.checkIsReady());
    cRuvexMcbDevice<qv3::cNetworkCanBusDevice> driver(nullptr, nullptr);
    driver.community = "left over";
    ASSERT_TRUE(driver.openCanBus("127.0.0.2", gateway.getPort(), replyPort, 305));
    EXPECT_EQ(driver.getConnectionAsShownString(),
              "network-can://127.0.0.2:" + std::to_string(gateway.getPort()) + ":" +
                  std::to_string(replyPort));
    EXPECT_TRUE(driver.community.empty());
    EXPECT_EQ(driver.readEndpoint().socketWrapper.selectTimeout.seconds, 0);
    EXPECT_EQ(driver.readEndpoint().socketWrapper.selectTimeout.microseconds, 100000);
    driver.interfaceType = 306;
    driver.deviceStatus = qv3::deviceProperty::status_ok;
    driver.structureUpdateIndex = 40;
    driver.crateValueUpdateIndex = 7;

    driver.closeCanBus();
    EXPECT_FALSE(driver.checkCanBusIsOpen());
    ASSERT_TRUE(driver.openCanBus());
    EXPECT_EQ(driver.interfaceType.load(), 306u);
    EXPECT_EQ(driver.deviceStatus, qv3::deviceProperty::status_ok);
    EXPECT_EQ(driver.getStructureUpdateIndex(), 40u);
    EXPECT_EQ(driver.getCrateValueUpdateIndex(), 7u);
    EXPECT_EQ(driver.port, gateway.getPort());
    EXPECT_EQ(driver.secondPort, replyPort);

    // Frames still reach the gateway and come back.
    cRuvexMcbCanFrame frame;
    frame.createMcbReadCommand(0, 0x1000);
    driver.logAndWriteCanRaw(frame);
    ASSERT_TRUE(gateway.waitForDatagrams(1, 10s));
    const cCanFrame reply = makeFrame(0x204, {0x10, 0x00, 0x77, 0x09});
    ASSERT_TRUE(gateway.sendFrames({reply}));
    std::vector<cCanFrame> frames;
    ASSERT_TRUE(waitUntil([&] { return driver.readCanFrames(frames); }));
    EXPECT_EQ(frames, (std::vector<cCanFrame>{reply}));
}

// The PEAK basic kind never opens; its thread runs (pausing, as its bus stays closed) and,
// once stopped, ends without closing anything; writes only go to the log.
TEST(PeakBasicCanBusDevice, NeverOpens)
{
    cPassRecord record;
    qvtest::cRecordingCallBack callBack;
    cReadingDriver<qv3::cPeakBasicCanBusDevice> driver(nullptr, &callBack, record);
    EXPECT_FALSE(driver.openCanBus("PeakCAN-1", vcu::interface_peak_basic_125k));
    EXPECT_EQ(driver.portName, "PeakCAN-1");
    EXPECT_FALSE(driver.openCanBus());
    EXPECT_FALSE(driver.checkCanBusIsOpen());
    std::vector<cCanFrame> frames{makeFrame(1, {1})};
    EXPECT_FALSE(driver.readCanFrames(frames));
    EXPECT_TRUE(frames.empty());
    ASSERT_TRUE(driver.deviceVirtualStartReadingOfData());
    ASSERT_TRUE(record.waitForPasses(3));
    ASSERT_TRUE(waitUntil([&] { return driver.deviceVirtualCheckCanBeRemoved(); }));
    EXPECT_EQ(record.logOuts, 1);
}

// A write that fails inside a pass holding the device mutex: the adapter's error message
// is queued, the thread goes on, and the message reaches the GUI after the pass.
TEST(PeakUsbCanBusDevice, FailedWriteInsideAPass)
{
    cPeakUsbEnvironment environment;
    cPassRecord record;
    qvtest::cRecordingCallBack callBack;
    auto driver =
        std::make_unique<cReadingDriver<qv3::cPeakUsbCanBusDevice>>(nullptr, &callBack, record);
    driver->deviceId = 33;
    ASSERT_TRUE(environment.open(*driver));
    ASSERT_TRUE(driver->deviceVirtualStartReadingOfData());
    {
        std::lock_guard<std::mutex> lock(environment.fake.state->mutex);
        environment.fake.state->bulkResults[0x02] = -4;  // disconnected
    }
    driver->send(makeFrame(0x201, {0x10, 0x00}));
    const auto errorMessages = [&] {
        size_t count = 0;
        std::lock_guard<std::mutex> lock(callBack.mutex);
        for (const cVcuAction& action : callBack.actions)
            if (action.commandId == 235 && action.intArguments.at(1) == 3)
                ++count;
        return count;
    };
    ASSERT_TRUE(waitUntil([&] { return errorMessages() == 1; }));
    const unsigned passes = record.passCount();
    ASSERT_TRUE(record.waitForPasses(passes + 2));  // the thread goes on
    {
        std::lock_guard<std::mutex> lock(environment.fake.state->mutex);
        environment.fake.state->bulkResults.erase(0x02);
    }
    driver.reset();
    EXPECT_EQ(record.logOuts, 1);
}

// Many start and stop cycles over the in-process bus: every run ends, leaves once and
// closes its bus; nothing is cancelled. (Run under the sanitizer builds as well.)
TEST(CanBusDeviceCycles, ThousandStartsAndStops)
{
    unsigned cycles = 1000;
    if (const char* text = std::getenv("QV_CAN_CYCLES"))
        cycles = static_cast<unsigned>(std::strtoul(text, nullptr, 10));
    qvtest::cLoopbackDriver driver(nullptr, nullptr);
    for (unsigned cycle = 0; cycle < cycles; ++cycle) {
        ASSERT_TRUE(driver.openCanBus());
        ASSERT_TRUE(driver.deviceVirtualStartReadingOfData());
        if (cycle % 2 == 0) {
            EXPECT_FALSE(driver.deviceVirtualStopReadingOfData());
        }
        unsigned checks = 0;
        while (!driver.deviceVirtualCheckCanBeRemoved())
            ASSERT_LT(++checks, 100u);
        ASSERT_EQ(driver.threadState.load(), qv3::qvThread::state_joined);
    }
    EXPECT_EQ(driver.closings.load(), static_cast<int>(cycles));
}

// A restart on a bus opened while the device was stopped: the silence watchdog counts
// from the new run, not from the last frame of the run before, which would have the first
// pass close the bus as silent.
TEST(CanBusDeviceCycles, RestartOnAnOpenBusStartsTheWatchdogAfresh)
{
    qvtest::cManualClock clock;
    qvtest::cLoopbackDriver driver(nullptr, nullptr);
    driver.setTimeSource(clock.source());
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(driver.openCanBus());
        ASSERT_TRUE(driver.deviceVirtualStartReadingOfData());
        ASSERT_TRUE(waitUntil([&] { return driver.deviceVirtualCheckCanBeRemoved(); }));
        clock.advance(5000);  // stopped for longer than the watchdog's 3 s
    }
    EXPECT_EQ(driver.closings.load(), 2);  // once at the end of each run, never as silent
}

}  // namespace

}  // namespace can_bus_device_test
