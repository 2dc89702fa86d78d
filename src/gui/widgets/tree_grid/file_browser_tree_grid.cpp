// The file-list grid of the file browser: listing, opened folders, special-files groups
// and the notifications of its call-back.
#include "gui/widgets/tree_grid/file_browser_tree_grid.h"

#include <climits>
#include <cstdlib>
#include <utility>

#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"

using fileListTreeGrid::cRow;

namespace
{

constexpr unsigned noParentExpander = ~0u;
// The grid's own command event: the selection changed.
constexpr long commandSelectionChanged = 21140;

// The real path of a folder; empty when it cannot be resolved.
std::string realPathOf(const qv3::cQvFilePath& path)
{
    char* resolved = ::realpath(path.name().c_str(), nullptr);
    if (resolved == nullptr) {
        return {};
    }
    std::string text(resolved);
    std::free(resolved);
    return text;
}

// a is b or a folder above it (real paths).
bool checkIsSameOrAbove(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty()) {
        return false;
    }
    if (a == "/" || a == b) {
        return true;
    }
    return b.size() > a.size() && b.compare(0, a.size(), a) == 0 && b[a.size()] == '/';
}

// The text split at "/" only: nothing expanded, no separator but "/".
qv3::cQvFilePath literalPath(const std::string& text)
{
    std::vector<std::string> components;
    bool absolute = false;
    bool trailing = false;
    qv3::cQvFilePath::splitPath(text, components, absolute, trailing);
    qv3::cQvFilePath path = absolute ? qv3::cQvFilePath("/") : qv3::cQvFilePath();
    for (const std::string& component : components) {
        path /= component;
    }
    return path;
}

}  // namespace

const char* fileListTreeGrid::getCallbackActionTypeText(callback_action_type type)
{
    switch (type) {
    case action_file_activated:
        return "file activated";
    case action_special_file_activated:
        return "special file activated";
    case action_file_context_menu:
        return "file context menu";
    case action_special_file_context_menu:
        return "special file context menu";
    case action_special_expander_context_menu:
        return "special expander context menu";
    case action_base_has_parent:
        return "base has parent";
    case action_base_is_root:
        return "base is root";
    case action_folder_selected:
        return "folder selected";
    case action_no_folder_selected:
        return "no folder selected";
    case action_base_directory_set:
        return "base directory set";
    }
    return "";
}

wxFileBrowserTreeGrid::wxFileBrowserTreeGrid(gtkQvWidget* parent, int x, int y, int width,
                                             int height)
    : wxIncrementalTreeGrid<cRow>(parent, x, y, width, height)
{
    setWidgetLabel("wxFileBrowserTreeGrid");
    gtkApplicationRoot& root = getApplicationRoot();
    static_cast<void>(folderIcon.createFromBitmapId(root, 118, false, 0));
    static_cast<void>(fileIcon.createFromBitmapId(root, 100, false, 0));
    static_cast<void>(groupIcon.createFromBitmapId(root, 117, false, 0));
    setRowIcons({&folderIcon, &fileIcon, &groupIcon});
    setEnableRowHeader(false);
    multipleSelection = false;
    stretchLastColumn = true;
    dataChanged(false, true);
}

wxFileBrowserTreeGrid::~wxFileBrowserTreeGrid() = default;

void wxFileBrowserTreeGrid::notify(fileListTreeGrid::callback_action_type type,
                                   const std::string& path, const std::string& group)
{
    if (callBack != nullptr) {
        callBack->fileListTreeGridCallBackExecuteAction(type, path, group);
    }
}

// ---- base directory --------------------------------------------------------------------

bool wxFileBrowserTreeGrid::initialize(const std::string& path)
{
    qv3::cQvFilePath parsed(path);
    if (parsed.getComponents().empty() && !parsed.isAbsolutePath()) {
        return false;
    }
    parsed.convertToAbsolutePath();
    return initializeFromPath(parsed);
}

bool wxFileBrowserTreeGrid::initializeFromPath(const qv3::cQvFilePath& path)
{
    qv3::cQvFilePath folder = path;
    if (!folder.isDirectory()) {
        folder = path.getParentPath();
        if (!folder.isDirectory()) {
            return false;
        }
    }
    basePath = folder;
    baseDirectory = basePath.name();

    removeRows(0, countListingRows());
    appendIncrementalRows(0, 0, readFolder(basePath));
    clearSelection();
    selectionTarget.clear();

    notify(fileListTreeGrid::action_no_folder_selected, {}, {});
    const bool top =
        (basePath.isAbsolutePath() && basePath.getComponents().empty()) || basePath.isDrive();
    notify(top ? fileListTreeGrid::action_base_is_root : fileListTreeGrid::action_base_has_parent,
           baseDirectory, {});
    notify(fileListTreeGrid::action_base_directory_set, baseDirectory, {});
    return true;
}

bool wxFileBrowserTreeGrid::currentDirectoryDown()
{
    const qv3::cQvFilePath* target = findDownTarget(findSelectedRow());
    if (target == nullptr) {
        return false;
    }
    // A copy: the rows go while the base changes.
    const qv3::cQvFilePath folder = *target;
    return initializeFromPath(folder);
}

bool wxFileBrowserTreeGrid::currentDirectoryUp()
{
    if (baseDirectory.empty() || basePath.getComponents().empty()) {
        return false;
    }
    return initializeFromPath(basePath.getParentPath());
}

// ---- rows ----------------------------------------------------------------------------------

std::vector<cRow> wxFileBrowserTreeGrid::readFolder(const qv3::cQvFilePath& folder) const
{
    std::set<std::string> folders;
    std::set<std::string> files;
    folder.createFileLists(folders, files);
    std::vector<cRow> found;
    found.reserve(folders.size() + files.size());
    const auto add = [&](const std::string& name, bool isFolder) {
        cRow row;
        row.kind = isFolder ? fileListTreeGrid::row_folder : fileListTreeGrid::row_file;
        row.text = name;
        row.path = folder;
        row.path /= name;
        row.pathText = row.path.name();
        row.expanderIndex = isFolder ? 0 : -1;
        row.iconIndex = isFolder ? fileListTreeGrid::icon_folder : fileListTreeGrid::icon_file;
        found.push_back(std::move(row));
    };
    for (const std::string& name : folders) {
        add(name, true);
    }
    for (const std::string& name : files) {
        add(name, false);
    }
    return found;
}

bool wxFileBrowserTreeGrid::checkFolderRepeatsItsPath(unsigned row) const
{
    const std::string real = realPathOf(rows[row].path);
    if (real.empty()) {
        return false;
    }
    if (checkIsSameOrAbove(real, realPathOf(basePath))) {
        return true;
    }
    for (unsigned parent = getParentExpander(row); parent != noParentExpander;) {
        const unsigned head = expander(parent).totalPermutedRow;
        if (head >= rows.size()) {
            break;
        }
        if (rows[head].kind == fileListTreeGrid::row_folder &&
            checkIsSameOrAbove(real, realPathOf(rows[head].path))) {
            return true;
        }
        parent = getParentExpander(head);
    }
    return false;
}

unsigned wxFileBrowserTreeGrid::countListingRows() const
{
    for (unsigned r = 0; r < rows.size(); ++r) {
        if (rows[r].kind == fileListTreeGrid::row_group_heading) {
            return r;
        }
    }
    return static_cast<unsigned>(rows.size());
}

bool wxFileBrowserTreeGrid::treeGridVirtualExpanding(unsigned index, bool expand)
{
    if (!expand || index >= getNumberOfExpanders()) {
        return true;
    }
    const unsigned head = expander(index).totalPermutedRow;
    if (head >= rows.size() || rows[head].kind != fileListTreeGrid::row_folder) {
        return true;
    }
    std::vector<cRow> children;
    if (!checkFolderRepeatsItsPath(head)) {
        children = readFolder(rows[head].path);
    }
    static_cast<void>(updateIncrementalRows(head + 1, index + 1, std::move(children)));
    selectionTargetChanged(findSelectedRow());
    return true;
}

// ---- groups ---------------------------------------------------------------------------------

void wxFileBrowserTreeGrid::specialFilesChanged(const std::string& name,
                                                const std::set<std::string>& files)
{
    setGroup(name, std::vector<std::string>(files.begin(), files.end()), false);
}

void wxFileBrowserTreeGrid::specialFilesChanged(const std::string& name,
                                                const std::list<std::string>& files)
{
    setGroup(name, std::vector<std::string>(files.begin(), files.end()), false);
}

void wxFileBrowserTreeGrid::specialFilesChanged(const std::string& name,
                                                const std::vector<std::string>& files)
{
    setGroup(name, files, false);
}

bool wxFileBrowserTreeGrid::specialFilesChanged(const std::string& name, int kind)
{
    if (kind != fileListTreeGrid::special_files_drives) {
        return false;
    }
    std::vector<std::string> drives;
    qv3::cQvFilePath::getDriveNames(drives);
    setGroup(name, std::move(drives), true);
    return true;
}

void wxFileBrowserTreeGrid::setGroup(const std::string& name, std::vector<std::string> paths,
                                     bool drives)
{
    unsigned head = noParentExpander;
    for (unsigned r = 0; r < rows.size(); ++r) {
        if (rows[r].kind == fileListTreeGrid::row_group_heading && rows[r].group == name) {
            head = r;
            break;
        }
    }
    if (head == noParentExpander) {
        cRow heading;
        heading.kind = fileListTreeGrid::row_group_heading;
        heading.text = name;
        heading.group = name;
        heading.expanderIndex = 0;
        heading.iconIndex = fileListTreeGrid::icon_group;
        head = treeGridVirtualGetNumberOfRows();
        appendIncrementalRows(head, getNumberOfExpanders(), {std::move(heading)});
    }
    std::vector<cRow> entries;
    entries.reserve(paths.size());
    for (std::string& text : paths) {
        cRow entry;
        entry.kind = fileListTreeGrid::row_group_entry;
        entry.path = literalPath(text);
        entry.pathText = std::move(text);
        entry.group = name;
        const std::vector<std::string>& components = entry.path.getComponents();
        entry.text = drives || components.empty() ? entry.pathText : components.back();
        entry.iconIndex = drives || entry.path.isDirectory() ? fileListTreeGrid::icon_folder
                                                             : fileListTreeGrid::icon_file;
        entries.push_back(std::move(entry));
    }
    const int index = rows[head].expanderIndex;
    static_cast<void>(
        updateIncrementalRows(head + 1, static_cast<unsigned>(index) + 1, std::move(entries)));
    selectionTargetChanged(findSelectedRow());
}

// ---- cells -----------------------------------------------------------------------------------

qv3::cQvString wxFileBrowserTreeGrid::treeGridVirtualGetValue(unsigned column, unsigned row)
{
    if (column != 0 || row >= rows.size()) {
        return {};
    }
    return rows[row].text;
}

qv3::cQvString wxFileBrowserTreeGrid::treeGridVirtualGetToolTip(unsigned column, unsigned row)
{
    if (column != 0 || row >= rows.size() ||
        rows[row].kind == fileListTreeGrid::row_group_heading) {
        return {};
    }
    return rows[row].pathText;
}

// ---- activation, menus, selection -------------------------------------------------------------

void wxFileBrowserTreeGrid::treeGridVirtualElementActivated(unsigned column, unsigned row)
{
    if (row >= rows.size()) {
        return;
    }
    switch (rows[row].kind) {
    case fileListTreeGrid::row_file:
        notify(fileListTreeGrid::action_file_activated, rows[row].pathText, {});
        break;
    case fileListTreeGrid::row_group_entry: {
        // Copies: the call-back may change the rows.
        const std::string path = rows[row].pathText;
        const std::string group = rows[row].group;
        notify(fileListTreeGrid::action_special_file_activated, path, group);
        break;
    }
    default:
        wxIncrementalTreeGrid<cRow>::treeGridVirtualElementActivated(column, row);
        break;
    }
}

void wxFileBrowserTreeGrid::treeGridVirtualContextMenu(unsigned, unsigned row, unsigned)
{
    if (row >= rows.size()) {
        return;
    }
    const cRow copy = rows[row];
    switch (copy.kind) {
    case fileListTreeGrid::row_folder:
    case fileListTreeGrid::row_file:
        notify(fileListTreeGrid::action_file_context_menu, copy.pathText, {});
        break;
    case fileListTreeGrid::row_group_entry:
        notify(fileListTreeGrid::action_special_file_context_menu, copy.pathText, copy.group);
        break;
    case fileListTreeGrid::row_group_heading:
        notify(fileListTreeGrid::action_special_expander_context_menu, {}, copy.group);
        break;
    }
}

const qv3::cQvFilePath* wxFileBrowserTreeGrid::findDownTarget(unsigned row) const
{
    if (row >= rows.size()) {
        return nullptr;
    }
    if (rows[row].kind == fileListTreeGrid::row_folder) {
        return &rows[row].path;
    }
    if (rows[row].kind != fileListTreeGrid::row_file) {
        return nullptr;
    }
    const unsigned parent = getParentExpander(row);
    if (parent == noParentExpander || parent >= getNumberOfExpanders()) {
        return nullptr;
    }
    const unsigned head = expander(parent).totalPermutedRow;
    return head < rows.size() && rows[head].kind == fileListTreeGrid::row_folder ? &rows[head].path
                                                                                 : nullptr;
}

unsigned wxFileBrowserTreeGrid::findSelectedRow() const
{
    const size_t count = std::min(rowSelection.size(), rows.size());
    for (size_t r = 0; r < count; ++r) {
        if (rowSelection[r]) {
            return static_cast<unsigned>(r);
        }
    }
    return noParentExpander;
}

void wxFileBrowserTreeGrid::selectionTargetChanged(unsigned selectedRow)
{
    const qv3::cQvFilePath* target = findDownTarget(selectedRow);
    const std::string text = target != nullptr ? target->name() : std::string();
    if (text == selectionTarget) {
        return;
    }
    selectionTarget = text;
    if (text.empty()) {
        notify(fileListTreeGrid::action_no_folder_selected, {}, {});
    } else {
        notify(fileListTreeGrid::action_folder_selected, text, {});
    }
}

void wxFileBrowserTreeGrid::treeGridVirtualRowSelected(unsigned, bool)
{
    static_cast<void>(insertCommandEvent(commandSelectionChanged));
}

void wxFileBrowserTreeGrid::treeGridVirtualRowDeselected(unsigned, bool)
{
    static_cast<void>(insertCommandEvent(commandSelectionChanged));
}

void wxFileBrowserTreeGrid::on_commandEvent(long id)
{
    if (id == commandSelectionChanged) {
        selectionTargetChanged(findSelectedRow());
        return;
    }
    wxIncrementalTreeGrid<cRow>::on_commandEvent(id);
}
