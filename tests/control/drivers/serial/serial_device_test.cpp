// The serial-line device base: the older modules' number text, line speeds and set-up
// (checked with stty), written data kept across closing and reopening, raw reads, the
// plain, byte-echoed and framed exchanges with their codes and error counting, and the
// line faults (silence, trickling input, limits, late answers, garbage, NULs, split line
// ends, a lost line) on a socat pseudo-terminal served by the serial bridge.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/system/execute_wrapper_launcher.h"
#include "control/drivers/serial/serial_device.h"
#include "control/records/vcu_agent_device_type.h"
#include "control/live_data/vcu_curve_data.h"
#include "../../support/device_test_support.h"
#include "../../support/pseudo_terminal.h"
#include "../../support/serial_line_rig.h"
#include "support/temporary_directory.h"

namespace serial_device_test
{

using qv3::cQvString;
using qv3::cSerialDevice;
using qvtest::cSerialLineRig;

namespace
{

// A device on the rig's line with a clock ten times faster than the real one.
struct cLineDevice
{
    explicit cLineDevice(cSerialLineRig& rig, unsigned type,
                         qv3::serialDevice::timeSource clock = qvtest::scaledClock(10))
        : device(&owner, &callBack)
    {
        device.setTimeSource(std::move(clock));
        device.interfaceType = type;
        opened = device.openSerial(rig.getPortPath());
    }
    ~cLineDevice() { device.closeFileDesciptor(); }

    qv3::cVcuCurveData owner;
    qvtest::cRecordingCallBack callBack;
    cSerialDevice device;
    bool opened = false;
};

std::string sttyOutput(const std::string& path)
{
    qv3::cExecuteWrapperLauncher stty;
    if (stty.launch("stty -a -F " + path) != 0 || stty.waitForCompletion() != 0)
        return std::string();
    return stty.output;
}

bool hasWord(const std::string& text, const std::string& word)
{
    const std::string padded = " " + text + " ";
    for (const char* separator : {" ", ";", "\n"}) {
        if (padded.find(" " + word + separator) != std::string::npos ||
            padded.find("\n" + word + separator) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

// ---- number text and speeds -------------------------------------------------------------------

// Mantissa and signed exponent without a letter; a text without exponent takes the scale.
TEST(SerialNumberText, ConvertsTheOlderModulesNumbers)
{
    struct cCase
    {
        std::string text;
        int power;
        bool converts;
        double value;
        std::string textAfter;
    };
    const cCase cases[] = {
        {"12345-3", 0, true, 12.345, "12345-3"},
        {"-12345-3", 0, true, -12.345, "12345-3"},
        {"+5+2", 0, true, 500.0, "5+2"},
        {"250", -3, true, 0.25, "250"},
        {"1e3", 0, true, 1000.0, "1e3"},
        {"7", 2, true, 700.0, "7"},
        {"1.5E-3", 0, false, 0, "1.5E-3"},
        {"abc", 0, false, 0, "abc"},
        {"", 0, false, 0, ""},
        {"5-", 0, false, 0, "5-"},
        {"5--3", 0, false, 0, "5--3"},
        {"1+400", 0, false, 0, "1+400"},
    };
    cSerialDevice device(nullptr, nullptr);
    for (const cCase& c : cases) {
        std::string text = c.text;
        double value = -99.0;
        EXPECT_EQ(device.convertStringToDouble(text, value, c.power), c.converts) << c.text;
        if (c.converts) {
            EXPECT_NEAR(value, c.value, 1e-12) << c.text;
        }
        EXPECT_EQ(text, c.textAfter) << c.text;
    }
}

TEST(SerialLineSpeed, FollowsTheInterfaceType)
{
    const std::pair<unsigned, speed_t> cases[] = {
        {101, B50},     {110, B1800},   {112, B4800},    {113, B9600},   {114, B19200},
        {117, B115200}, {122, B921600}, {130, B4000000}, {151, B115200}, {19, B9600},
        {23, B9600},    {10, B9600},    {131, B9600},    {500, B9600},
    };
    cSerialDevice device(nullptr, nullptr);
    for (const auto& [type, speed] : cases)
        EXPECT_EQ(device.getExpectedBaudRate(type), speed) << type;
    EXPECT_EQ(cSerialDevice::getBaudRateBitsPerSecond(151), 115200u);
    EXPECT_EQ(cSerialDevice::getBaudRateBitsPerSecond(23), 9600u);
}

// ---- the port ---------------------------------------------------------------------------------------

// While open the line runs raw at the interface type's speed; closing restores what the
// port had before.
TEST(SerialPort, SetsTheLineUpAndRestoresItAtClose)
{
    cSerialLineRig rig;
    ASSERT_TRUE(rig.checkIsReady());
    const std::string before = sttyOutput(rig.getPortPath());
    ASSERT_NE(before.find("speed"), std::string::npos);

    for (const auto& [type, speed] : {std::pair<unsigned, std::string>{151, "115200"},
                                      std::pair<unsigned, std::string>{19, "9600"}}) {
        cSerialDevice device(nullptr, nullptr);
        device.interfaceType = type;
        ASSERT_TRUE(device.openSerial(rig.getPortPath()));
        const std::string open = sttyOutput(rig.getPortPath());
        EXPECT_NE(open.find("speed " + speed + " baud"), std::string::npos) << open;
        for (const char* flag :
             {"cs8", "-parenb", "-cstopb", "cread", "clocal", "-crtscts", "ignbrk", "-brkint",
              "-icrnl", "-ixon", "-opost", "-isig", "-icanon", "-echo"}) {
            EXPECT_TRUE(hasWord(open, flag)) << flag << " in " << open;
        }
        EXPECT_NE(open.find("min = 1"), std::string::npos);
        EXPECT_NE(open.find("time = 1"), std::string::npos);
        device.closeFileDesciptor();
        EXPECT_EQ(device.fileDescriptor, 0);
        EXPECT_EQ(sttyOutput(rig.getPortPath()), before);
    }
}

TEST(SerialPort, OpensOnceKeepsTheNewNameAndReportsFailures)
{
    cSerialLineRig rig;
    ASSERT_TRUE(rig.checkIsReady());
    cSerialDevice device(nullptr, nullptr);
    ASSERT_TRUE(device.openSerial(rig.getPortPath()));
    const int descriptor = device.fileDescriptor;
    EXPECT_TRUE(device.openSerial("/dev/another-name"));
    EXPECT_EQ(device.fileDescriptor, descriptor);
    EXPECT_EQ(device.portName, "/dev/another-name");
    device.closeFileDesciptor();

    qvtest::cTemporaryDirectory folder;
    EXPECT_FALSE(device.openSerial(folder / "missing"));
    EXPECT_LT(device.fileDescriptor, 0);
    // A file that is no terminal opens but cannot be set up; it stays open until closed.
    folder.writeFile("plain", "x");
    cSerialDevice plain(nullptr, nullptr);
    EXPECT_FALSE(plain.openSerial(folder / "plain"));
    EXPECT_GT(plain.fileDescriptor, 0);
    plain.closeFileDesciptor();
    EXPECT_EQ(plain.fileDescriptor, 0);
}

// A copy never takes over the port: only one object closes a descriptor.
TEST(SerialPort, CopiesShareNoDescriptor)
{
    cSerialLineRig rig;
    ASSERT_TRUE(rig.checkIsReady());
    cSerialDevice device(nullptr, nullptr);
    ASSERT_TRUE(device.openSerial(rig.getPortPath()));
    device.deviceName = "Ruvex KX4";
    device.serialNumber = "484377";
    device.lineErrorCount = 2;
    cSerialDevice copy(device);
    EXPECT_EQ(copy.fileDescriptor, 0);
    EXPECT_EQ(copy.deviceName, "Ruvex KX4");
    EXPECT_EQ(copy.serialNumber, "484377");
    EXPECT_EQ(copy.lineErrorCount, 2u);
    EXPECT_EQ(copy.portName, rig.getPortPath());
    EXPECT_EQ(copy.threadState.load(), qv3::qvThread::state_new);
    EXPECT_GE(copy.readBuffer.capacity, 1024u);
    device.closeFileDesciptor();
}

// NUL bytes around a chunk are dropped; the count is what follows the leading ones.
TEST(SerialPort, ReadFromFdDropsNulBytesAroundTheChunk)
{
    cSerialLineRig rig;
    ASSERT_TRUE(rig.checkIsReady());
    cSerialDevice device(nullptr, nullptr);
    std::string chunk = "untouched";
    EXPECT_EQ(device.readFromFd(chunk), -1);
    ASSERT_TRUE(device.openSerial(rig.getPortPath()));
    EXPECT_LT(device.readFromFd(chunk), 0);
    EXPECT_EQ(chunk, "untouched");
    ASSERT_TRUE(rig.ok("send \\0\\0AB\\0"));
    int count = 0;
    ASSERT_TRUE(cSerialLineRig::waitFor([&] { return (count = device.readFromFd(chunk)) > 0; }));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(chunk, "AB");
    device.closeFileDesciptor();
}

// What was written reaches a peer that reads only later: neither the close nor the set-up
// of the next opening throws it away. The peer's 4 KiB line buffer fills first, so the
// rest waits in the pseudo-terminal's own buffer, which a flush of the output would empty.
TEST(SerialPort, WrittenDataOutliveCloseAndReopen)
{
    qvtest::cPseudoTerminal terminal;
    ASSERT_FALSE(terminal.slavePath.empty());
    std::string first;
    for (int i = 0; i < 600; ++i)
        first += "S" + std::to_string(100000 + i) + "\r";
    ASSERT_GT(first.size(), 4096u);
    cSerialDevice device(nullptr, nullptr);
    device.interfaceType = 151;
    ASSERT_TRUE(device.openSerial(terminal.slavePath));
    EXPECT_TRUE(device.writeCmd(first));
    device.closeFileDesciptor();
    ASSERT_TRUE(device.openSerial(terminal.slavePath));
    EXPECT_TRUE(device.writeCmd("GO\r"));
    device.closeFileDesciptor();
    EXPECT_EQ(terminal.receiveUntilClosed(), first + "GO\r");
}

// ---- exchanges --------------------------------------------------------------------------------------

// The plain exchange takes the echo off and classifies the answer by interface type;
// every exchange but an accepted one counts as failed.
TEST(SerialExchange, PlainCodesByInterfaceType)
{
    cSerialLineRig rig({"plain", 0, "line"});
    ASSERT_TRUE(rig.checkIsReady());
    struct cCase
    {
        unsigned type;
        std::string answer;
        vcu::serial_read_type code;
        std::string text;
    };
    const cCase cases[] = {
        {19, "1234", vcu::serial_read_ok, "1234"},
        {19, "????", vcu::serial_read_error_answer, "????"},
        {22, "?WCN", vcu::serial_read_wcn, "?WCN"},
        {40, "? UMAX 3000", vcu::serial_read_umax, "? UMAX 3000"},
        {500, "  12  ", vcu::serial_read_ok, "12"},
        {151, "????", vcu::serial_read_ok, "????"},
        {10, "?WCN", vcu::serial_read_ok, "?WCN"},
        {10, "? UMAX", vcu::serial_read_ok, "? UMAX"},
        {23, "", vcu::serial_read_error_answer, ""},
        {41, "x", vcu::serial_read_ok, "x"},
    };
    cLineDevice line(rig, 10);
    ASSERT_TRUE(line.opened);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const cCase& c = cases[i];
        const std::string command = "Q" + std::to_string(i);
        ASSERT_TRUE(rig.ok("answer " + command + " " + cSerialLineRig::escape(c.answer + "\r\n")));
        line.device.interfaceType = c.type;
        line.device.lineErrorCount = 3;
        cQvString answer;
        EXPECT_EQ(line.device.query(command, answer), c.code) << command;
        EXPECT_EQ(answer, c.text) << command;
        EXPECT_EQ(line.device.lineErrorCount, c.code == vcu::serial_read_ok ? 0u : 4u) << command;
    }
    // CR LF is appended only to a command without one.
    EXPECT_EQ(rig.requests().front(), "Q0");
}

// The typed queries convert an accepted answer; one that is no number is a failure.
TEST(SerialExchange, TypedQueriesConvertOrFail)
{
    cSerialLineRig rig({"plain", 0, "line"});
    ASSERT_TRUE(rig.checkIsReady());
    cLineDevice line(rig, 19);
    ASSERT_TRUE(line.opened);
    for (const auto& [command, answer] : {std::pair<std::string, std::string>{"HEX", "#1A"},
                                          {"BIG", "300"},
                                          {"REAL", "12345-3"},
                                          {"TEXT", "abc"}}) {
        ASSERT_TRUE(rig.ok("answer " + command + " " + answer + "\\r\\n"));
    }
    uint64_t wide = 7;
    EXPECT_EQ(line.device.query("HEX", wide), vcu::serial_read_ok);
    EXPECT_EQ(wide, 26u);
    uint8_t narrow = 7;
    EXPECT_EQ(line.device.query("BIG", narrow), vcu::serial_read_ok);
    EXPECT_EQ(narrow, 44u);
    double real = 0.0;
    EXPECT_EQ(line.device.query("REAL", real), vcu::serial_read_ok);
    EXPECT_DOUBLE_EQ(real, 12.345);
    line.device.lineErrorCount = 0;
    EXPECT_EQ(line.device.query("TEXT", wide), vcu::serial_read_status_8);
    EXPECT_EQ(wide, 26u);
    EXPECT_EQ(line.device.query("TEXT", real), vcu::serial_read_status_8);
    EXPECT_DOUBLE_EQ(real, 12.345);
    EXPECT_EQ(line.device.lineErrorCount, 2u);
    cQvString answer;
    std::string text;
    EXPECT_EQ(line.device.query("TEXT", answer, text), vcu::serial_read_ok);
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(line.device.lineErrorCount, 0u);
}

// On a line that echoes every byte, the echo is taken off and the answer classified by
// what it contains; "????" in the middle of a command stops the sending there.
TEST(SerialExchange, ByteEchoedExchange)
{
    cSerialLineRig rig({"plain", 0, "byte"});
    ASSERT_TRUE(rig.checkIsReady());
    qvtest::cTemporaryDirectory folder;
    cLineDevice line(rig, 42);
    ASSERT_TRUE(line.opened);
    ASSERT_TRUE(line.owner.openCommunicationLog(folder / "log.txt"));
    const std::pair<std::string, vcu::serial_read_type> cases[] = {
        {"1234", vcu::serial_read_ok},
        {"x????", vcu::serial_read_error_answer},
        {"a?WCN", vcu::serial_read_wcn},
        {"? UMAX!", vcu::serial_read_umax},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string command = "E" + std::to_string(i);
        ASSERT_TRUE(
            rig.ok("answer " + command + " " + cSerialLineRig::escape(cases[i].first) + "\\r\\n"));
        cQvString answer;
        EXPECT_EQ(line.device.query(command, answer), cases[i].second) << command;
        EXPECT_EQ(answer, cases[i].first);
    }
    ASSERT_TRUE(rig.ok("interject 3 ????\\r\\n"));
    line.device.lineErrorCount = 0;
    cQvString answer;
    EXPECT_EQ(line.device.query("ABCDEF", answer), vcu::serial_read_error_answer);
    EXPECT_EQ(line.device.lineErrorCount, 1u);
    EXPECT_TRUE(rig.waitFor([&] {
        return qvtest::readWholeFile(folder / "log.txt").find(" writing ABC\n") !=
               std::string::npos;
    }));
    EXPECT_EQ(qvtest::readWholeFile(folder / "log.txt").find("ABCD"), std::string::npos);

    // A line that does not echo fails the exchange at the first byte.
    ASSERT_TRUE(rig.ok("dropecho 1"));
    EXPECT_EQ(line.device.query("E0", answer), vcu::serial_read_no_answer);
    EXPECT_EQ(line.device.lineErrorCount, 2u);
}

// The framed exchange: "$Y" before the command, the status character decides the code,
// and only "$0" with the same address character gives the payload.
TEST(SerialExchange, FramedAmplifierExchange)
{
    cSerialLineRig rig;
    ASSERT_TRUE(rig.checkIsReady());
    cLineDevice line(rig, 151, qvtest::cGatedSerialClock(rig, 10).source());
    ASSERT_TRUE(line.opened);
    const std::pair<std::string, vcu::serial_read_type> cases[] = {
        {"$0YKT24U 1.0", vcu::serial_read_ok},  {"$0XKT24U", vcu::serial_read_error_answer},
        {"$9Y", vcu::serial_read_error_answer}, {"$8Y1", vcu::serial_read_status_8},
        {"$7Y", vcu::serial_read_status_7},     {"$6Y", vcu::serial_read_status_6},
        {"$5Y", vcu::serial_read_error_answer}, {"$", vcu::serial_read_error_answer},
        {"X", vcu::serial_read_error_answer},   {"%0Y12", vcu::serial_read_error_answer},
    };
    for (const auto& [reply, code] : cases) {
        ASSERT_TRUE(rig.ok("answeronce $YID " + cSerialLineRig::escape(reply + "\r\n")));
        cQvString answer;
        line.device.lineErrorCount = 0;
        EXPECT_EQ(line.device.queryBrantel("ID", answer), code) << reply;
        EXPECT_EQ(line.device.lineErrorCount, code == vcu::serial_read_ok ? 0u : 1u) << reply;
        if (code == vcu::serial_read_ok) {
            EXPECT_EQ(answer, "KT24U 1.0");
        }
    }
    const std::vector<std::string> requests = rig.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front(), "$YID");
    // Too short: nothing is sent, nothing counted.
    cQvString answer;
    EXPECT_EQ(line.device.queryBrantel("I", answer), vcu::serial_read_write_failed);
    EXPECT_EQ(line.device.lineErrorCount, 1u);
    // A command with its own frame is sent as it is.
    ASSERT_TRUE(rig.ok("answer $ZRS $0Z5\\r\\n"));
    EXPECT_EQ(line.device.queryBrantel("$ZRS", answer), vcu::serial_read_ok);
    EXPECT_EQ(answer, "5");
    EXPECT_EQ(rig.requests().size(), std::size(cases) + 1);
}

// The module's echo must be the command: lines that are not the echo fail the exchange.
TEST(SerialExchange, EchoUnlikeTheCommandFails)
{
    cSerialLineRig rig({"plain", 0, "line"});
    ASSERT_TRUE(rig.checkIsReady());
    cLineDevice line(rig, 19);
    ASSERT_TRUE(line.opened);
    ASSERT_TRUE(rig.ok("dropecho 1"));
    ASSERT_TRUE(rig.ok("answer U1 OTHER\\r\\n1234\\r\\n"));
    cQvString answer;
    EXPECT_EQ(line.device.query("U1", answer), vcu::serial_read_no_answer);
    EXPECT_EQ(line.device.lineErrorCount, 1u);
    ASSERT_TRUE(rig.ok("dropecho 0"));
    ASSERT_TRUE(rig.ok("answer U1 1234\\r\\n"));
    EXPECT_EQ(line.device.query("U1", answer), vcu::serial_read_ok);
    EXPECT_EQ(answer, "1234");
}

// Only 3 s without input end a read: input trickling in keeps it going. A socket pair
// stands for the line here, so that the test sees exactly when the driver has read.
TEST(SerialExchange, SilenceEndsAReadTricklingInputDoesNot)
{
    int ends[2] = {-1, -1};
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends), 0);
    qvtest::cManualSerialClock clock;
    cSerialDevice device(nullptr, nullptr);
    device.setTimeSource(clock.source());
    device.fileDescriptor = ends[0];
    const auto sendAndWaitUntilRead = [&](const std::string& piece) {
        if (::write(ends[1], piece.data(), piece.size()) != static_cast<ssize_t>(piece.size()))
            return false;
        return cSerialLineRig::waitFor([&] {
            int waiting = 0;
            return ::ioctl(ends[0], FIONREAD, &waiting) == 0 && waiting == 0;
        });
    };
    const auto receiveRequest = [&](const std::string& expected) {
        std::string received;
        return cSerialLineRig::waitFor([&] {
            char bytes[64];
            const ssize_t n = ::recv(ends[1], bytes, sizeof bytes, MSG_DONTWAIT);
            if (n > 0)
                received.append(bytes, static_cast<size_t>(n));
            return received == expected;
        });
    };

    {
        qvtest::cBackgroundCall<std::pair<vcu::serial_read_type, std::string>> pending(device, [&] {
            cQvString answer;
            const vcu::serial_read_type code = device.queryBrantel("RS", answer);
            return std::make_pair(code, std::string(answer));
        });
        ASSERT_TRUE(receiveRequest("$YRS\r\n"));
        for (const char* piece : {"$0Y", "15", "36"}) {
            ASSERT_TRUE(sendAndWaitUntilRead(piece));
            clock.advance(2900);
        }
        ASSERT_TRUE(sendAndWaitUntilRead("\r\n"));
        ASSERT_TRUE(pending.waitUntilFinished());
        const auto [code, answer] = pending.get();
        EXPECT_EQ(code, vcu::serial_read_ok);
        EXPECT_EQ(answer, "1536");
    }

    qvtest::cBackgroundCall<vcu::serial_read_type> silent(device, [&] {
        cQvString answer;
        return device.queryBrantel("GI", answer);
    });
    ASSERT_TRUE(receiveRequest("$YGI\r\n"));
    // The read takes its start time after sending: once the driver asked for the time
    // after the request arrived, it has.
    ASSERT_TRUE(clock.waitForCalls(1));
    clock.advance(2999);
    ASSERT_TRUE(clock.waitForCalls(2));
    EXPECT_FALSE(silent.finished());
    clock.advance(1);
    ASSERT_TRUE(silent.waitUntilFinished());
    EXPECT_EQ(silent.get(), vcu::serial_read_no_answer);
    EXPECT_EQ(device.lineErrorCount, 1u);
    device.fileDescriptor = 0;
    ::close(ends[0]);
    ::close(ends[1]);
}

// An answer that comes after its exchange gave up is dropped, never taken for the next
// command's answer.
TEST(SerialExchange, LateAnswerIsNotTakenForTheNext)
{
    cSerialLineRig rig({"amplifier", vcu::agent_serial_kt24, "none"});
    ASSERT_TRUE(rig.checkIsReady());
    qvtest::cManualSerialClock clock;
    cLineDevice line(rig, 151, clock.source());
    ASSERT_TRUE(line.opened);
    ASSERT_TRUE(rig.ok("hold 1"));

    {
        qvtest::cBackgroundCall<vcu::serial_read_type> first(line.device, [&] {
            cQvString answer;
            return line.device.queryBrantel("RS", answer);
        });
        ASSERT_TRUE(rig.waitForRequests(1));
        // Held, the answer cannot come: the clock runs until the exchange gives up.
        ASSERT_TRUE(clock.advanceUntil([&] { return first.finished(); }, 100, 20000));
        ASSERT_EQ(first.get(), vcu::serial_read_no_answer);
    }

    qvtest::cBackgroundCall<std::pair<vcu::serial_read_type, std::string>> second(line.device, [&] {
        cQvString answer;
        const vcu::serial_read_type code = line.device.queryBrantel("GI", answer);
        return std::make_pair(code, std::string(answer));
    });
    // A while into the second of quiet the driver awaits first, the status answer is let
    // go; the clock then runs slowly (1 ms per look of the driver, which looks every
    // 10 ms when nothing comes), so that the answer arrives long before the quiet ends.
    static_cast<void>(clock.advanceUntil([&] { return second.finished(); }, 10, 200));
    ASSERT_FALSE(second.finished());
    ASSERT_TRUE(rig.ok("hold 0"));
    static_cast<void>(clock.advanceUntil([&] { return second.finished(); }, 1, 150));
    ASSERT_TRUE(clock.advanceUntil([&] { return second.finished(); }, 10, 20000));
    EXPECT_EQ(rig.requests().size(), 2u);
    const auto [code, answer] = second.get();
    EXPECT_EQ(code, vcu::serial_read_ok);
    EXPECT_EQ(answer, "0");
    EXPECT_EQ(line.device.lineErrorCount, 0u);
}

// A read ends with 4 KiB without its line ends, or after 10 s in all, however fast the
// input comes; garbage counts as a failed exchange.
TEST(SerialExchange, ReadLimitsAndGarbage)
{
    cSerialLineRig rig;
    ASSERT_TRUE(rig.checkIsReady());
    // Twenty times faster than real time, standing still while the bridge is behind.
    qvtest::cGatedSerialClock clock(rig, 20);
    cLineDevice line(rig, 151, clock.source());
    ASSERT_TRUE(line.opened);
    cQvString answer;

    ASSERT_TRUE(rig.ok("answer $YEL " + std::string(5000, 'x')));
    const uint64_t start = line.device.getTimeMs();
    EXPECT_EQ(line.device.queryBrantel("EL", answer), vcu::serial_read_no_answer);
    EXPECT_LT(line.device.getTimeMs() - start, 3000u);  // ended by the size, not the silence
    EXPECT_GE(answer.size(), 4096u);

    ASSERT_TRUE(rig.ok("silence $YTR"));
    ASSERT_TRUE(rig.ok("trickle 2 x"));
    // Each step of the driver's time comes with a new character, so that the input never
    // pauses 3 s in the driver's time.
    clock.setStepOnlyAfterInput(true);
    const uint64_t trickleStart = line.device.getTimeMs();
    EXPECT_EQ(line.device.queryBrantel("TR", answer), vcu::serial_read_no_answer);
    EXPECT_GE(line.device.getTimeMs() - trickleStart, 10000u);
    ASSERT_TRUE(rig.ok("trickle 0 x"));
    clock.setStepOnlyAfterInput(false);

    ASSERT_TRUE(rig.ok("answer $YGB #%&\\r\\n"));
    line.device.lineErrorCount = 0;
    EXPECT_EQ(line.device.queryBrantel("GB", answer), vcu::serial_read_error_answer);
    EXPECT_EQ(line.device.lineErrorCount, 1u);
}

// NUL bytes before an answer and a CR LF split over two reads change nothing.
TEST(SerialExchange, LeadingNulsAndSplitLineEnds)
{
    cSerialLineRig rig({"amplifier", vcu::agent_serial_kt24, "none"});
    ASSERT_TRUE(rig.checkIsReady());
    cLineDevice line(rig, 151);
    ASSERT_TRUE(line.opened);
    ASSERT_TRUE(rig.ok("nul 3"));
    ASSERT_TRUE(rig.ok("splitcrlf 1"));
    cQvString answer;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(line.device.queryBrantel("RS", answer), vcu::serial_read_ok);
        EXPECT_EQ(answer, "1536");
    }
}

// A line sent unasked between two exchanges is dropped before the next command.
TEST(SerialExchange, UnsolicitedLineIsDropped)
{
    cSerialLineRig rig({"amplifier", vcu::agent_serial_kt24, "none"});
    ASSERT_TRUE(rig.checkIsReady());
    cLineDevice line(rig, 151);
    ASSERT_TRUE(line.opened);
    ASSERT_TRUE(rig.ok("send $0Y999\\r\\n"));
    ASSERT_TRUE(rig.waitUntilInputWaits());
    cQvString answer;
    EXPECT_EQ(line.device.queryBrantel("GI", answer), vcu::serial_read_ok);
    EXPECT_EQ(answer, "0");
}

// A peer that hangs up closes the port: the exchange fails at once.
TEST(SerialExchange, LostLineClosesThePort)
{
    cSerialLineRig rig({"amplifier", vcu::agent_serial_kt24, "none"});
    ASSERT_TRUE(rig.checkIsReady());
    cLineDevice line(rig, 151);
    ASSERT_TRUE(line.opened);
    cQvString answer;
    ASSERT_EQ(line.device.queryBrantel("RS", answer), vcu::serial_read_ok);
    rig.pullCable();
    const vcu::serial_read_type code = line.device.queryBrantel("RS", answer);
    EXPECT_TRUE(code == vcu::serial_read_no_answer || code == vcu::serial_read_write_failed);
    EXPECT_EQ(line.device.fileDescriptor, 0);
    EXPECT_EQ(line.device.lineErrorCount, 1u);
    EXPECT_EQ(line.device.queryBrantel("RS", answer), vcu::serial_read_write_failed);
    EXPECT_EQ(line.device.lineErrorCount, 2u);
}

}  // namespace serial_device_test
