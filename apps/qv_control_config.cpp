// Headless configuration tool of the control application. It seeds the user's own
// configuration file for a first start on the emulated crate and prints what the file
// holds: records 100 (GUI settings) and 101 (controlled devices), field by field.
//
//   qv_control_config [--port N] [--community TEXT]
//   qv_control_config --set-password
//   qv_control_config --help
//
// Only when the file holds no device list (entry type 101) is one written, with the
// emulated crate "snmp://127.0.0.1:N:" (port 16161 and write community "grevlin" by
// default) saved for reconnection; only when it holds neither record are the options
// (entry type 100) written too, with "Automatically reconnect on startup" set. A record
// that exists is never changed, and a file whose contents index cannot be read is left
// alone with a message. Communities are never printed. Exit status 0 on success, 1 on
// a failure (message on standard error), 2 for a bad argument.
//
// --set-password asks twice for the access password of protected device values (without
// echo on a terminal; two lines of standard input otherwise) and stores its salted hash
// (entry type 102); nothing else of the file changes. Different or empty answers change
// nothing. The password is never printed.

#include <termios.h>
#include <unistd.h>

#include <exception>
#include <iostream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "app_arguments.h"
#include "base/files/qv_file_path.h"
#include "base/logging/qv_logger.h"
#include "base/logging/qv_logger_call_back.h"
#include "base/text/qv_string.h"
#include "control/core/device.h"
#include "control/model/vcu_gui_main_data.h"
#include "settings/data_base_contents.h"
#include "settings/data_base_interface.h"

namespace
{

// Messages of the model and the settings store, one line each on standard error.
class cErrorReceiver : public qv3::cQvLoggerCallBack
{
public:
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override
    {
        std::cerr << "qv_control_config:" << levelTag(level) << text << '\n';
    }
};

struct cOptions
{
    unsigned port = 16161;
    std::string community = "grevlin";
    bool setPassword = false;
};

const char* const usageText =
    "usage: qv_control_config [--port N] [--community TEXT]\n"
    "       qv_control_config --set-password\n"
    "Seeds the user's configuration file of the control application for a first start on\n"
    "the emulated crate (only what the file does not hold yet) and prints what it holds.\n"
    "  --port N           UDP port of the emulated crate (16161)\n"
    "  --community TEXT   SNMP community the crate is written with (the crate's write one)\n"
    "  --set-password     asks twice for the access password of protected device values\n"
    "  -h, --help         this text\n"
    "Exit status 0, 1 on a failure, 2 for a bad argument.\n";

// The arguments into options; what is wrong with them, or "" when nothing is.
std::string parseArguments(int argc, char* argv[], cOptions& options)
{
    if (argc == 2 && std::string(argv[1]) == "--set-password") {
        options.setPassword = true;
        return std::string();
    }
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--set-password")
            return "--set-password takes no other argument";
        // A word that is no option is not echoed: it may be a community.
        if (argument.empty() || argument[0] != '-')
            return "argument " + std::to_string(i) + " is no option";
        if (argument != "--port" && argument != "--community")
            return "unknown option " + argument;
        if (i + 1 >= argc)
            return "missing value after " + argument;
        const std::string value = argv[++i];
        if (argument == "--port") {
            unsigned long long port = 0;
            if (!qv3::cQvString(value).toUint64(port) || port == 0 || port > 65535)
                return "not a port: " + value;
            options.port = static_cast<unsigned>(port);
        } else {
            // The text itself is never echoed.
            if (value.empty())
                return "the community must not be empty";
            options.community = value;
        }
    }
    return std::string();
}

// What the file holds. False, with a message, when it cannot be read as a settings file:
// it is then left as it is.
bool inspect(const std::string& path, bool& hasSettings, bool& hasDevices)
{
    hasSettings = false;
    hasDevices = false;
    if (!qv3::cQvFilePath::existsImpl(path))
        return true;
    try {
        qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_read_only);
        qv3::cDataBaseContents index;
        if (!db.readDbContents(index)) {
            const bool stored =
                db.checkBlobExists(qv3::cDataBaseInterface::contentsRecordId,
                                   qv3::sqliteDataBaseInterface::perm_data) ||
                db.checkBlobExists(qv3::cDataBaseInterface::versionedContentsRecordId,
                                   qv3::sqliteDataBaseInterface::perm_data);
            if (stored) {
                std::cerr << "qv_control_config: the contents index of \"" << path
                          << "\" cannot be read; the file is left as it is.\n";
                return false;
            }
            return true;
        }
        std::vector<uint64_t> ids;
        index.getEntriesForType(static_cast<int>(cVcuGuiMainData::getDbType()), ids);
        hasSettings = !ids.empty();
        ids.clear();
        index.getEntriesForType(static_cast<int>(qv3::cVcuMainData::getDbType()), ids);
        hasDevices = !ids.empty();
        db.close();
    } catch (const std::exception&) {
        std::cerr << "qv_control_config: \"" << path
                  << "\" cannot be read as a settings file; it is left as it is.\n";
        return false;
    }
    return true;
}

// Writes the missing records in one session: both reach the file together or neither.
bool seed(cVcuGuiMainData& model, const cOptions& options, bool writeSettings, qv3::cQvLogger& log)
{
    const std::string& path = model.getConfigFileName();
    if (!cVcuGuiMainData::prepareConfigurationFolder(path)) {
        std::cerr << "qv_control_config: the folder of \"" << path << "\" cannot be made.\n";
        return false;
    }
    qv3::cDevice* crate = model.createNewDevice(vcu::interface_snmp_probe);
    crate->ipAddress = qv3::cIpAddress("127.0.0.1");
    crate->port = options.port;
    crate->community = options.community;
    model.managedDevices.push_back(crate);
    model.flagReconnectAutomatically = true;
    try {
        qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_create_folders);
        if (!model.qv3::cVcuMainData::saveToConfig(db, log))
            return false;
        if (writeSettings && !model.saveToConfig(db, log))
            return false;
        db.close();
    } catch (const std::exception&) {
        std::cerr << "qv_control_config: \"" << path << "\" cannot be written.\n";
        return false;
    }
    return true;
}

std::string joined(const std::vector<bool>& values)
{
    std::string text;
    for (bool value : values)
        text += value ? '1' : '0';
    return text;
}

std::string joined(const std::vector<int32_t>& values)
{
    std::string text;
    for (size_t i = 0; i < values.size(); ++i)
        text += (i == 0 ? "" : ",") + std::to_string(values[i]);
    return text;
}

std::string secret(const std::string& text)
{
    return text.empty() ? std::string("(empty)") : std::string("(set, not shown)");
}

void printSettings(const cVcuGuiMainData& m)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    const char* b[] = {"false", "true"};
    out << "record 100 (GUI settings)\n"
        << "  reservedBlock: (kept, not used)\n"
        << "  topWindowWidth: " << m.topWindowWidth << '\n'
        << "  topWindowHeight: " << m.topWindowHeight << '\n'
        << "  scanRangeStart: " << m.scanRangeStart << '\n'
        << "  scanRangeEnd: " << m.scanRangeEnd << '\n'
        << "  scanPort: " << m.scanPort << '\n'
        << "  scanCommunity: " << secret(m.scanCommunity) << '\n'
        << "  savedProfileFileName: " << m.savedProfileFileName << '\n'
        << "  reservedInteger: " << m.reservedInteger << '\n'
        << "  reservedIntegers: " << joined(m.reservedIntegers) << '\n'
        << "  flagReconnectAutomatically: " << b[m.flagReconnectAutomatically] << '\n'
        << "  flagNeverReconnect: " << b[m.flagNeverReconnect] << '\n'
        << "  flagShowWaveformsInNewPage: " << b[m.flagShowWaveformsInNewPage] << '\n'
        << "  flagShowVoltages: " << b[m.flagShowVoltages] << '\n'
        << "  flagShowCurrents: " << b[m.flagShowCurrents] << '\n'
        << "  flagShowTemperatures: " << b[m.flagShowTemperatures] << '\n'
        << "  flagReserved: " << b[m.flagReserved] << '\n'
        << "  userZoomTimeout: " << m.userZoomTimeout << '\n'
        << "  autoZoomInterval: " << m.autoZoomInterval << '\n'
        << "  flagOptimizeFrequentMeasurements: " << b[m.flagOptimizeFrequentMeasurements] << '\n'
        << "  spreadsheetColumnVisible: " << joined(m.spreadsheetColumnVisible) << '\n'
        << "  spreadsheetColumnOrder: " << joined(m.spreadsheetColumnOrder) << '\n'
        << "  guiStyle: " << m.guiStyle << '\n'
        << "  dataLogFileName: " << m.dataLogFileName << '\n'
        << "  dataLogSampleInterval: " << m.dataLogSampleInterval << '\n'
        << "  dataLogResolution: " << m.dataLogResolution << '\n'
        << "  dataLogMaxFileSize: " << m.dataLogMaxFileSize << '\n'
        << "  dataLogFileFormat: " << m.dataLogFileFormat << '\n'
        << "  dataLogIntervalType: " << m.dataLogIntervalType << '\n'
        << "  dataLogVoltageThreshold: " << m.dataLogVoltageThreshold << '\n'
        << "  dataLogCurrentThreshold: " << m.dataLogCurrentThreshold << '\n'
        << "  flagShowSymbols: " << b[m.flagShowSymbols] << '\n'
        << "  flagShowIsoftColumns: " << b[m.flagShowIsoftColumns] << '\n'
        << "  previouslyConnectedDevices: " << m.previouslyConnectedDevices.size() << " entries\n"
        << "  flagSimplifiedFlagView: " << b[m.flagSimplifiedFlagView] << '\n'
        << "  unitImeasLowVoltage: " << m.unitImeasLowVoltage << '\n'
        << "  unitIsetLowVoltage: " << m.unitIsetLowVoltage << '\n'
        << "  unitImeasHighVoltage: " << m.unitImeasHighVoltage << '\n'
        << "  unitIsetHighVoltage: " << m.unitIsetHighVoltage << '\n'
        << "  flagConfirmWrites: " << b[m.flagConfirmWrites] << '\n'
        << "  updateTimerInterval: " << m.updateTimerInterval << '\n';
    std::cout << out.str();
}

// One line of standard input after the prompt, without echo on a terminal (the echo is
// switched back on before returning). False at the end of the input.
bool readSecretLine(const char* prompt, std::string& line)
{
    const bool terminal = ::isatty(STDIN_FILENO) != 0;
    termios saved{};
    if (terminal && ::tcgetattr(STDIN_FILENO, &saved) == 0) {
        termios quiet = saved;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        static_cast<void>(::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet));
    }
    std::cerr << prompt << std::flush;
    const bool read = static_cast<bool>(std::getline(std::cin, line));
    if (terminal) {
        static_cast<void>(::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved));
        std::cerr << '\n';
    }
    return read;
}

// Asks twice and stores the hash; exit status as main's.
int setAccessPassword(qv3::cQvLogger& log)
{
    std::string first;
    std::string second;
    if (!readSecretLine("New access password: ", first) ||
        !readSecretLine("Repeat the access password: ", second)) {
        std::cerr << "qv_control_config: no password given; nothing changed.\n";
        return 1;
    }
    if (first != second) {
        std::cerr << "qv_control_config: the two passwords differ; nothing changed.\n";
        return 1;
    }
    cVcuGuiMainData model;
    model.setFlagUsedInPlentaLvHv(true);
    if (!model.accessPassword.setPassword(first)) {
        std::cerr << "qv_control_config: an empty password cannot be set; nothing changed.\n";
        return 1;
    }
    if (!model.saveAccessPassword(log))
        return 1;
    std::cout << "record " << cVcuAccessPassword::getDbType() << " (access password): set\n";
    return 0;
}

void printDevices(const cVcuGuiMainData& m)
{
    std::cout << "record 101 (controlled devices): " << m.restoreDevices.size() << " devices\n";
    for (size_t i = 0; i < m.restoreDevices.size(); ++i) {
        const qv3::vcuMainData::cRestoreDevice& d = m.restoreDevices[i];
        std::cout << "  device " << i + 1 << '\n'
                  << "    interfaceType: " << d.interfaceType << '\n'
                  << "    deviceName: " << d.deviceName << '\n'
                  << "    portName: " << d.portName << '\n'
                  << "    address: " << d.address << '\n'
                  << "    port: " << d.port << '\n'
                  << "    secondPort: " << d.secondPort << '\n'
                  << "    community: " << secret(d.community) << '\n'
                  << "    connection: " << d.getConnectionAsShownString() << '\n';
    }
}

// Prints what the file holds; a record that is absent or unreadable is named as such.
void print(const std::string& path, qv3::cQvLogger& log)
{
    cVcuGuiMainData model;
    model.setFlagUsedInPlentaLvHv(true);
    std::cout << "configuration file: " << path << '\n';
    try {
        qv3::cDataBaseInterface db(path, qv3::sqliteDataBaseInterface::open_read_only);
        if (model.loadFromConfig(db, log))
            printSettings(model);
        else
            std::cout << "record 100 (GUI settings): none read\n";
        if (model.qv3::cVcuMainData::loadFromConfig(db, log))
            printDevices(model);
        else
            std::cout << "record 101 (controlled devices): none read\n";
        std::cout << "record 102 (access password): "
                  << (model.accessPassword.loadFromConfig(db, log) ? "set, not shown" : "none")
                  << '\n';
        db.close();
    } catch (const std::exception&) {
        std::cout << "the file cannot be read\n";
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    if (appArguments::answerHelpRequest(argc, argv, usageText))
        return 0;
    cOptions options;
    const std::string problem = parseArguments(argc, argv, options);
    if (!problem.empty())
        return appArguments::refuseArgument("qv_control_config", problem, usageText);
    cErrorReceiver receiver;
    qv3::cQvLogger log(5);
    log.setLoggerCallBack(&receiver);
    if (options.setPassword) {
        const int status = setAccessPassword(log);
        log.setLoggerCallBack(nullptr);
        return status;
    }

    cVcuGuiMainData model;
    model.setFlagUsedInPlentaLvHv(true);
    const std::string path = model.getConfigFileName();
    bool hasSettings = false;
    bool hasDevices = false;
    if (!inspect(path, hasSettings, hasDevices))
        return 1;
    if (!hasDevices && !seed(model, options, !hasSettings, log))
        return 1;
    print(path, log);
    log.setLoggerCallBack(nullptr);
    return 0;
}
