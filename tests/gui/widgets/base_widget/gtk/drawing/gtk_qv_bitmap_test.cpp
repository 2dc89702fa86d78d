// gtkQvBitmap: sizes at screen scales 1 and 1.5, the normal, disabled and recoloured
// looks of glyphs and images, the store that pixbufs point into, glyph rendering.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "gui/widgets/base_widget/core/application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_bitmap.h"
#include "gui/widgets/base_widget/gtk/drawing/memory_for_predefined_bitmaps.h"
#include "gui/widgets/base_widget/drawing/qv_predefined_bitmaps.h"

namespace gtk_qv_bitmap_test
{

namespace
{

constexpr unsigned floorGrey = 0x646464;

// RGBA bytes of the pixbuf's pixels, row by row without padding.
std::vector<unsigned char> pixelsOf(const gtkQvBitmap& bitmap)
{
    std::vector<unsigned char> out;
    GdkPixbuf* pixbuf = bitmap.getPixbuf();
    if (!pixbuf) {
        return out;
    }
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const unsigned char* data = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = data + y * stride + x * channels;
            out.insert(out.end(), p, p + channels);
            if (channels == 3) {
                out.push_back(255);
            }
        }
    }
    return out;
}

class GtkQvBitmapTest : public ::testing::Test
{
protected:
    // A root with the glyph table built at the given scale, or without glyphs.
    std::unique_ptr<cApplicationRoot> makeRoot(double scale, bool glyphs)
    {
        auto root = std::make_unique<cApplicationRoot>();
        if (glyphs) {
            EXPECT_TRUE(root->initializeGlyphIconsImpl(scale));
        }
        return root;
    }
    applicationRoot::cMemoryForPredefinedBitmaps store;
};

// Glyph ids are rendered at their size class times the scale; without glyphs the
// built-in image keeps its own size, whatever the scale.
TEST_F(GtkQvBitmapTest, SizeFollowsGlyphAndScale)
{
    struct cCase
    {
        double scale;
        bool glyphs;
        unsigned id;
        int size;
    };
    const cCase cases[] = {
        {1.0, true, 4, 16},   {1.5, true, 4, 24},    {1.5, false, 4, 16},
        {1.0, true, 1, 12},   {1.5, true, 1, 18},    {1.5, true, 50, 36},
        {1.0, true, 103, 32}, {1.5, false, 103, 32}, {1.0, false, 153, 21},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.id * 10 + c.scale * 2 + c.glyphs);
        auto root = makeRoot(c.scale, c.glyphs);
        applicationRoot::cMemoryForPredefinedBitmaps cache;
        for (bool disabled : {false, true}) {
            gtkQvBitmap bitmap;
            ASSERT_TRUE(bitmap.createFromBitmapIdImpl(*root, cache, c.scale, floorGrey, c.id,
                                                      disabled, 0x808080));
            EXPECT_EQ(bitmap.getWidth(), c.size);
            EXPECT_EQ(bitmap.getHeight(), c.size);
            EXPECT_EQ(bitmap.getBitmapId(), c.id);
            EXPECT_EQ(gdk_pixbuf_get_has_alpha(bitmap.getPixbuf()), TRUE);
        }
        gtkQvBitmap recoloured;
        ASSERT_TRUE(recoloured.createFromBitmapIdChangeColorsImpl(*root, cache, c.scale, c.id, 0,
                                                                  0xFFFFFF));
        EXPECT_EQ(recoloured.getWidth(), c.size);
    }
}

// An id without a built-in image records the id and keeps the bitmap as it was.
TEST_F(GtkQvBitmapTest, IdWithoutImageKeepsThePixbuf)
{
    auto root = makeRoot(1.0, true);
    gtkQvBitmap bitmap;
    ASSERT_TRUE(bitmap.createFromBitmapIdImpl(*root, store, 1.0, floorGrey, 4, false, 0));
    GdkPixbuf* before = bitmap.getPixbuf();
    for (unsigned id : {0u, 41u, 231u, 5000u}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(bitmap.createFromBitmapIdImpl(*root, store, 1.0, floorGrey, id, false, 0));
        EXPECT_EQ(bitmap.getBitmapId(), id);
        EXPECT_EQ(bitmap.getPixbuf(), before);
        EXPECT_FALSE(bitmap.createFromBitmapIdChangeColorsImpl(*root, store, 1.0, id, 0, 0));
        EXPECT_EQ(bitmap.getPixbuf(), before);
    }
}

// Images: the normal look raises dark channels to the floor and carries the choice
// mark; the disabled look is grey, each channel the mean of the pixel's and the
// colour's channels; recolouring paints dark pixels in the dark colour.
TEST_F(GtkQvBitmapTest, ImageLooks)
{
    auto root = makeRoot(1.0, false);
    const cQvPredefinedBitmaps catalogue;
    const unsigned id = 4;  // a 16 x 16 image with the choice mark
    std::vector<unsigned char> copied(16 * 16 * 4);
    catalogue.copyData(id, copied.data(), nullptr, floorGrey, true);

    gtkQvBitmap normal;
    ASSERT_TRUE(normal.createFromBitmapIdImpl(*root, store, 1.0, floorGrey, id, false, 0));
    EXPECT_EQ(pixelsOf(normal), copied);

    const unsigned colour = 0x302010;
    gtkQvBitmap disabled;
    ASSERT_TRUE(disabled.createFromBitmapIdImpl(*root, store, 1.0, floorGrey, id, true, colour));
    const std::vector<unsigned char> grey = pixelsOf(disabled);
    ASSERT_EQ(grey.size(), copied.size());
    for (std::size_t i = 0; i < grey.size(); i += 4) {
        const unsigned expected =
            (copied[i] + copied[i + 1] + copied[i + 2] + 0x10 + 0x20 + 0x30) / 6;
        ASSERT_EQ(grey[i], expected) << i / 4;
        ASSERT_EQ(grey[i + 1], expected) << i / 4;
        ASSERT_EQ(grey[i + 2], expected) << i / 4;
        ASSERT_EQ(grey[i + 3], copied[i + 3]) << i / 4;
    }

    std::vector<unsigned char> recolouredCopy(16 * 16 * 4);
    catalogue.copyDataChangeColors(id, recolouredCopy.data(), nullptr, 0x0000C0, true);
    gtkQvBitmap recoloured;
    ASSERT_TRUE(
        recoloured.createFromBitmapIdChangeColorsImpl(*root, store, 1.0, id, 0x0000C0, 0xFFFFFF));
    EXPECT_EQ(pixelsOf(recoloured), recolouredCopy);
}

// Glyphs: the normal look in the glyph's own colour with the coverage as alpha, the
// disabled look in the grey of the colour, the recoloured look blended over the
// background.
TEST_F(GtkQvBitmapTest, GlyphLooks)
{
    auto root = makeRoot(1.0, true);
    struct cCase
    {
        unsigned id;
        bool disabled;
        unsigned colour;    // asked for
        unsigned expected;  // every pixel's red, green and blue (0x00BBGGRR)
    };
    const unsigned red = root->getSystemColor(qvSystemSettings::color_palette_red);
    const cCase cases[] = {
        {4, false, 0x00FF00, 0x000000},  // monochrome glyph: its own colour is black
        {54, false, 0x00FF00, red},      // fixed palette red
        {4, true, 0x603000, 0x181818},   // (0x00 + 0x30 + 0x60) / 6
        {54, true, 0xFFFFFF, 0x7F7F7F},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.id * 10 + c.disabled);
        gtkQvBitmap bitmap;
        ASSERT_TRUE(bitmap.createFromBitmapIdImpl(*root, store, 1.0, floorGrey, c.id, c.disabled,
                                                  c.colour));
        const std::vector<unsigned char> pixels = pixelsOf(bitmap);
        int covered = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            if (pixels[i + 3] == 0) {
                continue;
            }
            ++covered;
            const unsigned rgb = pixels[i] | pixels[i + 1] << 8 | pixels[i + 2] << 16;
            ASSERT_EQ(rgb, c.expected) << i / 4;
        }
        EXPECT_GT(covered, 20);
    }

    // Recoloured: full coverage gives the dark colour, none the background, and alpha
    // is the coverage.
    gtkQvBitmap recoloured;
    ASSERT_TRUE(
        recoloured.createFromBitmapIdChangeColorsImpl(*root, store, 1.0, 4, 0x000080, 0xFFFF00));
    const std::vector<unsigned char> pixels = pixelsOf(recoloured);
    int full = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const double m = pixels[i + 3] / 255.0;
        ASSERT_EQ(pixels[i], static_cast<unsigned char>((1 - m) * 0x00 + m * 0x80)) << i / 4;
        ASSERT_EQ(pixels[i + 1], static_cast<unsigned char>((1 - m) * 0xFF)) << i / 4;
        ASSERT_EQ(pixels[i + 2], static_cast<unsigned char>((1 - m) * 0xFF)) << i / 4;
        full += pixels[i + 3] == 255;
    }
    EXPECT_GT(full, 10);
}

// Bitmaps point into the store without copying: a second bitmap of the same look shares
// the pixels, and no later bitmap, of another look, colour or background, changes the
// pixels an earlier bitmap shows.
TEST_F(GtkQvBitmapTest, StoredPixelsNeverChangeUnderALiveBitmap)
{
    for (bool glyphs : {true, false}) {
        SCOPED_TRACE(glyphs);
        auto root = makeRoot(1.0, glyphs);
        applicationRoot::cMemoryForPredefinedBitmaps cache;
        gtkQvBitmap overWhite;
        ASSERT_TRUE(
            overWhite.createFromBitmapIdChangeColorsImpl(*root, cache, 1.0, 4, 0x000000, 0xFFFFFF));
        gtkQvBitmap normal;
        ASSERT_TRUE(normal.createFromBitmapIdImpl(*root, cache, 1.0, floorGrey, 4, false, 0));
        gtkQvBitmap disabled;
        ASSERT_TRUE(
            disabled.createFromBitmapIdImpl(*root, cache, 1.0, floorGrey, 4, true, 0x000000));
        const std::vector<unsigned char> whitePixels = pixelsOf(overWhite);
        const std::vector<unsigned char> normalPixels = pixelsOf(normal);
        const std::vector<unsigned char> disabledPixels = pixelsOf(disabled);

        gtkQvBitmap overBlue;
        ASSERT_TRUE(
            overBlue.createFromBitmapIdChangeColorsImpl(*root, cache, 1.0, 4, 0x000000, 0xFF0000));
        gtkQvBitmap otherFloor;
        ASSERT_TRUE(otherFloor.createFromBitmapIdImpl(*root, cache, 1.0, 0xC0C0C0, 4, false, 0));
        gtkQvBitmap otherGrey;
        ASSERT_TRUE(
            otherGrey.createFromBitmapIdImpl(*root, cache, 1.0, floorGrey, 4, true, 0xFFFFFF));
        EXPECT_EQ(pixelsOf(overWhite), whitePixels);
        EXPECT_EQ(pixelsOf(normal), normalPixels);
        EXPECT_EQ(pixelsOf(disabled), disabledPixels);
        // Images take no background; glyphs are blended over it.
        EXPECT_EQ(pixelsOf(overBlue) != whitePixels, glyphs);
        EXPECT_NE(pixelsOf(otherGrey), disabledPixels);

        gtkQvBitmap again;
        ASSERT_TRUE(
            again.createFromBitmapIdChangeColorsImpl(*root, cache, 1.0, 4, 0x000000, 0xFFFFFF));
        EXPECT_EQ(gdk_pixbuf_get_pixels(again.getPixbuf()),
                  gdk_pixbuf_get_pixels(overWhite.getPixbuf()));
    }
}

// Copies share the pixbuf; an assignment drops the old one.
TEST_F(GtkQvBitmapTest, CopiesShareThePixbuf)
{
    auto root = makeRoot(1.0, true);
    auto bitmap = std::make_unique<gtkQvBitmap>();
    ASSERT_TRUE(bitmap->createFromBitmapIdImpl(*root, store, 1.0, floorGrey, 4, false, 0));
    gtkQvBitmap copy(*bitmap);
    EXPECT_EQ(copy.getPixbuf(), bitmap->getPixbuf());
    EXPECT_EQ(copy.getBitmapId(), 4u);
    bitmap.reset();
    EXPECT_EQ(copy.getWidth(), 16);
    gtkQvBitmap other;
    other = copy;
    other = other;
    EXPECT_EQ(other.getPixbuf(), copy.getPixbuf());
}

// createBitmap keeps a pixbuf of the same size with its pixels and resets the id; any
// other size gives a new RGB pixbuf without alpha.
TEST_F(GtkQvBitmapTest, CreateBitmap)
{
    auto root = makeRoot(1.0, true);
    gtkQvBitmap bitmap;
    ASSERT_TRUE(bitmap.createFromBitmapIdImpl(*root, store, 1.0, floorGrey, 4, false, 0));
    GdkPixbuf* before = bitmap.getPixbuf();
    bitmap.createBitmap(16, 16);
    EXPECT_EQ(bitmap.getPixbuf(), before);
    EXPECT_EQ(bitmap.getBitmapId(), 0u);
    bitmap.createBitmap(20, 10);
    EXPECT_EQ(bitmap.getWidth(), 20);
    EXPECT_EQ(bitmap.getHeight(), 10);
    EXPECT_EQ(gdk_pixbuf_get_has_alpha(bitmap.getPixbuf()), FALSE);
}

// XPM data read by GDK; unreadable data leaves the bitmap empty.
TEST_F(GtkQvBitmapTest, XpmData)
{
    const char* xpm[] = {"3 2 2 1", ". c None", "x c #FF0000", "x.x", ".x."};
    gtkQvBitmap bitmap(xpm);
    ASSERT_TRUE(bitmap.checkHasPixels());
    EXPECT_EQ(bitmap.getWidth(), 3);
    const std::vector<unsigned char> pixels = pixelsOf(bitmap);
    EXPECT_EQ(std::vector<unsigned char>(pixels.begin(), pixels.begin() + 8),
              (std::vector<unsigned char>{255, 0, 0, 255, 0, 0, 0, 0}));
    const char* bad[] = {"x y", ""};
    gtkQvBitmap broken(bad);
    EXPECT_FALSE(broken.checkHasPixels());
    EXPECT_EQ(broken.getWidth(), 0);
}

// A glyph lands centred in the buffer; pixels outside its box are left; a buffer too
// small to show more than 2 rows answers false.
TEST_F(GtkQvBitmapTest, GlyphRenderingIsCentredAndClipped)
{
    auto root = makeRoot(1.0, true);
    FT_Face face = nullptr;
    double size = 0;
    unsigned glyph = 0;
    unsigned colour = 0;
    int glyphWidth = 0;
    int glyphHeight = 0;
    ASSERT_TRUE(root->findGlyphIconImpl(4, &face, size, glyph, colour, glyphWidth, glyphHeight));
    struct cCase
    {
        int width;
        int height;
        bool result;
    };
    const cCase cases[] = {{40, 30, true},
                           {glyphWidth, glyphHeight, true},
                           {8, 8, true},
                           {20, 2, false},
                           {2, 20, false}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.width * 100 + c.height);
        std::vector<unsigned char> buffer(c.width * c.height * 4, 0xAB);
        EXPECT_EQ(gtkQvBitmap::copyGlyphIcon(buffer.data(), c.width, c.height, face, size, glyph,
                                             0x102030),
                  c.result);
        const int boxWidth = std::min(glyphWidth, c.width);
        const int boxHeight = std::min(glyphHeight, c.height);
        const int left = (c.width - boxWidth) / 2;
        const int top = (c.height - boxHeight) / 2;
        int inked = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const unsigned char* p = &buffer[(y * c.width + x) * 4];
                const bool inside =
                    x >= left && x < left + boxWidth && y >= top && y < top + boxHeight;
                if (!inside) {
                    ASSERT_EQ(p[3], 0xAB) << x << "," << y;
                } else {
                    ASSERT_EQ(p[0], 0x30);
                    ASSERT_EQ(p[1], 0x20);
                    ASSERT_EQ(p[2], 0x10);
                    inked += p[3] > 0;
                }
            }
        }
        EXPECT_GT(inked, 0);
    }
    EXPECT_FALSE(gtkQvBitmap::copyGlyphIcon(nullptr, 10, 10, face, size, glyph, 0));
    std::vector<unsigned char> buffer(16 * 16 * 4);
    EXPECT_FALSE(gtkQvBitmap::copyGlyphIcon(buffer.data(), 16, 16, face, 0.5, glyph, 0));
}

// clearData writes whole 32-bit words.
TEST_F(GtkQvBitmapTest, ClearData)
{
    std::vector<unsigned char> buffer(3 * 2 * 4 + 4, 0xEE);
    gtkQvBitmap::clearData(3, 2, buffer.data(), 0x00332211);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(buffer[i * 4], 0x11);
        EXPECT_EQ(buffer[i * 4 + 1], 0x22);
        EXPECT_EQ(buffer[i * 4 + 2], 0x33);
        EXPECT_EQ(buffer[i * 4 + 3], 0x00);
    }
    EXPECT_EQ(buffer[24], 0xEE);
}

}  // namespace

}  // namespace gtk_qv_bitmap_test
