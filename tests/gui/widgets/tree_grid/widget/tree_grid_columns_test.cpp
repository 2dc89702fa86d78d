// Tree grid (a grid that is never shown): hiding, showing, moving, restoring, inserting and
// removing columns, the swapped view, expanding and collapsing, the re-sort entries of the
// internal interface with automatic expanders, and the high-level sort's failure message
// on the application's logger.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/logging/qv_string_logger.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/tree_grid/tree_grid_col_header.h"
#include "gui/widgets/tree_grid/tree_grid_impl.h"
#include "gui/widgets/tree_grid/tree_grid_row_header.h"
#include "recording_tree_grid_model.h"
#include "support/gtk/gtk_test.h"

namespace tree_grid_columns_test
{

namespace
{

using qvTreeGridTest::cRecordingModel;
using treeGridGeometry::sort_ascending;
using treeGridGeometry::sort_descending;
using treeGridGeometry::sort_none;

std::vector<std::vector<std::string>> numbered(unsigned rows, unsigned columns)
{
    std::vector<std::vector<std::string>> cells(rows);
    for (unsigned r = 0; r < rows; ++r) {
        for (unsigned c = 0; c < columns; ++c) {
            cells[r].push_back("r" + std::to_string(r) + "c" + std::to_string(c));
        }
    }
    return cells;
}

class TreeGridColumns : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        top = new gtkQvTopWidget(*root, nullptr, 400, 300);
    }
    void TearDown() override
    {
        delete top;
        top = nullptr;
        grid = nullptr;
        cGtkTest::TearDown();
    }
    // A grid on the model, never shown, in a window of its own; expanderMode builds
    // automatic expanders.
    wxTreeGridImpl& makeGrid(bool expanderMode = false,
                             const std::function<void(wxTreeGridImpl&)>& options = {})
    {
        if (grid != nullptr) {
            delete top;
            top = new gtkQvTopWidget(*root, nullptr, 400, 300);
        }
        grid = new wxTreeGridImpl(top, model, 0, 0, 400, 300);
        top->setContents("tree grid", grid);
        if (options) {
            options(*grid);
        }
        grid->dataChanged(expanderMode, !expanderMode);
        return *grid;
    }
    std::vector<unsigned> shown() const
    {
        return {grid->effectiveToTotalCol.begin(), grid->effectiveToTotalCol.end()};
    }
    std::vector<unsigned> positions() const
    {
        return {grid->totalToEffectiveCol.begin(), grid->totalToEffectiveCol.end()};
    }
    std::vector<unsigned> order() const
    {
        return {grid->rowPermutation.begin(), grid->rowPermutation.end()};
    }
    // (first row, rows, displayed column, expanded) of every expander.
    std::vector<std::vector<unsigned>> expanders() const
    {
        std::vector<std::vector<unsigned>> list;
        for (const wxTreeGridExpander& e : grid->expanders) {
            list.push_back({e.totalPermutedRow, e.nbRows, e.effectiveCol, e.expanded ? 1u : 0u});
        }
        return list;
    }

    cRecordingModel model;
    gtkQvTopWidget* top = nullptr;
    wxTreeGridImpl* grid = nullptr;
};

// Hidden columns park after the shown ones and come back where they were parked; restoring
// the order gives the model's order and leaves hidden columns hidden; a move takes a column
// out and puts it in at the target.
TEST_F(TreeGridColumns, HideShowMoveRestore)
{
    model.setTable({"A", "B", "C", "D", "E"}, numbered(3, 5));
    makeGrid();
    grid->selectCol(3, false);
    grid->hideTotalColumn(1);
    grid->hideTotalColumn(3);
    EXPECT_EQ(shown(), (std::vector<unsigned>{0, 2, 4}));
    EXPECT_EQ(positions(), (std::vector<unsigned>{0, 4, 1, 3, 2}));
    EXPECT_TRUE(grid->getTotalColIsSelected(3));
    grid->hideTotalColumn(3);  // already hidden
    EXPECT_EQ(shown(), (std::vector<unsigned>{0, 2, 4}));
    grid->treeGridInternalShowAllColumns();
    EXPECT_EQ(shown(), (std::vector<unsigned>{0, 2, 4, 3, 1}));
    grid->treeGridInternalRestoreColumnOrder();
    EXPECT_EQ(shown(), (std::vector<unsigned>{0, 1, 2, 3, 4}));

    grid->hideTotalColumn(1);
    grid->hideTotalColumn(3);
    grid->showTotalColumn(3);
    EXPECT_EQ(shown(), (std::vector<unsigned>{0, 2, 4, 3}));
    EXPECT_EQ(positions(), (std::vector<unsigned>{0, 4, 1, 3, 2}));
    grid->treeGridInternalRestoreColumnOrder();
    EXPECT_EQ(shown(), (std::vector<unsigned>{0, 2, 3, 4}));
    EXPECT_EQ(positions(), (std::vector<unsigned>{0, 4, 1, 2, 3}));
    grid->treeGridInternalShowAllColumns();

    model.clearCalls();
    grid->treeGridInternalRestoreColumnOrder();
    grid->treeGridInternalMoveColumns(4, 1);
    EXPECT_EQ(shown(), (std::vector<unsigned>{0, 4, 1, 2, 3}));
    EXPECT_EQ(positions(), (std::vector<unsigned>{0, 2, 3, 4, 1}));
    EXPECT_EQ(model.countOf("treeGridVirtualColumnsWereResized"), 2u);
    grid->moveTotalColumn(0, 3);
    EXPECT_EQ(shown(), (std::vector<unsigned>{4, 1, 2, 3, 0}));
    grid->treeGridInternalMoveColumns(1, 7);  // beyond the shown columns
    EXPECT_EQ(shown(), (std::vector<unsigned>{4, 1, 2, 3, 0}));
    grid->treeGridInternalRestoreColumnOrder();
    EXPECT_EQ(shown(), (std::vector<unsigned>{0, 1, 2, 3, 4}));

    // The x positions follow the display order.
    grid->colWidths = {100, 110, 120, 130, 140};
    grid->treeGridInternalMoveColumns(4, 0);
    grid->computeEffectiveColXStartPositions();
    EXPECT_EQ(std::vector<unsigned>(grid->colXStart.begin(), grid->colXStart.end()),
              (std::vector<unsigned>{0, 140, 240, 350, 470, 600}));

    model.setTable({"A"}, numbered(3, 1));
    makeGrid();
    grid->hideTotalColumn(0);
    EXPECT_EQ(grid->effectiveColCount, 0u);
    grid->treeGridInternalShowAllColumns();
    EXPECT_EQ(shown(), (std::vector<unsigned>{0}));
}

// The sort keys follow the shown columns in display order: hiding a sorted column drops its
// key, showing it brings it back, moving sorted columns changes their priority.
TEST_F(TreeGridColumns, SortKeysFollowTheDisplay)
{
    model.setTable({"A", "B"}, {{"2", "y"}, {"1", "x"}, {"2", "x"}, {"1", "y"}});
    model.columnTypes = {treeGridVirtual::data_number, treeGridVirtual::data_text};
    makeGrid(false, [](wxTreeGridImpl& g) { g.sortingEnabled = true; });
    grid->setTotalColIsSortedAscending(0);
    grid->setTotalColIsSortedAscending(1);
    model.clearCalls();
    grid->treeGridInternalReSort(0);
    EXPECT_EQ(order(), (std::vector<unsigned>{1, 3, 2, 0}));
    EXPECT_EQ(model.countOf("treeGridVirtualColumnsWereResized"), 1u);
    grid->treeGridInternalMoveColumns(1, 0);
    EXPECT_EQ(order(), (std::vector<unsigned>{1, 2, 3, 0}));
    grid->hideTotalColumn(1);
    EXPECT_EQ(order(), (std::vector<unsigned>{1, 3, 0, 2}));
    grid->showTotalColumn(1);
    EXPECT_EQ(order(), (std::vector<unsigned>{1, 3, 2, 0}));

    // A direction switch reverses the runs; with inverse sorting off it sorts again.
    grid->setTotalColIsSortedDescending(0);
    grid->treeGridInternalInverseSorting(0);
    EXPECT_EQ(order(), (std::vector<unsigned>{2, 0, 1, 3}));
    grid->noInverseSorting = true;
    grid->setTotalColIsSortedAscending(0);
    grid->treeGridInternalInverseSorting(0);
    EXPECT_EQ(order(), (std::vector<unsigned>{1, 3, 2, 0}));

    grid->unsort();
    EXPECT_EQ(order(), (std::vector<unsigned>{0, 1, 2, 3}));
    EXPECT_EQ(std::vector<unsigned>(grid->sortMarks.begin(), grid->sortMarks.end()),
              (std::vector<unsigned>{sort_none, sort_none}));
}

// Removing the selected columns goes from the last to the first, so that every index stays
// valid, and ends with one deselection; a removal that makes the model drop rows leads to a
// full data change.
TEST_F(TreeGridColumns, RemoveColumns)
{
    model.setTable({"A", "B", "C", "D", "E"}, numbered(3, 5));
    model.removableColumns = {1, 3};
    makeGrid();
    EXPECT_FALSE(grid->treeGridInternalCheckRemovableColsSelected());
    grid->selectCol(1, false);
    grid->selectCol(3, false);
    grid->selectCol(4, false);
    EXPECT_TRUE(grid->treeGridInternalCheckRemovableColsSelected());
    EXPECT_TRUE(grid->treeGridInternalCheckColCanBeRemoved(1));
    EXPECT_FALSE(grid->treeGridInternalCheckColCanBeRemoved(0));
    EXPECT_FALSE(grid->treeGridInternalCheckColCanBeRemoved(5));
    model.clearCalls();
    grid->treeGridInternalRemoveSelectedColumns(true);
    EXPECT_EQ(model.argumentsOf("treeGridVirtualColHasBeenRemoved"),
              (std::vector<std::string>{"3", "1"}));
    EXPECT_EQ(model.argumentsOf("treeGridVirtualColDeselected"),
              (std::vector<std::string>{"0, false"}));
    EXPECT_EQ(grid->totalColCount, 3u);
    EXPECT_EQ(shown(), (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(std::vector<std::string>(grid->colLabels.begin(), grid->colLabels.end()),
              (std::vector<std::string>{"A", "C", "E"}));

    model.setTable({"A", "B"}, numbered(3, 2));
    model.removableColumns = {0};
    makeGrid();
    model.onCall = [this](const qvTreeGridTest::cModelCall& call) {
        if (call.operation == "treeGridVirtualColHasBeenRemoved") {
            model.columnLabels.erase(model.columnLabels.begin());
            model.cells.pop_back();
        }
    };
    grid->removeTotalColumn(0);
    model.onCall = nullptr;
    EXPECT_EQ(grid->totalRowCount, 2u);
    EXPECT_EQ(grid->totalColCount, 1u);
}

// New columns appear once the model holds them, shown before the given column.
TEST_F(TreeGridColumns, InsertColumns)
{
    model.setTable({"A", "B", "C"}, numbered(2, 3));
    makeGrid();
    grid->insertTotalColumn(1, 2);
    EXPECT_EQ(grid->totalColCount, 3u);
    model.columnLabels = {"A", "N1", "N2", "B", "C"};
    grid->insertTotalColumn(1, 5);
    EXPECT_EQ(grid->totalColCount, 5u);
    EXPECT_EQ(shown(), (std::vector<unsigned>{0, 1, 2, 3, 4}));
    EXPECT_EQ(std::vector<std::string>(grid->colLabels.begin(), grid->colLabels.end()),
              (std::vector<std::string>{"A", "N1", "N2", "B", "C"}));
    EXPECT_EQ(grid->colWidths.size(), 5u);
}

// Swapping shows model rows as columns of one common width and exchanges the headers'
// selection marks; swapping back gives the first view again, widths set by hand included.
TEST_F(TreeGridColumns, SwapTwiceRestoresTheView)
{
    model.setTable({"A", "B", "C"}, numbered(4, 3));
    makeGrid();
    grid->colWidths[1] = 300;
    grid->getColHeader()->setSelectionFlags(true, 2, treeGridHeader::none);
    grid->getRowHeader()->setSelectionFlags(false, 1, 3);
    const std::vector<int32_t> widths = grid->colWidths;
    const std::vector<unsigned> rows = order();
    model.clearCalls();

    grid->inverseRowCol();
    EXPECT_TRUE(grid->rowsAndColsInverted);
    ASSERT_EQ(grid->colWidths.size(), 4u);
    for (int32_t width : grid->colWidths) {
        EXPECT_EQ(width, grid->getSwappedViewColWidth());
    }
    EXPECT_GE(grid->getSwappedViewColWidth(), 70);
    EXPECT_LE(grid->getSwappedViewColWidth(), 140);
    bool extend = true;
    unsigned anchor = 0;
    unsigned anchorRow = 0;
    grid->getColHeader()->getSelectionFlags(extend, anchor, anchorRow);
    EXPECT_EQ(std::vector<unsigned>({extend ? 1u : 0u, anchor, anchorRow}),
              std::vector<unsigned>({0, 1, 3}));

    grid->inverseRowCol();
    EXPECT_FALSE(grid->rowsAndColsInverted);
    EXPECT_EQ(grid->colWidths, widths);
    EXPECT_EQ(order(), rows);
    grid->getColHeader()->getSelectionFlags(extend, anchor, anchorRow);
    EXPECT_EQ(std::vector<unsigned>({extend ? 1u : 0u, anchor, anchorRow}),
              std::vector<unsigned>({1, 2, treeGridHeader::none}));
    EXPECT_EQ(model.countOf("treeGridVirtualRowAndColWereInverted"), 2u);
}

// Columns whose groups were all expanded keep them expanded when columns move (the default
// being collapsed); when only some were, they come back collapsed. The groups left of the
// moved columns keep their own states.
TEST_F(TreeGridColumns, MovingColumnsKeepsExpandedColumns)
{
    model.setTable({"A", "B", "C"}, {{"x", "p", "k"},
                                     {"x", "p", "k"},
                                     {"x", "q", "k"},
                                     {"x", "q", "k"},
                                     {"y", "r", "k"},
                                     {"y", "s", "k"}});
    model.usesExpanders = true;
    makeGrid(true);
    ASSERT_EQ(expanders(), (std::vector<std::vector<unsigned>>{
                               {0, 4, 0, 0}, {0, 2, 1, 0}, {2, 2, 1, 0}, {4, 2, 0, 0}}));
    EXPECT_EQ(grid->effectiveRowCount, 2u);
    grid->expandedBySoftware(0);
    grid->treeGridInternalExpandEffectiveColumn(1);
    EXPECT_EQ(grid->effectiveRowCount, 5u);
    grid->treeGridInternalMoveColumns(2, 1);
    EXPECT_EQ(shown(), (std::vector<unsigned>{0, 2, 1}));
    EXPECT_EQ(expanders(), (std::vector<std::vector<unsigned>>{
                               {0, 4, 0, 1}, {0, 2, 2, 1}, {2, 2, 2, 1}, {4, 2, 0, 0}}));
    EXPECT_EQ(grid->effectiveRowCount, 5u);

    grid->expand(2);
    EXPECT_EQ(grid->effectiveRowCount, 4u);
    grid->treeGridInternalRestoreColumnOrder();
    EXPECT_EQ(expanders(), (std::vector<std::vector<unsigned>>{
                               {0, 4, 0, 1}, {0, 2, 1, 0}, {2, 2, 1, 0}, {4, 2, 0, 0}}));
    EXPECT_EQ(grid->effectiveRowCount, 3u);

    // A whole group at once, and the column mark's collapse.
    grid->expandRecursive(0, false);
    EXPECT_EQ(grid->effectiveRowCount, 2u);
    grid->expandRecursive(0, true);
    EXPECT_EQ(expanders(), (std::vector<std::vector<unsigned>>{
                               {0, 4, 0, 1}, {0, 2, 1, 1}, {2, 2, 1, 1}, {4, 2, 0, 0}}));
    EXPECT_EQ(grid->effectiveRowCount, 5u);
    grid->expandRecursive(3, true);
    EXPECT_EQ(grid->effectiveRowCount, 6u);
    grid->treeGridInternalCollapseEffectiveColumn(0);
    EXPECT_EQ(grid->effectiveRowCount, 2u);

    // The model's veto holds for toggles by the user only.
    grid->modelCanVetoExpanding = true;
    model.expandingAnswer = false;
    grid->expandedByUser(0);
    EXPECT_FALSE(grid->expander(0).expanded);
    grid->expandedBySoftware(0);
    EXPECT_TRUE(grid->expander(0).expanded);
}

// With automatic expanders a direction switch carries the groups, with their states, along
// with their rows; a full re-sort builds them anew in the default state.
TEST_F(TreeGridColumns, ResortEntriesWithExpanders)
{
    model.setTable({"A", "B"}, {{"x", "1"}, {"y", "2"}, {"x", "3"}, {"y", "4"}});
    model.columnTypes = {treeGridVirtual::data_text, treeGridVirtual::data_number};
    model.usesExpanders = true;
    makeGrid(true, [](wxTreeGridImpl& g) { g.sortingEnabled = true; });
    grid->setTotalColIsSortedAscending(0);
    grid->treeGridInternalReSort(0);
    EXPECT_EQ(order(), (std::vector<unsigned>{0, 2, 1, 3}));
    ASSERT_EQ(expanders(), (std::vector<std::vector<unsigned>>{{0, 2, 0, 0}, {2, 2, 0, 0}}));
    grid->expandedBySoftware(0);
    model.clearCalls();
    grid->setTotalColIsSortedDescending(0);
    grid->treeGridInternalInverseSorting(0);
    EXPECT_EQ(order(), (std::vector<unsigned>{1, 3, 0, 2}));
    EXPECT_EQ(expanders(), (std::vector<std::vector<unsigned>>{{0, 2, 0, 0}, {2, 2, 0, 1}}));
    EXPECT_EQ(grid->effectiveRowCount, 3u);
    EXPECT_EQ(model.countOf("treeGridVirtualColumnsWereResized"), 1u);
    grid->treeGridInternalReSort(0);
    EXPECT_EQ(expanders(), (std::vector<std::vector<unsigned>>{{0, 2, 0, 0}, {2, 2, 0, 0}}));
    EXPECT_EQ(grid->effectiveRowCount, 2u);
}

// A high-level sort over expanders the model built that meets a nested record logs its
// failure at level 7 on the application's logger and keeps the order.
TEST_F(TreeGridColumns, HighLevelSortFailureIsLogged)
{
    model.setTable({"A"}, {{"b"}, {"x"}, {"a"}});
    makeGrid();
    grid->enableLevelDependentSorting("low", "high");
    qv3::cQvStringLogger messages;
    root->setMaxLevel(7);
    root->setLoggerCallBack(&messages);
    wxTreeGridExpander record;
    record.nbRows = 2;
    record.nextIdentical = 1;
    grid->addExpander(record);
    record.totalPermutedRow = 2;
    record.nbRows = 1;
    record.level = 1;
    record.previousIdentical = 0;
    record.nextIdentical = 0;
    grid->addExpander(record);
    grid->sortMarks[0] = sort_ascending | treeGridGeometry::sort_high_ascending;
    grid->treeGridInternalReSortHigh();
    root->setLoggerCallBack(nullptr);
    EXPECT_EQ(order(), (std::vector<unsigned>{0, 1, 2}));
    EXPECT_NE(messages.getBufferAsString().find("tree grid sort high : failed."),
              std::string::npos);
}

}  // namespace

}  // namespace tree_grid_columns_test
