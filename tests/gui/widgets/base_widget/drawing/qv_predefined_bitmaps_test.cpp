#include "gui/widgets/base_widget/drawing/qv_predefined_bitmaps.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qv_predefined_bitmaps_test
{

namespace
{

using namespace qvPredefinedBitmaps;

std::string imageNameOf(unsigned id)
{
    unsigned width = 0;
    unsigned height = 0;
    const unsigned char* pixels = nullptr;
    std::vector<unsigned> marks;
    cQvPredefinedBitmaps().getImage(id, width, height, pixels, marks);
    for (unsigned i = 0; i < built_in_image_count; ++i) {
        if (builtInImages[i].pixels == pixels) {
            return getBuiltInImageName(i);
        }
    }
    return "";
}

// Records what a drawing context is asked to paint; the last colour of a pixel wins.
struct cRecordingContext
{
    std::map<std::pair<int, int>, unsigned> pixels;
    int calls = 0;
    void dPoint(int x, int y, unsigned colour)
    {
        pixels[{x, y}] = colour;
        ++calls;
    }
};

// Sizes, pixels and marks of ids with and without an image.
TEST(PredefinedBitmapsTest, ImageSizesAndMarksById)
{
    struct cCase
    {
        unsigned id;
        unsigned side;  // 1: no image
        std::vector<unsigned> marks;
    };
    const cCase cases[] = {
        {0, 1, {}},
        {1, 12, {}},
        {4, 16, {mark_choice}},
        {41, 1, {}},
        {46, 1, {}},
        {50, 24, {}},
        {68, 16, {mark_split}},
        {103, 32, {}},
        {115, 16, {mark_choice}},
        {153, 21, {}},
        {158, 1, {}},
        {183, 1, {}},
        {195, 32, {}},
        {200, 32, {}},
        {201, 24, {}},
        {202, 1, {}},
        {208, 1, {}},
        {209, 12, {}},
        {210, 1, {}},
        {216, 1, {}},
        {217, 24, {}},
        {220, 1, {}},
        {229, 1, {}},
        {230, 16, {}},
        {231, 1, {}},
        {1000000, 1, {}},
    };
    const cQvPredefinedBitmaps catalogue;
    for (const cCase& c : cases) {
        unsigned width = 99;
        unsigned height = 99;
        const unsigned char* pixels = reinterpret_cast<const unsigned char*>(&c);
        std::vector<unsigned> marks = {7, 7};
        catalogue.getImage(c.id, width, height, pixels, marks);
        EXPECT_EQ(width, c.side) << c.id;
        EXPECT_EQ(height, c.side) << c.id;
        EXPECT_EQ(pixels != nullptr, c.side != 1) << c.id;
        EXPECT_EQ(marks, c.marks) << c.id;
        unsigned sizeWidth = 0;
        unsigned sizeHeight = 0;
        catalogue.getImageSize(c.id, sizeWidth, sizeHeight);
        EXPECT_EQ(sizeWidth, c.side) << c.id;
        EXPECT_EQ(sizeHeight, c.side) << c.id;
    }
}

// Ids resolve to the image records they are named after, shared images included.
TEST(PredefinedBitmapsTest, IdsNameTheirImages)
{
    const std::pair<unsigned, const char*> cases[] = {
        {1, "configuration_12_12"}, {4, "save_file_16"},
        {10, "tab_add_16"},         {27, "move"},
        {64, "aim_offline"},        {68, "document_16"},
        {103, "qv_image_164_32"},   {108, "qv_image_153_32"},
        {114, "check2_12_12"},      {153, "dnd_schematic"},
        {166, "iconify_12"},        {184, "plot_new_12"},
        {194, "highlight_16"},      {195, "qv_image_164_32"},
        {199, "qv_image_164_32"},   {201, "red_cross_24"},
        {209, "check2_12_12"},      {218, "exit_16"},
        {219, "red_cross_24"},      {230, "find_16"},
    };
    for (const auto& [id, name] : cases) {
        EXPECT_EQ(imageNameOf(id), name) << id;
    }
}

// Every one of the 139 records is used by some id and is a square RGBA image of a
// size in use, at least as many of its pixels mostly opaque as it is wide.
TEST(PredefinedBitmapsTest, EveryRecordIsUsedAndDrawn)
{
    ASSERT_EQ(built_in_image_count, 139);
    std::set<std::string> used;
    for (unsigned id = 0; id <= lastImageId; ++id) {
        const std::string name = imageNameOf(id);
        if (!name.empty()) {
            used.insert(name);
        }
    }
    EXPECT_EQ(used.size(), 139u);
    const std::set<unsigned> sides = {12, 16, 21, 24, 32};
    for (unsigned i = 0; i < built_in_image_count; ++i) {
        const cBuiltInImage& image = builtInImages[i];
        EXPECT_EQ(image.bytesPerPixel, 4u) << getBuiltInImageName(i);
        EXPECT_EQ(image.width, image.height) << getBuiltInImageName(i);
        EXPECT_TRUE(sides.count(image.width)) << getBuiltInImageName(i);
        unsigned solid = 0;
        for (unsigned p = 0; p < image.width * image.height; ++p) {
            solid += image.pixels[4 * p + 3] >= 128;
        }
        EXPECT_GE(solid, image.width) << getBuiltInImageName(i);
    }
    EXPECT_STREQ(getBuiltInImageName(built_in_image_count), "");
}

// Choice and split flags, drag-icon masks and smaller variants.
TEST(PredefinedBitmapsTest, FlagsAndCompanionIds)
{
    struct cCase
    {
        unsigned id;
        bool choice;
        bool split;
        unsigned mask;
        unsigned smaller;
    };
    const cCase cases[] = {
        {0, false, false, 0, 0},       {1, false, false, 0, 1},     {4, true, false, 0, 4},
        {12, false, false, 0, 226},    {39, false, false, 0, 1},    {42, true, false, 0, 42},
        {68, false, true, 0, 68},      {101, false, false, 0, 225}, {102, false, false, 0, 179},
        {103, false, false, 200, 103}, {105, false, false, 0, 142}, {106, false, false, 0, 184},
        {108, false, false, 200, 108}, {109, false, false, 0, 229}, {113, false, false, 0, 224},
        {140, false, false, 0, 227},   {151, true, false, 0, 151},  {153, false, false, 217, 153},
        {165, false, false, 0, 228},   {190, true, false, 0, 190},  {200, false, false, 0, 200},
        {201, false, false, 217, 201}, {217, false, false, 0, 217}, {231, false, false, 0, 231},
    };
    const cQvPredefinedBitmaps catalogue;
    for (const cCase& c : cases) {
        EXPECT_EQ(catalogue.checkHasFlagWithChoice(c.id), c.choice) << c.id;
        EXPECT_EQ(catalogue.checkIsSplitButton(c.id), c.split) << c.id;
        EXPECT_EQ(catalogue.getCorrespondingMask(c.id), c.mask) << c.id;
        EXPECT_EQ(catalogue.convertToSmallerBitmap(c.id), c.smaller) << c.id;
    }
    EXPECT_STREQ(getMarkTypeText(mark_choice), "choice");
    EXPECT_STREQ(getMarkTypeText(mark_split), "split");
    EXPECT_STREQ(getMarkTypeText(3), "");
}

constexpr unsigned centre = (8 * 16 + 8) * 4;  // byte offset of pixel (8, 8) at 16 x 16
constexpr unsigned plainCross = 71;            // cross_16_16: ink 0x202020 at the centre
constexpr unsigned redCross = 58;              // red_cross_16: 0xD8 0x1C 0x1C at the centre

// Channel order and floor of the four-byte copy; each channel is bounded by the floor's
// own channel in both byte orders.
TEST(PredefinedBitmapsTest, CopyDataOrdersChannelsAndRaisesDarkPixelsToTheFloor)
{
    struct cCase
    {
        unsigned id;
        unsigned floor;
        bool swap;
        std::array<unsigned char, 4> centrePixel;
    };
    const cCase cases[] = {
        {plainCross, 0x646464, true, {100, 100, 100, 255}},
        {plainCross, 0x646464, false, {100, 100, 100, 255}},
        {plainCross, 0x000000, true, {32, 32, 32, 255}},
        // floor red 0x80, green 0x50, blue 0x20
        {plainCross, 0x205080, true, {128, 80, 32, 255}},
        {plainCross, 0x205080, false, {32, 80, 128, 255}},
        // floor sum 96 is not above the pixel's 96: unchanged
        {plainCross, 0x102030, true, {32, 32, 32, 255}},
        {redCross, 0x646464, true, {0xD8, 0x64, 0x64, 255}},
        {redCross, 0x646464, false, {0x64, 0x64, 0xD8, 255}},
        {redCross, 0x000000, false, {0x1C, 0x1C, 0xD8, 255}},
    };
    const cQvPredefinedBitmaps catalogue;
    for (const cCase& c : cases) {
        std::vector<unsigned char> rgba(16 * 16 * 4, 0xAB);
        catalogue.copyData(c.id, rgba.data(), nullptr, c.floor, c.swap);
        const std::array<unsigned char, 4> got = {rgba[centre], rgba[centre + 1], rgba[centre + 2],
                                                  rgba[centre + 3]};
        EXPECT_EQ(got, c.centrePixel) << c.id << " floor " << std::hex << c.floor;
        // A fully transparent corner pixel is cleared, never raised to the floor.
        EXPECT_EQ(rgba[0] | rgba[1] | rgba[2] | rgba[3], 0) << c.id;
    }
}

// The choice mark ends every copy of an id that carries it: a black triangle of 7, 5,
// 3 and 1 pixels on rows 12 to 15 centred on x = 10, framed by transparent pixels.
TEST(PredefinedBitmapsTest, CopyDataDrawsTheChoiceTriangle)
{
    const cQvPredefinedBitmaps catalogue;
    std::vector<unsigned char> rgba(16 * 16 * 4, 0xAB);
    catalogue.copyData(4, rgba.data(), nullptr, 0x646464, true);
    auto alphaAt = [&](int x, int y) { return rgba[(y * 16 + x) * 4 + 3]; };
    auto rgbAt = [&](int x, int y) {
        const unsigned char* p = &rgba[(y * 16 + x) * 4];
        return p[0] | p[1] | p[2];
    };
    const struct
    {
        int row;
        int first;
        int last;
    } rows[] = {{15, 10, 10}, {14, 9, 11}, {13, 8, 12}, {12, 7, 13}};
    for (const auto& r : rows) {
        for (int x = r.first; x <= r.last; ++x) {
            EXPECT_EQ(alphaAt(x, r.row), 255) << x << "," << r.row;
            EXPECT_EQ(rgbAt(x, r.row), 0) << x << "," << r.row;
        }
        EXPECT_EQ(alphaAt(r.first - 1, r.row), 0) << r.row;
        EXPECT_EQ(rgbAt(r.first - 1, r.row), 0) << r.row;
        EXPECT_EQ(alphaAt(r.last + 1, r.row), 0) << r.row;
    }
    for (int x = 5; x <= 15; ++x) {
        EXPECT_EQ(alphaAt(x, 11), 0) << x;
        EXPECT_EQ(rgbAt(x, 11), 0) << x;
    }
}

// With an alpha buffer the copy is split into colour and alpha, without floor or mark.
TEST(PredefinedBitmapsTest, CopyDataWithAlphaBufferSplitsThePixels)
{
    const cQvPredefinedBitmaps catalogue;
    std::vector<unsigned char> rgb(16 * 16 * 3, 0xAB);
    std::vector<unsigned char> alpha(16 * 16, 0xAB);
    catalogue.copyData(redCross, rgb.data(), alpha.data(), 0xFFFFFF, false);
    const unsigned c = (8 * 16 + 8);
    EXPECT_EQ(rgb[3 * c], 0xD8);
    EXPECT_EQ(rgb[3 * c + 1], 0x1C);
    EXPECT_EQ(rgb[3 * c + 2], 0x1C);
    EXPECT_EQ(alpha[c], 255);
    EXPECT_EQ(alpha[0], 0);

    // id 4 has the choice mark, which this form does not draw: the bottom-right pixel
    // keeps the image's own alpha.
    std::vector<unsigned char> alpha4(16 * 16, 0xAB);
    catalogue.copyData(4, rgb.data(), alpha4.data(), 0, true);
    EXPECT_EQ(alpha4[15 * 16 + 10], builtInImages[img_save_file_16].pixels[(15 * 16 + 10) * 4 + 3]);
}

// Recolouring turns pixels darker than a channel sum of 100 into the dark colour in the
// buffer's own channel order and copies the others; alpha stays the image's.
TEST(PredefinedBitmapsTest, CopyDataChangeColorsReplacesDarkPixels)
{
    struct cCase
    {
        unsigned id;
        bool swap;
        std::array<unsigned char, 4> centrePixel;
    };
    // dark colour red 0x99, green 0x66, blue 0x33
    const cCase cases[] = {
        {plainCross, true, {0x99, 0x66, 0x33, 255}},
        {plainCross, false, {0x33, 0x66, 0x99, 255}},
        {redCross, true, {0xD8, 0x1C, 0x1C, 255}},
        {redCross, false, {0x1C, 0x1C, 0xD8, 255}},
    };
    const cQvPredefinedBitmaps catalogue;
    for (const cCase& c : cases) {
        std::vector<unsigned char> rgba(16 * 16 * 4, 0xAB);
        catalogue.copyDataChangeColors(c.id, rgba.data(), nullptr, 0x00336699, c.swap);
        const std::array<unsigned char, 4> got = {rgba[centre], rgba[centre + 1], rgba[centre + 2],
                                                  rgba[centre + 3]};
        EXPECT_EQ(got, c.centrePixel) << c.id << " swap " << c.swap;
        EXPECT_EQ(rgba[3], 0) << c.id;
    }
    // No mark on the recoloured copy of an id that has one.
    std::vector<unsigned char> rgba(16 * 16 * 4);
    catalogue.copyDataChangeColors(4, rgba.data(), nullptr, 0, true);
    for (int x = 5; x <= 15; ++x) {
        EXPECT_EQ(rgba[(11 * 16 + x) * 4 + 3],
                  builtInImages[img_save_file_16].pixels[(11 * 16 + x) * 4 + 3])
            << x;
    }
}

// Ids without an image leave the caller's buffers alone.
TEST(PredefinedBitmapsTest, CopiesOfIdsWithoutImageWriteNothing)
{
    const cQvPredefinedBitmaps catalogue;
    for (unsigned id : {0u, 41u, 231u, 5000u}) {
        std::vector<unsigned char> rgba(16, 0xAB);
        catalogue.copyData(id, rgba.data(), nullptr, 0x646464, true);
        catalogue.copyDataChangeColors(id, rgba.data(), nullptr, 0, true);
        EXPECT_EQ(rgba, std::vector<unsigned char>(16, 0xAB)) << id;
    }
}

// The mark stays inside buffers too small to hold it.
TEST(PredefinedBitmapsTest, ChoiceMarkNeverWritesOutsideTheBuffer)
{
    const cQvPredefinedBitmaps catalogue;
    const struct
    {
        int width;
        int height;
    } sizes[] = {{1, 1}, {4, 2}, {6, 6}, {11, 3}, {12, 12}};
    for (const auto& s : sizes) {
        for (bool withAlpha : {false, true}) {
            const std::size_t count = static_cast<std::size_t>(s.width) * s.height;
            const std::size_t guard = 64;
            std::vector<unsigned char> rgba(count * 4 + 2 * guard, 0xAB);
            std::vector<unsigned char> alpha(count + 2 * guard, 0xCD);
            catalogue.copyChoice(s.width, s.height, rgba.data() + guard,
                                 withAlpha ? alpha.data() + guard : nullptr);
            const std::size_t used = withAlpha ? count * 3 : count * 4;
            for (std::size_t i = 0; i < guard; ++i) {
                ASSERT_EQ(rgba[i], 0xAB) << s.width << "x" << s.height;
                ASSERT_EQ(rgba[guard + used + i], 0xAB) << s.width << "x" << s.height;
                ASSERT_EQ(alpha[i], 0xCD) << s.width << "x" << s.height;
                ASSERT_EQ(alpha[guard + count + i], 0xCD) << s.width << "x" << s.height;
            }
        }
    }
    std::vector<unsigned char> untouched(16, 0xAB);
    catalogue.copyChoice(4, 0, untouched.data(), nullptr);
    EXPECT_EQ(untouched, std::vector<unsigned char>(16, 0xAB));
}

// The colour a drawn image pixel gets: greyed or floored, then blended with weight
// alpha / 256 over the background.
TEST(PredefinedBitmapsTest, DrawnPixelColours)
{
    struct cCase
    {
        unsigned red, green, blue, alpha;
        bool grey;
        unsigned background, floor;
        unsigned expected;
    };
    const cCase cases[] = {
        // black greyed with floor 0x646464: (0 + 300) / 6 = 50, blended: 255 * 50 >> 8
        {0, 0, 0, 255, true, 0x000000, 0x646464, 0x313131},
        {0, 0, 0, 255, false, 0x000000, 0x646464, 0x636363},
        {32, 32, 32, 128, false, 0x000000, 0x646464, 0x323232},
        // half over white: red (127 * 255 + 128 * 0xD8) >> 8 = 0xEA
        {0xD8, 0x1C, 0x1C, 128, false, 0xFFFFFF, 0, 0x8C8CEA},
        {0xD8, 0x1C, 0x1C, 255, true, 0xFFFFFF, 0x000000, 0x2C2C2C},
        // the floor raises channel by channel (red 0x80, green 0x50, blue 0x20)
        {0x10, 0x60, 0x10, 255, false, 0, 0x205080, 0x1F5F7F},
    };
    for (const cCase& c : cases) {
        EXPECT_EQ(cQvPredefinedBitmaps::computeDrawnPixelColour(c.red, c.green, c.blue, c.alpha,
                                                                c.grey, c.background, c.floor),
                  c.expected)
            << std::hex << c.red << " " << c.green << " " << c.blue << " a" << c.alpha;
    }
    EXPECT_EQ(cQvPredefinedBitmaps::computeChoiceFillColour(0x646464), 0x323232u);
    EXPECT_EQ(cQvPredefinedBitmaps::computeChoiceFillColour(0x205080), 0x282828u);
}

// Drawing an image paints exactly its visible pixels at the offset; transparent ones
// keep what the context has.
TEST(PredefinedBitmapsTest, DrawImagePaintsOnlyVisiblePixels)
{
    const cQvPredefinedBitmaps catalogue;
    cRecordingContext dc;
    catalogue.dImageId(dc, plainCross, 10, 20, true, 0xFFFFFF, 0x646464);
    const unsigned char* pixels = builtInImages[img_cross_16_16].pixels;
    int visible = 0;
    for (int i = 0; i < 16 * 16; ++i) {
        visible += pixels[4 * i + 3] > 0;
    }
    EXPECT_EQ(dc.calls, visible);
    EXPECT_EQ(dc.pixels.count({10, 20}), 0u);  // transparent corner
    // ink 0x20 greyed: (96 + 300) / 6 = 66, opaque over white: 255 * 66 >> 8 = 65
    EXPECT_EQ(dc.pixels.at({18, 28}), 0x414141u);
    EXPECT_EQ(dc.pixels.count({26, 36}), 0u);

    cRecordingContext none;
    catalogue.dImageId(none, 231, 0, 0, false, 0, 0);
    EXPECT_EQ(none.calls, 0);
}

// The drawn choice mark: fill rows, outline pixels beside them (the right one a pixel
// beyond the fill's end) and the top row in the outline colour.
TEST(PredefinedBitmapsTest, DrawnChoiceMarkShape)
{
    const unsigned outline = 0xAAAAAA;
    const unsigned fill = 0x111111;
    struct cRow
    {
        int y;
        std::vector<std::pair<int, unsigned>> pixels;
    };
    auto run = [](int first, int last, unsigned colour) {
        std::vector<std::pair<int, unsigned>> out;
        for (int x = first; x <= last; ++x) {
            out.push_back({x, colour});
        }
        return out;
    };
    auto concat = [](std::initializer_list<std::vector<std::pair<int, unsigned>>> parts) {
        std::vector<std::pair<int, unsigned>> out;
        for (const auto& p : parts) {
            out.insert(out.end(), p.begin(), p.end());
        }
        return out;
    };
    const struct
    {
        int width, height, x, y;
        std::vector<cRow> rows;
    } cases[] = {
        {16,
         16,
         0,
         0,
         {{15, concat({run(9, 9, outline), run(10, 10, fill), run(12, 12, outline)})},
          {14, concat({run(8, 8, outline), run(9, 11, fill), run(13, 13, outline)})},
          {13, concat({run(7, 7, outline), run(8, 12, fill), run(14, 14, outline)})},
          {12, concat({run(6, 6, outline), run(7, 13, fill), run(15, 15, outline)})},
          {11, concat({run(5, 14, outline), run(16, 16, outline)})}}},
        // three rows high, drawn at (100, 50): the third row is the top
        {16,
         3,
         100,
         50,
         {{52, concat({run(109, 109, outline), run(110, 110, fill), run(112, 112, outline)})},
          {51, concat({run(108, 108, outline), run(109, 111, fill), run(113, 113, outline)})},
          {50, concat({run(107, 107, outline), run(108, 112, outline), run(114, 114, outline)})}}},
    };
    const cQvPredefinedBitmaps catalogue;
    for (const auto& c : cases) {
        cRecordingContext dc;
        catalogue.dChoiceImpl(dc, c.width, c.height, c.x, c.y, outline, fill);
        std::map<std::pair<int, int>, unsigned> expected;
        for (const cRow& row : c.rows) {
            for (const auto& [x, colour] : row.pixels) {
                expected[{x, row.y}] = colour;
            }
        }
        EXPECT_EQ(dc.pixels, expected) << c.width << "x" << c.height;
    }
    cRecordingContext empty;
    catalogue.dChoiceImpl(empty, 16, 0, 0, 0, outline, fill);
    EXPECT_EQ(empty.calls, 0);
}

// dImageId adds the mark for ids that carry it, outlined in the background colour and
// filled with the floor's grey.
TEST(PredefinedBitmapsTest, DrawImageAddsTheChoiceMark)
{
    const cQvPredefinedBitmaps catalogue;
    cRecordingContext dc;
    catalogue.dImageId(dc, 4, 0, 0, false, 0xFFFFFF, 0x646464);
    EXPECT_EQ(dc.pixels.at({10, 15}), 0x323232u);
    EXPECT_EQ(dc.pixels.at({9, 15}), 0xFFFFFFu);
    EXPECT_EQ(dc.pixels.at({16, 11}), 0xFFFFFFu);
}

}  // namespace

}  // namespace qv_predefined_bitmaps_test
