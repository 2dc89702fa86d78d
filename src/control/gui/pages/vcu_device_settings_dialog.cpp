// The device settings dialog and its body.
#include "control/gui/pages/vcu_device_settings_dialog.h"

#include <algorithm>

#include "control/gui/pages/vcu_generic_page.h"
#include "control/actions/vcu_action.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"

namespace vcuDeviceSettingsDialog
{

cVcuDeviceSettings::cVcuDeviceSettings(gtkQvWidget* dialogWindow, cVcuGuiMainData& guiData,
                                       cVcuVirtual& ownerCallBack)
    : cQvDialogMain(dialogWindow), owner(ownerCallBack)
{
    page = new cVcuGenericPage(this, guiData, *this, vcu::page_properties, 0);
    setBoxSizer(new cQvBoxSizer(1, 1));
    boxSizer->setOffset(5, 5, 5, 5);
    boxSizer->setManagedWidget(0, page);
    page->showWidget();
    int width = 0;
    int height = 0;
    boxSizer->computeMinimumSize(width, height, true);
    setWidgetMinimumSize(std::max(width, 500), std::max(height, 350));
}

cVcuDeviceSettings::~cVcuDeviceSettings() = default;

bool cVcuDeviceSettings::vcuVirtualCallBack(cVcuAction& action)
{
    if (action.commandId == 282) {
        closeDialog();
        return false;
    }
    return owner.vcuVirtualCallBack(action);
}

}  // namespace vcuDeviceSettingsDialog

cVcuDeviceSettingsDialog::cVcuDeviceSettingsDialog(gtkQvWidget* parent) : gtkGenericDialog(parent)
{}

cVcuDeviceSettingsDialog::~cVcuDeviceSettingsDialog() = default;

void cVcuDeviceSettingsDialog::createDialog(cVcuGuiMainData& guiData, cVcuVirtual& owner)
{
    body = new vcuDeviceSettingsDialog::cVcuDeviceSettings(this, guiData, owner);
    setContents("Device Settings", body);
}

void cVcuDeviceSettingsDialog::runForPage(gtkQvWidget* page, cVcuGuiMainData& guiData,
                                          cVcuVirtual& owner, cVcuAction& showSettings)
{
    auto* dialog = new cVcuDeviceSettingsDialog(page);
    dialog->createDialog(guiData, owner);
    if (cVcuGenericPage* settingsPage = dialog->body->getPage())
        settingsPage->executeAction(showSettings);
    static_cast<void>(page->showGenericDialogModal(dialog));
}
