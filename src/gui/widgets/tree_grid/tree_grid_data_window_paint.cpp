// The tree grid's data window: painting of the cells (plain rows, expander lines built by
// the model, automatically grouped rows), check boxes, bitmaps, expander glyphs, selection
// bands, grid lines, frame and the column resize line.
#include <algorithm>
#include <cstdint>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_bitmap.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/tree_grid/tree_grid_data_window.h"
#include "gui/widgets/tree_grid/tree_grid_geometry.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

namespace
{

// Row after an expander's block, as a position of the row order.
uint64_t blockEndOf(const wxTreeGridExpander& record)
{
    return uint64_t{record.totalPermutedRow} + std::max(record.nbRows, 1u);
}

}  // namespace

// ---- paint pass ---------------------------------------------------------------------------

void wxTreeGridDataWindowImpl::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    geometry.setColoursIfNecessary(getApplicationRoot());
    gtkQvBufferedDrawContext dc(this, false);
    initDC(dc);
    computeUpdateRegion();
    dc.initWithBackgroundColour(bgStyle, geometry.backgroundColour);
    dc.setDcFont(geometry.dataFont);
    measureFont(dc, dataFontEllipsisWidth, dataFontNarrowWidth);
    setFontMeasures(dataFontEllipsisWidth, dataFontNarrowWidth);
    drawRectanglesForSelectedColumns(dc);
    fillPlainLevels();
    if (geometry.hasExpanders && geometry.getNumberOfExpanders() != 0) {
        if (geometry.automaticExpanders) {
            drawSingleLevel(dc);
        } else {
            // Expanders a model builds itself; also those without the multi-level flag.
            drawCellDataMultiLevel(dc);
        }
    } else if (geometry.rowsAndColsInverted) {
        drawSingleLevelPlainCellDataInverted(dc, firstColumn, endColumn, firstRow);
    } else {
        drawSingleLevelPlainCellData(dc, firstRow, endRow, firstColumn);
    }
    drawGrid(dc);
    geometry.treeGridInternalRedrawRowColIfNecessary(viewX, viewY);
    if (resizeLineX != -1) {
        dc.setDcPen(geometry.textColour);
        dc.dLine(resizeLineX, 0, resizeLineX, regionHeight);
    }
}

void wxTreeGridDataWindowImpl::initDC(wxTreeGridDrawContext&)
{
    getWidgetViewStart(viewX, viewY);
    resetPaintFlags();
}

void wxTreeGridDataWindowImpl::computeUpdateRegion()
{
    int clientW = 1;
    int clientH = 1;
    getWidgetClientSize(clientW, clientH);
    regionLeft = viewX;
    regionTop = viewY;
    regionRight = regionLeft + clientW;
    regionBottom = regionTop + clientH;
    const int rowHeight = std::max(geometry.rowHeight, 1);
    firstRow = static_cast<unsigned>(std::max(regionTop, 0) / rowHeight);
    endRow = static_cast<unsigned>(std::max(regionBottom, 0) / rowHeight) + 2;

    const bool inverted = geometry.rowsAndColsInverted;
    geometry.computeEffectiveColXStartPositions();
    const std::vector<uint32_t>& starts = geometry.colXStart;
    const unsigned columnLimit = inverted ? geometry.effectiveRowCount : geometry.effectiveColCount;
    const unsigned count = static_cast<unsigned>(
        std::min<size_t>(columnLimit, starts.empty() ? 0 : starts.size() - 1));
    // Right edges are the entries after each start; the first one reaching the region's
    // left, then one past the first reaching beyond its right.
    const auto endsFrom = starts.begin() + 1;
    const auto endsTo = starts.begin() + 1 + count;
    firstColumn = static_cast<unsigned>(
        std::lower_bound(endsFrom, endsTo, static_cast<uint32_t>(std::max(regionLeft, 0))) -
        endsFrom);
    const auto beyond = std::upper_bound(endsFrom + firstColumn, endsTo,
                                         static_cast<uint32_t>(std::max(regionRight, 0)));
    endColumn = beyond == endsTo ? count : static_cast<unsigned>(beyond - endsFrom) + 1;

    endColumn = std::min(endColumn, columnLimit);
    endRow = std::min(endRow, inverted ? geometry.effectiveColCount : geometry.effectiveRowCount);
    firstColumn = std::min(firstColumn, endColumn);
    firstRow = std::min(firstRow, endRow);
    if (inverted) {
        geometry.updateRowIndexMapIfNecessary(regionLeft, clientW);
    } else {
        geometry.updateRowIndexMapIfNecessary(regionTop, clientH);
    }
    regionWidth = regionRight - regionLeft;
    regionHeight = regionBottom - regionTop;
}

// ---- brushes ------------------------------------------------------------------------------

void wxTreeGridDataWindowImpl::setGridBrush(wxTreeGridDrawContext& dc, bool selected, bool enabled)
{
    const int index = (selected ? 2 : 0) + (enabled ? 0 : 1);
    if (brushCache[index]) {
        return;
    }
    const unsigned background =
        selected ? geometry.selectedBackgroundColour : geometry.backgroundColour;
    unsigned text = geometry.textColour;
    if (selected) {
        text = enabled ? geometry.selectedTextColour : geometry.disabledSelectedTextColour;
    } else if (!enabled) {
        text = geometry.disabledTextColour;
    }
    dc.setDcBrush(background);
    dc.setDcPen(background);
    dc.dcTextColour = text;
    resetPaintFlags();
    brushCache[index] = true;
}

void wxTreeGridDataWindowImpl::resetPaintFlags()
{
    std::fill(std::begin(brushCache), std::end(brushCache), false);
}

bool wxTreeGridDataWindowImpl::checkCellSelected(unsigned dataRow, unsigned totalCol) const
{
    if (geometry.getDataRowIsSelected(dataRow) || geometry.getTotalColIsSelected(totalCol)) {
        return true;
    }
    if (!geometry.cellSelection) {
        return false;
    }
    const size_t index = size_t{dataRow} * geometry.totalColCount + totalCol;
    return index < geometry.cellSelectionSet.size() && geometry.cellSelectionSet[index];
}

treeGridVirtual::data_type wxTreeGridDataWindowImpl::getColOrCellDataType(unsigned totalCol,
                                                                          unsigned dataRow)
{
    if (totalCol >= geometry.colTypes.size()) {
        return treeGridVirtual::data_text;
    }
    const treeGridVirtual::data_type type = geometry.colTypes[totalCol];
    return type == treeGridVirtual::data_per_cell
               ? model.treeGridVirtualGetCellDataType(totalCol, dataRow)
               : type;
}

void wxTreeGridDataWindowImpl::fillPlainLevels()
{
    const unsigned columns = geometry.effectiveColCount;
    plainLevels.assign(columns, 0);
    const bool expanders = geometry.hasExpanders && geometry.getNumberOfExpanders() != 0;
    if (!expanders) {
        return;
    }
    for (unsigned c = 0; c < columns && c < geometry.colExpanderLevels.size(); ++c) {
        plainLevels[c] = geometry.colExpanderLevels[c] != 0 ? 1 : 0;
    }
}

// ---- selection bands ----------------------------------------------------------------------

void wxTreeGridDataWindowImpl::drawRectanglesForSelectedColumns(wxTreeGridDrawContext& dc)
{
    const int rowHeight = geometry.rowHeight;
    setGridBrush(dc, true, true);
    if (geometry.colHeaderSelection && geometry.effectiveColCount > 0 &&
        geometry.colSelectionFlag) {
        if (!geometry.rowsAndColsInverted) {
            for (unsigned e = 0;
                 e < geometry.effectiveColCount && size_t{e} + 1 < geometry.colXStart.size(); ++e) {
                const int right = static_cast<int>(geometry.colXStart[e + 1]);
                if (right <= regionLeft) {
                    continue;
                }
                if (geometry.getTotalColIsSelected(geometry.convertEffectiveToTotalCol(e))) {
                    const int left = static_cast<int>(geometry.colXStart[e]);
                    dc.dRectangle(left - viewX, 0, right - left, height);
                }
                if (right > regionRight) {
                    break;
                }
            }
        } else {
            for (unsigned row = firstRow; row < geometry.effectiveColCount; ++row) {
                const int y = static_cast<int>(row) * rowHeight - viewY;
                if (y >= regionHeight) {
                    break;
                }
                if (geometry.getTotalColIsSelected(geometry.convertEffectiveToTotalCol(row))) {
                    dc.dRectangle(0, y, width, rowHeight);
                }
            }
        }
    }
    if (geometry.rowHeaderSelection && !geometry.rowsAndColsInverted &&
        geometry.nonSuppressedRowCount > 0 && geometry.rowSelectionFlag) {
        for (size_t i = 0; i < geometry.visibleRowMap.size(); ++i) {
            const unsigned totalRow = geometry.visibleRowMap[i];
            if (totalRow >= geometry.nonSuppressedRowCount ||
                !geometry.getDataRowIsSelected(dataRowOf(totalRow))) {
                continue;
            }
            const int y = static_cast<int>(geometry.windowFirst + i) * rowHeight - viewY;
            dc.dRectangle(0, y, width, rowHeight - 1);
        }
    }
}

// ---- plain painters -----------------------------------------------------------------------

void wxTreeGridDataWindowImpl::drawSingleLevelPlainCellData(wxTreeGridDrawContext& dc,
                                                            unsigned first, unsigned end,
                                                            unsigned firstCol)
{
    const std::vector<uint32_t>& starts = geometry.colXStart;
    if (geometry.effectiveColCount == 0 || size_t{firstCol} + 1 >= starts.size()) {
        return;
    }
    const unsigned from = std::max(first, geometry.windowFirst);
    const unsigned to = static_cast<unsigned>(
        std::min<size_t>(end, geometry.windowFirst + geometry.visibleRowMap.size()));
    if (from >= to) {
        return;
    }
    const int rowHeight = geometry.rowHeight;
    for (unsigned e = firstCol; e < geometry.effectiveColCount && size_t{e} + 1 < starts.size() &&
                                static_cast<int>(starts[e]) < regionRight;
         ++e) {
        const int left = static_cast<int>(starts[e]) - viewX;
        const int right = static_cast<int>(starts[e + 1]) - viewX;
        const unsigned totalCol = geometry.convertEffectiveToTotalCol(e);
        if (totalCol >= geometry.totalColCount) {
            continue;
        }
        dc.setDcClippingRegion(left, regionTop - viewY, right - left, regionHeight);
        const int indentation =
            static_cast<int>(e < plainLevels.size() ? plainLevels[e] : 0) * geometry.expanderWidth +
            geometry.textMargin;
        for (unsigned r = from; r < to; ++r) {
            const unsigned dataRow = dataRowOf(geometry.visibleRowMap[r - geometry.windowFirst]);
            if (dataRow >= geometry.totalRowCount) {
                continue;
            }
            drawSingleCellStandard(dc, dataRow, totalCol, left, right,
                                   static_cast<int>(r) * rowHeight - viewY, indentation);
        }
        dc.destroyDcClippingRegion();
    }
}

void wxTreeGridDataWindowImpl::drawSingleLevelPlainCellDataInverted(wxTreeGridDrawContext& dc,
                                                                    unsigned first, unsigned end,
                                                                    unsigned firstScreenRow)
{
    const std::vector<uint32_t>& starts = geometry.colXStart;
    if (geometry.effectiveColCount == 0 || size_t{first} + 1 >= starts.size()) {
        return;
    }
    const unsigned from = std::max(first, geometry.windowFirst);
    const unsigned to = static_cast<unsigned>(
        std::min<size_t>(end, geometry.windowFirst + geometry.visibleRowMap.size()));
    const int rowHeight = geometry.rowHeight;
    for (unsigned line = from; line < to && size_t{line} + 1 < starts.size() &&
                               static_cast<int>(starts[line]) < regionRight;
         ++line) {
        const int left = static_cast<int>(starts[line]) - viewX;
        const int right = static_cast<int>(starts[line + 1]) - viewX;
        const unsigned dataRow = dataRowOf(geometry.visibleRowMap[line - geometry.windowFirst]);
        if (dataRow >= geometry.totalRowCount) {
            continue;
        }
        dc.setDcClippingRegion(left, regionTop - viewY, right - left, regionHeight);
        for (unsigned column = firstScreenRow;
             column < geometry.effectiveColCount &&
             static_cast<int64_t>(column) * rowHeight < int64_t{endRow} * rowHeight;
             ++column) {
            const unsigned totalCol = geometry.convertEffectiveToTotalCol(column);
            if (totalCol >= geometry.totalColCount) {
                continue;
            }
            // The level indentation belongs to every screen column, wherever the view starts.
            const int indentation =
                static_cast<int>(column < plainLevels.size() ? plainLevels[column] : 0) *
                    geometry.expanderWidth +
                geometry.textMargin;
            drawSingleCellStandard(dc, dataRow, totalCol, left, right,
                                   static_cast<int>(column) * rowHeight - viewY, indentation);
        }
        dc.destroyDcClippingRegion();
    }
}

void wxTreeGridDataWindowImpl::drawSingleCellStandard(wxTreeGridDrawContext& dc, unsigned dataRow,
                                                      unsigned totalCol, int left, int right,
                                                      int top, int indentation)
{
    const int rowHeight = geometry.rowHeight;
    const bool selected = checkCellSelected(dataRow, totalCol);
    const bool enabled = model.treeGridVirtualIsEnabled(totalCol, dataRow);
    setGridBrush(dc, selected, enabled);
    if (selected) {
        dc.dRectangle(left, top, right - left, rowHeight - 1);
    }
    switch (getColOrCellDataType(totalCol, dataRow)) {
    case treeGridVirtual::data_bitmap: {
        int size = 0;
        drawImageImpl(dc, model.treeGridVirtualGetBitmap(totalCol, dataRow), selected,
                      left + indentation, 0, top, size);
        return;
    }
    case treeGridVirtual::data_bool:
        drawCheckBox(dc, left + indentation, top,
                     model.treeGridVirtualGetBooleanValue(totalCol, dataRow), right, enabled,
                     selected);
        return;
    default:
        break;
    }
    if (checkCellHasTextEditor(totalCol, dataRow)) {
        drawTextInEditor(dc, left + indentation, top, right);
        return;
    }
    // The model's colours first: their fill must not cover the bitmap.
    unsigned textColour = 0;
    unsigned background = 0;
    const bool custom =
        model.treeGridVirtualGetCellColours(totalCol, dataRow, selected, textColour, background);
    if (custom) {
        dc.setDcBrush(background);
        dc.setDcPen(background);
        dc.dRectangle(left, top, right - left, rowHeight - 1);
        dc.dcTextColour = textColour;
        resetPaintFlags();
    }
    int x = left + indentation;
    if (gtkQvBitmap* bitmap = model.treeGridVirtualGetBitmap(totalCol, dataRow)) {
        if (bitmap->checkHasPixels()) {
            dc.dBitmap(*bitmap, x, top + (rowHeight - bitmap->getHeight() + 1) / 2);
            x += bitmap->getWidth() + 3;
        }
    }
    drawTruncatedTextSimplified(dc, x, top, model.treeGridVirtualGetValue(totalCol, dataRow),
                                right);
    if (custom) {
        // Model colours hold for this cell only.
        resetPaintFlags();
        setGridBrush(dc, selected, enabled);
    }
}

// ---- one cell's text with the model's font and bitmap -------------------------------------

void wxTreeGridDataWindowImpl::drawCellText(wxTreeGridDrawContext& dc, unsigned dataRow,
                                            unsigned totalCol, int x, int top, int right,
                                            bool withFont, int bitmapGap)
{
    bool fontChanged = false;
    if (withFont) {
        qvSystemSettings::font_type type = static_cast<qvSystemSettings::font_type>(0);
        qv3::cQvString description;
        if (model.treeGridVirtualGetFont(totalCol, dataRow, type, description)) {
            if (!description.empty()) {
                dc.setDcFont(description);
            } else {
                dc.setDcFont(static_cast<int>(type));
            }
            setFontMeasures(-1, 0);
            fontChanged = true;
        }
    }
    const qv3::cQvString text = model.treeGridVirtualGetValue(totalCol, dataRow);
    gtkQvBitmap* bitmap = model.treeGridVirtualGetBitmap(totalCol, dataRow);
    if (bitmap != nullptr) {
        int size = 0;
        drawImageImpl(dc, bitmap, false, x, 0, top, size);
        x += size + bitmapGap;
    }
    drawTruncatedTextSimplified(dc, x, top, text, right);
    if (fontChanged) {
        dc.setDcFont(geometry.dataFont);
        setFontMeasures(dataFontEllipsisWidth, dataFontNarrowWidth);
    }
}

// ---- expander lines built by the model -----------------------------------------------------

void wxTreeGridDataWindowImpl::drawCellDataMultiLevel(wxTreeGridDrawContext& dc)
{
    const bool inverted = geometry.rowsAndColsInverted;
    const unsigned from = std::max(inverted ? firstColumn : firstRow, geometry.windowFirst);
    const unsigned to = static_cast<unsigned>(std::min<size_t>(
        inverted ? endColumn : endRow, geometry.windowFirst + geometry.visibleRowMap.size()));
    const unsigned columns = geometry.effectiveColCount;
    const unsigned count = geometry.getNumberOfExpanders();
    const bool multiLevel = geometry.multiLevelMode;
    // Per column the open blocks at the painted line, innermost last; the levels follow
    // from them (1 outside every block of a column with expanders, 0 without expanders).
    std::vector<std::vector<unsigned>> open(columns);
    std::vector<unsigned> levels(columns, 0);
    const std::vector<treeGridGeometry::wxExpanderPosition>& positions = geometry.expanderPositions;
    size_t p = 0;
    for (unsigned line = geometry.windowFirst; line < to; ++line) {
        const unsigned totalRow = geometry.visibleRowMap[line - geometry.windowFirst];
        if (totalRow >= geometry.nonSuppressedRowCount) {
            break;
        }
        for (std::vector<unsigned>& stack : open) {
            while (!stack.empty() && blockEndOf(geometry.expander(stack.back())) <= totalRow) {
                stack.pop_back();
            }
        }
        unsigned lineExpander = count;
        for (; p < positions.size() && positions[p].effectiveRow <= line; ++p) {
            const unsigned index = positions[p].expanderIndex;
            if (index >= count) {
                continue;
            }
            const wxTreeGridExpander& record = geometry.expander(index);
            if (record.effectiveCol < columns && blockEndOf(record) > totalRow) {
                open[record.effectiveCol].push_back(index);
            }
            if (positions[p].effectiveRow == line && lineExpander == count) {
                lineExpander = index;
            }
        }
        if (line < from) {
            continue;
        }
        for (unsigned c = 0; c < columns; ++c) {
            if (!open[c].empty()) {
                levels[c] = geometry.expander(open[c].back()).level + (multiLevel ? 2 : 1);
            } else {
                levels[c] = c < plainLevels.size() ? plainLevels[c] : 0;
            }
        }
        if (lineExpander != count && geometry.expander(lineExpander).totalPermutedRow == totalRow) {
            drawExpander(dc, lineExpander, line, levels);
        } else {
            drawCellDataLine(dc, line, totalRow, levels);
        }
    }
}

namespace
{

struct cCellBox
{
    int left = 0;
    int right = 0;
    int top = 0;
};

}  // namespace

void wxTreeGridDataWindowImpl::drawExpander(wxTreeGridDrawContext& dc, unsigned index,
                                            unsigned line, const std::vector<unsigned>& levels)
{
    const unsigned count = geometry.getNumberOfExpanders();
    if (index >= count) {
        return;
    }
    const wxTreeGridExpander& record = geometry.expander(index);
    const unsigned totalRow = record.totalPermutedRow;
    const unsigned column = record.effectiveCol;
    const unsigned columns = geometry.effectiveColCount;
    const bool inverted = geometry.rowsAndColsInverted;
    const std::vector<uint32_t>& starts = geometry.colXStart;
    const int rowHeight = geometry.rowHeight;
    const auto boxOf = [&](unsigned effectiveCol, cCellBox& box) {
        const size_t slot = inverted ? line : effectiveCol;
        if (slot + 1 >= starts.size()) {
            return false;
        }
        box.left = static_cast<int>(starts[slot]) - viewX;
        box.right = static_cast<int>(starts[slot + 1]) - viewX;
        box.top = static_cast<int>(inverted ? effectiveCol : line) * rowHeight - viewY;
        return box.right > 0 && box.left < regionWidth && box.top + rowHeight > 0 &&
               box.top < regionHeight;
    };
    // The first expander of this line.
    unsigned first = index;
    while (first > 0 && geometry.expander(first - 1).totalPermutedRow == totalRow) {
        --first;
    }
    cCellBox box;
    if ((!record.expanded || geometry.multiLevelMode) && column > 0) {
        for (unsigned k = 0; k < column && k < columns; ++k) {
            unsigned governing = first;
            while (governing < count && geometry.expander(governing).totalPermutedRow == totalRow &&
                   geometry.expander(governing).effectiveCol < k) {
                ++governing;
            }
            if (boxOf(k, box)) {
                drawCellDataWithExpander(dc, governing, totalRow, k, box.left, box.right, box.top,
                                         levels);
            }
        }
    }
    if (column < columns && boxOf(column, box)) {
        drawCellDataWithExpander(dc, index, totalRow, column, box.left, box.right, box.top, levels);
    }
    if (!record.expanded && !geometry.multiLevelMode) {
        return;
    }
    unsigned governing = index;
    for (unsigned k = column + 1; k < columns; ++k) {
        while (governing < count && geometry.expander(governing).effectiveCol < k &&
               geometry.expander(governing).totalPermutedRow == totalRow) {
            ++governing;
        }
        if (boxOf(k, box)) {
            drawCellDataWithExpander(dc, governing, totalRow, k, box.left, box.right, box.top,
                                     levels);
        }
    }
}

void wxTreeGridDataWindowImpl::drawCellDataWithExpander(wxTreeGridDrawContext& dc, unsigned index,
                                                        unsigned totalRow, unsigned effectiveCol,
                                                        int left, int right, int top,
                                                        const std::vector<unsigned>& levels)
{
    const unsigned count = geometry.getNumberOfExpanders();
    const bool own = index < count && geometry.expander(index).effectiveCol == effectiveCol &&
                     geometry.expander(index).totalPermutedRow == totalRow;
    const unsigned dataRow = dataRowOf(totalRow);
    const unsigned totalCol = geometry.convertEffectiveToTotalCol(effectiveCol);
    if (dataRow >= geometry.totalRowCount || totalCol >= geometry.totalColCount) {
        return;
    }
    const int rowHeight = geometry.rowHeight;
    const bool selected = checkCellSelected(dataRow, totalCol);
    const bool enabled = model.treeGridVirtualIsEnabled(totalCol, dataRow);
    dc.setDcClippingRegion(left, top, right - left, rowHeight);
    unsigned textColour = 0;
    unsigned background = 0;
    const bool custom =
        model.treeGridVirtualGetCellColours(totalCol, dataRow, selected, textColour, background);
    if (custom) {
        dc.setDcBrush(background);
        dc.setDcPen(background);
        dc.dRectangle(left, top, right - left, rowHeight - 1);
        dc.dcTextColour = textColour;
        resetPaintFlags();
    } else {
        setGridBrush(dc, selected, enabled);
        if (selected) {
            dc.dRectangle(left, top, right - left, rowHeight - 1);
        }
    }
    const unsigned level = effectiveCol < levels.size() ? levels[effectiveCol] : 0;
    int x = left + geometry.textMargin;
    if (own) {
        if (geometry.multiLevelMode) {
            x += std::max(0, static_cast<int>(level) - 2) * geometry.expanderWidth;
        }
        drawExpanderBitmap(dc, index, x, top + geometry.halfRowHeight, selected, custom);
        if (custom) {
            dc.dcTextColour = textColour;
        } else {
            setGridBrush(dc, selected, enabled);
        }
        x += geometry.expanderWidth;
    } else {
        x += static_cast<int>(level) * geometry.expanderWidth;
    }
    switch (getColOrCellDataType(totalCol, dataRow)) {
    case treeGridVirtual::data_bool:
        drawCheckBox(dc, x, top, model.treeGridVirtualGetBooleanValue(totalCol, dataRow), right,
                     enabled, selected);
        break;
    default:
        if (checkCellHasTextEditor(totalCol, dataRow)) {
            drawTextInEditor(dc, x, top, right);
        } else {
            drawCellText(dc, dataRow, totalCol, x, top, right, true, 5);
        }
        break;
    }
    if (custom) {
        resetPaintFlags();
    }
    dc.destroyDcClippingRegion();
}

void wxTreeGridDataWindowImpl::drawCellDataLine(wxTreeGridDrawContext& dc, unsigned line,
                                                unsigned totalRow,
                                                const std::vector<unsigned>& levels)
{
    const unsigned dataRow = dataRowOf(totalRow);
    if (dataRow >= geometry.totalRowCount) {
        return;
    }
    const bool inverted = geometry.rowsAndColsInverted;
    const std::vector<uint32_t>& starts = geometry.colXStart;
    const int rowHeight = geometry.rowHeight;
    for (unsigned e = 0; e < geometry.effectiveColCount; ++e) {
        const size_t slot = inverted ? line : e;
        if (slot + 1 >= starts.size()) {
            break;
        }
        const int left = static_cast<int>(starts[slot]) - viewX;
        const int right = static_cast<int>(starts[slot + 1]) - viewX;
        const int top = static_cast<int>(inverted ? e : line) * rowHeight - viewY;
        // Cells wholly outside the window would be clipped away anyway.
        if (right <= 0 || left >= regionWidth || top + rowHeight <= 0 || top >= regionHeight) {
            continue;
        }
        const unsigned totalCol = geometry.convertEffectiveToTotalCol(e);
        if (totalCol >= geometry.totalColCount) {
            continue;
        }
        const bool selected = checkCellSelected(dataRow, totalCol);
        const bool enabled = model.treeGridVirtualIsEnabled(totalCol, dataRow);
        setGridBrush(dc, selected, enabled);
        dc.setDcClippingRegion(left, top, right - left, rowHeight);
        dc.dRectangle(left, top, right - left, rowHeight - 1);
        const int x = left + geometry.textMargin +
                      geometry.expanderWidth * static_cast<int>(e < levels.size() ? levels[e] : 0);
        const treeGridVirtual::data_type type = getColOrCellDataType(totalCol, dataRow);
        if (type == treeGridVirtual::data_bool) {
            drawCheckBox(dc, x, top, model.treeGridVirtualGetBooleanValue(totalCol, dataRow), right,
                         enabled, selected);
        } else if (checkCellHasTextEditor(totalCol, dataRow)) {
            drawTextInEditor(dc, x, top, right);
        } else {
            unsigned textColour = 0;
            unsigned background = 0;
            const bool custom = model.treeGridVirtualGetCellColours(totalCol, dataRow, selected,
                                                                    textColour, background);
            if (custom) {
                dc.setDcBrush(background);
                dc.setDcPen(background);
                dc.dRectangle(left, top, right - left, rowHeight - 1);
                dc.dcTextColour = textColour;
                resetPaintFlags();
            }
            drawCellText(dc, dataRow, totalCol, x, top, right, true, 5);
            if (custom) {
                resetPaintFlags();
            }
        }
        dc.destroyDcClippingRegion();
    }
}

// ---- automatically grouped rows -----------------------------------------------------------

void wxTreeGridDataWindowImpl::drawSingleLevel(wxTreeGridDrawContext& dc)
{
    const bool inverted = geometry.rowsAndColsInverted;
    const unsigned from = std::max(inverted ? firstColumn : firstRow, geometry.windowFirst);
    const unsigned to = static_cast<unsigned>(std::min<size_t>(
        inverted ? endColumn : endRow, geometry.windowFirst + geometry.visibleRowMap.size()));
    const unsigned columns = geometry.effectiveColCount;
    const unsigned count = geometry.getNumberOfExpanders();
    const unsigned firstPainted = inverted ? firstRow : firstColumn;
    const std::vector<treeGridGeometry::wxExpanderPosition>& positions = geometry.expanderPositions;
    openBlocks.assign(columns, {});
    // Lines without an expander of their own are painted in runs by the plain painter.
    unsigned runStart = from;
    unsigned runColumn = firstPainted;
    const auto flush = [&](unsigned end) {
        if (runStart < end) {
            if (inverted) {
                drawSingleLevelPlainCellDataInverted(dc, runStart, end, runColumn);
            } else {
                drawSingleLevelPlainCellData(dc, runStart, end, runColumn);
            }
        }
    };
    size_t p = 0;
    for (unsigned line = geometry.windowFirst; line < to; ++line) {
        const unsigned totalRow = geometry.visibleRowMap[line - geometry.windowFirst];
        for (std::vector<unsigned>& stack : openBlocks) {
            while (!stack.empty() && blockEndOf(geometry.expander(stack.back())) <= totalRow) {
                stack.pop_back();
            }
        }
        size_t deepest = positions.size();
        for (; p < positions.size() && positions[p].effectiveRow <= line; ++p) {
            const unsigned index = positions[p].expanderIndex;
            if (index >= count) {
                continue;
            }
            const wxTreeGridExpander& record = geometry.expander(index);
            if (record.effectiveCol < columns && blockEndOf(record) > totalRow) {
                openBlocks[record.effectiveCol].push_back(index);
            }
            if (positions[p].effectiveRow == line &&
                (deepest == positions.size() ||
                 geometry.expander(positions[deepest].expanderIndex).effectiveCol <
                     record.effectiveCol)) {
                deepest = p;
            }
        }
        if (line < from) {
            runStart = from;
            continue;
        }
        // The columns that hold group keys on this line: up to the innermost open block.
        unsigned keyColumn = columns;
        for (unsigned c = columns; c-- > 0;) {
            if (!openBlocks[c].empty()) {
                keyColumn = c;
                break;
            }
        }
        const unsigned lineColumn = geometry.repeatGroupedValues || keyColumn == columns
                                        ? firstPainted
                                        : std::max(firstPainted, keyColumn + 1);
        if (deepest == positions.size()) {
            if (lineColumn != runColumn) {
                flush(line);
                runStart = line;
                runColumn = lineColumn;
            }
            continue;
        }
        flush(line);
        drawSingleLevelExpanders(dc, static_cast<unsigned>(deepest), line, lineColumn);
        runStart = line + 1;
        runColumn = lineColumn;
    }
    flush(to);
    openBlocks.clear();
}

void wxTreeGridDataWindowImpl::drawSingleLevelExpanders(wxTreeGridDrawContext& dc,
                                                        unsigned position, unsigned line,
                                                        unsigned fromColumn)
{
    const unsigned index = geometry.expanderPositions[position].expanderIndex;
    const wxTreeGridExpander& record = geometry.expander(index);
    if (record.expanded) {
        if (geometry.rowsAndColsInverted) {
            drawSingleLevelPlainCellDataInverted(dc, line, line + 1, fromColumn);
        } else {
            drawSingleLevelPlainCellData(dc, line, line + 1, fromColumn);
        }
        if (!geometry.repeatGroupedValues) {
            drawSingleLevelExpandersTextInCollapsedLine(dc, position);
        }
    } else {
        drawSingleLevelExpandersTextInCollapsedLine(dc, position);
    }
    drawSingleLevelExpandersBitmap(dc, position);
}

void wxTreeGridDataWindowImpl::drawSingleLevelExpandersTextInCollapsedLine(
    wxTreeGridDrawContext& dc, unsigned position)
{
    const std::vector<treeGridGeometry::wxExpanderPosition>& positions = geometry.expanderPositions;
    if (position >= positions.size()) {
        return;
    }
    const unsigned line = positions[position].effectiveRow;
    const unsigned count = geometry.getNumberOfExpanders();
    const unsigned deepestCol = geometry.expander(positions[position].expanderIndex).effectiveCol;
    // The keys of this line: the expanders starting on it and, when grouped values are
    // repeated, the blocks around it; one per column, right to left.
    std::vector<unsigned> keys;
    unsigned lastColumn = deepestCol + 1;
    for (size_t i = position + 1; i-- > 0;) {
        if (positions[i].effectiveRow != line) {
            break;
        }
        const unsigned index = positions[i].expanderIndex;
        if (index < count && geometry.expander(index).effectiveCol < lastColumn) {
            keys.push_back(index);
            lastColumn = geometry.expander(index).effectiveCol;
        }
    }
    if (geometry.repeatGroupedValues) {
        for (unsigned c = std::min<unsigned>(lastColumn, static_cast<unsigned>(openBlocks.size()));
             c-- > 0;) {
            if (!openBlocks[c].empty()) {
                keys.push_back(openBlocks[c].back());
            }
        }
    }
    const bool inverted = geometry.rowsAndColsInverted;
    const std::vector<uint32_t>& starts = geometry.colXStart;
    const int rowHeight = geometry.rowHeight;
    for (unsigned index : keys) {
        const wxTreeGridExpander& record = geometry.expander(index);
        const unsigned column = record.effectiveCol;
        const size_t slot = inverted ? line : column;
        if (column >= geometry.effectiveColCount || slot + 1 >= starts.size()) {
            continue;
        }
        const unsigned dataRow = dataRowOf(record.totalPermutedRow);
        const unsigned totalCol = geometry.convertEffectiveToTotalCol(column);
        if (dataRow >= geometry.totalRowCount || totalCol >= geometry.totalColCount) {
            continue;
        }
        const int left = static_cast<int>(starts[slot]) - viewX;
        const int right = static_cast<int>(starts[slot + 1]) - viewX;
        const int top = static_cast<int>(inverted ? column : line) * rowHeight - viewY;
        const bool selected = checkCellSelected(dataRow, totalCol);
        dc.setDcClippingRegion(left, top, right - left, rowHeight);
        setGridBrush(dc, selected, true);
        if (selected) {
            dc.dRectangle(left, top, right - left, rowHeight - 1);
        }
        const int x = left + geometry.textMargin +
                      static_cast<int>(column < plainLevels.size() ? plainLevels[column] : 0) *
                          geometry.expanderWidth;
        if (getColOrCellDataType(totalCol, dataRow) == treeGridVirtual::data_bool) {
            drawCheckBox(dc, x, top, model.treeGridVirtualGetBooleanValue(totalCol, dataRow), right,
                         true, selected);
        } else if (checkCellHasTextEditor(totalCol, dataRow)) {
            drawTextInEditor(dc, x, top, right);
        } else {
            const double scale = getApplicationRoot().getScreenScaleFactor();
            drawCellText(dc, dataRow, totalCol, x, top, right, false, static_cast<int>(scale * 3));
        }
        dc.destroyDcClippingRegion();
    }
}

void wxTreeGridDataWindowImpl::drawSingleLevelExpandersBitmap(wxTreeGridDrawContext& dc,
                                                              unsigned position)
{
    const std::vector<treeGridGeometry::wxExpanderPosition>& positions = geometry.expanderPositions;
    if (position >= positions.size()) {
        return;
    }
    const unsigned line = positions[position].effectiveRow;
    const unsigned count = geometry.getNumberOfExpanders();
    const bool inverted = geometry.rowsAndColsInverted;
    const std::vector<uint32_t>& starts = geometry.colXStart;
    const int rowHeight = geometry.rowHeight;
    for (size_t i = position + 1; i-- > 0;) {
        if (positions[i].effectiveRow != line) {
            break;
        }
        const unsigned index = positions[i].expanderIndex;
        if (index >= count) {
            continue;
        }
        const wxTreeGridExpander& record = geometry.expander(index);
        const unsigned column = record.effectiveCol;
        const unsigned totalCol = geometry.convertEffectiveToTotalCol(column);
        const size_t slot = inverted ? line : column;
        if (column >= geometry.effectiveColCount || totalCol >= geometry.totalColShown.size() ||
            !geometry.totalColShown[totalCol] || slot + 1 >= starts.size()) {
            continue;
        }
        const int left = static_cast<int>(starts[slot]) - viewX;
        const int right = static_cast<int>(starts[slot + 1]) - viewX;
        const int top = static_cast<int>(inverted ? column : line) * rowHeight - viewY;
        const int x =
            left + geometry.textMargin + geometry.expanderWidth * static_cast<int>(record.level);
        dc.setDcClippingRegion(left, top, right - left, rowHeight);
        drawExpanderBitmap(dc, index, x, top + geometry.halfRowHeight,
                           checkCellSelected(dataRowOf(record.totalPermutedRow), totalCol), false);
        dc.destroyDcClippingRegion();
    }
}

// ---- glyphs, check boxes, bitmaps ---------------------------------------------------------

void wxTreeGridDataWindowImpl::drawExpanderBitmap(wxTreeGridDrawContext& dc, unsigned index, int x,
                                                  int y, bool selected, bool customColours)
{
    if (index >= geometry.getNumberOfExpanders()) {
        return;
    }
    if (!customColours) {
        setGridBrush(dc, selected, true);
    }
    const bool hovered = expanderHovered && hoveredExpander == index;
    const bool expanded = geometry.expander(index).expanded;
    // Glyphs take the cell's text colour, so that they read on a selected line too.
    const unsigned colour = dc.dcTextColour;
    const auto glyph = [&](unsigned id) { dc.dGlyphIconAligned(id, x, y, true, colour, 3); };
    switch (geometry.expanderStyle) {
    case 0: {
        // A 12-pixel box centred on y, with a minus, and a plus when collapsed.
        const int top = y - 7;
        const unsigned frame = hovered ? geometry.textColour : dc.getDcPenColour();
        dc.setDcBrushTransparent();
        dc.setDcPen(frame);
        dc.dBox(x + 1, top + 1, 12, 12);
        dc.setDcPen(geometry.textColour);
        dc.dBox(x + 2, top + 2, 10, 10);
        dc.dLine(x + 4, top + 7, x + 11, top + 7);
        if (!expanded) {
            dc.dLine(x + 7, top + 4, x + 7, top + 11);
        }
        break;
    }
    case 2:
        glyph(expanded ? (hovered ? 205 : 206) : (hovered ? 203 : 204));
        break;
    case 3:
        glyph(expanded ? 205 : 203);
        break;
    case 4: {
        dc.setDcPen(geometry.textColour);
        dc.setDcBrush(geometry.textColour);
        gtkQvBitmap* bitmap = model.treeGridVirtualGetExpanderBitmap(expanded ? 1 : 0);
        if (bitmap == nullptr) {
            glyph(expanded ? 205 : 203);
        } else if (!dc.dGlyphIconAligned(bitmap->getBitmapId(), x, y, true, colour, 3) &&
                   bitmap->checkHasPixels()) {
            // A plain image of the model, centred like the glyphs.
            dc.dBitmap(*bitmap, x, y - bitmap->getHeight() / 2);
        }
        break;
    }
    default:
        glyph(expanded ? (hovered ? 207 : 208) : (hovered ? 203 : 204));
        break;
    }
    resetPaintFlags();
}

void wxTreeGridDataWindowImpl::drawCheckBox(wxTreeGridDrawContext& dc, int x, int y, bool ticked,
                                            int, bool enabled, bool selected)
{
    setGridBrush(dc, false, true);
    const unsigned pen = dc.getDcPenColour();
    const int rowHeight = geometry.rowHeight;
    gtkApplicationRoot& root = getApplicationRoot();
    GtkWidget* widget = getGtkWidget();
    GdkDrawable* drawable = getDrawableWindow();
    const unsigned background =
        selected ? geometry.selectedBackgroundColour : geometry.backgroundColour;
    const bool themed =
        widget != nullptr && drawable != nullptr &&
        root.getStylePainter().paintCheck(widget, drawable, dc, enabled, ticked, x,
                                          y + rowHeight / 2 - 7, 16, 16, background);
    if (!themed) {
        const double scale = root.getScreenScaleFactor();
        const int side = static_cast<int>(scale * 14);
        dc.setDcBrushTransparent();
        dc.setDcPen(enabled ? geometry.textColour : geometry.disabledTextColour);
        // dBox covers one pixel more than its size each way.
        dc.dBox(x, y + (rowHeight - side + 1) / 2, side - 1, side - 1);
        if (ticked) {
            dc.dGlyphIconCentered(70, x + 1 + static_cast<int>(scale * 12) / 2, y + rowHeight / 2,
                                  enabled);
        }
    }
    dc.setDcPen(pen);
    resetPaintFlags();
}

void wxTreeGridDataWindowImpl::drawImageImpl(wxTreeGridDrawContext& dc, gtkQvBitmap* bitmap, bool,
                                             int x, int offset, int y, int& size)
{
    size = 0;
    if (bitmap == nullptr) {
        return;
    }
    gtkApplicationRoot& root = getApplicationRoot();
    const unsigned id = bitmap->getBitmapId();
    bool choice = false;
    bool split = false;
    if (id != 0 && root.checkUsesGlyphIcon(id, choice, split)) {
        const int glyphSize = std::max(0, static_cast<int>(root.getGlyphIconFontSize(id)));
        dc.dGlyphIconCentered(id, x + offset + glyphSize / 2, y + geometry.rowHeight / 2, true);
        size = glyphSize;
        return;
    }
    if (!bitmap->checkHasPixels()) {
        return;
    }
    dc.dBitmap(*bitmap, x + offset, y + (geometry.rowHeight - bitmap->getHeight() + 1) / 2);
    size = bitmap->getWidth();
}

// ---- grid lines and frame -----------------------------------------------------------------

void wxTreeGridDataWindowImpl::drawGrid(wxTreeGridDrawContext& dc)
{
    dc.setDcPen(geometry.gridLineColour);
    dc.setDcBrushTransparent();
    resetPaintFlags();
    const std::vector<uint32_t>& starts = geometry.colXStart;
    if ((geometry.showGridLines || geometry.showColLines) && geometry.effectiveColCount > 0) {
        for (unsigned e = firstColumn + 1; e <= endColumn && e < starts.size(); ++e) {
            const int x = static_cast<int>(starts[e]) - viewX;
            if (x >= 0 && x < regionWidth) {
                dc.dLine(x, 0, x, regionHeight);
            }
        }
    }
    const int rowHeight = std::max(geometry.rowHeight, 1);
    if (geometry.showGridLines) {
        for (int64_t k = std::max(1, regionTop / rowHeight);; ++k) {
            const int64_t y = k * rowHeight - 1;
            if (y >= regionBottom) {
                break;
            }
            const int windowY = static_cast<int>(y - viewY);
            dc.dLine(0, windowY, regionWidth, windowY);
        }
    }
    if (geometry.outerFrame) {
        bool hor = false;
        bool ver = false;
        checkScrollbarsAreVisible(hor, ver);
        dc.setDcPen(geometry.borderColour);
        if (geometry.rowHeaderWidth == 0) {
            dc.dLine(0, 0, 0, regionHeight);
        }
        if (geometry.colHeaderHeight == 0) {
            dc.dLine(0, 0, regionWidth, 0);
        }
        if (!hor) {
            dc.dLine(0, regionHeight - 1, regionWidth, regionHeight - 1);
        }
        if (!ver) {
            dc.dLine(regionWidth - 1, 0, regionWidth - 1, regionHeight);
        }
    }
}
