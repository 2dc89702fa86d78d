// Correctly rounded conversion of decimal real texts found by the scanner.
#include "parsers/base/real_number_text.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <system_error>

namespace qv3::parserBase
{

namespace
{

// strtod in the C locale, for the values from_chars reports as out of range: it gives
// infinity or zero (or the nearest subnormal) as the decimal value calls for.
double convertOutOfRange(const std::string& text)
{
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return ::strtod_l(text.c_str(), nullptr, cLocale);
}

bool hasMantissaDigit(const char* text, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        char c = text[i];
        if (c == 'e' || c == 'E')
            return false;
        if (c >= '0' && c <= '9')
            return true;
    }
    return false;
}

// Rewrites `text` in the form from_chars reads: '.' as the mark and the exponent shifted
// by `extraExponent`. Exponents are saturated far beyond the double range, so that a
// shift never wraps.
std::string normalise(const char* text, std::size_t length, int extraExponent)
{
    std::string out;
    out.reserve(length + 12);
    std::size_t i = 0;
    for (; i < length && text[i] != 'e' && text[i] != 'E'; ++i)
        out.push_back(text[i] == ',' ? '.' : text[i]);
    long long exponent = 0;
    if (i < length) {
        ++i;
        bool negative = false;
        if (i < length && (text[i] == '+' || text[i] == '-')) {
            negative = text[i] == '-';
            ++i;
        }
        for (; i < length; ++i) {
            if (exponent < 1000000000LL)
                exponent = exponent * 10 + (text[i] - '0');
        }
        if (negative)
            exponent = -exponent;
    }
    exponent += extraExponent;
    if (exponent != 0) {
        out.push_back('e');
        out += std::to_string(exponent);
    }
    return out;
}

}  // namespace

double convertRealText(const char* text, std::size_t length, bool negative, int extraExponent)
{
    double value = 0.0;
    if (extraExponent == 0) {
        auto result = std::from_chars(text, text + length, value);
        if (result.ec == std::errc() && result.ptr == text + length)
            return negative ? -value : value;
    }
    if (!hasMantissaDigit(text, length))
        return negative ? -0.0 : 0.0;
    std::string normal = normalise(text, length, extraExponent);
    auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = convertOutOfRange(normal);
    return negative ? -value : value;
}

}  // namespace qv3::parserBase
