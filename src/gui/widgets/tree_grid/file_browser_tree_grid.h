// wxFileBrowserTreeGrid: the file-list grid of the text editor's file browser: the folders
// and files under a base directory, then named groups of special files under headings.
#pragma once

#include <list>
#include <set>
#include <string>
#include <vector>

#include "base/files/qv_file_path.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_bitmap.h"
#include "gui/widgets/tree_grid/incremental_tree_grid.h"

namespace fileListTreeGrid
{

// What the grid tells its call-back (the first argument of
// fileListTreeGridCallBackExecuteAction). Fixed numbers: the file browser acts on them.
enum callback_action_type : int
{
    action_file_activated = 2,                 // a file of the listing; path
    action_special_file_activated = 3,         // an entry of a group; path, group
    action_file_context_menu = 5,              // on a row of the listing; path
    action_special_file_context_menu = 7,      // on an entry of a group; path, group
    action_special_expander_context_menu = 8,  // on a group heading; group
    action_base_has_parent = 9,                // the base directory has a parent; base
    action_base_is_root = 10,                  // the base is the root or a drive; base
    action_folder_selected = 11,               // the selected row leads into that folder
    action_no_folder_selected = 12,            // no selected row leads into another folder
    action_base_directory_set = 13,            // the base directory was set; base
};

// "file activated", ...; "" for any other number.
const char* getCallbackActionTypeText(callback_action_type type);

// Kinds of specialFilesChanged(name, kind).
enum special_files_kind : int
{
    special_files_drives = 1,  // the mount points of qv3::cQvFilePath::getDriveNames
};

// The receiver of the grid's notifications (the file browser). Paths are full paths;
// empty where the notification has none, like the group outside the groups.
class cCallBack
{
public:
    virtual void fileListTreeGridCallBackExecuteAction(callback_action_type type,
                                                       const std::string& path,
                                                       const std::string& group) = 0;

protected:
    ~cCallBack() = default;
};

// Kinds of rows.
enum row_kind : int
{
    row_folder = 0,         // a folder of the listing (opens in place)
    row_file = 1,           // anything else of the listing
    row_group_heading = 2,  // the heading of a group
    row_group_entry = 3,    // an entry of a group
};

// Icon indices (the grid's icon list).
enum icon_index : int
{
    icon_folder = 0,  // predefined bitmap 118
    icon_file = 1,    // predefined bitmap 100
    icon_group = 2,   // predefined bitmap 117
};

// One row of the grid.
struct cRow
{
    row_kind kind = row_file;
    // What the row shows.
    std::string text;
    // The full path as the notifications carry it: for the listing the folder's path
    // text plus the entry's name, for group entries the text given.
    std::string pathText;
    // The same path for file-system access, built from components, never parsed.
    qv3::cQvFilePath path;
    // The group of headings and entries; empty in the listing.
    std::string group;
    int expanderIndex = -1;
    int iconIndex = -1;
};

}  // namespace fileListTreeGrid

// Layout and choices of the grid:
// - One column, "Files", stretched to the width; no row header; one row selected at a time.
// - The listing first: the base directory's folders, then its files, each in byte order of
//   their names. Names beginning with "." are not listed. A folder opens in place: its
//   entries are read each time it is opened, one level below it. A folder that cannot be
//   read or has gone opens empty, and so does one whose real path is that of the base
//   directory or of a folder it lies in, or above them (a link to a parent): the tree
//   never repeats itself.
// - Then the groups in the order they were first defined: a collapsed heading with the
//   group's name and its entries below it, in the order given. An entry shows its last
//   path component (the whole path when it has none); the drives group shows whole mount
//   points. Tool tips give the full path.
// - Icons: folders and drives a closed folder, headings an open folder, files a document.
// - Entry paths are never parsed: a listed entry is its folder's path with the raw name
//   appended, a group entry the text given split at "/" only. Only initialize(text) parses
//   (a person's text: "~" and variables expand, a relative text lies below the working
//   directory).
// - Notifications: 2, 3, 5, 7 and 8 with the row's path text and group; 9, 10 and 13 with
//   the base directory's text; 11 with the folder the selected row leads into (a listed
//   folder, or the folder of a row inside an opened folder); 12 with empty texts. 11 and 12
//   are sent when that folder changes (after the grid's selection handling, from the
//   command-event queue), 12 also at once after every change of the base directory.
// GUI thread only.
class wxFileBrowserTreeGrid : public wxIncrementalTreeGrid<fileListTreeGrid::cRow>
{
public:
    wxFileBrowserTreeGrid(gtkQvWidget* parent, int x, int y, int width, int height);
    ~wxFileBrowserTreeGrid() override;

    // The path (or its folder when it names something else than a folder) becomes the base
    // directory and the listing is read anew; then 12, 10 (root or drive) or 9, and 13.
    // False, nothing changed and nothing sent, when neither is a folder.
    bool initialize(const std::string& path);
    // The same for a path that is not parsed again.
    bool initializeFromPath(const qv3::cQvFilePath& path);
    // The folder the selected row leads into becomes the base; false when there is none.
    bool currentDirectoryDown();
    // The parent folder becomes the base; false at the root.
    bool currentDirectoryUp();

    // Defines or refreshes the group of that name with full paths; the heading keeps its
    // place and state.
    void specialFilesChanged(const std::string& name, const std::set<std::string>& files);
    void specialFilesChanged(const std::string& name, const std::list<std::string>& files);
    void specialFilesChanged(const std::string& name, const std::vector<std::string>& files);
    // Kind 1 (special_files_drives): the group of the mounted drives, read now. False,
    // nothing changed, for any other kind.
    bool specialFilesChanged(const std::string& name, int kind);

    const qv3::cQvFilePath& getBasePath() const { return basePath; }
    // The base directory's text; empty before the first initialize.
    std::string baseDirectory;
    // Receives the notifications; null sends nothing. Not owned.
    fileListTreeGrid::cCallBack* callBack = nullptr;

    // ---- model ------------------------------------------------------------------------
    qv3::cQvString treeGridVirtualGetValue(unsigned column, unsigned row) override;
    qv3::cQvString treeGridVirtualGetToolTip(unsigned column, unsigned row) override;
    void treeGridVirtualElementActivated(unsigned column, unsigned row) override;
    void treeGridVirtualContextMenu(unsigned column, unsigned row, unsigned expander) override;
    // A change of the selection is looked at once the grid has finished it (command
    // event 21140): the grid reports the old row's deselection before the new row's
    // selection.
    void treeGridVirtualRowSelected(unsigned row, bool clearing) override;
    void treeGridVirtualRowDeselected(unsigned row, bool clearing) override;
    void on_commandEvent(long id) override;
    // Opening a folder reads it.
    bool treeGridVirtualExpanding(unsigned expander, bool expand) override;

private:
    void notify(fileListTreeGrid::callback_action_type type, const std::string& path,
                const std::string& group);
    // The listing's entries of a folder, folders first.
    std::vector<fileListTreeGrid::cRow> readFolder(const qv3::cQvFilePath& folder) const;
    // The folder at row lies on the way to it (a link to the base or above).
    bool checkFolderRepeatsItsPath(unsigned row) const;
    // Rows before the first heading.
    unsigned countListingRows() const;
    void setGroup(const std::string& name, std::vector<std::string> paths, bool drives);
    // The folder a row leads into; null for none.
    const qv3::cQvFilePath* findDownTarget(unsigned row) const;
    // The first selected row; -1 as unsigned for none.
    unsigned findSelectedRow() const;
    // Sends 11 or 12 when the folder of the selected row changed.
    void selectionTargetChanged(unsigned selectedRow);

    qv3::cQvFilePath basePath;
    // The folder last reported with 11; empty after 12.
    std::string selectionTarget;
    gtkQvBitmap folderIcon;
    gtkQvBitmap fileIcon;
    gtkQvBitmap groupIcon;
};
