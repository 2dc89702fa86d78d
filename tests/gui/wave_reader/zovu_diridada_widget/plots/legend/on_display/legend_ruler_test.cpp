// The legend and the rulers on a real display: the legend's layout, scrolling, drags and hit
// tests with its picture read back; ruler moves, snapping and closest-curve ties, the right
// edge, label texts, the stacked labels and a move while the curve container is busy.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../../../support/curve_description_test_support.h"
#include "base/threads/qv_mutex.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_x_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_y_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_col_buffer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/legend/single_plot_widget_legend.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/legend/single_plot_widget_ruler.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_widget.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context_inverted.h"
#include "support/gtk/gtk_test.h"
#include "support/gtk/surface_pixels.h"

namespace legend_ruler_test
{

namespace legendTypes = singlePlotWidgetLegend;
namespace rulerStyles = zovuDiridadaConfiguration;
using V = std::vector<double>;

// A plot of 300 x 200 pixels, 10 pixels per unit on both axes, white background; curves in
// memory, each in a section of its own, with colours 0x000001 * (k + 1) * 16.
class cLegendRulerFixture : public qvtest::cGtkTest
{
protected:
    static constexpr int width = 300;
    static constexpr int height = 200;
    static constexpr unsigned frame = 0x00FF00;

    void SetUp() override
    {
        qvtest::cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        settings.legendFont = settings.axisFont = settings.annotationFont = "DejaVu Sans 9";
        settings.flagSnapToExistingXValues = false;
        settings.flagNormalizeValues = false;
        settings.setFlagUseWhiteBackground(true);
        widget = std::make_unique<gtkQvWidget>(*root, nullptr);
        bitmap.createBitmap(static_cast<GdkDrawable*>(nullptr), width, height);
        dc = std::make_unique<gtkQvMemoryDrawContextInverted>(*root, bitmap);
        dc->invertedHeight = height - 1;
        for (wxSinglePlotWidgetAxis* axis :
             std::initializer_list<wxSinglePlotWidgetAxis*>{&x, &y0, &y1}) {
            axis->flagLogAxis = false;
            axis->minValue = 0;
            axis->originPixel = 0;
            axis->setScale(10);
        }
        y1.flagSecondYAxis = true;
        x.maxValue = 29.9;
        y0.maxValue = y1.maxValue = 19.9;
        x.computeMinMaxUpdate(0, width - 1);
        y0.computeMinMaxUpdate(0, height - 1);
        y1.computeMinMaxUpdate(0, height - 1);
        curves.reserve(64);
        legend = std::make_unique<wxSinglePlotWidgetLegend>(widget.get(), settings, curves);
        ruler = std::make_unique<wxSinglePlotWidgetRuler>(x, y0, y1, *legend);
        white();
    }

    void TearDown() override
    {
        ruler.reset();
        legend.reset();
        curves.clear();
        dc.reset();
        widget.reset();
        qvtest::cGtkTest::TearDown();
    }

    void white()
    {
        dc->initWithColour(0xFFFFFF);
        dc->setDcBrushTransparent();
    }

    static unsigned colourOf(std::size_t k) { return static_cast<unsigned>((k + 1) * 16); }

    // A curve (xs, ys) named name, appended to the plot's curve list.
    wxSinglePlotWidgetData& add(const V& xs, const V& ys, const std::string& name)
    {
        qv3::cCurvePlotDataSection& section =
            data.inMemory("s" + std::to_string(curves.size()), "/nonexistent/legend.csv");
        data.addMemorySweep(section, "time", xs);
        section.mSweepVariables[0].mMonotony = qv3::derivedCurveFunction::monotony_increasing;
        const unsigned index = data.addMemoryCurve(section, name, ys);
        wxCurveStyle style;
        style.realColour = colourOf(curves.size());
        curves.emplace_back(settings, wxCurveDescription(&section, index, style), x, y0);
        curves.back().computeDerivedMinMaxValuesIfNecessary(false);
        return curves.back();
    }

    unsigned pixelAt(int column, int plotRow)
    {
        return qvDrawTest::pixel(bitmap.getSurface(), column, height - 1 - plotRow);
    }

    bool columnHasInk(int column, int fromRow, int toRow)
    {
        for (int r = fromRow; r <= toRow; ++r)
            if (pixelAt(column, r) != 0xFFFFFF)
                return true;
        return false;
    }

    curveDescriptionTest::cSections data;
    wxZovuDiridadaConfiguration settings;
    std::unique_ptr<gtkQvWidget> widget;
    gtkQvDrawableBitmap bitmap;
    std::unique_ptr<gtkQvMemoryDrawContextInverted> dc;
    wxSinglePlotWidgetXAxis x{settings};
    wxSinglePlotWidgetYAxis y0{settings};
    wxSinglePlotWidgetYAxis y1{settings};
    std::vector<wxSinglePlotWidgetData> curves;
    std::unique_ptr<wxSinglePlotWidgetLegend> legend;
    std::unique_ptr<wxSinglePlotWidgetRuler> ruler;
    wxPlotDrawerColBuffer buffer;
};

// ---- legend ------------------------------------------------------------------------------------

// Twelve entries in a plot ten entries high: five show, the vertical bar appears and the
// entries scroll one by one up to the eighth as the first one shown; each entry's sample is
// drawn in its curve's colour.
TEST_F(cLegendRulerFixture, TwelveEntriesScroll)
{
    for (int k = 0; k < 12; ++k)
        add({0, 1}, {0, 1}, "c" + std::to_string(k));
    legend->legendType = legendTypes::legend_in_plot_window;
    legend->update(width, height);
    ASSERT_GT(legend->entryHeight, legend->scrollBarThickness) << "the names have a height";
    const int plotHeight = 10 * legend->entryHeight;
    legend->update(width, plotHeight);
    EXPECT_EQ(legend->numberOfEntries, 12u);
    EXPECT_EQ(legend->visibleEntries, 5u);
    EXPECT_TRUE(legend->checkIfVerticalScrollBarIsUsed());
    EXPECT_EQ(legend->bodyHeight,
              5 * legend->entryHeight +
                  (legend->flagHorizontalScrollBar ? legend->scrollBarThickness : 0));
    EXPECT_LE(legend->y + legend->totalHeight, plotHeight);
    for (unsigned first = 1; first <= 7; ++first) {
        EXPECT_TRUE(legend->scroll(false)) << first;
        EXPECT_EQ(legend->firstVisibleEntry, first);
    }
    EXPECT_FALSE(legend->scroll(false)) << "the eighth entry is the last first one";
    EXPECT_EQ(legend->firstVisibleEntry, 7u);
    EXPECT_TRUE(legend->moveHome());
    EXPECT_EQ(legend->firstVisibleEntry, 0u);
    EXPECT_FALSE(legend->scroll(true));
    EXPECT_TRUE(legend->movePageDown());
    EXPECT_EQ(legend->firstVisibleEntry, 5u);

    const int textX = legend->x + 40;
    const int mid = legend->y + legend->bodyHeight - legend->entryHeight / 2;
    for (unsigned first : {5u, 6u}) {
        legend->firstVisibleEntry = first;
        white();
        legend->draw(*dc, 0, 0, width, plotHeight, frame);
        EXPECT_EQ(pixelAt(textX - 20, mid), colourOf(first)) << "the first entry shown";
        EXPECT_EQ(pixelAt(textX - 20, mid - legend->entryHeight), colourOf(first + 1));
        // Frame: the legend's left edge in the frame colour, nothing left of it.
        EXPECT_EQ(pixelAt(legend->x, legend->y + 1), frame);
        EXPECT_EQ(pixelAt(legend->x - 1, legend->y + 1), 0xFFFFFFu);
    }
    bool imag = true;
    EXPECT_EQ(legend->getCurveIndex(textX, mid, imag), 6u);
    EXPECT_FALSE(imag);
    EXPECT_EQ(legend->getCurveIndex(legend->x - 1, mid, imag), wxSinglePlotWidgetLegend::noCurve);
}

// A long name: the legend stays within a third of the plot, the name is cut and scrolls by
// ten pixels; nothing is drawn outside the legend.
TEST_F(cLegendRulerFixture, LongNamesAreCutAndScroll)
{
    add({0, 1}, {0, 1}, std::string(80, 'W'));
    legend->legendType = legendTypes::legend_in_plot_window;
    legend->update(width, height);
    legend->setPosition(width, height);
    EXPECT_LE(legend->width, width / 3);
    EXPECT_TRUE(legend->flagHorizontalScrollBar);
    EXPECT_EQ(legend->x + legend->width, width);
    legend->draw(*dc, 0, 0, width, height, frame);
    for (int column = 0; column < legend->x; ++column)
        ASSERT_FALSE(columnHasInk(column, 0, height - 1)) << column;
    EXPECT_EQ(pixelAt(width - 1, legend->y + 2), frame) << "the right edge of the frame shows";
    EXPECT_EQ(pixelAt(legend->x + 2, height - 1), frame) << "and its top edge";
    dc->setDcFont(settings.legendFont);
    const std::string shown = wxSinglePlotWidgetLegend::computeTruncatedText(
        *dc, legend->getCurveName(0), legend->width - 40);
    ASSERT_GT(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_EQ(shown.substr(0, shown.size() - 3), std::string(shown.size() - 3, 'W'));
    int shownWidth = 0, shownHeight = 0;
    dc->getDcTextExtent(shown, shownWidth, shownHeight);
    EXPECT_LE(shownWidth, legend->width - 40);
    EXPECT_EQ(wxSinglePlotWidgetLegend::computeTruncatedText(*dc, "WWW", 1), "...");
    EXPECT_EQ(wxSinglePlotWidgetLegend::computeTruncatedText(*dc, "W", 1000), "W");
    EXPECT_TRUE(legend->horizontalScroll(false));
    EXPECT_EQ(legend->horizontalOffset, 10);
    EXPECT_TRUE(legend->moveTab());
    EXPECT_TRUE(legend->horizontalScroll(true));
    EXPECT_TRUE(legend->moveShiftTab());
    EXPECT_EQ(legend->horizontalOffset, 0);
    EXPECT_FALSE(legend->horizontalScroll(true));
}

// Drags of the title bar move the legend and keep it inside the plot; only a floating legend
// has a title bar, and the automatically shown one a close button but no move handle.
TEST_F(cLegendRulerFixture, DragsKeepTheLegendInside)
{
    add({0, 1}, {0, 1}, "a");
    add({0, 1}, {0, 1}, "b");
    legend->legendType = legendTypes::legend_in_plot_window;
    legend->update(width, height);
    legend->setPosition(width, height);
    const int titleX = legend->x + 5, titleY = legend->y + legend->bodyHeight + 3;
    ASSERT_TRUE(legend->checkOverDecoration(titleX, titleY));
    EXPECT_TRUE(legend->moveLegend(titleX - 40, titleY - 30, width, height));
    EXPECT_EQ(legend->x + legend->width, width - 40);
    EXPECT_EQ(legend->y + legend->totalHeight, height - 30);
    for (const auto& [px, py] : {std::pair{-500, -500}, std::pair{900, 900}, std::pair{-50, 900}}) {
        legend->moveLegend(px, py, width, height);
        EXPECT_GE(legend->x, 0);
        EXPECT_GE(legend->y, 0);
        EXPECT_LE(legend->x + legend->width, width);
        EXPECT_LE(legend->y + legend->totalHeight, height);
    }
    legend->moveLegend(1000, 1000, width, height);
    EXPECT_FALSE(legend->moveLegend(1000, 1000, width, height)) << "already in the corner";
    const int closeX = legend->x + legend->width - 3, closeY = legend->y + legend->bodyHeight + 3;
    EXPECT_TRUE(legend->checkOverCloseButton(closeX, closeY));
    legend->legendType = legendTypes::legend_automatically_shown;
    EXPECT_TRUE(legend->checkOverCloseButton(closeX, closeY));
    EXPECT_FALSE(legend->checkOverDecoration(closeX, closeY));
    legend->legendType = legendTypes::legend_none;
    EXPECT_FALSE(legend->checkInBBox(legend->x + 2, legend->y + 2));
    EXPECT_TRUE(legend->showLegendIfPossible(true, width, height));
    EXPECT_EQ(legend->legendType, legendTypes::legend_in_plot_window);
    EXPECT_EQ(legendTypes::get_legend_type_as_string(5), "");
    EXPECT_EQ(legendTypes::get_legend_type_as_string(6), "");
    EXPECT_EQ(legendTypes::get_legend_type_as_string(4), "On the Right");
}

// The section-name parts that differ among the plotted curves, and per sweep-matrix section
// the sweep variables whose values differ among its curves; the entry names follow them.
TEST_F(cLegendRulerFixture, SectionNameFlags)
{
    qv3::cCurvePlotDataSection& a = data.inMemory("a", "/nonexistent/a.csv");
    qv3::cCurvePlotDataSection& b = data.inMemory("b", "/nonexistent/b.csv");
    for (qv3::cCurvePlotDataSection* s : {&a, &b}) {
        data.addMemorySweep(*s, "time", {0, 1});
        data.addMemoryCurve(*s, "v", {0, 1});
    }
    a.mStepIndex = 1;
    b.mStepIndex = 2;
    qv3::cCurvePlotDataSection& matrix = data.inMemory("m", "/nonexistent/a.csv");
    data.addMemorySweep(matrix, "time", {0, 1});
    data.addMemorySweep(matrix, "temp", {25, 50});
    data.addMemorySweep(matrix, "vdd", {1, 2});
    data.addMemoryCurve(matrix, "w", {0, 1, 2, 3, 4, 5, 6, 7});
    matrix.mStepIndex = 1;
    curves.emplace_back(settings, wxCurveDescription(&a, 0), x, y0);
    curves.emplace_back(settings, wxCurveDescription(&b, 0), x, y0);
    for (unsigned temp : {0u, 1u}) {
        curves.emplace_back(settings, wxCurveDescription(&matrix, 0), x, y0);
        curves.back().curveDescription.reference.initForSweepMatrix({1, 2, 0}, {0, temp, 0});
    }
    legend->computeSectionNameGeneFlags();
    EXPECT_EQ(legend->sectionNameFlags, (std::vector<bool>{true, false, false, true, false}));
    ASSERT_EQ(legend->sweepFlagsBySection.size(), 1u);
    EXPECT_EQ(legend->sweepFlagsBySection.at(&matrix), (std::vector<bool>{false, true, false}));
    legend->legendType = legendTypes::legend_in_plot_window;
    legend->update(width, height);
    ASSERT_EQ(legend->numberOfEntries, 4u);
    EXPECT_EQ(legend->getCurveName(0), "v - " + a.completeName(legend->sectionNameFlags, false));
    EXPECT_EQ(legend->getCurveName(3).rfind("w vs time - temp=50", 0), 0u)
        << legend->getCurveName(3);
    EXPECT_EQ(legend->getCurveName(4), "");
}

// A docked legend only 4 pixels high: thumb drags are ignored (no division by its track).
TEST_F(cLegendRulerFixture, ThumbDragsInATinyLegend)
{
    for (int k = 0; k < 3; ++k)
        add({0, 1}, {0, 1}, "c" + std::to_string(k));
    legend->legendType = legendTypes::legend_on_the_left;
    ASSERT_TRUE(legend->setFixedPosition(0, 0, 4, 4));
    legend->update(width, height);
    EXPECT_EQ(legend->visibleEntries, 0u);
    legend->verticalGrabY = 3;
    legend->horizontalGrabX = 1;
    EXPECT_FALSE(legend->moveScrollBar(1, 0));
    EXPECT_FALSE(legend->moveHorizontalScrollBar(3));
    EXPECT_EQ(legend->firstVisibleEntry, 0u);
    legend->draw(*dc, 0, 0, width, height, frame);
}

// ---- ruler ---------------------------------------------------------------------------------------

// A kind-1 move within the same pixel column keeps the values while y follows.
TEST_F(cLegendRulerFixture, MoveInTheSameColumn)
{
    add({0, 10, 20}, {0, 10, 20}, "v");
    legend->update(width, height);
    EXPECT_TRUE(ruler->setPosition(55, 40));
    ASSERT_EQ(ruler->values.size(), 1u);
    EXPECT_NEAR(ruler->values[0], 5.5, 1e-12);
    EXPECT_NEAR(ruler->y, 4, 1e-12);
    ruler->values[0] = -1;  // a recomputation would show
    EXPECT_FALSE(ruler->setPosition(55, 90));
    EXPECT_NEAR(ruler->y, 9, 1e-12);
    EXPECT_EQ(ruler->yPixel, 90);
    EXPECT_EQ(ruler->values[0], -1);
    EXPECT_TRUE(ruler->setPosition(56, 90));
    EXPECT_NEAR(ruler->values[0], 5.6, 1e-12);
}

// Snapping: two curves equally near offer their samples; the earlier entry's wins. In a
// closest-curve search of two equally near curves the later entry wins.
TEST_F(cLegendRulerFixture, TiesOfSnapAndClosestCurve)
{
    settings.flagSnapToExistingXValues = true;
    add({0, 4, 10}, {1.75, 1.75, 1.75}, "low");
    add({0, 6, 10}, {2.25, 2.25, 2.25}, "high");
    legend->update(width, height);
    EXPECT_TRUE(ruler->setPosition(50, 20));
    EXPECT_EQ(ruler->x, 4) << "the earlier entry's sample";
    std::swap(legend->entryCurveIndex[0], legend->entryCurveIndex[1]);
    ruler->shown = false;
    EXPECT_TRUE(ruler->setPosition(50, 20));
    EXPECT_EQ(ruler->x, 6);
    std::swap(legend->entryCurveIndex[0], legend->entryCurveIndex[1]);

    unsigned curve = 99;
    bool imag = true;
    double xOut = 0, yOut = 0;
    std::string text;
    EXPECT_TRUE(ruler->findClosestCurveIndex(50, 20, curve, imag, xOut, yOut, text));
    EXPECT_EQ(curve, 1u) << "the later entry";
    EXPECT_FALSE(imag);
    EXPECT_NEAR(yOut, 2.25, 1e-12);
    // Excluding the second y axis excludes nothing here; excluding the first excludes all.
    EXPECT_TRUE(ruler->findClosestCurveIndex(50, 20, curve, imag, xOut, yOut, text, 1u));
    EXPECT_FALSE(ruler->findClosestCurveIndex(50, 20, curve, imag, xOut, yOut, text, 0u));
}

// The line is drawn when the ruler is at the left edge, not at the right edge.
TEST_F(cLegendRulerFixture, NoLineAtTheRightEdge)
{
    add({0, 30}, {0, 0}, "v");
    legend->update(width, height);
    settings.rulerStyle = rulerStyles::ruler_no_values;
    ASSERT_TRUE(ruler->setPosition(100, 50));
    ruler->draw(*dc, 100, 0, 200, height - 1, buffer);
    EXPECT_TRUE(columnHasInk(100, 20, 150)) << "at the left edge";
    white();
    ruler->draw(*dc, 0, 0, 100, height - 1, buffer);
    EXPECT_FALSE(columnHasInk(100, 20, 150)) << "at the right edge";
}

// Label texts: no unit for 0, the difference with " dy=", the name above for styles 4 and 5.
TEST_F(cLegendRulerFixture, LabelTexts)
{
    wxSinglePlotWidgetData& c = add({0, 10}, {0, 10}, "vout");
    legend->update(width, height);
    settings.flagNormalizeValues = true;
    y0.labelScaleFactor = 1000;
    y0.unitPrefix = "mV";
    y0.precision = 6;
    std::vector<double> points = {1, 0};
    std::string unit, text;
    ruler->createAnnotationLabel(c, false, 0, false, points, 1, unit, 0, 0, false, 0, 0, text);
    EXPECT_EQ(text, "0");
    ruler->createAnnotationLabel(c, false, 0.002, false, points, 1, unit, 0, 0, false, 0, 0, text);
    EXPECT_EQ(text, "2mV");
    EXPECT_EQ(points[1], 0.002);
    wxSinglePlotWidgetRuler reference(x, y0, y1, *legend);
    reference.values = {0.002};
    ruler->referenceRuler = &reference;
    ruler->createAnnotationLabel(c, false, 0.002, false, points, 1, unit, 0, 0, true, 0, 0, text);
    EXPECT_EQ(text, "2mV dy=0");
    ruler->createAnnotationLabel(c, false, 0.003, false, points, 1, unit, 0, 0, true, 0, 0, text);
    EXPECT_EQ(text, "3mV dy=1mV");
    settings.rulerStyle = rulerStyles::ruler_values_and_names_in_annotations;
    ruler->createAnnotationLabel(c, false, 0.003, false, points, 1, unit, 0, 0, false, 0, 0, text);
    EXPECT_EQ(text, "vout\n3mV");
    ruler->referenceRuler = nullptr;
}

// A digital curve's label shows its value text and, measuring differences, the reference
// ruler's value text after " y[0]="; never " dy=".
TEST_F(cLegendRulerFixture, DigitalLabels)
{
    qv3::cCurvePlotDataSection& section = data.inMemory("digital", "/nonexistent/digital.csv");
    data.addMemorySweep(section, "time", {0, 10, 20});
    section.mSweepVariables[0].mMonotony = qv3::derivedCurveFunction::monotony_increasing;
    const unsigned index =
        data.addMemoryCurve(section, "state", {},
                            data.container.addType("state", qv3::curvePlotProperties::data_discrete,
                                                   qv3::curvePlotDataType::unit_volt));
    section.mVariables[index].setSize(3);
    ASSERT_NE(section.mVariables[index].uint8Values(), nullptr);
    curves.emplace_back(settings, wxCurveDescription(&section, index), x, y0);
    ASSERT_TRUE(curves.back().checkIsDiscreteCurve());
    legend->update(width, height);
    settings.rulerStyle = rulerStyles::ruler_values_in_annotations;
    settings.flagMeasureDifferences = true;
    wxSinglePlotWidgetRuler fixed(x, y0, y1, *legend);
    ASSERT_TRUE(fixed.setPosition(10, 50));
    std::string text;
    EXPECT_TRUE(fixed.getDigitalCurveValue(text, 0));
    EXPECT_EQ(text, "?") << "an unnamed state";
    ruler->referenceRuler = &fixed;
    ASSERT_TRUE(ruler->setPosition(120, 50));
    ASSERT_GE(curves[0].realRulerAnnotations.size(), 2u);
    const std::string label = curves[0].realRulerAnnotations[1].text;
    EXPECT_EQ(label, "? y[0]=?");
    EXPECT_EQ(label.find(" dy="), std::string::npos);
    ruler->referenceRuler = nullptr;
}

// Labels of close values are stacked without overlapping, within 60 pixels of their points.
TEST_F(cLegendRulerFixture, StackedLabelsDoNotOverlap)
{
    settings.rulerStyle = rulerStyles::ruler_values_in_non_overlapping_annotations;
    for (int k = 0; k < 6; ++k)
        add({0, 30}, {10 + 0.1 * k, 10 + 0.1 * k}, "c" + std::to_string(k));
    legend->update(width, height);
    ASSERT_TRUE(ruler->setPosition(100, 50));
    ruler->repositionAnnotations(*dc, 0, 0, width, height - 1);
    ASSERT_TRUE(ruler->labelsPlaced);
    std::vector<std::pair<int, int>> boxes;  // lower, upper
    for (std::size_t k = 0; k < curves.size(); ++k) {
        const singlePlotWidgetAnnotations::wxAnnotation& label = curves[k].realRulerAnnotations[0];
        ASSERT_GT(label.textHeight, 0);
        int left = 0, lower = 0, right = 0, upper = 0;
        label.getBBox(left, lower, right, upper, x, y0);
        boxes.emplace_back(lower, upper);
        EXPECT_LE(std::abs(ruler->labelShifts[k]), 60) << k;
    }
    for (std::size_t a = 0; a < boxes.size(); ++a)
        for (std::size_t b = a + 1; b < boxes.size(); ++b)
            EXPECT_TRUE(boxes[a].second <= boxes[b].first || boxes[b].second <= boxes[a].first)
                << a << " and " << b << ": " << boxes[a].first << ".." << boxes[a].second << " and "
                << boxes[b].first << ".." << boxes[b].second;
    // The sorter: highest first, then the larger value, then the larger entry.
    std::vector<int> heights = {5, 9, 5, 5};
    std::vector<double> values = {1, 0, 2, 1};
    std::vector<std::uint32_t> order(4);
    wxSinglePlotWidgetRulerSorter sorter(heights, values, order);
    sorter.initPermutationVector();
    EXPECT_TRUE(sorter.comp(1, 0));
    EXPECT_TRUE(sorter.comp(2, 0));
    EXPECT_TRUE(sorter.comp(3, 0));
    EXPECT_FALSE(sorter.comp(0, 3));
}

// A move while another thread holds the container keeps the old values; once the container
// is free the move is redone.
TEST_F(cLegendRulerFixture, MoveWhileTheContainerIsBusy)
{
    add({0, 10, 20}, {0, 10, 20}, "v");
    legend->update(width, height);
    settings.dataContainer = &data.container;
    ASSERT_TRUE(ruler->setPositionLocked(30, 40));
    EXPECT_NEAR(ruler->values[0], 3, 1e-12);

    std::atomic<bool> held{false}, release{false};
    std::thread holder([&] {
        data.container.mMutex.lock();
        held = true;
        while (!release)
            std::this_thread::yield();
        data.container.mMutex.unlock();
    });
    while (!held)
        std::this_thread::yield();
    EXPECT_FALSE(ruler->setPositionLocked(70, 40));
    EXPECT_TRUE(ruler->checkMovePending());
    EXPECT_NEAR(ruler->values[0], 3, 1e-12) << "the old values";
    EXPECT_EQ(ruler->xPixel, 30);
    EXPECT_FALSE(ruler->redoPendingMove()) << "still busy";
    release = true;
    holder.join();
    EXPECT_TRUE(ruler->redoPendingMove());
    EXPECT_FALSE(ruler->checkMovePending());
    EXPECT_NEAR(ruler->values[0], 7, 1e-12);
    settings.dataContainer = nullptr;
}

}  // namespace legend_ruler_test
