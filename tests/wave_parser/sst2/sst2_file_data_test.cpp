// The SST2 model: code trees (building, searching, dumping, decoding), compression tables,
// sections and analyses, the bit-level primitives over both reader sources, and the fast bit
// cursor and code look-up against the parser they stand in for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "sst2_test_encoder.h"
#include "support/bit_source.h"
#include "wave_parser/sst2/sst2_bit_cursor.h"
#include "wave_parser/sst2/sst2_file_data.h"

namespace sst2_file_data_test
{

namespace
{

using qv3::cBitWiseParser;
using qv3::cQvBinFile;
using qv3::cQvMemoryFile;
using qv3::cSST2FileData;
using qv3::SST2FileData::cAnalysisData;
using qv3::SST2FileData::cBitCursor;
using qv3::SST2FileData::cCompressionTable;
using qv3::SST2FileData::cSectionData;
using qv3::SST2FileData::cTableLeaf;
using qvtest::cBitSource;
using qvtest::sst2::cBitWriter;
using qvtest::sst2::cCodeBook;

constexpr std::uint32_t none = cTableLeaf::no_value;

// ---- code trees --------------------------------------------------------------------------------

// insertLeaf(2, 0x8000, 7) makes the path 1, 0; the code found for 7 is binary 10.
TEST(SST2TableLeaf, InsertsAndFindsCodes)
{
    cTableLeaf root;
    ASSERT_TRUE(root.insertLeaf(2, 0x8000, 7));
    ASSERT_EQ(root.children().size(), 2u);
    EXPECT_EQ(root.value(), none);
    const cTableLeaf& one = root.children()[1];
    ASSERT_EQ(one.children().size(), 2u);
    EXPECT_EQ(one.value(), none);
    EXPECT_EQ(one.children()[0].value(), 7u);
    EXPECT_TRUE(one.children()[0].checkIsLeaf());
    EXPECT_TRUE(root.children()[0].checkIsLeaf());
    EXPECT_EQ(root.children()[0].value(), none);

    EXPECT_EQ(root.findCorrespondingCode(0, 0, 7), 2u);
    EXPECT_EQ(root.findCorrespondingCode(0, 0, 8), none);
    EXPECT_TRUE(root.containsValue(7));
    EXPECT_FALSE(root.containsValue(8));
}

// A second value at the same code replaces the first; a longer code through a leaf with a
// value is refused and leaves that leaf; codes longer than 16 bits are refused.
TEST(SST2TableLeaf, ReplacesAndRefuses)
{
    cTableLeaf root;
    ASSERT_TRUE(root.insertLeaf(2, 0x8000, 7));
    EXPECT_TRUE(root.insertLeaf(2, 0x8000, 9));
    EXPECT_EQ(root.findCorrespondingCode(0, 0, 9), 2u);
    EXPECT_FALSE(root.containsValue(7));

    EXPECT_FALSE(root.insertLeaf(3, 0x8000, 11));
    EXPECT_EQ(root.children()[1].children()[0].value(), 9u);
    EXPECT_TRUE(root.children()[1].children()[0].checkIsLeaf());
    EXPECT_FALSE(root.containsValue(11));

    EXPECT_FALSE(root.insertLeaf(17, 0, 5));
    EXPECT_FALSE(root.containsValue(5));
    EXPECT_TRUE(root.insertLeaf(16, 0x0001, 5));
    EXPECT_EQ(root.findCorrespondingCode(0, 0, 5), 1u);
}

// A code above 9999 counts as not found, even though the leaf holds the value.
TEST(SST2TableLeaf, CodesAbove9999AreNotFound)
{
    cTableLeaf root;
    ASSERT_TRUE(root.insertLeaf(14, 0x9C3C, 1));  // 0x270F = 9999
    ASSERT_TRUE(root.insertLeaf(14, 0x9C40, 2));  // 0x2710 = 10000
    EXPECT_EQ(root.findCorrespondingCode(0, 0, 1), 9999u);
    EXPECT_EQ(root.findCorrespondingCode(0, 0, 2), none);
    EXPECT_TRUE(root.containsValue(2));
}

// dump writes leaves up to 999 only, left subtree first.
TEST(SST2TableLeaf, Dump)
{
    struct cCase
    {
        std::vector<std::pair<unsigned, std::uint32_t>> leaves;  // (length, value) canonical
        std::string text;
    };
    const cCase cases[] = {
        {{{1, 5}, {2, 999}, {2, 1000}}, "(1, 0x0 ~ 0x5 ~ 5) (2, 0x2 ~ 0x3e7 ~ 999) "},
        {{{1, 1000}, {1, 0xFFFFFFFE}}, ""},
        {{}, ""},
    };
    for (const cCase& c : cases) {
        std::vector<std::pair<std::uint32_t, unsigned>> lengths;
        for (const auto& [length, value] : c.leaves)
            lengths.push_back({value, length});
        const cCompressionTable table = cCodeBook::canonical(lengths).table();
        std::ostringstream out;
        out << std::hex;
        table.root().dump(out);
        EXPECT_EQ(out.str(), c.text);
        EXPECT_TRUE(out.flags() & std::ios::hex) << "the stream's form is kept";
    }
}

// ---- model ---------------------------------------------------------------------------------------

// A new analysis is cleared: scale 1, zero header words, an empty root, no sections; the
// const accessors throw beyond the list, the others grow it.
TEST(SST2Model, AnalysesAndSections)
{
    cSST2FileData data;
    const cSST2FileData& constData = data;
    EXPECT_THROW(static_cast<void>(constData.analysisData(0)), std::exception);
    cAnalysisData& analysis = data.analysisData(1);
    EXPECT_EQ(data.mAnalyses.size(), 2u);
    EXPECT_EQ(analysis.mScale, 1.0);
    EXPECT_EQ(analysis.mAnalysisTable.mHeaderWords, (std::array<std::uint32_t, 4>{}));
    EXPECT_TRUE(analysis.mAnalysisTable.root().checkIsLeaf());
    EXPECT_EQ(analysis.mAnalysisTable.root().value(), none);
    EXPECT_TRUE(analysis.mSections.empty());

    analysis.sectionData(0).mEndValue = 5.0;
    analysis.sectionData(0).resizeCompressionTables(2);
    analysis.sectionData(3);
    ASSERT_EQ(analysis.mSections.size(), 4u);
    EXPECT_EQ(analysis.mSections[0].mEndValue, 5.0);
    for (unsigned i = 1; i < 4; ++i) {
        EXPECT_EQ(analysis.mSections[i].mEndValue, 0.0);
        EXPECT_TRUE(analysis.mSections[i].mCompressionTables.empty());
        EXPECT_TRUE(analysis.mSections[i].mLogicCompressionTables.empty());
    }
    const cAnalysisData& constAnalysis = analysis;
    EXPECT_EQ(constAnalysis.compressionTables(0).size(), 3u);
    EXPECT_THROW(static_cast<void>(constAnalysis.sectionData(4)), std::exception);
    EXPECT_THROW(static_cast<void>(constAnalysis.compressionTables(4)), std::exception);
    EXPECT_THROW(static_cast<void>(constAnalysis.logicCompressionTables(4)), std::exception);
    analysis.logicCompressionTables(5).resize(1);
    EXPECT_EQ(analysis.mSections.size(), 6u);

    analysis.mScale = 3.0;
    analysis.mAnalysisTable.mHeaderWords[2] = 9;
    ASSERT_TRUE(analysis.mAnalysisTable.root().insertLeaf(1, 0, 4));
    analysis.clear();
    EXPECT_EQ(analysis.mScale, 1.0);
    EXPECT_EQ(analysis.mAnalysisTable.mHeaderWords[2], 0u);
    EXPECT_TRUE(analysis.mAnalysisTable.root().checkIsLeaf());
    EXPECT_TRUE(analysis.mSections.empty());
}

// Tables are stored as copies (header words and the whole tree); the list never shrinks.
TEST(SST2Model, TablesAreCopied)
{
    cSectionData section;
    cCompressionTable table = cCodeBook::fixed(2).table();
    table.mHeaderWords = {1, 2, 3, 4};
    cCompressionTable& stored = section.insertCompressionTable(4, table);
    EXPECT_EQ(section.mCompressionTables.size(), 5u);
    ASSERT_TRUE(table.root().insertLeaf(0, 0, 77));
    table.mHeaderWords[0] = 0;
    EXPECT_EQ(stored.mHeaderWords, (std::array<std::uint32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(stored.root().findCorrespondingCode(0, 0, 3), 3u);
    section.resizeCompressionTables(1);
    EXPECT_EQ(section.mCompressionTables.size(), 5u);
    section.insertLogicCompressionTable(5, stored);
    EXPECT_EQ(section.mLogicCompressionTables.size(), 6u);
    EXPECT_EQ(section.mLogicCompressionTables[5].mHeaderWords[3], 4u);
}

TEST(SST2Model, LogicByteSize)
{
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0, 0}, {1, 1}, {4, 1}, {5, 2}, {16, 4}, {17, 5}, {0xFFFFFFFF, 0x40000000}};
    for (const auto& [width, bytes] : cases)
        EXPECT_EQ(cSectionData::computeLogicByteSize(width), bytes) << width;
}

// ---- bit-level primitives, both sources ------------------------------------------------------------

template <class T>
class SST2Primitives : public ::testing::Test
{};
TYPED_TEST_SUITE(SST2Primitives, qvtest::cBitSources, qvtest::cBitSourceNames);

// The next four bits after a read, to see how many it took.
template <class Source>
unsigned marker(cBitWiseParser<Source>& parser)
{
    unsigned char bits = 0;
    parser.readBitwise(4, bits);
    return bits;
}

// Sizes: up to 16 the code itself, above it 2^(c-13) + 1 + the next c - 13 bits; a code
// needing more than 31 bits, and the empty tree's, give all ones without reading.
TYPED_TEST(SST2Primitives, ParseSize)
{
    struct cCase
    {
        std::uint32_t code;
        std::uint64_t extra;
        unsigned extraBits;
        std::uint32_t size;
    };
    const cCase cases[] = {
        {16, 0, 0, 16},     {17, 0xF, 4, 32},        {18, 0, 5, 33}, {0, 0, 0, 0},
        {19, 0x3F, 6, 128}, {44, 0x7FFFFFFF, 31, 0},  // 2^31 + 1 + 2^31 - 1 wraps to 0
        {45, 0, 0, none},   {63, 0, 0, none},
    };
    const cCompressionTable table = cCodeBook::fixed(6).table();
    const cSectionData section;
    for (const cCase& c : cases) {
        cBitWriter w;
        w.bits(c.code, 6);
        w.bits(c.extra, c.extraBits);
        w.bits(0xB, 4);
        w.bits(0, 16);
        cBitSource<TypeParam> source(w.str());
        EXPECT_EQ(section.parseSize(source.parser, table), c.size) << c.code;
        EXPECT_EQ(marker(source.parser), 0xBu) << c.code;
    }
    // An empty tree reads no code at all.
    cBitSource<TypeParam> source("\xB0");
    EXPECT_EQ(section.parseSize(source.parser, cCompressionTable()), none);
    EXPECT_EQ(marker(source.parser), 0xBu);
}

// Numbers most significant first: width mod 8 bits, then whole bytes; past the end of the
// data the read fails with the bits it got.
TYPED_TEST(SST2Primitives, ParseUIntegerReverse)
{
    const cSectionData section;
    {
        cBitSource<TypeParam> source(std::string("\xA0\x1B\x12\x34\x56", 5));
        std::uint32_t r32 = 99;
        ASSERT_TRUE(section.parseUIntegerReverse(source.parser, r32, 12));
        EXPECT_EQ(r32, 0xA01u);
        EXPECT_EQ(marker(source.parser), 0xBu);
        std::uint64_t r64 = 99;
        ASSERT_TRUE(section.parseUIntegerReverse(source.parser, r64, 16));
        EXPECT_EQ(r64, 0x1234u);
        ASSERT_TRUE(section.parseUIntegerReverse(source.parser, r64, 0));
        EXPECT_EQ(r64, 0u);
        EXPECT_FALSE(section.parseUIntegerReverse(source.parser, r32, 33));
    }
    {
        cBitSource<TypeParam> source(std::string("\x12\x34\x56\x78\x9A\xBC\xDE\xF0\x11", 9));
        std::uint64_t r64 = 0;
        ASSERT_TRUE(section.parseUIntegerReverse(source.parser, r64, 64));
        EXPECT_EQ(r64, 0x123456789ABCDEF0u);
        std::uint32_t r32 = 0;
        EXPECT_FALSE(section.parseUIntegerReverse(source.parser, r32, 16));
        EXPECT_EQ(r32, 0x11u);
    }
}

// A code is walked one bit per level; a lone leaf answers its value and reads nothing.
TYPED_TEST(SST2Primitives, ParseCode)
{
    cTableLeaf root;
    ASSERT_TRUE(root.insertLeaf(2, 0x8000, 7));
    ASSERT_TRUE(root.insertLeaf(1, 0x0000, 3));
    cBitSource<TypeParam> source("\x8B");  // 10 0 0101 1
    EXPECT_EQ(root.parseCode(source.parser), 7u);
    EXPECT_EQ(root.parseCode(source.parser), 3u);
    EXPECT_EQ(cTableLeaf().parseCode(source.parser), none);
    EXPECT_EQ(marker(source.parser), 0x5u);
}

// ---- the fast cursor against the parser ---------------------------------------------------------

// The state a parser shows: position, byte buffer, offset and (stream) end-of-file flag.
template <class Source>
std::string stateOf(cBitWiseParser<Source>& parser)
{
    std::ostringstream out;
    if constexpr (std::is_same_v<Source, cQvMemoryFile>)
        out << "at " << parser.readPosition;
    else
        out << "at " << ::ftello(parser.stream) << " eof " << (std::feof(parser.stream) != 0);
    out << " byte " << unsigned{parser.byteBuffer()} << " offset " << parser.byteBufferOffset();
    return out.str();
}

// Operations as "kind:argument" (0 seek, 1 and 2 a code, 3 a group of codes, else bits).
std::string describe(const std::vector<std::pair<int, std::uint64_t>>& ops)
{
    std::string text;
    for (const auto& [kind, arg] : ops)
        text += " " + std::to_string(kind) + ":" + std::to_string(arg);
    return text;
}

// Random reads, seeks, code walks and byte groups: a cursor run hands back exactly the parser state that
// reading the same bits with the parser leaves, also past the end of the data.
TYPED_TEST(SST2Primitives, CursorLeavesTheParserState)
{
    std::mt19937_64 random(7);
    const cCodeBook book = qvtest::sst2::dataBook();
    const cCompressionTable table = book.table();
    for (int round = 0; round < 300; ++round) {
        std::string bytes(1 + random() % 700, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        cBitSource<TypeParam> reference(bytes);
        cBitSource<TypeParam> subject(bytes);
        for (int run = 0; run < 6; ++run) {
            const bool throughCursor = random() % 3 != 0;
            std::vector<std::uint64_t> expected;
            std::vector<std::uint64_t> got;
            std::vector<std::pair<int, std::uint64_t>> ops;
            for (int k = random() % 40; k > 0; --k) {
                const int kind = static_cast<int>(random() % 10);
                ops.push_back(
                    {kind, kind == 0 ? random() % (bytes.size() + 3) : 1 + random() % 64});
            }
            // The reference reads with the parser alone.
            for (const auto& [kind, arg] : ops) {
                if (kind == 0) {
                    reference.parser.setStreamPosition(arg);
                } else if (kind <= 2) {
                    expected.push_back(table.root().parseCode(reference.parser));
                } else if (kind == 3) {
                    std::uint64_t v = 0;
                    for (std::uint64_t k = 0; k < arg % 9; ++k)
                        v = (v << 8) | (table.root().parseCode(reference.parser) & 0xFF);
                    expected.push_back(v);
                } else {
                    std::uint64_t v = 0;
                    for (std::uint64_t left = arg; left > 0;) {
                        const unsigned n = static_cast<unsigned>(std::min<std::uint64_t>(left, 8));
                        unsigned char b = 0;
                        reference.parser.readBitwise(n, b);
                        v = (v << n) | b;
                        left -= n;
                    }
                    expected.push_back(v);
                }
            }
            if (throughCursor) {
                cBitCursor<TypeParam> in(subject.parser);
                for (const auto& [kind, arg] : ops) {
                    if (kind == 0)
                        in.seek(arg);
                    else if (kind <= 2)
                        got.push_back(in.decode(table.lookup()));
                    else if (kind == 3)
                        got.push_back(in.decodeBytes(table.lookup(), arg % 9));
                    else
                        got.push_back(in.bits(static_cast<unsigned>(arg)));
                }
                EXPECT_EQ(in.position(), [&] {
                    if constexpr (std::is_same_v<TypeParam, cQvMemoryFile>)
                        return static_cast<std::uint64_t>(reference.parser.readPosition);
                    else if (std::feof(reference.parser.stream) == 0)
                        return static_cast<std::uint64_t>(::ftello(reference.parser.stream));
                    else
                        return in.position();  // the stream cannot tell how far past its end
                }());
            } else {
                for (const auto& [kind, arg] : ops) {
                    if (kind == 0) {
                        subject.parser.setStreamPosition(arg);
                    } else if (kind <= 2) {
                        got.push_back(table.root().parseCode(subject.parser));
                    } else if (kind == 3) {
                        std::uint64_t v = 0;
                        for (std::uint64_t k = 0; k < arg % 9; ++k)
                            v = (v << 8) | (table.root().parseCode(subject.parser) & 0xFF);
                        got.push_back(v);
                    } else {
                        std::uint64_t v = 0;
                        for (std::uint64_t left = arg; left > 0;) {
                            const unsigned n =
                                static_cast<unsigned>(std::min<std::uint64_t>(left, 8));
                            unsigned char b = 0;
                            subject.parser.readBitwise(n, b);
                            v = (v << n) | b;
                            left -= n;
                        }
                        got.push_back(v);
                    }
                }
            }
            ASSERT_EQ(got, expected) << "round " << round << " run " << run << describe(ops);
            ASSERT_EQ(stateOf(subject.parser), stateOf(reference.parser))
                << "round " << round << " run " << run << " size " << bytes.size()
                << (throughCursor ? " cursor" : " parser") << describe(ops);
        }
    }
}

// The table-driven walk decodes what the tree walk decodes, for codes of 1 to 16 bits.
TYPED_TEST(SST2Primitives, LookupMatchesTheTree)
{
    std::mt19937_64 random(11);
    for (int round = 0; round < 40; ++round) {
        // A random complete prefix code: split leaves until there are enough.
        std::vector<unsigned> lengths{0};
        const unsigned leaves = 1 + static_cast<unsigned>(random() % 300);
        while (lengths.size() < leaves) {
            const std::size_t pick = random() % lengths.size();
            if (lengths[pick] >= 16)
                continue;
            const unsigned l = lengths[pick] + 1;
            lengths[pick] = l;
            lengths.push_back(l);
        }
        std::sort(lengths.begin(), lengths.end());
        std::vector<std::pair<std::uint32_t, unsigned>> book;
        for (std::size_t i = 0; i < lengths.size(); ++i)
            book.push_back({static_cast<std::uint32_t>(i * 3 + 1), lengths[i]});
        const cCompressionTable table = cCodeBook::canonical(book).table();
        std::string bytes(64, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        cBitSource<TypeParam> reference(bytes);
        cBitSource<TypeParam> subject(bytes);
        std::vector<std::uint32_t> expected;
        std::vector<std::uint32_t> got;
        for (int k = 0; k < 100; ++k)
            expected.push_back(table.root().parseCode(reference.parser));
        {
            cBitCursor<TypeParam> in(subject.parser);
            for (int k = 0; k < 100; ++k)
                got.push_back(in.decode(table.lookup()));
        }
        ASSERT_EQ(got, expected) << round;
        ASSERT_EQ(stateOf(subject.parser), stateOf(reference.parser)) << round;
    }
}

}  // namespace

}  // namespace sst2_file_data_test
