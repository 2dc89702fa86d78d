// The system's PWF database: sweep-matrix entries with their refusals, return-code texts,
// and reopening a file by name (unchanged, or written anew in the meantime).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temporary_directory.h"
#include "base/logging/qv_string_logger.h"
#include "../../support/pwf_data_base_test_support.h"
#include "wave_parser/pwf/database/pwf_qv_data_base.h"

namespace pwf_qv_data_base_test
{

using qv3::cQvPWFDataBase;
using qvtest::cTemporaryDirectory;

namespace
{

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A section with sweep curves of 3 and 4 values and a third curve for the 3 x 4 matrix,
// and a section without sweep curves.
class PWFSweepMatrix : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.setLoggerCallBack(&messages);
        db.setMaxLevel(7);
        ASSERT_EQ(db.openFileWrite(folder / "matrix.pwf"), pwf_ok);
        std::uint64_t type = 0;
        ASSERT_EQ(db.createType(pwf_format_double, "v", type), pwf_ok);
        pwf_section_type record{"sweep"};
        ASSERT_EQ(db.createSection(record, section), pwf_ok);
        const std::vector<std::vector<double>> sweeps{{1, 2, 3}, {10, 20, 30, 40}};
        for (std::size_t i = 0; i < 3; ++i) {
            pwf_curve_type curve;
            pwf_initialize_curve(&curve);
            curve.mTypeIndex = static_cast<std::int32_t>(type);
            curve.mFlagSweepVariable = i < 2 ? 1 : 0;
            std::uint64_t index = 0;
            ASSERT_EQ(db.createCurve(section, curve, index), pwf_ok);
            if (i < 2) {
                ASSERT_EQ(db.addCurveValues(
                              section, index,
                              pwftest::doubleRun(sweeps[i].data(),
                                                 static_cast<std::uint32_t>(sweeps[i].size()))),
                          pwf_ok);
            }
        }
        record.mName = "plain";
        ASSERT_EQ(db.createSection(record, plain), pwf_ok);
    }

    cTemporaryDirectory folder;
    qv3::cQvStringLogger messages;
    cQvPWFDataBase db;
    std::uint64_t section = 0;
    std::uint64_t plain = 0;
};

}  // namespace

// Indices (2, 1) of a 3 x 4 matrix land at 9; the other places stay unset; a second
// entry keeps the first; every refusal is 1 with its message.
TEST_F(PWFSweepMatrix, EntriesAndRefusals)
{
    EXPECT_EQ(db.addMatrixEntry(0, 2, {2, 1}, pwftest::oneDouble(7.5)), pwf_ok);
    EXPECT_EQ(db.addMatrixEntry(0, 2, {0, 3}, pwftest::oneDouble(-1.0)), pwf_ok);
    struct tCase
    {
        std::int32_t section;
        std::int32_t curve;
        std::vector<std::uint32_t> indices;
        const char* message;
    };
    for (const tCase& c :
         {tCase{0, 2, {3, 0}, "Bad matrix index."}, tCase{0, 2, {0, 4}, "Bad matrix index."},
          tCase{0, 2, {1}, "Bad matrix index."}, tCase{0, 3, {0, 0}, "Bad curve index."},
          tCase{0, -1, {0, 0}, "Bad curve index."},
          tCase{static_cast<std::int32_t>(plain), 0, {0}, "No sweep variable defined."},
          tCase{-1, 2, {0, 0}, "Could not access data section."}}) {
        SCOPED_TRACE(c.message);
        qv3::cQvStringLogger caseMessages;
        db.setLoggerCallBack(&caseMessages);
        EXPECT_EQ(db.addMatrixEntry(c.section, c.curve, c.indices, pwftest::oneDouble(1.0)),
                  pwf_error_occurred);
        EXPECT_TRUE(contains(caseMessages.getBufferAsString(), c.message))
            << caseMessages.getBufferAsString();
        db.setLoggerCallBack(&messages);
    }
    ASSERT_EQ(db.releaseSection(section), pwf_ok);
    pwf_data_value_type values;
    ASSERT_EQ(db.getCurveValues(section, 2, values), pwf_ok);
    ASSERT_EQ(values.mNbOfValues, 12u);
    for (std::uint32_t i = 0; i < 12; ++i) {
        const double expected = i == 9 ? 7.5 : i == 3 ? -1.0 : pwf_unset_double_value;
        EXPECT_EQ(values.mDoubleYVector[i], expected) << i;
    }
}

// Each code's text; 8 and 9 carry the serializer's and the file's last message; a code
// other than 0 goes out as a level-7 message.
TEST(PWFQvDataBase, ReturnCodeTexts)
{
    cQvPWFDataBase db;
    const std::vector<const char*> texts{"ok",
                                         "error occurred",
                                         "file not open",
                                         "file not writable",
                                         "reading failed",
                                         "writing failed",
                                         "bad version index",
                                         "error occurred in serialization"};
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(db.getReturnCodeAsString(i), texts[i]);
    EXPECT_EQ(db.getReturnCodeAsString(10), "end of vector / list reached");
    EXPECT_EQ(db.getReturnCodeAsString(11), "string table error");
    EXPECT_EQ(db.getReturnCodeAsString(12), "bad file format");
    EXPECT_EQ(db.getReturnCodeAsString(13), "bad index");
    EXPECT_EQ(db.getReturnCodeAsString(14), "inconsistent type definition");
    EXPECT_EQ(db.getReturnCodeAsString(15), "inconsistent property definition");
    EXPECT_EQ(db.getReturnCodeAsString(16), "attempting to load data from db with an empty record");
    EXPECT_EQ(db.getReturnCodeAsString(17), "invalid return code");

    cTemporaryDirectory folder;
    const std::string missing = folder / "missing.pwf";
    EXPECT_EQ(db.openFileRead(missing), pwf_file_access_error);
    EXPECT_EQ(db.getReturnCodeAsString(9),
              "file access error ( could not open file \"" + missing + "\" for reading. )");
    db.setErrorText("vector deserialization type mismatch");
    EXPECT_EQ(db.getReturnCodeAsString(8),
              "error occurred in deserialization ( vector deserialization type mismatch )");

    qv3::cQvStringLogger messages;
    db.setLoggerCallBack(&messages);
    db.setMaxLevel(7);
    EXPECT_EQ(db.printRetCode(pwf_ok), pwf_ok);
    EXPECT_EQ(messages.getBufferAsString(), "");
    EXPECT_EQ(db.printRetCode(pwf_bad_index), pwf_bad_index);
    EXPECT_TRUE(contains(messages.getBufferAsString(), "PWF error : bad index"));
}

// Reopening by name: an unchanged finished file gives 0 and reads nothing (a loaded
// section stays loaded); a file written anew gives 9 and the file-changed flag, and the
// previous contents stay until the caller opens it afresh.
TEST(PWFQvDataBase, ReopeningByName)
{
    cTemporaryDirectory folder;
    const std::string name = folder / "reopen.pwf";
    const std::vector<pwftest::tSectionSpec> spec = pwftest::twoSectionFixture();
    {
        cQvPWFDataBase writer;
        ASSERT_EQ(writer.openFileWrite(name), pwf_ok);
        std::uint64_t section = 0;
        ASSERT_EQ(pwftest::writeSection(writer, spec[0], section), pwf_ok);
    }
    cQvPWFDataBase reader;
    ASSERT_EQ(reader.openFileRead(name), pwf_ok);
    ASSERT_EQ(reader.getNumberOfCurves(0), spec[0].curves.size());
    const auto* loaded = reader.sectionRecordIndices()[0].getSectionPtr();
    ASSERT_NE(loaded, nullptr);
    const std::uint64_t stamp = reader.getCreationTimeStamp();

    EXPECT_EQ(reader.openFileRead(name), pwf_ok);
    EXPECT_FALSE(reader.getFlagFileChanged());
    EXPECT_EQ(reader.sectionRecordIndices()[0].getSectionPtr(), loaded);
    EXPECT_TRUE(reader.checkIncrementalReloadPossible());

    {
        cQvPWFDataBase writer;
        ASSERT_EQ(writer.openFileWrite(name), pwf_ok);
        std::uint64_t section = 0;
        ASSERT_EQ(pwftest::writeSection(writer, spec[1], section), pwf_ok);
        ASSERT_NE(writer.getCreationTimeStamp(), stamp);
    }
    EXPECT_FALSE(reader.checkIncrementalReloadPossible());
    EXPECT_EQ(reader.getCreationTimeStamp(), stamp);
    EXPECT_EQ(reader.openFileRead(name), pwf_file_access_error);
    EXPECT_TRUE(reader.getFlagFileChanged());
    EXPECT_EQ(reader.getCreationTimeStamp(), stamp);
    EXPECT_EQ(reader.sectionRecordIndices()[0].getSectionPtr(), loaded);

    ASSERT_EQ(reader.closeFile(), pwf_ok);
    EXPECT_FALSE(reader.getFlagFileChanged());
    ASSERT_EQ(reader.openFileRead(name), pwf_ok);
    EXPECT_TRUE(pwftest::sectionMatches(reader, 0, spec[1]));
}

// A database destroyed while writing leaves a finished file; openFileWrite on a database
// writing another file finishes that one first.
TEST(PWFQvDataBase, WritingIsAlwaysFinished)
{
    cTemporaryDirectory folder;
    const std::vector<pwftest::tSectionSpec> spec = pwftest::twoSectionFixture();
    cQvPWFDataBase writer;
    ASSERT_EQ(writer.openFileWrite(folder / "first.pwf"), pwf_ok);
    std::uint64_t section = 0;
    ASSERT_EQ(pwftest::writeSection(writer, spec[0], section), pwf_ok);
    ASSERT_EQ(writer.openFileWrite(folder / "second.pwf"), pwf_ok);
    EXPECT_EQ(writer.getNumberOfSections(), 0u);

    cQvPWFDataBase reader;
    ASSERT_EQ(reader.openFileRead(folder / "first.pwf"), pwf_ok);
    EXPECT_TRUE(reader.getFlagFileIsComplete());
    EXPECT_TRUE(pwftest::sectionMatches(reader, 0, spec[0]));
}

// The diagnostic listings, line by line.
TEST(PWFQvDataBase, Listings)
{
    cTemporaryDirectory folder;
    const std::string name = folder / "listing.pwf";
    {
        cQvPWFDataBase writer;
        ASSERT_EQ(writer.openFileWrite(name), pwf_ok);
        pwf_variable_type_type type;
        pwf_initialize_variable_type(&type);
        type.mUnit = pwf_unit_v;
        type.mDataFormat = pwf_format_double;
        std::uint64_t volts = 0;
        ASSERT_EQ(writer.createType(type, volts), pwf_ok);
        std::uint64_t bytes = 0;
        type.mUnit = pwf_unit_named;
        type.mUnitName = "raw";
        type.mDataFormat = pwf_format_uint8_vector;
        type.mVectorSize = 4;
        ASSERT_EQ(writer.createType(type, bytes), pwf_ok);
        pwf_section_type section{"op"};
        std::uint64_t index = 0;
        ASSERT_EQ(writer.createSection(section, index), pwf_ok);
        pwf_curve_type curve;
        pwf_initialize_curve(&curve);
        curve.mName = "v(1)";
        curve.mTypeIndex = static_cast<std::int32_t>(volts);
        std::uint64_t curveIndex = 0;
        ASSERT_EQ(writer.createCurve(index, curve, curveIndex), pwf_ok);
        ASSERT_EQ(writer.addCurveValues(index, curveIndex, pwftest::oneDouble(0.5)), pwf_ok);
        section.mName = "later";
        ASSERT_EQ(writer.createSection(section, index), pwf_ok);
        ASSERT_EQ(writer.releaseSection(0), pwf_ok);
        testing::internal::CaptureStdout();
        writer.printSectionTableIndices();
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "==== DATA SECTION INDICES ====\n"
                  "completed sec 0 == data section \"op\"\n"
                  "partial sec 1 == data section \"later\"\n");
    }
    cQvPWFDataBase reader;
    ASSERT_EQ(reader.openFileRead(name), pwf_ok);
    testing::internal::CaptureStdout();
    reader.printTypeTable();
    reader.printSectionTable(1);
    reader.printSectionTable(0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "== TYPE TABLE (2 entries) == \n"
              "type name : v data format : double\n"
              "type name : raw data format : uint8_t_vector vector size : 4\n"
              "=====\n"
              "==== DATA SECTIONS ====\n"
              "= data section \"later\"\n"
              "==== DATA SECTIONS ====\n"
              "= data section \"op\"\n"
              " - variable \"v(1)\" \n"
              "type index             == 0\n"
              "x-axis type index      == 0\n"
              "mNumberOfValues        == 1\n"
              "mNumberOfUnsavedValues == 0\n"
              "mDataFormat            == 3 ~ double\n"
              "x_size                 == 0\n"
              "y_size                 == 8\n"
              " [ ]\n"
              "   => 1 block values\n"
              "= data section \"later\"\n");
    const auto* loaded = reader.sectionRecordIndices()[0].getSectionPtr();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->variables[0].getNameString(reader.stringTable()), "v(1)");
    EXPECT_EQ(reader.typeTable().mEntries[0].getUnitAsString(reader.stringTable()), "v");
    EXPECT_EQ(reader.typeTable().mEntries[1].getUnitAsString(reader.stringTable()), "raw");
}

}  // namespace pwf_qv_data_base_test
