// qv3::cVcuSerialDeviceScanner: the connections page that probes the machine's free serial
// ports (one chosen port or all of them) for power supplies; control window pages.
#pragma once

#include <string>
#include <vector>

#include "control/discovery/serial_scan.h"
#include "control/gui/connections/vcu_scanner_page.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_choice.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"

class cVcuAction;

namespace qv3
{

// GUI thread only; the scanner reports through the inbox of
// cVcuVirtualWithTreadQueue<cVcuSerialDeviceScanner> to executeCallBackActionFromThread.
// Actions: 364 search, 95 and 365 interrupt, 80 closing. The port choice's entry 0 is
// "Search all serial ports", the free ports follow; ports of listed devices are never
// offered nor probed. A search or a chosen port while a scan runs is refused with a message.
class cVcuSerialDeviceScanner : public cVcuScannerPage
{
public:
    static constexpr long commandPortLookup = 20221;
    static constexpr long commandPortChoice = 20444;

    cVcuSerialDeviceScanner(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& owner);
    ~cVcuSerialDeviceScanner() override;

    // Always false.
    bool executeAction(cVcuAction& action);
    void executeCallBackActionFromThread(cVcuAction& action);
    void on_commandEvent(long id) override;
    void enable(bool flag);
    // Clears the found devices, refreshes the ports in use and lists the free ports.
    void portLookup();
    // 18, or 151 in the Brantel edition.
    void setExpectedInterfaceType();
    void configurationChanged() {}
    void computeMinimumSizeRecursively();

    // For the inbox: the scan is interrupted and joined (never cancelled).
    void detachInboxProducers();

    gtkQvChoice* getPortChoice() const { return portChoice; }
    cQvGtkTextWidget* getPortCaption() const { return portCaption; }
    cSerialScan& getScanner() { return scanner; }

private:
    void refreshPortsInUse();
    void fillPortChoice();
    void choosePort();
    void search();
    void startScan(const std::string& port);
    bool refuseWhileScanning();
    void stopScanner();

    cQvGtkTextWidget* portCaption = nullptr;
    gtkQvChoice* portChoice = nullptr;
    cSerialScan scanner;
};

// The page joins the connections bodies of the editions that show it.
void registerSerialDeviceScannerPage();

}  // namespace qv3
