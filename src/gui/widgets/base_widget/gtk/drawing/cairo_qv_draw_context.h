// cairoQvDrawContext: the drawing core of the toolkit on cairo (shapes, surfaces, glyphs)
// and pango (text), with the half-pixel rule that puts one-pixel lines on whole pixels.
#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <string>

#include "base/text/qv_string.h"
#include "base/text/qv_wide_string.h"
#include "gui/widgets/base_widget/gtk/drawing/cairo_image.h"
#include "gui/widgets/base_widget/gtk/drawing/qv_draw_context.h"
#include "gui/widgets/base_widget/core/qv_system_settings.h"

class cApplicationRoot;

// Coordinates are integer pixels of the drawing area, x to the right, y downward. The
// contexts have no virtual operations: generic widgets take the context type as a
// template parameter, so these names and arguments are a compile-time contract.
//
// Every drawing, clipping, pen and font operation needs a cairo context; without one it
// does nothing. Without a pango context text is drawn and measured with cairo's own
// text functions. GUI thread only.
class cairoQvDrawContext
{
public:
    explicit cairoQvDrawContext(cApplicationRoot& root);
    ~cairoQvDrawContext();
    cairoQvDrawContext(const cairoQvDrawContext&) = delete;
    cairoQvDrawContext& operator=(const cairoQvDrawContext&) = delete;

    // Life cycle. setCairoRenderer takes ownership of cairo (a previous, different one is
    // destroyed), switches antialiasing off and records the area size in pixels.
    void setCairoRenderer(cairo_t* cairo, int width, int height);
    void deleteCairoRenderer();
    // Back to the state of a fresh context: metrics unknown, no cairo context, pango
    // context or layout (the owned ones are released), text colour 0, colour cache reset.
    void createCairoContext();
    void enableAntiAliasing(bool on);
    // The layout, created from the pango context when missing; null without one.
    PangoLayout* getPangoLayout();
    void setPangoContext(PangoContext* context) { m_pangoContext = context; }
    PangoContext* getPangoContext() const { return m_pangoContext; }
    cairo_t* getCairoContext() const { return m_cairo; }
    int getAreaWidth() const { return m_areaWidth; }
    int getAreaHeight() const { return m_areaHeight; }
    cApplicationRoot& getApplicationRoot() const { return m_root; }

    void initWithColour(unsigned background) { initDcImpl(background, true); }
    // Theme default font, text colour black; with fill the whole area is filled with
    // background and the pen is left transparent.
    void initDcImpl(unsigned background, bool fill);

    // Pen and brush; colours are 0xAABBGGRR. The setDcPen forms apply the line width and
    // dash at once; the colour is applied by each drawing operation.
    void setDcPen(unsigned colour);
    void setDcPen(unsigned colour, unsigned width);
    void setDcPen(unsigned colour, unsigned width, int style);
    void setDcPen(const qvDrawContext::cQvPen& pen);
    // Style only; the line width and dash already applied stay.
    void setDcPenSolid() { m_pen.style = qvDrawContext::solid; }
    void setDcPenTransparent() { m_pen.style = qvDrawContext::transparent; }
    unsigned getDcPenWidth() const { return m_pen.width + m_pen.extraWidth; }
    unsigned getDcPenColour() const { return m_pen.colour; }
    const qvDrawContext::cQvPen& getDcPen() const { return m_pen; }
    void setDcBrush(unsigned colour);
    void setDcBrush(const qvDrawContext::cQvBrush& brush) { m_brush = brush; }
    void setDcBrushTransparent() { m_brush.style = qvDrawContext::brush_transparent; }
    const qvDrawContext::cQvBrush& getDcBrush() const { return m_brush; }
    void setDcBackgroundColour(unsigned) {}

    // Shapes. Lines and outlines go through pixel centres (+0.5); a one-pixel pen draws
    // dBox(x, y, w, h) over w + 1 by h + 1 pixels.
    void dLine(int x1, int y1, int x2, int y2);
    void dLineNoCorrection(double x1, double y1, double x2, double y2);
    // Lights pixel (x, y) in the pen colour, whatever the pen width.
    void dPoint(int x, int y);
    // Sets the pen to a one-pixel solid pen of colour (it stays so), then dPoint.
    void dPoint(int x, int y, unsigned colour);
    void dBox(int x, int y, int width, int height);
    void dRectangle(int x, int y, int width, int height);
    void dBoxWithCross(int x, int y, int width, int height);
    void dRoundedRectangle(int x, int y, unsigned width, unsigned height, unsigned radius);
    void dCircleRadius(int x, int y, int radius);
    void dCircleDiameter(int x, int y, int diameter);
    void pushPoint(int x, int y);
    void pushDoublePoint(double x, double y);
    // Closes the pushed path, fills and strokes it; the next point starts a new path.
    void dPolygon();
    void dArc(int, int, int, int, double, double) {}
    void dQuarterCircle(int, int, int, int) {}
    // Mode 1: a vertical gradient from `from` (top row) towards `to`, one line per row.
    // Other modes draw nothing.
    void gradientFill(int x, int y, int width, int height, unsigned from, unsigned to, int mode);

    // Clipping: intersected with any clip already set; destroy removes all of it.
    void setDcClippingRegion(int x, int y, int width, int height);
    void destroyDcClippingRegion();

    // Surfaces and images; a null or empty one paints nothing.
    void dSurface(cairo_surface_t* surface, int x, int y);
    // Tiles the surface from (x, y) over the rectangle; afterwards no clipping is left,
    // including any set before.
    void dSurfacePattern(cairo_surface_t* surface, int x, int y, int width, int height,
                         int tileWidth, int tileHeight);
    // Paints at user position (x, y) turned a quarter clockwise ((u, v) -> (-v, u)),
    // respectively counter-clockwise ((u, v) -> (v, -u)).
    void dRotatedSurface(cairo_surface_t* surface, int x, int y);
    void dCcwRotatedSurface(cairo_surface_t* surface, int x, int y);
    void dBitmap(const cairoImage& image, int x, int y);
    // One glyph of a font face with its origin (baseline, left) at (x, y); the face and
    // size stay selected.
    void dGlyph(cairo_font_face_t* face, double size, unsigned glyphIndex, unsigned colour,
                double x, double y);

    // Fonts and text. Text is placed by the baseline of its first line.
    void setDcFont(const qvSystemSettings::cTextMetrics& metrics);
    void setDcFont(const std::string& description);
    void setDcFont(int fontType);
    void setFontDescription(const std::string& description,
                            const PangoFontDescription* fontDescription);
    void computeTextMetrics(const std::string& description,
                            const PangoFontDescription* fontDescription);
    void getDcTextHeight(int& height) const { height = m_textHeight; }
    void getDcTextAscentHeight(int& ascent) const { ascent = m_textAscent; }
    void dText(const std::string& text, int x, int y);
    void dText(const qv3::cQvString& text, int x, int y);
    void dText(const qv3::cQvWideString& text, int x, int y);
    void dText(const char* text, int length, int x, int y);
    void getDcTextExtent(const std::string& text, int& width, int& height);
    void getDcMultilineTextExtent(const std::string& text, int& width, int& height);
    void getDcSingelLineTextExtent(const char* text, int length, int& width, int& height);

    // Colour of the text operations; written directly by callers.
    unsigned dcTextColour = 0;

protected:
    cQvSystemSettings& systemSettings() const;
    // Sets the cairo source to a colour word (alpha 0 and 255 opaque).
    void applyColour(unsigned colour);
    void applyPenToCairo();
    // Fills the current path with the brush when solid (keeping it when the pen draws),
    // then strokes it with the pen.
    void fillAndStroke();
    void strokeWithPen();
    void forgetMetrics();
    // Measures one line: width in pixels (pango logical width rounded, or cairo's
    // extent width truncated).
    int measureLine(const char* text, int length);

    cApplicationRoot& m_root;
    cairo_text_extents_t m_textExtents{};
    int m_textHeight = -1;
    int m_textAscent = -1;
    int m_textDescent = -1;
    int m_averageCharWidth = -1;
    int m_areaWidth = 0;
    int m_areaHeight = 0;
    cairo_t* m_cairo = nullptr;
    PangoContext* m_pangoContext = nullptr;  // borrowed
    PangoLayout* m_pangoLayout = nullptr;    // owned
    PangoRectangle m_logicalRect{};
    qvDrawContext::cQvPen m_pen;
    qvDrawContext::cQvBrush m_brush;
    double m_sourceRed = 0;
    double m_sourceGreen = 0;
    double m_sourceBlue = 0;
    double m_sourceAlpha = 0;
    unsigned m_sourceColour = 0x01000000;
    bool m_sourceValid = false;  // the reals belong to m_sourceColour
    bool m_flagNewPath = false;
};
