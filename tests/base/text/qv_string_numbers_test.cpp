// Strict number conversions of cQvString.
#include "base/text/qv_string.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/comma_locale.h"

namespace qv_string_numbers_test
{

using qv3::cQvString;

namespace
{

constexpr int untouchedInt = -77;
constexpr long long untouchedLong = -77;
constexpr double untouchedDouble = -77.5;

}  // namespace

// Decimal and "#" hexadecimal integers; every case that fails leaves the output alone.
TEST(QvStringNumbers, ToInt)
{
    struct Case
    {
        const char* text;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {"42", true, 42},
        {" 42", true, 42},
        {"\t+42", true, 42},
        {"-17", true, -17},
        {"-0", true, 0},
        {"42 ", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"-", false, 0},
        {"4 2", false, 0},
        {"+-4", false, 0},
        {"#ff", true, 255},
        {"#FF", true, 255},
        {"#0x1F", true, 31},
        {"#-10", true, -16},
        {"0x1F", false, 0},
        {"#", false, 0},
        {"#0x", false, 0},
        {"#fg", false, 0},
        {"1.0", false, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int>::min()},
        {"#7fffffff", true, 2147483647},
        // Values that do not fit 32 bits fail instead of being clamped.
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"#80000000", false, 0},
        {"99999999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        int value = untouchedInt;
        EXPECT_EQ(cQvString(c.text).toInt(value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : untouchedInt) << '"' << c.text << '"';
    }
}

// 64-bit signed conversions reach both ends of the range exactly and fail beyond.
TEST(QvStringNumbers, ToInt64AndLongLong)
{
    struct Case
    {
        const char* text;
        bool ok;
        long long value;
    };
    const Case cases[] = {
        {"4294967296", true, 4294967296LL},
        {"-3000000000", true, -3000000000LL},
        {"9223372036854775807", true, std::numeric_limits<long long>::max()},
        {"-9223372036854775808", true, std::numeric_limits<long long>::min()},
        {"#7fffffffffffffff", true, std::numeric_limits<long long>::max()},
        {"#-8000000000000000", true, std::numeric_limits<long long>::min()},
        {"9223372036854775808", false, 0},
        {"-9223372036854775809", false, 0},
        {"#8000000000000000", false, 0},
        {"18446744073709551616", false, 0},
        {"12abc", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        long long value = untouchedLong;
        EXPECT_EQ(cQvString(c.text).toInt64(value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : untouchedLong) << c.text;
        long long other = untouchedLong;
        EXPECT_EQ(cQvString(c.text).toLongLong(other), c.ok) << c.text;
        EXPECT_EQ(other, value) << c.text;
    }
}

// toLong takes decimal only; the empty string gives 0 and success.
TEST(QvStringNumbers, ToLong)
{
    struct Case
    {
        const char* text;
        bool ok;
        long value;
    };
    const Case cases[] = {
        {"", true, 0},
        {" -12", true, -12},
        {"#10", false, 0},
        {"12 ", false, 0},
        {"9223372036854775807", true, std::numeric_limits<long>::max()},
        {"9223372036854775808", false, 0},
    };
    for (const Case& c : cases) {
        long value = -77;
        EXPECT_EQ(cQvString(c.text).toLong(value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -77) << c.text;
    }
}

// Unsigned conversions cover the whole unsigned range, fail on negative values and
// fail on values that do not fit (no clamping, no low 32 bits).
TEST(QvStringNumbers, ToUnsigned)
{
    struct Case
    {
        const char* text;
        bool ok64;
        unsigned long long value64;
        bool ok32;
        unsigned value32;
    };
    const Case cases[] = {
        {"0", true, 0, true, 0},
        {"-0", true, 0, true, 0},
        {"-1", false, 0, false, 0},
        {"#-1", false, 0, false, 0},
        {"4294967295", true, 4294967295ULL, true, 4294967295U},
        {"4294967296", true, 4294967296ULL, false, 0},
        {"#ffffffff", true, 0xffffffffULL, true, 0xffffffffU},
        {"9223372036854775808", true, 9223372036854775808ULL, false, 0},
        {"18446744073709551615", true, std::numeric_limits<unsigned long long>::max(), false, 0},
        {"#ffffffffffffffff", true, std::numeric_limits<unsigned long long>::max(), false, 0},
        {"18446744073709551616", false, 0, false, 0},
        {"#10000000000000000", false, 0, false, 0},
        {" +7", true, 7, true, 7},
        {"7u", false, 0, false, 0},
    };
    for (const Case& c : cases) {
        unsigned long long value = 77;
        EXPECT_EQ(cQvString(c.text).toUint64(value), c.ok64) << c.text;
        EXPECT_EQ(value, c.ok64 ? c.value64 : 77ULL) << c.text;
        unsigned long long other = 77;
        EXPECT_EQ(cQvString(c.text).toUnsignedInt(other), c.ok64) << c.text;
        EXPECT_EQ(other, value) << c.text;
        unsigned narrow = 77;
        EXPECT_EQ(cQvString(c.text).toUnsignedInt(narrow), c.ok32) << c.text;
        EXPECT_EQ(narrow, c.ok32 ? c.value32 : 77U) << c.text;
    }
}

// Plain hexadecimal digits with an optional "0x"; more than 64 bits fail.
TEST(QvStringNumbers, ToUint64FromHexString)
{
    struct Case
    {
        const char* text;
        bool ok;
        unsigned long long value;
    };
    const Case cases[] = {
        {"0x1A", true, 26},
        {"1a", true, 26},
        {"1A", true, 26},
        {"", true, 0},
        {"0", true, 0},
        {"0x", false, 0},
        {"0X1A", false, 0},
        {" 1a", false, 0},
        {"-1", false, 0},
        {"ffffffffffffffff", true, std::numeric_limits<unsigned long long>::max()},
        {"0000000000000000001", true, 1},
        {"10000000000000000", false, 0},
    };
    for (const Case& c : cases) {
        unsigned long long value = 77;
        EXPECT_EQ(cQvString(c.text).toUint64FromHexString(value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 77ULL) << c.text;
    }
}

// Reals convert exactly as the nearest double, whatever the locale; a text out of the
// double range fails, one below it reads as the nearest double.
TEST(QvStringNumbers, ToDouble)
{
    struct Case
    {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1.5", true, 1.5},
        {"0.3", true, 0.3},
        {"0.1", true, 0.1},
        {"  -2.5e-3", true, -2.5e-3},
        {"+1E3", true, 1000.0},
        {".5", true, 0.5},
        {"5.", true, 5.0},
        {"1e308", true, 1e308},
        {"1.7976931348623157e308", true, DBL_MAX},
        {"4.9406564584124654e-324", true, 4.9406564584124654e-324},
        {"1e-400", true, 0.0},
        {"0x1A", true, 26.0},
        {"0x1p-2", true, 0.25},
        {"inf", true, HUGE_VAL},
        {"-Infinity", true, -HUGE_VAL},
        {"1e400", false, 0},
        {"-1e400", false, 0},
        {"1.5 ", false, 0},
        {"1,5", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"+-1", false, 0},
        {"--1", false, 0},
        {"0x", false, 0},
        {"1e", false, 0},
        {"abc", false, 0},
    };
    for (const Case& c : cases) {
        double value = untouchedDouble;
        EXPECT_EQ(cQvString(c.text).toDouble(value), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(value, c.value) << c.text;
        else
            EXPECT_EQ(value, untouchedDouble) << c.text;
    }
    double nan = 0.0;
    EXPECT_TRUE(cQvString("nan").toDouble(nan));
    EXPECT_TRUE(std::isnan(nan));
}

// Every shortest and 17-digit text of a double reads back as the same double.
TEST(QvStringNumbers, ToDoubleRoundTrips)
{
    std::mt19937_64 random(12345);
    char text[64];
    for (int i = 0; i < 20000; ++i) {
        double original = 0.0;
        do {
            const unsigned long long bits = random();
            static_assert(sizeof(bits) == sizeof(original));
            std::memcpy(&original, &bits, sizeof(original));
        } while (!std::isfinite(original));
        std::snprintf(text, sizeof(text), "%.17g", original);
        double value = 0.0;
        ASSERT_TRUE(cQvString(text).toDouble(value)) << text;
        ASSERT_EQ(value, original) << text;
    }
}

// A comma is taken as the decimal mark only when the plain conversion fails.
TEST(QvStringNumbers, ToDoubleCommaSep)
{
    struct Case
    {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1,5", true, 1.5}, {"1.5", true, 1.5}, {"-0,25", true, -0.25}, {"1,5,5", false, 0},
        {"1,", true, 1.0},  {",5", true, 0.5},  {"a,b", false, 0},
    };
    for (const Case& c : cases) {
        double value = untouchedDouble;
        EXPECT_EQ(cQvString(c.text).toDoubleCommaSep(value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : untouchedDouble) << c.text;
    }
}

// Complex pairs in parentheses, with a blank, a comma or comma decimal marks.
TEST(QvStringNumbers, ToDoubleComplexCommaSep)
{
    struct Case
    {
        const char* text;
        bool ok;
        double re, im;
    };
    const Case cases[] = {
        {"(1.5 2.5)", true, 1.5, 2.5},
        {"(1.5, 2.5)", true, 1.5, 2.5},
        {"(1.5,2.5)", true, 1.5, 2.5},
        {"(1,5,2,5)", true, 1.5, 2.5},
        {"( -1 -2 )", true, -1.0, -2.0},
        {"  (3 4)  ", true, 3.0, 4.0},
        {"(1,5 2,5)", true, 1.5, 2.5},
        {"(1 2", false, 0, 0},
        {"1 2", false, 0, 0},
        {"(12)", false, 0, 0},
        {"(a, 2)", false, 0, 0},
        {"(1, b)", false, 0, 0},
        {"(1,5,x)", false, 0, 0},
    };
    for (const Case& c : cases) {
        double re = untouchedDouble;
        double im = untouchedDouble;
        EXPECT_EQ(cQvString(c.text).toDoubleComplexCommaSep(re, im), c.ok) << c.text;
        EXPECT_EQ(re, c.ok ? c.re : untouchedDouble) << c.text;
        EXPECT_EQ(im, c.ok ? c.im : untouchedDouble) << c.text;
    }
}

// A list of unsigned numbers: all tokens convert, or the list ends up empty.
TEST(QvStringNumbers, SplitIntoNumbers)
{
    struct Case
    {
        const char* text;
        bool ok;
        std::vector<unsigned long long> values;
    };
    const Case cases[] = {
        {"1,2,#10", true, {1, 2, 16}},
        {"1,,2", false, {}},
        {"1,2,", true, {1, 2}},
        {"", true, {}},
        {",1", false, {}},
        {"1, 2", true, {1, 2}},
        {"1,2 ", false, {}},
        {"1,-2", false, {}},
        {"18446744073709551615", true, {18446744073709551615ULL}},
    };
    for (const Case& c : cases) {
        std::vector<unsigned long long> values{99};
        EXPECT_EQ(cQvString(c.text).splitString(values, ','), c.ok) << c.text;
        EXPECT_EQ(values, c.values) << c.text;
    }
}

// Numbers become the text a default stream writes; unsigned values their digits.
TEST(QvStringNumbers, NumberTexts)
{
    struct Case
    {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.1, "0.1"},         {1234567.0, "1.23457e+06"},
        {123456.0, "123456"}, {-2.5, "-2.5"},
        {0.0, "0"},           {1e-5, "1e-05"},
        {0.0001, "0.0001"},   {3.14159265, "3.14159"},
        {HUGE_VAL, "inf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cQvString(c.value), c.text) << c.text;
    EXPECT_EQ(cQvString::toString<unsigned int>(0u), "0");
    EXPECT_EQ(cQvString::toString<unsigned int>(4294967295u), "4294967295");
}

namespace
{

class CommaLocale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* name = qvtest::commaLocaleName();
        if (!name || !std::setlocale(LC_ALL, name))
            GTEST_SKIP() << "no comma-decimal locale could be built (localedef and the de_DE "
                            "source are needed)";
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

}  // namespace

// Under a locale whose decimal mark is ",", "." texts still read and numbers still
// print with ".", so files and settings mean the same everywhere.
TEST_F(CommaLocale, ConversionsIgnoreTheLocale)
{
    double value = 0.0;
    EXPECT_TRUE(cQvString("1.5").toDouble(value));
    EXPECT_EQ(value, 1.5);
    EXPECT_TRUE(cQvString("0.3").toDouble(value));
    EXPECT_EQ(value, 0.3);
    EXPECT_FALSE(cQvString("1,5").toDouble(value));
    EXPECT_TRUE(cQvString("1,5").toDoubleCommaSep(value));
    EXPECT_EQ(value, 1.5);
    double re = 0.0, im = 0.0;
    EXPECT_TRUE(cQvString("(1.5, 2.5)").toDoubleComplexCommaSep(re, im));
    EXPECT_EQ(re, 1.5);
    EXPECT_EQ(im, 2.5);
    EXPECT_EQ(cQvString(0.25), "0.25");
    EXPECT_EQ(cQvString(1234567.0), "1.23457e+06");
}

// Conversions running in several threads at once give the same results as alone.
TEST(QvStringNumbers, ConcurrentConversions)
{
    std::vector<std::string> texts;
    std::vector<double> expected;
    for (int i = 0; i < 2000; ++i) {
        const double value = (i - 1000) * 0.001 + i * 1e-9;
        char buffer[40];
        std::snprintf(buffer, sizeof(buffer), "%.17g", value);
        texts.emplace_back(buffer);
        expected.push_back(value);
    }
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t]() {
            for (int round = 0; round < 25; ++round) {
                for (size_t i = 0; i < texts.size(); ++i) {
                    double value = 0.0;
                    long long integer = 0;
                    if (!cQvString(texts[i]).toDouble(value) || value != expected[i])
                        ++mismatches[t];
                    if (!cQvString(std::to_string(i)).toInt64(integer) ||
                        integer != static_cast<long long>(i))
                        ++mismatches[t];
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

}  // namespace qv_string_numbers_test
