// Test access to the raw bytes of a curve's value buffer.
#pragma once

#include <cstdint>

#include "wave_parser/src/curve_plot_data.h"
#include "wave_parser/src/curve_plot_data_bytes.h"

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

}  // namespace qvtest
