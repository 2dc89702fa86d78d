// Real-valued curves drawn by their plotted record into an inverted memory context (no
// antialiasing), read back: nothing for curves outside the view, histograms only above it,
// gaps at NaN, the start search on long increasing curves and the highlight pass.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../../../support/curve_description_test_support.h"
#include "../../../support/plot_picture_test_support.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_col_buffer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_start_search.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/surface_pixels.h"

namespace plot_curve_drawing_test
{

constexpr unsigned curveDrawingWhite = 0xFFFFFF;
constexpr unsigned curveDrawingInk = 0x0000FF;  // red, 0xAABBGGRR
using V = std::vector<double>;
const double curveDrawingNaN = std::nan("");

// 120 x 80 pixels, one pixel per unit; a curve of the given x and y values in memory.
class cCurveDrawingFixture : public plotPictureTest::cPlotCurvePictureFixture
{
protected:
    static constexpr int width = 120;
    static constexpr int height = 80;

    void SetUp() override
    {
        cPlotCurvePictureFixture::SetUp();
        if (HasFatalFailure())
            return;
        openPicture(width, height);
        unitAxes(width, height);
    }

    // A fresh picture and a record of the curve (xs, ys) with its extremes computed.
    wxSinglePlotWidgetData& curve(const V& xs, const V& ys, std::int32_t lineStyle = 0,
                                  std::int32_t symbol = 0)
    {
        qv3::cCurvePlotDataSection& section =
            data.inMemory("s" + std::to_string(++sections), "/nonexistent/curve_drawing.csv");
        data.addMemorySweep(section, "time", xs);
        section.mSweepVariables[0].mMonotony = std::is_sorted(xs.begin(), xs.end())
                                                   ? qv3::derivedCurveFunction::monotony_increasing
                                                   : qv3::derivedCurveFunction::monotony_neutral;
        const unsigned index = data.addMemoryCurve(section, "v", ys);
        wxCurveStyle style;
        style.realColour = curveDrawingInk;
        style.realLineStyle = lineStyle;
        style.realSymbol = symbol;
        record = std::make_unique<wxSinglePlotWidgetData>(
            settings, wxCurveDescription(&section, index, style), x, y);
        record->computeDerivedMinMaxValuesIfNecessary(false);
        dc->initWithColour(curveDrawingWhite);
        dc->setDcBrushTransparent();
        return *record;
    }

    void draw() { record->drawCurve(*dc, buffer); }

    // Plot pixels (column, row counted from the bottom) with ink.
    std::set<std::pair<int, int>> ink() { return inkedPixels(curveDrawingWhite); }

    bool columnLit(int column)
    {
        for (const auto& [c, r] : ink())
            if (c == column)
                return true;
        return false;
    }

    curveDescriptionTest::cSections data;
    unsigned sections = 0;
};

TEST_F(cCurveDrawingFixture, CurvesOutsideTheView)
{
    struct cCase
    {
        const char* what;
        V xs, ys;
        std::int32_t lineStyle, symbol;
        bool drawn;
    };
    const cCase cases[] = {
        {"left", {-60, -40, -20}, {10, 20, 30}, 0, 3, false},
        {"right", {200, 220, 240}, {10, 20, 30}, 0, 3, false},
        {"below", {10, 20, 30}, {-60, -50, -40}, 0, 3, false},
        {"above", {10, 20, 30}, {200, 300, 400}, 0, 3, false},
        {"above as histogram", {10, 20, 30}, {200, 300, 400}, curveStyle::line_histogram, 0, true},
        {"above with histogram symbols",
         {10, 20, 30},
         {200, 300, 400},
         0,
         curveStyle::symbol_histogram,
         true},
        {"inside", {10, 20, 30}, {10, 20, 30}, 0, 0, true},
    };
    for (const cCase& c : cases) {
        curve(c.xs, c.ys, c.lineStyle, c.symbol);
        draw();
        EXPECT_EQ(!ink().empty(), c.drawn) << c.what;
    }
    // The histogram above the view is bars only: columns 10, 20 and 30, full height.
    curve({10, 20, 30}, {200, 300, 400}, curveStyle::line_histogram);
    draw();
    std::set<int> columns;
    for (const auto& [c, r] : ink())
        columns.insert(c);
    EXPECT_EQ(columns, (std::set<int>{10, 20, 30}));
}

TEST_F(cCurveDrawingFixture, GapsAndHiddenParts)
{
    // A horizontal line at row 10 with a NaN at x 30: no segment reaches it.
    curve({10, 20, 30, 40, 50}, {10, 10, curveDrawingNaN, 10, 10});
    draw();
    EXPECT_TRUE(columnLit(15));
    EXPECT_FALSE(columnLit(25));
    EXPECT_FALSE(columnLit(35));
    EXPECT_TRUE(columnLit(45));
    for (const auto& [c, r] : ink())
        EXPECT_EQ(r, 10) << c;

    // The same with a non-monotone x order takes the general loop: same gap.
    curve({10, 20, 30, 40, 50, 45}, {10, 10, curveDrawingNaN, 10, 10, 10});
    draw();
    EXPECT_TRUE(columnLit(15));
    EXPECT_FALSE(columnLit(25));
    EXPECT_FALSE(columnLit(35));

    curve({10, 20}, {10, 10}).realConversion = qv3::derivedCurveFunction::conversion_none;
    draw();
    EXPECT_TRUE(ink().empty());
}

TEST_F(cCurveDrawingFixture, HighlightPassDrawsOnlyHighlightedParts)
{
    wxSinglePlotWidgetData& r = curve({10, 50}, {20, 20}, 0, curveStyle::symbol_rectangles);
    r.flagHighlightPass = true;
    draw();
    EXPECT_TRUE(ink().empty());  // symbols included

    r.flagRealHighlighted = true;
    draw();
    r.flagHighlightPass = false;
    ASSERT_FALSE(ink().empty());
    // The highlight colour (0xFF0CA2F8, read back without alpha) and the extra width of 2:
    // the line covers three rows.
    const unsigned expectedRgb = 0x0CA2F8;
    EXPECT_EQ(plotPixel(30, 20), expectedRgb);
    std::set<int> rows;
    for (const auto& [c, row] : ink())
        if (c == 30)
            rows.insert(row);
    EXPECT_EQ(rows.size(), 3u);
}

TEST_F(cCurveDrawingFixture, ColourisationPassDrawsBandZeroInItsColour)
{
    V xs, ys;
    for (int i = 0; i <= 11; ++i) {
        xs.push_back(10.0 * i);
        ys.push_back(20);
    }
    wxSinglePlotWidgetData& r = curve(xs, ys);
    // Band 0: green from x 35 to 62, then a second band that the pass ignores.
    r.curveDescription.reference.getCurvePtr()->mColorizationValues = {0x00FF00, 35, 62,
                                                                       0xFF0000, 80, 90};
    r.flagColorizationPass = true;
    draw();
    r.flagColorizationPass = false;
    // From the last sample at or before 35 to the first at or after 62.
    std::set<int> columns;
    for (const auto& [c, row] : ink()) {
        columns.insert(c);
        EXPECT_EQ(plotPixel(c, row), 0x00FF00u) << c;
    }
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(*columns.begin(), 30);
    EXPECT_GE(*columns.rbegin(), 69);
    EXPECT_LE(*columns.rbegin(), 70);
}

TEST_F(cCurveDrawingFixture, LongIncreasingCurveZoomedIn)
{
    // 100000 points over x 0 to 99999, y = x mod 50; a view of x 500 to 619 draws the same
    // picture as the same points alone.
    V xs(100000), ys(100000);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        xs[i] = static_cast<double>(i);
        ys[i] = static_cast<double>(i % 50) + 10;
    }
    x.minValue = 500;
    x.computeMinMaxUpdate(0, width - 1);
    curve(xs, ys);
    draw();
    const auto whole = ink();
    curve(V(xs.begin() + 480, xs.begin() + 640), V(ys.begin() + 480, ys.begin() + 640));
    draw();
    EXPECT_EQ(ink(), whole);
    EXPECT_FALSE(whole.empty());
}

// Values the drawing must survive (run under QV_SANITIZE after changing the drawing): every
// case draws without reading outside its values; the finite, visible ones still show.
TEST_F(cCurveDrawingFixture, HostileValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct cCase
    {
        const char* what;
        V xs, ys;
        std::int32_t lineStyle, symbol;
    };
    const cCase cases[] = {
        {"NaN and infinite x", {curveDrawingNaN, -inf, 10, inf, 20}, {10, 20, 30, 40, 50}, 0, 3},
        {"one point", {10}, {10}, 0, 1},
        {"two points", {10, 20}, {10, 20}, curveStyle::line_histogram, 9},
        {"huge values", {-1e300, 1e300, 1e308}, {1e300, -1e300, 5}, 0, 2},
        {"data points", {1, 2, 3}, {inf, -inf, curveDrawingNaN}, curveStyle::line_data_points, 0},
    };
    for (const cCase& c : cases) {
        curve(c.xs, c.ys, c.lineStyle, c.symbol);
        draw();
        SUCCEED() << c.what;
    }
    // Stale extremes: the cache claims x 0 to 1e9 for a curve of x 0 to 99.
    V xs(100), ys(100, 20);
    for (std::size_t i = 0; i < xs.size(); ++i)
        xs[i] = static_cast<double>(i);
    wxSinglePlotWidgetData& stale = curve(xs, ys);
    stale.setMaxX(1e9);
    stale.setMinX(-5e8);
    draw();
    EXPECT_FALSE(ink().empty());

    // 1e12 pixels per unit on x: the picture clamps, nothing wraps.
    x.setScale(1e12);
    x.computeMinMaxUpdate(0, width - 1);
    curve({0, 1e-12, 2e-12, 1}, {10, 20, 30, 40});
    draw();
    EXPECT_FALSE(ink().empty());
    x.setScale(1);
    x.computeMinMaxUpdate(0, width - 1);

    // A logarithmic y axis with values at or below 0.
    y.flagLogAxis = true;
    y.updateScaleForLogAxis(1, 1000, 0, height - 1);
    y.computeMinMaxUpdate(0, height - 1);
    curve({10, 20, 30, 40}, {-5, 0, 10, 100}, 0, 3);
    draw();
    EXPECT_FALSE(ink().empty());
}

TEST(PlotStartSearch, BisectionAndScan)
{
    const V xs = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    struct cCase
    {
        const char* what;
        std::size_t n;
        double lo, minX, maxX;
        std::size_t start;
    };
    const cCase cases[] = {
        {"inside from the first point", 10, -1, 0, 9, 0},
        {"middle", 10, 4.5, 0, 9, 3},
        {"exactly on a point", 10, 6, 0, 9, 4},
        {"beyond the end (the search stops short of the last two points)", 10, 50, 0, 9, 6},
        {"stale extremes", 10, 4.5, -1000, 1, 3},
        {"NaN extremes scan", 10, 4.5, curveDrawingNaN, 9, 4},
        {"two points scan", 2, 0.5, 0, 1, 0},
        {"one point", 1, 0.5, 0, 0, 0},
    };
    for (const cCase& c : cases) {
        const std::size_t start =
            plotStartSearch::increasingStart(xs.data(), c.n, c.lo, c.minX, c.maxX);
        EXPECT_LE(start, c.n == 0 ? 0 : c.n - 1) << c.what;
        // The start lies at or left of lo, and no more than two points before it.
        if (c.n > 0 && c.lo > xs[0]) {
            EXPECT_LE(xs[start], c.lo) << c.what;
        }
        EXPECT_EQ(start, c.start) << c.what;
    }
    EXPECT_EQ(plotStartSearch::linearStart(xs.data(), 10, 100.0), 0u);
    EXPECT_EQ(plotStartSearch::linearStart(xs.data(), 10, 0.0), 0u);
    EXPECT_EQ(plotStartSearch::linearStart(xs.data(), 10, 3.0), 2u);
}

}  // namespace plot_curve_drawing_test
