// gtkQvBitmap: an icon as a GDK pixbuf, made from XPM data or from a predefined bitmap id
// (an icon-font glyph or a built-in image) in the normal, disabled or recoloured look.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <ft2build.h>
#include FT_FREETYPE_H

class cApplicationRoot;
class gtkApplicationRoot;
namespace applicationRoot
{
class cMemoryForPredefinedBitmaps;
}

// Holds one reference on its pixbuf; copies share the pixbuf. An empty bitmap paints
// nothing. Pixbufs made from predefined ids point into the application root's bitmap
// store, which outlives every bitmap. GUI thread only.
class gtkQvBitmap
{
public:
    // Looks of a predefined bitmap in the store.
    enum look_type : unsigned
    {
        look_normal = 0,
        look_disabled = 1,
        look_recoloured = 2,
    };

    gtkQvBitmap() = default;
    // XPM data read with GDK's reader; unreadable data leaves the bitmap empty.
    explicit gtkQvBitmap(const char** xpm);
    explicit gtkQvBitmap(const char* const* xpm);
    gtkQvBitmap(const gtkQvBitmap& other);
    gtkQvBitmap& operator=(const gtkQvBitmap& other);
    ~gtkQvBitmap();

    GdkPixbuf* getPixbuf() const { return pixbuf; }
    unsigned getBitmapId() const { return bitmapId; }
    bool checkHasPixels() const { return pixbuf != nullptr; }
    int getWidth() const;   // 0 when empty
    int getHeight() const;  // 0 when empty

    // Replaces the pixbuf by XPM data (id 0); grey and colour are not used here. False,
    // with the bitmap empty, when GDK cannot read the data.
    bool createFromXpmData(gtkApplicationRoot& root, const char* const* xpm, bool grey,
                           unsigned colour);
    // Keeps a pixbuf of this size, else makes an RGB pixbuf without alpha of undefined
    // contents; the id becomes 0 either way.
    void createBitmap(int width, int height);

    // The id's image at the root's screen scale: the glyph when the id has one (scaled),
    // else the built-in image at its own size with dark pixels raised to theme colour 42.
    // The disabled look is grey: the glyph in the grey of colour, the image's channels
    // averaged with colour's. An id without a built-in image only records the id and
    // returns false, keeping the previous pixbuf.
    bool createFromBitmapId(gtkApplicationRoot& root, unsigned id, bool disabled, unsigned colour);
    // The id in darkColour over background (icons of menus, drag icons): the glyph
    // rendered over background, else the image with its dark pixels in darkColour.
    bool createFromBitmapIdChangeColors(gtkApplicationRoot& root, unsigned id, unsigned darkColour,
                                        unsigned background);

    // The same with the root's parts given one by one: glyphs from glyphRoot, pixels kept
    // in store, the screen scale and the floor colour (theme colour 42).
    bool createFromBitmapIdImpl(const cApplicationRoot& glyphRoot,
                                applicationRoot::cMemoryForPredefinedBitmaps& store, double scale,
                                unsigned floorColour, unsigned id, bool disabled, unsigned colour);
    bool createFromBitmapIdChangeColorsImpl(const cApplicationRoot& glyphRoot,
                                            applicationRoot::cMemoryForPredefinedBitmaps& store,
                                            double scale, unsigned id, unsigned darkColour,
                                            unsigned background);

    // Renders one glyph of a face at size pixels to the em, centred in an RGBA buffer of
    // width x height pixels (clipped to it): copyGlyphIcon writes colour with the
    // coverage as alpha, copyGlyphIconWithBgCol colour blended over background by the
    // coverage, alpha the coverage. Pixels outside the glyph's box are left. False when
    // FreeType fails or the glyph covers no more than 2 rows or columns.
    static bool copyGlyphIcon(unsigned char* buffer, int width, int height, FT_Face face,
                              double size, unsigned glyph, unsigned colour);
    static bool copyGlyphIconWithBgCol(unsigned char* buffer, int width, int height, FT_Face face,
                                       double size, unsigned glyph, unsigned colour,
                                       unsigned background);
    // Sets width x height 32-bit words of buffer to value.
    static void clearData(int width, int height, unsigned char* buffer, unsigned value);

private:
    void release();
    void wrapStoredPixels(unsigned char* pixels, int width, int height);

    GdkPixbuf* pixbuf = nullptr;  // one reference
    unsigned bitmapId = 0;
};
