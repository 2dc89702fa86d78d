// wxPlotDrawer: pixel mapping, column runs, clipping in value space, point boxes; the
// instances the curve drawers and annotations use.
#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/plot_drawer.h"

#include <algorithm>

#include "wave_parser/numeric/interpolate_save_log.h"

namespace
{

constexpr double plotDrawerLogFloor = 1e-100;

bool plotDrawerFinite(double x, double y)
{
    return std::isfinite(x) && std::isfinite(y);
}

}  // namespace

template <typename X, typename U, typename Y>
void wxPlotDrawer<X, U, Y>::begin(gtkQvMemoryDrawContextInverted& context,
                                  const wxSinglePlotWidgetAxis& x, const wxSinglePlotWidgetAxis& y,
                                  wxPlotDrawerColBuffer* buffer)
{
    dc = &context;
    xAxis = &x;
    yAxis = &y;
    yVisibleMin = y.minValue;
    yVisibleMax = y.maxValue;
    colBuffer = buffer;
    xVisibleMin = x.minValue;
    xVisibleMax = x.maxValue;
    columnOpen = false;
    lastPixelValid = false;
}

template <typename X, typename U, typename Y>
void wxPlotDrawer<X, U, Y>::flushColumn()
{
    if (!columnOpen)
        return;
    // A line lights the rows from its start up to, not including, its end row: starting one
    // row lower covers every collected row, and a run of one row still shows one pixel.
    strokeLine(columnX, columnMinY - 1, columnX, columnMaxY);
    columnOpen = false;
}

template <typename X, typename U, typename Y>
void wxPlotDrawer<X, U, Y>::emitSegment()
{
    if (columnOpen) {
        if (pixelX[1] == columnX) {
            if (pixelY[1] < columnMinY)
                columnMinY = pixelY[1];
            if (pixelY[1] > columnMaxY)
                columnMaxY = pixelY[1];
            return;
        }
        flushColumn();
        strokeLine(pixelX[0], pixelY[0], pixelX[1], pixelY[1]);
        return;
    }
    if (pixelX[1] == pixelX[0]) {
        columnOpen = true;
        columnX = pixelX[1];
        columnMinY = std::min(pixelY[0], pixelY[1]);
        columnMaxY = std::max(pixelY[0], pixelY[1]);
        return;
    }
    strokeLine(pixelX[0], pixelY[0], pixelX[1], pixelY[1]);
}

template <typename X, typename U, typename Y>
void wxPlotDrawer<X, U, Y>::drawLine(const X* x, const Y* y)
{
    if (lastPixelValid) {
        pixelX[0] = pixelX[1];
        pixelY[0] = pixelY[1];
    } else {
        pixelX[0] = toPixelX(pointX[0]);
        pixelY[0] = toPixelY(pointY[0]);
    }
    pointX[1] = static_cast<double>(*x);
    pointY[1] = static_cast<double>(*y);
    lastPixelValid = true;
    pixelX[1] = toPixelX(pointX[1]);
    pixelY[1] = toPixelY(pointY[1]);
    emitSegment();
    pointX[0] = pointX[1];
    pointY[0] = pointY[1];
}

template <typename X, typename U, typename Y>
double wxPlotDrawer<X, U, Y>::valueAtX(double bound, double xa, double ya, double xb,
                                       double yb) const
{
    if (xAxis->flagLogAxis)
        return qvBasicOperators::interpolate_save_log(bound, xa, xb, ya, yb);
    if (xa == xb)
        return (ya + yb) * 0.5;
    return ya + (yb - ya) * (bound - xa) / (xb - xa);
}

template <typename X, typename U, typename Y>
bool wxPlotDrawer<X, U, Y>::computeIntersectionY(double& x0, double& y0, const double& x1,
                                                 const double& y1, const double& yBound) const
{
    if (y1 == y0)
        return false;
    const double t = (yBound - y0) / (y1 - y0);
    if (xAxis->flagLogAxis) {
        const double l1 = std::log10(x1 < plotDrawerLogFloor ? plotDrawerLogFloor : x1);
        if (!(x0 >= plotDrawerLogFloor))
            x0 = plotDrawerLogFloor;
        const double l0 = std::log10(x0);
        x0 = std::pow(10.0, l0 + t * (l1 - l0));
    } else {
        x0 = x0 + t * (x1 - x0);
    }
    y0 = y0 + t * (y1 - y0);
    return true;
}

template <typename X, typename U, typename Y>
bool wxPlotDrawer<X, U, Y>::computeIntersectionX(double& x, double& y, const double& xOther,
                                                 const double& yOther, const double& xBound) const
{
    if (x == xOther)
        return false;
    if (xAxis->flagLogAxis) {
        const auto lg = [](double v) {
            return std::log10(v >= plotDrawerLogFloor ? v : plotDrawerLogFloor);
        };
        const double l = lg(x);
        const double lo = lg(xOther);
        if (l == lo)
            y = (y + yOther) * 0.5;
        else
            y = y + (yOther - y) * (lg(xBound) - l) / (lo - l);
    } else {
        y = y + (yOther - y) * (xBound - x) / (xOther - x);
    }
    x = xBound;
    return true;
}

template <typename X, typename U, typename Y>
void wxPlotDrawer<X, U, Y>::safeDrawLineImpl(const X* x, const Y* y)
{
    const double nx = static_cast<double>(*x);
    const double ny = static_cast<double>(*y);
    const bool entryValid = lastPixelValid;
    // A NaN or infinite coordinate at either end: a gap.
    if (!plotDrawerFinite(nx, ny) || !plotDrawerFinite(pointX[0], pointY[0])) {
        lastPixelValid = false;
        flushColumn();
        return;
    }
    double& px = pointX[0];
    double& py = pointY[0];
    double& qx = pointX[1];
    double& qy = pointY[1];
    qx = nx;
    qy = ny;

    if (qy < yVisibleMin || qy > yVisibleMax) {
        const bool below = qy < yVisibleMin;
        lastPixelValid = false;
        if (below ? py < yVisibleMin : py > yVisibleMax)
            return;
        if (!computeIntersectionY(qx, qy, px, py, below ? yVisibleMin : yVisibleMax)) {
            flushColumn();
            return;
        }
    }
    if (qx < xVisibleMin || qx > xVisibleMax) {
        const bool left = qx < xVisibleMin;
        lastPixelValid = false;
        if (left ? px < xVisibleMin : px > xVisibleMax)
            return;
        if (px == qx) {
            flushColumn();
            return;
        }
        const double bound = left ? xVisibleMin : xVisibleMax;
        qy = valueAtX(bound, qx, qy, px, py);
        qx = bound;
    }

    if (entryValid) {
        pixelX[0] = pixelX[1];
        pixelY[0] = pixelY[1];
    } else {
        if (px < xVisibleMin || px > xVisibleMax) {
            if (nx == px) {
                flushColumn();
                return;
            }
            const double bound = px < xVisibleMin ? xVisibleMin : xVisibleMax;
            py = valueAtX(bound, px, py, nx, ny);
            px = bound;
        }
        if (py < yVisibleMin || py > yVisibleMax) {
            if (!computeIntersectionY(px, py, nx, ny,
                                      py < yVisibleMin ? yVisibleMin : yVisibleMax)) {
                flushColumn();
                return;
            }
        }
        pixelX[0] = toPixelX(px);
        pixelY[0] = toPixelY(py);
    }
    pixelX[1] = toPixelX(qx);
    pixelY[1] = toPixelY(qy);
    emitSegment();
}

template <typename X, typename U, typename Y>
bool wxPlotDrawer<X, U, Y>::checkAndSafeDrawBox(const double* x, const double* y, int a)
{
    pointX[1] = *x;
    pointY[1] = *y;
    if (!(yVisibleMin <= *y && *y <= yVisibleMax && xVisibleMin <= *x && *x <= xVisibleMax))
        return false;
    markX = toPixelX(*x);
    markY = toPixelY(*y);
    dc->dBox(markX - a, dc->invertedHeight - (markY + a), 2 * a, 2 * a);
    return true;
}

template <typename X, typename U, typename Y>
void wxPlotDrawer<X, U, Y>::drawLine(double x0, double y0, double x1, double y1)
{
    if (!plotDrawerFinite(x0, y0) || !plotDrawerFinite(x1, y1))
        return;
    const auto dropped = [this]() { flushColumn(); };
    // End 1 in y, then in x.
    if (y1 < yVisibleMin || y1 > yVisibleMax) {
        const bool below = y1 < yVisibleMin;
        if (below ? y0 < yVisibleMin : y0 > yVisibleMax)
            return;
        if (!computeIntersectionY(x1, y1, x0, y0, below ? yVisibleMin : yVisibleMax))
            return dropped();
    }
    if (x1 < xVisibleMin || x1 > xVisibleMax) {
        const bool left = x1 < xVisibleMin;
        if (left ? x0 < xVisibleMin : x0 > xVisibleMax)
            return;
        if (!computeIntersectionX(x1, y1, x0, y0, left ? xVisibleMin : xVisibleMax))
            return dropped();
    }
    // End 0 in y, then in x.
    if (y0 < yVisibleMin || y0 > yVisibleMax) {
        if (!computeIntersectionY(x0, y0, x1, y1, y0 < yVisibleMin ? yVisibleMin : yVisibleMax))
            return dropped();
    }
    if (x0 < xVisibleMin || x0 > xVisibleMax) {
        if (!computeIntersectionX(x0, y0, x1, y1, x0 < xVisibleMin ? xVisibleMin : xVisibleMax))
            return dropped();
    }
    pixelX[0] = toPixelX(x0);
    pixelY[0] = toPixelY(y0);
    pixelX[1] = toPixelX(x1);
    pixelY[1] = toPixelY(y1);
    strokeLine(pixelX[0], pixelY[0], pixelX[1], pixelY[1]);
}

template class wxPlotDrawer<double, unsigned long long, double>;
template class wxPlotDrawer<double, unsigned long long, float>;
template class wxPlotDrawer<double, unsigned long long, int>;
template class wxPlotDrawer<double, unsigned long long, unsigned int>;
template class wxPlotDrawer<double, unsigned long long, unsigned char>;
template class wxPlotDrawer<float, unsigned long long, double>;
template class wxPlotDrawer<float, unsigned long long, float>;
template class wxPlotDrawerDerived<double, unsigned long long, double>;
template class wxPlotDrawerDerived<double, unsigned long long, float>;
template class wxPlotDrawerDerived<float, unsigned long long, double>;
template class wxPlotDrawerDerived<float, unsigned long long, float>;
