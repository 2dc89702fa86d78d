// Tree grid: the column and row headers: border detection and resizing (also by a real
// drag), moving a column, sort marks, drag thresholds, selection with Shift and Ctrl and
// the deselection at the release, row labels, tool tips of cut labels and the cells'
// painting.
#include <gtest/gtest.h>

#include "tree_grid_widget_test_support.h"

namespace tree_grid_header_test
{

namespace
{

using qvTreeGridTest::cBufferPixels;
using qvTreeGridTest::cTreeGridWindowTest;
using calls = std::vector<std::string>;

class TreeGridHeaders : public cTreeGridWindowTest
{
protected:
    void SetUp() override
    {
        cTreeGridWindowTest::SetUp();
        model.setTable({"A", "B", "C"}, qvTreeGridTest::numberedCells(6, 3));
    }
    int border(unsigned column)
    {
        grid->computeEffectiveColXStartPositions();
        return static_cast<int>(grid->colXStart[column]);
    }
    // A point of column header cell c, dx from its start (no scrolling in these tests).
    int colX(unsigned column, int dx) { return border(column) + dx; }
    // The middle of row header cell r.
    int rowY(unsigned row) { return static_cast<int>(row) * grid->rowHeight + grid->rowHeight / 2; }
    void click(gtkQvWidget& widget, int x, int y)
    {
        qvtest::sendButton(widget, GDK_BUTTON_PRESS, 1, x, y);
        qvtest::sendButton(widget, GDK_BUTTON_RELEASE, 1, x, y);
    }
    std::vector<unsigned> selectedColumns() const
    {
        std::vector<unsigned> found;
        for (unsigned c = 0; c < grid->colSelection.size(); ++c)
            if (grid->colSelection[c])
                found.push_back(c);
        return found;
    }
    std::vector<unsigned> selectedRows() const
    {
        std::vector<unsigned> found;
        for (unsigned r = 0; r < grid->rowSelection.size(); ++r)
            if (grid->rowSelection[r])
                found.push_back(r);
        return found;
    }
};

// The headers sit around the data window and scroll with it.
TEST_F(TreeGridHeaders, PlacedAroundTheData)
{
    model.setTable({"A", "B", "C", "D", "E", "F"}, qvTreeGridTest::numberedCells(60, 6));
    makeGrid();
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    colHeader().getWidgetPositionAndSize(x, y, w, h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}),
              std::vector<int>({grid->rowHeaderWidth, 0, windowWidth - grid->rowHeaderWidth,
                                grid->colHeaderHeight}));
    rowHeader().getWidgetPositionAndSize(x, y, w, h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}),
              std::vector<int>({0, grid->colHeaderHeight, grid->rowHeaderWidth,
                                windowHeight - grid->colHeaderHeight}));

    grid->setAbsoluteScrollPosition(130, 5 * grid->rowHeight);
    qvtest::drainMainLoop();
    EXPECT_EQ(colHeader().getScrollOffset(), 130);
    EXPECT_EQ(rowHeader().getScrollOffset(), 5 * grid->rowHeight);
    settle();
    EXPECT_EQ(rowHeader().getFirstShownRow(), 5);
    EXPECT_EQ(colHeader().getFirstShownColumn(), 1u);

    grid->setEnableRowHeader(false);
    grid->setEnableColHeader(false);
    grid->configurationChanged();
    EXPECT_FALSE(colHeader().checkWidgetIsShown());
    EXPECT_FALSE(rowHeader().checkWidgetIsShown());
}

// 2 pixels from a border arm the resizing, 3 do not; at the header's left edge the row
// header's border is armed. Without resizable columns only the row header's border stays.
TEST_F(TreeGridHeaders, BorderDetection)
{
    makeGrid();
    const int b = border(1);
    const int y = 5;
    struct Case
    {
        int x;
        bool armed;
        int column;
    };
    for (const Case& c :
         {Case{b - 2, true, 0}, Case{b - 3, false, 0}, Case{b + 2, true, 0}, Case{b + 3, false, 0},
          Case{border(2) + 1, true, 1}, Case{2, true, -1}, Case{20, false, 0}}) {
        qvtest::sendMotion(colHeader(), c.x, y);
        EXPECT_EQ(colHeader().checkResizeArmed(), c.armed) << c.x;
        if (c.armed) {
            EXPECT_EQ(colHeader().getResizeColumn(), c.column) << c.x;
        }
        qvtest::sendMotion(colHeader(), border(1) + 50, y);
    }
    // The data window asks the column header.
    int column = 7;
    EXPECT_TRUE(grid->treeGridInternalDetectColResizeAttempt(b - 2, column));
    EXPECT_EQ(column, 0);
    EXPECT_FALSE(grid->treeGridInternalDetectColResizeAttempt(b - 3, column));

    grid->columnsCanBeResized = false;
    qvtest::sendMotion(colHeader(), b - 1, y);
    EXPECT_FALSE(colHeader().checkResizeArmed());
    EXPECT_FALSE(grid->treeGridInternalDetectColResizeAttempt(b - 1, column));
    qvtest::sendMotion(colHeader(), 1, y);
    EXPECT_TRUE(colHeader().checkResizeArmed());
    EXPECT_EQ(colHeader().getResizeColumn(), -1);
}

// A column dragged far to the left stops at 20 pixels and the columns after it move by the
// real shrink; the row header stops at 10 pixels, dragged from its own right edge or from
// the column header's left edge.
TEST_F(TreeGridHeaders, ResizeLimits)
{
    model.fixedWidths[0] = 90;
    makeGrid();
    grid->computeEffectiveColXStartPositions();
    const std::vector<uint32_t> before = grid->colXStart;
    const int old = grid->colWidths[0];
    ASSERT_GT(old, 20);
    qvtest::sendMotion(colHeader(), border(1) - 1, 5);
    ASSERT_TRUE(colHeader().checkResizeArmed());
    qvtest::sendButton(colHeader(), GDK_BUTTON_PRESS, 1, border(1) - 1, 5);
    EXPECT_TRUE(colHeader().checkResizing());
    model.clearCalls();
    qvtest::sendButton(colHeader(), GDK_BUTTON_RELEASE, 1, -300, 5);
    EXPECT_EQ(grid->colWidths[0], 20);
    grid->computeEffectiveColXStartPositions();
    const int shrink = old - 20;
    EXPECT_EQ(grid->colXStart, (std::vector<uint32_t>{0, before[1] - shrink, before[2] - shrink,
                                                      before[3] - shrink}));
    EXPECT_EQ(model.countOf("treeGridVirtualColumnsWereResized"), 1u);
    EXPECT_EQ(model.countOf("treeGridVirtualColumnsWereResizedByUser"), 1u);
    EXPECT_FALSE(colHeader().checkResizing());
    EXPECT_FALSE(colHeader().checkResizeArmed());
    EXPECT_EQ(data().getResizeLineX(), -1);

    // The row header from its right edge: the line is drawn in it while dragging.
    const int width = grid->rowHeaderWidth;
    qvtest::sendMotion(rowHeader(), width - 2, rowY(1));
    ASSERT_TRUE(rowHeader().checkResizeArmed());
    qvtest::sendButton(rowHeader(), GDK_BUTTON_PRESS, 1, width - 2, rowY(1));
    EXPECT_EQ(rowHeader().getResizeLineX(), width - 2);
    qvtest::sendButton(rowHeader(), GDK_BUTTON_RELEASE, 1, width - 32, rowY(1));
    EXPECT_EQ(grid->rowHeaderWidth, width - 32);
    EXPECT_EQ(rowHeader().getResizeLineX(), -1);

    qvtest::sendMotion(colHeader(), 1, 5);
    ASSERT_TRUE(colHeader().checkResizeArmed());
    qvtest::sendButton(colHeader(), GDK_BUTTON_PRESS, 1, 1, 5);
    qvtest::sendButton(colHeader(), GDK_BUTTON_RELEASE, 1, -500, 5);
    EXPECT_EQ(grid->rowHeaderWidth, 10);
    EXPECT_EQ(model.argumentsOf("treeGridVirtualRowHeaderWasResized"),
              (calls{std::to_string(width - 32), "10"}));
}

// A border dragged with the real pointer changes the width by the travel.
TEST_F(TreeGridHeaders, RealDragResizes)
{
    makeGrid();
    const int old = grid->colWidths[1];
    int x = 0;
    int y = 0;
    screenPoint(colHeader(), border(2) - 1, grid->colHeaderHeight / 2, x, y);
    // From beside the border, in two runs: a move onto the point where the pointer already
    // is moves nothing, and the display reports one motion until the first was handled.
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(x - 30), std::to_string(y)}));
    qvtest::drainMainLoop();
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(x), std::to_string(y)}));
    ASSERT_TRUE(qvtest::runMainLoopUntil([this] { return colHeader().checkResizeArmed(); }));
    ASSERT_TRUE(xdotool({"mousedown", "1", "mousemove", std::to_string(x + 40), std::to_string(y),
                         "mouseup", "1"}));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return grid->colWidths[1] != old; }));
    EXPECT_EQ(grid->colWidths[1], old + 39);
}

// A press and release on a cell asks to move the column onto itself; a drag to another cell
// moves it there; the single-label header moves nothing.
TEST_F(TreeGridHeaders, MovingColumns)
{
    makeGrid();
    colHeader().on_leftDown(colX(1, 30), 5);
    EXPECT_TRUE(colHeader().checkMoving());
    colHeader().on_leftUp(colX(1, 30), 5);
    colHeader().on_leftDown(colX(0, 30), 5);
    colHeader().on_motion(colX(2, 40), 5);
    EXPECT_EQ(colHeader().getMoveTarget(), 2u);
    settle();
    colHeader().on_leftUp(colX(2, 40), 5);
    EXPECT_FALSE(colHeader().checkMoving());
    EXPECT_EQ(grid->internalCalls,
              (calls{"treeGridInternalMoveColumns(1, 1)", "treeGridInternalMoveColumns(0, 2)"}));

    grid->singleLabelColHeader = true;
    colHeader().on_leftDown(colX(1, 30), 5);
    EXPECT_FALSE(colHeader().checkMoving());
}

// A press on the sort mark of an unsorted column sorts it ascending, then descending by
// inverting the order, then ascending again; it never returns to unsorted. A press beside the
// mark or on an unsortable column sorts nothing.
TEST_F(TreeGridHeaders, SortMarksCycle)
{
    model.unsortableColumns = {2};
    makeGrid([](wxTreeGridImpl& g) {
        g.sortingEnabled = true;
        g.sortByIndicatorClick = true;
        g.showSortIndicators = true;
    });
    const int m = colHeader().markSize;
    ASSERT_GT(m, 0);
    std::vector<unsigned> marks;
    for (int i = 0; i < 4; ++i) {
        // Apart by more than a double click's distance.
        const int x = border(2) - 2 * m + 1 + (i % 2) * (2 * m - 3);
        colHeader().on_leftDown(x, m / 2);
        colHeader().on_leftUp(x, m / 2);
        marks.push_back(grid->sortMarks[1] & 7);
    }
    EXPECT_EQ(grid->internalCalls,
              (calls{"treeGridInternalReSort(1)", "treeGridInternalInverseSorting(1)",
                     "treeGridInternalInverseSorting(1)", "treeGridInternalInverseSorting(1)"}));
    EXPECT_EQ(marks, (std::vector<unsigned>{1, 2, 1, 2}));

    grid->internalCalls.clear();
    colHeader().on_leftDown(border(2) - 2 * m - 2, m / 2);
    colHeader().on_leftUp(border(2) - 2 * m - 2, m / 2);
    colHeader().on_leftDown(border(3) - m, m / 2);
    colHeader().on_leftUp(border(3) - m, m / 2);
    EXPECT_EQ(grid->internalCalls,
              (calls{"treeGridInternalMoveColumns(1, 1)", "treeGridInternalMoveColumns(2, 2)"}));
    EXPECT_EQ(grid->sortMarks[2], 36u);

    // Hovering the mark lights it; leaving the header puts it out.
    colHeader().on_motion(border(1) - m, m / 2);
    EXPECT_TRUE(colHeader().checkSortMarkHovered());
    colHeader().on_leave();
    EXPECT_FALSE(colHeader().checkSortMarkHovered());
}

// With the default options a press selects and sorts nothing.
TEST_F(TreeGridHeaders, DefaultPressSelectsNothing)
{
    makeGrid([](wxTreeGridImpl& g) { g.columnsCanBeMoved = false; });
    model.clearCalls();
    click(colHeader(), colX(1, 30), 5);
    EXPECT_TRUE(selectionCalls().empty());
    EXPECT_TRUE(selectedColumns().empty());
    EXPECT_TRUE(grid->internalCalls.empty());
}

struct ThresholdCase
{
    double threshold;
    int dx;
    int dy;
    bool drags;
};

// A drag starts only beyond the threshold along either axis; 0 never starts one.
TEST_F(TreeGridHeaders, DragThresholds)
{
    makeGrid();
    const std::vector<ThresholdCase> cases = {
        {5.0, 5, 0, false},  {5.0, 6, 0, true},    {5.0, 0, -6, true},
        {5.0, -5, 5, false}, {0.0, 200, 0, false}, {0.5, 1, 0, true},
    };
    for (const ThresholdCase& c : cases) {
        grid->colDragThreshold = c.threshold;
        grid->rowDragThreshold = c.threshold;
        model.clearCalls();
        colHeader().initDragStartPosition(50, 10);
        static_cast<void>(colHeader().startColDragAndDrop(50 + c.dx, 10 + c.dy, 1, true));
        rowHeader().initDragStartPosition(20, 40);
        static_cast<void>(rowHeader().startRowDragAndDrop(20 + c.dx, 40 + c.dy, 2, false));
        EXPECT_EQ(model.argumentsOf("treeGridVirtualColumnIsDragged"),
                  c.drags ? calls{"1, true"} : calls{})
            << c.threshold << " " << c.dx << " " << c.dy;
        EXPECT_EQ(model.argumentsOf("treeGridVirtualRowIsDragged"),
                  c.drags ? calls{"2, false"} : calls{})
            << c.threshold << " " << c.dx << " " << c.dy;
    }
}

// Columns: a plain press selects one column, Shift extends from the anchor, Ctrl on a
// selected column deselects it at the release, a plain press on a selected column clears
// everything at the release.
TEST_F(TreeGridHeaders, ColumnSelectionWithShiftAndCtrl)
{
    model.setTable({"A", "B", "C", "D"}, qvTreeGridTest::numberedCells(6, 4));
    model.fixedWidths = {{0, 80}, {1, 80}, {2, 80}, {3, 80}};
    makeGrid([](wxTreeGridImpl& g) {
        g.colHeaderSelection = true;
        g.columnsCanBeMoved = false;
    });
    model.clearCalls();
    click(colHeader(), colX(0, 30), 5);
    holdKey("shift");
    click(colHeader(), colX(2, 30), 5);
    releaseKeys();
    EXPECT_EQ(selectionCalls(), (calls{"treeGridVirtualColSelected(0, true)",
                                       "treeGridVirtualColSelected(2, false)"}));
    EXPECT_EQ(selectedColumns(), (std::vector<unsigned>{0, 1, 2}));

    holdKey("ctrl");
    model.clearCalls();
    qvtest::sendButton(colHeader(), GDK_BUTTON_PRESS, 1, colX(1, 30), 5);
    EXPECT_TRUE(selectionCalls().empty());
    EXPECT_EQ(colHeader().getScheduledOperation(), treeGridHeader::scheduled_deselect_col);
    qvtest::sendButton(colHeader(), GDK_BUTTON_RELEASE, 1, colX(1, 30), 5);
    EXPECT_EQ(selectionCalls(), (calls{"treeGridVirtualColDeselected(1, false)"}));
    EXPECT_EQ(selectedColumns(), (std::vector<unsigned>{0, 2}));
    click(colHeader(), colX(3, 30), 5);
    releaseKeys();
    EXPECT_EQ(selectedColumns(), (std::vector<unsigned>{0, 2, 3}));

    model.clearCalls();
    qvtest::sendButton(colHeader(), GDK_BUTTON_PRESS, 1, colX(2, 70), 5);
    EXPECT_EQ(selectedColumns(), (std::vector<unsigned>{0, 2, 3}));
    qvtest::sendButton(colHeader(), GDK_BUTTON_RELEASE, 1, colX(2, 70), 5);
    EXPECT_EQ(selectionCalls(), (calls{"treeGridVirtualColDeselected(2, true)"}));
    EXPECT_TRUE(selectedColumns().empty());
}

// Rows: plain, Shift (each new row reported), Ctrl on a selected row deselects at the release;
// a plain press on a selected row of an extended selection clears it at the release unless a
// drag started in between.
TEST_F(TreeGridHeaders, RowSelectionWithShiftCtrlAndDrag)
{
    makeGrid([](wxTreeGridImpl& g) { g.rowDragThreshold = 5; });
    model.clearCalls();
    click(rowHeader(), 20, rowY(1));
    holdKey("shift");
    click(rowHeader(), 40, rowY(4));
    releaseKeys();
    EXPECT_EQ(
        selectionCalls(),
        (calls{"treeGridVirtualRowSelected(1, true)", "treeGridVirtualRowSelected(2, false)",
               "treeGridVirtualRowSelected(3, false)", "treeGridVirtualRowSelected(4, false)"}));

    // Shift over rows that are all selected changes nothing.
    holdKey("shift");
    model.clearCalls();
    click(rowHeader(), 20, rowY(2));
    EXPECT_TRUE(selectionCalls().empty());
    releaseKeys();

    holdKey("ctrl");
    model.clearCalls();
    qvtest::sendButton(rowHeader(), GDK_BUTTON_PRESS, 1, 40, rowY(3));
    EXPECT_EQ(rowHeader().getScheduledOperation(), treeGridHeader::scheduled_deselect_row);
    qvtest::sendButton(rowHeader(), GDK_BUTTON_RELEASE, 1, 40, rowY(3));
    releaseKeys();
    EXPECT_EQ(selectionCalls(), (calls{"treeGridVirtualRowDeselected(3, false)"}));
    EXPECT_EQ(selectedRows(), (std::vector<unsigned>{1, 2, 4}));

    // Pressed with the real pointer and dragged: the drag keeps the selection.
    model.clearCalls();
    int x = 0;
    int y = 0;
    screenPoint(rowHeader(), 20, rowY(2), x, y);
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(x), std::to_string(y), "mousedown", "1"}));
    ASSERT_TRUE(qvtest::runMainLoopUntil([this] {
        return rowHeader().getScheduledOperation() == treeGridHeader::scheduled_clear_all_for_row;
    }));
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(x + 8), std::to_string(y)}));
    ASSERT_TRUE(qvtest::runMainLoopUntil(
        [this] { return model.countOf("treeGridVirtualRowIsDragged") > 0; }));
    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    qvtest::drainMainLoop();
    EXPECT_EQ(model.argumentsOf("treeGridVirtualRowIsDragged").front(), "2, false");
    EXPECT_TRUE(selectionCalls().empty());
    EXPECT_EQ(selectedRows(), (std::vector<unsigned>{1, 2, 4}));

    // Without a drag the release clears everything.
    model.clearCalls();
    click(rowHeader(), 50, rowY(2));
    EXPECT_EQ(selectionCalls(), (calls{"treeGridVirtualRowDeselected(2, true)"}));
    EXPECT_TRUE(selectedRows().empty());
}

// Without rows the row header numbers its cells 1, 2, 3 ... and leaves them blank with model
// labels; the numbers continue after the last row.
TEST_F(TreeGridHeaders, RowNumbersAndBlankCells)
{
    model.cells.clear();
    makeGrid();
    std::string label;
    rowHeader().getRowLabel(0, label);
    EXPECT_EQ(label, "1");
    rowHeader().getRowLabel(2, label);
    EXPECT_EQ(label, "3");
    // The label area of the third cell holds text pixels.
    const auto textPixels = [this](unsigned row) {
        settle();
        cBufferPixels pixels(rowHeader());
        return pixels.count(2, static_cast<int>(row) * grid->rowHeight + 2,
                            grid->rowHeaderWidth - 6, grid->rowHeight - 4, grid->textColour);
    };
    EXPECT_GT(textPixels(2), 0);

    grid->modelRowLabels = true;
    rowHeader().getRowLabel(2, label);
    EXPECT_EQ(label, "");
    EXPECT_EQ(textPixels(2), 0);

    grid->modelRowLabels = false;
    model.cells = qvTreeGridTest::numberedCells(3, 3);
    grid->dataChanged(false, true);
    rowHeader().getRowLabel(3, label);
    EXPECT_EQ(label, "4");
    EXPECT_GT(textPixels(3), 0);
    // The label margin is 3 once data cells were painted.
    EXPECT_EQ(rowHeader().getLabelX(), 3);
}

// A cut label becomes the tool tip unless the model gives one; the model's single blank
// suppresses both.
TEST_F(TreeGridHeaders, ToolTipsOfCutLabels)
{
    const std::string longLabel = "a row label far too long for the row header's cell";
    model.rowLabels = {"one", longLabel, "three"};
    model.setTable({"A", "a column label far too long for its cell", "C"},
                   qvTreeGridTest::numberedCells(6, 3));
    makeGrid([](wxTreeGridImpl& g) { g.modelRowLabels = true; });
    grid->colWidths[1] = 40;
    grid->setFlagEffectiveColXStartPositionNeedsUpdate();
    settle();
    ASSERT_GE(rowHeader().getTruncatedLabels().size(), 3u);
    EXPECT_EQ(rowHeader().getTruncatedLabels()[0], false);
    EXPECT_EQ(rowHeader().getTruncatedLabels()[1], true);

    const auto rowTip = [this](unsigned row) {
        qvtest::sendMotion(rowHeader(), 20, rowY(row));
        return std::string(rowHeader().getToolTipText());
    };
    const auto colTip = [this](unsigned column) {
        qvtest::sendMotion(colHeader(), colX(column, 20), 5);
        return std::string(colHeader().getToolTipText());
    };
    EXPECT_EQ(rowTip(1), longLabel);
    EXPECT_EQ(rowTip(0), "");
    EXPECT_EQ(colTip(1), "a column label far too long for its cell");
    EXPECT_EQ(colTip(0), "");

    model.rowHeaderToolTips[1] = "the model's";
    EXPECT_EQ(rowTip(2), "");
    EXPECT_EQ(rowTip(1), "the model's");
    model.rowHeaderToolTips[1] = " ";
    model.colHeaderToolTips[1] = " ";
    EXPECT_EQ(rowTip(2), "");
    EXPECT_EQ(rowTip(1), "");
    EXPECT_EQ(colTip(1), "");
}

// Painted cells: a selected column and a selected row are filled with the selection colour;
// sort marks take their area even where the column cannot be sorted, so a label that fits
// without them is cut.
TEST_F(TreeGridHeaders, PaintedCells)
{
    model.unsortableColumns = {0};
    makeGrid();
    grid->selectCol(1, true);
    settle();
    {
        cBufferPixels pixels(colHeader());
        EXPECT_GT(pixels.count(colX(1, 40), 2, 10, 10, grid->selectedHeaderColour), 90);
        EXPECT_EQ(pixels.count(colX(0, 40), 2, 10, 10, grid->selectedHeaderColour), 0);
    }
    grid->selectRow(2, true);
    settle();
    {
        cBufferPixels pixels(rowHeader());
        const int x = grid->rowHeaderWidth - 15;
        EXPECT_GT(pixels.count(x, 2 * grid->rowHeight + 2, 5, 5, grid->selectedHeaderColour), 20);
        EXPECT_EQ(pixels.count(x, 1 * grid->rowHeight + 2, 5, 5, grid->selectedHeaderColour), 0);
    }

    // A label that just fits its column.
    colHeader().setWidgetFont(qv3::cQvString(grid->headerFont));
    int labelWidth = 0;
    int labelHeight = 0;
    colHeader().getWidgetTextExtent("Voltage", labelWidth, labelHeight);
    model.columnLabels[0] = "Voltage";
    grid->setColLabelsAndType(0, 3);
    grid->colWidths[0] = labelWidth + grid->textMargin + 2;
    grid->setFlagEffectiveColXStartPositionNeedsUpdate();
    settle();
    EXPECT_FALSE(colHeader().getTruncatedLabels().at(0));
    grid->showSortIndicators = true;
    settle();
    EXPECT_TRUE(colHeader().getTruncatedLabels().at(0));
}

}  // namespace

}  // namespace tree_grid_header_test
