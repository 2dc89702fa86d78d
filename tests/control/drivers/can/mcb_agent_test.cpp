// The emulated CAN module: reads of module and channel values, channel masks, writes,
// network commands, log-on states and their one-second spacing, the kinds of agent, and
// the collection's reply builders. Single-threaded, with a clock the test moves.
#include "../../support/can_loopback_bus.h"

#include "control/records/device_property_collection.h"
#include "control/transports/mcb_can_frame.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

namespace mcb_agent_test
{

namespace
{

using qv3::cDevicePropertyCollection;
using qv3::cRuvexMcbCanFrame;
using qvtest::cLoopbackDriver;
using bytes = std::vector<unsigned>;
namespace deviceProperty = qv3::deviceProperty;

cRuvexMcbCanFrame makeFrame(uint32_t identifier, const bytes& data)
{
    std::vector<unsigned char> raw(data.begin(), data.end());
    cRuvexMcbCanFrame frame;
    frame.init(identifier, static_cast<uint32_t>(raw.size()), raw.data());
    return frame;
}

// A reply as identifier and bytes.
struct cReply
{
    uint32_t identifier;
    bytes data;
    bool operator==(const cReply&) const = default;
};

std::ostream& operator<<(std::ostream& out, const cReply& reply)
{
    out << std::hex << reply.identifier << ":";
    for (unsigned byte : reply.data)
        out << " " << byte;
    return out;
}

std::vector<cReply> toReplies(const std::vector<cRuvexMcbCanFrame>& frames)
{
    std::vector<cReply> replies;
    for (const cRuvexMcbCanFrame& frame : frames)
        replies.push_back({frame.identifier, bytes(frame.data, frame.data + frame.length)});
    return replies;
}

bytes floatBytes(float value)
{
    const uint32_t word = std::bit_cast<uint32_t>(value);
    return {word >> 24, (word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF};
}

bytes concat(bytes head, const bytes& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The answer of one request.
struct cAnswer
{
    bool result = false;
    int error = -1;
    std::vector<cReply> replies;
};

class McbAgent : public ::testing::Test
{
protected:
    McbAgent() : agent(nullptr, nullptr)
    {
        agent.setTimeSource(clock.source());
        agent.createAgent(vcu::vcu_agent_device_type(0), 1);
    }

    cAnswer request(uint32_t identifier, const bytes& data)
    {
        std::vector<cRuvexMcbCanFrame> replies;
        vcu::can_communication_error_type error = vcu::can_communication_error_type(-1);
        cAnswer answer;
        answer.result =
            agent.canDeviceVirtualHandleAgentRequest(makeFrame(identifier, data), replies, error);
        answer.error = error;
        answer.replies = toReplies(replies);
        return answer;
    }
    std::vector<cReply> periodic()
    {
        std::vector<cRuvexMcbCanFrame> frames;
        vcu::can_communication_error_type error = vcu::can_communication_error_type(77);
        EXPECT_FALSE(agent.canDeviceVirtualHandleAgentRequest(frames, error));
        EXPECT_EQ(error, 77);
        return toReplies(frames);
    }
    cDevicePropertyCollection& module() { return agent.modules().at(0); }
    cDevicePropertyCollection& channel(unsigned index) { return module().channels.at(index); }
    int integer(cDevicePropertyCollection& collection, int type)
    {
        int value = -1;
        EXPECT_TRUE(
            collection.getPropertyValueAsInteger(deviceProperty::property_type(type), value));
        return value;
    }
    double real(cDevicePropertyCollection& collection, int type)
    {
        float value = -1.0f;
        EXPECT_TRUE(collection.getPropertyValueAsFloat(deviceProperty::property_type(type), value));
        return value;
    }

    qvtest::cManualClock clock;
    cLoopbackDriver agent;
};

// The fresh KE5-family agent: one module at address 0 in state 0 with 16 channels, and
// both update counters counted.
TEST_F(McbAgent, CreatedModule)
{
    ASSERT_EQ(agent.modules().size(), 1u);
    EXPECT_EQ(module().channels.size(), 16u);
    EXPECT_EQ(integer(module(), 700), 0);
    EXPECT_EQ(integer(module(), 701), 0);
    EXPECT_EQ(module().findProperty(deviceProperty::type_connection_status)->dataType,
              deviceProperty::data_int_7);
    EXPECT_EQ(agent.getStructureUpdateIndex(), 2u);
    EXPECT_EQ(agent.getCrateValueUpdateIndex(), 1u);
}

// Module-level reads: values, absent values, texts, module information, crate requests,
// unlisted commands and the wrong address.
TEST_F(McbAgent, ModuleReads)
{
    const struct
    {
        const char* name;
        uint32_t identifier;
        bytes data;
        bool result;
        int error;
        std::vector<cReply> replies;
    } cases[] = {
        {"status", 0x201, {0x10, 0x00}, true, 0, {{0x204, {0x10, 0x00, 0x77, 0x09}}}},
        {"absent 16-bit value", 0x201, {0x10, 0x04}, false, 0, {{0x204, {0x10, 0x04}}}},
        {"32-bit value", 0x201, {0x10, 0x90}, true, 0, {{0x204, {0x10, 0x90, 0, 0, 0, 34}}}},
        {"serial number",
         0x201,
         {0x12, 0x00},
         true,
         0,
         {{0x204, {0x12, 0x00, 0x41, 0xE0, 0x05, 0xEF}}}},
        {"float",
         0x201,
         {0x11, 0x06},
         true,
         0,
         {{0x204, concat({0x11, 0x06}, floatBytes(35.005f))}}},
        {"bit rate", 0x201, {0x12, 0x02}, true, 0, {{0x204, {0x12, 0x02, 0x00, 0xFA}}}},
        {"firmware in one frame",
         0x201,
         {0x12, 0x03},
         true,
         0,
         {{0x204, {0x12, 0x03, 'Q', '1', '7', 'W', '4'}}}},
        {"description in three parts",
         0x201,
         {0x12, 0x09},
         true,
         0,
         {{0x204, {0x12, 0x09, 0, 'K', 'E', '5', '-', '1'}},
          {0x204, {0x12, 0x09, 1, '6', 'N', '-', '2', '0'}},
          {0x204, {0x12, 0x09, 2, '5', '-', 'H', 'V', 'F'}}}},
        {"module information",
         0x201,
         {0xE0},
         true,
         0,
         {{0x204, {0xE0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10}}}},
        {"crate temperature",
         0x201,
         {0x20, 0x01},
         true,
         0,
         {{0x204, concat({0x20, 0x01, 0x00}, floatBytes(35.005f))}}},
        {"crate temperature, 3 bytes", 0x201, {0x20, 0x01, 0x00}, false, 4, {}},
        {"crate supplies, 3 bytes", 0x201, {0x20, 0x02, 0x00}, false, 4, {}},
        {"unlisted two-byte read", 0x201, {0x12, 0x08}, false, 3, {{0x204, {0x12, 0x08}}}},
        {"log-on acknowledgement is no read",
         0x201,
         {0x12, 0xA0},
         false,
         3,
         {{0x204, {0x12, 0xA0}}}},
        {"unlisted one-byte read", 0x201, {0xC0}, false, 3, {{0x204, {0x00, 0xC0}}}},
        {"unlisted range", 0x201, {0x51, 0x00, 0x00}, false, 3, {{0x204, {0x51, 0x00}}}},
        {"empty read", 0x201, {}, false, 3, {{0x204, {0x00, 0x00}}}},
        {"no module at address 5", 0x229, {0x10, 0x00}, false, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cAnswer answer = request(c.identifier, c.data);
        EXPECT_EQ(answer.result, c.result);
        EXPECT_EQ(answer.error, c.error);
        EXPECT_EQ(answer.replies, c.replies);
    }
}

// The crate supplies: ten replies, sub-devices 0 to 9, 5 V at 0 and 6, 24 V at 2, the
// absent -24 V and the rest 0.0.
TEST_F(McbAgent, CrateSupplies)
{
    const cAnswer answer = request(0x201, {0x20, 0x02});
    EXPECT_TRUE(answer.result);
    std::vector<cReply> expected;
    for (unsigned sub = 0; sub < 10; ++sub) {
        float value = 0.0f;
        if (sub == 0 || sub == 6)
            value = 5.001f;
        else if (sub == 2)
            value = 24.001f;
        expected.push_back({0x204, concat({0x20, 0x02, sub}, floatBytes(value))});
    }
    EXPECT_EQ(answer.replies, expected);
}

// Reads of the selected channels: the host's all-channel request, masks of one and two
// bytes with shifts, and the sign of bit 31.
TEST_F(McbAgent, SelectedChannels)
{
    const cAnswer all = request(0x201, {0x61, 0x00, 0xFF, 0xFF, 0x00});
    EXPECT_TRUE(all.result);
    ASSERT_EQ(all.replies.size(), 16u);
    for (unsigned channel = 0; channel < 16; ++channel)
        EXPECT_EQ(all.replies[channel],
                  (cReply{0x204, concat({0x61, 0x00, channel}, floatBytes(100.0f))}));

    const struct
    {
        bytes data;
        std::vector<unsigned> channels;
    } masks[] = {
        {{0x61, 0x00, 0x00, 0x03, 0x04}, {4, 5}},
        {{0x61, 0x00, 0x03, 0x02}, {2, 3}},
        {{0x61, 0x00, 0x00, 0x01, 33}, {1}},        // the shift counts modulo 32
        {{0x61, 0x00, 0x80, 0x00, 0x10}, {}},       // bit 31 and its sign: channels 31 to 63
        {{0x61, 0x00, 0x81, 0x00, 0x00}, {8, 15}},  // two bytes: 0x8100
        {{0x61, 0x00, 0x05}, {0, 2}},               // no shift byte: no shift
        {{0x61, 0x00}, {}},                         // no mask: no channel
    };
    for (const auto& m : masks) {
        const cAnswer answer = request(0x201, m.data);
        std::vector<unsigned> channels;
        for (const cReply& reply : answer.replies)
            channels.push_back(reply.data.at(2));
        EXPECT_EQ(channels, m.channels) << "mask bytes " << m.data.size();
    }
}

// One-channel and selected-channel reads by item: 8-bit, 16-bit, float, absent values
// and items one form does not list.
TEST_F(McbAgent, ChannelReads)
{
    channel(3).createPropertyIntegerValue(deviceProperty::type_output_mode_index, 1);
    const struct
    {
        const char* name;
        bytes data;
        bool result;
        int error;
        std::vector<cReply> replies;
    } cases[] = {
        {"Vset of channel 15",
         {0x41, 0x00, 15},
         true,
         0,
         {{0x204, concat({0x41, 0x00, 15}, floatBytes(100.0f))}}},
        {"channel 16 of 16", {0x41, 0x00, 16}, false, 0, {}},
        {"no channel byte", {0x41, 0x00}, false, 0, {}},
        {"status word", {0x40, 0x00, 2}, true, 0, {{0x204, {0x40, 0x00, 2, 0x00, 0x98}}}},
        {"delayed trip action", {0x40, 0x06, 2}, true, 0, {{0x204, {0x40, 0x06, 2, 4}}}},
        {"output mode plus 1", {0x41, 0x40, 3}, true, 0, {{0x204, {0x41, 0x40, 3, 2}}}},
        {"absent output mode", {0x41, 0x40, 2}, false, 0, {}},
        {"absent Vmode", {0x41, 0x5F, 0}, false, 0, {}},
        {"Vmeas has no one-channel read", {0x41, 0x02, 0}, false, 3, {{0x204, {0x41, 0x02}}}},
        {"switch has no one-channel read", {0x40, 0x01, 0}, false, 3, {{0x204, {0x40, 0x01}}}},
        {"unlisted item", {0x43, 0x00, 0}, false, 3, {{0x204, {0x43, 0x00}}}},
        {"selected switches",
         {0x60, 0x01, 0x00, 0x03, 0x00},
         true,
         0,
         {{0x204, {0x60, 0x01, 0, 0, 8}}, {0x204, {0x60, 0x01, 1, 0, 8}}}},
        {"selected output modes",
         {0x61, 0x40, 0x00, 0x0C, 0x00},
         true,
         0,
         {{0x204, {0x61, 0x40, 2}}, {0x204, {0x61, 0x40, 3, 2}}}},
        {"selected absent measurement with range",
         {0x61, 0x09, 0x00, 0x01, 0x00},
         true,
         0,
         {{0x204, {0x61, 0x09, 0}}}},
        {"selected Vmeas",
         {0x61, 0x02, 0x00, 0x01, 0x00},
         true,
         0,
         {{0x204, concat({0x61, 0x02, 0}, floatBytes(1900.0f))}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cAnswer answer = request(0x201, c.data);
        EXPECT_EQ(answer.result, c.result);
        EXPECT_EQ(answer.error, c.error);
        EXPECT_EQ(answer.replies, c.replies);
    }
}

// A multi-channel 16-bit read of a value one channel lacks: 0 for it, result false.
TEST_F(McbAgent, SelectedSixteenBitValueMissingOnOneChannel)
{
    channel(1).properties.erase(deviceProperty::type_switch);
    const cAnswer answer = request(0x201, {0x60, 0x01, 0x00, 0x03, 0x00});
    EXPECT_FALSE(answer.result);
    EXPECT_EQ(answer.error, 0);
    EXPECT_EQ(answer.replies, (std::vector<cReply>{{0x204, {0x60, 0x01, 0, 0, 8}},
                                                   {0x204, {0x60, 0x01, 1, 0, 0}}}));
}

// Writes: stored values and read-back, short frames, refused and ignored commands; no
// write appends a reply.
TEST_F(McbAgent, Writes)
{
    const struct
    {
        const char* name;
        bytes data;
        bool result;
        int error;
    } cases[] = {
        {"module event channel mask", {0x10, 0x05, 0x00, 0xFF}, true, 0},
        {"ramp speed, 5 bytes", {0x11, 0x00, 0x40, 0x20, 0x00}, false, 0},
        {"ramp speed", {0x11, 0x00, 0x40, 0x20, 0x00, 0x00}, true, 0},
        {"values changed counter", {0x10, 0x90, 0x00, 0x01, 0x00, 0x02}, true, 0},
        {"status is read-only", {0x10, 0x00, 0x00, 0x00}, false, 3},
        {"log-on acknowledgement", {0x12, 0xA0, 0x00, 0x01}, true, 0},
        {"Vset of channel 1", {0x41, 0x00, 0x01, 0x43, 0x7A, 0x00, 0x00}, true, 0},
        {"Vset of channel 16", {0x41, 0x00, 0x10, 0x43, 0x7A, 0x00, 0x00}, true, 0},
        {"Vset, 6 bytes", {0x41, 0x00, 0x01, 0x43, 0x7A, 0x00}, false, 0},
        {"switch", {0x40, 0x01, 0x02, 0x00, 0x09}, true, 0},
        {"group index", {0x42, 0x00, 0x02, 7}, true, 0},
        {"Vmeas is read-only", {0x41, 0x02, 0x01, 0x43, 0x7A, 0x00, 0x00}, false, 3},
        {"selected Vset is ignored", {0x61, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00}, false, 0},
        {"selected switch is refused", {0x60, 0x01, 0xFF, 0xFF, 0x00}, false, 3},
        {"unlisted one-byte write", {0xC0, 0x01}, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cAnswer answer = request(0x200, c.data);
        EXPECT_EQ(answer.result, c.result);
        EXPECT_EQ(answer.error, c.error);
        EXPECT_TRUE(answer.replies.empty());
    }
    EXPECT_EQ(request(0x201, {0x10, 0x05}).replies,
              (std::vector<cReply>{{0x204, {0x10, 0x05, 0x00, 0xFF}}}));
    EXPECT_EQ(real(module(), 357), 2.5);
    EXPECT_EQ(integer(module(), 569), 0x00010002);
    EXPECT_EQ(real(channel(1), deviceProperty::type_vset), 250.0);
    // No value follows another: Vmeas stays.
    EXPECT_EQ(real(channel(1), deviceProperty::type_vmeas), 1900.0);
    EXPECT_EQ(integer(channel(2), deviceProperty::type_switch), 9);
    EXPECT_EQ(integer(channel(2), deviceProperty::type_group_index), 7);
    EXPECT_EQ(real(channel(0), deviceProperty::type_vset), 100.0);

    const cAnswer elsewhere = request(0x238, {0x10, 0x05, 0x00, 0x01});
    EXPECT_FALSE(elsewhere.result);
    EXPECT_EQ(elsewhere.error, 2);
}

// Channel events clear the bits written as 1; output mode stores data[3] - 1; polarity
// takes FF, 0 and 1.
TEST_F(McbAgent, EventModeAndPolarityWrites)
{
    const struct
    {
        const char* name;
        bytes data;
        bool result;
        int type;
        unsigned channel;
        int stored;
    } cases[] = {
        {"clear bit 0 of 0x80", {0x40, 0x02, 0x00, 0x00, 0x01}, true, 504, 0, 0x80},
        {"clear bit 7", {0x40, 0x02, 0x00, 0x00, 0x80}, true, 504, 0, 0x00},
        {"clear on channel 16", {0x40, 0x02, 0x10, 0x00, 0x80}, false, 504, 1, 0x80},
        {"clear, 4 bytes", {0x40, 0x02, 0x01, 0x00}, false, 504, 1, 0x80},
        {"mode 2 stores 1", {0x41, 0x40, 0x03, 0x02}, true, 623, 3, 1},
        {"mode 0 stores 255", {0x41, 0x40, 0x04, 0x00}, true, 623, 4, 255},
        {"polarity FF stores 0", {0x41, 0x41, 0x05, 0xFF}, true, 624, 5, 0},
        {"polarity again: unchanged", {0x41, 0x41, 0x05, 0xFF}, false, 624, 5, 0},
        {"polarity 1", {0x41, 0x41, 0x05, 0x01}, true, 624, 5, 1},
        {"polarity 2 refused", {0x41, 0x41, 0x05, 0x02}, false, 624, 5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cAnswer answer = request(0x200, c.data);
        EXPECT_EQ(answer.result, c.result);
        EXPECT_EQ(answer.error, 0);
        EXPECT_TRUE(answer.replies.empty());
        EXPECT_EQ(integer(channel(c.channel), c.type), c.stored);
    }
    EXPECT_EQ(request(0x201, {0x41, 0x40, 0x03}).replies,
              (std::vector<cReply>{{0x204, {0x41, 0x40, 0x03, 0x02}}}));
    // A channel without the event word refuses the clearing.
    channel(6).properties.erase(deviceProperty::type_channel_event_word);
    EXPECT_FALSE(request(0x200, {0x40, 0x02, 0x06, 0x00, 0x01}).result);
}

// Network commands act on every module whatever the address; the two low bits are
// ignored; identifier bits 4 to 7 are refused.
TEST_F(McbAgent, NetworkCommands)
{
    const struct
    {
        uint32_t identifier;
        unsigned command;
        bool result;
        int error;
        int state;
    } cases[] = {
        {0x004, 0xC9, true, 0, 1},  {0x00C, 0xCC, true, 0, 2},  {0x004, 0xC4, true, 0, 3},
        {0x004, 0xF8, true, 0, 3},  {0x004, 0x80, false, 3, 3}, {0x014, 0xC8, false, 5, 3},
        {0x084, 0xC8, false, 5, 3}, {0x004, 0xCB, true, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        const cAnswer answer = request(c.identifier, {c.command});
        EXPECT_EQ(answer.result, c.result);
        EXPECT_EQ(answer.error, c.error);
        EXPECT_TRUE(answer.replies.empty());
        EXPECT_EQ(integer(module(), 701), c.state);
    }
}

// The log-on states: nothing from a fresh agent; C4 wants a log-on, sent once per
// second and then repeated; D8 01 ends it, D8 00 starts it again.
TEST_F(McbAgent, LogOnStates)
{
    const std::vector<cReply> logOn = {{0x201, {0xD8, 0x00, 0x1A}}};
    EXPECT_TRUE(periodic().empty());
    EXPECT_EQ(integer(module(), 701), 0);

    ASSERT_TRUE(request(0x004, {0xC4}).result);
    clock.advance(1001);
    EXPECT_EQ(periodic(), logOn);
    EXPECT_EQ(integer(module(), 701), 4);
    clock.advance(500);
    EXPECT_TRUE(periodic().empty());
    clock.advance(500);  // 1000 ms after the last call that passed: not yet
    EXPECT_TRUE(periodic().empty());
    clock.advance(1);
    EXPECT_EQ(periodic(), logOn);

    EXPECT_TRUE(request(0x200, {0xD8, 0x01}).result);
    EXPECT_EQ(integer(module(), 701), 5);
    clock.advance(2000);
    EXPECT_TRUE(periodic().empty());

    EXPECT_TRUE(request(0x200, {0xD8}).result);  // no value byte: a log-out
    EXPECT_EQ(integer(module(), 701), 3);
    clock.advance(2000);
    EXPECT_EQ(periodic(), logOn);

    // The log-on of an agent at another address carries it.
    module().createPropertyIntegerValue(deviceProperty::type_can_device_id, 9);
    clock.advance(2000);
    EXPECT_EQ(periodic(), (std::vector<cReply>{{0x249, {0xD8, 0x00, 0x1A}}}));
}

// Two agents of one bus kind each keep their own spacing, so both log on.
TEST_F(McbAgent, TwoAgentsLogOnTogether)
{
    cLoopbackDriver second(nullptr, nullptr);
    second.setTimeSource(clock.source());
    second.createAgent(vcu::vcu_agent_device_type(0), 1);
    second.modules()[0].createPropertyIntegerValue(deviceProperty::type_can_device_id, 1);
    std::vector<cRuvexMcbCanFrame> frames;
    vcu::can_communication_error_type error = vcu::can_error_none;
    ASSERT_TRUE(request(0x004, {0xC4}).result);
    ASSERT_TRUE(second.canDeviceVirtualHandleAgentRequest(makeFrame(0x004, {0xC4}), frames, error));
    clock.advance(5000);
    EXPECT_EQ(periodic().size(), 1u);
    second.canDeviceVirtualHandleAgentRequest(frames, error);
    EXPECT_EQ(toReplies(frames), (std::vector<cReply>{{0x209, {0xD8, 0x00, 0x1A}}}));
}

// The kinds of agent: the KR2 family without address never answers; with address it
// has 4 channels and its own firmware; kind 28 is a KE5 module on the gateway.
TEST(McbAgentKinds, ModulesOfEachKind)
{
    const struct
    {
        int kind;
        bool addressed;
        size_t channels;
        const char* firmware;
    } cases[] = {
        {21, false, 4, "Q23V4"},  {22, false, 4, "Q23V4"}, {23, false, 4, "Q23V4"},
        {24, false, 4, "Q23V4"},  {25, true, 4, "Q23V4"},  {28, true, 16, "Q17W4"},
        {304, true, 16, "Q17W4"}, {-1, true, 16, "Q17W4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        cLoopbackDriver agent(nullptr, nullptr);
        EXPECT_TRUE(agent.createAgent(vcu::vcu_agent_device_type(c.kind), 5));
        ASSERT_EQ(agent.modules().size(), 1u);
        EXPECT_EQ(agent.modules()[0].channels.size(), c.channels);
        std::vector<cRuvexMcbCanFrame> replies;
        vcu::can_communication_error_type error = vcu::can_error_none;
        const bool answered = agent.canDeviceVirtualHandleAgentRequest(
            makeFrame(0x201, {0x12, 0x03}), replies, error);
        EXPECT_EQ(answered, c.addressed);
        EXPECT_EQ(error, c.addressed ? 0 : 2);
        if (c.addressed) {
            ASSERT_EQ(replies.size(), 1u);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(replies[0].data) + 2,
                                  replies[0].length - 2),
                      c.firmware);
        }
    }
}

// The finders on an address without module: module-level members answer as for an absent
// value, the others append nothing; all answer false.
TEST_F(McbAgent, FindersWithoutModule)
{
    std::vector<cRuvexMcbCanFrame> replies;
    cRuvexMcbCanFrame work;
    const auto type = deviceProperty::type_vset;
    EXPECT_FALSE(agent.findAndCreateAgentReplyMcbUi16(9, type, replies, work, 9, 0x1000));
    EXPECT_FALSE(agent.findAndCreateAgentReplyMcbUi32(9, type, replies, work, 9, 0x1090));
    EXPECT_FALSE(agent.findAndCreateAgentReplyMcbFloat(9, type, replies, work, 9, 0x1100));
    EXPECT_FALSE(agent.findAndCreateAgentReplyMcbString(9, type, replies, work, 9, 0x1203));
    EXPECT_FALSE(agent.findAndCreateAgentReplyMcsString(9, type, replies, work, 9, 0xC3));
    EXPECT_FALSE(
        agent.findAndCreateAgentReplyMcbMultiFrameString(9, type, replies, work, 9, 0x1209));
    const std::vector<cReply> absent = {
        {0x24C, {0x10, 0x00}},
        {0x24C, {0x10, 0x90, 0, 0, 0, 0}},
        {0x24C, concat({0x11, 0x00}, floatBytes(std::nanf("")))},
        {0x24C, {0x12, 0x03}},
        {0x24C, {0xC3}},
    };
    EXPECT_EQ(toReplies(replies), absent);

    replies.clear();
    EXPECT_FALSE(agent.findAndCreateChannelAgentReplyMcbUi16(9, 0, type, replies, work, 9, 1));
    EXPECT_FALSE(agent.findAndCreateChannelAgentReplyMcbUi8(9, 0, type, replies, work, 9, 1));
    EXPECT_FALSE(agent.findAndCreateChannelAgentReplyMcbFloat(9, 0, type, replies, work, 9, 1));
    EXPECT_FALSE(agent.findAndCreateChannelAgentReplyMcbFloatUi8(9, 0, type, replies, work, 9, 1));
    EXPECT_FALSE(
        agent.findAndCreateMultiChannelAgentReplyMcbUi16(9, ~0ull, type, replies, work, 9, 1));
    EXPECT_FALSE(
        agent.findAndCreateMultiChannelAgentReplyMcbUi8(9, ~0ull, type, replies, work, 9, 1));
    EXPECT_FALSE(
        agent.findAndCreateMultiChannelAgentReplyMcbFloat(9, ~0ull, type, replies, work, 9, 1));
    EXPECT_FALSE(
        agent.findAndCreateMultiChannelAgentReplyMcbFloatUi8(9, ~0ull, type, replies, work, 9, 1));
    EXPECT_TRUE(replies.empty());

    // Present: the one-byte string and the float with extra byte, which no request uses.
    EXPECT_TRUE(agent.findAndCreateAgentReplyMcsString(0, deviceProperty::type_description, replies,
                                                       work, 0, 0xC3));
    EXPECT_TRUE(
        agent.findAndCreateChannelAgentReplyMcbFloatUi8(0, 2, type, replies, work, 0, 0x4109));
    EXPECT_EQ(
        toReplies(replies),
        (std::vector<cReply>{{0x204, {0xC3, 'K', 'E', '5', '-', '1', '6', 'N'}},
                             {0x204, concat({0x41, 0x09, 2}, concat(floatBytes(100.0f), {0}))}}));
}

// The empty description sends nothing but counts as held; a 7-character one two parts.
TEST_F(McbAgent, DescriptionParts)
{
    module().createPropertyStringValue(deviceProperty::type_description, "");
    cAnswer answer = request(0x201, {0x12, 0x09});
    EXPECT_TRUE(answer.result);
    EXPECT_TRUE(answer.replies.empty());
    module().createPropertyStringValue(deviceProperty::type_description, "ABCDEFG");
    answer = request(0x201, {0x12, 0x09});
    EXPECT_EQ(answer.replies,
              (std::vector<cReply>{{0x204, {0x12, 0x09, 0, 'A', 'B', 'C', 'D', 'E'}},
                                   {0x204, {0x12, 0x09, 1, 'F', 'G'}}}));
}

// A frame whose length says less than its bytes hold: the bytes behind the length are
// never read (here a stale channel byte would select channel 1).
TEST_F(McbAgent, BytesBehindTheLengthAreIgnored)
{
    cRuvexMcbCanFrame frame = makeFrame(0x201, {0x41, 0x00, 0x01});
    frame.length = 2;
    std::vector<cRuvexMcbCanFrame> replies;
    vcu::can_communication_error_type error = vcu::can_error_none;
    EXPECT_FALSE(agent.canDeviceVirtualHandleAgentRequest(frame, replies, error));
    EXPECT_TRUE(replies.empty());
}

}  // namespace

}  // namespace mcb_agent_test
