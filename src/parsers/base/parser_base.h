// The text scanner under every text reader: skipping, matching, words, quoted strings,
// lines and numbers, over a string, a file read in blocks or a mapped file.
#pragma once

#include "base/logging/qv_logger.h"
#include "base/core/qv_complex.h"
#include "parsers/base/parser_base_file_iterator.h"
#include "parsers/base/parser_base_mapped_iterator.h"
#include "parsers/base/parser_base_string_iterator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv3
{

namespace parserBase
{

// Byte classes of the scanner, one bit each in the table characterClasses.
enum characterClass : std::uint8_t
{
    blank_class = 1,       // space, tab
    line_end_class = 2,    // LF, CR
    letter_class = 4,      // A-Z, a-z
    digit_class = 8,       // 0-9
    text_class = 16,       // tab, LF, CR, 32-126
    printable_class = 32,  // 32-126
    visible_class = 64,    // 33-126
    hex_class = 128        // 0-9, A-F, a-f
};

constexpr std::uint8_t classOfByte(unsigned c)
{
    std::uint8_t bits = 0;
    if (c == ' ' || c == '\t')
        bits |= blank_class;
    if (c == '\n' || c == '\r')
        bits |= line_end_class;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        bits |= letter_class;
    if (c >= '0' && c <= '9')
        bits |= digit_class;
    if (c == '\t' || c == '\n' || c == '\r' || (c >= 32 && c <= 126))
        bits |= text_class;
    if (c >= 32 && c <= 126)
        bits |= printable_class;
    if (c >= 33 && c <= 126)
        bits |= visible_class;
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))
        bits |= hex_class;
    return bits;
}

struct cCharacterClassTable
{
    std::uint8_t bits[256];
    constexpr cCharacterClassTable() : bits()
    {
        for (unsigned c = 0; c < 256; ++c)
            bits[c] = classOfByte(c);
    }
};

inline constexpr cCharacterClassTable characterClasses;

inline bool hasClass(char c, std::uint8_t mask)
{
    return (characterClasses.bits[static_cast<unsigned char>(c)] & mask) != 0;
}
inline bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}
inline bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}
inline bool isWhite(char c)
{
    return hasClass(c, blank_class | line_end_class);
}
inline bool isDigit(char c)
{
    return static_cast<unsigned char>(c - '0') < 10;
}

// Whether the byte after a number may belong to it as a scale suffix or a unit (see
// parseDoubleWithUnits).
inline bool mayContinueWithUnits(char c)
{
    switch (c) {
    case '%':
    case 'a':
    case 'A':
    case 'f':
    case 'F':
    case 'p':
    case 'P':
    case 'n':
    case 'N':
    case 'u':
    case 'U':
    case 'k':
    case 'K':
    case 'g':
    case 'G':
    case 't':
    case 'T':
    case 'm':
    case 'M':
    case 's':
    case 'S':
    case 'v':
    case 'V':
    case 'h':
    case 'H':
        return true;
    default:
        return static_cast<unsigned char>(c) >= 192;
    }
}

}  // namespace parserBase

// Scanning operations over one of the three iterator kinds. Every member takes the
// scanning position by reference and the end, moves forward only and reports success as
// a bool; members that restore give the position back unchanged on failure. Nothing is
// logged or thrown; the logger base serves readers derived from the scanner.
template <class Iterator>
class cParserBase : public cQvLogger
{
public:
    using iterator = Iterator;

    cParserBase() = default;

    // ---- byte classes ----
    bool isAlpha(char c) const { return parserBase::hasClass(c, parserBase::letter_class); }
    bool isNum(char c) const { return parserBase::isDigit(c); }
    bool isAsciiCharacter(char c) const { return parserBase::hasClass(c, parserBase::text_class); }
    bool isNewLine(char c) const { return parserBase::isLineEnd(c); }
    bool checkIsNewLine(const char& c) const { return c == '\n' || c == '\r'; }
    bool checkIsNewLine(const wchar_t& c) const { return c == L'\n' || c == L'\r'; }
    bool checkIsWhiteSpace(const wchar_t& c) const { return c == L' ' || c == L'\t'; }
    void toLower(char& c) const
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    }

    // ---- skipping (none restores) ----
    void skipWhiteSpace(Iterator& pos, const Iterator& end) const;
    void skipNewLine(Iterator& pos, const Iterator& end) const;
    // No end test: stops on the byte after the end at the latest.
    void skipNewLineAndWhiteSpace(Iterator& pos) const;
    void skipNewLineAndWhiteSpace(Iterator& pos, const Iterator& end) const;
    void skipCurrentLine(Iterator& pos, const Iterator& end) const;
    void skipLine(Iterator& pos, const Iterator& end) const;
    bool skipUntil(Iterator& pos, const Iterator& end, char c) const;
    unsigned skipAndCountWhiteSpace(Iterator& pos, const Iterator& end) const;
    // Blanks and backslash-continued line ends.
    void skipContinuedWhiteSpace(Iterator& pos, const Iterator& end) const;
    bool skipCurrentContinuedLine(Iterator& pos, const Iterator& end) const;
    bool skipContinuedLine(Iterator& pos, const Iterator& end) const;
    // Skips bytes until a run of at least `runLength` text bytes; returns the bytes skipped
    // and stops early once more than `limit` were skipped.
    unsigned skipBinaryData(Iterator& pos, const Iterator& end, unsigned runLength,
                            unsigned limit) const;

    // ---- matching (all restore) ----
    bool checkMatchesCase(Iterator& pos, const Iterator& end, const std::string& word) const;
    // Input letters are lowered before comparing with `word`, which is given in lower case.
    bool checkMatches(Iterator& pos, const Iterator& end, const std::string& word) const;
    bool checkMatchesCase(Iterator& pos, const Iterator& end,
                          const std::vector<std::string>& words) const;
    bool checkMatches(Iterator& pos, const Iterator& end,
                      const std::vector<std::string>& words) const;
    // Whether the rest of the line holds `word` (letters of the input lowered); never moves.
    bool checkLineContains(Iterator& pos, const Iterator& end, const std::string& word) const;

    // ---- words, strings and lines ----
    bool parseLine(Iterator& pos, const Iterator& end, std::string& out) const;
    bool parseLine(Iterator& pos, const Iterator& end, std::wstring& out) const;
    bool parseLineUntil(Iterator& pos, const Iterator& end, std::string& out, char stop) const;
    bool parseLineUntil(Iterator& pos, const Iterator& end, std::string& out,
                        const std::string& stopWord) const;
    bool parseAnyString(Iterator& pos, const Iterator& end, std::string& out) const;
    bool parseAnyStringToLower(Iterator& pos, const Iterator& end, std::string& out) const;
    bool parseAnyStringUntilEquals(Iterator& pos, const Iterator& end, std::string& out) const;
    bool parseAlphaString(Iterator& pos, const Iterator& end, std::string& out) const;
    bool parseAlphaStringToLower(Iterator& pos, const Iterator& end, std::string& out) const;
    bool parseNameWithWildcards(Iterator& pos, const Iterator& end, std::string& out) const;
    bool parseStringUntil(Iterator& pos, const Iterator& end, std::string& out, char stop) const;
    bool parseStringOfFixedSize(Iterator& pos, const Iterator& end, unsigned n,
                                std::string& out) const;
    bool parseString(Iterator& pos, const Iterator& end, std::string& out, unsigned n) const;
    bool parseString(Iterator& pos, const Iterator& end, std::string& out) const;
    bool parseStringUntilEquals(Iterator& pos, const Iterator& end, std::string& out) const;
    bool parseStringWithQuotes(Iterator& pos, const Iterator& end, std::string& out) const;
    bool parseQuotedString(Iterator& pos, const Iterator& end, std::string& out) const;
    bool parseQuotedStringIncludingNewline(Iterator& pos, const Iterator& end,
                                           std::string& out) const;
    bool parseQuotedStringFollowedBySpaceOrNewLine(Iterator& pos, const Iterator& end,
                                                   std::string& out) const;
    bool parseStringInSingleQuotes(Iterator& pos, const Iterator& end, std::string& out) const;
    std::string getLine(Iterator& pos, const Iterator& end) const;
    std::string getFirstString(Iterator& pos, const Iterator& end) const;

    // ---- character conversion ----
    // Latin-1 / Windows-1252 byte to plain ASCII text; false for bytes without one.
    bool convertExtendedAsciiCharacter(char c, std::string& out) const;
    // One UTF-8 sequence to its transliteration ("?" when there is none).
    bool convertUTF8Character(Iterator& pos, const Iterator& end, std::string& out) const;

    // ---- integers ----
    // Values that do not fit 64 bits fail (nothing moved) instead of wrapping.
    bool parseUInt(Iterator& pos, const Iterator& end, long long& value) const;
    bool parseUnsignedInteger(Iterator& pos, const Iterator& end, long long& value) const;
    bool parseInt(Iterator& pos, const Iterator& end, long long& value, bool blankAfterSign) const;
    bool parseInteger(Iterator& pos, const Iterator& end, long long& value) const;
    bool parseFixedSizeUInt(Iterator& pos, const Iterator& end, long long& value,
                            unsigned digits) const;
    // Up to `digits` decimal digits into a byte (string iterator only); above 255 fails.
    template <typename T>
    bool parseUnsignedInteger(Iterator& pos, const Iterator& end, T& value, unsigned digits) const;
    // Exactly `digits` hexadecimal digits into a byte (string iterator only); above 255 fails.
    template <typename T>
    bool parseHexUnsignedInteger(Iterator& pos, const Iterator& end, T& value,
                                 unsigned digits) const;
    bool parseUnsignedHexadecimalInteger(Iterator& pos, const Iterator& end,
                                         unsigned long long& value) const;
    bool parseUnsignedHexadecimalInteger(Iterator& pos, const Iterator& end,
                                         unsigned short& value) const;
    // Pairs of hexadecimal digits as bytes, the first byte lowest; more than 64 bits fails.
    bool parseUnsignedHexadecimalIntegerBigEndian(Iterator& pos, const Iterator& end,
                                                  unsigned long long& value) const;

    // ---- reals (correctly rounded) ----
    bool parseDoubleNoUnits(Iterator& pos, const Iterator& end, double& value, bool blankAfterSign,
                            bool decimalComma, bool& commaUsed) const;
    bool parseDoubleNoUnits(Iterator& pos, const Iterator& end, double& value,
                            bool blankAfterSign) const;
    // Bulk reader: never restores and always writes `value`; true when a digit was read.
    bool parseDoubleNoUnitsFast(Iterator& pos, const Iterator& end, double& value) const;
    // Mandatory exponent letter, sign and exactly `exponentDigits` digits; never restores.
    bool parseScientificDouble(Iterator& pos, const Iterator& end, double& value, bool decimalComma,
                               bool& commaUsed, unsigned exponentDigits) const;
    // A real followed by an optional scale suffix (f p n u m k meg g t %, a with `withAtto`)
    // and an optional unit (a s v Hz, degree sign).
    bool parseDoubleWithUnits(Iterator& pos, const Iterator& end, double& value,
                              bool blankAfterSign, bool decimalComma, bool& commaUsed,
                              bool withAtto) const;
    bool parseDoubleWithUnits(Iterator& pos, const Iterator& end, double& value,
                              bool blankAfterSign) const;
    bool parseDoubleInfNan(Iterator& pos, const Iterator& end, double& value) const;
    // "(re, im)", "re+imj", "re - im*j", "re+j*im" or "re+im".
    bool parseComplex(Iterator& pos, const Iterator& end, double& re, double& im,
                      bool blankAfterSign) const;
    bool parseComplex(Iterator& pos, const Iterator& end, double_complex& c,
                      bool blankAfterSign) const;
    bool parseVectorOfDoubleNoUnits(Iterator& pos, const Iterator& end, std::vector<double>& values,
                                    bool blankAfterSign) const;
    bool parseVectorOfComplexNoUnits(Iterator& pos, const Iterator& end,
                                     std::vector<double_complex>& values,
                                     bool blankAfterSign) const;
};

// Instantiated once in the library for each iterator kind.
extern template class cParserBase<cParserBaseStringIterator>;
extern template class cParserBase<cParserBaseFileIterator>;
extern template class cParserBase<cParserBaseMappedIterator>;

extern template bool cParserBase<cParserBaseStringIterator>::parseUnsignedInteger<unsigned char>(
    cParserBaseStringIterator&, const cParserBaseStringIterator&, unsigned char&, unsigned) const;
extern template bool cParserBase<cParserBaseStringIterator>::parseHexUnsignedInteger<unsigned char>(
    cParserBaseStringIterator&, const cParserBaseStringIterator&, unsigned char&, unsigned) const;

}  // namespace qv3
