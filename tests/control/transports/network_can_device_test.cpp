// Network CAN gateway endpoint against an emulated gateway on 127.0.0.2: the record as
// captured on the wire, decoding of received datagrams, the sender check, and errors.
#include "control/transports/network_can_device.h"

#include "../support/can_gateway_emulator.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace network_can_device_test
{

namespace
{

using namespace std::chrono_literals;
using qv3::cCanFrame;
using qv3::cNetworkCanDevice;
using qvtest::cCanGatewayEmulator;
using qvtest::encodeGatewayRecord;

cCanFrame makeFrame(uint32_t identifier, std::vector<unsigned char> bytes)
{
    cCanFrame frame;
    frame.init(identifier, static_cast<uint32_t>(bytes.size()), bytes.data());
    return frame;
}

// The endpoints of a bus device and the gateway they talk to.
class NetworkCanDevice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const uint16_t replyPort = qvtest::findFreeUdpPort();
        gateway = std::make_unique<cCanGatewayEmulator>(replyPort);
        ASSERT_TRUE(gateway->checkIsReady());
        ASSERT_TRUE(reader.createSocket(replyPort, true));
        ASSERT_TRUE(writer.createSocket(gateway->getPort(), true));
        reader.setGatewayAddress(cCanGatewayEmulator::kAddress);
        reader.socketWrapper.selectTimeout = {5, 0};
    }

    std::unique_ptr<cCanGatewayEmulator> gateway;
    cNetworkCanDevice reader;
    cNetworkCanDevice writer;
};

// The record of a frame, byte for byte as it leaves the endpoint (captured by socat).
TEST(NetworkCanDeviceWire, RecordAsCaptured)
{
    const uint16_t port = qvtest::findFreeUdpPort(cCanGatewayEmulator::kAddress);
    qvtest::cUdpCapture capture(cCanGatewayEmulator::kAddress, port);
    ASSERT_TRUE(capture.waitUntilListening(10s));
    cNetworkCanDevice writer;
    ASSERT_TRUE(writer.createSocket(port, true));

    cCanFrame frame = makeFrame(0x201, {0x11, 0x22});
    const unsigned char rest[6] = {0xa1, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6};
    std::memcpy(frame.data + 2, rest, 6);
    ASSERT_TRUE(writer.writeCanRaw(frame, cCanGatewayEmulator::kAddress, port));
    const std::string expected = std::string("\x00\x24\x00\x80", 4) + std::string(16, '\0') +
                                 std::string("\x00\x02\x00\x80\x00\x00\x02\x01", 8) +
                                 "\x11\x22\xa1\xa2\xa3\xa4\xa5\xa6";
    EXPECT_EQ(capture.readBytes(36, 10s), expected);

    const std::vector<cCanFrame> frames = {makeFrame(0x80001234u, {}), makeFrame(0x7ff, {0xff})};
    ASSERT_TRUE(writer.writeCanRaw(frames, cCanGatewayEmulator::kAddress, port));
    EXPECT_EQ(capture.readBytes(72, 10s),
              encodeGatewayRecord(frames[0]) + encodeGatewayRecord(frames[1]));
}

// Frames go out one datagram each, records in order; refused sends send nothing.
TEST_F(NetworkCanDevice, SendsToTheGateway)
{
    const cCanFrame frame = makeFrame(0x601, {0x40, 0x00, 0x10, 0x00});
    EXPECT_FALSE(writer.writeCanRaw(frame, "localhost", gateway->getPort()));
    cCanFrame oversized = frame;
    oversized.length = 9;
    EXPECT_FALSE(writer.writeCanRaw(oversized, cCanGatewayEmulator::kAddress, gateway->getPort()));
    EXPECT_FALSE(writer.writeCanRaw(std::vector<cCanFrame>{frame, oversized},
                                    cCanGatewayEmulator::kAddress, gateway->getPort()));
    ASSERT_TRUE(writer.writeCanRaw(frame, cCanGatewayEmulator::kAddress, gateway->getPort()));
    const std::vector<cCanFrame> pair = {makeFrame(0x1, {1}), makeFrame(0x2, {2, 2})};
    ASSERT_TRUE(writer.writeCanRaw(pair, cCanGatewayEmulator::kAddress, gateway->getPort()));
    ASSERT_TRUE(gateway->waitForDatagrams(2, 10s));
    const auto datagrams = gateway->getReceivedDatagrams();
    ASSERT_EQ(datagrams.size(), 2u);
    EXPECT_EQ(datagrams[0].size(), 36u);
    EXPECT_EQ(datagrams[1].size(), 72u);
    EXPECT_EQ(gateway->getReceivedFrames(), (std::vector<cCanFrame>{frame, pair[0], pair[1]}));
}

// Decoding of received datagrams: leading well-formed records give frames; a malformed
// record ends the datagram; records longer than 8 data bytes are dropped.
TEST_F(NetworkCanDevice, DecodesReceivedDatagrams)
{
    const cCanFrame a = makeFrame(0x181, {1, 2, 3});
    const cCanFrame b = makeFrame(0x80000281u, {4});
    const cCanFrame c = makeFrame(0x381, {});
    std::string wrongType = encodeGatewayRecord(c);
    wrongType[3] = 0x81;
    std::string wrongLength = encodeGatewayRecord(c);
    wrongLength[1] = 0x23;
    struct cCase
    {
        const char* name;
        std::string datagram;
        std::vector<cCanFrame> frames;
    };
    const cCase cases[] = {
        {"two records", encodeGatewayRecord(a) + encodeGatewayRecord(b), {a, b}},
        {"good then wrong type", encodeGatewayRecord(a) + wrongType + encodeGatewayRecord(b), {a}},
        {"wrong length field", wrongLength + encodeGatewayRecord(a), {}},
        {"35 bytes", encodeGatewayRecord(a).substr(0, 35), {}},
        {"record and a cut one",
         encodeGatewayRecord(a) + encodeGatewayRecord(b).substr(0, 20),
         {a}},
        {"oversized between good",
         encodeGatewayRecord(a) + encodeGatewayRecord(b, 9) + encodeGatewayRecord(c),
         {a, c}},
        {"three records",
         encodeGatewayRecord(c) + encodeGatewayRecord(a) + encodeGatewayRecord(b),
         {c, a, b}},
    };
    for (const auto& test : cases) {
        ASSERT_TRUE(gateway->sendDatagram(test.datagram)) << test.name;
        std::vector<cCanFrame> frames = {makeFrame(0x7ff, {})};
        EXPECT_EQ(reader.readCanRaw(frames), !test.frames.empty()) << test.name;
        EXPECT_EQ(frames, test.frames) << test.name;
    }

    // The extended flag travels in the identifier field.
    ASSERT_TRUE(gateway->sendDatagram(encodeGatewayRecord(b)));
    cCanFrame frame;
    ASSERT_TRUE(reader.readCanRaw(frame));
    EXPECT_EQ(frame.identifier & 0x80000000u, 0x80000000u);
    EXPECT_EQ(frame, b);

    // The single-frame read takes the first record only.
    ASSERT_TRUE(gateway->sendDatagram(encodeGatewayRecord(c) + encodeGatewayRecord(a)));
    ASSERT_TRUE(reader.readCanRaw(frame));
    EXPECT_EQ(frame, c);
    ASSERT_TRUE(gateway->sendDatagram(encodeGatewayRecord(a, 200) + encodeGatewayRecord(c)));
    EXPECT_FALSE(reader.readCanRaw(frame));
}

// Every length byte from 9 to 255 is dropped without touching memory beyond the frame.
TEST_F(NetworkCanDevice, DropsEveryOversizedLength)
{
    const cCanFrame good = makeFrame(0x100, {0xee});
    for (unsigned length = 9; length <= 255; ++length) {
        ASSERT_TRUE(
            gateway->sendDatagram(encodeGatewayRecord(good, length) + encodeGatewayRecord(good)));
        std::vector<cCanFrame> frames;
        ASSERT_TRUE(reader.readCanRaw(frames)) << length;
        EXPECT_EQ(frames, std::vector<cCanFrame>{good}) << length;
    }
}

// Only the gateway's datagrams are read; a datagram from another sender is ignored.
TEST_F(NetworkCanDevice, IgnoresOtherSenders)
{
    const cCanFrame foreign = makeFrame(0x111, {1});
    const cCanFrame wanted = makeFrame(0x222, {2});
    sockaddr_in bound{};
    socklen_t length = sizeof(bound);
    ASSERT_EQ(::getsockname(reader.socketWrapper.socketDescriptor,
                            reinterpret_cast<sockaddr*>(&bound), &length),
              0);
    const uint16_t readerPort = ntohs(bound.sin_port);

    ASSERT_TRUE(qvtest::sendDatagramFrom("127.0.0.3", "127.0.0.1", readerPort,
                                         encodeGatewayRecord(foreign)));
    cCanFrame frame;
    EXPECT_FALSE(reader.readCanRaw(frame));

    ASSERT_TRUE(qvtest::sendDatagramFrom("127.0.0.3", "127.0.0.1", readerPort,
                                         encodeGatewayRecord(foreign)));
    ASSERT_TRUE(gateway->sendFrames({wanted}));
    std::vector<cCanFrame> frames;
    // The foreign datagram is consumed and skipped; the gateway's is read, in one pass or
    // the next.
    for (int pass = 0; pass < 2 && frames.empty(); ++pass)
        reader.readCanRaw(frames);
    EXPECT_EQ(frames, std::vector<cCanFrame>{wanted});

    // Without a gateway address nothing is accepted.
    cNetworkCanDevice unset;
    const uint16_t unsetPort = qvtest::findFreeUdpPort();
    ASSERT_TRUE(unset.createSocket(unsetPort, true));
    unset.socketWrapper.selectTimeout = {5, 0};
    ASSERT_TRUE(qvtest::sendDatagramFrom(cCanGatewayEmulator::kAddress, "127.0.0.1", unsetPort,
                                         encodeGatewayRecord(wanted)));
    EXPECT_FALSE(unset.readCanRaw(frame));
}

// One vector read takes every queued datagram, at most kMaxDatagramsPerRead.
TEST_F(NetworkCanDevice, VectorReadTakesQueuedDatagrams)
{
    const unsigned total = cNetworkCanDevice::kMaxDatagramsPerRead + 5;
    std::vector<cCanFrame> sent;
    for (unsigned i = 0; i < total; ++i) {
        sent.push_back(makeFrame(0x100 + i, {static_cast<unsigned char>(i)}));
        ASSERT_TRUE(gateway->sendFrames({sent.back()}));
    }
    // Loopback delivery is done when sendto() returns; the first one is queued at least.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    int bytes = 0;
    while (bytes == 0 && std::chrono::steady_clock::now() < deadline)
        ::ioctl(reader.socketWrapper.socketDescriptor, FIONREAD, &bytes);
    ASSERT_GT(bytes, 0);
    std::vector<cCanFrame> received;
    std::vector<cCanFrame> frames;
    ASSERT_TRUE(reader.readCanRaw(frames));
    EXPECT_GT(frames.size(), 1u);
    EXPECT_LE(frames.size(), cNetworkCanDevice::kMaxDatagramsPerRead);
    received = frames;
    while (received.size() < total && reader.readCanRaw(frames))
        received.insert(received.end(), frames.begin(), frames.end());
    EXPECT_EQ(received, sent);
}

// Opening fails on a port held by a socket without address reuse.
TEST(NetworkCanDeviceOpen, BusyPort)
{
    const int holder = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    socklen_t length = sizeof(address);
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length), 0);
    cNetworkCanDevice endpoint;
    EXPECT_FALSE(endpoint.createSocket(ntohs(address.sin_port), true));
    EXPECT_FALSE(endpoint.socketWrapper.checkIsConnected());
    ::close(holder);
    EXPECT_FALSE(endpoint.createSocket(70000, true));
}

}  // namespace

}  // namespace network_can_device_test
