// The scan shared by the hit test and the level crossing of the curve value buffer:
// on monotone x the samples from the start of an x window around a point to one step
// beyond its end, otherwise every sample, measured as points or segments.
#pragma once

#include <cstdint>

#include "wave_parser/curves/buffers/galloping_search.h"

namespace qv3::curveWindowScan
{

// The distance a search answers when it found nothing.
constexpr double noDistance = 1e300;

// How the x of a curve run: the scan walks a window on monotone x, else every sample.
enum class scanKind
{
    increasing,
    decreasing,
    none
};

// One sample in plotted coordinates.
struct cPlottedSample
{
    double u = 0;
    double v = 0;
    bool missing = true;
};

// Offers sample k (coming from sample k - 1) to the candidates: nothing when k is
// missing, its point when points only or after a missing sample, else the segment.
// Returns the index to report when a candidate was accepted, or -1. The first sample of
// a scan goes through offerFirst.
template <typename Point, typename Line>
std::int64_t offerStep(std::uint64_t k, const cPlottedSample& previous,
                       const cPlottedSample& current, bool pointsOnly, Point&& point, Line&& line)
{
    if (current.missing)
        return -1;
    if (pointsOnly || previous.missing)
        return point(current) ? static_cast<std::int64_t>(k) : -1;
    return line(previous, current) ? static_cast<std::int64_t>(k - 1) : -1;
}

// Offers the first sample of a scan as a point where no segment will carry it: with
// points only, or when the sample after it is missing. True when it was accepted.
template <typename SampleAt, typename Point>
bool offerFirst(std::uint64_t k, const cPlottedSample& first, bool pointsOnly, SampleAt&& sampleAt,
                Point&& point)
{
    if (first.missing || !(pointsOnly || sampleAt(k + 1).missing))
        return false;
    return point(first);
}

// Monotone x (count >= 1, index < count): the window start is the last sample whose u
// is at or before the window's near edge, found from the index hint; the scan then
// stops after the step whose earlier sample lies at or beyond the far edge. index
// ends on the earlier sample of the last step, or on count - 1.
// uAt(k) gives the plotted x alone; sampleAt(k) the whole sample.
template <typename UAt, typename SampleAt, typename Point, typename Line>
void scanMonotone(bool rising, std::uint64_t count, std::uint64_t& index, double uP, double window,
                  bool pointsOnly, UAt&& uAt, SampleAt&& sampleAt, Point&& point, Line&& line)
{
    const std::uint64_t last = count - 1;
    std::uint64_t i = index;
    const double nearEdge = rising ? uP - window : uP + window;
    const auto below = [&](std::uint64_t k) { return uAt(k) < nearEdge; };
    const auto above = [&](std::uint64_t k) { return uAt(k) > nearEdge; };
    i = rising ? gallopingSearch::gallopWalk(i, last, below, above, uAt, nearEdge)
               : gallopingSearch::gallopWalk(i, last, above, below, uAt, nearEdge);
    index = i;
    cPlottedSample previous = sampleAt(i);
    if (i == last) {
        // A single sample is offered as a point whatever points only says.
        if (!previous.missing)
            point(previous);
        return;
    }
    offerFirst(i, previous, pointsOnly, sampleAt, point);
    const double farEdge = rising ? uP + window : uP - window;
    for (;;) {
        const cPlottedSample current = sampleAt(i + 1);
        offerStep(i + 1, previous, current, pointsOnly, point, line);
        if (rising ? previous.u >= farEdge : previous.u <= farEdge)
            break;
        ++i;
        index = i;
        if (i == last)
            break;
        previous = current;
    }
}

// Any x order (count >= 1): every sample; index receives the sample of every accepted
// candidate (the earlier sample of a segment) and is not read.
template <typename SampleAt, typename Point, typename Line>
void scanAll(std::uint64_t count, std::uint64_t& index, bool pointsOnly, SampleAt&& sampleAt,
             Point&& point, Line&& line)
{
    cPlottedSample previous = sampleAt(0);
    if (count == 1) {
        if (!previous.missing && point(previous))
            index = 0;
        return;
    }
    if (offerFirst(0, previous, pointsOnly, sampleAt, point))
        index = 0;
    for (std::uint64_t k = 1; k < count; ++k) {
        const cPlottedSample current = sampleAt(k);
        const std::int64_t accepted = offerStep(k, previous, current, pointsOnly, point, line);
        if (accepted >= 0)
            index = static_cast<std::uint64_t>(accepted);
        previous = current;
    }
}

}  // namespace qv3::curveWindowScan
