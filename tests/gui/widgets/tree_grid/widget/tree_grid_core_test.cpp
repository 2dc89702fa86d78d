// Tree grid: the corner header, border drags of the row header and of a column, double
// clicks, expander toggles by the pointer and by software, busy state, a model that loses
// all its rows, the navigation keys and the hit tests.
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include "gui/widgets/tree_grid/tree_grid_corner_header.h"
#include "support/gtk/recording_widget.h"
#include "tree_grid_widget_test_support.h"

namespace tree_grid_core_test
{

namespace
{

using qvTreeGridTest::cTreeGridWindowTest;

class TreeGridCore : public cTreeGridWindowTest
{
protected:
    void SetUp() override
    {
        cTreeGridWindowTest::SetUp();
        model.setTable({"A", "B", "C"}, qvTreeGridTest::numberedCells(12, 3));
    }
};

// The corner covers the row header's width and the column header's height and hides with
// the row header; dragging its right border resizes the row header, never below 10
// pixels, and the model hears each width.
TEST_F(TreeGridCore, CornerAndRowHeaderBorder)
{
    makeGrid();
    wxTreeGridCornerHeader& corner = *grid->getCornerHeader();
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    corner.getWidgetPositionAndSize(x, y, w, h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}),
              std::vector<int>({0, 0, grid->rowHeaderWidth, grid->colHeaderHeight}));
    EXPECT_TRUE(corner.checkWidgetIsShown());

    const int start = grid->rowHeaderWidth;
    corner.on_motion(start - 1, 5);
    EXPECT_TRUE(corner.checkOverBorder());
    corner.on_leftDown(start - 1, 5);
    EXPECT_TRUE(corner.checkResizing());
    model.clearCalls();
    // The release point is the new width.
    corner.on_leftUp(start + 40, 5);
    EXPECT_EQ(grid->rowHeaderWidth, start + 40);
    EXPECT_EQ(model.argumentsOf("treeGridVirtualRowHeaderWasResized"),
              (std::vector<std::string>{std::to_string(start + 40)}));
    EXPECT_FALSE(corner.checkResizing());
    data().getWidgetPosition(x, y);
    EXPECT_EQ(x, start + 40);

    corner.on_motion(grid->rowHeaderWidth - 1, 5);
    corner.on_leftDown(grid->rowHeaderWidth - 1, 5);
    corner.on_leftUp(-300, 5);
    EXPECT_EQ(grid->rowHeaderWidth, 10);

    grid->setEnableRowHeader(false);
    grid->configurationChanged();
    EXPECT_FALSE(corner.checkWidgetIsShown());
    corner.on_motion(1, 5);
    EXPECT_FALSE(corner.checkOverBorder());
}

// The swap and filter buttons light up under the pointer with their tool tips.
TEST_F(TreeGridCore, CornerButtons)
{
    makeGrid([](wxTreeGridImpl& g) {
        g.swapButton = true;
        g.cornerFilterButton = true;
    });
    wxTreeGridCornerHeader& corner = *grid->getCornerHeader();
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    corner.getInverseButtonCoordinates(x1, y1, x2, y2);
    const int u = corner.getButtonUnit();
    EXPECT_EQ(std::vector<int>({x1, x2, y2 - y1}), std::vector<int>({0, 2 * u, 2 * u}));
    corner.on_motion((x1 + x2) / 2, (y1 + y2) / 2);
    EXPECT_TRUE(corner.checkInverseButtonHighlighted());
    EXPECT_EQ(std::string(corner.getToolTipText()), "Invert rows and columns");
    corner.getFilterButtonCoordinates(x1, y1, x2, y2);
    EXPECT_EQ(x1, 2 * u);
    corner.on_motion((x1 + x2) / 2, (y1 + y2) / 2);
    EXPECT_FALSE(corner.checkInverseButtonHighlighted());
    EXPECT_TRUE(corner.checkFilterButtonHighlighted());
    EXPECT_EQ(std::string(corner.getToolTipText()), "Define or clear filters");
    corner.on_leave();
    EXPECT_FALSE(corner.checkFilterButtonHighlighted());
}

// A column border found by the pointer is dragged to a new width; the model hears the
// resize as the user's. A double click activates the cell.
TEST_F(TreeGridCore, ColumnBorderDragAndDoubleClick)
{
    makeGrid();
    grid->computeEffectiveColXStartPositions();
    const int border = static_cast<int>(grid->colXStart[1]);
    const int y = grid->rowHeight / 2;
    qvtest::sendMotion(data(), border - 1, y);
    EXPECT_TRUE(data().checkResizeArmed());
    EXPECT_EQ(data().getResizedColumn(), 0);
    qvtest::sendButton(data(), GDK_BUTTON_PRESS, 1, border - 1, y);
    EXPECT_TRUE(data().checkResizeActive());
    qvtest::sendMotion(data(), border + 29, y);
    EXPECT_EQ(data().getResizeLineX(), border + 29);
    model.clearCalls();
    qvtest::sendButton(data(), GDK_BUTTON_RELEASE, 1, border + 29, y);
    EXPECT_EQ(grid->colWidths[0], border + 29);
    EXPECT_EQ(data().getResizeLineX(), -1);
    EXPECT_EQ(model.countOf("treeGridVirtualColumnsWereResizedByUser"), 1u);

    // Far from any border: a cell; two presses in a row activate it.
    int x = 0;
    int cy = 0;
    cellWindowPoint(2, 1, x, cy);
    qvtest::sendMotion(data(), x, cy);
    EXPECT_FALSE(data().checkResizeArmed());
    model.clearCalls();
    clickAt(x, cy);
    clickAt(x, cy);
    EXPECT_EQ(model.argumentsOf("treeGridVirtualElementActivated"),
              (std::vector<std::string>{"1, 2"}));
}

// A press on a hovered glyph toggles its expander unless the model vetoes it (when it may);
// toggling a block inside a collapsed one changes its state but not the displayed rows.
TEST_F(TreeGridCore, ExpanderToggles)
{
    makeGrid();
    wxTreeGridExpander outer;
    outer.totalPermutedRow = 2;
    outer.nbRows = 8;
    outer.previousIdentical = 0;
    wxTreeGridExpander inner;
    inner.totalPermutedRow = 4;
    inner.nbRows = 3;
    inner.level = 1;
    inner.previousIdentical = 1;
    grid->addExpander(outer);
    grid->addExpander(inner);
    grid->multiLevelMode = true;
    grid->effectiveRowCount = 12 - 7;
    grid->clearVisibleToTotalPermutedRowIndexMap();
    grid->updateScrollbars();
    settle();

    data().expandNoRefresh(1, true);
    EXPECT_TRUE(grid->expander(1).expanded);
    EXPECT_EQ(grid->effectiveRowCount, 5u);

    // Presses far enough apart within the glyph never make a double click.
    const auto pressGlyph = [this](bool left) {
        int x = 0;
        int y = 0;
        cellWindowPoint(2, 0, x, y, grid->textMargin + (left ? 2 : grid->expanderWidth - 2));
        y += left ? -grid->rowHeight / 3 : grid->rowHeight / 3;
        qvtest::sendMotion(data(), x, y);
        EXPECT_TRUE(data().checkExpanderHovered());
        qvtest::sendButton(data(), GDK_BUTTON_PRESS, 1, x, y);
        qvtest::sendButton(data(), GDK_BUTTON_RELEASE, 1, x, y);
    };
    model.clearCalls();
    pressGlyph(true);
    EXPECT_TRUE(grid->expander(0).expanded);
    EXPECT_EQ(grid->effectiveRowCount, 12u);
    EXPECT_EQ(model.argumentsOf("treeGridVirtualExpanding"), (std::vector<std::string>{"0, true"}));
    EXPECT_TRUE(selectionCalls().empty());

    grid->modelCanVetoExpanding = true;
    model.expandingAnswer = false;
    settle();
    pressGlyph(false);
    EXPECT_TRUE(grid->expander(0).expanded);

    data().expandedBySoftware(0);
    EXPECT_FALSE(grid->expander(0).expanded);
    EXPECT_EQ(grid->effectiveRowCount, 5u);
}

// Busy disables the sub-windows; a model that loses every row leaves an empty grid that
// still paints.
TEST_F(TreeGridCore, BusyAndEmptyModel)
{
    makeGrid();
    const std::vector<gtkQvWidget*> subWindows = {grid->getCornerHeader(), grid->getColHeader(),
                                                  grid->getRowHeader(), grid->getDataWindow()};
    grid->setBusy(true);
    for (gtkQvWidget* window : subWindows)
        EXPECT_FALSE(window->checkWidgetIsEnabled()) << window->getWidgetLabel();
    grid->setBusy(false);
    for (gtkQvWidget* window : subWindows)
        EXPECT_TRUE(window->checkWidgetIsEnabled()) << window->getWidgetLabel();

    model.cells.clear();
    grid->dataChanged(false, false);
    EXPECT_EQ(grid->totalRowCount, 0u);
    EXPECT_EQ(grid->effectiveRowCount, 0u);
    EXPECT_EQ(grid->getNumberOfExpanders(), 0u);
    settle();
    qvTreeGridTest::cBufferPixels pixels(data());
    EXPECT_EQ(pixels.pixel(50, 10), grid->backgroundColour & 0xFFFFFF);
}

struct KeyCase
{
    guint key;
    GdkModifierType state;
    int dx;  // expected change of the view start; 1 and -1: any step that way
    int dy;
};

// The ten navigation keys scroll the data window; any other key goes on to the parent.
TEST_F(TreeGridCore, NavigationKeys)
{
    model.setTable({"A", "B", "C", "D", "E", "F", "G", "H"}, qvTreeGridTest::numberedCells(100, 8));
    auto* panel = new qvtest::cRecordingWidget(top, "p");
    panel->takeKeys = true;
    top->setContents("panel", panel);
    grid = new qvTreeGridTest::cRecordingGrid(panel, model, 0, 0, windowWidth, windowHeight);
    grid->dataChanged(false, true);
    showWindow();
    settle();
    grid->setFocusToWidget();
    int clientW = 0;
    int clientH = 0;
    grid->getDataWindowClientSize(clientW, clientH);
    int virtualW = 0;
    int virtualH = 0;
    data().getWidgetVirtualSize(virtualW, virtualH);
    const int startX = 150;
    const int startY = 600;
    const std::vector<KeyCase> cases = {
        {GDK_KEY_Left, GdkModifierType(0), -1, 0},
        {GDK_KEY_Right, GdkModifierType(0), 1, 0},
        {GDK_KEY_Up, GdkModifierType(0), 0, -1},
        {GDK_KEY_Down, GdkModifierType(0), 0, 1},
        {GDK_KEY_Page_Up, GdkModifierType(0), 0, -clientH},
        {GDK_KEY_Page_Down, GdkModifierType(0), 0, clientH},
        {GDK_KEY_Home, GdkModifierType(0), 0, -startY},
        {GDK_KEY_End, GdkModifierType(0), 0, virtualH - clientH - startY},
        {GDK_KEY_Tab, GdkModifierType(0), std::min(clientW, virtualW - clientW - startX), 0},
        {GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK, -std::min(clientW, startX), 0},
    };
    for (const KeyCase& c : cases) {
        grid->setAbsoluteScrollPosition(startX, startY);
        model.clearCalls();
        qvtest::typeKey(grid->getGtkWidget(), c.key, c.state);
        int x = 0;
        int y = 0;
        grid->getAbsoluteScrollPosition(x, y);
        const auto moved = [](int change, int expected) {
            return expected == 1 ? change > 0 : expected == -1 ? change < 0 : change == expected;
        };
        EXPECT_TRUE(moved(x - startX, c.dx) && moved(y - startY, c.dy))
            << c.key << ": " << x << ", " << y;
        EXPECT_EQ(model.countOf("treeGridVirtualMouseActivityDetected"), 1u) << c.key;
    }
    const auto keys = [panel] {
        std::vector<std::string> found;
        for (const std::string& event : panel->events)
            if (event.find("keyDown") != std::string::npos)
                found.push_back(event);
        return found;
    };
    EXPECT_TRUE(keys().empty());

    qvtest::typeKey(grid->getGtkWidget(), GDK_KEY_F2);
    qvtest::typeKey(grid->getGtkWidget(), GDK_KEY_a);
    EXPECT_EQ(keys(), (std::vector<std::string>{
                          "p keyDown " + std::to_string(qvSystemSettings::key_f2) + " ",
                          "p keyDown " + std::to_string(qvSystemSettings::key_character) + " a"}));
}

// hitTest names the model cell under the pointer; below the last row of a column the row
// is the number of non-suppressed rows; over the row header and the corner nothing is hit.
TEST_F(TreeGridCore, HitTests)
{
    model.setTable({"A", "B", "C"}, qvTreeGridTest::numberedCells(8, 3));
    makeGrid();
    struct Case
    {
        const char* what;
        int x;
        int y;  // data window coordinates
        bool hit;
        unsigned row;
        unsigned column;
    };
    const int rh = grid->rowHeight;
    const std::vector<Case> cases = {
        {"cell", 130, 2 * rh + 3, true, 2, 1},
        {"below the rows", 130, 8 * rh + 10, true, 8, 1},
        {"over the row header", -20, 2 * rh + 3, false, 0, 0},
    };
    for (const Case& c : cases) {
        qvtest::warpPointer(data(), c.x, c.y);
        unsigned row = 77;
        unsigned column = 77;
        EXPECT_EQ(grid->hitTest(row, column), c.hit) << c.what;
        if (c.hit) {
            EXPECT_EQ(std::vector<unsigned>({row, column}),
                      std::vector<unsigned>({c.row, c.column}))
                << c.what;
        }
    }
    unsigned a = 0;
    unsigned b = 0;
    unsigned c = 0;
    unsigned d = 0;
    EXPECT_FALSE(grid->treeGridInternalHitTest(5, 5, a, b, c, d));
    ASSERT_TRUE(grid->treeGridInternalHitTest(grid->rowHeaderWidth + 130, 5, a, b, c, d));
    EXPECT_EQ(std::vector<unsigned>({a, b, c, d}), std::vector<unsigned>({8, 8, 1, 1}));
}

}  // namespace

}  // namespace tree_grid_core_test
