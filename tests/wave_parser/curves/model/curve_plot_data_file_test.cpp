// The curve data container: section ids, unique short file names, file records and their
// kind check, insert positions, removal, marks and the closing rules, the loops over
// sections, and whether a file is open.
#include "wave_parser/curves/model/curve_plot_data_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/core/logged_exception.h"
#include "support/temporary_directory.h"

namespace curve_plot_data_file_test
{

using namespace qv3::fileDbSupport;
using qv3::cCurvePlotDataFile;
using qv3::cCurvePlotDataSection;
using qv3::cFileDbSupport;

namespace
{

std::vector<std::string> names(const cCurvePlotDataFile& container)
{
    std::vector<std::string> out;
    for (const cCurvePlotDataSection& section : container.mDataSections)
        out.push_back(section.name());
    return out;
}

std::vector<std::string> paths(const cCurvePlotDataFile& container)
{
    std::vector<std::string> out;
    for (const cFileDbSupport& file : container.mDbSupports)
        out.push_back(file.mPath);
    return out;
}

}  // namespace

// Ids start at 100 and are not given again until clear().
TEST(CurvePlotDataFile, SectionIds)
{
    cCurvePlotDataFile container;
    EXPECT_EQ(container.addDataSection("a", "/nowhere/a")->mSectionId, 100u);
    cCurvePlotDataSection* second = container.addDataSection("b", "/nowhere/a");
    EXPECT_EQ(second->mSectionId, 101u);
    EXPECT_TRUE(container.removeDataSection(second));
    EXPECT_FALSE(container.removeDataSection(second));
    EXPECT_EQ(container.addDataSection(container.dbFile(0))->mSectionId, 102u);
    EXPECT_EQ(container.findSectionFromId(102)->name(), "");
    EXPECT_EQ(container.findSectionFromId(101), nullptr);
    EXPECT_EQ(container.getNumberOfDataSections(), 2u);
    container.clear();
    EXPECT_EQ(container.getNumberOfDataSections(), 0u);
    EXPECT_EQ(container.getNumberOfDbSupports(), 0u);
    EXPECT_EQ(container.addDataSection("c", "/nowhere/c")->mSectionId, 100u);
}

// Existing files of one file name get "name", "name (2)", "name (3)"; a closed index is
// given again only when it was the highest; paths that do not exist keep the path.
TEST(CurvePlotDataFile, UniqueShortFileNames)
{
    qvtest::cTemporaryDirectory dir;
    std::vector<std::string> files;
    for (const char* folder : {"one", "two", "three", "four"}) {
        dir.makeDirectory(folder);
        files.push_back(dir.writeFile(std::string(folder) + "/run.raw", "x"));
    }
    cCurvePlotDataFile container;
    EXPECT_EQ(container.findDbSupport(files[0]).mDisplayName, "run.raw");
    EXPECT_EQ(container.findDbSupport(files[1]).mDisplayName, "run.raw (2)");
    EXPECT_EQ(container.findDbSupport(files[2]).mDisplayName, "run.raw (3)");
    EXPECT_EQ(&container.findDbSupport(files[1]), &container.dbFile(1));
    EXPECT_EQ(container.getNumberOfDbSupports(), 3u);

    container.removeDbSupport(files[1]);
    EXPECT_EQ(container.findDbSupport(files[3]).mDisplayName, "run.raw (4)");
    container.removeDbSupport(files[3]);
    container.removeDbSupport(files[2]);
    EXPECT_EQ(container.findDbSupport(files[1]).mDisplayName, "run.raw (2)");

    EXPECT_EQ(container.findDbSupport("/nowhere/run.raw").mDisplayName, "/nowhere/run.raw");
    // Empty paths never match a record: each is a new one, counted among all records.
    cFileDbSupport& unnamed = container.findDbSupport("");
    EXPECT_NE(&unnamed, &container.findDbSupport(""));
    EXPECT_EQ(unnamed.mFileIndex, 3u);
}

// A path open with another kind throws and creates nothing; the const lookups throw
// when nothing fits; index lookups normalise the name.
TEST(CurvePlotDataFile, FileRecordsAndKinds)
{
    cCurvePlotDataFile container;
    container.addDataSection("tran", "/nowhere/a.raw", db_nutmeg_binary);
    EXPECT_THROW(container.findDbSupport("/nowhere/a.raw", db_pwf), qv3::cLoggedException);
    EXPECT_THROW(container.addDataSection("x", "/nowhere/a.raw", db_pwf), qv3::cLoggedException);
    EXPECT_THROW(container.insertNewToolBoxSection("x", "/nowhere/a.raw", db_pwf),
                 qv3::cLoggedException);
    EXPECT_EQ(container.getNumberOfDbSupports(), 1u);
    EXPECT_EQ(container.getNumberOfDataSections(), 1u);
    EXPECT_EQ(container.findDbSupport("/nowhere/a.raw", db_nutmeg_binary).mDbType,
              db_nutmeg_binary);
    // Without the kind check the record is found whatever its kind.
    EXPECT_EQ(container.addDataSection("y", "/nowhere/a.raw")->mDbSupport, &container.dbFile(0));

    const cCurvePlotDataFile& constant = container;
    EXPECT_EQ(&constant.findDbSupport("/nowhere/a.raw"), &container.dbFile(0));
    EXPECT_THROW(constant.findDbSupport("/nowhere/b.raw"), qv3::cLoggedException);
    EXPECT_THROW(constant.findDbSupport("/nowhere/a.raw", db_pwf), qv3::cLoggedException);
    EXPECT_THROW(constant.dbFile(1), qv3::cLoggedException);
    EXPECT_EQ(constant.findDbSupportPtr("/nowhere/b.raw"), nullptr);
    EXPECT_EQ(constant.getNumberOfDbSupports(), 1u);

    unsigned index = 7;
    EXPECT_TRUE(container.getDbSupportIndexFromName("/nowhere/./x/../a.raw", index));
    EXPECT_EQ(index, 0u);
    EXPECT_TRUE(container.getDbSupportIndexFromName("/nowhere/a.raw", db_nutmeg_binary, index));
    EXPECT_FALSE(container.getDbSupportIndexFromName("/nowhere/a.raw", db_pwf, index));
    EXPECT_EQ(index, 1u);
    EXPECT_FALSE(container.getDbSupportIndexFromName("/nowhere/b.raw", index));
    EXPECT_EQ(index, 1u);

    // A record in use by a section stays.
    container.removeDbSupport("/nowhere/a.raw");
    EXPECT_EQ(container.getNumberOfDbSupports(), 1u);
    container.removeLastDataSection(0);
    container.removeDbSupport("/nowhere/a.raw");
    EXPECT_EQ(container.getNumberOfDbSupports(), 0u);
}

// Where new sections go.
TEST(CurvePlotDataFile, InsertPositions)
{
    cCurvePlotDataFile container;
    EXPECT_EQ(
        container.insertNewToolBoxSection("r0", "Post Processing", db_tool_box_results)->name(),
        "r0");
    container.insertNewToolBoxSection("r1", "Post Processing", db_tool_box_results);
    EXPECT_EQ(names(container), (std::vector<std::string>{"r0", "r1"}));

    cCurvePlotDataSection* a = container.addDataSection("a", "/nowhere/a");
    container.addDataSection("b", "/nowhere/a");
    container.insertNewToolBoxSection("r2", "Post Processing", db_tool_box_results);
    container.insertDataSection(nullptr, "first", "/nowhere/a", db_undefined);
    container.insertDataSection(a, "after a", "/nowhere/a", db_undefined);
    const cCurvePlotDataSection stranger("stranger", nullptr, 1);
    container.insertDataSection(&stranger, "last", "/nowhere/a", db_undefined);
    EXPECT_EQ(names(container),
              (std::vector<std::string>{"first", "r0", "r1", "r2", "a", "after a", "b", "last"}));
    // The first section is not a result section: a new one goes first.
    container.insertNewToolBoxSection("r3", "Post Processing", db_tool_box_results);
    EXPECT_EQ(names(container).front(), "r3");
    EXPECT_EQ(container.getNumberOfToolBoxSections(), 4u);
    EXPECT_EQ(container.getNumberOfDataSections(), 9u);
    EXPECT_EQ(container.getDataSectionFromIndex(5), a);
}

// Removal by address, name and list, and of the last sections.
TEST(CurvePlotDataFile, RemovingSections)
{
    cCurvePlotDataFile container;
    container.removeLastDataSection();
    EXPECT_EQ(container.getNumberOfDataSections(), 0u);

    std::vector<cCurvePlotDataSection*> sections;
    for (const char* name : {"a", "b", "c", "d", "e"})
        sections.push_back(container.addDataSection(name, "/nowhere/f"));
    EXPECT_TRUE(container.removeDataSection("c"));
    EXPECT_FALSE(container.removeDataSection("c"));
    EXPECT_TRUE(container.removeDataSections({}));
    const cCurvePlotDataSection stranger("s", nullptr, 1);
    EXPECT_FALSE(container.removeDataSections(
        {sections[3], const_cast<cCurvePlotDataSection*>(&stranger), sections[0]}));
    EXPECT_EQ(names(container), (std::vector<std::string>{"a", "b", "e"}));
    container.removeLastDataSection(5);
    EXPECT_EQ(container.getNumberOfDataSections(), 3u);
    container.removeLastDataSection(1);
    EXPECT_EQ(names(container), std::vector<std::string>{"a"});
    container.removeLastDataSection();
    EXPECT_EQ(container.getNumberOfDataSections(), 0u);
}

// The viewer's closing sequence: results still held and tool-box sections stay (the
// latter emptied when marked), everything else marked goes with its files.
TEST(CurvePlotDataFile, ClosingRules)
{
    cCurvePlotDataFile container;
    cCurvePlotDataSection* held =
        container.addDataSection("held", "Post Processing", db_tool_box_results);
    cCurvePlotDataSection* unused =
        container.addDataSection("unused", "Post Processing", db_tool_box_results);
    cCurvePlotDataSection* toolBox = container.addDataSection("tools", "Tool Box", db_tool_box);
    cCurvePlotDataSection* plain = container.addDataSection("plain", "/nowhere/a.raw");
    cCurvePlotDataSection* kept = container.addDataSection("kept", "/nowhere/b.raw");
    cCurvePlotDataSection* pinned = container.addDataSection("pinned", "/nowhere/c.raw");
    for (cCurvePlotDataSection* section : {held, unused, toolBox})
        section->addVariable(nullptr, "v");
    held->incrementReferenceCounter();
    container.findDbSupport("/nowhere/c.raw").mFlagFileCanBeClosedByUser = false;

    container.markAllSectionsAndFiles(false);
    EXPECT_FALSE(pinned->mFlagMustClose);
    EXPECT_FALSE(container.findDbSupport("/nowhere/c.raw").mFlagMarked);
    EXPECT_EQ(container.getNbOfFilesExceptToolBox(), 2u);
    kept->setFlagMustClose(false);
    container.markAllSectionsAndFiles(true);
    EXPECT_TRUE(pinned->checkMustClose());
    container.unmarkUnclosableFilesAndSections();
    EXPECT_FALSE(container.findDbSupport("/nowhere/c.raw").mFlagMarked);
    EXPECT_TRUE(pinned->mFlagMustClose);
    pinned->setFlagMustClose(false);
    kept->setFlagMustClose(false);
    container.findDbSupport("/nowhere/b.raw").mFlagMarked = false;

    container.vetoClosingOnToolBoxSectionsStillInUse();
    EXPECT_FALSE(held->checkMustClose());
    EXPECT_FALSE(container.findDbSupport("Post Processing").mFlagMarked);
    // The veto cleared the results file's mark; mark it again to see the closing step
    // keep the section that is held anyway.
    container.findDbSupport("Post Processing").mFlagMarked = true;

    EXPECT_TRUE(plain->checkMustClose());
    container.closeMarkedFilesAndSectionsExceptToolBox();
    EXPECT_EQ(names(container), (std::vector<std::string>{"held", "tools", "kept", "pinned"}));
    EXPECT_EQ(held->getCompleteNumberOfVariables(), 1u);
    EXPECT_EQ(toolBox->getCompleteNumberOfVariables(), 0u);
    EXPECT_EQ(paths(container), (std::vector<std::string>{"Post Processing", "Tool Box",
                                                          "/nowhere/b.raw", "/nowhere/c.raw"}));
    for (const cCurvePlotDataSection& section : container.mDataSections)
        EXPECT_FALSE(section.checkMustClose()) << section.name();
    EXPECT_EQ(container.getNumberOfDataSections(), 4u);

    container.clearExceptToolBox();
    EXPECT_EQ(names(container), (std::vector<std::string>{"held", "tools"}));
    EXPECT_EQ(paths(container), (std::vector<std::string>{"Post Processing", "Tool Box"}));

    // Without the tool-box exception.
    held->setFlagMustClose(true);
    container.findDbSupport("Tool Box").mFlagMarked = true;
    container.closeMarkedFilesAndSections();
    EXPECT_TRUE(names(container).empty());
    EXPECT_EQ(paths(container), std::vector<std::string>{"Post Processing"});
}

// The sections of one file, marked ones counted and listed on request.
TEST(CurvePlotDataFile, AssociatedSections)
{
    cCurvePlotDataFile container;
    container.addDataSection("a", "/nowhere/f");
    container.addDataSection("other", "/nowhere/g");
    cCurvePlotDataSection* marked = container.addDataSection("b", "/nowhere/f");
    container.addDataSection("c", "/nowhere/f");
    marked->setFlagMustClose(true);
    std::vector<cCurvePlotDataSection*> sections = {marked};
    unsigned nbMarked = 9;
    const cFileDbSupport* file = container.findDbSupportPtr("/nowhere/f");
    container.getListOfAssociatedSections(file, sections, false, nbMarked);
    EXPECT_EQ(sections.size(), 2u);
    EXPECT_EQ(nbMarked, 1u);
    container.getListOfAssociatedSections(file, sections, true, nbMarked);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[1], marked);
    EXPECT_EQ(nbMarked, 1u);
}

// Handles of PWF and plug-in files stay open unless all are closed.
TEST(CurvePlotDataFile, CloseDbFiles)
{
    cCurvePlotDataFile container;
    const db_type kinds[] = {db_nutmeg_binary_double, db_pwf, db_plugin, db_plugin_db_access,
                             db_csv};
    for (const db_type kind : kinds)
        container.findDbSupport("/nowhere/" + std::to_string(kind), kind).mFlagOpen = true;
    container.closeDbFiles(false);
    std::vector<bool> open;
    for (const cFileDbSupport& file : container.mDbSupports)
        open.push_back(file.mFlagOpen);
    EXPECT_EQ(open, (std::vector<bool>{false, true, true, true, false}));
    container.closeDbFiles(true);
    for (const cFileDbSupport& file : container.mDbSupports)
        EXPECT_FALSE(file.mFlagOpen) << file.mPath;
}

// The loops over sections: hierarchies from a first section on, of the last, of a list;
// reloaded marks; colorization.
TEST(CurvePlotDataFile, LoopsOverSections)
{
    cCurvePlotDataFile container;
    EXPECT_TRUE(container.createCurveHierarchy(1, true));
    std::vector<cCurvePlotDataSection*> sections;
    for (const char* name : {"a", "b", "c"}) {
        sections.push_back(container.addDataSection(name, std::string("/nowhere/") + name));
        sections.back()->addVariable(nullptr, "V(X1.A)");
        sections.back()->mVariables[0].mColorizationValues = {1.0};
    }
    container.createCurveHierarchy(1u, 1u, false);
    EXPECT_FALSE(sections[0]->mFlagCurveHierarchyComputed);
    EXPECT_TRUE(sections[1]->mFlagCurveHierarchyComputed);
    EXPECT_TRUE(sections[2]->mFlagCurveHierarchyComputed);
    EXPECT_FALSE(container.createCurveHierarchy(1, false));
    EXPECT_TRUE(container.createCurveHierarchy(std::vector<cCurvePlotDataSection*>{}, 1, true));
    EXPECT_FALSE(container.createCurveHierarchy({sections[0]}, 1, false));
    EXPECT_TRUE(sections[0]->mFlagCurveHierarchyComputed);

    container.setFlagReloaded(true);
    for (const cFileDbSupport& file : container.mDbSupports)
        EXPECT_TRUE(file.mFlagReloaded);
    sections[1]->setReloadValueChanged(true);
    container.setFlagReloaded(false);
    EXPECT_EQ(sections[1]->mReloadFlags, 0u);

    container.decolorizeAllCurves();
    for (const cCurvePlotDataSection* section : sections)
        EXPECT_TRUE(section->mVariables[0].mColorizationValues.empty());
}

// A file counts as open when a section's file name or a record's path equals the path.
TEST(CurvePlotDataFile, CheckIfFileHasAlreadyBeenOpened)
{
    cCurvePlotDataFile container;
    EXPECT_FALSE(container.checkIfFileHasAlreadyBeenOpened(""));
    container.findDbSupport("/nowhere/record");
    container.addDataSection("s", "/nowhere/section");
    EXPECT_TRUE(container.checkIfFileHasAlreadyBeenOpened("/nowhere/record"));
    EXPECT_TRUE(container.checkIfFileHasAlreadyBeenOpened("/nowhere/section"));
    EXPECT_FALSE(container.checkIfFileHasAlreadyBeenOpened("/nowhere/Record"));
    EXPECT_FALSE(container.checkIfFileHasAlreadyBeenOpened(""));
    container.addDataSection("unnamed", "");
    EXPECT_TRUE(container.checkIfFileHasAlreadyBeenOpened(""));
}

}  // namespace curve_plot_data_file_test
