// qv3::cRuvexModule: values, summary status and rows of a serial power-supply module.
#include "control/src/ruvex_module.h"

#include <utility>

namespace qv3
{

using namespace deviceProperty;

namespace
{

// Status word (359). Bit 6 has no type of its own.
constexpr cRuvexCommon::cBit statusBits[] = {
    {property_type(307), 0},   // "Fine Adjustment Active"
    {property_type(308), 1},   // "Live Insertion"
    {property_type(309), 2},   // "High Voltage On"
    {property_type(310), 3},   // "Maintenance Required"
    {property_type(311), 4},   // "Hardware Voltage Limit Exceeded" (set: limit good)
    {property_type(312), 5},   // "Input Error"
    {property_type(313), 7},   // "Sum Error" (set: no sum error)
    {property_type(314), 8},   // "Ramping" (set: no ramp)
    {property_type(315), 9},   // "Safety Loop Open" (set: loop closed)
    {property_type(316), 10},  // "Event Active"
    {property_type(317), 11},  // "Module Error" (set: module good)
    {property_type(318), 12},  // "Power Supply Failure" (set: supplies good)
    {property_type(319), 13},  // "Temperature High" (set: temperature good)
    {property_type(320), 14},  // "Kill Enabled"
};

// Control word (551).
constexpr cRuvexCommon::cBit controlBits[] = {
    {property_type(552), 6},   // "Clear Events"
    {property_type(554), 12},  // "Fine Adjustment"
    {property_type(555), 14},  // "Kill Enable"
    {property_type(553), 15},  // "Endianness"
};

// Event status word (361): the events of the status bits.
constexpr cRuvexCommon::cBit eventBits[] = {
    {property_type(464), 0},   // "Power Supply Failure"
    {property_type(465), 1},   // "Live Insertion"
    {property_type(466), 3},   // "Maintenance Required"
    {property_type(467), 4},   // "Hardware Voltage Limit Exceeded"
    {property_type(468), 5},   // "Input Error"
    {property_type(469), 9},   // "Safety Loop Open"
    {property_type(470), 12},  // "Power Supply Failure"
    {property_type(472), 13},  // "Temperature High"
};

// Event mask (473), bit for bit with the event status word.
constexpr cRuvexCommon::cBit maskBits[] = {
    {property_type(474), 0},   // "Mask Power Failure"
    {property_type(475), 1},   // "Mask Live Insertion"
    {property_type(476), 3},   // "Mask Maintenance Required"
    {property_type(477), 4},   // "Mask Hardware Voltage Limit"
    {property_type(478), 5},   // "Mask Input Error"
    {property_type(479), 9},   // "Mask Safety Loop Open"
    {property_type(480), 12},  // "Mask Supply Failure"
    {property_type(481), 13},  // "Mask Temperature High"
};

const cRuvexCommon::cWordLayout statusLayout{type_module_status_word, statusBits};
const cRuvexCommon::cWordLayout controlLayout{type_module_control_word, controlBits};
const cRuvexCommon::cWordLayout eventLayout{type_module_event_status_word, eventBits};
const cRuvexCommon::cWordLayout maskLayout{type_module_event_mask_word, maskBits};

constexpr std::uint32_t bit(int position)
{
    return std::uint32_t(1) << position;
}

}  // namespace

// ---- values ------------------------------------------------------------------------------------

bool cRuvexModule::writeDataImpl(const cDeviceProperty& property, bool& changed)
{
    switch (property.type) {
    case type_module_temperature:
        return writeReal(temperature, property, changed);
    case type_module_supply_5v:
        return writeReal(supply5V, property, changed);
    case type_module_supply_24v:
        return writeReal(supply24V, property, changed);
    default:
        break;
    }
    bool stored = false;
    if (writeWord(statusLayout, statusWord, property, changed, stored) ||
        writeWord(controlLayout, controlWord, property, changed, stored) ||
        writeWord(eventLayout, eventStatusWord, property, changed, stored) ||
        writeWord(maskLayout, eventMask, property, changed, stored))
        return stored;
    return false;
}

bool cRuvexModule::updateDataImpl(cDeviceProperty& property, bool /*loggedOn*/) const
{
    switch (property.type) {
    case type_module_temperature:
        readReal(temperature, property);
        return true;
    case type_module_supply_5v:
        readReal(supply5V, property);
        return true;
    case type_module_supply_24v:
        readReal(supply24V, property);
        return true;
    default:
        break;
    }
    return readWord(statusLayout, statusWord, property) ||
           readWord(controlLayout, controlWord, property) ||
           readWord(eventLayout, eventStatusWord, property) ||
           readWord(maskLayout, eventMask, property);
}

int cRuvexModule::computeModuleStatus() const
{
    const std::uint32_t w = statusWord;
    if (w == 0)
        return status_undefined;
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

// ---- rows --------------------------------------------------------------------------------------

bool cRuvexModule::defineSpreadsheetRow(const cDeviceProperty& /*item*/,
                                        std::vector<cDeviceProperty>& row) const
{
    for (cDeviceProperty& cell : row)
        if (cell.type == type_vramp || cell.type == type_iramp)
            cell.flagWritable = true;
    return true;
}

bool cRuvexModule::generateModuleStatus(const cDeviceProperty& item,
                                        std::vector<cDeviceProperty>& rows,
                                        const cDataTreeOptions& /*options*/) const
{
    return appendBitRows(item, statusLayout, statusWord, -1, false, rows);
}

bool cRuvexModule::generateModuleEventStatus(const cDeviceProperty& item,
                                             std::vector<cDeviceProperty>& rows,
                                             const cDataTreeOptions& /*options*/) const
{
    return appendBitRows(item, eventLayout, eventStatusWord, -1, false, rows);
}

bool cRuvexModule::generateModuleControl(const cDeviceProperty& item,
                                         std::vector<cDeviceProperty>& rows,
                                         const cDataTreeOptions& /*options*/) const
{
    const std::size_t first = rows.size();
    const bool made = appendBitRows(item, controlLayout, controlWord, -1, true, rows);
    for (std::size_t i = first; i < rows.size(); ++i)
        if (rows[i].type == property_type(553))  // the byte order is the module's own
            rows[i].flagWritable = false;
    return made;
}

bool cRuvexModule::generateModuleEventMask(const cDeviceProperty& item,
                                           std::vector<cDeviceProperty>& rows,
                                           const cDataTreeOptions& /*options*/) const
{
    return appendBitRows(item, maskLayout, eventMask, -1, true, rows);
}

bool cRuvexModule::generateModuleConfiguration(const cDeviceProperty& item,
                                               std::vector<cDeviceProperty>& rows,
                                               const cDataTreeOptions& options) const
{
    rows.push_back(makeHeader(type_channel_values));
    for (property_type type :
         {type_module_temperature, type_module_supply_24v, type_module_supply_5v}) {
        cDeviceProperty row = makeRow(item, type, -1, false);
        static_cast<void>(updateDataImpl(row, true));  // every type here is offered
        rows.push_back(std::move(row));
    }
    rows.push_back(makeHeader(type_crate_control_flags));
    for (const cBit& control : controlBits) {
        if (control.type != property_type(554) && control.type != property_type(555))
            continue;
        cDeviceProperty row = makeRow(item, control.type, -1, true);
        static_cast<void>(readWord(controlLayout, controlWord, row));
        rows.push_back(std::move(row));
    }
    if (options.flagShowStatusWords) {
        const std::pair<const cWordLayout*, std::uint32_t> words[] = {
            {&statusLayout, statusWord}, {&eventLayout, eventStatusWord}};
        for (const auto& [layout, value] : words) {
            cDeviceProperty word = makeRow(item, layout->wordType, -1, false);
            static_cast<void>(readWord(*layout, value, word));
            word.expanderIndex = 1;
            rows.push_back(std::move(word));
            appendBitRows(item, *layout, value, -1, false, rows);
        }
    }
    return true;
}

}  // namespace qv3
