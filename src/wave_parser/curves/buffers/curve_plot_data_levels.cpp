// Value buffer of a curve: its min/max levels for fast redraw, kept beside the values.
#include <algorithm>

#include "wave_parser/curves/buffers/curve_plot_data.h"

namespace qv3
{

bool cCurvePlotData::findLevelSources(const char*& first, const char*& second,
                                      std::uint64_t& count) const
{
    first = second = nullptr;
    count = 0;
    if (!levels || !buffer)
        return false;
    const std::uint64_t s0 = curvePlotLevels::elementBytes(levels->parts[0].getType());
    if (s0 == 0)
        return false;
    first = buffer.get();
    if (levels->partCount < 2) {
        // Dense values: never more than the used bytes hold.
        if (unbalancedXWidth != 0)
            return false;
        count = std::min(getNumberOfValues(), usedBytes / s0);
        return true;
    }
    const std::uint64_t s1 = curvePlotLevels::elementBytes(levels->parts[1].getType());
    const std::uint64_t pair = s0 + s1;
    if (s1 == 0)
        return false;
    if (unbalancedXWidth != 0) {
        // The appendable form: the y block at the capacity's share of the x values.
        if (unbalancedXWidth != s0 || unbalancedYWidth != s1)
            return false;
        count = usedBytes / pair;
        second = first + (allocatedBytes / pair) * s0;
        return true;
    }
    count = std::min(getNumberOfValues(), usedBytes / pair);
    second = first + count * s0;
    return true;
}

void cCurvePlotData::buildLevels(curvePlotLevels::element_type first,
                                 curvePlotLevels::element_type second) const
{
    using curvePlotLevels::element_none;
    // Nothing held (values still on disk, or released): nothing to build.
    if (first == element_none || !buffer) {
        levels.reset();
        return;
    }
    const unsigned parts = second == element_none ? 1u : 2u;
    if (levels && levels->partCount == parts && levels->parts[0].getType() == first &&
        (parts == 1 || levels->parts[1].getType() == second))
        return;
    levels = std::make_unique<cCurvePlotLevels>();
    levels->partCount = parts;
    levels->parts[0].reset(first);
    levels->parts[1].reset(second);
    const_cast<cCurvePlotData*>(this)->extendLevels();
}

void cCurvePlotData::extendLevels()
{
    const char* first = nullptr;
    const char* second = nullptr;
    std::uint64_t count = 0;
    if (!findLevelSources(first, second, count)) {
        levels.reset();
        return;
    }
    if (count < levels->parts[0].covered()) {
        // Fewer values than blocks: they were changed behind the buffer's back.
        levels.reset();
        return;
    }
    if (count - levels->parts[0].covered() < curvePlotLevels::blockSize(0))
        return;
    levels->parts[0].extend(first, count);
    if (levels->partCount == 2)
        levels->parts[1].extend(second, count);
}

const cCurvePlotLevelArray* cCurvePlotData::findLevels(const void* values) const
{
    const char* first = nullptr;
    const char* second = nullptr;
    std::uint64_t count = 0;
    if (values == nullptr || !findLevelSources(first, second, count))
        return nullptr;
    const cCurvePlotLevelArray* part = nullptr;
    if (values == first)
        part = &levels->parts[0];
    else if (levels->partCount == 2 && values == second)
        part = &levels->parts[1];
    if (part == nullptr || part->covered() > count)
        return nullptr;
    return part;
}

}  // namespace qv3
