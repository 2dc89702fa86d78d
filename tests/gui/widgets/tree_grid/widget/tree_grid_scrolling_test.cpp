// Tree grid: scrolling by pages, wheel and keys, ensureVisible through collapsed expanders
// and filtered rows, filters re-applied by a data change, tool tips, the theme colours.
#include <gtest/gtest.h>

#include "tree_grid_widget_test_support.h"

namespace tree_grid_scrolling_test
{

namespace
{

using qvTreeGridTest::cTreeGridWindowTest;

class TreeGridScrolling : public cTreeGridWindowTest
{
protected:
    int viewY()
    {
        int x = 0;
        int y = 0;
        grid->getDataWindowViewStart(x, y);
        return y;
    }
    int maximumViewY()
    {
        int w = 0;
        int virtualH = 0;
        int clientH = 0;
        data().getWidgetVirtualSize(w, virtualH);
        data().getWidgetClientSize(w, clientH);
        return virtualH - clientH;
    }
    // Two nested collapsed blocks in column 0 of a tree built by the model: rows 10 to 49
    // and, inside, rows 20 to 29.
    void addNestedExpanders()
    {
        wxTreeGridExpander outer;
        outer.totalPermutedRow = 10;
        outer.nbRows = 40;
        outer.previousIdentical = 0;
        wxTreeGridExpander inner;
        inner.totalPermutedRow = 20;
        inner.nbRows = 10;
        inner.level = 1;
        inner.previousIdentical = 1;
        grid->addExpander(outer);
        grid->addExpander(inner);
        grid->multiLevelMode = true;
        grid->effectiveRowCount = 100 - 39;
        grid->clearVisibleToTotalPermutedRowIndexMap();
        grid->updateScrollbars();
    }
    std::string toolTip()
    {
        gchar* text = gtk_widget_get_tooltip_text(data().getGtkWidget());
        std::string result = text != nullptr ? text : "";
        g_free(text);
        return result;
    }
};

// Pages to the end and back from the middle, a wheel turn of 0 goes one step down, the
// grid's navigation keys and any other key.
TEST_F(TreeGridScrolling, PagesWheelAndKeys)
{
    model.setTable({"A", "B"}, qvTreeGridTest::numberedCells(200, 2));
    makeGrid();
    ASSERT_GT(maximumViewY(), 1000);
    grid->setAbsoluteScrollPosition(0, 1000);
    EXPECT_EQ(viewY(), 1000);
    grid->scrollPage(-100000);
    EXPECT_EQ(viewY(), 0);
    grid->scrollPage(100000);
    EXPECT_EQ(viewY(), maximumViewY());
    grid->setAbsoluteScrollPosition(0, 1000);
    EXPECT_TRUE(data().on_mouseWheel(0));
    EXPECT_EQ(viewY(), 1020);
    EXPECT_TRUE(data().on_mouseWheel(120));
    EXPECT_EQ(viewY(), 1000);

    struct
    {
        qvSystemSettings::key_code_type key;
        bool handled;
        int expected;
    } const keys[] = {
        {qvSystemSettings::key_down, true, 1020}, {qvSystemSettings::key_up, true, 1000},
        {qvSystemSettings::key_end, true, -1},    {qvSystemSettings::key_home, true, 0},
        {qvSystemSettings::key_return, false, 0}, {qvSystemSettings::key_character, false, 0},
    };
    model.clearCalls();
    for (const auto& k : keys) {
        EXPECT_EQ(grid->on_keyDown(k.key, "a"), k.handled) << k.key;
        EXPECT_EQ(viewY(), k.expected < 0 ? maximumViewY() : k.expected) << k.key;
    }
    EXPECT_EQ(model.countOf("treeGridVirtualMouseActivityDetected"), 4u);
}

// ensureVisible of a row inside two nested collapsed blocks opens both and makes the row
// the third line of the view; with filtered rows above it the line is where the row is
// shown. A row already well inside the view does not scroll.
TEST_F(TreeGridScrolling, EnsureVisibleOpensExpandersAndCountsFilteredRows)
{
    std::vector<std::vector<std::string>> cells = qvTreeGridTest::numberedCells(100, 2);
    for (unsigned r = 0; r < 5; ++r)
        cells[r][1] = "hide";
    model.setTable({"A", "B"}, cells);
    for (const bool filtered : {false, true}) {
        SCOPED_TRACE(filtered);
        if (grid == nullptr)
            makeGrid();
        grid->dataChanged(false, true);
        grid->wxTreeGridExpanderHandler::clear();
        grid->wxTreeGridExpanderHandler::resize(2);
        addNestedExpanders();
        grid->setAbsoluteScrollPosition(0, 0);
        if (filtered) {
            grid->filteringEnabled = true;
            grid->defineFilterRules(1, {"hide"}, treeGridFilters::wxNumericalFilter());
            grid->treeGridInternalUpdateFilterRules();
            EXPECT_EQ(grid->effectiveRowCount, 100u - 39 - 5);
        }
        grid->ensureVisible(25);
        EXPECT_TRUE(grid->expander(0).expanded);
        EXPECT_TRUE(grid->expander(1).expanded);
        EXPECT_EQ(grid->effectiveRowCount, filtered ? 95u : 100u);
        const unsigned line = filtered ? 20 : 25;
        EXPECT_EQ(viewY(), static_cast<int>(line - 2) * grid->rowHeight);
        settle();
        EXPECT_EQ(grid->convertVisibleToDataRow(line), 25u);

        // Three lines further down is still in view: nothing moves.
        grid->ensureVisible(28);
        EXPECT_EQ(viewY(), static_cast<int>(line - 2) * grid->rowHeight);
        grid->filteringEnabled = false;
    }
}

// A changed value is tested against the rules again although the row count stayed.
TEST_F(TreeGridScrolling, DataChangeReappliesFilters)
{
    model.setTable({"A"}, {{"a"}, {"b"}, {"c"}});
    makeGrid([](wxTreeGridImpl& g) { g.filteringEnabled = true; });
    grid->defineFilterRules(0, {"x"}, treeGridFilters::wxNumericalFilter());
    grid->treeGridInternalUpdateFilterRules();
    EXPECT_EQ(grid->effectiveRowCount, 3u);

    model.cells[1][0] = "x";
    grid->dataChanged(false, false);
    EXPECT_FALSE(grid->checkIfRowIsShown(1));
    EXPECT_EQ(grid->effectiveRowCount, 2u);
    settle();
    EXPECT_EQ(grid->convertVisibleToDataRow(1), 2u);

    model.cells[1][0] = "b";
    grid->dataChanged(false, false);
    EXPECT_TRUE(grid->checkIfRowIsShown(1));
    EXPECT_EQ(grid->effectiveRowCount, 3u);

    // Filtering switched off drops the rules.
    grid->filteringEnabled = false;
    grid->dataChanged(false, false);
    EXPECT_EQ(grid->getNbOfColsWithFilterRules(), 0u);
}

// A truncated text becomes the data window's tool tip when the pointer rests on it; the
// model's own tool tip wins; a data change that changes the model's text switches it off.
TEST_F(TreeGridScrolling, ToolTips)
{
    const std::string longText = "a text far too long for a column of a hundred pixels";
    model.setTable({"A", "B"}, {{longText, "short"}, {"x", "y"}});
    model.toolTips[{0, 1}] = "the model's tip";
    makeGrid([](wxTreeGridImpl& g) { g.truncatedTextToolTips = true; });
    const auto hover = [this](unsigned row, unsigned column) {
        int x = 0;
        int y = 0;
        cellWindowPoint(row, column, x, y);
        qvtest::sendMotion(data(), x, y);
    };
    hover(0, 0);
    EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return toolTip() == longText; }));
    hover(0, 1);
    EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return toolTip().empty(); }));
    hover(1, 0);
    EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return toolTip() == "the model's tip"; }));

    model.toolTips[{0, 1}] = "another tip";
    grid->dataChanged(false, false);
    EXPECT_EQ(std::string(data().getToolTipText()), "");
}

// The first show takes the theme colours once; a later theme change reaches the next
// paint without any call from the owner.
TEST_F(TreeGridScrolling, ThemeColours)
{
    const unsigned marker = 0x123456;
    model.setTable({"A"}, {{"a"}, {"b"}});
    makeGrid([&](wxTreeGridImpl& g) { g.selectedBackgroundColour = marker; });
    EXPECT_EQ(grid->selectedBackgroundColour,
              root->getSystemColor(qvSystemSettings::color_highlight_background));

    grid->selectedBackgroundColour = marker;
    gtk_widget_hide(top->getGtkWidget());
    showWindow();
    EXPECT_EQ(grid->selectedBackgroundColour, marker);

    grid->setDataRowIsSelected(1, true);
    root->setSystemColor(qvSystemSettings::color_highlight_background, 0x0000C0);
    settle();
    EXPECT_EQ(grid->selectedBackgroundColour, 0x0000C0u);
    qvTreeGridTest::cBufferPixels pixels(data());
    EXPECT_EQ(pixels.pixel(150, grid->rowHeight + 3), 0x0000C0u);
    EXPECT_EQ(pixels.pixel(150, 3), grid->backgroundColour & 0xFFFFFF);
}

}  // namespace

}  // namespace tree_grid_scrolling_test
