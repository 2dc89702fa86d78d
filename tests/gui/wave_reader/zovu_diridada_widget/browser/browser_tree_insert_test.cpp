// The browser tree's insert operation and rebuilds: expanders dropped when empty, batches
// inserted in the middle, the visible row count below collapsed parents, closing files and
// sections with the expanded items kept, a pass while another thread adds sections, and a
// picture of the tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "base/threads/qv_scoped_lock.h"
#include "gui/wave_reader/zovu_diridada_widget/browser/browser_tree_test_support.h"
#include "support/gtk/screen_shot.h"

namespace browser_tree_insert_test
{

using qvBrowserTreeTest::checkBrowserTreeInvariants;
using zovuDiridadaBrowserTreeGrid::wxInsertOperation;

class BrowserTreeInsertTest : public qvBrowserTreeTest::cBrowserTreeWindowTest
{
protected:
    void appendAndCheck()
    {
        tree->appendNewSections();
        EXPECT_EQ(checkBrowserTreeInvariants(*tree), "") << dump();
    }

    // The row whose dump line contains text; -1 as unsigned when none.
    unsigned rowOf(const std::string& text) const
    {
        const std::string all = dump();
        const size_t at = all.find(text);
        if (at == std::string::npos)
            return static_cast<unsigned>(-1);
        return static_cast<unsigned>(std::count(all.begin(), all.begin() + at, '\n'));
    }

    void expandRow(unsigned row)
    {
        ASSERT_LT(row, tree->getRows().size());
        const int expander = tree->getRows()[row].mExpanderIndex;
        ASSERT_GE(expander, 0);
        tree->expand(static_cast<unsigned>(expander));
    }
};

TEST_F(BrowserTreeInsertTest, EmptyExpanderIsDroppedAndItsSiblingLinkRestored)
{
    wxInsertOperation operation(tree->logger());
    operation.pushExpander("a", zovuDiridadaBrowserTreeGrid::row_section_name);
    operation.pushCurve("v(a)", nullptr, 0);
    operation.completeAndPopExpander();
    operation.pushExpander("b", zovuDiridadaBrowserTreeGrid::row_section_name);
    ASSERT_EQ(operation.mNewExpanders[0].nextIdentical, 1u);
    operation.completeAndPopExpander();
    ASSERT_EQ(operation.mNewExpanders.size(), 1u);
    EXPECT_EQ(operation.mNewExpanders[0].nextIdentical, 0u);
    EXPECT_EQ(operation.mNewExpanders[0].nbRows, 2u);
    EXPECT_EQ(operation.mExpandersByLevel[0].mNewIndex, 0);
    EXPECT_EQ(operation.mCurrentExpanderIndex, 1u);
    ASSERT_EQ(operation.mNewRows.size(), 3u);
    EXPECT_EQ(operation.mNewRows[2].mExpanderIndex, -1);
    EXPECT_EQ(operation.mNewRows[2].mValue, "b");
    // A third sibling links to the first again.
    operation.pushExpander("c", zovuDiridadaBrowserTreeGrid::row_section_name);
    operation.pushCurve("v(c)", nullptr, 0);
    operation.completeAndPopExpander();
    EXPECT_EQ(operation.mNewExpanders[0].nextIdentical, 1u);
    EXPECT_EQ(operation.mNewExpanders[1].previousIdentical, 0u);
    tree->executeInsertOperator(operation);
    tree->dataChanged(false, true);
    EXPECT_EQ(checkBrowserTreeInvariants(*tree), "");
    EXPECT_EQ(dump(), "+ a [section name]\n"
                      "  v(a) [curve name]\n"
                      "b [section name]\n"
                      "+ c [section name]\n"
                      "  v(c) [curve name]\n");
}

TEST_F(BrowserTreeInsertTest, TwoDotsUnderOneParentGiveOneRow)
{
    wxInsertOperation operation(tree->logger());
    operation.pushExpander("p", zovuDiridadaBrowserTreeGrid::row_section_name);
    EXPECT_TRUE(operation.pushDots());
    operation.pushCurve("v(a)", nullptr, 0);
    EXPECT_FALSE(operation.pushDots());
    operation.completeAndPopExpander();
    EXPECT_TRUE(operation.pushDots());
    EXPECT_FALSE(operation.pushDots());
    EXPECT_EQ(operation.mNewRows.size(), 4u);
}

TEST_F(BrowserTreeInsertTest, InsertingInTheMiddleShiftsLaterExpanders)
{
    open("plots_binary.raw");
    open("tran_binary.raw");
    appendAndCheck();
    const unsigned tranRow = rowOf("tran_binary.raw");
    const int tranExpander = tree->getRows()[tranRow].mExpanderIndex;
    ASSERT_EQ(tranExpander, 4);
    const unsigned tranFirst = tree->expanders[4].totalPermutedRow;
    const unsigned shown = tree->effectiveRowCount;
    EXPECT_EQ(shown, 2u);

    // A fourth section of the plots file: "section (4)" and two curves inside its item.
    qv3::cCurvePlotDataSection& section =
        addSection(container.mDataSections.front().mDbSupport->mPath, {"v(a)", "v(b)"});
    section.mAdditionalDifferentiatorIndex = 4;
    appendAndCheck();
    EXPECT_EQ(tree->getRows()[tranRow + 3].mValue, "tran_binary.raw");
    EXPECT_EQ(tree->getRows()[tranRow + 3].mExpanderIndex, 5);
    EXPECT_EQ(tree->expanders[5].totalPermutedRow, tranFirst + 3);
    // Below the collapsed file item nothing more is shown.
    EXPECT_EQ(tree->effectiveRowCount, shown);

    // Below the expanded file item the new collapsed item shows one row.
    expandRow(0);
    EXPECT_EQ(tree->effectiveRowCount, 6u);
    qv3::cCurvePlotDataSection& fifth =
        addSection(container.mDataSections.front().mDbSupport->mPath, {"v(c)"});
    fifth.mAdditionalDifferentiatorIndex = 5;
    wxInsertOperation operation(tree->logger());
    tree->replaceSectionInRootItem(operation, fifth);
    EXPECT_EQ(operation.mNewRows.size(), 2u);
    EXPECT_EQ(tree->updateEffectiveNbOfRows(operation), 1u);
}

TEST_F(BrowserTreeInsertTest, CloseDbSupportRebuildsKeepingExpandedItemsAndScroll)
{
    for (const char* name :
         {"tran_binary.raw", "plots_binary.raw", "loop_binary.raw", "dc_nested_binary.raw"})
        open(name);
    appendAndCheck();
    show();
    // Everything open, so that the tree scrolls.
    for (unsigned e = 0; e < tree->getNumberOfExpanders(); ++e)
        tree->expand(e);
    qvtest::drainMainLoop();
    const std::string before = dump();
    qv3::cFileDbSupport& plots = *container.mDataSections.begin()->mDbSupport;
    qv3::cFileDbSupport* plotsFile = nullptr;
    for (qv3::cCurvePlotDataSection& section : container.mDataSections) {
        if (section.uniqueShortFileName() == "plots_binary.raw")
            plotsFile = section.mDbSupport;
    }
    ASSERT_NE(plotsFile, nullptr);
    static_cast<void>(plots);

    EXPECT_FALSE(tree->closeDbSupport(*plotsFile));
    EXPECT_EQ(dump(), before);

    tree->setDataWindowViewStart(0, 10 * tree->rowHeight);
    qvtest::drainMainLoop();
    int x = 0;
    int y = 0;
    tree->getDataWindowViewStart(x, y);
    ASSERT_GT(y, 0);
    plotsFile->mFlagMarked = true;
    EXPECT_TRUE(tree->closeDbSupport(*plotsFile));
    EXPECT_EQ(checkBrowserTreeInvariants(*tree), "");
    const std::string after = dump();
    EXPECT_EQ(after.find("plots_binary.raw"), std::string::npos);
    EXPECT_EQ(after.find("+ "), std::string::npos) << after;
    EXPECT_NE(after.find("- loop_binary.raw"), std::string::npos);
    int x2 = 0;
    int y2 = 0;
    tree->getDataWindowViewStart(x2, y2);
    EXPECT_EQ(y2, y);
    EXPECT_EQ(tree->effectiveRowCount, tree->getRows().size());
}

TEST_F(BrowserTreeInsertTest, ASectionClosedAndANewOneMadeAtOnceIsShown)
{
    open("tran_binary.raw");
    appendAndCheck();
    const std::string path = container.mDataSections.front().mDbSupport->mPath;
    // Freed and made again: a new section may take the old one's place in memory.
    ASSERT_TRUE(container.removeDataSection(&container.mDataSections.front()));
    qv3::cCurvePlotDataSection& fresh = addSection(path, {"v(fresh)"});
    fresh.mAdditionalDifferentiatorIndex = 1;
    appendAndCheck();
    EXPECT_TRUE(tree->checkSectionIsShown(fresh));
    tree->cleanUpdate();
    EXPECT_EQ(dump(), "+ tran_binary.raw [section file name]\n"
                      "  + section (1) [additional index]\n"
                      "    v(fresh) [curve name]\n");
}

TEST_F(BrowserTreeInsertTest, AFileClosedAndAnotherOpenedAtOnceIsShown)
{
    container.findDbSupport("first.raw");
    appendAndCheck();
    EXPECT_EQ(dump(), "first.raw [file name]\n");
    qv3::cFileDbSupport& first = *container.findDbSupportPtr("first.raw");
    first.mFlagMarked = true;
    EXPECT_TRUE(tree->closeDbSupport(first));
    EXPECT_EQ(dump(), "");
    container.removeDbSupport("first.raw");
    // The new record may take the closed one's place in memory.
    container.findDbSupport("second.raw");
    appendAndCheck();
    EXPECT_EQ(dump(), "second.raw [file name]\n");
}

// A building pass after every few sections that another thread adds under the container's
// mutex, as the data interface's entry points do.
TEST_F(BrowserTreeInsertTest, PassesWhileAnotherThreadAddsSections)
{
    constexpr unsigned sections = 40;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (unsigned s = 0; s < sections; ++s) {
            qv3::cQvScopedLock lock(container.mMutex);
            qv3::cCurvePlotDataSection& section =
                *container.addDataSection("", "threaded" + std::to_string(s % 4) + ".raw");
            section.mAdditionalDifferentiatorIndex = s + 1;
            section.addSweepVariable(container.addType(), "time", 0);
            for (unsigned c = 0; c < 5; ++c)
                section.addVariable(container.addType(), "v(n" + std::to_string(c) + ")");
        }
        done = true;
    });
    while (!done)
        tree->appendNewSections();
    writer.join();
    appendAndCheck();
    EXPECT_EQ(tree->getRows().size(), 4u + sections * 6u);
    for (const qv3::cCurvePlotDataSection& section : container.mDataSections)
        EXPECT_TRUE(tree->checkSectionIsShown(section));
}

TEST_F(BrowserTreeInsertTest, PictureShowsTheExpanders)
{
    open("plots_binary.raw");
    appendAndCheck();
    show();
    expandRow(0);
    qvtest::drainMainLoop();
    ASSERT_TRUE(
        qvtest::runMainLoopUntil([&] { return !tree->getDataWindow()->flagRedrawRequired; }));
    GdkWindow* window = tree->getDataWindow()->getDrawableWindow();
    const qvtest::cScreenShot picture(window);
    const unsigned background = picture.pixel(picture.width - 3, picture.height - 3);
    // Dark pixels in a box of one expander width at the start of a line and of one line.
    const auto inked = [&](int x0, int line) {
        unsigned count = 0;
        for (int y = line * tree->rowHeight; y < (line + 1) * tree->rowHeight; ++y)
            for (int x = x0; x < x0 + tree->expanderWidth; ++x)
                count += picture.pixel(x, y) != background ? 1 : 0;
        return count;
    };
    // Row 0: the open file item's glyph; row 1 ("section (1)", collapsed) its glyph one step
    // in; nothing past the tree's five lines.
    EXPECT_GT(inked(0, 0), 10u);
    EXPECT_GT(inked(tree->expanderWidth, 1), 10u);
    EXPECT_EQ(tree->effectiveRowCount, 4u);
    EXPECT_EQ(inked(0, 6) + inked(tree->expanderWidth, 6), 0u);
    // The open and the closed glyph differ.
    unsigned differ = 0;
    for (int y = 0; y < tree->rowHeight; ++y)
        for (int x = 0; x < tree->expanderWidth; ++x)
            differ +=
                picture.pixel(x, y) != picture.pixel(x + tree->expanderWidth, y + tree->rowHeight)
                    ? 1
                    : 0;
    EXPECT_GT(differ, 0u);
}

}  // namespace browser_tree_insert_test
