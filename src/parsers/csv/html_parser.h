// cHtmlParser: reads the first table of an HTML document or of a bare table fragment
// into the text-table store, cell by cell. Part of the text-table readers.
#pragma once

#include "base/text/qv_string.h"
#include "base/core/return_code.h"
#include "parsers/base/parser_base.h"
#include "parsers/base/parser_base_string_iterator_handler.h"
#include "parsers/csv/csv_parser_temp_data.h"
#include "parsers/csv/csv_parser_temp_data_entry.h"

#include <string>
#include <utility>
#include <vector>

namespace qv3
{

class cQvLogger;

namespace htmlParser
{

// The tag just read (overwritten by every tag).
class cTag
{
public:
    void clear();
    // Name of the attribute at `index`, "" past the end.
    std::string getAttributeName(unsigned index) const;
    std::string getFirstAttributeName() const;
    // Real value of the first attribute named `name` (exactly); NaN when there is none or
    // its value is not a number.
    double getAttributeDoubleValue(const std::string& name) const;

    bool flagSpecial = false;  // "<!" or "<?": doctype, comment, XML declaration
    bool flagClosing = false;  // "</" or "/>"
    std::string name;          // lower case
    // In the order written; names lower case. Values: empty (no value or ""), real (its
    // text left empty) or string.
    std::vector<std::pair<std::string, cCsvParserTempDataEntry>> attributes;
};

}  // namespace htmlParser

// A small, strict tag scanner, not a general HTML parser: tags must nest, and text
// inside the table outside a cell fails the read. Cell texts have the XML entities,
// "&nbsp;" and numeric references decoded and bytes above 127 transliterated. Nothing is
// logged; one reader serves one read on the calling thread.
class cHtmlParser
{
public:
    using iterator = cParserBaseStringIterator;

    // The store reports to `logger`, which must outlive the reader.
    explicit cHtmlParser(cQvLogger& logger);

    // Reads the whole file: file_not_found or failed (empty file) from opening, else as
    // the handler form.
    returnCode parseHtmlFile(const std::string& path);
    returnCode parseHtmlString(const std::string& text);
    // ok; failed when the text is neither an HTML document nor a readable bare table;
    // file_format_recognized for a document whose body or table cannot be read.
    returnCode parseHtmlFile(cParserBaseStringIteratorHandler& handler);
    // Empties the tag stack and the store, for another read.
    void clear();
    // False only for "meta", the one opening tag that is never closed.
    static bool checkTagMustBeClosed(const std::string& name);

    cCsvParserTempData& getTempData() { return m_tempData; }
    const htmlParser::cTag& getTag() const { return m_tag; }

    // The steps of a read, over the current position and the end.
    bool parseDocType(iterator& it, const iterator& end);
    bool parseHtmlTable(iterator& it, const iterator& end);
    bool parseTableEntry(iterator& it, const iterator& end, cCsvParserTempDataEntry& cell);
    bool parseTag(iterator& it, const iterator& end);
    bool parseAttribute(iterator& it, const iterator& end);
    bool parseHtmlName(iterator& it, const iterator& end, std::string& text);
    void skipRestOfTag(iterator& it, const iterator& end);

private:
    void skipWhite(iterator& it, const iterator& end) const;
    // Moves to the next '<' outside a quoted stretch.
    void skipToNextTag(iterator& it, const iterator& end) const;
    // Entities decoded, bytes above 127 transliterated, other control bytes dropped.
    void decodeCellText(const std::string& raw, std::string& out) const;
    void appendCodePoint(unsigned long code, std::string& out) const;

    cParserBase<iterator> m_scanner;
    cCsvParserTempData m_tempData;
    std::vector<std::string> m_tagStack;  // innermost last
    htmlParser::cTag m_tag;
    cQvString m_text;
};

}  // namespace qv3
