// File-name field on a real display: the browse button, names chosen in the file dialog
// (answered from a timer inside its loop), what the owner is told, the history and the
// default folder.
#include <string>
#include <vector>

#include "support/gtk/gtk_answers.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/recording_widget.h"
#include "gui/widgets/base_widget/gtk/file_combo_box/qv_file_edit_combo_box_gtk.h"
#include "support/temporary_directory.h"

namespace qv_file_edit_combo_box_test
{

namespace
{

using qvtest::cGtkTest;
using qvtest::cRecordingWidget;
using qvtest::runMainLoopUntil;
using names = std::vector<std::string>;

class cFileEditComboBoxTest : public cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_FALSE(folder.path().empty());
        for (int i = 0; i < 3; ++i)
            files.push_back(folder.writeFile("log" + std::to_string(i) + ".csv", "x"));
        top = new cRecordingWidget(*root, nullptr, "owner");
    }
    void TearDown() override
    {
        delete top;
        cGtkTest::TearDown();
    }
    // Presses the browse button as a click would and answers the file chooser from inside
    // its loop: picks the files (none: cancels). The chooser may refuse a response while it
    // still loads the folder, so the answer is repeated until the chooser has gone.
    void browse(cQvGtkFileEditComboBox& field, const names& chosen)
    {
        bool answered = false;
        const auto openChooser = [] {
            return qvtest::findVisibleToplevel(GTK_TYPE_FILE_CHOOSER_DIALOG);
        };
        const qvtest::cScript answer(
            [&] {
                GtkWidget* chooser = openChooser();
                if (chooser == nullptr)
                    return answered;
                if (chosen.empty()) {
                    gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
                    answered = true;
                    return false;
                }
                GtkFileChooser* fileChooser = GTK_FILE_CHOOSER(chooser);
                if (!answered)
                    gtk_file_chooser_set_filename(fileChooser, chosen.front().c_str());
                answered = true;
                for (const auto& file : chosen)
                    gtk_file_chooser_select_filename(fileChooser, file.c_str());
                // Answered once every file shows as selected.
                GSList* selected = gtk_file_chooser_get_filenames(fileChooser);
                const size_t count = g_slist_length(selected);
                g_slist_free_full(selected, g_free);
                if (count >= chosen.size())
                    gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
                return false;
            },
            [&] {
                if (GtkWidget* chooser = openChooser())
                    gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
            });
        field.on_commandEvent(cQvGtkFileEditComboBox::getBrowseFileEventId());
        EXPECT_TRUE(answered);
        ASSERT_TRUE(qvtest::drainMainLoop());
    }
    names commands() const
    {
        names result;
        for (const auto& e : top->events)
            if (e.rfind("owner command", 0) == 0)
                result.push_back(e.substr(6));
        return result;
    }
    names history(cQvGtkFileEditComboBox& field)
    {
        names result;
        field.getRecentFiles(result);
        return result;
    }

    qvtest::cTemporaryDirectory folder;
    names files;
    cRecordingWidget* top = nullptr;
};

// Built with an empty button text and bitmap 0, the button shows bitmap 6 with the tool
// tip "Browse"; the field takes its children's commands itself.
TEST_F(cFileEditComboBoxTest, DefaultButton)
{
    auto* field = new cQvGtkFileEditComboBox(top, false, true, false, 0, qv3::cQvString(""));
    ASSERT_NE(field->button(), nullptr);
    EXPECT_EQ(field->button()->getBitmapId(), 6u);
    EXPECT_EQ(std::string(field->button()->getToolTipText()), "Browse");
    EXPECT_NE(field->lineEdit(), nullptr);
    EXPECT_EQ(field->combo(), nullptr);
    EXPECT_EQ(field->getWidgetLabel(), "cQvFileEditComboBox");
    auto* plain = new cQvGtkFileEditComboBox(top);
    EXPECT_EQ(plain->button(), nullptr);
    EXPECT_EQ(plain->getFileName(), "");
}

// Without a file-changed id a chosen name is only shown; with one the owner is told and
// the history takes the name; a cancelled dialog changes nothing.
TEST_F(cFileEditComboBoxTest, BrowseReportsAndFillsHistory)
{
    auto* quiet = new cQvGtkFileEditComboBox(top, true, true, false, 0, qv3::cQvString(""));
    browse(*quiet, {files[0]});
    EXPECT_EQ(quiet->getFileName(), files[0]);
    EXPECT_TRUE(commands().empty());
    EXPECT_TRUE(history(*quiet).empty());

    auto* field = new cQvGtkFileEditComboBox(top, true, true, false, 0, qv3::cQvString(""));
    field->setEventIdFileChanged(700);
    field->setEventRecentFilesChanged(701);
    browse(*field, {files[1]});
    EXPECT_EQ(field->getFileName(), files[1]);
    EXPECT_TRUE(runMainLoopUntil([&] { return commands().size() >= 2; }));
    EXPECT_EQ(commands(), (names{"command 700", "command 701"}));
    EXPECT_EQ(history(*field), (names{files[1]}));
    EXPECT_EQ(field->defaultDirectory(), folder.path());

    browse(*field, {});
    EXPECT_EQ(field->getFileName(), files[1]);
    EXPECT_EQ(commands().size(), 2u);
}

// With several files allowed the field shows the first pick, the file list holds the
// picks and the file-changed id comes before the multiple-files id.
TEST_F(cFileEditComboBoxTest, SeveralFilesAllowed)
{
    auto* field = new cQvGtkFileEditComboBox(top, false, true, false, 0, qv3::cQvString("Pick"));
    field->setEventIdFileChanged(700);
    field->setEventIdMultipleFilesOpened(702);
    browse(*field, {files[2]});
    EXPECT_EQ(field->fileList(), (names{files[2]}));
    EXPECT_EQ(field->getFileName(), files[2]);
    EXPECT_EQ(commands(), (names{"command 700", "command 702"}));
}

// The history: newest first, a listed name moves up without losing another, at most ten,
// an empty name is not stored; a longer list set from outside stays until the next update.
TEST_F(cFileEditComboBoxTest, History)
{
    auto* field = new cQvGtkFileEditComboBox(top, true, false, false, 0, qv3::cQvString(""));
    field->setEventIdFileChanged(700);
    for (int i = 1; i <= 11; ++i) {
        field->setFileName("/data/f" + std::to_string(i));
        field->adjustRecentFiles();
    }
    names expected;
    for (int i = 11; i >= 2; --i)
        expected.push_back("/data/f" + std::to_string(i));
    EXPECT_EQ(history(*field), expected);

    field->setFileName("/data/f5");
    field->adjustRecentFiles();
    EXPECT_EQ(history(*field).size(), 10u);
    EXPECT_EQ(history(*field).front(), "/data/f5");
    EXPECT_EQ(history(*field).back(), "/data/f2");

    field->setFileName("");
    field->adjustRecentFiles();
    EXPECT_EQ(history(*field).front(), "/data/f5");

    names fifteen;
    for (int i = 0; i < 15; ++i)
        fifteen.push_back("/other/g" + std::to_string(i));
    field->setRecentFiles(fifteen);
    EXPECT_EQ(history(*field), fifteen);
    EXPECT_EQ(field->defaultDirectory(), "/other");
    field->setFileName("/data/new");
    field->addCurrentToRecentFiles();
    EXPECT_TRUE(runMainLoopUntil([&] { return history(*field).size() == 10u; }));
    EXPECT_EQ(history(*field).front(), "/data/new");
    EXPECT_TRUE(commands().empty());
}

// setFileName: an existing folder or a file's folder becomes the default directory; a
// name that does not exist leaves it.
TEST_F(cFileEditComboBoxTest, DefaultDirectoryFollowsNames)
{
    auto* field = new cQvGtkFileEditComboBox(top, false, false, true, 0, qv3::cQvString(""));
    field->setDefaultDirectory("/start");
    field->setFileName(folder / "missing");
    EXPECT_EQ(field->defaultDirectory(), "/start");
    field->setFileName(files[2]);
    EXPECT_EQ(field->defaultDirectory(), folder.path());
    field->setFileName("/");
    EXPECT_EQ(field->defaultDirectory(), "/");
    EXPECT_EQ(field->getFileName(), "/");
    EXPECT_TRUE(commands().empty());
}

}  // namespace

}  // namespace qv_file_edit_combo_box_test
