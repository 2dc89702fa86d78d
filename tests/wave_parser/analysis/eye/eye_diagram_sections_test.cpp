// The eye diagram's sections: fixed periods (gaps, the interval's end, each section written
// once), trigger edges of the curve in the trigger and synchronisation modes, the sections of
// the first curve, and the refusals with their messages.
#include "wave_parser/analysis/eye/eye_diagram_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/core/qv_numbers.h"

namespace eye_diagram_sections_test
{

using qv3::cEyeDiagramAnalysis;
using qv3::cEyeDiagramAnalysisOptions;
using qv3::cEyeDiagramCurveData;

namespace
{

using cEyeSections = std::vector<std::pair<unsigned, double>>;

// A generous grid, so that the fold never fails for want of cells.
struct cEyeSectionsRun
{
    explicit cEyeSectionsRun(unsigned mode, double T)
    {
        options.setNumberOfBinsX(64);
        options.setNumberOfBinsY(8);
        options.setScaleX(2);
        options.setScaleY(4);
        options.setOffsetY(-0.5);
        options.setTimeInterval(T);
        options.setTriggerMode(mode);
        record.binningVector.assign(64 * 8, 0.0);
    }
    bool run(const std::vector<double>& x, const std::vector<double>& y, unsigned curve = 0)
    {
        record.setCurrentCurveIndex(curve);
        cEyeDiagramAnalysis analysis(options, record);
        const bool ok = analysis.computeEyeDiagram(x.data(), y.data(), 1,
                                                   static_cast<unsigned>(x.size()), 0.0, 1.0);
        message = analysis.message;
        return ok;
    }
    const cEyeSections& sections(unsigned curve = 0) const { return record.curves[curve].sections; }

    cEyeDiagramAnalysisOptions options;
    cEyeDiagramCurveData record;
    std::string message;
};

std::vector<double> eyeRamp(unsigned count, double step = 1)
{
    std::vector<double> x(count);
    for (unsigned i = 0; i < count; ++i)
        x[i] = i * step;
    return x;
}

struct cEyePeriodCase
{
    const char* name;
    std::vector<double> x;
    double T;
    double intervalEnd;  // NaN: not restricted
    cEyeSections expected;
};

}  // namespace

// Period mode: sections at f, f + T, ... from the first sample, each written once when it
// holds more than 2 samples, a gap in the data skipping whole intervals, the closing pair
// (first sample not examined, boundary reached).
TEST(EyeDiagramSections, FixedPeriods)
{
    const double nan = qv3::notANumber;
    const std::vector<cEyePeriodCase> cases = {
        {"x 0 to 10, T 4", eyeRamp(11), 4, nan, {{0, 0.0}, {4, 4.0}, {8, 8.0}, {11, 12.0}}},
        {"a gap of one interval",
         {0, 1, 2, 3, 9, 10, 11, 12},
         4,
         nan,
         {{0, 0.0}, {4, 8.0}, {8, 16.0}}},
        {"ending at 6", eyeRamp(11), 4, 6, {{0, 0.0}, {6, 6.0}}},
        {"from 2.5 on", {2.5, 3, 4, 5, 6, 7, 8, 9, 10}, 4, nan, {{0, 2.5}, {5, 6.5}, {9, 10.5}}},
    };
    for (const cEyePeriodCase& c : cases) {
        SCOPED_TRACE(c.name);
        cEyeSectionsRun run(1, c.T);
        if (!std::isnan(c.intervalEnd))
            run.options.restrictToInterval(qv3::notANumber, c.intervalEnd);
        const std::vector<double> y(c.x.size(), 0.5);
        ASSERT_TRUE(run.run(c.x, y)) << run.message;
        EXPECT_EQ(run.sections(), c.expected);
        EXPECT_EQ(run.message, "");
    }
}

// The refusals and their messages.
TEST(EyeDiagramSections, Refusals)
{
    const std::vector<double> x = eyeRamp(11);
    const std::vector<double> y(11, 0.5);
    struct cCase
    {
        const char* name;
        double T;
        double start;
        const char* text;
    };
    const std::vector<cCase> cases = {
        {"every sample before the start", 4, 20, "Curve data could not be processed."},
        {"interval 0", 0, qv3::notANumber, "The bit interval is 0."},
        {"negative interval", -4, qv3::notANumber, "The bit interval is too small."},
        {"NaN interval", qv3::notANumber, qv3::notANumber, "The bit interval is too small."},
        {"one sample per section", 1, qv3::notANumber, "Too few curve sections found."},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cEyeSectionsRun run(1, c.T);
        if (!std::isnan(c.start))
            run.options.restrictToInterval(c.start, qv3::notANumber);
        EXPECT_FALSE(run.run(x, y));
        EXPECT_EQ(run.message, c.text);
    }
    // An interval below the resolution of x.
    cEyeSectionsRun tiny(1, 1e-20);
    EXPECT_FALSE(tiny.run(eyeRamp(11, 1e6), y));
    EXPECT_EQ(tiny.message, "The bit interval is too small.");
    // No data, no current curve.
    cEyeSectionsRun empty(1, 4);
    cEyeDiagramAnalysis analysis(empty.options, empty.record);
    EXPECT_FALSE(analysis.computeEyeDiagram(x.data(), y.data(), 1, 0, 0.0, 1.0));
    EXPECT_EQ(analysis.message, "Curve data could not be processed.");
    empty.record.setCurrentCurveIndex(0);
    EXPECT_FALSE(
        analysis.computeEyeDiagram(x.data(), static_cast<const double*>(nullptr), 1, 11, 0.0, 1.0));
    EXPECT_FALSE(analysis.computeEyeDiagram(x.data(), y.data(), 0, 11, 0.0, 1.0));
    EXPECT_EQ(analysis.message, "Curve data could not be processed.");
    // A grid that cannot place the samples.
    cEyeSectionsRun flat(1, 4);
    flat.options.setScaleY(0);
    EXPECT_FALSE(flat.run(x, y));
    EXPECT_EQ(flat.message, "Failed to compute histogram data.");
}

namespace
{

// Samples at x 0 .. 17 low for three samples and high for three; with low 0 and high 1 the
// thresholds lie at 0.2 and 0.8 and the trigger levels at 0.5, so rising triggers fire at
// 2.5, 8.5, 14.5 and falling ones at 5.5, 11.5.
const std::vector<double> eyeSquareY = {0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1};

}  // namespace

// Trigger modes: the samples before the first trigger form no section; a trigger armed by a
// low (high) sample fires at the interpolated crossing of the next high (low) one; the
// synchronisation modes also end a section one interval after its start, and sections count
// as triggered from the first trigger on.
TEST(EyeDiagramSections, TriggerEdges)
{
    const std::vector<double> x = eyeRamp(18);
    const double limit = 1e300;
    struct cCase
    {
        unsigned mode;
        cEyeSections expected;
    };
    const std::vector<cCase> cases = {
        {2, {{3, 2.5}, {9, 8.5}, {15, 14.5}, {18, limit}}},
        {3, {{6, 5.5}, {12, 11.5}, {18, limit}}},
        {4, {{3, 2.5}, {6, 5.5}, {9, 8.5}, {12, 11.5}, {15, 14.5}, {18, limit}}},
        // Sync, T 6: the window from 2.5 ends at 8.5 before the trigger at 8.5 is seen.
        {8, {{3, 2.5}, {9, 8.5}, {15, 14.5}, {18, 20.5}}},
        // Curve 0 in the modes that use its edges triggers like modes 2 and 8.
        {5, {{3, 2.5}, {9, 8.5}, {15, 14.5}, {18, limit}}},
        {11, {{3, 2.5}, {9, 8.5}, {15, 14.5}, {18, 20.5}}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.mode);
        cEyeSectionsRun run(c.mode, 6);
        ASSERT_TRUE(run.run(x, eyeSquareY)) << run.message;
        EXPECT_EQ(run.sections(), c.expected);
    }
    // Without any trigger no section is written.
    for (const unsigned mode : {2u, 8u}) {
        cEyeSectionsRun run(mode, 6);
        EXPECT_FALSE(run.run(x, std::vector<double>(18, 0.0)));
        EXPECT_EQ(run.message, "Too few curve sections found.");
        EXPECT_EQ(run.sections().size(), 1u);
    }
}

// The other curves in the modes that use the first curve's edges take its sections: each
// entry the first of their own samples at or after its x.
TEST(EyeDiagramSections, SectionsOfTheFirstCurve)
{
    for (const unsigned mode : {5u, 13u}) {
        SCOPED_TRACE(mode);
        cEyeSectionsRun run(mode, 4);
        run.record.setCurrentCurveIndex(1);
        run.record.curves[0].sections = {{0, 0.0}, {4, 4.0}, {8, 8.0}, {11, 12.0}};
        const std::vector<double> x = eyeRamp(21, 0.5);
        ASSERT_TRUE(run.run(x, std::vector<double>(21, 0.5), 1)) << run.message;
        EXPECT_EQ(run.sections(1), (cEyeSections{{0, 0.0}, {8, 4.0}, {16, 8.0}, {21, 12.0}}));
        // A first curve without sections gives none.
        run.record.curves[0].sections.clear();
        EXPECT_FALSE(run.run(x, std::vector<double>(21, 0.5), 1));
        EXPECT_EQ(run.message, "Too few curve sections found.");
    }
}

}  // namespace eye_diagram_sections_test
