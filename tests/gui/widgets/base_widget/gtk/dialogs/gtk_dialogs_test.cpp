// The standard GTK dialogs, answered by a script from a timer inside their modal loop:
// file chooser start position, picks, filters and cancel; colour and font selection.
#include "gui/widgets/base_widget/gtk/dialogs/gtk_dialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/gtk/gtk_answers.h"
#include "support/gtk/gtk_test.h"
#include "support/temporary_directory.h"

namespace gtk_dialogs_test
{

namespace
{

using qv3::qvDialogBoxes::cOpenMultipleFilesDialog;
using qvtest::chooserFileName;
using qvtest::chooserFolder;
using qvtest::chooserNameField;
using qvtest::cScript;

std::string currentFilterName(GtkWidget* dialog)
{
    GtkFileFilter* filter = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(dialog));
    const gchar* name = filter != nullptr ? gtk_file_filter_get_name(filter) : nullptr;
    return name != nullptr ? name : "";
}

// The process's temporary home folder (GTK reads HOME once) and a folder with two files in
// it for each test.
class GtkDialogsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { home = qvtest::useTemporaryHomeFolder(); }

    void SetUp() override
    {
        ASSERT_TRUE(qvtest::initGtk()) << "no display: run the GUI tests under xvfb-run";
        ASSERT_FALSE(home.empty());
        folder = testFolder.path();
        ASSERT_FALSE(folder.empty());
        for (const char* name : {"a.csv", "b.txt"})
            testFolder.writeFile(name, "x\n");
    }

    // Answers the file chooser once it shows: when act returns true, with response; done
    // when the chooser has gone (GTK checks a name to save before it lets the dialog end).
    static std::function<bool()> answerChooser(std::function<bool(GtkWidget*)> act, int response)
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
    static void cancelAnyDialog()
    {
        if (GtkWidget* dialog = qvtest::findVisibleToplevel(GTK_TYPE_DIALOG))
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    }

    static inline std::string home;
    qvtest::cTemporaryDirectory testFolder;
    std::string folder;
    gtkDialogs dialogs;
};

struct StartCase
{
    const char* what;
    bool openExisting;
    bool directory;
    std::string folder;  // "$F" is the test folder, "$H" the home folder
    std::string fileName;
    GtkFileChooserAction action;
    std::string expectedFolder;
    std::string expectedName;  // save mode: the proposed name; open mode: the selection
};

// Where the chooser starts and what it proposes, per mode; "~" and an empty folder of a
// directory chooser start in the home folder.
TEST_F(GtkDialogsTest, ChooserStartsWhereAsked)
{
    const std::vector<StartCase> cases = {
        {"open in folder", true, false, "$F", "", GTK_FILE_CHOOSER_ACTION_OPEN, "$F", ""},
        {"open a file", true, false, "", "$F/a.csv", GTK_FILE_CHOOSER_ACTION_OPEN, "$F",
         "$F/a.csv"},
        {"directory of a file", true, true, "/usr", "$F/a.csv",
         GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "$F", ""},
        {"directory of a folder", true, true, "", "$F", GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "$F",
         ""},
        {"directory at ~", true, true, "~", "", GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "$H", ""},
        {"directory without folder", true, true, "", "", GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER,
         "$H", ""},
        {"create below ~", false, true, "~", "", GTK_FILE_CHOOSER_ACTION_CREATE_FOLDER, "$H", ""},
        {"open at ~/", true, false, "~/", "", GTK_FILE_CHOOSER_ACTION_OPEN, "$H", ""},
        {"save in folder", false, false, "$F", "new.csv", GTK_FILE_CHOOSER_ACTION_SAVE, "$F",
         "new.csv"},
    };
    const auto expand = [this](std::string text) {
        if (text.rfind("$F", 0) == 0)
            text = folder + text.substr(2);
        else if (text.rfind("$H", 0) == 0)
            text = home + text.substr(2);
        return text;
    };
    for (const StartCase& c : cases) {
        cOpenMultipleFilesDialog request;
        request.flagOpenExisting = c.openExisting;
        request.flagMultiple = false;
        request.flagDirectory = c.directory;
        request.title = c.what;
        request.folder = expand(c.folder);
        request.fileName = expand(c.fileName);
        std::string title, seenFolder, seenName;
        GtkFileChooserAction action = GTK_FILE_CHOOSER_ACTION_OPEN;
        const bool expectSelection = c.openExisting && !c.expectedName.empty();
        cScript script(answerChooser(
                           [&](GtkWidget* dialog) {
                               // Folder and selection follow the folder load.
                               if (chooserFolder(dialog).empty() ||
                                   (expectSelection && chooserFileName(dialog).empty()))
                                   return false;
                               title = gtk_window_get_title(GTK_WINDOW(dialog));
                               action = gtk_file_chooser_get_action(GTK_FILE_CHOOSER(dialog));
                               seenFolder = chooserFolder(dialog);
                               if (!c.openExisting && !c.directory)
                                   seenName = chooserNameField(dialog);
                               else if (expectSelection)
                                   seenName = chooserFileName(dialog);
                               return true;
                           },
                           GTK_RESPONSE_CANCEL),
                       cancelAnyDialog);
        EXPECT_TRUE(dialogs.openMultipleExistingFilesDialog(request)) << c.what;
        EXPECT_FALSE(script.timedOut()) << c.what;
        EXPECT_EQ(title, c.what);
        EXPECT_EQ(action, c.action) << c.what;
        EXPECT_EQ(seenFolder, expand(c.expectedFolder)) << c.what;
        EXPECT_EQ(seenName, expand(c.expectedName)) << c.what;
        EXPECT_TRUE(request.fileNames.empty()) << c.what;
    }
}

// Accepting a save chooser gives the folder and the typed name; the accepted filter is
// remembered and preselected by the next chooser of the same object.
TEST_F(GtkDialogsTest, SaveAcceptsNameAndRemembersFilter)
{
    cOpenMultipleFilesDialog request;
    request.initForCsvExport(folder);
    request.fileNames = {"stale"};
    cScript script(answerChooser(
                       [this](GtkWidget* dialog) {
                           GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
                           if (chooserFolder(dialog) != folder)
                               return false;
                           GSList* filters = gtk_file_chooser_list_filters(chooser);
                           if (g_slist_length(filters) == 3)
                               gtk_file_chooser_set_filter(
                                   chooser, GTK_FILE_FILTER(g_slist_nth_data(filters, 1)));
                           g_slist_free(filters);
                           gtk_file_chooser_set_current_name(chooser, "out.csv");
                           return true;
                       },
                       GTK_RESPONSE_ACCEPT),
                   cancelAnyDialog);
    ASSERT_TRUE(dialogs.openMultipleExistingFilesDialog(request));
    EXPECT_EQ(request.fileNames, (std::vector<std::string>{folder + "/out.csv"}));
    EXPECT_EQ(dialogs.getLastFilterName(), "TXT Files");

    cOpenMultipleFilesDialog again;
    again.initForCsvExport(folder);
    std::string preselected;
    cScript second(answerChooser(
                       [&](GtkWidget* dialog) {
                           preselected = currentFilterName(dialog);
                           return true;
                       },
                       GTK_RESPONSE_CANCEL),
                   cancelAnyDialog);
    ASSERT_TRUE(dialogs.openMultipleExistingFilesDialog(again));
    EXPECT_EQ(preselected, "TXT Files");
    EXPECT_TRUE(again.fileNames.empty());
    // A cancelled chooser leaves the remembered filter alone.
    EXPECT_EQ(dialogs.getLastFilterName(), "TXT Files");
}

// Several existing files come back in the chooser's order.
TEST_F(GtkDialogsTest, OpenSeveralFiles)
{
    cOpenMultipleFilesDialog request;
    request.flagMultiple = true;
    request.folder = folder;
    // The chooser selects only what its folder view has loaded: select all until both
    // files are picked.
    cScript script(answerChooser(
                       [this](GtkWidget* dialog) {
                           GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
                           GSList* names = gtk_file_chooser_get_filenames(chooser);
                           const guint count = g_slist_length(names);
                           g_slist_free_full(names, g_free);
                           if (count == 2)
                               return true;
                           if (chooserFolder(dialog) == folder)
                               gtk_file_chooser_select_all(chooser);
                           return false;
                       },
                       GTK_RESPONSE_ACCEPT),
                   cancelAnyDialog);
    ASSERT_TRUE(dialogs.openMultipleExistingFilesDialog(request));
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(request.fileNames, (std::vector<std::string>{folder + "/a.csv", folder + "/b.txt"}));
}

// One existing file: accepted it replaces the output, cancelled the output stays.
TEST_F(GtkDialogsTest, OpenOneFileOrKeepTheOutput)
{
    struct Case
    {
        int response;
        std::string expected;
    };
    for (const Case& c :
         {Case{GTK_RESPONSE_ACCEPT, folder + "/a.csv"}, Case{GTK_RESPONSE_CANCEL, "previous"},
          Case{GTK_RESPONSE_DELETE_EVENT, "previous"}}) {
        std::string chosen = "previous";
        cScript script(
            answerChooser([](GtkWidget* dialog) { return !chooserFileName(dialog).empty(); },
                          c.response),
            cancelAnyDialog);
        EXPECT_TRUE(dialogs.openFileDialog(folder + "/a.csv", chosen));
        EXPECT_FALSE(script.timedOut());
        EXPECT_EQ(chosen, c.expected) << c.response;
    }
}

struct ColourCase
{
    unsigned colour;
    int response;
    unsigned picked;  // 0x00BBGGRR set in the dialog before answering
    unsigned expected;
};

// The colour dialog starts with the given colour; OK gives the picked red, green and
// blue with the given alpha byte; Cancel and closing keep the given colour.
TEST_F(GtkDialogsTest, ColourDialog)
{
    const std::vector<ColourCase> cases = {
        {0x00102030, GTK_RESPONSE_OK, 0x00C08040, 0x00C08040},
        {0x80102030, GTK_RESPONSE_OK, 0x00C08040, 0x80C08040},
        {0xFF0000FF, GTK_RESPONSE_OK, 0x0000FF00, 0xFF00FF00},
        {0x80102030, GTK_RESPONSE_CANCEL, 0x00C08040, 0x80102030},
        {0x80102030, GTK_RESPONSE_DELETE_EVENT, 0x00C08040, 0x80102030},
    };
    for (const ColourCase& c : cases) {
        GdkColor preset{};
        cScript script(
            [&]() {
                GtkWidget* dialog = qvtest::findVisibleToplevel(GTK_TYPE_COLOR_SELECTION_DIALOG);
                if (dialog == nullptr)
                    return false;
                EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog)), "Choose colour");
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
        unsigned chosen = 0x12345678;
        EXPECT_TRUE(dialogs.openColourDialog(c.colour, chosen));
        EXPECT_FALSE(script.timedOut());
        EXPECT_EQ(chosen, c.expected) << std::hex << c.colour << " " << c.response;
        EXPECT_EQ(preset.red >> 8, c.colour & 0xFF);
        EXPECT_EQ(preset.green >> 8, (c.colour >> 8) & 0xFF);
        EXPECT_EQ(preset.blue >> 8, (c.colour >> 16) & 0xFF);
    }
}

// The font dialog starts with the given description; OK and Apply take the selected
// one, Cancel keeps the given one.
TEST_F(GtkDialogsTest, FontDialog)
{
    struct Case
    {
        int response;
        std::string expected;
    };
    for (const Case& c :
         {Case{GTK_RESPONSE_OK, "Monospace 9"}, Case{GTK_RESPONSE_APPLY, "Monospace 9"},
          Case{GTK_RESPONSE_CANCEL, "Sans 12"}}) {
        std::string preset;
        cScript script(
            [&]() {
                GtkWidget* dialog = qvtest::findVisibleToplevel(GTK_TYPE_FONT_SELECTION_DIALOG);
                if (dialog == nullptr)
                    return false;
                EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog)), "Select Font");
                GtkFontSelectionDialog* selection = GTK_FONT_SELECTION_DIALOG(dialog);
                gchar* name = gtk_font_selection_dialog_get_font_name(selection);
                preset = name != nullptr ? name : "";
                g_free(name);
                gtk_font_selection_dialog_set_font_name(selection, "Monospace 9");
                gtk_dialog_response(GTK_DIALOG(dialog), c.response);
                return true;
            },
            cancelAnyDialog);
        std::string chosen;
        EXPECT_TRUE(dialogs.openFontDialog("Sans 12", chosen));
        EXPECT_FALSE(script.timedOut());
        EXPECT_EQ(preset, "Sans 12");
        EXPECT_EQ(chosen, c.expected) << c.response;
    }
}

}  // namespace

}  // namespace gtk_dialogs_test
