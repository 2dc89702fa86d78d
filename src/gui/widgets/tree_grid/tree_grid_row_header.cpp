// The tree grid's row header: placement, painting of row labels (and of columns in the
// swapped view), pointer handling (selecting, resizing its width, moving columns,
// drag-and-drop, menu), tool tips and hit tests.
#include "gui/widgets/tree_grid/tree_grid_row_header.h"

#include <algorithm>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/text_and_menus/qv_utf8_text.h"
#include "gui/widgets/tree_grid/tree_grid_geometry.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

using treeGridHeader::none;

wxTreeGridRowHeader::wxTreeGridRowHeader(gtkQvWidget* parent, wxTreeGridVirtual& model,
                                         wxTreeGridGeometry& geometry)
    : wxTreeGridHeader(parent, model, geometry)
{
    setWidgetLabel("wxTreeGridRowHeader");
    registerEventHandlers(true, true, true, true, false, false);
}

wxTreeGridRowHeader::~wxTreeGridRowHeader() = default;

// ---- used by the grid -----------------------------------------------------------------------

void wxTreeGridRowHeader::resize(int x, int y, int w, int h)
{
    const int newWidth = std::max(0, std::min(w, geometry.rowHeaderWidth));
    const int newHeight = std::max(0, h - geometry.colHeaderHeight);
    if (newWidth <= 0 || newHeight <= 0) {
        toolTipOff();
        hideWidget();
        return;
    }
    resizeWidget(x, y + geometry.colHeaderHeight, newWidth, newHeight);
    showWidget();
}

void wxTreeGridRowHeader::computeFirstShownRow()
{
    firstShownRow = geometry.rowHeight > 0 ? std::max(scrollOffset, 0) / geometry.rowHeight : 0;
}

void wxTreeGridRowHeader::redraw()
{
    computeFirstShownRow();
    redrawRequired(true, false);
}

void wxTreeGridRowHeader::redrawIfNecessary(int scrollY)
{
    if (scrollY != scrollOffset) {
        scrollOffset = scrollY;
        redraw();
    }
}

int wxTreeGridRowHeader::getLabelX() const
{
    return std::min(labelMargin, geometry.rowHeaderWidth / 3);
}

void wxTreeGridRowHeader::drawRowWindowColResizeLine(int x)
{
    resizeLineX = x;
    redraw();
}

void wxTreeGridRowHeader::clearRowWindowColResizeLine()
{
    if (resizeLineX != -1) {
        resizeLineX = -1;
        redraw();
    }
}

unsigned wxTreeGridRowHeader::rowUnder(int y) const
{
    const int64_t offset = int64_t{y} + scrollOffset;
    if (offset < 0 || geometry.rowHeight <= 0) {
        return none;
    }
    return static_cast<unsigned>(std::min<int64_t>(offset / geometry.rowHeight, none));
}

bool wxTreeGridRowHeader::hitTest(int, int y, unsigned& totalRow, unsigned& visibleRow,
                                  unsigned& totalCol, unsigned& effectiveCol)
{
    // A point above the first cell (the corner) hits no row.
    const int64_t offset = int64_t{scrollOffset} + y - geometry.colHeaderHeight;
    if (offset < 0 || geometry.rowHeight <= 0) {
        return false;
    }
    const int64_t r = offset / geometry.rowHeight;
    if (geometry.rowsAndColsInverted) {
        if (r >= geometry.effectiveColCount) {
            return false;
        }
        totalRow = geometry.totalRowCount;
        visibleRow = geometry.effectiveRowCount;
        totalCol = geometry.convertEffectiveToTotalCol(static_cast<unsigned>(r));
        effectiveCol = static_cast<unsigned>(r);
        return true;
    }
    if (r >= geometry.effectiveRowCount) {
        return false;
    }
    totalRow = totalRowOfVisibleRow(static_cast<unsigned>(r));
    visibleRow = static_cast<unsigned>(r);
    totalCol = geometry.totalColCount;
    effectiveCol = geometry.effectiveColCount;
    return true;
}

// ---- painting -------------------------------------------------------------------------------

void wxTreeGridRowHeader::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    geometry.setColoursIfNecessary(getApplicationRoot());
    bool dataCellDrawn = false;
    {
        gtkQvBufferedDrawContext dc(this, false);
        dataCellDrawn = paintTheRest(dc);
    }
    // Labels start near the edge once data cells are shown.
    if (dataCellDrawn && labelMargin > 3) {
        labelMargin = 3;
        gtkQvBufferedDrawContext dc(this, false);
        paintTheRest(dc);
    }
}

bool wxTreeGridRowHeader::paintTheRest(wxTreeGridDrawContext& dc)
{
    const int w = width;
    const int h = height;
    const int rowHeight = geometry.rowHeight;
    dc.initWithBackgroundColour(bgStyle, geometry.headerGradientTop);
    truncatedLabels.clear();
    computeFirstShownRow();
    if (rowHeight <= 0) {
        return false;
    }
    const int firstTop = -(std::max(scrollOffset, 0) % rowHeight);
    const int baseline = firstTop + geometry.textOffsetY - 1;
    const int labelX = getLabelX();
    paintRowHeaderBackground(dc, firstTop - 1, w, h);
    dc.setDcPen(geometry.headerGradientTop);
    dc.dLine(0, 0, 0, h);
    dc.dLine(0, 0, w - 1, 0);
    dc.setDcPen(geometry.borderColour);
    dc.dLine(w - 1, 0, w - 1, h);
    selectLabelFont(dc);
    bool dataCellDrawn = false;
    if (geometry.rowsAndColsInverted) {
        paintInverted(dc, w, h, firstTop, baseline, labelX);
        dataCellDrawn = !truncatedLabels.empty();
    } else {
        geometry.updateRowIndexMapIfNecessary(scrollOffset, h);
        paintRows(dc, h, firstTop, baseline, labelX, dataCellDrawn);
    }
    if (resizeLineX != -1) {
        dc.setDcPen(geometry.textColour);
        dc.dLine(resizeLineX, 0, resizeLineX, h);
    }
    if (geometry.outerFrame) {
        dc.setDcPen(geometry.borderColour);
        if (geometry.colHeaderHeight <= 0) {
            dc.dLine(0, 0, w, 0);
        }
        dc.dLine(0, 0, 0, h);
        dc.dLine(0, h - 1, w, h - 1);
    }
    return dataCellDrawn;
}

void wxTreeGridRowHeader::paintRows(wxTreeGridDrawContext& dc, int h, int firstTop, int baseline,
                                    int labelX, bool& dataCellDrawn)
{
    const int rowHeight = geometry.rowHeight;
    const int cellWidth = geometry.rowHeaderWidth - 1;
    const int64_t firstOffset = (int64_t{geometry.windowFirst} - firstShownRow) * rowHeight;
    int64_t top = firstTop + firstOffset;
    int64_t textY = baseline + firstOffset;
    std::string label;
    for (uint32_t totalRow : geometry.visibleRowMap) {
        if (top > h) {
            return;
        }
        const unsigned dataRow = dataRowOfTotalRow(totalRow);
        getRowLabel(totalRow, label);
        const bool inRange = dataRow < geometry.totalRowCount;
        const bool selected = inRange && geometry.getDataRowIsSelected(dataRow);
        gtkQvBitmap* bitmap = inRange ? model.treeGridVirtualGetRowHeaderBitmap(dataRow) : nullptr;
        const int indentation = inRange ? model.treeGridVirtualGetRowHeaderLabelOffset(dataRow) : 0;
        truncatedLabels.push_back(drawSelectedRectangleAndText(
            dc, selected, 0, static_cast<int>(top), cellWidth, rowHeight - 1, label,
            labelX + indentation, static_cast<int>(textY), bitmap));
        dataCellDrawn = true;
        top += rowHeight;
        textY += rowHeight;
    }
    // Below the rows: numbered (or blank) cells for the positions after the last row.
    for (uint64_t position = geometry.totalRowCount; top <= h; ++position) {
        getRowLabel(static_cast<unsigned>(std::min<uint64_t>(position, none - 1)), label);
        drawSelectedRectangleAndText(dc, false, 0, static_cast<int>(top), cellWidth, rowHeight - 1,
                                     label, labelX, static_cast<int>(textY), nullptr);
        top += rowHeight;
        textY += rowHeight;
    }
}

void wxTreeGridRowHeader::paintInverted(wxTreeGridDrawContext& dc, int w, int h, int firstTop,
                                        int baseline, int labelX)
{
    const int rowHeight = geometry.rowHeight;
    const int cellWidth = geometry.rowHeaderWidth - 1;
    const unsigned count = geometry.effectiveColCount;
    const bool moveShown = moving && moveSource < count;
    // While a move runs the moved column leaves its slot and a gap of one cell opens at
    // the target: slot s shows column k of the order without the moved one.
    const auto columnOfSlot = [&](unsigned slot, bool& gap) {
        gap = false;
        if (!moveShown) {
            return slot;
        }
        if (slot == moveTarget) {
            gap = true;
            return slot;
        }
        const unsigned k = slot < moveTarget ? slot : slot - 1;
        return k < moveSource ? k : k + 1;
    };
    int top = firstTop;
    int textY = baseline;
    for (unsigned slot = static_cast<unsigned>(std::max(firstShownRow, 0)); slot < count; ++slot) {
        bool gap = false;
        const unsigned column = columnOfSlot(slot, gap);
        const unsigned totalCol = geometry.convertEffectiveToTotalCol(column);
        if (gap || column >= count || totalCol >= geometry.totalColCount) {
            truncatedLabels.push_back(false);
        } else {
            const std::string label(geometry.colLabels[totalCol]);
            truncatedLabels.push_back(drawSelectedRectangleAndText(
                dc, 0, top, cellWidth, rowHeight - 1, label, labelX, textY, column, totalCol));
        }
        top += rowHeight;
        textY += rowHeight;
        if (top > h) {
            break;
        }
    }
    if (moveShown) {
        const int floatingTop =
            static_cast<int>((int64_t{moveSource} - firstShownRow) * rowHeight -
                             (std::max(scrollOffset, 0) % rowHeight) + (moveCurrentY - moveStartY));
        dc.setDcPen(geometry.headerGradientTop);
        dc.dLine(0, floatingTop, 0, floatingTop + h);
        paintRowHeaderBackground(dc, floatingTop - 1, w, floatingTop);
        dc.setDcPen(geometry.borderColour);
        dc.dLine(0, floatingTop + rowHeight - 1, w, floatingTop + rowHeight - 1);
        const unsigned totalCol = geometry.convertEffectiveToTotalCol(moveSource);
        if (totalCol < geometry.colLabels.size()) {
            drawSelectedRectangleAndText(
                dc, 0, floatingTop, cellWidth, rowHeight - 1, geometry.colLabels[totalCol], labelX,
                floatingTop + geometry.textOffsetY - 1, moveSource, totalCol);
        }
    }
}

// ---- pointer --------------------------------------------------------------------------------

void wxTreeGridRowHeader::endModes()
{
    resizeArmed = false;
    resizing = false;
    moving = false;
    setWidgetCursor(qvSystemSettings::cursor_default);
    geometry.treeGridInternalClearColResizeLine();
}

void wxTreeGridRowHeader::on_motion(int x, int y)
{
    bool left = false;
    bool right = false;
    bool ctrl = false;
    bool shift = false;
    getMouseStatus(left, right, ctrl, shift);
    if (moving) {
        y = std::clamp(y, 0, std::max(height, 0));
    }
    if (resizing) {
        toolTipOff();
        geometry.treeGridInternalDrawColResizeLine(x);
        return;
    }
    const unsigned r = rowUnder(y);
    if (moving) {
        if (left) {
            toolTipOff();
            moveTarget = std::min(r, std::max(geometry.effectiveColCount, 1u) - 1);
            if (firstShownRow > 0 && moveSource < static_cast<unsigned>(firstShownRow)) {
                moveTarget = static_cast<unsigned>(firstShownRow);
            }
            moveCurrentY = y;
            redraw();
        } else {
            // Released outside the header.
            endModes();
            redraw();
        }
        return;
    }
    if (left) {
        toolTipOff();
        if (geometry.rowsAndColsInverted) {
            static_cast<void>(startColDragAndDrop(x, y, r, ctrl));  // the answer is not used
        } else {
            static_cast<void>(startRowDragAndDrop(x, y, r, ctrl));
        }
        return;
    }
    if (x < geometry.rowHeaderWidth - 3) {
        if (geometry.rowsAndColsInverted && r < geometry.effectiveColCount) {
            const unsigned totalCol = geometry.convertEffectiveToTotalCol(r);
            if (highlightSortIndicator(r, totalCol, x, y,
                                       geometry.getTotalColIsSelected(totalCol))) {
                redraw();
            }
        }
        if (resizeArmed || moving) {
            endModes();
        }
        toolTipRow = r;
        std::string text;
        if (getToolTipText(text)) {
            setToolTipText(qvUtf8Text::makeValidUtf8(text));
        } else {
            toolTipOff();
        }
        return;
    }
    // The last 3 pixels at the right edge: the border of the header's width.
    if (!resizeArmed) {
        setWidgetCursor(qvSystemSettings::cursor_size_we);
        resizeArmed = true;
    }
    toolTipOff();
}

void wxTreeGridRowHeader::on_leftDown(int x, int y)
{
    geometry.treeGridInternalMouseActivityDetected();
    toolTipOff();
    if (resizeArmed) {
        resizing = true;
        geometry.treeGridInternalDrawColResizeLine(x);
        return;
    }
    bool left = false;
    bool right = false;
    bool ctrl = false;
    bool shift = false;
    getMouseStatus(left, right, ctrl, shift);
    processLeftDownEvent(x, y, shift, ctrl);
}

void wxTreeGridRowHeader::processLeftDownEvent(int x, int y, bool shift, bool ctrl)
{
    toolTipOff();
    const unsigned r = rowUnder(y);
    clearScheduledOperations();
    initDragStartPosition(x, y);
    if (geometry.rowsAndColsInverted) {
        if (processColSelection(r, shift, ctrl, x, y)) {
            return;
        }
        if (geometry.columnsCanBeMoved && r < geometry.effectiveColCount) {
            moving = true;
            moveSource = r;
            moveTarget = r;
            moveStartY = y;
            moveCurrentY = y;
            setWidgetCursor(qvSystemSettings::cursor_hand);
        }
        return;
    }
    if (geometry.rowHeaderSelection) {
        processRowSelection(r, shift, ctrl);
    }
}

void wxTreeGridRowHeader::on_leftUp(int x, int)
{
    toolTipOff();
    if (resizing) {
        geometry.treeGridInternalResizeColumn(-1, x - geometry.rowHeaderWidth);
        endModes();
    } else if (moving) {
        geometry.treeGridInternalMoveColumns(moveSource, moveTarget);
        endModes();
        redraw();
    }
    processLeftUpScheduledOperations();
}

void wxTreeGridRowHeader::on_doubleLeftDown(int, int y)
{
    if (resizeArmed) {
        return;
    }
    const unsigned r = rowUnder(y);
    if (geometry.rowsAndColsInverted) {
        if (r < geometry.effectiveColCount) {
            model.treeGridVirtualColHeaderActivated(geometry.convertEffectiveToTotalCol(r));
        }
        return;
    }
    const unsigned dataRow = dataRowOfTotalRow(totalRowOfVisibleRow(r));
    if (dataRow < geometry.totalRowCount) {
        model.treeGridVirtualRowHeaderActivated(dataRow);
    }
}

void wxTreeGridRowHeader::on_rightDown(int x, int y)
{
    model.treeGridVirtualPopupMenuShown(true);
    geometry.treeGridInternalMouseActivityDetected();
    toolTipOff();
    const unsigned r = rowUnder(y);
    if (geometry.rowsAndColsInverted) {
        handleColHeaderContextMenu(x, y, r);
    } else {
        handleRowHeaderContextMenu(x, y, r);
    }
    model.treeGridVirtualPopupMenuShown(false);
}

void wxTreeGridRowHeader::on_leave()
{
    toolTipOff();
    if (clearSortIndicator()) {
        redraw();
    }
}

bool wxTreeGridRowHeader::on_mouseWheel(int delta)
{
    geometry.treeGridInternalMouseActivityDetected();
    toolTipOff();
    geometry.treeGridInternalProcessRowMouseWheel(delta);
    return true;
}

// ---- tool tips ------------------------------------------------------------------------------

void wxTreeGridRowHeader::toolTipOff()
{
    stopToolTip();
    setToolTipText("");
    toolTipRow = none;
}

bool wxTreeGridRowHeader::getToolTipText(std::string& text)
{
    const unsigned r = toolTipRow;
    const bool inverted = geometry.rowsAndColsInverted;
    text = inverted ? getColHeaderToolTipForEffectiveCol(r) : getRowHeaderToolTipForEffectiveRow(r);
    if (!text.empty()) {
        // A single blank suppresses the tool tip and the full label.
        return text != " ";
    }
    const int64_t first =
        geometry.rowHeight > 0 ? std::max(scrollOffset, 0) / geometry.rowHeight : 0;
    const int64_t k = int64_t{r} - first;
    if (r == none || k < 0 || k >= static_cast<int64_t>(truncatedLabels.size()) ||
        !truncatedLabels[static_cast<size_t>(k)]) {
        return false;
    }
    if (inverted) {
        text = getColHeaderLabelForEffectiveCol(r);
    } else {
        getRowLabel(totalRowOfVisibleRow(r), text);
    }
    return !text.empty();
}
