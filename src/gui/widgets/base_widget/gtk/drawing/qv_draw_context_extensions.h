// qvDrawContext::cExtensions: the drawing vocabulary of the self-drawn widgets and plot
// areas (theme colours and backgrounds, spans, frames, 3-D borders, triangles, arrows,
// pictograms, glyph icons, built-in images, edited text) over any drawing context.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <string>

#include "gui/widgets/base_widget/core/qv_gui_base.h"
#include "gui/widgets/base_widget/drawing/qv_predefined_bitmaps.h"
#include "gui/widgets/base_widget/core/qv_system_settings_types.h"

namespace qvDrawContext
{

// One line of text in an edit field, as dEditedText draws it. Colours are 0x00BBGGRR.
struct cQvEditedText
{
    std::string text;
    unsigned selectionStart = 0;  // character indices
    unsigned selectionEnd = 0;
    unsigned cursorPosition = 0;
    unsigned backgroundColour = 0xFFFFFF;
    unsigned textColour = 0;
    unsigned selectionBackgroundColour = 0;
    unsigned selectionTextColour = 0xFFFFFF;
    int x = 0;  // the edit rectangle
    int y = 0;
    int width = 0;
    int height = 0;
    int textX = 0;  // the text position: left edge and baseline
    int textY = 0;
    bool flagActive = false;
};

// Derives from the context it extends. On an inverted context (cQvDrawContextInverted)
// every member maps a point (x, y) to the device point (x, H - y), a box (x, y, w, h) to
// (x, H - y - h, w, h) and a text position (x, y) to (x, T + H - y), with H the
// context's invertedHeight and T its invertedTextAscent; the exceptions are said at the
// members. The words up and down in member names follow the plots' upward y axis.
//
// A pictogram member takes a button rectangle (l, t, r, b): left, top, right, bottom,
// with cx = (l + r) / 2 and cy = (t + b) / 2.
template <class tContext>
class cExtensions : public tContext
{
public:
    static constexpr bool flagInverted = requires { tContext::flagInvertedContext; };

    template <class... tArgs>
    explicit cExtensions(tArgs&&... args) : tContext(std::forward<tArgs>(args)...)
    {}

    void setArrowSize(unsigned size) { arrowSize = size; }
    unsigned getArrowSize() const { return arrowSize; }
    static int getButtonSize() { return 10; }
    static int getButtonSpacing() { return 4; }
    static int getWidthCorrectionCross() { return 0; }

    // Theme colours (qvSystemSettings::color_type).
    unsigned getThemeColour(int colourType) const
    {
        return this->systemSettings().getSystemColor(colourType);
    }
    void setDcPenType(int colourType) { this->setDcPen(getThemeColour(colourType)); }
    void setDcPenType(int colourType, unsigned width)
    {
        this->setDcPen(getThemeColour(colourType), width);
    }
    void setDcPenType(int colourType, unsigned width, int lineStyle)
    {
        this->setDcPen(getThemeColour(colourType), width, lineStyle);
    }
    void setDcBrushType(int colourType) { this->setDcBrush(getThemeColour(colourType)); }
    // The theme colour with delta added to each channel, clamped to 0..255.
    void setDcBrushType(int colourType, int delta)
    {
        this->setDcBrush(cQvGuiBase::modifyColor(getThemeColour(colourType), delta));
    }
    void setDcTextColourType(int colourType) { this->dcTextColour = getThemeColour(colourType); }
    void initWithSystemColor(int colourType) { this->initDcImpl(getThemeColour(colourType), true); }
    void initForTransparentWindow() { this->initDcImpl(0, false); }

    // First call on a fresh context of a widget: prepares it and fills the whole area by
    // background style (qvSystemSettings::bg_style). Styles 3 and 4 fill only when the
    // theme supplies its own window background; unknown styles do nothing.
    void initWithBackgroundColour(int style, unsigned colour)
    {
        using namespace qvSystemSettings;
        switch (style) {
        case bg_style_widget:
            initWithSystemColor(color_widget_background);
            break;
        case bg_style_window:
        case bg_style_window_fixed:
            if (this->systemSettings().checkBackgroundColourIsDefined()) {
                initWithSystemColor(color_window_background);
            } else {
                this->initDcImpl(getThemeColour(color_widget_background), false);
            }
            break;
        case bg_style_notebook:
            initWithSystemColor(color_notebook_background);
            break;
        case bg_style_colour:
            this->initDcImpl(colour, true);
            break;
        default:
            break;
        }
    }

    // Fills the rectangle (pen transparent) in the colour of the background style; any
    // other style takes colour.
    void dRectangleWithBackgroundColour(int style, unsigned colour, int x, int y, int width,
                                        int height)
    {
        using namespace qvSystemSettings;
        unsigned fill = colour;
        switch (style) {
        case bg_style_widget:
            fill = getThemeColour(color_widget_background);
            break;
        case bg_style_window:
        case bg_style_window_fixed:
            fill = getThemeColour(this->systemSettings().checkBackgroundColourIsDefined()
                                      ? color_window_background
                                      : color_widget_background);
            break;
        case bg_style_notebook:
            fill = getThemeColour(color_notebook_background);
            break;
        default:
            break;
        }
        this->setDcPenTransparent();
        this->setDcBrush(fill);
        rect(x, y, width, height);
    }

    // Spans and frames.
    void dVerLine(int y1, int y2, int x)
    {
        line(x, y1, x, y2 - 1);
        line(x, y2, x, y1 + 1);
    }
    void dHorLine(int x1, int x2, int y)
    {
        line(x1, y, x2 - 1, y);
        line(x2, y, x1 + 1, y);
    }
    void dDiagDownLine(int x, int y, int s) { lineNoCorrection(x, y, x + s, y - s); }
    void dDiagUpLine(int x, int y, int s) { lineNoCorrection(x, y, x + s, y + s); }
    // A frame whose four corner pixels stay empty.
    void dOpenRectangle(int l, int t, int r, int b)
    {
        line(l, t + 1, l, b);
        line(r, t + 1, r, b);
        line(l + 1, t, r, t);
        line(l + 1, b, r, b);
    }
    void dOpenRectangle(int x, int y) { dOpenRectangle(x, y, x + 10, y + 10); }
    void drawWindowBorder(int x, int y, int width, int height, unsigned colour)
    {
        this->setDcPen(colour);
        box(x, y, width - 1, height - 1);
    }
    void drawWindowBorder(int x, int y, int width, int height)
    {
        drawWindowBorder(x, y, width, height, getThemeColour(qvSystemSettings::color_shadow));
    }
    // A one-pixel frame just outside the widget's rectangle; nothing for a null widget.
    template <class tWidget>
    void drawBorderAroundWidget(tWidget* widget, int x, int y, int width, int height)
    {
        if (!widget) {
            return;
        }
        setDcPenType(qvSystemSettings::color_shadow);
        line(x - 1, y - 1, x + width + 1, y - 1);
        line(x - 1, y - 1, x - 1, y + height + 1);
        line(x + width + 1, y - 1, x + width + 1, y + height + 1);
        line(x - 1, y + height + 1, x + width + 1, y + height + 1);
    }
    template <class tWidget>
    void drawBorderAroundWidget(tWidget* widget)
    {
        if (!widget) {
            return;
        }
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        widget->getWidgetPositionAndSize(x, y, width, height);
        drawBorderAroundWidget(widget, x, y, width, height);
    }
    // Three grooves centred on height / 2, each a dark line with a light one below it.
    void drawVerticalResizeBar(int x, int height, int halfWidth)
    {
        const int m = height / 2;
        setDcPenType(qvSystemSettings::color_shadow);
        for (int row : {m - 3, m, m + 3}) {
            line(x - halfWidth, row, x + halfWidth, row);
        }
        setDcPenType(qvSystemSettings::color_border_light);
        for (int row : {m + 4, m + 1, m - 2}) {
            line(x - halfWidth, row, x + halfWidth, row);
        }
    }
    void drawHorizontalResizeBar(int width, int y, int halfHeight)
    {
        const int m = width / 2;
        setDcPenType(qvSystemSettings::color_shadow);
        for (int column : {m - 3, m, m + 3}) {
            line(column, y - halfHeight, column, y + halfHeight);
        }
    }

    // 3-D borders. With the Tk-like looks (system type 11 or 13) a raised edge, light on
    // top and left; otherwise a one-colour frame without corner pixels.
    void dTkBorder(int x, int y, int width, int height)
    {
        setDcPenType(qvSystemSettings::color_border_dark);
        const int look = this->systemSettings().getSystemType();
        if (look == 11 || look == 13) {
            line(x, y + height - 1, x + width, y + height - 1);
            line(x + width - 1, y, x + width - 1, y + height);
            setDcPenType(qvSystemSettings::color_border_light);
            line(x, y, x, y + height);
            line(x, y, x + width, y);
            return;
        }
        line(x + 1, y + height - 1, x + width - 1, y + height - 1);
        line(x + width - 1, y + 1, x + width - 1, y + height - 1);
        line(x, y + 1, x, y + height - 1);
        line(x + 1, y, x + width - 1, y);
    }
    void dTkInvertedBorder(int x, int y, int width, int height, unsigned colour1, unsigned colour2)
    {
        this->setDcPen(colour1);
        line(x, y + height - 1, x + width, y + height - 1);
        line(x + width - 1, y, x + width - 1, y + height);
        this->setDcPen(colour2);
        line(x, y, x, y + height);
        line(x, y, x + width, y);
    }
    // A sunken edge: dark on top and left, light on bottom and right.
    void dTkInvertedBorder(int x, int y, int width, int height)
    {
        dTkInvertedBorder(x, y, width, height, getThemeColour(qvSystemSettings::color_border_light),
                          getThemeColour(qvSystemSettings::color_border_dark));
    }

    // Triangles and marks, outlined with the pen; s is a half-size.
    void dRightTriangle(int x, int y, int s)
    {
        line(x - s, y + s, x + s, y);
        line(x + s, y, x - s, y - s);
        line(x - s, y - s, x - s, y + s);
    }
    void dLeftTriangle(int x, int y, int s)
    {
        const int x2 = x - 2;
        const int e = x2 + s;
        line(x2 - s, y, e, y + s);
        line(e, y - s, x2 - s, y);
        line(e, y + s, e, y - s);
    }
    // Apex at the smaller y of the plain instance.
    void dDownTriangle(int x, int y, int s)
    {
        const int y2 = y - 2;
        const int e = y2 + s;
        line(x, y2 - s, x - s, e);
        line(x + s, e, x, y2 - s);
        line(x - s, e, x + s, e);
    }
    void dUpTriangle(int x, int y, int s)
    {
        const int y2 = y + 2;
        const int e = y2 - s;
        line(x, y2 + s, x - s, e);
        line(x + s, e, x, y2 + s);
        line(x - s, e, x + s, e);
    }
    void dDiamond(int x, int y, int s)
    {
        beginPolygon();
        polygonPoint(x - s, y);
        polygonPoint(x, y + s);
        polygonPoint(x + s, y);
        polygonPoint(x, y - s);
        polygonPoint(x - s, y);
        this->dPolygon();
    }
    void dCross(int x, int y, int s)
    {
        lineNoCorrection(x - s, y - s, x + s, y + s);
        lineNoCorrection(x - s, y + s, x + s, y - s);
    }
    // Two rectangles with the current brush and pen.
    void dPlus(int x, int y)
    {
        const int a = static_cast<int>(arrowSize);
        rect(x + 2, y + a, 2 * a - 1, 3);
        rect(x + a, y + 2, 3, 2 * a - 1);
    }

    // Arrows, filled with the current brush and pen. The four anti-aliased ones take
    // their coordinates unchanged on inverted contexts too.
    void dUpArrow(int x, int y, int s)
    {
        smoothTriangle(x + 0.5 - s, y + 0.5 + s, x + 0.5, y + 0.5, x + 0.5 + s, y + 0.5 + s);
    }
    void dDownArrow(int x, int y, int s)
    {
        smoothTriangle(x + 0.5 - s, y + 0.5, x + 0.5, y + 0.5 + s, x + 0.5 + s, y + 0.5);
    }
    void dRightArrow(int x, int y, int s)
    {
        const int e = s - 1;
        smoothTriangle(x + 0.5, y - 0.5 - e, x + 0.5 + e, y - 0.5, x + 0.5, y - 0.5 + e);
    }
    // A right-angled triangle in the lower right.
    void dDownRightArrow(int x, int y, int s)
    {
        const int e = s - 1;
        smoothTriangle(x + 0.5 - e, y + 0.5 + e, x + 0.5 + e, y + 0.5 + e, x + 0.5 + e,
                       y + 0.5 - e);
    }
    void dUpArrow(int x, int y) { dUpArrow(x, y, static_cast<int>(arrowSize)); }
    void dDownArrow(int x, int y) { dDownArrow(x, y, static_cast<int>(arrowSize)); }
    void dRightArrow(int x, int y) { dRightArrow(x, y, static_cast<int>(arrowSize)); }
    void dDownRightArrow(int x, int y) { dDownRightArrow(x, y, static_cast<int>(arrowSize) - 2); }
    void dLeftArrow(int x, int y)
    {
        const int a = static_cast<int>(arrowSize);
        beginPolygon();
        polygonPoint(x + a, y - a);
        polygonPoint(x, y);
        polygonPoint(x + a, y + a);
        this->dPolygon();
    }

    // Pictograms of the small buttons, with the current pen (and brush for polygons).
    void dToolButton(int l, int t, int r, int b)
    {
        const int cy = (t + b) / 2;
        line(l + 3, t + 4, l + 3, b - 2);
        line(l + 2, t + 2, l + 2, t + 4);
        line(l + 4, t + 2, l + 4, t + 4);
        line(r - 3, cy, r - 3, t + 2);
        line(r - 4, b - 2, r - 4, cy);
        line(r - 2, b - 2, r - 2, cy);
        line(r - 3, b - 2, r - 2, b - 2);
    }
    // An upright pin.
    void dTemporaryButton(int l, int t, int r, int b)
    {
        const int cx = (l + r) / 2;
        const int g = b - 4;
        line(cx, b, cx, g);
        line(l + 2, g, r - 2, g);
        line(cx + 2, g, cx + 2, t);
        line(cx - 2, g, cx - 2, t);
        line(cx + 1, g, cx + 1, t);
        line(cx - 2, t, cx + 2, t);
    }
    // A pin lying on its side.
    void dPermanentButton(int l, int t, int r, int b)
    {
        const int cy = (t + b) / 2;
        const int g = l + 4;
        line(l, cy, g, cy);
        line(g, t + 2, g, b - 2);
        line(g, cy - 2, r, cy - 2);
        line(g, cy + 1, r, cy + 1);
        line(g, cy + 2, r, cy + 2);
        line(r, cy - 2, r, cy + 2);
    }
    // A thick check mark.
    void dOkButton(int l, int t, int r, int b)
    {
        const int cx = (l + r) / 2;
        const int cy = (t + b) / 2;
        const int g = cy + 1;
        line(l + 1, g, cx, b);
        line(l + 2, g, cx + 1, b);
        line(l + 2, cy, cx + 1, b - 1);
        line(cx, b, r - 2, t + 2);
        line(cx, b - 1, r - 3, t + 2);
        line(cx - 1, b - 1, r - 3, t + 1);
    }
    // A thick X.
    void dCloseButton(int l, int t, int r, int b)
    {
        const int d = r - l;
        lineNoCorrection(l + 3, t + 3, r - 3, t + d - 3);
        lineNoCorrection(l + 2, t + 3, r - 3, t + d - 2);
        lineNoCorrection(l + 3, t + 2, r - 2, t + d - 3);
        lineNoCorrection(l + 3, b - 3, r - 3, b - d + 3);
        lineNoCorrection(l + 2, b - 3, r - 3, b - d + 2);
        lineNoCorrection(l + 3, b - 2, r - 2, b - d + 3);
    }
    // Two overlapping window frames; the inverted instance exchanges the two x positions
    // of the mirrored boxes.
    void dMinimizeButton(int l, int t, int r, int b)
    {
        const int c = (r - l + 2) / 3;
        const int f = static_cast<int>(1.5 * c);
        if constexpr (flagInverted) {
            const int h = this->invertedHeight;
            this->dBox(l + c, h - b + 1, f, c);
            this->dBox(l, h - t - 1 - c, f, c);
        } else {
            this->dBox(l, b - c - 1, f, c);
            this->dBox(l + c, t + 1, f, c);
        }
    }
    // Four corner brackets.
    void dMaximizeButton(int l, int t, int r, int b)
    {
        const int f = (r - l) / 3;
        dHorLine(l, l + f, t);
        dHorLine(l, l + f, b);
        dHorLine(r - f, r, t);
        dHorLine(r - f, r, b);
        dVerLine(t, t + f, l);
        dVerLine(t, t + f, r);
        dVerLine(b - f, b, l);
        dVerLine(b - f, b, r);
    }
    void dSplitTopBottomButton(int l, int t, int r, int b)
    {
        const int cy = (t + b) / 2;
        const int f = (b - t) / 2 - 2;
        box(l, cy + 1, r - l, f);
        box(l, t, r - l, f);
    }
    void dSplitLeftRightButton(int l, int t, int r, int b)
    {
        const int cx = (l + r) / 2;
        const int f = (r - l) / 2 - 2;
        box(l, t, f, b - t);
        box(cx + 1, t, f, b - t);
    }
    // A funnel.
    void dFilterButton(int l, int t, int r, int b)
    {
        const int cx = (l + r) / 2;
        const int t2 = t + 3;
        const int f = cx + t2 - l - 2;
        line(cx - 1, b - 2, cx - 1, f - 1);
        line(cx, b - 2, cx, f - 1);
        beginPolygon();
        polygonPoint(l + 2, t2);
        polygonPoint(cx, f);
        polygonPoint(2 * cx - l - 2, t2);
        this->dPolygon();
    }
    void dMoveRightButton(int l, int t, int r, int b)
    {
        const int cy = (t + b) / 2;
        const int f = r + t - cy;
        for (int y = cy - 1; y <= cy + 1; ++y) {
            line(l + 2, y, f, y);
        }
        beginPolygon();
        polygonPoint(f, t + 2);
        polygonPoint(r - 2, cy);
        polygonPoint(f, 2 * cy - t - 2);
        this->dPolygon();
    }
    void dMoveLeftButton(int l, int t, int r, int b)
    {
        const int cy = (t + b) / 2;
        const int f = cy + l - t;
        for (int y = cy - 1; y <= cy + 1; ++y) {
            line(r - 2, y, f, y);
        }
        beginPolygon();
        polygonPoint(f, t + 2);
        polygonPoint(l + 2, cy);
        polygonPoint(f, 2 * cy - t - 2);
        this->dPolygon();
    }
    void dMoveDownButton(int l, int t, int r, int b)
    {
        const int cx = (l + r) / 2;
        const int f = b + l - cx;
        beginPolygon();
        polygonPoint(l + 2, f);
        polygonPoint(cx, b - 2);
        polygonPoint(2 * cx - l - 2, f);
        this->dPolygon();
        for (int i = 0; i <= 3; ++i) {
            line(cx + i - 2, t + 2, cx + i - 2, f + 1);
        }
    }
    void dMoveUpButton(int l, int t, int r, int b)
    {
        const int cx = (l + r) / 2;
        const int f = cx + t - l;
        beginPolygon();
        polygonPoint(l + 2, f);
        polygonPoint(cx, t + 2);
        polygonPoint(2 * cx - l - 2, f);
        this->dPolygon();
        for (int i = 0; i <= 3; ++i) {
            line(cx + i - 2, f - 1, cx + i - 2, b - 2);
        }
    }
    // A bar above a downward triangle; b is not used.
    void dMenuButton(int l, int t, int r, int /*b*/)
    {
        const int cx = (l + r) / 2;
        const int t2 = t + cx - l;
        const int e = 2 * cx - l - 2;
        line(l + 1, t2 - 2, e, t2 - 2);
        beginPolygon();
        polygonPoint(l + 2, t2);
        polygonPoint(cx, t2 + cx - l - 2);
        polygonPoint(e, t2);
        this->dPolygon();
    }
    // Horizontal lines two pixels apart.
    void dLegendButton(int l, int t, int r, int b)
    {
        for (int y = t + 3; y < b - 2; y += 2) {
            line(l + 2, y, r - 3, y);
            line(r - 2, y, l + 3, y);
        }
    }

    // Glyph icons (predefined bitmap ids drawn from the icon font). False, with nothing
    // drawn, when the id has no glyph. Colour: theme colour 15 when disabled, else
    // colour, unless it is 0xFFFFFFFF, then the glyph's own colour. align
    // (qvSystemSettings::cell_align_type): 0 origin on the baseline at (x, y); 1 (x, y)
    // is the upper left; 2 centred on (x, y); 3 centred vertically, left edge at x. On an
    // inverted context the anchor is (x, H - y) and the offsets are added in device
    // coordinates; the glyph itself is not flipped.
    bool dGlyphIconAligned(unsigned glyph, int x, int y, bool enabled, unsigned colour, int align)
    {
        cairo_font_face_t* face = nullptr;
        double size = 0;
        unsigned index = 0;
        unsigned ownColour = 0;
        int width = 0;
        int height = 0;
        if (!this->getGtkApplicationRoot().findGlyphIcon(glyph, &face, size, index, ownColour,
                                                         width, height)) {
            return false;
        }
        unsigned drawn = ownColour;
        if (!enabled) {
            drawn = getThemeColour(qvSystemSettings::color_disabled_text);
        } else if (colour != 0xFFFFFFFFu) {
            drawn = colour;
        }
        int left = x;
        int baseline = mapY(y);
        switch (align) {
        case 1:
            baseline += this->getGtkApplicationRoot().getFontAscentHeight(face);
            break;
        case 2:
            left -= width / 2;
            baseline += height / 2;
            break;
        case 3:
            baseline += height / 2;
            break;
        default:
            break;
        }
        this->dGlyph(face, size, index, drawn, left, baseline);
        return true;
    }
    bool dGlyphIcon(unsigned glyph, int x, int y, bool enabled)
    {
        return dGlyphIconAligned(glyph, x, y, enabled, 0xFFFFFFFFu, 0);
    }
    bool dGlyphIconUpperLeft(unsigned glyph, int x, int y, bool enabled)
    {
        return dGlyphIconAligned(glyph, x, y, enabled, 0xFFFFFFFFu, 1);
    }
    bool dGlyphIconCentered(unsigned glyph, int x, int y, bool enabled)
    {
        return dGlyphIconAligned(glyph, x, y, enabled, 0xFFFFFFFFu, 2);
    }
    bool dGlyphIconCenterLeft(unsigned glyph, int x, int y, bool enabled)
    {
        return dGlyphIconAligned(glyph, x, y, enabled, 0xFFFFFFFFu, 3);
    }
    bool dGlyphIconCenteredWithColor(unsigned glyph, int x, int y, unsigned colour)
    {
        return dGlyphIconAligned(glyph, x, y, true, colour, 2);
    }
    // The check mark of menus (glyph 70) with its upper left at (x, y).
    bool dCheckForMenu(int x, int y, bool enabled)
    {
        return dGlyphIconUpperLeft(70, x, y, enabled);
    }
    // Glyph id centred in the rectangle; colour1 and colour2 are not used.
    bool dBitmapId(unsigned id, int x, int y, bool disabled, unsigned /*colour1*/,
                   unsigned /*colour2*/, int width, int height)
    {
        return dGlyphIconCentered(id, x + width / 2, y + height / 2, !disabled);
    }
    // Glyph id centred in the rectangle in colour1; an id without a glyph is drawn as a
    // recoloured bitmap with its top-left corner at the rectangle's.
    void dBitmapChangeColors(unsigned id, unsigned colour1, unsigned colour2, int x, int y,
                             int width, int height)
    {
        if (dGlyphIconCenteredWithColor(id, x + width / 2, y + height / 2, colour1)) {
            return;
        }
        dBitmapChangeColors(id, colour1, colour2, x, mapBoxY(y, height));
    }
    // The context's own recoloured bitmap, in device coordinates.
    void dBitmapChangeColors(unsigned id, unsigned colour1, unsigned colour2, int x, int y)
    {
        tContext::dBitmapChangeColors(id, colour1, colour2, x, y);
    }
    // The id's built-in image with its top-left corner at (x, y), blended over
    // background, channels raised to floor; on an inverted context the corner is
    // (x, H - y) and the image is not flipped.
    void dImageId(unsigned id, int x, int y, unsigned background, unsigned floor)
    {
        cQvPredefinedBitmaps().dImageId(static_cast<tContext&>(*this), id, x, mapY(y), false,
                                        background, floor);
    }

    // One line of text in an edit field with its selection or its cursor. A selection
    // reaching past the text ends at the text's end.
    void dEditedText(const cQvEditedText& edit)
    {
        const unsigned length = static_cast<unsigned>(edit.text.size());
        this->setDcPenTransparent();
        this->setDcBrush(edit.backgroundColour);
        this->dcTextColour = edit.textColour;
        rect(edit.x, edit.y, edit.width, edit.height);
        const unsigned selectionEnd = std::min(edit.selectionEnd, length);
        const unsigned selectionStart = std::min(edit.selectionStart, selectionEnd);
        if (!edit.flagActive) {
            text(edit.text, edit.textX, edit.textY);
            return;
        }
        if (selectionStart < selectionEnd) {
            int before = 0;
            int ignored = 0;
            if (selectionStart > 0) {
                const std::string head = edit.text.substr(0, selectionStart);
                text(head, edit.textX, edit.textY);
                this->getDcTextExtent(head, before, ignored);
            }
            const std::string selected =
                edit.text.substr(selectionStart, selectionEnd - selectionStart);
            int selectedWidth = 0;
            this->getDcTextExtent(selected, selectedWidth, ignored);
            this->setDcBrush(edit.selectionBackgroundColour);
            this->dcTextColour = edit.selectionTextColour;
            rect(edit.textX + before, edit.y, selectedWidth, edit.height);
            text(selected, edit.textX + before, edit.textY);
            if (selectionEnd < length) {
                this->dcTextColour = edit.textColour;
                text(edit.text.substr(selectionEnd), edit.textX + before + selectedWidth,
                     edit.textY);
            }
            return;
        }
        text(edit.text, edit.textX, edit.textY);
        int cursorX = 0;
        int ignored = 0;
        this->getDcTextExtent(edit.text.substr(0, std::min(edit.cursorPosition, length)), cursorX,
                              ignored);
        this->setDcPen(edit.textColour);
        line(edit.textX + cursorX - 1, edit.y, edit.textX + cursorX - 1, edit.y + edit.height);
        line(edit.textX + cursorX, edit.y, edit.textX + cursorX, edit.y + edit.height);
    }

protected:
    // Device coordinates of the helpers' figures.
    int mapY(int y) const
    {
        if constexpr (flagInverted) {
            return this->invertedHeight - y;
        } else {
            return y;
        }
    }
    double mapY(double y) const
    {
        if constexpr (flagInverted) {
            return this->invertedHeight - y;
        } else {
            return y;
        }
    }
    int mapBoxY(int y, int height) const
    {
        if constexpr (flagInverted) {
            return this->invertedHeight - y - height;
        } else {
            return y;
        }
    }
    int mapTextY(int y) const
    {
        if constexpr (flagInverted) {
            return this->invertedTextAscent + this->invertedHeight - y;
        } else {
            return y;
        }
    }
    void line(int x1, int y1, int x2, int y2) { this->dLine(x1, mapY(y1), x2, mapY(y2)); }
    void lineNoCorrection(double x1, double y1, double x2, double y2)
    {
        this->dLineNoCorrection(x1, mapY(y1), x2, mapY(y2));
    }
    void box(int x, int y, int width, int height)
    {
        this->dBox(x, mapBoxY(y, height), width, height);
    }
    void rect(int x, int y, int width, int height)
    {
        this->dRectangle(x, mapBoxY(y, height), width, height);
    }
    void text(const std::string& content, int x, int y) { this->dText(content, x, mapTextY(y)); }
    // The next point opens a new path.
    void beginPolygon() { this->m_flagNewPath = true; }
    void polygonPoint(int x, int y) { this->pushPoint(x, mapY(y)); }
    // Anti-aliased filled triangle at unchanged coordinates.
    void smoothTriangle(double x1, double y1, double x2, double y2, double x3, double y3)
    {
        this->enableAntiAliasing(true);
        beginPolygon();
        this->pushDoublePoint(x1, y1);
        this->pushDoublePoint(x2, y2);
        this->pushDoublePoint(x3, y3);
        this->dPolygon();
        this->enableAntiAliasing(false);
    }

    unsigned arrowSize = 5;
};

}  // namespace qvDrawContext
