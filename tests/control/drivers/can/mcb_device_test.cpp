// The CAN driver core over the in-process bus: module log-ons and their acknowledgements,
// the interface type after a log-on for every bus kind, finding modules, a whole log-on
// with an emulated module, the communication log, closing, the adapters' messages, the
// copied network driver and the device factories.
#include "../../support/can_gateway_emulator.h"
#include "../../support/can_loopback_bus.h"
#include "../../support/device_test_support.h"

#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/can/mcb_device.h"
#include "control/live_data/vcu_curve_data.h"
#include "control/device_list/vcu_main_data.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace mcb_device_test
{

namespace
{

using namespace std::chrono_literals;
using qv3::cCanFrame;
using qv3::cDevicePropertyCollection;
using qv3::cRuvexMcbCanFrame;
using qv3::cRuvexMcbDevice;
using qvtest::cLoopbackDriver;
using bytes = std::vector<unsigned>;
namespace deviceProperty = qv3::deviceProperty;

cRuvexMcbCanFrame makeFrame(uint32_t identifier, const bytes& data)
{
    std::vector<unsigned char> raw(data.begin(), data.end());
    cRuvexMcbCanFrame frame;
    frame.init(identifier, static_cast<uint32_t>(raw.size()), raw.data());
    return frame;
}

std::vector<std::string> texts(const std::vector<cCanFrame>& frames)
{
    std::vector<std::string> result;
    for (const cCanFrame& frame : frames)
        result.push_back(frame.toString());
    return result;
}

int integer(const cDevicePropertyCollection& module, int type)
{
    int value = -1;
    EXPECT_TRUE(module.getPropertyValueAsInteger(deviceProperty::property_type(type), value));
    return value;
}

std::string text(const cDevicePropertyCollection& module, int type)
{
    std::string value;
    EXPECT_TRUE(module.getPropertyValueAsString(deviceProperty::property_type(type), value));
    return value;
}

std::vector<std::string> fileLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class McbDevice : public ::testing::Test
{
protected:
    McbDevice() : driver(nullptr, nullptr)
    {
        driver.setTimeSource(clock.source());
        static_cast<void>(driver.openCanBus());
    }

    qvtest::cManualClock clock;
    cLoopbackDriver driver;
};

// Class 26 from address 5: both acknowledgements, the KE5 module with its firmware and
// state; class 8: only the one-byte acknowledgement, the one-byte kind "KM7".
TEST_F(McbDevice, LogOnOfBothCommandSets)
{
    ASSERT_TRUE(driver.handleDeviceLogOn(makeFrame(0x229, {0xD8, 0x00, 26})));
    EXPECT_EQ(texts(driver.takeWritten()),
              (std::vector<std::string>{"0x228 [2] 0x d8 01 ", "0x228 [4] 0x 12 a0 00 01 "}));
    ASSERT_EQ(driver.modules().size(), 1u);
    const cDevicePropertyCollection& module = driver.modules()[0];
    EXPECT_EQ(integer(module, 700), 5);
    EXPECT_EQ(integer(module, 701), 5);
    EXPECT_EQ(text(module, 567), "Q17W4");
    EXPECT_EQ(module.moduleKind, 400);
    EXPECT_EQ(module.lastReplyTimeMs, clock.now.load());
    EXPECT_EQ(driver.interfaceType.load(), 304u);

    ASSERT_TRUE(driver.handleDeviceLogOn(makeFrame(0x211, {0xD8, 0x00, 8})));
    EXPECT_EQ(texts(driver.takeWritten()), (std::vector<std::string>{"0x210 [2] 0x d8 01 "}));
    ASSERT_EQ(driver.modules().size(), 2u);
    EXPECT_EQ(integer(driver.modules()[1], 700), 2);
    EXPECT_EQ(text(driver.modules()[1], 567), "KM7");
    EXPECT_EQ(driver.modules()[1].moduleKind, 403);
    EXPECT_TRUE(driver.modules()[1].checkIsMcsModule());
}

// The command set and firmware name of every class range; frames of 2 and 4 bytes are
// no log-on.
TEST_F(McbDevice, ClassesAndLengths)
{
    const struct
    {
        unsigned moduleClass;
        int kind;
        const char* firmware;
    } cases[] = {
        {0, 403, ""},       {3, 403, ""},  {4, 403, "KM7"}, {5, 403, "KM7"},
        {6, 403, ""},       {20, 403, ""}, {21, 400, ""},   {25, 400, ""},
        {26, 400, "Q17W4"}, {27, 400, ""}, {255, 400, ""},
    };
    unsigned address = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moduleClass);
        ASSERT_TRUE(
            driver.handleDeviceLogOn(makeFrame(0x201 | (address << 3), {0xD8, 0, c.moduleClass})));
        const cDevicePropertyCollection* module =
            driver.findFrontEndDevice(static_cast<unsigned char>(address));
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->moduleKind, c.kind);
        EXPECT_EQ(text(*module, 567), c.firmware);
        EXPECT_EQ(driver.takeWritten().size(), c.kind == 400 ? 2u : 1u);
        ++address;
    }
    const size_t modules = driver.modules().size();
    EXPECT_FALSE(driver.handleDeviceLogOn(makeFrame(0x2F9, {0xD8, 0x00})));
    EXPECT_FALSE(driver.handleDeviceLogOn(makeFrame(0x2F9, {0xD8, 0x00, 26, 0})));
    EXPECT_TRUE(driver.written().empty());
    EXPECT_EQ(driver.modules().size(), modules);
}

// A module that logs on again stays one module, is acknowledged again and loses its
// channels and outstanding requests; properties outside its set stay.
TEST_F(McbDevice, SecondLogOn)
{
    ASSERT_TRUE(driver.handleDeviceLogOn(makeFrame(0x229, {0xD8, 0x00, 26})));
    cDevicePropertyCollection& module = driver.modules()[0];
    module.channels.resize(16);
    module.outstandingRequests = 3;
    module.lastCommand = 0x6100;
    module.planPosition = 7;
    module.createPropertyIntegerValue(deviceProperty::type_serial_number, 1234);
    module.createPropertyIntegerValue(deviceProperty::property_type(705), 99);
    driver.takeWritten();

    ASSERT_TRUE(driver.handleDeviceLogOn(makeFrame(0x229, {0xD8, 0x00, 26})));
    ASSERT_EQ(driver.modules().size(), 1u);
    const cDevicePropertyCollection& again = driver.modules()[0];
    EXPECT_TRUE(again.channels.empty());
    EXPECT_EQ(again.outstandingRequests, 0u);
    EXPECT_EQ(again.lastCommand, 0u);
    EXPECT_EQ(again.planPosition, 0u);
    EXPECT_EQ(integer(again, 564), 0);   // the set's default replaces it
    EXPECT_EQ(integer(again, 705), 99);  // outside the set: kept
    EXPECT_EQ(integer(again, 701), 5);
    EXPECT_EQ(driver.takeWritten().size(), 2u);
}

// findFrontEndDevice: the first module with the address and its index; without one null
// and the module count. findOrCreate appends with the clock's time.
TEST_F(McbDevice, FindingModules)
{
    unsigned index = 77;
    EXPECT_EQ(driver.findFrontEndDevice(3, index), nullptr);
    EXPECT_EQ(index, 0u);
    cDevicePropertyCollection& first = driver.findOrCreateFrontEndDevice(3, false);
    EXPECT_EQ(first.lastReplyTimeMs, clock.now.load());
    EXPECT_EQ(first.findProperty(deviceProperty::type_can_device_id)->dataType,
              deviceProperty::data_int);
    clock.advance(10);
    driver.findOrCreateFrontEndDevice(9, true);
    EXPECT_EQ(&driver.findOrCreateFrontEndDevice(3, true), &driver.modules()[0]);
    ASSERT_EQ(driver.modules().size(), 2u);
    EXPECT_EQ(driver.findFrontEndDevice(9, index), &driver.modules()[1]);
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(driver.findFrontEndDevice(10, index), nullptr);
    EXPECT_EQ(index, 2u);
    // A module without address is never found.
    driver.modules()[0].properties.erase(deviceProperty::type_can_device_id);
    EXPECT_EQ(driver.findFrontEndDevice(3), nullptr);
}

// The interface type after a log-on for every bus kind and current type.
TEST(McbDeviceInterfaceType, AfterLogOn)
{
    using namespace qv3::canBusDevice;
    const struct
    {
        bus_kind own;
        unsigned current;
        unsigned given;
        unsigned result;
    } cases[] = {
        {bus_network, 10, 10, 306},     {bus_network, 310, 10, 306},
        {bus_network, 300, 308, 306},   {bus_serial, 10, 10, 311},
        {bus_serial, 308, 10, 309},     {bus_serial, 309, 10, 309},
        {bus_serial, 308, 310, 311},    {bus_serial, 305, 10, 306},
        {bus_serial, 313, 10, 311},     {bus_peak_usb, 10, 10, 314},
        {bus_peak_usb, 315, 10, 316},   {bus_peak_usb, 312, 10, 314},
        {bus_peak_usb, 311, 10, 311},   {bus_peak_usb, 318, 10, 316},
        {bus_peak_basic, 10, 10, 321},  {bus_peak_basic, 318, 10, 319},
        {bus_peak_basic, 316, 10, 316}, {bus_peak_basic, 306, 10, 306},
        {bus_socket_can, 10, 10, 304},  {bus_socket_can, 300, 10, 304},
        {bus_socket_can, 319, 10, 319}, {bus_socket_can, 309, 320, 311},
        {bus_socket_can, 46, 10, 304},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qv3::ruvexMcbDevice::getInterfaceTypeAfterLogOn(c.own, c.current, c.given),
                  c.result)
            << getBusKindAsString(c.own) << " " << c.current << " " << c.given;
    }
}

// Each driver instance stores the type a log-on gives it.
TEST(McbDeviceInterfaceType, EachInstanceAfterLogOn)
{
    cRuvexMcbDevice<qv3::cSocketCanBusDevice> socketCan(nullptr, nullptr);
    cRuvexMcbDevice<qv3::cNetworkCanBusDevice> network(nullptr, nullptr);
    cRuvexMcbDevice<qv3::cSerialCanBusDevice> serial(nullptr, nullptr);
    cRuvexMcbDevice<qv3::cPeakUsbCanBusDevice> peakUsb(nullptr, nullptr);
    cRuvexMcbDevice<qv3::cPeakBasicCanBusDevice> peakBasic(nullptr, nullptr);
    serial.interfaceType = 308;
    peakUsb.interfaceType = 313;
    peakBasic.interfaceType = 318;
    const cRuvexMcbCanFrame logOn = makeFrame(0x201, {0xD8, 0x00, 26});
    // No bus is open: the acknowledgements go nowhere, the log-on counts all the same.
    EXPECT_TRUE(socketCan.handleDeviceLogOn(logOn));
    EXPECT_TRUE(network.handleDeviceLogOn(logOn));
    EXPECT_TRUE(serial.handleDeviceLogOn(logOn));
    EXPECT_TRUE(peakUsb.handleDeviceLogOn(logOn));
    EXPECT_TRUE(peakBasic.handleDeviceLogOn(logOn));
    EXPECT_EQ(socketCan.interfaceType.load(), 304u);
    EXPECT_EQ(network.interfaceType.load(), 306u);
    EXPECT_EQ(serial.interfaceType.load(), 309u);
    EXPECT_EQ(peakUsb.interfaceType.load(), 314u);
    EXPECT_EQ(peakBasic.interfaceType.load(), 319u);
    EXPECT_EQ(serial.defineInterfaceTypeAfterLogOn(vcu::interface_serial_can_250k), 311u);
    EXPECT_EQ(serial.interfaceType.load(), 311u);
}

// The whole log-on with an emulated module on the in-process bus: a network command asks
// for it, the module's frame arrives, the driver acknowledges and the module is logged on;
// then an all-channel read gets sixteen replies.
TEST_F(McbDevice, LogOnWithAnEmulatedModule)
{
    cLoopbackDriver agent(nullptr, nullptr);
    agent.setTimeSource(clock.source());
    agent.createAgent(vcu::vcu_agent_device_type(0), 1);
    driver.attachAgent(agent);

    cRuvexMcbCanFrame request;
    request.createMcsNmtCommand(0, 0xC4);
    driver.logAndWriteCanRaw(request);
    clock.advance(1001);
    driver.tick();
    std::vector<cCanFrame> frames;
    ASSERT_TRUE(driver.readCanFrames(frames));
    ASSERT_EQ(texts(frames), (std::vector<std::string>{"0x201 [3] 0x d8 00 1a "}));
    cRuvexMcbCanFrame logOn;
    logOn.init(frames[0].identifier, frames[0].length, frames[0].data);
    ASSERT_TRUE(driver.handleDeviceLogOn(logOn));
    EXPECT_EQ(integer(agent.modules()[0], 701), 5);
    EXPECT_EQ(driver.agentErrors(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(integer(driver.modules()[0], 701), 5);
    EXPECT_EQ(text(driver.modules()[0], 567), "Q17W4");

    request.createMcbMultiChannelReadCommand(0, 0x6100);
    driver.logAndWriteCanRaw(request);
    ASSERT_TRUE(driver.readCanFrames(frames));
    EXPECT_EQ(frames.size(), 16u);
    // Logged on: no further log-on frames.
    clock.advance(5000);
    driver.tick();
    EXPECT_FALSE(driver.readCanFrames(frames));
}

// Every frame written goes to the communication log, prefixed with the shown connection
// text; nothing while no log is open or without a curve-data owner.
TEST(McbDeviceCommunicationLog, SentAndReceivedFrames)
{
    qvtest::cTemporaryDirectory folder;
    qv3::cVcuCurveData owner;
    owner.setTimeSource([] { return uint64_t{0}; });
    cLoopbackDriver driver(&owner, nullptr);
    driver.interfaceType = 304;
    driver.portName = "can0";
    ASSERT_TRUE(driver.openCanBus());
    cRuvexMcbCanFrame frame;
    frame.createMcbMultiChannelReadCommand(5, 0x6101);
    driver.logAndWriteCanRaw(frame);  // no log yet
    const std::string path = folder / "communication.log";
    ASSERT_TRUE(owner.openCommunicationLog(path));
    driver.logAndWriteCanRaw(frame);
    frame.createAgentReplyMcbUi16(5, 0x1000, 7);
    driver.writeCanFramesToCommunicationLog(std::vector<cCanFrame>{frame, frame}, false);
    const std::vector<std::string> lines = fileLines(path);
    ASSERT_EQ(lines.size(), 3u);
    const std::string time = lines[0].substr(0, lines[0].find(" - ") + 3);
    EXPECT_EQ(lines[0], time + "socket-can:can0 writing 0x229 [5] 0x 61 01 ff ff 00 ");
    EXPECT_EQ(lines[1], time + "socket-can:can0 reading 0x22c [4] 0x 10 00 00 07 ");
    EXPECT_EQ(lines[2], lines[1]);
    EXPECT_EQ(driver.written().size(), 2u);

    cLoopbackDriver orphan(nullptr, nullptr);
    orphan.logAndWriteCanRaw(frame);
    EXPECT_EQ(fileLines(path).size(), 3u);
    ASSERT_TRUE(owner.openCommunicationLog(""));
}

// closeCanBusImpl closes the bus and lets the next pass reopen at once.
TEST_F(McbDevice, ClosingResetsTheReconnectionTime)
{
    driver.lastReconnectionAttemptMs = clock.now;
    driver.closeCanBusImpl();
    EXPECT_FALSE(driver.checkCanBusIsOpen());
    EXPECT_EQ(driver.closings.load(), 1);
    EXPECT_EQ(driver.lastReconnectionAttemptMs, 0u);
}

// init presets the crate's offers.
TEST_F(McbDevice, CrateFlags)
{
    const qv3::device::cDeviceFlags& flags = driver.deviceFlags;
    EXPECT_TRUE(flags.flagIsCrate);
    EXPECT_TRUE(flags.flagSwitchOff);
    EXPECT_FALSE(flags.flagSwitchOn);
    EXPECT_FALSE(flags.flagClearEvents);
    EXPECT_FALSE(flags.flagEmergencyOff);
    EXPECT_FALSE(flags.flagClearEmergency);
}

// Adapter messages arrive while the device mutex is held (a failed write inside a pass):
// they are queued without taking it and sent as crate messages once it is free.
TEST(McbDeviceAdapterMessages, QueuedUntilTheMutexIsFree)
{
    qvtest::cRecordingCallBack callBack;
    cLoopbackDriver driver(nullptr, &callBack);
    driver.deviceId = 17;
    {
        qv3::cQvScopedLock lock(driver.deviceMutex);
        driver.loggerCallBackVirtualLogMessage(3, "USB transfer failed");
        driver.loggerCallBackVirtualLogMessage(5, "second");
    }
    EXPECT_EQ(callBack.count(), 0u);
    unsigned first = 0;
    unsigned second = 0;
    driver.opens = false;  // the pass logs its own message first, then the queued ones
    EXPECT_FALSE(driver.canDeviceVirtualReadData(first, second));
    const std::vector<cVcuAction> actions = callBack.take();
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].stringArguments.at(0), "can't open CAN bus");
    EXPECT_EQ(actions[1].commandId, 235u);
    EXPECT_EQ(actions[1].intArguments, (std::vector<int64_t>{17, 3}));
    EXPECT_EQ(actions[1].stringArguments.at(0), "USB transfer failed");
    EXPECT_EQ(actions[2].intArguments, (std::vector<int64_t>{17, 5}));
    driver.lockAndSendAdapterMessages();
    EXPECT_EQ(callBack.count(), 0u);
}

// The PEAK kinds connect their adapters' loggers to the driver; the others have none.
TEST(McbDeviceAdapterMessages, PeakLoggersReachTheDriver)
{
    qvtest::cRecordingCallBack callBack;
    {
        cRuvexMcbDevice<qv3::cPeakBasicCanBusDevice> basic(nullptr, &callBack);
        basic.messageLogger.errorMsg("library missing");
        basic.lockAndSendAdapterMessages();
        cRuvexMcbDevice<qv3::cPeakUsbCanBusDevice> usb(nullptr, &callBack);
        EXPECT_EQ(usb.adapter.getLogger().getLoggerCallBack(),
                  static_cast<qv3::cQvLoggerCallBack*>(&usb));
    }
    const std::vector<cVcuAction> actions = callBack.take();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].intArguments.at(1), 3);
    EXPECT_NE(actions[0].stringArguments.at(0).find("library missing"), std::string::npos);
}

// The emulated module counts one structure and one crate-value change; a driver copy
// keeps modules, queue, times and settings; assignment too.
TEST(McbDeviceCopy, NetworkDriverCopies)
{
    using cNetworkDriver = cRuvexMcbDevice<qv3::cNetworkCanBusDevice>;
    static_assert(std::is_copy_constructible_v<cNetworkDriver>);
    static_assert(!std::is_copy_constructible_v<cRuvexMcbDevice<qv3::cSocketCanBusDevice>>);
    static_assert(!std::is_copy_constructible_v<cRuvexMcbDevice<qv3::cSerialCanBusDevice>>);

    const uint16_t replyPort = qvtest::findFreeUdpPort();
    qvtest::cCanGatewayEmulator gateway(replyPort);
    ASSERT_TRUE(gateway.checkIsReady());
    cNetworkDriver original(nullptr, nullptr);
    ASSERT_TRUE(original.openCanBus(qvtest::cCanGatewayEmulator::kAddress, gateway.getPort(),
                                    replyPort, 305));
    original.createAgent(vcu::agent_can_network_ke5, 1);
    original.executionQueue().push_back(qv3::cDeviceProperty(deviceProperty::type_vset, 5.0));
    original.lastReconnectionAttemptMs = 1234;
    original.agentLogOnCallMs = 99;
    original.deviceStatus = deviceProperty::status_ok;

    cNetworkDriver copy(original);
    EXPECT_EQ(copy.threadState.load(), qv3::qvThread::state_new);
    EXPECT_EQ(copy.modules().size(), 1u);
    EXPECT_EQ(copy.executionQueue().size(), 1u);
    EXPECT_EQ(copy.lastReconnectionAttemptMs, 1234u);
    EXPECT_EQ(copy.agentLogOnCallMs, 99u);
    EXPECT_EQ(copy.getConnectionAsShownString(), original.getConnectionAsShownString());
    EXPECT_EQ(copy.interfaceType.load(), 305u);
    EXPECT_EQ(copy.deviceStatus, deviceProperty::status_ok);
    // The copy's endpoints are open on duplicates of the original's sockets.
    ASSERT_TRUE(copy.checkCanBusIsOpen());
    cRuvexMcbCanFrame frame;
    frame.createMcbReadCommand(1, 0x1000);
    copy.logAndWriteCanRaw(frame);
    ASSERT_TRUE(gateway.waitForDatagrams(1, 10s));
    EXPECT_EQ(gateway.getReceivedFrames(), (std::vector<cCanFrame>{frame}));
    copy.closeCanBus();
    EXPECT_TRUE(original.checkCanBusIsOpen());

    cNetworkDriver assigned(nullptr, nullptr);
    assigned = original;
    EXPECT_EQ(assigned.modules().size(), 1u);
    EXPECT_EQ(assigned.lastReconnectionAttemptMs, 1234u);
    EXPECT_TRUE(assigned.checkCanBusIsOpen());
}

// The device list builds the driver of each logged-on CAN type once the factories are
// registered; a plain device before.
TEST(McbDeviceFactories, DeviceListBuildsTheDrivers)
{
    qv3::cVcuMainData list;
    std::unique_ptr<qv3::cDevice> plain(list.createNewDevice(304));
    EXPECT_EQ(dynamic_cast<qv3::cCanBusDevice*>(plain.get()), nullptr);
    qv3::ruvexMcbDevice::registerDeviceFactories(list);
    for (unsigned type : {304u, 306u, 309u, 311u, 314u, 316u, 319u, 321u}) {
        std::unique_ptr<qv3::cDevice> device(list.createNewDevice(type));
        qv3::cCanBusDevice* bus = dynamic_cast<qv3::cCanBusDevice*>(device.get());
        ASSERT_NE(bus, nullptr) << type;
        EXPECT_EQ(device->interfaceType.load(), type);
        EXPECT_EQ(device->curveData, &list.curveData);
        EXPECT_TRUE(device->deviceFlags.flagIsCrate);
    }
    EXPECT_NE(dynamic_cast<cRuvexMcbDevice<qv3::cPeakUsbCanBusDevice>*>(
                  std::unique_ptr<qv3::cDevice>(list.createNewDevice(316)).get()),
              nullptr);
}

}  // namespace

}  // namespace mcb_device_test
