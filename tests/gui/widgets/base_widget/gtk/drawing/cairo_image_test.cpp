// cairoImage: buffer growth and the XPM reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gui/widgets/base_widget/gtk/drawing/cairo_image.h"

namespace cairo_image_test
{

namespace
{

// The stride is four bytes a pixel; the buffer grows by at least 16 words and keeps its
// pixels; the mask flag is cleared by every resize.
TEST(CairoImageTest, BufferGrowsAndKeepsPixels)
{
    struct cCase
    {
        int width;
        int height;
        int stride;
        std::size_t minimumCapacity;
    };
    const cCase cases[] = {
        {0, 0, 0, 0}, {1, 1, 4, 16}, {3, 2, 12, 16}, {5, 5, 20, 25}, {-3, 4, 0, 0}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.width * 100 + c.height);
        cairoImage image;
        image.createBitmap(c.width, c.height);
        EXPECT_EQ(image.getStride(), c.stride);
        EXPECT_GE(image.getCapacity(), c.minimumCapacity);
    }

    cairoImage image;
    image.createBitmap(2, 2);
    image.setFlagMask(true);
    image.getDataPtr()[3] = 0x12345678;
    const std::size_t capacity = image.getCapacity();
    image.createBitmap(6, 6);
    EXPECT_GE(image.getCapacity(), std::max<std::size_t>(36, capacity + 16));
    EXPECT_EQ(image.getDataPtr()[3], 0x12345678u);
    EXPECT_FALSE(image.getFlagMask());
    // Shrinking keeps the buffer.
    const std::uint32_t* data = image.getDataPtr();
    image.createBitmap(1, 1);
    EXPECT_EQ(image.getDataPtr(), data);
    image.create();
    EXPECT_EQ(image.getWidth(), 0);
    EXPECT_EQ(image.getStride(), 0);
}

// Colour symbols become opaque 0xAARRGGBB pixels, "None" and the columns a short row
// lacks become 0, multi-character symbols are read whole.
TEST(CairoImageTest, XpmPixels)
{
    const char* xpm[] = {"4 3 3 2",  "..\tc None", "rr c #FF0000", "gb c #00FF80",
                         "rrgb..rr", "gbgb",       "..rrgbgb"};
    cairoImage image;
    image.setFlagMask(true);
    ASSERT_TRUE(image.createFromXpmData(xpm, false, 0));
    EXPECT_EQ(image.getWidth(), 4);
    EXPECT_EQ(image.getHeight(), 3);
    EXPECT_FALSE(image.getFlagMask());
    const std::vector<std::uint32_t> expected = {
        0xFFFF0000, 0xFF00FF80, 0x00000000, 0xFFFF0000,  // row 0
        0xFF00FF80, 0xFF00FF80, 0x00000000, 0x00000000,  // row 1 is two pixels short
        0x00000000, 0xFFFF0000, 0xFF00FF80, 0xFF00FF80,
    };
    const std::vector<std::uint32_t> read(image.getDataPtr(), image.getDataPtr() + 12);
    EXPECT_EQ(read, expected);
}

// Greyed XPM colours take the mean of their channels with the grey colour's.
TEST(CairoImageTest, XpmGreyed)
{
    const char* xpm[] = {"1 1 1 1", "x c #FF0000", "x"};
    cairoImage image;
    ASSERT_TRUE(image.createFromXpmData(xpm, true, 0x000000));
    // (255 + 0 + 0 + 0 + 0 + 0) / 6 = 42.
    EXPECT_EQ(image.getDataPtr()[0], 0xFF2A2A2Au);
}

// Unreadable or unusable data leaves the image as it was.
TEST(CairoImageTest, BadXpmLeavesTheImage)
{
    const char* badHeader[] = {"4 x 1 1", "a c #000000", "aaaa"};
    const char* badColour[] = {"1 1 1 1", "a q #000000", "a"};
    const char* emptySide[] = {"0 1 1 1", "a c #000000", ""};
    const char* hugeSide[] = {"40000 1 1 1", "a c #000000", "a"};
    const char* noSymbol[] = {"1 1 1 0", "c #000000", ""};
    for (const char* const* xpm : {badHeader, badColour, emptySide, hugeSide, noSymbol}) {
        SCOPED_TRACE(xpm[0]);
        cairoImage image;
        image.createBitmap(2, 1);
        EXPECT_FALSE(image.createFromXpmData(xpm, false, 0));
        EXPECT_EQ(image.getWidth(), 2);
        EXPECT_EQ(image.getHeight(), 1);
    }
    EXPECT_FALSE(cairoImage().createFromXpmData(nullptr, false, 0));
}

}  // namespace

}  // namespace cairo_image_test
