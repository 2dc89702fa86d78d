// Tree grid: selection of cells and rows by mouse as the model hears it (plain, Shift and
// Ctrl presses, deselections at the release, drags), the context menu and a real click.
#include <gtest/gtest.h>

#include "tree_grid_widget_test_support.h"

namespace tree_grid_selection_test
{

namespace
{

using qvTreeGridTest::cTreeGridWindowTest;

class TreeGridSelection : public cTreeGridWindowTest
{
protected:
    void SetUp() override
    {
        cTreeGridWindowTest::SetUp();
        model.setTable({"A", "B", "C"}, qvTreeGridTest::numberedCells(6, 3));
    }
    // A press and a release on a cell; dx keeps consecutive presses apart, so that they
    // are never taken as a double click.
    void click(unsigned row, unsigned column, int dx)
    {
        int x = 0;
        int y = 0;
        cellWindowPoint(row, column, x, y, dx);
        clickAt(x, y);
    }
    void press(unsigned row, unsigned column, int dx)
    {
        int x = 0;
        int y = 0;
        cellWindowPoint(row, column, x, y, dx);
        qvtest::sendButton(data(), GDK_BUTTON_PRESS, 1, x, y);
    }
    void release(unsigned row, unsigned column, int dx)
    {
        int x = 0;
        int y = 0;
        cellWindowPoint(row, column, x, y, dx);
        qvtest::sendButton(data(), GDK_BUTTON_RELEASE, 1, x, y);
    }
    // The screen position of a point of a cell.
    void screenPoint(unsigned row, unsigned column, int dx, int& x, int& y)
    {
        cellWindowPoint(row, column, x, y, dx);
        int originX = 0;
        int originY = 0;
        gdk_window_get_origin(data().getDrawableWindow(), &originX, &originY);
        x += originX;
        y += originY;
    }
    std::vector<unsigned> selectedCells() const
    {
        std::vector<unsigned> found;
        for (size_t i = 0; i < grid->cellSelectionSet.size(); ++i)
            if (grid->cellSelectionSet[i])
                found.push_back(static_cast<unsigned>(i));
        return found;
    }
    using calls = std::vector<std::string>;
};

// Plain A then plain B: A is deselected alone, B selected with the whole selection
// replaced.
TEST_F(TreeGridSelection, PlainClicksOnCells)
{
    makeGrid([](wxTreeGridImpl& g) { g.cellSelection = true; });
    model.clearCalls();
    click(1, 0, 10);
    click(2, 1, 40);
    EXPECT_EQ(selectionCalls(), (calls{"treeGridVirtualElementSelected(0, 1, true)",
                                       "treeGridVirtualElementDeselected(0, 1, false)",
                                       "treeGridVirtualElementSelected(1, 2, true)"}));
    EXPECT_EQ(selectedCells(), (std::vector<unsigned>{2 * 3 + 1}));
    EXPECT_EQ(data().getScheduledOperation(), treeGridDataWindow::scheduled_none);
}

// Shift two rows down and one column right adds the five other cells of the rectangle,
// each with false; a plain click afterwards clears them through the geometry and selects
// its cell with true. A first Shift click without an anchor counts as plain.
TEST_F(TreeGridSelection, ShiftRectangleOfCells)
{
    makeGrid([](wxTreeGridImpl& g) { g.cellSelection = true; });
    model.clearCalls();
    holdKey("shift");
    click(1, 0, 10);
    releaseKeys();
    EXPECT_EQ(selectionCalls(), (calls{"treeGridVirtualElementSelected(0, 1, true)"}));

    model.clearCalls();
    holdKey("shift");
    click(3, 1, 40);
    releaseKeys();
    EXPECT_EQ(selectionCalls(), (calls{"treeGridVirtualElementSelected(1, 1, false)",
                                       "treeGridVirtualElementSelected(0, 2, false)",
                                       "treeGridVirtualElementSelected(1, 2, false)",
                                       "treeGridVirtualElementSelected(0, 3, false)",
                                       "treeGridVirtualElementSelected(1, 3, false)"}));
    EXPECT_EQ(selectedCells().size(), 6u);

    model.clearCalls();
    click(5, 2, 60);
    EXPECT_EQ(selectionCalls(), (calls{"treeGridVirtualElementSelected(2, 5, true)"}));
    EXPECT_EQ(selectedCells(), (std::vector<unsigned>{5 * 3 + 2}));
}

// Ctrl on a selected cell deselects it at the release, not at the press; a drag between
// press and release reports the drag and keeps the cell selected.
TEST_F(TreeGridSelection, CtrlOnSelectedCellWithAndWithoutDrag)
{
    makeGrid([](wxTreeGridImpl& g) {
        g.cellSelection = true;
        g.cellDragThreshold = 5;
    });
    click(1, 0, 10);
    holdKey("ctrl");
    click(2, 0, 40);
    model.clearCalls();
    press(2, 0, 70);
    EXPECT_TRUE(selectionCalls().empty());
    EXPECT_EQ(data().getScheduledOperation(), treeGridDataWindow::scheduled_deselect_cell);
    release(2, 0, 70);
    EXPECT_EQ(selectionCalls(), (calls{"treeGridVirtualElementDeselected(0, 2, false)"}));

    // Selected again, then pressed with the real button and dragged.
    click(2, 0, 10);
    ASSERT_EQ(selectedCells(), (std::vector<unsigned>{1 * 3 + 0, 2 * 3 + 0}));
    model.clearCalls();
    int x = 0;
    int y = 0;
    screenPoint(2, 0, 40, x, y);
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(x), std::to_string(y), "mousedown", "1"}));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
        return data().getScheduledOperation() == treeGridDataWindow::scheduled_deselect_cell;
    }));
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(x + 20), std::to_string(y)}));
    ASSERT_TRUE(qvtest::runMainLoopUntil(
        [&] { return model.countOf("treeGridVirtualCellIsDragged") > 0; }));
    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    qvtest::drainMainLoop();
    EXPECT_EQ(model.argumentsOf("treeGridVirtualCellIsDragged").front(), "0, 2, true");
    EXPECT_TRUE(selectionCalls().empty());
    EXPECT_EQ(selectedCells(), (std::vector<unsigned>{1 * 3 + 0, 2 * 3 + 0}));
}

// Rows: a plain press on a row of a larger selection clears everything at the release and
// the model hears that row deselected with true; a press below the last row clears at the
// release with the row -1.
TEST_F(TreeGridSelection, ReleaseOnSelectedRowAndBelowTheRows)
{
    makeGrid();
    click(1, 0, 10);
    holdKey("ctrl");
    click(3, 0, 40);
    releaseKeys();
    EXPECT_EQ(grid->countSelectedRows(), 2);
    model.clearCalls();
    press(3, 1, 70);
    EXPECT_TRUE(selectionCalls().empty());
    EXPECT_EQ(grid->countSelectedRows(), 2);
    release(3, 1, 70);
    EXPECT_EQ(selectionCalls(), (calls{"treeGridVirtualRowDeselected(3, true)"}));
    EXPECT_EQ(grid->countSelectedRows(), 0);

    click(2, 0, 10);
    model.clearCalls();
    int x = 0;
    int y = 0;
    cellWindowPoint(5, 0, x, y, 40);
    y += 2 * grid->rowHeight;
    clickAt(x, y);
    EXPECT_EQ(selectionCalls(), (calls{"treeGridVirtualRowDeselected(4294967295, true)"}));
    EXPECT_EQ(grid->countSelectedRows(), 0);
}

// A right click below the rows reports the counts + 100; a real click selects the row
// under the pointer.
TEST_F(TreeGridSelection, ContextMenuAndRealClick)
{
    makeGrid();
    model.clearCalls();
    int x = 0;
    int y = 0;
    cellWindowPoint(5, 1, x, y);
    clickAt(x, y + 2 * grid->rowHeight, 3);
    EXPECT_EQ(model.argumentsOf("treeGridVirtualContextMenu"),
              (std::vector<std::string>{"3, 106, 100"}));
    clickAt(x, y, 3);
    EXPECT_EQ(model.argumentsOf("treeGridVirtualContextMenu").back(), "1, 5, 100");

    model.clearCalls();
    screenPoint(2, 1, 30, x, y);
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !selectionCalls().empty(); }));
    EXPECT_EQ(selectionCalls(), (calls{"treeGridVirtualRowSelected(2, true)"}));
    EXPECT_TRUE(grid->getDataRowIsSelected(2));
}

}  // namespace

}  // namespace tree_grid_selection_test
