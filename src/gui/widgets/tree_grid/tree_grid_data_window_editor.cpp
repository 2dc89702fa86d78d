// The tree grid's data window: in-place editing of cells by their type (text editor, check
// box, colour, font, file and directory dialogs, enumeration popup, the model's own editor)
// and the way the result reaches the model.
#include <algorithm>
#include <memory>

#include "base/files/qv_file_path.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_edited_text.h"
#include "gui/widgets/base_widget/self_drawn/qv_button_common_functions.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "gui/widgets/base_widget/dialogs/qv_open_multiple_files_dialog.h"
#include "gui/widgets/tree_grid/tree_grid_data_window.h"
#include "gui/widgets/tree_grid/tree_grid_geometry.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

using treeGridDataWindow::commandEditorLostFocus;
using treeGridDataWindow::commandFirstMenuEntry;

bool wxTreeGridDataWindowImpl::checkCellExists(unsigned column, unsigned row) const
{
    return column < geometry.totalColCount && row < geometry.totalRowCount;
}

// ---- the text editor ------------------------------------------------------------------------

void wxTreeGridDataWindowImpl::showTextEditor(unsigned column, unsigned row)
{
    if (editorOpen && editorTotalColumn == column && editorDataRow == row) {
        return;
    }
    hideTextEditor();
    if (!checkCellExists(column, row) || editWidget == nullptr) {
        return;
    }
    editorTotalColumn = column;
    editorDataRow = row;
    editorOpen = true;
    // Out of sight until the paint places it over the cell.
    editWidget->resizeWidget(-1000, -1000, 1000, 20);
    // A password is edited as invisible characters, never shown in clear.
    editWidget->setPasswordMode(getColOrCellDataType(column, row) ==
                                treeGridVirtual::data_password);
    editWidget->init(model.treeGridVirtualGetValue(column, row));
    editWidget->setColours(
        geometry.backgroundColour, geometry.textColour,
        getApplicationRoot().getSystemColor(qvSystemSettings::color_highlight_background),
        getApplicationRoot().getSystemColor(qvSystemSettings::color_highlight_text_editor));
    editWidget->showWidget();
    editWidget->setFocusToWidget();
    raiseScrollbars();
    redraw();
    model.treeGridVirtualTextEditorShown(true);
}

void wxTreeGridDataWindowImpl::hideTextEditor()
{
    hideTextEditor(geometry.totalColCount, geometry.totalRowCount);
}

void wxTreeGridDataWindowImpl::hideTextEditor(unsigned columnCount, unsigned rowCount)
{
    if (!editorOpen) {
        return;
    }
    // Closed first: the model may call back into the grid, and hiding the field takes
    // its focus, which asks to close once more.
    editorOpen = false;
    const std::string text = editWidget != nullptr ? editWidget->text() : std::string();
    // A cell that went with a data change is neither read nor written.
    if (editorTotalColumn < columnCount && editorDataRow < rowCount &&
        text != std::string(model.treeGridVirtualGetValue(editorTotalColumn, editorDataRow))) {
        model.treeGridVirtualSetStringValue(editorTotalColumn, editorDataRow, text);
    }
    model.treeGridVirtualTextEditorShown(false);
    editorTotalColumn = 0;
    editorDataRow = 0;
    if (editWidget != nullptr) {
        editWidget->hideWidget();
    }
    redraw();
}

bool wxTreeGridDataWindowImpl::handleKeyDownByEditor(qvSystemSettings::key_code_type key,
                                                     const std::string&)
{
    if (!editorOpen) {
        return false;
    }
    if (key == qvSystemSettings::key_return) {
        hideTextEditor();
        return true;
    }
    if (key == qvSystemSettings::key_escape) {
        editorOpen = false;
        editorTotalColumn = 0;
        editorDataRow = 0;
        if (editWidget != nullptr) {
            editWidget->hideWidget();
        }
        model.treeGridVirtualTextEditorShown(false);
        redraw();
        return true;
    }
    return false;
}

bool wxTreeGridDataWindowImpl::handleKeyUpByEditor(qvSystemSettings::key_code_type,
                                                   const std::string&)
{
    return false;
}

bool wxTreeGridDataWindowImpl::checkCellHasTextEditor(unsigned column, unsigned row) const
{
    return editorOpen && editorTotalColumn == column && editorDataRow == row;
}

void wxTreeGridDataWindowImpl::drawTextInEditor(wxTreeGridDrawContext& dc, int x, int y, int right)
{
    const int left = x - geometry.textMargin / 2;
    const int top = y + 1;
    const int w = right - x - geometry.textMargin;
    const int h = geometry.rowHeight - 2;
    setGridBrush(dc, false, true);
    dc.dRectangle(left, top, w, h);
    if (editWidget != nullptr) {
        editWidget->resizeWidget(left, top, std::max(1, w), std::max(1, h));
    }
    resetPaintFlags();
}

// ---- editing by a click ---------------------------------------------------------------------

void wxTreeGridDataWindowImpl::editCellOnClick(unsigned column, unsigned row, bool pending)
{
    // A dialog or popup runs a nested loop: the window may go, or the model lose the cell,
    // before it returns.
    const std::weak_ptr<char> alive = getLifeToken();
    const auto cellStillThere = [&] { return !alive.expired() && checkCellExists(column, row); };
    const auto storeText = [&](const std::string& result) {
        if (result != std::string(model.treeGridVirtualGetValue(column, row))) {
            model.treeGridVirtualSetStringValue(column, row, result);
        }
    };
    switch (getColOrCellDataType(column, row)) {
    case treeGridVirtual::data_text:
    case treeGridVirtual::data_number:
    case treeGridVirtual::data_password:
        if (pending) {
            hideTextEditor();
        } else {
            showTextEditor(column, row);
        }
        return;
    case treeGridVirtual::data_bool:
        model.treeGridVirtualToggleBooleanValue(column, row);
        redraw();
        hideTextEditor();
        return;
    case treeGridVirtual::data_colour: {
        hideTextEditor();
        if (pending) {
            return;
        }
        const auto current =
            static_cast<unsigned>(model.treeGridVirtualGetIntegerValue(column, row) & 0xFFFFFFFF);
        unsigned chosen = current;
        static_cast<void>(openColourDialog(current, chosen));  // a cancel keeps the colour
        if (!cellStillThere()) {
            return;
        }
        model.treeGridVirtualSetIntegerValue(column, row, static_cast<int64_t>(chosen));
        redraw();
        hideTextEditor();
        return;
    }
    case treeGridVirtual::data_font: {
        hideTextEditor();
        if (pending) {
            return;
        }
        const std::string current(model.treeGridVirtualGetValue(column, row));
        std::string chosen = current;
        static_cast<void>(openFontDialog(current, chosen));  // a cancel keeps the description
        if (!cellStillThere()) {
            return;
        }
        storeText(chosen);
        redraw();
        hideTextEditor();
        return;
    }
    case treeGridVirtual::data_enumeration: {
        hideTextEditor();
        const int64_t current = model.treeGridVirtualGetIntegerValue(column, row);
        std::vector<qv3::cQvString> texts;
        std::vector<bool> enabled;
        model.treeGridVirtualGetEnumValues(column, row, texts, enabled);
        if (texts.empty()) {
            return;
        }
        editorTotalColumn = column;
        editorDataRow = row;
        showPopupMenu(texts, enabled, static_cast<unsigned>(current & 0xFFFFFFFF));
        return;
    }
    case treeGridVirtual::data_existing_file:
    case treeGridVirtual::data_file_or_empty: {
        hideTextEditor();
        if (pending) {
            return;
        }
        std::string start(model.treeGridVirtualGetValue(column, row));
        if (!qv3::cQvFilePath(start).exists()) {
            start.clear();
        }
        std::string chosen;
        static_cast<void>(openFileDialog(start, chosen));  // a cancel leaves it empty
        if (!cellStillThere()) {
            return;
        }
        // An empty result clears only a cell that may be empty.
        if (!chosen.empty() ||
            getColOrCellDataType(column, row) == treeGridVirtual::data_file_or_empty) {
            storeText(chosen);
            redraw();
        }
        hideTextEditor();
        return;
    }
    case treeGridVirtual::data_directory: {
        hideTextEditor();
        if (pending) {
            return;
        }
        qv3::qvDialogBoxes::cOpenMultipleFilesDialog request;
        // A folder that need not exist yet may be chosen.
        request.initForNonexistingDirectory(model.treeGridVirtualGetValue(column, row));
        static_cast<void>(openMultipleExistingFilesDialog(request));  // a cancel picks nothing
        if (!cellStillThere()) {
            return;
        }
        if (!request.fileNames.empty() && !request.fileNames.front().empty()) {
            storeText(request.fileNames.front());
            redraw();
        }
        hideTextEditor();
        return;
    }
    case treeGridVirtual::data_model_edited_text: {
        qv3::cQvString text = model.treeGridVirtualGetValue(column, row);
        if (!model.treeGridVirtualEditValueString(column, row, text) || !cellStillThere()) {
            if (!alive.expired()) {
                hideTextEditor();
            }
            return;
        }
        storeText(text);
        redraw();
        hideTextEditor();
        return;
    }
    case treeGridVirtual::data_output_file_or_empty: {
        hideTextEditor();
        if (pending) {
            return;
        }
        const std::string current(model.treeGridVirtualGetValue(column, row));
        qv3::qvDialogBoxes::cOpenMultipleFilesDialog request;
        cQvButtonCommonFunctions::createOpenMultipleFilesDialogData(request, current, false, false,
                                                                    "");
        const qv3::cQvFilePath path(current);
        if (!current.empty() && path.exists()) {
            request.fileName = path.fileName();
            qv3::cQvFilePath folder(path);
            folder.directoryUp();
            request.folder = folder.name();
        }
        static_cast<void>(openMultipleExistingFilesDialog(request));  // a cancel picks nothing
        if (!cellStillThere()) {
            return;
        }
        // No pick, a cancel included, clears the value.
        storeText(request.fileNames.empty() ? std::string() : request.fileNames.front());
        redraw();
        hideTextEditor();
        return;
    }
    default:
        hideTextEditor();
        return;
    }
}

// ---- the enumeration popup ------------------------------------------------------------------

void wxTreeGridDataWindowImpl::showPopupMenu(const std::vector<qv3::cQvString>& texts,
                                             const std::vector<bool>& enabled, unsigned current)
{
    menuEntryCount = 0;
    qv3::cQvMenuEntry menu;
    for (size_t i = 0; i < texts.size(); ++i) {
        const bool on = i >= enabled.size() || enabled[i];
        const bool ticked = i == current;
        menu.children.emplace_back(static_cast<int>(commandFirstMenuEntry + i),
                                   ticked ? qv3::qvMenuEntry::entry_check_item
                                          : qv3::qvMenuEntry::entry_item,
                                   texts[i], qv3::cQvString(), ticked, on, 0u);
    }
    menuEntryCount = static_cast<unsigned>(texts.size());
    model.treeGridVirtualPopupMenuShown(true);
    const std::weak_ptr<char> alive = getLifeToken();
    int chosen = 0;
    static_cast<void>(showPopupMenuDialog(menu, chosen));  // 0 when nothing was chosen
    if (alive.expired()) {
        return;
    }
    handleMenuSelection(chosen);
    model.treeGridVirtualPopupMenuShown(false);
}

void wxTreeGridDataWindowImpl::handleMenuSelection(long id)
{
    if (id < commandFirstMenuEntry) {
        return;
    }
    const auto index = static_cast<uint64_t>(id - commandFirstMenuEntry);
    // The cell may have gone while the popup was open.
    if (index < menuEntryCount && checkCellExists(editorTotalColumn, editorDataRow)) {
        model.treeGridVirtualSetIntegerValue(editorTotalColumn, editorDataRow,
                                             static_cast<int64_t>(index));
        redraw();
    }
    menuEntryCount = 0;
}

void wxTreeGridDataWindowImpl::on_commandEvent(long id)
{
    if (id == commandEditorLostFocus) {
        hideTextEditor();
        return;
    }
    // The toolkit's own ids (thread events and timers) end no popup.
    if (id == static_cast<long>(gtkApplicationRoot::commandThreadAndTimerEvents) ||
        id == static_cast<long>(gtkApplicationRoot::commandThreadAndTimerEvents2)) {
        return;
    }
    handleMenuSelection(id);
    model.treeGridVirtualPopupMenuShown(false);
}
