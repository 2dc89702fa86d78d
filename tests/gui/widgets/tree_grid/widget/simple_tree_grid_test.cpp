// The simple string grid: cells read row by row from its list, empty past its end.
#include "gui/widgets/tree_grid/simple_tree_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "own_model_grid_window.h"

namespace simple_tree_grid_test
{

namespace
{

using strings = std::vector<std::string>;

class SimpleTreeGrid : public qvTreeGridTest::cOwnModelGridWindowTest
{};

// A table of list lengths and sizes against the cell texts, row by row.
TEST_F(SimpleTreeGrid, CellsReadRowMajor)
{
    struct cCase
    {
        strings list;
        unsigned rows;
        unsigned columns;
        std::vector<strings> cells;
    };
    const std::vector<cCase> cases = {
        {{}, 0, 0, {}},
        {{}, 2, 2, {{"", ""}, {"", ""}}},
        {{"p1", "/a/b.sp", "p2", "/c/d.sp"}, 2, 2, {{"p1", "/a/b.sp"}, {"p2", "/c/d.sp"}}},
        // An odd last entry: shown when a row reaches it, else not.
        {{"p1", "/a/b.sp", "/lone"}, 1, 2, {{"p1", "/a/b.sp"}}},
        {{"p1", "/a/b.sp", "/lone"}, 2, 2, {{"p1", "/a/b.sp"}, {"/lone", ""}}},
        {{"a", "b", "c", "d", "e"}, 2, 3, {{"a", "b", "c"}, {"d", "e", ""}}},
        {{"a", "b", "c"}, 3, 1, {{"a"}, {"b"}, {"c"}}},
        {{"a", "b", "c", "d"}, 1, 2, {{"a", "b"}}},
    };
    auto* grid = new wxSimpleTreeGrid(top);
    grid->setColHeader(1, "File Path");
    grid->setColHeader(0, "Page Label");
    showGrid(*grid);
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.list.size()) + " strings, " + std::to_string(c.rows) + " x " +
                     std::to_string(c.columns));
        grid->stringList = c.list;
        grid->setSize(c.rows, c.columns);
        grid->dataChanged(false, false);
        ASSERT_EQ(grid->totalRowCount, c.rows);
        ASSERT_EQ(grid->totalColCount, c.columns);
        std::vector<strings> cells;
        for (unsigned r = 0; r < c.rows; ++r) {
            cells.emplace_back();
            for (unsigned col = 0; col < c.columns; ++col)
                cells.back().push_back(grid->treeGridVirtualGetValue(col, r));
            EXPECT_EQ(grid->treeGridVirtualGetRowHeaderLabel(r), "");
        }
        EXPECT_EQ(cells, c.cells);
        // Outside the size: empty, whatever the list holds.
        EXPECT_EQ(grid->treeGridVirtualGetValue(c.columns, 0), "");
        EXPECT_EQ(grid->treeGridVirtualGetValue(0, c.rows), "");
    }
    grid->stringList = {"label", "/x.sp"};
    grid->setSize(1, 3);
    grid->dataChanged(false, false);
    EXPECT_EQ(grid->colLabels,
              (std::vector<qv3::cQvString>{"Page Label", "File Path", "Column 3"}));
    EXPECT_TRUE(grid->modelRowLabels);
    qvtest::drainMainLoop();
}

}  // namespace

}  // namespace simple_tree_grid_test
