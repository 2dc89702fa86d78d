// The eye-diagram result record: housekeeping, the writers of the analysis, and the
// measured values the eye result grid reads (every getter's refusal leaves its outputs
// alone).
#include "wave_parser/analysis/eye/eye_diagram_curve_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace eye_diagram_curve_data_test
{

using qv3::cEyeDiagramCurveData;

namespace
{

constexpr double untouched = -12345;
constexpr unsigned largest = std::numeric_limits<unsigned>::max();

// Calls every getter with outputs preset to untouched; each must answer false and leave
// them so.
void expectEveryGetterRefuses(const cEyeDiagramCurveData& record, unsigned k)
{
    double a = untouched;
    double b = untouched;
    EXPECT_FALSE(record.getLowLevel(a));
    EXPECT_FALSE(record.getHighLevel(a));
    EXPECT_FALSE(record.getAverageTimeInterval(a));
    EXPECT_FALSE(record.getCrossingAmplitude(a, k));
    EXPECT_FALSE(record.getFirstTimeInterval(a, b, 1));
    EXPECT_FALSE(record.getFirstTimePoint(a, 1));
    EXPECT_FALSE(record.getCenterOfFirstTimeInterval(a, 1));
    EXPECT_FALSE(record.getAverageEyeWidth(a, b, 1, k));
    EXPECT_FALSE(record.getEyeWidth(a, 1, k));
    EXPECT_FALSE(record.computeRmsJitter(a, b, 1, k));
    EXPECT_FALSE(record.computePeakToPeakJitter(a, b, 1, k));
    EXPECT_FALSE(record.computeSNR(a, k));
    EXPECT_FALSE(record.getEyeHeight(a, b, k));
    EXPECT_FALSE(record.getEyeAmplitude(a, b, k));
    EXPECT_EQ(a, untouched);
    EXPECT_EQ(b, untouched);
}

}  // namespace

// A fresh record refuses everything; so does a record with one level, and the largest k
// on a filled one (k + 1 must not wrap to 0).
TEST(EyeDiagramCurveData, RefusalsLeaveOutputs)
{
    cEyeDiagramCurveData record;
    EXPECT_TRUE(std::isnan(record.timeInterval));
    EXPECT_EQ(record.currentCurveIndex, 0u);
    EXPECT_TRUE(record.curves.empty() && record.binningVector.empty());
    expectEveryGetterRefuses(record, 0);

    record.levels = {0.5};
    record.levelSigmas = {0.1};
    double level = untouched;
    EXPECT_FALSE(record.getLowLevel(level));
    EXPECT_FALSE(record.getHighLevel(level));
    EXPECT_EQ(level, untouched);

    cEyeDiagramCurveData filled;
    filled.levels = {0, 1};
    filled.levelSigmas = {0.125, 0.125};
    filled.crossingAmplitudes = {0.5};
    filled.resizeForMultipleLevels();
    filled.crossingSigmas[0] = {0.01};
    double a = untouched;
    double b = untouched;
    EXPECT_FALSE(filled.computeSNR(a, largest));
    EXPECT_FALSE(filled.getEyeHeight(a, b, largest));
    EXPECT_FALSE(filled.getEyeAmplitude(a, b, largest));
    EXPECT_FALSE(filled.getCrossingAmplitude(a, largest));
    EXPECT_FALSE(filled.computePeakToPeakJitter(a, b, 1, largest));
    EXPECT_FALSE(filled.computeRmsJitter(a, b, 1, largest));
    EXPECT_EQ(a, untouched);
    EXPECT_EQ(b, untouched);
    // crossingTimeMax shorter than crossingTimeMin (changed by hand): refused, not read past.
    filled.crossingTimeMax.clear();
    EXPECT_FALSE(filled.computePeakToPeakJitter(a, b, 1, 0));
    filled.increaseCrossingTimeMinMax(0, -1, 1);
    filled.resetCrossingTimeMinMax(0);
    EXPECT_EQ(filled.crossingTimeMin, std::vector<double>(2, 0.0));
}

// The first interval, first time point and centre for crossing times around 0 (T = 1).
TEST(EyeDiagramCurveData, FirstInterval)
{
    const struct
    {
        std::vector<double> times;
        double timeInterval;
        double start, end, point, centre;
    } cases[] = {
        {{0.3}, 0.875, 0.3, 0.3 + 0.875, 0.3, 0.8},
        {{-0.2}, 1, -0.2, 0.8, 0.8, 0.3},
        {{0.75}, 1, 0.75, 1.75, 0.75, 0.25},                    // centre 1.25 reduced by T
        {{-0.25, 0.75}, 1, 0.75, 1.75, 0.75, 0.25},             // both shifted by T
        {{-0.25, 0.75, 1.75}, 1, 0.75, 1.75, 0.75, 1.25},       // t1 and t2
        {{0.0625, 1.0625}, 1, 0.0625, 1.0625, 1.0625, 0.5625},  // point below 0.1 T: t1
        {{0.5, 1.5, 2.5}, 1, 0.5, 1.5, 0.5, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.times.front());
        SCOPED_TRACE(c.times.size());
        cEyeDiagramCurveData record;
        record.crossingTimes = c.times;
        record.timeInterval = c.timeInterval;
        double start = untouched;
        double end = untouched;
        double point = untouched;
        double centre = untouched;
        ASSERT_TRUE(record.getFirstTimeInterval(start, end, 1));
        ASSERT_TRUE(record.getFirstTimePoint(point, 1));
        ASSERT_TRUE(record.getCenterOfFirstTimeInterval(centre, 1));
        EXPECT_DOUBLE_EQ(start, c.start);
        EXPECT_DOUBLE_EQ(end, c.end);
        EXPECT_DOUBLE_EQ(point, c.point);
        EXPECT_DOUBLE_EQ(centre, c.centre);
    }
}

// One crossing time: the record's own interval (NaN when never set), and the eye width's
// fallback T - 6 sigma while the average width has no crossing amplitude to go by.
TEST(EyeDiagramCurveData, SingleCrossing)
{
    cEyeDiagramCurveData record;
    record.crossingTimes = {0.25};
    double interval = untouched;
    ASSERT_TRUE(record.getAverageTimeInterval(interval));
    EXPECT_TRUE(std::isnan(interval));
    double start = untouched;
    double end = untouched;
    ASSERT_TRUE(record.getFirstTimeInterval(start, end, 1));
    EXPECT_EQ(start, 0.25);
    EXPECT_TRUE(std::isnan(end));

    record.timeInterval = 0.875;
    ASSERT_TRUE(record.getAverageTimeInterval(interval));
    EXPECT_EQ(interval, 0.875);

    record.levels = {0, 1};
    record.resizeForMultipleLevels();
    record.crossingSigmas[0] = {0.0625, 0.5};
    start = end = untouched;
    EXPECT_FALSE(record.getAverageEyeWidth(start, end, 1, 0));
    EXPECT_EQ(start, untouched);
    double width = untouched;
    ASSERT_TRUE(record.getEyeWidth(width, 2, 0));
    EXPECT_EQ(width, 2 - 6 * 0.0625);
    // No fallback with two crossings, nor for an eye without sigmas.
    record.crossingSigmas[1].clear();
    width = untouched;
    EXPECT_FALSE(record.getEyeWidth(width, 2, 1));
    record.crossingTimes = {0.25, 1.25};
    EXPECT_FALSE(record.getEyeWidth(width, 2, 0));
    EXPECT_EQ(width, untouched);

    // The mean of consecutive distances.
    record.crossingTimes = {0, 1, 3};
    ASSERT_TRUE(record.getAverageTimeInterval(interval));
    EXPECT_EQ(interval, 1.5);
}

// The eye opening: 3 sigma from each crossing, closed eyes, and eyes starting before 0.
TEST(EyeDiagramCurveData, EyeWidth)
{
    const struct
    {
        const char* what;
        std::vector<double> times;
        std::vector<double> sigmas;
        double T;
        double start, end;
    } cases[] = {
        {"two crossings", {0.25, 1.25}, {0.0625, 0.125}, 1, 0.4375, 0.875},
        {"one crossing", {0.25}, {0.0625}, 1, 0.4375, 1.0625},
        {"overlapping margins", {0.25, 0.5}, {0.125}, 1, 0.375, 0.375},
        {"before 0: one period", {-0.5, 0.5}, {0.0625}, 1, 0.6875, 1.3125},
        {"before 0: by T", {-0.5}, {0.0625}, 2, 1.6875, 2.3125},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cEyeDiagramCurveData record;
        record.timeInterval = 1;
        record.crossingTimes = c.times;
        record.crossingAmplitudes = {0.5};
        record.crossingSigmas = {c.sigmas};
        double start = untouched;
        double end = untouched;
        ASSERT_TRUE(record.getAverageEyeWidth(start, end, c.T, 0));
        EXPECT_DOUBLE_EQ(start, c.start);
        EXPECT_DOUBLE_EQ(end, c.end);
        double width = untouched;
        ASSERT_TRUE(record.getEyeWidth(width, c.T, 0));
        EXPECT_DOUBLE_EQ(width, c.end - c.start);
    }
}

// Jitter bounds around the first crossing (the second when the first would reach below 0,
// T without crossings), levels, SNR, height and amplitude.
TEST(EyeDiagramCurveData, JitterAndLevels)
{
    cEyeDiagramCurveData record;
    record.levels = {0, 1, 3};
    record.levelSigmas = {0.125, 0.125, 0.25};
    record.resizeForMultipleLevels();
    record.crossingSigmas[0] = {0.03, 0.04};
    record.crossingTimeMin[0] = -0.125;
    record.crossingTimeMax[0] = 0.25;
    const double r = std::sqrt((0.03 * 0.03 + 0.04 * 0.04) / 2);

    const struct
    {
        std::vector<double> times;
        double rmsCentre, peakCentre;
    } cases[] = {
        {{}, 2, 2},                          // T
        {{0.5, 1.5}, 0.5, 0.5},              // t0
        {{0.0625, 1.0625}, 0.0625, 1.0625},  // t0 - r >= 0, but t0 + m < 0
        {{0.01, 1.01}, 1.01, 1.01},          // t0 - r < 0 too
        {{0.01}, 0.01, 0.01},                // no t1 to go to
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.times.size());
        record.crossingTimes = c.times;
        double start = untouched;
        double end = untouched;
        ASSERT_TRUE(record.computeRmsJitter(start, end, 2, 0));
        EXPECT_DOUBLE_EQ(start, c.rmsCentre - r);
        EXPECT_DOUBLE_EQ(end, c.rmsCentre + r);
        ASSERT_TRUE(record.computePeakToPeakJitter(start, end, 2, 0));
        EXPECT_DOUBLE_EQ(start, c.peakCentre - 0.125);
        EXPECT_DOUBLE_EQ(end, c.peakCentre + 0.25);
    }
    // An eye without sigmas has RMS 0.
    double start = untouched;
    double end = untouched;
    ASSERT_TRUE(record.computeRmsJitter(start, end, 2, 1));
    EXPECT_EQ(start, 0.01);
    EXPECT_EQ(end, 0.01);

    double value = untouched;
    ASSERT_TRUE(record.getLowLevel(value));
    EXPECT_EQ(value, 0.0);
    ASSERT_TRUE(record.getHighLevel(value));
    EXPECT_EQ(value, 3.0);
    ASSERT_TRUE(record.computeSNR(value, 0));
    EXPECT_EQ(value, 4.0);
    ASSERT_TRUE(record.computeSNR(value, 1));
    EXPECT_DOUBLE_EQ(value, 2 / 0.375);
    double low = untouched;
    double high = untouched;
    ASSERT_TRUE(record.getEyeHeight(low, high, 1));
    EXPECT_EQ(low, 1.375);
    EXPECT_EQ(high, 2.25);
    ASSERT_TRUE(record.getEyeAmplitude(low, high, 1));
    EXPECT_EQ(low, 1.0);
    EXPECT_EQ(high, 3.0);
    EXPECT_FALSE(record.getEyeAmplitude(low, high, 2));

    // Zero sigmas: no SNR, and the height is the levels themselves.
    record.levelSigmas = {0, 0, 0};
    value = untouched;
    EXPECT_FALSE(record.computeSNR(value, 0));
    EXPECT_EQ(value, untouched);
    ASSERT_TRUE(record.getEyeHeight(low, high, 0));
    EXPECT_EQ(low, 0.0);
    EXPECT_EQ(high, 1.0);
    // Fewer sigmas than levels: refused.
    record.levelSigmas = {0.125};
    EXPECT_FALSE(record.getEyeHeight(low, high, 0));
}

// Curves: created on demand with NaN times; the writers act on the current one only; the
// first edge sets both extremes and an equal time changes neither.
TEST(EyeDiagramCurveData, CurvesAndWriters)
{
    cEyeDiagramCurveData record;
    record.setAverageRiseTime(1);  // no curve yet: nothing
    record.updateMinMaxFallTime(1, 0, 0, 0, 0);
    EXPECT_TRUE(record.curves.empty());

    record.setCurrentCurveIndex(3);
    ASSERT_EQ(record.curves.size(), 4u);
    for (const auto& c : record.curves) {
        for (const double t : {c.averageRiseTime, c.averageFallTime, c.minRiseTime, c.minFallTime,
                               c.maxRiseTime, c.maxFallTime})
            EXPECT_TRUE(std::isnan(t));
        EXPECT_TRUE(c.sections.empty() && c.minRiseTimePoints.empty() &&
                    c.maxFallTimePoints.empty());
    }
    record.setCurrentCurveIndex(1);
    EXPECT_EQ(record.curves.size(), 4u);

    record.updateMinMaxRiseTime(0.5, 1, 0.2, 1.5, 0.8);
    record.updateMinMaxRiseTime(0.5, 9, 9, 9, 9);
    const std::vector<double> first{1, 0.2, 1.5, 0.8};
    const auto& c = record.curves[1];
    EXPECT_EQ(c.minRiseTime, 0.5);
    EXPECT_EQ(c.maxRiseTime, 0.5);
    EXPECT_EQ(c.minRiseTimePoints, first);
    EXPECT_EQ(c.maxRiseTimePoints, first);
    record.updateMinMaxRiseTime(0.25, 2, 0.2, 2.25, 0.8);
    record.updateMinMaxRiseTime(0.75, 3, 0.2, 3.75, 0.8);
    EXPECT_EQ(c.minRiseTime, 0.25);
    EXPECT_EQ(c.maxRiseTime, 0.75);
    EXPECT_EQ(c.minRiseTimePoints, (std::vector<double>{2, 0.2, 2.25, 0.8}));
    EXPECT_EQ(c.maxRiseTimePoints, (std::vector<double>{3, 0.2, 3.75, 0.8}));
    EXPECT_TRUE(std::isnan(c.minFallTime));

    record.updateMinMaxFallTime(0.125, 4, 0.8, 4.125, 0.2);
    record.setAverageFallTime(0.125);
    EXPECT_EQ(c.minFallTime, 0.125);
    EXPECT_EQ(c.maxFallTimePoints, (std::vector<double>{4, 0.8, 4.125, 0.2}));
    EXPECT_EQ(c.averageFallTime, 0.125);
    EXPECT_TRUE(std::isnan(record.curves[0].averageFallTime));

    // An index past the curves (set by hand): the writers do nothing.
    record.currentCurveIndex = 9;
    record.setAverageRiseTime(7);
    EXPECT_EQ(record.curves.size(), 4u);
}

// Crossing extents widen only; clear empties everything but the bit interval.
TEST(EyeDiagramCurveData, ExtentsAndClear)
{
    cEyeDiagramCurveData record;
    record.resizeForLevels(2);
    EXPECT_EQ(record.crossingSigmas.size(), 2u);
    record.increaseCrossingTimeMinMax(0, -0.125, 0.25);
    record.increaseCrossingTimeMinMax(0, -0.0625, 0.5);
    record.increaseCrossingTimeMinMax(2, -1, 1);  // past the levels: nothing
    EXPECT_EQ(record.crossingTimeMin, (std::vector<double>{-0.125, 0}));
    EXPECT_EQ(record.crossingTimeMax, (std::vector<double>{0.5, 0}));
    record.resetCrossingTimeMinMax(0);
    EXPECT_EQ(record.crossingTimeMin, (std::vector<double>{0, 0}));
    EXPECT_EQ(record.crossingTimeMax, (std::vector<double>{0, 0}));

    record.timeInterval = 1e-9;
    record.binningVector.assign(12, 1.0);
    record.crossingTimes = {0.5};
    record.crossingSigmas[0] = {0.1};
    record.crossingAmplitudes = {0.5};
    record.levels = {0, 1};
    record.levelSigmas = {0.1, 0.1};
    record.setCurrentCurveIndex(2);
    record.clear();
    EXPECT_EQ(record.timeInterval, 1e-9);
    EXPECT_EQ(record.currentCurveIndex, 0u);
    EXPECT_TRUE(record.binningVector.empty() && record.curves.empty() &&
                record.crossingTimes.empty() && record.crossingSigmas.empty() &&
                record.crossingAmplitudes.empty() && record.levels.empty() &&
                record.levelSigmas.empty() && record.crossingTimeMin.empty() &&
                record.crossingTimeMax.empty());
    expectEveryGetterRefuses(record, 0);
}

}  // namespace eye_diagram_curve_data_test
