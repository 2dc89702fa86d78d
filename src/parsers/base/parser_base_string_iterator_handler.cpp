// In-memory scanner input: copying, borrowing and whole-file reading.
#include "parsers/base/parser_base_string_iterator_handler.h"

#include <cassert>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace qv3
{

namespace
{

// Length of `text` without its trailing zero bytes.
std::size_t strippedLength(const std::string& text)
{
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == '\0')
        --n;
    return n;
}

// Closes a stdio stream when it goes out of scope.
struct cFileCloser
{
    std::FILE* file;
    ~cFileCloser()
    {
        if (file)
            std::fclose(file);
    }
};

}  // namespace

cParserBaseStringIteratorHandler::~cParserBaseStringIteratorHandler()
{
    freeData();
}

returnCode cParserBaseStringIteratorHandler::openTextFile(const std::string& path,
                                                          unsigned long long offset)
{
    return openImpl(path, offset, false);
}

returnCode cParserBaseStringIteratorHandler::openBinaryFile(const std::string& path,
                                                            unsigned long long offset)
{
    return openImpl(path, offset, true);
}

returnCode cParserBaseStringIteratorHandler::openImpl(const std::string& path,
                                                      unsigned long long offset, bool /*binary*/)
{
    // Both modes read the bytes unchanged: there is no newline translation on this platform.
    cFileCloser file{std::fopen(path.c_str(), "rb")};
    if (!file.file)
        return returnCode::file_not_found;
    // The size comes from the opened file itself, so the path text is interpreted once.
    struct stat info;
    if (::fstat(::fileno(file.file), &info) != 0)
        return returnCode::file_not_found;
    unsigned long long size = static_cast<unsigned long long>(info.st_size);
    if (size == 0 || offset > size)
        return returnCode::failed;  // nothing to scan
    unsigned long long n = size - offset;
    if (m_ownedCapacity < n + 4) {
        freeData();
        m_owned = new char[n + 4];
        m_ownedCapacity = n + 4;
    }
    m_data = m_owned;
    if (offset > 0 && ::fseeko(file.file, static_cast<off_t>(offset), SEEK_SET) != 0)
        return returnCode::file_not_found;
    unsigned long long got = 0;
    while (got < n) {
        std::size_t count = std::fread(m_owned + got, 1, n - got, file.file);
        if (count == 0)
            break;
        got += count;
    }
    // A read that delivered less (an error, or a file that shrank) ends the input early.
    size -= n - got;
    std::memcpy(m_owned + got, "\n\0\0\0", 4);
    m_heldBytes = got + 4;
    m_beginPosition = offset;
    m_endPosition = size;
    initIterators();
    return returnCode::ok;
}

void cParserBaseStringIteratorHandler::copyStringData(const std::string& text)
{
    std::size_t n = strippedLength(text);
    if (m_ownedCapacity < n + 2) {
        freeData();
        m_owned = new char[n + 2];
        m_ownedCapacity = n + 2;
    }
    if (n > 0)
        std::memcpy(m_owned, text.data(), n);
    m_owned[n] = '\n';
    m_owned[n + 1] = '\0';
    m_data = m_owned;
    m_heldBytes = n + 2;
    m_beginPosition = 0;
    m_endPosition = n;
    initIterators();
}

void cParserBaseStringIteratorHandler::useStringData(const std::string& text)
{
    freeData();
    std::size_t n = strippedLength(text);
    m_data = text.c_str();
    // The terminating zero byte of the string is the byte after the range.
    m_heldBytes = n + 1;
    m_beginPosition = 0;
    m_endPosition = n;
    initIterators();
}

void cParserBaseStringIteratorHandler::initIterators()
{
    m_begin = cParserBaseStringIterator(0, m_beginPosition, m_data);
    m_end = cParserBaseStringIterator(0, m_endPosition, nullptr);
}

void cParserBaseStringIteratorHandler::initIterators(unsigned long long begin,
                                                     unsigned long long end)
{
    assert(begin <= end && end - begin < m_heldBytes && "range beyond the bytes held");
    m_beginPosition = begin;
    m_endPosition = end;
    initIterators();
}

void cParserBaseStringIteratorHandler::freeData()
{
    if (m_ownedCapacity != 0)
        delete[] m_owned;
    m_owned = nullptr;
    m_ownedCapacity = 0;
    m_data = nullptr;
    m_heldBytes = 0;
}

void cParserBaseStringIteratorHandler::resize(unsigned long long size)
{
    if (m_ownedCapacity >= size)
        return;
    freeData();
    m_owned = new char[size];
    m_ownedCapacity = size;
}

}  // namespace qv3
