// The editor's file browser: buttons, grid, groups of special files and context menus.
#include "editor/app/qv_file_browser.h"

#include <algorithm>

#include "base/files/qv_file_path.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"

namespace browserIds = qvFileBrowser;
using textEditorAction::act_type;

cQvFileBrowser::cQvFileBrowser(gtkQvWidget* parent, cQvScintillaConfiguration& record,
                               cQvTextEditorVirtual& browserOwner)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0), settings(record),
      owner(browserOwner), lastMenu(std::make_unique<qv3::cQvMenuEntry>())
{
    setWidgetLabel("cQvFileBrowser");
    registerEventHandlers(true, false, false, false, false, false);
    buttonBar = new cQvGtkBitmapButtonBar(this, true, false);
    buttonBar->pushButton(105, qv3::cQvString("Use Home Folder As Base Directory"),
                          browserIds::id_home_directory);
    buttonBar->pushButton(89, qv3::cQvString("Base Directory Up"), browserIds::id_directory_up);
    buttonBar->pushButton(86, qv3::cQvString("Base Directory Down"), browserIds::id_directory_down);
    buttonBar->showWidget();
    grid = new wxFileBrowserTreeGrid(this, 0, 0, 100, 100);
    grid->showWidget();
    auto* sizer = new cQvBoxSizer(2, 1);
    sizer->setRowIsGrowable(0, false);
    sizer->setManagedWidget(0, buttonBar);
    sizer->setManagedWidget(1, grid);
    setBoxSizer(sizer);
    insertCommandEvent(browserIds::id_home_directory);
    grid->callBack = this;
    currentFilesChanged();
    recentFilesChanged();
    favoriteFilesChanged();
    drivesChanged();
}

cQvFileBrowser::~cQvFileBrowser()
{
    if (grid != nullptr)
        grid->callBack = nullptr;
}

const qv3::cQvMenuEntry& cQvFileBrowser::getLastMenu() const
{
    return *lastMenu;
}

// ---- groups ----------------------------------------------------------------------------------

void cQvFileBrowser::drivesChanged()
{
    if (grid != nullptr)
        static_cast<void>(grid->specialFilesChanged(browserIds::group_computer,
                                                    fileListTreeGrid::special_files_drives));
}

void cQvFileBrowser::currentFilesChanged()
{
    if (grid != nullptr && settings.flagUsesNotebook)
        grid->specialFilesChanged(browserIds::group_current_files, settings.currentFiles);
}

void cQvFileBrowser::favoriteFilesChanged()
{
    if (grid != nullptr)
        grid->specialFilesChanged(browserIds::group_favorites, settings.favorites);
}

void cQvFileBrowser::recentFilesChanged()
{
    if (grid != nullptr)
        grid->specialFilesChanged(browserIds::group_recent_files, settings.recentFiles);
}

// ---- layout ----------------------------------------------------------------------------------

void cQvFileBrowser::getWidgetOptimumSize(int& w, int& h) const
{
    gtkQvWidget::boxSizerVirtualGetWidgetMinimumSize(w, h);
    w = std::max(w, browserIds::minimum_width);
}

void cQvFileBrowser::boxSizerVirtualGetWidgetMinimumSize(int& w, int& h) const
{
    getWidgetOptimumSize(w, h);
}

// ---- commands --------------------------------------------------------------------------------

void cQvFileBrowser::setBaseDirectory(const std::string& path)
{
    if (grid != nullptr && !path.empty())
        static_cast<void>(grid->initialize(path));
}

void cQvFileBrowser::on_commandEvent(long id)
{
    if (grid == nullptr)
        return;
    switch (id) {
    case browserIds::id_directory_down:
        static_cast<void>(grid->currentDirectoryDown());
        return;
    case browserIds::id_directory_up:
        static_cast<void>(grid->currentDirectoryUp());
        return;
    case browserIds::id_home_directory:
        static_cast<void>(grid->initialize("~"));
        return;
    case browserIds::id_use_as_base_directory:
        setBaseDirectory(menuPath);
        return;
    case browserIds::id_clear_favorites:
        settings.favorites.clear();
        settings.flagModified = true;
        favoriteFilesChanged();
        return;
    case browserIds::id_clear_recent_files:
        settings.recentFiles.clear();
        settings.flagModified = true;
        recentFilesChanged();
        return;
    case browserIds::id_add_to_favorites:
        if (menuPath.empty())
            return;
        settings.favorites.push_back(menuPath);
        settings.flagModified = true;
        favoriteFilesChanged();
        return;
    case browserIds::id_remove_from_favorites:
        if (settings.removeFromFavorites(menuPath)) {
            settings.flagModified = true;
            favoriteFilesChanged();
        }
        return;
    case browserIds::id_drive_menu:
        static_cast<void>(showMenuImpl());
        return;
    default:
        break;
    }
    if (id >= browserIds::id_first_drive) {
        std::vector<std::string> drives;
        qv3::cQvFilePath::getDriveNames(drives);
        const auto index = static_cast<size_t>(id - browserIds::id_first_drive);
        if (index < drives.size())
            setBaseDirectory(drives[index]);
        return;
    }
    gtkQvWidget::on_commandEvent(id);
}

// ---- notifications of the grid ---------------------------------------------------------------

void cQvFileBrowser::fileListTreeGridCallBackExecuteAction(
    fileListTreeGrid::callback_action_type action, const std::string& path,
    const std::string& group)
{
    switch (action) {
    case fileListTreeGrid::action_file_activated: {
        cQvTextEditorAction open(act_type::act_open_file_request, path);
        owner.textEditorVirtualExecuteCallBackAction(open);
        break;
    }
    case fileListTreeGrid::action_special_file_activated:
        openFromGroup(path, group);
        break;
    case fileListTreeGrid::action_file_context_menu:
        static_cast<void>(showFileMenu(path));
        break;
    case fileListTreeGrid::action_special_file_context_menu:
        static_cast<void>(showSpecialFileMenu(path, group));
        break;
    case fileListTreeGrid::action_special_expander_context_menu:
        static_cast<void>(showSpecialExpanderMenu(group));
        break;
    case fileListTreeGrid::action_base_has_parent:
    case fileListTreeGrid::action_base_is_root:
        buttonBar->enableButton(browserIds::id_directory_up,
                                action == fileListTreeGrid::action_base_has_parent);
        break;
    case fileListTreeGrid::action_folder_selected:
    case fileListTreeGrid::action_no_folder_selected:
        buttonBar->enableButton(browserIds::id_directory_down,
                                action == fileListTreeGrid::action_folder_selected);
        break;
    case fileListTreeGrid::action_base_directory_set:
        if (grid != nullptr)
            buttonBar->enableButton(
                browserIds::id_home_directory,
                grid->baseDirectory !=
                    qv3::cQvFilePath(qv3::cQvFilePath::getHomeFolderStatic()).name());
        break;
    default:
        break;
    }
}

void cQvFileBrowser::openFromGroup(const std::string& path, const std::string& group)
{
    if (group == browserIds::group_computer) {
        setBaseDirectory(path);
        return;
    }
    if (group == browserIds::group_favorites && qv3::cQvFilePath(path).isDirectory()) {
        setBaseDirectory(path);
        return;
    }
    cQvTextEditorAction open(act_type::act_open_file_request, path);
    owner.textEditorVirtualExecuteCallBackAction(open);
}

// ---- menus -------------------------------------------------------------------------------------

bool cQvFileBrowser::showFileMenu(const std::string& path)
{
    menuPath = path;
    menuGroup.clear();
    qv3::cQvMenuEntry menu;
    const qv3::cQvFilePath file(path);
    if (grid != nullptr && file.exists()) {
        if (file.isDirectory())
            menu.pushItem(browserIds::id_use_as_base_directory,
                          qv3::cQvString("Use As Base Directory"), path != grid->baseDirectory);
        menu.pushItem(browserIds::id_add_to_favorites, qv3::cQvString("Add To Favorites"));
    }
    return showPopupMenu(menu);
}

bool cQvFileBrowser::showSpecialFileMenu(const std::string& path, const std::string& group)
{
    menuPath = path;
    menuGroup = group;
    qv3::cQvMenuEntry menu;
    const qv3::cQvFilePath file(path);
    if (grid != nullptr && file.exists()) {
        if (!file.isDirectory())
            menu.pushItem(browserIds::id_use_as_base_directory,
                          qv3::cQvString("Use Parent Path As Base Directory"),
                          file.getParentPath().name() != grid->baseDirectory);
        if (group == browserIds::group_favorites)
            menu.pushItem(browserIds::id_remove_from_favorites,
                          qv3::cQvString("Remove From Favorites"));
        else
            menu.pushItem(browserIds::id_add_to_favorites, qv3::cQvString("Add To Favorites"));
    }
    return showPopupMenu(menu);
}

bool cQvFileBrowser::showSpecialExpanderMenu(const std::string& group)
{
    menuPath.clear();
    menuGroup = group;
    qv3::cQvMenuEntry menu;
    if (grid != nullptr) {
        if (group == browserIds::group_favorites)
            menu.pushItem(browserIds::id_clear_favorites, qv3::cQvString("Clear Favorites"));
        else if (group == browserIds::group_recent_files)
            menu.pushItem(browserIds::id_clear_recent_files, qv3::cQvString("Clear Recent Files"));
    }
    return showPopupMenu(menu);
}

bool cQvFileBrowser::showMenuImpl()
{
    std::vector<std::string> drives;
    qv3::cQvFilePath::getDriveNames(drives);
    qv3::cQvMenuEntry menu;
    int id = browserIds::id_first_drive;
    for (const std::string& drive : drives)
        menu.pushItem(id++, qv3::cQvString(drive));
    return showPopupMenu(menu);
}

bool cQvFileBrowser::showPopupMenu(qv3::cQvMenuEntry& menu)
{
    *lastMenu = menu;
    if (menu.children.empty())
        return false;
    int chosen = 0;
    if (showPopupMenuDialog(menu, chosen) && chosen != 0)
        on_commandEvent(chosen);
    return true;
}
