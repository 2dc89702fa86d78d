// Owner of the bytes that string iterators walk: a copied string, a string used in place
// or a whole file read into memory; part of the text-scanning base of the parsers.
#pragma once

#include "base/core/return_code.h"
#include "parsers/base/parser_base_string_iterator.h"

#include <string>

namespace qv3
{

// Owns or borrows the bytes behind string iterators and hands out a begin and an end
// iterator. Every input is followed by a readable line feed or zero byte (see the
// individual members), which the scanner reads at the end position.
class cParserBaseStringIteratorHandler
{
public:
    cParserBaseStringIteratorHandler() = default;
    ~cParserBaseStringIteratorHandler();
    cParserBaseStringIteratorHandler(const cParserBaseStringIteratorHandler&) = delete;
    cParserBaseStringIteratorHandler& operator=(const cParserBaseStringIteratorHandler&) = delete;

    // Reads the whole file from `offset` on into memory, followed by LF and three zero
    // bytes. Returns ok, file_not_found when the file cannot be opened, failed when it is
    // empty or `offset` lies beyond its end.
    returnCode openTextFile(const std::string& path, unsigned long long offset);
    returnCode openBinaryFile(const std::string& path, unsigned long long offset);
    returnCode openImpl(const std::string& path, unsigned long long offset, bool binary);

    // Copies `text` without its trailing zero bytes and appends LF and a zero byte.
    void copyStringData(const std::string& text);
    // Scans `text` in place (up to its last non-zero byte); the string must outlive the
    // handler's use and must not change meanwhile.
    void useStringData(const std::string& text);

    // Puts the begin iterator back on the first byte of the data.
    void initIterators();
    // Relabels the range as positions `begin` to `end`; the begin iterator still points at
    // the first byte of the data. `end - begin` must not exceed the bytes held.
    void initIterators(unsigned long long begin, unsigned long long end);

    void freeData();
    // Makes sure at least `size` owned bytes are allocated (the contents are not kept).
    void resize(unsigned long long size);

    const char* data() const { return m_data; }
    unsigned long long beginPosition() const { return m_beginPosition; }
    unsigned long long endPosition() const { return m_endPosition; }
    unsigned long long ownedCapacity() const { return m_ownedCapacity; }

    // The scanning position readers use directly, and the end of the input.
    cParserBaseStringIterator& begin() { return m_begin; }
    const cParserBaseStringIterator& end() const { return m_end; }

private:
    cParserBaseStringIterator m_begin;
    cParserBaseStringIterator m_end;
    const char* m_data = nullptr;
    char* m_owned = nullptr;
    // Positions are 64-bit so that files above 4 GiB are scanned whole.
    unsigned long long m_beginPosition = 0;
    unsigned long long m_endPosition = 0;
    unsigned long long m_ownedCapacity = 0;
    // Bytes readable from m_data on, the byte after the range included.
    unsigned long long m_heldBytes = 0;
};

}  // namespace qv3
