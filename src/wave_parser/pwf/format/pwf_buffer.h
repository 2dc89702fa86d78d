// Growable byte buffer with a read position: the storage under every PWF record, data
// block and file-server message (portable waveform file format).
#pragma once

#include <cstdint>

namespace pwf_1
{

// Owns its storage. The data are the bytes from the start to the end pointer; `get`
// reads from the read position on. Bytes between the data's end and the capacity are
// zero right after the storage grew. A copy owns a copy of the data with the same size
// and read offset. Not thread-safe.
class cPWFBuffer
{
public:
    cPWFBuffer() = default;
    cPWFBuffer(const cPWFBuffer& other);
    cPWFBuffer(cPWFBuffer&& other) noexcept;
    cPWFBuffer& operator=(const cPWFBuffer& other);
    cPWFBuffer& operator=(cPWFBuffer&& other) noexcept;
    ~cPWFBuffer();

    // Appends n bytes. Below 4 KiB the storage grows in the 128-byte steps of
    // resizeBuffer; above, by at least half its capacity, so long appends stay linear.
    void put(const void* data, std::uint64_t n);
    // Copies n bytes from the read position and advances it; false, with nothing copied
    // and the position unchanged, when fewer than n bytes remain.
    bool get(void* target, std::uint64_t n);
    // Moves the read position n bytes on, but never past the end of the data.
    void advanceBuffer(std::uint64_t n);

    std::uint64_t getBufferSize() const { return static_cast<std::uint64_t>(mEnd - mStart); }
    std::uint64_t getBufferPosition() const
    {
        return static_cast<std::uint64_t>(mPosition - mStart);
    }
    // Bytes from the read position to the end of the data.
    std::uint64_t getRemainingSize() const { return static_cast<std::uint64_t>(mEnd - mPosition); }
    std::uint64_t getAllocatedSize() const { return mAllocatedSize; }
    // The storage (null while nothing is allocated) and the byte at the read position.
    std::uint8_t* getBufferStart() { return mStart; }
    const std::uint8_t* getBufferStart() const { return mStart; }
    const std::uint8_t* getBufferPositionPointer() const { return mPosition; }

    // Size 0, read position at the start; the storage stays.
    void clear();
    // Makes the capacity at least n: the next multiple of 128 strictly above n, and at
    // least the old capacity plus 128. Size, position and data stay.
    void resizeBuffer(std::uint64_t n);
    void enlargeBuffer(std::uint64_t n) { resizeBuffer(getBufferSize() + n); }
    // The size becomes n; bytes added at the end are zero.
    void setBufferSize(std::uint64_t n);
    // The n bytes that the caller wrote straight into the storage behind the data (after
    // resizeBuffer, at getBufferStart() + getBufferSize()) become data, without being
    // cleared; n is cut to the free capacity.
    void acceptWrittenBytes(std::uint64_t n);
    // Overwrites n bytes at offset when offset + n lies strictly below the capacity;
    // otherwise does nothing. The size stays.
    void putAtPosition(std::uint64_t offset, const void* data, std::uint64_t n);
    // Drops the first n bytes; the read position moves back with the data (to the start
    // when it lay in the dropped bytes).
    void shiftBuffer(std::uint64_t n);
    // delta > 0 inserts delta zero bytes at offset, delta < 0 removes -delta bytes there.
    // The offset and a removed range must lie inside the data (checked by assertion;
    // outside it nothing happens).
    void insertEmptySpace(std::uint64_t offset, std::int64_t delta);
    // Fills the data from the start with whole copies of the n-byte pattern; a tail
    // shorter than n stays as it was.
    void initializeBuffer(const void* pattern, std::uint64_t n);
    // Releases the storage.
    void freeBuffer();
    // Sizes and bytes in hexadecimal on standard output.
    void printBuffer() const;

private:
    void copyFrom(const cPWFBuffer& other);
    void growForAppend(std::uint64_t newSize);

    std::uint8_t* mStart = nullptr;
    std::uint8_t* mEnd = nullptr;
    std::uint8_t* mPosition = nullptr;
    std::uint64_t mAllocatedSize = 0;
};

}  // namespace pwf_1
