// The SNMP address-range scan page: its edits, the scan started from them and the reports
// of the scanner and the worker queue.
#include "control/gui/connections/vcu_connections_command.h"

#include <initializer_list>
#include <vector>

#include "base/text/qv_string.h"
#include "control/gui/pages/vcu_generic_page_impl.h"
#include "control/gui/model_glue/vcu_virtual_with_thread_queue.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"

namespace
{

// The port edit's number (decimal, or hexadecimal after "#"); 0 for a text that is no
// number or lies outside 1 to 65535.
uint32_t portOf(const std::string& text)
{
    unsigned int value = 0;
    if (!qv3::cQvString(text).toUnsignedInt(value) || value < 1 || value > 65535)
        return 0;
    return value;
}

}  // namespace

cVcuConnectionsCommand::cVcuConnectionsCommand(gtkQvWidget* parent, cVcuGuiMainData& data,
                                               cVcuVirtual& ownerCallBack)
    : qv3::cVcuScannerPage(parent, data, ownerCallBack), scanner(*this)
{
    setWidgetLabel("cVcuConnectionsCommand");
    auto* sizer = new cQvBoxSizer(2, 4);
    for (unsigned row = 0; row < 2; ++row)
        sizer->setRowIsGrowable(row, false);
    sizer->setColIsGrowable(0, false);
    sizer->setColIsGrowable(1, true);
    sizer->setColIsGrowable(2, false);
    sizer->setColIsGrowable(3, true);
    sizer->maxRowPadding = 0;
    sizer->maxColPadding = 5;
    setBoxSizer(sizer);
    firstAddressLabel = new cQvGtkTextWidget(this, std::string("First Ip Address"));
    lastAddressLabel = new cQvGtkTextWidget(this, std::string("Last Ip Address"));
    communityLabel = new cQvGtkTextWidget(this, std::string("SNMP Community"));
    portLabel = new cQvGtkTextWidget(this, std::string("SNMP Port"));
    firstAddressEdit = new gtkQvSingleLineEdit(this, 0);
    lastAddressEdit = new gtkQvSingleLineEdit(this, 0);
    communityEdit = new gtkQvSingleLineEdit(this, 0);
    portEdit = new gtkQvSingleLineEdit(this, 0);
    for (gtkQvWidget* cell : std::initializer_list<gtkQvWidget*>{
             firstAddressLabel, firstAddressEdit, lastAddressLabel, lastAddressEdit, portLabel,
             portEdit, communityLabel, communityEdit}) {
        sizer->addManagedWidget(cell);
        cell->showWidget();
    }
    computeMinimumSizeRecursively();
    configurationChanged();
}

cVcuConnectionsCommand::~cVcuConnectionsCommand()
{
    stopScan();
}

void cVcuConnectionsCommand::stopScan()
{
    // Interrupted and joined, never cancelled: every wait of a run lasts at most 100 ms.
    scanner.interrupt();
    scanner.requestThreadStop();
    scanner.joinThread();
}

void cVcuConnectionsCommand::detachInboxProducers()
{
    stopScan();
}

void cVcuConnectionsCommand::configurationChanged()
{
    firstAddressEdit->setText(guiData.scanRangeStart);
    lastAddressEdit->setText(guiData.scanRangeEnd);
    portEdit->setText(std::to_string(guiData.scanPort));
    communityEdit->setText(guiData.scanCommunity);
}

void cVcuConnectionsCommand::computeMinimumSizeRecursively()
{
    int width = 0;
    int height = 0;
    if (boxSizer != nullptr)
        boxSizer->computeMinimumSize(width, height, true);
    setWidgetMinimumSize(width + 200, height);
}

bool cVcuConnectionsCommand::vcuVirtualCallBack(cVcuAction& action)
{
    return owner.vcuVirtualCallBack(action);
}

void cVcuConnectionsCommand::sendMessage(const std::string& text, int64_t level)
{
    cVcuAction action(14);
    action.setStringArgument(text, 0);
    action.setStringArgument(std::string(), 1);
    action.setIntArgument(level, 0);
    owner.vcuVirtualCallBack(action);
}

void cVcuConnectionsCommand::enableControls(bool flag)
{
    for (gtkQvSingleLineEdit* edit : {firstAddressEdit, lastAddressEdit, communityEdit, portEdit})
        edit->enableWidget(flag);
}

bool cVcuConnectionsCommand::executeAction(cVcuAction& action)
{
    switch (action.commandId) {
    case 80:
        stopScan();
        break;
    case 364:
        startScan();
        break;
    case 365:
        // The buttons follow when the scanner's end notification arrives.
        scanner.interrupt();
        enableControls(true);
        break;
    default:
        break;
    }
    return false;
}

void cVcuConnectionsCommand::startScan()
{
    // A running scan keeps going; its own end notification sets the page back.
    if (scanner.getFlagRunning())
        return;
    const uint32_t port = portOf(portEdit->getText());
    if (port == 0) {
        sendMessage("The SNMP port must be a number from 1 to 65535.", 2);
        return;
    }
    owner.vcuVirtualCallBack(254u);
    sendToOwner(163, 0);
    sendToOwner(153, 1);
    guiData.scanRangeStart = firstAddressEdit->getText();
    guiData.scanRangeEnd = lastAddressEdit->getText();
    guiData.scanCommunity = communityEdit->getText();
    guiData.scanPort = port;
    guiData.flagConfigurationChanged = true;
    if (!scanner.scan(guiData.scanRangeStart, guiData.scanRangeEnd, port, guiData.scanCommunity)) {
        // No run, so no end notification: the page is usable again at once.
        sendToOwner(163, 1);
        sendToOwner(153, 0);
        sendMessage("The SNMP port scan could not be started: check the address range and "
                    "the community.",
                    2);
        return;
    }
    enableControls(false);
    sendMessage("Staring SNMP port scan ...", 1);
}

void cVcuConnectionsCommand::takeFoundDevices()
{
    std::vector<qv3::cDevice> found;
    scanner.getSucceeded(found);
    for (const qv3::cDevice& device : found) {
        qv3::cDevice* copy = adoptFoundDevice(device);
        if (copy == nullptr)
            continue;
        cVcuAction read(389);
        read.device = copy;
        static_cast<void>(guiData.queueSnmpRequest(this, read, false));
        sendToOwner(256, copy->deviceId);
    }
}

void cVcuConnectionsCommand::scanEnded()
{
    // A report of an earlier run that reached the inbox after a new run started: the new
    // run ends with its own.
    if (scanner.getFlagRunning())
        return;
    const bool completed = scanner.getFlagCompleted() && !scanner.getFlagInterrupted();
    // The buttons return to idle after every run, an interrupted one too.
    sendToOwner(163, 1);
    sendToOwner(153, 0);
    if (completed)
        sendMessage("SNMP port scan completed.", 1);
    else
        sendMessage("SNMP port scan interrupted.", 2);
    enableControls(true);
}

void cVcuConnectionsCommand::executeCallBackActionFromThread(cVcuAction& action)
{
    switch (action.commandId) {
    case 256:
        takeFoundDevices();
        break;
    case 257:
        scanEnded();
        break;
    case 395:
        owner.vcuVirtualCallBack(action);
        break;
    default:
        // The worker's failed reads and the scanner's own messages and progress.
        break;
    }
}

void registerConnectionsCommandPage()
{
    cVcuGenericPageImpl::setChildFactory(
        vcuGenericPageImpl::child_snmp_scan,
        [](cVcuGenericPageImpl& body, cVcuGuiMainData& guiData, vcu::vcu_page_type,
           vcuGenericPageImpl::cChildSlot& slot) {
            auto* page =
                new cVcuVirtualWithTreadQueue<cVcuConnectionsCommand>(&body, guiData, body);
            slot.widget = page;
            slot.execute = [page](cVcuAction& action) { return page->executeAction(action); };
        });
}
