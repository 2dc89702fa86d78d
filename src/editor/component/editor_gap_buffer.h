// cEditorGapBuffer: the bytes of an editor document (or their style bytes) in one array
// with a gap at the last edit, so that typing moves little memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace qv3
{

// Positions are byte offsets 0 to length(). Positions outside the text are a programmer's
// mistake (asserted). Growing may throw std::bad_alloc like any container. Large buffers lie
// on huge pages: filling a fresh 100 MB takes a page fault per 4 KiB otherwise.
class cEditorGapBuffer
{
public:
    cEditorGapBuffer() = default;
    cEditorGapBuffer(const cEditorGapBuffer&) = delete;
    cEditorGapBuffer& operator=(const cEditorGapBuffer&) = delete;

    long long length() const { return capacity - gapLength; }
    unsigned char at(long long position) const
    {
        return static_cast<unsigned char>(
            data.get()[position < gapStart ? position : position + gapLength]);
    }
    void insert(long long position, const char* bytes, long long count);
    void insertFill(long long position, char value, long long count);
    void erase(long long position, long long count);
    // Overwrites count bytes from position with one value (style runs).
    void fill(long long position, char value, long long count);
    void overwrite(long long position, const char* bytes, long long count);
    // Overwrites count bytes from position with bytes in one pass that writes only from the
    // first byte that differs to the last; false when none differs, else first and last are
    // their offsets in bytes (a lexer's block of styles, mostly as they were on a restyle).
    bool overwriteChanged(long long position, const char* bytes, long long count, long long& first,
                          long long& last);
    // Sets count bytes from position to value in one pass; true when any of them changed
    // (a lexer's style runs, millions of a few bytes each: a short run on one side of the gap
    // is done here).
    bool fillChanged(long long position, char value, long long count)
    {
        if (count <= 16 && (position >= gapStart || position + count <= gapStart)) {
            char* bytes = data.get() + position + (position >= gapStart ? gapLength : 0);
            return fillBytesChanged(bytes, value, count) != 0;
        }
        return fillChangedAcrossGap(position, value, count);
    }
    void swapWith(cEditorGapBuffer& other) noexcept;
    // The bytes as two arrays, before the gap and after it (either may be empty); valid until
    // the next change.
    void segments(const char*& first, long long& firstLength, const char*& second,
                  long long& secondLength) const
    {
        first = data.get();
        firstLength = gapStart;
        second = data.get() + gapStart + gapLength;
        secondLength = capacity - gapStart - gapLength;
    }
    // Copies count bytes from position into out.
    void copyOut(long long position, long long count, char* out) const;
    // The whole text as one array with a zero byte after it: the gap moves to the nearer end
    // of the text. Valid until the next change.
    const char* contiguous();
    // Room for count bytes at the end, to be filled in place (a file read straight into
    // the buffer) and then kept with commitAtEnd.
    char* appendArea(long long count);
    void commitAtEnd(long long count);
    void clear();
    // Room for count more bytes, so that inserting them allocates nothing.
    void reserve(long long count) { makeRoom(count); }
    // Bytes allocated for the buffer, gap included.
    long long allocated() const { return capacity; }

private:
    struct cBlockRelease
    {
        void operator()(char* block) const noexcept;
    };

    // Sets count bytes to value, eight at a time; the bits of the bytes that changed.
    static uint64_t fillBytesChanged(char* bytes, char value, long long count)
    {
        const uint64_t pattern = 0x0101010101010101ULL * static_cast<unsigned char>(value);
        uint64_t differs = 0;
        long long i = 0;
        for (; i + 8 <= count; i += 8) {
            uint64_t old = 0;
            std::memcpy(&old, bytes + i, 8);
            differs |= old ^ pattern;
            std::memcpy(bytes + i, &pattern, 8);
        }
        for (; i < count; ++i) {
            differs |= static_cast<unsigned char>(bytes[i] ^ value);
            bytes[i] = value;
        }
        return differs;
    }
    void moveGap(long long position);
    bool fillChangedAcrossGap(long long position, char value, long long count);
    void makeRoom(long long count);

    std::unique_ptr<char, cBlockRelease> data;
    long long capacity = 0;
    long long gapStart = 0;
    long long gapLength = 0;
};

}  // namespace qv3
