#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/single_plot_widget_annotations.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/plot_drawer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context_inverted.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"

namespace derived = qv3::derivedCurveFunction;
using singlePlotWidgetAnnotations::wxAnnotation;

namespace
{

// Views that show the stored values of a part as they are.
bool plotAnnotationsIsPlainView(derived::complex_data_conversion_type c, bool imaginary)
{
    return c == derived::conversion_own_values || c == derived::conversion_none ||
           c == (imaginary ? derived::conversion_imaginary : derived::conversion_real);
}

bool plotAnnotationsLineShown(std::int32_t lineStyle)
{
    return lineStyle != curveStyle::line_none && lineStyle != curveStyle::line_data_points &&
           lineStyle != curveStyle::line_histogram;
}

bool plotAnnotationsSymbolShown(std::int32_t symbol, std::int32_t lineStyle)
{
    return symbol != curveStyle::symbol_none || lineStyle == curveStyle::line_data_points ||
           lineStyle == curveStyle::line_histogram;
}

constexpr unsigned plotAnnotationsUnsigned(std::uint64_t index)
{
    return index > std::numeric_limits<unsigned>::max() ? 0u : static_cast<unsigned>(index);
}

}  // namespace

qvDrawContext::cQvPen wxSinglePlotWidgetAnnotations::invisiblePen()
{
    return qvDrawContext::cQvPen{0x00FFFFFF, 1, 0, qvDrawContext::transparent};
}

wxSinglePlotWidgetAnnotations::wxSinglePlotWidgetAnnotations(wxZovuDiridadaConfiguration& settings,
                                                             const wxCurveDescription& description,
                                                             const wxSinglePlotWidgetAxis& xAxis,
                                                             const wxSinglePlotWidgetAxis& yAxis)
    : settings(&settings), curveDescription(description), xAxis(&xAxis), realYAxis(&yAxis),
      imagYAxis(&yAxis)
{}

// ---- curve queries ---------------------------------------------------------------------------

bool wxSinglePlotWidgetAnnotations::checkCurveIsComplex() const
{
    return curveDescription.reference.checkCurveIsComplex();
}

bool wxSinglePlotWidgetAnnotations::checkCurveIsDigital() const
{
    return curveDescription.reference.checkCurveIsDigital();
}

bool wxSinglePlotWidgetAnnotations::checkIsDiscreteCurve() const
{
    return curveDescription.reference.checkIsDiscreteCurve();
}

bool wxSinglePlotWidgetAnnotations::checkRealLineIsShown() const
{
    return plotAnnotationsLineShown(curveDescription.style.realLineStyle);
}

bool wxSinglePlotWidgetAnnotations::checkImagLineIsShown() const
{
    return plotAnnotationsLineShown(curveDescription.style.imagLineStyle);
}

bool wxSinglePlotWidgetAnnotations::checkRealSymbolIsShown() const
{
    return plotAnnotationsSymbolShown(curveDescription.style.realSymbol,
                                      curveDescription.style.realLineStyle);
}

bool wxSinglePlotWidgetAnnotations::checkImagSymbolIsShown() const
{
    return plotAnnotationsSymbolShown(curveDescription.style.imagSymbol,
                                      curveDescription.style.imagLineStyle);
}

void wxSinglePlotWidgetAnnotations::setConversion(bool imaginary, complex_data_conversion_type c)
{
    complex_data_conversion_type& current = imaginary ? imagConversion : realConversion;
    if (c == current)
        return;
    if (c != derived::conversion_none) {
        (imaginary ? flagImagSelected : flagRealSelected) = false;
        (imaginary ? flagImagHighlighted : flagRealHighlighted) = false;
        resetMinMaxInitialized();
    }
    current = c;
}

void wxSinglePlotWidgetAnnotations::setRealConversion(complex_data_conversion_type c)
{
    setConversion(false, c);
}

void wxSinglePlotWidgetAnnotations::setImagConversion(complex_data_conversion_type c)
{
    setConversion(true, c);
}

bool wxSinglePlotWidgetAnnotations::curveNeedsConversion() const
{
    return !plotAnnotationsIsPlainView(realConversion, false) ||
           (checkCurveIsComplex() && !plotAnnotationsIsPlainView(imagConversion, true));
}

// ---- pens ------------------------------------------------------------------------------------

qvDrawContext::cQvPen wxSinglePlotWidgetAnnotations::getRealPen() const
{
    return curveDescription.style.getRealPen();
}

qvDrawContext::cQvPen wxSinglePlotWidgetAnnotations::getImagPen() const
{
    return curveDescription.style.getImagPen();
}

qvDrawContext::cQvPen wxSinglePlotWidgetAnnotations::highlightedPen(qvDrawContext::cQvPen pen) const
{
    if (settings->flagUseHighlightLineColor)
        pen.colour = settings->getHighlightColor();
    pen.extraWidth = static_cast<unsigned>(
        std::clamp<std::int64_t>(settings->highlightLineWidthIncrease, 0, 64));
    return pen;
}

qvDrawContext::cQvPen wxSinglePlotWidgetAnnotations::currentPen(bool imaginary) const
{
    if ((imaginary ? imagConversion : realConversion) == derived::conversion_none)
        return invisiblePen();
    qvDrawContext::cQvPen pen = imaginary ? getImagPen() : getRealPen();
    if (!flagHighlightPass) {
        if (flagColorizationPass) {
            pen.colour = curveDescription.reference.getColorizationColor(0);
            pen.extraWidth = static_cast<unsigned>(
                std::clamp<std::int64_t>(settings->colorizedLineWidthIncrease, 0, 64));
        }
        return pen;
    }
    if (imaginary ? flagImagHighlighted : flagRealHighlighted)
        return highlightedPen(pen);
    return invisiblePen();
}

qvDrawContext::cQvPen wxSinglePlotWidgetAnnotations::getCurrentRealPen() const
{
    return currentPen(false);
}

qvDrawContext::cQvPen wxSinglePlotWidgetAnnotations::getCurrentImagPen() const
{
    return currentPen(true);
}

qvDrawContext::cQvPen wxSinglePlotWidgetAnnotations::getCurrentRealSolidPen() const
{
    qvDrawContext::cQvPen pen = currentPen(false);
    if (pen.style != qvDrawContext::transparent)
        pen.style = qvDrawContext::solid;
    return pen;
}

qvDrawContext::cQvPen wxSinglePlotWidgetAnnotations::getCurrentImagSolidPen() const
{
    qvDrawContext::cQvPen pen = currentPen(true);
    if (pen.style != qvDrawContext::transparent)
        pen.style = qvDrawContext::solid;
    return pen;
}

void wxSinglePlotWidgetAnnotations::setRealPen(gtkQvMemoryDrawContextInverted& dc) const
{
    dc.setDcPen(getCurrentRealPen());
}

void wxSinglePlotWidgetAnnotations::setImagPen(gtkQvMemoryDrawContextInverted& dc) const
{
    dc.setDcPen(getCurrentImagPen());
}

void wxSinglePlotWidgetAnnotations::setRealPen(gtkQvMemoryDrawContextInverted& dc,
                                               bool highlighted) const
{
    if (realConversion == derived::conversion_none)
        dc.setDcPenTransparent();
    else
        dc.setDcPen(highlighted ? highlightedPen(getRealPen()) : getRealPen());
}

void wxSinglePlotWidgetAnnotations::setImagPen(gtkQvMemoryDrawContextInverted& dc,
                                               bool highlighted) const
{
    if (imagConversion == derived::conversion_none)
        dc.setDcPenTransparent();
    else
        dc.setDcPen(highlighted ? highlightedPen(getImagPen()) : getImagPen());
}

void wxSinglePlotWidgetAnnotations::setRealAnnotationPen(gtkQvMemoryDrawContextInverted& dc) const
{
    setRealPen(dc, flagHighlightPass && flagRealHighlighted);
}

void wxSinglePlotWidgetAnnotations::setImagAnnotationPen(gtkQvMemoryDrawContextInverted& dc) const
{
    setImagPen(dc, flagHighlightPass && flagImagHighlighted);
}

qvDrawContext::cQvPen wxSinglePlotWidgetAnnotations::getRealPenHighlightedOrNot() const
{
    return flagRealHighlighted ? highlightedPen(getRealPen()) : getRealPen();
}

qvDrawContext::cQvPen wxSinglePlotWidgetAnnotations::getImagPenHighlightedOrNot() const
{
    return flagImagHighlighted ? highlightedPen(getImagPen()) : getImagPen();
}

// ---- extreme cache ---------------------------------------------------------------------------

double wxSinglePlotWidgetAnnotations::extremeValue(unsigned i) const
{
    return i < extremeValues.size() ? extremeValues[i] : std::numeric_limits<double>::quiet_NaN();
}

unsigned wxSinglePlotWidgetAnnotations::extremeIndex(unsigned i) const
{
    return i < extremeIndices.size() ? extremeIndices[i] : 0u;
}

void wxSinglePlotWidgetAnnotations::setExtremeValue(unsigned i, double v)
{
    if (i < extremeValues.size())
        extremeValues[i] = v;
}

void wxSinglePlotWidgetAnnotations::resetMinMaxInitialized()
{
    extremeValues.clear();
    extremeIndices.clear();
}

void wxSinglePlotWidgetAnnotations::computeDerivedMinMaxValuesIfNecessary(bool updateAlgebraic)
{
    qv3::cPostProcessCurveDescription& reference = curveDescription.reference;
    qv3::cCurvePlotVariable* curve = reference.getCurvePtr();
    if (curve == nullptr || reference.section == nullptr)
        return;
    // The drawing only reads the min/max levels: built here, where values are read anyway,
    // unless they are there already (a few comparisons then).
    curve->buildPlotLevels();
    if (const qv3::cCurvePlotVariable* sweep = curveDescription.xAxisSweepVariableOrNull())
        sweep->buildPlotLevels();
    if (!extremeValues.empty())
        return;
    qv3::cCurvePlotDataSection& section = *reference.section;
    curve->computeMinMaxValues(section);
    extremeValues.assign(6, 0.0);
    extremeIndices.assign(6, 0u);
    auto put = [this](unsigned i, double v, std::uint64_t index) {
        extremeValues[i] = v;
        extremeIndices[i] = plotAnnotationsUnsigned(index);
    };

    const bool sweepMatrix = reference.checkIsSweepMatrixVariable();
    const bool complexValues = curve->flagComplex();
    std::uint64_t start = 0, stride = 1, count = 0;
    const bool haveCut =
        sweepMatrix && reference.computeSweepMatrixCoordinates(start, stride, count);
    if (!sweepMatrix || curveNeedsConversion()) {
        if (updateAlgebraic && updateAlgebraicCurve(*curve, true))
            curve->computeMinMaxValues(section);
        put(2, curve->getRealMinYValue(), curve->getRealMinYValueIndex());
        put(3, curve->getRealMaxYValue(), curve->getRealMaxYValueIndex());
        if (complexValues) {
            put(4, curve->getImagMinYValue(), curve->getImagMinYValueIndex());
            put(5, curve->getImagMaxYValue(), curve->getImagMaxYValueIndex());
        }
    } else if (haveCut) {
        std::vector<double> v;
        std::vector<std::uint64_t> idx;
        curve->computeMinMaxValuesSweepMatrix(section, start, stride, count, v, idx);
        if (v.size() >= 4 && idx.size() >= 4) {
            if (complexValues) {
                put(4, v[2], idx[2]);
                put(5, v[3], idx[3]);
            }
            put(2, v[0], idx[0]);
            put(3, v[1], idx[1]);
        }
    }

    // The x range: the curve's own x, else its x-axis sweep variable over the values the
    // curve has (a longer sweep variable does not widen it).
    const std::uint64_t n = reference.getNbOfValues();
    if (reference.checkIsParameterizedCurve()) {
        put(0, curve->getMinXAxisValue(), curve->getMinXAxisValueIndex());
        put(1, curve->getMaxXAxisValue(), curve->getMaxXAxisValueIndex());
    } else if (const qv3::cCurvePlotVariable* sweep = curveDescription.xAxisSweepVariableOrNull()) {
        std::vector<double> v;
        std::vector<std::uint64_t> idx;
        sweep->computeMinMaxValues(v, idx, 0, n);
        if (v.size() >= 2 && idx.size() >= 2) {
            put(0, v[0], idx[0]);
            put(1, v[1], idx[1]);
        }
    }

    if (!curveNeedsConversion())
        return;
    for (int part = 0; part < 2; ++part) {
        const bool imaginary = part == 1;
        const complex_data_conversion_type view = imaginary ? imagConversion : realConversion;
        if (plotAnnotationsIsPlainView(view, imaginary))
            continue;
        std::vector<double> v;
        std::vector<std::uint64_t> idx;
        if (sweepMatrix) {
            if (haveCut)
                curve->computeMinMaxValuesSweepMatrix(start, stride, count, v, idx, 0, count, view);
        } else {
            curve->computeDerivedMinMaxValues(*curve, v, idx, 0, n, view, 0);
        }
        if (v.size() >= 2 && idx.size() >= 2) {
            put(imaginary ? 4 : 2, v[0], idx[0]);
            put(imaginary ? 5 : 3, v[1], idx[1]);
        }
        if (v.size() == 4 && idx.size() == 4) {
            put(0, v[2], idx[2]);
            put(1, v[3], idx[3]);
        }
    }
}

// ---- annotations -----------------------------------------------------------------------------

wxAnnotation* wxSinglePlotWidgetAnnotations::annotate(bool imaginary, const wxAnnotation& a)
{
    std::vector<wxAnnotation>& list = imaginary ? imagAnnotations : realAnnotations;
    for (wxAnnotation& stored : list) {
        if (stored == a) {
            stored.flagPermanent = stored.flagPermanent || a.flagPermanent;
            stored.flagHighlighted = stored.flagHighlighted || a.flagHighlighted;
            return &stored;
        }
    }
    list.push_back(a);
    return &list.back();
}

wxAnnotation* wxSinglePlotWidgetAnnotations::annotatePermanent(bool imaginary,
                                                               const wxAnnotation& a)
{
    wxAnnotation copy = a;
    copy.flagPermanent = true;
    return annotate(imaginary, copy);
}

void wxSinglePlotWidgetAnnotations::annotatePermanent(bool imaginary,
                                                      const std::vector<wxAnnotation>& list)
{
    for (const wxAnnotation& a : list)
        if (a.flagPermanent)
            annotate(imaginary, a);
}

void wxSinglePlotWidgetAnnotations::annotatePoint(bool imaginary, const std::vector<double>& point,
                                                  const std::string& text)
{
    (imaginary ? imagAnnotations : realAnnotations)
        .emplace_back(singlePlotWidgetAnnotations::annotation_point, point, text);
}

void wxSinglePlotWidgetAnnotations::annotateSameCurveDelta(bool imaginary,
                                                           const std::vector<double>& points,
                                                           const std::string& text)
{
    (imaginary ? imagAnnotations : realAnnotations)
        .emplace_back(singlePlotWidgetAnnotations::annotation_delta, points, text);
}

void wxSinglePlotWidgetAnnotations::makePermanent()
{
    for (wxAnnotation& a : realAnnotations)
        a.flagPermanent = true;
    for (wxAnnotation& a : imagAnnotations)
        a.flagPermanent = true;
    for (int part = 0; part < 2; ++part) {
        std::vector<wxAnnotation>& slots = part == 0 ? realRulerAnnotations : imagRulerAnnotations;
        for (wxAnnotation& slot : slots) {
            if (slot.annotationType == singlePlotWidgetAnnotations::annotation_none)
                continue;
            slot.flagPermanent = true;
            annotate(part == 1, slot);
            slot.annotationType = singlePlotWidgetAnnotations::annotation_none;
        }
    }
}

void wxSinglePlotWidgetAnnotations::clearAnnotation(bool imaginary, const wxAnnotation& a,
                                                    bool includePermanent)
{
    std::vector<wxAnnotation>& list = imaginary ? imagAnnotations : realAnnotations;
    auto found = std::find(list.begin(), list.end(), a);
    if (found != list.end() && (includePermanent || !found->flagPermanent))
        list.erase(found);
}

bool wxSinglePlotWidgetAnnotations::clearAnnotations(bool all)
{
    if (all) {
        const bool any = !realAnnotations.empty() || !imagAnnotations.empty();
        realAnnotations.clear();
        imagAnnotations.clear();
        return any;
    }
    const auto pending = [](const wxAnnotation& a) { return !a.flagPermanent; };
    const std::size_t before = realAnnotations.size() + imagAnnotations.size();
    std::erase_if(realAnnotations, pending);
    std::erase_if(imagAnnotations, pending);
    return realAnnotations.size() + imagAnnotations.size() != before;
}

const wxAnnotation* wxSinglePlotWidgetAnnotations::locate(unsigned n,
                                                          const wxSinglePlotWidgetAxis*& y) const
{
    std::size_t k = n;
    const std::vector<wxAnnotation>* lists[4] = {&realAnnotations, &imagAnnotations,
                                                 &realRulerAnnotations, &imagRulerAnnotations};
    for (int i = 0; i < 4; ++i) {
        if (k < lists[i]->size()) {
            y = (i % 2 == 0) ? realYAxis : imagYAxis;
            return &(*lists[i])[k];
        }
        k -= lists[i]->size();
    }
    y = nullptr;
    return nullptr;
}

const wxAnnotation* wxSinglePlotWidgetAnnotations::getAnnotationPtr(unsigned n) const
{
    const wxSinglePlotWidgetAxis* y = nullptr;
    return locate(n, y);
}

wxAnnotation* wxSinglePlotWidgetAnnotations::getAnnotationPtr(unsigned n)
{
    const wxSinglePlotWidgetAxis* y = nullptr;
    return const_cast<wxAnnotation*>(locate(n, y));
}

void wxSinglePlotWidgetAnnotations::removeAnnotation(unsigned n)
{
    std::size_t k = n;
    if (k < realAnnotations.size()) {
        realAnnotations.erase(realAnnotations.begin() + static_cast<std::ptrdiff_t>(k));
        return;
    }
    k -= realAnnotations.size();
    if (k < imagAnnotations.size()) {
        imagAnnotations.erase(imagAnnotations.begin() + static_cast<std::ptrdiff_t>(k));
        return;
    }
    k -= imagAnnotations.size();
    if (k < realRulerAnnotations.size()) {
        realRulerAnnotations[k] = wxAnnotation();
        return;
    }
    k -= realRulerAnnotations.size();
    if (k < imagRulerAnnotations.size())
        imagRulerAnnotations[k] = wxAnnotation();
}

void wxSinglePlotWidgetAnnotations::createRulerAnnotation(bool imaginary, unsigned ruler,
                                                          wxAnnotation& a)
{
    std::vector<wxAnnotation>& slots = imaginary ? imagRulerAnnotations : realRulerAnnotations;
    if (slots.size() < 2)
        slots.resize(2);
    if (ruler >= 2)
        return;
    a.flagHighlighted = slots[ruler].flagHighlighted;
    slots[ruler] = a;
}

void wxSinglePlotWidgetAnnotations::clearRulerAnnotations(unsigned ruler)
{
    if (ruler < imagRulerAnnotations.size())
        imagRulerAnnotations[ruler] = wxAnnotation();
    if (ruler < realRulerAnnotations.size())
        realRulerAnnotations[ruler] = wxAnnotation();
}

unsigned wxSinglePlotWidgetAnnotations::getNumberOfAnnotations() const
{
    return static_cast<unsigned>(realAnnotations.size() + imagAnnotations.size());
}

unsigned wxSinglePlotWidgetAnnotations::getNumberOfPendingAnnotations() const
{
    unsigned count = 0;
    for (const auto* list : {&realAnnotations, &imagAnnotations})
        for (const wxAnnotation& a : *list)
            count += a.flagPermanent ? 0 : 1;
    for (const auto* list : {&realRulerAnnotations, &imagRulerAnnotations})
        for (const wxAnnotation& a : *list)
            count += a.annotationType != singlePlotWidgetAnnotations::annotation_none ? 1 : 0;
    return count;
}

void wxSinglePlotWidgetAnnotations::getAnnotationBBox(unsigned n, int& left, int& lower, int& right,
                                                      int& upper) const
{
    left = lower = right = upper = 0;
    const wxSinglePlotWidgetAxis* y = nullptr;
    const wxAnnotation* a = locate(n, y);
    if (a != nullptr && xAxis != nullptr && y != nullptr)
        a->getBBox(left, lower, right, upper, *xAxis, *y);
}

bool wxSinglePlotWidgetAnnotations::clearHighLightingOnAnnotations()
{
    bool any = false;
    for (auto* list :
         {&realAnnotations, &imagAnnotations, &realRulerAnnotations, &imagRulerAnnotations})
        for (wxAnnotation& a : *list) {
            any = any || a.flagHighlighted;
            a.flagHighlighted = false;
        }
    return any;
}

void wxSinglePlotWidgetAnnotations::clearTextDimensionsForAnnotations()
{
    for (auto* list :
         {&realAnnotations, &imagAnnotations, &realRulerAnnotations, &imagRulerAnnotations})
        for (wxAnnotation& a : *list)
            a.clearTextDimensions();
}

void wxSinglePlotWidgetAnnotations::clearSelection()
{
    flagRealSelected = flagRealHighlighted = false;
    flagImagSelected = flagImagHighlighted = false;
    flagHighlightPass = flagColorizationPass = false;
}

void wxSinglePlotWidgetAnnotations::computeMandatoryPointsFromAnnotations(std::vector<double>& xs,
                                                                          double xMin,
                                                                          double xMax) const
{
    xs.clear();
    for (const auto* list :
         {&realAnnotations, &imagAnnotations, &realRulerAnnotations, &imagRulerAnnotations})
        for (const wxAnnotation& a : *list)
            a.appendMandatoryPoints(xs, xMin, xMax);
    std::stable_sort(xs.begin(), xs.end());
}

// ---- hit tests -------------------------------------------------------------------------------

bool wxSinglePlotWidgetAnnotations::hitList(const std::vector<wxAnnotation>& list, unsigned first,
                                            int px, int py, const wxSinglePlotWidgetAxis* y,
                                            bool onlyHighlighted, unsigned& n) const
{
    if (xAxis == nullptr || y == nullptr)
        return false;
    for (std::size_t i = list.size(); i-- > 0;) {
        if (onlyHighlighted && !list[i].flagHighlighted)
            continue;
        if (list[i].checkIsInBBox(px, py, *xAxis, *y)) {
            n = first + static_cast<unsigned>(i);
            return true;
        }
    }
    return false;
}

bool wxSinglePlotWidgetAnnotations::checkIsInRealAnnotationBBox(int px, int py, unsigned& n) const
{
    return hitList(realAnnotations, 0, px, py, realYAxis, false, n);
}

bool wxSinglePlotWidgetAnnotations::checkIsInImagAnnotationBBox(int px, int py, unsigned& n) const
{
    return hitList(imagAnnotations, static_cast<unsigned>(realAnnotations.size()), px, py,
                   imagYAxis, false, n);
}

bool wxSinglePlotWidgetAnnotations::checkIsInAnnotationBBox(int px, int py, unsigned& n,
                                                            bool& imaginary) const
{
    imaginary = false;
    if (checkIsInRealAnnotationBBox(px, py, n))
        return true;
    imaginary = checkIsInImagAnnotationBBox(px, py, n);
    return imaginary;
}

bool wxSinglePlotWidgetAnnotations::checkIsInHighLightedRealAnnotationBBox(int px, int py,
                                                                           unsigned& n) const
{
    return hitList(realAnnotations, 0, px, py, realYAxis, !flagRealHighlighted, n);
}

bool wxSinglePlotWidgetAnnotations::checkIsInHighLightedImagAnnotationBBox(int px, int py,
                                                                           unsigned& n) const
{
    return hitList(imagAnnotations, static_cast<unsigned>(realAnnotations.size()), px, py,
                   imagYAxis, !flagImagHighlighted, n);
}

bool wxSinglePlotWidgetAnnotations::hitSlot(bool imaginary, unsigned ruler, int px, int py,
                                            unsigned& n) const
{
    const std::vector<wxAnnotation>& slots =
        imaginary ? imagRulerAnnotations : realRulerAnnotations;
    const wxSinglePlotWidgetAxis* y = imaginary ? imagYAxis : realYAxis;
    if (ruler >= slots.size() || xAxis == nullptr || y == nullptr)
        return false;
    if (!slots[ruler].checkIsInBBox(px, py, *xAxis, *y))
        return false;
    n = static_cast<unsigned>(realAnnotations.size() + imagAnnotations.size()) + ruler +
        (imaginary ? static_cast<unsigned>(realRulerAnnotations.size()) : 0u);
    return true;
}

bool wxSinglePlotWidgetAnnotations::checkIsInRealRulerAnnotationBBox(int px, int py, unsigned ruler,
                                                                     unsigned& n) const
{
    return hitSlot(false, ruler, px, py, n);
}

bool wxSinglePlotWidgetAnnotations::checkIsInImagRulerAnnotationBBox(int px, int py, unsigned ruler,
                                                                     unsigned& n) const
{
    return hitSlot(true, ruler, px, py, n);
}

bool wxSinglePlotWidgetAnnotations::checkIsInRulerAnnotationBBox(int px, int py, unsigned ruler,
                                                                 unsigned& n, bool& imaginary) const
{
    imaginary = false;
    if (hitSlot(false, ruler, px, py, n))
        return true;
    imaginary = hitSlot(true, ruler, px, py, n);
    return imaginary;
}

// ---- drawing ---------------------------------------------------------------------------------

void wxSinglePlotWidgetAnnotations::drawSlot(gtkQvMemoryDrawContextInverted& dc, bool imaginary,
                                             unsigned ruler, wxPlotDrawerColBuffer& buffer,
                                             bool highlightedOnly)
{
    std::vector<wxAnnotation>& slots = imaginary ? imagRulerAnnotations : realRulerAnnotations;
    const wxSinglePlotWidgetAxis* y = imaginary ? imagYAxis : realYAxis;
    const complex_data_conversion_type view = imaginary ? imagConversion : realConversion;
    if (ruler >= slots.size() || view == derived::conversion_none || xAxis == nullptr ||
        y == nullptr)
        return;
    const bool partHighlighted = imaginary ? flagImagHighlighted : flagRealHighlighted;
    if (highlightedOnly && !partHighlighted && !slots[ruler].flagHighlighted)
        return;
    wxAnnotation::cValueDrawer drawer;
    drawer.begin(dc, *xAxis, *y, &buffer);
    const bool highlighted = highlightedOnly || (flagHighlightPass && partHighlighted);
    if (imaginary)
        setImagPen(dc, highlighted);
    else
        setRealPen(dc, highlighted);
    slots[ruler].drawMaxWidth(dc, drawer, 1000);
}

void wxSinglePlotWidgetAnnotations::drawRulerAnnotations(gtkQvMemoryDrawContextInverted& dc,
                                                         unsigned ruler,
                                                         wxPlotDrawerColBuffer& buffer)
{
    drawSlot(dc, false, ruler, buffer, false);
    drawSlot(dc, true, ruler, buffer, false);
}

void wxSinglePlotWidgetAnnotations::drawHighlightedRulerAnnotations(
    gtkQvMemoryDrawContextInverted& dc, unsigned ruler, wxPlotDrawerColBuffer& buffer)
{
    flagHighlightPass = true;
    drawSlot(dc, false, ruler, buffer, true);
    drawSlot(dc, true, ruler, buffer, true);
    flagHighlightPass = false;
}

double wxSinglePlotWidgetAnnotations::computeDeltaUpdateDoubleY() const
{
    double curveSpan = std::numeric_limits<double>::infinity();
    if (const qv3::cCurvePlotVariable* curve = curveDescription.reference.getCurvePtr())
        curveSpan = curve->getMaxYValue() - curve->getMinYValue();
    auto limitForAngle = [curveSpan](double r, complex_data_conversion_type view) {
        return (view == derived::conversion_angle && curveSpan < r) ? curveSpan : r;
    };
    double r = 0;
    if (realYAxis != nullptr && realConversion != derived::conversion_none)
        r = limitForAngle(realYAxis->labelMaxValue - realYAxis->labelMinValue, realConversion);
    if (imagYAxis != nullptr && imagConversion != derived::conversion_none) {
        const double d = imagYAxis->labelMaxValue - imagYAxis->labelMinValue;
        if (r == 0 || r > d)
            r = limitForAngle(d, imagConversion);
    }
    return r;
}

namespace
{

bool plotAnnotationsIsAlgebraic(const qv3::cCurvePlotVariable& curve)
{
    return curve.mDataType != nullptr && curve.mDataType->checkIsAlgebraicCurve();
}

}  // namespace

bool wxSinglePlotWidgetAnnotations::updateAlgebraicCurve()
{
    qv3::cCurvePlotVariable* curve = curveDescription.reference.getCurvePtr();
    return curve != nullptr && updateAlgebraicCurve(*curve, false);
}

bool wxSinglePlotWidgetAnnotations::updateAlgebraicCurve(qv3::cCurvePlotVariable& curve, bool force)
{
    if (!plotAnnotationsIsAlgebraic(curve))
        return false;
    const qv3::cPostProcessCurveDescription& own = curveDescription.reference;
    qv3::cPostProcessCurveDescription reference(own.section, own.curveIndex);
    return updateAlgebraicCurveImpl(curve, reference, force);
}

bool wxSinglePlotWidgetAnnotations::updateAlgebraicCurveImpl(
    qv3::cCurvePlotVariable& curve, qv3::cPostProcessCurveDescription& reference, bool force)
{
    if (!plotAnnotationsIsAlgebraic(curve) || xAxis == nullptr)
        return false;
    double xMin = xAxis->labelMinValue;
    double xMax = xAxis->labelMaxValue;
    // On a logarithmic axis the value ratio of one pixel.
    double xStep = xAxis->flagLogAxis ? std::pow(10.0, xAxis->valuePerPixel) : xAxis->valuePerPixel;
    const double h = computeDeltaUpdateDoubleY();
    const double ySpan =
        realYAxis != nullptr ? realYAxis->boundingBoxMax - realYAxis->boundingBoxMin : 0.0;
    double tolerance = 0;
    std::vector<double> mandatory;
    if (force || xMin == xMax) {
        xMin = xAxis->boundingBoxMin;
        xMax = xAxis->boundingBoxMax;
        double lo = 0;
        double hi = 0;
        if (curve.checkIsLimittedToInterval(lo, hi)) {
            if (!std::isnan(lo))
                xMin = lo;
            if (!std::isnan(hi))
                xMax = hi;
        }
        xStep = (xMax - xMin) / 300;
    }
    if (force) {
        tolerance = ySpan * 0.003;
    } else {
        tolerance = h * 0.003;
        if (tolerance == 0)
            tolerance = ySpan * 0.003;
        computeMandatoryPointsFromAnnotations(mandatory, xMin, xMax);
    }
    return curve.updateAlgebraicCurveValues(reference, xMin, xMax, xStep, xAxis->flagLogAxis,
                                            tolerance, mandatory);
}

// ---- saved state -----------------------------------------------------------------------------

namespace singlePlotWidgetAnnotations
{

void cSaveState::saveState()
{
    if (owner == nullptr)
        return;
    const wxCurveStyle& style = owner->curveDescription.style;
    const std::uint32_t words[8] = {style.realColour,
                                    style.imagColour,
                                    static_cast<std::uint32_t>(style.realLineWidth),
                                    static_cast<std::uint32_t>(style.imagLineWidth),
                                    static_cast<std::uint32_t>(style.realLineStyle),
                                    static_cast<std::uint32_t>(style.imagLineStyle),
                                    static_cast<std::uint32_t>(style.realSymbol),
                                    static_cast<std::uint32_t>(style.imagSymbol)};
    std::copy(std::begin(words), std::end(words), styleWords);
    styleBytesLength = 0;
    styleBytesCapacity = static_cast<unsigned>(styleBytes.size());
    realYAxis = owner->realYAxis;
    imagYAxis = owner->imagYAxis;
    flagHighlightPass = owner->flagHighlightPass;
    flagRealHighlighted = owner->flagRealHighlighted;
    flagImagHighlighted = owner->flagImagHighlighted;
    flagRealSelected = owner->flagRealSelected;
    flagImagSelected = owner->flagImagSelected;
    extremeValues = owner->extremeValues;
    extremeIndices = owner->extremeIndices;
    realConversion = owner->realConversion;
    imagConversion = owner->imagConversion;
}

void cSaveState::restoreState()
{
    if (owner == nullptr)
        return;
    owner->setRealConversion(realConversion);
    owner->setImagConversion(imagConversion);
    wxCurveStyle& style = owner->curveDescription.style;
    style.realColour = styleWords[0];
    style.imagColour = styleWords[1];
    style.realLineWidth = static_cast<std::int32_t>(styleWords[2]);
    style.imagLineWidth = static_cast<std::int32_t>(styleWords[3]);
    style.realLineStyle = static_cast<std::int32_t>(styleWords[4]);
    style.imagLineStyle = static_cast<std::int32_t>(styleWords[5]);
    style.realSymbol = static_cast<std::int32_t>(styleWords[6]);
    style.imagSymbol = static_cast<std::int32_t>(styleWords[7]);
    owner->realYAxis = realYAxis;
    owner->imagYAxis = imagYAxis;
    owner->flagHighlightPass = flagHighlightPass;
    owner->flagRealHighlighted = flagRealHighlighted;
    owner->flagImagHighlighted = flagImagHighlighted;
    owner->flagRealSelected = flagRealSelected;
    owner->flagImagSelected = flagImagSelected;
    owner->extremeValues = extremeValues;
    owner->extremeIndices = extremeIndices;
}

}  // namespace singlePlotWidgetAnnotations
