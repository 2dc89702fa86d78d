// Test tool of the CAN driver tests: a driver on the in-process bus with an emulated
// module, run one reading pass at a time on the test's clock, and helpers to read what it
// sent and logged. Kept for the CAN driver tests.
#pragma once

#include "can_loopback_bus.h"
#include "device_test_support.h"

#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/vcu_curve_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qvtest
{

using qv3::cCanFrame;
using qv3::cDeviceProperty;
using qv3::cDevicePropertyCollection;
using qv3::deviceProperty::property_type;

inline std::vector<std::string> texts(const std::vector<cCanFrame>& frames)
{
    std::vector<std::string> result;
    for (const cCanFrame& frame : frames)
        result.push_back(frame.toString());
    return result;
}

inline unsigned commandOf(const cCanFrame& frame)
{
    if (frame.length == 0)
        return 0;
    return (frame.data[0] & 0x80) ? frame.data[0] : (frame.data[0] << 8) | frame.data[1];
}

// The commands of the read requests among the frames.
inline std::vector<unsigned> requests(const std::vector<cCanFrame>& frames)
{
    std::vector<unsigned> commands;
    for (const cCanFrame& frame : frames)
        if ((frame.identifier & 0x7) == 0x1)
            commands.push_back(commandOf(frame));
    return commands;
}

inline cDeviceProperty item(property_type type, int module, int channel, double value)
{
    cDeviceProperty property(type, value);
    property.moduleIndex = module;
    property.channelIndex = channel;
    return property;
}

inline cDeviceProperty item(property_type type, int module, int channel, int value)
{
    cDeviceProperty property(type, value);
    property.moduleIndex = module;
    property.channelIndex = channel;
    return property;
}

class cMcbPassTest : public ::testing::Test
{
protected:
    cMcbPassTest() : driver(&owner, &callBack), agent(nullptr, nullptr)
    {
        driver.deviceId = 12;
        driver.setTimeSource(clock.source());
        agent.setTimeSource(clock.source());
        agent.createAgent(vcu::vcu_agent_device_type(0), 1);
        driver.attachAgent(agent);
    }

    bool pass()
    {
        unsigned first = 0;
        unsigned second = 0;
        return driver.canDeviceVirtualReadData(first, second);
    }
    // Passes until the condition holds, the clock moving 1 ms per pass (a description
    // whose last part is full ends after a quiet moment); false after `limit` passes.
    bool passUntil(const std::function<bool()>& condition, unsigned limit = 400)
    {
        for (unsigned i = 0; i < limit; ++i) {
            if (condition())
                return true;
            pass();
            clock.advance(1);
        }
        return condition();
    }
    cDevicePropertyCollection& module() { return driver.modules().at(0); }
    // The module waits for nothing and its plan has nothing due until the clock moves.
    bool settled()
    {
        if (driver.modules().empty())
            return false;
        const cDevicePropertyCollection& m = module();
        return m.flagPlanPending && m.pendingPlanEntries.empty() && m.outstandingRequests == 0 &&
               m.planTimeMs != 0;
    }
    // A measurement cycle started at the clock's time (or later) is done.
    bool cycleDone()
    {
        const uint64_t started = clock.now.load();
        return passUntil([&] { return settled() && module().planTimeMs >= started; });
    }
    // Opens the bus and resets the line (first pass); the module logs on a second later.
    void logOn()
    {
        pass();
        clock.advance(1001);
        driver.tick();
        pass();
    }
    // Logged on, identified and through its first measurement cycle.
    void bringUp()
    {
        logOn();
        ASSERT_EQ(driver.modules().size(), 1u);
        ASSERT_TRUE(passUntil([&] { return settled(); }));
        driver.takeWritten();
        callBack.take();
    }
    // The messages sent: "crate S text", "module M S text", "channel M/C S text".
    std::vector<std::string> messages()
    {
        std::vector<std::string> lines;
        for (const cVcuAction& action : callBack.take()) {
            const auto& n = action.intArguments;
            const std::string text =
                action.stringArguments.empty() ? "" : action.stringArguments[0];
            if (action.commandId == vcu::action_log_crate_message)
                lines.push_back("crate " + std::to_string(n.at(1)) + " " + text);
            else if (action.commandId == vcu::action_log_module_message)
                lines.push_back("module " + std::to_string(n.at(1)) + " " +
                                std::to_string(n.at(2)) + " " + text);
            else if (action.commandId == vcu::action_log_channel_message)
                lines.push_back("channel " + std::to_string(n.at(1)) + "/" +
                                std::to_string(n.at(2)) + " " + std::to_string(n.at(3)) + " " +
                                text);
        }
        return lines;
    }
    void queue(const cDeviceProperty& property)
    {
        ASSERT_TRUE(driver.deviceVirtualWriteData(property, {}));
    }

    qvtest::cManualClock clock;
    qv3::cVcuCurveData owner;
    qvtest::cRecordingCallBack callBack;
    cLoopbackDriver driver;
    cLoopbackDriver agent;
};

}  // namespace qvtest
