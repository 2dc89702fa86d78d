// The editor panel in a real window: recent files, keys through xdotool, menu states with
// and without a buffer, status messages an owner takes, drops, opening a file a tab holds,
// the timers, the exit flow, and pictures of both forms.
#include <gtest/gtest.h>

#include <fstream>

#include "editor/app/find_replace_dialog.h"
#include "editor/app/goto_line_dialog.h"
#include "editor/app/text_editor_panel_fixture.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_menu_bar.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "gui/widgets/sidebar/custom_status_bar_impl.h"
#include "editor/app/editor_page_fixture.h"

namespace qv_text_editor_test
{

using text_editor_panel_fixture::cPanelWindow;
using textEditorAction::act_type;
namespace ids = qvTextEditor;

constexpr int panelAllFlags =
    ids::flag_tool_bar | ids::flag_menu_bar | ids::flag_notebook | ids::flag_sidebar;
constexpr int panelSinglePage = ids::flag_tool_bar | ids::flag_menu_bar;

class EditorPanel : public cPanelWindow
{
protected:
    bool menuEnabled(long id)
    {
        qvMenuBar::cItem* item = panel->getMenuBar()->findMenuEntry(id);
        return item != nullptr && gtk_widget_is_sensitive(item->menuItem) != FALSE;
    }
    bool menuChecked(long id)
    {
        qvMenuBar::cItem* item = panel->getMenuBar()->findMenuEntry(id);
        return item != nullptr && GTK_IS_CHECK_MENU_ITEM(item->menuItem) &&
               gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item->menuItem)) != FALSE;
    }
    bool updateMenus()
    {
        panel->updateMenuActivation();
        return qvtest::drainMainLoop();
    }
    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// 30 recorded files give 30 entries, newest first, and "Other ..."; entry 0 opens the newest;
// "Open File" makes way for the "Recent Files" button.
TEST_F(EditorPanel, RecentFilesMenuListsNewestFirstAndOpensEntryZero)
{
    build(panelSinglePage);
    std::vector<std::string> files;
    for (int i = 0; i < 31; ++i)
        files.push_back(folder.writeFile("r" + std::to_string(i) + ".sp",
                                         "* file " + std::to_string(i) + "\n"));
    for (const std::string& file : files)
        panel->updateRecentFiles(file);
    const qv3::cQvMenuEntry* menu = panel->getToolBar()->findButtonMenu(ids::id_recent_files);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->children.size(), 31u) << "30 kept at most, and Other ...";
    EXPECT_EQ(std::string(menu->children.front().label), "r30.sp");
    EXPECT_EQ(menu->children.front().commandId, ids::id_first_recent_file);
    EXPECT_EQ(std::string(menu->children[29].label), "r1.sp");
    EXPECT_EQ(std::string(menu->children.back().label), "Other ...");
    EXPECT_EQ(menu->children.back().commandId, ids::id_recent_files);
    EXPECT_FALSE(panel->getToolBar()
                     ->findButton(ids::id_open_file)
                     ->boxSizerVirtualCheckWidgetIsVisibleToSizer());

    panel->on_commandEvent(ids::id_first_recent_file);
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(buffer()->getFileName(), files.back());
    EXPECT_EQ(buffer()->GetTextStd(), "* file 30\n");
}

// Ctrl+G opens the goto-line bar and leaves the key to the buffer; Ctrl+S saves and takes
// the key; typed text reaches the file only through the save.
TEST_F(EditorPanel, ControlKeysOpenTheGotoBarAndSave)
{
    build(panelSinglePage);
    const std::string path = folder.writeFile("k.sp", "line\n");
    ASSERT_TRUE(open(path));
    EXPECT_FALSE(panel->ctrlAndKeyPressed('g')) << "the key stays unused";
    ASSERT_NE(panel->getGotoLineDialog(), nullptr);
    EXPECT_TRUE(panel->getGotoLineDialog()->checkBarIsShown());
    static_cast<void>(panel->executeAction(act_type::act_hide_bars));
    ASSERT_TRUE(qvtest::drainMainLoop());

    ASSERT_TRUE(typeIntoBuffer({"key", "ctrl+Home", "type", "x"}));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return buffer()->GetModify(); }));
    EXPECT_EQ(readFile(path), "line\n");
    ASSERT_TRUE(xdotool({"key", "ctrl+s"}));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return readFile(path) == "xline\n"; }))
        << readFile(path);
    EXPECT_FALSE(buffer()->GetModify());
    EXPECT_EQ(buffer()->GetTextStd(), "xline\n") << "Ctrl+S was taken, not typed";

    ASSERT_TRUE(xdotool({"key", "ctrl+g"}));
    ASSERT_TRUE(
        qvtest::runMainLoopUntil([&] { return panel->getGotoLineDialog()->checkBarIsShown(); }));
    EXPECT_TRUE(panel->ctrlAndKeyPressed('S'));
}

// A modified buffer without a name cannot be saved as it is, only under a name; with no
// buffer (a notebook without pages) the Edit entries, "Save File", "Save File As" and "Read
// Only" are disabled and a shown find bar goes.
TEST_F(EditorPanel, MenuStatesFollowTheBuffer)
{
    build(panelSinglePage);
    ASSERT_TRUE(typeIntoBuffer({"type", "abc"}));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return buffer()->GetModify(); }));
    ASSERT_TRUE(updateMenus());
    EXPECT_FALSE(menuEnabled(ids::id_save_file));
    EXPECT_TRUE(menuEnabled(ids::id_save_file_as));
    EXPECT_FALSE(menuEnabled(ids::id_read_only)) << "no file name";
    EXPECT_TRUE(menuEnabled(ids::id_undo));
    EXPECT_FALSE(panel->getToolBar()->getFlagButtonEnabled(ids::id_save_file));

    // The unsaved text is asked about before another file comes in: let it go (the open
    // finishes after the answer).
    const std::string path = folder.writeFile("m.sp", "m\n");
    const auto seen = answerDialog([&] { static_cast<void>(open(path)); }, "Close");
    EXPECT_TRUE(seen.shown);
    ASSERT_EQ(buffer()->getFileName(), path);
    ASSERT_TRUE(typeIntoBuffer({"type", "z"}));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return buffer()->GetModify(); }));
    ASSERT_TRUE(updateMenus());
    EXPECT_TRUE(menuEnabled(ids::id_save_file));
    EXPECT_TRUE(panel->getToolBar()->getFlagButtonEnabled(ids::id_save_file));
    EXPECT_TRUE(menuEnabled(ids::id_read_only));
    static_cast<void>(panel->executeAction(act_type::act_set_read_only));
    ASSERT_TRUE(updateMenus());
    EXPECT_TRUE(menuChecked(ids::id_read_only));
}

TEST_F(EditorPanel, WithoutABufferEditEntriesAreDisabledAndTheFindBarHides)
{
    build(panelAllFlags);
    ASSERT_TRUE(open(folder.writeFile("f.sp", "find me\n")));
    static_cast<void>(panel->executeAction(act_type::act_show_find_bar));
    ASSERT_TRUE(qvtest::drainMainLoop());
    ASSERT_NE(panel->getFindReplaceDialog(), nullptr);
    ASSERT_TRUE(panel->getFindReplaceDialog()->checkBarIsShown());

    pages().closeAllNotebookPages(true);
    ASSERT_TRUE(qvtest::drainMainLoop());
    ASSERT_EQ(buffer(), nullptr);
    for (long id :
         {ids::id_undo, ids::id_redo, ids::id_cut, ids::id_copy, ids::id_paste, ids::id_uppercase,
          ids::id_lowercase, ids::id_find_in_file, ids::id_find_next, ids::id_find_previous,
          ids::id_find_and_replace, ids::id_save_file, ids::id_save_file_as, ids::id_read_only})
        EXPECT_FALSE(menuEnabled(id)) << id;
    EXPECT_TRUE(menuEnabled(ids::id_open_file));
    EXPECT_TRUE(menuEnabled(ids::id_new_file));
    EXPECT_FALSE(panel->getFindReplaceDialog()->checkBarIsShown());
}

// The panel's own messages go to the owner (act 74); a buffer's reports reach the owner
// first, and only those it leaves are printed on the panel's status line. Bad paths are
// printed at once.
TEST_F(EditorPanel, StatusMessagesTheOwnerTakesStayOffTheStatusLine)
{
    settings.flagStatusBarShown = true;
    build(panelSinglePage);
    const std::string path = folder.writeFile("s.sp", "s\n");
    ASSERT_TRUE(open(path));
    ASSERT_GE(owner.count(act_type::act_status_message), 1u);
    EXPECT_EQ(std::string(owner.reports.back().getStringArgument(0)), "Opened file \"%%\".");
    EXPECT_EQ(std::string(owner.reports.back().getStringArgument(1)), path);

    const auto report = [&](const std::string& text) {
        cQvTextEditorAction message(act_type::act_status_message, text, path, 1);
        panel->getSinglePage()->textEditorVirtualExecuteCallBackAction(message);
    };
    owner.handleStatusMessages = true;
    report("Taken \"%%\".");
    EXPECT_EQ(panel->getStatusBar()->getMessageText().find("Taken"), std::string::npos);
    owner.handleStatusMessages = false;
    report("Left \"%%\".");
    EXPECT_NE(panel->getStatusBar()->getMessageText().find("Left"), std::string::npos)
        << panel->getStatusBar()->getMessageText();

    EXPECT_FALSE(panel->openFile(folder / "missing.sp", false, false, -1));
    EXPECT_NE(panel->getStatusBar()->getMessageText().find("doesn't exist"), std::string::npos);
    EXPECT_FALSE(panel->openFile(folder.path(), false, false, -1));
    EXPECT_NE(panel->getStatusBar()->getMessageText().find("is not a file"), std::string::npos);
}

// A drop of three files opens three tabs in notebook mode and the first file only with one
// page; other formats are refused.
TEST_F(EditorPanel, DroppedFilesOpenPerMode)
{
    const std::string a = folder.writeFile("a.sp", "a\n");
    const std::string b = folder.writeFile("b.sp", "b\n");
    const std::string c = folder.writeFile("c.sp", "c\n");
    const std::string uris = "file://" + a + "\r\nfile://" + b + "\r\nfile://" + c + "\r\n";
    for (const int flags : {panelAllFlags, panelSinglePage}) {
        SCOPED_TRACE(flags);
        delete top;
        settings = cQvScintillaConfiguration();
        build(flags);
        EXPECT_FALSE(
            panel->on_drop(1, 1, "text/plain", uris.c_str(), static_cast<unsigned>(uris.size())));
        EXPECT_TRUE(panel->on_drop(1, 1, "text/uri-list", uris.c_str(),
                                   static_cast<unsigned>(uris.size())));
        ASSERT_TRUE(qvtest::drainMainLoop());
        if (flags == panelAllFlags) {
            EXPECT_EQ(tabTexts(), (std::vector<std::string>{"a.sp", "b.sp", "c.sp"}));
        } else {
            EXPECT_EQ(buffer()->getFileName(), a);
        }
    }
}

// Opening the file a tab holds brings that tab to the front and adds none.
TEST_F(EditorPanel, OpeningAnOpenFileShowsItsTab)
{
    build(panelAllFlags);
    const std::string a = folder.writeFile("a.sp", "a\n");
    ASSERT_TRUE(open(a));
    ASSERT_TRUE(open(folder.writeFile("b.sp", "b\n")));
    int current = -1;
    ASSERT_TRUE(pages().getCurrentNotebookPageIndex(current));
    EXPECT_EQ(current, 1);
    ASSERT_TRUE(open(a));
    EXPECT_EQ(pages().getNbOfNotebookPages(), 2);
    ASSERT_TRUE(pages().getCurrentNotebookPageIndex(current));
    EXPECT_EQ(current, 0);
    EXPECT_EQ(buffer()->getFileName(), a);
}

// Timer 11209 lets a buffer with the focus check its file; 11205 styles only while the CPU
// estimate stays below 0.02.
TEST_F(EditorPanel, TimersCheckFilesAndStyleWhenIdle)
{
    build(panelSinglePage);
    std::string netlist;
    for (int i = 0; i < 20000; ++i)
        netlist += "R" + std::to_string(i) + " n" + std::to_string(i) + " 0 1k\n";
    const std::string path = folder.writeFile("t.sp", netlist);
    ASSERT_TRUE(open(path));
    const long long styledBefore = buffer()->GetEndStyled();
    ASSERT_LT(styledBefore, buffer()->GetLength());
    panel->setCpuLoadEstimate([] { return 0.5; });
    panel->on_timerEvent(ids::id_timer_background_styling);
    EXPECT_EQ(buffer()->GetEndStyled(), styledBefore);
    panel->setCpuLoadEstimate([] { return 0.01; });
    panel->on_timerEvent(ids::id_timer_background_styling);
    EXPECT_GT(buffer()->GetEndStyled(), styledBefore);

    // The file changes on disk: only a buffer with the focus asks.
    ASSERT_TRUE(typeIntoBuffer({}));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return buffer()->checkBufferHasFocus(); }));
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "changed\n";
    }
    const auto changedTime = std::filesystem::last_write_time(path) + std::chrono::seconds(5);
    std::filesystem::last_write_time(path, changedTime);
    owner.reports.clear();
    // The question is a modal dialog: keep the text.
    const auto seen =
        answerDialog([&] { panel->on_timerEvent(ids::id_timer_check_files); }, "Cancel");
    EXPECT_TRUE(seen.shown);
    EXPECT_GE(owner.count(act_type::act_file_changed), 1u);
}

// "Exit" with nothing unsaved tells the owner at once (act 107); Ctrl+Q runs the same flow
// after the key's handling, and with an unsaved buffer asks first.
TEST_F(EditorPanel, ExitAndControlQRunTheCloseFlow)
{
    build(panelSinglePage);
    panel->on_commandEvent(ids::id_exit);
    EXPECT_EQ(owner.count(act_type::act_close_editor), 1u);
    EXPECT_EQ(owner.count(act_type::act_ctrl_q), 0u);

    const std::string path = folder.writeFile("q.sp", "q\n");
    ASSERT_TRUE(open(path));
    ASSERT_TRUE(typeIntoBuffer({"type", "w"}));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return buffer()->GetModify(); }));
    owner.reports.clear();
    const auto seen = answerDialog([&] { ASSERT_TRUE(xdotool({"key", "ctrl+q"})); }, "Save");
    EXPECT_TRUE(seen.shown) << "unsaved text is asked about";
    ASSERT_TRUE(
        qvtest::runMainLoopUntil([&] { return owner.count(act_type::act_close_editor) == 1; }));
    EXPECT_EQ(readFile(path), "wq\n");
}

// Pictures of the notebook form with a sidebar and of the single-page form.
TEST_F(EditorPanel, Pictures)
{
    const std::string path = folder.writeFile("picture.sp", "* a netlist\nR1 a b 1k\n.end\n");
    for (const int flags : {panelAllFlags, panelSinglePage}) {
        delete top;
        settings = cQvScintillaConfiguration();
        build(flags);
        panel->createRecentFiles();
        ASSERT_TRUE(open(path));
        ASSERT_TRUE(qvtest::drainMainLoop());
        EXPECT_TRUE(editor_page_fixture::saveScreenShot(
            gtk_widget_get_window(top->getGtkWidget()),
            flags == panelAllFlags ? "editor_panel_notebook_sidebar" : "editor_panel_single_page"));
    }
}

}  // namespace qv_text_editor_test
