// The functor of smooth_average: the half-width of the moving-average window.
#pragma once

#include <cstdint>

namespace baseExpressionOperator
{

// The window spans 2 * halfWidth + 1 values; halfWidthCopy holds the same number and is
// not read by the filter.
struct cOpSmoothAverage
{
    std::uint32_t halfWidth = 2;
    std::uint32_t halfWidthCopy = 2;

    cOpSmoothAverage() = default;
    explicit cOpSmoothAverage(std::uint32_t width) : halfWidth(width), halfWidthCopy(width) {}
};

}  // namespace baseExpressionOperator
