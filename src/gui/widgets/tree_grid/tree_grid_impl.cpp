// The tree-grid widget: construction and layout of its sub-windows, data changes, redraw,
// busy state, fonts, forwarders to the data window and the rest of the internal interface.
#include "gui/widgets/tree_grid/tree_grid_impl.h"

#include <algorithm>
#include <cmath>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/tree_grid/tree_grid_col_header.h"
#include "gui/widgets/tree_grid/tree_grid_corner_header.h"
#include "gui/widgets/tree_grid/tree_grid_data_window.h"
#include "gui/widgets/tree_grid/tree_grid_row_header.h"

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
    colHeader = nullptr;
    rowHeader = nullptr;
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
    colHeader = new wxTreeGridColHeader(this, model, *this);
    rowHeader = new wxTreeGridRowHeader(this, model, *this);
    dataWindow = new wxTreeGridDataWindowImpl(this, model, *this);
    // The sub-windows lie in the grid's own coordinates.
    cornerHeader->resize(0, 0, width, height);
    colHeader->resize(0, 0, width, height);
    rowHeader->resize(0, 0, width, height);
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
    if (colHeader != nullptr) {
        colHeader->resize(0, 0, w, h);
    }
    if (rowHeader != nullptr) {
        rowHeader->resize(0, 0, w, h);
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
    if (rows) {
        treeGridInternalRedrawRows();
    }
    if (cols) {
        treeGridInternalRedrawCols();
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
        // Measured against the new counts: a cell that went is neither read nor written.
        dataWindow->hideTextEditor(columns, rows);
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
    bool counted = false;
    if (!filteringEnabled) {
        wxTreeGridFilters::clear();
    } else if (shownRows.size() != totalRowCount || getNbOfColsWithFilterRules() != 0) {
        filterRulesChanged();
        counted = true;
    }
    // Collapsed blocks of expanders the model built hide rows: every row shown is only
    // right without them.
    if (!counted && checkModelBuiltExpanders() && getNumberOfExpanders() != 0) {
        rowFiltering().recountDisplayedRows();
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
    gtkQvWidget* const subWindows[] = {cornerHeader, colHeader, rowHeader, dataWindow};
    for (gtkQvWidget* window : subWindows) {
        if (window != nullptr) {
            window->enableWidget(!busy);
        }
    }
}

void wxTreeGridImpl::resetCursor()
{
    setWidgetCursor(qvSystemSettings::cursor_default);
    treeGridInternalClearColResizeLine();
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

// ---- redraws ------------------------------------------------------------------------------

void wxTreeGridImpl::treeGridInternalRedrawRows()
{
    if (cornerHeader != nullptr) {
        cornerHeader->redraw();
    }
    if (rowHeader != nullptr) {
        rowHeader->redraw();
    }
}

void wxTreeGridImpl::treeGridInternalRedrawCols()
{
    if (cornerHeader != nullptr) {
        cornerHeader->redraw();
    }
    if (colHeader != nullptr) {
        colHeader->redraw();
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

void wxTreeGridImpl::treeGridInternalRedrawRowColIfNecessary(int x, int y)
{
    if (colHeader != nullptr) {
        colHeader->redrawIfNecessary(x);
    }
    if (rowHeader != nullptr) {
        rowHeader->redrawIfNecessary(y);
    }
}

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

// ---- row moves ----------------------------------------------------------------------------
// The grid offers them in its interface; until that code is part of the grid they leave
// the display as it is.

void wxTreeGridImpl::treeGridInternalMoveRows(unsigned, unsigned) {}
