// Number members of the scanner (integers, hexadecimal values, reals, suffixes, complex
// values, lists), run over all three input kinds.
#include "scanner_input.h"

#include "parsers/base/real_number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

namespace qv3::test::parser_base_numbers_test
{
namespace
{

template <class Iterator>
class ParserBaseNumbers : public ::testing::Test
{};
TYPED_TEST_SUITE(ParserBaseNumbers, cScannerIterators, cScannerIteratorNames);

// Runs `call(scanner, pos, end)` over `input`; returns its result and the offset reached.
template <class Iterator, class Call>
std::pair<bool, std::uint64_t> runOn(const std::string& input, Call call)
{
    cScannerInput<Iterator> in(input);
    cParserBase<Iterator> scanner;
    Iterator begin = in.pos();
    bool ok = call(scanner, in.pos(), in.end());
    return {ok, offsetOf(in.pos(), begin)};
}

// Bit-exact comparison, so that -0.0, NaN and the last bit of a rounding all count.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct cIntegerCase
{
    const char* what;
    std::string input;
    bool ok;
    long long value;  // expected when ok; the output must stay -7 otherwise
    std::uint64_t offset;
};

template <class Iterator, class Call>
void checkIntegers(Call call, std::initializer_list<cIntegerCase> cases)
{
    for (const cIntegerCase& c : cases) {
        long long value = -7;
        auto [ok, offset] =
            runOn<Iterator>(c.input, [&](const auto& s, auto& pos, const auto& end) {
                return call(s, pos, end, value);
            });
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_EQ(value, c.ok ? c.value : -7) << c.what;
        EXPECT_EQ(offset, c.offset) << c.what;
    }
}

// Decimal integers; values beyond 64 bits fail without moving.
TYPED_TEST(ParserBaseNumbers, DecimalIntegers)
{
    using It = TypeParam;
    checkIntegers<It>([](const auto& s, auto& pos, const auto& end,
                         long long& v) { return s.parseUInt(pos, end, v); },
                      {
                          {"leading zeros", "007x", true, 7, 3},
                          {"no digit", "x1", false, 0, 0},
                          {"largest unsigned", "18446744073709551615", true, -1, 20},
                          {"2^64 overflows", "18446744073709551616", false, 0, 0},
                          {"at end", "", false, 0, 0},
                      });
    checkIntegers<It>(
        [](const auto& s, auto& pos, const auto& end, long long& v) {
            return s.parseInt(pos, end, v, false);
        },
        {
            {"negative", "-42;", true, -42, 3},
            {"plus", "+5", true, 5, 2},
            {"lone minus", "-", false, 0, 0},
            {"blank after sign not allowed", "- 5", false, 0, 0},
            {"smallest", "-9223372036854775808", true, std::numeric_limits<long long>::min(), 20},
            {"largest", "9223372036854775807", true, std::numeric_limits<long long>::max(), 19},
            {"above largest", "9223372036854775808", false, 0, 0},
            {"below smallest", "-9223372036854775809", false, 0, 0},
        });
    checkIntegers<It>([](const auto& s, auto& pos, const auto& end,
                         long long& v) { return s.parseInt(pos, end, v, true); },
                      {
                          {"blank after sign", "- 5", true, -5, 3},
                          {"only blanks after sign", "-  ", false, 0, 0},
                      });
}

// Fixed-width fields; a field may end the input.
TYPED_TEST(ParserBaseNumbers, FixedSizeIntegers)
{
    using It = TypeParam;
    checkIntegers<It>([](const auto& s, auto& pos, const auto& end,
                         long long& v) { return s.parseFixedSizeUInt(pos, end, v, 2); },
                      {
                          {"two of three", "123", true, 12, 2},
                          {"non digit", "1x", false, 0, 0},
                          {"field ends the input", "12", true, 12, 2},
                          {"too short", "1", false, 0, 0},
                      });
    checkIntegers<It>([](const auto& s, auto& pos, const auto& end,
                         long long& v) { return s.parseFixedSizeUInt(pos, end, v, 0); },
                      {{"zero digits", "5", true, 0, 0}});
}

// Hexadecimal values without prefix: at most 8 digits (64-bit form) or 2 (16-bit form),
// and pairs of digits as little-endian bytes.
TYPED_TEST(ParserBaseNumbers, HexadecimalValues)
{
    using It = TypeParam;
    struct cCase
    {
        const char* what;
        std::string input;
        int form;  // 0: 64-bit, 1: 16-bit, 2: big-endian pairs
        bool ok;
        unsigned long long value;
        std::uint64_t offset;
    };
    const cCase cases[] = {
        {"ff", "ff", 0, true, 255, 2},
        {"nine digits", "123456789", 0, true, 0x12345678, 8},
        {"single digit at end", "A", 0, true, 10, 1},
        {"0x prefix", "0x1F", 0, true, 0, 1},
        {"no digit", "g", 0, false, 0, 0},
        {"16-bit form", "fff", 1, true, 255, 2},
        {"pairs", "0A1B2C", 2, true, 0x2C1B0A, 6},
        {"odd digit ignored", "ABC ", 2, true, 0xAB, 3},
        {"single digit", "A ", 2, false, 0, 0},
        {"eight bytes", "0102030405060708", 2, true, 0x0807060504030201ULL, 16},
        {"zero ninth byte", "010203040506070800", 2, true, 0x0807060504030201ULL, 18},
        {"ninth byte does not fit", "010203040506070801", 2, false, 0, 0},
    };
    for (const cCase& c : cases) {
        unsigned long long value = 77;
        auto [ok, offset] = runOn<It>(c.input, [&](const auto& s, auto& pos, const auto& end) {
            if (c.form == 1) {
                unsigned short v16 = 77;
                bool r = s.parseUnsignedHexadecimalInteger(pos, end, v16);
                value = v16;
                return r;
            }
            return c.form == 0 ? s.parseUnsignedHexadecimalInteger(pos, end, value)
                               : s.parseUnsignedHexadecimalIntegerBigEndian(pos, end, value);
        });
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_EQ(value, c.ok ? c.value : 77) << c.what;
        EXPECT_EQ(offset, c.offset) << c.what;
    }
}

// The byte readers of the string kind: decimal and hexadecimal digits into 8 bits;
// values above 255 fail rather than wrap.
TEST(ParserBaseByteReaders, DigitsIntoOneByte)
{
    struct cCase
    {
        const char* what;
        std::string input;
        bool hex;
        unsigned digits;
        bool ok;
        unsigned value;
        std::uint64_t offset;
    };
    const cCase cases[] = {
        {"hex 7f", "7f", true, 2, true, 127, 2},
        {"hex bad digit", "7g", true, 2, false, 0, 0},
        {"hex zero digits", "zz", true, 0, true, 0, 0},
        {"hex too short", "7", true, 2, false, 0, 0},
        {"hex above 255", "fff", true, 3, false, 0, 0},
        {"hex three digits", "0a0", true, 3, true, 160, 3},
        {"dec short at end", "12", false, 3, true, 12, 2},
        {"dec non digit", "12x", false, 3, false, 0, 0},
        {"dec above 255", "300", false, 3, false, 0, 0},
        {"dec 255", "255", false, 3, true, 255, 3},
        {"dec zero digits", "1", false, 0, false, 0, 0},
    };
    for (const cCase& c : cases) {
        cScannerInput<cParserBaseStringIterator> in(c.input);
        cParserBase<cParserBaseStringIterator> s;
        unsigned char value = 99;
        bool ok =
            c.hex ? s.parseHexUnsignedInteger<unsigned char>(in.pos(), in.end(), value, c.digits)
                  : s.parseUnsignedInteger<unsigned char>(in.pos(), in.end(), value, c.digits);
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_EQ(value, c.ok ? c.value : 99u) << c.what;
        EXPECT_EQ(in.pos().position(), c.offset) << c.what;
    }
}

struct cRealCase
{
    const char* what;
    std::string input;
    bool ok;
    double value;  // expected bit for bit when ok; the output must stay 99 otherwise
    std::uint64_t offset;
};

template <class Iterator, class Call>
void checkReals(Call call, std::initializer_list<cRealCase> cases)
{
    for (const cRealCase& c : cases) {
        double value = 99.0;
        auto [ok, offset] =
            runOn<Iterator>(c.input, [&](const auto& s, auto& pos, const auto& end) {
                return call(s, pos, end, value);
            });
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_TRUE(sameBits(value, c.ok ? c.value : 99.0)) << c.what << ": " << value;
        EXPECT_EQ(offset, c.offset) << c.what;
    }
}

const double inf = std::numeric_limits<double>::infinity();

// The general real reader: grammar, restoring, and correctly rounded values.
TYPED_TEST(ParserBaseNumbers, RealsNoUnits)
{
    checkReals<TypeParam>(
        [](const auto& s, auto& pos, const auto& end, double& v) {
            return s.parseDoubleNoUnits(pos, end, v, false);
        },
        {
            {"point taken", "5.", true, 5.0, 2},
            {"lone point", ".", false, 0, 0},
            {"fraction only", "-.5", true, -0.5, 3},
            {"exponent letter without exponent", "1e x", true, 1.0, 1},
            {"negative exponent", "1E-2", true, 0.01, 4},
            {"exponent with plus", "1e+03", true, 1000.0, 5},
            {"comma is no mark", "1,5", true, 1.0, 1},
            {"blank after sign", "- 5", false, 0, 0},
            {"sign then end", "+", false, 0, 0},
            {"point three", "0.3", true, 0.3, 3},
            {"one millionth", "0.000001", true, 0.000001, 8},
            {"ends the input", "123.25", true, 123.25, 6},
            {"negative zero", "-0", true, -0.0, 2},
            {"long mantissa", "3.14159265358979323846264338327950288", true, 3.141592653589793, 37},
            {"halfway rounds to even", "9007199254740993", true, 9007199254740992.0, 16},
            {"above halfway", "9007199254740993.0000000001", true, 9007199254740994.0, 27},
            {"largest", "1.7976931348623157e308", true, std::numeric_limits<double>::max(), 22},
            {"overflow", "1e400", true, inf, 5},
            {"huge exponent", "2e99999999999999999999", true, inf, 22},
            {"underflow", "1e-400", true, 0.0, 6},
            {"smallest subnormal", "4.9406564584124654e-324", true,
             std::numeric_limits<double>::denorm_min(), 23},
            {"zero with huge exponent", "0e999999", true, 0.0, 8},
            {"largest exact power of ten", "1e22", true, 1e22, 4},
            {"beyond the exact powers", "1e23", true, 1e23, 4},
            {"2^53", "9007199254740992", true, 9007199254740992.0, 16},
            {"scaled down", "123456789e-22", true, 123456789e-22, 13},
            {"short decimal", "2.675", true, 2.675, 5},
            {"eight digits", "12345678", true, 12345678.0, 8},
            {"eighteen digits", "123456789012345678", true, 123456789012345678.0, 18},
            {"nineteen nines", "9999999999999999999", true, 1e19, 19},
            {"twenty digits", "12345678901234567890", true, 12345678901234567890.0, 20},
            {"leading zeros", "0000000000123.5", true, 123.5, 15},
            {"zeros after the point", "0.00000000012345678901", true, 1.2345678901e-10, 22},
            {"digits then a letter", "1234567a", true, 1234567.0, 7},
        });
    checkReals<TypeParam>([](const auto& s, auto& pos, const auto& end,
                             double& v) { return s.parseDoubleNoUnits(pos, end, v, true); },
                          {{"blank after sign allowed", "-  2.5", true, -2.5, 6}});
}

// A ',' mark is taken only with the decimal-comma flag, which reports its use.
TYPED_TEST(ParserBaseNumbers, DecimalComma)
{
    struct cCase
    {
        std::string input;
        bool decimalComma;
        double value;
        bool commaUsed;
        std::uint64_t offset;
    };
    const cCase cases[] = {
        {"1,5", true, 1.5, true, 3},
        {"1,5", false, 1.0, false, 1},
        {"0,3e1", true, 3.0, true, 5},
        {"2.5", true, 2.5, false, 3},
        {"7,", true, 7.0, true, 2},
        {",5", true, 0.5, true, 2},
        {"1,5,3", true, 1.5, true, 3},
        {"1.5,3", true, 1.5, false, 3},
        // Beyond the in-place conversion: the text is converted with its mark.
        {"0,12345678901234567890123", true, 0.12345678901234567890123, true, 25},
        {"1,5e400", true, HUGE_VAL, true, 7},
    };
    for (const cCase& c : cases) {
        double value = 0;
        bool commaUsed = !c.commaUsed;
        auto [ok, offset] =
            runOn<TypeParam>(c.input, [&](const auto& s, auto& pos, const auto& end) {
                return s.parseDoubleNoUnits(pos, end, value, false, c.decimalComma, commaUsed);
            });
        EXPECT_TRUE(ok) << c.input;
        EXPECT_TRUE(sameBits(value, c.value)) << c.input << ": " << value;
        EXPECT_EQ(commaUsed, c.commaUsed) << c.input;
        EXPECT_EQ(offset, c.offset) << c.input;
    }
    // With unit suffixes the same marks, and the suffix scales the number.
    const cCase units[] = {
        {"2,5k", true, 2500.0, true, 4},
        {"1,5meg", true, 1.5e6, true, 6},
        {"2,5", true, 2.5, true, 3},
        {"3.25u", true, 3.25e-6, false, 5},
    };
    for (const cCase& c : units) {
        double value = 0;
        bool commaUsed = !c.commaUsed;
        auto [ok,
              offset] = runOn<TypeParam>(c.input, [&](const auto& s, auto& pos, const auto& end) {
            return s.parseDoubleWithUnits(pos, end, value, false, c.decimalComma, commaUsed, true);
        });
        EXPECT_TRUE(ok) << c.input;
        EXPECT_TRUE(sameBits(value, c.value)) << c.input << ": " << value;
        EXPECT_EQ(commaUsed, c.commaUsed) << c.input;
        EXPECT_EQ(offset, c.offset) << c.input;
    }
}

// The bulk reader never restores and always writes the value.
TYPED_TEST(ParserBaseNumbers, FastReals)
{
    struct cCase
    {
        const char* what;
        std::string input;
        bool ok;
        double value;
        std::uint64_t offset;
    };
    const cCase cases[] = {
        {"exponent letter is taken", "1e x", true, 1.0, 2},
        {"no digits", "abc", false, 0.0, 0},
        {"minus only", "-x", false, -0.0, 1},
        {"point only", "+.x", false, 0.0, 2},
        {"full form", "-12.5e-1,", true, -1.25, 8},
        {"ends the input", "0.1", true, 0.1, 3},
        {"17 digits", "0.30000000000000004", true, 0.30000000000000004, 19},
    };
    for (const cCase& c : cases) {
        double value = 99.0;
        auto [ok, offset] =
            runOn<TypeParam>(c.input, [&](const auto& s, auto& pos, const auto& end) {
                return s.parseDoubleNoUnitsFast(pos, end, value);
            });
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_TRUE(sameBits(value, c.value)) << c.what << ": " << value;
        EXPECT_EQ(offset, c.offset) << c.what;
    }
}

// The fixed-format reader needs the exponent letter, a sign and exactly n digits; the
// number may end the input.
TYPED_TEST(ParserBaseNumbers, ScientificReals)
{
    struct cCase
    {
        const char* what;
        std::string input;
        bool ok;
        double value;
        std::uint64_t offset;
    };
    const cCase cases[] = {
        {"three digits", "1.5E+003 ", true, 1500.0, 8},
        {"no sign", "1.5E3 ", false, 0, 4},
        {"two digits", "1.5E+03 ", false, 0, 5},
        {"more digits follow", "1.5E+0031", true, 1500.0, 8},
        {"empty mantissa", "E+005 ", true, 0.0, 5},
        {"negative", "-2.5e-001 ", true, -0.25, 9},
        {"ends the input", "1.0E+002", true, 100.0, 8},
        {"mantissa ends the input", "1.5", false, 0, 3},
    };
    for (const cCase& c : cases) {
        double value = 99.0;
        bool commaUsed = true;
        auto [ok, offset] =
            runOn<TypeParam>(c.input, [&](const auto& s, auto& pos, const auto& end) {
                return s.parseScientificDouble(pos, end, value, false, commaUsed, 3);
            });
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_TRUE(sameBits(value, c.ok ? c.value : 99.0)) << c.what << ": " << value;
        EXPECT_EQ(offset, c.offset) << c.what;
        EXPECT_FALSE(commaUsed) << c.what;
    }
}

// Scale suffixes and units; a scaled value is the double nearest to the scaled decimal.
TYPED_TEST(ParserBaseNumbers, RealsWithUnits)
{
    checkReals<TypeParam>([](const auto& s, auto& pos, const auto& end,
                             double& v) { return s.parseDoubleWithUnits(pos, end, v, false); },
                          {
                              {"kilo", "5k", true, 5000.0, 2},
                              {"mega with unit", "5MHz", true, 5e6, 4},
                              {"milli volt", "10mV", true, 0.01, 4},
                              {"micro then F", "3uF", true, 3e-6, 2},
                              {"percent", "2.5%", true, 0.025, 4},
                              {"kilo ohm", "5kOhm", true, 5000.0, 2},
                              {"milli then e", "5me", true, 0.005, 2},
                              {"space ends", "7 V", true, 7.0, 1},
                              {"meg", "1meg", true, 1e6, 4},
                              {"MEG", "1MEG", true, 1e6, 4},
                              {"M", "1M", true, 1e6, 2},
                              {"m", "1m", true, 0.001, 2},
                              {"atto", "1a", true, 1e-18, 2},
                              {"hertz", "1Hz", true, 1.0, 3},
                              {"H alone", "1H", true, 1.0, 1},
                              {"degree sign", "90\xc2\xb0", true, 90.0, 4},
                              {"other UTF-8", "90\xc3\xa4", true, 90.0, 2},
                              {"nano", "0.3n", true, 0.3e-9, 4},
                              {"femto", "7f", true, 7e-15, 2},
                              {"pico", "2.2p", true, 2.2e-12, 4},
                              {"giga", "1.5G", true, 1.5e9, 4},
                              {"tera", "4t", true, 4e12, 2},
                              {"exponent and suffix", "1e3k", true, 1e6, 4},
                              {"seconds", "3s", true, 3.0, 2},
                              {"no number", "k5", false, 0, 0},
                          });
    checkReals<TypeParam>(
        [](const auto& s, auto& pos, const auto& end, double& v) {
            bool commaUsed;
            return s.parseDoubleWithUnits(pos, end, v, false, false, commaUsed, false);
        },
        {{"a is a unit without atto", "1a", true, 1.0, 2}});
}

// inf and nan in any letter case; '+' is not accepted.
TYPED_TEST(ParserBaseNumbers, InfinityAndNan)
{
    checkReals<TypeParam>([](const auto& s, auto& pos, const auto& end,
                             double& v) { return s.parseDoubleInfNan(pos, end, v); },
                          {
                              {"INF", "INF", true, inf, 3},
                              {"-inf", "-inf", true, -inf, 4},
                              {"infinity", "infinity", true, inf, 3},
                              {"+inf", "+inf", false, 0, 0},
                              {"short at end", "in", false, 0, 0},
                              {"number", "12", false, 0, 0},
                          });
    for (const char* text : {"NaN", "-nan"}) {
        double value = 0;
        auto [ok, offset] = runOn<TypeParam>(text, [&](const auto& s, auto& pos, const auto& end) {
            return s.parseDoubleInfNan(pos, end, value);
        });
        EXPECT_TRUE(ok && std::isnan(value) && !std::signbit(value)) << text;
        EXPECT_EQ(offset, std::strlen(text)) << text;
    }
}

// Complex values in bracketed and sum forms.
TYPED_TEST(ParserBaseNumbers, ComplexValues)
{
    struct cCase
    {
        std::string input;
        bool ok;
        double re;
        double im;
        std::uint64_t offset;
    };
    const cCase cases[] = {
        {"(1, 2)", true, 1, 2, 6},  {"( 1 ,2 ) x", true, 1, 2, 8},
        {"1-2j", true, 1, -2, 4},   {"1 + j * 2 x", true, 1, 2, 10},
        {"1+2*j", true, 1, 2, 5},   {"1+2", true, 1, 2, 3},
        {"1-0j", true, 1, -0.0, 4}, {"1+-2j", true, 1, -2, 5},
        {"1", false, 0, 0, 0},      {"1+j2", false, 0, 0, 0},
        {"(1,2", false, 0, 0, 0},   {"1 - 2 * j", true, 1, -2, 9},
    };
    for (const cCase& c : cases) {
        double_complex value(99, 99);
        auto [ok, offset] =
            runOn<TypeParam>(c.input, [&](const auto& s, auto& pos, const auto& end) {
                return s.parseComplex(pos, end, value, false);
            });
        EXPECT_EQ(ok, c.ok) << c.input;
        EXPECT_EQ(offset, c.offset) << c.input;
        if (c.ok) {
            EXPECT_TRUE(sameBits(value.real(), c.re) && sameBits(value.imag(), c.im))
                << c.input << ": " << value;
        } else {
            EXPECT_EQ(value, double_complex(99, 99)) << c.input;
        }
    }
}

// Lists of reals and complex values separated by blanks.
TYPED_TEST(ParserBaseNumbers, Lists)
{
    std::vector<double> values{42};
    auto [ok, offset] =
        runOn<TypeParam>("1 2.5 -3\nx", [&](const auto& s, auto& pos, const auto& end) {
            return s.parseVectorOfDoubleNoUnits(pos, end, values, false);
        });
    EXPECT_TRUE(ok);
    EXPECT_EQ(values, (std::vector<double>{1, 2.5, -3}));
    EXPECT_EQ(offset, 8u);
    auto [comma, commaOffset] =
        runOn<TypeParam>("1,2", [&](const auto& s, auto& pos, const auto& end) {
            return s.parseVectorOfDoubleNoUnits(pos, end, values, false);
        });
    EXPECT_TRUE(comma);
    EXPECT_EQ(values, (std::vector<double>{1}));
    EXPECT_EQ(commaOffset, 1u);
    auto [none, noneOffset] =
        runOn<TypeParam>("\n", [&](const auto& s, auto& pos, const auto& end) {
            return s.parseVectorOfDoubleNoUnits(pos, end, values, false);
        });
    EXPECT_FALSE(none);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(noneOffset, 0u);

    std::vector<double_complex> complexValues;
    auto [cok, cOffset] =
        runOn<TypeParam>("(1,2) 3-4j 5+6", [&](const auto& s, auto& pos, const auto& end) {
            return s.parseVectorOfComplexNoUnits(pos, end, complexValues, false);
        });
    EXPECT_TRUE(cok);
    EXPECT_EQ(complexValues, (std::vector<double_complex>{{1, 2}, {3, -4}, {5, 6}}));
    EXPECT_EQ(cOffset, 14u);
}

// A number that straddles the end of the file handler's first loaded window (2048 bytes)
// is read whole, wherever the boundary falls inside it.
TEST(ParserBaseNumbersFile, NumberAcrossTheWindowEnd)
{
    const std::string numbers[] = {"1.5e+3", ".25", "12.", "7e-1", "123456"};
    const double values[] = {1500.0, 0.25, 12.0, 0.7, 123456.0};
    for (std::size_t n = 0; n < std::size(numbers); ++n) {
        for (std::size_t inside = 0; inside <= numbers[n].size(); ++inside) {
            std::string text(2048 - inside, ' ');
            text += numbers[n] + " x";
            cScannerInput<cParserBaseFileIterator> in(text);
            cParserBase<cParserBaseFileIterator> s;
            auto& pos = in.pos();
            s.skipWhiteSpace(pos, in.end());
            cParserBaseFileIterator start = pos;
            double value = 0, fast = 0;
            ASSERT_TRUE(s.parseDoubleNoUnits(pos, in.end(), value, false))
                << numbers[n] << " " << inside;
            EXPECT_EQ(value, values[n]) << numbers[n] << " " << inside;
            EXPECT_EQ(pos.position(), 2048 - inside + numbers[n].size())
                << numbers[n] << " " << inside;
            ASSERT_TRUE(s.parseDoubleNoUnitsFast(start, in.end(), fast))
                << numbers[n] << " " << inside;
            EXPECT_EQ(fast, values[n]) << numbers[n] << " " << inside;
            EXPECT_TRUE(start == pos) << numbers[n] << " " << inside;
        }
    }
}

// Every double printed with 17 significant digits reads back to the same bits, through
// every reader and input kind, also as the last thing in a file without line end.
TYPED_TEST(ParserBaseNumbers, RandomDoublesRoundTrip)
{
    std::mt19937_64 random(20240611);
    std::vector<double> values;
    std::string text;
    for (int i = 0; i < 4000; ++i) {
        std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isfinite(d))
            continue;
        values.push_back(d);
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, i % 2 ? "%.17g" : "%.16e", d);
        text += buffer;
        text += i % 3 ? " " : "\n";
    }
    text.pop_back();  // the last number ends the input
    cScannerInput<TypeParam> in(text);
    cParserBase<TypeParam> s;
    auto& pos = in.pos();
    std::size_t mismatches = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        double value = 0;
        TypeParam start = pos;
        ASSERT_TRUE(s.parseDoubleNoUnits(pos, in.end(), value, false)) << i;
        mismatches += !sameBits(value, values[i]);
        TypeParam again = start;
        double fast = 0;
        ASSERT_TRUE(s.parseDoubleNoUnitsFast(again, in.end(), fast)) << i;
        mismatches += !sameBits(fast, values[i]) || !(again == pos);
        s.skipNewLineAndWhiteSpace(pos, in.end());
    }
    EXPECT_EQ(mismatches, 0u);
    EXPECT_FALSE(pos < in.end());
}

// Short decimal forms, as exports with fewer digits write them, read as the double
// nearest to the text (std::from_chars as the reference).
TYPED_TEST(ParserBaseNumbers, ShortFormsMatchTheNearestDouble)
{
    std::mt19937_64 random(77);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    const char* formats[] = {"%.6e", "%.9g", "%.3f", "%.15g", "%.1e"};
    std::vector<double> expected;
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        char buffer[64];
        int n = std::snprintf(buffer, sizeof buffer, formats[i % 5],
                              mantissa(random) * std::pow(10.0, exponent(random)));
        double reference = 0;
        std::from_chars(buffer, buffer + n, reference);
        expected.push_back(reference);
        text.append(buffer, static_cast<std::size_t>(n));
        text += ',';
    }
    cScannerInput<TypeParam> in(text);
    cParserBase<TypeParam> s;
    auto& pos = in.pos();
    std::size_t mismatches = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        double value = 0;
        ASSERT_TRUE(s.parseDoubleNoUnitsFast(pos, in.end(), value)) << i;
        mismatches += !sameBits(value, expected[i]);
        ASSERT_TRUE(s.skipUntil(pos, in.end(), ','));
    }
    EXPECT_EQ(mismatches, 0u);
}

// Texts of 18 to 20 significant digits close to the point halfway between two doubles,
// and random 19-digit mantissas, read as the double nearest to the text.
TYPED_TEST(ParserBaseNumbers, LongMantissasNearHalfway)
{
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-40, 40);
    std::uniform_int_distribution<unsigned long long> digits(1000000000000000000ULL,
                                                             9999999999999999999ULL);
    std::vector<double> expected;
    std::string text;
    for (int i = 0; i < 6000; ++i) {
        char buffer[80];
        int n;
        if (i % 3 == 2) {
            n = std::snprintf(buffer, sizeof buffer, "%llue%d", digits(random),
                              exponent(random) - 18);
        } else {
            double d = mantissa(random) * std::pow(10.0, exponent(random));
            long double halfway = (static_cast<long double>(d) + std::nextafter(d, inf)) / 2;
            n = std::snprintf(buffer, sizeof buffer, i % 3 ? "%.19Lg" : "%.17Le", halfway);
        }
        double reference = 0;
        std::from_chars(buffer, buffer + n, reference);
        expected.push_back(reference);
        text.append(buffer, static_cast<std::size_t>(n));
        text += ' ';
    }
    cScannerInput<TypeParam> in(text);
    cParserBase<TypeParam> s;
    auto& pos = in.pos();
    std::size_t mismatches = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        double value = 0;
        ASSERT_TRUE(s.parseDoubleNoUnits(pos, in.end(), value, false)) << i;
        mismatches += !sameBits(value, expected[i]);
        s.skipWhiteSpace(pos, in.end());
    }
    EXPECT_EQ(mismatches, 0u);
}

// The fast scaling of a mantissa by a power of ten gives the double nearest to
// mantissa * 10^scale (std::from_chars as the reference) or declines: over the whole
// table range and beyond it, for exact ties between two doubles (integers above 2^53)
// and for the ordinary numbers of data files, which it must nearly always decide.
TEST(RealNumberText, ScaledMantissasAreNearestOrDeclined)
{
    std::mt19937_64 random(3);
    std::size_t mismatches = 0, ordinary = 0, ordinaryDeclined = 0, ties = 0, tiesDecided = 0;
    auto check = [&](std::uint64_t mantissa, int scale) {
        char buffer[48];
        int n = std::snprintf(buffer, sizeof buffer, "%llue%d",
                              static_cast<unsigned long long>(mantissa), scale);
        double reference = 0;
        auto result = std::from_chars(buffer, buffer + n, reference);
        double value = 0;
        if (!parserBase::scaleDecimal(mantissa, scale, value))
            return false;
        mismatches += result.ec != std::errc() || !sameBits(value, reference);
        return true;
    };
    for (int i = 0; i < 300000; ++i) {
        int digits = 1 + static_cast<int>(random() % 19);
        std::uint64_t power = 1;
        for (int d = 0; d < digits; ++d)
            power *= 10;
        std::uint64_t mantissa = random() % power + (digits == 19 ? 0 : 1);
        check(mantissa, static_cast<int>(random() % 700) - 360);
        // 17 significant digits with the scales of %.17g texts of ordinary values.
        mantissa = 10000000000000000ULL + random() % (9 * 10000000000000000ULL);
        ++ordinary;
        ordinaryDeclined += !check(mantissa, static_cast<int>(random() % 29) - 30);
    }
    // Integers of 54 to 56 bits with a one in the bit below the double's last one and
    // zeros after it lie exactly halfway: such a tie is never rounded by this route.
    for (int i = 0; i < 20000; ++i) {
        int extra = 1 + static_cast<int>(random() % 3);
        std::uint64_t mantissa = ((random() >> 11) | (std::uint64_t(1) << 52)) << extra;
        mantissa |= std::uint64_t(1) << (extra - 1);
        ++ties;
        tiesDecided += check(mantissa, 0);
    }
    EXPECT_EQ(mismatches, 0u);
    EXPECT_EQ(tiesDecided, 0u) << "of " << ties;
    EXPECT_LT(ordinaryDeclined * 1000, ordinary);
    double value = 0;
    EXPECT_FALSE(parserBase::scaleDecimal(1, 309, value));
    EXPECT_FALSE(parserBase::scaleDecimal(1, -343, value));
    EXPECT_FALSE(parserBase::scaleDecimal(0, 0, value));
    EXPECT_TRUE(parserBase::scaleDecimal(17976931348623157ULL, 292, value));
    EXPECT_EQ(value, std::numeric_limits<double>::max());
    EXPECT_TRUE(parserBase::scaleDecimal(22250738585072014ULL, -324, value));
    EXPECT_EQ(value, std::numeric_limits<double>::min());
}

}  // namespace
}  // namespace qv3::test::parser_base_numbers_test