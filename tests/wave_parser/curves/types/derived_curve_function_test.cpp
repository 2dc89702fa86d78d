// Complex views of curve values and the x-monotony codes.
#include "wave_parser/curves/types/derived_curve_function.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace derived_curve_function_test
{

using namespace qv3::derivedCurveFunction;
using qv3::cDerivedCurveFunction;
using qv3::double_complex;
using qv3::float_complex;

namespace
{

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
const double db5 = 13.979400086720377;     // 20 log10(5)
const double angle34 = 53.13010235415598;  // arctan(4/3) in degrees

complex_data_conversion_type view(unsigned code)
{
    return static_cast<complex_data_conversion_type>(code);
}

template <typename Out, typename In>
Out viewOf(unsigned code, const In& in)
{
    Out out{};
    cDerivedCurveFunction::computeValue(view(code), &out, &in);
    return out;
}

}  // namespace

// Every view of a complex sample as a real value; codes outside the table give 0.
TEST(ComplexViews, ComplexSampleToReal)
{
    struct Case
    {
        unsigned code;
        double value;
    };
    const Case cases[] = {{0, 3},       {1, 0}, {2, 3}, {3, 3},  {4, 4},  {5, 5},  {6, db5},
                          {7, angle34}, {8, 0}, {9, 0}, {10, 0}, {11, 3}, {12, 0}, {1000, 0}};
    const cDerivedCurveFunction f;
    for (const Case& c : cases) {
        EXPECT_EQ((viewOf<double, double_complex>(c.code, double_complex(3, 4))), c.value)
            << c.code;
        const double sample[2] = {3, 4};
        EXPECT_EQ(f.evalFunction(view(c.code), sample), c.value) << c.code;
        EXPECT_EQ(f.evalFunction(view(c.code), 3.0, 4.0), c.value) << c.code;
    }
    const float floatSample[2] = {3, 4};
    EXPECT_EQ(f.evalFunction(conversion_magnitude, floatSample), 5.0);
    EXPECT_EQ((viewOf<float, float_complex>(4, float_complex(3, 4))), 4.f);
}

// A real sample: its imaginary view is the sample itself, its angle 0.
TEST(ComplexViews, RealSample)
{
    struct Case
    {
        unsigned code;
        double value;
    };
    const Case cases[] = {{0, -10}, {1, 0}, {2, -10}, {3, -10}, {4, -10},  {5, 10},
                          {6, 20},  {7, 0}, {8, 0},   {9, 0},   {11, -10}, {12, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ((viewOf<double, double>(c.code, -10.0)), c.value) << c.code;
        EXPECT_EQ((viewOf<float, float>(c.code, -10.f)), static_cast<float>(c.value)) << c.code;
        EXPECT_EQ((viewOf<double, float>(c.code, -10.f)), c.value) << c.code;
        const double_complex asComplex = viewOf<double_complex, double>(c.code, -10.0);
        EXPECT_EQ(asComplex, double_complex(c.value, 0)) << c.code;
    }
}

// Complex outputs hold a single view in the real part; views 0, 2, 11 keep the sample.
TEST(ComplexViews, ComplexOutputs)
{
    struct Case
    {
        unsigned code;
        double_complex value;
    };
    const Case cases[] = {{0, {2, 5}}, {2, {2, 5}}, {11, {2, 5}}, {3, {2, 0}}, {4, {5, 0}},
                          {9, {0, 0}}, {1, {0, 0}}, {8, {0, 0}},  {12, {0, 0}}};
    for (const Case& c : cases) {
        EXPECT_EQ((viewOf<double_complex, double_complex>(c.code, double_complex(2, 5))), c.value)
            << c.code;
        EXPECT_EQ((viewOf<double_complex, float_complex>(c.code, float_complex(2, 5))), c.value)
            << c.code;
        EXPECT_EQ(
            (viewOf<float_complex, float_complex>(c.code, float_complex(2, 5))),
            float_complex(static_cast<float>(c.value.real()), static_cast<float>(c.value.imag())))
            << c.code;
    }
    EXPECT_EQ((viewOf<float_complex, float>(5, -2.f)), float_complex(2, 0));
    EXPECT_EQ((viewOf<double_complex, float>(3, -2.f)), double_complex(-2, 0));
}

// A NaN part gives NaN for every view, also those whose normal result is 0.
TEST(ComplexViews, NaNPropagates)
{
    for (unsigned code = 0; code <= 12; ++code) {
        EXPECT_TRUE(
            std::isnan((viewOf<double, double_complex>(code, double_complex(1, notANumber)))))
            << code;
        EXPECT_TRUE(std::isnan((viewOf<double, float_complex>(code, float_complex(NAN, 1)))))
            << code;
        EXPECT_TRUE(std::isnan((viewOf<double, double>(code, notANumber)))) << code;
        const double_complex both =
            viewOf<double_complex, double_complex>(code, double_complex(notANumber, 0));
        EXPECT_TRUE(std::isnan(both.real()) && std::isnan(both.imag())) << code;
    }
}

// Decibels of a magnitude, with the floor at -300 dB.
TEST(ComplexViews, Decibels)
{
    struct Case
    {
        double_complex sample;
        double db;
    };
    const Case cases[] = {{{0, 0}, -300}, {{1e-301, 0}, -300}, {{0, 1e-300}, -6000},
                          {{1, 0}, 0},    {{-10, 0}, 20},      {{3, 4}, db5}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ((viewOf<double, double_complex>(6, c.sample)), c.db) << c.sample;
    EXPECT_EQ((viewOf<float, float>(6, 0.f)), -300.f);
}

// The angle is the plain arctangent of im/re; on the imaginary axis +90 or -90.
TEST(ComplexViews, Angle)
{
    struct Case
    {
        double_complex sample;
        double angle;
    };
    const Case cases[] = {
        {{0, 2}, 90}, {{0, -2}, -90}, {{0, 0}, 0},    {{-0.0, 3}, 90},   {{-1, 1}, -45},
        {{1, 1}, 45}, {{-1, -1}, 45}, {{1, -1}, -45}, {{3, 4}, angle34}, {{-3, -4}, angle34},
    };
    for (const Case& c : cases)
        EXPECT_EQ((viewOf<double, double_complex>(7, c.sample)), c.angle) << c.sample;
    EXPECT_EQ((viewOf<double, float_complex>(7, float_complex(1, 1))), 45.0);
    EXPECT_EQ((viewOf<double, float_complex>(7, float_complex(0, -1))), -90.0);
    EXPECT_NEAR((viewOf<double, float_complex>(7, float_complex(3, 4))), angle34, 1e-5);
}

// computeVector applies the view element by element.
TEST(ComplexViews, Vector)
{
    const double_complex in[3] = {{3, 4}, {0, -1}, {notANumber, 0}};
    double out[3] = {};
    cDerivedCurveFunction().computeVector(conversion_imaginary, 3, out, in);
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[1], -1);
    EXPECT_TRUE(std::isnan(out[2]));
}

// The view is taken at both ends and the viewed quantity interpolated.
TEST(ComplexViews, InterpolatedValue)
{
    struct Case
    {
        unsigned code;
        double x, x0, x1;
        double_complex y0, y1;
        double_complex result;
    };
    const Case cases[] = {
        {5, 1, 0, 2, {3, 4}, {-3, -4}, {5, 0}},
        {8, 1, 0, 2, {3, 4}, {-3, -4}, {0, 0}},
        {0, 0.5, 0, 2, {0, 4}, {8, 0}, {2, 3}},
        {3, 7, 2, 2, {1, 9}, {3, 9}, {2, 0}},
        {4, 1, 0, 4, {1, 0}, {1, 8}, {2, 0}},
        {6, 1, 0, 2, {0, 0}, {10, 0}, {-140, 0}},
        {7, 1, 0, 2, {1, 1}, {0, -1}, {-22.5, 0}},
        {9, 1, 0, 2, {3, 4}, {0, 1}, {3, 0.5 * angle34 + 45}},
        {10, 3, 0, 2, {1, 0}, {10, 0}, {30, 0}},
        {1, 1, 0, 2, {1, 1}, {2, 2}, {0, 0}},
        {12, 1, 0, 2, {1, 1}, {2, 2}, {0, 0}},
        {2, 4, 0, 2, {0, 0}, {1, -1}, {2, -2}},
    };
    const cDerivedCurveFunction f;
    for (const Case& c : cases) {
        const double_complex r = f.interpolatedValue(view(c.code), c.x, c.x0, c.x1, c.y0, c.y1);
        EXPECT_DOUBLE_EQ(r.real(), c.result.real()) << c.code;
        EXPECT_DOUBLE_EQ(r.imag(), c.result.imag()) << c.code;
    }
    // A NaN abscissa gives NaN; equal abscissas give the mean.
    EXPECT_TRUE(std::isnan(f.interpolatedValue(conversion_real, notANumber, 0, 1,
                                               double_complex(1, 0), double_complex(2, 0))
                               .real()));
    EXPECT_TRUE(std::isnan(f.interpolatedValue(conversion_real, 1, notANumber, notANumber,
                                               double_complex(1, 0), double_complex(2, 0))
                               .real()));
    // Single-precision samples give single-precision parts.
    const double_complex r = f.interpolatedValue(conversion_real_imaginary, 1, 0, 3,
                                                 float_complex(0, 0), float_complex(1, 1));
    EXPECT_EQ(r.real(), static_cast<double>(1.0f / 3.0f));
    EXPECT_EQ(r.imag(), static_cast<double>(static_cast<float>(1.0 / 3.0)));
}

// Display order, texts and codes of the selectable views.
TEST(ComplexViews, DisplayTexts)
{
    struct Case
    {
        unsigned index;
        const char* text;
        unsigned code;
    };
    const Case cases[] = {
        {0, "Real Part", 3},
        {1, "Imaginary Part", 4},
        {2, "Angle", 7},
        {3, "Magnitude", 5},
        {4, "Magnitude in DB", 6},
        {5, "Real and Imaginary Part", 8},
        {6, "Magnitude and Angle", 9},
        {7, "Magnitude in DB and Angle", 10},
        {8, "", 1},
        {1000, "", 1},
    };
    EXPECT_EQ(get_nb_conversion_type_strings(), 8u);
    for (const Case& c : cases) {
        complex_data_conversion_type code = conversion_real;
        EXPECT_EQ(conversion_type_to_string(c.index, code), c.text);
        EXPECT_EQ(code, c.code) << c.index;
    }
}

// A display text, its lower-case form and that with "_" for blanks parse; others give 8.
TEST(ComplexViews, ParseDisplayText)
{
    struct Case
    {
        const char* text;
        unsigned code;
    };
    const Case cases[] = {
        {"Angle", 7},
        {"angle", 7},
        {"Magnitude in DB", 6},
        {"magnitude in db", 6},
        {"magnitude_in_db", 6},
        {"imaginary_part", 4},
        {"Magnitude in DB and Angle", 10},
        {"magnitude_and_angle", 9},
        {"MAGNITUDE", 8},
        {"Magnitude_in_DB", 8},
        {"real  part", 8},
        {"", 8},
        {"Re", 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(conversion_type_to_int(c.text), c.code) << c.text;
}

// A view splits into the two single views shown for it.
TEST(ComplexViews, SplitAndShortNames)
{
    struct Case
    {
        unsigned code;
        unsigned first;
        unsigned second;
        const char* shortName;
        bool yieldsDouble;
    };
    const Case cases[] = {
        {0, 0, 0, "", false},          {1, 1, 1, "", false},          {2, 2, 2, "", false},
        {3, 3, 1, "Re", true},         {4, 1, 4, "Im", true},         {5, 5, 1, "Mag", true},
        {6, 6, 1, "DB", true},         {7, 1, 7, "Angle", true},      {8, 3, 4, "", false},
        {9, 5, 7, "Mag_Angle", false}, {10, 6, 7, "DB_Angle", false}, {11, 1, 1, "", false},
        {12, 1, 1, "", false},
    };
    const cDerivedCurveFunction f;
    for (const Case& c : cases) {
        complex_data_conversion_type first = conversion_real;
        complex_data_conversion_type second = conversion_real;
        split_conversion_type(view(c.code), first, second);
        EXPECT_EQ(first, c.first) << c.code;
        EXPECT_EQ(second, c.second) << c.code;
        EXPECT_EQ(f.getFunctionAsString(view(c.code)), c.shortName) << c.code;
        EXPECT_EQ(check_conversion_yields_double(view(c.code)), c.yieldsDouble) << c.code;
    }
}

// The merge table of two monotony findings, and codes above 7.
TEST(Monotony, Merge)
{
    const unsigned table[8][8] = {
        {0, 1, 2, 3, 4, 5, 6, 7}, {1, 1, 2, 3, 4, 5, 6, 7}, {2, 2, 2, 2, 2, 2, 2, 2},
        {3, 3, 2, 3, 4, 4, 6, 6}, {4, 4, 2, 4, 4, 4, 2, 2}, {5, 5, 2, 4, 4, 5, 2, 2},
        {6, 6, 2, 6, 2, 2, 6, 6}, {7, 7, 2, 6, 2, 2, 6, 7},
    };
    for (unsigned a = 0; a < 8; ++a) {
        for (unsigned b = 0; b < 8; ++b) {
            EXPECT_EQ(merge_monotony(static_cast<value_monotony_type>(a),
                                     static_cast<value_monotony_type>(b)),
                      table[a][b])
                << a << "," << b;
        }
    }
    struct Case
    {
        unsigned a, b, result;
    };
    const Case beyond[] = {{9, 5, 9}, {9, 12, 9}, {0, 9, 9}, {1, 9, 9}, {2, 9, 2}, {5, 9, 5}};
    for (const Case& c : beyond)
        EXPECT_EQ(merge_monotony(static_cast<value_monotony_type>(c.a),
                                 static_cast<value_monotony_type>(c.b)),
                  c.result)
            << c.a << "," << c.b;
}

// Which codes count as increasing, decreasing or not monotone.
TEST(Monotony, Tests)
{
    struct Case
    {
        unsigned code;
        bool increasing, decreasing, none;
    };
    const Case cases[] = {
        {0, false, false, true},  {1, true, true, false},  {2, false, false, true},
        {3, false, false, false}, {4, true, false, false}, {5, true, false, false},
        {6, false, true, false},  {7, false, true, false}, {8, false, false, false}};
    for (const Case& c : cases) {
        const auto code = static_cast<value_monotony_type>(c.code);
        EXPECT_EQ(check_monotony_increasing(code), c.increasing) << c.code;
        EXPECT_EQ(check_monotony_decreasing(code), c.decreasing) << c.code;
        EXPECT_EQ(check_monotony_none(code), c.none) << c.code;
    }
}

}  // namespace derived_curve_function_test
