// cVcuDeviceSettingsDialog: the modal "Device Settings" dialog that shows the settings
// page of a level (a device page of type 12 around the settings grid) when the options
// show settings in a dialog; write requests pass through to the page that opened it.
// Control application pages.
#pragma once

#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/gtk/dialogs/gtk_generic_dialog.h"
#include "gui/widgets/base_widget/gtk/dialogs/qv_dialog_main.h"

class cVcuAction;
class cVcuGenericPage;
class cVcuGuiMainData;

namespace vcuDeviceSettingsDialog
{

// The body: one device page of type 12. Action 282 closes the dialog; every other
// request goes to the owner unchanged. GUI thread only.
class cVcuDeviceSettings : public cQvDialogMain, public cVcuVirtual
{
public:
    cVcuDeviceSettings(gtkQvWidget* dialogWindow, cVcuGuiMainData& guiData, cVcuVirtual& owner);
    ~cVcuDeviceSettings() override;

    void on_commandEvent(long) override {}
    using cVcuVirtual::vcuVirtualCallBack;
    bool vcuVirtualCallBack(cVcuAction& action) override;

    cVcuGenericPage* getPage() const { return page; }

private:
    cVcuVirtual& owner;
    cVcuGenericPage* page = nullptr;
};

}  // namespace vcuDeviceSettingsDialog

// GUI thread only. Built with the opening page as parent, filled by createDialog, run once.
class cVcuDeviceSettingsDialog : public gtkGenericDialog
{
public:
    explicit cVcuDeviceSettingsDialog(gtkQvWidget* parent);
    ~cVcuDeviceSettingsDialog() override;

    void createDialog(cVcuGuiMainData& guiData, cVcuVirtual& owner);
    vcuDeviceSettingsDialog::cVcuDeviceSettings* getSettingsBody() const { return body; }

    // Opens the dialog for the page's show-settings action (313 to 316): the level is
    // loaded before the dialog is shown, then it runs modally and is deleted.
    static void runForPage(gtkQvWidget* page, cVcuGuiMainData& guiData, cVcuVirtual& owner,
                           cVcuAction& showSettings);

private:
    vcuDeviceSettingsDialog::cVcuDeviceSettings* body = nullptr;
};
