// The logging pages and dialogs in process under Xvfb: the message log page (filter,
// prefixes, clearing, annotation requests), the file-logger page (defaults, validation,
// overwrite question, start and stop, query close, closing while logging), the
// "Reconnect" dialog and the "Apply Profile" dialog, on scripted devices and a recording
// owner.
#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "control/gui/logging/vcu_device_logger.h"
#include "control/gui/logging/vcu_file_logger.h"
#include "control/gui/pages/vcu_generic_page.h"
#include "control/gui/pages/vcu_generic_page_impl.h"
#include "control/gui/logging/vcu_logging_pages.h"
#include "control/gui/pages/vcu_main_spread_sheet.h"
#include "control/gui/dialogs/vcu_restore_devices_dialog.h"
#include "control/gui/pages/vcu_restore_profile_dialog.h"
#include "control/core/device.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_choice.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "support/gtk/gtk_answers.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "../support/recording_owner.h"
#include "support/temporary_directory.h"

namespace logging_pages_test
{

namespace
{

using qv3::cDeviceProperty;
namespace dp = qv3::deviceProperty;

dp::property_type T(int type)
{
    return static_cast<dp::property_type>(type);
}

// A crate of modules with channels: names for prefixes and the data logger, serials,
// interface types, set and nominal values for profiles.
class cLogDevice : public qv3::cDevice
{
public:
    struct cModule
    {
        std::string serial;
        unsigned interfaceType = 27;
        std::vector<double> vset;  // one per channel
        double vnom = 1000;
    };

    cLogDevice(cVcuGuiMainData& model, unsigned id) : qv3::cDevice(&model.curveData, nullptr)
    {
        deviceId = id;
    }
    bool deviceVirtualGenerateDataTree(const cDeviceProperty& item,
                                       std::vector<cDeviceProperty>& tree,
                                       const qv3::cDataTreeOptions&) override
    {
        const int type = static_cast<int>(item.type);
        if (type == 29) {
            for (size_t m = 0; m < modules.size(); ++m)
                tree.push_back(address(38, static_cast<int>(m), -1));
        } else if (type == 38 && valid(item.moduleIndex)) {
            for (size_t c = 0; c < modules[item.moduleIndex].vset.size(); ++c)
                tree.push_back(address(41, item.moduleIndex, static_cast<int>(c)));
        }
        return true;
    }
    bool deviceVirtualUpdateData(cDeviceProperty& p) override
    {
        const int type = static_cast<int>(p.type);
        if (type == 29) {
            p.name = "Crate";
            return true;
        }
        if (!valid(p.moduleIndex))
            return false;
        cModule& m = modules[p.moduleIndex];
        switch (type) {
        case 38:
            p.name = "Module " + std::to_string(p.moduleIndex);
            return true;
        case 101:
            p.name = "Slot " + std::to_string(p.moduleIndex);
            return true;
        case 435:
            p.valueText = m.serial;
            return !m.serial.empty();
        case 106:
            p.integerValue = m.interfaceType;
            return true;
        default:
            break;
        }
        if (p.channelIndex < 0 || p.channelIndex >= static_cast<int>(m.vset.size()))
            return false;
        p.dataType = dp::data_double;
        switch (type) {
        case 41:
        case 100:
            p.name = "U" + std::to_string(p.channelIndex);
            return true;
        case 221:
            p.doubleValue = m.vset[p.channelIndex];
            return true;
        case 628:
            p.doubleValue = m.vnom;
            return true;
        case 214:
        case 215:
            p.doubleValue = m.vset[p.channelIndex];
            return true;
        case 216:
            p.doubleValue = 0;
            return true;
        default:
            return false;
        }
    }
    bool deviceVirtualUpdateData(std::vector<cDeviceProperty>& properties) override
    {
        bool all = true;
        for (cDeviceProperty& p : properties)
            all = deviceVirtualUpdateData(p) && all;
        return all;
    }

    std::vector<cModule> modules;

private:
    bool valid(int module) const
    {
        return module >= 0 && module < static_cast<int>(modules.size());
    }
    cDeviceProperty address(int type, int module, int channel) const
    {
        cDeviceProperty p(T(type));
        p.deviceId = static_cast<int>(deviceId);
        p.moduleIndex = module;
        p.channelIndex = channel;
        p.name = type == 41 ? "U" + std::to_string(channel) : "Module " + std::to_string(module);
        return p;
    }
};

// Answers the request for the selected rows (293) with the selection, after recording it.
class cRecordingOwner : public qvtest::cRecordingOwner
{
public:
    bool vcuVirtualCallBack(cVcuAction& action) override
    {
        const bool answered = qvtest::cRecordingOwner::vcuVirtualCallBack(action);
        if (action.commandId == 293 && selection.type != dp::type_none)
            action.properties.push_back(selection);
        return answered;
    }
    using cVcuVirtual::vcuVirtualCallBack;
    // "code i0 i1 ...; text" per action.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> list;
        for (const cVcuAction& action : actions) {
            std::string line = std::to_string(action.commandId);
            for (int64_t value : action.intArguments)
                line += " " + std::to_string(value);
            for (const qv3::cQvString& text : action.stringArguments)
                line += "; " + std::string(text);
            list.push_back(line);
        }
        return list;
    }
    cDeviceProperty selection;
};

bool clickButton(GtkWidget* window, const std::string& label)
{
    GtkWidget* button = qvtest::findButtonLabelled(window, label);
    if (button == nullptr)
        return false;
    gtk_button_clicked(GTK_BUTTON(button));
    return true;
}

// Answers the next message box of the title with OK or Cancel; keeps its text.
class cMessageBoxAnswer
{
public:
    cMessageBoxAnswer(const std::string& title, bool ok)
        : script(
              [this, title, ok] {
                  GtkWidget* box = qvtest::findWindowTitled(title);
                  if (box == nullptr || !GTK_IS_MESSAGE_DIALOG(box))
                      return false;
                  gchar* text = nullptr;
                  g_object_get(G_OBJECT(box), "text", &text, nullptr);
                  message = text != nullptr ? text : "";
                  g_free(text);
                  gtk_dialog_response(GTK_DIALOG(box), ok ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
                  asked = true;
                  return true;
              },
              [title] {
                  if (GtkWidget* box = qvtest::findWindowTitled(title))
                      gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_CANCEL);
              },
              5000)
    {}
    bool asked = false;
    std::string message;

private:
    qvtest::cScript script;
};

class LoggingPages : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        model.setFlagUsedInPlentaLvHv(true);
        top = new gtkQvTopWidget(*root, nullptr, 900, 600);
    }
    void TearDown() override
    {
        delete top;
        top = nullptr;
        for (unsigned kind = 0; kind < vcuGenericPageImpl::child_page_count; ++kind)
            cVcuGenericPageImpl::setChildFactory(
                static_cast<vcuGenericPageImpl::child_page_type>(kind), {});
        for (qv3::cDevice* device : model.managedDevices)
            delete device;
        model.managedDevices.clear();
        cGtkTest::TearDown();
    }
    cLogDevice& addDevice(unsigned id, size_t modules, size_t channels)
    {
        auto* device = new cLogDevice(model, id);
        for (size_t m = 0; m < modules; ++m) {
            cLogDevice::cModule module;
            module.serial = "SN" + std::to_string(id) + "-" + std::to_string(m);
            for (size_t c = 0; c < channels; ++c)
                module.vset.push_back(100.0 * static_cast<double>(m + 1) + static_cast<double>(c));
            device->modules.push_back(module);
        }
        model.managedDevices.push_back(device);
        return *device;
    }
    bool run(gtkQvWidget* page, uint32_t code, std::vector<int64_t> arguments = {})
    {
        cVcuAction action(code);
        action.intArguments = arguments;
        if (auto* log = dynamic_cast<cVcuDeviceLogger*>(page))
            log->executeAction(action);
        else if (auto* files = dynamic_cast<qv3::cVcuFileLogger*>(page))
            files->executeAction(action);
        return action.flagHandled;
    }
    static std::vector<std::string> shown(cVcuDeviceLogger& page)
    {
        page.updateMessageList();
        std::vector<std::string> texts;
        for (const logWidget::cEntry& entry : page.getShownMessages())
            texts.push_back(entry.text);
        return texts;
    }

    cVcuGuiMainData model;
    cRecordingOwner owner;
    gtkQvTopWidget* top = nullptr;
    qvtest::cTemporaryDirectory dir;
};

using vcuGuiMainData::cMessage;
constexpr uint32_t U = cMessage::unset;

// Which messages each level shows, with which prefix; a level shown twice is not reloaded.
TEST_F(LoggingPages, MessageLogFiltersAndPrefixes)
{
    addDevice(11, 2, 2);
    model.addMessage(cMessage(1, "system"));
    model.addMessage(cMessage(11, 1, "crate"));
    model.addMessage(cMessage(11, 0, 1, "module 0"));
    model.addMessage(cMessage(11, 0, 1, 1, "channel 0/1"));
    model.addMessage(cMessage(11, 1, 0, 1, "channel 1/0"));
    model.addMessage(cMessage(11, 1, 100000, 1, "module channel far"));
    model.addMessage(cMessage(12, 0, 0, 1, "other crate"));
    auto* page = new cVcuDeviceLogger(top, model, owner, logWidgetImpl::layout_bar_hidden);
    top->setContents("log", page);
    EXPECT_TRUE(shown(*page).empty());  // nothing before a level is shown

    struct
    {
        uint32_t code;
        std::vector<int64_t> arguments;
        std::vector<std::string> texts;
    } cases[] = {
        {115,
         {},
         {"system", "Crate: crate", "Crate | Slot 0: module 0", "Crate | Slot 0 | U1: channel 0/1",
          "Crate | Slot 1 | U0: channel 1/0", "Crate | Slot 1: module channel far", "other crate"}},
        {304,
         {11},
         {"crate", "Slot 0: module 0", "Slot 0 | U1: channel 0/1", "Slot 1 | U0: channel 1/0",
          "Slot 1: module channel far"}},
        {305, {11, 1}, {"U0: channel 1/0", "module channel far"}},
        {306, {11, 0, 1}, {"channel 0/1"}},
        {311, {11, 1, 0}, {"channel 1/0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        run(page, c.code, c.arguments);
        EXPECT_EQ(shown(*page), c.texts);
    }
    EXPECT_EQ(page->getPageContents().pageType, vcu::page_channel);

    // Added messages append; the same level again does not reload.
    const uint32_t number = model.addMessage(cMessage(11, 1, 0, 2, "later"));
    run(page, 342, {number});
    run(page, 311, {11, 1, 0});
    EXPECT_EQ(shown(*page), (std::vector<std::string>{"channel 1/0", "later"}));
    // 344 for another crate leaves it, for its crate clears it; a system page keeps them.
    run(page, 344, {12});
    EXPECT_EQ(shown(*page).size(), 2u);
    run(page, 344, {11});
    EXPECT_TRUE(shown(*page).empty());
    run(page, 115);
    run(page, 344, {11});
    EXPECT_EQ(shown(*page).size(), 8u);
    run(page, 343);
    EXPECT_TRUE(shown(*page).empty());
}

// Clearing by the user asks the controller per level; selecting rows requests
// annotations (a click beside the rows removes them).
TEST_F(LoggingPages, MessageLogClearAndAnnotations)
{
    addDevice(11, 1, 2);
    auto* page = new cVcuDeviceLogger(top, model, owner, logWidgetImpl::layout_bar_hidden);
    top->setContents("log", page);
    page->clearLogger();  // no level: nothing
    EXPECT_TRUE(owner.actions.empty());
    run(page, 306, {11, 0, 1});
    run(page, 190);
    run(page, 304, {11});
    page->logWidgetVirtualClearLog();
    run(page, 115);
    page->clearLogger();
    run(page, 304, {12});  // a crate that is not there
    page->clearLogger();
    EXPECT_EQ(owner.lines(),
              (std::vector<std::string>{"244 11 0 1", "237 11 0 1 1; Log Cleared.", "242 11",
                                        "235 11 1; Log Cleared.", "241", "13 1; Log Cleared."}));

    owner.actions.clear();
    cMessage system(1, "sys");
    system.time = 5000;
    const uint32_t systemNumber = model.addMessage(system);
    cMessage device(11, 0, 1, 3, "dev");
    const uint32_t deviceNumber = model.addMessage(device);
    page->logWidgetVirtualItemSelected(1, 5000, "sys", systemNumber, true);
    page->logWidgetVirtualItemSelected(1, 5000, "sys", systemNumber, false);
    page->logWidgetVirtualItemSelected(3, 7000, "U1: dev", deviceNumber, true);
    page->logWidgetVirtualItemSelected(3, 7000, "U1: dev", deviceNumber, false);
    page->logWidgetVirtualItemSelected(0, 0, "", 0, true);
    page->logWidgetVirtualItemSelected(0, 0, "", 0, false);
    EXPECT_EQ(owner.lines(), (std::vector<std::string>{"270 5000; sys", "269 5000; sys",
                                                       "268 11 0 1 7000; U1: dev",
                                                       "267 11 0 1 7000; U1: dev", "272"}));
}

// The form's defaults and the field enabling by interval type.
TEST_F(LoggingPages, FileLoggerDefaults)
{
    auto* page = new qv3::cVcuFileLogger(top, model, owner);
    top->setContents("files", page);
    EXPECT_EQ(page->getSampleIntervalEdit()->getText(), "10");
    EXPECT_EQ(page->getVoltageThresholdEdit()->getText(), "1");
    EXPECT_EQ(page->getCurrentThresholdEdit()->getText(), "1e-06");
    EXPECT_EQ(page->getResolutionEdit()->getText(), "3");
    EXPECT_EQ(page->getMaximumSizeEdit()->getText(), "100");
    EXPECT_EQ(page->getFormatChoice()->getChoice(), 0u);
    EXPECT_EQ(page->getIntervalTypeChoice()->getChoice(), 0u);
    EXPECT_EQ(page->getConnectionEdit(), nullptr);  // eight rows in this edition
    EXPECT_TRUE(page->getSampleIntervalEdit()->checkWidgetIsEnabled());
    EXPECT_FALSE(page->getVoltageThresholdEdit()->checkWidgetIsEnabled());
    page->getIntervalTypeChoice()->setChoice(1);
    page->intervalTypeChanged();
    EXPECT_FALSE(page->getSampleIntervalEdit()->checkWidgetIsEnabled());
    EXPECT_TRUE(page->getCurrentThresholdEdit()->checkWidgetIsEnabled());

    model.dataLogResolution = 50;
    model.dataLogMaxFileSize = -5;
    model.dataLogFileFormat = 12;
    run(page, 82);
    EXPECT_EQ(page->getResolutionEdit()->getText(), "20");
    EXPECT_EQ(page->getMaximumSizeEdit()->getText(), "100");
    EXPECT_EQ(page->getDataLogger().fileFormat, qv3::cVcuCsvLogger::csv_time_stamp);
}

// The first invalid field is reported (2) and nothing is stored; only finite numbers in
// range pass.
TEST_F(LoggingPages, FileLoggerValidation)
{
    addDevice(11, 1, 1);
    auto* page = new qv3::cVcuFileLogger(top, model, owner);
    top->setContents("files", page);
    run(page, 304, {11});
    struct
    {
        std::string file, interval, resolution, size, voltage, current, message;
    } cases[] = {
        {"", "x", "-1", "x", "x", "x", "No file name defined."},
        {"a", "x", "-1", "1", "1", "1", "No valid sample interval defined."},
        {"a", "0", "3", "1", "1", "1", "No valid sample interval defined."},
        {"a", "inf", "3", "1", "1", "1", "No valid sample interval defined."},
        {"a", "nan", "3", "1", "1", "1", "No valid sample interval defined."},
        {"a", "1", "-1", "1", "1", "1", "No valid resolution defined."},
        {"a", "1", "3", "0", "1", "1", "No valid maximum file size defined."},
        {"a", "1", "3", "-5", "1", "1", "No valid maximum file size defined."},
        {"a", "1", "3", "1", "-1", "1", "No valid voltage compression threshold defined."},
        {"a", "1", "3", "1", "0", "nan", "No valid current compression threshold defined."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        owner.actions.clear();
        model.flagConfigurationChanged = false;
        page->getFileNameBox()->setFileName(c.file);
        page->getSampleIntervalEdit()->setText(c.interval);
        page->getResolutionEdit()->setText(c.resolution);
        page->getMaximumSizeEdit()->setText(c.size);
        page->getVoltageThresholdEdit()->setText(c.voltage);
        page->getCurrentThresholdEdit()->setText(c.current);
        run(page, 139);
        EXPECT_EQ(owner.lines(), std::vector<std::string>{"14 2; " + c.message});
        EXPECT_FALSE(model.flagConfigurationChanged);
        EXPECT_EQ(model.dataLogFileName, "");
        EXPECT_FALSE(page->checkLoggerIsRunning());
    }
    // "1,5" is read with the comma as decimal mark.
    page->getSampleIntervalEdit()->setText("1,5");
    page->getMaximumSizeEdit()->setText("1");
    page->getCurrentThresholdEdit()->setText("0");
    page->getFileNameBox()->setFileName(dir / "missing/log.csv");
    owner.actions.clear();
    run(page, 139);
    EXPECT_DOUBLE_EQ(model.dataLogSampleInterval, 1.5);
    // A log that cannot be opened says where and why; the page stays idle.
    ASSERT_FALSE(owner.lines().empty());
    EXPECT_EQ(owner.lines().front(), "13 2; Failed to open file \"" + (dir / "missing/log.csv") +
                                         "\": No such file or directory.");
    EXPECT_FALSE(page->checkLoggerIsRunning());
}

// Overwrite question, start and stop messages, the tab texts, the query close and a
// close while logging, which writes the held-back row.
TEST_F(LoggingPages, FileLoggerStartStopAndClose)
{
    addDevice(11, 1, 2);
    auto* page = new qv3::cVcuFileLogger(top, model, owner);
    top->setContents("files", page);
    run(page, 304, {11});
    const std::string path = dir / "log.csv";
    dir.writeFile("log.csv", "old contents");
    page->getFileNameBox()->setFileName(path);
    {
        cMessageBoxAnswer answer("Confirm", false);
        EXPECT_FALSE(run(page, 404));
        EXPECT_TRUE(answer.asked);
        EXPECT_EQ(answer.message, "The existing file \"log.csv\" will be overwritten.");
    }
    EXPECT_FALSE(page->checkLoggerIsRunning());
    EXPECT_EQ(qvtest::readWholeFile(path), "old contents");
    owner.actions.clear();
    {
        cMessageBoxAnswer answer("Confirm", true);
        EXPECT_TRUE(run(page, 404));
        EXPECT_TRUE(answer.asked);
    }
    EXPECT_TRUE(page->checkLoggerIsRunning());
    std::vector<std::string> lines = owner.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "14 1; Data logging to \"" + path + "\" starts.");
    EXPECT_EQ(lines.back(), "231; File Logger (running)");
    qv3::device::cDeviceFlags flags;
    page->getDeviceFlags(flags);
    EXPECT_FALSE(flags.flagStartLogging);
    EXPECT_TRUE(flags.flagStopLogging);
    // Show commands leave a running page where it is.
    run(page, 304, {12});
    EXPECT_EQ(page->getPageContents().crate, 11u);

    // Query close: Cancel vetoes, OK lets it close.
    {
        cMessageBoxAnswer answer("Warning", false);
        EXPECT_TRUE(run(page, 79));
        EXPECT_EQ(answer.message, "The file logger still runs. It will be stopped.");
    }
    {
        cMessageBoxAnswer answer("Warning", true);
        EXPECT_FALSE(run(page, 79));
    }
    // Stop: message, tab text, the tree's selection followed.
    owner.actions.clear();
    cDeviceProperty selected(T(38));
    selected.deviceId = 11;
    selected.moduleIndex = 0;
    owner.selection = selected;
    run(page, 140);
    EXPECT_EQ(owner.lines(), (std::vector<std::string>{"14 1; Data logging stopped.",
                                                       "231; File Logger", "293", "73"}));
    EXPECT_EQ(page->getPageContents().pageType, vcu::page_module);
    EXPECT_FALSE(run(page, 79));  // idle: no question, no veto

    // Variable intervals hold rows back; closing the window writes them.
    page->getIntervalTypeChoice()->setChoice(1);
    run(page, 304, {11});
    {
        cMessageBoxAnswer answer("Confirm", true);
        EXPECT_TRUE(run(page, 404));
    }
    for (int i = 0; i < 3; ++i)
        run(page, 301);
    const size_t before = qvtest::readWholeFile(path).size();
    run(page, 80);
    EXPECT_FALSE(page->checkLoggerIsRunning());
    EXPECT_GE(qvtest::readWholeFile(path).size(), before);
    // Removing the device the page shows resets its address.
    owner.actions.clear();
    run(page, 359, {11});
    EXPECT_EQ(page->getPageContents().pageType, vcu::page_none);
    EXPECT_EQ(owner.lines(), std::vector<std::string>{"73"});
}

// The File Logger tab's buttons follow the page inside its body: Start once a file name
// and a crate are set and nothing runs, Stop while logging.
TEST_F(LoggingPages, FileLoggerTabButtonsFollowTheLogger)
{
    vcuLoggingPages::registerChildFactories();
    addDevice(11, 1, 2);
    model.dataLogFileName = dir / "log.csv";
    auto* page = new cVcuGenericPage(top, model, owner, vcu::page_file_logger, 110);
    top->setContents("tab", page);
    const auto enabled = [page](long id) { return page->getButtonBar()->getFlagButtonEnabled(id); };
    qv3::device::cDeviceFlags flags;
    EXPECT_FALSE(page->getBody()->getDeviceFlags(flags));  // no crate addressed yet
    EXPECT_FALSE(flags.flagStartLogging);
    cVcuAction show(304);
    show.intArguments = {11};
    page->executeAction(show);
    page->configureButtons(vcu::page_file_logger, false);
    EXPECT_TRUE(enabled(10156));
    EXPECT_FALSE(enabled(10157));

    page->on_commandEvent(10156);
    EXPECT_TRUE(std::filesystem::exists(dir / "log.csv"));
    EXPECT_FALSE(enabled(10156));
    EXPECT_TRUE(enabled(10157));
    page->on_commandEvent(10157);
    EXPECT_TRUE(enabled(10156));
    EXPECT_FALSE(enabled(10157));
}

// Opens a dialog from a command handler, so the modal run is inside the main loop.
class cDialogHost : public gtkQvWidget
{
public:
    explicit cDialogHost(gtkQvWidget* parent)
        : gtkQvWidget(parent, 0, 0, 1, 1, 0, static_cast<qvSystemSettings::border_style>(0), 0)
    {}
    void on_commandEvent(long id) override
    {
        if (id == 1 && open)
            open(*this);
        ++closed;
    }
    std::function<void(gtkQvWidget&)> open;
    int closed = 0;
};

// "Reconnect": title, heading, columns without community; options exclusive; Ok with one
// device unchecked reconnects the other only; Escape stores nothing.
TEST_F(LoggingPages, ReconnectDialog)
{
    qv3::vcuMainData::cRestoreDevice crate;
    crate.interfaceType = 11;
    crate.deviceName = "Crate A";
    crate.address = "127.0.0.1";
    crate.port = 16161;
    crate.community = "secret-community";
    model.restoreDevices = {crate, crate};
    model.restoreDevices[1].deviceName = "Crate B";
    auto* host = new cDialogHost(top);

    std::vector<std::string> columns;
    std::vector<std::string> cells;
    bool exclusive = false;
    // The body is reached through the dialog object while it runs.
    cVcuRestoreDevicesDialog* running = nullptr;
    host->open = [&](gtkQvWidget& parent) {
        running = new cVcuRestoreDevicesDialog(&parent);
        running->createDialog(model, owner);
        parent.showGenericDialogModal(running);
        running = nullptr;
    };
    const auto runDialog = [&](std::function<void(vcuRestoreDevicesDialog::cVcuRestore&)> act) {
        bool done = false;
        qvtest::cScript script(
            [&] {
                if (running == nullptr || running->getContents() == nullptr ||
                    qvtest::findWindowTitled("Reconnect") == nullptr)
                    return false;
                act(*running->getContents());
                done = true;
                return true;
            },
            [] {
                if (GtkWidget* window = qvtest::findWindowTitled("Reconnect"))
                    gtk_widget_destroy(window);
            });
        const int closed = host->closed;
        host->insertCommandEvent(1);
        ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return host->closed > closed; }));
        EXPECT_TRUE(done);
    };

    runDialog([&](vcuRestoreDevicesDialog::cVcuRestore& body) {
        vcuRestoreDevicesDialog::cVcuRestoreGrid& grid = *body.getGrid();
        for (unsigned c = 0; c < 3; ++c)
            columns.push_back(grid.treeGridVirtualGetColHeaderLabel(c));
        cells = {grid.treeGridVirtualGetValue(1, 1), grid.treeGridVirtualGetValue(2, 1),
                 grid.treeGridVirtualGetValue(1, 2)};
        EXPECT_EQ(std::string(body.getHeading()->getLabel()),
                  "The connection to the following devices can be restored:");
        // The options: checking one disables the other.
        vcuRestoreDevicesDialog::cVcuRestoreFlags& flags = *body.getFlagsWidget();
        flags.reconnectBox()->setChecked(true);
        flags.on_commandEvent(vcuRestoreDevicesDialog::commandReconnectAutomatically);
        exclusive = !flags.neverBox()->checkWidgetIsEnabled();
        flags.reconnectBox()->setChecked(false);
        flags.on_commandEvent(vcuRestoreDevicesDialog::commandReconnectAutomatically);
        exclusive = exclusive && flags.neverBox()->checkWidgetIsEnabled();
        // Escape closes without storing.
        flags.neverBox()->setChecked(true);
        grid.treeGridVirtualToggleBooleanValue(0, 0);
        qvtest::typeKey(qvtest::findWindowTitled("Reconnect"), GDK_KEY_Escape);
    });
    EXPECT_EQ(columns, (std::vector<std::string>{" ", "Device", "Connection"}));
    EXPECT_EQ(cells[0], "Crate B");
    EXPECT_EQ(cells[1].find("secret"), std::string::npos) << cells[1];
    EXPECT_NE(cells[1].find("127.0.0.1"), std::string::npos) << cells[1];
    EXPECT_EQ(cells[2], "");
    EXPECT_TRUE(exclusive);
    EXPECT_FALSE(model.flagNeverReconnect);
    EXPECT_FALSE(model.flagConfigurationChanged);
    EXPECT_TRUE(owner.actions.empty());
    // The toggle stays for the run.
    EXPECT_FALSE(model.restoreDevices[0].flagRestore);

    runDialog([&](vcuRestoreDevicesDialog::cVcuRestore&) {
        EXPECT_TRUE(clickButton(qvtest::findWindowTitled("Reconnect"), "Ok"));
    });
    EXPECT_EQ(owner.lines(), std::vector<std::string>{"266"});
    model.restorePreviousDevices(false);
    ASSERT_EQ(model.managedDevices.size(), 1u);
    EXPECT_EQ(model.managedDevices[0]->getConnectionAsShownString(),
              model.restoreDevices[1].getConnectionAsShownString());

    owner.actions.clear();
    runDialog([&](vcuRestoreDevicesDialog::cVcuRestore& body) {
        body.getFlagsWidget()->neverBox()->setChecked(true);
        EXPECT_TRUE(clickButton(qvtest::findWindowTitled("Reconnect"), "Cancel"));
    });
    EXPECT_TRUE(owner.actions.empty());
    EXPECT_TRUE(model.flagNeverReconnect);
    EXPECT_TRUE(model.flagConfigurationChanged);
}

// "Apply Profile": matching by serial, the choice of another record, the colours and
// bitmaps, and the writes: one 222 per matched row, channels by the target's list, values
// above nominal refused with a message, the confirmation option untouched.
TEST_F(LoggingPages, ApplyProfileDialog)
{
    root->setSystemColor(0, 0xFFFFFF);
    root->setSystemColor(7, 0x00FF00);
    root->setSystemColor(8, 0x0000FF);
    root->setSystemColor(13, 0x000000);
    cLogDevice& device = addDevice(11, 3, 2);
    device.modules[1].interfaceType = 19;
    ASSERT_TRUE(model.savedProfile.appendModule(device, 11, 0));  // SN11-0, type 27
    ASSERT_TRUE(model.savedProfile.appendModule(device, 11, 1));  // SN11-1, type 19
    // The saved values differ from what the device has now; one of module 0 is too high.
    model.savedProfile.modules[0].channels[0].realValues = {{11, 50}, {12, 1}, {11, 2000}};
    // One channel record more than the target module has: it is left out.
    model.savedProfile.modules[1].channels.push_back(model.savedProfile.modules[1].channels[0]);
    device.modules[2].serial = "";  // not matched
    std::vector<vcuMainTreeGrid::cChannel> rows(3);
    for (int m = 0; m < 3; ++m) {
        rows[m].device = &device;
        rows[m].item = cDeviceProperty(T(38));
        rows[m].item.deviceId = 11;
        rows[m].item.moduleIndex = m;
    }
    model.flagConfirmWrites = true;
    auto* dialog = new cVcuRestoreProfileDialog(top);
    dialog->createDialog(model, owner, rows);
    vcuRestoreProfileDialog::cVcuRestoreGrid& grid = *dialog->getContents()->getGrid();
    EXPECT_EQ(grid.getMatchedIndices(), (std::vector<unsigned>{1, 2, 0}));
    EXPECT_EQ(grid.getMatchBitmapId(0), 97u);
    EXPECT_EQ(grid.getMatchBitmapId(2), 96u);
    EXPECT_EQ(std::string(grid.treeGridVirtualGetValue(2, 0)), "Module 0");
    EXPECT_EQ(std::string(grid.treeGridVirtualGetValue(2, 1)), "SN11-0");
    unsigned text = 0;
    unsigned background = 0;
    ASSERT_TRUE(grid.treeGridVirtualGetCellColours(2, 1, false, text, background));
    EXPECT_EQ(background, 0x00FF00u);
    // Module 2 gets the record of another type: red cross, light red cells.
    grid.treeGridVirtualSetIntegerValue(2, 6, 2);
    EXPECT_EQ(grid.getMatchBitmapId(2), 96u);
    ASSERT_TRUE(grid.treeGridVirtualGetCellColours(2, 8, false, text, background));
    EXPECT_EQ(background, 0x0000FFu);
    // Module 1 chosen again: the same serial.
    grid.treeGridVirtualSetIntegerValue(2, 3, 2);
    EXPECT_EQ(grid.getMatchBitmapId(1), 97u);

    grid.applyProfile(true, true, false, true);
    EXPECT_TRUE(model.flagConfirmWrites);
    EXPECT_EQ(model.confirmationSuppressed, 0u);
    std::vector<std::string> writes;
    for (const cVcuAction& action : owner.actions) {
        std::string line = std::to_string(action.commandId) + ":";
        for (const cDeviceProperty& p : action.properties)
            line += " " + std::to_string(static_cast<int>(p.type)) + "@" +
                    std::to_string(p.moduleIndex) + "/" + std::to_string(p.channelIndex) + "=" +
                    std::to_string(static_cast<int>(p.doubleValue));
        for (const qv3::cQvString& t : action.stringArguments)
            line += " " + std::string(t);
        writes.push_back(line);
    }
    ASSERT_EQ(writes.size(), 4u);
    EXPECT_EQ(writes[0].rfind("14:", 0), 0u) << writes[0];  // 2000 V is above 1000 V
    EXPECT_NE(writes[0].find("nominal voltage"), std::string::npos);
    EXPECT_EQ(writes[1], "222: 221@0/0=50 223@0/0=1 221@0/1=101 221@0/1=101");
    EXPECT_EQ(writes[2], "222: 221@1/0=200 221@1/1=201");
    EXPECT_EQ(writes[3], "222: 221@2/0=200 221@2/1=201");
    delete dialog;
}

}  // namespace

namespace
{

// The channel list's profile files: a save that cannot replace its target is reported and
// keeps the last profile path; a file that does not load is reported as "Failed to open
// file." and opens no dialog (the profile stays).
TEST_F(LoggingPages, ChannelListProfileFiles)
{
    addDevice(11, 2, 2);
    auto* sheet = new cVcuMainSpreadSheet(top, model, owner, vcu::page_crate);
    top->setContents("sheet", sheet);
    // Profiles: saved into a file, read back; a failed save keeps the last path.
    const std::string path = dir / "profile.db";
    model.savedProfile.clear();
    ASSERT_TRUE(model.savedProfile.appendModule(*model.managedDevices[0], 11, 0));
    EXPECT_TRUE(sheet->saveProfileToFile(path));
    EXPECT_EQ(model.savedProfileFileName, path);
    dir.makeDirectory("folder");
    dir.writeFile("folder/x", "x");
    owner.actions.clear();
    EXPECT_FALSE(sheet->saveProfileToFile(dir / "folder"));
    EXPECT_EQ(model.savedProfileFileName, path);
    ASSERT_EQ(owner.actions.size(), 1u);
    EXPECT_EQ(owner.actions[0].commandId, 14u);
    owner.actions.clear();
    dir.writeFile("broken.db", "no database");
    EXPECT_FALSE(sheet->restoreProfileFromFile(dir / "broken.db"));
    EXPECT_EQ(owner.lines(), std::vector<std::string>{"14 2; Failed to open file.; "});
    EXPECT_EQ(model.savedProfile.modules.size(), 1u);
    EXPECT_EQ(qvtest::findWindowTitled("Apply Profile"), nullptr);
}

}  // namespace

// ---- the channel list's rows: double click, selection, row menu ----------------------------

namespace
{

// A crate grouped in modules (an SNMP crate) for the channel list's levels, with a menu of
// its own for every item.
class cSheetDevice : public cLogDevice
{
public:
    cSheetDevice(cVcuGuiMainData& model, unsigned id) : cLogDevice(model, id)
    {
        interfaceType = vcu::interface_snmp_v2c;
    }
    bool deviceVirtualGenerateDataTree(const cDeviceProperty& item,
                                       std::vector<cDeviceProperty>& tree,
                                       const qv3::cDataTreeOptions& options) override
    {
        if (item.type == dp::type_modules) {
            for (size_t m = 0; m < modules.size(); ++m) {
                cDeviceProperty module(T(38));
                module.deviceId = static_cast<int>(deviceId);
                module.moduleIndex = static_cast<int>(m);
                tree.push_back(module);
            }
            return true;
        }
        if (item.type == dp::type_module_channels) {
            if (item.moduleIndex < 0 || item.moduleIndex >= static_cast<int>(modules.size()))
                return false;
            for (size_t c = 0; c < modules[item.moduleIndex].vset.size(); ++c) {
                cDeviceProperty channel(T(41));
                channel.deviceId = static_cast<int>(deviceId);
                channel.moduleIndex = item.moduleIndex;
                channel.channelIndex = static_cast<int>(c);
                tree.push_back(channel);
            }
            return true;
        }
        return cLogDevice::deviceVirtualGenerateDataTree(item, tree, options);
    }
    bool deviceVirtualGetDeviceMenu(const cDeviceProperty& item,
                                    qv3::device::cDeviceMenuEntry& root,
                                    const qv3::device::cDeviceMenuOptions&) override
    {
        menuRequests.push_back(item);
        for (const qv3::device::cDeviceMenuEntry& entry : menu.subEntries)
            root.subEntries.push_back(entry);
        return !menu.subEntries.empty();
    }

    qv3::device::cDeviceMenuEntry menu;
    std::vector<cDeviceProperty> menuRequests;
};

// "level device/module/channel" of a property, "-" for an unset index.
std::string describe(const cDeviceProperty& item)
{
    const auto index = [](int value) {
        return value < 0 ? std::string("-") : std::to_string(value);
    };
    return std::to_string(static_cast<int>(item.type)) + " " + index(item.deviceId) + "/" +
           index(item.moduleIndex) + "/" + index(item.channelIndex);
}

// The labels of a menu, sub-menus as "label[...]", disabled entries marked "(off)".
std::string menuText(const qv3::cQvMenuEntry& menu)
{
    std::string text;
    for (const qv3::cQvMenuEntry& entry : menu.children) {
        if (!text.empty())
            text += ", ";
        text += std::string(entry.label);
        if (!entry.flagEnabled)
            text += "(off)";
        if (entry.entryType == qv3::qvMenuEntry::entry_sub_menu)
            text += "[" + menuText(entry) + "]";
    }
    return text;
}

class ChannelListRows : public LoggingPages
{
protected:
    // The editions and styles of the row menu: browser mode (the general edition with the
    // browser), neither browser nor overview-only (the amplifier edition with the browser
    // style), overview-only without browser (the general edition in its reduced style).
    void browserMode() { edition(false, vcu::gui_style_reduced_with_browser); }
    void plainMode() { edition(true, vcu::gui_style_reduced_with_browser); }
    void overviewMode() { edition(false, vcu::gui_style_reduced); }
    void edition(bool amplifier, uint32_t style)
    {
        model.setFlagUsedInPlentaLvHv(false);
        model.setFlagUsedInBrantelControl(amplifier);
        model.guiStyle = style;
        ASSERT_EQ(model.checkIfBrowserIsUsed(), style != vcu::gui_style_reduced && !amplifier);
        ASSERT_EQ(model.checkIfOnlyOverviewIsUsed(), style == vcu::gui_style_reduced);
    }
    cSheetDevice& addSheetDevice(unsigned id, size_t modules, size_t channels)
    {
        auto* device = new cSheetDevice(model, id);
        for (size_t m = 0; m < modules; ++m) {
            cLogDevice::cModule module;
            module.serial = "SN" + std::to_string(id) + "-" + std::to_string(m);
            module.vset.assign(channels, 100.0);
            device->modules.push_back(module);
        }
        model.managedDevices.push_back(device);
        return *device;
    }
    cVcuMainSpreadSheet& makeSheet(uint32_t level, std::vector<int64_t> arguments)
    {
        dropSheet();
        sheet = new cVcuMainSpreadSheet(top, model, owner, vcu::page_crate);
        top->setContents("sheet", sheet);
        show(level, std::move(arguments));
        return *sheet;
    }
    void dropSheet()
    {
        top->setContents("none", nullptr);
        delete sheet;
        sheet = nullptr;
    }
    void show(uint32_t level, std::vector<int64_t> arguments)
    {
        cVcuAction action(level);
        action.intArguments = std::move(arguments);
        sheet->executeAction(action);
        owner.actions.clear();
    }
    // The row of an item, or the row count when there is none.
    unsigned rowOf(int level, int module = -1, int channel = -1) const
    {
        const auto& rows = sheet->getRows();
        for (unsigned r = 0; r < rows.size(); ++r) {
            const cDeviceProperty& item = rows[r].item;
            if (static_cast<int>(item.type) == level && item.moduleIndex == module &&
                item.channelIndex == channel)
                return r;
        }
        return static_cast<unsigned>(rows.size());
    }
    // The item "Show Details" (373) would open: the remembered selection.
    std::string detailsItem()
    {
        cVcuAction details(373);
        sheet->executeAction(details);
        return details.properties.empty() ? std::string("none")
                                          : describe(details.properties.front());
    }
    // The chosen entry of a menu built with first id F is reported as id - F.
    static constexpr unsigned firstId = 5000;
    qv3::cQvMenuEntry buildMenu(unsigned row)
    {
        qv3::cQvMenuEntry menu;
        sheet->treeGridVirtualAppendMenuItemsToRowMenu(row, menu, firstId);
        return menu;
    }
    void choose(unsigned row, long id)
    {
        sheet->treeGridVirtualExecuteRowMenuAction(row, static_cast<unsigned>(id - firstId));
    }
    static long idOf(const qv3::cQvMenuEntry& menu, const std::string& label)
    {
        for (const qv3::cQvMenuEntry& entry : menu.children) {
            if (std::string(entry.label) == label)
                return entry.commandId;
            if (long id = idOf(entry, label); id != 0)
                return id;
        }
        return 0;
    }
    // "code: level device/module/channel" of each write (222) of the owner.
    std::vector<std::string> commands() const
    {
        std::vector<std::string> list;
        for (const cVcuAction& action : owner.actions)
            if (action.commandId == 222 && action.properties.size() == 1)
                list.push_back(describe(action.properties.front()));
        return list;
    }

    cVcuMainSpreadSheet* sheet = nullptr;
};

// A double click on a row label opens the item's details unless the page already shows
// that level; overview-only mode opens nothing.
TEST_F(ChannelListRows, DoubleClickOpensTheDetailsOfOtherLevels)
{
    browserMode();
    addSheetDevice(11, 2, 2);
    struct cCase
    {
        uint32_t show;
        std::vector<int64_t> arguments;
        int level, module, channel;
        std::vector<std::string> sent;
    } cases[] = {
        {304, {11}, 29, -1, -1, {}},
        {304, {11}, 38, 1, -1, {"233 11 1"}},
        {304, {11}, 41, 1, 0, {"232 11 1 0"}},
        {305, {11, 0}, 38, 0, -1, {}},
        {305, {11, 0}, 41, 0, 1, {"232 11 0 1"}},
        {306, {11, 0, 1}, 41, 0, 1, {}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.show) + " row " + std::to_string(c.level));
        makeSheet(c.show, c.arguments);
        const unsigned row = rowOf(c.level, c.module, c.channel);
        ASSERT_LT(row, sheet->getRows().size());
        sheet->treeGridVirtualRowHeaderActivated(row);
        EXPECT_EQ(owner.lines(), c.sent);
        sheet->treeGridVirtualRowHeaderActivated(static_cast<unsigned>(sheet->getRows().size()));
        EXPECT_EQ(owner.lines(), c.sent);
    }
    overviewMode();
    makeSheet(304, {11});
    sheet->treeGridVirtualRowHeaderActivated(rowOf(41, 1, 0));
    EXPECT_TRUE(owner.actions.empty());
}

// A row of another level than the page's enables "Show Details" (164 with 1) and becomes the
// item it opens (373); any other row, a row beyond the list or a deselection forgets it.
TEST_F(ChannelListRows, SelectionEnablesShowDetailsForOtherLevels)
{
    browserMode();
    addSheetDevice(11, 2, 2);
    makeSheet(304, {11});
    EXPECT_EQ(detailsItem(), "none");
    struct cCase
    {
        int level, module, channel;
        const char* button;
        const char* details;
    } cases[] = {
        {38, 0, -1, "164 1", "38 11/0/-"},
        {29, -1, -1, "164 0", "none"},
        {41, 1, 1, "164 1", "41 11/1/1"},
        {-1, -1, -1, "164 0", "none"},  // beyond the rows
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.details);
        owner.actions.clear();
        sheet->treeGridVirtualRowSelected(rowOf(c.level, c.module, c.channel), true);
        EXPECT_EQ(owner.lines(), std::vector<std::string>{c.button});
        EXPECT_EQ(detailsItem(), c.details);
    }
    sheet->treeGridVirtualRowSelected(rowOf(41, 0, 0), true);
    owner.actions.clear();
    sheet->treeGridVirtualRowDeselected(rowOf(41, 0, 0), true);
    EXPECT_EQ(detailsItem(), "none");
    EXPECT_TRUE(owner.actions.empty());  // no menu activation outside the overview

    // A channel page offers no details for its own channel.
    show(306, {11, 1, 0});
    sheet->treeGridVirtualRowSelected(rowOf(41, 1, 0), true);
    EXPECT_EQ(owner.lines(), std::vector<std::string>{"164 0"});
    EXPECT_EQ(detailsItem(), "none");
    // A new level forgets the selection.
    show(304, {11});
    sheet->treeGridVirtualRowSelected(rowOf(38, 1), true);
    show(305, {11, 1});
    EXPECT_EQ(detailsItem(), "none");
}

// On the system page of the overview-only mode a selection also reports the row's status
// and curves level and makes the row the menu-activation item; a deselection clears it.
TEST_F(ChannelListRows, OverviewSelectionFollowsWithStatusAndMenuActivation)
{
    overviewMode();
    addSheetDevice(11, 1, 2);
    makeSheet(115, {});
    struct cCase
    {
        int level, module, channel;
        std::vector<std::string> sent;
    } cases[] = {
        {23, -1, -1, {"164 0", "201", "210", "283"}},
        {29, -1, -1, {"164 1", "202 11", "211 11", "283"}},
        {38, 0, -1, {"164 1", "203 11 0", "212 11 0", "283"}},
        {41, 0, 1, {"164 1", "204 11 0 1", "213 11 0 1", "283"}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.level);
        const unsigned row = rowOf(c.level, c.module, c.channel);
        ASSERT_LT(row, sheet->getRows().size());
        owner.actions.clear();
        sheet->treeGridVirtualRowSelected(row, true);
        EXPECT_EQ(owner.lines(), c.sent);
        EXPECT_EQ(describe(model.menuActivationDevice), describe(sheet->getRows()[row].item));
    }
    owner.actions.clear();
    sheet->treeGridVirtualRowDeselected(rowOf(41, 0, 1), true);
    EXPECT_EQ(owner.lines(), std::vector<std::string>{"283"});
    EXPECT_EQ(model.menuActivationDevice.type, dp::type_none);
    // Without a selection a deselection changes nothing.
    owner.actions.clear();
    sheet->treeGridVirtualRowDeselected(rowOf(41, 0, 1), true);
    EXPECT_TRUE(owner.actions.empty());
}

// Browser mode: the row menu is the device's own menu for the row, numbered from F + 77;
// a chosen command is written for the row's item with the command's type; a row whose
// device offers nothing gets no menu at all.
TEST_F(ChannelListRows, BrowserRowMenuOffersTheDeviceCommands)
{
    browserMode();
    cSheetDevice& device = addSheetDevice(11, 2, 2);
    device.menu.pushEntry(T(104), "Switch On", true, false, false);
    qv3::device::cDeviceMenuEntry& more = device.menu.pushSubEntry("More", T(0));
    more.pushEntry(T(132), "Clear Events", true, false, false);
    more.pushEntry(T(160), "Emergency Off", false, false, false);
    more.flagEnabled = false;  // a sub-menu is shown enabled all the same
    makeSheet(304, {11});

    const unsigned row = rowOf(41, 1, 0);
    qv3::cQvMenuEntry menu = buildMenu(row);
    EXPECT_EQ(menuText(menu), "Switch On, More[Clear Events, Emergency Off(off)]");
    EXPECT_EQ(idOf(menu, "Switch On"), long{firstId + 77});
    EXPECT_EQ(idOf(menu, "Clear Events"), long{firstId + 78});
    ASSERT_EQ(device.menuRequests.size(), 1u);
    EXPECT_EQ(describe(device.menuRequests[0]), "41 11/1/0");
    choose(row, idOf(menu, "Clear Events"));
    choose(row, idOf(menu, "Switch On"));
    choose(row, firstId + 90);  // no entry of this menu
    EXPECT_EQ(commands(), (std::vector<std::string>{"132 11/1/0", "104 11/1/0"}));

    // The crate row's menu is the device's too: no entry of the other modes.
    menu = buildMenu(rowOf(29));
    EXPECT_EQ(menuText(menu), "Switch On, More[Clear Events, Emergency Off(off)]");
    // Nothing offered, or beyond the rows: no menu.
    device.menu.subEntries.clear();
    EXPECT_TRUE(buildMenu(row).children.empty());
    EXPECT_TRUE(buildMenu(static_cast<unsigned>(sheet->getRows().size())).children.empty());
    owner.actions.clear();
    choose(row, firstId + 77);  // the last menu had no entries
    EXPECT_TRUE(owner.actions.empty());
}

// A row-menu command acts on the copy of the row taken when the menu was built: rows rebuilt
// while the menu is open (another level shown, the device gone) change nothing of it.
TEST_F(ChannelListRows, RowMenuCommandActsOnTheRowCopyOfTheMenu)
{
    browserMode();
    cSheetDevice& device = addSheetDevice(11, 2, 2);
    addSheetDevice(12, 2, 2);
    device.menu.pushEntry(T(104), "Switch On", true, false, false);
    makeSheet(304, {11});
    const unsigned row = rowOf(41, 1, 1);
    const qv3::cQvMenuEntry menu = buildMenu(row);
    show(304, {12});  // the row now holds the same channel of the other crate
    choose(row, idOf(menu, "Switch On"));
    EXPECT_EQ(commands(), std::vector<std::string>{"104 11/1/1"});

    // "Remove Device" of the other modes likewise names the crate the menu was built for.
    plainMode();
    show(304, {11});
    const qv3::cQvMenuEntry plain = buildMenu(rowOf(29));
    ASSERT_EQ(menuText(plain), "Remove Device");
    show(304, {12});
    owner.actions.clear();
    choose(rowOf(29), idOf(plain, "Remove Device"));
    EXPECT_EQ(owner.lines(), std::vector<std::string>{"277 11"});
}

// Without browser mode the row menu holds the fixed entries: "Remove Device" on crate rows
// (off while the device vetoes closing, on once its device has gone) and, in overview-only
// mode, "Show Settings" on every row but the system row; the KX3/KX4 edition adds nothing.
TEST_F(ChannelListRows, FixedRowMenuEntriesByMode)
{
    cSheetDevice& device = addSheetDevice(11, 1, 1);
    struct cCase
    {
        const char* mode;
        uint32_t show;
        std::vector<int64_t> arguments;
        int level, module, channel;
        bool veto;
        std::string menu;
        std::vector<std::string> chosen;  // what each entry sends, in menu order
    } cases[] = {
        {"plain", 304, {11}, 29, -1, -1, false, "Remove Device", {"277 11"}},
        {"plain", 304, {11}, 29, -1, -1, true, "Remove Device(off)", {"277 11"}},
        {"plain", 304, {11}, 38, 0, -1, false, "", {}},
        {"plain", 304, {11}, 41, 0, 0, false, "", {}},
        {"overview",
         304,
         {11},
         29,
         -1,
         -1,
         false,
         "Remove Device, Show Settings",
         {"277 11", "216 11"}},
        {"overview", 304, {11}, 38, 0, -1, false, "Show Settings", {"217 11 0"}},
        {"overview", 304, {11}, 41, 0, 0, false, "Show Settings", {"218 11 0 0"}},
        {"overview", 115, {}, 23, -1, -1, false, "", {}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.level) + (c.veto ? " veto" : ""));
        if (std::string(c.mode) == "plain")
            plainMode();
        else
            overviewMode();
        device.lockAndSetFlagVetoClosingOfDevice(c.veto);
        makeSheet(c.show, c.arguments);
        const unsigned row = rowOf(c.level, c.module, c.channel);
        ASSERT_LT(row, sheet->getRows().size());
        const qv3::cQvMenuEntry menu = buildMenu(row);
        EXPECT_EQ(menuText(menu), c.menu);
        std::vector<std::string> sent;
        for (const qv3::cQvMenuEntry& entry : menu.children) {
            owner.actions.clear();
            choose(row, entry.commandId);
            for (const std::string& line : owner.lines())
                sent.push_back(line);
        }
        EXPECT_EQ(sent, c.chosen);
        EXPECT_TRUE(device.menuRequests.empty());  // the device's menu is not asked
    }
    device.lockAndSetFlagVetoClosingOfDevice(false);

    // A crate row whose device has gone keeps "Remove Device" enabled.
    plainMode();
    makeSheet(304, {11});
    const unsigned crateRow = rowOf(29);
    model.managedDevices.clear();
    EXPECT_EQ(menuText(buildMenu(crateRow)), "Remove Device");
    model.managedDevices.push_back(&device);

    // The KX3/KX4 edition: no row menu.
    model.setFlagUsedInBrantelControl(false);
    model.setFlagUsedInRuvexKx3Kx4Control(true);
    EXPECT_TRUE(buildMenu(crateRow).children.empty());
}

}  // namespace

}  // namespace logging_pages_test
