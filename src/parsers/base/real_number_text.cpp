// Correctly rounded conversion of decimal real texts found by the scanner.
#include "parsers/base/real_number_text.h"

#include <array>
#include <bit>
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

// 5^q for q from -342 to 308 (every power that can scale a mantissa of up to 19 digits
// into the double range) as 128-bit values with a binary exponent:
// 5^q = (high * 2^64 + low + d) * 2^exponent with 0 <= d < 1, i.e. truncated.
struct cPowerOfFive
{
    std::uint64_t high;  // bit 63 set
    std::uint64_t low;
    int exponent;
};

constexpr int smallest_power_of_five = -342;
constexpr int largest_power_of_five = 308;
constexpr std::size_t power_of_five_count = largest_power_of_five - smallest_power_of_five + 1;

// Exact integer arithmetic on 1280-bit numbers (32-bit limbs, lowest first), enough for
// 5^308 and for 2^1024 / 5^342 with 128 bits to spare.
struct cWideNumber
{
    static constexpr int limbs = 40;
    std::uint32_t limb[limbs] = {};

    constexpr void multiplyBy5()
    {
        std::uint64_t carry = 0;
        for (std::uint32_t& l : limb) {
            carry += std::uint64_t(l) * 5;
            l = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
    }
    // Rounds the quotient down; floor(floor(x / a) / b) = floor(x / (a * b)) keeps
    // repeated divisions exact.
    constexpr void divideBy5()
    {
        std::uint64_t rest = 0;
        for (int i = limbs - 1; i >= 0; --i) {
            std::uint64_t current = (rest << 32) | limb[i];
            limb[i] = static_cast<std::uint32_t>(current / 5);
            rest = current % 5;
        }
    }
    constexpr int bitLength() const
    {
        for (int i = limbs - 1; i >= 0; --i) {
            if (limb[i] != 0)
                return 32 * i + 32 - std::countl_zero(limb[i]);
        }
        return 0;
    }
    constexpr bool bit(int i) const { return i >= 0 && ((limb[i / 32] >> (i % 32)) & 1) != 0; }
    // The 128 bits from the highest set bit down (zeros below bit 0): the number is
    // (result + d) * 2^(bitLength - 128) with 0 <= d < 1.
    constexpr cPowerOfFive top128(int exponentOffset) const
    {
        int length = bitLength();
        cPowerOfFive p{0, 0, length - 128 + exponentOffset};
        for (int i = 0; i < 64; ++i) {
            p.high = (p.high << 1) | (bit(length - 1 - i) ? 1 : 0);
            p.low = (p.low << 1) | (bit(length - 65 - i) ? 1 : 0);
        }
        return p;
    }
};

constexpr std::array<cPowerOfFive, power_of_five_count> makePowersOfFive()
{
    std::array<cPowerOfFive, power_of_five_count> table{};
    cWideNumber x;
    x.limb[0] = 1;
    for (int q = 0; q <= largest_power_of_five; ++q) {
        if (q > 0)
            x.multiplyBy5();
        table[q - smallest_power_of_five] = x.top128(0);
    }
    // 5^-k = (2^1024 / 5^k) * 2^-1024, the quotient taken down to 128 bits.
    cWideNumber y;
    y.limb[32] = 1;
    for (int k = 1; k <= -smallest_power_of_five; ++k) {
        y.divideBy5();
        table[-k - smallest_power_of_five] = y.top128(-1024);
    }
    return table;
}

constexpr std::array<cPowerOfFive, power_of_five_count> powersOfFive = makePowersOfFive();

static_assert(powersOfFive[0 - smallest_power_of_five].high == 0x8000000000000000ULL &&
              powersOfFive[0 - smallest_power_of_five].exponent == -127);
static_assert(powersOfFive[1 - smallest_power_of_five].high == 0xA000000000000000ULL);
static_assert(powersOfFive[-1 - smallest_power_of_five].high == 0xCCCCCCCCCCCCCCCCULL &&
              powersOfFive[-1 - smallest_power_of_five].exponent == -130);

}  // namespace

bool scaleDecimal(std::uint64_t mantissa, int scale, double& value)
{
    if (mantissa == 0 || scale < smallest_power_of_five || scale > largest_power_of_five)
        return false;
    const cPowerOfFive& power = powersOfFive[scale - smallest_power_of_five];
    // mantissa * 10^scale = (w * power) * 2^(scale + exponent - shift) with w the mantissa
    // shifted to bit 63; the product w * (high:low) has 192 bits, the top one at bit 190
    // or 191. Its lowest word only matters near halfway, which is handled apart.
    int leadingZeros = std::countl_zero(mantissa);
    std::uint64_t w = mantissa << leadingZeros;
    unsigned __int128 upperProduct = static_cast<unsigned __int128>(w) * power.high;
    unsigned __int128 lowerProduct = static_cast<unsigned __int128>(w) * power.low;
    std::uint64_t middle =
        static_cast<std::uint64_t>(upperProduct) + static_cast<std::uint64_t>(lowerProduct >> 64);
    std::uint64_t top = static_cast<std::uint64_t>(upperProduct >> 64) +
                        (middle < static_cast<std::uint64_t>(upperProduct));
    unsigned upperBit = static_cast<unsigned>(top >> 63);
    // 53 bits of the double and one rounding bit.
    unsigned shift = upperBit + 9;
    std::uint64_t bits = top >> shift;
    std::uint64_t belowMask = (std::uint64_t(1) << shift) - 1;
    std::uint64_t below = top & belowMask;
    // The exact value is the product plus less than w (< 2^64) units of its last bit,
    // since the power of five was truncated. Undecided when that can carry it across the
    // point halfway between two doubles, or when it may lie exactly on it: below the
    // rounding bit all ones with that bit clear, or all zeros with it set. Adding the
    // inverted rounding bit turns both into zeros (without a branch on that bit).
    std::uint64_t add = (bits & 1) ^ 1;
    std::uint64_t middleSum = middle + add;
    std::uint64_t belowSum = (below + (middleSum < add)) & belowMask;
    if ((middleSum | belowSum) == 0)
        return false;
    int exponent = 190 + static_cast<int>(upperBit) + scale + power.exponent - leadingZeros + 1023;
    bits = (bits + 1) >> 1;
    if (bits >> 53) {
        bits >>= 1;
        ++exponent;
    }
    if (exponent <= 0 || exponent >= 2047)
        return false;
    bits = (std::uint64_t(exponent) << 52) | (bits & ((std::uint64_t(1) << 52) - 1));
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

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
