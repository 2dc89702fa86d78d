// Fast scientific notation: the same characters as std::to_chars for every value.
#include "base/text/real_number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace real_number_format_test
{

namespace
{

std::string reference(double value, int precision)
{
    char text[512];
    const auto result =
        std::to_chars(text, text + sizeof(text), value, std::chars_format::scientific, precision);
    return std::string(text, result.ptr);
}

std::string fast(double value, int precision)
{
    char text[512];
    const auto result =
        qv3::realNumberFormat::toCharsScientific(text, text + sizeof(text), value, precision);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(text, result.ptr);
}

double fromBits(std::uint64_t bits)
{
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// splitmix64: the same sequence on every run.
std::uint64_t next(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

// Fixed cases: ties of the decimal rounding (exact in binary and near it), carries into a
// new decade, the ends of the exact powers, zeros, specials, subnormals and the extremes.
TEST(RealNumberFormat, FixedCasesMatchToChars)
{
    const double values[] = {1.0,
                             -1.0,
                             0.5,
                             0.125,
                             2.5,
                             1.5,
                             0.15,
                             0.25,
                             1.25,
                             9.5,
                             9.9999995,
                             99999.95,
                             999999.5,
                             0.000123455,
                             123456.5,
                             1e-22,
                             1e22,
                             1e23,
                             1e-23,
                             9.999999999999999e22,
                             0.1,
                             0.3,
                             2.0 / 3.0,
                             1.0 / 3.0,
                             123456789012345.0,
                             1234567890123456789.0,
                             0.0,
                             -0.0,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::lowest(),
                             4503599627370495.5,
                             9007199254740993.0};
    for (const double value : values)
        for (int precision = 0; precision <= 18; ++precision)
            EXPECT_EQ(fast(value, precision), reference(value, precision))
                << value << " precision " << precision;
}

// Random bit patterns (every exponent) and random values of the ranges tables hold, with
// the values one unit in the last place on each side, at every precision of the fast route.
TEST(RealNumberFormat, RandomValuesMatchToChars)
{
    std::uint64_t state = 20261217;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = next(state);
        const double raw = fromBits(bits);
        const double scaled = static_cast<double>(bits >> 11) * 0x1p-53 *
                              std::pow(10.0, static_cast<int>(next(state) % 40) - 20);
        for (const double base : {raw, scaled, -scaled}) {
            for (const double value :
                 {base, std::nextafter(base, 0.0), std::nextafter(base, 1e300)}) {
                const int precision = static_cast<int>(next(state) % 16);
                ASSERT_EQ(fast(value, precision), reference(value, precision))
                    << std::hexfloat << value << " precision " << precision;
            }
        }
    }
}

// Decimal ties next to their doubles: k + 0.5 at every scale the fast route reaches.
TEST(RealNumberFormat, DecimalMidpointsMatchToChars)
{
    std::uint64_t state = 7;
    for (int digits = 1; digits <= 15; ++digits) {
        for (int i = 0; i < 300; ++i) {
            const double mantissa = static_cast<double>(next(state) % 1000000000000000ull) + 0.5;
            const int shift = static_cast<int>(next(state) % 40) - 20;
            const double value = mantissa * std::pow(10.0, shift);
            for (const double v : {value, std::nextafter(value, 0.0), std::nextafter(value, 1e300)})
                ASSERT_EQ(fast(v, digits - 1), reference(v, digits - 1))
                    << std::hexfloat << v << " precision " << digits - 1;
        }
    }
}

// A buffer too small gets std::to_chars' answer (nothing usable, value_too_large).
TEST(RealNumberFormat, SmallBufferAsToChars)
{
    char text[4];
    const auto result =
        qv3::realNumberFormat::toCharsScientific(text, text + sizeof(text), 1.2345678, 5);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
}

}  // namespace real_number_format_test
