// The crate's data trees and value reads: which rows lie below a row of the hardware tree
// and the flag and property pages, and what a property's value is now, both answered from
// the model the update cycle keeps.
#include "control/drivers/snmp/snmp_tesmar_crate.h"
#include "control/drivers/snmp/snmp_crate_parts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "base/threads/qv_scoped_lock.h"
#include "control/records/device_property_collection.h"

namespace qv3
{

namespace
{

using snmpCrateParts::T;
using snmpCrateParts::checkModuleIndex;
using snmpCrateParts::addressLike;

using property_type = deviceProperty::property_type;

// Elements of the vector form of deviceVirtualUpdateData read under one hold of the
// device mutex: short enough that the worker's next answer is not held up for long.
constexpr size_t updateRun = 64;

}  // namespace

// ---- tree dispatch ---------------------------------------------------------------------------

bool cSnmpTesmarCrate::deviceVirtualGenerateDataTree(const cDeviceProperty& asked,
                                                     std::vector<cDeviceProperty>& rows,
                                                     const cDataTreeOptions& options)
{
    cQvScopedLock lock(deviceMutex);
    rows.clear();
    switch (static_cast<int>(asked.type)) {
    case 29:
        return generateCrateTree(asked, rows, options);
    case 30:
        return generateCrateControl(asked, rows, options);
    case 31:
        return generateCrateStatus(asked, rows, options);
    case 37:
        return generateAllSlotsTree(asked, rows, options);
    case 38:
        return generateSlotTree(asked, rows, options);
    case 39:
        return generateSlotChannelTree(asked, rows, options);
    case 40:
        return generateAllChannelsTree(asked, rows, options);
    case 41:
        return generateChannelTree(asked, rows, options);
    case 44:
        return generateChannelValues(asked, rows, options);
    case 45:
        return generateChannelControl(asked, rows, options);
    case 47:
        return generateChannelStatus(asked, rows, options);
    case 48:
        return true;  // no event status flags
    case 54:
        return generateSlotControl(asked, rows, options);
    case 56:
        return generateSlotEventMask(asked, rows, options);
    case 52:
        return generateSlotStatus(asked, rows, options);
    case 53:
        return generateModuleStatusPlusEvents(asked, rows, options);
    case 55:
        return generateSlotEventStatus(asked, rows, options);
    case 58:
        return generateCrateProperties(asked, rows, options);
    case 59:
        return generateModuleProperties(asked, rows, options);
    case 60:
        return generateChannelProperties(asked, rows, options);
    case 76:
        return generateModuleMonitoringTree(asked, rows, options);
    case 83:
        return generateCrateMonitoringTree(asked, rows, options);
    default:
        return false;  // among them 46 "Status Flags" and 49 "Event Mask"
    }
}

bool cSnmpTesmarCrate::generateSlotControl(const cDeviceProperty& /*asked*/,
                                           std::vector<cDeviceProperty>& /*rows*/,
                                           const cDataTreeOptions& /*options*/)
{
    return true;
}

bool cSnmpTesmarCrate::generateSlotEventMask(const cDeviceProperty& /*asked*/,
                                             std::vector<cDeviceProperty>& /*rows*/,
                                             const cDataTreeOptions& /*options*/)
{
    return true;
}

bool cSnmpTesmarCrate::generateChannelEventMask(const cDeviceProperty& /*asked*/,
                                                std::vector<cDeviceProperty>& /*rows*/,
                                                const cDataTreeOptions& /*options*/)
{
    return false;
}

// ---- crate, modules, channels --------------------------------------------------------------

bool cSnmpTesmarCrate::generateCrateTree(const cDeviceProperty& asked,
                                         std::vector<cDeviceProperty>& rows,
                                         const cDataTreeOptions& options)
{
    if (options.flagShowCrateInformation)
        addCrateInformation(rows);
    auto groupRow = [&](int type) {
        cDeviceProperty row(T(type));
        row.deviceId = asked.deviceId;
        row.expanderIndex = 1;
        rows.push_back(row);
    };
    // A crate that shows its modules lists its channels only below them.
    if (options.flagShowModules) {
        if (options.flagGroupModules)
            groupRow(37);
        else
            static_cast<void>(generateAllSlotsTree(asked, rows, options));  // always rows
    } else if (options.flagShowChannels) {
        if (options.flagGroupChannels)
            groupRow(40);
        else
            static_cast<void>(generateAllChannelsTree(asked, rows, options));  // true here
    }
    if (options.flagShowMonitoring && (curvePterm.checkIsValid() || curvePaux.checkIsValid())) {
        cDeviceProperty row(T(83));
        row.name = "Crate Monitoring";
        row.deviceId = asked.deviceId;
        row.expanderIndex = 1;
        rows.push_back(row);
    }
    return true;
}

bool cSnmpTesmarCrate::generateAllSlotsTree(const cDeviceProperty& asked,
                                            std::vector<cDeviceProperty>& rows,
                                            const cDataTreeOptions& options)
{
    if (!options.flagShowModules)
        return false;
    if (modules.empty()) {
        cDeviceProperty row(T(3));
        row.name = "No active modules";
        row.valueText = "No active modules";
        row.status = deviceProperty::status_error;
        rows.push_back(row);
        return true;
    }
    for (size_t position = 0; position < modules.size(); ++position) {
        const cModule& module = modules[position];
        cDeviceProperty row(T(38));
        row.name = module.getModuleName();
        if (row.name.empty())
            row.name = "Slot " + std::to_string(module.slotNumber);
        if (options.flagExpandModules)
            row.expanderIndex = 1;
        row.deviceId = asked.deviceId;
        row.moduleIndex = static_cast<int>(position);
        row.status = computeModuleStatus(static_cast<unsigned>(position));
        rows.push_back(row);
    }
    return true;
}

bool cSnmpTesmarCrate::generateAllChannelsTree(const cDeviceProperty& asked,
                                               std::vector<cDeviceProperty>& rows,
                                               const cDataTreeOptions& options)
{
    if (!options.flagShowChannels)
        return false;
    for (const cOutput& output : outputs) {
        if (output.outputIndex < 0)
            continue;
        const unsigned outputIndex = static_cast<unsigned>(output.outputIndex);
        cDeviceProperty row(T(41));
        cDeviceProperty nameObject;
        std::string name;
        if (readRowExact(T(210), outputIndex, nameObject)) {
            name = nameObject.getValueAsString(false, false);
            row.oidSuffix = nameObject.oidSuffix;
        }
        if (name.empty())
            name = "U" + std::to_string(outputIndex - 1);
        if (!options.flagGroupChannels)
            name = "Channel " + name;
        row.name = name;
        if (options.flagExpandChannels)
            row.expanderIndex = 1;
        row.deviceId = asked.deviceId;
        row.channelIndex = output.outputIndex;
        row.status = 0;
        if (const cSnmpTree* status = findRow(T(212), outputIndex)) {
            cDeviceProperty word = status->property;
            word.channelIndex = output.outputIndex;
            row.status = convertToChannelStatus(word);
        }
        rows.push_back(row);
    }
    return true;
}

bool cSnmpTesmarCrate::generateSlotTree(const cDeviceProperty& asked,
                                        std::vector<cDeviceProperty>& rows,
                                        const cDataTreeOptions& options)
{
    if (options.flagShowModuleChannels)
        static_cast<void>(generateSlotChannelTree(asked, rows, options));  // always true
    return true;
}

bool cSnmpTesmarCrate::generateSlotChannelTree(const cDeviceProperty& asked,
                                               std::vector<cDeviceProperty>& rows,
                                               const cDataTreeOptions& options)
{
    if (!checkModuleIndex(asked.moduleIndex, modules.size()))
        return true;
    const cModule& module = modules[static_cast<size_t>(asked.moduleIndex)];
    // Curve kinds 716 to 719 (voltage, terminal voltage, sense voltage, current).
    constexpr int firstKind = 716;
    if (options.flagShowMonitoring) {
        for (int i = 0; i < 4; ++i)
            static_cast<void>(
                addCurveToSlot(asked, rows, options, module, T(firstKind + i), T(77 + i)));
    }
    for (size_t k = 0; k < module.outputIndices.size(); ++k) {
        const unsigned outputIndex = module.outputIndices[k];
        cDeviceProperty row(T(41));
        row.name = "Channel " + std::to_string(k);
        if (options.flagExpandChannels)
            row.expanderIndex = 1;
        row.deviceId = asked.deviceId;
        row.moduleIndex = asked.moduleIndex;
        row.channelIndex = static_cast<int>(outputIndex);
        row.status = 0;
        if (const cSnmpTree* status = findRow(T(212), outputIndex)) {
            cDeviceProperty word = status->property;
            word.channelIndex = static_cast<int>(outputIndex);
            row.status = convertToChannelStatus(word);
        }
        rows.push_back(row);
        if (options.flagShowMonitoring) {
            for (int i = 0; i < 4; ++i)
                static_cast<void>(addCurveToChannel(asked, rows, options, outputIndex,
                                                    T(firstKind + i), T(84 + i),
                                                    static_cast<unsigned>(k)));
        }
    }
    if (options.flagShowMonitoring) {
        int variable = 0;
        bool monitored = module.getPropertyValueAsInteger(T(708), variable) ||
                         module.getPropertyValueAsInteger(T(709), variable) ||
                         module.getPropertyValueAsInteger(T(710), variable);
        for (size_t k = 0; k < module.outputIndices.size() && !monitored; ++k) {
            const cOutput* output = findChannelFromChannelIndex(module.outputIndices[k]);
            monitored = output != nullptr && output->getPropertyValueAsInteger(T(720), variable);
        }
        if (monitored) {
            cDeviceProperty row(T(76));
            row.name = "Module Monitoring";
            row.expanderIndex = 1;
            row.leadingIndex = asked.leadingIndex;
            addressLike(row, asked);
            row.extraIndex = asked.extraIndex;
            row.extraWord = asked.extraWord;
            rows.push_back(row);
        }
    }
    return true;
}

bool cSnmpTesmarCrate::generateChannelTree(const cDeviceProperty& asked,
                                           std::vector<cDeviceProperty>& rows,
                                           const cDataTreeOptions& options)
{
    auto groupRow = [&](int type) {
        cDeviceProperty row(T(type));
        addressLike(row, asked);
        row.expanderIndex = 1;
        rows.push_back(row);
    };
    if (options.flagShowChannelValues)
        groupRow(44);
    if (options.flagShowChannelFlags) {
        for (int type : {45, 46, 48, 49})
            groupRow(type);
    }
    return true;
}

// ---- live-curve rows -----------------------------------------------------------------------

bool cSnmpTesmarCrate::generateCrateMonitoringTree(const cDeviceProperty& asked,
                                                   std::vector<cDeviceProperty>& rows,
                                                   const cDataTreeOptions& options)
{
    if (!options.flagShowMonitoring)
        return false;
    auto curveRow = [&](const vcu::cCurveDefinition& curve, int type, int kind) {
        if (!curve.checkIsValid())
            return;
        cDeviceProperty row(T(type));
        row.name = cDevicePropertyCollection::getCurveName(kind, 0, 0);
        row.dataType = deviceProperty::data_int;
        row.integerValue = curve.variableIndex;
        row.status = deviceProperty::status_unused_23;
        row.deviceId = asked.deviceId;
        rows.push_back(row);
    };
    curveRow(curvePterm, 90, 722);
    curveRow(curvePaux, 91, 723);
    return true;
}

bool cSnmpTesmarCrate::generateModuleMonitoringTree(const cDeviceProperty& asked,
                                                    std::vector<cDeviceProperty>& rows,
                                                    const cDataTreeOptions& options)
{
    if (!checkModuleIndex(asked.moduleIndex, modules.size()) || !options.flagShowMonitoring)
        return false;
    const cModule& module = modules[static_cast<size_t>(asked.moduleIndex)];
    auto curveRow = [&](int type, int kind, int variable, int outputIndex, unsigned k) {
        cDeviceProperty row(T(type));
        row.name = cDevicePropertyCollection::getCurveName(kind, k, k);
        row.dataType = deviceProperty::data_int;
        row.integerValue = variable;
        row.status = deviceProperty::status_unused_23;
        row.deviceId = asked.deviceId;
        row.moduleIndex = asked.moduleIndex;
        if (outputIndex < 0) {
            // A module-level row carries the asked row's address.
            row.leadingIndex = asked.leadingIndex;
            row.channelIndex = asked.channelIndex;
            row.extraIndex = asked.extraIndex;
            row.extraWord = asked.extraWord;
        } else {
            row.channelIndex = outputIndex;
        }
        rows.push_back(row);
    };
    // The output curves of the module's outputs: kinds 720 (temperature) and 721 (power).
    auto outputRows = [&](bool temperature) {
        for (size_t k = 0; k < module.outputIndices.size(); ++k) {
            const cOutput* output = findChannelFromChannelIndex(module.outputIndices[k]);
            if (output == nullptr)
                continue;
            int variable = 0;
            if (temperature && output->getPropertyValueAsInteger(T(720), variable))
                curveRow(88, 720, variable, output->outputIndex, static_cast<unsigned>(k));
            if (output->getPropertyValueAsInteger(T(721), variable))
                curveRow(89, 721, variable, output->outputIndex, static_cast<unsigned>(k));
        }
    };
    if (module.flagHighVoltage) {
        // Module curves 708 to 711 are the curve types 70 to 73 of the module.
        for (int i = 0; i < 4; ++i) {
            if (const cSnmpOutputCurve* curve = module.findCurve(T(70 + i)))
                curveRow(70 + i, 708 + i, curve->variableIndex, -1, 0);
        }
        static_cast<void>(addCurveToSlot(asked, rows, options, module, T(721), T(81)));
        outputRows(false);
    } else {
        static_cast<void>(addCurveToSlot(asked, rows, options, module, T(720), T(82)));
        static_cast<void>(addCurveToSlot(asked, rows, options, module, T(721), T(81)));
        outputRows(true);
    }
    return true;
}

// ---- value reads -----------------------------------------------------------------------------

bool cSnmpTesmarCrate::deviceVirtualUpdateData(cDeviceProperty& property)
{
    cQvScopedLock lock(deviceMutex);
    const bool result = updateDataImpl(property);
    property.defineUnit();
    if (property.channelIndex >= 0) {
        const cOutput* output =
            findChannelFromChannelIndex(static_cast<unsigned>(property.channelIndex));
        if (output != nullptr && !output->flagHighVoltage)
            property.defineUnitLV();
    }
    return result;
}

bool cSnmpTesmarCrate::deviceVirtualUpdateData(std::vector<cDeviceProperty>& properties)
{
    bool result = true;
    for (size_t first = 0; first < properties.size(); first += updateRun) {
        cQvScopedLock lock(deviceMutex);
        const size_t end = std::min(properties.size(), first + updateRun);
        for (size_t i = first; i < end; ++i) {
            if (!updateDataImpl(properties[i]))
                result = false;
            properties[i].defineUnit();
        }
    }
    return result;
}

bool cSnmpTesmarCrate::updateDataImpl(cDeviceProperty& property)
{
    property.flagRefresh = false;
    const int type = property.type;
    // Reads by the property's own identifier; the up time lives in the system group.
    auto readByOid = [&property](const cSnmpTree& tree) {
        const cSnmpTree* node = tree.reach(property.oidSuffix);
        if (node == nullptr || !node->children.empty() || node == &tree)
            return false;
        property.integerValue = node->property.integerValue;
        property.doubleValue = node->property.doubleValue;
        property.valueText = node->property.valueText;
        return true;
    };
    switch (type) {
    case 19:
        // The community: only for the connection editor and the EPICS generator.
        property.valueText = community;
        return true;
    case 20:
        property.valueText = getIpAddressAndPortAsString();
        return true;
    case 29:
        if (crateName.empty()) {
            // The shown connection: never the community.
            property.name = getConnectionAsShownString();
        } else {
            property.name = crateName;
            if (!crateSerialNumber.empty())
                property.name += " - " + crateSerialNumber;
        }
        property.status = flagConnected ? deviceStatus : deviceProperty::status_connecting;
        return true;
    case 37:
    case 40:
    case 44:
    case 45:
    case 46:
    case 47:
    case 48:
    case 49:
    case 50:
    case 51:
        return false;
    case 38:
    case 101:
    case 41:
    case 100: {
        const bool filled = (type == 38 || type == 101) ? updateModuleName(property)
                                                        : updateModuleOutputName(property);
        // A silent crate shows no stale state of its modules and outputs.
        if (!flagConnected)
            property.status = deviceProperty::status_connecting;
        return filled;
    }
    case 104:
        return readFirstObject(T(382), property);
    case 105: {
        const int position =
            property.channelIndex < 0
                ? -1
                : findModuleIndexForOutput(static_cast<unsigned>(property.channelIndex));
        property.integerValue = static_cast<int64_t>(static_cast<uint32_t>(position));
        return true;
    }
    case 106:
        if (!checkModuleIndex(property.moduleIndex, modules.size()))
            return false;
        property.integerValue =
            modules[static_cast<size_t>(property.moduleIndex)].flagHighVoltage ? 25 : 24;
        return true;
    case 196:
        return !property.oidSuffix.empty() && readByOid(systemTree);
    case 435:
        if (!checkModuleIndex(property.moduleIndex, modules.size())) {
            // The crate's own serial number row (crate properties) reads its object.
            return property.moduleIndex < 0 && !property.oidSuffix.empty() && readByOid(snmpTree);
        }
        property.valueText = modules[static_cast<size_t>(property.moduleIndex)].serialNumber;
        return !property.valueText.empty();
    case 436: {
        if (!checkModuleIndex(property.moduleIndex, modules.size()))
            return false;
        const unsigned slot = modules[static_cast<size_t>(property.moduleIndex)].slotNumber;
        property.valueText = crateSerialNumber;
        if (slot >= 1 && slot <= 99999)
            property.valueText += " - slot " + std::to_string(slot - 1);
        return true;
    }
    case 491:
        if (!flagConnected && property.channelIndex >= 0 &&
            findChannelFromChannelIndex(static_cast<unsigned>(property.channelIndex)) != nullptr) {
            property.integerValue = deviceProperty::status_connecting;
            property.valueText =
                cDeviceProperty::getStatusTypeAsString(deviceProperty::status_connecting);
            property.dataType = deviceProperty::data_text;
            property.flagWritable = false;
            return true;
        }
        return updateStatusStringAndType(property);
    default:
        break;
    }
    if (!property.oidSuffix.empty())
        return readByOid(snmpTree);
    if (property.channelIndex >= 0 && property.channelIndex <= 9999)
        return updateOutputDataLocked(property);
    return updateModuleOrCrateDataLocked(property);
}

bool cSnmpTesmarCrate::updateOutputDataLocked(cDeviceProperty& property)
{
    const int type = property.type;
    const unsigned outputIndex = static_cast<unsigned>(property.channelIndex);
    const cOutput* output = findChannelFromChannelIndex(outputIndex);
    const bool highVoltageModule =
        checkModuleIndex(property.moduleIndex, modules.size()) &&
        modules[static_cast<size_t>(property.moduleIndex)].flagHighVoltage;

    // Values the crate derives and keeps in the output record.
    if (output != nullptr) {
        double value = 0.0;
        bool recordValue = true;
        switch (type) {
        case 218:
            value = output->loadPower;
            break;
        case 219:
            value = output->terminalPower;
            break;
        case 626:
            value = output->hardwareVoltageLimit;
            break;
        case 627:
            value = output->hardwareCurrentLimit;
            break;
        case 628:
            value = output->nominalVoltage;
            break;
        case 629:
            value = output->nominalCurrent;
            break;
        case 293:
            break;
        default:
            recordValue = false;
            break;
        }
        if (recordValue) {
            const int moduleIndex = property.moduleIndex;
            const int channelIndex = property.channelIndex;
            property.clear();
            if ((type == 218 || type == 219) && !(std::isnormal(value) || value == 0.0))
                return false;
            property.type = T(type);
            if (type == 293) {
                property.dataType = deviceProperty::data_uint64;
                property.integerValue = output->flagEmergencyOff ? 1 : 0;
            } else {
                property.dataType = deviceProperty::data_double;
                property.doubleValue = value;
            }
            property.deviceId = static_cast<int>(deviceId);
            property.moduleIndex = moduleIndex;
            property.channelIndex = channelIndex;
            property.flagRefresh = false;
            property.flagWritable = false;
            property.flagEnabled = true;
            if (type == 629) {
                if (output->flagHighVoltage)
                    property.defineUnitHV();
                else
                    property.defineUnitLV();
            } else if (type != 293) {
                property.defineUnit();
            }
            return true;
        }
    }

    // The object of the output's row, by the type the crate stores it as.
    int stored = type;
    switch (type) {
    case 214:
        if (highVoltageModule)
            stored = 215;  // a high-voltage module measures at the terminal
        break;
    case 215:
    case 225:
    case 226:
        if (highVoltageModule)
            return false;
        break;
    case 630:
        if (highVoltageModule)
            stored = 230;
        break;
    case 631:
        if (highVoltageModule)
            stored = 231;
        break;
    case 614:
        stored = 212;
        break;
    default:
        break;
    }
    cDeviceProperty object;
    if (!readRowExact(T(stored), outputIndex, object))
        return false;
    // The page's address stays: later reads, the unit step and writes rely on it.
    object.leadingIndex = property.leadingIndex;
    object.deviceId = property.deviceId;
    object.moduleIndex = property.moduleIndex;
    object.channelIndex = property.channelIndex;
    object.extraIndex = property.extraIndex;
    object.extraWord = property.extraWord;
    property = object;
    property.type = T(type);
    if (type == 231 && (output == nullptr || !output->flagHighVoltage))
        property.defineUnitLV();
    if (type == 614) {
        property.bitIndex = static_cast<int>(hexStringBitConversion(0));
        property.convertToFlag();
        property.flagWritable = true;
    }
    return true;
}

bool cSnmpTesmarCrate::updateModuleOrCrateDataLocked(cDeviceProperty& property)
{
    const int type = property.type;
    const bool summary = type == 102 || type == 103 || type == 223 || type == 225 || type == 226 ||
                         (type >= 228 && type <= 232) || type == 236 || type == 246 ||
                         (type >= 254 && type <= 262);
    if (summary) {
        const unsigned position = static_cast<unsigned>(property.moduleIndex);
        if (position < numberOfModules)
            return updateDataForAllModuleChannelsImpl(position, property);
        return updateDataForAllChannelsImpl(property);
    }
    if ((type >= 334 && type <= 345) || type == 346) {
        if (!checkModuleIndex(property.moduleIndex, modules.size()))
            return false;
        const cModule& module = modules[static_cast<size_t>(property.moduleIndex)];
        property.integerValue = type == 346 ? (module.flagEmergencyOff ? 1 : 0)
                                            : static_cast<int64_t>(module.statusBits);
        return true;
    }
    return false;
}

}  // namespace qv3
