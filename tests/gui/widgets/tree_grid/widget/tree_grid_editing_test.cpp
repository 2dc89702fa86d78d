// Tree grid: in-place editing as the model hears it: the text editor (Return, Escape,
// commits by clicks, Ctrl clicks, typing from outside, passwords), check boxes, the
// enumeration popup, the colour, font, file and directory dialogs, the model's own editor
// and data changes while an edit is open.
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_edited_text.h"
#include "support/gtk/gtk_answers.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"
#include "tree_grid_widget_test_support.h"

namespace tree_grid_editing_test
{

namespace
{

using qvtest::cScript;
using qvTreeGridTest::cTreeGridWindowTest;
using calls = std::vector<std::string>;

// GTK keeps the files a chooser picked below the home folder: the process gets a home of
// its own before GTK reads it.
class cTemporaryHome : public ::testing::Environment
{
public:
    void SetUp() override
    {
        folder = std::make_unique<qvtest::cTemporaryDirectory>();
        std::filesystem::create_directories(folder->path() + "/.local/share");
        home = std::make_unique<qvtest::cScopedEnvironment>("HOME", folder->path());
    }
    void TearDown() override
    {
        home.reset();
        folder.reset();
    }

private:
    std::unique_ptr<qvtest::cTemporaryDirectory> folder;
    std::unique_ptr<qvtest::cScopedEnvironment> home;
};

[[maybe_unused]] ::testing::Environment* const temporaryHome =
    ::testing::AddGlobalTestEnvironment(new cTemporaryHome);

void cancelAnyDialog()
{
    if (GtkWidget* dialog = qvtest::findVisibleToplevel(GTK_TYPE_DIALOG))
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
}

std::string chooserFileName(GtkWidget* dialog)
{
    gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
    std::string text = name != nullptr ? name : "";
    g_free(name);
    return text;
}

std::string chooserFolder(GtkWidget* dialog)
{
    gchar* folder = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(dialog));
    std::string text = folder != nullptr ? folder : "";
    g_free(folder);
    return text;
}

// Answers the file chooser once act returns true, with response; done when the chooser has
// gone (GTK checks a pick before it lets the dialog end).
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

class TreeGridEditing : public cTreeGridWindowTest
{
protected:
    void SetUp() override
    {
        cTreeGridWindowTest::SetUp();
        model.setTable({"A", "B", "C"}, qvTreeGridTest::numberedCells(6, 3));
        model.editableColumns = {0, 1, 2};
    }
    // The window holds the keyboard focus itself: without it the display's focus follows
    // the pointer, and the editor would lose the focus (and commit) whenever the pointer
    // crosses windows.
    void makeEditingGrid(bool cellSelection = false)
    {
        makeGrid([cellSelection](wxTreeGridImpl& g) {
            g.editOnClick = true;
            g.cellSelection = cellSelection;
        });
        ASSERT_TRUE(xdotool({}));
        ASSERT_TRUE(qvtest::runMainLoopUntil([this] {
            return gtk_window_has_toplevel_focus(GTK_WINDOW(top->getGtkWidget())) != FALSE;
        }));
        qvtest::drainMainLoop();
    }
    // A press and release on a cell; dx keeps presses on one cell apart, so that they are
    // never taken as a double click.
    void click(unsigned row, unsigned column, int dx = 30)
    {
        int x = 0;
        int y = 0;
        cellWindowPoint(row, column, x, y, dx);
        clickAt(x, y);
    }
    GtkWidget* editor() { return data().getEditWidget()->getGtkWidget(); }
    std::string editorText() { return data().getEditWidget()->text(); }
    // Keys to the window, which hands them to its focus widget: the open editor.
    void type(const std::string& keys)
    {
        for (char key : keys)
            qvtest::typeKey(editor(), static_cast<guint>(key));
    }
    void key(guint value) { qvtest::typeKey(editor(), value); }
    calls editCalls() const
    {
        return callsOf({"treeGridVirtualSetStringValue", "treeGridVirtualTextEditorShown",
                        "treeGridVirtualSetIntegerValue", "treeGridVirtualToggleBooleanValue",
                        "treeGridVirtualPopupMenuShown"});
    }
};

// A click on an unselected text cell opens the editor on it; typed text and Return store it
// once, before the editor is reported closed; Return without a change stores nothing;
// Escape stores nothing and closes.
TEST_F(TreeGridEditing, ReturnAndEscape)
{
    makeEditingGrid();
    model.clearCalls();
    click(1, 0);
    ASSERT_TRUE(data().checkCellHasTextEditor(0, 1));
    EXPECT_EQ(editCalls(), (calls{"treeGridVirtualTextEditorShown(true)"}));
    EXPECT_EQ(editorText(), "r1c0");
    settle();
    // The paint placed the field over the cell.
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    data().getEditWidget()->getWidgetPositionAndSize(x, y, w, h);
    EXPECT_EQ(std::vector<int>({x, y, h}),
              std::vector<int>({grid->textMargin - grid->textMargin / 2, grid->rowHeight + 1,
                                grid->rowHeight - 2}));

    model.clearCalls();
    key(GDK_KEY_End);
    type("xy");
    ASSERT_EQ(editorText(), "r1c0xy");
    key(GDK_KEY_Return);
    EXPECT_EQ(editCalls(), (calls{"treeGridVirtualSetStringValue(0, 1, \"r1c0xy\")",
                                  "treeGridVirtualTextEditorShown(false)"}));
    EXPECT_FALSE(data().checkEditorIsOpen());
    EXPECT_EQ(model.cells[1][0], "r1c0xy");

    click(3, 1);
    ASSERT_TRUE(data().checkCellHasTextEditor(1, 3));
    model.clearCalls();
    key(GDK_KEY_Return);
    EXPECT_EQ(editCalls(), (calls{"treeGridVirtualTextEditorShown(false)"}));

    click(4, 1);
    ASSERT_TRUE(data().checkEditorIsOpen());
    model.clearCalls();
    key(GDK_KEY_End);
    type("z");
    key(GDK_KEY_Escape);
    EXPECT_EQ(editCalls(), (calls{"treeGridVirtualTextEditorShown(false)"}));
    EXPECT_FALSE(data().checkEditorIsOpen());
    EXPECT_FALSE(gtk_widget_get_visible(editor()));
    EXPECT_EQ(model.cells[4][1], "r4c1");
}

// A click on another editable cell commits the open edit, then edits that cell; a second
// click on the selected cell opens nothing; a Ctrl click never edits.
TEST_F(TreeGridEditing, ClicksCommitAndCtrlNeverEdits)
{
    makeEditingGrid(true);
    const auto cellSelected = [this](unsigned row, unsigned column) {
        return grid->cellSelectionSet[row * 3 + column] == true;
    };
    click(2, 0);
    key(GDK_KEY_End);
    type("q");
    model.clearCalls();
    click(5, 2);
    EXPECT_EQ(editCalls(), (calls{"treeGridVirtualSetStringValue(0, 2, \"r2c0q\")",
                                  "treeGridVirtualTextEditorShown(false)",
                                  "treeGridVirtualTextEditorShown(true)"}));
    EXPECT_TRUE(data().checkCellHasTextEditor(2, 5));
    key(GDK_KEY_Return);

    // The cell is selected now: the press schedules the deselection and edits nothing.
    ASSERT_TRUE(cellSelected(5, 2));
    model.clearCalls();
    click(5, 2, 60);
    EXPECT_FALSE(data().checkEditorIsOpen());
    EXPECT_TRUE(editCalls().empty());
    EXPECT_FALSE(cellSelected(5, 2));

    holdKey("ctrl");
    model.clearCalls();
    click(1, 1);
    EXPECT_FALSE(data().checkEditorIsOpen());
    EXPECT_TRUE(editCalls().empty());
    EXPECT_TRUE(cellSelected(1, 1));
}

// Text typed from outside into the real editor reaches the model.
TEST_F(TreeGridEditing, TypedByXdotool)
{
    makeEditingGrid();
    click(3, 0);
    ASSERT_TRUE(data().checkEditorIsOpen());
    ASSERT_TRUE(xdotool({"key", "End", "type", "--delay", "20", "ab"}));
    ASSERT_TRUE(qvtest::runMainLoopUntil([this] { return editorText() == "r3c0ab"; }));
    model.clearCalls();
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(qvtest::runMainLoopUntil([this] { return !data().checkEditorIsOpen(); }));
    EXPECT_EQ(editCalls(), (calls{"treeGridVirtualSetStringValue(0, 3, \"r3c0ab\")",
                                  "treeGridVirtualTextEditorShown(false)"}));
}

// A password cell is edited as invisible characters; the text still reaches the model. The
// next text cell shows its text again.
TEST_F(TreeGridEditing, PasswordCellsHideTheirText)
{
    model.columnTypes = {treeGridVirtual::data_password};
    makeEditingGrid();
    click(1, 0);
    ASSERT_TRUE(data().checkEditorIsOpen());
    EXPECT_TRUE(data().getEditWidget()->checkPasswordMode());
    EXPECT_FALSE(gtk_entry_get_visibility(GTK_ENTRY(editor())));
    key(GDK_KEY_End);
    type("7");
    model.clearCalls();
    key(GDK_KEY_Return);
    EXPECT_EQ(editCalls(), (calls{"treeGridVirtualSetStringValue(0, 1, \"r1c07\")",
                                  "treeGridVirtualTextEditorShown(false)"}));
    click(2, 1);
    ASSERT_TRUE(data().checkEditorIsOpen());
    EXPECT_FALSE(data().getEditWidget()->checkPasswordMode());
}

// A check box toggles on the press that selects its cell and again on a press on the
// selected cell.
TEST_F(TreeGridEditing, BoolTogglesOnEveryPress)
{
    model.columnTypes = {treeGridVirtual::data_bool};
    model.cells[1][0] = "0";
    makeEditingGrid(true);
    model.clearCalls();
    click(1, 0);
    EXPECT_EQ(model.cells[1][0], "1");
    EXPECT_TRUE(grid->cellSelectionSet[1 * 3 + 0]);
    click(1, 0, 60);
    EXPECT_EQ(model.cells[1][0], "0");
    EXPECT_EQ(editCalls(), (calls{"treeGridVirtualToggleBooleanValue(0, 1)",
                                  "treeGridVirtualToggleBooleanValue(0, 1)"}));
    EXPECT_FALSE(data().checkEditorIsOpen());
}

struct EnumCase
{
    const char* what;
    int item;  // -1: cancel
    calls expected;
};

// An enumeration of three with current 1 offers ids 12015 to 12017, the second ticked; a
// choice is stored as the cell's integer, a cancel stores nothing; the model hears the
// popup shown and gone either way.
TEST_F(TreeGridEditing, EnumerationPopup)
{
    model.columnTypes = {treeGridVirtual::data_text, treeGridVirtual::data_text,
                         treeGridVirtual::data_enumeration};
    model.enumTexts[2] = {"low", "mid", "high"};
    model.integerValues[{2, 1}] = 1;
    makeEditingGrid();
    const std::vector<EnumCase> cases = {
        {"cancel",
         -1,
         {"treeGridVirtualPopupMenuShown(true)", "treeGridVirtualPopupMenuShown(false)"}},
        {"third",
         2,
         {"treeGridVirtualPopupMenuShown(true)", "treeGridVirtualSetIntegerValue(2, 1, 2)",
          "treeGridVirtualPopupMenuShown(false)"}},
    };
    int dx = 10;
    for (const EnumCase& c : cases) {
        model.integerValues[{2, 1}] = 1;
        std::vector<std::string> labels;
        std::vector<bool> ticked;
        unsigned offered = 0;
        cScript script(
            [&]() {
                GtkWidget* open = qvtest::findOpenMenu();
                if (open == nullptr)
                    return false;
                offered = data().getMenuEntryCount();
                const std::vector<GtkWidget*> items = qvtest::menuItems(open);
                for (GtkWidget* item : items) {
                    labels.push_back(qvtest::menuItemLabel(item));
                    ticked.push_back(GTK_IS_CHECK_MENU_ITEM(item) &&
                                     gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item)));
                }
                if (c.item < 0)
                    gtk_menu_shell_cancel(GTK_MENU_SHELL(open));
                else
                    gtk_menu_shell_activate_item(GTK_MENU_SHELL(open), items[c.item], TRUE);
                return true;
            },
            []() {
                if (GtkWidget* open = qvtest::findOpenMenu())
                    gtk_menu_shell_cancel(GTK_MENU_SHELL(open));
            });
        model.clearCalls();
        click(1, 2, dx);
        dx += 20;
        EXPECT_FALSE(script.timedOut()) << c.what;
        EXPECT_EQ(labels, (std::vector<std::string>{"low", "mid", "high"})) << c.what;
        EXPECT_EQ(ticked, (std::vector<bool>{false, true, false})) << c.what;
        EXPECT_EQ(offered, 3u) << c.what;
        EXPECT_EQ(editCalls(), c.expected) << c.what;
    }
    EXPECT_EQ(data().getMenuEntryCount(), 0u);

    // Command ids end a popup too; once the popup's choice was taken nothing is stored.
    model.clearCalls();
    data().on_commandEvent(treeGridDataWindow::commandFirstMenuEntry + 1);
    EXPECT_EQ(editCalls(), (calls{"treeGridVirtualPopupMenuShown(false)"}));
}

struct ColourCase
{
    int response;
    unsigned picked;  // 0x00BBGGRR set in the dialog
    int64_t expected;
};

// A colour cell opens the colour dialog with the low 32 bits of its value; OK stores the
// picked colour with the alpha kept and the high word 0, a cancel stores the colour as it was.
TEST_F(TreeGridEditing, ColourDialog)
{
    model.columnTypes = {treeGridVirtual::data_colour};
    makeEditingGrid(true);
    const std::vector<ColourCase> cases = {
        {GTK_RESPONSE_OK, 0x00C08040, 0x80C08040},
        {GTK_RESPONSE_CANCEL, 0x00C08040, 0x80102030},
    };
    unsigned row = 1;
    for (const ColourCase& c : cases) {
        model.integerValues[{0, row}] = (int64_t{7} << 32) | 0x80102030;
        GdkColor preset{};
        cScript script(
            [&]() {
                GtkWidget* dialog = qvtest::findVisibleToplevel(GTK_TYPE_COLOR_SELECTION_DIALOG);
                if (dialog == nullptr)
                    return false;
                GtkColorSelection* selection =
                    GTK_COLOR_SELECTION(gtk_color_selection_dialog_get_color_selection(
                        GTK_COLOR_SELECTION_DIALOG(dialog)));
                gtk_color_selection_get_current_color(selection, &preset);
                GdkColor picked{};
                picked.red = static_cast<guint16>((c.picked & 0xFF) * 257);
                picked.green = static_cast<guint16>(((c.picked >> 8) & 0xFF) * 257);
                picked.blue = static_cast<guint16>(((c.picked >> 16) & 0xFF) * 257);
                gtk_color_selection_set_current_color(selection, &picked);
                gtk_dialog_response(GTK_DIALOG(dialog), c.response);
                return true;
            },
            cancelAnyDialog);
        model.clearCalls();
        click(row, 0);
        EXPECT_FALSE(script.timedOut());
        EXPECT_EQ(
            std::vector<unsigned>({preset.red / 256u, preset.green / 256u, preset.blue / 256u}),
            std::vector<unsigned>({0x30, 0x20, 0x10}));
        EXPECT_EQ(model.argumentsOf("treeGridVirtualSetIntegerValue"),
                  (std::vector<std::string>{"0, " + std::to_string(row) + ", " +
                                            std::to_string(c.expected)}));
        EXPECT_FALSE(data().checkEditorIsOpen());
        ++row;
    }
    // A press on the selected cell opens no dialog: its release only clears the selection.
    model.clearCalls();
    click(row - 1, 0, 60);
    EXPECT_EQ(model.countOf("treeGridVirtualSetIntegerValue"), 0u);
    EXPECT_FALSE(grid->cellSelectionSet[(row - 1) * 3]);
}

// A font cell stores a chosen description; a cancel stores nothing.
TEST_F(TreeGridEditing, FontDialog)
{
    model.columnTypes = {treeGridVirtual::data_font};
    makeEditingGrid();
    unsigned row = 1;
    for (int response : {GTK_RESPONSE_CANCEL, GTK_RESPONSE_OK}) {
        model.cells[row][0] = "Sans 12";
        std::string preset;
        cScript script(
            [&]() {
                GtkWidget* dialog = qvtest::findVisibleToplevel(GTK_TYPE_FONT_SELECTION_DIALOG);
                if (dialog == nullptr)
                    return false;
                GtkFontSelectionDialog* selection = GTK_FONT_SELECTION_DIALOG(dialog);
                gchar* name = gtk_font_selection_dialog_get_font_name(selection);
                preset = name != nullptr ? name : "";
                g_free(name);
                gtk_font_selection_dialog_set_font_name(selection, "Monospace 9");
                gtk_dialog_response(GTK_DIALOG(dialog), response);
                return true;
            },
            cancelAnyDialog);
        model.clearCalls();
        click(row, 0);
        EXPECT_FALSE(script.timedOut());
        EXPECT_EQ(preset, "Sans 12");
        EXPECT_EQ(model.argumentsOf("treeGridVirtualSetStringValue"),
                  response == GTK_RESPONSE_OK
                      ? std::vector<std::string>{"0, " + std::to_string(row) + ", \"Monospace 9\""}
                      : std::vector<std::string>{})
            << response;
        ++row;
    }
}

struct FileCase
{
    const char* what;
    treeGridVirtual::data_type type;
    std::string value;     // "$F/" the test folder
    std::string pick;      // "" cancels
    std::string expected;  // "-": nothing stored
};

// File cells: a value that names no file starts the chooser without a start file; a
// cancel keeps an existing-file cell and clears a file-or-empty cell; a pick is stored.
TEST_F(TreeGridEditing, FileDialogs)
{
    qvtest::cTemporaryDirectory folder;
    const std::string a = folder.writeFile("a.csv", "x\n");
    const std::string b = folder.writeFile("b.txt", "x\n");
    const std::vector<FileCase> cases = {
        {"existing file, cancel", treeGridVirtual::data_existing_file, "$F/none.csv", "", "-"},
        {"existing file, pick", treeGridVirtual::data_existing_file, "$F/a.csv", "$F/b.txt",
         "$F/b.txt"},
        {"file or empty, cancel", treeGridVirtual::data_file_or_empty, "$F/a.csv", "", ""},
        {"file or empty, empty stays", treeGridVirtual::data_file_or_empty, "", "", "-"},
    };
    const auto expand = [&](std::string text) {
        return text.rfind("$F", 0) == 0 ? folder.path() + text.substr(2) : text;
    };
    model.columnTypes = {treeGridVirtual::data_text};
    makeEditingGrid();
    unsigned row = 1;
    for (const FileCase& c : cases) {
        model.columnTypes = {c.type};
        grid->dataChanged(false, false);
        model.cells[row][0] = expand(c.value);
        std::string start = "unset";
        cScript script(answerChooser(
                           [&](GtkWidget* dialog) {
                               if (start == "unset")
                                   start = chooserFileName(dialog);
                               if (c.pick.empty())
                                   return true;
                               if (chooserFileName(dialog) != expand(c.pick)) {
                                   gtk_file_chooser_set_filename(GTK_FILE_CHOOSER(dialog),
                                                                 expand(c.pick).c_str());
                                   return false;
                               }
                               return true;
                           },
                           c.pick.empty() ? GTK_RESPONSE_CANCEL : GTK_RESPONSE_ACCEPT),
                       cancelAnyDialog);
        model.clearCalls();
        click(row, 0);
        EXPECT_FALSE(script.timedOut()) << c.what;
        if (c.value.find("none") != std::string::npos) {
            EXPECT_EQ(start, "") << c.what;
        }
        EXPECT_EQ(model.argumentsOf("treeGridVirtualSetStringValue"),
                  c.expected == "-" ? std::vector<std::string>{}
                                    : std::vector<std::string>{"0, " + std::to_string(row) +
                                                               ", \"" + expand(c.expected) + "\""})
            << c.what;
        ++row;
    }
}

// A directory cell chooses a folder (one that need not exist yet) starting at its value;
// an output-file cell proposes its file's name in its folder and a cancel clears it.
TEST_F(TreeGridEditing, DirectoryAndOutputFileDialogs)
{
    qvtest::cTemporaryDirectory folder;
    const std::string out = folder.writeFile("out.csv", "x\n");
    model.columnTypes = {treeGridVirtual::data_directory,
                         treeGridVirtual::data_output_file_or_empty};
    model.cells[1][0] = folder.path();
    model.cells[1][1] = out;
    makeEditingGrid();

    std::string startFolder;
    std::string title;
    cScript script(answerChooser(
                       [&](GtkWidget* dialog) {
                           if (chooserFolder(dialog) != folder.path())
                               return false;
                           title = gtk_window_get_title(GTK_WINDOW(dialog));
                           startFolder = chooserFolder(dialog);
                           gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), "new");
                           return true;
                       },
                       GTK_RESPONSE_ACCEPT),
                   cancelAnyDialog);
    model.clearCalls();
    click(1, 0);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(title, "Open Directory");
    EXPECT_EQ(startFolder, folder.path());
    EXPECT_EQ(model.argumentsOf("treeGridVirtualSetStringValue"),
              (std::vector<std::string>{"0, 1, \"" + folder / "new" + "\""}));

    std::string proposed;
    std::string saveFolder;
    cScript save(answerChooser(
                     [&](GtkWidget* dialog) {
                         if (chooserFolder(dialog) != folder.path())
                             return false;
                         saveFolder = chooserFolder(dialog);
                         proposed = gtk_file_chooser_get_action(GTK_FILE_CHOOSER(dialog)) ==
                                            GTK_FILE_CHOOSER_ACTION_SAVE
                                        ? "save"
                                        : "other";
                         return true;
                     },
                     GTK_RESPONSE_CANCEL),
                 cancelAnyDialog);
    model.clearCalls();
    click(1, 1, 50);
    EXPECT_FALSE(save.timedOut());
    EXPECT_EQ(saveFolder, folder.path());
    EXPECT_EQ(proposed, "save");
    EXPECT_EQ(model.argumentsOf("treeGridVirtualSetStringValue"),
              (std::vector<std::string>{"1, 1, \"\""}));
}

// A cell the model edits itself: its answer is stored when it changed the text, nothing
// when it declines; the press that selects and a press on the selected cell both edit.
TEST_F(TreeGridEditing, ModelEditedText)
{
    model.columnTypes = {treeGridVirtual::data_model_edited_text};
    makeEditingGrid();
    model.editedText = "edited";
    model.clearCalls();
    click(1, 0);
    EXPECT_EQ(model.argumentsOf("treeGridVirtualEditValueString"),
              (std::vector<std::string>{"0, 1, \"r1c0\""}));
    EXPECT_EQ(model.argumentsOf("treeGridVirtualSetStringValue"),
              (std::vector<std::string>{"0, 1, \"edited\""}));

    model.editedText.reset();
    model.clearCalls();
    click(1, 0, 60);
    EXPECT_EQ(model.countOf("treeGridVirtualEditValueString"), 1u);
    EXPECT_EQ(model.countOf("treeGridVirtualSetStringValue"), 0u);
}

// A data change that removes the edited row closes the editor without a call for that row;
// one that keeps it stores the edit.
TEST_F(TreeGridEditing, DataChangeWhileEditing)
{
    makeEditingGrid();
    click(5, 1);
    ASSERT_TRUE(data().checkCellHasTextEditor(1, 5));
    key(GDK_KEY_End);
    type("x");
    model.clearCalls();
    model.cells.resize(3);
    grid->dataChanged(false, false);
    EXPECT_FALSE(data().checkEditorIsOpen());
    EXPECT_EQ(editCalls(), (calls{"treeGridVirtualTextEditorShown(false)"}));
    for (const qvTreeGridTest::cModelCall& call : model.calls)
        EXPECT_EQ(call.arguments.find(", 5"), std::string::npos) << call.text();

    click(2, 1);
    ASSERT_TRUE(data().checkCellHasTextEditor(1, 2));
    key(GDK_KEY_End);
    type("y");
    model.clearCalls();
    grid->dataChanged(false, false);
    EXPECT_EQ(editCalls(), (calls{"treeGridVirtualSetStringValue(1, 2, \"r2c1y\")",
                                  "treeGridVirtualTextEditorShown(false)"}));
}

}  // namespace

}  // namespace tree_grid_editing_test
