#include "base/buffers/qv_tmp_buffer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace qv_tmp_buffer_test
{

using qv3::cQvTmpBuffer;

// A request of 0 allocates one byte; requests that fit return the same storage.
TEST(QvTmpBuffer, GrowsOnlyForLargerRequests)
{
    cQvTmpBuffer buffer;
    EXPECT_EQ(buffer.getTmpBufferSize(), 0u);
    EXPECT_EQ(buffer.getTmpBufferData(), nullptr);
    ASSERT_NE(buffer.getTmpBuffer(0), nullptr);
    EXPECT_EQ(buffer.getTmpBufferSize(), 1u);

    char* ten = buffer.getTmpBuffer(10);
    EXPECT_EQ(buffer.getTmpBufferSize(), 10u);
    EXPECT_EQ(buffer.getTmpBuffer(4), ten);
    EXPECT_EQ(reinterpret_cast<char*>(buffer.getTmpBufferUnsigned(10)), ten);
    EXPECT_EQ(buffer.getTmpBufferSize(), 10u);

    buffer.getTmpBuffer(20);
    EXPECT_EQ(buffer.getTmpBufferSize(), 20u);
}

// copyToBuffer grows like getTmpBuffer and puts the bytes at the start.
TEST(QvTmpBuffer, CopyToBufferCopiesAndGrows)
{
    cQvTmpBuffer buffer;
    buffer.getTmpBuffer(32);
    const char* stored = buffer.copyToBuffer("abc\0def", 7);
    EXPECT_EQ(std::memcmp(stored, "abc\0def", 7), 0);
    EXPECT_EQ(buffer.getTmpBufferSize(), 32u);
    const std::string big(100, 'x');
    stored = buffer.copyToBuffer(big.data(), 100);
    EXPECT_EQ(std::string(stored, 100), big);
    EXPECT_EQ(buffer.getTmpBufferSize(), 100u);
}

// Copies and assignments start empty: scratch storage is never shared.
TEST(QvTmpBuffer, CopyAndAssignmentGiveEmptyBuffers)
{
    cQvTmpBuffer full;
    full.getTmpBuffer(100);
    const cQvTmpBuffer copy(full);
    EXPECT_EQ(copy.getTmpBufferSize(), 0u);
    EXPECT_EQ(copy.getTmpBufferData(), nullptr);

    cQvTmpBuffer target;
    target.getTmpBuffer(50);
    target = full;
    EXPECT_EQ(target.getTmpBufferSize(), 0u);
    EXPECT_EQ(target.getTmpBufferData(), nullptr);
    EXPECT_EQ(full.getTmpBufferSize(), 100u);
}

}  // namespace qv_tmp_buffer_test
