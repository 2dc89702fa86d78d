// The emulated power-supply CAN module: classifying a received frame, the request tables,
// writes into the module's values, network commands and the log-on frames.
#include "control/drivers/can/mcb_agent.h"

#include <bit>
#include <limits>
#include <string>

namespace qv3::mcbAgent
{

using namespace deviceProperty;
using namespace ruvexMcbCanFrame;

namespace
{

// Log-on states of an emulated module (property 701).
constexpr int state_after_c8 = 1;
constexpr int state_after_cc = 2;
constexpr int state_log_on_wanted = 3;
constexpr int state_log_on_sent = 4;
constexpr int state_logged_on = 5;

constexpr unsigned cmd_module_information = 0xE0;  // one-byte command
constexpr unsigned cmd_log_on = 0xD8;              // one-byte command
constexpr unsigned cmd_log_on_acknowledge = 0x12A0;
constexpr unsigned cmd_crate_temperature = 0x2001;
constexpr unsigned cmd_crate_supplies = 0x2002;

enum class moduleRead
{
    ui16,
    ui32,
    real,
    text,       // one frame
    partsText,  // one frame per five characters
};

struct cModuleRead
{
    unsigned command;
    property_type type;
    moduleRead kind;
};

constexpr cModuleRead moduleReads[] = {
    {0x1000, type_module_status_word, moduleRead::ui16},
    {0x1001, type_module_control_word, moduleRead::ui16},
    {0x1002, type_module_event_status_word, moduleRead::ui16},
    {0x1003, type_module_event_mask_word, moduleRead::ui16},
    {0x1004, type_module_event_channel_status, moduleRead::ui16},
    {0x1005, type_module_event_channel_mask_word, moduleRead::ui16},
    {0x1006, type_module_event_group_status, moduleRead::ui16},
    {0x1007, type_module_event_group_mask, moduleRead::ui16},
    {0x1090, property_type(569), moduleRead::ui32},  // "Values Changed Counter"
    {0x1100, property_type(357), moduleRead::real},  // "Voltage Ramp Speed"
    {0x1101, property_type(358), moduleRead::real},  // "Current Ramp Speed"
    {0x1102, property_type(355), moduleRead::real},  // "Hardware Voltage Limit"
    {0x1103, property_type(356), moduleRead::real},  // "Hardware Current Limit"
    {0x1104, type_module_supply_24v, moduleRead::real},
    {0x1105, type_module_supply_5v, moduleRead::real},
    {0x1106, type_module_temperature, moduleRead::real},
    {0x1107, property_type(557), moduleRead::real},  // "Error Detection Threshold"
    {0x1200, type_serial_number, moduleRead::ui32},
    {0x1201, type_firmware_release, moduleRead::ui32},
    {0x1202, type_can_bit_rate, moduleRead::ui16},
    {0x1203, type_firmware, moduleRead::text},
    {0x1204, property_type(561), moduleRead::ui16},  // "ADC Sample Rate"
    {0x1205, property_type(562), moduleRead::ui16},  // "ADC Filter Size"
    {0x1209, type_description, moduleRead::partsText},
};

enum class valueWrite
{
    none,
    ui8,         // channel: data[3]
    ui16,        // module: data[2..3]; channel: data[3..4]
    ui32,        // module: data[2..5]
    real,        // module: data[2..5]; channel: data[3..6]
    eventClear,  // channel: the bits written as 1 are cleared
    outputMode,  // channel: data[3] - 1
    polarity,    // channel: FF stores 0, 0 and 1 themselves
};

struct cModuleWrite
{
    unsigned command;
    property_type type;
    valueWrite kind;
};

constexpr cModuleWrite moduleWrites[] = {
    {0x1001, type_module_control_word, valueWrite::ui16},
    {0x1003, type_module_event_mask_word, valueWrite::ui16},
    {0x1005, type_module_event_channel_mask_word, valueWrite::ui16},
    {0x1007, type_module_event_group_mask, valueWrite::ui16},
    {0x1090, property_type(569), valueWrite::ui32},
    {0x1100, property_type(357), valueWrite::real},
    {0x1101, property_type(358), valueWrite::real},
    {0x1102, property_type(355), valueWrite::real},
    {0x1103, property_type(356), valueWrite::real},
    {0x1104, type_module_supply_24v, valueWrite::real},
    {0x1105, type_module_supply_5v, valueWrite::real},
    {0x1106, type_module_temperature, valueWrite::real},
    {0x1107, property_type(557), valueWrite::real},
    {0x1202, type_can_bit_rate, valueWrite::ui16},
    {0x1204, property_type(561), valueWrite::ui16},
    {0x1205, property_type(562), valueWrite::ui16},
};

enum class channelRead
{
    none,
    ui16,
    ui8,
    real,
    realWithByte,
};

// One channel item: the command is 0x4000 (one channel) or 0x6000 (selected channels)
// plus the item number.
struct cChannelItem
{
    unsigned item;
    property_type type;
    channelRead single;
    channelRead selected;
    valueWrite write;
};

constexpr cChannelItem channelItems[] = {
    {0x000, type_channel_status, channelRead::ui16, channelRead::ui16, valueWrite::none},
    {0x001, type_switch, channelRead::none, channelRead::ui16, valueWrite::ui16},
    {0x002, type_channel_event_word, channelRead::ui16, channelRead::ui16, valueWrite::eventClear},
    {0x003, type_channel_event_mask_word, channelRead::ui16, channelRead::ui16, valueWrite::ui16},
    {0x005, property_type(621), channelRead::ui16, channelRead::ui16, valueWrite::ui16},
    {0x006, type_delayed_trip_action, channelRead::ui8, channelRead::ui8, valueWrite::ui8},
    {0x007, type_external_inhibit_action, channelRead::ui8, channelRead::ui8, valueWrite::ui8},
    {0x100, type_vset, channelRead::real, channelRead::real, valueWrite::real},
    {0x101, type_iset, channelRead::real, channelRead::real, valueWrite::real},
    {0x102, type_vmeas, channelRead::none, channelRead::real, valueWrite::none},
    {0x103, type_imeas, channelRead::none, channelRead::real, valueWrite::none},
    {0x104, type_vbound, channelRead::real, channelRead::real, valueWrite::none},
    {0x105, type_ibound, channelRead::real, channelRead::real, valueWrite::none},
    {0x106, type_vnom, channelRead::real, channelRead::real, valueWrite::none},
    {0x107, type_inom, channelRead::real, channelRead::real, valueWrite::none},
    // "Current Measurement With Range"
    {0x109, property_type(616), channelRead::none, channelRead::realWithByte, valueWrite::none},
    {0x120, property_type(617), channelRead::real, channelRead::real, valueWrite::real},
    {0x121, property_type(618), channelRead::real, channelRead::real, valueWrite::none},
    {0x122, property_type(619), channelRead::real, channelRead::real, valueWrite::none},
    {0x140, type_output_mode_index, channelRead::ui8, channelRead::ui8, valueWrite::outputMode},
    {0x141, type_output_polarity, channelRead::ui8, channelRead::ui8, valueWrite::polarity},
    {0x200, type_group_index, channelRead::ui8, channelRead::ui8, valueWrite::ui8},
};

// Multi-channel writes the module takes without doing anything.
constexpr unsigned ignoredSelectedWrites[] = {0x6005, 0x6006, 0x6100, 0x6101,
                                              0x6120, 0x6140, 0x6141};

// "Vmode[i]" 632 to 647 and "Imode[i]" 648 to 663 of items 0x150 to 0x16F.
bool findChannelItem(unsigned item, cChannelItem& found)
{
    for (const cChannelItem& entry : channelItems) {
        if (entry.item == item) {
            found = entry;
            return true;
        }
    }
    if (item >= 0x150 && item <= 0x16F) {
        found = {item, property_type(632 + (item - 0x150)), channelRead::real, channelRead::real,
                 valueWrite::none};
        return true;
    }
    return false;
}

unsigned ui16At(const cRuvexMcbCanFrame& frame, unsigned position)
{
    return (frame.byteAt(position) << 8) | frame.byteAt(position + 1);
}

uint32_t ui32At(const cRuvexMcbCanFrame& frame, unsigned position)
{
    return (static_cast<uint32_t>(ui16At(frame, position)) << 16) | ui16At(frame, position + 2);
}

float realAt(const cRuvexMcbCanFrame& frame, unsigned position)
{
    return std::bit_cast<float>(ui32At(frame, position));
}

// The channels a multi-channel read selects: the mask (one byte, or two for frames of 5
// bytes and more) shifted left as a 32-bit word and widened with its sign.
uint64_t selectedChannels(const cRuvexMcbCanFrame& frame)
{
    unsigned mask = 0;
    unsigned shift = 0;
    if (frame.length <= 4) {
        mask = frame.byteAt(2);
        shift = frame.byteAt(3);
    } else {
        mask = ui16At(frame, 2);
        shift = frame.byteAt(4);
    }
    const uint32_t shifted = static_cast<uint32_t>(mask) << (shift % 32);
    return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(shifted)));
}

bool answerUnlisted(std::vector<cRuvexMcbCanFrame>& replies, unsigned address, unsigned command,
                    vcu::can_communication_error_type& error)
{
    cRuvexMcbCanFrame frame;
    frame.createAgentReplyMcbEmpty(static_cast<int>(address), static_cast<unsigned short>(command));
    replies.push_back(frame);
    error = vcu::can_error_command_not_handled;
    return false;
}

bool readModuleValue(moduleList& modules, cDevicePropertyCollection& module,
                     const cRuvexMcbCanFrame& request, unsigned address, unsigned command,
                     std::vector<cRuvexMcbCanFrame>& replies,
                     vcu::can_communication_error_type& error)
{
    cRuvexMcbCanFrame frame;
    const unsigned char moduleAddress = static_cast<unsigned char>(address);
    const int replyAddress = static_cast<int>(address);
    const unsigned short cmd = static_cast<unsigned short>(command);
    if (command == cmd_crate_temperature || command == cmd_crate_supplies) {
        if (request.length != 2) {
            error = vcu::can_error_crate_request_length;
            return false;
        }
        return command == cmd_crate_temperature
                   ? module.createAgentReplyCrateTemperatureSensor(replies, frame, replyAddress,
                                                                   cmd)
                   : module.createAgentReplyCrateSupplyMeasurement(replies, frame, replyAddress,
                                                                   cmd);
    }
    for (const cModuleRead& entry : moduleReads) {
        if (entry.command != command)
            continue;
        switch (entry.kind) {
        case moduleRead::ui16:
            return findAndCreateAgentReplyMcbUi16(modules, moduleAddress, entry.type, replies,
                                                  frame, replyAddress, cmd);
        case moduleRead::ui32:
            return findAndCreateAgentReplyMcbUi32(modules, moduleAddress, entry.type, replies,
                                                  frame, replyAddress, cmd);
        case moduleRead::real:
            return findAndCreateAgentReplyMcbFloat(modules, moduleAddress, entry.type, replies,
                                                   frame, replyAddress, cmd);
        case moduleRead::text:
            return findAndCreateAgentReplyMcbString(modules, moduleAddress, entry.type, replies,
                                                    frame, replyAddress, cmd);
        case moduleRead::partsText:
            return findAndCreateAgentReplyMcbMultiFrameString(modules, moduleAddress, entry.type,
                                                              replies, frame, replyAddress, cmd);
        }
    }
    return answerUnlisted(replies, address, command, error);
}

bool readChannelValue(moduleList& modules, const cRuvexMcbCanFrame& request, unsigned address,
                      unsigned command, std::vector<cRuvexMcbCanFrame>& replies,
                      vcu::can_communication_error_type& error)
{
    const bool single = (command & 0xF000) == 0x4000;
    cChannelItem item{};
    const channelRead kind = findChannelItem(command & 0x0FFF, item)
                                 ? (single ? item.single : item.selected)
                                 : channelRead::none;
    if (kind == channelRead::none)
        return answerUnlisted(replies, address, command, error);

    cRuvexMcbCanFrame frame;
    const unsigned char moduleAddress = static_cast<unsigned char>(address);
    const int replyAddress = static_cast<int>(address);
    const unsigned short cmd = static_cast<unsigned short>(command);
    if (single) {
        // A request without its channel byte names no channel: no reply.
        if (request.length < 3)
            return false;
        const unsigned char channel = static_cast<unsigned char>(request.byteAt(2));
        switch (kind) {
        case channelRead::ui16:
            return findAndCreateChannelAgentReplyMcbUi16(modules, moduleAddress, channel, item.type,
                                                         replies, frame, replyAddress, cmd);
        case channelRead::ui8:
            return findAndCreateChannelAgentReplyMcbUi8(modules, moduleAddress, channel, item.type,
                                                        replies, frame, replyAddress, cmd);
        case channelRead::real:
            return findAndCreateChannelAgentReplyMcbFloat(
                modules, moduleAddress, channel, item.type, replies, frame, replyAddress, cmd);
        case channelRead::realWithByte:
            return findAndCreateChannelAgentReplyMcbFloatUi8(
                modules, moduleAddress, channel, item.type, replies, frame, replyAddress, cmd);
        case channelRead::none:
            break;
        }
        return false;
    }
    const uint64_t mask = selectedChannels(request);
    switch (kind) {
    case channelRead::ui16:
        return findAndCreateMultiChannelAgentReplyMcbUi16(modules, moduleAddress, mask, item.type,
                                                          replies, frame, replyAddress, cmd);
    case channelRead::ui8:
        return findAndCreateMultiChannelAgentReplyMcbUi8(modules, moduleAddress, mask, item.type,
                                                         replies, frame, replyAddress, cmd);
    case channelRead::real:
        return findAndCreateMultiChannelAgentReplyMcbFloat(modules, moduleAddress, mask, item.type,
                                                           replies, frame, replyAddress, cmd);
    case channelRead::realWithByte:
        return findAndCreateMultiChannelAgentReplyMcbFloatUi8(
            modules, moduleAddress, mask, item.type, replies, frame, replyAddress, cmd);
    case channelRead::none:
        break;
    }
    return false;
}

bool handleRead(moduleList& modules, const cRuvexMcbCanFrame& request, unsigned address,
                unsigned command, bool oneByte, std::vector<cRuvexMcbCanFrame>& replies,
                vcu::can_communication_error_type& error)
{
    unsigned index = 0;
    cDevicePropertyCollection* module =
        findModule(modules, static_cast<unsigned char>(address), index);
    if (module == nullptr) {
        error = vcu::can_error_no_module;
        return false;
    }
    if (oneByte) {
        if (command != cmd_module_information)
            return answerUnlisted(replies, address, command, error);
        cRuvexMcbCanFrame frame;
        frame.createAgentReplyMcsUi32(static_cast<int>(address), cmd_module_information, 0);
        frame.data[6] = static_cast<unsigned char>(module->channels.size() & 0xFF);
        frame.length = 7;
        replies.push_back(frame);
        return true;
    }
    if (command < 0x4000)
        return readModuleValue(modules, *module, request, address, command, replies, error);
    if ((command & 0xF000) == 0x4000 || (command & 0xF000) == 0x6000)
        return readChannelValue(modules, request, address, command, replies, error);
    return answerUnlisted(replies, address, command, error);
}

bool writeModuleValue(cDevicePropertyCollection& module, const cRuvexMcbCanFrame& request,
                      unsigned command, vcu::can_communication_error_type& error)
{
    if (command == cmd_log_on_acknowledge)
        return true;
    for (const cModuleWrite& entry : moduleWrites) {
        if (entry.command != command)
            continue;
        switch (entry.kind) {
        case valueWrite::ui16:
            if (request.length < 4)
                return false;
            static_cast<void>(module.createPropertyIntegerValue(
                entry.type, static_cast<int>(ui16At(request, 2))));  // unchanged is fine
            return true;
        case valueWrite::ui32:
            if (request.length < 6)
                return false;
            static_cast<void>(module.createPropertyIntegerValue(
                entry.type, static_cast<int>(ui32At(request, 2))));
            return true;
        case valueWrite::real:
            if (request.length < 6)
                return false;
            static_cast<void>(module.createPropertyDoubleValue(entry.type, realAt(request, 2)));
            return true;
        default:
            return false;
        }
    }
    error = vcu::can_error_command_not_handled;
    return false;
}

bool writeChannelValue(cDevicePropertyCollection& module, const cRuvexMcbCanFrame& request,
                       unsigned command, vcu::can_communication_error_type& error)
{
    cChannelItem item{};
    if (!findChannelItem(command & 0x0FFF, item) || item.write == valueWrite::none) {
        error = vcu::can_error_command_not_handled;
        return false;
    }
    const unsigned channel = request.byteAt(2);
    // The results of the stores say whether a value changed; a listed write with enough
    // data succeeds either way, except where stated.
    switch (item.write) {
    case valueWrite::ui16:
        if (request.length < 5)
            return false;
        static_cast<void>(module.createSubPropertyIntegerValue(
            channel, item.type, static_cast<int>(ui16At(request, 3))));
        return true;
    case valueWrite::ui8:
        if (request.length < 4)
            return false;
        static_cast<void>(module.createSubPropertyIntegerValue(
            channel, item.type, static_cast<int>(request.byteAt(3))));
        return true;
    case valueWrite::real:
        if (request.length < 7)
            return false;
        static_cast<void>(
            module.createSubPropertyDoubleValue(channel, item.type, realAt(request, 3)));
        return true;
    case valueWrite::eventClear: {
        if (request.length < 5 || channel >= module.channels.size())
            return false;
        int events = 0;
        if (!module.channels[channel].getPropertyValueAsInteger(item.type, events))
            return false;
        const int cleared = static_cast<int>(static_cast<unsigned>(events) & ~ui16At(request, 3));
        static_cast<void>(module.createSubPropertyIntegerValue(channel, item.type, cleared));
        return true;
    }
    case valueWrite::outputMode:
        if (request.length < 4)
            return false;
        static_cast<void>(module.createSubPropertyIntegerValue(
            channel, item.type, static_cast<unsigned char>(request.byteAt(3) - 1)));
        return true;
    case valueWrite::polarity: {
        if (request.length < 4)
            return false;
        const unsigned polarity = request.byteAt(3);
        if (polarity != 0xFF && polarity > 1)
            return false;
        return module.createSubPropertyIntegerValue(channel, item.type,
                                                    polarity == 0xFF ? 0 : int(polarity));
    }
    case valueWrite::none:
    case valueWrite::ui32:
        break;
    }
    return false;
}

bool handleWrite(moduleList& modules, const cRuvexMcbCanFrame& request, unsigned address,
                 unsigned command, bool oneByte, vcu::can_communication_error_type& error)
{
    unsigned index = 0;
    cDevicePropertyCollection* module =
        findModule(modules, static_cast<unsigned char>(address), index);
    if (module == nullptr) {
        error = vcu::can_error_no_module;
        return false;
    }
    if (oneByte) {
        if (command != cmd_log_on) {
            error = vcu::can_error_command_not_handled;
            return false;
        }
        static_cast<void>(module->createPropertyIntegerValue(
            type_connection_status,
            request.byteAt(1) != 0 ? state_logged_on : state_log_on_wanted));
        return true;
    }
    if ((command & 0xF000) == 0x4000)
        return writeChannelValue(*module, request, command, error);
    for (const unsigned ignored : ignoredSelectedWrites)
        if (ignored == command)
            return false;
    if (command < 0x4000)
        return writeModuleValue(*module, request, command, error);
    error = vcu::can_error_command_not_handled;
    return false;
}

bool handleNetworkCommand(moduleList& modules, const cRuvexMcbCanFrame& request,
                          vcu::can_communication_error_type& error)
{
    if ((request.identifier & 0xF0) != 0) {
        error = vcu::can_error_network_identifier;
        return false;
    }
    int state = 0;
    switch (request.byteAt(0) & 0xFC) {
    case 0xC8:
        state = state_after_c8;
        break;
    case 0xCC:
        state = state_after_cc;
        break;
    case 0xC4:
        state = state_log_on_wanted;
        break;
    case 0xF8:
        return true;
    default:
        error = vcu::can_error_command_not_handled;
        return false;
    }
    for (cDevicePropertyCollection& module : modules)
        static_cast<void>(module.createPropertyIntegerValue(type_connection_status, state));
    return true;
}

}  // namespace

cDevicePropertyCollection* findModule(moduleList& modules, unsigned char address, unsigned& index)
{
    for (index = 0; index < modules.size(); ++index) {
        int moduleAddress = 0;
        if (modules[index].getPropertyValueAsInteger(type_can_device_id, moduleAddress) &&
            moduleAddress == address) {
            return &modules[index];
        }
    }
    index = static_cast<unsigned>(modules.size());
    return nullptr;
}

bool handleRequest(moduleList& modules, const cRuvexMcbCanFrame& request,
                   std::vector<cRuvexMcbCanFrame>& replies,
                   vcu::can_communication_error_type& error)
{
    error = vcu::can_error_none;
    const unsigned address = addressOf(request.identifier);
    const bool oneByte = (request.byteAt(0) & 0x80) != 0;
    const unsigned command = oneByte ? request.byteAt(0) : ui16At(request, 0);
    if (request.identifier & id_read)
        return handleRead(modules, request, address, command, oneByte, replies, error);
    if (request.identifier & id_network)
        return handleNetworkCommand(modules, request, error);
    return handleWrite(modules, request, address, command, oneByte, error);
}

bool handlePeriodic(moduleList& modules, std::vector<cRuvexMcbCanFrame>& replies, uint64_t nowMs,
                    uint64_t& lastCallMs)
{
    if (nowMs <= lastCallMs || nowMs - lastCallMs <= logOnSpacingMs)
        return false;
    lastCallMs = nowMs;
    for (cDevicePropertyCollection& module : modules) {
        int state = 0;
        int address = 0;
        if (!module.getPropertyValueAsInteger(type_connection_status, state) ||
            (state != state_log_on_wanted && state != state_log_on_sent) ||
            !module.getPropertyValueAsInteger(type_can_device_id, address)) {
            continue;
        }
        cRuvexMcbCanFrame frame;
        frame.createAgentReply2byte(address, cmd_log_on, 0x00, logOnModuleClass);
        frame.identifier |= id_read;
        replies.push_back(frame);
        static_cast<void>(
            module.createPropertyIntegerValue(type_connection_status, state_log_on_sent));
    }
    return false;
}

// ---- reply finders ---------------------------------------------------------------------------

bool findAndCreateAgentReplyMcbUi16(moduleList& modules, unsigned char address, property_type type,
                                    std::vector<cRuvexMcbCanFrame>& replies,
                                    cRuvexMcbCanFrame& frame, int replyAddress,
                                    unsigned short command)
{
    unsigned index = 0;
    const cDevicePropertyCollection* module = findModule(modules, address, index);
    int value = 0;
    const bool held = module != nullptr && module->getPropertyValueAsInteger(type, value);
    if (held)
        frame.createAgentReplyMcbUi16(replyAddress, command, static_cast<unsigned short>(value));
    else
        frame.createAgentReplyMcbEmpty(replyAddress, command);
    replies.push_back(frame);
    return held;
}

bool findAndCreateAgentReplyMcbUi32(moduleList& modules, unsigned char address, property_type type,
                                    std::vector<cRuvexMcbCanFrame>& replies,
                                    cRuvexMcbCanFrame& frame, int replyAddress,
                                    unsigned short command)
{
    unsigned index = 0;
    const cDevicePropertyCollection* module = findModule(modules, address, index);
    int value = 0;
    const bool held = module != nullptr && module->getPropertyValueAsInteger(type, value);
    frame.createAgentReplyMcbUi32(replyAddress, command, held ? static_cast<unsigned>(value) : 0u);
    replies.push_back(frame);
    return held;
}

bool findAndCreateAgentReplyMcbFloat(moduleList& modules, unsigned char address, property_type type,
                                     std::vector<cRuvexMcbCanFrame>& replies,
                                     cRuvexMcbCanFrame& frame, int replyAddress,
                                     unsigned short command)
{
    unsigned index = 0;
    const cDevicePropertyCollection* module = findModule(modules, address, index);
    float value = 0.0f;
    const bool held = module != nullptr && module->getPropertyValueAsFloat(type, value);
    frame.createAgentReplyMcbFloat(replyAddress, command,
                                   held ? value : std::numeric_limits<float>::quiet_NaN());
    replies.push_back(frame);
    return held;
}

bool findAndCreateAgentReplyMcbString(moduleList& modules, unsigned char address,
                                      property_type type, std::vector<cRuvexMcbCanFrame>& replies,
                                      cRuvexMcbCanFrame& frame, int replyAddress,
                                      unsigned short command)
{
    unsigned index = 0;
    const cDevicePropertyCollection* module = findModule(modules, address, index);
    std::string text;
    const bool held = module != nullptr && module->getPropertyValueAsString(type, text);
    frame.createAgentReplyMcbString(replyAddress, command, held ? text : std::string());
    replies.push_back(frame);
    return held;
}

bool findAndCreateAgentReplyMcsString(moduleList& modules, unsigned char address,
                                      property_type type, std::vector<cRuvexMcbCanFrame>& replies,
                                      cRuvexMcbCanFrame& frame, int replyAddress,
                                      unsigned short command)
{
    unsigned index = 0;
    const cDevicePropertyCollection* module = findModule(modules, address, index);
    std::string text;
    const bool held = module != nullptr && module->getPropertyValueAsString(type, text);
    frame.createAgentReplyMcsString(replyAddress, command, held ? text : std::string());
    replies.push_back(frame);
    return held;
}

bool findAndCreateAgentReplyMcbMultiFrameString(moduleList& modules, unsigned char address,
                                                property_type type,
                                                std::vector<cRuvexMcbCanFrame>& replies,
                                                cRuvexMcbCanFrame& frame, int replyAddress,
                                                unsigned short command)
{
    unsigned index = 0;
    const cDevicePropertyCollection* module = findModule(modules, address, index);
    std::string text;
    if (module == nullptr || !module->getPropertyValueAsString(type, text))
        return false;
    constexpr size_t partSize = 5;
    for (size_t start = 0, part = 0; start < text.size(); start += partSize, ++part) {
        frame.createAgentReplyMcbStringPart(replyAddress, command, text.substr(start, partSize),
                                            static_cast<unsigned>(part));
        replies.push_back(frame);
    }
    return true;
}

bool findAndCreateChannelAgentReplyMcbUi16(moduleList& modules, unsigned char address,
                                           unsigned char channel, property_type type,
                                           std::vector<cRuvexMcbCanFrame>& replies,
                                           cRuvexMcbCanFrame& frame, int replyAddress,
                                           unsigned short command)
{
    unsigned index = 0;
    const cDevicePropertyCollection* module = findModule(modules, address, index);
    return module != nullptr && module->createChannelAgentReplyMcbUi16(
                                    channel, type, replies, frame, replyAddress, command);
}

bool findAndCreateChannelAgentReplyMcbUi8(moduleList& modules, unsigned char address,
                                          unsigned char channel, property_type type,
                                          std::vector<cRuvexMcbCanFrame>& replies,
                                          cRuvexMcbCanFrame& frame, int replyAddress,
                                          unsigned short command)
{
    unsigned index = 0;
    const cDevicePropertyCollection* module = findModule(modules, address, index);
    return module != nullptr && module->createChannelAgentReplyMcbUi8(channel, type, replies, frame,
                                                                      replyAddress, command);
}

bool findAndCreateChannelAgentReplyMcbFloat(moduleList& modules, unsigned char address,
                                            unsigned char channel, property_type type,
                                            std::vector<cRuvexMcbCanFrame>& replies,
                                            cRuvexMcbCanFrame& frame, int replyAddress,
                                            unsigned short command)
{
    unsigned index = 0;
    const cDevicePropertyCollection* module = findModule(modules, address, index);
    return module != nullptr && module->createChannelAgentReplyMcbFloat(
                                    channel, type, replies, frame, replyAddress, command);
}

bool findAndCreateChannelAgentReplyMcbFloatUi8(moduleList& modules, unsigned char address,
                                               unsigned char channel, property_type type,
                                               std::vector<cRuvexMcbCanFrame>& replies,
                                               cRuvexMcbCanFrame& frame, int replyAddress,
                                               unsigned short command)
{
    unsigned index = 0;
    const cDevicePropertyCollection* module = findModule(modules, address, index);
    return module != nullptr && module->createChannelAgentReplyMcbFloatUi8(
                                    channel, type, replies, frame, replyAddress, command);
}

bool findAndCreateMultiChannelAgentReplyMcbUi16(moduleList& modules, unsigned char address,
                                                uint64_t mask, property_type type,
                                                std::vector<cRuvexMcbCanFrame>& replies,
                                                cRuvexMcbCanFrame& frame, int replyAddress,
                                                unsigned short command)
{
    unsigned index = 0;
    const cDevicePropertyCollection* module = findModule(modules, address, index);
    return module != nullptr && module->createMultiChannelAgentReplyMcbUi16(
                                    mask, type, replies, frame, replyAddress, command);
}

bool findAndCreateMultiChannelAgentReplyMcbUi8(moduleList& modules, unsigned char address,
                                               uint64_t mask, property_type type,
                                               std::vector<cRuvexMcbCanFrame>& replies,
                                               cRuvexMcbCanFrame& frame, int replyAddress,
                                               unsigned short command)
{
    unsigned index = 0;
    const cDevicePropertyCollection* module = findModule(modules, address, index);
    return module != nullptr && module->createMultiChannelAgentReplyMcbUi8(
                                    mask, type, replies, frame, replyAddress, command);
}

bool findAndCreateMultiChannelAgentReplyMcbFloat(moduleList& modules, unsigned char address,
                                                 uint64_t mask, property_type type,
                                                 std::vector<cRuvexMcbCanFrame>& replies,
                                                 cRuvexMcbCanFrame& frame, int replyAddress,
                                                 unsigned short command)
{
    unsigned index = 0;
    const cDevicePropertyCollection* module = findModule(modules, address, index);
    return module != nullptr && module->createMultiChannelAgentReplyMcbFloat(
                                    mask, type, replies, frame, replyAddress, command);
}

bool findAndCreateMultiChannelAgentReplyMcbFloatUi8(moduleList& modules, unsigned char address,
                                                    uint64_t mask, property_type type,
                                                    std::vector<cRuvexMcbCanFrame>& replies,
                                                    cRuvexMcbCanFrame& frame, int replyAddress,
                                                    unsigned short command)
{
    unsigned index = 0;
    const cDevicePropertyCollection* module = findModule(modules, address, index);
    return module != nullptr && module->createMultiChannelAgentReplyMcbFloatUi8(
                                    mask, type, replies, frame, replyAddress, command);
}

}  // namespace qv3::mcbAgent
