// File-name field on a real display: the browse button, names chosen in the file dialog
// (answered from a timer inside its loop), what the owner is told, the history and the
// default folder.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "gtk_test_support.h"
#include "gui/widgets/base_widget/gtk/qv_file_edit_combo_box_gtk.h"

namespace
{

using qvtest::cGtkTest;
using qvtest::cRecordingWidget;
using qvtest::runMainLoopFor;
using qvtest::runMainLoopUntil;
using names = std::vector<std::string>;

// Answers the next file chooser from a timer: picks the files (none: cancels).
struct cChooserAnswer
{
    names files;
    bool answered = false;
    int polls = 0;

    static GtkWidget* openChooser()
    {
        GtkWidget* found = nullptr;
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item != nullptr && found == nullptr; item = item->next)
            if (GTK_IS_FILE_CHOOSER_DIALOG(item->data) &&
                gtk_widget_get_visible(GTK_WIDGET(item->data)))
                found = GTK_WIDGET(item->data);
        g_list_free(windows);
        return found;
    }
    // The chooser may refuse a response while it still loads the folder: the answer is
    // repeated until the chooser has gone.
    static gboolean tick(gpointer data)
    {
        auto* self = static_cast<cChooserAnswer*>(data);
        GtkWidget* chooser = openChooser();
        if (chooser == nullptr) {
            if (self->answered)
                return FALSE;
            return ++self->polls < 250;
        }
        if (++self->polls > 500)
            return FALSE;
        if (self->files.empty()) {
            gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
        } else {
            GtkFileChooser* fileChooser = GTK_FILE_CHOOSER(chooser);
            if (!self->answered)
                gtk_file_chooser_set_filename(fileChooser, self->files.front().c_str());
            self->answered = true;
            for (const auto& file : self->files)
                gtk_file_chooser_select_filename(fileChooser, file.c_str());
            // Answered once every file shows as selected.
            GSList* selected = gtk_file_chooser_get_filenames(fileChooser);
            const size_t count = g_slist_length(selected);
            g_slist_free_full(selected, g_free);
            if (count < self->files.size())
                return TRUE;
            gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
        }
        self->answered = true;
        return TRUE;
    }
};

class cFileEditComboBoxTest : public cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        char pattern[] = "/tmp/qv_file_combo_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        for (int i = 0; i < 3; ++i) {
            files.push_back(folder + "/log" + std::to_string(i) + ".csv");
            std::ofstream(files.back()) << "x";
        }
        top = new cRecordingWidget(*root, nullptr, "owner");
    }
    void TearDown() override
    {
        delete top;
        for (const auto& file : files)
            std::remove(file.c_str());
        rmdir(folder.c_str());
        cGtkTest::TearDown();
    }
    // Presses the browse button as a click would and answers the dialog.
    void browse(cQvGtkFileEditComboBox& field, const names& chosen)
    {
        cChooserAnswer answer{chosen};
        g_timeout_add(20, cChooserAnswer::tick, &answer);
        field.on_commandEvent(cQvGtkFileEditComboBox::getBrowseFileEventId());
        EXPECT_TRUE(answer.answered);
        runMainLoopFor(30);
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

    std::string folder;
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
    EXPECT_EQ(field->defaultDirectory(), folder);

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
    field->setFileName(folder + "/missing");
    EXPECT_EQ(field->defaultDirectory(), "/start");
    field->setFileName(files[2]);
    EXPECT_EQ(field->defaultDirectory(), folder);
    field->setFileName("/");
    EXPECT_EQ(field->defaultDirectory(), "/");
    EXPECT_EQ(field->getFileName(), "/");
    EXPECT_TRUE(commands().empty());
}

}  // namespace
