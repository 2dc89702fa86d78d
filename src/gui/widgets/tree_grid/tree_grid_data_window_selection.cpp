// The tree grid's data window: selection of cells and rows by mouse (plain, Shift, Ctrl)
// and the deselections scheduled for the left-button release.
#include <algorithm>

#include "gui/widgets/tree_grid/tree_grid_data_window.h"
#include "gui/widgets/tree_grid/tree_grid_geometry.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"


void wxTreeGridDataWindowImpl::collectRows(unsigned first, unsigned last,
                                           std::vector<unsigned>& rows)
{
    rows.clear();
    const size_t windowSize = geometry.visibleRowMap.size();
    if (first >= geometry.windowFirst && size_t{last} - geometry.windowFirst < windowSize) {
        const auto begin = geometry.visibleRowMap.begin() + (first - geometry.windowFirst);
        rows.assign(begin, begin + (last - first) + 1);
        return;
    }
    geometry.updateVisibleToTotalPermutedRowIndexMap(first, last + 1, rows);
}

void wxTreeGridDataWindowImpl::processElementSelection(unsigned effectiveRow, unsigned totalRow,
                                                       unsigned effectiveCol, bool shift, bool ctrl)
{
    const unsigned columns = geometry.totalColCount;
    const unsigned rowCount = geometry.totalRowCount;
    const bool anchorValid =
        anchorRow <= geometry.effectiveRowCount && anchorColumn <= geometry.effectiveColCount;
    if (!anchorValid || !geometry.multipleSelection) {
        shift = false;
        ctrl = false;
    }
    const unsigned dataRow = dataRowOf(totalRow);
    const unsigned totalCol = geometry.convertEffectiveToTotalCol(effectiveCol);
    const bool cellInRange = dataRow < rowCount && totalCol < columns;
    const auto cellIndex = [columns](unsigned row, unsigned column) {
        return static_cast<unsigned>(size_t{row} * columns + column);
    };
    const auto cellSelected = [this](unsigned index) {
        return index < geometry.cellSelectionSet.size() && geometry.cellSelectionSet[index];
    };

    if (shift) {
        std::vector<unsigned> rows;
        collectRows(std::min(anchorRow, effectiveRow), std::max(anchorRow, effectiveRow), rows);
        const unsigned fromCol = std::min(anchorColumn, effectiveCol);
        const unsigned toCol = std::max(anchorColumn, effectiveCol);
        bool added = false;
        for (unsigned position : rows) {
            if (position >= geometry.nonSuppressedRowCount) {
                continue;
            }
            const unsigned row = dataRowOf(position);
            if (row >= rowCount) {
                continue;
            }
            for (unsigned e = fromCol; e <= toCol; ++e) {
                const unsigned column = geometry.convertEffectiveToTotalCol(e);
                if (column >= columns || cellSelected(cellIndex(row, column))) {
                    continue;
                }
                geometry.setDataCellIsSelected(cellIndex(row, column), true);
                model.treeGridVirtualElementSelected(column, row, false);
                added = true;
            }
        }
        if (added) {
            anchorRow = effectiveRow;
            anchorColumn = effectiveCol;
            anchorDataRow = dataRow;
            anchorTotalColumn = totalCol;
            anchorExtended = true;
            geometry.treeGridInternalRedrawAll();
        }
        return;
    }

    if (ctrl) {
        if (!cellInRange) {
            return;
        }
        const unsigned index = cellIndex(dataRow, totalCol);
        if (cellSelected(index)) {
            scheduledOperation = treeGridDataWindow::scheduled_deselect_cell;
            operationFlag = false;
            operationCellIndex = index;
            operationDataRow = dataRow;
            operationTotalColumn = totalCol;
        } else {
            geometry.setDataCellIsSelected(index, true);
            model.treeGridVirtualElementSelected(totalCol, dataRow, false);
        }
        anchorRow = effectiveRow;
        anchorColumn = effectiveCol;
        anchorDataRow = dataRow;
        anchorTotalColumn = totalCol;
        anchorExtended = true;
        geometry.treeGridInternalRedrawAll();
        return;
    }

    bool changed = false;
    if (!anchorExtended && anchorValid &&
        (anchorRow != effectiveRow || anchorColumn != effectiveCol) && anchorDataRow < rowCount &&
        anchorTotalColumn < columns) {
        geometry.setDataCellIsSelected(cellIndex(anchorDataRow, anchorTotalColumn), false);
        model.treeGridVirtualElementDeselected(anchorTotalColumn, anchorDataRow, false);
        changed = true;
    }
    if (cellInRange) {
        const unsigned index = cellIndex(dataRow, totalCol);
        if (cellSelected(index)) {
            scheduledOperation = treeGridDataWindow::scheduled_clear_all_cells;
            operationFlag = true;
            operationCellIndex = index;
            operationDataRow = dataRow;
            operationTotalColumn = totalCol;
        } else {
            // Clearing resets the anchor through the geometry's callback: read it first.
            if (anchorExtended) {
                geometry.clearCompleteSelection();
            }
            geometry.setDataCellIsSelected(index, true);
            model.treeGridVirtualElementSelected(totalCol, dataRow, true);
            changed = true;
        }
        anchorRow = effectiveRow;
        anchorColumn = effectiveCol;
        anchorDataRow = dataRow;
        anchorTotalColumn = totalCol;
        anchorExtended = false;
    }
    if (changed) {
        geometry.treeGridInternalRedrawAll();
    }
}

void wxTreeGridDataWindowImpl::processRowSelection(unsigned effectiveRow, unsigned totalRow,
                                                   bool shift, bool ctrl)
{
    const unsigned rowCount = geometry.totalRowCount;
    const bool anchorValid = anchorRow <= geometry.effectiveRowCount;
    if (!anchorValid || !geometry.multipleSelection) {
        shift = false;
        ctrl = false;
    }
    const unsigned dataRow = dataRowOf(totalRow);

    if (shift) {
        std::vector<unsigned> rows;
        collectRows(std::min(anchorRow, effectiveRow), std::max(anchorRow, effectiveRow), rows);
        bool added = false;
        for (unsigned position : rows) {
            if (position >= geometry.nonSuppressedRowCount) {
                continue;
            }
            const unsigned row = dataRowOf(position);
            if (row >= rowCount || geometry.getDataRowIsSelected(row)) {
                continue;
            }
            geometry.setDataRowIsSelected(row, true);
            model.treeGridVirtualRowSelected(row, false);
            added = true;
        }
        if (added) {
            anchorRow = effectiveRow;
            anchorDataRow = dataRow;
            anchorExtended = true;
            geometry.treeGridInternalRedrawAll();
        }
        return;
    }

    if (ctrl) {
        if (dataRow >= rowCount) {
            return;
        }
        if (geometry.getDataRowIsSelected(dataRow)) {
            scheduledOperation = treeGridDataWindow::scheduled_deselect_row;
            operationFlag = false;
            operationCellIndex = none;
            operationDataRow = dataRow;
            operationTotalColumn = none;
        } else {
            geometry.setDataRowIsSelected(dataRow, true);
            model.treeGridVirtualRowSelected(dataRow, false);
        }
        anchorRow = effectiveRow;
        anchorDataRow = dataRow;
        anchorExtended = true;
        geometry.treeGridInternalRedrawAll();
        return;
    }

    bool changed = false;
    if (!anchorExtended) {
        if (dataRow != anchorDataRow && anchorDataRow < rowCount) {
            model.treeGridVirtualRowDeselected(anchorDataRow, false);
        }
        geometry.clearRowSelection();
        changed = true;
    }
    if (dataRow < rowCount) {
        if (geometry.getDataRowIsSelected(dataRow)) {
            scheduledOperation = treeGridDataWindow::scheduled_clear_all_rows;
            operationFlag = true;
            operationCellIndex = none;
            operationDataRow = dataRow;
            operationTotalColumn = none;
        } else {
            if (anchorExtended) {
                geometry.clearCompleteSelection();
            }
            geometry.setDataRowIsSelected(dataRow, true);
            model.treeGridVirtualRowSelected(dataRow, true);
            anchorRow = effectiveRow;
            anchorDataRow = dataRow;
            anchorExtended = false;
            changed = true;
        }
    }
    if (changed) {
        geometry.treeGridInternalRedrawAll();
    }
}

void wxTreeGridDataWindowImpl::performScheduledOperation()
{
    switch (scheduledOperation) {
    case treeGridDataWindow::scheduled_clear_all_cells:
        geometry.clearCompleteSelection();
        model.treeGridVirtualElementDeselected(operationTotalColumn, operationDataRow, true);
        break;
    case treeGridDataWindow::scheduled_deselect_cell:
        geometry.setDataCellIsSelected(operationCellIndex, false);
        model.treeGridVirtualElementDeselected(operationTotalColumn, operationDataRow, false);
        break;
    case treeGridDataWindow::scheduled_deselect_row:
        geometry.setDataRowIsSelected(operationDataRow, false);
        model.treeGridVirtualRowDeselected(operationDataRow, false);
        break;
    case treeGridDataWindow::scheduled_clear_all_rows:
        geometry.clearCompleteSelection();
        model.treeGridVirtualRowDeselected(operationDataRow, true);
        break;
    default:
        break;
    }
}
