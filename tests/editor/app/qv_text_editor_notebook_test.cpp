// The editor notebook inside a panel in a real window: page ids, tab texts and tool tips,
// the message logger tab, the last tab's removal, the tab menu, searching across tabs, and
// closing with unsaved pages answered in the real dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/app/text_editor_panel_fixture.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"

namespace qv_text_editor_notebook_test
{

using text_editor_panel_fixture::cPanelWindow;
using textEditorAction::act_type;
namespace ids = qvTextEditor;

class EditorNotebook : public cPanelWindow
{
protected:
    void SetUp() override
    {
        cPanelWindow::SetUp();
        if (HasFatalFailure())
            return;
        build(ids::flag_tool_bar | ids::flag_menu_bar | ids::flag_notebook | ids::flag_sidebar);
    }
    bool newPage()
    {
        cQvTextEditorAction add(act_type::act_new_page);
        const bool added = panel->executeAction(add);
        return qvtest::drainMainLoop() && added;
    }
    // Text typed at the start of the current page, until it is modified.
    bool typeInto(const std::string& text)
    {
        return typeIntoBuffer({"key", "ctrl+Home", "type", text}) &&
               qvtest::runMainLoopUntil([&] { return buffer()->GetModify(); });
    }
    int currentTab() const
    {
        int current = -1;
        return pages().getCurrentNotebookPageIndex(current) ? current : -1;
    }
    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// Pages are numbered in creation order and a number is never given again.
TEST_F(EditorNotebook, PageIdsAreNeverReused)
{
    ASSERT_TRUE(newPage());
    ASSERT_TRUE(newPage());
    EXPECT_EQ(tabTexts(), (std::vector<std::string>{"New File", "New File"}));
    EXPECT_EQ(pages().getEditorPage(0)->getUniqueId(), 1u);
    EXPECT_EQ(pages().getEditorPage(1)->getUniqueId(), 2u);
    pages().closeAllNotebookPages(false);
    ASSERT_TRUE(qvtest::drainMainLoop());
    ASSERT_EQ(pages().getNbOfNotebookPages(), 0);
    ASSERT_TRUE(newPage());
    EXPECT_EQ(pages().getEditorPage(0)->getUniqueId(), 3u);
    EXPECT_EQ(pages().getEditorPage(0)->getScintilla()->getUniqueId(), 3u);
    int tabIndex = -1;
    EXPECT_EQ(pages().getEditorPageFromId(1, tabIndex), nullptr);
    EXPECT_EQ(pages().getEditorPageFromId(3, tabIndex), pages().getEditorPage(0));
    EXPECT_EQ(tabIndex, 0);
}

// The tab shows the file name with the path as tool tip, "* " while modified; saving takes
// the mark away.
TEST_F(EditorNotebook, TabTextFollowsFileAndModification)
{
    const std::string path = folder.writeFile("a.sp", "a\n");
    ASSERT_TRUE(open(path));
    EXPECT_EQ(tabTexts(), std::vector<std::string>{"a.sp"});
    GtkWidget* label = pages().getTab(0)->label;
    ASSERT_NE(label, nullptr);
    gchar* tip = gtk_widget_get_tooltip_text(label);
    EXPECT_EQ(std::string(tip != nullptr ? tip : ""), path);
    g_free(tip);
    EXPECT_EQ(settings.currentFiles, (std::set<std::string>{path}));

    ASSERT_TRUE(typeInto("x"));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
        return tabTexts() == std::vector<std::string>{"* a.sp"};
    })) << tabTexts().front();
    EXPECT_EQ(pages().getNotebookPageLabel(pages().getEditorPage(0)), "a.sp");
    ASSERT_TRUE(xdotool({"key", "ctrl+s"}));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
        return tabTexts() == std::vector<std::string>{"a.sp"};
    })) << tabTexts().front();
    EXPECT_EQ(readFile(path), "xa\n");
}

// Act 20 shows the logger tab once; making it current sets the active page to 2 and tells
// the panel (106). Removing the last tab clears the menu flags and sends 106.
TEST_F(EditorNotebook, MessageLoggerTabAndTheLastTab)
{
    ASSERT_TRUE(open(folder.writeFile("l.sp", "l\n")));
    static_cast<void>(panel->executeAction(act_type::act_show_message_logger));
    ASSERT_TRUE(qvtest::drainMainLoop());
    static_cast<void>(pages().switchToNotebookTab(0));
    owner.reports.clear();
    static_cast<void>(panel->executeAction(act_type::act_show_message_logger));
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(tabTexts(), (std::vector<std::string>{"l.sp", "Message Logger"}));
    EXPECT_EQ(currentTab(), 1);
    EXPECT_EQ(pages().getCurrentEditorPage(), nullptr);
    EXPECT_EQ(settings.menuActivation.activePage, 2);
    EXPECT_GE(owner.count(act_type::act_menu_activation_changed), 1u);

    cQvTextEditorAction line(act_type::act_log_message, "a logged line", 1);
    static_cast<void>(panel->executeAction(line));

    settings.menuActivation.flagModified = true;
    owner.reports.clear();
    pages().closeAllNotebookPages(true);
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(pages().getNbOfNotebookPages(), 0);
    EXPECT_EQ(settings.menuActivation, qvScintillaConfiguration::cMenuActivationFlag());
    EXPECT_GE(owner.count(act_type::act_menu_activation_changed), 1u);
    EXPECT_TRUE(pages().getEditorPages().empty());
}

// The tab menu of an unmodified tab beside a modified one: "Save" disabled, "Save All"
// enabled, then a separator; "Save All" saves the other page.
TEST_F(EditorNotebook, TabMenuOffersSaveAndSaveAll)
{
    const std::string a = folder.writeFile("a.sp", "a\n");
    ASSERT_TRUE(open(a));
    ASSERT_TRUE(typeInto("m"));
    ASSERT_TRUE(open(folder.writeFile("b.sp", "b\n")));
    qv3::cQvMenuEntry menu;
    ASSERT_TRUE(pages().createContextMenu(1, menu));
    const auto save =
        std::find_if(menu.children.begin(), menu.children.end(),
                     [](const qv3::cQvMenuEntry& entry) { return entry.commandId == 11451; });
    ASSERT_NE(save, menu.children.end());
    EXPECT_EQ(std::string(save->label), "Save");
    EXPECT_FALSE(save->flagEnabled);
    ASSERT_LT(save + 2, menu.children.end());
    EXPECT_EQ(std::string((save + 1)->label), "Save All");
    EXPECT_TRUE((save + 1)->flagEnabled);
    EXPECT_EQ((save + 2)->entryType, qv3::qvMenuEntry::entry_separator);

    pages().on_commandEvent(11452);
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(readFile(a), "ma\n");
    EXPECT_EQ(tabTexts(), (std::vector<std::string>{"a.sp", "b.sp"}));
}

// Find next over all files: not in the current tab, on through the next tabs, wrapping to
// the first; a detached page is passed over; the switch sends no act 92.
TEST_F(EditorNotebook, SearchAcrossTabsWrapsAndSkipsDetachedPages)
{
    ASSERT_TRUE(open(folder.writeFile("first.sp", "x\nneedle\n")));
    ASSERT_TRUE(open(folder.writeFile("detached.sp", "needle\n")));
    ASSERT_TRUE(open(folder.writeFile("current.sp", "nothing\n")));
    ASSERT_TRUE(open(folder.writeFile("last.sp", "nothing either\n")));
    cQvScintillaDetached* detached = pages().getEditorPage(1);
    pages().detachNotebookPage(1);
    ASSERT_TRUE(qvtest::drainMainLoop());
    ASSERT_TRUE(detached->getFlagDetached());
    static_cast<void>(pages().switchToNotebookTab(1));
    ASSERT_TRUE(qvtest::drainMainLoop());
    ASSERT_EQ(pages().getCurrentEditorPage()->getShortFileName(), "current.sp");

    settings.findReplace.dialog.currentSearchText = "needle";
    ASSERT_TRUE(settings.findReplace.dialog.flagAllOpenFiles);
    owner.reports.clear();
    cQvTextEditorAction find(act_type::act_find_next);
    static_cast<void>(panel->executeAction(find));
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_TRUE(find.flagHandled);
    EXPECT_EQ(currentTab(), 0);
    EXPECT_EQ(pages().getCurrentEditorPage()->getShortFileName(), "first.sp");
    EXPECT_EQ(buffer()->GetSelectedTextStd(), "needle");
    EXPECT_EQ(owner.count(act_type::act_focus_current_buffer), 0u);
    EXPECT_TRUE(detached->getScintilla()->GetSelectedTextStd().empty());

    settings.findReplace.dialog.currentSearchText = "absent";
    cQvTextEditorAction none(act_type::act_find_next);
    static_cast<void>(panel->executeAction(none));
    EXPECT_FALSE(none.flagHandled);
}

// Close all with two unmodified pages and a modified one: the two go at once, the dialog
// lists the modified page's label and path; "Save" saves and closes it, "Cancel" keeps it and
// drops the pending close.
TEST_F(EditorNotebook, CloseAllAsksAboutTheModifiedPage)
{
    for (const std::string answer : {"Save", "Cancel"}) {
        SCOPED_TRACE(answer);
        const std::string modified = folder.writeFile("m.sp", "m\n");
        ASSERT_TRUE(open(folder.writeFile("u1.sp", "1\n")));
        ASSERT_TRUE(open(modified));
        ASSERT_TRUE(typeInto("z"));
        ASSERT_TRUE(open(folder.writeFile("u2.sp", "2\n")));
        ASSERT_EQ(pages().getNbOfNotebookPages(), 3);
        const auto seen = answerDialog([&] { pages().closeAllNotebookPages(false); }, answer);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.rows, std::vector<std::string>{"m.sp|" + modified});
        if (answer == "Save") {
            EXPECT_EQ(pages().getNbOfNotebookPages(), 0);
            EXPECT_EQ(readFile(modified), "zm\n");
        } else {
            EXPECT_EQ(tabTexts(), std::vector<std::string>{"* m.sp"});
            EXPECT_EQ(pages().getPendingAction().commandId, act_type::act_none);
            EXPECT_EQ(readFile(modified), "m\n");
            cQvTextEditorAction clear(act_type::act_pending_clear);
            static_cast<void>(panel->executeAction(clear));
            pages().closeAllNotebookPages(true);
            ASSERT_TRUE(qvtest::drainMainLoop());
        }
    }
}

// Act 24 with a modified page is not handled at once; after "Save" (saved) or "Close" (not
// saved) the panel hears 109 and its owner 107; "Cancel" ends the flow.
TEST_F(EditorNotebook, CloseFilesAnswersThenTellsTheOwner)
{
    for (const std::string answer : {"Save", "Close", "Cancel"}) {
        SCOPED_TRACE(answer);
        const std::string path = folder.writeFile("c.sp", "c\n");
        ASSERT_TRUE(open(path));
        ASSERT_TRUE(typeInto("q"));
        owner.reports.clear();
        bool handled = true;
        const auto seen = answerDialog(
            [&] { handled = panel->executeAction(act_type::act_query_close); }, answer);
        EXPECT_FALSE(handled);
        ASSERT_TRUE(seen.shown);
        ASSERT_TRUE(qvtest::drainMainLoop());
        if (answer == "Cancel") {
            EXPECT_EQ(owner.only({act_type::act_may_close, act_type::act_close_editor}).size(), 0u);
            EXPECT_EQ(readFile(path), "c\n");
        } else {
            EXPECT_EQ(owner.only({act_type::act_may_close, act_type::act_close_editor}),
                      (std::vector<uint32_t>{act_type::act_may_close, act_type::act_close_editor}));
            EXPECT_EQ(readFile(path), answer == "Save" ? "qc\n" : "c\n");
        }
        // The host would remove the editor now; the pages go by force.
        pages().closeAllNotebookPages(true);
        ASSERT_TRUE(qvtest::drainMainLoop());
        ASSERT_EQ(pages().getNbOfNotebookPages(), 0);
    }
}

// Files changed on disk are reported with their tab text (the buffer counts the change as a
// modification), or the short name of a detached page; vanished files only for pages that are
// tabs. Each with its path and page id.
TEST_F(EditorNotebook, ChangedAndVanishedFilesByTabAndDetachedPage)
{
    const std::string tab = folder.writeFile("tab.sp", "t\n");
    const std::string away = folder.writeFile("away.sp", "a\n");
    ASSERT_TRUE(open(tab));
    ASSERT_TRUE(open(away));
    pages().detachNotebookPage(1);
    ASSERT_TRUE(qvtest::drainMainLoop());
    for (const std::string& path : {tab, away}) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "changed\n";
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) +
                                                   std::chrono::seconds(5));
    }
    cQvTextEditorAction changed(act_type::act_file_changed);
    pages().getFilesThatChangedOnDisk(changed);
    std::vector<std::string> texts(changed.stringArguments.begin(), changed.stringArguments.end());
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"* tab.sp", away, tab, "away.sp"}));
    EXPECT_EQ(changed.intArguments.size(), 2u);

    std::filesystem::remove(tab);
    std::filesystem::remove(away);
    cQvTextEditorAction vanished(act_type::act_file_missing);
    pages().getFilesThatDoNoLongerExist(vanished);
    EXPECT_EQ(
        std::vector<std::string>(vanished.stringArguments.begin(), vanished.stringArguments.end()),
        (std::vector<std::string>{"* tab.sp", tab}));
    EXPECT_EQ(vanished.intArguments, std::vector<int64_t>{1});
}

// A detached page reports to its notebook: its window goes with the notebook.
TEST_F(EditorNotebook, DetachedWindowsGoWithTheNotebook)
{
    ASSERT_TRUE(open(folder.writeFile("d.sp", "d\n")));
    pages().detachNotebookPage(0);
    ASSERT_TRUE(qvtest::drainMainLoop());
    ASSERT_EQ(qvtest::visibleToplevels(GTK_TYPE_WINDOW).size(), 2u);
    delete top;
    top = nullptr;
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_TRUE(qvtest::visibleToplevels(GTK_TYPE_WINDOW).empty());
}

}  // namespace qv_text_editor_notebook_test
