// Interpolated gradient at x.
#include "wave_parser/curves/buffers/curve_plot_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace curve_plot_data_gradient_test
{

using qv3::cCurvePlotData;
using qv3::double_complex;
using qv3::float_complex;
using namespace qv3::derivedCurveFunction;

namespace
{

const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();
constexpr double untouched = -777;

}  // namespace

// Interval slopes, the three-point quotient on samples, end intervals at the ends,
// infinity for equal x and NaN next to a missing sample.
TEST(CurvePlotDataGradient, RealCases)
{
    struct Case
    {
        std::vector<double> x;
        std::vector<double> y;
        value_monotony_type monotony;
        double at;
        bool ok;
        double gradient;
    };
    const std::vector<double> x = {0, 1, 3};
    const std::vector<double> y = {0, 1, 5};
    const Case cases[] = {
        {x, y, monotony_strictly_increasing, 0.5, true, 1},
        {x, y, monotony_strictly_increasing, 2, true, 2},
        {x, y, monotony_strictly_increasing, 1, true, 4.0 / 3.0},
        {x, y, monotony_strictly_increasing, 0, true, 1},
        {x, y, monotony_strictly_increasing, 3, true, 2},
        {x, y, monotony_strictly_increasing, 3.5, false, untouched},
        {x, y, monotony_strictly_increasing, -1, false, untouched},
        // y = t * t sampled unevenly: the three-point quotient is exact.
        {{0, 1, 3, 4}, {0, 1, 9, 16}, monotony_strictly_increasing, 3, true, 6},
        // Unordered x keeps the first bracketing pair, (0, 1), and takes its slope.
        {{0, 1, 3, 4}, {0, 1, 9, 16}, monotony_none, 1, true, 1},
        {{4}, {2}, monotony_constant, 4, true, 0},
        {{4}, {2}, monotony_constant, 3, true, 0},
        {{4}, {2}, monotony_constant, 5, false, untouched},
        {{2, 2}, {1, 1}, monotony_increasing, 2, true, infinity},
        {{0, 1, 2}, {0, notANumber, 2}, monotony_strictly_increasing, 0.5, true, notANumber},
        {{0, 1, 2}, {0, notANumber, 2}, monotony_strictly_increasing, 1.5, false, untouched},
        {{2, 1, 0}, {4, 2, 0}, monotony_strictly_decreasing, 0.5, true, 2},
        {{2, 1, 0}, {4, 2, 0}, monotony_strictly_decreasing, 1, true, 2},
        {{2, 1, 0}, {4, 2, 0}, monotony_strictly_decreasing, 3, false, untouched},
        {{2, 1, 0}, {4, 2, 0}, monotony_strictly_decreasing, -1, false, untouched},
        // Falling x: inside the first interval the interval's slope; outside either
        // end nothing.
        {{2, 1, 0}, {4, 1, 0}, monotony_strictly_decreasing, 1.5, true, 3},
        {{3, 2, 0}, {6, 5, 0}, monotony_none, 2.5, true, 1},
        {{0, 2, 1}, {0, 2, 1}, monotony_none, 5, false, untouched},
        {x, y, monotony_neutral, 1, false, untouched},
        {x, y, static_cast<value_monotony_type>(8), 1, false, untouched},
        {{}, {}, monotony_strictly_increasing, 1, false, untouched},
    };
    const cCurvePlotData data;
    for (const Case& c : cases) {
        std::uint64_t start = 0;
        double result = untouched;
        const bool ok = data.computeInterpolatedGradientImpl(
            c.at, c.x.data(), notANumber, c.y.data(), start, result, conversion_real, 0, 1,
            c.x.size(), c.monotony);
        const std::string where =
            "x " + ::testing::PrintToString(c.x) + " at " + std::to_string(c.at);
        EXPECT_EQ(ok, c.ok) << where;
        if (std::isnan(c.gradient))
            EXPECT_TRUE(std::isnan(result)) << where;
        else
            EXPECT_DOUBLE_EQ(result, c.gradient) << where;
    }
}

// A vertical step on falling x: the given y picks the pair, so the slope is that of
// the step (infinity) or of the interval that leaves it.
TEST(CurvePlotDataGradient, VerticalStepOnFallingX)
{
    const std::vector<double> x = {3, 2, 2, 1};
    const std::vector<double> y = {3, 2, 8, 7};
    const cCurvePlotData data;
    std::uint64_t start = 0;
    double result = 0;
    ASSERT_TRUE(data.computeInterpolatedGradientImpl(2.0, x.data(), 5.0, y.data(), start, result,
                                                     conversion_real, 0, 1, 4,
                                                     monotony_decreasing));
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(result, infinity);
    ASSERT_TRUE(data.computeInterpolatedGradientImpl(1.5, x.data(), notANumber, y.data(), start,
                                                     result, conversion_real, 0, 1, 4,
                                                     monotony_decreasing));
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(result, 1);
}

// Complex samples: the slopes of the viewed parts.
TEST(CurvePlotDataGradient, ComplexAndFloatSamples)
{
    const cCurvePlotData data;
    const std::vector<double> x = {0, 1};
    const std::vector<float> floatX = {0, 1};
    const std::vector<double_complex> y = {{0, 0}, {2, 4}};
    const std::vector<float_complex> floatY = {{0, 0}, {2, 4}};
    struct Case
    {
        complex_data_conversion_type view;
        double_complex expected;
    };
    const Case cases[] = {
        {conversion_own_values, {2, 4}},
        {conversion_magnitude, {std::sqrt(20.0), 0}},
        {conversion_imaginary, {4, 0}},
    };
    for (const Case& c : cases) {
        std::uint64_t start = 0;
        double_complex result;
        ASSERT_TRUE(data.computeInterpolatedGradientImpl(0.5, x.data(), double_complex(), y.data(),
                                                         start, result, c.view, 0, 1, 2,
                                                         monotony_strictly_increasing));
        EXPECT_DOUBLE_EQ(result.real(), c.expected.real()) << c.view;
        EXPECT_DOUBLE_EQ(result.imag(), c.expected.imag()) << c.view;
        float_complex floatResult;
        ASSERT_TRUE(data.computeInterpolatedGradientImpl(0.5f, floatX.data(), float_complex(),
                                                         floatY.data(), start, floatResult, c.view,
                                                         0, 1, 2, monotony_strictly_increasing));
        EXPECT_FLOAT_EQ(floatResult.real(), static_cast<float>(c.expected.real())) << c.view;
        EXPECT_FLOAT_EQ(floatResult.imag(), static_cast<float>(c.expected.imag())) << c.view;
    }
    std::uint64_t start = 0;
    double_complex single;
    ASSERT_TRUE(data.computeInterpolatedGradientImpl(0.0, x.data(), double_complex(), y.data(),
                                                     start, single, conversion_own_values, 0, 1, 1,
                                                     monotony_constant));
    EXPECT_EQ(single, double_complex(0, 0));
    const std::vector<double> same = {1, 1};
    ASSERT_TRUE(data.computeInterpolatedGradientImpl(1.0, same.data(), double_complex(), y.data(),
                                                     start, single, conversion_own_values, 0, 1, 2,
                                                     monotony_increasing));
    EXPECT_EQ(single, double_complex(infinity, infinity));
    float floatResult = 0;
    const std::vector<float> floatValues = {1, 3};
    ASSERT_TRUE(data.computeInterpolatedGradientImpl(0.5, x.data(), 0.0f, floatValues.data(), start,
                                                     floatResult, conversion_real, 0, 1, 2,
                                                     monotony_strictly_increasing));
    EXPECT_EQ(floatResult, 2.0f);
}

}  // namespace curve_plot_data_gradient_test
