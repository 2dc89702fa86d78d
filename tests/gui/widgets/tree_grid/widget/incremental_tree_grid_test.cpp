// The incremental tree grid: inserting, replacing and removing blocks of rows keeps the
// expander list and the rows' expander indices in step; activation toggles.
#include "gui/widgets/tree_grid/incremental_tree_grid.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_bitmap.h"
#include "own_model_grid_window.h"

namespace
{

struct cTestRow
{
    std::string name;
    int expanderIndex = -1;
    int iconIndex = -1;
};

// A row type with members of other names, reached through the customisation point.
struct cStatusRow
{
    std::string name;
    int opens = -1;
    int status = -1;
};

}  // namespace

template <>
struct incrementalTreeGrid::cRowAccess<cStatusRow>
{
    static int getExpanderIndex(const cStatusRow& row) { return row.opens; }
    static void setExpanderIndex(cStatusRow& row, int index) { row.opens = index; }
    static int getIconIndex(const cStatusRow& row) { return row.status; }
};

namespace
{

template <class T>
class cTestGrid : public wxIncrementalTreeGrid<T>
{
public:
    using wxIncrementalTreeGrid<T>::wxIncrementalTreeGrid;
    using wxIncrementalTreeGrid<T>::removeRows;

    qv3::cQvString treeGridVirtualGetValue(unsigned column, unsigned row) override
    {
        const T* found = this->getBrowserRow(row);
        return column == 0 && found != nullptr ? found->name : std::string();
    }
    bool treeGridVirtualExpanding(unsigned expander, bool expand) override
    {
        expandings.push_back(std::to_string(expander) + (expand ? " open" : " close"));
        if (expand && fill)
            fill(expander);
        return true;
    }

    std::vector<std::string> expandings;
    // Run when an expander is about to open, before the grid opens it.
    std::function<void(unsigned)> fill;
};

using cGrid = cTestGrid<cTestRow>;

// "name:expander index" per row.
std::vector<std::string> describeRows(cGrid& grid)
{
    std::vector<std::string> found;
    for (unsigned r = 0; r < grid.treeGridVirtualGetNumberOfRows(); ++r) {
        const cTestRow* row = grid.getBrowserRow(r);
        found.push_back(row->name + ":" + std::to_string(row->expanderIndex));
    }
    return found;
}

// "first row+rows/level", "*" when expanded, per record.
std::vector<std::string> describeExpanders(const cGrid& grid)
{
    std::vector<std::string> found;
    for (const wxTreeGridExpander& record : grid.expanders) {
        found.push_back(std::to_string(record.totalPermutedRow) + "+" +
                        std::to_string(record.nbRows) + "/" + std::to_string(record.level) +
                        (record.expanded ? "*" : ""));
    }
    return found;
}

std::vector<cTestRow> makeRows(const std::vector<std::string>& names)
{
    // A name ending in "*" asks for an expander.
    std::vector<cTestRow> rows;
    for (const std::string& name : names) {
        cTestRow row;
        const bool head = !name.empty() && name.back() == '*';
        row.name = head ? name.substr(0, name.size() - 1) : name;
        row.expanderIndex = head ? 7 : -1;
        rows.push_back(row);
    }
    return rows;
}

class IncrementalTreeGrid : public qvTreeGridTest::cOwnModelGridWindowTest
{
protected:
    void SetUp() override
    {
        cOwnModelGridWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        grid = new cGrid(top, 0, 0, windowWidth, windowHeight);
        grid->dataChanged(false, true);
    }

    // Everything the records must hold whatever the operation: links, parents, the grid's
    // counts and the rows displayed.
    void expectConsistent(const std::string& step)
    {
        SCOPED_TRACE(step);
        EXPECT_TRUE(grid->verifyNextAndPrevious());
        EXPECT_EQ(grid->totalRowCount, grid->treeGridVirtualGetNumberOfRows());
        EXPECT_EQ(grid->effectiveRowCount, grid->countDisplayedRows());
        for (unsigned k = 0; k < grid->getNumberOfExpanders(); ++k) {
            const wxTreeGridExpander& record = grid->expander(k);
            EXPECT_EQ(grid->getBrowserRow(record.totalPermutedRow)->expanderIndex,
                      static_cast<int>(k));
            unsigned parent = 0;
            if (grid->getParentIndex(k, parent)) {
                EXPECT_EQ(grid->expander(parent).level + 1, record.level) << k;
                EXPECT_LT(grid->expander(parent).totalPermutedRow, record.totalPermutedRow);
                EXPECT_LE(record.totalPermutedRow + record.nbRows,
                          grid->expander(parent).totalPermutedRow + grid->expander(parent).nbRows);
            }
        }
    }

    cGrid* grid = nullptr;
};

// Operation sequences on two crates whose children hold a nested expander: after each
// step the rows, the records and the number of rows displayed.
TEST_F(IncrementalTreeGrid, OperationSequences)
{
    struct cStep
    {
        std::string name;
        std::function<bool(cGrid&)> operation;
        std::vector<std::string> rows;
        std::vector<std::string> expanders;
        unsigned displayed;
    };
    using strings = std::vector<std::string>;
    const auto append = [](unsigned row, unsigned expander, strings names) {
        return [=](cGrid& g) {
            g.appendIncrementalRows(row, expander, makeRows(names));
            return true;
        };
    };
    const auto update = [](unsigned row, unsigned expander, strings names) {
        return [=](cGrid& g) { return g.updateIncrementalRows(row, expander, makeRows(names)); };
    };
    const auto remove = [](unsigned row) { return [=](cGrid& g) { return g.removeRow(row); }; };
    const auto open = [](unsigned expander) {
        return [=](cGrid& g) {
            g.expandNoRefresh(expander, true);
            return true;
        };
    };

    const std::vector<cStep> steps = {
        {"two crates", append(0, 0, {"A*", "B*"}), {"A:0", "B:1"}, {"0+1/0", "1+1/0"}, 2},
        {"children of A",
         update(1, 1, {"a1", "a2*", "a3"}),
         {"A:0", "a1:-1", "a2:1", "a3:-1", "B:2"},
         {"0+4/0", "2+1/1", "4+1/0"},
         2},
        {"A opened",
         open(0),
         {"A:0", "a1:-1", "a2:1", "a3:-1", "B:2"},
         {"0+4/0*", "2+1/1", "4+1/0"},
         5},
        {"nested rows of a2",
         update(3, 2, {"x1", "x2"}),
         {"A:0", "a1:-1", "a2:1", "x1:-1", "x2:-1", "a3:-1", "B:2"},
         {"0+6/0*", "2+3/1", "6+1/0"},
         5},
        {"a2 opened",
         open(1),
         {"A:0", "a1:-1", "a2:1", "x1:-1", "x2:-1", "a3:-1", "B:2"},
         {"0+6/0*", "2+3/1*", "6+1/0"},
         7},
        {"children of B",
         update(7, 3, {"b1*", "b2"}),
         {"A:0", "a1:-1", "a2:1", "x1:-1", "x2:-1", "a3:-1", "B:2", "b1:3", "b2:-1"},
         {"0+6/0*", "2+3/1*", "6+3/0", "7+1/1"},
         7},
        // A block before the others shifts their numbers; the rows follow.
        {"crate in front",
         append(0, 0, {"C*"}),
         {"C:0", "A:1", "a1:-1", "a2:2", "x1:-1", "x2:-1", "a3:-1", "B:3", "b1:4", "b2:-1"},
         {"0+1/0", "1+6/0*", "3+3/1*", "7+3/0", "8+1/1"},
         8},
        // Fewer rows in A: the nested expander goes, B's number drops, states stay.
        {"A refilled",
         update(2, 2, {"n1*"}),
         {"C:0", "A:1", "n1:2", "B:3", "b1:4", "b2:-1"},
         {"0+1/0", "1+2/0*", "2+1/1", "3+3/0", "4+1/1"},
         4},
        {"plain row inside B",
         remove(5),
         {"C:0", "A:1", "n1:2", "B:3", "b1:4"},
         {"0+1/0", "1+2/0*", "2+1/1", "3+2/0", "4+1/1"},
         4},
        {"A with its block", remove(1), {"C:0", "B:1", "b1:2"}, {"0+1/0", "1+2/0", "2+1/1"}, 2},
        {"rows at the end",
         append(3, 3, {"D", "E*", "F*"}),
         {"C:0", "B:1", "b1:2", "D:-1", "E:3", "F:4"},
         {"0+1/0", "1+2/0", "2+1/1", "4+1/0", "5+1/0"},
         5},
        {"past the end",
         remove(6),
         {"C:0", "B:1", "b1:2", "D:-1", "E:3", "F:4"},
         {"0+1/0", "1+2/0", "2+1/1", "4+1/0", "5+1/0"},
         5},
    };
    for (const cStep& step : steps) {
        SCOPED_TRACE(step.name);
        const bool done = step.operation(*grid);
        EXPECT_EQ(done, step.name != "past the end");
        EXPECT_EQ(describeRows(*grid), step.rows);
        EXPECT_EQ(describeExpanders(*grid), step.expanders);
        EXPECT_EQ(grid->effectiveRowCount, step.displayed);
        expectConsistent(step.name);
        // An owner's own refresh changes nothing.
        grid->dataChanged(false, true);
        EXPECT_EQ(grid->effectiveRowCount, step.displayed);
    }
    // F and E are siblings at the top level after D, chained to the earlier crates.
    EXPECT_EQ(grid->expander(1).nextIdentical, 3u);
    EXPECT_EQ(grid->expander(3).previousIdentical, 1u);
    EXPECT_EQ(grid->expander(4).previousIdentical, 3u);

    EXPECT_EQ(grid->getBrowserRow(6), nullptr);
    EXPECT_EQ(grid->getBrowserRow(5)->name, "F");
    EXPECT_FALSE(grid->updateIncrementalRows(1, 0, makeRows({"z"})));
    EXPECT_FALSE(grid->updateIncrementalRows(1, 6, makeRows({"z"})));
    EXPECT_EQ(describeRows(*grid).size(), 6u);

    // A bulk removal of everything leaves an empty grid.
    grid->removeRows(0, 6);
    EXPECT_TRUE(describeRows(*grid).empty());
    EXPECT_EQ(grid->getNumberOfExpanders(), 0u);
    EXPECT_EQ(grid->effectiveRowCount, 0u);
    EXPECT_FALSE(grid->removeRow(0));
}

// Rows inserted inside a block would cut it: they join it one level below its head.
TEST_F(IncrementalTreeGrid, InsertionInsideABlockJoinsIt)
{
    grid->appendIncrementalRows(0, 0, makeRows({"A*", "B*"}));
    ASSERT_TRUE(grid->updateIncrementalRows(1, 1, makeRows({"a1", "a2"})));
    grid->appendIncrementalRows(2, 1, makeRows({"m*"}));
    EXPECT_EQ(describeRows(*grid),
              (std::vector<std::string>{"A:0", "a1:-1", "m:1", "a2:-1", "B:2"}));
    EXPECT_EQ(describeExpanders(*grid), (std::vector<std::string>{"0+4/0", "2+1/1", "4+1/0"}));
    expectConsistent("inside A");
}

// Rows built while an expander opens (as the hardware tree builds a crate's rows) are
// shown by that opening; opening again replaces them.
TEST_F(IncrementalTreeGrid, RowsFilledWhileOpening)
{
    int round = 0;
    grid->fill = [&](unsigned expander) {
        const unsigned head = grid->expander(expander).totalPermutedRow;
        ++round;
        std::vector<std::string> names = {"slot*", "item " + std::to_string(round)};
        if (round == 1)
            names.push_back("extra");
        ASSERT_TRUE(grid->updateIncrementalRows(head + 1, expander + 1, makeRows(names)));
    };
    grid->appendIncrementalRows(0, 0, makeRows({"A*"}));
    grid->appendIncrementalRows(1, 1, makeRows({"B*"}));
    // The last expander, as a newly added crate is opened.
    grid->expanderActivatedByUser(grid->getNumberOfExpanders() - 1);
    EXPECT_EQ(describeRows(*grid),
              (std::vector<std::string>{"A:0", "B:1", "slot:2", "item 1:-1", "extra:-1"}));
    EXPECT_EQ(describeExpanders(*grid), (std::vector<std::string>{"0+1/0", "1+4/0*", "2+1/1"}));
    EXPECT_EQ(grid->effectiveRowCount, 5u);
    expectConsistent("opened");

    grid->expanderActivatedByUser(1);
    EXPECT_EQ(grid->effectiveRowCount, 2u);
    grid->expanderActivatedByUser(1);
    EXPECT_EQ(describeRows(*grid), (std::vector<std::string>{"A:0", "B:1", "slot:2", "item 2:-1"}));
    EXPECT_EQ(grid->effectiveRowCount, 4u);
    expectConsistent("opened again");
}

// The selection stays on its rows when rows come and go before them.
TEST_F(IncrementalTreeGrid, SelectionFollowsRows)
{
    grid->appendIncrementalRows(0, 0, makeRows({"A*", "B"}));
    grid->selectRow(1, true);
    grid->appendIncrementalRows(0, 0, makeRows({"C*", "D"}));
    EXPECT_TRUE(grid->getDataRowIsSelected(3));
    EXPECT_EQ(grid->countSelectedRows(), 1);
    grid->removeRow(0);
    EXPECT_TRUE(grid->getDataRowIsSelected(2));
    grid->removeRow(2);
    EXPECT_EQ(grid->countSelectedRows(), 0);
}

// The column, the empty labels and tool tips, icons by icon index; a double click on a
// crate row toggles its expander after asking the model.
TEST_F(IncrementalTreeGrid, DefaultsAndActivation)
{
    grid->appendIncrementalRows(0, 0, makeRows({"Crate A*", "Crate B*"}));
    ASSERT_TRUE(grid->updateIncrementalRows(1, 1, makeRows({"slot 1", "slot 2"})));
    gtkQvBitmap icon;
    ASSERT_TRUE(icon.createFromBitmapId(*root, 118, false, 0));
    grid->setRowIcons({&icon});
    grid->getBrowserRow(0)->iconIndex = 0;
    grid->getBrowserRow(1)->iconIndex = 1;
    EXPECT_EQ(grid->treeGridVirtualGetNumberOfColumns(), 1u);
    EXPECT_EQ(grid->treeGridVirtualGetColHeaderLabel(0), "Files");
    EXPECT_EQ(grid->colLabels, (std::vector<qv3::cQvString>{"Files"}));
    EXPECT_EQ(grid->treeGridVirtualGetRowHeaderLabel(0), "");
    EXPECT_EQ(grid->treeGridVirtualGetToolTip(0, 0), "");
    EXPECT_FALSE(grid->treeGridVirtualGetDefaultExpanded());
    EXPECT_TRUE(grid->treeGridVirtualGetGridUsesExpanders());
    EXPECT_EQ(grid->treeGridVirtualGetBitmap(0, 0), &icon);
    EXPECT_EQ(grid->treeGridVirtualGetBitmap(0, 1), nullptr);
    EXPECT_EQ(grid->treeGridVirtualGetBitmap(0, 9), nullptr);

    showGrid(*grid);
    ASSERT_EQ(grid->effectiveRowCount, 2u);
    ASSERT_TRUE(clickLine(0, 1, 2));
    EXPECT_EQ(grid->expandings, (std::vector<std::string>{"0 open"}));
    EXPECT_TRUE(grid->expander(0).expanded);
    EXPECT_EQ(grid->effectiveRowCount, 4u);
    // Crate B is now on line 3.
    ASSERT_TRUE(clickLine(3, 1, 2));
    ASSERT_TRUE(clickLine(0, 1, 2));
    EXPECT_EQ(grid->expandings, (std::vector<std::string>{"0 open", "1 open", "0 close"}));
    EXPECT_FALSE(grid->expander(0).expanded);
    EXPECT_TRUE(grid->expander(1).expanded);
    EXPECT_EQ(grid->effectiveRowCount, 2u);
    // A row that opens nothing: activation does nothing.
    grid->expandings.clear();
    grid->treeGridVirtualElementActivated(0, 2);
    EXPECT_TRUE(grid->expandings.empty());
}

// The customisation point reaches members of other names.
TEST_F(IncrementalTreeGrid, RowTypeWithOtherMemberNames)
{
    auto* other = new cTestGrid<cStatusRow>(grid, 0, 0, 100, 100);
    other->dataChanged(false, true);
    cStatusRow head{"head", 1, 0};
    cStatusRow plain{"plain", -1, 2};
    other->appendIncrementalRows(0, 0, {plain, head});
    EXPECT_EQ(other->getBrowserRow(0)->opens, -1);
    EXPECT_EQ(other->getBrowserRow(1)->opens, 0);
    ASSERT_EQ(other->getNumberOfExpanders(), 1u);
    EXPECT_EQ(other->expander(0).totalPermutedRow, 1u);
    gtkQvBitmap a;
    gtkQvBitmap b;
    other->setRowIcons({&a, &b});
    EXPECT_EQ(other->treeGridVirtualGetBitmap(0, 1), &a);
    EXPECT_EQ(other->treeGridVirtualGetBitmap(0, 0), nullptr);
}

}  // namespace
