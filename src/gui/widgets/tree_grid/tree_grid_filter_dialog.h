// wxTreeGridFilterDialog: the tree grid's modal dialog "Define Filters": per model column
// the cell texts to show or hide and, for number and complex columns, the bounds of the
// number rule; OK stores the rules in the grid's filter store and applies them.
#pragma once

#include <string>
#include <vector>

#include "base/text/qv_string.h"
#include "gui/widgets/base_widget/gtk/dialogs/gtk_generic_dialog.h"
#include "gui/widgets/base_widget/gtk/dialogs/qv_dialog_main.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"
#include "gui/widgets/tree_grid/tree_grid_virtual.h"

class gtkQvCheckBox;
class gtkQvSingleLineEdit;
class wxTreeGridGeometry;

namespace treeGridFilterDialog
{

enum command_id : long
{
    command_ok = 1,
    command_cancel = 2,
};

// At most this many texts of a column are offered (its hidden texts always are).
constexpr unsigned maxListedTexts = 20;
// Sections side by side before a new band starts below.
constexpr unsigned sectionsPerBand = 4;

// The controls of one model column.
struct cSection
{
    unsigned column = 0;
    treeGridVirtual::data_type type = treeGridVirtual::data_text;
    cQvGtkTextWidget* title = nullptr;
    // The texts offered and their boxes: ticked = shown, not ticked = hidden.
    std::vector<qv3::cQvString> texts;
    std::vector<gtkQvCheckBox*> textBoxes;
    // Minimum and maximum (number column); real then imaginary minimum and maximum
    // (complex column); an empty field is an open side.
    std::vector<gtkQvSingleLineEdit*> bounds;
    // "Show only values within the bounds"; none for other columns.
    gtkQvCheckBox* keepInside = nullptr;
};

// The texts offered for a column: its hidden texts, then further distinct cell texts in
// data-row order until maxListedTexts are listed.
std::vector<qv3::cQvString> collectTexts(wxTreeGridVirtual& model,
                                         const wxTreeGridGeometry& geometry, unsigned column);
// A bound field's text: empty is NaN (an open side). False for anything but a number.
bool parseBound(const std::string& text, double& value);
// The shortest text that reads back as value; empty for NaN.
std::string formatBound(double value);

// The body: one section per covered column that accepts filters, a status line, then OK
// (the default) and Cancel. OK checks every field first (a field that is no number keeps
// the dialog open with a message), stores one rule per section with defineFilterRules,
// calls the grid's treeGridInternalUpdateFilterRules and closes. Cancel and Escape change
// nothing. GUI thread only.
class cBody : public cQvDialogMain
{
public:
    cBody(gtkQvWidget* dialogWindow, wxTreeGridGeometry& geometry, wxTreeGridVirtual& model,
          int column);
    ~cBody() override;

    void on_commandEvent(long id) override;
    // The rules into the store and applied; false, nothing stored, when a field is no
    // number.
    bool storeRules();

    const std::vector<cSection>& getSections() const { return sections; }
    const std::string& getStatus() const { return status; }

private:
    void addSection(unsigned column);
    void layout();
    void setStatus(const std::string& text);

    wxTreeGridGeometry& geometry;
    wxTreeGridVirtual& model;
    std::vector<cSection> sections;
    std::string status;
    cQvGtkTextWidget* statusLabel = nullptr;
};

}  // namespace treeGridFilterDialog

// The modal window with its body. column: a model column, or anything else (the corner's
// filter button passes -2) for every model column. The grid runs it with
// showGenericDialogModal, which deletes it.
class wxTreeGridFilterDialog : public gtkGenericDialog
{
public:
    wxTreeGridFilterDialog(gtkQvWidget* parent, wxTreeGridGeometry& geometry,
                           wxTreeGridVirtual& model, int column);
    ~wxTreeGridFilterDialog() override;

    // The body while the dialog runs; none once it closed.
    treeGridFilterDialog::cBody* getFilterBody() const;
};
