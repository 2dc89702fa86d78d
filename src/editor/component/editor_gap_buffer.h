// cEditorGapBuffer: the bytes of an editor document (or their style bytes) in one array
// with a gap at the last edit, so that typing moves little memory.
#pragma once

#include <cstddef>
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
    // The whole text as one array with a zero byte after it: the gap moves to the end.
    // Valid until the next change.
    const char* contiguous();
    // Room for count bytes at the end, to be filled in place (a file read straight into
    // the buffer) and then kept with commitAtEnd.
    char* appendArea(long long count);
    void commitAtEnd(long long count);
    void clear();
    // Bytes allocated for the buffer, gap included.
    long long allocated() const { return capacity; }

private:
    struct cBlockRelease
    {
        void operator()(char* block) const noexcept;
    };

    void moveGap(long long position);
    void makeRoom(long long count);

    std::unique_ptr<char, cBlockRelease> data;
    long long capacity = 0;
    long long gapStart = 0;
    long long gapLength = 0;
};

}  // namespace qv3
