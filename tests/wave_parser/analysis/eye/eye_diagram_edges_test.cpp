// The eye diagram's edges on unfolded samples: rise and fall times between the threshold
// levels (clean ramps, slow ramps, glitches, jumps), the edge times and the bit-interval
// correction, and the helpers of the period estimate.
#include "wave_parser/analysis/eye/eye_diagram_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/core/qv_numbers.h"

namespace eye_diagram_edges_test
{

using qv3::cEyeDiagramAnalysis;
using qv3::cEyeDiagramAnalysisOptions;
using qv3::cEyeDiagramCurveData;

namespace
{

// Samples every 0.1 from 0 of a signal between 0 and 1: the given levels held for hold
// samples, each change a straight ramp over ramp samples.
std::vector<double> eyeEdgesSignal(const std::vector<int>& symbols, unsigned hold, unsigned ramp)
{
    std::vector<double> y;
    double previous = symbols.empty() ? 0 : symbols[0];
    for (const int s : symbols) {
        for (unsigned i = 1; i <= ramp; ++i)
            y.push_back(previous + (s - previous) * i / ramp);
        y.insert(y.end(), hold, s);
        previous = s;
    }
    return y;
}

std::vector<double> eyeEdgesX(std::size_t count, double step = 0.1)
{
    std::vector<double> x(count);
    for (std::size_t i = 0; i < count; ++i)
        x[i] = static_cast<double>(i) * step;
    return x;
}

// Levels 0 and 1 in the record of a fresh run with bit interval T.
struct cEyeEdgesRun
{
    explicit cEyeEdgesRun(double T)
    {
        options.setTimeInterval(T);
        record.levels = {0, 1};
        record.setCurrentCurveIndex(0);
    }
    cEyeDiagramAnalysisOptions options;
    cEyeDiagramCurveData record;
    cEyeDiagramAnalysis analysis{options, record};
};

}  // namespace

// Thresholds at 20 % and 80 %: a ramp over 5 samples (0.5) gives rise and fall times of 0.5,
// its 0.6 measured between the thresholds divided by 0.6; a ramp as slow as the bit interval
// is not counted; a glitch that turns back before the upper threshold is no edge; a jump
// between two samples is one edge crossing both thresholds between them.
TEST(EyeDiagramEdges, RiseAndFallTimes)
{
    const double nan = qv3::notANumber;
    struct cCase
    {
        const char* name;
        std::vector<double> y;
        double T;
        double rise;
        double fall;
    };
    const std::vector<cCase> cases = {
        {"ramps of 0.5", eyeEdgesSignal({0, 1, 0, 1, 1, 0}, 10, 5), 2, 0.5, 0.5},
        {"ramps slower than T", eyeEdgesSignal({0, 1, 0, 1}, 10, 25), 2, nan, nan},
        {"a glitch", {0, 0, 0.5, 0, 0, 0}, 2, nan, nan},
        {"a jump", {0, 0, 1, 1}, 2, 0.1, nan},
        {"a glitch down before a fall", {1, 1, 0.5, 1, 1, 0, 0}, 2, nan, 0.1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> x = eyeEdgesX(c.y.size());
        cEyeEdgesRun run(c.T);
        ASSERT_TRUE(run.analysis.computeRiseFallTimes(x.data(), c.y.data(), 1,
                                                      static_cast<unsigned>(x.size())));
        const qv3::eyeDiagramCurveData::cCurve& curve = run.record.curves[0];
        for (const double time : {curve.averageRiseTime, curve.minRiseTime, curve.maxRiseTime}) {
            if (std::isnan(c.rise))
                EXPECT_TRUE(std::isnan(time));
            else
                EXPECT_NEAR(time, c.rise, 1e-12);
        }
        for (const double time : {curve.averageFallTime, curve.minFallTime, curve.maxFallTime}) {
            if (std::isnan(c.fall))
                EXPECT_TRUE(std::isnan(time));
            else
                EXPECT_NEAR(time, c.fall, 1e-12);
        }
    }
    // The edge behind the extremes: x and level of the first threshold crossed, then of the
    // second; float samples give the same times.
    const std::vector<double> y = eyeEdgesSignal({0, 1, 0}, 10, 5);
    const std::vector<double> x = eyeEdgesX(y.size());
    const std::vector<float> xf(x.begin(), x.end());
    const std::vector<float> yf(y.begin(), y.end());
    cEyeEdgesRun run(2);
    ASSERT_TRUE(run.analysis.computeRiseFallTimes(xf.data(), yf.data(), 1,
                                                  static_cast<unsigned>(xf.size())));
    const qv3::eyeDiagramCurveData::cCurve& curve = run.record.curves[0];
    ASSERT_EQ(curve.minRiseTimePoints.size(), 4u);
    EXPECT_NEAR(curve.minRiseTimePoints[0], 1.5, 1e-6);
    EXPECT_NEAR(curve.minRiseTimePoints[1], 0.2, 1e-12);
    EXPECT_NEAR(curve.minRiseTimePoints[2], 1.8, 1e-6);
    EXPECT_NEAR(curve.minRiseTimePoints[3], 0.8, 1e-12);
    EXPECT_NEAR(curve.minFallTimePoints[1], 0.8, 1e-12);
    EXPECT_NEAR(curve.averageFallTime, 0.5, 1e-6);
}

// Refusals: fewer than two levels, no data, thresholds that span nothing (no message), and
// no sample at or after the interval start.
TEST(EyeDiagramEdges, RiseAndFallRefusals)
{
    const std::vector<double> y = {0, 1, 0, 1};
    const std::vector<double> x = eyeEdgesX(4);
    {
        cEyeEdgesRun run(2);
        run.record.levels = {0.5};
        EXPECT_FALSE(run.analysis.computeRiseFallTimes(x.data(), y.data(), 1, 4));
        EXPECT_EQ(run.analysis.message, "");
    }
    {
        cEyeEdgesRun run(2);
        EXPECT_FALSE(run.analysis.computeRiseFallTimes(x.data(), y.data(), 1, 0));
        EXPECT_FALSE(run.analysis.computeRiseFallTimes(x.data(), y.data(), -1, 4));
        run.options.setRiseFallTimeComputationUpperThreshold(20);
        EXPECT_FALSE(run.analysis.computeRiseFallTimes(x.data(), y.data(), 1, 4));
        std::vector<double> rising;
        std::vector<double> falling{1};
        EXPECT_FALSE(run.analysis.computeRisingFallingEdgeTimePoints(x.data(), y.data(), 1, 4, 0.0,
                                                                     1.0, rising, falling));
        EXPECT_TRUE(falling.empty());
        EXPECT_EQ(run.analysis.message, "");
    }
    {
        cEyeEdgesRun run(2);
        run.options.restrictToInterval(5, qv3::notANumber);
        EXPECT_FALSE(run.analysis.computeRiseFallTimes(x.data(), y.data(), 1, 4));
        EXPECT_EQ(run.analysis.message, "Curve data could not be processed.");
    }
}

// Edges exactly one period apart give that period without a histogram; one rising and one
// falling edge are too few; edge times that coincide give no spread, and the correction fails
// without a text. On failure the record keeps the options' interval.
TEST(EyeDiagramEdges, BitIntervalCorrection)
{
    // Jumps between integer samples: rising edges at 3.5, 11.5, ..., falling at 7.5, ...
    std::vector<double> y;
    for (int period = 0; period < 8; ++period)
        y.insert(y.end(), {0, 0, 0, 0, 1, 1, 1, 1});
    const std::vector<double> x = eyeEdgesX(y.size(), 1);
    {
        cEyeEdgesRun run(5);
        ASSERT_TRUE(run.analysis.autoCorrectTimeIntervalUntilStable(
            x.data(), y.data(), 1, static_cast<unsigned>(x.size()), 0.0, 1.0));
        EXPECT_EQ(run.record.timeInterval, 8);
        std::vector<double> rising;
        std::vector<double> falling;
        ASSERT_TRUE(run.analysis.computeRisingFallingEdgeTimePoints(
            x.data(), y.data(), 1, static_cast<unsigned>(x.size()), 0.0, 1.0, rising, falling));
        EXPECT_EQ(rising.size(), 8u);
        EXPECT_EQ(rising[0], 3.5);
        EXPECT_EQ(falling[0], 7.5);
    }
    {
        const std::vector<double> once = {0, 0, 1, 1, 0, 0};
        cEyeEdgesRun run(5);
        EXPECT_FALSE(
            run.analysis.autoCorrectTimeIntervalUntilStable(x.data(), once.data(), 1, 6, 0.0, 1.0));
        EXPECT_EQ(run.analysis.message, "Could not detect rising or falling edges.");
        EXPECT_EQ(run.record.timeInterval, 5);
    }
    {
        // The samples run twice over the same x: every edge time comes twice.
        const std::vector<double> twiceX = {0, 1, 2, 0, 1, 2};
        const std::vector<double> twiceY = {0, 1, 0, 0, 1, 0};
        cEyeEdgesRun run(5);
        EXPECT_FALSE(run.analysis.autoCorrectTimeIntervalUntilStable(twiceX.data(), twiceY.data(),
                                                                     1, 6, 0.0, 1.0));
        EXPECT_EQ(run.analysis.message, "");
        EXPECT_EQ(run.record.timeInterval, 5);
    }
}

// The helpers of the period estimate.
TEST(EyeDiagramEdges, PeriodHelpers)
{
    // Differences of 3, 7 and 2 in bins of 1.
    std::vector<double> histogram(10, 0.0);
    cEyeDiagramAnalysis::computeStatistics({0, 3, 10, 12, 12 + 1e9}, 1, histogram);
    EXPECT_EQ(histogram, (std::vector<double>{0, 0, 1, 1, 0, 0, 0, 1, 0, 0}));
    // Harmonics of 10 win over their subharmonics and a lone peak.
    histogram.assign(64, 0.0);
    for (const std::size_t m : {10u, 20u, 30u, 40u, 50u})
        histogram[m] = 5;
    histogram[7] = 6;
    EXPECT_EQ(cEyeDiagramAnalysis::computeBestIndex(histogram), 10u);
    EXPECT_EQ(cEyeDiagramAnalysis::computeBestIndex({1}), std::numeric_limits<unsigned>::max());
    EXPECT_EQ(cEyeDiagramAnalysis::computeBestIndex(std::vector<double>(8, 0.0)),
              std::numeric_limits<unsigned>::max());
    // Pairs of edges on a grid of 2 with jitter average to the grid's period.
    std::vector<double> times;
    for (int k = 0; k < 50; ++k)
        times.push_back(2.0 * k + (k % 3 == 0 ? 0.01 : -0.005));
    double sum = 0;
    double count = 0;
    cEyeDiagramAnalysis::computeAverageInterval(times, 2.1, sum, count, 9);
    ASSERT_GT(count, 0);
    EXPECT_NEAR(sum / count, 2.0, 1e-3);
    // The largest deviation from the grid; beyond 0.45 periods the time itself.
    double error = 0;
    cEyeDiagramAnalysis::computeApproxError({0, 1.02, 2.0, 2.9}, 1, error);
    EXPECT_NEAR(error, 0.1, 1e-12);
    cEyeDiagramAnalysis::computeApproxError({0, 1.02, 2.0, 3.5}, 1, error);
    EXPECT_EQ(error, 3.5);
    // Smallest and largest differences, within one and between two sorted vectors.
    double smallest = 1e300;
    double largest = 0;
    cEyeDiagramAnalysis::findSmallestInterval({0, 1, 5, 5.25}, smallest);
    cEyeDiagramAnalysis::findLargestInterval({0, 1, 5, 5.25}, largest);
    EXPECT_EQ(smallest, 0.25);
    EXPECT_EQ(largest, 4);
    smallest = 1e300;
    cEyeDiagramAnalysis::findSmallestInterval({0, 1, 5}, {0, 2, 4.5}, smallest);
    EXPECT_EQ(smallest, 0.5);
    std::vector<double> a = {1, 2, 3};
    cEyeDiagramAnalysis::addVectors(a, {1, 1});
    cEyeDiagramAnalysis::multiplyVector(a, 2);
    cEyeDiagramAnalysis::vectorPower2(a);
    EXPECT_EQ(a, (std::vector<double>{16, 36, 36}));
    cEyeDiagramAnalysis::vectorSqrt(a);
    EXPECT_EQ(a, (std::vector<double>{4, 6, 6}));
}

}  // namespace eye_diagram_edges_test
