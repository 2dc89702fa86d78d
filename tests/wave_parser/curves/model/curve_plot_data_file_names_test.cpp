// Section naming and lookup in the container: the quick check and the full attribution
// of unique names, differentiators of renamed sections, the duplicate report, lookups by
// index, id, complete name, file, short name, name and pattern; and the line-by-line
// comparison of two files.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/logging/qv_logger.h"
#include "base/logging/qv_logger_call_back.h"
#include "support/temporary_directory.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"

namespace curve_plot_data_file_names_test
{

using namespace qv3::curvePlotDataSection;
using qv3::cCurvePlotDataFile;
using qv3::cCurvePlotDataSection;

namespace
{

// Keeps every message with its level.
class cRecordingReceiver : public qv3::cQvLoggerCallBack
{
public:
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override
    {
        messages.emplace_back(level, text);
    }
    std::vector<std::pair<unsigned, std::string>> messages;
};

cCurvePlotDataSection* add(cCurvePlotDataFile& container, const char* name, const char* path,
                           analysisType type = analysis_tran, unsigned alter = 0, unsigned step = 0)
{
    cCurvePlotDataSection* section = container.addDataSection(name, path);
    section->setAnalysisType(type);
    section->mAlterIndex = alter;
    section->mStepIndex = step;
    return section;
}

std::vector<std::string> completeNames(const std::vector<cCurvePlotDataSection*>& sections)
{
    std::vector<std::string> out;
    for (const cCurvePlotDataSection* section : sections)
        out.push_back(section->completeName(false));
    return out;
}

}  // namespace

// The full attribution groups by name, analysis type, alter and run index, numbering the
// sections left in one group; it ignores the file.
TEST(CurvePlotDataFileNames, FullAttribution)
{
    struct Section
    {
        const char* name;
        const char* path;
        analysisType type;
        unsigned alter;
        unsigned step;
    };
    const struct
    {
        const char* what;
        std::vector<Section> sections;
        std::vector<std::string> expected;
    } cases[] = {
        {"same name and type in two files: numbered",
         {{"tran", "F", analysis_tran, 0, 0}, {"tran", "G", analysis_tran, 0, 0}},
         {"F - (1)", "G - (2)"}},
        {"same name and type in one file: numbered",
         {{"tran", "F", analysis_tran, 0, 0}, {"tran", "F", analysis_tran, 0, 0}},
         {"F - (1)", "F - (2)"}},
        {"two names",
         {{"tran", "F", analysis_tran, 0, 0}, {"ac", "F", analysis_ac, 0, 0}},
         {"F - tran", "F - ac"}},
        {"one name, two types",
         {{"sim", "F", analysis_tran, 0, 0}, {"sim", "F", analysis_ac, 0, 0}},
         {"F - tran", "F - ac"}},
        {"three runs keep their indices",
         {{"tran", "F", analysis_tran, 0, 1},
          {"tran", "F", analysis_tran, 0, 2},
          {"tran", "F", analysis_tran, 0, 3}},
         {"F - run 1", "F - run 2", "F - run 3"}},
        {"a single run loses its index, alters keep theirs",
         {{"tran", "F", analysis_tran, 1, 1}, {"tran", "F", analysis_tran, 2, 1}},
         {"F - alter 1", "F - alter 2"}},
        {"one alter index is dropped",
         {{"tran", "F", analysis_tran, 4, 1}, {"tran", "F", analysis_tran, 4, 2}},
         {"F - run 1", "F - run 2"}},
    };
    for (const auto& c : cases) {
        cCurvePlotDataFile container;
        std::vector<cCurvePlotDataSection*> sections;
        for (const Section& s : c.sections)
            sections.push_back(add(container, s.name, s.path, s.type, s.alter, s.step));
        // Switches left from before do not survive.
        sections.front()->mFlagUsesAnalysisType = true;
        sections.front()->mAdditionalDifferentiatorIndex = 7;
        container.attributeUniqueNamesToDataSections(sections, 0);
        EXPECT_EQ(completeNames(sections), c.expected) << c.what;
        qv3::cQvLogger logger(7);
        EXPECT_TRUE(container.checkUniqueSectionNames(logger)) << c.what;
    }

    // A single section of a container that holds one forgets its switches and number.
    cCurvePlotDataFile single;
    cCurvePlotDataSection* only = add(single, "tran", "F", analysis_tran, 0, 3);
    only->mFlagUsesSectionName = true;
    only->mFlagUsesAnalysisType = true;
    only->mAdditionalDifferentiatorIndex = 2;
    single.attributeUniqueNamesToDataSections({only}, 0);
    EXPECT_EQ(only->completeName(false), "F - run 3");
}

// Sections unique by construction keep their name parts; only the new sections from
// the given index take part.
TEST(CurvePlotDataFileNames, NewSectionsOnly)
{
    cCurvePlotDataFile container;
    cCurvePlotDataSection* old = add(container, "tran", "F");
    cCurvePlotDataSection* tdms =
        container.addDataSection("group", "T", qv3::fileDbSupport::db_tdms);
    cCurvePlotDataSection* tdmsTwin =
        container.addDataSection("group", "T", qv3::fileDbSupport::db_tdms);
    tdms->mAdditionalDifferentiatorIndex = 5;
    cCurvePlotDataSection* first = add(container, "tran", "G");
    cCurvePlotDataSection* second = add(container, "tran", "G");
    container.attributeUniqueNamesToNewDataSections(1);
    EXPECT_EQ(old->completeName(false), "F");
    EXPECT_EQ(tdms->mAdditionalDifferentiatorIndex, 5u);
    EXPECT_EQ(tdmsTwin->mAdditionalDifferentiatorIndex, 0u);
    EXPECT_EQ(first->completeName(false), "G - (1)");
    EXPECT_EQ(second->completeName(false), "G - (2)");
    container.attributeUniqueNamesToNewDataSections(6);
    EXPECT_EQ(second->completeName(false), "G - (2)");
}

// After a reload the earlier sections keep their names unless a new one conflicts; the
// new ones take the first section's switches.
TEST(CurvePlotDataFileNames, QuickCheck)
{
    {
        cCurvePlotDataFile container;
        cCurvePlotDataSection* a = add(container, "tran", "F", analysis_tran, 0, 1);
        cCurvePlotDataSection* b = add(container, "tran", "F", analysis_tran, 0, 2);
        a->mFlagUsesAnalysisType = true;
        b->mFlagUsesAnalysisType = true;
        a->mAdditionalDifferentiatorIndex = 3;
        cCurvePlotDataSection* added = add(container, "dc", "F", analysis_dc, 0, 3);
        container.attributeUniqueNamesToDataSections({a, b, added}, 2);
        EXPECT_EQ(completeNames({a, b, added}),
                  (std::vector<std::string>{"F - tran - run 1 - (3)", "F - tran - run 2",
                                            "F - dc - run 3"}));
    }
    {
        // Another file never conflicts.
        cCurvePlotDataFile container;
        cCurvePlotDataSection* a = add(container, "tran", "F");
        cCurvePlotDataSection* added = add(container, "tran", "G");
        added->mFlagUsesSectionName = true;
        container.attributeUniqueNamesToDataSections({a, added}, 1);
        EXPECT_FALSE(added->mFlagUsesSectionName);
        EXPECT_EQ(added->mAdditionalDifferentiatorIndex, 0u);
    }
    {
        // Names are compared only when shown: a new run-less section of the same file
        // and type conflicts, and the full attribution numbers the group.
        cCurvePlotDataFile container;
        cCurvePlotDataSection* a = add(container, "tran", "F");
        cCurvePlotDataSection* added = add(container, "other", "F");
        container.attributeUniqueNamesToDataSections({a, added}, 1);
        EXPECT_EQ(completeNames({a, added}), (std::vector<std::string>{"F - tran", "F - other"}));
    }
    {
        cCurvePlotDataFile container;
        cCurvePlotDataSection* a = add(container, "tran", "F");
        container.attributeUniqueNamesToDataSections({a}, 1);
        EXPECT_EQ(a->completeName(false), "F");
    }
}

// A renamed result section gets one more than the highest number of the unmarked
// sections of its file that carry the same name.
TEST(CurvePlotDataFileNames, MakeDataSectionNameUnique)
{
    cCurvePlotDataFile container;
    const auto results = qv3::fileDbSupport::db_tool_box_results;
    cCurvePlotDataSection* a = container.addDataSection("-", "Post Processing", results);
    cCurvePlotDataSection* b = container.addDataSection("-", "Post Processing", results);
    cCurvePlotDataSection* c = container.addDataSection("-", "Post Processing", results);
    cCurvePlotDataSection* elsewhere = container.addDataSection("-", "Other", results);
    elsewhere->mAdditionalDifferentiatorIndex = 9;
    container.makeDataSectionNameUnique(a);
    EXPECT_EQ(a->mAdditionalDifferentiatorIndex, 1u);
    b->mAdditionalDifferentiatorIndex = 4;
    container.makeDataSectionNameUnique(c);
    EXPECT_EQ(c->mAdditionalDifferentiatorIndex, 5u);
    b->setFlagMustClose(true);
    container.makeDataSectionNameUnique(c);
    EXPECT_EQ(c->mAdditionalDifferentiatorIndex, 2u);
    c->setName("renamed");
    container.makeDataSectionNameUnique(c);
    EXPECT_EQ(c->mAdditionalDifferentiatorIndex, 0u);
    container.makeDataSectionNameUnique(nullptr);

    cCurvePlotDataSection loose("-", nullptr, 1);
    loose.mAdditionalDifferentiatorIndex = 3;
    container.makeDataSectionNameUnique(&loose);
    EXPECT_EQ(loose.mAdditionalDifferentiatorIndex, 0u);
}

// Every repetition of a unique short file name or a complete name is reported at level 7.
TEST(CurvePlotDataFileNames, DuplicateMessages)
{
    cCurvePlotDataFile container;
    add(container, "tran", "F");
    add(container, "tran", "F");
    add(container, "tran", "F");
    container.findDbSupport("G").mDisplayName = "F";
    cRecordingReceiver receiver;
    qv3::cQvLogger logger(7);
    logger.setLoggerCallBack(&receiver);
    EXPECT_FALSE(container.checkUniqueSectionNames(logger));
    const std::vector<std::pair<unsigned, std::string>> expected = {
        {7, "The file name \"F\" is used more than once."},
        {7, "The complete section name \"F\" is used more than once."},
        {7, "The complete section name \"F\" is used more than once."},
    };
    EXPECT_EQ(receiver.messages, expected);

    container.attributeUniqueNamesToNewDataSections(0);
    container.findDbSupport("G").mDisplayName = "G";
    receiver.messages.clear();
    EXPECT_TRUE(container.checkUniqueSectionNames(logger));
    EXPECT_TRUE(receiver.messages.empty());
}

// Lookups by text go through the keys in their order and compare exactly.
TEST(CurvePlotDataFileNames, Lookups)
{
    cCurvePlotDataFile container;
    cCurvePlotDataSection* plain = add(container, "F - run 2", "/nowhere/G", analysis_ac);
    cCurvePlotDataSection* tran1 = add(container, "tran", "/nowhere/F", analysis_tran, 0, 1);
    cCurvePlotDataSection* tran2 = add(container, "tran", "/nowhere/F", analysis_tran, 0, 2);
    container.findDbSupport("/nowhere/F").mDisplayName = "F";
    container.findDbSupport("/nowhere/G").mDisplayName = "G";

    EXPECT_EQ(container.getDataSectionPtrFromName("F - run 2"), tran2);
    EXPECT_EQ(container.getDataSectionFromName("/nowhere/F"), tran1);
    EXPECT_EQ(container.getDataSectionPtrFromName("G"), plain);
    EXPECT_EQ(container.getDataSectionPtrFromName("tran"), tran1);
    EXPECT_EQ(container.getDataSectionPtrFromName("f - run 2"), nullptr);

    unsigned index = 9;
    EXPECT_TRUE(container.getDataSectionIndexFromName("F - run 2", index));
    EXPECT_EQ(index, 0u) << "the name comes before the complete name";
    EXPECT_TRUE(container.getDataSectionIndexFromName("F - run 2", analysis_tran, index));
    EXPECT_EQ(index, 2u);
    EXPECT_FALSE(container.getDataSectionIndexFromName("tran", analysis_ac, index));
    EXPECT_EQ(index, 3u);
    EXPECT_TRUE(container.getDataSectionIndexFromName("tran", analysis_undefined, index));
    EXPECT_EQ(index, 1u);
    EXPECT_TRUE(container.getDataSectionIndexFromCompleteName("F - run 1", index));
    EXPECT_EQ(index, 1u);
    EXPECT_FALSE(container.getDataSectionIndexFromCompleteName("tran", index));
    EXPECT_EQ(index, 3u);

    EXPECT_EQ(container.getDataSectionFromIndex(2), tran2);
    EXPECT_EQ(container.getDataSectionFromIndex(3), nullptr);
    const cCurvePlotDataFile& constant = container;
    EXPECT_EQ(constant.getDataSectionFromIndex(3), nullptr);
    EXPECT_EQ(container.findSectionFromId(tran1->mSectionId), tran1);
}

// Names and patterns, optionally for one open file whose unique short name replaces the
// file part of the name.
TEST(CurvePlotDataFileNames, AllSectionsFromName)
{
    cCurvePlotDataFile container;
    cCurvePlotDataSection* ac = add(container, "ac", "/nowhere/G", analysis_ac);
    cCurvePlotDataSection* tran1 = add(container, "tran", "/nowhere/F", analysis_tran, 0, 1);
    cCurvePlotDataSection* tran2 = add(container, "tran", "/nowhere/F", analysis_tran, 0, 2);
    container.findDbSupport("/nowhere/F").mDisplayName = "F";
    container.findDbSupport("/nowhere/G").mDisplayName = "G";
    using cList = std::vector<cCurvePlotDataSection*>;
    const struct
    {
        const char* name;
        const char* filePath;
        bool patterns;
        cList expected;
    } cases[] = {
        {"F - run 2", "", false, {tran2}},
        {"tran", "", true, {tran1}},
        {"F - run *", "", false, {}},
        {"F - run *", "", true, {tran1, tran2}},
        {"*", "", true, {ac, tran1, tran2}},
        {"/nowhere/*", "", true, {ac, tran1, tran2}},
        {"a?", "", true, {ac}},
        {"F - run 1", "/nowhere/not-open", true, {}},
        {"G - run 1", "/nowhere/F", false, {tran1}},
        {"G - run *", "/nowhere/F", true, {tran1, tran2}},
        {"F - run 1", "/nowhere/F", false, {tran1}},
    };
    for (const auto& c : cases) {
        cList out = {ac};
        container.getAllDataSectionFromName(c.name, c.filePath, c.patterns, out);
        EXPECT_EQ(out, c.expected) << c.name << " in " << c.filePath;
    }
}

// Lines compare byte by byte; runs of CR and LF separate them, also at the start.
TEST(CurvePlotDataFileNames, CompareTwoFilesExact)
{
    qvtest::cTemporaryDirectory dir;
    std::string longText;
    for (int i = 0; i < 500; ++i)
        longText += "line " + std::to_string(i) + " of a file longer than one block\n";
    const struct
    {
        std::string first;
        std::string second;
        bool equal;
    } cases[] = {
        {"a\r\nb\r\n", "a\nb\n", true},
        {"a\nb", "a\n\n\r\nb\n", true},
        {"\na\nb\n", "\na\nb\n", true},
        {"\na\nb\n", "a\nb\n", true},
        {"", "", true},
        {"", "\n\r\n", true},
        {"a b\n", "a  b\n", false},
        {"a\nb\n", "a\nb\nc\n", false},
        {"a\nb\nc\n", "a\nb\n", false},
        {"a\n", "", false},
        {"a\rb", "a\nb", true},
        {longText, longText, true},
        {longText + "x\n", longText + "y\n", false},
    };
    cCurvePlotDataFile container;
    for (const auto& c : cases) {
        const std::string first = dir.writeFile("first.txt", c.first);
        const std::string second = dir.writeFile("second.txt", c.second);
        EXPECT_EQ(container.compareTwoFilesExact(first, second), c.equal)
            << '"' << c.first.substr(0, 20) << "\" and \"" << c.second.substr(0, 20) << '"';
        EXPECT_EQ(container.compareTwoFilesExact(second, first), c.equal);
        EXPECT_TRUE(container.compareTwoFilesExact(first, first));
    }
    const std::string present = dir.writeFile("present.txt", "a\n");
    EXPECT_FALSE(container.compareTwoFilesExact(present, dir / "missing.txt"));
    EXPECT_FALSE(container.compareTwoFilesExact(dir / "missing.txt", dir / "missing.txt"));
}

}  // namespace curve_plot_data_file_names_test
