// Large blocks on huge-page boundaries, and the vector allocator built on them: growth keeps
// the elements, sizing leaves new elements to their writers.
#include "base/buffers/qv_huge_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace qv3::qv_huge_pages_test
{
namespace
{

TEST(HugePages, LargeBlocksStartOnAHugePage)
{
    struct cCase
    {
        std::size_t bytes;
        bool aligned;
    };
    const cCase cases[] = {{1, false},
                           {100000, false},
                           {huge_page_block_bytes + 1, false},  // most of its huge page unused
                           {huge_page_bytes * 3 / 4, true},
                           {huge_page_bytes + 1, true},
                           {std::size_t{37} << 20, true}};
    for (const cCase& c : cases) {
        char* block = allocateLargeBlock(c.bytes);
        ASSERT_NE(block, nullptr);
        if (c.aligned) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % huge_page_bytes, 0u) << c.bytes;
        }
        std::memset(block, 1, c.bytes);
        // Blocks grow with realloc and are freed with free, as curve buffers are.
        block = static_cast<char*>(std::realloc(block, c.bytes + 4096));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block[c.bytes - 1], 1);
        freeLargeBlock(block);
    }
}

TEST(HugePages, VectorKeepsItsElementsAsItGrows)
{
    std::vector<std::uint64_t, cQvHugePageAllocator<std::uint64_t>> values;
    for (std::uint64_t i = 0; i < 3000000; ++i)
        values.push_back(i * 3);
    for (std::uint64_t i : {std::uint64_t{0}, std::uint64_t{1234567}, std::uint64_t{2999999}})
        EXPECT_EQ(values[i], i * 3);
    // Sized without values: the writers fill the new elements.
    values.resize(values.size() + 1000);
    for (std::size_t i = 3000000; i < values.size(); ++i)
        values[i] = 7;
    EXPECT_EQ(values.back(), 7u);
    EXPECT_EQ(values[2999999], 2999999u * 3);
    std::vector<std::uint64_t, cQvHugePageAllocator<std::uint64_t>> filled(10, 5);
    EXPECT_EQ(filled[9], 5u);
}

}  // namespace
}  // namespace qv3::qv_huge_pages_test