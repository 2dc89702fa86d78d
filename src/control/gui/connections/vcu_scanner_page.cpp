// The connections scanner pages' shared calls to the owner and found-device intake.
#include "control/gui/connections/vcu_scanner_page.h"

#include "control/core/device.h"
#include "control/actions/vcu_action.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"

namespace qv3
{

cVcuScannerPage::cVcuScannerPage(gtkQvWidget* parent, cVcuGuiMainData& data,
                                 cVcuVirtual& ownerCallBack)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0), guiData(data),
      owner(ownerCallBack)
{}

bool cVcuScannerPage::vcuVirtualCallBack(cVcuAction& action)
{
    if (!guiData.flagStarted)
        return false;
    return owner.vcuVirtualCallBack(action);
}

void cVcuScannerPage::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    gtkQvBufferedDrawContext dc(this, false);
    dc.initWithBackgroundColour(bgStyle, getWidgetBackgroundColour());
}

void cVcuScannerPage::sendToOwner(uint32_t code, int64_t argument)
{
    cVcuAction action(code);
    action.setIntArgument(argument, 0);
    owner.vcuVirtualCallBack(action);
}

void cVcuScannerPage::sendText(uint32_t code, const std::string& text, int64_t argument)
{
    cVcuAction action(code);
    action.setStringArgument(text, 0);
    action.setIntArgument(argument, 0);
    owner.vcuVirtualCallBack(action);
}

void cVcuScannerPage::notifyOwnerEnabled(bool flag)
{
    if (!guiData.flagStarted)
        return;
    if (flag) {
        sendToOwner(163, 1);
        sendToOwner(153, 0);
        sendToOwner(154, 1);
        return;
    }
    owner.vcuVirtualCallBack(254u);
    sendToOwner(163, 0);
    sendToOwner(153, 0);
    sendToOwner(154, 0);
    sendToOwner(151, 0);
}

bool cVcuScannerPage::forwardScanMessage(cVcuAction& action)
{
    switch (action.commandId) {
    case 13:
    case 14:
    case 15:
    case 16:
        if (guiData.flagStarted)
            owner.vcuVirtualCallBack(action);
        return true;
    case 235:
        if (guiData.flagStarted && !action.stringArguments.empty())
            sendText(13, action.stringArguments[0], action.getIntArgument(1));
        return true;
    default:
        return false;
    }
}

void cVcuScannerPage::announceFoundDevice(cDevice& copy)
{
    sendToOwner(256, copy.deviceId);
    sendText(14, "Found " + copy.getDeviceName() + ".", 1);
}

}  // namespace qv3
