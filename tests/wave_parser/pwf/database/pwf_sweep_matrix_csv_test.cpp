// Sweep-matrix CSV export of a PWF section: rows over the sweep curves like an odometer,
// value texts by data format, quotes doubled, the three refusals, and an output that
// cannot be written leaving the old file alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/logging/qv_string_logger.h"
#include "../../support/pwf_data_base_test_support.h"
#include "support/temporary_directory.h"
#include "wave_parser/pwf/database/pwf_qv_data_base.h"

namespace pwf_sweep_matrix_csv_test
{

using qv3::cQvPWFDataBase;
using qvtest::cTemporaryDirectory;

namespace
{

// A writer with section 0: sweep curves A (1, 2) and B (10, 20, 30), a curve V of six
// values (one unset), a complex curve C of two values (one half unset) and a text curve
// T of three; section 1 without sweep curve, both written; section 2 still open.
class PWFSweepMatrixCsv : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writer.setLoggerCallBack(&log);
        writer.setMaxLevel(7);
        ASSERT_EQ(writer.openFileWrite(folder / "matrix.pwf"), pwf_ok);
        std::uint64_t section = 0;
        pwf_section_type record{"matrix"};
        ASSERT_EQ(writer.createSection(record, section), pwf_ok);
        addCurve(section, "A", "s", true, {1, 2});
        addCurve(section, "B", "v", true, {10, 20, 30});
        addCurve(section, "V", "v", false, {0.5, pwf_unset_double_value, 2.25, 1234567, -0.001, 3});
        addCurve(section, "C", "c\"x\"", false, {1, 2, 3, pwf_unset_double_value},
                 pwf_format_double_complex);
        std::uint64_t textType = 0;
        ASSERT_EQ(writer.createType(pwf_format_string, "t", textType), pwf_ok);
        const std::uint64_t texts = createCurve(section, "say \"hi\"", textType, false);
        const char* values[] = {"plain", "with \"quote\"", ""};
        pwf_data_value_type run;
        pwf_initialize_value(&run);
        run.mNbOfValues = 3;
        run.mStringVector = values;
        ASSERT_EQ(writer.addCurveValues(section, texts, run), pwf_ok);
        ASSERT_EQ(writer.releaseSection(section), pwf_ok);

        record.mName = "plain";
        ASSERT_EQ(writer.createSection(record, section), pwf_ok);
        addCurve(section, "X", "v", false, {1, 2});
        ASSERT_EQ(writer.releaseSection(section), pwf_ok);
        record.mName = "open";
        ASSERT_EQ(writer.createSection(record, section), pwf_ok);
        addCurve(section, "S", "s", true, {1});
    }

    std::uint64_t createCurve(std::uint64_t section, const char* name, std::uint64_t type,
                              bool sweep)
    {
        pwf_curve_type curve;
        pwf_initialize_curve(&curve);
        curve.mName = name;
        curve.mTypeIndex = static_cast<std::int32_t>(type);
        curve.mFlagSweepVariable = sweep ? 1 : 0;
        std::uint64_t index = 0;
        EXPECT_EQ(writer.createCurve(section, curve, index), pwf_ok);
        return index;
    }

    void addCurve(std::uint64_t section, const char* name, const char* unit, bool sweep,
                  std::vector<double> values, pwf_data_format_type format = pwf_format_double)
    {
        std::uint64_t type = 0;
        ASSERT_EQ(writer.createType(format, unit, type), pwf_ok);
        const std::uint64_t curve = createCurve(section, name, type, sweep);
        const std::uint32_t count =
            static_cast<std::uint32_t>(values.size() / (format == pwf_format_double ? 1 : 2));
        ASSERT_EQ(writer.addCurveValues(section, curve, pwftest::doubleRun(values.data(), count)),
                  pwf_ok);
    }

    cTemporaryDirectory folder;
    qv3::cQvStringLogger log;
    cQvPWFDataBase writer;
};

const char* const expectedTable =
    "\"A [s]\",\"B [v]\",,\"V [v]\",\"C [c\"\"x\"\"]\",\"say \"\"hi\"\" [t]\"\n"
    "1,10,,0.5,(1,2),\"plain\"\n"
    "1,20,,,,\"with \"\"quote\"\"\"\n"
    "1,30,,2.25,,\"\"\n"
    "2,10,,1.23457e+06,,\n"
    "2,20,,-0.001,,\n"
    "2,30,,3,,\n";

}  // namespace

// A (1, 2) and B (10, 20, 30) give six rows, B fastest; V's unset value, C's half-unset
// value and the cells past C's and T's ends are empty; quotes in names and texts doubled.
// The same table comes from the writer and from a reader of the finished file.
TEST_F(PWFSweepMatrixCsv, SixRowsOverTwoSweepCurves)
{
    const std::string output = folder.writeFile("table.csv", "old contents");
    ASSERT_EQ(writer.exportSweepMatrixAsCsv(0, output), pwf_ok);
    EXPECT_EQ(qvtest::readWholeFile(output), expectedTable);
    ASSERT_EQ(writer.closeFile(), pwf_ok);

    cQvPWFDataBase reader;
    ASSERT_EQ(reader.openFileRead(folder / "matrix.pwf"), pwf_ok);
    const std::string again = folder / "again.csv";
    ASSERT_EQ(reader.exportSweepMatrixAsCsv(0, again), pwf_ok);
    EXPECT_EQ(qvtest::readWholeFile(again), expectedTable);
}

// The refusals answer 1 with their message and leave an existing output alone; an output
// that cannot be written answers 5 and leaves nothing behind.
TEST_F(PWFSweepMatrixCsv, RefusalsAndUnwritableOutput)
{
    const std::string output = folder.writeFile("table.csv", "old contents");
    struct tCase
    {
        std::int32_t section;
        const char* message;
    };
    for (const tCase& c :
         {tCase{3, "Could not access data section."}, tCase{-1, "Could not access data section."},
          tCase{2, "The data section has not yet been completed."},
          tCase{1, "No sweep variable defined."}}) {
        SCOPED_TRACE(c.message);
        qv3::cQvStringLogger messages;
        writer.setLoggerCallBack(&messages);
        EXPECT_EQ(writer.exportSweepMatrixAsCsv(c.section, output), pwf_error_occurred);
        EXPECT_NE(messages.getBufferAsString().find(c.message), std::string::npos)
            << messages.getBufferAsString();
        writer.setLoggerCallBack(&log);
        EXPECT_EQ(qvtest::readWholeFile(output), "old contents");
    }
    const std::string missingFolder = folder / "no such folder/table.csv";
    EXPECT_EQ(writer.exportSweepMatrixAsCsv(0, missingFolder), pwf_writing_failed);
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        static_cast<void>(entry);
        ++entries;
    }
    EXPECT_EQ(entries, 2u);  // the PWF file and the old table
}

}  // namespace pwf_sweep_matrix_csv_test
