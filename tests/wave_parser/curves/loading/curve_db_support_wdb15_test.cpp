// Compressed WDB15 sections: word streams of every coding method, table-driven
// corrections and patterns, double sections of two halves and byte sections of symbols,
// each through the stream and the mapped reader.
#include <gtest/gtest.h>

#include <random>

#include "wdb_block_encoder.h"

namespace curve_db_support_wdb15_test
{

namespace
{

using namespace qvtest;
using qv3::cCurvePlotVariable;

template <class Source>
class Wdb15Sections : public cBlockReaderTest<Source>
{};
TYPED_TEST_SUITE(Wdb15Sections, cBitSources, cBitSourceNames);

struct cStreamCase
{
    const char* what;
    cBytes bytes;
    std::uint64_t n;
    bool decodes;
    std::vector<std::uint32_t> words;
};

// Word streams as given bytes: the words stored, or the failure.
TYPED_TEST(Wdb15Sections, WordStreams)
{
    const std::vector<cStreamCase> cases = {
        {"method 1",
         cBytes().be(1000u).bytes({1, 0, 254, 0x00, 0x10, 255, 0xFF, 0xFF, 0xFF, 0xFF}),
         4,
         true,
         {1000, 1000, 1016, 1015}},
        {"method 1 with 253", cBytes().be(1000u).bytes({1, 3, 253, 0}), 4, false, {}},
        {"method 2",
         cBytes().be(7u).bytes({2, 0x00, 0x05, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}),
         4,
         true,
         {7, 12, 12 + 0xFFFE, 12 + 0xFFFE - 2}},
        {"method 4", cBytes().be(5u).bytes({4}).be(0xFFFFFFFFu).be(10u), 3, true, {5, 4, 14}},
        {"method 3", cBytes().be(5u).bytes({3, 0, 0}), 2, false, {}},
        {"one correction of 2", cBytes().be(10u).bytes({129, 26}), 5, true, {10, 12, 14, 16, 18}},
        {"corrections 1 and -1 by index byte A5",
         cBytes().be(100u).bytes({130, 17, 0x01, 17, 0xFF, 0, 0xA5}),
         9,
         true,
         {100, 99, 100, 99, 100, 101, 100, 101, 100}},
        // -256, 65536, -2^31 and 0 by the 2-bit indexes 0 1 2 3.
        {"corrections of every width",
         cBytes().be(0u).bytes(
             {132, 18, 0xFF, 0x00, 19, 0x01, 0x00, 0x00, 20, 0x80, 0, 0, 0, 16, 0, 0x1B}),
         5,
         true,
         {0, 0xFFFFFF00u, 0x0000FF00u, 0x8000FF00u, 0x8000FF00u}},
        {"invalid correction type", cBytes().be(0u).bytes({130, 17, 1, 21, 0, 0}), 3, false, {}},
        {"index past the table", cBytes().be(0u).bytes({131, 25, 26, 27, 0, 0xC0}), 2, false, {}},
        {"pattern method outside its list",
         cBytes().be(0u).bytes({130, 25, 26, 128, 0}),
         2,
         false,
         {}},
        // One pattern of corrections +1 / +10 (bits 1 0 1 1 0 0 0 0): used for every value.
        {"one pattern",
         cBytes().be(0u).bytes({130, 25, 17, 10, 129, 0xB0}),
         10,
         true,
         {0, 10, 11, 21, 31, 32, 33, 34, 35, 45}},
        // Two patterns (all +1, all +2) chosen by 1-bit indexes 0 1 0 ...
        {"two patterns",
         cBytes().be(0u).bytes({130, 25, 26, 130, 0x00, 0xFF, 0x40}),
         13,
         true,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16}},
        {"first word past the block end", cBytes().be(1u).bytes({}), 2, false, {}},
    };
    for (const cStreamCase& c : cases) {
        cBitSource<TypeParam> source(c.bytes.str());
        cCurvePlotVariable curve;
        std::uint32_t* words = prepareValues<std::uint32_t>(curve, c.n);
        const std::uint64_t end =
            std::string(c.what) == "first word past the block end" ? 3 : c.bytes.size();
        const bool decoded = curve.loadDataFromWdb15DbCompressed(
            source.parser, end, reinterpret_cast<float*>(words), c.n);
        EXPECT_EQ(decoded, c.decodes) << c.what;
        if (decoded) {
            for (std::uint64_t i = 0; i < c.n; ++i)
                EXPECT_EQ(valueOf<std::uint32_t>(curve, i), c.words[i]) << c.what << " word " << i;
        }
        EXPECT_TRUE(untouchedFrom<std::uint32_t>(curve, c.n)) << c.what;
    }
}

// The index bytes the values need, (n - 1) / (k b) rounded up, must lie before the block
// end: 3 corrections (4 indexes per byte) and n = 10 need 3 bytes.
TYPED_TEST(Wdb15Sections, IndexBytesMustLieInTheBlock)
{
    // Corrections +1, +2, +3; indexes 0 1 2 0 / 0 1 2 0 / 1.
    const cBytes bytes = cBytes().be(0u).bytes({131, 25, 26, 27, 0, 0x18, 0x18, 0x40, 0x77});
    for (std::uint64_t bytesOfIndexes : {2u, 3u}) {
        cBitSource<TypeParam> source(bytes.str());
        cCurvePlotVariable curve;
        std::uint32_t* words = prepareValues<std::uint32_t>(curve, 10);
        const std::uint64_t end = 9 + bytesOfIndexes;
        EXPECT_EQ(curve.loadDataFromWdb15DbCompressed(source.parser, end,
                                                      reinterpret_cast<float*>(words), 10),
                  bytesOfIndexes == 3);
        if (bytesOfIndexes == 3) {
            EXPECT_EQ(valueOf<std::uint32_t>(curve, 4), 7u);
            EXPECT_EQ(valueOf<std::uint32_t>(curve, 9), 16u);
        }
    }
}

// Long streams written by the test encoder decode word for word, with every kind of
// difference, through both coding methods with lengths.
TYPED_TEST(Wdb15Sections, LongEncodedStreams)
{
    std::mt19937 random(7);
    std::vector<std::uint32_t> words(20000);
    words[0] = 0x3FF00000u;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const unsigned kind = random() % 4;
        const std::uint32_t step = kind == 0   ? random() % 253
                                   : kind == 1 ? random() % 0x10000
                                   : kind == 2 ? 0xFFFFu
                                               : static_cast<std::uint32_t>(random());
        words[i] = words[i - 1] + step;
    }
    for (unsigned method : {1u, 2u, 4u}) {
        const cBytes bytes = wordStream(words, method);
        cBitSource<TypeParam> source(bytes.str());
        cCurvePlotVariable curve;
        std::uint32_t* values = prepareValues<std::uint32_t>(curve, words.size());
        ASSERT_TRUE(curve.loadDataFromWdb15DbCompressed(
            source.parser, bytes.size(), reinterpret_cast<float*>(values), words.size()))
            << method;
        for (std::size_t i = 0; i < words.size(); ++i)
            ASSERT_EQ(valueOf<std::uint32_t>(curve, i), words[i])
                << "method " << method << " " << i;
        EXPECT_TRUE(untouchedFrom<std::uint32_t>(curve, words.size()));
    }
}

// Double sections: one value is a plain big-endian double; several are a high-half stream
// and, when 8 or more bytes follow it in the block, a low-half stream.
TYPED_TEST(Wdb15Sections, DoubleSections)
{
    const std::vector<double> values = {1.0, 1.0 + 1e-12, -3.25, 1e-300};
    const cBytes both = doubleSection(values, 1);
    const cBytes highOnly = wordStream({0x3FF00000u, 0x40000000u}, 4);
    struct cCase
    {
        const char* what;
        cBytes bytes;
        std::uint64_t blockEnd;
        std::vector<double> expected;
    };
    const cCase cases[] = {
        {"one value", cBytes().be(-7.5), 8, {-7.5}},
        {"both halves", both, both.size(), values},
        {"high halves, 7 bytes to the end",
         cBytes(highOnly).bytes({9, 9, 9, 9, 9, 9, 9}),
         highOnly.size() + 7,
         {1.0, 2.0}},
        {"high halves at the end", highOnly, highOnly.size(), {1.0, 2.0}},
    };
    for (const cCase& c : cases) {
        cBitSource<TypeParam> source(c.bytes.str());
        cCurvePlotVariable curve;
        double* destination = prepareValues<double>(curve, c.expected.size());
        EXPECT_TRUE(curve.loadDataFromWdb15DbDoubleSection(source.parser, c.blockEnd, destination,
                                                           c.expected.size()))
            << c.what;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_TRUE(sameBits(valueOf<double>(curve, i), c.expected[i])) << c.what << " " << i;
        EXPECT_TRUE(untouchedFrom<double>(curve, c.expected.size())) << c.what;
    }
}

// Byte sections: plain bytes, one symbol for all, indexes into symbols or into patterns.
TYPED_TEST(Wdb15Sections, CharSections)
{
    struct cCase
    {
        const char* what;
        cBytes bytes;
        std::uint64_t n;
        bool decodes;
        std::vector<std::uint8_t> expected;
    };
    const cCase cases[] = {
        {"plain", cBytes().bytes({0, 4, 5, 6}), 3, true, {4, 5, 6}},
        {"plain past the end", cBytes().bytes({0, 4}), 3, false, {}},
        {"one symbol", cBytes().bytes({129, 3}), 5, true, {3, 3, 3, 3, 3}},
        {"two symbols by index",
         cBytes().bytes({130, 'L', 'H', 0, 0x5A}),
         8,
         true,
         {'L', 'H', 'L', 'H', 'H', 'L', 'H', 'L'}},
        {"five symbols, 4-bit indexes",
         cBytes().bytes({133, 1, 2, 3, 4, 5, 0, 0x40, 0x12}),
         3,
         true,
         {5, 1, 2}},
        {"symbol index past the table",
         cBytes().bytes({133, 1, 2, 3, 4, 5, 0, 0x50}),
         1,
         false,
         {}},
        {"patterns of symbols",
         cBytes().bytes({130, 'a', 'b', 130, 0x0F, 0xF0, 0x80}),
         16,
         true,
         {'b', 'b', 'b', 'b', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'b', 'b', 'b', 'b'}},
        {"method outside its list", cBytes().bytes({128, 1}), 2, false, {}},
        {"pattern method outside its list", cBytes().bytes({130, 1, 2, 5}), 2, false, {}},
    };
    for (const cCase& c : cases) {
        cBitSource<TypeParam> source(c.bytes.str());
        cCurvePlotVariable curve;
        std::uint8_t* destination = prepareValues<std::uint8_t>(curve, c.n);
        EXPECT_EQ(curve.loadDataFromWdb15DbCharSection(source.parser, c.bytes.size(), destination,
                                                       c.n, 1),
                  c.decodes)
            << c.what;
        for (std::size_t i = 0; c.decodes && i < c.n; ++i)
            EXPECT_EQ(valueOf<std::uint8_t>(curve, i), c.expected[i]) << c.what << " " << i;
        EXPECT_TRUE(untouchedFrom<std::uint8_t>(curve, c.n)) << c.what;
    }
}

// A section of count 0 stores nothing and reads nothing.
TYPED_TEST(Wdb15Sections, EmptySections)
{
    cBitSource<TypeParam> source(cBytes().be(1.0).str());
    cCurvePlotVariable curve;
    double* destination = prepareValues<double>(curve, 0);
    EXPECT_TRUE(curve.loadDataFromWdb15DbDoubleSection(source.parser, 8, destination, 0));
    EXPECT_TRUE(curve.loadDataFromWdb15DbCompressed(source.parser, 8, destination, 0, false));
    EXPECT_TRUE(curve.loadDataFromWdb15DbCharSection(
        source.parser, 8, reinterpret_cast<std::uint8_t*>(destination), 0, 1));
    EXPECT_TRUE(untouchedFrom<double>(curve, 0));
}

}  // namespace

}  // namespace curve_db_support_wdb15_test
