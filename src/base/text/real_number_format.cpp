// Fast scientific notation of reals with the characters of std::to_chars.
#include "base/text/real_number_format.h"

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
constexpr char digitPairs[201] = "00010203040506070809"
                                 "10111213141516171819"
                                 "20212223242526272829"
                                 "30313233343536373839"
                                 "40414243444546474849"
                                 "50515253545556575859"
                                 "60616263646566676869"
                                 "70717273747576777879"
                                 "80818283848586878889"
                                 "90919293949596979899";
constexpr int mostPower = 22;
// The doubles nearest 10^e for e from lowestDecade to highestDecade: the decimal
// exponents the fast route can reach (scaling by at most 10^22 to at most 15 digits).
constexpr int lowestDecade = -30;
constexpr int highestDecade = 40;
constexpr double decades[highestDecade - lowestDecade + 1] = {
    1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19,
    1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,
    1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,   1e5,
    1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,
    1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,  1e26,  1e27,  1e28,  1e29,
    1e30,  1e31,  1e32,  1e33,  1e34,  1e35,  1e36,  1e37,  1e38,  1e39,  1e40};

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
    // floor(b log10 2): the decimal exponent or one less; one comparison with the next
    // decade decides (a decade that is not exact can only mislead at its own value,
    // which the range check below sends to the exact conversion).
    int exponent = (binaryExponent * 78913) >> 18;
    if (exponent < lowestDecade || exponent + 1 > highestDecade)
        return std::to_chars(first, last, value, std::chars_format::scientific, precision);
    exponent += magnitude >= decades[exponent + 1 - lowestDecade] ? 1 : 0;
    double scaled = 0.0;
    if (!scale(magnitude, digits - 1 - exponent, scaled))
        return std::to_chars(first, last, value, std::chars_format::scientific, precision);
    const double low = static_cast<double>(integerPowers[digits - 1]);
    const double high = static_cast<double>(integerPowers[digits]);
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

    // Digits written from the last one backward, two at a time.
    char* p = first;
    *p = '-';
    p += value < 0.0 ? 1 : 0;
    char* q = p + 1 + (precision > 0 ? 1 + precision : 0);
    char* const end = q;
    int remaining = precision;
    // Up to nine digits the cheaper 32-bit divisions do.
    if (mantissa < 1000000000u) {
        std::uint32_t small = static_cast<std::uint32_t>(mantissa);
        for (; remaining >= 2; remaining -= 2) {
            q -= 2;
            std::memcpy(q, digitPairs + 2 * (small % 100), 2);
            small /= 100;
        }
        mantissa = small;
    }
    for (; remaining >= 2; remaining -= 2) {
        q -= 2;
        std::memcpy(q, digitPairs + 2 * (mantissa % 100), 2);
        mantissa /= 100;
    }
    if (remaining == 1) {
        *--q = static_cast<char>('0' + mantissa % 10);
        mantissa /= 10;
    }
    p[0] = static_cast<char>('0' + mantissa);
    if (precision > 0)
        p[1] = '.';
    p = end;
    *p++ = 'e';
    *p++ = exponent < 0 ? '-' : '+';
    unsigned shown = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
    if (shown >= 100) {
        *p++ = static_cast<char>('0' + shown / 100);
        shown %= 100;
    }
    std::memcpy(p, digitPairs + 2 * shown, 2);
    p += 2;
    return {p, std::errc()};
}

}  // namespace realNumberFormat

}  // namespace qv3
