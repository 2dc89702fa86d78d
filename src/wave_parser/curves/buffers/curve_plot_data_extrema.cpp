// Value buffer of a curve: extrema over ranges, sweep-matrix cuts and complex views,
// and integrals over x.
#include "wave_parser/curves/buffers/curve_plot_data.h"

#include "base/core/qv_numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace qv3
{

namespace
{


// Result of one extremum search; index relative to the start of the search.
struct cExtremum
{
    double value = notANumber;
    std::uint64_t index = 0;
    bool found = false;
};

// Zero and normal finite numbers take part in the dense searches; NaN, infinities and
// subnormal numbers do not. Integers always do.
template <typename T>
bool isValidValue(T v)
{
    if constexpr (std::is_floating_point_v<T>) {
        const T a = std::fabs(v);
        return (a >= std::numeric_limits<T>::min() && a <= std::numeric_limits<T>::max()) || a == 0;
    } else {
        (void)v;
        return true;
    }
}

// 16-byte lanes: the width every x86-64 processor has in its vector registers (wider
// generic vectors are split into scalar code by the compiler).
template <typename T>
struct cLanes;

template <>
struct cLanes<double>
{
    typedef double vec __attribute__((vector_size(16)));
    typedef std::int64_t mask __attribute__((vector_size(16)));
    static constexpr unsigned count = 2;
    static constexpr std::int64_t absBits = 0x7fffffffffffffffLL;
};

template <>
struct cLanes<float>
{
    typedef float vec __attribute__((vector_size(16)));
    typedef std::int32_t mask __attribute__((vector_size(16)));
    static constexpr unsigned count = 4;
    static constexpr std::int32_t absBits = 0x7fffffff;
};

// Samples per block. The lanes find each block's extremes; only a block that beats
// the running extreme is scanned again for the first index of its extreme, and that
// block is still in the cache.
constexpr std::uint64_t blockSamples = 2048;

// Smallest and largest value per channel of one block of elements (channel of
// element i: i % C). Checked: only valid values take part; unchecked: every value but
// NaN (which no ordered comparison picks). Nothing found leaves +inf and -inf.
template <typename T, unsigned C, bool checked>
void blockExtremes(const T* first, std::uint64_t elements, T* blockMin, T* blockMax)
{
    using lanes = cLanes<T>;
    using vec = typename lanes::vec;
    using mask = typename lanes::mask;
    constexpr unsigned width = lanes::count;
    static_assert(width % C == 0, "a lane keeps its channel from vector to vector");
    constexpr T inf = std::numeric_limits<T>::infinity();
    const vec vInf = vec{} + inf;
    const vec vNegInf = vec{} - inf;
    const vec vLow = vec{} + std::numeric_limits<T>::min();
    const vec vHigh = vec{} + std::numeric_limits<T>::max();
    const vec vZero = vec{};
    const mask absMask = mask{} + lanes::absBits;
    // Two chains of lanes, so that one comparison need not wait for the other.
    vec lowest[2] = {vInf, vInf};
    vec highest[2] = {vNegInf, vNegInf};
    const auto take = [&](const T* at, unsigned chain) {
        vec v;
        std::memcpy(&v, at, sizeof(vec));
        vec forMin = v;
        vec forMax = v;
        if constexpr (checked) {
            const vec a = (vec)((mask)v & absMask);
            const mask ok = ((a >= vLow) & (a <= vHigh)) | (a == vZero);
            forMin = ok ? v : vInf;
            forMax = ok ? v : vNegInf;
        }
        lowest[chain] = forMin < lowest[chain] ? forMin : lowest[chain];
        highest[chain] = forMax > highest[chain] ? forMax : highest[chain];
    };
    std::uint64_t i = 0;
    for (; i + 2 * width <= elements; i += 2 * width) {
        take(first + i, 0);
        take(first + i + width, 1);
    }
    for (; i + width <= elements; i += width)
        take(first + i, 0);
    for (unsigned c = 0; c < C; ++c) {
        blockMin[c] = inf;
        blockMax[c] = -inf;
    }
    for (unsigned chain = 0; chain < 2; ++chain) {
        for (unsigned lane = 0; lane < width; ++lane) {
            const unsigned c = lane % C;
            if (lowest[chain][lane] < blockMin[c])
                blockMin[c] = lowest[chain][lane];
            if (highest[chain][lane] > blockMax[c])
                blockMax[c] = highest[chain][lane];
        }
    }
    for (; i < elements; ++i) {
        const T v = first[i];
        if (checked && !isValidValue(v))
            continue;
        const unsigned c = static_cast<unsigned>(i % C);
        if (v < blockMin[c])
            blockMin[c] = v;
        if (v > blockMax[c])
            blockMax[c] = v;
    }
}

// Extremes of count samples of C interleaved channels (channel c of sample k at
// p[k * C + c]), each channel with the rules of the dense searches: the first valid
// value starts, only strictly smaller or larger values replace.
template <typename T, unsigned C>
void scanExtrema(const T* p, std::uint64_t count, cExtremum* mins, cExtremum* maxs)
{
    for (unsigned c = 0; c < C; ++c) {
        mins[c] = cExtremum();
        maxs[c] = cExtremum();
    }
    if constexpr (!std::is_floating_point_v<T>) {
        for (std::uint64_t k = 0; k < count; ++k) {
            for (unsigned c = 0; c < C; ++c) {
                const double v = static_cast<double>(p[k * C + c]);
                if (!mins[c].found || v < mins[c].value)
                    mins[c] = {v, k, true};
                if (!maxs[c].found || v > maxs[c].value)
                    maxs[c] = {v, k, true};
            }
        }
    } else {
        constexpr T inf = std::numeric_limits<T>::infinity();
        T runMin[C];
        T runMax[C];
        for (unsigned c = 0; c < C; ++c) {
            runMin[c] = inf;
            runMax[c] = -inf;
        }
        for (std::uint64_t blockStart = 0; blockStart < count; blockStart += blockSamples) {
            const std::uint64_t blockEnd = std::min(count, blockStart + blockSamples);
            const T* first = p + blockStart * C;
            const std::uint64_t elements = (blockEnd - blockStart) * C;
            T blockMin[C];
            T blockMax[C];
            // Most blocks hold only valid values. When the extremes of everything but
            // NaN are valid, they are also the extremes of the valid values; otherwise
            // (an infinity, a subnormal number, nothing found) the block is searched
            // again with the validity test.
            blockExtremes<T, C, false>(first, elements, blockMin, blockMax);
            bool valid = true;
            for (unsigned c = 0; c < C; ++c)
                valid = valid && isValidValue(blockMin[c]) && isValidValue(blockMax[c]);
            if (!valid)
                blockExtremes<T, C, true>(first, elements, blockMin, blockMax);
            for (unsigned c = 0; c < C; ++c) {
                // Valid values are finite, so an infinite block extreme means none.
                if (blockMin[c] < runMin[c]) {
                    for (std::uint64_t k = 0; k < blockEnd - blockStart; ++k) {
                        if (first[k * C + c] == blockMin[c]) {
                            runMin[c] = first[k * C + c];
                            mins[c] = {static_cast<double>(runMin[c]), blockStart + k, true};
                            break;
                        }
                    }
                }
                if (blockMax[c] > runMax[c]) {
                    for (std::uint64_t k = 0; k < blockEnd - blockStart; ++k) {
                        if (first[k * C + c] == blockMax[c]) {
                            runMax[c] = first[k * C + c];
                            maxs[c] = {static_cast<double>(runMax[c]), blockStart + k, true};
                            break;
                        }
                    }
                }
            }
        }
    }
}

// Puts one extremum into the caller's outputs: NaN at fallback when none was found.
void emit(const cExtremum& e, std::uint64_t start, std::uint64_t fallback, double& value,
          std::uint64_t& index)
{
    value = e.found ? e.value : notANumber;
    index = e.found ? start + e.index : fallback;
}

// A range clamped to the values that exist.
void clampRange(std::uint64_t count, std::uint64_t& start, std::uint64_t& end)
{
    end = std::min(end, count);
    start = std::min(start, end);
}

template <typename T>
void denseExtrema(const char* bytes, std::uint64_t usedBytes, std::uint64_t count,
                  std::uint64_t start, std::uint64_t end, double& min, double& max,
                  std::uint64_t& minIndex, std::uint64_t& maxIndex)
{
    min = max = notANumber;
    minIndex = maxIndex = 0;
    if (usedBytes == 0)
        return;
    clampRange(count, start, end);
    cExtremum lowest, highest;
    scanExtrema<T, 1>(reinterpret_cast<const T*>(bytes) + start, end - start, &lowest, &highest);
    emit(lowest, start, start, min, minIndex);
    emit(highest, start, start, max, maxIndex);
}

template <typename T>
void denseComplexExtrema(const char* bytes, std::uint64_t usedBytes, std::uint64_t count,
                         std::uint64_t start, std::uint64_t end, double& reMin, double& reMax,
                         double& imMin, double& imMax, std::uint64_t& reMinIndex,
                         std::uint64_t& reMaxIndex, std::uint64_t& imMinIndex,
                         std::uint64_t& imMaxIndex)
{
    reMin = reMax = imMin = imMax = notANumber;
    reMinIndex = reMaxIndex = imMinIndex = imMaxIndex = 0;
    if (usedBytes == 0)
        return;
    clampRange(count, start, end);
    cExtremum lowest[2], highest[2];
    scanExtrema<T, 2>(reinterpret_cast<const T*>(bytes) + 2 * start, end - start, lowest, highest);
    emit(lowest[0], start, start, reMin, reMinIndex);
    emit(highest[0], start, start, reMax, reMaxIndex);
    emit(lowest[1], start, start, imMin, imMinIndex);
    emit(highest[1], start, start, imMax, imMaxIndex);
}

// x block of X from 0, y block of Y (C channels) right behind the count x values.
template <typename X, typename Y, unsigned C>
void parameterizedExtrema(const char* bytes, std::uint64_t usedBytes, std::uint64_t count,
                          std::uint64_t start, std::uint64_t end, double* values,
                          std::uint64_t* indices)
{
    for (unsigned j = 0; j < 2 + 2 * C; ++j) {
        values[j] = notANumber;
        indices[j] = 0;
    }
    if (usedBytes == 0)
        return;
    clampRange(count, start, end);
    cExtremum lowest, highest;
    scanExtrema<X, 1>(reinterpret_cast<const X*>(bytes) + start, end - start, &lowest, &highest);
    emit(lowest, start, start, values[0], indices[0]);
    emit(highest, start, start, values[1], indices[1]);
    cExtremum yLowest[C], yHighest[C];
    const Y* y = reinterpret_cast<const Y*>(bytes + count * sizeof(X));
    scanExtrema<Y, C>(y + start * C, end - start, yLowest, yHighest);
    for (unsigned c = 0; c < C; ++c) {
        emit(yLowest[c], start, start, values[2 + 2 * c], indices[2 + 2 * c]);
        emit(yHighest[c], start, start, values[3 + 2 * c], indices[3 + 2 * c]);
    }
}

}  // namespace

void cCurvePlotData::computeMinMaxValuesForFloatValues(double& min, double& max,
                                                       std::uint64_t& minIndex,
                                                       std::uint64_t& maxIndex, std::uint64_t start,
                                                       std::uint64_t end) const
{
    denseExtrema<float>(buffer.get(), usedBytes, getNumberOfValues(), start, end, min, max,
                        minIndex, maxIndex);
}

void cCurvePlotData::computeMinMaxValuesForDoubleValues(double& min, double& max,
                                                        std::uint64_t& minIndex,
                                                        std::uint64_t& maxIndex,
                                                        std::uint64_t start,
                                                        std::uint64_t end) const
{
    denseExtrema<double>(buffer.get(), usedBytes, getNumberOfValues(), start, end, min, max,
                         minIndex, maxIndex);
}

void cCurvePlotData::computeMinMaxValuesForFloatComplexValues(
    double& reMin, double& reMax, double& imMin, double& imMax, std::uint64_t& reMinIndex,
    std::uint64_t& reMaxIndex, std::uint64_t& imMinIndex, std::uint64_t& imMaxIndex,
    std::uint64_t start, std::uint64_t end) const
{
    denseComplexExtrema<float>(buffer.get(), usedBytes, getNumberOfValues(), start, end, reMin,
                               reMax, imMin, imMax, reMinIndex, reMaxIndex, imMinIndex, imMaxIndex);
}

void cCurvePlotData::computeMinMaxValuesForDoubleComplexValues(
    double& reMin, double& reMax, double& imMin, double& imMax, std::uint64_t& reMinIndex,
    std::uint64_t& reMaxIndex, std::uint64_t& imMinIndex, std::uint64_t& imMaxIndex,
    std::uint64_t start, std::uint64_t end) const
{
    denseComplexExtrema<double>(buffer.get(), usedBytes, getNumberOfValues(), start, end, reMin,
                                reMax, imMin, imMax, reMinIndex, reMaxIndex, imMinIndex,
                                imMaxIndex);
}

#define QV_PARAMETERIZED_REAL_EXTREMA(NAME, X, Y)                                                  \
    void cCurvePlotData::NAME(double& xMin, double& xMax, double& yMin, double& yMax,              \
                              std::uint64_t& xMinIndex, std::uint64_t& xMaxIndex,                  \
                              std::uint64_t& yMinIndex, std::uint64_t& yMaxIndex,                  \
                              std::uint64_t start, std::uint64_t end) const                        \
    {                                                                                              \
        double values[4];                                                                          \
        std::uint64_t indices[4];                                                                  \
        parameterizedExtrema<X, Y, 1>(buffer.get(), usedBytes, getNumberOfValues(), start, end,    \
                                      values, indices);                                            \
        xMin = values[0];                                                                          \
        xMax = values[1];                                                                          \
        yMin = values[2];                                                                          \
        yMax = values[3];                                                                          \
        xMinIndex = indices[0];                                                                    \
        xMaxIndex = indices[1];                                                                    \
        yMinIndex = indices[2];                                                                    \
        yMaxIndex = indices[3];                                                                    \
    }

QV_PARAMETERIZED_REAL_EXTREMA(computeMinMaxValuesForParametrizedFloatValues, float, float)
QV_PARAMETERIZED_REAL_EXTREMA(computeMinMaxValuesForParametrizedDoubleValues, double, double)
QV_PARAMETERIZED_REAL_EXTREMA(computeMinMaxValuesForDoubleParametrizedUInt8, double, std::uint8_t)
QV_PARAMETERIZED_REAL_EXTREMA(computeMinMaxValuesForDoubleParametrizedUInt32, double, std::uint32_t)
QV_PARAMETERIZED_REAL_EXTREMA(computeMinMaxValuesForDoubleParametrizedInt32, double, std::int32_t)
#undef QV_PARAMETERIZED_REAL_EXTREMA

#define QV_PARAMETERIZED_COMPLEX_EXTREMA(NAME, X)                                                  \
    void cCurvePlotData::NAME(                                                                     \
        double& xMin, double& xMax, double& reMin, double& reMax, double& imMin, double& imMax,    \
        std::uint64_t& xMinIndex, std::uint64_t& xMaxIndex, std::uint64_t& reMinIndex,             \
        std::uint64_t& reMaxIndex, std::uint64_t& imMinIndex, std::uint64_t& imMaxIndex,           \
        std::uint64_t start, std::uint64_t end) const                                              \
    {                                                                                              \
        double values[6];                                                                          \
        std::uint64_t indices[6];                                                                  \
        parameterizedExtrema<X, X, 2>(buffer.get(), usedBytes, getNumberOfValues(), start, end,    \
                                      values, indices);                                            \
        xMin = values[0];                                                                          \
        xMax = values[1];                                                                          \
        reMin = values[2];                                                                         \
        reMax = values[3];                                                                         \
        imMin = values[4];                                                                         \
        imMax = values[5];                                                                         \
        xMinIndex = indices[0];                                                                    \
        xMaxIndex = indices[1];                                                                    \
        reMinIndex = indices[2];                                                                   \
        reMaxIndex = indices[3];                                                                   \
        imMinIndex = indices[4];                                                                   \
        imMaxIndex = indices[5];                                                                   \
    }

QV_PARAMETERIZED_COMPLEX_EXTREMA(computeMinMaxValuesForParametrizedFloatComplexValues, float)
QV_PARAMETERIZED_COMPLEX_EXTREMA(computeMinMaxValuesForParametrizedDoubleComplexValues, double)
#undef QV_PARAMETERIZED_COMPLEX_EXTREMA

template <typename T>
void cCurvePlotData::computeMinMaxValuesForDoubleMatrixImpl(const T* values, double& min,
                                                            double& max, std::uint64_t& minIndex,
                                                            std::uint64_t& maxIndex,
                                                            std::uint64_t offset,
                                                            std::uint64_t stride, std::uint64_t,
                                                            std::uint64_t first, std::uint64_t last)
{
    min = max = notANumber;
    minIndex = maxIndex = 0;
    if (values == nullptr)
        return;
    bool found = false;
    for (std::uint64_t k = first; k < last; ++k) {
        const double v = values[offset + stride * k];
        if (std::isnan(v))
            continue;
        if (!found || v < min) {
            min = v;
            minIndex = k;
        }
        if (!found || v > max) {
            max = v;
            maxIndex = k;
        }
        found = true;
    }
}

template <typename T>
void cCurvePlotData::computeMinMaxValuesForDoubleComplexMatrixImpl(
    const T* values, double& reMin, double& reMax, double& imMin, double& imMax,
    std::uint64_t& reMinIndex, std::uint64_t& reMaxIndex, std::uint64_t& imMinIndex,
    std::uint64_t& imMaxIndex, std::uint64_t offset, std::uint64_t stride, std::uint64_t,
    std::uint64_t first, std::uint64_t last)
{
    reMin = reMax = imMin = imMax = notANumber;
    reMinIndex = reMaxIndex = imMinIndex = imMaxIndex = 0;
    if (values == nullptr)
        return;
    // Each part starts at its own first value that is not NaN, so that a sample with
    // one missing part does not hide the extremes of the other.
    bool reFound = false;
    bool imFound = false;
    for (std::uint64_t k = first; k < last; ++k) {
        const T* sample = values + 2 * (offset + stride * k);
        const double re = sample[0];
        const double im = sample[1];
        if (!std::isnan(re)) {
            if (!reFound || re < reMin) {
                reMin = re;
                reMinIndex = k;
            }
            if (!reFound || re > reMax) {
                reMax = re;
                reMaxIndex = k;
            }
            reFound = true;
        }
        if (!std::isnan(im)) {
            if (!imFound || im < imMin) {
                imMin = im;
                imMinIndex = k;
            }
            if (!imFound || im > imMax) {
                imMax = im;
                imMaxIndex = k;
            }
            imFound = true;
        }
    }
}

void cCurvePlotData::computeMinMaxValuesForFloatMatrix(double& min, double& max,
                                                       std::uint64_t& minIndex,
                                                       std::uint64_t& maxIndex,
                                                       std::uint64_t offset, std::uint64_t stride,
                                                       std::uint64_t size, std::uint64_t first,
                                                       std::uint64_t last) const
{
    computeMinMaxValuesForDoubleMatrixImpl(reinterpret_cast<const float*>(buffer.get()), min, max,
                                           minIndex, maxIndex, offset, stride, size, first, last);
}

void cCurvePlotData::computeMinMaxValuesForDoubleMatrix(double& min, double& max,
                                                        std::uint64_t& minIndex,
                                                        std::uint64_t& maxIndex,
                                                        std::uint64_t offset, std::uint64_t stride,
                                                        std::uint64_t size, std::uint64_t first,
                                                        std::uint64_t last) const
{
    computeMinMaxValuesForDoubleMatrixImpl(reinterpret_cast<const double*>(buffer.get()), min, max,
                                           minIndex, maxIndex, offset, stride, size, first, last);
}

void cCurvePlotData::computeMinMaxValuesForFloatComplexMatrix(
    double& reMin, double& reMax, double& imMin, double& imMax, std::uint64_t& reMinIndex,
    std::uint64_t& reMaxIndex, std::uint64_t& imMinIndex, std::uint64_t& imMaxIndex,
    std::uint64_t offset, std::uint64_t stride, std::uint64_t size, std::uint64_t first,
    std::uint64_t last) const
{
    computeMinMaxValuesForDoubleComplexMatrixImpl(
        reinterpret_cast<const float*>(buffer.get()), reMin, reMax, imMin, imMax, reMinIndex,
        reMaxIndex, imMinIndex, imMaxIndex, offset, stride, size, first, last);
}

void cCurvePlotData::computeMinMaxValuesForDoubleComplexMatrix(
    double& reMin, double& reMax, double& imMin, double& imMax, std::uint64_t& reMinIndex,
    std::uint64_t& reMaxIndex, std::uint64_t& imMinIndex, std::uint64_t& imMaxIndex,
    std::uint64_t offset, std::uint64_t stride, std::uint64_t size, std::uint64_t first,
    std::uint64_t last) const
{
    computeMinMaxValuesForDoubleComplexMatrixImpl(
        reinterpret_cast<const double*>(buffer.get()), reMin, reMax, imMin, imMax, reMinIndex,
        reMaxIndex, imMinIndex, imMaxIndex, offset, stride, size, first, last);
}

template <typename T>
void cCurvePlotData::computeMinMaxValuesSweepMatrix(const T* values, std::uint64_t stride,
                                                    std::vector<double>& extrema,
                                                    std::vector<std::uint64_t>& indices,
                                                    std::uint64_t first, std::uint64_t last,
                                                    complex_data_conversion_type view) const
{
    extrema.resize(2);
    indices.resize(2);
    extrema[0] = extrema[1] = notANumber;
    indices[0] = indices[1] = 0;
    if (values == nullptr)
        return;
    bool found = false;
    for (std::uint64_t k = first; k < last; ++k) {
        const T* sample = values + stride * k;
        if (std::isnan(sample[0]))
            continue;
        // A NaN imaginary part makes the viewed value NaN: a missing sample as well.
        const double v = evalFunction(view, sample);
        if (std::isnan(v))
            continue;
        if (!found || v < extrema[0]) {
            extrema[0] = v;
            indices[0] = k;
        }
        if (!found || v > extrema[1]) {
            extrema[1] = v;
            indices[1] = k;
        }
        found = true;
    }
}

template <typename T>
void cCurvePlotData::computeDerivedMinMaxValuesImpl(const T* values, std::vector<double>& extrema,
                                                    std::vector<std::uint64_t>& indices,
                                                    std::uint64_t start, std::uint64_t end,
                                                    complex_data_conversion_type view,
                                                    bool parameterized) const
{
    const std::size_t entries = parameterized ? 4 : 2;
    extrema.resize(entries);
    indices.resize(entries);
    extrema[0] = extrema[1] = notANumber;
    indices[0] = indices[1] = start;
    if (values == nullptr)
        return;
    bool found = false;
    for (std::uint64_t i = start; i < end; ++i) {
        const T& sample = values[i];
        if (!isValidValue(sample.real()) || !isValidValue(sample.imag()))
            continue;
        double v = 0.0;
        computeValue(view, &v, &sample);
        if (!found || v < extrema[0]) {
            extrema[0] = v;
            indices[0] = i;
        }
        if (!found || v > extrema[1]) {
            extrema[1] = v;
            indices[1] = i;
        }
        found = true;
    }
}

namespace
{

typedef double pairOfDoubles __attribute__((vector_size(16)));
typedef std::int64_t pairOfMasks __attribute__((vector_size(16)));

// Two consecutive values, widened to double.
template <typename T>
pairOfDoubles loadPair(const T* at)
{
    if constexpr (std::is_same_v<T, double>) {
        pairOfDoubles v;
        std::memcpy(&v, at, sizeof(v));
        return v;
    } else {
        return pairOfDoubles{static_cast<double>(at[0]), static_cast<double>(at[1])};
    }
}

// Area between one segment and zero; a segment whose ends have opposite signs (or a
// NaN product) is split at its zero crossing into two triangles.
inline double absoluteSegment(double x0, double x1, double y0, double y1)
{
    const double dx = x1 - x0;
    if (y0 * y1 >= 0.0)
        return std::fabs((y0 + y1) / 2.0 * dx);
    const double dy = y0 - y1;
    return std::fabs(y0 * (dx * y0 / 2.0) / dy) + std::fabs(y1 * (dx * y1 / 2.0) / dy);
}

// The trapezoids of segments i and i + 1 (absolute areas when absolute is set; a pair
// with a zero crossing or NaN falls back to the segment rule).
template <bool absolute, typename X, typename Y>
pairOfDoubles segmentPair(const X* x, const Y* y, std::uint64_t i)
{
    const pairOfDoubles x0 = loadPair(x + i);
    const pairOfDoubles x1 = loadPair(x + i + 1);
    const pairOfDoubles y0 = loadPair(y + i);
    const pairOfDoubles y1 = loadPair(y + i + 1);
    const pairOfDoubles area = (y0 + y1) / 2.0 * (x1 - x0);
    if constexpr (!absolute) {
        return area;
    } else {
        const pairOfMasks sameSign = (y0 * y1) >= 0.0;
        if (sameSign[0] && sameSign[1])
            return (pairOfDoubles)((pairOfMasks)area & 0x7fffffffffffffffLL);
        return pairOfDoubles{absoluteSegment(x[i], x[i + 1], y[i], y[i + 1]),
                             absoluteSegment(x[i + 1], x[i + 2], y[i + 1], y[i + 2])};
    }
}

// Sum of the n - 1 segments, four at a time in two independent pairs of partial sums.
template <bool absolute, typename X, typename Y>
double sumOfSegments(const X* x, const Y* y, std::uint64_t n)
{
    if (n < 2 || x == nullptr || y == nullptr)
        return 0.0;
    const std::uint64_t segments = n - 1;
    pairOfDoubles sums[2] = {{0.0, 0.0}, {0.0, 0.0}};
    std::uint64_t i = 0;
    for (; i + 4 <= segments; i += 4) {
        sums[0] += segmentPair<absolute>(x, y, i);
        sums[1] += segmentPair<absolute>(x, y, i + 2);
    }
    double tail = 0.0;
    for (; i < segments; ++i) {
        if constexpr (absolute)
            tail += absoluteSegment(x[i], x[i + 1], y[i], y[i + 1]);
        else
            tail += (static_cast<double>(y[i]) + y[i + 1]) / 2.0 *
                    (static_cast<double>(x[i + 1]) - static_cast<double>(x[i]));
    }
    const pairOfDoubles total = sums[0] + sums[1];
    return (total[0] + total[1]) + tail;
}

}  // namespace

template <typename X, typename Y>
double cCurvePlotData::computeRealIntegral(const X* x, const Y* y, std::uint64_t n)
{
    return sumOfSegments<false>(x, y, n);
}

template <typename X, typename Y>
double cCurvePlotData::computeRealAbsIntegral(const X* x, const Y* y, std::uint64_t n)
{
    return sumOfSegments<true>(x, y, n);
}

template void cCurvePlotData::computeMinMaxValuesForDoubleMatrixImpl<float>(
    const float*, double&, double&, std::uint64_t&, std::uint64_t&, std::uint64_t, std::uint64_t,
    std::uint64_t, std::uint64_t, std::uint64_t);
template void cCurvePlotData::computeMinMaxValuesForDoubleMatrixImpl<double>(
    const double*, double&, double&, std::uint64_t&, std::uint64_t&, std::uint64_t, std::uint64_t,
    std::uint64_t, std::uint64_t, std::uint64_t);
template void cCurvePlotData::computeMinMaxValuesForDoubleComplexMatrixImpl<float>(
    const float*, double&, double&, double&, double&, std::uint64_t&, std::uint64_t&,
    std::uint64_t&, std::uint64_t&, std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t,
    std::uint64_t);
template void cCurvePlotData::computeMinMaxValuesForDoubleComplexMatrixImpl<double>(
    const double*, double&, double&, double&, double&, std::uint64_t&, std::uint64_t&,
    std::uint64_t&, std::uint64_t&, std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t,
    std::uint64_t);
template void cCurvePlotData::computeMinMaxValuesSweepMatrix<float>(
    const float*, std::uint64_t, std::vector<double>&, std::vector<std::uint64_t>&, std::uint64_t,
    std::uint64_t, complex_data_conversion_type) const;
template void cCurvePlotData::computeMinMaxValuesSweepMatrix<double>(
    const double*, std::uint64_t, std::vector<double>&, std::vector<std::uint64_t>&, std::uint64_t,
    std::uint64_t, complex_data_conversion_type) const;
template void cCurvePlotData::computeDerivedMinMaxValuesImpl<float_complex>(
    const float_complex*, std::vector<double>&, std::vector<std::uint64_t>&, std::uint64_t,
    std::uint64_t, complex_data_conversion_type, bool) const;
template void cCurvePlotData::computeDerivedMinMaxValuesImpl<double_complex>(
    const double_complex*, std::vector<double>&, std::vector<std::uint64_t>&, std::uint64_t,
    std::uint64_t, complex_data_conversion_type, bool) const;
template double cCurvePlotData::computeRealIntegral<double, double>(const double*, const double*,
                                                                    std::uint64_t);
template double cCurvePlotData::computeRealIntegral<double, float>(const double*, const float*,
                                                                   std::uint64_t);
template double cCurvePlotData::computeRealIntegral<float, double>(const float*, const double*,
                                                                   std::uint64_t);
template double cCurvePlotData::computeRealIntegral<float, float>(const float*, const float*,
                                                                  std::uint64_t);
template double cCurvePlotData::computeRealAbsIntegral<double, double>(const double*, const double*,
                                                                       std::uint64_t);
template double cCurvePlotData::computeRealAbsIntegral<double, float>(const double*, const float*,
                                                                      std::uint64_t);
template double cCurvePlotData::computeRealAbsIntegral<float, double>(const float*, const double*,
                                                                      std::uint64_t);
template double cCurvePlotData::computeRealAbsIntegral<float, float>(const float*, const float*,
                                                                     std::uint64_t);

}  // namespace qv3
