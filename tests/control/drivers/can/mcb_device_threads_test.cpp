// The CAN driver with its reading thread against the emulated-module program: behind a
// network gateway (connection, line reset, log-on and acknowledgements, 305 to 306, the
// communication log, a write read back, silence past the watchdog and recovery, dropped
// and duplicated replies) and behind a serial adapter (a bit-rate change reopening at
// "S4", the relay between them killed and started again); the module-type detection the
// scanners run; and the device list's copies of found drivers.
#include "../../support/can_agent_emulator_process.h"
#include "../../support/can_gateway_emulator.h"
#include "../../support/device_test_support.h"

#include "base/system/execute_wrapper_launcher.h"
#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/can/mcb_device.h"
#include "control/live_data/vcu_curve_data.h"
#include "control/device_list/vcu_main_data.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace mcb_device_threads_test
{

namespace
{

using namespace std::chrono_literals;
using qv3::cCanFrame;
using qv3::cDeviceProperty;
using qv3::cDevicePropertyCollection;
using qv3::cRuvexMcbDevice;
using qvtest::cAgentEmulator;
namespace deviceProperty = qv3::deviceProperty;
using deviceProperty::property_type;
using cNetworkDriver = cRuvexMcbDevice<qv3::cNetworkCanBusDevice>;
using cSerialDriver = cRuvexMcbDevice<qv3::cSerialCanBusDevice>;

// Waits for the condition (every millisecond, at most `limit`), running `step` in between.
bool waitUntil(const std::function<bool()>& done, const std::function<void()>& step = {},
               std::chrono::milliseconds limit = 10s)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (step)
            step();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// A clock that runs `scale` times as fast as the real one (milliseconds since the epoch).
std::function<uint64_t()> fastClock(unsigned scale)
{
    const auto start = std::chrono::steady_clock::now();
    return [start, scale] {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        return uint64_t{1'700'000'000'000ULL} + static_cast<uint64_t>(elapsed.count()) * scale;
    };
}

// A clock the test moves (milliseconds since the epoch), shared with the reading thread.
struct cTestClock
{
    std::atomic<uint64_t> now{1'700'000'000'000ULL};
    std::function<uint64_t()> source()
    {
        return [this] { return now.load(); };
    }
};

std::vector<std::string> fileLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A value of the driver's first module (or of a channel) through the GUI's read.
template <class Driver>
bool readValue(Driver& driver, int type, int channel, cDeviceProperty& value)
{
    value = cDeviceProperty(property_type(type));
    value.moduleIndex = 0;
    value.channelIndex = channel;
    return driver.deviceVirtualUpdateData(value);
}

template <class Driver>
std::string readText(Driver& driver, int type)
{
    cDeviceProperty value;
    return readValue(driver, type, -1, value) ? std::string(value.valueText) : std::string();
}

template <class Driver>
double readReal(Driver& driver, int type, int channel)
{
    cDeviceProperty value;
    return readValue(driver, type, channel, value) ? value.doubleValue : -1.0;
}

// The crate messages the device sent so far (kept by the recorder).
struct cCrateMessages
{
    explicit cCrateMessages(qvtest::cRecordingCallBack& callBack) : callBack(callBack) {}
    bool contains(const std::string& text)
    {
        for (const cVcuAction& action : callBack.take())
            if (action.commandId == vcu::action_log_crate_message &&
                !action.stringArguments.empty())
                seen.push_back(action.stringArguments[0]);
        return std::count(seen.begin(), seen.end(), text) > 0;
    }
    void forget()
    {
        callBack.take();
        seen.clear();
    }
    qvtest::cRecordingCallBack& callBack;
    std::vector<std::string> seen;
};

class McbDeviceGateway : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string port = emulator.start("--gateway --reply-port " +
                                                std::to_string(replyPort) + " --time-scale 20");
        ASSERT_FALSE(port.empty());
        gatewayPort = static_cast<unsigned>(std::stoul(port));
        driver = std::make_unique<cNetworkDriver>(&owner, &callBack);
        driver->deviceId = 31;
        // A restored device: the settings only, the thread opens the bus.
        driver->ipAddress = qv3::cIpAddress(qvtest::cCanGatewayEmulator::kAddress);
        driver->port = gatewayPort;
        driver->secondPort = replyPort;
        driver->interfaceType = vcu::interface_network_can;
    }
    void TearDown() override
    {
        if (driver) {
            EXPECT_TRUE(waitUntil([&] { return driver->deviceVirtualCheckCanBeRemoved(); }));
        }
        driver.reset();
        static_cast<void>(owner.openCommunicationLog(""));  // closing cannot fail
    }
    // Runs until the module has logged on and told its description.
    bool identified(const std::function<void()>& step = {})
    {
        return waitUntil(
            [&] {
                return driver->interfaceType.load() == vcu::interface_network_can_logged_on &&
                       readText(*driver, deviceProperty::type_description) == "KE5-16N-205-HVF";
            },
            step);
    }
    unsigned maximumOutstanding()
    {
        qv3::cQvScopedLock lock(driver->deviceMutex);
        unsigned largest = 0;
        for (const cDevicePropertyCollection& module : driver->modules())
            largest = std::max(largest, module.outstandingRequests);
        return largest;
    }

    uint16_t replyPort = qvtest::findFreeUdpPort();
    unsigned gatewayPort = 0;
    cAgentEmulator emulator;
    qvtest::cTemporaryDirectory folder;
    qv3::cVcuCurveData owner;
    qvtest::cRecordingCallBack callBack;
    cCrateMessages messages{callBack};
    std::unique_ptr<cNetworkDriver> driver;
};

// The whole road: the thread opens the gateway, resets the line, acknowledges the log-on
// (305 becomes 306), identifies and polls the module, logs every frame, and a queued write
// comes back as the module's value.
TEST_F(McbDeviceGateway, ConnectionLogOnAndValues)
{
    const std::string logPath = folder / "communication.log";
    ASSERT_TRUE(owner.openCommunicationLog(logPath));
    ASSERT_TRUE(driver->deviceVirtualStartReadingOfData());
    ASSERT_TRUE(identified([&] { emulator.drainOutput(); }));
    EXPECT_TRUE(messages.contains("Monitoring starts."));
    EXPECT_TRUE(messages.contains("CAN connection established"));
    ASSERT_TRUE(waitUntil([&] { return readReal(*driver, 214, 15) == 1900.0; }));

    cDeviceProperty vset(deviceProperty::type_vset, 150.0);
    vset.moduleIndex = 0;
    vset.channelIndex = 3;
    ASSERT_TRUE(driver->deviceVirtualWriteData(vset, {}));
    ASSERT_TRUE(waitUntil([&] { return readReal(*driver, 221, 3) == 150.0; },
                          [&] { emulator.drainOutput(); }));

    const std::string prefix =
        "network-can://127.0.0.2:" + std::to_string(gatewayPort) + ":" + std::to_string(replyPort);
    const std::vector<std::string> lines = fileLines(logPath);
    const auto has = [&lines](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&text](const std::string& line) {
            return line.size() >= text.size() &&
                   line.compare(line.size() - text.size(), text.size(), text) == 0;
        });
    };
    EXPECT_TRUE(has(prefix + " writing 0x4 [1] 0x c8 "));
    EXPECT_TRUE(has(prefix + " reading 0x201 [3] 0x d8 00 1a "));
    EXPECT_TRUE(has(prefix + " writing 0x200 [2] 0x d8 01 "));
    EXPECT_TRUE(has(prefix + " writing 0x200 [4] 0x 12 a0 00 01 "));
    EXPECT_TRUE(has(prefix + " writing 0x200 [7] 0x 41 00 03 43 16 00 00 "));
    EXPECT_TRUE(driver->deviceVirtualStopReadingOfData() == false);
}

// Silence past the watchdog on the test's clock: "CAN connection lost", not connected;
// the module speaks again: the bus was reopened, the module logs on anew and the
// connection is established.
TEST_F(McbDeviceGateway, SilenceAndRecovery)
{
    cTestClock clock;
    driver->setTimeSource(clock.source());
    ASSERT_TRUE(driver->deviceVirtualStartReadingOfData());
    const auto tick = [&] {
        clock.now += 1;
        emulator.drainOutput();
    };
    ASSERT_TRUE(identified(tick));
    ASSERT_TRUE(emulator.command("silent"));
    messages.forget();
    clock.now += 3001;
    ASSERT_TRUE(waitUntil([&] { return messages.contains("CAN connection lost"); }));
    {
        qv3::cQvScopedLock lock(driver->deviceMutex);
        EXPECT_FALSE(driver->flagConnected);
    }
    ASSERT_TRUE(emulator.command("clear"));
    ASSERT_TRUE(waitUntil([&] { return messages.contains("CAN connection established"); }, tick));
    cDeviceProperty state(deviceProperty::type_connection_status);
    ASSERT_TRUE(driver->deviceVirtualUpdateData(state));
    EXPECT_EQ(state.integerValue, deviceProperty::status_ok);
    ASSERT_TRUE(identified(tick));
}

// Every third reply lost, then every reply twice: requests are given up and counted
// against their slots, counts never run away, and values keep arriving.
TEST_F(McbDeviceGateway, DroppedAndDuplicatedReplies)
{
    cTestClock clock;
    driver->setTimeSource(clock.source());
    ASSERT_TRUE(driver->deviceVirtualStartReadingOfData());
    const auto tick = [&] {
        clock.now += 5;
        emulator.drainOutput();
    };
    ASSERT_TRUE(identified(tick));
    ASSERT_TRUE(emulator.command("drop 3"));
    const auto failed = [&] {
        qv3::cQvScopedLock lock(driver->deviceMutex);
        const cDevicePropertyCollection& module = driver->modules().at(0);
        for (unsigned slot = 37; slot < module.slotFailureCounts.size(); ++slot)
            if (module.slotFailureCounts[slot] > 0 && module.slotFailureCounts[slot] < 1000)
                return true;
        return false;
    };
    unsigned largest = 0;
    ASSERT_TRUE(waitUntil(failed, [&] {
        tick();
        largest = std::max(largest, maximumOutstanding());
    }));
    EXPECT_LE(largest, 16u);
    ASSERT_TRUE(emulator.command("clear"));
    ASSERT_TRUE(emulator.command("duplicate"));
    cDeviceProperty vset(deviceProperty::type_vset, 250.0);
    vset.moduleIndex = 0;
    vset.channelIndex = 7;
    ASSERT_TRUE(driver->deviceVirtualWriteData(vset, {}));
    ASSERT_TRUE(waitUntil([&] { return readReal(*driver, 221, 7) == 250.0; },
                          [&] {
                              tick();
                              largest = std::max(largest, maximumOutstanding());
                          }));
    EXPECT_LE(largest, 16u);
    {
        qv3::cQvScopedLock lock(driver->deviceMutex);
        EXPECT_TRUE(driver->flagConnected);
    }
}

// Behind a serial adapter: a queued bit-rate change reconnects, and the adapter is opened
// again at 125 kbit/s ("S4"); the module logs on at the new type.
TEST(McbDeviceSerial, BitRateChangeReopensAtS4)
{
    qvtest::cTemporaryDirectory folder;
    cAgentEmulator emulator;
    const std::string link = folder / "adapter";
    ASSERT_EQ(emulator.start("--serial " + link + " --time-scale 20"), link);
    qvtest::cRecordingCallBack callBack;
    cSerialDriver driver(nullptr, &callBack);
    driver.portName = link;
    driver.interfaceType = vcu::interface_serial_can_250k;
    ASSERT_TRUE(driver.deviceVirtualStartReadingOfData());
    ASSERT_TRUE(emulator.waitForLine("adapter S5"));
    ASSERT_TRUE(waitUntil([&] { return driver.interfaceType.load() == 311u; },
                          [&] { emulator.drainOutput(); }));
    cDeviceProperty change(deviceProperty::type_reconnect_with_bit_rate, 125000);
    ASSERT_TRUE(driver.deviceVirtualWriteData(change, {}));
    ASSERT_TRUE(emulator.waitForLine("adapter S4"));
    ASSERT_TRUE(waitUntil([&] { return driver.interfaceType.load() == 309u; }));
    ASSERT_TRUE(waitUntil(
        [&] {
            qv3::cQvScopedLock lock(driver.deviceMutex);
            return driver.modules().size() == 1;
        },
        [&] { emulator.drainOutput(); }));
    EXPECT_TRUE(waitUntil([&] { return driver.deviceVirtualCheckCanBeRemoved(); }));
}

// The adapter's line runs through socat; socat killed: the connection is lost and the
// line does not open; socat started again: the driver reconnects on its own.
TEST(McbDeviceSerial, RelayKilledAndStartedAgain)
{
    qvtest::cTemporaryDirectory folder;
    cAgentEmulator emulator;
    const std::string agentLink = folder / "agent";
    const std::string hostLink = folder / "host";
    ASSERT_EQ(emulator.start("--serial " + agentLink + " --time-scale 20"), agentLink);
    auto relay = std::make_unique<qv3::cExecuteWrapperLauncher>();
    const std::string relayLine =
        "socat PTY,link=" + hostLink + ",raw,echo=0 OPEN:" + agentLink + ",raw,echo=0";
    const auto startRelay = [&] {
        ::unlink(hostLink.c_str());
        relay = std::make_unique<qv3::cExecuteWrapperLauncher>();
        return relay->launch(relayLine) == 0 &&
               waitUntil([&] { return ::access(hostLink.c_str(), F_OK) == 0; });
    };
    ASSERT_TRUE(startRelay());

    cTestClock clock;
    qvtest::cRecordingCallBack callBack;
    cCrateMessages messages(callBack);
    cSerialDriver driver(nullptr, &callBack);
    driver.setTimeSource(clock.source());
    driver.portName = hostLink;
    driver.interfaceType = vcu::interface_serial_can_250k;
    ASSERT_TRUE(driver.deviceVirtualStartReadingOfData());
    const auto tick = [&] {
        clock.now += 1;
        emulator.drainOutput();
    };
    ASSERT_TRUE(waitUntil([&] { return driver.interfaceType.load() == 311u; }, tick));
    ASSERT_TRUE(messages.contains("CAN connection established"));

    relay.reset();  // killed and reaped
    messages.forget();
    clock.now += 3001;
    ASSERT_TRUE(waitUntil([&] { return messages.contains("CAN connection lost"); }));
    ASSERT_TRUE(waitUntil([&] { return messages.contains("can't open CAN bus"); },
                          [&] { clock.now += 100; }));

    ASSERT_TRUE(startRelay());
    messages.forget();
    ASSERT_TRUE(waitUntil([&] { return messages.contains("CAN connection established"); },
                          [&] {
                              clock.now += 5;
                              emulator.drainOutput();
                          }));
    {
        qv3::cQvScopedLock lock(driver.deviceMutex);
        EXPECT_TRUE(driver.flagConnected);
    }
    EXPECT_TRUE(waitUntil([&] { return driver.deviceVirtualCheckCanBeRemoved(); }));
}

// Detection as the scanners run it (their own driver, no thread): one module behind the
// gateway gives 306 and its crate information; behind a serial adapter at 307 it gives
// 311; nobody answering gives 10; the bus is closed afterwards. The listening time runs
// on a clock four times as fast as the real one.
TEST(McbDeviceDetection, ModuleTypes)
{
    cAgentEmulator emulator;
    const uint16_t replyPort = qvtest::findFreeUdpPort();
    const std::string port =
        emulator.start("--gateway --reply-port " + std::to_string(replyPort) + " --time-scale 20");
    ASSERT_FALSE(port.empty());
    cNetworkDriver gateway(nullptr, nullptr);
    gateway.setTimeSource(fastClock(4));
    gateway.ipAddress = qv3::cIpAddress(qvtest::cCanGatewayEmulator::kAddress);
    gateway.port = static_cast<unsigned>(std::stoul(port));
    gateway.secondPort = replyPort;
    gateway.interfaceType = vcu::interface_network_can;
    EXPECT_EQ(gateway.getModuleType("anything", vcu::interface_network_can), vcu::interface_none);
    EXPECT_EQ(gateway.getModuleType(vcu::interface_network_can),
              vcu::interface_network_can_logged_on);
    EXPECT_FALSE(gateway.checkCanBusIsOpen());
    ASSERT_EQ(gateway.crateInformation.size(), 3u);
    EXPECT_EQ(gateway.crateInformation[0].integerValue, 1105200623);
    EXPECT_EQ(gateway.crateInformation[1].valueText, "Q17W4");
    EXPECT_EQ(gateway.crateInformation[2].valueText, "KE5-16N-205-HVF");
    EXPECT_TRUE(emulator.waitForLine("handled d8"));  // logged out at the end

    cNetworkDriver nobody(nullptr, nullptr);
    nobody.setTimeSource(fastClock(4));
    nobody.ipAddress = qv3::cIpAddress(qvtest::cCanGatewayEmulator::kAddress);
    nobody.port = qvtest::findFreeUdpPort();
    nobody.secondPort = qvtest::findFreeUdpPort();
    EXPECT_EQ(nobody.getModuleType(vcu::interface_network_can), vcu::interface_none);
    EXPECT_TRUE(nobody.crateInformation.empty());
    EXPECT_FALSE(nobody.checkCanBusIsOpen());

    qvtest::cTemporaryDirectory folder;
    cAgentEmulator serialEmulator;
    const std::string link = folder / "adapter";
    ASSERT_EQ(serialEmulator.start("--serial " + link + " --time-scale 20"), link);
    cSerialDriver serial(nullptr, nullptr);
    serial.setTimeSource(fastClock(4));
    EXPECT_EQ(serial.getModuleType(link, vcu::interface_serial_can_probe),
              vcu::interface_serial_can_250k_logged_on);
    EXPECT_FALSE(serial.checkCanBusIsOpen());
    EXPECT_EQ(serial.crateInformation.size(), 3u);

    cRuvexMcbDevice<qv3::cPeakBasicCanBusDevice> basic(nullptr, nullptr);
    EXPECT_EQ(basic.getModuleType("PeakCAN-1", vcu::interface_peak_basic_probe),
              vcu::interface_none);
}

// Duplicates go, the first copy of each frame stays in place; without duplicates the
// vector is left alone.
TEST(McbDeviceDetection, RemoveDuplicatedFrames)
{
    const auto frame = [](uint32_t identifier, unsigned char byte) {
        cCanFrame result;
        result.init(identifier, 1, &byte);
        return result;
    };
    const cCanFrame f1 = frame(0x201, 1);
    const cCanFrame f2 = frame(0x201, 2);
    const cCanFrame f3 = frame(0x209, 1);
    std::vector<cCanFrame> frames{f1, f2, f1, f3, f2};
    qv3::ruvexMcbDevice::removeDuplicatedFrames(frames);
    EXPECT_EQ(frames, (std::vector<cCanFrame>{f1, f2, f3}));
    std::vector<cCanFrame> distinct{f3, f1, f2};
    const cCanFrame* before = distinct.data();
    qv3::ruvexMcbDevice::removeDuplicatedFrames(distinct);
    EXPECT_EQ(distinct, (std::vector<cCanFrame>{f3, f1, f2}));
    EXPECT_EQ(distinct.data(), before);
    // Same bytes, other length: not a duplicate.
    cCanFrame longer = f1;
    longer.length = 2;
    std::vector<cCanFrame> lengths{f1, longer};
    qv3::ruvexMcbDevice::removeDuplicatedFrames(lengths);
    EXPECT_EQ(lengths.size(), 2u);
}

// The device list: a found CAN driver becomes a new driver of its class with the found
// state (the gateway's endpoints open); a saved CAN connection of a starting type gets
// its kind's driver.
TEST(McbDeviceList, FoundDriversAndSavedTypes)
{
    qvtest::cRecordingCallBack callBack;
    qv3::cVcuMainData list;
    list.setCallBackPtr(&callBack);
    qv3::ruvexMcbDevice::registerDeviceFactories(list);

    const uint16_t replyPort = qvtest::findFreeUdpPort();
    qvtest::cCanGatewayEmulator gateway(replyPort);
    ASSERT_TRUE(gateway.checkIsReady());
    cNetworkDriver found(nullptr, nullptr);
    ASSERT_TRUE(found.openCanBus(qvtest::cCanGatewayEmulator::kAddress, gateway.getPort(),
                                 replyPort, vcu::interface_network_can));
    found.modules().resize(1);
    found.modules()[0].insertProperty(cDeviceProperty(deviceProperty::type_can_device_id, 4));
    found.executionQueue().push_back(cDeviceProperty(deviceProperty::type_vset, 1.0));
    found.crateInformation = {cDeviceProperty(deviceProperty::type_firmware, "Q17W4")};
    cNetworkDriver* copy = list.appendFoundDevice(found);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(list.foundDevices.back(), copy);
    EXPECT_EQ(copy->deviceId, 11u);
    EXPECT_EQ(copy->curveData, &list.curveData);
    EXPECT_EQ(copy->callBack, &callBack);
    EXPECT_EQ(copy->modules().size(), 1u);
    EXPECT_EQ(copy->executionQueue().size(), 1u);
    EXPECT_EQ(copy->crateInformation.size(), 1u);
    EXPECT_TRUE(copy->checkCanBusIsOpen());
    EXPECT_EQ(copy->getConnectionAsShownString(), found.getConnectionAsShownString());

    cSerialDriver serialFound(nullptr, nullptr);
    serialFound.portName = "/dev/ttyUSB7";
    serialFound.interfaceType = vcu::interface_serial_can_125k_logged_on;
    serialFound.modules().resize(2);
    cSerialDriver* serialCopy = list.appendFoundDevice(serialFound);
    EXPECT_EQ(serialCopy->portName, "/dev/ttyUSB7");
    EXPECT_EQ(serialCopy->interfaceType.load(), 309u);
    EXPECT_EQ(serialCopy->modules().size(), 2u);
    EXPECT_EQ(serialCopy->deviceId, 12u);
    EXPECT_FALSE(serialCopy->checkCanBusIsOpen());

    const auto kindOf = [&list](unsigned type) -> std::string {
        std::unique_ptr<qv3::cDevice> device(list.createNewDevice(type));
        if (dynamic_cast<cRuvexMcbDevice<qv3::cSocketCanBusDevice>*>(device.get()))
            return "socket";
        if (dynamic_cast<cNetworkDriver*>(device.get()))
            return "network";
        if (dynamic_cast<cSerialDriver*>(device.get()))
            return "serial";
        if (dynamic_cast<cRuvexMcbDevice<qv3::cPeakUsbCanBusDevice>*>(device.get()))
            return "peak usb";
        if (dynamic_cast<cRuvexMcbDevice<qv3::cPeakBasicCanBusDevice>*>(device.get()))
            return "peak basic";
        return "plain";
    };
    const struct
    {
        unsigned type;
        const char* kind;
    } saved[] = {{300, "socket"},     {305, "network"},    {308, "serial"},
                 {310, "serial"},     {313, "peak usb"},   {315, "peak usb"},
                 {318, "peak basic"}, {320, "peak basic"}, {307, "plain"}};
    for (const auto& entry : saved)
        EXPECT_EQ(kindOf(entry.type), entry.kind) << entry.type;
}

}  // namespace

}  // namespace mcb_device_threads_test
