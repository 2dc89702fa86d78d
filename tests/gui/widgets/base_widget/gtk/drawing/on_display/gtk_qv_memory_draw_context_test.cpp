// Memory contexts of the GTK back end: built-in images drawn pixel by pixel where they
// are asked to land, glyph icons with their colours and alignments, pixbufs, the
// inverted variant, and fonts through pango on a widget's bitmap.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/gtk/surface_pixels.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_bitmap.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_drawable_bitmap.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context_inverted.h"
#include "gui/widgets/base_widget/drawing/qv_predefined_bitmaps.h"
#include "support/gtk/gtk_test.h"

namespace gtk_qv_memory_draw_context_test
{

namespace
{

using qvDrawTest::pixel;
constexpr unsigned white = 0xFFFFFF;

// Bounding box of the pixels that differ from the background; width 0 when none do.
struct cBox
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const cBox&) const = default;
};

cBox inkBox(cairo_surface_t* surface, unsigned background)
{
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    int left = w;
    int top = h;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (pixel(surface, x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return {};
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

class MemoryDrawContextTest : public qvtest::cGtkTest
{
protected:
    // A white free bitmap of the given size.
    std::unique_ptr<gtkQvDrawableBitmap> freeBitmap(int width, int height)
    {
        auto bitmap = std::make_unique<gtkQvDrawableBitmap>();
        bitmap->createBitmap(static_cast<GdkDrawable*>(nullptr), width, height);
        gtkQvMemoryDrawContext dc(*root, *bitmap);
        dc.initWithColour(white);
        return bitmap;
    }
};

// Every image pixel with alpha is painted opaque at (x + column, y + row), blended over
// the background; transparent pixels are left. On an inverted context the image's
// top-left corner is (x, H - y) and the image is not flipped.
TEST_F(MemoryDrawContextTest, ImagesLandWhereAsked)
{
    const cQvPredefinedBitmaps catalogue;
    const unsigned background = 0x203040;
    const unsigned floor = 0x101010;
    for (unsigned id : {63u, 103u, 153u}) {
        SCOPED_TRACE(id);
        unsigned width = 0;
        unsigned height = 0;
        const unsigned char* image = nullptr;
        std::vector<unsigned> marks;
        catalogue.getImage(id, width, height, image, marks);
        ASSERT_TRUE(image);
        ASSERT_TRUE(marks.empty());
        auto plainBitmap = freeBitmap(40, 40);
        auto invertedBitmap = freeBitmap(40, 40);
        {
            gtkQvMemoryDrawContext plain(*root, *plainBitmap);
            plain.dImageId(id, 3, 4, background, floor);
            gtkQvMemoryDrawContextInverted inverted(*root, *invertedBitmap);
            inverted.invertedHeight = 39;
            inverted.dImageId(id, 3, 35, background, floor);
        }
        for (cairo_surface_t* surface : {plainBitmap->getSurface(), invertedBitmap->getSurface()}) {
            for (unsigned row = 0; row < height; ++row) {
                for (unsigned column = 0; column < width; ++column) {
                    const unsigned char* p = image + 4 * (row * width + column);
                    const unsigned expected =
                        p[3] == 0 ? white
                                  : cQvPredefinedBitmaps::computeDrawnPixelColour(
                                        p[0], p[1], p[2], p[3], false, background, floor);
                    ASSERT_EQ(pixel(surface, 3 + column, 4 + row), expected)
                        << column << "," << row;
                }
            }
            EXPECT_EQ(pixel(surface, 2, 4), white);
            EXPECT_EQ(pixel(surface, 3 + width, 4 + height), white);
        }
    }
}

// Glyph colours: disabled glyphs in theme colour 15, an asked colour over the glyph's
// own, and the own colour (fixed palette red for id 54) when none is asked. Ids without a
// glyph draw nothing and answer false.
TEST_F(MemoryDrawContextTest, GlyphColours)
{
    const unsigned disabledColour = root->getSystemColor(qvSystemSettings::color_disabled_text);
    const unsigned red = root->getSystemColor(qvSystemSettings::color_palette_red);
    struct cCase
    {
        unsigned id;
        bool enabled;
        unsigned colour;
        unsigned fullCoverage;  // colour of the fully covered pixels
    };
    const cCase cases[] = {
        {4, true, 0xFFFFFFFF, 0x000000}, {4, false, 0xFFFFFFFF, disabledColour},
        {4, true, 0x00A000, 0x00A000},   {54, true, 0xFFFFFFFF, red},
        {54, true, 0x00A000, 0x00A000},  {54, false, 0x00A000, disabledColour},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.id * 100 + c.enabled * 10);
        auto bitmap = freeBitmap(60, 60);
        {
            gtkQvMemoryDrawContext dc(*root, *bitmap);
            ASSERT_TRUE(dc.dGlyphIconAligned(c.id, 30, 30, c.enabled, c.colour, 2));
        }
        int full = 0;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 60; ++x) {
                const unsigned p = pixel(bitmap->getSurface(), x, y);
                full += p == c.fullCoverage;
            }
        }
        EXPECT_GT(full, 5);
    }
    auto bitmap = freeBitmap(30, 30);
    {
        gtkQvMemoryDrawContext dc(*root, *bitmap);
        for (unsigned id : {0u, 234u, 5000u}) {
            EXPECT_FALSE(dc.dGlyphIcon(id, 10, 10, true));
            EXPECT_FALSE(dc.dBitmapId(id, 0, 0, false, 0, 0, 30, 30));
        }
    }
    EXPECT_EQ(inkBox(bitmap->getSurface(), white), cBox{});
}

// Alignments move the same glyph by exact offsets from the baseline origin: the face's
// ascent down for the upper left, half the glyph's width left and half its height down
// for centred, half its height down for centre left. On an inverted context the anchor
// is (x, H - y).
TEST_F(MemoryDrawContextTest, GlyphAlignments)
{
    const unsigned id = 4;
    cairo_font_face_t* face = nullptr;
    double size = 0;
    unsigned glyph = 0;
    unsigned colour = 0;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(root->findGlyphIcon(id, &face, size, glyph, colour, width, height));
    const int ascent = root->getFontAscentHeight(face);
    ASSERT_GT(ascent, 0);

    auto drawn = [&](int align, bool inverted) {
        auto bitmap = freeBitmap(80, 80);
        if (inverted) {
            gtkQvMemoryDrawContextInverted dc(*root, *bitmap);
            dc.invertedHeight = 70;
            dc.dGlyphIconAligned(id, 30, 70 - 30, true, 0xFFFFFFFF, align);
        } else {
            gtkQvMemoryDrawContext dc(*root, *bitmap);
            dc.dGlyphIconAligned(id, 30, 30, true, 0xFFFFFFFF, align);
        }
        return inkBox(bitmap->getSurface(), white);
    };
    const cBox origin = drawn(0, false);
    ASSERT_GT(origin.width, 4);
    struct cCase
    {
        int align;
        int dx;
        int dy;
    };
    const cCase cases[] = {
        {0, 0, 0}, {1, 0, ascent}, {2, -(width / 2), height / 2}, {3, 0, height / 2}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.align);
        const cBox expected{origin.left + c.dx, origin.top + c.dy, origin.width, origin.height};
        EXPECT_EQ(drawn(c.align, false), expected);
        EXPECT_EQ(drawn(c.align, true), expected);
    }
    // The menu check mark is glyph 70 with its upper left at the point.
    auto check = freeBitmap(40, 40);
    {
        gtkQvMemoryDrawContext dc(*root, *check);
        EXPECT_TRUE(dc.dCheckForMenu(5, 5, true));
    }
    EXPECT_GE(inkBox(check->getSurface(), white).top, 5);
}

// A recoloured glyph is drawn centred in its rectangle in the first colour; the second
// colour is not used.
TEST_F(MemoryDrawContextTest, BitmapChangeColorsDrawsTheGlyph)
{
    auto first = freeBitmap(40, 40);
    auto second = freeBitmap(40, 40);
    auto centred = freeBitmap(40, 40);
    {
        gtkQvMemoryDrawContext a(*root, *first);
        a.dBitmapChangeColors(4, 0x0000C0, 0x00FF00, 4, 6, 24, 20);
        gtkQvMemoryDrawContext b(*root, *second);
        b.dBitmapChangeColors(4, 0x0000C0, 0xFF0000, 4, 6, 24, 20);
        gtkQvMemoryDrawContext c(*root, *centred);
        c.dGlyphIconCenteredWithColor(4, 4 + 12, 6 + 10, 0x0000C0);
    }
    const cBox box = inkBox(first->getSurface(), white);
    EXPECT_GT(box.width, 4);
    EXPECT_EQ(box, inkBox(second->getSurface(), white));
    EXPECT_EQ(box, inkBox(centred->getSurface(), white));
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(pixel(first->getSurface(), x, y), pixel(second->getSurface(), x, y));
        }
    }
}

// A pixbuf paints with its alpha at its top-left corner; an empty bitmap paints nothing.
TEST_F(MemoryDrawContextTest, PixbufsPaintWithAlpha)
{
    const char* xpm[] = {"2 2 2 1", ". c None", "x c #102030", "x.", ".x"};
    gtkQvBitmap bitmap(xpm);
    auto target = freeBitmap(8, 8);
    {
        gtkQvMemoryDrawContext dc(*root, *target);
        dc.dBitmap(bitmap, 3, 2);
        dc.dBitmap(gtkQvBitmap(), 0, 0);
        dc.dBitmap(static_cast<GdkPixbuf*>(nullptr), 0, 0);
    }
    cairo_surface_t* surface = target->getSurface();
    EXPECT_EQ(pixel(surface, 3, 2), 0x302010u);
    EXPECT_EQ(pixel(surface, 4, 2), white);
    EXPECT_EQ(pixel(surface, 4, 3), 0x302010u);
    EXPECT_EQ(inkBox(surface, white), (cBox{3, 2, 2, 2}));
}

// Contexts without a surface draw nothing; the memory context's background estimate
// never changes its argument; arrows default to 5.
TEST_F(MemoryDrawContextTest, ContextsWithoutSurface)
{
    gtkQvDrawContext unbound(*root);
    EXPECT_EQ(unbound.getCairoContext(), nullptr);
    unbound.initWithColour(white);
    unbound.setDcPen(0);
    unbound.dLine(0, 0, 3, 3);

    gtkQvDrawableBitmap none;
    gtkQvMemoryDrawContext dc(*root, none);
    EXPECT_EQ(dc.getCairoContext(), nullptr);
    EXPECT_EQ(dc.getArrowSize(), 5u);
    unsigned colour = 0x123456;
    EXPECT_FALSE(dc.estimateBgColour(colour, 0, 0, 10, 10));
    EXPECT_EQ(colour, 0x123456u);
    dc.dImageId(63, 0, 0, 0, 0);
    gtkQvMemoryDrawContextInverted inverted(*root, none);
    EXPECT_EQ(inverted.getArrowSize(), 5u);
    EXPECT_EQ(inverted.invertedHeight, 0);
    EXPECT_EQ(inverted.invertedTextAscent, 0);
}

// A free bitmap is an RGB image surface of the asked size; creating it again replaces the
// surface.
TEST_F(MemoryDrawContextTest, FreeDrawableBitmaps)
{
    gtkQvDrawableBitmap bitmap;
    bitmap.createBitmap(static_cast<GdkDrawable*>(nullptr), 100, 50);
    cairo_surface_t* first = bitmap.getSurface();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cairo_image_surface_get_format(first), CAIRO_FORMAT_RGB24);
    bitmap.createBitmap(static_cast<GdkDrawable*>(nullptr), 120, 50);
    EXPECT_EQ(bitmap.getWidth(), 120);
    EXPECT_EQ(cairo_image_surface_get_width(bitmap.getSurface()), 120);
    // Without a widget the size-only form does nothing.
    bitmap.createBitmap(10, 10);
    EXPECT_EQ(bitmap.getWidth(), 120);
    bitmap.createBitmap(static_cast<gtkQvWidget*>(nullptr), 10, 10);
    EXPECT_EQ(bitmap.getWidth(), 120);
}

}  // namespace

}  // namespace gtk_qv_memory_draw_context_test
