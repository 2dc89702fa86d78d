// The file-logger page: the form, its validation, the start and stop of the data logger
// and the broadcasts the page follows.
#include "control/gui/logging/vcu_file_logger.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <list>

#include "base/text/qv_string.h"
#include "control/core/device.h"
#include "control/records/device_flags.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_choice.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"
#include "gui/widgets/base_widget/dialogs/qv_message_box_dialog_data.h"
#include "gui/widgets/base_widget/dialogs/qv_open_multiple_files_dialog.h"

namespace qv3
{

namespace
{

constexpr uint32_t unset = 4294967295u;
constexpr int backgroundStyle = qvSystemSettings::bg_style_window;

bool readReal(const gtkQvSingleLineEdit* edit, double& value)
{
    return cQvString(edit->getText()).toDoubleCommaSep(value);
}

uint32_t argument(const cVcuAction& action, size_t index)
{
    int64_t value = 0;
    if (!action.getIntArgument(value, index))
        return unset;
    return static_cast<uint32_t>(value);
}

}  // namespace

cVcuFileLogger::cVcuFileLogger(gtkQvWidget* parent, cVcuGuiMainData& data, cVcuVirtual& pageOwner)
    : gtkQvWidget(parent, 0, 0, 1, 1, 0, static_cast<qvSystemSettings::border_style>(0), 0),
      guiData(data), owner(pageOwner), dataLogger(data, *this)
{
    setWidgetLabel("cVcuFileLogger");
    pageContents.clear();
    createContents();
}

cVcuFileLogger::~cVcuFileLogger()
{
    // Closing the program while logging: the rows the compression holds back are written
    // and the devices' close veto is lifted.
    if (dataLogger.isLogging())
        dataLogger.stopLogging();
}

bool cVcuFileLogger::checkIsGeneralEdition() const
{
    return guiData.flagUsedInPlentaLvHv;
}

bool cVcuFileLogger::checkSendsTabText() const
{
    return guiData.flagUsedInPlentaLvHv || guiData.flagUsedInRuvexKx3Kx4Control ||
           guiData.flagUsedInBrantelControl;
}

void cVcuFileLogger::createContents()
{
    const bool withConnection = !checkSendsTabText();
    const unsigned rows = withConnection ? 9 : 8;
    auto* sizer = new cQvBoxSizer(rows, 2);
    sizer->maxRowPadding = 5;
    sizer->maxColPadding = 5;
    sizer->setGrowableDefaults(false, false);
    sizer->setColIsGrowable(1, true);
    setBoxSizer(sizer);
    const auto addRow = [this, sizer](const char* label, gtkQvWidget* field) {
        auto* text = new cQvGtkTextWidget(this, label);
        sizer->addManagedWidget(text);
        sizer->addManagedWidget(field);
        text->showWidget();
        field->showWidget();
    };
    if (withConnection) {
        // The nine-row form connects to a typed device at once.
        connectionEdit = new cVcuConnectionLineEdit(this, guiData, owner, 0);
        connectionEdit->setFlagImmediatelyConnect(true);
        addRow("Hardware Connection Parameters", connectionEdit);
    }
    fileNameBox = new cQvGtkFileEditComboBox(this, true, false, false, 0, qv3::cQvString());
    addRow("Data Log Output File", fileNameBox);
    formatChoice = new gtkQvChoice(this, vcuFileLogger::commandFormatChosen, false);
    for (unsigned i = 0;; ++i) {
        const std::string text = cVcuCsvLogger::getFileFormatString(i);
        if (text.empty())
            break;
        formatChoice->pushText(text);
    }
    addRow("Output File Format", formatChoice);
    intervalTypeChoice = new gtkQvChoice(this, vcuFileLogger::commandIntervalTypeChosen, false);
    for (unsigned i = 0;; ++i) {
        const std::string text = cVcuCsvLogger::getIntervalFormatString(i);
        if (text.empty())
            break;
        intervalTypeChoice->pushText(text);
    }
    addRow("Sample Interval Type", intervalTypeChoice);
    sampleIntervalEdit = new gtkQvSingleLineEdit(this);
    addRow("Fixed Sample Interval (seconds)", sampleIntervalEdit);
    voltageThresholdEdit = new gtkQvSingleLineEdit(this);
    addRow("Voltage Compression Threshold (V)", voltageThresholdEdit);
    currentThresholdEdit = new gtkQvSingleLineEdit(this);
    addRow("Current Compression Threshold (A)", currentThresholdEdit);
    resolutionEdit = new gtkQvSingleLineEdit(this);
    resolutionEdit->limitToIntegerValues(true);
    addRow("Floating Point Resolution", resolutionEdit);
    maximumSizeEdit = new gtkQvSingleLineEdit(this);
    maximumSizeEdit->limitToRealValues(true);
    addRow("Maximum File Size (Mb)", maximumSizeEdit);
    int width = 0;
    int height = 0;
    sizer->computeMinimumSize(width, height, false);
    setWidgetMinimumSize(width, height + 12);
    setBackgroundStyleRecursive(backgroundStyle);
    initValues();
    fileNameBox->setEventIdFileChanged(vcuFileLogger::commandFileNameChanged);
}

// ---- the form --------------------------------------------------------------------------------

void cVcuFileLogger::intervalTypeChanged()
{
    if (dataLogger.isLogging())
        return;
    const bool variable = intervalTypeChoice->getChoice() == 1;
    sampleIntervalEdit->enableWidget(!variable);
    voltageThresholdEdit->enableWidget(variable);
    currentThresholdEdit->enableWidget(variable);
}

void cVcuFileLogger::initValues()
{
    fileNameBox->setFileName(guiData.dataLogFileName);
    fileNameBox->adjustRecentFiles();
    sampleIntervalEdit->setText(cQvString(guiData.dataLogSampleInterval));
    resolutionEdit->setText(std::to_string(std::clamp(guiData.dataLogResolution, 0, 20)));
    maximumSizeEdit->setText(
        cQvString(guiData.dataLogMaxFileSize < 0 ? 100.0 : guiData.dataLogMaxFileSize));
    const auto choose = [](gtkQvChoice* choice, int32_t index) {
        if (index >= 0 && !choice->getText(static_cast<unsigned>(index)).empty())
            choice->setChoice(static_cast<unsigned>(index));
    };
    choose(formatChoice, guiData.dataLogFileFormat);
    choose(intervalTypeChoice, guiData.dataLogIntervalType);
    voltageThresholdEdit->setText(cQvString(guiData.dataLogVoltageThreshold));
    currentThresholdEdit->setText(cQvString(guiData.dataLogCurrentThreshold));
    const int32_t format = guiData.dataLogFileFormat;
    dataLogger.fileFormat =
        static_cast<cVcuCsvLogger::fileType>(format < 0 || format > 8 ? 3 : format);
    intervalTypeChanged();
}

void cVcuFileLogger::sendSystemMessage(const std::string& text, int64_t severity)
{
    cVcuAction message(14);
    message.stringArguments.emplace_back(text);
    message.intArguments.push_back(severity);
    static_cast<void>(owner.vcuVirtualCallBack(message));  // a notice: no answer expected
}

bool cVcuFileLogger::retrieveValues()
{
    if (fileNameBox == nullptr || formatChoice == nullptr || intervalTypeChoice == nullptr ||
        sampleIntervalEdit == nullptr || voltageThresholdEdit == nullptr ||
        currentThresholdEdit == nullptr || resolutionEdit == nullptr || maximumSizeEdit == nullptr)
        return false;
    const std::string fileName = fileNameBox->getFileName();
    double interval = 0;
    unsigned resolution = 0;
    double size = 0;
    double voltage = 0;
    double current = 0;
    // Only finite numbers in range reach the data logger: an interval or size of 0, a
    // negative threshold or an infinite value would make it log every tick or never.
    const char* error = nullptr;
    if (fileName.empty())
        error = "No file name defined.";
    else if (!readReal(sampleIntervalEdit, interval) || !std::isfinite(interval) || interval <= 0)
        error = "No valid sample interval defined.";
    else if (!cQvString(resolutionEdit->getText()).toUnsignedInt(resolution))
        error = "No valid resolution defined.";
    else if (!readReal(maximumSizeEdit, size) || !std::isfinite(size) || size <= 0)
        error = "No valid maximum file size defined.";
    else if (!readReal(voltageThresholdEdit, voltage) || !std::isfinite(voltage) || voltage < 0)
        error = "No valid voltage compression threshold defined.";
    else if (!readReal(currentThresholdEdit, current) || !std::isfinite(current) || current < 0)
        error = "No valid current compression threshold defined.";
    if (error != nullptr) {
        sendSystemMessage(error, 2);
        return false;
    }
    guiData.dataLogFileName = fileName;
    guiData.dataLogResolution = static_cast<int32_t>(std::min(resolution, 2147483647u));
    guiData.dataLogMaxFileSize = size;
    guiData.dataLogSampleInterval = interval;
    const unsigned format = formatChoice->getChoice();
    guiData.dataLogFileFormat = static_cast<int32_t>(format);
    dataLogger.fileFormat = static_cast<cVcuCsvLogger::fileType>(format > 8 ? 3 : format);
    guiData.dataLogIntervalType = static_cast<int32_t>(intervalTypeChoice->getChoice());
    guiData.dataLogVoltageThreshold = voltage;
    guiData.dataLogCurrentThreshold = current;
    guiData.flagConfigurationChanged = true;
    return true;
}

bool cVcuFileLogger::checkNewFileOrOverwriteExisting()
{
    std::error_code code;
    const std::filesystem::path path(guiData.dataLogFileName);
    if (!std::filesystem::exists(path, code))
        return true;
    qvDialogBoxes::cMessageBoxDialogData question;
    question.title = "Confirm";
    question.message =
        "The existing file \"" + path.filename().string() + "\" will be overwritten.";
    question.flagQuestion = true;
    question.flagWithOk = true;
    question.kind = 0;
    static_cast<void>(showModalMessageBoxDialog(question));  // always true; result tells
    flagOverwriteDeclined = question.result != 1;
    return !flagOverwriteDeclined;
}

// ---- start and stop --------------------------------------------------------------------------

bool cVcuFileLogger::startForPageType()
{
    switch (pageContents.pageType) {
    case vcu::page_system: {
        if (!retrieveValues() || !checkNewFileOrOverwriteExisting())
            return false;
        std::list<cDevice*> devices(guiData.managedDevices.begin(), guiData.managedDevices.end());
        return dataLogger.initializeDataLoggerForSystem(devices);
    }
    case vcu::page_crate:
    case vcu::page_module:
    case vcu::page_channel: {
        cDevice* device = guiData.findCrate(pageContents.crate);
        if (device == nullptr || !retrieveValues() || !checkNewFileOrOverwriteExisting())
            return false;
        if (pageContents.pageType == vcu::page_crate)
            return dataLogger.initializeDataLoggerForCrate(device);
        if (pageContents.pageType == vcu::page_module)
            return dataLogger.initializeDataLoggerForModule(device, pageContents.module);
        return dataLogger.initializeDataLoggerForChannel(device, pageContents.module,
                                                         pageContents.channel);
    }
    default:
        return false;
    }
}

bool cVcuFileLogger::startForFirstDevice()
{
    if (!guiData.flagUsedInTmcDataLogger || guiData.managedDevices.empty() ||
        guiData.managedDevices.front() == nullptr)
        return false;
    if (!retrieveValues() || !checkNewFileOrOverwriteExisting())
        return false;
    return dataLogger.initializeDataLoggerForCrate(guiData.managedDevices.front());
}

bool cVcuFileLogger::startLogging()
{
    if (dataLogger.isLogging())
        return false;
    flagOverwriteDeclined = false;
    bool started = startForPageType();
    // Declining the overwrite question ends the attempt, and so does a failed crate
    // start; other failures try the first device in the data-logger edition.
    if (!started && !flagOverwriteDeclined && pageContents.pageType != vcu::page_crate)
        started = startForFirstDevice();
    if (!started)
        return false;
    enterRunning();
    return true;
}

void cVcuFileLogger::enterRunning()
{
    sendSystemMessage("Data logging to \"" + guiData.dataLogFileName + "\" starts.", 1);
    enableForm(false);
    if (checkSendsTabText()) {
        cVcuAction tab(231);
        tab.stringArguments.emplace_back("File Logger (running)");
        static_cast<void>(owner.vcuVirtualCallBack(tab));
    }
}

void cVcuFileLogger::enableForm(bool enable)
{
    if (connectionEdit != nullptr)
        connectionEdit->enableWidget(enable);
    fileNameBox->enableWidget(enable);
    formatChoice->enableWidget(enable);
    intervalTypeChoice->enableWidget(enable);
    resolutionEdit->enableWidget(enable);
    maximumSizeEdit->enableWidget(enable);
    if (!enable) {
        sampleIntervalEdit->enableWidget(false);
        voltageThresholdEdit->enableWidget(false);
        currentThresholdEdit->enableWidget(false);
    }
}

void cVcuFileLogger::stopLogging(bool followSelection)
{
    if (dataLogger.isLogging()) {
        dataLogger.stopLogging();
        sendSystemMessage("Data logging stopped.", 1);
    }
    enableForm(true);
    intervalTypeChanged();
    if (checkSendsTabText()) {
        cVcuAction tab(231);
        tab.stringArguments.emplace_back("File Logger");
        static_cast<void>(owner.vcuVirtualCallBack(tab));
    }
    if (followSelection)
        followTreeSelection();
}

void cVcuFileLogger::followTreeSelection()
{
    cVcuAction query(293);
    static_cast<void>(owner.vcuVirtualCallBack(query));  // the answer is the property list
    if (query.properties.empty())
        return;
    const cDeviceProperty& item = query.properties.front();
    cVcuAction show(0);
    switch (static_cast<int>(item.type)) {
    case 23:
        show = cVcuAction(115);
        break;
    case 29:
        show = cVcuAction(304);
        show.intArguments = {item.deviceId};
        break;
    case 38:
        show = cVcuAction(305);
        show.intArguments = {item.deviceId, item.moduleIndex};
        break;
    case 41:
        show = cVcuAction(306);
        show.intArguments = {item.deviceId, item.moduleIndex, item.channelIndex};
        break;
    default:
        return;
    }
    followingSelection = true;
    executeAction(show);
    followingSelection = false;
    static_cast<void>(owner.vcuVirtualCallBack(73u));
}

void cVcuFileLogger::showLevel(vcu::vcu_page_type type, uint32_t crate, uint32_t module,
                               uint32_t channel)
{
    pageContents.clear();
    pageContents.pageType = type;
    pageContents.crate = crate;
    pageContents.module = module;
    pageContents.channel = channel;
}

bool cVcuFileLogger::getDeviceFlags(device::cDeviceFlags& flags)
{
    flags.flagStartLogging = false;
    flags.flagStopLogging = false;
    bool target = false;
    switch (pageContents.pageType) {
    case vcu::page_system:
        target = !guiData.managedDevices.empty();
        break;
    case vcu::page_crate:
    case vcu::page_module:
    case vcu::page_channel:
        target = guiData.findCrate(pageContents.crate) != nullptr;
        break;
    default:
        break;
    }
    flags.flagStartLogging =
        !fileNameBox->getFileName().empty() && !dataLogger.isLogging() && target;
    flags.flagStopLogging = dataLogger.isLogging();
    return true;
}

void cVcuFileLogger::defineExportFileName()
{
    qvDialogBoxes::cOpenMultipleFilesDialog request;
    request.title = "Save File";
    request.flagOpenExisting = false;
    request.flagMultiple = false;
    request.flagDirectory = false;
    std::error_code code;
    const std::string current = fileNameBox->getFileName();
    request.fileName =
        current.empty() ? current : std::filesystem::absolute(current, code).string();
    request.addAllFilesExtension();
    static_cast<void>(openMultipleExistingFilesDialog(request));  // always true
    if (request.fileNames.empty())
        return;
    fileNameBox->setFileName(request.fileNames.front());
    fileNameBox->adjustRecentFiles();
    static_cast<void>(owner.vcuVirtualCallBack(291u));
}

// ---- broadcasts and events -------------------------------------------------------------------

bool cVcuFileLogger::queryClose(cVcuAction& action)
{
    if (!dataLogger.isLogging())
        return false;
    qvDialogBoxes::cMessageBoxDialogData question;
    question.title = "Warning";
    question.message = "The file logger still runs. It will be stopped.";
    question.flagQuestion = true;
    question.flagWithOk = true;
    question.kind = 1;
    static_cast<void>(showModalMessageBoxDialog(question));  // always true; result tells
    if (question.result != 1)
        action.flagHandled = true;
    return false;
}

bool cVcuFileLogger::executeAction(cVcuAction& action)
{
    const bool logging = dataLogger.isLogging();
    const bool general = checkIsGeneralEdition();
    switch (action.commandId) {
    case 79:
        return queryClose(action);
    case 80:
        // The window closes: rows held back by the compression are written now.
        if (logging)
            stopLogging(false);
        break;
    case 82:
    case 87:
        if (!logging)
            initValues();
        break;
    case 115:
    case 312:
        if (general && !logging)
            showLevel(vcu::page_system, unset, unset, unset);
        break;
    case 304:
    case 308:
        if (general) {
            if (!logging)
                showLevel(vcu::page_crate, argument(action, 0), unset, unset);
        } else {
            // A stop started by a show command does not follow the tree's selection, which
            // would bring this command back.
            if (!followingSelection)
                stopLogging(false);
            showLevel(vcu::page_crate, argument(action, 0), unset, unset);
        }
        break;
    case 305:
    case 310:
        if (general && !logging)
            showLevel(vcu::page_module, argument(action, 0), argument(action, 1), unset);
        break;
    case 306:
    case 311:
        if (general && !logging)
            showLevel(vcu::page_channel, argument(action, 0), argument(action, 1),
                      argument(action, 2));
        break;
    case 138:
    case 150:
        defineExportFileName();
        break;
    case 139:
        static_cast<void>(startLogging());  // the outcome is reported by messages
        break;
    case 404:
        action.flagHandled = startLogging();
        break;
    case 140:
    case 406:
        stopLogging();
        break;
    case 301:
        dataLogger.checkForUpdatesForDataLogger();
        break;
    case 302:
        if (connectionEdit != nullptr) {
            if (cDevice* device = guiData.findCrate(argument(action, 0)))
                connectionEdit->setText(device->getConnectionAsShownString());
        }
        break;
    case 359:
        if (argument(action, 0) == pageContents.crate) {
            pageContents.clear();
            static_cast<void>(owner.vcuVirtualCallBack(73u));
        }
        break;
    default:
        break;
    }
    return false;
}

bool cVcuFileLogger::vcuVirtualCallBack(cVcuAction& action)
{
    if (action.commandId == 405) {
        stopLogging();
        return owner.vcuVirtualCallBack(291u);
    }
    return owner.vcuVirtualCallBack(action);
}

void cVcuFileLogger::on_commandEvent(long id)
{
    if (id == vcuFileLogger::commandFileNameChanged)
        static_cast<void>(owner.vcuVirtualCallBack(291u));
    else if (id == vcuFileLogger::commandIntervalTypeChosen)
        intervalTypeChanged();
}

bool cVcuFileLogger::on_keyDown(qvSystemSettings::key_code_type key, const std::string&)
{
    if (connectionEdit != nullptr && key == qvSystemSettings::key_return &&
        connectionEdit->checkWidgetHasFocus()) {
        connectionEdit->handleReturnPressed();
        return true;
    }
    return false;
}

void cVcuFileLogger::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    gtkQvBufferedDrawContext dc(this, false);
    dc.initWithBackgroundColour(bgStyle, getWidgetBackgroundColour());
}

}  // namespace qv3
