// cPlentaConfirmDialog: the modal "Please Confirm" dialog shown before device values are
// written or devices removed; control application dialogs.
#pragma once

#include <string>

#include "gui/widgets/base_widget/gtk/dialogs/gtk_generic_dialog.h"
#include "gui/widgets/base_widget/gtk/dialogs/qv_dialog_main.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"

class cVcuAction;
class cVcuGuiMainData;

namespace plentaConfirmDialog
{

constexpr long commandOk = 10113;
constexpr long commandCancel = 10114;

// The description of the action, then "Cancel" and "Ok" ("Ok" the default, with the
// focus). "Ok" sets the model's flagAccessGranted, "Cancel" clears it; both close. GUI
// thread only.
class cContents : public cQvDialogMain
{
public:
    cContents(gtkGenericDialog* dialog, cVcuGuiMainData& model, const cVcuAction& action);

    void on_commandEvent(long id) override;
    const std::string& getText() const { return text; }

private:
    cVcuGuiMainData& model;
    std::string text;
    cQvGtkTextWidget* descriptionText = nullptr;
};

}  // namespace plentaConfirmDialog

// Leaves the model's flagAccessGranted alone (the caller clears it first).
class cPlentaConfirmDialog : public gtkGenericDialog
{
public:
    cPlentaConfirmDialog(gtkQvWidget* parent, cVcuGuiMainData& model, const cVcuAction& action);

    plentaConfirmDialog::cContents* getContents() const;
};
