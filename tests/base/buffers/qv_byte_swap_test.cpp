// Byte-order reversal of 8- to 64-bit values and of floating-point representations.
#include "base/buffers/qv_byte_swap.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace qv_byte_swap_test
{

namespace
{

// Integer values come back with their bytes in reverse order.
TEST(QvByteSwap, ReversesIntegerBytes)
{
    EXPECT_EQ(qv_byte_swap(uint8_t{0xAB}), uint8_t{0xAB});
    struct cCase
    {
        uint64_t value;
        uint64_t expected;
        int bits;
    };
    const cCase cases[] = {
        {0x1234, 0x3412, 16},
        {0xFF00, 0x00FF, 16},
        {0x12345678, 0x78563412, 32},
        {0x000000FF, 0xFF000000, 32},
        {0x0102030405060708ull, 0x0807060504030201ull, 64},
        {0x8000000000000001ull, 0x0100000000000080ull, 64},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.value);
        uint64_t swapped = 0;
        switch (c.bits) {
        case 16:
            swapped = qv_byte_swap(static_cast<uint16_t>(c.value));
            break;
        case 32:
            swapped = qv_byte_swap(static_cast<uint32_t>(c.value));
            break;
        default:
            swapped = qv_byte_swap(c.value);
            break;
        }
        EXPECT_EQ(swapped, c.expected);
    }
}

// Floating-point values are swapped as their bit patterns, not as numbers.
TEST(QvByteSwap, ReversesFloatingPointRepresentation)
{
    const float oneFloat = 1.0f;  // 0x3F800000
    EXPECT_EQ(std::bit_cast<uint32_t>(qv_byte_swap(oneFloat)), 0x0000803Fu);
    const double oneDouble = 1.0;  // 0x3FF0000000000000
    EXPECT_EQ(std::bit_cast<uint64_t>(qv_byte_swap(oneDouble)), 0x000000000000F03Full);
    const double value = -1234.5678;
    EXPECT_EQ(qv_byte_swap(qv_byte_swap(value)), value);
}

}  // namespace

}  // namespace qv_byte_swap_test
