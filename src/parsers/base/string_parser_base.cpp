// The scanner over one string, scanned in place.
#include "parsers/base/string_parser_base.h"

#include "base/text/qv_string.h"

namespace qv3
{

cStringParserBase::cStringParserBase(const std::string& text)
    : m_position(0, 0, text.c_str()), m_end(0, text.size(), nullptr)
{}

void cStringParserBase::skipWhiteSpace()
{
    cParserBase::skipWhiteSpace(m_position, m_end);
}

bool cStringParserBase::parseString(std::string& out)
{
    return cParserBase::parseString(m_position, m_end, out);
}

bool cStringParserBase::parseStringLowerCase(std::string& out)
{
    if (!cParserBase::parseString(m_position, m_end, out))
        return false;
    qvString::to_lower(out);
    return true;
}

bool cStringParserBase::parseStringInSingleQuotes(std::string& out)
{
    return cParserBase::parseStringInSingleQuotes(m_position, m_end, out);
}

bool cStringParserBase::parseDoubleWithUnits(double& value, bool blankAfterSign)
{
    return cParserBase::parseDoubleWithUnits(m_position, m_end, value, blankAfterSign);
}

bool cStringParserBase::parseDoubleNoUnits(double& value, bool blankAfterSign)
{
    return cParserBase::parseDoubleNoUnits(m_position, m_end, value, blankAfterSign);
}

}  // namespace qv3
