// qv3::cRuvexModule: values, summary status and rows of a serial power-supply module.
#include "control/records/ruvex_module.h"

#include <utility>

#include "control/records/ruvex_word_layouts.h"

namespace qv3
{

using namespace deviceProperty;

namespace
{

using ruvexWords::moduleStatusLayout;
using ruvexWords::moduleControlLayout;
using ruvexWords::moduleEventLayout;
using ruvexWords::moduleMaskLayout;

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
    if (writeWord(moduleStatusLayout, statusWord, property, changed, stored) ||
        writeWord(moduleControlLayout, controlWord, property, changed, stored) ||
        writeWord(moduleEventLayout, eventStatusWord, property, changed, stored) ||
        writeWord(moduleMaskLayout, eventMask, property, changed, stored))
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
    return readWord(moduleStatusLayout, statusWord, property) ||
           readWord(moduleControlLayout, controlWord, property) ||
           readWord(moduleEventLayout, eventStatusWord, property) ||
           readWord(moduleMaskLayout, eventMask, property);
}

int cRuvexModule::computeModuleStatus() const
{
    if (statusWord == 0)
        return status_undefined;
    return getModuleStatusOfWord(statusWord);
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
    return appendBitRows(item, moduleStatusLayout, statusWord, -1, false, rows);
}

bool cRuvexModule::generateModuleEventStatus(const cDeviceProperty& item,
                                             std::vector<cDeviceProperty>& rows,
                                             const cDataTreeOptions& /*options*/) const
{
    return appendBitRows(item, moduleEventLayout, eventStatusWord, -1, false, rows);
}

bool cRuvexModule::generateModuleControl(const cDeviceProperty& item,
                                         std::vector<cDeviceProperty>& rows,
                                         const cDataTreeOptions& /*options*/) const
{
    const std::size_t first = rows.size();
    const bool made = appendBitRows(item, moduleControlLayout, controlWord, -1, true, rows);
    for (std::size_t i = first; i < rows.size(); ++i)
        if (rows[i].type == property_type(553))  // the byte order is the module's own
            rows[i].flagWritable = false;
    return made;
}

bool cRuvexModule::generateModuleEventMask(const cDeviceProperty& item,
                                           std::vector<cDeviceProperty>& rows,
                                           const cDataTreeOptions& /*options*/) const
{
    return appendBitRows(item, moduleMaskLayout, eventMask, -1, true, rows);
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
    for (const cBit& control : moduleControlLayout.bits) {
        if (control.type != property_type(554) && control.type != property_type(555))
            continue;
        cDeviceProperty row = makeRow(item, control.type, -1, true);
        static_cast<void>(readWord(moduleControlLayout, controlWord, row));
        rows.push_back(std::move(row));
    }
    if (options.flagShowStatusWords) {
        const std::pair<const cWordLayout*, std::uint32_t> words[] = {
            {&moduleStatusLayout, statusWord}, {&moduleEventLayout, eventStatusWord}};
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
