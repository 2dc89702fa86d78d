// Annotations of a plotted curve drawn with the auxiliary curve an interpolation annotation
// owns: drawn by the record dressed as that curve, left out without a curve index, left to
// the highlight layer for a highlighted part, and the record's state put back afterwards;
// an auxiliary curve defined by an equation is sampled over the visible x range first.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../../../support/curve_description_test_support.h"
#include "../../../support/plot_picture_test_support.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_col_buffer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context_inverted.h"
#include "wave_parser/curves/model/curve_arrays.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/expressions/language/waveform_expression_parser.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/surface_pixels.h"

namespace annotation_auxiliary_curve_test
{

namespace spwa = singlePlotWidgetAnnotations;
constexpr unsigned auxiliaryWhite = 0xFFFFFF;
constexpr unsigned auxiliaryInk = 0x0000FF;

// 120 x 80 pixels, one pixel per unit; the plotted curve is flat at 70, the auxiliary curve
// of the result section the diagonal from (0, 0) to (119, 79).
class cAuxiliaryCurveFixture : public plotPictureTest::cPlotCurvePictureFixture
{
protected:
    static constexpr int width = 120;
    static constexpr int height = 80;

    void SetUp() override
    {
        cPlotCurvePictureFixture::SetUp();
        if (HasFatalFailure())
            return;
        settings.annotationFont = "DejaVu Sans 9";
        openPicture(width, height);
        unitAxes(width, height);

        qv3::cCurvePlotDataSection& plotted = data.inMemory("plotted", "/nonexistent/aux.csv");
        data.addMemorySweep(plotted, "time", {0, 119});
        const unsigned index = data.addMemoryCurve(plotted, "v", {70, 70});
        results = &data.inMemory("results", "/nonexistent/results.csv");
        auxiliaryIndex = data.addParameterizedCurve(*results, "fit", {0, 119}, {0, 79});
        wxCurveStyle style;
        style.realColour = auxiliaryInk;
        style.realSymbol = curveStyle::symbol_diamonds;
        record = std::make_unique<wxSinglePlotWidgetData>(
            settings, wxCurveDescription(&plotted, index, style), x, y);
        record->computeDerivedMinMaxValuesIfNecessary(false);
        // Interpolation points at the left, far from the column the tests look at.
        spwa::wxAnnotation fit(spwa::annotation_linear_interpolation, {0, 0, 0, 5, 70, 15, 70},
                               qv3::cQvString(""));
        fit.setCurveIndex(auxiliaryIndex);
        record->annotatePermanent(false, fit);
        white();
    }

    void white()
    {
        dc->initWithColour(auxiliaryWhite);
        dc->setDcBrushTransparent();
    }

    // Ink near the diagonal at column 100 (row 66).
    bool diagonalDrawn()
    {
        for (int row = 60; row <= 72; ++row)
            if (plotPixel(100, row) != auxiliaryWhite)
                return true;
        return false;
    }

    // The display state drawAssociatedCurve changes.
    struct cState
    {
        std::vector<std::uint32_t> words;
        std::vector<double> extremes;
        const wxSinglePlotWidgetAxis* realY;
        const wxSinglePlotWidgetAxis* imagY;
        bool operator==(const cState&) const = default;
    };
    cState state() const
    {
        const wxCurveStyle& s = record->curveDescription.style;
        return {{s.realColour, s.imagColour, std::uint32_t(s.realLineWidth),
                 std::uint32_t(s.imagLineWidth), std::uint32_t(s.realLineStyle),
                 std::uint32_t(s.imagLineStyle), std::uint32_t(s.realSymbol),
                 std::uint32_t(s.imagSymbol), record->realConversion, record->imagConversion,
                 record->flagRealSelected, record->flagRealHighlighted, record->flagImagSelected,
                 record->flagImagHighlighted, record->flagHighlightPass},
                record->extremeValues,
                record->realYAxis,
                record->imagYAxis};
    }

    curveDescriptionTest::cSections data;
    qv3::cCurvePlotDataSection* results = nullptr;
    unsigned auxiliaryIndex = 0;
};

TEST_F(cAuxiliaryCurveFixture, AuxiliaryCurveIsDrawnAndTheStateComesBack)
{
    const cState before = state();
    record->drawAnnotations(*dc, results, 1000, buffer);
    EXPECT_TRUE(diagonalDrawn());
    EXPECT_EQ(plotPixel(100, 66), auxiliaryInk) << "in the part's colour, solid, without symbols";
    EXPECT_TRUE(state() == before);

    // No curve index (-1), or no result section: markers only.
    white();
    record->drawAnnotations(*dc, nullptr, 1000, buffer);
    EXPECT_FALSE(diagonalDrawn());
    record->realAnnotations[0].setCurveIndex(0xFFFFFFFFu);
    white();
    record->drawAnnotations(*dc, results, 1000, buffer);
    EXPECT_FALSE(diagonalDrawn());
}

TEST_F(cAuxiliaryCurveFixture, HighlightedPartsAreLeftToTheHighlightLayer)
{
    record->flagRealHighlighted = true;
    record->drawAnnotations(*dc, results, 1000, buffer);
    EXPECT_FALSE(diagonalDrawn());
    record->drawHighLightedAnnotations(*dc, results, 1000, buffer);
    EXPECT_TRUE(diagonalDrawn());
    EXPECT_TRUE(record->flagRealHighlighted);
    EXPECT_FALSE(record->flagHighlightPass);
}

// The x values of a curve (parameterized layout), empty without values.
std::vector<double> auxiliaryXs(qv3::cCurvePlotVariable& curve)
{
    qv3::cCurveArrays a;
    curve.computeDataVectorsParameterized(a);
    return a.xD != nullptr ? std::vector<double>(a.xD, a.xD + a.count) : std::vector<double>();
}

// An auxiliary curve defined by an equation (no values yet) is sampled over the visible x
// range before it is drawn; forced, over the x axis' bounding box; a curve of values is
// left alone.
TEST_F(cAuxiliaryCurveFixture, AlgebraicAuxiliaryCurveIsSampledOverTheVisibleRange)
{
    const std::string text = "line = t*2/3";
    qv3::cWaveformExpression expression;
    ASSERT_TRUE(qv3::cWaveformExpressionParser().parseString(text, expression));
    unsigned line = 0;
    ASSERT_TRUE(results->defineOrUpdateAlgebraicCurve(data.container, text, expression, line));
    qv3::cCurvePlotVariable& curve = results->mVariables[line];
    ASSERT_TRUE(qv3::cPostProcessCurveDescription(results, line).checkIsAlgebraicCurve());
    EXPECT_TRUE(auxiliaryXs(curve).empty());
    record->realAnnotations[0].setCurveIndex(line);
    const cState before = state();
    record->drawAnnotations(*dc, results, 1000, buffer);
    EXPECT_TRUE(diagonalDrawn()) << "the line through (100, 66.7)";
    EXPECT_TRUE(state() == before);
    const std::vector<double> visible = auxiliaryXs(curve);
    ASSERT_FALSE(visible.empty());
    EXPECT_EQ(visible.front(), x.labelMinValue);
    EXPECT_EQ(visible.back(), x.labelMaxValue);

    x.boundingBoxMin = -500;
    x.boundingBoxMax = 1000;
    qv3::cPostProcessCurveDescription reference(results, line);
    EXPECT_TRUE(record->updateAlgebraicCurveImpl(curve, reference, true));
    const std::vector<double> whole = auxiliaryXs(curve);
    ASSERT_FALSE(whole.empty());
    EXPECT_EQ(whole.front(), -500);
    EXPECT_EQ(whole.back(), 1000);

    qv3::cPostProcessCurveDescription values(results, auxiliaryIndex);
    EXPECT_FALSE(
        record->updateAlgebraicCurveImpl(results->mVariables[auxiliaryIndex], values, true));
    EXPECT_FALSE(record->updateAlgebraicCurve()) << "the plotted curve holds values";
}

}  // namespace annotation_auxiliary_curve_test
