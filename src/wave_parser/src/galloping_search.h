// Searches along monotone x from an index hint, used by the numeric kernels of the
// curve value buffer: the answer of a walk one sample at a time, in O(log d) probes
// after a jump of d samples.
#pragma once

#include <cstdint>

namespace qv3::gallopingSearch {

// Queries from a mouse sweep or a resampling loop usually end a few samples from the
// hint; those steps are walked one by one before the search starts to gallop.
constexpr std::uint64_t linearSteps = 4;

// Where "while (i < last && more(i)) ++i" stops when started at i = start (start <=
// last). more must hold on a leading part of [start, last] and fail after it, which
// an ordered comparison with monotone x does.
template <typename More>
std::uint64_t gallopForward(std::uint64_t start, std::uint64_t last, More&& more)
{
    std::uint64_t i = start;
    for (std::uint64_t k = 0; k < linearSteps; ++k) {
        if (i >= last || !more(i))
            return i;
        ++i;
    }
    if (i >= last || !more(i))
        return i;
    // more(lo) holds; double the step until it fails or the end is reached.
    std::uint64_t lo = i;
    std::uint64_t hi = last;
    for (std::uint64_t step = 1;; step <<= 1) {
        if (last - lo <= step) {
            if (more(last))
                return last;
            hi = last;
            break;
        }
        hi = lo + step;
        if (!more(hi))
            break;
        lo = hi;
    }
    // more(lo) holds and more(hi) fails: the first failure lies in (lo, hi].
    while (hi - lo > 1) {
        const std::uint64_t mid = lo + (hi - lo) / 2;
        if (more(mid))
            lo = mid;
        else
            hi = mid;
    }
    return hi;
}

// Where "while (i > 0 && more(i)) --i" stops when started at i = start. more must hold
// on a trailing part of [0, start] and fail before it.
template <typename More>
std::uint64_t gallopBackward(std::uint64_t start, More&& more)
{
    std::uint64_t i = start;
    for (std::uint64_t k = 0; k < linearSteps; ++k) {
        if (i == 0 || !more(i))
            return i;
        --i;
    }
    if (i == 0 || !more(i))
        return i;
    std::uint64_t hi = i;
    std::uint64_t lo = 0;
    for (std::uint64_t step = 1;; step <<= 1) {
        if (hi <= step) {
            if (more(0))
                return 0;
            lo = 0;
            break;
        }
        lo = hi - step;
        if (!more(lo))
            break;
        hi = lo;
    }
    // more(hi) holds and more(lo) fails: the last failure lies in [lo, hi).
    while (hi - lo > 1) {
        const std::uint64_t mid = lo + (hi - lo) / 2;
        if (more(mid))
            hi = mid;
        else
            lo = mid;
    }
    return lo;
}

}  // namespace qv3::gallopingSearch
