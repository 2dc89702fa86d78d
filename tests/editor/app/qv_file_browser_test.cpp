// The file browser on the sidebar of a panel in a real window: the home folder at start,
// the base-directory buttons, favourites and recent files edited through the real popup
// menus (answered from inside their loop), opening from the groups, the minimum width.
#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/app/qv_file_browser.h"
#include "editor/app/text_editor_panel_fixture.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"

namespace qv_file_browser_test
{

using text_editor_panel_fixture::cPanelWindow;
using textEditorAction::act_type;
namespace ids = qvFileBrowser;

class EditorFileBrowser : public cPanelWindow
{
protected:
    void SetUp() override
    {
        cPanelWindow::SetUp();
        if (HasFatalFailure())
            return;
        build(qvTextEditor::flag_tool_bar | qvTextEditor::flag_notebook |
              qvTextEditor::flag_sidebar);
        panel->createRecentFiles();
        ASSERT_NE(panel->getFileBrowser(), nullptr);
        ASSERT_TRUE(qvtest::drainMainLoop());
    }
    cQvFileBrowser& browser() const { return *panel->getFileBrowser(); }
    wxFileBrowserTreeGrid& grid() const { return *browser().getGrid(); }
    bool buttonEnabled(long id) const { return browser().getButtonBar()->getFlagButtonEnabled(id); }
    // Shows a menu through show and picks the entry at index (-1 dismisses it); the number
    // of entries shown, -1 when no menu came.
    int pick(const std::function<bool()>& show, int index)
    {
        qvtest::cMenuAnswer answer(index);
        if (!show())
            return -1;
        EXPECT_TRUE(answer.answered);
        EXPECT_TRUE(qvtest::drainMainLoop());
        return answer.itemCount;
    }
    static std::vector<std::string> labels(const qv3::cQvMenuEntry& menu)
    {
        std::vector<std::string> texts;
        for (const qv3::cQvMenuEntry& entry : menu.children)
            texts.push_back(std::string(entry.label) + (entry.flagEnabled ? "" : " (off)"));
        return texts;
    }
};

// At start the base directory is the home folder and its button is off; at the root "Base
// Directory Up" is off; below it, on.
TEST_F(EditorFileBrowser, BaseDirectoryStartsAtHomeAndButtonsFollow)
{
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(grid().baseDirectory, qv3::cQvFilePath(home).name());
    EXPECT_FALSE(buttonEnabled(ids::id_home_directory));
    EXPECT_TRUE(buttonEnabled(ids::id_directory_up));
    EXPECT_FALSE(buttonEnabled(ids::id_directory_down));

    ASSERT_TRUE(grid().initialize("/"));
    EXPECT_FALSE(buttonEnabled(ids::id_directory_up));
    EXPECT_TRUE(buttonEnabled(ids::id_home_directory));
    browser().on_commandEvent(ids::id_home_directory);
    EXPECT_EQ(grid().baseDirectory, qv3::cQvFilePath(home).name());

    browser().on_commandEvent(ids::id_directory_up);
    EXPECT_EQ(grid().baseDirectory, qv3::cQvFilePath(home).getParentPath().name());
    EXPECT_TRUE(buttonEnabled(ids::id_home_directory));
}

// A folder added to the favourites twice is there twice and goes with one removal; every
// change marks the settings modified; clearing the groups works from their headings.
TEST_F(EditorFileBrowser, FavouritesAndRecentFilesThroughTheMenus)
{
    const std::string sub = folder.makeDirectory("sub");
    for (int round = 0; round < 2; ++round) {
        settings.flagModified = false;
        EXPECT_EQ(pick([&] { return browser().showFileMenu(sub); }, 1), 2);
        EXPECT_TRUE(settings.flagModified);
    }
    EXPECT_EQ(labels(browser().getLastMenu()),
              (std::vector<std::string>{"Use As Base Directory", "Add To Favorites"}));
    EXPECT_EQ(settings.favorites, (std::list<std::string>{sub, sub}));

    settings.flagModified = false;
    EXPECT_EQ(pick([&] { return browser().showSpecialFileMenu(sub, ids::group_favorites); }, 0), 1);
    EXPECT_EQ(labels(browser().getLastMenu()), std::vector<std::string>{"Remove From Favorites"});
    EXPECT_TRUE(settings.favorites.empty());
    EXPECT_TRUE(settings.flagModified);

    // A folder row that is the base directory cannot become it again.
    EXPECT_EQ(pick([&] { return browser().showFileMenu(grid().baseDirectory); }, -1), 2);
    EXPECT_EQ(labels(browser().getLastMenu()).front(), "Use As Base Directory (off)");

    // A recent file elsewhere: its folder becomes the base directory.
    const std::string file = folder.writeFile("recent.sp", "r\n");
    panel->updateRecentFiles(file);
    EXPECT_EQ(pick([&] { return browser().showSpecialFileMenu(file, ids::group_recent_files); }, 0),
              2);
    EXPECT_EQ(grid().baseDirectory, folder.path());
    EXPECT_EQ(
        pick([&] { return browser().showSpecialFileMenu(file, ids::group_recent_files); }, -1), 2);
    EXPECT_EQ(labels(browser().getLastMenu()).front(), "Use Parent Path As Base Directory (off)");

    settings.favorites = {file};
    for (const auto& [group, list] : {std::pair{ids::group_favorites, &settings.favorites},
                                      std::pair{ids::group_recent_files, &settings.recentFiles}}) {
        settings.flagModified = false;
        EXPECT_EQ(pick([&, group = group] { return browser().showSpecialExpanderMenu(group); }, 0),
                  1)
            << group;
        EXPECT_TRUE(list->empty()) << group;
        EXPECT_TRUE(settings.flagModified) << group;
    }
    EXPECT_FALSE(browser().showSpecialExpanderMenu(ids::group_computer)) << "no menu at all";
    EXPECT_FALSE(browser().showSpecialExpanderMenu(ids::group_current_files));
    EXPECT_FALSE(browser().showFileMenu(folder / "gone.sp"));
}

// In "Favorites" a folder becomes the base directory and a file opens; a listed file opens;
// the browser is never narrower than 250 pixels.
TEST_F(EditorFileBrowser, ActivatingEntriesAndWidth)
{
    const std::string sub = folder.makeDirectory("fav");
    const std::string file = folder.writeFile("open.sp", "o\n");
    browser().fileListTreeGridCallBackExecuteAction(fileListTreeGrid::action_special_file_activated,
                                                    sub, ids::group_favorites);
    EXPECT_EQ(grid().baseDirectory, sub);
    EXPECT_EQ(pages().getNbOfNotebookPages(), 0);
    browser().fileListTreeGridCallBackExecuteAction(fileListTreeGrid::action_special_file_activated,
                                                    file, ids::group_favorites);
    ASSERT_TRUE(qvtest::drainMainLoop());
    ASSERT_NE(buffer(), nullptr);
    EXPECT_EQ(buffer()->getFileName(), file);
    EXPECT_EQ(settings.currentFiles, (std::set<std::string>{file}));

    int w = 0, h = 0;
    browser().getWidgetOptimumSize(w, h);
    EXPECT_GE(w, ids::minimum_width);
    EXPECT_GE(browser().width, ids::minimum_width);
}

}  // namespace qv_file_browser_test
