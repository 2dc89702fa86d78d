// wxAnnotation: drawing of each kind into a plot's inverted memory context (markers, clipped
// lines, ticks, the tangent), the label box with its text and the connector to a moved label.
#include <algorithm>
#include <cmath>

#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/plot_drawer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/single_plot_widget_annotation.h"

namespace singlePlotWidgetAnnotations
{

using plotDrawer::clampPixel;

namespace
{

// The bracket of the x span [xl, xr] at height ly: end ticks of twice the y axis' cross size
// and the line joining them, clipped to the visible x range. False, nothing drawn, when ly
// lies outside the visible y range or the span beyond the visible x range.
bool annotationDrawXSpan(wxAnnotation::cValueDrawer& drawer, double xl, double xr, double ly)
{
    const double a = 2 * drawer.yAxis->getDoubleCrossSize();
    if (!(drawer.yVisibleMin < ly && ly < drawer.yVisibleMax && xr >= drawer.xVisibleMin - a &&
          xl <= drawer.xVisibleMax + a))
        return false;
    const double g = std::max(xl, drawer.xVisibleMin);
    const double h = std::min(xr, drawer.xVisibleMax);
    drawer.drawLine(g, ly - a, g, ly + a);
    drawer.drawLine(h, ly - a, h, ly + a);
    drawer.drawLine(g, ly, h, ly);
    return true;
}

}  // namespace

void wxAnnotation::draw(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer)
{
    drawMaxWidth(dc, drawer, 1000);
}

void wxAnnotation::drawMaxWidth(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer,
                                int maxWidth)
{
    computeTextDimensions(dc, maxWidth);
    if (!checkIsInterpolation() &&
        !checkIfAnnotationIsDrawn(drawer.xVisibleMin, drawer.xVisibleMax, drawer.yVisibleMin,
                                  drawer.yVisibleMax, drawer.yAxis->labelEndPixel,
                                  drawer.xAxis->getDoubleCrossSize(),
                                  drawer.yAxis->getDoubleCrossSize()))
        return;
    switch (annotationType) {
    case annotation_text:
        drawTextAnnotation(dc, drawer);
        break;
    case annotation_point:
        drawPointAnnotation(dc, drawer);
        break;
    case annotation_integer_y_point:
        drawIntegerYPointAnnotation(dc, drawer);
        break;
    case annotation_delta:
        drawDeltaAnnotation(dc, drawer, 0);
        break;
    case annotation_delta_reference_curve:
        drawDeltaAnnotation(dc, drawer, 2);
        break;
    case annotation_delta_x:
        drawDeltaXAnnotation(dc, drawer, 0);
        break;
    case annotation_delta_x_reference_curve:
        drawDeltaXAnnotation(dc, drawer, 2);
        break;
    case annotation_difference:
    case annotation_deviation:
        drawDifferenceAnnotation(dc, drawer);
        break;
    case annotation_x_interval:
        drawXIntervalAnnotation(dc, drawer);
        break;
    case annotation_tangent_line:
        drawTangentLineAnnotation(dc, drawer);
        break;
    case annotation_rise_time:
        drawRiseTimeAnnotation(dc, drawer);
        break;
    case annotation_fall_time:
        drawFallTimeAnnotation(dc, drawer);
        break;
    default:
        if (checkIsInterpolation())
            drawInterpolationAnnotation(dc, drawer);
        break;
    }
}

void wxAnnotation::drawLabelBox(gtkQvMemoryDrawContextInverted& dc, int left, int lower)
{
    if (textWidth <= 0 && textHeight <= 0)
        return;
    dc.dRectangle(left, dc.invertedHeight - lower - textHeight, textWidth, textHeight);
    const std::string& shown = getShownText();
    if (!shown.empty())
        dc.dText(shown, left + 2, dc.invertTextY(lower + textHeight - 2));
}

void wxAnnotation::drawTextToDC(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& /*drawer*/, int x,
                                int y)
{
    dc.dText(getShownText(), x, dc.invertTextY(y));
}

void wxAnnotation::drawLineToRectangle(gtkQvMemoryDrawContextInverted& dc, int x, int y, int left,
                                       int lower, int W, int H) const
{
    int ex = 0;
    int ey = 0;
    if (x < left) {
        ex = left;
        ey = lower + H / 2;
    } else if (x > left + W) {
        ex = left + W;
        ey = lower + H / 2;
    } else if (y >= lower) {
        ex = left + W / 2;
        ey = lower + H;
        if (lower + H >= y)
            return;  // the point lies inside the box
    } else {
        ex = left + W / 2;
        ey = lower;
    }
    dc.dLine(x, dc.invertedHeight - y, ex, dc.invertedHeight - ey);
}

void wxAnnotation::drawLineFromverticalLineToRectangle(gtkQvMemoryDrawContextInverted& dc, int x,
                                                       int yA, int yB, int left, int lower, int W,
                                                       int H) const
{
    const int ylo = std::min(yA, yB);
    const int yhi = std::max(yA, yB);
    const int m = lower + H / 2;
    const int start = yhi < m ? yhi : std::max(m, ylo);
    drawLineToRectangle(dc, x, start, left, lower, W, H);
}

void wxAnnotation::drawTextAnnotation(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer)
{
    if (values.size() < 2)
        return;
    const wxSinglePlotWidgetAxis& x = *drawer.xAxis;
    const wxSinglePlotWidgetAxis& y = *drawer.yAxis;
    double& p0 = values[0];
    double& p1 = values[1];
    if (p0 + textWidth > x.labelEndPixel)
        p0 = x.labelEndPixel - textWidth;
    if (p0 < x.labelStartPixel)
        p0 = x.labelStartPixel;
    if (p1 > y.labelEndPixel)
        p1 = y.labelEndPixel;
    if (p1 < y.labelStartPixel + textHeight)
        p1 = y.labelStartPixel + textHeight;
    // A NaN position goes to the plot's lower left corner.
    if (std::isnan(p0))
        p0 = x.labelStartPixel;
    if (std::isnan(p1))
        p1 = y.labelStartPixel + textHeight;
    drawLabelBox(dc, clampPixel(p0) + 3, clampPixel(p1) - textHeight);
}

void wxAnnotation::drawPointAnnotation(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer)
{
    if (values.size() < 2 || !drawer.checkAndSafeDrawBox(&values[0], &values[1], 2))
        return;
    const int px = drawer.markX;
    const int py = drawer.markY;
    int left = px + 3;
    int lower = py - textHeight / 2;
    if (values.size() >= 4) {
        left = clampPixel(left + values[2]);
        lower = clampPixel(lower + values[3]);
        drawLineToRectangle(dc, px, py, left, lower, textWidth, textHeight);
    }
    drawLabelBox(dc, left, lower);
}

void wxAnnotation::drawIntegerYPointAnnotation(gtkQvMemoryDrawContextInverted& dc,
                                               cValueDrawer& drawer)
{
    if (values.size() < 2)
        return;
    const int X = drawer.toPixelX(values[0]);
    const int row = clampPixel(values[1]);
    int left = X + 3;
    int lower = row - textHeight / 2;
    if (values.size() >= 4) {
        left = clampPixel(X + 3 + values[2]);
        lower = clampPixel(row + values[3] - textHeight / 2);
        drawLineToRectangle(dc, X, row, left, lower, textWidth, textHeight);
    }
    drawLabelBox(dc, left, lower);
}

void wxAnnotation::drawDeltaAnnotation(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer,
                                       unsigned k)
{
    if (values.size() < 4)
        return;
    const wxSinglePlotWidgetAxis& x = *drawer.xAxis;
    const wxSinglePlotWidgetAxis& y = *drawer.yAxis;
    const std::vector<double>& p = values;
    double xa = p[0], ya = p[1], xb = p[2], yb = p[3];
    if (p[0] > p[2]) {
        std::swap(xa, xb);
        std::swap(ya, yb);
    }
    double ux = (xa + xb) / 2;
    double c = ux;
    double uy = (ya + yb) / 2;
    if (p.size() >= k + 8) {
        const int lx = clampPixel(x.toPixel(p[k + 6]) + p[k + 4]);
        ux = x.toDouble(lx);
        c = std::clamp(ux, xa, xb);
        if (std::isnan(c))
            c = (xa + xb) / 2;
        const int ly = clampPixel(y.toPixel(p[k + 7]) + p[k + 5]);
        uy = y.toDouble(ly);
    }
    xa = std::max(xa, drawer.xVisibleMin);
    xb = std::min(xb, drawer.xVisibleMax);
    ya = std::clamp(ya, drawer.yVisibleMin, drawer.yVisibleMax);
    yb = std::clamp(yb, drawer.yVisibleMin, drawer.yVisibleMax);
    drawer.checkAndSafeDrawBox(&xa, &ya, 2);
    drawer.checkAndSafeDrawBox(&xb, &yb, 2);
    drawer.drawLine(xa, ya, c, ya);
    drawer.drawLine(xb, yb, c, yb);
    drawer.drawLine(c, ya, c, yb);
    const int left = clampPixel(x.toPixel(ux) + 3);
    const int lower = drawer.toPixelY(uy) - textHeight / 2;
    drawLineFromverticalLineToRectangle(dc, drawer.toPixelX(c), drawer.toPixelY(ya),
                                        drawer.toPixelY(yb), left, lower, textWidth, textHeight);
    drawLabelBox(dc, left, lower);
}

void wxAnnotation::drawDeltaXAnnotation(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer,
                                        unsigned k)
{
    if (values.size() < 4)
        return;
    const wxSinglePlotWidgetAxis& x = *drawer.xAxis;
    const wxSinglePlotWidgetAxis& y = *drawer.yAxis;
    const std::vector<double>& p = values;
    const double xl = std::min(p[0], p[2]);
    const double xr = std::max(p[0], p[2]);
    const double ly = p[3];
    if (!annotationDrawXSpan(drawer, xl, xr, ly))
        return;
    const double m = x.toPixel((xl + xr) / 2);
    const double o = y.toPixel(ly);
    int left = clampPixel(m);
    int lower = clampPixel(o) + 3;
    if (p.size() >= k + 8 && (p[k + 4] != 0 || p[k + 5] != 0)) {
        left = clampPixel(x.toPixel(p[k + 6]) + p[k + 4]);
        lower = clampPixel(y.toPixel(p[k + 7]) + p[k + 5] + 3);
        drawLineToRectangle(dc, clampPixel(m), clampPixel(o), left, lower, textWidth, textHeight);
    }
    drawLabelBox(dc, left, lower);
}

void wxAnnotation::drawXIntervalAnnotation(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer)
{
    if (values.size() < 3)
        return;
    const wxSinglePlotWidgetAxis& x = *drawer.xAxis;
    const wxSinglePlotWidgetAxis& y = *drawer.yAxis;
    const std::vector<double>& p = values;
    const double xl = std::min(p[0], p[1]);
    const double xr = std::max(p[0], p[1]);
    const double ly = p[2];
    if (!annotationDrawXSpan(drawer, xl, xr, ly))
        return;
    const int m = clampPixel(x.toPixel((xl + xr) / 2));
    const int o = clampPixel(y.toPixel(ly));
    int left = m;
    int lower = o + 3;
    if (p.size() >= 5) {
        left = clampPixel(m + p[3]);
        lower = clampPixel(o + 3 + p[4]);
        drawLineToRectangle(dc, m, o, left, lower, textWidth, textHeight);
    }
    drawLabelBox(dc, left, lower);
}

void wxAnnotation::drawDifferenceAnnotation(gtkQvMemoryDrawContextInverted& dc,
                                            cValueDrawer& drawer)
{
    if (values.size() < 3)
        return;
    const std::vector<double>& p = values;
    const double a = drawer.xAxis->getDoubleCrossSize();
    const double x = std::max(p[0], drawer.xVisibleMin);
    const double yl = std::min(p[1], p[2]);
    const double yh = std::max(p[1], p[2]);
    const double yl2 = std::max(yl, drawer.yVisibleMin);
    const double yh2 = std::min(yh, drawer.yVisibleMax);
    const double ym = (yl + yh) / 2;
    drawer.drawLine(x - 2 * a, yl2, x + 2 * a, yl2);
    drawer.drawLine(x - 2 * a, yh2, x + 2 * a, yh2);
    drawer.drawLine(x, yl2, x, yh2);
    if (annotationType == annotation_deviation)
        drawer.drawLine(x - a, ym, x + a, ym);
    const int t = drawer.toPixelX(x);
    const int u = drawer.toPixelY(ym);
    int left = t + 3;
    int lower = u - textHeight / 2;
    if (p.size() >= 5) {
        left = clampPixel(t + 3 + p[3]);
        lower = clampPixel(u - textHeight / 2 + p[4]);
        drawLineToRectangle(dc, t, u, left, lower, textWidth, textHeight);
    }
    drawLabelBox(dc, left, lower);
}

void wxAnnotation::drawTangentLineAnnotation(gtkQvMemoryDrawContextInverted& dc,
                                             cValueDrawer& drawer)
{
    if (values.size() < 3 || !drawer.checkAndSafeDrawBox(&values[0], &values[1], 2))
        return;
    const wxSinglePlotWidgetAxis& x = *drawer.xAxis;
    const wxSinglePlotWidgetAxis& y = *drawer.yAxis;
    const int px = drawer.markX;
    const int py = drawer.markY;
    const double L = 10.0 * y.getCrossSize();
    const double gradient = values[2];
    const int H = dc.invertedHeight;
    // Any finite gradient, subnormal ones included, is drawn sloped.
    if (std::isfinite(gradient)) {
        const double perPixel = x.flagLogAxis ? x.toDoubleDistanceLog(px, 1) : x.valuePerPixel;
        const double angle = std::atan(gradient * perPixel * y.scale);
        const double dx = std::cos(angle) * L;
        const double dy = std::sin(angle) * L;
        if (std::isfinite(dx) && std::isfinite(dy)) {
            dc.dLine(clampPixel(px - dx), H - clampPixel(py - dy), clampPixel(px + dx),
                     H - clampPixel(py + dy));
        }
    } else {
        const int l = clampPixel(L);
        dc.dLine(px, H - (py - l), px, H - (py + l));
    }
    int left = px + 3;
    int lower = py - textHeight / 2;
    if (values.size() >= 5) {
        left = clampPixel(left + values[3]);
        lower = clampPixel(lower + values[4]);
        drawLineToRectangle(dc, px, py, left, lower, textWidth, textHeight);
    }
    drawLabelBox(dc, left, lower);
}

void wxAnnotation::drawRiseOrFall(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer,
                                  bool rise)
{
    if (values.size() < 4)
        return;
    const std::vector<double>& p = values;
    double xr = p[2], yr = p[3], xl = p[0], yl = p[1];
    if (p[0] > p[2]) {
        std::swap(xr, xl);
        std::swap(yr, yl);
    }
    drawer.drawLine(xl, yl, xr, yl);
    drawer.drawLine(xr, yr, xl, yl);
    drawer.drawLine(xr, yr, xr, yl);
    const double g = drawer.xAxis->toPixel((xl + xr) / 2);
    const int h = drawer.toPixelY(yl);
    int left = clampPixel(g + 3);
    // A rise-time box hangs below the horizontal leg, a fall-time box stands above it.
    int lower = rise ? h - textHeight - 3 : h + 3;
    if (p.size() >= 6) {
        left = clampPixel(left + p[4]);
        lower = clampPixel(lower + p[5]);
        drawLineToRectangle(dc, clampPixel(g + 3), h, left, lower, textWidth, textHeight);
    }
    drawLabelBox(dc, left, lower);
}

void wxAnnotation::drawRiseTimeAnnotation(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer)
{
    drawRiseOrFall(dc, drawer, true);
}

void wxAnnotation::drawFallTimeAnnotation(gtkQvMemoryDrawContextInverted& dc, cValueDrawer& drawer)
{
    drawRiseOrFall(dc, drawer, false);
}

void wxAnnotation::drawInterpolationAnnotation(gtkQvMemoryDrawContextInverted& dc,
                                               cValueDrawer& drawer)
{
    if (values.size() < 5 || values.size() % 2 == 0)
        return;
    for (std::size_t i = 5; i + 1 < values.size(); i += 2)
        drawer.checkAndSafeDrawBox(&values[i], &values[i + 1], 2);
    if (!drawer.checkAndSafeDrawBox(&values[3], &values[4], 2))
        return;
    const int px = drawer.markX;
    const int py = drawer.markY;
    const int left = clampPixel(px + 3 + values[0]);
    const int lower = clampPixel(py - textHeight / 2 + values[1]);
    if (values[0] != 0 || values[1] != 0)
        drawLineToRectangle(dc, px, py, left, lower, textWidth, textHeight);
    drawLabelBox(dc, left, lower);
}

}  // namespace singlePlotWidgetAnnotations
