// Value buffer of a curve: capacities and growth, sizes, copies, layout conversions.
#include "wave_parser/curves/buffers/curve_plot_data.h"

#include <gtest/gtest.h>

#include "../../support/curve_buffer_access.h"

#include <cstring>
#include <map>
#include <vector>

namespace curve_plot_data_test
{

using qv3::cCurvePlotData;

namespace
{

using qvtest::putAt;
using qvtest::valueAt;

std::vector<double> doublesOf(const cCurvePlotData& data)
{
    std::vector<double> values(data.getNumberOfValues());
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = valueAt<double>(data, i * 8);
    return values;
}

cCurvePlotData doublesBuffer(const std::vector<double>& values)
{
    cCurvePlotData data;
    data.allowGrowth = true;
    for (double v : values)
        data.pushBackValue(v);
    return data;
}

}  // namespace

// A fresh buffer holds nothing and drops appends until growth is allowed.
TEST(CurvePlotDataStorage, FreshBufferDropsAppendsWithoutGrowth)
{
    cCurvePlotData data;
    EXPECT_EQ(data.getBuffer(), nullptr);
    EXPECT_EQ(data.elementSize, 8u);
    data.pushBackValue(1.5);
    EXPECT_EQ(data.usedBytes, 0u);
    EXPECT_EQ(data.getAllocatedBytes(), 0u);
    data.allowGrowth = true;
    data.pushBackValue(1.5);
    EXPECT_EQ(data.usedBytes, 8u);
    EXPECT_EQ(data.getAllocatedBytes(), 8192u);
    EXPECT_EQ(valueAt<double>(data, 0), 1.5);
}

// The first allocation of a dense append leaves room for 1024 values of its width.
TEST(CurvePlotDataStorage, FirstAllocationPerValueWidth)
{
    struct Case
    {
        const char* type;
        std::uint32_t width;
        void (*append)(cCurvePlotData&);
        std::uint64_t capacity;
    };
    const Case cases[] = {
        {"int8", 1, [](cCurvePlotData& d) { d.pushBackValue(static_cast<signed char>(-3)); }, 1024},
        {"uint8", 1, [](cCurvePlotData& d) { d.pushBackValue(static_cast<unsigned char>(3)); },
         1024},
        {"char", 1, [](cCurvePlotData& d) { d.pushBackValue('c'); }, 1024},
        {"int16", 2, [](cCurvePlotData& d) { d.pushBackValue(static_cast<short>(-3)); }, 2048},
        {"uint16", 2, [](cCurvePlotData& d) { d.pushBackValue(static_cast<unsigned short>(3)); },
         2048},
        {"int32", 4, [](cCurvePlotData& d) { d.pushBackValue(-3); }, 4096},
        {"uint32", 4, [](cCurvePlotData& d) { d.pushBackValue(3u); }, 4096},
        {"float", 4, [](cCurvePlotData& d) { d.pushBackValue(3.0f); }, 4096},
        {"int64", 8, [](cCurvePlotData& d) { d.pushBackValue(-3LL); }, 8192},
        {"uint64", 8, [](cCurvePlotData& d) { d.pushBackValue(3ULL); }, 8192},
        {"double", 8, [](cCurvePlotData& d) { d.pushBackValue(3.0); }, 8192},
        {"float complex", 8, [](cCurvePlotData& d) { d.pushBackValue(qv3::float_complex(1, 2)); },
         8192},
        {"double complex", 16,
         [](cCurvePlotData& d) { d.pushBackValue(qv3::double_complex(1, 2)); }, 16384},
    };
    for (const Case& c : cases) {
        cCurvePlotData data;
        data.elementSize = c.width;
        data.allowGrowth = true;
        c.append(data);
        EXPECT_EQ(data.getAllocatedBytes(), c.capacity) << c.type;
        EXPECT_EQ(data.usedBytes, c.width) << c.type;
        EXPECT_EQ(data.getNumberOfValues(), 1u) << c.type;
    }
}

// After the first step the capacity doubles, and every value survives each move.
TEST(CurvePlotDataStorage, GrowthDoublesAfterFirstStep)
{
    struct Case
    {
        std::uint64_t values;
        std::uint64_t capacity;
    };
    const Case cases[] = {
        {1, 8192},     {1024, 8192},  {1025, 16384},      {2048, 16384},
        {2049, 32768}, {4097, 65536}, {1000000, 8388608},
    };
    cCurvePlotData data;
    data.allowGrowth = true;
    std::uint64_t appended = 0;
    for (const Case& c : cases) {
        while (appended < c.values) {
            data.pushBackValue(static_cast<double>(appended));
            ++appended;
        }
        EXPECT_EQ(data.getAllocatedBytes(), c.capacity) << c.values;
        EXPECT_EQ(data.getNumberOfValues(), c.values);
    }
    for (std::uint64_t i : {0ULL, 1023ULL, 1024ULL, 2048ULL, 4096ULL, 999999ULL})
        EXPECT_EQ(valueAt<double>(data, i * 8), static_cast<double>(i)) << i;
}

// resize gives an empty buffer with exact room and growth off.
TEST(CurvePlotDataStorage, ResizeGivesExactRoomWithoutGrowth)
{
    cCurvePlotData data = doublesBuffer(std::vector<double>(100, 2.0));
    data.resize(10);
    EXPECT_EQ(data.usedBytes, 0u);
    EXPECT_EQ(data.getAllocatedBytes(), 80u);
    EXPECT_FALSE(data.allowGrowth);
    for (int i = 0; i < 11; ++i)
        data.pushBackValue(static_cast<double>(i));
    EXPECT_EQ(data.getNumberOfValues(), 10u);
    EXPECT_EQ(valueAt<double>(data, 72), 9.0);

    // An element size that does not divide the room is raised to whole elements.
    cCurvePlotData records;
    records.elementSize = 9;
    records.resize(3);
    EXPECT_EQ(records.getAllocatedBytes(), 27u);
    records.resize(0);
    EXPECT_EQ(records.getBuffer(), nullptr);
}

// setSize sets the used size, keeps values and never shrinks the storage.
TEST(CurvePlotDataStorage, SetSizeKeepsCapacityAndValues)
{
    cCurvePlotData data;
    data.setSize(10);
    EXPECT_EQ(data.usedBytes, 80u);
    EXPECT_EQ(data.getAllocatedBytes(), 80u);
    putAt(data, 32, 4.25);
    data.setSize(5);
    EXPECT_EQ(data.usedBytes, 40u);
    EXPECT_EQ(data.getAllocatedBytes(), 80u);
    data.setSize(12);
    EXPECT_EQ(data.getAllocatedBytes(), 96u);
    EXPECT_EQ(valueAt<double>(data, 32), 4.25);
    data.setSize(3, 16);
    EXPECT_EQ(data.elementSize, 16u);
    EXPECT_EQ(data.usedBytes, 48u);
    EXPECT_EQ(data.nbOfValues, 0u);
}

// resizeStorage raises a request to whole elements and never shrinks.
TEST(CurvePlotDataStorage, ResizeStorageRoundsToElements)
{
    struct Case
    {
        std::uint32_t elementSize;
        std::uint64_t request;
        std::uint64_t capacity;
    };
    const Case cases[] = {{8, 100, 104}, {8, 104, 104}, {9, 100, 108}, {0, 100, 100}, {16, 1, 16}};
    for (const Case& c : cases) {
        cCurvePlotData data;
        data.elementSize = c.elementSize;
        data.resizeStorage(c.request);
        EXPECT_EQ(data.getAllocatedBytes(), c.capacity) << c.elementSize << " " << c.request;
        data.resizeStorage(c.request / 2);
        EXPECT_EQ(data.getAllocatedBytes(), c.capacity);
    }
}

// Capacity in values; 0 without an element size.
TEST(CurvePlotDataStorage, AllocatedSizeInValues)
{
    cCurvePlotData data;
    data.resize(10);
    EXPECT_EQ(data.getAllocatedSize(), 10u);
    data.elementSize = 0;
    EXPECT_EQ(data.getAllocatedSize(), 0u);
    EXPECT_EQ(data.getNumberOfValues(), 0u);
}

// Emptying keeps the storage; releasing keeps only the element size.
TEST(CurvePlotDataStorage, ResetKeepsStorageFreeReleasesIt)
{
    cCurvePlotData data = doublesBuffer({1, 2, 3});
    data.nbOfValues = 3;
    data.reset();
    EXPECT_EQ(data.usedBytes, 0u);
    EXPECT_EQ(data.nbOfValues, 0u);
    EXPECT_EQ(data.getAllocatedBytes(), 8192u);
    EXPECT_TRUE(data.allowGrowth);

    data.pushBackValue(5.0);
    data.clearValues();
    EXPECT_EQ(data.usedBytes, 0u);
    EXPECT_EQ(data.getAllocatedBytes(), 8192u);

    data.elementSize = 4;
    data.freeStorage();
    EXPECT_EQ(data.getBuffer(), nullptr);
    EXPECT_EQ(data.getAllocatedBytes(), 0u);
    EXPECT_FALSE(data.allowGrowth);
    EXPECT_EQ(data.elementSize, 4u);
}

// resetValues zeroes the used bytes only.
TEST(CurvePlotDataStorage, ResetValuesZeroesUsedBytes)
{
    cCurvePlotData data = doublesBuffer({1, 2, 3});
    data.resetValues();
    EXPECT_EQ(doublesOf(data), (std::vector<double>{0, 0, 0}));
}

// removePreviousValues drops values from the end; too many empties the buffer.
TEST(CurvePlotDataStorage, RemovePreviousValues)
{
    struct Case
    {
        std::uint64_t n;
        std::uint64_t usedBytes;
    };
    const Case cases[] = {{0, 40}, {1, 32}, {4, 8}, {5, 0}, {6, 0}, {1ULL << 62, 0}};
    for (const Case& c : cases) {
        cCurvePlotData data = doublesBuffer({1, 2, 3, 4, 5});
        data.removePreviousValues(c.n);
        EXPECT_EQ(data.usedBytes, c.usedBytes) << c.n;
    }
}

// eraseStorageSection shortens at the end, moves the tail inside, ignores a range
// beyond the used bytes.
TEST(CurvePlotDataStorage, EraseStorageSection)
{
    struct Case
    {
        std::uint64_t start;
        std::uint64_t length;
        std::vector<double> values;
    };
    const std::vector<Case> cases = {
        {24, 16, {1, 2, 3}},       {8, 16, {1, 4, 5}},      {0, 8, {2, 3, 4, 5}},
        {32, 16, {1, 2, 3, 4, 5}}, {0, 0, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        cCurvePlotData data = doublesBuffer({1, 2, 3, 4, 5});
        data.eraseStorageSection(c.start, c.length);
        EXPECT_EQ(doublesOf(data), c.values) << c.start << "+" << c.length;
    }
}

// A copy holds exactly the used bytes; an empty source gives no storage.
TEST(CurvePlotDataStorage, CopyHoldsExactlyTheUsedBytes)
{
    cCurvePlotData source = doublesBuffer({1, 2, 3});
    source.nbOfValues = 0;
    cCurvePlotData copy(source);
    EXPECT_EQ(copy.getAllocatedBytes(), 24u);
    EXPECT_EQ(copy.usedBytes, 24u);
    EXPECT_TRUE(copy.allowGrowth);
    EXPECT_EQ(doublesOf(copy), (std::vector<double>{1, 2, 3}));
    EXPECT_NE(copy.getBuffer(), source.getBuffer());

    cCurvePlotData empty;
    empty.elementSize = 4;
    cCurvePlotData emptyCopy(empty);
    EXPECT_EQ(emptyCopy.getBuffer(), nullptr);
    EXPECT_EQ(emptyCopy.elementSize, 4u);

    cCurvePlotData target = doublesBuffer({9, 9, 9, 9});
    target = source;
    EXPECT_EQ(doublesOf(target), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(target.getAllocatedBytes(), 24u);
    const cCurvePlotData& alias = target;
    target = alias;
    EXPECT_EQ(doublesOf(target), (std::vector<double>{1, 2, 3}));

    cCurvePlotData moved(std::move(target));
    EXPECT_EQ(doublesOf(moved), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(target.getBuffer(), nullptr);
    EXPECT_EQ(target.usedBytes, 0u);
}

// A copy of pairs still being appended keeps its y values (compact in the copy).
TEST(CurvePlotDataStorage, CopyOfAppendablePairsKeepsYValues)
{
    cCurvePlotData source;
    source.elementSize = 16;
    source.allowGrowth = true;
    for (int i = 0; i < 3; ++i)
        source.pushBackValuePair(static_cast<double>(i), 10.0 + i);
    cCurvePlotData copy(source);
    EXPECT_EQ(copy.getAllocatedBytes(), 48u);
    const double expected[6] = {0, 1, 2, 10, 11, 12};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(valueAt<double>(copy, i * 8), expected[i]) << i;
    // Further pairs append to the copy as to any buffer.
    copy.allowGrowth = true;
    copy.pushBackValuePair(3.0, 13.0);
    copy.balanceParameterizedValues(0.0, 0.0);
    const double appended[8] = {0, 1, 2, 3, 10, 11, 12, 13};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(valueAt<double>(copy, i * 8), appended[i]) << i;
}

// convertToSparseCurve accepts only a growth of 4 (u32 positions) or 8 (u64).
TEST(CurvePlotDataConversion, ConvertToSparseCurveSizes)
{
    struct Case
    {
        std::uint32_t oldSize;
        std::uint32_t newSize;
        bool accepted;
    };
    const Case cases[] = {{4, 12, true}, {8, 12, true},  {8, 8, false}, {4, 6, false},
                          {8, 4, false}, {8, 24, false}, {0, 8, false}};
    for (const Case& c : cases) {
        cCurvePlotData data;
        data.elementSize = c.oldSize == 0 ? 8 : c.oldSize;
        data.resize(4);
        data.setSize(4);
        data.resetValues();
        const std::uint64_t capacity = data.getAllocatedBytes();
        EXPECT_EQ(data.convertToSparseCurve(4, c.oldSize, c.newSize, 4), c.accepted)
            << c.oldSize << " -> " << c.newSize;
        if (!c.accepted) {
            EXPECT_EQ(data.getAllocatedBytes(), capacity);
            EXPECT_EQ(data.elementSize, c.oldSize == 0 ? 8u : c.oldSize);
        }
    }
}

// u64 positions stop at positionCount - 1; the values move behind the position block.
TEST(CurvePlotDataConversion, ConvertToSparseCurveLayout)
{
    cCurvePlotData data;
    data.elementSize = 4;
    data.resize(5);
    for (int i = 0; i < 5; ++i)
        data.pushBackValue(static_cast<float>(i) + 0.5f);
    ASSERT_TRUE(data.convertToSparseCurve(5, 4, 12, 3));
    EXPECT_EQ(data.elementSize, 12u);
    EXPECT_EQ(data.usedBytes, 60u);
    EXPECT_GE(data.getAllocatedBytes(), 60u);
    const std::uint64_t positions[5] = {0, 1, 2, 2, 2};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(valueAt<std::uint64_t>(data, i * 8), positions[i]) << i;
        EXPECT_EQ(valueAt<float>(data, 8 * 5 + i * 4), static_cast<float>(i) + 0.5f) << i;
    }

    cCurvePlotData narrow;
    narrow.resize(3);
    for (int i = 0; i < 3; ++i)
        narrow.pushBackValue(i * 2.0);
    ASSERT_TRUE(narrow.convertToSparseCurve(3, 8, 12, 0));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(valueAt<std::uint32_t>(narrow, i * 4), static_cast<std::uint32_t>(i));
        EXPECT_EQ(valueAt<double>(narrow, 4 * 3 + i * 8), i * 2.0);
    }
    // More positions than the dense storage has slots would overrun the values.
    EXPECT_FALSE(narrow.convertToSparseCurve(100, 8, 12, 0));
}

// Sparse positions become the x values they index.
TEST(CurvePlotDataConversion, SparseToParameterized)
{
    const double xDouble[4] = {0.5, 1.5, 2.5, 3.5};
    const float xFloat[4] = {10.f, 11.f, 12.f, 13.f};

    cCurvePlotData wide;
    wide.resize(3);
    for (double v : {7.0, 8.0, 9.0})
        wide.pushBackValue(v);
    ASSERT_TRUE(wide.convertToSparseCurve(3, 8, 16, 4));
    putAt<std::uint64_t>(wide, 8, 3);  // the second sample sits at position 3
    EXPECT_FALSE(
        wide.convertSparseVariableToParameterizedVariable(static_cast<const double*>(nullptr)));
    ASSERT_TRUE(wide.convertSparseVariableToParameterizedVariable(xDouble));
    wide.balanceParameterizedValues(0.0, 0.0);
    const double pairs[6] = {0.5, 3.5, 2.5, 7, 8, 9};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(valueAt<double>(wide, i * 8), pairs[i]) << i;

    cCurvePlotData narrow;
    narrow.elementSize = 4;
    narrow.resize(2);
    narrow.pushBackValue(1.f);
    narrow.pushBackValue(2.f);
    ASSERT_TRUE(narrow.convertToSparseCurve(2, 4, 8, 0));
    putAt<std::uint32_t>(narrow, 0, 2);
    ASSERT_TRUE(narrow.convertSparseVariableToParameterizedVariable(xFloat));
    EXPECT_EQ(valueAt<float>(narrow, 0), 12.f);
    EXPECT_EQ(valueAt<float>(narrow, 4), 11.f);

    cCurvePlotData fromDouble;
    fromDouble.elementSize = 4;
    fromDouble.resize(2);
    fromDouble.pushBackValue(1.f);
    fromDouble.pushBackValue(2.f);
    ASSERT_TRUE(fromDouble.convertToSparseCurve(2, 4, 8, 0));
    EXPECT_FALSE(fromDouble.convertSparseFloatVariableToParameterizedVariable(nullptr));
    ASSERT_TRUE(fromDouble.convertSparseFloatVariableToParameterizedVariable(xDouble));
    EXPECT_EQ(valueAt<float>(fromDouble, 0), 0.5f);
    EXPECT_EQ(valueAt<float>(fromDouble, 4), 1.5f);
    EXPECT_EQ(valueAt<float>(fromDouble, 8), 1.f);
}

// Stored positions move up by the inserted samples at or before their new place.
TEST(CurvePlotDataConversion, InsertSparsePositions)
{
    struct Case
    {
        std::vector<std::uint64_t> inserted;
        std::vector<std::uint64_t> result;
    };
    const std::vector<Case> cases = {
        {{3, 4}, {0, 2, 12, 22, 32}},   {{0}, {1, 3, 11, 21, 31}},
        {{}, {0, 2, 10, 20, 30}},       {{2}, {0, 3, 11, 21, 31}},
        {{40, 50}, {0, 2, 10, 20, 30}}, {{0, 1, 2}, {3, 5, 13, 23, 33}},
    };
    const std::uint64_t stored[5] = {0, 2, 10, 20, 30};
    for (const Case& c : cases) {
        // Position block of u64 entries.
        cCurvePlotData block;
        block.setSize(5, 8);
        for (int i = 0; i < 5; ++i)
            putAt(block, i * 8, stored[i]);
        block.insertSparsePositions(c.inserted);
        // Interleaved records of 9 bytes, the value byte left alone.
        cCurvePlotData records;
        records.setSize(5, 9);
        for (int i = 0; i < 5; ++i) {
            putAt(records, i * 9, stored[i]);
            putAt(records, i * 9 + 8, static_cast<std::uint8_t>(i + 1));
        }
        records.insertInterleavedSparsePositions(c.inserted);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(valueAt<std::uint64_t>(block, i * 8), c.result[i]) << i;
            EXPECT_EQ(valueAt<std::uint64_t>(records, i * 9), c.result[i]) << i;
            EXPECT_EQ(valueAt<std::uint8_t>(records, i * 9 + 8), i + 1);
        }
    }
}

// Each record's double x is replaced by its mapped position, or 0 when unmapped.
TEST(CurvePlotDataConversion, DoubleParameterizedLogicToSparseLogic)
{
    cCurvePlotData data;
    data.setSize(3, 10);
    const double xs[3] = {0.25, 0.5, 0.75};
    for (int i = 0; i < 3; ++i) {
        putAt(data, i * 10, xs[i]);
        putAt(data, i * 10 + 8, static_cast<char>('0' + i));
        putAt(data, i * 10 + 9, 'z');
    }
    EXPECT_TRUE(data.convertDoubleParameterizedLogicToSparseLogic({{0.25, 7}, {0.75, 9}}));
    const std::uint64_t positions[3] = {7, 0, 9};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(valueAt<std::uint64_t>(data, i * 10), positions[i]);
        EXPECT_EQ(valueAt<char>(data, i * 10 + 8), static_cast<char>('0' + i));
        EXPECT_EQ(valueAt<char>(data, i * 10 + 9), 'z');
    }
}

// The character block moves behind a table of n entries; new entries are empty.
TEST(CurvePlotDataConversion, ReserveForUint32StringValues)
{
    cCurvePlotData data;
    data.elementSize = 4;
    data.resizeStorage(21);
    const std::uint32_t ends[3] = {2, 5, 9};
    for (int i = 0; i < 3; ++i)
        putAt(data, i * 4, ends[i]);
    std::memcpy(data.getBuffer() + 12, "abcdefghi", 9);
    data.usedBytes = 21;
    data.nbOfValues = 3;
    data.reserveForUint32StringValues(5, 40);
    EXPECT_GE(data.getAllocatedBytes(), 40u);
    EXPECT_EQ(std::string(data.getBuffer() + 20, 9), "abcdefghi");
    EXPECT_EQ(valueAt<std::uint32_t>(data, 12), 9u);
    EXPECT_EQ(valueAt<std::uint32_t>(data, 16), 9u);
    data.usedBytes = 29;
    data.nbOfValues = 5;
    const char* expected[5] = {"ab", "cde", "fghi", "", ""};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(data.getUint32StringValue(i), expected[i]) << i;

    // Asking for too few bytes still leaves room for the moved characters.
    cCurvePlotData small;
    small.elementSize = 4;
    small.resizeStorage(8);
    putAt<std::uint32_t>(small, 0, 3);
    std::memcpy(small.getBuffer() + 4, "xyz", 3);
    small.usedBytes = 7;
    small.nbOfValues = 1;
    small.reserveForUint32StringValues(4, 8);
    EXPECT_GE(small.getAllocatedBytes(), 19u);
    EXPECT_EQ(std::string(small.getBuffer() + 16, 3), "xyz");
}

}  // namespace curve_plot_data_test
