// wxTreeGridFindDialog: the tree grid's modal dialog "Find Text": a search text, the case
// option and a column menu; "Find Next" and "Find Previous" select the row found alone.
#pragma once

#include <string>

#include "gui/widgets/base_widget/dialogs/generic_find_replace_dialog_configuration.h"
#include "gui/widgets/base_widget/gtk/dialogs/gtk_generic_dialog.h"
#include "gui/widgets/base_widget/gtk/dialogs/qv_dialog_main.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"

class gtkQvCheckBox;
class gtkQvSingleLineEdit;
class wxTreeGridGeometry;
class wxTreeGridImpl;
class wxTreeGridVirtual;

namespace treeGridFindDialog
{

// Command ids of the body's controls and of its column menu.
enum command_id : long
{
    command_find_next = 1,
    command_find_previous = 2,
    command_close = 3,
    command_column_menu = 4,
    command_case_sensitive = 5,
    menu_find_from_top = 10,
    menu_first_column = 100,  // + display position
};

// The current position before a search from the top.
constexpr unsigned fromTop = static_cast<unsigned>(-1);

// Searches the model column for a cell holding text (lower-cased first unless
// caseSensitive) over the positions of the row order whose rows are unsuppressed and pass
// the filters: forward from the one after current to the last and then from the first,
// backward the other way round; current is tested last, and fromTop (or a position out of
// range) starts at the first (forward) or the last (backward). False for an empty text or
// when nothing matches; position is the row-order position found.
bool findRow(wxTreeGridVirtual& model, const wxTreeGridGeometry& geometry, unsigned column,
             unsigned current, const std::string& text, bool caseSensitive, bool forward,
             unsigned& position);

// The body: the search field, "Match case", the chosen column and a status line, then
// "Find Next" (the default), "Find Previous", "Column..." and "Close". A search stores the
// text (with its history) and the case option in the settings, then scrolls the grid to
// the row found and selects it alone; the dialog stays open until closed. GUI thread only.
class cBody : public cQvDialogMain
{
public:
    // settings: kept by the caller while the dialog runs; none uses a record of its own.
    cBody(gtkQvWidget* dialogWindow, cGenericFindReplaceDialogConfiguration* settings,
          wxTreeGridImpl& grid, unsigned column, unsigned start);
    ~cBody() override;

    void on_commandEvent(long id) override;
    // One search; true when a row was found and selected.
    bool search(bool forward);
    // The column menu: "Find from top", then the shown columns.
    void showColumnMenu();
    void chooseColumn(unsigned effectiveColumn);

    unsigned getColumn() const { return column; }
    unsigned getCurrentPosition() const { return current; }
    void setCurrentPosition(unsigned position) { current = position; }
    gtkQvSingleLineEdit* getSearchField() const { return searchField; }
    gtkQvCheckBox* getCaseBox() const { return caseBox; }
    const std::string& getStatus() const { return status; }

private:
    void setStatus(const std::string& text);
    // The label of the column at a display position, its number (from 1) when it has none.
    std::string columnName(unsigned position);
    void updateColumnLabel();

    cGenericFindReplaceDialogConfiguration ownSettings;
    cGenericFindReplaceDialogConfiguration* settings;
    wxTreeGridImpl& grid;
    unsigned column;
    unsigned current;
    std::string status;
    gtkQvSingleLineEdit* searchField = nullptr;
    gtkQvCheckBox* caseBox = nullptr;
    cQvGtkTextWidget* columnLabel = nullptr;
    cQvGtkTextWidget* statusLabel = nullptr;
};

}  // namespace treeGridFindDialog

// The modal window with its body. The grid runs it with showGenericDialogModal, which
// deletes it. column: the display position searched first; start: the current row-order
// position (searches begin after it).
class wxTreeGridFindDialog : public gtkGenericDialog
{
public:
    wxTreeGridFindDialog(gtkQvWidget* parent, cGenericFindReplaceDialogConfiguration* settings,
                         wxTreeGridImpl& grid, unsigned column, unsigned start);
    ~wxTreeGridFindDialog() override;

    // The body while the dialog runs; none once it closed.
    treeGridFindDialog::cBody* getFindBody() const;
};
