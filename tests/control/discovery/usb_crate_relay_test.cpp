// The USB crate's SNMP relay end to end: SNMP tools and the discovery probe through the
// relay, the fake USB bridge and its peer to the crate agent; late bridge answers.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "control/drivers/snmp/serial_snmp_tesmar_crate.h"
#include "control/transports/serial_usb_cp2101w.h"
#include "control/drivers/snmp/snmp_device.h"
#include "fake_usb_library.h"
#include "recording_page.h"
#include "serial_line_rig.h"
#include "snmp_crate_server.h"
#include "usb_crate_bridge_peer.h"

namespace usb_crate_relay_test
{

namespace
{

using namespace std::chrono_literals;

using discoveryTest::cRecordingPage;
using qvtest::cFakeUsbLibrary;

constexpr const char* kCrateName = "Tesmar_TMC_USB_0";

// A UDP socket on a loopback address that sends GET requests of its own request-ids and
// reads the answers.
class cSnmpClient
{
public:
    explicit cSnmpClient(const char* address = "127.0.0.1")
    {
        descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, address, &local.sin_addr);
        ok = ::bind(descriptor, reinterpret_cast<sockaddr*>(&local), sizeof(local)) == 0;
    }
    ~cSnmpClient() { ::close(descriptor); }
    cSnmpClient(const cSnmpClient&) = delete;
    cSnmpClient& operator=(const cSnmpClient&) = delete;

    // The discovery GET (sysDescr.0) with the community "tolb" and `requestId`.
    bool sendGet(uint16_t port, uint32_t requestId)
    {
        qv3::cQvVectorMemory<unsigned char> buffer;
        qv3::cSnmpDevice::initializeSendPackageForDeviceScan(buffer, "tolb");
        std::vector<unsigned char> bytes(buffer.data, buffer.data + buffer.used);
        const size_t idOffset = 11 + 4;  // behind the version, the community and the PDU head
        for (int i = 0; i < 4; ++i)
            bytes[idOffset + static_cast<size_t>(i)] =
                static_cast<unsigned char>(requestId >> (24 - 8 * i));
        sockaddr_in peer{};
        peer.sin_family = AF_INET;
        peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        peer.sin_port = htons(port);
        return ::sendto(descriptor, bytes.data(), bytes.size(), 0,
                        reinterpret_cast<const sockaddr*>(&peer),
                        sizeof(peer)) == static_cast<ssize_t>(bytes.size());
    }
    // The request-id of the next answer (with `type` its PDU tag); false after the limit.
    bool receive(uint32_t& requestId, unsigned& type, std::chrono::milliseconds limit = 10s)
    {
        pollfd entry{descriptor, POLLIN, 0};
        if (::poll(&entry, 1, static_cast<int>(limit.count())) <= 0)
            return false;
        unsigned char bytes[4096];
        const ssize_t length = ::recv(descriptor, bytes, sizeof(bytes), 0);
        if (length <= 0)
            return false;
        qv3::cSerialUsbCP2101W::getRequestType(bytes, static_cast<int>(length), type, requestId);
        return true;
    }

    int descriptor = -1;
    bool ok = false;
};

bool containsLine(cRecordingPage& page, const std::string& part)
{
    for (const auto& line : page.snapshot())
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

// Reading starts the relay: it says where it listens, the crate points at it, and SNMP
// tools get the agent's own answers through it. Senders other than 127.0.0.1 are ignored.
TEST(SerialSnmpRelay, SnmpToolsThroughTheRelay)
{
    discoveryTest::cUsbCrateRig rig;
    ASSERT_TRUE(rig.checkIsReady());
    cRecordingPage page;
    qv3::cSerialSnmpTesmarCrate crate(nullptr, &page);
    crate.portName = kCrateName;
    ASSERT_TRUE(crate.deviceVirtualStartReadingOfData());
    EXPECT_TRUE(crate.relay.checkServerIsRunning());
    const uint16_t port = static_cast<uint16_t>(crate.port);
    EXPECT_NE(port, 0);
    EXPECT_EQ(crate.relay.getServerPortIndex(), port);
    EXPECT_EQ(crate.interfaceType.load(), vcu::interface_usb_snmp_first);
    EXPECT_EQ(crate.ipAddress.resolveWildcard(), "127.0.0.1");
    EXPECT_EQ(crate.community, "tolb");
    EXPECT_EQ(crate.portName, kCrateName);
    EXPECT_TRUE(containsLine(page, "|Listening on port " + std::to_string(port) + ".|"));

    const std::string oids = " .1.3.6.1.2.1.1.1.0 .1.3.6.1.2.1.1.5.0";
    const std::string direct =
        qvtest::runTool("snmpget -On -v1 -c tolb " + rig.agent.getPeer() + oids);
    ASSERT_NE(direct.find(".1.3.6.1.2.1.1.1.0 = "), std::string::npos) << direct;
    EXPECT_EQ(qvtest::runTool("snmpget -On -v1 -c tolb 127.0.0.1:" + std::to_string(port) + oids),
              direct);

    // A datagram from 127.0.0.2 never reaches the bridge; the next one from 127.0.0.1 does.
    const size_t before = rig.peer->getRequestCount();
    cSnmpClient foreign("127.0.0.2");
    cSnmpClient local;
    ASSERT_TRUE(foreign.ok && local.ok);
    ASSERT_TRUE(foreign.sendGet(port, 0x11111111));
    ASSERT_TRUE(local.sendGet(port, 0x22222222));
    uint32_t id = 0;
    unsigned type = 0;
    ASSERT_TRUE(local.receive(id, type));
    EXPECT_EQ(id, 0x22222222u);
    EXPECT_EQ(type, 0xA2u);
    EXPECT_EQ(rig.peer->getRequestCount(), before + 1);

    EXPECT_TRUE(crate.deviceVirtualStopReadingOfData());
    EXPECT_FALSE(crate.relay.checkServerIsRunning());
}

// The probe of the combined scan: 50 through the relay; 10 when the bridge cannot be
// opened or nothing answers on it; the relay is stopped afterwards either way.
TEST(SerialSnmpRelay, ModuleTypeProbe)
{
    struct
    {
        const char* name;
        bool peer;
        bool openFails;
        unsigned expected;
    } cases[] = {
        {"answering crate", true, false, vcu::interface_usb_snmp_first},
        {"bridge that cannot open", true, true, vcu::interface_none},
        {"silent bridge", false, false, vcu::interface_none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        discoveryTest::cUsbCrateRig rig;
        ASSERT_TRUE(rig.checkIsReady());
        if (!c.peer)
            rig.peer.reset();
        if (c.openFails) {
            std::lock_guard<std::mutex> lock(rig.usb.state->mutex);
            rig.usb.state->results["libusb_open"] = -3;  // LIBUSB_ERROR_ACCESS
            rig.usb.state->results["libusb_open_device_with_vid_pid"] = -3;
        }
        qv3::cSerialSnmpTesmarCrate crate(nullptr, nullptr);
        crate.probeWaitMs = c.peer ? 10000 : 300;  // ten tries; the first answer ends them
        EXPECT_EQ(crate.getModuleType(kCrateName, vcu::interface_usb_snmp_first), c.expected);
        EXPECT_FALSE(crate.relay.checkServerIsRunning());
    }
}

// Counts the bridge reads since the last request went out: the relay has given up on its
// answer after ten reads of its full transfer time.
size_t countReadsSinceLastWrite(cFakeUsbLibrary& usb, unsigned timeout)
{
    size_t reads = 0;
    for (const auto& transfer : usb.transfers()) {
        if (transfer.control)
            continue;
        if (transfer.endpoint == 0x01)
            reads = 0;
        else if (transfer.endpoint == 0x81 && transfer.timeout == timeout)
            ++reads;
    }
    return reads;
}

// A bridge answer that comes after the relay gave up on its request is never passed to a
// later request: neither when it arrives before the next request (a stale packet) nor
// when it arrives just in front of the next answer (another request-id).
TEST(SerialSnmpRelay, LateBridgeAnswerIsNeverDeliveredToTheNextRequest)
{
    for (const bool inFrontOfNextAnswer : {false, true}) {
        SCOPED_TRACE(inFrontOfNextAnswer);
        discoveryTest::cUsbCrateRig rig;
        ASSERT_TRUE(rig.checkIsReady());
        qv3::cSerialSnmpTesmarCrate crate(nullptr, nullptr);
        crate.portName = kCrateName;
        ASSERT_TRUE(crate.deviceVirtualStartReadingOfData());
        const uint16_t port = static_cast<uint16_t>(crate.port);
        cSnmpClient client;
        ASSERT_TRUE(client.ok);

        rig.peer->setHoldAnswers(true);
        ASSERT_TRUE(client.sendGet(port, 0x0A0A0A0A));
        ASSERT_TRUE(rig.peer->waitForHeldAnswers(1));
        ASSERT_TRUE(qvtest::cSerialLineRig::waitFor([&] {
            return countReadsSinceLastWrite(rig.usb, crate.relay.bridgeReadTimeoutMs) >= 10;
        }));
        rig.peer->setHoldAnswers(false);
        rig.peer->releaseHeldAnswers(inFrontOfNextAnswer);

        for (const uint32_t next : {0x0B0B0B0Bu, 0x0C0C0C0Cu}) {
            ASSERT_TRUE(client.sendGet(port, next));
            uint32_t id = 0;
            unsigned type = 0;
            ASSERT_TRUE(client.receive(id, type));
            EXPECT_EQ(id, next);
        }
    }
}

}  // namespace

}  // namespace usb_crate_relay_test
