// The waveform data function interface: files read, reread and released through it, the
// loaded values and iterators released, and the expression test scripts.
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/temporary_directory.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/data_interface/qv_waveform_parser_entry_points.h"
#include "waveform_parser_test_support.h"

namespace waveform_parser_files_test
{

using qv3::cCurvePlotDataFile;
using qv3::cCurvePlotDataSection;
using qv3::cQvWaveformParserInterface;
using qv3::returnCode;
using cMessages = waveformParserTest::cWaveformTestMessages;
using waveformParserTest::collectWaveformTestMessage;

int interruptFileRead(void*)
{
    return 1;
}

std::string nutmegFixture(const std::string& name)
{
    return std::string(QV_TEST_DATA_DIR) + "/nutmeg/" + name;
}

class cWaveformFilesFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(wp.registerLoggerCallback(&messages, &collectWaveformTestMessage), 0);
    }
    bool loggedContaining(const std::string& part) const
    {
        for (const auto& [level, text] : messages) {
            if (text.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    cMessages messages;
    cCurvePlotDataFile data;
    cQvWaveformParserInterface wp{data};
};

// Read results as the entry reports them.
TEST(WaveformFileReadResults, InterfaceCodes)
{
    const std::vector<std::pair<returnCode, int>> cases = {
        {returnCode::ok, 0},
        {returnCode::partially_ok, 0},
        {returnCode::partly_parsed, 0},
        {returnCode::action_interrupted, qv_return_interrupted},
        {returnCode::failed, 1},
        {returnCode::file_not_found, 1},
    };
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(cQvWaveformParserInterface::convertReadResult(code), expected)
            << static_cast<int>(code);
}

TEST_F(cWaveformFilesFixture, ReadTwiceNullPathAndInterrupt)
{
    const std::string plots = nutmegFixture("plots_ascii.raw");
    ASSERT_EQ(qv_fp_wp_read_file(&wp, plots.c_str()), 0);
    ASSERT_EQ(wp.getNumberOfSections(), 3);
    // The same path again adds nothing and still answers 0.
    messages.clear();
    EXPECT_EQ(qv_fp_wp_read_file(&wp, plots.c_str()), 0);
    EXPECT_EQ(wp.getNumberOfSections(), 3);
    EXPECT_FALSE(messages.empty());
    EXPECT_EQ(qv_fp_wp_read_file(&wp, nullptr), 1);
    EXPECT_EQ(qv_fp_wp_read_file(&wp, nutmegFixture("missing.raw").c_str()), 1);
    EXPECT_EQ(qv_fp_wp_read_file(nullptr, plots.c_str()), 1);
    // A text table beside the raw file.
    const std::string table = std::string(QV_TEST_DATA_DIR) + "/tabulated/column_pairs.csv";
    EXPECT_EQ(qv_fp_wp_read_file(&wp, table.c_str()), 0);
    EXPECT_EQ(wp.getNumberOfSections(), 4);
    // An interrupt asked for through the interface stops the read.
    ASSERT_EQ(wp.registerInterruptCallback(this, &interruptFileRead), 0);
    EXPECT_EQ(qv_fp_wp_read_file(&wp, nutmegFixture("dc_ascii.raw").c_str()),
              qv_return_interrupted);
    EXPECT_EQ(wp.getNumberOfSections(), 4);
    ASSERT_EQ(wp.unregisterInterruptCallback(this, &interruptFileRead), 0);
    EXPECT_EQ(wp.reloadFile(plots), returnCode::ok);
    EXPECT_EQ(wp.getNumberOfSections(), 4);
}

// Sections of one file: the file's record stays while one of them is held; the last
// section of the container takes everything with it.
TEST_F(cWaveformFilesFixture, ReleaseSectionsOfOneFile)
{
    const std::string plots = nutmegFixture("plots_ascii.raw");
    ASSERT_EQ(wp.readFile(plots), returnCode::ok);
    const int user = wp.addSection();
    ASSERT_EQ(wp.getNumberOfSections(), 4);
    std::vector<int> ids;
    for (unsigned k = 0; k < 3; ++k)
        ids.push_back(wp.getSectionId(k));
    const std::string path = data.findSectionFromId(static_cast<std::uint32_t>(ids[0]))->fileName();
    EXPECT_EQ(wp.releaseSection(999, true), 1);
    EXPECT_TRUE(loggedContaining("The section id is invalid."));
    EXPECT_EQ(wp.releaseSection(ids[0], false), 0);
    EXPECT_EQ(wp.releaseSection(ids[1], false), 0);
    EXPECT_NE(data.findDbSupportPtr(path), nullptr);
    EXPECT_EQ(wp.releaseSection(ids[1], false), 1);
    EXPECT_EQ(wp.releaseSection(ids[2], false), 0);
    EXPECT_EQ(data.findDbSupportPtr(path), nullptr);
    ASSERT_EQ(wp.getNumberOfSections(), 1);

    // The calculator's own section goes with its release; the last section of the
    // container takes everything with it.
    wp.initCalculator(0);
    EXPECT_EQ(wp.getNumberOfSections(), 2);
    EXPECT_NE(wp.getCalculator().mCalculatorSectionId, 0u);
    EXPECT_EQ(wp.calcReleaseCalculator(), 0);
    EXPECT_EQ(wp.getCalculator().mCalculatorSectionId, 0u);
    EXPECT_EQ(wp.getNumberOfSections(), 1);
    EXPECT_EQ(wp.releaseSection(user, false), 0);
    EXPECT_EQ(wp.getNumberOfSections(), 0);
    EXPECT_EQ(data.getNumberOfDbSupports(), 0u);
    // Everything started again: identifiers restart at 100.
    EXPECT_EQ(wp.addSection(), 100);
}

// Releasing loaded values and iterators drops only the interface's own locks: values
// someone else holds (a shown curve) stay; the others load again on the next use.
TEST_F(cWaveformFilesFixture, ReleaseAllCurvesAndIterators)
{
    ASSERT_EQ(wp.readFile(nutmegFixture("plots_binary.raw")), returnCode::ok);
    const int id = wp.getSectionId(1);
    cCurvePlotDataSection* section = data.findSectionFromId(static_cast<std::uint32_t>(id));
    ASSERT_NE(section, nullptr);
    ASSERT_GE(section->mVariables.size(), 2u);
    const int sweeps = static_cast<int>(section->mSweepVariables.size());
    void* first = wp.curveValueIteratorDefine(id, sweeps);
    void* second = wp.curveValueIteratorDefine(id, sweeps + 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The plot shows curve 1.
    ++section->mVariables[1].mReferenceCount;
    const std::uint64_t shownValues = section->mVariables[1].getNumberOfValues();
    ASSERT_GT(shownValues, 0u);
    const unsigned curves = static_cast<unsigned>(section->mVariables.size());

    EXPECT_EQ(qv_fp_wp_release_all_curves_and_iterators(&wp), 0);
    EXPECT_EQ(wp.getNumberOfIterators(), 0u);
    EXPECT_EQ(wp.curveValueIteratorRelease(first), 1);
    EXPECT_EQ(section->mVariables[1].mReferenceCount, 1);
    EXPECT_EQ(section->mVariables[1].getNumberOfValues(), shownValues);
    EXPECT_EQ(section->mVariables[0].getNumberOfValues(), 0u);
    EXPECT_EQ(wp.getNumberOfSections(), 3);
    EXPECT_EQ(section->mVariables.size(), curves);
    // Values load again on the next use.
    void* again = wp.curveValueIteratorDefine(id, sweeps);
    ASSERT_NE(again, nullptr);
    _qv_wp_value_type x{};
    _qv_wp_value_type y{};
    EXPECT_EQ(wp.curveValueIteratorReadNext(again, nullptr, &x, &y), 0);
    EXPECT_EQ(wp.curveValueIteratorRelease(again), 0);
    --section->mVariables[1].mReferenceCount;

    EXPECT_EQ(qv_fp_wp_release_all(&wp), 0);
    EXPECT_EQ(wp.getNumberOfSections(), 0);
    EXPECT_EQ(wp.getNumberOfIterators(), 0u);
    EXPECT_EQ(qv_fp_wp_release_all(nullptr), 1);
}

// The script's section "calc" stays after the test, whatever its outcome; the checks of a
// script over the ngspice fixtures pass (its data file's section follows "calc").
TEST_F(cWaveformFilesFixture, ExpressionTestScripts)
{
    EXPECT_EQ(wp.expressionTestOnFile(nullptr), 1);
    EXPECT_EQ(wp.getNumberOfSections(), 0);
    const std::string script =
        std::string(QV_TEST_DATA_DIR) + "/expression_scripts/nutmeg_checks.txt";
    EXPECT_EQ(wp.expressionTestOnFile(script.c_str()), 0);
    ASSERT_GE(wp.getNumberOfSections(), 2);
    const cCurvePlotDataSection* calc = data.findSectionFromId(100);
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->name(), "calc");
    EXPECT_EQ(calc->getDbType(), qv3::fileDbSupport::db_tool_box_results);

    // A command that fails: 1, the failure reported through the interface, "calc" stays.
    const int before = wp.getNumberOfSections();
    const qvtest::cTemporaryDirectory folder;
    const std::string failing = folder.path() + "/failing.txt";
    std::ofstream(failing) << "evaluate_expression\n1+2\n4\n";
    messages.clear();
    EXPECT_EQ(wp.expressionTestOnFile(failing.c_str()), 1);
    EXPECT_EQ(wp.getNumberOfSections(), before + 1);
    EXPECT_EQ(data.getDataSectionFromIndex(static_cast<unsigned>(before))->name(), "calc");
    EXPECT_FALSE(messages.empty());
    EXPECT_EQ(wp.expressionTestOnFile((folder.path() + "/missing.txt").c_str()), 1);
}

}  // namespace waveform_parser_files_test
