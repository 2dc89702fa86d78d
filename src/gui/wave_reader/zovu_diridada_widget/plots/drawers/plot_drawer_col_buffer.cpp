#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_col_buffer.h"

#include <algorithm>

#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context_inverted.h"

void wxPlotDrawerColBuffer::resize(int a, int b)
{
    const int low = std::min(a, b) - 100;
    const int high = std::max(a, b) + 99;
    marks.assign(static_cast<std::size_t>(high - low + 1), false);
    rowOffset = -low;
    lowestMark = static_cast<int>(marks.size());
    highestMark = 0;
}

void wxPlotDrawerColBuffer::insert(int row)
{
    // Compared in 64 bits: row + rowOffset may not fit an int for far-off rows.
    const long long index = static_cast<long long>(row) + rowOffset;
    if (index < 0 || index >= static_cast<long long>(marks.size()))
        return;
    const int i = static_cast<int>(index);
    marks[static_cast<std::size_t>(i)] = true;
    lowestMark = std::min(lowestMark, i);
    highestMark = std::max(highestMark, i);
}

void wxPlotDrawerColBuffer::clear()
{
    std::fill(marks.begin(), marks.end(), false);
    lowestMark = static_cast<int>(marks.size());
    highestMark = 0;
}

template <typename tShape>
void wxPlotDrawerColBuffer::flush(tShape&& shape)
{
    if (lowestMark > highestMark) {
        lowestMark = static_cast<int>(marks.size());
        highestMark = 0;
        return;
    }
    for (int i = lowestMark; i <= highestMark; ++i) {
        if (!marks[static_cast<std::size_t>(i)])
            continue;
        marks[static_cast<std::size_t>(i)] = false;
        shape(column, i - rowOffset);
    }
    lowestMark = static_cast<int>(marks.size());
    highestMark = 0;
}

void wxPlotDrawerColBuffer::drawPoints(gtkQvMemoryDrawContextInverted& dc)
{
    flush([&dc](int c, int r) { dc.dPoint(c, dc.invertedHeight - r); });
}

void wxPlotDrawerColBuffer::drawCrosses(gtkQvMemoryDrawContextInverted& dc, int size)
{
    flush([&dc, size](int c, int r) { dc.dCross(c, r, size); });
}

void wxPlotDrawerColBuffer::drawCircles(gtkQvMemoryDrawContextInverted& dc, int size)
{
    flush([&dc, size](int c, int r) { dc.dCircleDiameter(c, dc.invertedHeight - r, size); });
}

void wxPlotDrawerColBuffer::drawBoxes(gtkQvMemoryDrawContextInverted& dc, int size)
{
    flush([&dc, size](int c, int r) {
        dc.dRectangle(c - size, dc.invertedHeight - r - size - 1, 2 * size + 1, 2 * size + 1);
    });
}

void wxPlotDrawerColBuffer::drawDiamonds(gtkQvMemoryDrawContextInverted& dc, int size)
{
    flush([&dc, size](int c, int r) { dc.dDiamond(c, r, size); });
}

void wxPlotDrawerColBuffer::drawUpTriangles(gtkQvMemoryDrawContextInverted& dc, int size)
{
    flush([&dc, size](int c, int r) { dc.dUpTriangle(c, r, size); });
}

void wxPlotDrawerColBuffer::drawDownTriangles(gtkQvMemoryDrawContextInverted& dc, int size)
{
    flush([&dc, size](int c, int r) { dc.dDownTriangle(c, r, size); });
}

void wxPlotDrawerColBuffer::drawLeftTriangles(gtkQvMemoryDrawContextInverted& dc, int size)
{
    flush([&dc, size](int c, int r) { dc.dLeftTriangle(c, r, size); });
}

void wxPlotDrawerColBuffer::drawRightTriangles(gtkQvMemoryDrawContextInverted& dc, int size)
{
    flush([&dc, size](int c, int r) { dc.dRightTriangle(c, r, size); });
}
