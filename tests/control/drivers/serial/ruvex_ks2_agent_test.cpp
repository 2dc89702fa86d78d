// The emulated KS2 module: request lines with relative commands, channel lists, the
// answers of reads, the changes of writes with their update counts, and malformed lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/drivers/serial/ruvex_ks2_device.h"
#include "control/live_data/vcu_curve_data.h"

namespace ruvex_ks2_agent_test
{

using qv3::cRuvexKs2Device;

namespace
{

std::string ask(cRuvexKs2Device& agent, const std::string& request)
{
    std::string answer = "untouched";
    agent.serialDeviceVirtualHandleAgentRequest(request, answer, true);
    return answer;
}

}  // namespace

// The set-up: six channels for kinds 6 and 7 (interface types 23 and 41), the channels as
// they are for another kind; identity, counters and curves.
TEST(Ks2Agent, CreateAgentKinds)
{
    struct cCase
    {
        int kind;
        size_t channels;
        unsigned interfaceType;
    };
    const cCase cases[] = {{6, 6, 23}, {7, 6, 41}, {29, 2, 23}};
    for (const cCase& c : cases) {
        qv3::cVcuCurveData owner;
        cRuvexKs2Device agent(&owner, nullptr);
        const unsigned structure = agent.structureUpdateIndex;
        const unsigned values = agent.crateValueUpdateIndex;
        agent.createAgent(static_cast<vcu::vcu_agent_device_type>(c.kind));
        EXPECT_EQ(agent.channels.size(), c.channels) << c.kind;
        EXPECT_EQ(agent.interfaceType.load(), c.interfaceType) << c.kind;
        for (const auto& channel : agent.channels)
            EXPECT_EQ(channel.interfaceType, 23);
        EXPECT_EQ(agent.serialNumber, "930020");
        EXPECT_EQ(agent.structureUpdateIndex, structure + 1);
        EXPECT_EQ(agent.crateValueUpdateIndex, values + 1);
        ASSERT_NE(agent.dataSection, nullptr);
        EXPECT_EQ(agent.channels[0].curves.size(), 2u);
        EXPECT_GE(agent.temperatureCurveRow, 0);
    }
}

// Request lines and their answers, each on a fresh six-channel module after the set-up
// lines (whose answers are not looked at).
TEST(Ks2Agent, RequestLines)
{
    struct cCase
    {
        const char* name;
        std::vector<std::string> setUp;
        std::string request;
        std::string answer;
    };
    const cCase cases[] = {
        {"six NaN readings", {}, ":READ:VOLT? (@0-5)", "nanV,nanV,nanV,nanV,nanV,nanV\r\n"},
        {"relative module queries", {}, ":READ:MOD:TEMP?;SUP:P24V?;P5V?", "nanC;nanV;nanV\r\n"},
        {"the module words", {}, ":READ:MOD:CONT?;STAT?;EV:STAT?;MASK?", "0;0;0;0\r\n"},
        {"ramps", {}, ":READ:RAMP:VOLT?;CURR?", "nan%/s;nan%/s\r\n"},
        {"identification", {}, "*IDN?", "Ruvex GmbH,KS2 62 718,930020,1.11\r\n"},
        {"firmware", {}, ":READ:FIRM:NAME?;:READ:FIRM:REL?", "Q25V4;1.11\r\n"},
        {"channel count", {}, ":READ:MOD:CHAN?", "6\r\n"},
        {"fixed supplies", {}, ":READ:MOD:SUP:P12V?;N12V?;N24V?", "12.123V;-12.123V;-24.123V\r\n"},
        {"one channel", {":VOLT 1500,(@2)"}, ":READ:VOLT? (@2)", "1500V\r\n"},
        {"a range", {":CURR 0.0015,(@1)"}, ":READ:CURR? (@0-2)", "nanA,0.0015A,nanA\r\n"},
        {"a range written backwards selects nothing", {}, ":READ:VOLT? (@5-2)", ""},
        {"an open range is one channel", {":VOLT 7,(@3)"}, ":READ:VOLT? (@3-)", "7V\r\n"},
        {"decimal comma", {":VOLT 2,5,(@0)"}, ":READ:VOLT? (@0)", "nanV\r\n"},
        {"bounds",
         {":VOLT:BOU 2000,(@0)", ":CURR:BOU 1e-06,(@0)"},
         ":READ:VOLT:BOU? (@0);:READ:CURR:BOU? (@0)",
         "2000V;1e-06A\r\n"},
        {"switch on", {":VOLT ON,(@1)"}, ":READ:CHAN:CONT? (@0-1)", "0,8\r\n"},
        {"switch off", {":VOLT ON,(@1)", ":VOLT OFF,(@1)"}, ":READ:CHAN:CONT? (@1)", "0\r\n"},
        {"emergency off", {":VOLT EMCY OFF,(@1)"}, ":READ:CHAN:CONT? (@1)", "32\r\n"},
        {"emergency cleared",
         {":VOLT EMCY OFF,(@1)", ":VOLT EMCY CLR,(@1)"},
         ":READ:CHAN:CONT? (@1)",
         "0\r\n"},
        {"an unknown emergency word", {":VOLT EMCY NOW,(@1)"}, ":READ:CHAN:CONT? (@1)", "0\r\n"},
        {"trip settings",
         {":CONF:TRIP:TIME 250,(@1)", ":CONF:TRIP:ACT 2,(@1)", ":CONF:INH:ACT 3,(@1)"},
         ":CONF:TRIP:TIME? (@0-1);:CONF:TRIP:ACT? (@1);:CONF:INH:ACT? (@1)",
         "0ms,250ms;2;3\r\n"},
        {"hexadecimal mask", {":CONF:CHAN:EV:MASK #1F,(@4)"}, ":READ:CHAN:EV:MASK? (@4)", "31\r\n"},
        {"module settings",
         {":CONF:AVER 64", ":CONF:EV:MASK 5", ":CONF:ADJ ENABLE", ":CONF:KILL ENABLE"},
         ":CONF:AVER?;:READ:MOD:EV:MASK?;:READ:MOD:CONT?",
         "64;5;20480\r\n"},
        {"module switches off again",
         {":CONF:ADJ ENABLE", ":CONF:ADJ DISABLE"},
         ":READ:MOD:CONT?",
         "0\r\n"},
        {"a write answers nothing", {}, ":VOLT 100,(@3)", ""},
        {"reset is unknown and changes nothing",
         {":VOLT 9,(@0)", "*RST"},
         ":READ:VOLT? (@0)",
         "9V\r\n"},
        {"reset answers nothing", {}, "*RST", ""},
        {"a final separator adds nothing", {}, ":READ:MOD:CHAN?;", "6\r\n"},
        {"an empty line", {}, "", ""},
        {"a leading separator", {}, ";:READ:MOD:CHAN?", ""},
        {"a doubled separator", {}, ":READ:MOD:CHAN?;;:CONF:AVER?", ""},
        {"no leading colon", {}, "READ:VOLT? (@0)", ""},
        {"a relative command after a star command", {}, "*IDN?;READ:VOLT? (@0)", ""},
        {"channel 6 of six", {}, ":READ:VOLT? (@6)", ""},
        {"an empty list", {}, ":READ:VOLT? (@)", ""},
        {"a blank list", {}, ":READ:VOLT? (@ )", ""},
        {"a list not closed", {}, ":READ:VOLT? (@0-5", ""},
        {"two dashes", {}, ":READ:VOLT? (@0-2-4)", ""},
        {"a channel that is no number", {}, ":READ:VOLT? (@x)", ""},
        {"four tokens", {}, ":VOLT EMCY OFF NOW", ""},
        {"an unknown command succeeds", {}, ":FOO:BAR? (@0)", ""},
        {"a failure drops earlier answers", {}, ":READ:MOD:CHAN?;:READ:VOLT? (@9)", ""},
    };
    for (const cCase& c : cases) {
        cRuvexKs2Device agent(nullptr, nullptr);
        agent.createAgent(vcu::agent_serial_ks2);
        for (const std::string& line : c.setUp)
            static_cast<void>(ask(agent, line));
        EXPECT_EQ(ask(agent, c.request), c.answer) << c.name;
    }
}

// A numeric channel write raises the crate-value counter per channel and once more when
// a value changed; unsigned writes and switches raise nothing per channel.
TEST(Ks2Agent, ChangeCounts)
{
    cRuvexKs2Device agent(nullptr, nullptr);
    agent.createAgent(vcu::agent_serial_ks2);
    unsigned counter = agent.crateValueUpdateIndex;
    const auto raised = [&] {
        const unsigned now = agent.crateValueUpdateIndex;
        const unsigned difference = now - counter;
        counter = now;
        return difference;
    };
    EXPECT_EQ(ask(agent, ":VOLT 100,(@3)"), "");
    EXPECT_EQ(agent.channels[3].setVoltage, 100.0);
    EXPECT_EQ(raised(), 2u);
    static_cast<void>(ask(agent, ":VOLT 100,(@3)"));
    EXPECT_EQ(raised(), 1u);
    static_cast<void>(ask(agent, ":VOLT 5,(@0-5)"));
    EXPECT_EQ(raised(), 7u);
    static_cast<void>(ask(agent, ":VOLT many,(@0)"));
    EXPECT_EQ(raised(), 0u);
    static_cast<void>(ask(agent, ":CONF:TRIP:TIME 10,(@0-1)"));
    EXPECT_EQ(raised(), 1u);
    static_cast<void>(ask(agent, ":CONF:TRIP:TIME 10,(@0-1)"));
    EXPECT_EQ(raised(), 0u);
    static_cast<void>(ask(agent, ":VOLT ON,(@0-5)"));
    EXPECT_EQ(raised(), 0u);
    static_cast<void>(ask(agent, ":CONF:AVER 3"));
    EXPECT_EQ(raised(), 1u);
    static_cast<void>(ask(agent, ":CONF:AVER 3"));
    EXPECT_EQ(raised(), 0u);
}

// Ramps: the module keeps % of the nominal value per second, each channel the speed in
// V/s (the percentage itself for a nominal value of 0, NaN for an unknown one).
TEST(Ks2Agent, RampsFollowTheNominalValues)
{
    cRuvexKs2Device agent(nullptr, nullptr);
    agent.createAgent(vcu::agent_serial_ks2);
    agent.channels[0].nominalVoltage = 3000.0;
    agent.channels[1].nominalVoltage = 0.0;
    agent.channels[2].nominalCurrent = 0.004;
    const unsigned counter = agent.crateValueUpdateIndex;
    EXPECT_EQ(ask(agent, ":CONF:RAMP:VOLT 2.5%/s"), "");
    EXPECT_EQ(agent.module.voltageRampSpeed, 2.5);
    EXPECT_DOUBLE_EQ(agent.channels[0].voltageRampSpeed, 75.0);
    EXPECT_EQ(agent.channels[1].voltageRampSpeed, 2.5);
    EXPECT_TRUE(std::isnan(agent.channels[2].voltageRampSpeed));
    EXPECT_EQ(agent.crateValueUpdateIndex, counter + 1);
    EXPECT_EQ(ask(agent, ":CONF:RAMP:CURR 10 %/s"), "");
    EXPECT_DOUBLE_EQ(agent.channels[2].currentRampSpeed, 0.0004);
    EXPECT_EQ(ask(agent, ":READ:RAMP:VOLT?;CURR?"), "2.5%/s;10%/s\r\n");
}

// Event words: "*CLS" clears the module's and every channel's, ":CONF:EV CLEAR" the
// module's, ":EVENT CLEAR" the listed channels'.
TEST(Ks2Agent, ClearingEvents)
{
    cRuvexKs2Device agent(nullptr, nullptr);
    agent.createAgent(vcu::agent_serial_ks2);
    const auto fill = [&] {
        agent.module.eventStatusWord = 7;
        for (auto& channel : agent.channels)
            channel.eventStatusWord = 9;
    };
    fill();
    static_cast<void>(ask(agent, ":EVENT CLEAR,(@1-2)"));
    EXPECT_EQ(ask(agent, ":READ:CHAN:EV:STAT? (@0-3);:READ:MOD:EV:STAT?"), "9,0,0,9;7\r\n");
    static_cast<void>(ask(agent, ":CONF:EV CLEAR"));
    EXPECT_EQ(agent.module.eventStatusWord, 0u);
    EXPECT_EQ(agent.channels[0].eventStatusWord, 9u);
    fill();
    static_cast<void>(ask(agent, "*CLS"));
    EXPECT_EQ(ask(agent, ":READ:CHAN:EV:STAT? (@0-5);:READ:MOD:EV:STAT?"), "0,0,0,0,0,0;0\r\n");
}

}  // namespace ruvex_ks2_agent_test
