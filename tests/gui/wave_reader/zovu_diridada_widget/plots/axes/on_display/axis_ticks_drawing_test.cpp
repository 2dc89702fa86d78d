// Tick layouts and drawing of the plot axes in an inverted memory context with a fixed
// font, read back pixel by pixel: x-label placement, grid levels and switches, the y-label
// reserve under an axis label, relative labels in their colour, logarithmic and time-stamp
// ticks (time zone set by the test) and hostile ranges.
#include <gtest/gtest.h>

#include <time.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_x_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_y_axis.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/surface_pixels.h"
#include "support/scoped_environment.h"

namespace axis_ticks_drawing_test
{

using qvDrawTest::pixel;
constexpr unsigned axisDrawWhite = 0xFFFFFF;
constexpr unsigned axisDrawBlack = 0x000000;
constexpr unsigned axisDrawRed = 0x0000FF;
constexpr int axisDrawWidth = 640;
constexpr int axisDrawHeight = 320;

class AxisTicksDrawingTest : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        qvtest::cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        settings.gridColor = 0x00A000;
        bitmap.createBitmap(static_cast<GdkDrawable*>(nullptr), axisDrawWidth, axisDrawHeight);
        dc = std::make_unique<gtkQvMemoryDrawContextInverted>(*root, bitmap);
        dc->initWithColour(axisDrawWhite);
        dc->invertedHeight = axisDrawHeight - 1;
        dc->setDcFont(std::string("DejaVu Sans 9"));
        dc->getDcTextAscentHeight(dc->invertedTextAscent);
        dc->dcTextColour = axisDrawBlack;
        dc->setDcPen(axisDrawBlack);
        xAxis.originPixel = 40;
        xAxis.axisPosition = 30;
        yAxis.originPixel = 40;
        yAxis.axisPosition = 80;
        yAxis.maxLabelWidth = 60;
    }

    void TearDown() override
    {
        dc.reset();
        qvtest::cGtkTest::TearDown();
    }

    static void show(wxSinglePlotWidgetAxis& axis, double vmin, double vmax, double end)
    {
        axis.flagLogAxis = false;
        axis.minValue = vmin;
        axis.setScale((end - axis.originPixel) / (vmax - vmin));
        axis.maxValue = axis.toDouble(end);
        axis.setBoundingBox(vmin, vmax);
    }

    int textWidth(const std::string& text)
    {
        int width = 0;
        int height = 0;
        dc->getDcTextExtent(text, width, height);
        return width;
    }

    // Shown x labels: left x and right x (exclusive) in order.
    std::vector<std::pair<int, int>> shownLabels(const wxSinglePlotWidgetAxis& axis)
    {
        std::vector<std::pair<int, int>> spans;
        for (const auto& tick : axis.tickLabels) {
            if (tick.textPosition >= 0 && !tick.text.empty())
                spans.push_back({tick.textPosition, tick.textPosition + textWidth(tick.text)});
        }
        return spans;
    }

    // Pixels of text ink in the device rectangle (text is smoothed): red ink has much more
    // red than green, black ink is grey; anything else is ignored.
    int count(unsigned colour, int x0, int y0, int width, int height)
    {
        int n = 0;
        for (int y = y0; y < y0 + height; ++y) {
            for (int x = x0; x < x0 + width; ++x) {
                const unsigned p = pixel(bitmap.getSurface(), x, y);
                const int r = p & 0xFF;
                const int g = p >> 8 & 0xFF;
                const int b = p >> 16 & 0xFF;
                if (colour == axisDrawRed)
                    n += r - g > 60 && g == b;
                else
                    n += r < 160 && r == g && g == b;
            }
        }
        return n;
    }

    wxZovuDiridadaConfiguration settings;
    gtkQvDrawableBitmap bitmap;
    std::unique_ptr<gtkQvMemoryDrawContextInverted> dc;
    wxSinglePlotWidgetXAxis xAxis{settings};
    wxSinglePlotWidgetYAxis yAxis{settings};
};

// Over many ranges and axis labels: no x label reaches into the last (axis-label width +
// 20) pixels, shown labels are at least 20 pixels apart, and the zero label of a range
// through zero is shown. Scrolling keeps the tick distance and the label step.
TEST_F(AxisTicksDrawingTest, XLabelsKeepClearOfTheAxisLabelAndOfEachOther)
{
    const double ranges[][2] = {{0, 10},     {-1, 1},      {-1e5, 3e5},    {0.001, 0.0047},
                                {-7.5, 2.5}, {1e-9, 3e-9}, {12345, 12399}, {-3e12, 1e12}};
    for (const std::string label : {"", "x", "a rather long axis label [V]"}) {
        for (const auto& range : ranges) {
            SCOPED_TRACE(testing::Message() << label << " " << range[0] << ".." << range[1]);
            xAxis.label = label;
            show(xAxis, range[0], range[1], 600);
            xAxis.computeAxesTicks(*dc, 600, 0);
            const int limit = 600 - (label.empty() ? 0 : textWidth(label)) - 20;
            const auto spans = shownLabels(xAxis);
            ASSERT_GE(spans.size(), 2u);
            for (std::size_t k = 0; k < spans.size(); ++k) {
                EXPECT_LT(spans[k].second, limit);
                if (k > 0)
                    EXPECT_GE(spans[k].first - spans[k - 1].second, 20);
            }
            if (range[0] < 0 && range[1] > 0 && label.size() < 2) {
                bool zeroShown = false;
                for (const auto& tick : xAxis.tickLabels)
                    zeroShown |= tick.kind == 0 && tick.textPosition >= 0 && tick.text == "0.0";
                EXPECT_TRUE(zeroShown);
            }
        }
    }
    show(xAxis, 0, 10, 600);
    xAxis.computeAxesTicks(*dc, 600, 0);
    const double distance = xAxis.cachedTickDistance;
    const int step = xAxis.cachedTicksPerLabel;
    ASSERT_TRUE(xAxis.scroll(33, 600));
    xAxis.computeAxesTicks(*dc, 600, 0);
    EXPECT_EQ(xAxis.cachedTickDistance, distance);
    EXPECT_EQ(xAxis.cachedTicksPerLabel, step);
    EXPECT_GT(xAxis.tickLabels.front().value, 0.5);
}

// The grid walks the ticks: kind 0 in the zero-line colour, labelled ticks in the coarse
// and the rest in the fine colour; a switched-off level goes to the next finer level that
// is on, in every combination of the three switches, for both axis directions.
TEST_F(AxisTicksDrawingTest, GridLevelsAndSwitches)
{
    show(xAxis, -1, 1, 600);
    xAxis.computeAxesTicks(*dc, 600, 0);
    show(yAxis, -1, 1, 300);
    yAxis.computeAxesTicks(*dc, 0, 300);
    const unsigned colours[3] = {settings.getZeroLineColor(), settings.getCoarseGridColor(),
                                 settings.getFineGridColor()};
    ASSERT_NE(colours[0], colours[1]);
    ASSERT_NE(colours[1], colours[2]);
    ASSERT_NE(colours[2], axisDrawWhite);
    for (int mask = 0; mask < 8; ++mask) {
        const bool zero = mask & 1;
        const bool coarse = mask & 2;
        const bool fine = mask & 4;
        SCOPED_TRACE(mask);
        dc->initWithColour(axisDrawWhite);
        // The plot window's order: fine grids, then coarse, then zero lines.
        xAxis.drawGridFine(*dc, zero, coarse, fine, 0, 40, 40, 600, 300);
        yAxis.drawGridFine(*dc, zero, coarse, fine, 0, 40, 40, 600, 300);
        xAxis.drawGridCoarse(*dc, zero, coarse, fine, 0, 40, 40, 600, 300);
        yAxis.drawGridCoarse(*dc, zero, coarse, fine, 0, 40, 40, 600, 300);
        xAxis.drawGridZero(*dc, zero, coarse, fine, 0, 40, 40, 600, 300);
        yAxis.drawGridZero(*dc, zero, coarse, fine, 0, 40, 40, 600, 300);
        const auto expected = [&](int kind) {
            if (kind == 0 && zero)
                return colours[0];
            if (kind <= 1 && coarse)
                return colours[1];
            return fine ? colours[2] : axisDrawWhite;
        };
        std::set<int> kindsSeen;
        for (const auto& tick : xAxis.tickLabels) {
            const int x = int(tick.pixel);
            // A point on the line away from the y lines.
            EXPECT_EQ(pixel(bitmap.getSurface(), x, dc->invertY(43)), expected(tick.kind))
                << "x tick " << tick.value;
            kindsSeen.insert(tick.kind);
        }
        for (const auto& tick : yAxis.tickLabels) {
            const int y = dc->invertY(int(tick.pixel));
            EXPECT_EQ(pixel(bitmap.getSurface(), 41, y), expected(tick.kind))
                << "y tick " << tick.value;
        }
        EXPECT_EQ(kindsSeen.size(), 3u);
    }
}

// With an axis label, no y tick label lies within (label height + 7) pixels of the top;
// without one labels go up to the top. Labels are centred on their ticks.
TEST_F(AxisTicksDrawingTest, YLabelsStayBelowTheAxisLabel)
{
    int height = 0;
    int width = 0;
    dc->getDcTextExtent("8.", width, height);
    for (const std::string label : {"U [V]", ""}) {
        SCOPED_TRACE(label);
        yAxis.label = label;
        // The tick at 10 sits 3 pixels below the top.
        show(yAxis, 0, 10 * 263.0 / 260.0, 300);
        yAxis.computeAxesTicks(*dc, 0, 300);
        bool nearTop = false;
        for (const auto& tick : yAxis.tickLabels) {
            if (tick.text.empty())
                continue;
            EXPECT_EQ(tick.textPosition, int(tick.pixel + height / 2.0));
            if (!label.empty())
                EXPECT_LT(tick.pixel + height + 7, 300) << tick.value;
            nearTop |= tick.pixel + height + 7 >= 300;
        }
        EXPECT_EQ(nearTop, label.empty());
    }
}

// Values around 1e6 over a span of 1e-4 print alike at the capped precision: the label with
// the smallest residual keeps its absolute text and the text colour, the others show their
// difference to it in the relative colour, on both axes.
TEST_F(AxisTicksDrawingTest, RelativeLabelsInTheirColour)
{
    show(xAxis, 1e6 + 1.3e-5, 1e6 + 1.13e-4, 600);
    xAxis.computeAxesTicks(*dc, 600, 0);
    const int reference = xAxis.referenceLabelIndex;
    ASSERT_GE(reference, 0);
    ASSERT_LT(reference, int(xAxis.tickLabels.size()));
    EXPECT_EQ(xAxis.tickLabels[reference].text.substr(0, 6), "1.0000");
    dc->initWithColour(axisDrawWhite);
    xAxis.draw(*dc, 600, 0, axisDrawRed, false);
    int relativeShown = 0;
    const int top = dc->invertY(xAxis.axisPosition - 5);
    for (int i = 0; i < int(xAxis.tickLabels.size()); ++i) {
        const auto& tick = xAxis.tickLabels[i];
        if (tick.textPosition < 0 || tick.text.empty())
            continue;
        SCOPED_TRACE(tick.text);
        const int w = textWidth(tick.text);
        const int black = count(axisDrawBlack, tick.textPosition, top, w, 14);
        const int red = count(axisDrawRed, tick.textPosition, top, w, 14);
        if (i == reference) {
            EXPECT_GT(black, 0);
            EXPECT_EQ(red, 0);
        } else {
            ++relativeShown;
            EXPECT_GT(red, 0);
            EXPECT_EQ(black, 0);
            const double difference = (i - reference) * xAxis.cachedTickDistance;
            EXPECT_EQ(tick.text, xAxis.doubleToStr(6, difference).substr(0, tick.text.size()));
        }
    }
    EXPECT_GT(relativeShown, 0);

    yAxis.label.clear();
    show(yAxis, 1e6 + 1.3e-5, 1e6 + 1.13e-4, 300);
    yAxis.computeAxesTicks(*dc, 0, 300);
    ASSERT_GE(yAxis.referenceLabelIndex, 0);
    dc->initWithColour(axisDrawWhite);
    yAxis.draw(*dc, 0, 300, axisDrawRed, 0, 0, false, true);
    EXPECT_GT(count(axisDrawRed, 0, 0, 80, axisDrawHeight), 0);
    dc->initWithColour(axisDrawWhite);
    yAxis.draw(*dc, 0, 300, axisDrawRed, 0, 0, false, false);
    EXPECT_EQ(count(axisDrawRed, 0, 0, 80, axisDrawHeight), 0) << "relative labels hidden";
}

// Logarithmic x ticks: decades and the sub-steps of the range's size, labelled by the pixel
// distances, the tick at 1 of kind 0.
TEST_F(AxisTicksDrawingTest, LogarithmicTicks)
{
    xAxis.flagLogAxis = true;
    struct cRange
    {
        double vmin;
        double vmax;
        std::vector<double> decadeTicks;   // kinds 0 and 1 at powers of ten
        std::vector<double> integerTicks;  // kind 1 at integer multiples (ranges below a decade)
    };
    const cRange ranges[] = {
        {1e-3, 1e3, {1e-3, 1e-2, 1e-1, 1, 10, 100, 1000}, {}},
        {1, 50, {1, 10}, {}},
        {1, 5, {1}, {2, 3, 4}},
    };
    for (const cRange& r : ranges) {
        SCOPED_TRACE(r.vmax);
        ASSERT_TRUE(xAxis.updateScaleForLogAxis(r.vmin, r.vmax, 40, 600));
        xAxis.computeAxesTicks(*dc, 600, 0);
        std::vector<double> decades;
        std::vector<double> integers;
        for (const auto& tick : xAxis.tickLabels) {
            const double exponent = std::log10(tick.value);
            if (std::fabs(exponent - std::round(exponent)) < 1e-9) {
                decades.push_back(tick.value);
                EXPECT_EQ(tick.kind, r.integerTicks.empty() && tick.value != 1 ? 1 : 0)
                    << tick.value;
            } else if (tick.kind == 1) {
                integers.push_back(tick.value);
            } else {
                EXPECT_EQ(tick.kind, 2);
            }
            EXPECT_FALSE(tick.text.empty()) << "only labelled sub-steps are ticks";
        }
        ASSERT_EQ(decades.size(), r.decadeTicks.size());
        for (std::size_t k = 0; k < decades.size(); ++k)
            EXPECT_NEAR(decades[k] / r.decadeTicks[k], 1, 1e-12);
        ASSERT_EQ(integers.size(), r.integerTicks.size());
        for (std::size_t k = 0; k < integers.size(); ++k)
            EXPECT_NEAR(integers[k], r.integerTicks[k], 1e-12);
        EXPECT_LT(xAxis.referenceLabelIndex, 0);
    }
    // Over 1..5 the sub-steps are tenths of the decade: 1.1, 1.2 ... as the pixels allow.
    bool tenth = false;
    for (const auto& tick : xAxis.tickLabels)
        tenth |= std::fabs(tick.value - 1.2) < 1e-12 || std::fabs(tick.value - 1.5) < 1e-12;
    EXPECT_TRUE(tenth);
}

// Time stamps in the local zone (Berlin, over the change to summer time): steps of days
// start at local midnight, the first label carries the date, the next ones within a day
// the short form. Time stamps at 0 and 2^31 label as 1970 and 2038.
TEST_F(AxisTicksDrawingTest, TimeStampTicks)
{
    qvtest::cScopedEnvironment zone("TZ", std::string("Europe/Berlin"));
    tzset();
    std::tm local{};
    local.tm_year = 2021 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 26;
    local.tm_hour = 7;
    local.tm_isdst = -1;
    const double start = double(std::mktime(&local));
    xAxis.setDataUnitIdentifier(wxSinglePlotWidgetAxis::dateUnit);
    show(xAxis, start, start + 3 * 86400, 600);
    ASSERT_TRUE(xAxis.checkIsTimeStampConvertedToDate());
    xAxis.computeAxesTicks(*dc, 600, 0);
    std::vector<const singlePlotWidgetAxis::cTickLabel*> labelled;
    for (const auto& tick : xAxis.tickLabels) {
        if (!tick.text.empty())
            labelled.push_back(&tick);
    }
    ASSERT_GE(labelled.size(), 2u);
    const std::time_t firstLabel = std::time_t(labelled.front()->value);
    std::tm broken{};
    localtime_r(&firstLabel, &broken);
    EXPECT_EQ(broken.tm_hour, 0);
    EXPECT_EQ(broken.tm_min, 0);
    EXPECT_EQ(labelled.front()->text.size(), std::string("03/27/2021 00:00").size());
    EXPECT_EQ(labelled.front()->text.substr(0, 10),
              broken.tm_mday == 27 ? "03/27/2021" : "03/28/2021");
    for (const auto* tick : labelled)
        EXPECT_EQ(tick->residual, 1e300);

    qvtest::cScopedEnvironment utc("TZ", std::string("UTC"));
    tzset();
    for (const auto& [at, year] : std::vector<std::pair<double, std::string>>{
             {300, "01/01/1970 00:0"}, {2147483648.0, "01/19/2038 03:1"}}) {
        SCOPED_TRACE(year);
        show(xAxis, at - 300, at + 300, 600);
        xAxis.computeAxesTicks(*dc, 600, 0);
        ASSERT_FALSE(xAxis.tickLabels.empty());
        std::string dated;
        int shortForms = 0;
        for (const auto& tick : xAxis.tickLabels) {
            if (tick.text.find('/') != std::string::npos && dated.empty())
                dated = tick.text;
            else if (!tick.text.empty())
                ++shortForms;
        }
        EXPECT_NE(dated.find(year), std::string::npos) << dated;
        EXPECT_GT(shortForms, 0);
    }
    tzset();
}

// Hostile ranges never crash and never label what cannot be told apart: a span of 1e-40
// near 1e6 and 1e99, NaN and infinite ranges, a log axis fitted at vmax = 1 or refusing
// vmin = vmax; ticks that collide on one pixel fall back to relative labels 0, d, 2d ...
TEST_F(AxisTicksDrawingTest, HostileRanges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double ranges[][2] = {{1e6, 1e6 + 1e-40}, {1e99, 1e99 + 1e-40}, {nan, 1},
                                {0, nan},           {-inf, inf},          {0, inf},
                                {1e99, 9e99},       {-1e-300, 1e-300}};
    for (const auto& range : ranges) {
        SCOPED_TRACE(testing::Message() << range[0] << ".." << range[1]);
        show(xAxis, range[0], range[1], 600);
        show(yAxis, range[0], range[1], 300);
        xAxis.computeAxesTicks(*dc, 600, 0);
        yAxis.computeAxesTicks(*dc, 0, 300);
        xAxis.draw(*dc, 600, 0, axisDrawRed, false);
        yAxis.draw(*dc, 0, 300, axisDrawRed, 0, 0, false, true);
        xAxis.drawGridFine(*dc, false, false, true, 0, 40, 40, 600, 300);
        EXPECT_LT(xAxis.tickLabels.size(), 600u);
        EXPECT_LT(yAxis.tickLabels.size(), 300u);
    }
    // A tick distance below the resolution of the values near 1e6 (three steps of it in
    // view) cannot advance the ticks.
    show(xAxis, 1e6, 1e6 + 3.5e-10, 600);
    xAxis.computeAxesTicks(*dc, 600, 0);
    ASSERT_FALSE(xAxis.tickLabels.empty());
    EXPECT_EQ(xAxis.referenceLabelIndex, int(xAxis.tickLabels.size()));
    EXPECT_EQ(xAxis.tickLabels.front().value, 0);
    EXPECT_EQ(xAxis.tickLabels.front().text, "0.0");

    xAxis.flagLogAxis = true;
    ASSERT_TRUE(xAxis.updateScaleForLogAxis(1e-3, 1, 40, 600));
    xAxis.computeAxesTicks(*dc, 600, 0);
    EXPECT_NEAR(xAxis.tickLabels.back().value, 1, 1e-12);
    EXPECT_FALSE(xAxis.updateScaleForLogAxis(1, 1, 40, 600));
    xAxis.computeAxesTicks(*dc, 600, 0);
    EXPECT_FALSE(xAxis.tickLabels.empty());
}

}  // namespace axis_ticks_drawing_test
