// Byte buffer of the settings store: growth, reads and writes at the read position or at
// an offset, padding, check sums and diagnosis output.
#include "settings/data_base_buffer.h"

#include "base/core/logged_exception.h"

#include <algorithm>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <limits>
#include <new>

namespace qv3
{

namespace
{

constexpr uint64_t growthStep = 128;

// Sum of bytes taken as signed 8-bit values, in 64-bit two's complement.
uint64_t signedByteSum(const char* from, const char* to)
{
    int64_t sum = 0;
    for (const char* p = from; p < to; ++p)
        sum += static_cast<int8_t>(*p);
    return static_cast<uint64_t>(sum);
}

uint64_t checkedAdd(uint64_t a, uint64_t b)
{
    if (b > std::numeric_limits<uint64_t>::max() - a)
        throw std::bad_alloc();
    return a + b;
}

}  // namespace

cDataBaseBuffer::cDataBaseBuffer(const cDataBaseBuffer& other)
{
    copyFrom(other);
}

cDataBaseBuffer::cDataBaseBuffer(cDataBaseBuffer&& other) noexcept
    : dataStart(other.dataStart), dataEnd(other.dataEnd), readPosition(other.readPosition),
      allocatedSize(other.allocatedSize)
{
    other.dataStart = other.dataEnd = other.readPosition = nullptr;
    other.allocatedSize = 0;
}

cDataBaseBuffer& cDataBaseBuffer::operator=(const cDataBaseBuffer& other)
{
    if (this != &other) {
        freeBuffer();
        copyFrom(other);
    }
    return *this;
}

cDataBaseBuffer& cDataBaseBuffer::operator=(cDataBaseBuffer&& other) noexcept
{
    if (this != &other) {
        freeBuffer();
        dataStart = other.dataStart;
        dataEnd = other.dataEnd;
        readPosition = other.readPosition;
        allocatedSize = other.allocatedSize;
        other.dataStart = other.dataEnd = other.readPosition = nullptr;
        other.allocatedSize = 0;
    }
    return *this;
}

cDataBaseBuffer::~cDataBaseBuffer()
{
    freeBuffer();
}

void cDataBaseBuffer::copyFrom(const cDataBaseBuffer& other)
{
    if (other.allocatedSize == 0)
        return;
    dataStart = new char[other.allocatedSize]();
    allocatedSize = other.allocatedSize;
    const uint64_t size = other.getSize();
    if (size > 0)
        std::memcpy(dataStart, other.dataStart, size);
    dataEnd = dataStart + size;
    readPosition = dataStart + other.getReadOffset();
}

uint64_t cDataBaseBuffer::resizeBuffer(uint64_t n)
{
    if (n <= allocatedSize)
        return allocatedSize;
    const uint64_t rounded = checkedAdd(n / growthStep * growthStep, growthStep);
    const uint64_t newSize = std::max(rounded, checkedAdd(allocatedSize, growthStep));
    if (newSize > std::numeric_limits<size_t>::max())
        throw std::bad_alloc();
    char* block = new char[newSize]();
    const uint64_t size = getSize();
    const uint64_t readOffset = getReadOffset();
    if (size > 0)
        std::memcpy(block, dataStart, size);
    delete[] dataStart;
    dataStart = block;
    dataEnd = block + size;
    readPosition = block + readOffset;
    allocatedSize = newSize;
    return allocatedSize;
}

uint64_t cDataBaseBuffer::enlargeBuffer(uint64_t n)
{
    return resizeBuffer(checkedAdd(getSize(), n));
}

void cDataBaseBuffer::freeBuffer()
{
    delete[] dataStart;
    dataStart = dataEnd = readPosition = nullptr;
    allocatedSize = 0;
}

void cDataBaseBuffer::put(const void* bytes, uint64_t n)
{
    if (n == 0)
        return;
    enlargeBuffer(n);
    std::memcpy(dataEnd, bytes, n);
    dataEnd += n;
}

void cDataBaseBuffer::get(void* bytes, uint64_t n)
{
    if (n > getRemainingSize())
        throw cSqliteDataBaseException("cDataBaseBuffer: read buffer exceeded");
    if (n == 0)
        return;
    std::memcpy(bytes, readPosition, n);
    readPosition += n;
}

void cDataBaseBuffer::clear()
{
    dataEnd = readPosition = dataStart;
}

void cDataBaseBuffer::setSize(uint64_t n)
{
    resizeBuffer(n);
    const uint64_t readOffset = std::min(getReadOffset(), n);
    dataEnd = dataStart + n;
    readPosition = dataStart + readOffset;
}

void cDataBaseBuffer::setBufferString(const std::string& text)
{
    clear();
    put(text.data(), text.size());
}

std::string cDataBaseBuffer::getBufferAsString() const
{
    return std::string(dataStart, dataEnd);
}

std::string cDataBaseBuffer::getCurrentBufferAsString() const
{
    return std::string(readPosition, dataEnd);
}

void cDataBaseBuffer::skip(uint64_t n)
{
    readPosition += std::min(n, getRemainingSize());
}

void cDataBaseBuffer::putAtPos(uint64_t offset, const void* bytes, uint64_t n)
{
    if (n == 0)
        return;
    resizeBuffer(checkedAdd(offset, n));
    std::memcpy(dataStart + offset, bytes, n);
}

bool cDataBaseBuffer::getAtPos(uint64_t offset, void* bytes, uint64_t n) const
{
    const uint64_t size = getSize();
    if (offset > size || n > size - offset)
        return false;
    if (n > 0)
        std::memcpy(bytes, dataStart + offset, n);
    return true;
}

uint64_t cDataBaseBuffer::pad(uint64_t n)
{
    if (n == 0)
        return 0;
    const uint64_t remainder = getSize() % n;
    if (remainder != 0) {
        const uint64_t fill = n - remainder;
        enlargeBuffer(fill);
        std::memset(dataEnd, 0, fill);
        dataEnd += fill;
    }
    return remainder;
}

void cDataBaseBuffer::shiftBuffer(uint64_t n)
{
    const uint64_t size = getSize();
    if (n >= size) {
        clear();
        return;
    }
    const uint64_t readOffset = getReadOffset();
    std::memmove(dataStart, dataStart + n, size - n);
    dataEnd -= n;
    readPosition = readOffset > n ? dataStart + (readOffset - n) : dataStart;
}

uint64_t cDataBaseBuffer::computeCheckSum() const
{
    return signedByteSum(dataStart, dataEnd);
}

uint64_t cDataBaseBuffer::computeCheckSum(uint64_t offset) const
{
    if (offset >= getSize())
        return 0;
    return signedByteSum(dataStart + offset, dataEnd);
}

void cDataBaseBuffer::piof(std::ostream& out) const
{
    out << "allocated size == " << std::dec << allocatedSize << '\n'
        << "size == " << getSize() << '\n'
        << "position == " << getReadOffset() << '\n';
}

void cDataBaseBuffer::pi() const
{
    piof(std::cout);
}

void cDataBaseBuffer::ppof(std::ostream& out) const
{
    piof(out);
    const uint64_t size = getSize();
    out << std::hex << std::nouppercase;
    for (uint64_t i = 0; i < size; ++i) {
        out << static_cast<unsigned>(static_cast<unsigned char>(dataStart[i])) << ' ';
        if ((i + 1) % 16 == 0)
            out << '\n';
    }
    out << '\n' << std::dec;
}

void cDataBaseBuffer::pp() const
{
    ppof(std::cout);
}

}  // namespace qv3
