// The tree grid's corner header: background, swap and filter buttons, border drag.
#include "gui/widgets/tree_grid/tree_grid_corner_header.h"

#include <algorithm>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/tree_grid/tree_grid_geometry.h"

namespace
{

constexpr unsigned glyphSwappedView = 83;
constexpr unsigned glyphNormalView = 81;
constexpr unsigned glyphFilter = 2;

}  // namespace

wxTreeGridCornerHeader::wxTreeGridCornerHeader(gtkQvWidget* parent, wxTreeGridGeometry& geometry)
    : wxTreeGridElement(parent, geometry)
{
    setWidgetLabel("wxTreeGridCornerHeader");
    registerEventHandlers(true, true, true, false, false, false);
}

wxTreeGridCornerHeader::~wxTreeGridCornerHeader() = default;

bool wxTreeGridCornerHeader::swapButtonShown() const
{
    return geometry.swapButton;
}

bool wxTreeGridCornerHeader::filterButtonShown() const
{
    return geometry.cornerFilterButton;
}

void wxTreeGridCornerHeader::resize(int x, int y, int w, int h)
{
    w = std::max(0, std::min(w, geometry.rowHeaderWidth));
    h = std::max(0, std::min(h, geometry.colHeaderHeight));
    if (w <= 0 || h <= 0) {
        hideWidget();
        return;
    }
    resizeWidget(x, y, w, h);
    showWidget();
}

void wxTreeGridCornerHeader::redraw()
{
    redrawRequired(true, false);
}

void wxTreeGridCornerHeader::getInverseButtonCoordinates(int& x1, int& y1, int& x2, int& y2) const
{
    x1 = 0;
    x2 = 2 * buttonUnit;
    y1 = height - 2 * buttonUnit;
    y2 = height;
}

void wxTreeGridCornerHeader::getFilterButtonCoordinates(int& x1, int& y1, int& x2, int& y2) const
{
    getInverseButtonCoordinates(x1, y1, x2, y2);
    if (swapButtonShown()) {
        x1 += 2 * buttonUnit;
        x2 += 2 * buttonUnit;
    }
}

void wxTreeGridCornerHeader::enableInverseButton(bool highlighted)
{
    if (highlighted != swapButtonHighlighted) {
        swapButtonHighlighted = highlighted;
        redraw();
    }
}

void wxTreeGridCornerHeader::enableFilterButton(bool highlighted)
{
    if (highlighted != filterButtonHighlighted) {
        filterButtonHighlighted = highlighted;
        redraw();
    }
}

void wxTreeGridCornerHeader::endBorderHover()
{
    overBorder = false;
    resizing = false;
    setWidgetCursor(qvSystemSettings::cursor_default);
    geometry.treeGridInternalClearColResizeLine();
}

void wxTreeGridCornerHeader::resetCursor()
{
    if (overBorder) {
        endBorderHover();
    }
}

// ---- painting ---------------------------------------------------------------------------

void wxTreeGridCornerHeader::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    geometry.setColoursIfNecessary(getApplicationRoot());
    gtkQvBufferedDrawContext dc(this, false);
    paintTheRest(dc);
}

void wxTreeGridCornerHeader::paintTheRest(wxTreeGridDrawContext& dc)
{
    paintBackGround(dc, false);
    const int right = width - 1;
    const int bottom = height - 1;
    dc.setDcPen(geometry.headerGradientTop);
    dc.dLine(0, 0, 0, height);
    dc.dLine(0, 0, width, 0);
    dc.setDcPen(geometry.borderColour);
    dc.dLine(right, 0, right, height);
    dc.dLine(0, bottom, width, bottom);
    if (geometry.outerFrame) {
        dc.dLine(0, 0, 0, height);
        dc.dLine(0, 0, width, 0);
    }
    paintButton(dc);
}

void wxTreeGridCornerHeader::paintButton(wxTreeGridDrawContext& dc)
{
    const int u = buttonUnit;
    const int y = height - u;
    if (swapButtonShown()) {
        const unsigned glyph = geometry.rowsAndColsInverted ? glyphSwappedView : glyphNormalView;
        dc.dGlyphIconCenteredWithColor(
            glyph, u, y, swapButtonHighlighted ? geometry.textColour : geometry.disabledTextColour);
    }
    if (filterButtonShown()) {
        dc.setDcBrushTransparent();
        dc.dGlyphIconCenteredWithColor(glyphFilter, swapButtonShown() ? 3 * u : u, y,
                                       filterButtonHighlighted ? geometry.textColour
                                                               : geometry.disabledTextColour);
    }
}

// ---- pointer ----------------------------------------------------------------------------

void wxTreeGridCornerHeader::on_enter(int x, int y)
{
    on_motion(x, y);
}

void wxTreeGridCornerHeader::on_motion(int x, int y)
{
    if (resizing) {
        geometry.treeGridInternalDrawColResizeLine(x);
        return;
    }
    const int u = buttonUnit;
    const int r = geometry.rowHeaderWidth;
    if (x > r - 3 && r >= 1) {
        if (!overBorder) {
            setWidgetCursor(qvSystemSettings::cursor_size_we);
            resizedColumn = -1;
            overBorder = true;
        }
        enableInverseButton(false);
        enableFilterButton(false);
    } else {
        if (overBorder) {
            overBorder = false;
            setWidgetCursor(qvSystemSettings::cursor_default);
            geometry.treeGridInternalClearColResizeLine();
        }
        const bool inRow = height - 2 * u < y && y < height;
        if (swapButtonShown()) {
            enableInverseButton(inRow && 0 < x && x < 2 * u);
        }
        if (filterButtonShown()) {
            const int a = swapButtonShown() ? 2 * u : 0;
            enableFilterButton(inRow && a < x && x < a + 2 * u);
        }
    }
    if (swapButtonHighlighted) {
        setToolTipText("Invert rows and columns");
    } else if (filterButtonHighlighted) {
        setToolTipText("Define or clear filters");
    } else {
        stopToolTip();
        setToolTipText("");
    }
}

void wxTreeGridCornerHeader::on_leftDown(int x, int y)
{
    wxTreeGridElement::on_leftDown(x, y);
    if (overBorder) {
        resizing = true;
        geometry.treeGridInternalDrawColResizeLine(x);
    } else if (swapButtonHighlighted) {
        geometry.treeGridInternalInverseRowCol();
    } else if (filterButtonHighlighted) {
        enableFilterButton(false);
        geometry.treeGridInternalShowFilterDialog(-2);
    }
}

void wxTreeGridCornerHeader::on_leftUp(int x, int)
{
    if (!resizing || resizedColumn != -1) {
        return;
    }
    geometry.treeGridInternalResizeColumn(-1, x - geometry.rowHeaderWidth);
    if (overBorder) {
        endBorderHover();
    }
    // A release outside the border zone still ends the drag.
    resizing = false;
}

void wxTreeGridCornerHeader::on_leave()
{
    bool left = false;
    bool right = false;
    bool ctrl = false;
    bool shift = false;
    getMouseStatus(left, right, ctrl, shift);
    if (!left && overBorder) {
        endBorderHover();
    }
    enableInverseButton(false);
    enableFilterButton(false);
}
