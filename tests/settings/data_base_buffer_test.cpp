// Byte buffer of the settings store: growth, reads past the end, padding, check sums,
// positioned reads and writes, copies and diagnosis output.
#include "settings/data_base_buffer.h"

#include "base/core/logged_exception.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <sstream>

namespace data_base_buffer_test
{

using qv3::cDataBaseBuffer;
using qvtest::bytesToHex;
using qvtest::hexToBytes;

namespace
{

cDataBaseBuffer bufferOf(const std::string& hex)
{
    cDataBaseBuffer buffer;
    buffer.setBufferString(hexToBytes(hex));
    return buffer;
}

}  // namespace

// Storage grows to the next multiple of 128 above the request, and by at least 128.
TEST(DataBaseBuffer, GrowsInStepsOf128)
{
    struct step
    {
        uint64_t allocatedBefore;
        uint64_t request;
        uint64_t allocatedAfter;
    };
    const step steps[] = {
        {0, 0, 0},       {0, 1, 128},     {128, 128, 128}, {128, 129, 256},     {256, 256, 256},
        {256, 300, 384}, {384, 385, 512}, {512, 513, 640}, {640, 10000, 10112},
    };
    cDataBaseBuffer buffer;
    for (const auto& s : steps) {
        ASSERT_EQ(buffer.getAllocatedSize(), s.allocatedBefore);
        EXPECT_EQ(buffer.resizeBuffer(s.request), s.allocatedAfter) << "request " << s.request;
    }
    cDataBaseBuffer fresh;
    fresh.put("x", 1);
    EXPECT_EQ(fresh.getAllocatedSize(), 128u);
}

// Growing keeps the data and read offset, and the storage beyond the data reads as zero.
TEST(DataBaseBuffer, GrowingKeepsDataAndZeroesTheRest)
{
    cDataBaseBuffer buffer;
    const std::string first(100, '\xaa');
    buffer.put(first.data(), first.size());
    char two[2];
    buffer.get(two, 2);
    buffer.clear();
    buffer.put("abc", 3);  // stale 0xaa bytes stay behind the data in the old storage
    buffer.resizeBuffer(1000);
    EXPECT_EQ(buffer.getBufferAsString(), "abc");
    EXPECT_EQ(buffer.getReadOffset(), 0u);
    for (uint64_t i = 3; i < buffer.getAllocatedSize(); ++i)
        ASSERT_EQ(buffer.getData()[i], 0) << "byte " << i;
}

// A read of more bytes than remain throws and leaves the read position alone.
TEST(DataBaseBuffer, ReadPastTheEndThrows)
{
    cDataBaseBuffer buffer = bufferOf("01 02 03");
    char bytes[4] = {};
    buffer.get(bytes, 2);
    EXPECT_THROW(buffer.get(bytes, 2), qv3::cSqliteDataBaseException);
    EXPECT_EQ(buffer.getReadOffset(), 2u);
    buffer.get(bytes, 1);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_THROW(buffer.get(bytes, 1), qv3::cSqliteDataBaseException);
    cDataBaseBuffer empty;
    EXPECT_THROW(empty.get(bytes, 1), qv3::cSqliteDataBaseException);
    EXPECT_NO_THROW(empty.get(bytes, 0));
}

// pad appends zero bytes up to a multiple and returns the old remainder.
TEST(DataBaseBuffer, Pad)
{
    struct padCase
    {
        uint64_t size;
        uint64_t n;
        uint64_t remainder;
        uint64_t sizeAfter;
    };
    const padCase cases[] = {
        {5, 4, 1, 8},  {8, 4, 0, 8}, {0, 4, 0, 0}, {7, 8, 7, 8},
        {9, 8, 1, 16}, {3, 1, 0, 3}, {3, 0, 0, 3},
    };
    for (const auto& c : cases) {
        cDataBaseBuffer buffer;
        const std::string data(c.size, '\x11');
        buffer.put(data.data(), data.size());
        EXPECT_EQ(buffer.pad(c.n), c.remainder) << c.size << " by " << c.n;
        EXPECT_EQ(buffer.getBufferAsString(), data + std::string(c.sizeAfter - c.size, '\0'));
    }
}

// The checksum adds bytes as signed 8-bit values in 64-bit two's complement.
TEST(DataBaseBuffer, CheckSum)
{
    struct sumCase
    {
        const char* hex;
        uint64_t offset;
        uint64_t sum;
    };
    const sumCase cases[] = {
        {"", 0, 0},         {"ff 01", 0, 0},     {"80", 0, 0xffffffffffffff80ull},
        {"7f 7f", 0, 254},  {"80 05 06", 1, 11}, {"80 05 06", 3, 0},
        {"80 05 06", 9, 0},
    };
    for (const auto& c : cases) {
        cDataBaseBuffer buffer = bufferOf(c.hex);
        EXPECT_EQ(c.offset == 0 ? buffer.computeCheckSum() : buffer.computeCheckSum(c.offset),
                  c.sum)
            << c.hex;
    }
}

// skip stops at the write end; shiftBuffer drops leading bytes and moves the read position.
TEST(DataBaseBuffer, SkipAndShift)
{
    cDataBaseBuffer skipping = bufferOf("00 01 02 03 04 05 06 07 08 09");
    skipping.skip(3);
    EXPECT_EQ(skipping.getReadOffset(), 3u);
    skipping.skip(100);
    EXPECT_EQ(skipping.getReadOffset(), 10u);
    EXPECT_EQ(skipping.getCurrentBufferAsString(), "");

    struct shiftCase
    {
        uint64_t readBefore;
        uint64_t n;
        const char* remaining;
        uint64_t readAfter;
    };
    const shiftCase cases[] = {
        {0, 2, "02 03 04 05", 0}, {4, 2, "02 03 04 05", 2}, {2, 2, "02 03 04 05", 0},
        {1, 2, "02 03 04 05", 0}, {6, 5, "05", 1},          {3, 6, "", 0},
        {3, 60, "", 0},
    };
    for (const auto& c : cases) {
        cDataBaseBuffer buffer = bufferOf("00 01 02 03 04 05");
        buffer.skip(c.readBefore);
        buffer.shiftBuffer(c.n);
        EXPECT_EQ(bytesToHex(buffer.getBufferAsString()), c.remaining)
            << c.readBefore << "/" << c.n;
        EXPECT_EQ(buffer.getReadOffset(), c.readAfter) << c.readBefore << "/" << c.n;
    }
}

// getAtPos copies only ranges that lie wholly within the data.
TEST(DataBaseBuffer, GetAtPosChecksOffsetAndLength)
{
    struct rangeCase
    {
        uint64_t offset;
        uint64_t n;
        bool copied;
    };
    const rangeCase cases[] = {
        {0, 4, true},
        {2, 2, true},
        {4, 0, true},
        {3, 2, false},
        {4, 1, false},
        {5, 0, false},
        {1, ~uint64_t{0}, false},
        {~uint64_t{0}, 2, false},
    };
    cDataBaseBuffer buffer = bufferOf("0a 0b 0c 0d");
    buffer.resizeBuffer(1024);  // storage beyond the data must not count as data
    for (const auto& c : cases) {
        char target[8] = {'-', '-', '-', '-', '-', '-', '-', '-'};
        EXPECT_EQ(buffer.getAtPos(c.offset, target, c.n), c.copied) << c.offset << "+" << c.n;
        if (c.copied && c.n > 0)
            EXPECT_EQ(target[0], static_cast<char>(0x0a + c.offset));
        else
            EXPECT_EQ(target[0], '-');
    }
    EXPECT_EQ(buffer.getReadOffset(), 0u);
}

// putAtPos writes into the storage without changing the data size.
TEST(DataBaseBuffer, PutAtPos)
{
    cDataBaseBuffer buffer = bufferOf("00 00 00 00");
    buffer.putAtPos(1, "\x7f\x7e", 2);
    EXPECT_EQ(bytesToHex(buffer.getBufferAsString()), "00 7f 7e 00");
    buffer.putAtPos(300, "z", 1);
    EXPECT_EQ(buffer.getSize(), 4u);
    EXPECT_EQ(buffer.getAllocatedSize(), 384u);
    EXPECT_EQ(buffer.getData()[300], 'z');
}

// A copy owns a copy of the bytes with the same read offset; moves hand the storage over.
TEST(DataBaseBuffer, CopiesAreIndependent)
{
    cDataBaseBuffer original = bufferOf("01 02 03");
    original.skip(1);
    cDataBaseBuffer copy(original);
    original.clear();
    original.put("\x09", 1);
    EXPECT_EQ(bytesToHex(copy.getBufferAsString()), "01 02 03");
    EXPECT_EQ(copy.getReadOffset(), 1u);
    cDataBaseBuffer assigned;
    assigned = copy;
    copy.freeBuffer();
    EXPECT_EQ(bytesToHex(assigned.getCurrentBufferAsString()), "02 03");
    cDataBaseBuffer moved(std::move(assigned));
    EXPECT_EQ(bytesToHex(moved.getCurrentBufferAsString()), "02 03");
    EXPECT_EQ(assigned.getAllocatedSize(), 0u);
    EXPECT_EQ(copy.getSize(), 0u);
    EXPECT_EQ(copy.getData(), nullptr);
}

// The diagnosis texts are exact: sizes, then the bytes in hexadecimal, 16 to a line.
TEST(DataBaseBuffer, DiagnosisOutput)
{
    std::string bytes;
    for (int i = 0; i < 18; ++i)
        bytes += static_cast<char>(i * 15);
    cDataBaseBuffer buffer;
    buffer.setBufferString(bytes);
    buffer.skip(2);
    std::ostringstream sizes;
    buffer.piof(sizes);
    EXPECT_EQ(sizes.str(), "allocated size == 128\nsize == 18\nposition == 2\n");
    std::ostringstream all;
    buffer.ppof(all);
    all << 255;
    EXPECT_EQ(all.str(), "allocated size == 128\nsize == 18\nposition == 2\n"
                         "0 f 1e 2d 3c 4b 5a 69 78 87 96 a5 b4 c3 d2 e1 \nf0 ff \n255");
}

}  // namespace data_base_buffer_test
