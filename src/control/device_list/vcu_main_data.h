// qv3::cVcuMainData: the device list of the control application. It owns every device,
// hands out device ids, makes controlled devices of found ones, removes and deletes them,
// and saves and restores the controlled devices as settings record 101. Device layer.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "control/device_list/restore_device.h"
#include "control/live_data/vcu_curve_data.h"

class cVcuVirtual;

namespace qv3
{

class cDataBaseInterface;
class cDataBaseSerializer;
class cDevice;
class cQvLogger;
class cNetworkCanBusDevice;
class cSerialCanBusDevice;
class cSerialDevice;
class cSocketCanBusDevice;
template <class Bus>
class cRuvexMcbDevice;

namespace vcuMainData
{

// The driver class that an interface type needs (the "class built" of the interface-type
// table). The device list builds one through the factory registered for it; a kind
// without a factory, and driver_plain, builds a plain cDevice.
enum device_driver_type : unsigned
{
    driver_plain,              // cDevice
    driver_snmp_crate,         // cSnmpTesmarCrate: 11 to 17
    driver_serial_snmp_crate,  // cSerialSnmpTesmarCrate: 50 to 53
    driver_kx3_serial,         // cRuvexKx3SerialDevice: 19 to 22, 28 to 40, 42 to 45, 500
    driver_ks2,                // cRuvexKs2Device: 23, 41
    driver_kt24,               // cBrantelKt24Device: 151
    driver_scpi_serial,        // cRuvexScpiDevice<cSerialBusInterface>: 46 to 49
    driver_scpi_network,       // cRuvexScpiDevice<cNetworkSerialInterface>: 70 to 72
    driver_mcb_socket_can,     // cRuvexMcbDevice<cSocketCanBusDevice>: 300, 304
    driver_mcb_network_can,    // cRuvexMcbDevice<cNetworkCanBusDevice>: 305, 306
    driver_mcb_serial_can,     // cRuvexMcbDevice<cSerialCanBusDevice>: 308 to 311
    driver_mcb_peak_usb,       // cRuvexMcbDevice<cPeakUsbCanBusDevice>: 313 to 316
    driver_mcb_peak_basic,     // cRuvexMcbDevice<cPeakBasicCanBusDevice>: 318 to 321
    driver_type_count
};

// The driver kind of an interface type; numbers outside the table give driver_plain.
device_driver_type getDeviceDriverType(unsigned interfaceType);

// Builds a driver with (curve-data owner, GUI call-back); the caller owns the result.
using deviceFactory = cDevice* (*)(cVcuCurveData* curveData, cVcuVirtual* callBack);

}  // namespace vcuMainData

// All operations run on the GUI thread; the list has no lock of its own. Device threads
// touch only their own device. Never copied.
class cVcuMainData
{
public:
    cVcuMainData();
    cVcuMainData(const cVcuMainData&) = delete;
    cVcuMainData& operator=(const cVcuMainData&) = delete;
    // Destroys every device once its threads have ended (as deleteAllDevices), then the
    // curve-data owner, then the records.
    ~cVcuMainData();

    // Registers the factory of a driver kind (the driver libraries do this once, before
    // devices are created); null returns the kind to plain devices.
    void setDeviceFactory(vcuMainData::device_driver_type kind, vcuMainData::deviceFactory factory);

    // ---- creating (the caller owns the result and hands it to a list) ----------------
    // The driver for the interface type, with the curve-data owner, the call-back, the
    // interface type and a fresh id. A throwing constructor passes its exception on.
    cDevice* createNewDevice(unsigned interfaceType);
    // The driver for the found device's interface type, given a copy of its device part
    // except its flag record; then the curve-data owner, the call-back (under the new
    // device's mutex) and a fresh id.
    cDevice* createNewDevice(const cDevice& found);
    // The serial driver for the found device's interface type (a plain cSerialDevice for
    // a kind without a serial driver), given the found device's whole state but its port
    // and live-data section; then the curve-data owner, the call-back (under the new
    // device's mutex) and a fresh id.
    cSerialDevice* createNewDevice(const cSerialDevice& found);

    // A CAN driver of the found driver's class given a copy of its whole state (device
    // part, bus settings, modules and write queue; the network kind also its open
    // endpoints), then the curve-data owner, the call-back (under the new device's mutex)
    // and a fresh id. The found driver's live-data curves stay its own. Defined in
    // mcb_device_list.cpp.
    cRuvexMcbDevice<cSocketCanBusDevice>*
    createNewDevice(const cRuvexMcbDevice<cSocketCanBusDevice>& found);
    cRuvexMcbDevice<cSerialCanBusDevice>*
    createNewDevice(const cRuvexMcbDevice<cSerialCanBusDevice>& found);
    cRuvexMcbDevice<cNetworkCanBusDevice>*
    createNewDevice(const cRuvexMcbDevice<cNetworkCanBusDevice>& found);

    // ---- lists -----------------------------------------------------------------------
    // A copy of the found device (by the createNewDevice of its kind) appended to the found
    // devices.
    cDevice* appendFoundDevice(const cDevice& found);
    cSerialDevice* appendFoundDevice(const cSerialDevice& found);
    cRuvexMcbDevice<cSocketCanBusDevice>*
    appendFoundDevice(const cRuvexMcbDevice<cSocketCanBusDevice>& found);
    cRuvexMcbDevice<cSerialCanBusDevice>*
    appendFoundDevice(const cRuvexMcbDevice<cSerialCanBusDevice>& found);
    cRuvexMcbDevice<cNetworkCanBusDevice>*
    appendFoundDevice(const cRuvexMcbDevice<cNetworkCanBusDevice>& found);
    // Null when a controlled device corresponds to it (cDevice::checkCorresponds);
    // otherwise a copy appended to the controlled devices, marking the list changed. The
    // caller starts it.
    cDevice* appendManagedDevice(const cDevice& device);
    // Among the controlled, then the found devices (never the removed ones).
    cDevice* findCrate(unsigned id);
    bool checkDeviceExists(const cDevice* device) const;
    bool checkDeviceAlreadyExists(const cDevice& device) const;
    // The port names of the controlled and found serial-line devices.
    void getSerialPortsAlreadyInUse(std::set<std::string>& ports) const;
    // Stores the call-back for new devices and sets it on every listed device under its
    // mutex; null also stops their reading.
    void setCallBackPtr(cVcuVirtual* receiver);

    // ---- removing: the device stops reading and waits among the removed ones ---------
    // The first controlled or found device with the id, whatever its veto flag; a
    // controlled one marks the list changed. False when no such device is listed.
    bool removeDevice(unsigned id);
    // Every controlled device without the veto flag, in order; true when any moved. The
    // list is not marked changed.
    bool removeManagedDevices();
    // The same for the controlled and then the found devices.
    bool removeAllDevices();

    // ---- deleting --------------------------------------------------------------------
    // Destroys the removed device with the id once deviceVirtualCheckCanBeRemoved answers
    // true (its thread has ended); otherwise false and it stays among the removed devices
    // to be asked again. False when no removed device has the id.
    bool deleteDevice(unsigned id);
    // Destroys every device of the three lists, asking each until its threads have ended;
    // true when any device was destroyed.
    bool deleteAllDevices();

    // ---- periodic hook and settings record 101 ---------------------------------------
    void updateTimerEvent() {}
    static uint32_t getDbType() { return 101; }
    void serialize(cDataBaseSerializer& s);
    // Replaces the records by those stored. Throws the serializer's exceptions for a
    // record that does not read back; records read before the fault stay.
    void deserialize(cDataBaseSerializer& s);
    // Writes the record under the first id of entry type 101 (or a new one) into
    // "perm_data". A failure warns "Could not save controlled devices." and answers false.
    [[nodiscard]] bool saveToConfig(cDataBaseInterface& store, cQvLogger& logger);
    // Reads the first record of entry type 101. False without a message when there is
    // none; an empty or unreadable record warns "Failed to load previously controlled
    // devices." and answers false.
    [[nodiscard]] bool loadFromConfig(cDataBaseInterface& store, cQvLogger& logger);
    // Appends a device for every record marked for restoring (SNMP crates start as type
    // 11, network CAN gateways as 305, network SCPI as 71); with onlyFirst only for the
    // first of them. Nothing is started, the list is not marked changed.
    void restorePreviousDevices(bool onlyFirst);

    unsigned nextDeviceId = 11;
    cVcuVirtual* callBack = nullptr;
    bool flagDeviceListChanged = false;
    std::vector<cDevice*> managedDevices;
    std::vector<cDevice*> foundDevices;
    std::vector<cDevice*> obsoleteDevices;
    std::vector<vcuMainData::cRestoreDevice> restoreDevices;
    cVcuCurveData curveData;

private:
    // The driver object for the type, with the curve-data owner and call-back, no id yet.
    cDevice* buildDevice(unsigned interfaceType);
    // Moves the device at `index` of `list` to the removed devices, telling it to stop.
    void moveToObsolete(std::vector<cDevice*>& list, size_t index);

    std::array<vcuMainData::deviceFactory, vcuMainData::driver_type_count> deviceFactories{};
};

}  // namespace qv3
