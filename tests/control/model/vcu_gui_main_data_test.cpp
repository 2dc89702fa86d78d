// The shared model of the control application: the message log, previously connected
// devices, the GUI settings record (field order, repairs on load, saving into a private
// file) and the delayed background save driven tick by tick.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "base/logging/qv_logger.h"
#include "base/logging/qv_logger_call_back.h"
#include "control/model/vcu_configuration_saver.h"
#include "control/discovery/ip_scan.h"
#include "control/model/vcu_gui_main_data.h"
#include "control/actions/vcu_virtual.h"
#include "settings/data_base_contents.h"
#include "settings/data_base_interface.h"
#include "support/raw_data_base.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace vcu_gui_main_data_test
{

namespace
{

using vcuGuiMainData::cMessage;

// Keeps "level text" of every message.
class cMessages : public qv3::cQvLoggerCallBack
{
public:
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(std::to_string(level) + " " + text);
    }
    std::vector<std::string> take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(lines, {});
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

// Every test gets a home of its own and a model of the edition built here.
class VcuGuiMainData : public ::testing::Test
{
protected:
    VcuGuiMainData() : environment("HOME", home.path())
    {
        log.setLoggerCallBack(&messages);
        model.setFlagUsedInPlentaLvHv(true);
    }
    ~VcuGuiMainData() override { log.setLoggerCallBack(nullptr); }

    std::string fileName() { return home.path() + "/.Ostrel/plenta_lv_hv_conf.db"; }
    std::string fileBytes() { return qvtest::readWholeFile(fileName()); }

    qvtest::cTemporaryDirectory home;
    qvtest::cScopedEnvironment environment;
    cMessages messages;
    qv3::cQvLogger log{7};
    cVcuGuiMainData model;
};

// Numbers start at 22; the log keeps the newest 10000; look-ups from either end.
TEST_F(VcuGuiMainData, MessageLogNumbersAndBound)
{
    EXPECT_EQ(model.addMessage(cMessage(1, "first")), 22u);
    for (uint32_t i = 1; i < 10000; ++i)
        model.addMessage(cMessage(1, 2, 3, 5, "m" + std::to_string(i)));
    EXPECT_EQ(model.messages.size(), 10000u);
    cMessage found;
    ASSERT_TRUE(model.findMessage(22, found));
    EXPECT_EQ(found.text, "first");
    EXPECT_EQ(model.addMessage(cMessage(4, "newest")), 10022u);
    EXPECT_EQ(model.messages.size(), 10000u);
    EXPECT_FALSE(model.findMessage(22, found));
    ASSERT_TRUE(model.findMessage(23, found));
    EXPECT_EQ(found.text, "m1");
    EXPECT_EQ(found.crate, 1u);
    EXPECT_EQ(found.channel, 3u);
    ASSERT_TRUE(model.findMessage(10021, found));
    EXPECT_EQ(found.text, "m9999");
    EXPECT_FALSE(model.findMessage(10023, found));
    EXPECT_FALSE(model.findMessage(5, found));
    model.clearAllMessages();
    EXPECT_FALSE(model.findMessage(10022, found));
    EXPECT_EQ(model.addMessage(cMessage(1, "after")), 10023u);
}

// A level's clear removes the deeper levels' messages below it and keeps the others.
TEST_F(VcuGuiMainData, ClearingMessagesByLevel)
{
    model.addMessage(cMessage(1, 5, "crate 1"));
    model.addMessage(cMessage(1, 2, 5, "module 1.2"));
    model.addMessage(cMessage(1, 2, 0, 5, "channel 1.2.0"));
    model.addMessage(cMessage(1, 3, 0, 5, "channel 1.3.0"));
    model.addMessage(cMessage(2, 2, 5, "module 2.2"));
    model.addMessage(cMessage(5, "system"));
    model.clearModuleMessages(1, 2);
    std::vector<std::string> left;
    for (const cMessage& m : model.messages)
        left.push_back(m.text);
    EXPECT_EQ(left, (std::vector<std::string>{"crate 1", "channel 1.3.0", "module 2.2", "system"}));
    model.clearCrateMessages(1);
    EXPECT_EQ(model.messages.size(), 2u);
    model.clearChannelMessages(2, 2, cMessage::unset);
    EXPECT_EQ(model.messages.size(), 1u);
    EXPECT_EQ(model.messages.front().text, "system");
}

TEST_F(VcuGuiMainData, PreviouslyConnectedDevices)
{
    model.flagConfigurationChanged = false;
    for (const char* text : {"a", "b", "a"})
        model.pushPreviouslyConnectedDevice(text);
    EXPECT_EQ(model.previouslyConnectedDevices, (std::list<std::string>{"a", "b"}));
    EXPECT_TRUE(model.flagConfigurationChanged);
    for (int i = 0; i < 21; ++i)
        model.pushPreviouslyConnectedDevice("d" + std::to_string(i));
    EXPECT_EQ(model.previouslyConnectedDevices.size(), 20u);
    EXPECT_EQ(model.previouslyConnectedDevices.front(), "d20");
    EXPECT_EQ(model.previouslyConnectedDevices.back(), "d1");
    EXPECT_EQ(cVcuGuiMainData::getConnectionTypeName(182), "Network SNMP Connection");
    EXPECT_EQ(cVcuGuiMainData::getConnectionTypeName(176), "");
}

// Saving into a fresh home makes a private folder and file; loading gives every stored
// field back.
TEST_F(VcuGuiMainData, SaveMakesPrivateFileAndLoadsBack)
{
    model.topWindowWidth = 1234;
    model.scanCommunity = "secret";
    model.flagReconnectAutomatically = true;
    model.spreadsheetColumnOrder[0] = 20;
    model.previouslyConnectedDevices = {"snmp://10.0.0.1:161"};
    model.updateTimerInterval = 750;
    model.dataLogCurrentThreshold = 0.25;
    model.flagConfigurationChanged = true;
    ASSERT_TRUE(model.saveToConfig(log));
    EXPECT_FALSE(model.flagConfigurationChanged);
    struct stat info
    {};
    ASSERT_EQ(::stat((home.path() + "/.Ostrel").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(fileName().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    cVcuGuiMainData loaded;
    loaded.setFlagUsedInPlentaLvHv(true);
    ASSERT_TRUE(loaded.loadFromConfig(log));
    EXPECT_TRUE(loaded.flagConfigurationLoaded);
    EXPECT_EQ(loaded.topWindowWidth, 1234);
    EXPECT_EQ(loaded.scanCommunity, "secret");
    EXPECT_TRUE(loaded.flagReconnectAutomatically);
    EXPECT_EQ(loaded.spreadsheetColumnOrder[0], 20);
    EXPECT_EQ(loaded.previouslyConnectedDevices, model.previouslyConnectedDevices);
    EXPECT_EQ(loaded.updateTimerInterval, 750u);
    EXPECT_EQ(loaded.dataLogCurrentThreshold, 0.25);
    EXPECT_EQ(loaded.loadFailureCount, 0u);
    // The address scan's default community follows the loaded setting, and the shipped
    // one again after a reset to the defaults.
    EXPECT_EQ(qv3::cIpScan::getDefaultScanCommunity(), "secret");
    loaded.setDefaults();
    EXPECT_EQ(loaded.scanCommunity, "tolb");
    EXPECT_EQ(qv3::cIpScan::getDefaultScanCommunity(), "tolb");
}

// Without a file: defaults, one counted failure. A stored interval out of range and
// column vectors of other lengths are repaired on load.
TEST_F(VcuGuiMainData, LoadRepairsWhatItReads)
{
    EXPECT_FALSE(model.loadFromConfig(log));
    EXPECT_EQ(model.loadFailureCount, 1u);
    EXPECT_FALSE(model.flagConfigurationLoaded);

    struct cCase
    {
        uint32_t interval;
        size_t visible;
        size_t order;
        uint32_t loadedInterval;
        bool defaults;  // both column vectors back to their defaults
    };
    const cCase cases[] = {
        {50, 25, 21, 500, false}, {20000, 21, 21, 10000, false}, {700, 21, 20, 700, true},
        {700, 20, 21, 700, true}, {700, 21, 30, 700, false},
    };
    for (const cCase& c : cases) {
        cVcuGuiMainData stored;
        stored.setFlagUsedInPlentaLvHv(true);
        stored.updateTimerInterval = c.interval;
        stored.spreadsheetColumnVisible.assign(c.visible, false);
        stored.spreadsheetColumnOrder.assign(c.order, 3);
        ASSERT_TRUE(stored.saveToConfig(log));
        cVcuGuiMainData loaded;
        loaded.setFlagUsedInPlentaLvHv(true);
        ASSERT_TRUE(loaded.loadFromConfig(log));
        EXPECT_EQ(loaded.updateTimerInterval, c.loadedInterval);
        ASSERT_EQ(loaded.spreadsheetColumnVisible.size(), 21u);
        ASSERT_EQ(loaded.spreadsheetColumnOrder.size(), 21u);
        if (c.defaults) {
            EXPECT_TRUE(loaded.spreadsheetColumnVisible[0]);
            EXPECT_EQ(loaded.spreadsheetColumnOrder[5], 5);
        } else {
            EXPECT_FALSE(loaded.spreadsheetColumnVisible[0]);
            EXPECT_EQ(loaded.spreadsheetColumnOrder[5], 3);
        }
    }
}

// A record cut short keeps what was read before the cut, the rest at its defaults.
TEST_F(VcuGuiMainData, ShortRecordKeepsTheFieldsReadBeforeTheCut)
{
    model.topWindowWidth = 1500;
    model.flagConfirmWrites = false;
    ASSERT_TRUE(model.saveToConfig(log));
    uint64_t id = 0;
    {
        qv3::cDataBaseInterface db(fileName(), qv3::sqliteDataBaseInterface::open_read_only);
        std::vector<uint64_t> ids;
        db.getDataBaseInterfaceContents().getEntriesForType(100, ids);
        ASSERT_EQ(ids.size(), 1u);
        id = ids.front();
    }
    {
        qvtest::cRawDataBase raw(fileName(), true);
        std::string bytes;
        ASSERT_TRUE(raw.getBlob("perm_data", static_cast<int64_t>(id), bytes));
        raw.putBlob("perm_data", static_cast<int64_t>(id), bytes.substr(0, bytes.size() - 20));
    }
    messages.take();
    cVcuGuiMainData loaded;
    loaded.setFlagUsedInPlentaLvHv(true);
    qv3::cDataBaseInterface db(fileName(), qv3::sqliteDataBaseInterface::open_read_only);
    EXPECT_FALSE(loaded.loadFromConfig(db, log));
    EXPECT_EQ(loaded.topWindowWidth, 1500);
    EXPECT_TRUE(loaded.flagConfirmWrites);
    EXPECT_EQ(loaded.spreadsheetColumnVisible.size(), 21u);
    const std::vector<std::string> lines = messages.take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "7 Failed to load configuration."),
              lines.end());
}

// Only the first listed record of type 100 is read, and saving overwrites that one.
TEST_F(VcuGuiMainData, FirstOfTwoRecordsIsUsed)
{
    model.topWindowWidth = 900;
    ASSERT_TRUE(model.saveToConfig(log));
    uint64_t first = 0;
    uint64_t second = 0;
    {
        qv3::cDataBaseInterface db(fileName(), qv3::sqliteDataBaseInterface::open_read_write);
        std::vector<uint64_t> ids;
        db.getDataBaseInterfaceContents().getEntriesForType(100, ids);
        first = ids.front();
        cVcuGuiMainData other;
        other.topWindowWidth = 600;
        db.cDataBaseBuffer::clear();
        other.serialize(db);
        second = db.putToDb(db, qv3::sqliteDataBaseInterface::perm_data);
        db.getDataBaseInterfaceContents().addEntry(
            second, static_cast<qv3::cDataBaseContents::dbEntryType>(100));
        db.close();
    }
    cVcuGuiMainData loaded;
    loaded.setFlagUsedInPlentaLvHv(true);
    ASSERT_TRUE(loaded.loadFromConfig(log));
    EXPECT_EQ(loaded.topWindowWidth, 900);
    loaded.topWindowWidth = 950;
    ASSERT_TRUE(loaded.saveToConfig(log));
    qvtest::cRawDataBase raw(fileName());
    std::string secondBytes;
    ASSERT_TRUE(raw.getBlob("perm_data", static_cast<int64_t>(second), secondBytes));
    cVcuGuiMainData again;
    again.setFlagUsedInPlentaLvHv(true);
    ASSERT_TRUE(again.loadFromConfig(log));
    EXPECT_EQ(again.topWindowWidth, 950);
    EXPECT_NE(first, second);
}

// The save thread's result goes back to the saver, as the controller's inbox does it.
class cSaveResults : public cVcuVirtual
{
public:
    bool vcuVirtualCallBack(cVcuAction&) override { return false; }
    void vcuVirtualCallBackFromThread(unsigned, cVcuAction& action) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        codes.push_back(action.commandId);
        changed.notify_all();
    }
    // Waits for the next result and hands it to the saver.
    uint32_t deliver(cVcuConfigurationSaver& saver)
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!changed.wait_for(lock, std::chrono::seconds(20), [this] { return !codes.empty(); }))
            return 0;
        const uint32_t code = codes.front();
        codes.erase(codes.begin());
        lock.unlock();
        saver.handleSaveResult(code);
        return code;
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<uint32_t> codes;
};

// The sixth consecutive dirty tick writes the GUI settings, the next one the device list;
// nothing is written before a load was tried, and a clean close keeps the file as it is.
TEST_F(VcuGuiMainData, DelayedSaveOnTicks)
{
    cSaveResults results;
    cVcuConfigurationSaver saver(model, results, log);
    model.flagConfigurationChanged = true;
    model.flagDeviceListChanged = true;
    for (int tick = 0; tick < 10; ++tick)
        saver.saveConfiguration();
    EXPECT_FALSE(saver.checkSaveThreadRunning());
    struct stat info
    {};
    EXPECT_NE(::stat(fileName().c_str(), &info), 0) << "saved before the configuration was read";

    EXPECT_FALSE(model.loadFromConfig(log));  // no file: one counted failure
    model.flagConfigurationChanged = true;
    model.flagDeviceListChanged = true;
    model.topWindowWidth = 1111;
    for (int tick = 1; tick <= 5; ++tick) {
        saver.saveConfiguration();
        EXPECT_EQ(saver.dirtyTickCounter, static_cast<unsigned>(tick));
    }
    EXPECT_NE(::stat(fileName().c_str(), &info), 0);
    saver.saveConfiguration();
    EXPECT_FALSE(model.flagConfigurationChanged);
    EXPECT_TRUE(model.flagDeviceListChanged);
    EXPECT_EQ(results.deliver(saver), 273u);
    {
        qvtest::cRawDataBase raw(fileName());
        EXPECT_EQ(raw.getIds("perm_data").size(), 2u);  // index and record 100
    }
    saver.saveConfiguration();
    EXPECT_FALSE(model.flagDeviceListChanged);
    EXPECT_EQ(results.deliver(saver), 275u);
    EXPECT_EQ(saver.dirtyTickCounter, 0u);

    cVcuGuiMainData loaded;
    loaded.setFlagUsedInPlentaLvHv(true);
    ASSERT_TRUE(loaded.loadFromConfig(log));
    EXPECT_EQ(loaded.topWindowWidth, 1111);

    const std::string bytes = fileBytes();
    saver.saveConfiguration();
    EXPECT_TRUE(saver.saveAtClosing(800, 600));
    EXPECT_EQ(fileBytes(), bytes);
    // A dirty close writes at once, with the window size.
    model.flagConfigurationChanged = true;
    EXPECT_TRUE(saver.saveAtClosing(820, 640));
    ASSERT_TRUE(loaded.loadFromConfig(log));
    EXPECT_EQ(loaded.topWindowWidth, 820);
    EXPECT_EQ(loaded.topWindowHeight, 640);
}

// A write that fails marks its record dirty again and counts six ticks anew; the
// failure is logged once for a run of failures.
TEST_F(VcuGuiMainData, FailedBackgroundSaveIsRetried)
{
    // The configuration folder's place holds a file: nothing can be written there.
    home.writeFile(".Ostrel", "not a folder");
    cSaveResults results;
    cVcuConfigurationSaver saver(model, results, log);
    EXPECT_FALSE(model.loadFromConfig(log));
    messages.take();
    model.flagConfigurationChanged = true;
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (int tick = 0; tick < 6; ++tick)
            saver.saveConfiguration();
        EXPECT_EQ(results.deliver(saver), 274u);
        EXPECT_TRUE(model.flagConfigurationChanged);
        EXPECT_EQ(saver.dirtyTickCounter, 0u);
    }
    EXPECT_EQ(messages.take(), (std::vector<std::string>{"5 Could not save configuration."}));
    EXPECT_FALSE(model.saveToConfig(log));
}

}  // namespace

namespace
{

// Accepting new options while the save thread writes: the GUI thread copies a whole
// options record over the model's (the cached path with it) and prepares the next record
// in the model's buffer; the thread writes the record and the path it was started with.
TEST_F(VcuGuiMainData, OptionsChangedWhileTheSaveThreadRuns)
{
    cSaveResults results;
    cVcuConfigurationSaver saver(model, results, log);
    EXPECT_FALSE(model.loadFromConfig(log));
    const std::string path = model.getConfigFileName();
    model.topWindowWidth = 1234;
    model.flagConfigurationChanged = true;
    for (int tick = 0; tick < 6; ++tick)
        saver.saveConfiguration();
    // What accepting the preferences does, repeated while the thread may still run.
    vcuGuiMainData::cFlags accepted = model;
    accepted.updateTimerInterval = 700;
    for (int i = 0; i < 200; ++i) {
        accepted.settingsFilePath = path + std::string(static_cast<size_t>(i % 7), ' ');
        static_cast<vcuGuiMainData::cFlags&>(model) = accepted;
        model.topWindowWidth = 2000 + i;
        ASSERT_TRUE(model.serializeFlagConfiguration());
    }
    EXPECT_EQ(results.deliver(saver), 273u);
    cVcuGuiMainData loaded;
    loaded.setFlagUsedInPlentaLvHv(true);
    ASSERT_TRUE(loaded.loadFromConfig(log));
    EXPECT_EQ(loaded.topWindowWidth, 1234);
    EXPECT_EQ(loaded.updateTimerInterval, 500u);
}

}  // namespace

}  // namespace vcu_gui_main_data_test
