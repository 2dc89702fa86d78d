// Test helpers of the on-demand block readers: stored bytes built field by field, a curve
// whose value buffer has room for its value count plus guard values that must stay
// untouched, and typed access to the stored values.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>

#include "curve_buffer_access.h"
#include "support/bit_source.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace qvtest
{

// Bytes of a data file, appended field by field.
class cBytes
{
public:
    // A value as stored in memory (little-endian) or reversed (big-endian).
    template <typename T>
    cBytes& le(T value)
    {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        m_bytes.append(bytes, sizeof(T));
        return *this;
    }
    template <typename T>
    cBytes& be(T value)
    {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        std::reverse(bytes, bytes + sizeof(T));
        m_bytes.append(bytes, sizeof(T));
        return *this;
    }
    cBytes& bytes(std::initializer_list<int> list)
    {
        for (int byte : list)
            m_bytes.push_back(static_cast<char>(byte));
        return *this;
    }
    cBytes& text(const std::string& text)
    {
        m_bytes += text;
        return *this;
    }
    // Pads with the byte until the data are size bytes long.
    cBytes& fillTo(std::uint64_t size, char byte = 0)
    {
        if (m_bytes.size() < size)
            m_bytes.append(size - m_bytes.size(), byte);
        return *this;
    }
    std::uint64_t size() const { return m_bytes.size(); }
    const std::string& str() const { return m_bytes; }

private:
    std::string m_bytes;
};

// Byte of the values a reader must not touch.
constexpr unsigned char untouched_byte = 0xEE;
// Values of room past the value count.
constexpr std::uint64_t guard_values = 4;

// The curve's value count becomes count and its buffer holds count + guard_values values
// of T, every byte untouched_byte.
template <typename T>
T* prepareValues(qv3::cCurvePlotVariable& curve, std::uint64_t count)
{
    curve.setDbSize(count);
    curve.elementSize = sizeof(T);
    curve.resize(count + guard_values);
    std::memset(curve.getBuffer(), untouched_byte, (count + guard_values) * sizeof(T));
    return reinterpret_cast<T*>(curve.getBuffer());
}

template <typename T>
T valueOf(const qv3::cCurvePlotVariable& curve, std::uint64_t index)
{
    return valueAt<T>(curve, index * sizeof(T));
}

// Whether the value's bytes are all untouched_byte.
template <typename T>
bool isUntouched(const qv3::cCurvePlotVariable& curve, std::uint64_t index)
{
    const char* bytes = curve.getBuffer() + index * sizeof(T);
    return std::all_of(bytes, bytes + sizeof(T),
                       [](char b) { return static_cast<unsigned char>(b) == untouched_byte; });
}

// The values from first up to the end of the buffer (value count + guard) are untouched.
template <typename T>
::testing::AssertionResult untouchedFrom(const qv3::cCurvePlotVariable& curve, std::uint64_t first)
{
    const std::uint64_t room = curve.getAllocatedBytes() / sizeof(T);
    for (std::uint64_t i = first; i < room; ++i) {
        if (!isUntouched<T>(curve, i))
            return ::testing::AssertionFailure() << "value " << i << " was written";
    }
    return ::testing::AssertionSuccess();
}

// The same bits (NaN equals NaN, -0 differs from 0).
template <typename T>
bool sameBits(T a, T b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A typed test over the two sources of a data file (stream and mapped).
template <class Source>
class cBlockReaderTest : public ::testing::Test
{
public:
    using cSource = cBitSource<Source>;
    using cParser = qv3::cBitWiseParser<Source>;
    static constexpr bool mapped = std::is_same_v<Source, qv3::cQvMemoryFile>;
};

}  // namespace qvtest
