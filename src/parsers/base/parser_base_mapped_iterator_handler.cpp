// Mapped scanner input: iterators over the contents of the handler's memory file.
#include "parsers/base/parser_base_mapped_iterator_handler.h"

#include <cstring>

namespace qv3
{

cParserBaseMappedIteratorHandler::~cParserBaseMappedIteratorHandler()
{
    m_memoryFile.closeFile();
}

returnCode cParserBaseMappedIteratorHandler::openFile(const std::string& path)
{
    if (!m_memoryFile.openFile(path)) {
        initIterators();
        return returnCode::failed;
    }
    initIterators();
    return returnCode::ok;
}

void cParserBaseMappedIteratorHandler::useStringData(const std::string& text)
{
    m_memoryFile.useStringData(text);
    initIterators();
}

void cParserBaseMappedIteratorHandler::copyStringData(const std::string& text)
{
    m_memoryFile.copyStringData(text);
    initIterators();
}

bool cParserBaseMappedIteratorHandler::readBytesAt(unsigned long long pos, unsigned n,
                                                   char* out) const
{
    const unsigned long long size = m_memoryFile.data != nullptr ? m_memoryFile.size : 0;
    if (pos > size || n > size - pos)
        return false;
    if (n > 0)
        std::memcpy(out, m_memoryFile.data + pos, n);
    return true;
}

void cParserBaseMappedIteratorHandler::initIterators()
{
    const char* first = m_memoryFile.data;
    m_begin = cParserBaseMappedIterator(first, first);
    m_end = cParserBaseMappedIterator(first, first ? first + m_memoryFile.size : first);
}

}  // namespace qv3
