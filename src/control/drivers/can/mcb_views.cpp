// The views of the modules on a CAN bus: word layouts, module and channel states, and the
// cConnectionData members that build trees, badges, tool tips, menus, enumeration texts,
// spreadsheet rows, curve lists and status-change texts for the pages.
//
// Choices made here for the pages of the control application (their asks leave them open):
// - Names: a module is "Module " and its CAN address, a channel "Channel " and its index;
//   row icons are the module and channel states (mcb_views.h).
// - Crate tree (29): with option 10 a "Connection" row and the connection status (701);
//   with option 5 one row per module (under one "Modules" row, 37, with option 2), else
//   with options 0 and 3 one "Channels" row (40). Without options 2 and 10 the tree holds
//   exactly one row per module, which is what the CAN bit-rate dialog counts.
// - An opened module (38) lists its channels with option 13, else its supply and
//   temperature values; channel rows open an expander with option 7, module rows with 9.
// - Flag words (45, 46, 48, 49, 52, 54 to 57): one flag row (data type 12, the word as value,
//   the bit as bit index) per layout bit in bit order; with option 14 the bits without a
//   type of their own as reserved rows (type 1), so that the 16 bits come complete. Rows
//   only while the word has been read; control bits and masks are writable.
// - Settings (58 crate, 59 module, 60 channel): group heads (expander index 1) with the held
//   values; crate rows carry the refresh mark, so that the device fills them (21, 22, 701,
//   703). Module event masks (473, 362, 570, 571, 572) only with option 18. Writable: ramp
//   speeds, the fine-adjustment and kill bits, masks; of a channel Vset, Iset, the VCT
//   coefficient, trip time and actions, group, output mode and polarity and the event mask.
// - Badges: the item's state first (module: its state text, 8 for "Ok", 30 for an error
//   state, 31 for others; channel: "On" 8 or "Off" 33), then each status bit whose flag
//   class (cDeviceProperty::checkDefinesErrorFlag) reports it active: error 30, warning 31,
//   information 32; a channel also shows its active event bits the same way.
// - Tool tips: with option 15 the name line, then the item's values (module: serial
//   number, firmware, description, channels; channel: Vset, Iset, Vmeas, Imeas), with
//   option 16 a "Status: " line. The crate's line break stands between its two lines only.
// - Menus: a channel offers switching, clearing its events, emergency off and its clearing,
//   and (two-byte modules) the "Polarity" (113 positive, 114 negative) and "Output Modes"
//   (116 + mode) sub-menus; a module clearing its events (132), all-channel commands (158
//   to 162), "Fine Adjustment" (134/135) and "Kill Enable" (136/137) as ticked entries,
//   and, like the crate, "Change CAN bit rate" (148) when asked for: the bit-rate dialog
//   is opened from a module's menu.
// - Spreadsheet rows of a crate or module: Vset and Iset writable with their range over the
//   channels, the measured and nominal values as ranges, On/Off (614) as an enumeration
//   whose value is 1 while every channel is on.
// - Status-change texts: "Status changed to " + the state's text + "." with the severity
//   cDevice gives that state; the first state of an item is kept without a text, and a
//   channel has a state only once its status word (while ramping also its set and
//   measured voltage) has been read.
#include "control/drivers/can/mcb_views.h"

#include <algorithm>
#include <cmath>

#include "control/records/connection_data.h"
#include "control/core/device.h"
#include "control/records/ruvex_common.h"
#include "control/records/ruvex_word_layouts.h"

namespace qv3
{

using namespace deviceProperty;

namespace mcbViews
{

namespace
{

// "Mask Channel 0" to "Mask Channel 15".
constexpr cBit moduleChannelMaskBits[] = {
    {property_type(535), 0},  {property_type(536), 1},  {property_type(537), 2},
    {property_type(538), 3},  {property_type(539), 4},  {property_type(540), 5},
    {property_type(541), 6},  {property_type(542), 7},  {property_type(543), 8},
    {property_type(544), 9},  {property_type(545), 10}, {property_type(546), 11},
    {property_type(547), 12}, {property_type(548), 13}, {property_type(549), 14},
    {property_type(550), 15},
};

const cWordLayout layouts[] = {
    ruvexWords::channelStatusLayout,
    ruvexWords::channelControlLayout,
    ruvexWords::channelEventLayout,
    ruvexWords::channelMaskLayout,
    ruvexWords::moduleStatusLayout,
    ruvexWords::moduleControlLayout,
    ruvexWords::moduleEventLayout,
    ruvexWords::moduleMaskLayout,
    {type_module_event_channel_mask_word, moduleChannelMaskBits},
};

constexpr uint32_t bit(int position)
{
    return uint32_t(1) << position;
}

uint32_t wordOf(const cDevicePropertyCollection& holder, property_type type, bool& held)
{
    int value = 0;
    held = holder.getPropertyValueAsInteger(type, value);
    return static_cast<uint32_t>(value);
}

}  // namespace

const cWordLayout* findLayout(property_type wordType)
{
    for (const cWordLayout& layout : layouts)
        if (layout.wordType == wordType)
            return &layout;
    return nullptr;
}

bool findBitOfType(property_type type, property_type& wordType, int& bitIndex)
{
    for (const cWordLayout& layout : layouts)
        for (const cBit& entry : layout.bits)
            if (entry.type == type) {
                wordType = layout.wordType;
                bitIndex = entry.bit;
                return true;
            }
    return false;
}

bool checkIsLoggedOn(const cDevicePropertyCollection& module)
{
    int state = 0;
    return module.getPropertyValueAsInteger(type_connection_status, state) && state == 5;
}

int getChannelStatus(const cDevicePropertyCollection& channel, bool connected)
{
    if (!connected)
        return status_connecting;
    bool held = false;
    const uint32_t w = wordOf(channel, type_channel_status, held);
    if (!held)
        return status_undefined;
    float measured = 0.0f;
    float set = 0.0f;
    const bool rampingDown = channel.getPropertyValueAsFloat(type_vmeas, measured) &&
                             channel.getPropertyValueAsFloat(type_vset, set) &&
                             std::fabs(measured) > std::fabs(set);
    return cRuvexCommon::getChannelStatusOfWord(w, rampingDown);
}

int getModuleStatus(const cDevicePropertyCollection& module, bool connected)
{
    if (!connected || !checkIsLoggedOn(module))
        return status_connecting;
    bool held = false;
    const uint32_t w = wordOf(module, type_module_status_word, held);
    if (!held)
        return status_undefined;
    return cRuvexCommon::getModuleStatusOfWord(w);
}

std::string getModuleName(const cDevicePropertyCollection& module, unsigned moduleIndex)
{
    int address = 0;
    if (module.getPropertyValueAsInteger(type_can_device_id, address))
        return "Module " + std::to_string(address);
    return "Module " + std::to_string(moduleIndex);
}

std::string getChannelName(unsigned channel)
{
    return "Channel " + std::to_string(channel);
}

bool checkChannelIsOn(const cDevicePropertyCollection& channel)
{
    int word = 0;
    if (channel.getPropertyValueAsInteger(type_switch, word) ||
        channel.getPropertyValueAsInteger(type_channel_status, word))
        return (static_cast<uint32_t>(word) & bit(3)) != 0;
    return false;
}

}  // namespace mcbViews

// ---- the views of the connection data --------------------------------------------------------

namespace
{

using namespace mcbViews;

unsigned asIndex(int index)
{
    return static_cast<unsigned>(index);
}

// The rows of a module's supervision group (its settings tree and its own tree).
constexpr property_type supervisionTypes[] = {type_module_temperature, type_module_supply_5v,
                                              type_module_supply_24v, type_module_supply_minus_24v,
                                              type_error_detection_threshold};

cDeviceProperty makeRow(const cDeviceProperty& request, property_type type, int moduleIndex,
                        int channelIndex)
{
    cDeviceProperty row(type);
    row.deviceId = request.deviceId;
    row.moduleIndex = moduleIndex;
    row.channelIndex = channelIndex;
    row.flagWritable = false;
    return row;
}

cDeviceProperty makeHeader(const cDeviceProperty& request, property_type type,
                           const std::string& name, int moduleIndex, int channelIndex)
{
    cDeviceProperty header = makeRow(request, type, moduleIndex, channelIndex);
    header.name = name;
    header.expanderIndex = 1;
    return header;
}

// A copy of the held value as a row, or nothing when the holder lacks it.
void appendValueRow(const cDeviceProperty& request, const cDevicePropertyCollection& holder,
                    property_type type, int moduleIndex, int channelIndex, bool writable,
                    std::vector<cDeviceProperty>& tree)
{
    const cDeviceProperty* stored = holder.findProperty(type);
    if (stored == nullptr)
        return;
    cDeviceProperty row(*stored);
    row.deviceId = request.deviceId;
    row.moduleIndex = moduleIndex;
    row.channelIndex = channelIndex;
    row.flagWritable = writable;
    row.flagRefresh = false;
    row.expanderIndex = -1;
    tree.push_back(row);
}

cDeviceProperty moduleRow(const cDeviceProperty& request, const cDevicePropertyCollection& module,
                          unsigned moduleIndex, const cDataTreeOptions& options, bool connected)
{
    cDeviceProperty row = makeRow(request, type_module, static_cast<int>(moduleIndex), -1);
    row.name = getModuleName(module, moduleIndex);
    row.status = getModuleStatus(module, connected);
    if (options.flagExpandModules)
        row.expanderIndex = 1;
    return row;
}

cDeviceProperty channelRow(const cDeviceProperty& request, const cDevicePropertyCollection& module,
                           unsigned moduleIndex, unsigned channel, const cDataTreeOptions& options,
                           bool connected)
{
    cDeviceProperty row =
        makeRow(request, type_channel, static_cast<int>(moduleIndex), static_cast<int>(channel));
    row.name = getChannelName(channel);
    row.status = getChannelStatus(module.channels[channel], connected && checkIsLoggedOn(module));
    if (options.flagExpandChannels)
        row.expanderIndex = 1;
    return row;
}

void appendChannelRows(const cDeviceProperty& request, const cDevicePropertyCollection& module,
                       unsigned moduleIndex, const cDataTreeOptions& options, bool connected,
                       std::vector<cDeviceProperty>& tree)
{
    for (unsigned channel = 0; channel < module.channels.size(); ++channel)
        tree.push_back(channelRow(request, module, moduleIndex, channel, options, connected));
}

// One flag row per layout bit (option 14: every bit, the others as reserved rows), while
// the word has been read.
void appendBitRows(const cDeviceProperty& request, const cDevicePropertyCollection& holder,
                   property_type wordType, int moduleIndex, int channelIndex, bool writable,
                   bool reserved, std::vector<cDeviceProperty>& tree)
{
    const cWordLayout* layout = findLayout(wordType);
    int word = 0;
    if (layout == nullptr || !holder.getPropertyValueAsInteger(wordType, word))
        return;
    for (int position = 0; position < 16; ++position) {
        property_type type = type_reserved;
        for (const cBit& entry : layout->bits)
            if (entry.bit == position)
                type = entry.type;
        if (type == type_reserved && !reserved)
            continue;
        cDeviceProperty row = makeRow(request, type, moduleIndex, channelIndex);
        row.dataType = data_flag_uint64;
        row.integerValue = static_cast<uint32_t>(word) & 0xFFFF;
        row.bitIndex = position;
        row.flagWritable = writable && type != type_reserved && type != property_type(553);
        tree.push_back(row);
    }
}

// The badge of a state: "Ok" 8, error states 30, others 31.
cDeviceProperty stateBadge(int status)
{
    cDeviceProperty badge;
    badge.dataType = data_text;
    badge.valueText = cDeviceProperty::getStatusTypeAsString(status);
    if (status == status_ok)
        badge.status = status_ok;
    else if (cDevice::getSeverityForStatusMessage(device_status_type(status)) >= 2 ||
             status == status_undefined)
        badge.status = status == status_undefined ? status_flag_off : status_flag_error;
    else
        badge.status = status_flag_warning;
    return badge;
}

// A badge per active classified bit of the word.
void appendBitBadges(const cDevicePropertyCollection& holder, property_type wordType,
                     std::vector<cDeviceProperty>& flags)
{
    const cWordLayout* layout = findLayout(wordType);
    int word = 0;
    if (layout == nullptr || !holder.getPropertyValueAsInteger(wordType, word))
        return;
    for (const cBit& entry : layout->bits) {
        bool error = false;
        bool inverted = false;
        int kind = -1;
        cDeviceProperty::checkDefinesErrorFlag(entry.type, error, inverted, kind);
        const bool set = (static_cast<uint32_t>(word) & (uint32_t(1) << entry.bit)) != 0;
        if (set == inverted)
            continue;
        int status = -1;
        if (error)
            status = status_flag_error;
        else if (kind == 1)
            status = status_flag_warning;
        else if (kind == 2)
            status = status_flag_information;
        if (status < 0)
            continue;
        cDeviceProperty badge(entry.type);
        badge.status = status;
        flags.push_back(badge);
    }
}

std::string valueLine(const cDevicePropertyCollection& holder, property_type type,
                      const std::string& label)
{
    const cDeviceProperty* stored = holder.findProperty(type);
    if (stored == nullptr || stored->dataType == data_none)
        return {};
    if (stored->checkIsReal() && std::isnan(stored->doubleValue))
        return {};
    return label + ": " + stored->getValueAsString(true, true) + "\n";
}

// Stores the new state in the holder's 491; the text of a change (empty for none and for
// the first state).
std::string noteStatus(cDevicePropertyCollection& holder, int status, unsigned& severity)
{
    severity = 0;
    const cDeviceProperty* last = holder.findProperty(type_status_badge);
    const bool first = last == nullptr;
    if (!first && last->status == status)
        return {};
    cDeviceProperty state(type_status_badge, cDeviceProperty::getStatusTypeAsString(status));
    state.integerValue = status;
    state.status = status;
    holder.insertProperty(state);
    if (first)
        return {};
    severity = cDevice::getSeverityForStatusMessage(device_status_type(status));
    return "Status changed to " + cDeviceProperty::getStatusTypeAsString(status) + ".";
}

void appendIntervalValues(const std::vector<const cDevicePropertyCollection*>& channels,
                          cDeviceProperty& cell)
{
    std::vector<double> values;
    for (const cDevicePropertyCollection* channel : channels) {
        const cDeviceProperty* stored = channel->findProperty(cell.type);
        if (stored != nullptr && stored->checkIsReal() && !std::isnan(stored->doubleValue))
            values.push_back(stored->doubleValue);
    }
    cell.defineDoubleInterval(values);
}

}  // namespace

bool cConnectionData::updateItemImpl(cDeviceProperty& request, bool connected, bool& result) const
{
    const unsigned moduleIndex = asIndex(request.moduleIndex);
    const bool channelItem = request.type == type_channel || request.type == type_channel_name ||
                             ((request.type == type_status_badge || request.type == type_on_off) &&
                              request.channelIndex != -1);
    const bool moduleItem = request.type == type_module || request.type == type_module_slot ||
                            (request.type == type_status_badge && request.channelIndex == -1);
    if (!channelItem && !moduleItem)
        return false;
    result = false;
    if (moduleIndex >= modules.size())
        return true;
    const cDevicePropertyCollection& module = modules[moduleIndex];
    int status = 0;
    if (moduleItem) {
        status = getModuleStatus(module, connected);
        if (request.type != type_status_badge)
            request.name = getModuleName(module, moduleIndex);
    } else {
        const unsigned channel = asIndex(request.channelIndex);
        if (channel >= module.channels.size())
            return true;
        status = getChannelStatus(module.channels[channel], connected && checkIsLoggedOn(module));
        if (request.type == type_on_off) {
            request.dataType = data_enum_int;
            request.integerValue = checkChannelIsOn(module.channels[channel]) ? 1 : 0;
            request.enumTexts = {"Off", "On"};
            request.flagWritable = true;
            result = true;
            return true;
        }
        if (request.type != type_status_badge)
            request.name = getChannelName(channel);
    }
    request.status = status;
    if (request.type == type_status_badge) {
        request.dataType = data_text;
        request.valueText = cDeviceProperty::getStatusTypeAsString(status);
        request.integerValue = status;
    }
    result = true;
    return true;
}

bool cConnectionData::generateDataTreeLocked(const cDeviceProperty& request,
                                             std::vector<cDeviceProperty>& tree,
                                             const cDataTreeOptions& options, bool connected,
                                             int status, const std::string& connectionText) const
{
    tree.clear();
    const unsigned moduleIndex = asIndex(request.moduleIndex);
    const cDevicePropertyCollection* module =
        moduleIndex < modules.size() ? &modules[moduleIndex] : nullptr;
    const unsigned channel = asIndex(request.channelIndex);
    const cDevicePropertyCollection* channelData =
        module != nullptr && channel < module->channels.size() ? &module->channels[channel]
                                                               : nullptr;
    const bool reserved = options.flagShowReservedBits;
    const int m = request.moduleIndex;
    const int c = request.channelIndex;

    switch (request.type) {
    case type_crate: {
        if (options.flagShowCrateInformation) {
            cDeviceProperty connection = makeRow(request, type_text_value, -1, -1);
            connection.name = "Connection";
            connection.dataType = data_text;
            connection.valueText = connectionText;
            tree.push_back(connection);
            cDeviceProperty state = makeRow(request, type_connection_status, -1, -1);
            state.dataType = data_text;
            state.valueText = cDeviceProperty::getStatusTypeAsString(status);
            state.integerValue = status;
            state.status = status;
            tree.push_back(state);
        }
        if (options.flagShowModules) {
            if (options.flagGroupModules) {
                tree.push_back(makeHeader(request, type_modules, "Modules", -1, -1));
            } else {
                for (unsigned i = 0; i < modules.size(); ++i)
                    tree.push_back(moduleRow(request, modules[i], i, options, connected));
            }
        } else if (options.flagGroupChannels && options.flagShowChannels) {
            tree.push_back(makeHeader(request, type_channels, "Channels", -1, -1));
        }
        return true;
    }
    case type_modules:
        for (unsigned i = 0; i < modules.size(); ++i)
            tree.push_back(moduleRow(request, modules[i], i, options, connected));
        return true;
    case type_module:
        if (module == nullptr)
            return false;
        if (options.flagShowModuleChannels) {
            appendChannelRows(request, *module, moduleIndex, options, connected, tree);
        } else {
            for (const property_type type :
                 {type_module_temperature, type_module_supply_5v, type_module_supply_24v})
                appendValueRow(request, *module, type, m, -1, false, tree);
        }
        return true;
    case type_module_channels:
        if (module == nullptr)
            return false;
        appendChannelRows(request, *module, moduleIndex, options, connected, tree);
        return true;
    case type_channels:
        if (module != nullptr) {
            appendChannelRows(request, *module, moduleIndex, options, connected, tree);
            return true;
        }
        if (request.moduleIndex != -1)
            return false;
        for (unsigned i = 0; i < modules.size(); ++i)
            appendChannelRows(request, modules[i], i, options, connected, tree);
        return true;
    case type_channel_control_flags:
    case type_channel_status_flags:
    case type_channel_event_flags:
    case type_channel_event_mask: {
        if (channelData == nullptr)
            return false;
        const property_type word = request.type == type_channel_control_flags  ? type_switch
                                   : request.type == type_channel_status_flags ? type_channel_status
                                   : request.type == type_channel_event_flags
                                       ? type_channel_event_word
                                       : type_channel_event_mask_word;
        const bool writable =
            request.type == type_channel_control_flags || request.type == type_channel_event_mask;
        appendBitRows(request, *channelData, word, m, c, writable, reserved, tree);
        return true;
    }
    case type_module_status_flags:
    case type_module_control_flags:
    case type_module_event_flags:
    case type_module_event_mask:
    case type_module_event_channel_mask: {
        if (module == nullptr)
            return false;
        const property_type word =
            request.type == type_module_status_flags    ? type_module_status_word
            : request.type == type_module_control_flags ? type_module_control_word
            : request.type == type_module_event_flags   ? type_module_event_status_word
            : request.type == type_module_event_mask    ? type_module_event_mask_word
                                                        : type_module_event_channel_mask_word;
        const bool writable =
            request.type != type_module_status_flags && request.type != type_module_event_flags;
        appendBitRows(request, *module, word, m, -1, writable, reserved, tree);
        return true;
    }
    case type_crate_properties: {
        tree.push_back(makeHeader(request, type_text_value, "Connection", -1, -1));
        for (const property_type type : {type_connection_url, type_connection_type,
                                         type_connection_status, type_current_can_bit_rate}) {
            cDeviceProperty row = makeRow(request, type, -1, -1);
            row.flagRefresh = true;
            if (type == type_connection_url) {
                row.dataType = data_text;
                row.valueText = connectionText;
            } else if (type == type_connection_status) {
                row.dataType = data_text;
                row.valueText = cDeviceProperty::getStatusTypeAsString(status);
                row.integerValue = status;
                row.status = status;
            }
            tree.push_back(row);
        }
        return true;
    }
    case type_module_properties: {
        if (module == nullptr)
            return false;
        tree.push_back(makeHeader(request, type_text_value, "Identification", m, -1));
        for (const property_type type :
             {type_can_device_id, type_serial_number, type_firmware, type_firmware_release_number,
              type_description, type_number_of_channels, type_can_bit_rate})
            appendValueRow(request, *module, type, m, -1, false, tree);
        tree.push_back(makeHeader(request, type_module_supervision, "", m, -1));
        for (const property_type type : supervisionTypes)
            appendValueRow(request, *module, type, m, -1, false, tree);
        tree.push_back(makeHeader(request, type_text_value, "Settings", m, -1));
        appendValueRow(request, *module, type_voltage_ramp_speed, m, -1, true, tree);
        appendValueRow(request, *module, type_current_ramp_speed, m, -1, true, tree);
        for (const property_type type : {type_hardware_voltage_limit, type_hardware_current_limit,
                                         type_adc_sample_rate, type_adc_filter_size})
            appendValueRow(request, *module, type, m, -1, false, tree);
        std::vector<cDeviceProperty> control;
        appendBitRows(request, *module, type_module_control_word, m, -1, true, false, control);
        for (const cDeviceProperty& row : control)
            if (row.type == property_type(554) || row.type == property_type(555))
                tree.push_back(row);
        if (options.flagOption18) {
            tree.push_back(makeHeader(request, type_module_event_mask, "Event Mask", m, -1));
            for (const property_type type :
                 {type_module_event_mask_word, type_module_event_channel_status,
                  type_module_event_channel_mask_word, type_module_event_group_status,
                  type_module_event_group_mask})
                appendValueRow(request, *module, type, m, -1,
                               type == type_module_event_mask_word ||
                                   type == type_module_event_channel_mask_word ||
                                   type == type_module_event_group_mask,
                               tree);
        }
        return true;
    }
    case type_channel_properties: {
        if (channelData == nullptr)
            return false;
        tree.push_back(makeHeader(request, type_channel_values, "", m, c));
        for (const property_type type :
             {type_vset, type_iset, type_vnom, type_inom, type_vbound, type_ibound})
            appendValueRow(request, *channelData, type, m, c,
                           type == type_vset || type == type_iset, tree);
        tree.push_back(makeHeader(request, type_text_value, "Output", m, c));
        for (const property_type type : {type_output_mode_index, type_output_polarity}) {
            const size_t before = tree.size();
            appendValueRow(request, *channelData, type, m, c, true, tree);
            if (tree.size() > before) {
                cDeviceProperty& row = tree.back();
                std::vector<std::string> texts;
                getEnumValuesLocked(row, texts);
                row.enumTexts = texts;
                row.convertToEnum();
            }
        }
        tree.push_back(makeHeader(request, type_text_value, "Output Supervision", m, c));
        for (const property_type type :
             {type_channel_delayed_trip_time, type_delayed_trip_action,
              type_external_inhibit_action, type_group_index, type_vct_coefficient,
              type_external_temperature, type_external_resistor})
            appendValueRow(request, *channelData, type, m, c,
                           type != type_external_temperature && type != type_external_resistor,
                           tree);
        tree.push_back(makeHeader(request, type_channel_event_mask, "Event Mask", m, c));
        appendBitRows(request, *channelData, type_channel_event_mask_word, m, c, true, false, tree);
        return true;
    }
    case type_module_supervision:
        if (module == nullptr)
            return false;
        for (const property_type type : supervisionTypes)
            appendValueRow(request, *module, type, m, -1, false, tree);
        return true;
    default:
        return false;
    }
}

void cConnectionData::generateStatusFlagsLocked(const cDeviceProperty& property,
                                                std::vector<cDeviceProperty>& flags,
                                                const cDataTreeOptions& /*options*/,
                                                bool connected) const
{
    const unsigned moduleIndex = asIndex(property.moduleIndex);
    if ((property.type != type_module && property.type != type_channel) ||
        moduleIndex >= modules.size())
        return;
    const cDevicePropertyCollection& module = modules[moduleIndex];
    const cDevicePropertyCollection* channel = nullptr;
    if (property.type == type_channel) {
        const unsigned index = asIndex(property.channelIndex);
        if (index >= module.channels.size())
            return;
        channel = &module.channels[index];
    }
    if (!connected) {
        cDeviceProperty connecting;
        connecting.dataType = data_text;
        connecting.valueText = "Connecting";
        connecting.status = status_flag_error;
        flags.push_back(connecting);
    }
    if (channel == nullptr) {
        flags.push_back(stateBadge(getModuleStatus(module, connected)));
        appendBitBadges(module, type_module_status_word, flags);
        return;
    }
    const bool on = checkChannelIsOn(*channel);
    cDeviceProperty state(property_type(on ? 269 : 482));
    state.status = on ? status_ok : status_flag_off;
    flags.push_back(state);
    appendBitBadges(*channel, type_channel_status, flags);
    appendBitBadges(*channel, type_channel_event_word, flags);
}

std::string cConnectionData::generateToolTipLocked(const cDeviceProperty& property,
                                                   const cDataTreeOptions& options, bool connected,
                                                   int status,
                                                   const std::string& connectionText) const
{
    if (property.type == type_crate) {
        std::string text;
        if (options.flagShowNames)
            text = "Connection: " + connectionText;
        if (options.flagShowStatus) {
            if (!text.empty())
                text += "\n";
            text += "Status: " + cDeviceProperty::getStatusTypeAsString(status);
        }
        return text;
    }
    const unsigned moduleIndex = asIndex(property.moduleIndex);
    if ((property.type != type_module && property.type != type_channel) ||
        moduleIndex >= modules.size())
        return {};
    const cDevicePropertyCollection& module = modules[moduleIndex];
    std::string text;
    int state = 0;
    if (property.type == type_module) {
        if (options.flagShowNames)
            text += getModuleName(module, moduleIndex) + "\n";
        text += valueLine(module, type_serial_number, "Serial Number");
        text += valueLine(module, type_firmware, "Firmware");
        text += valueLine(module, type_firmware_release_number, "Firmware Release");
        text += valueLine(module, type_description, "Description");
        text += "Channels: " + std::to_string(module.channels.size()) + "\n";
        state = getModuleStatus(module, connected);
    } else {
        const unsigned channel = asIndex(property.channelIndex);
        if (channel >= module.channels.size())
            return {};
        const cDevicePropertyCollection& data = module.channels[channel];
        if (options.flagShowNames)
            text += getModuleName(module, moduleIndex) + " | " + getChannelName(channel) + "\n";
        text += valueLine(data, type_vset, "Vset");
        text += valueLine(data, type_iset, "Iset");
        text += valueLine(data, type_vmeas, "Vmeas");
        text += valueLine(data, type_imeas, "Imeas");
        state = getChannelStatus(data, connected && checkIsLoggedOn(module));
    }
    if (options.flagShowStatus)
        text += "Status: " + cDeviceProperty::getStatusTypeAsString(state) + "\n";
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

bool cConnectionData::getDeviceMenuLocked(const cDeviceProperty& property,
                                          device::cDeviceMenuEntry& menu,
                                          const device::cDeviceMenuOptions& options,
                                          bool /*connected*/, bool canFlag) const
{
    menu.subEntries.clear();
    const bool bitRate = canFlag && options.flagShowCanBitRate;
    const unsigned moduleIndex = asIndex(property.moduleIndex);
    const unsigned channelIndex = asIndex(property.channelIndex);
    const cDevicePropertyCollection* module =
        moduleIndex < modules.size() ? &modules[moduleIndex] : nullptr;
    if (module != nullptr && channelIndex < module->channels.size()) {
        const cDevicePropertyCollection& channel = module->channels[channelIndex];
        const bool on = checkChannelIsOn(channel);
        menu.pushEntry(type_switch_on, "Switch Channel On", !on, false, false);
        menu.pushEntry(type_switch_off, "Switch Channel Off", on, false, false);
        menu.pushEntry(type_clear_channel_events, "Clear Channel Events", true, false, false);
        menu.pushEntry(type_emergency_off, "Emergency Off", true, false, false);
        menu.pushEntry(type_clear_emergency, "Clear Emergency", true, false, false);
        if (!module->checkIsMcsModule()) {
            int polarity = 0;
            if (channel.getPropertyValueAsInteger(type_output_polarity, polarity)) {
                device::cDeviceMenuEntry& sub = menu.pushSubEntry("Polarity", type_none);
                sub.pushEntry(type_output_polarity_positive, "Positive", polarity != 1,
                              polarity == 1, true);
                sub.pushEntry(type_output_polarity_negative, "Negative", polarity == 1,
                              polarity != 1, true);
            }
            device::cDeviceFlags flags;
            channel.getChannelDeviceFlags(flags);
            if (!flags.outputModeNames.empty()) {
                device::cDeviceMenuEntry& sub = menu.pushSubEntry("Output Modes", type_none);
                for (unsigned mode = 0; mode < flags.outputModeNames.size() && mode < 16; ++mode) {
                    const bool current = static_cast<int>(mode) == flags.outputModeIndex;
                    sub.pushEntry(property_type(type_output_mode_first + mode),
                                  flags.outputModeNames[mode], !current, current, true);
                }
            }
        }
        return true;
    }
    if (module != nullptr && property.channelIndex == -1) {
        menu.pushEntry(type_clear_module_events, "Clear Events", true, false, false);
        menu.pushEntry(type_switch_all_channels_on, "Switch All Channels On", true, false, false);
        menu.pushEntry(type_switch_all_channels_off, "Switch All Channels Off", true, false, false);
        menu.pushEntry(type_clear_all_channel_events, "Clear All Channels Events", true, false,
                       false);
        menu.pushEntry(type_emergency_off_all_channels, "Emergency Off For All Channels", true,
                       false, false);
        menu.pushEntry(type_clear_emergency_all_channels, "Clear Emergency For All Channels", true,
                       false, false);
        int control = 0;
        if (!module->checkIsMcsModule() &&
            module->getPropertyValueAsInteger(type_module_control_word, control)) {
            const bool fine = (control & (1 << 12)) != 0;
            const bool kill = (control & (1 << 14)) != 0;
            menu.pushEntry(fine ? type_fine_adjustment_off : type_fine_adjustment_on,
                           "Fine Adjustment", true, fine, true);
            menu.pushEntry(kill ? type_kill_off : type_kill_on, "Kill Enable", true, kill, true);
        }
        if (bitRate)
            menu.pushEntry(type_change_can_bit_rate, "Change CAN bit rate", true, false, false);
        return true;
    }
    menu.pushEntry(type_reconnect, "Reconnect", true, false, false);
    if (bitRate)
        menu.pushEntry(type_change_can_bit_rate, "Change CAN bit rate", true, false, false);
    return true;
}

void cConnectionData::getEnumValuesLocked(const cDeviceProperty& property,
                                          std::vector<std::string>& texts) const
{
    switch (property.type) {
    case type_output_mode_index: {
        const cDevicePropertyCollection* channel = findChannel(property);
        if (channel == nullptr)
            return;
        device::cDeviceFlags flags;
        channel->getChannelDeviceFlags(flags);
        texts.insert(texts.end(), flags.outputModeNames.begin(), flags.outputModeNames.end());
        return;
    }
    case type_output_polarity:
        texts.push_back("Negative");
        texts.push_back("Positive");
        return;
    case type_on_off:
        if (property.channelIndex != -1) {
            texts.push_back("Off");
            texts.push_back("On");
            return;
        }
        break;
    default:
        break;
    }
    std::vector<bool> marks;
    cRuvexCommon::getEnumValues(property, texts, marks);
}

bool cConnectionData::defineSpreadsheetRowLocked(const cDeviceProperty& property,
                                                 std::vector<cDeviceProperty>& row) const
{
    std::vector<const cDevicePropertyCollection*> channels;
    bool values = true;
    switch (property.type) {
    case type_system:
        values = false;
        break;
    case type_crate:
    case type_serial_device:
    case type_can_connection:
        for (const cDevicePropertyCollection& module : modules)
            for (const cDevicePropertyCollection& channel : module.channels)
                channels.push_back(&channel);
        break;
    case type_module: {
        const cDevicePropertyCollection* module = findModule(property);
        if (module == nullptr)
            return false;
        for (const cDevicePropertyCollection& channel : module->channels)
            channels.push_back(&channel);
        break;
    }
    default:
        return false;
    }
    for (cDeviceProperty& cell : row) {
        switch (cell.type) {
        case type_vset:
        case type_iset:
            cell.flagWritable = true;
            cell.dataType = data_double;
            if (values)
                appendIntervalValues(channels, cell);
            break;
        case type_vmeas:
        case type_imeas:
        case type_vnom:
        case type_inom:
        case type_vbound:
        case type_ibound:
            if (values)
                appendIntervalValues(channels, cell);
            break;
        case type_on_off: {
            cell.flagWritable = true;
            cell.dataType = data_enum_int;
            std::vector<bool> marks;
            cell.enumTexts.clear();
            cRuvexCommon::getEnumValues(cell, cell.enumTexts, marks);
            const bool allOn =
                !channels.empty() && std::all_of(channels.begin(), channels.end(),
                                                 [](const cDevicePropertyCollection* c) {
                                                     return checkChannelIsOn(*c);
                                                 });
            cell.integerValue = values && allOn ? 1 : 0;
            break;
        }
        default:
            break;
        }
    }
    return true;
}

void cConnectionData::getAssociatedCurvesLocked(const cDeviceProperty& property,
                                                std::vector<vcu::cCurveDefinition>& curves) const
{
    const auto appendModule = [&curves](const cDevicePropertyCollection& module) {
        curves.insert(curves.end(), module.curves.begin(), module.curves.end());
        for (const cDevicePropertyCollection& channel : module.channels)
            curves.insert(curves.end(), channel.curves.begin(), channel.curves.end());
    };
    if (property.type == type_crate || property.type == type_can_connection) {
        for (const cDevicePropertyCollection& module : modules)
            appendModule(module);
        return;
    }
    const cDevicePropertyCollection* module = findModule(property);
    if (module == nullptr)
        return;
    if (property.channelIndex == -1) {
        appendModule(*module);
        return;
    }
    const cDevicePropertyCollection* channel = findChannel(property);
    if (channel != nullptr)
        curves.insert(curves.end(), channel->curves.begin(), channel->curves.end());
}

std::string cConnectionData::generateLogMessageForModuleStatusChange(unsigned moduleIndex,
                                                                     bool connected,
                                                                     unsigned& severity)
{
    severity = 0;
    if (moduleIndex >= modules.size())
        return {};
    cDevicePropertyCollection& module = modules[moduleIndex];
    return noteStatus(module, getModuleStatus(module, connected), severity);
}

std::string cConnectionData::generateLogMessageForChannelStatusChange(unsigned moduleIndex,
                                                                      unsigned channel,
                                                                      bool connected,
                                                                      unsigned& severity)
{
    severity = 0;
    if (moduleIndex >= modules.size() || channel >= modules[moduleIndex].channels.size())
        return {};
    cDevicePropertyCollection& module = modules[moduleIndex];
    cDevicePropertyCollection& data = module.channels[channel];
    const bool moduleConnected = connected && checkIsLoggedOn(module);
    // A state is only known once the status word (and, while ramping, both voltages that
    // tell the direction) has been read: nothing is kept before.
    int word = 0;
    float volts = 0.0f;
    if (moduleConnected &&
        (!data.getPropertyValueAsInteger(type_channel_status, word) ||
         ((word & (1 << 4)) != 0 && (!data.getPropertyValueAsFloat(type_vset, volts) ||
                                     !data.getPropertyValueAsFloat(type_vmeas, volts)))))
        return {};
    return noteStatus(data, getChannelStatus(data, moduleConnected), severity);
}

// ---- the collection's channel flags ----------------------------------------------------------

void cDevicePropertyCollection::getChannelDeviceFlags(device::cDeviceFlags& flags) const
{
    int value = 0;
    if (getPropertyValueAsInteger(type_output_polarity, value))
        flags.outputPolarity = value;
    if (getPropertyValueAsInteger(type_output_mode_index, value))
        flags.outputModeIndex = value;
    for (unsigned mode = 0; mode < 15; ++mode) {
        const std::string name = convertOutputModeToString(mode);
        if (name.empty())
            break;
        flags.outputModeNames.push_back(name);
    }
}

}  // namespace qv3
