// Scanner input over a file read on demand: the file iterator and the handler that keeps a
// sliding, growing window of the file in 1024-byte blocks. Part of the text-scanning base.
#pragma once

#include "base/core/return_code.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace qv3
{

class cParserBaseFileIteratorHandler;
class cQvLogger;

// A 64-bit position in a file served by a cParserBaseFileIteratorHandler. Compared by
// position only; the end iterator has no handler and is never read through.
class cParserBaseFileIterator
{
public:
    cParserBaseFileIterator() = default;
    cParserBaseFileIterator(std::uint64_t line, std::uint64_t position,
                            cParserBaseFileIteratorHandler* handler)
        : m_line(line), m_position(position), m_handler(handler)
    {}

    inline char operator*() const;
    // Steps one byte; stepping onto a line feed counts one line.
    inline cParserBaseFileIterator& operator++();

    bool operator==(const cParserBaseFileIterator& other) const
    {
        return m_position == other.m_position;
    }
    bool operator<(const cParserBaseFileIterator& other) const
    {
        return m_position < other.m_position;
    }

    // operator++ n times, counting the line feeds passed over.
    void skipNBytes(unsigned n);
    // Lets the handler drop the bytes before this position; readers call it once a record
    // is finished. The logging form reports a position before the previous one.
    void advanceBuffer();
    void advanceBuffer(cQvLogger& logger);
    // Copies n bytes from this position on without moving; false (nothing copied) when
    // the file does not hold them.
    [[nodiscard]] bool readNBytes(unsigned n, std::string& out);
    [[nodiscard]] bool readNBytes(unsigned n, char* out);
    // Pointer into the window at this position, without loading; valid until the next load.
    inline const char* data() const;
    void watch() const;

    std::uint64_t line() const { return m_line; }
    std::uint64_t position() const { return m_position; }
    cParserBaseFileIteratorHandler* handler() const { return m_handler; }

private:
    std::uint64_t m_line = 0;
    std::uint64_t m_position = 0;
    cParserBaseFileIteratorHandler* m_handler = nullptr;
};

// Owns the open file and the window of loaded bytes behind file iterators. The byte at
// the end position reads as LF and every byte after it as zero, so scanners may look one
// byte past the end.
class cParserBaseFileIteratorHandler
{
public:
    cParserBaseFileIteratorHandler();
    ~cParserBaseFileIteratorHandler();
    cParserBaseFileIteratorHandler(const cParserBaseFileIteratorHandler&) = delete;
    cParserBaseFileIteratorHandler& operator=(const cParserBaseFileIteratorHandler&) = delete;

    // Opens `path` for reading from `offset` on. Returns ok, or file_not_found when the
    // file cannot be opened. An empty file, or an offset beyond the end, gives an empty
    // input.
    returnCode openTextFile(const std::string& path, unsigned long long offset);
    returnCode openBinaryFile(const std::string& path, unsigned long long offset);
    returnCode openImpl(const std::string& path, unsigned long long offset, bool binary);

    // The byte at `pos`, loading the window when needed. Positions that the file does not
    // hold read as zero (the end position itself as LF).
    char getCharAtPosition(unsigned long long pos)
    {
        unsigned long long index = pos - m_windowStart;  // wraps for pos before the window
        if (index < m_loadedEnd - m_windowStart)
            return m_storage[index];
        return getCharAfterLoad(pos);
    }
    // Makes sure the byte at `pos` is loaded (at most one read of the file).
    void readToBuffer(unsigned long long pos);
    // Bytes before `pos` may be dropped at the next load; a position beyond the loaded
    // bytes moves the file there. The logging form reports a position that goes back.
    void advanceBuffer(unsigned long long pos);
    void advanceBuffer(unsigned long long pos, cQvLogger& logger);
    [[nodiscard]] bool readNBytes(unsigned long long pos, unsigned n, char* out);
    [[nodiscard]] bool readNBytes(unsigned long long pos, unsigned n, std::string& out);
    // Copies n bytes at any position of the file straight from the file: the window, the
    // read position and every iterator stay as they are (for readers that sample values
    // far ahead of their scanning position). False when the file does not hold them all.
    [[nodiscard]] bool readBytesAt(unsigned long long pos, unsigned n, char* out) const;
    const char* getDataAtPosition(unsigned long long pos) const
    {
        return m_storage + (pos - m_windowStart);
    }
    // Grows the storage to `size` bytes when it is smaller, keeping the bytes from the keep
    // position on.
    void resize(unsigned long long size);
    // Moves the bytes from the keep position on to the start of the storage.
    void shiftBuffer();
    bool endOfFile() const;

    // Debugging aids.
    std::string pchar(char c) const;
    void watch(unsigned long long) const {}
    void printNBytes(unsigned, unsigned long long) const {}

    cParserBaseFileIterator& begin() { return m_begin; }
    const cParserBaseFileIterator& end() const { return m_end; }

    std::FILE* file() const { return m_file; }
    unsigned long long fileSize() const { return m_fileSize; }
    unsigned long long storageSize() const { return m_storageSize; }
    unsigned long long windowStart() const { return m_windowStart; }
    unsigned long long keepPosition() const { return m_keepPosition; }
    unsigned long long loadedEnd() const { return m_loadedEnd; }
    unsigned blockSize() const { return m_blockSize; }
    // Scratch bytes for readers that assemble multi-byte values (16 bytes at first).
    char* scratch(unsigned size);

private:
    char getCharAfterLoad(unsigned long long pos);
    void closeFile();
    void moveKeptBytesTo(char* target);

    std::FILE* m_file = nullptr;
    char* m_scratch = nullptr;
    unsigned m_scratchUsed = 0;
    unsigned m_scratchCapacity = 0;
    unsigned long long m_fileSize = 0;
    cParserBaseFileIterator m_begin;
    cParserBaseFileIterator m_end;
    char* m_storage = nullptr;
    unsigned long long m_storageSize = 0;
    unsigned long long m_windowStart = 0;
    unsigned long long m_keepPosition = 0;
    unsigned long long m_loadedEnd = 0;
    unsigned m_blockSize = 1024;
    // Set once the file has nothing more to give: the LF after the end is loaded, or a
    // read came back short. No further reads are made then.
    bool m_exhausted = false;
};

inline char cParserBaseFileIterator::operator*() const
{
    return m_handler->getCharAtPosition(m_position);
}

inline cParserBaseFileIterator& cParserBaseFileIterator::operator++()
{
    ++m_position;
    if (m_handler->getCharAtPosition(m_position) == '\n')
        ++m_line;
    return *this;
}

inline const char* cParserBaseFileIterator::data() const
{
    return m_handler->getDataAtPosition(m_position);
}

}  // namespace qv3
