// Value buffer of a curve: appends and readers of every layout.
#include "wave_parser/curves/buffers/curve_plot_data.h"
#include "wave_parser/curves/buffers/curve_plot_data_bytes.h"

#include <algorithm>
#include <limits>

#include "base/core/logged_exception.h"
#include "base/text/qv_string.h"

namespace qv3
{

namespace
{

constexpr std::uint64_t noPosition = std::numeric_limits<std::uint64_t>::max();

using curvePlotDataBytes::loadAt;
using curvePlotDataBytes::storeAt;

}  // namespace

void cCurvePlotData::pushBackBytesGrowing(const void* bytes, std::uint64_t length,
                                          std::uint64_t step)
{
    if (!growForAppend(usedBytes + length, step, false))
        return;
    std::memcpy(buffer.get() + usedBytes, bytes, length);
    usedBytes += length;
    if (levels)
        extendLevels();
}

template <typename T>
void cCurvePlotData::pushBackValueVector(const std::vector<T>& values)
{
    levels.reset();
    // A record is appended whole or not at all, so that a full buffer never ends in
    // a count without its elements.
    if (values.size() > std::numeric_limits<std::uint32_t>::max())
        return;
    const std::uint64_t record = 4 + values.size() * sizeof(T);
    if (!growForAppend(usedBytes + record, 1024 * sizeof(T), false))
        return;
    storeAt(buffer.get(), usedBytes, static_cast<std::uint32_t>(values.size()));
    if (!values.empty())
        std::memcpy(buffer.get() + usedBytes + 4, values.data(), values.size() * sizeof(T));
    usedBytes += record;
}

void cCurvePlotData::appendPair(const void* x, std::uint64_t sx, const void* y, std::uint64_t sy)
{
    const std::uint64_t pair = sx + sy;
    if (pair == 0)
        return;
    // Pairs are appended to the appendable form; a compact buffer is converted first.
    if (unbalancedXWidth != sx || unbalancedYWidth != sy) {
        if (unbalancedXWidth != 0)
            balanceBlocks(unbalancedXWidth, unbalancedYWidth);
        unbalanceBlocks(sx, sy);
    }
    const std::uint64_t n = usedBytes / pair;
    if (n >= allocatedBytes / pair) {
        if (!allowGrowth)
            return;
        growForAppend(allocatedBytes + pair, 1024 * pair, false);
    }
    const std::uint64_t slots = allocatedBytes / pair;
    std::memcpy(buffer.get() + n * sx, x, sx);
    if (sy != 0)
        std::memcpy(buffer.get() + slots * sx + n * sy, y, sy);
    usedBytes += pair;
    if (levels)
        extendLevels();
}

void cCurvePlotData::balanceBlocks(std::uint64_t sx, std::uint64_t sy)
{
    if (unbalancedXWidth == 0)
        return;  // the y block already follows the x values
    // The stored widths say where the blocks are; they win over the caller's.
    sx = unbalancedXWidth;
    sy = unbalancedYWidth;
    const std::uint64_t pair = sx + sy;
    const std::uint64_t n = usedBytes / pair;
    const std::uint64_t slots = allocatedBytes / pair;
    if (n != slots && n != 0)
        std::memmove(buffer.get() + n * sx, buffer.get() + slots * sx, n * sy);
    unbalancedXWidth = 0;
    unbalancedYWidth = 0;
}

void cCurvePlotData::unbalanceBlocks(std::uint64_t sx, std::uint64_t sy)
{
    if (unbalancedXWidth != 0 || sx == 0)
        return;  // already appendable
    const std::uint64_t pair = sx + sy;
    const std::uint64_t n = usedBytes / pair;
    const std::uint64_t slots = allocatedBytes / pair;
    if (n != slots && n != 0)
        std::memmove(buffer.get() + slots * sx, buffer.get() + n * sx, n * sy);
    unbalancedXWidth = sx;
    unbalancedYWidth = sy;
}

void cCurvePlotData::overwritePair(std::uint64_t index, const void* x, std::uint64_t sx,
                                   const void* y, std::uint64_t sy)
{
    levels.reset();
    const std::uint64_t pair = sx + sy;
    if (pair == 0 || elementSize == 0)
        return;
    const std::uint64_t n = usedBytes / pair;
    if (index >= n)
        return;
    const std::uint64_t yStart = unbalancedXWidth != 0 ? (allocatedBytes / pair) * sx : n * sx;
    std::memcpy(buffer.get() + index * sx, x, sx);
    std::memcpy(buffer.get() + yStart + index * sy, y, sy);
}

void cCurvePlotData::pushBackSparseValuePair(std::uint64_t position, std::uint8_t value)
{
    levels.reset();
    if (elementSize < 9)
        return;
    if (!growForAppend(usedBytes + elementSize, 1024 * std::uint64_t{elementSize}, false))
        return;
    storeAt(buffer.get(), usedBytes, position);
    storeAt(buffer.get(), usedBytes + 8, value);
    usedBytes += elementSize;
}

void cCurvePlotData::pushBackLastSparseValuePair(std::uint64_t position, std::uint8_t value)
{
    levels.reset();
    // The first record is always taken, whatever its position.
    const std::uint64_t n = getNumberOfValues();
    if (n != 0 && elementSize >= 9 &&
        loadAt<std::uint64_t>(buffer.get(), (n - 1) * elementSize) == position)
        return;
    pushBackSparseValuePair(position, value);
}

template <typename P>
void cCurvePlotData::pushBackInterleavedSparseValueVectorPair(const P& position,
                                                              const char* payload,
                                                              std::uint64_t length)
{
    levels.reset();
    static_assert(sizeof(P) == 8, "the position of an interleaved record is 8 bytes");
    if (elementSize < 8)
        return;
    if (!growForAppend(usedBytes + elementSize, 1024 * (length + 8), false))
        return;
    char* record = buffer.get() + usedBytes;
    std::memcpy(record, &position, 8);
    // The record is elementSize bytes: a longer payload is cut, a shorter one padded.
    const std::uint64_t room = elementSize - 8;
    const std::uint64_t copied = payload != nullptr ? std::min(length, room) : 0;
    if (copied != 0)
        std::memcpy(record + 8, payload, copied);
    if (copied < room)
        std::memset(record + 8 + copied, 0, room - copied);
    usedBytes += elementSize;
}

void cCurvePlotData::pushBackStringValue(const std::string& text)
{
    levels.reset();
    const std::uint64_t length = text.size();
    growForAppend(usedBytes + 8 + length, 10 * length + 80, true);
    storeAt(buffer.get(), usedBytes, length);
    if (length != 0)
        std::memcpy(buffer.get() + usedBytes + 8, text.data(), length);
    usedBytes += 8 + length;
    ++nbOfValues;
}

void cCurvePlotData::pushBackStringVector(const std::vector<std::string>& texts)
{
    levels.reset();
    const std::uint32_t kept = elementSize;
    elementSize = 0;
    // The count grows the storage like its strings do, so that a record is complete.
    growForAppend(usedBytes + 8, 1024 * 8, true);
    storeAt(buffer.get(), usedBytes, static_cast<std::uint64_t>(texts.size()));
    usedBytes += 8;
    for (const std::string& text : texts)
        pushBackStringValue(text);
    elementSize = kept;
}

void cCurvePlotData::pushBackConstantSizeString(const std::string& text)
{
    levels.reset();
    if (elementSize == 0)
        return;
    const std::uint64_t required = usedBytes + elementSize;
    growForAppend(required, required > allocatedBytes ? required - allocatedBytes : 0, true);
    const std::uint64_t copied = std::min<std::uint64_t>(text.size(), elementSize);
    std::memcpy(buffer.get() + usedBytes, text.data(), copied);
    std::memset(buffer.get() + usedBytes + copied, 0, elementSize - copied);
    usedBytes += elementSize;
}

void cCurvePlotData::insertValue(std::uint64_t index, double value)
{
    levels.reset();
    if (elementSize == 0 || index >= usedBytes / elementSize)
        throw cLoggedException("cCurvePlotData::insertValue");
    if (!growForAppend(usedBytes + 8, 8192, false))
        return;
    char* at = buffer.get() + index * elementSize;
    std::memmove(at + 8, at, usedBytes - index * elementSize);
    storeAt(at, 0, value);
    usedBytes += 8;
}

void cCurvePlotData::repeatPreviousValue()
{
    if (elementSize == 0 || usedBytes < elementSize)
        return;  // no previous value to copy
    if (!growForAppend(usedBytes + elementSize, 1000 * std::uint64_t{elementSize}, false))
        return;
    std::memcpy(buffer.get() + usedBytes, buffer.get() + usedBytes - elementSize, elementSize);
    usedBytes += elementSize;
    if (levels)
        extendLevels();
}

void cCurvePlotData::repeatPreviousValues(std::uint64_t n)
{
    for (std::uint64_t i = 0; i < n; ++i)
        repeatPreviousValue();
}

void cCurvePlotData::popLastValue(double x)
{
    levels.reset();
    if (elementSize < 8 || usedBytes < elementSize)
        return;
    const double last = loadAt<double>(buffer.get(), usedBytes - elementSize);
    if (!(last > x))
        return;
    usedBytes -= elementSize;
    while (usedBytes >= elementSize &&
           loadAt<double>(buffer.get(), usedBytes - elementSize) == last)
        usedBytes -= elementSize;
}

void cCurvePlotData::pushBackValues(const std::vector<double>& values)
{
    if (elementSize == 0 || values.empty())
        return;
    const std::uint64_t batch = values.size() * std::uint64_t{elementSize};
    // A batch that fills the free room exactly fits.
    if (!growForAppend(usedBytes + batch, batch, false))
        return;
    const std::uint64_t copied = std::min<std::uint64_t>(elementSize, sizeof(double));
    char* out = buffer.get() + usedBytes;
    if (copied == elementSize && copied == sizeof(double)) {
        std::memcpy(out, values.data(), batch);
    } else {
        for (double value : values) {
            std::memcpy(out, &value, copied);
            if (copied < elementSize)
                std::memset(out + copied, 0, elementSize - copied);
            out += elementSize;
        }
    }
    usedBytes += batch;
    if (levels)
        extendLevels();
}

void cCurvePlotData::appendParameterizedBatch(const std::vector<double>& values,
                                              std::uint64_t group, std::uint64_t yWidth)
{
    const std::uint64_t k = values.size() / group;
    if (k == 0)
        return;
    // The batch goes into the compact form: x block, then the y block behind it.
    if (unbalancedXWidth != 0)
        balanceBlocks(unbalancedXWidth, unbalancedYWidth);
    const std::uint64_t n = usedBytes / elementSize;
    const std::uint64_t required = usedBytes + k * elementSize;
    if (!growForAppend(required, k * elementSize, false))
        return;
    char* bytes = buffer.get();
    // The y block moves up to make room for k more x values.
    if (n != 0)
        std::memmove(bytes + (n + k) * 8, bytes + n * 8, n * yWidth);
    const std::uint64_t yStart = (n + k) * 8;
    for (std::uint64_t j = 0; j < k; ++j) {
        const double* in = values.data() + j * group;
        storeAt(bytes, (n + j) * 8, in[0]);
        std::memcpy(bytes + yStart + (n + j) * yWidth, in + 1, yWidth);
    }
    usedBytes = required;
    if (levels)
        extendLevels();
}

void cCurvePlotData::pushBackParameterizedValues(const std::vector<double>& values)
{
    if (elementSize != 16 && elementSize != 17)
        return;
    appendParameterizedBatch(values, 2, 8);
}

void cCurvePlotData::pushBackParameterizedComplexValues(const std::vector<double>& values)
{
    if (elementSize < 24 || elementSize > 26)
        return;
    appendParameterizedBatch(values, 3, 16);
}

std::uint64_t cCurvePlotData::readPosition(std::uint64_t offset) const
{
    return loadAt<std::uint64_t>(buffer.get(), offset);
}

bool cCurvePlotData::findSparseRecord(std::uint64_t sample, std::uint64_t& hint,
                                      std::uint64_t count, std::uint64_t positionStart,
                                      std::uint64_t positionStride, bool& exact) const
{
    exact = false;
    if (count == 0)
        return false;
    std::uint64_t h = hint;
    // Record j lies at position j or later.
    if (h > sample)
        h = sample;
    if (h >= count)
        h = count / 2;
    const auto position = [&](std::uint64_t j) {
        return readPosition(positionStart + j * positionStride);
    };
    const std::uint64_t p = position(h);
    if (p == sample) {
        hint = h;
        exact = true;
        return true;
    }
    if (p > sample) {
        while (h > 0) {
            --h;
            const std::uint64_t q = position(h);
            if (q <= sample) {
                hint = h;
                exact = q == sample;
                return true;
            }
        }
        hint = 0;  // the sample lies before the first record
        return false;
    }
    do {
        ++h;
    } while (h < count && position(h) < sample);
    if (h == count) {
        hint = count;  // the sample lies behind the last record's position
        return false;
    }
    if (position(h) == sample) {
        hint = h;
        exact = true;
        return true;
    }
    hint = h - 1;
    return true;
}

void cCurvePlotData::getSparseValuePair(std::uint64_t index, std::uint64_t& position,
                                        std::uint8_t& value) const
{
    if (elementSize < 9 || index >= getNumberOfValues() || (index + 1) * elementSize > usedBytes)
        return;
    position = readPosition(index * elementSize);
    value = loadAt<std::uint8_t>(buffer.get(), index * elementSize + 8);
}

bool cCurvePlotData::findSparseValuePair(std::uint64_t sample, std::uint64_t& hint,
                                         std::uint8_t& value) const
{
    if (elementSize < 9)
        return false;
    const std::uint64_t count = std::min(getNumberOfValues(), usedBytes / elementSize);
    bool exact = false;
    if (findSparseRecord(sample, hint, count, 0, elementSize, exact))
        value = loadAt<std::uint8_t>(buffer.get(), hint * elementSize + 8);
    return exact;
}

namespace
{

// Start of the state vector of record index in a layout of count 8-byte entries
// followed by vectors of width bytes; false when it lies outside the used bytes.
bool vectorBlockOffset(std::uint64_t index, std::uint64_t count, std::uint64_t width,
                       std::uint64_t usedBytes, std::uint64_t& offset)
{
    if (index >= count)
        return false;
    offset = count * 8 + index * width;
    return offset + width <= usedBytes;
}

}  // namespace

void cCurvePlotData::getSparseValueVectorPair(std::uint64_t index, std::uint64_t& position,
                                              std::string& states) const
{
    std::uint64_t offset = 0;
    if (elementSize < 8 ||
        !vectorBlockOffset(index, getNumberOfValues(), elementSize - 8, usedBytes, offset)) {
        position = noPosition;
        states.clear();
        return;
    }
    position = readPosition(index * 8);
    states.assign(buffer.get() + offset, elementSize - 8);
}

bool cCurvePlotData::findSparseValueVectorPair(std::uint64_t sample, std::uint64_t& hint,
                                               std::string& states) const
{
    if (elementSize < 8)
        return false;
    const std::uint64_t count = std::min(getNumberOfValues(), usedBytes / elementSize);
    bool exact = false;
    if (findSparseRecord(sample, hint, count, 0, 8, exact))
        states.assign(buffer.get() + count * 8 + hint * (elementSize - 8), elementSize - 8);
    return exact;
}

void cCurvePlotData::getParameterizedSparseValueVectorPair(std::uint64_t index, double& x,
                                                           std::string& states) const
{
    std::uint64_t offset = 0;
    if (elementSize < 8 ||
        !vectorBlockOffset(index, getNumberOfValues(), elementSize - 8, usedBytes, offset)) {
        x = 0.0;
        states.clear();
        return;
    }
    x = loadAt<double>(buffer.get(), index * 8);
    states.assign(buffer.get() + offset, elementSize - 8);
}

void cCurvePlotData::getParameterizedLogicValue(std::uint64_t index, std::string& states) const
{
    std::uint64_t offset = 0;
    if (elementSize < 8 ||
        !vectorBlockOffset(index, getNumberOfValues(), elementSize - 8, usedBytes, offset)) {
        states.clear();
        return;
    }
    states.assign(buffer.get() + offset, elementSize - 8);
}

void cCurvePlotData::getInterleavedSparseValueVectorPair(std::uint64_t index,
                                                         std::uint64_t& position,
                                                         std::string& states) const
{
    if (elementSize < 8 || index >= getNumberOfValues() || (index + 1) * elementSize > usedBytes) {
        position = noPosition;
        states.clear();
        return;
    }
    position = readPosition(index * elementSize);
    states.assign(buffer.get() + index * elementSize + 8, elementSize - 8);
}

bool cCurvePlotData::findInterleavedSparseValueVectorPair(std::uint64_t sample, std::uint64_t& hint,
                                                          std::string& states) const
{
    if (elementSize < 8)
        return false;
    const std::uint64_t count = std::min(getNumberOfValues(), usedBytes / elementSize);
    bool exact = false;
    if (findSparseRecord(sample, hint, count, 0, elementSize, exact))
        states.assign(buffer.get() + hint * elementSize + 8, elementSize - 8);
    return exact;
}

void cCurvePlotData::getConstantSizeStringValue(std::uint64_t index, std::string& text) const
{
    if (elementSize == 0 || index >= getNumberOfValues() || (index + 1) * elementSize > usedBytes) {
        text.clear();
        return;
    }
    // The text type drops the zero bytes that pad a shorter string.
    text = cQvString(buffer.get() + index * elementSize, static_cast<int>(elementSize));
}

std::string cCurvePlotData::getConstantSizeStringValue(std::uint64_t index) const
{
    std::string text;
    getConstantSizeStringValue(index, text);
    return text;
}

void cCurvePlotData::getUint32StringValue(std::uint64_t index, std::string& text) const
{
    text.clear();
    const std::uint64_t count = getNumberOfValues();
    if (index >= count || 4 * count > usedBytes)
        return;
    const char* table = buffer.get();
    const std::uint64_t blockSize = usedBytes - 4 * count;
    std::uint64_t start = index == 0 ? 0 : loadAt<std::uint32_t>(table, 4 * (index - 1));
    const std::uint64_t stop =
        std::min<std::uint64_t>(loadAt<std::uint32_t>(table, 4 * index), blockSize);
    start = std::min(start, stop);
    text.assign(table + 4 * count + start, stop - start);
}

std::string cCurvePlotData::getUint32StringValue(std::uint64_t index) const
{
    std::string text;
    getUint32StringValue(index, text);
    return text;
}

bool cCurvePlotData::readStringRecord(std::uint64_t offset, std::uint64_t& length,
                                      std::uint64_t& textStart) const
{
    // Lengths are not trusted: the record must lie within the used bytes.
    if (offset > usedBytes || usedBytes - offset < 8)
        return false;
    length = readPosition(offset);
    if (length > usedBytes - offset - 8)
        return false;
    textStart = offset + 8;
    return true;
}

void cCurvePlotData::getStringValueAtPosition(std::uint64_t& offset, std::string& text) const
{
    std::uint64_t length = 0;
    std::uint64_t start = 0;
    if (!readStringRecord(offset, length, start)) {
        text.clear();
        offset = usedBytes;
        return;
    }
    text.assign(buffer.get() + start, length);
    offset = start + length;
}

std::string cCurvePlotData::getStringValue(std::uint64_t index) const
{
    if (index >= nbOfValues)
        return std::string();
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    std::uint64_t start = 0;
    for (std::uint64_t i = 0; i < index; ++i) {
        if (!readStringRecord(offset, length, start))
            return std::string();
        offset = start + length;
    }
    if (!readStringRecord(offset, length, start))
        return std::string();
    return std::string(buffer.get() + start, length);
}

void cCurvePlotData::getStringVectorAtPosition(std::uint64_t& offset,
                                               std::vector<std::string>& texts) const
{
    if (offset > usedBytes || usedBytes - offset < 8) {
        offset = usedBytes;
        return;
    }
    const std::uint64_t count = readPosition(offset);
    offset += 8;
    std::uint64_t length = 0;
    std::uint64_t start = 0;
    for (std::uint64_t j = 0; j < count; ++j) {
        if (!readStringRecord(offset, length, start)) {
            offset = usedBytes;
            return;
        }
        texts.emplace_back(buffer.get() + start, length);
        offset = start + length;
    }
}

void cCurvePlotData::getStringVector(std::uint64_t index, std::vector<std::string>& texts) const
{
    texts.clear();
    if (index >= nbOfValues)
        return;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    std::uint64_t start = 0;
    for (std::uint64_t i = 0; i < index; ++i) {
        if (offset > usedBytes || usedBytes - offset < 8)
            return;  // fewer string vectors than asked for
        const std::uint64_t count = readPosition(offset);
        offset += 8;
        for (std::uint64_t j = 0; j < count; ++j) {
            if (!readStringRecord(offset, length, start))
                return;
            offset = start + length;
        }
    }
    getStringVectorAtPosition(offset, texts);
}

template void cCurvePlotData::pushBackValueVector<float>(const std::vector<float>&);
template void cCurvePlotData::pushBackValueVector<double>(const std::vector<double>&);
template void cCurvePlotData::pushBackInterleavedSparseValueVectorPair<double>(const double&,
                                                                               const char*,
                                                                               std::uint64_t);
template void cCurvePlotData::pushBackInterleavedSparseValueVectorPair<long long>(const long long&,
                                                                                  const char*,
                                                                                  std::uint64_t);
template void cCurvePlotData::pushBackInterleavedSparseValueVectorPair<unsigned long long>(
    const unsigned long long&, const char*, std::uint64_t);

}  // namespace qv3
