#include "base/text/qv_text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace qv_text_encoding_test
{

using qv3::cQvTextEncoding;

namespace
{

std::string bytes(std::initializer_list<int> values)
{
    std::string text;
    for (const int v : values)
        text += static_cast<char>(v);
    return text;
}

// `ascii` written with `width` bytes per character; `bigEndian` puts the byte last.
std::string widen(const std::string& ascii, int width, bool bigEndian)
{
    std::string text;
    for (const char c : ascii) {
        std::string unit(static_cast<std::size_t>(width), '\0');
        unit[bigEndian ? width - 1 : 0] = c;
        text += unit;
    }
    return text;
}

std::string outputOf(const cQvTextEncoding& encoding)
{
    return std::string(encoding.outputData, static_cast<std::size_t>(encoding.outputLength));
}

}  // namespace

// Byte-order marks (4 bytes or more) and zero-byte patterns (40 bytes or more).
TEST(QvTextEncoding, DetectsEncodingFromMarkOrZeroPattern)
{
    struct cCase
    {
        const char* what;
        std::string text;
        bool found;
        unsigned int encoding;
        unsigned int bomLength;
    };
    const std::string forty(40, 'x');
    const cCase cases[] = {
        {"utf8 mark alone", bytes({0xEF, 0xBB, 0xBF}), false, 0, 0},
        {"utf8 mark", bytes({0xEF, 0xBB, 0xBF, 0x41}), true, 2, 3},
        {"utf16le mark", bytes({0xFF, 0xFE, 0x41, 0x00}), true, 4, 2},
        {"utf32le mark", bytes({0xFF, 0xFE, 0x00, 0x00}), true, 6, 4},
        {"utf32be mark", bytes({0x00, 0x00, 0xFE, 0xFF}), true, 5, 4},
        {"utf16be mark", bytes({0xFE, 0xFF, 0x00, 0x41}), true, 3, 2},
        {"40 ascii", forty, true, 2, 0},
        {"39 ascii", std::string(39, 'x'), false, 0, 0},
        {"utf16le", widen(std::string(20, 'a'), 2, false), true, 4, 0},
        {"utf16be", widen(std::string(20, 'a'), 2, true), true, 3, 0},
        {"utf32le", widen(std::string(10, 'a'), 4, false), true, 6, 0},
        {"utf32be", widen(std::string(10, 'a'), 4, true), true, 5, 0},
        {"ascii beyond 1000 bytes", std::string(5000, 'y'), true, 2, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cQvTextEncoding encoding;
        EXPECT_EQ(encoding.detectEncoding(c.text.data(), static_cast<unsigned int>(c.text.size())),
                  c.found);
        EXPECT_EQ(encoding.encoding, c.encoding);
        EXPECT_EQ(encoding.bomLength, c.bomLength);
    }
}

// The decision table of checkCounter over the four byte positions.
TEST(QvTextEncoding, CheckCounterDecisionTable)
{
    struct cCase
    {
        std::vector<unsigned int> counts;
        bool decided;
        unsigned int encoding;
    };
    const cCase cases[] = {
        {{10, 0, 0, 0}, true, 6},    {{10, 0, 10, 0}, true, 4}, {{10, 10, 10, 9}, true, 4},
        {{10, 10, 10, 10}, true, 2}, {{0, 0, 0, 9}, false, 0},  {{0, 10, 0, 10}, true, 3},
        {{0, 0, 0, 10}, true, 5},    {{1, 2}, false, 0},
    };
    for (const cCase& c : cases) {
        cQvTextEncoding encoding;
        EXPECT_EQ(encoding.checkCounter(c.counts, 10), c.decided);
        EXPECT_EQ(encoding.encoding, c.encoding);
    }
}

// Line ends: single kinds, mixtures with their tie order, and the encodings examined.
TEST(QvTextEncoding, DetectsLineEndMode)
{
    struct cCase
    {
        std::string text;
        unsigned int encoding;
        bool found;
        int mode;
    };
    const cCase cases[] = {
        {"a\r\nb\r\n", 2, true, 3}, {"a\nb\n", 2, true, 2},      {"a\rb\r", 2, true, 1},
        {"a\r\nb\n", 2, true, 6},   {"a\r\nb\nc\n", 2, true, 5}, {"a\nb\r", 2, true, 5},
        {"a\rb\rc\n", 1, true, 4},  {"abc", 2, false, 0},        {"a\nb\n", 3, false, 0},
        {"a\r", 1, true, 1},
    };
    for (const cCase& c : cases) {
        cQvTextEncoding encoding;
        encoding.encoding = c.encoding;
        EXPECT_EQ(encoding.detectEolMode(c.text.data(), static_cast<unsigned int>(c.text.size())),
                  c.found);
        EXPECT_EQ(encoding.eolMode, c.mode);
    }
}

// The mark is skipped when counting line ends.
TEST(QvTextEncoding, LineEndCountStartsAfterTheMark)
{
    cQvTextEncoding encoding;
    const std::string text = bytes({0xEF, 0xBB, 0xBF, 'a', '\n'});
    ASSERT_TRUE(encoding.detectEncoding(text.data(), 5));
    EXPECT_TRUE(encoding.detectEolMode(text.data(), 5));
    EXPECT_EQ(encoding.eolMode, 2);
}

// UTF-16 to UTF-8, with lone surrogates and a final odd byte as U+FFFD.
TEST(QvTextEncoding, ConvertsUtf16ToUtf8)
{
    struct cCase
    {
        const char* what;
        unsigned int encoding;
        std::string input;
        std::string expected;
    };
    const std::string fffd = bytes({0xEF, 0xBF, 0xBD});
    const cCase cases[] = {
        {"le bmp", 4, bytes({0x41, 0x00, 0xE9, 0x00, 0xAC, 0x20}),
         bytes({0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC})},
        {"le pair", 4, bytes({0x3D, 0xD8, 0x00, 0xDE}), bytes({0xF0, 0x9F, 0x98, 0x80})},
        {"be", 3, bytes({0x00, 0x41, 0xD8, 0x3D, 0xDE, 0x00}),
         bytes({0x41, 0xF0, 0x9F, 0x98, 0x80})},
        {"empty", 4, "", ""},
        {"lone trail", 4, bytes({0x00, 0xDC, 0x41, 0x00}), fffd + "A"},
        {"lead then letter", 4, bytes({0x3D, 0xD8, 0x41, 0x00}), fffd + "A"},
        {"lead then lead then trail", 4, bytes({0x3D, 0xD8, 0x3D, 0xD8, 0x00, 0xDE}),
         fffd + bytes({0xF0, 0x9F, 0x98, 0x80})},
        {"lead at end", 4, bytes({0x41, 0x00, 0x3D, 0xD8}), "A" + fffd},
        {"odd final byte", 4, bytes({0x41, 0x00, 0x42}), "A" + fffd},
        {"single byte", 3, bytes({0x41}), fffd},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cQvTextEncoding encoding;
        encoding.encoding = c.encoding;
        ASSERT_TRUE(
            encoding.convertToUtf8(c.input.data(), static_cast<unsigned int>(c.input.size())));
        EXPECT_EQ(outputOf(encoding), c.expected);
        EXPECT_EQ(encoding.outputData[encoding.outputLength], '\0');
        EXPECT_LT(static_cast<unsigned int>(encoding.outputLength), encoding.outputCapacity);
    }
}

// Worst-case input (every unit a lone lead surrogate) of every length fits its output.
TEST(QvTextEncoding, Utf16OutputIsSizedForTheWorstCase)
{
    for (unsigned int length = 1; length <= 41; ++length) {
        SCOPED_TRACE(length);
        std::string input;
        for (unsigned int i = 0; i < length; ++i)
            input += static_cast<char>(i % 2 == 0 ? 0x00 : 0xD8);
        cQvTextEncoding encoding;
        encoding.encoding = 4;
        ASSERT_TRUE(encoding.convertToUtf8(input.data(), length));
        // Each unit and an odd byte become one U+FFFD of three bytes.
        EXPECT_EQ(encoding.outputLength, static_cast<int>(3 * ((length + 1) / 2)));
        EXPECT_LT(static_cast<unsigned int>(encoding.outputLength), encoding.outputCapacity);
    }
}

// UTF-8 to UTF-16 with mark and 16-bit zero; invalid input becomes U+FFFD and the
// decoding goes on with the next valid byte.
TEST(QvTextEncoding, ConvertsUtf8ToUtf16)
{
    struct cCase
    {
        const char* what;
        unsigned int encoding;
        std::string input;
        std::string expected;
    };
    const std::string fffd = bytes({0xFD, 0xFF});  // little-endian unit
    const std::string le = bytes({0xFF, 0xFE});
    const cCase cases[] = {
        {"be letter", 3, "A", bytes({0xFE, 0xFF, 0x00, 0x41})},
        {"le pair", 4, bytes({0xF0, 0x9F, 0x98, 0x80}),
         bytes({0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE})},
        {"le euro", 4, bytes({0xE2, 0x82, 0xAC}), le + bytes({0xAC, 0x20})},
        {"empty", 4, "", le},
        {"stray continuation", 4, bytes({0x80, 0x41}), le + fffd + bytes({0x41, 0x00})},
        {"cut by end", 4, bytes({0x41, 0xE2, 0x82}), le + bytes({0x41, 0x00}) + fffd},
        {"cut by letter", 4, bytes({0xE2, 0x41}), le + fffd + bytes({0x41, 0x00})},
        {"overlong", 4, bytes({0xE0, 0x80, 0xAF}), le + fffd},
        {"c0 start", 4, bytes({0xC0, 0xAF}), le + fffd + fffd},
        {"surrogate value", 4, bytes({0xED, 0xA0, 0x80}), le + fffd},
        {"beyond 10FFFF", 4, bytes({0xF4, 0x90, 0x80, 0x80}), le + fffd},
        {"ff byte", 4, bytes({0xFF}), le + fffd},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cQvTextEncoding encoding;
        encoding.encoding = c.encoding;
        ASSERT_TRUE(
            encoding.convertFromUtf8(c.input.data(), static_cast<unsigned int>(c.input.size())));
        EXPECT_EQ(outputOf(encoding), c.expected);
        EXPECT_EQ(encoding.outputData[encoding.outputLength], '\0');
        EXPECT_EQ(encoding.outputData[encoding.outputLength + 1], '\0');
        EXPECT_LE(static_cast<unsigned int>(encoding.outputLength) + 2, encoding.outputCapacity);
    }
}

// Conversions refuse other encodings and leave the output as it was.
TEST(QvTextEncoding, ConversionsRefuseOtherEncodings)
{
    cQvTextEncoding encoding;
    encoding.encoding = 4;
    ASSERT_TRUE(encoding.convertToUtf8("A\0", 2));
    const char* before = encoding.outputData;
    for (const unsigned int other : {0u, 1u, 2u, 5u, 6u}) {
        encoding.encoding = other;
        EXPECT_FALSE(encoding.convertToUtf8("B\0", 2));
        EXPECT_FALSE(encoding.convertFromUtf8("B", 1));
        EXPECT_EQ(encoding.outputData, before);
        EXPECT_EQ(outputOf(encoding), "A");
    }
    encoding.releaseOutput();
    EXPECT_EQ(encoding.outputData, nullptr);
    EXPECT_EQ(encoding.outputLength, 0);
    EXPECT_EQ(encoding.outputCapacity, 0u);
}

// A second conversion reuses or grows the same output area.
TEST(QvTextEncoding, OutputAreaGrowsAcrossConversions)
{
    cQvTextEncoding encoding;
    encoding.encoding = 3;
    ASSERT_TRUE(encoding.convertFromUtf8("ab", 2));
    EXPECT_EQ(outputOf(encoding), bytes({0xFE, 0xFF, 0, 'a', 0, 'b'}));
    const std::string longer(300, 'z');
    ASSERT_TRUE(encoding.convertFromUtf8(longer.data(), 300));
    EXPECT_EQ(encoding.outputLength, 602);
    EXPECT_EQ(outputOf(encoding).substr(598), bytes({0, 'z', 0, 'z'}));
}

}  // namespace qv_text_encoding_test
