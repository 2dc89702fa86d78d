// Growable byte buffer with a separate read position: the bytes of one settings record,
// and a plain send and receive buffer for transports (settings store).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace qv3
{

// Owns its storage. The data are the bytes from the start to the write end; reads take
// bytes from the read position onwards. Storage grows in steps of at least 128 bytes and
// never shrinks until freeBuffer(); bytes beyond the data are zero right after growing.
// A copy holds a copy of the data bytes and the same read offset.
class cDataBaseBuffer
{
public:
    cDataBaseBuffer() = default;
    cDataBaseBuffer(const cDataBaseBuffer& other);
    cDataBaseBuffer(cDataBaseBuffer&& other) noexcept;
    cDataBaseBuffer& operator=(const cDataBaseBuffer& other);
    cDataBaseBuffer& operator=(cDataBaseBuffer&& other) noexcept;
    ~cDataBaseBuffer();

    // Appends n bytes at the write end, growing the storage as needed.
    void put(const void* bytes, uint64_t n);
    // Copies the next n bytes to `bytes` and advances the read position. Throws
    // cSqliteDataBaseException ("cDataBaseBuffer: read buffer exceeded") when fewer than
    // n unread bytes remain; the read position then stays where it was.
    void get(void* bytes, uint64_t n);

    // Empties the data; the storage is kept.
    void clear();
    // Makes the storage hold at least n bytes; returns the allocated size.
    uint64_t resizeBuffer(uint64_t n);
    // Makes the storage hold the data size plus n bytes; returns the allocated size.
    uint64_t enlargeBuffer(uint64_t n);
    // Releases the storage; the buffer is empty with nothing allocated afterwards.
    void freeBuffer();

    void setBufferString(const std::string& text);
    std::string getBufferAsString() const;
    // The unread bytes, from the read position to the write end.
    std::string getCurrentBufferAsString() const;

    // Advances the read position by n, but never past the write end.
    void skip(uint64_t n);
    // Copies n bytes to the given offset, growing the storage to offset + n; the data
    // size does not change.
    void putAtPos(uint64_t offset, const void* bytes, uint64_t n);
    // Copies n bytes from the given offset when offset + n lies within the data and
    // answers true; copies nothing and answers false otherwise. The read position stays.
    [[nodiscard]] bool getAtPos(uint64_t offset, void* bytes, uint64_t n) const;
    // Appends zero bytes until the data size is a multiple of n; returns the remainder
    // of the data size divided by n as it was before (0 for n == 0, which adds nothing).
    uint64_t pad(uint64_t n);
    // Removes the first n data bytes, moving the rest to the start.
    void shiftBuffer(uint64_t n);
    // Sum of the data bytes taken as signed 8-bit values, from the start or from the
    // given offset (0 when the offset is at or past the write end).
    uint64_t computeCheckSum() const;
    uint64_t computeCheckSum(uint64_t offset) const;

    // Access for code that fills the storage itself (receive into the free space after
    // enlargeBuffer, then setSize). setSize grows the storage when needed and keeps the
    // read position within the data; it does not touch any byte.
    char* getData() { return dataStart; }
    const char* getData() const { return dataStart; }
    uint64_t getSize() const { return static_cast<uint64_t>(dataEnd - dataStart); }
    void setSize(uint64_t n);
    uint64_t getReadOffset() const { return static_cast<uint64_t>(readPosition - dataStart); }
    uint64_t getRemainingSize() const { return static_cast<uint64_t>(dataEnd - readPosition); }
    uint64_t getAllocatedSize() const { return allocatedSize; }

    // Diagnosis output: sizes (piof, pi) and sizes with the data bytes (ppof, pp).
    void piof(std::ostream& out) const;
    void pi() const;
    void ppof(std::ostream& out) const;
    void pp() const;

protected:
    char* dataStart = nullptr;
    char* dataEnd = nullptr;
    char* readPosition = nullptr;
    uint64_t allocatedSize = 0;

private:
    void copyFrom(const cDataBaseBuffer& other);
};

}  // namespace qv3
