// Tree grid: the filter and find dialogs, run modally and answered by a script typing into
// their windows, and the grid operations around them: filters added by the model, rules
// cleared, rows suppressed, export through the grid, and both dialogs opened from the
// column menu.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gdk/gdkkeysyms.h>

#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_check_box.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_single_line_edit.h"
#include "gui/widgets/tree_grid/tree_grid_filter_dialog.h"
#include "gui/widgets/tree_grid/tree_grid_find_dialog.h"
#include "support/gtk/gtk_answers.h"
#include "tree_grid_widget_test_support.h"

namespace tree_grid_dialogs_test
{

namespace
{

using qvtest::cScript;
using qvTreeGridTest::cTreeGridWindowTest;
using calls = std::vector<std::string>;

// Runs a modal dialog. Once its window shows, each step runs on one tick of the script
// (a step that types a key must not touch the body afterwards: the key may close it); the
// run ends when the dialog closes. True when it closed without the script giving up.
template <class tBody>
bool runDialog(gtkQvWidget& owner, gtkGenericDialog* dialog, tBody* body,
               const std::vector<std::function<void(tBody&)>>& steps)
{
    const std::weak_ptr<char> alive = body->getLifeToken();
    size_t next = 0;
    cScript script(
        [&]() {
            if (alive.expired())
                return true;
            GtkWidget* window = gtk_widget_get_toplevel(body->getGtkWidget());
            if (!gtk_widget_get_visible(window))
                return false;
            if (next == 0)
                qvtest::giveToplevelFocus(window);
            if (next < steps.size())
                steps[next++](*body);
            return false;
        },
        [&]() { gtk_widget_destroy(GTK_WIDGET(dialog->getDialogWindow())); });
    EXPECT_TRUE(owner.showGenericDialogModal(dialog));
    return !script.timedOut() && next == steps.size();
}

void typeKey(gtkQvWidget& body, guint key)
{
    qvtest::typeKey(gtk_widget_get_toplevel(body.getGtkWidget()), key);
}

bool sameBounds(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i]))))
            return false;
    return true;
}

class TreeGridDialogs : public cTreeGridWindowTest
{
protected:
    using cFilterBody = treeGridFilterDialog::cBody;
    using cFindBody = treeGridFindDialog::cBody;
    using filterStep = std::function<void(cFilterBody&)>;
    using findStep = std::function<void(cFindBody&)>;

    // A number column "V" and a text column "T"; both accept filters.
    void makeFilterGrid()
    {
        model.setTable({"V", "T"}, {{"0", "a"}, {"1", "b"}, {"2", "a"}, {"3", "c"}, {"x", "b"}});
        model.columnTypes = {treeGridVirtual::data_number, treeGridVirtual::data_text};
        model.filterColumns = {0, 1};
        makeGrid([](wxTreeGridImpl& g) { g.filteringEnabled = true; });
    }
    bool runFilterDialog(int column, const std::vector<filterStep>& steps)
    {
        auto* dialog = new wxTreeGridFilterDialog(top, *grid, model, column);
        return runDialog(*top, dialog, dialog->getFilterBody(), steps);
    }
    bool runFindDialog(cGenericFindReplaceDialogConfiguration* settings, unsigned column,
                       unsigned start, const std::vector<findStep>& steps)
    {
        auto* dialog = new wxTreeGridFindDialog(top, settings, *grid, column, start);
        return runDialog(*top, dialog, dialog->getFindBody(), steps);
    }
    std::vector<unsigned> shownRows() const
    {
        std::vector<unsigned> rows;
        for (unsigned r = 0; r < grid->totalRowCount; ++r)
            if (grid->checkIfRowIsShown(r))
                rows.push_back(r);
        return rows;
    }
    std::vector<unsigned> selectedRows() const
    {
        std::vector<unsigned> rows;
        for (unsigned r = 0; r < grid->rowSelection.size(); ++r)
            if (grid->rowSelection[r])
                rows.push_back(r);
        return rows;
    }
    static void setBound(cFilterBody& body, size_t section, size_t bound, const std::string& text)
    {
        body.getSections()[section].bounds[bound]->setText(text);
    }
    // The box of a text offered in a section.
    static gtkQvCheckBox* textBox(cFilterBody& body, size_t section, const std::string& text)
    {
        const treeGridFilterDialog::cSection& s = body.getSections()[section];
        for (size_t i = 0; i < s.texts.size(); ++i)
            if (s.texts[i] == text)
                return s.textBoxes[i];
        ADD_FAILURE() << "no box for " << text;
        return nullptr;
    }
};

// A minimum with an empty maximum stores [1, NaN, NaN, NaN] keeping the values inside;
// empty fields store no bounds; the sections show the current rules.
TEST_F(TreeGridDialogs, FilterDialogBounds)
{
    makeFilterGrid();
    std::vector<std::string> texts;
    ASSERT_TRUE(runFilterDialog(0, {[&](cFilterBody& body) {
                                        ASSERT_EQ(body.getSections().size(), 1u);
                                        for (const qv3::cQvString& t : body.getSections()[0].texts)
                                            texts.push_back(t);
                                        setBound(body, 0, 0, "1");
                                    },
                                    [](cFilterBody& body) { typeKey(body, GDK_Return); }}));
    EXPECT_EQ(texts, (std::vector<std::string>{"0", "1", "2", "3", "x"}));
    ASSERT_EQ(grid->filterRules.size(), 1u);
    EXPECT_TRUE(sameBounds(grid->filterRules[0].bounds, {1, NAN, NAN, NAN}));
    EXPECT_TRUE(grid->filterRules[0].keepInside);
    EXPECT_TRUE(grid->filterRules[0].hiddenTexts.empty());
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{1, 2, 3}));
    EXPECT_EQ(grid->effectiveRowCount, 3u);

    std::string shownMinimum;
    bool keepInside = false;
    ASSERT_TRUE(runFilterDialog(0, {[&](cFilterBody& body) {
                                        shownMinimum = body.getSections()[0].bounds[0]->getText();
                                        keepInside = body.getSections()[0].keepInside->isChecked();
                                        setBound(body, 0, 0, "");
                                    },
                                    [](cFilterBody& body) { typeKey(body, GDK_Return); }}));
    EXPECT_EQ(shownMinimum, "1");
    EXPECT_TRUE(keepInside);
    EXPECT_TRUE(grid->filterRules[0].bounds.empty());
    EXPECT_TRUE(grid->filterRules[0].keepInside);
    EXPECT_FALSE(grid->checkIfColHasActiveFilters(0));
    EXPECT_EQ(grid->effectiveRowCount, 5u);
}

// Cancel changes nothing; a field that is no number keeps the dialog open with a message
// and stores nothing until it is fixed; unticked texts are hidden; the whole-grid dialog
// covers every column that accepts filters.
TEST_F(TreeGridDialogs, FilterDialogCancelErrorsAndTexts)
{
    makeFilterGrid();
    ASSERT_TRUE(grid->addFilterRule(1, qv3::cQvString("c")));
    const std::vector<treeGridFilters::wxFilter> before = grid->filterRules;
    ASSERT_TRUE(runFilterDialog(0, {[](cFilterBody& body) {
                                        setBound(body, 0, 0, "3");
                                        textBox(body, 0, "0")->setChecked(false);
                                    },
                                    [](cFilterBody& body) { typeKey(body, GDK_Tab); },
                                    [](cFilterBody& body) { typeKey(body, GDK_Return); }}));
    ASSERT_EQ(grid->filterRules.size(), before.size());
    for (size_t c = 0; c < before.size(); ++c)
        EXPECT_TRUE(wxTreeGridFilters::checkRulesAreEqual(grid->filterRules[c], before[c]));
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{0, 1, 2, 4}));

    std::string status;
    ASSERT_TRUE(runFilterDialog(0, {[](cFilterBody& body) {
                                        setBound(body, 0, 0, "abc");
                                        setBound(body, 0, 1, "");
                                    },
                                    [](cFilterBody& body) { typeKey(body, GDK_Return); },
                                    [&](cFilterBody& body) {
                                        status = body.getStatus();
                                        EXPECT_TRUE(wxTreeGridFilters::checkRulesAreEqual(
                                            grid->filterRules[0], before[0]));
                                        setBound(body, 0, 0, "2");
                                        body.getSections()[0].keepInside->setChecked(false);
                                        textBox(body, 0, "0")->setChecked(false);
                                        body.setFocusToDefaultButton(true);
                                    },
                                    [](cFilterBody& body) { typeKey(body, GDK_Return); }}));
    EXPECT_EQ(status, "Not a number: abc");
    EXPECT_TRUE(sameBounds(grid->filterRules[0].bounds, {2, NAN, NAN, NAN}));
    EXPECT_FALSE(grid->filterRules[0].keepInside);
    EXPECT_EQ(grid->filterRules[0].hiddenTexts, (std::set<qv3::cQvString>{"0"}));
    // Column 0 keeps 1 and the NaN cell; column 1 still hides "c".
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{1, 4}));

    size_t sections = 0;
    ASSERT_TRUE(runFilterDialog(-2, {[&](cFilterBody& body) {
                                         sections = body.getSections().size();
                                         textBox(body, 1, "c")->setChecked(true);
                                         textBox(body, 1, "a")->setChecked(false);
                                     },
                                     [](cFilterBody& body) { typeKey(body, GDK_Return); }}));
    EXPECT_EQ(sections, 2u);
    EXPECT_EQ(grid->filterRules[1].hiddenTexts, (std::set<qv3::cQvString>{"a"}));
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{1, 4}));
}

// "Find Next" from the last displayed row wraps to the first and selects that row alone;
// "Find Previous" goes back round; the text and case option go to the settings.
TEST_F(TreeGridDialogs, FindDialogWrapsAndSelectsTheRowAlone)
{
    model.setTable({"A", "B"}, qvTreeGridTest::numberedCells(6, 2));
    makeGrid([](wxTreeGridImpl& g) { g.filteringEnabled = true; });
    model.filterColumns = {1};
    ASSERT_TRUE(grid->addFilterRule(1, qv3::cQvString("r0c1")));
    grid->selectRow(2, true);
    grid->selectRow(3, false);
    cGenericFindReplaceDialogConfiguration settings;
    settings.currentSearchText = "old";
    std::string initialText;
    std::vector<std::vector<unsigned>> selections;
    std::vector<std::string> statuses;
    const auto look = [&](cFindBody& body) {
        selections.push_back(selectedRows());
        statuses.push_back(body.getStatus());
    };
    ASSERT_TRUE(runFindDialog(&settings, 0, 5,
                              {[&](cFindBody& body) {
                                   initialText = body.getSearchField()->getText();
                                   body.getSearchField()->setText("C0");
                               },
                               [](cFindBody& body) { typeKey(body, GDK_Return); }, look,
                               [](cFindBody& body) { typeKey(body, GDK_Tab); },
                               [](cFindBody& body) { typeKey(body, GDK_Return); }, look,
                               [](cFindBody& body) {
                                   body.getSearchField()->setText("zz");
                                   body.search(true);
                               },
                               look, [](cFindBody& body) { typeKey(body, GDK_Escape); }}));
    EXPECT_EQ(initialText, "old");
    // Row 0 is filtered out: the first displayed row is 1.
    EXPECT_EQ(selections, (std::vector<std::vector<unsigned>>{{1}, {5}, {5}}));
    EXPECT_EQ(statuses, (std::vector<std::string>{"", "", "Text not found."}));
    EXPECT_EQ(settings.currentSearchText, "zz");
    EXPECT_EQ(settings.searchHistory, (std::vector<std::string>{"zz", "C0"}));
    EXPECT_FALSE(settings.flagCaseSensitive);

    // Matching case finds nothing for "C0".
    settings.flagCaseSensitive = true;
    std::vector<std::string> found;
    ASSERT_TRUE(runFindDialog(&settings, 0, 0,
                              {[&](cFindBody& body) {
                                   body.getSearchField()->setText("C0");
                                   found.push_back(body.search(true) ? "found" : body.getStatus());
                                   body.getSearchField()->setText("c0");
                                   found.push_back(body.search(true) ? "found" : body.getStatus());
                               },
                               [](cFindBody& body) { typeKey(body, GDK_Escape); }}));
    EXPECT_EQ(found, (calls{"Text not found.", "found"}));
}

// A search far down scrolls the grid there; the column menu starts again from the top.
TEST_F(TreeGridDialogs, FindDialogScrollsAndStartsFromTheTop)
{
    model.setTable({"A"}, qvTreeGridTest::numberedCells(100, 1));
    makeGrid();
    std::vector<unsigned> positions;
    ASSERT_TRUE(runFindDialog(nullptr, 0, 0,
                              {[&](cFindBody& body) {
                                   body.getSearchField()->setText("r77c");
                                   body.search(true);
                                   positions.push_back(body.getCurrentPosition());
                                   body.getSearchField()->setText("c0");
                                   body.search(true);
                                   positions.push_back(body.getCurrentPosition());
                               },
                               [](cFindBody& body) { typeKey(body, GDK_Escape); }}));
    EXPECT_EQ(positions, (std::vector<unsigned>{77, 78}));
    int viewX = 0;
    int viewY = 0;
    data().getWidgetViewStart(viewX, viewY);
    EXPECT_GT(viewY, 50 * grid->rowHeight);

    // "Find from top" is the column menu's first entry.
    std::vector<std::string> labels;
    cScript answer(
        [&]() {
            GtkWidget* open = qvtest::findOpenMenu();
            if (open == nullptr)
                return false;
            const std::vector<GtkWidget*> items = qvtest::menuItems(open);
            for (GtkWidget* item : items)
                labels.push_back(qvtest::menuItemLabel(item));
            gtk_menu_shell_activate_item(GTK_MENU_SHELL(open), items[0], TRUE);
            return true;
        },
        []() {
            if (GtkWidget* open = qvtest::findOpenMenu())
                gtk_menu_shell_cancel(GTK_MENU_SHELL(open));
        });
    ASSERT_TRUE(runFindDialog(nullptr, 0, 40,
                              {[&](cFindBody& body) {
                                   body.showColumnMenu();
                                   positions.push_back(body.getCurrentPosition());
                                   body.getSearchField()->setText("c0");
                                   body.search(true);
                                   positions.push_back(body.getCurrentPosition());
                               },
                               [](cFindBody& body) { typeKey(body, GDK_Escape); }}));
    EXPECT_EQ(labels, (calls{"Find from top", "", "A"}));
    EXPECT_EQ(positions, (std::vector<unsigned>{77, 78, treeGridFindDialog::fromTop, 0}));
}

// The grid's own operations: a text rule and a number rule from the model, clearing with
// and without rules (no repaint without), suppression, and the export through the grid.
TEST_F(TreeGridDialogs, GridFilterAndSuppressionOperations)
{
    makeFilterGrid();
    settle();
    data().flagRedrawRequired = false;
    grid->clearAllFilters();
    EXPECT_FALSE(data().flagRedrawRequired);

    ASSERT_TRUE(grid->addFilterRule(1, qv3::cQvString("a")));
    EXPECT_TRUE(data().flagRedrawRequired);
    EXPECT_FALSE(grid->addFilterRule(1, qv3::cQvString("a")));
    ASSERT_TRUE(grid->addFilterRule(0, std::vector<double>{3, 1}));
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{4}));
    settle();
    grid->treeGridInternalClearColFilters(0);
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{1, 3, 4}));
    grid->selectRow(3, true);
    grid->suppressSelectedRows();
    EXPECT_EQ(grid->effectiveRowCount, 2u);
    EXPECT_EQ(grid->nonSuppressedRowCount, 4u);
    std::ostringstream out;
    EXPECT_TRUE(grid->exportColumns(out, false, false, treeGridExport::export_text_table, false,
                                    ",", "\"", treeGridExport::noLowerLimit,
                                    treeGridExport::noUpperLimit));
    EXPECT_EQ(out.str(), "\"V\",\"T\"\n1,b\nx,b\n");

    grid->clearAllFilters();
    EXPECT_EQ(grid->effectiveRowCount, 4u);
    grid->treeGridInternalShowAllSuppressedRows();
    EXPECT_EQ(grid->effectiveRowCount, 5u);

    // With filtering off nothing is applied, and a data change drops the rules.
    grid->filteringEnabled = false;
    ASSERT_TRUE(grid->addFilterRule(1, qv3::cQvString("a")));
    EXPECT_EQ(grid->effectiveRowCount, 5u);
    grid->updateFilterRuleSizes();
    EXPECT_EQ(grid->getNbOfColsWithFilterRules(), 0u);
}

// "Define Filters" and "Find Text" from the column menu open their dialogs on the column;
// the model hears each dialog shown and gone, and hands the find dialog its settings.
TEST_F(TreeGridDialogs, DialogsFromTheColumnMenu)
{
    cGenericFindReplaceDialogConfiguration settings;
    settings.currentSearchText = "saved";
    model.findSettings = &settings;
    makeFilterGrid();
    grid->findTextMenu = true;
    std::vector<std::string> titles;
    std::string text;
    cScript script(
        [&]() {
            GtkWidget* window = qvtest::findVisibleToplevel(GTK_TYPE_DIALOG);
            if (window == nullptr)
                return false;
            titles.push_back(gtk_window_get_title(GTK_WINDOW(window)));
            qvtest::giveToplevelFocus(window);
            qvtest::typeKey(window, GDK_Escape);
            return titles.size() == 2;
        },
        []() {
            if (GtkWidget* window = qvtest::findVisibleToplevel(GTK_TYPE_DIALOG))
                gtk_widget_destroy(window);
        });
    model.clearCalls();
    colHeader().setMenuTarget(1, false);
    qv3::cQvMenuEntry menu;
    ASSERT_TRUE(colHeader().buildColHeaderContextMenu(1, menu));
    colHeader().handleMenuSelection(treeGridHeader::menu_define_filters);
    colHeader().handleMenuSelection(treeGridHeader::menu_find_text);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(titles, (calls{"Define Filters", "Find Text"}));
    EXPECT_EQ(
        callsOf({"treeGridVirtualPopupMenuShown", "treeGridVirtualGetFindReplaceConfData"}),
        (calls{"treeGridVirtualPopupMenuShown(true)", "treeGridVirtualPopupMenuShown(false)",
               "treeGridVirtualPopupMenuShown(true)", "treeGridVirtualGetFindReplaceConfData()",
               "treeGridVirtualPopupMenuShown(false)"}));
}

}  // namespace

}  // namespace tree_grid_dialogs_test
