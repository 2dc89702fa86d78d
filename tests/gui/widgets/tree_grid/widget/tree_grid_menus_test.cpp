// Tree grid: the header menus. What the column and row menus offer under each option
// (texts, ids, enabled entries, the swapped view's words, the model's entries), what their
// commands do, the popups on real presses answered from inside their modal loop, and menu
// ids arriving as command events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "support/gtk/gtk_answers.h"
#include "tree_grid_widget_test_support.h"

namespace tree_grid_menus_test
{

namespace
{

using qvtest::cScript;
using qvTreeGridTest::cTreeGridWindowTest;
using calls = std::vector<std::string>;
using namespace treeGridHeader;

// The entries of a menu as "text id", " off" for a disabled one, "---" for a separator and
// "text {...}" for a submenu, separated by " | ".
std::string describe(const qv3::cQvMenuEntry& menu)
{
    std::string text;
    for (const qv3::cQvMenuEntry& entry : menu.children) {
        if (!text.empty())
            text += " | ";
        if (entry.entryType == qv3::qvMenuEntry::entry_separator)
            text += "---";
        else if (entry.entryType == qv3::qvMenuEntry::entry_sub_menu)
            text += entry.label + " {" + describe(entry) + "}";
        else
            text += entry.label + " " + std::to_string(entry.commandId) +
                    (entry.flagEnabled ? "" : " off");
    }
    return text;
}

class TreeGridMenus : public cTreeGridWindowTest
{
protected:
    void SetUp() override
    {
        cTreeGridWindowTest::SetUp();
        model.setTable({"A", "B", "C"}, qvTreeGridTest::numberedCells(6, 3));
    }
    // The column menu of display position col ("none" when none is shown), built by the
    // header that shows the columns.
    std::string colMenu(unsigned col)
    {
        qv3::cQvMenuEntry menu;
        wxTreeGridHeader& header = grid->rowsAndColsInverted
                                       ? static_cast<wxTreeGridHeader&>(rowHeader())
                                       : static_cast<wxTreeGridHeader&>(colHeader());
        return header.buildColHeaderContextMenu(col, menu) ? describe(menu) : "none";
    }
    std::string rowMenu(unsigned row)
    {
        qv3::cQvMenuEntry menu;
        return rowHeader().buildRowHeaderContextMenu(row, menu) ? describe(menu) : "none";
    }
    // Runs a column-menu command on display position col.
    void colCommand(unsigned col, long id)
    {
        qv3::cQvMenuEntry menu;
        colHeader().buildColHeaderContextMenu(col, menu);
        colHeader().setMenuTarget(col, false);
        colHeader().handleMenuSelection(id);
    }
    std::vector<unsigned> displayedRows()
    {
        std::vector<unsigned> positions;
        grid->updateVisibleToTotalPermutedRowIndexMap(0, grid->totalRowCount + 1, positions);
        std::vector<unsigned> rows;
        for (const unsigned p : positions)
            rows.push_back(grid->rowPermutation[p]);
        return rows;
    }
};

const std::string defaultOrder = "Column Order {Move Left 2133 off | Move Right 2134 | "
                                 "Restore Default Order 2136 off}";

// With the default options the column menu holds only the order submenu and the model's
// entries; moving is off at either end; the empty end and a refused move offer less.
TEST_F(TreeGridMenus, DefaultColumnMenu)
{
    makeGrid();
    EXPECT_EQ(colMenu(0), defaultOrder);
    EXPECT_EQ(colMenu(1), "Column Order {Move Left 2133 | Move Right 2134 | "
                          "Restore Default Order 2136 off}");
    EXPECT_EQ(colMenu(2), "Column Order {Move Left 2133 | Move Right 2134 off | "
                          "Restore Default Order 2136 off}");
    EXPECT_EQ(colMenu(3), "none");

    model.colMenuItems = {"Mine", "Yours"};
    EXPECT_EQ(colMenu(0), defaultOrder + " | Mine 3130 | Yours 3131");

    grid->colMenuForAllColumns = false;
    EXPECT_EQ(colMenu(1), "none");
    grid->colMenuForFirstColumn = true;
    EXPECT_EQ(colMenu(1), "none");
    EXPECT_NE(colMenu(0), "none");
}

// Swapped, the column menu speaks of rows.
TEST_F(TreeGridMenus, SwappedViewWords)
{
    makeGrid([](wxTreeGridImpl& g) {
        g.columnsCanBeHidden = true;
        g.columnsCanBeRemoved = true;
    });
    grid->hideTotalColumn(2);
    grid->inverseRowCol();
    ASSERT_TRUE(grid->rowsAndColsInverted);
    EXPECT_EQ(colMenu(0), "Hide Row 2132 | Show All Rows 2135 | Row Order {Move Up 2133 off | "
                          "Move Down 2134 | Restore Default Order 2136 off} | Remove Row 2130 "
                          "off | Remove Selected Rows 2131 off");
    EXPECT_EQ(colMenu(2), "Show All Rows 2135");
}

// Every group in its order, each entry enabled by the state it would change; the title
// names the column; the sort entries follow what the model allows.
TEST_F(TreeGridMenus, EveryGroup)
{
    model.setTable({"A", "B", ""}, {{"g1", "a", "x"}, {"g1", "b", "y"}, {"g2", "c", "z"}});
    model.usesExpanders = true;
    model.filterColumns = {0};
    model.colMenuItems = {"Mine"};
    makeGrid([](wxTreeGridImpl& g) {
        g.automaticExpanders = true;
        g.colLabelInMenu = true;
        g.expanderMenu = true;
        g.columnsCanBeHidden = true;
        g.sortingEnabled = true;
        g.enableLevelDependentSorting("Low", "High");
        g.filteringEnabled = true;
        g.findTextMenu = true;
        g.columnsCanBeRemoved = true;
    });
    grid->createExpanders();
    ASSERT_TRUE(grid->checkIfEffectiveColHasExpanders(0));
    grid->sortMarks[0] = treeGridGeometry::sort_ascending | treeGridGeometry::sort_high_unsorted;
    EXPECT_EQ(colMenu(0),
              "A 1989 | --- | Expanders {Expand 2148 | Collapse 2147 off} | Hide Column 2132 | "
              "Show All Columns 2135 off | Sort A Ascending 2137 off | Sort A Descending 2138 | "
              "Don't Sort A 2139 | Sort High Ascending 2143 | Sort High Descending 2144 | "
              "Don't Sort High 2145 off | Sort Low Ascending 2140 off | Sort Low Descending "
              "2141 | Don't Sort Low 2142 | Column Order {Move Left 2133 off | Move Right 2134 | "
              "Restore Default Order 2136 off} | Filter {Define Filters 2149 | Clear Filters "
              "2150 off} | Find Text 2146 | Remove Column 2130 off | Remove Selected Columns "
              "2131 off | Mine 3130");

    // An empty label gives no title; a model allowing ascending only gets that entry.
    grid->colLabelInMenu = false;
    grid->lowLevelSorting = false;
    grid->highLevelSorting = false;
    grid->expanderMenu = false;
    grid->columnsCanBeHidden = false;
    grid->columnsCanBeRemoved = false;
    grid->findTextMenu = false;
    grid->columnOrderMenu = false;
    model.colMenuItems.clear();
    model.allowedSortStates[1] = {true, false, false};
    EXPECT_EQ(colMenu(1), "Sorting {Sort Ascending 2137}");
    grid->colLabelInMenu = true;
    EXPECT_EQ(colMenu(1), "B 1989 | --- | Sort B Ascending 2137");
    // The grid names a column without a model label; without any label there is no title.
    EXPECT_EQ(colMenu(2), "Column 3 1989 | --- | Sort Column 3 Ascending 2137 | Sort Column 3 "
                          "Descending 2138 | Don't Sort Column 3 2139 off");
    grid->setTotalColLabel(2, "");
    EXPECT_EQ(colMenu(2), "Sort  Ascending 2137 | Sort  Descending 2138 | Don't Sort 2139 off");
    // A filtered column can be cleared; a titled column always shows its menu.
    grid->sortingEnabled = false;
    ASSERT_TRUE(grid->addFilterRule(0, qv3::cQvString("g2")));
    EXPECT_EQ(colMenu(0), "A 1989 | --- | Filter {Define Filters 2149 | Clear Filters 2150}");
    EXPECT_EQ(colMenu(1), "B 1989 | ---");
    EXPECT_EQ(colMenu(2), "none");
}

// The empty end of the header offers only "Show All Columns", and only with hidden
// columns and columnsCanBeHidden.
TEST_F(TreeGridMenus, EmptyEndOfTheHeader)
{
    makeGrid([](wxTreeGridImpl& g) { g.colLabelInMenu = true; });
    grid->hideTotalColumn(1);
    EXPECT_EQ(colMenu(2), "none");
    grid->columnsCanBeHidden = true;
    EXPECT_EQ(colMenu(2), "Show All Columns 2135");
    colCommand(2, menu_show_all_columns);
    EXPECT_EQ(grid->effectiveColCount, 3u);
    EXPECT_EQ(colMenu(3), "none");
}

struct CommandCase
{
    const char* what;
    unsigned col;
    uint32_t marks;  // of model column col before
    long id;
    calls internal;
    uint32_t marksAfter;
};

// Sorting entries invert the order when only the direction changes and sort otherwise;
// moves stay inside the shown columns; ids outside the menus do nothing.
TEST_F(TreeGridMenus, ColumnCommands)
{
    makeGrid([](wxTreeGridImpl& g) { g.sortingEnabled = true; });
    const uint32_t none = treeGridGeometry::sort_none;
    const uint32_t up = treeGridGeometry::sort_ascending | treeGridGeometry::sort_high_unsorted;
    const uint32_t down = treeGridGeometry::sort_descending | treeGridGeometry::sort_high_unsorted;
    const std::vector<CommandCase> cases = {
        {"descending of ascending",
         0,
         up,
         menu_sort_descending,
         {"treeGridInternalInverseSorting(0)"},
         down},
        {"descending of unsorted",
         0,
         none,
         menu_sort_descending,
         {"treeGridInternalReSort(0)"},
         down},
        {"ascending of descending",
         1,
         down,
         menu_sort_ascending,
         {"treeGridInternalInverseSorting(1)"},
         up},
        {"ascending of ascending", 1, up, menu_sort_ascending, {"treeGridInternalReSort(1)"}, up},
        {"unsorted", 2, up, menu_unsorted, {"treeGridInternalReSort(2)"}, none},
        {"low", 2, none, menu_low_sort_ascending, {"treeGridInternalReSortLow()"}, up},
        {"high", 2, up, menu_high_sort_descending, {}, treeGridGeometry::sort_ascending | 16},
        {"left", 1, none, menu_move_earlier, {"treeGridInternalMoveColumns(1, 0)"}, none},
        {"left of the first", 0, none, menu_move_earlier, {}, none},
        {"right", 1, none, menu_move_later, {"treeGridInternalMoveColumns(1, 2)"}, none},
        {"right of the last", 2, none, menu_move_later, {}, none},
        {"expand", 1, none, menu_expand, {"treeGridInternalExpandEffectiveColumn(1)"}, none},
        {"collapse", 1, none, menu_collapse, {"treeGridInternalCollapseEffectiveColumn(1)"}, none},
        {"title", 1, none, menu_title, {}, none},
        {"nothing chosen", 1, none, 0, {}, none},
        {"between the ranges", 1, none, 2200, {}, none},
    };
    for (const CommandCase& c : cases) {
        grid->sortMarks.assign(3, none);
        grid->sortMarks[c.col] = c.marks;
        grid->internalCalls.clear();
        colCommand(c.col, c.id);
        EXPECT_EQ(grid->internalCalls, c.internal) << c.what;
        EXPECT_EQ(grid->sortMarks[c.col], c.marksAfter) << c.what;
    }

    // The model's entries get their index and the model column at the position.
    grid->hideTotalColumn(0);
    model.clearCalls();
    colCommand(0, firstModelMenuId + 2);
    EXPECT_EQ(callsOf({"treeGridVirtualExecuteColMenuAction"}),
              (calls{"treeGridVirtualExecuteColMenuAction(1, 2)"}));
}

// The row menu: sorting by the row header, suppression, the model's entries with the data
// row of the row; its commands.
TEST_F(TreeGridMenus, RowMenu)
{
    model.rowMenuItems = {"Row thing"};
    makeGrid();
    EXPECT_EQ(rowMenu(1), "Show All Suppressed Rows 1990 off | Suppress Selected Rows 1991 off | "
                          "Row thing 3130");
    grid->rowHeaderSorting = true;
    grid->sortingEnabled = true;
    grid->selectRow(0, true);
    EXPECT_EQ(rowMenu(1), "Sort Ascending 1992 | Sort Descending 1993 | Don't Sort 1994 off | "
                          "Show All Suppressed Rows 1990 off | Suppress Selected Rows 1991 | "
                          "Row thing 3130");

    rowHeader().setMenuTarget(1, true);
    rowHeader().handleMenuSelection(menu_suppress_selected_rows);
    EXPECT_EQ(displayedRows(), (std::vector<unsigned>{1, 2, 3, 4, 5}));
    // The suppressed row keeps its selection bit.
    EXPECT_EQ(rowMenu(1), "Sort Ascending 1992 | Sort Descending 1993 | Don't Sort 1994 off | "
                          "Show All Suppressed Rows 1990 | Suppress Selected Rows 1991 | "
                          "Row thing 3130");
    model.clearCalls();
    rowHeader().handleMenuSelection(firstModelMenuId);
    EXPECT_EQ(callsOf({"treeGridVirtualExecuteRowMenuAction"}),
              (calls{"treeGridVirtualExecuteRowMenuAction(2, 0)"}));

    grid->internalCalls.clear();
    rowHeader().handleMenuSelection(menu_row_sort_descending);
    EXPECT_EQ(grid->rowHeaderSortState, 2u);
    EXPECT_EQ(grid->internalCalls, (calls{"treeGridInternalReSort(-1)"}));

    rowHeader().handleMenuSelection(menu_show_all_suppressed_rows);
    EXPECT_EQ(displayedRows(), (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(grid->rowHeaderSortState, 0u);
}

// Right presses open the menus at the pointer: the row menu suppresses the selected rows
// and shows them again, the column menu shows its order submenu; the model hears each
// menu shown and closed.
TEST_F(TreeGridMenus, PopupsOnRightPresses)
{
    makeGrid();
    grid->selectRow(1, true);
    grid->selectRow(3, false);
    const auto answer = [](int item, std::vector<std::string>& labels) {
        return [item, &labels]() {
            GtkWidget* open = qvtest::findOpenMenu();
            if (open == nullptr)
                return false;
            const std::vector<GtkWidget*> items = qvtest::menuItems(open);
            for (GtkWidget* entry : items)
                labels.push_back(qvtest::menuItemLabel(entry));
            if (item < 0 || static_cast<size_t>(item) >= items.size())
                gtk_menu_shell_cancel(GTK_MENU_SHELL(open));
            else
                gtk_menu_shell_activate_item(GTK_MENU_SHELL(open), items[item], TRUE);
            return true;
        };
    };
    const auto giveUp = []() {
        if (GtkWidget* open = qvtest::findOpenMenu())
            gtk_menu_shell_cancel(GTK_MENU_SHELL(open));
    };
    const int y = grid->rowHeight / 2 + grid->rowHeight;
    {
        std::vector<std::string> labels;
        cScript script(answer(1, labels), giveUp);
        model.clearCalls();
        qvtest::sendButton(rowHeader(), GDK_BUTTON_PRESS, 3, 10, y);
        EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return script.finished(); }));
        EXPECT_EQ(labels, (calls{"Show All Suppressed Rows", "Suppress Selected Rows"}));
        EXPECT_EQ(displayedRows(), (std::vector<unsigned>{0, 2, 4, 5}));
        EXPECT_EQ(
            callsOf({"treeGridVirtualPopupMenuShown"}),
            (calls{"treeGridVirtualPopupMenuShown(true)", "treeGridVirtualPopupMenuShown(true)",
                   "treeGridVirtualPopupMenuShown(false)",
                   "treeGridVirtualPopupMenuShown(false)"}));
    }
    {
        std::vector<std::string> labels;
        cScript script(answer(0, labels), giveUp);
        qvtest::sendButton(rowHeader(), GDK_BUTTON_PRESS, 3, 10, y);
        EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return script.finished(); }));
        EXPECT_EQ(displayedRows(), (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
    }
    {
        std::vector<std::string> labels;
        cScript script(answer(-1, labels), giveUp);
        qvtest::sendButton(colHeader(), GDK_BUTTON_PRESS, 3, 20, grid->colHeaderHeight / 2);
        EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return script.finished(); }));
        EXPECT_EQ(labels, (calls{"Column Order"}));
    }
}

// A menu id arriving as a command event runs on the menu target and the model hears the
// menu closed; other ids are left alone.
TEST_F(TreeGridMenus, CommandEvents)
{
    makeGrid([](wxTreeGridImpl& g) { g.columnsCanBeHidden = true; });
    colHeader().setMenuTarget(1, false);
    model.clearCalls();
    colHeader().insertCommandEvent(menu_hide_column);
    EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return grid->effectiveColCount == 2; }));
    EXPECT_EQ(grid->effectiveToTotalCol, (std::vector<uint32_t>{0, 2}));
    EXPECT_EQ(callsOf({"treeGridVirtualPopupMenuShown"}),
              (calls{"treeGridVirtualPopupMenuShown(false)"}));
    model.clearCalls();
    colHeader().on_commandEvent(20);
    EXPECT_TRUE(callsOf({"treeGridVirtualPopupMenuShown"}).empty());
}

}  // namespace

}  // namespace tree_grid_menus_test
