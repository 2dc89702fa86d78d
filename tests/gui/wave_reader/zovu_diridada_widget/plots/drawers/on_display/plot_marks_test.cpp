// Marks of a plotted curve in an inverted memory context (no antialiasing), read back pixel by
// pixel: symbol geometry, one mark per pixel, data points, histogram bars and the pass bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "../../../support/plot_picture_test_support.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/plot_drawer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_col_buffer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/surface_pixels.h"

namespace plot_marks_test
{

constexpr unsigned marksTestWhite = 0xFFFFFF;
constexpr unsigned marksTestInk = 0x000000;
using cMarksDrawer = wxPlotDrawer<double, unsigned long long, double>;

// 120 x 80 pixels, axes of one pixel per unit (plot pixel = value), plot rows from the bottom.
class cPlotMarksFixture : public plotPictureTest::cPlotCurvePictureFixture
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
        dc->initWithColour(marksTestWhite);
        dc->setDcBrushTransparent();
        unitAxes(width, height);
        record = std::make_unique<wxSinglePlotWidgetData>(settings, wxCurveDescription(), x, y);
        record->curveDescription.style.realColour = marksTestInk;
        record->curveDescription.style.realLineWidth = 1;
    }

    // Draws the marks of the points (xs[i], ys[i]) with a line style and a symbol over the
    // visible x range [xMin, xMax].
    void marks(const std::vector<double>& xs, const std::vector<double>& ys, std::int32_t lineStyle,
               std::int32_t symbol, double xMin = 0, double xMax = width - 1)
    {
        record->curveDescription.style.realLineStyle = lineStyle;
        record->curveDescription.style.realSymbol = symbol;
        dc->setDcPen(record->getCurrentRealSolidPen());
        cMarksDrawer drawer;
        drawer.begin(*dc, x, y, &buffer);
        record->safeDrawAllSymbols(drawer, *dc, false, xs.data(), nullptr, ys.data(),
                                   ys.data() + ys.size(), 0.0, double(height - 1), xMin, xMax, 1u,
                                   1u);
        EXPECT_TRUE(buffer.empty());
    }

    // Device pixels (column, screen row) with ink.
    std::set<std::pair<int, int>> ink()
    {
        std::set<std::pair<int, int>> lit;
        for (int c = 0; c < width; ++c)
            for (int r = 0; r < height; ++r)
                if (qvDrawTest::pixel(bitmap.getSurface(), c, r) != marksTestWhite)
                    lit.insert({c, r});
        return lit;
    }

    // The bounding box of the ink: left, top, right, bottom in device pixels.
    std::vector<int> inkBox()
    {
        std::vector<int> box = {width, height, -1, -1};
        for (const auto& [c, r] : ink()) {
            box[0] = std::min(box[0], c);
            box[1] = std::min(box[1], r);
            box[2] = std::max(box[2], c);
            box[3] = std::max(box[3], r);
        }
        return box;
    }
};

TEST_F(cPlotMarksFixture, SymbolGeometry)
{
    // One value at plot pixel (50, 30): device row y0 = 79 - 30 = 49.
    const int c = 50;
    const int y0 = height - 1 - 30;
    settings.symbolSize = 5;
    struct cCase
    {
        const char* what;
        std::int32_t symbol;
        std::vector<int> box;
    };
    const cCase cases[] = {
        // dRectangle(c - 5, y0 - 6, 11, 11): its outline covers x to x + 11.
        {"rectangle 11 x 11 at (c - 5, y0 - 6)",
         curveStyle::symbol_rectangles,
         {c - 5, y0 - 6, c + 6, y0 + 5}},
        // Radius 2 around the pixel corner (c, y0).
        {"circle of radius 2", curveStyle::symbol_circles, {c - 2, y0 - 2, c + 1, y0 + 1}},
        {"cross reaching 5", curveStyle::symbol_crosses, {c - 5, y0 - 5, c + 4, y0 + 4}},
    };
    for (const cCase& k : cases) {
        dc->initWithColour(marksTestWhite);
        marks({50}, {30}, curveStyle::line_solid, k.symbol);
        EXPECT_EQ(inkBox(), k.box) << k.what;
    }
    dc->initWithColour(marksTestWhite);
    marks({50}, {30}, curveStyle::line_solid, curveStyle::symbol_rectangles);
    const auto lit = ink();
    EXPECT_TRUE(lit.count({c - 5, y0 - 6}) && lit.count({c + 6, y0 + 5}));
    EXPECT_FALSE(lit.count({c, y0}));  // an outline: the transparent brush leaves it hollow

    dc->initWithColour(marksTestWhite);
    marks({50}, {30}, curveStyle::line_solid, curveStyle::symbol_automatic);
    EXPECT_TRUE(ink().empty());

    // Sizes outside 0 to 64 are limited: a huge one stays inside the buffer's rows (its
    // margin admits far-off values), a negative one marks the pixel alone.
    settings.symbolSize = 200;
    dc->initWithColour(marksTestWhite);
    marks({50, 60}, {30, -150}, curveStyle::line_solid, curveStyle::symbol_rectangles);
    // Size 64: only the right edge (c + 65) of the first square is in the picture; the
    // second value lies below the margin of 64.
    EXPECT_EQ(inkBox(), (std::vector<int>{c + 65, 0, c + 65, height - 1}));
    settings.symbolSize = -5;
    dc->initWithColour(marksTestWhite);
    marks({50}, {30}, curveStyle::line_solid, curveStyle::symbol_crosses);
    EXPECT_LE(ink().size(), 1u);
}

TEST_F(cPlotMarksFixture, OneMarkPerPixelAndPassBounds)
{
    // Data points of a 1-pixel pen: each mark is its pixel.
    // Many values on two pixels of column 10, one on column 12, a return to column 10 and a
    // NaN; the values after the first x beyond xMax = 40 get no mark.
    const std::vector<double> xs = {10, 10.2, 10.5, 10.9, 12, 10, 11, 41, 20};
    const std::vector<double> ys = {5, 5.5, 7, 5.9, 8, 9, std::nan(""), 3, 3};
    marks(xs, ys, curveStyle::line_data_points, curveStyle::symbol_none, 0, 40);
    const std::set<std::pair<int, int>> expected = {
        {10, 79 - 5}, {10, 79 - 7}, {12, 79 - 8}, {10, 79 - 9}};
    EXPECT_EQ(ink(), expected);

    // Leading values left of xMin and then right of xMax are skipped.
    dc->initWithColour(marksTestWhite);
    marks({1, 2, 90, 95, 30, 31}, {4, 4, 4, 4, 6, 6}, curveStyle::line_data_points,
          curveStyle::symbol_none, 20, 40);
    EXPECT_EQ(ink(), (std::set<std::pair<int, int>>{{30, 79 - 6}, {31, 79 - 6}}));
}

TEST_F(cPlotMarksFixture, DataPointsAndHistograms)
{
    marks({3, 4, 5}, {10, 11, 12}, curveStyle::line_data_points, curveStyle::symbol_none);
    EXPECT_EQ(ink(), (std::set<std::pair<int, int>>{{3, 69}, {4, 68}, {5, 67}}));

    // A highlighted part of width 1 gets filled dots of radius 1; the brush is transparent
    // again afterwards.
    dc->initWithColour(marksTestWhite);
    record->flagHighlightPass = record->flagRealHighlighted = true;
    marks({40}, {40}, curveStyle::line_data_points, curveStyle::symbol_none);
    record->flagHighlightPass = record->flagRealHighlighted = false;
    const std::vector<int> dot = inkBox();
    EXPECT_GE(dot[0], 39);
    EXPECT_GE(dot[1], 38);
    EXPECT_LE(dot[2], 41);
    EXPECT_LE(dot[3], 40);
    EXPECT_EQ(ink().count({40, 39}), 1u);  // filled through the centre
    EXPECT_EQ(dc->getDcPenWidth(), 1u);

    // Rows 40, 70 and 55 in one column: one bar from the baseline (row 0) to row 70.
    dc->initWithColour(marksTestWhite);
    marks({20, 20.3, 20.6, 30, 50}, {40, 70, 55, 500, -20}, curveStyle::line_histogram,
          curveStyle::symbol_none);
    std::set<int> rows20, rows30, rows50;
    for (const auto& [c, r] : ink()) {
        if (c == 20)
            rows20.insert(79 - r);
        else if (c == 30)
            rows30.insert(79 - r);
        else if (c == 50)
            rows50.insert(79 - r);
        else
            ADD_FAILURE() << "ink in column " << c;
    }
    ASSERT_FALSE(rows20.empty());
    EXPECT_EQ(*rows20.begin(), 0);
    EXPECT_EQ(*rows20.rbegin(), 70);
    EXPECT_EQ(rows20.size(), 71u);
    ASSERT_FALSE(rows30.empty());  // above the view: up past the top of the picture
    EXPECT_EQ(*rows30.rbegin(), 79);
    EXPECT_TRUE(rows50.empty());  // below the visible minimum: no bar
}

TEST(PlotMarksColumnBuffer, RowsOutsideAreDroppedAndFlushesEmpty)
{
    wxPlotDrawerColBuffer buffer;
    buffer.resize(79, 0);
    EXPECT_EQ(buffer.rowOffset, 100);
    EXPECT_EQ(buffer.marks.size(), 279u);  // rows -100 to 178
    EXPECT_TRUE(buffer.empty());
    for (int row : {-101, 179, 2000000000, -2000000000})
        buffer.insert(row);
    EXPECT_TRUE(buffer.empty());
    buffer.insert(-100);
    buffer.insert(178);
    buffer.insert(5);
    EXPECT_EQ(buffer.lowestMark, 0);
    EXPECT_EQ(buffer.highestMark, 278);
    buffer.clear();
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(std::count(buffer.marks.begin(), buffer.marks.end(), true), 0);
}

}  // namespace plot_marks_test
