// Buses drawn as rails (high, middle, low) between changes, half-lines at each change, the
// held value as text in the chosen radix and, with room, triangles and counts of the rising
// and falling bits. Three storage layouts; no marks.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_col_buffer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_logic.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_logic_curve.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_logic_levels.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"

namespace busDerived = qv3::derivedCurveFunction;

// ---- the drawer ------------------------------------------------------------------------------

template <typename X, typename U, typename S>
wxPlotDrawerDigitalVectorBase<X, U, S>::wxPlotDrawerDigitalVectorBase(
    gtkQvMemoryDrawContextInverted& context, const wxSinglePlotWidgetAxis& x,
    const wxSinglePlotWidgetAxis& y, wxPlotDrawerColBuffer& buffer)
    : dc(&context), xAxis(&x), yAxis(&y), colBuffer(&buffer)
{
    using plotDrawerLogic::boundedPixel;
    yVisibleMin = y.labelMinValue;
    yVisibleMax = y.labelMaxValue;
    solidPen = {0xFFFFFF, 1, 0, qvDrawContext::solid};
    dashedPen = solidPen;
    levelLow = boundedPixel(y, 0.0);
    levelHigh = boundedPixel(y, 1.0);
    levelMiddle = boundedPixel(y, 0.5);
    dc->getDcTextExtent("X", charWidth, charHeight);
    const double h = charHeight;
    const double scale = std::fabs(y.scale);
    valueTextEnabled = charHeight > 0 && charWidth > 0 && scale > 2 * h;
    transitionMarksEnabled = valueTextEnabled && scale > 4 * h;
    // A row of a value that the mapping cannot give (0 on a logarithmic axis) leaves out the
    // texts and marks placed from it.
    lowTextsValid = !(y.flagLogAxis);
    const auto rawTop = [&y](double v, double add) {
        return plotDrawer::clampPixel(y.toPixel(v) + add);
    };
    if (valueTextEnabled) {
        lowTextTop = lowTextsValid ? rawTop(0.0, h) : 0;
        middleTextTop = rawTop(0.5, h);
        highTextTop = rawTop(1.0, 0);
    }
    const int hi = charHeight;
    risingCountTop = highTextTop - hi;
    risingMarkY = highTextTop - hi - 2 - hi / 2;
    fallingCountTop = lowTextTop + hi;
    fallingMarkY = lowTextTop + hi - hi / 2;
}

template <typename X, typename U, typename S>
void wxPlotDrawerDigitalVectorBase<X, U, S>::loadSample(double x, const char* vector)
{
    pointX[1] = x;
    pixelX[1] = plotDrawerLogic::boundedPixel(*xAxis, x);
    pixelX[0] = pixelX[1];
    pointX[0] = pointX[1];
    lastPixelValid = true;
    heldValue.assign(vector, vectorWidth);
    heldClasses = heldValue;
    simplifyDigitalValue(heldClasses);
}

template <typename X, typename U, typename S>
void wxPlotDrawerDigitalVectorBase<X, U, S>::drawSample(double x, const char* vector)
{
    using plotDrawerLogic::boundedPixel;
    pixelX[0] = lastPixelValid ? pixelX[1] : boundedPixel(*xAxis, pointX[0]);
    pointX[0] = pointX[1];
    pointX[1] = x;
    pixelX[1] = boundedPixel(*xAxis, x);
    lastPixelValid = true;

    const double fit = (pointX[1] - pointX[0]) * xAxis->scale / charWidth;
    const bool drawText = valueTextEnabled && fit >= 2.0;

    newValue.assign(vector, vectorWidth);
    newClasses = newValue;
    simplifyDigitalValue(newClasses);
    unsigned high = 0, middle = 0, low = 0, rising = 0, leavingLow = 0, leavingHigh = 0,
             falling = 0;
    analyzeDigitalValue(newClasses, heldClasses, high, middle, low, rising, leavingLow, leavingHigh,
                        falling);
    const auto penOf = [this](unsigned code) { return code == 1 ? dashedPen : solidPen; };

    // Rails of the held segment; the last one drawn decides where the text goes.
    const auto rowInside = [this](int row) {
        return yAxis->labelStartPixel <= row && row <= yAxis->labelEndPixel;
    };
    const auto rail = [&](const qvDrawContext::cQvPen& pen, int row) {
        if (rowInside(row))
            line(pen, pixelX[0], row, pixelX[1], row);
    };
    int textTop = lowTextTop;
    bool textOnLow = true;
    if (middle != 0) {
        rail(dashedPen, levelMiddle);
        textTop = middleTextTop;
        textOnLow = false;
    }
    if (high != 0) {
        rail(penOf(high), levelHigh);
        textTop = highTextTop;
        textOnLow = false;
    }
    if (low != 0) {
        rail(penOf(low), levelLow);
        textTop = lowTextTop;
        textOnLow = true;
    }

    if (drawText) {
        shown = heldValue;
        convertDigitalVectorToString(shown, radix);
        if (static_cast<double>(shown.size()) > fit) {
            shown.resize(static_cast<std::size_t>(std::max(0.0, std::trunc(fit - 1.0))));
            shown += '+';
        }
        const double xt = xAxis->toPixel(pointX[0]);
        if ((lowTextsValid || !textOnLow) && textTop + charHeight >= yAxis->labelStartPixel)
            text(shown, plotDrawer::clampPixel(xt + 2.0), textTop);
        if (!risingCountText.empty())
            text(risingCountText, plotDrawer::clampPixel(xt + 7.0), risingCountTop);
        if (!fallingCountText.empty() && lowTextsValid)
            text(fallingCountText, plotDrawer::clampPixel(xt + 7.0), fallingCountTop);
    }
    risingCountText.clear();
    fallingCountText.clear();

    const int c = pixelX[1];
    drewUpMark = drewDownMark = drewUpperHalf = drewLowerHalf = false;
    if (xAxis->labelStartPixel <= c && c <= xAxis->labelEndPixel) {
        drewUpMark = rising != 0 && transitionMarksEnabled;
        drewDownMark = falling != 0 && transitionMarksEnabled && lowTextsValid;
        drewUpperHalf = rising != 0 || leavingHigh != 0;
        drewLowerHalf = leavingLow != 0 || falling != 0;
        if (rising != 0) {
            dc->setDcPen(solidPen);
            if (transitionMarksEnabled) {
                dc->dUpTriangle(c, risingMarkY, 5);
                risingCountText = std::to_string(rising - 1);
            }
            line(solidPen, c, levelHigh, c, levelMiddle);
        }
        if (leavingLow != 0)
            line(penOf(leavingLow), c, levelLow, c, levelMiddle);
        if (leavingHigh != 0)
            line(penOf(leavingHigh), c, levelHigh, c, levelMiddle);
        if (falling != 0) {
            dc->setDcPen(solidPen);
            if (transitionMarksEnabled && lowTextsValid) {
                dc->dDownTriangle(c, fallingMarkY, 5);
                fallingCountText = std::to_string(falling - 1);
            }
            line(solidPen, c, levelLow, c, levelMiddle);
        }
    }
    heldValue.swap(newValue);
    heldClasses.swap(newClasses);
}

template <typename X, typename U, typename S>
void wxPlotDrawerDigitalVectorBase<X, U, S>::mergeSamples(bool up, bool down, double previousX,
                                                          const char* previous, double lastX,
                                                          const char* last)
{
    const int c = pixelX[1];
    const bool inside = xAxis->labelStartPixel <= c && c <= xAxis->labelEndPixel;
    if (inside && (up || down)) {
        // Left out: what the change into the column drew already.
        dc->setDcPen(solidPen);
        if (up && transitionMarksEnabled && !drewUpMark)
            dc->dUpTriangle(c, risingMarkY, 5);
        if (down && transitionMarksEnabled && lowTextsValid && !drewDownMark)
            dc->dDownTriangle(c, fallingMarkY, 5);
        // A bit going up or down draws both half-lines, always towards the middle.
        if (!drewUpperHalf)
            line(solidPen, c, levelHigh, c, levelMiddle);
        if (!drewLowerHalf)
            line(solidPen, c, levelLow, c, levelMiddle);
    }
    // The state the last transition leaves: its counts, the held value.
    heldClasses.assign(previous, vectorWidth);
    simplifyDigitalValue(heldClasses);
    newClasses.assign(last, vectorWidth);
    simplifyDigitalValue(newClasses);
    unsigned high = 0, middle = 0, low = 0, rising = 0, leavingLow = 0, leavingHigh = 0,
             falling = 0;
    analyzeDigitalValue(newClasses, heldClasses, high, middle, low, rising, leavingLow, leavingHigh,
                        falling);
    risingCountText.clear();
    fallingCountText.clear();
    if (inside && transitionMarksEnabled) {
        if (rising != 0)
            risingCountText = std::to_string(rising - 1);
        if (falling != 0 && lowTextsValid)
            fallingCountText = std::to_string(falling - 1);
    }
    pointX[0] = previousX;
    pointX[1] = lastX;
    pixelX[0] = c;
    heldValue.assign(last, vectorWidth);
    heldClasses.swap(newClasses);
}

template class wxPlotDrawerDigitalVectorBase<double, unsigned long long, char>;

// ---- driving functions -----------------------------------------------------------------------

namespace
{

// After sample k became the held one in column c: the following samples of column c whose
// vectors are plain 0/1 (none beyond xHi) are drawn as the union of their transitions.
// Returns the last merged index.
template <typename tDrawer, typename tLayout>
std::size_t busMergeColumn(tDrawer& drawer, const plotLogicLevels::cLevels& levels,
                           const tLayout& layout, std::size_t k, std::size_t n, double xHi,
                           unsigned width)
{
    if (!(layout.xAt(k) <= xHi) || !plotLogicLevels::solidVector(layout.bytes(k), width))
        return k;
    const wxSinglePlotWidgetAxis& xAxis = *drawer.xAxis;
    const int c = drawer.pixelX[1];
    const auto inColumn = [&](std::size_t m) {
        const double x = layout.xAt(m);
        return x <= xHi && plotDrawerLogic::boundedPixel(xAxis, x) == c;
    };
    bool up = false, down = false;
    const std::size_t j =
        plotLogicLevels::mergeColumn(levels, layout, k, n, 0, width, inColumn, up, down);
    if (j == k)
        return k;
    drawer.mergeSamples(up, down, layout.xAt(j - 1), layout.bytes(j - 1), layout.xAt(j),
                        layout.bytes(j));
    return j;
}

template <typename tDrawer>
void busDraw(
    wxSinglePlotWidgetData& record, gtkQvMemoryDrawContextInverted& dc,
    const typename std::remove_reference_t<decltype(std::declval<tDrawer>().layout)>& layout,
    std::size_t n, busDerived::value_monotony_type monotony, plotLogicCurve::eScan scan,
    unsigned width, wxPlotDrawerColBuffer& buffer)
{
    if (record.xAxis == nullptr || record.realYAxis == nullptr || width == 0)
        return;
    plotLogicCurve::cRange r;
    qvDrawContext::cQvPen pen;
    // Buses get no marks: a curve above the range draws nothing.
    if (!plotLogicCurve::beginCurve(record, dc, layout, n, monotony, scan, false, r, pen))
        return;
    tDrawer drawer(dc, *record.xAxis, *record.realYAxis, buffer);
    drawer.layout = layout;
    drawer.solidPen = plotLogicCurve::penOfStyle(pen, qvDrawContext::solid);
    drawer.dashedPen = plotLogicCurve::penOfStyle(pen, qvDrawContext::long_dashed);
    dc.dcTextColour = pen.colour;
    drawer.radix = record.curveDescription.reference.digitalDataType;
    drawer.vectorWidth = width;
    if (!record.curveDescription.style.checkDrawRealLine())
        return;
    std::size_t k = r.start;
    while (k < n && !layout.valid(k))
        ++k;
    if (k >= n)
        return;
    // Levels let an increasing curve draw columns of plain 0/1 changes at once.
    const plotLogicLevels::cLevels* levels = nullptr;
    // (Not on a logarithmic x axis, where samples of one column may still have room for text.)
    if (r.increasing && n >= 2 * plotLogicLevels::blockSize && !record.xAxis->flagLogAxis) {
        if (!record.logicLevels)
            record.logicLevels = std::make_shared<plotLogicLevels::cLevels>();
        levels = &plotLogicLevels::levelsOf(
            *record.logicLevels,
            plotLogicLevels::keyOf(layout, n, 0, width, record.valuesGenerationKey()), layout, n);
    }
    drawer.loadSample(layout.xAt(k), layout.bytes(k));
    for (++k; k < n && drawer.pointX[0] <= r.xHi; ++k) {
        if (!layout.valid(k))
            continue;
        drawer.drawSample(layout.xAt(k), layout.bytes(k));
        if (levels != nullptr)
            k = busMergeColumn(drawer, *levels, layout, k, n, r.xHi, width);
    }
}

}  // namespace

template <typename X, typename U>
void wxSinglePlotWidgetData::drawLogicVector(gtkQvMemoryDrawContextInverted& dc, const X* x,
                                             const U* positions, const char* vectors,
                                             busDerived::value_monotony_type monotony,
                                             unsigned width, unsigned stride, unsigned first,
                                             unsigned count, wxPlotDrawerColBuffer& buffer,
                                             std::uint64_t xCount)
{
    (void)first;
    if (x == nullptr || positions == nullptr || vectors == nullptr || stride < width)
        return;
    using tDrawer = wxPlotDrawerDigitalVector<double, unsigned long long, char>;
    busDraw<tDrawer>(*this, dc, {x, positions, vectors, stride, xCount}, count, monotony,
                     plotLogicCurve::eScan::sparse, width, buffer);
}

template <typename X>
void wxSinglePlotWidgetData::drawLogicVectorInterleaved(
    gtkQvMemoryDrawContextInverted& dc, const X* x, const char* records,
    busDerived::value_monotony_type monotony, unsigned width, unsigned recordSize, unsigned first,
    unsigned count, wxPlotDrawerColBuffer& buffer, std::uint64_t xCount)
{
    (void)first;
    if (x == nullptr || records == nullptr || recordSize < std::size_t(width) + 8)
        return;
    using tDrawer = wxPlotDrawerDigitalVectorInterleaved<double, unsigned long long, char>;
    busDraw<tDrawer>(*this, dc, {x, records, recordSize, xCount}, count, monotony,
                     plotLogicCurve::eScan::interleaved, width, buffer);
}

template <typename X>
void wxSinglePlotWidgetData::drawParameterizedLogicVector(gtkQvMemoryDrawContextInverted& dc,
                                                          const X* x, const char* vectors,
                                                          busDerived::value_monotony_type monotony,
                                                          unsigned width, unsigned stride,
                                                          unsigned first, unsigned count,
                                                          wxPlotDrawerColBuffer& buffer)
{
    if (x == nullptr || vectors == nullptr || stride < width || first >= count)
        return;
    using tDrawer = wxPlotDrawerDigitalVectorParameterized<double, unsigned long long, char>;
    busDraw<tDrawer>(*this, dc, {x + first, vectors + std::size_t(first) * stride, stride},
                     count - first, monotony, plotLogicCurve::eScan::parameterized, width, buffer);
}

template void wxSinglePlotWidgetData::drawLogicVector<double, unsigned long long>(
    gtkQvMemoryDrawContextInverted&, const double*, const unsigned long long*, const char*,
    busDerived::value_monotony_type, unsigned, unsigned, unsigned, unsigned, wxPlotDrawerColBuffer&,
    std::uint64_t);
template void wxSinglePlotWidgetData::drawLogicVectorInterleaved<double>(
    gtkQvMemoryDrawContextInverted&, const double*, const char*, busDerived::value_monotony_type,
    unsigned, unsigned, unsigned, unsigned, wxPlotDrawerColBuffer&, std::uint64_t);
template void wxSinglePlotWidgetData::drawParameterizedLogicVector<double>(
    gtkQvMemoryDrawContextInverted&, const double*, const char*, busDerived::value_monotony_type,
    unsigned, unsigned, unsigned, unsigned, wxPlotDrawerColBuffer&);
