// SocketCAN port over the fake kernel: opening, reading with the 100 ms wait, the
// system's own frames left out, writing, and the listing of a sysfs tree. One test
// uses the kernel's CAN where the machine has it.
#include "control/transports/socket_can_device.h"

#include "support/temporary_directory.h"
#include "../support/fake_socket_can.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace socket_can_device_test
{

namespace
{

using qv3::cCanFrame;
using qv3::cSocketCanDevice;
using qvtest::cFakeSocketCan;

cCanFrame makeFrame(uint32_t identifier, std::vector<unsigned char> bytes)
{
    cCanFrame frame;
    frame.init(identifier, static_cast<uint32_t>(bytes.size()), bytes.data());
    return frame;
}

// Opening: known interfaces open; missing, unnamed and over-long names and a failing
// socket() leave the port closed.
TEST(SocketCanDevice, OpensOnlyOnKnownInterfaces)
{
    cFakeSocketCan fake;
    fake.addInterface("can0");
    fake.addInterface("can_fifteen_chr");

    cSocketCanDevice port;
    port.closeSocket();
    EXPECT_FALSE(port.checkIsOpen());
    const std::pair<std::string, bool> cases[] = {
        {"can0", true}, {"can_fifteen_chr", true},   {"vcan9", false},
        {"", false},    {"can_sixteen_chrs", false},
    };
    for (const auto& [name, opens] : cases) {
        EXPECT_EQ(port.createSocket(name), opens) << name;
        EXPECT_EQ(port.checkIsOpen(), opens) << name;
        EXPECT_EQ(port.getDescriptor() > 0, opens) << name;
        EXPECT_EQ(fake.getOpenSocketCount(), opens ? 1 : 0) << name;
    }

    fake.failNextSockets(1);
    EXPECT_FALSE(port.createSocket("can0"));
    EXPECT_FALSE(port.checkIsOpen());
    EXPECT_TRUE(port.createSocket("can0"));
    // Re-opening on another interface closes the first socket.
    EXPECT_TRUE(port.createSocket("can_fifteen_chr"));
    EXPECT_EQ(fake.getOpenSocketCount(), 1);
    EXPECT_EQ(fake.getBoundSocketCount("can_fifteen_chr"), 1);
    port.closeSocket();
    EXPECT_EQ(fake.getOpenSocketCount(), 0);
}

// Frames of other nodes are read one per call; the system's own frames, written through
// a second port on the interface, are not; a quiet bus ends the read after about 100 ms.
TEST(SocketCanDevice, ReadsOtherNodesFramesOnly)
{
    cFakeSocketCan fake;
    fake.addInterface("can0");
    cSocketCanDevice reader;
    cSocketCanDevice writer;
    ASSERT_TRUE(reader.createSocket("can0"));
    ASSERT_TRUE(writer.createSocket("can0"));

    const cCanFrame own = makeFrame(0x601, {0x0a, 0xff});
    ASSERT_TRUE(writer.writeCanRaw(own));
    ASSERT_EQ(fake.getWrittenFrames("can0"), std::vector<cCanFrame>{own});

    const auto start = std::chrono::steady_clock::now();
    cCanFrame frame;
    EXPECT_FALSE(reader.readCanRaw(frame));  // the own frame, dropped
    EXPECT_FALSE(reader.readCan());          // nothing more: the 100 ms wait
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(95));
    EXPECT_LT(waited, std::chrono::seconds(5));

    const cCanFrame first = makeFrame(0x581, {0x43, 0x00, 0x10});
    const cCanFrame second = makeFrame(0x80012345u, {});
    EXPECT_EQ(fake.injectFrame("can0", first), 2);
    EXPECT_EQ(fake.injectFrame("can0", second), 2);
    std::vector<cCanFrame> frames;
    ASSERT_TRUE(reader.readCanRaw(frames));
    EXPECT_EQ(frames, std::vector<cCanFrame>{first});
    ASSERT_TRUE(reader.readCanRaw(frame));
    EXPECT_EQ(frame, second);
    cCanFrame kept;
    reader.getFrame(kept);
    EXPECT_EQ(kept, second);
    EXPECT_FALSE(reader.readCanRaw(frames));
    EXPECT_TRUE(frames.empty());

    // The writing port sees the injected frames too (it is on the same bus).
    ASSERT_TRUE(writer.readCanRaw(frame));
    EXPECT_EQ(frame, first);
}

// A frame with a length the frame cannot hold never reaches the reader; the next does.
TEST(SocketCanDevice, DropsOversizedFrames)
{
    cFakeSocketCan fake;
    fake.addInterface("can0");
    cSocketCanDevice reader;
    ASSERT_TRUE(reader.createSocket("can0"));
    can_frame bad{};
    bad.can_id = 0x123;
    bad.len = 15;
    ASSERT_EQ(fake.injectRawFrame("can0", bad), 1);
    const cCanFrame good = makeFrame(0x124, {1});
    ASSERT_EQ(fake.injectFrame("can0", good), 1);
    std::vector<cCanFrame> frames;
    EXPECT_FALSE(reader.readCanRaw(frames));
    ASSERT_TRUE(reader.readCanRaw(frames));
    EXPECT_EQ(frames, std::vector<cCanFrame>{good});
}

// Writes: the 16-byte kernel frame, a zero frame, refusals for ports not open and for
// lengths above 8.
TEST(SocketCanDevice, Writes)
{
    cFakeSocketCan fake;
    fake.addInterface("can0");
    cSocketCanDevice port;
    EXPECT_FALSE(port.writeCanRaw(makeFrame(0x1, {})));
    EXPECT_FALSE(port.writeCan());
    EXPECT_FALSE(port.readCan());
    ASSERT_TRUE(port.createSocket("can0"));

    cCanFrame oversized = makeFrame(0x2, {1, 2, 3, 4, 5, 6, 7, 8});
    oversized.length = 9;
    EXPECT_FALSE(port.writeCanRaw(oversized));
    EXPECT_TRUE(port.writeCan());
    can_frame kernel{};
    kernel.can_id = 0x7ff;
    kernel.len = 1;
    kernel.data[0] = 0x42;
    EXPECT_TRUE(port.writeCanRaw(kernel));
    const std::vector<cCanFrame> expected = {makeFrame(0, {}), makeFrame(0x7ff, {0x42})};
    EXPECT_EQ(fake.getWrittenFrames("can0"), expected);
}

// The listing: CAN interfaces (type 280) that are up, sorted, from the given folder.
TEST(SocketCanDevice, ListsCanInterfacesThatAreUp)
{
    qvtest::cTemporaryDirectory root;
    cFakeSocketCan::writeSysfsInterface(root, "vcan0", "280\n", "0xc1\n");
    cFakeSocketCan::writeSysfsInterface(root, "can1", "280\n", "0x1\n");
    cFakeSocketCan::writeSysfsInterface(root, "can0", " 280 \n", "0x40081\n");
    cFakeSocketCan::writeSysfsInterface(root, "can2", "280\n", "0x80\n");        // down
    cFakeSocketCan::writeSysfsInterface(root, "eth0", "1\n", "0x1003\n");        // not CAN
    cFakeSocketCan::writeSysfsInterface(root, "can3", "280\n", "zz\n");          // bad flags
    cFakeSocketCan::writeSysfsInterface(root, "can4", "two eighty\n", "0x1\n");  // bad type
    root.makeDirectory("can5");                                                  // no files

    std::vector<std::string> ports = {"stale"};
    cSocketCanDevice::getAvailableCanPorts(ports, root.path() + "/");
    EXPECT_EQ(ports, (std::vector<std::string>{"can0", "can1", "vcan0"}));

    cSocketCanDevice::getAvailableCanPorts(ports, root / "missing");
    EXPECT_TRUE(ports.empty());
}

// The kernel's own CAN: two ports on vcan0, the own frame left out. Runs only where the
// kernel has CAN sockets and a vcan0 interface.
TEST(SocketCanDevice, KernelVirtualCanInterface)
{
    const int probe = ::socket(PF_CAN, SOCK_RAW, CAN_RAW);
    if (probe < 0)
        GTEST_SKIP() << "the kernel offers no CAN sockets here: " << std::strerror(errno);
    ::close(probe);
    cSocketCanDevice reader;
    cSocketCanDevice writer;
    if (!reader.createSocket("vcan0") || !writer.createSocket("vcan0"))
        GTEST_SKIP() << "no vcan0 interface (needs the vcan module and CAP_NET_ADMIN)";
    ASSERT_TRUE(writer.writeCanRaw(makeFrame(0x321, {1, 2})));
    cCanFrame frame;
    EXPECT_FALSE(reader.readCanRaw(frame));
}

}  // namespace

}  // namespace socket_can_device_test
