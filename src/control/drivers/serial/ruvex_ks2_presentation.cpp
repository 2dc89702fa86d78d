// What the KS2 driver shows the pages: trees, configuration and spreadsheet rows, values,
// tool tips, menu flags, enumeration texts and the live curves.
#include <cmath>

#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/drivers/serial/ruvex_ks2_device.h"
#include "control/live_data/vcu_curve_data.h"

namespace qv3
{

namespace
{

constexpr int typeChannelList = 40;
constexpr int typeChannel = 41;

}  // namespace

// ---- trees ------------------------------------------------------------------------------------

bool cRuvexKs2Device::deviceVirtualGenerateDataTree(const cDeviceProperty& item,
                                                    std::vector<cDeviceProperty>& rows,
                                                    const cDataTreeOptions& options)
{
    cQvScopedLock lock(deviceMutex);
    rows.clear();
    const unsigned channel = static_cast<unsigned>(item.channelIndex);
    const bool channelKnown = channel < channels.size();
    switch (static_cast<int>(item.type)) {
    case 29:
        return generateCrateTree(item, rows, options);
    case 30:
        return module.generateModuleControl(item, rows, options);
    case 31:
        return module.generateModuleStatus(item, rows, options);
    case 33:
        return module.generateModuleEventStatus(item, rows, options);
    case 34:
        return module.generateModuleEventMask(item, rows, options);
    case 39:
    case typeChannelList:
        return generateAllChannelsTree(item, rows, options);
    case 45:
        return channelKnown && channels[channel].generateChannelControl(item, rows, options);
    case 46:
        return channelKnown && channels[channel].generateChannelStatus(item, rows, options);
    case 48:
        return channelKnown && channels[channel].generateChannelEventStatus(item, rows, options);
    case 49:
        return channelKnown && channels[channel].generateChannelEventMask(item, rows, options);
    case 58:
        static_cast<void>(generateCrateConfiguration(item, rows, options));  // always true
        return true;
    case 60:
        return generateChannelConfiguration(item, rows, options);
    default:
        return false;
    }
}

bool cRuvexKs2Device::generateCrateTree(const cDeviceProperty& item,
                                        std::vector<cDeviceProperty>& rows,
                                        const cDataTreeOptions& options) const
{
    if (options.flagShowCrateInformation)
        addCrateInformation(rows);
    if (options.flagShowChannels && options.flagGroupChannels) {
        cDeviceProperty folded;
        folded.type = deviceProperty::property_type(typeChannelList);
        folded.expanderIndex = 1;
        folded.deviceId = item.deviceId;
        rows.push_back(folded);
    } else {
        static_cast<void>(generateAllChannelsTree(item, rows, options));  // none when not asked
    }
    return true;
}

bool cRuvexKs2Device::generateAllChannelsTree(const cDeviceProperty& item,
                                              std::vector<cDeviceProperty>& rows,
                                              const cDataTreeOptions& options) const
{
    if (!options.flagShowChannels)
        return false;
    for (size_t i = 0; i < channels.size(); ++i) {
        cDeviceProperty row;
        row.type = deviceProperty::property_type(typeChannel);
        row.deviceId = item.deviceId;
        row.moduleIndex = -1;
        row.channelIndex = static_cast<int>(i);
        static_cast<void>(updateChannelName(row));  // the index is below the count
        if (options.flagExpandChannels)
            row.expanderIndex = 1;
        rows.push_back(row);
    }
    return true;
}

bool cRuvexKs2Device::generateCrateConfiguration(const cDeviceProperty& item,
                                                 std::vector<cDeviceProperty>& rows,
                                                 const cDataTreeOptions& options) const
{
    static_cast<void>(module.generateModuleConfiguration(item, rows, options));  // always true
    return true;
}

bool cRuvexKs2Device::generateChannelConfiguration(const cDeviceProperty& item,
                                                   std::vector<cDeviceProperty>& rows,
                                                   const cDataTreeOptions& options) const
{
    const unsigned channel = static_cast<unsigned>(item.channelIndex);
    if (channel >= channels.size())
        return false;
    return channels[channel].generateChannelConfiguration(item, rows, options, flagConnected);
}

bool cRuvexKs2Device::deviceVirtualDefineSpreadsheetRow(const cDeviceProperty& item,
                                                        std::vector<cDeviceProperty>& row)
{
    switch (static_cast<int>(item.type)) {
    case 23:
    case 29:
    case 38:
        return module.defineSpreadsheetRow(item, row);
    default:
        return false;
    }
}

// ---- values -----------------------------------------------------------------------------------

bool cRuvexKs2Device::updateChannelName(cDeviceProperty& property) const
{
    const unsigned channel = static_cast<unsigned>(property.channelIndex);
    if (channel >= channels.size())
        return false;
    property.name = "Channel " + std::to_string(channel);
    property.status = channels[channel].getChannelStatus(flagConnected);
    return true;
}

bool cRuvexKs2Device::updateDataImpl(cDeviceProperty& property) const
{
    property.flagRefresh = false;
    const unsigned channel = static_cast<unsigned>(property.channelIndex);
    switch (static_cast<int>(property.type)) {
    case 29:
    case 38:
    case 106:
    case 435:
        return cSerialDevice::updateDataImpl(property);
    case typeChannel:
        return updateChannelName(property);
    case 100:
        property.name = "Channel " + std::to_string(channel);
        return true;
    case 102:
        property.dataType = deviceProperty::data_uint;
        property.integerValue = 1;
        return true;
    default:
        break;
    }
    if (channel < channels.size())
        return channels[channel].updateDataImpl(property, flagConnected);
    return module.updateDataImpl(property, flagConnected);
}

bool cRuvexKs2Device::deviceVirtualUpdateData(cDeviceProperty& property)
{
    cQvScopedLock lock(deviceMutex);
    return updateDataImpl(property);
}

bool cRuvexKs2Device::deviceVirtualUpdateData(std::vector<cDeviceProperty>& properties)
{
    cQvScopedLock lock(deviceMutex);
    bool all = true;
    for (cDeviceProperty& property : properties)
        all = updateDataImpl(property) && all;
    return all;
}

// ---- tool tips, flags, texts --------------------------------------------------------------------

std::string cRuvexKs2Device::generateChannelToolTip(const cDeviceProperty& item,
                                                    const cDataTreeOptions& /*options*/) const
{
    const unsigned channel = static_cast<unsigned>(item.channelIndex);
    std::string tip;
    if (channel <= 9999)
        tip += "Name: Channel " + std::to_string(channel) + "\n";
    if (channel < channels.size()) {
        tip += "Status: " + cDeviceProperty::getStatusTypeAsString(
                                channels[channel].getChannelStatus(flagConnected));
    }
    return tip;
}

std::string cRuvexKs2Device::deviceVirtualGenerateToolTip(const cDeviceProperty& item,
                                                          const cDataTreeOptions& options)
{
    cQvScopedLock lock(deviceMutex);
    if (item.type == deviceProperty::type_crate)
        return generateCrateToolTip(item, options);
    if (item.type == deviceProperty::type_channel)
        return generateChannelToolTip(item, options);
    return std::string();
}

bool cRuvexKs2Device::deviceVirtualGetDeviceFlags(const cDeviceProperty& item,
                                                  device::cDeviceFlags& flags)
{
    // The channel list may be rebuilt by the reading thread: read it under the mutex.
    cQvScopedLock lock(deviceMutex);
    if (item.type == deviceProperty::type_crate) {
        flags = deviceFlags;
        flags.flagClearEvents = true;
        flags.flagShowStatusFlags = true;
        flags.flagShowSettings = true;
        flags.flagSwitchAllChannelsOn = true;
        flags.flagSwitchAllChannelsOff = true;
        flags.flagClearAllChannelsEvents = true;
        flags.flagEmergencyOffAllChannels = true;
        flags.flagClearEmergencyAllChannels = true;
        flags.flagReset = true;
        return true;
    }
    if (item.type == deviceProperty::type_channel) {
        flags.clear();
        const unsigned channel = static_cast<unsigned>(item.channelIndex);
        if (!channels.empty() && channel < channels.size() - 1)
            flags.flagShowNextChannel = true;
        if (channel != 0)
            flags.flagShowPreviousChannel = true;
        flags.flagShowStatusFlags = true;
        flags.flagShowSettings = true;
        flags.flagClearEvents = true;
        flags.flagSwitchOn = true;
        flags.flagSwitchOff = true;
        flags.flagEmergencyOff = true;
        flags.flagClearEmergency = true;
        return true;
    }
    return false;
}

void cRuvexKs2Device::deviceVirtualGetEnumValues(deviceProperty::property_type type,
                                                 std::vector<std::string>& texts,
                                                 std::vector<bool>& selectable)
{
    cDeviceProperty property;
    property.type = type;
    cRuvexCommon::getEnumValues(property, texts, selectable);
}

void cRuvexKs2Device::deviceVirtualGetAssociatedCurves(const cDeviceProperty& item,
                                                       std::vector<vcu::cCurveDefinition>& curves)
{
    curves.clear();
    cQvScopedLock lock(deviceMutex);
    const unsigned channel = static_cast<unsigned>(item.channelIndex);
    if (item.type == deviceProperty::type_channel) {
        if (channel < channels.size())
            channels[channel].addChannelCurves(curves);
    } else if (item.type == deviceProperty::type_crate ||
               item.type == deviceProperty::type_system) {
        for (const ruvexKs2Device::cChannel& each : channels)
            each.addChannelCurves(curves);
    }
}

// ---- live curves ------------------------------------------------------------------------------

void cRuvexKs2Device::createCurves()
{
    cQvScopedLock lock(deviceMutex);
    if (dataSection != nullptr || curveData == nullptr)
        return;
    const double now = static_cast<double>(getTimeMs()) / 1000.0 - 1.0;
    // One time axis for every curve: each row pushes all of them.
    const unsigned bufferSize = openCurveSectionLocked(false);
    cQvWpDataSection* section = dataSection;
    const auto addVariable = [&](const std::string& name, qv_wp_unit_type unit) {
        return addCurveVariableLocked(name, unit, bufferSize, now);
    };
    const std::string currentName =
        cDeviceProperty::getTypeAsShortString(deviceProperty::type_imeas);
    for (size_t i = 0; i < channels.size(); ++i) {
        ruvexKs2Device::cChannel& channel = channels[i];
        channel.curves.clear();
        const std::string index = std::to_string(i);
        vcu::cCurveDefinition voltage;
        voltage.propertyType = deviceProperty::type_vterm;
        voltage.section = section;
        voltage.variableIndex = static_cast<int>(addVariable("Vmeas" + index, qv_wp_unit_volt));
        channel.curves.push_back(voltage);
        vcu::cCurveDefinition current;
        current.propertyType = deviceProperty::type_imeas;
        current.section = section;
        current.variableIndex =
            static_cast<int>(addVariable(currentName + index, qv_wp_unit_ampere));
        channel.curves.push_back(current);
    }
    temperatureCurveRow =
        static_cast<int32_t>(addVariable("Temperature", qv_wp_unit_degree_centigrade));
}

}  // namespace qv3
