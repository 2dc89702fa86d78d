// Value buffer of a curve: appends and readers of every layout.
#include "wave_parser/curves/buffers/curve_plot_data.h"

#include <gtest/gtest.h>

#include "../../support/curve_buffer_access.h"

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "base/core/logged_exception.h"

namespace curve_plot_data_append_test
{

using qv3::cCurvePlotData;

namespace
{

using qvtest::putAt;
using qvtest::valueAt;

std::vector<double> doublesOf(const cCurvePlotData& data)
{
    std::vector<double> values(data.usedBytes / 8);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = valueAt<double>(data, i * 8);
    return values;
}

cCurvePlotData pairBuffer(std::uint32_t elementSize)
{
    cCurvePlotData data;
    data.elementSize = elementSize;
    data.allowGrowth = true;
    return data;
}

// Records of 9 bytes (u64 position, uint8 value) at the given positions.
cCurvePlotData sparseRecords(const std::vector<std::uint64_t>& positions)
{
    cCurvePlotData data;
    data.elementSize = 9;
    data.allowGrowth = true;
    for (std::size_t i = 0; i < positions.size(); ++i)
        data.pushBackSparseValuePair(positions[i], static_cast<std::uint8_t>(10 + i));
    return data;
}

constexpr std::uint64_t noPosition = std::numeric_limits<std::uint64_t>::max();

}  // namespace

// The first pair allocates 1024 pairs: x block from 0, y block from the middle.
TEST(CurvePlotDataPairs, FirstPairAndBalancing)
{
    cCurvePlotData data = pairBuffer(16);
    data.pushBackValuePair(1.5, 2.5);
    EXPECT_EQ(data.getAllocatedBytes(), 16384u);
    EXPECT_EQ(data.usedBytes, 16u);
    EXPECT_EQ(valueAt<double>(data, 0), 1.5);
    EXPECT_EQ(valueAt<double>(data, 8192), 2.5);
    data.balanceParameterizedValues(0.0, 0.0);
    EXPECT_EQ(valueAt<double>(data, 8), 2.5);
    // Balancing twice changes nothing.
    data.balanceParameterizedValues(0.0, 0.0);
    EXPECT_EQ(valueAt<double>(data, 8), 2.5);
}

// The 1025th pair doubles the capacity and moves the y block to its new place.
TEST(CurvePlotDataPairs, GrowthMovesTheYBlock)
{
    cCurvePlotData data = pairBuffer(16);
    for (int i = 0; i < 1024; ++i)
        data.pushBackValuePair(static_cast<double>(i), -static_cast<double>(i));
    EXPECT_EQ(data.getAllocatedBytes(), 16384u);
    data.pushBackValuePair(1024.0, -1024.0);
    EXPECT_EQ(data.getAllocatedBytes(), 32768u);
    EXPECT_EQ(valueAt<double>(data, 8192), 1024.0);
    EXPECT_EQ(valueAt<double>(data, 24576), -1024.0);
    for (int i : {0, 1, 1023})
        EXPECT_EQ(valueAt<double>(data, 16384 + i * 8), -static_cast<double>(i)) << i;
    data.balanceParameterizedValues(0.0, 0.0);
    for (int i : {0, 1023, 1024}) {
        EXPECT_EQ(valueAt<double>(data, i * 8), static_cast<double>(i));
        EXPECT_EQ(valueAt<double>(data, 1025 * 8 + i * 8), -static_cast<double>(i));
    }
}

// Every pair type allocates room for 1024 pairs of its width first.
TEST(CurvePlotDataPairs, FirstAllocationPerPairType)
{
    struct Case
    {
        const char* types;
        std::uint32_t pair;
        void (*append)(cCurvePlotData&);
    };
    const Case cases[] = {
        {"uint32/float", 8, [](cCurvePlotData& d) { d.pushBackValuePair(1u, 2.f); }},
        {"float/float", 8, [](cCurvePlotData& d) { d.pushBackValuePair(1.f, 2.f); }},
        {"float/float complex", 12,
         [](cCurvePlotData& d) { d.pushBackValuePair(1.f, qv3::float_complex(2, 3)); }},
        {"double/double", 16, [](cCurvePlotData& d) { d.pushBackValuePair(1.0, 2.0); }},
        {"uint64/double", 16, [](cCurvePlotData& d) { d.pushBackValuePair(1ULL, 2.0); }},
        {"double/double complex", 24,
         [](cCurvePlotData& d) { d.pushBackValuePair(1.0, qv3::double_complex(2, 3)); }},
        {"uint64/char", 9, [](cCurvePlotData& d) { d.pushBackValuePair(1ULL, 'h'); }},
        {"double/char", 9, [](cCurvePlotData& d) { d.pushBackValuePair(1.0, 'h'); }},
    };
    for (const Case& c : cases) {
        cCurvePlotData data = pairBuffer(c.pair);
        c.append(data);
        EXPECT_EQ(data.getAllocatedBytes(), 1024u * c.pair) << c.types;
        EXPECT_EQ(data.usedBytes, c.pair) << c.types;
    }
}

// Without growth a full pair buffer drops further pairs.
TEST(CurvePlotDataPairs, FullBufferWithoutGrowthDropsPairs)
{
    cCurvePlotData data;
    data.elementSize = 8;
    data.resize(2);
    data.pushBackValuePair(1.f, 10.f);
    data.pushBackValuePair(2.f, 20.f);
    data.pushBackValuePair(3.f, 30.f);
    EXPECT_EQ(data.usedBytes, 16u);
    data.balanceParameterizedValues(0.f, 0.f);
    const float expected[4] = {1, 2, 10, 20};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(valueAt<float>(data, i * 4), expected[i]);
}

// Pairs appended to a compact buffer with spare room land behind the others.
TEST(CurvePlotDataPairs, AppendToCompactBufferWithSpareRoom)
{
    cCurvePlotData data = pairBuffer(16);
    data.pushBackParameterizedValues({1, 10, 2, 20});
    data.pushBackParameterizedValues({3, 30});
    ASSERT_GT(data.getAllocatedBytes(), data.usedBytes);
    data.pushBackValuePair(4.0, 40.0);
    data.balanceParameterizedValues(0.0, 0.0);
    EXPECT_EQ(doublesOf(data), (std::vector<double>{1, 2, 3, 4, 10, 20, 30, 40}));
    // And a batch after single pairs goes to the compact form as well.
    data.pushBackValuePair(5.0, 50.0);
    data.pushBackParameterizedValues({6, 60});
    EXPECT_EQ(doublesOf(data), (std::vector<double>{1, 2, 3, 4, 5, 6, 10, 20, 30, 40, 50, 60}));
}

// unbalance moves the y block behind room for every pair; overwriting writes where
// the blocks are.
TEST(CurvePlotDataPairs, UnbalanceAndOverwrite)
{
    cCurvePlotData data;
    data.elementSize = 16;
    data.resize(4);
    data.setSize(2);
    const double compact[4] = {1, 2, 10, 20};
    for (int i = 0; i < 4; ++i)
        putAt(data, i * 8, compact[i]);
    data.overwriteValuePair(1, 2.5, 25.0);
    EXPECT_EQ(valueAt<double>(data, 8), 2.5);
    EXPECT_EQ(valueAt<double>(data, 24), 25.0);
    data.unbalanceParameterizedValues(0.0, 0.0);
    EXPECT_EQ(valueAt<double>(data, 32), 10.0);
    EXPECT_EQ(valueAt<double>(data, 40), 25.0);
    data.overwriteValuePair(0, 1.5, 15.0);
    data.overwriteValuePair(2, 9.0, 9.0);  // beyond the values: nothing written
    EXPECT_EQ(valueAt<double>(data, 0), 1.5);
    EXPECT_EQ(valueAt<double>(data, 32), 15.0);
    data.pushBackValuePair(3.0, 30.0);
    data.balanceParameterizedValues(0.0, 0.0);
    EXPECT_EQ(doublesOf(data), (std::vector<double>{1.5, 2.5, 3, 15, 25, 30}));
    EXPECT_TRUE(data.checkValuePairSize(0.0, 0.0));
}

// Logic vectors with their own x: 8-byte x, then w state bytes per point.
TEST(CurvePlotDataPairs, ParameterizedLogicVectors)
{
    cCurvePlotData data = pairBuffer(11);
    data.pushBackValueVectorPair(0.5, std::vector<char>{'1', '0', 'z'});
    data.pushBackValueVectorPair(1.5, std::vector<char>{'x', '1', '1'});
    EXPECT_EQ(data.getAllocatedBytes(), 1024u * 11);
    data.balanceParameterizedValueVector(0.0, 'c', 3);
    std::string states;
    double x = -1;
    data.getParameterizedSparseValueVectorPair(1, x, states);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(states, "x11");
    data.getParameterizedLogicValue(0, states);
    EXPECT_EQ(states, "10z");
    data.getParameterizedSparseValueVectorPair(2, x, states);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(states, "");
    data.getParameterizedLogicValue(2, states);
    EXPECT_EQ(states, "");
}

// Dense vectors of floats or doubles: u32 count, then the elements.
TEST(CurvePlotDataAppend, ValueVectorRecords)
{
    cCurvePlotData data;
    data.elementSize = 4;
    data.allowGrowth = true;
    data.pushBackValueVector(std::vector<float>{1.5f, 2.5f});
    data.pushBackValueVector(std::vector<double>{});
    data.pushBackValueVector(std::vector<double>{3.25});
    EXPECT_EQ(data.usedBytes, 4u + 8 + 4 + 4 + 8);
    EXPECT_EQ(valueAt<std::uint32_t>(data, 0), 2u);
    EXPECT_EQ(valueAt<float>(data, 8), 2.5f);
    EXPECT_EQ(valueAt<std::uint32_t>(data, 12), 0u);
    EXPECT_EQ(valueAt<std::uint32_t>(data, 16), 1u);
    EXPECT_EQ(valueAt<double>(data, 20), 3.25);

    // A record that does not fit is dropped whole.
    cCurvePlotData full;
    full.elementSize = 4;
    full.resize(2);
    full.pushBackValueVector(std::vector<float>{1.f, 2.f});
    EXPECT_EQ(full.usedBytes, 0u);
}

// A record is appended only when its position differs from the last one.
TEST(CurvePlotDataSparse, LastSparseValuePairSkipsRepeatedPositions)
{
    cCurvePlotData data;
    data.elementSize = 9;
    data.allowGrowth = true;
    const std::uint64_t positions[5] = {0, 0, 5, 5, 7};
    for (int i = 0; i < 5; ++i)
        data.pushBackLastSparseValuePair(positions[i], static_cast<std::uint8_t>(i));
    EXPECT_EQ(data.getNumberOfValues(), 3u);
    EXPECT_EQ(data.getAllocatedBytes(), 9216u);
    const std::uint64_t kept[3] = {0, 5, 7};
    const std::uint8_t values[3] = {0, 2, 4};
    for (int i = 0; i < 3; ++i) {
        std::uint64_t position = 99;
        std::uint8_t value = 99;
        data.getSparseValuePair(i, position, value);
        EXPECT_EQ(position, kept[i]);
        EXPECT_EQ(value, values[i]);
    }
    std::uint64_t position = 99;
    std::uint8_t value = 99;
    data.getSparseValuePair(3, position, value);
    EXPECT_EQ(position, 99u);
    EXPECT_EQ(value, 99u);

    // The first record is kept whatever its position.
    cCurvePlotData first;
    first.elementSize = 9;
    first.allowGrowth = true;
    first.pushBackLastSparseValuePair(4294967295ULL, 1);
    EXPECT_EQ(first.getNumberOfValues(), 1u);
}

// The record that covers a sample, found from a hint.
TEST(CurvePlotDataSparse, FindRecordCoveringSample)
{
    struct Case
    {
        std::uint64_t sample;
        std::uint64_t hint;
        bool exact;
        std::uint64_t hintAfter;
        std::uint8_t value;  // 0: output untouched
    };
    const Case cases[] = {
        {6, 0, false, 1, 11}, {9, 0, true, 2, 12},  {12, 0, false, 3, 0}, {0, 0, true, 0, 10},
        {4, 2, true, 1, 11},  {3, 2, false, 0, 10}, {8, 3, false, 1, 11}, {9, 100, true, 2, 12},
        {5, 1, false, 1, 11}, {4, 1, true, 1, 11},
    };
    const cCurvePlotData data = sparseRecords({0, 4, 9});
    for (const Case& c : cases) {
        std::uint64_t hint = c.hint;
        std::uint8_t value = 0;
        EXPECT_EQ(data.findSparseValuePair(c.sample, hint, value), c.exact)
            << c.sample << "@" << c.hint;
        EXPECT_EQ(hint, c.hintAfter) << c.sample << "@" << c.hint;
        EXPECT_EQ(value, c.value) << c.sample << "@" << c.hint;
    }

    // A sample before the first record finds nothing.
    const cCurvePlotData late = sparseRecords({3, 6});
    std::uint64_t hint = 1;
    std::uint8_t value = 0;
    EXPECT_FALSE(late.findSparseValuePair(1, hint, value));
    EXPECT_EQ(hint, 0u);
    EXPECT_EQ(value, 0u);

    cCurvePlotData empty;
    empty.elementSize = 9;
    hint = 5;
    EXPECT_FALSE(empty.findSparseValuePair(1, hint, value));
    EXPECT_EQ(hint, 5u);
}

// Interleaved records: 8-byte position then the payload; found like sparse pairs.
TEST(CurvePlotDataSparse, InterleavedRecords)
{
    cCurvePlotData data;
    data.elementSize = 11;
    data.allowGrowth = true;
    data.pushBackInterleavedSparseValueVectorPair(2ULL, "10z", 3);
    data.pushBackInterleavedSparseValueVectorPair(5ULL, "1", 1);     // padded with zero bytes
    data.pushBackInterleavedSparseValueVectorPair(8ULL, "0110", 4);  // cut to the record
    EXPECT_EQ(data.getAllocatedBytes(), 1024u * 11);
    EXPECT_EQ(data.getNumberOfValues(), 3u);
    std::uint64_t position = 0;
    std::string states;
    data.getInterleavedSparseValueVectorPair(1, position, states);
    EXPECT_EQ(position, 5u);
    EXPECT_EQ(states, std::string("1\0\0", 3));
    data.getInterleavedSparseValueVectorPair(2, position, states);
    EXPECT_EQ(states, "011");
    data.getInterleavedSparseValueVectorPair(3, position, states);
    EXPECT_EQ(position, noPosition);
    EXPECT_EQ(states, "");

    std::uint64_t hint = 0;
    EXPECT_FALSE(data.findInterleavedSparseValueVectorPair(4, hint, states));
    EXPECT_EQ(hint, 0u);
    EXPECT_EQ(states, "10z");
    EXPECT_TRUE(data.findInterleavedSparseValueVectorPair(8, hint, states));
    EXPECT_EQ(hint, 2u);
    EXPECT_EQ(states, "011");

    cCurvePlotData doubles;
    doubles.elementSize = 9;
    doubles.allowGrowth = true;
    doubles.pushBackInterleavedSparseValueVectorPair(0.25, "h", 1);
    doubles.pushBackInterleavedSparseValueVectorPair(-3LL, "l", 1);
    EXPECT_EQ(valueAt<double>(doubles, 0), 0.25);
    EXPECT_EQ(valueAt<long long>(doubles, 9), -3);
    EXPECT_EQ(doubles.getAllocatedBytes(), 9216u);
}

// Sparse logic vectors: a u64 position block, then the state vectors.
TEST(CurvePlotDataSparse, SparseLogicVectors)
{
    cCurvePlotData data;
    data.setSize(3, 10);
    const std::uint64_t positions[3] = {0, 3, 7};
    const char* vectors[3] = {"01", "1z", "xx"};
    for (int i = 0; i < 3; ++i) {
        putAt(data, i * 8, positions[i]);
        std::memcpy(data.getBuffer() + 24 + i * 2, vectors[i], 2);
    }
    std::uint64_t position = 0;
    std::string states;
    data.getSparseValueVectorPair(1, position, states);
    EXPECT_EQ(position, 3u);
    EXPECT_EQ(states, "1z");
    data.getSparseValueVectorPair(3, position, states);
    EXPECT_EQ(position, noPosition);
    EXPECT_EQ(states, "");
    std::uint64_t hint = 2;
    EXPECT_FALSE(data.findSparseValueVectorPair(5, hint, states));
    EXPECT_EQ(hint, 1u);
    EXPECT_EQ(states, "1z");
    EXPECT_TRUE(data.findSparseValueVectorPair(7, hint, states));
    EXPECT_EQ(states, "xx");
}

// A string record: u64 length, then the bytes; string appends always grow.
TEST(CurvePlotDataStrings, StringRecords)
{
    cCurvePlotData data;
    data.pushBackStringValue("abc");
    EXPECT_EQ(data.getAllocatedBytes(), 112u);
    EXPECT_EQ(data.usedBytes, 11u);
    EXPECT_EQ(data.nbOfValues, 1u);
    EXPECT_EQ(valueAt<std::uint32_t>(data, 0), 3u);
    EXPECT_EQ(valueAt<std::uint32_t>(data, 4), 0u);
    EXPECT_EQ(std::string(data.getBuffer() + 8, 3), "abc");
    data.pushBackStringValue("");
    data.pushBackStringValue("hello");
    const char* expected[4] = {"abc", "", "hello", ""};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(data.getStringValue(i), expected[i]) << i;

    std::uint64_t offset = 0;
    std::string text;
    for (int i = 0; i < 3; ++i) {
        data.getStringValueAtPosition(offset, text);
        EXPECT_EQ(text, expected[i]);
    }
    EXPECT_EQ(offset, data.usedBytes);
}

// Lengths are not trusted: a record that runs past the used bytes reads as "".
TEST(CurvePlotDataStrings, CorruptLengthsStayInsideTheBuffer)
{
    cCurvePlotData data;
    data.pushBackStringValue("abc");
    data.pushBackStringValue("defg");
    putAt<std::uint64_t>(data, 11, 1000000);  // second record's length
    EXPECT_EQ(data.getStringValue(0), "abc");
    EXPECT_EQ(data.getStringValue(1), "");
    std::uint64_t offset = 11;
    std::string text = "old";
    data.getStringValueAtPosition(offset, text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(offset, data.usedBytes);
    offset = data.usedBytes + 100;
    data.getStringValueAtPosition(offset, text);
    EXPECT_EQ(offset, data.usedBytes);

    // The walk to a later string stops at a broken record too.
    data.nbOfValues = 10;
    EXPECT_EQ(data.getStringValue(5), "");
}

// String vectors: u64 count, then the strings; the count follows the strings' growth.
TEST(CurvePlotDataStrings, StringVectors)
{
    cCurvePlotData data;
    data.pushBackStringVector({"a", "bc"});
    data.pushBackStringVector({});
    data.pushBackStringVector({"def"});
    EXPECT_EQ(data.nbOfValues, 3u);
    EXPECT_EQ(data.elementSize, 8u);
    struct Case
    {
        std::uint64_t index;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases = {{0, {"a", "bc"}}, {1, {}}, {2, {"def"}}, {3, {}}};
    for (const Case& c : cases) {
        std::vector<std::string> texts = {"stale"};
        data.getStringVector(c.index, texts);
        EXPECT_EQ(texts, c.texts) << c.index;
    }
    std::vector<std::string> all;
    std::uint64_t offset = 0;
    while (offset < data.usedBytes)
        data.getStringVectorAtPosition(offset, all);
    EXPECT_EQ(all, (std::vector<std::string>{"a", "bc", "def"}));

    // A count larger than the strings that follow stops at the used bytes.
    putAt<std::uint64_t>(data, 0, 1ULL << 40);
    offset = 0;
    all.clear();
    data.getStringVectorAtPosition(offset, all);
    EXPECT_EQ(offset, data.usedBytes);
    EXPECT_LE(all.size(), 4u);
}

// Constant-size strings are cut or padded to the element size.
TEST(CurvePlotDataStrings, ConstantSizeStrings)
{
    cCurvePlotData data;
    data.elementSize = 4;
    data.pushBackConstantSizeString("ab");
    EXPECT_EQ(data.getAllocatedBytes(), 4u);
    EXPECT_EQ(std::string(data.getBuffer(), 4), std::string("ab\0\0", 4));
    data.pushBackConstantSizeString("abcdef");
    data.pushBackConstantSizeString("");
    EXPECT_EQ(data.getAllocatedBytes(), 16u);
    EXPECT_EQ(data.nbOfValues, 0u);
    const char* expected[4] = {"ab", "abcd", "", ""};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(data.getConstantSizeStringValue(i), expected[i]) << i;
    std::string text = "stale";
    data.getConstantSizeStringValue(7, text);
    EXPECT_EQ(text, "");
}

// A uint32 string table: end offsets, then the characters; ends past the block are cut.
TEST(CurvePlotDataStrings, Uint32StringTable)
{
    cCurvePlotData data;
    data.elementSize = 1;
    data.resizeStorage(21);
    const std::uint32_t ends[3] = {2, 5, 9};
    for (int i = 0; i < 3; ++i)
        putAt(data, i * 4, ends[i]);
    std::memcpy(data.getBuffer() + 12, "abcdefghi", 9);
    data.usedBytes = 21;
    data.nbOfValues = 3;
    const char* expected[4] = {"ab", "cde", "fghi", ""};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(data.getUint32StringValue(i), expected[i]) << i;
    data.usedBytes = 19;  // the last two characters lie beyond the used bytes
    EXPECT_EQ(data.getUint32StringValue(2), "fg");
    putAt<std::uint32_t>(data, 4, 1);  // an end below the previous one
    EXPECT_EQ(data.getUint32StringValue(1), "");
    data.nbOfValues = 6;  // a table larger than the used bytes
    EXPECT_EQ(data.getUint32StringValue(0), "");
}

// insertValue inserts before an existing value; at or past the end it throws.
TEST(CurvePlotDataAppend, InsertValue)
{
    std::vector<std::string> messages;
    static std::vector<std::string>* sink = nullptr;
    sink = &messages;
    qv3::cLoggedException::setNoclMessageObserver(
        [](const std::string& message, const std::string& detail) {
            sink->push_back(message + "|" + detail);
        });

    cCurvePlotData data;
    data.resize(4);
    for (double v : {1.0, 2.0, 3.0})
        data.pushBackValue(v);
    data.insertValue(1, 1.5);
    EXPECT_EQ(doublesOf(data), (std::vector<double>{1, 1.5, 2, 3}));
    // Full, growth off: nothing inserted.
    data.insertValue(0, 0.5);
    EXPECT_EQ(doublesOf(data), (std::vector<double>{1, 1.5, 2, 3}));
    EXPECT_THROW(data.insertValue(4, 9.0), qv3::cLoggedException);
    EXPECT_EQ(doublesOf(data), (std::vector<double>{1, 1.5, 2, 3}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "EXCEPTION : cCurvePlotData::insertValue|");
    data.allowGrowth = true;
    data.insertValue(0, 0.5);
    EXPECT_EQ(doublesOf(data), (std::vector<double>{0.5, 1, 1.5, 2, 3}));
    EXPECT_EQ(data.getAllocatedBytes(), 32u + 8192u);

    cCurvePlotData empty;
    EXPECT_THROW(empty.insertValue(0, 1.0), qv3::cLoggedException);
    qv3::cLoggedException::setNoclMessageObserver(nullptr);
}

// The trailing run of equal values goes when it lies above x.
TEST(CurvePlotDataAppend, PopLastValue)
{
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        std::vector<double> values;
        double x;
        std::size_t kept;
    };
    const std::vector<Case> cases = {
        {{1, 3, 3, 3}, 2.0, 1},  {{1, 3, 2, 3}, 2.0, 3}, {{1, 2}, 2.0, 2},
        {{3, 3}, 2.0, 0},        {{}, 2.0, 0},           {{1, notANumber}, 0.0, 2},
        {{1, 5}, notANumber, 2}, {{5, 4, 4}, 3.0, 1},
    };
    for (const Case& c : cases) {
        cCurvePlotData data;
        data.allowGrowth = true;
        for (double v : c.values)
            data.pushBackValue(v);
        data.popLastValue(c.x);
        EXPECT_EQ(data.getNumberOfValues(), c.kept) << c.values.size() << " " << c.x;
    }
}

// repeatPreviousValue copies the last value and grows by 1000 values first.
TEST(CurvePlotDataAppend, RepeatPreviousValue)
{
    cCurvePlotData data;
    data.allowGrowth = true;
    data.repeatPreviousValue();  // nothing to repeat
    EXPECT_EQ(data.usedBytes, 0u);
    data.resize(1);
    data.pushBackValue(2.5);
    data.repeatPreviousValue();  // full, growth off
    EXPECT_EQ(data.getNumberOfValues(), 1u);
    data.allowGrowth = true;
    data.repeatPreviousValues(3);
    EXPECT_EQ(doublesOf(data), (std::vector<double>{2.5, 2.5, 2.5, 2.5}));
    EXPECT_EQ(data.getAllocatedBytes(), 8u + 8000u);
}

// pushBackValues copies element-size bytes per double; an exact fit needs no growth.
TEST(CurvePlotDataAppend, PushBackValues)
{
    cCurvePlotData data;
    data.resize(3);
    data.pushBackValues({1, 2, 3});
    EXPECT_EQ(doublesOf(data), (std::vector<double>{1, 2, 3}));
    data.pushBackValues({4});
    EXPECT_EQ(data.getNumberOfValues(), 3u);
    data.allowGrowth = true;
    data.pushBackValues({4, 5});
    EXPECT_EQ(doublesOf(data), (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(data.getAllocatedBytes(), 48u);

    cCurvePlotData narrow;
    narrow.elementSize = 4;
    narrow.allowGrowth = true;
    narrow.pushBackValues({1.0, 2.0});
    EXPECT_EQ(narrow.usedBytes, 8u);
    const double one = 1.0;
    EXPECT_EQ(std::memcmp(narrow.getBuffer(), &one, 4), 0);
}

// Batches of (x, y) pairs go to the compact layout and report the points stored; other
// element sizes are ignored.
TEST(CurvePlotDataAppend, ParameterizedBatches)
{
    cCurvePlotData ignored = pairBuffer(4);
    EXPECT_EQ(ignored.pushBackParameterizedValues({1, 2}), 0u);
    EXPECT_EQ(ignored.usedBytes, 0u);

    cCurvePlotData data = pairBuffer(16);
    // The incomplete pair is ignored.
    EXPECT_EQ(data.pushBackParameterizedValues({1, 10, 2, 20, 99}), 2u);
    EXPECT_EQ(data.getAllocatedBytes(), 32u);
    EXPECT_EQ(doublesOf(data), (std::vector<double>{1, 2, 10, 20}));
    EXPECT_EQ(data.pushBackParameterizedValues({3, 30}), 1u);
    EXPECT_EQ(doublesOf(data), (std::vector<double>{1, 2, 3, 10, 20, 30}));
    EXPECT_EQ(data.getAllocatedBytes(), 64u);
    data.pushBackParameterizedValues({4, 40});  // fits into the spare room
    EXPECT_EQ(data.getAllocatedBytes(), 64u);
    EXPECT_EQ(doublesOf(data), (std::vector<double>{1, 2, 3, 4, 10, 20, 30, 40}));

    // Without growth only what the room holds is stored, and the count says so.
    cCurvePlotData fixed;
    fixed.elementSize = 16;
    fixed.resize(1);
    EXPECT_EQ(fixed.pushBackParameterizedValues({1, 10, 2, 20}), 1u);
    EXPECT_EQ(doublesOf(fixed), (std::vector<double>{1, 10}));
    EXPECT_EQ(fixed.pushBackParameterizedValues({3, 30}), 0u);
    EXPECT_EQ(fixed.usedBytes, 16u);

    cCurvePlotData complex = pairBuffer(24);
    EXPECT_EQ(complex.pushBackParameterizedComplexValues({1, 10, -10, 2, 20, -20}), 2u);
    complex.pushBackParameterizedComplexValues({3, 30, -30});
    EXPECT_EQ(doublesOf(complex), (std::vector<double>{1, 2, 3, 10, -10, 20, -20, 30, -30}));
    cCurvePlotData complexIgnored = pairBuffer(16);
    EXPECT_EQ(complexIgnored.pushBackParameterizedComplexValues({1, 2, 3}), 0u);
    EXPECT_EQ(complexIgnored.usedBytes, 0u);
}

// The single-precision layouts a change of data type leaves (code 29: float x and y,
// element size 8; code 31: float x and float complex y, 12) take batches as rounded floats.
TEST(CurvePlotDataAppend, ParameterizedFloatBatches)
{
    const auto floatsOf = [](const cCurvePlotData& data) {
        std::vector<float> values(data.usedBytes / 4);
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = valueAt<float>(data, i * 4);
        return values;
    };
    cCurvePlotData real = pairBuffer(8);
    EXPECT_EQ(real.pushBackParameterizedValues({1, 10, 2, 0.1}), 2u);
    EXPECT_EQ(real.pushBackParameterizedValues({3, 30}), 1u);
    EXPECT_EQ(floatsOf(real), (std::vector<float>{1, 2, 3, 10, 0.1f, 30}));

    cCurvePlotData complex = pairBuffer(12);
    EXPECT_EQ(complex.pushBackParameterizedComplexValues({1, 10, -10}), 1u);
    EXPECT_EQ(complex.pushBackParameterizedComplexValues({2, 20, -20, 3, 30, -30}), 2u);
    EXPECT_EQ(floatsOf(complex), (std::vector<float>{1, 2, 3, 10, -10, 20, -20, 30, -30}));
    // A real batch does not go into the complex layout, nor a complex one into the real.
    EXPECT_EQ(complex.pushBackParameterizedValues({4, 40}), 0u);
    EXPECT_EQ(real.pushBackParameterizedComplexValues({4, 40, 0}), 0u);

    // Without growth the room decides.
    cCurvePlotData fixed;
    fixed.elementSize = 8;
    fixed.resize(2);
    EXPECT_EQ(fixed.pushBackParameterizedValues({1, 10, 2, 20, 3, 30}), 2u);
    EXPECT_EQ(floatsOf(fixed), (std::vector<float>{1, 2, 10, 20}));
}

// Sparse enumerated values grow by 1024 records, or drop without growth.
TEST(CurvePlotDataSparse, SparseValuePairGrowth)
{
    cCurvePlotData data;
    data.elementSize = 9;
    data.pushBackSparseValuePair(1, 1);
    EXPECT_EQ(data.usedBytes, 0u);
    data.allowGrowth = true;
    for (std::uint64_t i = 0; i < 1025; ++i)
        data.pushBackSparseValuePair(i, static_cast<std::uint8_t>(i));
    EXPECT_EQ(data.getAllocatedBytes(), 2u * 9216);
    std::uint64_t position = 0;
    std::uint8_t value = 0;
    data.getSparseValuePair(1024, position, value);
    EXPECT_EQ(position, 1024u);
    EXPECT_EQ(value, 0u);
}

}  // namespace curve_plot_data_append_test
