// The serial-port scanner page: its port list, the scans started from it and the scanner's
// reports.
#include "control/gui/connections/vcu_serial_device_scanner.h"

#include <set>

#include "base/threads/qv_scoped_lock.h"
#include "control/gui/pages/vcu_generic_page_impl.h"
#include "control/gui/model_glue/vcu_virtual_with_thread_queue.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"

namespace qv3
{

namespace
{

using qvLogger::levelWarning;

}  // namespace

cVcuSerialDeviceScanner::cVcuSerialDeviceScanner(gtkQvWidget* parent, cVcuGuiMainData& data,
                                                 cVcuVirtual& ownerCallBack)
    : cVcuScannerPage(parent, data, ownerCallBack), scanner(*this)
{
    setWidgetLabel("cVcuSerialDeviceScanner");
    scanner.clear();
    auto* sizer = new cQvBoxSizer(1, 2);
    sizer->setRowIsGrowable(0, false);
    sizer->setColIsGrowable(0, false);
    sizer->setColIsGrowable(1, true);
    sizer->maxRowPadding = 0;
    sizer->maxColPadding = 20;
    setBoxSizer(sizer);
    portCaption = new cQvGtkTextWidget(this, std::string("Select a serial port"));
    // Filled without its command, so that building the list scans nothing.
    portChoice = new gtkQvChoice(this, 0, false);
    portChoice->pushText("Search all serial ports");
    portChoice->setChoice(0);
    portChoice->eventIdSelectionChanged = commandPortChoice;
    sizer->addManagedWidget(portCaption);
    sizer->addManagedWidget(portChoice);
    portCaption->showWidget();
    portChoice->showWidget();
    computeMinimumSizeRecursively();

    registerEventHandlers(true, false, false, false, false, false);
    scanner.flagOptionScpiIsAvailable = !guiData.flagUsedInRuvexKx3Kx4Control;
    insertCommandEvent(commandPortLookup);
}

cVcuSerialDeviceScanner::~cVcuSerialDeviceScanner()
{
    stopScanner();
}

void cVcuSerialDeviceScanner::stopScanner()
{
    // Interrupted and joined, never cancelled: the probe's waits end at the stop request.
    scanner.stop();
}

void cVcuSerialDeviceScanner::detachInboxProducers()
{
    stopScanner();
}

void cVcuSerialDeviceScanner::computeMinimumSizeRecursively()
{
    int width = 0;
    int height = 0;
    if (boxSizer != nullptr)
        boxSizer->computeMinimumSize(width, height, true);
    setWidgetMinimumSize(width, height);
}

void cVcuSerialDeviceScanner::setExpectedInterfaceType()
{
    cQvScopedLock lock(scanner.mutex);
    scanner.expectedInterfaceType = guiData.flagUsedInBrantelControl
                                        ? vcu::interface_serial_kt24
                                        : vcu::interface_serial_unidentified;
}

void cVcuSerialDeviceScanner::refreshPortsInUse()
{
    // The scan reads the set without a lock: it is written only while no scan runs.
    if (scanner.getFlagRunning())
        return;
    std::set<std::string> inUse;
    guiData.getSerialPortsAlreadyInUse(inUse);
    scanner.serialPortsInUse = std::move(inUse);
}

void cVcuSerialDeviceScanner::portLookup()
{
    if (guiData.flagStarted)
        owner.vcuVirtualCallBack(254u);
    refreshPortsInUse();
    scanner.createListOfAvailableSerialPorts();
    // The list shows at once; the queued report rebuilds it once more.
    fillPortChoice();
}

void cVcuSerialDeviceScanner::fillPortChoice()
{
    std::vector<std::string> ports;
    scanner.getAvailableSerialPorts(ports);
    const long command = portChoice->eventIdSelectionChanged;
    portChoice->eventIdSelectionChanged = 0;
    portChoice->clear();
    portChoice->pushText("Search all serial ports");
    for (const std::string& port : ports)
        portChoice->pushText(port);
    portChoice->setChoice(0);
    portChoice->eventIdSelectionChanged = command;
}

void cVcuSerialDeviceScanner::on_commandEvent(long id)
{
    if (id == commandPortLookup)
        portLookup();
    else if (id == commandPortChoice)
        choosePort();
}

bool cVcuSerialDeviceScanner::refuseWhileScanning()
{
    // A new scan would wait on the GUI thread for the running one to end.
    if (!scanner.getFlagRunning())
        return false;
    if (guiData.flagStarted)
        sendText(13, "A search for devices is still running; interrupt it or wait for its end.",
                 levelWarning);
    return true;
}

void cVcuSerialDeviceScanner::startScan(const std::string& port)
{
    if (scanner.scan(port))
        return;
    enable(true);
    if (guiData.flagStarted)
        sendText(13, "The serial port scan could not be started.", levelWarning);
}

void cVcuSerialDeviceScanner::choosePort()
{
    const unsigned selected = portChoice->getChoice();
    std::vector<std::string> ports;
    scanner.getAvailableSerialPorts(ports);
    if (selected < 1 || selected - 1 >= ports.size())
        return;
    if (refuseWhileScanning())
        return;
    enable(false);
    refreshPortsInUse();
    setExpectedInterfaceType();
    startScan(ports[selected - 1]);
}

void cVcuSerialDeviceScanner::search()
{
    if (refuseWhileScanning())
        return;
    const unsigned selected = portChoice->getChoice();
    if (selected == 0)
        portLookup();
    enable(false);
    std::vector<std::string> ports;
    scanner.getAvailableSerialPorts(ports);
    setExpectedInterfaceType();
    refreshPortsInUse();
    if (selected >= 1 && selected - 1 < ports.size()) {
        startScan(ports[selected - 1]);
        return;
    }
    if (guiData.flagStarted)
        sendToOwner(153, 1);
    startScan(std::string());
}

bool cVcuSerialDeviceScanner::executeAction(cVcuAction& action)
{
    switch (action.commandId) {
    case 80:
        stopScanner();
        break;
    case 95:
    case 365:
        if (scanner.getFlagRunning()) {
            // The probe of the current port stops as well: a silent port holds it for long.
            scanner.interruptWithProbe();
            if (guiData.flagStarted)
                sendText(15, "Port scan interrupted.", 100);
        }
        break;
    case 364:
        search();
        break;
    default:
        break;
    }
    return false;
}

void cVcuSerialDeviceScanner::executeCallBackActionFromThread(cVcuAction& action)
{
    if (forwardScanMessage(action))
        return;
    switch (action.commandId) {
    case 258: {
        std::vector<cSerialDevice> found;
        scanner.getSucceeded(found);
        for (const cSerialDevice& device : found) {
            if (cDevice* copy = adoptFoundDevice(device))
                announceFoundDevice(*copy);
        }
        break;
    }
    case 259: {
        const bool interrupted = scanner.getFlagInterrupted();
        if (scanner.getFlagCompleted())
            enable(true);
        if (guiData.flagStarted && !interrupted)
            sendText(15, "Port scan complete.", 100);
        break;
    }
    case 260:
        fillPortChoice();
        break;
    default:
        break;
    }
}

void cVcuSerialDeviceScanner::enable(bool flag)
{
    notifyOwnerEnabled(flag);
    portChoice->enableWidget(flag);
}

void registerSerialDeviceScannerPage()
{
    cVcuGenericPageImpl::setChildFactory(
        vcuGenericPageImpl::child_serial_scanner,
        [](cVcuGenericPageImpl& body, cVcuGuiMainData& guiData, vcu::vcu_page_type,
           vcuGenericPageImpl::cChildSlot& slot) {
            auto* page =
                new cVcuVirtualWithTreadQueue<cVcuSerialDeviceScanner>(&body, guiData, body);
            slot.widget = page;
            slot.execute = [page](cVcuAction& action) { return page->executeAction(action); };
        });
}

}  // namespace qv3
