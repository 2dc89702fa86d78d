// SST2 variable headers, incidence vectors and value blocks, each case through both reader
// sources; streams are written with the test-side encoder, followed by a marker nibble that
// shows how many bits the decoder took.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/core/logged_exception.h"
#include "sst2_test_encoder.h"
#include "support/bit_source.h"
#include "wave_parser/sst2/sst2_file_data.h"
#include "wave_parser/sst2/sst2_section_decoders.h"

namespace sst2_section_decoders_test
{

namespace
{

using qv3::cBitWiseParser;
using qv3::SST2FileData::cCompressionTable;
using qv3::SST2FileData::cSectionData;
using qv3::SST2FileData::cTableLeaf;
using qv3::SST2FileData::cVariableHeader;
using qvtest::cBitSource;
using qvtest::sst2::bitsOf;
using qvtest::sst2::cBooks;
using qvtest::sst2::cCodeBook;
using qvtest::sst2::cEncoder;
using qvtest::sst2::standardSection;

constexpr std::uint32_t none = cTableLeaf::no_value;
constexpr std::uint64_t guard = 0xEEEEEEEEEEEEEEEE;
constexpr unsigned marker_value = 0xB;

template <class Source>
unsigned marker(cBitWiseParser<Source>& parser)
{
    unsigned char bits = 0;
    parser.readBitwise(4, bits);
    return bits;
}

template <class Source>
class SST2Blocks : public ::testing::Test
{
protected:
    // The bytes of what e wrote, with the marker behind it.
    static std::string finish(cEncoder& e)
    {
        e.out.bits(marker_value, 4);
        e.out.bits(0, 8);
        return e.out.str();
    }

    const cBooks books;
    const cSectionData section = standardSection(books);
};
TYPED_TEST_SUITE(SST2Blocks, qvtest::cBitSources, qvtest::cBitSourceNames);

std::vector<std::uint32_t> words(const cVariableHeader& h)
{
    return {h.type, h.spare, h.small1, h.small2, h.small3, h.count, h.length1, h.length2};
}

// ---- headers -----------------------------------------------------------------------------------

// Each type reads its own words; types 4 and 5 pass over their incidence vector and read
// length1 only with data; unknown types and missing tables fail.
TYPED_TEST(SST2Blocks, VariableHeaders)
{
    struct cCase
    {
        const char* name;
        std::function<void(cEncoder&)> write;
        unsigned tables;
        bool withData;
        bool ok;
        cVariableHeader expected;
    };
    const cBooks& b = this->books;
    auto lengths = [&](cEncoder& e, std::uint64_t n) { e.size(b.lengths, n); };
    const cCase cases[] = {
        {"type 0",
         [&](cEncoder& e) { e.header(0, 5); },
         13,
         true,
         true,
         {0, none, none, none, none, 5, none, none}},
        {"type 2 long count",
         [&](cEncoder& e) { e.header(2, 40); },
         12,
         true,
         true,
         {2, none, none, none, none, 40, none, none}},
        {"type 3",
         [&](cEncoder& e) {
             b.types.encode(e.out, 3);
             lengths(e, 9);
         },
         13,
         true,
         true,
         {3, none, none, none, none, none, none, 9}},
        {"type 3 needs 13 tables",
         [&](cEncoder& e) { b.types.encode(e.out, 3); },
         12,
         true,
         false,
         {3, none, none, none, none, none, none, none}},
        {"type 6 count 2",
         [&](cEncoder& e) {
             e.header(6, 2);
             b.incidences.encode(e.out, 3);
             b.incidences.encode(e.out, 4);
             lengths(e, 7);
         },
         13,
         true,
         true,
         {6, none, 3, 4, none, 2, 7, none}},
        {"type 6 count 3",
         [&](cEncoder& e) {
             e.header(6, 3);
             for (std::uint32_t s : {3, 4, 5})
                 b.incidences.encode(e.out, s);
             lengths(e, 7);
         },
         13,
         true,
         true,
         {6, none, 3, 4, 6, 3, 7, none}},
        {"type 7",
         [&](cEncoder& e) {
             b.types.encode(e.out, 7);
             lengths(e, 2);
             lengths(e, 20);
         },
         13,
         true,
         true,
         {7, none, none, none, none, none, 20, 2}},
        {"type 8",
         [&](cEncoder& e) {
             b.types.encode(e.out, 8);
             lengths(e, 4);
         },
         13,
         true,
         true,
         {8, none, none, none, none, none, 4, 4}},
        {"type 9",
         [&](cEncoder& e) { b.types.encode(e.out, 9); },
         13,
         true,
         false,
         {9, none, none, none, none, none, none, none}},
        {"type 4 with data",
         [&](cEncoder& e) {
             e.header(4, 3);
             e.step(1);
             e.step(2);
             e.step(20);
             lengths(e, 11);
         },
         13,
         true,
         true,
         {4, none, none, none, none, 3, 11, none}},
        {"type 5 without data",
         [&](cEncoder& e) { e.header(5, 3); },
         13,
         false,
         true,
         {5, none, none, none, none, 3, none, none}},
        {"type 4 with data needs 13 tables",
         [&](cEncoder& e) { e.header(4, 3); },
         12,
         true,
         false,
         {4, none, none, none, none, 3, none, none}},
        {"11 tables read nothing", [](cEncoder&) {}, 11, true, false, cVariableHeader{}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        const cSectionData section = standardSection(this->books, c.tables);
        cEncoder e(this->books);
        c.write(e);
        cBitSource<TypeParam> source(this->finish(e));
        std::uint32_t w[8];
        std::fill(std::begin(w), std::end(w), 12345u);
        const bool ok = c.withData
                            ? section.parseVariableImpl(source.parser, w[0], w[1], w[2], w[3], w[4],
                                                        w[5], w[6], w[7])
                            : section.parseVariableWithoutData(source.parser, w[0], w[1], w[2],
                                                               w[3], w[4], w[5], w[6], w[7]);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(std::vector<std::uint32_t>(w, w + 8), words(c.expected));
        EXPECT_EQ(marker(source.parser), marker_value) << "bits taken";
    }
}

// An undefined type table (a lone leaf above 999999) makes the type one bit; a lone leaf of
// 999999 is a type of its own, read without bits, and not a known one.
TYPED_TEST(SST2Blocks, UndefinedTypeTable)
{
    for (const std::uint32_t lone : {1000000u, 999999u}) {
        cSectionData section = this->section;
        cCompressionTable undefined;
        ASSERT_TRUE(undefined.root().insertLeaf(0, 0, lone));
        section.insertCompressionTable(10, undefined);
        cEncoder e(this->books);
        e.out.bit(1);
        e.size(this->books.counts, 6);
        cBitSource<TypeParam> source(this->finish(e));
        cVariableHeader h;
        const bool ok =
            section.parseVariableImpl(source.parser, h.type, h.spare, h.small1, h.small2, h.small3,
                                      h.count, h.length1, h.length2);
        if (lone == 1000000u) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(h.type, 1u);
            EXPECT_EQ(h.count, 6u);
            EXPECT_EQ(marker(source.parser), marker_value);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(h.type, 999999u);
            unsigned char first = 0;
            source.parser.readBitwise(1, first);
            EXPECT_EQ(first, 1u) << "nothing read";
        }
    }
}

// ---- incidence vectors ---------------------------------------------------------------------------

// Repeats continue the step pattern of earlier entries, small and long steps add, a restart
// starts at 0, a repeat length of 0 ends the vector with an all-ones word; codes that need
// more bits than a word holds and repeats before the start fail.
TYPED_TEST(SST2Blocks, IncidenceVectors)
{
    struct cCase
    {
        const char* name;
        std::function<void(cEncoder&)> write;
        std::uint64_t count;
        bool ok;
        std::vector<std::uint64_t> entries;  // then guards
        unsigned table1Bits = 6;             // 0: an empty table 1
        unsigned table3Bits = 5;
    };
    const std::uint64_t ones = ~std::uint64_t{0};
    const cCase cases[] = {
        {"29 29 then repeat 0 of 3",
         [](cEncoder& e) {
             e.step(1);
             e.step(1);
             e.repeat(0, 3);
         },
         5,
         true,
         {1, 2, 3, 4, 5}},
        {"code 44 and 0101 is 21", [](cEncoder& e) { e.step(21); }, 1, true, {21}},
        {"alternating steps",
         [](cEncoder& e) {
             e.step(1);
             e.step(3);
             e.step(1);
             e.repeat(1, 3);
         },
         6,
         true,
         {1, 4, 5, 8, 9, 12}},
        {"repeat capped at the count",
         [](cEncoder& e) {
             e.step(2);
             e.step(2);
             e.repeat(0, 40);
         },
         4,
         true,
         {2, 4, 6, 8}},
        {"restart",
         [](cEncoder& e) {
             e.step(5);
             e.restart();
             e.step(2);
             e.step(1u << 23);
         },
         4,
         true,
         {5, 0, 2, 2 + (1u << 23)}},
        {"repeat length 0 ends early",
         [](cEncoder& e) {
             e.step(7);
             e.repeat(0, 0);
         },
         4,
         true,
         {7, ones}},
        {"repeat before the start", [](cEncoder& e) { e.repeat(0, 1); }, 2, false, {}},
        {"repeat reaching one entry too far",
         [](cEncoder& e) {
             e.step(1);
             e.step(1);
             e.repeat(1, 1);
         },
         3,
         false,
         {1, 2}},
        {"repeat length needing 32 bits",
         [](cEncoder& e) {
             e.step(1);
             e.step(1);
             e.out.bits(0, 6);   // repeat code 0
             e.out.bits(45, 6);  // a size code needing 32 bits
         },
         3,
         false,
         {1, 2},
         6,
         6},
        {"long step of 64 bits", [](cEncoder& e) { e.out.bits(104, 7); }, 1, false, {}, 7},
        {"empty incidence table", [](cEncoder&) {}, 1, false, {}, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cBooks books;
        if (c.table1Bits != 6)
            books.incidences = c.table1Bits == 0 ? cCodeBook() : cCodeBook::fixed(c.table1Bits);
        books.repeats = cCodeBook::fixed(c.table3Bits);
        const cSectionData section = standardSection(books);
        cEncoder e(books);
        c.write(e);
        cBitSource<TypeParam> source(this->finish(e));
        std::vector<std::uint64_t> list(c.count + 2, guard);
        EXPECT_EQ(section.loadIncidencesVector(source.parser, c.count, list.data()), c.ok);
        std::vector<std::uint64_t> expected = c.entries;
        expected.resize(c.count + 2, guard);
        EXPECT_EQ(list, expected);
        if (c.ok) {
            EXPECT_EQ(marker(source.parser), marker_value);
        }
    }
}

// Passing over a vector takes the same bits as decoding it; too few tables read nothing.
TYPED_TEST(SST2Blocks, IncidencesPassedOver)
{
    cEncoder e(this->books);
    e.step(1);
    e.step(3);
    e.repeat(0, 5);
    e.step(100);
    cBitSource<TypeParam> source(this->finish(e));
    ASSERT_TRUE(this->section.loadIncidencesVector(source.parser, 8, nullptr));
    EXPECT_EQ(marker(source.parser), marker_value);

    const cSectionData five = standardSection(this->books, 5);
    cBitSource<TypeParam> other(this->finish(e));
    EXPECT_FALSE(five.loadIncidencesVector(other.parser, 8, nullptr));
    EXPECT_EQ(marker(other.parser), 0x7u) << "nothing read: the first step's code comes next";
}

// ---- running values (type 1) -----------------------------------------------------------------------

// Skipped single entries neither advance the running value nor count, but a restart among
// them resets it; repeats take their steps from the elements before them.
TYPED_TEST(SST2Blocks, RunningValues)
{
    struct cCase
    {
        const char* name;
        std::function<void(cEncoder&)> write;
        std::uint64_t count;
        std::uint32_t skip;
        bool output;
        std::vector<std::uint64_t> values;
        std::uint64_t running;
    };
    const cCase cases[] = {
        {"skipped steps do not add",
         [](cEncoder& e) {
             e.step(2);
             e.step(2);
             e.step(3);
         },
         1,
         2,
         true,
         {103},
         103},
        {"a restart takes the start value",
         [](cEncoder& e) {
             e.step(3);
             e.restart();
             e.step(1);
         },
         3,
         0,
         true,
         {103, 100, 101},
         101},
        {"repeat of the last step",
         [](cEncoder& e) {
             e.step(2);
             e.step(5);
             e.repeat(0, 2);
         },
         4,
         0,
         true,
         {102, 107, 112, 117},
         117},
        {"repeat length 0 fills the rest",
         [](cEncoder& e) {
             e.step(1);
             e.step(1);
             e.repeat(0, 0);
         },
         5,
         0,
         true,
         {101, 102, 103, 104, 105},
         105},
        {"repeats without output only count",
         [](cEncoder& e) {
             e.step(1);
             e.step(1);
             e.repeat(0, 2);
             e.step(4);
         },
         5,
         0,
         false,
         {},
         106},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cEncoder e(this->books);
        c.write(e);
        cBitSource<TypeParam> source(this->finish(e));
        // Elements of 16 bytes: the value in the first 8, the rest must stay.
        std::vector<std::uint64_t> out(2 * (c.count + 1), guard);
        std::uint64_t running = 100;
        EXPECT_TRUE(this->section.loadLogicValuesType1(
            source.parser, c.output ? reinterpret_cast<char*>(out.data()) : nullptr, 16, c.count,
            c.skip, running));
        EXPECT_EQ(running, c.running);
        for (std::size_t i = 0; i < c.count + 1; ++i) {
            EXPECT_EQ(out[2 * i + 1], guard) << i;
            if (i < c.values.size())
                EXPECT_EQ(out[2 * i], c.values[i]) << i;
            else
                EXPECT_EQ(out[2 * i], guard) << i;
        }
        EXPECT_EQ(marker(source.parser), marker_value);
    }
}

// Repeats do not consult the skip count and may refer to elements before the output (earlier
// blocks of a request): one that moved the running value is undone by a restart among the
// skipped entries, which resets it to the start value.
TYPED_TEST(SST2Blocks, RestartWhileSkipping)
{
    using qv3::SST2FileData::cBitCursor;
    using qv3::SST2FileData::decoders::cArea;
    using qv3::SST2FileData::decoders::cDecoders;
    for (const bool restart : {true, false}) {
        cEncoder e(this->books);
        e.repeat(0, 1);
        e.step(3);
        restart ? e.restart() : e.step(5);
        e.step(1);
        cBitSource<TypeParam> source(this->finish(e));
        std::vector<std::uint64_t> words{10, 30, guard, guard, guard};
        cArea out;
        out.at = reinterpret_cast<unsigned char*>(words.data() + 2);
        out.before = 2;
        std::uint64_t running = 100;
        {
            cBitCursor<TypeParam> in(source.parser);
            ASSERT_TRUE(cDecoders<TypeParam>::logicType1(this->section, in, out, 2, 2, running));
        }
        EXPECT_EQ(words, (std::vector<std::uint64_t>{10, 30, 120, restart ? 101u : 121u, guard}));
        EXPECT_EQ(running, restart ? 101u : 121u);
        EXPECT_EQ(marker(source.parser), marker_value);
    }
}

// ---- doubles --------------------------------------------------------------------------------------

// A block opening with prefix 23 and size 0 delivers zeros until another 23 sets a size;
// skipped values are dropped; in a double block every prefix but 23 means a value.
TYPED_TEST(SST2Blocks, DoubleValues)
{
    // No logic tables: no selector bit.
    cEncoder e(this->books);
    e.newSize(0);
    e.prefix(24);
    e.newSize(8);
    for (unsigned i = 8; i-- > 0;)
        e.byte(static_cast<std::uint32_t>(bitsOf(2.5) >> (8 * i)) & 0xFF);
    e.prefix(7);
    for (unsigned i = 8; i-- > 0;)
        e.byte(static_cast<std::uint32_t>(bitsOf(-1.0) >> (8 * i)) & 0xFF);
    e.newSize(3);
    e.byte(1);
    e.byte(2);
    e.byte(3);
    cBitSource<TypeParam> source(this->finish(e));
    std::vector<std::uint64_t> values(6, guard);
    ASSERT_TRUE(this->section.loadDoubleValuesType3(source.parser, values.data(), 4, 1));
    EXPECT_EQ(values,
              (std::vector<std::uint64_t>{0, bitsOf(2.5), bitsOf(-1.0), 0x010203, guard, guard}));
    EXPECT_EQ(marker(source.parser), marker_value);

    // Fewer than 8 tables: nothing is read.
    const cSectionData seven = standardSection(this->books, 7);
    cBitSource<TypeParam> other(this->finish(e));
    EXPECT_FALSE(seven.loadDoubleValuesType3(other.parser, values.data(), 4, 1));
}

// With six logic tables a selector bit of 1 takes logic table 5 for the block's data, a bit
// of 0 the section's table 5; without a table 5 the choice throws.
TYPED_TEST(SST2Blocks, DataTableChoice)
{
    const cSectionData section = standardSection(this->books, 13, 6);
    for (unsigned selector : {0u, 1u}) {
        cEncoder e(this->books);
        e.out.bit(selector);
        e.prefix(24);
        for (unsigned i = 8; i-- > 0;) {
            const std::uint32_t b = static_cast<std::uint32_t>(bitsOf(6.25) >> (8 * i)) & 0xFF;
            selector == 1 ? e.logicByte(b) : e.byte(b);
        }
        cBitSource<TypeParam> source(this->finish(e));
        std::uint64_t value = guard;
        ASSERT_TRUE(section.loadDoubleValuesType3(source.parser, &value, 1, 0));
        EXPECT_EQ(value, bitsOf(6.25)) << selector;
        EXPECT_EQ(marker(source.parser), marker_value);
    }
    const cSectionData five = standardSection(this->books, 5, 6);
    cBitSource<TypeParam> source(std::string(4, '\0'));
    EXPECT_THROW(static_cast<void>(five.getDataCompressionTable(source.parser)),
                 qv3::cLoggedException);
    cBitSource<TypeParam> one("\x80");
    EXPECT_EQ(&section.getDataCompressionTable(one.parser), &section.mLogicCompressionTables[5]);
}

// The standard form decodes its incidence vector (count + skip entries) first.
TYPED_TEST(SST2Blocks, DoubleValuesWithIncidences)
{
    cEncoder e(this->books);
    for (int i = 0; i < 3; ++i)
        e.step(10);
    for (double d : {1.0, 2.0, 3.0})
        e.doubleValue(d);
    cBitSource<TypeParam> source(this->finish(e));
    std::vector<std::uint64_t> values(3, guard);
    std::vector<std::uint64_t> list(4, guard);
    ASSERT_TRUE(
        this->section.loadDoubleValuesType2Std(source.parser, values.data(), 2, list.data(), 1));
    EXPECT_EQ(list, (std::vector<std::uint64_t>{10, 20, 30, guard}));
    EXPECT_EQ(values, (std::vector<std::uint64_t>{bitsOf(2.0), bitsOf(3.0), guard}));
    EXPECT_EQ(marker(source.parser), marker_value);
}

// The sweep form stores running sums of its values (skipped ones included), with a filter
// only those it names, and at most limit of them.
TYPED_TEST(SST2Blocks, SweepSums)
{
    struct cCase
    {
        const char* name;
        std::uint64_t count;
        std::uint32_t skip;
        std::vector<std::uint64_t> filter;
        std::uint64_t limit;
        std::vector<std::uint64_t> stored;
        unsigned valuesRead;
    };
    const cCase cases[] = {
        {"sums after a skip", 3, 1, {}, 100, {30, 60, 100}, 4},
        {"filter", 4, 0, {1, 9}, 100, {30, 60, 100}, 4},
        {"filter and limit", 4, 0, {1, 9}, 2, {30, 60}, 3},
        {"limit", 4, 0, {}, 1, {10}, 1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cEncoder e(this->books);
        for (std::uint64_t i = 0; i < c.count + c.skip; ++i)
            e.step(1);
        e.newSize(1);
        e.byte(10);
        for (std::uint32_t v : {20, 30, 40})
            e.value(v, 1);
        const std::string bytes = this->finish(e);
        cBitSource<TypeParam> source(bytes);
        std::vector<std::uint64_t> out(2 * 5, guard);
        ASSERT_TRUE(this->section.loadLogicValuesType2Sweep(
            source.parser, reinterpret_cast<char*>(out.data()), 16, c.count, c.skip,
            c.filter.empty() ? nullptr : c.filter.data(), c.filter.size(), c.limit));
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(out[2 * i + 1], guard);
            EXPECT_EQ(out[2 * i], i < c.stored.size() ? c.stored[i] : guard) << i;
        }
        if (c.valuesRead == 4) {
            EXPECT_EQ(marker(source.parser), marker_value);
        }
    }
}

// ---- integers and logic vectors -------------------------------------------------------------------

// An integer element takes the value's bytes, first code most significant, and leaves the
// bytes above the value size; prefix 0 repeats the previous element; above 24 fails.
TYPED_TEST(SST2Blocks, IntegerElements)
{
    cEncoder e(this->books);
    e.newSize(2);
    e.byte(0x12);
    e.byte(0x34);
    e.repeatValues(0, 3);
    e.value(0xABCD, 2);
    e.newSize(9);  // capped at the element size
    for (std::uint32_t b : {1, 2, 3, 4})
        e.byte(b);
    cBitSource<TypeParam> source(this->finish(e));
    std::vector<std::uint32_t> out(7, 0xEEEEEEEE);
    ASSERT_TRUE(this->section.loadInt32ValuesType3(source.parser,
                                                   reinterpret_cast<char*>(out.data()), 4, 6, 0));
    EXPECT_EQ(out, (std::vector<std::uint32_t>{0xEEEE1234, 0xEEEE1234, 0xEEEE1234, 0xEEEE1234,
                                               0xEEEEABCD, 0x01020304, 0xEEEEEEEE}));
    EXPECT_EQ(marker(source.parser), marker_value);

    // Skipped values are read and dropped; a prefix of 25 stops the block.
    cEncoder f(this->books);
    f.value(7, 4);
    f.value(8, 4);
    f.prefix(25);
    cBitSource<TypeParam> other(this->finish(f));
    std::vector<std::uint32_t> two(3, 0xEEEEEEEE);
    EXPECT_FALSE(this->section.loadInt32ValuesType3(other.parser,
                                                    reinterpret_cast<char*>(two.data()), 4, 3, 1));
    EXPECT_EQ(two, (std::vector<std::uint32_t>{8, 0xEEEEEEEE, 0xEEEEEEEE}));

    // A repeat reaching before the first element fails.
    cEncoder g(this->books);
    g.value(5, 4);
    g.repeatValues(1, 1);
    cBitSource<TypeParam> third(this->finish(g));
    EXPECT_FALSE(this->section.loadInt32ValuesType3(third.parser,
                                                    reinterpret_cast<char*>(two.data()), 4, 2, 0));
}

// Logic vectors: with a value size of 4 one bit per character, else two bits ("0", "1",
// "X", "Z"), a code's last character from its lowest bits; codes beyond the width write
// nothing, and a new size caps at the width in characters.
TYPED_TEST(SST2Blocks, LogicVectors)
{
    struct cCase
    {
        const char* name;
        std::uint32_t width;
        std::function<void(cEncoder&)> write;
        std::string out;
    };
    const cCase cases[] = {
        {"width 16, one bit each", 16,
         [](cEncoder& e) {
             e.prefix(24);
             for (std::uint32_t b : {0x80, 0x01, 0xF0, 0x0F})
                 e.byte(b);
         },
         "1000000000000001"},
        {"width 6, two bits each", 6,
         [](cEncoder& e) {
             e.prefix(24);
             e.byte(0x1B);
             e.byte(0xE4);
         },
         "01XZ10"},
        {"a new size beyond the width", 6,
         [](cEncoder& e) {
             e.newSize(10);
             for (std::uint32_t b : {0xFF, 0x02, 0x55, 0x55, 0x55, 0x55})
                 e.byte(b);
         },
         "ZZZZ0X"},
        {"a new size of 4 in a wide vector", 10,
         [](cEncoder& e) {
             e.newSize(4);
             for (std::uint32_t b : {0xAA, 0x03, 0x12, 0x34})
                 e.byte(b);
         },
         "1010101011"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cEncoder e(this->books);
        c.write(e);
        cBitSource<TypeParam> source(this->finish(e));
        std::string out(c.width + 4, '.');
        ASSERT_TRUE(this->section.loadLogicValuesType3(source.parser, out.data(), c.width, 1, 0));
        EXPECT_EQ(out, c.out + std::string(c.width - c.out.size() + 4, '.'));
        EXPECT_EQ(marker(source.parser), marker_value);
    }
}

// The standard logic form: an incidence vector of count + skip entries, then vectors after
// the skipped ones; repeats do not exist there (every prefix but 23 is a value).
TYPED_TEST(SST2Blocks, LogicVectorsWithIncidences)
{
    cEncoder e(this->books);
    e.step(4);
    e.step(4);
    e.step(4);
    e.prefix(0);
    e.byte(0x00);
    e.prefix(24);
    e.byte(0x1B);
    e.prefix(30);
    e.byte(0xE4);
    cBitSource<TypeParam> source(this->finish(e));
    std::string out(9, '.');
    std::vector<std::uint64_t> list(3, guard);
    ASSERT_TRUE(
        this->section.loadLogicValuesType2Std(source.parser, out.data(), 4, 2, list.data(), 1));
    EXPECT_EQ(out, "01XZZX10.");
    EXPECT_EQ(list, (std::vector<std::uint64_t>{4, 8, 12}));
    EXPECT_EQ(marker(source.parser), marker_value);
}

// A block cut short by the end of the file fails through either source alike.
TYPED_TEST(SST2Blocks, EndOfDataFails)
{
    cEncoder e(this->books);
    e.doubleValue(1.0);
    e.doubleValue(2.0);
    std::string bytes = e.out.str();
    bytes.resize(bytes.size() - 2);
    cBitSource<TypeParam> source(bytes);
    std::vector<std::uint64_t> values(2, guard);
    EXPECT_FALSE(this->section.loadDoubleValuesType3(source.parser, values.data(), 2, 0));
    EXPECT_EQ(values[0], bitsOf(1.0));

    cBitSource<TypeParam> headerOnly(std::string(1, '\0'));
    cVariableHeader h;
    EXPECT_FALSE(this->section.parseVariableWithoutData(headerOnly.parser, h.type, h.spare,
                                                        h.small1, h.small2, h.small3, h.count,
                                                        h.length1, h.length2))
        << "a type code of 0 then a count needing bits past the end";
}

}  // namespace

}  // namespace sst2_section_decoders_test
