// The HTML table reader: tags, attributes, the document and table steps, cell texts.
#include "parsers/csv/html_parser.h"

#include <cmath>
#include <limits>

namespace qv3
{

namespace
{

bool isWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

// ======================================================================================
// Tags
// ======================================================================================

void htmlParser::cTag::clear()
{
    flagSpecial = false;
    flagClosing = false;
    name.clear();
    attributes.clear();
}

std::string htmlParser::cTag::getAttributeName(unsigned index) const
{
    return index < attributes.size() ? attributes[index].first : std::string();
}

std::string htmlParser::cTag::getFirstAttributeName() const
{
    return getAttributeName(0);
}

double htmlParser::cTag::getAttributeDoubleValue(const std::string& attribute) const
{
    for (const auto& [key, value] : attributes) {
        if (key == attribute)
            return value.kind == csvParserTempDataEntry::real_entry
                       ? value.real
                       : std::numeric_limits<double>::quiet_NaN();
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// ======================================================================================
// Reader
// ======================================================================================

cHtmlParser::cHtmlParser(cQvLogger& logger) : m_tempData(logger)
{
    clear();
}

void cHtmlParser::clear()
{
    m_tagStack.clear();
    m_tempData.clear();
}

bool cHtmlParser::checkTagMustBeClosed(const std::string& name)
{
    return name != "meta";
}

returnCode cHtmlParser::parseHtmlFile(const std::string& path)
{
    cParserBaseStringIteratorHandler handler;
    returnCode opened = handler.openTextFile(path, 0);
    if (opened != returnCode::ok)
        return opened;
    return parseHtmlFile(handler);
}

returnCode cHtmlParser::parseHtmlString(const std::string& text)
{
    cParserBaseStringIteratorHandler handler;
    handler.copyStringData(text);
    return parseHtmlFile(handler);
}

returnCode cHtmlParser::parseHtmlFile(cParserBaseStringIteratorHandler& handler)
{
    iterator it = handler.begin();
    const iterator end = handler.end();
    if (!parseDocType(it, end)) {
        // A bare table, read from the start; what the doctype probe put on the tag stack
        // does not belong to it.
        handler.initIterators();
        m_tagStack.clear();
        iterator start = handler.begin();
        return parseHtmlTable(start, end) ? returnCode::ok : returnCode::failed;
    }
    for (;;) {
        skipToNextTag(it, end);
        if (!parseTag(it, end))
            return returnCode::file_format_recognized;
        if (m_tag.flagSpecial || m_tag.flagClosing || m_tag.name != "body")
            continue;
        if (!parseHtmlTable(it, end))
            return returnCode::file_format_recognized;
        // The rest of the document is passed over.
        for (;;) {
            skipToNextTag(it, end);
            if (!parseTag(it, end) || (m_tag.flagClosing && m_tag.name == "html"))
                break;
        }
        return returnCode::ok;
    }
}

void cHtmlParser::skipWhite(iterator& it, const iterator& end) const
{
    while (it < end && isWhite(*it))
        ++it;
}

void cHtmlParser::skipToNextTag(iterator& it, const iterator& end) const
{
    char quote = 0;
    while (it < end) {
        char c = *it;
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '<') {
            return;
        }
        ++it;
    }
}

bool cHtmlParser::parseHtmlName(iterator& it, const iterator& end, std::string& text)
{
    text.clear();
    if (!(it < end))
        return false;
    if (*it == '"')
        return m_scanner.parseQuotedString(it, end, text);
    if (*it == '\'')
        return m_scanner.parseStringInSingleQuotes(it, end, text);
    while (it < end) {
        char c = *it;
        if (isWhite(c) || c == '"' || c == '\'' || c == '/' || c == '<' || c == '=' || c == '>')
            break;
        text.push_back(c);
        ++it;
    }
    return !text.empty();
}

bool cHtmlParser::parseAttribute(iterator& it, const iterator& end)
{
    std::string name;
    if (!parseHtmlName(it, end, name))
        return false;
    qvString::to_lower(name);
    skipWhite(it, end);
    if (!(it < end) || *it != '=') {
        m_tag.attributes.emplace_back(name, cCsvParserTempDataEntry());
        return true;
    }
    ++it;
    skipWhite(it, end);
    std::string text;
    if (!parseHtmlName(it, end, text))
        return false;
    double number;
    if (cQvString(text).toDouble(number))
        m_tag.attributes.emplace_back(name, cCsvParserTempDataEntry(number, std::string()));
    else
        m_tag.attributes.emplace_back(name, cCsvParserTempDataEntry(text));
    return true;
}

bool cHtmlParser::parseTag(iterator& it, const iterator& end)
{
    const iterator start = it;
    skipWhite(it, end);
    if (!(it < end) || *it != '<') {
        it = start;
        return false;
    }
    ++it;
    m_tag.clear();
    while (it < end && (*it == ' ' || *it == '\t'))
        ++it;
    if (it < end && (*it == '!' || *it == '?')) {
        m_tag.flagSpecial = true;
        ++it;
    } else if (it < end && *it == '/') {
        m_tag.flagClosing = true;
        ++it;
    }
    if (!parseHtmlName(it, end, m_tag.name)) {
        it = start;
        return false;
    }
    qvString::to_lower(m_tag.name);
    bool complete = false;
    for (;;) {
        skipWhite(it, end);
        if (!(it < end))
            break;
        if (m_scanner.checkMatches(it, end, ">")) {
            complete = true;
            break;
        }
        if (m_scanner.checkMatches(it, end, "/>")) {
            m_tag.flagClosing = true;
            return true;
        }
        if (!parseAttribute(it, end))
            break;
    }
    if (!complete) {
        if (m_tag.flagSpecial) {
            skipRestOfTag(it, end);
            return true;
        }
        it = start;
        return false;
    }
    if (m_tag.flagSpecial)
        return true;
    if (m_tag.flagClosing) {
        // A mismatched closing tag fails with the position behind it.
        if (m_tagStack.empty() || m_tagStack.back() != m_tag.name)
            return false;
        m_tagStack.pop_back();
        return true;
    }
    if (checkTagMustBeClosed(m_tag.name))
        m_tagStack.push_back(m_tag.name);
    return true;
}

void cHtmlParser::skipRestOfTag(iterator& it, const iterator& end)
{
    std::string text;
    while (it < end) {
        char c = *it;
        if (c == '"' || c == '\'') {
            if (!parseHtmlName(it, end, text))
                ++it;
        } else if (c == '>') {
            ++it;
            return;
        } else {
            ++it;
        }
    }
}

bool cHtmlParser::parseDocType(iterator& it, const iterator& end)
{
    while (parseTag(it, end)) {
        if (m_tag.flagSpecial) {
            if (m_tag.name == "doctype") {
                if (m_tag.getFirstAttributeName() == "html")
                    return true;
                continue;
            }
            if (m_tag.name == "xml")
                continue;
            return false;
        }
        return !m_tag.flagClosing && m_tag.name == "html";
    }
    return false;
}

bool cHtmlParser::parseHtmlTable(iterator& it, const iterator& end)
{
    unsigned rows = 0;
    unsigned counter = 0;
    unsigned n = 0;
    bool fixed = false;
    skipToNextTag(it, end);
    for (;;) {
        // The search for the opening "table" tag, through tags alone.
        for (;;) {
            if (!parseTag(it, end))
                return false;
            if (!m_tag.flagSpecial && !m_tag.flagClosing && m_tag.name == "table")
                break;
        }
        double cols = m_tag.getAttributeDoubleValue("cols");
        // A count beyond the cells the rest of the text could hold (4 bytes per "<td>")
        // is ignored: it would only pad rows with empty cells.
        double most = static_cast<double>(end.position() - it.position()) / 4.0;
        if (cols > 0.0 && cols <= most) {
            n = static_cast<unsigned>(cols);
            m_tempData.resizeCols(n);
            fixed = true;
            counter = n;
        }
        for (;;) {
            if (!parseTag(it, end))
                break;  // back to the search, counters kept
            if (m_tag.flagSpecial)
                continue;
            if (m_tag.flagClosing) {
                if (m_tag.name != "table")
                    continue;
                if (fixed && counter < n) {
                    for (; counter < n; ++counter)
                        m_tempData.cells.pushEmpty();
                }
                m_tempData.setRowCounter(rows);
                return true;
            }
            if (m_tag.name == "td") {
                cCsvParserTempDataEntry cell;
                parseTableEntry(it, end, cell);
                if (!fixed || counter < n)
                    m_tempData.cells.push(cell);
                ++counter;
            } else if (m_tag.name == "tr") {
                if (fixed && counter < n) {
                    for (; counter < n; ++counter)
                        m_tempData.cells.pushEmpty();
                } else if (!fixed && counter != 0) {
                    m_tempData.resizeCols(counter);
                    fixed = true;
                    n = counter;
                }
                ++rows;
                counter = 0;
            }
        }
    }
}

bool cHtmlParser::parseTableEntry(iterator& it, const iterator& end, cCsvParserTempDataEntry& cell)
{
    cell.clear();
    while (parseTag(it, end)) {
        if (!m_tag.flagSpecial && m_tag.flagClosing && m_tag.name == "td")
            return true;
    }
    m_text.clear();
    std::string quoted;
    for (;;) {
        if (!(it < end)) {
            cell.clear();
            return false;
        }
        char c = *it;
        if (c == '<')
            break;
        if (c == '"' || c == '\'') {
            if (parseHtmlName(it, end, quoted))
                m_text += quoted;
            else
                ++it;
            continue;
        }
        m_text.push_back(c);
        ++it;
    }
    std::string text;
    decodeCellText(m_text, text);
    qvString::trim(text);
    if (text.empty())
        return true;
    cQvString value(text);
    double re, im;
    if (value.toDoubleCommaSep(re)) {
        cell = cCsvParserTempDataEntry(re, text);
    } else if (value.toDoubleComplexCommaSep(re, im)) {
        cell = cCsvParserTempDataEntry(re, im, text);
    } else {
        std::string lower = qvString::to_lower_copy(text);
        if (lower == "-" || lower == "nan" || lower == "-nan")
            cell = cCsvParserTempDataEntry(std::numeric_limits<double>::quiet_NaN(), text);
        else
            cell = cCsvParserTempDataEntry(text);
    }
    return true;
}

// ======================================================================================
// Cell texts
// ======================================================================================

void cHtmlParser::appendCodePoint(unsigned long code, std::string& out) const
{
    if (code == '\t' || code == '\n' || code == '\r' || (code >= 32 && code <= 126)) {
        out.push_back(static_cast<char>(code));
        return;
    }
    if (code < 128)
        return;  // control characters are dropped
    std::string text;
    if (code > 255 || !m_scanner.convertExtendedAsciiCharacter(static_cast<char>(code), text))
        text = "?";
    out += text == "..." ? std::string("_") : text;
}

void cHtmlParser::decodeCellText(const std::string& raw, std::string& out) const
{
    out.clear();
    const iterator end(0, raw.size(), nullptr);
    std::size_t i = 0;
    while (i < raw.size()) {
        unsigned char c = static_cast<unsigned char>(raw[i]);
        if (c == '&') {
            std::size_t semicolon = raw.find(';', i + 1);
            if (semicolon != std::string::npos && semicolon - i <= 10) {
                std::string name = raw.substr(i + 1, semicolon - i - 1);
                static const std::pair<const char*, char> named[] = {{"amp", '&'},   {"lt", '<'},
                                                                     {"gt", '>'},    {"quot", '"'},
                                                                     {"apos", '\''}, {"nbsp", ' '}};
                bool done = false;
                for (const auto& [entity, character] : named) {
                    if (name == entity) {
                        out.push_back(character);
                        done = true;
                        break;
                    }
                }
                if (!done && name.size() >= 2 && name[0] == '#') {
                    bool hex = name[1] == 'x' || name[1] == 'X';
                    std::size_t first = hex ? 2 : 1;
                    unsigned long code = 0;
                    bool digits = first < name.size();
                    for (std::size_t k = first; k < name.size() && digits; ++k) {
                        char d = name[k];
                        unsigned value;
                        if (d >= '0' && d <= '9')
                            value = static_cast<unsigned>(d - '0');
                        else if (hex && d >= 'a' && d <= 'f')
                            value = static_cast<unsigned>(d - 'a' + 10);
                        else if (hex && d >= 'A' && d <= 'F')
                            value = static_cast<unsigned>(d - 'A' + 10);
                        else
                            digits = false;
                        if (digits)
                            code =
                                std::min<unsigned long>(code * (hex ? 16 : 10) + value, 0x110000);
                    }
                    if (digits) {
                        appendCodePoint(code, out);
                        done = true;
                    }
                }
                if (done) {
                    i = semicolon + 1;
                    continue;
                }
            }
            out.push_back('&');
            ++i;
        } else if (c < 128) {
            appendCodePoint(c, out);
            ++i;
        } else {
            // A UTF-8 sequence or a single 8-bit byte, transliterated as in CSV cells.
            iterator p(0, i, raw.data() + i);
            std::string text;
            if (c >= 192 && m_scanner.convertUTF8Character(p, end, text)) {
                i = p.position();
            } else {
                if (!m_scanner.convertExtendedAsciiCharacter(raw[i], text))
                    text = "?";
                ++i;
            }
            out += text == "..." ? std::string("_") : text;
        }
    }
}

}  // namespace qv3
