// Growable raw buffer: growth steps, kept contents, copies and emptying.
#include "base/buffers/qv_vector_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace qv_vector_memory_test
{

namespace
{

using qv3::cQvVectorMemory;

// Growth goes to the size asked for, but at least 16 elements further than before.
TEST(QvVectorMemory, GrowsToNeedOrSixteenMore)
{
    struct cCase
    {
        uint64_t before;
        uint64_t asked;
        uint64_t after;
    };
    const cCase cases[] = {
        {0, 0, 0},    {0, 1, 16},   {0, 16, 16},  {0, 17, 17},  {0, 1024, 1024},    {16, 16, 16},
        {16, 17, 32}, {16, 31, 32}, {16, 32, 32}, {16, 33, 33}, {1024, 1000, 1024},
    };
    for (const auto& c : cases) {
        cQvVectorMemory<unsigned char> buffer;
        buffer.reserve(c.before);
        ASSERT_EQ(buffer.capacity, c.before);
        buffer.reserve(c.asked);
        EXPECT_EQ(buffer.capacity, c.after) << c.before << " -> " << c.asked;
    }
}

// Growing keeps the used elements; appending across several growth steps loses nothing.
TEST(QvVectorMemory, KeepsContentsWhileGrowing)
{
    cQvVectorMemory<uint32_t> buffer;
    for (uint32_t i = 0; i < 1000; ++i)
        buffer.pushBack(i * 7u);
    ASSERT_EQ(buffer.size(), 1000u);
    for (uint32_t i = 0; i < 1000; ++i)
        ASSERT_EQ(buffer.data[i], i * 7u);

    const std::string text = "0123456789abcdefXYZ";
    cQvVectorMemory<char> bytes(4);
    bytes.append(text.data(), 3);
    bytes.append(text.data() + 3, text.size() - 3);
    EXPECT_EQ(std::string(bytes.data, bytes.used), text);
}

// Emptying keeps the storage; a copy has its own storage with the same contents.
TEST(QvVectorMemory, EmptiesAndCopies)
{
    cQvVectorMemory<char> buffer(1024);
    buffer.append("abc", 3);
    buffer.position = 2;

    cQvVectorMemory<char> copy(buffer);
    EXPECT_EQ(copy.capacity, 1024u);
    EXPECT_EQ(copy.position, 2u);
    ASSERT_EQ(copy.used, 3u);
    EXPECT_NE(copy.data, buffer.data);
    EXPECT_EQ(std::string(copy.data, copy.used), "abc");

    char* const storage = buffer.data;
    buffer.used = 0;
    buffer.position = 0;
    EXPECT_TRUE(buffer.empty());
    buffer.append("z", 1);
    EXPECT_EQ(buffer.data, storage);
    EXPECT_EQ(std::string(copy.data, copy.used), "abc");

    cQvVectorMemory<char> moved(std::move(copy));
    EXPECT_EQ(std::string(moved.data, moved.used), "abc");
    EXPECT_EQ(copy.data, nullptr);
    copy = moved;
    EXPECT_EQ(std::string(copy.data, copy.used), "abc");
}

}  // namespace

}  // namespace qv_vector_memory_test
