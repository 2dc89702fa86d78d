// The channel spreadsheet's editing: typed values, On/Off choices and boxes become write
// requests to the owner.
#include "control/gui/pages/vcu_main_spread_sheet.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "control/model/vcu_write_range.h"
#include "gui/widgets/tree_grid/tree_grid_data_window.h"

void cVcuMainSpreadSheet::treeGridVirtualTextEditorShown(bool shown)
{
    editedCell = vcuSpreadSheetEdit::cEditedCell();
    unsigned column = 0;
    unsigned row = 0;
    if (shown && getDataWindow() != nullptr && getDataWindow()->getEditorCell(column, row) &&
        row < rows.size()) {
        editedCell = vcuSpreadSheetEdit::identify(rows[row], column);
    }
}

void cVcuMainSpreadSheet::treeGridVirtualSetStringValue(unsigned column, unsigned rowIndex,
                                                        const qv3::cQvString& value)
{
    if (rowIndex >= rows.size())
        return;
    const vcuMainTreeGrid::cChannel& row = rows[rowIndex];
    // The rows may have been rebuilt while the editor was open: a text typed for one item
    // must never reach the item that now sits in its place.
    if (editedCell.level != 0 &&
        !vcuSpreadSheetEdit::checkSameCell(editedCell, vcuSpreadSheetEdit::identify(row, column)))
        return;
    if (column >= row.cells.size())
        return;
    const qv3::cDeviceProperty& cell = row.cells[column];
    double implicitFactor = 1.0;
    const int type = static_cast<int>(cell.type);
    if (type == 223 || type == 627 || type == 629 || type == 631)
        implicitFactor = qv3::cDeviceProperty::getNormFactor(currentUnitOf(row, cell));
    else if (type == 615)
        implicitFactor = qv3::cDeviceProperty::getNormFactor(cell.unit);
    cVcuAction action(0);
    if (!vcuSpreadSheetEdit::buildAddressedAction(row, column, action))
        return;
    qv3::cDeviceProperty& written = action.properties[0];
    double number = 0.0;
    if (!vcuSpreadSheetEdit::parseTypedValue(value, cell, implicitFactor, number)) {
        // Nothing is sent; the status line says why and what the cell takes.
        bool everyDevice = false;
        const vcuWriteRange::reach reach =
            vcuWriteRange::reachOfCode(action.commandId, everyDevice);
        vcuWriteRange::cRange range;
        const bool ranged = vcuWriteRange::findRange(guiData, written, reach, everyDevice, range);
        qv3::cQvString typed(value);
        typed.trim();
        cVcuAction message(14);
        message.stringArguments = {qv3::cQvString(vcuWriteRange::notANumberText(
                                       written, typed, ranged ? &range : nullptr)),
                                   qv3::cQvString()};
        message.intArguments.push_back(2);
        static_cast<void>(owner.vcuVirtualCallBack(message));  // a notice
        return;
    }
    // The range is checked on the write path, for every page that writes.
    written.doubleValue = number;
    vcuVirtualCallBack(action);
}

void cVcuMainSpreadSheet::treeGridVirtualSetIntegerValue(unsigned column, unsigned row,
                                                         int64_t value)
{
    cVcuAction action(0);
    if (row < rows.size() &&
        vcuSpreadSheetEdit::buildChoiceAction(rows[row], column, value, action))
        vcuVirtualCallBack(action);
}

void cVcuMainSpreadSheet::treeGridVirtualToggleBooleanValue(unsigned column, unsigned row)
{
    cVcuAction action(0);
    if (row < rows.size() && vcuSpreadSheetEdit::buildToggleAction(rows[row], column, action))
        vcuVirtualCallBack(action);
}
