// The channel spreadsheet's edits turned into write requests: a typed value (number, unit
// suffix, scale), a choice of the On/Off list and a click on the On/Off box; control
// application pages. Plain functions over one row, so that they are tested without a grid.
#pragma once

#include <cstdint>
#include <string>

#include "control/gui/pages/vcu_main_tree_grid_channel.h"

class cVcuAction;

namespace vcuSpreadSheetEdit
{

// The identity of an edited cell: the row's item (level, device, module, channel) and the
// cell's property type. A commit is taken only while its row still holds the same one.
struct cEditedCell
{
    int level = 0;
    int deviceId = -1;
    int moduleIndex = -1;
    int channelIndex = -1;
    int cellType = 0;
};
// Empty identity (level 0) for indices outside the rows or cells.
cEditedCell identify(const vcuMainTreeGrid::cChannel& row, size_t cell);
bool checkSameCell(const cEditedCell& a, const cEditedCell& b);

// The value of a typed text in base units (volts, amperes): lower case, blanks around it
// and a unit or scale suffix ("ma", "ua", "na", "a", "m", "u", "n", "kv", "k", "v")
// removed, the rest a finite decimal number ("," as decimal mark only where the locale
// uses it). A current suffix in a voltage cell and a voltage suffix in a current cell are
// refused. Without a suffix the number is multiplied by implicitFactor. False for
// anything else; value untouched then.
bool parseTypedValue(const std::string& text, const qv3::cDeviceProperty& cell,
                     double implicitFactor, double& value);

// The write request for the row's cell (222 channel, 228 module, 226 crate or connection,
// 223 system) with one copy of the cell addressed by the row, its value unchanged. False,
// action untouched, when the row's level takes no writes.
bool buildAddressedAction(const vcuMainTreeGrid::cChannel& row, size_t cell, cVcuAction& action);
// The same with the value of the typed text. False, action untouched, when the text is
// refused or the row's level takes no writes.
bool buildTypedValueAction(const vcuMainTreeGrid::cChannel& row, size_t cell,
                           const std::string& text, double implicitFactor, cVcuAction& action);
// A choice of an On/Off (614) list: 223 on the system row, 222 on crate and module rows,
// nothing on channel rows and other cells.
bool buildChoiceAction(const vcuMainTreeGrid::cChannel& row, size_t cell, int64_t value,
                       cVcuAction& action);
// A click on an On/Off (614) box: switch on (107) when the box turns on, else switch off
// (108), addressed and coded by the row's level.
bool buildToggleAction(const vcuMainTreeGrid::cChannel& row, size_t cell, cVcuAction& action);

}  // namespace vcuSpreadSheetEdit
