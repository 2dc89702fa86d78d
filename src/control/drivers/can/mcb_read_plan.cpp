// The read plan of the power-supply CAN driver and the decoding of replies. The items
// follow the emulated module's request tables (mcb_agent.cpp): what it answers is what the
// driver reads, with the firmware release going to 581.
#include "control/drivers/can/mcb_read_plan.h"

#include <bit>
#include <cmath>
#include <string>

#include "control/live_data/qv_wp_data_section.h"

namespace qv3::mcbReadPlan
{

using namespace deviceProperty;

namespace
{

constexpr cReadItem modeItem(unsigned index)
{
    // 0x6150 to 0x615F: Vmode[0] to [15] (632 ...); 0x6160 to 0x616F: Imode[0] to [15].
    return {static_cast<unsigned short>(0x6150 + index),
            property_type((index < 16 ? type_vmode_first : type_imode_first - 16) + index),
            form_float, level_channels, 5 + index};
}

// Slot i is entry i.
constexpr cReadItem readItems[slot_count] = {
    {0x1200, type_serial_number, form_ui32, level_module, 0},
    {0x1203, type_firmware, form_text, level_module, 1},
    {0x1209, type_description, form_text_parts, level_module, 2},
    {0x1201, type_firmware_release_number, form_release, level_module, 3},
    {0xE0, type_number_of_channels, form_module_channels, level_module, 4},
    modeItem(0),
    modeItem(1),
    modeItem(2),
    modeItem(3),
    modeItem(4),
    modeItem(5),
    modeItem(6),
    modeItem(7),
    modeItem(8),
    modeItem(9),
    modeItem(10),
    modeItem(11),
    modeItem(12),
    modeItem(13),
    modeItem(14),
    modeItem(15),
    modeItem(16),
    modeItem(17),
    modeItem(18),
    modeItem(19),
    modeItem(20),
    modeItem(21),
    modeItem(22),
    modeItem(23),
    modeItem(24),
    modeItem(25),
    modeItem(26),
    modeItem(27),
    modeItem(28),
    modeItem(29),
    modeItem(30),
    modeItem(31),
    {0x6000, type_channel_status, form_ui16, level_channels, 37},
    {0x6001, type_switch, form_ui16, level_channels, 38},
    {0x6002, type_channel_event_word, form_ui16, level_channels, 39},
    {0x6003, type_channel_event_mask_word, form_ui16, level_channels, 40},
    {0x6100, type_vset, form_float, level_channels, 41},
    {0x6101, type_iset, form_float, level_channels, 42},
    {0x6102, type_vmeas, form_float, level_channels, 43},
    {0x6103, type_imeas, form_float, level_channels, 44},
    {0x1102, type_hardware_voltage_limit, form_float, level_module, 45},
    {0x1103, type_hardware_current_limit, form_float, level_module, 46},
    {0x6104, type_vbound, form_float, level_channels, 47},
    {0x6105, type_ibound, form_float, level_channels, 48},
    {0x6106, type_vnom, form_float, level_channels, 49},
    {0x6141, type_output_polarity, form_ui8, level_channels, 50},
    {0x6140, type_output_mode_index, form_ui8, level_channels, 51},
    {0x6107, type_inom, form_float, level_channels, 52},
    {0x6005, type_channel_delayed_trip_time, form_ui16, level_channels, 53},
    {0x6006, type_delayed_trip_action, form_ui8, level_channels, 54},
    {0x6007, type_external_inhibit_action, form_ui8, level_channels, 55},
    {0x1000, type_module_status_word, form_ui16, level_module, 56},
    {0x1001, type_module_control_word, form_ui16, level_module, 57},
    {0x1002, type_module_event_status_word, form_ui16, level_module, 58},
    {0x1003, type_module_event_mask_word, form_ui16, level_module, 59},
    {0x1004, type_module_event_channel_status, form_ui16, level_module, 60},
    {0x6120, type_vct_coefficient, form_float, level_channels, 61},
    {0x6122, type_external_resistor, form_float, level_channels, 62},
    {0x6200, type_group_index, form_ui8, level_channels, 63},
    {0x1005, type_module_event_channel_mask_word, form_ui16, level_module, 64},
    {0x1006, type_module_event_group_status, form_ui16, level_module, 65},
    {0x1007, type_module_event_group_mask, form_ui16, level_module, 66},
    {0x1100, type_voltage_ramp_speed, form_float, level_module, 67},
    {0x1101, type_current_ramp_speed, form_float, level_module, 68},
    {0x1104, type_module_supply_24v, form_float, level_module, 69},
    {0x1105, type_module_supply_5v, form_float, level_module, 70},
    {0x1090, type_values_changed_counter, form_ui32, level_module, 71},
    {0x1106, type_module_temperature, form_float, level_module, 72},
    {0x1107, type_error_detection_threshold, form_float, level_module, 73},
    {0x1204, type_adc_sample_rate, form_ui16, level_module, 74},
    {0x1205, type_adc_filter_size, form_ui16, level_module, 75},
    {0x2002, type_module_supply_5v, form_supplies, level_module, 76},
    {0x2001, type_module_temperature, form_temperature, level_module, 77},
    {0x6109, type_current_with_range, form_float_byte, level_channels, 78},
    {0x1202, type_can_bit_rate, form_ui16, level_module, 79},
    {0x6121, type_external_temperature, form_float, level_channels, 80},
};

constexpr bool checkSlotsInOrder()
{
    for (unsigned i = 0; i < slot_count; ++i)
        if (readItems[i].slot != i)
            return false;
    return true;
}
static_assert(checkSlotsInOrder(), "read-plan slot i must be entry i");

constexpr unsigned twoByteIdentification[] = {
    4,  0,  1,  3,  2,  79, 45, 46, 47, 48, 49, 52, 5,  6,  7,  8,
    9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
    25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 73, 74, 75, entry_create_curves};
constexpr unsigned oneByteIdentification[] = {4, entry_create_curves};
constexpr unsigned twoByteMeasurement[] = {43, 44, 37, 56};
constexpr unsigned oneByteMeasurement[] = {4};
constexpr unsigned twoByteSettings[] = {38, 41, 42, 39, 40, 57, 58, 59, 60, 64, 65, 66, 67, 68, 69,
                                        70, 72, 77, 76, 71, 53, 54, 55, 61, 80, 62, 63, 50, 51, 78};

// Characters from `first` to the end of the frame or the first NUL, at most `maximum`.
std::string textAt(const cRuvexMcbCanFrame& frame, unsigned first, unsigned maximum)
{
    std::string text;
    for (unsigned i = first; i < frame.usedLength() && text.size() < maximum; ++i) {
        if (frame.data[i] == 0)
            break;
        text.push_back(static_cast<char>(frame.data[i]));
    }
    return text;
}

void pushCurves(const cDevicePropertyCollection& holder, property_type type, double timeSeconds,
                double value)
{
    for (const vcu::cCurveDefinition& curve : holder.curves)
        if (curve.propertyType == type && curve.section != nullptr && curve.variableIndex >= 0)
            curve.section->lockAndPushData(static_cast<unsigned>(curve.variableIndex), timeSeconds,
                                           value);
}

// Stores an unsigned 32-bit value with data type 5; true when it changed.
bool storeUnsigned(cDevicePropertyCollection& holder, property_type type, uint32_t value)
{
    const cDeviceProperty* stored = holder.findProperty(type);
    if (stored != nullptr && stored->dataType == data_uint64 &&
        static_cast<uint64_t>(stored->integerValue) == value)
        return false;
    holder.insertProperty(cDeviceProperty(type, static_cast<uint64_t>(value)));
    return true;
}

bool storeReal(cDevicePropertyCollection& holder, property_type type, double value,
               double timeSeconds)
{
    const bool changed = holder.createPropertyDoubleValue(type, value);
    pushCurves(holder, type, timeSeconds, value);
    return changed;
}

bool storeInteger(cDevicePropertyCollection& holder, property_type type, int value)
{
    // createPropertyIntegerValue refuses a present property without an integral value.
    const cDeviceProperty* stored = holder.findProperty(type);
    if (stored != nullptr && stored->dataType == data_none) {
        holder.insertProperty(cDeviceProperty(type, value));
        return true;
    }
    return holder.createPropertyIntegerValue(type, value);
}

bool decodeDescriptionPart(cDevicePropertyCollection& module, const cRuvexMcbCanFrame& frame,
                           cDecodeResult& result)
{
    if (frame.usedLength() < 3)
        return false;
    const unsigned part = frame.byteAt(2);
    if (part > 15)
        return false;
    const std::string piece = textAt(frame, 3, 5);
    result.lastPart = piece.size() < 5;
    std::string text;
    if (part > 0) {
        static_cast<void>(module.getPropertyValueAsString(type_description, text));
        if (text.size() < 5 * part)
            return false;  // an earlier part is missing: keep what is held
        text.resize(5 * part);
    }
    text += piece;
    std::string old;
    if (module.getPropertyValueAsString(type_description, old) && old == text)
        return false;
    static_cast<void>(module.createPropertyStringValue(type_description, text));
    return true;
}

bool decodeChannelCount(cDevicePropertyCollection& module, const cRuvexMcbCanFrame& frame,
                        cDecodeResult& result)
{
    if (frame.usedLength() < 7)
        return false;
    unsigned count = frame.byteAt(6);
    if (count > maximumChannels)
        count = maximumChannels;
    const bool changed = storeInteger(module, type_number_of_channels, static_cast<int>(count));
    if (module.channels.size() != count) {
        module.channels.resize(count);
        result.channelsChanged = true;
        if (module.channelCounter >= count)
            module.channelCounter = 0;
        if (module.measurementChannelCounter >= count)
            module.measurementChannelCounter = 0;
        return true;
    }
    return changed;
}

bool decodeModuleValue(cDevicePropertyCollection& module, const cReadItem& item,
                       const cRuvexMcbCanFrame& frame, double timeSeconds, cDecodeResult& result)
{
    const unsigned length = frame.usedLength();
    if (length == 2) {
        result.emptyReply = true;
        return false;
    }
    switch (item.form) {
    case form_ui16: {
        unsigned short value = 0;
        if (!frame.getData(value, 2))
            return false;
        const bool changed = storeInteger(module, item.type, value);
        if (changed && item.type == type_module_status_word)
            result.moduleStatusChanged = true;
        return changed;
    }
    case form_ui32: {
        unsigned int value = 0;
        return frame.getData(value, 2) && storeUnsigned(module, item.type, value);
    }
    case form_float: {
        float value = 0.0f;
        return frame.getData(value, 2) && storeReal(module, item.type, value, timeSeconds);
    }
    case form_text:
        return module.createPropertyStringValue(item.type, textAt(frame, 2, 6));
    case form_text_parts:
        return decodeDescriptionPart(module, frame, result);
    case form_release: {
        unsigned int value = 0;
        if (!frame.getData(value, 2))
            return false;
        const bool changed =
            module.createPropertyDoubleValue(item.type, decodeFirmwareRelease(value));
        result.releaseChanged = changed;
        return changed;
    }
    case form_supplies:
    case form_temperature: {
        if (length == 3) {
            result.emptyReply = true;
            return false;
        }
        const unsigned sub = frame.byteAt(2);
        float value = 0.0f;
        if (!frame.getData(value, 3))
            return false;
        if (item.form == form_temperature)
            return sub == 0 && storeReal(module, type_module_temperature, value, timeSeconds);
        switch (sub) {
        case 0:
            return storeReal(module, type_module_supply_5v, value, timeSeconds);
        case 2:
            return storeReal(module, type_module_supply_24v, value, timeSeconds);
        case 3:
            return storeReal(module, type_module_supply_minus_24v, value, timeSeconds);
        default:
            return false;  // the other supplies have no property
        }
    }
    case form_module_channels:
        return decodeChannelCount(module, frame, result);
    case form_ui8:
    case form_float_byte:
        break;
    }
    return false;
}

bool decodeChannelValue(cDevicePropertyCollection& module, const cReadItem& item,
                        const cRuvexMcbCanFrame& frame, double timeSeconds, cDecodeResult& result)
{
    if (frame.usedLength() < 3)
        return false;
    const unsigned channel = frame.byteAt(2);
    if (channel >= module.channels.size()) {
        // Without a channel count from 0xE0 the replies tell which channels exist.
        if (module.findProperty(type_number_of_channels) != nullptr || channel >= maximumChannels)
            return false;
        module.channels.resize(channel + 1);
        result.channelsChanged = true;
    }
    result.channel = static_cast<int>(channel);
    if (frame.usedLength() == 3) {
        result.emptyReply = true;
        return false;
    }
    cDevicePropertyCollection& holder = module.channels[channel];
    switch (item.form) {
    case form_ui8: {
        unsigned char value = 0;
        if (!frame.getData(value, 3))
            return false;
        int stored = value;
        if (item.type == type_output_mode_index)
            stored = value == 0 ? 0 : value - 1;  // the module counts modes from 1
        else if (item.type == type_output_polarity)
            stored = value == 0xFF ? 0 : value;
        return storeInteger(holder, item.type, stored);
    }
    case form_ui16: {
        unsigned short value = 0;
        return frame.getData(value, 3) && storeInteger(holder, item.type, value);
    }
    case form_float:
    case form_float_byte: {
        float value = 0.0f;
        return frame.getData(value, 3) && storeReal(holder, item.type, value, timeSeconds);
    }
    default:
        break;
    }
    return false;
}

}  // namespace

std::span<const cReadItem> getReadItems()
{
    return readItems;
}

const cReadItem* findItemBySlot(unsigned slot)
{
    return slot < slot_count ? &readItems[slot] : nullptr;
}

const cReadItem* findItemByCommand(unsigned command)
{
    // One-channel commands answer as their all-channel item.
    const unsigned key = (command & 0xF000) == 0x4000 ? (command | 0x2000) : command;
    for (const cReadItem& item : readItems)
        if (item.command == key)
            return &item;
    return nullptr;
}

std::span<const unsigned> getIdentificationEntries(bool oneByteCommands)
{
    if (oneByteCommands)
        return oneByteIdentification;
    return twoByteIdentification;
}

std::span<const unsigned> getMeasurementSlots(bool oneByteCommands)
{
    if (oneByteCommands)
        return oneByteMeasurement;
    return twoByteMeasurement;
}

std::span<const unsigned> getSettingsSlots(bool oneByteCommands)
{
    if (oneByteCommands)
        return {};
    return twoByteSettings;
}

double decodeFirmwareRelease(uint32_t value)
{
    const unsigned digits = 1000 * ((value >> 24) & 0xF) + 100 * ((value >> 16) & 0xF) +
                            10 * ((value >> 8) & 0xF) + (value & 0xF);
    return digits / 100.0;
}

bool decodeReply(cDevicePropertyCollection& module, const cRuvexMcbCanFrame& frame,
                 unsigned command, double timeSeconds, cDecodeResult& result)
{
    result = cDecodeResult();
    result.item = findItemByCommand(command);
    // 0xE0 is a one-byte command: a two-byte 0x00E0 is none of the plan's.
    if (result.item != nullptr && result.item->form == form_module_channels &&
        (frame.length == 0 || (frame.data[0] & 0x80) == 0))
        result.item = nullptr;
    if (result.item == nullptr)
        return false;
    const bool changed = result.item->level == level_module
                             ? decodeModuleValue(module, *result.item, frame, timeSeconds, result)
                             : decodeChannelValue(module, *result.item, frame, timeSeconds, result);
    result.valueChanged = changed;
    return changed;
}

}  // namespace qv3::mcbReadPlan
