// The grid geometry: defaults and fonts at two screen scales, theme colours, selections,
// sort marks, data changes and column insertion and removal against the column maps, and
// the window of visible rows against the rows a grid displays.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "expander_tree_support.h"
#include "gui/widgets/base_widget/core/application_root.h"
#include "recording_tree_grid_geometry.h"

namespace tree_grid_geometry_test
{

using qvTreeGridTest::cRecordingGeometry;

namespace
{

constexpr unsigned colourGridText = 0x00102030;
constexpr unsigned colourCell = 0x00F0F0F0;
constexpr unsigned colourFilter = 0x00FF0000;
constexpr unsigned colourWindow = 0x00C0C0C0;
constexpr unsigned colourBorder = 0x00505050;
constexpr unsigned colourDisabled = 0x00808080;
constexpr unsigned colourSelectionBackground = 0x00000000;
constexpr unsigned colourSelectedText = 0x00FFFFFF;

class TreeGridGeometryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root.setSystemColor(qvSystemSettings::color_white, colourCell);
        root.setSystemColor(qvSystemSettings::color_palette_blue, colourFilter);
        root.setSystemColor(qvSystemSettings::color_window_background, colourWindow);
        root.setSystemColor(qvSystemSettings::color_grid_text, colourGridText);
        root.setSystemColor(qvSystemSettings::color_shadow, colourBorder);
        root.setSystemColor(qvSystemSettings::color_disabled_text, colourDisabled);
        root.setSystemColor(qvSystemSettings::color_highlight_background,
                            colourSelectionBackground);
        root.setSystemColor(qvSystemSettings::color_highlight_text_grid, colourSelectedText);
    }

    std::unique_ptr<cRecordingGeometry> makeGeometry(double scale = 1)
    {
        return std::make_unique<cRecordingGeometry>(root, scale);
    }

    cApplicationRoot root;
};

// The column maps agree: shown columns hold the positions 0 .. effectiveColCount - 1 in
// the order effectiveToTotalCol names them, hidden ones the positions after, and every
// per-column vector has one entry per model column.
void expectColumnInvariants(const wxTreeGridGeometry& g)
{
    const size_t m = g.totalColCount;
    ASSERT_EQ(g.totalToEffectiveCol.size(), m);
    ASSERT_EQ(g.totalColShown.size(), m);
    EXPECT_EQ(g.sortMarks.size(), m);
    EXPECT_EQ(g.colTypes.size(), m);
    EXPECT_EQ(g.colLabels.size(), m);
    EXPECT_EQ(g.colSelection.size(), m);
    if (!g.rowsAndColsInverted) {
        EXPECT_EQ(g.colWidths.size(), m);
    }
    EXPECT_EQ(g.effectiveColCount, static_cast<uint32_t>(std::count(g.totalColShown.begin(),
                                                                    g.totalColShown.end(), true)));
    ASSERT_EQ(g.effectiveToTotalCol.size(), g.effectiveColCount);
    std::vector<uint32_t> positions = g.totalToEffectiveCol;
    std::sort(positions.begin(), positions.end());
    for (size_t i = 0; i < m; ++i) {
        EXPECT_EQ(positions[i], i) << "positions are not a permutation";
    }
    for (uint32_t p = 0; p < g.effectiveColCount; ++p) {
        const uint32_t column = g.effectiveToTotalCol[p];
        ASSERT_LT(column, m);
        EXPECT_TRUE(g.totalColShown[column]);
        EXPECT_EQ(g.totalToEffectiveCol[column], p);
    }
    for (size_t c = 0; c < m; ++c) {
        if (!g.totalColShown[c]) {
            EXPECT_GE(g.totalToEffectiveCol[c], g.effectiveColCount) << "hidden column " << c;
        }
    }
}

// Labels of the displayed columns, left to right.
std::vector<std::string> displayedLabels(const wxTreeGridGeometry& g)
{
    std::vector<std::string> labels;
    for (uint32_t column : g.effectiveToTotalCol) {
        labels.push_back(g.colLabels[column]);
    }
    return labels;
}

// Hides the column shown at position p as the grid does: the columns after it close the
// gap and it is parked at the last shown position.
void hideColumn(wxTreeGridGeometry& g, unsigned p)
{
    const uint32_t column = g.effectiveToTotalCol[p];
    const uint32_t last = g.effectiveColCount - 1;
    for (uint32_t& position : g.totalToEffectiveCol) {
        if (position > p && position <= last) {
            --position;
        }
    }
    g.totalToEffectiveCol[column] = last;
    g.totalColShown[column] = false;
    g.effectiveToTotalCol.erase(g.effectiveToTotalCol.begin() + p);
    g.effectiveColCount -= 1;
}

}  // namespace

// A new geometry has no columns, rows or window, and the default measures; sizes that
// depend on the screen follow the scale, truncated.
TEST_F(TreeGridGeometryTest, DefaultsAtTwoScales)
{
    struct cCase
    {
        double scale;
        int expanderWidth;
        int textMargin;
    };
    for (const cCase& c : {cCase{1, 16, 5}, cCase{1.5, 24, 7}}) {
        SCOPED_TRACE(c.scale);
        const auto g = makeGeometry(c.scale);
        EXPECT_EQ(g->rowHeight, 25);
        EXPECT_EQ(g->colHeaderHeight, 30);
        EXPECT_EQ(g->rowHeaderWidth, 70);
        EXPECT_EQ(g->expanderWidth, c.expanderWidth);
        EXPECT_EQ(g->textMargin, c.textMargin);
        EXPECT_EQ(g->textOffsetY, 7);
        EXPECT_EQ(g->halfRowHeight, 7);
        EXPECT_EQ(g->expanderStyle, 1);
        EXPECT_EQ(g->totalColCount, 0u);
        EXPECT_EQ(g->totalRowCount, 0u);
        EXPECT_EQ(g->effectiveRowCount, 0u);
        EXPECT_TRUE(g->visibleRowMap.empty());
        EXPECT_EQ(g->windowFirst, 0u);
        EXPECT_EQ(g->windowLast, 0u);
        EXPECT_EQ(g->firstRowNumber, 1u);
        EXPECT_TRUE(g->showGridLines);
        EXPECT_TRUE(g->hideEditorOnDataChanged);
        EXPECT_FALSE(g->filteringEnabled);
        EXPECT_EQ(g->getWidthOfAllActiveCells(), 0u);
        EXPECT_TRUE(g->internalCalls.empty());
    }
}

// setFont: text height 10 gives rows of 13, 11 gives 15; the text offset adds the ascent;
// the column header follows the row height only while it is shown.
TEST_F(TreeGridGeometryTest, FontSetsRowAndHeaderHeights)
{
    struct cCase
    {
        int height;
        int ascent;
        bool headerShown;
        int rowHeight;
        int halfRowHeight;
        int textOffsetY;
        int colHeaderHeight;
    };
    const cCase cases[] = {
        {10, 8, true, 13, 6, 10, 18}, {11, 9, true, 15, 7, 12, 20},   {10, 8, false, 13, 6, 10, 0},
        {11, 9, false, 15, 7, 12, 0}, {20, 15, true, 24, 12, 18, 29},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << (c.headerShown ? " shown" : " hidden"));
        const auto g = makeGeometry();
        g->setEnableColHeader(c.headerShown);
        g->setFont("Sans 9", "Sans Bold 9", c.height, c.height + 1, c.ascent);
        EXPECT_EQ(g->rowHeight, c.rowHeight);
        EXPECT_EQ(g->halfRowHeight, c.halfRowHeight);
        EXPECT_EQ(g->textOffsetY, c.textOffsetY);
        EXPECT_EQ(g->colHeaderHeight, c.colHeaderHeight);
        EXPECT_EQ(g->getHeaderFontHeight(), c.height + 1);
        EXPECT_EQ(g->dataFont, "Sans 9");
        EXPECT_EQ(g->headerFont, "Sans Bold 9");
        g->setEnableColHeader(true);
        EXPECT_EQ(g->colHeaderHeight, c.rowHeight + 5);
    }
    const auto g = makeGeometry();
    g->setEnableRowHeader(false);
    EXPECT_EQ(g->rowHeaderWidth, 0);
    g->setEnableRowHeader(true);
    EXPECT_EQ(g->rowHeaderWidth, 70);
}

// The colours come from the theme colours of the root, with the mixes and the contrast
// rule for filtered selected headers.
TEST_F(TreeGridGeometryTest, ColoursFromTheTheme)
{
    const auto g = makeGeometry();
    const auto mix = [](unsigned a, unsigned b) { return cQvGuiBase::mixColours(a, b); };
    struct cCase
    {
        const char* field;
        unsigned actual;
        unsigned expected;
    };
    const cCase cases[] = {
        {"textColour", g->textColour, colourGridText},
        {"backgroundColour", g->backgroundColour, colourCell},
        {"selectedTextColour", g->selectedTextColour, colourSelectedText},
        {"selectedBackgroundColour", g->selectedBackgroundColour, colourSelectionBackground},
        {"selectedHeaderTextColour", g->selectedHeaderTextColour, colourSelectedText},
        {"selectedHeaderColour", g->selectedHeaderColour, colourSelectionBackground},
        {"disabledTextColour", g->disabledTextColour, colourDisabled},
        {"disabledSelectedTextColour", g->disabledSelectedTextColour, colourDisabled},
        {"gridLineColour", g->gridLineColour, mix(colourDisabled, colourCell)},
        {"headerGradientTop", g->headerGradientTop, colourCell},
        {"headerGradientBottom", g->headerGradientBottom, colourWindow},
        {"headerBackgroundColour", g->headerBackgroundColour, mix(colourWindow, colourCell)},
        {"filteredHeaderTextColour", g->filteredHeaderTextColour, colourFilter},
        // white and blue mixed lie within 200 of the black selection: the selected text
        {"filteredSelectedHeaderTextColour", g->filteredSelectedHeaderTextColour,
         colourSelectedText},
        {"borderColour", g->borderColour, colourBorder},
    };
    for (const cCase& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.field;
    }

    // Black text on a white selection is far enough apart to keep the mix.
    root.setSystemColor(qvSystemSettings::color_highlight_background, 0x00FFFFFF);
    root.setSystemColor(qvSystemSettings::color_highlight_text_grid, 0);
    root.setSystemColor(qvSystemSettings::color_palette_blue, 0);
    g->setColoursIfNecessary(root);
    EXPECT_EQ(g->filteredSelectedHeaderTextColour, 0u);
    EXPECT_EQ(g->selectedBackgroundColour, 0x00FFFFFFu);
}

// Colours are computed again only when the theme's change counter has moved.
TEST_F(TreeGridGeometryTest, ColoursFollowOnlyAChangedCounter)
{
    const auto g = makeGeometry();
    EXPECT_EQ(g->coloursSettingsStamp, static_cast<int32_t>(root.getColourChangeCounter()));
    g->textColour = 0x123456;  // a stale value stands for a computation that did not run
    g->setColoursIfNecessary(root);
    g->setColours(root);
    EXPECT_EQ(g->textColour, 0x123456u);
    root.setSystemColor(qvSystemSettings::color_grid_text, 0x00ABCDEF);
    g->setColoursIfNecessary(root);
    EXPECT_EQ(g->textColour, 0x00ABCDEFu);
    EXPECT_EQ(g->backgroundColour, colourCell);
    EXPECT_EQ(g->coloursSettingsStamp, static_cast<int32_t>(root.getColourChangeCounter()));
}

// Rows, columns and cells exclude each other: setting one kind clears the others, each
// clearing reported once; a kind untouched since its last clearing reports nothing.
TEST_F(TreeGridGeometryTest, SelectionsExcludeEachOther)
{
    const auto g = makeGeometry();
    g->cellSelection = true;
    g->dataChanged(false, 3, 4, true);
    ASSERT_EQ(g->cellSelectionSet.size(), 12u);
    struct cStep
    {
        const char* what;
        std::function<void()> action;
        std::vector<std::string> reports;
    };
    const std::vector<cStep> steps = {
        {"select row 1", [&] { g->setDataRowIsSelected(1, true); }, {}},
        {"select column 2",
         [&] { g->setTotalColIsSelected(2, true); },
         {"treeGridInternalRowSelectionCleared"}},
        {"select cell 5",
         [&] { g->setDataCellIsSelected(5, true); },
         {"treeGridInternalColSelectionCleared"}},
        {"deselect row 2",
         [&] { g->setDataRowIsSelected(2, false); },
         {"treeGridInternalCellSelectionCleared"}},
        {"clear rows", [&] { g->clearRowSelection(); }, {"treeGridInternalRowSelectionCleared"}},
        {"clear rows again", [&] { g->clearRowSelection(); }, {}},
        {"row out of range", [&] { g->setDataRowIsSelected(4, true); }, {}},
        {"deselect cell", [&] { g->setDataCellIsSelected(0, false); }, {}},
        {"clear cells after a mere deselection", [&] { g->clearCellSelection(); }, {}},
        {"select column 0", [&] { g->setTotalColIsSelected(0, true); }, {}},
        {"deselect row 0 clears the columns",
         [&] { g->setDataRowIsSelected(0, false); },
         {"treeGridInternalColSelectionCleared"}},
        {"clear all",
         [&] { g->clearCompleteSelection(); },
         {"treeGridInternalRowSelectionCleared"}},
        {"select all columns", [&] { g->selectAllColumns(); }, {}},
        {"select all columns again",
         [&] { g->selectAllColumns(); },
         {"treeGridInternalColSelectionCleared"}},
    };
    for (const cStep& step : steps) {
        g->internalCalls.clear();
        step.action();
        EXPECT_EQ(g->internalCalls, step.reports) << step.what;
    }
    EXPECT_TRUE(g->checkIfMoreThanOneTotalColIsSelected());
    EXPECT_FALSE(g->checkIfRowsAreSelected());
    g->setDataRowIsSelected(3, true);
    EXPECT_TRUE(g->checkIfRowsAreSelected());
    EXPECT_TRUE(g->getDataRowIsSelected(3));
    EXPECT_FALSE(g->getTotalColIsSelected(0));
    EXPECT_FALSE(g->checkIfMoreThanOneTotalColIsSelected());
    EXPECT_FALSE(g->getDataRowIsSelected(99));
}

// Marking a column sorted keeps its high-level group; with singleSortColumn every other
// mark and the row header's state are cleared first.
TEST_F(TreeGridGeometryTest, SortMarks)
{
    struct cCase
    {
        bool single;
        std::vector<uint32_t> marks;
    };
    const cCase cases[] = {
        {false, {36, 33, 36, 33, 36}},
        {true, {36, 36, 36, 33, 36}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.single);
        const auto g = makeGeometry();
        g->singleSortColumn = c.single;
        g->dataChanged(false, 5, 2, true);
        g->setRowHeaderIsSortedDescending();
        EXPECT_EQ(g->rowHeaderSortState, 2u);
        g->setTotalColIsSortedAscending(1);
        g->setTotalColIsSortedAscending(3);
        EXPECT_EQ(g->sortMarks, c.marks);
        EXPECT_EQ(g->rowHeaderSortState, c.single ? 0u : 2u);
    }
    const auto g = makeGeometry();
    g->dataChanged(false, 2, 2, true);
    g->sortMarks[0] = 8 | 4;  // high level ascending, low level unsorted
    g->setTotalColIsSortedDescending(0);
    EXPECT_EQ(g->sortMarks[0], 10u);
    g->setTotalColIsUnsorted(0);
    EXPECT_EQ(g->sortMarks[0], 36u);
    g->setTotalColIsSortedAscending(7);  // out of range: nothing
    EXPECT_EQ(g->sortMarks, (std::vector<uint32_t>{36, 36}));
}

// A data change keeps the row order while rows are only added; fewer rows, fewer than the
// order held (suppressed rows included) or the reset flag give the model's order.
TEST_F(TreeGridGeometryTest, DataChangeKeepsOrResetsTheRowOrder)
{
    struct cCase
    {
        const char* what;
        unsigned suppressed;
        unsigned rows;
        bool reset;
        std::vector<uint32_t> order;
        uint32_t effectiveRows;
    };
    const cCase cases[] = {
        {"more rows", 0, 7, false, {4, 3, 2, 1, 0, 5, 6}, 7},
        {"same rows", 0, 5, false, {4, 3, 2, 1, 0}, 5},
        {"reset", 0, 7, true, {0, 1, 2, 3, 4, 5, 6}, 4},
        {"fewer rows", 0, 3, false, {0, 1, 2}, 3},
        {"fewer than the suppressed order", 2, 4, false, {0, 1, 2, 3}, 4},
        {"reset to fewer", 0, 2, true, {0, 1}, 2},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto g = makeGeometry();
        g->dataChanged(false, 2, 5, true);
        g->rowPermutation = {4, 3, 2, 1, 0};
        g->nonSuppressedRowCount = 5 - c.suppressed;
        g->effectiveRowCount = 4;
        g->dataChanged(false, 2, c.rows, c.reset);
        EXPECT_EQ(g->rowPermutation, c.order);
        EXPECT_EQ(g->totalRowCount, c.rows);
        EXPECT_EQ(g->nonSuppressedRowCount, c.rows);
        EXPECT_EQ(g->effectiveRowCount, c.effectiveRows);
        EXPECT_EQ(g->rowSelection.size(), c.rows);
    }
}

// Columns after data changes: more columns follow the last shown one and keep the user's
// order and hidden columns; fewer columns give the model order over the shown ones.
TEST_F(TreeGridGeometryTest, DataChangeKeepsTheColumnMapsConsistent)
{
    const auto g = makeGeometry();
    g->dataChanged(true, 4, 2, true);
    EXPECT_TRUE(g->automaticExpanders);
    expectColumnInvariants(*g);
    for (unsigned c = 0; c < 4; ++c) {
        g->setTotalColLabel(c, std::string(1, static_cast<char>('a' + c)));
    }
    // The user showed c, d, a and hid b.
    g->setTotalColPermutation({2, 3, 0, 1});
    hideColumn(*g, 3);
    expectColumnInvariants(*g);
    EXPECT_EQ(displayedLabels(*g), (std::vector<std::string>{"c", "d", "a"}));

    struct cCase
    {
        unsigned columns;
        std::vector<std::string> shown;
        std::vector<uint32_t> positions;
    };
    const cCase cases[] = {
        {6, {"c", "d", "a", "", ""}, {2, 5, 0, 1, 3, 4}},
        {6, {"c", "d", "a", "", ""}, {2, 5, 0, 1, 3, 4}},
        {3, {"a", "c"}, {0, 2, 1}},
        {4, {"a", "c", ""}, {0, 3, 1, 2}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.columns);
        g->dataChanged(false, c.columns, 2, false);
        expectColumnInvariants(*g);
        EXPECT_EQ(displayedLabels(*g), c.shown);
        EXPECT_EQ(g->totalToEffectiveCol, c.positions);
        EXPECT_FALSE(g->totalColShown[1]);
    }
    EXPECT_EQ(g->colWidths, (std::vector<int32_t>{100, 100, 100, 100}));
    EXPECT_EQ(g->sortMarks, (std::vector<uint32_t>{36, 36, 36, 36}));
    EXPECT_TRUE(g->checkIfColumnsHaveBeenPermuted() == false);
    EXPECT_EQ(g->getNumberOfHiddenCols(), 1u);
}

// A column order must be a permutation of the model columns to be taken.
TEST_F(TreeGridGeometryTest, ColumnPermutationIsChecked)
{
    const auto g = makeGeometry();
    g->dataChanged(false, 3, 1, true);
    EXPECT_FALSE(g->checkIfColumnsHaveBeenPermuted());
    for (const std::vector<unsigned>& bad :
         {std::vector<unsigned>{0, 1}, std::vector<unsigned>{0, 0, 1},
          std::vector<unsigned>{0, 1, 3}}) {
        g->setTotalColPermutation(bad);
        EXPECT_EQ(g->totalToEffectiveCol, (std::vector<uint32_t>{0, 1, 2}));
    }
    g->setTotalColPermutation({1, 2, 0});
    expectColumnInvariants(*g);
    EXPECT_EQ(g->effectiveToTotalCol, (std::vector<uint32_t>{2, 0, 1}));
    EXPECT_TRUE(g->checkIfColumnsHaveBeenPermuted());
    EXPECT_EQ(g->convertEffectiveToTotalCol(0), 2u);
    EXPECT_EQ(g->convertEffectiveToTotalCol(3), 3u);
}

// Random insertions and removals on a grid with a user order and hidden columns: the maps
// stay consistent and every displayed position still shows the column it showed, with
// its width and label; a removal naming a column not shown at the position does nothing.
TEST_F(TreeGridGeometryTest, InsertingAndRemovingColumnsKeepsTheMaps)
{
    std::mt19937 random(5);
    for (int run = 0; run < 30; ++run) {
        const auto g = makeGeometry();
        g->cellSelection = run % 2 == 0;
        const unsigned start = qvTreeGridTest::treeSupport::pick(random, 2, 8);
        g->dataChanged(false, start, 3, true);
        int nextName = 0;
        for (unsigned c = 0; c < start; ++c) {
            g->setTotalColLabel(c, std::to_string(nextName++));
            g->colWidths[c] = 10 + static_cast<int32_t>(c);
        }
        std::vector<unsigned> order(start);
        for (unsigned c = 0; c < start; ++c) {
            order[c] = c;
        }
        std::shuffle(order.begin(), order.end(), random);
        g->setTotalColPermutation(order);
        if (start > 2) {
            hideColumn(*g, qvTreeGridTest::treeSupport::pick(random, 0, start - 1));
        }
        std::vector<std::string> shown = displayedLabels(*g);
        std::map<std::string, int32_t> widths;
        for (uint32_t c = 0; c < g->totalColCount; ++c) {
            widths[g->colLabels[c]] = g->colWidths[c];
        }
        for (int step = 0; step < 40 && g->effectiveColCount > 0; ++step) {
            SCOPED_TRACE(testing::Message() << "run " << run << " step " << step);
            if (qvTreeGridTest::treeSupport::coin(random, 0.5)) {
                const unsigned position =
                    qvTreeGridTest::treeSupport::pick(random, 0, g->effectiveColCount - 1);
                const unsigned column =
                    qvTreeGridTest::treeSupport::pick(random, 0, g->totalColCount - 1);
                const unsigned count = qvTreeGridTest::treeSupport::pick(random, 1, 3);
                g->internalCalls.clear();
                g->insertColumnData(position, column, count);
                EXPECT_EQ(g->countOf("treeGridInternalCellSelectionCleared"),
                          g->cellSelection ? 1u : 0u);
                for (unsigned k = 0; k < count; ++k) {
                    const std::string name = std::to_string(nextName++);
                    g->setTotalColLabel(column + k, name);
                    shown.insert(shown.begin() + position + k, name);
                    widths[name] = 70;
                }
            } else {
                const unsigned position =
                    qvTreeGridTest::treeSupport::pick(random, 0, g->effectiveColCount - 1);
                const unsigned column = g->convertEffectiveToTotalCol(position);
                if (g->totalColCount > 1) {
                    const unsigned other = (column + 1) % g->totalColCount;
                    g->removeColumnData(position, other);  // not the column shown there
                    EXPECT_EQ(displayedLabels(*g), shown);
                }
                g->removeColumnData(position, column);
                shown.erase(shown.begin() + position);
            }
            expectColumnInvariants(*g);
            EXPECT_EQ(displayedLabels(*g), shown);
            EXPECT_EQ(g->cellSelectionSet.size(),
                      g->cellSelection ? size_t{g->totalColCount} * 3 : 0);
            for (uint32_t c = 0; c < g->totalColCount; ++c) {
                EXPECT_EQ(g->colWidths[c], widths[g->colLabels[c]]) << g->colLabels[c];
            }
        }
    }
}

// x positions follow the displayed order and widths; removing a column takes its width
// out of the positions after it, and removing the last one leaves a single 0.
TEST_F(TreeGridGeometryTest, ColumnPositions)
{
    const auto g = makeGeometry();
    g->dataChanged(false, 3, 1, true);
    g->colWidths = {10, 20, 30};
    g->setTotalColPermutation({2, 0, 1});
    g->setFlagEffectiveColXStartPositionNeedsUpdate();
    EXPECT_EQ(g->getWidthOfAllActiveCells(), 60u);
    EXPECT_EQ(g->colXStart, (std::vector<uint32_t>{0, 20, 50, 60}));
    g->removeColumnData(1, 2);
    EXPECT_EQ(g->colXStart, (std::vector<uint32_t>{0, 20, 30}));
    g->removeColumnData(0, 1);
    EXPECT_EQ(g->colXStart, (std::vector<uint32_t>{0, 10}));
    g->removeColumnData(0, 0);
    EXPECT_EQ(g->colXStart, (std::vector<uint32_t>{0}));
    EXPECT_EQ(g->effectiveColCount, 0u);
    EXPECT_EQ(g->totalColCount, 0u);
}

// Row counts never wrap below zero and never pass the non-suppressed rows; a data row's
// position in the order is found with or without a permutation.
TEST_F(TreeGridGeometryTest, RowCountsAndPositions)
{
    const auto g = makeGeometry();
    g->dataChanged(false, 1, 6, false);
    g->nonSuppressedRowCount = 5;
    g->effectiveRowCount = 3;
    g->decrementEffectiveNbOfRows(5);
    EXPECT_EQ(g->effectiveRowCount, 3u);
    g->decrementEffectiveNbOfRows(3);
    EXPECT_EQ(g->effectiveRowCount, 0u);
    g->incrementEffectiveNbOfRows(4);
    g->incrementEffectiveNbOfRows(4);
    EXPECT_EQ(g->effectiveRowCount, 5u);
    EXPECT_EQ(g->getNumberOfSupressedRows(), 1u);

    EXPECT_EQ(g->getTotalRowIndex(2), 2u);
    g->rowPermutation = {5, 4, 3, 2, 1, 0};
    EXPECT_EQ(g->getTotalRowIndex(1), 4u);
    EXPECT_EQ(g->getTotalRowIndex(6), 6u);

    std::vector<unsigned> permutation{7, 7};
    wxTreeGridGeometry::initPermutation(permutation, 4, false);
    EXPECT_EQ(permutation, (std::vector<unsigned>{7, 7, 2, 3}));
    wxTreeGridGeometry::initPermutation(permutation, 3, true);
    EXPECT_EQ(permutation, (std::vector<unsigned>{0, 1, 2}));
    std::vector<uint64_t> wide;
    wxTreeGridGeometry::initPermutation(wide, 2, true);
    EXPECT_EQ(wide, (std::vector<uint64_t>{0, 1}));
    wxTreeGridGeometry::initPermutationInverted(permutation, 4);
    EXPECT_EQ(permutation, (std::vector<unsigned>{3, 2, 1, 0}));
}

// The window: a collapsed block is one effective row (its first), the expanders met are
// listed with the effective row showing them, and rows outside the window answer
// totalRowCount even though they exist.
TEST_F(TreeGridGeometryTest, WindowOverCollapsedBlocks)
{
    const auto g = makeGeometry();
    g->dataChanged(true, 2, 10, false);
    wxTreeGridExpander block;
    block.totalPermutedRow = 2;
    block.nbRows = 4;
    block.nextIdentical = 2;
    g->addExpander(block);  // rows 2-5 collapsed
    wxTreeGridExpander nested = block;
    nested.effectiveCol = 1;
    nested.totalPermutedRow = 3;
    nested.nbRows = 2;
    nested.expanded = true;
    nested.nextIdentical = 1;
    nested.previousIdentical = 1;
    g->addExpander(nested);
    wxTreeGridExpander later = block;
    later.totalPermutedRow = 7;
    later.nbRows = 2;
    later.expanded = true;
    later.previousIdentical = 0;
    g->addExpander(later);
    g->effectiveRowCount = 7;

    unsigned first = 0;
    unsigned last = 50;
    unsigned firstCol = 0;
    unsigned lastCol = 9;
    g->updateVisibleToTotalPermutedRowIndexMap(first, last, firstCol, lastCol);
    EXPECT_EQ(last, 7u);
    EXPECT_EQ(lastCol, 2u);
    EXPECT_EQ(g->visibleRowMap, (std::vector<uint32_t>{0, 1, 2, 6, 7, 8, 9}));
    ASSERT_EQ(g->expanderPositions.size(), 2u);
    EXPECT_EQ(g->expanderPositions[0].effectiveRow, 2u);
    EXPECT_EQ(g->expanderPositions[0].expanderIndex, 0u);
    EXPECT_EQ(g->expanderPositions[1].effectiveRow, 4u);
    EXPECT_EQ(g->expanderPositions[1].expanderIndex, 2u);

    first = 2;
    last = 4;
    g->updateVisibleToTotalPermutedRowIndexMap(first, last, firstCol, lastCol);
    EXPECT_EQ(g->visibleRowMap, (std::vector<uint32_t>{2, 6}));
    EXPECT_EQ(g->convertVisibleToTotalRow(2), 2u);
    EXPECT_EQ(g->convertVisibleToTotalRow(3), 6u);
    EXPECT_EQ(g->convertVisibleToTotalRow(1), 10u);
    EXPECT_EQ(g->convertVisibleToTotalRow(4), 10u);
    EXPECT_EQ(g->convertVisibleToDataRow(4), 10u);
    g->rowPermutation[6] = 0;
    g->rowPermutation[0] = 6;
    EXPECT_EQ(g->convertVisibleToDataRow(3), 0u);

    g->clearVisibleToTotalPermutedRowIndexMap();
    EXPECT_TRUE(g->visibleRowMap.empty());
    EXPECT_EQ(g->windowStartExpander, 3u);
    EXPECT_EQ(g->convertVisibleToTotalRow(2), 10u);
}

// With filtering, an expander whose first row is hidden is reported at the next shown row;
// collapsed, it shows that row alone.
TEST_F(TreeGridGeometryTest, WindowOverAFilteredExpanderRow)
{
    for (bool expanded : {true, false}) {
        SCOPED_TRACE(expanded);
        const auto g = makeGeometry();
        g->dataChanged(true, 1, 6, false);
        wxTreeGridExpander block;
        block.totalPermutedRow = 1;
        block.nbRows = 3;
        block.expanded = expanded;
        g->addExpander(block);
        g->filteringEnabled = true;
        g->shownRows = {true, false, true, true, true, true};
        g->effectiveRowCount = expanded ? 5 : 4;
        unsigned first = 0;
        unsigned last = 10;
        unsigned firstCol = 0;
        unsigned lastCol = 1;
        g->updateVisibleToTotalPermutedRowIndexMap(first, last, firstCol, lastCol);
        EXPECT_EQ(g->visibleRowMap, expanded ? (std::vector<uint32_t>{0, 2, 3, 4, 5})
                                             : (std::vector<uint32_t>{0, 2, 4, 5}));
        ASSERT_EQ(g->expanderPositions.size(), 1u);
        EXPECT_EQ(g->expanderPositions[0].effectiveRow, 1u);
    }
}

// The window against the displayed rows worked out from the rows: random trees of both
// shapes, with and without filters, with suppressed rows and a shuffled row order, over
// windows that move forwards, backwards and jump; the caller's three-argument form agrees.
TEST_F(TreeGridGeometryTest, WindowAgreesWithDisplayedRows)
{
    std::mt19937 random(42);
    int trees = 0;
    for (qvTreeGridTest::treeShape shape :
         {qvTreeGridTest::treeShape::columns, qvTreeGridTest::treeShape::levels}) {
        for (int filters = 0; filters < 2; ++filters) {
            for (int tree = 0; tree < 12; ++tree, ++trees) {
                const unsigned rows = qvTreeGridTest::treeSupport::pick(random, 30, 1500);
                const unsigned suppressed = qvTreeGridTest::treeSupport::pick(random, 0, 5);
                const bool withExpanders = tree % 4 != 3;
                const auto g = makeGeometry();
                g->dataChanged(withExpanders, 3, rows, false);
                std::shuffle(g->rowPermutation.begin(), g->rowPermutation.end(), random);
                g->nonSuppressedRowCount = rows - suppressed;
                std::vector<wxTreeGridExpander> expanders;
                if (withExpanders) {
                    expanders =
                        qvTreeGridTest::generateTree(random, shape, rows - suppressed, 3).expanders;
                    g->pushBackExpanders(expanders);
                }
                g->filteringEnabled = filters == 1;
                g->shownRows.resize(rows);
                for (unsigned r = 0; r < rows; ++r) {
                    g->shownRows[r] = qvTreeGridTest::treeSupport::coin(random, 0.7);
                }
                const auto shownAt = [&](unsigned totalRow) {
                    return !g->filteringEnabled || g->shownRows[g->rowPermutation[totalRow]];
                };
                const std::vector<unsigned> displayed =
                    qvTreeGridTest::displayedRows(expanders, rows - suppressed, shownAt);
                const unsigned count = static_cast<unsigned>(displayed.size());
                g->effectiveRowCount = count;
                // Expanded with every enclosing expander expanded.
                const std::vector<unsigned> parents = qvTreeGridTest::parentsOf(expanders);
                std::vector<bool> open(expanders.size());
                for (size_t i = 0; i < expanders.size(); ++i) {
                    open[i] = expanders[i].expanded && (parents[i] == ~0u || open[parents[i]]);
                }

                unsigned windowFirst = 0;
                for (int step = 0; step < 60; ++step) {
                    const unsigned kind = qvTreeGridTest::treeSupport::pick(random, 0, 3);
                    if (kind == 0) {
                        windowFirst = qvTreeGridTest::treeSupport::pick(random, 0, count + 2);
                    } else if (kind == 1) {
                        windowFirst -=
                            std::min(windowFirst, qvTreeGridTest::treeSupport::pick(random, 1, 40));
                    } else {
                        windowFirst += qvTreeGridTest::treeSupport::pick(random, 1, 40);
                    }
                    if (step == 30) {
                        g->clearVisibleToTotalPermutedRowIndexMap();
                    }
                    const unsigned height = qvTreeGridTest::treeSupport::pick(random, 1, 52);
                    unsigned first = windowFirst;
                    unsigned last = windowFirst + height;
                    unsigned firstCol = 0;
                    unsigned lastCol = 3;
                    g->updateVisibleToTotalPermutedRowIndexMap(first, last, firstCol, lastCol);
                    SCOPED_TRACE(testing::Message()
                                 << "tree " << trees << " window " << first << ".." << last);
                    const std::vector<uint32_t> expected(displayed.begin() + first,
                                                         displayed.begin() + last);
                    ASSERT_EQ(g->visibleRowMap, expected);
                    std::vector<unsigned> rowsOut;
                    g->updateVisibleToTotalPermutedRowIndexMap(first, last, rowsOut);
                    EXPECT_EQ(rowsOut, expected);
                    if (last > first) {
                        EXPECT_LE(g->windowStartEffectiveRow, first);
                    }
                    std::vector<bool> listed(expanders.size(), false);
                    for (const treeGridGeometry::wxExpanderPosition& position :
                         g->expanderPositions) {
                        // Each expander is listed at a displayed row of its block.
                        ASSERT_LT(position.expanderIndex, expanders.size());
                        ASSERT_LT(position.effectiveRow, count);
                        const wxTreeGridExpander& record = expanders[position.expanderIndex];
                        EXPECT_GE(displayed[position.effectiveRow], record.totalPermutedRow);
                        EXPECT_LT(displayed[position.effectiveRow],
                                  record.totalPermutedRow + record.nbRows);
                        EXPECT_LT(position.effectiveRow, last);
                        listed[position.expanderIndex] = true;
                    }
                    // The painter draws a block from the expander listed for it: every
                    // open block holding a row of the window is listed, also when it
                    // began above the window.
                    for (size_t i = 0; i < expanders.size(); ++i) {
                        const wxTreeGridExpander& record = expanders[i];
                        if (!open[i] || first == last) {
                            continue;
                        }
                        const auto inBlock = std::lower_bound(expected.begin(), expected.end(),
                                                              record.totalPermutedRow);
                        if (inBlock != expected.end() &&
                            *inBlock < record.totalPermutedRow + record.nbRows) {
                            EXPECT_TRUE(listed[i]) << "open expander " << i;
                        }
                    }
                }
            }
        }
    }
}

// The scrolled view decides the window: rows from position / rowHeight to two rows past
// the view's end, cut to the displayed rows; swapped, the row x positions decide it.
TEST_F(TreeGridGeometryTest, ViewPositionGivesTheWindow)
{
    struct cCase
    {
        int position;
        int extent;
        unsigned rows;
        unsigned first;
        unsigned last;
    };
    const cCase cases[] = {
        {0, 100, 100, 0, 6},  {260, 100, 100, 10, 16}, {260, 100, 12, 10, 12},
        {-40, 60, 100, 0, 4}, {0, 0, 0, 0, 0},         {5000, 100, 12, 12, 12},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " " << c.extent << " " << c.rows);
        const auto g = makeGeometry();
        g->dataChanged(false, 2, c.rows, false);
        g->updateRowIndexMapIfNecessary(c.position, c.extent);
        EXPECT_EQ(g->windowFirst, c.first);
        EXPECT_EQ(g->windowLast, c.last);
        EXPECT_EQ(g->visibleRowMap.size(), c.last - c.first);
    }

    const auto g = makeGeometry();
    g->rowsAndColsInverted = true;
    g->dataChanged(false, 2, 5, false);
    g->updateRowIndexMapIfNecessary(150, 200);
    EXPECT_EQ(g->colXStart, (std::vector<uint32_t>{0, 100, 200, 300, 400, 500}));
    EXPECT_EQ(g->windowFirst, 1u);
    EXPECT_EQ(g->windowLast, 4u);
    EXPECT_EQ(g->visibleRowMap, (std::vector<uint32_t>{1, 2, 3}));
}

}  // namespace tree_grid_geometry_test
