// qv3::cVcuNetworkCanBusScanner: the connections page that looks up the power-supply modules
// behind a network CAN gateway (its address and its two UDP ports); control window pages.
#pragma once

#include <string>

#include "control/src/network_can_bus_scan.h"
#include "control/src/vcu_virtual.h"
#include "gui/widgets/base_widget/gtk/gtk_qv_single_line_edit.h"
#include "gui/widgets/base_widget/gtk/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/qv_text_widget_gtk.h"

class cVcuAction;
class cVcuGuiMainData;

namespace qv3
{

// GUI thread only; the lookup reports through the inbox of
// cVcuVirtualWithTreadQueue<cVcuNetworkCanBusScanner> to executeCallBackActionFromThread.
// Actions: 364 search, 95 and 365 interrupt, 80 closing.
class cVcuNetworkCanBusScanner : public gtkQvWidget, public cVcuVirtual
{
public:
    cVcuNetworkCanBusScanner(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& owner);
    ~cVcuNetworkCanBusScanner() override;

    // Always false.
    bool executeAction(cVcuAction& action);
    using cVcuVirtual::vcuVirtualCallBack;
    // While the model is started the owner's answer, else false.
    bool vcuVirtualCallBack(cVcuAction& action) override;
    void executeCallBackActionFromThread(cVcuAction& action);
    void enable(bool flag);
    void setExpectedInterfaceType();
    void portLookup() {}
    void configurationChanged() {}
    void on_commandEvent(long) override {}
    void on_display() override;
    void computeMinimumSizeRecursively();

    // For the inbox: the lookup is interrupted and joined (never cancelled).
    cVcuGuiMainData& guiMainData() { return guiData; }
    void detachInboxProducers();

    gtkQvSingleLineEdit* getAddressField() const { return addressField; }
    gtkQvSingleLineEdit* getSendPortField() const { return sendPortField; }
    gtkQvSingleLineEdit* getReceivePortField() const { return receivePortField; }
    cNetworkCanBusScan& getLookup() { return lookup; }

private:
    void sendText(uint32_t code, const std::string& text, int64_t argument);
    void sendToOwner(uint32_t code, int64_t argument);
    void search();
    void stopLookup();

    cVcuGuiMainData& guiData;
    cVcuVirtual& owner;
    cQvGtkTextWidget* addressCaption = nullptr;
    cQvGtkTextWidget* sendPortCaption = nullptr;
    cQvGtkTextWidget* receivePortCaption = nullptr;
    gtkQvSingleLineEdit* addressField = nullptr;
    gtkQvSingleLineEdit* sendPortField = nullptr;
    gtkQvSingleLineEdit* receivePortField = nullptr;
    cNetworkCanBusScan lookup;
};

// The page joins the connections bodies of the editions that show it.
void registerNetworkCanBusScannerPage();

}  // namespace qv3
