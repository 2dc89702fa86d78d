// Serial CAN adapter against an emulated adapter on a pseudo-terminal: the open sequence
// and its refusals, bit rates, frame lines out and in, lines cut across reads.
#include "control/transports/serial_can_device.h"

#include "base/logging/qv_string_logger.h"
#include "../support/serial_can_adapter_emulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace serial_can_device_test
{

namespace
{

using namespace std::chrono_literals;
using qv3::cCanFrame;
using qv3::cSerialCanDevice;
using qvtest::cSerialCanAdapterEmulator;
using commands = std::vector<std::string>;

cCanFrame makeFrame(uint32_t identifier, std::vector<unsigned char> bytes)
{
    cCanFrame frame;
    frame.init(identifier, static_cast<uint32_t>(bytes.size()), bytes.data());
    return frame;
}

// Reads until `count` frames arrived or reads come back empty for a while.
std::vector<cCanFrame> readFrames(cSerialCanDevice& adapter, size_t count)
{
    std::vector<cCanFrame> all;
    std::vector<cCanFrame> frames;
    int quiet = 0;
    while (all.size() < count && quiet < 20) {
        if (adapter.readCanRaw(frames)) {
            all.insert(all.end(), frames.begin(), frames.end());
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return all;
}

// The whole open sequence through a socat pseudo-terminal pair, and the close.
TEST(SerialCanDevice, OpenSequenceAndClose)
{
    cSerialCanAdapterEmulator emulator(cSerialCanAdapterEmulator::lineKind::socatPair);
    ASSERT_TRUE(emulator.checkIsReady());
    cSerialCanDevice adapter;
    ASSERT_TRUE(adapter.openCan(emulator.getPortPath(), 250000));
    EXPECT_TRUE(adapter.getSerialPort().checkSerialPortIsOpen());
    EXPECT_EQ(emulator.getCommands(), (commands{"C\r", "V\r", "N\r", "S5\r", "Z0\r", "O\r"}));
    adapter.closeCan();
    EXPECT_FALSE(adapter.getSerialPort().checkSerialPortIsOpen());
    ASSERT_TRUE(emulator.waitForCommands(7, 10s));
    EXPECT_EQ(emulator.getCommands().back(), "C\r");
    adapter.closeCan();
    EXPECT_EQ(emulator.getCommands().size(), 7u);
}

// Refused (BEL) and unanswered commands: the version, serial-number and time-stamp answers
// may fail twice in all; the bit-rate and open commands may not.
TEST(SerialCanDevice, RefusedCommands)
{
    struct cCase
    {
        std::set<std::string> refused;
        std::set<std::string> ignored;
        bool opens;
        commands sent;
    };
    const commands full = {"C\r", "V\r", "N\r", "S4\r", "Z0\r", "O\r"};
    const cCase cases[] = {
        {{"N\r"}, {}, true, full},
        {{"V\r"}, {}, true, full},
        {{"C\r"}, {}, true, full},
        {{"N\r", "Z0\r"}, {}, false, {"C\r", "V\r", "N\r", "S4\r", "Z0\r", "O\r", "C\r"}},
        {{"V\r", "N\r"}, {}, false, {"C\r", "V\r", "N\r", "S4\r", "Z0\r", "O\r", "C\r"}},
        {{"S4\r"}, {}, false, {"C\r", "V\r", "N\r", "S4\r", "C\r"}},
        {{"O\r"}, {}, false, {"C\r", "V\r", "N\r", "S4\r", "Z0\r", "O\r", "C\r"}},
        {{}, {"S4\r"}, false, {"C\r", "V\r", "N\r", "S4\r", "C\r"}},
        {{}, {"O\r"}, false, {"C\r", "V\r", "N\r", "S4\r", "Z0\r", "O\r", "C\r"}},
        {{}, {"V\r", "N\r", "S4\r", "C\r"}, false, {"C\r", "V\r", "N\r", "S4\r", "C\r"}},
    };
    for (const auto& c : cases) {
        cSerialCanAdapterEmulator emulator;
        ASSERT_TRUE(emulator.checkIsReady());
        for (const auto& command : c.refused)
            emulator.refuseCommand(command);
        for (const auto& command : c.ignored)
            emulator.ignoreCommand(command);
        cSerialCanDevice adapter;
        EXPECT_EQ(adapter.openCan(emulator.getPortPath(), 125000), c.opens)
            << c.sent.size() << " commands expected";
        EXPECT_EQ(adapter.getSerialPort().checkSerialPortIsOpen(), c.opens);
        ASSERT_TRUE(emulator.waitForCommands(c.sent.size(), 10s));
        EXPECT_EQ(emulator.getCommands(), c.sent);
        adapter.closeCan();
    }
}

// Bit rates with a command use it; any other rate fails before the line is opened, with
// a message naming the rate.
TEST(SerialCanDevice, BitRates)
{
    for (const auto& [rate, command] :
         {std::pair<unsigned, std::string>{125000, "S4\r"}, {250000, "S5\r"}, {500000, "S6\r"}}) {
        cSerialCanAdapterEmulator emulator;
        cSerialCanDevice adapter;
        ASSERT_TRUE(adapter.openCan(emulator.getPortPath(), rate));
        EXPECT_EQ(emulator.getCommands().at(3), command);
        adapter.closeCan();
    }

    cSerialCanAdapterEmulator emulator;
    cSerialCanDevice adapter;
    qv3::cQvStringLogger log;
    adapter.getLogger().setLoggerCallBack(&log);
    EXPECT_FALSE(adapter.openCan(emulator.getPortPath(), 1000000));
    EXPECT_FALSE(adapter.getSerialPort().checkSerialPortIsOpen());
    EXPECT_NE(log.getBufferAsString().find("1000000 bit/s"), std::string::npos)
        << log.getBufferAsString();
    EXPECT_TRUE(emulator.getCommands().empty());
    EXPECT_FALSE(adapter.openCan("/nonexistent/ttyQV0", 250000));
}

// Frame lines sent: lower-case digits, zero-padded; what cannot be sent is refused.
TEST(SerialCanDevice, SendsFrameLines)
{
    cSerialCanAdapterEmulator emulator;
    cSerialCanDevice adapter;
    ASSERT_TRUE(adapter.openCan(emulator.getPortPath(), 250000));
    const size_t opening = emulator.getCommands().size();

    EXPECT_TRUE(adapter.writeCanRaw(makeFrame(0x00a, {})));
    EXPECT_TRUE(adapter.writeCanRaw(makeFrame(0x201, {0x0a, 0xff})));
    EXPECT_TRUE(adapter.writeCanRaw(makeFrame(0x7ff, {0, 1, 2, 3, 4, 5, 6, 0xab})));
    EXPECT_FALSE(adapter.writeCanRaw(makeFrame(0x800, {1})));
    EXPECT_FALSE(adapter.writeCanRaw(makeFrame(0x80000001u, {1})));
    cCanFrame oversized = makeFrame(0x123, {1, 2, 3, 4, 5, 6, 7, 8});
    oversized.length = 9;
    EXPECT_FALSE(adapter.writeCanRaw(oversized));
    // A refused frame does not stop the others of a list.
    EXPECT_FALSE(
        adapter.writeCanRaw(std::vector<cCanFrame>{makeFrame(0x900, {}), makeFrame(0x12, {7})}));
    EXPECT_TRUE(adapter.writeCanRaw(std::vector<cCanFrame>{makeFrame(0x13, {})}));

    ASSERT_TRUE(emulator.waitForCommands(opening + 5, 10s));
    const auto sent = emulator.getCommands();
    EXPECT_EQ(
        commands(sent.begin() + static_cast<long>(opening), sent.end()),
        (commands{"t00a0\r", "t20120aff\r", "t7ff800010203040506ab\r", "t012107\r", "t0130\r"}));

    cCanFrame frame;
    EXPECT_FALSE(adapter.readCanRaw(frame));
    adapter.closeCan();
    EXPECT_FALSE(adapter.writeCanRaw(makeFrame(0x1, {})));
}

// Parsing frame lines: what is a frame and what is not.
TEST(SerialCanDevice, ParsesFrameLines)
{
    struct cCase
    {
        std::string line;
        bool isFrame;
        cCanFrame frame;
    };
    const cCase cases[] = {
        {"t20120AFF", true, makeFrame(0x201, {0x0a, 0xff})},
        {"t20120aff", true, makeFrame(0x201, {0x0a, 0xff})},
        {"t20120AFF12", true, makeFrame(0x201, {0x0a, 0xff})},  // time stamp ignored
        {"t1230", true, makeFrame(0x123, {})},
        {"t7FF8000102030405060708", true, makeFrame(0x7ff, {0, 1, 2, 3, 4, 5, 6, 7})},
        {"t2012A", false, {}},  // one and a half data bytes
        {"t201", false, {}},    // too short
        {"z", false, {}},       // acknowledgement
        {"", false, {}},
        {"T123456781AA", false, {}},           // extended frame line
        {"r1230", false, {}},                  // remote frame line
        {"t12G1AA", false, {}},                // identifier digit
        {"t123X", false, {}},                  // length digit
        {"t1232AAZZ", false, {}},              // data digit
        {"t12390011223344556677", false, {}},  // length 9
        {"t123F0011223344556677", false, {}},  // length 15
    };
    for (const auto& c : cases) {
        cCanFrame frame = makeFrame(0x555, {9, 9, 9});
        EXPECT_EQ(cSerialCanDevice::stringToCanFrame(c.line, frame), c.isFrame) << c.line;
        if (c.isFrame) {
            EXPECT_EQ(frame, c.frame) << c.line;
        }
    }
    const std::pair<char, unsigned> digits[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'A', 10},
                                                {'f', 15}, {'F', 15}, {'g', 0},  {' ', 0}};
    for (const auto& [character, value] : digits)
        EXPECT_EQ(cSerialCanDevice::charToHex(character), value) << character;
}

// Frame lines received: frames in order, other lines skipped, cut lines completed by the
// next read, over-long tails dropped.
TEST(SerialCanDevice, ReceivesFrameLines)
{
    cSerialCanAdapterEmulator emulator;
    cSerialCanDevice adapter;
    ASSERT_TRUE(adapter.openCan(emulator.getPortPath(), 250000));
    const cCanFrame a = makeFrame(0x201, {0x0a, 0xff});
    const cCanFrame b = makeFrame(0x581, {0x43, 0x00});
    std::vector<cCanFrame> frames;

    ASSERT_TRUE(emulator.sendText("t20120AFF\rz\rt58124300\r"));
    EXPECT_EQ(readFrames(adapter, 2), (std::vector<cCanFrame>{a, b}));

    // Bad lines among good ones: the good ones still count.
    ASSERT_TRUE(
        emulator.sendText("t12390011223344556677\rt20120aff1234\r\at1232AAZZ\rt58124300\r"));
    EXPECT_EQ(readFrames(adapter, 2), (std::vector<cCanFrame>{a, b}));

    // A line cut by the silence that ends a read is completed by the next read.
    ASSERT_TRUE(emulator.sendText("t2012"));
    EXPECT_FALSE(adapter.readCanRaw(frames));
    ASSERT_TRUE(emulator.sendText("0aff\r"));
    ASSERT_TRUE(adapter.readCanRaw(frames));
    EXPECT_EQ(frames, std::vector<cCanFrame>{a});

    // A tail longer than any frame line is not kept.
    ASSERT_TRUE(emulator.sendText(std::string(40, 'x')));
    EXPECT_FALSE(adapter.readCanRaw(frames));
    ASSERT_TRUE(emulator.sendText("t58124300\r"));
    ASSERT_TRUE(adapter.readCanRaw(frames));
    EXPECT_EQ(frames, std::vector<cCanFrame>{b});

    // A line split across two writes within one read.
    std::thread split([&] { EXPECT_TRUE(emulator.sendTextSplit("t20120AFF\r", 4)); });
    EXPECT_EQ(readFrames(adapter, 1), std::vector<cCanFrame>{a});
    split.join();

    // Lines at the pace of the serial line.
    std::thread paced(
        [&] { EXPECT_TRUE(emulator.sendTextPaced("t20120AFF\rz\rt58124300\rt20120AFF\r")); });
    EXPECT_EQ(readFrames(adapter, 3), (std::vector<cCanFrame>{a, b, a}));
    paced.join();
    adapter.closeCan();
}

// Answer reads: CR ends a good answer, BEL a refusal, silence a missing one.
TEST(SerialCanDevice, ReadsAnswers)
{
    cSerialCanAdapterEmulator emulator;
    cSerialCanDevice adapter;
    ASSERT_TRUE(adapter.openCan(emulator.getPortPath(), 250000));
    std::string answer;
    ASSERT_TRUE(emulator.sendText("V1013\r"));
    EXPECT_TRUE(adapter.readSerial(answer));
    EXPECT_EQ(answer, "V1013\r");
    ASSERT_TRUE(emulator.sendText("\a"));
    EXPECT_FALSE(adapter.readSingleSerial(answer));
    EXPECT_EQ(answer, "\a");
    std::thread split([&] { EXPECT_TRUE(emulator.sendTextSplit("NA1\r", 2)); });
    EXPECT_TRUE(adapter.readSingleSerial(answer));
    split.join();
    EXPECT_EQ(answer, "NA1\r");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(adapter.readSerial(answer));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 140ms);
    EXPECT_EQ(answer, "");
    adapter.closeCan();
}

}  // namespace

}  // namespace serial_can_device_test
