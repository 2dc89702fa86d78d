// cVcuConnectionsCommand: the connections page that searches a range of IPv4 addresses for
// SNMP crates (first and last address, port, community); control window pages.
#pragma once

#include <cstdint>
#include <string>

#include "control/gui/connections/vcu_scanner_page.h"
#include "control/discovery/ip_scan.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_single_line_edit.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"

class cVcuAction;

// GUI thread only. Used wrapped in cVcuVirtualWithTreadQueue<cVcuConnectionsCommand>, whose
// inbox brings the scanner's and the worker's reports to executeCallBackActionFromThread.
// Actions from the owner: 364 start, 365 interrupt, 80 closing. Every run ends with the
// scanner's 257, which enables the frame's buttons again, completed or interrupted.
class cVcuConnectionsCommand : public qv3::cVcuScannerPage
{
public:
    cVcuConnectionsCommand(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& owner);
    // Interrupts the scan and joins its thread (never cancels it).
    ~cVcuConnectionsCommand() override;

    // The range-scan settings of the model into the four edits.
    void configurationChanged();
    // Always false.
    bool executeAction(cVcuAction& action);
    void executeCallBackActionFromThread(cVcuAction& action);
    void enableControls(bool flag);
    void computeMinimumSizeRecursively();
    using cVcuVirtual::vcuVirtualCallBack;
    // The owner's answer, also while the model is not started.
    bool vcuVirtualCallBack(cVcuAction& action) override;

    // For the inbox: the scan is interrupted and joined.
    void detachInboxProducers();

    gtkQvSingleLineEdit* getFirstAddressEdit() const { return firstAddressEdit; }
    gtkQvSingleLineEdit* getLastAddressEdit() const { return lastAddressEdit; }
    gtkQvSingleLineEdit* getCommunityEdit() const { return communityEdit; }
    gtkQvSingleLineEdit* getPortEdit() const { return portEdit; }
    qv3::cIpScan& getScanner() { return scanner; }

private:
    void startScan();
    void stopScan();
    void takeFoundDevices();
    void scanEnded();
    void sendMessage(const std::string& text, int64_t level);

    cQvGtkTextWidget* firstAddressLabel = nullptr;
    cQvGtkTextWidget* lastAddressLabel = nullptr;
    cQvGtkTextWidget* communityLabel = nullptr;
    cQvGtkTextWidget* portLabel = nullptr;
    gtkQvSingleLineEdit* firstAddressEdit = nullptr;
    gtkQvSingleLineEdit* lastAddressEdit = nullptr;
    gtkQvSingleLineEdit* communityEdit = nullptr;
    gtkQvSingleLineEdit* portEdit = nullptr;
    qv3::cIpScan scanner;
};

// The page joins the connections bodies of the editions that show it (not this one).
void registerConnectionsCommandPage();
