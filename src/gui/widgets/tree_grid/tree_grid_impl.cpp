// The tree-grid widget: construction and layout of its sub-windows, data changes, redraw,
// busy state, fonts, keys, forwarders to the data window and the internal interface.
#include "gui/widgets/tree_grid/tree_grid_impl.h"

#include <algorithm>
#include <cmath>

#include "gui/widgets/base_widget/gtk/gtk_application_root.h"
#include "gui/widgets/tree_grid/tree_grid_corner_header.h"
#include "gui/widgets/tree_grid/tree_grid_data_window.h"

wxTreeGridImpl::wxTreeGridImpl(gtkQvWidget* parent, wxTreeGridVirtual& model, int x, int y,
                               int width, int height)
    : gtkQvWidget(parent, x, y, static_cast<unsigned>(std::max(width, 1)),
                  static_cast<unsigned>(std::max(height, 1)), 0, qvSystemSettings::border_none, 0),
      wxTreeGridGeometry(parent->getApplicationRoot()), model(model)
{
    create(x, y, width, height);
}

wxTreeGridImpl::~wxTreeGridImpl()
{
    // The sub-windows call the geometry while they go: destroy them while it exists.
    destroyWidget();
    cornerHeader = nullptr;
    dataWindow = nullptr;
}

void wxTreeGridImpl::create(int x, int y, int width, int height)
{
    setWidgetLabel("wxTreeGridImpl");
    // The widget layer starts every child at 1 x 1.
    resizeWidget(x, y, width, height);
    cornerHeader = nullptr;
    colHeader = nullptr;
    rowHeader = nullptr;
    dataWindow = nullptr;
    cornerHeader = new wxTreeGridCornerHeader(this, *this);
    dataWindow = new wxTreeGridDataWindowImpl(this, model, *this);
    // The sub-windows lie in the grid's own coordinates.
    cornerHeader->resize(0, 0, width, height);
    dataWindow->resize(0, 0, width, height);
    setDefaults();
    // The defaults and the font set the header sizes the sub-windows are placed by.
    resizeWindows();
    swappedViewWidthComputed = false;
    swappedViewColWidth = 70;
    registerEventHandlers(false, false, false, true, true, false);
    setWidgetMinimumSize(60, 40);
    coloursPending = true;
}

void wxTreeGridImpl::setDefaults()
{
    wxTreeGridExpanderHandler::clear();
    wxTreeGridGeometry::setDefaults(getApplicationRoot());
    setFont("");
    if (dataWindow != nullptr) {
        dataWindow->setDefaults();
    }
}

void wxTreeGridImpl::setFont(const std::string& description)
{
    setWidgetFont(qv3::cQvString(description));
    int textHeight = 0;
    int ascent = 0;
    getWidgetTextHeight(textHeight);
    getWidgetTextAscentHeight(ascent);
    wxTreeGridGeometry::setFont(description, description, textHeight, textHeight, ascent);
}

void wxTreeGridImpl::resizeWindows()
{
    const int w = std::max(width, 0);
    const int h = std::max(height, 0);
    if (cornerHeader != nullptr) {
        cornerHeader->resize(0, 0, w, h);
    }
    if (dataWindow != nullptr) {
        dataWindow->resize(0, 0, w, h);
    }
}

void wxTreeGridImpl::on_size(int, int)
{
    resizeWindows();
}

void wxTreeGridImpl::redraw(bool rows, bool cols)
{
    if (dataWindow != nullptr) {
        dataWindow->redraw();
    }
    if (rowsAndColsInverted) {
        std::swap(rows, cols);
    }
    if ((rows || cols) && cornerHeader != nullptr) {
        cornerHeader->redraw();
    }
}

void wxTreeGridImpl::dataChanged(bool expanderMode, bool resetRowOrder)
{
    if (!expanderMode && automaticExpanders) {
        clearGeometry();
        wxTreeGridExpanderHandler::clear();
    }
    const unsigned oldColumns = totalColCount;
    const unsigned oldRows = totalRowCount;
    const unsigned columns = model.treeGridVirtualGetNumberOfColumns();
    const unsigned rows = model.treeGridVirtualGetNumberOfRows();
    if (expanderMode && rows != oldRows) {
        resetRowOrder = false;
    }
    if (columns == 0 || rows == 0) {
        wxTreeGridExpanderHandler::clear();
    } else {
        wxTreeGridExpanderHandler::resize(columns);
    }
    if (dataWindow != nullptr &&
        (hideEditorOnDataChanged || rows != oldRows || columns != oldColumns)) {
        dataWindow->hideTextEditor();
    }
    wxTreeGridGeometry::dataChanged(expanderMode, columns, rows, resetRowOrder);
    // A reset row order shows every row as well; only expanders built from the data
    // count the displayed rows themselves.
    if (resetRowOrder && !automaticExpanders) {
        effectiveRowCount = nonSuppressedRowCount;
    }
    setColLabelsAndType(0, columns);
    if (rowsAndColsInverted) {
        updateHeaderAndColWidth(oldRows, rows);
    } else {
        updateHeaderAndColWidth(oldColumns, columns);
    }
    if (automaticExpanders) {
        if (!resetRowOrder) {
            sort();
            createExpanders();
            clearVisibleToTotalPermutedRowIndexMap();
        }
    } else if (sortingEnabled) {
        sort();
    }
    if (rows != 0 && columns != 0 && !sortMarks.empty()) {
        if (lowLevelSorting && (sortMarks[0] & treeGridGeometry::sort_unsorted) == 0) {
            treeGridInternalReSortLow();
        }
        if (highLevelSorting && (sortMarks[0] & treeGridGeometry::sort_high_unsorted) == 0) {
            treeGridInternalReSortHigh();
        }
    }
    // The rules hold for the values as they are now: a changed value may pass or fail
    // them although the number of rows stayed.
    if (!filteringEnabled) {
        wxTreeGridFilters::clear();
    } else if (shownRows.size() != totalRowCount || getNbOfColsWithFilterRules() != 0) {
        filterRulesChanged();
    }
    if (dataWindow != nullptr) {
        dataWindow->updateScrollbars();
        dataWindow->checkIfToolTipIsStillOk();
    }
}

void wxTreeGridImpl::configurationChanged()
{
    updateHeaderAndColWidth(0, rowsAndColsInverted ? nonSuppressedRowCount
                                                   : static_cast<unsigned>(colLabels.size()));
}

void wxTreeGridImpl::on_show()
{
    if (!coloursPending) {
        return;
    }
    coloursPending = false;
    // Taken now even when the settings' counter did not move: the first show is when the
    // theme is read.
    coloursSettingsStamp = -1;
    setColours(getApplicationRoot());
}

void wxTreeGridImpl::setBusy(bool busy)
{
    setWidgetCursor(busy ? qvSystemSettings::cursor_wait : qvSystemSettings::cursor_default);
    if (cornerHeader != nullptr) {
        cornerHeader->enableWidget(!busy);
    }
    if (dataWindow != nullptr) {
        dataWindow->enableWidget(!busy);
    }
}

void wxTreeGridImpl::resetCursor()
{
    setWidgetCursor(qvSystemSettings::cursor_default);
    treeGridInternalClearColResizeLine();
}

// ---- keys ---------------------------------------------------------------------------------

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

// ---- forwarders ---------------------------------------------------------------------------

void wxTreeGridImpl::raiseTreeGridScrollbars()
{
    if (dataWindow != nullptr) {
        dataWindow->raiseScrollbars();
    }
}

void wxTreeGridImpl::hideTextEditor()
{
    if (dataWindow != nullptr) {
        dataWindow->hideTextEditor();
    }
}

void wxTreeGridImpl::showTextEditor(unsigned column, unsigned row)
{
    if (dataWindow != nullptr) {
        dataWindow->showTextEditor(column, row);
    }
}

void wxTreeGridImpl::ensureVisible(unsigned row)
{
    if (dataWindow != nullptr) {
        dataWindow->ensureVisible(row);
    }
}

void wxTreeGridImpl::removeScrollBars(bool horizontal, bool vertical)
{
    if (dataWindow != nullptr) {
        dataWindow->removeScrollBars(horizontal, vertical);
    }
}

void wxTreeGridImpl::updateScrollbars()
{
    if (dataWindow != nullptr) {
        dataWindow->updateScrollbars();
    }
}

void wxTreeGridImpl::scroll(int dx, int dy)
{
    if (dataWindow != nullptr) {
        dataWindow->scroll(dx, dy);
    }
}

void wxTreeGridImpl::scrollPage(int pages)
{
    if (dataWindow != nullptr) {
        dataWindow->scrollPage(pages);
    }
}

void wxTreeGridImpl::scrollPageX(int pages)
{
    if (dataWindow != nullptr) {
        dataWindow->scrollPageX(pages);
    }
}

void wxTreeGridImpl::setAbsoluteScrollPosition(int x, int y)
{
    if (dataWindow != nullptr) {
        dataWindow->scrollAbsolute(x, y);
    }
}

void wxTreeGridImpl::setDataWindowViewStart(int x, int y)
{
    setAbsoluteScrollPosition(x, y);
}

void wxTreeGridImpl::getAbsoluteScrollPosition(int& x, int& y) const
{
    if (dataWindow != nullptr) {
        dataWindow->getWidgetViewStart(x, y);
    }
}

void wxTreeGridImpl::getDataWindowViewStart(int& x, int& y) const
{
    x = 0;
    y = 0;
    if (dataWindow != nullptr) {
        dataWindow->getWidgetViewStart(x, y);
    }
}

void wxTreeGridImpl::getDataWindowClientSize(int& w, int& h) const
{
    if (dataWindow != nullptr) {
        dataWindow->getWidgetClientSize(w, h);
    }
}

void wxTreeGridImpl::getDataWindowMinimumSize(int& w, int& h) const
{
    if (dataWindow != nullptr) {
        w = dataWindow->getWidgetMinimumWidth();
        h = dataWindow->getWidgetMinimumHeight();
    }
}

void wxTreeGridImpl::getDataWindowExpectedClientSize(int& w, int& h)
{
    if (dataWindow != nullptr) {
        dataWindow->getWidgetExpectedClientSize(w, h);
        w = std::max(w, static_cast<int>(getWidthOfAllActiveCells()));
    }
}

int wxTreeGridImpl::getLastSelectedDataRow() const
{
    if (dataWindow == nullptr) {
        return -1;
    }
    const unsigned row = dataWindow->getLastSelectedDataRow();
    return getDataRowIsSelected(row) ? static_cast<int>(row) : -1;
}

// ---- queries ------------------------------------------------------------------------------

unsigned wxTreeGridImpl::getFirstVisibleRow() const
{
    return windowFirst;
}

bool wxTreeGridImpl::checkIsVisible(unsigned row) const
{
    const unsigned position = getTotalRowIndex(row);
    if (position >= totalRowCount) {
        return false;
    }
    return std::find(visibleRowMap.begin(), visibleRowMap.end(), position) != visibleRowMap.end();
}

int wxTreeGridImpl::countSelectedRows() const
{
    return static_cast<int>(std::count(rowSelection.begin(), rowSelection.end(), true));
}

bool wxTreeGridImpl::checkAllColumnsAreSelected() const
{
    return std::find(colSelection.begin(), colSelection.end(), false) == colSelection.end();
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
    if (!rowsAndColsInverted && x >= rowHeaderWidth && y >= colHeaderHeight &&
        colHeaderHitTest(x, position, displayed, modelColumn, columnPosition)) {
        column = modelColumn;
        row = nonSuppressedRowCount;
        return true;
    }
    return false;
}

// ---- hit tests as the headers answer them -------------------------------------------------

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

unsigned wxTreeGridImpl::columnUnder(int x) const
{
    const_cast<wxTreeGridImpl*>(this)->computeEffectiveColXStartPositions();
    if (x < 0 || colXStart.empty()) {
        return static_cast<unsigned>(-1);
    }
    const auto after =
        std::upper_bound(colXStart.begin(), colXStart.end(), static_cast<uint32_t>(x));
    return static_cast<unsigned>(after - colXStart.begin()) - 1;
}

bool wxTreeGridImpl::rowHeaderHitTest(int y, unsigned& rowPosition, unsigned& displayedRow,
                                      unsigned& modelColumn, unsigned& columnPosition) const
{
    int viewX = 0;
    int viewY = 0;
    getDataWindowViewStart(viewX, viewY);
    const int64_t offset = int64_t{viewY} + y - colHeaderHeight;
    if (offset < 0 || rowHeight <= 0) {
        return false;
    }
    const int64_t r = offset / rowHeight;
    if (rowsAndColsInverted) {
        if (r >= effectiveColCount) {
            return false;
        }
        rowPosition = totalRowCount;
        displayedRow = effectiveRowCount;
        modelColumn = convertEffectiveToTotalCol(static_cast<unsigned>(r));
        columnPosition = static_cast<unsigned>(r);
        return true;
    }
    if (r >= effectiveRowCount) {
        return false;
    }
    rowPosition = totalRowOfDisplayedRow(static_cast<unsigned>(r));
    displayedRow = static_cast<unsigned>(r);
    modelColumn = totalColCount;
    columnPosition = effectiveColCount;
    return true;
}

bool wxTreeGridImpl::colHeaderHitTest(int x, unsigned& rowPosition, unsigned& displayedRow,
                                      unsigned& modelColumn, unsigned& columnPosition) const
{
    int viewX = 0;
    int viewY = 0;
    getDataWindowViewStart(viewX, viewY);
    const unsigned c = columnUnder(x - rowHeaderWidth + viewX);
    if (rowsAndColsInverted) {
        if (c >= effectiveRowCount) {
            return false;
        }
        rowPosition = totalRowOfDisplayedRow(c);
        displayedRow = c;
        modelColumn = totalColCount;
        columnPosition = effectiveColCount;
        return true;
    }
    if (c >= effectiveColCount) {
        return false;
    }
    rowPosition = totalRowCount;
    displayedRow = effectiveRowCount;
    modelColumn = convertEffectiveToTotalCol(c);
    columnPosition = c;
    return true;
}

bool wxTreeGridImpl::treeGridInternalHitTest(int x, int y, unsigned& rowPosition,
                                             unsigned& displayedRow, unsigned& modelColumn,
                                             unsigned& columnPosition) const
{
    if (x < rowHeaderWidth) {
        return rowHeaderHitTest(y, rowPosition, displayedRow, modelColumn, columnPosition);
    }
    if (y < colHeaderHeight) {
        return colHeaderHitTest(x, rowPosition, displayedRow, modelColumn, columnPosition);
    }
    unsigned unusedA = 0;
    unsigned unusedB = 0;
    if (!rowsAndColsInverted) {
        return rowHeaderHitTest(y, rowPosition, displayedRow, unusedA, unusedB) &&
               colHeaderHitTest(x, unusedA, unusedB, modelColumn, columnPosition);
    }
    return colHeaderHitTest(x, rowPosition, displayedRow, unusedA, unusedB) &&
           rowHeaderHitTest(y, unusedA, unusedB, modelColumn, columnPosition);
}

bool wxTreeGridImpl::treeGridInternalDetectColResizeAttempt(int x, int& column)
{
    if (!columnsCanBeResized) {
        return false;
    }
    int viewX = 0;
    int viewY = 0;
    getDataWindowViewStart(viewX, viewY);
    const unsigned i = columnUnder(x);
    const unsigned firstShown = columnUnder(viewX);
    if (i == static_cast<unsigned>(-1) || i < firstShown) {
        return false;
    }
    const auto near = [x](uint32_t border) { return std::fabs(double(border) - x) < 3; };
    if (i > 0 && i < colXStart.size() && near(colXStart[i])) {
        column = static_cast<int>(i) - 1;
        return true;
    }
    if (size_t{i} + 1 < colXStart.size() && near(colXStart[i + 1])) {
        column = static_cast<int>(i);
        return true;
    }
    if (i == firstShown && rowHeaderWidth > 0 && x <= 2) {
        column = -1;
        return true;
    }
    return false;
}

// ---- resize line and column resizing ------------------------------------------------------

void wxTreeGridImpl::treeGridInternalClearColResizeLine()
{
    if (dataWindow != nullptr) {
        dataWindow->clearDataWindowColResizeLine();
    }
}

void wxTreeGridImpl::treeGridInternalDrawColResizeLine(int x)
{
    if (dataWindow == nullptr) {
        return;
    }
    if (x < rowHeaderWidth) {
        dataWindow->clearDataWindowColResizeLine();
    } else {
        dataWindow->drawDataWindowColResizeLine(x - rowHeaderWidth);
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
        colWidths[index] = std::max(20, colWidths[index] + delta);
        setFlagEffectiveColXStartPositionNeedsUpdate();
        if (dataWindow != nullptr) {
            dataWindow->updateScrollbars();
        }
    }
    redraw(true, true);
    model.treeGridVirtualColumnsWereResized();
    model.treeGridVirtualColumnsWereResizedByUser();
}

// ---- redraws ------------------------------------------------------------------------------

void wxTreeGridImpl::treeGridInternalRedrawRows()
{
    if (cornerHeader != nullptr) {
        cornerHeader->redraw();
    }
}

void wxTreeGridImpl::treeGridInternalRedrawCols()
{
    if (cornerHeader != nullptr) {
        cornerHeader->redraw();
    }
}

void wxTreeGridImpl::treeGridInternalRedrawAll()
{
    redraw(true, true);
}

void wxTreeGridImpl::treeGridInternalRedrawData()
{
    redraw(false, false);
}

void wxTreeGridImpl::treeGridInternalRedrawRowColIfNecessary(int, int) {}

void wxTreeGridImpl::treeGridInternalProcessRowMouseWheel(int steps)
{
    if (dataWindow != nullptr) {
        dataWindow->processRowMouseWheel(steps);
    }
}

void wxTreeGridImpl::treeGridInternalProcessColMouseWheel(int steps)
{
    if (dataWindow != nullptr) {
        dataWindow->processColMouseWheel(steps);
    }
}

// ---- selection callbacks ------------------------------------------------------------------

void wxTreeGridImpl::treeGridInternalRowSelectionCleared() {}

void wxTreeGridImpl::treeGridInternalColSelectionCleared() {}

void wxTreeGridImpl::treeGridInternalCellSelectionCleared()
{
    if (dataWindow != nullptr) {
        dataWindow->clearSelectionFlags();
    }
}

// ---- model questions ----------------------------------------------------------------------

void wxTreeGridImpl::treeGridInternalAppendMenuItemsToColMenu(unsigned position,
                                                              qv3::cQvMenuEntry& menu,
                                                              unsigned firstId)
{
    if (position < effectiveColCount) {
        model.treeGridVirtualAppendMenuItemsToColMenu(convertEffectiveToTotalCol(position), menu,
                                                      firstId);
    }
}

void wxTreeGridImpl::treeGridInternalAppendMenuItemsToRowMenu(unsigned row, qv3::cQvMenuEntry& menu,
                                                              unsigned firstId)
{
    if (row >= effectiveRowCount) {
        return;
    }
    const unsigned position = totalRowOfDisplayedRow(row);
    if (position < rowPermutation.size()) {
        model.treeGridVirtualAppendMenuItemsToRowMenu(rowPermutation[position], menu, firstId);
    }
}

bool wxTreeGridImpl::treeGridInternalCheckIfColCanBeMoved(unsigned column, unsigned position,
                                                          bool& towardsStart, bool& towardsEnd)
{
    return model.treeGridVirtualCheckIfColCanBeMoved(column, position, towardsStart, towardsEnd);
}

bool wxTreeGridImpl::treeGridInternalCheckIfRowCanBeMoved(unsigned row, bool& up, bool& down)
{
    if (row >= effectiveRowCount) {
        return false;
    }
    const unsigned position = totalRowOfDisplayedRow(row);
    if (position >= rowPermutation.size()) {
        return false;
    }
    return model.treeGridVirtualCheckIfRowCanBeMoved(rowPermutation[position], up, down);
}

void wxTreeGridImpl::treeGridInternalMouseActivityDetected()
{
    model.treeGridVirtualMouseActivityDetected();
}

bool wxTreeGridImpl::treeGridInternalExpanding(unsigned expander, bool expand)
{
    return model.treeGridVirtualExpanding(expander, expand);
}

// ---- filters ------------------------------------------------------------------------------

void wxTreeGridImpl::treeGridInternalClearColFilters(unsigned column)
{
    if (!checkIfColHasActiveFilters(column)) {
        return;
    }
    clearFilterRules(column);
    filterRulesChanged();
    redraw(true, true);
}

void wxTreeGridImpl::treeGridInternalUpdateFilterRules()
{
    filterRulesChanged();
}

// ---- operations of the column, sorting, expander and filter code --------------------------
// The grid offers them in its interface; until that code is part of the grid they leave
// the display as it is.

void wxTreeGridImpl::treeGridInternalMoveColumns(unsigned, unsigned) {}
void wxTreeGridImpl::treeGridInternalMoveRows(unsigned, unsigned) {}
void wxTreeGridImpl::treeGridInternalHideColumn(unsigned) {}
void wxTreeGridImpl::treeGridInternalShowAllColumns() {}
void wxTreeGridImpl::treeGridInternalRestoreColumnOrder() {}
void wxTreeGridImpl::treeGridInternalInverseSorting(int) {}
void wxTreeGridImpl::treeGridInternalReSort(int) {}
void wxTreeGridImpl::treeGridInternalReSortLow() {}
void wxTreeGridImpl::treeGridInternalReSortHigh() {}
void wxTreeGridImpl::treeGridInternalShowAllSuppressedRows() {}
void wxTreeGridImpl::treeGridInternalSuppressSelectedRows() {}
void wxTreeGridImpl::treeGridInternalFindText(unsigned) {}
bool wxTreeGridImpl::treeGridInternalCheckColCanBeRemoved(unsigned)
{
    return false;
}
void wxTreeGridImpl::treeGridInternalRemoveColumn(unsigned, bool) {}
bool wxTreeGridImpl::treeGridInternalCheckRemovableColsSelected()
{
    return false;
}
void wxTreeGridImpl::treeGridInternalRemoveSelectedColumns(bool) {}
void wxTreeGridImpl::treeGridInternalCollapseEffectiveColumn(unsigned) {}
void wxTreeGridImpl::treeGridInternalExpandEffectiveColumn(unsigned) {}
void wxTreeGridImpl::treeGridInternalInverseRowCol() {}
void wxTreeGridImpl::treeGridInternalShowFilterDialog(int) {}
