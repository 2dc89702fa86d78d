// Fast scientific notation of reals with the characters of std::to_chars.
#include "base/real_number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace qv3
{

namespace realNumberFormat
{

namespace
{

// Powers of ten that are doubles exactly.
constexpr double exactPowers[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t integerPowers[16] = {1ull,
                                             10ull,
                                             100ull,
                                             1000ull,
                                             10000ull,
                                             100000ull,
                                             1000000ull,
                                             10000000ull,
                                             100000000ull,
                                             1000000000ull,
                                             10000000000ull,
                                             100000000000ull,
                                             1000000000000ull,
                                             10000000000000ull,
                                             100000000000000ull,
                                             1000000000000000ull};
constexpr int mostDigits = 15;
constexpr int mostPower = 22;

// magnitude * 10^k rounded once (the powers are exact); false when k has no exact power.
bool scale(double magnitude, int k, double& scaled)
{
    if (k > mostPower || k < -mostPower)
        return false;
    scaled = k >= 0 ? magnitude * exactPowers[k] : magnitude / exactPowers[-k];
    return true;
}

}  // namespace

std::to_chars_result toCharsScientific(char* first, char* last, double value, int precision)
{
    // The longest fast text: sign, 15 digits, point, "e-308".
    constexpr std::ptrdiff_t roomNeeded = 32;
    if (precision < 0 || precision >= mostDigits || !std::isfinite(value) || value == 0.0 ||
        last - first < roomNeeded)
        return std::to_chars(first, last, value, std::chars_format::scientific, precision);

    const int digits = precision + 1;
    const double magnitude = std::fabs(value);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof(bits));
    // The binary exponent (subnormals count as the smallest); floor(e log10 2) is the
    // decimal exponent give or take one, corrected below so that the scaled magnitude
    // has exactly `digits` digits before its point.
    const int binaryExponent = std::max(static_cast<int>(bits >> 52), 1) - 1023;
    int exponent = (binaryExponent * 78913) >> 18;
    double scaled = 0.0;
    if (!scale(magnitude, digits - 1 - exponent, scaled))
        return std::to_chars(first, last, value, std::chars_format::scientific, precision);
    const double low = static_cast<double>(integerPowers[digits - 1]);
    const double high = static_cast<double>(integerPowers[digits]);
    if (scaled >= high) {
        ++exponent;
        if (!scale(magnitude, digits - 1 - exponent, scaled))
            return std::to_chars(first, last, value, std::chars_format::scientific, precision);
    } else if (scaled < low) {
        --exponent;
        if (!scale(magnitude, digits - 1 - exponent, scaled))
            return std::to_chars(first, last, value, std::chars_format::scientific, precision);
    }
    if (!(scaled >= low && scaled < high))
        return std::to_chars(first, last, value, std::chars_format::scientific, precision);

    // The product is within half a unit in its last place of the exact one; a fraction
    // that close to one half could round either way: the exact conversion decides.
    // (below 10^15, so the conversion truncates exactly).
    std::uint64_t mantissa = static_cast<std::uint64_t>(scaled);
    const double fraction = scaled - static_cast<double>(mantissa);
    if (std::fabs(fraction - 0.5) <= scaled * 0x1p-52)
        return std::to_chars(first, last, value, std::chars_format::scientific, precision);
    mantissa += fraction > 0.5 ? 1 : 0;
    if (mantissa == integerPowers[digits]) {
        mantissa = integerPowers[digits - 1];
        ++exponent;
    }

    char text[mostDigits];
    for (int i = digits - 1; i >= 0; --i) {
        text[i] = static_cast<char>('0' + mantissa % 10);
        mantissa /= 10;
    }
    char* p = first;
    if (value < 0.0)
        *p++ = '-';
    *p++ = text[0];
    if (precision > 0) {
        *p++ = '.';
        for (int i = 1; i < digits; ++i)
            *p++ = text[i];
    }
    *p++ = 'e';
    *p++ = exponent < 0 ? '-' : '+';
    unsigned shown = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
    if (shown >= 100) {
        *p++ = static_cast<char>('0' + shown / 100);
        shown %= 100;
    }
    *p++ = static_cast<char>('0' + shown / 10);
    *p++ = static_cast<char>('0' + shown % 10);
    return {p, std::errc()};
}

}  // namespace realNumberFormat

}  // namespace qv3
