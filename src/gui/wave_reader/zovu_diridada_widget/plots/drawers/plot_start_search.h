// The first point to draw of a curve whose x values may run past the left edge of the view:
// an interpolating bisection for increasing x, a scan otherwise. Shared by the drawers.
#pragma once

#include <cmath>
#include <cstddef>

namespace plotStartSearch
{

// The first point with x >= lo, or the point before it; 0 when no point reaches lo.
template <typename X>
std::size_t linearStart(const X* xs, std::size_t n, double lo)
{
    for (std::size_t k = 0; k < n; ++k) {
        if (static_cast<double>(xs[k]) >= lo)
            return k == 0 ? 0 : k - 1;
    }
    return 0;
}

// For increasing x with extremes minX and maxX: the last point at or left of lo, or the
// point before it, over values read through xAt(k) (an array, records, positions into an x
// array). Under three points or with NaN extremes the scan is used; stale extremes only make
// the guess worse, never read outside 0 .. n-1.
template <typename tXAt>
std::size_t increasingStartBy(std::size_t n, double lo, double minX, double maxX, tXAt&& xAt)
{
    if (n < 3 || std::isnan(minX) || std::isnan(maxX) || std::isnan(lo)) {
        for (std::size_t k = 0; k < n; ++k) {
            if (xAt(k) >= lo)
                return k == 0 ? 0 : k - 1;
        }
        return 0;
    }
    if (minX == maxX || minX >= lo)
        return 0;
    std::size_t hiIdx = n - 2;
    const double estimate = static_cast<double>(n - 2) * (lo - minX) / (maxX - minX);
    std::size_t guess = (estimate >= 0 && estimate < static_cast<double>(n))
                            ? static_cast<std::size_t>(estimate)
                            : n / 2;
    std::size_t lowAnchor = 0;
    std::size_t loIdx = 1;
    while (hiIdx > loIdx) {
        if (xAt(guess) > lo) {
            if (guess == 0 || xAt(guess - 1) <= lo)
                break;
            hiIdx = guess;
            guess = (guess + lowAnchor) / 2;
        } else {
            if (guess + 1 >= n || xAt(guess + 1) >= lo)
                break;
            lowAnchor = guess;
            loIdx = guess + 1;
            guess = (guess + hiIdx) / 2;
        }
    }
    return guess == 0 ? 0 : guess - 1;
}

// The same over an array.
template <typename X>
std::size_t increasingStart(const X* xs, std::size_t n, double lo, double minX, double maxX)
{
    return increasingStartBy(n, lo, minX, maxX,
                             [xs](std::size_t k) { return static_cast<double>(xs[k]); });
}

}  // namespace plotStartSearch
