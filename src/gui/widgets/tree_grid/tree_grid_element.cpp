// The tree grid's sub-window bases: truncated text drawing and the header window's
// background and mouse reporting.
#include "gui/widgets/tree_grid/tree_grid_element.h"

#include <algorithm>
#include <cmath>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/text_and_menus/qv_utf8_text.h"
#include "gui/widgets/tree_grid/tree_grid_geometry.h"

namespace
{

const std::string& ellipsisText()
{
    static const std::string dots = "...";
    return dots;
}

// Text that Pango accepts: the text itself when it is valid UTF-8, else its copy with the
// stray bytes read as Latin-1 (kept in storage).
const std::string& validText(const std::string& text, std::string& storage)
{
    if (qvUtf8Text::checkIsValidUtf8(text)) {
        return text;
    }
    storage = qvUtf8Text::makeValidUtf8(text);
    return storage;
}

int textWidth(wxTreeGridDrawContext& dc, const std::string& text)
{
    int width = 0;
    int height = 0;
    dc.getDcTextExtent(text, width, height);
    return width;
}

// The width of a text dText has just drawn. Laying a text out costs as much as drawing it:
// the layout of a single line still holds it and is read without a second layout.
int drawnTextWidth(wxTreeGridDrawContext& dc, const std::string& text)
{
    PangoLayout* layout = dc.getPangoLayout();
    if (layout == nullptr || text.find_first_of("\r\n") != std::string::npos) {
        return textWidth(dc, text);
    }
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    return (logical.width + PANGO_SCALE / 2) / PANGO_SCALE;
}

}  // namespace

size_t treeGridElement::findBoundaryBefore(const std::string& text, size_t position)
{
    position = std::min(position, text.size());
    // A boundary is a position that the forward search leaves where it is.
    while (position > 0 && qvUtf8Text::findCharacterBoundary(text, position) != position) {
        --position;
    }
    return position;
}

// ---- wxTreeGridElementBase --------------------------------------------------------------

void wxTreeGridElementBase::drawText(wxTreeGridDrawContext& dc, int x, int, int y,
                                     const std::string& text)
{
    std::string storage;
    dc.dText(validText(text, storage), x, y);
}

bool wxTreeGridElementBase::drawTruncatedText(wxTreeGridDrawContext& dc, const std::string& raw,
                                              int x, int, int y, int right)
{
    if (raw == " " || x >= right) {
        return false;
    }
    std::string storage;
    const std::string& text = validText(raw, storage);
    const int available = right - x;
    const int width = textWidth(dc, text);
    if (width == 0) {
        return false;
    }
    if (available >= width) {
        dc.dText(text, x, y);
        return false;
    }
    // A first guess from the average byte width, then shorter by whole characters until
    // the candidate fits; a cut never splits a character.
    const double guess = std::floor(static_cast<double>(text.size()) * available / width) - 3;
    std::string candidate = ellipsisText();
    if (guess > 0) {
        size_t cut = treeGridElement::findBoundaryBefore(text, static_cast<size_t>(guess));
        candidate = text.substr(0, cut) + ellipsisText();
        while (cut > 0 && textWidth(dc, candidate) > available) {
            cut = treeGridElement::findBoundaryBefore(text, cut - 1);
            candidate = text.substr(0, cut) + ellipsisText();
        }
    }
    dc.dText(candidate, x, y);
    return true;
}

void wxTreeGridElementBase::measureFont(wxTreeGridDrawContext& dc, int& ellipsis,
                                        int& narrowCharacter)
{
    const std::string sample = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789";
    ellipsis = textWidth(dc, ellipsisText());
    narrowCharacter = textWidth(dc, sample) / static_cast<int>(2 * sample.size());
}

void wxTreeGridElementBase::drawTruncatedTextSimplified(wxTreeGridDrawContext& dc, int x, int y,
                                                        const std::string& raw, int right)
{
    if (raw == " ") {
        return;
    }
    std::string storage;
    const std::string& text = validText(raw, storage);
    const int top = y + geometry.textOffsetY;
    const auto drawEllipsis = [&] {
        const int dotsWidth = ellipsisWidth >= 0 ? ellipsisWidth : textWidth(dc, ellipsisText());
        dc.dRectangle(right - dotsWidth, y, dotsWidth, geometry.rowHeight - 1);
        dc.dText(ellipsisText(), right - dotsWidth, top);
    };
    // Laying a text out costs in proportion to its length, and the cell shows only its
    // start (the painters clip each cell): a start long enough to pass right decides.
    if (narrowCharWidth > 0 && right > x) {
        const size_t keep = static_cast<size_t>((right - x) / narrowCharWidth) + 4;
        if (keep < text.size()) {
            const std::string start =
                text.substr(0, treeGridElement::findBoundaryBefore(text, keep));
            dc.dText(start, x, top);
            if (x + drawnTextWidth(dc, start) > right) {
                drawEllipsis();
                return;
            }
            // Narrow characters: the whole text is needed after all.
        }
    }
    dc.dText(text, x, top);
    if (x + drawnTextWidth(dc, text) <= right) {
        return;
    }
    drawEllipsis();
}

// ---- wxTreeGridElement ------------------------------------------------------------------

wxTreeGridElement::wxTreeGridElement(gtkQvWidget* parent, wxTreeGridGeometry& geometry)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0),
      wxTreeGridElementBase(geometry)
{
    buttonUnit = std::max(0, static_cast<int>(getApplicationRoot().getGlyphIconFontSize(207)));
    setWidgetBackgroundColour(geometry.headerGradientTop);
}

wxTreeGridElement::~wxTreeGridElement() = default;

void wxTreeGridElement::paintBackGround(wxTreeGridDrawContext& dc, bool plain)
{
    paintBackGround(dc, plain, 0, 0, width, height);
}

void wxTreeGridElement::paintBackGround(wxTreeGridDrawContext& dc, bool plain, int x, int y, int w,
                                        int h)
{
    dc.initWithBackgroundColour(bgStyle, geometry.headerBackgroundColour);
    if (!plain) {
        dc.gradientFill(x, y, w, h, geometry.headerGradientTop, geometry.headerGradientBottom, 1);
    }
    dc.setDcFont(geometry.headersUseDataFont ? geometry.dataFont : geometry.headerFont);
    dc.dcTextColour = geometry.textColour;
}

bool wxTreeGridElement::on_mouseWheel(int)
{
    geometry.treeGridInternalMouseActivityDetected();
    return false;
}

void wxTreeGridElement::on_leftDown(int, int)
{
    geometry.treeGridInternalMouseActivityDetected();
}

void wxTreeGridElement::on_doubleLeftDown(int, int)
{
    geometry.treeGridInternalMouseActivityDetected();
}

void wxTreeGridElement::on_leftUp(int, int)
{
    geometry.treeGridInternalMouseActivityDetected();
}

void wxTreeGridElement::on_middleDown(int, int)
{
    geometry.treeGridInternalMouseActivityDetected();
}

void wxTreeGridElement::on_middleUp(int, int)
{
    geometry.treeGridInternalMouseActivityDetected();
}

void wxTreeGridElement::on_rightDown(int, int)
{
    geometry.treeGridInternalMouseActivityDetected();
}

void wxTreeGridElement::on_rightUp(int, int)
{
    geometry.treeGridInternalMouseActivityDetected();
}
