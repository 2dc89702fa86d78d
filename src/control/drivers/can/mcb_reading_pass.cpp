// The bus-independent steps of the CAN driver's reading pass.
#include "control/drivers/can/mcb_reading_pass.h"

#include <cmath>
#include <string>

#include "control/drivers/can/mcb_views.h"

namespace qv3::mcbReadingPass
{

using namespace deviceProperty;
using namespace mcbCommands;

namespace
{

constexpr unsigned short cmd_description = 0x1209;
constexpr unsigned short cmd_switch = 0x4001;
constexpr unsigned short cmd_events = 0x4002;
constexpr uint16_t switch_on = 1u << 3;
constexpr uint16_t emergency_off = 1u << 5;

// Bits of the module control word the queued commands change.
constexpr unsigned control_clear_events = 6;
constexpr unsigned control_fine_adjustment = 12;
constexpr unsigned control_kill = 14;

unsigned asIndex(int index)
{
    return static_cast<unsigned>(index);
}

void raiseFailure(cDevicePropertyCollection& module, unsigned slot)
{
    if (slot >= mcbReadPlan::slot_count)
        return;
    if (module.slotFailureCounts.size() <= slot)
        module.slotFailureCounts.resize(slot + 1, 0);
    if (module.slotFailureCounts[slot] < cDevicePropertyCollection::slotSwitchedOffCount)
        ++module.slotFailureCounts[slot];
}

void resetFailure(cDevicePropertyCollection& module, unsigned slot)
{
    if (slot < module.slotFailureCounts.size() && module.slotFailureCounts[slot] < slotFailureLimit)
        module.slotFailureCounts[slot] = 0;
}

unsigned failuresOf(const cDevicePropertyCollection& module, unsigned slot)
{
    return slot < module.slotFailureCounts.size() ? module.slotFailureCounts[slot] : 0u;
}

void resetChannelCounters(cDevicePropertyCollection& module)
{
    module.channelCounter = 0;
    module.measurementChannelCounter = 0;
}

// A property's value as a real; false without one.
bool realValue(const cDeviceProperty& property, double& value)
{
    if (property.checkIsReal()) {
        value = property.doubleValue;
        return std::isfinite(value);
    }
    int integer = 0;
    if (!property.getValueAsInteger(integer))
        return false;
    value = integer;
    return true;
}

bool integerValue(const cDeviceProperty& property, int& value)
{
    if (property.getValueAsInteger(value))
        return true;
    double real = 0.0;
    if (!property.checkIsReal() || !realValue(property, real) || std::fabs(real) > 2147483647.0)
        return false;
    value = static_cast<int>(std::lround(real));
    return true;
}

// The word after a write of the word itself or of one of its bits; false without a value.
bool wordAfterWrite(const cDevicePropertyCollection& holder, const cDeviceProperty& property,
                    property_type wordType, uint32_t& word)
{
    if (property.type == wordType) {
        int value = 0;
        if (!integerValue(property, value))
            return false;
        word = static_cast<uint32_t>(value);
        return true;
    }
    property_type owner = type_none;
    int bit = property.bitIndex;
    int layoutBit = -1;
    if (!mcbViews::findBitOfType(property.type, owner, layoutBit) || owner != wordType)
        return false;
    if (bit < 0 || bit > 15)
        bit = layoutBit;
    bool on = false;
    if (property.checkIsFlag()) {
        cDeviceProperty flag(property);
        flag.bitIndex = bit;
        on = flag.getBoolValue();
    } else {
        int value = 0;
        if (!integerValue(property, value))
            return false;
        on = value != 0;
    }
    int stored = 0;
    static_cast<void>(holder.getPropertyValueAsInteger(wordType, stored));  // 0 when unread
    word = static_cast<uint32_t>(stored);
    const uint32_t mask = uint32_t(1) << bit;
    word = on ? (word | mask) : (word & ~mask);
    return true;
}

void sendChannelUi16(cCommandSink& sink, int address, unsigned short command, unsigned channel,
                     unsigned value)
{
    cRuvexMcbCanFrame frame;
    frame.createMcbChannelWriteCommand(address, command, static_cast<unsigned char>(channel),
                                       static_cast<unsigned short>(value & 0xFFFF));
    sink.commandSinkSendFrame(frame);
}

void sendChannelUi8(cCommandSink& sink, int address, unsigned short command, unsigned channel,
                    unsigned value)
{
    cRuvexMcbCanFrame frame;
    frame.createMcbChannelWriteCommand(address, command, static_cast<unsigned char>(channel),
                                       static_cast<unsigned char>(value & 0xFF));
    sink.commandSinkSendFrame(frame);
}

void sendChannelReal(cCommandSink& sink, int address, unsigned short command, unsigned channel,
                     double value)
{
    cRuvexMcbCanFrame frame;
    frame.createMcbChannelWriteCommand(address, command, static_cast<unsigned char>(channel),
                                       value);
    sink.commandSinkSendFrame(frame);
}

// The read-back of all channels, unless the module still waits for a reply (the plan
// reads the value again soon).
void readBackAll(cCommandSink& sink, cDevicePropertyCollection& module, int address,
                 unsigned short command)
{
    if (module.outstandingRequests != 0)
        return;
    bool more = false;
    module.planPosition = mcbReadPlan::no_slot;
    sendMcbMultiChannelReadCommand(sink, module, address, command, more);
}

void readBackChannel(cCommandSink& sink, cDevicePropertyCollection& module, int address,
                     unsigned short command, unsigned channel)
{
    module.planPosition = mcbReadPlan::no_slot;
    sendMcbChannelReadCommand(sink, module, address, command, static_cast<unsigned char>(channel));
}

void readBackModule(cCommandSink& sink, cDevicePropertyCollection& module, int address,
                    unsigned short command)
{
    module.planPosition = mcbReadPlan::no_slot;
    sendMcbReadCommand(sink, module, address, command);
}

// The switch word of every channel of a two-byte module rewritten (on, off, emergency off
// or its clearing), then the switches read back.
enum class bulkSwitch
{
    on,
    off,
    emergencyOff,
    clearEmergency
};

uint16_t switchWordAfter(const cDevicePropertyCollection& channel, bulkSwitch kind)
{
    int stored = 0;
    static_cast<void>(channel.getPropertyValueAsInteger(type_switch, stored));  // 0 unread
    const uint16_t word = static_cast<uint16_t>(stored);
    switch (kind) {
    case bulkSwitch::on:
        return switch_on;
    case bulkSwitch::off:
        return 0;
    case bulkSwitch::emergencyOff:
        return static_cast<uint16_t>(word | emergency_off);
    case bulkSwitch::clearEmergency:
        return static_cast<uint16_t>(word & ~emergency_off);
    }
    return word;
}

bool switchAllChannels(cCommandSink& sink, cDevicePropertyCollection& module, unsigned moduleIndex,
                       int address, bulkSwitch kind)
{
    if (module.checkIsMcsModule())
        return false;
    for (unsigned channel = 0; channel < module.channels.size(); ++channel)
        sendChannelUi16(sink, address, cmd_switch, channel,
                        switchWordAfter(module.channels[channel], kind));
    readBackAll(sink, module, address, 0x6001);
    if (kind == bulkSwitch::off)
        sink.commandSinkLogModuleMessage(moduleIndex, 1, "All channels switched off.");
    else if (kind == bulkSwitch::on)
        sink.commandSinkLogModuleMessage(moduleIndex, 1, "All channels switched on.");
    return true;
}

bool clearAllChannelEvents(cCommandSink& sink, cDevicePropertyCollection& module, int address)
{
    if (module.checkIsMcsModule())
        return false;
    for (unsigned channel = 0; channel < module.channels.size(); ++channel)
        sendChannelUi16(sink, address, cmd_events, channel, 0xFFFF);
    readBackAll(sink, module, address, 0x6002);
    return true;
}

// Commands addressed to every channel of a module (or, device level, of every module).
bool executeModuleCommand(cCommandSink& sink, cDevicePropertyCollection& module,
                          unsigned moduleIndex, int address, const cDeviceProperty& property)
{
    switch (property.type) {
    case type_switch_all_channels_on:
        return switchAllChannels(sink, module, moduleIndex, address, bulkSwitch::on);
    case type_switch_all_channels_off:
        return switchAllChannels(sink, module, moduleIndex, address, bulkSwitch::off);
    case type_emergency_off_all_channels:
        return switchAllChannels(sink, module, moduleIndex, address, bulkSwitch::emergencyOff);
    case type_clear_emergency_all_channels:
        return switchAllChannels(sink, module, moduleIndex, address, bulkSwitch::clearEmergency);
    case type_clear_all_channel_events:
        return clearAllChannelEvents(sink, module, address);
    case type_crate_switch:
    case type_on_off: {
        int value = 0;
        if (!integerValue(property, value))
            return false;
        return switchAllChannels(sink, module, moduleIndex, address,
                                 value != 0 ? bulkSwitch::on : bulkSwitch::off);
    }
    default:
        return false;
    }
}

bool checkIsModuleCommand(property_type type)
{
    switch (type) {
    case type_switch_all_channels_on:
    case type_switch_all_channels_off:
    case type_emergency_off_all_channels:
    case type_clear_emergency_all_channels:
    case type_clear_all_channel_events:
    case type_crate_switch:
        return true;
    default:
        return false;
    }
}

bool executeChannelWrite(cCommandSink& sink, cDevicePropertyCollection& module,
                         unsigned moduleIndex, int address, unsigned channel,
                         const cDeviceProperty& property)
{
    if (channel >= module.channels.size())
        return false;
    const cDevicePropertyCollection& data = module.channels[channel];
    int value = 0;
    double real = 0.0;
    uint32_t word = 0;
    const property_type type = property.type;

    if (module.checkIsMcsModule()) {
        // The one-byte set: the nominal voltage and current travel together (0x90).
        if (type != type_vnom && type != type_inom)
            return false;
        double voltage = std::nan("");
        double current = std::nan("");
        if (!realValue(property, type == type_vnom ? voltage : current))
            return false;
        // The other value as held (double: single precision would spoil 0.005).
        const cDeviceProperty* held = data.findProperty(type == type_vnom ? type_inom : type_vnom);
        double other = std::nan("");
        if (held != nullptr && realValue(*held, other))
            (type == type_vnom ? current : voltage) = other;
        unsigned packed = 0;
        if (!createMcsFloats(voltage, current, packed)) {
            sink.commandSinkLogChannelMessage(
                moduleIndex, channel, 2,
                "The nominal voltage and current were not sent: they have no one-byte form "
                "(" +
                    cQvString(voltage) + " V, " + cQvString(current) + " A).");
            return false;
        }
        unsigned char command = 0x90;
        cRuvexMcbCanFrame frame;
        frame.createMcsChannelWriteCommand(address, command, static_cast<unsigned char>(channel),
                                           packed, false);
        sink.commandSinkSendFrame(frame);
        return true;
    }

    switch (type) {
    case type_switch_on:
    case type_switch_off:
        sendChannelUi16(sink, address, cmd_switch, channel, type == type_switch_on ? switch_on : 0);
        readBackAll(sink, module, address, 0x6001);
        return true;
    case type_on_off:
        if (!integerValue(property, value))
            return false;
        sendChannelUi16(sink, address, cmd_switch, channel, value != 0 ? switch_on : 0);
        readBackAll(sink, module, address, 0x6001);
        return true;
    case type_emergency_off:
    case type_clear_emergency:
        sendChannelUi16(sink, address, cmd_switch, channel,
                        switchWordAfter(data, type == type_emergency_off
                                                  ? bulkSwitch::emergencyOff
                                                  : bulkSwitch::clearEmergency));
        readBackAll(sink, module, address, 0x6001);
        return true;
    case type_clear_channel_events:
        sendChannelUi16(sink, address, cmd_events, channel, 0xFFFF);
        readBackChannel(sink, module, address, cmd_events, channel);
        return true;
    case type_output_polarity_command:
    case type_output_polarity:
        return integerValue(property, value) &&
               setChannelPolarity(sink, module, address, moduleIndex, channel, value);
    case type_output_polarity_positive:
    case type_output_polarity_negative:
        return setChannelPolarity(sink, module, address, moduleIndex, channel,
                                  type == type_output_polarity_positive ? 1 : 0);
    case type_output_mode_command:
    case type_output_mode_index:
        return integerValue(property, value) &&
               setChannelMode(sink, module, address, moduleIndex, channel, value);
    case type_vset:
    case type_iset:
    case type_vct_coefficient: {
        if (!realValue(property, real))
            return false;
        const unsigned short command = type == type_vset   ? 0x4100
                                       : type == type_iset ? 0x4101
                                                           : 0x4120;
        sendChannelReal(sink, address, command, channel, real);
        readBackChannel(sink, module, address, command, channel);
        return true;
    }
    case type_channel_delayed_trip_time:
        if (!integerValue(property, value))
            return false;
        sendChannelUi16(sink, address, 0x4005, channel, static_cast<unsigned>(value));
        readBackChannel(sink, module, address, 0x4005, channel);
        return true;
    case type_delayed_trip_action:
    case type_external_inhibit_action:
    case type_group_index: {
        if (!integerValue(property, value))
            return false;
        const unsigned short command = type == type_delayed_trip_action       ? 0x4006
                                       : type == type_external_inhibit_action ? 0x4007
                                                                              : 0x4200;
        sendChannelUi8(sink, address, command, channel, static_cast<unsigned>(value));
        readBackChannel(sink, module, address, command, channel);
        return true;
    }
    default:
        break;
    }
    if (type >= type_output_mode_first && type <= type_output_mode_last)
        return setChannelMode(sink, module, address, moduleIndex, channel,
                              type - type_output_mode_first);
    // Words and their bits.
    if (wordAfterWrite(data, property, type_switch, word)) {
        sendChannelUi16(sink, address, cmd_switch, channel, word);
        readBackAll(sink, module, address, 0x6001);
        return true;
    }
    if (wordAfterWrite(data, property, type_channel_event_mask_word, word)) {
        sendChannelUi16(sink, address, 0x4003, channel, word);
        readBackChannel(sink, module, address, 0x4003, channel);
        return true;
    }
    if (property.type == type_channel_event_word) {
        // A written event word clears the events whose bits are set.
        if (!integerValue(property, value))
            return false;
        sendChannelUi16(sink, address, cmd_events, channel, static_cast<unsigned>(value));
        readBackChannel(sink, module, address, cmd_events, channel);
        return true;
    }
    property_type owner = type_none;
    int bit = 0;
    if (mcbViews::findBitOfType(type, owner, bit) && owner == type_channel_event_word) {
        // Clearing one event: its bit written as 1.
        sendChannelUi16(sink, address, cmd_events, channel, 1u << bit);
        readBackChannel(sink, module, address, cmd_events, channel);
        return true;
    }
    return false;
}

bool executeModuleLevelWrite(cCommandSink& sink, cDevicePropertyCollection& module,
                             unsigned moduleIndex, int address, const cDeviceProperty& property)
{
    if (checkIsModuleCommand(property.type) || property.type == type_on_off)
        return executeModuleCommand(sink, module, moduleIndex, address, property);
    if (module.checkIsMcsModule())
        return false;
    const property_type type = property.type;
    switch (type) {
    case type_clear_module_events:
        return writeModuleControlFlag(sink, module, address, control_clear_events, true);
    case type_fine_adjustment_on:
    case type_fine_adjustment_off:
        return writeModuleControlFlag(sink, module, address, control_fine_adjustment,
                                      type == type_fine_adjustment_on);
    case type_kill_on:
    case type_kill_off:
        return writeModuleControlFlag(sink, module, address, control_kill, type == type_kill_on);
    default:
        break;
    }
    // Reals of the module.
    struct cRealWrite
    {
        property_type type;
        unsigned short command;
    };
    static constexpr cRealWrite reals[] = {
        {type_voltage_ramp_speed, 0x1100},        {type_current_ramp_speed, 0x1101},
        {type_hardware_voltage_limit, 0x1102},    {type_hardware_current_limit, 0x1103},
        {type_error_detection_threshold, 0x1107},
    };
    for (const cRealWrite& entry : reals) {
        if (entry.type != type)
            continue;
        double real = 0.0;
        if (!realValue(property, real))
            return false;
        cRuvexMcbCanFrame frame;
        frame.createMcbWriteCommand(address, entry.command, real);
        sink.commandSinkSendFrame(frame);
        readBackModule(sink, module, address, entry.command);
        return true;
    }
    // 16-bit values and words (their bits too).
    struct cWordWrite
    {
        property_type type;
        unsigned short command;
    };
    static constexpr cWordWrite words[] = {
        {type_module_control_word, 0x1001},
        {type_module_event_mask_word, 0x1003},
        {type_module_event_channel_mask_word, 0x1005},
        {type_module_event_group_mask, 0x1007},
        {type_can_bit_rate, 0x1202},
        {type_adc_sample_rate, 0x1204},
        {type_adc_filter_size, 0x1205},
    };
    for (const cWordWrite& entry : words) {
        uint32_t word = 0;
        if (!wordAfterWrite(module, property, entry.type, word)) {
            int value = 0;
            if (property.type != entry.type || !integerValue(property, value))
                continue;
            word = static_cast<uint32_t>(value);
        }
        cRuvexMcbCanFrame frame;
        frame.createMcbCommandUi16(address, entry.command, static_cast<unsigned short>(word));
        sink.commandSinkSendFrame(frame);
        readBackModule(sink, module, address, entry.command);
        return true;
    }
    return false;
}

void sendNetworkCommand(cCommandSink& sink, const cDeviceProperty& property)
{
    cRuvexMcbCanFrame frame;
    switch (property.type) {
    case type_nmt_stop:
        frame.createMcsNmtCommand(0, 0xC8);
        sink.commandSinkSendFrame(frame);
        sink.commandSinkLogCrateMessage(1, "NMT stop sent.");
        return;
    case type_nmt_bit_rate: {
        int rate = 0;
        const bool slow = integerValue(property, rate) && rate == 125000;
        frame.createMcsNmtCommandUi16(0, 0xD4, slow ? 125 : 250);
        sink.commandSinkSendFrame(frame);
        sink.commandSinkLogCrateMessage(1, "NMT bitrate set.");
        return;
    }
    case type_nmt_hardware_reset:
        frame.createMcsNmtCommand(0, 0xD0);
        sink.commandSinkSendFrame(frame);
        sink.commandSinkLogCrateMessage(1, "NMT hardware reset sent.");
        return;
    default:
        return;
    }
}

// A device-level entry; true when it ends the walk (a reconnection).
bool executeDeviceWrite(cCommandSink& sink, cConnectionData& data, const cDeviceProperty& property,
                        bool statusIsOk, cQueueOutcome& outcome)
{
    switch (property.type) {
    case type_reconnect:
        if (statusIsOk)
            return false;  // a working connection is not torn down
        outcome.reconnect = true;
        return true;
    case type_reconnect_with_bit_rate: {
        int rate = 0;
        outcome.reconnect = true;
        outcome.changeBitRate = true;
        outcome.bitRate =
            integerValue(property, rate) && rate > 0 ? static_cast<unsigned>(rate) : 0;
        return true;
    }
    case type_nmt_stop:
    case type_nmt_bit_rate:
    case type_nmt_hardware_reset:
        sendNetworkCommand(sink, property);
        return false;
    default:
        break;
    }
    if (!checkIsModuleCommand(property.type) && property.type != type_on_off)
        return false;  // dropped: 148 leads to the bit-rate dialog, others have no frames
    for (unsigned index = 0; index < data.modules.size(); ++index) {
        cDevicePropertyCollection& module = data.modules[index];
        int address = 0;
        if (module.getPropertyValueAsInteger(type_can_device_id, address))
            static_cast<void>(executeModuleCommand(sink, module, index, address, property));
    }
    return false;
}

}  // namespace

void resetRequestBookkeeping(cDevicePropertyCollection& module)
{
    module.outstandingRequests = 0;
    module.lastCommand = 0;
    resetChannelCounters(module);
    module.resetPollingState();
}

void noteReply(cDevicePropertyCollection& module, unsigned command, uint64_t nowMs)
{
    module.lastReplyTimeMs = nowMs;
    if (command == cmd_description || command != module.lastCommand ||
        module.outstandingRequests == 0)
        return;
    --module.outstandingRequests;
}

void noteDecodedReply(cDevicePropertyCollection& module, unsigned command,
                      const mcbReadPlan::cDecodeResult& result)
{
    if (result.item == nullptr)
        return;
    if (command == cmd_description && command == module.lastCommand && result.lastPart)
        module.outstandingRequests = 0;
    if (result.emptyReply) {
        if (result.item->level == mcbReadPlan::level_module)
            raiseFailure(module, result.item->slot);
        return;
    }
    resetFailure(module, result.item->slot);
}

void checkReplyTimeOuts(std::vector<cDevicePropertyCollection>& modules, uint64_t nowMs)
{
    for (cDevicePropertyCollection& module : modules) {
        if (module.outstandingRequests == 0 || nowMs < module.lastRequestTimeMs)
            continue;
        const bool answered = module.lastReplyTimeMs >= module.lastRequestTimeMs;
        if (module.lastCommand == cmd_description && answered &&
            nowMs - module.lastReplyTimeMs >= descriptionQuietMs) {
            module.outstandingRequests = 0;  // its last part had 5 characters
            continue;
        }
        if (nowMs - module.lastRequestTimeMs <= replyTimeOutMs)
            continue;
        module.outstandingRequests = 0;
        raiseFailure(module, module.planPosition);
    }
}

bool executeModuleWrite(cCommandSink& sink, cDevicePropertyCollection& module, unsigned moduleIndex,
                        const cDeviceProperty& property)
{
    int address = 0;
    if (!module.getPropertyValueAsInteger(type_can_device_id, address))
        return false;
    if (property.channelIndex != -1) {
        if (checkIsModuleCommand(property.type))
            return executeModuleCommand(sink, module, moduleIndex, address, property);
        return executeChannelWrite(sink, module, moduleIndex, address,
                                   asIndex(property.channelIndex), property);
    }
    return executeModuleLevelWrite(sink, module, moduleIndex, address, property);
}

void executeWrites(cCommandSink& sink, cConnectionData& data, bool statusIsOk,
                   cQueueOutcome& outcome)
{
    std::vector<bool> written(data.modules.size(), false);
    for (auto entry = data.writeQueue.begin(); entry != data.writeQueue.end();) {
        const unsigned index = asIndex(entry->moduleIndex);
        if (index >= data.modules.size()) {
            const cDeviceProperty property = *entry;
            entry = data.writeQueue.erase(entry);
            if (executeDeviceWrite(sink, data, property, statusIsOk, outcome))
                return;
            continue;
        }
        cDevicePropertyCollection& module = data.modules[index];
        if (written[index] || module.outstandingRequests != 0) {
            written[index] = true;  // later entries of this module wait too, in order
            ++entry;
            continue;
        }
        written[index] = true;
        const cDeviceProperty property = *entry;
        entry = data.writeQueue.erase(entry);
        static_cast<void>(executeModuleWrite(sink, module, index, property));  // dropped if none
    }
}

void pollModules(cCommandSink& sink, std::vector<cDevicePropertyCollection>& modules,
                 uint64_t nowMs)
{
    for (unsigned index = 0; index < modules.size(); ++index) {
        cDevicePropertyCollection& module = modules[index];
        int address = 0;
        if (module.outstandingRequests != 0 || !mcbViews::checkIsLoggedOn(module) ||
            !module.getPropertyValueAsInteger(type_can_device_id, address))
            continue;
        const bool oneByte = module.checkIsMcsModule();
        if (module.pendingPlanEntries.empty()) {
            if (!module.flagPlanPending) {
                const auto entries = mcbReadPlan::getIdentificationEntries(oneByte);
                module.pendingPlanEntries.assign(entries.begin(), entries.end());
                module.flagPlanPending = true;
                module.planTimeMs = 0;  // the first cycle follows at once
            } else {
                const uint64_t interval = oneByte ? mcbReadPlan::oneByteModulePollIntervalMs
                                                  : module.measurementPollIntervalMs;
                if (module.planTimeMs != 0 && nowMs >= module.planTimeMs &&
                    nowMs - module.planTimeMs < interval)
                    continue;
                module.planTimeMs = nowMs;
                const auto measurement = mcbReadPlan::getMeasurementSlots(oneByte);
                module.pendingPlanEntries.assign(measurement.begin(), measurement.end());
                const auto settings = mcbReadPlan::getSettingsSlots(oneByte);
                for (unsigned i = 0; i < mcbReadPlan::settingsSlotsPerCycle && !settings.empty();
                     ++i) {
                    module.pendingPlanEntries.push_back(
                        settings[module.planSubPosition % settings.size()]);
                    module.planSubPosition =
                        (module.planSubPosition + 1) % static_cast<unsigned>(settings.size());
                }
            }
        }
        while (!module.pendingPlanEntries.empty()) {
            const unsigned entry = module.pendingPlanEntries.front();
            if (entry == mcbReadPlan::entry_create_curves) {
                module.pendingPlanEntries.pop_front();
                sink.commandSinkCreateCurves(index, module);
                continue;
            }
            const mcbReadPlan::cReadItem* item = mcbReadPlan::findItemBySlot(entry);
            if (item == nullptr || failuresOf(module, entry) >= slotFailureLimit) {
                module.pendingPlanEntries.pop_front();
                resetChannelCounters(module);
                continue;
            }
            module.planPosition = entry;
            if (item->level == mcbReadPlan::level_module) {
                module.pendingPlanEntries.pop_front();
                resetChannelCounters(module);
                if (item->form == mcbReadPlan::form_module_channels)
                    sendMcsReadCommand(sink, module, address, 0xE0, false);
                else if (!oneByte)
                    sendMcbReadCommand(sink, module, address, item->command);
                else
                    continue;  // the one-byte set has no two-byte reads
                break;
            }
            if (oneByte) {
                module.pendingPlanEntries.pop_front();
                continue;
            }
            if (module.channels.empty()) {
                module.pendingPlanEntries.pop_front();
                resetChannelCounters(module);
                if (module.findProperty(type_number_of_channels) != nullptr)
                    continue;  // a module without channels
                // The channel count is unknown: one request for every channel; its replies
                // make the channels (the first one ends the count).
                cRuvexMcbCanFrame frame;
                frame.createMcbMultiChannelReadCommand(address, item->command);
                sink.commandSinkSendFrame(frame);
                countRequest(sink, module, 1, item->command);
                break;
            }
            bool more = false;
            sendMcbMultiChannelReadCommand(sink, module, address, item->command, more);
            if (!more) {
                module.pendingPlanEntries.pop_front();
                resetChannelCounters(module);
            }
            break;
        }
    }
}

}  // namespace qv3::mcbReadingPass
