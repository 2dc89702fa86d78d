// Texts of curve values: representation names, time stamps, numbers, complex values.
#include "wave_parser/curves/types/derived_curve_function.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <locale>
#include <string>

namespace derived_curve_function_texts_test
{

using namespace qv3::derivedCurveFunction;
using qv3::cDerivedCurveFunction;
using qv3::double_complex;
using qv3::float_complex;

namespace
{

double_data_conversion_type timeCode(unsigned code)
{
    return static_cast<double_data_conversion_type>(code);
}

std::string utcText(unsigned code, double value, unsigned precision = 3, int offset = 0)
{
    return cDerivedCurveFunction::convertValueToString(timeCode(code), value, precision, false,
                                                       false, offset);
}

// A locale whose decimal mark is a comma, built without any installed locale.
struct cCommaDecimal : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};

}  // namespace

// Names of the bus representations (one with a trailing blank) and of the time codes.
TEST(ValueTexts, RepresentationNames)
{
    const char* bus[] = {"hexadecimal",
                         "decimal",
                         "binary",
                         "octal",
                         "hexadecimal with base",
                         "decimal with base",
                         "binary with base",
                         "octal with base",
                         "binary with strength",
                         "binary port values ",
                         "binary port values with strength"};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(digital_data_type_to_string(i), bus[i]);
        EXPECT_EQ(digital_data_type_to_string(static_cast<digital_data_type>(i)), bus[i]);
    }
    EXPECT_EQ(digital_data_type_to_string(11), "");
    EXPECT_EQ(digital_data_type_to_string(-1), "");
    const char* time[] = {"time stamp",     "time stamp (ms precision)",
                          "month/day/year", "day/month/year",
                          "day.month.year", "year-month-day"};
    for (unsigned i = 0; i < 6; ++i)
        EXPECT_EQ(conversion_type_to_string(timeCode(i)), time[i]);
    for (unsigned i : {6u, 9u, 14u, 15u, 100u})
        EXPECT_EQ(conversion_type_to_string(timeCode(i)), "") << i;
}

// Time stamps in every representation (UTC).
TEST(ValueTexts, TimeStamps)
{
    struct Case
    {
        unsigned code;
        double value;
        std::string text;
    };
    const std::vector<Case> cases = {
        {3, 0, "01/01/1970 00:00:00.000"},
        {11, 0, "01/01/1970 00:00"},
        {11, 0.5, "01/01/1970 00:00:00.500"},
        {13, 5, "00:00:05"},
        {13, 0, "00:00"},
        {9, 5, "00:00:05.000"},
        {2, 1700000000.25, "11/14/2023 22:13:20.250"},
        {4, 1700000000.25, "14.11.2023 22:13:20.250"},
        {5, 1700000000.25, "2023-11-14 22:13:20.250"},
        {10, 951782400, "02/29/2000 00:00"},
        {12, 951782401, "29.02.2000 00:00:01"},
        {14, 951782400.001, "2000-02-29 00:00:00.001"},
        {5, 4102444800, "2100-01-01 00:00:00.000"},
        // A millisecond that rounds to 1000 carries into the second.
        {5, 86399.9996, "1970-01-02 00:00:00.000"},
        // Before 1970 the milliseconds still count forward from the whole second.
        {5, -0.5, "1969-12-31 23:59:59.500"},
        {1, 1.2345, "1234.500"},
        {0, 1.2345, "1.234"},
        {6, 2.5, "2.500"},
        {15, 2.5, "2.500"},
        {5, NAN, "nan"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utcText(c.code, c.value), c.text) << c.code << " " << c.value;
    EXPECT_EQ(utcText(1, 1.2345, 2), "1234.50");
    EXPECT_EQ(utcText(5, 0, 3, 3600), "1970-01-01 01:00:00.000");
    EXPECT_EQ(cDerivedCurveFunction::convertValueToString(timeCode(0), 1234.5, 2, true, false, 0),
              "1.23e+03");
    // Beyond any calendar the milliseconds are shown as a number.
    EXPECT_EQ(cDerivedCurveFunction::convertValueToString(timeCode(5), 1e20, 2, true, false, 0),
              "1.00e+23");
}

// Local time follows the time zone of the process.
TEST(ValueTexts, LocalTime)
{
    const double stamp = 1700000000.25;
    const std::time_t seconds = 1700000000;
    std::tm local{};
    ASSERT_NE(localtime_r(&seconds, &local), nullptr);
    char expected[64];
    std::snprintf(expected, sizeof(expected), "%04d-%02d-%02d %02d:%02d:%02d.250",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec);
    EXPECT_EQ(cDerivedCurveFunction::convertValueToString(timeCode(5), stamp, 3, false, true, 0),
              expected);
}

// The layout of a broken-down time; codes without a date layout use month/day/year.
TEST(ValueTexts, BrokenDownTime)
{
    std::tm time{};
    time.tm_year = 124;
    time.tm_mon = 6;
    time.tm_mday = 4;
    time.tm_hour = 13;
    time.tm_min = 5;
    time.tm_sec = 0;
    struct Case
    {
        unsigned code;
        int milliseconds;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "07/04/2024 13:05:00.000"},
        {1, 7, "07/04/2024 13:05:00.007"},
        {7, 0, "07/04/2024 13:05:00.000"},
        {15, 0, "07/04/2024 13:05:00.000"},
        {10, 0, "07/04/2024 13:05"},
        {10, 12, "07/04/2024 13:05:00.012"},
        {13, 0, "13:05"},
        {9, 999, "13:05:00.999"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cDerivedCurveFunction::convertTimeStampToString(timeCode(c.code), &time,
                                                                  c.milliseconds),
                  c.text)
            << c.code;
    EXPECT_EQ(cDerivedCurveFunction::convertTimeStampToString(timeCode(5), nullptr, 0), "");
}

// Every date/time code turns into the time of day; other codes stay.
TEST(ValueTexts, TimeOnly)
{
    const unsigned dateCodes[] = {2, 3, 4, 5, 9, 10, 11, 12, 13, 14};
    for (unsigned code : dateCodes)
        EXPECT_EQ(cDerivedCurveFunction::convertTimeConversionToTimeOnly(timeCode(code)), 9u)
            << code;
    for (unsigned code : {0u, 1u, 6u, 7u, 8u, 15u})
        EXPECT_EQ(cDerivedCurveFunction::convertTimeConversionToTimeOnly(timeCode(code)), code)
            << code;
}

// A date is needed when the three stamps fall on different dates, or there is no date.
TEST(ValueTexts, DateRequired)
{
    struct Case
    {
        unsigned code;
        double a, b, c;
        double offset;
        bool required;
    };
    const Case cases[] = {
        {5, 100, 200, 86000, 0, false}, {5, 100, 200, 86400, 0, true},
        {5, 86400, 100, 200, 0, true},  {5, 100, 200, 86000, 3600, true},
        {3, 0, 0, 0, 0, false},         {9, 0, 1, 2, 0, true},
        {0, 0, 0, 0, 0, true},          {5, 100, 200, 300, 1e300, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cDerivedCurveFunction::checkIfDateIsRequired(timeCode(c.code), c.a, c.b, c.c,
                                                               false, c.offset),
                  c.required)
            << c.code << " " << c.a << " " << c.b << " " << c.c;
}

// A complex value through every view, general or scientific notation.
TEST(ValueTexts, ComplexValues)
{
    struct Case
    {
        unsigned code;
        unsigned precision;
        bool scientific;
        std::string text;
    };
    const std::vector<Case> cases = {
        {8, 6, false, "(3,4)"},
        {0, 6, false, "(3,4)"},
        {2, 6, false, "(3,4)"},
        {3, 6, false, "3"},
        {4, 6, false, "4"},
        {5, 6, false, "5"},
        {6, 6, false, "13.9794"},
        {7, 6, false, "53.1301"},
        {9, 6, false, "(5,53.1301)"},
        {10, 6, false, "(13.9794,53.1301)"},
        {1, 6, false, ""},
        {11, 6, false, ""},
        {5, 2, true, "5.00e+00"},
        {9, 3, false, "(5,53.1)"},
    };
    const cDerivedCurveFunction f;
    for (const Case& c : cases) {
        const auto view = static_cast<complex_data_conversion_type>(c.code);
        EXPECT_EQ(f.convertValueToString(view, double_complex(3, 4), c.precision, c.scientific),
                  c.text)
            << c.code;
        EXPECT_EQ(f.convertValueToString(view, float_complex(3, 4), c.precision, c.scientific),
                  c.text)
            << c.code;
    }
    EXPECT_EQ(f.convertValueToString(conversion_real, double_complex(1.5e-7, 0), 6, false),
              "1.5e-07");
    EXPECT_EQ(f.convertValueToString(conversion_real, double_complex(1234567, 0), 6, false),
              "1.23457e+06");
}

// The text of an interpolated complex value.
TEST(ValueTexts, InterpolatedValues)
{
    const cDerivedCurveFunction f;
    struct Case
    {
        unsigned code;
        std::string text;
    };
    const Case cases[] = {
        {8, "(1,2)"},    {3, "1"}, {4, "2"}, {5, "2.23607"}, {9, "(2.23607,31.7175)"},
        {6, "-143.495"}, {1, ""},  {12, ""}};
    for (const Case& c : cases) {
        const auto view = static_cast<complex_data_conversion_type>(c.code);
        EXPECT_EQ(f.convertInterpolatedValueToString(view, 1, 0, 2, double_complex(0, 0),
                                                     double_complex(2, 4), 6, false),
                  c.text)
            << c.code;
    }
    EXPECT_EQ(f.convertInterpolatedValueToString(conversion_real, 1, 0, 2, float_complex(1, 0),
                                                 float_complex(2, 0), 3, true),
              "1.500e+00");
}

// Number texts keep the decimal point whatever the program's locale.
TEST(ValueTexts, IndependentOfLocale)
{
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new cCommaDecimal));
    const std::string time = utcText(0, 2.5);
    const std::string complex = cDerivedCurveFunction().convertValueToString(
        conversion_real, double_complex(0.25, 0), 6, false);
    std::locale::global(previous);
    EXPECT_EQ(time, "2.500");
    EXPECT_EQ(complex, "0.25");
}

}  // namespace derived_curve_function_texts_test
