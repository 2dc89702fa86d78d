// The connect dialog and its body.
#include "control/gui/connections/vcu_connect_dialog.h"

#include <algorithm>

#include "control/gui/pages/vcu_generic_page.h"
#include "control/actions/vcu_action.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"

namespace vcuConnectDialog
{

cVcuConnect::cVcuConnect(gtkQvWidget* dialogWindow, cVcuGuiMainData& guiData,
                         cVcuVirtual& ownerCallBack)
    : cQvDialogMain(dialogWindow), owner(ownerCallBack)
{
    registerEventHandlers(false, false, true, true, false, false);
    page = new cVcuGenericPage(this, guiData, *this, vcu::page_connect_dialog, 0);
    setBoxSizer(new cQvBoxSizer(1, 1));
    boxSizer->setOffset(0, 0, 0, 0);
    boxSizer->setManagedWidget(0, page);
    page->showWidget();
    page->computeMinimumSizeRecursively();
    int width = 0;
    int height = 0;
    boxSizer->computeMinimumSize(width, height, true);
    setWidgetMinimumSize(std::max(width, 500), std::max(height, 350));
}

cVcuConnect::~cVcuConnect() = default;

bool cVcuConnect::on_close()
{
    if (page != nullptr) {
        cVcuAction interrupt(365);
        page->executeAction(interrupt);
    }
    return true;
}

bool cVcuConnect::vcuVirtualCallBack(cVcuAction& action)
{
    if (action.commandId == 282) {
        on_close();
        closeDialog();
        return false;
    }
    return owner.vcuVirtualCallBack(action);
}

}  // namespace vcuConnectDialog

cVcuConnectDialog::cVcuConnectDialog(gtkQvWidget* parent) : gtkGenericDialog(parent) {}

cVcuConnectDialog::~cVcuConnectDialog() = default;

void cVcuConnectDialog::createDialog(cVcuGuiMainData& guiData, cVcuVirtual& owner)
{
    body = new vcuConnectDialog::cVcuConnect(this, guiData, owner);
    setContents("Connect", body);
}
