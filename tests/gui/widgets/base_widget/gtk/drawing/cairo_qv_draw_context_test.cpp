// The cairo drawing core on an image surface: the half-pixel rule of lines and boxes,
// fills, pens and dashes, colours with alpha, gradients, clipping, images and text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/gtk/surface_pixels.h"
#include "gui/widgets/base_widget/core/application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/cairo_qv_draw_context.h"

namespace cairo_qv_draw_context_test
{

namespace
{

using qvDrawTest::picture;
using qvDrawTest::pixel;

constexpr unsigned white = 0xFFFFFF;
constexpr unsigned black = 0x000000;
constexpr unsigned red = 0x0000FF;

class CairoDrawContextTest : public ::testing::Test
{
protected:
    static constexpr int width = 16;
    static constexpr int height = 12;

    void SetUp() override
    {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        dc = std::make_unique<cairoQvDrawContext>(root);
        dc->setCairoRenderer(cairo_create(surface), width, height);
        dc->initWithColour(white);
    }
    void TearDown() override
    {
        dc.reset();
        cairo_surface_destroy(surface);
    }
    std::vector<std::string> drawn(int w, int h)
    {
        return picture(surface, 0, 0, w, h, white, black);
    }

    cApplicationRoot root;
    cairo_surface_t* surface = nullptr;
    std::unique_ptr<cairoQvDrawContext> dc;
};

struct cShapeCase
{
    const char* name;
    std::function<void(cairoQvDrawContext&)> draw;
    std::vector<std::string> expected;  // the top-left 8 x 6 pixels
};

// One-pixel lines and outlines go through pixel centres; fills cover w by h pixels.
TEST_F(CairoDrawContextTest, ShapesLandOnWholePixels)
{
    const std::vector<cShapeCase> cases = {
        {"horizontal line ends before its last centre",
         [](auto& c) {
             c.setDcPen(black);
             c.dLine(1, 1, 6, 1);
         },
         {"........", ".#####..", "........", "........", "........", "........"}},
        {"vertical line",
         [](auto& c) {
             c.setDcPen(black);
             c.dLine(2, 0, 2, 4);
         },
         {"..#.....", "..#.....", "..#.....", "..#.....", "........", "........"}},
        {"box outlines w + 1 by h + 1",
         [](auto& c) {
             c.setDcPen(black);
             c.dBox(1, 1, 4, 3);
         },
         {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}},
        {"filled rectangle without pen covers w by h",
         [](auto& c) {
             c.setDcPenTransparent();
             c.setDcBrush(black);
             c.dRectangle(1, 1, 4, 3);
         },
         {"........", ".####...", ".####...", ".####...", "........", "........"}},
        {"rectangle with pen: fill inside, outline over it",
         [](auto& c) {
             c.setDcPen(red);
             c.setDcBrush(black);
             c.dRectangle(1, 1, 4, 3);
         },
         {"........", ".ooooo..", ".o###o..", ".o###o..", ".ooooo..", "........"}},
        {"rectangle with transparent brush is the box",
         [](auto& c) {
             c.setDcPen(black);
             c.setDcBrushTransparent();
             c.dRectangle(0, 0, 3, 2);
         },
         {"####....", "#..#....", "####....", "........", "........", "........"}},
        {"box with cross has no left side",
         [](auto& c) {
             c.setDcPen(black);
             c.dBoxWithCross(0, 0, 4, 4);
         },
         {"#####...", ".####...", "..###...", ".####...", "#####...", "........"}},
        {"a point is the pixel itself, whatever the pen width",
         [](auto& c) {
             c.setDcPen(black, 3);
             c.dPoint(3, 2);
         },
         {"........", "........", "...#....", "........", "........", "........"}},
        {"point with colour keeps that pen",
         [](auto& c) {
             c.dPoint(1, 1, black);
             c.dLine(0, 3, 3, 3);
         },
         {"........", ".#......", "........", "###.....", "........", "........"}},
        {"transparent pen strokes nothing",
         [](auto& c) {
             c.setDcPen(black);
             c.setDcPenTransparent();
             c.dLine(0, 0, 7, 0);
             c.dBox(0, 1, 3, 3);
             c.dPoint(5, 5);
         },
         {"........", "........", "........", "........", "........", "........"}},
        {"filled polygon without half-pixel shift",
         [](auto& c) {
             c.setDcPenTransparent();
             c.setDcBrush(black);
             c.pushPoint(0, 0);
             c.pushPoint(6, 0);
             c.pushPoint(0, 6);
             c.dPolygon();
         },
         {"######..", "#####...", "####....", "###.....", "##......", "#......."}},
        {"a new polygon does not continue the last one",
         [](auto& c) {
             c.setDcPenTransparent();
             c.setDcBrush(black);
             c.pushPoint(0, 0);
             c.pushPoint(2, 0);
             c.pushPoint(2, 2);
             c.pushPoint(0, 2);
             c.dPolygon();
             c.pushPoint(5, 3);
             c.pushPoint(7, 3);
             c.pushPoint(7, 5);
             c.pushPoint(5, 5);
             c.dPolygon();
         },
         {"##......", "##......", "........", ".....##.", ".....##.", "........"}},
    };
    for (const cShapeCase& shape : cases) {
        SCOPED_TRACE(shape.name);
        dc->initWithColour(white);
        shape.draw(*dc);
        EXPECT_EQ(drawn(8, 6), shape.expected);
    }
}

// The dash patterns of the line styles, and the style words that keep the dash.
TEST_F(CairoDrawContextTest, DashedPensKeepTheirPattern)
{
    struct cCase
    {
        int style;
        const char* row;
    };
    const cCase cases[] = {
        {qvDrawContext::solid, "###############."},
        {qvDrawContext::long_dashed, "####........###."},
        {qvDrawContext::short_dashed, "####....####...."},
        {qvDrawContext::dot_dashed, "######......##.."},
        {qvDrawContext::dotted, "##.....##.....#."},
        {99, "###############."},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.style);
        dc->initWithColour(white);
        dc->setDcPen(black, 1, c.style);
        dc->dLine(0, 0, 15, 0);
        EXPECT_EQ(picture(surface, 0, 0, width, 1, white, black)[0], c.row);
    }
    // Switching the style word off and on leaves the applied dash as it was.
    dc->initWithColour(white);
    dc->setDcPen(black, 1, qvDrawContext::long_dashed);
    dc->setDcPenTransparent();
    dc->setDcPenSolid();
    dc->dLine(0, 0, 15, 0);
    EXPECT_EQ(picture(surface, 0, 0, width, 1, white, black)[0], "####........###.");
}

// A wider pen widens the line; the extra width adds to it.
TEST_F(CairoDrawContextTest, PenWidthAndExtraWidth)
{
    qvDrawContext::cQvPen pen;
    pen.colour = black;
    pen.width = 1;
    pen.extraWidth = 2;
    dc->setDcPen(pen);
    EXPECT_EQ(dc->getDcPenWidth(), 3u);
    dc->dLine(0, 2, 5, 2);
    EXPECT_EQ(drawn(8, 5), (std::vector<std::string>{"........", "#####...", "#####...", "#####...",
                                                     "........"}));
}

// Alpha byte 0 and 255 paint opaque; any other byte weighs the colour by alpha / 255.
TEST_F(CairoDrawContextTest, ColourAlphaBlendsOverTheBackground)
{
    struct cCase
    {
        unsigned colour;
        unsigned expected;
    };
    const cCase cases[] = {
        {0x000000FF, 0x0000FF}, {0xFF0000FF, 0x0000FF}, {0x800000FF, 0x7F7FFF},
        {0x40FF0000, 0xFFBFBF}, {0x01000000, 0xFEFEFE},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.colour);
        dc->initWithColour(white);
        dc->setDcPen(c.colour);
        dc->dLine(0, 0, 4, 0);
        EXPECT_EQ(pixel(surface, 1, 0), c.expected);
        EXPECT_EQ(pixel(surface, 1, 1), white);
    }
}

// A freshly prepared context has a transparent pen: nothing is stroked until a pen is set.
TEST_F(CairoDrawContextTest, InitialisedContextDrawsNoLineUntilAPenIsSet)
{
    dc->initWithColour(0x123456);
    EXPECT_EQ(pixel(surface, 0, 0), 0x123456u);
    EXPECT_EQ(pixel(surface, width - 1, height - 1), 0x123456u);
    dc->dLine(0, 3, 10, 3);
    EXPECT_EQ(pixel(surface, 4, 3), 0x123456u);
    dc->setDcPen(black);
    dc->dLine(0, 3, 10, 3);
    EXPECT_EQ(pixel(surface, 4, 3), black);
}

// Mode 1 draws one line per row, mixing from the first colour towards the second; other
// modes draw nothing and keep the pen.
TEST_F(CairoDrawContextTest, GradientFill)
{
    dc->setDcPen(red);
    dc->gradientFill(0, 0, 8, 4, black, white, 0);
    dc->gradientFill(0, 0, 8, 4, black, white, 2);
    EXPECT_EQ(pixel(surface, 3, 1), white);
    EXPECT_EQ(dc->getDcPenColour(), red);

    dc->gradientFill(1, 2, 4, 4, black, white, 1);
    const unsigned rows[] = {0x000000, 0x3F3F3F, 0x7F7F7F, 0xBFBFBF};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pixel(surface, 1, 2 + i), rows[i]);
        EXPECT_EQ(pixel(surface, 4, 2 + i), rows[i]);
        EXPECT_EQ(pixel(surface, 5, 2 + i), white);
    }
    EXPECT_EQ(pixel(surface, 1, 6), white);
    EXPECT_EQ(dc->getDcPenColour(), 0xBFBFBFu);

    // No rows: only the pen changes.
    dc->gradientFill(8, 8, 4, 0, red, white, 1);
    EXPECT_EQ(dc->getDcPenColour(), red);
    EXPECT_EQ(pixel(surface, 8, 8), white);
}

// Clipping rectangles intersect; removing the clip, also by a tiled paint with no tile,
// opens the whole area again.
TEST_F(CairoDrawContextTest, ClippingIntersectsAndIsRemoved)
{
    dc->setDcPenTransparent();
    dc->setDcBrush(black);
    dc->setDcClippingRegion(1, 1, 5, 5);
    dc->setDcClippingRegion(3, 0, 5, 3);
    dc->dRectangle(-1, -1, width + 1, height + 1);
    EXPECT_EQ(drawn(8, 4),
              (std::vector<std::string>{"........", "...###..", "...###..", "........"}));

    dc->setDcClippingRegion(0, 0, 1, 1);
    dc->dSurfacePattern(surface, 0, 0, 4, 4, 0, 4);
    dc->setDcBrush(red);
    dc->dRectangle(-1, -1, width + 1, height + 1);
    EXPECT_EQ(pixel(surface, width - 1, height - 1), red);
}

// Tiles repeat from the rectangle's corner and are cut at its right and bottom edges.
TEST_F(CairoDrawContextTest, SurfacePatternTilesTheRectangle)
{
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 3, 2);
    cairo_t* cr = cairo_create(tile);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_rectangle(cr, 0, 0, 1, 1);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    cairo_destroy(cr);

    dc->initWithColour(red);
    dc->dSurfacePattern(tile, 1, 1, 7, 4, 3, 2);
    EXPECT_EQ(picture(surface, 0, 0, 9, 6, white, black),
              (std::vector<std::string>{"ooooooooo", "o#..#..#o", "o.......o", "o#..#..#o",
                                        "o.......o", "ooooooooo"}));
    cairo_surface_destroy(tile);
}

// A quarter turn clockwise puts the surface's first row into the last column.
TEST_F(CairoDrawContextTest, RotatedSurfaces)
{
    cairo_surface_t* bar = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 3, 1);
    cairo_t* cr = cairo_create(bar);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);

    // User (u, v) lands on device (-v, u): at user (2, -5) the 3 x 1 bar covers device
    // column 4, rows 2 to 4.
    dc->dRotatedSurface(bar, 2, -5);
    // Device (v, -u): at user (-9, 1) the bar covers device column 1, rows 6 to 8.
    dc->dCcwRotatedSurface(bar, -9, 1);
    EXPECT_EQ(drawn(6, 10),
              (std::vector<std::string>{"......", "......", "....#.", "....#.", "....#.", "......",
                                        ".#....", ".#....", ".#....", "......"}));
    // The transformation is gone afterwards.
    dc->setDcPen(red);
    dc->dPoint(0, 0);
    EXPECT_EQ(pixel(surface, 0, 0), red);
    cairo_surface_destroy(bar);
}

// Without a cairo context every operation is a no-op and nothing crashes.
TEST_F(CairoDrawContextTest, WithoutCairoContextNothingHappens)
{
    cairoQvDrawContext empty(root);
    empty.initWithColour(white);
    empty.setDcPen(black);
    empty.dLine(0, 0, 4, 4);
    empty.dText(std::string("text"), 0, 10);
    empty.setDcClippingRegion(0, 0, 1, 1);
    empty.enableAntiAliasing(true);
    empty.deleteCairoRenderer();
    int w = -1;
    int h = -1;
    empty.getDcTextExtent("text", w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(empty.getCairoContext(), nullptr);
}

// Lines of a text are one text height apart; empty lines and leading blanks vanish; a
// text that starts with a line end draws and measures nothing.
TEST_F(CairoDrawContextTest, MultiLineTextBaselines)
{
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 80, 80);
    cairoQvDrawContext text(root);
    text.setCairoRenderer(cairo_create(page), 80, 80);
    text.initWithColour(white);
    int lineHeight = 0;
    int ascent = 0;
    text.getDcTextHeight(lineHeight);
    text.getDcTextAscentHeight(ascent);
    ASSERT_GT(lineHeight, 4);
    ASSERT_GT(ascent, 2);
    ASSERT_LT(ascent, lineHeight);

    text.dText(std::string("H\n\n   H\rH"), 4, 20);
    int first = 0;
    int last = 0;
    // The first line sits on its baseline: ink above row 20, none on or below it.
    qvDrawTest::inkRows(page, 0, 0, 80, 21, white, first, last);
    EXPECT_EQ(last, 19);
    const int capHeight = last - first + 1;
    for (int line = 1; line < 3; ++line) {
        SCOPED_TRACE(line);
        const int baseline = 20 + line * lineHeight;
        qvDrawTest::inkRows(page, 0, baseline - lineHeight + 1, 80, lineHeight, white, first, last);
        EXPECT_EQ(last, baseline - 1);
        EXPECT_EQ(last - first + 1, capHeight);
    }
    // The second line's leading blanks are gone: it starts where the first does.
    int left1 = 80;
    int left2 = 80;
    for (int x = 0; x < 80; ++x) {
        for (int y = 0; y < 20 && left1 == 80; ++y) {
            left1 = pixel(page, x, y) != white ? x : 80;
        }
        for (int y = 21; y < 20 + lineHeight && left2 == 80; ++y) {
            left2 = pixel(page, x, y) != white ? x : 80;
        }
    }
    EXPECT_EQ(left1, left2);
    // Text colour 0 after preparing the context is really black.
    unsigned darkest = white;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            darkest = std::min(darkest, pixel(page, x, y));
        }
    }
    EXPECT_EQ(darkest, black);

    struct cExtentCase
    {
        std::string text;
        int lines;
    };
    const cExtentCase extents[] = {
        {"H", 1}, {"H\n\nH", 2}, {"H\r\n  H\n\tH", 3}, {"\nH", 0}, {"", 0}};
    for (const cExtentCase& c : extents) {
        SCOPED_TRACE(c.text);
        int w = -1;
        int h = -1;
        text.getDcTextExtent(c.text, w, h);
        EXPECT_EQ(h, c.lines * lineHeight);
        EXPECT_EQ(w > 0, c.lines > 0);
    }

    cairoQvDrawContext blank(root);
    cairo_surface_t* empty = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 40);
    blank.setCairoRenderer(cairo_create(empty), 40, 40);
    blank.initWithColour(white);
    blank.dText(std::string("\nH"), 4, 20);
    qvDrawTest::inkRows(empty, 0, 0, 40, 40, white, first, last);
    EXPECT_EQ(first, -1);
    cairo_surface_destroy(empty);
    cairo_surface_destroy(page);
}

// Image pixels are premultiplied ARGB painted with their alpha; a mask image paints
// through itself, so its alpha counts twice.
TEST_F(CairoDrawContextTest, CairoImagePaintsWithAlphaAndAsMask)
{
    cairoImage image;
    image.createBitmap(3, 1);
    std::uint32_t* p = image.getDataPtr();
    p[0] = 0xFF0000FF;  // opaque blue
    p[1] = 0x80800000;  // red at 128/255, premultiplied
    p[2] = 0x00000000;  // transparent
    dc->dBitmap(image, 2, 1);
    EXPECT_EQ(pixel(surface, 2, 1), 0xFF0000u);
    EXPECT_EQ(pixel(surface, 3, 1), 0x7F7FFFu);
    EXPECT_EQ(pixel(surface, 4, 1), white);

    image.setFlagMask(true);
    dc->initWithColour(white);
    dc->dBitmap(image, 2, 1);
    EXPECT_EQ(pixel(surface, 2, 1), 0xFF0000u);
    EXPECT_EQ(pixel(surface, 3, 1), 0xBFBFFFu);

    // An empty image paints nothing.
    cairoImage none;
    dc->dBitmap(none, 0, 0);
    EXPECT_EQ(pixel(surface, 0, 0), white);
}

}  // namespace

}  // namespace cairo_qv_draw_context_test
