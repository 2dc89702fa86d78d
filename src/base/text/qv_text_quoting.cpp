// Quoting of text for the table exports.
#include "base/text/qv_text_quoting.h"

namespace qv3::textQuoting
{

namespace
{

// The entities of &, <, > and "; with whitespace also line breaks and tabs as character
// references (an XML reader normalises them to blanks in attribute values).
void appendEscapedEntities(std::string& out, std::string_view text, bool whitespace)
{
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\n':
            out += whitespace ? "&#10;" : "\n";
            break;
        case '\r':
            out += whitespace ? "&#13;" : "\r";
            break;
        case '\t':
            out += whitespace ? "&#9;" : "\t";
            break;
        default:
            out += c;
            break;
        }
    }
}

}  // namespace

void appendHtmlEscaped(std::string& out, std::string_view text)
{
    appendEscapedEntities(out, text, false);
}

void appendXmlEscaped(std::string& out, std::string_view text)
{
    appendEscapedEntities(out, text, true);
}

void appendQuoted(std::string& out, std::string_view text, std::string_view quote)
{
    if (quote.empty()) {
        out += text;
        return;
    }
    out += quote;
    std::size_t start = 0;
    for (std::size_t found = text.find(quote); found != std::string_view::npos;
         found = text.find(quote, start)) {
        out.append(text, start, found + quote.size() - start);
        out += quote;
        start = found + quote.size();
    }
    out.append(text, start, std::string_view::npos);
    out += quote;
}

}  // namespace qv3::textQuoting
