// cQvFileBrowser: the editor's file browser, a sidebar page: three base-directory buttons
// above a file-browser grid that lists a base directory and the groups "Computer",
// "Current Files", "Recent Files" and "Favorites". Activated files go to the owner as open
// requests (act 96); favourites and recent files live in the settings record.
#pragma once

#include <memory>
#include <string>

#include "editor/buffer/qv_scintilla_configuration.h"
#include "editor/buffer/qv_text_editor_virtual.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_button_bar_gtk.h"
#include "gui/widgets/tree_grid/file_browser_tree_grid.h"

namespace qv3
{
class cQvMenuEntry;
}

namespace qvFileBrowser
{

enum command_id : long
{
    id_directory_down = 10120,
    id_directory_up = 10121,
    id_home_directory = 10122,
    id_use_as_base_directory = 10123,
    id_clear_favorites = 10124,
    id_clear_recent_files = 10125,
    id_add_to_favorites = 10126,
    id_remove_from_favorites = 10127,
    id_drive_menu = 20024,
    id_first_drive = 20025
};

constexpr const char* group_computer = "Computer";
constexpr const char* group_current_files = "Current Files";
constexpr const char* group_recent_files = "Recent Files";
constexpr const char* group_favorites = "Favorites";
// The browser is never narrower.
constexpr int minimum_width = 250;

}  // namespace qvFileBrowser

// GUI thread only. Without a grid every command and refresh does nothing.
class cQvFileBrowser : public gtkQvWidget, public fileListTreeGrid::cCallBack
{
public:
    // settings and owner outlive the browser. The base directory becomes the home folder
    // once the command-event queue runs.
    cQvFileBrowser(gtkQvWidget* parent, cQvScintillaConfiguration& settings,
                   cQvTextEditorVirtual& owner);
    ~cQvFileBrowser() override;

    void drivesChanged();
    // Only while the settings' flagUsesNotebook is set.
    void currentFilesChanged();
    void favoriteFilesChanged();
    void recentFilesChanged();

    void on_commandEvent(long id) override;
    void fileListTreeGridCallBackExecuteAction(fileListTreeGrid::callback_action_type action,
                                               const std::string& path,
                                               const std::string& group) override;

    // Each builds its menu, shows it as a popup and runs the chosen command; the built
    // menu stays readable through getLastMenu. False when no entry was offered.
    bool showFileMenu(const std::string& path);
    bool showSpecialFileMenu(const std::string& path, const std::string& group);
    bool showSpecialExpanderMenu(const std::string& group);
    bool showMenuImpl();
    bool showPopupMenu(qv3::cQvMenuEntry& menu);

    void getWidgetOptimumSize(int& width, int& height) const;
    void boxSizerVirtualGetWidgetMinimumSize(int& width, int& height) const override;

    wxFileBrowserTreeGrid* getGrid() const { return grid; }
    cQvGtkBitmapButtonBar* getButtonBar() const { return buttonBar; }
    const std::string& getMenuPath() const { return menuPath; }
    const std::string& getMenuGroup() const { return menuGroup; }
    const qv3::cQvMenuEntry& getLastMenu() const;

private:
    void openFromGroup(const std::string& path, const std::string& group);
    void setBaseDirectory(const std::string& path);

    cQvGtkBitmapButtonBar* buttonBar = nullptr;
    wxFileBrowserTreeGrid* grid = nullptr;
    cQvScintillaConfiguration& settings;
    cQvTextEditorVirtual& owner;
    std::string menuPath;
    std::string menuGroup;
    std::unique_ptr<qv3::cQvMenuEntry> lastMenu;
};
