// A scanning position in bytes held in memory (a string or a whole file read into
// memory); part of the text-scanning base of the parsers.
#pragma once

#include <cstdint>

namespace qv3
{

// A scanning position in bytes held by a cParserBaseStringIteratorHandler (or in a string
// scanned in place). Compared by position only; the end iterator has no byte pointer and
// is never read through.
class cParserBaseStringIterator
{
public:
    cParserBaseStringIterator() = default;
    cParserBaseStringIterator(std::uint64_t line, std::uint64_t position, const char* pointer)
        : m_line(line), m_position(position), m_pointer(pointer)
    {}

    char operator*() const { return *m_pointer; }

    // Steps one byte; stepping onto a line feed counts one line (so CR LF counts once).
    cParserBaseStringIterator& operator++()
    {
        ++m_pointer;
        if (*m_pointer == '\n')
            ++m_line;
        ++m_position;
        return *this;
    }

    bool operator==(const cParserBaseStringIterator& other) const
    {
        return m_position == other.m_position;
    }
    bool operator<(const cParserBaseStringIterator& other) const
    {
        return m_position < other.m_position;
    }

    std::uint64_t line() const { return m_line; }
    std::uint64_t position() const { return m_position; }
    // Address of the current byte; null in an end iterator.
    const char* data() const { return m_pointer; }

private:
    std::uint64_t m_line = 0;
    std::uint64_t m_position = 0;
    const char* m_pointer = nullptr;
};

}  // namespace qv3
