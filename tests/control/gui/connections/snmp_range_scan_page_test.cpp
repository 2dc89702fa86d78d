// The SNMP address-range scan page, which this edition does not create, in process inside
// the loopback-only network namespace: its defaults, refused ports and ranges, a scan of
// emulated crates on 127.0.0.x that adds and reads each new crate once, an interrupt
// that is reported as such and still sets the buttons back, and a found crate added to the
// controlled devices from the hardware tree's menu through the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "control/gui/connections/vcu_connections_command.h"
#include "control/gui/model_glue/vcu_virtual_with_thread_queue.h"
#include "control/core/device.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "support/gtk/gtk_answers.h"
#include "support/gtk/gtk_test.h"
#include "../support/crate_agent_process.h"
#include "../support/recording_owner.h"
#include "connections_tab_window.h"

namespace snmp_range_scan_page_test
{

namespace
{

// The page with its inbox; counts the worker's answers to its read requests.
class cCountingRangePage : public cVcuConnectionsCommand
{
public:
    using cVcuConnectionsCommand::cVcuConnectionsCommand;
    void executeCallBackActionFromThread(cVcuAction& action)
    {
        if (action.commandId == 394 || action.commandId == 395)
            ++readAnswers;
        cVcuConnectionsCommand::executeCallBackActionFromThread(action);
    }
    int readAnswers = 0;
};
using cRangePage = cVcuVirtualWithTreadQueue<cCountingRangePage>;

class SnmpRangeScanPage : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        // An edition that shows the page; its defaults are the shipped ones.
        model.setFlagUsedInBrantelControl(true);
        model.flagStarted = true;
        top = new gtkQvTopWidget(*root, nullptr, 900, 300);
        page = new cRangePage(top, model, owner);
    }
    void TearDown() override
    {
        delete top;
        cGtkTest::TearDown();
    }
    void run(uint32_t code)
    {
        cVcuAction action(code);
        EXPECT_FALSE(page->executeAction(action));
    }
    void setRange(const std::string& first, const std::string& last, const std::string& port)
    {
        page->getFirstAddressEdit()->setText(first);
        page->getLastAddressEdit()->setText(last);
        page->getPortEdit()->setText(port);
        page->getCommunityEdit()->setText("wenkor");
    }
    bool editsEnabled() const
    {
        return page->getFirstAddressEdit()->checkWidgetIsEnabled() &&
               page->getLastAddressEdit()->checkWidgetIsEnabled() &&
               page->getPortEdit()->checkWidgetIsEnabled() &&
               page->getCommunityEdit()->checkWidgetIsEnabled();
    }
    // The frame's buttons back to idle, the run's last report.
    bool scanEnded() const
    {
        return owner.hasText(14, "SNMP port scan completed.") ||
               owner.hasText(14, "SNMP port scan interrupted.");
    }
    // Code and first integer argument of every action that is no message.
    std::vector<std::pair<uint32_t, int64_t>> buttonCalls() const
    {
        std::vector<std::pair<uint32_t, int64_t>> list;
        for (const auto& call : owner.calls())
            if (call.first != 14 && call.first != 395)
                list.push_back(call);
        return list;
    }
    int64_t levelOf(const std::string& text) const
    {
        for (const cVcuAction& action : owner.actions)
            if (action.commandId == 14 && std::string(action.getStringArgument(0)) == text)
                return action.getIntArgument(0);
        return -1;
    }

    cVcuGuiMainData model;
    qvtest::cRecordingOwner owner;
    gtkQvTopWidget* top = nullptr;
    cRangePage* page = nullptr;
};

using call = std::pair<uint32_t, int64_t>;

// The edits show the range-scan settings; ports no socket can use are refused before
// anything is sent to the frame.
TEST_F(SnmpRangeScanPage, DefaultsAndRefusedPorts)
{
    EXPECT_EQ(page->getFirstAddressEdit()->getText(), "192.168.0.0");
    EXPECT_EQ(page->getLastAddressEdit()->getText(), "192.168.0.200");
    EXPECT_EQ(page->getPortEdit()->getText(), "161");
    EXPECT_EQ(page->getCommunityEdit()->getText(), "tolb");
    for (const char* port : {"0", "65536", "-1", "abc", "", "#10000", "4294967457"}) {
        SCOPED_TRACE(port);
        owner.actions.clear();
        setRange("127.0.0.1", "127.0.0.2", port);
        run(364);
        EXPECT_FALSE(page->getScanner().getFlagRunning());
        EXPECT_EQ(owner.codes(), std::vector<uint32_t>{14});
        EXPECT_EQ(levelOf("The SNMP port must be a number from 1 to 65535."), 2);
        EXPECT_TRUE(editsEnabled());
        EXPECT_EQ(model.scanPort, 161u);
    }
    // A range the scanner refuses: no run, so the buttons return at once.
    owner.actions.clear();
    setRange("127.0.0.5", "127.0.0.4", "#a2");
    run(364);
    EXPECT_FALSE(page->getScanner().getFlagRunning());
    EXPECT_EQ(buttonCalls(),
              (std::vector<call>{{254, -1}, {163, 0}, {153, 1}, {163, 1}, {153, 0}}));
    EXPECT_EQ(model.scanPort, 162u);  // "#a2", hexadecimal
    EXPECT_TRUE(editsEnabled());
    EXPECT_FALSE(owner.hasText(14, "Staring SNMP port scan ..."));
}

// Two crates on 127.0.0.2 and 127.0.0.3: each is added, announced and read once; a second
// scan adds only the crate started since.
TEST_F(SnmpRangeScanPage, ScanAddsAndReadsEachNewCrateOnce)
{
    qvtest::cCrateAgent second("127.0.0.2");
    ASSERT_TRUE(second.ready);
    qvtest::cCrateAgent third("127.0.0.3", second.port);
    ASSERT_TRUE(third.ready);
    const std::string port = std::to_string(second.port);
    setRange("127.0.0.1", "127.0.0.5", port);
    model.flagConfigurationChanged = false;
    run(364);
    EXPECT_FALSE(editsEnabled());
    EXPECT_EQ(buttonCalls(), (std::vector<call>{{254, -1}, {163, 0}, {153, 1}}));
    ASSERT_EQ(owner.texts(14), std::vector<std::string>{"Staring SNMP port scan ..."});
    EXPECT_EQ(levelOf("Staring SNMP port scan ..."), 1);
    EXPECT_EQ(owner.actions.back().getStringArgument(1), "");
    // Stored and to be saved.
    EXPECT_EQ(model.scanRangeStart, "127.0.0.1");
    EXPECT_EQ(model.scanRangeEnd, "127.0.0.5");
    EXPECT_EQ(model.scanPort, second.port);
    EXPECT_EQ(model.scanCommunity, "wenkor");
    EXPECT_TRUE(model.flagConfigurationChanged);

    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return scanEnded(); }, 60000));
    EXPECT_TRUE(owner.hasText(14, "SNMP port scan completed."));
    EXPECT_EQ(levelOf("SNMP port scan completed."), 1);
    EXPECT_TRUE(editsEnabled());
    ASSERT_EQ(model.foundDevices.size(), 2u);
    std::vector<std::string> addresses;
    for (qv3::cDevice* device : model.foundDevices)
        addresses.push_back(device->ipAddress.resolveWildcard());
    // Found in the order the answers come: the two agents answer at the same time.
    std::sort(addresses.begin(), addresses.end());
    EXPECT_EQ(addresses, (std::vector<std::string>{"127.0.0.2", "127.0.0.3"}));
    const std::vector<call> expected = {{254, -1},
                                        {163, 0},
                                        {153, 1},
                                        {256, model.foundDevices[0]->deviceId},
                                        {256, model.foundDevices[1]->deviceId},
                                        {163, 1},
                                        {153, 0}};
    EXPECT_EQ(buttonCalls(), expected);
    // One read per new crate, answered by the worker.
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return page->readAnswers == 2; }, 60000));
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(page->readAnswers, 2);

    // Known crates are not added again; the new one is, and read once.
    qvtest::cCrateAgent fourth("127.0.0.4", second.port);
    ASSERT_TRUE(fourth.ready);
    owner.actions.clear();
    run(364);
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return scanEnded(); }, 60000));
    EXPECT_TRUE(owner.hasText(14, "SNMP port scan completed."));
    ASSERT_EQ(model.foundDevices.size(), 3u);
    EXPECT_EQ(model.foundDevices[2]->ipAddress.resolveWildcard(), "127.0.0.4");
    EXPECT_EQ(owner.count(256), 1u);
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return page->readAnswers == 3; }, 60000));
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(page->readAnswers, 3);
}

// An interrupt enables the edits at once; the end notification sets the buttons back and
// reports the run as interrupted, never as completed. Destroying the page joins a running
// scan without cancelling it.
TEST_F(SnmpRangeScanPage, InterruptIsReportedAndTheButtonsReturn)
{
    setRange("127.0.0.1", "127.0.0.250", std::to_string(qvtest::freeLoopbackUdpPort()));
    run(364);
    ASSERT_TRUE(page->getScanner().getFlagRunning());
    EXPECT_FALSE(editsEnabled());
    owner.actions.clear();
    run(365);
    EXPECT_TRUE(editsEnabled());
    EXPECT_TRUE(owner.actions.empty());  // the buttons wait for the end notification
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return scanEnded(); }));
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(buttonCalls(), (std::vector<call>{{163, 1}, {153, 0}}));
    EXPECT_EQ(owner.texts(14), std::vector<std::string>{"SNMP port scan interrupted."});
    EXPECT_EQ(levelOf("SNMP port scan interrupted."), 2);
    EXPECT_TRUE(editsEnabled());

    run(364);
    ASSERT_TRUE(page->getScanner().getFlagRunning());
    const auto start = std::chrono::steady_clock::now();
    delete page;
    page = nullptr;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// ---- adding a found crate ------------------------------------------------------------------

using SnmpRangeScanWindow = qvtest::cGtkTest;

// The real window with an empty configuration and a connections page on its controller
// whose scanner is the range scan: the crate it finds on 127.0.0.2, once read, shows its
// own state, and its row's menu offers "Add To Controlled Devices" (xdotool's right click),
// which makes it a controlled device whose channels fill the channel list.
TEST_F(SnmpRangeScanWindow, FoundCrateIsAddedFromTheTreeMenu)
{
    qvtest::cCrateAgent agent("127.0.0.2");
    ASSERT_TRUE(agent.ready);
    // This edition's connections body holds the connection-type scanner: the range scan
    // takes its place; the tree is the real one, remembered.
    qvtest::cConnectionsTabWindow<cRangePage> tab;
    ASSERT_NO_FATAL_FAILURE(tab.open(*root));
    cVcuGuiMainData& data = tab.data();
    cRangePage* scan = tab.scanner;

    scan->getFirstAddressEdit()->setText("127.0.0.1");
    scan->getLastAddressEdit()->setText("127.0.0.3");
    scan->getPortEdit()->setText(std::to_string(agent.port));
    scan->getCommunityEdit()->setText("wenkor");
    cVcuAction start(364);
    static_cast<void>(scan->executeAction(start));
    ASSERT_TRUE(qvtest::runMainLoopUntil(
        [&] { return data.foundDevices.size() == 1 && scan->readAnswers > 0; }, 60000));
    const int crateId = static_cast<int>(data.foundDevices[0]->deviceId);
    size_t crateRow = 0;
    ASSERT_TRUE(tab.waitForCrateRowOk(crateId, crateRow));
    EXPECT_TRUE(data.managedDevices.empty());

    // Right click on the crate's row; the menu's one entry is chosen.
    std::vector<std::string> labels;
    qvtest::cScript menuAnswer(
        [&] {
            GtkWidget* menu = qvtest::findOpenMenu();
            if (menu == nullptr)
                return false;
            const std::vector<GtkWidget*> items = qvtest::menuItems(menu);
            for (GtkWidget* item : items)
                labels.push_back(qvtest::menuItemLabel(item));
            if (items.size() == 1)
                gtk_menu_shell_activate_item(GTK_MENU_SHELL(menu), items[0], TRUE);
            else
                gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
            return true;
        },
        [] {
            if (GtkWidget* menu = qvtest::findOpenMenu())
                gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
        });
    ASSERT_TRUE(tab.clickTreeRow(crateRow, "3"));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return menuAnswer.finished(); }));
    EXPECT_FALSE(menuAnswer.timedOut());
    EXPECT_EQ(labels, std::vector<std::string>{"Add To Controlled Devices"});

    // The crate is controlled: a managed copy of its connection, its channels listed.
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return tab.channelRows() == 16; }));
    ASSERT_EQ(data.managedDevices.size(), 1u);
    EXPECT_EQ(data.managedDevices[0]->ipAddress.resolveWildcard(), "127.0.0.2");
    EXPECT_EQ(data.managedDevices[0]->port, agent.port);
    EXPECT_NE(static_cast<int>(data.managedDevices[0]->deviceId), crateId);
}

}  // namespace

}  // namespace snmp_range_scan_page_test
