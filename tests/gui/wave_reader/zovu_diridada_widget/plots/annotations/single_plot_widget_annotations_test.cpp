// The curve annotation set without a display: pens per part and pass, the annotation lists
// with their global numbering and ruler slots, hit tests, mandatory points, the extreme
// cache over a curve held in memory and the saved state.
#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/single_plot_widget_annotations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "../../support/curve_description_test_support.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"

namespace single_plot_widget_annotations_test
{

using singlePlotWidgetAnnotations::annotation_type;
using singlePlotWidgetAnnotations::wxAnnotation;
using V = std::vector<double>;
namespace derived = qv3::derivedCurveFunction;

wxAnnotation annotationSetRecord(unsigned kind, const V& values, const std::string& text = "t")
{
    wxAnnotation a(annotation_type(kind), values, qv3::cQvString(text));
    a.textWidth = 20;
    a.textHeight = 10;
    return a;
}

// Axes of 10 pixels per unit from 0; a grey solid real pen of width 2, a dotted imaginary one.
class cAnnotationSetFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (wxSinglePlotWidgetAxis* axis : {&x, &y, &y2}) {
            axis->minValue = 0;
            axis->originPixel = 0;
            axis->setScale(10);
            axis->maxValue = 100;
            axis->computeMinMaxUpdate(0, 1000);
        }
        description.style.realColour = 0x00112233;
        description.style.realLineWidth = 2;
        description.style.imagColour = 0x00445566;
        description.style.imagLineStyle = curveStyle::line_dotted;
    }

    wxSinglePlotWidgetAnnotations makeSet()
    {
        return wxSinglePlotWidgetAnnotations(settings, description, x, y);
    }

    wxZovuDiridadaConfiguration settings;
    wxSinglePlotWidgetAxis x{settings};
    wxSinglePlotWidgetAxis y{settings};
    wxSinglePlotWidgetAxis y2{settings};
    wxCurveDescription description;
};

bool annotationSetSamePen(const qvDrawContext::cQvPen& a, const qvDrawContext::cQvPen& b)
{
    return a.colour == b.colour && a.width == b.width && a.extraWidth == b.extraWidth &&
           a.style == b.style;
}

TEST_F(cAnnotationSetFixture, PensPerPartAndPass)
{
    const qvDrawContext::cQvPen invisible{0x00FFFFFF, 1, 0, qvDrawContext::transparent};
    const qvDrawContext::cQvPen real{0x00112233, 2, 0, qvDrawContext::solid};
    const qvDrawContext::cQvPen imag{0x00445566, 1, 0, qvDrawContext::dotted};
    const unsigned highlight = 0xFF0CA2F8;
    struct cCase
    {
        const char* what;
        bool imaginary;
        derived::complex_data_conversion_type view;
        bool highlightPass, colorizationPass, highlighted, useHighlightColour;
        qvDrawContext::cQvPen expected;
    };
    const cCase cases[] = {
        {"plain real", false, derived::conversion_real, false, false, false, true, real},
        {"plain imaginary", true, derived::conversion_imaginary, false, false, false, true, imag},
        {"hidden part", false, derived::conversion_none, false, false, true, true, invisible},
        {"hidden in the highlight pass", true, derived::conversion_none, true, false, true, true,
         invisible},
        {"highlight pass, not highlighted", false, derived::conversion_real, true, false, false,
         true, invisible},
        {"highlight pass, highlighted",
         true,
         derived::conversion_imaginary,
         true,
         false,
         true,
         true,
         {highlight, 1, 2, qvDrawContext::dotted}},
        {"highlighted without the highlight colour",
         false,
         derived::conversion_magnitude,
         true,
         false,
         true,
         false,
         {0x00112233, 2, 2, qvDrawContext::solid}},
        {"highlighted outside the pass draws plainly", false, derived::conversion_real, false,
         false, true, true, real},
    };
    for (const cCase& c : cases) {
        wxSinglePlotWidgetAnnotations set = makeSet();
        settings.flagUseHighlightLineColor = c.useHighlightColour;
        (c.imaginary ? set.imagConversion : set.realConversion) = c.view;
        set.flagHighlightPass = c.highlightPass;
        set.flagColorizationPass = c.colorizationPass;
        (c.imaginary ? set.flagImagHighlighted : set.flagRealHighlighted) = c.highlighted;
        const qvDrawContext::cQvPen pen =
            c.imaginary ? set.getCurrentImagPen() : set.getCurrentRealPen();
        EXPECT_TRUE(annotationSetSamePen(pen, c.expected))
            << c.what << ": " << std::hex << pen.colour << std::dec << " " << pen.width << " "
            << pen.extraWidth << " " << pen.style;
    }
    settings.flagUseHighlightLineColor = true;

    wxSinglePlotWidgetAnnotations set = makeSet();
    EXPECT_EQ(set.getCurrentImagSolidPen().style, qvDrawContext::solid);
    set.imagConversion = derived::conversion_none;
    EXPECT_TRUE(annotationSetSamePen(set.getCurrentImagSolidPen(), invisible));
    set.flagRealHighlighted = true;
    EXPECT_EQ(set.getRealPenHighlightedOrNot().colour, highlight);
    EXPECT_EQ(set.getRealPenHighlightedOrNot().extraWidth, 2u);
    EXPECT_EQ(set.getImagPenHighlightedOrNot().colour, 0x00445566u);
}

TEST_F(cAnnotationSetFixture, ViewsShapesAndSelection)
{
    wxSinglePlotWidgetAnnotations set = makeSet();
    EXPECT_TRUE(std::isnan(set.getMinX()));
    EXPECT_EQ(set.getMinXIndex(), 0u);
    set.setMinX(1);
    EXPECT_TRUE(std::isnan(set.getMinX()));
    EXPECT_FALSE(set.curveNeedsConversion());

    set.extremeValues.assign(6, 1.0);
    set.extremeIndices.assign(6, 1u);
    set.flagRealSelected = set.flagRealHighlighted = true;
    set.setRealConversion(derived::conversion_none);  // hiding keeps flags and cache
    EXPECT_TRUE(set.flagRealHighlighted);
    EXPECT_EQ(set.getMaxX(), 1.0);
    set.setRealConversion(derived::conversion_real);
    EXPECT_FALSE(set.flagRealHighlighted);
    EXPECT_FALSE(set.flagRealSelected);
    EXPECT_TRUE(std::isnan(set.getMaxX()));
    set.setRealConversion(derived::conversion_magnitude);
    EXPECT_TRUE(set.curveNeedsConversion());

    struct cCase
    {
        std::int32_t lineStyle, symbol;
        bool line, symbolShown;
    };
    const cCase cases[] = {
        {curveStyle::line_solid, curveStyle::symbol_none, true, false},
        {curveStyle::line_none, curveStyle::symbol_none, false, false},
        {curveStyle::line_data_points, curveStyle::symbol_none, false, true},
        {curveStyle::line_histogram, curveStyle::symbol_none, false, true},
        {curveStyle::line_dotted, 3, true, true},
    };
    for (const cCase& c : cases) {
        set.curveDescription.style.realLineStyle = c.lineStyle;
        set.curveDescription.style.realSymbol = c.symbol;
        EXPECT_EQ(set.checkRealLineIsShown(), c.line) << c.lineStyle;
        EXPECT_EQ(set.checkRealSymbolIsShown(), c.symbolShown) << c.lineStyle;
    }
    set.flagImagSelected = set.flagColorizationPass = true;
    set.clearSelection();
    EXPECT_FALSE(set.flagImagSelected || set.flagColorizationPass);
}

TEST_F(cAnnotationSetFixture, ListsNumberingAndRulerSlots)
{
    wxSinglePlotWidgetAnnotations set = makeSet();
    set.annotatePoint(false, {1, 2}, "r0");
    set.annotatePoint(false, {1, 2}, "r0");  // no merge for points placed by the pointer
    EXPECT_EQ(set.realAnnotations.size(), 2u);
    for (const char* text : {"i0", "i1", "i2"})
        set.annotatePoint(true, {3, 4}, text);
    EXPECT_EQ(set.getNumberOfAnnotations(), 5u);
    ASSERT_NE(set.getAnnotationPtr(4), nullptr);
    EXPECT_EQ(set.getAnnotationPtr(4)->text, qv3::cQvString("i2"));
    EXPECT_EQ(set.getAnnotationPtr(5), nullptr);  // no slots yet

    wxAnnotation onRuler = annotationSetRecord(2, {5, 6}, "ruler");
    set.realRulerAnnotations.resize(2);
    set.realRulerAnnotations[1].flagHighlighted = true;
    set.createRulerAnnotation(false, 1, onRuler);
    EXPECT_TRUE(onRuler.flagHighlighted);  // the slot's highlight survives its update
    ASSERT_EQ(set.realRulerAnnotations.size(), 2u);
    EXPECT_EQ(set.realRulerAnnotations[0].annotationType, 0u);
    EXPECT_EQ(set.getAnnotationPtr(6)->text, qv3::cQvString("ruler"));
    EXPECT_EQ(set.getAnnotationPtr(9), nullptr);
    set.createRulerAnnotation(true, 2, onRuler);  // no ruler 2: slots appear, stay empty
    EXPECT_EQ(set.imagRulerAnnotations.size(), 2u);
    ASSERT_NE(set.getAnnotationPtr(8), nullptr);
    EXPECT_EQ(set.getAnnotationPtr(8)->annotationType, 0u);
    EXPECT_EQ(set.getAnnotationPtr(9), nullptr);
    EXPECT_EQ(set.getNumberOfPendingAnnotations(), 6u);

    set.removeAnnotation(1);  // the second real record: later numbers move down
    EXPECT_EQ(set.getAnnotationPtr(1)->text, qv3::cQvString("i0"));
    set.removeAnnotation(100);
    EXPECT_EQ(set.getNumberOfAnnotations(), 4u);

    set.makePermanent();
    EXPECT_EQ(set.realRulerAnnotations[1].annotationType, 0u);
    ASSERT_EQ(set.realAnnotations.size(), 2u);
    EXPECT_EQ(set.realAnnotations[1].text, qv3::cQvString("ruler"));
    EXPECT_TRUE(set.realAnnotations[1].flagPermanent);
    EXPECT_EQ(set.getNumberOfPendingAnnotations(), 0u);
    EXPECT_FALSE(set.clearAnnotations(false));
    EXPECT_TRUE(set.clearHighLightingOnAnnotations());
    EXPECT_FALSE(set.clearHighLightingOnAnnotations());
    EXPECT_TRUE(set.clearAnnotations(true));
    EXPECT_EQ(set.getNumberOfAnnotations(), 0u);
    EXPECT_FALSE(set.clearAnnotations(true));
}

TEST_F(cAnnotationSetFixture, MergingAndClearing)
{
    wxSinglePlotWidgetAnnotations set = makeSet();
    const wxAnnotation point = annotationSetRecord(2, {5, 1});
    wxAnnotation* first = set.annotate(false, point);
    wxAnnotation shifted = point;
    shifted.values = {5, 1, 30, 30};  // the shift is not compared
    shifted.flagPermanent = true;
    EXPECT_EQ(set.annotate(false, shifted), first);
    EXPECT_EQ(set.realAnnotations.size(), 1u);
    EXPECT_TRUE(first->flagPermanent);
    set.annotate(false, point);  // flags are only ever set
    EXPECT_TRUE(set.realAnnotations[0].flagPermanent);

    set.clearAnnotation(false, point, false);
    EXPECT_EQ(set.realAnnotations.size(), 1u);
    set.clearAnnotation(false, point, true);
    EXPECT_TRUE(set.realAnnotations.empty());

    const std::vector<wxAnnotation> list = {annotationSetRecord(2, {1, 1}),
                                            annotationSetRecord(2, {2, 2})};
    std::vector<wxAnnotation> kept = list;
    kept[1].flagPermanent = true;
    set.annotatePermanent(true, kept);
    ASSERT_EQ(set.imagAnnotations.size(), 1u);
    set.annotate(true, list[0]);
    EXPECT_TRUE(set.clearAnnotations(false));
    ASSERT_EQ(set.imagAnnotations.size(), 1u);
    EXPECT_EQ(set.imagAnnotations[0].values[0], 2);
    EXPECT_TRUE(set.annotatePermanent(false, list[0])->flagPermanent);
}

TEST_F(cAnnotationSetFixture, HitTestsAndBoxes)
{
    wxSinglePlotWidgetAnnotations set = makeSet();
    set.imagYAxis = &y2;
    set.annotate(false, annotationSetRecord(2, {1, 2}, "a"));    // box 13..33 x 15..25
    set.annotate(false, annotationSetRecord(2, {1.5, 2}, "b"));  // box 18..38, overlapping
    set.annotate(true, annotationSetRecord(2, {5, 5}, "c"));     // box 53..73 x 45..55
    unsigned n = 99;
    bool imaginary = true;
    EXPECT_TRUE(set.checkIsInAnnotationBBox(20, 20, n, imaginary));
    EXPECT_EQ(n, 1u);  // the later record wins
    EXPECT_FALSE(imaginary);
    EXPECT_TRUE(set.checkIsInAnnotationBBox(60, 50, n, imaginary));
    EXPECT_EQ(n, 2u);
    EXPECT_TRUE(imaginary);
    EXPECT_FALSE(set.checkIsInAnnotationBBox(500, 500, n, imaginary));

    EXPECT_FALSE(set.checkIsInHighLightedRealAnnotationBBox(20, 20, n));
    set.realAnnotations[0].flagHighlighted = true;
    EXPECT_TRUE(set.checkIsInHighLightedRealAnnotationBBox(20, 20, n));
    EXPECT_EQ(n, 0u);
    set.flagImagHighlighted = true;  // a highlighted part offers all its records
    EXPECT_TRUE(set.checkIsInHighLightedImagAnnotationBBox(60, 50, n));

    wxAnnotation onRuler = annotationSetRecord(2, {8, 8}, "r");  // box 83..103 x 75..85
    set.createRulerAnnotation(true, 0, onRuler);
    EXPECT_FALSE(set.checkIsInRulerAnnotationBBox(90, 80, 1, n, imaginary));
    EXPECT_TRUE(set.checkIsInRulerAnnotationBBox(90, 80, 0, n, imaginary));
    EXPECT_TRUE(imaginary);
    EXPECT_EQ(n, 3u);  // no real slots: the imaginary slots follow the lists
    EXPECT_FALSE(set.checkIsInRealRulerAnnotationBBox(90, 80, 0, n));

    int box[4] = {1, 1, 1, 1};
    set.getAnnotationBBox(2, box[0], box[1], box[2], box[3]);
    EXPECT_EQ(std::vector<int>(box, box + 4), (std::vector<int>{53, 45, 73, 55}));
    set.getAnnotationBBox(7, box[0], box[1], box[2], box[3]);
    EXPECT_EQ(std::vector<int>(box, box + 4), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(cAnnotationSetFixture, MandatoryPointsAndYSpan)
{
    wxSinglePlotWidgetAnnotations set = makeSet();
    set.annotate(false, annotationSetRecord(2, {5, 0}));
    set.annotate(true, annotationSetRecord(10, {1, 7, 2}));
    set.annotate(false, annotationSetRecord(14, {0, 0, -1, 9, 1, 3, 2}));
    std::vector<double> xs = {42};
    set.computeMandatoryPointsFromAnnotations(xs, 0, 6);
    EXPECT_EQ(xs, (V{1, 3, 5, 9}));

    // Visible y ranges of 1000 (real) and 500 pixels (second axis): the smaller span counts.
    y2.computeMinMaxUpdate(0, 500);
    const double realSpan = y.labelMaxValue - y.labelMinValue;
    const double secondSpan = y2.labelMaxValue - y2.labelMinValue;
    ASSERT_LT(secondSpan, realSpan);
    EXPECT_DOUBLE_EQ(set.computeDeltaUpdateDoubleY(), realSpan);
    set.imagYAxis = &y2;
    EXPECT_DOUBLE_EQ(set.computeDeltaUpdateDoubleY(), secondSpan);
    set.imagConversion = derived::conversion_none;
    EXPECT_DOUBLE_EQ(set.computeDeltaUpdateDoubleY(), realSpan);
    set.realConversion = derived::conversion_none;
    EXPECT_EQ(set.computeDeltaUpdateDoubleY(), 0);
}

TEST_F(cAnnotationSetFixture, ExtremesOfACurveInMemory)
{
    curveDescriptionTest::cSections data;
    qv3::cCurvePlotDataSection& section = data.inMemory("s", "/nonexistent/annotation_set.csv");
    data.addMemorySweep(section, "time", {0, 1, 2, 3, 4, 5, 6});  // longer than the curve
    const unsigned curve = data.addMemoryCurve(section, "v", {3, -1, 2, 7, -9.5});
    wxCurveDescription described(&section, curve, description.style);
    wxSinglePlotWidgetAnnotations set(settings, described, x, y);

    set.computeDerivedMinMaxValuesIfNecessary(false);
    EXPECT_EQ(set.extremeValues, (V{0, 4, -9.5, 7, 0, 0}));
    EXPECT_EQ(set.extremeIndices, (std::vector<unsigned>{0, 4, 4, 3, 0, 0}));
    set.setMinX(-1);
    set.computeDerivedMinMaxValuesIfNecessary(false);  // kept until reset
    EXPECT_EQ(set.getMinX(), -1);

    // A real curve has no complex views: its extremes stay the plain ones.
    set.setRealConversion(derived::conversion_magnitude);
    EXPECT_TRUE(set.extremeValues.empty());
    set.computeDerivedMinMaxValuesIfNecessary(false);
    EXPECT_EQ(set.getRealMinY(), -9.5);

    // A complex curve (3, 4), (0, -1), (-6, 8): plain parts, then magnitudes 5, 1, 10 and
    // angles through the imaginary part's view.
    const unsigned complexIndex = data.addMemoryCurve(
        section, "c", {},
        data.container.addType("v", qv3::curvePlotProperties::data_double_complex,
                               qv3::curvePlotDataType::unit_volt));
    qv3::cCurvePlotVariable& complexCurve = section.mVariables[complexIndex];
    complexCurve.setSize(3);
    const qv3::double_complex samples[] = {{3, 4}, {0, -1}, {-6, 8}};
    std::copy(std::begin(samples), std::end(samples), complexCurve.doubleComplexValues());
    wxCurveDescription complexDescribed(&section, complexIndex, description.style);
    wxSinglePlotWidgetAnnotations complexSet(settings, complexDescribed, x, y);
    complexSet.computeDerivedMinMaxValuesIfNecessary(false);
    EXPECT_EQ(complexSet.extremeValues, (V{0, 2, -6, 3, -1, 8}));
    EXPECT_EQ(complexSet.extremeIndices, (std::vector<unsigned>{0, 2, 2, 0, 1, 2}));
    complexSet.setRealConversion(derived::conversion_magnitude);
    complexSet.setImagConversion(derived::conversion_real);
    complexSet.computeDerivedMinMaxValuesIfNecessary(false);
    EXPECT_EQ(complexSet.extremeValues, (V{0, 2, 1, 10, -6, 3}));
    EXPECT_EQ(complexSet.extremeIndices, (std::vector<unsigned>{0, 2, 1, 2, 2, 0}));
}

TEST_F(cAnnotationSetFixture, SavedStateRoundTrip)
{
    wxSinglePlotWidgetAnnotations set = makeSet();
    set.flagRealHighlighted = set.flagRealSelected = set.flagHighlightPass = true;
    set.setImagConversion(derived::conversion_angle);
    set.extremeValues = {1, 2, 3, 4, 5, 6};
    set.extremeIndices = {6, 5, 4, 3, 2, 1};
    set.imagYAxis = &y2;
    singlePlotWidgetAnnotations::cSaveState saved(&set);
    saved.saveState();

    set.setImagConversion(derived::conversion_magnitude);
    set.setRealConversion(derived::conversion_magnitude);
    set.clearSelection();
    set.imagYAxis = &y;
    set.curveDescription.style.realColour = 0x00FFFFFF;
    set.curveDescription.style.imagSymbol = 4;
    saved.restoreState();

    EXPECT_EQ(set.realConversion, derived::conversion_real);
    EXPECT_EQ(set.imagConversion, derived::conversion_angle);
    EXPECT_TRUE(set.flagRealHighlighted && set.flagRealSelected && set.flagHighlightPass);
    EXPECT_FALSE(set.flagImagHighlighted);
    EXPECT_EQ(set.extremeValues, (V{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(set.extremeIndices, (std::vector<unsigned>{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(set.imagYAxis, &y2);
    EXPECT_EQ(set.curveDescription.style.realColour, 0x00112233u);
    EXPECT_EQ(set.curveDescription.style.imagSymbol, 0);
}

}  // namespace single_plot_widget_annotations_test
