// Strict conversions between cQvString and numbers. They do not depend on the process
// locale: "." is always the decimal mark, and reals are correctly rounded.
#include "base/text/qv_string.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <stdlib.h>

namespace qv3
{

namespace
{

bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Reads [white space][sign][0x in base 16]digits, which must cover [first, last)
// exactly. Fails on no digits and on a magnitude beyond 64 bits.
bool parseWholeInteger(const char* first, const char* last, int base, bool& negative,
                       unsigned long long& magnitude)
{
    while (first < last && isWhiteSpace(*first))
        ++first;
    negative = false;
    if (first < last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    if (base == 16 && last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X') &&
        isHexDigit(first[2]))
        first += 2;
    if (first == last)
        return false;
    const auto [end, error] = std::from_chars(first, last, magnitude, base);
    return error == std::errc() && end == last;
}

// Base 10 over the whole text, else base 16 after a leading "#".
bool parseDecimalOrHash(const std::string& text, bool& negative, unsigned long long& magnitude)
{
    if (text.empty())
        return false;
    const char* first = text.data();
    const char* last = first + text.size();
    if (parseWholeInteger(first, last, 10, negative, magnitude))
        return true;
    return text[0] == '#' && parseWholeInteger(first + 1, last, 16, negative, magnitude);
}

template <typename Signed>
bool toSigned(bool negative, unsigned long long magnitude, Signed& value)
{
    constexpr auto maxValue = static_cast<unsigned long long>(std::numeric_limits<Signed>::max());
    if (!negative) {
        if (magnitude > maxValue)
            return false;
        value = static_cast<Signed>(magnitude);
        return true;
    }
    if (magnitude > maxValue + 1)
        return false;
    // magnitude - 1 always fits, so the smallest value is reached without overflow.
    value =
        magnitude == 0 ? Signed(0) : static_cast<Signed>(-static_cast<Signed>(magnitude - 1) - 1);
    return true;
}

template <typename Signed>
bool decimalOrHashToSigned(const std::string& text, Signed& value)
{
    bool negative = false;
    unsigned long long magnitude = 0;
    return parseDecimalOrHash(text, negative, magnitude) && toSigned(negative, magnitude, value);
}

bool decimalOrHashToUnsigned(const std::string& text, unsigned long long& value)
{
    bool negative = false;
    unsigned long long magnitude = 0;
    if (!parseDecimalOrHash(text, negative, magnitude))
        return false;
    if (negative && magnitude != 0)  // "-0" is 0
        return false;
    value = magnitude;
    return true;
}

// Overflow and underflow are told apart by the platform routine in the C locale;
// this path runs only for texts out of the double range.
bool outOfRangeValue(const char* first, const char* last, double& value)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const std::string copy(first, last);
    const double result = strtod_l(copy.c_str(), nullptr, cLocale);
    if (std::isinf(result))
        return false;  // does not fit a double
    value = result;    // underflow: the nearest double (zero or subnormal)
    return true;
}

bool parseWholeDouble(const std::string& text, double& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && isWhiteSpace(*first))
        ++first;
    bool negative = false;
    if (first < last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    std::chars_format format = std::chars_format::general;
    if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
        format = std::chars_format::hex;
        first += 2;
    }
    // from_chars takes a '-' of its own; a second sign is not a number.
    if (first == last || *first == '-' || *first == '+')
        return false;
    double result = 0.0;
    const auto [end, error] = std::from_chars(first, last, result, format);
    if (end != last || error == std::errc::invalid_argument)
        return false;
    if (error == std::errc::result_out_of_range) {
        if (format == std::chars_format::hex) {
            std::string hexText("0x");
            hexText.append(first, last);
            if (!outOfRangeValue(hexText.data(), hexText.data() + hexText.size(), result))
                return false;
        } else if (!outOfRangeValue(first, last, result)) {
            return false;
        }
    }
    value = negative ? -result : result;
    return true;
}

}  // namespace

cQvString::cQvString(const double& value)
{
    // The default stream form: general notation with six significant digits.
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 6);
    if (error == std::errc())
        assign(buffer, end);
}

bool cQvString::toInt(int& value) const
{
    return decimalOrHashToSigned(*this, value);
}

bool cQvString::toLongLong(long long& value) const
{
    return decimalOrHashToSigned(*this, value);
}

bool cQvString::toInt64(long long& value) const
{
    return decimalOrHashToSigned(*this, value);
}

bool cQvString::toLong(long& value) const
{
    if (empty()) {
        value = 0;
        return true;
    }
    bool negative = false;
    unsigned long long magnitude = 0;
    return parseWholeInteger(data(), data() + size(), 10, negative, magnitude) &&
           toSigned(negative, magnitude, value);
}

bool cQvString::toUnsignedInt(unsigned long long& value) const
{
    return decimalOrHashToUnsigned(*this, value);
}

bool cQvString::toUnsignedInt(unsigned int& value) const
{
    unsigned long long wide = 0;
    if (!decimalOrHashToUnsigned(*this, wide) || wide > std::numeric_limits<unsigned int>::max())
        return false;
    value = static_cast<unsigned int>(wide);
    return true;
}

bool cQvString::toUint64(unsigned long long& value) const
{
    return decimalOrHashToUnsigned(*this, value);
}

bool cQvString::toUint64FromHexString(unsigned long long& value) const
{
    size_t position = 0;
    if (size() > 2 && (*this)[0] == '0' && (*this)[1] == 'x')
        position = 2;
    unsigned long long result = 0;
    for (; position < size(); ++position) {
        const char c = (*this)[position];
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
        if (result >> 60 != 0)
            return false;  // a seventeenth significant digit does not fit 64 bits
        result = result * 16 + digit;
    }
    value = result;
    return true;
}

bool cQvString::toDouble(double& value) const
{
    return !empty() && parseWholeDouble(*this, value);
}

bool cQvString::toDoubleCommaSep(double& value) const
{
    if (toDouble(value))
        return true;
    const size_type comma = find(',');
    if (comma == npos)
        return false;
    cQvString copy(*this);
    copy[comma] = '.';
    return copy.toDouble(value);
}

bool cQvString::toDoubleComplexCommaSep(double& re, double& im) const
{
    if (size() <= 4)
        return false;
    cQvString trimmed(*this);
    trimmed.trim();
    if (trimmed.size() < 2 || trimmed.front() != '(' || trimmed.std::string::back() != ')')
        return false;
    cQvString inner(trimmed.substr(1, trimmed.size() - 2));
    inner.trim();

    double realPart = 0.0;
    double imaginaryPart = 0.0;
    // Blank form: "re im".
    const size_type space = inner.find(' ');
    if (space != npos && cQvString(inner.substr(0, space)).toDoubleCommaSep(realPart) &&
        cQvString(inner.substr(space + 1)).toDoubleCommaSep(imaginaryPart)) {
        re = realPart;
        im = imaginaryPart;
        return true;
    }
    const size_type comma = inner.find(',');
    if (comma == npos)
        return false;
    // Comma form: "re, im".
    if (!cQvString(inner.substr(0, comma)).toDoubleCommaSep(realPart))
        return false;
    if (cQvString(inner.substr(comma + 1)).toDoubleCommaSep(imaginaryPart)) {
        re = realPart;
        im = imaginaryPart;
        return true;
    }
    // Comma-decimal form: "1,5,2,5".
    const size_type secondComma = inner.find(',', comma + 1);
    if (secondComma == npos)
        return false;
    if (cQvString(inner.substr(0, secondComma)).toDoubleCommaSep(realPart) &&
        cQvString(inner.substr(secondComma + 1)).toDoubleCommaSep(imaginaryPart)) {
        re = realPart;
        im = imaginaryPart;
        return true;
    }
    return false;
}

bool cQvString::splitString(std::vector<unsigned long long>& values, char separator) const
{
    values.clear();
    std::vector<std::string> tokens;
    splitString(tokens, separator, false);
    values.reserve(tokens.size());
    for (const std::string& token : tokens) {
        unsigned long long value = 0;
        if (token.empty() || !decimalOrHashToUnsigned(token, value)) {
            values.clear();
            return false;
        }
        values.push_back(value);
    }
    return true;
}

template <typename T>
std::string cQvString::toString(const T& value)
{
    return std::to_string(value);
}

template std::string cQvString::toString<unsigned int>(const unsigned int&);

}  // namespace qv3
