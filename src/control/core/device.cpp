// The device base: members, base versions of the virtual operations, flags, leaving the
// thread, names and connection settings.
#include "control/core/device.h"

#include "base/threads/qv_scoped_lock.h"
#include "base/text/qv_string.h"
#include "control/live_data/qv_wp_data_section.h"

namespace qv3
{

cDevice::cDevice(cVcuCurveData* curveDataOwner, cVcuVirtual* callBackReceiver)
    : callBack(callBackReceiver), curveData(curveDataOwner)
{}

cDevice::cDevice(const cDevice& other)
    : deviceId(other.deviceId), agentSlotTypes(other.agentSlotTypes), callBack(other.callBack),
      curveData(other.curveData), dataSection(other.dataSection),
      flagOptionScpiIsAvailable(other.flagOptionScpiIsAvailable),
      interfaceType(other.interfaceType.load()), deviceStatus(other.deviceStatus),
      ipAddress(other.ipAddress), port(other.port), secondPort(other.secondPort),
      community(other.community), portName(other.portName),
      structureUpdateIndex(other.structureUpdateIndex),
      crateValueUpdateIndex(other.crateValueUpdateIndex), flagConnected(other.flagConnected),
      flagReadingData(other.flagReadingData), flagWritingData(other.flagWritingData),
      flagDataHasBeenReadBack(other.flagDataHasBeenReadBack),
      flagCycleIsComplete(other.flagCycleIsComplete), lastReplyTimeStamp(other.lastReplyTimeStamp),
      deviceFlags(other.deviceFlags), crateInformation(other.crateInformation),
      flagVetoClosingOfDevice(other.flagVetoClosingOfDevice), flagIdentified(other.flagIdentified)
{}

cDevice& cDevice::operator=(const cDevice& other)
{
    if (this == &other)
        return *this;
    deviceId = other.deviceId;
    agentSlotTypes = other.agentSlotTypes;
    callBack = other.callBack;
    curveData = other.curveData;
    dataSection = other.dataSection;
    flagOptionScpiIsAvailable = other.flagOptionScpiIsAvailable;
    interfaceType = other.interfaceType.load();
    deviceStatus = other.deviceStatus;
    ipAddress = other.ipAddress;
    port = other.port;
    secondPort = other.secondPort;
    community = other.community;
    portName = other.portName;
    structureUpdateIndex = other.structureUpdateIndex;
    crateValueUpdateIndex = other.crateValueUpdateIndex;
    flagConnected = other.flagConnected;
    flagReadingData = other.flagReadingData;
    flagWritingData = other.flagWritingData;
    flagDataHasBeenReadBack = other.flagDataHasBeenReadBack;
    flagCycleIsComplete = other.flagCycleIsComplete;
    lastReplyTimeStamp = other.lastReplyTimeStamp;
    deviceFlags = other.deviceFlags;
    crateInformation = other.crateInformation;
    flagVetoClosingOfDevice = other.flagVetoClosingOfDevice;
    flagIdentified = other.flagIdentified;
    return *this;
}

cDevice::~cDevice()
{
    callBack = nullptr;
    curveData = nullptr;
}

// ---- base versions of the virtual operations -------------------------------------------

bool cDevice::deviceVirtualGenerateDataTree(const cDeviceProperty& item,
                                            std::vector<cDeviceProperty>& tree,
                                            const cDataTreeOptions& options)
{
    return generateMinimumTree(item, tree, options);
}

bool cDevice::deviceVirtualUpdateData(cDeviceProperty& /*property*/)
{
    return false;
}

bool cDevice::deviceVirtualUpdateData(std::vector<cDeviceProperty>& /*properties*/)
{
    return false;
}

void cDevice::deviceVirtualCheckForUpdates(unsigned& structureIndex, unsigned& crateValueIndex)
{
    cQvScopedLock lock(deviceMutex);
    structureIndex = structureUpdateIndex;
    crateValueIndex = crateValueUpdateIndex;
}

std::string cDevice::deviceVirtualGenerateToolTip(const cDeviceProperty& /*item*/,
                                                  const cDataTreeOptions& /*options*/)
{
    return std::string();
}

void cDevice::deviceVirtualGenerateStatusFlags(const cDeviceProperty& /*item*/,
                                               std::vector<cDeviceProperty>& /*flags*/,
                                               const cDataTreeOptions& /*options*/)
{}

bool cDevice::deviceVirtualDefineSpreadsheetRow(const cDeviceProperty& /*item*/,
                                                std::vector<cDeviceProperty>& /*row*/)
{
    return false;
}

unsigned cDevice::deviceVirtualGetHardwareType(const cDeviceProperty& /*item*/) const
{
    return 0;
}

bool cDevice::deviceVirtualWriteData(const cDeviceProperty& /*property*/,
                                     const device::cWriteDataOptions& /*options*/)
{
    return false;
}

bool cDevice::deviceVirtualWriteData(const std::vector<cDeviceProperty>& /*properties*/,
                                     const device::cWriteDataOptions& /*options*/)
{
    return false;
}

bool cDevice::deviceVirtualWriteDataAllModuleChannels(const cDeviceProperty& /*property*/,
                                                      const device::cWriteDataOptions& /*options*/)
{
    return false;
}

bool cDevice::deviceVirtualWriteDataAllModuleChannels(
    const std::vector<cDeviceProperty>& /*properties*/,
    const device::cWriteDataOptions& /*options*/)
{
    return false;
}

bool cDevice::deviceVirtualWriteDataAllCrateChannels(const cDeviceProperty& /*property*/,
                                                     const device::cWriteDataOptions& /*options*/)
{
    return false;
}

bool cDevice::deviceVirtualWriteDataAllCrateChannels(
    const std::vector<cDeviceProperty>& /*properties*/,
    const device::cWriteDataOptions& /*options*/)
{
    return false;
}

bool cDevice::deviceVirtualWriteDataAllCrateModules(
    const std::vector<cDeviceProperty>& /*properties*/,
    const device::cWriteDataOptions& /*options*/)
{
    return false;
}

void cDevice::deviceVirtualExtendDataToAllModuleChannels(
    const std::vector<cDeviceProperty>& /*request*/, std::vector<cDeviceProperty>& /*extended*/)
{}

void cDevice::deviceVirtualExtendDataToAllCrateChannels(
    const std::vector<cDeviceProperty>& /*request*/, std::vector<cDeviceProperty>& /*extended*/)
{}

void cDevice::deviceVirtualExtendDataToAllCrateModules(
    const std::vector<cDeviceProperty>& /*request*/, std::vector<cDeviceProperty>& /*extended*/)
{}

void cDevice::deviceVirtualGetEnumValues(deviceProperty::property_type /*type*/,
                                         std::vector<std::string>& /*texts*/,
                                         std::vector<bool>& /*flags*/)
{}

void cDevice::deviceVirtualGetEnumValues(const cDeviceProperty& property,
                                         std::vector<std::string>& texts, std::vector<bool>& flags)
{
    deviceVirtualGetEnumValues(property.type, texts, flags);
}

bool cDevice::deviceVirtualWriteSnmpData(variable_list* /*bindings*/, unsigned& /*number*/,
                                         std::string& /*text*/)
{
    return false;
}

void cDevice::deviceVirtualGenerateLogMessagesAfterWritingSnmp(
    const std::vector<cDeviceProperty>& /*properties*/, bool /*flag*/)
{}

void cDevice::deviceVirtualGetUpdateInformationFailedSnmp(unsigned /*number*/,
                                                          const std::string& /*text*/)
{}

bool cDevice::deviceVirtualGetUpdateInformationSnmp(bool /*flag*/, unsigned& /*first*/,
                                                    unsigned& /*second*/, std::string& /*text*/)
{
    return false;
}

bool cDevice::deviceVirtualAppendPropertyForSnmpWriteOperation(cSnmpPdu& /*pdu*/,
                                                               const cDeviceProperty& /*property*/)
{
    return false;
}

bool cDevice::deviceVirtualStartReadingOfData()
{
    return false;
}

bool cDevice::deviceVirtualStopReadingOfData()
{
    return false;
}

bool cDevice::deviceVirtualCheckCanBeRemoved()
{
    return true;
}

void cDevice::deviceVirtualLogOut() {}

bool cDevice::deviceVirtualGetDeviceFlags(const cDeviceProperty& /*item*/,
                                          device::cDeviceFlags& /*flags*/)
{
    return false;
}

bool cDevice::deviceVirtualGetDeviceMenu(const cDeviceProperty& /*item*/,
                                         device::cDeviceMenuEntry& /*menu*/,
                                         const device::cDeviceMenuOptions& /*options*/)
{
    return false;
}

void cDevice::deviceVirtualGetAssociatedCurves(const cDeviceProperty& /*item*/,
                                               std::vector<vcu::cCurveDefinition>& /*curves*/)
{}

void cDevice::deviceVirtualUpdateTimerEvent() {}

void cDevice::deviceVirtualConnectionError() {}

unsigned cDevice::deviceVirtualGetCrateStatus()
{
    return 0;
}

std::string cDevice::deviceVirtualGetCrateName()
{
    return std::string();
}

unsigned cDevice::deviceVirtualGetChannelStatus()
{
    return 0;
}

// ---- flags and counters -----------------------------------------------------------------

void cDevice::lockAndSetFlagReadingData(bool flag)
{
    cQvScopedLock lock(deviceMutex);
    setFlagReadingDataLocked(flag);
}

void cDevice::setFlagReadingDataLocked(bool flag)
{
    flagReadingData = flag;
    if (!flag && !flagWritingData)
        flagDataHasBeenReadBack = true;
}

bool cDevice::lockAndGetFlagConnected()
{
    cQvScopedLock lock(deviceMutex);
    return flagConnected;
}

bool cDevice::lockAndGetFlagReadingData()
{
    cQvScopedLock lock(deviceMutex);
    return flagReadingData;
}

bool cDevice::getFlagReadingDataLocked() const
{
    return flagReadingData;
}

void cDevice::lockAndSetFlagWritingData(bool flag)
{
    cQvScopedLock lock(deviceMutex);
    setFlagWritingDataLocked(flag);
}

void cDevice::setFlagWritingDataLocked(bool flag)
{
    flagWritingData = flag;
    if (flag)
        flagDataHasBeenReadBack = false;
}

bool cDevice::lockAndGetFlagDataHasBeenReadBack()
{
    cQvScopedLock lock(deviceMutex);
    return flagDataHasBeenReadBack;
}

void cDevice::setFlagCycleIsCompleteLocked(bool flag)
{
    flagCycleIsComplete = flag;
}

void cDevice::deviceVirtualSetFlagCycleIsComplete(bool flag)
{
    cQvScopedLock lock(deviceMutex);
    flagCycleIsComplete = flag;
}

bool cDevice::deviceVirtualGetFlagCycleIsComplete()
{
    cQvScopedLock lock(deviceMutex);
    return flagCycleIsComplete;
}

void cDevice::lockAndSetFlagVetoClosingOfDevice(bool flag)
{
    cQvScopedLock lock(deviceMutex);
    flagVetoClosingOfDevice = flag;
}

bool cDevice::lockAndGetFlagVetoClosingOfDevice()
{
    cQvScopedLock lock(deviceMutex);
    return flagVetoClosingOfDevice;
}

unsigned cDevice::getStructureUpdateIndex()
{
    cQvScopedLock lock(deviceMutex);
    return structureUpdateIndex;
}

unsigned cDevice::getCrateValueUpdateIndex()
{
    cQvScopedLock lock(deviceMutex);
    return crateValueUpdateIndex;
}

// ---- leaving the device thread ----------------------------------------------------------

void cDevice::leaveThreadLocked()
{
    deviceVirtualLogOut();
    if (dataSection != nullptr)
        dataSection->lockAndCloseSection();
    curveData = nullptr;
    callBack = nullptr;
    dataSection = nullptr;
}

void cDevice::lockAndLeaveThread()
{
    cQvScopedLock lock(deviceMutex);
    leaveThreadLocked();
}

// ---- names and texts --------------------------------------------------------------------

namespace
{

// A cleared property of `type` addressed to the device, module and channel.
cDeviceProperty namedItem(deviceProperty::property_type type, unsigned deviceId, unsigned module,
                          unsigned channel)
{
    cDeviceProperty property;
    property.type = type;
    property.deviceId = static_cast<int>(deviceId);
    property.moduleIndex = static_cast<int>(module);
    property.channelIndex = static_cast<int>(channel);
    return property;
}

void appendName(std::string& prefix, const std::string& name)
{
    if (name.empty())
        return;
    if (!prefix.empty())
        prefix += " | ";
    prefix += name;
}

}  // namespace

std::string cDevice::getDeviceName()
{
    cDeviceProperty property = namedItem(deviceProperty::type_crate, deviceId, ~0u, ~0u);
    if (!deviceVirtualUpdateData(property))
        return std::string();
    return property.name;
}

std::string cDevice::getSlotName(unsigned module)
{
    cDeviceProperty property = namedItem(deviceProperty::type_module_slot, deviceId, module, ~0u);
    static_cast<void>(deviceVirtualUpdateData(property));  // the text as the driver left it
    return property.name;
}

std::string cDevice::getChannelName(unsigned module, unsigned channel)
{
    cDeviceProperty property =
        namedItem(deviceProperty::type_channel_name, deviceId, module, channel);
    if (!deviceVirtualUpdateData(property))
        return std::string();
    return property.name;
}

std::string cDevice::generateDevicePrefix(unsigned crate, unsigned module, unsigned channel)
{
    constexpr unsigned noIndex = 100000;
    std::string prefix;
    if (crate != ~0u)
        prefix = getDeviceName();
    if (module < noIndex)
        appendName(prefix, getSlotName(module));
    if (channel < noIndex)
        appendName(prefix, getChannelName(module, channel));
    return prefix;
}

std::string cDevice::getDeviceStatusAsString() const
{
    return getDeviceStatusAsString(flagConnected ? deviceStatus
                                                 : deviceProperty::status_connecting);
}

std::string cDevice::getDeviceStatusAsString(deviceProperty::device_status_type status)
{
    return cDeviceProperty::getStatusTypeAsString(status);
}

bool cDevice::toSomething(const std::string& text, double& value, char& unit) const
{
    if (text.size() < 2)
        return false;
    unit = text.back();
    double scale = 1.0;
    switch (text[text.size() - 2]) {
    case 'f':
        scale = 1e-15;
        break;
    case 'p':
        scale = 1e-12;
        break;
    case 'n':
        scale = 1e-9;
        break;
    case 'u':
        scale = 1e-6;
        break;
    case 'm':
        scale = 1e-3;
        break;
    case 'k':
        scale = 1e3;
        break;
    default:
        break;
    }
    size_t numberLength = text.size() - 1;
    if (scale != 1.0) {
        if (text.size() == 2)
            return false;
        --numberLength;
    }
    double number = 0.0;
    if (!cQvString(text.substr(0, numberLength)).toDouble(number))
        return false;
    value = scale * number;
    return true;
}

bool cDevice::toVoltage(const std::string& text, double& volts) const
{
    char unit = 0;
    return toSomething(text, volts, unit) && (unit == 'V' || unit == 'v');
}

bool cDevice::toAmperage(const std::string& text, double& amperes) const
{
    char unit = 0;
    return toSomething(text, amperes, unit) && (unit == 'A' || unit == 'a');
}

// ---- connection settings ----------------------------------------------------------------

void cDevice::clear()
{
    interfaceType = vcu::interface_none;
    deviceStatus = deviceProperty::status_undefined;
    ipAddress.clear();
    port = 0;
    secondPort = 0;
    community.clear();
    flagIdentified = false;
    structureUpdateIndex = 1;
    crateValueUpdateIndex = 0;
}

void cDevice::initForNetworkScpi(const std::string& text)
{
    cIpAddress address;
    std::string scheme;
    uint64_t parsedPort = 0;
    static_cast<void>(address.setIpWithSchemeAndPort(text, scheme, parsedPort));  // as parsed
    clear();
    interfaceType = vcu::interface_network_scpi_from_text;
    ipAddress = address;
    port = static_cast<unsigned>(parsedPort);
}

bool cDevice::checkCorresponds(const cDevice& other) const
{
    const unsigned type = interfaceType;
    const unsigned otherType = other.interfaceType;
    if (checkIsSnmpInterface(type) && checkIsSnmpInterface(otherType))
        return ipAddress.ipName == other.ipAddress.ipName && port == other.port;
    if (checkIsSerialInterface(type) && checkIsSerialInterface(otherType))
        return portName == other.portName;
    return false;
}

std::string cDevice::getIpAddressAndPortAsString() const
{
    if (ipAddress.ipName.empty())
        return std::string();
    return ipAddress.ipName + ":" + std::to_string(port);
}

bool cDevice::generateMinimumTree(const cDeviceProperty& item, std::vector<cDeviceProperty>& tree,
                                  const cDataTreeOptions& options)
{
    if (item.type != deviceProperty::type_crate || !options.flagShowCrateInformation)
        return false;
    tree.insert(tree.end(), crateInformation.begin(), crateInformation.end());
    cDeviceProperty connection;
    connection.type = deviceProperty::type_text_value;
    connection.name = "Connection";
    connection.dataType = deviceProperty::data_text;
    connection.valueText = getConnectionAsShownString();
    tree.push_back(connection);
    return true;
}

}  // namespace qv3
