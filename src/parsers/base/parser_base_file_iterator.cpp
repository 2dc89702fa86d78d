// File scanner input: loading, shifting and growing the window of a file read on demand.
#include "parsers/base/parser_base_file_iterator.h"

#include "base/logging/qv_logger.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace qv3
{

namespace
{

// Reads until `n` bytes have arrived or the stream gives nothing more.
unsigned long long readFully(std::FILE* file, char* target, unsigned long long n)
{
    unsigned long long got = 0;
    while (got < n) {
        std::size_t count = std::fread(target + got, 1, n - got, file);
        if (count == 0)
            break;
        got += count;
    }
    return got;
}

}  // namespace

// ---- iterator ------------------------------------------------------------------------

void cParserBaseFileIterator::skipNBytes(unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        ++*this;
}

void cParserBaseFileIterator::advanceBuffer()
{
    m_handler->advanceBuffer(m_position);
}

void cParserBaseFileIterator::advanceBuffer(cQvLogger& logger)
{
    m_handler->advanceBuffer(m_position, logger);
}

bool cParserBaseFileIterator::readNBytes(unsigned n, std::string& out)
{
    return m_handler->readNBytes(m_position, n, out);
}

bool cParserBaseFileIterator::readNBytes(unsigned n, char* out)
{
    return m_handler->readNBytes(m_position, n, out);
}

void cParserBaseFileIterator::watch() const
{
    if (m_handler)
        m_handler->watch(m_position);
}

// ---- handler -------------------------------------------------------------------------

cParserBaseFileIteratorHandler::cParserBaseFileIteratorHandler()
    : m_scratch(new char[16]), m_scratchCapacity(16)
{}

cParserBaseFileIteratorHandler::~cParserBaseFileIteratorHandler()
{
    closeFile();
    delete[] m_storage;
    delete[] m_scratch;
}

void cParserBaseFileIteratorHandler::closeFile()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

returnCode cParserBaseFileIteratorHandler::openTextFile(const std::string& path,
                                                        unsigned long long offset)
{
    return openImpl(path, offset, false);
}

returnCode cParserBaseFileIteratorHandler::openBinaryFile(const std::string& path,
                                                          unsigned long long offset)
{
    return openImpl(path, offset, true);
}

returnCode cParserBaseFileIteratorHandler::openImpl(const std::string& path,
                                                    unsigned long long offset, bool /*binary*/)
{
    closeFile();
    m_file = std::fopen(path.c_str(), "rb");
    if (!m_file)
        return returnCode::file_not_found;
    // The size comes from the opened file itself, so the path text is interpreted once.
    struct stat info;
    m_fileSize =
        ::fstat(::fileno(m_file), &info) == 0 ? static_cast<unsigned long long>(info.st_size) : 0;
    ::fseeko(m_file, static_cast<off_t>(offset), SEEK_SET);
    m_windowStart = m_keepPosition = m_loadedEnd = offset;
    m_exhausted = false;
    m_begin = cParserBaseFileIterator(0, offset, this);
    m_end = cParserBaseFileIterator(0, m_fileSize, nullptr);
    return returnCode::ok;
}

void cParserBaseFileIteratorHandler::moveKeptBytesTo(char* target)
{
    unsigned long long kept = m_loadedEnd - m_keepPosition;
    if (kept > 0)
        std::memmove(target, m_storage + (m_keepPosition - m_windowStart), kept);
    m_windowStart = m_keepPosition;
}

void cParserBaseFileIteratorHandler::readToBuffer(unsigned long long pos)
{
    if (m_file == nullptr || (pos >= m_windowStart && pos < m_loadedEnd))
        return;
    if (pos < m_windowStart) {
        // A position before the window was dropped already: read again from there rather
        // than hand out bytes that are no longer held.
        ::fseeko(m_file, static_cast<off_t>(pos), SEEK_SET);
        m_windowStart = m_keepPosition = m_loadedEnd = pos;
        m_exhausted = false;
    }
    unsigned long long endPos = m_end.position();
    if (m_exhausted || m_loadedEnd > endPos)
        return;

    unsigned long long room = m_storageSize - (m_loadedEnd - m_windowStart);
    if (room < m_blockSize) {
        if (m_storageSize - (m_loadedEnd - m_keepPosition) >= m_blockSize) {
            moveKeptBytesTo(m_storage);
        } else {
            unsigned long long newSize = m_storageSize + m_blockSize;
            if (m_storage == nullptr)
                newSize *= 2;
            char* grown = new char[newSize];
            moveKeptBytesTo(grown);
            delete[] m_storage;
            m_storage = grown;
            m_storageSize = newSize;
        }
        room = m_storageSize - (m_loadedEnd - m_windowStart);
    }

    char* target = m_storage + (m_loadedEnd - m_windowStart);
    unsigned long long rest = endPos - m_loadedEnd;
    if (room > rest) {
        unsigned long long count = readFully(m_file, target, rest);
        if (count == rest) {
            // The LF after the last byte counts as loaded: it is the byte at the end position.
            target[rest] = '\n';
            m_loadedEnd += rest + 1;
            m_exhausted = true;
        } else {
            m_loadedEnd += count;
            m_end = cParserBaseFileIterator(0, m_loadedEnd, nullptr);
        }
    } else {
        unsigned long long count = readFully(m_file, target, room);
        m_loadedEnd += count;
        // A file that ended early (it shrank, or a read failed) ends the input there.
        if (count < room)
            m_end = cParserBaseFileIterator(0, m_loadedEnd, nullptr);
    }
}

char cParserBaseFileIteratorHandler::getCharAfterLoad(unsigned long long pos)
{
    for (;;) {
        if (pos >= m_windowStart && pos < m_loadedEnd)
            return m_storage[pos - m_windowStart];
        if (m_file == nullptr)
            return '\0';
        if (pos >= m_windowStart && (m_exhausted || m_loadedEnd > m_end.position()))
            return '\0';  // beyond the LF that follows the end
        readToBuffer(pos);
    }
}

void cParserBaseFileIteratorHandler::advanceBuffer(unsigned long long pos)
{
    // Bytes before the window are gone already; the keep position never goes below it.
    m_keepPosition = std::max(pos, m_windowStart);
    if (pos > m_loadedEnd && m_file != nullptr) {
        ::fseeko(m_file, static_cast<off_t>(pos), SEEK_SET);
        m_windowStart = m_loadedEnd = pos;
        m_exhausted = false;
    }
}

void cParserBaseFileIteratorHandler::advanceBuffer(unsigned long long pos, cQvLogger& logger)
{
    if (pos < m_keepPosition)
        logger.noclMsg("Bad advance buffer !");
    advanceBuffer(pos);
}

bool cParserBaseFileIteratorHandler::readNBytes(unsigned long long pos, unsigned n, char* out)
{
    unsigned long long last = pos + n;
    if (m_file == nullptr || last > m_end.position() || pos < m_windowStart)
        return false;
    while (m_loadedEnd < last && !m_exhausted) {
        unsigned long long before = m_loadedEnd;
        readToBuffer(m_loadedEnd);
        if (m_loadedEnd == before && m_end.position() < last)
            break;
    }
    if (pos < m_windowStart || last > m_loadedEnd || last > m_end.position())
        return false;
    if (n > 0)
        std::memcpy(out, m_storage + (pos - m_windowStart), n);
    return true;
}

bool cParserBaseFileIteratorHandler::readBytesAt(unsigned long long pos, unsigned n,
                                                 char* out) const
{
    if (m_file == nullptr || pos > m_end.position() || n > m_end.position() - pos)
        return false;
    // pread leaves the descriptor's offset, and so the stream's reading, untouched.
    const int descriptor = ::fileno(m_file);
    unsigned got = 0;
    while (got < n) {
        const ssize_t count =
            ::pread(descriptor, out + got, n - got, static_cast<off_t>(pos + got));
        if (count <= 0)
            return false;
        got += static_cast<unsigned>(count);
    }
    return true;
}

bool cParserBaseFileIteratorHandler::readNBytes(unsigned long long pos, unsigned n,
                                                std::string& out)
{
    std::string bytes(n, '\0');
    if (!readNBytes(pos, n, bytes.data()))
        return false;
    out.swap(bytes);
    return true;
}

void cParserBaseFileIteratorHandler::resize(unsigned long long size)
{
    if (size <= m_storageSize)
        return;
    if (m_storage == nullptr)
        size *= 2;
    char* grown = new char[size];
    moveKeptBytesTo(grown);
    delete[] m_storage;
    m_storage = grown;
    m_storageSize = size;
}

void cParserBaseFileIteratorHandler::shiftBuffer()
{
    if (m_storage)
        moveKeptBytesTo(m_storage);
}

bool cParserBaseFileIteratorHandler::endOfFile() const
{
    return m_file == nullptr || std::feof(m_file);
}

std::string cParserBaseFileIteratorHandler::pchar(char c) const
{
    static const char digits[] = "0123456789abcdef";
    unsigned char b = static_cast<unsigned char>(c);
    return std::string{digits[b >> 4], digits[b & 15]};
}

char* cParserBaseFileIteratorHandler::scratch(unsigned size)
{
    if (size > m_scratchCapacity) {
        delete[] m_scratch;
        m_scratch = new char[size];
        m_scratchCapacity = size;
    }
    m_scratchUsed = size;
    return m_scratch;
}

}  // namespace qv3
