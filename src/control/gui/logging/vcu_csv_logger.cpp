// The data logger: start, row decision, rows and stop.
#include "control/gui/logging/vcu_csv_logger.h"

#include "base/text/qv_string.h"
#include "control/records/data_tree_options.h"
#include "control/core/device.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/core/qv_gui_base.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace qv3
{

namespace
{

constexpr uint32_t kActionStartMessage = 13;  // vcu::action_log_common_message
constexpr uint32_t kActionStopMessage = 14;   // vcu::action_status_common_message
constexpr uint32_t kActionLoggingStopped = 405;
constexpr unsigned kLevelInformation = 1;
constexpr unsigned kLevelFatal = 2;
constexpr uint64_t kUnset = ~0ULL;
constexpr unsigned kAllModulesAbove = 999999;
constexpr unsigned kAllChannelsAbove = 99999;
constexpr int kModuleDescription = 352;

// The pages' default switches without 1, 2 (no "Modules" group), 4 and 10 (no crate
// information rows).
cDataTreeOptions loggerTreeOptions()
{
    cDataTreeOptions options = vcuGuiMainData::makeDefaultTreeOptions();
    options.flagOption1 = false;
    options.flagGroupModules = false;
    options.flagOption4 = false;
    options.flagShowCrateInformation = false;
    return options;
}

cDeviceProperty addressedItem(deviceProperty::property_type type, unsigned deviceId, int module,
                              int channel)
{
    cDeviceProperty property;
    property.type = type;
    property.deviceId = static_cast<int>(deviceId);
    property.moduleIndex = module;
    property.channelIndex = channel;
    return property;
}

double realValue(const cDeviceProperty& property)
{
    if (property.checkIsReal())
        return property.doubleValue;
    if (property.dataType == deviceProperty::data_none)
        return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(property.integerValue);
}

}  // namespace

cVcuCsvLogger::cVcuCsvLogger(cVcuGuiMainData& guiMainData, cVcuVirtual& callBack)
    : guiMainData(guiMainData), callBack(callBack),
      flagLocaleUsesDecimalComma(cQvGuiBase::checkIfLocaleUsesCommaDecimalSeparator())
{}

cVcuCsvLogger::~cVcuCsvLogger()
{
    if (dataLogFile.is_open())
        stopLogging();
}

void cVcuCsvLogger::setTimeSource(timeSource source)
{
    clock = std::move(source);
}

uint64_t cVcuCsvLogger::now() const
{
    if (clock)
        return clock();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count());
}

bool cVcuCsvLogger::vcuVirtualCallBack(cVcuAction& action)
{
    return callBack.vcuVirtualCallBack(action);
}

void cVcuCsvLogger::sendMessage(uint32_t code, unsigned level, const std::string& text)
{
    cVcuAction action(code);
    action.intArguments.push_back(static_cast<int64_t>(level));
    action.stringArguments.emplace_back(text);
    vcuVirtualCallBack(action);
}

void cVcuCsvLogger::stopWithMessage(const std::string& text)
{
    stopLogging();
    sendMessage(kActionStopMessage, kLevelFatal, text);
    cVcuAction stopped(kActionLoggingStopped);
    vcuVirtualCallBack(stopped);
}

// ---- formats -------------------------------------------------------------------------

std::string cVcuCsvLogger::getFileFormatString(unsigned format)
{
    static const char* const texts[] = {
        "Local Format With Time Stamp Column",
        "Local Format With Date And Time Columns",
        "Local Format With Elapsed Time Column",
        "CSV With Time Stamp Column",
        "CSV With Date And Time Columns",
        "CSV With Elapsed Time Column",
        "Values Separated By Semicolon With Time Stamp Column",
        "Values Separated By Semicolon With Date And Time Columns",
        "Values Separated By Semicolon With Elapsed Time Column",
    };
    return format < std::size(texts) ? texts[format] : std::string();
}

std::string cVcuCsvLogger::getIntervalFormatString(unsigned type)
{
    if (type == 0)
        return "Fixed Length Sample Interval";
    if (type == 1)
        return "Variable Length Sample Interval With Data Compression";
    return std::string();
}

char cVcuCsvLogger::getColumnSeparator() const
{
    if (fileFormat <= local_elapsed_time)
        return flagLocaleUsesDecimalComma ? ';' : ',';
    if (fileFormat >= semicolon_time_stamp && fileFormat <= semicolon_elapsed_time)
        return ';';
    return ',';
}

char cVcuCsvLogger::getDecimalSeparator() const
{
    if (fileFormat <= local_elapsed_time)
        return flagLocaleUsesDecimalComma ? ',' : '.';
    if (fileFormat >= semicolon_time_stamp && fileFormat <= semicolon_elapsed_time)
        return ',';
    return '.';
}

cVcuCsvLogger::fileType cVcuCsvLogger::getTimeFormat() const
{
    if (fileFormat > semicolon_elapsed_time)
        return csv_time_stamp;
    return static_cast<fileType>(csv_time_stamp + fileFormat % 3);
}

// ---- start -----------------------------------------------------------------------------

bool cVcuCsvLogger::initializeDataLoggerForSystem(std::list<cDevice*> devices)
{
    return initializeDataLoggerImpl(std::move(devices), ~0u, ~0u);
}

bool cVcuCsvLogger::initializeDataLoggerForCrate(cDevice* device)
{
    return initializeDataLoggerImpl({device}, ~0u, ~0u);
}

bool cVcuCsvLogger::initializeDataLoggerForModule(cDevice* device, unsigned module)
{
    return initializeDataLoggerImpl({device}, module, ~0u);
}

bool cVcuCsvLogger::initializeDataLoggerForChannel(cDevice* device, unsigned module,
                                                   unsigned channel)
{
    return initializeDataLoggerImpl({device}, module, channel);
}

bool cVcuCsvLogger::initializeDataLoggerForFirstCrate()
{
    nextRowTime = 0;
    if (guiMainData.managedDevices.size() == 1)
        return initializeDataLoggerForCrate(guiMainData.managedDevices.front());
    sendMessage(kActionStartMessage, kLevelFatal, "No device is currently connected.");
    return false;
}

void cVcuCsvLogger::appendDeviceColumns(cDeviceData& data, cDevice& device, unsigned moduleNumber,
                                        const cDeviceProperty& channel, bool twoColumns)
{
    static const deviceProperty::property_type threeKinds[] = {
        deviceProperty::type_vterm, deviceProperty::type_vmeas, deviceProperty::type_imeas};
    // The text inside the parentheses, the same for every column of the channel.
    std::string columnText =
        "module" + std::to_string(moduleNumber) + "." +
        (channel.name.empty() ? channel.getTypeAsString() : std::string(channel.name));
    qvString::trim(columnText);
    for (size_t k = twoColumns ? 1 : 0; k < std::size(threeKinds); ++k) {
        cDeviceProperty column = channel;
        column.type = threeKinds[k];
        column.dataType = deviceProperty::data_double;
        column.doubleValue = std::numeric_limits<double>::quiet_NaN();
        // A column the device does not answer at the start would keep every row from
        // being filled (the vector update fails as a whole): it is left out.
        if (!device.deviceVirtualUpdateData(column))
            continue;
        const char* prefix = threeKinds[k] == deviceProperty::type_vterm   ? "Vterm("
                             : threeKinds[k] == deviceProperty::type_vmeas ? "Vmeas("
                                                                           : "Imeas(";
        data.columnNames.push_back(prefix + columnText + ")");
        data.currentValues.push_back(std::move(column));
    }
}

bool cVcuCsvLogger::initializeDataLoggerImpl(std::list<cDevice*> devices, unsigned module,
                                             unsigned channel)
{
    // 1. Settings, with their corrections.
    nextRowTime = 0;
    maximumFileSize = guiMainData.dataLogMaxFileSize < 0 ? 100 : guiMainData.dataLogMaxFileSize;
    startTime = now();
    flagRowIsOpen = false;
    lastRowTime = firstSampleTime = pendingSampleTime = kUnset;
    intervalType = guiMainData.dataLogIntervalType >= 2 || guiMainData.dataLogIntervalType < 0
                       ? 0
                       : guiMainData.dataLogIntervalType;
    voltageThreshold = std::max(0.0, guiMainData.dataLogVoltageThreshold);
    currentThreshold = std::max(0.0, guiMainData.dataLogCurrentThreshold);

    // 2. to 4. The file.
    if (dataLogFile.is_open())
        stopLogging();
    dataLogFile.clear();
    const std::string& fileName = guiMainData.dataLogFileName;
    errno = 0;
    if (!fileName.empty())
        dataLogFile.open(fileName, std::ios::out | std::ios::trunc);
    if (!dataLogFile.is_open()) {
        // The user needs the system's reason (missing folder, no permission, disk full).
        const int reason = fileName.empty() ? ENOENT : errno;
        dataLogFile.clear();
        std::string text = "Failed to open file \"" + fileName + "\"";
        if (reason != 0)
            text += std::string(": ") + std::strerror(reason);
        sendMessage(kActionStartMessage, kLevelFatal, text + ".");
        return false;
    }
    sendMessage(kActionStartMessage, kLevelInformation, "Opened file \"" + fileName + "\".");
    dataLogFile.precision(std::clamp(guiMainData.dataLogResolution, 0, 20));
    try {
        dataLogFile.imbue(std::locale(std::locale::classic(),
                                      new cVcuCsvLoggerCommaFacet(getDecimalSeparator())));
    } catch (...) {
        // The stream keeps its punctuation.
    }
    dataLogFile << std::scientific;
    loggedDevices.clear();

    // 5. Title.
    dataLogFile << "# data log file generated by " << guiMainData.getEditionTitle() << '\n';

    // 6. Devices, modules, columns.
    const cDataTreeOptions options = loggerTreeOptions();
    unsigned moduleNumber = 0;
    for (cDevice* device : devices) {
        if (device == nullptr)
            continue;
        const std::string name = device->getDeviceName();
        device->lockAndSetFlagVetoClosingOfDevice(true);
        if (name != device->getConnectionAsString())
            dataLogFile << "# connected crate: " << name << '\n';
        dataLogFile << "# connection: " << device->getConnectionAsShownString() << '\n';
        dataLogFile << "# modules:\n";

        std::vector<cDeviceProperty> modules;
        if (module > kAllModulesAbove) {
            std::vector<cDeviceProperty> tree;
            device->deviceVirtualGenerateDataTree(
                addressedItem(deviceProperty::type_crate, device->deviceId, -1, -1), tree, options);
            for (cDeviceProperty& item : tree)
                if (item.type == deviceProperty::type_module)
                    modules.push_back(std::move(item));
        } else {
            cDeviceProperty item = addressedItem(deviceProperty::type_module, device->deviceId,
                                                 static_cast<int>(module), -1);
            if (device->deviceVirtualUpdateData(item))
                modules.push_back(std::move(item));
        }

        cDeviceData data;
        data.device = device;
        data.deviceId = device->deviceId;
        for (const cDeviceProperty& moduleItem : modules) {
            cDeviceProperty description =
                addressedItem(static_cast<deviceProperty::property_type>(kModuleDescription),
                              device->deviceId, moduleItem.moduleIndex, -1);
            std::string text;
            if (device->deviceVirtualUpdateData(description))
                text = description.valueText;
            if (text.empty()) {
                // The bus drivers keep the module's description under its own type.
                cDeviceProperty own = addressedItem(deviceProperty::type_description,
                                                    device->deviceId, moduleItem.moduleIndex, -1);
                if (device->deviceVirtualUpdateData(own))
                    text = own.valueText;
            }
            if (text.empty())
                text = moduleItem.name.empty() ? moduleItem.getTypeAsString()
                                               : std::string(moduleItem.name);
            dataLogFile << "#   module" << moduleNumber << " : " << text << '\n';

            cDeviceProperty twoColumnsItem =
                addressedItem(deviceProperty::type_module_has_logger_columns, device->deviceId,
                              moduleItem.moduleIndex, -1);
            const bool twoColumns =
                device->deviceVirtualUpdateData(twoColumnsItem) && twoColumnsItem.getBoolValue();

            std::vector<cDeviceProperty> channels;
            if (channel > kAllChannelsAbove) {
                std::vector<cDeviceProperty> tree;
                device->deviceVirtualGenerateDataTree(moduleItem, tree, options);
                for (cDeviceProperty& item : tree)
                    if (item.type == deviceProperty::type_channel)
                        channels.push_back(std::move(item));
            } else {
                cDeviceProperty item =
                    addressedItem(deviceProperty::type_channel, device->deviceId,
                                  moduleItem.moduleIndex, static_cast<int>(channel));
                if (device->deviceVirtualUpdateData(item))
                    channels.push_back(std::move(item));
            }
            for (const cDeviceProperty& channelItem : channels)
                appendDeviceColumns(data, *device, moduleNumber, channelItem, twoColumns);
            ++moduleNumber;
        }

        if (data.currentValues.empty()) {
            device->lockAndSetFlagVetoClosingOfDevice(false);
            continue;
        }
        // Until a device's first refreshed sample, its columns read NaN, so a row
        // always carries every column.
        data.pendingValues = data.currentValues;
        for (cDeviceProperty& value : data.pendingValues)
            value.doubleValue = std::numeric_limits<double>::quiet_NaN();
        loggedDevices.push_back(std::move(data));
    }

    // 7. Nothing to log: the file is closed, so the owner shows no running log.
    if (loggedDevices.empty()) {
        dataLogFile.close();
        dataLogFile.clear();
        sendMessage(kActionStartMessage, kLevelFatal, "Failed to open device.");
        return false;
    }

    // 8. Header.
    const char separator = getColumnSeparator();
    if (getTimeFormat() == csv_date_and_time)
        dataLogFile << "\"Date\"" << separator << "\"Time\"";
    else
        dataLogFile << "\"Time\"";
    for (const cDeviceData& data : loggedDevices)
        for (const std::string& columnName : data.columnNames)
            dataLogFile << separator << '"' << columnName << '"';
    dataLogFile << '\n';
    dataLogFile.flush();
    if (!dataLogFile) {
        stopWithMessage("File logging stops (writing to the file failed).");
        return false;
    }
    return true;
}

// ---- rows ------------------------------------------------------------------------------

void cVcuCsvLogger::writeTimeColumns(uint64_t timeMs, fileType kind)
{
    const char decimal = getDecimalSeparator();
    // Room for the longest date and time texts, two separators, three digits and the end.
    constexpr std::size_t fieldSize = 32;
    char buffer[2 * fieldSize + 8];
    if (kind == csv_date_and_time) {
        const std::time_t seconds = static_cast<std::time_t>(timeMs / 1000);
        std::tm local{};
        localtime_r(&seconds, &local);
        char date[fieldSize];
        char time[fieldSize];
        std::strftime(date, sizeof(date), "%Y-%m-%d", &local);
        std::strftime(time, sizeof(time), "%H:%M:%S", &local);
        std::snprintf(buffer, sizeof(buffer), "%s%c%s%c%03u", date, getColumnSeparator(), time,
                      decimal, static_cast<unsigned>(timeMs % 1000));
    } else {
        if (kind == csv_elapsed_time)
            timeMs = timeMs > startTime ? timeMs - startTime : 0;
        std::snprintf(buffer, sizeof(buffer), "%llu%c%03u",
                      static_cast<unsigned long long>(timeMs / 1000), decimal,
                      static_cast<unsigned>(timeMs % 1000));
    }
    dataLogFile << buffer;
}

void cVcuCsvLogger::printDataRow(unsigned long long timeMs, fileType timeColumns,
                                 const std::vector<cDeviceProperty>& values)
{
    if (values.empty())
        return;
    if (!flagRowIsOpen) {
        writeTimeColumns(timeMs, timeColumns);
        flagRowIsOpen = true;
    }
    const char separator = getColumnSeparator();
    for (const cDeviceProperty& value : values) {
        dataLogFile << separator;
        const double real = realValue(value);
        if (std::isnan(real))
            dataLogFile << "nan";
        else
            dataLogFile << real;
    }
    nextRowTime = timeMs + static_cast<uint64_t>(guiMainData.dataLogSampleInterval * 1000.0);
}

void cVcuCsvLogger::closeDataRow()
{
    dataLogFile << '\n';
    flagRowIsOpen = false;
}

void cVcuCsvLogger::dropRemovedDevices()
{
    for (cDeviceData& data : loggedDevices) {
        if (data.device == nullptr)
            continue;
        // The id guards against a new device built where a destroyed one was.
        if (guiMainData.checkDeviceExists(data.device) && data.device->deviceId == data.deviceId)
            continue;
        data.device = nullptr;
        for (cDeviceProperty& value : data.currentValues)
            value.doubleValue = std::numeric_limits<double>::quiet_NaN();
    }
}

// ---- compression -----------------------------------------------------------------------

bool cVcuCsvLogger::checkCompressionThresholdExceeded(const cDeviceData& data,
                                                      unsigned long long nowMs) const
{
    if (data.currentValues.size() != data.firstSampleValues.size() ||
        data.currentValues.size() != data.lastRowValues.size())
        return true;
    const double t0 = static_cast<double>(lastRowTime);
    const double t1 = static_cast<double>(firstSampleTime);
    if (std::fabs(t0 - t1) < 1e-15)
        return !(std::fabs(static_cast<double>(pendingSampleTime) - t0) < 1e-15);
    const double factor = (static_cast<double>(nowMs) - t0) / (t1 - t0);
    for (size_t i = 0; i < data.currentValues.size(); ++i) {
        const cDeviceProperty& column = data.currentValues[i];
        double threshold = 0;
        if (column.type == deviceProperty::type_vmeas || column.type == deviceProperty::type_vterm)
            threshold = voltageThreshold;
        else if (column.type == deviceProperty::type_imeas)
            threshold = currentThreshold;
        else
            continue;
        const double a = realValue(data.lastRowValues[i]);
        const double b = realValue(data.firstSampleValues[i]);
        const double c = realValue(column);
        if (std::fabs(a + (b - a) * factor - c) > threshold)
            return true;
    }
    return false;
}

bool cVcuCsvLogger::checkCompressionThresholdExceeded(unsigned long long nowMs) const
{
    return std::any_of(loggedDevices.begin(), loggedDevices.end(), [&](const cDeviceData& data) {
        return checkCompressionThresholdExceeded(data, nowMs);
    });
}

// ---- row decision ----------------------------------------------------------------------

void cVcuCsvLogger::checkForUpdatesForDataLogger()
{
    if (!dataLogFile.is_open())
        return;
    dropRemovedDevices();
    bool anyCycleComplete = false;
    for (cDeviceData& data : loggedDevices)
        if (data.device != nullptr && data.device->deviceVirtualGetFlagCycleIsComplete())
            anyCycleComplete = true;
    if (!anyCycleComplete)
        return;

    const uint64_t nowMs = now();
    bool write = false;
    const double maximumBytes = maximumFileSize * 1e6;
    for (cDeviceData& data : loggedDevices) {
        if (data.device != nullptr) {
            data.device->deviceVirtualSetFlagCycleIsComplete(false);
            if (intervalType == 0) {
                if (nowMs > nextRowTime && data.device->deviceVirtualUpdateData(data.currentValues))
                    write = true;
            } else if (data.device->deviceVirtualUpdateData(data.currentValues)) {
                if (data.lastRowValues.empty()) {
                    data.pendingValues = data.currentValues;
                    pendingSampleTime = nowMs;
                    write = true;
                } else if (data.firstSampleValues.empty()) {
                    data.firstSampleValues = data.currentValues;
                    firstSampleTime = nowMs;
                } else if (checkCompressionThresholdExceeded(nowMs)) {
                    write = true;
                }
            }
        }
        const std::streamoff size = dataLogFile.tellp();
        if (size >= 0 && static_cast<double>(size) > maximumBytes) {
            stopWithMessage("File logging stops (maximum file size exceeded).");
            return;
        }
    }

    const fileType timeColumns = getTimeFormat();
    for (cDeviceData& data : loggedDevices) {
        if (intervalType == 0) {
            if (write)
                printDataRow(nowMs, timeColumns, data.currentValues);
        } else {
            if (write) {
                printDataRow(pendingSampleTime, timeColumns, data.pendingValues);
                data.lastRowValues = data.pendingValues;
                data.firstSampleValues.clear();
            }
            data.pendingValues = data.currentValues;
        }
    }
    if (write) {
        if (intervalType != 0) {
            lastRowTime = pendingSampleTime;
            firstSampleTime = kUnset;
        }
        closeDataRow();
        // Written through at once, so that a full disk is noticed at this row.
        dataLogFile.flush();
        if (!dataLogFile) {
            stopWithMessage("File logging stops (writing to the file failed).");
            return;
        }
    }
    pendingSampleTime = nowMs;
}

// ---- stop ------------------------------------------------------------------------------

void cVcuCsvLogger::stopLogging()
{
    if (dataLogFile.is_open() && intervalType != 0 && lastRowTime != kUnset &&
        pendingSampleTime > lastRowTime) {
        const fileType timeColumns = getTimeFormat();
        for (const cDeviceData& data : loggedDevices)
            printDataRow(pendingSampleTime, timeColumns, data.pendingValues);
        if (flagRowIsOpen)
            closeDataRow();
    }
    if (dataLogFile.is_open())
        dataLogFile.close();
    dropRemovedDevices();
    for (cDeviceData& data : loggedDevices)
        if (data.device != nullptr)
            data.device->lockAndSetFlagVetoClosingOfDevice(false);
    loggedDevices.clear();
}

}  // namespace qv3
