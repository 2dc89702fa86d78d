// The access password: a salted slow hash compared in full, its record in the
// configuration file (records 100 and 101 untouched), "Access Password" changes, the
// texts of the confirmation dialog, and the headless tool's --set-password, which asks
// twice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/system/execute_wrapper_launcher.h"
#include "base/logging/qv_logger.h"
#include "control/gui/dialogs/plenta_confirm_text.h"
#include "control/gui/dialogs/vcu_access_password_dialog.h"
#include "control/gui/model_glue/vcu_device_requests.h"
#include "control/core/device.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "settings/data_base_interface.h"
#include "support/raw_data_base.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace access_password_test
{

namespace
{

// Runs a shell line (this process's environment) and gives its exit status.
int runShell(const std::string& commands, std::string& output)
{
    qv3::cExecuteWrapperLauncher launcher;
    if (launcher.launch("sh -c \"" + commands + " 2>&1; echo status=$?\"") != 0)
        return -1;
    launcher.timeoutSeconds = 60;
    if (launcher.waitForCompletion() != 0)
        return -1;
    output = launcher.output;
    const size_t at = output.rfind("status=");
    return at == std::string::npos ? -1 : std::stoi(output.substr(at + 7));
}

// Only the exact text opens; the stored form is a salted yescrypt hash without the text.
TEST(AccessPassword, ComparesTheWholeTextOnASaltedHash)
{
    cVcuAccessPassword password;
    EXPECT_FALSE(password.checkIsSet());
    EXPECT_FALSE(password.checkPassword(""));
    EXPECT_FALSE(password.setPassword(""));
    EXPECT_FALSE(password.checkIsSet());
    ASSERT_TRUE(password.setPassword("Open Sesame"));
    EXPECT_EQ(password.getHash().rfind("$y$", 0), 0u);
    EXPECT_EQ(password.getHash().find("Open Sesame"), std::string::npos);
    for (const char* wrong : {"", "open sesame", "OPEN SESAME", " Open Sesame", "Open Sesame ",
                              "Open Sesam", "Open Sesame!"})
        EXPECT_FALSE(password.checkPassword(wrong)) << "\"" << wrong << "\"";
    EXPECT_FALSE(password.checkPassword(std::string("Open Sesame\0x", 13)));
    EXPECT_TRUE(password.checkPassword("Open Sesame"));
    cVcuAccessPassword second;
    ASSERT_TRUE(second.setPassword("Open Sesame"));
    EXPECT_NE(second.getHash(), password.getHash());  // a salt of its own
    EXPECT_TRUE(second.checkPassword("Open Sesame"));

    cVcuGuiMainData model;
    model.accessPassword = password;
    model.flagAccessGranted = true;
    vcuDeviceRequests::answerPasswordQuestion(model, "open sesame");
    EXPECT_FALSE(model.flagAccessGranted);
    vcuDeviceRequests::answerPasswordQuestion(model, "Open Sesame");
    EXPECT_TRUE(model.flagAccessGranted);
}

class AccessPasswordFile : public ::testing::Test
{
protected:
    AccessPasswordFile() : environment("HOME", home.path()) { model.setFlagUsedInPlentaLvHv(true); }

    std::string fileName() const { return home.path() + "/.Ostrel/plenta_lv_hv_conf.db"; }
    // The model as the program loads it.
    cVcuGuiMainData& reload()
    {
        loaded = std::make_unique<cVcuGuiMainData>();
        loaded->setFlagUsedInPlentaLvHv(true);
        static_cast<void>(loaded->loadFromConfig(log));
        return *loaded;
    }

    qvtest::cTemporaryDirectory home;
    qvtest::cScopedEnvironment environment;
    qv3::cQvLogger log{0};
    cVcuGuiMainData model;
    std::unique_ptr<cVcuGuiMainData> loaded;
};

// The record of its own travels with the file; records 100 and 101 keep their form.
TEST_F(AccessPasswordFile, RecordRoundTripBesideTheSettings)
{
    ASSERT_TRUE(model.saveToConfig(log));
    EXPECT_FALSE(reload().accessPassword.checkIsSet());
    ASSERT_TRUE(model.accessPassword.setPassword("k3y"));
    ASSERT_TRUE(model.saveAccessPassword(log));
    EXPECT_TRUE(reload().accessPassword.checkPassword("k3y"));
    EXPECT_FALSE(loaded->accessPassword.checkPassword("K3Y"));
    {
        qv3::cDataBaseInterface db(fileName(), qv3::sqliteDataBaseInterface::open_read_only);
        std::vector<uint64_t> ids;
        db.getDataBaseInterfaceContents().getEntriesForType(102, ids);
        EXPECT_EQ(ids.size(), 1u);
        ids.clear();
        db.getDataBaseInterfaceContents().getEntriesForType(100, ids);
        EXPECT_EQ(ids.size(), 1u);
        db.close();
    }
    // Nothing of the password in the file's bytes.
    const std::string bytes = qvtest::readWholeFile(fileName());
    EXPECT_EQ(bytes.find("k3y"), std::string::npos);

    // Changing it: the current one first, the new one twice; a refusal changes nothing.
    struct cChange
    {
        const char* current;
        const char* first;
        const char* second;
        bool changes;
    };
    const std::vector<cChange> changes = {
        {"wrong", "n3w", "n3w", false},
        {"k3y", "n3w", "n3W", false},
        {"k3y", "", "", false},
        {"k3y", "n3w", "n3w", true},
    };
    for (const cChange& c : changes) {
        SCOPED_TRACE(std::string(c.current) + " -> " + c.first + " / " + c.second);
        const std::string message =
            vcuAccessPasswordDialog::changePassword(model, log, c.current, c.first, c.second);
        EXPECT_EQ(message.empty(), c.changes) << message;
        EXPECT_EQ(reload().accessPassword.checkPassword("n3w"), c.changes);
        EXPECT_EQ(loaded->accessPassword.checkPassword("k3y"), !c.changes);
    }
}

// The tool asks twice: different answers change nothing, equal ones store the hash, which
// the program then takes; the password appears in none of its output.
TEST_F(AccessPasswordFile, HeadlessToolSetsThePasswordAfterTwoEqualAnswers)
{
    std::string output;
    const std::string tool = QV_CONTROL_CONFIG;
    EXPECT_EQ(runShell("(echo alpha9; echo alpha8) | " + tool + " --set-password", output), 1);
    EXPECT_NE(output.find("differ"), std::string::npos) << output;
    EXPECT_FALSE(reload().accessPassword.checkIsSet());
    EXPECT_EQ(runShell("(echo alpha9; echo alpha9) | " + tool + " --set-password", output), 0)
        << output;
    EXPECT_EQ(output.find("alpha9"), std::string::npos) << output;
    EXPECT_TRUE(reload().accessPassword.checkPassword("alpha9"));
    EXPECT_EQ(runShell(tool, output), 0);
    EXPECT_NE(output.find("record 102 (access password): set, not shown"), std::string::npos)
        << output;
    EXPECT_EQ(output.find("alpha9"), std::string::npos);
}

// What the confirmation dialog says.
TEST(ConfirmText, DescribesTheActionsFirstProperty)
{
    cVcuGuiMainData model;
    auto* crate = new qv3::cDevice(nullptr, nullptr);
    crate->deviceId = 11;
    crate->interfaceType = vcu::interface_snmp_v2c;
    model.managedDevices.push_back(crate);
    const auto property = [](int type, int device, int64_t value = 0) {
        qv3::cDeviceProperty p;
        p.clear();
        p.type = static_cast<qv3::deviceProperty::property_type>(type);
        p.deviceId = device;
        p.dataType = qv3::deviceProperty::data_int;
        p.integerValue = value;
        return p;
    };
    const auto text = [&model](uint32_t code, const std::vector<qv3::cDeviceProperty>& ps,
                               int64_t argument = -1) {
        cVcuAction action(code);
        action.properties = ps;
        if (argument >= 0)
            action.setIntArgument(argument, 0);
        return plentaConfirmDialog::getDescription(model, action);
    };
    EXPECT_EQ(text(277, {}, 4242), "The device\nSystem\nwill be removed.");
    EXPECT_EQ(text(278, {}), "All devices will be removed.");
    EXPECT_EQ(text(279, {}), "All controlled devices will be removed.");
    EXPECT_EQ(text(222, {}), "A new value will be written to\n.");
    EXPECT_EQ(text(222, {property(107, 999)}), "The channel\nSystem\nwill be swiched on.");
    EXPECT_EQ(text(222, {property(330, 999, 1), property(107, 999)}),
              "The voltage ramp will be disabled for\nSystem.");
    EXPECT_EQ(text(222, {property(330, 999, 0)}), "The voltage ramp will be enabled for\nSystem.");
    EXPECT_EQ(text(222, {property(116, 999)}),
              "The output mode of channel\nSystem\nwill be set to 1.");
    EXPECT_EQ(text(222, {property(131, 999)}),
              "The output mode of channel\nSystem\nwill be set to 16.");
    EXPECT_EQ(text(222, {property(614, 999, 1)}), "All channels of \nSystem\nwill be swiched on.");
    qv3::cDeviceProperty empty = property(221, 999);
    empty.dataType = qv3::deviceProperty::data_none;
    EXPECT_EQ(text(222, {empty}), "Data will be written to\nSystem.");
    qv3::cDeviceProperty vset = property(221, 999);
    vset.dataType = qv3::deviceProperty::data_double;
    vset.doubleValue = 12.5;
    const std::string described = text(222, {vset});
    EXPECT_EQ(described.rfind("The value \"", 0), 0u) << described;
    EXPECT_NE(described.find("\" for\nSystem\nwill be set to 12.5"), std::string::npos)
        << described;
}

}  // namespace

}  // namespace access_password_test
