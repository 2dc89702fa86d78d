#include "gui/widgets/base_widget/self_drawn/qv_tool_or_menu_bar_sizer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qv_tool_or_menu_bar_sizer_test
{

namespace
{

using sidebarMenu::cQvToolOrMenuBarSizer;

// An entry that records where the sizer put it.
class cFakeEntry : public sidebarMenu::cQvToolOrMenuBarItem
{
public:
    cFakeEntry(int w, int h, int priority) : minWidth(w), minHeight(h) { hidePriority = priority; }
    void toolOrMenuBarItemGetMinimumSize(int& w, int& h) const override
    {
        w = minWidth;
        h = minHeight;
    }
    void toolOrMenuBarItemPlace(int px, int py, int pw, int ph) override
    {
        x = px;
        y = py;
        width = pw;
        height = ph;
        visible = true;
        ++placeCount;
    }
    void toolOrMenuBarItemHide() override { visible = false; }

    int minWidth;
    int minHeight;
    int x = -1;
    int y = -1;
    int width = 0;
    int height = 0;
    bool visible = true;
    int placeCount = 0;
};

// A bar of 24 x 24 entries: one vector of priorities per block.
class cBar
{
public:
    explicit cBar(const std::vector<std::vector<int>>& blockPriorities)
    {
        bool first = true;
        for (const std::vector<int>& block : blockPriorities) {
            if (!first)
                sizer.pushSeparator();
            first = false;
            for (int priority : block) {
                entries.push_back(std::make_unique<cFakeEntry>(24, 24, priority));
                sizer.pushMenuEntry(entries.back().get());
            }
        }
    }
    bool layout(int width, int height, bool fixedHeight = false, bool force = false)
    {
        return sizer.layoutBar(width, height, 24, 24, fixedHeight, force);
    }
    cFakeEntry& entry(size_t i) { return *entries.at(i); }

    cQvToolOrMenuBarSizer sizer;
    std::vector<std::unique_ptr<cFakeEntry>> entries;
};

struct cPlace
{
    bool visible;
    int x;
    int y;
};

void expectPlaces(cBar& bar, const std::vector<cPlace>& expected, const char* what)
{
    ASSERT_EQ(bar.entries.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(bar.entry(i).visible, expected[i].visible) << what << " entry " << i;
        if (expected[i].visible) {
            EXPECT_EQ(bar.entry(i).x, expected[i].x) << what << " entry " << i;
            EXPECT_EQ(bar.entry(i).y, expected[i].y) << what << " entry " << i;
        }
    }
}

// A one-row bar of fixed height hides the highest priorities first as it narrows and
// never hides the lowest priority present.
TEST(ToolOrMenuBarSizerTest, FixedHeightRowHidesByPriority)
{
    struct cCase
    {
        int width;
        std::vector<cPlace> places;
    };
    const cCase cases[] = {
        {100, {{true, 4, 3}, {true, 32, 3}, {true, 60, 3}}},
        {80, {{true, 4, 3}, {true, 32, 3}, {false, 0, 0}}},
        {40, {{true, 4, 3}, {false, 0, 0}, {false, 0, 0}}},
        {20, {{true, 0, 3}, {false, 0, 0}, {false, 0, 0}}},
    };
    for (const cCase& c : cases) {
        cBar bar({{0, 1, 2}});
        bar.sizer.flagHorizontal = true;
        int height = 500;
        ASSERT_TRUE(bar.sizer.layoutBar(c.width, height, 24, 24, true, false));
        EXPECT_EQ(height, 30) << c.width;
        EXPECT_EQ(bar.sizer.verticalPadding, 3) << c.width;
        EXPECT_EQ(bar.sizer.nbOfButtonRows, 1) << c.width;
        expectPlaces(bar, c.places, "fixed-height row");
        for (size_t i = 0; i < bar.entries.size(); ++i) {
            if (bar.entry(i).visible) {
                EXPECT_EQ(bar.entry(i).width, 24);
            }
        }
    }
}

// A single row gives each entry its own minimum width, cut to the button width and raised
// to the button height.
TEST(ToolOrMenuBarSizerTest, SingleRowEntriesAreAtLeastSquare)
{
    cQvToolOrMenuBarSizer sizer;
    cFakeEntry narrow(10, 20, 0);
    cFakeEntry wide(40, 20, 0);
    cFakeEntry middle(30, 20, 0);
    sizer.pushMenuEntry(&narrow);
    sizer.pushMenuEntry(&wide);
    sizer.pushSeparator();
    sizer.pushMenuEntry(&middle);
    sizer.flagHorizontal = true;
    int height = 0;
    // Button size 36 x 24 (the largest entry minimum of a real bar would be 40; any
    // smaller value shows the cut).
    ASSERT_TRUE(sizer.layoutBar(300, height, 36, 24, true, false));
    EXPECT_EQ(narrow.width, 24);
    EXPECT_EQ(wide.width, 36);
    EXPECT_EQ(middle.width, 30);
    EXPECT_EQ(narrow.x, 4);
    EXPECT_EQ(wide.x, 32);
    // The separator gap follows the first block: 32 + 36 + 4 + 8.
    EXPECT_EQ(middle.x, 80);
}

// A vertical bar wraps each block into the columns that fit; when height runs short the
// separator gaps go before any entry does.
TEST(ToolOrMenuBarSizerTest, VerticalBlocksAndGapBeforeEntries)
{
    struct cCase
    {
        int height;
        int gap;
        std::vector<cPlace> places;
    };
    const cCase cases[] = {
        {200, 8, {{true, 4, 4}, {true, 32, 4}, {true, 4, 32}, {true, 4, 68}, {true, 32, 68}}},
        {90, 0, {{true, 4, 4}, {true, 32, 4}, {true, 4, 32}, {true, 4, 60}, {true, 32, 60}}},
    };
    for (const cCase& c : cases) {
        cBar bar({{0, 0, 0}, {0, 0}});
        ASSERT_TRUE(bar.layout(60, c.height));
        EXPECT_EQ(bar.sizer.separatorGap, c.gap) << c.height;
        EXPECT_EQ(bar.sizer.nbOfButtonCols, 2) << c.height;
        EXPECT_EQ(bar.sizer.nbOfButtonRows, 3) << c.height;
        expectPlaces(bar, c.places, "vertical");
    }
}

// Hiding in a vertical bar works by whole priorities; the free places of the last row
// are then refilled with the next priority that fits completely.
TEST(ToolOrMenuBarSizerTest, VerticalHidingRefillsTheLastRow)
{
    cBar bar({{0, 0, 0, 1, 2, 2}});
    ASSERT_TRUE(bar.layout(60, 60));
    expectPlaces(
        bar,
        {{true, 4, 4}, {true, 32, 4}, {true, 4, 32}, {true, 32, 32}, {false, 0, 0}, {false, 0, 0}},
        "refill");
    // Once space returns, every entry is shown again.
    ASSERT_TRUE(bar.layout(60, 200));
    for (size_t i = 0; i < bar.entries.size(); ++i)
        EXPECT_TRUE(bar.entry(i).visible) << i;
    EXPECT_EQ(bar.entry(5).y, 60);
}

// A bar wider than high but more than one button high lays each block out in columns
// and starts the next block right of the previous one.
TEST(ToolOrMenuBarSizerTest, HorizontalMultiRowBlocks)
{
    cBar bar({{0, 0, 0}, {0, 0}});
    ASSERT_TRUE(bar.layout(200, 70));
    EXPECT_EQ(bar.sizer.nbOfButtonRows, 2);
    expectPlaces(bar, {{true, 4, 4}, {true, 32, 4}, {true, 4, 32}, {true, 68, 4}, {true, 68, 32}},
                 "multi-row");
}

// Two separators in a row make an empty block that takes no space and adds no gap;
// permanently hidden entries leave every count.
TEST(ToolOrMenuBarSizerTest, EmptyBlocksAndPermanentlyHiddenEntries)
{
    cBar bar({{0}, {}, {0, 0}});
    ASSERT_TRUE(bar.layout(300, 30, true));
    expectPlaces(bar, {{true, 4, 3}, {true, 40, 3}, {true, 68, 3}}, "empty block");

    bar.entry(1).flagPermanentlyHidden = true;
    EXPECT_EQ(bar.sizer.getNotPremanentlyHiddenSize(), 2);
    ASSERT_TRUE(bar.layout(300, 30, true, true));
    EXPECT_EQ(bar.sizer.getShownSize(), 2);
    expectPlaces(bar, {{true, 4, 3}, {false, 0, 0}, {true, 40, 3}}, "permanently hidden");

    int width = 0;
    int height = 0;
    bar.sizer.getBestSize(width, height, false, 24, 24);
    EXPECT_EQ(width, 4 + 2 * 28);
    // The paddings are those of the last layout: 4 across, 3 down.
    bar.sizer.getBestSize(width, height, true, 24, 24);
    EXPECT_EQ(width, 24 + 2 * 4);
    EXPECT_EQ(height, 3 + 2 * 27);
}

// The same size twice without force lays out nothing the second time.
TEST(ToolOrMenuBarSizerTest, SameSizeWithoutForceDoesNothing)
{
    cBar bar({{0, 1}});
    ASSERT_TRUE(bar.layout(200, 40));
    EXPECT_FALSE(bar.layout(200, 40));
    EXPECT_EQ(bar.entry(0).placeCount, 1);
    EXPECT_TRUE(bar.layout(200, 40, false, true));
    EXPECT_EQ(bar.entry(0).placeCount, 2);
    // clear() forgets the last size, so the same size lays out again.
    bar.sizer.clear();
    EXPECT_TRUE(bar.sizer.blocks.empty());
    EXPECT_TRUE(bar.layout(200, 40));
}

// The entry grid follows the aspect of a rectangle, stepping back when the last column
// overshoots; on equal distance the larger column count stays.
TEST(ToolOrMenuBarSizerTest, RowsAndColumnsFollowTheAspect)
{
    struct cCase
    {
        int count;
        int width;
        int height;
        int rows;
        int cols;
    };
    const cCase cases[] = {
        {8, 300, 100, 2, 6},  // 2x4, 3x3, 4x2, 5x2, 6x2 hits the target exactly
        {8, 250, 100, 2, 5},
        {8, 220, 100, 2, 4},  // 5 columns (2.5) are farther from 2.2 than 4 (2.0)
        {8, 225, 100, 2, 5},  // 2.0 and 2.5 are equally far from 2.25
        {8, 10, 400, 8, 1},   // tall and narrow: one column
        {3, 0, 0, 1, 72},     // zero sizes count as 1 pixel: 3 x 24 / 1 columns
        {0, 300, 100, 0, 1},
    };
    for (const cCase& c : cases) {
        int rows = -1;
        int cols = -1;
        cQvToolOrMenuBarSizer::computeNbOfRowsAndCols(c.count, 24, 24, c.width, c.height, rows,
                                                      cols);
        EXPECT_EQ(rows, c.rows) << c.count << " in " << c.width << "x" << c.height;
        EXPECT_EQ(cols, c.cols) << c.count << " in " << c.width << "x" << c.height;
    }
}

// The optimum size rounds the available space down to whole buttons, at least one.
TEST(ToolOrMenuBarSizerTest, OptimumSizeRoundsToWholeButtons)
{
    cQvToolOrMenuBarSizer sizer;
    struct cCase
    {
        int availableWidth;
        int availableHeight;
        int width;
        int height;
    };
    const cCase cases[] = {
        {100, 100, 4 + 3 * 28, 3 * 32},
        {59, 63, 4 + 1 * 28, 1 * 32},
        {60, 64, 4 + 2 * 28, 2 * 32},
        {0, 0, 4 + 28, 32},
    };
    for (const cCase& c : cases) {
        int width = 0;
        int height = 0;
        sizer.getOptimumSizeForAvailable(width, height, c.availableWidth, c.availableHeight, 24,
                                         24);
        EXPECT_EQ(width, c.width) << c.availableWidth;
        EXPECT_EQ(height, c.height) << c.availableHeight;
    }
}

}  // namespace

}  // namespace qv_tool_or_menu_bar_sizer_test
