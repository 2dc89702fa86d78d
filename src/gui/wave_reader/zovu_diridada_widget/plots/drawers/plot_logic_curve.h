// The steps shared by the driving functions of logic values and buses: culling, the start
// sample by the x order and the layout, the right end of drawing, the curve text font.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_logic.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_start_search.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/single_plot_widget_data.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"

namespace plotLogicCurve
{

// How a layout starts when x is not increasing: the sparse layout draws nothing without a
// visible sample, the interleaved one starts at its first record, the parameterized one
// only looks for x >= xLo.
enum class eScan
{
    sparse,
    interleaved,
    parameterized
};

// The drawing range of a logic or bus curve: culled from the record's extremes, the start
// sample found and the right end set. False when nothing is to be drawn.
struct cRange
{
    double xLo = 0;
    double xHi = 0;
    double xStart = 0;
    std::size_t start = 0;
    bool symbolsOnly = false;
    // The start came from the bisection of an increasing x order.
    bool increasing = false;
};

template <typename tLayout>
bool findRange(const wxSinglePlotWidgetData& record, const tLayout& layout, std::size_t n,
               qv3::derivedCurveFunction::value_monotony_type monotony, eScan scan,
               bool histogramAbove, cRange& r)
{
    r.xLo = record.xAxis->labelMinValue;
    r.xHi = record.xAxis->labelMaxValue;
    const double yLo = record.realYAxis->labelMinValue;
    const double yHi = record.realYAxis->labelMaxValue;
    double bandLo = -std::numeric_limits<double>::infinity();
    double bandHi = std::numeric_limits<double>::infinity();
    if (record.flagColorizationPass) {
        record.curveDescription.reference.getColorizationInterval(0, bandLo, bandHi);
        r.xLo = std::max(r.xLo, bandLo);
        r.xHi = std::min(r.xHi, bandHi);
    }
    const double minX = record.getMinX(), maxX = record.getMaxX();
    if (minX > r.xHi || r.xLo > maxX)
        return false;
    if (record.getRealMinY() > yHi) {
        if (!histogramAbove)
            return false;
        r.symbolsOnly = true;
    }
    if (yLo > record.getRealMaxY())
        return false;
    const bool increasing = monotony == qv3::derivedCurveFunction::monotony_increasing ||
                            monotony == qv3::derivedCurveFunction::monotony_strictly_increasing;
    r.increasing = increasing;
    if (increasing) {
        r.start =
            plotStartSearch::increasingStartBy(n, r.xLo, minX, maxX, [&layout](std::size_t k) {
                return plotDrawerLogic::searchX(layout, k);
            });
    } else {
        std::size_t k = 0;
        for (; k < n; ++k) {
            if (!layout.valid(k))
                continue;
            const double x = layout.xAt(k);
            if (x >= r.xLo && (scan == eScan::parameterized || x <= r.xHi))
                break;
        }
        if (k < n)
            r.start = k == 0 ? 0 : k - 1;
        else
            r.start = scan == eScan::sparse ? n : 0;
        r.xHi = maxX + 1.0;
    }
    r.xStart = r.xLo;
    if (record.flagColorizationPass)
        r.xHi = std::min(r.xHi, bandHi);
    return true;
}

// The font of texts inside logic, bus and enumeration curves, with its ascent stored.
inline void setCurveTextFont(const wxSinglePlotWidgetData& record,
                             gtkQvMemoryDrawContextInverted& dc)
{
    dc.setDcFont(record.settings != nullptr ? record.settings->spareFont : std::string());
    int ascent = 0;
    dc.getDcTextAscentHeight(ascent);
    dc.invertedTextAscent = ascent;
}

// A curve marked as a histogram (by its symbol or its line style) keeps its bars when it lies
// above the plot.
inline bool histogramStyle(const wxCurveStyle& style)
{
    return style.realSymbol == curveStyle::symbol_histogram ||
           style.realLineStyle == curveStyle::line_histogram;
}

// The range found (findRange) and the record's real pen set on the context, with the curve
// text font. False when nothing is to be drawn: out of range or a transparent pen.
template <typename tLayout>
bool beginCurve(const wxSinglePlotWidgetData& record, gtkQvMemoryDrawContextInverted& dc,
                const tLayout& layout, std::size_t n,
                qv3::derivedCurveFunction::value_monotony_type monotony, eScan scan,
                bool histogramAbove, cRange& r, qvDrawContext::cQvPen& pen)
{
    if (!findRange(record, layout, n, monotony, scan, histogramAbove, r))
        return false;
    pen = record.getCurrentRealPen();
    if (pen.style == qvDrawContext::transparent)
        return false;
    dc.setDcPen(pen);
    setCurveTextFont(record, dc);
    return true;
}

// A logic or enumeration drawer bound to the context, the record's x and real y axes (the
// visible y range of its labels) and the column buffer.
template <typename tDrawer>
void attachDrawer(tDrawer& drawer, gtkQvMemoryDrawContextInverted& dc,
                  const wxSinglePlotWidgetData& record, wxPlotDrawerColBuffer& buffer)
{
    drawer.dc = &dc;
    drawer.xAxis = record.xAxis;
    drawer.yAxis = record.realYAxis;
    drawer.yVisibleMin = record.realYAxis->labelMinValue;
    drawer.yVisibleMax = record.realYAxis->labelMaxValue;
    drawer.colBuffer = &buffer;
}

inline qvDrawContext::cQvPen penOfStyle(const qvDrawContext::cQvPen& pen, int style)
{
    qvDrawContext::cQvPen p = pen;
    p.style = style;
    return p;
}

}  // namespace plotLogicCurve
