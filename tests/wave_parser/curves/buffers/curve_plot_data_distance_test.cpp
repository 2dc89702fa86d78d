// Distance from a point to a curve, the hit test of the plots.
#include "wave_parser/curves/buffers/curve_plot_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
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

// A curve for the levels path: n samples of y (element type Y) in a buffer with levels, x
// of type X rising or falling (on a log axis from 1 upwards), NaN runs where gapRate hits;
// with ties x, y and the points are whole numbers (equal distances abound).
struct LevelsCase
{
    const char* what;
    bool floatX;
    bool floatY;
    bool falling;
    bool logX;
    std::uint64_t n;
    double gapRate;
    bool ties;
    bool pointsOnly;
    double window;  // in plotted x
    double yScale;
};

template <typename X, typename Y>
void checkLevelsCase(const LevelsCase& c)
{
    std::mt19937 random(4711);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<X> x(c.n);
    std::vector<Y> y(c.n);
    double walk = 0;
    for (std::uint64_t k = 0; k < c.n; ++k) {
        const std::uint64_t step = c.falling ? c.n - 1 - k : k;
        // Uneven steps, some x repeated; on a log axis x from 1 to about 3.
        const double at = double(step) + (c.ties || step % 7 == 3 ? 0.0 : 0.5 * double(step % 3));
        x[k] = static_cast<X>(c.logX ? 1.0 + at / double(c.n) * 2 : at);
        walk += unit(random) - 0.5;
        const double v = 20 * std::sin(double(k) / 300.0) + walk + 3 * (unit(random) - 0.5);
        y[k] = static_cast<Y>(c.ties ? 5 * std::round(v / 5) : v);  // runs of equal y
    }
    // Spikes at the last two samples of some blocks: their segments reach into the next block.
    std::vector<std::uint64_t> spikes;
    for (std::uint64_t k = 62; k + 2 < c.n; k += 64 * (1 + random() % 4)) {
        const std::uint64_t at = k + random() % 2;
        y[at] = static_cast<Y>(double(y[at]) + 40);
        spikes.push_back(at);
    }
    for (std::uint64_t k = 0; k < c.n; ++k)
        if (unit(random) < c.gapRate)
            for (std::uint64_t g = k; g < std::min(c.n, k + 1 + random() % 5); ++g)
                y[g] = std::numeric_limits<Y>::quiet_NaN();
    cCurvePlotData data;
    data.elementSize = sizeof(Y);
    data.allowGrowth = true;
    data.setSize(c.n);
    std::memcpy(data.getBuffer(), y.data(), c.n * sizeof(Y));
    data.buildLevels(std::is_same_v<Y, float> ? qv3::curvePlotLevels::element_float
                                              : qv3::curvePlotLevels::element_double);
    const Y* ys = reinterpret_cast<const Y*>(data.getBuffer());
    ASSERT_NE(data.findLevels(ys), nullptr) << c.what;
    cCurvePlotData perSample;  // the kernel without levels
    const value_monotony_type monotony = c.falling ? monotony_decreasing : monotony_increasing;
    const auto plotted = [&](std::uint64_t k) {
        return c.logX ? std::log10(double(x[k])) : double(x[k]);
    };
    const auto xOf = [&](double u) { return c.logX ? std::pow(10.0, u) : u; };
    // Random points over the curve and beyond its ends, points at the samples of block edges,
    // and points beside the falling side of spikes and just above their tops.
    std::vector<std::pair<double, double>> points;
    const double lowest = std::min(plotted(0), plotted(c.n - 1));
    const double highest = std::max(plotted(0), plotted(c.n - 1));
    for (int k = 0; k < 300; ++k) {
        const double u = lowest - c.window + unit(random) * (highest - lowest + 2 * c.window);
        const double v = -30 + 60 * unit(random);
        points.emplace_back(c.ties ? std::round(u) : xOf(u), c.ties ? std::round(v) : v);
    }
    for (std::uint64_t k : {std::uint64_t{0}, std::uint64_t{63}, std::uint64_t{64}, c.n / 2,
                            (c.n / 64) * 64 - 1, (c.n / 64) * 64, c.n - 1})
        points.emplace_back(xOf(plotted(std::min(k, c.n - 1))), 0.0);
    for (std::uint64_t k : spikes) {
        const double top = double(y[k]);
        if (std::isnan(top))
            continue;
        const double step = plotted(k + 1) - plotted(k);
        points.emplace_back(xOf(plotted(k) + 0.5 * step), top - 10);
        points.emplace_back(xOf(plotted(k) + 0.2 * step), top + 1);
    }
    for (std::size_t p = 0; p < points.size(); ++p) {
        const auto [px, py] = points[p];
        const std::uint64_t hint = p % 3 == 0 ? 0 : (p % 3 == 1 ? c.n - 1 : random() % c.n);
        std::uint64_t index[2] = {hint, hint};
        double distance[2], closestX[2] = {0, 0}, closestY[2] = {0, 0};
        for (int path = 0; path < 2; ++path)
            ASSERT_TRUE((path == 0 ? data : perSample)
                            .computeDistanceToValue(
                                x.data(), ys, px, py, index[path], distance[path], closestX[path],
                                closestY[path], conversion_real, c.yScale, c.window, c.pointsOnly,
                                c.logX, 1e-100, 0, 1, c.n, monotony));
        // Bit for bit: the same point, distance and window end.
        EXPECT_EQ(distance[0], distance[1]) << c.what << " at " << px << ", " << py;
        EXPECT_EQ(closestX[0], closestX[1]) << c.what << " at " << px << ", " << py;
        EXPECT_EQ(closestY[0], closestY[1]) << c.what << " at " << px << ", " << py;
        EXPECT_EQ(index[0], index[1]) << c.what << " at " << px << ", " << py;
    }
}

// The monotone search skips level blocks that cannot come closer than the best so far and
// answers what the per-sample search answers.
TEST(CurvePlotDataDistance, LevelsGiveThePerSampleAnswer)
{
    // what, float x, float y, falling, log x, n, gap rate, ties, points only, window, y scale
    const std::vector<LevelsCase> cases = {
        {"double, rising", false, false, false, false, 9000, 0, false, false, 800, 1},
        {"double, whole curve in the window", false, false, false, false, 9000, 0, false, false,
         20000, 0.05},
        {"double, NaN gaps", false, false, false, false, 9000, 0.01, false, false, 1500, 1},
        {"float, falling, NaN gaps", false, true, true, false, 9000, 0.01, false, false, 1500, 3},
        {"float x and y, points only", true, true, false, false, 5000, 0.005, false, true, 600, 1},
        {"whole-number y, ties", false, false, false, false, 9000, 0, true, false, 3000, 1},
        {"whole-number y, ties, points only", false, false, false, false, 9000, 0, true, true, 3000,
         1},
        {"whole-number y, ties, points only, falling", false, false, true, false, 9000, 0.002, true,
         true, 3000, 1},
        {"log x", false, false, false, true, 9000, 0.003, false, false, 0.2, 0.01},
        {"log x, falling, float y", false, true, true, true, 9000, 0.003, false, false, 0.2, 0.01},
        {"short tail beyond the last block", false, false, false, false, 4200, 0.01, false, false,
         300, 1},
    };
    for (const LevelsCase& c : cases) {
        if (c.floatX && c.floatY)
            checkLevelsCase<float, float>(c);
        else if (c.floatY)
            checkLevelsCase<double, float>(c);
        else
            checkLevelsCase<double, double>(c);
    }
}

// The levels are trusted: values changed behind them (without dropping them) are skipped
// where the stale blocks say they lie far, so the answers differ from the per-sample search.
TEST(CurvePlotDataDistance, LevelsAreConsulted)
{
    const std::uint64_t n = 4096;
    std::vector<double> x(n), y(n, 0.0);
    for (std::uint64_t k = 0; k < n; ++k)
        x[k] = double(k);
    cCurvePlotData data;
    data.elementSize = sizeof(double);
    data.allowGrowth = true;
    data.setSize(n);
    std::memcpy(data.getBuffer(), y.data(), n * sizeof(double));
    data.buildLevels(qv3::curvePlotLevels::element_double);
    double* ys = reinterpret_cast<double*>(data.getBuffer());
    ys[3010] = 50;  // a spike the blocks do not know, 10 beside the point
    const auto search = [&](const cCurvePlotData& buffer) {
        std::uint64_t index = 0;
        double distance = 0, closestX = 0, closestY = 0;
        buffer.computeDistanceToValue(x.data(), ys, 3000.0, 50.0, index, distance, closestX,
                                      closestY, conversion_real, 1, 4000, false, false, 0, 0, 1, n,
                                      monotony_strictly_increasing);
        return distance;
    };
    EXPECT_LT(search(cCurvePlotData()), 10.0);
    EXPECT_EQ(search(data), 50.0);  // the line y = 0 below the point
}

}  // namespace curve_plot_data_distance_test
