// qv3::cVcuConnectionButton: the connection field, a one-line control (single-line edit or
// editable combo box) in which the user types an SNMP, network SCPI or serial connection
// text; it completes the text for its owner or connects the device it names at once.
#pragma once

#include <cstdint>
#include <string>

#include "control/gui/model_glue/vcu_virtual_with_thread_queue.h"
#include "control/discovery/device_scan.h"
#include "control/discovery/ip_scan.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_combo_box.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_single_line_edit.h"

class cVcuAction;
class cVcuGuiMainData;

namespace qv3
{

class cDevice;

namespace vcuConnectionButton
{

constexpr uint64_t portUnset = UINT64_MAX;

// What one parse of a typed text found. Plain data; any thread.
struct cParsedConnection
{
    std::string scheme;         // "snmp", "network-scpi", "serial", another or ""
    std::string host;           // the address as typed; "" when it failed the address test
    uint64_t port = portUnset;  // after the defaults of the scheme
    std::string community;      // SNMP only, after the default
    std::string serialPort;     // the port name of a serial text
    // "snmp://" host ":" port ":" community or "network-scpi://" host ":" port; empty
    // when the text names no usable network device.
    std::string completedAddress;
    // Set when the text is refused with a reason (a port outside 1 to 65535).
    std::string refusal;
    // True when the host passes the strict address test (no wildcard).
    bool strictAddress = false;
};

// Parses a typed connection text. Every non-empty text is parsed; a port outside 1 to
// 65535 is refused (refusal set, no completed address).
cParsedConnection parseConnectionText(const std::string& text, const std::string& defaultScheme,
                                      const std::string& defaultCommunity, bool acceptWildcard);

// The connection text without the SNMP community, for messages.
std::string shownConnectionText(const cParsedConnection& parsed);

// A typed serial port is usable when it is one of the listed ports, a character device
// reached without following a link and a terminal (opened O_NOCTTY | O_NOFOLLOW). An
// empty answer means usable; otherwise the reason.
std::string checkSerialPortIsUsable(const std::string& port,
                                    const std::vector<std::string>& listedPorts);

}  // namespace vcuConnectionButton

// GUI thread only. In completing mode a parse sets the completed address and sends 35;
// in immediate-connect mode the text is checked first and the device is identified by a
// scanner thread of the field: only a usable new device leads to 279 (remove all
// controlled devices) and 264 (make it controlled). Scanner reports reach the field
// through the inbox of cVcuConnectionLineEdit; the combo-box form never connects at once.
template <class ButtonT>
class cVcuConnectionButton : public ButtonT, public cVcuVirtual
{
public:
    cVcuConnectionButton(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& owner,
                         long commandId);
    ~cVcuConnectionButton() override;

    void on_focusLost() override;
    using cVcuVirtual::vcuVirtualCallBack;
    bool vcuVirtualCallBack(cVcuAction& action) override;

    void setFlagImmediatelyConnect(bool flag) { flagImmediatelyConnect = flag; }
    void setFlagAcceptWildcardOnIpLastPosition(bool flag) { flagAcceptWildcard = flag; }
    void setDefaultNetworkScheme(const std::string& scheme) { defaultNetworkScheme = scheme; }
    const std::string& getDefaultNetworkScheme() const { return defaultNetworkScheme; }
    bool getFlagAcceptWildcardOnIpLastPosition() const { return flagAcceptWildcard; }
    const std::string& completedAddress() const { return completedText; }

    void updateConnection();
    // Makes the device the only controlled device: nothing when a device with the same
    // connection exists or the record is of interface type 10; otherwise 279, then a copy
    // joins the found devices and 264 carries its id.
    void reconnectToDevice(cDevice& device);
    void handleReturnPressed() { updateConnection(); }
    // The text of the control.
    std::string getControlText() const { return ButtonT::getText(); }
    bool checkScanIsRunning();

    // For the inbox (cVcuVirtualWithTreadQueue).
    cVcuGuiMainData& guiMainData() { return guiData; }
    void detachInboxProducers();
    void executeCallBackActionFromThread(cVcuAction& action);

    // The scanners of immediate-connect mode (tests point the port listing elsewhere).
    cDeviceScan& getDeviceScan() { return deviceScanner; }
    cIpScan& getIpScan() { return ipScanner; }

protected:
    cVcuGuiMainData& guiData;
    cVcuVirtual& owner;

private:
    void sendMessage(unsigned level, const std::string& text);
    void connectFound(std::vector<cDevice>& found);

    std::string defaultNetworkScheme = "snmp";
    bool flagImmediatelyConnect = false;
    bool flagAcceptWildcard = false;
    std::string completedText;
    // Immediate-connect mode: whether the running identification connected something,
    // and the shown form of what it looks for.
    bool flagConnected = false;
    std::string shownTarget;
    cDeviceScan deviceScanner;
    cIpScan ipScanner;
};

// The single-line form with its own inbox, for immediate-connect mode (file-logger page).
class cVcuConnectionLineEdit
    : public cVcuVirtualWithTreadQueue<cVcuConnectionButton<gtkQvSingleLineEdit>>
{
public:
    cVcuConnectionLineEdit(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& owner,
                           long commandId);
    ~cVcuConnectionLineEdit() override;
};

// The combo-box form of the connection-type scanner page (completing mode).
class cVcuConnectionComboBox : public cVcuConnectionButton<gtkQvComboBox>
{
public:
    cVcuConnectionComboBox(gtkQvWidget* parent, cVcuGuiMainData& guiData, cVcuVirtual& owner,
                           long commandId);
    ~cVcuConnectionComboBox() override;
    void on_textEditingDone() override;
};

extern template class cVcuConnectionButton<gtkQvSingleLineEdit>;
extern template class cVcuConnectionButton<gtkQvComboBox>;

}  // namespace qv3
