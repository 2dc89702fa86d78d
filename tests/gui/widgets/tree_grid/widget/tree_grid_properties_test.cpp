// Property grid through its model operations: the state after construction, typed edits
// and their refusals, the shown texts, groups and their expand level, enabling, clearing,
// the owner's call-backs and the save-file dialog of output-file rows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "gui/widgets/tree_grid/tree_grid_row_header.h"
#include "support/gtk/gtk_answers.h"
#include "support/temporary_directory.h"
#include "tree_grid_properties_test_support.h"

namespace tree_grid_properties_test
{

namespace
{

using qvTreeGridTest::cPropertiesWindowTest;
using strings = std::vector<std::string>;

class TreeGridProperties : public cPropertiesWindowTest
{
protected:
    std::string value(unsigned row) { return grid->treeGridVirtualGetValue(1, row); }
    std::string name(unsigned row) { return grid->treeGridVirtualGetValue(0, row); }
    // The expander records as "row+rows@level open|shut".
    strings expanders() const
    {
        strings found;
        for (const wxTreeGridExpander& record : grid->expanders)
            found.push_back(std::to_string(record.totalPermutedRow) + "+" +
                            std::to_string(record.nbRows) + "@" + std::to_string(record.level) +
                            (record.expanded ? " open" : " shut"));
        return found;
    }
};

// A fresh grid: two columns "Property" and "Value", level sorting labelled "Parameters",
// no row header, no rows, editable; the call-back has heard nothing.
TEST_F(TreeGridProperties, Construction)
{
    EXPECT_EQ(grid->treeGridVirtualGetNumberOfColumns(), 2u);
    EXPECT_EQ(grid->treeGridVirtualGetNumberOfRows(), 0u);
    EXPECT_EQ(grid->columnLabels, (strings{"Property", "Value"}));
    std::string label = "untouched";
    EXPECT_TRUE(grid->getColLabel(1, label));
    EXPECT_EQ(label, "Value");
    EXPECT_FALSE(grid->getColLabel(2, label));
    EXPECT_EQ(label, "Value");
    EXPECT_EQ(std::string(grid->colLabels[0]), "Property");
    EXPECT_TRUE(grid->lowLevelSorting);
    EXPECT_EQ(grid->lowLevelSortLabel, "Parameters");
    EXPECT_FALSE(grid->rowHeaderShown);
    EXPECT_EQ(grid->rowHeaderWidth, 0);
    EXPECT_TRUE(grid->flagEditable);
    EXPECT_TRUE(callBack.calls.empty());

    // A replaced label shows after the next data change.
    grid->columnLabels[0] = "Configuration";
    grid->finishedAddingProperties();
    EXPECT_EQ(std::string(grid->colLabels[0]), "Configuration");
    EXPECT_TRUE(callBack.calls.empty());
}

struct cTypedEdit
{
    treeGridPropertyEntry::entry_type kind;
    std::string text;
    bool accepted;
    std::string after;  // the row's shown value afterwards (reals with 17 digits)
};

// Text typed into a number row is taken only when it is a number of the row's type: whole
// decimals for integers, nothing that does not fit, no blanks, no "#" hexadecimal; each
// accepted edit writes the variable and reports one change.
TEST_F(TreeGridProperties, TypedEdits)
{
    using namespace treeGridPropertyEntry;
    uint32_t u32 = 7;
    uint64_t u64 = 7;
    int64_t i64 = -7;
    double real = 2.5;
    std::string text = "old";
    std::vector<double> reals = {2.5};
    grid->addRefProperty("u32", u32, true);
    grid->addRefProperty("u64", u64, true);
    grid->addRefProperty("i64", i64, true);
    grid->addRefProperty("real", real, true)->precision = 17;
    grid->addRefProperty("text", text, true);
    grid->addRefVectorProperty("element", reals, 0, true)->precision = 17;
    grid->finishedAddingProperties();
    const auto rowOf = [](entry_type kind) -> unsigned {
        switch (kind) {
        case entry_uint32:
            return 0;
        case entry_uint64:
            return 1;
        case entry_int64:
            return 2;
        case entry_real:
            return 3;
        case entry_text:
            return 4;
        default:
            return 5;
        }
    };
    const std::vector<cTypedEdit> cases = {
        {entry_uint32, "42", true, "42"},
        {entry_uint32, "+8", true, "8"},
        {entry_uint32, "0", true, "0"},
        {entry_uint32, "4294967295", true, "4294967295"},
        {entry_uint32, "4294967296", false, "7"},
        {entry_uint32, "-1", false, "7"},
        {entry_uint32, "-0", false, "7"},
        {entry_uint32, "", false, "7"},
        {entry_uint32, " 5", false, "7"},
        {entry_uint32, "#10", false, "7"},
        {entry_uint32, "1.5", false, "7"},
        {entry_uint64, "18446744073709551615", true, "18446744073709551615"},
        {entry_uint64, "18446744073709551616", false, "7"},
        {entry_uint64, "-5", false, "7"},
        {entry_uint64, "", false, "7"},
        {entry_uint64, "#ff", false, "7"},
        {entry_int64, "-9223372036854775808", true, "-9223372036854775808"},
        {entry_int64, "9223372036854775807", true, "9223372036854775807"},
        {entry_int64, "+12", true, "12"},
        {entry_int64, "9223372036854775808", false, "-7"},
        {entry_int64, "-9223372036854775809", false, "-7"},
        {entry_int64, "", false, "-7"},
        {entry_int64, "-", false, "-7"},
        {entry_int64, " 3", false, "-7"},
        {entry_int64, "#1", false, "-7"},
        {entry_int64, "12a", false, "-7"},
        {entry_real, "1e-3", true, "0.001"},
        {entry_real, "-2.75", true, "-2.75"},
        {entry_real, "1e400", false, "2.5"},
        {entry_real, "", false, "2.5"},
        {entry_real, "abc", false, "2.5"},
        {entry_real, "1,5", false, "2.5"},
        {entry_real_element, "0.1", true, "0.10000000000000001"},
        {entry_real_element, "x", false, "2.5"},
        {entry_text, "", true, ""},
        {entry_text, " any #text ", true, " any #text "},
    };
    for (const cTypedEdit& c : cases) {
        u32 = 7;
        u64 = 7;
        i64 = -7;
        real = 2.5;
        reals = {2.5};
        text = "old";
        callBack.calls.clear();
        const unsigned row = rowOf(c.kind);
        grid->treeGridVirtualSetStringValue(1, row, qv3::cQvString(c.text));
        EXPECT_EQ(value(row), c.after) << entryTypeToString(c.kind) << " \"" << c.text << "\"";
        EXPECT_EQ(callBack.changes(), c.accepted ? 1u : 0u)
            << entryTypeToString(c.kind) << " \"" << c.text << "\"";
    }
    // The variables themselves, not only their texts.
    grid->treeGridVirtualSetStringValue(1, 0, qv3::cQvString("4000000000"));
    grid->treeGridVirtualSetStringValue(1, 3, qv3::cQvString("0.1"));
    EXPECT_EQ(u32, 4000000000u);
    EXPECT_EQ(real, 0.1);
}

// Bool rows toggle; enumeration rows take an index within their texts only; colour rows
// take only a changed colour and keep their alpha byte; font and output-file rows take any
// text; none of these takes the others' kind of edit.
TEST_F(TreeGridProperties, ToggleChoiceColourAndTexts)
{
    bool flag = false;
    std::vector<bool> flags = {false, true};
    unsigned choice = 1;
    const std::vector<std::string> texts = {"A", "mA", "uA"};
    unsigned colour = 0x80123456;
    std::string font = "Sans 10";
    std::string path = "/tmp/log.txt";
    grid->addRefProperty("flag", flag, true);
    grid->addBoolVectorProperty("element", flags, 1, true);
    grid->addEnumProperty("unit", choice, texts, true);
    grid->addColourProperty("colour", colour);
    grid->addFontProperty("font", font);
    grid->addWriteFileNameOrEmptyProperty("log", path);
    grid->finishedAddingProperties();

    grid->treeGridVirtualToggleBooleanValue(1, 0);
    grid->treeGridVirtualToggleBooleanValue(1, 1);
    EXPECT_TRUE(flag);
    EXPECT_EQ(flags, (std::vector<bool>{false, false}));
    EXPECT_EQ(callBack.changes(), 2u);

    callBack.calls.clear();
    EXPECT_EQ(grid->treeGridVirtualGetIntegerValue(1, 2), 1);
    std::vector<qv3::cQvString> offered;
    std::vector<bool> offeredEnabled;
    grid->treeGridVirtualGetEnumValues(1, 2, offered, offeredEnabled);
    EXPECT_EQ(strings(offered.begin(), offered.end()), texts);
    grid->treeGridVirtualSetIntegerValue(1, 2, 3);
    grid->treeGridVirtualSetIntegerValue(1, 2, -1);
    EXPECT_EQ(choice, 1u);
    grid->treeGridVirtualSetIntegerValue(1, 2, 2);
    EXPECT_EQ(choice, 2u);
    EXPECT_EQ(value(2), "uA");
    EXPECT_EQ(callBack.changes(), 1u);

    // The colour dialog hands back the colour as it was after a cancel: no change.
    callBack.calls.clear();
    grid->treeGridVirtualSetIntegerValue(1, 3, grid->treeGridVirtualGetIntegerValue(1, 3));
    grid->treeGridVirtualSetIntegerValue(1, 3, 0x00123456);
    EXPECT_EQ(colour, 0x80123456u);
    EXPECT_EQ(callBack.changes(), 0u);
    grid->treeGridVirtualSetIntegerValue(1, 3, 0xFF0000FF);
    EXPECT_EQ(colour, 0x800000FFu);
    EXPECT_EQ(callBack.changes(), 1u);

    callBack.calls.clear();
    grid->treeGridVirtualSetStringValue(1, 4, qv3::cQvString("Monospace Bold 12"));
    grid->treeGridVirtualSetStringValue(1, 5, qv3::cQvString(""));
    EXPECT_EQ(font, "Monospace Bold 12");
    EXPECT_EQ(path, "");
    EXPECT_EQ(callBack.changes(), 2u);

    // Each kind refuses the other kinds of edit.
    callBack.calls.clear();
    grid->treeGridVirtualSetStringValue(1, 0, qv3::cQvString("true"));
    grid->treeGridVirtualSetStringValue(1, 2, qv3::cQvString("A"));
    grid->treeGridVirtualSetStringValue(1, 3, qv3::cQvString("#ffffff"));
    grid->treeGridVirtualSetIntegerValue(1, 0, 1);
    grid->treeGridVirtualToggleBooleanValue(1, 2);
    EXPECT_TRUE(flag);
    EXPECT_EQ(choice, 2u);
    EXPECT_EQ(colour, 0x800000FFu);
    EXPECT_TRUE(callBack.calls.empty());
}

// Greyed rows, the names column, group and read-only rows, a grid switched to read-only and
// rows past the last refuse every edit and are not editable.
TEST_F(TreeGridProperties, RefusedEdits)
{
    bool flag = false;
    double real = 1.0;
    unsigned colour = 0xFF000000;
    grid->addRefProperty("greyed", flag, false);
    grid->addRefProperty("real", real, true);
    grid->addPropertyWithExpander("group", "value");
    grid->addProperty("copy", "text");
    const unsigned colourRow = 4;
    grid->addColourProperty("colour", colour);
    grid->enableEntry(colourRow, false);
    grid->finishedAddingProperties();

    EXPECT_FALSE(grid->treeGridVirtualIsEditable(1, 0));
    EXPECT_FALSE(grid->treeGridVirtualIsEnabled(0, 0));
    EXPECT_FALSE(grid->treeGridVirtualIsEnabled(1, 0));
    grid->treeGridVirtualToggleBooleanValue(1, 0);
    grid->treeGridVirtualSetIntegerValue(1, colourRow, 0x00FF00);
    EXPECT_TRUE(grid->treeGridVirtualIsEditable(1, 1));
    EXPECT_FALSE(grid->treeGridVirtualIsEditable(0, 1));
    grid->treeGridVirtualSetStringValue(0, 1, qv3::cQvString("5"));
    for (unsigned row : {2u, 3u, 99u}) {
        EXPECT_FALSE(grid->treeGridVirtualIsEditable(1, row)) << row;
        grid->treeGridVirtualSetStringValue(1, row, qv3::cQvString("5"));
    }
    EXPECT_EQ(value(2), "value");
    EXPECT_EQ(value(3), "text");
    EXPECT_EQ(value(99), "");

    grid->flagEditable = false;
    EXPECT_FALSE(grid->treeGridVirtualIsEditable(1, 1));
    grid->treeGridVirtualSetStringValue(1, 1, qv3::cQvString("5"));
    EXPECT_FALSE(flag);
    EXPECT_EQ(real, 1.0);
    EXPECT_EQ(colour, 0xFF000000u);
    EXPECT_TRUE(callBack.calls.empty());

    grid->flagEditable = true;
    grid->enableEntry(0, true);
    grid->treeGridVirtualToggleBooleanValue(1, 0);
    EXPECT_TRUE(flag);
}

// What the value column shows: reals with the entry's precision, colours as "#rrggbb",
// enumerations and vector elements past their ends as "" (and such a bool element as text
// that cannot be edited, not as a check box); names that the owner replaced.
TEST_F(TreeGridProperties, ShownTexts)
{
    double third = 1.0 / 3.0;
    unsigned colour = 0x008000FF;
    unsigned choice = 3;
    const std::vector<std::string> texts = {"a", "b", "c"};
    std::vector<bool> flags = {true};
    std::vector<double> reals = {1.5};
    uint64_t big = 18446744073709551615u;
    wxTreeGridPropertyEntry* five = grid->addRefProperty("five", third, true);
    grid->addRefProperty("twenty", third, true)->precision = 20;
    grid->addColourProperty("colour", colour);
    grid->addEnumProperty("choice", choice, texts, true);
    grid->addBoolVectorProperty("flag 3", flags, 3, true);
    grid->addRefVectorProperty("real 1", reals, 1, true);
    grid->addRefProperty("big", big, true);
    grid->finishedAddingProperties();

    EXPECT_EQ(five->precision, 5);
    EXPECT_EQ(value(0), "0.33333");
    EXPECT_EQ(value(1), "0.33333333333333331483");
    EXPECT_EQ(value(2), "#ff0080");
    EXPECT_EQ(grid->treeGridVirtualGetCellDataType(1, 2), treeGridVirtual::data_colour);
    EXPECT_EQ(value(3), "");
    EXPECT_EQ(value(4), "");
    EXPECT_EQ(grid->treeGridVirtualGetCellDataType(1, 4), treeGridVirtual::data_text);
    EXPECT_FALSE(grid->treeGridVirtualIsEditable(1, 4));
    EXPECT_EQ(value(5), "");
    EXPECT_FALSE(grid->treeGridVirtualIsEditable(1, 5));
    grid->treeGridVirtualSetStringValue(1, 5, qv3::cQvString("2"));
    EXPECT_EQ(reals, (std::vector<double>{1.5}));
    EXPECT_EQ(value(6), "18446744073709551615");

    // The vectors grow: the same rows show and edit their elements now.
    flags.resize(4, false);
    reals.push_back(-0.25);
    EXPECT_EQ(grid->treeGridVirtualGetCellDataType(1, 4), treeGridVirtual::data_bool);
    EXPECT_FALSE(grid->treeGridVirtualGetBooleanValue(1, 4));
    grid->treeGridVirtualToggleBooleanValue(1, 4);
    EXPECT_TRUE(flags[3]);
    EXPECT_EQ(value(5), "-0.25");

    five->name = "renamed";
    five->precision = 2;
    EXPECT_EQ(name(0), "renamed");
    EXPECT_EQ(value(0), "0.33");
    EXPECT_EQ(callBack.calls, strings{"changed"});
}

// Groups nest until finishedExpander; expand level 1 opens the top level only, 0 none, 2
// two levels. Group rows count as rows; rows of a collapsed group are not displayed.
TEST_F(TreeGridProperties, GroupsAndExpandLevel)
{
    bool a = false;
    bool b = false;
    bool c = false;
    const auto build = [&] {
        grid->clear();
        grid->addRefProperty("top", a, true);         // 0
        grid->addPropertyWithExpander("outer", "");   // 1
        grid->addRefProperty("in outer", b, true);    // 2
        grid->addPropertyWithExpander("inner", "x");  // 3
        grid->addRefProperty("in inner", c, true);    // 4
        grid->finishedExpander();
        grid->addRefProperty("after inner", c, true);  // 5
        grid->finishedExpander();
        grid->addPropertyWithExpander("second", "");  // 6
        grid->addRefProperty("in second", a, true);   // 7
        grid->finishedExpander();
        return grid->finishedAddingProperties();
    };
    const struct
    {
        unsigned level;
        strings records;
        int displayed;
    } cases[] = {
        {1, {"1+5@0 open", "3+2@1 shut", "6+2@0 open"}, 7},
        {0, {"1+5@0 shut", "3+2@1 shut", "6+2@0 shut"}, 3},
        {2, {"1+5@0 open", "3+2@1 open", "6+2@0 open"}, 8},
    };
    for (const auto& c : cases) {
        settings.expandLevel = c.level;
        EXPECT_EQ(build(), c.displayed) << c.level;
        EXPECT_EQ(expanders(), c.records) << c.level;
        EXPECT_EQ(grid->effectiveRowCount, static_cast<unsigned>(c.displayed));
        EXPECT_EQ(grid->treeGridVirtualGetNumberOfRows(), 8u);
    }
    // The two top-level groups are siblings; the inner one has none.
    EXPECT_EQ(grid->expanders[0].nextIdentical, 2u);
    EXPECT_EQ(grid->expanders[2].previousIdentical, 0u);
    EXPECT_LE(grid->expanders[1].nextIdentical, 1u);
    EXPECT_EQ(name(6), "second");
    EXPECT_TRUE(grid->treeGridVirtualGetGridUsesExpanders());
}

// finishedExpander with no group open closes the last top-level group again: nothing
// changes when no row came since, the rows added since join it otherwise.
TEST_F(TreeGridProperties, StrayFinishedExpander)
{
    bool flag = false;
    grid->addPropertyWithExpander("first", "");
    grid->addRefProperty("in first", flag, true);
    grid->finishedExpander();
    grid->addPropertyWithExpander("last", "");
    grid->addPropertyWithExpander("nested", "");
    grid->addRefProperty("in nested", flag, true);
    grid->finishedExpander();
    grid->finishedExpander();
    grid->finishedExpander();  // stray: no row since
    grid->finishedAddingProperties();
    EXPECT_EQ(expanders(), (strings{"0+2@0 open", "2+3@0 open", "3+2@1 shut"}));

    grid->addRefProperty("top level", flag, true);
    grid->addRefProperty("top level too", flag, true);
    grid->finishedAddingProperties();
    EXPECT_EQ(expanders(), (strings{"0+2@0 open", "2+3@0 open", "3+2@1 shut"}));
    grid->finishedExpander();  // stray: both rows join "last"
    grid->finishedAddingProperties();
    EXPECT_EQ(expanders(), (strings{"0+2@0 open", "2+5@0 open", "3+2@1 shut"}));

    // Without any top-level group a stray call changes nothing.
    grid->clear();
    grid->addRefProperty("alone", flag, true);
    grid->finishedExpander();
    EXPECT_EQ(grid->finishedAddingProperties(), 1);
    EXPECT_TRUE(expanders().empty());
}

// enableEntry counts group rows; a row past the last is ignored. Rows added after
// finishedAddingProperties are not shown until the next call.
TEST_F(TreeGridProperties, EnableEntryAndRecordedRows)
{
    bool a = false;
    bool b = false;
    grid->addPropertyWithExpander("group", "");
    grid->addRefProperty("a", a, true);
    grid->finishedExpander();
    grid->addRefProperty("b", b, true);
    grid->finishedAddingProperties();
    grid->enableEntry(2, false);
    grid->enableEntry(3, false);
    EXPECT_TRUE(grid->treeGridVirtualIsEnabled(1, 1));
    EXPECT_FALSE(grid->treeGridVirtualIsEnabled(1, 2));
    grid->enableEntry(0, false);
    EXPECT_FALSE(grid->treeGridVirtualIsEnabled(0, 0));

    grid->addRefProperty("c", a, true);
    EXPECT_EQ(grid->treeGridVirtualGetNumberOfRows(), 3u);
    EXPECT_EQ(name(3), "");
    grid->treeGridVirtualToggleBooleanValue(1, 3);
    EXPECT_FALSE(a);
    grid->finishedAddingProperties();
    EXPECT_EQ(grid->treeGridVirtualGetNumberOfRows(), 4u);
    EXPECT_EQ(name(3), "c");
}

// A returned entry stays valid however many rows follow; clear() removes rows and groups
// and returns the nesting level to 0.
TEST_F(TreeGridProperties, EntriesStayValidAndClear)
{
    double first = 0.5;
    std::vector<double> many(1000, 1.0);
    grid->addPropertyWithExpander("open group", "");
    wxTreeGridPropertyEntry* entry = grid->addRefProperty("first", first, true);
    for (unsigned i = 0; i < many.size(); ++i)
        grid->addRefVectorProperty("row " + std::to_string(i), many, i, true);
    entry->name = "still here";
    entry->precision = 3;
    first = 1.0 / 7.0;
    grid->finishedAddingProperties();
    EXPECT_EQ(name(1), "still here");
    EXPECT_EQ(value(1), "0.143");
    EXPECT_EQ(grid->treeGridVirtualGetNumberOfRows(), 1002u);

    grid->clear();
    EXPECT_EQ(grid->treeGridVirtualGetNumberOfRows(), 0u);
    EXPECT_EQ(grid->totalRowCount, 0u);
    EXPECT_EQ(grid->getNumberOfExpanders(), 0u);
    // The group left open went with clear(): a new group is a top-level one.
    grid->addPropertyWithExpander("new", "");
    grid->addRefProperty("in new", first, true);
    grid->finishedExpander();
    grid->addRefProperty("top", first, true);
    EXPECT_EQ(grid->finishedAddingProperties(), 3);
    EXPECT_EQ(expanders(), (strings{"0+2@0 open"}));
    EXPECT_TRUE(callBack.calls.empty());
}

// A double click and a right click on a row reach the call-back with the row's name; away
// from the rows nothing is reported.
TEST_F(TreeGridProperties, ActivationAndContextMenu)
{
    bool flag = false;
    grid->addPropertyWithExpander("Startup", "");
    grid->addRefProperty("Reconnect", flag, true);
    grid->finishedAddingProperties();
    grid->treeGridVirtualElementActivated(1, 1);
    grid->treeGridVirtualContextMenu(0, 0, 0);
    grid->treeGridVirtualElementActivated(0, 2);
    grid->treeGridVirtualContextMenu(2, 102, 101);
    EXPECT_EQ(callBack.calls, (strings{"activated Reconnect", "menu Startup"}));
}

// ---- the save-file dialog of output-file rows -------------------------------------------------

// Answers the file chooser once act returns true, with response; done when it has gone.
std::function<bool()> answerChooser(std::function<bool(GtkWidget*)> act, int response)
{
    auto answered = std::make_shared<bool>(false);
    return [act, response, answered]() {
        GtkWidget* dialog = qvtest::findVisibleToplevel(GTK_TYPE_FILE_CHOOSER_DIALOG);
        if (*answered)
            return dialog == nullptr;
        if (dialog == nullptr || !act(dialog))
            return false;
        gtk_dialog_response(GTK_DIALOG(dialog), response);
        *answered = true;
        return false;
    };
}

void cancelAnyDialog()
{
    if (GtkWidget* dialog = qvtest::findVisibleToplevel(GTK_TYPE_DIALOG))
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
}

std::string chooserFolder(GtkWidget* dialog)
{
    gchar* folder = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(dialog));
    std::string text = folder != nullptr ? folder : "";
    g_free(folder);
    return text;
}

// A click edits an output-file row in a save dialog that starts in the path's folder; a
// cancel leaves the path (the grid's own output-file cell would clear it), a pick stores it
// and reports one change.
TEST_F(TreeGridProperties, OutputFileDialog)
{
    qvtest::cTemporaryDirectory folder;
    std::string path = folder / "old.log";
    grid->addWriteFileNameOrEmptyProperty("Communication Log File", path);
    grid->finishedAddingProperties();
    EXPECT_EQ(grid->treeGridVirtualGetCellDataType(1, 0), treeGridVirtual::data_model_edited_text);
    showAndFocus();

    std::string action;
    std::string proposed;
    qvtest::cScript cancel(answerChooser(
                               [&](GtkWidget* dialog) {
                                   if (chooserFolder(dialog) != folder.path())
                                       return false;
                                   action = gtk_file_chooser_get_action(GTK_FILE_CHOOSER(dialog)) ==
                                                    GTK_FILE_CHOOSER_ACTION_SAVE
                                                ? "save"
                                                : "other";
                                   gchar* name =
                                       gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
                                   proposed = name != nullptr ? name : "";
                                   g_free(name);
                                   return true;
                               },
                               GTK_RESPONSE_CANCEL),
                           cancelAnyDialog);
    ASSERT_TRUE(clickCell(0, 1, 30));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return cancel.finished(); }));
    EXPECT_FALSE(cancel.timedOut());
    EXPECT_EQ(action, "save");
    EXPECT_EQ(proposed, folder / "old.log");
    EXPECT_EQ(path, folder / "old.log");
    EXPECT_TRUE(callBack.calls.empty());

    qvtest::cScript pick(answerChooser(
                             [&](GtkWidget* dialog) {
                                 if (chooserFolder(dialog) != folder.path())
                                     return false;
                                 gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog),
                                                                   "new.log");
                                 return true;
                             },
                             GTK_RESPONSE_ACCEPT),
                         cancelAnyDialog);
    // Far from the first click: two presses close together count as a double click.
    ASSERT_TRUE(clickCell(0, 1, 110));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return pick.finished(); }));
    EXPECT_FALSE(pick.timedOut());
    EXPECT_EQ(path, folder / "new.log");
    EXPECT_EQ(callBack.calls, (strings{"changed"}));
}

}  // namespace

}  // namespace tree_grid_properties_test
