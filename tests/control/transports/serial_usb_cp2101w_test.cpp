// The USB-UART bridge of USB-connected crates over the fake USB library: the chip's
// set-up requests, SLIP framing of IPv4/UDP packets with checksums checked by an
// independent Python reference, reading packets across transfers, and the BER readers
// on SNMP requests captured from snmpget.
#include "control/transports/serial_usb_cp2101w.h"

#include "base/system/execute_wrapper_launcher.h"
#include "../support/can_gateway_emulator.h"
#include "../support/fake_usb_library.h"
#include "usb_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace serial_usb_cp2101w_test
{

namespace
{

using namespace std::chrono_literals;
using qv3::cQvVectorMemory;
using qv3::cSerialUsbCP2101W;
using qv3::cUsbDeviceId;
using qvtest::bytes;
using qvtest::cFakeUsbLibrary;
using qvtest::cRecordingLog;

const cUsbDeviceId kCrate(cFakeUsbLibrary::kTesmarVendor, cFakeUsbLibrary::kCrateProduct, 0);

bytes framedBytes(const bytes& payload)
{
    cQvVectorMemory<unsigned char> framed;
    cSerialUsbCP2101W::convertRawToSlipData(payload.data(), static_cast<int>(payload.size()),
                                            framed);
    return bytes(framed.data, framed.data + framed.used);
}

// SLIP decoding of a framed packet back to its header and payload.
bytes unframed(bytes framed)
{
    int length = static_cast<int>(framed.size());
    EXPECT_TRUE(cSerialUsbCP2101W::convertRawFromSlipFormat(framed.data(), length));
    framed.resize(static_cast<size_t>(length));
    return framed;
}

std::string toHex(const bytes& data)
{
    std::string text;
    char digits[3];
    for (const unsigned char byte : data) {
        std::snprintf(digits, sizeof(digits), "%02x", byte);
        text += digits;
    }
    return text;
}

struct SerialUsbCP2101W : ::testing::Test
{
    SerialUsbCP2101W()
    {
        fake.attachStandardDevices();
        bridge = std::make_unique<cSerialUsbCP2101W>();
        bridge->getUsbDevice().getLogger().setLoggerCallBack(&log);
    }
    bytes readPacket()
    {
        int length = -1;
        const unsigned char* payload = bridge->readConvertFromSlipFormat(length);
        if (payload == nullptr) {
            EXPECT_EQ(length, 0);
            return {0xDE, 0xAD};
        }
        return bytes(payload, payload + length);
    }
    int bulkReads()
    {
        int count = 0;
        for (const auto& transfer : fake.transfers())
            count += !transfer.control && transfer.endpoint == 0x81;
        return count;
    }

    cFakeUsbLibrary fake;
    cRecordingLog log;
    std::unique_ptr<cSerialUsbCP2101W> bridge;
};

const bytes kNoPacket{0xDE, 0xAD};

TEST_F(SerialUsbCP2101W, SetUpRequestsInOrder)
{
    fake.state->devices[1].kernelDriverActive = true;
    ASSERT_TRUE(bridge->openSerial(kCrate));
    EXPECT_EQ(fake.calls({"libusb_open", "libusb_reset", "libusb_detach",
                          "libusb_set_configuration", "libusb_claim"}),
              (std::vector<std::string>{"libusb_open 1", "libusb_reset_device",
                                        "libusb_detach_kernel_driver 0",
                                        "libusb_set_configuration 1", "libusb_claim_interface 0"}));
    const struct
    {
        unsigned requestType, request, value;
        bytes data;
    } expected[] = {
        {0x40, 0x12, 0x000C, {}},
        {0x40, 0x00, 0x0000, {}},
        {0xC0, 0xFF, 0x370B, {0}},
        {0x40, 0x00, 0xFFFF, {}},
        {0x40, 0x13, 0, {0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0x90, 0x01, 0, 0}},
        {0x40, 0x03, 0x0810, {}},
        {0x40, 0x1E, 0, {0x00, 0xC2, 0x01, 0x00}},
        {0x40, 0x12, 0x000C, {}},
    };
    auto transfers = fake.controlTransfers();
    ASSERT_EQ(transfers.size(), std::size(expected));
    for (size_t i = 0; i < transfers.size(); ++i) {
        EXPECT_EQ(transfers[i].endpoint, expected[i].requestType) << i;
        EXPECT_EQ(transfers[i].request, expected[i].request) << i;
        EXPECT_EQ(transfers[i].value, expected[i].value) << i;
        EXPECT_EQ(transfers[i].index, 0u) << i;
        EXPECT_EQ(transfers[i].data, expected[i].data) << i;
        EXPECT_EQ(transfers[i].timeout, 200u) << i;
    }

    fake.clearLogs();
    EXPECT_TRUE(bridge->setBaudRate(9600));
    EXPECT_EQ(fake.controlTransfers().back().data, (bytes{0x80, 0x25, 0, 0}));

    // Closing: UART off, then the interface goes back to the kernel driver.
    fake.clearLogs();
    bridge->closeSerial();
    transfers = fake.controlTransfers();
    ASSERT_EQ(transfers.size(), 1u);
    EXPECT_EQ(transfers[0].request, 0x00u);
    EXPECT_EQ(transfers[0].value, 0u);
    EXPECT_TRUE(transfers[0].data.empty());
    EXPECT_EQ(fake.calls({"libusb_release", "libusb_attach", "libusb_close"}),
              (std::vector<std::string>{"libusb_release_interface 0",
                                        "libusb_attach_kernel_driver 0", "libusb_close"}));

    // Failed set-up requests pass unnoticed; the destruction closes.
    fake.state->results["libusb_control_transfer"] = -9;
    EXPECT_TRUE(bridge->openSerial(kCrate));
    fake.state->results.clear();
    fake.clearLogs();
    bridge.reset();
    EXPECT_EQ(fake.controlTransfers().size(), 1u);
    EXPECT_EQ(fake.state->openHandles, 0);
}

TEST_F(SerialUsbCP2101W, OpeningFails)
{
    EXPECT_FALSE(bridge->openSerial(
        cUsbDeviceId(cFakeUsbLibrary::kTesmarVendor, cFakeUsbLibrary::kCrateProduct, 1)));
    fake.state->results["libusb_claim_interface"] = -6;
    EXPECT_FALSE(bridge->openSerial(kCrate));
    EXPECT_TRUE(fake.controlTransfers().empty());
}

// The framed packet: header fields, escaping, one END byte at the end only.
TEST_F(SerialUsbCP2101W, FramingAPayload)
{
    const bytes payload{0x30, 0xC0, 0x01, 0xDB, 0x02};
    const bytes framed = framedBytes(payload);
    EXPECT_EQ(framed.front(), 0x45);
    EXPECT_EQ(framed.back(), 0xC0);
    EXPECT_EQ(std::count(framed.begin(), framed.end(), 0xC0), 1);
    EXPECT_EQ(bytes(framed.end() - 8, framed.end()),
              (bytes{0x30, 0xDB, 0xDC, 0x01, 0xDB, 0xDD, 0x02, 0xC0}));

    const bytes packet = unframed(framed);
    ASSERT_EQ(packet.size(), 33u);
    EXPECT_EQ(bytes(packet.begin(), packet.begin() + 10),
              (bytes{0x45, 0, 0, 33, 0, 0, 0, 0, 128, 17}));
    EXPECT_EQ(bytes(packet.begin() + 12, packet.begin() + 26),
              (bytes{0, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x00, 0x00, 0xA1, 0, 13}));
    EXPECT_EQ(bytes(packet.begin() + 28, packet.end()), payload);
    EXPECT_TRUE(cSerialUsbCP2101W::verifyIpCheckSum(packet.data()));
    EXPECT_TRUE(cSerialUsbCP2101W::verifyUdpCheckSum(packet.data(), packet.data() + 28, 5));

    // An empty payload: the headers alone.
    const bytes empty = unframed(framedBytes({}));
    ASSERT_EQ(empty.size(), 28u);
    EXPECT_EQ(empty[2] * 256 + empty[3], 28);
    EXPECT_EQ(empty[24] * 256 + empty[25], 8);

    // Escaping appends.
    cQvVectorMemory<unsigned char> escaped;
    escaped.pushBack(0x11);
    const unsigned char raw[3] = {0xDB, 0xC0, 0xDC};
    cSerialUsbCP2101W::convertRawToSlipDataImpl(raw, 3, escaped);
    EXPECT_EQ(bytes(escaped.data, escaped.data + escaped.used),
              (bytes{0x11, 0xDB, 0xDD, 0xDB, 0xDC, 0xDC}));

    // A payload no IPv4 packet can carry is not framed.
    bytes huge(cSerialUsbCP2101W::kMaxPayloadSize + 1, 0x55);
    EXPECT_TRUE(framedBytes(huge).empty());
    huge.pop_back();
    const bytes largest = framedBytes(huge);
    EXPECT_EQ(largest.size(), 65535u + 1u);
}

// Checksums of odd and even payloads against a reference written from the RFCs alone.
TEST_F(SerialUsbCP2101W, ChecksumsMatchAnIndependentReference)
{
    const bytes payloads[] = {
        {0x30, 0x29, 0x02, 0x01, 0x01, 0x04, 0x06, 0x70, 0x75, 0x62, 0x6C, 0x69, 0x63, 0xFF},
        {0x30, 0x29, 0x02, 0x01, 0x01, 0x04, 0x06, 0x70, 0x75, 0x62, 0x6C, 0x69, 0x63},
        {0xFF},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    };
    for (const bytes& payload : payloads) {
        const bytes packet = unframed(framedBytes(payload));
        qv3::cExecuteWrapperLauncher python;
        python.timeoutSeconds = 60;
        ASSERT_EQ(python.launch("/usr/bin/python3 " QV_CONTROL_TEST_TOOLS_DIR
                                "/ip_udp_checksum_reference.py " +
                                toHex(packet)),
                  0);
        ASSERT_EQ(python.waitForCompletion(), 0);
        char fields[16];
        std::snprintf(fields, sizeof(fields), "%02x%02x %02x%02x\n", packet[10], packet[11],
                      packet[26], packet[27]);
        EXPECT_EQ(std::string(python.output), fields) << toHex(payload);
        EXPECT_EQ(cSerialUsbCP2101W::computeIpCheckSum(packet.data()),
                  packet[10] * 256 + packet[11]);
        EXPECT_EQ(cSerialUsbCP2101W::computeUdpCheckSum(packet.data(), packet.data() + 28,
                                                        static_cast<int>(payload.size())),
                  packet[26] * 256 + packet[27]);

        // A changed byte is found by the checksum that covers it: the IPv4 one covers
        // the first 20 bytes, the UDP one the protocol, the addresses and the datagram.
        for (size_t i = 0; i < packet.size(); ++i) {
            bytes changed = packet;
            changed[i] ^= 0x01;
            EXPECT_EQ(cSerialUsbCP2101W::verifyIpCheckSum(changed.data()), i >= 20) << i;
            EXPECT_EQ(cSerialUsbCP2101W::verifyUdpCheckSum(changed.data(), changed.data() + 28,
                                                           static_cast<int>(payload.size())),
                      i != 9 && i < 12)
                << i;
        }
    }
}

TEST_F(SerialUsbCP2101W, SlipDecodingCases)
{
    const struct
    {
        bytes input;
        bool ended;
        bytes decoded;
    } cases[] = {
        {{0x01, 0x02, 0xC0}, true, {0x01, 0x02}},
        {{0xC0, 0x01, 0x02, 0xC0}, true, {0x01, 0x02}},
        {{0x01, 0xDB, 0xDC, 0xDB, 0xDD, 0xC0}, true, {0x01, 0xC0, 0xDB}},
        {{0x01, 0xDB, 0x41, 0x02, 0xC0}, true, {0x01, 0x02}},
        {{0x01, 0xDB, 0xC0, 0x02, 0xC0}, true, {0x01, 0x02}},
        {{0x01, 0x02}, false, {0x01, 0x02}},
        {{0x01, 0xDB}, false, {0x01}},
        {{0xC0, 0xC0}, true, {}},
        {{}, false, {}},
    };
    for (const auto& c : cases) {
        bytes data = c.input;
        int length = static_cast<int>(data.size());
        EXPECT_EQ(cSerialUsbCP2101W::convertRawFromSlipFormat(data.data(), length), c.ended)
            << toHex(c.input);
        EXPECT_EQ(bytes(data.begin(), data.begin() + length), c.decoded) << toHex(c.input);
    }

    bytes header(29, 7);
    int length = 28;
    EXPECT_FALSE(cSerialUsbCP2101W::checkAndRemoveIpHeader(header.data(), length));
    EXPECT_EQ(length, 28);
    header[28] = 9;
    length = 29;
    EXPECT_TRUE(cSerialUsbCP2101W::checkAndRemoveIpHeader(header.data(), length));
    EXPECT_EQ(length, 1);
    EXPECT_EQ(header[0], 9);
}

TEST_F(SerialUsbCP2101W, WritingPackets)
{
    ASSERT_TRUE(bridge->openSerial(kCrate));
    fake.clearLogs();
    fake.state->maxBulkOutChunk = 16;
    const bytes payload{0xC0, 1, 2, 3};
    const bytes framed = framedBytes(payload);
    EXPECT_EQ(bridge->writeConvertToSlipFormat(payload.data(), 4), static_cast<int>(framed.size()));
    bytes sent;
    for (const bytes& piece : fake.written(0x01))
        sent.insert(sent.end(), piece.begin(), piece.end());
    EXPECT_EQ(sent, framed);
    EXPECT_EQ(fake.written(0x01).size(), (framed.size() + 15) / 16);

    fake.clearLogs();
    EXPECT_EQ(bridge->writeToFd("AT\r"), 3);
    EXPECT_EQ(fake.written(0x01), (std::vector<bytes>{{'A', 'T', '\r'}}));
    const bytes huge(cSerialUsbCP2101W::kMaxPayloadSize + 1, 0);
    EXPECT_EQ(bridge->writeConvertToSlipFormat(huge.data(), static_cast<int>(huge.size())), -1);

    fake.state->bulkResults[0x01] = -4;
    EXPECT_EQ(bridge->writeConvertToSlipFormat(payload.data(), 4), -1);
    EXPECT_EQ(bridge->writeDontConvert(payload.data(), 4), -1);
}

// Packets end at their END byte; bytes behind it are kept for the next read, and so are
// the bytes of a read that timed out.
TEST_F(SerialUsbCP2101W, ReadingPacketsAcrossTransfers)
{
    ASSERT_TRUE(bridge->openSerial(kCrate));
    fake.clearLogs();
    const bytes first = framedBytes({0x30, 0x01, 0xC0});
    const bytes second = framedBytes({0x30, 0x02});

    // Two packets in one transfer: one per read, the second without a transfer.
    bytes both = first;
    both.insert(both.end(), second.begin(), second.end());
    fake.queueIn(0x81, both);
    EXPECT_EQ(readPacket(), (bytes{0x30, 0x01, 0xC0}));
    EXPECT_EQ(readPacket(), (bytes{0x30, 0x02}));
    EXPECT_EQ(bulkReads(), 1);
    for (const auto& transfer : fake.transfers())
        EXPECT_EQ(transfer.timeout, 200u);

    // A packet spread over transfers, with a leading END, interrupted by a time-out that
    // moved part of it.
    bytes withLeadingEnd{0xC0, 0xC0};
    withLeadingEnd.insert(withLeadingEnd.end(), first.begin(), first.end());
    fake.queueIn(0x81, bytes(withLeadingEnd.begin(), withLeadingEnd.begin() + 5));
    fake.queueIn(0x81, bytes(withLeadingEnd.begin() + 5, withLeadingEnd.begin() + 12), -7);
    fake.queueIn(0x81, bytes(withLeadingEnd.begin() + 12, withLeadingEnd.end()));
    EXPECT_EQ(readPacket(), kNoPacket);
    EXPECT_EQ(readPacket(), (bytes{0x30, 0x01, 0xC0}));

    // Nothing arrives: a time-out.
    EXPECT_EQ(readPacket(), kNoPacket);

    // Too short for the headers: 28 decoded bytes are dropped, 29 give one byte.
    const bytes shortPacket = framedBytes({});
    fake.queueIn(0x81, shortPacket);
    EXPECT_EQ(readPacket(), kNoPacket);
    fake.queueIn(0x81, framedBytes({0x42}));
    EXPECT_EQ(readPacket(), (bytes{0x42}));

    // A transfer that brings nothing while nothing is gathered: the buffer, length 0.
    fake.queueIn(0x81, {});
    int length = -1;
    EXPECT_NE(bridge->readConvertFromSlipFormat(length), nullptr);
    EXPECT_EQ(length, 0);

    // Closing drops what was gathered.
    fake.queueIn(0x81, bytes(first.begin(), first.begin() + 10));
    EXPECT_EQ(readPacket(), kNoPacket);
    bridge->closeSerial();
    ASSERT_TRUE(bridge->openSerial(kCrate));
    fake.queueIn(0x81, second);
    EXPECT_EQ(readPacket(), (bytes{0x30, 0x02}));

    // A failed transfer.
    fake.state->bulkResults[0x81] = -4;
    EXPECT_EQ(readPacket(), kNoPacket);
}

// A sender that never ends its packet cannot grow the buffer without bound: the packet
// is dropped up to its END and the next one is read.
TEST_F(SerialUsbCP2101W, OversizedPacketIsDropped)
{
    ASSERT_TRUE(bridge->openSerial(kCrate));
    fake.clearLogs();
    const bytes chunk(8192, 0x55);
    const int chunks = static_cast<int>(cSerialUsbCP2101W::kMaxFramedPacketSize / chunk.size()) + 3;
    for (int i = 0; i < chunks; ++i)
        fake.queueIn(0x81, chunk);
    bytes tail{0x55, 0xDB};
    fake.queueIn(0x81, tail);
    bytes next{0xC0, 0x55, 0xC0};
    const bytes packet = framedBytes({0x30, 0x03});
    next.insert(next.end(), packet.begin(), packet.end());
    fake.queueIn(0x81, next);
    // The escape at the end of one transfer escapes the END at the start of the next, so
    // the oversized packet ends only at the second END.
    EXPECT_EQ(readPacket(), (bytes{0x30, 0x03}));
    EXPECT_EQ(bulkReads(), chunks + 2);
}

TEST_F(SerialUsbCP2101W, RawReads)
{
    ASSERT_TRUE(bridge->openSerial(kCrate));
    fake.queueIn(0x81, {1, 2, 3});
    fake.queueIn(0x81, {4, 5});
    int length = 7;
    unsigned char* data = bridge->readFromFd(length);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(bytes(data, data + length), (bytes{1, 2, 3}));
    data = bridge->continueReadFromFd(length);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(bytes(data, data + length), (bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(bridge->continueReadFromFd(length), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_TRUE(bridge->probe());
}

// A BER element reader case: bytes, start position, expected end position.
struct cElementCase
{
    bytes data;
    int position;
    int end;
};

TEST(SerialUsbCP2101WBer, IntegerElements)
{
    const struct
    {
        cElementCase element;
        int32_t value;
    } cases[] = {
        {{{0x02, 0x01, 0x05}, 0, 3}, 5},
        {{{0xAA, 0x02, 0x02, 0x12, 0x34}, 1, 5}, 0x1234},
        {{{0x02, 0x04, 0xFF, 0xFF, 0xFF, 0xFE}, 0, 6}, -2},
        {{{0x02, 0x08, 1, 2, 3, 4, 5, 6, 7, 8}, 0, 10}, 0x05060708},
        {{{0x02, 0x81, 0x02, 0x01, 0x02}, 0, 5}, 0x0102},
        {{{0x04, 0x01, 0x41}, 0, 3}, 0},
        {{{0x02, 0x09, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 0}, 0},
        {{{0x02, 0x04, 0x01, 0x02}, 0, 0}, 0},
        {{{0x02, 0x85, 0, 0, 0, 0, 1, 7}, 0, 0}, 0},
        {{{0x02, 0x80, 0x01, 0x00, 0x00}, 0, 0}, 0},
        {{{0x02}, 0, 0}, 0},
        {{{0x02, 0x01, 0x05}, 3, 3}, 0},
        {{{0x02, 0x01, 0x05}, -1, -1}, 0},
    };
    for (const auto& c : cases) {
        // An exact-size copy, so a read beyond the message is seen by the sanitizers.
        const std::unique_ptr<unsigned char[]> message(new unsigned char[c.element.data.size()]);
        std::copy(c.element.data.begin(), c.element.data.end(), message.get());
        int position = c.element.position;
        int32_t value = 99;
        cSerialUsbCP2101W::getSnmpInteger(message.get(), static_cast<int>(c.element.data.size()),
                                          position, value);
        EXPECT_EQ(value, c.value) << toHex(c.element.data);
        EXPECT_EQ(position, c.element.end) << toHex(c.element.data);
    }
}

TEST(SerialUsbCP2101WBer, StringAndOidElements)
{
    bytes longText{0x04, 0x81, 0x80};
    longText.resize(3 + 128, 'x');
    const struct
    {
        cElementCase element;
        std::string text;
    } strings[] = {
        {{{0x04, 0x03, 'a', 'b', 'c'}, 0, 5}, "abc"}, {{{0x04, 0x00}, 0, 2}, ""},
        {{longText, 0, 131}, std::string(128, 'x')},  {{{0x05, 0x00}, 0, 0}, ""},
        {{{0x04, 0x04, 'a', 'b'}, 0, 0}, ""},
    };
    for (const auto& c : strings) {
        int position = c.element.position;
        std::string text = "old";
        cSerialUsbCP2101W::getSnmpString(c.element.data.data(),
                                         static_cast<int>(c.element.data.size()), position, text);
        EXPECT_EQ(text, c.text) << toHex(c.element.data);
        EXPECT_EQ(position, c.element.end) << toHex(c.element.data);
    }

    const struct
    {
        cElementCase element;
        std::vector<uint32_t> numbers;
    } oids[] = {
        {{{0x06, 0x03, 0x2B, 0x06, 0x01}, 0, 5}, {1, 3, 6, 1}},
        {{{0x06, 0x03, 0x2B, 0x86, 0x48}, 0, 5}, {1, 3, 840}},
        {{{0x06, 0x02, 0x88, 0x37}, 0, 4}, {2, 999}},
        {{{0x06, 0x01, 0x00}, 0, 3}, {0, 0}},
        {{{0x06, 0x02, 0x2B, 0x86}, 0, 4}, {1, 3, 6}},
        {{{0x06, 0x00}, 0, 2}, {}},
        {{{0x02, 0x01, 0x2B}, 0, 0}, {}},
        {{{0x06, 0x05, 0x2B, 0x06}, 0, 0}, {}},
    };
    for (const auto& c : oids) {
        int position = c.element.position;
        std::vector<uint32_t> numbers{7};
        cSerialUsbCP2101W::getSnmpOid(c.element.data.data(),
                                      static_cast<int>(c.element.data.size()), position, numbers);
        EXPECT_EQ(numbers, c.numbers) << toHex(c.element.data);
        EXPECT_EQ(position, c.element.end) << toHex(c.element.data);
    }
}

// A GetRequest for 1.3.6.1.2.1.1.1.0 with community "public", version 2c, request id
// `id` of `idBytes` bytes, in short-form lengths.
bytes getRequest(uint8_t pduTag, std::vector<unsigned char> idBytes)
{
    bytes pdu{0x02, static_cast<unsigned char>(idBytes.size())};
    pdu.insert(pdu.end(), idBytes.begin(), idBytes.end());
    const bytes rest{0x02, 0x01, 0x00, 0x02, 0x01, 0x00, 0x30, 0x0E, 0x30, 0x0C, 0x06,
                     0x08, 0x2B, 0x06, 0x01, 0x02, 0x01, 0x01, 0x01, 0x00, 0x05, 0x00};
    pdu.insert(pdu.end(), rest.begin(), rest.end());
    bytes message{0x02,
                  0x01,
                  0x01,
                  0x04,
                  0x06,
                  'p',
                  'u',
                  'b',
                  'l',
                  'i',
                  'c',
                  pduTag,
                  static_cast<unsigned char>(pdu.size())};
    message.insert(message.end(), pdu.begin(), pdu.end());
    message.insert(message.begin(), {0x30, static_cast<unsigned char>(message.size())});
    return message;
}

TEST(SerialUsbCP2101WBer, RequestTypes)
{
    const struct
    {
        const char* what;
        bytes message;
        unsigned type;
        uint32_t id;
    } cases[] = {
        {"GetRequest", getRequest(0xA0, {0x12, 0x34}), 0xA0, 0x1234},
        {"SetRequest, long id", getRequest(0xA3, {1, 2, 3, 4, 5, 6, 7, 8}), 0xA3, 0x05060708},
        {"GetNextRequest, id of 9 bytes", getRequest(0xA1, {1, 2, 3, 4, 5, 6, 7, 8, 9}), 0xA1, 0},
        {"29 bytes", bytes(29, 0x30), 0, 0},
        {"not a sequence",
         [] {
             bytes m = getRequest(0xA0, {0x12, 0x34});
             m[0] = 0x31;
             return m;
         }(),
         0, 0},
        {"no community",
         [] {
             bytes m = getRequest(0xA0, {0x12, 0x34});
             m.erase(m.begin() + 5, m.begin() + 13);
             m[1] = static_cast<unsigned char>(m.size() - 2);
             m.resize(40, 0);
             return m;
         }(),
         0xA0, 0x1234},
    };
    for (const auto& c : cases) {
        unsigned type = 9;
        uint32_t id = 9;
        cSerialUsbCP2101W::getRequestType(c.message.data(), static_cast<int>(c.message.size()),
                                          type, id);
        EXPECT_EQ(type, c.type) << c.what;
        EXPECT_EQ(id, c.id) << c.what;
    }

    // Every cut of a message, in an exact-size copy: nothing read beyond it, nothing
    // found in a message whose elements do not fit.
    const bytes whole = getRequest(0xA0, {0x12, 0x34});
    for (size_t size = 0; size < whole.size(); ++size) {
        const std::unique_ptr<unsigned char[]> cut(new unsigned char[size + 1]);
        std::copy(whole.begin(), whole.begin() + size, cut.get());
        unsigned type = 9;
        uint32_t id = 9;
        cSerialUsbCP2101W::getRequestType(cut.get(), static_cast<int>(size), type, id);
        EXPECT_EQ(type, 0u) << size;
        EXPECT_EQ(id, 0u) << size;
    }
}

// One datagram of snmpget, as the SNMP client sends it to the relay.
std::string captureSnmpGet(const std::string& identifiers)
{
    const uint16_t port = qvtest::findFreeUdpPort("127.0.0.1");
    qvtest::cUdpCapture capture("127.0.0.1", port);
    if (!capture.waitUntilListening(10s))
        return {};
    qv3::cExecuteWrapperLauncher snmpget;
    if (snmpget.launch("snmpget -v 2c -c public -r 0 -t 5 127.0.0.1:" + std::to_string(port) + " " +
                       identifiers) != 0)
        return {};
    // The message's own length tells how many bytes belong to it.
    std::string datagram = capture.readBytes(2, 10s);
    if (datagram.size() < 2)
        return {};
    size_t headerSize = 2;
    size_t contentSize = static_cast<unsigned char>(datagram[1]);
    if (contentSize & 0x80) {
        headerSize += contentSize & 0x7F;
        if (datagram.size() < headerSize)
            datagram += capture.readBytes(headerSize - datagram.size(), 10s);
        contentSize = 0;
        for (size_t i = 2; i < headerSize && i < datagram.size(); ++i)
            contentSize = contentSize * 256 + static_cast<unsigned char>(datagram[i]);
    }
    if (datagram.size() < headerSize + contentSize)
        datagram += capture.readBytes(headerSize + contentSize - datagram.size(), 10s);
    return datagram;
}

// Steps over the tag and length of a constructed element (test-side BER walking).
int skipHeader(const bytes& message, int position)
{
    const unsigned first = message.at(static_cast<size_t>(position) + 1);
    return position + 2 + static_cast<int>(first & 0x80 ? first & 0x7F : 0);
}

// The request id read at the positions snmpget's layout gives it: version 2c and
// community "public" in front of the PDU.
uint32_t requestIdAt(const bytes& message, size_t idLengthOffset)
{
    uint32_t id = 0;
    for (size_t i = 0; i < message.at(idLengthOffset); ++i)
        id = (id << 8) | message.at(idLengthOffset + 1 + i);
    return id;
}

TEST(SerialUsbCP2101WBer, RequestsCapturedFromSnmpGet)
{
    const struct
    {
        const char* what;
        int identifierCount;
        bool longForm;
    } cases[] = {{"one identifier", 1, false}, {"twelve identifiers", 12, true}};
    for (const auto& c : cases) {
        std::string identifiers;
        std::vector<std::vector<uint32_t>> expectedOids;
        for (int i = 1; i <= c.identifierCount; ++i) {
            identifiers +=
                (i > 1 ? " " : "") + std::string("1.3.6.1.2.1.1.") + std::to_string(i) + ".0";
            expectedOids.push_back({1, 3, 6, 1, 2, 1, 1, static_cast<uint32_t>(i), 0});
        }
        const std::string captured = captureSnmpGet(identifiers);
        ASSERT_FALSE(captured.empty()) << c.what;
        const bytes message(captured.begin(), captured.end());
        ASSERT_EQ(message[0], 0x30) << c.what;
        ASSERT_EQ(message[1] == 0x81, c.longForm) << c.what;
        if (c.longForm) {
            EXPECT_GT(message.size(), 127u);
        }

        unsigned type = 0;
        uint32_t id = 0;
        cSerialUsbCP2101W::getRequestType(message.data(), static_cast<int>(message.size()), type,
                                          id);
        EXPECT_EQ(type, 0xA0u) << c.what;
        // 30 L [L] 02 01 01 04 06 public A0 L [L] 02 n id...
        const size_t pduOffset = c.longForm ? 14 : 13;
        ASSERT_EQ(message[pduOffset], 0xA0);
        EXPECT_EQ(id, requestIdAt(message, pduOffset + (c.longForm ? 4 : 3))) << c.what;

        // Walk the message with the element readers.
        const int size = static_cast<int>(message.size());
        int position = skipHeader(message, 0);
        int32_t version = -1;
        cSerialUsbCP2101W::getSnmpInteger(message.data(), size, position, version);
        EXPECT_EQ(version, 1);
        std::string community;
        cSerialUsbCP2101W::getSnmpString(message.data(), size, position, community);
        EXPECT_EQ(community, "public");
        position = skipHeader(message, position);
        int32_t value = 0;
        cSerialUsbCP2101W::getSnmpInteger(message.data(), size, position, value);
        EXPECT_EQ(static_cast<uint32_t>(value), id);
        cSerialUsbCP2101W::getSnmpInteger(message.data(), size, position, value);
        cSerialUsbCP2101W::getSnmpInteger(message.data(), size, position, value);
        position = skipHeader(message, position);
        std::vector<std::vector<uint32_t>> oids;
        while (position < size) {
            position = skipHeader(message, position);
            std::vector<uint32_t> oid;
            cSerialUsbCP2101W::getSnmpOid(message.data(), size, position, oid);
            oids.push_back(oid);
            ASSERT_EQ(message.at(static_cast<size_t>(position)), 0x05);
            position += 2;
        }
        EXPECT_EQ(oids, expectedOids) << c.what;
    }
}

}  // namespace

}  // namespace serial_usb_cp2101w_test
