// The editor's file dialogs in real modal windows, answered by keys and clicks through
// xdotool from inside their modal loop: message, table, buttons, default button, result
// act with the request's page ids, Escape without a result, the message width, a picture of
// each dialog; the "Save File As" chooser.
#include <gtest/gtest.h>

#include <memory>

#include "editor/app/editor_page_fixture.h"
#include "editor/app/qv_text_editor_dialogs.h"
#include "support/gtk/gtk_answers.h"
#include "support/temporary_directory.h"

namespace qv_text_editor_dialogs_test
{

using editor_page_fixture::cActRecorder;
using qvTextEditorDialogs::cTextEditDialogTextAndButtons;
using textEditorAction::act_type;
using strings = std::vector<std::string>;

// What a dialog showed.
struct cShownDialog
{
    std::string title;
    std::string message;
    bool tableShown = false;
    strings rows;  // "label|path" per row
    strings buttons;
    std::string defaultButton;
    int messageWidth = 0;
};

class EditorFileDialogs : public qvtest::cGtkTest
{
protected:
    static void SetUpTestSuite() { qvtest::useTemporaryHomeFolder(); }
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        top = new gtkQvTopWidget(*root, nullptr, 500, 300);
        host = new qvtest::cRecordingWidget(top, "host");
        host->resizeWidget(0, 0, 500, 300);
        top->showWidget();
        gtk_widget_show_all(top->getGtkWidget());
        ASSERT_TRUE(qvtest::drainMainLoop());
        dialogs = std::make_unique<cQvTextEditorDialogs>(host, settings, owner);
        existing = folder.writeFile("a.sp", "* a\n");
        missing = folder.path() + "/missing.sp";
    }
    void TearDown() override
    {
        dialogs.reset();
        delete top;
        cGtkTest::TearDown();
    }

    // The body of the one dialog on screen, once its window is mapped.
    cTextEditDialogTextAndButtons* shownBody() const
    {
        if (dialogs->getOpenDialogs().size() != 1)
            return nullptr;
        auto* body =
            dynamic_cast<cTextEditDialogTextAndButtons*>(dialogs->getOpenDialogs().begin()->second);
        return body != nullptr && body->checkWidgetIsShown() ? body : nullptr;
    }
    static cShownDialog look(cTextEditDialogTextAndButtons& body)
    {
        cShownDialog seen;
        GtkWidget* window = gtk_widget_get_toplevel(body.getGtkWidget());
        seen.title = gtk_window_get_title(GTK_WINDOW(window));
        seen.message = std::string(body.getTextPart()->getMessage()->getLabel());
        qvTextEditorDialogs::cTextEditDialogFileList& table = *body.getTextPart()->getFileList();
        seen.tableShown = table.boxSizerVirtualCheckWidgetIsVisibleToSizer();
        for (unsigned row = 0; row < table.treeGridVirtualGetNumberOfRows(); ++row)
            seen.rows.push_back(std::string(table.treeGridVirtualGetValue(0, row)) + "|" +
                                std::string(table.treeGridVirtualGetValue(1, row)));
        for (size_t i = 0; i < body.buttonBar->size(); ++i)
            seen.buttons.push_back((*body.buttonBar)[i]->getWidgetLabel());
        if (auto* button = body.buttonBar->findButton(body.defaultButtonId))
            seen.defaultButton = button->getWidgetLabel();
        seen.messageWidth = body.getTextPart()->width;
        return seen;
    }
    // Runs the request; while its dialog is shown, looks at it, takes its picture and
    // answers: "Return" or "Escape" as a key, anything else clicks the button so labelled.
    bool run(cQvTextEditorAction& request, const std::string& answer, cShownDialog& seen,
             const std::string& pictureName)
    {
        bool answered = false;
        qvtest::cScript script(
            [&] {
                cTextEditDialogTextAndButtons* body = shownBody();
                if (answered)
                    return body == nullptr;
                if (body == nullptr || !qvtest::drainMainLoop(50))
                    return false;
                seen = look(*body);
                GtkWidget* window = gtk_widget_get_toplevel(body->getGtkWidget());
                editor_page_fixture::saveScreenShot(gtk_widget_get_window(window), pictureName);
                const std::string id = qvtest::xWindowId(gtk_widget_get_window(window));
                if (answer == "Return" || answer == "Escape") {
                    qvtest::startXdotool({"windowfocus", "--sync", id, "key", answer});
                } else {
                    GtkWidget* button = qvtest::findButtonLabelled(window, answer);
                    int x = 0, y = 0;
                    if (button == nullptr || !qvtest::widgetCentreOnScreen(button, x, y))
                        return false;
                    qvtest::startXdotool({"windowfocus", "--sync", id, "mousemove",
                                          std::to_string(x), std::to_string(y), "click", "1"});
                }
                answered = true;
                return false;
            },
            [] {
                if (GtkWidget* dialog = qvtest::findVisibleToplevel(GTK_TYPE_DIALOG))
                    gtk_widget_destroy(dialog);
            });
        const bool shown = dialogs->executeAction(request);
        EXPECT_FALSE(script.timedOut());
        return shown;
    }

    cQvScintillaConfiguration settings;
    cActRecorder owner{settings};
    qvtest::cTemporaryDirectory folder;
    std::string existing;
    std::string missing;
    gtkQvTopWidget* top = nullptr;
    qvtest::cRecordingWidget* host = nullptr;
    std::unique_ptr<cQvTextEditorDialogs> dialogs;
};

// Every message, table and button set; the default button answers Return with the request's
// page ids, a click answers its own act, Escape answers nothing.
TEST_F(EditorFileDialogs, MessagesButtonsAndAnswers)
{
    const std::string A = existing;
    const std::string M = missing;
    const strings saveOne = {"Close", "Cancel", "Save"};
    const strings saveOneAs = {"Close", "Cancel", "Save As"};
    const strings changed = {"Overwrite", "Save As", "Reload", "Close", "Cancel"};
    struct cCase
    {
        const char* what;
        uint32_t act;
        strings files;
        std::vector<int64_t> ids;
        const char* title;
        std::string message;
        bool tableShown;
        strings rows;
        strings buttons;
        const char* defaultButton;
        const char* answer;
        uint32_t result;  // 0: none
    };
    const std::vector<cCase> cases = {
        {"one existing file",
         138,
         {"", A},
         {7},
         "File Has Not Be Saved",
         "The file a.sp has not been saved.",
         false,
         {},
         saveOne,
         "Save",
         "Return",
         147},
        {"one file not on disk",
         138,
         {"", M},
         {7},
         "File Has Not Be Saved",
         "The file missing.sp has not been saved.",
         false,
         {},
         saveOneAs,
         "Save As",
         "Return",
         149},
        {"no file",
         138,
         {"", ""},
         {2},
         "File Has Not Be Saved",
         "The current file has not been saved.",
         false,
         {},
         saveOneAs,
         "Save As",
         "Cancel",
         151},
        {"a page label",
         138,
         {"tab 1", A},
         {3},
         "File Has Not Be Saved",
         "The following files have not been saved.",
         true,
         {"tab 1|" + A},
         saveOne,
         "Save",
         "Close",
         153},
        {"a path alone",
         5,
         {M},
         {},
         "File Has Not Be Saved",
         "The file missing.sp has not been saved.",
         false,
         {},
         saveOne,
         "Save",
         "Escape",
         0},
        {"several: one pair",
         140,
         {"t1", A},
         {},
         "Files Have Not Been Saved",
         "The following file has not been saved.",
         true,
         {"t1|" + A},
         saveOne,
         "Save",
         "Return",
         159},
        {"several: two pairs",
         140,
         {"t1", A, "t2", M},
         {},
         "Files Have Not Been Saved",
         "The following files have not been saved.",
         true,
         {"t1|" + A, "t2|" + M},
         saveOne,
         "Save",
         "Close",
         161},
        {"gone: one pair",
         142,
         {"t1", M},
         {4},
         "File No Longer Exists",
         "The following file does no longer exist.",
         true,
         {"t1|" + M},
         {"Save As", "Cancel"},
         "Save As",
         "Return",
         149},
        {"gone: a path alone",
         142,
         {M},
         {4},
         "File No Longer Exists",
         "The following file does no longer exist.",
         true,
         {},
         {"Save As", "Cancel"},
         "Save As",
         "Cancel",
         165},
        {"gone: two pairs",
         142,
         {"t1", M, "t2", M},
         {4, 5},
         "File No Longer Exists",
         "The following files do no longer exist.",
         true,
         {"t1|" + M, "t2|" + M},
         {"Save As", "Cancel"},
         "Save As",
         "Escape",
         0},
        {"changed: a path alone",
         144,
         {A},
         {9},
         "File Changed",
         "The file a.sp changed on disk.",
         false,
         {},
         changed,
         "Reload",
         "Return",
         163},
        {"changed: two pairs",
         144,
         {"t1", A, "t2", A},
         {1, 2},
         "File Changed",
         "The following files changed on disk.",
         true,
         {"t1|" + A, "t2|" + A},
         changed,
         "Reload",
         "Close",
         155},
        {"changed: no file",
         144,
         {""},
         {1},
         "File Changed",
         "The current file changed on disk.",
         false,
         {},
         changed,
         "Reload",
         "Overwrite",
         147},
    };
    int picture = 0;
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cQvTextEditorAction request(c.act);
        for (const std::string& file : c.files)
            request.stringArguments.emplace_back(file);
        request.intArguments = c.ids;
        owner.reports.clear();
        cShownDialog seen;
        EXPECT_TRUE(run(request, c.answer, seen, "editor_dialog_" + std::to_string(picture++)));
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.message, c.message);
        EXPECT_EQ(seen.tableShown, c.tableShown);
        if (c.tableShown)
            EXPECT_EQ(seen.rows, c.rows);
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_EQ(seen.defaultButton, c.defaultButton);
        EXPECT_TRUE(dialogs->getOpenDialogs().empty());
        if (c.result == 0) {
            EXPECT_TRUE(owner.reports.empty()) << ::testing::PrintToString(owner.acts());
            continue;
        }
        ASSERT_EQ(owner.acts(), std::vector<uint32_t>{c.result});
        EXPECT_EQ(owner.reports.front().intArguments, c.ids);
    }
}

// A message part with a short text is 350 pixels wide; a file list shows whole pairs only.
TEST_F(EditorFileDialogs, MessageWidthAndWholePairs)
{
    auto* part = new qvTextEditorDialogs::cTextEditDialogTextAndBitmap(host);
    part->setLabel(4, "Short.");
    part->getFileList()->hideWidget();
    part->computeMinSize();
    EXPECT_EQ(part->minimumWidth, 350);
    part->getFileList()->setFileList({"a", "b", "c"});
    EXPECT_EQ(part->getFileList()->treeGridVirtualGetNumberOfRows(), 1u);
    EXPECT_EQ(std::string(part->getFileList()->treeGridVirtualGetColHeaderLabel(0)), "Page Label");
    EXPECT_EQ(std::string(part->getFileList()->treeGridVirtualGetColHeaderLabel(1)), "File Path");
}

// No dialog without a parent, nor for a gone or changed file request without files; a
// result carries the ids of its request, whatever it carried before.
TEST_F(EditorFileDialogs, RequestsWithoutDialog)
{
    for (uint32_t act : {142u, 144u}) {
        cQvTextEditorAction request(act);
        request.intArguments = {3};
        EXPECT_FALSE(dialogs->executeAction(request)) << act;
        EXPECT_EQ(dialogs->getSavedIds(), std::vector<int64_t>{3});
    }
    cQvTextEditorAction unknown(act_type::act_find_next);
    EXPECT_FALSE(dialogs->executeAction(unknown));
    EXPECT_TRUE(dialogs->getSavedIds().empty());
    cQvTextEditorAction answer(act_type::act_answer_reload, 99LL, 98LL);
    dialogs->textEditorVirtualExecuteCallBackAction(answer);
    EXPECT_TRUE(owner.reports.back().intArguments.empty());

    cQvTextEditorDialogs orphan(nullptr, settings, owner);
    cQvTextEditorAction request(act_type::act_show_save_one_dialog, existing, 1LL);
    EXPECT_FALSE(orphan.executeAction(request));
    EXPECT_TRUE(owner.reports.size() == 1);
}

// "Save File As": the chooser starts at the file's folder with its name; an accepted file
// goes to the owner as act 88, a cancelled chooser sends nothing.
TEST_F(EditorFileDialogs, SaveAsChooser)
{
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "cancelled");
        owner.reports.clear();
        qvtest::cChooserAnswer chooser(folder.path(), "b.sp", accept);
        cQvTextEditorAction request(act_type::act_save_file_as, existing);
        EXPECT_FALSE(dialogs->executeAction(request));
        EXPECT_FALSE(chooser.timedOut());
        EXPECT_EQ(chooser.title, "Save File As");
        EXPECT_EQ(chooser.startFolder, folder.path());
        if (!accept) {
            EXPECT_TRUE(owner.reports.empty());
            continue;
        }
        ASSERT_EQ(owner.acts(), std::vector<uint32_t>{act_type::act_save_to_chosen_file});
        EXPECT_EQ(std::string(owner.reports.front().getStringArgument(0)), folder.path() + "/b.sp");
    }
}

}  // namespace qv_text_editor_dialogs_test
