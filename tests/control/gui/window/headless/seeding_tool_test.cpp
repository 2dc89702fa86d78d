// The seeding tool qv_control_config: a fresh home gets both records (the emulated crate
// and automatic reconnection) in a private file; a file that holds a device list, or the
// options only, keeps its records byte for byte; an unreadable index is left alone.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "base/system/execute_wrapper_launcher.h"
#include "control/core/device.h"
#include "control/model/vcu_gui_main_data.h"
#include "settings/data_base_interface.h"
#include "support/raw_data_base.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace seeding_tool_test
{

namespace
{

// Runs the tool (its environment is this process's) and gives its exit status.
int runTool(const std::string& arguments, std::string& output)
{
    qv3::cExecuteWrapperLauncher launcher;
    // The status travels on standard output after the tool's own lines.
    const std::string line =
        "sh -c \"" + std::string(QV_CONTROL_CONFIG) + " " + arguments + " 2>&1; echo status=$?\"";
    if (launcher.launch(line) != 0)
        return -1;
    launcher.timeoutSeconds = 60;
    if (launcher.waitForCompletion() != 0)
        return -1;
    output = launcher.output;
    const size_t at = output.rfind("status=");
    return at == std::string::npos ? -1 : std::stoi(output.substr(at + 7));
}

class SeedingTool : public ::testing::Test
{
protected:
    SeedingTool() : environment("HOME", home.path()) {}

    std::string fileName() const { return home.path() + "/.Ostrel/plenta_lv_hv_conf.db"; }
    // Every blob of "perm_data" by id.
    std::map<int64_t, std::string> blobs()
    {
        std::map<int64_t, std::string> all;
        qvtest::cRawDataBase raw(fileName());
        for (int64_t id : raw.getIds("perm_data"))
            static_cast<void>(raw.getBlob("perm_data", id, all[id]));
        return all;
    }
    // The model as the program loads it from the file.
    void load(cVcuGuiMainData& model, bool& settings, bool& devices)
    {
        qv3::cQvLogger log(0);
        qv3::cDataBaseInterface db(fileName(), qv3::sqliteDataBaseInterface::open_read_only);
        model.setFlagUsedInPlentaLvHv(true);
        settings = model.loadFromConfig(db, log);
        devices = model.qv3::cVcuMainData::loadFromConfig(db, log);
    }

    qvtest::cTemporaryDirectory home;
    qvtest::cScopedEnvironment environment;
};

TEST_F(SeedingTool, FreshHomeGetsBothRecords)
{
    std::string output;
    ASSERT_EQ(runTool("--port 17777", output), 0) << output;
    struct stat info
    {};
    ASSERT_EQ(::stat(fileName().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((home.path() + "/.Ostrel").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    cVcuGuiMainData model;
    bool settings = false;
    bool devices = false;
    load(model, settings, devices);
    ASSERT_TRUE(settings);
    ASSERT_TRUE(devices);
    EXPECT_TRUE(model.flagReconnectAutomatically);
    EXPECT_FALSE(model.flagNeverReconnect);
    ASSERT_EQ(model.restoreDevices.size(), 1u);
    EXPECT_EQ(model.restoreDevices[0].getConnectionAsString(), "snmp://127.0.0.1:17777:grevlin");
    // Printed by field, the community never.
    EXPECT_NE(output.find("flagReconnectAutomatically: true"), std::string::npos) << output;
    EXPECT_NE(output.find("connection: snmp://127.0.0.1:17777\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("grevlin"), std::string::npos) << output;
    EXPECT_EQ(output.find("tolb"), std::string::npos) << output;
}

// A device list of the user's: nothing is written; options only: the crate joins and the
// options stay as they are.
TEST_F(SeedingTool, ExistingRecordsKeepTheirBytes)
{
    const struct
    {
        bool settings;
        bool devices;
    } cases[] = {{true, true}, {false, true}, {true, false}};
    for (const auto& c : cases) {
        qvtest::cTemporaryDirectory other;
        qvtest::cScopedEnvironment otherHome("HOME", other.path());
        const std::string file = other.path() + "/.Ostrel/plenta_lv_hv_conf.db";
        {
            cVcuGuiMainData mine;
            mine.setFlagUsedInPlentaLvHv(true);
            mine.topWindowWidth = 1234;
            qv3::cDevice* device = mine.createNewDevice(vcu::interface_snmp_probe);
            device->ipAddress = qv3::cIpAddress("10.1.2.3");
            device->port = 161;
            mine.managedDevices.push_back(device);
            ASSERT_TRUE(cVcuGuiMainData::prepareConfigurationFolder(file));
            qv3::cQvLogger log(0);
            qv3::cDataBaseInterface db(file, qv3::sqliteDataBaseInterface::open_create_folders);
            if (c.settings) {
                ASSERT_TRUE(mine.saveToConfig(db, log));
            }
            if (c.devices) {
                ASSERT_TRUE(mine.qv3::cVcuMainData::saveToConfig(db, log));
            }
            db.close();
        }
        std::map<int64_t, std::string> before;
        {
            qvtest::cRawDataBase raw(file);
            for (int64_t id : raw.getIds("perm_data"))
                static_cast<void>(raw.getBlob("perm_data", id, before[id]));
        }
        std::string output;
        ASSERT_EQ(runTool("", output), 0) << output;
        qvtest::cRawDataBase raw(file);
        for (const auto& [id, bytes] : before) {
            std::string now;
            ASSERT_TRUE(raw.getBlob("perm_data", id, now));
            // The index (record 2) may list a new record; every record stays as it was.
            if (id != qv3::cDataBaseInterface::contentsRecordId &&
                id != qv3::cDataBaseInterface::versionedContentsRecordId) {
                EXPECT_EQ(now, bytes) << "record " << id;
            }
        }
        cVcuGuiMainData model;
        qv3::cQvLogger log(0);
        qv3::cDataBaseInterface db(file, qv3::sqliteDataBaseInterface::open_read_only);
        model.setFlagUsedInPlentaLvHv(true);
        EXPECT_EQ(model.loadFromConfig(db, log), c.settings);
        EXPECT_TRUE(model.qv3::cVcuMainData::loadFromConfig(db, log));
        ASSERT_EQ(model.restoreDevices.size(), 1u);
        EXPECT_EQ(model.restoreDevices[0].address, c.devices ? "10.1.2.3" : "127.0.0.1");
        if (c.settings) {
            EXPECT_EQ(model.topWindowWidth, 1234);
            EXPECT_FALSE(model.flagReconnectAutomatically);
        }
    }
}

// A file whose contents index cannot be read is left as it is, with a message.
TEST_F(SeedingTool, UnreadableIndexIsLeftAlone)
{
    std::string output;
    ASSERT_EQ(runTool("", output), 0);
    {
        qvtest::cRawDataBase raw(fileName(), true);
        raw.putBlob("perm_data", qv3::cDataBaseInterface::contentsRecordId, "garbage");
    }
    const std::map<int64_t, std::string> before = blobs();
    EXPECT_EQ(runTool("", output), 1);
    EXPECT_NE(output.find("cannot be read"), std::string::npos) << output;
    EXPECT_EQ(blobs(), before);
    EXPECT_EQ(runTool("--port 0", output), 2);
}

}  // namespace

}  // namespace seeding_tool_test
