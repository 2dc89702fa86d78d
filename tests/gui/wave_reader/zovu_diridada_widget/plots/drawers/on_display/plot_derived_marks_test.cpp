// Marks through a complex view (the derived drawer): each element, two components, is
// converted before it is marked; an element whose first component is NaN gets no mark. Read
// back from an inverted memory context (no antialiasing).
#include <gtest/gtest.h>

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

namespace plot_derived_marks_test
{

constexpr unsigned derivedMarksWhite = 0xFFFFFF;
namespace derived = qv3::derivedCurveFunction;

// 120 x 80 pixels, one pixel per unit.
class cDerivedMarksFixture : public plotPictureTest::cPlotCurvePictureFixture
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
        record = std::make_unique<wxSinglePlotWidgetData>(settings, wxCurveDescription(), x, y);
        record->curveDescription.style.realColour = 0x000000;
        record->curveDescription.style.realLineWidth = 1;
    }

    // The marks of the elements (two Y each) seen through view; plot pixels (column, row from
    // the bottom) with ink.
    template <typename Y>
    std::set<std::pair<int, int>>
    marks(const std::vector<double>& xs, const std::vector<Y>& elements,
          derived::complex_data_conversion_type view, std::int32_t lineStyle, std::int32_t symbol)
    {
        dc->initWithColour(derivedMarksWhite);
        dc->setDcBrushTransparent();
        record->curveDescription.style.realLineStyle = lineStyle;
        record->curveDescription.style.realSymbol = symbol;
        dc->setDcPen(record->getCurrentRealSolidPen());
        wxPlotDrawerDerived<double, unsigned long long, Y> drawer;
        drawer.begin(*dc, x, y, &buffer);
        drawer.conversion = view;
        record->safeDrawAllSymbols(drawer, *dc, false, xs.data(), nullptr, elements.data(),
                                   elements.data() + elements.size(), 0.0, double(height - 1), 0.0,
                                   double(width - 1), 1u, 2u);
        return inkedPixels(derivedMarksWhite);
    }

    // The same through the plain drawer over real values.
    std::set<std::pair<int, int>> plainMarks(const std::vector<double>& xs,
                                             const std::vector<double>& ys, std::int32_t symbol)
    {
        dc->initWithColour(derivedMarksWhite);
        dc->setDcBrushTransparent();
        record->curveDescription.style.realLineStyle = 0;
        record->curveDescription.style.realSymbol = symbol;
        dc->setDcPen(record->getCurrentRealSolidPen());
        wxPlotDrawer<double, unsigned long long, double> drawer;
        drawer.begin(*dc, x, y, &buffer);
        record->safeDrawAllSymbols(drawer, *dc, false, xs.data(), nullptr, ys.data(),
                                   ys.data() + ys.size(), 0.0, double(height - 1), 0.0,
                                   double(width - 1), 1u, 1u);
        return inkedPixels(derivedMarksWhite);
    }
};

TEST_F(cDerivedMarksFixture, ElementsAreConvertedBeforeTheyAreMarked)
{
    const std::vector<double> xs = {20, 40, 60, 80};
    const double nan = std::nan("");
    // Magnitudes 50, (skipped), 30, 10; imaginary parts 40, 1, 30, 8.
    const std::vector<double> elements = {30, 40, nan, 1, 0, 30, 6, 8};
    using P = std::set<std::pair<int, int>>;
    EXPECT_EQ(marks(xs, elements, derived::conversion_magnitude, curveStyle::line_data_points, 0),
              (P{{20, 50}, {60, 30}, {80, 10}}));
    EXPECT_EQ(marks(xs, elements, derived::conversion_imaginary, curveStyle::line_data_points, 0),
              (P{{20, 40}, {60, 30}, {80, 8}}));
    // Single precision elements take the same route.
    const std::vector<float> floats(elements.begin(), elements.end());
    EXPECT_EQ(marks(xs, floats, derived::conversion_magnitude, curveStyle::line_data_points, 0),
              (P{{20, 50}, {60, 30}, {80, 10}}));

    // Histogram bars (symbol 9) reach the converted values: one bar per column, from the
    // bottom of the plot to the value.
    const P bars =
        marks(xs, elements, derived::conversion_magnitude, 0, curveStyle::symbol_histogram);
    std::set<int> columns;
    for (const auto& [c, r] : bars)
        columns.insert(c);
    EXPECT_EQ(columns, (std::set<int>{20, 60, 80}));
    for (const auto& [column, top] : {std::pair{20, 50}, std::pair{60, 30}, std::pair{80, 10}}) {
        EXPECT_TRUE(bars.count({column, top})) << column;
        EXPECT_FALSE(bars.count({column, top + 1})) << column;
    }

    // Every symbol equals the plain drawer's mark of the converted values.
    settings.symbolSize = 3;
    for (std::int32_t symbol = curveStyle::symbol_crosses; symbol <= curveStyle::symbol_histogram;
         ++symbol) {
        const P seen = marks(xs, elements, derived::conversion_magnitude, 0, symbol);
        EXPECT_EQ(seen, plainMarks({20, 60, 80}, {50, 30, 10}, symbol)) << symbol;
        EXPECT_FALSE(seen.empty()) << symbol;
    }
}

}  // namespace plot_derived_marks_test
