// The ruler slots of a plotted curve drawn into an inverted memory context (no antialiasing),
// read back: each ruler draws its own slot of each part, on the part's y axis and in the
// part's colour; the highlight layer draws only the slots of highlighted parts or slots, in
// the highlight colour and wider; cleared slots, hidden parts and rulers past the second draw
// nothing.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "../../../support/plot_picture_test_support.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/single_plot_widget_annotation.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_col_buffer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/surface_pixels.h"

namespace ruler_slots_drawing_test
{

using singlePlotWidgetAnnotations::annotation_type;
using singlePlotWidgetAnnotations::wxAnnotation;
constexpr unsigned rulerSlotsWhite = 0xFFFFFF;
constexpr unsigned rulerSlotsReal = 0x0000FF;
constexpr unsigned rulerSlotsImag = 0xFF0000;

// 200 x 120 pixels; x and the real y axis one pixel per unit, the imaginary y axis two units
// per pixel.
class cRulerSlotsFixture : public plotPictureTest::cPlotCurvePictureFixture
{
protected:
    static constexpr int width = 200;
    static constexpr int height = 120;

    void SetUp() override
    {
        cPlotCurvePictureFixture::SetUp();
        if (HasFatalFailure())
            return;
        openPicture(width, height);
        unitAxes(width, height);
        linearAxis(y2, 2 * (height - 1), height - 1, 0.5);
        record = std::make_unique<wxSinglePlotWidgetData>(settings, wxCurveDescription(), x, y);
        record->curveDescription.style.realColour = rulerSlotsReal;
        record->curveDescription.style.imagColour = rulerSlotsImag;
        record->imagYAxis = &y2;
        // Ruler 0: real point (50, 40), imaginary point (50, 180) (row 90); ruler 1: real
        // point (150, 40).
        wxAnnotation a(annotation_type(2), {50, 40}, qv3::cQvString(""));
        record->createRulerAnnotation(false, 0, a);
        wxAnnotation b(annotation_type(2), {50, 180}, qv3::cQvString(""));
        record->createRulerAnnotation(true, 0, b);
        wxAnnotation c(annotation_type(2), {150, 40}, qv3::cQvString(""));
        record->createRulerAnnotation(false, 1, c);
    }

    void clear()
    {
        dc->initWithColour(rulerSlotsWhite);
        dc->setDcBrushTransparent();
    }

    // Ink by colour: the plot pixels (column, row from the bottom) of each colour.
    std::map<unsigned, std::set<std::pair<int, int>>> ink()
    {
        std::map<unsigned, std::set<std::pair<int, int>>> lit;
        for (int c = 0; c < width; ++c)
            for (int r = 0; r < height; ++r) {
                const unsigned p = qvDrawTest::pixel(bitmap.getSurface(), c, r);
                if (p != rulerSlotsWhite)
                    lit[p].insert({c, height - 1 - r});
            }
        return lit;
    }

    // Whether every pixel lies within d of (c, r) and one lies on the point's row or column.
    static bool around(const std::set<std::pair<int, int>>& pixels, int c, int r, int d)
    {
        bool near = false;
        for (const auto& [pc, pr] : pixels) {
            if (std::abs(pc - c) > d || std::abs(pr - r) > d)
                return false;
            near = near || pc == c || pr == r;
        }
        return !pixels.empty() && near;
    }

    wxSinglePlotWidgetAxis y2{settings};
};

TEST_F(cRulerSlotsFixture, EachRulerDrawsItsSlotsOnTheirPartsAxes)
{
    clear();
    record->drawRulerAnnotations(*dc, 0, buffer);
    auto lit = ink();
    ASSERT_EQ(lit.size(), 2u);
    EXPECT_TRUE(around(lit[rulerSlotsReal], 50, 40, 4));
    EXPECT_TRUE(around(lit[rulerSlotsImag], 50, 90, 4));

    clear();
    record->drawRulerAnnotations(*dc, 1, buffer);
    lit = ink();
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_TRUE(around(lit[rulerSlotsReal], 150, 40, 4));

    // No third ruler; a cleared ruler and a hidden part draw nothing.
    clear();
    record->drawRulerAnnotations(*dc, 2, buffer);
    EXPECT_TRUE(ink().empty());
    record->realConversion = qv3::derivedCurveFunction::conversion_none;
    record->drawRulerAnnotations(*dc, 1, buffer);
    EXPECT_TRUE(ink().empty());
    record->realConversion = qv3::derivedCurveFunction::conversion_real;
    record->clearRulerAnnotations(0);
    record->drawRulerAnnotations(*dc, 0, buffer);
    EXPECT_TRUE(ink().empty());
}

TEST_F(cRulerSlotsFixture, HighlightLayerDrawsHighlightedSlotsOnly)
{
    clear();
    record->drawHighlightedRulerAnnotations(*dc, 0, buffer);
    EXPECT_TRUE(ink().empty()) << "nothing highlighted";

    clear();
    record->drawRulerAnnotations(*dc, 0, buffer);
    const std::size_t plainReal = ink()[rulerSlotsReal].size();

    // The real part highlighted: its slot in the highlight colour, wider; the imaginary
    // slot stays off this layer.
    settings.flagUseHighlightLineColor = true;
    record->flagRealHighlighted = true;
    clear();
    record->drawHighlightedRulerAnnotations(*dc, 0, buffer);
    auto lit = ink();
    ASSERT_EQ(lit.size(), 1u);
    const unsigned highlight = lit.begin()->first;
    EXPECT_NE(highlight, rulerSlotsReal);
    EXPECT_NE(highlight, rulerSlotsImag);
    EXPECT_TRUE(around(lit[highlight], 50, 40, 6));
    EXPECT_GT(lit[highlight].size(), plainReal);
    EXPECT_FALSE(record->flagHighlightPass) << "the layer resets the pass flag";

    // A highlighted slot of a part that is not highlighted is drawn too.
    record->flagRealHighlighted = false;
    record->imagRulerAnnotations[0].flagHighlighted = true;
    clear();
    record->drawHighlightedRulerAnnotations(*dc, 0, buffer);
    lit = ink();
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_TRUE(around(lit.begin()->second, 50, 90, 6));
}

}  // namespace ruler_slots_drawing_test
