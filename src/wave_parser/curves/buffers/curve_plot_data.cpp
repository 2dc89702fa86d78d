// Value buffer of a curve: storage, sizes, copies and layout conversions.
#include "wave_parser/curves/buffers/curve_plot_data.h"
#include "wave_parser/curves/buffers/curve_plot_data_bytes.h"

#include "base/buffers/qv_huge_pages.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>

namespace qv3
{

namespace
{

constexpr std::uint64_t maxSize = std::numeric_limits<std::uint64_t>::max();

std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b)
{
    return a > maxSize - b ? maxSize : a + b;
}

std::uint64_t saturatingMul(std::uint64_t a, std::uint64_t b)
{
    return (b != 0 && a > maxSize / b) ? maxSize : a * b;
}

std::uint64_t roundUpToMultiple(std::uint64_t bytes, std::uint64_t multiple)
{
    if (multiple == 0 || bytes % multiple == 0)
        return bytes;
    return saturatingAdd(bytes, multiple - bytes % multiple);
}

std::size_t checkedSize(std::uint64_t bytes)
{
    if (bytes > std::numeric_limits<std::size_t>::max() / 2)
        throw std::bad_alloc();
    return static_cast<std::size_t>(bytes);
}

// Not initialised: the bytes beyond the used size carry nothing. Large buffers are on huge
// pages. Freed with std::free.
char* allocateBytes(std::uint64_t bytes)
{
    return allocateLargeBlock(checkedSize(bytes));
}

using curvePlotDataBytes::loadAt;
using curvePlotDataBytes::storeAt;

}  // namespace

cCurvePlotData::cCurvePlotData(const cCurvePlotData& other)
    : cDerivedCurveFunction(other), usedBytes(other.usedBytes), elementSize(other.elementSize),
      nbOfValues(other.nbOfValues), allowGrowth(other.allowGrowth)
{
    if (!other.buffer)
        return;
    buffer.reset(allocateBytes(other.usedBytes));
    allocatedBytes = other.usedBytes;
    const std::uint64_t pair = other.unbalancedXWidth + other.unbalancedYWidth;
    if (other.unbalancedXWidth != 0 && pair != 0) {
        // The copy holds exactly the used bytes, so its y block follows the x values.
        const std::uint64_t n = other.usedBytes / pair;
        const std::uint64_t slots = other.allocatedBytes / pair;
        std::memcpy(buffer.get(), other.buffer.get(), n * other.unbalancedXWidth);
        std::memcpy(buffer.get() + n * other.unbalancedXWidth,
                    other.buffer.get() + slots * other.unbalancedXWidth,
                    n * other.unbalancedYWidth);
    } else if (other.usedBytes != 0) {
        std::memcpy(buffer.get(), other.buffer.get(), other.usedBytes);
    }
}

cCurvePlotData& cCurvePlotData::operator=(const cCurvePlotData& other)
{
    if (this != &other) {
        cCurvePlotData copy(other);
        *this = std::move(copy);
    }
    return *this;
}

cCurvePlotData::cCurvePlotData(cCurvePlotData&& other) noexcept
    : cDerivedCurveFunction(other), usedBytes(other.usedBytes), elementSize(other.elementSize),
      nbOfValues(other.nbOfValues), allowGrowth(other.allowGrowth), buffer(std::move(other.buffer)),
      allocatedBytes(other.allocatedBytes), unbalancedXWidth(other.unbalancedXWidth),
      unbalancedYWidth(other.unbalancedYWidth), levels(std::move(other.levels))
{
    other.freeStorage();
}

cCurvePlotData& cCurvePlotData::operator=(cCurvePlotData&& other) noexcept
{
    if (this != &other) {
        buffer = std::move(other.buffer);
        allocatedBytes = other.allocatedBytes;
        usedBytes = other.usedBytes;
        elementSize = other.elementSize;
        nbOfValues = other.nbOfValues;
        allowGrowth = other.allowGrowth;
        unbalancedXWidth = other.unbalancedXWidth;
        unbalancedYWidth = other.unbalancedYWidth;
        levels = std::move(other.levels);
        other.freeStorage();
    }
    return *this;
}

std::uint64_t cCurvePlotData::getAllocatedSize() const
{
    return elementSize != 0 ? allocatedBytes / elementSize : 0;
}

void cCurvePlotData::freeStorage()
{
    levels.reset();
    buffer.reset();
    usedBytes = 0;
    allocatedBytes = 0;
    nbOfValues = 0;
    allowGrowth = false;
    unbalancedXWidth = 0;
    unbalancedYWidth = 0;
}

void cCurvePlotData::cFreeBytes::operator()(char* bytes) const
{
    std::free(bytes);
}

void cCurvePlotData::reallocate(std::uint64_t capacity)
{
    if (!buffer) {
        buffer.reset(allocateBytes(capacity));
        allocatedBytes = capacity;
        return;
    }
    // realloc keeps the old storage when it fails; large blocks move by their pages.
    auto* grown = static_cast<char*>(
        std::realloc(buffer.get(), std::max<std::size_t>(checkedSize(capacity), 1)));
    if (grown == nullptr)
        throw std::bad_alloc();
    buffer.release();
    buffer.reset(grown);
    const std::uint64_t pair = unbalancedXWidth + unbalancedYWidth;
    if (unbalancedXWidth != 0 && pair != 0) {
        // Appendable x/y form: the y block moves to its place in the new capacity.
        const std::uint64_t n = usedBytes / pair;
        const std::uint64_t slots = allocatedBytes / pair;
        const std::uint64_t grownSlots = capacity / pair;
        if (n != 0 && grownSlots != slots)
            std::memmove(grown + grownSlots * unbalancedXWidth, grown + slots * unbalancedXWidth,
                         n * unbalancedYWidth);
    }
    allocatedBytes = capacity;
}

void cCurvePlotData::resizeStorage(std::uint64_t bytes)
{
    if (allocatedBytes >= bytes)
        return;
    reallocate(roundUpToMultiple(bytes, elementSize));
}

bool cCurvePlotData::growForAppend(std::uint64_t required, std::uint64_t step, bool force)
{
    if (required <= allocatedBytes)
        return true;
    if (!allowGrowth && !force)
        return false;
    // The first growth adds the step; later ones at least double the capacity.
    std::uint64_t target = saturatingAdd(allocatedBytes, step);
    target = std::max(target, saturatingMul(allocatedBytes, 2));
    target = std::max(target, required);
    resizeStorage(target);
    return true;
}

void cCurvePlotData::setSize(std::uint64_t n)
{
    levels.reset();
    const std::uint64_t bytes = saturatingMul(n, elementSize);
    resizeStorage(bytes);
    usedBytes = bytes;
}

void cCurvePlotData::setSize(std::uint64_t n, std::uint32_t size)
{
    elementSize = size;
    setSize(n);
}

void cCurvePlotData::resize(std::uint64_t n)
{
    const std::uint32_t size = elementSize;
    freeStorage();
    const std::uint64_t bytes = saturatingMul(n, size);
    if (bytes != 0) {
        const std::uint64_t capacity = roundUpToMultiple(bytes, size);
        buffer.reset(allocateBytes(capacity));
        allocatedBytes = capacity;
    }
}

void cCurvePlotData::reset()
{
    levels.reset();
    usedBytes = 0;
    nbOfValues = 0;
    unbalancedXWidth = 0;
    unbalancedYWidth = 0;
}

void cCurvePlotData::clearValues()
{
    reset();
}

void cCurvePlotData::resetValues()
{
    levels.reset();
    if (usedBytes != 0)
        std::memset(buffer.get(), 0, usedBytes);
}

void cCurvePlotData::removePreviousValues(std::uint64_t n)
{
    levels.reset();
    const std::uint64_t bytes = saturatingMul(n, elementSize);
    usedBytes = bytes >= usedBytes ? 0 : usedBytes - bytes;
}

void cCurvePlotData::eraseStorageSection(std::uint64_t start, std::uint64_t length)
{
    levels.reset();
    const std::uint64_t end = saturatingAdd(start, length);
    if (end == usedBytes) {
        usedBytes = start;
    } else if (end < usedBytes) {
        std::memmove(buffer.get() + start, buffer.get() + end, usedBytes - end);
        usedBytes -= length;
    }
}

bool cCurvePlotData::convertToSparseCurve(std::uint64_t count, std::uint32_t oldSize,
                                          std::uint32_t newSize, std::uint64_t positionCount)
{
    levels.reset();
    if (oldSize == 0 || newSize <= oldSize)
        return false;
    const std::uint64_t d = newSize - oldSize;
    if (d != 4 && d != 8)
        return false;
    const std::uint64_t slots = allocatedBytes / oldSize;
    // More positions than the dense storage has slots would overrun the value block.
    if (count > slots)
        return false;
    const std::uint64_t wanted = saturatingMul(newSize, slots);
    unbalancedXWidth = 0;
    unbalancedYWidth = 0;
    if (allocatedBytes < wanted)
        reallocate(roundUpToMultiple(wanted, oldSize));
    char* bytes = buffer.get();
    if (usedBytes != 0)
        std::memmove(bytes + d * slots, bytes, usedBytes);
    for (std::uint64_t i = 0; i < count; ++i) {
        if (d == 4) {
            storeAt(bytes, i * 4, static_cast<std::uint32_t>(i));
        } else {
            const std::uint64_t position = i < positionCount ? i : positionCount - 1;
            storeAt(bytes, i * 8, position);
        }
    }
    usedBytes = count * newSize;
    elementSize = newSize;
    // Position block from 0, value block at d * slots: the appendable two-block form.
    unbalancedXWidth = d;
    unbalancedYWidth = oldSize;
    return true;
}

bool cCurvePlotData::convertSparseVariableToParameterizedVariable(const float* x)
{
    levels.reset();
    if (x == nullptr)
        return false;
    const std::uint64_t n = getNumberOfValues();
    char* bytes = buffer.get();
    for (std::uint64_t i = 0; i < n; ++i)
        storeAt(bytes, i * 4, x[loadAt<std::uint32_t>(bytes, i * 4)]);
    return true;
}

bool cCurvePlotData::convertSparseVariableToParameterizedVariable(const double* x)
{
    levels.reset();
    if (x == nullptr)
        return false;
    const std::uint64_t n = getNumberOfValues();
    char* bytes = buffer.get();
    for (std::uint64_t i = 0; i < n; ++i)
        storeAt(bytes, i * 8, x[loadAt<std::uint64_t>(bytes, i * 8)]);
    return true;
}

bool cCurvePlotData::convertSparseFloatVariableToParameterizedVariable(const double* x)
{
    levels.reset();
    if (x == nullptr)
        return false;
    const std::uint64_t n = getNumberOfValues();
    char* bytes = buffer.get();
    for (std::uint64_t i = 0; i < n; ++i)
        storeAt(bytes, i * 4, static_cast<float>(x[loadAt<std::uint32_t>(bytes, i * 4)]));
    return true;
}

bool cCurvePlotData::convertDoubleParameterizedLogicToSparseLogic(
    const std::map<double, std::uint64_t>& positions)
{
    levels.reset();
    const std::uint64_t n = getNumberOfValues();
    if (elementSize < 8)
        return true;
    char* bytes = buffer.get();
    for (std::uint64_t i = 0; i < n; ++i) {
        const auto found = positions.find(loadAt<double>(bytes, i * elementSize));
        storeAt(bytes, i * elementSize,
                found != positions.end() ? found->second : std::uint64_t{0});
    }
    return true;
}

namespace
{

// Moves every stored position up by the number of inserted samples at or before its
// new place. Positions lie stride bytes apart from offset 0.
void shiftPositions(char* bytes, std::uint64_t count, std::uint64_t stride,
                    const std::vector<std::uint64_t>& inserted)
{
    if (inserted.empty() || count == 0)
        return;
    std::uint64_t shift = 0;
    auto cursor = inserted.begin();
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t p = loadAt<std::uint64_t>(bytes, i * stride) + shift;
        while (cursor != inserted.end() && *cursor <= p) {
            ++shift;
            ++p;
            ++cursor;
        }
        storeAt(bytes, i * stride, p);
    }
}

}  // namespace

void cCurvePlotData::insertSparsePositions(const std::vector<std::uint64_t>& positions)
{
    levels.reset();
    shiftPositions(buffer.get(), getNumberOfValues(), 8, positions);
}

void cCurvePlotData::insertInterleavedSparsePositions(const std::vector<std::uint64_t>& positions)
{
    levels.reset();
    if (elementSize < 8)
        return;
    shiftPositions(buffer.get(), getNumberOfValues(), elementSize, positions);
}

void cCurvePlotData::reserveForUint32StringValues(std::uint64_t n, std::uint64_t bytes)
{
    levels.reset();
    const std::uint64_t k = nbOfValues;
    std::uint64_t block = 0;
    if (k != 0 && 4 * k <= allocatedBytes) {
        // Character bytes that exist beyond the table; never more than the storage.
        block = std::min<std::uint64_t>(loadAt<std::uint32_t>(buffer.get(), 4 * (k - 1)),
                                        allocatedBytes - 4 * k);
    }
    const std::uint64_t needed = std::max(bytes, saturatingAdd(4 * n, block));
    if (allocatedBytes < needed)
        reallocate(roundUpToMultiple(needed, elementSize));
    if (k == 0)
        return;
    char* data = buffer.get();
    const std::uint32_t lastEnd = loadAt<std::uint32_t>(data, 4 * (k - 1));
    std::memmove(data + 4 * n, data + 4 * k, block);
    for (std::uint64_t i = k; i < n; ++i)
        storeAt(data, 4 * i, lastEnd);
}

}  // namespace qv3
