// The marks of curves drawn at levels (logic values, enumerations): the data points and the
// symbol of the style, one per sample at its level row, merged per pixel through the column
// buffer. The caller hands the samples' pixels in drawing order.
#pragma once

#include <algorithm>
#include <cstdint>

#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_col_buffer.h"
#include "gui/wave_reader/zovu_diridada_widget/styles/curve_style.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context_inverted.h"

namespace plotLevelMarks
{

// forEach(visit) calls visit(column, row) for every sample to mark. Line style "data points"
// draws a pixel per sample (pen width below 2) or filled dots of the pen's width; symbols 1
// to 8 their shape of symbolSize (circles: twice it) in solidPen. Histograms draw nothing.
template <typename tForEach>
void drawMarks(gtkQvMemoryDrawContextInverted& dc, wxPlotDrawerColBuffer& buffer,
               const wxSinglePlotWidgetAxis& xAxis, const wxSinglePlotWidgetAxis& yAxis,
               std::int32_t lineStyle, std::int32_t symbol, const qvDrawContext::cQvPen& solidPen,
               int symbolSize, tForEach&& forEach)
{
    const auto collect = [&](auto&& flushShape) {
        buffer.resize(yAxis.labelStartPixel, yAxis.labelEndPixel);
        buffer.column = xAxis.labelStartPixel - 100;
        forEach([&](int column, int row) {
            if (column != buffer.column) {
                flushShape();
                buffer.column = column;
            }
            buffer.insert(row);
        });
        flushShape();
    };
    dc.setDcPen(solidPen);
    if (lineStyle == curveStyle::line_data_points) {
        const int width =
            static_cast<int>(std::min<unsigned>(solidPen.width + solidPen.extraWidth, 64u));
        if (width < 2) {
            forEach([&dc](int column, int row) { dc.dPoint(column, dc.invertedHeight - row); });
        } else {
            dc.setDcPen(solidPen.colour, 1, qvDrawContext::solid);
            dc.setDcBrush(solidPen.colour);
            collect([&] { buffer.drawCircles(dc, width); });
            dc.setDcBrushTransparent();
            dc.setDcPen(solidPen);
        }
    }
    const int s = symbolSize;
    switch (symbol) {
    case curveStyle::symbol_crosses:
        return collect([&] { buffer.drawCrosses(dc, s); });
    case curveStyle::symbol_circles:
        return collect([&] { buffer.drawCircles(dc, 2 * s); });
    case curveStyle::symbol_rectangles:
        return collect([&] { buffer.drawBoxes(dc, s); });
    case curveStyle::symbol_diamonds:
        return collect([&] { buffer.drawDiamonds(dc, s); });
    case curveStyle::symbol_up_triangles:
        return collect([&] { buffer.drawUpTriangles(dc, s); });
    case curveStyle::symbol_down_triangles:
        return collect([&] { buffer.drawDownTriangles(dc, s); });
    case curveStyle::symbol_left_triangles:
        return collect([&] { buffer.drawLeftTriangles(dc, s); });
    case curveStyle::symbol_right_triangles:
        return collect([&] { buffer.drawRightTriangles(dc, s); });
    default:
        return;
    }
}

}  // namespace plotLevelMarks
