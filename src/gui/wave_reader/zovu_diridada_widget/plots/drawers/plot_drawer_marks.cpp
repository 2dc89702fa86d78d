// The mark functions of wxPlotDrawer: one value into the column buffer, or one histogram bar
// per pixel column.
#include <algorithm>
#include <cmath>

#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/plot_drawer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/drawers/plot_drawer_col_buffer.h"

namespace
{

// Stores the value as the drawer's current point and tells whether it gets a mark; then
// collects its pixel, flushing the previous column with flushShape first.
template <typename tDrawer, typename X, typename Y, typename tFlush>
void plotMarksCollect(tDrawer& drawer, const X* x, const Y* y, tFlush&& flushShape)
{
    const double xv = static_cast<double>(*x);
    const double yv = static_cast<double>(*y);
    drawer.pointX[1] = xv;
    drawer.pointY[1] = yv;
    if (std::isnan(yv) || yv < drawer.yVisibleMin || yv > drawer.yVisibleMax ||
        xv < drawer.xVisibleMin || xv > drawer.xVisibleMax)
        return;
    drawer.pixelX[1] = drawer.toPixelX(xv);
    drawer.pixelY[1] = drawer.toPixelY(yv);
    wxPlotDrawerColBuffer& buffer = *drawer.colBuffer;
    if (drawer.pixelX[1] != buffer.column) {
        flushShape(buffer);
        buffer.column = drawer.pixelX[1];
    }
    buffer.insert(drawer.pixelY[1]);
}

}  // namespace

template <typename X, typename U, typename Y>
void wxPlotDrawer<X, U, Y>::safeDrawUpTriangle(const X* x, const unsigned long long*, const Y* y,
                                               int size)
{
    plotMarksCollect(*this, x, y,
                     [this, size](wxPlotDrawerColBuffer& b) { b.drawUpTriangles(*dc, size); });
}

template <typename X, typename U, typename Y>
void wxPlotDrawer<X, U, Y>::safeDrawDownTriangle(const X* x, const unsigned long long*, const Y* y,
                                                 int size)
{
    plotMarksCollect(*this, x, y,
                     [this, size](wxPlotDrawerColBuffer& b) { b.drawDownTriangles(*dc, size); });
}

template <typename X, typename U, typename Y>
void wxPlotDrawer<X, U, Y>::safeDrawLeftTriangle(const X* x, const unsigned long long*, const Y* y,
                                                 int size)
{
    plotMarksCollect(*this, x, y,
                     [this, size](wxPlotDrawerColBuffer& b) { b.drawLeftTriangles(*dc, size); });
}

template <typename X, typename U, typename Y>
void wxPlotDrawer<X, U, Y>::safeDrawRightTriangle(const X* x, const unsigned long long*, const Y* y,
                                                  int size)
{
    plotMarksCollect(*this, x, y,
                     [this, size](wxPlotDrawerColBuffer& b) { b.drawRightTriangles(*dc, size); });
}

template <typename X, typename U, typename Y>
void wxPlotDrawer<X, U, Y>::safeDrawDiamond(const X* x, const unsigned long long*, const Y* y,
                                            int size)
{
    plotMarksCollect(*this, x, y,
                     [this, size](wxPlotDrawerColBuffer& b) { b.drawDiamonds(*dc, size); });
}

template <typename X, typename U, typename Y>
void wxPlotDrawer<X, U, Y>::safeDrawBox(const X* x, const Y* y, int size)
{
    plotMarksCollect(*this, x, y,
                     [this, size](wxPlotDrawerColBuffer& b) { b.drawBoxes(*dc, size); });
}

template <typename X, typename U, typename Y>
void wxPlotDrawer<X, U, Y>::safeDrawCross(const X* x, const Y* y, int size)
{
    plotMarksCollect(*this, x, y,
                     [this, size](wxPlotDrawerColBuffer& b) { b.drawCrosses(*dc, size); });
}

template <typename X, typename U, typename Y>
void wxPlotDrawer<X, U, Y>::safeDrawCircle(const X* x, const Y* y, int size)
{
    plotMarksCollect(*this, x, y,
                     [this, size](wxPlotDrawerColBuffer& b) { b.drawCircles(*dc, size); });
}

template <typename X, typename U, typename Y>
void wxPlotDrawer<X, U, Y>::safeDrawPoint(const X* x, const unsigned long long*, const Y* y)
{
    plotMarksCollect(*this, x, y, [this](wxPlotDrawerColBuffer& b) { b.drawPoints(*dc); });
}

template <typename X, typename U, typename Y>
void wxPlotDrawer<X, U, Y>::flushHistogramBar(int baseline)
{
    if (!columnOpen)
        return;
    columnOpen = false;
    // A line lights its start row but not its end row: starting one row lower lights the
    // baseline row and every row up to the column's highest value.
    strokeLine(columnX, baseline - 1, columnX, columnMaxY);
}

template <typename X, typename U, typename Y>
void wxPlotDrawer<X, U, Y>::safeDrawHistogram(const X* x, const Y* y, int baseline)
{
    const double xv = static_cast<double>(*x);
    const double yv = static_cast<double>(*y);
    pointX[1] = xv;
    pointY[1] = yv;
    if (std::isnan(yv) || yv < yVisibleMin || xv < xVisibleMin || xv > xVisibleMax)
        return;
    pixelX[1] = toPixelX(xv);
    pixelY[1] = yv > yVisibleMax ? yAxis->labelEndPixel + 10 : toPixelY(yv);
    if (columnOpen && columnX == pixelX[1]) {
        columnMaxY = std::max(columnMaxY, pixelY[1]);
        return;
    }
    flushHistogramBar(baseline);
    columnOpen = true;
    columnX = pixelX[1];
    columnMaxY = pixelY[1];
}

#define QV_PLOT_DRAWER_MARKS(X, Y)                                                                 \
    template void wxPlotDrawer<X, unsigned long long, Y>::safeDrawUpTriangle(                      \
        const X*, const unsigned long long*, const Y*, int);                                       \
    template void wxPlotDrawer<X, unsigned long long, Y>::safeDrawDownTriangle(                    \
        const X*, const unsigned long long*, const Y*, int);                                       \
    template void wxPlotDrawer<X, unsigned long long, Y>::safeDrawLeftTriangle(                    \
        const X*, const unsigned long long*, const Y*, int);                                       \
    template void wxPlotDrawer<X, unsigned long long, Y>::safeDrawRightTriangle(                   \
        const X*, const unsigned long long*, const Y*, int);                                       \
    template void wxPlotDrawer<X, unsigned long long, Y>::safeDrawDiamond(                         \
        const X*, const unsigned long long*, const Y*, int);                                       \
    template void wxPlotDrawer<X, unsigned long long, Y>::safeDrawBox(const X*, const Y*, int);    \
    template void wxPlotDrawer<X, unsigned long long, Y>::safeDrawCross(const X*, const Y*, int);  \
    template void wxPlotDrawer<X, unsigned long long, Y>::safeDrawCircle(const X*, const Y*, int); \
    template void wxPlotDrawer<X, unsigned long long, Y>::safeDrawPoint(                           \
        const X*, const unsigned long long*, const Y*);                                            \
    template void wxPlotDrawer<X, unsigned long long, Y>::safeDrawHistogram(const X*, const Y*,    \
                                                                            int);                  \
    template void wxPlotDrawer<X, unsigned long long, Y>::flushHistogramBar(int);

QV_PLOT_DRAWER_MARKS(double, double)
QV_PLOT_DRAWER_MARKS(double, float)
QV_PLOT_DRAWER_MARKS(double, int)
QV_PLOT_DRAWER_MARKS(double, unsigned int)
QV_PLOT_DRAWER_MARKS(double, unsigned char)
QV_PLOT_DRAWER_MARKS(float, double)
QV_PLOT_DRAWER_MARKS(float, float)
#undef QV_PLOT_DRAWER_MARKS
