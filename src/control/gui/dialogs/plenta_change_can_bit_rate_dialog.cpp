// The "Change CAN Bit Rate" dialog: discovery of the offered rates, the step-by-step change
// (ramp down, network-management stop, bit rate and reset, reconnect with a fall-back to the
// old rate) and its endings.
#include "control/gui/dialogs/plenta_change_can_bit_rate_dialog.h"

#include <algorithm>

#include "control/records/data_tree_options.h"
#include "control/core/device.h"
#include "control/records/device_property.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "control/records/write_data_options.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_choice.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"
#include "gui/widgets/sidebar/log_widget_impl.h"

namespace plentaChangeCanBitRateDialog
{

namespace
{

using qv3::cDeviceProperty;
namespace dp = qv3::deviceProperty;

constexpr const char* closeRefusedText =
    "The dialog cannot be closed while the bit rate is being changed.";

cDeviceProperty deviceCommand(int type, int deviceId)
{
    cDeviceProperty property{static_cast<dp::property_type>(type)};
    property.deviceId = deviceId;
    return property;
}

cDeviceProperty deviceCommand(int type, int deviceId, int value)
{
    cDeviceProperty property{static_cast<dp::property_type>(type), value};
    property.deviceId = deviceId;
    return property;
}

// The tree options of the crate-level count: the same kind of count before and after. The
// pages' default switches without the module group and the crate information rows.
qv3::cDataTreeOptions moduleCountOptions()
{
    qv3::cDataTreeOptions options = vcuGuiMainData::makeDefaultTreeOptions();
    options.flagGroupModules = false;
    options.flagShowCrateInformation = false;
    return options;
}

}  // namespace

std::string getBitRateAsString(int rate)
{
    return std::to_string(rate / 1000) + " kb/s";
}

qv3::cDevice* findCanDevice(cVcuGuiMainData& model, const cVcuAction& action, int& id)
{
    id = -1;
    for (const cDeviceProperty& property : action.properties) {
        qv3::cDevice* found = model.findCrate(static_cast<unsigned>(property.deviceId));
        if (found != nullptr && found->checkIsCanInterface()) {
            id = property.deviceId;
            return found;
        }
    }
    return nullptr;
}

std::string getConfirmationText(cVcuGuiMainData& model, const cVcuAction& action)
{
    int id = -1;
    qv3::cDevice* device = findCanDevice(model, action, id);
    if (device == nullptr)
        return "Bit rate changes are not available for this connection.";
    // The module rows of the connection, by name.
    qv3::cDataTreeOptions options;
    options.flagShowModules = true;
    cDeviceProperty crate{dp::type_crate};
    crate.deviceId = id;
    std::vector<cDeviceProperty> tree;
    static_cast<void>(device->deviceVirtualGenerateDataTree(crate, tree, options));
    std::string modules;
    for (const cDeviceProperty& row : tree) {
        if (row.moduleIndex < 0 || row.channelIndex >= 0)
            continue;
        const std::string& name = row.name;
        if (name.empty())
            continue;
        modules += (modules.empty() ? "" : ", ") + name;
    }
    std::string text = "The CAN bit rate of the connection " +
                       device->getConnectionAsShownString() + " will be changed.\n";
    text += "Every channel will be switched off and every module on the bus restarted";
    text += modules.empty() ? std::string(".") : ": " + modules + ".";
    return text;
}

// ---- the body -------------------------------------------------------------------------------

cContents::cContents(gtkGenericDialog* dialog, cVcuGuiMainData& data, cVcuVirtual& callBack,
                     const cVcuAction& action)
    : cQvDialogMain(dialog), mainData(data), owner(callBack)
{
    setWidgetLabel("cPlentaChangeCanBitRate");
    insertTimerEvent(timerStep);
    device = findCanDevice(mainData, action, deviceId);

    label = new cQvGtkTextWidget(this, "");
    label->setLabel("Select the new bit rate:");
    choice = new gtkQvChoice(this, commandChoice, false);
    logPanel = new wxLogWidgetImpl(this, *this, std::string(), false, 1000, 0);
    logPanel->setWidgetMinimumSize(400, 300);
    buttonBar = new buttonBarType(this, true, true);
    closeButton = buttonBar->pushButton("Close", commandClose);
    applyButton = buttonBar->pushButton("Apply", commandApply);
    const int buttonWidth =
        std::max(closeButton->getWidgetMinimumWidth(), applyButton->getWidgetMinimumWidth());
    for (gtkQvButton* button : {closeButton, applyButton})
        button->setWidgetMinimumSize(buttonWidth, button->getWidgetMinimumHeight());
    applyButton->enableWidget(false);
    defaultButtonId = commandClose;

    auto* sizer = new cQvBoxSizer(4, 1);
    sizer->maxRowPadding = 10;
    sizer->maxColPadding = 10;
    sizer->setGrowableDefaults(false, true);
    setBoxSizer(sizer);
    for (gtkQvWidget* row :
         std::initializer_list<gtkQvWidget*>{label, choice, logPanel, buttonBar}) {
        sizer->addManagedWidget(row);
        row->showWidget();
    }
    sizer->setRowIsGrowable(2, true);
    int width = 0;
    int height = 0;
    sizer->computeMinimumSize(width, height, true);
    setWidgetMinimumSize(std::max(width + 20, 250), std::max(height + 20, 150));

    static_cast<void>(initBitRate());
}

cContents::~cContents()
{
    stopTimer(timerStep);
    removeTimerEvent(timerStep);
}

void cContents::on_commandEvent(long id)
{
    if (id == commandApply) {
        if (step == 0 && device != nullptr && offeredRates.size() >= 2)
            changeBitRate();
    } else if (id == commandClose) {
        if (on_close())
            closeDialog();
    }
}

bool cContents::on_close()
{
    if (checkCloseIsRefused()) {
        logError(closeRefusedText);
        return false;
    }
    return true;
}

bool cContents::on_keyDown(qvSystemSettings::key_code_type key, const std::string& text)
{
    if (key == qvSystemSettings::key_escape && !on_close())
        return true;
    return cQvDialogMain::on_keyDown(key, text);
}

void cContents::logInfo(const std::string& text)
{
    logPanel->logMsgImpl(1, text, std::string());
}

void cContents::logError(const std::string& text)
{
    logPanel->logMsgImpl(2, text, std::string());
}

bool cContents::initBitRate()
{
    stopTimer(timerStep);
    logInfo("Checking for available bit rates.");
    currentBitRate = 250000;
    offeredRates.clear();
    step = 0;
    applyButton->enableWidget(false);
    if (device == nullptr) {
        logError("Bit rate changes are not available for this connection.");
        return false;
    }
    const auto read = [this](int type, int& value) {
        cDeviceProperty property = deviceCommand(type, deviceId);
        return device->deviceVirtualUpdateData(property) && property.getValueAsInteger(value);
    };
    int rate = 0;
    if (!read(dp::type_current_can_bit_rate, rate)) {
        logError("Failed to retieve the current bit rate.");
        return false;
    }
    logInfo("The current bit rate is " + getBitRateAsString(rate) + ".");
    currentBitRate = rate;
    for (int type = dp::type_can_bit_rate_125k; type <= dp::type_can_bit_rate_125k + 3; ++type) {
        int offered = 0;
        if (read(type, offered))
            offeredRates.push_back(offered);
    }
    if (offeredRates.size() < 2) {
        logError("No other bit rate is available for this connection.");
        return false;
    }
    choice->clear();
    for (int offered : offeredRates)
        choice->pushText(getBitRateAsString(offered));
    unsigned selected = 0;
    for (size_t i = 0; i < offeredRates.size(); ++i) {
        if (offeredRates[i] != currentBitRate) {
            selected = static_cast<unsigned>(i);
            break;
        }
    }
    choice->setChoice(selected);
    applyButton->enableWidget(true);
    return true;
}

int cContents::getSelectedBitrate() const
{
    const unsigned index = choice != nullptr ? choice->getChoice() : 0;
    if (index < offeredRates.size())
        return offeredRates[index];
    return offeredRates.empty() ? 250000 : offeredRates.front();
}

std::string cContents::getSelectedBitrateAsString() const
{
    return getBitRateAsString(getSelectedBitrate());
}

unsigned cContents::getNbOfModules()
{
    if (device == nullptr)
        return 0;
    cDeviceProperty crate;
    crate.type = dp::type_crate;
    std::vector<cDeviceProperty> tree;
    static_cast<void>(device->deviceVirtualGenerateDataTree(crate, tree, moduleCountOptions()));
    return static_cast<unsigned>(tree.size());
}

void cContents::enableWidget(bool enable)
{
    applyButton->enableWidget(enable);
    closeButton->enableWidget(enable);
    choice->enableWidget(enable);
}

void cContents::setSucceeded()
{
    mainData.flagAccessGranted = true;
    const bool offered = initBitRate();
    enableWidget(true);
    // "Apply" only where the discovery found rates to offer.
    applyButton->enableWidget(offered);
}

void cContents::setFailed()
{
    mainData.flagAccessGranted = false;
    const bool offered = initBitRate();
    enableWidget(true);
    applyButton->enableWidget(offered);
}

int cContents::readValue(int type)
{
    cDeviceProperty property = deviceCommand(type, deviceId);
    int value = 0;
    if (device != nullptr && device->deviceVirtualUpdateData(property)) {
        if (property.getValueAsInteger(value))
            return value;
        // Status values come without a data type.
        if (property.dataType == dp::data_none)
            return static_cast<int>(property.integerValue);
    }
    logError("Failed to read from device.");
    ++errorCount;
    return 0;
}

void cContents::queueCommand(const cDeviceProperty& property)
{
    if (device != nullptr && device->deviceVirtualWriteData(std::vector<cDeviceProperty>{property},
                                                            qv3::device::cWriteDataOptions()))
        return;
    logError("Failed to write to device.");
    ++errorCount;
}

void cContents::queueUnchecked(const cDeviceProperty& property)
{
    if (device != nullptr)
        static_cast<void>(device->deviceVirtualWriteData(std::vector<cDeviceProperty>{property},
                                                         qv3::device::cWriteDataOptions()));
}

// ---- the change sequence ----------------------------------------------------------------------

void cContents::changeBitRate()
{
    errorCount = 0;
    step = 1;
    failedAttempts = 0;
    logPanel->clear();
    enableWidget(false);
    moduleCount = getNbOfModules();
    startEventTimer(timerStep, stepPeriodMs, false);
    shutDownHV();
}

void cContents::on_timerEvent(long id)
{
    if (id != timerStep)
        return;
    ++tickCount;
    if (errorCount > 20) {
        logError("The bit rate change failed.");
        setFailed();
        return;
    }
    switch (step) {
    case 1:
    case 2:
        shutDownHV();
        break;
    case 3:
        sendNMTStop();
        break;
    case 4:
        sendNMTBitrate();
        break;
    case 5:
        sendNMTHardwareReset();
        break;
    case 6:
        reconnectWithNewBitrate();
        break;
    case 7:
        reconnectWithOldBitrate();
        break;
    default:
        break;
    }
}

void cContents::shutDownHV()
{
    if (step != 2) {
        step = 2;
        errorCount = 0;
        rampDownTicks = 0;
        logInfo("Ramping down all channels.");
        if (device == nullptr)
            return;
        queueCommand(deviceCommand(dp::type_switch_all_channels_off, deviceId));
        return;
    }
    if (device == nullptr)
        return;
    if (readValue(dp::type_all_channels_switched_off) != 0) {
        logInfo("All channels ramped down.");
        sendNMTStop();
        return;
    }
    if (readValue(dp::type_some_channels_ramping_down) == 0)
        queueCommand(deviceCommand(dp::type_switch_all_channels_off, deviceId));
    // A channel that keeps ramping must not hold the dialog for ever.
    if (++rampDownTicks >= rampDownTickLimit) {
        logError("The channels did not ramp down within " + std::to_string(rampDownTickLimit) +
                 " seconds.");
        logError("The bit rate change failed.");
        setFailed();
    }
}

void cContents::sendNMTStop()
{
    if (step == 3) {
        sendNMTBitrate();
        return;
    }
    step = 3;
    errorCount = 0;
    logInfo("Switching to prepared state.");
    queueCommand(deviceCommand(dp::type_nmt_stop, deviceId));
}

void cContents::sendNMTBitrate()
{
    if (step == 4) {
        sendNMTHardwareReset();
        return;
    }
    step = 4;
    errorCount = 0;
    logInfo("Switching to new bitrate " + getSelectedBitrateAsString() + ".");
    queueCommand(deviceCommand(dp::type_nmt_bit_rate, deviceId, getSelectedBitrate()));
}

void cContents::sendNMTHardwareReset()
{
    if (step == 5) {
        reconnectWithNewBitrate();
        return;
    }
    step = 5;
    errorCount = 0;
    logInfo("Sending a hardware reset.");
    queueCommand(deviceCommand(dp::type_nmt_hardware_reset, deviceId));
}

void cContents::reconnectWithNewBitrate()
{
    if (step == 6) {
        pollReconnection(true);
        return;
    }
    step = 6;
    errorCount = 0;
    waitCount = 0;
    const std::string rate = getSelectedBitrateAsString();
    // Connections whose rate is set outside the program: the modules now speak the new
    // rate, the user changes the connection's and reconnects.
    const bool socketCan = readValue(dp::type_is_socket_can) == 1;
    if (socketCan || (device != nullptr && device->checkIsNetworkCanInterface())) {
        logInfo("The bit rate change to " + rate + " succeeded.");
        logInfo(socketCan ? "Please change the socket can bit rate and re-connect."
                          : "Please change the network CAN gateway bit rate and re-connect.");
        setSucceeded();
        return;
    }
    logInfo("Connecting with new bit rate " + rate + ".");
    queueUnchecked(deviceCommand(dp::type_reconnect_with_bit_rate, deviceId, getSelectedBitrate()));
}

void cContents::reconnectWithOldBitrate()
{
    if (step != 7) {
        step = 7;
        errorCount = 0;
        waitCount = 0;
        logInfo("Connecting with the old bit rate " + getBitRateAsString(currentBitRate) + ".");
        queueUnchecked(deviceCommand(dp::type_reconnect_with_bit_rate, deviceId, currentBitRate));
    }
    pollReconnection(false);
}

void cContents::pollReconnection(bool newRate)
{
    const std::string rate = getSelectedBitrateAsString();
    const std::string oldRate = getBitRateAsString(currentBitRate);
    if (readValue(dp::type_connection_status) != dp::status_ok) {
        queueUnchecked(deviceCommand(dp::type_reconnect, deviceId));
        ++waitCount;
    } else if (getNbOfModules() < moduleCount) {
        ++waitCount;
    } else if (newRate) {
        logInfo("Connected with new bit rate " + rate + ".");
        logInfo("The bit rate change to " + rate + " succeeded.");
        setSucceeded();
        return;
    } else {
        logError("Connected with old bit rate " + oldRate + ".");
        logError("The bit rate change to " + rate + " failed.");
        setFailed();
        return;
    }
    if (newRate && waitCount >= 10) {
        logError("Failed to connect with the new bit rate " + rate + ".");
        if (++failedAttempts == 1)
            reconnectWithOldBitrate();
        else
            setFailed();
    } else if (!newRate && waitCount > 9) {
        logError("Failed to connect with the old bit rate " + oldRate + ".");
        reconnectWithNewBitrate();
    }
}

}  // namespace plentaChangeCanBitRateDialog

cPlentaChangeCanBitRateDialog::cPlentaChangeCanBitRateDialog(gtkQvWidget* parent,
                                                             cVcuGuiMainData& mainData,
                                                             cVcuVirtual& owner,
                                                             const cVcuAction& action)
    : gtkGenericDialog(parent)
{
    setContents("Change CAN Bit Rate",
                new plentaChangeCanBitRateDialog::cContents(this, mainData, owner, action));
    mainData.flagAccessGranted = false;
}

cPlentaChangeCanBitRateDialog::~cPlentaChangeCanBitRateDialog() = default;

plentaChangeCanBitRateDialog::cContents* cPlentaChangeCanBitRateDialog::getContents() const
{
    return dynamic_cast<plentaChangeCanBitRateDialog::cContents*>(getBody());
}
