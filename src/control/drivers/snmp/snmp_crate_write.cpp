// The SNMP crate's writes: properties turned into the bindings of one SET request, the
// software emergency off of low-voltage channels and the messages after the answer.
#include "control/drivers/snmp/snmp_tesmar_crate.h"
#include "control/drivers/snmp/snmp_crate_parts.h"

// clang-format off
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
// clang-format on

#include <utility>

#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/snmp/snmp_pdu.h"

namespace qv3
{

namespace
{

using snmpCrateParts::typeStatus;

using property_type = deviceProperty::property_type;

constexpr auto typeSwitch = property_type(220);
constexpr auto typeModuleClearEvents = property_type(363);
constexpr auto typeGroupSwitch = property_type(349);
constexpr auto typeSupervisionBehavior = property_type(227);
constexpr auto typeUserConfiguration = property_type(251);

// Addresses above these pass every module / every channel in the operations over the
// crate's outputs; the after-write log reads 100000 and 10000 on as unaddressed.
constexpr unsigned allModules = 100000;
constexpr unsigned allChannels = 100000;
constexpr unsigned noModuleForLog = 100000;
constexpr unsigned noChannelForLog = 10000;

bool checkIsField(int dataType)
{
    return dataType >= deviceProperty::data_one_bit &&
           dataType <= deviceProperty::data_two_bits_int_7;
}

}  // namespace

// ---- tree objects ----------------------------------------------------------------------------

bool cSnmpTesmarCrate::findObject(property_type type, cDeviceProperty& object) const
{
    std::vector<unsigned> path;
    const cSnmpTree* node = findNode(type, &path);
    if (node == nullptr)
        return false;
    object = node->property;
    object.oidSuffix = std::move(path);
    return true;
}

bool cSnmpTesmarCrate::findRowObject(property_type type, unsigned row,
                                     cDeviceProperty& object) const
{
    std::vector<unsigned> path;
    const cSnmpTree* node = findRow(type, row, &path);
    if (node == nullptr)
        return false;
    object = node->property;
    object.oidSuffix = std::move(path);
    return true;
}

bool cSnmpTesmarCrate::appendInteger(cSnmpPdu& request, cDeviceProperty object, int64_t value)
{
    object.integerValue = value;
    return appendPropertyImpl(request, object);
}

bool cSnmpTesmarCrate::appendSwitch(cSnmpPdu& request, unsigned outputIndex, int64_t value,
                                    bool* missing)
{
    cDeviceProperty object;
    if (!findRowObject(typeSwitch, outputIndex, object)) {
        if (missing != nullptr)
            *missing = true;
        return false;
    }
    return appendInteger(request, object, value);
}

bool cSnmpTesmarCrate::mergeFieldIntoCurrentWord(const cDeviceProperty& property,
                                                 cDeviceProperty& merged) const
{
    if (!checkIsField(property.dataType))
        return false;
    const cSnmpTree* node = snmpTree.reach(property.oidSuffix);
    if (node == nullptr || !node->children.empty())
        return false;
    const int objectType = node->property.type;
    if (objectType != typeSupervisionBehavior && objectType != typeUserConfiguration)
        return false;
    const int width = property.dataType == deviceProperty::data_one_bit ? 1 : 2;
    if (property.bitIndex < 0 || property.bitIndex + width > 64)
        return false;
    const uint64_t mask = ((uint64_t(1) << width) - 1) << property.bitIndex;
    const uint64_t current = static_cast<uint64_t>(node->property.integerValue);
    const uint64_t field = static_cast<uint64_t>(property.integerValue) & mask;
    merged = node->property;
    merged.oidSuffix = property.oidSuffix;
    merged.integerValue = static_cast<int64_t>((current & ~mask) | field);
    return true;
}

// ---- one binding -----------------------------------------------------------------------------

bool cSnmpTesmarCrate::appendPropertyImpl(cSnmpPdu& request, const cDeviceProperty& property)
{
    variable_list* binding = request.addVariable();
    if (binding == nullptr)
        return false;
    const bool converted =
        convertProperty(binding, property, baseOid, agentCrateType == vcu::agent_crate_linux);
    std::string prefix = crateName;
    if (!crateSerialNumber.empty())
        prefix += "-" + crateSerialNumber;
    writeMessageToCommunicationLog(binding, true, prefix, property);
    // A binding without name or value would spoil the whole request.
    if (!converted)
        request.removeVariable(binding);
    return converted;
}

// ---- a property of a write request -----------------------------------------------------------

bool cSnmpTesmarCrate::deviceVirtualAppendPropertyForSnmpWriteOperation(
    cSnmpPdu& request, const cDeviceProperty& property)
{
    cQvScopedLock lock(deviceMutex);
    if (!property.oidSuffix.empty()) {
        // A field of a word goes into the word the crate holds now, so that two field
        // edits queued one after the other both land.
        cDeviceProperty merged;
        if (mergeFieldIntoCurrentWord(property, merged))
            return appendPropertyImpl(request, merged);
        return appendPropertyImpl(request, property);
    }

    const unsigned modulePosition = static_cast<unsigned>(property.moduleIndex);
    const unsigned outputIndex = static_cast<unsigned>(property.channelIndex);
    cDeviceProperty object;
    switch (static_cast<int>(property.type)) {
    case deviceProperty::type_crate_switch:
    case deviceProperty::type_crate_main_switch: {
        unsigned value = 0;
        if (!property.getValueAsInteger(value) ||
            !findObject(deviceProperty::type_crate_main_switch, object)) {
            return false;
        }
        return appendInteger(request, object, value);
    }
    case 141:
    case 142:
        if (!findObject(deviceProperty::type_crate_main_switch, object))
            return false;
        return appendInteger(request, object, property.type == 141 ? 1 : 0);
    case deviceProperty::type_switch_on: {
        const cOutput* output = findChannelFromChannelIndex(outputIndex);
        if (output != nullptr && output->flagEmergencyOff)
            return false;
        return appendSwitch(request, outputIndex, 1);
    }
    case deviceProperty::type_switch_off:
        return appendSwitch(request, outputIndex, 0);
    case deviceProperty::type_emergency_off: {
        // A low-voltage channel is switched off in software (0, not 3); its flags are set
        // once the SET was answered without error.
        const int position = findModuleIndexForOutput(outputIndex);
        const bool lowVoltage = position >= 0 && !modules[position].flagHighVoltage;
        return appendSwitch(request, outputIndex, lowVoltage ? 0 : 3);
    }
    case deviceProperty::type_clear_emergency: {
        const int position = findModuleIndexForOutput(outputIndex);
        if (position < 0 || modules[position].flagHighVoltage)
            return appendSwitch(request, outputIndex, 2);
        cOutput* output = findChannelFromChannelIndex(outputIndex);
        if (output == nullptr)
            return false;
        if (!output->flagEmergencyOff)
            return true;
        output->flagEmergencyOff = false;
        computeFlagSoftwareEmergencyOffForModule(static_cast<unsigned>(position));
        ++crateValueUpdateIndex;
        return true;
    }
    case deviceProperty::type_clear_channel_events: {
        const int position = findModuleIndexForOutput(outputIndex);
        if (position >= 0 && !modules[position].flagHighVoltage)
            return clearLvChannelEvents(request, modulePosition, outputIndex);
        return clearHvChannelEvents(request, modulePosition, outputIndex);
    }
    case deviceProperty::type_clear_module_events:
        if (modulePosition >= modules.size())
            return true;
        return appendModuleClearEvents(request, modulePosition);
    case deviceProperty::type_clear_crate_events:
    case 178: {
        bool result = true;
        for (unsigned position = 0; position < modules.size(); ++position) {
            if (!appendModuleClearEvents(request, position))
                result = false;
        }
        return result;
    }
    case 150:
    case 151:
    case 152:
    case 153:
        if (!findRowObject(typeGroupSwitch, 0, object))
            return false;
        return appendInteger(request, object, 7 - (property.type - 150));
    case deviceProperty::type_switch_all_channels_on:
        return appendForWriteOperationSwitchAllChannelsOn(request, modulePosition, outputIndex);
    case deviceProperty::type_switch_all_channels_off:
        return appendForWriteOperationSwitchAllChannels(request, 0, modulePosition, outputIndex);
    case deviceProperty::type_emergency_off_all_channels:
        // The flags follow the answer (deviceVirtualGenerateLogMessagesAfterWritingSnmp).
        return appendForWriteOperationEmergencyOffAllChannels(request, modulePosition);
    case deviceProperty::type_clear_emergency_all_channels: {
        const bool result =
            appendForWriteOperationClearEmergencyAllChannels(request, modulePosition);
        ++crateValueUpdateIndex;
        return result;
    }
    case deviceProperty::type_on_off: {
        int value = 0;
        if (!property.getValueAsInteger(value))
            return false;
        if (value == 0)
            return appendForWriteOperationSwitchAllChannels(request, 0, modulePosition,
                                                            outputIndex);
        if (value == 1)
            return appendForWriteOperationSwitchAllChannelsOn(request, modulePosition, outputIndex);
        return false;
    }
    default: {
        if (modulePosition >= modules.size())
            return false;
        const std::vector<unsigned>& list = modules[modulePosition].outputIndices;
        if (outputIndex >= list.size())
            return false;
        if (!findRowObject(property.type, list[outputIndex], object) || !object.checkIsReal())
            return false;
        object.doubleValue = property.doubleValue;
        return appendPropertyImpl(request, object);
    }
    }
}

// ---- clear events ----------------------------------------------------------------------------

bool cSnmpTesmarCrate::clearHvChannelEvents(cSnmpPdu& request, unsigned /*modulePosition*/,
                                            unsigned outputIndex)
{
    return appendSwitch(request, outputIndex, 10);
}

bool cSnmpTesmarCrate::clearLvChannelEvents(cSnmpPdu& request, unsigned /*modulePosition*/,
                                            unsigned outputIndex)
{
    cDeviceProperty status;
    if (!findRowObject(typeStatus, outputIndex, status))
        return false;
    // A channel that is on has nothing to clear.
    if (checkBitIsSet(static_cast<unsigned>(status.integerValue), 0))
        return true;
    bool missing = false;
    const bool result = appendSwitch(request, outputIndex, 0, &missing);
    return result || missing;
}

bool cSnmpTesmarCrate::appendModuleClearEvents(cSnmpPdu& request, unsigned position)
{
    const cModule& module = modules[position];
    bool result = true;
    for (unsigned outputIndex : module.outputIndices) {
        const bool appended = module.flagHighVoltage
                                  ? clearHvChannelEvents(request, position, outputIndex)
                                  : clearLvChannelEvents(request, position, outputIndex);
        if (!appended)
            result = false;
    }
    cDeviceProperty object;
    if (findRowObject(typeModuleClearEvents, module.slotNumber, object) &&
        !appendInteger(request, object, 1)) {
        result = false;
    }
    return result;
}

// ---- operations over the outputs -------------------------------------------------------------

namespace
{

bool checkPasses(const cSnmpOutput& output, unsigned modulePosition)
{
    return modulePosition > allModules ||
           (output.modulePosition >= 0 &&
            static_cast<unsigned>(output.modulePosition) == modulePosition);
}

bool checkPasses(const cSnmpOutput& output, unsigned modulePosition, unsigned outputIndex)
{
    return checkPasses(output, modulePosition) &&
           (outputIndex > allChannels ||
            (output.outputIndex >= 0 && static_cast<unsigned>(output.outputIndex) == outputIndex));
}

}  // namespace

bool cSnmpTesmarCrate::appendOverOutputs(cSnmpPdu& request, bool& result, unsigned outputIndex,
                                         int64_t value)
{
    bool missing = false;
    if (appendSwitch(request, outputIndex, value, &missing) || missing)
        return true;
    if (*request.flagOverflow != 0)
        return false;  // the request is full: stop, the result stays
    result = false;
    return true;
}

bool cSnmpTesmarCrate::appendForWriteOperationSwitchAllChannels(cSnmpPdu& request, unsigned value,
                                                                unsigned modulePosition,
                                                                unsigned outputIndex)
{
    bool result = true;
    for (const cOutput& output : outputs) {
        if (!checkPasses(output, modulePosition, outputIndex))
            continue;
        if (!appendOverOutputs(request, result, static_cast<unsigned>(output.outputIndex), value))
            break;
    }
    return result;
}

bool cSnmpTesmarCrate::appendForWriteOperationSwitchAllChannelsOn(cSnmpPdu& request,
                                                                  unsigned modulePosition,
                                                                  unsigned outputIndex)
{
    bool result = true;
    for (const cOutput& output : outputs) {
        if (!checkPasses(output, modulePosition, outputIndex))
            continue;
        if (!output.flagHighVoltage && output.flagEmergencyOff)
            continue;
        if (!appendOverOutputs(request, result, static_cast<unsigned>(output.outputIndex), 1))
            break;
    }
    return result;
}

bool cSnmpTesmarCrate::appendForWriteOperationEmergencyOffAllChannels(cSnmpPdu& request,
                                                                      unsigned modulePosition)
{
    bool result = true;
    for (const cOutput& output : outputs) {
        if (!checkPasses(output, modulePosition))
            continue;
        if (!appendOverOutputs(request, result, static_cast<unsigned>(output.outputIndex),
                               output.flagHighVoltage ? 3 : 0)) {
            break;
        }
    }
    return result;
}

bool cSnmpTesmarCrate::appendForWriteOperationClearEmergencyAllChannels(cSnmpPdu& request,
                                                                        unsigned modulePosition)
{
    bool result = true;
    for (cOutput& output : outputs) {
        if (!checkPasses(output, modulePosition))
            continue;
        output.flagEmergencyOff = false;
        if (output.flagHighVoltage &&
            !appendOverOutputs(request, result, static_cast<unsigned>(output.outputIndex), 2)) {
            break;
        }
    }
    if (modulePosition < modules.size()) {
        modules[modulePosition].flagEmergencyOff = false;
    } else {
        for (cModule& module : modules)
            module.flagEmergencyOff = false;
    }
    return result;
}

// ---- after the answer ------------------------------------------------------------------------

void cSnmpTesmarCrate::applyEmergencyOffFlagsLocked(const cDeviceProperty& property)
{
    const unsigned modulePosition = static_cast<unsigned>(property.moduleIndex);
    bool changed = false;
    if (property.type == deviceProperty::type_emergency_off) {
        const unsigned outputIndex = static_cast<unsigned>(property.channelIndex);
        const int position = findModuleIndexForOutput(outputIndex);
        if (position < 0 || modules[position].flagHighVoltage)
            return;
        modules[position].flagEmergencyOff = true;
        // Only a channel whose switch binding went out is in emergency off.
        if (findRow(typeSwitch, outputIndex) == nullptr)
            return;
        cOutput* output = findChannelFromChannelIndex(outputIndex);
        if (output != nullptr && !output->flagEmergencyOff) {
            output->flagEmergencyOff = true;
            changed = true;
        }
    } else {
        for (cOutput& output : outputs) {
            if (checkPasses(output, modulePosition) && !output.flagHighVoltage)
                output.flagEmergencyOff = true;
        }
        if (modulePosition < modules.size()) {
            if (!modules[modulePosition].flagHighVoltage)
                modules[modulePosition].flagEmergencyOff = true;
        } else {
            for (cModule& module : modules) {
                if (!module.flagHighVoltage)
                    module.flagEmergencyOff = true;
            }
        }
        changed = true;
    }
    if (changed)
        ++crateValueUpdateIndex;
}

void cSnmpTesmarCrate::deviceVirtualGenerateLogMessagesAfterWritingSnmp(
    const std::vector<cDeviceProperty>& properties, bool success)
{
    if (success) {
        cQvScopedLock lock(deviceMutex);
        for (const cDeviceProperty& property : properties) {
            if (property.oidSuffix.empty() &&
                (property.type == deviceProperty::type_emergency_off ||
                 property.type == deviceProperty::type_emergency_off_all_channels)) {
                applyEmergencyOffFlagsLocked(property);
            }
        }
    }
    if (lockAndGetFlagInterruptThread())
        return;

    // Messages by the property's address.
    auto byAddress = [this](const cDeviceProperty& property, unsigned severity,
                            const std::string& text) {
        const unsigned module = static_cast<unsigned>(property.moduleIndex);
        const unsigned channel = static_cast<unsigned>(property.channelIndex);
        if (module >= noModuleForLog)
            lockAndLogCrateMessage(severity, text);
        else if (channel >= noChannelForLog)
            lockAndLogModuleMessage(module, severity, text);
        else
            lockAndLogChannelMessage(module, channel, severity, text);
    };
    // (module position, output index) of the outputs of a module, or of all of them.
    auto outputsOf = [this](unsigned modulePosition, bool all) {
        std::vector<std::pair<unsigned, unsigned>> list;
        cQvScopedLock lock(deviceMutex);
        for (const cOutput& output : outputs) {
            if (all || (output.modulePosition >= 0 &&
                        static_cast<unsigned>(output.modulePosition) == modulePosition)) {
                list.emplace_back(static_cast<unsigned>(output.modulePosition),
                                  static_cast<unsigned>(output.outputIndex));
            }
        }
        return list;
    };
    auto eachOutput = [&](unsigned modulePosition, bool all, const std::string& text) {
        for (const auto& [module, outputIndex] : outputsOf(modulePosition, all))
            lockAndLogChannelMessage(module, outputIndex, 1, text);
    };
    // Positions of the modules, of every one or of the high-voltage ones.
    auto modulesOf = [this](bool highVoltageOnly) {
        std::vector<unsigned> list;
        cQvScopedLock lock(deviceMutex);
        for (unsigned position = 0; position < modules.size(); ++position) {
            if (!highVoltageOnly || modules[position].flagHighVoltage)
                list.push_back(position);
        }
        return list;
    };

    for (const cDeviceProperty& property : properties) {
        const int type = property.type;
        const unsigned modulePosition = static_cast<unsigned>(property.moduleIndex);
        const bool crateWide = modulePosition >= noModuleForLog;
        int value = 0;
        const bool valueOn = property.getValueAsInteger(value) && value != 0;
        if (!success) {
            std::string text = "Writing to device failed.";
            switch (type) {
            case deviceProperty::type_crate_switch:
                text = valueOn ? "Failed to switch crate on." : "Failed to switch crate off.";
                break;
            case deviceProperty::type_switch_on:
                text = "Failed to switch channel on.";
                break;
            case deviceProperty::type_switch_off:
                text = "Failed to switch channel off.";
                break;
            case deviceProperty::type_clear_channel_events:
                text = "Failed to clear channel events.";
                break;
            case deviceProperty::type_clear_module_events:
                text = "Failed to clear module events.";
                break;
            case deviceProperty::type_clear_crate_events:
                text = "Failed to clear crate events.";
                break;
            default:
                break;
            }
            byAddress(property, 2, text);
            continue;
        }
        switch (type) {
        case deviceProperty::type_crate_switch:
            byAddress(property, 1, valueOn ? "Switched crate on." : "Switched crate off.");
            break;
        case deviceProperty::type_switch_on:
            byAddress(property, 1, "Switched channel on.");
            break;
        case deviceProperty::type_switch_off:
            byAddress(property, 1, "Switched channel off.");
            break;
        case deviceProperty::type_emergency_off:
            byAddress(property, 1, "Emergency off.");
            break;
        case deviceProperty::type_clear_emergency:
            byAddress(property, 1, "Emergency cleared.");
            break;
        case deviceProperty::type_clear_channel_events:
            byAddress(property, 1, "Cleared events.");
            break;
        case deviceProperty::type_clear_module_events:
            eachOutput(modulePosition, crateWide, "Cleared events.");
            if (!crateWide)
                lockAndLogModuleMessage(modulePosition, 1, "Cleared events.");
            break;
        case 141:
            byAddress(property, 1, "Switched crate on.");
            break;
        case 142:
            byAddress(property, 1, "Switched crate off.");
            break;
        case deviceProperty::type_clear_crate_events:
            eachOutput(modulePosition, crateWide, "Cleared events.");
            if (crateWide) {
                for (unsigned position : modulesOf(false))
                    lockAndLogModuleMessage(position, 1, "Cleared events.");
            }
            break;
        case 150:
        case 151:
        case 152:
        case 153: {
            static const char* const texts[] = {"Fine adjust enabled.", "Fine adjust disabled.",
                                                "Kill enabled.", "Kill disabled."};
            const std::string text = texts[type - 150];
            if (crateWide) {
                for (unsigned position : modulesOf(true))
                    lockAndLogModuleMessage(position, 1, text);
            } else {
                byAddress(property, 1, text);
            }
            break;
        }
        case deviceProperty::type_switch_all_channels_on:
            eachOutput(modulePosition, crateWide, "Switched channel on.");
            break;
        case deviceProperty::type_switch_all_channels_off:
            eachOutput(modulePosition, crateWide, "Switched channel off.");
            break;
        case deviceProperty::type_emergency_off_all_channels:
            eachOutput(modulePosition, crateWide, "Emergency off.");
            break;
        case deviceProperty::type_clear_emergency_all_channels:
            eachOutput(modulePosition, crateWide, "Emergency cleared.");
            break;
        case deviceProperty::type_on_off:
            eachOutput(modulePosition, crateWide,
                       valueOn ? "Switched channel on." : "Switched channel off.");
            break;
        default: {
            std::string quoted;
            const std::string name = property.getTypeAsString();
            if (!name.empty()) {
                const std::string shown = property.getValueAsString(false, false);
                quoted = shown.empty() ? "\"" + name + "\" " : "\"" + name + " = " + shown + "\" ";
            }
            byAddress(property, 1, "Successfully wrote " + quoted + "to device.");
            break;
        }
        }
    }
}

}  // namespace qv3
