// The control window on the emulated crate's agent: in process (title, size, the rows and
// columns of the channel list, values that follow the agent, a silent agent shown as
// "Connecting" in the error colour, recovery, a close request from the window manager, and
// the hardware browser's rows, highlight and double click), and the program qv_control out of process (found and driven with xdotool,
// closed by a WM_DELETE_WINDOW message, its records read back, a restart reconnecting).
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <arpa/inet.h>
#include <gdk/gdkkeysyms.h>
#include <gdk/gdkx.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/system/execute_wrapper_launcher.h"
#include "base/files/qv_file_path.h"
#include "control/gui/window/gtk_plenta_lv_hv_main_frame.h"
#include "control/gui/dialogs/plenta_confirm_dialog.h"
#include "control/gui/dialogs/plenta_password_dialog.h"
#include "control/gui/dialogs/vcu_access_password_dialog.h"
#include "control/gui/window/vcu_configure_page.h"
#include "control/gui/status_flags/vcu_flag_spread_sheet.h"
#include "control/gui/status_flags/vcu_status_flag_widget.h"
#include "control/gui/status_flags/vcu_text_status_flags.h"
#include "control/gui/pages/vcu_generic_page.h"
#include "control/gui/window/vcu_tabs.h"
#include "control/gui/window/vcu_tool_bar.h"
#include "control/gui/pages/vcu_page_header.h"
#include "control/gui/pages/vcu_main_spread_sheet.h"
#include "control/gui/pages/vcu_main_tree_grid.h"
#include "control/core/device.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/base_widget/core/qv_global_event_timer.h"
#include "gui/widgets/sidebar/custom_status_bar_impl.h"
#include "gui/widgets/tree_grid/tree_grid_data_window.h"
#include "settings/data_base_interface.h"
#include "../support/crate_window_test.h"
#include "support/gtk/gtk_answers.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/recording_widget.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/screen_shot.h"
#include "support/raw_data_base.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace control_window_test
{

namespace
{

using clock_type = std::chrono::steady_clock;
constexpr auto generous = std::chrono::seconds(30);  // a fault, never a timing
const std::string crateBase = ".1.3.6.1.4.1.88213.1.3.2.1";

using qvtest::cSeededHome;
using qvtest::runCommand;

// The crate's agent, read and written with the SNMP tools.
class cCrateAgent : public qvtest::cCrateAgent
{
public:
    // The value of one object as snmpget prints it after the type ("123.500000").
    std::string get(const std::string& oid)
    {
        const std::string line = runCommand("snmpget -On -Oq -v2c -c wenkor -t 2 -r 2 127.0.0.1:" +
                                            std::to_string(port) + " " + oid);
        const size_t blank = line.find_last_of(' ');
        return blank == std::string::npos ? std::string()
                                          : line.substr(blank + 1, line.find('\n') - blank - 1);
    }
};

// The window built on the test's root, its update ticks on the test's clock.
class ControlWindow : public qvtest::cCrateWindowTest
{
protected:
    void SetUp() override
    {
        cCrateWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        agent = std::make_unique<cCrateAgent>();
        ASSERT_TRUE(agent->ready);
        home = std::make_unique<cSeededHome>(agent->port);
        ASSERT_TRUE(home->seeded);
        startWindow();
    }
    void TearDown() override
    {
        cCrateWindowTest::TearDown();
        home.reset();
        agent.reset();
    }

    // The column of a header label.
    int columnOf(const std::string& label)
    {
        for (unsigned c = 0; c < sheet().treeGridVirtualGetNumberOfColumns(); ++c) {
            if (std::string(sheet().treeGridVirtualGetColHeaderLabel(c)) == label)
                return static_cast<int>(c);
        }
        return -1;
    }
    std::string cell(const std::string& column, unsigned output)
    {
        const int row = rowOfOutput(output);
        const int col = columnOf(column);
        if (row < 0 || col < 0)
            return std::string();
        return sheet().treeGridVirtualGetValue(static_cast<unsigned>(col),
                                               static_cast<unsigned>(row));
    }

    // Opens the in-place editor on the output's cell, selects what it shows and types the
    // keys over it (no Return).
    void typeIntoCell(const std::string& column, unsigned output, const std::vector<guint>& keys)
    {
        const int row = rowOfOutput(output);
        const int col = columnOf(column);
        ASSERT_GE(row, 0);
        ASSERT_GE(col, 0);
        sheet().showTextEditor(static_cast<unsigned>(col), static_cast<unsigned>(row));
        GtkWidget* top = window->getGtkWidget();
        qvtest::giveToplevelFocus(top);
        qvtest::typeKey(top, GDK_KEY_a, GDK_CONTROL_MASK);
        for (guint key : keys)
            qvtest::typeKey(top, key);
    }

    std::unique_ptr<cCrateAgent> agent;
    std::unique_ptr<cSeededHome> home;
};

double number(const std::string& text)
{
    return std::stod(text.substr(0, text.find(' ')));
}

TEST_F(ControlWindow, ShowsTheCrateLiveAndClosesOnRequest)
{
    GtkWindow* gtkWindow = GTK_WINDOW(window->getGtkWidget());
    EXPECT_STREQ(gtk_window_get_title(gtkWindow), "Ostrel - Plenta LV | HV");
    int width = 0;
    int height = 0;
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
        window->getTopWidgetSize(width, height);
        return width == 1000 && height == 700;
    })) << width
        << " x " << height;

    // The first tick restores the crate; the channel list shows it (the crate of the one
    // managed device), its rows come with its structure.
    ASSERT_TRUE(tickUntil([this] { return rowOfOutput(108) >= 0 && rowOfOutput(1) >= 0; }));
    const auto& rows = sheet().getRows();
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(rows[0].item.type, qv3::deviceProperty::type_crate);
    EXPECT_EQ(rows[1].item.type, qv3::deviceProperty::type_module);
    EXPECT_EQ(rows[10].item.type, qv3::deviceProperty::type_module);
    for (size_t i : {2u, 9u, 11u, 18u})
        EXPECT_EQ(rows[i].item.type, qv3::deviceProperty::type_channel) << i;
    EXPECT_EQ(columnOf("Status"), 0);
    EXPECT_EQ(columnOf("Vset [V]"), 2);
    EXPECT_GE(columnOf("Vmeas [V]"), 0);

    // A value the agent changes shows on a later tick, as snmpget reads it.
    EXPECT_DOUBLE_EQ(number(cell("Vset [V]", 1)), 101.0);
    ASSERT_TRUE(agent->setFloat(crateBase + ".10.1", "123.5"));
    ASSERT_TRUE(tickUntil([this] { return cell("Vset [V]", 1) == "123.5 V"; }))
        << cell("Vset [V]", 1);
    EXPECT_DOUBLE_EQ(std::stod(agent->get(crateBase + ".10.1")), 123.5);
    // Measured voltages as snmpget reads them: a high-voltage output shows its terminal
    // voltage (column 6), a low-voltage one its sense voltage (column 5).
    EXPECT_DOUBLE_EQ(number(cell("Vmeas [V]", 1)), std::stod(agent->get(crateBase + ".6.1")));
    EXPECT_DOUBLE_EQ(number(cell("Vmeas [V]", 101)), std::stod(agent->get(crateBase + ".5.101")));

    // A silent agent: the outputs show "Connecting" in the error colour.
    agent->signal(SIGSTOP);
    ASSERT_TRUE(tickUntil([this] { return cell("Status", 1) == "Connecting"; }));
    wxTreeGridDataWindowImpl* data = sheet().getDataWindow();
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
        data->eventuallyRedraw(true, false);
        return !data->flagRedrawRequired;
    }));
    ASSERT_TRUE(qvtest::drainMainLoop());
    sheet().computeEffectiveColXStartPositions();
    int viewX = 0;
    int viewY = 0;
    data->getWidgetViewStart(viewX, viewY);
    const int x = static_cast<int>(sheet().colXStart[0]) + 2 - viewX;
    const int y = rowOfOutput(1) * sheet().rowHeight + 3 - viewY;
    {
        qvtest::cScreenShot shot(data->getDrawableWindow());
        EXPECT_EQ(shot.pixel(x, y), root->getSystemColor(6) & 0xFFFFFFu);
    }
    agent->signal(SIGCONT);
    ASSERT_TRUE(tickUntil([this] { return cell("Status", 1) == "Switched Off"; }))
        << cell("Status", 1);
    EXPECT_EQ(cell("Vset [V]", 1), "123.5 V");

    // The window manager's close: the shut-down runs and the window goes.
    qvtest::sendDelete(*window);
    EXPECT_FALSE(model().flagStarted);
    EXPECT_TRUE(model().managedDevices.empty());
    EXPECT_TRUE(model().checkIsClosed());
    ASSERT_TRUE(qvtest::runMainLoopUntil([this] { return window->getGtkWidget() == nullptr; }));
    qvtest::cRawDataBase raw(home->fileName());
    EXPECT_GE(raw.getIds("perm_data").size(), 3u);
}

// ---- writing to the crate ------------------------------------------------------------------

// How a script closes a dialog.
enum class answer
{
    ok,
    cancel,
    returnKey,
    escapeKey
};

// Closes the dialog with the title as the user would. False while it is not up yet.
bool answerDialog(const std::string& title, answer how)
{
    GtkWidget* dialog = qvtest::findWindowTitled(title);
    if (dialog == nullptr)
        return false;
    qvtest::giveToplevelFocus(dialog);
    switch (how) {
    case answer::ok:
    case answer::cancel:
        if (GtkWidget* button =
                qvtest::findButtonLabelled(dialog, how == answer::ok ? "Ok" : "Cancel"))
            gtk_button_clicked(GTK_BUTTON(button));
        else
            ADD_FAILURE() << "no button in " << title;
        break;
    case answer::returnKey:
        qvtest::typeKey(dialog, GDK_KEY_Return);
        break;
    case answer::escapeKey:
        qvtest::typeKey(dialog, GDK_KEY_Escape);
        break;
    }
    return true;
}

// The entry of the dialog that has the keyboard focus, or none.
GtkEntry* focusedEntry(GtkWidget* dialog)
{
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog));
    return focus != nullptr && GTK_IS_ENTRY(focus) ? GTK_ENTRY(focus) : nullptr;
}

// A crate value as snmpget reads it (NaN when it cannot).
double agentValue(cCrateAgent& agent, const std::string& oid)
{
    const std::string text = agent.get(oid);
    double value = std::nan("");
    static_cast<void>(qv3::cQvString(text).toDouble(value));
    return value;
}

// Typing into a channel's Vset asks "Please Confirm": Escape writes nothing, Return
// writes; snmpget reads the value and the cell shows it once read back.
TEST_F(ControlWindow, TypedVoltageIsConfirmedThenWritten)
{
    ASSERT_TRUE(tickUntil([this] { return rowOfOutput(1) >= 0; }));
    model().flagConfirmWrites = true;
    const std::string vset = crateBase + ".10.1";
    const double before = agentValue(*agent, vset);
    ASSERT_FALSE(std::isnan(before));
    const auto typeValue = [this](const std::vector<guint>& keys, answer how) {
        typeIntoCell("Vset [V]", 1, keys);
        GtkWidget* top = window->getGtkWidget();
        bool asked = false;
        qvtest::cScript script(
            [&] {
                asked = answerDialog("Please Confirm", how);
                return asked;
            },
            [] {
                if (GtkWidget* dialog = qvtest::findWindowTitled("Please Confirm"))
                    gtk_widget_destroy(dialog);
            });
        qvtest::typeKey(top, GDK_KEY_Return);
        ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return script.finished(); }));
        EXPECT_TRUE(asked);
        EXPECT_FALSE(script.timedOut());
        EXPECT_EQ(qvtest::findWindowTitled("Please Confirm"), nullptr);
    };

    typeValue({GDK_KEY_7, GDK_KEY_7, GDK_KEY_period, GDK_KEY_5}, answer::escapeKey);
    EXPECT_FALSE(model().flagAccessGranted);
    int ticks = 0;
    ASSERT_TRUE(tickUntil([&] { return ++ticks > 3; }));
    EXPECT_DOUBLE_EQ(agentValue(*agent, vset), before);

    typeValue({GDK_KEY_1, GDK_KEY_2, GDK_KEY_period, GDK_KEY_5}, answer::returnKey);
    ASSERT_TRUE(tickUntil([&] { return agentValue(*agent, vset) == 12.5; }));
    ASSERT_TRUE(tickUntil([this] { return cell("Vset [V]", 1) == "12.5 V"; }))
        << cell("Vset [V]", 1);
}

// A low-voltage channel refuses in the status line, before any question, a Vset beyond the
// maximum its crate reports and a text that is no number; snmpget reads the value
// unchanged. A value within is still confirmed and written.
TEST_F(ControlWindow, TypedValuesTheChannelCannotTakeAreRefusedBeforeAsking)
{
    int output = -1;
    ASSERT_TRUE(tickUntil([&] {
        for (const auto& row : sheet().getRows()) {
            if (row.item.type == qv3::deviceProperty::type_channel && row.hardwareKind == 1) {
                output = row.item.channelIndex;
                return true;
            }
        }
        return false;
    }));
    ASSERT_GE(output, 0);
    model().flagConfirmWrites = true;
    const std::string vset = crateBase + ".10." + std::to_string(output);
    const double before = agentValue(*agent, vset);
    ASSERT_FALSE(std::isnan(before));
    const wxCustomStatusBarImpl* statusLine = window->getController()->getStatusLine();
    ASSERT_NE(statusLine, nullptr);
    const std::string accepted =
        "0 to 8.02 V, what the channel accepts (its Configuration Maximum Terminal Voltage). "
        "Nothing was written.";
    const std::vector<std::pair<std::vector<guint>, std::string>> refused = {
        {{GDK_KEY_9, GDK_KEY_9, GDK_KEY_9, GDK_KEY_9, GDK_KEY_9},
         "Vset 99999 V is outside " + accepted},
        {{GDK_KEY_a, GDK_KEY_b, GDK_KEY_c}, "Vset \"abc\" is not a number; it takes " + accepted},
    };
    for (const auto& [keys, text] : refused) {
        SCOPED_TRACE(text);
        bool asked = false;
        const qvtest::cScript watch(
            [&] {
                asked = answerDialog("Please Confirm", answer::escapeKey);
                return asked;
            },
            [] {});
        typeIntoCell("Vset [V]", static_cast<unsigned>(output), keys);
        qvtest::typeKey(window->getGtkWidget(), GDK_KEY_Return);
        ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return statusLine->getMessageText() == text; }))
            << statusLine->getMessageText();
        int ticks = 0;
        ASSERT_TRUE(tickUntil([&] { return ++ticks > 3; }));
        EXPECT_FALSE(asked);
        EXPECT_DOUBLE_EQ(agentValue(*agent, vset), before);
    }

    bool asked = false;
    const qvtest::cScript confirm(
        [&] {
            asked = answerDialog("Please Confirm", answer::returnKey);
            return asked;
        },
        [] {
            if (GtkWidget* dialog = qvtest::findWindowTitled("Please Confirm"))
                gtk_widget_destroy(dialog);
        });
    typeIntoCell("Vset [V]", static_cast<unsigned>(output), {GDK_KEY_7, GDK_KEY_period, GDK_KEY_5});
    qvtest::typeKey(window->getGtkWidget(), GDK_KEY_Return);
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return confirm.finished(); }));
    EXPECT_TRUE(asked);
    ASSERT_TRUE(tickUntil([&] { return agentValue(*agent, vset) == 7.5; }));
}

// "Password Protected": the right text with a blank around it or in other letter case is
// refused (the value stays as snmpget reads it), the right one writes; the characters
// show masked.
TEST_F(ControlWindow, ProtectedValueNeedsTheExactPassword)
{
    ASSERT_TRUE(tickUntil([this] { return rowOfOutput(1) >= 0; }));
    ASSERT_TRUE(model().accessPassword.setPassword("Sesame"));
    ASSERT_FALSE(model().managedDevices.empty());
    qv3::cDevice* crate = model().managedDevices[0];
    const std::string fanOid = ".1.3.6.1.4.1.88213.1.7.6.0";
    const double before = agentValue(*agent, fanOid);
    ASSERT_FALSE(std::isnan(before));
    const auto writeFanSpeed = [&](const std::string& typed, bool checkMask) {
        qv3::cDeviceProperty fan;
        fan.clear();
        fan.type = static_cast<qv3::deviceProperty::property_type>(449);
        fan.deviceId = static_cast<int>(crate->deviceId);
        // The object's address below the crate's base (the enterprise number).
        fan.oidSuffix = {1, 7, 6, 0};
        fan.dataType = qv3::deviceProperty::data_int;
        fan.integerValue = 1500;
        cVcuAction write(222, fan);
        bool asked = false;
        qvtest::cScript script(
            [&] {
                GtkWidget* dialog = qvtest::findWindowTitled("Password Protected");
                if (dialog == nullptr)
                    return false;
                GtkEntry* entry = focusedEntry(dialog);
                if (entry == nullptr)
                    return false;
                EXPECT_FALSE(gtk_entry_get_visibility(entry));
                if (checkMask) {
                    // Two texts of one length look the same: only the mask shows.
                    GdkWindow* shown = gtk_widget_get_window(GTK_WIDGET(entry));
                    std::vector<unsigned> pictures[2];
                    const char* texts[] = {"WWWWWW", "iiiiii"};
                    for (int k = 0; k < 2; ++k) {
                        gtk_entry_set_text(entry, texts[k]);
                        gdk_window_process_updates(shown, TRUE);
                        qvtest::cScreenShot shot(shown);
                        for (int y = 0; y < shot.height; ++y)
                            for (int x = 0; x < shot.width; ++x)
                                pictures[k].push_back(shot.pixel(x, y));
                    }
                    EXPECT_FALSE(pictures[0].empty());
                    EXPECT_EQ(pictures[0], pictures[1]);
                }
                gtk_entry_set_text(entry, typed.c_str());
                asked = true;
                qvtest::typeKey(dialog, GDK_KEY_Return);
                return true;
            },
            [] {
                if (GtkWidget* dialog = qvtest::findWindowTitled("Password Protected"))
                    gtk_widget_destroy(dialog);
            });
        window->getController()->vcuVirtualCallBack(write);
        EXPECT_TRUE(script.finished());
        EXPECT_FALSE(script.timedOut());
        EXPECT_TRUE(asked);
    };
    for (const char* wrong : {" Sesame", "Sesame ", "sesame", "SESAME"}) {
        SCOPED_TRACE(wrong);
        writeFanSpeed(wrong, std::string(wrong) == " Sesame");
        EXPECT_FALSE(model().flagAccessGranted);
        int ticks = 0;
        ASSERT_TRUE(tickUntil([&] { return ++ticks > 2; }));
        EXPECT_DOUBLE_EQ(agentValue(*agent, fanOid), before);
    }
    writeFanSpeed("Sesame", false);
    EXPECT_TRUE(model().flagAccessGranted);
    ASSERT_TRUE(tickUntil([&] { return agentValue(*agent, fanOid) == 1500; }));
}

// Opens one of the three dialogs from its command handler or its timer.
class cDialogOpener : public qvtest::cRecordingWidget
{
public:
    static constexpr long commandOpen = 4711;
    static constexpr long timerOpen = 4712;

    cDialogOpener(gtkQvWidget* parent, cVcuGuiMainData& data)
        : cRecordingWidget(parent), model(data)
    {
        insertTimerEvent(timerOpen);
    }
    void on_commandEvent(long id) override
    {
        if (id == commandOpen)
            open();
    }
    void on_timerEvent(long id) override
    {
        if (id == timerOpen)
            open();
    }
    void open()
    {
        gtkGenericDialog* dialog = nullptr;
        cVcuAction remove(278);
        switch (kind) {
        case 0:
            dialog = new cPlentaConfirmDialog(this, model, remove);
            break;
        case 1:
            dialog = new cPlentaPasswordDialog(this, model, "This value is protected.");
            break;
        default:
            dialog = new cVcuAccessPasswordDialog(this, model);
            break;
        }
        showGenericDialogModal(dialog);
        ++closed;
    }

    cVcuGuiMainData& model;
    int kind = 0;
    int closed = 0;
};

// Each dialog, opened from a command handler and from a timer, closes with Ok, Cancel,
// Return and Escape within a second.
TEST_F(ControlWindow, DialogsCloseWithEveryAnswer)
{
    auto* opener = new cDialogOpener(window->getController(), model());
    const char* titles[] = {"Please Confirm", "Password Protected", "Access Password"};
    ASSERT_TRUE(model().accessPassword.setPassword("Sesame"));
    for (int kind = 0; kind < 3; ++kind) {
        for (answer how : {answer::ok, answer::cancel, answer::returnKey, answer::escapeKey}) {
            if (kind == 1 && how == answer::cancel)
                continue;  // "Password Protected" has "Ok" only
            for (bool fromTimer : {false, true}) {
                SCOPED_TRACE(std::string(titles[kind]) + " " + std::to_string(int(how)) +
                             (fromTimer ? " timer" : " command"));
                opener->kind = kind;
                const int closedBefore = opener->closed;
                // The Access Password dialog stays open on Ok with empty fields (it says
                // why): Escape then closes it.
                const bool staysOpen = kind == 2 && (how == answer::ok || how == answer::returnKey);
                bool answered = false;
                qvtest::cScript script(
                    [&] {
                        GtkWidget* dialog = qvtest::findWindowTitled(titles[kind]);
                        if (dialog == nullptr)
                            return false;
                        if (!answered) {
                            answered = answerDialog(titles[kind], how);
                            return answered && !staysOpen;
                        }
                        qvtest::typeKey(dialog, GDK_KEY_Escape);
                        return true;
                    },
                    [&] {
                        if (GtkWidget* dialog = qvtest::findWindowTitled(titles[kind]))
                            gtk_widget_destroy(dialog);
                    },
                    1000);
                if (fromTimer) {
                    opener->startEventTimer(cDialogOpener::timerOpen, 10, true);
                    clock->advance(20);
                } else {
                    opener->insertCommandEvent(cDialogOpener::commandOpen);
                }
                ASSERT_TRUE(
                    qvtest::runMainLoopUntil([&] { return opener->closed > closedBefore; }));
                EXPECT_FALSE(script.timedOut());
                EXPECT_EQ(qvtest::findWindowTitled(titles[kind]), nullptr);
            }
        }
    }
}

TEST_F(ControlWindow, ChannelListPageShowsTheSystemThenTheCrate)
{
    cVcuGenericPage& page = *window->getController()->getChannelListPage();
    EXPECT_EQ(page.getPageType(), vcu::page_channel_list);
    // The system level without a device: the system commands and the profile entry.
    cQvGtkBitmapButtonBar& bar = *page.getButtonBar();
    ASSERT_EQ(bar.size(), 4u);
    EXPECT_EQ(bar[0]->eventId, 15029);
    EXPECT_EQ(bar[3]->eventId, 15059);

    qv3::cVcuPageHeader& header = *page.getBody()->getHeader();
    EXPECT_EQ(header.getHeader(), "System");

    // The first tick restores the crate; the list shows it with its rows, and the ticks lay
    // the body panel out.
    ASSERT_TRUE(tickUntil([this] { return rowOfOutput(1) >= 0; }));
    ASSERT_EQ(model().managedDevices.size(), 1u);
    // The header follows on a tick of its own when the machine is slow.
    const std::string crateName = model().managedDevices.front()->getDeviceName();
    EXPECT_TRUE(tickUntil([&] { return header.getHeader() == crateName; })) << header.getHeader();

    // The header band on the screen.
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
        header.eventuallyRedraw(true, false);
        return header.checkWidgetIsShown() && !header.flagRedrawRequired;
    }));
    ASSERT_TRUE(qvtest::drainMainLoop());
    int width = 0;
    int height = 0;
    header.getWidgetSize(width, height);
    ASSERT_GT(width, 20);
    qvtest::cScreenShot shot(header.getDrawableWindow());
    // srgb(44,86,149) as 0x00BBGGRR, in the top margin and at the right end.
    EXPECT_EQ(shot.pixel(2, 1), 0x95562Cu);
    EXPECT_EQ(shot.pixel(width - 3, height / 2), 0x95562Cu);
}

// ---- the notebook, the tool bar, preferences and package folders in the window --------------

std::vector<std::string> tabTexts(cVcuTabs& tabs)
{
    std::vector<std::string> texts;
    for (int i = 0; i < tabs.getNbOfNotebookPages(); ++i)
        texts.push_back(tabs.getNotebookPageText(i));
    return texts;
}

// The first tabs in their order with numbers from 110, the channel list in front after
// start-up (the default tab: the connections tab, then the overview on the channel list),
// and its tool bar button greyed.
TEST_F(ControlWindow, FirstTabsWithTheChannelListInFront)
{
    cVcuTabs& tabs = *window->getController()->getNotebook();
    EXPECT_EQ(tabTexts(tabs), (std::vector<std::string>{"Connection", "Channel List", "Properties",
                                                        "Messages", "File Logger", "Flags"}));
    const cVcuGenericPage* ordered[] = {tabs.getConnectionsPage(), tabs.getChannelListPage(),
                                        tabs.getPropertiesPage(),  tabs.getMessagesPage(),
                                        tabs.getFileLoggerPage(),  tabs.getFlagsPage()};
    for (uint32_t i = 0; i < 6; ++i) {
        ASSERT_NE(ordered[i], nullptr) << i;
        EXPECT_EQ(ordered[i]->getGenericPageUniqueId(), 110 + i);
        int index = -1;
        EXPECT_TRUE(tabs.getNotebookPageIndex(const_cast<cVcuGenericPage*>(ordered[i]), index));
        EXPECT_EQ(index, static_cast<int>(i));
    }
    EXPECT_EQ(tabs.getCurrentNotebookPage(), tabs.getChannelListPage());
    EXPECT_TRUE(model().shownTabFlags[vcuGuiMainData::tab_channel_list]);
    cVcuToolBar& bar = *window->getController()->getToolBar();
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !bar.getFlagButtonEnabled(11132); }));
    EXPECT_TRUE(bar.getFlagButtonEnabled(11113));
}

// "Show Configuration" clicked from outside opens the Configuration tab and greys itself;
// an accepted interval of 100 ms is stored as 500 and saved by the ticks the test drives.
TEST_F(ControlWindow, ConfigurationTabFromTheToolBarAndAcceptedInterval)
{
    cVcuTabs& tabs = *window->getController()->getNotebook();
    cVcuToolBar& bar = *window->getController()->getToolBar();
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
        bar.eventuallyRedraw(true, false);
        return bar.checkWidgetIsShown() && !bar.flagRedrawRequired;
    }));
    ASSERT_TRUE(qvtest::drainMainLoop());
    cQvGtkBitmapButton* button = bar.findButton(11113);
    ASSERT_NE(button, nullptr);
    // The pointer enters the bar first, then moves onto the window-less button.
    const std::string barWindow = qvtest::xWindowId(bar.getDrawableWindow());
    ASSERT_TRUE(qvtest::runXdotool(
        {"mousemove", "--sync", "--window", barWindow, std::to_string(button->posX + 2),
         std::to_string(button->posY + 2), "mousemove", "--sync", "--window", barWindow,
         std::to_string(button->posX + button->width / 2),
         std::to_string(button->posY + button->height / 2), "click", "1"}));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return tabs.getPreferencesPage() != nullptr; }));
    cVcuConfigurePage& page = *tabs.getPreferencesPage();
    EXPECT_EQ(tabs.getCurrentNotebookPage(), &page);
    EXPECT_EQ(tabTexts(tabs).back(), "Configuration");
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !bar.getFlagButtonEnabled(11113); }));
    EXPECT_TRUE(bar.getFlagButtonEnabled(11132));

    const auto savedInterval = [this] {
        const std::string printed = runCommand(QV_CONTROL_CONFIG);
        const std::string key = "updateTimerInterval: ";
        const size_t at = printed.find(key);
        return at == std::string::npos
                   ? std::string()
                   : printed.substr(at + key.size(), printed.find('\n', at) - at - key.size());
    };
    cVcuConfigureTreeGrid& grid = *page.getGrid();
    const std::vector<std::string> names = grid.getRowNames();
    const auto row = static_cast<unsigned>(
        std::find(names.begin(), names.end(), "Update timer interval [ms]") - names.begin());
    for (const auto& [typed, stored] :
         std::vector<std::pair<std::string, std::string>>{{"1500", "1500"}, {"100", "500"}}) {
        // The tab is shown again from the tool bar for the second round.
        bar.on_commandEvent(11113);
        ASSERT_EQ(tabs.getCurrentNotebookPage(), &page);
        grid.treeGridVirtualSetStringValue(1, row, typed);
        page.on_commandEvent(10013);
        EXPECT_EQ(std::to_string(model().updateTimerInterval), stored);
        int index = -1;
        EXPECT_FALSE(tabs.getNotebookPageIndex(&page, index)) << "accepting closes the tab";
        ASSERT_TRUE(tickUntil([&] {
            return !model().flagConfigurationChanged &&
                   !window->getController()->getConfigurationSaver().checkSaveThreadRunning() &&
                   savedInterval() == stored;
        })) << savedInterval();
    }
}

// Package folders under a package root of the test's own: only "documentation" there.
class PackageFolders : public ControlWindow
{
protected:
    void SetUp() override
    {
        ControlWindow::SetUp();
        if (HasFatalFailure())
            return;
        package.makeDirectory("bin");
        package.writeFile("plenta-lv-hv.package", "");
        package.makeDirectory("documentation");
        package.makeDirectory("documentation/pages");
        package.writeFile("documentation/plenta-lv-hv-user-guide.pdf", "%PDF guide");
        package.writeFile("documentation/pages/one.txt", "one");
        model().executablePath = package / "bin/qv_control";
    }
    std::vector<std::string> messagesSince(size_t first)
    {
        std::vector<std::string> texts;
        size_t i = 0;
        for (const vcuGuiMainData::cMessage& message : model().messages) {
            if (i++ >= first)
                texts.push_back(message.text);
        }
        return texts;
    }
    cPlentaLvHvMainController& controller() { return *window->getController(); }

    qvtest::cTemporaryDirectory package;
    qvtest::cTemporaryDirectory destination;
};

TEST_F(PackageFolders, OnlyTheDocumentationIsCopied)
{
    const std::string documentation = package / "documentation";
    EXPECT_EQ(model().getDocumentationLocation(), documentation);
    EXPECT_EQ(model().getExamplesLocation(), "");
    EXPECT_EQ(model().getUserGuideLocation(), documentation + "/plenta-lv-hv-user-guide.pdf");
    size_t before = model().messages.size();
    controller().extractApplicationDataTo(destination.path());
    EXPECT_EQ(messagesSince(before),
              (std::vector<std::string>{"Copied \"" + documentation + "\" to \"" +
                                        destination.path() + "\"."}));
    EXPECT_EQ(qvtest::readWholeFile(destination / "documentation/pages/one.txt"), "one");
    EXPECT_FALSE(qv3::cQvFilePath(destination / "examples").exists());
    EXPECT_FALSE(qv3::cQvFilePath(destination / "platform").exists());

    before = model().messages.size();
    controller().extractPdfDocTo(destination / "guide.pdf");
    EXPECT_EQ(messagesSince(before),
              (std::vector<std::string>{"Copied \"plenta-lv-hv-user-guide.pdf\" to \"" +
                                        destination.path() + "\"."}));
    EXPECT_EQ(qvtest::readWholeFile(destination / "guide.pdf"), "%PDF guide");
}

// Without a known program location, or without the marker file, nothing is found (and no
// folder at the file system's root is taken for a package folder).
TEST_F(PackageFolders, UnknownLocationFindsNothing)
{
    for (const std::string& program :
         {std::string(), std::string("qv_control"), std::string("/qv_control"),
          std::string("/bin/qv_control")}) {
        model().executablePath = program;
        EXPECT_EQ(model().getDocumentationLocation(), "") << program;
        EXPECT_EQ(model().getPackageRoot(), "") << program;
    }
    model().executablePath = package / "bin/qv_control";
    ASSERT_TRUE(qv3::cQvFilePath(package / "plenta-lv-hv.package").deleteFile());
    EXPECT_EQ(model().getDocumentationLocation(), "");
    const size_t before = model().messages.size();
    controller().extractApplicationDataTo(destination.path());
    EXPECT_EQ(model().messages.size(), before);
}

// A destination inside a copied folder copies nothing; links are skipped; an existing file
// is replaced only after a Yes, and the error names how many files failed.
TEST_F(PackageFolders, DestinationLinksAndExistingFiles)
{
    const std::string documentation = package / "documentation";
    size_t before = model().messages.size();
    controller().extractApplicationDataTo(documentation + "/pages");
    std::vector<std::string> texts = messagesSince(before);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("Failed to copy \"" + documentation + "\" to \"", 0), 0u) << texts[0];
    EXPECT_FALSE(qv3::cQvFilePath(documentation + "/pages/documentation").exists());

    ASSERT_EQ(::symlink("/etc/hostname", (documentation + "/link.txt").c_str()), 0);
    destination.makeDirectory("documentation");
    destination.writeFile("documentation/plenta-lv-hv-user-guide.pdf", "mine");
    for (const auto& [answer, kept] :
         std::vector<std::pair<int, bool>>{{GTK_RESPONSE_NO, true}, {GTK_RESPONSE_YES, false}}) {
        SCOPED_TRACE(answer);
        // Every question of the run gets the answer.
        std::vector<std::string> asked;
        qvtest::cScript script(
            [&, answer = answer] {
                if (GtkWidget* box = qvtest::findVisibleToplevel(GTK_TYPE_MESSAGE_DIALOG)) {
                    gchar* text = nullptr;
                    g_object_get(G_OBJECT(box), "text", &text, nullptr);
                    asked.push_back(text != nullptr ? text : "");
                    g_free(text);
                    gtk_dialog_response(GTK_DIALOG(box), answer);
                }
                return false;
            },
            [] {});
        before = model().messages.size();
        controller().extractApplicationDataTo(destination.path());
        // The guide on the first run; the guide and the page the first run copied then.
        ASSERT_EQ(asked.size(), answer == GTK_RESPONSE_NO ? 1u : 2u);
        const std::string guide = destination / "documentation/plenta-lv-hv-user-guide.pdf";
        EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [&guide](const std::string& text) {
            return text.find(guide) != std::string::npos;
        }));
        EXPECT_EQ(qvtest::readWholeFile(destination / "documentation/plenta-lv-hv-user-guide.pdf"),
                  kept ? "mine" : "%PDF guide");
        EXPECT_FALSE(qv3::cQvFilePath(destination / "documentation/link.txt").exists());
        EXPECT_EQ(messagesSince(before),
                  (std::vector<std::string>{"Copied \"" + documentation + "\" to \"" +
                                            destination.path() + "\"."}));
    }

    // A file that cannot be written is counted: a folder stands where it would go.
    ASSERT_TRUE(qv3::cQvFilePath(destination / "documentation/pages/one.txt").deleteFile());
    destination.makeDirectory("documentation/pages/one.txt");
    before = model().messages.size();
    {
        qvtest::cScript yes(
            [] {
                if (GtkWidget* box = qvtest::findVisibleToplevel(GTK_TYPE_MESSAGE_DIALOG))
                    gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_YES);
                return false;  // every question of the run
            },
            [] {});
        controller().extractApplicationDataTo(destination.path());
    }
    EXPECT_EQ(messagesSince(before),
              (std::vector<std::string>{"Failed to copy \"" + documentation + "\" to \"" +
                                        destination.path() + "\": 1 of 2 files failed."}));
}

// A status bit set in the emulated crate turns its flag cell red within one tick of the
// crate reporting it, and the status line's badge with it.
TEST_F(ControlWindow, CrateStatusBitReachesFlagGridAndStatusLine)
{
    struct cNobody : cVcuVirtual
    {
        bool vcuVirtualCallBack(cVcuAction&) override { return true; }
    } nobody;
    ASSERT_TRUE(tickUntil([this] { return rowOfOutput(1) >= 0; }));
    ASSERT_FALSE(model().managedDevices.empty());
    const auto crate = static_cast<int64_t>(model().managedDevices.front()->deviceId);
    auto* flags = new gtkQvTopWidget(*root, nullptr, 1250, 300);
    auto* grid = new cVcuFlagSpreadSheet(flags, model(), nobody);
    flags->setContents("flags", grid);
    cVcuAction show(304);
    show.setIntArgument(crate, 0);
    ASSERT_TRUE(grid->executeAction(show));
    cVcuTextStatusFlags& line = *window->getController()->getStatusFlags();
    line.executeAction(show);
    gtk_widget_show_all(flags->getGtkWidget());

    // Main on and main inhibit (BITS 0 and 1 of the crate status).
    ASSERT_TRUE(agent->set(".1.3.6.1.4.1.88213.1.1.2.0", "x", "C0"));
    const auto inhibitBadge = [&line] {
        for (const qv3::cDeviceProperty& badge : line.getBadgeRow()->getBadges())
            if (static_cast<int>(badge.type) == 391)
                return true;
        return false;
    };
    ASSERT_TRUE(tickUntil(inhibitBadge));
    cVcuAction tick(301);
    grid->executeAction(tick);
    unsigned cellRow = 0;
    unsigned cellColumn = 0;
    bool found = false;
    for (unsigned r = 0; r < grid->getRows().size() && !found; ++r)
        for (unsigned c = 0; c < grid->getRows()[r].cells.size() && !found; ++c)
            if (static_cast<int>(grid->getRows()[r].cells[c].type) == 391) {
                cellRow = r;
                cellColumn = c;
                found = true;
            }
    ASSERT_TRUE(found);
    wxTreeGridDataWindowImpl* data = grid->getDataWindow();
    ASSERT_TRUE(qvtest::runMainLoopUntil([data] {
        data->eventuallyRedraw(true, false);
        return data->checkWidgetIsShown() && !data->flagRedrawRequired;
    }));
    ASSERT_TRUE(qvtest::drainMainLoop());
    grid->computeEffectiveColXStartPositions();
    int viewX = 0;
    int viewY = 0;
    data->getWidgetViewStart(viewX, viewY);
    {
        qvtest::cScreenShot shot(data->getDrawableWindow());
        EXPECT_EQ(shot.pixel(static_cast<int>(grid->colXStart[cellColumn]) + 2 - viewX,
                             static_cast<int>(cellRow) * grid->rowHeight + 3 - viewY),
                  0x0000FFu);
    }
    cVcuStatusFlagWidget* badges = line.getBadgeRow();
    unsigned box = 0;
    unsigned text = 0;
    for (const qv3::cDeviceProperty& badge : badges->getBadges())
        if (static_cast<int>(badge.type) == 391)
            badges->getBadgeColours(badge.status, box, text);
    EXPECT_EQ(box & 0xFFFFFFu, 0x0000FFu);
    delete flags;
}

// The hardware browser on the emulated crate: "System", the crate opened with its two
// slots, a slot opened by its expander lists its eight channels; a double click on a
// channel (xdotool on the screen) shows that channel's details, and the shown channel's row
// is drawn in the highlight colour once the browser is asked to select it.
TEST_F(ControlWindow, HardwareBrowserListsTheCrateAndOpensChannelDetails)
{
    cVcuGenericPage& browserPage = *window->getController()->getHardwareBrowser();
    cVcuMainTreeGrid* tree = nullptr;
    for (gtkQvWidget* child : browserPage.getBody()->childWidgets())
        if (auto* found = dynamic_cast<cVcuMainTreeGrid*>(child))
            tree = found;
    ASSERT_NE(tree, nullptr);
    const auto rowOf = [tree](int type, int module, int channel) {
        const auto& rows = tree->getRows();
        for (unsigned i = 0; i < rows.size(); ++i)
            if (rows[i].type == type && rows[i].moduleIndex == module &&
                rows[i].channelIndex == channel)
                return static_cast<int>(i);
        return -1;
    };
    ASSERT_TRUE(tickUntil([&] { return rowOf(38, 1, -1) >= 0; }));
    ASSERT_FALSE(model().managedDevices.empty());
    const int crate = static_cast<int>(model().managedDevices.front()->deviceId);
    {
        const auto& rows = tree->getRows();
        ASSERT_GE(rows.size(), 4u);
        EXPECT_EQ(rows[0].type, 23);
        EXPECT_EQ(std::string(tree->treeGridVirtualGetValue(0, 0)), "System");
        EXPECT_EQ(rows[1].type, 29);
        EXPECT_EQ(rows[1].deviceId, crate);
        EXPECT_EQ(rows[2].type, 38);
        EXPECT_EQ(rows[3].type, 38);
    }
    const int slot = rowOf(38, 0, -1);
    ASSERT_GE(slot, 0);
    tree->expanderActivatedByUser(static_cast<unsigned>(tree->getRows()[slot].expanderIndex));
    // The channels in their order, each under its output's index in the crate.
    const auto channelRows = [tree] {
        std::vector<int> found;
        const auto& rows = tree->getRows();
        for (unsigned i = 0; i < rows.size(); ++i)
            if (rows[i].type == 41 && rows[i].moduleIndex == 0)
                found.push_back(static_cast<int>(i));
        return found;
    };
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return channelRows().size() == 8u; }));
    const std::vector<int> channels = channelRows();
    for (unsigned i = 0; i < channels.size(); ++i) {
        const qv3::cDeviceProperty& row = tree->getRows()[channels[i]];
        EXPECT_EQ(std::string(row.name), "Channel " + std::to_string(i));
        EXPECT_EQ(row.deviceId, crate);
        EXPECT_GT(channels[i], slot);
        EXPECT_TRUE(i == 0 || channels[i] > channels[i - 1]);
    }
    // The second slot stays closed.
    for (const qv3::cDeviceProperty& row : tree->getRows())
        EXPECT_FALSE(row.type == 41 && row.moduleIndex == 1);

    // Painted: the rows are on the screen.
    wxTreeGridDataWindowImpl* data = tree->getDataWindow();
    ASSERT_TRUE(qvtest::runMainLoopUntil([data] {
        data->eventuallyRedraw(true, false);
        return data->checkWidgetIsShown() && !data->flagRedrawRequired;
    }));
    ASSERT_TRUE(qvtest::drainMainLoop());
    const int channelRow = channels[2];
    const int output = tree->getRows()[channelRow].channelIndex;
    const int neighbourRow = channels[3];
    int viewX = 0;
    int viewY = 0;
    data->getWidgetViewStart(viewX, viewY);
    const int rowHeight = tree->rowHeight;
    const int x = 40 - viewX;
    const int y = channelRow * rowHeight + rowHeight / 2 - viewY;

    // A double click on the channel: its details are shown (the status line follows them).
    cVcuTextStatusFlags& line = *window->getController()->getStatusFlags();
    ASSERT_NE(line.getPageContents().pageType, vcu::page_channel);
    ASSERT_TRUE(
        qvtest::runXdotool({"mousemove", "--window", qvtest::xWindowId(data->getDrawableWindow()),
                            std::to_string(x), std::to_string(y), "click", "--repeat", "2", "1"}));
    ASSERT_TRUE(qvtest::runMainLoopUntil(
        [&line] { return line.getPageContents().pageType == vcu::page_channel; }));
    EXPECT_EQ(line.getPageContents().crate, static_cast<uint32_t>(crate));
    EXPECT_EQ(line.getPageContents().module, 0u);
    EXPECT_EQ(line.getPageContents().channel, static_cast<uint32_t>(output));

    // The shown channel selected in the browser (as the tabs ask for it): its row is drawn in
    // srgb(44,86,149), a neighbour is not.
    cVcuAction select(325);
    select.intArguments = {crate, 0, output};
    window->getController()->executeAction(select);
    const auto pixelOfRow = [&](int row) {
        data->getWidgetViewStart(viewX, viewY);
        qvtest::cScreenShot shot(data->getDrawableWindow());
        return shot.pixel(2 - viewX, row * rowHeight + 2 - viewY);
    };
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
        data->eventuallyRedraw(true, false);
        return !data->flagRedrawRequired && pixelOfRow(channelRow) == 0x95562Cu;
    })) << std::hex
        << pixelOfRow(channelRow);
    EXPECT_NE(pixelOfRow(neighbourRow), 0x95562Cu);
}

// ---- the program out of process ----------------------------------------------------------

// The top-level window of the program, found with xdotool by its title; 0 when none.
unsigned long findProgramWindow()
{
    const auto limit = clock_type::now() + generous;
    while (clock_type::now() < limit) {
        std::istringstream found(runCommand("xdotool search --name Plenta"));
        unsigned long id = 0;
        if (found >> id)
            return id;
    }
    return 0;
}

// Asks the window to close as a window manager does: a WM_DELETE_WINDOW client message.
bool sendWindowManagerClose(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return sent != 0;
}

// Pixels of the window in the colour (0x00BBGGRR).
unsigned countPixels(unsigned long window, unsigned colour)
{
    GdkWindow* foreign = gdk_window_foreign_new(static_cast<GdkNativeWindow>(window));
    if (foreign == nullptr)
        return 0;
    unsigned count = 0;
    {
        qvtest::cScreenShot shot(foreign);
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x)
                count += shot.pixel(x, y) == colour ? 1 : 0;
        }
    }
    g_object_unref(foreign);
    return count;
}

class ControlProgram : public qvtest::cGtkTest
{
protected:
    // Starts the program; its exit status follows its output as "status=N".
    void start()
    {
        errors = std::string(getenv("HOME")) + "/qv_control_errors.txt";
        ASSERT_EQ(program.launch("sh -c \"" + std::string(QV_CONTROL_PROGRAM) + " >/dev/null 2>" +
                                 errors + "; echo status=$?\""),
                  0);
        windowId = findProgramWindow();
        ASSERT_NE(windowId, 0u);
    }
    // The crate's channels are listed: the outputs' "Switched Off" cells are on the screen.
    bool waitConnected()
    {
        const unsigned grey = root->getSystemColor(15) & 0xFFFFFFu;
        const auto limit = clock_type::now() + generous;
        while (clock_type::now() < limit) {
            if (countPixels(windowId, grey) > 2000)
                return true;
            qvtest::runMainLoopUntil([] { return false; }, 50);
        }
        return false;
    }
    // Closes it as a window manager does; it ends with status 0. The limit only tells an
    // ending from a hang: on a loaded machine the shut-down (saving, stopping the device
    // threads, tearing the window down) takes seconds of wall time for ~0.1 s of work.
    void close()
    {
        ASSERT_TRUE(sendWindowManagerClose(windowId));
        program.timeoutSeconds = static_cast<int>(generous.count());
        ASSERT_EQ(program.waitForCompletion(), 0);
        EXPECT_NE(std::string(program.output).find("status=0"), std::string::npos)
            << program.output << qvtest::readWholeFile(errors);
    }

    qv3::cExecuteWrapperLauncher program;
    unsigned long windowId = 0;
    std::string errors;  // the program's standard error
};

TEST_F(ControlProgram, ClosesLikeAWindowManagerAsksAndReconnects)
{
    cCrateAgent agent;
    ASSERT_TRUE(agent.ready);
    cSeededHome home(agent.port);
    ASSERT_TRUE(home.seeded);

    start();
    ASSERT_TRUE(waitConnected());
    const std::string id = std::to_string(windowId);
    EXPECT_TRUE(qvtest::runXdotool({"mousemove", "--window", id, "400", "120", "click", "1"}));
    EXPECT_TRUE(qvtest::runXdotool({"key", "--window", id, "Down", "Up"}));
    close();

    // Both records read back as the program left them.
    std::vector<uint64_t> settingsIds;
    std::vector<uint64_t> deviceIds;
    {
        qv3::cDataBaseInterface db(home.fileName(), qv3::sqliteDataBaseInterface::open_read_only);
        db.getDataBaseInterfaceContents().getEntriesForType(100, settingsIds);
        db.getDataBaseInterfaceContents().getEntriesForType(101, deviceIds);
    }
    ASSERT_EQ(settingsIds.size(), 1u);
    ASSERT_EQ(deviceIds.size(), 1u);
    qvtest::cRawDataBase raw(home.fileName());
    std::string bytes;
    ASSERT_TRUE(raw.getBlob("perm_data", static_cast<int64_t>(settingsIds[0]), bytes));
    cVcuGuiMainData model;
    qv3::cDataBaseSerializer record;
    record.setBufferString(bytes);
    model.deserialize(record);
    EXPECT_TRUE(model.flagReconnectAutomatically);
    EXPECT_EQ(model.topWindowWidth, 1000);
    ASSERT_TRUE(raw.getBlob("perm_data", static_cast<int64_t>(deviceIds[0]), bytes));
    qv3::cDataBaseSerializer devices;
    devices.setBufferString(bytes);
    model.qv3::cVcuMainData::deserialize(devices);
    ASSERT_EQ(model.restoreDevices.size(), 1u);
    EXPECT_EQ(model.restoreDevices[0].getConnectionAsShownString(),
              "snmp://127.0.0.1:" + std::to_string(agent.port));

    // A restart reconnects to the saved crate.
    start();
    EXPECT_TRUE(waitConnected());
    close();
}

}  // namespace

}  // namespace control_window_test
