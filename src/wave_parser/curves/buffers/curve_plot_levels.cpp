// Min/max levels: the block kernels (SSE2 for float and double, where a NaN is told by a
// self-comparison and left out of the minimum and maximum) and the growth of the levels.
#include "wave_parser/curves/buffers/curve_plot_levels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv3
{

namespace curvePlotLevels
{

const char* element_type_to_string(element_type type)
{
    switch (type) {
    case element_none:
        return "none";
    case element_float:
        return "float";
    case element_double:
        return "double";
    case element_int32:
        return "int32";
    case element_uint32:
        return "uint32";
    case element_uint8:
        return "uint8";
    }
    return "unknown";
}

unsigned elementBytes(element_type type)
{
    switch (type) {
    case element_float:
    case element_int32:
    case element_uint32:
        return 4;
    case element_double:
        return 8;
    case element_uint8:
        return 1;
    case element_none:
        break;
    }
    return 0;
}

}  // namespace curvePlotLevels

namespace
{

using curvePlotLevels::cExtent;
constexpr double levelsNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double levelsInf = std::numeric_limits<double>::infinity();

cExtent levelsNaNExtent()
{
    return {levelsNaN, levelsNaN};
}

// The scalar rest of the float and double kernels: values k to count into the extent the
// vector loop found (lo, hi, anyNaN), and the result.
template <typename T>
cExtent levelsExtentRest(const T* v, std::uint64_t k, std::uint64_t count, double lo, double hi,
                         bool anyNaN)
{
    for (; k < count; ++k) {
        const double a = v[k];
        anyNaN |= a != a;
        lo = a < lo ? a : lo;
        hi = a > hi ? a : hi;
    }
    return anyNaN ? levelsNaNExtent() : cExtent{lo, hi};
}

cExtent levelsExtentOfDoubles(const double* v, std::uint64_t count)
{
    std::uint64_t k = 0;
#if defined(__SSE2__)
    __m128d lo0 = _mm_set1_pd(levelsInf), lo1 = lo0;
    __m128d hi0 = _mm_set1_pd(-levelsInf), hi1 = hi0;
    __m128d nan = _mm_setzero_pd();
    for (; k + 4 <= count; k += 4) {
        __m128d a, b;
        std::memcpy(&a, v + k, sizeof a);
        std::memcpy(&b, v + k + 2, sizeof b);
        // min(a, lo) gives lo when a is NaN: a NaN never enters the extent.
        lo0 = _mm_min_pd(a, lo0);
        lo1 = _mm_min_pd(b, lo1);
        hi0 = _mm_max_pd(a, hi0);
        hi1 = _mm_max_pd(b, hi1);
        nan = _mm_or_pd(nan, _mm_or_pd(_mm_cmpunord_pd(a, a), _mm_cmpunord_pd(b, b)));
    }
    lo0 = _mm_min_pd(lo0, lo1);
    hi0 = _mm_max_pd(hi0, hi1);
    double l[2], h[2];
    _mm_storeu_pd(l, lo0);
    _mm_storeu_pd(h, hi0);
    double lo = std::min(l[0], l[1]), hi = std::max(h[0], h[1]);
    bool anyNaN = _mm_movemask_pd(nan) != 0;
#else
    double lo = levelsInf, hi = -levelsInf;
    bool anyNaN = false;
#endif
    return levelsExtentRest(v, k, count, lo, hi, anyNaN);
}

cExtent levelsExtentOfFloats(const float* v, std::uint64_t count)
{
    std::uint64_t k = 0;
#if defined(__SSE2__)
    __m128 lo4 = _mm_set1_ps(std::numeric_limits<float>::infinity());
    __m128 hi4 = _mm_set1_ps(-std::numeric_limits<float>::infinity());
    __m128 nan = _mm_setzero_ps();
    for (; k + 4 <= count; k += 4) {
        __m128 a;
        std::memcpy(&a, v + k, sizeof a);
        lo4 = _mm_min_ps(a, lo4);
        hi4 = _mm_max_ps(a, hi4);
        nan = _mm_or_ps(nan, _mm_cmpunord_ps(a, a));
    }
    float l[4], h[4];
    _mm_storeu_ps(l, lo4);
    _mm_storeu_ps(h, hi4);
    double lo = std::min(std::min(l[0], l[1]), std::min(l[2], l[3]));
    double hi = std::max(std::max(h[0], h[1]), std::max(h[2], h[3]));
    bool anyNaN = _mm_movemask_ps(nan) != 0;
#else
    double lo = levelsInf, hi = -levelsInf;
    bool anyNaN = false;
#endif
    return levelsExtentRest(v, k, count, lo, hi, anyNaN);
}

template <typename T>
cExtent levelsExtentOfIntegers(const T* v, std::uint64_t count)
{
    if (count == 0)
        return {levelsInf, -levelsInf};
    T lo = v[0], hi = v[0];
    for (std::uint64_t k = 1; k < count; ++k) {
        lo = v[k] < lo ? v[k] : lo;
        hi = v[k] > hi ? v[k] : hi;
    }
    return {static_cast<double>(lo), static_cast<double>(hi)};
}

// The extent of a run of blocks: NaN when one of them is.
cExtent levelsMerge(const cExtent* blocks, std::uint64_t count)
{
    double lo = levelsInf, hi = -levelsInf;
    for (std::uint64_t k = 0; k < count; ++k) {
        if (std::isnan(blocks[k].min))
            return levelsNaNExtent();
        lo = std::min(lo, blocks[k].min);
        hi = std::max(hi, blocks[k].max);
    }
    return {lo, hi};
}

}  // namespace

curvePlotLevels::cExtent curvePlotLevels::computeExtent(const void* values, element_type type,
                                                        std::uint64_t first, std::uint64_t count)
{
    switch (type) {
    case element_double:
        return levelsExtentOfDoubles(static_cast<const double*>(values) + first, count);
    case element_float:
        return levelsExtentOfFloats(static_cast<const float*>(values) + first, count);
    case element_int32:
        return levelsExtentOfIntegers(static_cast<const std::int32_t*>(values) + first, count);
    case element_uint32:
        return levelsExtentOfIntegers(static_cast<const std::uint32_t*>(values) + first, count);
    case element_uint8:
        return levelsExtentOfIntegers(static_cast<const std::uint8_t*>(values) + first, count);
    case element_none:
        break;
    }
    return levelsNaNExtent();
}

void cCurvePlotLevelArray::reset(element_type newType)
{
    type = newType;
    for (std::vector<cExtent>& level : levels)
        std::vector<cExtent>().swap(level);
}

void cCurvePlotLevelArray::extend(const void* values, std::uint64_t count)
{
    using namespace curvePlotLevels;
    if (values == nullptr || type == element_none)
        return;
    const std::uint64_t blocks = count >> blockShift;
    std::vector<cExtent>& base = levels[0];
    if (blocks <= base.size())
        return;
    // Reserve by doubling so that appends of single values cost amortised constant time.
    if (blocks > base.capacity())
        base.reserve(std::max<std::uint64_t>(blocks, 2 * base.capacity()));
    const std::uint64_t size = blockSize(0);
    for (std::uint64_t b = base.size(); b < blocks; ++b)
        base.push_back(computeExtent(values, type, b * size, size));
    const std::uint64_t fan = std::uint64_t{1} << fanShift;
    for (unsigned level = 1; level < maxLevels; ++level) {
        const std::vector<cExtent>& below = levels[level - 1];
        std::vector<cExtent>& here = levels[level];
        const std::uint64_t complete = below.size() >> fanShift;
        if (complete <= here.size())
            break;
        if (complete > here.capacity())
            here.reserve(std::max<std::uint64_t>(complete, 2 * here.capacity()));
        for (std::uint64_t b = here.size(); b < complete; ++b)
            here.push_back(levelsMerge(below.data() + b * fan, fan));
    }
}

std::uint64_t cCurvePlotLevelArray::heldBytes() const
{
    std::uint64_t bytes = 0;
    for (const std::vector<cExtent>& level : levels)
        bytes += level.capacity() * sizeof(cExtent);
    return bytes;
}

}  // namespace qv3
