// The data logger against scripted devices: file lines, formats, the two sample modes and
// the failures that stop or refuse a log.
#include "control/gui/logging/vcu_csv_logger.h"

#include "control/core/device.h"
#include "control/core/device_interface_type.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "control/actions/vcu_virtual.h"
#include "support/comma_locale.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>

namespace vcu_csv_logger_test
{

namespace
{

using qv3::cDeviceProperty;
using qv3::cVcuCsvLogger;
namespace dp = qv3::deviceProperty;

// A device with scripted modules, channels and readings; it answers the logger's
// requests as a driver would.
class cScriptedDevice : public qv3::cDevice
{
public:
    struct cChannel
    {
        std::string name;
        double vterm = 0, vmeas = 0, imeas = 0;
        bool answersVterm = true;
    };
    struct cModule
    {
        std::string description;
        bool twoColumns = false;
        std::vector<cChannel> channels;
    };

    cScriptedDevice(unsigned id, const std::string& name, const std::string& address)
        : cDevice(nullptr, nullptr), deviceName(name)
    {
        deviceId = id;
        interfaceType = vcu::interface_snmp_v2c;
        ipAddress = qv3::cIpAddress(address);
        port = 161;
        community = "secret";
    }

    bool deviceVirtualGenerateDataTree(const cDeviceProperty& item,
                                       std::vector<cDeviceProperty>& tree,
                                       const qv3::cDataTreeOptions&) override
    {
        if (item.type == dp::type_crate) {
            tree.push_back(item);  // rows other than modules are skipped
            for (size_t m = 0; m < modules.size(); ++m) {
                tree.push_back(address(dp::type_module, static_cast<int>(m), -1));
                tree.back().name = "Slot " + std::to_string(m);
            }
        } else if (item.type == dp::type_module && validModule(item.moduleIndex)) {
            const auto& channels = modules[item.moduleIndex].channels;
            for (size_t c = 0; c < channels.size(); ++c) {
                cDeviceProperty channel =
                    address(dp::type_channel, item.moduleIndex, static_cast<int>(c));
                channel.name = channels[c].name;
                tree.push_back(channel);
            }
        }
        return true;
    }

    bool deviceVirtualUpdateData(cDeviceProperty& p) override
    {
        if (p.type == dp::type_crate) {
            p.name = deviceName;
            return true;
        }
        if (!validModule(p.moduleIndex))
            return false;
        const cModule& module = modules[p.moduleIndex];
        switch (static_cast<int>(p.type)) {
        case dp::type_module:
            return true;
        case 352:
            p.dataType = dp::data_text;
            p.valueText = module.description;
            return true;
        case dp::type_module_has_logger_columns:
            p.dataType = dp::data_int;
            p.integerValue = module.twoColumns ? 1 : 0;
            return true;
        default:
            break;
        }
        if (p.channelIndex < 0 || p.channelIndex >= static_cast<int>(module.channels.size()))
            return false;
        const cChannel& channel = module.channels[p.channelIndex];
        p.dataType = dp::data_double;
        switch (static_cast<int>(p.type)) {
        case dp::type_channel:
            p.dataType = dp::data_none;
            p.name = channel.name;
            return true;
        case dp::type_vterm:
            p.doubleValue = channel.vterm;
            return channel.answersVterm;
        case dp::type_vmeas:
            p.doubleValue = channel.vmeas;
            return true;
        case dp::type_imeas:
            p.doubleValue = channel.imeas;
            return true;
        default:
            return false;
        }
    }

    bool deviceVirtualUpdateData(std::vector<cDeviceProperty>& properties) override
    {
        ++vectorUpdates;
        if (!refreshes)
            return false;
        bool all = true;
        for (cDeviceProperty& p : properties)
            all = deviceVirtualUpdateData(p) && all;
        return all;
    }

    // One read cycle done.
    void completeCycle() { deviceVirtualSetFlagCycleIsComplete(true); }

    std::string deviceName;
    std::vector<cModule> modules;
    bool refreshes = true;
    int vectorUpdates = 0;

private:
    bool validModule(int m) const { return m >= 0 && m < static_cast<int>(modules.size()); }
    cDeviceProperty address(dp::property_type type, int module, int channel) const
    {
        cDeviceProperty p;
        p.type = type;
        p.deviceId = static_cast<int>(deviceId);
        p.moduleIndex = module;
        p.channelIndex = channel;
        return p;
    }
};

class cRecorder : public cVcuVirtual
{
public:
    bool vcuVirtualCallBack(cVcuAction& action) override
    {
        actions.push_back(action);
        return true;
    }
    // "code level text" per action, in order.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        for (const cVcuAction& a : actions) {
            std::string line = std::to_string(a.commandId);
            if (!a.intArguments.empty())
                line += " " + std::to_string(a.intArguments[0]);
            if (!a.stringArguments.empty())
                line += " " + std::string(a.stringArguments[0]);
            out.push_back(line);
        }
        return out;
    }
    std::vector<cVcuAction> actions;
};

std::vector<std::string> readLines(const std::string& path, bool* endsWithLineFeed = nullptr)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    if (endsWithLineFeed)
        *endsWithLineFeed = !text.empty() && text.back() == '\n';
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

constexpr uint64_t kStart = 1'700'000'000'000ULL;

class DataLogger : public ::testing::Test
{
protected:
    void SetUp() override
    {
        data.setFlagUsedInPlentaLvHv(true);
        data.dataLogFileName = dir / "log.csv";
        data.dataLogFileFormat = 3;
    }

    // A device owned by the device list, with one module of the given channels.
    cScriptedDevice* addDevice(const std::string& name,
                               std::vector<cScriptedDevice::cModule> modules)
    {
        auto* device = new cScriptedDevice(data.nextDeviceId++, name, "127.0.0.1");
        device->modules = std::move(modules);
        data.managedDevices.push_back(device);
        return device;
    }

    std::unique_ptr<cVcuCsvLogger> makeLogger(unsigned format = 3)
    {
        auto logger = std::make_unique<cVcuCsvLogger>(data, recorder);
        logger->fileFormat = static_cast<cVcuCsvLogger::fileType>(format);
        logger->setTimeSource([this] { return now; });
        return logger;
    }

    // One cycle of every given device, then a tick of the logger, after `step` ms.
    void tick(cVcuCsvLogger& logger, std::initializer_list<cScriptedDevice*> devices, uint64_t step)
    {
        now += step;
        for (cScriptedDevice* d : devices)
            d->completeCycle();
        logger.checkForUpdatesForDataLogger();
    }

    qvtest::cTemporaryDirectory dir;
    cVcuGuiMainData data;
    cRecorder recorder;
    uint64_t now = kStart;
};

cScriptedDevice::cModule module(const std::string& description, bool two,
                                std::vector<cScriptedDevice::cChannel> channels)
{
    return {description, two, std::move(channels)};
}

// Title, device and module lines, numbering across devices, the header and a row that
// carries both devices' columns after one time column.
TEST_F(DataLogger, FileLinesAcrossTwoDevices)
{
    cScriptedDevice* first =
        addDevice("crate A", {module("HV module", false, {{"Ch0", 1, 2, 0.5}}),
                              module("LV module", true, {{"Ch1 ", 3, 4, 0.25}})});
    cScriptedDevice* second = addDevice("", {module("", false, {{"Ch0", 5, 6, 0.125}})});
    second->modules[0].channels[0].answersVterm = false;  // as a CAN module
    auto logger = makeLogger(3);
    ASSERT_TRUE(logger->initializeDataLoggerForSystem({first, second}));
    EXPECT_TRUE(first->lockAndGetFlagVetoClosingOfDevice());
    tick(*logger, {first, second}, 1234);
    logger->stopLogging();
    EXPECT_FALSE(first->lockAndGetFlagVetoClosingOfDevice());
    EXPECT_FALSE(second->lockAndGetFlagVetoClosingOfDevice());

    const std::vector<std::string> expected = {
        "# data log file generated by Ostrel - Plenta LV | HV",
        "# connected crate: crate A",
        "# connection: " + first->getConnectionAsShownString(),
        "# modules:",
        "#   module0 : HV module",
        "#   module1 : LV module",
        "# connected crate: ",
        "# connection: " + second->getConnectionAsShownString(),
        "# modules:",
        "#   module2 : Slot 0",
        "\"Time\",\"Vterm(module0.Ch0)\",\"Vmeas(module0.Ch0)\",\"Imeas(module0.Ch0)\","
        "\"Vmeas(module1.Ch1)\",\"Imeas(module1.Ch1)\",\"Vmeas(module2.Ch0)\","
        "\"Imeas(module2.Ch0)\"",
        "1700000001.234,1.000e+00,2.000e+00,5.000e-01,4.000e+00,2.500e-01,6.000e+00,1.250e-01",
    };
    const auto lines = readLines(dir / "log.csv");
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(first->getConnectionAsShownString().find("secret"), std::string::npos);
    EXPECT_EQ(recorder.lines(),
              std::vector<std::string>{"13 1 Opened file \"" + (dir / "log.csv") + "\"."});

    // The file reads back as CSV: 8 columns in the header and the row.
    const std::string script = dir / "read.py";
    std::ofstream(script)
        << "import csv,sys\n"
           "rows=[r for r in csv.reader(open(sys.argv[1])) if not r[0].startswith('#')]\n"
           "assert [len(r) for r in rows]==[8,8], rows\n"
           "assert rows[0][1]=='Vterm(module0.Ch0)', rows[0]\n"
           "assert float(rows[1][7])==0.125\n";
    EXPECT_EQ(std::system(("/usr/bin/python3 " + script + " " + (dir / "log.csv")).c_str()), 0);
}

// Only the given module, or only the given channel, is listed.
TEST_F(DataLogger, ModuleAndChannelSelection)
{
    cScriptedDevice* device = addDevice(
        "crate", {module("m0", false, {{"a"}, {"b"}}), module("m1", true, {{"c"}, {"d"}})});
    auto logger = makeLogger();
    ASSERT_TRUE(logger->initializeDataLoggerForModule(device, 1));
    logger->stopLogging();
    auto lines = readLines(dir / "log.csv");
    EXPECT_EQ(lines[4], "#   module0 : m1");
    EXPECT_EQ(lines[5], "\"Time\",\"Vmeas(module0.c)\",\"Imeas(module0.c)\",\"Vmeas(module0.d)\","
                        "\"Imeas(module0.d)\"");

    ASSERT_TRUE(logger->initializeDataLoggerForChannel(device, 0, 1));
    logger->stopLogging();
    lines = readLines(dir / "log.csv");
    EXPECT_EQ(lines[5], "\"Time\",\"Vterm(module0.b)\",\"Vmeas(module0.b)\",\"Imeas(module0.b)\"");
}

std::string localDateTime(uint64_t ms, char columnSeparator, char decimal)
{
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char buffer[64];
    std::strftime(buffer, sizeof(buffer), "%Y-%m-%d", &local);
    std::string text = buffer;
    std::strftime(buffer, sizeof(buffer), "%H:%M:%S", &local);
    char millis[8];
    std::snprintf(millis, sizeof(millis), "%03u", static_cast<unsigned>(ms % 1000));
    return text + columnSeparator + buffer + decimal + millis;
}

// Each format's header and row: separators, time columns and number punctuation.
TEST_F(DataLogger, Formats)
{
    struct cCase
    {
        unsigned format;
        uint64_t after;
        std::string header;
        std::string row;
    };
    const uint64_t rowTime = kStart + 61234;
    const std::vector<cCase> cases = {
        {3, 61234, "\"Time\",\"Vmeas(module0.Ch0)\"", "1700000061.234,1.235e+03"},
        {4, 61234, "\"Date\",\"Time\",\"Vmeas(module0.Ch0)\"",
         localDateTime(rowTime, ',', '.') + ",1.235e+03"},
        {5, 61234, "\"Time\",\"Vmeas(module0.Ch0)\"", "61.234,1.235e+03"},
        {5, 5, "\"Time\",\"Vmeas(module0.Ch0)\"", "0.005,1.235e+03"},
        {6, 61234, "\"Time\";\"Vmeas(module0.Ch0)\"", "1700000061,234;1,235e+03"},
        {7, 61234, "\"Date\";\"Time\";\"Vmeas(module0.Ch0)\"",
         localDateTime(rowTime, ';', ',') + ";1,235e+03"},
        {8, 61234, "\"Time\";\"Vmeas(module0.Ch0)\"", "61,234;1,235e+03"},
        {0, 61234, "\"Time\",\"Vmeas(module0.Ch0)\"", "1700000061.234,1.235e+03"},
        {42, 61234, "\"Time\",\"Vmeas(module0.Ch0)\"", "1700000061.234,1.235e+03"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE("format " + std::to_string(c.format) + " after " + std::to_string(c.after));
        now = kStart;
        cScriptedDevice* device = addDevice("crate", {module("m", true, {{"Ch0", 0, 1234.6, 0}})});
        auto logger = makeLogger(c.format);
        logger->flagLocaleUsesDecimalComma = false;
        ASSERT_TRUE(logger->initializeDataLoggerForChannel(device, 0, 0));
        tick(*logger, {device}, c.after);
        logger->stopLogging();
        const auto lines = readLines(dir / "log.csv");
        ASSERT_EQ(lines.size(), 7u);
        std::string header = lines[5];
        std::string row = lines[6];
        const char sep = logger->getColumnSeparator();
        EXPECT_EQ(header, c.header + sep + "\"Imeas(module0.Ch0)\"");
        EXPECT_EQ(row, c.row + sep + (sep == ';' ? "0,000e+00" : "0.000e+00"));
    }
}

TEST(DataLoggerFormatTexts, TextsAndSeparators)
{
    EXPECT_EQ(cVcuCsvLogger::getFileFormatString(0), "Local Format With Time Stamp Column");
    EXPECT_EQ(cVcuCsvLogger::getFileFormatString(8),
              "Values Separated By Semicolon With Elapsed Time Column");
    EXPECT_EQ(cVcuCsvLogger::getFileFormatString(9), "");
    EXPECT_EQ(cVcuCsvLogger::getIntervalFormatString(1),
              "Variable Length Sample Interval With Data Compression");
    EXPECT_EQ(cVcuCsvLogger::getIntervalFormatString(2), "");
}

// Under a decimal-comma locale the local formats use ";" and ",".
TEST_F(DataLogger, LocalFormatUnderCommaLocale)
{
    const char* name = qvtest::commaLocaleName();
    if (!name)
        GTEST_SKIP() << "no comma-decimal locale could be built";
    cScriptedDevice* device = addDevice("crate", {module("m", true, {{"Ch0", 0, 1234.6, 0}})});
    std::unique_ptr<cVcuCsvLogger> logger;
    {
        // The toolkit asks the user's locale, as the environment names it.
        qvtest::cScopedEnvironment locale("LC_ALL", std::string(name));
        logger = makeLogger(1);
    }
    EXPECT_TRUE(logger->flagLocaleUsesDecimalComma);
    ASSERT_TRUE(logger->initializeDataLoggerForChannel(device, 0, 0));
    tick(*logger, {device}, 45);
    logger->stopLogging();
    const auto lines = readLines(dir / "log.csv");
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[6], localDateTime(kStart + 45, ';', ',') + ";1,235e+03;0,000e+00");
}

// "nan" for a value that is not a number; the resolution is clamped to 0 to 20.
TEST_F(DataLogger, NanAndResolution)
{
    struct cCase
    {
        int resolution;
        std::string row;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const cCase& c :
         std::vector<cCase>{{-4, "1700000000.001,nan,2e+00"},
                            {25, "1700000000.001,nan,2.00000000000000000000e+00"}}) {
        now = kStart;
        data.dataLogResolution = c.resolution;
        cScriptedDevice* device = addDevice("crate", {module("m", true, {{"Ch0", 0, nan, 2}})});
        auto logger = makeLogger();
        ASSERT_TRUE(logger->initializeDataLoggerForCrate(device));
        tick(*logger, {device}, 1);
        logger->stopLogging();
        const auto lines = readLines(dir / "log.csv");
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[6], c.row);
    }
}

std::vector<std::string> dataRows(const std::vector<std::string>& lines)
{
    std::vector<std::string> rows;
    for (const std::string& line : lines)
        if (!line.empty() && line[0] != '#' && line[0] != '"')
            rows.push_back(line);
    return rows;
}

// Fixed mode, 10 s interval, a cycle every 0.5 s: the first cycle gives a row, then the
// first cycle more than 10 s after the previous row.
TEST_F(DataLogger, FixedInterval)
{
    data.dataLogSampleInterval = 10;
    cScriptedDevice* device = addDevice("crate", {module("m", true, {{"Ch0", 0, 1, 0}})});
    auto logger = makeLogger(5);
    ASSERT_TRUE(logger->initializeDataLoggerForCrate(device));
    for (int i = 0; i < 60; ++i)
        tick(*logger, {device}, 500);
    // Ticks without a completed cycle write nothing.
    now += 20000;
    logger->checkForUpdatesForDataLogger();
    logger->stopLogging();
    EXPECT_EQ(dataRows(readLines(dir / "log.csv")),
              (std::vector<std::string>{"0.500,1.000e+00,0.000e+00", "11.000,1.000e+00,0.000e+00",
                                        "21.500,1.000e+00,0.000e+00"}));
}

// Variable mode: a constant reading writes the first row only; a step beyond the
// threshold writes the sample before it, with its time; the stop writes what is held
// back, ending with a line feed.
TEST_F(DataLogger, VariableInterval)
{
    data.dataLogIntervalType = 1;
    data.dataLogVoltageThreshold = 0.5;
    cScriptedDevice* device = addDevice("crate", {module("m", true, {{"Ch0", 0, 10, 0}})});
    auto logger = makeLogger(5);
    ASSERT_TRUE(logger->initializeDataLoggerForCrate(device));
    for (int i = 0; i < 10; ++i)
        tick(*logger, {device}, 1000);  // 1 s to 10 s: constant
    EXPECT_EQ(dataRows(readLines(dir / "log.csv")).size(), 1u);
    device->modules[0].channels[0].vmeas = 10.4;  // within the threshold
    tick(*logger, {device}, 1000);                // 11 s
    EXPECT_EQ(dataRows(readLines(dir / "log.csv")).size(), 1u);
    device->modules[0].channels[0].vmeas = 12;  // a step
    tick(*logger, {device}, 1000);              // 12 s
    tick(*logger, {device}, 1000);              // 13 s
    logger->stopLogging();
    bool lineFeed = false;
    EXPECT_EQ(dataRows(readLines(dir / "log.csv", &lineFeed)),
              (std::vector<std::string>{"1.000,1.000e+01,0.000e+00", "11.000,1.040e+01,0.000e+00",
                                        "13.000,1.200e+01,0.000e+00"}));
    EXPECT_TRUE(lineFeed);
}

// Destroying a running logger writes the held-back sample like a stop.
TEST_F(DataLogger, DestructionStops)
{
    data.dataLogIntervalType = 1;
    cScriptedDevice* device = addDevice("crate", {module("m", true, {{"Ch0", 0, 10, 0}})});
    {
        auto logger = makeLogger(5);
        ASSERT_TRUE(logger->initializeDataLoggerForCrate(device));
        tick(*logger, {device}, 1000);
        tick(*logger, {device}, 1000);
    }
    EXPECT_FALSE(device->lockAndGetFlagVetoClosingOfDevice());
    EXPECT_EQ(dataRows(readLines(dir / "log.csv")),
              (std::vector<std::string>{"1.000,1.000e+01,0.000e+00", "2.000,1.000e+01,0.000e+00"}));
}

TEST_F(DataLogger, StartFailures)
{
    cScriptedDevice* device = addDevice("crate", {module("m", true, {{"Ch0", 0, 10, 0}})});
    auto logger = makeLogger();

    data.dataLogFileName = dir / "missing/log.csv";
    EXPECT_FALSE(logger->initializeDataLoggerForCrate(device));
    EXPECT_FALSE(logger->isLogging());
    EXPECT_EQ(recorder.lines().back(), "13 2 Failed to open file \"" + data.dataLogFileName +
                                           "\": No such file or directory.");

    data.dataLogFileName = dir / "log.csv";
    EXPECT_FALSE(logger->initializeDataLoggerForModule(device, 7));  // no such module
    EXPECT_FALSE(logger->isLogging());
    EXPECT_FALSE(device->lockAndGetFlagVetoClosingOfDevice());
    EXPECT_EQ(recorder.lines().back(), "13 2 Failed to open device.");

    EXPECT_TRUE(logger->initializeDataLoggerForFirstCrate());
    logger->stopLogging();
    addDevice("other", {});
    recorder.actions.clear();
    EXPECT_FALSE(logger->initializeDataLoggerForFirstCrate());
    EXPECT_EQ(recorder.lines(), std::vector<std::string>{"13 2 No device is currently connected."});
}

// The size limit and a failing write stop the log with action 14, then 405, once.
TEST_F(DataLogger, StopsOnSizeLimitAndWriteFailure)
{
    struct cCase
    {
        std::string file;
        double maximumSize;
        std::string message;
    };
    const std::vector<cCase> cases = {
        {dir / "log.csv", 0.0003, "File logging stops (maximum file size exceeded)."},
        {"/dev/full", 100, "File logging stops (writing to the file failed)."},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.file == "/dev/full" && !std::ifstream("/dev/full"))
            continue;
        data.dataLogFileName = c.file;
        data.dataLogMaxFileSize = c.maximumSize;
        data.dataLogSampleInterval = 0;
        cScriptedDevice* device = addDevice("crate", {module("m", true, {{"Ch0", 0, 10, 0}})});
        auto logger = makeLogger();
        recorder.actions.clear();
        if (logger->initializeDataLoggerForCrate(device)) {
            for (int i = 0; i < 100 && logger->isLogging(); ++i)
                tick(*logger, {device}, 1000);
        }
        EXPECT_FALSE(logger->isLogging());
        for (int i = 0; i < 3; ++i)
            tick(*logger, {device}, 1000);
        const auto lines = recorder.lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1], "14 2 " + c.message);
        EXPECT_EQ(lines[2], "405");
        EXPECT_FALSE(device->lockAndGetFlagVetoClosingOfDevice());
    }
}

// A row write that fails (the disk fills up after the header) stops the log too.
TEST_F(DataLogger, RowWriteFailureStops)
{
    cScriptedDevice* device = addDevice("crate", {module("m", true, {{"Ch0", 0, 10, 0}})});
    auto logger = makeLogger();
    ASSERT_TRUE(logger->initializeDataLoggerForCrate(device));
    logger->dataLogFile.setstate(std::ios::badbit);  // as a failed write leaves it
    tick(*logger, {device}, 1000);
    EXPECT_FALSE(logger->isLogging());
    const auto lines = recorder.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "14 2 File logging stops (writing to the file failed).");
    EXPECT_EQ(lines[2], "405");
}

// A logged device removed from the list and destroyed keeps its columns, written "nan",
// and is never touched again.
TEST_F(DataLogger, RemovedDeviceWritesNan)
{
    data.dataLogSampleInterval = 0;
    cScriptedDevice* first = addDevice("a", {module("m", true, {{"Ch0", 0, 1, 0}})});
    cScriptedDevice* second = addDevice("b", {module("m", true, {{"Ch0", 0, 2, 0}})});
    auto logger = makeLogger(5);
    ASSERT_TRUE(logger->initializeDataLoggerForSystem({first, second}));
    tick(*logger, {first, second}, 1000);
    const unsigned id = second->deviceId;
    ASSERT_TRUE(data.removeDevice(id));
    ASSERT_TRUE(data.deleteDevice(id));  // destroyed: touching it now is a fault
    tick(*logger, {first}, 1000);
    logger->stopLogging();
    EXPECT_EQ(dataRows(readLines(dir / "log.csv")),
              (std::vector<std::string>{"1.000,1.000e+00,0.000e+00,2.000e+00,0.000e+00",
                                        "2.000,1.000e+00,0.000e+00,nan,nan"}));
}

}  // namespace

}  // namespace vcu_csv_logger_test
