// Interpolated value at x: rising, falling and unordered x, logarithmic x, missing
// samples, extrapolation, integer and complex samples.
#include "wave_parser/curves/buffers/curve_plot_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace curve_plot_data_interpolation_test
{

using qv3::cCurvePlotData;
using qv3::double_complex;
using qv3::float_complex;
using namespace qv3::derivedCurveFunction;

namespace
{

const double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double untouched = -777;

struct Case
{
    std::vector<double> x;
    std::vector<double> y;
    value_monotony_type monotony;
    double at;
    std::uint64_t start;
    bool extrapolate;
    bool ok;
    double value;
    std::uint64_t startAfter;
};

void checkCases(const std::vector<Case>& cases, bool logX = false, double logFloor = 0)
{
    const cCurvePlotData data;
    for (const Case& c : cases) {
        std::uint64_t start = c.start;
        double result = untouched;
        const bool ok = data.computeInterpolatedValue(c.at, c.x.data(), c.y.data(), start, result,
                                                      conversion_real, logX, logFloor, 0, 1,
                                                      c.x.size(), c.monotony, c.extrapolate);
        const std::string where = "x " + ::testing::PrintToString(c.x) + " at " +
                                  std::to_string(c.at) + " start " + std::to_string(c.start);
        EXPECT_EQ(ok, c.ok) << where;
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(result)) << where;
        else
            EXPECT_DOUBLE_EQ(result, c.value) << where;
        EXPECT_EQ(start, c.startAfter) << where;
    }
}

}  // namespace

// Monotone x: the line through the pair around x, extrapolated along the end pairs;
// the start index ends on the lower sample of the pair used.
TEST(CurvePlotDataInterpolation, MonotoneX)
{
    const std::vector<double> x = {0, 1, 2};
    const std::vector<double> y = {0, 10, 20};
    const std::vector<double> falling = {2, 1, 0};
    const std::vector<double> fallingY = {4, 2, 0};
    checkCases({
        {x, y, monotony_strictly_increasing, 0.5, 0, false, true, 5, 0},
        {x, y, monotony_strictly_increasing, 2, 0, false, true, 20, 1},
        {x, y, monotony_strictly_increasing, 3, 0, false, true, 30, 1},
        {x, y, monotony_strictly_increasing, -1, 2, false, true, -10, 0},
        {x, y, monotony_increasing, 1.25, 9, false, true, 12.5, 1},
        {falling, fallingY, monotony_strictly_decreasing, 0.5, 0, false, true, 1, 1},
        {falling, fallingY, monotony_strictly_decreasing, 3, 2, false, true, 6, 0},
        {falling, fallingY, monotony_decreasing, -1, 0, false, true, -2, 1},
        // Constant x: the walk decides which pair, equal abscissas give the later sample.
        {{5, 5, 5}, {1, 2, 3}, monotony_constant, 5, 0, false, true, 2, 0},
        {{5, 5, 5}, {1, 2, 3}, monotony_constant, 5, 2, false, true, 3, 1},
        {{5, 5, 5}, {1, 2, 3}, monotony_constant, 7, 0, false, true, 3, 1},
        {{5, 5, 5}, {1, 2, 3}, monotony_constant, 3, 1, false, true, 2, 0},
        {{0, 1, 1, 2}, {0, 10, 20, 30}, monotony_increasing, 1, 0, false, true, 20, 1},
        {{0, 1, 1, 2}, {0, 10, 20, 30}, monotony_increasing, 1, 3, false, true, 20, 2},
        // One sample: its value whatever x is; missing: NaN.
        {{4}, {7}, monotony_constant, 9, 0, false, true, 7, 0},
        {{4}, {notANumber}, monotony_constant, 9, 0, false, true, notANumber, 0},
        // No search, no samples: false, result untouched.
        {x, y, monotony_neutral, 0.5, 0, false, false, untouched, 0},
        {x, y, static_cast<value_monotony_type>(8), 0.5, 0, false, false, untouched, 0},
        {{}, {}, monotony_strictly_increasing, 0.5, 0, false, false, untouched, 0},
    });
}

// A pair with one missing end gives a value only at the other end's x; two missing
// ends, a missing last sample and a missing later sample of equal x give NaN.
TEST(CurvePlotDataInterpolation, MissingSamples)
{
    const std::vector<double> x = {0, 1, 2};
    const std::vector<double> gap = {0, notANumber, 20};
    checkCases({
        {x, gap, monotony_strictly_increasing, 0, 0, false, true, 0, 0},
        {x, gap, monotony_strictly_increasing, 0.5, 0, false, false, untouched, 0},
        {x, gap, monotony_strictly_increasing, 1, 0, false, false, untouched, 1},
        {x, gap, monotony_strictly_increasing, 1.5, 0, false, false, untouched, 1},
        {x, gap, monotony_strictly_increasing, 2, 0, false, true, 20, 1},
        {x,
         {notANumber, notANumber, 5},
         monotony_strictly_increasing,
         0.5,
         0,
         false,
         true,
         notANumber,
         0},
        {x, {0, 10, notANumber}, monotony_strictly_increasing, 5, 0, false, true, notANumber, 2},
        {{0, 1, 1}, {0, 10, notANumber}, monotony_increasing, 1, 0, false, true, notANumber, 1},
    });
}

// Unordered x: an enclosing pair beside the adjusted index, any pair only with
// extrapolate; a missing sample examined gives NaN.
TEST(CurvePlotDataInterpolation, UnorderedX)
{
    const std::vector<double> x = {0, 2, 1};
    const std::vector<double> y = {0, 20, 10};
    const std::vector<double> zigzagX = {0, 1, 2, 3, 2.5};
    const std::vector<double> zigzagY = {0, 10, 0, 10, 0};
    checkCases({
        {x, y, monotony_none, 1.5, 0, false, true, 15, 0},
        {x, y, monotony_none, 1.5, 2, false, true, 15, 1},
        {x, y, monotony_none, 2, 1, false, true, 20, 1},
        {x, y, monotony_none, 3, 1, false, false, untouched, 1},
        {x, y, monotony_none, 3, 1, true, true, 30, 1},
        {x, y, monotony_undetermined, -1, 0, true, true, -10, 0},
        {zigzagX, zigzagY, monotony_none, 1.2, 1, true, true, 8, 1},
        // Both pairs beside sample 3 enclose 2.75: the lower one is taken.
        {zigzagX, zigzagY, monotony_none, 2.75, 4, false, true, 7.5, 3},
        {x, {0, notANumber, 10}, monotony_none, 1.5, 0, false, true, notANumber, 0},
        {{3}, {4}, monotony_none, 5, 0, true, false, untouched, 0},
        {{3}, {4}, monotony_none, 3, 0, false, true, 4, 0},
        // Equal abscissas in the pair used: the mean.
        {{1, 1, 0}, {2, 4, 9}, monotony_none, 1.5, 1, true, true, 3, 1},
    });
}

// Over log10(x), with the lower sample's x raised to the log floor first.
TEST(CurvePlotDataInterpolation, LogarithmicX)
{
    checkCases(
        {{{1, 10, 100},
          {0, 1, 2},
          monotony_strictly_increasing,
          31.622776601683793,
          0,
          false,
          true,
          1.5,
          1},
         {{100, 10, 1},
          {2, 1, 0},
          monotony_strictly_decreasing,
          3.1622776601683795,
          0,
          false,
          true,
          0.5,
          1},
         {{1, 10, 100}, {0, 1, 2}, monotony_none, 31.622776601683793, 2, false, true, 1.5, 1},
         {{0, 10}, {0, 1}, monotony_strictly_increasing, 5, 0, false, true, 0.997019504993426, 0}},
        true, 0);
    checkCases(
        {{{0, 10}, {0, 1}, monotony_strictly_increasing, 5, 0, false, true, std::log10(5.0), 0}},
        true, 1);
}

// Integers are interpolated as reals, complex samples part by part through the view,
// float samples in float.
TEST(CurvePlotDataInterpolation, SampleTypes)
{
    const cCurvePlotData data;
    const std::vector<double> x = {0, 1};
    std::uint64_t start = 0;
    double result = 0;
    const std::vector<unsigned char> bytes = {0, 255};
    ASSERT_TRUE(data.computeInterpolatedValue(0.5, x.data(), bytes.data(), start, result,
                                              conversion_real, false, 0, 0, 1, 2,
                                              monotony_strictly_increasing, false));
    EXPECT_EQ(result, 127.5);
    const std::vector<int> ints = {-3, 4};
    ASSERT_TRUE(data.computeInterpolatedValue(0.5, x.data(), ints.data(), start, result,
                                              conversion_magnitude, false, 0, 0, 1, 2,
                                              monotony_strictly_increasing, false));
    EXPECT_EQ(result, 3.5);
    const std::vector<unsigned> uints = {4000000000u, 4000000010u};
    ASSERT_TRUE(data.computeInterpolatedValue(0.5, x.data(), uints.data(), start, result,
                                              conversion_real, false, 0, 0, 1, 2,
                                              monotony_strictly_increasing, false));
    EXPECT_EQ(result, 4000000005.0);

    struct ComplexCase
    {
        complex_data_conversion_type view;
        double_complex expected;
    };
    const ComplexCase complexCases[] = {
        {conversion_own_values, {1, 2}},
        {conversion_magnitude, {std::sqrt(20.0) / 2, 0}},
        {conversion_imaginary, {2, 0}},
        {conversion_none, {0, 0}},
    };
    const std::vector<double_complex> complexY = {{0, 0}, {2, 4}};
    const std::vector<float_complex> floatComplexY = {{0, 0}, {2, 4}};
    const std::vector<float> floatX = {0, 1};
    for (const ComplexCase& c : complexCases) {
        double_complex value;
        ASSERT_TRUE(data.computeInterpolatedValue(0.5, x.data(), complexY.data(), start, value,
                                                  c.view, false, 0, 0, 1, 2,
                                                  monotony_strictly_increasing, false));
        EXPECT_DOUBLE_EQ(value.real(), c.expected.real()) << c.view;
        EXPECT_DOUBLE_EQ(value.imag(), c.expected.imag()) << c.view;
        float_complex floatValue;
        ASSERT_TRUE(data.computeInterpolatedValue(0.5f, floatX.data(), floatComplexY.data(), start,
                                                  floatValue, c.view, false, 0, 0, 1, 2,
                                                  monotony_strictly_increasing, false));
        EXPECT_FLOAT_EQ(floatValue.real(), static_cast<float>(c.expected.real())) << c.view;
        EXPECT_FLOAT_EQ(floatValue.imag(), static_cast<float>(c.expected.imag())) << c.view;
    }
    // Complex over log10(x): the same weight for both parts.
    const std::vector<double> logX = {1, 100};
    double_complex logValue;
    ASSERT_TRUE(data.computeInterpolatedValue(10.0, logX.data(), complexY.data(), start, logValue,
                                              conversion_own_values, true, 0, 0, 1, 2,
                                              monotony_strictly_increasing, false));
    EXPECT_DOUBLE_EQ(logValue.real(), 1);
    EXPECT_DOUBLE_EQ(logValue.imag(), 2);
    // A missing complex sample has a NaN part; the result then has both parts NaN.
    const std::vector<double_complex> gap = {{1, notANumber}, {notANumber, 1}};
    ASSERT_TRUE(data.computeInterpolatedValue(0.5, x.data(), gap.data(), start, logValue,
                                              conversion_own_values, false, 0, 0, 1, 2,
                                              monotony_strictly_increasing, false));
    EXPECT_TRUE(std::isnan(logValue.real()) && std::isnan(logValue.imag()));

    const std::vector<float> floatY = {1, 2};
    float floatResult = 0;
    ASSERT_TRUE(data.computeInterpolatedValue(0.25f, floatX.data(), floatY.data(), start,
                                              floatResult, conversion_real, false, 0, 0, 1, 2,
                                              monotony_strictly_increasing, false));
    EXPECT_EQ(floatResult, 1.25f);
    ASSERT_TRUE(data.computeInterpolatedValue(0.25, x.data(), floatY.data(), start, floatResult,
                                              conversion_real, false, 0, 0, 1, 2,
                                              monotony_strictly_increasing, false));
    EXPECT_EQ(floatResult, 1.25f);
    ASSERT_TRUE(data.computeInterpolatedValue(
        0.25f, floatX.data(), std::vector<double>{1, 2}.data(), start, result, conversion_real,
        false, 0, 0, 1, 2, monotony_strictly_increasing, false));
    EXPECT_EQ(result, 1.25);
}

// One cut of a sweep matrix is read in place through offset and stride.
TEST(CurvePlotDataInterpolation, SweepMatrixCut)
{
    const cCurvePlotData data;
    const std::vector<double> x = {0, 1, 2};
    const std::vector<double> matrix = {0, 100, 200, 10, 110, 210, 20, 120, 220};
    for (std::uint64_t cut = 0; cut < 3; ++cut) {
        std::uint64_t start = 0;
        double result = 0;
        ASSERT_TRUE(data.computeInterpolatedValue(1.5, x.data(), matrix.data(), start, result,
                                                  conversion_real, false, 0, cut, 3, 3,
                                                  monotony_strictly_increasing, false));
        EXPECT_EQ(result, 100.0 * cut + 15);
    }
}

}  // namespace curve_plot_data_interpolation_test
