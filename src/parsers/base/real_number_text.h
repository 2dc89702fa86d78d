// Conversion of the decimal text of a real number, as the scanner delimits it, to the
// nearest double: the general conversion and the fast route for bulk numbers.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qv3::parserBase
{

// `text` holds digits with an optional decimal mark ('.' or ',') and an optional exponent
// (e or E, optional sign, digits); no sign and no blanks. `extraExponent` adds to the
// decimal exponent (scale suffixes such as k or u). The result is the double nearest to
// the exact decimal value, negated when `negative`; values beyond the double range give
// infinity, values below it zero. A text without any mantissa digit gives zero.
double convertRealText(const char* text, std::size_t length, bool negative, int extraExponent);

// mantissa * 10^scale rounded to the nearest double, for a mantissa from 1 to 2^64 - 1,
// with 64-bit integer products and a table of 128-bit powers of five. False where that
// cannot decide the rounding (a value within the table's error of a point halfway
// between two doubles), where the result would be subnormal, zero or infinite, and for
// scales outside -342..308: the caller then converts the text exactly.
[[nodiscard]] bool scaleDecimal(std::uint64_t mantissa, int scale, double& value);

// ---- reading decimal numbers in place ----

// Whether a byte is a decimal digit.
inline bool isDecimalDigit(char c)
{
    return static_cast<unsigned char>(c - '0') < 10;
}

// Eight bytes as one little-endian word, the first byte lowest.
inline std::uint64_t loadWord(const char* p)
{
    static_assert(std::endian::native == std::endian::little, "digit words are read little-endian");
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// A word with a non-zero byte in place of each byte of `word` that is no decimal digit.
// Exact up to the first such byte (a carry may spoil the bytes after it).
inline std::uint64_t nonDigitBytes(std::uint64_t word)
{
    return ((word & 0xF0F0F0F0F0F0F0F0ULL) |
            (((word + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) >> 4)) ^
           0x3333333333333333ULL;
}

// The value of eight digit bytes, the first byte the most significant digit.
inline std::uint32_t eightDigitsValue(std::uint64_t word)
{
    word -= 0x3030303030303030ULL;
    word = (word * 10) + (word >> 8);  // pairs of digits
    word = (((word & 0x000000FF000000FFULL) * 0x000F424000000064ULL) +
            (((word >> 16) & 0x000000FF000000FFULL) * 0x0000271000000001ULL)) >>
           32;
    return static_cast<std::uint32_t>(word);
}

inline constexpr std::uint64_t integerPowersOfTen[] = {1,      10,      100,      1000,     10000,
                                                       100000, 1000000, 10000000, 100000000};

// Appends the decimal digits at `p` (before `stop`) to `mantissa` and moves `p` after
// them: eight at a time where eight bytes can be read. `mantissa` wraps beyond 19 digits.
inline void takeDigitRun(const char*& p, const char* stop, std::uint64_t& mantissa)
{
    while (stop - p >= 8) {
        std::uint64_t word = loadWord(p);
        std::uint64_t others = nonDigitBytes(word);
        unsigned n = others == 0 ? 8 : static_cast<unsigned>(std::countr_zero(others)) / 8;
        if (n == 0)
            return;
        // The n digits moved to the end of the word behind '0' bytes.
        unsigned shift = 64 - 8 * n;
        std::uint64_t digits =
            (word << shift) | (0x3030303030303030ULL & ((std::uint64_t(1) << shift) - 1));
        mantissa = mantissa * integerPowersOfTen[n] + eightDigitsValue(digits);
        p += n;
        if (n < 8)
            return;
    }
    for (; p < stop && isDecimalDigit(*p); ++p)
        mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
}

// The parts of an unsigned decimal number found by scanDecimal.
struct cDecimalParts
{
    std::uint64_t mantissa = 0;  // the significant digits (wrapped beyond 19 of them)
    int digits = 0;              // mantissa digits, leading zeros included; 0: no number
    int significantDigits = 0;   // mantissa digits after the leading zeros
    int scale = 0;               // the value is mantissa * 10^scale
    bool comma = false;          // the mark was a decimal comma
};

// Reads "digits[mark[digits]][e[sign]digits]" or "mark digits[e[sign]digits]" from `p`
// (before `stop`): the mark is '.' and, with `decimalComma`, also ','; an exponent letter
// without digits after it is not part of the number. Returns the byte after the number;
// `parts.digits` is 0 when there is none (what is returned then means nothing). Inlined
// into the bulk readers; the common forms (one integer digit, two exponent digits) take
// short cuts.
[[gnu::always_inline]] inline const char* scanDecimal(const char* p, const char* stop,
                                                      bool decimalComma, cDecimalParts& parts)
{
    const char* const begin = p;
    while (p < stop && *p == '0')
        ++p;
    const char* const integerStart = p;
    std::uint64_t mantissa = 0;
    if (stop - p >= 2 && isDecimalDigit(p[0]) && !isDecimalDigit(p[1])) {
        mantissa = static_cast<unsigned>(p[0] - '0');
        ++p;
    } else {
        takeDigitRun(p, stop, mantissa);
    }
    int significant = static_cast<int>(p - integerStart);
    int digits = static_cast<int>(p - begin);
    int fractionDigits = 0;
    bool comma = false;
    const char otherMark = decimalComma ? ',' : '.';
    if (p < stop && (*p == '.' || *p == otherMark)) {
        comma = *p == ',';
        const char* const fraction = ++p;
        if (mantissa == 0) {
            while (p < stop && *p == '0')
                ++p;
        }
        const char* const fractionStart = p;
        takeDigitRun(p, stop, mantissa);
        significant += static_cast<int>(p - fractionStart);
        fractionDigits = static_cast<int>(p - fraction);
        digits += fractionDigits;
    }
    int exponent = 0;
    if (p < stop && (*p | 0x20) == 'e') {
        const char* q = p + 1;
        int negative = 0;
        if (q < stop) {
            negative = *q == '-';
            q += negative | (*q == '+');
        }
        if (stop - q >= 3 && isDecimalDigit(q[0]) && isDecimalDigit(q[1]) &&
            !isDecimalDigit(q[2])) {
            exponent = (q[0] - '0') * 10 + (q[1] - '0');
            p = q + 2;
        } else if (q < stop && isDecimalDigit(*q)) {
            for (; q < stop && isDecimalDigit(*q); ++q) {
                if (exponent < 100000)
                    exponent = exponent * 10 + (*q - '0');
            }
            p = q;
        }
        exponent = negative ? -exponent : exponent;
    }
    parts.mantissa = mantissa;
    parts.digits = digits;
    parts.significantDigits = significant;
    parts.scale = exponent - fractionDigits;
    parts.comma = comma;
    return p;
}

// For scales -22 to 22: a factor and a divisor, one of them 1 and the other an exact power
// of ten, so that v * factor / divisor is one correctly rounded operation either way
// without a branch on the sign of the scale (it is as often negative as not).
struct cExactScale
{
    double factor;
    double divisor;
};
inline constexpr cExactScale exactScales[] = {
    {1, 1e22}, {1, 1e21}, {1, 1e20}, {1, 1e19}, {1, 1e18}, {1, 1e17}, {1, 1e16}, {1, 1e15},
    {1, 1e14}, {1, 1e13}, {1, 1e12}, {1, 1e11}, {1, 1e10}, {1, 1e9},  {1, 1e8},  {1, 1e7},
    {1, 1e6},  {1, 1e5},  {1, 1e4},  {1, 1e3},  {1, 1e2},  {1, 1e1},  {1, 1},    {1e1, 1},
    {1e2, 1},  {1e3, 1},  {1e4, 1},  {1e5, 1},  {1e6, 1},  {1e7, 1},  {1e8, 1},  {1e9, 1},
    {1e10, 1}, {1e11, 1}, {1e12, 1}, {1e13, 1}, {1e14, 1}, {1e15, 1}, {1e16, 1}, {1e17, 1},
    {1e18, 1}, {1e19, 1}, {1e20, 1}, {1e21, 1}, {1e22, 1}};

// The double nearest to the number `parts` holds, negated when `negative`, where that is
// quick to find: up to 19 significant digits, a mantissa of at most 2^53 with a scale of
// at most 22 either way (one exact multiplication or division, which rounds correctly),
// otherwise through scaleDecimal. False where the exact conversion of the text is needed.
inline bool convertDecimalFast(const cDecimalParts& parts, bool negative, double& value)
{
    if (parts.significantDigits > 19)
        return false;
    double v;
    int scale = parts.scale;
    if (parts.mantissa <= (std::uint64_t(1) << 53) && scale >= -22 && scale <= 22) {
        // A mantissa of 0 gives 0 here too.
        const cExactScale& exact = exactScales[scale + 22];
        v = static_cast<double>(static_cast<std::int64_t>(parts.mantissa)) * exact.factor /
            exact.divisor;
    } else if (parts.mantissa == 0) {
        v = 0.0;
    } else if (!scaleDecimal(parts.mantissa, scale, v)) {
        return false;
    }
    // The sign bit set without a branch (a zero becomes -0.0, as negation makes it).
    value = std::bit_cast<double>(std::bit_cast<std::uint64_t>(v) |
                                  (static_cast<std::uint64_t>(negative) << 63));
    return true;
}

}  // namespace qv3::parserBase
