// Serial port over a pseudo-terminal: opening and closing with restored settings, written
// data kept across closing and reopening, chunk reads, line-end counting within and across
// chunks, binary reads, the group check and the port listing over a fake sysfs tree.
#include "control/transports/serial_port_device.h"

#include "base/time/date_and_time.h"

#include "../support/pseudo_terminal.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <pwd.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace serial_port_device_test
{

namespace
{

using namespace std::chrono_literals;
using qv3::cSerialPortDevice;
using qv3::cSerialPortDeviceScan;
using qvtest::cPseudoTerminal;

// A port opened on the pseudo-terminal and set up raw.
class SerialPortDevice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(terminal.slavePath.empty());
        ASSERT_TRUE(port.openSerial(terminal.slavePath));
        ASSERT_TRUE(port.initSerial(B115200));
    }
    void TearDown() override { port.closeSerial(); }

    // One chunk read once data have arrived.
    int readChunk(std::string& out)
    {
        EXPECT_TRUE(port.waitForData(10000));
        return port.readFromFd(out);
    }

    cPseudoTerminal terminal;
    cSerialPortDevice port;
};

// Line ends of one chunk, with and without a CR ending the chunk before.
TEST(SerialPortLineEnds, CountsPerChunk)
{
    struct cCase
    {
        std::string chunk;
        bool previousCr;
        unsigned count;
    };
    const cCase cases[] = {
        {"a\r\nb\n", false, 2},  {"a\rb\r", false, 2},   {"a\rb\n", false, 1},
        {"a\nb\rc\r", false, 3}, {"", false, 0},         {"abc", false, 0},
        {"\r\n", false, 1},      {"\n", false, 1},       {"\n", true, 0},
        {"\nabc\r\n", true, 1},  {"\n\n", true, 1},      {"x\n", true, 1},
        {"\r", true, 1},         {"\r\n\r\n", false, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cSerialPortDevice::countLineEnds(c.chunk.data(), c.chunk.size(), c.previousCr),
                  c.count)
            << "'" << c.chunk << "' after CR: " << c.previousCr;
    }
}

// Opening twice is refused without closing; closing works in every state.
TEST(SerialPortOpen, OpensOnceAndClosesAlways)
{
    cPseudoTerminal terminal;
    cSerialPortDevice port;
    port.closeSerial();
    EXPECT_FALSE(port.checkSerialPortIsOpen());
    port.setFlagExcusive(true);
    EXPECT_FALSE(port.openSerial("/nonexistent/ttyQV0"));
    EXPECT_EQ(port.getDescriptor(), 0);

    ASSERT_TRUE(port.openSerial(terminal.slavePath));
    const int first = port.getDescriptor();
    EXPECT_FALSE(port.openSerial(terminal.slavePath));
    EXPECT_EQ(port.getDescriptor(), first);
    EXPECT_TRUE(port.checkSerialPortIsOpen());
    // Opened, never set up: closes without restoring anything.
    port.closeSerial();
    EXPECT_EQ(port.getDescriptor(), 0);
    EXPECT_EQ(::fcntl(first, F_GETFD), -1);
    std::string out = "old";
    EXPECT_EQ(port.readFromFd(out), -1);
    EXPECT_EQ(out, "");

    // Not a terminal: no line set-up.
    qvtest::cTemporaryDirectory folder;
    ASSERT_TRUE(port.openSerial(folder.writeFile("plain", "x")));
    EXPECT_FALSE(port.initSerial(B9600));
    port.closeSerial();
}

// Closing restores the settings the line had before the set-up.
TEST(SerialPortOpen, RestoresSettingsOnClose)
{
    cPseudoTerminal terminal;
    const int observer = ::open(terminal.slavePath.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(observer, 0);
    termios before{};
    ASSERT_EQ(::tcgetattr(observer, &before), 0);
    ASSERT_NE(before.c_lflag & ECHO, 0u);

    cSerialPortDevice port;
    ASSERT_TRUE(port.openSerial(terminal.slavePath));
    ASSERT_TRUE(port.initSerial(B9600, CS8 | CSTOPB | PARENB));
    termios during{};
    ASSERT_EQ(::tcgetattr(observer, &during), 0);
    EXPECT_EQ(during.c_lflag, 0u);
    EXPECT_EQ(during.c_iflag, static_cast<tcflag_t>(IGNBRK));
    EXPECT_EQ(during.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_NE(during.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(during.c_cflag & PARENB, 0u);
    EXPECT_EQ(::cfgetospeed(&during), static_cast<speed_t>(B9600));
    // (A pseudo-terminal always keeps 8 data bits and no parity, whatever is asked.)
    ASSERT_TRUE(port.initSerial(B115200, 0));

    port.closeSerial();
    termios after{};
    ASSERT_EQ(::tcgetattr(observer, &after), 0);
    // The saved record is the one read by the last set-up: the first set-up's raw mode.
    EXPECT_EQ(after.c_lflag, 0u);
    EXPECT_EQ(::cfgetospeed(&after), static_cast<speed_t>(B9600));

    ASSERT_TRUE(port.openSerial(terminal.slavePath));
    ::tcsetattr(observer, TCSANOW, &before);
    ASSERT_TRUE(port.initSerial(B115200));
    port.closeSerial();
    ASSERT_EQ(::tcgetattr(observer, &after), 0);
    EXPECT_NE(after.c_lflag & ECHO, 0u);
    ::close(observer);
}

// What was written reaches a peer that reads only later: neither the close nor the set-up
// of the next opening throws it away (a reset written just before a reconnection would be
// lost). The peer's 4 KiB line buffer fills first, so the rest waits in the
// pseudo-terminal's own buffer, which a flush of the output would empty.
TEST(SerialPortOpen, WrittenDataOutliveCloseAndReopen)
{
    cPseudoTerminal terminal;
    cSerialPortDevice port;
    std::string first;
    for (int i = 0; i < 600; ++i)
        first += "t" + std::to_string(100000 + i) + "\r";
    ASSERT_GT(first.size(), 4096u);
    ASSERT_TRUE(port.openSerial(terminal.slavePath));
    ASSERT_TRUE(port.initSerial(B115200));
    ASSERT_TRUE(port.writeAll(first.data(), first.size()));
    port.closeSerial();
    ASSERT_TRUE(port.openSerial(terminal.slavePath));
    ASSERT_TRUE(port.initSerial(B115200));
    ASSERT_TRUE(port.writeCmd("t004d0\r"));
    port.closeSerial();
    EXPECT_EQ(terminal.receiveUntilClosed(), first + "t004d0\r");
}

// Chunk reads drop leading NUL bytes only.
TEST_F(SerialPortDevice, ChunkReadsDropLeadingNulBytes)
{
    const std::pair<std::string, std::string> cases[] = {
        {std::string("\0\0\0", 3), ""},
        {std::string("\0\0OK", 4), "OK"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& [sent, expected] : cases) {
        terminal.send(sent);
        std::string out = "old";
        EXPECT_EQ(readChunk(out), static_cast<int>(expected.size()));
        EXPECT_EQ(out, expected);
    }
    std::string out = "old";
    EXPECT_LE(port.readFromFd(out), 0);
    EXPECT_EQ(out, "");

    terminal.send("0123456789");
    EXPECT_TRUE(port.waitForData(10000));
    EXPECT_EQ(port.readFromFd(out, 4), 4);
    EXPECT_EQ(out, "0123");
    qv3::cQvVectorMemory<unsigned char> bytes;
    EXPECT_EQ(port.readFromFd(bytes), 6);
    EXPECT_EQ(bytes.used, 0u);
    EXPECT_GE(bytes.capacity, 1024u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes.data), 6), "456789");
}

// Counted reads: a CR ending one read and an LF starting the next are one line end, so
// the next reply is not cut short; nothing arriving ends the read after the time-out.
TEST_F(SerialPortDevice, CountedReadsAcrossChunksAndCalls)
{
    std::string out = "old";
    EXPECT_TRUE(port.readSerialImpl(out, 0));
    EXPECT_EQ(out, "");

    terminal.send("first\r");
    ASSERT_TRUE(port.readSerialImpl(out, 1));
    EXPECT_EQ(out, "first\r");

    // The LF of "first\r\n" arrives alone: it completes the line end already counted.
    terminal.send("\n");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(port.readSerialImpl(out, 1));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 1000ms);
    EXPECT_LT(waited, 5s);
    EXPECT_EQ(out, "\n");

    terminal.send("second\r\n");
    ASSERT_TRUE(port.readSerialImpl(out, 1));
    EXPECT_EQ(out, "second\r\n");

    terminal.send("a\rb\r");
    ASSERT_TRUE(port.readSerialImpl(out, 2));
    EXPECT_EQ(out, "a\rb\r");

    // Line feeds only.
    terminal.send("x\ry\n");
    ASSERT_TRUE(port.readLineLF(out, 1));
    EXPECT_EQ(out, "x\ry\n");
}

// A reply arriving in pieces is collected until its line ends have come.
TEST_F(SerialPortDevice, CountedReadCollectsPieces)
{
    std::thread writer([this] {
        for (const char* piece : {"par", "tial\r", "\nrest", "\r\n"}) {
            terminal.send(piece);
            std::this_thread::sleep_for(2ms);
        }
    });
    std::string out;
    EXPECT_TRUE(port.readSerialImpl(out, 2));
    writer.join();
    EXPECT_EQ(out, "partial\r\nrest\r\n");
}

// Binary reads complete across pieces; a value that never completes times out.
TEST_F(SerialPortDevice, BinaryReads)
{
    terminal.send(std::string("\x01\x02\x03\x04\x7f", 5));
    uint32_t word = 0;
    ASSERT_TRUE(port.readBinaryFromFd(word));
    uint32_t expected = 0;
    std::memcpy(&expected, "\x01\x02\x03\x04", 4);
    EXPECT_EQ(word, expected);
    unsigned char byte = 0;
    ASSERT_TRUE(port.readBinaryFromFd(byte));
    EXPECT_EQ(byte, 0x7f);

    std::thread writer([this] {
        terminal.send("ab");
        std::this_thread::sleep_for(5ms);
        terminal.send("cdef");
    });
    unsigned char bytes[6] = {};
    EXPECT_TRUE(port.readBinaryVectorFromFd(bytes, 6));
    writer.join();
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 6), "abcdef");

    terminal.send("xy");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(port.readBinaryFromFd(word));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1000ms);

    cSerialPortDevice closed;
    EXPECT_FALSE(closed.readBinaryFromFd(byte));
    std::string out;
    EXPECT_FALSE(closed.readSerialImpl(out, 1));
}

// Writes go out unchanged; the time stamp check moves the stamp only when it fires.
TEST_F(SerialPortDevice, WritesAndTimeStamps)
{
    EXPECT_EQ(port.writeToFd(std::string("C\r")), 2);
    EXPECT_TRUE(port.writeCmd("t1230\r"));
    EXPECT_TRUE(port.writeAll("end", 3));
    EXPECT_EQ(terminal.receive(11), "C\rt1230\rend");

    cSerialPortDevice closed;
    EXPECT_EQ(closed.writeToFd(std::string("x")), -1);
    EXPECT_FALSE(closed.writeCmd("x"));

    const uint64_t now = qv3::get_time_stamp_ms_precision();
    uint64_t stamp = now;
    EXPECT_FALSE(port.checkForTimeout(stamp));
    EXPECT_EQ(stamp, now);
    stamp = now - 5000;
    EXPECT_TRUE(port.checkForTimeout(stamp));
    EXPECT_GE(stamp, now);
}

// The group check: owner, no user name, unknown user, member or not of the node's group.
TEST(SerialPortGroups, ChecksOwnerAndGroupMembership)
{
    qvtest::cTemporaryDirectory folder;
    const std::string node = folder.writeFile("ttyQV0", "");
    const std::string owner = getpwuid(::getuid())->pw_name;
    std::string group;
    {
        qvtest::cScopedEnvironment user("USER", owner);
        EXPECT_TRUE(cSerialPortDevice::checkIfGroupPermissionsAreSet(node, group));
        EXPECT_FALSE(group.empty());
    }
    {
        qvtest::cScopedEnvironment user("USER", std::string());
        qvtest::cScopedEnvironment userName("USERNAME", std::nullopt);
        EXPECT_TRUE(cSerialPortDevice::checkIfGroupPermissionsAreSet(node, group));
    }
    {
        qvtest::cScopedEnvironment user("USER", std::nullopt);
        qvtest::cScopedEnvironment userName("USERNAME", "qv_no_such_user_at_all");
        EXPECT_FALSE(cSerialPortDevice::checkIfGroupPermissionsAreSet(node, group));
    }
    EXPECT_TRUE(cSerialPortDevice::checkIfGroupPermissionsAreSet(folder / "missing", group));
    EXPECT_EQ(group, "");

    // Membership needs a node of another owner: only where this process may change that.
    const passwd* member = getpwnam("daemon");
    const struct group* other = getgrnam("nogroup");
    if (::getuid() != 0 || member == nullptr || other == nullptr || member->pw_uid == 0)
        GTEST_SKIP() << "changing a node's owner needs root and the users daemon and nogroup";
    qvtest::cScopedEnvironment user("USER", "daemon");
    ASSERT_EQ(::chown(node.c_str(), 0, member->pw_gid), 0);
    EXPECT_TRUE(cSerialPortDevice::checkIfGroupPermissionsAreSet(node, group));
    ASSERT_EQ(::chown(node.c_str(), 0, other->gr_gid), 0);
    EXPECT_FALSE(cSerialPortDevice::checkIfGroupPermissionsAreSet(node, group));
    EXPECT_EQ(group, other->gr_name);
}

// The listing over a fake sysfs tree and device folder.
TEST(SerialPortListing, ListsUsablePorts)
{
    qvtest::cTemporaryDirectory root;
    qvtest::cTemporaryDirectory devices;
    root.makeDirectory("drivers");
    for (const char* driver : {"serial8250", "port", "ftdi_sio", "cdc_acm"})
        root.makeDirectory(std::string("drivers/") + driver);
    const auto addPort = [&](const std::string& name, const std::string& driver) {
        root.makeDirectory(name);
        if (driver.empty())
            return;
        root.makeDirectory(name + "/device");
        ASSERT_EQ(::symlink((root / "drivers/").append(driver).c_str(),
                            (root / name + "/device/driver").c_str()),
                  0);
    };
    addPort("ttyS0", "serial8250");  // a node that is no UART: left out
    addPort("ttyS1", "port");        // no node at all: left out
    addPort("ttyS2", "port");        // a pseudo-terminal: no UART, left out
    addPort("ttyUSB0", "ftdi_sio");  // listed without opening (no node exists)
    addPort("ttyACM0", "cdc_acm");   // excluded by the caller
    addPort("tty1", "");             // virtual console: left out
    addPort("rfcomm0", "");          // listed
    devices.writeFile("ttyS0", "");
    cPseudoTerminal terminal;
    ASSERT_EQ(::symlink(terminal.slavePath.c_str(), (devices / "ttyS2").c_str()), 0);

    std::vector<std::string> ports = {"stale"};
    const std::set<std::string> excluded = {devices / "ttyACM0"};
    cSerialPortDeviceScan::getAvailableSerialPorts(ports, excluded, root.path(), devices.path());
    const std::set<std::string> listed(ports.begin(), ports.end());
    EXPECT_EQ(listed, (std::set<std::string>{devices / "ttyUSB0", devices / "rfcomm0"}));
    EXPECT_EQ(ports.size(), 2u);

    cSerialPortDeviceScan::getAvailableSerialPorts(ports, {}, root / "missing", devices.path());
    EXPECT_TRUE(ports.empty());
    cSerialPortDeviceScan scanner;
    EXPECT_TRUE(scanner.scan());
    EXPECT_TRUE(scanner.excludedPorts.empty());
}

}  // namespace

}  // namespace serial_port_device_test
