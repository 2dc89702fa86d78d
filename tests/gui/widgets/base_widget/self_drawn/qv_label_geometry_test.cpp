#include "gui/widgets/base_widget/self_drawn/qv_label_geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv_label_geometry_test
{

namespace
{

// 10 pixels per character (UTF-8 continuation bytes add nothing), 14 high; "Xq" is
// measured like any text.
void measure(const std::string& text, int& width, int& height)
{
    int characters = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++characters;
    width = 10 * characters;
    height = 14;
}

bool isValidUtf8(const std::string& text)
{
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t length = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// A label becomes lines split at line feeds; carriage returns vanish from the label
// itself, a final line feed adds no line and empty lines between line feeds stay.
TEST(LabelGeometryTest, LinesAndMinimumSize)
{
    struct cCase
    {
        std::string label;
        std::string stored;
        std::vector<std::string> lines;
        int minimumWidth;
        int minimumHeight;
    };
    const cCase cases[] = {
        {"a\n\nb", "a\n\nb", {"a", "", "b"}, 10, 3 * 16},
        {"a\n", "a\n", {"a"}, 10, 16},
        {"one\r\ntwo\r\n", "one\ntwo\n", {"one", "two"}, 30, 2 * 16},
        {"a\rb", "ab", {"ab"}, 20, 16},
        {"  wide line \nx", "  wide line \nx", {"wide line", "x"}, 90, 2 * 16},
        {"", "", {}, 20, 14},  // an empty label takes the extent of "Xq"
    };
    for (const cCase& c : cases) {
        qv3::cQvString label(c.label);
        std::vector<qv3::cQvString> lines;
        cQvLabelGeometry::computeLines(label, lines);
        EXPECT_EQ(label, c.stored) << c.label;
        ASSERT_EQ(lines.size(), c.lines.size()) << c.label;
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], c.lines[i]) << c.label;
        int width = 0;
        int height = 0;
        cQvLabelGeometry::computeMinimumSize(label, lines, measure, 16, false, width, height);
        EXPECT_EQ(width, c.minimumWidth) << c.label;
        EXPECT_EQ(height, c.minimumHeight) << c.label;
        cQvLabelGeometry::computeMinimumSize(label, lines, measure, 16, true, width, height);
        EXPECT_EQ(height, c.minimumHeight + 4) << c.label;
    }
}

// Shortening drops 6, 9, 12 ... bytes from the front until the rest fits, never more
// than leaves 3 bytes; short texts are never shortened.
TEST(LabelGeometryTest, FrontTruncationOfAsciiText)
{
    struct cCase
    {
        std::string text;
        int available;
        std::string shown;
        bool truncated;
        int width;
    };
    const cCase cases[] = {
        {"abcdefghijklmnop", 200, "abcdefghijklmnop", false, 160},
        {"abcdefghijklmnop", 159, "...ghijklmnop", true, 130},
        {"abcdefghijklmnop", 100, "...jklmnop", true, 100},
        {"abcdefghijklmnop", 99, "...mnop", true, 70},
        {"abcdefghijklmnop", 10, "...p", true, 40},  // the last start inside the text
        {"abcdef", 10, "abcdef", false, 60},         // 6 bytes or fewer stay whole
        {"abcdefg", 10, "...g", true, 40},
        {"", 0, "", false, 20},
    };
    for (const cCase& c : cases) {
        std::string shown;
        int width = 0;
        int height = 0;
        const bool truncated =
            cQvLabelGeometry::truncateFront(c.text, c.available, measure, shown, width, height);
        EXPECT_EQ(truncated, c.truncated) << c.text << " in " << c.available;
        EXPECT_EQ(shown, c.shown) << c.text << " in " << c.available;
        EXPECT_EQ(width, c.width) << c.text << " in " << c.available;
        EXPECT_EQ(height, 14);
    }
}

// A cut that would fall inside a multi-byte character moves back to its first byte, so
// the shortened text is still valid UTF-8, for characters of 2, 3 and 4 bytes.
TEST(LabelGeometryTest, FrontTruncationKeepsUtf8Characters)
{
    const std::string texts[] = {
        "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC",  // äöü x 3
        "abcd\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",   // abcd€€€€€
        "a\xF0\x9F\x94\x8B\xF0\x9F\x94\x8B\xF0\x9F\x94\x8B\xF0\x9F\x94\x8B",  // a + 4 x U+1F50B
    };
    for (const std::string& text : texts) {
        for (int available = 0; available <= 100; available += 10) {
            std::string shown;
            int width = 0;
            int height = 0;
            cQvLabelGeometry::truncateFront(text, available, measure, shown, width, height);
            EXPECT_TRUE(isValidUtf8(shown)) << text << " in " << available;
            EXPECT_GT(shown.size(), 3u) << text << " in " << available;
        }
    }
    // The second cut, byte 9, is the second byte of the 5th character (8, 9): back to 8.
    std::string shown;
    int width = 0;
    int height = 0;
    EXPECT_TRUE(cQvLabelGeometry::truncateFront(texts[0], 80, measure, shown, width, height));
    EXPECT_EQ(shown, "..." + texts[0].substr(8));
    // Byte 6 is the last byte of the first euro sign (4 .. 6): the first cut is byte 4.
    EXPECT_TRUE(cQvLabelGeometry::truncateFront(texts[1], 80, measure, shown, width, height));
    EXPECT_EQ(shown, "..." + texts[1].substr(4));
    EXPECT_EQ(cQvLabelGeometry::moveToCharacterStart(texts[2], 6), 5u);
    EXPECT_EQ(cQvLabelGeometry::moveToCharacterStart(texts[2], 8), 5u);
    EXPECT_EQ(cQvLabelGeometry::moveToCharacterStart(texts[2], 9), 9u);
    // 8-bit text with a run of high bytes walks back at most 3 bytes.
    EXPECT_EQ(cQvLabelGeometry::moveToCharacterStart(std::string(10, '\xA0'), 8), 5u);
}

// Baselines: centred by the minimum height or at the top, 1 up with theme colours and 2
// down with custom colours; empty lines share the spare height, at most a line each.
TEST(LabelGeometryTest, Baselines)
{
    struct cCase
    {
        std::vector<qv3::cQvString> lines;
        int widgetHeight;
        int minimumHeight;
        bool alignTop;
        bool custom;
        std::vector<int> baselines;
    };
    // Line height 16, ascent 12.
    const cCase cases[] = {
        {{"a", "b"}, 32, 32, false, false, {11, 27}},
        {{"a", "b"}, 60, 32, false, false, {25, 41}},  // (60 - 32) / 2 + 12 - 1
        {{"a", "b"}, 60, 32, true, false, {11, 27}},
        {{"a", "b"}, 60, 32, true, true, {14, 30}},  // 3 lower than with theme colours
        {{"a", "", "b"}, 48, 48, false, false, {11, 27, 43}},
        {{"a", "", "b"}, 40, 48, false, false, {7, 23, 31}},   // empty line (40 - 32) / 1
        {{"a", "", "b"}, 20, 48, false, false, {-1, 15, 15}},  // no room: empty lines take 0
        {{"a", "", "", "b"}, 100, 64, false, false, {29, 45, 61, 77}},  // at most a line
    };
    for (const cCase& c : cases) {
        std::vector<int> baselines;
        cQvLabelGeometry::computeBaselines(c.lines, c.widgetHeight, c.minimumHeight, 16, 12,
                                           c.alignTop, c.custom, baselines);
        EXPECT_EQ(baselines, c.baselines) << c.widgetHeight << " " << c.lines.size();
    }
}

// A bitmap label is 4 larger than its image (or than the glyph's font size) and draws
// the image centred, or at 0 when it does not fit.
TEST(LabelGeometryTest, BitmapLabel)
{
    struct cCase
    {
        int imageWidth;
        int imageHeight;
        double glyph;
        int minimumWidth;
        int minimumHeight;
        int widgetSize;
        int x;
        int y;
    };
    const cCase cases[] = {
        {32, 32, -1, 36, 36, 41, 5, 5},   {20, 18, 24, 28, 28, 28, 4, 5},
        {50, 10, -1, 54, 14, 40, 0, 15},  {0, 0, -1, 4, 4, 4, 2, 2},
        {16, 16, 18.9, 22, 22, 16, 0, 0},  // fractional glyph sizes truncate
    };
    for (const cCase& c : cases) {
        int width = 0;
        int height = 0;
        cQvLabelGeometry::computeBitmapMinimumSize(c.imageWidth, c.imageHeight, c.glyph, width,
                                                   height);
        EXPECT_EQ(width, c.minimumWidth) << c.imageWidth;
        EXPECT_EQ(height, c.minimumHeight) << c.imageWidth;
        int x = -1;
        int y = -1;
        cQvLabelGeometry::computeBitmapPosition(c.widgetSize, c.widgetSize, c.imageWidth,
                                                c.imageHeight, x, y);
        EXPECT_EQ(x, c.x) << c.imageWidth;
        EXPECT_EQ(y, c.y) << c.imageWidth;
    }
}

}  // namespace

}  // namespace qv_label_geometry_test
