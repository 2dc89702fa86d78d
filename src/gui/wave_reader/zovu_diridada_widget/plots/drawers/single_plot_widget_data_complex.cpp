// Drawing of complex curves in two parts and of curves seen through a derived view
// (magnitude, dB, angle, a component of a struct or a sweep-matrix cut): culling, start
// search, the shared line loops and the mark passes, each sample converted first.
#include <algorithm>
#include <cmath>
#include <limits>

#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/plot_drawer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_col_buffer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_start_search.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context_inverted.h"

namespace
{

namespace complexDerived = qv3::derivedCurveFunction;

bool plotComplexIsHistogram(std::int32_t symbol, std::int32_t lineStyle)
{
    return symbol == curveStyle::symbol_histogram || lineStyle == curveStyle::line_histogram;
}

// The x window of one drawing: the visible range, narrowed to colourisation band 0 in that
// pass; bandHi limits the end of drawing again after the start search.
struct cPlotComplexWindow
{
    double lo = 0;
    double hi = 0;
    double bandHi = std::numeric_limits<double>::infinity();
};

cPlotComplexWindow plotComplexWindow(const wxSinglePlotWidgetData& record)
{
    cPlotComplexWindow w;
    w.lo = record.xAxis->labelMinValue;
    w.hi = record.xAxis->labelMaxValue;
    if (record.flagColorizationPass) {
        double bandLo = 0;
        record.curveDescription.reference.getColorizationInterval(0, bandLo, w.bandHi);
        w.lo = std::max(w.lo, bandLo);
        w.hi = std::min(w.hi, w.bandHi);
    }
    return w;
}

// The first sample to draw (relative to the window's first), whether the search was the
// bisection of an increasing curve, and the x end of drawing. withCodeOneScan: monotony 1
// and codes above 7 are scanned (complex curves) instead of drawn from the start.
struct cPlotComplexStart
{
    std::size_t start = 0;
    bool monotone = false;
    double xEnd = 0;
};

template <typename X>
cPlotComplexStart
plotComplexFindStart(const X* xs, std::size_t n, complexDerived::value_monotony_type monotony,
                     const cPlotComplexWindow& w, double minX, double maxX, bool withCodeOneScan)
{
    cPlotComplexStart s;
    s.xEnd = w.hi;
    if (monotony == complexDerived::monotony_increasing ||
        monotony == complexDerived::monotony_strictly_increasing) {
        s.start = plotStartSearch::increasingStart(xs, n, w.lo, minX, maxX);
        s.monotone = true;
    } else if (withCodeOneScan || monotony == complexDerived::monotony_undetermined ||
               monotony == complexDerived::monotony_none ||
               monotony == complexDerived::monotony_constant ||
               monotony == complexDerived::monotony_decreasing ||
               monotony == complexDerived::monotony_strictly_decreasing) {
        s.start = plotStartSearch::linearStart(xs, n, w.lo);
        s.xEnd = maxX + 1;
    }
    s.xEnd = std::min(s.xEnd, w.bandHi);
    return s;
}

}  // namespace

// ---- complex curves --------------------------------------------------------------------------

template <typename X, typename Y>
void wxSinglePlotWidgetData::drawComplex(gtkQvMemoryDrawContextInverted& dc, const X* x, const Y* y,
                                         complexDerived::value_monotony_type monotony,
                                         unsigned start, unsigned end,
                                         wxPlotDrawerColBuffer& buffer)
{
    if (x == nullptr || y == nullptr || xAxis == nullptr || realYAxis == nullptr || start >= end)
        return;
    const wxSinglePlotWidgetAxis& imagAxis = imagYAxis != nullptr ? *imagYAxis : *realYAxis;
    const cPlotComplexWindow w = plotComplexWindow(*this);
    const double minX = getMinX(), maxX = getMaxX();
    if (minX > w.hi || w.lo > maxX)
        return;
    const wxCurveStyle& style = curveDescription.style;
    bool linesSuppressed = false;
    if (getRealMinY() > realYAxis->labelMaxValue && getImagMinY() > imagAxis.labelMaxValue) {
        if (!plotComplexIsHistogram(style.realSymbol, style.realLineStyle) &&
            !plotComplexIsHistogram(style.imagSymbol, style.imagLineStyle))
            return;
        linesSuppressed = true;
    }
    if (realYAxis->labelMinValue > getRealMaxY() && imagAxis.labelMinValue > getImagMaxY())
        return;

    const std::size_t n = end - start;
    const X* xs = x + start;
    const cPlotComplexStart s = plotComplexFindStart(xs, n, monotony, w, minX, maxX, true);
    xs += s.start;
    const Y* first = y + 2 * (static_cast<std::size_t>(start) + s.start);
    const X* xEnd = x + end;

    for (const bool imag : {false, true}) {
        const qvDrawContext::cQvPen pen = imag ? getCurrentImagPen() : getCurrentRealPen();
        if (pen.style == qvDrawContext::transparent)
            continue;
        dc.setDcPen(pen);
        const wxSinglePlotWidgetAxis& axis = imag ? imagAxis : *realYAxis;
        const double partMin = imag ? getImagMinY() : getRealMinY();
        const double partMax = imag ? getImagMaxY() : getRealMaxY();
        const Y* ys = first + (imag ? 1 : 0);
        wxPlotDrawer<X, unsigned long long, Y> drawer;
        drawer.begin(dc, *xAxis, axis, &buffer);
        drawer.xVisibleMin = xAxis->labelMinValue;
        drawer.xVisibleMax = xAxis->labelMaxValue;
        drawer.yVisibleMin = axis.labelMinValue;
        drawer.yVisibleMax = axis.labelMaxValue;
        const bool drawLine = imag ? style.checkDrawImagLine() : style.checkDrawRealLine();
        if (drawLine && !linesSuppressed) {
            // The unclipped loop only where the x order and the extremes prove that every
            // sample it draws lies inside the window.
            if (s.monotone && partMin >= axis.labelMinValue && partMax <= axis.labelMaxValue)
                drawRealMatrixMonotoneIncreasingImpl(drawer, xs, xEnd, ys, 2u, w.lo, s.xEnd);
            else
                drawRealMatrixNonMonotoneImpl(drawer, xs, xEnd, ys, 2u, w.lo, s.xEnd);
            drawer.flushColumn();
        }
        safeDrawAllSymbols(drawer, dc, imag, xs, nullptr, ys,
                           y + 2 * static_cast<std::size_t>(end) + (imag ? 1 : 0),
                           axis.labelMinValue, axis.labelMaxValue, w.lo, s.xEnd, 1u, 2u);
    }
}

// ---- derived views ---------------------------------------------------------------------------

template <typename X, typename Y>
void wxSinglePlotWidgetData::drawDerived(gtkQvMemoryDrawContextInverted& dc, const X* x, const Y* y,
                                         complexDerived::value_monotony_type monotony,
                                         complexDerived::complex_data_conversion_type conversion,
                                         unsigned stride, unsigned start, unsigned end, bool imag,
                                         wxPlotDrawerColBuffer& buffer)
{
    const wxSinglePlotWidgetAxis* axis = imag ? imagYAxis : realYAxis;
    if (x == nullptr || y == nullptr || xAxis == nullptr || axis == nullptr || stride == 0)
        return;
    const wxCurveStyle& style = curveDescription.style;
    const double partMin = imag ? getImagMinY() : getRealMinY();
    const double partMax = imag ? getImagMaxY() : getRealMaxY();
    bool linesSuppressed = false;
    if (partMin > axis->labelMaxValue) {
        if (!(imag ? plotComplexIsHistogram(style.imagSymbol, style.imagLineStyle)
                   : plotComplexIsHistogram(style.realSymbol, style.realLineStyle)))
            return;
        linesSuppressed = true;
    }
    const qvDrawContext::cQvPen pen = imag ? getCurrentImagPen() : getCurrentRealPen();
    if (pen.style == qvDrawContext::transparent)
        return;
    dc.setDcPen(pen);
    wxPlotDrawerDerived<X, unsigned long long, Y> drawer;
    drawer.begin(dc, *xAxis, *axis, &buffer);
    drawer.xVisibleMin = xAxis->labelMinValue;
    drawer.xVisibleMax = xAxis->labelMaxValue;
    const bool drawLine = imag ? style.checkDrawImagLine() : style.checkDrawRealLine();
    drawDerived(dc, x, y, monotony, conversion, stride, start, end, drawer, axis->labelMinValue,
                axis->labelMaxValue, partMin, partMax, linesSuppressed, drawLine, imag);
}

template <typename X, typename Y>
void wxSinglePlotWidgetData::drawDerived(gtkQvMemoryDrawContextInverted& dc, const X* x, const Y* y,
                                         complexDerived::value_monotony_type monotony,
                                         complexDerived::complex_data_conversion_type conversion,
                                         unsigned stride, unsigned start, unsigned end,
                                         wxPlotDrawerDerived<X, unsigned long long, Y>& drawer,
                                         double yMin, double yMax, double partMinY, double partMaxY,
                                         bool linesSuppressed, bool drawLine, bool imag)
{
    if (x == nullptr || y == nullptr || xAxis == nullptr || start >= end || stride == 0)
        return;
    const cPlotComplexWindow w = plotComplexWindow(*this);
    const double minX = getMinX(), maxX = getMaxX();
    if (minX > w.hi || w.lo > maxX || yMin > partMaxY)
        return;
    drawer.conversion = conversion;
    drawer.yVisibleMin = yMin;
    drawer.yVisibleMax = yMax;
    const std::size_t n = end - start;
    const X* xs = x + start;
    const cPlotComplexStart s = plotComplexFindStart(xs, n, monotony, w, minX, maxX, false);
    xs += s.start;
    const Y* ys = y + (static_cast<std::size_t>(start) + s.start) * stride;
    const X* xEnd = x + end;
    if (drawLine && !linesSuppressed) {
        if (s.monotone && partMinY >= yMin && partMaxY <= yMax)
            drawRealMatrixMonotoneIncreasingImpl(drawer, xs, xEnd, ys, stride, w.lo, s.xEnd);
        else
            drawRealMatrixNonMonotoneImpl(drawer, xs, xEnd, ys, stride, w.lo, s.xEnd);
        drawer.flushColumn();
    }
    safeDrawAllSymbols(drawer, dc, imag, xs, nullptr, ys,
                       y + static_cast<std::size_t>(end) * stride, yMin, yMax, w.lo, s.xEnd, 1u,
                       stride);
}

#define QV_PLOT_DATA_COMPLEX(X, Y)                                                                 \
    template void wxSinglePlotWidgetData::drawComplex<X, Y>(                                       \
        gtkQvMemoryDrawContextInverted&, const X*, const Y*, complexDerived::value_monotony_type,  \
        unsigned, unsigned, wxPlotDrawerColBuffer&);                                               \
    template void wxSinglePlotWidgetData::drawDerived<X, Y>(                                       \
        gtkQvMemoryDrawContextInverted&, const X*, const Y*, complexDerived::value_monotony_type,  \
        complexDerived::complex_data_conversion_type, unsigned, unsigned, unsigned, bool,          \
        wxPlotDrawerColBuffer&);

QV_PLOT_DATA_COMPLEX(double, double)
QV_PLOT_DATA_COMPLEX(double, float)
QV_PLOT_DATA_COMPLEX(float, double)
QV_PLOT_DATA_COMPLEX(float, float)
#undef QV_PLOT_DATA_COMPLEX
