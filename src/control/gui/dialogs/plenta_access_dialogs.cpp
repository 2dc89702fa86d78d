// The access dialogs of the control application: "Password Protected", "Please Confirm"
// and "Access Password".
#include <algorithm>

#include "base/logging/qv_logger.h"
#include "control/gui/dialogs/plenta_confirm_dialog.h"
#include "control/gui/dialogs/plenta_confirm_text.h"
#include "control/gui/dialogs/plenta_password_dialog.h"
#include "control/gui/dialogs/vcu_access_password_dialog.h"
#include "control/gui/model_glue/vcu_device_requests.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_single_line_edit.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"

namespace
{

// A grid of rows in one column, 10 pixels between cells; the last row (the buttons) keeps
// its height.
// The sizer made; the body owns it.
cQvBoxSizer* layOut(cQvDialogMain& body, const std::vector<gtkQvWidget*>& items, int margin)
{
    auto* sizer = new cQvBoxSizer(static_cast<unsigned>(items.size()), 1);
    sizer->maxRowPadding = 5;
    sizer->maxColPadding = 5;
    sizer->setOffset(margin, margin, margin, margin);
    body.setBoxSizer(sizer);
    for (gtkQvWidget* item : items) {
        sizer->addManagedWidget(item);
        item->showWidget();
    }
    sizer->setRowIsGrowable(static_cast<unsigned>(items.size() - 1), false);
    return sizer;
}

void setMinimumSize(cQvDialogMain& body, const cQvBoxSizer& sizer, int extra)
{
    int width = 0;
    int height = 0;
    sizer.computeMinimumSize(width, height, false);
    body.setWidgetMinimumSize(std::max(width + extra, 250), std::max(height + extra, 150));
}

gtkQvSingleLineEdit* maskedEdit(cQvDialogMain& body)
{
    auto* edit = new gtkQvSingleLineEdit(&body);
    edit->setMasked(true);
    return edit;
}

}  // namespace

// ---- "Password Protected" ------------------------------------------------------------------

namespace plentaPasswordDialog
{

cContents::cContents(gtkGenericDialog* dialog, cVcuGuiMainData& data, const std::string& message)
    : cQvDialogMain(dialog), model(data)
{
    setWidgetLabel("plentaPasswordDialog");
    messageText = new cQvGtkTextWidget(this, message);
    passwordEdit = maskedEdit(*this);
    buttonBar = new buttonBarType(this, true, true);
    buttonBar->pushButton("Ok", commandOk);
    defaultButtonId = commandOk;
    const cQvBoxSizer* sizer = layOut(*this, {messageText, passwordEdit, buttonBar}, 0);
    passwordEdit->setFocusToWidget();
    setMinimumSize(*this, *sizer, 0);
}

void cContents::on_show()
{
    passwordEdit->setFocusToWidget();
}

void cContents::on_commandEvent(long id)
{
    if (id != commandOk)
        return;
    vcuDeviceRequests::answerPasswordQuestion(model, passwordEdit->getText());
    // The typed text goes with the field; nothing keeps a copy.
    passwordEdit->setText(std::string());
    closeDialog();
}

}  // namespace plentaPasswordDialog

cPlentaPasswordDialog::cPlentaPasswordDialog(gtkQvWidget* parent, cVcuGuiMainData& model,
                                             const std::string& message)
    : gtkGenericDialog(parent)
{
    model.flagAccessGranted = false;
    setContents("Password Protected", new plentaPasswordDialog::cContents(this, model, message));
}

plentaPasswordDialog::cContents* cPlentaPasswordDialog::getContents() const
{
    return dynamic_cast<plentaPasswordDialog::cContents*>(getBody());
}

// ---- "Please Confirm" ----------------------------------------------------------------------

namespace plentaConfirmDialog
{

cContents::cContents(gtkGenericDialog* dialog, cVcuGuiMainData& data, const cVcuAction& action)
    : cQvDialogMain(dialog), model(data), text(getDescription(data, action))
{
    setWidgetLabel("plentaConfirmDialog");
    descriptionText = new cQvGtkTextWidget(this, text);
    buttonBar = new buttonBarType(this, true, true);
    buttonBar->pushButton("Cancel", commandCancel);
    buttonBar->pushButton("Ok", commandOk);
    defaultButtonId = commandOk;
    const cQvBoxSizer* sizer = layOut(*this, {descriptionText, buttonBar}, 10);
    setMinimumSize(*this, *sizer, 20);
}

void cContents::on_commandEvent(long id)
{
    if (id != commandOk && id != commandCancel)
        return;
    model.flagAccessGranted = id == commandOk;
    closeDialog();
}

}  // namespace plentaConfirmDialog

cPlentaConfirmDialog::cPlentaConfirmDialog(gtkQvWidget* parent, cVcuGuiMainData& model,
                                           const cVcuAction& action)
    : gtkGenericDialog(parent)
{
    setContents("Please Confirm", new plentaConfirmDialog::cContents(this, model, action));
}

plentaConfirmDialog::cContents* cPlentaConfirmDialog::getContents() const
{
    return dynamic_cast<plentaConfirmDialog::cContents*>(getBody());
}

// ---- "Access Password" ---------------------------------------------------------------------

namespace vcuAccessPasswordDialog
{

std::string changePassword(cVcuGuiMainData& model, qv3::cQvLogger& log, const std::string& current,
                           const std::string& first, const std::string& second)
{
    if (model.accessPassword.checkIsSet() && !model.accessPassword.checkPassword(current))
        return "The current password is wrong; the password was not changed.";
    if (first.empty())
        return "The new password must not be empty.";
    if (first != second)
        return "The new passwords differ; the password was not changed.";
    cVcuAccessPassword changed;
    if (!changed.setPassword(first))
        return "The password could not be hashed; the password was not changed.";
    const cVcuAccessPassword previous = model.accessPassword;
    model.accessPassword = changed;
    if (!model.saveAccessPassword(log)) {
        model.accessPassword = previous;
        return "The password could not be saved; the password was not changed.";
    }
    log.noclMsg("The access password was changed.");
    return std::string();
}

cContents::cContents(gtkGenericDialog* dialog, cVcuGuiMainData& data)
    : cQvDialogMain(dialog), model(data)
{
    setWidgetLabel("vcuAccessPasswordDialog");
    std::vector<gtkQvWidget*> items;
    if (model.accessPassword.checkIsSet()) {
        items.push_back(new cQvGtkTextWidget(this, "Current password"));
        currentEdit = maskedEdit(*this);
        items.push_back(currentEdit);
    }
    items.push_back(new cQvGtkTextWidget(this, "New password"));
    newEdit = maskedEdit(*this);
    items.push_back(newEdit);
    items.push_back(new cQvGtkTextWidget(this, "Repeat the new password"));
    repeatEdit = maskedEdit(*this);
    items.push_back(repeatEdit);
    statusText = new cQvGtkTextWidget(this, " ");
    items.push_back(statusText);
    buttonBar = new buttonBarType(this, true, true);
    buttonBar->pushButton("Cancel", commandCancel);
    buttonBar->pushButton("Ok", commandOk);
    defaultButtonId = commandOk;
    items.push_back(buttonBar);
    const cQvBoxSizer* sizer = layOut(*this, items, 10);
    setMinimumSize(*this, *sizer, 20);
    on_show();
}

void cContents::on_show()
{
    (currentEdit != nullptr ? currentEdit : newEdit)->setFocusToWidget();
}

void cContents::on_commandEvent(long id)
{
    if (id == commandCancel) {
        closeDialog();
        return;
    }
    if (id != commandOk)
        return;
    status = changePassword(model, logger(), currentEdit != nullptr ? currentEdit->getText() : "",
                            newEdit->getText(), repeatEdit->getText());
    if (!status.empty()) {
        statusText->setLabel(status);
        return;
    }
    flagChanged = true;
    closeDialog();
}

}  // namespace vcuAccessPasswordDialog

cVcuAccessPasswordDialog::cVcuAccessPasswordDialog(gtkQvWidget* parent, cVcuGuiMainData& model)
    : gtkGenericDialog(parent)
{
    setContents("Access Password", new vcuAccessPasswordDialog::cContents(this, model));
}

vcuAccessPasswordDialog::cContents* cVcuAccessPasswordDialog::getContents() const
{
    return dynamic_cast<vcuAccessPasswordDialog::cContents*>(getBody());
}
