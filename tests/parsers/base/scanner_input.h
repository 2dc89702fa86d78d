// Test helper: one text offered to the scanner through each of its input kinds, so that
// a test can run the same table of cases over string, file and mapped input.
#pragma once

#include "parsers/base/parser_base.h"
#include "parsers/base/parser_base_mapped_iterator_handler.h"
#include "parsers/base/parser_base_string_iterator_handler.h"
#include "support/bit_source.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace qv3::test
{

using qvtest::cTempFile;

template <class Iterator>
class cScannerInput;

// String input: a copied string (LF and a zero byte after the end).
template <>
class cScannerInput<cParserBaseStringIterator>
{
public:
    explicit cScannerInput(const std::string& text) { m_handler.copyStringData(text); }
    cParserBaseStringIterator& pos() { return m_handler.begin(); }
    const cParserBaseStringIterator& end() const { return m_handler.end(); }
    static constexpr const char* name = "string";

private:
    cParserBaseStringIteratorHandler m_handler;
};

// File input read in blocks (LF after the end, then zero bytes).
template <>
class cScannerInput<cParserBaseFileIterator>
{
public:
    explicit cScannerInput(const std::string& text) : m_file(text)
    {
        EXPECT_EQ(m_handler.openTextFile(m_file.path(), 0), returnCode::ok);
    }
    cParserBaseFileIterator& pos() { return m_handler.begin(); }
    const cParserBaseFileIterator& end() const { return m_handler.end(); }
    static constexpr const char* name = "file";

private:
    cTempFile m_file;
    cParserBaseFileIteratorHandler m_handler;
};

// Mapped file input (zero bytes after the end). A file cannot be mapped empty, so an
// empty text is an empty range over a zero byte.
template <>
class cScannerInput<cParserBaseMappedIterator>
{
public:
    explicit cScannerInput(const std::string& text) : m_file(text)
    {
        if (text.empty()) {
            m_pos = m_end = cParserBaseMappedIterator(m_zero, m_zero);
        } else {
            EXPECT_EQ(m_handler.openFile(m_file.path()), returnCode::ok);
            m_pos = m_handler.begin();
            m_end = m_handler.end();
        }
    }
    cParserBaseMappedIterator& pos() { return m_pos; }
    const cParserBaseMappedIterator& end() const { return m_end; }
    static constexpr const char* name = "mapped";

private:
    cTempFile m_file;
    cParserBaseMappedIteratorHandler m_handler;
    cParserBaseMappedIterator m_pos;
    cParserBaseMappedIterator m_end;
    char m_zero[2] = {0, 0};
};

// Bytes between the input's start and `pos`.
template <class Iterator>
std::uint64_t offsetOf(const Iterator& pos, const Iterator& begin)
{
    return pos.position() - begin.position();
}

using cScannerIterators =
    ::testing::Types<cParserBaseStringIterator, cParserBaseFileIterator, cParserBaseMappedIterator>;

struct cScannerIteratorNames
{
    template <class Iterator>
    static std::string GetName(int)
    {
        return cScannerInput<Iterator>::name;
    }
};

}  // namespace qv3::test
