// Test access to the raw bytes of a curve's value buffer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "wave_parser/curves/buffers/curve_plot_data.h"
#include "wave_parser/curves/buffers/curve_plot_data_bytes.h"

namespace qvtest
{

template <typename T>
T valueAt(const qv3::cCurvePlotData& data, std::uint64_t offset)
{
    return qv3::curvePlotDataBytes::loadAt<T>(data.getBuffer(), offset);
}

template <typename T>
void putAt(qv3::cCurvePlotData& data, std::uint64_t offset, const T& value)
{
    qv3::curvePlotDataBytes::storeAt(data.getBuffer(), offset, value);
}

// The buffer holds count values (of its element size) taken from the bytes of values;
// values must hold at least that many bytes.
template <typename T>
void setValues(qv3::cCurvePlotData& data, const std::vector<T>& values, std::uint64_t count)
{
    data.setSize(count);
    const std::uint64_t bytes = count * data.elementSize;
    std::memcpy(data.getBuffer(), values.data(),
                std::min<std::uint64_t>(bytes, values.size() * sizeof(T)));
}

// One value of the buffer per element of values.
template <typename T>
void setValues(qv3::cCurvePlotData& data, const std::vector<T>& values)
{
    setValues(data, values, values.size());
}

}  // namespace qvtest
