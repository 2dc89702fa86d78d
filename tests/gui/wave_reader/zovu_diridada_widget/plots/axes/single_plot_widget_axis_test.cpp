// The common part of the plot axes without a display: zoom limits, the logarithmic fit,
// scroll bars, rainbow colours, tick spacing, first ticks, label texts, time-stamp spacing,
// enumeration and duplicate labels, hostile values, and mappings, first ticks and decimal
// exponents against NumPy (plot_axis_reference.py).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "support/numeric_reference.h"

namespace single_plot_widget_axis_test
{

constexpr double axisTestNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double axisTestInf = std::numeric_limits<double>::infinity();

class SinglePlotWidgetAxisTest : public ::testing::Test
{
protected:
    // A linear axis showing vmin..vmax over the pixels start..end.
    void showLinear(double vmin, double vmax, double start, double end)
    {
        axis.flagLogAxis = false;
        axis.originPixel = start;
        axis.minValue = vmin;
        axis.setScale((end - start) / (vmax - vmin));
        axis.maxValue = axis.toDouble(end);
    }

    // Every field a refused change must leave as it was.
    std::vector<double> mapping() const
    {
        return {axis.scale, axis.valuePerPixel, axis.minValue, axis.maxValue, axis.logOffset};
    }

    wxZovuDiridadaConfiguration settings;
    wxSinglePlotWidgetAxis axis{settings};
};

// ---- zoom limits and the logarithmic fit ---------------------------------------------------------

// A zoom keeps its centre on its pixel; factor 1, NaN and infinite arguments are refused
// and leave the mapping as it was; zooming in step by step is refused exactly where the
// visible span would fall below 1e-40, with the last accepted range kept.
TEST_F(SinglePlotWidgetAxisTest, ZoomKeepsTheCentreAndStopsAtTheLimits)
{
    showLinear(0, 100, 0, 1000);
    const double centrePixel = axis.toPixel(40);
    ASSERT_TRUE(axis.zoomFactor(2, 40, 0, 1000));
    EXPECT_NEAR(axis.toPixel(40), centrePixel, 1e-9);
    EXPECT_NEAR(axis.maxValue - axis.minValue, 50, 1e-9);

    struct cRefused
    {
        double factor;
        double centre;
    };
    for (const cRefused& c :
         {cRefused{1, 40}, cRefused{axisTestNaN, 40}, cRefused{axisTestInf, 40},
          cRefused{2, axisTestNaN}, cRefused{2, axisTestInf}, cRefused{0, 40}}) {
        SCOPED_TRACE(testing::Message() << c.factor << " " << c.centre);
        const std::vector<double> before = mapping();
        EXPECT_TRUE(axis.checkAxisMaxZoomExceeded(c.factor, c.centre, 0, 1000));
        EXPECT_EQ(mapping(), before);
        EXPECT_FALSE(axis.zoomFactor(c.factor, c.centre, 0, 1000));
        EXPECT_EQ(mapping(), before);
    }

    // Near zero the span reaches the limit; far from it the doubles run out of resolution
    // first and the zoom stops because the mapping no longer changes.
    struct cDeep
    {
        double centre;
        double halfSpan;
    };
    for (const cDeep& c : {cDeep{0, 1}, cDeep{1e6, 1}, cDeep{1e99, 1e96}, cDeep{-3, 1}}) {
        SCOPED_TRACE(c.centre);
        showLinear(c.centre - c.halfSpan, c.centre + c.halfSpan, 0, 1000);
        int steps = 0;
        std::vector<double> last = mapping();
        while (axis.zoomFactor(10, c.centre, 0, 1000)) {
            last = mapping();
            ASSERT_GE(std::fabs(axis.maxValue - axis.toDouble(0)), 1e-40);
            ASSERT_LT(++steps, 200);
        }
        EXPECT_GT(steps, 5);
        EXPECT_EQ(mapping(), last);
        EXPECT_FALSE(axis.checkAxisMaxZoomExceeded(0.0));
        if (c.centre == 0)
            EXPECT_LT(axis.maxValue - axis.minValue, 1e-39) << "refused at the limit";
    }
}

// The fit puts vmin at the start and vmax at the end pixel; bounds at or below zero become
// 1e-15 (and the data range with them); a range ending at 1 fits (its log10 is 0);
// equal bounds, NaN and infinite bounds are refused without a change; a linear axis
// refuses every fit.
TEST_F(SinglePlotWidgetAxisTest, LogarithmicFit)
{
    axis.flagLogAxis = true;
    ASSERT_TRUE(axis.updateScaleForLogAxis(0, 100, 0, 500));
    EXPECT_EQ(axis.minValue, 1e-15);
    EXPECT_EQ(axis.maxValue, 100);
    EXPECT_EQ(axis.boundingBoxMin, 1e-15);
    EXPECT_EQ(axis.boundingBoxMax, 100);
    EXPECT_NEAR(axis.toPixel(1e-15), 0, 1e-9);
    EXPECT_NEAR(axis.toPixel(100), 500, 1e-9);
    EXPECT_FALSE(axis.updateScaleForLogAxis(1e-15, 100, 0, 500)) << "nothing changes";

    ASSERT_TRUE(axis.updateScaleForLogAxis(1e-3, 1, 20, 620));
    EXPECT_NEAR(axis.toPixel(1e-3), 20, 1e-9);
    EXPECT_NEAR(axis.toPixel(1), 620, 1e-9);
    EXPECT_NEAR(axis.toPixel(0.1), 420, 1e-9);
    EXPECT_NEAR(axis.toDouble(220), 0.01, 1e-15);

    const std::vector<double> before = mapping();
    for (const auto& [vmin, vmax] : std::vector<std::pair<double, double>>{{5, 5},
                                                                           {1, 1},
                                                                           {axisTestNaN, 10},
                                                                           {1, axisTestNaN},
                                                                           {1, axisTestInf},
                                                                           {1e-120, 1},
                                                                           {1, 1e120}}) {
        SCOPED_TRACE(testing::Message() << vmin << " " << vmax);
        EXPECT_FALSE(axis.updateScaleForLogAxis(vmin, vmax, 0, 500));
        EXPECT_EQ(mapping(), before);
    }
    wxSinglePlotWidgetAxis linear(settings);
    EXPECT_FALSE(linear.updateScaleForLogAxis(1, 10, 0, 100));
}

// A logarithmic scroll moves whole decades per their pixels and keeps the span; scrolling a
// linear axis shifts both ends by the pixels' values.
TEST_F(SinglePlotWidgetAxisTest, Scrolling)
{
    axis.flagLogAxis = true;
    // The value 1 at pixel 0: a log offset of 0 is a pixel like any other.
    ASSERT_TRUE(axis.updateScaleForLogAxis(1, 1e4, 0, 400));
    EXPECT_EQ(axis.logOffset, 0);
    ASSERT_TRUE(axis.scroll(100, 400));
    EXPECT_NEAR(std::log10(axis.minValue), 1, 1e-12);
    EXPECT_NEAR(std::log10(axis.maxValue), 5, 1e-12);
    ASSERT_TRUE(axis.scroll(-200, 400));
    EXPECT_NEAR(std::log10(axis.minValue), -1, 1e-12);

    showLinear(0, 10, 0, 100);
    ASSERT_TRUE(axis.scroll(50, 100));
    EXPECT_NEAR(axis.minValue, 5, 1e-12);
    EXPECT_NEAR(axis.maxValue, 15, 1e-12);
}

// ---- scroll bar --------------------------------------------------------------------------------

// Data equal to the visible range: the thumb spans the whole available length; a tiny
// visible fraction still gives 10 pixels, which never pass endPixel - 1; an empty or NaN
// joined range gives the whole length without touching the stored thumb. A click on the
// thumb scrolls 0, far before or after it -1 or +1.
TEST_F(SinglePlotWidgetAxisTest, ScrollBarThumbs)
{
    showLinear(0, 100, 10, 510);
    axis.setBoundingBox(0, 100);
    EXPECT_FALSE(axis.checkNeedsScrollBar(510, false));
    int position = 0;
    int size = 0;
    axis.getScrollBarSize(position, size, 510);
    EXPECT_EQ(position, 12);
    EXPECT_EQ(size, 497);

    for (double start : {0.0, 5e6, 1e9 - 100}) {
        SCOPED_TRACE(start);
        showLinear(start, start + 100, 10, 510);
        axis.setBoundingBox(0, 1e9);
        EXPECT_TRUE(axis.checkNeedsScrollBar(510, false));
        axis.getScrollBarSize(position, size, 510);
        EXPECT_EQ(size, 10);
        EXPECT_GE(position, 12);
        EXPECT_LE(position + size, 509);
    }
    EXPECT_EQ(axis.clickScrollToPosition(position), 0);
    EXPECT_EQ(axis.clickScrollToPosition(position + size - 1), 0);
    EXPECT_EQ(axis.clickScrollToPosition(position - 1), -1);
    EXPECT_EQ(axis.clickScrollToPosition(position + size), 1);

    showLinear(0, 100, 10, 510);
    axis.setBoundingBox(0, 200);
    axis.getScrollBarSize(position, size, 510);
    EXPECT_EQ(size, 248);
    EXPECT_EQ(axis.clickScrollToPosition(500), 1) << "(500 - 248) * 1.2 / 248 is above 1";

    axis.scrollBarPosition = 77;
    axis.setBoundingBox(axisTestNaN, 100);
    axis.minValue = axisTestNaN;
    axis.getScrollBarSize(position, size, 510);
    EXPECT_EQ(position, 12);
    EXPECT_EQ(size, 497);
    EXPECT_EQ(axis.scrollBarPosition, 77);
}

// ---- colours and texts -----------------------------------------------------------------------------

TEST_F(SinglePlotWidgetAxisTest, RainbowColours)
{
    // Sixteenths keep t and 1 - t exact.
    axis.setBoundingBox(0, 16);
    struct cCase
    {
        double value;
        unsigned colour;  // 0x00BBGGRR
    };
    const cCase cases[] = {
        {16, 0x0000FF}, {50, 0x0000FF}, {15, 0x004FFF}, {12, 0x00FFBF},          {8, 0x7FFF00},
        {5, 0xFF8F00},  {2, 0xFF005F},  {-5, 0xFF00FF}, {axisTestNaN, 0xFF00FF},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.value);
        unsigned colour = 1;
        EXPECT_EQ(axis.getCorrespondingColor(c.value, colour), c.colour);
        EXPECT_EQ(colour, c.colour);
    }
    unsigned colour = 0;
    EXPECT_EQ(axis.getCorrespondingColor(0.5, colour, 3, 3), 0x7FFF00u) << "t is the value";
}

// Enumeration texts only for indices 0 <= i < n within 1e-15 of the value.
TEST_F(SinglePlotWidgetAxisTest, EnumerationTexts)
{
    axis.enumValueTexts = {"idle", "run", "stop"};
    const std::map<double, std::string> cases = {
        {0, "idle"}, {2, "stop"}, {2 + 1e-10, "7"}, {-1, "7"},
        {3, "7"},    {1.5, "7"},  {-0.4, "7"},      {1e300, "7"},
    };
    for (const auto& [value, expected] : cases) {
        std::string text = "7";
        axis.replaceByEnumStringValue(text, value);
        EXPECT_EQ(text, expected) << value;
    }
    std::string text = "7";
    axis.replaceByEnumStringValue(text, axisTestNaN);
    EXPECT_EQ(text, "7");
}

TEST_F(SinglePlotWidgetAxisTest, NumberTexts)
{
    struct cCase
    {
        int precision;
        double value;
        const char* text;
    };
    const cCase cases[] = {
        {3, 0, "0.0"},
        {2, 1234.5, "1234.5"},
        {2, 12345, "1.23e4"},
        {1, 0.00012, "1.2e-4"},
        {0, 5, "5."},
        {0, 0.4, "0.0"},
        {3, -0.0004, "-4.e-4"},
        {1, 9.96, "10."},
        {1, 99999.9, "1.e5"},
        {10, 1e-3, "0.001"},
        {10, 1000, "1000."},
        {2, -2.5, "-2.5"},
        {30, 1.0 / 3, "0.3333333333"},
        {-4, 7.7, "8."},
        {10, 1e-300, "1.e-300"},
        {10, 4.9e-324, "4.9406564584e-324"},
        {10, 1.7e308, "1.7e308"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.precision << " " << c.value);
        EXPECT_EQ(axis.doubleToStr(c.precision, c.value), c.text);
    }
    double residual = 0;
    EXPECT_EQ(axis.doubleToStr(2, 12345, residual), "1.23e4");
    EXPECT_NEAR(residual, 45, 1e-9);
    EXPECT_EQ(axis.doubleToStr(0, -0.3, residual), "0.0");
    EXPECT_EQ(residual, 0.3);
    EXPECT_EQ(axis.doubleToStr(4, axisTestNaN, residual), "nan");

    // A span near 1e-30 asks for more than 10 decimals; the text stays within them.
    int precision = 0;
    axis.computeRequiredPrecision(1, 1 + 1e-30, 1e-31, precision);
    EXPECT_EQ(precision, 31);
    EXPECT_EQ(axis.doubleToStr(precision, 1 + 1e-30), "1.");
    axis.computeLabelPrecision(1, 1 + 1e-30, 1e-31, precision);
    EXPECT_EQ(precision, 10);
}

// Of each run of equal texts only the most exact keeps its text (the earliest on ties).
TEST_F(SinglePlotWidgetAxisTest, DuplicatedLabels)
{
    const auto labels = [](std::vector<std::pair<std::string, double>> entries) {
        std::vector<singlePlotWidgetAxis::cTickLabel> ticks;
        for (auto& [text, residual] : entries) {
            singlePlotWidgetAxis::cTickLabel tick;
            tick.text = text;
            tick.residual = residual;
            ticks.push_back(tick);
        }
        return ticks;
    };
    const auto texts = [this]() {
        std::vector<std::string> result;
        for (const auto& tick : axis.tickLabels)
            result.push_back(tick.text);
        return result;
    };
    axis.tickLabels = labels({{"1.", 0.3}, {"1.", 0.1}, {"", 0}, {"1.", 0.2}});
    axis.removeDuplicatedLabels();
    EXPECT_EQ(texts(), (std::vector<std::string>{"", "1.", "", ""}));
    axis.tickLabels = labels({{"1.", 0.1}, {"1.", 0.1}, {"2.", 0.5}, {"2.", 0.4}, {"1.", 0}});
    axis.removeDuplicatedLabels();
    EXPECT_EQ(texts(), (std::vector<std::string>{"1.", "", "", "2.", "1."}));
}

// ---- spacing ------------------------------------------------------------------------------------

TEST_F(SinglePlotWidgetAxisTest, TickDistanceAndLabelStride)
{
    const std::vector<std::pair<std::pair<double, double>, double>> distances = {
        {{0, 25}, 1}, {{0, 35}, 10}, {{0, 0.05}, 0.01}, {{3, 3}, 0}, {{10, 0}, 1}};
    for (const auto& [range, expected] : distances) {
        double distance = -1;
        axis.computeTickDistance(range.first, range.second, distance);
        EXPECT_DOUBLE_EQ(distance, expected) << range.first << ".." << range.second;
    }

    struct cStride
    {
        double spacing;
        double end;
        double range;
        double distance;
        double refined;
        int ticksPerLabel;
    };
    const cStride strides[] = {
        {10, 1000, 4, 1, 0.2, 5}, {10, 1000, 7, 1, 0.5, 2}, {10, 1000, 10, 1, 1, 2},
        {100, 300, 40, 1, 1, 16}, {0, 300, 40, 1, 1, 64},   {10, 1000, 5, 0, 0, 1},
    };
    for (const cStride& c : strides) {
        SCOPED_TRACE(testing::Message() << c.spacing << " " << c.range << " " << c.distance);
        double distance = c.distance;
        int ticksPerLabel = 0;
        EXPECT_EQ(axis.computeTicksLinearAll(c.spacing, c.end, 0, c.range, distance, ticksPerLabel),
                  c.ticksPerLabel);
        EXPECT_DOUBLE_EQ(distance, c.refined);
    }
    // A range of 1e300 over a tick distance of 1 would need 1e300 ticks: the stride stays
    // an int.
    double distance = 1;
    int ticksPerLabel = 0;
    EXPECT_GT(axis.computeTicksLinearAll(1, 100, 0, 1e300, distance, ticksPerLabel), 0);
}

// The first tick is the first multiple at or above the start, with the same index whatever
// minimum the base came from; a distance below the values' resolution and quotients beyond
// 64 bits stall instead of looping or overflowing.
TEST_F(SinglePlotWidgetAxisTest, FirstTick)
{
    for (double minimum : {-1000.0, 0.0, 3.3, 97.0}) {
        SCOPED_TRACE(minimum);
        axis.minValue = minimum;
        double base = 0;
        long long index = 0;
        long double tick = 0;
        bool stalled = false;
        axis.computeFirstTick(3.3, 0.5, base, index, tick, 4, stalled);
        EXPECT_FALSE(stalled);
        EXPECT_NEAR(double(tick), 3.5, 1e-12);
        EXPECT_EQ(index % 4, 3) << "7 modulo 4";
        axis.computeFirstTick(-3.3, 0.5, base, index, tick, 4, stalled);
        EXPECT_NEAR(double(tick), -3.0, 1e-12);
        EXPECT_EQ(index, -2) << "-6 modulo 4, signed";
    }
    struct cStall
    {
        double minimum;
        double start;
        double distance;
    };
    for (const cStall& c : {cStall{1e20, 1e20 + 1e6, 1e-30}, cStall{0, 1e300, 1e-300},
                            cStall{0, axisTestNaN, 1}, cStall{0, 1, axisTestNaN}}) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.distance);
        axis.minValue = c.minimum;
        double base = 0;
        long long index = 0;
        long double tick = 0;
        bool stalled = false;
        axis.computeFirstTick(c.start, c.distance, base, index, tick, 5, stalled);
        EXPECT_TRUE(stalled);
    }
}

// Calendar spacing: ten minutes give 30 s ticks with 2 per label, three years 30 days with
// 12 per label; two minutes or less leave it to decimal ticks.
TEST_F(SinglePlotWidgetAxisTest, TimeStampSpacing)
{
    struct cCase
    {
        double range;
        int unit;
        double distance;
        int ticksPerLabel;
    };
    const double year = 31536000;
    const cCase cases[] = {
        {600, 1, 30, 2},           {3 * year, 6, 2592000, 12},  {120, 0, -1, 1},
        {7200, 1, 300, 5},         {3 * 86400, 3, 21600, 4},    {10 * 86400, 3, 43200, 2},
        {4 * 604800, 4, 86400, 7}, {30 * year, 7, 63072000, 5}, {axisTestNaN, 0, -1, 1},
        {axisTestInf, 0, -1, 1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.range);
        double distance = -1;
        int ticksPerLabel = 0;
        EXPECT_EQ(axis.computeTickDistanceTimeStamp(1e9, 1e9 + c.range, distance, ticksPerLabel),
                  c.unit);
        EXPECT_EQ(distance, c.distance);
        EXPECT_EQ(ticksPerLabel, c.ticksPerLabel);
        EXPECT_EQ(axis.computeTimeStampPrecision(1e9, 1e9 + c.range), c.unit);
    }
}

// Read-out precision: at least 6 digits, more for a narrow window far from zero.
TEST_F(SinglePlotWidgetAxisTest, ReadOutPrecision)
{
    showLinear(0, 10, 0, 1000);
    axis.computeMinMaxUpdate(0, 1000);
    EXPECT_EQ(axis.labelStartPixel, 0);
    EXPECT_EQ(axis.labelEndPixel, 1000);
    EXPECT_NEAR(axis.labelMinValue, -0.05, 1e-12);
    EXPECT_NEAR(axis.labelMaxValue, 10.05, 1e-12);
    EXPECT_EQ(axis.precision, 6);
    showLinear(1e6, 1e6 + 1e-4, 0, 1000);
    axis.computeMinMaxUpdate(0, 1000);
    EXPECT_EQ(axis.precision, 12) << "1e6 over a hundredth of 1e-4";
    showLinear(axisTestNaN, 1, 0, 1000);
    axis.computeMinMaxUpdate(0, 1000);
    EXPECT_GE(axis.precision, 6);
}

// ---- against NumPy -------------------------------------------------------------------------------

class SinglePlotWidgetAxisReference : public SinglePlotWidgetAxisTest
{
protected:
    void SetUp() override
    {
        folder = qvNumericReference::referenceFolder(QV_PLOT_AXIS_REFERENCE_SCRIPT, "plot_axis");
        ASSERT_FALSE(folder.empty()) << "plot_axis_reference.py failed (NumPy needed)";
        for (const auto& row : qvNumericReference::readTableAt(folder + "/cases.txt")) {
            std::map<std::string, double> parameters;
            for (std::size_t k = 2; k < row.size(); ++k) {
                const auto equal = row[k].find('=');
                parameters[row[k].substr(0, equal)] =
                    qvNumericReference::toDouble(row[k].substr(equal + 1));
            }
            cases.push_back({row[0], row.size() > 1 ? row[1] : row[0], parameters});
        }
        ASSERT_GT(cases.size(), 100u);
    }

    std::vector<double> array(const std::string& name, const std::string& field) const
    {
        return qvNumericReference::readDoublesAt(folder + "/" + name + "." + field + ".f64");
    }

    struct cCase
    {
        std::string kind;
        std::string name;
        std::map<std::string, double> p;
    };
    std::string folder;
    std::vector<cCase> cases;
};

// Linear and logarithmic mappings agree with np.interp within 1e-6 pixels and map back
// within 1e-9 relative; the tick distance and the first tick with its index agree with the
// exact multiples; decimal exponents are those of the values' shortest texts.
TEST_F(SinglePlotWidgetAxisReference, MappingsFirstTicksAndExponents)
{
    int checked = 0;
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.kind == "linear" || c.kind == "log") {
            const double start = c.p.at("start");
            const double end = c.p.at("end");
            if (c.kind == "linear") {
                showLinear(c.p.at("vmin"), c.p.at("vmax"), start, end);
            } else {
                axis.flagLogAxis = true;
                axis.originPixel = start;
                ASSERT_TRUE(axis.updateScaleForLogAxis(c.p.at("vmin"), c.p.at("vmax"), int(start),
                                                       int(end)));
            }
            const std::vector<double> values = array(c.name, "values");
            const std::vector<double> pixels = array(c.name, "pixels");
            ASSERT_EQ(values.size(), pixels.size());
            for (std::size_t k = 0; k < values.size(); ++k) {
                EXPECT_NEAR(axis.toPixel(values[k]), pixels[k], 1e-6) << values[k];
                EXPECT_NEAR(axis.toDouble(pixels[k]) / values[k], 1, 1e-9) << values[k];
            }
            ++checked;
        } else if (c.kind == "first") {
            const double vmin = c.p.at("vmin");
            double distance = 0;
            axis.computeTickDistance(vmin, c.p.at("vmax"), distance);
            EXPECT_NEAR(distance / c.p.at("distance"), 1, 1e-12);
            axis.minValue = vmin;
            double base = 0;
            long long index = 0;
            long double tick = 0;
            bool stalled = false;
            axis.computeFirstTick(vmin, c.p.at("distance"), base, index, tick, 5, stalled);
            ASSERT_FALSE(stalled);
            EXPECT_NEAR(double(tick), c.p.at("tick"), 1e-4 * c.p.at("distance"));
            EXPECT_EQ((index - static_cast<long long>(c.p.at("index"))) % 5, 0);
            ++checked;
        } else {
            const std::vector<double> values = array(c.name, "values");
            const std::vector<double> exponents = array(c.name, "exponents");
            ASSERT_EQ(values.size(), exponents.size());
            for (std::size_t k = 0; k < values.size(); ++k)
                EXPECT_EQ(axis.computeExponent(values[k]), int(exponents[k])) << values[k];
            ++checked;
        }
    }
    EXPECT_EQ(checked, static_cast<int>(cases.size()));
}

}  // namespace single_plot_widget_axis_test
