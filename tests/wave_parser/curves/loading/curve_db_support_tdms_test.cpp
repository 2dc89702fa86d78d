// TDMS chunks of one channel: contiguous and interleaved values, conversions, split
// complex values, big-endian chunks, time stamps and string tables, each through the
// stream and the mapped reader.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../../support/block_reader_support.h"
#include "wave_parser/curves/types/int128.h"

namespace curve_db_support_tdms_test
{

namespace
{

using namespace qvtest;
using qv3::cCurvePlotVariable;
using qv3::double_complex;
using qv3::float_complex;
using qv3::returnCode;
namespace codes = qv3::curvePlotProperties;

// The three entries of one chunk.
void addChunk(cCurvePlotVariable& curve, std::uint64_t position, std::uint64_t count,
              std::uint64_t stride, std::uint64_t width, std::uint64_t code,
              std::uint64_t stringBytes = 0)
{
    curve.addDbEntry(position, count);
    curve.addDbEntry(stride, stringBytes);
    curve.addDbEntry(width, code);
}

template <class Source>
class TdmsChunks : public cBlockReaderTest<Source>
{};
TYPED_TEST_SUITE(TdmsChunks, cBitSources, cBitSourceNames);

// Chunks of 100 and 50 doubles with a count of 200 store 150 and the count becomes 150;
// with a count of 120 the second chunk stops at the count.
TYPED_TEST(TdmsChunks, ContiguousChunksUpToTheValueCount)
{
    cBytes bytes;
    for (int i = 0; i < 150; ++i)
        bytes.le(static_cast<double>(i));
    cBitSource<TypeParam> source(bytes.str());
    for (std::uint64_t count : {200u, 120u}) {
        cCurvePlotVariable curve;
        double* values = prepareValues<double>(curve, count);
        addChunk(curve, 0, 100, 8, 8, codes::data_double);
        addChunk(curve, 800, 50, 0, 8, codes::data_double);
        EXPECT_EQ(curve.loadDataFromTdmsDb(source.parser, values, codes::data_double),
                  returnCode::ok);
        const std::uint64_t stored = std::min<std::uint64_t>(count, 150);
        EXPECT_EQ(curve.getDbSize(), stored);
        for (std::uint64_t i = 0; i < stored; ++i)
            ASSERT_EQ(valueOf<double>(curve, i), static_cast<double>(i)) << i;
        EXPECT_TRUE(untouchedFrom<double>(curve, stored));
    }
}

// Doubles of stride 24 from 1000 in a file of 2000 bytes, count 100: 1000 + 24 * 99 + 8
// passes the end, so (2000 - 1000) / 24 = 41 values are read.
TYPED_TEST(TdmsChunks, InterleavedChunkCutToTheFile)
{
    cBytes bytes;
    bytes.fillTo(1000, 'x');
    for (int i = 0; bytes.size() + 24 <= 2000; ++i)
        bytes.le(static_cast<double>(i)).text("0123456789abcdef");
    bytes.fillTo(2000, 'y');
    ASSERT_EQ(bytes.size(), 2000u);
    cBitSource<TypeParam> source(bytes.str());

    cCurvePlotVariable curve;
    double* values = prepareValues<double>(curve, 100);
    addChunk(curve, 1000, 100, 24, 8, codes::data_double);
    EXPECT_EQ(curve.loadDataFromTdmsDb(source.parser, values, codes::data_double), returnCode::ok);
    EXPECT_EQ(curve.getDbSize(), 41u);
    for (int i = 0; i < 41; ++i)
        ASSERT_EQ(valueOf<double>(curve, i), i);
    EXPECT_TRUE(untouchedFrom<double>(curve, 41));

    // A first value whose stride leaves no whole value, or one past the end: failed.
    for (std::uint64_t position : {1990u, 2000u, 5000u}) {
        cCurvePlotVariable late;
        values = prepareValues<double>(late, 5);
        addChunk(late, position, 5, 24, 8, codes::data_double);
        EXPECT_EQ(late.loadDataFromTdmsDb(source.parser, values, codes::data_double),
                  returnCode::failed)
            << position;
    }
}

// Stored codes other than the requested one: contiguous chunks convert from the ten
// storage codes, interleaved ones only from floats and doubles.
TYPED_TEST(TdmsChunks, Conversions)
{
    cBytes bytes;
    bytes.le(2.9).le(0.0).le(-2.9).le(0.0);                                // 0: interleaved doubles
    bytes.le<std::int16_t>(-300).le<std::int16_t>(7).le<std::int16_t>(9);  // 32: int16
    bytes.le(1.5f).le(0.0f).le(-2.5f);                                     // 38: interleaved floats
    cBitSource<TypeParam> source(bytes.str());
    {
        cCurvePlotVariable curve;
        std::int16_t* values = prepareValues<std::int16_t>(curve, 2);
        addChunk(curve, 0, 2, 16, 8, codes::data_double);
        EXPECT_EQ(curve.loadDataFromTdmsDb(source.parser, values, codes::data_int_16),
                  returnCode::ok);
        EXPECT_EQ(valueOf<std::int16_t>(curve, 0), 2);
        EXPECT_EQ(valueOf<std::int16_t>(curve, 1), -2);
    }
    {
        cCurvePlotVariable curve;
        std::int32_t* values = prepareValues<std::int32_t>(curve, 3);
        addChunk(curve, 32, 3, 2, 2, codes::data_int_16);
        EXPECT_EQ(curve.loadDataFromTdmsDb(source.parser, values, codes::data_int_32),
                  returnCode::ok);
        EXPECT_EQ(valueOf<std::int32_t>(curve, 0), -300);
        EXPECT_EQ(valueOf<std::int32_t>(curve, 2), 9);

        cCurvePlotVariable interleaved;
        values = prepareValues<std::int32_t>(interleaved, 2);
        addChunk(interleaved, 32, 2, 4, 2, codes::data_int_16);
        EXPECT_EQ(interleaved.loadDataFromTdmsDb(source.parser, values, codes::data_int_32),
                  returnCode::failed);
    }
    {
        // The y values of a parameterized curve come with requested code 0: converted.
        cCurvePlotVariable curve;
        double* values = prepareValues<double>(curve, 2);
        addChunk(curve, 38, 2, 8, 4, codes::data_float);
        EXPECT_EQ(curve.loadDataFromTdmsDb(source.parser, values, codes::data_unclear),
                  returnCode::ok);
        EXPECT_EQ(valueOf<double>(curve, 0), 1.5);
        EXPECT_EQ(valueOf<double>(curve, 1), -2.5);
    }
    {
        // Codes no reader converts: complex chunks into a double curve, anything into a
        // float complex curve but stored float complex.
        cCurvePlotVariable curve;
        double* values = prepareValues<double>(curve, 1);
        addChunk(curve, 0, 1, 16, 16, codes::data_double_complex);
        EXPECT_EQ(curve.loadDataFromTdmsDb(source.parser, values, codes::data_double),
                  returnCode::failed);
        cCurvePlotVariable complex;
        float_complex* pairs = prepareValues<float_complex>(complex, 1);
        addChunk(complex, 0, 1, 8, 8, codes::data_double);
        EXPECT_EQ(complex.loadDataFromTdmsDb(source.parser, pairs, codes::data_float_complex),
                  returnCode::failed);
    }
}

// Complex values: code 80 keeps all real parts before all imaginary parts; a stored float
// complex chunk is read as stored whatever the requested code.
TYPED_TEST(TdmsChunks, ComplexChunks)
{
    cBytes bytes;
    bytes.le(1.0).le(2.0).le(3.0).le(4.0);
    bytes.le(float_complex(5, 6)).le(0.0f).le(float_complex(7, 8));
    cBitSource<TypeParam> source(bytes.str());
    for (std::uint64_t count : {2u, 1u}) {
        cCurvePlotVariable curve;
        double_complex* values = prepareValues<double_complex>(curve, count);
        addChunk(curve, 0, 2, 8, 8, 80);
        EXPECT_EQ(curve.loadDataFromTdmsDb(source.parser, values, codes::data_double_complex),
                  returnCode::ok);
        EXPECT_EQ(valueOf<double_complex>(curve, 0), double_complex(1, 3));
        if (count == 2) {
            EXPECT_EQ(valueOf<double_complex>(curve, 1), double_complex(2, 4));
        }
        EXPECT_TRUE(untouchedFrom<double_complex>(curve, count));
    }
    cCurvePlotVariable curve;
    float_complex* values = prepareValues<float_complex>(curve, 2);
    addChunk(curve, 32, 2, 12, 8, codes::data_float_complex);
    EXPECT_EQ(curve.loadDataFromTdmsDb(source.parser, values, codes::data_unclear), returnCode::ok);
    EXPECT_EQ(valueOf<float_complex>(curve, 0), float_complex(5, 6));
    EXPECT_EQ(valueOf<float_complex>(curve, 1), float_complex(7, 8));
}

// Big-endian chunks: never converted; complex values reverse each part in place.
TYPED_TEST(TdmsChunks, BigEndianChunks)
{
    cBytes bytes;
    bytes.be(1.0f).be(2.0f);                                             // 0: one float complex
    bytes.be(0.5).be(-0.25).be(8.0);                                     // 8: three doubles
    bytes.be<std::int32_t>(-5).be<std::int32_t>(0).be<std::int32_t>(6);  // 32: interleaved
    cBitSource<TypeParam> source(bytes.str());
    {
        cCurvePlotVariable curve;
        float_complex* values = prepareValues<float_complex>(curve, 1);
        addChunk(curve, 0, 1, 8, 8, codes::data_float_complex);
        EXPECT_EQ(
            curve.loadDataFromTdmsDbBigEndian(source.parser, values, codes::data_float_complex),
            returnCode::ok);
        EXPECT_EQ(valueOf<float_complex>(curve, 0), float_complex(1.0f, 2.0f));
    }
    {
        cCurvePlotVariable curve;
        double* values = prepareValues<double>(curve, 4);
        addChunk(curve, 8, 3, 0, 8, codes::data_double);
        EXPECT_EQ(curve.loadDataFromTdmsDbBigEndian(source.parser, values, codes::data_double),
                  returnCode::ok);
        EXPECT_EQ(valueOf<double>(curve, 0), 0.5);
        EXPECT_EQ(valueOf<double>(curve, 1), -0.25);
        EXPECT_EQ(valueOf<double>(curve, 2), 8.0);
        EXPECT_EQ(curve.getDbSize(), 3u);
        EXPECT_TRUE(untouchedFrom<double>(curve, 3));
    }
    {
        cCurvePlotVariable curve;
        std::int32_t* values = prepareValues<std::int32_t>(curve, 2);
        addChunk(curve, 32, 2, 8, 4, codes::data_int_32);
        EXPECT_EQ(curve.loadDataFromTdmsDbBigEndian(source.parser, values, codes::data_int_32),
                  returnCode::ok);
        EXPECT_EQ(valueOf<std::int32_t>(curve, 0), -5);
        EXPECT_EQ(valueOf<std::int32_t>(curve, 1), 6);
    }
    {
        cCurvePlotVariable curve;
        float* values = prepareValues<float>(curve, 1);
        addChunk(curve, 8, 1, 8, 8, codes::data_double);
        EXPECT_EQ(curve.loadDataFromTdmsDbBigEndian(source.parser, values, codes::data_float),
                  returnCode::failed);
    }
}

// Time stamps: little-endian low half first, big-endian high half first; the stride must
// equal the width.
TYPED_TEST(TdmsChunks, TimeStamps)
{
    constexpr std::uint64_t top = std::uint64_t{1} << 63;
    cBytes bytes;
    bytes.le(top).le<std::uint64_t>(3);
    bytes.be<std::int64_t>(-4).be<std::uint64_t>(5);
    cBitSource<TypeParam> source(bytes.str());
    {
        cCurvePlotVariable curve;
        qv3::cInt128* values = prepareValues<qv3::cInt128>(curve, 1);
        addChunk(curve, 0, 1, 16, 16, codes::data_int_128);
        EXPECT_EQ(curve.loadDataFromTdmsDbInt128(source.parser, values), returnCode::ok);
        EXPECT_EQ(values[0].mHigh, 3);
        EXPECT_EQ(values[0].mLow, top);
        EXPECT_TRUE(untouchedFrom<qv3::cInt128>(curve, 1));
    }
    {
        cCurvePlotVariable curve;
        qv3::cInt128* values = prepareValues<qv3::cInt128>(curve, 1);
        addChunk(curve, 16, 1, 16, 16, codes::data_int_128);
        EXPECT_EQ(curve.loadDataFromTdmsDbInt128BigEndian(source.parser, values), returnCode::ok);
        EXPECT_EQ(values[0].mHigh, -4);
        EXPECT_EQ(values[0].mLow, 5u);
    }
    for (std::uint64_t stride : {0u, 32u}) {
        cCurvePlotVariable curve;
        qv3::cInt128* values = prepareValues<qv3::cInt128>(curve, 1);
        addChunk(curve, 0, 1, stride, 16, codes::data_int_128);
        EXPECT_EQ(curve.loadDataFromTdmsDbInt128(source.parser, values), returnCode::failed);
    }
}

// Strings: chunks of a uint32 string table appended in order; "ab", "c" after a chunk
// ending at offset 5 get the end offsets 7 and 8.
TYPED_TEST(TdmsChunks, StringChunks)
{
    cBytes bytes;
    bytes.le<std::uint32_t>(5).text("hello");
    bytes.le<std::uint32_t>(2).le<std::uint32_t>(3).text("abc");
    cBitSource<TypeParam> source(bytes.str());
    cCurvePlotVariable curve;
    curve.elementSize = 4;
    addChunk(curve, 0, 1, 4, 4, codes::data_uint32_string, 9);
    addChunk(curve, 9, 2, 4, 4, codes::data_uint32_string, 11);
    EXPECT_EQ(curve.loadDataFromTdmsDbString(source.parser, curve, false), returnCode::ok);
    ASSERT_EQ(curve.getNumberOfValues(), 3u);
    EXPECT_EQ(valueAt<std::uint32_t>(curve, 4), 7u);
    EXPECT_EQ(valueAt<std::uint32_t>(curve, 8), 8u);
    EXPECT_EQ(curve.getUint32StringValue(0), "hello");
    EXPECT_EQ(curve.getUint32StringValue(1), "ab");
    EXPECT_EQ(curve.getUint32StringValue(2), "c");

    cCurvePlotVariable unaligned;
    addChunk(unaligned, 0, 1, 0, 4, codes::data_uint32_string, 9);
    EXPECT_EQ(unaligned.loadDataFromTdmsDbString(source.parser, unaligned, false),
              returnCode::failed);
    cCurvePlotVariable none;
    none.addDbEntry(0, 1);
    EXPECT_EQ(none.loadDataFromTdmsDbString(source.parser, none, false), returnCode::ok);
    EXPECT_EQ(none.getNumberOfValues(), 0u);
}

// Structural faults, an incomplete triple ignored, and entries near 2^64.
TYPED_TEST(TdmsChunks, Faults)
{
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    cBytes bytes;
    for (int i = 0; i < 8; ++i)
        bytes.le(static_cast<float>(i));
    cBitSource<TypeParam> source(bytes.str());

    // Seven entries: two chunks, the seventh ignored.
    cCurvePlotVariable seven;
    float* values = prepareValues<float>(seven, 8);
    addChunk(seven, 0, 2, 4, 4, codes::data_float);
    addChunk(seven, 16, 2, 0, 4, codes::data_float);
    seven.addDbEntry(max, max);
    EXPECT_EQ(seven.loadDataFromTdmsDb(source.parser, values, codes::data_float), returnCode::ok);
    EXPECT_EQ(seven.getDbSize(), 4u);
    EXPECT_EQ(valueOf<float>(seven, 3), 5.0f);

    EXPECT_EQ(
        seven.loadDataFromTdmsDb(source.parser, static_cast<float*>(nullptr), codes::data_float),
        returnCode::failed);
    seven.mDbSizes.pop_back();
    EXPECT_EQ(seven.loadDataFromTdmsDb(source.parser, values, codes::data_float),
              returnCode::failed);

    struct cCase
    {
        std::uint64_t position, count, stride, width, code;
        returnCode result;
        std::uint64_t stored;
    };
    const cCase cases[] = {
        {max, 4, 4, 4, codes::data_float, returnCode::failed, 4},
        {32, 4, 4, 4, codes::data_float, returnCode::failed, 4},
        {0, max, 4, 4, codes::data_float, returnCode::ok, 8},      // count cut to the file
        {28, 4, 0, 4, codes::data_float, returnCode::ok, 1},       // block cut by the end
        {0, 4, max, 4, codes::data_float, returnCode::failed, 0},  // stride near 2^64
        {4, 3, max - 3, 4, codes::data_float, returnCode::failed, 0},
        {4, 3, 12, 4, codes::data_float, returnCode::ok, 3},
        {0, 3, 4, 4, 0xFFFFFFFF00000000ull | codes::data_float, returnCode::ok, 3},
        {0, 4, 8, 4, codes::data_int_128, returnCode::failed, 4},
    };
    for (const cCase& c : cases) {
        cCurvePlotVariable curve;
        values = prepareValues<float>(curve, 8);
        addChunk(curve, c.position, c.count, c.stride, c.width, c.code);
        EXPECT_EQ(curve.loadDataFromTdmsDb(source.parser, values, codes::data_float), c.result)
            << c.position << " " << c.count << " " << c.stride;
        if (c.result == returnCode::ok) {
            EXPECT_EQ(curve.getDbSize(), std::min<std::uint64_t>(c.stored, 8));
        }
        EXPECT_TRUE(untouchedFrom<float>(curve, c.result == returnCode::ok ? c.stored : 0))
            << c.position << " " << c.count << " " << c.stride;
    }
}

}  // namespace

}  // namespace curve_db_support_tdms_test
