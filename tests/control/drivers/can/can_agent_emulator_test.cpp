// The emulated module as a separate program behind a network gateway and behind a serial
// adapter on a pseudo-terminal, reached through the CAN driver's bus devices: a whole
// log-on and reads, and every spoiling switch of the program.
#include "../../support/can_agent_emulator_process.h"
#include "../../support/can_gateway_emulator.h"
#include "control/drivers/can/mcb_device.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace can_agent_emulator_test
{

namespace
{

using namespace std::chrono_literals;
using qv3::cCanFrame;
using qv3::cRuvexMcbCanFrame;
using qv3::cRuvexMcbDevice;

using qvtest::cAgentEmulator;

unsigned commandOf(const cCanFrame& frame)
{
    if (frame.length == 0)
        return 0;
    if (frame.data[0] & 0x80)
        return frame.data[0];
    return frame.length > 1 ? (frame.data[0] << 8) | frame.data[1] : 0;
}

// Reads from the bus until a frame satisfies `last` (included) or the limit passes;
// every frame read is appended.
template <class Driver>
bool readUntil(Driver& driver, std::vector<cCanFrame>& frames,
               const std::function<bool(const cCanFrame&)>& last,
               std::chrono::milliseconds limit = 10s)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        std::vector<cCanFrame> batch;
        static_cast<void>(driver.readCanFrames(batch));  // a bounded wait
        for (const cCanFrame& frame : batch) {
            frames.push_back(frame);
            if (last(frame))
                return true;
        }
    }
    return false;
}

// The log-on asked for by a network command, acknowledged by the driver, and reads of a
// module value and of every channel; the same over both adapters.
template <class Driver>
void logOnAndRead(Driver& host)
{
    cRuvexMcbCanFrame frame;
    frame.createMcsNmtCommand(0, 0xC4);
    host.logAndWriteCanRaw(frame);
    std::vector<cCanFrame> frames;
    ASSERT_TRUE(readUntil(host, frames, [](const cCanFrame& f) { return commandOf(f) == 0xD8; }));
    const cCanFrame& logOn = frames.back();
    EXPECT_EQ(logOn.toString(), "0x201 [3] 0x d8 00 1a ");
    cRuvexMcbCanFrame received;
    received.init(logOn.identifier, logOn.length, logOn.data);
    ASSERT_TRUE(host.handleDeviceLogOn(received));
    ASSERT_NE(host.findFrontEndDevice(0), nullptr);

    frame.createMcbReadCommand(0, 0x1000);
    host.logAndWriteCanRaw(frame);
    frames.clear();
    ASSERT_TRUE(readUntil(host, frames, [](const cCanFrame& f) { return commandOf(f) == 0x1000; }));
    EXPECT_EQ(frames.back().toString(), "0x204 [4] 0x 10 00 77 09 ");

    frame.createMcbMultiChannelReadCommand(0, 0x6100);
    host.logAndWriteCanRaw(frame);
    frames.clear();
    ASSERT_TRUE(readUntil(host, frames, [](const cCanFrame& f) {
        return commandOf(f) == 0x6100 && f.data[2] == 15;
    }));
    unsigned replies = 0;
    for (const cCanFrame& reply : frames) {
        if (commandOf(reply) == 0x6100) {
            EXPECT_EQ(reply.data[2], replies);
            ++replies;
        }
    }
    EXPECT_EQ(replies, 16u);
}

// How many of the sixteen replies to an all-channel read arrive while the program runs
// with a switch: a read of 0x1000 after the switch is cleared marks the end.
template <class Driver>
unsigned repliesWithSwitch(cAgentEmulator& emulator, Driver& host, const std::string& line)
{
    if (!emulator.command(line))
        return 1000;
    cRuvexMcbCanFrame frame;
    frame.createMcbMultiChannelReadCommand(0, 0x6100);
    host.logAndWriteCanRaw(frame);
    if (!emulator.waitForLine("handled 6100") || !emulator.command("clear"))
        return 1000;
    frame.createMcbReadCommand(0, 0x1000);
    host.logAndWriteCanRaw(frame);
    std::vector<cCanFrame> frames;
    if (!readUntil(host, frames, [](const cCanFrame& f) { return commandOf(f) == 0x1000; }))
        return 1000;
    unsigned count = 0;
    for (const cCanFrame& reply : frames)
        if (commandOf(reply) == 0x6100)
            ++count;
    return count;
}

class CanAgentEmulatorGateway : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string port = emulator.start("--gateway --reply-port " +
                                                std::to_string(replyPort) + " --time-scale 20");
        ASSERT_FALSE(port.empty());
        ASSERT_TRUE(host.openCanBus(qvtest::cCanGatewayEmulator::kAddress,
                                    static_cast<unsigned>(std::stoul(port)), replyPort,
                                    vcu::interface_network_can));
    }

    uint16_t replyPort = qvtest::findFreeUdpPort();
    cAgentEmulator emulator;
    cRuvexMcbDevice<qv3::cNetworkCanBusDevice> host{nullptr, nullptr};
};

TEST_F(CanAgentEmulatorGateway, LogOnAndReads)
{
    logOnAndRead(host);
    EXPECT_EQ(host.interfaceType.load(), 306u);
}

// Dropped, doubled and late frames; records the endpoint must drop (length byte 9 to 255,
// a 35-byte datagram, a wrong record type); a foreign sender; silence on a request.
TEST_F(CanAgentEmulatorGateway, SpoilingSwitches)
{
    const struct
    {
        const char* line;
        unsigned arriving;
    } cases[] = {
        {"drop 2", 8},         {"drop 1", 0},          {"duplicate", 32},     {"delay 2", 16},
        {"length-byte 9", 0},  {"length-byte 255", 0}, {"short-datagram", 0}, {"wrong-type", 0},
        {"foreign-sender", 0}, {"silent-on 6100", 0},  {"silent", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(repliesWithSwitch(emulator, host, c.line), c.arriving);
    }
}

// The same module behind a serial adapter: adapter commands answered, frame lines
// acknowledged with "z", replies as frame lines.
TEST(CanAgentEmulatorSerial, LogOnReadsAndSwitches)
{
    qvtest::cTemporaryDirectory folder;
    cAgentEmulator emulator;
    const std::string link = folder / "adapter";
    ASSERT_EQ(emulator.start("--serial " + link + " --time-scale 20"), link);
    cRuvexMcbDevice<qv3::cSerialCanBusDevice> host(nullptr, nullptr);
    host.interfaceType = vcu::interface_serial_can_250k;
    ASSERT_TRUE(host.openCanBus(link, vcu::interface_serial_can_250k));
    logOnAndRead(host);
    EXPECT_EQ(host.interfaceType.load(), 311u);

    EXPECT_EQ(repliesWithSwitch(emulator, host, "drop 4"), 12u);
    EXPECT_EQ(repliesWithSwitch(emulator, host, "duplicate"), 32u);
    EXPECT_EQ(repliesWithSwitch(emulator, host, "silent-on 6100"), 0u);
    EXPECT_EQ(repliesWithSwitch(emulator, host, "delay 1"), 16u);
    host.closeCanBus();
}

}  // namespace

}  // namespace can_agent_emulator_test
