// Level crossing: the x nearest to a reference where a curve reaches a level.
#include "wave_parser/curves/buffers/curve_plot_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace curve_plot_data_crossing_test
{

using qv3::cCurvePlotData;
using qv3::double_complex;
using namespace qv3::derivedCurveFunction;

namespace
{

const double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double untouched = -777;
constexpr double none = 1e300;

struct Case
{
    std::vector<double> x;
    std::vector<double> y;
    value_monotony_type monotony;
    double level;
    double reference;
    double window;
    bool pointsOnly;
    std::uint64_t hint;
    double distance;
    double crossing;
    std::uint64_t index;
};

void checkCases(const std::vector<Case>& cases, bool logX = false, double logFloor = 0)
{
    const cCurvePlotData data;
    for (const Case& c : cases) {
        std::uint64_t index = c.hint;
        double distance = untouched;
        double crossing = untouched;
        const bool ok = data.findClosestXValueForGivenY(
            c.x.data(), c.y.data(), c.reference, c.level, index, distance, crossing,
            conversion_real, c.window, c.pointsOnly, logX, logFloor, 0, 1, c.x.size(), c.monotony);
        const std::string where = "y " + ::testing::PrintToString(c.y) + " level " +
                                  std::to_string(c.level) + " reference " +
                                  std::to_string(c.reference);
        EXPECT_TRUE(ok) << where;
        EXPECT_DOUBLE_EQ(distance, c.distance) << where;
        EXPECT_DOUBLE_EQ(crossing, c.crossing) << where;
        EXPECT_EQ(index, c.index) << where;
    }
}

}  // namespace

// Crossings between samples and on samples; the nearest wins, the first of equals.
TEST(CurvePlotDataCrossing, RisingX)
{
    const std::vector<double> x = {0, 1, 2, 3};
    const std::vector<double> y = {0, 2, 0, 2};
    std::vector<double> ramp(100);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<double>(i);
    checkCases({
        {x, y, monotony_strictly_increasing, 1, 1.6, 10, false, 0, 1.6 - 1.5, 1.5, 3},
        {x, y, monotony_strictly_increasing, 1, 1.0, 10, false, 0, 0.5, 0.5, 3},
        {x, y, monotony_strictly_increasing, 1, 1.6, 10, true, 0, none, untouched, 3},
        {x, y, monotony_strictly_increasing, 2, 2.4, 10, true, 0, 0.6, 3, 3},
        // A level segment on the level counts at its midpoint.
        {{0, 2}, {1, 1}, monotony_strictly_increasing, 1, 0, 10, false, 0, 1, 1, 1},
        // After a missing sample the next one is tested as a point.
        {{0, 1, 2, 3},
         {0, notANumber, 5, 5},
         monotony_strictly_increasing,
         5,
         0,
         10,
         false,
         0,
         2,
         2,
         3},
        // So is the first sample before a missing one.
        {{0, 1, 2}, {5, notANumber, 0}, monotony_strictly_increasing, 5, 1, 10, false, 0, 1, 0, 2},
        // Only the window is searched: from the last sample at or before 10 - 5 to the
        // first pair starting at or beyond 15.
        {ramp, ramp, monotony_strictly_increasing, 50, 10, 5, false, 0, none, untouched, 15},
        {ramp, ramp, monotony_strictly_increasing, 50, 10, 5, false, 99, none, untouched, 15},
        {ramp, ramp, monotony_strictly_increasing, 12.25, 10, 5, false, 60, 2.25, 12.25, 15},
        // A window beyond the last sample tests that sample alone, as a point.
        {ramp, ramp, monotony_strictly_increasing, 99, 200, 5, false, 0, 101, 99, 99},
        {{4}, {1}, monotony_constant, 1, 3, 0, false, 0, 1, 4, 0},
    });
}

// Falling x: the mirror image, still testing pairs in array order.
TEST(CurvePlotDataCrossing, FallingX)
{
    checkCases({
        {{3, 2, 1, 0},
         {2, 0, 2, 0},
         monotony_strictly_decreasing,
         1,
         1.6,
         10,
         false,
         0,
         1.6 - 1.5,
         1.5,
         3},
        {{3, 2, 1, 0}, {2, 0, 2, 0}, monotony_decreasing, 1, 2.4, 0.5, false, 3, 2.5 - 2.4, 2.5, 2},
    });
}

// Unordered x: every pair; the index is that of the accepted candidate.
TEST(CurvePlotDataCrossing, UnorderedX)
{
    checkCases({
        {{0, 2, 1}, {0, 2, 0}, monotony_none, 1, 1.2, 0, false, 5, 0.2, 1, 0},
        {{0, 2, 1}, {0, 2, 0}, monotony_none, 1, 1.4, 0, false, 0, 1.5 - 1.4, 1.5, 1},
        {{0, 2, 1}, {0, 2, 0}, monotony_none, 2, 0, 0, true, 0, 2, 2, 1},
        {{0, 2, 1}, {0, 2, 0}, monotony_undetermined, 7, 0, 0, false, 1, none, untouched, 1},
        {{5}, {3}, monotony_none, 3, 4, 0, false, 0, 1, 5, 0},
    });
}

// On a logarithmic axis the window and the crossing are in decades.
TEST(CurvePlotDataCrossing, LogarithmicX)
{
    const std::vector<double> x = {1, 10, 100, 1000};
    const std::vector<double> y = {0, 1, 2, 3};
    checkCases(
        {
            {x, y, monotony_strictly_increasing, 0.5, 20, 1, false, 1, 0.8010299956639813, 0.5, 3},
            {x, y, monotony_strictly_increasing, 1.5, 20, 1, false, 1, 0.19897000433601875, 1.5, 3},
        },
        true, 1e-100);
}

// No samples or no search: false, outputs untouched; complex samples through the view.
TEST(CurvePlotDataCrossing, RefusalsAndViews)
{
    const cCurvePlotData data;
    const std::vector<double> x = {0, 1, 2};
    const std::vector<double> y = {0, 1, 2};
    std::uint64_t index = 5;
    double distance = untouched;
    double crossing = untouched;
    EXPECT_FALSE(data.findClosestXValueForGivenY(x.data(), y.data(), 0.5, 1.0, index, distance,
                                                 crossing, conversion_real, 1, false, false, 0, 0,
                                                 1, 0, monotony_none));
    EXPECT_EQ(index, 5u);
    EXPECT_FALSE(data.findClosestXValueForGivenY(x.data(), y.data(), 0.5, 1.0, index, distance,
                                                 crossing, conversion_real, 1, false, false, 0, 0,
                                                 1, 3, monotony_neutral));
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(distance, untouched);
    EXPECT_EQ(crossing, untouched);

    const std::vector<double_complex> complexY = {{0, 0}, {3, 4}, {0, 10}};
    index = 0;
    ASSERT_TRUE(data.findClosestXValueForGivenY(x.data(), complexY.data(), 0.0, 2.5, index,
                                                distance, crossing, conversion_magnitude, 5, false,
                                                false, 0, 0, 1, 3, monotony_strictly_increasing));
    EXPECT_DOUBLE_EQ(crossing, 0.5);
    // A complex sample with one NaN part is missing whatever the view.
    const std::vector<double_complex> gap = {{0, notANumber}, {2.5, 0}, {5, 0}};
    ASSERT_TRUE(data.findClosestXValueForGivenY(x.data(), gap.data(), 0.0, 2.5, index, distance,
                                                crossing, conversion_real, 5, false, false, 0, 0, 1,
                                                3, monotony_strictly_increasing));
    EXPECT_EQ(crossing, 1);
    EXPECT_EQ(distance, 1);
}

}  // namespace curve_plot_data_crossing_test
