// The tree grid's column header: placement, painting, border detection, pointer handling
// (resizing, moving, selecting, sorting, drag-and-drop, menu), tool tips and hit tests.
#include "gui/widgets/tree_grid/tree_grid_col_header.h"

#include <algorithm>
#include <cmath>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/text_and_menus/qv_utf8_text.h"
#include "gui/widgets/tree_grid/tree_grid_geometry.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

wxTreeGridColHeader::wxTreeGridColHeader(gtkQvWidget* parent, wxTreeGridVirtual& model,
                                         wxTreeGridGeometry& geometry)
    : wxTreeGridHeader(parent, model, geometry)
{
    setWidgetLabel("wxTreeGridColHeader");
    registerEventHandlers(true, true, true, true, false, false);
}

wxTreeGridColHeader::~wxTreeGridColHeader() = default;

// ---- used by the grid -----------------------------------------------------------------------

void wxTreeGridColHeader::resize(int x, int y, int w, int h)
{
    const int newWidth = std::max(0, w - geometry.rowHeaderWidth);
    const int newHeight = std::max(0, std::min(h, geometry.colHeaderHeight));
    if (newWidth <= 0 || newHeight <= 0) {
        toolTipOff();
        hideWidget();
        return;
    }
    resizeWidget(x + geometry.rowHeaderWidth, y, newWidth, newHeight);
    showWidget();
}

void wxTreeGridColHeader::redraw()
{
    redrawRequired(true, false);
}

void wxTreeGridColHeader::redrawIfNecessary(int scrollX)
{
    if (scrollX != scrollOffset) {
        scrollOffset = scrollX;
        redraw();
    }
}

void wxTreeGridColHeader::endModes()
{
    resizeArmed = false;
    resizing = false;
    moving = false;
    setWidgetCursor(qvSystemSettings::cursor_default);
    geometry.treeGridInternalClearColResizeLine();
}

void wxTreeGridColHeader::resetCursor()
{
    if (resizeArmed || moving) {
        endModes();
    }
}

unsigned wxTreeGridColHeader::shownCellCount() const
{
    return geometry.rowsAndColsInverted ? geometry.effectiveRowCount : geometry.effectiveColCount;
}

unsigned wxTreeGridColHeader::columnUnder(int x)
{
    geometry.computeEffectiveColXStartPositions();
    const std::vector<uint32_t>& starts = geometry.colXStart;
    const unsigned shown = shownCellCount();
    if (firstShownColumn >= starts.size()) {
        return shown;
    }
    const unsigned count =
        static_cast<unsigned>(std::min<size_t>(shown, starts.empty() ? 0 : starts.size() - 1));
    if (x <= 0 || count == 0) {
        return shown;
    }
    // A pixel on a column's start belongs to the column before it.
    const auto firstNotBefore =
        std::lower_bound(starts.begin(), starts.begin() + count, static_cast<uint32_t>(x));
    const auto index = static_cast<unsigned>(firstNotBefore - starts.begin());
    return index == 0 ? shown : index - 1;
}

bool wxTreeGridColHeader::detectColResizeAttempt(int x, int& column)
{
    if (!geometry.columnsCanBeResized) {
        return false;
    }
    const unsigned i = columnUnder(x);
    if (i < firstShownColumn) {
        return false;
    }
    const std::vector<uint32_t>& starts = geometry.colXStart;
    const auto near = [x](uint32_t border) { return std::fabs(double(border) - x) < 3; };
    if (i > 0 && i < starts.size() && near(starts[i])) {
        column = static_cast<int>(i) - 1;
        return true;
    }
    if (size_t{i} + 1 < starts.size() && near(starts[i + 1])) {
        column = static_cast<int>(i);
        return true;
    }
    if (i == firstShownColumn && geometry.rowHeaderWidth > 0 && x <= 2) {
        column = -1;
        return true;
    }
    return false;
}

bool wxTreeGridColHeader::hitTest(int x, int, unsigned& totalRow, unsigned& visibleRow,
                                  unsigned& totalCol, unsigned& effectiveCol)
{
    const unsigned c = columnUnder(x - geometry.rowHeaderWidth + scrollOffset);
    if (geometry.rowsAndColsInverted) {
        if (c >= geometry.effectiveRowCount) {
            return false;
        }
        totalRow = totalRowOfVisibleRow(c);
        visibleRow = c;
        totalCol = geometry.totalColCount;
        effectiveCol = geometry.effectiveColCount;
        return true;
    }
    if (c >= geometry.effectiveColCount) {
        return false;
    }
    totalRow = geometry.totalRowCount;
    visibleRow = geometry.effectiveRowCount;
    totalCol = geometry.convertEffectiveToTotalCol(c);
    effectiveCol = c;
    return true;
}

// ---- painting -------------------------------------------------------------------------------

void wxTreeGridColHeader::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    geometry.setColoursIfNecessary(getApplicationRoot());
    gtkQvBufferedDrawContext dc(this, false);
    paintTheRest(dc);
}

void wxTreeGridColHeader::paintTheRest(wxTreeGridDrawContext& dc)
{
    const int w = width;
    const int h = height;
    paintColHeaderBorder(dc, 0, 0, w, h);
    const int baseline =
        geometry.textOffsetY + (geometry.colHeaderHeight - geometry.headerFontHeight) / 2;
    firstShownColumn = 0;
    truncatedLabels.clear();
    geometry.computeEffectiveColXStartPositions();
    if (geometry.rowsAndColsInverted) {
        paintInverted(dc, w, h, baseline);
    } else if (geometry.singleLabelColHeader) {
        paintSimplifiedColHeader(dc, w, h, baseline);
    } else {
        paintColumns(dc, w, h, baseline);
    }
    if (geometry.outerFrame) {
        dc.setDcPen(geometry.borderColour);
        if (geometry.rowHeaderWidth <= 0) {
            dc.dLine(0, 0, 0, h);
        }
        dc.dLine(w - 1, 0, w - 1, h);
        dc.dLine(0, 0, w, 0);
    }
}

void wxTreeGridColHeader::paintInverted(wxTreeGridDrawContext& dc, int w, int h, int baseline)
{
    geometry.updateRowIndexMapIfNecessary(scrollOffset, w);
    const std::vector<uint32_t>& starts = geometry.colXStart;
    bool first = true;
    std::string label;
    for (size_t i = 0; i < geometry.visibleRowMap.size(); ++i) {
        const size_t v = geometry.windowFirst + i;
        if (v + 1 >= starts.size()) {
            break;
        }
        const int left = static_cast<int>(int64_t{starts[v]} - scrollOffset);
        const int right = static_cast<int>(int64_t{starts[v + 1]} - scrollOffset);
        if (right <= 0) {
            continue;
        }
        if (first) {
            firstShownColumn = static_cast<uint32_t>(v);
            first = false;
        }
        const unsigned totalRow = geometry.visibleRowMap[i];
        getRowLabel(totalRow, label);
        const bool selected = totalRow < geometry.totalRowCount &&
                              geometry.getDataRowIsSelected(dataRowOfTotalRow(totalRow));
        paintColHeaderSeparator(dc, right, h);
        int labelX = 0;
        computeColHeaderAlignment(dc, label, left, right, labelX);
        const int cellLeft = left == 0 ? 0 : left + 1;
        truncatedLabels.push_back(drawSelectedRectangleAndText(
            dc, selected, cellLeft, 0, right - cellLeft, h - 1, label, labelX, baseline, nullptr));
        if (right > w) {
            break;
        }
    }
}

void wxTreeGridColHeader::paintColumnCell(wxTreeGridDrawContext& dc, unsigned effectiveCol,
                                          int left, int right, int h, int baseline, bool floating)
{
    const unsigned totalCol = geometry.convertEffectiveToTotalCol(effectiveCol);
    const std::string label = totalCol < geometry.colLabels.size()
                                  ? std::string(geometry.colLabels[totalCol])
                                  : std::string();
    int labelX = 0;
    computeColHeaderAlignment(dc, label, left, right, labelX);
    int cellLeft = left;
    if (floating) {
        // Over the cells it passes: its own background.
        dc.gradientFill(left, 0, right - left, h - 1, geometry.headerGradientTop,
                        geometry.headerGradientBottom, 1);
        paintColHeaderSeparator(dc, left - 1, h);
    } else if (left != 0) {
        paintColHeaderSeparator(dc, left, h);
        cellLeft = left + 1;
    }
    paintColHeaderSeparator(dc, right, h);
    const bool truncated = drawSelectedRectangleAndText(
        dc, cellLeft, 0, right - cellLeft, h - 1, label, labelX, baseline, effectiveCol, totalCol);
    if (!floating) {
        truncatedLabels.push_back(truncated);
    }
}

void wxTreeGridColHeader::paintColumns(wxTreeGridDrawContext& dc, int w, int h, int baseline)
{
    const std::vector<uint32_t>& starts = geometry.colXStart;
    const unsigned count = static_cast<unsigned>(
        std::min<size_t>(geometry.effectiveColCount, starts.empty() ? 0 : starts.size() - 1));
    const bool moveShown = moving && moveSource < count;
    const int movedWidth =
        moveShown ? static_cast<int>(starts[moveSource + 1] - starts[moveSource]) : 0;
    // Cells left of the view end before it; while a move displaces cells every one is
    // looked at.
    unsigned begin = 0;
    if (!moveShown && count != 0) {
        const auto ends = starts.begin() + 1;
        begin = static_cast<unsigned>(
            std::lower_bound(ends, ends + count, static_cast<uint32_t>(std::max(scrollOffset, 0))) -
            ends);
    }
    bool first = true;
    for (unsigned e = begin; e < count; ++e) {
        int left = static_cast<int>(int64_t{starts[e]} - scrollOffset);
        int right = static_cast<int>(int64_t{starts[e + 1]} - scrollOffset);
        const int undisplacedRight = right;
        if (moveShown) {
            // A gap as wide as the moved column opens at the target.
            if (moveTarget > moveSource && e > moveSource && e <= moveTarget) {
                left -= movedWidth;
                right -= movedWidth;
            } else if (moveTarget < moveSource && e >= moveTarget && e < moveSource) {
                left += movedWidth;
                right += movedWidth;
            }
        }
        if (right >= 0) {
            if (first) {
                firstShownColumn = e;
                first = false;
            }
            const unsigned totalCol = geometry.convertEffectiveToTotalCol(e);
            if (totalCol >= geometry.totalColCount || (moveShown && e == moveSource)) {
                truncatedLabels.push_back(false);
            } else {
                paintColumnCell(dc, e, left, right, h, baseline, false);
            }
        }
        if (undisplacedRight > w) {
            break;
        }
    }
    if (moveShown) {
        const int travel = moveCurrentX - moveStartX;
        const int left = static_cast<int>(int64_t{starts[moveSource]} - scrollOffset) + travel;
        const int right = static_cast<int>(int64_t{starts[moveSource + 1]} - scrollOffset) + travel;
        paintColumnCell(dc, moveSource, left, right, h, baseline, true);
    }
}

// ---- pointer --------------------------------------------------------------------------------

void wxTreeGridColHeader::on_motion(int x, int y)
{
    bool left = false;
    bool right = false;
    bool ctrl = false;
    bool shift = false;
    getMouseStatus(left, right, ctrl, shift);
    if (moving) {
        x = std::clamp(x, 1, std::max(width, 1));
    }
    if (shownCellCount() == 0) {
        toolTipOff();
        return;
    }
    const bool single = geometry.singleLabelColHeader && !geometry.rowsAndColsInverted;
    const int contentX = x + scrollOffset;
    const unsigned c = single ? 0 : columnUnder(contentX);
    if (resizing) {
        toolTipOff();
        geometry.treeGridInternalDrawColResizeLine(x + geometry.rowHeaderWidth);
        return;
    }
    if (moving) {
        toolTipOff();
        moveTarget = std::min(c, std::max(geometry.effectiveColCount, 1u) - 1);
        moveCurrentX = contentX;
        redraw();
        return;
    }
    if (x <= 2 && geometry.rowHeaderWidth > 0) {
        toolTipOff();
        if (!resizeArmed) {
            setWidgetCursor(qvSystemSettings::cursor_size_we);
            resizeColumn = -1;
            resizeArmed = true;
            clearScheduledOperations();
        }
        return;
    }
    if (left || (right && rightButtonPressed)) {
        toolTipOff();
        if (!geometry.rowsAndColsInverted) {
            static_cast<void>(
                startColDragAndDrop(x, y, c, ctrl));  // the model's answer is not used
        }
        return;
    }
    int column = 0;
    if (!single && detectColResizeAttempt(contentX, column)) {
        if (!resizeArmed) {
            setWidgetCursor(qvSystemSettings::cursor_size_we);
            resizeColumn = column;
            resizeArmed = true;
            clearScheduledOperations();
        }
        if (clearSortIndicator()) {
            redraw();
        }
    } else {
        if (!geometry.rowsAndColsInverted && c < geometry.effectiveColCount) {
            const unsigned totalCol = geometry.convertEffectiveToTotalCol(c);
            if (highlightSortIndicator(c, totalCol, contentX, y,
                                       geometry.getTotalColIsSelected(totalCol))) {
                redraw();
            }
        }
        if (resizeArmed || moving) {
            endModes();
        }
    }
    toolTipColumn = c;
    std::string text;
    if (getToolTipText(text)) {
        setToolTipText(qvUtf8Text::makeValidUtf8(text));
    } else {
        toolTipOff();
    }
}

void wxTreeGridColHeader::on_leftDown(int x, int y)
{
    geometry.treeGridInternalMouseActivityDetected();
    toolTipOff();
    clearScheduledOperations();
    if (shownCellCount() == 0) {
        return;
    }
    initDragStartPosition(x, y);
    if (resizeArmed) {
        resizing = true;
        geometry.treeGridInternalDrawColResizeLine(x + geometry.rowHeaderWidth);
        return;
    }
    const bool single = geometry.singleLabelColHeader && !geometry.rowsAndColsInverted;
    const int contentX = x + scrollOffset;
    const unsigned c = single ? 0 : columnUnder(contentX);
    bool left = false;
    bool right = false;
    bool ctrl = false;
    bool shift = false;
    getMouseStatus(left, right, ctrl, shift);
    if (geometry.rowsAndColsInverted) {
        processRowSelection(c, shift, ctrl);
        return;
    }
    if (processColSelection(c, shift, ctrl, contentX, y)) {
        return;
    }
    // The single-label header has no order to change, and its release ends no move.
    if (geometry.columnsCanBeMoved && !single && c < geometry.effectiveColCount) {
        moving = true;
        moveSource = c;
        moveTarget = c;
        moveStartX = contentX;
        moveCurrentX = contentX;
        setWidgetCursor(qvSystemSettings::cursor_hand);
    }
}

void wxTreeGridColHeader::on_leftUp(int x, int)
{
    toolTipOff();
    if (shownCellCount() == 0 || (geometry.singleLabelColHeader && !geometry.rowsAndColsInverted)) {
        return;
    }
    if (resizing) {
        if (resizeColumn == -1) {
            geometry.treeGridInternalResizeColumn(-1, x);
        } else {
            geometry.computeEffectiveColXStartPositions();
            const size_t next = static_cast<size_t>(resizeColumn) + 1;
            if (next < geometry.colXStart.size()) {
                const int border = static_cast<int>(geometry.colXStart[next]);
                geometry.treeGridInternalResizeColumn(resizeColumn, x + scrollOffset - border);
            }
        }
        endModes();
    } else if (moving) {
        geometry.treeGridInternalMoveColumns(moveSource, moveTarget);
        endModes();
        redraw();
    }
    processLeftUpScheduledOperations();
}

void wxTreeGridColHeader::on_doubleLeftDown(int x, int)
{
    if (shownCellCount() == 0 || resizeArmed || resizing) {
        return;
    }
    const unsigned c = columnUnder(x + scrollOffset);
    if (geometry.rowsAndColsInverted) {
        const unsigned dataRow = dataRowOfTotalRow(totalRowOfVisibleRow(c));
        if (dataRow < geometry.totalRowCount) {
            model.treeGridVirtualRowHeaderActivated(dataRow);
        }
    } else if (c < geometry.effectiveColCount) {
        model.treeGridVirtualColHeaderActivated(geometry.convertEffectiveToTotalCol(c));
    }
}

void wxTreeGridColHeader::on_rightDown(int x, int y)
{
    geometry.treeGridInternalMouseActivityDetected();
    toolTipOff();
    if (!geometry.menuOnButtonRelease) {
        handleMenu(x, y);
        return;
    }
    clearScheduledOperations();
    if (shownCellCount() == 0) {
        return;
    }
    initDragStartPosition(x, y);
    rightButtonPressed = true;
    const bool single = geometry.singleLabelColHeader && !geometry.rowsAndColsInverted;
    const int contentX = x + scrollOffset;
    const unsigned c = single ? 0 : columnUnder(contentX);
    bool left = false;
    bool right = false;
    bool ctrl = false;
    bool shift = false;
    getMouseStatus(left, right, ctrl, shift);
    if (geometry.rowsAndColsInverted) {
        processRowSelection(c, shift, ctrl);
    } else {
        processColSelection(c, shift, ctrl, contentX, y);
    }
}

void wxTreeGridColHeader::on_rightUp(int x, int y)
{
    if (geometry.menuOnButtonRelease && !rightDragStarted) {
        handleMenu(x, y);
    }
}

void wxTreeGridColHeader::handleMenu(int x, int y)
{
    geometry.treeGridInternalMouseActivityDetected();
    toolTipOff();
    model.treeGridVirtualPopupMenuShown(true);
    const unsigned c = columnUnder(x + scrollOffset);
    if (geometry.rowsAndColsInverted) {
        handleRowHeaderContextMenu(x, y, c);
    } else {
        handleColHeaderContextMenu(x, y, geometry.singleLabelColHeader ? 0 : c);
    }
    model.treeGridVirtualPopupMenuShown(false);
}

void wxTreeGridColHeader::on_leave()
{
    toolTipOff();
    if (clearSortIndicator()) {
        redraw();
    }
    bool left = false;
    bool right = false;
    bool ctrl = false;
    bool shift = false;
    getMouseStatus(left, right, ctrl, shift);
    // While the left button is held the modes go on outside the header.
    if (!left && (resizeArmed || moving)) {
        endModes();
    }
}

bool wxTreeGridColHeader::on_mouseWheel(int delta)
{
    geometry.treeGridInternalMouseActivityDetected();
    toolTipOff();
    geometry.treeGridInternalProcessColMouseWheel(delta);
    return true;
}

// ---- tool tips ------------------------------------------------------------------------------

void wxTreeGridColHeader::toolTipOff()
{
    stopToolTip();
    setToolTipText("");
}

bool wxTreeGridColHeader::getToolTipText(std::string& text)
{
    const unsigned c = toolTipColumn;
    const bool inverted = geometry.rowsAndColsInverted;
    text = inverted ? getRowHeaderToolTipForEffectiveRow(c) : getColHeaderToolTipForEffectiveCol(c);
    if (!text.empty()) {
        // A single blank suppresses the tool tip and the full label.
        return text != " ";
    }
    if (c < firstShownColumn || c - firstShownColumn >= truncatedLabels.size() ||
        !truncatedLabels[c - firstShownColumn]) {
        return false;
    }
    if (inverted) {
        getRowLabel(totalRowOfVisibleRow(c), text);
    } else {
        text = getColHeaderLabelForEffectiveCol(c);
    }
    return !text.empty();
}
