// The power-supply CAN frame: every builder's identifier, length and bytes, the channel
// written back into one-byte commands, text lengths, cleared stale bytes and the readers.
#include "control/transports/can_communication_error_type.h"
#include "control/transports/mcb_can_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace mcb_can_frame_test
{

namespace
{

using qv3::cRuvexMcbCanFrame;
using bytes = std::vector<unsigned>;

bytes dataOf(const cRuvexMcbCanFrame& frame)
{
    return bytes(frame.data, frame.data + frame.length);
}

// A frame that held a full frame of 0xEE bytes, so that a builder that does not clear
// first leaves traces.
cRuvexMcbCanFrame usedFrame()
{
    cRuvexMcbCanFrame frame;
    const unsigned char full[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    frame.init(0x7FF, 8, full);
    return frame;
}

struct cBuilderCase
{
    const char* name;
    std::function<void(cRuvexMcbCanFrame&)> build;
    uint32_t identifier;
    bytes data;
};

// Requests and writes of the host, replies of the emulated module; each on a used frame,
// whose bytes behind the new length must be 0.
TEST(RuvexMcbCanFrame, Builders)
{
    const std::string text10 = "ABCDEFGHIJ";
    const cBuilderCase cases[] = {
        {"multi-channel read",
         [](auto& f) { f.createMcbMultiChannelReadCommand(5, 0x6101); },
         0x229,
         {0x61, 0x01, 0xFF, 0xFF, 0x00}},
        {"one-byte read with option",
         [](auto& f) { f.createMcsReadCommand(3, 0xC4, true); },
         0x21B,
         {0xC4}},
        {"one-byte read", [](auto& f) { f.createMcsReadCommand(63, 0x80, false); }, 0x3F9, {0x80}},
        {"network command", [](auto& f) { f.createMcsNmtCommand(0, 0xC8); }, 0x004, {0xC8}},
        {"network command with value",
         [](auto& f) { f.createMcsNmtCommandUi16(1, 0xF8, 0x0102); },
         0x00C,
         {0xF8, 0x01, 0x02}},
        {"one-byte write, 8 bits",
         [](auto& f) {
             const unsigned char v = 0x7A;
             f.createMcsWriteCommand(2, 0x90, v, false);
         },
         0x210,
         {0x90, 0x7A}},
        {"one-byte write, 16 bits",
         [](auto& f) {
             const unsigned short v = 0x1234;
             f.createMcsWriteCommand(2, 0x90, v, true);
         },
         0x212,
         {0x90, 0x12, 0x34}},
        {"one-byte write, 32 bits",
         [](auto& f) {
             const unsigned int v = 0x89ABCDEF;
             f.createMcsWriteCommand(2, 0x90, v, false);
         },
         0x210,
         {0x90, 0x89, 0xAB, 0xCD, 0xEF}},
        {"one-byte channel write, 16 bits",
         [](auto& f) {
             unsigned char cmd = 0x9F;
             const unsigned short v = 0xBEEF;
             f.createMcsChannelWriteCommand(4, cmd, 3, v, false);
         },
         0x220,
         {0x93, 0xBE, 0xEF}},
        {"one-byte channel write, 32 bits",
         [](auto& f) {
             unsigned char cmd = 0xA0;
             const unsigned int v = 1;
             f.createMcsChannelWriteCommand(4, cmd, 0x1F, v, true);
         },
         0x222,
         {0xAF, 0x00, 0x00, 0x00, 0x01}},
        {"one-byte command with byte",
         [](auto& f) { f.createMcsCommandUi8(5, 0xD8, 1); },
         0x228,
         {0xD8, 0x01}},
        {"two-byte read", [](auto& f) { f.createMcbReadCommand(1, 0x1203); }, 0x209, {0x12, 0x03}},
        {"two-byte channel read",
         [](auto& f) { f.createMcbChannelReadCommand(1, 0x4100, 15); },
         0x209,
         {0x41, 0x00, 0x0F}},
        {"two-byte command",
         [](auto& f) { f.createMcbCommandUi16(5, 0x12A0, 1); },
         0x228,
         {0x12, 0xA0, 0x00, 0x01}},
        {"two-byte write, 16 bits",
         [](auto& f) {
             const unsigned short v = 0xABCD;
             f.createMcbWriteCommand(0, 0x1001, v);
         },
         0x200,
         {0x10, 0x01, 0xAB, 0xCD}},
        {"two-byte write, double as single",
         [](auto& f) {
             const double v = 1.5;
             f.createMcbWriteCommand(0, 0x1100, v);
         },
         0x200,
         {0x11, 0x00, 0x3F, 0xC0, 0x00, 0x00}},
        {"two-byte channel write, 8 bits",
         [](auto& f) {
             const unsigned char v = 2;
             f.createMcbChannelWriteCommand(3, 0x4140, 7, v);
         },
         0x218,
         {0x41, 0x40, 0x07, 0x02}},
        {"two-byte channel write, 16 bits",
         [](auto& f) {
             const unsigned short v = 0x0080;
             f.createMcbChannelWriteCommand(3, 0x4002, 7, v);
         },
         0x218,
         {0x40, 0x02, 0x07, 0x00, 0x80}},
        {"two-byte channel write, double",
         [](auto& f) {
             const double v = -2.0;
             f.createMcbChannelWriteCommand(3, 0x4100, 7, v);
         },
         0x218,
         {0x41, 0x00, 0x07, 0xC0, 0x00, 0x00, 0x00}},
        {"log-on frame body",
         [](auto& f) { f.createAgentReply2byte(5, 0x01D8, 0, 26); },
         0x228,
         {0xD8, 0x00, 0x1A}},
        {"empty reply",
         [](auto& f) { f.createAgentReplyMcbEmpty(2, 0x1004); },
         0x214,
         {0x10, 0x04}},
        {"empty reply of a one-byte command",
         [](auto& f) { f.createAgentReplyMcbEmpty(0, 0xE1); },
         0x204,
         {0x00, 0xE1}},
        {"16-bit reply",
         [](auto& f) { f.createAgentReplyMcbUi16(0, 0x1005, 0x00FF); },
         0x204,
         {0x10, 0x05, 0x00, 0xFF}},
        {"32-bit reply",
         [](auto& f) { f.createAgentReplyMcbUi32(0, 0x1200, 0x41E005EF); },
         0x204,
         {0x12, 0x00, 0x41, 0xE0, 0x05, 0xEF}},
        {"float reply",
         [](auto& f) { f.createAgentReplyMcbFloat(0, 0x1106, 100.0f); },
         0x204,
         {0x11, 0x06, 0x42, 0xC8, 0x00, 0x00}},
        {"string reply keeps 6 characters",
         [&](auto& f) { f.createAgentReplyMcbString(0, 0x1203, text10); },
         0x204,
         {0x12, 0x03, 'A', 'B', 'C', 'D', 'E', 'F'}},
        {"short string reply",
         [](auto& f) { f.createAgentReplyMcbString(0, 0x1203, "Q1"); },
         0x204,
         {0x12, 0x03, 'Q', '1'}},
        {"string part keeps 5 characters",
         [&](auto& f) { f.createAgentReplyMcbStringPart(1, 0x1209, text10, 0x102); },
         0x20C,
         {0x12, 0x09, 0x02, 'A', 'B', 'C', 'D', 'E'}},
        {"short string part",
         [](auto& f) { f.createAgentReplyMcbStringPart(1, 0x1209, "XY", 3); },
         0x20C,
         {0x12, 0x09, 0x03, 'X', 'Y'}},
        {"empty sub-device reply",
         [](auto& f) { f.createAgentReplyMcbEmptySubDev(0, 0x6100, 0x10F); },
         0x204,
         {0x61, 0x00, 0x0F}},
        {"8-bit sub-device reply",
         [](auto& f) { f.createAgentReplyMcbUi8SubDev(0, 0x4140, 0x1FF, 2); },
         0x204,
         {0x41, 0x40, 0x02, 0xFF}},
        {"16-bit sub-device reply",
         [](auto& f) { f.createAgentReplyMcbUi16SubDev(0, 0x6000, 0x12345, 15); },
         0x204,
         {0x60, 0x00, 0x0F, 0x23, 0x45}},
        {"float sub-device reply",
         [](auto& f) { f.createAgentReplyMcbFloatSubDev(0, 0x6100, 100.0f, 1); },
         0x204,
         {0x61, 0x00, 0x01, 0x42, 0xC8, 0x00, 0x00}},
        {"float and byte sub-device reply",
         [](auto& f) { f.createAgentReplyMcbFloatUi8SubDev(0, 0x6109, 1.0f, 0xA5, 3); },
         0x204,
         {0x61, 0x09, 0x03, 0x3F, 0x80, 0x00, 0x00, 0xA5}},
        {"one-byte 32-bit reply",
         [](auto& f) { f.createAgentReplyMcsUi32(0, 0x01E0, 0x01020304); },
         0x204,
         {0xE0, 0x01, 0x02, 0x03, 0x04, 0x00}},
        {"one-byte string reply keeps 7 characters",
         [&](auto& f) { f.createAgentReplyMcsString(0, 0xC3, text10); },
         0x204,
         {0xC3, 'A', 'B', 'C', 'D', 'E', 'F', 'G'}},
    };
    for (const cBuilderCase& c : cases) {
        SCOPED_TRACE(c.name);
        cRuvexMcbCanFrame frame = usedFrame();
        c.build(frame);
        EXPECT_EQ(frame.identifier, c.identifier);
        ASSERT_EQ(frame.length, c.data.size());
        EXPECT_EQ(dataOf(frame), c.data);
        for (unsigned i = frame.length; i < 8; ++i)
            EXPECT_EQ(frame.data[i], 0) << "stale byte " << i;
    }
}

// One-byte channel commands carry the channel in their low four bits and hand the new
// command back: 0xC0 on channel 17 is 0xC1.
TEST(RuvexMcbCanFrame, ChannelIsWrittenBackIntoTheCommand)
{
    cRuvexMcbCanFrame frame;
    unsigned char cmd = 0xC0;
    frame.createMcsChannelReadCommand(2, cmd, 17, false);
    EXPECT_EQ(cmd, 0xC1);
    EXPECT_EQ(frame.identifier, 0x211u);
    EXPECT_EQ(dataOf(frame), (bytes{0xC1}));

    cmd = 0x9E;
    const unsigned short value = 7;
    frame.createMcsChannelWriteCommand(2, cmd, 4, value, false);
    EXPECT_EQ(cmd, 0x94);
    EXPECT_EQ(dataOf(frame), (bytes{0x94, 0x00, 0x07}));
}

// One-byte-command floats: mantissa times ten to the signed power; too short a frame
// answers false and leaves the value alone.
TEST(RuvexMcbCanFrame, OneByteCommandFloats)
{
    const struct
    {
        bytes data;
        unsigned position;
        bool read;
        double value;
    } cases[] = {
        {{0xC0, 0xFF, 0xFD}, 1, true, 0.255}, {{0xC0, 0x05, 0x03}, 1, true, 5000.0},
        {{0x05, 0x00}, 0, true, 5.0},         {{0x01, 0x80}, 0, true, 1e-128},
        {{0xC0, 0xFF, 0xFD}, 2, false, -1.0}, {{}, 0, false, -1.0},
        {{0xC0, 0x05}, 7, false, -1.0},       {{0xC0, 0x05}, 0xFFFFFFFF, false, -1.0},
    };
    for (const auto& c : cases) {
        cRuvexMcbCanFrame frame;
        std::vector<unsigned char> raw(c.data.begin(), c.data.end());
        frame.init(0x204, static_cast<uint32_t>(raw.size()), raw.data());
        double value = -1.0;
        EXPECT_EQ(frame.getMcsFloat(value, c.position), c.read);
        EXPECT_DOUBLE_EQ(value, c.value);
    }
}

// Big-endian readers at a position, refusing what lies behind the length.
TEST(RuvexMcbCanFrame, TypedReaders)
{
    cRuvexMcbCanFrame frame;
    frame.createAgentReplyMcbFloatUi8SubDev(0, 0x6109, 100.0f, 0xA5, 3);

    unsigned char byte = 0;
    EXPECT_TRUE(frame.getData(byte, 7));
    EXPECT_EQ(byte, 0xA5);
    EXPECT_FALSE(frame.getData(byte, 8));
    float real = 0.0f;
    EXPECT_TRUE(frame.getData(real, 3));
    EXPECT_EQ(real, 100.0f);
    real = -1.0f;
    EXPECT_FALSE(frame.getData(real, 5));
    EXPECT_EQ(real, -1.0f);
    unsigned short word = 0;
    EXPECT_TRUE(frame.getData(word, 0));
    EXPECT_EQ(word, 0x6109);
    unsigned int longWord = 0;
    EXPECT_TRUE(frame.getData(longWord, 3));
    EXPECT_EQ(longWord, 0x42C80000u);

    // A length above 8 (a frame nobody checked) reads nothing.
    frame.length = 9;
    EXPECT_FALSE(frame.getData(byte, 0));
}

TEST(RuvexMcbCanFrame, ByteSwaps)
{
    unsigned char byte = 0x12;
    cRuvexMcbCanFrame::byteSwap(byte);
    EXPECT_EQ(byte, 0x12);
    unsigned short word = 0x1234;
    cRuvexMcbCanFrame::byteSwap(word);
    EXPECT_EQ(word, 0x3412);
    unsigned int longWord = 0x01020304;
    cRuvexMcbCanFrame::byteSwap(longWord);
    EXPECT_EQ(longWord, 0x04030201u);
    EXPECT_EQ(cRuvexMcbCanFrame::byteSwapCopy(0x01020304u), 0x04030201u);
    EXPECT_EQ(cRuvexMcbCanFrame::byteSwapCopy(static_cast<unsigned char>(7)), 7);
    float real = 100.0f;
    cRuvexMcbCanFrame::byteSwap(real);
    EXPECT_EQ(cRuvexMcbCanFrame::byteSwapCopy(real), 100.0f);
}

TEST(RuvexMcbCanFrame, ErrorTexts)
{
    EXPECT_EQ(vcu::convertCanCommunicationErrorToString(vcu::can_error_none), "No error");
    EXPECT_EQ(vcu::convertCanCommunicationErrorToString(vcu::can_error_network_identifier),
              "Wrong network command identifier");
    EXPECT_EQ(vcu::convertCanCommunicationErrorToString(vcu::can_communication_error_type(1)),
              "Unknown error");
}

}  // namespace

}  // namespace mcb_can_frame_test
