// Member definitions of cParserBase. Included only by the three files that instantiate
// the scanner for its iterator kinds, so users of the scanner compile none of this.
#pragma once

#include "parsers/base/parser_base.h"
#include "parsers/base/parser_base_byte_run.h"
#include "parsers/base/real_number_text.h"

#include "base/text/qv_string.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>

namespace qv3
{

namespace parserBase
{

inline bool isHexDigit(char c)
{
    return hasClass(c, hex_class);
}
inline unsigned hexValue(char c)
{
    if (c <= '9')
        return static_cast<unsigned>(c - '0');
    return static_cast<unsigned>((c | 0x20) - 'a' + 10);
}
inline char lowerLetter(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Iterators whose bytes stay in place while they move (string and mapped input), so the
// text of a number can be converted where it lies. File input is copied as it is read,
// since its window may move during a load.
template <class Iterator>
inline constexpr bool isContiguous = !std::is_same_v<Iterator, cParserBaseFileIterator>;

// The text of one real number as the scanner delimits it.
template <class Iterator, bool Contiguous = isContiguous<Iterator>>
class cNumberText;

template <class Iterator>
class cNumberText<Iterator, true>
{
public:
    void start(const Iterator& pos) { m_first = pos.data(), m_length = 0; }
    void push(char) { ++m_length; }
    std::size_t size() const { return m_length; }
    void truncate(std::size_t n) { m_length = n; }
    const char* text() const { return m_first; }

private:
    const char* m_first = nullptr;
    std::size_t m_length = 0;
};

template <class Iterator>
class cNumberText<Iterator, false>
{
public:
    void start(const Iterator&) { truncate(0); }
    void push(char c)
    {
        if (m_length < sizeof(m_local)) {
            m_local[m_length] = c;
        } else {
            if (m_long.empty())
                m_long.assign(m_local, sizeof(m_local));
            m_long.push_back(c);
        }
        ++m_length;
    }
    std::size_t size() const { return m_length; }
    void truncate(std::size_t n)
    {
        m_length = n;
        if (n <= sizeof(m_local))
            m_long.clear();
        else
            m_long.resize(n);
    }
    const char* text() const { return m_length <= sizeof(m_local) ? m_local : m_long.data(); }

private:
    char m_local[64];
    std::string m_long;
    std::size_t m_length = 0;
};

// Whether the text of a number ends with an exponent ("e", optional sign, digits).
inline bool endsWithExponent(std::string_view text)
{
    std::size_t i = text.size();
    while (i > 0 && isDigit(text[i - 1]))
        --i;
    if (i > 0 && (text[i - 1] == '+' || text[i - 1] == '-'))
        --i;
    return i > 0 && (text[i - 1] == 'e' || text[i - 1] == 'E');
}

// Reads "digits[.[digits]][e[sign]digits]" (at least one digit) where the bytes lie in
// memory; `text` is the number read (`pos` is not moved). With `decimalComma` the mark may
// also be ',' (`commaUsed` tells), as scanUnsignedReal reads it. Numbers of up to 19
// significant digits take the fast conversion (convertDecimalFast); every other number,
// and those it cannot decide, go to from_chars.
// Returns 1 when read, 0 when there is no number (nothing moved), -1 when the bytes run
// on beyond the loaded window and the caller must scan byte by byte. `text` stays valid
// until the input is read again.
template <class Iterator>
inline int readRealInPlace(const Iterator& pos, const Iterator& end, bool negative, double& value,
                           std::string_view& text, bool decimalComma = false,
                           bool* commaUsed = nullptr)
{
    char first = *pos;
    if (!isDigit(first) && first != '.' && !(decimalComma && first == ','))
        return 0;
    cByteRun run = byteRun(pos, end);
    if (run.length == 0)
        return -1;
    const char* const begin = run.first;
    cDecimalParts parts;
    const char* p = scanDecimal(begin, begin + run.length, decimalComma, parts);
    std::size_t length = static_cast<std::size_t>(p - begin);
    // Where the run ends inside the window, the bytes after it could still continue the
    // number: after its last digit, or after a point or an exponent letter and sign.
    if (!run.reachesEnd && run.length - length <= 2)
        return -1;
    if (parts.digits == 0)
        return 0;
    if (!convertDecimalFast(parts, negative, value)) {
        if (parts.comma)
            return -1;  // from_chars reads only '.' as the mark: the caller converts the text
        double v;
        auto result = std::from_chars(begin, p, v);
        if (result.ec != std::errc())
            v = convertRealText(begin, length, false, 0);
        value = negative ? -v : v;
    }
    text = std::string_view(begin, length);
    if (commaUsed)
        *commaUsed = parts.comma;
    return 1;
}

// Scans "digits[mark[digits]]" with at least one digit, then an optional exponent
// "e[sign]digits"; the mark is '.' and, with `decimalComma`, also ','. Leaves `pos` after
// the number and `text` holding it, or returns false without moving.
template <class Iterator>
bool scanUnsignedReal(Iterator& pos, const Iterator& end, bool decimalComma, bool& commaUsed,
                      cNumberText<Iterator>& text)
{
    Iterator p = pos;
    text.start(p);
    bool digits = false;
    while (p < end && isDigit(*p)) {
        text.push(*p);
        ++p;
        digits = true;
    }
    if (p < end && (*p == '.' || (decimalComma && *p == ','))) {
        if (*p == ',')
            commaUsed = true;
        text.push(*p);
        ++p;
        while (p < end && isDigit(*p)) {
            text.push(*p);
            ++p;
            digits = true;
        }
    }
    if (!digits)
        return false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        // An exponent letter without a valid exponent is not part of the number.
        Iterator q = p;
        std::size_t mark = text.size();
        text.push(*q);
        ++q;
        if (q < end && (*q == '+' || *q == '-')) {
            text.push(*q);
            ++q;
        }
        if (q < end && isDigit(*q)) {
            do {
                text.push(*q);
                ++q;
            } while (q < end && isDigit(*q));
            p = q;
        } else {
            text.truncate(mark);
        }
    }
    pos = p;
    return true;
}

// Accumulates decimal digits into an unsigned 64-bit value; false when it would overflow.
inline bool addDigit(unsigned long long& value, char digit)
{
    unsigned d = static_cast<unsigned>(digit - '0');
    if (value > (std::numeric_limits<unsigned long long>::max() - d) / 10)
        return false;
    value = value * 10 + d;
    return true;
}

// Transliteration of Latin-1 / Windows-1252 bytes to ASCII; null where there is none.
inline const char* extendedAsciiText(unsigned char c)
{
    switch (c) {
    case 133:
        return "...";
    case 154:
        return "s";
    case 156:
        return "oe";
    case 158:
        return "z";
    case 159:
    case 253:
    case 255:
        return "y";
    case 176:
        return "deg";
    case 198:
        return "AE";
    case 199:
        return "C";
    case 209:
        return "N";
    case 215:
        return "*";
    case 216:
        return "O";
    case 221:
        return "Y";
    case 223:
        return "ss";
    case 230:
        return "ae";
    case 231:
        return "c";
    case 241:
        return "n";
    default:
        break;
    }
    if (c >= 192 && c <= 197)
        return "A";
    if (c >= 200 && c <= 203)
        return "E";
    if (c >= 204 && c <= 207)
        return "I";
    if (c >= 210 && c <= 214)
        return "O";
    if (c >= 217 && c <= 220)
        return "U";
    if (c >= 224 && c <= 229)
        return "a";
    if (c >= 232 && c <= 235)
        return "e";
    if (c >= 236 && c <= 239)
        return "i";
    if (c >= 242 && c <= 246)
        return "o";
    if (c >= 249 && c <= 252)
        return "u";
    return nullptr;
}

}  // namespace parserBase

// ======================================================================================
// Skipping
// ======================================================================================

template <class Iterator>
void cParserBase<Iterator>::skipWhiteSpace(Iterator& pos, const Iterator& end) const
{
    while (pos < end && parserBase::isBlank(*pos))
        ++pos;
}

template <class Iterator>
void cParserBase<Iterator>::skipNewLine(Iterator& pos, const Iterator& end) const
{
    while (pos < end && parserBase::isLineEnd(*pos))
        ++pos;
}

template <class Iterator>
void cParserBase<Iterator>::skipNewLineAndWhiteSpace(Iterator& pos) const
{
    while (parserBase::isWhite(*pos))
        ++pos;
}

template <class Iterator>
void cParserBase<Iterator>::skipNewLineAndWhiteSpace(Iterator& pos, const Iterator&) const
{
    skipNewLineAndWhiteSpace(pos);
}

template <class Iterator>
void cParserBase<Iterator>::skipCurrentLine(Iterator& pos, const Iterator& end) const
{
    while (pos < end && !parserBase::isLineEnd(*pos))
        ++pos;
}

template <class Iterator>
void cParserBase<Iterator>::skipLine(Iterator& pos, const Iterator& end) const
{
    if (pos == end)
        return;
    ++pos;
    skipCurrentLine(pos, end);
}

template <class Iterator>
bool cParserBase<Iterator>::skipUntil(Iterator& pos, const Iterator& end, char c) const
{
    while (pos < end) {
        bool found = *pos == c;
        ++pos;
        if (found)
            return true;
    }
    return false;
}

template <class Iterator>
unsigned cParserBase<Iterator>::skipAndCountWhiteSpace(Iterator& pos, const Iterator& end) const
{
    unsigned count = 0;
    while (pos < end && parserBase::isBlank(*pos)) {
        ++pos;
        ++count;
    }
    return count;
}

template <class Iterator>
void cParserBase<Iterator>::skipContinuedWhiteSpace(Iterator& pos, const Iterator& end) const
{
    bool continued = false;
    while (pos < end) {
        char b = *pos;
        if (parserBase::isBlank(b))
            continued = false;
        else if (b == '\\')
            continued = true;
        else if (!(parserBase::isLineEnd(b) && continued))
            return;
        ++pos;
    }
}

namespace parserBase
{

// The loop shared by the two continued-line skippers: passes the line up to a line end
// that no backslash continues.
template <class Iterator>
bool passContinuedLine(Iterator& pos, const Iterator& end)
{
    char previous = 0;
    bool passed = false;
    for (;;) {
        char b = *pos;
        if (isLineEnd(b)) {
            if (previous != '\\')
                return passed;
        } else {
            passed = true;
            previous = b;
        }
        ++pos;
        if (!(pos < end))
            return passed;
    }
}

}  // namespace parserBase

template <class Iterator>
bool cParserBase<Iterator>::skipCurrentContinuedLine(Iterator& pos, const Iterator& end) const
{
    if (!(pos < end))
        return false;
    return parserBase::passContinuedLine(pos, end);
}

template <class Iterator>
bool cParserBase<Iterator>::skipContinuedLine(Iterator& pos, const Iterator& end) const
{
    if (pos == end)
        return false;
    ++pos;
    if (!(pos < end))
        return false;
    return parserBase::passContinuedLine(pos, end);
}

template <class Iterator>
unsigned cParserBase<Iterator>::skipBinaryData(Iterator& pos, const Iterator& end,
                                               unsigned runLength, unsigned limit) const
{
    if (!(pos < end))
        return 0;
    unsigned run = 0;
    unsigned skipped = 0;
    Iterator runStart = pos;
    for (;;) {
        if (parserBase::hasClass(*pos, parserBase::text_class)) {
            if (run == 0)
                runStart = pos;
            ++run;
            if (run >= runLength) {
                pos = runStart;
                return skipped;
            }
        } else {
            skipped += run + 1;
            if (skipped > limit)
                return skipped;
            run = 0;
        }
        ++pos;
        if (!(pos < end))
            return skipped;
    }
}

// ======================================================================================
// Matching
// ======================================================================================

template <class Iterator>
bool cParserBase<Iterator>::checkMatchesCase(Iterator& pos, const Iterator& end,
                                             const std::string& word) const
{
    Iterator p = pos;
    for (char c : word) {
        if (!(p < end) || *p != c)
            return false;
        ++p;
    }
    pos = p;
    return true;
}

template <class Iterator>
bool cParserBase<Iterator>::checkMatches(Iterator& pos, const Iterator& end,
                                         const std::string& word) const
{
    Iterator p = pos;
    for (char c : word) {
        if (!(p < end) || parserBase::lowerLetter(*p) != c)
            return false;
        ++p;
    }
    pos = p;
    return true;
}

template <class Iterator>
bool cParserBase<Iterator>::checkMatchesCase(Iterator& pos, const Iterator& end,
                                             const std::vector<std::string>& words) const
{
    Iterator p = pos;
    for (const std::string& word : words) {
        if (!checkMatchesCase(p, end, word))
            return false;
        skipWhiteSpace(p, end);
    }
    pos = p;
    return true;
}

template <class Iterator>
bool cParserBase<Iterator>::checkMatches(Iterator& pos, const Iterator& end,
                                         const std::vector<std::string>& words) const
{
    Iterator p = pos;
    for (const std::string& word : words) {
        if (!checkMatches(p, end, word))
            return false;
        skipWhiteSpace(p, end);
    }
    pos = p;
    return true;
}

template <class Iterator>
bool cParserBase<Iterator>::checkLineContains(Iterator& pos, const Iterator& end,
                                              const std::string& word) const
{
    std::size_t length = std::strlen(word.c_str());
    if (length == 0)
        return false;
    Iterator p = pos;
    std::size_t k = 0;
    while (p < end) {
        char b = *p;
        if (parserBase::isLineEnd(b))
            return false;
        if (parserBase::lowerLetter(b) == word[k]) {
            if (++k == length)
                return true;
        } else {
            k = 0;
        }
        ++p;
    }
    return false;
}

// ======================================================================================
// Words, strings and lines
// ======================================================================================

template <class Iterator>
bool cParserBase<Iterator>::parseLine(Iterator& pos, const Iterator& end, std::string& out) const
{
    out.clear();
    if (!(pos < end) || parserBase::isLineEnd(*pos))
        return false;
    do {
        out.push_back(*pos);
        ++pos;
    } while (pos < end && !parserBase::isLineEnd(*pos));
    return true;
}

template <class Iterator>
bool cParserBase<Iterator>::parseLine(Iterator& pos, const Iterator& end, std::wstring& out) const
{
    out.clear();
    if (!(pos < end) || parserBase::isLineEnd(*pos))
        return false;
    do {
        out.push_back(static_cast<wchar_t>(static_cast<signed char>(*pos)));
        ++pos;
    } while (pos < end && !parserBase::isLineEnd(*pos));
    return true;
}

template <class Iterator>
bool cParserBase<Iterator>::parseLineUntil(Iterator& pos, const Iterator& end, std::string& out,
                                           char stop) const
{
    out.clear();
    while (pos < end) {
        char b = *pos;
        if (b == stop || parserBase::isLineEnd(b) ||
            !(b == '\t' || parserBase::hasClass(b, parserBase::printable_class)))
            break;
        out.push_back(b);
        ++pos;
    }
    return !out.empty();
}

template <class Iterator>
bool cParserBase<Iterator>::parseLineUntil(Iterator& pos, const Iterator& end, std::string& out,
                                           const std::string& stopWord) const
{
    Iterator p = pos;
    out.clear();
    for (;;) {
        if (!(p < end) || parserBase::isLineEnd(*p))
            return false;
        out.push_back(*p);
        ++p;
        if (checkMatchesCase(p, end, stopWord)) {
            pos = p;
            return true;
        }
    }
}

namespace parserBase
{

// Takes bytes while `take(byte)` holds; true when at least one was taken.
template <class Iterator, class Predicate>
bool takeWhile(Iterator& pos, const Iterator& end, std::string& out, Predicate take)
{
    out.clear();
    while (pos < end && take(*pos)) {
        out.push_back(*pos);
        ++pos;
    }
    return !out.empty();
}

}  // namespace parserBase

template <class Iterator>
bool cParserBase<Iterator>::parseAnyString(Iterator& pos, const Iterator& end,
                                           std::string& out) const
{
    return parserBase::takeWhile(pos, end, out, [](char b) { return !parserBase::isWhite(b); });
}

template <class Iterator>
bool cParserBase<Iterator>::parseAnyStringToLower(Iterator& pos, const Iterator& end,
                                                  std::string& out) const
{
    if (!parseAnyString(pos, end, out))
        return false;
    qvString::to_lower(out);
    return true;
}

template <class Iterator>
bool cParserBase<Iterator>::parseAnyStringUntilEquals(Iterator& pos, const Iterator& end,
                                                      std::string& out) const
{
    return parserBase::takeWhile(pos, end, out,
                                 [](char b) { return !parserBase::isWhite(b) && b != '='; });
}

template <class Iterator>
bool cParserBase<Iterator>::parseAlphaString(Iterator& pos, const Iterator& end,
                                             std::string& out) const
{
    return parserBase::takeWhile(
        pos, end, out, [](char b) { return parserBase::hasClass(b, parserBase::letter_class); });
}

template <class Iterator>
bool cParserBase<Iterator>::parseAlphaStringToLower(Iterator& pos, const Iterator& end,
                                                    std::string& out) const
{
    if (!parseAlphaString(pos, end, out))
        return false;
    qvString::to_lower(out);
    return true;
}

template <class Iterator>
bool cParserBase<Iterator>::parseNameWithWildcards(Iterator& pos, const Iterator& end,
                                                   std::string& out) const
{
    return parserBase::takeWhile(pos, end, out, [](char b) {
        return !parserBase::isWhite(b) && b != '(' && b != ')' && b != ',' && b != '[' &&
               b != ']' && b != '{' && b != '}';
    });
}

template <class Iterator>
bool cParserBase<Iterator>::parseStringUntil(Iterator& pos, const Iterator& end, std::string& out,
                                             char stop) const
{
    out.clear();
    if (!(pos < end) || *pos == stop)
        return false;
    Iterator p = pos;
    for (;;) {
        char b = *p;
        if (!parserBase::hasClass(b, parserBase::visible_class))
            return false;
        out.push_back(b);
        ++p;
        if (!(p < end)) {
            // The end of the input ends a line: a line-feed stop is met there, whatever
            // byte follows the input.
            if (stop != '\n')
                return false;
            break;
        }
        if (*p == stop)
            break;
    }
    pos = p;
    return true;
}

template <class Iterator>
bool cParserBase<Iterator>::parseStringOfFixedSize(Iterator& pos, const Iterator& end, unsigned n,
                                                   std::string& out) const
{
    if (!parseString(pos, end, out, n)) {
        out.clear();
        return false;
    }
    return true;
}

template <class Iterator>
bool cParserBase<Iterator>::parseString(Iterator& pos, const Iterator& end, std::string& out,
                                        unsigned n) const
{
    out.clear();
    Iterator p = pos;
    for (unsigned i = 0; i < n; ++i) {
        if (!(p < end))
            return false;
        out.push_back(*p);
        ++p;
    }
    pos = p;
    return true;
}

namespace parserBase
{

// The double-quoted form shared by parseString and parseStringUntilEquals; `pos` is on
// the opening quote.
template <class Iterator>
bool takeQuotedToken(Iterator& pos, const Iterator& end, std::string& out)
{
    Iterator p = pos;
    ++p;
    if (!(p < end)) {
        pos = p;
        return true;
    }
    if (isLineEnd(*p) || *p == '"')
        return false;
    while (p < end) {
        char b = *p;
        if (isLineEnd(b))
            break;
        ++p;
        if (b == '"')
            break;
        out.push_back(b);
    }
    pos = p;
    return true;
}

}  // namespace parserBase

template <class Iterator>
bool cParserBase<Iterator>::parseString(Iterator& pos, const Iterator& end, std::string& out) const
{
    out.clear();
    if (pos < end && *pos == '"')
        return parserBase::takeQuotedToken(pos, end, out);
    return parseAnyString(pos, end, out);
}

template <class Iterator>
bool cParserBase<Iterator>::parseStringUntilEquals(Iterator& pos, const Iterator& end,
                                                   std::string& out) const
{
    out.clear();
    if (pos < end && *pos == '"')
        return parserBase::takeQuotedToken(pos, end, out);
    return parseAnyStringUntilEquals(pos, end, out);
}

template <class Iterator>
bool cParserBase<Iterator>::parseStringWithQuotes(Iterator& pos, const Iterator& end,
                                                  std::string& out) const
{
    out.clear();
    if (!(pos < end) || parserBase::isLineEnd(*pos))
        return false;
    Iterator p = pos;
    bool inQuotes = false;
    bool taken = false;
    for (;;) {
        char b = *p;
        if (parserBase::isLineEnd(b))
            break;
        if (parserBase::isBlank(b)) {
            if (!inQuotes) {
                if (taken)
                    break;
                return false;
            }
            out.push_back(b);
        } else if (b == '"') {
            inQuotes = !inQuotes;
            out.push_back(b);
        } else if (b == '\\') {
            ++p;
            if (!(p < end)) {
                out.push_back('\\');
                taken = true;
                break;
            }
            char next = *p;
            if (next == '"') {
                out.push_back('"');
            } else {
                out.push_back('\\');
                taken = true;
                if (parserBase::isBlank(next) && !inQuotes)
                    break;
                out.push_back(next);
            }
        } else {
            out.push_back(b);
        }
        ++p;
        taken = true;
        if (!(p < end))
            break;
    }
    if (out.size() >= 1 && out.front() == '"' && out.back() == '"') {
        if (out.size() == 1)
            out.clear();
        else
            out = out.substr(1, out.size() - 2);
    }
    pos = p;
    return taken;
}

template <class Iterator>
bool cParserBase<Iterator>::parseQuotedString(Iterator& pos, const Iterator& end,
                                              std::string& out) const
{
    if (!(pos < end) || *pos != '"')
        return false;
    out.clear();
    Iterator p = pos;
    ++p;
    for (;;) {
        if (!(p < end) || parserBase::isLineEnd(*p))
            return false;
        char b = *p;
        ++p;
        if (b == '"')
            break;
        out.push_back(b);
    }
    pos = p;
    return true;
}

template <class Iterator>
bool cParserBase<Iterator>::parseQuotedStringIncludingNewline(Iterator& pos, const Iterator& end,
                                                              std::string& out) const
{
    if (!(pos < end) || *pos != '"')
        return false;
    out.clear();
    Iterator p = pos;
    bool escape = false;
    for (;;) {
        ++p;
        if (!(p < end))
            return false;
        char b = *p;
        if (!parserBase::hasClass(b, parserBase::text_class))
            return false;
        if (escape) {
            out.push_back(b);
            escape = false;
        } else if (b == '"') {
            ++p;
            break;
        } else if (b == '\\') {
            escape = true;
        } else {
            out.push_back(b);
        }
    }
    pos = p;
    return true;
}

template <class Iterator>
bool cParserBase<Iterator>::parseQuotedStringFollowedBySpaceOrNewLine(Iterator& pos,
                                                                      const Iterator& end,
                                                                      std::string& out) const
{
    if (!(pos < end) || *pos != '"')
        return false;
    out.clear();
    Iterator p = pos;
    for (;;) {
        ++p;
        if (!(p < end) || parserBase::isLineEnd(*p))
            return false;
        char b = *p;
        if (b == '"') {
            Iterator next = p;
            ++next;
            // The end of the input closes the string like a white byte would, whatever
            // byte follows the input.
            if (!(next < end) || parserBase::isWhite(*next)) {
                pos = next;
                return true;
            }
        }
        out.push_back(b);
    }
}

template <class Iterator>
bool cParserBase<Iterator>::parseStringInSingleQuotes(Iterator& pos, const Iterator& end,
                                                      std::string& out) const
{
    if (!(pos < end) || *pos != '\'')
        return false;
    out.clear();
    Iterator p = pos;
    for (;;) {
        ++p;
        if (!(p < end))
            return false;
        char b = *p;
        if (b == '\'') {
            ++p;
            break;
        }
        out.push_back(b);
    }
    pos = p;
    return true;
}

template <class Iterator>
std::string cParserBase<Iterator>::getLine(Iterator& pos, const Iterator& end) const
{
    std::string out;
    while (pos < end && !parserBase::isLineEnd(*pos)) {
        out.push_back(*pos);
        ++pos;
    }
    return out;
}

template <class Iterator>
std::string cParserBase<Iterator>::getFirstString(Iterator& pos, const Iterator& end) const
{
    skipWhiteSpace(pos, end);
    std::string out;
    while (pos < end) {
        char b = *pos;
        if (parserBase::isWhite(b) || b == '(')
            break;
        out.push_back(b);
        ++pos;
    }
    return out;
}

// ======================================================================================
// Character conversion
// ======================================================================================

template <class Iterator>
bool cParserBase<Iterator>::convertExtendedAsciiCharacter(char c, std::string& out) const
{
    const char* text = parserBase::extendedAsciiText(static_cast<unsigned char>(c));
    if (!text)
        return false;
    out = text;
    return true;
}

template <class Iterator>
bool cParserBase<Iterator>::convertUTF8Character(Iterator& pos, const Iterator&,
                                                 std::string& out) const
{
    unsigned char lead = static_cast<unsigned char>(*pos);
    unsigned length;
    unsigned long value;
    if (lead < 192)
        return false;
    if (lead < 224) {
        length = 2, value = lead & 0x1F;
    } else if (lead < 240) {
        length = 3, value = lead & 0x0F;
    } else if (lead < 248) {
        length = 4, value = lead & 0x07;
    } else if (lead < 252) {
        length = 5, value = lead & 0x03;
    } else if (lead < 254) {
        length = 6, value = lead & 0x01;
    } else {
        return false;
    }
    // The byte after the end of every input is LF or zero, never a continuation byte,
    // so no end test is needed here.
    Iterator p = pos;
    ++p;
    for (unsigned taken = 1; taken < length; ++taken) {
        unsigned char b = static_cast<unsigned char>(*p);
        if (b < 128 || b > 191)
            return false;
        value = value * 64 + (b - 128);
        ++p;
    }
    const char* text =
        value <= 255 ? parserBase::extendedAsciiText(static_cast<unsigned char>(value)) : nullptr;
    out = text ? text : "?";
    pos = p;
    return true;
}

// ======================================================================================
// Integers
// ======================================================================================

template <class Iterator>
bool cParserBase<Iterator>::parseUInt(Iterator& pos, const Iterator& end, long long& value) const
{
    if (!(pos < end) || !parserBase::isDigit(*pos))
        return false;
    Iterator p = pos;
    unsigned long long v = 0;
    do {
        if (!parserBase::addDigit(v, *p))
            return false;
        ++p;
    } while (p < end && parserBase::isDigit(*p));
    pos = p;
    value = static_cast<long long>(v);
    return true;
}

template <class Iterator>
bool cParserBase<Iterator>::parseUnsignedInteger(Iterator& pos, const Iterator& end,
                                                 long long& value) const
{
    return parseUInt(pos, end, value);
}

template <class Iterator>
bool cParserBase<Iterator>::parseInt(Iterator& pos, const Iterator& end, long long& value,
                                     bool blankAfterSign) const
{
    if (!(pos < end))
        return false;
    Iterator p = pos;
    bool negative = false;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        ++p;
        if (!(p < end))
            return false;
        if (blankAfterSign) {
            skipWhiteSpace(p, end);
            if (!(p < end))
                return false;
        }
    }
    long long magnitude = 0;
    if (!parseUInt(p, end, magnitude))
        return false;
    unsigned long long v = static_cast<unsigned long long>(magnitude);
    unsigned long long limit =
        static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + (negative ? 1 : 0);
    if (v > limit)
        return false;
    pos = p;
    value = negative ? static_cast<long long>(0ULL - v) : static_cast<long long>(v);
    return true;
}

template <class Iterator>
bool cParserBase<Iterator>::parseInteger(Iterator& pos, const Iterator& end, long long& value) const
{
    return parseInt(pos, end, value, false);
}

template <class Iterator>
bool cParserBase<Iterator>::parseFixedSizeUInt(Iterator& pos, const Iterator& end, long long& value,
                                               unsigned digits) const
{
    if (!(pos < end))
        return false;
    Iterator p = pos;
    unsigned long long v = 0;
    for (unsigned i = 0; i < digits; ++i) {
        // The field may end exactly at the end of the input.
        if (!(p < end) || !parserBase::isDigit(*p) || !parserBase::addDigit(v, *p))
            return false;
        ++p;
    }
    pos = p;
    value = static_cast<long long>(v);
    return true;
}

template <class Iterator>
template <typename T>
bool cParserBase<Iterator>::parseUnsignedInteger(Iterator& pos, const Iterator& end, T& value,
                                                 unsigned digits) const
{
    if (!(pos < end) || digits == 0 || !parserBase::isDigit(*pos))
        return false;
    Iterator p = pos;
    unsigned long long v = 0;
    for (unsigned i = 0; i < digits && p < end; ++i) {
        if (!parserBase::isDigit(*p))
            return false;
        v = v * 10 + static_cast<unsigned>(*p - '0');
        if (v > std::numeric_limits<T>::max())
            return false;
        ++p;
    }
    pos = p;
    value = static_cast<T>(v);
    return true;
}

template <class Iterator>
template <typename T>
bool cParserBase<Iterator>::parseHexUnsignedInteger(Iterator& pos, const Iterator& end, T& value,
                                                    unsigned digits) const
{
    if (!(pos < end))
        return false;
    Iterator p = pos;
    unsigned long long v = 0;
    for (unsigned i = 0; i < digits; ++i) {
        if (!(p < end) || !parserBase::isHexDigit(*p))
            return false;
        v = v * 16 + parserBase::hexValue(*p);
        if (v > std::numeric_limits<T>::max())
            return false;
        ++p;
    }
    pos = p;
    value = static_cast<T>(v);
    return true;
}

namespace parserBase
{

template <class Iterator>
bool takeHexDigits(Iterator& pos, const Iterator& end, unsigned long long& value,
                   unsigned maxDigits)
{
    if (!(pos < end) || !isHexDigit(*pos))
        return false;
    unsigned long long v = 0;
    unsigned n = 0;
    do {
        v = v * 16 + hexValue(*pos);
        ++pos;
        ++n;
    } while (n < maxDigits && pos < end && isHexDigit(*pos));
    value = v;
    return true;
}

}  // namespace parserBase

template <class Iterator>
bool cParserBase<Iterator>::parseUnsignedHexadecimalInteger(Iterator& pos, const Iterator& end,
                                                            unsigned long long& value) const
{
    return parserBase::takeHexDigits(pos, end, value, 8);
}

template <class Iterator>
bool cParserBase<Iterator>::parseUnsignedHexadecimalInteger(Iterator& pos, const Iterator& end,
                                                            unsigned short& value) const
{
    unsigned long long v = 0;
    if (!parserBase::takeHexDigits(pos, end, v, 2))
        return false;
    value = static_cast<unsigned short>(v);
    return true;
}

template <class Iterator>
bool cParserBase<Iterator>::parseUnsignedHexadecimalIntegerBigEndian(
    Iterator& pos, const Iterator& end, unsigned long long& value) const
{
    if (!(pos < end))
        return false;
    Iterator p = pos;
    unsigned long long v = 0;
    unsigned bytes = 0;
    int high = -1;
    while (p < end && parserBase::isHexDigit(*p)) {
        unsigned digit = parserBase::hexValue(*p);
        if (high < 0) {
            high = static_cast<int>(digit);
        } else {
            unsigned long long byte = static_cast<unsigned>(high) * 16 + digit;
            // A non-zero byte beyond the eighth does not fit 64 bits.
            if (bytes < 8)
                v |= byte << (8 * bytes);
            else if (byte != 0)
                return false;
            ++bytes;
            high = -1;
        }
        ++p;
    }
    if (bytes == 0)
        return false;
    pos = p;
    value = v;
    return true;
}

// ======================================================================================
// Reals
// ======================================================================================

namespace parserBase
{

// Sign and optional blanks of a real; false (restore) when the input ends there.
template <class Iterator>
bool takeSign(Iterator& p, const Iterator& end, bool blankAfterSign, bool& negative)
{
    negative = false;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        ++p;
        if (!(p < end))
            return false;
        if (blankAfterSign) {
            while (p < end && isBlank(*p))
                ++p;
            if (!(p < end))
                return false;
        }
    }
    return true;
}

// Power of ten of a scale suffix at `p` (taking it), or 0 when there is none. Reads up
// to two bytes ahead without end tests: the byte after the end stops every suffix.
template <class Iterator>
int takeScaleSuffix(Iterator& p, bool withAtto)
{
    char b = *p;
    int power = 0;
    switch (b) {
    case '%':
        power = -2;
        break;
    case 'a':
    case 'A':
        power = withAtto ? -18 : 0;
        break;
    case 'f':
    case 'F':
        power = -15;
        break;
    case 'p':
    case 'P':
        power = -12;
        break;
    case 'n':
    case 'N':
        power = -9;
        break;
    case 'u':
    case 'U':
        power = -6;
        break;
    case 'k':
    case 'K':
        power = 3;
        break;
    case 'g':
    case 'G':
        power = 9;
        break;
    case 't':
    case 'T':
        power = 12;
        break;
    case 'm':
    case 'M': {
        Iterator q = p;
        ++q;
        if (*q == 'e' || *q == 'E') {
            ++q;
            if (*q == 'g' || *q == 'G') {
                ++q;
                p = q;
                return 6;
            }
        }
        power = b == 'm' ? -3 : 6;
        break;
    }
    default:
        break;
    }
    if (power != 0)
        ++p;
    return power;
}

}  // namespace parserBase

template <class Iterator>
bool cParserBase<Iterator>::parseDoubleNoUnits(Iterator& pos, const Iterator& end, double& value,
                                               bool blankAfterSign, bool decimalComma,
                                               bool& commaUsed) const
{
    commaUsed = false;
    if (!(pos < end))
        return false;
    Iterator p = pos;
    bool negative = false;
    if ((*p == '-' || *p == '+') && !parserBase::takeSign(p, end, blankAfterSign, negative))
        return false;
    {
        // In place where the bytes allow it.
        std::string_view text;
        int found =
            parserBase::readRealInPlace(p, end, negative, value, text, decimalComma, &commaUsed);
        if (found >= 0) {
            if (found > 0)
                pos = parserBase::advancedBy(p, text.size());
            return found > 0;
        }
        commaUsed = false;
    }
    parserBase::cNumberText<Iterator> text;
    if (!parserBase::scanUnsignedReal(p, end, decimalComma, commaUsed, text))
        return false;
    value = parserBase::convertRealText(text.text(), text.size(), negative, 0);
    pos = p;
    return true;
}

template <class Iterator>
bool cParserBase<Iterator>::parseDoubleNoUnits(Iterator& pos, const Iterator& end, double& value,
                                               bool blankAfterSign) const
{
    bool commaUsed;
    return parseDoubleNoUnits(pos, end, value, blankAfterSign, false, commaUsed);
}

template <class Iterator>
bool cParserBase<Iterator>::parseDoubleNoUnitsFast(Iterator& pos, const Iterator& end,
                                                   double& value) const
{
    Iterator p = pos;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    if (p < end) {
        std::string_view text;
        int found = parserBase::readRealInPlace(p, end, negative, value, text);
        if (found > 0) {
            p = parserBase::advancedBy(p, text.size());
            // An exponent letter without a valid exponent is taken all the same.
            if (p < end && (*p == 'e' || *p == 'E') && !parserBase::endsWithExponent(text))
                ++p;
            pos = p;
            return true;
        }
    }
    parserBase::cNumberText<Iterator> text;
    text.start(p);
    bool digits = false;
    while (p < end && parserBase::isDigit(*p)) {
        text.push(*p);
        ++p;
        digits = true;
    }
    if (p < end && *p == '.') {
        text.push('.');
        ++p;
        while (p < end && parserBase::isDigit(*p)) {
            text.push(*p);
            ++p;
            digits = true;
        }
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        // The letter is taken even when no valid exponent follows it.
        std::size_t mark = text.size();
        text.push(*p);
        ++p;
        Iterator q = p;
        if (q < end && (*q == '+' || *q == '-')) {
            text.push(*q);
            ++q;
        }
        if (q < end && parserBase::isDigit(*q)) {
            do {
                text.push(*q);
                ++q;
            } while (q < end && parserBase::isDigit(*q));
            p = q;
        } else {
            text.truncate(mark);
        }
    }
    pos = p;
    value = digits ? parserBase::convertRealText(text.text(), text.size(), negative, 0)
                   : (negative ? -0.0 : 0.0);
    return digits;
}

template <class Iterator>
bool cParserBase<Iterator>::parseScientificDouble(Iterator& pos, const Iterator& end, double& value,
                                                  bool decimalComma, bool& commaUsed,
                                                  unsigned exponentDigits) const
{
    commaUsed = false;
    if (!(pos < end))
        return false;
    bool negative = false;
    if (*pos == '-' || *pos == '+') {
        negative = *pos == '-';
        ++pos;
        if (!(pos < end))
            return false;
    }
    parserBase::cNumberText<Iterator> text;
    text.start(pos);
    while (parserBase::isDigit(*pos)) {
        text.push(*pos);
        ++pos;
        if (!(pos < end))
            return false;
    }
    if (*pos == '.' || (decimalComma && *pos == ',')) {
        if (*pos == ',')
            commaUsed = true;
        text.push(*pos);
        ++pos;
        if (!(pos < end))
            return false;
        while (parserBase::isDigit(*pos)) {
            text.push(*pos);
            ++pos;
            if (!(pos < end))
                return false;
        }
    }
    if (*pos != 'E' && *pos != 'e')
        return false;
    std::size_t mark = text.size();
    text.push(*pos);
    ++pos;
    if (!(pos < end) || (*pos != '+' && *pos != '-'))
        return false;
    text.push(*pos);
    ++pos;
    // The exponent field is read whole or not at all; it may end the input.
    Iterator p = pos;
    if (!(p < end))
        return false;
    for (unsigned i = 0; i < exponentDigits; ++i) {
        if (!(p < end) || !parserBase::isDigit(*p))
            return false;
        text.push(*p);
        ++p;
    }
    pos = p;
    if (exponentDigits == 0)
        text.truncate(mark);
    value = parserBase::convertRealText(text.text(), text.size(), negative, 0);
    return true;
}

template <class Iterator>
bool cParserBase<Iterator>::parseDoubleWithUnits(Iterator& pos, const Iterator& end, double& value,
                                                 bool blankAfterSign, bool decimalComma,
                                                 bool& commaUsed, bool withAtto) const
{
    commaUsed = false;
    if (!(pos < end))
        return false;
    Iterator p = pos;
    bool negative = false;
    if ((*p == '-' || *p == '+') && !parserBase::takeSign(p, end, blankAfterSign, negative))
        return false;
    {
        // A number read in place needs no more when no scale suffix or unit follows it.
        std::string_view text;
        int found =
            parserBase::readRealInPlace(p, end, negative, value, text, decimalComma, &commaUsed);
        if (found == 0)
            return false;
        if (found > 0) {
            Iterator after = parserBase::advancedBy(p, text.size());
            if (!(after < end) || !parserBase::mayContinueWithUnits(*after)) {
                pos = after;
                return true;
            }
        }
        commaUsed = false;
    }
    parserBase::cNumberText<Iterator> text;
    if (!parserBase::scanUnsignedReal(p, end, decimalComma, commaUsed, text))
        return false;
    int power = 0;
    if (p < end && *p != ' ' && *p != '\n') {
        // The suffix becomes part of the decimal exponent, so "3u" is the double nearest
        // to 3e-6 rather than 3 times the double nearest to 1e-6.
        power = parserBase::takeScaleSuffix(p, withAtto);
        char b = *p;
        if (b == 'a' || b == 'A' || b == 's' || b == 'S' || b == 'v' || b == 'V') {
            ++p;
        } else if (b == 'h' || b == 'H') {
            Iterator q = p;
            ++q;
            if (*q == 'z' || *q == 'Z') {
                ++q;
                p = q;
            }
        } else if (static_cast<unsigned char>(b) >= 192) {
            Iterator q = p;
            std::string unit;
            if (convertUTF8Character(q, end, unit) && unit == "deg")
                p = q;
        }
    }
    value = parserBase::convertRealText(text.text(), text.size(), negative, power);
    pos = p;
    return true;
}

template <class Iterator>
bool cParserBase<Iterator>::parseDoubleWithUnits(Iterator& pos, const Iterator& end, double& value,
                                                 bool blankAfterSign) const
{
    bool commaUsed;
    return parseDoubleWithUnits(pos, end, value, blankAfterSign, false, commaUsed, true);
}

template <class Iterator>
bool cParserBase<Iterator>::parseDoubleInfNan(Iterator& pos, const Iterator& end,
                                              double& value) const
{
    Iterator p = pos;
    char b = *p;
    bool negative = false;
    if (b == '-') {
        negative = true;
        ++p;
    } else if (b != 'i' && b != 'I' && b != 'n' && b != 'N') {
        return false;
    }
    std::string word;
    if (!parseString(p, end, word, 3))
        return false;
    qvString::to_lower(word);
    if (word == "inf")
        value = negative ? -std::numeric_limits<double>::infinity()
                         : std::numeric_limits<double>::infinity();
    else if (word == "nan")
        value = std::nan("");
    else
        return false;
    pos = p;
    return true;
}

template <class Iterator>
bool cParserBase<Iterator>::parseComplex(Iterator& pos, const Iterator& end, double& re, double& im,
                                         bool blankAfterSign) const
{
    Iterator p = pos;
    if (*p == '(') {
        ++p;
        skipWhiteSpace(p, end);
        if (parseDoubleNoUnits(p, end, re, blankAfterSign)) {
            skipWhiteSpace(p, end);
            if (p < end && *p == ',') {
                ++p;
                skipWhiteSpace(p, end);
                if (parseDoubleNoUnits(p, end, im, blankAfterSign)) {
                    skipWhiteSpace(p, end);
                    if (p < end && *p == ')') {
                        ++p;
                        pos = p;
                        return true;
                    }
                }
            }
        }
        p = pos;
    }
    if (!parseDoubleNoUnits(p, end, re, blankAfterSign))
        return false;
    skipWhiteSpace(p, end);
    if (!(p < end) || (*p != '+' && *p != '-'))
        return false;
    bool negative = *p == '-';
    ++p;
    skipWhiteSpace(p, end);
    if (p < end && (*p == 'j' || *p == 'J')) {
        ++p;
        skipWhiteSpace(p, end);
        if (!(p < end) || *p != '*')
            return false;
        ++p;
        skipWhiteSpace(p, end);
        if (!parseDoubleNoUnits(p, end, im, blankAfterSign))
            return false;
        skipWhiteSpace(p, end);
    } else {
        if (!parseDoubleNoUnits(p, end, im, blankAfterSign))
            return false;
        skipWhiteSpace(p, end);
        if (p < end && *p == '*') {
            ++p;
            skipWhiteSpace(p, end);
            if (p < end && (*p == 'j' || *p == 'J'))
                ++p;
        } else if (p < end && (*p == 'j' || *p == 'J')) {
            ++p;
        }
    }
    if (negative)
        im = -im;
    pos = p;
    return true;
}

template <class Iterator>
bool cParserBase<Iterator>::parseComplex(Iterator& pos, const Iterator& end, double_complex& c,
                                         bool blankAfterSign) const
{
    double re = 0.0;
    double im = 0.0;
    if (!parseComplex(pos, end, re, im, blankAfterSign))
        return false;
    c = double_complex(re, im);
    return true;
}

template <class Iterator>
bool cParserBase<Iterator>::parseVectorOfDoubleNoUnits(Iterator& pos, const Iterator& end,
                                                       std::vector<double>& values,
                                                       bool blankAfterSign) const
{
    values.clear();
    double x;
    while (parseDoubleNoUnits(pos, end, x, blankAfterSign)) {
        skipWhiteSpace(pos, end);
        values.push_back(x);
    }
    return !values.empty();
}

template <class Iterator>
bool cParserBase<Iterator>::parseVectorOfComplexNoUnits(Iterator& pos, const Iterator& end,
                                                        std::vector<double_complex>& values,
                                                        bool blankAfterSign) const
{
    values.clear();
    double_complex x;
    while (parseComplex(pos, end, x, blankAfterSign)) {
        skipWhiteSpace(pos, end);
        values.push_back(x);
    }
    return !values.empty();
}

}  // namespace qv3
