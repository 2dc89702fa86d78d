// Unaligned reads and writes of typed values inside a curve's byte storage; shared by
// the value-buffer sources (waveform data).
#pragma once

#include <cstdint>
#include <cstring>

namespace qv3::curvePlotDataBytes
{

template <typename T>
inline T loadAt(const char* base, std::uint64_t offset)
{
    T value;
    std::memcpy(&value, base + offset, sizeof(T));
    return value;
}

template <typename T>
inline void storeAt(char* base, std::uint64_t offset, const T& value)
{
    std::memcpy(base + offset, &value, sizeof(T));
}

}  // namespace qv3::curvePlotDataBytes
