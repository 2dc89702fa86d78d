// A serial instrument shown as a crate of its own: its tool tip, information rows and
// crate-level values, and the identity of an emulated instrument.
#include <limits>

#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/serial/serial_device.h"

namespace qv3
{

namespace
{

// A row that carries its own label (type 3) with a text value.
cDeviceProperty labelledRow(const std::string& label, const std::string& value)
{
    cDeviceProperty row;
    row.type = deviceProperty::type_text_value;
    row.name = label;
    row.dataType = deviceProperty::data_text;
    row.valueText = value;
    return row;
}

}  // namespace

deviceProperty::device_status_type cSerialDevice::getDisplayedStatusLocked() const
{
    return flagConnected ? deviceStatus : deviceProperty::status_connecting;
}

std::string cSerialDevice::getModuleNameText() const
{
    if (!serialNumber.empty())
        return deviceName + " - " + serialNumber;
    if (!portName.empty())
        return deviceName + " - " + portName;
    return deviceName;
}

std::string cSerialDevice::generateCrateToolTip(const cDeviceProperty& /*property*/,
                                                const cDataTreeOptions& options) const
{
    std::string tip;
    if (options.flagShowNames)
        tip += "Name: " + deviceName + "\n";
    if (!serialNumber.empty())
        tip += "Serial Number: " + serialNumber + "\n";
    if (!deviceType.empty())
        tip += "Type: " + deviceType + "\n";
    if (!firmwareRelease.empty())
        tip += "Firmware: " + firmwareRelease + "\n";
    if (options.flagShowStatus)
        tip +=
            "Status: " + cDeviceProperty::getStatusTypeAsString(getDisplayedStatusLocked()) + "\n";
    tip += "Connection: " + getConnectionAsShownString();
    return tip;
}

void cSerialDevice::addCrateInformation(std::vector<cDeviceProperty>& rows) const
{
    rows.push_back(labelledRow("Name", deviceName));
    if (!serialNumber.empty())
        rows.push_back(labelledRow("Serial Number", serialNumber));
    if (!deviceType.empty())
        rows.push_back(labelledRow("Type", deviceType));
    if (!firmwareRelease.empty())
        rows.push_back(labelledRow("Firmware", firmwareRelease));
    rows.push_back(
        labelledRow("Status", cDeviceProperty::getStatusTypeAsString(getDisplayedStatusLocked())));
    rows.push_back(labelledRow("Connection", getConnectionAsShownString()));
}

bool cSerialDevice::updateDataImpl(cDeviceProperty& property) const
{
    switch (static_cast<int>(property.type)) {
    case deviceProperty::type_crate:
        property.name = getConnectionAsShownString();
        property.status = getDisplayedStatusLocked();
        return true;
    case deviceProperty::type_module:
    case deviceProperty::type_module_slot:
    case 352:  // description
        property.name = getModuleNameText();
        property.status = getDisplayedStatusLocked();
        return true;
    case deviceProperty::type_interface_type:
        static_cast<void>(property.setIntegerValue(static_cast<int>(interfaceType.load())));
        return true;
    case 435:  // serial number
        property.valueText = serialNumber;
        return true;
    default:
        return false;
    }
}

void cSerialDevice::initializeForAgent(unsigned type)
{
    cQvScopedLock lock(deviceMutex);
    if (type == vcu::interface_serial_ks2 || type == vcu::interface_serial_ks2_avoiding_timeout ||
        type == vcu::interface_serial_kt24) {
        serialNumber = "930020";
        firmwareRelease = "1.11";
        deviceType = "KS2 62 718";
        nominalVoltage = std::numeric_limits<double>::quiet_NaN();
        nominalCurrent = std::numeric_limits<double>::quiet_NaN();
    } else {
        serialNumber = "484377";
        firmwareRelease = "3.14";
        deviceType.clear();
        nominalVoltage = 2000.0;
        nominalCurrent =
            (type == 28 || type == 34) ? 0.012 : 0.006;  // two models with twice the current
    }
    deviceStatus = deviceProperty::status_ok;
    interfaceType = type;
    deviceName = getInterfaceTypeAsString(type);
}

}  // namespace qv3
