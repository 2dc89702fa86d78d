// The typed load operations: which reader each file kind and storage runs, strided values
// (file-size rule, byte order, complex parts), block pairs, contiguous blocks, kinds
// without a reader, the generated sweep and several curves read in one pass, through the
// mapped and the stream parser of a data file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../../support/block_reader_support.h"
#include "support/temporary_directory.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/loading/file_db_support.h"

namespace curve_db_support_dispatch_test
{

namespace
{

using namespace qvtest;
using qv3::cCurvePlotDataType;
using qv3::cCurvePlotVariable;
using qv3::cFileDbSupport;
using qv3::double_complex;
using qv3::float_complex;
using qv3::returnCode;
namespace codes = qv3::curvePlotProperties;
namespace kinds = qv3::fileDbSupport;

// Data files of one test, opened through the mapped or the stream parser.
template <class Source>
class LoadDispatch : public ::testing::Test
{
protected:
    static constexpr bool mapped = std::is_same_v<Source, qv3::cQvMemoryFile>;

    cFileDbSupport& dataFile(const std::string& bytes, kinds::db_type kind)
    {
        const std::string name = "data" + std::to_string(mFiles.size());
        // The PSFXL kinds keep their values in the companion file "<path>.dat".
        const bool companion = kind >= kinds::db_psfxl_32 && kind <= kinds::db_psfxl_35;
        mFolder.writeFile(companion ? name + ".dat" : name, bytes);
        mFiles.push_back(std::make_unique<cFileDbSupport>(mFolder / name, kind));
        cFileDbSupport& file = *mFiles.back();
        // An existing stream handle keeps the file from being mapped.
        if (!mapped)
            file.mBinaryFile = std::make_unique<qv3::cBitWiseParser<qv3::cQvBinFile>>();
        EXPECT_TRUE(file.openFile(nullptr));
        EXPECT_EQ(file.memoryFileHandle() != nullptr, mapped);
        return file;
    }

    cTemporaryDirectory mFolder;
    std::vector<std::unique_ptr<cFileDbSupport>> mFiles;
};
TYPED_TEST_SUITE(LoadDispatch, cBitSources, cBitSourceNames);

const cCurvePlotDataType floatType("v", codes::data_float, qv3::curvePlotDataType::unit_volt);
const cCurvePlotDataType doubleType("v", codes::data_double, qv3::curvePlotDataType::unit_volt);
const cCurvePlotDataType floatComplexType("v", codes::data_float_complex,
                                          qv3::curvePlotDataType::unit_volt);
const cCurvePlotDataType doubleComplexType("v", codes::data_double_complex,
                                           qv3::curvePlotDataType::unit_volt);
const cCurvePlotDataType int32Type("i", codes::data_int_32, qv3::curvePlotDataType::unit_count);

// A curve of the file with one entry per pair and the buffer of prepareValues.
template <typename T>
T* strided(cCurvePlotVariable& curve, std::uint64_t position, std::uint64_t stride,
           std::uint64_t count)
{
    curve.addDbEntry(position, stride);
    return prepareValues<T>(curve, count);
}

// Value i of a test file: distinct and exact in floats.
double valueNumber(std::uint64_t i)
{
    return 0.5 + static_cast<double>(i);
}

}  // namespace

// Doubles at 100 + 24 i in a file of 250 bytes: a count of 10 becomes 6 (the last value
// must end inside the file); a first value at or past the end, or one that does not fit
// whole, reads nothing; a count that fits stays.
TYPED_TEST(LoadDispatch, StridedDoublesFollowTheFileSize)
{
    cBytes bytes;
    bytes.fillTo(100, 'x');
    for (int i = 0; i < 6; ++i)
        bytes.le(valueNumber(i)).fillTo(bytes.size() + 16, 'y');
    bytes.fillTo(250, 'z');
    ASSERT_EQ(bytes.size(), 250u);
    cFileDbSupport& file = this->dataFile(bytes.str(), kinds::db_nutmeg_binary_double);

    struct Case
    {
        std::uint64_t position, count;
        returnCode result;
        std::uint64_t countAfter;
    };
    for (const Case& c :
         {Case{100, 10, returnCode::ok, 6}, Case{100, 3, returnCode::ok, 3},
          Case{250, 10, returnCode::failed, 10}, Case{251, 1, returnCode::failed, 1},
          Case{240, 10, returnCode::failed, 10},
          Case{std::numeric_limits<std::uint64_t>::max() - 4, 2, returnCode::failed, 2}}) {
        SCOPED_TRACE(c.position);
        cCurvePlotVariable curve(&file, &doubleType, "v");
        strided<double>(curve, c.position, 24, c.count);
        EXPECT_EQ(curve.loadDataFromDbDouble(curve), c.result);
        EXPECT_EQ(curve.getDbSize(), c.countAfter);
        const std::uint64_t read = c.result == returnCode::ok ? c.countAfter : 0;
        for (std::uint64_t i = 0; i < read; ++i)
            EXPECT_EQ(valueOf<double>(curve, i), valueNumber(i)) << i;
        EXPECT_TRUE(untouchedFrom<double>(curve, read));
    }
}

// Each stored number as in the file (little-endian kinds) or byte-reversed (big-endian
// kinds); complex values reverse their two parts each by itself, real part first. The
// 4-byte forms follow the file size as well.
TYPED_TEST(LoadDispatch, StridedByteOrdersAndComplexParts)
{
    // Records of 32 bytes: 8 of them, each holding one curve's value at offset 8.
    auto records = [](auto store) {
        cBytes bytes;
        for (int i = 0; i < 8; ++i) {
            bytes.fillTo(32 * i + 8, '-');
            store(bytes, i);
            bytes.fillTo(32 * i + 32, '-');
        }
        return bytes.str();
    };
    const std::string littleFloats =
        records([](cBytes& b, int i) { b.le(static_cast<float>(valueNumber(i))); });
    const std::string bigFloats =
        records([](cBytes& b, int i) { b.be(static_cast<float>(valueNumber(i))); });
    const std::string littleDoubles = records([](cBytes& b, int i) { b.le(valueNumber(i)); });
    const std::string bigDoubles = records([](cBytes& b, int i) { b.be(valueNumber(i)); });
    const std::string littleComplex = records([](cBytes& b, int i) {
        b.le(static_cast<float>(valueNumber(i))).le(static_cast<float>(-valueNumber(i)));
    });
    const std::string bigComplex = records([](cBytes& b, int i) {
        b.be(static_cast<float>(valueNumber(i))).be(static_cast<float>(-valueNumber(i)));
    });
    const std::string littleDoubleComplex =
        records([](cBytes& b, int i) { b.le(valueNumber(i)).le(-valueNumber(i)); });
    const std::string bigDoubleComplex =
        records([](cBytes& b, int i) { b.be(valueNumber(i)).be(-valueNumber(i)); });

    const auto check = [&](const std::string& bytes, kinds::db_type kind, auto element,
                           const cCurvePlotDataType& type, std::uint64_t count,
                           std::uint64_t expected) {
        using T = decltype(element);
        SCOPED_TRACE(::testing::Message() << "kind " << kind << ", code " << type.mDataType);
        cFileDbSupport& file = this->dataFile(bytes, kind);
        cCurvePlotVariable curve(&file, &type, "v");
        strided<T>(curve, 8, 32, count);
        returnCode result = returnCode::failed;
        if constexpr (std::is_same_v<T, float>)
            result = curve.loadDataFromDbFloat(curve);
        else if constexpr (std::is_same_v<T, double>)
            result = curve.loadDataFromDbDouble(curve);
        else if constexpr (std::is_same_v<T, float_complex>)
            result = curve.loadDataFromDbFloatComplex(curve);
        else
            result = curve.loadDataFromDbDoubleComplex(curve);
        ASSERT_EQ(result, returnCode::ok);
        EXPECT_EQ(curve.getDbSize(), expected);
        for (std::uint64_t i = 0; i < expected; ++i) {
            const auto v = valueOf<T>(curve, i);
            if constexpr (std::is_floating_point_v<T>) {
                EXPECT_EQ(v, static_cast<T>(valueNumber(i))) << i;
            } else {
                EXPECT_EQ(v.real(), valueNumber(i)) << i;
                EXPECT_EQ(v.imag(), -valueNumber(i)) << i;
            }
        }
        EXPECT_TRUE(untouchedFrom<T>(curve, expected));
    };
    check(littleFloats, kinds::db_nutmeg_binary_float, float{}, floatType, 8, 8);
    check(littleFloats, kinds::db_cou_strided_float, float{}, floatType, 8, 8);
    check(bigFloats, kinds::db_nutmeg_binary_double_big_endian, float{}, floatType, 8, 8);
    // Counts beyond the file: (256 - 8) / 32 values remain.
    check(bigFloats, kinds::db_cou_strided_float_big_endian, float{}, floatType, 20, 7);
    check(littleDoubles, kinds::db_nutmeg_binary_double, double{}, doubleType, 8, 8);
    check(littleDoubles, kinds::db_cou_strided_double, double{}, doubleType, 5, 5);
    check(littleDoubles, kinds::db_tmf, double{}, doubleType, 9, 7);
    check(bigDoubles, kinds::db_nutmeg_binary_float_big_endian, double{}, doubleType, 8, 8);
    check(bigDoubles, kinds::db_cou_strided_double_big_endian, double{}, doubleType, 8, 8);
    check(littleComplex, kinds::db_nutmeg_binary_float, float_complex{}, floatComplexType, 8, 8);
    check(bigComplex, kinds::db_nutmeg_binary_float_big_endian, float_complex{}, floatComplexType,
          8, 8);
    check(littleDoubleComplex, kinds::db_nutmeg_binary_double, double_complex{}, doubleComplexType,
          8, 8);
    check(littleDoubleComplex, kinds::db_tmf, double_complex{}, doubleComplexType, 8, 8);
    check(bigDoubleComplex, kinds::db_nutmeg_binary_double_big_endian, double_complex{},
          doubleComplexType, 8, 8);
}

// Entries (0, 1000) and (100, 3): blocks of 100 values at 0, 1000 and 2000; a count of 250
// takes 100, 100 and 50. Big-endian blocks reverse every value; float blocks have kinds of
// their own; without exactly two entries nothing is read.
TYPED_TEST(LoadDispatch, BlockPairs)
{
    auto blocks = [](bool big, bool floats) {
        cBytes bytes;
        for (int block = 0; block < 3; ++block) {
            bytes.fillTo(1000 * block, '.');
            for (int i = 0; i < 100; ++i) {
                const double v = valueNumber(block * 100 + i);
                if (floats)
                    big ? bytes.be(static_cast<float>(v)) : bytes.le(static_cast<float>(v));
                else
                    big ? bytes.be(v) : bytes.le(v);
            }
        }
        return bytes.str();
    };
    struct Case
    {
        kinds::db_type kind;
        bool big, floats;
    };
    for (const Case& c : {Case{kinds::db_cou_double_blocks, false, false},
                          Case{kinds::db_cou_double_blocks_big_endian, true, false},
                          Case{kinds::db_cou_float_blocks, false, true},
                          Case{kinds::db_cou_float_blocks_big_endian, true, true}}) {
        SCOPED_TRACE(c.kind);
        cFileDbSupport& file = this->dataFile(blocks(c.big, c.floats), c.kind);
        cCurvePlotVariable curve(&file, c.floats ? &floatType : &doubleType, "v");
        curve.addDbEntry(0, 1000);
        curve.addDbEntry(100, 3);
        if (c.floats)
            prepareValues<float>(curve, 250);
        else
            prepareValues<double>(curve, 250);
        const returnCode result =
            c.floats ? curve.loadDataFromDbFloat(curve) : curve.loadDataFromDbDouble(curve);
        ASSERT_EQ(result, returnCode::ok);
        EXPECT_EQ(curve.getDbSize(), 250u);
        for (std::uint64_t i = 0; i < 250; ++i) {
            const double v = c.floats ? valueOf<float>(curve, i) : valueOf<double>(curve, i);
            ASSERT_EQ(v, valueNumber(i)) << i;
        }
        EXPECT_TRUE(c.floats ? untouchedFrom<float>(curve, 250)
                             : untouchedFrom<double>(curve, 250));
    }

    // The third block cut by the end of the file: the values that arrived count.
    const std::string cut = blocks(false, false).substr(0, 2000 + 20 * 8 + 3);
    cFileDbSupport& shorter = this->dataFile(cut, kinds::db_cou_double_blocks);
    cCurvePlotVariable partial(&shorter, &doubleType, "v");
    partial.addDbEntry(0, 1000);
    partial.addDbEntry(100, 3);
    prepareValues<double>(partial, 250);
    ASSERT_EQ(partial.loadDataFromDbDouble(partial), returnCode::ok);
    EXPECT_EQ(partial.getDbSize(), 220u);
    EXPECT_EQ(valueOf<double>(partial, 219), valueNumber(219));
    EXPECT_TRUE(untouchedFrom<double>(partial, 220));

    cFileDbSupport& file = this->dataFile(blocks(false, false), kinds::db_cou_double_blocks);
    cCurvePlotVariable three(&file, &doubleType, "v");
    three.addDbEntry(0, 1000);
    three.addDbEntry(100, 3);
    three.addDbEntry(0, 0);
    prepareValues<double>(three, 250);
    EXPECT_EQ(three.loadDataFromDbDouble(three), returnCode::failed);
    EXPECT_TRUE(untouchedFrom<double>(three, 0));
}

// Contiguous blocks (position, values) of the PSFXL kinds, with the parameterized form
// (n x values, then n y values) of kind 32 only.
TYPED_TEST(LoadDispatch, ContiguousBlocks)
{
    cBytes bytes;
    for (int i = 0; i < 3; ++i)
        bytes.le(valueNumber(i));
    bytes.fillTo(100, '.');
    for (int i = 3; i < 5; ++i)
        bytes.le(valueNumber(i));
    for (kinds::db_type kind : {kinds::db_psfxl_32, kinds::db_psfxl_33}) {
        cFileDbSupport& file = this->dataFile(bytes.str(), kind);
        cCurvePlotVariable curve(&file, &doubleType, "v");
        curve.addDbEntry(0, 3);
        curve.addDbEntry(100, 2);
        prepareValues<double>(curve, 5);
        ASSERT_EQ(curve.loadDataFromDbDouble(curve), returnCode::ok);
        for (std::uint64_t i = 0; i < 5; ++i)
            EXPECT_EQ(valueOf<double>(curve, i), valueNumber(i));
        EXPECT_TRUE(untouchedFrom<double>(curve, 5));
    }

    // The second block cut by the end of the file: the values that arrived count.
    cFileDbSupport& shorter = this->dataFile(bytes.str().substr(0, 108 + 5), kinds::db_psfxl_32);
    cCurvePlotVariable partial(&shorter, &doubleType, "v");
    partial.addDbEntry(0, 3);
    partial.addDbEntry(100, 2);
    prepareValues<double>(partial, 5);
    ASSERT_EQ(partial.loadDataFromDbDouble(partial), returnCode::ok);
    EXPECT_EQ(partial.getDbSize(), 4u);
    EXPECT_EQ(valueOf<double>(partial, 3), valueNumber(3));
    EXPECT_TRUE(untouchedFrom<double>(partial, 4));

    // x 0.5, 1.5 then y 2.5, 3.5 in the file.
    const cCurvePlotDataType parameterized("v", codes::data_parameterized_double,
                                           qv3::curvePlotDataType::unit_volt);
    cBytes pairs;
    for (int i = 0; i < 4; ++i)
        pairs.le(valueNumber(i));
    for (kinds::db_type kind : {kinds::db_psfxl_32, kinds::db_psfxl_33}) {
        cFileDbSupport& file = this->dataFile(pairs.str(), kind);
        cCurvePlotVariable curve(&file, &parameterized, "v");
        curve.addDbEntry(0, 2);
        curve.setDbSize(2);
        curve.setSize(2);
        const returnCode result = curve.loadDataFromDbParameterizedDouble(curve);
        if (kind == kinds::db_psfxl_33) {
            EXPECT_EQ(result, returnCode::failed);
            continue;
        }
        ASSERT_EQ(result, returnCode::ok);
        for (std::uint64_t i = 0; i < 4; ++i)
            EXPECT_EQ(valueOf<double>(curve, i), valueNumber(i));
    }
}

// A storage a kind has no reader for reads nothing: a float curve of kinds 1 and 10, a
// double curve of kind 72, a float curve of kind 65, integers outside TDMS files.
TYPED_TEST(LoadDispatch, KindsWithoutAReaderFail)
{
    const std::string bytes(64, '\x11');
    struct Case
    {
        kinds::db_type kind;
        const cCurvePlotDataType* type;
    };
    for (const Case& c :
         {Case{kinds::db_wdb, &floatType}, Case{kinds::db_cou_double_blocks, &floatType},
          Case{kinds::db_tecplot, &doubleType}, Case{kinds::db_sst2, &floatType},
          Case{kinds::db_nutmeg_binary_double, &int32Type},
          Case{kinds::db_cou_strided_float, &doubleType}}) {
        SCOPED_TRACE(::testing::Message() << c.kind << " " << c.type->mDataType);
        cFileDbSupport& file = this->dataFile(bytes, c.kind);
        cCurvePlotVariable curve(&file, c.type, "v");
        curve.addDbEntry(0, 8);
        returnCode result = returnCode::ok;
        if (c.type == &floatType) {
            prepareValues<float>(curve, 4);
            result = curve.loadDataFromDbFloat(curve);
            EXPECT_TRUE(untouchedFrom<float>(curve, 0));
        } else if (c.type == &doubleType) {
            prepareValues<double>(curve, 4);
            result = curve.loadDataFromDbDouble(curve);
            EXPECT_TRUE(untouchedFrom<double>(curve, 0));
        } else {
            prepareValues<std::int32_t>(curve, 4);
            result = curve.loadDataFromDbInt32(curve);
            EXPECT_TRUE(untouchedFrom<std::int32_t>(curve, 0));
        }
        EXPECT_EQ(result, returnCode::failed);
    }
}

// Integer, string and time-stamp storage goes to the TDMS readers with the curve's own
// element code, big-endian for kind 37.
TYPED_TEST(LoadDispatch, IntegersThroughTdmsChunks)
{
    for (kinds::db_type kind : {kinds::db_tdms, kinds::db_tdms_big_endian}) {
        const bool big = kind == kinds::db_tdms_big_endian;
        cBytes bytes;
        for (std::int32_t v : {-7, 70000, 3})
            big ? bytes.be(v) : bytes.le(v);
        cFileDbSupport& file = this->dataFile(bytes.str(), kind);
        cCurvePlotVariable curve(&file, &int32Type, "i");
        curve.addDbEntry(0, 3);
        curve.addDbEntry(4, 0);
        curve.addDbEntry(4, codes::data_int_32);
        prepareValues<std::int32_t>(curve, 3);
        ASSERT_EQ(curve.loadDataFromDbInt32(curve), returnCode::ok);
        EXPECT_EQ(valueOf<std::int32_t>(curve, 0), -7);
        EXPECT_EQ(valueOf<std::int32_t>(curve, 1), 70000);
        EXPECT_EQ(valueOf<std::int32_t>(curve, 2), 3);
        EXPECT_TRUE(untouchedFrom<std::int32_t>(curve, 3));
    }
}

// Several strided curves of one file (records of 8 doubles, one curve per column, and a
// curve of another stride) read in one pass give what their own loads give; a curve of
// another layout in the same call loads through its own reader.
TYPED_TEST(LoadDispatch, SeveralCurvesInOnePass)
{
    constexpr std::uint64_t records = 5000;  // several pieces of the stream's scratch block
    cBytes bytes;
    for (std::uint64_t r = 0; r < records; ++r)
        for (std::uint64_t c = 0; c < 8; ++c)
            bytes.le(valueNumber(r * 8 + c));
    cFileDbSupport& file = this->dataFile(bytes.str(), kinds::db_nutmeg_binary_double);
    cFileDbSupport& blocks = this->dataFile(bytes.str(), kinds::db_psfxl_32);

    std::vector<std::unique_ptr<cCurvePlotVariable>> curves;
    auto addCurve = [&](cFileDbSupport& f, std::uint64_t position, std::uint64_t stride,
                        std::uint64_t count) {
        curves.push_back(std::make_unique<cCurvePlotVariable>(&f, &doubleType, "v"));
        strided<double>(*curves.back(), position, stride, count);
    };
    for (std::uint64_t c = 0; c < 8; ++c)
        addCurve(file, 8 * c, 64, c == 3 ? 10 : records + 7);  // counts beyond the file shrink
    addCurve(file, 16, 128, records);                          // every second record
    addCurve(blocks, 800, 40, 40);                             // entry (800, 40): a block

    std::vector<cCurvePlotVariable*> all;
    for (auto& c : curves)
        all.push_back(c.get());
    std::vector<returnCode> results;
    std::vector<char> arrivals;
    cCurvePlotVariable::loadDataFromDbTogether(all, results, arrivals);
    ASSERT_EQ(results.size(), all.size());
    for (std::size_t k = 0; k < all.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(results[k], returnCode::ok);
        EXPECT_EQ(arrivals[k], 0);
        // The reference: the curve loaded alone.
        cCurvePlotVariable alone(all[k]->mFileDbSupport, &doubleType, "v");
        alone.addDbEntry(all[k]->mDbOffsets[0], all[k]->mDbSizes[0]);
        prepareValues<double>(alone, k == 3 ? 10 : (k < 8 ? records + 7 : all[k]->getDbSize()));
        bool arrival = false;
        ASSERT_EQ(alone.loadDataFromDbByStorageCode(arrival), returnCode::ok);
        ASSERT_EQ(all[k]->getDbSize(), alone.getDbSize());
        for (std::uint64_t i = 0; i < alone.getDbSize(); ++i)
            ASSERT_EQ(valueOf<double>(*all[k], i), valueOf<double>(alone, i)) << i;
        EXPECT_TRUE(untouchedFrom<double>(*all[k], alone.getDbSize()));
    }
    EXPECT_EQ(all[0]->getDbSize(), records);
    EXPECT_EQ(valueOf<double>(*all[5], 100), valueNumber(100 * 8 + 5));
    EXPECT_EQ(valueOf<double>(*all[8], 7), valueNumber(7 * 16 + 2));
    EXPECT_EQ(valueOf<double>(*all[9], 39), valueNumber(100 + 39));
}

// A file that became shorter after it was opened through the stream: the values that no
// longer arrive are not counted, alone and in one pass with others.
TEST(LoadDispatchStream, ValuesThatNoLongerArriveAreNotCounted)
{
    cTemporaryDirectory folder;
    cBytes bytes;
    for (int i = 0; i < 400; ++i)
        bytes.le(valueNumber(i));
    const std::string path = folder.writeFile("raw", bytes.str());
    cFileDbSupport file(path, kinds::db_nutmeg_binary_double);
    file.mBinaryFile = std::make_unique<qv3::cBitWiseParser<qv3::cQvBinFile>>();
    ASSERT_TRUE(file.openFile(nullptr));
    std::filesystem::resize_file(path, 8 * 100 + 4);  // 100 records and half a value

    std::vector<std::unique_ptr<cCurvePlotVariable>> curves;
    for (std::uint64_t c = 0; c < 2; ++c) {
        curves.push_back(std::make_unique<cCurvePlotVariable>(&file, &doubleType, "v"));
        strided<double>(*curves.back(), 8 * c, 16, 200);
    }
    cCurvePlotVariable alone(&file, &doubleType, "v");
    strided<double>(alone, 8, 16, 200);
    ASSERT_EQ(alone.loadDataFromDbDouble(alone), returnCode::ok);
    EXPECT_EQ(alone.getDbSize(), 50u);
    EXPECT_TRUE(untouchedFrom<double>(alone, 50));

    std::vector<returnCode> results;
    std::vector<char> arrivals;
    cCurvePlotVariable::loadDataFromDbTogether({curves[0].get(), curves[1].get()}, results,
                                               arrivals);
    EXPECT_EQ(results, (std::vector<returnCode>{returnCode::ok, returnCode::ok}));
    EXPECT_EQ(curves[0]->getDbSize(), 50u);
    EXPECT_EQ(curves[1]->getDbSize(), 50u);
    EXPECT_EQ(valueOf<double>(*curves[0], 49), valueNumber(98));
    EXPECT_EQ(valueOf<double>(*curves[1], 49), valueNumber(99));
    EXPECT_TRUE(untouchedFrom<double>(*curves[1], 50));
}

// The generated sweep: X Start + i X Step of the curve's properties, 0 and 1 without them
// (or with only one of them); it needs no data file but a value buffer.
TEST(LoadDispatchGenerated, SweepFromStartAndStep)
{
    struct Case
    {
        bool start, step;
        std::vector<double> expected;
    };
    for (const Case& c : {Case{true, true, {1, 1.5, 2, 2.5}}, Case{false, false, {0, 1, 2, 3}},
                          Case{true, false, {0, 1, 2, 3}}}) {
        qv3::cCurvePlotProperties properties;
        if (c.start)
            properties.addProperty(codes::property_x_start, 1.0);
        if (c.step)
            properties.addProperty(codes::property_x_step, 0.5);
        cCurvePlotVariable curve(nullptr, &doubleType, "x");
        curve.mProperties = &properties;
        curve.mLocalDbType = kinds::db_generated_sweep;
        prepareValues<double>(curve, 4);
        ASSERT_EQ(curve.loadDataFromDbDouble(curve), returnCode::ok);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(valueOf<double>(curve, i), c.expected[i]) << i;
        EXPECT_TRUE(untouchedFrom<double>(curve, 4));
    }

    cCurvePlotVariable empty(nullptr, &doubleType, "x");
    empty.mLocalDbType = kinds::db_generated_sweep;
    empty.setDbSize(4);
    EXPECT_EQ(empty.loadDataFromDbDouble(empty), returnCode::failed);

    // No kind at all: no override and no data file.
    cCurvePlotVariable none(nullptr, &doubleType, "x");
    prepareValues<double>(none, 4);
    EXPECT_EQ(none.loadDataFromDbDouble(none), returnCode::failed);
}

}  // namespace curve_db_support_dispatch_test
