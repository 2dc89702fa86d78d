// cEditorGapBuffer: bytes with a gap at the last edit.
#include "editor/component/editor_gap_buffer.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <utility>

#include "base/buffers/qv_huge_pages.h"

namespace qv3
{

void cEditorGapBuffer::cBlockRelease::operator()(char* block) const noexcept
{
    freeLargeBlock(block);
}

void cEditorGapBuffer::moveGap(long long position)
{
    assert(position >= 0 && position <= length());
    if (position < gapStart) {
        const long long count = gapStart - position;
        std::memmove(data.get() + position + gapLength, data.get() + position,
                     static_cast<size_t>(count));
    } else if (position > gapStart) {
        const long long count = position - gapStart;
        std::memmove(data.get() + gapStart, data.get() + gapStart + gapLength,
                     static_cast<size_t>(count));
    }
    gapStart = position;
}

void cEditorGapBuffer::makeRoom(long long count)
{
    // One byte more than asked stays free, for the zero byte of contiguous().
    if (gapLength > count)
        return;
    const long long used = length();
    // Grows by an eighth of the text at least, so that a run of insertions costs little
    // copying without doubling the memory of a large file.
    const long long newCapacity = used + count + 1 + std::max<long long>(used / 8, 4096);
    // And one byte after the capacity, for that zero byte when the gap is at the start.
    std::unique_ptr<char, cBlockRelease> bigger(
        allocateLargeBlock(static_cast<size_t>(newCapacity + 1)));
    const long long after = capacity - gapStart - gapLength;
    if (gapStart > 0)
        std::memcpy(bigger.get(), data.get(), static_cast<size_t>(gapStart));
    if (after > 0)
        std::memcpy(bigger.get() + newCapacity - after, data.get() + gapStart + gapLength,
                    static_cast<size_t>(after));
    data = std::move(bigger);
    gapLength = newCapacity - used;
    capacity = newCapacity;
}

void cEditorGapBuffer::insert(long long position, const char* bytes, long long count)
{
    if (count <= 0)
        return;
    makeRoom(count);
    moveGap(position);
    std::memcpy(data.get() + gapStart, bytes, static_cast<size_t>(count));
    gapStart += count;
    gapLength -= count;
}

void cEditorGapBuffer::insertFill(long long position, char value, long long count)
{
    if (count <= 0)
        return;
    makeRoom(count);
    moveGap(position);
    std::memset(data.get() + gapStart, value, static_cast<size_t>(count));
    gapStart += count;
    gapLength -= count;
}

void cEditorGapBuffer::erase(long long position, long long count)
{
    if (count <= 0)
        return;
    assert(position >= 0 && position + count <= length());
    moveGap(position);
    gapLength += count;
}

void cEditorGapBuffer::fill(long long position, char value, long long count)
{
    if (count <= 0)
        return;
    assert(position >= 0 && position + count <= length());
    const long long before = std::clamp(gapStart - position, 0LL, count);
    if (before > 0)
        std::memset(data.get() + position, value, static_cast<size_t>(before));
    if (count > before)
        std::memset(data.get() + position + before + gapLength, value,
                    static_cast<size_t>(count - before));
}

bool cEditorGapBuffer::fillChangedAcrossGap(long long position, char value, long long count)
{
    assert(position >= 0 && count >= 0 && position + count <= length());
    const long long before = std::clamp(gapStart - position, 0LL, count);
    uint64_t differs = 0;
    if (before > 0)
        differs |= fillBytesChanged(data.get() + position, value, before);
    if (count > before)
        differs |=
            fillBytesChanged(data.get() + position + before + gapLength, value, count - before);
    return differs != 0;
}

void cEditorGapBuffer::overwrite(long long position, const char* bytes, long long count)
{
    if (count <= 0)
        return;
    assert(position >= 0 && position + count <= length());
    const long long before = std::clamp(gapStart - position, 0LL, count);
    if (before > 0)
        std::memcpy(data.get() + position, bytes, static_cast<size_t>(before));
    if (count > before)
        std::memcpy(data.get() + position + before + gapLength, bytes + before,
                    static_cast<size_t>(count - before));
}

namespace
{

// Copies the bytes of source over target from the first that differs to the last; false when
// all are equal, else their offsets. Eight bytes at a time from both ends.
bool gapCopyChangedBytes(char* target, const char* source, long long count, long long& first,
                         long long& last)
{
    long long from = 0;
    for (; from + 8 <= count; from += 8) {
        uint64_t old = 0;
        uint64_t value = 0;
        std::memcpy(&old, target + from, 8);
        std::memcpy(&value, source + from, 8);
        if (old != value)
            break;
    }
    while (from < count && target[from] == source[from])
        ++from;
    if (from == count)
        return false;
    // target[from] differs, so the backward scan stops above it.
    long long to = count;
    for (; to - 8 > from; to -= 8) {
        uint64_t old = 0;
        uint64_t value = 0;
        std::memcpy(&old, target + to - 8, 8);
        std::memcpy(&value, source + to - 8, 8);
        if (old != value)
            break;
    }
    while (target[to - 1] == source[to - 1])
        --to;
    std::memcpy(target + from, source + from, static_cast<size_t>(to - from));
    first = from;
    last = to - 1;
    return true;
}

}  // namespace

bool cEditorGapBuffer::overwriteChanged(long long position, const char* bytes, long long count,
                                        long long& first, long long& last)
{
    if (count <= 0)
        return false;
    assert(position >= 0 && position + count <= length());
    const long long before = std::clamp(gapStart - position, 0LL, count);
    bool changed = false;
    long long from = 0;
    long long to = 0;
    if (before > 0 && gapCopyChangedBytes(data.get() + position, bytes, before, from, to)) {
        changed = true;
        first = from;
        last = to;
    }
    if (count > before && gapCopyChangedBytes(data.get() + position + before + gapLength,
                                              bytes + before, count - before, from, to)) {
        if (!changed)
            first = before + from;
        changed = true;
        last = before + to;
    }
    return changed;
}

void cEditorGapBuffer::swapWith(cEditorGapBuffer& other) noexcept
{
    std::swap(data, other.data);
    std::swap(capacity, other.capacity);
    std::swap(gapStart, other.gapStart);
    std::swap(gapLength, other.gapLength);
}

void cEditorGapBuffer::copyOut(long long position, long long count, char* out) const
{
    if (count <= 0)
        return;
    assert(position >= 0 && position + count <= length());
    const long long before = std::clamp(gapStart - position, 0LL, count);
    if (before > 0)
        std::memcpy(out, data.get() + position, static_cast<size_t>(before));
    if (count > before)
        std::memcpy(out + before, data.get() + position + before + gapLength,
                    static_cast<size_t>(count - before));
}

const char* cEditorGapBuffer::contiguous()
{
    makeRoom(0);
    // The gap goes to whichever end is nearer: after an edit near the start (typing at the
    // top of a large file, asked for again by the lexer at every paint) nothing moves.
    if (gapStart < length() - gapStart) {
        moveGap(0);
        data.get()[capacity] = '\0';
        return data.get() + gapLength;
    }
    moveGap(length());
    data.get()[gapStart] = '\0';
    return data.get();
}

char* cEditorGapBuffer::appendArea(long long count)
{
    makeRoom(count);
    moveGap(length());
    return data.get() + gapStart;
}

void cEditorGapBuffer::commitAtEnd(long long count)
{
    assert(count >= 0 && count < gapLength && gapStart == length());
    gapStart += count;
    gapLength -= count;
}

void cEditorGapBuffer::clear()
{
    data.reset();
    capacity = 0;
    gapStart = 0;
    gapLength = 0;
}

}  // namespace qv3
