// The SNMP crate's status decoding: output, module and crate words into device states,
// texts and change messages; row names, status rows and summary flags.
#include "control/drivers/snmp/snmp_tesmar_crate.h"

#include "base/threads/qv_scoped_lock.h"

namespace qv3
{

namespace
{

using property_type = deviceProperty::property_type;

constexpr auto typeNumberOfOutputs = property_type(202);
constexpr auto typeNumberOfModules = property_type(206);
constexpr auto typeOutputStatus = property_type(212);
constexpr auto typeModuleStatus = property_type(359);
constexpr auto typeModuleEventStatus = property_type(361);
constexpr auto typeMainSwitch = property_type(382);
constexpr auto typeCrateStatus = property_type(383);

// Collects the decoding of a status word: each row that holds replaces the text with the
// name of its property type and sets the state, so the last one wins.
struct cDecoding
{
    int state;
    std::string text;

    void set(int type, int newState)
    {
        text = cDeviceProperty::getTypeAsString(type);
        state = newState;
    }
    int finish(std::string& out)
    {
        if (text.empty())
            text = cDeviceProperty::getStatusTypeAsString(state);
        out = text;
        return state;
    }
};

bool bit(unsigned word, unsigned n)
{
    return cSnmpDevice::checkBitIsSet(word, n);
}

// Rows 2 to 14 of the output word's table (all but the constant-voltage row and the
// emergency-off rows).
void decodeOutputRows(unsigned w, bool highVoltage, cDecoding& d)
{
    if (bit(w, 10))
        d.set(highVoltage ? 288 : 287, 21);
    if (bit(w, 11))
        d.set(290, 4);
    if (bit(w, 12))
        d.set(291, 5);
    if (bit(w, 9))
        d.set(286, 6);
    if (bit(w, 2))
        d.set(279, 6);
    if (bit(w, 3))
        d.set(280, 6);
    if (bit(w, 4))
        d.set(highVoltage ? 306 : 281, 6);
    if (bit(w, 5))
        d.set(highVoltage ? 282 : 283, 6);
    if (bit(w, 6))
        d.set(284, 6);
    if (bit(w, 7))
        d.set(285, 6);
    if (bit(w, 18))
        d.set(303, 6);
    if (bit(w, 19))
        d.set(305, 6);
    if (bit(w, 1))
        d.set(277, 6);
}

}  // namespace

// ---- outputs ---------------------------------------------------------------------------------

int cSnmpTesmarCrate::convertToChannelStatus(unsigned w, std::string& text, bool highVoltage,
                                             bool emergencyOff) const
{
    cDecoding d{bit(w, 0) ? 3 : 2, std::string()};
    if (bit(w, 16))
        d.set(296, 22);
    decodeOutputRows(w, highVoltage, d);
    if (highVoltage && bit(w, 14))
        d.set(294, 6);
    if (!highVoltage && emergencyOff)
        d.set(293, 6);
    return d.finish(text);
}

int cSnmpTesmarCrate::convertToChannelStatus(const cDeviceProperty& status, std::string& text) const
{
    bool highVoltage = false;
    bool emergencyOff = false;
    if (status.channelIndex >= 0) {
        if (const cOutput* output =
                findChannelFromChannelIndex(static_cast<unsigned>(status.channelIndex))) {
            highVoltage = output->flagHighVoltage;
            emergencyOff = output->flagEmergencyOff;
        }
    }
    unsigned word = 0;
    if (!status.getValueAsInteger(word)) {
        text = "Undefined";
        return deviceProperty::status_undefined;
    }
    return convertToChannelStatus(word, text, highVoltage, emergencyOff);
}

int cSnmpTesmarCrate::convertToChannelStatus(const cDeviceProperty& status) const
{
    std::string text;
    return convertToChannelStatus(status, text);
}

std::string cSnmpTesmarCrate::convertToChannelStatusString(const cDeviceProperty& status) const
{
    std::string text;
    const int state = convertToChannelStatus(status, text);
    return text.empty() ? cDeviceProperty::getStatusTypeAsString(state) : text;
}

// ---- modules ---------------------------------------------------------------------------------

int cSnmpTesmarCrate::convertToModuleStatusHv(uint64_t status, uint64_t event,
                                              std::string& text) const
{
    const unsigned s = static_cast<unsigned>(status);
    const unsigned e = static_cast<unsigned>(event);
    cDecoding d{deviceProperty::status_ok, std::string()};
    if (bit(s, 6))
        d.set(312, 18);
    if (bit(s, 3))
        d.set(309, 3);
    if (bit(s, 2))
        d.set(308, 31);
    if (bit(e, 0))
        d.set(464, 16);
    if (bit(s, 4))
        d.set(310, 20);
    else if (bit(e, 4))
        d.set(466, 20);
    // Bits 8, 10, 12, 13 and 14 of the module word report good conditions.
    if (!bit(s, 14))
        d.set(319, 15);
    else if (bit(e, 14))
        d.set(472, 15);
    if (!bit(s, 13))
        d.set(318, 16);
    else if (bit(e, 13))
        d.set(470, 16);
    if (!bit(s, 12))
        d.set(317, 6);
    if (bit(e, 5))
        d.set(467, 25);
    if (!bit(s, 10))
        d.set(315, 17);
    else if (bit(e, 10))
        d.set(469, 17);
    if (bit(s, 11))
        d.set(316, 6);
    if (!bit(s, 8))
        d.set(313, 6);
    return d.finish(text);
}

int cSnmpTesmarCrate::convertToModuleStatusLv(const cModule& module, std::string& text) const
{
    const unsigned w = module.statusBits;
    cDecoding d{bit(w, 0) ? 3 : 2, std::string()};
    if (bit(w, 16))
        d.set(296, deviceProperty::status_ok);
    decodeOutputRows(w, false, d);
    if (module.flagEmergencyOff)
        d.set(293, 6);
    return d.finish(text);
}

int cSnmpTesmarCrate::computeModuleStatus(unsigned position) const
{
    if (position >= modules.size())
        return deviceProperty::status_undefined;
    const cModule& module = modules[position];
    std::string text;
    if (!module.flagHighVoltage)
        return convertToModuleStatusLv(module, text);
    const cSnmpTree* status = findRow(typeModuleStatus, module.slotNumber);
    const cSnmpTree* event = findRow(typeModuleEventStatus, module.slotNumber);
    if (status == nullptr || event == nullptr)
        return deviceProperty::status_undefined;
    return convertToModuleStatusHv(
        static_cast<uint64_t>(status->property.integerValue),
        static_cast<uint64_t>(event->property.integerValue) & 0xffffffffu, text);
}

std::string cSnmpTesmarCrate::computeModuleStatusAsString(unsigned position) const
{
    if (position >= modules.size())
        return "Undefined";
    const cModule& module = modules[position];
    std::string text;
    int state = deviceProperty::status_undefined;
    if (!module.flagHighVoltage) {
        state = convertToModuleStatusLv(module, text);
    } else {
        const cSnmpTree* status = findRow(typeModuleStatus, module.slotNumber);
        const cSnmpTree* event = findRow(typeModuleEventStatus, module.slotNumber);
        if (status != nullptr && event != nullptr) {
            state = convertToModuleStatusHv(
                static_cast<uint64_t>(status->property.integerValue),
                static_cast<uint64_t>(event->property.integerValue) & 0xffffffffu, text);
        }
    }
    return text.empty() ? cDeviceProperty::getStatusTypeAsString(state) : text;
}

void cSnmpTesmarCrate::computeFlagSoftwareEmergencyOffForModule(unsigned position)
{
    if (position >= modules.size())
        return;
    cModule& module = modules[position];
    module.flagEmergencyOff = false;
    for (unsigned outputIndex : module.outputIndices) {
        const cOutput* output = findChannelFromChannelIndex(outputIndex);
        if (output != nullptr && output->flagEmergencyOff) {
            module.flagEmergencyOff = true;
            return;
        }
    }
}

// ---- crate -----------------------------------------------------------------------------------

void cSnmpTesmarCrate::computeCrateStatus()
{
    int state = deviceProperty::status_undefined;
    if (const cSnmpTree* node = findNode(typeMainSwitch)) {
        flagCrateOn = false;
        int value = 0;
        if (node->property.getValueAsInteger(value) && value != 0) {
            flagCrateOn = true;
            state = deviceProperty::status_switched_on;
        } else {
            state = deviceProperty::status_switched_off;
        }
    }
    if (const cSnmpTree* node = findNode(typeCrateStatus)) {
        const uint64_t word = static_cast<uint64_t>(node->property.integerValue);
        const uint64_t mainOn = uint64_t(1) << cSnmpDevice::hexStringBitConversion(0);
        flagCrateOn = false;
        state = deviceProperty::status_switched_off;
        if (word & mainOn) {
            flagCrateOn = true;
            state = deviceProperty::status_ok;
        }
        if (word & ~mainOn)
            state = deviceProperty::status_error;
    }
    unsigned count = 0;
    if (const cSnmpTree* node = findNode(typeNumberOfModules);
        node != nullptr && node->property.getValueAsInteger(count)) {
        numberOfModules = count;
        flagTestRC88Controller = false;
        flagRC88Controller = false;
        flagTestOldController = false;
        flagOldController = false;
    } else if (flagTestOldController) {
        numberOfModules = static_cast<unsigned>(getModuleNumberForOldController());
        if (numberOfModules > 0)
            flagOldController = true;
    } else if (flagTestRC88Controller) {
        numberOfModules = static_cast<unsigned>(getModuleNumberForRC88());
        if (numberOfModules > 0)
            flagRC88Controller = true;
    }
    if (const cSnmpTree* node = findNode(typeNumberOfOutputs);
        node != nullptr && node->property.getValueAsInteger(count)) {
        numberOfOutputs = count;
    } else {
        numberOfOutputs = static_cast<unsigned>(getModuleOutputsForRC88());
    }
    const auto newStatus = static_cast<deviceProperty::device_status_type>(state);
    if (deviceStatus != newStatus)
        deviceStatus = newStatus;
}

void cSnmpTesmarCrate::computeAllChannelsStatusLocked(bool logChanges)
{
    for (cModule& module : modules)
        module.statusBits = 0;
    for (cOutput& output : outputs) {
        if (output.outputIndex < 0)
            continue;
        const cSnmpTree* node =
            findRow(typeOutputStatus, static_cast<unsigned>(output.outputIndex));
        unsigned word = 0;
        if (node == nullptr || !node->property.getValueAsInteger(word))
            continue;
        std::string text;
        const int state =
            convertToChannelStatus(word, text, output.flagHighVoltage, output.flagEmergencyOff);
        if (state != output.status) {
            if (logChanges && output.status != deviceProperty::status_undefined) {
                logChannelMessageLocked(static_cast<unsigned>(output.modulePosition),
                                        static_cast<unsigned>(output.outputIndex), 1,
                                        "Status changed to \"" + text + "\".");
            }
            output.status = static_cast<deviceProperty::device_status_type>(state);
            output.flagOn = bit(word, 0);
        }
        if (!output.flagHighVoltage && output.modulePosition >= 0 &&
            static_cast<size_t>(output.modulePosition) < modules.size()) {
            modules[static_cast<size_t>(output.modulePosition)].statusBits |= word;
        }
    }
    for (size_t i = 0; i < modules.size(); ++i) {
        cModule& module = modules[i];
        std::string text;
        if (module.flagHighVoltage) {
            const cSnmpTree* status = findRow(typeModuleStatus, module.slotNumber);
            const cSnmpTree* event = findRow(typeModuleEventStatus, module.slotNumber);
            const uint64_t s = status ? static_cast<uint64_t>(status->property.integerValue) : 0;
            const uint64_t e = event ? static_cast<uint64_t>(event->property.integerValue) : 0;
            convertToModuleStatusHv(s, e, text);
        } else {
            convertToModuleStatusLv(module, text);
        }
        if (text != module.statusText) {
            if (logChanges && !module.statusText.empty()) {
                logModuleMessageLocked(static_cast<unsigned>(i), 1,
                                       "Module status changed to \"" + text + "\".");
            }
            module.statusText = text;
        }
    }
}

// ---- rows and flags --------------------------------------------------------------------------

bool cSnmpTesmarCrate::deviceVirtualGetDeviceFlags(const cDeviceProperty& row,
                                                   device::cDeviceFlags& flags)
{
    cQvScopedLock lock(deviceMutex);
    switch (static_cast<int>(row.type)) {
    case 41: {
        flags = deviceFlags;
        flags.flagIsCrate = true;
        flags.flagSwitchOn = true;
        flags.flagSwitchOff = true;
        flags.flagClearEvents = true;
        flags.flagEmergencyOff = true;
        flags.flagClearEmergency = true;
        flags.flagShowSettings = true;
        const long long c = row.channelIndex;
        const long long n = numberOfOutputs;
        flags.flagShowPreviousChannel = c >= 2 && c <= n;
        flags.flagShowNextChannel = c >= 1 && c < n;
        return true;
    }
    case 29:
    case 38:
        flags = deviceFlags;
        flags.flagSwitchOn = row.type == deviceProperty::type_crate;
        flags.flagSwitchOff = row.type == deviceProperty::type_crate;
        flags.flagClearEvents = true;
        flags.flagEmergencyOff = true;
        flags.flagClearEmergency = true;
        flags.flagShowSettings = true;
        flags.flagSwitchAllChannelsOn = true;
        flags.flagSwitchAllChannelsOff = true;
        return true;
    default:
        return false;
    }
}

bool cSnmpTesmarCrate::updateModuleOutputName(cDeviceProperty& row) const
{
    if (row.moduleIndex < 0 || static_cast<size_t>(row.moduleIndex) >= modules.size())
        return false;
    const unsigned c = static_cast<unsigned>(row.channelIndex);
    const int position = findOutputIndexInModule(c);
    row.name = "Channel " + (position >= 0 ? std::to_string(position) : std::to_string(c));
    row.status = deviceProperty::status_undefined;
    if (const cSnmpTree* node = findRow(typeOutputStatus, c)) {
        cDeviceProperty status = node->property;
        status.channelIndex = row.channelIndex;
        row.status = convertToChannelStatus(status);
    }
    return true;
}

bool cSnmpTesmarCrate::updateStatusStringAndType(cDeviceProperty& row) const
{
    const cSnmpTree* node =
        row.channelIndex < 0 ? nullptr
                             : findRow(typeOutputStatus, static_cast<unsigned>(row.channelIndex));
    if (node == nullptr) {
        row.integerValue = 0;
        row.valueText.clear();
        return false;
    }
    cDeviceProperty status = node->property;
    status.channelIndex = row.channelIndex;
    std::string text;
    const int state = convertToChannelStatus(status, text);
    row.integerValue = state;
    row.valueText = text.empty() ? cDeviceProperty::getStatusTypeAsString(state) : text;
    row.dataType = deviceProperty::data_text;
    row.flagWritable = false;
    return true;
}

bool cSnmpTesmarCrate::updateModuleName(cDeviceProperty& row) const
{
    const int m = row.moduleIndex;
    if (m >= 0 && static_cast<size_t>(m) < modules.size()) {
        const cModule& module = modules[static_cast<size_t>(m)];
        std::string name = module.getModuleName();
        const long long shown = static_cast<long long>(module.slotNumber) - 1;
        if (shown >= 0 && shown <= 99998)
            name += " - slot " + std::to_string(shown);
        row.status = computeModuleStatus(static_cast<unsigned>(m));
        if (!name.empty()) {
            row.name = name;
            return true;
        }
    }
    row.name = "Module " + std::to_string(m);
    row.status = deviceProperty::status_error;
    return false;
}

}  // namespace qv3
