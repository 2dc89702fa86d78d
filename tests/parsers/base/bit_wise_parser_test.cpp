// Bit-level reading over a memory file and over a binary file stream.
#include "parsers/base/bit_wise_parser.h"

#include "support/bit_source.h"

#include <gtest/gtest.h>

namespace qv3::test::bit_wise_parser_test
{
namespace
{

using qvtest::cBitSource;

template <class T>
class BitWiseParser : public ::testing::Test
{};
TYPED_TEST_SUITE(BitWiseParser, qvtest::cBitSources, qvtest::cBitSourceNames);

// Sequences of reads: each value and the bit offset left behind.
TYPED_TEST(BitWiseParser, ReadsAcrossBytes)
{
    struct cRead
    {
        unsigned bits;
        unsigned value;
        unsigned offsetAfter;
    };
    struct cCase
    {
        std::string bytes;
        std::vector<cRead> reads;
    };
    const cCase cases[] = {
        {"\xa5\x01", {{8, 0xa5, 8}, {1, 0, 1}}},
        {"\xa5", {{4, 10, 4}, {4, 5, 8}}},
        {std::string("\xff\x00", 2), {{6, 63, 6}, {8, 0xc0, 6}}},
        {"\xb4\x3c", {{3, 5, 3}, {3, 5, 6}, {4, 0, 2}, {4, 15, 6}}},
        {"\x80", {{0, 0, 0}, {1, 1, 1}}},
    };
    for (const cCase& c : cases) {
        cBitSource<TypeParam> source(c.bytes);
        EXPECT_EQ(source.parser.byteBufferOffset(), 100u);
        for (const cRead& r : c.reads) {
            unsigned char out = 0xEE;
            source.parser.readBitwise(r.bits, out);
            EXPECT_EQ(out, r.value) << r.bits;
            EXPECT_EQ(source.parser.byteBufferOffset(), r.offsetAfter) << r.bits;
        }
    }
}

// Resuming a saved byte reads its remaining bits without fetching; positioning empties
// the bit state.
TYPED_TEST(BitWiseParser, SavedStateAndPositioning)
{
    cBitSource<TypeParam> source("\x11\x22\x33");
    unsigned char out = 0;
    source.parser.setStreamPosition(2, 0xAB, 3);
    source.parser.readBitwise(5, out);
    EXPECT_EQ(out, 0xAB & 0x1F);
    source.parser.readBitwise(8, out);
    EXPECT_EQ(out, 0x33);
    source.parser.setStreamPosition(1);
    EXPECT_EQ(source.parser.byteBufferOffset(), 100u);
    EXPECT_EQ(source.parser.byteBuffer(), 0);
    source.parser.readBitwise(8, out);
    EXPECT_EQ(out, 0x22);
}

// Diagnosis texts.
TYPED_TEST(BitWiseParser, DiagnosisTexts)
{
    cBitSource<TypeParam> source("A");
    EXPECT_EQ(source.parser.pchar(10), "0a");
    EXPECT_EQ(source.parser.pbit(1), "00000001");
    EXPECT_EQ(source.parser.getNBytesHexBin(0), "\n\n");
    EXPECT_EQ(source.parser.getNBytesHexBin(1), " 41      \n  01000001\n");
    EXPECT_EQ(source.parser.getNBytesHexBin(1), "\n\n");
}

// Over a memory file the bytes after the contents read as zero, also far beyond the zero
// tail; over a stream the last byte stays and the end-of-file flag is set.
TYPED_TEST(BitWiseParser, ReadingPastTheEnd)
{
    cBitSource<TypeParam> source("\x7f");
    unsigned char out = 0;
    source.parser.readBitwise(8, out);
    EXPECT_EQ(out, 0x7f);
    if constexpr (std::is_same_v<TypeParam, cQvMemoryFile>) {
        source.parser.setStreamPosition(1u << 20);
        source.parser.readBitwise(8, out);
        EXPECT_EQ(out, 0);
    } else {
        source.parser.readBitwise(8, out);
        EXPECT_EQ(out, 0x7f);
        EXPECT_TRUE(std::feof(source.parser.stream));
    }
}

// 32-bit words are consumed from their low end; the caller masks the wanted bits.
TEST(BitWiseParserWords, GetBits)
{
    cBitSource<cQvMemoryFile> source(std::string("\x78\x56\x34\x12\xf0\xde\xbc\x9a", 8));
    unsigned value = 0, word = 0, bitsLeft = 0;
    source.parser.getBits(5, value, word, bitsLeft);
    EXPECT_EQ(value & 0x1f, 24u);
    EXPECT_EQ(bitsLeft, 27u);
    source.parser.getBits(27, value, word, bitsLeft);
    EXPECT_EQ(value & 0x7ffffff, 0x12345678u >> 5);
    EXPECT_EQ(bitsLeft, 0u);
    source.parser.getBits(4, value, word, bitsLeft);
    EXPECT_EQ(value & 0xf, 0x0u);
    source.parser.getBits(28, value, word, bitsLeft);
    EXPECT_EQ(value & 0xfffffff, 0x9abcdef0u >> 4);
    // A read across two words joins the rest of one with the start of the next.
    cBitSource<cQvMemoryFile> second(std::string("\xff\xff\xff\xff\x01\x00\x00\x00", 8));
    value = word = bitsLeft = 0;
    second.parser.getBits(30, value, word, bitsLeft);
    second.parser.getBits(4, value, word, bitsLeft);
    EXPECT_EQ(value & 0xf, 0x7u);
    EXPECT_EQ(bitsLeft, 30u);
}

}  // namespace
}  // namespace qv3::test::bit_wise_parser_test