// The tree grid's data window: place in the grid, scroll range, scrolling, expander
// toggling, pointer tracking, border resizing, tool tips, context menu and the edit
// widget's life (the editing itself is in tree_grid_data_window_editor.cpp).
#include "gui/widgets/tree_grid/tree_grid_data_window.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_edited_text.h"
#include "gui/widgets/base_widget/text_and_menus/qv_utf8_text.h"
#include "gui/widgets/tree_grid/tree_grid_geometry.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

namespace
{


int clampToInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN / 2, INT_MAX / 2));
}

}  // namespace

wxTreeGridDataWindowImpl::wxTreeGridDataWindowImpl(gtkQvWidget* parent, wxTreeGridVirtual& model,
                                                   wxTreeGridGeometry& geometry)
    : cQvScrolledWidget<gtkQvWidget>(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_simple, 0),
      wxTreeGridElementBase(geometry), model(model)
{
    setWidgetLabel("wxTreeGridDataWindowImpl");
    setWidgetBackgroundColour(geometry.backgroundColour);
    registerEventHandlers(true, true, true, true, true, true);
    setWidgetBackgroundColour(geometry.backgroundColour);
    editWidget = new gtkQvEditedText(this);
    editWidget->hideWidget();
    editWidget->setCommandEventKillFocus(treeGridDataWindow::commandEditorLostFocus);
}

wxTreeGridDataWindowImpl::~wxTreeGridDataWindowImpl()
{
    delete editWidget;
    editWidget = nullptr;
}

// ---- operations of the grid ---------------------------------------------------------------

void wxTreeGridDataWindowImpl::setDefaults()
{
    expanderHovered = false;
    hoveredExpander = 0;
    hoveredRow = 0;
}

void wxTreeGridDataWindowImpl::redraw()
{
    redrawRequired(true, false);
}

void wxTreeGridDataWindowImpl::resize(int x, int y, int w, int h)
{
    const int left = x + geometry.rowHeaderWidth;
    const int top = y + geometry.colHeaderHeight;
    const int newWidth = std::max(0, w - geometry.rowHeaderWidth);
    const int newHeight = std::max(0, h - geometry.colHeaderHeight);
    if (newWidth <= 0 || newHeight <= 0) {
        if (visibleToSizer) {
            toolTipOff();
        }
        hideWidget();
        hideScrollbars();
        return;
    }
    const bool wasHidden = !visibleToSizer;
    const int minimumBefore[2] = {minimumWidth, minimumHeight};
    setFlagEnableLayout(false);
    const bool changed = resizeWidget(left, top, newWidth, newHeight);
    setFlagEnableLayout(true);
    if (changed) {
        toolTipOff();
    }
    showWidget();
    if (changed) {
        updateScrollbars(newWidth, newHeight);
        if (minimumWidth != minimumBefore[0] || minimumHeight != minimumBefore[1]) {
            generateLayout();
        }
    } else if (wasHidden) {
        // The bars were hidden with the window; the layout shows the ones needed.
        generateLayout();
    }
}

void wxTreeGridDataWindowImpl::updateScrollbars()
{
    const int minimumBefore[2] = {minimumWidth, minimumHeight};
    updateScrollbars(width, height);
    if (minimumWidth != minimumBefore[0] || minimumHeight != minimumBefore[1]) {
        generateLayout();
    }
}

void wxTreeGridDataWindowImpl::updateScrollbarsAndLayout(int w, int h)
{
    const int minimumBefore[2] = {minimumWidth, minimumHeight};
    updateScrollbars(w, h);
    if (minimumWidth != minimumBefore[0] || minimumHeight != minimumBefore[1]) {
        generateLayout();
    }
}

void wxTreeGridDataWindowImpl::updateScrollbars(int w, int h)
{
    int barV = 0;
    int barH = 0;
    getScrollbarDimensions(barV, barH);
    int64_t contentWidth = geometry.getWidthOfAllActiveCells();
    int64_t contentHeight = int64_t{geometry.effectiveRowCount} * geometry.rowHeight;
    if (geometry.rowsAndColsInverted) {
        if (geometry.effectiveRowCount < geometry.colXStart.size()) {
            contentWidth = geometry.colXStart[geometry.effectiveRowCount];
        }
        contentHeight = int64_t{geometry.effectiveColCount} * geometry.rowHeight;
    }
    // Which bars will show, and the room they leave.
    if (w < contentWidth) {
        h -= barH;
        if (h < contentHeight) {
            w -= barV;
        }
    } else if (h < contentHeight) {
        w -= barV;
        if (w < contentWidth) {
            h -= barH;
        }
    }
    adjustLastColWidth(w, contentWidth);
    setWidgetMinimumSize(std::max(1, clampToInt(contentWidth)),
                         std::max(1, clampToInt(contentHeight)));
}

void wxTreeGridDataWindowImpl::adjustLastColWidth(int availableWidth, int64_t& contentWidth)
{
    // The swapped view's widths belong to rows and are not stretched.
    if (!geometry.stretchLastColumn || geometry.effectiveColCount == 0 ||
        geometry.rowsAndColsInverted) {
        return;
    }
    const unsigned last = geometry.convertEffectiveToTotalCol(geometry.effectiveColCount - 1);
    if (last >= geometry.colWidths.size()) {
        return;
    }
    const int current = geometry.colWidths[last];
    const int extra = clampToInt(availableWidth - contentWidth);
    int newWidth = extra + current > 99 ? extra + current : 100;
    model.treeGridVirtualGetFixedColWidth(last, newWidth);
    if (newWidth != current) {
        geometry.colWidths[last] = newWidth;
        geometry.setFlagEffectiveColXStartPositionNeedsUpdate();
    }
    // The content grows by what the column really grew, also when the model fixed its
    // width.
    contentWidth += int64_t{newWidth} - current;
}

void wxTreeGridDataWindowImpl::removeScrollBars(bool horizontal, bool vertical)
{
    deactivateScrollBars(vertical, horizontal);
}

void wxTreeGridDataWindowImpl::scroll(int stepsX, int stepsY)
{
    scrollDelta(stepsX, stepsY);
}

void wxTreeGridDataWindowImpl::scrollToView(int x, int y)
{
    scrollAbsolute(x, y);
}

void wxTreeGridDataWindowImpl::scrollPage(int n)
{
    int startX = 0;
    int startY = 0;
    getWidgetViewStart(startX, startY);
    if (n == 100000) {
        int virtualW = 1;
        int virtualH = 1;
        getWidgetVirtualSize(virtualW, virtualH);
        scrollToView(startX, virtualH);
    } else if (n == -10000) {
        scrollToView(startX, 0);
    } else {
        int clientW = 1;
        int clientH = 1;
        getWidgetClientSize(clientW, clientH);
        scrollAbsoluteDelta(0, clampToInt(int64_t{n} * clientH));
    }
}

void wxTreeGridDataWindowImpl::scrollPageX(int n)
{
    int startX = 0;
    int startY = 0;
    getWidgetViewStart(startX, startY);
    if (n == 100000) {
        int virtualW = 1;
        int virtualH = 1;
        getWidgetVirtualSize(virtualW, virtualH);
        scrollToView(virtualW, startY);
    } else if (n == -10000) {
        scrollToView(0, startY);
    } else {
        int clientW = 1;
        int clientH = 1;
        getWidgetClientSize(clientW, clientH);
        scrollAbsoluteDelta(clampToInt(int64_t{n} * clientW), 0);
    }
}

void wxTreeGridDataWindowImpl::processRowMouseWheel(int delta)
{
    scroll(0, delta > 0 ? -1 : 1);
}

void wxTreeGridDataWindowImpl::processColMouseWheel(int delta)
{
    scroll(delta > 0 ? -1 : 1, 0);
}

// ---- ensureVisible ------------------------------------------------------------------------

bool wxTreeGridDataWindowImpl::findDisplayLine(unsigned totalRow, unsigned& line)
{
    if (totalRow >= geometry.nonSuppressedRowCount) {
        return false;
    }
    const bool expanders = geometry.hasExpanders && geometry.getNumberOfExpanders() != 0;
    if (!expanders && !geometry.filteringEnabled) {
        line = totalRow;
        return true;
    }
    // The walk of the visible-row window, a chunk of lines at a time: the rows it lists
    // are increasing positions of the row order.
    constexpr unsigned chunk = 4096;
    std::vector<unsigned> rows;
    const unsigned count = geometry.effectiveRowCount;
    for (unsigned first = 0; first < count; first += std::min(chunk, count - first)) {
        geometry.updateVisibleToTotalPermutedRowIndexMap(
            first, first + std::min(chunk, count - first), rows);
        if (rows.empty()) {
            return false;
        }
        if (rows.back() >= totalRow) {
            const auto found = std::lower_bound(rows.begin(), rows.end(), totalRow);
            if (*found != totalRow) {
                return false;
            }
            line = first + static_cast<unsigned>(found - rows.begin());
            return true;
        }
    }
    return false;
}

void wxTreeGridDataWindowImpl::ensureVisible(unsigned dataRow)
{
    const unsigned position = geometry.getTotalRowIndex(dataRow);
    if (position >= geometry.totalRowCount) {
        return;
    }
    bool opened = false;
    const unsigned count = geometry.getNumberOfExpanders();
    if (geometry.hasExpanders && count != 0) {
        unsigned i = 0;
        while (i < count) {
            const wxTreeGridExpander& record = geometry.expander(i);
            const uint64_t blockEnd = uint64_t{record.totalPermutedRow} + record.nbRows;
            if (blockEnd > position) {
                if (record.totalPermutedRow >= position) {
                    break;
                }
                if (!record.expanded && record.shown) {
                    expandNoRefresh(i, true);
                    opened = true;
                }
                ++i;
            } else {
                i = std::max(i + 1, geometry.getNextEquivalentExpander(i));
            }
        }
    }
    if (opened) {
        geometry.wxTreeGridExpanderHandler::reset();
        geometry.clearVisibleToTotalPermutedRowIndexMap();
        updateScrollbars();
    }
    unsigned line = 0;
    if (!findDisplayLine(position, line)) {
        if (opened) {
            geometry.treeGridInternalRedrawRows();
            geometry.treeGridInternalRedrawCols();
            redraw();
        }
        return;
    }
    const int64_t rowHeight = geometry.rowHeight;
    const int64_t y = (int64_t{line} - 2) * rowHeight;
    int startX = 0;
    int startY = 0;
    getWidgetViewStart(startX, startY);
    int clientW = 1;
    int clientH = 1;
    getWidgetClientSize(clientW, clientH);
    if (y < startY || (int64_t{line} + 1) * rowHeight > int64_t{startY} + clientH) {
        scrollToView(0, clampToInt(std::max<int64_t>(y, 0)));
    } else if (opened) {
        geometry.treeGridInternalRedrawRows();
        geometry.treeGridInternalRedrawCols();
    }
    if (opened) {
        redraw();
    }
}

// ---- expanders --------------------------------------------------------------------------

void wxTreeGridDataWindowImpl::expandNoRefresh(unsigned index, bool expanded)
{
    if (index < geometry.currentExpander) {
        geometry.wxTreeGridExpanderHandler::reset();
    }
    const unsigned count = geometry.getNumberOfExpanders();
    if (index >= count) {
        return;
    }
    wxTreeGridExpander& record = geometry.expander(index);
    if (record.expanded == expanded || !record.shown) {
        return;
    }
    record.expanded = expanded;
    // Inside a collapsed or hidden block the rows stay hidden whatever this state.
    unsigned enclosing = index;
    while (geometry.getPreviousHigherLevelExpanderIndex(enclosing)) {
        const wxTreeGridExpander& outer = geometry.expander(enclosing);
        if (!outer.expanded || !outer.shown) {
            return;
        }
    }
    int64_t rows = int64_t{record.nbRows} - record.hiddenValueCount;
    const unsigned end =
        record.nextIdentical > index ? std::min(record.nextIdentical, count) : count;
    unsigned k = index + 1;
    while (k < end) {
        const wxTreeGridExpander& nested = geometry.expander(k);
        if (nested.effectiveCol < record.effectiveCol ||
            (nested.effectiveCol == record.effectiveCol && nested.level <= record.level)) {
            break;
        }
        if (!nested.shown) {
            // A hidden block hides its nested blocks too: counted once.
            rows -= nested.nbRows;
            k = std::max(k + 1, geometry.getNextEquivalentExpander(k));
            continue;
        }
        if (nested.expanded) {
            rows -= nested.hiddenValueCount;
        } else {
            rows += 1 - int64_t{nested.nbRows};
        }
        k = std::max(k + 1, geometry.getNextVisibleExpander(nested, k));
    }
    const unsigned change = static_cast<unsigned>(std::clamp<int64_t>(rows - 1, 0, UINT32_MAX));
    if (expanded) {
        geometry.incrementEffectiveNbOfRows(change);
    } else {
        geometry.decrementEffectiveNbOfRows(change);
    }
    geometry.clearVisibleToTotalPermutedRowIndexMap();
}

void wxTreeGridDataWindowImpl::expand(unsigned index)
{
    if (index >= geometry.getNumberOfExpanders()) {
        return;
    }
    expandNoRefresh(index, !geometry.expander(index).expanded);
    updateScrollbars();
    geometry.treeGridInternalRedrawCols();
    geometry.treeGridInternalRedrawRows();
    redraw();
}

void wxTreeGridDataWindowImpl::expandedByUser(unsigned index)
{
    if (index >= geometry.getNumberOfExpanders()) {
        return;
    }
    const bool newState = !geometry.expander(index).expanded;
    if (geometry.treeGridInternalExpanding(index, newState) || !geometry.modelCanVetoExpanding) {
        expand(index);
    }
}

void wxTreeGridDataWindowImpl::expanderActivatedByUser(unsigned index)
{
    if (expanderHovered) {
        return;
    }
    expandedByUser(index);
}

// ---- resize line, anchor, scheduled operation -------------------------------------------

void wxTreeGridDataWindowImpl::drawDataWindowColResizeLine(int x)
{
    resizeLineX = x;
    redraw();
}

void wxTreeGridDataWindowImpl::clearDataWindowColResizeLine()
{
    // Pointer motion clears the line all the time: repaint only when one was shown.
    if (resizeLineX == -1) {
        return;
    }
    resizeLineX = -1;
    redraw();
}

void wxTreeGridDataWindowImpl::setLastSelectedDataRow(unsigned effectiveRow, unsigned dataRow,
                                                      bool extended)
{
    anchorRow = effectiveRow;
    anchorDataRow = dataRow;
    anchorExtended = extended;
}

void wxTreeGridDataWindowImpl::clearSelectionFlags()
{
    anchorRow = none;
    anchorColumn = none;
    anchorDataRow = none;
    anchorTotalColumn = none;
    anchorExtended = false;
}

void wxTreeGridDataWindowImpl::clearScheduledOperations()
{
    scheduledOperation = treeGridDataWindow::scheduled_none;
    operationFlag = false;
    operationCellIndex = none;
    operationDataRow = none;
    operationTotalColumn = none;
}

// ---- coordinates and hit tests ------------------------------------------------------------

void wxTreeGridDataWindowImpl::convertToScrolledCoordinates(int& x, int& y) const
{
    int startX = 0;
    int startY = 0;
    getWidgetViewStart(startX, startY);
    x += startX;
    y += startY;
}

void wxTreeGridDataWindowImpl::convertToUnscrolledCoordinates(int& x, int& y) const
{
    int startX = 0;
    int startY = 0;
    getWidgetViewStart(startX, startY);
    x -= startX;
    y -= startY;
}

unsigned wxTreeGridDataWindowImpl::dataRowOf(unsigned totalRow) const
{
    return totalRow < geometry.rowPermutation.size() ? geometry.rowPermutation[totalRow]
                                                     : geometry.totalRowCount;
}

bool wxTreeGridDataWindowImpl::hitTestCell(int x, int y, unsigned& totalRow, unsigned& effectiveRow,
                                           unsigned& totalCol, unsigned& effectiveCol) const
{
    const int gridX = x + geometry.rowHeaderWidth - viewX;
    const int gridY = y + geometry.colHeaderHeight - viewY;
    if (!geometry.treeGridInternalHitTest(gridX, gridY, totalRow, effectiveRow, totalCol,
                                          effectiveCol)) {
        return false;
    }
    return totalRow < geometry.nonSuppressedRowCount && effectiveRow < geometry.effectiveRowCount &&
           totalCol < geometry.totalColCount && effectiveCol < geometry.effectiveColCount &&
           dataRowOf(totalRow) < geometry.totalRowCount;
}

bool wxTreeGridDataWindowImpl::expanderHitTestImpl(int x, unsigned totalRow, unsigned effectiveRow,
                                                   unsigned effectiveCol, bool precise,
                                                   unsigned& expander, unsigned& level) const
{
    level = 0;
    if (!geometry.hasExpanders || geometry.getNumberOfExpanders() == 0 ||
        !geometry.checkIfEffectiveColHasExpanders(effectiveCol)) {
        return false;
    }
    int glyphX = geometry.textMargin;
    if (geometry.rowsAndColsInverted) {
        if (effectiveRow < geometry.colXStart.size()) {
            glyphX += static_cast<int>(geometry.colXStart[effectiveRow]);
        }
    } else if (effectiveCol < geometry.colXStart.size()) {
        glyphX += static_cast<int>(geometry.colXStart[effectiveCol]);
    }
    const unsigned count = geometry.getNumberOfExpanders();
    for (const treeGridGeometry::wxExpanderPosition& position : geometry.expanderPositions) {
        if (position.effectiveRow > effectiveRow || position.expanderIndex >= count) {
            break;
        }
        const wxTreeGridExpander& record = geometry.expander(position.expanderIndex);
        if (position.effectiveRow < effectiveRow) {
            if (record.effectiveCol == effectiveCol &&
                uint64_t{record.totalPermutedRow} + record.nbRows > totalRow) {
                level = record.level + 1;
            }
            continue;
        }
        // On the row itself.
        if (record.effectiveCol > effectiveCol) {
            return false;
        }
        if (record.effectiveCol != effectiveCol) {
            continue;
        }
        level = record.level + 1;
        const int from = glyphX + static_cast<int>(record.level) * geometry.expanderWidth;
        if (!precise || (from < x && x < from + geometry.expanderWidth)) {
            expander = position.expanderIndex;
            return true;
        }
    }
    return false;
}

// ---- pointer ------------------------------------------------------------------------------

void wxTreeGridDataWindowImpl::releaseHoveredExpander()
{
    if (!expanderHovered) {
        return;
    }
    expanderHovered = false;
    redraw();
}

void wxTreeGridDataWindowImpl::forgetPress()
{
    pressX = 0;
    pressY = 0;
    pressedRow = none;
    pressedColumn = none;
    rightPress = false;
    rightDrag = false;
}

void wxTreeGridDataWindowImpl::endBorderHover()
{
    setWidgetCursor(qvSystemSettings::cursor_default);
    resizeArmed = false;
    geometry.treeGridInternalClearColResizeLine();
}

void wxTreeGridDataWindowImpl::startCellDrag(bool ctrl)
{
    clearScheduledOperations();
    toolTipOff();
    const unsigned dataRow = dataRowOf(pressedRow);
    if (pressedColumn >= geometry.totalColCount || dataRow >= geometry.totalRowCount) {
        return;
    }
    if (rightPress) {
        rightDrag = true;
        model.treeGridVirtualCellIsDraggedRightButton(pressedColumn, dataRow, ctrl);
    } else {
        model.treeGridVirtualCellIsDragged(pressedColumn, dataRow, ctrl);
    }
}

void wxTreeGridDataWindowImpl::on_motion(int x, int y)
{
    if (resizeActive) {
        toolTipOff();
        geometry.treeGridInternalDrawColResizeLine(x + geometry.rowHeaderWidth - viewX);
        return;
    }
    bool left = false;
    bool right = false;
    bool ctrl = false;
    bool shift = false;
    getMouseStatus(left, right, ctrl, shift);
    const bool dragButton = left || (right && rightPress);
    if (dragButton) {
        toolTipOff();
        const double threshold = geometry.cellDragThreshold;
        if (pressedRow != none && threshold != 0 &&
            (std::abs(x - pressX) > threshold || std::abs(y - pressY) > threshold)) {
            startCellDrag(ctrl);
        }
        return;
    }
    // The row header's border lies at the window's left edge, whatever the scrolling.
    if (x - viewX <= 2 && geometry.rowHeaderWidth > 0) {
        toolTipOff();
        releaseHoveredExpander();
        setWidgetCursor(qvSystemSettings::cursor_size_we);
        resizedColumn = -1;
        resizeArmed = true;
        return;
    }
    if (geometry.showGridLines || geometry.showColLines) {
        int column = 0;
        if (geometry.treeGridInternalDetectColResizeAttempt(x, column) &&
            !checkMouseIsOverScrollBars()) {
            toolTipOff();
            releaseHoveredExpander();
            setWidgetCursor(qvSystemSettings::cursor_size_we);
            resizedColumn = column;
            resizeArmed = true;
            return;
        }
    }
    unsigned totalRow = 0;
    unsigned effectiveRow = 0;
    unsigned totalCol = 0;
    unsigned effectiveCol = 0;
    bool glyphHit = false;
    if (hitTestCell(x, y, totalRow, effectiveRow, totalCol, effectiveCol)) {
        unsigned expander = 0;
        unsigned level = 0;
        glyphHit = expanderHitTest(x, totalRow, effectiveRow, effectiveCol, expander, level);
        startToolTip(totalRow, totalCol, level);
        if (glyphHit) {
            if (expanderHovered && hoveredExpander != expander) {
                releaseHoveredExpander();
            }
            const bool changed = !expanderHovered || hoveredExpander != expander;
            expanderHovered = true;
            hoveredExpander = expander;
            hoveredRow = effectiveRow;
            if (changed && geometry.expanderStyle != 3 && geometry.expanderStyle != 4) {
                redraw();
            }
        }
    } else {
        toolTipOff();
    }
    if (!glyphHit) {
        releaseHoveredExpander();
    }
    setWidgetCursor(qvSystemSettings::cursor_default);
    resizeArmed = false;
    geometry.treeGridInternalClearColResizeLine();
}

void wxTreeGridDataWindowImpl::on_enter(int x, int y)
{
    toolTipOff();
    if (resizeActive) {
        setWidgetCursor(qvSystemSettings::cursor_size_we);
    }
    on_motion(x, y);
}

void wxTreeGridDataWindowImpl::on_leave()
{
    if (!resizeActive) {
        endBorderHover();
    }
    releaseHoveredExpander();
    toolTipOff();
    forgetPress();
}

void wxTreeGridDataWindowImpl::on_scrolled(int, int)
{
    getWidgetViewStart(viewX, viewY);
    // The headers follow at once, so that hit tests agree with the view before the paint.
    geometry.treeGridInternalRedrawRowColIfNecessary(viewX, viewY);
    geometry.treeGridInternalRedrawRows();
    geometry.treeGridInternalRedrawCols();
    int x = 0;
    int y = 0;
    if (checkMouseIsOverWidget(x, y)) {
        on_motion(x + viewX, y + viewY);
    }
}

bool wxTreeGridDataWindowImpl::on_mouseWheel(int delta)
{
    geometry.treeGridInternalMouseActivityDetected();
    scroll(0, delta <= 0 ? 1 : -1);
    return true;
}

void wxTreeGridDataWindowImpl::on_leftDown(int x, int y)
{
    geometry.treeGridInternalMouseActivityDetected();
    toolTipOff();
    clearScheduledOperations();
    forgetPress();
    if (expanderHovered) {
        expandedByUser(hoveredExpander);
        hideTextEditor();
        return;
    }
    if (resizeArmed) {
        resizeActive = true;
        geometry.treeGridInternalDrawColResizeLine(x + geometry.rowHeaderWidth - viewX);
        hideTextEditor();
        return;
    }
    bool left = false;
    bool right = false;
    bool ctrl = false;
    bool shift = false;
    getMouseStatus(left, right, ctrl, shift);
    unsigned totalRow = 0;
    unsigned effectiveRow = 0;
    unsigned totalCol = 0;
    unsigned effectiveCol = 0;
    if (!hitTestCell(x, y, totalRow, effectiveRow, totalCol, effectiveCol)) {
        if (!shift && !ctrl) {
            scheduledOperation = geometry.cellSelection
                                     ? treeGridDataWindow::scheduled_clear_all_cells
                                     : treeGridDataWindow::scheduled_clear_all_rows;
            operationFlag = true;
        }
        hideTextEditor();
        return;
    }
    pressX = x;
    pressY = y;
    pressedRow = totalRow;
    pressedColumn = totalCol;
    const unsigned dataRow = dataRowOf(totalRow);
    if (geometry.cellSelection) {
        processElementSelection(effectiveRow, totalRow, effectiveCol, shift, ctrl);
    } else if (geometry.rowHeaderSelection) {
        processRowSelection(effectiveRow, totalRow, shift, ctrl);
    } else {
        model.treeGridVirtualElementClicked(totalCol, dataRow);
    }
    // Editing by a click, only by a plain press on an editable cell.
    const bool pending = scheduledOperation != treeGridDataWindow::scheduled_none;
    if (shift || ctrl || !geometry.editOnClick ||
        !model.treeGridVirtualIsEditable(totalCol, dataRow)) {
        hideTextEditor();
        return;
    }
    editCellOnClick(totalCol, dataRow, pending);
}

void wxTreeGridDataWindowImpl::on_doubleLeftDown(int x, int y)
{
    geometry.treeGridInternalMouseActivityDetected();
    toolTipOff();
    unsigned totalRow = 0;
    unsigned effectiveRow = 0;
    unsigned totalCol = 0;
    unsigned effectiveCol = 0;
    if (hitTestCell(x, y, totalRow, effectiveRow, totalCol, effectiveCol)) {
        model.treeGridVirtualElementActivated(totalCol, dataRowOf(totalRow));
    }
}

void wxTreeGridDataWindowImpl::on_leftUp(int x, int)
{
    if (resizeActive) {
        toolTipOff();
        if (resizedColumn == -1) {
            geometry.treeGridInternalResizeColumn(-1, x - viewX);
        } else {
            const size_t next = static_cast<size_t>(resizedColumn) + 1;
            if (next < geometry.colXStart.size()) {
                geometry.treeGridInternalResizeColumn(
                    resizedColumn, x - static_cast<int>(geometry.colXStart[next]));
            }
        }
        resizeActive = false;
        endBorderHover();
    }
    if (geometry.effectiveColCount == 0 ||
        scheduledOperation == treeGridDataWindow::scheduled_none) {
        return;
    }
    performScheduledOperation();
    clearScheduledOperations();
    geometry.treeGridInternalRedrawAll();
    hideTextEditor();
}

void wxTreeGridDataWindowImpl::on_rightDown(int x, int y)
{
    bool left = false;
    bool right = false;
    bool ctrl = false;
    bool shift = false;
    getMouseStatus(left, right, ctrl, shift);
    if (!geometry.menuOnButtonRelease) {
        if (!shift && !ctrl) {
            showContextMenu(x, y);
        }
        return;
    }
    forgetPress();
    unsigned totalRow = 0;
    unsigned effectiveRow = 0;
    unsigned totalCol = 0;
    unsigned effectiveCol = 0;
    if (!hitTestCell(x, y, totalRow, effectiveRow, totalCol, effectiveCol)) {
        return;
    }
    pressX = x;
    pressY = y;
    pressedRow = totalRow;
    pressedColumn = totalCol;
    rightPress = true;
    rightDrag = false;
    if (geometry.cellSelection) {
        processElementSelection(effectiveRow, totalRow, effectiveCol, shift, ctrl);
    } else if (geometry.rowHeaderSelection) {
        processRowSelection(effectiveRow, totalRow, shift, ctrl);
    }
}

void wxTreeGridDataWindowImpl::on_rightUp(int x, int y)
{
    if (!geometry.menuOnButtonRelease) {
        return;
    }
    bool left = false;
    bool right = false;
    bool ctrl = false;
    bool shift = false;
    getMouseStatus(left, right, ctrl, shift);
    if (!rightDrag && !shift && !ctrl) {
        showContextMenu(x, y);
    }
}

void wxTreeGridDataWindowImpl::showContextMenu(int x, int y)
{
    geometry.treeGridInternalMouseActivityDetected();
    toolTipOff();
    const unsigned expanders = geometry.getNumberOfExpanders();
    unsigned totalRow = 0;
    unsigned effectiveRow = 0;
    unsigned totalCol = 0;
    unsigned effectiveCol = 0;
    if (hitTestCell(x, y, totalRow, effectiveRow, totalCol, effectiveCol)) {
        unsigned expander = 0;
        unsigned level = 0;
        if (!expanderHitTestImpl(x, totalRow, effectiveRow, effectiveCol, false, expander, level)) {
            expander = expanders + 100;
        }
        model.treeGridVirtualContextMenu(totalCol, dataRowOf(totalRow), expander);
        return;
    }
    model.treeGridVirtualContextMenu(geometry.totalColCount, geometry.totalRowCount + 100,
                                     expanders + 100);
}

// ---- size and keys ------------------------------------------------------------------------

void wxTreeGridDataWindowImpl::on_size(int w, int h)
{
    updateScrollbars(w, h);
    generateLayout();
}

bool wxTreeGridDataWindowImpl::on_keyDown(qvSystemSettings::key_code_type key,
                                          const std::string& text)
{
    if (editorOpen && handleKeyDownByEditor(key, text)) {
        return true;
    }
    int clientW = 1;
    int clientH = 1;
    getWidgetClientSize(clientW, clientH);
    int virtualW = 1;
    int virtualH = 1;
    getWidgetVirtualSize(virtualW, virtualH);
    switch (key) {
    case qvSystemSettings::key_left:
        scroll(-1, 0);
        return true;
    case qvSystemSettings::key_right:
        scroll(1, 0);
        return true;
    case qvSystemSettings::key_up:
        scroll(0, -1);
        return true;
    case qvSystemSettings::key_down:
        scroll(0, 1);
        return true;
    case qvSystemSettings::key_page_up:
        scrollAbsoluteDelta(0, -clientH);
        return true;
    case qvSystemSettings::key_page_down:
        scrollAbsoluteDelta(0, clientH);
        return true;
    case qvSystemSettings::key_home:
        scrollAbsoluteDelta(0, -virtualH);
        return true;
    case qvSystemSettings::key_end:
        scrollAbsoluteDelta(0, virtualH);
        return true;
    case qvSystemSettings::key_tab:
        scrollAbsoluteDelta(clientW, 0);
        return true;
    case qvSystemSettings::key_shift_tab:
        scrollAbsoluteDelta(-clientW, 0);
        return true;
    default:
        return false;
    }
}

bool wxTreeGridDataWindowImpl::on_keyUp(qvSystemSettings::key_code_type, const std::string&, bool)
{
    return false;
}

void wxTreeGridDataWindowImpl::on_show()
{
    if (!editorOpen && editWidget != nullptr) {
        editWidget->hideWidget();
    }
}

// ---- tool tips ----------------------------------------------------------------------------

void wxTreeGridDataWindowImpl::toolTipOff()
{
    setToolTipText("");
    toolTipRow = none;
    toolTipColumn = none;
    toolTipString.clear();
}

void wxTreeGridDataWindowImpl::startToolTip(unsigned totalRow, unsigned totalCol, unsigned level)
{
    if (totalRow >= geometry.nonSuppressedRowCount || totalCol >= geometry.totalColCount) {
        toolTipOff();
        return;
    }
    if (totalRow == toolTipRow && totalCol == toolTipColumn) {
        return;
    }
    toolTipOff();
    toolTipRow = totalRow;
    toolTipColumn = totalCol;
    const unsigned dataRow = dataRowOf(totalRow);
    const std::string text = model.treeGridVirtualGetToolTip(totalCol, dataRow);
    if (!text.empty()) {
        toolTipString = text;
        setToolTipText(qvUtf8Text::makeValidUtf8(text));
        return;
    }
    if (!geometry.truncatedTextToolTips || totalCol >= geometry.colWidths.size()) {
        return;
    }
    toolTipString = model.treeGridVirtualGetValue(totalCol, dataRow);
    if (fontDescription != geometry.dataFont) {
        setWidgetFont(qv3::cQvString(geometry.dataFont));
    }
    const std::string shown = qvUtf8Text::makeValidUtf8(toolTipString);
    int textW = 0;
    int textH = 0;
    getWidgetTextExtent(shown, textW, textH);
    const int steps = level == 0 ? 0 : static_cast<int>(level) + 1;
    const int needed = textW + geometry.textMargin + steps * geometry.expanderWidth;
    if (geometry.colWidths[totalCol] < needed) {
        setToolTipText(shown);
    }
}

void wxTreeGridDataWindowImpl::checkIfToolTipIsStillOk()
{
    if (toolTipString.empty()) {
        return;
    }
    if (toolTipRow >= geometry.rowPermutation.size() || toolTipColumn >= geometry.totalColCount) {
        toolTipOff();
        return;
    }
    const std::string text =
        model.treeGridVirtualGetToolTip(toolTipColumn, geometry.rowPermutation[toolTipRow]);
    if (text != toolTipString) {
        toolTipOff();
    }
}
