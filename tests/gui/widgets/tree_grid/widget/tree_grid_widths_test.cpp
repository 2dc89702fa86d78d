// Tree grid: column labels and types, the row-header width, column widths from numbers,
// labels, fixed widths and measured values, and the stretched last column.
#include <gtest/gtest.h>

#include "tree_grid_widget_test_support.h"

namespace tree_grid_widths_test
{

namespace
{

using qvTreeGridTest::cTreeGridWindowTest;

class TreeGridWidths : public cTreeGridWindowTest
{
protected:
    int textWidth(const std::string& text)
    {
        int w = 0;
        int h = 0;
        grid->setWidgetFont(qv3::cQvString(grid->headerFont));
        grid->getWidgetTextExtent(text, w, h);
        return w;
    }
};

// Empty labels show "Column " and the one-based number; a number column is at least as
// wide as the sample number plus two margins; a text column is its label plus two margins,
// at least 100; the model hears the columns were resized.
TEST_F(TreeGridWidths, LabelsAndColumnWidths)
{
    const std::string longLabel = "A rather long label for the second column of the table";
    model.setTable({"Name", longLabel, "", ""}, {{"a", "b", "c", "1.5"}});
    model.columnTypes = {treeGridVirtual::data_text, treeGridVirtual::data_text,
                         treeGridVirtual::data_text, treeGridVirtual::data_number};
    makeGrid();
    ASSERT_EQ(grid->colLabels.size(), 4u);
    EXPECT_EQ(std::string(grid->colLabels[2]), "Column 3");
    EXPECT_EQ(std::string(grid->colLabels[3]), "Column 4");
    EXPECT_EQ(grid->colTypes[3], treeGridVirtual::data_number);
    const int margins = 2 * grid->textMargin;
    EXPECT_EQ(grid->colWidths[0], 100);
    EXPECT_EQ(grid->colWidths[1], textWidth(longLabel) + margins);
    EXPECT_GT(grid->colWidths[1], 100);
    EXPECT_GE(grid->colWidths[3], textWidth("1.2346e-101") + margins);
    EXPECT_EQ(grid->colWidths[3], std::max(100, textWidth("1.2346e-101") + margins));
    EXPECT_GE(model.countOf("treeGridVirtualColumnsWereResized"), 1u);

    // A higher precision writes a longer sample, and the number column follows it.
    model.floatingPointPrecision = 17;
    grid->configurationChanged();
    EXPECT_GE(grid->colWidths[3], textWidth("1.2345678987654321e-101") + margins);
}

// The row header is 70 to 200 pixels wide while enabled, from the row count and the row
// labels, and 0 when disabled; the model hears each new width.
TEST_F(TreeGridWidths, RowHeaderWidth)
{
    model.setTable({"A"}, {{"1"}, {"2"}});
    makeGrid();
    EXPECT_EQ(grid->rowHeaderWidth, 70);
    std::string medium = "Row";
    while (textWidth(medium) < 150)
        medium += "w";
    struct
    {
        std::string label;  // of row 0
        bool enabled;
        int expected;
    } const cases[] = {
        {"", true, 70},
        {medium, true, textWidth(medium)},
        {std::string(200, 'W'), true, 200},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label.size());
        model.rowLabels = {c.label};
        grid->setEnableRowHeader(c.enabled);
        model.clearCalls();
        grid->configurationChanged();
        EXPECT_EQ(grid->rowHeaderWidth, c.expected);
        const std::vector<std::string> reported =
            model.argumentsOf("treeGridVirtualRowHeaderWasResized");
        if (c.expected != 70) {
            ASSERT_FALSE(reported.empty());
            EXPECT_EQ(reported.back(), std::to_string(c.expected));
        }
        // The data window starts where the row header ends.
        int x = 0;
        int y = 0;
        data().getWidgetPosition(x, y);
        EXPECT_EQ(x, grid->rowHeaderWidth);
    }
}

// Widths only grow while data arrive: a measured value that becomes shorter leaves its
// column as it was, new rows leave the row header alone, new columns are measured alone.
TEST_F(TreeGridWidths, WidthsNeverShrinkAsDataArrive)
{
    const std::string longValue = "a value much longer than a hundred pixels, measured";
    model.setTable({"A", "B"}, {{longValue, "x"}});
    makeGrid([](wxTreeGridImpl& g) { g.maxRowsForColWidth = 5; });
    const int wide = grid->colWidths[0];
    EXPECT_EQ(wide, textWidth(longValue) + 2 * grid->textMargin);
    const int header = grid->rowHeaderWidth;

    model.cells[0][0] = "short";
    model.cells.push_back({"y", "z"});
    model.rowLabels = {"", std::string(200, 'W')};
    grid->dataChanged(false, false);
    EXPECT_EQ(grid->colWidths[0], wide);
    EXPECT_EQ(grid->rowHeaderWidth, header);

    grid->colWidths[1] = 345;
    model.columnLabels.push_back("C");
    grid->dataChanged(false, false);
    ASSERT_EQ(grid->colWidths.size(), 3u);
    EXPECT_EQ(grid->colWidths[0], wide);
    EXPECT_EQ(grid->colWidths[1], 345);
    EXPECT_EQ(grid->colWidths[2], 100);

    // A fixed width of the model is taken as it is, also a smaller one, and then widened
    // to the label as long as the header shows one label per column.
    model.fixedWidths[0] = 60;
    grid->configurationChanged();
    EXPECT_EQ(grid->colWidths[0], 100);
    grid->singleLabelColHeader = true;
    grid->configurationChanged();
    EXPECT_EQ(grid->colWidths[0], 60);
}

// The last column takes the room left: 900 pixels of columns in 1000 widen it by 100; in
// 850 pixels a last column of 120 is narrowed to 100, not below, and the content is 880.
TEST_F(TreeGridWidths, StretchLastColumn)
{
    model.setTable({"A", "B"}, {{"1", "2"}, {"3", "4"}});
    makeGrid([](wxTreeGridImpl& g) { g.stretchLastColumn = true; });
    const auto setWidths = [this](int first, int second) {
        grid->colWidths = {first, second};
        grid->setFlagEffectiveColXStartPositionNeedsUpdate();
    };
    setWidths(450, 450);
    data().updateScrollbars(1000, 300);
    EXPECT_EQ(grid->colWidths[1], 550);
    EXPECT_EQ(data().getWidgetMinimumWidth(), 1000);

    setWidths(780, 120);
    data().updateScrollbars(850, 300);
    EXPECT_EQ(grid->colWidths[1], 100);
    EXPECT_EQ(data().getWidgetMinimumWidth(), 880);
    // The model's fixed width wins, and the content follows the width it kept.
    setWidths(780, 120);
    model.fixedWidths = {{1, 130}};
    data().updateScrollbars(850, 300);
    EXPECT_EQ(grid->colWidths[1], 130);
    EXPECT_EQ(data().getWidgetMinimumWidth(), 910);
}

}  // namespace

}  // namespace tree_grid_widths_test
