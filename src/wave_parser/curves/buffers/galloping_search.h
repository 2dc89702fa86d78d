// Searches along monotone x from an index hint, used by the numeric kernels of the
// curve value buffer: the answer of a walk one sample at a time, found in O(log d)
// probes after a jump of d samples, and in a handful of probes on long, evenly
// sampled curves.
#pragma once

#include <cstdint>

namespace qv3::gallopingSearch
{

// Queries from a mouse sweep or a resampling loop usually end a few samples from the
// hint: those steps are walked one by one, then the steps double up to nearSteps.
constexpr std::uint64_t linearSteps = 4;
constexpr std::uint64_t nearSteps = 64;
// A jump beyond nearSteps first guesses the position from the key values at the ends
// of the bracket (at most this many guesses), then gallops within what is left.
constexpr int maxGuesses = 10;

namespace detail
{

// First k in (lo, hi] with more(k) == moreAtHi, given more(lo) != moreAtHi.
template <typename More>
std::uint64_t bisect(std::uint64_t lo, std::uint64_t hi, bool moreAtHi, More& more)
{
    while (hi - lo > 1) {
        const std::uint64_t mid = lo + (hi - lo) / 2;
        if (more(mid) == moreAtHi)
            hi = mid;
        else
            lo = mid;
    }
    return hi;
}

// Narrows the bracket (more(lo) != more(hi) == moreAtHi) by interpolating where key
// reaches target, with the Illinois correction so that both ends move. The keys only
// choose where to probe: the bracket stays right whatever they are (NaN included).
template <typename More, typename Key>
void narrowByGuess(std::uint64_t& lo, std::uint64_t& hi, bool moreAtHi, More& more, Key& key,
                   double target)
{
    double fLo = static_cast<double>(key(lo)) - target;
    double fHi = static_cast<double>(key(hi)) - target;
    int kept = 0;
    for (int guess = 0; guess < maxGuesses && hi - lo > 16; ++guess) {
        // Keys that do not bracket the target (runs of equal x, a comparison that
        // includes equality) put the guess next to the nearer end; NaN bisects.
        const double fraction = fLo / (fLo - fHi);
        std::uint64_t offset = (hi - lo) / 2;
        if (fraction <= 0)
            offset = 1;
        else if (fraction >= 1)
            offset = hi - lo - 1;
        else if (fraction > 0)
            offset = static_cast<std::uint64_t>(fraction * static_cast<double>(hi - lo));
        if (offset < 1)
            offset = 1;
        if (offset > hi - lo - 1)
            offset = hi - lo - 1;
        const std::uint64_t g = lo + offset;
        const double fG = static_cast<double>(key(g)) - target;
        if (more(g) == moreAtHi) {
            hi = g;
            fHi = fG;
            if (kept < 0)
                fLo /= 2;
            kept = -1;
        } else {
            lo = g;
            fLo = fG;
            if (kept > 0)
                fHi /= 2;
            kept = 1;
        }
    }
}

// Whether the keys put the target much farther than nearSteps from `from`, towards
// `to`: the steps near the hint would then be wasted probes.
template <typename Key>
bool checkFar(std::uint64_t from, std::uint64_t to, Key& key, double target)
{
    const double kFrom = static_cast<double>(key(from));
    const double fraction = (target - kFrom) / (static_cast<double>(key(to)) - kFrom);
    const double distance = static_cast<double>(to > from ? to - from : from - to);
    return fraction * distance > 4.0 * static_cast<double>(nearSteps);
}

}  // namespace detail

// Where "while (i < last && more(i)) ++i" stops when started at i = start (start <=
// last). more must hold on a leading part of [start, last] and fail after it, as an
// ordered comparison with monotone x does. key(k) is the x (or plotted x) of sample
// k and target the x at which more changes; they only guide the probes.
template <typename More, typename Key>
std::uint64_t gallopForward(std::uint64_t start, std::uint64_t last, More&& more, Key&& key,
                            double target)
{
    std::uint64_t i = start;
    for (std::uint64_t k = 0; k < linearSteps; ++k) {
        if (i >= last || !more(i))
            return i;
        ++i;
    }
    if (i >= last || !more(i))
        return i;
    // more(lo) holds. Double the step while the samples are near.
    std::uint64_t lo = i;
    if (!detail::checkFar(lo, last, key, target)) {
        for (std::uint64_t step = 1; step <= nearSteps; step <<= 1) {
            if (last - lo <= step)
                return more(last) ? last : detail::bisect(lo, last, false, more);
            if (!more(lo + step))
                return detail::bisect(lo, lo + step, false, more);
            lo += step;
        }
    }
    if (more(last))
        return last;
    std::uint64_t hi = last;
    detail::narrowByGuess(lo, hi, false, more, key, target);
    // Gallop on from lo within the bracket: O(log d) whatever the guesses did.
    for (std::uint64_t step = 1; hi - lo > step; step <<= 1) {
        if (!more(lo + step)) {
            hi = lo + step;
            break;
        }
        lo += step;
    }
    return detail::bisect(lo, hi, false, more);
}

// Where "while (i > 0 && more(i)) --i" stops when started at i = start. more must
// hold on a trailing part of [0, start] and fail before it; key and target as above.
template <typename More, typename Key>
std::uint64_t gallopBackward(std::uint64_t start, More&& more, Key&& key, double target)
{
    std::uint64_t i = start;
    for (std::uint64_t k = 0; k < linearSteps; ++k) {
        if (i == 0 || !more(i))
            return i;
        --i;
    }
    if (i == 0 || !more(i))
        return i;
    // more(hi) holds; the answer is the last k below the first k with more(k).
    std::uint64_t hi = i;
    if (!detail::checkFar(hi, 0, key, target)) {
        for (std::uint64_t step = 1; step <= nearSteps; step <<= 1) {
            if (hi <= step)
                return more(0) ? 0 : detail::bisect(0, hi, true, more) - 1;
            if (!more(hi - step))
                return detail::bisect(hi - step, hi, true, more) - 1;
            hi -= step;
        }
    }
    if (more(0))
        return 0;
    std::uint64_t lo = 0;
    detail::narrowByGuess(lo, hi, true, more, key, target);
    for (std::uint64_t step = 1; hi - lo > step; step <<= 1) {
        if (!more(hi - step)) {
            lo = hi - step;
            break;
        }
        hi -= step;
    }
    return detail::bisect(lo, hi, true, more) - 1;
}

// The walk of the search kernels: forward while further(k), then back while
// before(k).
template <typename Further, typename Before, typename Key>
std::uint64_t gallopWalk(std::uint64_t start, std::uint64_t last, Further&& further,
                         Before&& before, Key&& key, double target)
{
    return gallopBackward(gallopForward(start, last, further, key, target), before, key, target);
}

}  // namespace qv3::gallopingSearch
