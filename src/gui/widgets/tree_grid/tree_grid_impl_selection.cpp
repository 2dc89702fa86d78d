// The tree-grid widget: selection operations of the owner, keyboard navigation, hit tests,
// the column resize line and column resizing.
#include <algorithm>

#include "gui/widgets/tree_grid/tree_grid_col_header.h"
#include "gui/widgets/tree_grid/tree_grid_data_window.h"
#include "gui/widgets/tree_grid/tree_grid_impl.h"
#include "gui/widgets/tree_grid/tree_grid_row_header.h"

// ---- selection ------------------------------------------------------------------------------

int wxTreeGridImpl::countSelectedRows() const
{
    return static_cast<int>(std::count(rowSelection.begin(), rowSelection.end(), true));
}

bool wxTreeGridImpl::checkAllColumnsAreSelected() const
{
    return std::find(colSelection.begin(), colSelection.end(), false) == colSelection.end();
}

void wxTreeGridImpl::selectCol(unsigned column, bool clearFirst)
{
    if (clearFirst) {
        clearCompleteSelection();
    }
    if (column >= colSelection.size() || colSelection[column]) {
        return;
    }
    setTotalColIsSelected(column, true);
    model.treeGridVirtualColSelected(column, clearFirst);
}

void wxTreeGridImpl::selectRow(unsigned row, bool clearFirst)
{
    if (clearFirst) {
        clearCompleteSelection();
    }
    if (row >= rowSelection.size() || rowSelection[row]) {
        return;
    }
    setDataRowIsSelected(row, true);
    model.treeGridVirtualRowSelected(row, clearFirst);
    redraw(true, true);
    if (dataWindow != nullptr) {
        dataWindow->setLastSelectedDataRow(static_cast<unsigned>(-1), row, !clearFirst);
    }
}

void wxTreeGridImpl::deselectRow(unsigned row, bool clearAll)
{
    if (clearAll) {
        clearCompleteSelection();
        return;
    }
    if (!getDataRowIsSelected(row)) {
        return;
    }
    setDataRowIsSelected(row, false);
    model.treeGridVirtualRowDeselected(row, false);
    redraw(true, true);
    if (dataWindow != nullptr) {
        dataWindow->setLastSelectedDataRow(static_cast<unsigned>(-1), row, true);
    }
}

void wxTreeGridImpl::clearSelection()
{
    clearCompleteSelection();
    redraw(true, true);
}

void wxTreeGridImpl::selectAllColumns()
{
    wxTreeGridGeometry::selectAllColumns();
    redraw(false, true);
}

void wxTreeGridImpl::treeGridInternalColumnWasSelected(unsigned position, bool exclusive)
{
    if (exclusive) {
        clearRowSelection();
        clearCellSelection();
    }
    redraw(true, true);
    if (position >= effectiveColCount) {
        return;
    }
    const unsigned column = convertEffectiveToTotalCol(position);
    if (getTotalColIsSelected(column)) {
        model.treeGridVirtualColSelected(column, exclusive);
    } else {
        model.treeGridVirtualColDeselected(column, exclusive);
    }
}

void wxTreeGridImpl::treeGridInternalRowSelectionCleared()
{
    wxTreeGridHeader* header = rowsAndColsInverted ? static_cast<wxTreeGridHeader*>(colHeader)
                                                   : static_cast<wxTreeGridHeader*>(rowHeader);
    if (header != nullptr) {
        header->clearSelectionFlags();
    }
}

void wxTreeGridImpl::treeGridInternalColSelectionCleared()
{
    wxTreeGridHeader* header = rowsAndColsInverted ? static_cast<wxTreeGridHeader*>(rowHeader)
                                                   : static_cast<wxTreeGridHeader*>(colHeader);
    if (header != nullptr) {
        header->clearSelectionFlags();
    }
}

void wxTreeGridImpl::treeGridInternalCellSelectionCleared()
{
    if (dataWindow != nullptr) {
        dataWindow->clearSelectionFlags();
    }
}

// ---- keys -----------------------------------------------------------------------------------

bool wxTreeGridImpl::on_keyDown(qvSystemSettings::key_code_type key, const std::string& text)
{
    if (dataWindow != nullptr && dataWindow->handleKeyDownByEditor(key, text)) {
        return true;
    }
    switch (key) {
    case qvSystemSettings::key_left:
    case qvSystemSettings::key_right:
    case qvSystemSettings::key_up:
    case qvSystemSettings::key_down:
    case qvSystemSettings::key_page_up:
    case qvSystemSettings::key_page_down:
    case qvSystemSettings::key_home:
    case qvSystemSettings::key_end:
    case qvSystemSettings::key_tab:
    case qvSystemSettings::key_shift_tab:
        break;
    default:
        return false;
    }
    treeGridInternalMouseActivityDetected();
    if (dataWindow == nullptr) {
        return true;
    }
    switch (key) {
    case qvSystemSettings::key_left:
        dataWindow->scroll(-1, 0);
        break;
    case qvSystemSettings::key_right:
        dataWindow->scroll(1, 0);
        break;
    case qvSystemSettings::key_up:
        dataWindow->scroll(0, -1);
        break;
    case qvSystemSettings::key_down:
        dataWindow->scroll(0, 1);
        break;
    case qvSystemSettings::key_page_up:
        dataWindow->scrollPage(-1);
        break;
    case qvSystemSettings::key_page_down:
        dataWindow->scrollPage(1);
        break;
    case qvSystemSettings::key_home:
        dataWindow->scrollPage(-100000);
        break;
    case qvSystemSettings::key_end:
        dataWindow->scrollPage(100000);
        break;
    case qvSystemSettings::key_tab:
        dataWindow->scrollPageX(1);
        break;
    default:
        dataWindow->scrollPageX(-1);
        break;
    }
    return true;
}

bool wxTreeGridImpl::on_keyUp(qvSystemSettings::key_code_type key, const std::string& text, bool)
{
    return dataWindow != nullptr && dataWindow->handleKeyUpByEditor(key, text);
}

// ---- hit tests ------------------------------------------------------------------------------

unsigned wxTreeGridImpl::totalRowOfDisplayedRow(unsigned displayedRow) const
{
    const unsigned inWindow = convertVisibleToTotalRow(displayedRow);
    if (inWindow < totalRowCount) {
        return inWindow;
    }
    // The walk only fills caches of the geometry.
    std::vector<unsigned> rows;
    const_cast<wxTreeGridImpl*>(this)->updateVisibleToTotalPermutedRowIndexMap(
        displayedRow, displayedRow + 1, rows);
    return rows.empty() ? totalRowCount : rows.front();
}

bool wxTreeGridImpl::treeGridInternalHitTest(int x, int y, unsigned& rowPosition,
                                             unsigned& displayedRow, unsigned& modelColumn,
                                             unsigned& columnPosition) const
{
    if (rowHeader == nullptr || colHeader == nullptr) {
        return false;
    }
    if (x < rowHeaderWidth) {
        return rowHeader->hitTest(x, y, rowPosition, displayedRow, modelColumn, columnPosition);
    }
    if (y < colHeaderHeight) {
        return colHeader->hitTest(x, y, rowPosition, displayedRow, modelColumn, columnPosition);
    }
    unsigned unusedA = 0;
    unsigned unusedB = 0;
    if (!rowsAndColsInverted) {
        return rowHeader->hitTest(x, y, rowPosition, displayedRow, unusedA, unusedB) &&
               colHeader->hitTest(x, y, unusedA, unusedB, modelColumn, columnPosition);
    }
    return colHeader->hitTest(x, y, rowPosition, displayedRow, unusedA, unusedB) &&
           rowHeader->hitTest(x, y, unusedA, unusedB, modelColumn, columnPosition);
}

bool wxTreeGridImpl::hitTest(unsigned& row, unsigned& column)
{
    int x = 0;
    int y = 0;
    if (!checkMouseIsOverWidget(x, y)) {
        return false;
    }
    unsigned position = 0;
    unsigned displayed = 0;
    unsigned modelColumn = 0;
    unsigned columnPosition = 0;
    if (treeGridInternalHitTest(x, y, position, displayed, modelColumn, columnPosition) &&
        modelColumn < totalColCount && position < nonSuppressedRowCount &&
        position < rowPermutation.size()) {
        column = modelColumn;
        row = rowPermutation[position];
        return true;
    }
    // Below the last row of a column: one past the last row.
    if (!rowsAndColsInverted && colHeader != nullptr && x >= rowHeaderWidth &&
        y >= colHeaderHeight &&
        colHeader->hitTest(x, y, position, displayed, modelColumn, columnPosition)) {
        column = modelColumn;
        row = nonSuppressedRowCount;
        return true;
    }
    return false;
}

// ---- resize line and column resizing --------------------------------------------------------

bool wxTreeGridImpl::treeGridInternalDetectColResizeAttempt(int x, int& column)
{
    return colHeader != nullptr && colHeader->detectColResizeAttempt(x, column);
}

void wxTreeGridImpl::treeGridInternalClearColResizeLine()
{
    if (dataWindow != nullptr) {
        dataWindow->clearDataWindowColResizeLine();
    }
    if (rowHeader != nullptr) {
        rowHeader->clearRowWindowColResizeLine();
    }
}

void wxTreeGridImpl::treeGridInternalDrawColResizeLine(int x)
{
    if (dataWindow == nullptr || rowHeader == nullptr) {
        return;
    }
    if (x < rowHeaderWidth) {
        rowHeader->drawRowWindowColResizeLine(x);
        dataWindow->clearDataWindowColResizeLine();
    } else {
        dataWindow->drawDataWindowColResizeLine(x - rowHeaderWidth);
        rowHeader->clearRowWindowColResizeLine();
    }
}

void wxTreeGridImpl::treeGridInternalResizeColumn(int column, int delta)
{
    treeGridInternalClearColResizeLine();
    if (column == -1) {
        rowHeaderWidth = std::max(10, rowHeaderWidth + delta);
        model.treeGridVirtualRowHeaderWasResized(rowHeaderWidth);
        resizeWindows();
    } else if (column < 0) {
        return;
    } else {
        unsigned index = 0;
        if (rowsAndColsInverted) {
            // The swapped view's widths belong to the model rows shown as columns.
            const unsigned position = totalRowOfDisplayedRow(static_cast<unsigned>(column));
            index = position < rowPermutation.size() ? rowPermutation[position] : totalRowCount;
        } else {
            if (static_cast<unsigned>(column) >= effectiveColCount) {
                return;
            }
            index = convertEffectiveToTotalCol(static_cast<unsigned>(column));
        }
        if (index >= colWidths.size()) {
            return;
        }
        const int old = colWidths[index];
        int width = old + delta;
        if (width < 20) {
            width = 20;
            delta = 20 - old;
        }
        colWidths[index] = width;
        // The user's width holds: the last column is no longer stretched over it.
        stretchLastColumn = false;
        // The positions after the column move by the real change of its width.
        setFlagEffectiveColXStartPositionNeedsUpdate();
        if (colHeader != nullptr) {
            colHeader->resetCursor();
        }
        if (dataWindow != nullptr) {
            dataWindow->updateScrollbars();
        }
    }
    redraw(true, true);
    model.treeGridVirtualColumnsWereResized();
    model.treeGridVirtualColumnsWereResizedByUser();
}
