// The own lexers' common base: the range set-up and the case mappings.
#include "editor/lexers/lexer_common.h"

#include <cctype>

namespace qv3
{

void cLexerStyling::to_lower(std::string& text) const
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void cLexerStyling::to_upper(std::string& text) const
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

void cLexerCommon::setBuffer(const char* text, int start, int length)
{
    startRange(start, length);
    const int line = styler->GetLine(start);
    textPosition = cParserBaseStringIterator(static_cast<std::uint64_t>(line),
                                             static_cast<std::uint64_t>(start), text + start);
    textEnd = cParserBaseStringIterator(0, static_cast<std::uint64_t>(rangeEnd), nullptr);
}

}  // namespace qv3
