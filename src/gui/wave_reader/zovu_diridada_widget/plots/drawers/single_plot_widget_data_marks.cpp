// The mark passes of a plotted curve: symbols, data points and histogram bars over the
// visible values of one part.
#include <algorithm>
#include <cmath>

#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/plot_drawer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_col_buffer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context_inverted.h"

namespace
{

// The element a pass marks: the element itself; for a drawer through a complex view (whose
// mark calls convert the element's two components) null, no mark, when its first component
// is NaN.
template <typename X, typename U, typename Y>
const Y* plotMarkValue(wxPlotDrawer<X, U, Y>&, const Y* y)
{
    return y;
}

template <typename X, typename U, typename Y>
const Y* plotMarkValue(wxPlotDrawerDerived<X, U, Y>&, const Y* y)
{
    return std::isnan(static_cast<double>(y[0])) ? nullptr : y;
}

}  // namespace

int wxSinglePlotWidgetData::getSymbolSize() const
{
    return static_cast<int>(std::clamp<std::int64_t>(settings->symbolSize, 0, 64));
}

template <typename X, typename Y, typename tDrawer, typename tMark, typename tFlush>
void wxSinglePlotWidgetData::safeDrawAllMarks(tDrawer& drawer, gtkQvMemoryDrawContextInverted&,
                                              bool imaginary, const X* x, const Y* y, const Y* yEnd,
                                              double yMin, double yMax, double xMax,
                                              unsigned xStride, unsigned yStride, int size,
                                              tMark&& mark, tFlush&& flush)
{
    drawer.columnOpen = false;
    drawer.lastPixelValid = false;
    wxPlotDrawerColBuffer& buffer = *drawer.colBuffer;
    buffer.resize(drawer.yAxis->labelStartPixel, drawer.yAxis->labelEndPixel);
    buffer.column = drawer.xAxis->labelStartPixel - 100;
    const wxSinglePlotWidgetAxis* partAxis = imaginary ? imagYAxis : realYAxis;
    const double margin = partAxis != nullptr ? std::fabs(size * partAxis->valuePerPixel) : 0.0;
    drawer.yVisibleMin = yMin - margin;
    drawer.yVisibleMax = yMax + margin;
    for (; y < yEnd && static_cast<double>(*x) <= xMax; x += xStride, y += yStride)
        mark(x, y);
    flush(buffer);
}

#define QV_PLOT_DATA_SHAPE_PASS(pass, markCall, flushCall)                                         \
    template <typename X, typename Y, typename tDrawer>                                            \
    void wxSinglePlotWidgetData::pass(tDrawer& drawer, gtkQvMemoryDrawContextInverted& dc,         \
                                      bool imaginary, const X* x, const unsigned long long* index, \
                                      const Y* y, const Y* yEnd, double yMin, double yMax,         \
                                      double xMax, unsigned xStride, unsigned yStride)             \
    {                                                                                              \
        (void)index;                                                                               \
        dc.setDcPenSolid();                                                                        \
        const int size = getSymbolSize();                                                          \
        safeDrawAllMarks(                                                                          \
            drawer, dc, imaginary, x, y, yEnd, yMin, yMax, xMax, xStride, yStride, size,           \
            [&](const X* px, const Y* element) {                                                   \
                if (const auto* py = plotMarkValue(drawer, element))                               \
                    drawer.markCall;                                                               \
            },                                                                                     \
            [&](wxPlotDrawerColBuffer& buffer) { buffer.flushCall; });                             \
    }

QV_PLOT_DATA_SHAPE_PASS(safeDrawAllCrosses, safeDrawCross(px, py, size), drawCrosses(dc, size))
QV_PLOT_DATA_SHAPE_PASS(safeDrawAllCircles, safeDrawCircle(px, py, size), drawCircles(dc, size))
QV_PLOT_DATA_SHAPE_PASS(safeDrawAllBoxes, safeDrawBox(px, py, size), drawBoxes(dc, size))
QV_PLOT_DATA_SHAPE_PASS(safeDrawAllDiamonds, safeDrawDiamond(px, index, py, size),
                        drawDiamonds(dc, size))
QV_PLOT_DATA_SHAPE_PASS(safeDrawAllUpTriangles, safeDrawUpTriangle(px, index, py, size),
                        drawUpTriangles(dc, size))
QV_PLOT_DATA_SHAPE_PASS(safeDrawAllDownTriangles, safeDrawDownTriangle(px, index, py, size),
                        drawDownTriangles(dc, size))
QV_PLOT_DATA_SHAPE_PASS(safeDrawAllLeftTriangles, safeDrawLeftTriangle(px, index, py, size),
                        drawLeftTriangles(dc, size))
QV_PLOT_DATA_SHAPE_PASS(safeDrawAllRightTriangles, safeDrawRightTriangle(px, index, py, size),
                        drawRightTriangles(dc, size))
#undef QV_PLOT_DATA_SHAPE_PASS

template <typename X, typename Y, typename tDrawer>
void wxSinglePlotWidgetData::safeDrawAllPoints(tDrawer& drawer, gtkQvMemoryDrawContextInverted& dc,
                                               bool imaginary, const X* x,
                                               const unsigned long long* index, const Y* y,
                                               const Y* yEnd, double yMin, double yMax, double xMax,
                                               unsigned xStride, unsigned yStride)
{
    const int width = static_cast<int>(std::min(dc.getDcPenWidth(), 64u));
    if (width <= 1) {
        dc.setDcPenSolid();
        safeDrawAllMarks(
            drawer, dc, imaginary, x, y, yEnd, yMin, yMax, xMax, xStride, yStride, width,
            [&](const X* px, const Y* element) {
                if (const auto* py = plotMarkValue(drawer, element))
                    drawer.safeDrawPoint(px, index, py);
            },
            [&](wxPlotDrawerColBuffer& buffer) { buffer.drawPoints(dc); });
        return;
    }
    const unsigned colour = dc.getDcPenColour();
    dc.setDcPen(colour, 1, qvDrawContext::solid);
    dc.setDcBrush(colour);
    safeDrawAllMarks(
        drawer, dc, imaginary, x, y, yEnd, yMin, yMax, xMax, xStride, yStride, width,
        [&](const X* px, const Y* element) {
            if (const auto* py = plotMarkValue(drawer, element))
                drawer.safeDrawCircle(px, py, width);
        },
        [&](wxPlotDrawerColBuffer& buffer) { buffer.drawCircles(dc, width); });
    // Shapes drawn after the dots stay outlines.
    dc.setDcBrushTransparent();
}

template <typename X, typename Y, typename tDrawer>
void wxSinglePlotWidgetData::safeDrawAllHistograms(tDrawer& drawer,
                                                   gtkQvMemoryDrawContextInverted& dc,
                                                   bool imaginary, const X* x,
                                                   const unsigned long long* index, const Y* y,
                                                   const Y* yEnd, double yMin, double yMax,
                                                   double xMax, unsigned xStride, unsigned yStride)
{
    (void)index;
    dc.setDcPenSolid();
    drawer.columnOpen = false;
    drawer.lastPixelValid = false;
    const wxSinglePlotWidgetAxis* partAxis = imaginary ? imagYAxis : realYAxis;
    const int baseline = (partAxis != nullptr ? partAxis : drawer.yAxis)->labelStartPixel;
    drawer.yVisibleMin = yMin;
    drawer.yVisibleMax = yMax;
    for (; y < yEnd && static_cast<double>(*x) <= xMax; x += xStride, y += yStride) {
        if (const auto* value = plotMarkValue(drawer, y))
            drawer.safeDrawHistogram(x, value, baseline);
    }
    drawer.flushHistogramBar(baseline);
}

template <typename X, typename Y, typename tDrawer>
void wxSinglePlotWidgetData::safeDrawAllSymbols(tDrawer& drawer, gtkQvMemoryDrawContextInverted& dc,
                                                bool imaginary, const X* x,
                                                const unsigned long long* index, const Y* y,
                                                const Y* yEnd, double yMin, double yMax,
                                                double xMin, double xMax, unsigned xStride,
                                                unsigned yStride)
{
    const wxCurveStyle& style = curveDescription.style;
    const std::int32_t lineStyle = imaginary ? style.imagLineStyle : style.realLineStyle;
    const std::int32_t symbol = imaginary ? style.imagSymbol : style.realSymbol;
    const qvDrawContext::cQvPen pen =
        imaginary ? getCurrentImagSolidPen() : getCurrentRealSolidPen();

    while (y < yEnd && static_cast<double>(*x) < xMin) {
        x += xStride;
        y += yStride;
    }
    if (y<yEnd&& static_cast<double>(*x)> xMax) {
        while (y<yEnd&& static_cast<double>(*x)> xMax) {
            x += xStride;
            y += yStride;
        }
    }
    if (lineStyle == curveStyle::line_data_points)
        safeDrawAllPoints(drawer, dc, imaginary, x, index, y, yEnd, yMin, yMax, xMax, xStride,
                          yStride);
    else if (lineStyle == curveStyle::line_histogram)
        safeDrawAllHistograms(drawer, dc, imaginary, x, index, y, yEnd, yMin, yMax, xMax, xStride,
                              yStride);

    using tPass = void (wxSinglePlotWidgetData::*)(
        tDrawer&, gtkQvMemoryDrawContextInverted&, bool, const X*, const unsigned long long*,
        const Y*, const Y*, double, double, double, unsigned, unsigned);
    tPass pass = nullptr;
    switch (symbol) {
    case curveStyle::symbol_crosses:
        pass = &wxSinglePlotWidgetData::safeDrawAllCrosses<X, Y, tDrawer>;
        break;
    case curveStyle::symbol_circles:
        pass = &wxSinglePlotWidgetData::safeDrawAllCircles<X, Y, tDrawer>;
        break;
    case curveStyle::symbol_rectangles:
        pass = &wxSinglePlotWidgetData::safeDrawAllBoxes<X, Y, tDrawer>;
        break;
    case curveStyle::symbol_diamonds:
        pass = &wxSinglePlotWidgetData::safeDrawAllDiamonds<X, Y, tDrawer>;
        break;
    case curveStyle::symbol_up_triangles:
        pass = &wxSinglePlotWidgetData::safeDrawAllUpTriangles<X, Y, tDrawer>;
        break;
    case curveStyle::symbol_down_triangles:
        pass = &wxSinglePlotWidgetData::safeDrawAllDownTriangles<X, Y, tDrawer>;
        break;
    case curveStyle::symbol_left_triangles:
        pass = &wxSinglePlotWidgetData::safeDrawAllLeftTriangles<X, Y, tDrawer>;
        break;
    case curveStyle::symbol_right_triangles:
        pass = &wxSinglePlotWidgetData::safeDrawAllRightTriangles<X, Y, tDrawer>;
        break;
    case curveStyle::symbol_histogram:
        safeDrawAllHistograms(drawer, dc, imaginary, x, index, y, yEnd, yMin, yMax, xMax, xStride,
                              yStride);
        return;
    default:
        return;
    }
    dc.setDcPen(pen);
    (this->*pass)(drawer, dc, imaginary, x, index, y, yEnd, yMin, yMax, xMax, xStride, yStride);
}

#define QV_PLOT_DATA_MARK_PASSES(X, Y)                                                             \
    template void                                                                                  \
    wxSinglePlotWidgetData::safeDrawAllSymbols<X, Y, wxPlotDrawer<X, unsigned long long, Y>>(      \
        wxPlotDrawer<X, unsigned long long, Y>&, gtkQvMemoryDrawContextInverted&, bool, const X*,  \
        const unsigned long long*, const Y*, const Y*, double, double, double, double, unsigned,   \
        unsigned);

QV_PLOT_DATA_MARK_PASSES(double, double)
QV_PLOT_DATA_MARK_PASSES(double, float)
QV_PLOT_DATA_MARK_PASSES(double, int)
QV_PLOT_DATA_MARK_PASSES(double, unsigned int)
QV_PLOT_DATA_MARK_PASSES(double, unsigned char)
QV_PLOT_DATA_MARK_PASSES(float, double)
QV_PLOT_DATA_MARK_PASSES(float, float)
#undef QV_PLOT_DATA_MARK_PASSES

#define QV_PLOT_DATA_DERIVED_MARK_PASSES(X, Y)                                                     \
    template void wxSinglePlotWidgetData::safeDrawAllSymbols<                                      \
        X, Y, wxPlotDrawerDerived<X, unsigned long long, Y>>(                                      \
        wxPlotDrawerDerived<X, unsigned long long, Y>&, gtkQvMemoryDrawContextInverted&, bool,     \
        const X*, const unsigned long long*, const Y*, const Y*, double, double, double, double,   \
        unsigned, unsigned);
QV_PLOT_DATA_DERIVED_MARK_PASSES(double, double)
QV_PLOT_DATA_DERIVED_MARK_PASSES(double, float)
QV_PLOT_DATA_DERIVED_MARK_PASSES(float, double)
QV_PLOT_DATA_DERIVED_MARK_PASSES(float, float)
#undef QV_PLOT_DATA_DERIVED_MARK_PASSES
