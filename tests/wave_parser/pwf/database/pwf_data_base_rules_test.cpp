// PWF sections, curves and values: the rules of curve creation (sweep curves first, the x
// axis of parameterised curves), value blocks at the 1024-byte threshold, what a writer
// may read back, property indices, and the 32-bit limit of a curve's values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temporary_directory.h"
#include "base/logging/qv_string_logger.h"
#include "../../support/pwf_data_base_test_support.h"
#include "wave_parser/pwf/database/pwf_qv_data_base.h"

namespace pwf_data_base_rules_test
{

using qv3::cQvPWFDataBase;
using qvtest::cTemporaryDirectory;

namespace
{

// A database writing a fresh file with one section, messages kept at every level.
class PWFDataBaseRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.setLoggerCallBack(&messages);
        db.setMaxLevel(7);
        ASSERT_EQ(db.openFileWrite(folder / "rules.pwf"), pwf_ok);
        pwf_section_type record{"rules"};
        ASSERT_EQ(db.createSection(record, section), pwf_ok);
    }

    std::uint64_t type(pwf_data_format_type format, const char* name)
    {
        std::uint64_t index = 0;
        EXPECT_EQ(db.createType(format, name, index), pwf_ok);
        return index;
    }

    pwf_return_code_type curve(std::int32_t typeIndex, bool sweep, std::uint64_t& index,
                               std::int32_t xAxis = -1)
    {
        pwf_curve_type record;
        pwf_initialize_curve(&record);
        record.mName = "c";
        record.mTypeIndex = typeIndex;
        record.mFlagSweepVariable = sweep ? 1 : 0;
        record.mXAxisTypeIndex = xAxis;
        return db.createCurve(section, record, index);
    }

    cTemporaryDirectory folder;
    qv3::cQvStringLogger messages;
    cQvPWFDataBase db;
    std::uint64_t section = 0;
};

}  // namespace

// Sweep curves are counted while they come first; one after a plain curve is refused.
TEST_F(PWFDataBaseRules, SweepCurvesComeFirst)
{
    const auto doubles = static_cast<std::int32_t>(type(pwf_format_double, "v"));
    std::uint64_t index = 0;
    EXPECT_EQ(curve(doubles, true, index), pwf_ok);
    EXPECT_EQ(curve(doubles, true, index), pwf_ok);
    EXPECT_EQ(curve(doubles, false, index), pwf_ok);
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(curve(doubles, true, index), pwf_error_occurred);
    EXPECT_NE(messages.getBufferAsString().find("sweep curve must come before"), std::string::npos);
    EXPECT_EQ(db.getNumberOfSweepCurves(section), 2u);
    EXPECT_EQ(db.getNumberOfCurves(section), 3u);
}

// The x axis of parameterised curves: an "x" type made once per format when none is
// given; an index equal to the type count is 13; the wrong format for the x values is 14.
TEST_F(PWFDataBaseRules, XAxisOfParameterisedCurves)
{
    const auto doubleCurve =
        static_cast<std::int32_t>(type(pwf_format_double_parameterized_double, "gain"));
    const auto floatCurve =
        static_cast<std::int32_t>(type(pwf_format_float_parameterized_float, "level"));
    const auto doubles = static_cast<std::int32_t>(type(pwf_format_double, "seconds"));
    struct tCase
    {
        std::int32_t type;
        std::int32_t xAxis;
        pwf_return_code_type code;
    };
    const std::uint64_t typesBefore = db.getNumberOfTypes();
    for (const tCase& c :
         {tCase{doubleCurve, -1, pwf_ok}, tCase{doubleCurve, -1, pwf_ok},
          tCase{doubleCurve, doubles, pwf_ok},
          tCase{doubleCurve, static_cast<std::int32_t>(typesBefore + 1), pwf_bad_index},
          tCase{floatCurve, doubles, pwf_inconsistent_type_definition}, tCase{doubles, -1, pwf_ok},
          tCase{-1, -1, pwf_bad_index}}) {
        SCOPED_TRACE(std::to_string(c.type) + " over " + std::to_string(c.xAxis));
        std::uint64_t index = 0;
        EXPECT_EQ(curve(c.type, false, index, c.xAxis), c.code);
    }
    // One "x" type of format double for both curves that asked for one.
    EXPECT_EQ(db.getNumberOfTypes(), typesBefore + 1);
    pwf_variable_type_type x;
    ASSERT_EQ(db.getType(typesBefore, x), pwf_ok);
    EXPECT_STREQ(x.mUnitName, "x");
    EXPECT_EQ(x.mDataFormat, pwf_format_double);
    const auto& variables = db.sections().sections.front().variables;
    ASSERT_EQ(variables.size(), 4u);
    EXPECT_EQ(variables[0].mXAxisTypeIndex, typesBefore);
    EXPECT_EQ(variables[1].mXAxisTypeIndex, typesBefore);
    EXPECT_EQ(variables[2].mXAxisTypeIndex, static_cast<std::uint64_t>(doubles));
    EXPECT_EQ(variables[3].mXAxisTypeIndex, 0u);
    // An x-axis index equal to the number of types.
    std::uint64_t index = 0;
    EXPECT_EQ(curve(doubleCurve, false, index, static_cast<std::int32_t>(db.getNumberOfTypes())),
              pwf_bad_index);
}

// A double curve filled one value at a time: the 128th value writes one 1024-byte data
// block; releasing the curve writes the rest as one more block.
TEST_F(PWFDataBaseRules, ValuesGoToTheFileInBlocksOf1024Bytes)
{
    std::uint64_t index = 0;
    ASSERT_EQ(curve(static_cast<std::int32_t>(type(pwf_format_double, "v")), false, index), pwf_ok);
    const auto& variable = db.sections().sections.front().variables[index];
    const std::uint64_t sizeBefore = db.getFileSize();
    for (int i = 0; i < 127; ++i)
        ASSERT_EQ(db.addCurveValues(section, index, pwftest::oneDouble(i)), pwf_ok);
    EXPECT_TRUE(variable.mDataBlocks.empty());
    EXPECT_EQ(db.getFileSize(), sizeBefore);
    ASSERT_EQ(db.addCurveValues(section, index, pwftest::oneDouble(127)), pwf_ok);
    ASSERT_EQ(variable.mDataBlocks.size(), 1u);
    EXPECT_EQ(variable.mDataBlocks[0].mRecord, pwf_1::cPWFFileRecord(sizeBefore, 1024));
    EXPECT_EQ(variable.mDataBlocks[0].mNbOfValues, 128u);
    EXPECT_EQ(variable.mNbOfUnsavedValues, 0u);
    for (int i = 128; i < 140; ++i)
        ASSERT_EQ(db.addCurveValues(section, index, pwftest::oneDouble(i)), pwf_ok);
    ASSERT_EQ(db.releaseCurve(section, index), pwf_ok);
    ASSERT_EQ(variable.mDataBlocks.size(), 2u);
    EXPECT_EQ(variable.mDataBlocks[1].mRecord, pwf_1::cPWFFileRecord(sizeBefore + 1024, 96));
    EXPECT_EQ(variable.mNbOfValues, 140u);
}

// While writing, values of a section come back only once it is released (then from the
// file); curve properties are not read while writing; a complete section takes nothing.
TEST_F(PWFDataBaseRules, WhatAWriterReadsBack)
{
    std::uint64_t index = 0;
    ASSERT_EQ(curve(static_cast<std::int32_t>(type(pwf_format_double, "v")), false, index), pwf_ok);
    const std::vector<double> values{1.5, -2.5, 4.0};
    ASSERT_EQ(db.addCurveValues(section, index, pwftest::doubleRun(values.data(), 3)), pwf_ok);
    ASSERT_EQ(db.addCurveProperty(section, index,
                                  pwftest::property(pwf_property_title, nullptr, "t", 1.0)),
              pwf_ok);
    pwf_data_value_type read;
    EXPECT_EQ(db.getCurveValues(section, index, read), pwf_bad_index);
    pwf_property_type property;
    EXPECT_EQ(db.getCurveProperty(section, index, 0, property), pwf_error_occurred);

    ASSERT_EQ(db.releaseSection(section), pwf_ok);
    EXPECT_TRUE(db.getFlagSectionIsComplete(section));
    ASSERT_EQ(db.getCurveValues(section, index, read), pwf_ok);
    ASSERT_EQ(read.mNbOfValues, 3u);
    EXPECT_EQ(std::vector<double>(read.mDoubleYVector, read.mDoubleYVector + 3), values);
    EXPECT_EQ(db.getCurveProperty(section, index, 0, property), pwf_error_occurred);

    EXPECT_EQ(db.addCurveValues(section, index, pwftest::oneDouble(1)), pwf_error_occurred);
    EXPECT_EQ(db.addCurveProperty(section, index,
                                  pwftest::property(pwf_property_title, nullptr, "t", 1.0)),
              pwf_error_occurred);
    EXPECT_EQ(curve(0, false, index), pwf_error_occurred);
    EXPECT_EQ(db.releaseSection(7), pwf_bad_index);
    EXPECT_EQ(db.getCurveValues(std::uint64_t{1} << 32, 0, read), pwf_bad_index);
}

// Property indices: the one equal to the number of properties is 10, as are indices with
// high bits set; a bad type or curve index is 13.
TEST_F(PWFDataBaseRules, PropertyIndexPastTheEnd)
{
    const std::uint64_t doubles = type(pwf_format_double, "v");
    ASSERT_EQ(db.addTypeProperty(doubles,
                                 pwftest::property(pwf_property_undefined, "scale", nullptr, 2.0)),
              pwf_ok);
    ASSERT_EQ(db.addSectionProperty(
                  section, pwftest::property(pwf_property_date, nullptr, "2024-05-01", 0.0)),
              pwf_ok);
    pwf_property_type found;
    ASSERT_EQ(db.getTypeProperty(doubles, 0, found), pwf_ok);
    EXPECT_STREQ(found.mName, "scale");
    EXPECT_EQ(found.mCode, pwf_property_own_name);
    EXPECT_EQ(found.mDoubleValue, 2.0);
    EXPECT_EQ(db.getTypeProperty(doubles, 1, found), pwf_end_of_vector);
    EXPECT_EQ(db.getTypeProperty(doubles + 1, 0, found), pwf_bad_index);
    ASSERT_EQ(db.getSectionProperty(section, 0, found), pwf_ok);
    EXPECT_STREQ(found.mName, "date");
    EXPECT_STREQ(found.mStringValue, "2024-05-01");
    EXPECT_EQ(db.getSectionProperty(section, 1, found), pwf_end_of_vector);
    EXPECT_EQ(db.getSectionProperty(section, (std::uint64_t{1} << 32), found), pwf_end_of_vector);
    EXPECT_EQ(found.mDoubleValue, pwf_unset_double_value);
}

// Types: the same record twice gives one entry; an inconsistent one stays with 14.
TEST_F(PWFDataBaseRules, TypesAreMadeOnce)
{
    const std::uint64_t first = type(pwf_format_double, "volt");
    EXPECT_EQ(type(pwf_format_double, "volt"), first);
    EXPECT_EQ(db.getNumberOfTypes(), first + 1);
    std::uint64_t index = 0;
    EXPECT_EQ(db.createType(pwf_format_uint8_vector, "bytes", index),
              pwf_inconsistent_type_definition);
    EXPECT_EQ(db.getNumberOfTypes(), index + 1);
    cQvPWFDataBase idle;
    EXPECT_EQ(idle.createType(pwf_format_double, "v", index), pwf_file_not_open);
    pwf_section_type record{"s"};
    EXPECT_EQ(idle.createSection(record, index), pwf_file_not_open);
}

// A curve holds at most 2^32 - 1 values: the value that would pass the limit is refused
// with 1 and a message, and nothing is added.
TEST_F(PWFDataBaseRules, ValueCountStopsAt32Bits)
{
    std::uint64_t index = 0;
    ASSERT_EQ(curve(static_cast<std::int32_t>(type(pwf_format_double, "v")), false, index), pwf_ok);
    auto& variable = db.sections().sections.front().variables[index];
    // As if 2^32 - 2 values had been written already.
    variable.mNbOfValues = 0xFFFFFFFEu;
    const std::vector<double> two{1.0, 2.0};
    EXPECT_EQ(db.addCurveValues(section, index, pwftest::doubleRun(two.data(), 2)),
              pwf_error_occurred);
    EXPECT_EQ(variable.mNbOfValues, 0xFFFFFFFEu);
    EXPECT_EQ(db.addCurveValues(section, index, pwftest::oneDouble(1)), pwf_ok);
    EXPECT_EQ(variable.mNbOfValues, 0xFFFFFFFFu);
    EXPECT_EQ(db.addCurveValues(section, index, pwftest::oneDouble(2)), pwf_error_occurred);
    EXPECT_EQ(variable.mNbOfValues, 0xFFFFFFFFu);
    EXPECT_NE(messages.getBufferAsString().find("at most 4294967295 values"), std::string::npos);
    variable.mNbOfValues = 1;
}

}  // namespace pwf_data_base_rules_test
