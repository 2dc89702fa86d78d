// Logic, bus and enumeration curves drawn as level steps: hit test, level crossing
// and the states at an x.
#include "wave_parser/curves/buffers/curve_plot_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace curve_plot_data_logic_test
{

using qv3::cCurvePlotData;
using namespace qv3::derivedCurveFunction;

namespace
{

constexpr double untouched = -777;
constexpr double none = 1e300;

// One logic curve in the three layouts: sparse (positions into a sweep),
// parameterized (one x per record) and interleaved (position, then the states).
struct cLogicCurve
{
    std::vector<double> sweep;
    std::vector<std::uint64_t> positions;
    std::vector<double> recordX;
    std::string states;
    std::vector<char> interleaved;
    std::uint64_t width = 0;

    cLogicCurve(const std::vector<double>& x, const std::vector<std::string>& values)
    {
        width = values.front().size();
        // The sweep holds extra samples between the records.
        for (std::size_t r = 0; r < x.size(); ++r) {
            positions.push_back(sweep.size() + 1);
            sweep.push_back(x[r] - 0.25);
            sweep.push_back(x[r]);
            recordX.push_back(x[r]);
            states += values[r];
            interleaved.resize(interleaved.size() + 8 + width);
            char* record = interleaved.data() + r * (8 + width);
            std::memcpy(record, &positions.back(), 8);
            std::memcpy(record + 8, values[r].data(), width);
        }
    }
    std::uint64_t count() const { return recordX.size(); }
};

struct cHit
{
    bool ok = false;
    std::uint64_t index = 0;
    double distance = untouched, closestX = untouched, closestY = untouched;
    std::string text;
};

// The distance through all three layouts, which must agree.
cHit distanceTo(const cLogicCurve& curve, double px, double py, std::uint64_t hint, double window,
                bool pointsOnly, bool logX = false)
{
    cCurvePlotData data;
    data.nbOfValues = curve.count();
    cHit results[3];
    for (int layout = 0; layout < 3; ++layout) {
        cHit& h = results[layout];
        h.index = hint;
        h.text = "unchanged";
        if (layout == 0)
            h.ok = data.computeDistanceToSparseLogicValue(
                curve.positions.data(), curve.sweep.data(), curve.states.data(), curve.width,
                curve.width, px, py, h.index, h.distance, h.closestX, h.closestY, h.text, 1, window,
                pointsOnly, logX, 1e-100, curve.count());
        else if (layout == 1)
            h.ok = data.computeDistanceToParameterizedSparseLogicValue(
                curve.recordX.data(), curve.states.data(), curve.width, curve.width, px, py,
                h.index, h.distance, h.closestX, h.closestY, h.text, 1, window, pointsOnly, logX,
                1e-100, curve.count());
        else
            h.ok = data.computeDistanceToInterleavedSparseLogicValue(
                curve.sweep.data(), curve.interleaved.data(), 8 + curve.width, px, py, h.index,
                h.distance, h.closestX, h.closestY, h.text, 1, window, pointsOnly, logX, 1e-100);
    }
    for (int layout = 1; layout < 3; ++layout) {
        EXPECT_EQ(results[layout].ok, results[0].ok) << layout;
        EXPECT_EQ(results[layout].index, results[0].index) << layout;
        EXPECT_EQ(results[layout].distance, results[0].distance) << layout;
        EXPECT_EQ(results[layout].text, results[0].text) << layout;
    }
    return results[0];
}

cHit crossingOf(const cLogicCurve& curve, double reference, double level, double window,
                bool pointsOnly)
{
    cCurvePlotData data;
    data.nbOfValues = curve.count();
    cHit results[3];
    for (int layout = 0; layout < 3; ++layout) {
        cHit& h = results[layout];
        h.text = "unchanged";
        if (layout == 0)
            h.ok = data.findClosestXValueForGivenYSparseLogic(
                curve.positions.data(), curve.sweep.data(), curve.states.data(), curve.width,
                curve.width, reference, level, h.index, h.distance, h.closestX, h.text, window,
                pointsOnly, false, 0, curve.count());
        else if (layout == 1)
            h.ok = data.findClosestXValueForGivenYParameterizedSparseLogic(
                curve.recordX.data(), curve.states.data(), curve.width, curve.width, reference,
                level, h.index, h.distance, h.closestX, h.text, window, pointsOnly, false, 0,
                curve.count());
        else
            h.ok = data.findClosestXValueForGivenYInterleavedSparseLogic(
                curve.sweep.data(), curve.interleaved.data(), 8 + curve.width, reference, level,
                h.index, h.distance, h.closestX, h.text, window, pointsOnly, false, 0);
    }
    for (int layout = 1; layout < 3; ++layout) {
        EXPECT_EQ(results[layout].ok, results[0].ok) << layout;
        EXPECT_EQ(results[layout].distance, results[0].distance) << layout;
        EXPECT_EQ(results[layout].closestX, results[0].closestX) << layout;
        EXPECT_EQ(results[layout].text, results[0].text) << layout;
    }
    return results[0];
}

}  // namespace

// One bit: horizontal levels and vertical edges; points only; the x window.
TEST(CurvePlotDataLogic, OneBitDistance)
{
    const cLogicCurve curve({0, 1}, {"0", "1"});
    struct Case
    {
        const char* what;
        double px, py;
        std::uint64_t hint;
        double window;
        bool pointsOnly;
        bool ok;
        double distance, closestX, closestY;
        const char* text;
        std::uint64_t index;
    };
    const Case cases[] = {
        {"on the low level", 0.5, 0.1, 0, 1, false, true, 0.1, 0.5, 0, "0", 1},
        {"on the edge", 1.2, 0.5, 0, 1, false, true, 0.2, 1, 0.5, "1", 1},
        {"points only", 0.5, 0.1, 1, 1, true, true, std::sqrt(0.26), 0, 0, "0", 1},
        {"right of the window", 4, 0, 0, 1, false, false, none, untouched, untouched, "unchanged",
         1},
        {"left of the window", -3, 0, 1, 1, false, false, none, untouched, untouched, "unchanged",
         0},
        {"the last record alone", 2, 1, 0, 1, false, true, 1, 1, 1, "1", 1},
    };
    for (const Case& c : cases) {
        const cHit hit = distanceTo(curve, c.px, c.py, c.hint, c.window, c.pointsOnly);
        EXPECT_EQ(hit.ok, c.ok) << c.what;
        EXPECT_DOUBLE_EQ(hit.distance, c.distance) << c.what;
        EXPECT_DOUBLE_EQ(hit.closestX, c.closestX) << c.what;
        EXPECT_DOUBLE_EQ(hit.closestY, c.closestY) << c.what;
        EXPECT_EQ(hit.text, c.text) << c.what;
        EXPECT_EQ(hit.index, c.index) << c.what;
    }
    // Two records at one x and one level draw a point, and it can be hit.
    const cLogicCurve doubled({0, 0}, {"1", "1"});
    const cHit point = distanceTo(doubled, 0.3, 1, 0, 1, false);
    EXPECT_TRUE(point.ok);
    EXPECT_DOUBLE_EQ(point.distance, 0.3);
    EXPECT_EQ(point.closestX, 0);
    EXPECT_EQ(point.closestY, 1);
    // An undefined state is drawn at the level of the last defined one before it.
    const cLogicCurve undefined({0, 1, 2}, {"1", "x", "0"});
    const cHit hit = distanceTo(undefined, 1.5, 0.9, 0, 1, false);
    EXPECT_DOUBLE_EQ(hit.distance, 0.1);
    EXPECT_EQ(hit.text, "x");
}

// A bus: one line per level a value shows, half edges where bits move.
TEST(CurvePlotDataLogic, BusDistance)
{
    const cLogicCurve bus({0, 2}, {"10", "11"});
    cHit hit = distanceTo(bus, 1, 0.05, 0, 1, false);
    EXPECT_TRUE(hit.ok);
    EXPECT_DOUBLE_EQ(hit.distance, 0.05);
    EXPECT_EQ(hit.closestY, 0);
    EXPECT_EQ(hit.text, "10");
    hit = distanceTo(bus, 2.1, 0.3, 0, 1, false);
    EXPECT_DOUBLE_EQ(hit.distance, 2.1 - 2);
    EXPECT_EQ(hit.closestX, 2);
    EXPECT_EQ(hit.text, "11");
    // Points only: one point per level shown; "11" shows only the high level.
    hit = distanceTo(bus, 2, 0.2, 0, 1, true);
    EXPECT_DOUBLE_EQ(hit.distance, 0.8);
    EXPECT_EQ(hit.text, "11");
    hit = distanceTo(bus, 0.1, 0.2, 0, 1, true);
    EXPECT_DOUBLE_EQ(hit.distance, std::sqrt(0.05));
    EXPECT_EQ(hit.text, "10");
}

// The x window is a width in plotted x: on a logarithmic axis, decades.
TEST(CurvePlotDataLogic, LogarithmicWindow)
{
    const cLogicCurve curve({1, 10, 100}, {"0", "1", "0"});
    const cHit hit = distanceTo(curve, 120, 0, 0, 0.1, false, true);
    EXPECT_TRUE(hit.ok);
    EXPECT_DOUBLE_EQ(hit.distance, std::log10(120.0) - 2);
    EXPECT_DOUBLE_EQ(hit.closestX, 2);
    EXPECT_EQ(hit.text, "0");
    EXPECT_FALSE(distanceTo(curve, 130, 0, 0, 0.1, false, true).ok);
}

// The edges where the steps reach a level; nothing drawn as points, nothing outside
// the levels.
TEST(CurvePlotDataLogic, LevelCrossing)
{
    const cLogicCurve bit({0, 1}, {"0", "1"});
    const cLogicCurve bus({0, 2}, {"10", "11"});
    struct Case
    {
        const char* what;
        const cLogicCurve& curve;
        double reference, level;
        bool pointsOnly;
        double distance, crossing;
        const char* text;
    };
    const Case cases[] = {
        {"half way", bit, 0.8, 0.5, false, 1 - 0.8, 1, "1"},
        {"top", bit, 0.8, 1, false, 1 - 0.8, 1, "1"},
        {"above", bit, 0.8, 2, false, none, untouched, "0"},
        {"points only", bit, 0.8, 0.5, true, none, untouched, "0"},
        {"bus edge", bus, 1, 0.7, false, 1, 2, "11"},
        {"bus above", bus, 1, 1.5, false, none, untouched, "10"},
    };
    for (const Case& c : cases) {
        const cHit hit = crossingOf(c.curve, c.reference, c.level, 1, c.pointsOnly);
        EXPECT_TRUE(hit.ok) << c.what;
        EXPECT_DOUBLE_EQ(hit.distance, c.distance) << c.what;
        EXPECT_DOUBLE_EQ(hit.closestX, c.crossing) << c.what;
        EXPECT_EQ(hit.text, c.text) << c.what;
    }
    EXPECT_FALSE(crossingOf(bit, 5, 0.5, 1, false).ok);
}

// The states of the last record at or before x; outside the records false with the
// index on the nearer end.
TEST(CurvePlotDataLogic, StatesAtX)
{
    const cLogicCurve curve({0, 1, 2}, {"01", "10", "11"});
    struct Case
    {
        double x;
        std::uint64_t hint;
        bool ok;
        std::uint64_t index;
        const char* text;
    };
    const Case cases[] = {
        {1, 0, true, 1, "10"}, {1.5, 2, true, 1, "10"}, {2, 0, true, 2, "11"},
        {0, 2, true, 0, "01"}, {2.5, 0, false, 2, ""},  {-1, 2, false, 0, ""},
    };
    cCurvePlotData data;
    data.nbOfValues = curve.count();
    for (const Case& c : cases) {
        std::string texts[3];
        std::uint64_t indices[3] = {c.hint, c.hint, c.hint};
        const bool ok[3] = {
            data.computeInterpolatedSparseLogicValue(c.x, curve.positions.data(),
                                                     curve.sweep.data(), curve.states.data(), 2,
                                                     indices[0], texts[0]),
            data.computeInterpolatedParameterizedSparseLogicValue(
                c.x, curve.recordX.data(), curve.states.data(), 2, indices[1], texts[1]),
            data.computeInterpolatedInterleavedSparseLogicValue(
                c.x, curve.sweep.data(), curve.interleaved.data(), 10, indices[2], texts[2]),
        };
        for (int layout = 0; layout < 3; ++layout) {
            EXPECT_EQ(ok[layout], c.ok) << c.x << " layout " << layout;
            EXPECT_EQ(indices[layout], c.index) << c.x << " layout " << layout;
            EXPECT_EQ(texts[layout], c.text) << c.x << " layout " << layout;
        }
    }
    // x as unsigned 64-bit integers.
    const std::vector<std::uint64_t> ticks = {0, 100, 200, 300, 400, 500};
    std::uint64_t index = 0;
    std::string text;
    EXPECT_TRUE(data.computeInterpolatedInterleavedSparseLogicValue<std::uint64_t>(
        250, ticks.data(), curve.interleaved.data(), 10, index, text));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(text, "01");
    EXPECT_FALSE(data.computeInterpolatedSparseLogicValue<double>(
        1.0, nullptr, curve.sweep.data(), curve.states.data(), 2, index, text));
    cCurvePlotData empty;
    EXPECT_FALSE(empty.computeInterpolatedParameterizedSparseLogicValue(
        1.0, curve.recordX.data(), curve.states.data(), 2, index, text));
}

// Enumeration steps: 255 is neither a line nor a point; the window and the stop rule
// follow the monotony.
TEST(CurvePlotDataLogic, EnumerationDistance)
{
    struct Case
    {
        const char* what;
        std::vector<double> x;
        std::vector<unsigned char> values;
        value_monotony_type monotony;
        double px, py, window;
        bool pointsOnly;
        bool ok;
        double distance, closestX, closestY;
        std::uint64_t index;
    };
    const Case cases[] = {
        {"undefined stretch",
         {0, 1, 2},
         {3, 255, 5},
         monotony_strictly_increasing,
         1.5,
         4,
         1,
         false,
         true,
         none,
         untouched,
         untouched,
         1},
        {"undefined stretch, points",
         {0, 1, 2},
         {3, 255, 5},
         monotony_strictly_increasing,
         1.5,
         4,
         1,
         true,
         true,
         std::sqrt(1.25),
         2,
         5,
         1},
        {"level",
         {0, 1, 2},
         {3, 255, 5},
         monotony_strictly_increasing,
         0.5,
         3.5,
         1,
         false,
         true,
         0.5,
         0.5,
         3,
         0},
        {"edge",
         {0, 1, 2},
         {3, 4, 5},
         monotony_strictly_increasing,
         0.9,
         3.5,
         1,
         false,
         true,
         1 - 0.9,
         1,
         3.5,
         1},
        // The scan starts at the closest sample: the edge at its own x is not offered.
        {"right of an edge",
         {0, 1, 2},
         {3, 4, 5},
         monotony_strictly_increasing,
         1.1,
         3.5,
         1,
         false,
         true,
         0.5,
         1.1,
         4,
         1},
        {"last record",
         {0, 1, 2},
         {3, 4, 5},
         monotony_strictly_increasing,
         2.5,
         5,
         1,
         false,
         true,
         0.5,
         2,
         5,
         2},
        {"undefined last record",
         {0, 1, 2},
         {3, 4, 255},
         monotony_strictly_increasing,
         2.5,
         5,
         1,
         false,
         false,
         none,
         untouched,
         untouched,
         2},
        {"right of the window",
         {0, 1, 2},
         {3, 4, 5},
         monotony_strictly_increasing,
         5,
         0,
         1,
         false,
         false,
         untouched,
         untouched,
         untouched,
         2},
        {"window on rising x",
         {0, 1, 2, 3},
         {1, 1, 1, 4},
         monotony_strictly_increasing,
         0.2,
         4,
         0.1,
         false,
         true,
         3,
         0.2,
         1,
         0},
        {"unordered x scans to the end",
         {0, 1, 2, 3},
         {1, 1, 1, 4},
         monotony_none,
         0.2,
         4,
         0.1,
         false,
         true,
         2.8,
         3,
         4,
         3},
        {"falling x starts one earlier",
         {3, 2, 1, 0},
         {1, 2, 3, 4},
         monotony_strictly_decreasing,
         1.5,
         2.2,
         1,
         false,
         true,
         2.2 - 2,
         1.5,
         2,
         1},
        {"no search",
         {0, 1, 2},
         {3, 4, 5},
         monotony_neutral,
         1,
         3,
         1,
         false,
         false,
         untouched,
         untouched,
         untouched,
         0},
    };
    for (const Case& c : cases) {
        cCurvePlotData data;
        data.nbOfValues = c.x.size();
        std::uint64_t index = 0;
        double distance = untouched, closestX = untouched, closestY = untouched;
        EXPECT_EQ(data.computeDistanceToDenseEnumValue(
                      c.x.data(), c.values.data(), c.px, c.py, index, distance, closestX, closestY,
                      1, c.window, c.pointsOnly, false, 0, c.monotony),
                  c.ok)
            << c.what;
        EXPECT_DOUBLE_EQ(distance, c.distance) << c.what;
        EXPECT_DOUBLE_EQ(closestX, c.closestX) << c.what;
        EXPECT_DOUBLE_EQ(closestY, c.closestY) << c.what;
        EXPECT_EQ(index, c.index) << c.what;

        // The same values as sparse records over a sweep with one extra sample each.
        if (c.monotony == monotony_strictly_increasing ||
            c.monotony == monotony_strictly_decreasing) {
            std::vector<float> sweep;
            std::vector<char> records(c.x.size() * 9);
            for (std::size_t r = 0; r < c.x.size(); ++r) {
                const std::uint64_t position = sweep.size() + 1;
                sweep.push_back(static_cast<float>(
                    c.x[r] + (c.monotony == monotony_strictly_increasing ? -0.5 : 0.5)));
                sweep.push_back(static_cast<float>(c.x[r]));
                std::memcpy(records.data() + r * 9, &position, 8);
                records[r * 9 + 8] = static_cast<char>(c.values[r]);
            }
            index = 0;
            double sparseDistance = untouched;
            closestX = closestY = untouched;
            EXPECT_EQ(data.computeDistanceToSparseEnumValue(
                          sweep.data(), records.data(), 9, c.px, c.py, index, sparseDistance,
                          closestX, closestY, 1, c.window, c.pointsOnly, false, 0, c.monotony),
                      c.ok)
                << "sparse " << c.what;
            EXPECT_DOUBLE_EQ(sparseDistance, c.distance) << "sparse " << c.what;
            EXPECT_EQ(index, c.index) << "sparse " << c.what;
        }
    }
    // Sparse records over unordered x have no search.
    cCurvePlotData data;
    data.nbOfValues = 1;
    const std::vector<double> sweep = {0};
    std::vector<char> record(9, 0);
    std::uint64_t index = 0;
    double distance = untouched, closestX = untouched, closestY = untouched;
    EXPECT_FALSE(data.computeDistanceToSparseEnumValue(sweep.data(), record.data(), 9, 0.0, 0.0,
                                                       index, distance, closestX, closestY, 1, 1,
                                                       false, false, 0, monotony_none));
    EXPECT_EQ(distance, untouched);
}

}  // namespace curve_plot_data_logic_test
