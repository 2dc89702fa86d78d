// Owner of the memory file (a mapped file or a string) that mapped iterators walk; part
// of the text-scanning base of the parsers.
#pragma once

#include "base/buffers/qv_memory_file.h"
#include "base/core/return_code.h"
#include "parsers/base/parser_base_mapped_iterator.h"

#include <string>

namespace qv3
{

// Owns a cQvMemoryFile and hands out iterators over its contents. Bytes after the
// contents read as zero (a copied string ends in LF, then zero).
class cParserBaseMappedIteratorHandler
{
public:
    cParserBaseMappedIteratorHandler() = default;
    ~cParserBaseMappedIteratorHandler();
    cParserBaseMappedIteratorHandler(const cParserBaseMappedIteratorHandler&) = delete;
    cParserBaseMappedIteratorHandler& operator=(const cParserBaseMappedIteratorHandler&) = delete;

    // Maps the file. Returns ok, or failed when the file is missing, empty or cannot be
    // mapped.
    returnCode openFile(const std::string& path);
    // Scans `text` in place; it must outlive the handler's use and stay unchanged.
    void useStringData(const std::string& text);
    // Scans a copy of `text` followed by LF (inside the range) and a zero byte.
    void copyStringData(const std::string& text);

    // Copies n bytes at position pos of the contents without moving any iterator; false
    // (nothing copied) when the contents do not hold them all.
    [[nodiscard]] bool readBytesAt(unsigned long long pos, unsigned n, char* out) const;

    cParserBaseMappedIterator& begin() { return m_begin; }
    const cParserBaseMappedIterator& end() const { return m_end; }
    cQvMemoryFile& memoryFile() { return m_memoryFile; }

private:
    void initIterators();

    cQvMemoryFile m_memoryFile;
    cParserBaseMappedIterator m_begin;
    cParserBaseMappedIterator m_end;
};

}  // namespace qv3
