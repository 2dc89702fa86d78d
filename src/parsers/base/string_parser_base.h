// cStringParserBase: the scanner over one string a caller already holds, with its own
// position and end; part of the text-scanning base of the parsers.
#pragma once

#include "parsers/base/parser_base.h"

#include <string>

namespace qv3
{

// Scans the caller's string in place: the string must stay alive and unchanged while the
// scanner is used. Every member moves the position as the scanner member of the same name
// does, and restores it where that member restores.
class cStringParserBase : public cParserBase<cParserBaseStringIterator>
{
public:
    explicit cStringParserBase(const std::string& text);

    void skipWhiteSpace();
    // A double-quoted string or the bytes up to a white byte.
    bool parseString(std::string& out);
    // As parseString, lowered on success.
    bool parseStringLowerCase(std::string& out);
    bool parseStringInSingleQuotes(std::string& out);
    bool parseDoubleWithUnits(double& value, bool blankAfterSign);
    bool parseDoubleNoUnits(double& value, bool blankAfterSign);

    const cParserBaseStringIterator& position() const { return m_position; }
    const cParserBaseStringIterator& end() const { return m_end; }
    // True once the whole string has been scanned.
    bool checkIsAtEnd() const { return !(m_position < m_end); }

private:
    cParserBaseStringIterator m_position;
    cParserBaseStringIterator m_end;
};

}  // namespace qv3
