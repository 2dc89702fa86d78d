// The EPICS generator's dialog: its fields and defaults with and without a crate, Ok for
// both forms, Cancel and Escape writing nothing, a failed write keeping it open; and, in
// the control window, request 69 on the emulated crate's agent (the refusal of its
// 61-character record name) and on the table agent's crate (both forms, read back by the
// independent reader).
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <gdk/gdkkeysyms.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/system/execute_wrapper_launcher.h"
#include "base/logging/qv_string_logger.h"
#include "control/gui/window/gtk_plenta_lv_hv_main_frame.h"
#include "control/gui/epics/plenta_create_db_file_for_epics_dialog.h"
#include "control/core/device.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "../support/crate_agent_process.h"
#include "fake_epics_crate.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_bitmap_menu_button.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_check_box.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_file_line_edit.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "snmp_table_agent.h"
#include "support/gtk/gtk_answers.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace epics_dialog_test
{

namespace
{

namespace epics = plentaCreateDbFileForEpicsDialog;
using clock_type = std::chrono::steady_clock;
constexpr auto generous = std::chrono::seconds(60);  // a fault, never a timing

bool exists(const std::string& path)
{
    struct stat status = {};
    return ::lstat(path.c_str(), &status) == 0;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string runCommand(const std::string& commandLine, int limitSeconds, bool& ok)
{
    qv3::cExecuteWrapperLauncher launcher;
    ok = false;
    if (launcher.launch(commandLine) != 0)
        return std::string();
    launcher.timeoutSeconds = limitSeconds;
    ok = launcher.waitForCompletion() == 0;
    return launcher.output;
}

// The independent reader on the written files.
bool checkedByReader(const std::string& arguments, std::string& output)
{
    bool ok = false;
    output =
        runCommand("/usr/bin/python3 " + std::string(QV_EPICS_CHECKER) + " " + arguments, 240, ok);
    return ok && output.rfind("OK ", 0) == 0;
}

epics::cContents* shownContents()
{
    cPlentaCreateDbFileForEpicsDialog* dialog = cPlentaCreateDbFileForEpicsDialog::getShownDialog();
    if (dialog == nullptr)
        return nullptr;
    epics::cContents* contents = dialog->getContents();
    if (contents == nullptr || contents->getGtkWidget() == nullptr)
        return nullptr;
    return gtk_widget_get_visible(gtk_widget_get_toplevel(contents->getGtkWidget())) ? contents
                                                                                     : nullptr;
}

// Runs inside the modal loop of a dialog about to open: once it shows, each step runs with
// its body on the script's ticks until it answers true; the script ends when the last step
// is done and the dialog is gone.
class cDialogScript
{
public:
    using stepType = std::function<bool(epics::cContents&)>;
    explicit cDialogScript(std::vector<stepType> stepList, unsigned limitMs = 20000)
        : steps(std::move(stepList)),
          script(
              [this]() {
                  epics::cContents* contents = shownContents();
                  if (contents == nullptr)
                      return next > 0 &&
                             cPlentaCreateDbFileForEpicsDialog::getShownDialog() == nullptr;
                  if (next < steps.size() && steps[next](*contents))
                      ++next;
                  return false;
              },
              []() {
                  if (cPlentaCreateDbFileForEpicsDialog* dialog =
                          cPlentaCreateDbFileForEpicsDialog::getShownDialog())
                      gtk_widget_destroy(GTK_WIDGET(dialog->getDialogWindow()));
              },
              limitMs)
    {}
    bool completed() const { return !script.timedOut() && next == steps.size(); }

private:
    std::vector<stepType> steps;
    size_t next = 0;
    qvtest::cScript script;
};

bool press(epics::cContents& contents, long command)
{
    contents.insertCommandEvent(command);
    return true;
}

void chooseFolderForm(epics::cContents& contents)
{
    contents.getDirectoryBox()->setChecked(true);
    contents.on_commandEvent(epics::command_directory);
}

// A step that waits for the dialog's message, keeps it and cancels.
cDialogScript::stepType cancelAfterMessage(std::string& status)
{
    return [&status](epics::cContents& c) {
        if (c.getStatus().empty())
            return false;
        status = c.getStatus();
        return press(c, epics::command_cancel);
    };
}

// ---- the dialog over a model with a scripted crate -----------------------------------------

class EpicsDialog : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        qvtest::cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        epics::setTemporaryFolder(dir.path());
        root->setLoggerCallBack(&log);
        top = new gtkQvTopWidget(*root, nullptr, 300, 200);
        top->showWidget();
        crate = new qvtest::cFakeEpicsCrate({{1, true, 2}, {3, false, 2}});
        data.managedDevices.push_back(crate);  // the model owns it from here
    }
    void TearDown() override
    {
        delete top;
        qvtest::flushEvents();
        root->setLoggerCallBack(nullptr);
        epics::setTemporaryFolder(std::string());
        qvtest::cGtkTest::TearDown();
    }

    cVcuAction crateAction() const
    {
        qv3::cDeviceProperty item{qv3::deviceProperty::property_type(29)};
        item.deviceId = static_cast<int>(crate->deviceId);
        return cVcuAction(69, item);
    }
    // Runs the dialog as the controller does; true when the script ran to its end.
    bool run(const cVcuAction& action, std::vector<cDialogScript::stepType> steps)
    {
        cDialogScript script(std::move(steps));
        top->showGenericDialogModal(new cPlentaCreateDbFileForEpicsDialog(top, data, action));
        return script.completed();
    }

    qvtest::cTemporaryDirectory dir;
    qv3::cQvStringLogger log;
    gtkQvTopWidget* top = nullptr;
    cVcuGuiMainData data;
    qvtest::cFakeEpicsCrate* crate = nullptr;
};

// With a crate: the fields and their defaults; Return presses Ok, which writes the single
// file at the default path, sets the accepted flag, logs the path and closes.
TEST_F(EpicsDialog, OkWritesTheSingleFile)
{
    std::vector<std::string> seen;
    ASSERT_TRUE(run(crateAction(),
                    {[&](epics::cContents& c) {
                         GtkWidget* window = gtk_widget_get_toplevel(c.getGtkWidget());
                         seen.push_back(gtk_window_get_title(GTK_WINDOW(window)));
                         EXPECT_EQ(c.getCrate(), crate);
                         EXPECT_EQ(c.getDefaultFilePath(), dir / "qv_snmp_epics.db");
                         EXPECT_EQ(c.getFileEdit()->getFileName(), dir / "qv_snmp_epics.db");
                         EXPECT_EQ(c.getDirectoryEdit()->getFileName(), dir / "qv_snmp_epics");
                         EXPECT_TRUE(c.getFileEdit()->checkWidgetIsShown());
                         EXPECT_FALSE(c.getDirectoryEdit()->checkWidgetIsShown());
                         EXPECT_EQ(c.getHostEdit()->getFileName(), "127.0.0.1:16161");
                         EXPECT_STREQ(gtk_label_get_text(
                                          GTK_LABEL(c.getHostEdit()->getCaption()->getGtkWidget())),
                                      "TMC IP Address:");
                         EXPECT_FALSE(c.getHostEdit()->getBrowseButton()->checkWidgetIsShown());
                         EXPECT_FALSE(c.getDirectoryBox()->isChecked());
                         for (long id = epics::command_decode;
                              id <= epics::command_channel_measurements; ++id)
                             EXPECT_TRUE(c.getOptionBox(id)->isChecked()) << id;
                         EXPECT_EQ(c.defaultButtonId, epics::command_ok);
                         EXPECT_EQ(c.getCrateName(true), "TMC");
                         EXPECT_EQ(c.getSnmpCommunity(true), "public");
                         EXPECT_EQ(c.getDeviceName(crate->deviceId), "TMC");
                         EXPECT_EQ(c.getDeviceName(999u), "System");
                         EXPECT_EQ(c.getDeviceName(cVcuAction(69)), "");
                         // One option cleared: no group switches.
                         c.getOptionBox(epics::command_group_actions)->setChecked(false);
                         qvtest::giveToplevelFocus(window);
                         return true;
                     },
                     [](epics::cContents& c) {
                         qvtest::typeKey(gtk_widget_get_toplevel(c.getGtkWidget()), GDK_Return);
                         return true;
                     }}));
    EXPECT_EQ(seen, std::vector<std::string>{"Generate .db file for EPICS"});
    EXPECT_TRUE(data.flagAccessGranted);
    const std::string written = readFile(dir / "qv_snmp_epics.db");
    EXPECT_NE(written.find("record(ao, \"TMC:mod_2:ch_1:setVoltage\")"), std::string::npos);
    EXPECT_EQ(written.find("GroupsSwitch"), std::string::npos);
    EXPECT_NE(log.getBufferAsString().find("Wrote the EPICS database " + dir / "qv_snmp_epics.db"),
              std::string::npos);
    // The next run offers the next free name.
    ASSERT_TRUE(run(crateAction(), {[&](epics::cContents& c) {
                        EXPECT_EQ(c.getDefaultFilePath(), dir / "qv_snmp_epics_1.db");
                        return press(c, epics::command_cancel);
                    }}));
}

// The folder form from the check box: the folder edit replaces the file edit; Ok writes
// the five templates and snmp.sub, which the independent reader accepts.
TEST_F(EpicsDialog, OkWritesTheFolder)
{
    ASSERT_TRUE(run(crateAction(), {[&](epics::cContents& c) {
                        chooseFolderForm(c);
                        EXPECT_TRUE(c.checkDirectoryIsGenerated());
                        EXPECT_TRUE(c.getDirectoryEdit()->checkWidgetIsShown());
                        EXPECT_FALSE(c.getFileEdit()->checkWidgetIsShown());
                        c.getHostEdit()->setFileName(" 10.9.8.7 ");
                        return press(c, epics::command_ok);
                    }}));
    EXPECT_TRUE(data.flagAccessGranted);
    const std::string folder = dir / "qv_snmp_epics";
    EXPECT_NE(readFile(folder + "/snmp.sub").find("    {10.9.8.7,public,3,TMC:mod_2}\n"),
              std::string::npos);
    std::string out;
    EXPECT_TRUE(checkedByReader("--folder " + folder, out)) << out;
}

// Cancel and Escape write nothing and leave the accepted flag false; a file that cannot be
// written keeps the dialog open with "Could not write <path>.".
TEST_F(EpicsDialog, CancelEscapeAndFailures)
{
    data.flagAccessGranted = true;
    ASSERT_TRUE(
        run(crateAction(), {[](epics::cContents& c) { return press(c, epics::command_cancel); }}));
    EXPECT_FALSE(data.flagAccessGranted);
    ASSERT_TRUE(run(crateAction(), {[](epics::cContents& c) {
                        GtkWidget* window = gtk_widget_get_toplevel(c.getGtkWidget());
                        qvtest::giveToplevelFocus(window);
                        qvtest::typeKey(window, GDK_Escape);
                        return true;
                    }}));
    EXPECT_FALSE(data.flagAccessGranted);
    EXPECT_FALSE(exists(dir / "qv_snmp_epics.db"));
    EXPECT_FALSE(exists(dir / "qv_snmp_epics"));

    const std::string bad = dir / "missing/x.db";
    std::string status;
    ASSERT_TRUE(run(crateAction(), {[&](epics::cContents& c) {
                                        c.getFileEdit()->setFileName(bad);
                                        return press(c, epics::command_ok);
                                    },
                                    cancelAfterMessage(status)}));
    EXPECT_EQ(status, "Could not write " + bad + ".");
    EXPECT_FALSE(data.flagAccessGranted);
}

// Without an SNMP crate among the action's devices only the folder form is offered; its
// substitution file holds pattern lines only.
TEST_F(EpicsDialog, WithoutCrateOnlyTheFolder)
{
    auto* plain = new qvtest::cFakeEpicsCrate({{1, true, 1}});
    plain->deviceId = 8;
    plain->interfaceType = 50;  // a crate over USB is no network SNMP crate
    data.managedDevices.push_back(plain);
    qv3::cDeviceProperty item{qv3::deviceProperty::property_type(29)};
    item.deviceId = 8;
    ASSERT_TRUE(run(cVcuAction(220, item), {[&](epics::cContents& c) {
                        EXPECT_EQ(c.getCrate(), nullptr);
                        EXPECT_TRUE(c.getDirectoryBox()->isChecked());
                        EXPECT_FALSE(gtk_widget_is_sensitive(c.getDirectoryBox()->getGtkWidget()));
                        EXPECT_TRUE(c.getDirectoryEdit()->checkWidgetIsShown());
                        EXPECT_FALSE(c.getFileEdit()->checkWidgetIsShown());
                        EXPECT_EQ(c.getHostEdit()->getFileName(), "$(HOST)");
                        return press(c, epics::command_ok);
                    }}));
    const std::string sub = readFile(dir / "qv_snmp_epics/snmp.sub");
    EXPECT_NE(sub.find("pattern {TMC_CONTROLLER_IP,SNMP_COMMUNITY,TMC_CRATE_NAME}\n}\n"),
              std::string::npos);
    EXPECT_EQ(sub.find("    {"), std::string::npos);
}

// ---- the control window ---------------------------------------------------------------------

// The window on a home seeded for one crate at the port, its ticks on the test's clock.
class EpicsControlWindow : public qvtest::cGtkTest
{
protected:
    void start(uint16_t port, const std::string& community)
    {
        home = std::make_unique<qvtest::cScopedEnvironment>("HOME", folder.path());
        confPath = std::make_unique<qvtest::cScopedEnvironment>("SNMPCONFPATH", std::string());
        mibs = std::make_unique<qvtest::cScopedEnvironment>("MIBS", std::string());
        persistent =
            std::make_unique<qvtest::cScopedEnvironment>("SNMP_PERSISTENT_DIR", folder / "snmp");
        bool ok = false;
        const std::string seeded =
            runCommand(std::string(QV_CONTROL_CONFIG) + " --port " + std::to_string(port) +
                           " --community " + community,
                       60, ok);
        ASSERT_NE(seeded.find("record 101"), std::string::npos) << seeded;
        epics::setTemporaryFolder(output.path());
        clock = std::make_unique<qvtest::cTestClock>(*root);
        window = new gtkPlentaLvHvMainFrame(*root, nullptr);
        window->getGuiData().snmpManager.timeoutMicroseconds = 300000;
        gtk_widget_show_all(window->getGtkWidget());
        ASSERT_TRUE(qvtest::runMainLoopUntil([this] { return window->getGuiData().flagStarted; }));
        // The first ticks restore the crate and read its structure.
        ASSERT_TRUE(tickUntil([this] {
            cVcuGuiMainData& data = window->getGuiData();
            if (data.managedDevices.empty())
                return false;
            crate = data.managedDevices.front();
            return epics::readCrateModules(*crate).size() == 2;
        }));
    }
    void TearDown() override
    {
        delete window;
        window = nullptr;
        clock.reset();
        epics::setTemporaryFolder(std::string());
        qvtest::cGtkTest::TearDown();
    }
    bool tickUntil(const std::function<bool()>& done)
    {
        const auto limit = clock_type::now() + generous;
        while (!done()) {
            if (clock_type::now() > limit)
                return false;
            clock->advance(window->getGuiData().updateTimerInterval);
            qvtest::runMainLoopUntil(done, 100);
        }
        return true;
    }
    // Request 69 for the crate, as the tool bar's "Tools" menu sends it.
    bool request(std::vector<cDialogScript::stepType> steps)
    {
        cDialogScript script(std::move(steps), 60000);
        qv3::cDeviceProperty item{qv3::deviceProperty::property_type(29)};
        item.deviceId = static_cast<int>(crate->deviceId);
        cVcuAction action(69, item);
        EXPECT_TRUE(window->getController()->vcuVirtualCallBack(action));
        return script.completed();
    }

    qvtest::cTemporaryDirectory folder;
    qvtest::cTemporaryDirectory output;
    std::unique_ptr<qvtest::cScopedEnvironment> home, confPath, mibs, persistent;
    std::unique_ptr<qvtest::cTestClock> clock;
    gtkPlentaLvHvMainFrame* window = nullptr;
    qv3::cDevice* crate = nullptr;
};

// The emulated crate is named "TESMAR TMC - 4688040": its low-voltage channel records
// would reach 61 characters, so Ok writes nothing and says so; the dialog stays open.
TEST_F(EpicsControlWindow, EmulatedCrateNameIsRefused)
{
    qvtest::cCrateAgent agent;
    ASSERT_TRUE(agent.ready);
    start(agent.port, "grevlin");
    if (HasFatalFailure())
        return;
    std::string status;
    ASSERT_TRUE(request({[](epics::cContents& c) { return press(c, epics::command_ok); },
                         cancelAfterMessage(status)}));
    EXPECT_EQ(status,
              "Nothing was written: the record name "
              "TESMARTMC-4688040:mod_1:ch_0:setSupervisionMaxTerminalVoltage has 61 characters, "
              "more than the 60 EPICS allows.");
    EXPECT_FALSE(window->getGuiData().flagAccessGranted);
    EXPECT_FALSE(exists(output / "qv_snmp_epics.db"));
}

// A crate of the table agent under a shorter system description: both forms, each read
// back by the independent reader (the templates expanded with every substitution line give
// the single file's names).
TEST_F(EpicsControlWindow, BothFormsOfATableAgentsCrate)
{
    qvtest::cSnmpCrateTable table(qvtest::cSnmpCrateTable::layout::normal, {{true, 4}, {false, 4}});
    table.description = "TMC (4688040, TMC 2.1.2212.0, TMCslave 1.09, TMC-BL 1.50 )";
    qvtest::cSnmpTableAgent agent(table.text());
    ASSERT_TRUE(agent.checkIsReady());
    start(agent.getPort(), qvtest::cSnmpTableAgent::community);
    if (HasFatalFailure())
        return;
    const std::string file = output / "tmc.db";
    const std::string templates = output / "templates";
    ASSERT_TRUE(request({[&](epics::cContents& c) {
        EXPECT_EQ(c.getCrateName(true), "TMC-4688040");
        c.getFileEdit()->setFileName(file);
        return press(c, epics::command_ok);
    }}));
    EXPECT_TRUE(window->getGuiData().flagAccessGranted);
    ASSERT_TRUE(request({[&](epics::cContents& c) {
        chooseFolderForm(c);
        c.getDirectoryEdit()->setFileName(templates);
        return press(c, epics::command_ok);
    }}));
    EXPECT_TRUE(window->getGuiData().flagAccessGranted);
    const std::string text = readFile(file);
    EXPECT_NE(text.find("@127.0.0.1:" + std::to_string(agent.getPort()) + " cratetable "),
              std::string::npos);
    EXPECT_NE(text.find("\"TMC-4688040:mod_1:ch_3:UserConfig:inhibit\""), std::string::npos);
    std::string out;
    EXPECT_TRUE(checkedByReader("--single " + file + " --folder " + templates, out)) << out;
}

}  // namespace

}  // namespace epics_dialog_test
