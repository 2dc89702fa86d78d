// gtkQvBitmap: pixbufs from XPM data and from predefined bitmap ids, glyph rendering.
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_bitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gui/widgets/base_widget/core/application_root.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/memory_for_predefined_bitmaps.h"
#include "gui/widgets/base_widget/core/qv_gui_base.h"
#include "gui/widgets/base_widget/drawing/qv_predefined_bitmaps.h"
#include "gui/widgets/base_widget/core/qv_system_settings_types.h"

namespace
{

// The glyph of an id as the root's table has it; false when the id has none.
bool findGlyph(const cApplicationRoot& root, unsigned id, FT_Face& face, double& size,
               unsigned& glyph, unsigned& colour)
{
    int width = 0;
    int height = 0;
    face = nullptr;
    return root.findGlyphIconImpl(id, &face, size, glyph, colour, width, height) && face;
}

// Renders the glyph and hands each pixel of its (clipped, centred) box to paint with the
// coverage 0..255.
template <class tPaint>
bool renderGlyph(unsigned char* buffer, int width, int height, FT_Face face, double size,
                 unsigned glyph, tPaint paint)
{
    if (!buffer || width <= 0 || height <= 0 || !face ||
        !cApplicationRoot::setGlyphIconFaceSize(face, size)) {
        return false;
    }
    // cairo draws from the same faces and may leave its own transform on them.
    FT_Set_Transform(face, nullptr, nullptr);
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return false;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int columns = std::min(static_cast<int>(bitmap.width), width);
    const int rows = std::min(static_cast<int>(bitmap.rows), height);
    const int left = (width - columns) / 2;
    const int top = (height - rows) / 2;
    for (int row = 0; row < rows; ++row) {
        const unsigned char* coverage = bitmap.buffer + row * bitmap.pitch;
        unsigned char* out = buffer + (static_cast<std::size_t>(top + row) * width + left) * 4;
        for (int column = 0; column < columns; ++column, out += 4) {
            paint(out, coverage[column]);
        }
    }
    return rows > 2 && columns > 2;
}

}  // namespace

gtkQvBitmap::gtkQvBitmap(const char** xpm) : gtkQvBitmap(const_cast<const char* const*>(xpm)) {}

gtkQvBitmap::gtkQvBitmap(const char* const* xpm)
{
    if (xpm) {
        pixbuf = gdk_pixbuf_new_from_xpm_data(const_cast<const char**>(xpm));
    }
}

gtkQvBitmap::gtkQvBitmap(const gtkQvBitmap& other) : pixbuf(other.pixbuf), bitmapId(other.bitmapId)
{
    if (pixbuf) {
        g_object_ref(pixbuf);
    }
}

gtkQvBitmap& gtkQvBitmap::operator=(const gtkQvBitmap& other)
{
    if (this != &other) {
        if (other.pixbuf) {
            g_object_ref(other.pixbuf);
        }
        release();
        pixbuf = other.pixbuf;
        bitmapId = other.bitmapId;
    }
    return *this;
}

gtkQvBitmap::~gtkQvBitmap()
{
    release();
}

void gtkQvBitmap::release()
{
    if (pixbuf) {
        g_object_unref(pixbuf);
        pixbuf = nullptr;
    }
}

int gtkQvBitmap::getWidth() const
{
    return pixbuf ? gdk_pixbuf_get_width(pixbuf) : 0;
}

int gtkQvBitmap::getHeight() const
{
    return pixbuf ? gdk_pixbuf_get_height(pixbuf) : 0;
}

bool gtkQvBitmap::createFromXpmData(gtkApplicationRoot&, const char* const* xpm, bool, unsigned)
{
    release();
    bitmapId = 0;
    if (xpm) {
        pixbuf = gdk_pixbuf_new_from_xpm_data(const_cast<const char**>(xpm));
    }
    return pixbuf != nullptr;
}

void gtkQvBitmap::createBitmap(int width, int height)
{
    bitmapId = 0;
    if (pixbuf && (getWidth() != width || getHeight() != height)) {
        release();
    }
    if (!pixbuf && width > 0 && height > 0) {
        pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    }
}

void gtkQvBitmap::wrapStoredPixels(unsigned char* pixels, int width, int height)
{
    release();
    // No copy and no release function: the store keeps the pixels for the root's life.
    pixbuf = gdk_pixbuf_new_from_data(pixels, GDK_COLORSPACE_RGB, TRUE, 8, width, height, width * 4,
                                      nullptr, nullptr);
}

bool gtkQvBitmap::createFromBitmapId(gtkApplicationRoot& root, unsigned id, bool disabled,
                                     unsigned colour)
{
    return createFromBitmapIdImpl(root, root, root.getScreenScaleFactor(),
                                  root.getSystemColor(qvSystemSettings::color_glyph_icon), id,
                                  disabled, colour);
}

bool gtkQvBitmap::createFromBitmapIdChangeColors(gtkApplicationRoot& root, unsigned id,
                                                 unsigned darkColour, unsigned background)
{
    return createFromBitmapIdChangeColorsImpl(root, root, root.getScreenScaleFactor(), id,
                                              darkColour, background);
}

bool gtkQvBitmap::createFromBitmapIdImpl(const cApplicationRoot& glyphRoot,
                                         applicationRoot::cMemoryForPredefinedBitmaps& store,
                                         double scale, unsigned floorColour, unsigned id,
                                         bool disabled, unsigned colour)
{
    bitmapId = id;
    const cQvPredefinedBitmaps catalogue;
    unsigned imageWidth = 0;
    unsigned imageHeight = 0;
    const unsigned char* image = nullptr;
    std::vector<unsigned> marks;
    catalogue.getImage(id, imageWidth, imageHeight, image, marks);
    if (!image) {
        return false;
    }
    // The pixels depend on the look, the id, the colour (disabled look only) and the
    // floor colour; an entry once rendered is never written again, because pixbufs of
    // other bitmaps point into it.
    applicationRoot::cStoredBitmap& entry = store.findRenderedBitmap(
        disabled ? look_disabled : look_normal, id, disabled ? colour : 0, floorColour);
    if (!entry.rendered) {
        const int scaledWidth = static_cast<int>(imageWidth * scale);
        const int scaledHeight = static_cast<int>(imageHeight * scale);
        FT_Face face = nullptr;
        double size = 0;
        unsigned glyph = 0;
        unsigned glyphColour = 0;
        bool drawn = false;
        if (findGlyph(glyphRoot, id, face, size, glyph, glyphColour) && scaledWidth > 0 &&
            scaledHeight > 0) {
            entry.pixels.assign(static_cast<std::size_t>(scaledWidth) * scaledHeight * 4, 0);
            const unsigned drawnColour =
                disabled ? cQvGuiBase::convertColorToGrey(0, colour) : glyphColour;
            drawn = copyGlyphIcon(entry.pixels.data(), scaledWidth, scaledHeight, face, size, glyph,
                                  drawnColour);
            if (drawn) {
                entry.width = scaledWidth;
                entry.height = scaledHeight;
            }
        }
        if (!drawn) {
            entry.pixels.assign(static_cast<std::size_t>(imageWidth) * imageHeight * 4, 0);
            catalogue.copyData(id, entry.pixels.data(), nullptr, floorColour, true);
            if (disabled) {
                const int colourSum = static_cast<int>((colour & 0xFF) + ((colour >> 8) & 0xFF) +
                                                       ((colour >> 16) & 0xFF));
                for (std::size_t i = 0; i < entry.pixels.size(); i += 4) {
                    unsigned char* p = &entry.pixels[i];
                    const auto grey =
                        static_cast<unsigned char>((p[0] + p[1] + p[2] + colourSum) / 6);
                    p[0] = p[1] = p[2] = grey;
                }
            }
            entry.width = static_cast<int>(imageWidth);
            entry.height = static_cast<int>(imageHeight);
        }
        entry.rendered = true;
    }
    wrapStoredPixels(entry.pixels.data(), entry.width, entry.height);
    return true;
}

bool gtkQvBitmap::createFromBitmapIdChangeColorsImpl(
    const cApplicationRoot& glyphRoot, applicationRoot::cMemoryForPredefinedBitmaps& store,
    double scale, unsigned id, unsigned darkColour, unsigned background)
{
    bitmapId = id;
    const cQvPredefinedBitmaps catalogue;
    unsigned imageWidth = 0;
    unsigned imageHeight = 0;
    const unsigned char* image = nullptr;
    std::vector<unsigned> marks;
    catalogue.getImage(id, imageWidth, imageHeight, image, marks);
    if (!image) {
        return false;
    }
    // Keyed on both colours: two bitmaps of one dark colour over different backgrounds
    // must not share pixels.
    applicationRoot::cStoredBitmap& entry =
        store.findRenderedBitmap(look_recoloured, id, darkColour, background);
    if (!entry.rendered) {
        const int scaledWidth = static_cast<int>(imageWidth * scale);
        const int scaledHeight = static_cast<int>(imageHeight * scale);
        FT_Face face = nullptr;
        double size = 0;
        unsigned glyph = 0;
        unsigned glyphColour = 0;
        bool drawn = false;
        if (findGlyph(glyphRoot, id, face, size, glyph, glyphColour) && scaledWidth > 0 &&
            scaledHeight > 0) {
            entry.pixels.assign(static_cast<std::size_t>(scaledWidth) * scaledHeight * 4, 0);
            clearData(scaledWidth, scaledHeight, entry.pixels.data(), background & 0xFFFFFFu);
            drawn = copyGlyphIconWithBgCol(entry.pixels.data(), scaledWidth, scaledHeight, face,
                                           size, glyph, darkColour, background);
            if (drawn) {
                entry.width = scaledWidth;
                entry.height = scaledHeight;
            }
        }
        if (!drawn) {
            entry.pixels.assign(static_cast<std::size_t>(imageWidth) * imageHeight * 4, 0);
            catalogue.copyDataChangeColors(id, entry.pixels.data(), nullptr, darkColour, true);
            entry.width = static_cast<int>(imageWidth);
            entry.height = static_cast<int>(imageHeight);
        }
        entry.rendered = true;
    }
    wrapStoredPixels(entry.pixels.data(), entry.width, entry.height);
    return true;
}

bool gtkQvBitmap::copyGlyphIcon(unsigned char* buffer, int width, int height, FT_Face face,
                                double size, unsigned glyph, unsigned colour)
{
    return renderGlyph(buffer, width, height, face, size, glyph,
                       [colour](unsigned char* out, unsigned char coverage) {
                           out[0] = colour & 0xFF;
                           out[1] = (colour >> 8) & 0xFF;
                           out[2] = (colour >> 16) & 0xFF;
                           out[3] = coverage;
                       });
}

bool gtkQvBitmap::copyGlyphIconWithBgCol(unsigned char* buffer, int width, int height, FT_Face face,
                                         double size, unsigned glyph, unsigned colour,
                                         unsigned background)
{
    return renderGlyph(buffer, width, height, face, size, glyph,
                       [colour, background](unsigned char* out, unsigned char coverage) {
                           const double m = coverage / 255.0;
                           for (int channel = 0; channel < 3; ++channel) {
                               const unsigned shift = 8 * channel;
                               out[channel] = static_cast<unsigned char>(
                                   (1 - m) * ((background >> shift) & 0xFF) +
                                   m * ((colour >> shift) & 0xFF));
                           }
                           out[3] = coverage;
                       });
}

void gtkQvBitmap::clearData(int width, int height, unsigned char* buffer, unsigned value)
{
    if (!buffer || width <= 0 || height <= 0) {
        return;
    }
    const std::size_t count = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(buffer + 4 * i, &value, 4);
    }
}
