// cVcuAccessPasswordDialog: the modal "Access Password" dialog in which the user sets or
// changes the access password of protected device values; control application dialogs.
#pragma once

#include <string>

#include "gui/widgets/base_widget/gtk/dialogs/gtk_generic_dialog.h"
#include "gui/widgets/base_widget/gtk/dialogs/qv_dialog_main.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"

class cVcuGuiMainData;
class gtkQvSingleLineEdit;

namespace qv3
{
class cQvLogger;
}

namespace vcuAccessPasswordDialog
{

constexpr long commandOk = 10113;
constexpr long commandCancel = 10114;

// Checks the answers and, when they hold, sets the new password and saves its record.
// Returns "" on success, else the message that says why nothing changed.
std::string changePassword(cVcuGuiMainData& model, qv3::cQvLogger& log, const std::string& current,
                           const std::string& first, const std::string& second);

// The current password (only when one is set), the new one twice, all masked, a line
// for what went wrong, "Cancel" and "Ok". "Ok" changes the password and closes, or shows
// why it did not and stays open. GUI thread only.
class cContents : public cQvDialogMain
{
public:
    cContents(gtkGenericDialog* dialog, cVcuGuiMainData& model);

    void on_show() override;
    void on_commandEvent(long id) override;

    gtkQvSingleLineEdit* getCurrentEdit() const { return currentEdit; }
    gtkQvSingleLineEdit* getNewEdit() const { return newEdit; }
    gtkQvSingleLineEdit* getRepeatEdit() const { return repeatEdit; }
    const std::string& getStatus() const { return status; }
    bool checkChanged() const { return flagChanged; }

private:
    cVcuGuiMainData& model;
    gtkQvSingleLineEdit* currentEdit = nullptr;  // none while no password is set
    gtkQvSingleLineEdit* newEdit = nullptr;
    gtkQvSingleLineEdit* repeatEdit = nullptr;
    cQvGtkTextWidget* statusText = nullptr;
    std::string status;
    bool flagChanged = false;
};

}  // namespace vcuAccessPasswordDialog

class cVcuAccessPasswordDialog : public gtkGenericDialog
{
public:
    cVcuAccessPasswordDialog(gtkQvWidget* parent, cVcuGuiMainData& model);

    vcuAccessPasswordDialog::cContents* getContents() const;
};
