// Enumeration curves drawn as staircases of their state rows, merged per pixel column, then
// the marks of the style at the state rows.
#include <algorithm>
#include <cmath>

#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_col_buffer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_enum_value.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_level_marks.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_logic_curve.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"

namespace enumDerived = qv3::derivedCurveFunction;

// ---- the drawer ------------------------------------------------------------------------------

template <typename X, typename U, typename S>
int wxPlotDrawerEnumValueBase<X, U, S>::columnOf(double& x) const
{
    if (!(x >= xAxis->labelMinValue)) {
        x = xAxis->labelMinValue;
        return xAxis->labelStartPixel;
    }
    if (x > xAxis->labelMaxValue) {
        x = xAxis->labelMaxValue;
        return xAxis->labelEndPixel;
    }
    return plotDrawer::clampPixel(xAxis->toPixel(x));
}

template <typename X, typename U, typename S>
void wxPlotDrawerEnumValueBase<X, U, S>::widenRun(int row)
{
    if (!columnOpen) {
        columnOpen = true;
        columnMinY = columnMaxY = row;
        return;
    }
    columnMinY = std::min(columnMinY, row);
    columnMaxY = std::max(columnMaxY, row);
}

template <typename X, typename U, typename S>
void wxPlotDrawerEnumValueBase<X, U, S>::prime(double x, S state)
{
    pixelX[1] = columnOf(x);
    pointX[0] = x;
    stateValue[0] = state;
    pixelY[1] = rowOf(state);
    columnMinY = columnMaxY = pixelY[1];
    columnOpen = state != gapValue;
}

template <typename X, typename U, typename S>
void wxPlotDrawerEnumValueBase<X, U, S>::drawStep(double x, S state)
{
    pixelX[0] = pixelX[1];
    pixelY[0] = pixelY[1];
    pointX[1] = x;
    stateValue[1] = state;
    pixelX[1] = columnOf(pointX[1]);
    pixelY[1] = rowOf(state);
    if (pixelX[1] == pixelX[0]) {
        if (state != gapValue)
            widenRun(pixelY[1]);
    } else {
        flushRunAt(pixelX[0]);
        columnOpen = stateValue[0] != gapValue;
        columnMinY = columnMaxY = pixelY[0];
        if (state != gapValue)
            widenRun(pixelY[1]);
        if (stateValue[0] != gapValue)
            line(pixelX[0], pixelY[0], pixelX[1], pixelY[0]);
    }
    pointX[0] = pointX[1];
    stateValue[0] = stateValue[1];
}

template <typename X, typename U, typename S>
void wxPlotDrawerEnumValueBase<X, U, S>::flushRunAt(int column)
{
    if (!columnOpen)
        return;
    // A line lights its start row but not its end row: starting one row lower lights every
    // row of the run, and a run of one row still shows one pixel.
    line(column, columnMinY - 1, column, columnMaxY);
    columnOpen = false;
}

template <typename X, typename U, typename S>
void wxPlotDrawerEnumValueBase<X, U, S>::flushRun()
{
    flushRunAt(pixelX[1]);
}

template class wxPlotDrawerEnumValueBase<double, unsigned long long, unsigned char>;

// ---- driving functions -----------------------------------------------------------------------

namespace
{

// sparse: records whose position is not below the x count are skipped; the walk of an
// increasing curve stops after the first sample right of the range, any other draws to the
// end.
template <typename tDrawer>
void enumDraw(wxSinglePlotWidgetData& record, gtkQvMemoryDrawContextInverted& dc, tDrawer& drawer,
              std::size_t n, enumDerived::value_monotony_type monotony, plotLogicCurve::eScan scan,
              wxPlotDrawerColBuffer& buffer)
{
    if (record.xAxis == nullptr || record.realYAxis == nullptr)
        return;
    const wxCurveStyle& style = record.curveDescription.style;
    plotLogicCurve::cRange r;
    qvDrawContext::cQvPen pen;
    if (!plotLogicCurve::beginCurve(record, dc, drawer.layout, n, monotony, scan,
                                    plotLogicCurve::histogramStyle(style), r, pen))
        return;
    const wxSinglePlotWidgetAxis& xAxis = *record.xAxis;
    const wxSinglePlotWidgetAxis& yAxis = *record.realYAxis;
    plotLogicCurve::attachDrawer(drawer, dc, record, buffer);
    drawer.gapValue = 255;
    drawer.columnOpen = false;

    const auto& layout = drawer.layout;
    const auto stateAt = [&layout](std::size_t k) {
        return static_cast<unsigned char>(layout.bytes(k)[0]);
    };
    if (style.checkDrawRealLine() && !r.symbolsOnly) {
        // Every walk ends after the first sample beyond the right end (for x orders other
        // than increasing that end lies past the largest x).
        const bool colorization = record.flagColorizationPass;
        const auto beyond = [&](double x) { return colorization ? x >= r.xHi : x > r.xHi; };
        const auto nextValid = [&](std::size_t from) {
            while (from < n && !layout.valid(from))
                ++from;
            return from;
        };
        std::size_t k = nextValid(r.start);
        if (colorization) {
            // From the last sample at or before the band's start.
            for (std::size_t m = nextValid(k + 1); m < n && layout.xAt(m) <= r.xLo;
                 m = nextValid(m + 1))
                k = m;
        }
        if (k < n) {
            drawer.prime(layout.xAt(k), stateAt(k));
            for (k = nextValid(k + 1); k < n; k = nextValid(k + 1)) {
                const double x = layout.xAt(k);
                drawer.drawStep(x, stateAt(k));
                drawer.pointX[0] = x;
                if (beyond(x))
                    break;
            }
            drawer.flushRun();
        }
    }

    // Marks at the state rows inside the visible range (widened by the symbol's margin).
    const double margin = std::fabs(record.getSymbolSize() * yAxis.valuePerPixel);
    const double yMin = yAxis.labelMinValue - margin, yMax = yAxis.labelMaxValue + margin;
    const double xMin = r.xStart, xMax = r.xHi;
    std::size_t first = r.start;
    const auto xAtOrBelow = [&](std::size_t k) { return layout.valid(k) ? layout.xAt(k) : xMin; };
    while (first < n && xAtOrBelow(first) < xMin)
        ++first;
    while (first < n && xAtOrBelow(first) > xMax)
        ++first;
    plotLevelMarks::drawMarks(
        dc, buffer, xAxis, yAxis, style.realLineStyle, style.realSymbol,
        record.getCurrentRealSolidPen(), record.getSymbolSize(), [&](auto&& visit) {
            for (std::size_t k = first; k < n; ++k) {
                if (!layout.valid(k))
                    continue;
                const double x = layout.xAt(k);
                if (x > xMax)
                    break;
                const unsigned char v = stateAt(k);
                if (v == drawer.gapValue || v < yMin || v > yMax || x < xAxis.labelMinValue ||
                    x > xAxis.labelMaxValue)
                    continue;
                visit(plotDrawer::clampPixel(xAxis.toPixel(x)), drawer.rowOf(v));
            }
        });
}

}  // namespace

template <typename X>
void wxSinglePlotWidgetData::drawDenseEnum(gtkQvMemoryDrawContextInverted& dc, const X* x,
                                           const unsigned char* values,
                                           enumDerived::value_monotony_type monotony,
                                           unsigned first, unsigned end,
                                           wxPlotDrawerColBuffer& buffer)
{
    if (x == nullptr || values == nullptr || first >= end)
        return;
    wxPlotDrawerDenseEnumValue<double, unsigned long long, unsigned char> drawer;
    drawer.layout = {x + first, reinterpret_cast<const char*>(values) + first, 1};
    enumDraw(*this, dc, drawer, end - first, monotony, plotLogicCurve::eScan::parameterized,
             buffer);
}

template <typename X>
void wxSinglePlotWidgetData::drawSparseEnum(gtkQvMemoryDrawContextInverted& dc, const X* x,
                                            const unsigned char* records,
                                            enumDerived::value_monotony_type monotony,
                                            unsigned first, unsigned count,
                                            wxPlotDrawerColBuffer& buffer, std::uint64_t xCount)
{
    (void)first;
    if (x == nullptr || records == nullptr)
        return;
    wxPlotDrawerSparseEnumValue<double, unsigned long long, unsigned char> drawer;
    drawer.layout = {x, reinterpret_cast<const char*>(records), 9, xCount};
    enumDraw(*this, dc, drawer, count, monotony, plotLogicCurve::eScan::interleaved, buffer);
}

template void wxSinglePlotWidgetData::drawDenseEnum<double>(gtkQvMemoryDrawContextInverted&,
                                                            const double*, const unsigned char*,
                                                            enumDerived::value_monotony_type,
                                                            unsigned, unsigned,
                                                            wxPlotDrawerColBuffer&);
template void wxSinglePlotWidgetData::drawSparseEnum<double>(gtkQvMemoryDrawContextInverted&,
                                                             const double*, const unsigned char*,
                                                             enumDerived::value_monotony_type,
                                                             unsigned, unsigned,
                                                             wxPlotDrawerColBuffer&, std::uint64_t);
