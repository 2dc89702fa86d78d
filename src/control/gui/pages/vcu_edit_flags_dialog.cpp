// The event-mask dialog and its body.
#include "control/gui/pages/vcu_edit_flags_dialog.h"

#include <algorithm>

#include "control/gui/pages/vcu_device_configuration.h"
#include "control/records/device_property.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"

namespace qv3
{
namespace editFlagsDialog
{

cContents::cContents(gtkQvWidget* dialogWindow, cVcuGuiMainData& guiData,
                     cVcuVirtual& ownerCallBack)
    : cQvDialogMain(dialogWindow), owner(ownerCallBack)
{
    grid = new cVcuDeviceConfiguration(this, guiData, *this);
    buttonBar = new buttonBarType(this, true, true);
    buttonBar->pushButton("Close", commandClose);
    defaultButtonId = commandClose;

    setBoxSizer(new cQvBoxSizer(2, 1));
    boxSizer->setOffset(10, 10, 10, 10);
    boxSizer->setRowIsGrowable(0, true);
    boxSizer->setRowIsGrowable(1, false);
    boxSizer->setManagedWidget(0, grid);
    boxSizer->setManagedWidget(1, buttonBar);
    grid->showWidget();
    buttonBar->showWidget();
    int width = 0;
    int height = 0;
    boxSizer->computeMinimumSize(width, height, true);
    setWidgetMinimumSize(std::max(width, 450), std::max(height, 400));
    static_cast<void>(setFocusToDefaultButton(true));
}

cContents::~cContents() = default;

bool cContents::showFlags(cDevice& device, const cDeviceProperty& request)
{
    return grid != nullptr && grid->showFlags(device, request);
}

bool cContents::executeAction(cVcuAction& action)
{
    return grid != nullptr && grid->executeAction(action);
}

void cContents::on_commandEvent(long id)
{
    if (id == commandClose)
        closeDialog();
}

bool cContents::vcuVirtualCallBack(cVcuAction& action)
{
    return owner.vcuVirtualCallBack(action);
}

}  // namespace editFlagsDialog

cVcuEditFlagsDialog::cVcuEditFlagsDialog(gtkQvWidget* parent, cVcuGuiMainData& guiData,
                                         cVcuVirtual& owner, cDevice& device,
                                         const cDeviceProperty& request)
    : gtkGenericDialog(parent)
{
    contents = new editFlagsDialog::cContents(this, guiData, owner);
    setContents(getWindowTitle(request), contents);
    static_cast<void>(showFlags(device, request));
}

cVcuEditFlagsDialog::~cVcuEditFlagsDialog() = default;

std::string cVcuEditFlagsDialog::getWindowTitle(const cDeviceProperty& request)
{
    if (request.type == 56)
        return "Define Module Event Mask";
    if (request.type == 57)
        return "Define Module Event Channel Mask";
    return "Define Channel Event Mask";
}

bool cVcuEditFlagsDialog::showFlags(cDevice& device, const cDeviceProperty& request)
{
    setWindowTitle(getWindowTitle(request));
    editFlagsDialog::cContents* body = getContents();
    return body != nullptr && body->showFlags(device, request);
}

editFlagsDialog::cContents* cVcuEditFlagsDialog::getContents() const
{
    return getBody() != nullptr ? contents : nullptr;
}

}  // namespace qv3
