// The device list: creating devices through the driver registry, the three lists with
// their removal and deletion rules, the call-back, and settings record 101 written,
// read back independently, restored and read from damaged blobs.
#include "control/device_list/vcu_main_data.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/logging/qv_logger.h"
#include "base/logging/qv_logger_call_back.h"
#include "control/core/device.h"
#include "../support/device_test_support.h"
#include "settings/data_base_interface.h"
#include "support/raw_data_base.h"
#include "support/temporary_directory.h"

namespace vcu_main_data_test
{

using qv3::cDevice;
using qv3::cVcuMainData;
namespace vcuMainData = qv3::vcuMainData;

namespace
{

// Keeps every logged message as "level text".
class cLogRecorder : public qv3::cQvLoggerCallBack
{
public:
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override
    {
        lines.push_back(std::to_string(level) + " " + text);
    }
    std::vector<std::string> lines;
};

// A named device whose constructor sets its own flag record, as drivers do.
qv3::cDevice* makeNamedDevice(qv3::cVcuCurveData* curveData, cVcuVirtual* callBack)
{
    auto* device = new qvtest::cNamedDevice(curveData, callBack);
    device->deviceFlags.flagIsCrate = true;
    return device;
}

qv3::cDevice* throwingFactory(qv3::cVcuCurveData*, cVcuVirtual*)
{
    throw std::runtime_error("no driver");
}

cDevice* deviceWith(cVcuMainData& list, unsigned type, const std::string& portName)
{
    cDevice* device = list.createNewDevice(type);
    device->portName = portName;
    return device;
}

// Serializer elements as stored: a 32-bit unsigned number (tag 18) and a text (tag 11,
// then its length as a tag-19 64-bit count, then its bytes).
std::string littleEndian(uint64_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    return out;
}
std::string number(uint32_t value)
{
    return littleEndian(18, 4) + littleEndian(value, 4);
}
std::string text(const std::string& value)
{
    return littleEndian(11, 4) + littleEndian(19, 4) + littleEndian(value.size(), 8) + value;
}
std::string fullEntry(uint32_t type, const std::string& name, const std::string& portName,
                      const std::string& address, uint32_t port, uint32_t secondPort,
                      const std::string& community)
{
    return number(type) + text(name) + text(portName) + text(address) + number(port) +
           number(secondPort) + text(community);
}

// The record-101 id of a settings file, read through the store's index.
uint64_t deviceListId(const std::string& path)
{
    qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_read_only);
    std::vector<uint64_t> ids;
    db.getDataBaseInterfaceContents().getEntriesForType(101u, ids);
    return ids.size() == 1 ? ids.front() : 0;
}

// Stores `bytes` as the device list of a new settings file.
std::string storeDeviceList(const qvtest::cTemporaryDirectory& folder, const std::string& bytes)
{
    const std::string path = folder / "settings.db";
    {
        qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_delete_first);
        const uint64_t id = db.getNewPrimaryKey();
        db.clear();
        db.setBufferString(bytes);
        db.putToDb(id, db, qv3::sqliteDataBaseInterface::perm_data);
        db.getDataBaseInterfaceContents().addEntry(id, 101u);
        db.close();
    }
    return path;
}

}  // namespace

// Ids start at 11 and only grow; every device gets the curve-data owner and the current
// call-back; the registry builds the driver of a kind, other kinds a plain device.
TEST(DeviceList, CreatesDevicesThroughTheRegistry)
{
    qvtest::cRecordingCallBack callBack;
    cVcuMainData list;
    list.setCallBackPtr(&callBack);
    list.setDeviceFactory(vcuMainData::driver_mcb_socket_can, makeNamedDevice);

    cDevice* plain = list.createNewDevice(301);
    cDevice* driver = list.createNewDevice(304);
    EXPECT_EQ(plain->deviceId, 11u);
    EXPECT_EQ(driver->deviceId, 12u);
    EXPECT_EQ(plain->interfaceType.load(), 301u);
    EXPECT_EQ(driver->interfaceType.load(), 304u);
    EXPECT_EQ(dynamic_cast<qvtest::cNamedDevice*>(plain), nullptr);
    EXPECT_NE(dynamic_cast<qvtest::cNamedDevice*>(driver), nullptr);
    for (cDevice* device : {plain, driver}) {
        EXPECT_EQ(device->curveData, &list.curveData);
        EXPECT_EQ(device->callBack, &callBack);
    }

    // A copy of a found device: its device part, the new driver's own flag record, a
    // fresh id.
    driver->portName = "can7";
    driver->deviceFlags.flagIsCrate = false;
    driver->deviceFlags.flagSwitchOn = true;
    driver->curveData = nullptr;
    cDevice* copy = list.createNewDevice(*driver);
    EXPECT_NE(dynamic_cast<qvtest::cNamedDevice*>(copy), nullptr);
    EXPECT_EQ(copy->deviceId, 13u);
    EXPECT_EQ(copy->portName, "can7");
    EXPECT_TRUE(copy->deviceFlags.flagIsCrate);
    EXPECT_FALSE(copy->deviceFlags.flagSwitchOn);
    EXPECT_EQ(copy->curveData, &list.curveData);

    list.setDeviceFactory(vcuMainData::driver_mcb_socket_can, throwingFactory);
    EXPECT_THROW(list.createNewDevice(304), std::runtime_error);
    EXPECT_EQ(list.nextDeviceId, 14u) << "no id is used up by a failed construction";
    list.setDeviceFactory(vcuMainData::driver_mcb_socket_can, nullptr);
    cDevice* again = list.createNewDevice(304);
    EXPECT_EQ(dynamic_cast<qvtest::cNamedDevice*>(again), nullptr);
    EXPECT_EQ(again->deviceId, 14u);
    for (cDevice* device : {plain, driver, copy, again})
        delete device;
}

// Controlled devices: no second device for a connection already controlled (CAN
// connections never correspond); look-ups see the controlled and found devices only.
TEST(DeviceList, AppendsAndFinds)
{
    cVcuMainData list;
    cDevice serial(nullptr, nullptr);
    serial.interfaceType = 19;
    serial.portName = "/dev/ttyS0";
    cDevice* managed = list.appendManagedDevice(serial);
    ASSERT_NE(managed, nullptr);
    EXPECT_EQ(managed->deviceId, 11u);
    EXPECT_TRUE(list.flagDeviceListChanged);
    list.flagDeviceListChanged = false;
    serial.interfaceType = 100;  // another serial family on the same port
    EXPECT_EQ(list.appendManagedDevice(serial), nullptr);
    EXPECT_FALSE(list.flagDeviceListChanged);
    EXPECT_EQ(list.managedDevices.size(), 1u);
    EXPECT_TRUE(list.checkDeviceAlreadyExists(serial));

    cDevice can(nullptr, nullptr);
    can.interfaceType = 304;
    can.portName = "can0";
    EXPECT_NE(list.appendManagedDevice(can), nullptr);
    EXPECT_NE(list.appendManagedDevice(can), nullptr);
    EXPECT_FALSE(list.checkDeviceAlreadyExists(can));

    cDevice found(nullptr, nullptr);
    found.interfaceType = 22;
    found.portName = "/dev/ttyUSB1";
    cDevice* foundCopy = list.appendFoundDevice(found);
    EXPECT_EQ(list.foundDevices.size(), 1u);
    EXPECT_EQ(list.findCrate(foundCopy->deviceId), foundCopy);
    EXPECT_EQ(list.findCrate(11), managed);
    EXPECT_EQ(list.findCrate(99), nullptr);
    EXPECT_TRUE(list.checkDeviceExists(foundCopy));
    EXPECT_FALSE(list.checkDeviceExists(&found));

    std::set<std::string> ports{"stale"};
    list.getSerialPortsAlreadyInUse(ports);
    EXPECT_EQ(ports, (std::set<std::string>{"/dev/ttyS0", "/dev/ttyUSB1"}));

    ASSERT_TRUE(list.removeDevice(foundCopy->deviceId));
    EXPECT_EQ(list.findCrate(foundCopy->deviceId), nullptr) << "removed devices are not searched";
    EXPECT_FALSE(list.checkDeviceExists(foundCopy));

    cVcuMainData networkOnly;
    cDevice gateway(nullptr, nullptr);
    gateway.interfaceType = 306;
    static_cast<void>(networkOnly.appendManagedDevice(gateway));
    networkOnly.getSerialPortsAlreadyInUse(ports);
    EXPECT_TRUE(ports.empty());
}

// Removal tells the device to stop and keeps it alive among the removed devices; the
// close-all operations respect the veto flag, removal by id does not; only removal of
// a controlled device by id marks the list changed; deletion takes removed devices only.
TEST(DeviceList, RemoveAndDeleteRules)
{
    cVcuMainData list;
    list.setDeviceFactory(vcuMainData::driver_kx3_serial, makeNamedDevice);
    auto* vetoed = dynamic_cast<qvtest::cNamedDevice*>(deviceWith(list, 19, "a"));
    auto* free = dynamic_cast<qvtest::cNamedDevice*>(deviceWith(list, 19, "b"));
    auto* foundVetoed = dynamic_cast<qvtest::cNamedDevice*>(deviceWith(list, 19, "c"));
    auto* foundFree = dynamic_cast<qvtest::cNamedDevice*>(deviceWith(list, 19, "d"));
    ASSERT_TRUE(vetoed && free && foundVetoed && foundFree);
    list.managedDevices = {vetoed, free};
    list.foundDevices = {foundVetoed, foundFree};
    vetoed->lockAndSetFlagVetoClosingOfDevice(true);
    foundVetoed->lockAndSetFlagVetoClosingOfDevice(true);

    EXPECT_FALSE(list.deleteDevice(vetoed->deviceId)) << "still controlled";
    EXPECT_TRUE(list.removeManagedDevices());
    EXPECT_EQ(list.managedDevices, (std::vector<cDevice*>{vetoed}));
    EXPECT_EQ(list.obsoleteDevices, (std::vector<cDevice*>{free}));
    EXPECT_EQ(free->stopRequests, 1);
    EXPECT_FALSE(list.flagDeviceListChanged);
    EXPECT_FALSE(list.removeManagedDevices());

    EXPECT_TRUE(list.removeAllDevices());
    EXPECT_EQ(list.foundDevices, (std::vector<cDevice*>{foundVetoed}));
    EXPECT_EQ(list.obsoleteDevices, (std::vector<cDevice*>{free, foundFree}));
    EXPECT_FALSE(list.flagDeviceListChanged);
    EXPECT_FALSE(list.removeAllDevices());

    EXPECT_TRUE(list.removeDevice(foundVetoed->deviceId));
    EXPECT_FALSE(list.flagDeviceListChanged) << "a found device is not saved";
    EXPECT_TRUE(list.removeDevice(vetoed->deviceId));
    EXPECT_TRUE(list.flagDeviceListChanged);
    EXPECT_EQ(vetoed->stopRequests, 1);
    EXPECT_FALSE(list.removeDevice(vetoed->deviceId));
    EXPECT_FALSE(list.removeDevice(500));
    EXPECT_EQ(list.obsoleteDevices.size(), 4u);

    const unsigned freeId = free->deviceId;
    EXPECT_TRUE(list.deleteDevice(freeId));
    EXPECT_FALSE(list.deleteDevice(freeId));
    EXPECT_EQ(list.obsoleteDevices.size(), 3u);
    EXPECT_TRUE(list.deleteAllDevices());
    EXPECT_TRUE(list.obsoleteDevices.empty());
    EXPECT_FALSE(list.deleteAllDevices());
}

// The call-back reaches every listed device under its mutex; null also stops them.
TEST(DeviceList, CallBackForEveryDevice)
{
    qvtest::cRecordingCallBack callBack;
    cVcuMainData list;
    list.setDeviceFactory(vcuMainData::driver_kx3_serial, makeNamedDevice);
    auto* managed = dynamic_cast<qvtest::cNamedDevice*>(deviceWith(list, 20, "a"));
    auto* found = dynamic_cast<qvtest::cNamedDevice*>(deviceWith(list, 20, "b"));
    auto* removed = dynamic_cast<qvtest::cNamedDevice*>(deviceWith(list, 20, "c"));
    list.managedDevices = {managed};
    list.foundDevices = {found};
    list.obsoleteDevices = {removed};
    list.setCallBackPtr(&callBack);
    for (qvtest::cNamedDevice* device : {managed, found, removed}) {
        EXPECT_EQ(device->callBack, &callBack);
        EXPECT_EQ(device->stopRequests, 0);
    }
    cDevice* later = list.createNewDevice(10);
    EXPECT_EQ(later->callBack, &callBack);
    delete later;
    list.setCallBackPtr(nullptr);
    for (qvtest::cNamedDevice* device : {managed, found, removed}) {
        EXPECT_EQ(device->callBack, nullptr);
        EXPECT_EQ(device->stopRequests, 1);
    }
}

// Record 101 as stored: the count, then per controlled device its type, name, port name,
// address, ports and community; a device without connection only with type and name.
// Saving again reuses the record's id; reading it back gives the restore records.
TEST(DeviceList, SavedRecordRoundTrip)
{
    qvtest::cTemporaryDirectory folder;
    const std::string path = folder / "settings.db";
    cLogRecorder receiver;
    qv3::cQvLogger logger(7);
    logger.setLoggerCallBack(&receiver);

    cVcuMainData list;
    list.setDeviceFactory(vcuMainData::driver_snmp_crate, makeNamedDevice);
    auto* crate = dynamic_cast<qvtest::cNamedDevice*>(list.createNewDevice(13));
    ASSERT_NE(crate, nullptr);
    crate->deviceName = "Crate A";
    crate->ipAddress = qv3::cIpAddress("10.0.0.2");
    crate->port = 161;
    crate->community = "secret";
    cDevice* serial = deviceWith(list, 46, "/dev/ttyUSB0");
    cDevice* none = list.createNewDevice(10);
    list.managedDevices = {crate, none, serial};

    const std::string expected =
        number(3) + fullEntry(13, "Crate A", "", "10.0.0.2", 161, 0, "secret") + number(10) +
        text("") + fullEntry(46, "", "/dev/ttyUSB0", "", 0, 0, "");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_read_write);
        ASSERT_TRUE(list.saveToConfig(db, logger));
        db.close();
        const uint64_t id = deviceListId(path);
        ASSERT_NE(id, 0u);
        qvtest::cRawDataBase raw(path);
        std::string bytes;
        ASSERT_TRUE(raw.getBlob("perm_data", static_cast<int64_t>(id), bytes));
        EXPECT_EQ(bytes, expected);
    }
    EXPECT_EQ(receiver.lines, (std::vector<std::string>{"7 Saved controlled devices.",
                                                        "7 Saved controlled devices."}));

    cVcuMainData loaded;
    loaded.restoreDevices.resize(5);  // replaced by what is read
    {
        qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_read_only);
        ASSERT_TRUE(loaded.loadFromConfig(db, logger));
    }
    EXPECT_EQ(receiver.lines.back(), "7 Loaded previously controlled devices.");
    ASSERT_EQ(loaded.restoreDevices.size(), 2u);
    const vcuMainData::cRestoreDevice& first = loaded.restoreDevices[0];
    EXPECT_EQ(first.interfaceType, 13u);
    EXPECT_EQ(first.deviceName, "Crate A");
    EXPECT_EQ(first.address, "10.0.0.2");
    EXPECT_EQ(first.port, 161u);
    EXPECT_EQ(first.community, "secret");
    EXPECT_TRUE(first.flagRestore);
    EXPECT_EQ(first.getConnectionAsShownString(), "snmp://10.0.0.2:161");
    EXPECT_EQ(loaded.restoreDevices[1].portName, "/dev/ttyUSB0");
    EXPECT_EQ(loaded.restoreDevices[1].getConnectionAsString(), "serial:/dev/ttyUSB0");
}

// The reader takes short entries of devices without connection, and also such entries
// written with every element.
TEST(DeviceList, ReadsBothFormsOfEntriesWithoutConnection)
{
    qvtest::cTemporaryDirectory folder;
    qv3::cQvLogger logger;
    const std::string bytes = number(4) + number(10) + text("short") +
                              fullEntry(10, "full", "p", "1.2.3.4", 1, 2, "c") + number(10) +
                              text("last short") + fullEntry(304, "can", "can0", "", 0, 0, "");
    const std::string path = storeDeviceList(folder, bytes);
    cVcuMainData list;
    qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_read_only);
    ASSERT_TRUE(list.loadFromConfig(db, logger));
    ASSERT_EQ(list.restoreDevices.size(), 1u);
    EXPECT_EQ(list.restoreDevices[0].interfaceType, 304u);
    EXPECT_EQ(list.restoreDevices[0].portName, "can0");
}

// Damaged records: no record is no message; an empty record and every cut of a valid one
// warn and answer false, keeping the entries read before the cut.
TEST(DeviceList, EmptyAndTruncatedRecords)
{
    qvtest::cTemporaryDirectory folder;
    cLogRecorder receiver;
    qv3::cQvLogger logger(7);
    logger.setLoggerCallBack(&receiver);

    {
        const std::string path = folder / "none.db";
        qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_read_write);
        cVcuMainData list;
        EXPECT_FALSE(list.loadFromConfig(db, logger));
        EXPECT_TRUE(receiver.lines.empty());
    }

    const std::string firstEntry = fullEntry(304, "a", "can0", "", 0, 0, "");
    const std::string valid = number(2) + firstEntry + fullEntry(18, "b", "tty", "", 0, 0, "");
    const size_t afterFirst = number(2).size() + firstEntry.size();
    for (size_t length = 0; length < valid.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        receiver.lines.clear();
        const std::string path = storeDeviceList(folder, valid.substr(0, length));
        cVcuMainData list;
        qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_read_only);
        EXPECT_FALSE(list.loadFromConfig(db, logger));
        EXPECT_EQ(receiver.lines,
                  (std::vector<std::string>{"5 Failed to load previously controlled devices."}));
        EXPECT_EQ(list.restoreDevices.size(), length >= afterFirst ? 1u : 0u);
    }

    // A count far beyond the bytes reads until the bytes end, allocating nothing ahead.
    receiver.lines.clear();
    const std::string path = storeDeviceList(folder, number(0xffffffffu) + firstEntry);
    cVcuMainData list;
    qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_read_only);
    EXPECT_FALSE(list.loadFromConfig(db, logger));
    EXPECT_EQ(list.restoreDevices.size(), 1u);
}

// A save that cannot write warns and answers false, also for the very first save.
TEST(DeviceList, FailedSaveIsReported)
{
    qvtest::cTemporaryDirectory folder;
    const std::string path = folder / "settings.db";
    {
        qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_read_write);
        db.close();
    }
    cLogRecorder receiver;
    qv3::cQvLogger logger(7);
    logger.setLoggerCallBack(&receiver);
    cVcuMainData list;
    qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_read_only);
    EXPECT_FALSE(list.saveToConfig(db, logger));
    EXPECT_EQ(receiver.lines, (std::vector<std::string>{"5 Could not save controlled devices."}));
}

// Restoring: every marked record becomes a controlled device with its connection; SNMP
// crates start as 11, network CAN gateways as 305, network SCPI as 71; onlyFirst stops
// after the first restored record. Nothing is started or marked changed.
TEST(DeviceList, RestoresPreviousDevices)
{
    auto record = [](unsigned type, const std::string& address, unsigned port, unsigned secondPort,
                     const std::string& community, const std::string& portName) {
        vcuMainData::cRestoreDevice r;
        r.interfaceType = type;
        r.address = address;
        r.port = port;
        r.secondPort = secondPort;
        r.community = community;
        r.portName = portName;
        return r;
    };
    cVcuMainData list;
    list.restoreDevices = {
        record(12, "10.0.0.3", 161, 9, "public", "ignored"),
        record(306, "10.0.0.4", 1001, 1002, "x", "ignored"),
        record(72, "10.0.0.5", 5025, 1, "x", ""),
        record(46, "", 0, 0, "", "/dev/ttyUSB3"),
        record(304, "", 0, 0, "", "can2"),
        record(52, "", 0, 0, "", "usb-1"),
        record(25, "10.0.0.6", 1, 2, "x", "p"),
    };
    list.restorePreviousDevices(false);
    ASSERT_EQ(list.managedDevices.size(), 7u);
    const cDevice& snmp = *list.managedDevices[0];
    EXPECT_EQ(snmp.interfaceType.load(), 11u);
    EXPECT_EQ(snmp.ipAddress.ipName, "10.0.0.3");
    EXPECT_EQ(snmp.port, 161u);
    EXPECT_EQ(snmp.secondPort, 0u);
    EXPECT_EQ(snmp.community, "public");
    EXPECT_EQ(snmp.portName, "");
    EXPECT_EQ(list.managedDevices[1]->interfaceType.load(), 305u);
    EXPECT_EQ(list.managedDevices[1]->getConnectionAsString(), "network-can://10.0.0.4:1001:1002");
    EXPECT_EQ(list.managedDevices[2]->interfaceType.load(), 71u);
    EXPECT_EQ(list.managedDevices[2]->getConnectionAsString(), "network-scpi://10.0.0.5:5025");
    EXPECT_EQ(list.managedDevices[3]->getConnectionAsString(), "serial:/dev/ttyUSB3");
    EXPECT_EQ(list.managedDevices[4]->getConnectionAsString(), "socket-can:can2");
    EXPECT_EQ(list.managedDevices[5]->getConnectionAsString(), "usb-snmp://usb-1");
    EXPECT_EQ(list.managedDevices[6]->interfaceType.load(), 25u);
    EXPECT_EQ(list.managedDevices[6]->portName, "") << "a display-only family gets nothing";
    for (size_t i = 0; i < list.managedDevices.size(); ++i)
        EXPECT_EQ(list.managedDevices[i]->deviceId, 11 + i);
    EXPECT_FALSE(list.flagDeviceListChanged);

    cVcuMainData first;
    first.restoreDevices = list.restoreDevices;
    first.restoreDevices[0].flagRestore = false;
    first.restorePreviousDevices(true);
    ASSERT_EQ(first.managedDevices.size(), 1u);
    EXPECT_EQ(first.managedDevices[0]->interfaceType.load(), 305u);

    cVcuMainData nothing;
    nothing.restoreDevices = list.restoreDevices;
    for (vcuMainData::cRestoreDevice& r : nothing.restoreDevices)
        r.flagRestore = false;
    nothing.restorePreviousDevices(true);
    nothing.restorePreviousDevices(false);
    EXPECT_TRUE(nothing.managedDevices.empty());
}

}  // namespace vcu_main_data_test
