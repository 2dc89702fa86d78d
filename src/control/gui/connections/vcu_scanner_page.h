// qv3::cVcuScannerPage: what the connections pages that run a device scan share: the model
// and the owner, the calls to the owner, the scanners' messages and the found-device intake.
#pragma once

#include <cstdint>
#include <string>

#include "control/model/vcu_gui_main_data.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"

class cVcuAction;

namespace qv3
{

// GUI thread only. A page derives from it and is used wrapped in cVcuVirtualWithTreadQueue,
// which finds the model through guiMainData().
class cVcuScannerPage : public gtkQvWidget, public cVcuVirtual
{
public:
    cVcuScannerPage(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& owner);

    using cVcuVirtual::vcuVirtualCallBack;
    // While the model is started the owner's answer, else false.
    bool vcuVirtualCallBack(cVcuAction& action) override;
    // A plain background.
    void on_display() override;

    cVcuGuiMainData& guiMainData() { return guiData; }

protected:
    void sendToOwner(uint32_t code, int64_t argument);
    void sendText(uint32_t code, const std::string& text, int64_t argument);
    // The owner's buttons for an idle page (true) or a running scan (false); only while the
    // model is started.
    void notifyOwnerEnabled(bool flag);
    // The scanner's messages and progress (13 to 16) go to the owner, a crate's log line
    // (235) as a message of code 13, while the model is started; false for other codes.
    bool forwardScanMessage(cVcuAction& action);
    // The device joins the model's found list unless it is listed already: the copy, or
    // nullptr. A template, so that each device type reaches its own appendFoundDevice.
    template <class Device>
    cDevice* adoptFoundDevice(const Device& device)
    {
        if (guiData.checkDeviceAlreadyExists(device))
            return nullptr;
        return guiData.appendFoundDevice(device);
    }
    // The owner shows an adopted device (256) and says "Found <name>.".
    void announceFoundDevice(cDevice& copy);

    cVcuGuiMainData& guiData;
    cVcuVirtual& owner;
};

}  // namespace qv3
