// The tree grid's find dialog and its search over the displayed rows.
#include "gui/widgets/tree_grid/tree_grid_find_dialog.h"

#include <algorithm>
#include <memory>

#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_check_box.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_single_line_edit.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "gui/widgets/tree_grid/tree_grid_impl.h"

namespace treeGridFindDialog
{

bool findRow(wxTreeGridVirtual& model, const wxTreeGridGeometry& geometry, unsigned column,
             unsigned current, const std::string& text, bool caseSensitive, bool forward,
             unsigned& position)
{
    const unsigned end = std::min<unsigned>(geometry.nonSuppressedRowCount,
                                            static_cast<unsigned>(geometry.rowPermutation.size()));
    if (text.empty() || end == 0 || column >= geometry.totalColCount) {
        return false;
    }
    qv3::cQvString needle(text);
    if (!caseSensitive) {
        needle.lowerCase();
    }
    // From the top: as if the current position were just before the first (forward) or
    // just after the last (backward).
    const bool fromStart = current >= end;
    const uint64_t base = fromStart ? (forward ? end - 1 : 0) : current;
    for (uint64_t k = 1; k <= end; ++k) {
        const auto p = static_cast<unsigned>(forward ? (base + k) % end : (base + end - k) % end);
        const unsigned dataRow = geometry.rowPermutation[p];
        if (dataRow >= geometry.totalRowCount ||
            (geometry.filteringEnabled && !geometry.checkIfRowIsShown(dataRow))) {
            continue;
        }
        qv3::cQvString cell = model.treeGridVirtualGetValue(column, dataRow);
        if (!caseSensitive) {
            cell.lowerCase();
        }
        if (cell.find(needle) != std::string::npos) {
            position = p;
            return true;
        }
    }
    return false;
}

cBody::cBody(gtkQvWidget* dialogWindow, cGenericFindReplaceDialogConfiguration* settingsRecord,
             wxTreeGridImpl& grid, unsigned column, unsigned start)
    : cQvDialogMain(dialogWindow),
      settings(settingsRecord != nullptr ? settingsRecord : &ownSettings), grid(grid),
      column(column), current(start)
{
    setWidgetLabel("wxTreeGridFindDialog");
    setBoxSizer(new cQvBoxSizer());
    searchField = new gtkQvSingleLineEdit(this);
    searchField->setPlaceholderText("Text to find");
    searchField->setText(settings->currentSearchText);
    caseBox =
        new gtkQvCheckBox(this, "Match case", settings->flagCaseSensitive, command_case_sensitive);
    columnLabel = new cQvGtkTextWidget(this, " ");
    statusLabel = new cQvGtkTextWidget(this, " ");
    buttonBar = new buttonBarType(this, true, true);
    buttonBar->pushButton("Find Next", command_find_next);
    buttonBar->pushButton("Find Previous", command_find_previous);
    buttonBar->pushButton("Column...", command_column_menu);
    buttonBar->pushButton("Close", command_close);
    defaultButtonId = command_find_next;
    for (gtkQvWidget* item : std::initializer_list<gtkQvWidget*>{searchField, caseBox, columnLabel,
                                                                 statusLabel, buttonBar}) {
        boxSizer->addManagedWidget(item);
        item->showWidget();
    }
    updateColumnLabel();
    setStatus("");
    int width = 0;
    int height = 0;
    boxSizer->computeMinimumSize(width, height, true);
    setWidgetMinimumSize(std::max(width, 300), height);
}

cBody::~cBody() = default;

void cBody::setStatus(const std::string& text)
{
    status = text;
    // A blank keeps the line's height while there is nothing to say.
    statusLabel->setLabel(text.empty() ? std::string(" ") : text);
}

std::string cBody::columnName(unsigned position)
{
    std::string label =
        grid.getModel().treeGridVirtualGetColHeaderLabel(grid.convertEffectiveToTotalCol(position));
    if (label.empty()) {
        label = std::to_string(position + 1);
    }
    return label;
}

void cBody::updateColumnLabel()
{
    columnLabel->setLabel("Column: " +
                          (column < grid.effectiveColCount ? columnName(column) : std::string()));
}

void cBody::chooseColumn(unsigned effectiveColumn)
{
    if (effectiveColumn < grid.effectiveColCount) {
        column = effectiveColumn;
        updateColumnLabel();
    }
}

bool cBody::search(bool forward)
{
    const std::string text = searchField->getText();
    if (text.empty()) {
        setStatus("Enter a text to find.");
        return false;
    }
    static_cast<void>(settings->setCurrentSearchString(text, true));  // true: history changed
    settings->flagCaseSensitive = caseBox->isChecked();
    if (column >= grid.effectiveColCount) {
        setStatus("There is no column to search.");
        return false;
    }
    unsigned position = 0;
    if (!findRow(grid.getModel(), grid, grid.convertEffectiveToTotalCol(column), current, text,
                 settings->flagCaseSensitive, forward, position)) {
        setStatus("Text not found.");
        return false;
    }
    current = position;
    const unsigned dataRow = grid.rowPermutation[position];
    grid.ensureVisible(dataRow);
    grid.selectRow(dataRow, true);
    setStatus("");
    return true;
}

void cBody::showColumnMenu()
{
    qv3::cQvMenuEntry menu;
    menu.pushItem(menu_find_from_top, "Find from top");
    menu.pushSeparator();
    for (unsigned position = 0; position < grid.effectiveColCount; ++position) {
        menu.pushCheckItem(static_cast<int>(menu_first_column + position), columnName(position),
                           position == column);
    }
    const std::weak_ptr<char> alive = getLifeToken();
    int chosen = 0;
    static_cast<void>(showPopupMenuDialog(menu, chosen));  // 0 when nothing was chosen
    if (alive.expired()) {
        return;
    }
    if (chosen == menu_find_from_top) {
        current = fromTop;
    } else if (chosen >= menu_first_column) {
        chooseColumn(static_cast<unsigned>(chosen - menu_first_column));
    }
}

void cBody::on_commandEvent(long id)
{
    switch (id) {
    case command_find_next:
        search(true);
        return;
    case command_find_previous:
        search(false);
        return;
    case command_column_menu:
        showColumnMenu();
        return;
    case command_close:
        closeDialog();
        return;
    default:
        return;
    }
}

}  // namespace treeGridFindDialog

wxTreeGridFindDialog::wxTreeGridFindDialog(gtkQvWidget* parent,
                                           cGenericFindReplaceDialogConfiguration* settings,
                                           wxTreeGridImpl& grid, unsigned column, unsigned start)
    : gtkGenericDialog(parent)
{
    setContents("Find Text", new treeGridFindDialog::cBody(this, settings, grid, column, start));
}

wxTreeGridFindDialog::~wxTreeGridFindDialog() = default;

treeGridFindDialog::cBody* wxTreeGridFindDialog::getFindBody() const
{
    return static_cast<treeGridFindDialog::cBody*>(getBody());
}
