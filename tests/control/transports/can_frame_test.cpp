// CAN frame: equality and order over the used bytes only, the text form, and the copy
// to and from the kernel frame.
#include "control/transports/can_frame.h"

#include <gtest/gtest.h>
#include <linux/can.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace can_frame_test
{

namespace
{

using qv3::cCanFrame;

cCanFrame makeFrame(uint32_t identifier, std::vector<unsigned char> bytes)
{
    cCanFrame frame;
    frame.init(identifier, static_cast<uint32_t>(bytes.size()), bytes.data());
    return frame;
}

// Equality looks at identifier, length and the first `length` bytes, zero bytes included.
TEST(CanFrame, EqualityUsesTheUsedBytesOnly)
{
    EXPECT_NE(makeFrame(0x201, {0x00, 0x01}), makeFrame(0x201, {0x00, 0x02}));
    EXPECT_NE(makeFrame(0x201, {0x01}), makeFrame(0x202, {0x01}));
    EXPECT_NE(makeFrame(0x201, {0x01}), makeFrame(0x201, {0x01, 0x00}));

    cCanFrame a = makeFrame(0x201, {0x11, 0x22, 0x33});
    cCanFrame b = a;
    b.data[5] = 0x99;  // behind the length
    EXPECT_EQ(a, b);
    std::set<cCanFrame> set{a, b, makeFrame(0x201, {0x00, 0x01}), makeFrame(0x201, {0x00, 0x02})};
    EXPECT_EQ(set.size(), 3u);
}

// Order: identifier, then length, then the used bytes as unsigned values.
TEST(CanFrame, OrdersByIdentifierLengthAndBytes)
{
    struct cCase
    {
        cCanFrame smaller;
        cCanFrame larger;
    };
    const cCase cases[] = {
        {makeFrame(0x100, {1, 2, 3, 4, 5, 6, 7, 8}), makeFrame(0x200, {})},
        {makeFrame(0x300, {0xff}), makeFrame(0x300, {0x00, 0x00})},
        {makeFrame(0x300, {0x7f}), makeFrame(0x300, {0x80})},
        {makeFrame(0x300, {0x01, 0x02}), makeFrame(0x300, {0x01, 0x03})},
        {makeFrame(0x7ff, {}), makeFrame(0x80000000u, {})},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.smaller < c.larger) << c.smaller.toString() << " < " << c.larger.toString();
        EXPECT_FALSE(c.larger < c.smaller) << c.larger.toString();
    }
    const cCanFrame frame = makeFrame(0x10, {1});
    EXPECT_FALSE(frame < frame);
}

// Text form: hexadecimal identifier and length, two digits per byte, trailing blank.
TEST(CanFrame, TextForm)
{
    cCanFrame cleared = makeFrame(0x123, {1, 2});
    cleared.clear();
    const std::pair<cCanFrame, std::string> cases[] = {
        {cleared, "0x0 [0] 0x "},
        {makeFrame(0x201, {0x01, 0xab, 0x10}), "0x201 [3] 0x 01 ab 10 "},
        {makeFrame(0x601, {0x0a, 0xff}), "0x601 [2] 0x 0a ff "},
        {makeFrame(0x80001234u, {}), "0x80001234 [0] 0x "},
        {makeFrame(0x7ff, {0, 1, 2, 3, 4, 5, 6, 0xf0}), "0x7ff [8] 0x 00 01 02 03 04 05 06 f0 "},
    };
    for (const auto& [frame, text] : cases)
        EXPECT_EQ(frame.toString(), text);
}

// Kernel frame round trip for every length, with zero padding bytes; init from a kernel
// frame copies only its length's bytes.
TEST(CanFrame, KernelFrameRoundTrip)
{
    for (uint32_t length = 0; length <= 8; ++length) {
        cCanFrame frame;
        const unsigned char bytes[8] = {0xde, 0xad, 0xbe, 0xef, 0x01, 0x80, 0x7f, 0xff};
        frame.init(0x80000000u | (0x1abcdu + length), length, bytes);
        can_frame kernel;
        std::memset(&kernel, 0xcc, sizeof(kernel));
        frame.toLinux(&kernel);
        EXPECT_EQ(kernel.can_id, frame.identifier);
        EXPECT_EQ(kernel.len, length);
        EXPECT_EQ(kernel.__pad, 0);
        EXPECT_EQ(kernel.__res0, 0);
        EXPECT_EQ(kernel.len8_dlc, 0);
        cCanFrame back;
        back.init(&kernel);
        EXPECT_EQ(back, frame) << length;
        EXPECT_EQ(std::memcmp(back.data, frame.data, length), 0);
    }

    can_frame kernel{};
    kernel.can_id = 0x55;
    kernel.len = 2;
    kernel.data[0] = 1;
    kernel.data[1] = 2;
    kernel.data[2] = 3;
    cCanFrame target = makeFrame(0x1, {9, 9, 9, 9, 9, 9, 9, 9});
    target.init(&kernel);
    const unsigned char expected[8] = {1, 2, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(target.identifier, 0x55u);
    EXPECT_EQ(target.length, 2u);
    EXPECT_EQ(std::memcmp(target.data, expected, 8), 0);

    target.init(static_cast<const can_frame*>(nullptr));
    target.toLinux(nullptr);
    EXPECT_EQ(target.identifier, 0x55u);
}

// A length the frame cannot hold never makes an operation leave the 8 data bytes.
TEST(CanFrame, OversizedLengthStaysInsideTheFrame)
{
    for (uint32_t length = 9; length <= 255; ++length) {
        const unsigned char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        cCanFrame a;
        a.init(0x100, length, bytes);
        cCanFrame b = a;
        EXPECT_FALSE(a.checkHasValidLength());
        EXPECT_EQ(a, b);
        EXPECT_FALSE(a < b);
        char prefix[32];
        std::snprintf(prefix, sizeof(prefix), "0x100 [%x] 0x ", length);
        EXPECT_EQ(a.toString(), std::string(prefix) + "01 02 03 04 05 06 07 08 ");
        can_frame kernel{};
        kernel.len = static_cast<uint8_t>(length);
        a.init(&kernel);
    }
}

}  // namespace

}  // namespace can_frame_test
