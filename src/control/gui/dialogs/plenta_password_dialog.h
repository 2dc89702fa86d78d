// cPlentaPasswordDialog: the modal "Password Protected" dialog that asks for the access
// password before a protected value is written; control application dialogs.
#pragma once

#include <string>

#include "gui/widgets/base_widget/gtk/dialogs/gtk_generic_dialog.h"
#include "gui/widgets/base_widget/gtk/dialogs/qv_dialog_main.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"

class cVcuGuiMainData;
class gtkQvSingleLineEdit;

namespace plentaPasswordDialog
{

constexpr long commandOk = 10113;

// The message, the masked password edit (it has the focus) and "Ok" (the default). "Ok"
// sets the model's flagAccessGranted only for the right password and closes; Escape and
// the window's close box close without touching it. GUI thread only.
class cContents : public cQvDialogMain
{
public:
    cContents(gtkGenericDialog* dialog, cVcuGuiMainData& model, const std::string& message);

    void on_show() override;
    void on_commandEvent(long id) override;

    gtkQvSingleLineEdit* getPasswordEdit() const { return passwordEdit; }

private:
    cVcuGuiMainData& model;
    cQvGtkTextWidget* messageText = nullptr;
    gtkQvSingleLineEdit* passwordEdit = nullptr;
};

}  // namespace plentaPasswordDialog

// Clears the model's flagAccessGranted; the caller runs it with showGenericDialogModal
// (which deletes it) and reads the flag afterwards.
class cPlentaPasswordDialog : public gtkGenericDialog
{
public:
    cPlentaPasswordDialog(gtkQvWidget* parent, cVcuGuiMainData& model, const std::string& message);

    // The body while the dialog runs; none once it closed.
    plentaPasswordDialog::cContents* getContents() const;
};
