// Value at an exact x and the placing of the index on the bracketing pair.
#include "wave_parser/curves/buffers/curve_plot_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace curve_plot_data_sweep_index_test
{

using qv3::cCurvePlotData;
using qv3::double_complex;
using qv3::float_complex;
using namespace qv3::derivedCurveFunction;

namespace
{

const double notANumber = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// The sample with exactly the given x, searched from the hint on monotone x; only the
// hinted sample on unordered x.
TEST(CurvePlotDataSweepIndex, CorrespondingValue)
{
    struct Case
    {
        std::vector<double> x;
        std::vector<double> y;
        value_monotony_type monotony;
        complex_data_conversion_type view;
        double given;
        std::uint64_t hint;
        bool ok;
        double value;
        std::uint64_t index;
    };
    const Case cases[] = {
        {{0, 1, 2}, {10, 11, 12}, monotony_strictly_increasing, conversion_real, 1, 0, true, 11, 1},
        {{0, 1, 2},
         {10, 11, 12},
         monotony_strictly_increasing,
         conversion_magnitude_db,
         1,
         0,
         true,
         20 * std::log10(11.0),
         1},
        {{0, 1, 2},
         {10, 11, 12},
         monotony_strictly_increasing,
         conversion_real,
         1.5,
         0,
         false,
         0,
         1},
        {{0, 1, 2}, {10, 11, 12}, monotony_strictly_increasing, conversion_real, 3, 0, false, 0, 2},
        {{0, 1, 2}, {10, -11, 12}, monotony_increasing, conversion_magnitude, 1, 2, true, 11, 1},
        {{2, 1, 0}, {10, 11, 12}, monotony_strictly_decreasing, conversion_real, 0, 0, true, 12, 2},
        {{2, 1, 0}, {10, 11, 12}, monotony_decreasing, conversion_real, 1, 2, true, 11, 1},
        {{0, 2, 1}, {10, 11, 12}, monotony_none, conversion_real, 1, 2, true, 12, 2},
        {{0, 2, 1}, {10, 11, 12}, monotony_none, conversion_real, 1, 0, false, 0, 0},
        {{0, 1, 2},
         {10, 11, 12},
         monotony_strictly_increasing,
         conversion_real,
         notANumber,
         0,
         false,
         0,
         0},
        {{0, 1, 2}, {10, 11, 12}, monotony_neutral, conversion_real, 1, 0, false, 0, 0},
        {{0, 1, 2},
         {10, 11, 12},
         static_cast<value_monotony_type>(9),
         conversion_real,
         1,
         0,
         false,
         0,
         0},
        {{0, 1, 2}, {10, 11, 12}, monotony_strictly_increasing, conversion_real, 2, 7, true, 12, 2},
    };
    const cCurvePlotData data;
    for (const Case& c : cases) {
        std::uint64_t index = c.hint;
        double value = -1;
        const bool ok = data.computeCorrespondingValue(c.given, c.x.data(), c.y.data(), index,
                                                       value, c.view, 0, 1, c.x.size(), c.monotony);
        const std::string where =
            "code " + std::to_string(c.monotony) + " x " + std::to_string(c.given);
        EXPECT_EQ(ok, c.ok) << where;
        EXPECT_DOUBLE_EQ(value, c.ok ? c.value : -1) << where;
        if (c.ok) {
            EXPECT_EQ(index, c.index) << where;
        }
    }
    std::uint64_t index = 0;
    double value = -1;
    EXPECT_FALSE(data.computeCorrespondingValue(1.0, cases[0].x.data(), cases[0].y.data(), index,
                                                value, conversion_real, 0, 1, 0,
                                                monotony_undetermined));
}

// A sweep-matrix cut is read in place through offset and stride; complex and float
// samples keep their type through the view.
TEST(CurvePlotDataSweepIndex, CorrespondingValueOfCutsAndTypes)
{
    const cCurvePlotData data;
    const std::vector<float> x = {0, 1, 2};
    const std::vector<double> matrix = {9, 10, 9, 9, 11, 9, 9, 12, 9};
    for (value_monotony_type code :
         {monotony_none, monotony_increasing, monotony_strictly_increasing}) {
        std::uint64_t index = 2;
        double value = 0;
        ASSERT_TRUE(data.computeCorrespondingValue(2.0f, x.data(), matrix.data(), index, value,
                                                   conversion_real, 1, 3, 3, code));
        EXPECT_EQ(value, 12);
    }
    const std::vector<double_complex> complexY = {{1, 1}, {3, 4}, {0, 0}};
    std::uint64_t index = 0;
    double_complex complexValue;
    ASSERT_TRUE(data.computeCorrespondingValue(1.0f, x.data(), complexY.data(), index, complexValue,
                                               conversion_magnitude, 0, 1, 3,
                                               monotony_strictly_increasing));
    EXPECT_EQ(complexValue, double_complex(5, 0));
    const std::vector<float_complex> floatComplexY = {{1, 1}, {3, 4}, {0, 0}};
    float_complex floatComplexValue;
    ASSERT_TRUE(data.computeCorrespondingValue(1.0f, x.data(), floatComplexY.data(), index,
                                               floatComplexValue, conversion_own_values, 0, 1, 3,
                                               monotony_strictly_increasing));
    EXPECT_EQ(floatComplexValue, float_complex(3, 4));
}

// The index lands on the pair that brackets x; unordered x tries the pairs beside
// the hint first, then the first bracketing pair of the curve.
TEST(CurvePlotDataSweepIndex, AdjustIndex)
{
    struct Case
    {
        std::vector<double> x;
        value_monotony_type monotony;
        double given;
        std::uint64_t hint;
        bool ok;
        std::uint64_t index;
    };
    const Case cases[] = {
        {{}, monotony_strictly_increasing, 1, 0, false, 0},
        {{0, 1, 2, 3, 4}, monotony_neutral, 1, 7, false, 4},
        {{0, 1, 2, 3, 4}, static_cast<value_monotony_type>(8), 1, 2, false, 2},
        {{0, 2, 1, 3}, monotony_none, 1.5, 0, true, 0},
        {{0, 2, 1, 3}, monotony_none, 0.5, 3, true, 0},
        {{0, 2, 1, 3}, monotony_none, 2.5, 3, true, 2},
        {{0, 2, 1, 3, 5}, monotony_none, 1.5, 4, true, 0},
        {{0, 1}, monotony_none, 5, 0, false, 0},
        {{0, 1, 1, 1, 2}, monotony_increasing, 1, 0, true, 3},
        {{0, 1, 1, 1, 2}, monotony_increasing, 1, 4, true, 3},
        {{0, 1, 1, 1, 2}, monotony_increasing, -1, 4, true, 0},
        {{0, 1, 2}, monotony_strictly_increasing, 1, 0, true, 1},
        {{0, 1, 2}, monotony_strictly_increasing, 1.5, 0, true, 1},
        {{0, 1, 2}, monotony_strictly_increasing, 5, 0, true, 2},
        {{0, 1, 2}, monotony_strictly_increasing, -5, 2, true, 0},
        {{5, 5, 5}, monotony_constant, 5, 1, true, 1},
        {{5, 5, 5}, monotony_constant, 6, 0, true, 2},
        {{5, 5, 5}, monotony_constant, 4, 2, true, 0},
        {{3, 2, 1}, monotony_strictly_decreasing, 1.5, 0, true, 1},
        {{3, 2, 1}, monotony_strictly_decreasing, 0, 0, true, 2},
        {{3, 2, 1}, monotony_strictly_decreasing, 4, 2, true, 0},
        {{3, 2, 2, 2, 1}, monotony_decreasing, 2, 0, true, 3},
        {{3, 2, 2, 2, 1}, monotony_decreasing, 0.5, 0, true, 4},
    };
    const cCurvePlotData data;
    for (const Case& c : cases) {
        std::uint64_t index = c.hint;
        EXPECT_EQ(data.adjustSweepIndex(c.given, c.x.data(), notANumber,
                                        static_cast<const double*>(nullptr), index, conversion_real,
                                        0, 1, c.x.size(), c.monotony),
                  c.ok)
            << "code " << c.monotony << " x " << c.given;
        EXPECT_EQ(index, c.index) << "code " << c.monotony << " x " << c.given;
    }
}

// On falling x with a vertical step, a usable y picks the pair of the step whose
// viewed ends enclose it; NaN, infinity, a subnormal y or absent y values do not.
TEST(CurvePlotDataSweepIndex, AdjustIndexOnVerticalStep)
{
    const std::vector<double> x = {3, 2, 2, 2, 1};
    const std::vector<double> y = {0, 0, 5, 10, 10};
    struct Case
    {
        double givenY;
        bool withValues;
        complex_data_conversion_type view;
        std::uint64_t index;
    };
    const Case cases[] = {
        {7, true, conversion_real, 3},
        {2, true, conversion_real, 2},
        {5, true, conversion_real, 3},
        {0, true, conversion_real, 2},
        {20, true, conversion_real, 3},
        {notANumber, true, conversion_real, 3},
        {std::numeric_limits<double>::infinity(), true, conversion_real, 3},
        {std::numeric_limits<double>::denorm_min(), true, conversion_real, 3},
        {7, false, conversion_real, 3},
        // The view applies to the samples, not to the given y.
        {10, true, conversion_magnitude_db, 2},
    };
    const cCurvePlotData data;
    for (const Case& c : cases) {
        for (std::uint64_t hint : {0u, 2u, 4u}) {
            std::uint64_t index = hint;
            EXPECT_TRUE(data.adjustSweepIndex(2.0, x.data(), c.givenY,
                                              c.withValues ? y.data() : nullptr, index, c.view, 0,
                                              1, x.size(), monotony_decreasing));
            EXPECT_EQ(index, c.index) << "y " << c.givenY << " hint " << hint;
        }
    }
    // Integer and complex samples: the integer y is always usable, complex y part by part.
    const std::vector<int> yInt = {0, 0, 5, 10, 10};
    std::uint64_t index = 0;
    EXPECT_TRUE(data.adjustSweepIndex(2.0, x.data(), 2, yInt.data(), index, conversion_real, 0, 1,
                                      5, monotony_decreasing));
    EXPECT_EQ(index, 2u);
    const std::vector<double_complex> yComplex = {{0, 0}, {0, 0}, {5, 5}, {10, 10}, {10, 10}};
    index = 0;
    EXPECT_TRUE(data.adjustSweepIndex(2.0f, std::vector<float>(x.begin(), x.end()).data(),
                                      double_complex(7, 1), yComplex.data(), index,
                                      conversion_own_values, 0, 1, 5, monotony_decreasing));
    EXPECT_EQ(index, 3u);
}

}  // namespace curve_plot_data_sweep_index_test
