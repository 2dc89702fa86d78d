// The logging pages, saved profiles and the "Reconnect" dialog end to end: the control window
// in process on the emulated crate's agent, whose outputs get measured values of their own,
// so that what the window logs and restores can be compared with what snmpget reads. Data logs are read by Python's csv module (data_log_reader.py).
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "control/gui/window/gtk_plenta_lv_hv_main_frame.h"
#include "control/gui/logging/vcu_file_logger.h"
#include "control/gui/pages/vcu_generic_page.h"
#include "control/gui/pages/vcu_generic_page_impl.h"
#include "control/gui/pages/vcu_main_spread_sheet.h"
#include "control/gui/dialogs/vcu_restore_devices_dialog.h"
#include "control/gui/pages/vcu_restore_profile_dialog.h"
#include "control/gui/window/vcu_tabs.h"
#include "control/core/device.h"
#include "control/model/vcu_saved_profile.h"
#include "control/actions/vcu_action.h"
#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_check_box.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_choice.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "../support/crate_window_test.h"
#include "support/gtk/gtk_answers.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "support/temporary_directory.h"

namespace logging_crate_test
{

namespace
{

const std::string crateBase = ".1.3.6.1.4.1.88213.1.3.2.1";
// The crate's outputs: slot 1 (high voltage) and slot 2 (low voltage), eight each.
const std::vector<unsigned> outputs = {1,   2,   3,   4,   5,   6,   7,   8,
                                       101, 102, 103, 104, 105, 106, 107, 108};

using qvtest::cSeededHome;
using qvtest::runCommand;

// The crate's agent with measured values of each output's own (set with snmpset before the
// window starts), read and written with the SNMP tools.
class cCrateAgent : public qvtest::cCrateAgent
{
public:
    cCrateAgent() : qvtest::cCrateAgent("127.0.0.1", 0, "--writable-measurements 1")
    {
        if (!ready)
            return;
        std::string line =
            "snmpset -On -v2c -c grevlin -t 2 -r 2 127.0.0.1:" + std::to_string(port);
        for (size_t i = 0; i < outputs.size(); ++i) {
            const std::string index = std::to_string(outputs[i]);
            const double base = 10.0 * static_cast<double>(i + 1);
            line += " " + crateBase + ".5." + index + " F " + std::to_string(base + 0.25);
            line += " " + crateBase + ".6." + index + " F " + std::to_string(base + 0.5);
            line += " " + crateBase + ".7." + index + " F " +
                    std::to_string(0.000125 * static_cast<double>(i + 1));
        }
        ready = runCommand(line).find("Float") != std::string::npos;
    }
    // The values of objects as snmpget prints them after the type ("123.500000"), by OID.
    std::map<std::string, std::string> get(const std::vector<std::string>& oids)
    {
        std::string line =
            "snmpget -On -Oq -v2c -c wenkor -t 2 -r 2 127.0.0.1:" + std::to_string(port);
        for (const std::string& oid : oids)
            line += " " + oid;
        std::map<std::string, std::string> values;
        std::istringstream printed(runCommand(line));
        std::string oid;
        std::string value;
        while (printed >> oid >> value)
            values[oid] = value;
        return values;
    }
    std::string get(const std::string& oid) { return get(std::vector<std::string>{oid})[oid]; }
};

// The first toolkit widget of the type in a GTK window (a dialog's contents, found by its
// window); null when there is none.
struct cWrapperOf : gtkQvWidget
{
    using gtkQvWidget::findWrapper;
};

template <class tWidget>
tWidget* findInWindow(GtkWidget* widget)
{
    if (auto* found = dynamic_cast<tWidget*>(cWrapperOf::findWrapper(widget)))
        return found;
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    tWidget* found = nullptr;
    for (GList* child = children; child != nullptr && found == nullptr; child = child->next)
        found = findInWindow<tWidget>(static_cast<GtkWidget*>(child->data));
    g_list_free(children);
    return found;
}

// Answers the next file chooser with the file name and Accept, once the chooser reports
// that name (its folder is read in the background); done once it has gone.
std::function<bool()> chooseFile(const std::string& fileName)
{
    auto answered = std::make_shared<bool>(false);
    return [fileName, answered] {
        GtkWidget* dialog = qvtest::findVisibleToplevel(GTK_TYPE_FILE_CHOOSER_DIALOG);
        if (dialog == nullptr)
            return *answered;
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        gchar* chosen = gtk_file_chooser_get_filename(chooser);
        const bool ready = chosen != nullptr && fileName == chosen;
        g_free(chosen);
        if (!ready) {
            const size_t slash = fileName.find_last_of('/');
            gtk_file_chooser_set_current_folder(chooser, fileName.substr(0, slash).c_str());
            if (gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE)
                gtk_file_chooser_set_current_name(chooser, fileName.substr(slash + 1).c_str());
            else
                gtk_file_chooser_set_filename(chooser, fileName.c_str());
            return false;
        }
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
        *answered = true;
        return false;
    };
}

void destroyAnyChooser()
{
    if (GtkWidget* dialog = qvtest::findVisibleToplevel(GTK_TYPE_FILE_CHOOSER_DIALOG))
        gtk_widget_destroy(dialog);
}

// The window on the still agent, built by startWindow() on the test's root, its update ticks on
// the test's clock.
class LoggingOnTheCrate : public qvtest::cCrateWindowTest
{
protected:
    void SetUp() override
    {
        cCrateWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        agent = std::make_unique<cCrateAgent>();
        ASSERT_TRUE(agent->ready);
    }
    void TearDown() override
    {
        cCrateWindowTest::TearDown();
        home.reset();
        agent.reset();
    }
    void seed(bool reconnectAutomatically)
    {
        home = std::make_unique<cSeededHome>(agent->port, reconnectAutomatically);
        ASSERT_TRUE(home->seeded);
    }
    // Starts on the seeded crate and waits until the channel list shows both modules.
    void startOnTheCrate()
    {
        seed(true);
        startWindow();
        ASSERT_TRUE(tickUntil([this] { return rowOfOutput(1) >= 0 && rowOfOutput(108) >= 0; }));
    }

    cVcuTabs& tabs() { return *window->getController()->getNotebook(); }
    qv3::cVcuFileLogger& fileLogger()
    {
        gtkQvWidget* child = tabs().getFileLoggerPage()->getBody()->getChildWidget(
            vcuGenericPageImpl::child_file_logger);
        return *dynamic_cast<qv3::cVcuFileLogger*>(child);
    }

    // One update tick: the test's clock moves by the update interval.
    void tick()
    {
        clock->advance(model().updateTimerInterval);
        static_cast<void>(qvtest::drainMainLoop());
    }
    bool hasMessage(const std::string& text)
    {
        for (const vcuGuiMainData::cMessage& message : model().messages) {
            if (message.text == text)
                return true;
        }
        return false;
    }

    // Fills the file logger's form: a fixed interval of 1 s, or the variable interval with
    // thresholds no still value crosses. Format 5: comma-separated, elapsed time.
    void fillFileLogger(const std::string& fileName, bool variable)
    {
        qv3::cVcuFileLogger& page = fileLogger();
        page.getFileNameBox()->setFileName(fileName);
        page.getFormatChoice()->setChoice(5);
        page.getIntervalTypeChoice()->setChoice(variable ? 1 : 0);
        page.intervalTypeChanged();
        page.getSampleIntervalEdit()->setText("1");
        page.getResolutionEdit()->setText("9");
        page.getVoltageThresholdEdit()->setText("100000");
        page.getCurrentThresholdEdit()->setText("100000");
        // The rows' times follow the test's clock.
        page.getDataLogger().setTimeSource([this] { return clock->now(); });
    }
    // The "Start Data Logger" button of the File Logger tab, as its click sends it.
    void pressStart() { tabs().getFileLoggerPage()->on_commandEvent(10156); }
    void pressStop() { tabs().getFileLoggerPage()->on_commandEvent(10157); }

    std::unique_ptr<cCrateAgent> agent;
    std::unique_ptr<cSeededHome> home;
    qvtest::cTemporaryDirectory dir;
};

// The data rows written so far (lines after the header).
size_t countRows(const std::string& fileName)
{
    std::istringstream lines(qvtest::readWholeFile(fileName));
    std::string line;
    size_t count = 0;
    while (std::getline(lines, line))
        count += !line.empty() && line[0] != '#' ? 1 : 0;
    return count > 0 ? count - 1 : 0;
}

// A data log as the independent reader sees it.
struct cReadLog
{
    std::vector<std::string> comments;
    std::vector<std::string> header;
    std::vector<std::vector<double>> rows;
    std::string error;
};

cReadLog readDataLog(const std::string& fileName)
{
    cReadLog log;
    std::istringstream printed(
        runCommand(std::string("/usr/bin/python3 ") + QV_DATA_LOG_READER + " " + fileName));
    std::string line;
    while (std::getline(printed, line)) {
        const std::string kind = line.substr(0, line.find(' '));
        const std::string rest = line.size() > kind.size() ? line.substr(kind.size() + 1) : "";
        if (kind == "comment") {
            log.comments.push_back(rest);
        } else if (kind == "header") {
            std::istringstream fields(rest);
            std::string field;
            while (std::getline(fields, field, '\t'))
                log.header.push_back(field);
        } else if (kind == "row") {
            std::istringstream values(rest);
            std::vector<double> row;
            std::string value;
            while (values >> value)
                row.push_back(value == "nan" ? std::nan("") : std::stod(value));
            log.rows.push_back(row);
        } else {
            log.error += line;
        }
    }
    return log;
}

// The crate's OID of a logged column ("Vmeas(module1.Channel 3)"): the terminal voltage is
// column 6, the sense voltage 5, the current 7, and the measured voltage of the
// high-voltage module 0 (two columns per channel) is its terminal voltage, as the channel
// list shows it; channel k of module 0 is output k + 1, of module 1 output k + 101. Empty
// when the name does not have that form.
std::string oidOfColumn(const std::string& name)
{
    const std::string kind = name.substr(0, name.find('('));
    const char* column = kind == "Vterm"   ? ".6."
                         : kind == "Vmeas" ? ".5."
                         : kind == "Imeas" ? ".7."
                                           : nullptr;
    unsigned module = 0;
    unsigned channel = 0;
    char end = 0;
    if (column == nullptr ||
        std::sscanf(name.c_str() + kind.size(), "(module%u.Channel %u%c", &module, &channel,
                    &end) != 3 ||
        end != ')' || module > 1 || channel > 7)
        return std::string();
    if (module == 0 && kind == "Vmeas")
        column = ".6.";
    return crateBase + column + std::to_string(channel + (module == 0 ? 1 : 101));
}

// The logged value equals snmpget's: six decimals of the agent's single-precision value,
// where the log keeps ten significant digits. The driver shows a switched-off low-voltage
// output's current as 0 (the agent's outputs of module 1 are off).
bool sameValue(double logged, const std::string& read, const std::string& column)
{
    const bool offLowVoltage =
        column.find("(module1.") != std::string::npos && column.rfind("Imeas", 0) == 0;
    const double value = offLowVoltage ? 0.0 : std::stod(read);
    return std::fabs(logged - value) <= 1e-6 + 1e-8 * std::fabs(value);
}

// A log in format 5 at an interval of 1 s, read by Python's csv module: the title, the
// connection without its community, the quoted header of every output, rising elapsed times
// and the values snmpget reads.
TEST_F(LoggingOnTheCrate, DataLogReadByPythonsCsvModule)
{
    startOnTheCrate();
    const std::string fileName = dir / "log.csv";
    fillFileLogger(fileName, false);
    pressStart();
    ASSERT_TRUE(fileLogger().checkLoggerIsRunning());
    EXPECT_TRUE(hasMessage("Data logging to \"" + fileName + "\" starts."));
    ASSERT_TRUE(tickUntil([&] { return countRows(fileName) >= 4; }))
        << qvtest::readWholeFile(fileName) << readDataLog(fileName).error;
    pressStop();
    EXPECT_FALSE(fileLogger().checkLoggerIsRunning());
    EXPECT_TRUE(hasMessage("Data logging stopped."));

    const cReadLog log = readDataLog(fileName);
    ASSERT_EQ(log.error, "");
    ASSERT_GE(log.comments.size(), 2u);
    EXPECT_EQ(log.comments[0],
              std::string("# data log file generated by ") + model().getEditionTitle());
    const std::string connection = "# connection: snmp://127.0.0.1:" + std::to_string(agent->port);
    EXPECT_NE(std::find(log.comments.begin(), log.comments.end(), connection), log.comments.end());
    const std::string bytes = qvtest::readWholeFile(fileName);
    EXPECT_EQ(bytes.find("grevlin"), std::string::npos);
    EXPECT_EQ(bytes.find("wenkor"), std::string::npos);

    // Every output has its columns; each names an object of the agent.
    ASSERT_GE(log.header.size(), 1u + 2 * outputs.size());
    EXPECT_EQ(log.header[0], "Time");
    std::vector<std::string> oids;
    for (size_t c = 1; c < log.header.size(); ++c) {
        oids.push_back(oidOfColumn(log.header[c]));
        EXPECT_NE(oids.back(), "") << log.header[c];
    }
    for (unsigned output : outputs) {
        const std::string current = crateBase + ".7." + std::to_string(output);
        EXPECT_NE(std::find(oids.begin(), oids.end(), current), oids.end()) << output;
    }

    const std::map<std::string, std::string> read = agent->get(oids);
    ASSERT_EQ(read.size(), oids.size());
    double lastTime = -1;
    for (const std::vector<double>& row : log.rows) {
        ASSERT_EQ(row.size(), log.header.size());
        EXPECT_GT(row[0], lastTime);
        lastTime = row[0];
        for (size_t c = 1; c < row.size(); ++c) {
            EXPECT_TRUE(sameValue(row[c], read.at(oids[c - 1]), log.header[c]))
                << log.header[c] << ": " << row[c] << " logged, " << read.at(oids[c - 1])
                << " read";
        }
    }
    EXPECT_GE(log.rows.front()[0], 0.0);
    EXPECT_LT(log.rows.front()[0], 10.0);
}

// Closing the window while logging in variable mode: the sample held back since the first
// row (the values stay within the thresholds) is written as the last row.
TEST_F(LoggingOnTheCrate, CloseWhileLoggingKeepsTheLastRow)
{
    startOnTheCrate();
    const std::string fileName = dir / "variable.csv";
    fillFileLogger(fileName, true);
    pressStart();
    qv3::cVcuCsvLogger& logger = fileLogger().getDataLogger();
    ASSERT_TRUE(logger.isLogging());
    // The first row, then samples held back for at least two intervals.
    ASSERT_TRUE(tickUntil([&] {
        return logger.lastRowTime != ~0ULL && logger.pendingSampleTime != ~0ULL &&
               logger.pendingSampleTime >= logger.lastRowTime + 2 * model().updateTimerInterval;
    }));
    ASSERT_EQ(readDataLog(fileName).rows.size(), 1u);
    const double lastSample =
        static_cast<double>(logger.pendingSampleTime - logger.startTime) / 1000.0;

    // The window manager's close; the question that the logger will be stopped is answered
    // with OK.
    std::string question;
    qvtest::cScript answer(
        [&] {
            GtkWidget* box = qvtest::findWindowTitled("Warning");
            if (box == nullptr || !GTK_IS_MESSAGE_DIALOG(box))
                return false;
            gchar* text = nullptr;
            g_object_get(G_OBJECT(box), "text", &text, nullptr);
            question = text != nullptr ? text : "";
            g_free(text);
            gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
            return true;
        },
        [] {
            if (GtkWidget* box = qvtest::findWindowTitled("Warning"))
                gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_CANCEL);
        });
    qvtest::sendDelete(*window);
    ASSERT_TRUE(qvtest::runMainLoopUntil([this] { return window->getGtkWidget() == nullptr; }));
    EXPECT_EQ(question, "The file logger still runs. It will be stopped.");

    const cReadLog log = readDataLog(fileName);
    ASSERT_EQ(log.error, "");
    ASSERT_EQ(log.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(log.rows[1][0], lastSample);
    EXPECT_LT(log.rows[0][0], log.rows[1][0]);
    std::vector<std::string> oids;
    for (size_t c = 1; c < log.header.size(); ++c)
        oids.push_back(oidOfColumn(log.header[c]));
    const std::map<std::string, std::string> read = agent->get(oids);
    ASSERT_EQ(read.size(), oids.size());
    for (size_t c = 1; c < log.header.size(); ++c)
        EXPECT_TRUE(sameValue(log.rows[1][c], read.at(oids[c - 1]), log.header[c]))
            << log.header[c];
}

// A profile saved from the channel list and restored after snmpset changed the values it
// holds (the set voltage of a high-voltage output; set voltage and current of a low-voltage
// one): every module gets its own values back, through the "Apply Profile" dialog's Ok.
TEST_F(LoggingOnTheCrate, SavedProfileRestoresEveryModule)
{
    startOnTheCrate();
    std::vector<std::string> oids;
    for (unsigned output : outputs) {
        oids.push_back(crateBase + ".10." + std::to_string(output));
        oids.push_back(crateBase + ".12." + std::to_string(output));
    }
    const std::map<std::string, std::string> before = agent->get(oids);
    ASSERT_EQ(before.size(), oids.size());

    cVcuGenericPage& list = *tabs().getChannelListPage();
    const std::string fileName = dir / "crate.db";
    {
        qvtest::cScript script(chooseFile(fileName), destroyAnyChooser);
        list.on_commandEvent(10123);  // "Save Profile"
        ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return script.finished(); }));
    }
    ASSERT_EQ(model().savedProfileFileName, fileName);
    ASSERT_EQ(model().savedProfile.modules.size(), 2u);
    const std::vector<std::pair<std::string, std::string>> changes = {
        {crateBase + ".10.3", "55.5"},
        {crateBase + ".10.104", "2.5"},
        {crateBase + ".12.104", "1.25"}};
    for (const auto& [oid, value] : changes)
        ASSERT_TRUE(agent->setFloat(oid, value)) << oid;
    ASSERT_NE(agent->get(crateBase + ".10.104"), before.at(crateBase + ".10.104"));

    {
        bool applied = false;
        std::vector<unsigned> proposed;
        qvtest::cScript chooser(chooseFile(fileName), destroyAnyChooser);
        qvtest::cScript apply(
            [&] {
                GtkWidget* dialog = qvtest::findWindowTitled("Apply Profile");
                if (dialog == nullptr)
                    return false;
                auto* grid = findInWindow<vcuRestoreProfileDialog::cVcuRestoreGrid>(dialog);
                if (grid == nullptr)
                    return false;
                // The high-voltage module is proposed by its serial; the low-voltage one has
                // no serial the dialog reads, so the user chooses its record (the second).
                proposed = grid->getMatchedIndices();
                grid->treeGridVirtualSetIntegerValue(2, 3, 2);
                if (GtkWidget* ok = qvtest::findButtonLabelled(dialog, "Ok"))
                    gtk_button_clicked(GTK_BUTTON(ok));
                applied = true;
                return true;
            },
            [] {
                if (GtkWidget* dialog = qvtest::findWindowTitled("Apply Profile"))
                    gtk_widget_destroy(dialog);
            });
        list.on_commandEvent(10124);  // "Restore Profile"
        ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return applied; }));
        EXPECT_EQ(proposed, (std::vector<unsigned>{1, 0}));
    }
    // The writes go out with the following ticks.
    std::map<std::string, std::string> after;
    EXPECT_TRUE(tickUntil([&] {
        after = agent->get(oids);
        return after == before;
    }));
    for (const std::string& oid : oids)
        EXPECT_EQ(after[oid], before.at(oid)) << oid;
}

// Without automatic reconnection, the first tick asks "Reconnect" with the saved crate; "Never
// reconnect on startup." is stored, and after a restart the question stays away and nothing
// connects.
TEST_F(LoggingOnTheCrate, ReconnectQuestionUntilNeverIsChosen)
{
    seed(false);
    startWindow();
    ASSERT_FALSE(model().flagReconnectAutomatically);
    ASSERT_EQ(model().restoreDevices.size(), 1u);

    std::vector<std::string> listed;
    bool neverChecked = false;
    bool asked = false;
    {
        qvtest::cScript script(
            [&] {
                GtkWidget* window = qvtest::findWindowTitled("Reconnect");
                if (window == nullptr)
                    return false;
                auto* contents = findInWindow<vcuRestoreDevicesDialog::cVcuRestore>(window);
                if (contents == nullptr)
                    return false;
                vcuRestoreDevicesDialog::cVcuRestore& body = *contents;
                vcuRestoreDevicesDialog::cVcuRestoreGrid& grid = *body.getGrid();
                listed = {grid.treeGridVirtualGetValue(1, 0), grid.treeGridVirtualGetValue(2, 0)};
                // The user's click on the option, found by its text.
                if (GtkWidget* box =
                        qvtest::findButtonLabelled(window, "Never reconnect on startup."))
                    gtk_button_clicked(GTK_BUTTON(box));
                neverChecked = body.getFlagsWidget()->neverBox()->isChecked();
                GtkWidget* ok = qvtest::findButtonLabelled(window, "Ok");
                if (ok != nullptr)
                    gtk_button_clicked(GTK_BUTTON(ok));
                asked = true;
                return true;
            },
            [] {
                if (GtkWidget* window = qvtest::findWindowTitled("Reconnect"))
                    gtk_widget_destroy(window);
            });
        ASSERT_TRUE(tickUntil([&] { return asked; }));
    }
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], model().restoreDevices[0].deviceName);
    EXPECT_EQ(listed[1], "snmp://127.0.0.1:" + std::to_string(agent->port));
    EXPECT_TRUE(neverChecked);
    EXPECT_TRUE(model().flagNeverReconnect);
    // Ok reconnects this time; the options are saved by the ticks.
    ASSERT_TRUE(tickUntil([this] { return rowOfOutput(1) >= 0; }));
    ASSERT_TRUE(tickUntil([this] {
        return !model().flagConfigurationChanged &&
               !window->getController()->getConfigurationSaver().checkSaveThreadRunning();
    }));
    closeWindow();

    // The restart: ticks run, no question, no device.
    bool askedAgain = false;
    qvtest::cScript watch(
        [&] {
            GtkWidget* window = qvtest::findWindowTitled("Reconnect");
            if (window == nullptr)
                return false;
            askedAgain = true;
            gtk_widget_destroy(window);
            return true;
        },
        [] {}, 60000);
    startWindow();
    EXPECT_TRUE(model().flagNeverReconnect);
    ASSERT_EQ(model().restoreDevices.size(), 1u);
    for (int i = 0; i < 5; ++i)
        tick();
    EXPECT_FALSE(askedAgain);
    EXPECT_TRUE(model().managedDevices.empty());
}

}  // namespace

}  // namespace logging_crate_test
