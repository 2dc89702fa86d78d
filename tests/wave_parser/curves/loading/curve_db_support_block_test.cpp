// Typed block reading: stored codes converted into every element type, raw blocks clipped
// to the value count, uint32 string table chunks and blocks spread over partial files,
// each through the stream and the mapped reader.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "../../support/block_reader_support.h"
#include "support/temporary_directory.h"
#include "wave_parser/curves/loading/curve_db_support_source.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace curve_db_support_block_test
{

namespace
{

using namespace qvtest;
using qv3::cCurvePlotVariable;
using qv3::double_complex;
using qv3::float_complex;
using qv3::returnCode;
namespace codes = qv3::curvePlotProperties;

template <class Source>
class BlockOfData : public cBlockReaderTest<Source>
{};
TYPED_TEST_SUITE(BlockOfData, cBitSources, cBitSourceNames);

// One stored value of each code, with its numeric value and its 64-bit two's complement
// bits (the bits an integer element type keeps the low part of).
struct cStored
{
    codes::data_type code;
    cBytes bytes;
    long double value;
    std::uint64_t bits;
};

std::vector<cStored> storedValues()
{
    constexpr std::uint64_t all = std::numeric_limits<std::uint64_t>::max();
    return {
        {codes::data_int_8, cBytes().le<std::int8_t>(-3), -3, static_cast<std::uint64_t>(-3)},
        {codes::data_uint_8, cBytes().le<std::uint8_t>(250), 250, 250},
        {codes::data_int_16, cBytes().le<std::int16_t>(-300), -300,
         static_cast<std::uint64_t>(-300)},
        {codes::data_uint_16, cBytes().le<std::uint16_t>(65000), 65000, 65000},
        {codes::data_int_32, cBytes().le<std::int32_t>(-70000), -70000,
         static_cast<std::uint64_t>(-70000)},
        {codes::data_uint_32, cBytes().le<std::uint32_t>(4000000000u), 4000000000.0L, 4000000000u},
        {codes::data_int_64, cBytes().le<std::int64_t>(-5000000000000LL), -5000000000000.0L,
         static_cast<std::uint64_t>(-5000000000000LL)},
        {codes::data_uint_64, cBytes().le<std::uint64_t>(all), 18446744073709551615.0L, all},
        {codes::data_float, cBytes().le<float>(-2.75f), -2.75L, 0},
        {codes::data_double, cBytes().le<double>(1e300), 1e300L, 0},
    };
}

bool isIntegerCode(codes::data_type code)
{
    return code != codes::data_float && code != codes::data_double;
}

// What an element type T must hold for a stored value: integers the low bytes of the
// two's complement, reals the nearest value, reals into integers truncated and clamped.
template <typename T>
T expectedFor(const cStored& stored)
{
    if constexpr (std::is_integral_v<T>) {
        if (isIntegerCode(stored.code)) {
            T low;
            std::memcpy(&low, &stored.bits, sizeof(T));
            return low;
        }
        const long double t = std::trunc(stored.value);
        if (std::isnan(t))
            return 0;
        if (t <= static_cast<long double>(std::numeric_limits<T>::min()))
            return std::numeric_limits<T>::min();
        if (t >= static_cast<long double>(std::numeric_limits<T>::max()))
            return std::numeric_limits<T>::max();
        return static_cast<T>(t);
    } else {
        return static_cast<T>(stored.value);
    }
}

template <class Source, typename T>
void checkAllStoredCodesInto()
{
    for (const cStored& stored : storedValues()) {
        // The value twice, then a marker byte that must be where the position is left.
        cBytes bytes = stored.bytes;
        bytes.text(stored.bytes.str()).bytes({0x5A});
        cBitSource<Source> source(bytes.str());
        cCurvePlotVariable curve;
        T* values = prepareValues<T>(curve, 2);
        ASSERT_TRUE(curve.getBlockOfData(source.parser, values, 2, stored.code)) << stored.code;
        const T expected = expectedFor<T>(stored);
        for (unsigned i = 0; i < 2; ++i)
            EXPECT_TRUE(sameBits(valueOf<T>(curve, i), expected))
                << "code " << stored.code << " into " << sizeof(T)
                << "-byte type: " << +valueOf<T>(curve, i) << " instead of " << +expected;
        EXPECT_TRUE(untouchedFrom<T>(curve, 2));
        std::uint8_t next = 0;
        qv3::dbSource::readByte(source.parser, next);
        EXPECT_EQ(next, 0x5A) << "position after code " << stored.code;
    }
}

// Every stored code into every element type, the position left behind the values.
TYPED_TEST(BlockOfData, ConvertsEveryStoredCodeIntoEveryElementType)
{
    checkAllStoredCodesInto<TypeParam, std::int8_t>();
    checkAllStoredCodesInto<TypeParam, std::uint8_t>();
    checkAllStoredCodesInto<TypeParam, std::int16_t>();
    checkAllStoredCodesInto<TypeParam, std::uint16_t>();
    checkAllStoredCodesInto<TypeParam, std::int32_t>();
    checkAllStoredCodesInto<TypeParam, std::uint32_t>();
    checkAllStoredCodesInto<TypeParam, std::int64_t>();
    checkAllStoredCodesInto<TypeParam, std::uint64_t>();
    checkAllStoredCodesInto<TypeParam, float>();
    checkAllStoredCodesInto<TypeParam, double>();
}

// The conversions named one by one: unsigned 64-bit stays unsigned, reals truncate toward
// zero and saturate, NaN gives 0.
TYPED_TEST(BlockOfData, NamedConversions)
{
    {
        cBitSource<TypeParam> source(cBytes().le<std::uint64_t>(~0ULL).str());
        cCurvePlotVariable curve;
        float* values = prepareValues<float>(curve, 1);
        ASSERT_TRUE(curve.getBlockOfData(source.parser, values, 1, codes::data_uint_64));
        EXPECT_EQ(valueOf<float>(curve, 0), 18446744073709551616.0f);
    }
    {
        cBitSource<TypeParam> source(cBytes().le(2.9).le(-2.9).str());
        cCurvePlotVariable curve;
        std::int16_t* values = prepareValues<std::int16_t>(curve, 2);
        ASSERT_TRUE(curve.getBlockOfData(source.parser, values, 2, codes::data_double));
        EXPECT_EQ(valueOf<std::int16_t>(curve, 0), 2);
        EXPECT_EQ(valueOf<std::int16_t>(curve, 1), -2);
    }
    {
        cBitSource<TypeParam> source(
            cBytes().le(1e300).le(std::nan("")).le(-1e300).le(-2147483648.0).str());
        cCurvePlotVariable curve;
        std::int32_t* values = prepareValues<std::int32_t>(curve, 4);
        ASSERT_TRUE(curve.getBlockOfData(source.parser, values, 4, codes::data_double));
        EXPECT_EQ(valueOf<std::int32_t>(curve, 0), 2147483647);
        EXPECT_EQ(valueOf<std::int32_t>(curve, 1), 0);
        EXPECT_EQ(valueOf<std::int32_t>(curve, 2), -2147483647 - 1);
        EXPECT_EQ(valueOf<std::int32_t>(curve, 3), -2147483647 - 1);
    }
    {
        cBitSource<TypeParam> source(cBytes().le(-0.5f).le(-7.0f).le(3e38f).str());
        cCurvePlotVariable curve;
        std::uint16_t* values = prepareValues<std::uint16_t>(curve, 3);
        ASSERT_TRUE(curve.getBlockOfData(source.parser, values, 3, codes::data_float));
        EXPECT_EQ(valueOf<std::uint16_t>(curve, 0), 0);
        EXPECT_EQ(valueOf<std::uint16_t>(curve, 1), 0);
        EXPECT_EQ(valueOf<std::uint16_t>(curve, 2), 65535);
    }
}

// Codes outside the table read nothing; values not in the file stay as they were.
TYPED_TEST(BlockOfData, RefusesOtherCodesAndStopsAtTheEnd)
{
    cBitSource<TypeParam> source(cBytes().le(1.5).str());
    cCurvePlotVariable curve;
    double* values = prepareValues<double>(curve, 3);
    for (auto code : {codes::data_int_128, codes::data_float_complex, codes::data_unclear})
        EXPECT_FALSE(curve.getBlockOfData(source.parser, values, 3, code)) << code;
    EXPECT_TRUE(untouchedFrom<double>(curve, 0));
    ASSERT_TRUE(curve.getBlockOfData(source.parser, values, 3, codes::data_double));
    EXPECT_EQ(valueOf<double>(curve, 0), 1.5);
    EXPECT_TRUE(untouchedFrom<double>(curve, 1));
}

template <class Source>
class BlockOfDataAny : public cBlockReaderTest<Source>
{};
TYPED_TEST_SUITE(BlockOfDataAny, cBitSources, cBitSourceNames);

// Entries of 10 and 10 values with a count of 15 store 10 and 5; a third stores nothing.
TYPED_TEST(BlockOfDataAny, ClipsToTheValueCount)
{
    cBytes bytes;
    for (int i = 0; i < 30; ++i)
        bytes.le(static_cast<double>(i));
    cBitSource<TypeParam> source(bytes.str());
    cCurvePlotVariable curve;
    double* values = prepareValues<double>(curve, 15);
    curve.addDbEntry(8 * 20, 10);  // values 20 to 29
    curve.addDbEntry(0, 10);       // values 0 to 9, 5 of them kept
    curve.addDbEntry(8 * 10, 10);
    EXPECT_EQ(curve.getBlockOfDataAny(source.parser, values), returnCode::ok);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(valueOf<double>(curve, i), 20 + i);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(valueOf<double>(curve, 10 + i), i);
    EXPECT_EQ(curve.getDbSize(), 15u);
    EXPECT_TRUE(untouchedFrom<double>(curve, 15));
}

// A block cut by the end of the file counts only its whole values, and the data end there;
// blocks beyond the file or with sizes near 2^64 store nothing.
TYPED_TEST(BlockOfDataAny, CountsOnlyWhatTheFileHolds)
{
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    struct cCase
    {
        std::vector<std::pair<std::uint64_t, std::uint64_t>> entries;
        std::uint64_t count;
        std::uint64_t stored;
    };
    // 4 complex floats (32 bytes) and 4 more bytes.
    const cCase cases[] = {
        {{{0, 2}, {16, 10}}, 8, 4},
        {{{8, 10}, {0, 2}}, 8, 3},  // cut first block: the second is not read
        {{{36, 2}}, 2, 0},
        {{{max, 2}}, 2, 0},
        {{{max - 7, max}}, 3, 0},
        {{{0, max}}, 3, 3},
        {{}, 5, 0},
    };
    cBytes bytes;
    for (int i = 0; i < 4; ++i)
        bytes.le(float_complex(static_cast<float>(i), -static_cast<float>(i)));
    bytes.bytes({1, 2, 3, 4});
    for (const cCase& c : cases) {
        cBitSource<TypeParam> source(bytes.str());
        cCurvePlotVariable curve;
        float_complex* values = prepareValues<float_complex>(curve, c.count);
        for (auto [offset, size] : c.entries)
            curve.addDbEntry(offset, size);
        EXPECT_EQ(curve.getBlockOfDataAny(source.parser, values), returnCode::ok);
        EXPECT_EQ(curve.getDbSize(), c.stored) << c.entries.size() << " entries";
        EXPECT_TRUE(untouchedFrom<float_complex>(curve, c.stored));
    }
}

// Parameterized blocks hold n x values, then n y values; a clipped block still takes its y
// values from behind all of its x values.
TYPED_TEST(BlockOfDataAny, ParameterizedBlocksKeepXAndYTogether)
{
    cBytes bytes;
    for (double v : {1.0, 2.0, 3.0, 10.0, 20.0, 30.0, 4.0, 40.0})
        bytes.le(v);
    cBitSource<TypeParam> source(bytes.str());
    cCurvePlotVariable xCurve;
    cCurvePlotVariable yCurve;
    double* x = prepareValues<double>(xCurve, 4);
    double* y = prepareValues<double>(yCurve, 4);
    xCurve.addDbEntry(0, 3);
    xCurve.addDbEntry(48, 1);
    xCurve.addDbEntry(0, 3);  // past the count
    EXPECT_EQ(xCurve.getBlockOfDataDoubleParameterized(source.parser, x, y), returnCode::ok);
    EXPECT_EQ(xCurve.getDbSize(), 4u);
    const double xs[] = {1, 2, 3, 4};
    const double ys[] = {10, 20, 30, 40};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(valueOf<double>(xCurve, i), xs[i]);
        EXPECT_EQ(valueOf<double>(yCurve, i), ys[i]);
    }

    // Count 2: the first block's y values are still 10 and 20.
    cCurvePlotVariable clipped;
    x = prepareValues<double>(clipped, 2);
    y = prepareValues<double>(yCurve, 2);
    clipped.addDbEntry(0, 3);
    EXPECT_EQ(clipped.getBlockOfDataDoubleParameterized(source.parser, x, y), returnCode::ok);
    EXPECT_EQ(valueOf<double>(yCurve, 0), 10.0);
    EXPECT_EQ(valueOf<double>(yCurve, 1), 20.0);
    EXPECT_TRUE(untouchedFrom<double>(yCurve, 2));
}

template <class Source>
class StringChunks : public cBlockReaderTest<Source>
{};
TYPED_TEST_SUITE(StringChunks, cBitSources, cBitSourceNames);

// A chunk table: end offsets in either byte order, then the characters.
cBytes stringChunk(std::initializer_list<std::uint32_t> ends, const std::string& characters,
                   bool bigEndian)
{
    cBytes bytes;
    for (std::uint32_t end : ends)
        bigEndian ? bytes.be(end) : bytes.le(end);
    return bytes.text(characters);
}

// The chunk "ab", "c" appended after "hello" (last end offset 5) stores the end offsets 7
// and 8; the strings read back whole.
TYPED_TEST(StringChunks, AppendsChunksBehindTheStoredStrings)
{
    for (bool bigEndian : {false, true}) {
        cBytes bytes = stringChunk({5}, "hello", bigEndian);
        bytes.text(stringChunk({2, 3}, "abc", bigEndian).str());
        cBitSource<TypeParam> source(bytes.str());
        cCurvePlotVariable curve;
        curve.elementSize = 4;
        std::uint32_t strings = 0;
        std::uint32_t stored = 0;
        ASSERT_TRUE(
            curve.getBlockOfUi32StringData(source.parser, curve, 1, 9, strings, stored, bigEndian));
        ASSERT_TRUE(curve.getBlockOfUi32StringData(source.parser, curve, 2, 11, strings, stored,
                                                   bigEndian));
        // An empty chunk changes nothing.
        ASSERT_TRUE(
            curve.getBlockOfUi32StringData(source.parser, curve, 0, 0, strings, stored, bigEndian));
        EXPECT_EQ(strings, 3u);
        EXPECT_EQ(stored, 20u);
        EXPECT_EQ(valueAt<std::uint32_t>(curve, 4), 7u);
        EXPECT_EQ(valueAt<std::uint32_t>(curve, 8), 8u);
        EXPECT_EQ(curve.getUint32StringValue(0), "hello");
        EXPECT_EQ(curve.getUint32StringValue(1), "ab");
        EXPECT_EQ(curve.getUint32StringValue(2), "c");
    }
}

// Chunks whose table does not describe their characters, or that do not lie in the file,
// store nothing; the strings before stay.
TYPED_TEST(StringChunks, RefusesInconsistentChunks)
{
    struct cCase
    {
        const char* what;
        cBytes chunk;
        std::uint32_t strings;
        std::uint32_t bytes;
    };
    const cCase cases[] = {
        {"shorter than its table", stringChunk({1, 2}, "", false), 2, 7},
        {"offsets descending", stringChunk({2, 1}, "ab", false), 2, 10},
        {"offset past the characters", stringChunk({1, 3}, "ab", false), 2, 10},
        {"past the end of the file", stringChunk({1, 2}, "ab", false), 2, 11},
        {"table near 2^32 strings", stringChunk({1}, "a", false), 0x40000000u, 0xFFFFFFFFu},
    };
    for (const cCase& c : cases) {
        cBytes bytes = stringChunk({3}, "xyz", false);
        bytes.text(c.chunk.str());
        cBitSource<TypeParam> source(bytes.str());
        cCurvePlotVariable curve;
        curve.elementSize = 4;
        std::uint32_t strings = 0;
        std::uint32_t stored = 0;
        ASSERT_TRUE(
            curve.getBlockOfUi32StringData(source.parser, curve, 1, 7, strings, stored, false));
        EXPECT_FALSE(curve.getBlockOfUi32StringData(source.parser, curve, c.strings, c.bytes,
                                                    strings, stored, false))
            << c.what;
        EXPECT_EQ(strings, 1u) << c.what;
        EXPECT_EQ(stored, 7u) << c.what;
        EXPECT_EQ(curve.getNumberOfValues(), 1u) << c.what;
        EXPECT_EQ(curve.getUint32StringValue(0), "xyz") << c.what;
    }

    // 32-bit sums: a chunk that would take the stored bytes past 2^32 - 1.
    cBitSource<TypeParam> source(stringChunk({1}, "a", false).str());
    cCurvePlotVariable curve;
    std::uint32_t strings = 0;
    std::uint32_t stored = 0xFFFFFFFCu;
    EXPECT_FALSE(
        curve.getBlockOfUi32StringData(source.parser, curve, 1, 5, strings, stored, false));
}

// ---- multi-file blocks -----------------------------------------------------------------

template <class Source>
class MultiFileBlocks : public cBlockReaderTest<Source>
{
protected:
    // A data file with two partial files; its handle is opened as the source's kind.
    void SetUp() override
    {
        cBytes first;
        for (float v : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f})
            first.be(v);
        cBytes second;
        second.fillTo(16, 'x');
        for (float v : {10.0f, 20.0f, 30.0f})
            second.be(v);
        file = std::make_unique<qv3::cFileDbSupport>(folder.writeFile("data", "main data file"),
                                                     qv3::fileDbSupport::db_psf_binary_multi_file);
        ASSERT_TRUE(file->addPartialFile(folder.writeFile("part1", first.str()), 0, 20));
        ASSERT_TRUE(file->addPartialFile(folder.writeFile("part2", second.str()), 0, 28));
    }

    // The data file's own handle of the source's kind, open.
    qv3::cBitWiseParser<Source>& openHandle()
    {
        file->closeFile();
        file->deleteFileHandles();
        if constexpr (std::is_same_v<Source, qv3::cQvBinFile>)
            file->mBinaryFile = std::make_unique<qv3::cBitWiseParser<qv3::cQvBinFile>>();
        EXPECT_TRUE(file->openFile(nullptr));
        if constexpr (std::is_same_v<Source, qv3::cQvBinFile>)
            return *file->binaryFileHandle();
        else
            return *file->memoryFileHandle();
    }

    static bool holdsAFile(const qv3::cBitWiseParser<Source>& parser)
    {
        if constexpr (std::is_same_v<Source, qv3::cQvBinFile>)
            return parser.stream != nullptr;
        else
            return parser.data != nullptr;
    }

    cTemporaryDirectory folder;
    std::unique_ptr<qv3::cFileDbSupport> file;
};
TYPED_TEST_SUITE(MultiFileBlocks, cBitSources, cBitSourceNames);

// Pairs (1, -), (0, 4), (2, -), (16, 3): 4 values of the first partial file at 0, 3 of the
// second at 16; the data file is closed afterwards.
TYPED_TEST(MultiFileBlocks, ReadsBlocksFromEachPartialFile)
{
    auto& parser = this->openHandle();
    cCurvePlotVariable curve(this->file.get(), nullptr, "v");
    float* values = prepareValues<float>(curve, 7);
    curve.addDbEntry(1, 0);
    curve.addDbEntry(0, 4);
    curve.addDbEntry(2, 0);
    curve.addDbEntry(16, 3);
    EXPECT_EQ(curve.getSeveralMultiFileBlocksOfDataReverse(parser, values), returnCode::ok);
    const float expected[] = {1, 2, 3, 4, 10, 20, 30};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(valueOf<float>(curve, i), expected[i]) << i;
    EXPECT_TRUE(untouchedFrom<float>(curve, 7));
    EXPECT_FALSE(this->file->mFlagOpen);
    EXPECT_FALSE(this->holdsAFile(parser));
}

// Faults: an odd number of entries fails before reading; an index of 0 after a partial
// file, one past the list or wider than 32 bits, or a file that cannot be opened fail and
// close the data file; values of earlier pairs stay.
TYPED_TEST(MultiFileBlocks, Faults)
{
    constexpr std::uint64_t wide = std::uint64_t{1} << 32;
    struct cCase
    {
        const char* what;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> entries;
        unsigned valuesKept;
    };
    const cCase cases[] = {
        {"three entries", {{1, 0}, {0, 4}, {2, 0}}, 0},
        {"index 0 after a partial file", {{1, 0}, {0, 2}, {0, 0}, {0, 2}}, 2},
        {"index past the list", {{1, 0}, {0, 2}, {3, 0}, {0, 2}}, 2},
        {"index wider than 32 bits", {{wide + 1, 0}, {0, 2}}, 0},
        {"missing partial file", {{2, 0}, {16, 1}, {1, 0}, {0, 1}}, 1},
    };
    for (const cCase& c : cases) {
        if (std::string(c.what) == "missing partial file")
            this->file->mPartialFiles[0].mName = this->folder / "gone";
        auto& parser = this->openHandle();
        cCurvePlotVariable curve(this->file.get(), nullptr, "v");
        float* values = prepareValues<float>(curve, 8);
        for (auto [offset, size] : c.entries)
            curve.addDbEntry(offset, size);
        EXPECT_EQ(curve.getSeveralMultiFileBlocksOfDataReverse(parser, values), returnCode::failed)
            << c.what;
        EXPECT_TRUE(untouchedFrom<float>(curve, c.valuesKept)) << c.what;
        if (c.valuesKept != 0) {
            EXPECT_FALSE(isUntouched<float>(curve, c.valuesKept - 1)) << c.what;
            EXPECT_FALSE(this->file->mFlagOpen) << c.what;
            EXPECT_FALSE(this->holdsAFile(parser)) << c.what;
        }
    }
    cCurvePlotVariable orphan;
    float* values = prepareValues<float>(orphan, 1);
    orphan.addDbEntry(1, 0);
    orphan.addDbEntry(0, 1);
    EXPECT_EQ(orphan.getSeveralMultiFileBlocksOfDataReverse(this->openHandle(), values),
              returnCode::failed);
}

// Blocks beyond a partial file's end store what arrived and lower the count.
TYPED_TEST(MultiFileBlocks, BlocksPastThePartialFileEnd)
{
    auto& parser = this->openHandle();
    cCurvePlotVariable curve(this->file.get(), nullptr, "v");
    double* values = prepareValues<double>(curve, 6);
    curve.addDbEntry(2, 0);
    curve.addDbEntry(std::numeric_limits<std::uint64_t>::max(), 3);
    curve.addDbEntry(1, 0);
    curve.addDbEntry(0, 5);
    EXPECT_EQ(curve.getSeveralMultiFileBlocksOfDataReverse(parser, values), returnCode::ok);
    EXPECT_EQ(curve.getDbSize(), 0u);
    EXPECT_TRUE(untouchedFrom<double>(curve, 0));
    EXPECT_FALSE(this->file->mFlagOpen);
}

}  // namespace

}  // namespace curve_db_support_block_test
