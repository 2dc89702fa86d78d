// The device base: initial state, copies, voltage and current texts, the reading and
// writing flags, name look-ups and prefixes, the minimum tree, connection settings and
// the address value.
#include "control/core/device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/threads/qv_scoped_lock.h"
#include "control/transports/ip_address.h"
#include "../support/device_test_support.h"

namespace device_test
{

using qv3::cDevice;
using qv3::cDeviceProperty;
using qv3::cIpAddress;
namespace deviceProperty = qv3::deviceProperty;

namespace
{

constexpr unsigned none = ~0u;

}  // namespace

// A new device: no connection, status 0, counters 1 and 0, read back and cycle complete,
// every other flag clear, an empty connection text; its base operations refuse.
TEST(Device, NewDeviceState)
{
    qvtest::cRecordingCallBack callBack;
    cDevice device(nullptr, &callBack);
    EXPECT_EQ(device.interfaceType.load(), 10u);
    EXPECT_EQ(device.deviceStatus, 0);
    EXPECT_EQ(device.deviceId, 0u);
    unsigned structure = 0;
    unsigned values = 99;
    device.deviceVirtualCheckForUpdates(structure, values);
    EXPECT_EQ(structure, 1u);
    EXPECT_EQ(values, 0u);
    EXPECT_TRUE(device.lockAndGetFlagDataHasBeenReadBack());
    EXPECT_TRUE(device.deviceVirtualGetFlagCycleIsComplete());
    EXPECT_TRUE(device.getFlagOptionScpiIsAvailable());
    EXPECT_FALSE(device.lockAndGetFlagReadingData());
    EXPECT_FALSE(device.lockAndGetFlagVetoClosingOfDevice());
    EXPECT_FALSE(device.flagConnected);
    EXPECT_FALSE(device.flagWritingData);
    EXPECT_EQ(device.getConnectionAsString(), "");
    EXPECT_EQ(device.getDeviceStatusAsString(), "Connecting");
    EXPECT_EQ(device.callBack, &callBack);
    EXPECT_EQ(device.deviceFlags.outputPolarity, -1);
    EXPECT_FALSE(device.deviceVirtualStartReadingOfData());
    EXPECT_EQ(device.deviceVirtualGetHardwareType(cDeviceProperty()), 0u);
    // Without a thread of its own a device may go at once.
    EXPECT_TRUE(device.deviceVirtualCheckCanBeRemoved());
}

// A copy takes every member and the links, but a mutex of its own: copying a device
// whose mutex is held gives a copy that can be locked.
TEST(Device, CopyTakesEverythingButTheMutex)
{
    qvtest::cRecordingCallBack callBack;
    cDevice device(nullptr, &callBack);
    device.deviceId = 17;
    device.interfaceType = 306;
    device.ipAddress = cIpAddress("10.0.0.9");
    device.port = 5;
    device.secondPort = 6;
    device.community = "c";
    device.portName = "can1";
    device.flagConnected = true;
    device.structureUpdateIndex = 9;
    device.crateInformation.emplace_back(deviceProperty::type_crate, std::string("info"));
    device.deviceFlags.flagIsCrate = true;
    device.agentSlotTypes = {vcu::agent_slot_q17v4, vcu::agent_slot_tmv8008};

    qv3::cQvScopedLock held(device.deviceMutex);
    cDevice copy(device);
    cDevice assigned(nullptr, nullptr);
    assigned = device;
    for (cDevice* other : {&copy, &assigned}) {
        EXPECT_EQ(other->deviceId, 17u);
        EXPECT_EQ(other->interfaceType.load(), 306u);
        EXPECT_EQ(other->getConnectionAsString(), "network-can://10.0.0.9:5:6");
        EXPECT_EQ(other->portName, "can1");
        EXPECT_EQ(other->community, "c");
        EXPECT_TRUE(other->flagConnected);
        EXPECT_EQ(other->structureUpdateIndex, 9u);
        EXPECT_EQ(other->crateInformation.size(), 1u);
        EXPECT_TRUE(other->deviceFlags.flagIsCrate);
        EXPECT_EQ(other->agentSlotTypes.size(), 2u);
        EXPECT_EQ(other->callBack, &callBack);
        EXPECT_TRUE(other->deviceMutex.tryLock());
        other->deviceMutex.unlock();
    }
}

// Voltage and current texts: a number, an optional scale letter and the unit letter.
TEST(Device, VoltageAndCurrentTexts)
{
    struct cCase
    {
        const char* text;
        bool voltage;  // toVoltage, else toAmperage
        bool result;
        double value;  // expected value; NaN: the value stays untouched
    };
    const double untouched = NAN;
    const cCase cases[] = {
        {"1.5kV", true, true, 1500.0},
        {"200uA", false, true, 0.0002},
        {"12V", true, true, 12.0},
        {"5v", true, true, 5.0},
        {"3mV", true, true, 0.003},
        {"-2kV", true, true, -2000.0},
        {"10nA", false, true, 1e-8},
        {"7pa", false, true, 7e-12},
        {"4fA", false, true, 4e-15},
        {"kV", true, false, untouched},  // a scale letter without number
        {"V", true, false, untouched},   // too short
        {"", true, false, untouched},
        {"2.5 kV", true, false, untouched},  // a blank before the scale letter
        {"1.5MV", true, false, untouched},   // 'M' is no scale letter
        {"1,5kV", true, false, untouched},   // "." is the decimal mark
        {"5A", true, false, 5.0},            // a number, but not volts
        {"2mV", false, false, 0.002},        // a number, but not amperes
    };
    cDevice device(nullptr, nullptr);
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        double value = NAN;
        const bool result =
            c.voltage ? device.toVoltage(c.text, value) : device.toAmperage(c.text, value);
        EXPECT_EQ(result, c.result);
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(value));
        } else {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
    char unit = 0;
    double value = 0;
    EXPECT_FALSE(device.toSomething("kX", value, unit));
    EXPECT_EQ(unit, 'X') << "the unit is taken even when the number fails";
}

// A write leaves the data not read back until a read ends while no write is pending.
TEST(Device, ReadingAndWritingFlagProtocol)
{
    cDevice device(nullptr, nullptr);
    device.lockAndSetFlagReadingData(true);
    device.lockAndSetFlagWritingData(true);
    EXPECT_FALSE(device.lockAndGetFlagDataHasBeenReadBack());
    device.lockAndSetFlagReadingData(false);
    EXPECT_FALSE(device.lockAndGetFlagDataHasBeenReadBack()) << "the write is still pending";
    device.lockAndSetFlagWritingData(false);
    EXPECT_FALSE(device.lockAndGetFlagDataHasBeenReadBack()) << "no read since the write";
    device.lockAndSetFlagReadingData(true);
    EXPECT_FALSE(device.lockAndGetFlagDataHasBeenReadBack());
    device.lockAndSetFlagReadingData(false);
    EXPECT_TRUE(device.lockAndGetFlagDataHasBeenReadBack());

    qv3::cQvScopedLock lock(device.deviceMutex);
    device.setFlagWritingDataLocked(true);
    EXPECT_FALSE(device.flagDataHasBeenReadBack);
    device.setFlagWritingDataLocked(false);
    device.setFlagReadingDataLocked(false);
    EXPECT_TRUE(device.flagDataHasBeenReadBack);
    EXPECT_FALSE(device.getFlagReadingDataLocked());
}

// Name look-ups ask the driver; the prefix joins the names that are there with " | ".
TEST(Device, NamesAndPrefix)
{
    qvtest::cNamedDevice device(nullptr, nullptr);
    device.deviceId = 12;
    device.slotNames = {{3, "Slot 3"}};
    device.channelNames = {{{3, 1}, "Ch 1"}, {{-1, 2}, "Loose 2"}};
    EXPECT_EQ(device.getDeviceName(), "Crate");
    EXPECT_EQ(device.getSlotName(3), "Slot 3");
    EXPECT_EQ(device.getChannelName(3, 1), "Ch 1");

    struct cCase
    {
        unsigned crate, module, channel;
        const char* prefix;
    };
    const cCase cases[] = {
        {12, 3, 1, "Crate | Slot 3 | Ch 1"},
        {0, 3, 100000, "Crate | Slot 3"},  // the crate number itself is not used
        {none, 3, 100000, "Slot 3"},
        {none, 100000, 100000, ""},
        {none, 3, 1, "Slot 3 | Ch 1"},
        {12, 4, 100000, "Crate"},    // a slot without a name
        {12, 99999, 2, "Crate"},     // module 99999 is asked and has no name
        {none, none, 2, "Loose 2"},  // module -1 is no index; the channel still is
        {12, 100000, 99999, "Crate"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(device.generateDevicePrefix(c.crate, c.module, c.channel), c.prefix);
    }

    device.hasName = false;
    device.untouchedSlotText = "left behind";
    EXPECT_EQ(device.getDeviceName(), "");
    EXPECT_EQ(device.getSlotName(7), "left behind") << "the slot text as the driver left it";
    EXPECT_EQ(device.getChannelName(3, 9), "");
    EXPECT_EQ(device.generateDevicePrefix(12, 100000, 100000), "");
}

// The minimum tree: the crate information and a "Connection" row, for the device item
// with switch 10 only; it never shows the SNMP community.
TEST(Device, MinimumTree)
{
    cDevice device(nullptr, nullptr);
    device.interfaceType = 13;
    device.ipAddress = cIpAddress("192.168.0.7");
    device.port = 161;
    device.community = "guru";
    device.crateInformation.emplace_back(deviceProperty::type_crate, std::string("serial 42"));
    qv3::cDataTreeOptions options;
    options.flagShowCrateInformation = true;
    cDeviceProperty item(deviceProperty::type_crate);

    std::vector<cDeviceProperty> tree(1);  // not emptied first
    ASSERT_TRUE(device.deviceVirtualGenerateDataTree(item, tree, options));
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[1].valueText, "serial 42");
    EXPECT_EQ(tree[2].type, deviceProperty::type_text_value);
    EXPECT_EQ(tree[2].name, "Connection");
    EXPECT_EQ(tree[2].dataType, deviceProperty::data_text);
    EXPECT_EQ(tree[2].valueText, "snmp://192.168.0.7:161");

    std::vector<cDeviceProperty> untouched(2);
    options.flagShowCrateInformation = false;
    EXPECT_FALSE(device.generateMinimumTree(item, untouched, options));
    options.flagShowCrateInformation = true;
    EXPECT_FALSE(device.generateMinimumTree(cDeviceProperty(deviceProperty::type_module), untouched,
                                            options));
    EXPECT_EQ(untouched.size(), 2u);
}

// Two devices describe the same connection only within the SNMP and the serial families.
TEST(Device, CheckCorresponds)
{
    struct cSide
    {
        unsigned type;
        const char* address;
        unsigned port;
        const char* portName;
    };
    struct cCase
    {
        const char* what;
        cSide a, b;
        bool corresponds;
    };
    const cCase cases[] = {
        {"same SNMP crate", {11, "10.0.0.1", 161, ""}, {13, "10.0.0.1", 161, "x"}, true},
        {"SNMP, other port", {12, "10.0.0.1", 161, ""}, {12, "10.0.0.1", 162, ""}, false},
        {"SNMP, other address", {12, "10.0.0.1", 161, ""}, {12, "10.0.0.2", 161, ""}, false},
        {"serial, any families", {19, "", 0, "/dev/ttyS0"}, {151, "", 1, "/dev/ttyS0"}, true},
        {"serial, other port", {19, "", 0, "/dev/ttyS0"}, {19, "", 0, "/dev/ttyS1"}, false},
        {"same CAN", {304, "", 0, "can0"}, {304, "", 0, "can0"}, false},
        {"same network SCPI", {71, "10.0.0.1", 5025, ""}, {71, "10.0.0.1", 5025, ""}, false},
        {"SNMP and serial", {12, "10.0.0.1", 161, "a"}, {18, "10.0.0.1", 161, "a"}, false},
        {"no connection", {10, "", 0, ""}, {10, "", 0, ""}, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cDevice a(nullptr, nullptr);
        cDevice b(nullptr, nullptr);
        for (auto [device, side] : {std::pair{&a, c.a}, std::pair{&b, c.b}}) {
            device->interfaceType = side.type;
            device->ipAddress = cIpAddress(side.address);
            device->port = side.port;
            device->portName = side.portName;
        }
        EXPECT_EQ(a.checkCorresponds(b), c.corresponds);
        EXPECT_EQ(b.checkCorresponds(a), c.corresponds);
    }
}

// clear() resets the connection settings and keeps the port name and the flags; the
// network SCPI form takes what its text gives.
TEST(Device, ConnectionSettings)
{
    cDevice device(nullptr, nullptr);
    device.interfaceType = 12;
    device.deviceStatus = deviceProperty::status_ok;
    device.ipAddress = cIpAddress("10.0.0.1");
    device.port = 161;
    device.secondPort = 3;
    device.community = "public";
    device.portName = "ttyUSB0";
    device.flagConnected = true;
    device.structureUpdateIndex = 5;
    device.crateValueUpdateIndex = 6;
    EXPECT_EQ(device.getIpAddressAndPortAsString(), "10.0.0.1:161");
    EXPECT_EQ(device.getDeviceStatusAsString(), cDeviceProperty::getStatusTypeAsString(8));
    device.clear();
    EXPECT_EQ(device.interfaceType.load(), 10u);
    EXPECT_EQ(device.deviceStatus, 0);
    EXPECT_EQ(device.ipAddress.ipName, "");
    EXPECT_EQ(device.port, 0u);
    EXPECT_EQ(device.secondPort, 0u);
    EXPECT_EQ(device.community, "");
    EXPECT_EQ(device.structureUpdateIndex, 1u);
    EXPECT_EQ(device.crateValueUpdateIndex, 0u);
    EXPECT_EQ(device.portName, "ttyUSB0");
    EXPECT_TRUE(device.flagConnected);
    EXPECT_EQ(device.getConnectionAsString(), "");
    EXPECT_EQ(device.getIpAddressAndPortAsString(), "");

    struct cCase
    {
        const char* text;
        const char* address;
        unsigned port;
    };
    const cCase cases[] = {
        {"network-scpi://10.0.0.5:5025", "10.0.0.5", 5025},
        {"network-scpi://localhost:#1F", "localhost", 31},
        {"network-scpi://10.0.0.5", "", 0},  // no port: nothing parsed
        {"10.0.0.5:5025", "", 0},            // no scheme
        {"network-scpi://bad:12", "", 12},   // the port, but no address
        {"network-scpi://10.0.0.5:1:2", "", 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        device.port = 99;
        device.initForNetworkScpi(c.text);
        EXPECT_EQ(device.interfaceType.load(), 71u);
        EXPECT_EQ(device.ipAddress.ipName, c.address);
        EXPECT_EQ(device.port, c.port);
    }
}

// Address texts: four parts 0 to 255 or "*", or "localhost"; anything else is empty.
TEST(Device, IpAddressTexts)
{
    struct cCase
    {
        const char* text;
        bool result;
        std::vector<unsigned> octets;
        const char* wildcards;  // one character per octet: '*' or '-'
    };
    const cCase cases[] = {
        {"192.168.1.1", true, {192, 168, 1, 1}, "----"},
        {"192.168.1.*", true, {192, 168, 1, 0}, "---*"},
        {"10 . 0 . 0 . 1", true, {10, 0, 0, 1}, "----"},
        {"10.0.0.1.", true, {10, 0, 0, 1}, "----"},
        {"#0A.0.0.1", true, {10, 0, 0, 1}, "----"},
        {"localhost", true, {}, ""},
        {"LOCALHOST", false, {}, ""},
        {"10..0.1", false, {}, ""},
        {"10.0.1", false, {}, ""},
        {"10.0.0.256", false, {}, ""},
        {"", false, {}, ""},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        cIpAddress address("1.2.3.4");
        EXPECT_EQ(address.setIp(c.text), c.result);
        EXPECT_EQ(address.ipName, c.result ? c.text : "");
        EXPECT_EQ(address.ipValues, c.octets);
        std::string marks;
        for (const std::string& mark : address.wildcardTexts)
            marks += mark.empty() ? '-' : '*';
        EXPECT_EQ(marks, c.wildcards);
    }

    cIpAddress address;
    std::string scheme = "old";
    uint64_t port = 77;
    EXPECT_FALSE(address.setIpWithSchemeAndPort("10.0.0.1:5", scheme, port));
    EXPECT_EQ(scheme, "old");
    EXPECT_FALSE(address.setIpWithSchemeAndPort("snmp://10.0.0.1", scheme, port));
    EXPECT_EQ(scheme, "snmp://") << "the scheme is given back at once";
    EXPECT_EQ(port, 77u);
    EXPECT_FALSE(address.setIpWithSchemeAndPort("snmp://10.0.0.1:x", scheme, port));
    EXPECT_EQ(port, 77u);
    EXPECT_TRUE(address.setIpWithSchemeAndPort("snmp://10.0.0.1:161", scheme, port));
    EXPECT_EQ(port, 161u);
    EXPECT_EQ(address.ipName, "10.0.0.1");
    address.clear();
    EXPECT_TRUE(address.ipName.empty());
    EXPECT_TRUE(address.ipValues.empty());
}

}  // namespace device_test
