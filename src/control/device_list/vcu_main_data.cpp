// The device list of the control application and its saved record.
#include "control/device_list/vcu_main_data.h"

#include <algorithm>
#include <exception>

#include "base/logging/qv_logger.h"
#include "base/threads/qv_scoped_lock.h"
#include "control/core/device.h"
#include "control/drivers/serial/serial_device.h"
#include "settings/data_base_interface.h"

namespace qv3
{

namespace vcuMainData
{

device_driver_type getDeviceDriverType(unsigned type)
{
    if (cDevice::checkIsSnmpInterface(type))
        return driver_snmp_crate;
    if (cDevice::checkIsSerialSnmpInterface(type))
        return driver_serial_snmp_crate;
    if (cDevice::checkIsSerialNetworkInterface(type))
        return driver_scpi_network;
    if (cDevice::checkIsKs2Interface(type))
        return driver_ks2;
    if (cDevice::checkIsKr2Interface(type))
        return driver_scpi_serial;
    if ((type >= vcu::interface_serial_kx4_19 && type <= vcu::interface_serial_kx3_22) ||
        (type >= vcu::interface_serial_kx3_first && type <= vcu::interface_serial_kx4_40) ||
        (type >= vcu::interface_serial_kx4_mirrored_42 &&
         type <= vcu::interface_serial_mirrored_45) ||
        type == vcu::interface_serial_integer_voltage) {
        return driver_kx3_serial;
    }
    switch (type) {
    case vcu::interface_serial_kt24:
        return driver_kt24;
    // A CAN connection saved before its modules logged on keeps its starting type; it
    // gets its kind's driver all the same, so that it reconnects after a restart.
    case vcu::interface_socket_can:
    case vcu::interface_socket_can_logged_on:
        return driver_mcb_socket_can;
    case vcu::interface_network_can:
    case vcu::interface_network_can_logged_on:
        return driver_mcb_network_can;
    case vcu::interface_serial_can_125k:
    case vcu::interface_serial_can_250k:
    case vcu::interface_serial_can_125k_logged_on:
    case vcu::interface_serial_can_250k_logged_on:
        return driver_mcb_serial_can;
    case vcu::interface_usb_can_250k:
    case vcu::interface_usb_can_125k:
    case vcu::interface_usb_can_125k_logged_on:
    case vcu::interface_usb_can_250k_logged_on:
        return driver_mcb_peak_usb;
    case vcu::interface_peak_basic_125k:
    case vcu::interface_peak_basic_250k:
    case vcu::interface_peak_basic_125k_logged_on:
    case vcu::interface_peak_basic_250k_logged_on:
        return driver_mcb_peak_basic;
    default:
        return driver_plain;
    }
}

}  // namespace vcuMainData

cVcuMainData::cVcuMainData() = default;

cVcuMainData::~cVcuMainData()
{
    static_cast<void>(deleteAllDevices());  // nothing to report at destruction
}

void cVcuMainData::setDeviceFactory(vcuMainData::device_driver_type kind,
                                    vcuMainData::deviceFactory factory)
{
    if (kind < vcuMainData::driver_type_count)
        deviceFactories[kind] = factory;
}

// ---- creating -----------------------------------------------------------------------------

cDevice* cVcuMainData::buildDevice(unsigned interfaceType)
{
    const vcuMainData::deviceFactory factory =
        deviceFactories[vcuMainData::getDeviceDriverType(interfaceType)];
    cDevice* device = factory != nullptr ? factory(&curveData, callBack) : nullptr;
    if (device == nullptr)
        device = new cDevice(&curveData, callBack);
    device->curveData = &curveData;
    return device;
}

cDevice* cVcuMainData::createNewDevice(unsigned interfaceType)
{
    cDevice* device = buildDevice(interfaceType);
    device->interfaceType = interfaceType;
    device->deviceId = nextDeviceId++;
    return device;
}

cDevice* cVcuMainData::createNewDevice(const cDevice& found)
{
    cDevice* device = buildDevice(found.interfaceType);
    const device::cDeviceFlags ownFlags = device->deviceFlags;
    *device = found;
    device->deviceFlags = ownFlags;
    device->curveData = &curveData;
    {
        cQvScopedLock lock(device->deviceMutex);
        device->callBack = callBack;
    }
    device->deviceId = nextDeviceId++;
    return device;
}

cSerialDevice* cVcuMainData::createNewDevice(const cSerialDevice& found)
{
    cDevice* built = buildDevice(found.interfaceType);
    cSerialDevice* device = dynamic_cast<cSerialDevice*>(built);
    if (device == nullptr) {
        delete built;
        device = new cSerialDevice(&curveData, callBack);
    }
    device->assignFoundDevice(found);
    device->curveData = &curveData;
    {
        cQvScopedLock lock(device->deviceMutex);
        device->callBack = callBack;
    }
    device->deviceId = nextDeviceId++;
    return device;
}

// ---- lists ----------------------------------------------------------------------------------

cDevice* cVcuMainData::appendFoundDevice(const cDevice& found)
{
    cDevice* device = createNewDevice(found);
    foundDevices.push_back(device);
    return device;
}

cSerialDevice* cVcuMainData::appendFoundDevice(const cSerialDevice& found)
{
    cSerialDevice* device = createNewDevice(found);
    foundDevices.push_back(device);
    return device;
}

cDevice* cVcuMainData::appendManagedDevice(const cDevice& candidate)
{
    for (const cDevice* device : managedDevices) {
        if (device->checkCorresponds(candidate))
            return nullptr;
    }
    cDevice* device = createNewDevice(candidate);
    managedDevices.push_back(device);
    flagDeviceListChanged = true;
    return device;
}

cDevice* cVcuMainData::findCrate(unsigned id)
{
    for (const std::vector<cDevice*>* list : {&managedDevices, &foundDevices}) {
        for (cDevice* device : *list) {
            if (device->deviceId == id)
                return device;
        }
    }
    return nullptr;
}

bool cVcuMainData::checkDeviceExists(const cDevice* candidate) const
{
    return std::find(managedDevices.begin(), managedDevices.end(), candidate) !=
               managedDevices.end() ||
           std::find(foundDevices.begin(), foundDevices.end(), candidate) != foundDevices.end();
}

bool cVcuMainData::checkDeviceAlreadyExists(const cDevice& candidate) const
{
    for (const std::vector<cDevice*>* list : {&managedDevices, &foundDevices}) {
        for (const cDevice* device : *list) {
            if (device->checkCorresponds(candidate))
                return true;
        }
    }
    return false;
}

void cVcuMainData::getSerialPortsAlreadyInUse(std::set<std::string>& ports) const
{
    ports.clear();
    for (const std::vector<cDevice*>* list : {&managedDevices, &foundDevices}) {
        for (const cDevice* device : *list) {
            if (device->checkIsSerialInterface())
                ports.insert(device->portName);
        }
    }
}

void cVcuMainData::setCallBackPtr(cVcuVirtual* receiver)
{
    callBack = receiver;
    // The removed devices too: their threads may still run while the receiver goes away.
    for (std::vector<cDevice*>* list : {&managedDevices, &foundDevices, &obsoleteDevices}) {
        for (cDevice* device : *list) {
            {
                cQvScopedLock lock(device->deviceMutex);
                device->callBack = receiver;
            }
            if (receiver == nullptr)
                static_cast<void>(device->deviceVirtualStopReadingOfData());  // no answer to use
        }
    }
}

// ---- removing ---------------------------------------------------------------------------------

void cVcuMainData::moveToObsolete(std::vector<cDevice*>& list, size_t index)
{
    cDevice* device = list[index];
    static_cast<void>(device->deviceVirtualStopReadingOfData());  // only asks; nothing to check
    obsoleteDevices.push_back(device);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

bool cVcuMainData::removeDevice(unsigned id)
{
    for (std::vector<cDevice*>* list : {&managedDevices, &foundDevices}) {
        for (size_t i = 0; i < list->size(); ++i) {
            if ((*list)[i]->deviceId != id)
                continue;
            moveToObsolete(*list, i);
            if (list == &managedDevices)
                flagDeviceListChanged = true;
            return true;
        }
    }
    return false;
}

bool cVcuMainData::removeManagedDevices()
{
    bool moved = false;
    for (size_t i = 0; i < managedDevices.size();) {
        if (managedDevices[i]->lockAndGetFlagVetoClosingOfDevice()) {
            ++i;
            continue;
        }
        moveToObsolete(managedDevices, i);
        moved = true;
    }
    return moved;
}

bool cVcuMainData::removeAllDevices()
{
    bool moved = removeManagedDevices();
    for (size_t i = 0; i < foundDevices.size();) {
        if (foundDevices[i]->lockAndGetFlagVetoClosingOfDevice()) {
            ++i;
            continue;
        }
        moveToObsolete(foundDevices, i);
        moved = true;
    }
    return moved;
}

// ---- deleting -----------------------------------------------------------------------------------

bool cVcuMainData::deleteDevice(unsigned id)
{
    for (size_t i = 0; i < obsoleteDevices.size(); ++i) {
        cDevice* device = obsoleteDevices[i];
        if (device->deviceId != id)
            continue;
        // Destroying a device whose thread may still run would pull its data away from
        // under it: it stays removed and is asked again later.
        if (!device->deviceVirtualCheckCanBeRemoved())
            return false;
        obsoleteDevices.erase(obsoleteDevices.begin() + static_cast<std::ptrdiff_t>(i));
        delete device;
        return true;
    }
    return false;
}

bool cVcuMainData::deleteAllDevices()
{
    std::vector<cDevice*> pending;
    for (std::vector<cDevice*>* list : {&managedDevices, &foundDevices, &obsoleteDevices}) {
        pending.insert(pending.end(), list->begin(), list->end());
        list->clear();
    }
    const bool any = !pending.empty();
    // Every pass asks each device once; a driver whose thread still runs has stopped it
    // and waited a bounded time, so the devices end side by side.
    while (!pending.empty()) {
        std::vector<cDevice*> stillRunning;
        for (cDevice* device : pending) {
            if (device->deviceVirtualCheckCanBeRemoved())
                delete device;
            else
                stillRunning.push_back(device);
        }
        pending.swap(stillRunning);
    }
    return any;
}

// ---- settings record 101 ----------------------------------------------------------------------

void cVcuMainData::serialize(cDataBaseSerializer& s)
{
    s.serializing = true;
    s.ser(static_cast<uint32_t>(managedDevices.size()));
    for (cDevice* device : managedDevices) {
        const uint32_t type = device->interfaceType;
        s.ser(type);
        s.ser(device->getDeviceName());
        // A device without connection ends after its name, which is what the reader
        // expects of one.
        if (type == vcu::interface_none)
            continue;
        s.ser(device->portName);
        s.ser(device->ipAddress.ipName);
        s.ser(static_cast<uint32_t>(device->port));
        s.ser(static_cast<uint32_t>(device->secondPort));
        s.ser(device->community);
    }
}

void cVcuMainData::deserialize(cDataBaseSerializer& s)
{
    s.serializing = false;
    restoreDevices.clear();
    uint32_t count = 0;
    s.deser(count);
    for (uint32_t i = 0; i < count; ++i) {
        vcuMainData::cRestoreDevice record;
        s.deser(record.interfaceType);
        s.deser(record.deviceName);
        if (record.interfaceType == vcu::interface_none) {
            // Short entries end here; an entry with every element has a text next
            // (its port name), where a short one is followed by a number or nothing.
            uint32_t nextTag = 0;
            if (!s.getAtPos(s.getReadOffset(), &nextTag, sizeof nextTag) ||
                nextTag != dataBaseSerializer::tag_text) {
                continue;
            }
            s.deser(record.portName);
            s.deser(record.address);
            s.deser(record.port);
            s.deser(record.secondPort);
            s.deser(record.community);
            continue;
        }
        s.deser(record.portName);
        s.deser(record.address);
        s.deser(record.port);
        s.deser(record.secondPort);
        s.deser(record.community);
        record.flagRestore = true;
        restoreDevices.push_back(record);
    }
}

bool cVcuMainData::saveToConfig(cDataBaseInterface& store, cQvLogger& logger)
{
    try {
        std::vector<uint64_t> ids;
        const cDataBaseContents contents = store.getDataBaseInterfaceContents();
        contents.getEntriesForType(getDbType(), ids);
        const uint64_t id = ids.empty() ? store.getNewPrimaryKey() : ids.front();
        store.clear();
        serialize(store);
        store.putToDb(id, store, sqliteDataBaseInterface::perm_data);
        store.getDataBaseInterfaceContents().addEntry(id, getDbType());
    } catch (const std::exception&) {
        logger.warnMsg("Could not save controlled devices.");
        return false;
    }
    logger.noclMsg("Saved controlled devices.");
    return true;
}

bool cVcuMainData::loadFromConfig(cDataBaseInterface& store, cQvLogger& logger)
{
    std::vector<uint64_t> ids;
    try {
        const cDataBaseContents contents = store.getDataBaseInterfaceContents();
        contents.getEntriesForType(getDbType(), ids);
    } catch (const std::exception&) {
        ids.clear();
    }
    if (ids.empty())
        return false;
    try {
        store.getDb(ids.front(), sqliteDataBaseInterface::perm_data);
        deserialize(store);
    } catch (const std::exception&) {
        logger.warnMsg("Failed to load previously controlled devices.");
        return false;
    }
    logger.noclMsg("Loaded previously controlled devices.");
    return true;
}

void cVcuMainData::restorePreviousDevices(bool onlyFirst)
{
    for (const vcuMainData::cRestoreDevice& record : restoreDevices) {
        if (!record.flagRestore)
            continue;
        const bool snmp = cDevice::checkIsSnmpInterface(record.interfaceType);
        cDevice* device = createNewDevice(snmp ? 16u : record.interfaceType);
        if (device->checkIsSnmpInterface()) {
            device->clear();
            device->interfaceType = vcu::interface_snmp_probe;
            device->ipAddress = cIpAddress(record.address);
            device->port = record.port;
            device->secondPort = 0;
            device->community = record.community;
        } else if (device->checkIsSerialInterface() || device->checkIsSocketCanInterface() ||
                   device->checkIsSerialCanInterface() || device->checkIsUsbCanInterface() ||
                   device->checkIsPeakBasicCanInterface() || device->checkIsSerialSnmpInterface()) {
            device->portName = record.portName;
        } else if (device->checkIsNetworkCanInterface()) {
            device->clear();
            device->interfaceType = vcu::interface_network_can;
            device->ipAddress = cIpAddress(record.address);
            device->port = record.port;
            device->secondPort = record.secondPort;
        } else if (device->checkIsSerialNetworkInterface()) {
            device->clear();
            device->interfaceType = vcu::interface_network_scpi_from_text;
            device->ipAddress = cIpAddress(record.address);
            device->port = record.port;
        }
        managedDevices.push_back(device);
        if (onlyFirst)
            break;
    }
}

}  // namespace qv3
