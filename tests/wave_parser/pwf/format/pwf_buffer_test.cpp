// PWF byte buffer: growth rule and its geometric form for long appends, reads that run
// short, in-place edits, copies and the diagnostic print.
#include "wave_parser/pwf/format/pwf_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../support/pwf_test_support.h"

namespace pwf_buffer_test
{

using pwf_1::cPWFBuffer;
using pwftest::hexOf;

namespace
{

cPWFBuffer bufferOf(const std::string& bytes)
{
    cPWFBuffer buffer;
    buffer.put(bytes.data(), bytes.size());
    return buffer;
}

}  // namespace

// resizeBuffer asks for the next multiple of 128 strictly above the size wanted.
TEST(PWFBuffer, ResizeRoundsToTheNextStepAbove)
{
    struct Case
    {
        std::uint64_t first;
        std::uint64_t second;
        std::uint64_t capacity;
    };
    const Case cases[] = {
        {1, 0, 128},     {127, 0, 128},   {128, 0, 256},   {256, 0, 384},
        {256, 400, 512}, {384, 384, 512}, {300, 200, 384}, {0, 0, 0},
    };
    for (const Case& c : cases) {
        cPWFBuffer buffer;
        buffer.resizeBuffer(c.first);
        buffer.resizeBuffer(c.second);
        EXPECT_EQ(buffer.getAllocatedSize(), c.capacity) << c.first << " then " << c.second;
        EXPECT_EQ(buffer.getBufferSize(), 0u);
    }
    cPWFBuffer buffer = bufferOf("abc");
    buffer.enlargeBuffer(126);  // 3 + 126 = 129
    EXPECT_EQ(buffer.getAllocatedSize(), 256u);
    EXPECT_EQ(hexOf(buffer), "61 62 63");
}

// Small appends keep the 128-byte steps; past 4 KiB the capacity grows by half, so a
// million appends reallocate only a few dozen times.
TEST(PWFBuffer, LongAppendsGrowGeometrically)
{
    cPWFBuffer buffer;
    const std::string small(100, 'x');
    buffer.put(small.data(), small.size());
    EXPECT_EQ(buffer.getAllocatedSize(), 128u);
    buffer.put(small.data(), small.size());
    EXPECT_EQ(buffer.getAllocatedSize(), 256u);

    const std::vector<char> block(5000, 'y');
    cPWFBuffer big;
    big.put(block.data(), block.size());
    EXPECT_EQ(big.getAllocatedSize(), 5120u);
    big.put(block.data(), 200);
    EXPECT_GE(big.getAllocatedSize(), 5120u + 2560u);
    EXPECT_EQ(big.getBufferSize(), 5200u);

    cPWFBuffer values;
    std::uint64_t growths = 0;
    std::uint64_t capacity = 0;
    for (std::uint64_t i = 0; i < 1000000; ++i) {
        values.put(&i, sizeof(i));
        if (values.getAllocatedSize() != capacity) {
            capacity = values.getAllocatedSize();
            ++growths;
        }
    }
    EXPECT_LT(growths, 64u);
    std::uint64_t last = 0;
    std::memcpy(&last, values.getBufferStart() + 8 * 999999, 8);
    EXPECT_EQ(last, 999999u);
}

// get copies nothing and keeps the position when fewer bytes remain than asked for.
TEST(PWFBuffer, ShortReadCopiesNothing)
{
    cPWFBuffer buffer = bufferOf("abcd");
    char target[5] = "....";
    EXPECT_TRUE(buffer.get(target, 3));
    EXPECT_EQ(std::string(target, 3), "abc");
    EXPECT_EQ(buffer.getBufferPosition(), 3u);
    EXPECT_FALSE(buffer.get(target, 2));
    EXPECT_EQ(buffer.getBufferPosition(), 3u);
    EXPECT_EQ(std::string(target, 4), "abc.");
    EXPECT_TRUE(buffer.get(target, 1));
    EXPECT_FALSE(buffer.get(target, 1));
    EXPECT_TRUE(buffer.get(target, 0));

    buffer.clear();
    EXPECT_EQ(buffer.getBufferSize(), 0u);
    EXPECT_EQ(buffer.getBufferPosition(), 0u);
    EXPECT_EQ(buffer.getAllocatedSize(), 128u);
    buffer.freeBuffer();
    EXPECT_EQ(buffer.getAllocatedSize(), 0u);
    EXPECT_EQ(buffer.getBufferStart(), nullptr);
}

// New bytes of setBufferSize are zero even where the storage held older data.
TEST(PWFBuffer, SetBufferSizeZeroesNewBytes)
{
    cPWFBuffer buffer = bufferOf("abcdef");
    buffer.clear();
    buffer.setBufferSize(4);
    EXPECT_EQ(hexOf(buffer), "00 00 00 00");
    buffer.setBufferSize(2);
    EXPECT_EQ(buffer.getBufferSize(), 2u);
    buffer.setBufferSize(300);
    EXPECT_EQ(buffer.getBufferSize(), 300u);
    EXPECT_EQ(buffer.getAllocatedSize(), 384u);
}

// putAtPosition writes only strictly below the capacity and never changes the size.
TEST(PWFBuffer, PutAtPositionStaysBelowTheCapacity)
{
    cPWFBuffer buffer = bufferOf("abcd");
    const std::vector<char> fill(128, 'z');
    buffer.putAtPosition(0, fill.data(), 128);  // 0 + 128 is the capacity
    EXPECT_EQ(hexOf(buffer), "61 62 63 64");
    buffer.putAtPosition(1, "XY", 2);
    EXPECT_EQ(hexOf(buffer), "61 58 59 64");
    buffer.putAtPosition(0, fill.data(), 127);
    EXPECT_EQ(buffer.getBufferSize(), 4u);
    EXPECT_EQ(hexOf(buffer), "7A 7A 7A 7A");
    buffer.putAtPosition(200, "Q", 1);
    EXPECT_EQ(buffer.getBufferSize(), 4u);
}

// shiftBuffer drops leading bytes and moves the read position back with the data.
TEST(PWFBuffer, ShiftDropsLeadingBytes)
{
    struct Case
    {
        std::uint64_t position;
        std::uint64_t shift;
        std::string rest;
        std::uint64_t newPosition;
    };
    const Case cases[] = {
        {5, 2, "63 64 65 66", 3},
        {1, 2, "63 64 65 66", 0},
        {0, 0, "61 62 63 64 65 66", 0},
        {6, 6, "", 0},
        {3, 9, "", 0},
    };
    for (const Case& c : cases) {
        cPWFBuffer buffer = bufferOf("abcdef");
        buffer.advanceBuffer(c.position);
        buffer.shiftBuffer(c.shift);
        EXPECT_EQ(hexOf(buffer), c.rest) << c.shift;
        EXPECT_EQ(buffer.getBufferPosition(), c.newPosition) << c.shift;
    }
}

// insertEmptySpace opens zero bytes or closes a range inside the data.
TEST(PWFBuffer, InsertEmptySpaceWidensAndNarrows)
{
    cPWFBuffer buffer = bufferOf("abcdef");
    buffer.insertEmptySpace(2, 3);
    EXPECT_EQ(hexOf(buffer), "61 62 00 00 00 63 64 65 66");
    buffer.insertEmptySpace(1, -4);
    EXPECT_EQ(hexOf(buffer), "61 63 64 65 66");
    buffer.insertEmptySpace(5, 2);
    EXPECT_EQ(hexOf(buffer), "61 63 64 65 66 00 00");
    buffer.insertEmptySpace(0, 0);
    EXPECT_EQ(buffer.getBufferSize(), 7u);
    buffer.insertEmptySpace(0, -7);
    EXPECT_EQ(buffer.getBufferSize(), 0u);
}

// initializeBuffer repeats whole copies of the pattern and leaves a shorter tail alone.
TEST(PWFBuffer, InitializeRepeatsWholePatterns)
{
    cPWFBuffer buffer = bufferOf("abcdefghij");
    buffer.initializeBuffer("XYZ", 3);
    EXPECT_EQ(hexOf(buffer), "58 59 5A 58 59 5A 58 59 5A 6A");
    cPWFBuffer large;
    large.setBufferSize(1000);
    const std::uint8_t pattern[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    large.initializeBuffer(pattern, 8);
    for (std::uint64_t i = 0; i < 1000; ++i)
        ASSERT_EQ(large.getBufferStart()[i], pattern[i % 8]) << i;
    cPWFBuffer empty;
    empty.initializeBuffer(pattern, 8);
    EXPECT_EQ(empty.getBufferSize(), 0u);
}

// A copy owns its own bytes with the same size and read offset.
TEST(PWFBuffer, CopiesOwnTheirData)
{
    cPWFBuffer source = bufferOf("abcdef");
    source.advanceBuffer(4);
    cPWFBuffer copy(source);
    EXPECT_EQ(hexOf(copy), "61 62 63 64 65 66");
    EXPECT_EQ(copy.getBufferPosition(), 4u);
    EXPECT_NE(copy.getBufferStart(), source.getBufferStart());
    copy.putAtPosition(0, "Z", 1);
    EXPECT_EQ(hexOf(source), "61 62 63 64 65 66");

    cPWFBuffer assigned = bufferOf(std::string(500, 'q'));
    assigned = source;
    EXPECT_EQ(hexOf(assigned), "61 62 63 64 65 66");
    EXPECT_EQ(assigned.getBufferPosition(), 4u);
    assigned = cPWFBuffer();
    EXPECT_EQ(assigned.getBufferSize(), 0u);
    cPWFBuffer moved(std::move(copy));
    EXPECT_EQ(hexOf(moved), "5A 62 63 64 65 66");
}

// printBuffer lists capacity, size, position and the bytes, 16 to a line.
TEST(PWFBuffer, PrintListsSizesAndBytes)
{
    std::string bytes;
    for (int i = 0; i < 17; ++i)
        bytes += static_cast<char>(i);
    cPWFBuffer buffer = bufferOf(bytes);
    buffer.advanceBuffer(2);
    testing::internal::CaptureStdout();
    buffer.printBuffer();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "allocated size == 128\nsize == 17\nposition == 2\n"
              "00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f \n10 ");
}

}  // namespace pwf_buffer_test
