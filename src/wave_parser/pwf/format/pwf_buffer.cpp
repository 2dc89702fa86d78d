// Growable byte buffer of the PWF layer.
#include "wave_parser/pwf/format/pwf_buffer.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace pwf_1
{

namespace
{

constexpr std::uint64_t growthStep = 128;
// Above this size appends grow the storage geometrically.
constexpr std::uint64_t geometricGrowthSize = 4096;

}  // namespace

cPWFBuffer::cPWFBuffer(const cPWFBuffer& other)
{
    copyFrom(other);
}

cPWFBuffer::cPWFBuffer(cPWFBuffer&& other) noexcept
    : mStart(other.mStart), mEnd(other.mEnd), mPosition(other.mPosition),
      mAllocatedSize(other.mAllocatedSize)
{
    other.mStart = other.mEnd = other.mPosition = nullptr;
    other.mAllocatedSize = 0;
}

cPWFBuffer& cPWFBuffer::operator=(const cPWFBuffer& other)
{
    if (this != &other) {
        clear();
        copyFrom(other);
    }
    return *this;
}

cPWFBuffer& cPWFBuffer::operator=(cPWFBuffer&& other) noexcept
{
    if (this != &other) {
        freeBuffer();
        mStart = other.mStart;
        mEnd = other.mEnd;
        mPosition = other.mPosition;
        mAllocatedSize = other.mAllocatedSize;
        other.mStart = other.mEnd = other.mPosition = nullptr;
        other.mAllocatedSize = 0;
    }
    return *this;
}

cPWFBuffer::~cPWFBuffer()
{
    std::free(mStart);
}

void cPWFBuffer::copyFrom(const cPWFBuffer& other)
{
    const std::uint64_t size = other.getBufferSize();
    if (size == 0) {
        mPosition = mEnd = mStart;
        return;
    }
    resizeBuffer(size);
    std::memcpy(mStart, other.mStart, size);
    mEnd = mStart + size;
    mPosition = mStart + other.getBufferPosition();
}

void cPWFBuffer::put(const void* data, std::uint64_t n)
{
    if (n == 0)
        return;
    const std::uint64_t size = getBufferSize();
    if (size + n > mAllocatedSize)
        growForAppend(size + n);
    std::memcpy(mEnd, data, n);
    mEnd += n;
}

void cPWFBuffer::growForAppend(std::uint64_t newSize)
{
    std::uint64_t wanted = newSize;
    if (getBufferSize() > geometricGrowthSize && wanted < mAllocatedSize + mAllocatedSize / 2)
        wanted = mAllocatedSize + mAllocatedSize / 2;
    resizeBuffer(wanted);
}

bool cPWFBuffer::get(void* target, std::uint64_t n)
{
    if (n > getRemainingSize())
        return false;
    if (n != 0)
        std::memcpy(target, mPosition, n);
    mPosition += n;
    return true;
}

void cPWFBuffer::advanceBuffer(std::uint64_t n)
{
    mPosition += n < getRemainingSize() ? n : getRemainingSize();
}

void cPWFBuffer::clear()
{
    mEnd = mPosition = mStart;
}

void cPWFBuffer::resizeBuffer(std::uint64_t n)
{
    if (n <= mAllocatedSize)
        return;
    std::uint64_t capacity = (n / growthStep + 1) * growthStep;
    if (capacity < mAllocatedSize + growthStep)
        capacity = mAllocatedSize + growthStep;
    const std::uint64_t size = getBufferSize();
    const std::uint64_t position = getBufferPosition();
    auto* storage = static_cast<std::uint8_t*>(std::realloc(mStart, capacity));
    if (storage == nullptr)
        throw std::bad_alloc();
    std::memset(storage + size, 0, capacity - size);
    mStart = storage;
    mEnd = storage + size;
    mPosition = storage + position;
    mAllocatedSize = capacity;
}

void cPWFBuffer::setBufferSize(std::uint64_t n)
{
    const std::uint64_t size = getBufferSize();
    resizeBuffer(n);
    if (n > size)
        std::memset(mStart + size, 0, n - size);
    const std::uint64_t position = getBufferPosition();
    mEnd = mStart + n;
    if (position > n)
        mPosition = mEnd;
}

void cPWFBuffer::acceptWrittenBytes(std::uint64_t n)
{
    const std::uint64_t free = mAllocatedSize - getBufferSize();
    mEnd += n < free ? n : free;
}

void cPWFBuffer::putAtPosition(std::uint64_t offset, const void* data, std::uint64_t n)
{
    if (offset >= mAllocatedSize || n >= mAllocatedSize - offset)
        return;
    std::memcpy(mStart + offset, data, n);
}

void cPWFBuffer::shiftBuffer(std::uint64_t n)
{
    const std::uint64_t size = getBufferSize();
    if (n >= size) {
        clear();
        return;
    }
    const std::uint64_t position = getBufferPosition();
    std::memmove(mStart, mStart + n, size - n);
    mEnd = mStart + (size - n);
    mPosition = mStart + (position > n ? position - n : 0);
}

void cPWFBuffer::insertEmptySpace(std::uint64_t offset, std::int64_t delta)
{
    const std::uint64_t size = getBufferSize();
    assert(offset <= size && "insertEmptySpace: offset outside the data");
    if (delta == 0 || offset > size)
        return;
    const std::uint64_t position = getBufferPosition();
    if (delta > 0) {
        const auto added = static_cast<std::uint64_t>(delta);
        resizeBuffer(size + added);
        std::memmove(mStart + offset + added, mStart + offset, size - offset);
        std::memset(mStart + offset, 0, added);
        mEnd = mStart + size + added;
    } else {
        const std::uint64_t removed = static_cast<std::uint64_t>(-(delta + 1)) + 1;
        assert(removed <= size - offset && "insertEmptySpace: removed range outside the data");
        if (removed > size - offset)
            return;
        std::memmove(mStart + offset, mStart + offset + removed, size - offset - removed);
        mEnd = mStart + size - removed;
    }
    mPosition = mStart + (position < getBufferSize() ? position : getBufferSize());
}

void cPWFBuffer::initializeBuffer(const void* pattern, std::uint64_t n)
{
    if (mStart == nullptr || n == 0)
        return;
    const std::uint64_t size = getBufferSize();
    if (size < n)
        return;
    // Double the filled part with each copy: a handful of memcpy calls for any size.
    std::memcpy(mStart, pattern, n);
    std::uint64_t filled = n;
    const std::uint64_t whole = size / n * n;
    while (filled < whole) {
        const std::uint64_t piece = filled < whole - filled ? filled : whole - filled;
        std::memcpy(mStart + filled, mStart, piece);
        filled += piece;
    }
}

void cPWFBuffer::freeBuffer()
{
    std::free(mStart);
    mStart = mEnd = mPosition = nullptr;
    mAllocatedSize = 0;
}

void cPWFBuffer::printBuffer() const
{
    std::printf("allocated size == %llu\n", static_cast<unsigned long long>(mAllocatedSize));
    std::printf("size == %llu\n", static_cast<unsigned long long>(getBufferSize()));
    std::printf("position == %llu\n", static_cast<unsigned long long>(getBufferPosition()));
    const std::uint64_t size = getBufferSize();
    for (std::uint64_t i = 0; i < size; ++i) {
        std::printf("%02x ", mStart[i]);
        if (i % 16 == 15)
            std::printf("\n");
    }
    std::fflush(stdout);
}

}  // namespace pwf_1
