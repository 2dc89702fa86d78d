// Grid layout manager: shape changes, item placement, column widths, growth, margins.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/core/qv_box_sizer.h"
#include "support/fake_box_sizer_item.h"

namespace qv_box_sizer_test
{

namespace
{

using qvtest::cFakeItem;
using qvtest::cGeometry;

std::vector<cQvBoxSizerVirtual*> cells(const cQvBoxSizer& sizer)
{
    std::vector<cQvBoxSizerVirtual*> result;
    for (const auto& cell : sizer.items)
        result.push_back(cell.widget);
    return result;
}

class BoxSizer : public ::testing::Test
{
protected:
    cFakeItem a{"a", 100, 20}, b{"b", 60, 20}, c{"c", 40, 20}, d{"d", 30, 20};
};

// Adding fills the first empty cell; a 0 x 0 grid becomes 1 x 1, a full grid grows a row.
TEST_F(BoxSizer, AddFillsFirstEmptyCellAndGrowsRows)
{
    cQvBoxSizer empty;
    EXPECT_FALSE(empty.updateLayout(100, 100, 0, 0, true));
    EXPECT_TRUE(empty.addManagedWidget(&a));
    EXPECT_EQ(empty.nbOfRows, 1u);
    EXPECT_EQ(empty.nbOfCols, 1u);
    EXPECT_EQ(cells(empty), (std::vector<cQvBoxSizerVirtual*>{&a}));

    cQvBoxSizer full(2, 2);
    for (cFakeItem* item : {&a, &b, &c, &d})
        full.addManagedWidget(item);
    full.addManagedWidget(&a);
    EXPECT_EQ(full.nbOfRows, 3u);
    EXPECT_EQ(cells(full), (std::vector<cQvBoxSizerVirtual*>{&a, &b, &c, &d, &a, nullptr}));
    EXPECT_EQ(full.rowIsGrowable.size(), 3u);
}

// Inserting pushes items along to the next empty cell, or into a new row at the end.
TEST_F(BoxSizer, InsertShiftsItemsToTheNextEmptyCell)
{
    cQvBoxSizer withGap(1, 4);
    withGap.setManagedWidget(0, &a);
    withGap.setManagedWidget(1, &b);
    withGap.setManagedWidget(3, &c);
    EXPECT_TRUE(withGap.insertManagedWidget(1, &d));
    EXPECT_EQ(cells(withGap), (std::vector<cQvBoxSizerVirtual*>{&a, &d, &b, &c}));

    cQvBoxSizer fullRow(1, 3);
    for (cFakeItem* item : {&a, &b, &c})
        fullRow.addManagedWidget(item);
    EXPECT_TRUE(fullRow.insertManagedWidget(1, &d));
    EXPECT_EQ(cells(fullRow), (std::vector<cQvBoxSizerVirtual*>{&a, &d, &b, &c, nullptr, nullptr}));

    EXPECT_FALSE(fullRow.insertManagedWidget(6, &a));
    EXPECT_EQ(fullRow.getManagedWidget(4), &a);
}

// Width 300, margins 10 + 10, minimum widths 100 and 60, the first growable, padding at
// most 5: padding 5, growth 100, column widths 210 and 70.
TEST_F(BoxSizer, DistributesWidthToGrowableColumns)
{
    const struct
    {
        unsigned maxPadding;
        bool firstGrows;
        std::vector<int> widths;
        int used;
        cGeometry geometryA, geometryB;
    } cases[] = {
        {5, true, {210, 70}, 300, {15, 0, 200, 20}, {225, 0, 60, 20}},
        {0, false, {100, 60}, 180, {10, 0, 100, 20}, {110, 0, 60, 20}},
        {100, false, {160, 120}, 300, {40, 0, 100, 20}, {200, 0, 60, 20}},
    };
    for (const auto& t : cases) {
        cQvBoxSizer sizer(1, 2);
        sizer.setOffset(10, 0, 10, 0);
        sizer.maxColPadding = t.maxPadding;
        sizer.setColIsGrowable(0, t.firstGrows);
        sizer.setColIsGrowable(1, false);
        sizer.setRowIsGrowable(0, false);
        sizer.addManagedWidget(&a);
        sizer.addManagedWidget(&b);
        EXPECT_TRUE(sizer.updateLayout(300, 20, 0, 0, false));
        EXPECT_EQ(sizer.colWidths, t.widths) << t.maxPadding;
        EXPECT_EQ(sizer.usedWidth, t.used) << t.maxPadding;
        EXPECT_EQ(a.geometry, t.geometryA) << t.maxPadding;
        EXPECT_EQ(b.geometry, t.geometryB) << t.maxPadding;
    }
}

// When the minimum widths do not fit, scrollable items give up theirs; the margins stay,
// so the last column ends at the right margin.
TEST_F(BoxSizer, KeepsMarginsWhenSpaceIsShort)
{
    cQvBoxSizer sizer(1, 2);
    sizer.setOffset(10, 0, 10, 0);
    a.minW = 400;
    a.scrollHor = true;
    sizer.addManagedWidget(&a);
    sizer.addManagedWidget(&b);
    ASSERT_TRUE(sizer.updateLayout(300, 20, 0, 0, false));
    EXPECT_EQ(sizer.colWidths, (std::vector<int>{110, 170}));
    EXPECT_EQ(sizer.usedWidth, 300);
    EXPECT_EQ(b.geometry, (cGeometry{120, 0, 170, 20}));
    EXPECT_EQ(b.geometry[0] + b.geometry[2], 300 - 10);
}

// Rows cut at the height limit: 30 + 10, a further row keeps 1 pixel.
TEST_F(BoxSizer, CutsRowsAtTheHeightLimit)
{
    cFakeItem e{"e", 10, 30}, f{"f", 10, 30}, g{"g", 10, 30};
    cQvBoxSizer two(2, 1);
    two.setOffset(0, 5, 0, 5);
    two.addManagedWidget(&e);
    two.addManagedWidget(&f);
    ASSERT_TRUE(two.updateLayout(10, 50, 0, 50, false));
    EXPECT_EQ(two.rowHeights, (std::vector<int>{30, 10}));
    EXPECT_EQ(two.usedHeight, 50);
    EXPECT_EQ(f.geometry, (cGeometry{0, 35, 10, 10}));

    cQvBoxSizer three(3, 1);
    three.setOffset(0, 5, 0, 5);
    for (cFakeItem* item : {&e, &f, &g})
        three.addManagedWidget(item);
    ASSERT_TRUE(three.updateLayout(10, 50, 0, 50, false));
    EXPECT_EQ(three.rowHeights, (std::vector<int>{30, 10, 1}));
    EXPECT_EQ(three.usedHeight, 50);

    // Margins alone beyond the limit: every row keeps one pixel, no item gets less.
    cQvBoxSizer wide(2, 1);
    wide.setOffset(0, 40, 0, 30);
    wide.addManagedWidget(&e);
    wide.addManagedWidget(&f);
    ASSERT_TRUE(wide.updateLayout(10, 50, 0, 50, false));
    EXPECT_EQ(wide.rowHeights, (std::vector<int>{1, 1}));
    EXPECT_EQ(f.geometry, (cGeometry{0, 41, 10, 1}));
}

// An item in two cells of a row asks half its minimum width of each and is placed over
// both: once at its own cell, then again at the first cell with both widths.
TEST_F(BoxSizer, SpansAnItemOverCellsOfARow)
{
    cQvBoxSizer sizer(1, 2);
    sizer.setGrowableDefaults(false, false);
    EXPECT_TRUE(sizer.setManagedWidget(0, &a));
    EXPECT_TRUE(sizer.setManagedWidget(1, &a));
    EXPECT_FALSE(sizer.setManagedWidget(2, &a));
    EXPECT_EQ(sizer.items[0].widthWeight, 0.5);
    EXPECT_EQ(sizer.items[1].widthWeight, 0.5);
    ASSERT_TRUE(sizer.updateLayout(100, 20, 0, 0, false));
    EXPECT_EQ(sizer.colWidths, (std::vector<int>{50, 50}));
    EXPECT_EQ(a.resizes, (std::vector<cGeometry>{{0, 0, 50, 20}, {0, 0, 100, 20}}));
    int w = 0, h = 0;
    sizer.computeMinimumSize(w, h, false);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 20);
}

// Centring by the maximum size; no maximum fills the cell like plain alignment.
TEST_F(BoxSizer, AlignsItemsByTheirMaximumSize)
{
    const struct
    {
        int alignment, maxW, maxH;
        cGeometry geometry;
    } cases[] = {
        {qvSystemSettings::cell_align_center, 0, 0, {0, 0, 100, 30}},
        {qvSystemSettings::cell_align_center, 40, 10, {30, 10, 100, 30}},
        {qvSystemSettings::cell_align_center, 200, 50, {0, 0, 100, 30}},
        {qvSystemSettings::cell_align_fill_hor_center_ver, 40, 10, {0, 10, 100, 30}},
        {qvSystemSettings::cell_align_fill, 40, 10, {0, 0, 100, 30}},
    };
    for (const auto& t : cases) {
        cFakeItem item{"i", 10, 10};
        item.maxW = t.maxW;
        item.maxH = t.maxH;
        cQvBoxSizer sizer(1, 1);
        sizer.addManagedWidget(&item);
        sizer.setCellAlignment(0, 0, t.alignment);
        sizer.setCellAlignment(5, 5, qvSystemSettings::cell_align_center);
        ASSERT_TRUE(sizer.updateLayout(100, 30, 0, 0, false));
        EXPECT_EQ(item.geometry, t.geometry) << t.alignment << " " << t.maxW;
    }
}

// Hidden items: their row gets height 0 and they are hidden; with nothing visible the
// layout touches no item.
TEST_F(BoxSizer, HidesItemsOfHiddenRows)
{
    cQvBoxSizer sizer(2, 1);
    sizer.addManagedWidget(&a);
    sizer.addManagedWidget(&b);
    b.visible = false;
    ASSERT_TRUE(sizer.updateLayout(100, 100, 0, 0, false));
    EXPECT_EQ(sizer.rowHeights, (std::vector<int>{100, 0}));
    EXPECT_EQ(b.hides, 1);
    EXPECT_EQ(a.shows, 1);

    a.visible = false;
    a.shows = b.hides = 0;
    ASSERT_TRUE(sizer.updateLayout(50, 50, 0, 0, false));
    EXPECT_EQ(a.shows + a.hides + b.shows + b.hides, 0);
    EXPECT_EQ(sizer.getNbOfShownWidgets(), 0u);
}

// The same size again does nothing unless forced; a rearranged grid lays out again.
TEST_F(BoxSizer, SkipsUnchangedSizesUnlessForced)
{
    cQvBoxSizer sizer(1, 1);
    sizer.addManagedWidget(&a);
    EXPECT_TRUE(sizer.updateLayout(200, 40, 0, 0, false));
    EXPECT_FALSE(sizer.updateLayout(200, 40, 0, 0, false));
    EXPECT_EQ(a.resizes.size(), 1u);
    EXPECT_TRUE(sizer.updateLayout(200, 40, 0, 0, true));
    sizer.rearrangeSizer(1, 1);
    EXPECT_FALSE(sizer.updateLayout(200, 40, 0, 0, false));
    sizer.rearrangeSizer(2, 1);
    EXPECT_EQ(sizer.lastWidth, 0);
    EXPECT_TRUE(sizer.updateLayout(200, 40, 0, 0, false));
}

// Uniform cells: every row as tall and every column as wide as the largest.
TEST_F(BoxSizer, MakesCellsUniform)
{
    cQvBoxSizer sizer(2, 2);
    sizer.uniformCellSize = true;
    sizer.setGrowableDefaults(false, false);
    cFakeItem tall{"tall", 10, 50};
    sizer.addManagedWidget(&a);
    sizer.addManagedWidget(&tall);
    ASSERT_TRUE(sizer.updateLayout(200, 100, 0, 0, false));
    EXPECT_EQ(sizer.colWidths, (std::vector<int>{100, 100}));
    EXPECT_EQ(sizer.rowHeights, (std::vector<int>{50, 50}));
    EXPECT_EQ(tall.geometry, (cGeometry{100, 0, 100, 50}));
}

// Fewer columns: items flow into the smaller grid in reading order, the rest drop out.
TEST_F(BoxSizer, ChangesColumnAndRowCounts)
{
    cQvBoxSizer sizer(2, 2);
    sizer.setManagedWidget(0, &a);
    sizer.setManagedWidget(2, &b);
    sizer.setManagedWidget(3, &c);
    sizer.setNumberOfCols(1);
    EXPECT_EQ(cells(sizer), (std::vector<cQvBoxSizerVirtual*>{&a, &b}));
    EXPECT_EQ(sizer.colIsGrowable.size(), 1u);

    sizer.setNumberOfCols(3);
    EXPECT_EQ(cells(sizer),
              (std::vector<cQvBoxSizerVirtual*>{&a, nullptr, nullptr, &b, nullptr, nullptr}));
    sizer.setNumberOfRows(1);
    EXPECT_EQ(cells(sizer), (std::vector<cQvBoxSizerVirtual*>{&a, &b, nullptr}));
    sizer.removeCol(0);
    EXPECT_EQ(cells(sizer), (std::vector<cQvBoxSizerVirtual*>{&b, nullptr}));
    sizer.incrementNbOfRows();
    sizer.setManagedWidget(3, &d);
    sizer.removeRow(0);
    EXPECT_EQ(cells(sizer), (std::vector<cQvBoxSizerVirtual*>{nullptr, &d}));
    sizer.removeRow(4);
    sizer.removeCol(9);
    EXPECT_EQ(sizer.nbOfRows * sizer.nbOfCols, 2u);

    cQvBoxSizer empty;
    empty.incrementNbOfCols();
    EXPECT_EQ(empty.nbOfRows, 1u);
    EXPECT_EQ(empty.nbOfCols, 1u);
}

// Permutation, compaction, copy into another shape and detaching move only the items.
TEST_F(BoxSizer, RearrangesItems)
{
    cQvBoxSizer sizer(2, 2);
    sizer.setManagedWidget(1, &a);
    sizer.setManagedWidget(3, &b);
    sizer.setCellAlignment(0, 0, qvSystemSettings::cell_align_center);
    sizer.removeEmptyItemsInVector();
    EXPECT_EQ(cells(sizer), (std::vector<cQvBoxSizerVirtual*>{&a, &b, nullptr, nullptr}));
    EXPECT_EQ(sizer.items[0].cellAlignment, qvSystemSettings::cell_align_center);
    sizer.applyPermutation({1, 0, 3, 2});
    EXPECT_EQ(cells(sizer), (std::vector<cQvBoxSizerVirtual*>{&b, &a, nullptr, nullptr}));

    std::vector<cQvBoxSizerItem> copy;
    sizer.copyItemsToNewVector(copy, 1, 3);
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy[0].widget, &b);
    EXPECT_EQ(copy[1].widget, &a);
    EXPECT_EQ(copy[2].widget, nullptr);

    EXPECT_FALSE(sizer.detachWidget(&a));
    EXPECT_EQ(cells(sizer), (std::vector<cQvBoxSizerVirtual*>{&b, nullptr, nullptr, nullptr}));
}

// Finding items by identity and by position, and switching them on and off.
TEST_F(BoxSizer, FindsShowsAndHidesItems)
{
    cQvBoxSizer sizer(2, 2);
    for (cFakeItem* item : {&a, &b, &c})
        sizer.addManagedWidget(item);
    unsigned row = 9, col = 9;
    EXPECT_TRUE(sizer.getPositionOfWidget(&c, row, col));
    EXPECT_EQ(row, 1u);
    EXPECT_EQ(col, 0u);
    EXPECT_FALSE(sizer.getPositionOfWidget(&d, row, col));
    EXPECT_EQ(sizer.getItemHoldingWidget(&b), &sizer.items[1]);
    EXPECT_EQ(sizer.getItem(2, 0), nullptr);
    EXPECT_EQ(sizer.getManagedWidget(4), nullptr);

    ASSERT_TRUE(sizer.updateLayout(200, 40, 0, 0, false));
    EXPECT_TRUE(sizer.getPositionCorrespondingToCoordinates(150, 5, row, col));
    EXPECT_EQ(row, 0u);
    EXPECT_EQ(col, 1u);

    sizer.maximizeWidget(&b);
    EXPECT_TRUE(b.shown);
    EXPECT_FALSE(a.shown);
    EXPECT_FALSE(c.shown);

    a.visible = false;
    std::vector<bool> flags;
    sizer.saveShownWidgets(flags);
    EXPECT_EQ(flags, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(sizer.getNbOfShownWidgets(), 2u);
    sizer.restoreShownWidgets({false});
    EXPECT_FALSE(a.shown);
    EXPECT_TRUE(b.shown);
    EXPECT_TRUE(c.shown);

    EXPECT_FALSE(sizer.checkIfLayoutHasBeenMessedUp());
    c.messedUp = true;
    EXPECT_TRUE(sizer.checkIfLayoutHasBeenMessedUp());
}

// Minimum size: largest item per row and column plus margins, hidden items optional.
TEST_F(BoxSizer, ComputesMinimumSize)
{
    cQvBoxSizer sizer(2, 2);
    sizer.setOffset(1, 2, 3, 4);
    sizer.addManagedWidget(&a);
    sizer.addManagedWidget(&b);
    sizer.addManagedWidget(&c);
    c.minH = 45;
    c.visible = false;
    int w = 0, h = 0;
    sizer.computeMinimumSize(w, h, false);
    EXPECT_EQ(w, 100 + 60 + 4);
    EXPECT_EQ(h, 20 + 6);
    sizer.computeMinimumSize(w, h, true);
    EXPECT_EQ(w, 100 + 60 + 4);
    EXPECT_EQ(h, 20 + 45 + 6);
}

// Traversal visits row by row (backwards reversed); an item in consecutive cells once.
TEST_F(BoxSizer, PassesTraversalToItemsInReadingOrder)
{
    std::vector<std::string> visited;
    for (cFakeItem* item : {&a, &b, &c, &d})
        item->traversal = &visited;
    cQvBoxSizer sizer(2, 3);
    sizer.setManagedWidget(0, &a);
    sizer.setManagedWidget(1, &b);
    sizer.setManagedWidget(2, &b);
    sizer.setManagedWidget(3, &c);
    sizer.setManagedWidget(5, &d);
    int counter = 0;
    bool found = false;
    EXPECT_FALSE(sizer.setFocusForTraversal(counter, true, found, true));
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "b", "c", "d"}));
    visited.clear();
    EXPECT_FALSE(sizer.setFocusForTraversal(counter, false, found, true));
    EXPECT_EQ(visited, (std::vector<std::string>{"d", "c", "b", "a"}));
    visited.clear();
    c.takesFocus = true;
    EXPECT_TRUE(sizer.setFocusForTraversal(counter, true, found, true));
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "b", "c"}));
}

// Growable flags: defaults go to new rows and columns; out-of-range indices are ignored.
TEST_F(BoxSizer, KeepsGrowableFlags)
{
    cQvBoxSizer sizer(1, 2);
    EXPECT_TRUE(sizer.checkHasGrowableCols());
    sizer.setGrowableDefaults(false, false);
    EXPECT_FALSE(sizer.checkHasGrowableRows());
    EXPECT_FALSE(sizer.checkHasGrowableCols());
    sizer.setColIsGrowable(7, true);
    EXPECT_FALSE(sizer.checkHasGrowableCols());
    sizer.setRowIsGrowable(0, true);
    EXPECT_TRUE(sizer.checkHasGrowableRows());
    sizer.incrementNbOfCols();
    EXPECT_EQ(sizer.colIsGrowable, (std::vector<bool>{false, false, false}));
    sizer.clear();
    EXPECT_EQ(sizer.nbOfRows, 0u);
    EXPECT_TRUE(sizer.rowsGrowableByDefault);
    EXPECT_EQ(sizer.usedWidth, 1);
}

}  // namespace

}  // namespace qv_box_sizer_test
