// Reload change detection and the front end's report words: section records and their
// comparison, the preparation of sections for a reload, the first refilled section,
// run-parameter sets and printErrorMessageAndQuit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../support/fake_curve_reader.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section_changes.h"
#include "wave_parser/readers/curve_plot_parser_common.h"
#include "wave_parser/readers/base/step_parameters.h"

namespace curve_plot_parser_common_test
{

namespace
{

using qv3::cCurvePlotDataSection;
using qv3::cCurvePlotDataSectionChanges;
using qv3::returnCode;
using testing::ElementsAre;
using testing::IsEmpty;

// A section with a sweep and two curves of a data file in a container of its own.
class SectionChanges : public testing::Test
{
protected:
    void SetUp() override
    {
        section = data.addDataSection("tran", "/no/such/file.raw");
        qv3::cCurvePlotDataType* type = data.addType();
        section->mSweepVariables.emplace_back(section->mDbSupport, type, "time", 0);
        section->addVariable(type, "v1");
        section->addVariable(type, "v2");
        section->pushBackStepParameter("temp", 25.0);
        section->mAlterIndex = 1;
        section->mAnalysisType = qv3::curvePlotDataSection::analysis_tran;
    }
    // "name new added removed" as digits.
    static std::string flags(const cCurvePlotDataSection& s)
    {
        return std::string() + (s.checkReloadNameChanged() ? '1' : '0') +
               (s.checkReloadNewSection() ? '1' : '0') +
               (s.checkReloadVariablesAdded() ? '1' : '0') +
               (s.checkReloadVariablesRemoved() ? '1' : '0');
    }

    qv3::cCurvePlotDataFile data;
    cCurvePlotDataSection* section = nullptr;
};

TEST_F(SectionChanges, RecordTakesTheSection)
{
    section->mVariables[1].setFlagMustClose(true);
    section->mFlagUsesSectionName = true;
    section->mStepIndex = 4;
    const cCurvePlotDataSectionChanges record(*section);
    EXPECT_EQ(record.mName, "tran");
    EXPECT_EQ(record.mStepIndex, 4u);
    ASSERT_EQ(record.mStepParameters.size(), 1u);
    EXPECT_EQ(record.mStepParameters[0].mName, "temp");
    EXPECT_EQ(record.mAlterIndex, 1u);
    EXPECT_TRUE(record.mFlagUsesSectionName);
    EXPECT_FALSE(record.mFlagUsesRunIndex);
    EXPECT_EQ(record.mNumberOfSweepVariables, 1u);
    EXPECT_EQ(record.mNumberOfVariables, 2u);
    EXPECT_EQ(record.mAnalysisType, 2);
    EXPECT_EQ(record.mValidVariables, (std::vector<bool>{true, true, false}));

    cCurvePlotDataSectionChanges cleared = record;
    cleared.clear();
    EXPECT_EQ(cleared.mName, "");
    EXPECT_EQ(cleared.mAnalysisType, 35);
    EXPECT_TRUE(cleared.mValidVariables.empty());
    EXPECT_TRUE(cleared.mStepParameters.empty());
    EXPECT_EQ(cCurvePlotDataSectionChanges().mAnalysisType, 35);

    testing::internal::CaptureStdout();
    record.p();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "=============== section changes =============\n"
              "mName == tran\nmStepIndex == 4\nmStepParameters == 1\nmAlterIndex == 1\n"
              "mAdditionalDifferentiatorIndex == 0\nmFlagUsesSectionName == 1\n"
              "mFlagUsesRunIndex == 0\nmFlagUsesAnalysisType == 0\n"
              "mNumberOfSweepVariables == 1\nmNumberOfVariables == 2\nmAnalysisType == 2\n"
              "mValidVariables == 3\n");
}

struct cChange
{
    const char* label;
    std::function<void(cCurvePlotDataSection&, qv3::cCurvePlotDataFile&)> change;
    const char* expected;  // name new added removed
};

// What changed since the record decides the flags; a flag set before the comparison
// does not survive it.
TEST_F(SectionChanges, CompareSectionSetsFlags)
{
    using S = cCurvePlotDataSection;
    using F = qv3::cCurvePlotDataFile;
    const cChange changes[] = {
        {"nothing", [](S&, F&) {}, "0000"},
        {"name", [](S& s, F&) { s.mName = "TRAN"; }, "1000"},
        {"step index", [](S& s, F&) { s.mStepIndex = 1; }, "1000"},
        {"alter index", [](S& s, F&) { s.mAlterIndex = 2; }, "1000"},
        {"differentiator", [](S& s, F&) { s.mAdditionalDifferentiatorIndex = 1; }, "1000"},
        {"uses section name", [](S& s, F&) { s.mFlagUsesSectionName = true; }, "1000"},
        {"uses analysis type", [](S& s, F&) { s.mFlagUsesAnalysisType = true; }, "1000"},
        {"analysis type",
         [](S& s, F&) { s.mAnalysisType = qv3::curvePlotDataSection::analysis_ac; }, "1000"},
        {"run parameter value",
         [](S& s, F&) {
             s.setStepParameters({{"temp", 27.0}});
         },
         "1000"},
        {"run parameter added", [](S& s, F&) { s.pushBackStepParameter("vdd", 1.8); }, "1000"},
        {"curve added", [](S& s, F& f) { s.addVariable(f.addType(), "v3"); }, "0010"},
        {"sweep added",
         [](S& s, F& f) { s.mSweepVariables.emplace_back(s.mDbSupport, f.addType(), "p", 0); },
         "0010"},
        {"curve removed", [](S& s, F&) { s.mVariables.pop_back(); }, "0001"},
        {"curve left must-close", [](S& s, F&) { s.mVariables[0].setFlagMustClose(true); }, "0001"},
        {"sweep left must-close", [](S& s, F&) { s.mSweepVariables[0].setFlagMustClose(true); },
         "0001"},
        {"values changed only", [](S& s, F&) { s.mVariables[0].clearValues(); }, "0000"},
    };
    for (const cChange& c : changes) {
        qv3::cCurvePlotDataFile file;
        cCurvePlotDataSection& s = *file.addDataSection("tran", "/no/such/file.raw");
        qv3::cCurvePlotDataType* type = file.addType();
        s.mSweepVariables.emplace_back(s.mDbSupport, type, "time", 0);
        s.addVariable(type, "v1");
        s.addVariable(type, "v2");
        s.pushBackStepParameter("temp", 25.0);
        const cCurvePlotDataSectionChanges record(s);
        s.setReloadNewSection(true);
        s.setReloadNameChanged(true);
        s.setReloadVariablesAdded(true);
        s.setReloadVariablesRemoved(true);
        c.change(s, file);
        record.compareSection(s);
        EXPECT_EQ(flags(s), c.expected) << c.label;
    }
}

// A curve marked must-close when recorded counts as added once refilled, and as nothing
// while it stays marked.
TEST_F(SectionChanges, RefilledCurveThatWasMarkedIsAdded)
{
    section->mVariables[1].setFlagMustClose(true);
    const cCurvePlotDataSectionChanges record(*section);
    record.compareSection(*section);
    EXPECT_EQ(flags(*section), "0000");
    section->mVariables[1].setFlagMustClose(false);
    record.compareSection(*section);
    EXPECT_EQ(flags(*section), "0010");
}

// Section i is compared with record i; sections beyond the records are new only.
TEST_F(SectionChanges, CompareSectionsBeyondRecordsAreNew)
{
    qv3::cCurvePlotParserCommon common;
    std::vector<cCurvePlotDataSectionChanges> records;
    common.initDataSectionsChanges({section}, records);
    ASSERT_EQ(records.size(), 1u);
    cCurvePlotDataSection* extra = data.addDataSection("extra", "/no/such/file.raw");
    extra->setReloadNameChanged(true);
    extra->setReloadVariablesAdded(true);
    extra->setReloadVariablesRemoved(true);
    common.compareDataSectionsChanges({section, extra}, records);
    EXPECT_EQ(flags(*section), "0000");
    EXPECT_EQ(flags(*extra), "0100");
    // Records without a section are ignored; the list of records is replaced.
    common.initDataSectionsChanges({}, records);
    EXPECT_TRUE(records.empty());
}

// Re-creation only marks; a reload in place also marks every item, clears properties and
// run parameters and, with dropValues, the values.
TEST_F(SectionChanges, PreparingSectionsForReload)
{
    qv3::cCurvePlotParserCommon common;
    section->mVariables[0].allowGrowth = true;
    section->mVariables[0].pushBackValue(1.5);
    section->setReloadNewSection(true);

    common.initDataSectionsToBeReloaded({section}, true, true);
    EXPECT_TRUE(section->checkMustClose());
    EXPECT_EQ(flags(*section), "1011");
    EXPECT_FALSE(section->mVariables[0].checkMustClose());
    EXPECT_EQ(section->mVariables[0].getNumberOfValues(), 1u);
    EXPECT_EQ(section->mStepParameters.size(), 1u);

    common.initDataSectionsToBeReloaded({section}, false, true);
    EXPECT_TRUE(section->mVariables[0].checkMustClose());
    EXPECT_TRUE(section->mSweepVariables[0].checkMustClose());
    EXPECT_EQ(section->mVariables[0].getNumberOfValues(), 0u);
    EXPECT_TRUE(section->mStepParameters.empty());
    EXPECT_TRUE(section->checkReloadValueChanged());

    // The first section not marked must-close is the first refilled one.
    cCurvePlotDataSection* other = data.addDataSection("other", "/other.raw");
    common.findFirstReloadedDataSection({section, other});
    EXPECT_EQ(common.mFirstReloadedDataSection, other);
    common.findFirstReloadedDataSection({section});
    EXPECT_EQ(common.mFirstReloadedDataSection, nullptr);
}

struct cReport
{
    returnCode status;
    const char* message;  // "" for none
    returnCode after;
    bool stops;
};

// The exact words (spelling included) and levels of a reader's result, and whether it ends
// the choice of a reader.
TEST(PrintErrorMessageAndQuit, ReportsByStatus)
{
    const cReport reports[] = {
        {returnCode::ok, "I The pwf file \"/d/a.pwf\" was parsed succesfully.", returnCode::ok,
         true},
        {returnCode::partly_parsed, "H The pwf file \"/d/a.pwf\" was parsed only partially .",
         returnCode::partly_parsed, true},
        {returnCode::file_format_recognized, "E Failed to parse the pwf file \"/d/a.pwf\".",
         returnCode::failed, true},
        {returnCode::action_interrupted,
         "E File parsing was interrupted while parsing \"/d/a.pwf\".",
         returnCode::action_interrupted, true},
        {returnCode::failed, "", returnCode::failed, false},
        {returnCode::parser_error, "", returnCode::parser_error, false},
        {returnCode::file_not_found, "", returnCode::file_not_found, false},
    };
    for (const cReport& r : reports) {
        qvtest::cInterruptibleLogger logger;
        qv3::cCurvePlotParserCommon common;
        common.setLoggerCallBack(&logger);
        returnCode status = r.status;
        EXPECT_EQ(common.printErrorMessageAndQuit("pwf", "/d/a.pwf", status), r.stops);
        EXPECT_EQ(status, r.after);
        const std::vector<std::string> logged = qvtest::loggedMessages(logger);
        if (std::string(r.message).empty())
            EXPECT_THAT(logged, IsEmpty());
        else
            EXPECT_THAT(logged, ElementsAre(r.message));
    }
}

// Sets correspond pair by pair in order: names byte for byte, values numerically.
TEST(StepParameters, Corresponds)
{
    const qv3::cStepParameters two({{"temp", 25.0}, {"vdd", 1.8}});
    EXPECT_TRUE(two.corresponds({{"temp", 25.0}, {"vdd", 1.8}}));
    EXPECT_FALSE(two.corresponds({{"vdd", 1.8}, {"temp", 25.0}}));
    EXPECT_FALSE(two.corresponds({{"temp", 25.0}}));
    EXPECT_FALSE(two.corresponds({{"Temp", 25.0}, {"vdd", 1.8}}));
    EXPECT_FALSE(two.corresponds("temp", 25.0));
    const qv3::cStepParameters one("temp", 0.0);
    EXPECT_TRUE(one.corresponds("temp", -0.0));
    EXPECT_TRUE(one.corresponds({{"temp", 0.0}}));
    EXPECT_FALSE(one.corresponds("temp", 1e-300));
    const qv3::cStepParameters nan("x", std::nan(""));
    EXPECT_FALSE(nan.corresponds("x", std::nan("")));
    EXPECT_FALSE(nan.corresponds({{"x", std::nan("")}}));
}

}  // namespace

}  // namespace curve_plot_parser_common_test
