// A scanning position in the contents of a memory file (a mapped file or a string); part
// of the text-scanning base of the parsers.
#pragma once

#include <cstdint>

namespace qv3
{

// A position in memory-file contents: the first byte and the current byte. Compared by
// the current pointer; it counts no lines.
class cParserBaseMappedIterator
{
public:
    cParserBaseMappedIterator() = default;
    cParserBaseMappedIterator(const char* start, const char* current)
        : m_start(start), m_current(current)
    {}

    char operator*() const { return *m_current; }
    cParserBaseMappedIterator& operator++()
    {
        ++m_current;
        return *this;
    }

    bool operator==(const cParserBaseMappedIterator& other) const
    {
        return m_current == other.m_current;
    }
    bool operator<(const cParserBaseMappedIterator& other) const
    {
        return m_current < other.m_current;
    }

    const char* start() const { return m_start; }
    const char* data() const { return m_current; }
    std::uint64_t position() const { return static_cast<std::uint64_t>(m_current - m_start); }

private:
    const char* m_start = nullptr;
    const char* m_current = nullptr;
};

}  // namespace qv3
