// Drawing of real-valued curves: the dispatch by storage type, the visibility test, the
// start search, the two line loops and the hand-over to the mark passes.
#include <algorithm>
#include <cmath>

#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/plot_drawer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_col_buffer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_level_blocks.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_start_search.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context_inverted.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace derived = qv3::derivedCurveFunction;
namespace codes = qv3::curvePlotProperties;

namespace
{

template <typename Y>
bool plotDrawIsGap(const Y* y)
{
    return std::isnan(static_cast<double>(*y));
}

// The drawer's previous point, unclipped.
template <typename tDrawer, typename X, typename Y>
void plotDrawSetPrevious(tDrawer& drawer, const X* x, const Y* y)
{
    drawer.pointX[0] = static_cast<double>(*x);
    drawer.pointY[0] = static_cast<double>(*y);
}

// A drawer of a derived view keeps the converted sample.
template <typename X, typename U, typename Y>
void plotDrawSetPrevious(wxPlotDrawerDerived<X, U, Y>& drawer, const X* x, const Y* y)
{
    drawer.pointX[0] = static_cast<double>(*x);
    drawer.pointY[0] = drawer.convertSample(y);
}

}  // namespace

// ---- dispatch --------------------------------------------------------------------------------

void wxSinglePlotWidgetData::drawCurve(gtkQvMemoryDrawContextInverted& dc,
                                       wxPlotDrawerColBuffer& buffer)
{
    const unsigned end = curveDescription.checkIsVariable() ? curveDescription.size() : 0u;
    drawCurve(dc, 0, end, buffer);
}

void wxSinglePlotWidgetData::drawCurve(gtkQvMemoryDrawContextInverted& dc, unsigned first,
                                       unsigned end, wxPlotDrawerColBuffer& buffer)
{
    if (!curveDescription.checkIsVariable())
        return;
    const qv3::cCurvePlotVariable& curve = curveDescription.curvePlotVariableOrIdentical();
    if (drawParametrizedCurve(dc, curve, first, end, buffer))
        return;
    if (curve.mDerivationConversion != derived::conversion_own_values)
        return drawDerivedCurve(dc, curve, first, end, buffer);
    const qv3::cCurvePlotSweepVariable* sweep = curveDescription.xAxisSweepVariableOrNull();
    if (sweep == nullptr)
        return;
    const auto monotony = sweep->mMonotony;
    const double* xd = sweep->doubleValues();
    const float* xf = sweep->floatValues();
    // Values beyond the x axis's are never read.
    end = static_cast<unsigned>(std::min<std::uint64_t>(end, sweep->getNumberOfValues()));
    switch (curve.getDataType()) {
    case codes::data_float:
        if (xd != nullptr)
            drawReal(dc, xd, curve.floatValues(), monotony, first, end, buffer);
        else if (xf != nullptr)
            drawReal(dc, xf, curve.floatValues(), monotony, first, end, buffer);
        return;
    case codes::data_double:
        if (xd != nullptr)
            drawReal(dc, xd, curve.doubleValues(), monotony, first, end, buffer);
        else if (xf != nullptr)
            drawReal(dc, xf, curve.doubleValues(), monotony, first, end, buffer);
        return;
    case codes::data_float_sweep_matrix:
    case codes::data_double_sweep_matrix: {
        std::uint64_t offset = 0, stride = 1, count = 0;
        if (!curveDescription.reference.computeSweepMatrixCoordinates(offset, stride, count))
            return;
        count = std::min<std::uint64_t>(count, sweep->getNumberOfValues());
        if (first >= count || stride == 0 || stride > 0xFFFFFFFFu)
            return;
        const unsigned s = static_cast<unsigned>(stride);
        const unsigned n = static_cast<unsigned>(count - first);
        if (curve.getDataType() == codes::data_float_sweep_matrix) {
            const float* v = curve.floatValues();
            if (v == nullptr)
                return;
            if (xd != nullptr)
                drawRealMatrix(dc, xd + first, v + stride * first + offset, monotony, s, 0, n,
                               buffer);
            else if (xf != nullptr)
                drawRealMatrix(dc, xf + first, v + stride * first + offset, monotony, s, 0, n,
                               buffer);
        } else {
            const double* v = curve.doubleValues();
            if (v != nullptr && xd != nullptr)
                drawRealMatrix(dc, xd + first, v + stride * first + offset, monotony, s, 0, n,
                               buffer);
        }
        return;
    }
    default:  // complex, logic and enumeration curves
        drawCurveOfDataType(dc, curve, *sweep, first, end, buffer);
        return;
    }
}

bool wxSinglePlotWidgetData::drawParametrizedCurve(gtkQvMemoryDrawContextInverted& dc,
                                                   const qv3::cCurvePlotVariable& curve,
                                                   unsigned first, unsigned end,
                                                   wxPlotDrawerColBuffer& buffer)
{
    if (!curve.checkIsParameterizedCurve())
        return false;
    if (curve.mDerivationConversion != derived::conversion_own_values) {
        drawParametrizedDerivedCurve(dc, curve, first, end, buffer);
        return true;
    }
    const auto monotony = curve.mMonotony;
    const std::uint64_t n = curve.getNumberOfValues();
    end = static_cast<unsigned>(std::min<std::uint64_t>(end, n));
    const double* xd = curve.doubleValues();
    switch (curve.getDataType()) {
    case codes::data_parameterized_float: {
        const float* xf = curve.floatValues();
        if (xf != nullptr)
            drawReal(dc, xf, xf + n, monotony, first, end, buffer);
        return true;
    }
    case codes::data_parameterized_double:
    case codes::data_double_algebraic:
        if (xd != nullptr)
            drawReal(dc, xd, xd + n, monotony, first, end, buffer);
        return true;
    case codes::data_double_parameterized_int32:
        drawReal(dc, xd, curve.int32Values(), monotony, first, end, buffer);
        return true;
    case codes::data_double_parameterized_uint8:
    case codes::data_parameterized_discrete:
        drawReal(dc, xd, curve.uint8Values(), monotony, first, end, buffer);
        return true;
    case codes::data_double_parameterized_uint32:
        drawReal(dc, xd, curve.uint32Values(), monotony, first, end, buffer);
        return true;
    default:  // complex and logic layouts
        drawParametrizedCurveOfDataType(dc, curve, first, end, buffer);
        return true;
    }
}

// ---- real-valued curves ----------------------------------------------------------------------

template <typename X, typename Y>
void wxSinglePlotWidgetData::drawReal(gtkQvMemoryDrawContextInverted& dc, const X* x, const Y* y,
                                      derived::value_monotony_type monotony, unsigned first,
                                      unsigned end, wxPlotDrawerColBuffer& buffer)
{
    drawRealImpl(dc, x, y, monotony, 1, first, end, false, buffer);
}

template <typename X, typename Y>
void wxSinglePlotWidgetData::drawRealMatrix(gtkQvMemoryDrawContextInverted& dc, const X* x,
                                            const Y* y, derived::value_monotony_type monotony,
                                            unsigned stride, unsigned first, unsigned count,
                                            wxPlotDrawerColBuffer& buffer)
{
    drawRealImpl(dc, x, y, monotony, stride, first, count, true, buffer);
}

template <typename X, typename Y>
void wxSinglePlotWidgetData::drawRealImpl(gtkQvMemoryDrawContextInverted& dc, const X* x,
                                          const Y* y, derived::value_monotony_type monotony,
                                          unsigned stride, unsigned first, unsigned end,
                                          bool matrix, wxPlotDrawerColBuffer& buffer)
{
    (void)matrix;  // both forms take the same paths; monotony 1 is scanned linearly
    if (x == nullptr || y == nullptr || xAxis == nullptr || realYAxis == nullptr || first >= end ||
        stride == 0)
        return;
    double xLo = xAxis->labelMinValue;
    double xHi = xAxis->labelMaxValue;
    const double yLo = realYAxis->labelMinValue;
    const double yHi = realYAxis->labelMaxValue;
    const double minX = getMinX(), maxX = getMaxX(), minY = getRealMinY(), maxY = getRealMaxY();
    double bandHi = std::numeric_limits<double>::infinity();
    if (flagColorizationPass) {
        double bandLo = 0;
        curveDescription.reference.getColorizationInterval(0, bandLo, bandHi);
        xLo = std::max(xLo, bandLo);
        xHi = std::min(xHi, bandHi);
    }
    if (minX > xHi || xLo > maxX)
        return;
    const wxCurveStyle& style = curveDescription.style;
    bool histogramOnly = false;
    if (minY > yHi) {
        if (style.realSymbol != curveStyle::symbol_histogram &&
            style.realLineStyle != curveStyle::line_histogram)
            return;
        histogramOnly = true;
    }
    if (yLo > maxY)
        return;
    const qvDrawContext::cQvPen pen = getCurrentRealPen();
    if (pen.style == qvDrawContext::transparent)
        return;
    dc.setDcPen(pen);

    const std::size_t n = end - first;
    const X* xs = x + first;
    const Y* ys = y + static_cast<std::size_t>(first) * stride;
    const double lo = xLo;
    double hi = xHi;
    const bool bisection = monotony == derived::monotony_increasing ||
                           monotony == derived::monotony_strictly_increasing;
    std::size_t start = 0;
    if (bisection) {
        start = plotStartSearch::increasingStart(xs, n, lo, minX, maxX);
    } else {
        start = plotStartSearch::linearStart(xs, n, lo);
        hi = maxX + 1;
        if (flagColorizationPass)
            hi = std::min(hi, bandHi);
    }
    xs += start;
    ys += start * stride;
    const X* xEnd = x + end;
    const Y* yEnd = y + static_cast<std::size_t>(end) * stride;

    wxPlotDrawerLevels<X, unsigned long long, Y> drawer;
    drawer.begin(dc, *xAxis, *realYAxis, &buffer);
    if (stride == 1)
        attachLevels(drawer, x, y, end);
    drawer.xVisibleMin = xAxis->labelMinValue;
    drawer.xVisibleMax = xAxis->labelMaxValue;
    drawer.yVisibleMin = yLo;
    drawer.yVisibleMax = yHi;

    if (style.checkDrawRealLine() && !histogramOnly) {
        if (bisection && minY >= yLo && yHi >= maxY)
            drawRealMatrixMonotoneIncreasingImpl(drawer, xs, xEnd, ys, stride, lo, hi);
        else
            drawRealMatrixNonMonotoneImpl(drawer, xs, xEnd, ys, stride, lo, hi);
        drawer.flushColumn();
    }
    // Marks keep the per-sample passes.
    wxPlotDrawer<X, unsigned long long, Y>& markDrawer = drawer;
    safeDrawAllSymbols(markDrawer, dc, false, xs, nullptr, ys, yEnd, yLo, yHi, lo, hi, 1u, stride);
}

// The min/max levels of the arrays drawn: the curve's own (dense values, or the x and y
// blocks of a parameterized layout) and its x axis's; none unless both are found.
template <typename X, typename Y>
void wxSinglePlotWidgetData::attachLevels(wxPlotDrawerLevels<X, unsigned long long, Y>& drawer,
                                          const X* x, const Y* y, unsigned end) const
{
    if (!curveDescription.checkIsVariable())
        return;
    const qv3::cCurvePlotVariable& curve = curveDescription.curvePlotVariableOrIdentical();
    const qv3::cCurvePlotLevelArray* xLevels = curve.findLevels(x);
    if (xLevels == nullptr) {
        if (const qv3::cCurvePlotSweepVariable* sweep = curveDescription.xAxisSweepVariableOrNull())
            xLevels = sweep->findLevels(x);
    }
    const qv3::cCurvePlotLevelArray* yLevels = curve.findLevels(y);
    if (xLevels == nullptr || yLevels == nullptr ||
        qv3::curvePlotLevels::elementBytes(xLevels->getType()) != sizeof(X) ||
        qv3::curvePlotLevels::elementBytes(yLevels->getType()) != sizeof(Y))
        return;
    drawer.xBase = x;
    drawer.yBase = y;
    drawer.xLevels = xLevels;
    drawer.yLevels = yLevels;
    drawer.endIndex = end;
}

// ---- line loops ------------------------------------------------------------------------------

template <typename tDrawer, typename X, typename Y>
void wxSinglePlotWidgetData::drawRealMatrixMonotoneIncreasingImpl(tDrawer& drawer, const X* xBegin,
                                                                  const X* xEnd, const Y* yBegin,
                                                                  unsigned stride, double lo,
                                                                  double hi)
{
    const X* x = xBegin;
    const Y* y = yBegin;
    if (x >= xEnd)
        return;
    if (flagColorizationPass) {
        while (x + 1 < xEnd && static_cast<double>(x[1]) <= lo) {
            ++x;
            y += stride;
        }
    }
    const double insideLimit = flagColorizationPass ? hi : drawer.xVisibleMax;
    for (;;) {
        // A stretch without gaps: an open run at the gap is discarded.
        while (x < xEnd && plotDrawIsGap(y)) {
            ++x;
            y += stride;
        }
        if (x >= xEnd)
            return;
        drawer.lastPixelValid = false;
        drawer.columnOpen = false;
        plotDrawSetPrevious(drawer, x, y);
        const X* nx = x + 1;
        const Y* ny = y + stride;
        while (nx < xEnd && drawer.pointX[0] <= lo && !plotDrawIsGap(ny)) {
            drawer.safeDrawLineImpl(nx, ny);
            plotDrawSetPrevious(drawer, nx, ny);
            ++nx;
            ny += stride;
        }
        for (;;) {
            while (nx < xEnd && !plotDrawIsGap(ny) &&
                   (flagColorizationPass ? static_cast<double>(*nx) < insideLimit
                                         : static_cast<double>(*nx) <= insideLimit)) {
                drawer.drawLine(nx, ny);
                const std::size_t taken =
                    1 + plotLevelBlocks::takeAfter(drawer, nx, flagColorizationPass, insideLimit);
                nx += taken;
                ny += taken * stride;
            }
            if (nx >= xEnd)
                return;
            if (plotDrawIsGap(ny))
                break;
            drawer.safeDrawLineImpl(nx, ny);
            plotDrawSetPrevious(drawer, nx, ny);
            const double leftAt = static_cast<double>(*nx);
            if (flagColorizationPass ? leftAt >= hi : leftAt > hi)
                return;
            ++nx;
            ny += stride;
        }
        x = nx;
        y = ny;
    }
}

template <typename tDrawer, typename X, typename Y>
void wxSinglePlotWidgetData::drawRealMatrixNonMonotoneImpl(tDrawer& drawer, const X* xBegin,
                                                           const X* xEnd, const Y* yBegin,
                                                           unsigned stride, double lo, double hi)
{
    const X* x = xBegin;
    const Y* y = yBegin;
    if (flagColorizationPass) {
        while (x + 1 < xEnd && static_cast<double>(x[1]) <= lo) {
            ++x;
            y += stride;
        }
        while (x + 1 < xEnd && static_cast<double>(x[1]) >= hi) {
            ++x;
            y += stride;
        }
    }
    while (x < xEnd) {
        while (x < xEnd && plotDrawIsGap(y)) {
            ++x;
            y += stride;
        }
        if (x >= xEnd)
            return;
        plotDrawSetPrevious(drawer, x, y);
        for (++x, y += stride; x < xEnd; ++x, y += stride) {
            if (plotDrawIsGap(y))
                break;
            drawer.safeDrawLineImpl(x, y);
            plotDrawSetPrevious(drawer, x, y);
            const double at = static_cast<double>(*x);
            if (flagColorizationPass ? at >= hi : at > hi)
                return;
            const std::size_t taken =
                plotLevelBlocks::takeAfter(drawer, x, flagColorizationPass, hi);
            x += taken;
            y += taken * stride;
        }
    }
}

// The two line loops of a drawer type over x of type X and y of type Y.
#define QV_PLOT_DATA_DRAW_LOOPS(DRAWER, X, Y)                                                      \
    template void wxSinglePlotWidgetData::drawRealMatrixMonotoneIncreasingImpl<                    \
        DRAWER<X, unsigned long long, Y>, X, Y>(DRAWER<X, unsigned long long, Y>&, const X*,       \
                                                const X*, const Y*, unsigned, double, double);     \
    template void                                                                                  \
    wxSinglePlotWidgetData::drawRealMatrixNonMonotoneImpl<DRAWER<X, unsigned long long, Y>, X, Y>( \
        DRAWER<X, unsigned long long, Y>&, const X*, const X*, const Y*, unsigned, double,         \
        double);
#define QV_PLOT_DATA_DRAW_REAL(X, Y)                                                               \
    template void wxSinglePlotWidgetData::drawReal<X, Y>(                                          \
        gtkQvMemoryDrawContextInverted&, const X*, const Y*, derived::value_monotony_type,         \
        unsigned, unsigned, wxPlotDrawerColBuffer&);                                               \
    QV_PLOT_DATA_DRAW_LOOPS(wxPlotDrawerLevels, X, Y)                                              \
    QV_PLOT_DATA_DRAW_LOOPS(wxPlotDrawer, X, Y)
#define QV_PLOT_DATA_DRAW_MATRIX(X, Y)                                                             \
    template void wxSinglePlotWidgetData::drawRealMatrix<X, Y>(                                    \
        gtkQvMemoryDrawContextInverted&, const X*, const Y*, derived::value_monotony_type,         \
        unsigned, unsigned, unsigned, wxPlotDrawerColBuffer&);

QV_PLOT_DATA_DRAW_REAL(double, double)
QV_PLOT_DATA_DRAW_REAL(double, float)
QV_PLOT_DATA_DRAW_REAL(double, int)
QV_PLOT_DATA_DRAW_REAL(double, unsigned int)
QV_PLOT_DATA_DRAW_REAL(double, unsigned char)
QV_PLOT_DATA_DRAW_REAL(float, double)
QV_PLOT_DATA_DRAW_REAL(float, float)
QV_PLOT_DATA_DRAW_MATRIX(double, double)
QV_PLOT_DATA_DRAW_MATRIX(double, float)
QV_PLOT_DATA_DRAW_MATRIX(float, float)

// The loops of the derived views (complex, drawn through evalFunction).
#define QV_PLOT_DATA_DRAW_DERIVED(X, Y) QV_PLOT_DATA_DRAW_LOOPS(wxPlotDrawerDerived, X, Y)
QV_PLOT_DATA_DRAW_DERIVED(double, double)
QV_PLOT_DATA_DRAW_DERIVED(double, float)
QV_PLOT_DATA_DRAW_DERIVED(float, double)
QV_PLOT_DATA_DRAW_DERIVED(float, float)
#undef QV_PLOT_DATA_DRAW_DERIVED
#undef QV_PLOT_DATA_DRAW_REAL
#undef QV_PLOT_DATA_DRAW_MATRIX
#undef QV_PLOT_DATA_DRAW_LOOPS
