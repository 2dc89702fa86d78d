// Byte-order reversal of fixed-size values, for peers that send the other byte order.
// Base library.
#pragma once

#include <bit>
#include <cstdint>

inline uint8_t qv_byte_swap(const uint8_t& value)
{
    return value;
}
inline uint16_t qv_byte_swap(const uint16_t& value)
{
    return __builtin_bswap16(value);
}
inline uint32_t qv_byte_swap(const uint32_t& value)
{
    return __builtin_bswap32(value);
}
inline uint64_t qv_byte_swap(const uint64_t& value)
{
    return __builtin_bswap64(value);
}
inline float qv_byte_swap(const float& value)
{
    return std::bit_cast<float>(__builtin_bswap32(std::bit_cast<uint32_t>(value)));
}
inline double qv_byte_swap(const double& value)
{
    return std::bit_cast<double>(__builtin_bswap64(std::bit_cast<uint64_t>(value)));
}
