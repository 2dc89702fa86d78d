// qv3::cVcuNetworkCanBusScanner: the connections page that looks up the power-supply modules
// behind a network CAN gateway (its address and its two UDP ports); control window pages.
#pragma once

#include <string>

#include "control/discovery/network_can_bus_scan.h"
#include "control/gui/connections/vcu_scanner_page.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_single_line_edit.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"

class cVcuAction;

namespace qv3
{

// GUI thread only; the lookup reports through the inbox of
// cVcuVirtualWithTreadQueue<cVcuNetworkCanBusScanner> to executeCallBackActionFromThread.
// Actions: 364 search, 95 and 365 interrupt, 80 closing.
class cVcuNetworkCanBusScanner : public cVcuScannerPage
{
public:
    cVcuNetworkCanBusScanner(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& owner);
    ~cVcuNetworkCanBusScanner() override;

    // Always false.
    bool executeAction(cVcuAction& action);
    void executeCallBackActionFromThread(cVcuAction& action);
    void enable(bool flag);
    void setExpectedInterfaceType();
    void portLookup() {}
    void configurationChanged() {}
    void on_commandEvent(long) override {}
    void computeMinimumSizeRecursively();

    // For the inbox: the lookup is interrupted and joined (never cancelled).
    void detachInboxProducers();

    gtkQvSingleLineEdit* getAddressField() const { return addressField; }
    gtkQvSingleLineEdit* getSendPortField() const { return sendPortField; }
    gtkQvSingleLineEdit* getReceivePortField() const { return receivePortField; }
    cNetworkCanBusScan& getLookup() { return lookup; }

private:
    void search();
    void stopLookup();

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
