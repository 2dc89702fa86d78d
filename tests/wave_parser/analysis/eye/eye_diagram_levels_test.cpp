// The eye diagram's measurements on grids built by hand: level merges and ladders, an empty
// grid, repeated measurements, the window statistics and peak operations (also with columns
// and rows outside the grid), crossings that wrap around the period, and the crossing search
// of the trigger modes.
#include "wave_parser/analysis/eye/eye_diagram_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/core/qv_numbers.h"
#include "eye_diagram_test_support.h"

namespace eye_diagram_levels_test
{

using qv3::cEyeDiagramAnalysis;
using qv3::cEyeDiagramAnalysisOptions;
using qv3::cEyeDiagramCurveData;

namespace
{

// A grid of bins X by bins Y, with scale X 1, T and 2 shown intervals, minX and maxX set.
struct cEyeLevelsGrid
{
    cEyeLevelsGrid(unsigned binsX, unsigned binsY, double T, unsigned mode = 1)
    {
        options.setNumberOfBinsX(binsX);
        options.setNumberOfBinsY(binsY);
        options.setScaleX(1);
        options.setScaleY(1);
        options.setTimeInterval(T);
        options.setNumberShownIntervals(2);
        options.setTriggerMode(mode);
        record.binningVector.assign(static_cast<std::size_t>(binsX) * binsY, 0.0);
        analysis.computeMinMaxXY();
    }
    double& cell(unsigned c, unsigned r)
    {
        return record.binningVector[c + r * options.getNumberOfBinsX()];
    }

    cEyeDiagramAnalysisOptions options;
    cEyeDiagramCurveData record;
    cEyeDiagramAnalysis analysis{options, record};
};

}  // namespace

// Two adjacent levels merge (weighted) when the span holds more of their gap than there are
// levels; coinciding levels always merge.
TEST(EyeDiagramLevels, LevelMerges)
{
    struct cCase
    {
        std::vector<double> levels;
        std::vector<double> weights;
        bool merged;
        std::vector<double> after;
        std::vector<double> weightsAfter;
    };
    const std::vector<cCase> cases = {
        {{0, 1, 1.1}, {1, 1, 1}, true, {0, 1.05}, {1, 2}},
        {{0, 1, 1.1}, {1, 3, 1}, true, {0, 1.025}, {1, 4}},
        {{0, 1, 2}, {1, 1, 1}, false, {0, 1, 2}, {1, 1, 1}},
        {{0, 1}, {1, 1}, false, {0, 1}, {1, 1}},
        {{0, 1, 1, 2}, {1, 1, 1, 1}, true, {0, 1, 2}, {1, 2, 1}},
    };
    cEyeLevelsGrid grid(8, 8, 4);
    for (const cCase& c : cases) {
        std::vector<double> levels = c.levels;
        std::vector<double> weights = c.weights;
        EXPECT_EQ(grid.analysis.eliminateLevelWithSmallestDistance(levels, weights), c.merged);
        ASSERT_EQ(levels.size(), c.after.size());
        for (std::size_t k = 0; k < levels.size(); ++k)
            EXPECT_NEAR(levels[k], c.after[k], 1e-12);
        EXPECT_EQ(weights, c.weightsAfter);
    }
    // The even ladder: the weighted mean gap from the first level on; nothing for a gap of 0.
    std::vector<double> levels = {0, 1.05, 1.95, 3};
    std::vector<double> weights = {1, 1, 1, 1};
    grid.analysis.eliminateBadLevels(levels, weights);
    ASSERT_EQ(levels.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(levels[k], static_cast<double>(k), 1e-12);
    levels = {1, 1};
    grid.analysis.eliminateBadLevels(levels, weights);
    EXPECT_EQ(levels, (std::vector<double>{1, 1}));
}

// An empty grid has no interior gaps: the levels are the grid's bottom and top, the crossing
// amplitude their middle, and no crossing is found. Without sections nothing is measured.
TEST(EyeDiagramLevels, EmptyGrid)
{
    cEyeLevelsGrid grid(40, 20, 20);
    grid.options.setScaleY(10);
    grid.options.setOffsetY(-0.5);
    grid.record.setCurrentCurveIndex(0);
    EXPECT_FALSE(grid.analysis.computeEyeDiagramMeasurements());
    EXPECT_EQ(grid.analysis.message, "All computed curve sections are empty.");
    grid.record.curves[0].sections = {{0, 0.0}, {10, 20.0}};
    ASSERT_TRUE(grid.analysis.computeEyeDiagramMeasurements());
    EXPECT_EQ(grid.record.levels, (std::vector<double>{-0.5, 1.5}));
    EXPECT_EQ(grid.record.crossingAmplitudes, (std::vector<double>{0.5}));
    EXPECT_TRUE(grid.record.crossingTimes.empty());
    EXPECT_TRUE(grid.record.levelSigmas.empty());
}

// Measuring again on the same record gives the same results, not appended ones; so do the
// rise and fall times.
TEST(EyeDiagramLevels, RepeatedMeasurement)
{
    const eyeDiagramTest::cEyeSignal& signal = eyeDiagramTest::eyeSignal("nrz_noisy");
    eyeDiagramTest::cEyeOwner owner(400, 240, signal.number("period"), 1);
    ASSERT_TRUE(owner.run(std::vector{signal.curve()})) << owner.message;
    const cEyeDiagramCurveData first = owner.record;
    // A new analysis object learns the shown window's columns first.
    cEyeDiagramAnalysis analysis(owner.options, owner.record);
    analysis.computeMinMaxXY();
    ASSERT_TRUE(analysis.computeEyeDiagramMeasurements());
    ASSERT_TRUE(analysis.computeRiseFallTimes(signal.x.data(), signal.y.data(), 1,
                                              static_cast<unsigned>(signal.x.size())));
    EXPECT_EQ(owner.record.levels, first.levels);
    EXPECT_EQ(owner.record.levelSigmas, first.levelSigmas);
    EXPECT_EQ(owner.record.crossingAmplitudes, first.crossingAmplitudes);
    EXPECT_EQ(owner.record.crossingTimes, first.crossingTimes);
    EXPECT_EQ(owner.record.crossingSigmas, first.crossingSigmas);
    EXPECT_EQ(owner.record.crossingTimeMin, first.crossingTimeMin);
    EXPECT_EQ(owner.record.crossingTimeMax, first.crossingTimeMax);
    const qv3::eyeDiagramCurveData::cCurve& again = owner.record.curves[0];
    const qv3::eyeDiagramCurveData::cCurve& before = first.curves[0];
    EXPECT_EQ(again.sections, before.sections);
    EXPECT_EQ(again.averageRiseTime, before.averageRiseTime);
    EXPECT_EQ(again.minFallTime, before.minFallTime);
    EXPECT_EQ(again.maxRiseTimePoints, before.maxRiseTimePoints);
}

// Vertical and horizontal statistics as values of the axes; an empty window or one without
// density answers false with NaN; so do columns and rows outside the grid.
TEST(EyeDiagramLevels, WindowStatistics)
{
    cEyeLevelsGrid grid(10, 8, 4);  // maxX = 8
    grid.options.setScaleY(2);
    grid.options.setOffsetY(-1);
    grid.cell(2, 3) = 1;
    grid.cell(2, 4) = 2;
    grid.cell(2, 5) = 1;
    double mean = 0, sigma = 0, first = 0, last = 0;
    for (const auto& [r1, r2] : {std::pair{0u, 8u}, std::pair{8u, 0u}}) {
        ASSERT_TRUE(grid.analysis.computeVerticalAverageAndSigmaOnInterval(2, r1, r2, mean, sigma,
                                                                           first, last));
        EXPECT_DOUBLE_EQ(mean, 1.0);
        EXPECT_DOUBLE_EQ(sigma, std::sqrt(0.5) / 2);
        EXPECT_DOUBLE_EQ(first, 0.5);
        EXPECT_DOUBLE_EQ(last, 1.5);
    }
    EXPECT_FALSE(
        grid.analysis.computeVerticalAverageAndSigmaOnInterval(2, 4, 4, mean, sigma, first, last));
    EXPECT_TRUE(std::isnan(mean) && std::isnan(sigma));
    EXPECT_FALSE(
        grid.analysis.computeVerticalAverageAndSigmaOnInterval(2, 6, 8, mean, sigma, first, last));
    EXPECT_TRUE(std::isnan(mean) && std::isnan(sigma));
    for (const auto& [c, r] : {std::pair{10u, 8u}, std::pair{2u, 9u}}) {
        first = last = 0;
        EXPECT_FALSE(grid.analysis.computeVerticalAverageAndSigmaOnInterval(c, 0, r, mean, sigma,
                                                                            first, last));
        EXPECT_TRUE(std::isnan(mean) && std::isnan(sigma) && std::isnan(first) && std::isnan(last));
    }

    // Row 1: cells at columns 2 and 3 and, in the wrapped range, at 9, which counts at
    // 9 - maxX = 1.
    grid.cell(2, 1) = 1;
    grid.cell(3, 1) = 3;
    grid.cell(9, 1) = 2;
    ASSERT_TRUE(grid.analysis.computeHorizontalAverageAndSigmaOnInterval(1, 5, 2, 8, 10, mean,
                                                                         sigma, first, last));
    EXPECT_DOUBLE_EQ(mean, 13.0 / 6);
    EXPECT_DOUBLE_EQ(sigma, std::sqrt(29.0 / 36));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 3);
    ASSERT_TRUE(grid.analysis.computeHorizontalAverageAndSigmaOnInterval(1, 2, 5, mean, sigma,
                                                                         first, last));
    EXPECT_DOUBLE_EQ(mean, 11.0 / 4);
    for (const auto& [c2, wrapEnd, row] : {std::tuple{11, 0, 1u}, std::tuple{5, 11, 1u},
                                           std::tuple{5, 0, 8u}, std::tuple{-1, 0, 1u}}) {
        EXPECT_FALSE(grid.analysis.computeHorizontalAverageAndSigmaOnInterval(
            row, 2, c2, 8, wrapEnd, mean, sigma, first, last));
        EXPECT_TRUE(std::isnan(mean) && std::isnan(sigma) && std::isnan(first) && std::isnan(last));
    }
}

// The peak operations refuse widths, rows and columns outside the grid with NaN.
TEST(EyeDiagramLevels, PeakArgumentsOutsideTheGrid)
{
    cEyeLevelsGrid grid(10, 4, 5);
    grid.cell(3, 1) = 1;
    double center = 0;
    ASSERT_TRUE(grid.analysis.detectHorizontalPeak(0, 10, 20, 1, center));
    EXPECT_EQ(center, 3);
    center = 7;
    EXPECT_FALSE(grid.analysis.detectHorizontalPeak(5, 10, 5, 1, center));
    EXPECT_EQ(center, 7);
    for (const auto& [start, width, end, row] :
         {std::tuple{0, 0, 10, 1}, std::tuple{0, 11, 10, 1}, std::tuple{0, 10, 10, 4},
          std::tuple{0, 10, 10, -1}, std::tuple{-11, 10, 10, 1}, std::tuple{0, 10, 21, 1}}) {
        center = 0;
        EXPECT_FALSE(grid.analysis.detectHorizontalPeak(start, width, end, row, center));
        EXPECT_TRUE(std::isnan(center));
    }
    int left = 0;
    int right = 0;
    for (const double outside : {-0.5, 10.0, qv3::notANumber}) {
        center = outside;
        EXPECT_FALSE(grid.analysis.affineHorizontalPeak(center, 1, 10, left, right));
        EXPECT_TRUE(std::isnan(center));
    }
    double sigma = 0;
    grid.analysis.computeSigmaForHorizontalPeak(3, 1, 10, -11, 4, sigma);
    EXPECT_TRUE(std::isnan(sigma));
    grid.analysis.computeSigmaForHorizontalPeak(3, 1, 10, 4, 4, sigma);
    EXPECT_EQ(sigma, 0);
    left = -40;
    right = 40;
    grid.analysis.affineHorizontalRangeForJitter(3, 1, 10, left, right);
    EXPECT_EQ(left, -40);
    EXPECT_EQ(right, 40);
    left = -5;
    right = 12;
    grid.analysis.affineHorizontalRangeForJitter(3, 1, 10, left, right);
    EXPECT_EQ(left, 3);
    EXPECT_EQ(right, 3);
    // The crossing interval of a value: the first crossing amplitude above it.
    grid.record.crossingAmplitudes = {-2, 0, 2};
    EXPECT_EQ(grid.analysis.computeCurrentCrossingIntervalIndex(-3), 0);
    EXPECT_EQ(grid.analysis.computeCurrentCrossingIntervalIndex(0), 2);
    EXPECT_EQ(grid.analysis.computeCurrentCrossingIntervalIndex(5), 3);
}

// A crossing that straddles the period's border (columns 99 and 0 of a 100-column period) is
// one crossing at 99.5 whose right edge lies past the border; the fixed-width search moves
// that edge on by the period.
TEST(EyeDiagramLevels, CrossingAcrossThePeriodBorder)
{
    cEyeLevelsGrid grid(200, 3, 100);
    grid.cell(99, 1) = 1;
    grid.cell(0, 1) = 1;
    grid.record.resizeForLevels(2);
    grid.analysis.estimateCrossingTimesFixedWidth(1.5, 0);
    EXPECT_EQ(grid.record.crossingTimes, (std::vector<double>{99.5}));
    EXPECT_EQ(grid.record.crossingSigmas[0], (std::vector<double>{0.5}));
    EXPECT_EQ(grid.record.crossingTimeMin[0], -0.5);
    EXPECT_EQ(grid.record.crossingTimeMax[0], 0.5);
    // A level outside the grid finds nothing; neither does a pair past the sigmas.
    grid.analysis.estimateCrossingTimesFixedWidth(7, 0);
    EXPECT_TRUE(grid.record.crossingTimes.empty());
    grid.analysis.estimateCrossingTimesFixedWidth(1.5, 5);
    EXPECT_TRUE(grid.record.crossingTimes.empty());
}

// With a trigger signal the search finds up to two crossings in the shown window, each one
// starting after the last; it ends when a peak cannot be refined (a grid holding negative
// cells, which the analysis itself never writes, sums to nothing around its peak).
TEST(EyeDiagramLevels, CrossingsWithTriggerSignal)
{
    cEyeLevelsGrid grid(200, 3, 100, 2);
    grid.cell(20, 1) = 1;
    grid.cell(120, 1) = 1;
    grid.record.resizeForLevels(2);
    grid.analysis.estimateCrossingTimes(1.5, 0);
    EXPECT_EQ(grid.record.crossingTimes, (std::vector<double>{20, 120}));
    EXPECT_EQ(grid.record.crossingSigmas[0], (std::vector<double>{0, 0}));

    cEyeLevelsGrid negative(200, 3, 100, 2);
    negative.cell(50, 1) = 1;
    negative.cell(52, 1) = -0.5;
    for (unsigned c = 53; c <= 60; ++c)
        negative.cell(c, 1) = -1;
    negative.record.resizeForLevels(2);
    double center = 0;
    ASSERT_TRUE(negative.analysis.detectHorizontalPeak(0, 199, 199, 1, center));
    int left = 0;
    int right = 0;
    EXPECT_FALSE(negative.analysis.affineHorizontalPeak(center, 1, 199, left, right));
    negative.analysis.estimateCrossingTimes(1.5, 0);
    EXPECT_TRUE(negative.record.crossingTimes.empty());
}

// The crossing times of the level pairs are averaged modulo the period and reported in
// 0 .. period: pairs crossing at 98.5 and 1.5 of a 100-column period cross at 0, not in the
// middle of the eye, in either order (a mean of exactly 0 is not moved to the period's end).
TEST(EyeDiagramLevels, CrossingTimesAveragedOverThePeriod)
{
    for (const auto& [lowerPair, upperPair] : {std::pair{98u, 1u}, std::pair{1u, 98u}}) {
        SCOPED_TRACE(lowerPair);
        cEyeLevelsGrid grid(200, 6, 100);
        grid.cell(lowerPair, 1) = 1;
        grid.cell(lowerPair + 1, 1) = 1;
        grid.cell(upperPair, 3) = 1;
        grid.cell(upperPair + 1, 3) = 1;
        grid.record.levels = {0.5, 2.5, 4.5};
        grid.record.resizeForMultipleLevels();
        ASSERT_TRUE(grid.analysis.computeCrossingTimesAndAmplitudeMultipleLevels());
        EXPECT_EQ(grid.record.crossingAmplitudes, (std::vector<double>{1.5, 3.5}));
        ASSERT_EQ(grid.record.crossingTimes.size(), 1u);
        EXPECT_NEAR(grid.record.crossingTimes[0], 0.0, 1e-9);
    }
}

}  // namespace eye_diagram_levels_test
