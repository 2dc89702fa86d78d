// The tree grid's header base: painting of header backgrounds and cells with their marks,
// row labels and the texts of labels and tool tips.
#include "gui/widgets/tree_grid/tree_grid_header.h"

#include <algorithm>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_bitmap.h"
#include "gui/widgets/tree_grid/tree_grid_geometry.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

namespace
{

// Predefined bitmaps of the marks.
constexpr unsigned glyphSortedAscending = 207;
constexpr unsigned glyphSortedDescending = 216;
constexpr unsigned glyphUnsortedOrCollapse = 120;
constexpr unsigned glyphExpand = 119;

}  // namespace

wxTreeGridHeader::wxTreeGridHeader(gtkQvWidget* parent, wxTreeGridVirtual& model,
                                   wxTreeGridGeometry& geometry)
    : wxTreeGridElement(parent, geometry), markSize(buttonUnit), model(model)
{}

wxTreeGridHeader::~wxTreeGridHeader() = default;

// ---- helpers --------------------------------------------------------------------------------

unsigned wxTreeGridHeader::dataRowOfTotalRow(unsigned totalRow) const
{
    return totalRow < geometry.totalRowCount && totalRow < geometry.rowPermutation.size()
               ? geometry.rowPermutation[totalRow]
               : geometry.totalRowCount;
}

unsigned wxTreeGridHeader::totalRowOfVisibleRow(unsigned visibleRow)
{
    if (visibleRow >= geometry.effectiveRowCount) {
        return geometry.totalRowCount;
    }
    const unsigned inWindow = geometry.convertVisibleToTotalRow(visibleRow);
    if (inWindow < geometry.totalRowCount) {
        return inWindow;
    }
    std::vector<unsigned> rows;
    geometry.updateVisibleToTotalPermutedRowIndexMap(visibleRow, visibleRow + 1, rows);
    return rows.empty() ? geometry.totalRowCount : rows.front();
}

void wxTreeGridHeader::selectLabelFont(wxTreeGridDrawContext& dc)
{
    dc.setDcFont(geometry.headersUseDataFont ? geometry.dataFont : geometry.headerFont);
    dc.dcTextColour = geometry.textColour;
}

// ---- painting -------------------------------------------------------------------------------

void wxTreeGridHeader::paintColHeaderBorder(wxTreeGridDrawContext& dc, int x, int y, int w, int h)
{
    paintBackGround(dc, false, x, y, w, h);
    dc.setDcPen(geometry.headerGradientTop);
    dc.dLine(x, y, x + w, y);
    dc.dLine(x, y + 1, x, y + h - 1);
    dc.setDcPen(geometry.borderColour);
    dc.dLine(x, y + h - 1, x + w, y + h - 1);
    if (!geometry.outerFrame) {
        dc.dLine(x + w - 1, y + 1, x + w - 1, y + h - 1);
    }
}

void wxTreeGridHeader::paintColHeaderSeparator(wxTreeGridDrawContext& dc, int x, int h)
{
    dc.setDcPen(geometry.borderColour);
    dc.dLine(x, 0, x, h);
    dc.setDcPen(geometry.headerGradientTop);
    dc.dLine(x + 1, 1, x + 1, h - 2);
}

void wxTreeGridHeader::paintRowHeaderBackground(wxTreeGridDrawContext& dc, int firstTop, int width,
                                                int bottom)
{
    const int rowHeight = geometry.rowHeight;
    if (rowHeight <= 0) {
        return;
    }
    for (int top = firstTop; top <= bottom; top += rowHeight) {
        dc.gradientFill(1, top, geometry.rowHeaderWidth - 2, rowHeight, geometry.headerGradientTop,
                        geometry.headerGradientBottom, 1);
        dc.setDcPen(geometry.borderColour);
        dc.dLine(0, top, width, top);
        dc.setDcPen(geometry.headerGradientTop);
        dc.dLine(0, top + 1, width - 1, top + 1);
    }
}

void wxTreeGridHeader::computeColHeaderAlignment(wxTreeGridDrawContext& dc, const std::string& text,
                                                 int left, int right, int& x)
{
    if (geometry.leftAlignedColLabels) {
        x = left + geometry.textMargin;
        return;
    }
    int textWidth = 0;
    int textHeight = 0;
    dc.getDcTextExtent(text, textWidth, textHeight);
    x = textWidth <= right - left ? (left + right - textWidth) / 2 : left;
}

bool wxTreeGridHeader::drawSelectedRectangleAndText(wxTreeGridDrawContext& dc, bool selected, int x,
                                                    int y, int w, int h, const std::string& text,
                                                    int textX, int textY, gtkQvBitmap* bitmap)
{
    if (selected) {
        dc.setDcPen(geometry.selectedHeaderColour);
        dc.setDcBrush(geometry.selectedHeaderColour);
        dc.dcTextColour = geometry.selectedHeaderTextColour;
        dc.dRectangle(x, y, w, h);
    } else {
        dc.dcTextColour = geometry.textColour;
    }
    if (bitmap != nullptr) {
        gtkApplicationRoot& root = getApplicationRoot();
        const unsigned id = bitmap->getBitmapId();
        bool choice = false;
        bool split = false;
        if (id != 0 && root.checkUsesGlyphIcon(id, choice, split)) {
            dc.dGlyphIconCenterLeft(id, textX, y + h / 2, true);
            textX += std::max(0, static_cast<int>(root.getGlyphIconFontSize(id))) +
                     static_cast<int>(3 * root.getScreenScaleFactor());
        } else if (bitmap->checkHasPixels()) {
            dc.dBitmap(*bitmap, textX, textY - bitmap->getHeight());
            textX += bitmap->getWidth() + 3;
        }
    }
    return drawTruncatedText(dc, text, textX, 0, textY, x + w);
}

bool wxTreeGridHeader::drawSelectedRectangleAndText(wxTreeGridDrawContext& dc, int x, int y, int w,
                                                    int h, const std::string& text, int textX,
                                                    int textY, unsigned effectiveCol,
                                                    unsigned totalCol)
{
    const bool selected = geometry.getTotalColIsSelected(totalCol);
    const bool filtered = geometry.checkIfColHasActiveFilters(totalCol);
    int right = x + w;
    bool marks = false;
    if (selected) {
        dc.setDcPen(geometry.selectedHeaderColour);
        dc.setDcBrush(geometry.selectedHeaderColour);
        dc.dcTextColour = filtered ? geometry.filteredSelectedHeaderTextColour
                                   : geometry.selectedHeaderTextColour;
        dc.dRectangle(x, y, w, h);
        marks = paintSortIndicator(dc, effectiveCol, totalCol, right, y, true);
    } else {
        marks = paintSortIndicator(dc, effectiveCol, totalCol, right, y, false);
        if (filtered) {
            dc.dcTextColour = geometry.filteredHeaderTextColour;
        }
    }
    if (marks) {
        right -= 2 * markSize;
    }
    const bool truncated = drawTruncatedText(dc, text, textX, 0, textY, right);
    if (selected || filtered) {
        dc.dcTextColour = geometry.textColour;
    }
    return truncated;
}

bool wxTreeGridHeader::paintSortIndicator(wxTreeGridDrawContext& dc, unsigned effectiveCol,
                                          unsigned totalCol, int right, int top, bool selected)
{
    const int h = geometry.rowsAndColsInverted ? geometry.rowHeight : geometry.colHeaderHeight;
    const int m = markSize;
    const unsigned hoverColour = selected ? geometry.selectedHeaderTextColour : geometry.textColour;
    bool taken = false;
    bool anyExpanded = false;
    bool anyCollapsed = false;
    if (geometry.headerExpanderMarks && h > 20 &&
        geometry.checkIfEffectiveColHasExpanders(effectiveCol, anyExpanded, anyCollapsed)) {
        const unsigned colour = expanderMarkHovered && hoveredTotalCol == totalCol
                                    ? hoverColour
                                    : geometry.disabledTextColour;
        const int centreY = h < 2 * m ? top + h / 2 : top + h - m;
        const unsigned glyph = anyCollapsed  ? glyphExpand
                               : anyExpanded ? glyphUnsortedOrCollapse
                                             : 0;
        if (glyph != 0) {
            dc.dGlyphIconCenteredWithColor(glyph, right - m, centreY, colour);
            taken = true;
        }
    }
    if (!geometry.showSortIndicators) {
        return taken;
    }
    const unsigned flags = totalCol < geometry.sortMarks.size() ? geometry.sortMarks[totalCol]
                                                                : treeGridGeometry::sort_none;
    bool ascending = false;
    bool descending = false;
    if (geometry.sortingEnabled || geometry.lowLevelSorting) {
        ascending = (flags & treeGridGeometry::sort_ascending) != 0;
        descending = (flags & treeGridGeometry::sort_descending) != 0;
    } else if (geometry.highLevelSorting) {
        ascending = (flags & treeGridGeometry::sort_high_ascending) != 0;
        descending = (flags & treeGridGeometry::sort_high_descending) != 0;
    }
    const unsigned colour =
        sortMarkHovered && hoveredTotalCol == totalCol ? hoverColour : geometry.disabledTextColour;
    const int centreY = h < 2 * m ? top + h / 2 : top + m;
    unsigned glyph = 0;
    if (ascending) {
        glyph = glyphSortedAscending;
    } else if (descending) {
        glyph = glyphSortedDescending;
    } else {
        bool canAscend = false;
        bool canDescend = false;
        bool canUnsort = false;
        if (model.treeGridVirtualCheckColCanBeSorted(totalCol, canAscend, canDescend, canUnsort)) {
            glyph = glyphUnsortedOrCollapse;
        }
    }
    if (glyph != 0) {
        dc.dGlyphIconCenteredWithColor(glyph, right - m, centreY, colour);
    }
    // The area is reserved whenever sort marks are shown.
    return true;
}

void wxTreeGridHeader::paintSimplifiedColHeader(wxTreeGridDrawContext& dc, int w, int h, int textY)
{
    if (geometry.colLabels.empty() || geometry.totalColCount == 0) {
        return;
    }
    drawSelectedRectangleAndText(dc, 0, 0, w, h, geometry.colLabels[0], geometry.textMargin, textY,
                                 0, 0);
}

// ---- texts ----------------------------------------------------------------------------------

void wxTreeGridHeader::getRowLabel(unsigned totalRow, std::string& text)
{
    if (geometry.modelRowLabels) {
        const unsigned dataRow = dataRowOfTotalRow(totalRow);
        text = dataRow < geometry.totalRowCount
                   ? std::string(model.treeGridVirtualGetRowHeaderLabel(dataRow))
                   : std::string();
        return;
    }
    text = std::to_string(uint64_t{totalRow} + geometry.firstRowNumber);
}

std::string wxTreeGridHeader::getColHeaderLabelForEffectiveCol(unsigned col) const
{
    const unsigned totalCol = geometry.convertEffectiveToTotalCol(col);
    return totalCol < geometry.colLabels.size() ? std::string(geometry.colLabels[totalCol])
                                                : std::string();
}

std::string wxTreeGridHeader::getColHeaderToolTipForEffectiveCol(unsigned col) const
{
    const unsigned totalCol = geometry.convertEffectiveToTotalCol(col);
    return totalCol < geometry.totalColCount
               ? std::string(model.treeGridVirtualGetColHeaderToolTip(totalCol))
               : std::string();
}

std::string wxTreeGridHeader::getRowHeaderToolTipForEffectiveRow(unsigned visibleRow)
{
    const unsigned dataRow = dataRowOfTotalRow(totalRowOfVisibleRow(visibleRow));
    return dataRow < geometry.totalRowCount
               ? std::string(model.treeGridVirtualGetRowHeaderToolTip(dataRow))
               : std::string();
}
