// The main controller of the control application, built once over its frame body.
#include "control/gui/window/vcu_main_page_common.h"

#include <memory>

#include "base/files/qv_file_path.h"
#include "control/gui/dialogs/plenta_confirm_dialog.h"
#include "control/gui/dialogs/plenta_password_dialog.h"
#include "control/gui/dialogs/vcu_access_password_dialog.h"
#include "control/gui/window/vcu_package_folders.h"
#include "control/gui/dialogs/vcu_restore_devices_dialog.h"
#include "control/core/device.h"
#include "control/drivers/snmp/snmp_manager.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/core/gtk_application_root.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_bitmap.h"
#include "gui/widgets/base_widget/dialogs/qv_message_box_dialog_data.h"
#include "gui/widgets/base_widget/dialogs/qv_open_multiple_files_dialog.h"
#include "gui/widgets/sidebar/custom_status_bar_impl.h"

namespace
{

bool checkIsAnySnmpCrate(const qv3::cDevice& device)
{
    return device.checkIsSnmpInterface() || device.checkIsSerialSnmpInterface();
}

// Serial, CAN and network SCPI devices: each runs a reading thread of its own.
bool checkRunsReadingThread(const qv3::cDevice& device)
{
    return device.checkIsSerialInterface() || device.checkIsSocketCanInterface() ||
           device.checkIsNetworkCanInterface() || device.checkIsSerialCanInterface() ||
           device.checkIsUsbCanInterface() || device.checkIsPeakBasicCanInterface() ||
           device.checkIsSerialNetworkInterface();
}

// Predefined bitmap ids of the row images 1 to 28 (entry 0 stays empty).
constexpr unsigned rowImageIds[29] = {0,  98, 147, 145, 148, 149, 96, 134, 97,  97,
                                      96, 96, 96,  161, 131, 96,  96, 96,  154, 96,
                                      1,  97, 97,  184, 96,  96,  96, 96,  96};

}  // namespace

template <class tFrame>
cVcuMainPageCommon<tFrame>::cVcuMainPageCommon(gtkQvWidget* parent, cVcuGuiMainData& data)
    : tFrame(parent, data), saver(data, *this, parent->getApplicationRoot()),
      deviceRequests(data, *this)
{
    createMainPageCommon();
}

template <class tFrame>
cVcuMainPageCommon<tFrame>::~cVcuMainPageCommon()
{
    this->detachFromOtherThreads();
    saver.joinSaveThread();
    qv3::cSnmpManager::detachLibraryLogReceiver(this);
    qv3::cQvLogger& log = this->logger();
    log.setLoggerCallBack(nullptr);
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::createMainPageCommon()
{
    statusLine = nullptr;
    flagStartupDone = false;
    flagReconnectDone = false;
    saver.dirtyTickCounter = 0;
    cVcuGuiMainData& data = this->guiMainData();
    if (!data.flagSinglePageMode)
        statusLine = new wxCustomStatusBarImpl(this, *this);
    this->logger().setLoggerCallBack(this);
    // What the SNMP library logs reaches the message log too, never standard error.
    qv3::cSnmpManager::setLibraryLogReceiver(this);
    data.rowImages.assign(29, nullptr);
    data.rowImages[0] = std::make_shared<gtkQvBitmap>();
    for (unsigned i = 1; i < 29; ++i) {
        auto image = std::make_shared<gtkQvBitmap>();
        static_cast<void>(
            image->createFromBitmapId(this->getApplicationRoot(), rowImageIds[i], false, 0xFFFFFF));
        data.rowImages[i] = image;
    }
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::insertStartup()
{
    if (!flagStartupDone)
        this->insertCommandEvent(commandStartup);
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::handleStartup()
{
    if (flagStartupDone)
        return;
    flagStartupDone = true;
    for (uint32_t code : {318u, 317u, 87u, 85u})
        executeActionCommon(code);
    cVcuGuiMainData& data = this->guiMainData();
    data.flagStarted = true;
    data.setCallBackPtr(this);
    data.setMainCallbackObject(this, cVcuAction(396));
    this->insertTimerEvent(timerUpdate);
    configurationChanged();
    this->handleStartupImpl();
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::configurationChanged()
{
    this->stopTimer(timerUpdate);
    // Ticks stay on their grid: a late tick does not push the later ones back.
    this->startPeriodicTimerKeepingPhase(timerUpdate, this->guiMainData().updateTimerInterval);
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::triggerUpdateTimer()
{
    on_timerEvent(timerUpdate);
    configurationChanged();
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::on_commandEvent(long id)
{
    if (id == commandStartup)
        handleStartup();
    else
        tFrame::on_commandEvent(id);
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::on_timerEvent(long id)
{
    if (id != timerUpdate)
        return;
    cVcuGuiMainData& data = this->guiMainData();
    if (data.flagStarted) {
        handleReconnect();
        data.updateTimerEvent();
        executeActionCommon(301u);
        updateAllDevices(true);
    }
    saveConfiguration();
    removeObsoleteDevices();
}

template <class tFrame>
bool cVcuMainPageCommon<tFrame>::queueRequest(const cVcuAction& action, bool onlyIfIdle)
{
    return this->guiMainData().queueSnmpRequest(this, action, onlyIfIdle);
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::updateAllDevices(bool onlyIfIdle)
{
    bool idleOnly = onlyIfIdle;
    for (qv3::cDevice* device : this->guiMainData().managedDevices) {
        if (device == nullptr || !checkIsAnySnmpCrate(*device))
            continue;
        if (onlyIfIdle && device->lockAndGetFlagReadingData()) {
            // Its pass outlasts the tick: the next one follows as soon as the worker idles.
            devicesBehindTick.insert(device->deviceId);
            continue;
        }
        cVcuAction read(390);
        read.device = device;
        if (queueRequest(read, idleOnly)) {
            device->lockAndSetFlagReadingData(true);
            devicesBehindTick.erase(device->deviceId);
            idleOnly = false;
        } else {
            devicesBehindTick.insert(device->deviceId);
        }
    }
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::updateDevicesBehindTick()
{
    if (devicesBehindTick.empty())
        return;
    cVcuGuiMainData& data = this->guiMainData();
    bool idleOnly = true;
    for (auto id = devicesBehindTick.begin(); id != devicesBehindTick.end();) {
        qv3::cDevice* device = data.findCrate(*id);
        if (device == nullptr || !checkIsAnySnmpCrate(*device)) {
            id = devicesBehindTick.erase(id);
            continue;
        }
        if (device->lockAndGetFlagReadingData()) {
            ++id;
            continue;
        }
        cVcuAction read(390);
        read.device = device;
        if (!queueRequest(read, idleOnly))
            return;  // the worker got busy: its next idle call-back tries again
        device->lockAndSetFlagReadingData(true);
        idleOnly = false;
        id = devicesBehindTick.erase(id);
    }
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::saveConfiguration()
{
    saver.saveConfiguration();
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::executeThread(unsigned job)
{
    saver.executeThread(job);
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::removeObsoleteDevices()
{
    cVcuGuiMainData& data = this->guiMainData();
    for (qv3::cDevice* device : data.obsoleteDevices) {
        if (device == nullptr)
            continue;
        if (!checkRunsReadingThread(*device) || !device->deviceVirtualCheckCanBeRemoved())
            continue;
        if (device->deviceId != 4294967295u)
            static_cast<void>(data.deleteDevice(device->deviceId));
        return;
    }
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::printStatusBarMessage(int level, const std::string& text,
                                                       const std::string& secondText)
{
    if (statusLine != nullptr)
        static_cast<void>(statusLine->printMessageThreadsafe(level, text, secondText));
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::detachInboxProducers()
{
    saver.joinSaveThread();
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::closing(int width, int height)
{
    saver.joinSaveThread();
    tFrame::closing(width, height);
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::on_size(int width, int height)
{
    tFrame::on_size(width, height);
    if (statusLine != nullptr) {
        statusLine->setStatusBarPosition();
        if (statusLine->checkStatusBarIsActive() && statusLine->getFlagEnable())
            statusLine->eventuallyRedraw(true, true);
    }
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::customStatusBarVirtualGetParentWindowDimension(int& width,
                                                                                int& height)
{
    this->getWidgetSize(width, height);
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::customStatusBarVirtualInterruptOccurred()
{
    executeActionCommon(95u);
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::loggerCallBackVirtualLogMessage(unsigned level,
                                                                 const std::string& text)
{
    // Another thread logged through the application logger: the message reaches the log
    // on the GUI thread, as a log request (13) through the inbox.
    const bool onGuiThread = std::this_thread::get_id() == guiThread;
    cVcuAction message(onGuiThread ? 78 : 13);
    message.setStringArgument(text, 0);
    message.setIntArgument(level, 0);
    if (onGuiThread)
        executeActionCommon(message);
    else
        this->vcuVirtualCallBackFromThread(0, message);
}

// ---- routing --------------------------------------------------------------------------

template <class tFrame>
bool cVcuMainPageCommon<tFrame>::vcuVirtualCallBack(cVcuAction& action)
{
    if (processCallBackCommon(action))
        return true;
    return this->processCallBack(action);
}

template <class tFrame>
bool cVcuMainPageCommon<tFrame>::processCallBackCommon(cVcuAction& action)
{
    const uint32_t code = action.commandId;
    if ((code >= 3 && code <= 6) || (code >= 24 && code <= 26)) {
        executeActionCommon(85u);
        return true;
    }
    const bool forwarded = code == 8 || (code >= 13 && code <= 18) || (code >= 20 && code <= 23) ||
                           (code >= 39 && code <= 43) || (code >= 50 && code <= 68) || code == 72 ||
                           (code >= 195 && code <= 198) || (code >= 200 && code <= 208) ||
                           (code >= 210 && code <= 218) || (code >= 235 && code <= 253) ||
                           (code >= 267 && code <= 272) || (code >= 283 && code <= 290) ||
                           code == 293 || code == 403 || code == 405;
    if (forwarded) {
        action.convertToFwdAction();
        return executeActionCommon(action);
    }
    switch (code) {
    case 219:
        return performSnmpWalk(action);
    case 69:
    case 220:
        return showCreateDbFileForEpicsDialog(action);
    case 221:
        return changeCanModuleBitRate(action);
    case 222:
        return deviceRequests.writeDeviceData(action, false);
    case 223:
        return deviceRequests.writeDeviceDataAllDeviceChannels(action, false);
    case 224:
        return deviceRequests.writeDeviceDataAllDeviceModules(action, false);
    case 225:
        return deviceRequests.writeDeviceDataAllDeviceCrates(action, false);
    case 226:
        return deviceRequests.writeDeviceDataAllCrateChannels(action, false);
    case 228:
        return deviceRequests.writeDeviceDataAllModuleChannels(action, false);
    case 254:
        return deviceRequests.clearListOfFoundDevices();
    case 264:
        return deviceRequests.addControlledDevice(static_cast<unsigned>(action.getIntArgument(0)));
    case 277:
        return deviceRequests.removeControlledDevice(action);
    case 278:
        return deviceRequests.removeAllDevices(action);
    case 279:
        return deviceRequests.removeManagedDevices(action);
    case 266:
        restorePreviousDevices();
        return true;
    case 70:
        return extractPdfDoc();
    case 71:
        return extractApplicationData();
    case 292:
        if (statusLine != nullptr)
            statusLine->raiseStatusBar();
        return true;
    default:
        return false;
    }
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::logMessage(cVcuAction& action, uint32_t crate, uint32_t module,
                                            uint32_t channel, uint32_t level, uint32_t notice)
{
    const std::string text = action.getStringArgument(0);
    const uint32_t number = this->guiMainData().addMessage(
        vcuGuiMainData::cMessage(crate, module, channel, level, text));
    action = cVcuAction(notice);
    action.setIntArgument(number, 0);
}

template <class tFrame>
bool cVcuMainPageCommon<tFrame>::executeActionCommon(cVcuAction& action)
{
    constexpr uint32_t unset = vcuGuiMainData::cMessage::unset;
    cVcuGuiMainData& data = this->guiMainData();
    const auto argument = [&action](size_t i) {
        return static_cast<uint32_t>(action.getIntArgument(i));
    };
    switch (action.commandId) {
    case 78:
        logMessage(action, unset, unset, unset, argument(0), 339);
        break;
    case 82: {
        if (data.curveData.openCommunicationLog(data.communicationLogFile)) {
            cVcuAction status(92);
            status.setIntArgument(1, 0);
            status.setStringArgument(data.communicationLogFile.empty()
                                         ? std::string("Closed communication log file.")
                                         : "Opened communication log file \"" +
                                               data.communicationLogFile + "\".",
                                     0);
            executeActionCommon(status);
        }
        configurationChanged();
        break;
    }
    case 87:
        configurationChanged();
        break;
    case 92:
        printStatusBarMessage(static_cast<int>(argument(0)), action.getStringArgument(0),
                              std::string());
        logMessage(action, unset, unset, unset, argument(0), 339);
        break;
    case 93:
    case 94:
        if (statusLine != nullptr) {
            static_cast<void>(statusLine->setProgressThreadsafe(
                action.getStringArgument(0), std::string(), argument(0), action.commandId == 94));
        }
        logMessage(action, unset, unset, unset, 1, 339);
        break;
    case 336:
        printStatusBarMessage(static_cast<int>(argument(1)), action.getStringArgument(0),
                              std::string());
        [[fallthrough]];
    case 333:
        logMessage(action, argument(0), unset, unset, argument(1), 340);
        break;
    case 337:
        printStatusBarMessage(static_cast<int>(argument(2)), action.getStringArgument(0),
                              std::string());
        [[fallthrough]];
    case 334:
        logMessage(action, argument(0), argument(1), unset, argument(2), 341);
        break;
    case 338:
        printStatusBarMessage(static_cast<int>(argument(3)), action.getStringArgument(0),
                              std::string());
        [[fallthrough]];
    case 335:
        logMessage(action, argument(0), argument(1), argument(2), argument(3), 342);
        break;
    case 343:
        data.clearAllMessages();
        break;
    case 344:
        data.clearCrateMessages(argument(0));
        break;
    case 345:
        data.clearModuleMessages(argument(0), argument(1));
        break;
    case 346:
        data.clearChannelMessages(argument(0), argument(1), argument(2));
        break;
    default:
        break;
    }
    return this->executeAction(action);
}

template <class tFrame>
bool cVcuMainPageCommon<tFrame>::executeActionCommon(uint32_t code)
{
    cVcuAction action(code);
    return executeActionCommon(action);
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::executeCallBackActionFromThread(cVcuAction& action)
{
    cVcuGuiMainData& data = this->guiMainData();
    if (!data.flagStarted)
        return;
    if (action.device != nullptr && !data.checkDeviceExists(action.device))
        return;
    const bool editionShowsMessages = data.flagUsedInRuvexKx3Kx4Control ||
                                      data.flagUsedInPlentaLvHv || data.flagUsedInBrantelControl;
    const auto argument = [&action](size_t i) {
        return static_cast<uint32_t>(action.getIntArgument(i));
    };
    switch (action.commandId) {
    case 13:
    case 14:
        processCallBackCommon(action);
        break;
    case 235:
    case 236:
    case 237: {
        const size_t levelArgument = action.commandId - 234;
        if (editionShowsMessages && argument(levelArgument) <= 5)
            action.commandId += 3;
        processCallBackCommon(action);
        break;
    }
    case 238:
    case 239:
    case 240:
    case 242:
    case 243:
    case 244:
        processCallBackCommon(action);
        break;
    case 255:
        static_cast<void>(data.deleteDevice(argument(0)));
        break;
    case 265:
        if (action.device != nullptr)
            action.device->lockAndSetFlagWritingData(false);
        triggerUpdateTimer();
        break;
    case 273:
    case 274:
    case 275:
    case 276:
        saver.handleSaveResult(action.commandId);
        break;
    case 294:
        printStatusBarMessage(2, "Snmp walk failed.", std::string());
        break;
    case 295: {
        printStatusBarMessage(1, "Snmp walk succeeded.", std::string());
        cVcuAction editor(90);
        this->executeAction(editor);
        cVcuAction open(143);
        open.setStringArgument(action.getStringReturnValue(0), 0);
        this->executeAction(open);
        break;
    }
    case 392:
    case 393:
        if (action.device != nullptr)
            action.device->lockAndSetFlagReadingData(false);
        break;
    case 394:
    case 395: {
        if (action.device == nullptr)
            break;
        const unsigned id = action.device->deviceId;
        action.device->lockAndSetFlagReadingData(false);
        triggerUpdateTimer();
        if (qv3::cDevice* crate = data.findCrate(id)) {
            cVcuAction read(390);
            read.device = crate;
            if (queueRequest(read, false))
                crate->lockAndSetFlagReadingData(true);
        }
        break;
    }
    case 396:
        // The worker ran idle: passes are paced by the update tick, so only a crate whose
        // pass outlasted a tick is read again at once.
        updateDevicesBehindTick();
        break;
    default:
        break;
    }
}

template <class tFrame>
bool cVcuMainPageCommon<tFrame>::performSnmpWalk(cVcuAction& action)
{
    for (const qv3::cDeviceProperty& property : action.properties) {
        qv3::cDevice* crate =
            this->guiMainData().findCrate(static_cast<unsigned>(property.deviceId));
        if (crate == nullptr)
            continue;
        if (!checkIsAnySnmpCrate(*crate))
            return false;
        action.convertToFwdAction();
        action.device = crate;
        return queueRequest(action, false);
    }
    return false;
}

// ---- package folders ------------------------------------------------------------------------

namespace
{

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

}  // namespace

template <class tFrame>
bool cVcuMainPageCommon<tFrame>::askReplaceFile(const std::string& destinationFile)
{
    qv3::qvDialogBoxes::cMessageBoxDialogData question;
    question.title = "Replace File";
    question.message = "The file " + quoted(destinationFile) + " exists already. Replace it?";
    question.flagQuestion = true;
    question.flagWithOk = false;
    question.kind = 1;
    this->showModalMessageBoxDialog(question);
    return question.result == 1;
}

template <class tFrame>
bool cVcuMainPageCommon<tFrame>::extractApplicationData()
{
    qv3::qvDialogBoxes::cOpenMultipleFilesDialog request;
    request.title = "Extract Plenta LV|HV Application Data";
    request.flagDirectory = true;
    request.flagOpenExisting = false;
    request.flagMultiple = true;
    this->openMultipleExistingFilesDialog(request);
    if (request.fileNames.size() == 1)
        extractApplicationDataTo(request.fileNames.front());
    return true;
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::extractApplicationDataTo(const std::string& destination)
{
    cVcuGuiMainData& data = this->guiMainData();
    qv3::cQvLogger& log = this->logger();
    qv3::cQvFilePath chosen(destination);
    chosen.convertToAbsolutePath();
    const std::string target = chosen.name();
    std::vector<std::string> folders;
    for (const std::string& folder :
         {data.getExamplesLocation(), data.getPlatformDirectoryLocation(),
          data.getDocumentationLocation()}) {
        if (!folder.empty())
            folders.push_back(folder);
    }
    // A destination inside a copied folder would copy the copies again, without end.
    for (const std::string& folder : folders) {
        if (vcuPackageFolders::checkIsInside(target, folder)) {
            for (const std::string& refused : folders)
                log.errorMsg("Failed to copy " + quoted(refused) + " to " + quoted(target) +
                             ": the destination lies inside " + quoted(folder) + ".");
            return;
        }
    }
    for (const std::string& folder : folders) {
        const vcuPackageFolders::cCopyReport report = vcuPackageFolders::copyTree(
            folder, target, [this](const std::string& file) { return askReplaceFile(file); });
        if (report.failed == 0) {
            log.infoMsg("Copied " + quoted(folder) + " to " + quoted(target) + ".");
        } else {
            log.errorMsg("Failed to copy " + quoted(folder) + " to " + quoted(target) + ": " +
                         std::to_string(report.failed) + " of " +
                         std::to_string(report.failed + report.copied) + " files failed.");
        }
    }
}

template <class tFrame>
bool cVcuMainPageCommon<tFrame>::extractPdfDoc()
{
    const std::string guide = this->guiMainData().getUserGuideLocation();
    if (guide.empty())
        return true;
    qv3::qvDialogBoxes::cOpenMultipleFilesDialog request;
    request.title = "Extract Plenta LV|HV User's Manual";
    request.flagOpenExisting = false;
    request.flagMultiple = true;
    request.fileName = qv3::cQvFilePath(guide).fileName();
    this->openMultipleExistingFilesDialog(request);
    if (request.fileNames.size() == 1)
        extractPdfDocTo(request.fileNames.front());
    return true;
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::extractPdfDocTo(const std::string& destination)
{
    const std::string guide = this->guiMainData().getUserGuideLocation();
    if (guide.empty())
        return;
    qv3::cQvFilePath target(destination);
    target.convertToAbsolutePath();
    const std::string folder = target.getParentPath().name();
    const std::string name = qv3::cQvFilePath(guide).fileName();
    qv3::cQvLogger& log = this->logger();
    if (qv3::cQvFilePath::copyFile(guide, target.name()))
        log.infoMsg("Copied " + quoted(name) + " to " + quoted(folder) + ".");
    else
        log.errorMsg("Failed to copy " + quoted(name) + " to " + quoted(folder) + ".");
}

// ---- devices ----------------------------------------------------------------------------

template <class tFrame>
void cVcuMainPageCommon<tFrame>::restorePreviousDevices()
{
    cVcuGuiMainData& data = this->guiMainData();
    const size_t before = data.managedDevices.size();
    data.qv3::cVcuMainData::restorePreviousDevices(data.flagUsedInTmcDataLogger);
    // Starting a device broadcasts and may run a tick: take the new devices first.
    const std::vector<qv3::cDevice*> added(data.managedDevices.begin() +
                                               static_cast<std::ptrdiff_t>(before),
                                           data.managedDevices.end());
    for (qv3::cDevice* device : added) {
        if (device != nullptr && data.checkDeviceExists(device))
            deviceRequests.startDevice(device, false);
    }
    data.flagDeviceListChanged = true;
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::handleReconnect()
{
    if (flagReconnectDone)
        return;
    flagReconnectDone = true;
    cVcuGuiMainData& data = this->guiMainData();
    if (data.flagNeverReconnect && !data.flagUsedInTmcDataLogger)
        return;
    if (data.restoreDevices.empty())
        return;
    if (data.flagReconnectAutomatically && !data.flagUsedInTmcDataLogger) {
        cVcuAction restore(266);
        vcuVirtualCallBack(restore);
        return;
    }
    auto* dialog = new cVcuRestoreDevicesDialog(this);
    dialog->createDialog(data, *this);
    this->showGenericDialogModal(dialog);
}

template <class tFrame>
bool cVcuMainPageCommon<tFrame>::showAccessPasswordDialog()
{
    const std::string before = this->guiMainData().accessPassword.getHash();
    this->showGenericDialogModal(new cVcuAccessPasswordDialog(this, this->guiMainData()));
    return this->guiMainData().accessPassword.getHash() != before;
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::deviceRequestsShowPasswordDialog(const std::string& message)
{
    this->showGenericDialogModal(new cPlentaPasswordDialog(this, this->guiMainData(), message));
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::deviceRequestsShowConfirmDialog(const cVcuAction& action)
{
    this->showGenericDialogModal(new cPlentaConfirmDialog(this, this->guiMainData(), action));
}

template <class tFrame>
bool cVcuMainPageCommon<tFrame>::deviceRequestsQueue(const cVcuAction& action)
{
    return queueRequest(action, false);
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::deviceRequestsBroadcast(cVcuAction& action)
{
    executeActionCommon(action);
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::deviceRequestsStatusMessage(int level, const std::string& text,
                                                             const std::string& detail)
{
    printStatusBarMessage(level, text, detail);
}

template <class tFrame>
void cVcuMainPageCommon<tFrame>::deviceRequestsTriggerUpdate()
{
    triggerUpdateTimer();
}

template class cVcuMainPageCommon<cPlentaLvHvMainFrame>;
