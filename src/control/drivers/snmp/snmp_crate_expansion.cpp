// The SNMP crate's writes addressed to a module or to the whole crate expanded per module
// or output, writes into the crate's own tree (the emulated crate's data) and the summary
// values of module and crate rows over their channels.
#include "control/drivers/snmp/snmp_tesmar_crate.h"

#include "base/threads/qv_scoped_lock.h"

namespace qv3
{

namespace
{

using property_type = deviceProperty::property_type;

constexpr auto typeSwitch = property_type(220);
constexpr auto typeSupervisionBehavior = property_type(227);

bool checkIsTwoBitField(int dataType)
{
    return dataType == deviceProperty::data_two_bits_int ||
           dataType == deviceProperty::data_two_bits_26;
}

}  // namespace

// ---- expansion -------------------------------------------------------------------------------

void cSnmpTesmarCrate::deviceVirtualExtendDataToAllCrateModules(
    const std::vector<cDeviceProperty>& request, std::vector<cDeviceProperty>& extended)
{
    cQvScopedLock lock(deviceMutex);
    extended.clear();
    for (const cDeviceProperty& property : request) {
        for (unsigned position = 0; position < modules.size(); ++position) {
            cDeviceProperty copy = property;
            copy.deviceId = static_cast<int>(deviceId);
            copy.moduleIndex = static_cast<int>(position);
            copy.channelIndex = -1;
            extended.push_back(copy);
        }
    }
}

void cSnmpTesmarCrate::deviceVirtualExtendDataToAllModuleChannels(
    const std::vector<cDeviceProperty>& request, std::vector<cDeviceProperty>& extended)
{
    cQvScopedLock lock(deviceMutex);
    extended.clear();
    for (const cDeviceProperty& property : request)
        expandToEntireSlotImpl(static_cast<unsigned>(property.moduleIndex), property, extended);
}

void cSnmpTesmarCrate::deviceVirtualExtendDataToAllCrateChannels(
    const std::vector<cDeviceProperty>& request, std::vector<cDeviceProperty>& extended)
{
    cQvScopedLock lock(deviceMutex);
    extended.clear();
    for (const cDeviceProperty& property : request) {
        bool highFirst = false;
        bool high = true;
        bool low = true;
        switch (static_cast<int>(property.type)) {
        case deviceProperty::type_vset:
            highFirst = true;
            break;
        case deviceProperty::type_vrise:
        case deviceProperty::type_vfall:
        case deviceProperty::type_irise:
        case deviceProperty::type_ifall:
            high = false;
            break;
        case deviceProperty::type_vbound:
        case deviceProperty::type_ibound:
            low = false;
            break;
        default:
            break;
        }
        auto expandKind = [&](bool highVoltage) {
            for (unsigned position = 0; position < modules.size(); ++position) {
                if (modules[position].flagHighVoltage == highVoltage)
                    expandToEntireSlotImpl(position, property, extended);
            }
        };
        if (highFirst) {
            expandKind(true);
            expandKind(false);
        } else {
            if (low)
                expandKind(false);
            if (high)
                expandKind(true);
        }
    }
}

void cSnmpTesmarCrate::expandToEntireSlotImpl(unsigned modulePosition,
                                              const cDeviceProperty& property,
                                              std::vector<cDeviceProperty>& extended)
{
    if (modulePosition >= modules.size())
        return;
    const cModule& module = modules[modulePosition];
    property_type target = property.getBaseType();
    if (module.flagHighVoltage && target == deviceProperty::type_vbound)
        target = deviceProperty::type_maximum_terminal_voltage;
    else if (module.flagHighVoltage && target == deviceProperty::type_ibound)
        target = deviceProperty::type_maximum_current;

    for (unsigned outputIndex : module.outputIndices) {
        std::vector<unsigned> path;
        const bool found = findRow(target, outputIndex, &path) != nullptr;
        cDeviceProperty appended;
        if (found && checkIsTwoBitField(property.dataType)) {
            const cSnmpTree* node = snmpTree.reach(path);
            if (node == nullptr || !node->children.empty())
                continue;
            if (property.bitIndex < 0 || property.bitIndex > 62)
                continue;
            const uint64_t mask = uint64_t(3) << property.bitIndex;
            appended = node->property;
            appended.integerValue =
                static_cast<int64_t>((static_cast<uint64_t>(appended.integerValue) & ~mask) |
                                     (static_cast<uint64_t>(property.integerValue) & mask));
            // Still a field: the write merges it again into the word the crate holds when
            // the binding is built.
            appended.dataType = property.dataType;
            appended.bitIndex = property.bitIndex;
            appended.deviceId = property.deviceId;
            appended.oidSuffix = path;
        } else {
            appended = property;
            if (found)
                appended.oidSuffix = path;
        }
        appended.moduleIndex = static_cast<int>(modulePosition);
        appended.channelIndex = static_cast<int>(outputIndex);
        extended.push_back(appended);
    }
}

// ---- local writes ----------------------------------------------------------------------------

bool cSnmpTesmarCrate::writeDataImpl(const cDeviceProperty& property)
{
    const unsigned outputIndex = static_cast<unsigned>(property.channelIndex);
    auto writeSwitch = [&](int64_t value) {
        std::vector<unsigned> path;
        const cSnmpTree* node = findRow(typeSwitch, outputIndex, &path);
        if (node == nullptr)
            return false;
        cDeviceProperty object = node->property;
        object.integerValue = value;
        return snmpTree.handleSetCurrent(0, path, object);
    };
    switch (static_cast<int>(property.type)) {
    case deviceProperty::type_crate_switch:
    case deviceProperty::type_crate_main_switch: {
        std::vector<unsigned> path;
        if (findNode(deviceProperty::type_crate_main_switch, &path) == nullptr ||
            !snmpTree.handleSetCurrent(0, path, property)) {
            return false;
        }
        int value = 0;
        flagMainSwitch = property.getValueAsInteger(value) && value != 0;
        createAgent(agentCrateType);
        return true;
    }
    case deviceProperty::type_switch_on:
        return writeSwitch(1);
    case deviceProperty::type_switch_off:
        return writeSwitch(0);
    case deviceProperty::type_emergency_off:
        return writeSwitch(3);
    case deviceProperty::type_clear_emergency:
        return writeSwitch(2);
    case deviceProperty::type_clear_channel_events: {
        const bool result = writeSwitch(10);
        logChannelMessageLocked(static_cast<unsigned>(findModuleIndexForOutput(outputIndex)),
                                outputIndex, 1, "Events were cleared.");
        return result;
    }
    default:
        if (!property.oidSuffix.empty())
            return snmpTree.handleSetCurrent(0, property.oidSuffix, property);
        return snmpTree.write(property.type, property);
    }
}

bool cSnmpTesmarCrate::deviceVirtualWriteData(const cDeviceProperty& property,
                                              const device::cWriteDataOptions& /*options*/)
{
    cQvScopedLock lock(deviceMutex);
    const bool result = writeDataImpl(property);
    if (result)
        ++crateValueUpdateIndex;
    return result;
}

bool cSnmpTesmarCrate::deviceVirtualWriteDataAllCrateChannels(
    const cDeviceProperty& property, const device::cWriteDataOptions& /*options*/)
{
    cQvScopedLock lock(deviceMutex);
    bool written = false;
    for (const cOutput& output : outputs) {
        std::vector<unsigned> path;
        if (output.outputIndex < 0 ||
            findRow(property.type, static_cast<unsigned>(output.outputIndex), &path) == nullptr) {
            continue;
        }
        if (snmpTree.handleSetCurrent(0, path, property))
            written = true;
    }
    if (written)
        ++crateValueUpdateIndex;
    return written;
}

bool cSnmpTesmarCrate::deviceVirtualWriteDataAllModuleChannels(
    const cDeviceProperty& property, const device::cWriteDataOptions& /*options*/)
{
    cQvScopedLock lock(deviceMutex);
    const unsigned position = static_cast<unsigned>(property.moduleIndex);
    if (position >= modules.size())
        return false;
    bool written = false;
    for (unsigned outputIndex : modules[position].outputIndices) {
        std::vector<unsigned> path;
        if (findRow(property.type, outputIndex, &path) == nullptr)
            continue;
        if (snmpTree.handleSetCurrent(0, path, property))
            written = true;
    }
    if (written)
        ++crateValueUpdateIndex;
    return written;
}

// ---- channel summaries -----------------------------------------------------------------------

bool cSnmpTesmarCrate::summariseChannelsLocked(const std::vector<unsigned>& outputIndices,
                                               cDeviceProperty& property) const
{
    const int dataType = property.dataType;
    if (property.checkIsReal()) {
        std::vector<double> values;
        for (unsigned outputIndex : outputIndices) {
            if (const cSnmpTree* node = findRow(property.type, outputIndex))
                values.push_back(node->property.doubleValue);
        }
        if (values.empty())
            return false;
        property.defineDoubleInterval(values);
        return true;
    }
    if (dataType == deviceProperty::data_int_7 || dataType == deviceProperty::data_integer_text) {
        std::vector<int64_t> values;
        for (unsigned outputIndex : outputIndices) {
            if (const cSnmpTree* node = findRow(property.type, outputIndex))
                values.push_back(node->property.integerValue);
        }
        if (values.empty())
            return false;
        property.defineIntInterval(values);
        return true;
    }
    if (checkIsTwoBitField(dataType) && property.getBaseType() == typeSupervisionBehavior) {
        bool any = false;
        int common = 0;
        for (unsigned outputIndex : outputIndices) {
            const cSnmpTree* node = findRow(typeSupervisionBehavior, outputIndex);
            if (node == nullptr)
                continue;
            cDeviceProperty field = node->property;
            bool readable = true;
            switch (field.dataType) {
            case deviceProperty::data_uint:
                field.dataType = deviceProperty::data_two_bits_uint;
                break;
            case deviceProperty::data_uint64:
                field.dataType = deviceProperty::data_two_bits_uint64;
                break;
            case deviceProperty::data_int:
                field.dataType = deviceProperty::data_two_bits_int;
                break;
            case deviceProperty::data_int_7:
                field.dataType = deviceProperty::data_two_bits_int_7;
                break;
            default:
                readable = false;
                break;
            }
            field.bitIndex = property.bitIndex;
            int value = 0;
            if (!readable || !field.getValueAsInteger(value) || (any && value != common)) {
                property.dataType = deviceProperty::data_two_bits_26;
                return false;
            }
            common = value;
            any = true;
        }
        if (!any) {
            property.dataType = deviceProperty::data_two_bits_26;
            return false;
        }
        property.dataType = deviceProperty::data_two_bits_int;
        // The field lies within the word: every output's field was read at this bit index.
        static_cast<void>(property.setIntegerValue(common));
        return true;
    }
    return false;
}

bool cSnmpTesmarCrate::updateDataForAllChannelsImpl(cDeviceProperty& property)
{
    std::vector<unsigned> outputIndices;
    for (const cOutput& output : outputs) {
        if (output.flagPresent && output.outputIndex >= 0)
            outputIndices.push_back(static_cast<unsigned>(output.outputIndex));
    }
    return summariseChannelsLocked(outputIndices, property);
}

bool cSnmpTesmarCrate::updateDataForAllModuleChannelsImpl(unsigned modulePosition,
                                                          cDeviceProperty& property)
{
    if (modulePosition >= modules.size())
        return false;
    const cModule& module = modules[modulePosition];
    switch (static_cast<int>(property.type)) {
    case deviceProperty::type_module_has_logger_columns:
        property.dataType = deviceProperty::data_uint;
        property.integerValue = module.flagHighVoltage ? 1 : 0;
        return true;
    case deviceProperty::type_module_slot_number:
        property.dataType = deviceProperty::data_uint;
        property.integerValue = module.slotNumber;
        return true;
    case deviceProperty::type_vrise:
    case deviceProperty::type_vfall:
        if (module.flagHighVoltage)
            return false;
        break;
    default:
        break;
    }
    return summariseChannelsLocked(module.outputIndices, property);
}

}  // namespace qv3
