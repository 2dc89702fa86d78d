// cairoQvDrawContext: shapes, colours, clipping, surfaces, glyphs and text on cairo and
// pango.
#include "gui/widgets/base_widget/gtk/drawing/cairo_qv_draw_context.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gui/widgets/base_widget/core/application_root.h"
#include "gui/widgets/base_widget/core/qv_gui_base.h"

namespace
{

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

bool isSkippedAfterLine(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

cairoQvDrawContext::cairoQvDrawContext(cApplicationRoot& root) : m_root(root) {}

cairoQvDrawContext::~cairoQvDrawContext()
{
    if (m_cairo) {
        cairo_destroy(m_cairo);
    }
    if (m_pangoLayout) {
        g_object_unref(m_pangoLayout);
    }
}

cQvSystemSettings& cairoQvDrawContext::systemSettings() const
{
    return m_root;
}

void cairoQvDrawContext::setCairoRenderer(cairo_t* cairo, int width, int height)
{
    if (m_cairo && m_cairo != cairo) {
        cairo_destroy(m_cairo);
    }
    m_cairo = cairo;
    m_areaWidth = width;
    m_areaHeight = height;
    if (m_cairo) {
        cairo_set_antialias(m_cairo, CAIRO_ANTIALIAS_NONE);
        // A new cairo context strokes 2 pixels wide: it takes the current pen at once.
        applyPenToCairo();
    }
}

void cairoQvDrawContext::deleteCairoRenderer()
{
    if (m_cairo) {
        cairo_destroy(m_cairo);
        m_cairo = nullptr;
    }
}

void cairoQvDrawContext::createCairoContext()
{
    forgetMetrics();
    deleteCairoRenderer();
    if (m_pangoLayout) {
        g_object_unref(m_pangoLayout);
        m_pangoLayout = nullptr;
    }
    m_pangoContext = nullptr;
    m_flagNewPath = false;
    dcTextColour = 0;
    m_sourceColour = 0x01000000;
    m_sourceRed = m_sourceGreen = m_sourceBlue = m_sourceAlpha = 0;
    m_sourceValid = false;
}

void cairoQvDrawContext::enableAntiAliasing(bool on)
{
    if (m_cairo) {
        cairo_set_antialias(m_cairo, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    }
}

PangoLayout* cairoQvDrawContext::getPangoLayout()
{
    if (!m_pangoLayout && m_pangoContext) {
        m_pangoLayout = pango_layout_new(m_pangoContext);
    }
    return m_pangoLayout;
}

void cairoQvDrawContext::initDcImpl(unsigned background, bool fill)
{
    forgetMetrics();
    setDcFont(std::string());
    dcTextColour = 0;
    // The source becomes white; the cache is marked stale so that the next colour,
    // black included, is applied for real.
    m_sourceColour = 0;
    m_sourceValid = false;
    if (m_cairo) {
        cairo_set_source_rgb(m_cairo, 1, 1, 1);
    }
    if (fill) {
        setDcPenTransparent();
        setDcBrush(background);
        dRectangle(-1, -1, m_areaWidth + 1, m_areaHeight + 1);
    }
}

void cairoQvDrawContext::forgetMetrics()
{
    m_textHeight = -1;
    m_textAscent = -1;
    m_textDescent = -1;
    m_averageCharWidth = -1;
}

void cairoQvDrawContext::applyColour(unsigned colour)
{
    if (!m_cairo) {
        return;
    }
    if (!m_sourceValid || colour != m_sourceColour) {
        m_sourceColour = colour;
        m_sourceValid = true;
        m_sourceRed = (colour & 0xFF) / 255.0;
        m_sourceGreen = ((colour >> 8) & 0xFF) / 255.0;
        m_sourceBlue = ((colour >> 16) & 0xFF) / 255.0;
        const unsigned alpha = colour >> 24;
        m_sourceAlpha = alpha == 0 ? 1.0 : alpha / 255.0;
    }
    // Surfaces painted in between replace the source: it is set every time.
    cairo_set_source_rgba(m_cairo, m_sourceRed, m_sourceGreen, m_sourceBlue, m_sourceAlpha);
}

void cairoQvDrawContext::applyPenToCairo()
{
    if (!m_cairo) {
        return;
    }
    cairo_set_line_width(m_cairo, static_cast<double>(m_pen.width + m_pen.extraWidth));
    const double* pattern = nullptr;
    int count = 0;
    qvDrawContext::getDashPattern(m_pen.style, pattern, count);
    cairo_set_dash(m_cairo, pattern, count, 0);
}

void cairoQvDrawContext::setDcPen(unsigned colour)
{
    setDcPen(colour, 1, qvDrawContext::solid);
}

void cairoQvDrawContext::setDcPen(unsigned colour, unsigned width)
{
    setDcPen(colour, width, qvDrawContext::solid);
}

void cairoQvDrawContext::setDcPen(unsigned colour, unsigned width, int style)
{
    m_pen.colour = colour;
    m_pen.width = width;
    m_pen.extraWidth = 0;
    m_pen.style = style;
    applyPenToCairo();
}

void cairoQvDrawContext::setDcPen(const qvDrawContext::cQvPen& pen)
{
    m_pen = pen;
    applyPenToCairo();
}

void cairoQvDrawContext::setDcBrush(unsigned colour)
{
    m_brush.colour = colour;
    m_brush.style = qvDrawContext::brush_solid;
}

void cairoQvDrawContext::strokeWithPen()
{
    applyColour(m_pen.colour);
    cairo_stroke(m_cairo);
}

void cairoQvDrawContext::fillAndStroke()
{
    if (!m_cairo) {
        return;
    }
    const bool stroke = m_pen.style != qvDrawContext::transparent;
    if (m_brush.style == qvDrawContext::brush_solid) {
        applyColour(m_brush.colour);
        if (stroke) {
            cairo_fill_preserve(m_cairo);
        } else {
            cairo_fill(m_cairo);
        }
    }
    if (stroke) {
        strokeWithPen();
    }
    // With neither the path must not linger into the next shape.
    cairo_new_path(m_cairo);
}

void cairoQvDrawContext::dLine(int x1, int y1, int x2, int y2)
{
    dLineNoCorrection(x1 + 0.5, y1 + 0.5, x2 + 0.5, y2 + 0.5);
}

void cairoQvDrawContext::dLineNoCorrection(double x1, double y1, double x2, double y2)
{
    if (!m_cairo || m_pen.style == qvDrawContext::transparent) {
        return;
    }
    cairo_move_to(m_cairo, x1, y1);
    cairo_line_to(m_cairo, x2, y2);
    strokeWithPen();
}

void cairoQvDrawContext::dPoint(int x, int y)
{
    if (!m_cairo || m_pen.style == qvDrawContext::transparent) {
        return;
    }
    cairo_new_path(m_cairo);
    cairo_rectangle(m_cairo, x, y, 1, 1);
    applyColour(m_pen.colour);
    cairo_fill(m_cairo);
}

void cairoQvDrawContext::dPoint(int x, int y, unsigned colour)
{
    setDcPen(colour);
    dPoint(x, y);
}

void cairoQvDrawContext::dBox(int x, int y, int width, int height)
{
    if (!m_cairo || m_pen.style == qvDrawContext::transparent) {
        return;
    }
    cairo_new_path(m_cairo);
    cairo_move_to(m_cairo, x + 0.5, y + 0.5);
    cairo_line_to(m_cairo, x + width + 0.5, y + 0.5);
    cairo_line_to(m_cairo, x + width + 0.5, y + height + 0.5);
    cairo_line_to(m_cairo, x + 0.5, y + height + 0.5);
    cairo_close_path(m_cairo);
    strokeWithPen();
}

void cairoQvDrawContext::dRectangle(int x, int y, int width, int height)
{
    if (!m_cairo) {
        return;
    }
    if (m_brush.style != qvDrawContext::brush_solid) {
        dBox(x, y, width, height);
        return;
    }
    cairo_new_path(m_cairo);
    cairo_move_to(m_cairo, x + 0.5, y + 0.5);
    cairo_line_to(m_cairo, x + width + 0.5, y + 0.5);
    cairo_line_to(m_cairo, x + width + 0.5, y + height + 0.5);
    cairo_line_to(m_cairo, x + 0.5, y + height + 0.5);
    cairo_close_path(m_cairo);
    fillAndStroke();
}

void cairoQvDrawContext::dBoxWithCross(int x, int y, int width, int height)
{
    if (!m_cairo || m_pen.style == qvDrawContext::transparent) {
        return;
    }
    cairo_new_path(m_cairo);
    cairo_move_to(m_cairo, x + 0.5, y + 0.5);
    cairo_line_to(m_cairo, x + width + 0.5, y + 0.5);
    cairo_line_to(m_cairo, x + width + 0.5, y + height + 0.5);
    cairo_line_to(m_cairo, x + 0.5, y + height + 0.5);
    cairo_move_to(m_cairo, x + 0.5, y + 0.5);
    cairo_rel_line_to(m_cairo, width, height);
    cairo_move_to(m_cairo, x + width + 0.5, y + 0.5);
    cairo_rel_line_to(m_cairo, -width, height);
    strokeWithPen();
}

void cairoQvDrawContext::dRoundedRectangle(int x, int y, unsigned width, unsigned height,
                                           unsigned radius)
{
    if (!m_cairo) {
        return;
    }
    const double left = x + 0.5;
    const double top = y + 0.5;
    const double w = width;
    const double h = height;
    const double r = radius;
    const double pi = std::numbers::pi;
    cairo_new_path(m_cairo);
    cairo_move_to(m_cairo, left + w - r, top);
    cairo_arc(m_cairo, left + w - r, top + r, r, -pi / 2, 0);
    cairo_arc(m_cairo, left + w - r, top + h - r, r, 0, pi / 2);
    cairo_arc(m_cairo, left + r, top + h - r, r, pi / 2, pi);
    cairo_arc(m_cairo, left + r, top + r, r, pi, 3 * pi / 2);
    cairo_close_path(m_cairo);
    fillAndStroke();
}

void cairoQvDrawContext::dCircleRadius(int x, int y, int radius)
{
    if (!m_cairo) {
        return;
    }
    cairo_new_path(m_cairo);
    cairo_arc(m_cairo, x, y, radius, 0, 2 * std::numbers::pi);
    fillAndStroke();
}

void cairoQvDrawContext::dCircleDiameter(int x, int y, int diameter)
{
    dCircleRadius(x, y, static_cast<int>(std::trunc(diameter * 0.5)));
}

void cairoQvDrawContext::pushPoint(int x, int y)
{
    pushDoublePoint(x, y);
}

void cairoQvDrawContext::pushDoublePoint(double x, double y)
{
    if (!m_cairo) {
        return;
    }
    if (m_flagNewPath) {
        m_flagNewPath = false;
        cairo_new_path(m_cairo);
        cairo_move_to(m_cairo, x, y);
    } else {
        // Without a current point cairo starts the path here.
        cairo_line_to(m_cairo, x, y);
    }
}

void cairoQvDrawContext::dPolygon()
{
    m_flagNewPath = true;
    if (!m_cairo) {
        return;
    }
    cairo_close_path(m_cairo);
    fillAndStroke();
}

void cairoQvDrawContext::gradientFill(int x, int y, int width, int height, unsigned from,
                                      unsigned to, int mode)
{
    if (mode != 1) {
        return;
    }
    setDcPen(from, 1);
    for (int i = 0; i < height; ++i) {
        setDcPen(cQvGuiBase::mixColours(from, to, static_cast<double>(i) / height));
        dLine(x, y + i, x + width, y + i);
    }
}

void cairoQvDrawContext::setDcClippingRegion(int x, int y, int width, int height)
{
    if (!m_cairo) {
        return;
    }
    cairo_new_path(m_cairo);
    cairo_rectangle(m_cairo, x, y, width, height);
    cairo_clip(m_cairo);
}

void cairoQvDrawContext::destroyDcClippingRegion()
{
    if (m_cairo) {
        cairo_reset_clip(m_cairo);
    }
}

void cairoQvDrawContext::dSurface(cairo_surface_t* surface, int x, int y)
{
    if (!m_cairo || !surface) {
        return;
    }
    cairo_set_source_surface(m_cairo, surface, x, y);
    cairo_paint(m_cairo);
}

void cairoQvDrawContext::dSurfacePattern(cairo_surface_t* surface, int x, int y, int width,
                                         int height, int tileWidth, int tileHeight)
{
    if (!m_cairo) {
        return;
    }
    setDcClippingRegion(x, y, width, height);
    if (surface && tileWidth > 0 && tileHeight > 0 && width > 0) {
        for (int top = y; top < y + height; top += tileHeight) {
            for (int left = x; left < x + width; left += tileWidth) {
                cairo_set_source_surface(m_cairo, surface, left, top);
                cairo_paint(m_cairo);
            }
        }
    }
    cairo_reset_clip(m_cairo);
}

void cairoQvDrawContext::dRotatedSurface(cairo_surface_t* surface, int x, int y)
{
    if (!m_cairo || !surface) {
        return;
    }
    cairo_rotate(m_cairo, std::numbers::pi / 2);
    cairo_set_source_surface(m_cairo, surface, x, y);
    cairo_paint(m_cairo);
    cairo_identity_matrix(m_cairo);
}

void cairoQvDrawContext::dCcwRotatedSurface(cairo_surface_t* surface, int x, int y)
{
    if (!m_cairo || !surface) {
        return;
    }
    cairo_rotate(m_cairo, -std::numbers::pi / 2);
    cairo_set_source_surface(m_cairo, surface, x, y);
    cairo_paint(m_cairo);
    cairo_identity_matrix(m_cairo);
}

void cairoQvDrawContext::dBitmap(const cairoImage& image, int x, int y)
{
    if (!m_cairo || !image.getDataPtr() || image.getWidth() <= 0 || image.getHeight() <= 0) {
        return;
    }
    // cairo only reads the pixels here; the image stays unchanged.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.getDataPtr()));
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        data, CAIRO_FORMAT_ARGB32, image.getWidth(), image.getHeight(), image.getStride());
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_set_source_surface(m_cairo, surface, x, y);
        if (image.getFlagMask()) {
            cairo_mask_surface(m_cairo, surface, x, y);
        } else {
            cairo_paint(m_cairo);
        }
    }
    cairo_surface_destroy(surface);
}

void cairoQvDrawContext::dGlyph(cairo_font_face_t* face, double size, unsigned glyphIndex,
                                unsigned colour, double x, double y)
{
    if (!m_cairo || !face) {
        return;
    }
    cairo_set_font_face(m_cairo, face);
    cairo_set_font_size(m_cairo, size);
    applyColour(colour);
    cairo_glyph_t glyph = {glyphIndex, x, y};
    cairo_show_glyphs(m_cairo, &glyph, 1);
}

void cairoQvDrawContext::setDcFont(const qvSystemSettings::cTextMetrics& metrics)
{
    m_textHeight = metrics.height;
    m_textAscent = metrics.ascent;
    m_textDescent = metrics.height - metrics.ascent;
    m_averageCharWidth = -1;
    if (!m_cairo || metrics.faceStyle == 0) {
        return;
    }
    cairo_font_slant_t slant = CAIRO_FONT_SLANT_NORMAL;
    cairo_font_weight_t weight = CAIRO_FONT_WEIGHT_NORMAL;
    switch (metrics.faceStyle) {
    case 2:
        weight = CAIRO_FONT_WEIGHT_BOLD;
        break;
    case 3:
        slant = CAIRO_FONT_SLANT_ITALIC;
        break;
    case 4:
        slant = CAIRO_FONT_SLANT_ITALIC;
        weight = CAIRO_FONT_WEIGHT_BOLD;
        break;
    case 5:
        slant = CAIRO_FONT_SLANT_OBLIQUE;
        break;
    case 6:
        slant = CAIRO_FONT_SLANT_OBLIQUE;
        weight = CAIRO_FONT_WEIGHT_BOLD;
        break;
    default:
        break;
    }
    cairo_select_font_face(m_cairo, metrics.faceName.c_str(), slant, weight);
    if (metrics.size > 0) {
        cairo_set_font_size(m_cairo, metrics.size);
    }
}

void cairoQvDrawContext::setDcFont(const std::string& description)
{
    // A copy: the cache entry may move when computeTextMetrics stores into the cache.
    const qvSystemSettings::cTextMetrics metrics = systemSettings().systemTextMetric(description);
    setDcFont(metrics);
    computeTextMetrics(description, nullptr);
}

void cairoQvDrawContext::setDcFont(int fontType)
{
    setDcFont(systemSettings().getSystemFont(fontType));
}

void cairoQvDrawContext::setFontDescription(const std::string& description,
                                            const PangoFontDescription* fontDescription)
{
    if (!getPangoLayout()) {
        return;
    }
    pango_layout_set_font_description(m_pangoLayout, fontDescription);
    forgetMetrics();
    computeTextMetrics(description, fontDescription);
}

void cairoQvDrawContext::computeTextMetrics(const std::string& description,
                                            const PangoFontDescription* fontDescription)
{
    if (m_textHeight >= 0) {
        return;
    }
    int height = -1;
    int ascent = -1;
    int characterWidth = -1;
    systemSettings().getSystemTextMetric(description, height, ascent, characterWidth);
    m_textHeight = height;
    m_textAscent = ascent;
    m_averageCharWidth = characterWidth;
    if (m_textHeight < 0) {
        if (m_pangoContext && m_pangoLayout && fontDescription) {
            PangoFontMetrics* metrics =
                pango_context_get_metrics(m_pangoContext, fontDescription, nullptr);
            m_textAscent = pango_font_metrics_get_ascent(metrics) / PANGO_SCALE;
            m_textHeight = pango_font_metrics_get_descent(metrics) / PANGO_SCALE + m_textAscent;
            pango_font_metrics_unref(metrics);
            systemSettings().setSystemTextMetric(description, m_textHeight, m_textAscent,
                                                 characterWidth);
        } else if (m_cairo) {
            cairo_font_extents_t extents;
            cairo_font_extents(m_cairo, &extents);
            m_textHeight = static_cast<int>(extents.height);
            m_textAscent = static_cast<int>(extents.ascent);
        }
    }
    m_textDescent = m_textHeight - m_textAscent;
}

void cairoQvDrawContext::dText(const std::string& text, int x, int y)
{
    dText(text.data(), static_cast<int>(text.size()), x, y);
}

void cairoQvDrawContext::dText(const qv3::cQvString& text, int x, int y)
{
    dText(text.data(), static_cast<int>(text.size()), x, y);
}

void cairoQvDrawContext::dText(const qv3::cQvWideString& text, int x, int y)
{
    const std::string multibyte = text.getStdStr();
    dText(multibyte.data(), static_cast<int>(multibyte.size()), x, y);
}

void cairoQvDrawContext::dText(const char* text, int length, int x, int y)
{
    if (!m_cairo || !text || length <= 0) {
        return;
    }
    PangoLayout* layout = getPangoLayout();
    if (layout) {
        pango_cairo_update_layout(m_cairo, layout);
    }
    std::string line;
    int position = 0;
    while (position < length && !isLineEnd(text[position])) {
        const int start = position;
        while (position < length && !isLineEnd(text[position])) {
            ++position;
        }
        cairo_move_to(m_cairo, x, y);
        applyColour(dcTextColour);
        if (layout) {
            pango_layout_set_text(layout, text + start, position - start);
            PangoLayoutLine* first = pango_layout_get_line_readonly(layout, 0);
            if (first) {
                pango_cairo_show_layout_line(m_cairo, first);
            }
        } else {
            line.assign(text + start, static_cast<std::size_t>(position - start));
            cairo_show_text(m_cairo, line.c_str());
        }
        // Empty lines and the leading blanks of the next line vanish.
        while (position < length && isSkippedAfterLine(text[position])) {
            ++position;
        }
        y += m_textHeight;
    }
    if (!layout) {
        cairo_new_path(m_cairo);
    }
}

int cairoQvDrawContext::measureLine(const char* text, int length)
{
    if (PangoLayout* layout = getPangoLayout()) {
        pango_layout_set_text(layout, text, length);
        pango_layout_get_extents(layout, nullptr, &m_logicalRect);
        return (m_logicalRect.width + PANGO_SCALE / 2) / PANGO_SCALE;
    }
    if (!m_cairo) {
        return 0;
    }
    const std::string line(text, static_cast<std::size_t>(length));
    cairo_text_extents(m_cairo, line.c_str(), &m_textExtents);
    return static_cast<int>(m_textExtents.width);
}

void cairoQvDrawContext::getDcTextExtent(const std::string& text, int& width, int& height)
{
    getDcMultilineTextExtent(text, width, height);
}

void cairoQvDrawContext::getDcMultilineTextExtent(const std::string& text, int& width, int& height)
{
    width = 0;
    height = 0;
    const char* chars = text.data();
    const int length = static_cast<int>(text.size());
    int position = 0;
    while (position < length && !isLineEnd(chars[position])) {
        const int start = position;
        while (position < length && !isLineEnd(chars[position])) {
            ++position;
        }
        width = std::max(width, measureLine(chars + start, position - start));
        height += m_textHeight;
        while (position < length && isSkippedAfterLine(chars[position])) {
            ++position;
        }
    }
}

void cairoQvDrawContext::getDcSingelLineTextExtent(const char* text, int length, int& width,
                                                   int& height)
{
    width = 0;
    height = m_textHeight;
    if (!m_cairo || !text || length <= 0) {
        return;
    }
    const std::string line(text, static_cast<std::size_t>(length));
    cairo_text_extents(m_cairo, line.c_str(), &m_textExtents);
    width = static_cast<int>(m_textExtents.width);
}
