// The connection-type scanner page: connection types, field set-up, port list, scans and
// their results.
#include "control/gui/connections/vcu_device_scanner.h"

#include <array>

#include "control/gui/connections/vcu_agent_command.h"
#include "control/gui/connections/vcu_connections_command.h"
#include "control/gui/pages/vcu_generic_page_impl.h"
#include "control/gui/connections/vcu_network_can_bus_scanner.h"
#include "control/gui/connections/vcu_serial_device_scanner.h"
#include "control/gui/model_glue/vcu_virtual_with_thread_queue.h"
#include "control/core/device.h"
#include "control/transports/usb_device_scan.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"

namespace qv3
{

namespace
{

using qvLogger::levelWarning;
constexpr int64_t statusDone = 100;

// The connection types in the order the choice offers them.
constexpr std::array<uint32_t, 11> offeredOrder = {182, 181, 183, 177, 178, 179,
                                                   180, 174, 175, 173, 184};
// The order in which a chosen text is compared with the types' texts.
constexpr std::array<uint32_t, 11> comparedOrder = {177, 178, 179, 180, 174, 175,
                                                    173, 181, 182, 184, 183};

struct cPortKind
{
    const char* caption;
    const char* searchAll;
};

cPortKind portKindOf(unsigned type)
{
    switch (type) {
    case 50:
        return {"Select a serial SNMP port", "Search all serial ports"};
    case 300:
        return {"Select a socket CAN port", "Search all socket can ports"};
    case 307:
    case 308:
    case 310:
        return {"Select a serial CAN adapter", "Search all serial ports"};
    case 312:
    case 313:
    case 315:
        return {"Select a USB CAN adapter", "Search all USB CAN adapters"};
    case 317:
    case 318:
    case 320:
        return {"Select a Peak USB CAN adapter", "Search all Peak USB CAN adapters"};
    default:
        return {"Select a serial port", "Search all serial ports"};
    }
}

}  // namespace

vcu::device_interface_type cVcuDeviceScanner::interfaceTypeOfConnection(uint32_t code)
{
    switch (code) {
    case 182:
        return vcu::device_interface_type(11);
    case 181:
        return vcu::device_interface_type(46);
    case 183:
        return vcu::device_interface_type(71);
    case 177:
        return vcu::device_interface_type(315);
    case 178:
        return vcu::device_interface_type(313);
    case 179:
        return vcu::device_interface_type(318);
    case 180:
        return vcu::device_interface_type(320);
    case 174:
        return vcu::device_interface_type(308);
    case 175:
        return vcu::device_interface_type(310);
    case 173:
        return vcu::device_interface_type(300);
    case 184:
        return vcu::device_interface_type(50);
    default:
        return vcu::interface_none;
    }
}

cVcuDeviceScanner::cVcuDeviceScanner(gtkQvWidget* parent, cVcuGuiMainData& data,
                                     cVcuVirtual& ownerCallBack)
    : cVcuScannerPage(parent, data, ownerCallBack), deviceScanner(*this), ipScanner(*this)
{
    setWidgetLabel("cVcuDeviceScanner");
    deviceScanner.clear();
    ipScanner.clear();
    unsigned rows = 2;
    if (guiData.flagUsedInPlentaLvHv) {
        rows = 3;
        connectionTypeCaption = new cQvGtkTextWidget(this, std::string("Connection type"));
        // Built without its command so that the first selection reports nothing.
        connectionTypeChoice = new gtkQvChoice(this, 0, false);
        const bool usb = checkUsbCanIsAvailable();
        const bool peak = checkPeakBasicCanIsAvailable();
        for (uint32_t code : offeredOrder) {
            if ((code == 177 || code == 178) && !usb)
                continue;
            if ((code == 179 || code == 180) && !peak)
                continue;
            connectionTypeChoice->pushText(cVcuGuiMainData::getConnectionTypeName(code));
        }
        connectionTypeChoice->setChoice(0);
        connectionTypeChoice->eventIdSelectionChanged = commandConnectionType;
    }
    portCaption = new cQvGtkTextWidget(this, std::string());
    portChoice = new gtkQvChoice(this, commandPortChoice, false);
    connectionCaption = new cQvGtkTextWidget(this, std::string());
    connectionField = new cVcuConnectionComboBox(this, guiData, *this, commandConnectionField);
    connectionField->eventIdTextEditingDone = 0;

    deviceScanner.expectedInterfaceType = vcu::device_interface_type(11);
    rememberedPort.clear();
    clearChoice();

    auto* sizer = new cQvBoxSizer(rows, 2);
    for (unsigned row = 0; row < rows; ++row)
        sizer->setRowIsGrowable(row, false);
    sizer->setColIsGrowable(0, false);
    sizer->setColIsGrowable(1, true);
    sizer->maxRowPadding = 0;
    sizer->maxColPadding = 20;
    setBoxSizer(sizer);
    unsigned cell = 0;
    if (connectionTypeChoice != nullptr) {
        sizer->setManagedWidget(cell++, connectionTypeCaption);
        sizer->setManagedWidget(cell++, connectionTypeChoice);
    }
    sizer->setManagedWidget(cell++, portCaption);
    sizer->setManagedWidget(cell++, portChoice);
    sizer->setManagedWidget(cell++, connectionCaption);
    sizer->setManagedWidget(cell++, connectionField);
    computeMinimumSizeRecursively();

    registerEventHandlers(true, false, false, false, false, false);
    insertCommandEvent(commandPortLookup);
    connectionField->eventIdSelectionChanged = commandConnectionField;
    enable(true);
}

cVcuDeviceScanner::~cVcuDeviceScanner()
{
    // The inbox form stopped them already; this covers a page used without it.
    stopScanners();
}

void cVcuDeviceScanner::stopScanners()
{
    // Interrupted and joined, never cancelled.
    deviceScanner.stopScanThread();
    ipScanner.stopScanThread();
}

void cVcuDeviceScanner::detachInboxProducers()
{
    stopScanners();
}

bool cVcuDeviceScanner::started() const
{
    return guiData.flagStarted;
}

bool cVcuDeviceScanner::connectionFieldShown() const
{
    return connectionField != nullptr &&
           connectionField->boxSizerVirtualCheckWidgetIsVisibleToSizer();
}

bool cVcuDeviceScanner::checkUsbCanIsAvailable()
{
    cUsbDeviceScan usb;
    return usb.init();
}

void cVcuDeviceScanner::setExpectedInterfaceType()
{
    deviceScanner.expectedInterfaceType = guiData.flagUsedInBrantelControl
                                              ? vcu::device_interface_type(151)
                                              : vcu::device_interface_type(18);
}

void cVcuDeviceScanner::computeMinimumSizeRecursively()
{
    int width = 0;
    int height = 0;
    if (boxSizer)
        boxSizer->computeMinimumSize(width, height, false);
    setWidgetMinimumSize(width, height);
}

// ---- field set-up and port list --------------------------------------------------------

void cVcuDeviceScanner::clearChoice()
{
    if (connectionField != nullptr) {
        connectionField->setDefaultNetworkScheme(std::string());
        connectionField->setFlagAcceptWildcardOnIpLastPosition(false);
    }
    if (portCaption == nullptr || portChoice == nullptr)
        return;
    const unsigned type = deviceScanner.expectedInterfaceType;
    if (type == 11 || type == 71) {
        if (connectionField == nullptr)
            return;
        const bool snmp = type == 11;
        const std::string prefix = snmp ? "snmp://" : "network-scpi://";
        connectionCaption->setLabel(snmp ? std::string("Define a SNMP connection")
                                         : std::string("Define a network SCPI connection"));
        const long command = connectionField->eventIdSelectionChanged;
        connectionField->eventIdSelectionChanged = 0;
        connectionField->clear();
        connectionField->setText(std::string());
        connectionField->setPlaceholderText(prefix +
                                            (snmp ? "<ip>:<port>:<community>" : "<ip>:<port>"));
        connectionField->setDefaultNetworkScheme(snmp ? "snmp" : "network-scpi");
        connectionField->setFlagAcceptWildcardOnIpLastPosition(true);
        for (const std::string& entry : guiData.previouslyConnectedDevices) {
            if (entry.compare(0, prefix.size(), prefix) == 0)
                connectionField->pushText(entry);
        }
        connectionField->eventIdSelectionChanged = command != 0 ? command : commandConnectionField;
        portCaption->hideWidget();
        portChoice->hideWidget();
        connectionCaption->showWidget();
        connectionField->showWidget();
        generateLayout();
        return;
    }
    const cPortKind kind = portKindOf(type);
    portCaption->setLabel(std::string(kind.caption));
    const long command = portChoice->eventIdSelectionChanged;
    portChoice->eventIdSelectionChanged = 0;
    portChoice->clear();
    portList.clear();
    portChoice->pushText(kind.searchAll);
    portChoice->setChoice(0);
    portChoice->eventIdSelectionChanged = command;
    portCaption->showWidget();
    portChoice->showWidget();
    connectionCaption->hideWidget();
    if (connectionField != nullptr)
        connectionField->hideWidget();
    generateLayout();
}

void cVcuDeviceScanner::portLookup()
{
    if (portChoice == nullptr || !portChoice->boxSizerVirtualCheckWidgetIsVisibleToSizer() ||
        portChoice->checkPopupIsShown() || deviceScanner.getFlagRunning())
        return;
    const std::string selected = portChoice->getText();
    std::vector<std::string> ports;
    deviceScanner.createListOfAvailableSerialPorts();
    deviceScanner.getAvailableSerialPorts(ports);
    if (ports == portList)
        return;
    clearChoice();
    portList = ports;
    const long command = portChoice->eventIdSelectionChanged;
    portChoice->eventIdSelectionChanged = 0;
    for (const std::string& port : portList)
        portChoice->pushText(port);
    unsigned index = 0;
    for (size_t i = 0; i < portList.size(); ++i) {
        if (portList[i] == selected) {
            index = static_cast<unsigned>(i + 1);
            break;
        }
    }
    portChoice->setChoice(index);
    portChoice->eventIdSelectionChanged = command;
}

void cVcuDeviceScanner::changeConnectionType(uint32_t code)
{
    owner.vcuVirtualCallBack(254u);
    deviceScanner.expectedInterfaceType = interfaceTypeOfConnection(code);
    rememberedPort.clear();
    clearChoice();
    if (code == 174 || code == 175 || code == 181 || code == 184)
        insertCommandEvent(commandPortLookup);
}

void cVcuDeviceScanner::enable(bool flag)
{
    notifyOwnerEnabled(flag);
    if (portChoice != nullptr)
        portChoice->enableWidget(flag);
    flagEnabled = flag;
}

// ---- actions and commands ----------------------------------------------------------------

bool cVcuDeviceScanner::executeAction(cVcuAction& action)
{
    const uint32_t code = action.commandId;
    switch (code) {
    case 173:
    case 174:
    case 175:
    case 177:
    case 178:
    case 179:
    case 180:
    case 181:
    case 182:
    case 183:
    case 184:
        changeConnectionType(code);
        break;
    case 301:
        insertCommandEvent(commandPortLookup);
        break;
    case 80:
        stopScanners();
        break;
    case 95:
    case 365:
        interrupt();
        break;
    case 364:
        search();
        break;
    default:
        break;
    }
    return false;
}

void cVcuDeviceScanner::on_commandEvent(long id)
{
    switch (id) {
    case commandPortLookup:
        portLookup();
        break;
    case commandConnectionType: {
        if (connectionTypeChoice == nullptr)
            break;
        const std::string text = connectionTypeChoice->getText();
        for (uint32_t code : comparedOrder) {
            if (cVcuGuiMainData::getConnectionTypeName(code) == text) {
                cVcuAction action(code);
                executeAction(action);
                break;
            }
        }
        break;
    }
    case commandConnectionField:
        if (connectionFieldShown())
            insertCommandEvent(commandApplyConnection);
        break;
    case commandApplyConnection:
        if (connectionField != nullptr)
            connectionField->handleReturnPressed();
        break;
    case commandPortChoice:
        choosePort();
        break;
    default:
        break;
    }
}

bool cVcuDeviceScanner::vcuVirtualCallBack(cVcuAction& action)
{
    if (!started())
        return false;
    if (action.commandId == 35)
        return acceptCompletedAddress();
    return owner.vcuVirtualCallBack(action);
}

// ---- scans -----------------------------------------------------------------------------------

bool cVcuDeviceScanner::refuseWhileScanning()
{
    if (!deviceScanner.getFlagRunning() && !ipScanner.getFlagRunning())
        return false;
    if (started())
        sendText(13, "A search for devices is still running; interrupt it or wait for its end.",
                 levelWarning);
    return true;
}

void cVcuDeviceScanner::startRefused(const std::string& what)
{
    enable(true);
    if (started())
        sendText(13, "The " + what + " could not be started.", levelWarning);
}

void cVcuDeviceScanner::search()
{
    if (refuseWhileScanning())
        return;
    owner.vcuVirtualCallBack(254u);
    if (connectionFieldShown()) {
        connectionField->handleReturnPressed();
        return;
    }
    if (portChoice == nullptr)
        return;
    const unsigned selected = portChoice->getChoice();
    if (selected == 0)
        portLookup();
    enable(false);
    std::vector<std::string> ports;
    deviceScanner.getAvailableSerialPorts(ports);
    bool ok = false;
    if (selected >= 1 && selected - 1 < ports.size()) {
        ok = deviceScanner.scan(ports[selected - 1]);
    } else {
        sendToOwner(153, 1);
        ok = deviceScanner.scan();
    }
    if (!ok)
        startRefused("device scan");
}

void cVcuDeviceScanner::choosePort()
{
    if (portChoice == nullptr)
        return;
    const unsigned selected = portChoice->getChoice();
    if (selected < 1 || selected - 1 >= portList.size())
        return;
    const std::string& port = portList[selected - 1];
    if (port == rememberedPort)
        return;
    if (refuseWhileScanning())
        return;
    enable(false);
    if (deviceScanner.scan(port))
        rememberedPort = port;
    else
        startRefused("scan of " + port);
}

bool cVcuDeviceScanner::acceptCompletedAddress()
{
    if (connectionField == nullptr || !flagEnabled)
        return true;
    if (refuseWhileScanning())
        return true;
    const std::string text = connectionField->completedAddress();
    typedConnection = connectionField->getControlText();
    enable(false);
    bool ok = false;
    if (deviceScanner.expectedInterfaceType == 11) {
        ok = ipScanner.scan(text);
    } else {
        ok = deviceScanner.scan(text);
    }
    if (!ok)
        startRefused(deviceScanner.expectedInterfaceType == 11 ? "network scan" : "device scan");
    return true;
}

void cVcuDeviceScanner::interrupt()
{
    if (deviceScanner.getFlagRunning()) {
        deviceScanner.interrupt();
        if (started())
            sendText(15, "Scan interrupted.", statusDone);
    }
    if (ipScanner.getFlagRunning()) {
        ipScanner.interrupt();
        if (started())
            sendText(15, "Network scan interrupted.", statusDone);
    }
}

void cVcuDeviceScanner::takeFound(std::vector<cDevice>& found, bool fromAddressRange)
{
    for (cDevice& device : found) {
        cDevice* copy = adoptFoundDevice(device);
        if (copy == nullptr)
            continue;
        if (fromAddressRange) {
            for (int i = 0; i < 3; ++i) {
                cVcuAction read(389);
                read.device = copy;
                static_cast<void>(guiData.queueSnmpRequest(this, read, false));
            }
        }
        announceFoundDevice(*copy);
        // The history keeps the text as the user typed it, community included; it is
        // stored in the private configuration file and never shown in messages.
        const bool remember = fromAddressRange || deviceScanner.expectedInterfaceType == 71;
        if (remember && !typedConnection.empty())
            guiData.pushPreviouslyConnectedDevice(typedConnection);
    }
}

void cVcuDeviceScanner::executeCallBackActionFromThread(cVcuAction& action)
{
    if (forwardScanMessage(action))
        return;
    std::vector<cDevice> found;
    switch (action.commandId) {
    case 256:
        ipScanner.getSucceeded(found);
        takeFound(found, true);
        break;
    case 257:
        if (ipScanner.getFlagCompleted()) {
            enable(true);
            if (started() && !ipScanner.getFlagInterrupted())
                sendText(15, "Network scan complete.", statusDone);
        }
        break;
    case 258:
        deviceScanner.getSucceeded(found);
        takeFound(found, false);
        break;
    case 259:
        if (deviceScanner.getFlagCompleted()) {
            enable(true);
            if (started() && !deviceScanner.getFlagInterrupted())
                sendText(15, "Scan complete.", statusDone);
        }
        break;
    case 395:
        // A found crate answered its read: the owner redraws the found-device tree, so its
        // row leaves "Connecting" also where no update tick reaches the page (the connect
        // dialog).
        if (started())
            owner.vcuVirtualCallBack(action);
        break;
    default:
        break;
    }
}

// ---- registration ----------------------------------------------------------------------------

void registerConnectionPages()
{
    cVcuGenericPageImpl::setChildFactory(
        vcuGenericPageImpl::child_connection_type_scanner,
        [](cVcuGenericPageImpl& body, cVcuGuiMainData& guiData, vcu::vcu_page_type,
           vcuGenericPageImpl::cChildSlot& slot) {
            auto* page = new cVcuVirtualWithTreadQueue<cVcuDeviceScanner>(&body, guiData, body);
            slot.widget = page;
            slot.execute = [page](cVcuAction& action) { return page->executeAction(action); };
        });
    registerNetworkCanBusScannerPage();
    registerSerialDeviceScannerPage();
    registerConnectionsCommandPage();
    registerAgentCommandPage();
}

}  // namespace qv3
