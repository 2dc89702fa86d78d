// The main controller's part for request 221: the confirmation, then the CAN bit-rate dialog.
#include "control/gui/dialogs/plenta_change_can_bit_rate_dialog.h"
#include "control/gui/window/vcu_main_page_common.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"

template <class tFrame>
bool cVcuMainPageCommon<tFrame>::changeCanModuleBitRate(cVcuAction& action)
{
    cVcuGuiMainData& model = this->guiMainData();
    int id = -1;
    // The change switches off every channel and restarts every module on the bus: asked
    // first, always, naming the connection and its modules. Without a CAN device the
    // dialog only says so.
    if (plentaChangeCanBitRateDialog::findCanDevice(model, action, id) != nullptr) {
        model.flagAccessGranted = false;
        deviceRequestsShowConfirmDialog(action);
        if (!model.flagAccessGranted)
            return false;
    }
    static_cast<void>(this->showGenericDialogModal(
        new cPlentaChangeCanBitRateDialog(this, model, *this, action)));
    return false;
}

template bool cVcuMainPageCommon<cPlentaLvHvMainFrame>::changeCanModuleBitRate(cVcuAction&);
