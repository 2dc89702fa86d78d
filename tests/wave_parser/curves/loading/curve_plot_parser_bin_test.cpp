// Binary stream helpers: byte-exact writes and reads in both byte orders, positioned
// writes, string readers at the end of a file, cursor reads and the debugging dumps.
#include "wave_parser/curves/loading/curve_plot_parser_bin.h"

#include <gtest/gtest.h>

#include <cstring>

#include <bit>
#include <cstdint>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "support/temporary_directory.h"

namespace curve_plot_parser_bin_test
{

using qv3::cCurvePlotParserBin;

namespace
{

std::string bytes(std::initializer_list<int> values)
{
    std::string text;
    for (int v : values)
        text.push_back(static_cast<char>(v));
    return text;
}

std::string hex(const std::string& data)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (char c : data) {
        const auto b = static_cast<unsigned char>(c);
        if (!text.empty())
            text += ' ';
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

class ParserBin : public testing::Test
{
protected:
    // A binary input stream over a file holding data.
    std::ifstream input(const std::string& data)
    {
        const std::string name = m_directory.writeFile("in" + std::to_string(m_files++), data);
        return std::ifstream(name, std::ios::binary);
    }
    std::string path(const std::string& name) const { return m_directory / name; }

    cCurvePlotParserBin m_parser;

private:
    qvtest::cTemporaryDirectory m_directory;
    unsigned m_files = 0;
};

}  // namespace

// Every plain write puts exactly its bytes in the stated order and leaves the input
// position alone.
TEST_F(ParserBin, WritesAreByteExact)
{
    using Write = std::function<void(const cCurvePlotParserBin&, std::ostream&)>;
    struct Case
    {
        const char* what;
        Write write;
        const char* expected;
    };
    const Case cases[] = {
        {"putUnsigned", [](auto& p, auto& o) { p.putUnsigned(o, 0x01020304u); }, "04 03 02 01"},
        {"putUnsignedReverse", [](auto& p, auto& o) { p.putUnsignedReverse(o, 1u); },
         "00 00 00 01"},
        {"putUnsignedLongLong",
         [](auto& p, auto& o) { p.putUnsignedLongLong(o, 0x0102030405060708ull); },
         "08 07 06 05 04 03 02 01"},
        {"putPairOfUnsigned", [](auto& p, auto& o) { p.putPairOfUnsigned(o, 1u, 0xA0B0C0D0u); },
         "01 00 00 00 D0 C0 B0 A0"},
        {"putDouble", [](auto& p, auto& o) { p.putDouble(o, 1.0); }, "00 00 00 00 00 00 F0 3F"},
        {"putDoubleReverse", [](auto& p, auto& o) { p.putDoubleReverse(o, 1.0); },
         "3F F0 00 00 00 00 00 00"},
        {"putFloat", [](auto& p, auto& o) { p.putFloat(o, 1.0); }, "00 00 80 3F"},
        {"putFloat rounds", [](auto& p, auto& o) { p.putFloat(o, 0.1); }, "CD CC CC 3D"},
        {"putFloatReverse", [](auto& p, auto& o) { p.putFloatReverse(o, 1.0); }, "3F 80 00 00"},
        {"putDoubleCastedUnsigned",
         [](auto& p, auto& o) { p.putDoubleCastedUnsigned(o, 4294967295u); },
         "00 00 E0 FF FF FF EF 41"},
        {"putDoubleCastedInteger", [](auto& p, auto& o) { p.putDoubleCastedInteger(o, -1); },
         "00 00 00 00 00 00 F0 BF"},
        {"putChars bytes", [](auto& p, auto& o) { p.putChars(o, "ab\0c", 4); }, "61 62 00 63"},
        {"putChars repeated", [](auto& p, auto& o) { p.putChars(o, 'x', 3); }, "78 78 78"},
        {"putString", [](auto& p, auto& o) { p.putString(o, std::string("h\0i", 3)); }, "68 00 69"},
    };
    for (const Case& c : cases) {
        std::ostringstream out(std::ios::binary);
        c.write(m_parser, out);
        EXPECT_EQ(hex(out.str()), c.expected) << c.what;
    }
    EXPECT_EQ(m_parser.streamPosition, 0u);
}

// A positioned write changes only its field and the next write continues where writing
// stood; the double forms write their value at the field in the right order.
TEST_F(ParserBin, PositionedWritesReturnToTheEnd)
{
    using Fill = std::function<void(cCurvePlotParserBin&, std::ostream&)>;
    struct Case
    {
        const char* what;
        Fill fill;
        const char* field;
    };
    const Case cases[] = {
        {"unsigned reverse",
         [](auto& p, auto& o) { p.putUnsignedReverseAtStreamPosition(o, 4, 0x11223344u); },
         "11 22 33 44"},
        {"double reverse", [](auto& p, auto& o) { p.putDoubleReverseAtStreamPosition(o, 4, 1.0); },
         "3F F0 00 00 00 00 00 00"},
        {"double", [](auto& p, auto& o) { p.putDoubleAtStreamPosition(o, 4, 1.0); },
         "00 00 00 00 00 00 F0 3F"},
        {"double casted integer",
         [](auto& p, auto& o) { p.putDoubleCastedIntegerAtStreamPosition(o, 4, -2); },
         "00 00 00 00 00 00 00 C0"},
        {"double casted unsigned",
         [](auto& p, auto& o) { p.putDoubleCastedUnsignedAtStreamPosition(o, 4, 4294967295u); },
         "00 00 E0 FF FF FF EF 41"},
    };
    for (const Case& c : cases) {
        const std::string name = path("positioned");
        {
            std::ofstream out(name, std::ios::binary | std::ios::trunc);
            m_parser.putChars(out, '.', 100);
            c.fill(m_parser, out);
            EXPECT_EQ(m_parser.getStreamPosition(out), 100u) << c.what;
            EXPECT_EQ(m_parser.streamPosition, 100u) << c.what;
            m_parser.putString(out, "end");
        }
        const std::string written = qvtest::readWholeFile(name);
        const std::string field = c.field;
        const std::size_t width = (field.size() + 1) / 3;
        ASSERT_EQ(written.size(), 103u) << c.what;
        EXPECT_EQ(hex(written.substr(4, width)), field) << c.what;
        EXPECT_EQ(written.substr(0, 4), "....") << c.what;
        EXPECT_EQ(written.substr(4 + width, 96 - width), std::string(96 - width, '.')) << c.what;
        EXPECT_EQ(written.substr(100), "end") << c.what;
    }
}

// Every fixed-width read takes its width in its byte order, widens signed values with
// their sign and advances the position by the width.
TEST_F(ParserBin, FixedWidthReads)
{
    using Read = std::function<long long(cCurvePlotParserBin&, std::istream&)>;
    struct Case
    {
        const char* what;
        std::string data;
        Read read;
        long long expected;
    };
    const Case cases[] = {
        {"getUnsignedShort", bytes({0xFE, 0xFF}),
         [](auto& p, auto& i) { return p.getUnsignedShort(i); }, 65534},
        {"getShortInt", bytes({0xFE, 0xFF}), [](auto& p, auto& i) { return p.getShortInt(i); }, -2},
        {"getUnsigned3Bit", bytes({0xFE, 0xFF, 0xFF}),
         [](auto& p, auto& i) { return p.getUnsigned3Bit(i); }, 16777214},
        {"getInt3Bit", bytes({0xFE, 0xFF, 0xFF}), [](auto& p, auto& i) { return p.getInt3Bit(i); },
         -2},
        {"getInt3Bit positive", bytes({0x01, 0x00, 0x7F}),
         [](auto& p, auto& i) { return p.getInt3Bit(i); }, 0x7F0001},
        {"getUnsigned", bytes({0x01, 0x00, 0x00, 0x80}),
         [](auto& p, auto& i) { return p.getUnsigned(i); }, 0x80000001LL},
        {"getUnsignedShortReverse", bytes({0xFF, 0xFE}),
         [](auto& p, auto& i) { return p.getUnsignedShortReverse(i); }, 65534},
        {"getShortIntReverse", bytes({0xFF, 0xFE}),
         [](auto& p, auto& i) { return p.getShortIntReverse(i); }, -2},
        {"getUnsigned3BitReverse", bytes({0xFF, 0xFF, 0xFE}),
         [](auto& p, auto& i) { return p.getUnsigned3BitReverse(i); }, 16777214},
        {"getInt3BitReverse", bytes({0xFF, 0xFF, 0xFE}),
         [](auto& p, auto& i) { return p.getInt3BitReverse(i); }, -2},
        {"getUnsignedReverse", bytes({0x80, 0x00, 0x00, 0x01}),
         [](auto& p, auto& i) { return p.getUnsignedReverse(i); }, 0x80000001LL},
        {"getIntReverse", bytes({0xFF, 0xFF, 0xFF, 0xFE}),
         [](auto& p, auto& i) { return p.getIntReverse(i); }, -2},
        {"getUnsigned64Reverse", bytes({1, 2, 3, 4, 5, 6, 7, 8}),
         [](auto& p, auto& i) { return static_cast<long long>(p.getUnsigned64Reverse(i)); },
         0x0102030405060708LL},
        {"readNLengthUnsignedReverse 3", bytes({1, 2, 3}),
         [](auto& p, auto& i) {
             std::uint64_t v = 0;
             EXPECT_TRUE(p.readNLengthUnsignedReverse(i, v, 3));
             return static_cast<long long>(v);
         },
         0x010203},
        {"readNLengthUnsignedReverse 8", bytes({0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}),
         [](auto& p, auto& i) {
             std::uint64_t v = 0;
             p.readNLengthUnsignedReverse(i, v, 8);
             return static_cast<long long>(v);
         },
         0x7FFFFFFFFFFFFFFELL},
    };
    for (const Case& c : cases) {
        cCurvePlotParserBin parser;
        std::ifstream in = input(c.data + "tail");
        EXPECT_EQ(c.read(parser, in), c.expected) << c.what;
        EXPECT_EQ(parser.streamPosition, c.data.size()) << c.what;
        EXPECT_EQ(in.get(), 't') << c.what;
    }
}

// Floats and doubles, one at a time and in blocks, in both byte orders.
TEST_F(ParserBin, RealReads)
{
    std::ifstream in =
        input(bytes({0x00, 0x00, 0x80, 0x3F, 0x3F, 0x80, 0x00, 0x00}) +
              bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F}) + bytes({0x3F, 0xF8, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m_parser.getFloat(in), 1.0f);
    EXPECT_EQ(m_parser.getFloatReverse(in), 1.0f);
    EXPECT_EQ(m_parser.getDouble(in), 1.5);
    EXPECT_EQ(m_parser.getDoubleReverse(in), 1.5);
    EXPECT_EQ(m_parser.streamPosition, 24u);

    std::string block;
    for (float f : {1.0f, -2.0f, 0.5f})
        block.append(reinterpret_cast<const char*>(&f), 4);
    for (double d : {3.0, -0.25})
        block.append(reinterpret_cast<const char*>(&d), 8);
    block += bytes({0x3F, 0x80, 0, 0, 0xC0, 0, 0, 0});                          // 1.0f, -2.0f
    block += bytes({0x3F, 0xF0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0});  // 1.0, 2.0
    std::ifstream blocks = input(block);
    cCurvePlotParserBin parser;
    float floats[3] = {};
    double doubles[2] = {};
    parser.getFloats(blocks, floats, 3);
    parser.getDoubles(blocks, doubles, 2);
    EXPECT_EQ(parser.streamPosition, 28u);
    EXPECT_EQ(floats[1], -2.0f);
    EXPECT_EQ(doubles[1], -0.25);
    parser.getFloatsAndReverse(blocks, floats, 2);
    parser.getDoublesAndReverse(blocks, doubles, 2);
    EXPECT_EQ(floats[0], 1.0f);
    EXPECT_EQ(floats[1], -2.0f);
    EXPECT_EQ(doubles[0], 1.0);
    EXPECT_EQ(doubles[1], 2.0);
    EXPECT_EQ(parser.streamPosition, 52u);
}

// The position counts what was asked for, even past the end of the file; skipping and
// setting move the stream to absolute positions.
TEST_F(ParserBin, PositionCountsRequestedBytes)
{
    std::ifstream in = input("0123456789abcdef");
    EXPECT_EQ(m_parser.getStreamPosition(in), 0u);
    EXPECT_EQ(m_parser.getStringStreamPosition(in), "0");
    m_parser.setStreamPosition(in, 12);
    char buffer[10] = {};
    m_parser.readInput(in, buffer, 10);
    EXPECT_EQ(m_parser.getStreamPosition(in), 22u);
    EXPECT_EQ(std::string(buffer, 4), "cdef");
    EXPECT_TRUE(in.fail());

    std::ifstream again = input("0123456789abcdef0123456789abcdef");
    cCurvePlotParserBin parser;
    parser.setStreamPosition(again, 10);
    parser.skipInvalid(again, 21);
    EXPECT_EQ(parser.getStringStreamPosition(again), "0x1f");
    EXPECT_EQ(again.get(), 'f');

    std::ostringstream out;
    out << "abc";
    EXPECT_EQ(parser.getStringStreamPosition(out), "0x3");
}

// Fixed text fields, terminated texts and magic words, also at the end of the file.
TEST_F(ParserBin, StringReaders)
{
    std::string text = "unchanged";
    std::ifstream field = input(bytes({0x61, 0x62, 0x63, 0, 0, 0, 0, 0, 0x5A}));
    m_parser.getString(field, 8, text);
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(m_parser.streamPosition, 8u);
    m_parser.getString(field, 0, text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(field.get(), 'Z');

    cCurvePlotParserBin parser;
    std::ifstream bad = input(bytes({0x41, 0x80, 0x42, 0x00}));
    EXPECT_FALSE(parser.parseStringUntil(bad, text, '\0'));
    EXPECT_EQ(text, bytes({0x41, 0x80}));
    EXPECT_EQ(parser.streamPosition, 2u);

    cCurvePlotParserBin good;
    std::ifstream terminated = input(bytes({0x41, 0x42, 0x00, 0x43}));
    EXPECT_TRUE(good.parseNullTerminatedString(terminated, text));
    EXPECT_EQ(text, "AB");
    EXPECT_EQ(good.streamPosition, 3u);
    // The stream ends before the terminator: the read ends with false.
    EXPECT_FALSE(good.parseStringUntil(terminated, text, ';'));
    EXPECT_EQ(text, "C");

    cCurvePlotParserBin magic;
    std::ifstream words = input("WAVEWA");
    EXPECT_TRUE(magic.verifyString(words, "WAVE"));
    EXPECT_FALSE(magic.verifyString(words, "WAVE"));
    EXPECT_EQ(magic.streamPosition, 8u);
    std::ifstream other = input("WAVX");
    EXPECT_FALSE(magic.verifyString(other, "WAVE"));
}

// Reads from a byte cursor advance it and leave the position alone; a big-endian double
// stored as two halves reads back exactly.
TEST_F(ParserBin, CursorReads)
{
    const std::string data = bytes({0xFF, 0xFE, 0x01, 0x02, 0x03, 0x80, 0, 0, 0x01});
    const char* cursor = data.data();
    std::uint64_t value = ~0ull;
    EXPECT_TRUE(m_parser.readUnsignedShortReverse(&cursor, value));
    EXPECT_EQ(value, 65534u);
    EXPECT_TRUE(m_parser.readUnsigned3BitReverse(&cursor, value));
    EXPECT_EQ(value, 0x010203u);
    EXPECT_TRUE(m_parser.readUnsignedReverse(&cursor, value));
    EXPECT_EQ(value, 0x80000001u);
    EXPECT_EQ(cursor, data.data() + 9);

    struct Case
    {
        std::string first;
        std::string second;
        double expected;
    };
    const Case halves[] = {
        {bytes({0x3F, 0xF0, 0, 0}), bytes({0, 0, 0, 0}), 1.0},
        {bytes({0x3F, 0xB9, 0x99, 0x99}), bytes({0x99, 0x99, 0x99, 0x9A}), 0.1},
        {bytes({0xC0, 0x09, 0x21, 0xFB}), bytes({0x54, 0x44, 0x2D, 0x18}), -3.141592653589793},
    };
    for (const Case& c : halves) {
        double d = 12345.678;  // the first half clears the low-order half
        const char* first = c.first.data();
        const char* second = c.second.data();
        m_parser.readReverseFirst4BytesDouble(&first, d);
        m_parser.readReverseSecond4BytesDouble(&second, d);
        EXPECT_EQ(d, c.expected);
        EXPECT_EQ(first, c.first.data() + 4);
        EXPECT_EQ(second, c.second.data() + 4);
    }

    const std::string doubles = bytes({0x3F, 0xF0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0});
    const char* at = doubles.data();
    double out[2] = {};
    m_parser.getDoublesAndReverse(&at, out, 2);
    EXPECT_EQ(out[0], 1.0);
    EXPECT_EQ(out[1], -2.0);
    EXPECT_EQ(m_parser.convertEndianType(m_parser.convertEndianType(0.1)), 0.1);
    EXPECT_EQ(m_parser.convertEndianType(1.0f), std::bit_cast<float>(0x0000803Fu));
    EXPECT_EQ(m_parser.streamPosition, 0u);
}

// Traced reads write "position == value" only when the trace level is above 9.
TEST_F(ParserBin, TracedReads)
{
    std::ifstream in = input(bytes({1, 0, 0, 0, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}) +
                             bytes({0xFF, 0xFF, 0xFF, 0xFE, 0x41, 0x42, 0x43, 0x44}));
    testing::internal::CaptureStdout();
    EXPECT_EQ(m_parser.getUnsigned(in, 10), 1u);
    EXPECT_EQ(m_parser.getDoubleReverse(in, 9), 1.5);
    EXPECT_EQ(m_parser.getIntReverse(in, 10), -2);
    m_parser.getUnknown(in, 10);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "0 == 1\n0xc == -2\n0x10 == 1094861636 or 1145258561 ( 0x44434241 )  ( ABCD ) \n");
    EXPECT_EQ(m_parser.streamPosition, 20u);
}

// The dumps: byte texts, peeks that consume nothing, and the zlib dumps, which expand
// what they compressed.
TEST_F(ParserBin, DebuggingDumps)
{
    EXPECT_EQ(m_parser.pchar(10), "0a");
    EXPECT_EQ(m_parser.pbit(static_cast<char>(0xA5)), "10100101");
    EXPECT_EQ(m_parser.puichar(0x0102A0FFu), " 01 02 a0 ff");
    const unsigned char raw[] = {0x0F, 0xAB, 0x41, 0x7F};
    EXPECT_EQ(cCurvePlotParserBin::getHexString(raw, 4), "0x 0f ab 41 7f");
    EXPECT_EQ(cCurvePlotParserBin::getCharString(raw, 4), "..A.");
    qv3::cQvVectorMemory<unsigned char> vector(8);  // capacity beyond the used bytes
    std::memcpy(vector.data, raw, 3);
    vector.used = 3;
    EXPECT_EQ(cCurvePlotParserBin::getHexString(vector), "0x 0f ab 41");
    EXPECT_EQ(cCurvePlotParserBin::getCharString(vector), "..A");

    std::ifstream in = input(bytes({0xAB, 0xCD, 0xF8, 0x00}));
    m_parser.setStreamPosition(in, 1);
    testing::internal::CaptureStdout();
    m_parser.printNBytes(in, 8);
    m_parser.printNBytesModulo(in, 2, 5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "stream pos : 1\n cd f8 00\nstream pos : 1\n 19 17 1c\n");
    EXPECT_EQ(m_parser.getNBytesHexBin(in, 1), " cd      \n  11001101\n");
    EXPECT_EQ(m_parser.getUnsignedShort(in), 0xF8CDu);

    // Text that compresses to more than a tenth of its size (the expansion buffer of the
    // dump is ten times the compressed size).
    std::string original;
    unsigned state = 1;
    for (int i = 0; i < 300; ++i) {
        state = state * 1103515245u + 12345u;
        original += static_cast<char>('a' + (state >> 16) % 16);
    }
    std::ifstream source = input("head" + original);
    const std::string compressedName = path("compressed");
    {
        std::ofstream out(compressedName, std::ios::binary);
        m_parser.deflateAndDumpBytes(out, source, 4, 4 + original.size());
    }
    EXPECT_EQ(m_parser.streamPosition, 4 + original.size());
    const std::string compressed = qvtest::readWholeFile(compressedName);
    ASSERT_FALSE(compressed.empty());
    EXPECT_LT(compressed.size(), original.size());

    std::ifstream packed(compressedName, std::ios::binary);
    testing::internal::CaptureStdout();
    m_parser.uncompressAndPrintBytes(packed, 0, compressed.size());
    std::string expected;
    for (char c : original)
        expected += m_parser.pchar(c) + " ";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);

    // Bytes that are not a zlib stream print nothing.
    std::ifstream garbage = input("not compressed");
    testing::internal::CaptureStdout();
    m_parser.uncompressAndPrintBytes(garbage, 0, 14);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// A copy keeps the flags and the position but not the scratch contents; the hooks of the
// base read nothing.
TEST_F(ParserBin, CopiesAndHooks)
{
    m_parser.singlePrecision = true;
    m_parser.reverseByteOrder = true;
    m_parser.streamPosition = 42;
    m_parser.getTmpBuffer(64);
    const cCurvePlotParserBin copy(m_parser);
    EXPECT_TRUE(copy.singlePrecision);
    EXPECT_TRUE(copy.reverseByteOrder);
    EXPECT_EQ(copy.streamPosition, 42u);
    EXPECT_EQ(copy.getTmpBufferSize(), 0u);

    std::ifstream in = input("abc");
    std::string text;
    std::vector<std::string> texts;
    EXPECT_FALSE(m_parser.parseStringPsf(in, text));
    EXPECT_FALSE(m_parser.parseStringVectorPsf(in, texts));
    EXPECT_EQ(in.get(), 'a');
}

}  // namespace curve_plot_parser_bin_test
