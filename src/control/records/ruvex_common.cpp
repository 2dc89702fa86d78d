// qv3::cRuvexCommon: enumeration texts and the shared value and row helpers of the serial
// module records.
#include "control/records/ruvex_common.h"

#include <cmath>

namespace qv3
{

using namespace deviceProperty;

namespace
{

constexpr std::uint32_t bit(int position)
{
    return std::uint32_t(1) << position;
}

struct cEnumList
{
    std::vector<std::string> texts;
    std::vector<bool> marks;  // empty: every text selectable
};

const cEnumList cableLength3 = {
    {"Fast (short cable)", "Moderate (medium length cable)", "Slow (long cable)"}, {}};
const cEnumList failureActions = {{"Ignore failure", "Switch off channel",
                                   "Switch off all channels of the same group",
                                   "Switch off LV channels of entire crate"},
                                  {}};
const cEnumList failureActionsFirstShown = {failureActions.texts, {false, true, true, true}};
const cEnumList rampActions = {{"Ignore failure", "Ramp down channel",
                                "Switch off channel without ramp",
                                "Switch off entire module without ramp"},
                               {}};
const cEnumList switchOffBehavior = {{"Ramp down at switch off", "No ramp at switch off"}, {}};
const cEnumList cableLength4 = {
    {"Fast (short cable)", "Moderate (medium length cable)", "Unused", "Slow (long cable)"},
    {true, true, false, true}};
const cEnumList senseRegulation = {{"External sense", "Internal sense"}, {}};
const cEnumList externalInhibit = {{"External inhibit disabled", "External inhibit enabled"}, {}};
const cEnumList globalInhibit = {{"Global inhibit enabled", "Global inhibit ignored"}, {}};
const cEnumList autoPowerOn = {{"Auto power on disabled", "Auto power on enabled"}, {}};
// "entrire" is the device family's own spelling; pages and saved texts show it.
const cEnumList switchCrate = {
    {"Switch channels off for entrire crate", "Switch channels on for entrire crate"}, {}};
const cEnumList switchModule = {
    {"Switch channels off for entrire module", "Switch channels on for entrire module"}, {}};

// Module indexes above this address the whole crate (-1 read unsigned among them).
constexpr unsigned lastModuleIndex = 9999;

const cEnumList* findEnumList(const cDeviceProperty& property)
{
    switch (property.type) {
    case type_sense_regulation_mode:
        return &cableLength3;
    case type_action_sense_voltage_below_minimum:
    case type_action_maximum_sense_voltage:
    case type_action_maximum_current:
    case type_action_communication_timeout:
        return &failureActions;
    case type_action_maximum_terminal_voltage:
    case type_action_maximum_temperature:
    case type_action_maximum_power:
        return &failureActionsFirstShown;
    case type_action_delayed_trip:
    case type_action_external_inhibit:
        return &rampActions;
    case type_switch_off_behavior:
        return &switchOffBehavior;
    case type_sense_regulation_mode_with_unused:
        return &cableLength4;
    case type_sense_regulation:
        return &senseRegulation;
    case type_external_inhibit:
        return &externalInhibit;
    case type_global_inhibit:
        return &globalInhibit;
    case type_auto_power_on:
        return &autoPowerOn;
    case type_on_off:
        return static_cast<unsigned>(property.moduleIndex) > lastModuleIndex ? &switchCrate
                                                                             : &switchModule;
    default:
        return nullptr;
    }
}

bool readDouble(const cDeviceProperty& property, double& value)
{
    if (property.checkIsReal()) {
        value = property.doubleValue;
        return true;
    }
    int integer = 0;
    if (!property.getValueAsInteger(integer))
        return false;
    value = integer;
    return true;
}

bool readBool(const cDeviceProperty& property, int layoutBit, bool& value)
{
    if (property.checkIsFlag()) {
        cDeviceProperty flag(property);
        if (flag.bitIndex < 0)
            flag.bitIndex = layoutBit;
        value = flag.getBoolValue();
        return true;
    }
    double number = 0.0;
    if (!readDouble(property, number))
        return false;
    value = number != 0.0;
    return true;
}

}  // namespace

void cRuvexCommon::getEnumValues(const cDeviceProperty& property, std::vector<std::string>& texts,
                                 std::vector<bool>& selectable)
{
    const cEnumList* list = findEnumList(property);
    if (!list)
        return;
    for (std::size_t i = 0; i < list->texts.size(); ++i) {
        texts.push_back(list->texts[i]);
        selectable.push_back(list->marks.empty() || list->marks[i]);
    }
}

// ---- values ------------------------------------------------------------------------------------

int cRuvexCommon::getChannelStatusOfWord(std::uint32_t w, bool rampingDown)
{
    if (w & bit(12))
        return status_external_inhibit;
    if (w & bit(2))
        return status_input_error;
    if (w & bit(5))
        return status_error;
    if (w & bit(13))
        return status_current_trip;
    if (w & (bit(10) | bit(11) | bit(14) | bit(15)))
        return status_event_occurred;
    if (w & bit(4))
        return rampingDown ? status_ramping_down : status_ramping_up;
    if (w & bit(7))
        return status_constant_voltage;
    if (w & bit(6))
        return status_constant_current;
    if (w & bit(3))
        return status_switched_on;
    return status_switched_off;
}

int cRuvexCommon::getModuleStatusOfWord(std::uint32_t w)
{
    if (!(w & bit(12)))
        return status_power_supply_error;
    if (!(w & bit(13)))
        return status_max_temperature_exceeded;
    if (!(w & bit(9)))
        return status_safety_loop_open;
    if (!(w & bit(11)))
        return status_error;
    if (w & bit(5))
        return status_input_error;
    if (!(w & bit(4)))
        return status_voltage_limit_exceeded;
    if (!(w & bit(7)))
        return status_sum_error;
    if (w & bit(10))
        return status_event_occurred;
    if (w & bit(3))
        return status_maintenance_required;
    return status_ok;
}

int cRuvexCommon::findBit(const cWordLayout& layout, int type)
{
    for (const cBit& bit : layout.bits)
        if (bit.type == type)
            return bit.bit;
    return -1;
}

bool cRuvexCommon::writeWord(const cWordLayout& layout, std::uint32_t& word,
                             const cDeviceProperty& property, bool& changed, bool& stored)
{
    std::uint32_t newWord = word;
    if (property.type == layout.wordType) {
        unsigned value = 0;
        stored = property.getValueAsInteger(value);
        if (!stored)
            return true;
        newWord = value;
    } else {
        const int bit = findBit(layout, property.type);
        if (bit < 0)
            return false;
        bool on = false;
        stored = readBool(property, bit, on);
        if (!stored)
            return true;
        const std::uint32_t mask = std::uint32_t(1) << bit;
        newWord = on ? (word | mask) : (word & ~mask);
    }
    if (newWord != word)
        changed = true;
    word = newWord;
    return true;
}

bool cRuvexCommon::readWord(const cWordLayout& layout, std::uint32_t word,
                            cDeviceProperty& property)
{
    if (property.type == layout.wordType) {
        property.dataType = data_uint64;
        property.integerValue = word;
        return true;
    }
    const int bit = findBit(layout, property.type);
    if (bit < 0)
        return false;
    property.dataType = data_flag_uint64;
    property.integerValue = word;
    property.bitIndex = bit;
    return true;
}

bool cRuvexCommon::writeReal(double& field, const cDeviceProperty& property, bool& changed)
{
    double value = 0.0;
    if (!readDouble(property, value))
        return false;
    // NaN never compares equal: a stored or written NaN counts as a change.
    if (!(field == value))
        changed = true;
    field = value;
    return true;
}

bool cRuvexCommon::writeInteger(std::int32_t& field, const cDeviceProperty& property, bool& changed)
{
    int value = 0;
    if (!property.getValueAsInteger(value)) {
        if (!property.checkIsReal() || !std::isfinite(property.doubleValue) ||
            std::fabs(property.doubleValue) > 2147483647.0)
            return false;
        value = static_cast<int>(std::lround(property.doubleValue));
    }
    if (field != value)
        changed = true;
    field = value;
    return true;
}

void cRuvexCommon::readReal(double value, cDeviceProperty& property)
{
    property.dataType = data_double;
    property.doubleValue = value;
    property.defineUnit();
}

void cRuvexCommon::readInteger(std::int64_t value, cDeviceProperty& property)
{
    property.dataType = data_int;
    property.integerValue = value;
}

// ---- rows --------------------------------------------------------------------------------------

cDeviceProperty cRuvexCommon::makeRow(const cDeviceProperty& item, property_type type,
                                      int channelIndex, bool writable)
{
    cDeviceProperty row(type);
    row.deviceId = item.deviceId;
    row.moduleIndex = item.moduleIndex;
    row.channelIndex = channelIndex;
    row.flagWritable = writable;
    return row;
}

cDeviceProperty cRuvexCommon::makeHeader(property_type type, const std::string& name)
{
    cDeviceProperty header(type);
    header.name = name;
    header.expanderIndex = 1;
    return header;
}

bool cRuvexCommon::appendBitRows(const cDeviceProperty& item, const cWordLayout& layout,
                                 std::uint32_t word, int channelIndex, bool writable,
                                 std::vector<cDeviceProperty>& rows)
{
    for (const cBit& bit : layout.bits) {
        cDeviceProperty row = makeRow(item, bit.type, channelIndex, writable);
        row.dataType = data_flag_uint64;
        row.integerValue = word;
        row.bitIndex = bit.bit;
        rows.push_back(std::move(row));
    }
    return !layout.bits.empty();
}

}  // namespace qv3
