// The control window and the connection to the emulated crate's agent, read through a
// proxy that records the requests: one read pass per update tick; a stopped agent turns the
// status line's connection badge and the crate's badge red, with one message, and its
// answers turn them green again, with one message, nothing reaching standard error; a crate
// whose agent comes up after the window started is named by its description.
#include <gtest/gtest.h>

#include <signal.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/core/device.h"
#include "control/gui/status_flags/vcu_status_flag_widget.h"
#include "control/gui/status_flags/vcu_text_status_flags.h"
#include "control/gui/window/gtk_plenta_lv_hv_main_frame.h"
#include "../support/crate_window_test.h"
#include "snmp_test_agent.h"
#include "support/gtk/gtk_test.h"

namespace connection_state_test
{

namespace
{

using qvtest::cSnmpFaultProxy;
using qvtest::cSnmpSeenRequest;
namespace dp = qv3::deviceProperty;

const std::string crateRoot = ".1.3.6.1.4.1.88213";

// The window on a home seeded with the proxy's port; the window is started by the test, so
// that the agent may be stopped before it. The agent goes on with its work on tear-down.
class ConnectionState : public qvtest::cCrateWindowTest
{
protected:
    void SetUp() override
    {
        cCrateWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        agent = std::make_unique<qvtest::cCrateAgent>();
        ASSERT_TRUE(agent->ready);
        proxy = std::make_unique<cSnmpFaultProxy>(agent->port);
        ASSERT_TRUE(proxy->checkIsReady());
        home = std::make_unique<qvtest::cSeededHome>(proxy->getPort());
        ASSERT_TRUE(home->seeded);
    }
    void TearDown() override
    {
        if (agent)
            agent->signal(SIGCONT);
        cCrateWindowTest::TearDown();
        home.reset();
        proxy.reset();
        agent.reset();
    }

    qv3::cDevice& crate() { return *model().managedDevices.front(); }
    // Read passes so far: each begins with entry 0, the crate's first objects.
    size_t passes() const
    {
        size_t count = 0;
        for (const cSnmpSeenRequest& request : proxy->getRequests()) {
            if (!request.oids.empty() && request.oids.front() == crateRoot + ".1.1")
                ++count;
        }
        return count;
    }
    cVcuTextStatusFlags& statusLine() { return *window->getController()->getStatusFlags(); }
    // The status line's badges as "label:status".
    std::vector<std::string> lineBadges()
    {
        std::vector<std::string> texts;
        for (const qv3::cDeviceProperty& badge : statusLine().getBadgeRow()->getBadges())
            texts.push_back(cVcuStatusFlagWidget::getBadgeLabel(badge) + ":" +
                            std::to_string(badge.status));
        return texts;
    }
    std::vector<std::string> crateBadges()
    {
        qv3::cDeviceProperty asked(dp::type_crate);
        asked.deviceId = static_cast<int>(crate().deviceId);
        std::vector<qv3::cDeviceProperty> badges;
        crate().deviceVirtualGenerateStatusFlags(asked, badges, model().dataTreeOptions);
        std::vector<std::string> texts;
        for (const qv3::cDeviceProperty& badge : badges)
            texts.push_back(cVcuStatusFlagWidget::getBadgeLabel(badge) + ":" +
                            std::to_string(badge.status));
        return texts;
    }
    // The crate row as the pages get it (name and status).
    qv3::cDeviceProperty crateRow()
    {
        qv3::cDeviceProperty row(dp::type_crate);
        row.deviceId = static_cast<int>(crate().deviceId);
        static_cast<void>(crate().deviceVirtualUpdateData(row));
        return row;
    }
    // The log's messages from `first` on that contain `part`.
    std::vector<std::string> messagesSince(size_t first, const std::string& part)
    {
        std::vector<std::string> texts;
        size_t i = 0;
        for (const vcuGuiMainData::cMessage& message : model().messages) {
            if (i++ >= first && message.text.find(part) != std::string::npos)
                texts.push_back(message.text);
        }
        return texts;
    }

    std::unique_ptr<qvtest::cCrateAgent> agent;
    std::unique_ptr<cSnmpFaultProxy> proxy;
    std::unique_ptr<qvtest::cSeededHome> home;
};

// A crate read in normal mode gets one pass per tick: the worker running idle after a pass
// starts none of its own.
TEST_F(ConnectionState, OneReadPassPerTick)
{
    startWindow();
    ASSERT_TRUE(tickUntil([this] { return rowOfOutput(1) >= 0; }));
    const auto idle = [this] {
        return !crate().lockAndGetFlagReadingData() && model().getNumberOfQueuedRequests() == 0;
    };
    ASSERT_TRUE(qvtest::runMainLoopUntil(idle));
    for (int tick = 0; tick < 4; ++tick) {
        SCOPED_TRACE(tick);
        const size_t before = passes();
        clock->advance(model().updateTimerInterval);
        ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return passes() > before && idle(); }));
        // What the end of the pass brings (its result, the worker's idle call-back) is
        // handled, and anything it started has ended.
        ASSERT_TRUE(qvtest::drainMainLoop());
        ASSERT_TRUE(qvtest::runMainLoopUntil(idle));
        EXPECT_EQ(passes(), before + 1);
    }
}

// A stopped agent: within a tick or two the status line's badge without a selection reads
// "No Connection" in red and the crate's badge "Connecting", its row "Connecting"; the log
// gets one time-out however many ticks pass. Resumed: "1 Connection" in green, the crate's
// own badge, one message that it answers again. Standard error gets none of it.
TEST_F(ConnectionState, StoppedAgentTurnsTheBadgesRedThenGreen)
{
    testing::internal::CaptureStderr();
    startWindow();
    ASSERT_TRUE(tickUntil([this] { return rowOfOutput(1) >= 0; }));
    // The first live curves select the one crate (114 becomes 304); wait for that, so that
    // it cannot come after the choice of the overview below, however loaded the machine.
    ASSERT_TRUE(
        tickUntil([this] { return statusLine().getPageContents().pageType == vcu::page_crate; }));
    cVcuAction system(115);
    statusLine().executeAction(system);
    ASSERT_TRUE(
        tickUntil([this] { return lineBadges() == std::vector<std::string>{"1 Connection:8"}; }));
    EXPECT_EQ(crateBadges(), std::vector<std::string>{"ON:8"});
    const size_t logged = model().messages.size();

    agent->signal(SIGSTOP);
    ASSERT_TRUE(tickUntil([this] {
        return lineBadges() == std::vector<std::string>{"No Connection:30"};
    })) << lineBadges().front();
    EXPECT_FALSE(crate().lockAndGetFlagConnected());
    EXPECT_EQ(crateBadges(), std::vector<std::string>{"Connecting:30"});
    EXPECT_EQ(crateRow().status, dp::status_connecting);
    const size_t silentPasses = passes();
    ASSERT_TRUE(tickUntil([&] { return proxy->getRequests().size() >= 4 + silentPasses; }));
    EXPECT_EQ(messagesSince(logged, "timeout").size(), 1u);

    agent->signal(SIGCONT);
    ASSERT_TRUE(
        tickUntil([this] { return lineBadges() == std::vector<std::string>{"1 Connection:8"}; }));
    ASSERT_TRUE(tickUntil([this] { return crateBadges() == std::vector<std::string>{"ON:8"}; }));
    EXPECT_NE(crateRow().status, dp::status_connecting);
    EXPECT_EQ(messagesSince(logged, "answers again").size(), 1u);
    EXPECT_EQ(messagesSince(logged, "timeout").size(), 1u);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.find("Timeout"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("No response"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("snmp"), std::string::npos) << errors;
}

// The agent stopped while the window starts: the crate is named after its connection; once
// it answers it is named by its description, which the log gets once.
TEST_F(ConnectionState, LateAgentNamesTheCrateByItsDescription)
{
    agent->signal(SIGSTOP);
    startWindow();
    const std::string address = "127.0.0.1:" + std::to_string(proxy->getPort());
    ASSERT_TRUE(tickUntil([&] { return !model().managedDevices.empty(); }));
    ASSERT_TRUE(tickUntil([&] { return crateRow().name.find(address) != std::string::npos; }))
        << crateRow().name;
    agent->signal(SIGCONT);
    ASSERT_TRUE(tickUntil([&] { return crateRow().name == "TESMAR TMC - 4688040"; }))
        << crateRow().name;
    ASSERT_TRUE(tickUntil([this] { return rowOfOutput(108) >= 0; }));
    EXPECT_EQ(messagesSince(0, "SNMP system description").size(), 1u);
}

}  // namespace

}  // namespace connection_state_test
