// What an older serial module shows the pages: its trees, status and configuration rows,
// values, tool tips, badges, summary flags, spreadsheet cells, menus and live curves.
#include <cmath>

#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_plugin.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/drivers/serial/ruvex_kx3_serial_device.h"
#include "control/drivers/serial/ruvex_kx3_values.h"
#include "control/live_data/vcu_curve_data.h"

namespace qv3
{

using namespace ruvexKx3SerialDevice;

namespace
{

cDeviceProperty moduleRow(const cDeviceProperty& item, int type, int dataType)
{
    cDeviceProperty row;
    row.type = deviceProperty::property_type(type);
    row.deviceId = item.deviceId;
    row.dataType = dataType;
    row.flagWritable = false;
    return row;
}

cDeviceProperty badge(int type, deviceProperty::device_status_type status)
{
    cDeviceProperty row;
    row.type = deviceProperty::property_type(type);
    row.status = status;
    return row;
}

}  // namespace

// ---- values ---------------------------------------------------------------------------------

bool cRuvexKx3SerialDevice::updateDataImpl(cDeviceProperty& property)
{
    property.flagRefresh = false;
    const int type = property.type;
    const size_t count = channels.size();
    const auto orChannels = [this, count](bool cChannel::*flag) {
        bool value = count > 0 && channels[0].*flag;
        if (count == 2)
            value = value || channels[1].*flag;
        return value;
    };
    const auto readOnlyReal = [&property](double value, deviceProperty::property_unit_type unit) {
        property.doubleValue = value;
        property.dataType = deviceProperty::data_double;
        property.flagWritable = false;
        property.unit = unit;
    };
    switch (type) {
    case 29:
    case 38:
    case 101:
    case 106:
    case 352:
    case 435:
    case 436:
        return cSerialDevice::updateDataImpl(property);
    case 41:
        return updateChannelName(property);
    case 100:
        property.name = "Channel " + std::to_string(property.channelIndex + 1);
        return true;
    case 102:
        property.dataType = deviceProperty::data_uint;
        property.integerValue = 1;
        return true;
    case 494:
        readOnlyReal(std::pow(10.0, currentExponent), deviceProperty::unit_uA);
        return false;
    case 495: {
        const double maximum = getMaxMeasuredCurrent();
        readOnlyReal(maximum < nominalCurrent ? maximum : nominalCurrent, deviceProperty::unit_mA);
        return false;
    }
    case 500:
    case 501:
    case 502: {
        unsigned combined = count > 0 ? channels[0].statusByte : 0;
        if (count == 2)
            combined |= channels[1].statusByte;
        const unsigned mask = type == 500   ? statusBitExternalInhibit
                              : type == 501 ? statusBitQualityNotGuaranteed
                                            : statusBitLimitExceeded;
        property.integerValue = combined & mask;
        return false;
    }
    case 503:
        property.integerValue = orChannels(&cChannel::flagCurrentTrip) ? 1 : 0;
        return false;
    case 577:
        property.integerValue = orChannels(&cChannel::eventCurrentTrip) ? 1 : 0;
        return false;
    case 578:
        property.integerValue = orChannels(&cChannel::eventInhibit) ? 1 : 0;
        return false;
    case 579:
        property.integerValue = orChannels(&cChannel::eventError) ? 1 : 0;
        return false;
    case 615:
        if (checkIsKx4Interface()) {
            // KX4 modules offer the software trip only when the preference shows it.
            if (curveData == nullptr)
                return false;
            bool shown = false;
            {
                cQvWpProducerLock pluginLock(curveData->plugin);
                shown = curveData->getFlagShowIsoftColumnsLocked();
            }
            if (!shown)
                return false;
        }
        break;
    case 628:
        readOnlyReal(nominalVoltage, deviceProperty::unit_V);
        return false;
    case 629:
        readOnlyReal(nominalCurrent, deviceProperty::unit_mA);
        return false;
    case 670:
        property.dataType = deviceProperty::data_uint;
        property.integerValue = static_cast<int64_t>(count);
        return true;
    default:
        break;
    }
    if (property.channelIndex >= 0 && static_cast<size_t>(property.channelIndex) < count) {
        return channels[static_cast<size_t>(property.channelIndex)].updateDataImpl(
            property, nominalVoltage, nominalCurrent, flagConnected);
    }
    // Module level: the range of the channels' values.
    std::vector<double> values;
    switch (type) {
    case 223:
    case 252:
        for (const cChannel& channel : channels)
            values.push_back(channel.tripCurrent);
        break;
    case 224:
        for (const cChannel& channel : channels)
            values.push_back(channel.rampSpeed);
        break;
    case 253:
        for (const cChannel& channel : channels)
            values.push_back(channel.tripCurrentLowRange);
        break;
    case 626:
        for (const cChannel& channel : channels)
            values.push_back(channel.voltageLimit);
        break;
    case 627:
        for (const cChannel& channel : channels)
            values.push_back(channel.currentLimit);
        break;
    case 496:
    case 497:
    case 498:
    case 499: {
        unsigned word = count > 0 ? channels[0].autoStartRegister : 0;
        if (count == 2)
            word &= channels[1].autoStartRegister;
        property.integerValue = word;
        return true;
    }
    default:
        property.dataType = deviceProperty::data_none;
        return false;
    }
    property.defineDoubleInterval(values);
    return true;
}

bool cRuvexKx3SerialDevice::updateChannelName(cDeviceProperty& property)
{
    if (!checkChannelExistsLocked(property.channelIndex))
        return false;
    property.name = "Channel " + std::to_string(property.channelIndex + 1);
    property.status =
        channels[static_cast<size_t>(property.channelIndex)].getChannelStatus(flagConnected);
    return true;
}

bool cRuvexKx3SerialDevice::deviceVirtualUpdateData(cDeviceProperty& property)
{
    cQvScopedLock lock(deviceMutex);
    return updateDataImpl(property);
}

bool cRuvexKx3SerialDevice::deviceVirtualUpdateData(std::vector<cDeviceProperty>& properties)
{
    cQvScopedLock lock(deviceMutex);
    bool all = true;
    for (cDeviceProperty& property : properties)
        all = updateDataImpl(property) && all;
    return all;
}

// ---- tool tips, badges, flags, spreadsheet -----------------------------------------------------

std::string cRuvexKx3SerialDevice::deviceVirtualGenerateToolTip(const cDeviceProperty& item,
                                                                const cDataTreeOptions& options)
{
    cQvScopedLock lock(deviceMutex);
    if (item.type == deviceProperty::type_crate)
        return generateCrateToolTip(item, options);
    if (item.type == deviceProperty::type_channel)
        return generateChannelToolTip(item, options);
    return {};
}

std::string cRuvexKx3SerialDevice::generateChannelToolTip(const cDeviceProperty& item,
                                                          const cDataTreeOptions& /*options*/)
{
    std::string tip;
    if (item.channelIndex <= 9999)
        tip = "Name: Channel " + std::to_string(item.channelIndex + 1) + "\n";
    if (checkChannelExistsLocked(item.channelIndex)) {
        tip +=
            "Status: " +
            cDeviceProperty::getStatusTypeAsString(
                channels[static_cast<size_t>(item.channelIndex)].getChannelStatus(flagConnected));
    }
    return tip;
}

void cRuvexKx3SerialDevice::deviceVirtualGenerateStatusFlags(const cDeviceProperty& item,
                                                             std::vector<cDeviceProperty>& badges,
                                                             const cDataTreeOptions& options)
{
    cQvScopedLock lock(deviceMutex);
    if (item.type == deviceProperty::type_crate || item.type == deviceProperty::type_module)
        generateModuleBadges(item, badges, options, flagConnected);
}

void cRuvexKx3SerialDevice::generateModuleBadges(const cDeviceProperty& /*item*/,
                                                 std::vector<cDeviceProperty>& badges,
                                                 const cDataTreeOptions& /*options*/,
                                                 bool /*connected*/) const
{
    const size_t count = channels.size();
    const unsigned a = count > 0 ? channels[0].statusByte : 0;
    const unsigned b = count >= 2 ? channels[1].statusByte : statusBitSwitchedOff;
    const auto either = [this, count](bool cChannel::*flag) {
        bool value = count > 0 && channels[0].*flag;
        if (count >= 2)
            value = value || channels[1].*flag;
        return value;
    };
    const auto set = [a, b](unsigned bit) { return ((a | b) & bit) != 0; };
    const auto clear = [a, b](unsigned bit) { return (a & bit) == 0 || (b & bit) == 0; };
    if (either(&cChannel::flagCurrentTrip))
        badges.push_back(badge(325, deviceProperty::status_flag_error));
    if (either(&cChannel::eventSoftwareTrip))
        badges.push_back(badge(328, deviceProperty::status_flag_error));
    if (set(statusBitLimitExceeded))
        badges.push_back(badge(324, deviceProperty::status_flag_error));
    if (set(statusBitExternalInhibit))
        badges.push_back(badge(321, deviceProperty::status_flag_error));
    if (set(statusBitQualityNotGuaranteed))
        badges.push_back(badge(327, deviceProperty::status_flag_error));
    if (clear(statusBitSwitchedOff))
        badges.push_back(badge(309, deviceProperty::status_ok));
    if (set(statusBitKillEnabled))
        badges.push_back(badge(320, deviceProperty::status_flag_information));
    if (set(statusBitManualMode))
        badges.push_back(badge(326, deviceProperty::status_flag_information));
    if (either(&cChannel::flagRampingUp))
        badges.push_back(badge(322, deviceProperty::status_flag_warning));
    if (either(&cChannel::flagRampingDown))
        badges.push_back(badge(323, deviceProperty::status_flag_warning));
}

bool cRuvexKx3SerialDevice::deviceVirtualGetDeviceFlags(const cDeviceProperty& item,
                                                        device::cDeviceFlags& flags)
{
    // Under the device mutex: the reading thread resizes the channel list at identification.
    cQvScopedLock lock(deviceMutex);
    if (item.type == deviceProperty::type_crate) {
        flags = deviceFlags;
    } else if (item.type == deviceProperty::type_channel) {
        flags.clear();
        const int count = static_cast<int>(channels.size());
        flags.flagShowNextChannel = item.channelIndex < count - 1;
        flags.flagShowPreviousChannel = item.channelIndex != 0;
    } else {
        return false;
    }
    flags.flagClearEvents = true;
    flags.flagShowStatusFlags = true;
    flags.flagShowSettings = true;
    flags.flagConfirmVoltageSettings = true;
    return true;
}

bool cRuvexKx3SerialDevice::deviceVirtualDefineSpreadsheetRow(const cDeviceProperty& item,
                                                              std::vector<cDeviceProperty>& row)
{
    if (item.type != deviceProperty::type_system && item.type != deviceProperty::type_crate &&
        item.type != deviceProperty::type_module) {
        return false;
    }
    cQvScopedLock lock(deviceMutex);
    for (cDeviceProperty& cell : row) {
        switch (static_cast<int>(cell.type)) {
        case 221:
        case 224:
        case 615:
            cell.flagWritable = true;
            break;
        case 223:
            if (!flagKx4Module)
                cell.flagWritable = true;
            break;
        case 252:
        case 253:
            if (flagKx4Module)
                cell.flagWritable = true;
            break;
        default:
            break;
        }
    }
    return true;
}

// ---- trees and rows ---------------------------------------------------------------------------

bool cRuvexKx3SerialDevice::deviceVirtualGenerateDataTree(const cDeviceProperty& item,
                                                          std::vector<cDeviceProperty>& rows,
                                                          const cDataTreeOptions& options)
{
    cQvScopedLock lock(deviceMutex);
    rows.clear();
    const bool channelExists = checkChannelExistsLocked(item.channelIndex);
    const auto addressed = [&]() -> cChannel& {
        return channels[static_cast<size_t>(item.channelIndex)];
    };
    switch (static_cast<int>(item.type)) {
    case deviceProperty::type_crate:
        return generateCrateTree(item, rows, options);
    case deviceProperty::type_crate_status_flags:
        return generateCrateStatus(item, rows, options);
    case deviceProperty::type_crate_event_flags:
        return generateCrateEventStatus(item, rows, options);
    case deviceProperty::type_modules:
        return generateAllSlotsTree(item, rows, options);
    case deviceProperty::type_module_channels:
    case deviceProperty::type_channels:
        return generateAllChannelsTree(item, rows, options);
    case deviceProperty::type_channel_control_flags:
        return channelExists && addressed().generateChannelControl(item, rows);
    case deviceProperty::type_channel_status_flags:
        return channelExists && addressed().generateChannelStatus(item, rows, options);
    case deviceProperty::type_channel_event_flags:
        return channelExists && addressed().generateChannelEventStatus(item, rows);
    case deviceProperty::type_crate_properties:
        return generateCrateConfiguration(item, rows, options);
    case deviceProperty::type_channel_properties:
        return generateChannelConfiguration(item, rows, options);
    default:
        return false;
    }
}

bool cRuvexKx3SerialDevice::generateCrateTree(const cDeviceProperty& item,
                                              std::vector<cDeviceProperty>& rows,
                                              const cDataTreeOptions& options)
{
    if (options.flagShowCrateInformation)
        addCrateInformation(rows);
    if (options.flagGroupChannels && options.flagShowChannels) {
        cDeviceProperty row;
        row.type = deviceProperty::type_channels;
        row.deviceId = item.deviceId;
        row.expanderIndex = 1;
        rows.push_back(row);
    } else {
        static_cast<void>(generateAllChannelsTree(item, rows, options));  // may add none
    }
    return true;
}

bool cRuvexKx3SerialDevice::generateAllSlotsTree(const cDeviceProperty& item,
                                                 std::vector<cDeviceProperty>& rows,
                                                 const cDataTreeOptions& options)
{
    if (!options.flagShowModules)
        return false;
    cDeviceProperty row;
    row.type = deviceProperty::type_module;
    row.deviceId = item.deviceId;
    row.moduleIndex = 0;
    if (options.flagExpandModules)
        row.expanderIndex = 1;
    static_cast<void>(cSerialDevice::updateDataImpl(row));  // answers true for type 38
    rows.push_back(row);
    return true;
}

bool cRuvexKx3SerialDevice::generateAllChannelsTree(const cDeviceProperty& item,
                                                    std::vector<cDeviceProperty>& rows,
                                                    const cDataTreeOptions& options)
{
    if (!options.flagShowChannels)
        return false;
    for (size_t i = 0; i < channels.size(); ++i) {
        cDeviceProperty row;
        row.type = deviceProperty::type_channel;
        row.deviceId = item.deviceId;
        row.channelIndex = static_cast<int>(i);
        static_cast<void>(updateChannelName(row));  // the channel exists
        if (options.flagExpandChannels)
            row.expanderIndex = 1;
        rows.push_back(row);
    }
    return true;
}

bool cRuvexKx3SerialDevice::generateCrateStatus(const cDeviceProperty& item,
                                                std::vector<cDeviceProperty>& rows,
                                                const cDataTreeOptions& /*options*/)
{
    for (int type : {500, 501, 502, 503}) {
        cDeviceProperty row = moduleRow(item, type, deviceProperty::data_uint);
        static_cast<void>(updateDataImpl(row));  // filled; the result says false by design
        rows.push_back(row);
    }
    return true;
}

bool cRuvexKx3SerialDevice::generateCrateEventStatus(const cDeviceProperty& item,
                                                     std::vector<cDeviceProperty>& rows,
                                                     const cDataTreeOptions& /*options*/)
{
    for (int type : {578, 579, 577}) {
        cDeviceProperty row = moduleRow(item, type, deviceProperty::data_uint);
        static_cast<void>(updateDataImpl(row));  // filled; the result says false by design
        rows.push_back(row);
    }
    return true;
}

bool cRuvexKx3SerialDevice::generateChannelConfiguration(const cDeviceProperty& item,
                                                         std::vector<cDeviceProperty>& rows,
                                                         const cDataTreeOptions& options)
{
    if (!checkChannelExistsLocked(item.channelIndex))
        return false;
    return channels[static_cast<size_t>(item.channelIndex)].generateChannelConfiguration(
        item, rows, options, nominalVoltage, nominalCurrent);
}

bool cRuvexKx3SerialDevice::generateCrateConfiguration(const cDeviceProperty& item,
                                                       std::vector<cDeviceProperty>& rows,
                                                       const cDataTreeOptions& options)
{
    for (int type : {628, 629, 495, 494}) {
        cDeviceProperty row = moduleRow(item, type, deviceProperty::data_double);
        static_cast<void>(updateDataImpl(row));  // filled; the result says false by design
        rows.push_back(row);
    }
    const double nan = std::nan("");
    if (options.flagShowChannels) {
        for (size_t i = 0; i < channels.size(); ++i) {
            cDeviceProperty header = groupHeader(deviceProperty::type_channel);
            header.bitIndex = static_cast<int>(i) + 1;
            rows.push_back(header);
            cDeviceProperty channelItem = item;
            channelItem.channelIndex = static_cast<int>(i);
            channels[i].generateChannelConfiguration(channelItem, rows, options, nan, nan);
        }
    }
    if (!options.flagGroupChannels)
        return true;
    rows.push_back(groupHeader(deviceProperty::type_all_channels));
    const bool kx4 = checkIsKx4Interface();
    struct cValueRow
    {
        int type;
        deviceProperty::property_unit_type unit;
        bool writable;
    };
    std::vector<cValueRow> valueRows = {{626, deviceProperty::unit_V, false},
                                        {627, deviceProperty::unit_mA, false},
                                        {224, deviceProperty::unit_V_per_s, true}};
    if (kx4) {
        valueRows.push_back({252, deviceProperty::unit_mA, true});
        valueRows.push_back({253, deviceProperty::unit_uA, true});
    } else {
        valueRows.push_back({223, deviceProperty::unit_uA, true});
    }
    for (const cValueRow& value : valueRows) {
        cDeviceProperty row = moduleRow(item, value.type, deviceProperty::data_double);
        row.unit = value.unit;
        row.flagWritable = value.writable;
        if (!channels.empty()) {
            const cChannel& channel = channels[0];
            switch (value.type) {
            case 626:
                row.doubleValue = channel.voltageLimit;
                break;
            case 627:
                row.doubleValue = channel.currentLimit;
                break;
            case 224:
                row.doubleValue = channel.rampSpeed;
                break;
            case 253:
                row.doubleValue = channel.tripCurrentLowRange;
                break;
            default:
                row.doubleValue = channel.tripCurrent;
                break;
            }
        }
        static_cast<void>(updateDataImpl(row));  // module level: the channels' range
        rows.push_back(row);
    }
    rows.push_back(groupHeader(deviceProperty::type_all_channel_control_flags));
    cDeviceProperty word(deviceProperty::property_type(496));
    static_cast<void>(updateDataImpl(word));  // module level: the AND of the registers
    for (int bit = 3; bit >= 0; --bit) {
        cDeviceProperty row = moduleRow(item, 496 + (3 - bit), deviceProperty::data_flag_int);
        row.integerValue = word.integerValue;
        row.bitIndex = bit;
        row.flagWritable = true;
        rows.push_back(row);
    }
    return true;
}

// ---- menus and curves -------------------------------------------------------------------------

bool cRuvexKx3SerialDevice::deviceVirtualGetDeviceMenu(const cDeviceProperty& item,
                                                       device::cDeviceMenuEntry& menu,
                                                       const device::cDeviceMenuOptions& options)
{
    cQvScopedLock lock(deviceMutex);
    if (item.type == deviceProperty::type_crate)
        return getModuleDeviceMenuLocked(item, menu, options);
    if (item.type == deviceProperty::type_channel)
        return getChannelDeviceMenuLocked(item, menu, options);
    return false;
}

namespace
{

void pushProfileEntries(device::cDeviceMenuEntry& menu, const device::cDeviceMenuOptions& options)
{
    if (!options.flagCompactMenu)
        return;
    device::cDeviceMenuEntry& profile =
        menu.pushSubEntry("Save And Restore Profile", deviceProperty::type_profile_menu);
    profile.pushEntry(deviceProperty::type_save_profile, "Save Profile", true, false, false);
    profile.pushEntry(deviceProperty::type_restore_profile, "Restore Profile", true, false, false);
}

}  // namespace

bool cRuvexKx3SerialDevice::getModuleDeviceMenuLocked(const cDeviceProperty& /*item*/,
                                                      device::cDeviceMenuEntry& menu,
                                                      const device::cDeviceMenuOptions& options)
{
    menu.pushEntry(deviceProperty::type_confirm_all_channel_voltages,
                   "Confirm Voltage Settings (Start Ramping)", true, false, false);
    menu.pushEntry(deviceProperty::type_clear_module_events, "Clear All Channel Events", true,
                   false, false);
    pushProfileEntries(menu, options);
    return true;
}

bool cRuvexKx3SerialDevice::getChannelDeviceMenuLocked(const cDeviceProperty& /*item*/,
                                                       device::cDeviceMenuEntry& menu,
                                                       const device::cDeviceMenuOptions& options)
{
    menu.pushEntry(deviceProperty::type_confirm_channel_voltage,
                   "Confirm Voltage Settings (Start Ramping)", true, false, false);
    menu.pushEntry(deviceProperty::type_clear_channel_events, "Clear Channel Events", true, false,
                   false);
    pushProfileEntries(menu, options);
    return true;
}

void cRuvexKx3SerialDevice::createCurves()
{
    cQvScopedLock lock(deviceMutex);
    if (dataSection != nullptr || curveData == nullptr)
        return;
    const double now = static_cast<double>(getTimeMs()) / 1000.0 - 1.0;
    // Named by the port until identification gives the serial number, so that devices
    // restored together never share a section.
    const unsigned bufferSize = openCurveSectionLocked(true);
    for (size_t k = 0; k < channels.size(); ++k) {
        for (int type : {214, 216}) {
            const std::string name =
                cDeviceProperty::getTypeAsShortString(type) + std::to_string(k + 1);
            const unsigned index = addCurveVariableLocked(
                name, type == 214 ? qv_wp_unit_volt : qv_wp_unit_ampere, bufferSize, now);
            vcu::cCurveDefinition curve;
            curve.propertyType = deviceProperty::property_type(type);
            curve.section = dataSection;
            curve.variableIndex = static_cast<int>(index);
            channels[k].curves.push_back(curve);
        }
    }
}

void cRuvexKx3SerialDevice::deviceVirtualGetAssociatedCurves(
    const cDeviceProperty& item, std::vector<vcu::cCurveDefinition>& list)
{
    list.clear();
    // Under the device mutex: the reading thread resizes the channel list at identification.
    cQvScopedLock lock(deviceMutex);
    // Once the reading thread has left, its section is closed: no curve of it is handed out.
    if (dataSection == nullptr)
        return;
    if (item.type == deviceProperty::type_channel) {
        if (checkChannelExistsLocked(item.channelIndex))
            channels[static_cast<size_t>(item.channelIndex)].addChannelCurves(list);
    } else if (item.type == deviceProperty::type_crate ||
               item.type == deviceProperty::type_system) {
        for (const cChannel& channel : channels)
            channel.addChannelCurves(list);
    }
}

}  // namespace qv3
