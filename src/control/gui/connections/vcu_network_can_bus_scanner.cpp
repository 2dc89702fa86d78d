// The network CAN gateway page: its fields, the lookup started from them and the lookup's
// reports.
#include "control/gui/connections/vcu_network_can_bus_scanner.h"

#include "base/text/qv_string.h"
#include "control/gui/pages/vcu_generic_page_impl.h"
#include "control/gui/model_glue/vcu_virtual_with_thread_queue.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"

namespace qv3
{

namespace
{

// A port field's number; 0 for a text that is no number or lies outside 1 to 65535.
unsigned portOf(const std::string& text)
{
    unsigned long long value = 0;
    if (!cQvString(text).toUint64(value) || value < 1 || value > 65535)
        return 0;
    return static_cast<unsigned>(value);
}

}  // namespace

cVcuNetworkCanBusScanner::cVcuNetworkCanBusScanner(gtkQvWidget* parent, cVcuGuiMainData& data,
                                                   cVcuVirtual& ownerCallBack)
    : cVcuScannerPage(parent, data, ownerCallBack), lookup(*this, data)
{
    setWidgetLabel("cVcuNetworkCanBusScanner");
    auto* sizer = new cQvBoxSizer(3, 2);
    for (unsigned row = 0; row < 3; ++row)
        sizer->setRowIsGrowable(row, false);
    sizer->setColIsGrowable(0, false);
    sizer->setColIsGrowable(1, true);
    sizer->maxRowPadding = 0;
    sizer->maxColPadding = 20;
    setBoxSizer(sizer);
    addressCaption = new cQvGtkTextWidget(this, std::string("Network CAN interface IP"));
    sendPortCaption = new cQvGtkTextWidget(this, std::string("Send port (IP->CAN)"));
    receivePortCaption = new cQvGtkTextWidget(this, std::string("Receive port (CAN->IP)"));
    addressField = new gtkQvSingleLineEdit(this);
    sendPortField = new gtkQvSingleLineEdit(this);
    receivePortField = new gtkQvSingleLineEdit(this);
    addressField->setText("192.168.0.10");
    sendPortField->setText("10002");
    receivePortField->setText("10001");
    for (gtkQvWidget* cell :
         std::initializer_list<gtkQvWidget*>{addressCaption, addressField, sendPortCaption,
                                             sendPortField, receivePortCaption, receivePortField}) {
        sizer->addManagedWidget(cell);
        cell->showWidget();
    }
    computeMinimumSizeRecursively();
}

cVcuNetworkCanBusScanner::~cVcuNetworkCanBusScanner()
{
    stopLookup();
}

void cVcuNetworkCanBusScanner::stopLookup()
{
    // Interrupted and joined, never cancelled: the lookup listens in short steps.
    lookup.stopScanThread();
}

void cVcuNetworkCanBusScanner::detachInboxProducers()
{
    stopLookup();
}

void cVcuNetworkCanBusScanner::computeMinimumSizeRecursively()
{
    int width = 0;
    int height = 0;
    if (boxSizer != nullptr)
        boxSizer->computeMinimumSize(width, height, true);
    setWidgetMinimumSize(width, height);
}

void cVcuNetworkCanBusScanner::setExpectedInterfaceType()
{
    qv3::cQvScopedLock lock(lookup.mutex);
    lookup.expectedInterfaceType = vcu::interface_network_can;
}

bool cVcuNetworkCanBusScanner::executeAction(cVcuAction& action)
{
    switch (action.commandId) {
    case 80:
        stopLookup();
        break;
    case 95:
    case 365:
        if (lookup.getFlagRunning()) {
            lookup.interrupt();
            if (guiData.flagStarted)
                sendText(15, "Newtork CAN lookup interrupted.", 100);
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

void cVcuNetworkCanBusScanner::search()
{
    const std::string address = addressField->getText();
    const unsigned sendPort = portOf(sendPortField->getText());
    const unsigned receivePort = portOf(receivePortField->getText());
    // A port that is no number, or none a socket can use, is refused before the lookup.
    if (sendPort == 0 || receivePort == 0) {
        if (guiData.flagStarted)
            sendText(13, "The ports must be numbers from 1 to 65535.", 2);
        return;
    }
    setExpectedInterfaceType();
    static_cast<void>(lookup.scan(address, sendPort, receivePort));
}

void cVcuNetworkCanBusScanner::executeCallBackActionFromThread(cVcuAction& action)
{
    if (forwardScanMessage(action))
        return;
    switch (action.commandId) {
    case 261: {
        std::vector<cNetworkCanBusScan::cGatewayDriver> found;
        lookup.getSucceeded(found);
        for (const cNetworkCanBusScan::cGatewayDriver& device : found) {
            if (cDevice* copy = adoptFoundDevice(device))
                announceFoundDevice(*copy);
        }
        break;
    }
    case 262: {
        const bool interrupted = lookup.getFlagInterrupted();
        if (lookup.getFlagCompleted())
            enable(true);
        if (guiData.flagStarted && !interrupted)
            sendText(15, "Network CAN lookup complete.", 100);
        break;
    }
    default:
        break;
    }
}

void cVcuNetworkCanBusScanner::enable(bool flag)
{
    notifyOwnerEnabled(flag);
    addressField->enableWidget(flag);
    sendPortField->enableWidget(flag);
    receivePortCaption->enableWidget(flag);
    receivePortCaption->redrawRequired(true, false);
}

void registerNetworkCanBusScannerPage()
{
    cVcuGenericPageImpl::setChildFactory(
        vcuGenericPageImpl::child_can_gateway,
        [](cVcuGenericPageImpl& body, cVcuGuiMainData& guiData, vcu::vcu_page_type,
           vcuGenericPageImpl::cChildSlot& slot) {
            auto* page =
                new cVcuVirtualWithTreadQueue<cVcuNetworkCanBusScanner>(&body, guiData, body);
            slot.widget = page;
            slot.execute = [page](cVcuAction& action) { return page->executeAction(action); };
        });
}

}  // namespace qv3
