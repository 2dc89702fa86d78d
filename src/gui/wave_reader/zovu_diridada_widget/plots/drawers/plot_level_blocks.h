// Whole blocks of samples taken by the real-valued line loops through the curves' min/max
// levels. After the loop has drawn sample i (i a multiple of 64), the largest block starting
// at i whose samples all fall into the pixel column of sample i, hold no NaN, lie inside the
// visible window and stay at or before the loop's x limit is taken at once: the column run
// widens to the block's y extent and its last sample becomes the previous point. That is
// what drawing the block's samples one by one does (pixels are monotone in the values), so
// the picture is the same.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/plot_drawer.h"
#include "wave_parser/curves/buffers/curve_plot_levels.h"

// A line drawer with the levels of the arrays it draws: x and y sample 0, the levels of each,
// and the sample index blocks must end before.
template <typename X, typename U, typename Y>
class wxPlotDrawerLevels : public wxPlotDrawer<X, U, Y>
{
public:
    const X* xBase = nullptr;
    const Y* yBase = nullptr;
    const qv3::cCurvePlotLevelArray* xLevels = nullptr;
    const qv3::cCurvePlotLevelArray* yLevels = nullptr;
    std::uint64_t endIndex = 0;
};

namespace plotLevelBlocks
{

// Drawers without levels never take a block.
template <typename tDrawer, typename X>
std::size_t takeAfter(tDrawer&, const X*, bool, double)
{
    return 0;
}

// x points at the sample the loop has just drawn (stride 1). strict: block x values must lie
// below limit, else at most at it. Returns the number of samples taken after x. Blocks that
// follow a taken one in the same column are taken too (drawing their first sample one by one
// would only widen the open run by it), at the largest level their start is aligned to.
template <typename X, typename U, typename Y>
std::size_t takeAfter(wxPlotDrawerLevels<X, U, Y>& d, const X* x, bool strict, double limit)
{
    using namespace qv3::curvePlotLevels;
    if (d.xLevels == nullptr)
        return 0;
    const std::uint64_t i = static_cast<std::uint64_t>(x - d.xBase);
    if ((i & (blockSize(0) - 1)) != 0)
        return 0;
    const int column = d.pixelX[1];
    std::uint64_t next = i;  // samples before next are drawn or taken
    int lo = 0, hi = 0;
    for (;;) {
        bool taken = false;
        for (unsigned level = maxLevels; level-- > 0;) {
            const std::uint64_t size = blockSize(level);
            if ((next & (size - 1)) != 0 || next + size > d.endIndex)
                continue;
            const std::uint64_t b = next >> (blockShift + level * fanShift);
            if (b >= d.xLevels->blockCount(level) || b >= d.yLevels->blockCount(level))
                continue;
            const cExtent& ex = d.xLevels->block(level, b);
            const cExtent& ey = d.yLevels->block(level, b);
            // Comparisons with NaN fail: a block with a NaN is never taken.
            if (!(ex.min >= d.xVisibleMin && ex.max <= d.xVisibleMax) ||
                !(strict ? ex.max < limit : ex.max <= limit) ||
                !(ey.min >= d.yVisibleMin && ey.max <= d.yVisibleMax))
                continue;
            if (d.toPixelX(ex.min) != column || d.toPixelX(ex.max) != column)
                continue;
            const int p0 = d.toPixelY(ey.min);
            const int p1 = d.toPixelY(ey.max);
            lo = next == i ? std::min(p0, p1) : std::min(lo, std::min(p0, p1));
            hi = next == i ? std::max(p0, p1) : std::max(hi, std::max(p0, p1));
            next += size;
            taken = true;
            break;
        }
        if (!taken)
            break;
    }
    if (next == i)
        return 0;
    if (d.columnOpen) {
        d.columnMinY = std::min(d.columnMinY, lo);
        d.columnMaxY = std::max(d.columnMaxY, hi);
    } else {
        d.columnOpen = true;
        d.columnX = column;
        d.columnMinY = lo;
        d.columnMaxY = hi;
    }
    const std::uint64_t last = next - 1;
    const double xLast = static_cast<double>(d.xBase[last]);
    const double yLast = static_cast<double>(d.yBase[last]);
    d.pixelX[0] = column;
    d.pixelY[0] = d.toPixelY(static_cast<double>(d.yBase[last - 1]));
    d.pixelX[1] = column;
    d.pixelY[1] = d.toPixelY(yLast);
    d.pointX[0] = d.pointX[1] = xLast;
    d.pointY[0] = d.pointY[1] = yLast;
    return static_cast<std::size_t>(last - i);
}

}  // namespace plotLevelBlocks
