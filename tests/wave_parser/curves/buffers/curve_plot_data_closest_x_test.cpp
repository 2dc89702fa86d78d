// Closest-x search, x monotony classifier and log-scale test of the curve value buffer.
#include "wave_parser/curves/buffers/curve_plot_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace curve_plot_data_closest_x_test
{

using qv3::cCurvePlotData;
using namespace qv3::derivedCurveFunction;

namespace
{

const double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double untouched = -777;

// Sparse records of 9 bytes: u64 position, then one payload byte.
std::vector<char> sparseRecords(const std::vector<std::uint64_t>& positions)
{
    std::vector<char> records(positions.size() * 9, 0);
    for (std::size_t r = 0; r < positions.size(); ++r)
        std::memcpy(records.data() + r * 9, &positions[r], 8);
    return records;
}

}  // namespace

// Every monotony code over dense x: the sample chosen and where the index settles.
TEST(CurvePlotDataClosestX, DenseCases)
{
    struct Case
    {
        std::vector<double> x;
        value_monotony_type monotony;
        double given;
        std::uint64_t hint;
        bool ok;
        double closest;
        std::uint64_t index;
    };
    const Case cases[] = {
        // Unordered: a full scan, ties to the earlier sample, the hint not read.
        {{0, 2}, monotony_none, 1, 1, true, 0, 0},
        {{5, 1, 3, 9}, monotony_undetermined, 2.9, 0, true, 3, 2},
        {{5, 1, 3, 9}, monotony_none, 100, 0, true, 9, 3},
        {{notANumber, 1, 2}, monotony_none, 1, 0, true, notANumber, 0},
        {{7}, monotony_none, 1, 0, true, 7, 0},
        // Rising: the index stays on the first sample of the bracketing pair.
        {{0, 1, 2}, monotony_strictly_increasing, 1.8, 0, true, 2, 1},
        {{0, 1, 2}, monotony_strictly_increasing, 1.4, 0, true, 1, 1},
        {{0, 1, 2}, monotony_strictly_increasing, 1.5, 0, true, 1, 1},
        {{0, 1, 2}, monotony_strictly_increasing, 1.5, 2, true, 1, 1},
        {{0, 1, 2}, monotony_strictly_increasing, 5, 0, true, 2, 2},
        {{0, 1, 2}, monotony_strictly_increasing, -1, 2, true, 0, 0},
        {{0, 1, 2}, monotony_increasing, 0.2, 9, true, 0, 0},
        {{0, 1, 1, 2}, monotony_increasing, 1, 0, true, 1, 1},
        {{0, 1, 1, 2}, monotony_increasing, 1, 3, true, 1, 2},
        {{4, 4, 4}, monotony_constant, 4, 1, true, 4, 2},
        // Falling: the mirror image.
        {{2, 1, 0}, monotony_strictly_decreasing, 0.2, 0, true, 0, 1},
        {{2, 1, 0}, monotony_strictly_decreasing, 0.6, 2, true, 1, 1},
        {{2, 1, 0}, monotony_strictly_decreasing, 0.5, 0, true, 1, 1},
        {{2, 1, 0}, monotony_decreasing, 3, 2, true, 2, 0},
        {{2, 1, 0}, monotony_decreasing, -3, 0, true, 0, 2},
        // No search: the outputs stay as they were.
        {{0, 1, 2}, monotony_neutral, 1, 0, false, untouched, 0},
        {{0, 1, 2}, static_cast<value_monotony_type>(8), 1, 0, false, untouched, 0},
        {{}, monotony_strictly_increasing, 1, 0, false, untouched, 0},
    };
    const cCurvePlotData data;
    for (const Case& c : cases) {
        std::uint64_t index = c.hint;
        double closest = untouched;
        const bool ok =
            data.computeClosestXValue(c.given, c.x.data(), index, closest, c.x.size(), c.monotony);
        const std::string where = "code " + std::to_string(c.monotony) + " x " +
                                  std::to_string(c.given) + " hint " + std::to_string(c.hint);
        EXPECT_EQ(ok, c.ok) << where;
        if (std::isnan(c.closest))
            EXPECT_TRUE(std::isnan(closest)) << where;
        else
            EXPECT_EQ(closest, c.closest) << where;
        if (c.ok) {
            EXPECT_EQ(index, c.index) << where;
        }
    }
}

// Float x values are widened before they are compared with the given x.
TEST(CurvePlotDataClosestX, FloatXValues)
{
    const std::vector<float> x = {0.0f, 0.1f, 0.2f, 0.3f};
    const cCurvePlotData data;
    std::uint64_t index = 0;
    double closest = 0;
    ASSERT_TRUE(data.computeClosestXValue(0.21, x.data(), index, closest, x.size(),
                                          monotony_strictly_increasing));
    EXPECT_EQ(closest, static_cast<double>(0.2f));
    EXPECT_EQ(index, 2u);
}

// Sparse records take their x from the sweep through their positions; only monotone
// codes search.
TEST(CurvePlotDataClosestX, SparseRecords)
{
    const std::vector<double> sweep = {0, 10, 20, 30, 40, 50, 60};
    const std::vector<char> records = sparseRecords({0, 2, 3, 6});
    struct Case
    {
        value_monotony_type monotony;
        double given;
        std::uint64_t hint;
        bool ok;
        double closest;
        std::uint64_t index;
    };
    const Case cases[] = {
        {monotony_increasing, 24, 0, true, 20, 1},
        {monotony_increasing, 26, 0, true, 30, 1},
        {monotony_increasing, 70, 0, true, 60, 3},
        {monotony_strictly_increasing, 44, 9, true, 30, 2},
        {monotony_none, 24, 0, false, untouched, 0},
        {monotony_undetermined, 24, 0, false, untouched, 0},
        {monotony_neutral, 24, 0, false, untouched, 0},
    };
    const cCurvePlotData data;
    for (const Case& c : cases) {
        std::uint64_t index = c.hint;
        double closest = untouched;
        EXPECT_EQ(data.computeClosestSparseXValue(c.given, sweep.data(), index, closest, 4,
                                                  c.monotony, records.data(), 9),
                  c.ok)
            << c.given;
        EXPECT_EQ(closest, c.closest) << c.given;
        if (c.ok) {
            EXPECT_EQ(index, c.index) << c.given;
        }
    }
    // Falling sweep, and the refusals of absent arrays and of an empty record block.
    const std::vector<double> falling = {60, 50, 40, 30, 20, 10, 0};
    std::uint64_t index = 0;
    double closest = untouched;
    EXPECT_TRUE(data.computeClosestSparseXValue(34.0, falling.data(), index, closest, 4,
                                                monotony_decreasing, records.data(), 9));
    EXPECT_EQ(closest, 30);
    EXPECT_EQ(index, 1u);
    EXPECT_FALSE(data.computeClosestSparseXValue<double>(34.0, nullptr, index, closest, 4,
                                                         monotony_decreasing, records.data(), 9));
    EXPECT_FALSE(data.computeClosestSparseXValue(34.0, falling.data(), index, closest, 4,
                                                 monotony_decreasing, nullptr, 9));
    EXPECT_FALSE(data.computeClosestSparseXValueIncreasing(34.0, sweep.data(), index, closest, 0,
                                                           records.data(), 9));
}

// The classifier over the buffer's value count; a NaN hides the comparison across it.
TEST(CurvePlotDataClosestX, MonotonyClassifier)
{
    struct Case
    {
        std::vector<double> x;
        value_monotony_type expected;
    };
    const Case cases[] = {
        {{}, monotony_constant},
        {{4}, monotony_constant},
        {{1, 2, 3}, monotony_strictly_increasing},
        {{1, 1, 2}, monotony_increasing},
        {{1, 2, 2}, monotony_increasing},
        {{3, 2, 1}, monotony_strictly_decreasing},
        {{3, 3, 1}, monotony_decreasing},
        {{3, 2, 2}, monotony_decreasing},
        {{1, 2, 1}, monotony_none},
        {{3, 2, 3}, monotony_none},
        {{2, 2, 2}, monotony_constant},
        {{2, 2, 3, 1}, monotony_none},
        {{notANumber, 1, 2}, monotony_increasing},
        {{1, notANumber, 0}, monotony_constant},
        {{0, 1, notANumber, 0.5}, monotony_strictly_increasing},
    };
    for (const Case& c : cases) {
        cCurvePlotData data;
        data.nbOfValues = c.x.size();
        value_monotony_type result = monotony_neutral;
        data.computeMonotonyType(c.x.data(), result);
        EXPECT_EQ(result, c.expected) << ::testing::PrintToString(c.x);
    }
    cCurvePlotData data;
    data.nbOfValues = 3;
    value_monotony_type result = monotony_neutral;
    data.computeMonotonyType<double>(nullptr, result);
    EXPECT_EQ(result, monotony_undetermined);
    // Only the buffer's values count, not what lies behind them.
    const std::vector<float> x = {1, 2, 3, 0};
    data.computeMonotonyType(x.data(), result);
    EXPECT_EQ(result, monotony_strictly_increasing);
}

// A logarithmic sweep: positive, convex, one decade at least, equal log steps.
TEST(CurvePlotDataClosestX, LogScaleTest)
{
    struct Case
    {
        std::vector<double> values;
        bool expected;
    };
    const Case cases[] = {
        {{1, 10, 100}, true},       {{1, 10, 100, 1000}, true},
        {{2, 4, 8, 16, 32}, true},  {{0.001, 0.01, 0.1}, true},
        {{1, 2, 4, 8}, false},      {{1, 10, 99}, false},
        {{1, 10, 100.02}, true},    {{1, 10, 100.05}, false},
        {{1, 10, 100, 100}, false}, {{1, 10}, false},
        {{0, 10, 100}, false},      {{-1, 10, 100}, false},
        {{100, 10, 1}, false},      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, false},
    };
    for (const Case& c : cases) {
        cCurvePlotData data;
        data.nbOfValues = c.values.size();
        EXPECT_EQ(data.checkForLogScale(c.values.data(), 0.0001, 1), c.expected)
            << ::testing::PrintToString(c.values);
        const std::vector<float> asFloat(c.values.begin(), c.values.end());
        EXPECT_EQ(data.checkForLogScale(asFloat.data(), 0.0001, 1), c.expected)
            << "float " << ::testing::PrintToString(c.values);
    }
}

// With a step above 1 only positions inside the buffer are read: the values behind
// the value count (here zeros, which would reject the grid) take no part.
TEST(CurvePlotDataClosestX, LogScaleReadsStayInsideTheValues)
{
    const std::vector<double> values = {1, -5, 10, -5, 100, 0, 0, 0, 0};
    cCurvePlotData data;
    data.nbOfValues = 5;
    EXPECT_TRUE(data.checkForLogScale(values.data(), 0.0001, 2));
    data.nbOfValues = 4;
    EXPECT_FALSE(data.checkForLogScale(values.data(), 0.0001, 2));
    data.nbOfValues = 5;
    EXPECT_FALSE(data.checkForLogScale(values.data(), 0.0001, 0));
    EXPECT_FALSE(data.checkForLogScale<double>(nullptr, 0.0001, 1));
}

}  // namespace curve_plot_data_closest_x_test
