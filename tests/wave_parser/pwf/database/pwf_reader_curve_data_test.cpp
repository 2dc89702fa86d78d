// The PWF reader's code mapping (formats, units, sweep-matrix variants, expressions,
// properties) and its per-file bookkeeping, kept by the data file record as the PWF
// access object of a kind-44 file: opened, reloaded and closed with the record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../support/pwf_data_base_test_support.h"
#include "../../support/pwf_live_server_test_support.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/loading/file_db_support.h"
#include "wave_parser/pwf/database/pwf_reader_curve_data.h"

namespace pwf_reader_curve_data_test
{

using qv3::cCurvePlotDataType;
using qv3::cCurvePlotParserPWFCurveData;
using qvtest::cTemporaryDirectory;
namespace reader = qv3::curvePlotParserPWF;
namespace codes = qv3::curvePlotProperties;
namespace units = qv3::curvePlotDataType;

namespace
{

// Stands in for the container: makes each type once and counts what it was asked.
struct tContainer
{
    cCurvePlotDataType* addType(const std::string& name, codes::data_type code,
                                units::dataUnit unit)
    {
        for (const auto& type : types)
            if (type->mStringUnit == name && type->mDataType == code && type->mUnit == unit)
                return type.get();
        ++made;
        types.push_back(std::make_unique<cCurvePlotDataType>());
        types.back()->mStringUnit = name;
        types.back()->mDataType = code;
        types.back()->mUnit = unit;
        return types.back().get();
    }
    std::vector<std::unique_ptr<cCurvePlotDataType>> types;
    int made = 0;
};

pwf_property_type property(pwf_property_code_type code, const char* text, double value)
{
    return pwftest::property(code, nullptr, text, value);
}

}  // namespace

// Every PWF data format: the storage codes of the table, refusals for the rest.
TEST(PWFReaderMapping, DataFormats)
{
    const std::vector<std::pair<std::uint64_t, int>> cases{
        {0, -1},  {1, 2},   {2, 17},  {3, 18},  {4, 19},    {5, 20},  {6, 29},
        {7, 30},  {8, 31},  {9, 32},  {10, -1}, {11, -1},   {12, -1}, {13, -1},
        {14, 75}, {15, -1}, {16, -1}, {22, -1}, {1000, -1},
    };
    for (const auto& [format, expected] : cases) {
        codes::data_type type = codes::data_unclear;
        EXPECT_EQ(reader::convertDataFormat(format, type), expected >= 0) << format;
        if (expected >= 0) {
            EXPECT_EQ(static_cast<int>(type), expected) << format;
        }
    }
}

// Every PWF unit code; 0 refused, codes above 16 undefined.
TEST(PWFReaderMapping, Units)
{
    const int expected[] = {-1, 0, 3, 11, 5, 37, 39, 33, 31, 35, 6, 38, 40, 34, 32, 36, 55, 0, 0};
    for (std::uint64_t code = 0; code < sizeof(expected) / sizeof(expected[0]); ++code) {
        units::dataUnit unit = units::unit_no_unit;
        EXPECT_EQ(reader::convertUnit(code, unit), expected[code] >= 0) << code;
        if (expected[code] >= 0) {
            EXPECT_EQ(static_cast<int>(unit), expected[code]) << code;
        }
    }
}

// A type record: unit code 1 gives its text as the name; unit 0 or format 10 fail.
TEST(PWFReaderMapping, Types)
{
    pwf_variable_type_type type;
    pwf_initialize_variable_type(&type);
    std::string name = "old";
    codes::data_type code = codes::data_unclear;
    units::dataUnit unit = units::unit_no_unit;
    type.mUnit = pwf_unit_named;
    type.mUnitName = "mV";
    type.mDataFormat = pwf_format_double_complex;
    ASSERT_TRUE(reader::convertType(type, name, code, unit));
    EXPECT_EQ(name, "mV");
    EXPECT_EQ(code, codes::data_double_complex);
    EXPECT_EQ(unit, units::unit_undefined);
    type.mUnit = pwf_unit_v;
    ASSERT_TRUE(reader::convertType(type, name, code, unit));
    EXPECT_EQ(name, "");
    EXPECT_EQ(unit, units::unit_volt);
    type.mUnit = pwf_unit_none;
    EXPECT_FALSE(reader::convertType(type, name, code, unit));
    type.mUnit = pwf_unit_s;
    type.mDataFormat = pwf_format_uint64;
    EXPECT_FALSE(reader::convertType(type, name, code, unit));
}

// Sweep-matrix variants of the plain real and complex codes; expression codes to views.
TEST(PWFReaderMapping, VariantsAndExpressions)
{
    const std::vector<std::pair<codes::data_type, codes::data_type>> variants{
        {codes::data_float, codes::data_float_sweep_matrix},
        {codes::data_double, codes::data_double_sweep_matrix},
        {codes::data_float_complex, codes::data_float_complex_sweep_matrix},
        {codes::data_double_complex, codes::data_double_complex_sweep_matrix},
        {codes::data_string, codes::data_string},
        {codes::data_parameterized_double, codes::data_parameterized_double},
    };
    for (const auto& [plain, variant] : variants)
        EXPECT_EQ(reader::getSweepMatrixDataType(plain), variant) << plain;

    namespace views = qv3::derivedCurveFunction;
    const std::vector<std::pair<std::uint64_t, int>> expressions{
        {0, -1},
        {1, views::conversion_identity},
        {2, views::conversion_real},
        {3, views::conversion_imaginary},
        {4, views::conversion_magnitude},
        {5, views::conversion_angle},
        {6, -1},
        {7, views::conversion_magnitude_db},
        {8, -1},
    };
    for (const auto& [code, view] : expressions) {
        reader::complex_data_conversion_type found = views::conversion_none;
        EXPECT_EQ(reader::convertExpression(code, found), view >= 0) << code;
        if (view >= 0) {
            EXPECT_EQ(static_cast<int>(found), view) << code;
        }
    }
}

// Where a property goes, by code, text (absent, empty, present) and value (set or not).
TEST(PWFReaderMapping, Properties)
{
    using reader::property_storage;
    const double none = pwf_unset_double_value;
    struct tCase
    {
        const char* what;
        pwf_property_type record;
        property_storage section;
        property_storage curve;
    };
    const std::vector<tCase> cases{
        {"nothing", property(pwf_property_title, nullptr, none), property_storage::nothing,
         property_storage::real},
        {"value only", property(pwf_property_temperature, nullptr, 27), property_storage::real,
         property_storage::real},
        {"analysis type", property(pwf_property_analysis_type, "tran", none),
         property_storage::analysis_type, property_storage::text},
        {"empty text", property(pwf_property_title, "", none), property_storage::text,
         property_storage::real},
        {"parameter 27", property(pwf_property_parameter, "vdd", 27),
         property_storage::run_parameter, property_storage::text_and_real},
        {"run parameter", property(pwf_property_run_parameter, "r1", 1e3),
         property_storage::run_parameter, property_storage::text_and_real},
        {"run index 3", property(pwf_property_run_index, "", 3), property_storage::run_index,
         property_storage::real},
        {"run index with text", property(pwf_property_run_index, "third", 3),
         property_storage::text_and_real, property_storage::text_and_real},
        {"title with value", property(pwf_property_title, "t", 1), property_storage::text_and_real,
         property_storage::text_and_real},
        {"code 14 empty text no value", property(pwf_property_run_index, "", none),
         property_storage::text, property_storage::real},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reader::classifySectionProperty(c.record), c.section);
        EXPECT_EQ(reader::classifyCurveProperty(c.record), c.curve);
    }
}

// Sweep-matrix variants are made once per type and only for the real and complex codes;
// the per-section lists grow with zeros; change indices grow per curve.
TEST(PWFReaderCurveData, Bookkeeping)
{
    tContainer container;
    cCurvePlotParserPWFCurveData data;
    cCurvePlotDataType* volts = container.addType("V", codes::data_double, units::unit_volt);
    cCurvePlotDataType* texts = container.addType("t", codes::data_string, units::unit_undefined);
    data.mTypes = {volts, texts};
    const int before = container.made;
    EXPECT_EQ(data.getTypePtr(0, false, container), volts);
    EXPECT_EQ(data.getTypePtr(2, false, container), nullptr);
    EXPECT_EQ(data.getTypePtr(2, true, container), nullptr);
    cCurvePlotDataType* matrix = data.getTypePtr(0, true, container);
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->mDataType, codes::data_double_sweep_matrix);
    EXPECT_EQ(matrix->mUnit, units::unit_volt);
    EXPECT_EQ(data.getTypePtr(0, true, container), matrix);
    EXPECT_EQ(data.getTypePtr(1, true, container), texts);
    EXPECT_EQ(container.made, before + 1);

    data.resizeIntermediate(3);
    data.mCurvesRead[2] = 7;
    data.mComplete[1] = true;
    data.resizeIntermediate(5);
    EXPECT_EQ(data.mCurvesRead, (std::vector<std::uint32_t>{0, 0, 7, 0, 0}));
    EXPECT_EQ(data.mComplete, (std::vector<bool>{false, true, false, false, false}));
    EXPECT_EQ(data.mPropertiesRead.size(), 5u);
    data.changeIndex(4, 2) = 9;
    EXPECT_EQ(data.mChangeIndices[4], (std::vector<std::uint64_t>{0, 0, 9}));
    EXPECT_EQ(data.changeIndex(4, 2), 9u);
    data.clearIntermediateStructures();
    EXPECT_TRUE(data.mTypes.empty() && data.mSweepMatrixTypes.empty() && data.mCurvesRead.empty() &&
                data.mComplete.empty() && data.mChangeIndices.empty());
}

// A data file record of kind 44 opens its file through the access object, asks it about
// reloads, and loses it (with the bookkeeping) when closed, so the next read is full.
TEST(PWFReaderCurveData, DataFileRecordOpensThroughIt)
{
    cTemporaryDirectory folder;
    const std::string path = folder / "record.pwf";
    qv3::cQvPWFDataBase writer;
    ASSERT_EQ(writer.openFileWrite(path), pwf_ok);
    ASSERT_NE(pwftest::waitForServer(writer), 0u);
    std::uint64_t section = 0;
    ASSERT_EQ(pwftest::writeSection(writer, pwftest::twoSectionFixture()[0], section), pwf_ok);

    qv3::cFileDbSupport record(path, qv3::fileDbSupport::db_pwf);
    ASSERT_TRUE(record.openFile(nullptr));
    ASSERT_TRUE(record.checkFileIsOpen());
    cCurvePlotParserPWFCurveData* access = record.pwfAccessObject();
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->getNumberOfSections(), 1u);
    EXPECT_TRUE(access->connectionSocket().checkIsConnected());
    EXPECT_TRUE(record.checkIncrementalReloadPossible());
    // A writer with a server always has news to offer.
    EXPECT_TRUE(record.checkFileChanged());
    access->resizeIntermediate(1);
    access->mCurvesRead[0] = 4;

    // Reopened while open: the same object, reloaded.
    ASSERT_TRUE(record.openFile(nullptr));
    EXPECT_EQ(record.pwfAccessObject(), access);

    record.closeFile();
    EXPECT_EQ(record.pwfAccessObject(), nullptr);
    EXPECT_FALSE(record.checkFileIsOpen());
    ASSERT_EQ(writer.closeFile(), pwf_ok);
    ASSERT_TRUE(record.openFile(nullptr));
    ASSERT_TRUE(record.checkFileIsOpen());
    ASSERT_NE(record.pwfAccessObject(), nullptr);
    EXPECT_TRUE(record.pwfAccessObject()->mCurvesRead.empty());
    EXPECT_TRUE(record.pwfAccessObject()->getFlagFileIsComplete());
    // A finished file changes only by its time and size, once.
    static_cast<void>(record.checkFileChanged());
    EXPECT_FALSE(record.checkFileChanged());

    // Not a PWF file: nothing opens.
    const std::string other = folder.writeFile("other.pwf", "not a waveform file");
    qv3::cFileDbSupport broken(other, qv3::fileDbSupport::db_pwf);
    EXPECT_FALSE(broken.openFile(nullptr));
    EXPECT_FALSE(broken.checkFileIsOpen());
}

}  // namespace pwf_reader_curve_data_test
