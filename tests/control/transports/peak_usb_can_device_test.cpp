// The PEAK USB CAN adapter over the fake USB library: opening and closing command
// sequences, bit rates, message packets sent and received, and transfer failures.
#include "control/transports/peak_usb_can_device.h"

#include "../support/fake_usb_library.h"
#include "usb_test_support.h"

#include <gtest/gtest.h>
#include <linux/can.h>

#include <string>
#include <vector>

namespace peak_usb_can_device_test
{

namespace
{

using qv3::cCanFrame;
using qv3::cPeakUsbCanDevice;
using qvtest::bytes;
using qvtest::cFakeUsbLibrary;
using qvtest::cRecordingLog;
using qvtest::padded;
using packets = std::vector<bytes>;
using frames = std::vector<cCanFrame>;

cCanFrame makeFrame(uint32_t identifier, bytes data)
{
    cCanFrame frame;
    frame.init(identifier, static_cast<uint32_t>(data.size()), data.data());
    return frame;
}

bytes command(bytes head)
{
    return padded(std::move(head), 16);
}

// The bit-rate reply of the adapter with its timing word.
bytes bitRateReply(uint16_t word)
{
    return command(
        {1, 1, static_cast<unsigned char>(word & 0xFF), static_cast<unsigned char>(word >> 8)});
}

struct PeakUsbCanDevice : ::testing::Test
{
    PeakUsbCanDevice()
    {
        fake.attachStandardDevices();
        adapter.getLogger().setLoggerCallBack(&log);
    }
    // The error messages logged since the last call.
    std::vector<std::string> errors()
    {
        std::vector<std::string> found;
        for (const std::string& line : log.take())
            if (line.compare(0, 2, "3 ") == 0)
                found.push_back(line);
        return found;
    }
    frames read(const bytes& packet, bool expectedResult = true)
    {
        fake.queueIn(0x82, padded(packet, 64));
        frames received{makeFrame(0x7FF, {})};
        EXPECT_EQ(adapter.readCanRaw(received), expectedResult);
        return received;
    }

    cFakeUsbLibrary fake;
    cRecordingLog log;
    cPeakUsbCanDevice adapter;
};

// The commands of an opening at 250000 bit/s after a read-back of 0x011C, and of the
// closing that restores it; every transfer waits at most 100 ms.
TEST_F(PeakUsbCanDevice, OpeningAndClosingCommands)
{
    fake.queueIn(0x81, bitRateReply(0x011C));
    ASSERT_TRUE(adapter.openCan("PeakCAN-USB_1", 250000));
    EXPECT_EQ(fake.calls({"libusb_open", "libusb_claim", "libusb_set_configuration"}),
              (std::vector<std::string>{"libusb_open 2", "libusb_set_configuration 1",
                                        "libusb_claim_interface 0"}));
    EXPECT_EQ(adapter.getFoundBitrate(), 250000u);
    EXPECT_EQ(fake.written(0x01),
              (packets{command({1, 1}), command({3, 2, 0}), command({9, 2, 0, 1}),
                       command({1, 2, 0x1C, 0x01}), command({3, 2, 1})}));
    for (const auto& transfer : fake.transfers())
        EXPECT_EQ(transfer.timeout, 100u);

    fake.clearLogs();
    adapter.closeCan();
    EXPECT_EQ(fake.written(0x01),
              (packets{command({3, 2, 0}), command({9, 2, 0, 1}), command({1, 2, 0x1C, 0x01})}));
    EXPECT_FALSE(adapter.checkIsOpen());
    EXPECT_EQ(fake.calls({"libusb_release", "libusb_close"}),
              (std::vector<std::string>{"libusb_release_interface 0", "libusb_close"}));
    EXPECT_TRUE(errors().empty());
}

// Rates of the table, raw timing words both ways, and an adapter that does not answer
// the read-back.
TEST_F(PeakUsbCanDevice, BitRatesAndReadBacks)
{
    const struct
    {
        uint16_t readBack;
        unsigned found;
        unsigned requested;
        bytes requestedArguments;
        bytes restoredArguments;
    } cases[] = {
        {0x031C, 125000, 33333, {0x35, 0x82}, {0x1C, 0x03}},
        {0x1234, 4660, 125000, {0x1C, 0x03}, {0x34, 0x12}},
        {0x0014, 1000000, 0x12345, {0x45, 0x23}, {0x14, 0x00}},
        {0x7F7F, 5000, 500000, {0x1C, 0x00}, {0x7F, 0x7F}},
    };
    for (const auto& c : cases) {
        fake.clearLogs();
        fake.queueIn(0x81, bitRateReply(c.readBack));
        ASSERT_TRUE(adapter.openCan(0, c.requested));
        EXPECT_EQ(adapter.getFoundBitrate(), c.found);
        adapter.closeCan();
        const packets sent = fake.written(0x01);
        ASSERT_EQ(sent.size(), 8u);
        EXPECT_EQ(sent[3], command({1, 2, c.requestedArguments[0], c.requestedArguments[1]}))
            << c.requested;
        EXPECT_EQ(sent[7], command({1, 2, c.restoredArguments[0], c.restoredArguments[1]}))
            << c.readBack;
    }

    // No reply within the wait: nothing found, the opening goes on, the closing sends 0.
    fake.clearLogs();
    ASSERT_TRUE(adapter.openCan(0, 250000));
    EXPECT_EQ(adapter.getFoundBitrate(), 0u);
    unsigned rate = 9;
    EXPECT_FALSE(adapter.getBitrate(rate));
    EXPECT_EQ(rate, 0u);
    adapter.closeCan();
    EXPECT_EQ(fake.written(0x01).back(), command({1, 2, 0, 0}));
    EXPECT_EQ(errors(), (std::vector<std::string>{
                            "3 USB : cUsbDevice (libusb_bulk_transfer (read)) : error code -7",
                            "3 USB : cUsbDevice (libusb_bulk_transfer (read)) : error code -7"}));

    EXPECT_TRUE(adapter.openCan(1, 125000));
    EXPECT_TRUE(adapter.silentOn(true));
    EXPECT_TRUE(adapter.silentOn(false));
    EXPECT_EQ(fake.written(0x01).back(), command({3, 3, 0}));
    EXPECT_EQ(fake.written(0x01)[fake.written(0x01).size() - 2], command({3, 3, 1}));
    EXPECT_FALSE(adapter.clearBuffer());
}

TEST_F(PeakUsbCanDevice, RefusedOpenings)
{
    for (const char* name : {"PeakCAN-USB_01", "PeakCAN-USB", "Tesmar_TMC_USB_0"})
        EXPECT_FALSE(adapter.openCan(name, 250000)) << name;
    EXPECT_TRUE(fake.calls({"libusb_open"}).empty());
    EXPECT_FALSE(adapter.openCan("PeakCAN-USB_2", 250000));
    EXPECT_EQ(errors(), (std::vector<std::string>{"3 The device c72, c number 2 wasn't found."}));

    // A refused command: false, the USB device stays open until closing.
    fake.state->bulkResults[0x01] = -4;
    EXPECT_FALSE(adapter.openCan(0, 250000));
    EXPECT_TRUE(adapter.checkIsOpen());
    EXPECT_FALSE(adapter.switchOff());
    adapter.closeCan();
    EXPECT_FALSE(adapter.checkIsOpen());
    EXPECT_EQ(fake.state->openHandles, 0);
}

TEST_F(PeakUsbCanDevice, SendingPackets)
{
    ASSERT_TRUE(adapter.openCan(0, 250000));
    fake.clearLogs();
    log.take();

    const bytes firstPacket = [] {
        bytes packet = padded({0x00, 0x01, 0x02, 0x20, 0x40, 0x11, 0x22}, 64);
        packet[63] = 0x01;
        return packet;
    }();
    EXPECT_TRUE(adapter.writeCanRaw(makeFrame(0x201, {0x11, 0x22})));
    EXPECT_TRUE(adapter.writeCanRaw(makeFrame(0x201, {0x11, 0x22})));
    bytes secondPacket = firstPacket;
    secondPacket[63] = 0x02;
    EXPECT_EQ(fake.written(0x02), (packets{firstPacket, secondPacket}));

    // Frames the adapter cannot send; an empty vector sends nothing.
    fake.clearLogs();
    for (const uint32_t identifier : {0x800u, 0x201u | CAN_EFF_FLAG, 0x201u | CAN_RTR_FLAG})
        EXPECT_FALSE(adapter.writeCanRaw(makeFrame(identifier, {1}))) << identifier;
    cCanFrame tooLong = makeFrame(0x100, {1});
    tooLong.length = 9;
    EXPECT_FALSE(adapter.writeCanRaw(tooLong));
    EXPECT_TRUE(adapter.writeCanRaw(frames{}));
    EXPECT_TRUE(fake.written(0x02).empty());

    // Five 8-byte records fill a packet; identifier 0x7FF with 0 bytes and 0x000.
    frames many;
    for (uint32_t i = 0; i < 6; ++i)
        many.push_back(makeFrame(0x100 + i, {1, 2, 3, 4, 5, 6, 7, static_cast<unsigned char>(i)}));
    many.push_back(makeFrame(0x7FF, {}));
    EXPECT_TRUE(adapter.writeCanRaw(many));
    const packets sent = fake.written(0x02);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][1], 5);
    EXPECT_EQ(sent[0][63], 0x07);
    EXPECT_EQ(bytes(sent[0].begin() + 46, sent[0].begin() + 57),
              (bytes{8, 0x80, 0x20, 1, 2, 3, 4, 5, 6, 7, 4}));
    EXPECT_EQ(sent[1], [] {
        bytes packet =
            padded({0x00, 0x02, 8, 0xA0, 0x20, 1, 2, 3, 4, 5, 6, 7, 5, 0, 0xE0, 0xFF}, 64);
        packet[63] = 0x08;
        return packet;
    }());

    // A disconnected adapter.
    fake.state->bulkResults[0x02] = -4;
    EXPECT_FALSE(adapter.writeCanRaw(makeFrame(0x201, {0x11})));
    EXPECT_EQ(errors(), (std::vector<std::string>{"3 USB : cUsbDevice (libusb_bulk_transfer "
                                                  "(write)) : the device has been disconnected."}));
    EXPECT_EQ(adapter.getPacketCounter(), 9);
}

// Received packets: records of every kind, one table row per packet.
TEST_F(PeakUsbCanDevice, ReceivingPackets)
{
    ASSERT_TRUE(adapter.openCan(0, 250000));
    const struct
    {
        const char* what;
        bytes packet;
        bool result;
        frames expected;
    } cases[] = {
        {"no records", {0x00, 0x00, 0x02, 0x20, 0x40}, true, {}},
        {"two data records",
         {0x00, 0x02, 0x02, 0x20, 0x40, 0xAA, 0xBB, 0x11, 0x22, 0x01, 0x40, 0x40, 0xCC, 0x33},
         true,
         {makeFrame(0x201, {0x11, 0x22}), makeFrame(0x202, {0x33})}},
        {"extended identifier",
         {0x00, 0x01, 0x28, 0x08, 0x00, 0x00, 0x00, 0xAA, 0xBB, 1, 2, 3, 4, 5, 6, 7, 8},
         true,
         {makeFrame(1 | CAN_EFF_FLAG, {1, 2, 3, 4, 5, 6, 7, 8})}},
        {"remote request",
         {0x00, 0x01, 0x12, 0xE0, 0xFF, 0xAA, 0xBB, 9, 9},
         true,
         {makeFrame(0x7FF | CAN_RTR_FLAG, {9, 9})}},
        {"status record with time stamp first",
         {0x00, 0x02, 0xC0, 0x04, 0x00, 0xAA, 0xBB, 0xEE, 0xEE, 0x01, 0x20, 0x40, 0xAA, 0xBB, 0x11},
         true,
         {makeFrame(0x201, {0x11})}},
        {"unknown status function",
         {0x00, 0x03, 0x01, 0x20, 0x40, 0xAA, 0xBB, 0x11, 0x40, 0x07, 0x00, 0x01, 0x40, 0x40, 0xCC,
          0x33},
         false,
         {makeFrame(0x201, {0x11})}},
        {"length bits above 8 dropped",
         {0x00, 0x02, 0x0A, 0x20, 0x40, 0xAA, 0xBB, 1,    2,    3,    4,
          5,    6,    7,    8,    9,    10,   0x01, 0x40, 0x40, 0xCC, 0x33},
         true,
         {makeFrame(0x202, {0x33})}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.packet, c.result), c.expected) << c.what;

    for (const auto& transfer : fake.transfers())
        EXPECT_EQ(transfer.timeout, 100u);
    cCanFrame single;
    EXPECT_FALSE(adapter.readCanRaw(single));
}

// Status records of each known function code occupy their own number of bytes: a data
// record behind each is decoded in place.
TEST_F(PeakUsbCanDevice, StatusRecordSizes)
{
    ASSERT_TRUE(adapter.openCan(0, 250000));
    const struct
    {
        unsigned char status;
        unsigned char function;
        unsigned size;
    } cases[] = {
        {0x43, 1, 6},  {0x45, 5, 8}, {0x40, 2, 5}, {0x4F, 4, 5},  {0x40, 3, 4},
        {0x40, 10, 3}, {0xC2, 1, 7}, {0xC0, 3, 6}, {0xC0, 10, 5}, {0xC0, 4, 7},
    };
    for (const auto& c : cases) {
        bytes packet{0x00, 0x02, c.status, c.function, 0x00};
        packet.resize(2 + c.size, 0xEE);
        for (const unsigned char byte : {0x01, 0x20, 0x40, 0xAA, 0xBB, 0x11})
            packet.push_back(byte);
        EXPECT_EQ(read(packet), (frames{makeFrame(0x201, {0x11})}))
            << int(c.function) << " " << int(c.status);
    }
    // Behind a first record a status time stamp has 1 byte, and so has the first data
    // record's after a data record.
    EXPECT_EQ(read({0x00, 0x03, 0x01, 0x20, 0x40, 0xAA, 0xBB, 0x11, 0xC0, 0x03, 0x00, 0xAA, 0xEE,
                    0x01, 0x40, 0x40, 0xCC, 0x33}),
              (frames{makeFrame(0x201, {0x11}), makeFrame(0x202, {0x33})}));
}

// Records are read only inside the packet: a record cut by its end is not decoded, and
// the frames before it stay.
TEST_F(PeakUsbCanDevice, RecordsCutByThePacketEnd)
{
    ASSERT_TRUE(adapter.openCan(0, 250000));
    // Five 11-byte records end at offset 57; the sixth would end at 68.
    bytes packet{0x00, 0x06};
    frames expected;
    for (unsigned char i = 0; i < 6; ++i) {
        for (const unsigned char byte : {0x08, 0x20, 0x40})
            packet.push_back(byte);
        packet.push_back(0xAA);
        if (i == 0)
            packet.push_back(0xBB);
        for (unsigned char d = 0; d < 8; ++d)
            packet.push_back(static_cast<unsigned char>(16 * i + d));
        if (packet.size() <= 64)
            expected.push_back(makeFrame(0x201, bytes(packet.end() - 8, packet.end())));
    }
    packet.resize(64);
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_EQ(read(packet), expected);

    // A count beyond the records: the zeros behind the record are empty data records of
    // 4 bytes, 14 of which fit up to the end; decoding stops there.
    frames zeros(15, makeFrame(0, {}));
    zeros[0] = makeFrame(0x201, {0x11});
    EXPECT_EQ(read({0x00, 0xFF, 0x01, 0x20, 0x40, 0xAA, 0xBB, 0x11}), zeros);

    // Status records up to offset 63, where one begins whose function code would lie
    // behind the packet: the decoding ends there (true), nothing behind is read.
    bytes statusAtEnd{0x00, 0x05, 0x08, 0x20, 0x40, 0xAA, 0xBB, 1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 2; ++i) {
        for (const unsigned char byte : {0xCF, 0x01, 0x00, 0xAA})
            statusAtEnd.push_back(byte);
        statusAtEnd.resize(statusAtEnd.size() + 15, 0xEE);
    }
    for (const unsigned char byte : {0x47, 0x01, 0x00})
        statusAtEnd.push_back(byte);
    statusAtEnd.resize(statusAtEnd.size() + 7, 0xEE);
    statusAtEnd.push_back(0x40);
    ASSERT_EQ(statusAtEnd.size(), 64u);
    EXPECT_EQ(read(statusAtEnd), (frames{makeFrame(0x201, {1, 2, 3, 4, 5, 6, 7, 8})}));
}

TEST_F(PeakUsbCanDevice, ReadTimeOutsAndFailures)
{
    ASSERT_TRUE(adapter.openCan(0, 250000));
    log.take();
    // A silent bus: no frames, no message.
    frames received{makeFrame(1, {})};
    EXPECT_TRUE(adapter.readCanRaw(received));
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(log.take().empty());

    fake.state->bulkResults[0x82] = -4;
    EXPECT_FALSE(adapter.readCanRaw(received));
    EXPECT_EQ(errors(), (std::vector<std::string>{"3 USB : cUsbDevice (libusb_bulk_transfer "
                                                  "(read)) : the device has been disconnected."}));

    // A short packet is decoded only as far as it arrived.
    fake.state->bulkResults.clear();
    fake.queueIn(0x82, {0x00, 0x03, 0x01, 0x20, 0x40, 0xAA, 0xBB, 0x11});
    EXPECT_TRUE(adapter.readCanRaw(received));
    EXPECT_EQ(received, frames{makeFrame(0x201, {0x11})});

    // Closed: false at once, nothing logged.
    adapter.closeCan();
    log.take();
    EXPECT_FALSE(adapter.readCanRaw(received));
    EXPECT_FALSE(adapter.writeCanRaw(makeFrame(0x201, {})));
    EXPECT_TRUE(log.take().empty());
}

}  // namespace

}  // namespace peak_usb_can_device_test
