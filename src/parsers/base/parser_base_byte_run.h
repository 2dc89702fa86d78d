// The bytes ahead of a scanning position that lie one after another in memory, for
// readers that take a run of bytes at once (numbers read in place); part of the
// text-scanning base of the parsers.
#pragma once

#include "parsers/base/parser_base_file_iterator.h"
#include "parsers/base/parser_base_mapped_iterator.h"
#include "parsers/base/parser_base_string_iterator.h"

#include <algorithm>
#include <cstddef>

namespace qv3::parserBase
{

// Bytes from a position on that lie one after another in memory, before the end.
struct cByteRun
{
    const char* first = nullptr;
    std::size_t length = 0;
    bool reachesEnd = false;  // the run ends at the end of the input, not of a window
};

inline cByteRun byteRun(const cParserBaseStringIterator& pos, const cParserBaseStringIterator& end)
{
    return {pos.data(), static_cast<std::size_t>(end.position() - pos.position()), true};
}
inline cByteRun byteRun(const cParserBaseMappedIterator& pos, const cParserBaseMappedIterator& end)
{
    return {pos.data(), static_cast<std::size_t>(end.data() - pos.data()), true};
}
// File input: the loaded bytes of the window; `pos` has been read, so it is loaded.
inline cByteRun byteRun(const cParserBaseFileIterator& pos, const cParserBaseFileIterator& end)
{
    const cParserBaseFileIteratorHandler* handler = pos.handler();
    unsigned long long at = pos.position();
    if (!handler || at < handler->windowStart() || at >= handler->loadedEnd() ||
        at >= end.position())
        return {};
    unsigned long long limit = std::min<unsigned long long>(handler->loadedEnd(), end.position());
    return {handler->getDataAtPosition(at), static_cast<std::size_t>(limit - at),
            limit == end.position()};
}

// `pos` moved n bytes on, over bytes that hold no line feed.
inline cParserBaseStringIterator advancedBy(const cParserBaseStringIterator& pos, std::size_t n)
{
    return cParserBaseStringIterator(pos.line(), pos.position() + n, pos.data() + n);
}
inline cParserBaseMappedIterator advancedBy(const cParserBaseMappedIterator& pos, std::size_t n)
{
    return cParserBaseMappedIterator(pos.start(), pos.data() + n);
}
inline cParserBaseFileIterator advancedBy(const cParserBaseFileIterator& pos, std::size_t n)
{
    return cParserBaseFileIterator(pos.line(), pos.position() + n, pos.handler());
}

}  // namespace qv3::parserBase
