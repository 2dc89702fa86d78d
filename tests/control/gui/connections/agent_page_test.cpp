// The emulated-instrument page, which this edition does not create, in process: its rows and
// defaults, the known options read from the options text, and Start running the emulated
// crate's agent program (answering snmpget on loopback) until Stop ends it.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "base/system/execute_wrapper_launcher.h"
#include "control/gui/connections/vcu_agent_command.h"
#include "control/gui/pages/vcu_generic_page.h"
#include "control/gui/pages/vcu_generic_page_impl.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "support/gtk/gtk_test.h"
#include "../support/crate_agent_process.h"
#include "../support/recording_owner.h"

namespace agent_page_test
{

namespace
{

using vcuAgentCommand::cAgentOptions;
using vcuAgentCommand::parseAgentOptions;

const char* const defaultOptions = "-r -f -Le -C --rocommunity=\"wenkor\" 127.0.0.1:10161";

// sysDescr of the agent on 127.0.0.1 through the SNMP tools; empty without an answer.
std::string snmpgetSystemDescription(uint16_t port)
{
    qv3::cExecuteWrapperLauncher launcher;
    if (launcher.launch("snmpget -On -Oqv -v2c -c wenkor -t 1 -r 4 127.0.0.1:" +
                        std::to_string(port) + " 1.3.6.1.2.1.1.1.0") != 0)
        return std::string();
    launcher.timeoutSeconds = 60;
    if (launcher.waitForCompletion() != 0) {
        static_cast<void>(launcher.processControl.killProcess());
        return std::string();
    }
    return std::string(launcher.output);
}

class AgentPage : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        model.setFlagUsedInRuvexKx3Kx4Control(true);  // an edition with the page
        model.flagStarted = true;
        cVcuAgentCommand::setAgentProgram(QV_CRATE_AGENT);
        top = new gtkQvTopWidget(*root, nullptr, 600, 500);
        page = new cVcuAgentCommand(top, model, owner);
        grid = page->getGrid();
    }
    void TearDown() override
    {
        delete top;
        cVcuAgentCommand::setAgentProgram(std::string());
        cGtkTest::TearDown();
    }
    bool run(uint32_t code)
    {
        cVcuAction action(code);
        return page->executeAction(action);
    }
    unsigned rowOf(const std::string& name) const
    {
        const std::vector<std::string> names = grid->getRowNames();
        return static_cast<unsigned>(std::find(names.begin(), names.end(), name) - names.begin());
    }
    // As the user picks an entry of an enumeration row.
    void pick(const std::string& row, int64_t index)
    {
        grid->treeGridVirtualSetIntegerValue(1, rowOf(row), index);
    }
    std::string valueOf(const std::string& row)
    {
        return std::string(grid->treeGridVirtualGetValue(1, rowOf(row)));
    }
    std::vector<std::string> slotRows() const
    {
        std::vector<std::string> names = grid->getRowNames();
        names.erase(names.begin(), names.begin() + 5);
        return names;
    }
    // The Start button's last state and tool tip as sent to the frame.
    std::pair<int64_t, std::string> startButton() const
    {
        for (auto it = owner.actions.rbegin(); it != owner.actions.rend(); ++it)
            if (it->commandId == 156)
                return {it->getIntArgument(0), std::string(it->getStringArgument(0))};
        return {-1, std::string()};
    }

    cVcuGuiMainData model;
    qvtest::cRecordingOwner owner;
    gtkQvTopWidget* top = nullptr;
    cVcuAgentCommand* page = nullptr;
    vcuAgentCommand::cPropGrid* grid = nullptr;
};

std::vector<std::string> slotNames(unsigned count)
{
    std::vector<std::string> names;
    for (unsigned slot = 0; slot < count; ++slot)
        names.push_back("Crate Slot " + std::to_string(slot));
    return names;
}

// The rows and defaults; crate type 1 gives sixteen slots keeping slots 0 to 7, and going
// back drops slots 8 to 15.
TEST_F(AgentPage, RowsDefaultsAndCrateType)
{
    const std::vector<std::string> head = {"Agent Type", "Serial Port", "Serial Port Device",
                                           "SMNP Agent Command", "SMNP Emulated Crate"};
    std::vector<std::string> names = grid->getRowNames();
    ASSERT_EQ(names.size(), 13u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5), head);
    EXPECT_EQ(slotRows(), slotNames(8));
    EXPECT_EQ(grid->agentOptions, defaultOptions);
    EXPECT_EQ(valueOf("Agent Type"), "RS232");
    EXPECT_EQ(valueOf("Serial Port"), "/dev/ttyS4");
    EXPECT_EQ(valueOf("SMNP Emulated Crate"), "Tesmar TMC 8 channels");
    EXPECT_EQ(grid->slotTypes, (std::vector<uint32_t>{0, 2, 0, 1, 0, 1, 0, 2}));
    EXPECT_EQ(valueOf("Crate Slot 1"), "");  // slot type 2 has no text
    EXPECT_EQ(valueOf("Crate Slot 3"), "Ruvex HV Supply");
    std::string columnLabel;
    ASSERT_TRUE(grid->getColLabel(0, columnLabel));
    EXPECT_EQ(columnLabel, "Emulated Instrument Configuration");

    pick("Crate Slot 0", 1);
    pick("SMNP Emulated Crate", 1);
    EXPECT_EQ(slotRows(), slotNames(16));
    EXPECT_EQ(grid->slotTypes,
              (std::vector<uint32_t>{1, 2, 0, 1, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(valueOf("Crate Slot 15"), "empty");
    pick("Crate Slot 12", 1);
    pick("SMNP Emulated Crate", 0);
    EXPECT_EQ(slotRows(), slotNames(8));
    EXPECT_EQ(grid->slotTypes, (std::vector<uint32_t>{1, 2, 0, 1, 0, 1, 0, 2}));
}

// The options text gives the agent only the values of its known options, each as an
// argument of its own; anything else is refused before a program runs.
TEST(AgentOptions, KnownOptionsAndRefusals)
{
    struct cCase
    {
        const char* text;
        const char* address;
        uint32_t port;
        const char* read;
        const char* write;
    };
    const cCase accepted[] = {
        {defaultOptions, "127.0.0.1", 10161, "wenkor", ""},
        {"-r -f -Le -C --rocommunity=\"wenkor 192.168.0.100\" --rwcommunity=\"tolb "
         "192.168.0.100\" 192.168.0.100:161",
         "192.168.0.100", 161, "wenkor", "tolb"},
        {"udp:127.0.0.2:20000", "127.0.0.2", 20000, "", ""},
        {"--rocommunity=$(reboot) 127.0.0.3", "127.0.0.3", 10161, "$(reboot)", ""},
        {"", "127.0.0.1", 10161, "", ""},
    };
    for (const cCase& c : accepted) {
        SCOPED_TRACE(c.text);
        cAgentOptions options;
        std::string error;
        ASSERT_TRUE(parseAgentOptions(c.text, options, error)) << error;
        EXPECT_EQ(options.address, c.address);
        EXPECT_EQ(options.port, c.port);
        EXPECT_EQ(options.readCommunity, c.read);
        EXPECT_EQ(options.writeCommunity, c.write);
    }
    for (const char* refused :
         {"127.0.0.1:0", "127.0.0.1:65536", "127.0.0.1:x", "localhost:161",
          "127.0.0.1:161; rm -rf /tmp/x", "-c /etc/passwd", "--rocommunity=\"a b",
          "--rocommunity=\"\" 127.0.0.1", "--rwcommunity=a#b", "127.0.0.1 127.0.0.2",
          "--rocommunity=\"it's\""}) {
        SCOPED_TRACE(refused);
        cAgentOptions options;
        std::string error;
        EXPECT_FALSE(parseAgentOptions(refused, options, error));
        EXPECT_FALSE(error.empty());
    }
    cAgentOptions options;
    std::string error;
    ASSERT_TRUE(parseAgentOptions(defaultOptions, options, error));
    EXPECT_EQ(
        vcuAgentCommand::makeAgentArguments(0, {0, 2, 0, 1, 0, 1, 0, 2}, options),
        (std::vector<std::string>{"--address", "127.0.0.1", "--port", "10161", "--kind", "0",
                                  "--slots", "0,2,0,1,0,1,0,2", "--read-community", "wenkor"}));
}

// The serial kinds cannot start (Start disabled with its tool tip); a crate kind's Start
// runs the agent program, which answers snmpget on 127.0.0.1, and Stop ends and reaps it.
TEST_F(AgentPage, StartRunsTheAgentAndStopEndsIt)
{
    page->sendButtonStates();
    EXPECT_EQ(startButton(),
              std::make_pair(int64_t{0}, std::string(cVcuAgentCommand::serialStartToolTip)));
    EXPECT_FALSE(run(167));
    EXPECT_FALSE(page->checkIsStarted());
    EXPECT_EQ(page->getAgent().getProcessId(), -1);

    pick("Agent Type", 1);
    EXPECT_EQ(startButton(), std::make_pair(int64_t{1}, std::string("Start Agent")));
    const uint16_t port = qvtest::freeLoopbackUdpPort();
    grid->agentOptions = "--rocommunity=\"wenkor\" 127.0.0.1:" + std::to_string(port);
    owner.actions.clear();
    ASSERT_TRUE(run(167));
    EXPECT_TRUE(page->checkIsStarted());
    EXPECT_FALSE(grid->flagEditable);
    const pid_t agent = page->getAgent().getProcessId();
    ASSERT_GT(agent, 0);
    using cCalls = std::vector<std::pair<uint32_t, int64_t>>;
    auto calls = owner.calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(cCalls(calls.begin(), calls.begin() + 3), (cCalls{{156, 0}, {153, 1}, {152, 0}}));

    const std::string answer = snmpgetSystemDescription(port);
    EXPECT_NE(answer.find("TESMAR TMC"), std::string::npos) << answer;
    EXPECT_TRUE(page->checkAgentRunning());
    EXPECT_FALSE(run(167));  // one agent at a time
    EXPECT_EQ(page->getAgent().getProcessId(), agent);

    owner.actions.clear();
    EXPECT_FALSE(run(166));
    EXPECT_FALSE(page->checkIsStarted());
    EXPECT_TRUE(grid->flagEditable);
    // Ended and reaped: the pid names no process any more.
    EXPECT_EQ(page->getAgent().getProcessId(), -1);
    errno = 0;
    EXPECT_EQ(::kill(agent, 0), -1);
    EXPECT_EQ(errno, ESRCH);
    EXPECT_FALSE(qvtest::checkLoopbackUdpPortBound(port));
    calls = owner.calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), std::make_pair(uint32_t{194}, int64_t{-1})),
              calls.end());
    EXPECT_EQ(startButton(), std::make_pair(int64_t{1}, std::string("Start Agent")));
}

// An agent that cannot run or ends by itself leaves the page editable, with a message.
TEST_F(AgentPage, FailedOrEndedAgentIsNotShownAsStarted)
{
    pick("Agent Type", 1);
    cVcuAgentCommand::setAgentProgram("/nonexistent/qv_crate_agent");
    owner.actions.clear();
    EXPECT_FALSE(run(167));
    EXPECT_FALSE(page->checkIsStarted());
    EXPECT_EQ(owner.codes(), std::vector<uint32_t>{14});

    // The port is taken: the agent ends at once.
    cVcuAgentCommand::setAgentProgram(QV_CRATE_AGENT);
    qvtest::cCrateAgent other;
    ASSERT_TRUE(other.ready);
    grid->agentOptions = "127.0.0.1:" + std::to_string(other.port);
    ASSERT_TRUE(run(1));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !page->checkAgentRunning(); }, 30000));
    EXPECT_FALSE(page->checkIsStarted());
    EXPECT_TRUE(grid->flagEditable);
    EXPECT_TRUE(owner.hasText(14, "The emulated crate agent has ended."));

    grid->agentOptions = "127.0.0.1:161 -x";
    owner.actions.clear();
    EXPECT_FALSE(run(1));
    EXPECT_EQ(owner.texts(14),
              std::vector<std::string>{"The agent options cannot be used: unknown option -x."});
}

// In its page frame (the edition without flags) the serial default leaves "Start Agent" disabled with the reason as
// its tool tip, also after the frame set up its bar; "Stop Agent" is disabled.
TEST_F(AgentPage, FrameShowsWhyTheSerialKindCannotStart)
{
    registerAgentCommandPage();
    // The edition without flags has the frame's full bar.
    cVcuGuiMainData plain;
    plain.flagStarted = true;
    qvtest::cRecordingOwner frameOwner(false);
    auto* frame = new cVcuGenericPage(top, plain, frameOwner, vcu::page_agent, 110);
    cQvGtkBitmapButtonBar& bar = *frame->getButtonBar();
    cQvGtkBitmapButton* start = bar.findButton(10113);
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(bar.getFlagButtonEnabled(10113));
    EXPECT_EQ(std::string(start->getToolTipText()), cVcuAgentCommand::serialStartToolTip);
    EXPECT_FALSE(bar.getFlagButtonEnabled(10112));
    EXPECT_TRUE(bar.getFlagButtonEnabled(10111));
    // The frame's Start sends 167, which starts nothing for a serial kind.
    frame->on_commandEvent(10113);
    EXPECT_FALSE(bar.getFlagButtonEnabled(10112));
    delete frame;
    cVcuGenericPageImpl::setChildFactory(vcuGenericPageImpl::child_agent, {});
}

}  // namespace

}  // namespace agent_page_test
