// Settings and separator tests of the CSV scanner.
#include "parsers/csv/csv_parser_base.h"

#include "parsers/csv/csv_parser_temp_data.h"

namespace qv3::csvParser
{

std::string SepT_to_string(std::uint32_t kind)
{
    switch (kind) {
    case automatic_separator:
        return "Automatic";
    case comma_separator:
        return "Comma";
    case tab_separator:
        return "Tab";
    case space_separator:
        return "Space";
    case multiple_space_separator:
        return "Multiple Space";
    case semicolon_separator:
        return "Semicolon";
    case colon_separator:
        return "Colon";
    case tab_or_space_separator:
        return "Tab or Space";
    case tab_or_multiple_space_separator:
        return "Tab or Multiple Space";
    case other_separator:
        return "Other";
    case tab_space_or_comma_separator:
    case tab_space_or_comma_decimal_comma_separator:
        return "Tab, Space or Comma";
    default:
        return "";
    }
}

cBase::cBase(cCsvParserTempData& store) : m_store(&store)
{
    updateSeparatorTables();
    m_store->clear();
}

void cBase::clear()
{
    m_separatorType = automatic_separator;
    m_otherSeparator = ',';
    m_separatorDefined = false;
    m_lineLimit = 0;
    m_lineNumber = 0;
    m_detectionPass = false;
    m_partlyParsed = false;
    updateSeparatorTables();
    m_store->clear();
}

void cBase::clearKeepSeparator()
{
    m_lineLimit = 0;
    m_lineNumber = 0;
    m_detectionPass = false;
    m_store->clear();
}

void cBase::setSeparator(SepT kind)
{
    m_separatorType = kind;
    m_separatorDefined = true;
    m_decimalCommaAllowed = kind != comma_separator && kind != tab_space_or_comma_separator;
    updateSeparatorTables();
}

void cBase::setSeparator(char c)
{
    switch (c) {
    case '\t':
        m_separatorType = tab_separator;
        break;
    case ' ':
        m_separatorType = space_separator;
        break;
    case ',':
        m_separatorType = comma_separator;
        break;
    case ':':
        m_separatorType = colon_separator;
        break;
    case ';':
        m_separatorType = semicolon_separator;
        break;
    default:
        m_separatorType = other_separator;
        m_otherSeparator = c;
        break;
    }
    m_separatorDefined = true;
    m_decimalCommaAllowed = c != ',';
    updateSeparatorTables();
}

void cBase::setCommentChar(char c)
{
    m_commentChar = c;
    m_commentLinesRecognised = true;
}

void cBase::setValidityCriteria(unsigned lines, double a, double b)
{
    m_validityLineCount = lines;
    m_validityA = a;
    m_validityB = b;
}

void cBase::updateSeparatorTables()
{
    for (bool& b : m_separatorTable)
        b = false;
    for (bool& b : m_blankTable)
        b = false;
    bool tab = false, space = false, comma = false;
    bool blankTab = false, blankSpace = false;
    switch (m_separatorType) {
    case comma_separator:
        comma = true;
        blankTab = blankSpace = true;
        break;
    case tab_separator:
        tab = true;
        blankSpace = true;
        break;
    case space_separator:
        space = true;
        blankTab = true;
        break;
    case multiple_space_separator:
        space = true;
        blankTab = blankSpace = true;
        break;
    case semicolon_separator:
        m_separatorTable[static_cast<unsigned char>(';')] = true;
        blankTab = blankSpace = true;
        break;
    case colon_separator:
        m_separatorTable[static_cast<unsigned char>(':')] = true;
        blankTab = blankSpace = true;
        break;
    case tab_or_space_separator:
        tab = space = true;
        break;
    case tab_or_multiple_space_separator:
        tab = space = true;
        blankTab = blankSpace = true;
        break;
    case other_separator:
        m_separatorTable[static_cast<unsigned char>(m_otherSeparator)] = true;
        blankTab = blankSpace = true;
        break;
    case tab_space_or_comma_separator:
        tab = space = comma = true;
        blankTab = blankSpace = true;
        break;
    case tab_space_or_comma_decimal_comma_separator:
        tab = space = comma = true;
        break;
    default:
        break;
    }
    m_separatorTable[static_cast<unsigned char>('\t')] |= tab;
    m_separatorTable[static_cast<unsigned char>(' ')] |= space;
    m_separatorTable[static_cast<unsigned char>(',')] |= comma;
    m_blankTable[static_cast<unsigned char>('\t')] = blankTab;
    m_blankTable[static_cast<unsigned char>(' ')] = blankSpace;
    // Whatever the kind, an other separator outside the standard ones ends a cell.
    char o = m_otherSeparator;
    if (o != '\t' && o != ' ' && o != ',' && o != ':' && o != ';')
        m_separatorTable[static_cast<unsigned char>(o)] = true;
}

}  // namespace qv3::csvParser
