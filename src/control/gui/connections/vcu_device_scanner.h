// qv3::cVcuDeviceScanner: the connection-type scanner page of the connections tab: the user
// picks a connection type, a port or a network connection text, the page runs the matching
// discovery scan in a scanner thread and puts what it finds into the found-device list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "control/gui/connections/vcu_connection_button.h"
#include "control/core/device_interface_type.h"
#include "control/discovery/device_scan.h"
#include "control/discovery/ip_scan.h"
#include "control/gui/connections/vcu_scanner_page.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_choice.h"
#include "gui/widgets/base_widget/gtk/self_drawn/qv_text_widget_gtk.h"

class cVcuAction;

namespace qv3
{

// GUI thread only. Used wrapped in cVcuVirtualWithTreadQueue, whose inbox brings the
// scanners' reports to executeCallBackActionFromThread. While a scan runs the page is
// disabled; a second search is refused with a message instead of waiting for the scan.
class cVcuDeviceScanner : public cVcuScannerPage
{
public:
    static constexpr long commandPortLookup = 20221;
    static constexpr long commandPortChoice = 20444;
    static constexpr long commandConnectionType = 20445;
    static constexpr long commandConnectionField = 20446;
    static constexpr long commandApplyConnection = 20450;

    cVcuDeviceScanner(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& owner);
    ~cVcuDeviceScanner() override;

    // Connection types 173-175 and 177-184, 301, 80, 95, 364, 365; always false.
    bool executeAction(cVcuAction& action);
    using cVcuVirtual::vcuVirtualCallBack;
    bool vcuVirtualCallBack(cVcuAction& action) override;
    void executeCallBackActionFromThread(cVcuAction& action);
    void on_commandEvent(long id) override;

    void enable(bool flag);
    void portLookup();
    void clearChoice();
    void setExpectedInterfaceType();
    void configurationChanged() {}
    static bool checkUsbCanIsAvailable();
    static bool checkPeakBasicCanIsAvailable()
    {
        return cDeviceScan::checkPeakBasicCanIsAvailable();
    }
    void computeMinimumSizeRecursively();

    // For the inbox (cVcuVirtualWithTreadQueue): interrupts and joins both scanners.
    void detachInboxProducers();

    // The interface type a connection-type code sets; interface_none for other codes.
    static vcu::device_interface_type interfaceTypeOfConnection(uint32_t code);

    // Queries (tests, the frame).
    vcu::device_interface_type getInterfaceType() const
    {
        return deviceScanner.expectedInterfaceType;
    }
    bool getFlagEnabled() const { return flagEnabled; }
    gtkQvChoice* getConnectionTypeChoice() const { return connectionTypeChoice; }
    gtkQvChoice* getPortChoice() const { return portChoice; }
    cQvGtkTextWidget* getPortCaption() const { return portCaption; }
    cQvGtkTextWidget* getConnectionCaption() const { return connectionCaption; }
    cVcuConnectionComboBox* getConnectionField() const { return connectionField; }
    const std::vector<std::string>& getPortList() const { return portList; }
    cDeviceScan& getDeviceScan() { return deviceScanner; }
    cIpScan& getIpScan() { return ipScanner; }

private:
    void changeConnectionType(uint32_t code);
    void search();
    void choosePort();
    bool acceptCompletedAddress();
    void interrupt();
    void stopScanners();
    // Refuses a start while a scan runs: a message, and true.
    bool refuseWhileScanning();
    // A scanner refused to start: the page becomes usable again, with a message.
    void startRefused(const std::string& what);
    void takeFound(std::vector<cDevice>& found, bool fromAddressRange);
    bool started() const;
    bool connectionFieldShown() const;

    cQvGtkTextWidget* connectionTypeCaption = nullptr;
    gtkQvChoice* connectionTypeChoice = nullptr;
    cQvGtkTextWidget* portCaption = nullptr;
    gtkQvChoice* portChoice = nullptr;
    cQvGtkTextWidget* connectionCaption = nullptr;
    cVcuConnectionComboBox* connectionField = nullptr;
    cDeviceScan deviceScanner;
    cIpScan ipScanner;
    std::string rememberedPort;
    std::vector<std::string> portList;
    bool flagEnabled = false;
    // What the user typed for the running network scan: kept in the history when the scan
    // finds a device.
    std::string typedConnection;
};

// Registers the connections pages (this one, the network CAN gateway and the serial-port
// scanner pages) with the device page body's factory table.
void registerConnectionPages();

}  // namespace qv3
