// Distance from a point to a curve, the hit test of the plots.
#include "wave_parser/curves/buffers/curve_plot_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace curve_plot_data_distance_test
{

using qv3::cCurvePlotData;
using qv3::double_complex;
using qv3::float_complex;
using namespace qv3::derivedCurveFunction;

namespace
{

const double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double untouched = -777;
constexpr double none = 1e300;

struct Case
{
    const char* what;
    std::vector<double> x;
    std::vector<double> y;
    value_monotony_type monotony;
    double px, py;
    std::uint64_t hint;
    double window;
    bool pointsOnly;
    double distance, closestX, closestY;
    std::uint64_t index;
};

void checkCases(const std::vector<Case>& cases, bool logX = false, double logFloor = 0,
                double yScale = 1)
{
    const cCurvePlotData data;
    for (const Case& c : cases) {
        std::uint64_t index = c.hint;
        double distance = untouched, closestX = untouched, closestY = untouched;
        EXPECT_TRUE(data.computeDistanceToValue(c.x.data(), c.y.data(), c.px, c.py, index, distance,
                                                closestX, closestY, conversion_real, yScale,
                                                c.window, c.pointsOnly, logX, logFloor, 0, 1,
                                                c.x.size(), c.monotony))
            << c.what;
        EXPECT_DOUBLE_EQ(distance, c.distance) << c.what;
        EXPECT_DOUBLE_EQ(closestX, c.closestX) << c.what;
        EXPECT_DOUBLE_EQ(closestY, c.closestY) << c.what;
        EXPECT_EQ(index, c.index) << c.what;
    }
}

}  // namespace

// Points and segments on a linear axis, rising, falling and unordered x.
TEST(CurvePlotDataDistance, LinearAxis)
{
    const std::vector<double> rising = {0, 5, 8, 12, 20, 30};
    const std::vector<double> falling = {30, 20, 12, 8, 5, 0};
    const std::vector<double> zeros(6, 0.0);
    checkCases({
        {"single sample as a point in line mode",
         {3},
         {4},
         monotony_constant,
         0,
         0,
         0,
         1,
         false,
         5,
         3,
         4,
         0},
        {"single missing sample",
         {3},
         {notANumber},
         monotony_constant,
         0,
         0,
         0,
         1,
         false,
         none,
         untouched,
         untouched,
         0},
        {"point on a sample",
         {0, 1, 2},
         {0, 5, 0},
         monotony_strictly_increasing,
         1,
         5,
         0,
         5,
         false,
         0,
         1,
         5,
         2},
        {"foot of the perpendicular",
         {0, 2},
         {0, 0},
         monotony_strictly_increasing,
         1,
         1,
         0,
         5,
         false,
         1,
         1,
         0,
         1},
        {"beyond the end of a segment",
         {0, 2},
         {0, 0},
         monotony_strictly_increasing,
         3,
         1,
         0,
         5,
         false,
         std::sqrt(2.0),
         2,
         0,
         1},
        {"vertical segment keeps its x",
         {1, 1},
         {0, 2},
         monotony_increasing,
         0,
         1.3,
         0,
         5,
         false,
         1,
         1,
         1.3,
         1},
        {"two equal samples are hit as a point",
         {1, 1},
         {2, 2},
         monotony_increasing,
         0,
         2,
         0,
         5,
         false,
         1,
         1,
         2,
         1},
        {"after a gap the sample is a point",
         {0, 1, 2, 3, 4},
         {0, 0, notANumber, 5, 5},
         monotony_strictly_increasing,
         2,
         3,
         0,
         10,
         false,
         std::sqrt(5.0),
         3,
         5,
         4},
        // Also the first sample, which no segment carries when a gap follows it.
        {"before a gap the first sample is a point",
         {0, 1, 2},
         {4, notANumber, 9},
         monotony_strictly_increasing,
         0.5,
         4,
         0,
         10,
         false,
         0.5,
         0,
         4,
         2},
        {"the same on unordered x",
         {0, 1, 2},
         {4, notANumber, 9},
         monotony_none,
         0.5,
         4,
         2,
         10,
         false,
         0.5,
         0,
         4,
         0},
        {"window from 9 to 11 on rising x", rising, zeros, monotony_strictly_increasing, 10, 0.5, 0,
         1, false, 0.5, 10, 0, 3},
        {"the same from a far hint", rising, zeros, monotony_strictly_increasing, 10, 0.5, 5, 1,
         false, 0.5, 10, 0, 3},
        {"points only: 8, 12 and 20, the first of equals", rising, zeros,
         monotony_strictly_increasing, 10, 0.5, 0, 1, true, std::sqrt(4.25), 8, 0, 3},
        {"window beyond the last sample", rising, zeros, monotony_strictly_increasing, 50, 0, 0, 1,
         false, 20, 30, 0, 5},
        {"window on falling x", falling, zeros, monotony_strictly_decreasing, 10, 0.5, 0, 1, false,
         0.5, 10, 0, 3},
        {"full scan, the nearest segment's earlier sample",
         {0, 2, 1},
         {0, 0, 3},
         monotony_none,
         1.5,
         0.1,
         9,
         0,
         false,
         0.1,
         1.5,
         0,
         0},
        {"full scan, first of equal points",
         {0, 2, 1},
         {1, 1, 5},
         monotony_none,
         1,
         1,
         9,
         0,
         true,
         1,
         0,
         1,
         0},
        {"full scan, a later point",
         {0, 2, 1},
         {1, 1, 5},
         monotony_undetermined,
         1,
         4,
         0,
         0,
         true,
         1,
         1,
         5,
         2},
    });
}

// On a logarithmic axis x, the window and closest x are in decades; x below the log
// floor sits at the floor; a point x of 0 finds nothing.
TEST(CurvePlotDataDistance, LogarithmicAxis)
{
    checkCases(
        {
            {"window from 1.9 decades",
             {70, 90, 110},
             {0, 0, 0},
             monotony_strictly_increasing,
             100,
             0,
             0,
             0.1,
             false,
             0,
             2,
             0,
             2},
            {"x = 0 at the floor",
             {0, 1},
             {0, 0},
             monotony_strictly_increasing,
             1e-100,
             0,
             0,
             1,
             false,
             0,
             -100,
             0,
             1},
            {"point x 0",
             {1, 10},
             {0, 0},
             monotony_strictly_increasing,
             0,
             0,
             0,
             1,
             false,
             none,
             untouched,
             untouched,
             0},
        },
        true, 1e-100);
}

// The y scale applies to the point and to the samples; closest y is scaled.
TEST(CurvePlotDataDistance, YScale)
{
    checkCases({{"scaled",
                 {0, 1},
                 {1, 1},
                 monotony_strictly_increasing,
                 0.5,
                 1.2,
                 0,
                 5,
                 false,
                 2,
                 0.5,
                 10,
                 1}},
               false, 0, 10);
}

// Refusals leave the outputs alone; complex samples with one NaN part are missing.
TEST(CurvePlotDataDistance, RefusalsAndComplexSamples)
{
    const cCurvePlotData data;
    const std::vector<double> x = {0, 1, 2, 3, 4};
    const std::vector<double> y = {0, 0, 0, 0, 0};
    std::uint64_t index = 7;
    double distance = untouched, closestX = untouched, closestY = untouched;
    EXPECT_FALSE(data.computeDistanceToValue(x.data(), y.data(), 1.0, 1.0, index, distance,
                                             closestX, closestY, conversion_real, 1, 1, false,
                                             false, 0, 0, 1, 0, monotony_none));
    EXPECT_EQ(index, 7u);
    EXPECT_FALSE(data.computeDistanceToValue(x.data(), y.data(), 1.0, 1.0, index, distance,
                                             closestX, closestY, conversion_real, 1, 1, false,
                                             false, 0, 0, 1, 5, monotony_neutral));
    EXPECT_EQ(index, 4u);
    EXPECT_EQ(distance, untouched);
    EXPECT_EQ(closestX, untouched);

    const std::vector<double_complex> complexY = {{0, notANumber}, {1, 0}};
    index = 0;
    ASSERT_TRUE(data.computeDistanceToValue(x.data(), complexY.data(), 0.0, 0.0, index, distance,
                                            closestX, closestY, conversion_real, 1, 5, false, false,
                                            0, 0, 1, 2, monotony_strictly_increasing));
    EXPECT_DOUBLE_EQ(distance, std::sqrt(2.0));
    EXPECT_EQ(closestX, 1);
    EXPECT_EQ(closestY, 1);
    // Magnitude view of float complex samples over float x; a cut read with a stride.
    const std::vector<float> floatX = {0, 1};
    const std::vector<float_complex> floatComplexY = {{3, 4}, {99, 99}, {3, 4}, {99, 99}};
    ASSERT_TRUE(data.computeDistanceToValue(
        floatX.data(), floatComplexY.data(), 0.5, 6.0, index, distance, closestX, closestY,
        conversion_magnitude, 1, 5, false, false, 0, 0, 2, 2, monotony_strictly_increasing));
    EXPECT_EQ(distance, 1);
    EXPECT_EQ(closestY, 5);
}

}  // namespace curve_plot_data_distance_test
