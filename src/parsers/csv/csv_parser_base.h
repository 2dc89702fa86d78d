// The separator kinds of text tables and csvParser::cBase, the settings and counters of
// one scan of the CSV scanner with its separator tests. Part of the text-table readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv3
{

class cCsvParserTempData;

namespace csvParser
{

// Separator kinds of text tables. Fixed numbers: the reader options store them.
enum SepT : std::uint32_t
{
    automatic_separator = 0,
    comma_separator = 1,
    tab_separator = 2,
    space_separator = 3,
    multiple_space_separator = 4,
    semicolon_separator = 5,
    colon_separator = 6,
    tab_or_space_separator = 7,
    tab_or_multiple_space_separator = 8,
    other_separator = 9,
    tab_space_or_comma_separator = 10,
    tab_space_or_comma_decimal_comma_separator = 11
};
// Display text of a kind ("Automatic", "Comma", ...); "" above 11.
std::string SepT_to_string(std::uint32_t kind);

// Settings and counters of one scan. A plain value object owned by the scanner; the
// store is not owned and must outlive it.
class cBase
{
public:
    // All fields to their defaults; the store is cleared.
    explicit cBase(cCsvParserTempData& store);

    // Separator kind 0 with ',' as the other separator, no line limit, line number 0, no
    // detection or partial pass, and the store cleared. Decimal comma allowed stays.
    void clear();
    // The same, but the separator settings stay.
    void clearKeepSeparator();

    // Sets the kind; the decimal comma is allowed for every kind but 1 and 10.
    void setSeparator(SepT kind);
    // Tab, space, ',', ':' and ';' give their kinds (2, 3, 1, 6, 5); any other character
    // gives kind 9 with that character as the other separator.
    void setSeparator(char c);
    void setCommentChar(char c);
    void setValidityCriteria(unsigned lines, double a, double b);

    bool checkIsSeparator(char c) const { return m_separatorTable[static_cast<unsigned char>(c)]; }
    // ',', ':' and ';'.
    static bool checkIsPossibleSeparator(char c) { return c == ',' || c == ':' || c == ';'; }
    // Tab and space as the kind passes over them at the start of a cell.
    bool checkIsSkippedBlank(char c) const { return m_blankTable[static_cast<unsigned char>(c)]; }

    SepT getSeparatorType() const { return m_separatorType; }
    char getOtherSeparator() const { return m_otherSeparator; }
    bool getFlagSeparatorDefined() const { return m_separatorDefined; }
    bool getFlagDecimalCommaAllowed() const { return m_decimalCommaAllowed; }
    bool getFlagDecimalCommaSeen() const { return m_decimalCommaSeen; }
    char getCommentChar() const { return m_commentChar; }
    bool getFlagCommentLines() const { return m_commentLinesRecognised; }
    bool getFlagDetectionPass() const { return m_detectionPass; }
    bool getFlagPartlyParsed() const { return m_partlyParsed; }
    unsigned getLineLimit() const { return m_lineLimit; }
    unsigned getLineNumber() const { return m_lineNumber; }
    unsigned getValidityLineCount() const { return m_validityLineCount; }
    cCsvParserTempData& getTempData() const { return *m_store; }

    // Read directly by the facade and the tests.
    bool flagUnitSuffixesAllowed = false;   // SPICE scale suffixes and unit letters
    bool flagComplexValuesAllowed = false;  // "(re, im)" cells

    // The bulk route of the full pass over mapped input (rows of plain numbers read by
    // several threads): the input it needs ahead, the window of input it takes at a time,
    // the least input per thread, and the threads (0: one per processor). Tests make
    // them small to cross many windows and parts.
    struct cBulkRoute
    {
        std::size_t minimum = std::size_t{256} << 10;
        std::size_t window = std::size_t{48} << 20;
        std::size_t part = std::size_t{1} << 20;
        unsigned threads = 0;
    };
    cBulkRoute bulkRoute;

    // The validity line count that switches the plausibility test off.
    static constexpr unsigned validity_off = 10000000;

protected:
    void updateSeparatorTables();

    SepT m_separatorType = automatic_separator;
    char m_otherSeparator = ',';
    bool m_separatorDefined = false;
    bool m_decimalCommaAllowed = true;
    bool m_decimalCommaSeen = false;
    char m_commentChar = '#';
    bool m_commentLinesRecognised = false;
    bool m_detectionPass = false;
    bool m_partlyParsed = false;
    cCsvParserTempData* m_store;
    unsigned m_lineLimit = 0;   // lines after which a pass stops; 0: no limit
    unsigned m_lineNumber = 0;  // 1-based line of the current pass
    int m_linesPerDetectionStep = 10;
    unsigned m_validityLineCount = validity_off;
    double m_validityA = 0.0;
    double m_validityB = 10.0;
    // Per byte: ends a cell; is passed over at the start of a cell.
    bool m_separatorTable[256] = {};
    bool m_blankTable[256] = {};
};

}  // namespace csvParser
}  // namespace qv3
