// cVcuCsvLogger: writes the measured voltages and currents of logged devices into a
// data-log text file, at a fixed interval or when a value leaves its prediction.
#pragma once

#include "control/records/device_property.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <list>
#include <locale>
#include <string>
#include <vector>

class cVcuAction;
class cVcuGuiMainData;
class cVcuVirtual;

namespace qv3
{

class cDevice;

// Number punctuation of the data-log stream: the file's decimal separator, otherwise the
// "C" locale's (no digit grouping).
class cVcuCsvLoggerCommaFacet : public std::numpunct<char>
{
public:
    explicit cVcuCsvLoggerCommaFacet(char decimalSeparator, size_t refs = 0)
        : std::numpunct<char>(refs), decimalSeparator(decimalSeparator)
    {}

protected:
    char do_decimal_point() const override { return decimalSeparator; }
    std::string do_grouping() const override { return std::string(); }

private:
    char decimalSeparator;
};

// Runs on the GUI thread. The owner starts it, calls checkForUpdatesForDataLogger on
// every update tick and stops it; it tells a running logger by the open file.
class cVcuCsvLogger
{
public:
    // The file formats (stored in the settings: never renumber).
    enum fileType : unsigned
    {
        local_time_stamp = 0,
        local_date_and_time = 1,
        local_elapsed_time = 2,
        csv_time_stamp = 3,
        csv_date_and_time = 4,
        csv_elapsed_time = 5,
        semicolon_time_stamp = 6,
        semicolon_date_and_time = 7,
        semicolon_elapsed_time = 8,
    };

    // One logged device and its columns.
    struct cDeviceData
    {
        cDevice* device = nullptr;  // not owned; null once the device list no longer holds it
        unsigned deviceId = 0;      // the id it had at the start
        std::vector<cDeviceProperty> currentValues;
        std::vector<std::string> columnNames;
        std::vector<cDeviceProperty> lastRowValues;
        std::vector<cDeviceProperty> firstSampleValues;
        std::vector<cDeviceProperty> pendingValues;
    };

    // Milliseconds since the epoch.
    using timeSource = std::function<uint64_t()>;

    cVcuCsvLogger(cVcuGuiMainData& guiMainData, cVcuVirtual& callBack);
    // Stops as stopLogging does, so a held-back sample is written.
    ~cVcuCsvLogger();
    cVcuCsvLogger(const cVcuCsvLogger&) = delete;
    cVcuCsvLogger& operator=(const cVcuCsvLogger&) = delete;

    // Start logging; false (with a message) when nothing is logged.
    bool initializeDataLoggerForSystem(std::list<cDevice*> devices);
    bool initializeDataLoggerForCrate(cDevice* device);
    bool initializeDataLoggerForModule(cDevice* device, unsigned module);
    bool initializeDataLoggerForChannel(cDevice* device, unsigned module, unsigned channel);
    // The one controlled device; "No device is currently connected." otherwise.
    bool initializeDataLoggerForFirstCrate();
    // A module above 999999 means all modules, a channel above 99999 all channels.
    bool initializeDataLoggerImpl(std::list<cDevice*> devices, unsigned module, unsigned channel);

    // The row decision, on every update tick of the owner.
    void checkForUpdatesForDataLogger();
    // Writes the held-back sample of the variable mode, closes the file, releases the devices.
    void stopLogging();

    // Appends one device's values to the current row, opening the row with its time columns.
    void printDataRow(unsigned long long timeMs, fileType timeColumns,
                      const std::vector<cDeviceProperty>& values);
    // Ends the current row with a line feed.
    void closeDataRow();

    bool checkCompressionThresholdExceeded(const cDeviceData& data, unsigned long long nowMs) const;
    bool checkCompressionThresholdExceeded(unsigned long long nowMs) const;

    char getColumnSeparator() const;
    char getDecimalSeparator() const;
    fileType getTimeFormat() const;
    static std::string getFileFormatString(unsigned format);
    static std::string getIntervalFormatString(unsigned type);

    bool vcuVirtualCallBack(cVcuAction& action);

    // The clock of the rows (the system clock unless a test sets its own).
    void setTimeSource(timeSource source);
    bool isLogging() const { return dataLogFile.is_open(); }

    cVcuGuiMainData& guiMainData;
    cVcuVirtual& callBack;
    uint64_t nextRowTime = 0;
    std::vector<cDeviceData> loggedDevices;
    bool flagRowIsOpen = false;
    std::ofstream dataLogFile;
    double maximumFileSize = 100;
    fileType fileFormat = csv_time_stamp;
    uint64_t startTime = 0;
    int intervalType = 0;
    double voltageThreshold = 0;
    double currentThreshold = 0;
    uint64_t lastRowTime = ~0ULL;
    uint64_t firstSampleTime = ~0ULL;
    uint64_t pendingSampleTime = ~0ULL;
    bool flagLocaleUsesDecimalComma = false;

private:
    uint64_t now() const;
    void sendMessage(uint32_t code, unsigned level, const std::string& text);
    // Stops as at the size limit, with the given text (action 14), then action 405.
    void stopWithMessage(const std::string& text);
    // Forgets the devices the device list no longer holds; their columns read NaN.
    void dropRemovedDevices();
    void writeTimeColumns(uint64_t timeMs, fileType kind);
    void appendDeviceColumns(cDeviceData& data, cDevice& device, unsigned moduleNumber,
                             const cDeviceProperty& channel, bool twoColumns);

    timeSource clock;
};

}  // namespace qv3
