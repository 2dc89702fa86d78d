// wxPlotDrawer: turns the points of one part of a curve into lines on a plot's inverted
// memory context, clipped to the visible window in value space, all points of one pixel
// column merged into one vertical run. wxPlotDrawerDerived draws a curve through a complex
// view. Annotations use the value-space drawer for clipped lines and point boxes.
#pragma once

#include <cmath>

#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context_inverted.h"
#include "wave_parser/curves/types/derived_curve_function.h"

class wxPlotDrawerColBuffer;

namespace plotDrawer
{

// Pixels are clamped to this magnitude before they become ints: far outside any plot, well
// inside what the drawing back end handles exactly.
inline constexpr double pixelLimit = 1e6;

// Truncated pixel of a mapped value; NaN goes to the lower limit.
inline int clampPixel(double pixel)
{
    if (!(pixel > -pixelLimit))
        return -static_cast<int>(pixelLimit);
    if (pixel > pixelLimit)
        return static_cast<int>(pixelLimit);
    return static_cast<int>(pixel);
}

}  // namespace plotDrawer

// X: x element type, U: position element of the logic drawers (unused by the lines), Y: y
// element type. Every value is held as double. Pixel y counts upwards from the bottom of the
// plot; rows are flipped through the context's invertedHeight. No constructor of its own:
// begin() (or the owner) fills the fields, pointX[0]/pointY[0] takes the first point of a
// stretch, then each further point goes through drawLine or safeDrawLineImpl (after which
// the caller stores the unclipped point as pointX[0]/pointY[0]), and flushColumn() ends it.
// A point with a NaN or infinite coordinate is a gap: no segment reaches it.
template <typename X, typename U, typename Y>
class wxPlotDrawer
{
public:
    // Step one of a drawing: context, axes, the axes' visible ranges, column buffer; no run
    // open, no pixel to reuse.
    void begin(gtkQvMemoryDrawContextInverted& context, const wxSinglePlotWidgetAxis& x,
               const wxSinglePlotWidgetAxis& y, wxPlotDrawerColBuffer* buffer);

    // The segment from the previous point to (x, y) without clipping (only for points known
    // to lie in the visible window); (x, y) becomes the previous point.
    void drawLine(const X* x, const Y* y);
    // The part of the segment from the previous point to (x, y) inside the visible window.
    void safeDrawLineImpl(const X* x, const Y* y);
    // Moves (x0, y0) along the segment to y = yBound (in log10 x on a logarithmic x axis);
    // false, nothing changed, when y0 equals y1.
    bool computeIntersectionY(double& x0, double& y0, const double& x1, const double& y1,
                              const double& yBound) const;
    // Moves (x, y) along the segment to x = xBound; false when x equals xOther.
    bool computeIntersectionX(double& x, double& y, const double& xOther, const double& yOther,
                              const double& xBound) const;
    // Marks a visible point with a 2a x 2a box and remembers its pixel (markX, markY).
    bool checkAndSafeDrawBox(const double* x, const double* y, int a);
    // A segment in values clipped to the visible window (annotations).
    void drawLine(double x0, double y0, double x1, double y1);
    // Draws and closes an open column run.
    void flushColumn();

    // ---- marks (defined with the column buffer, plots/drawers) -------------------------------
    // Each stores (x, y) as the current point and, for a visible value, collects its pixel
    // in colBuffer; a value in another column first flushes the collected one with the same
    // shape. The index is handed on for other drawer families and not read here.
    void safeDrawUpTriangle(const X* x, const unsigned long long* index, const Y* y, int size);
    void safeDrawDownTriangle(const X* x, const unsigned long long* index, const Y* y, int size);
    void safeDrawLeftTriangle(const X* x, const unsigned long long* index, const Y* y, int size);
    void safeDrawRightTriangle(const X* x, const unsigned long long* index, const Y* y, int size);
    void safeDrawDiamond(const X* x, const unsigned long long* index, const Y* y, int size);
    void safeDrawBox(const X* x, const Y* y, int size);
    void safeDrawCross(const X* x, const Y* y, int size);
    void safeDrawCircle(const X* x, const Y* y, int size);
    void safeDrawPoint(const X* x, const unsigned long long* index, const Y* y);
    // One bar per pixel column from the baseline row up to the column's highest value; a
    // value above the view reaches 10 rows past the top. The last bar is drawn by
    // flushColumn-like code of the pass (columnOpen, columnX, columnMaxY).
    void safeDrawHistogram(const X* x, const Y* y, int baseline);
    // Draws the pending histogram bar.
    void flushHistogramBar(int baseline);

    int toPixelX(double value) const { return plotDrawer::clampPixel(xAxis->toPixel(value)); }
    int toPixelY(double value) const { return plotDrawer::clampPixel(yAxis->toPixel(value)); }

    // ---- fields, in declared order ---------------------------------------------------------
    gtkQvMemoryDrawContextInverted* dc = nullptr;
    const wxSinglePlotWidgetAxis* xAxis = nullptr;
    const wxSinglePlotWidgetAxis* yAxis = nullptr;
    double yVisibleMin = 0;
    double yVisibleMax = 0;
    wxPlotDrawerColBuffer* colBuffer = nullptr;
    bool columnOpen = false;
    int columnX = 0;
    int columnMinY = 0;
    int columnMaxY = 0;
    bool lastPixelValid = false;
    double xVisibleMin = 0;
    double xVisibleMax = 0;
    int pixelX[2] = {0, 0};
    int pixelY[2] = {0, 0};
    double pointX[2] = {0, 0};
    double pointY[2] = {0, 0};
    // Pixel of the last point checkAndSafeDrawBox marked.
    int markX = 0;
    int markY = 0;

protected:
    // Value at x = bound on the line through (xa, ya) and (xb, yb).
    double valueAtX(double bound, double xa, double ya, double xb, double yb) const;
    // The segment from pixel 0 to pixel 1 through the column runs.
    void emitSegment();
    void strokeLine(int x0, int y0, int x1, int y1)
    {
        dc->dLine(x0, dc->invertedHeight - y0, x1, dc->invertedHeight - y1);
    }
};

// A drawer of a curve seen through a complex view: the double-valued drawer's lines, each
// sample converted with evalFunction(conversion, sample) first.
template <typename X, typename U, typename Y>
class wxPlotDrawerDerived : public wxPlotDrawer<X, U, double>, public qv3::cDerivedCurveFunction
{
public:
    double convertSample(const Y* sample) const { return evalFunction(conversion, sample); }
    // The segment to the converted sample, clipped; a NaN sample is a gap.
    void safeDrawSample(const X* x, const Y* sample)
    {
        const double y = convertSample(sample);
        wxPlotDrawer<X, U, double>::safeDrawLineImpl(x, &y);
        this->pointX[0] = static_cast<double>(*x);
        this->pointY[0] = y;
    }

    // The line loops and mark passes of the plotted curves hand raw samples: each is
    // converted first (a NaN first component converts to NaN, a gap).
    using tBase = wxPlotDrawer<X, U, double>;
    void drawLine(const X* x, const Y* sample)
    {
        const double y = convertSample(sample);
        tBase::drawLine(x, &y);
    }
    void safeDrawLineImpl(const X* x, const Y* sample)
    {
        const double y = convertSample(sample);
        tBase::safeDrawLineImpl(x, &y);
    }
#define QV_PLOT_DRAWER_DERIVED_MARK(name)                                                          \
    void name(const X* x, const unsigned long long* index, const Y* sample, int size)              \
    {                                                                                              \
        const double y = convertSample(sample);                                                    \
        tBase::name(x, index, &y, size);                                                           \
    }
    QV_PLOT_DRAWER_DERIVED_MARK(safeDrawUpTriangle)
    QV_PLOT_DRAWER_DERIVED_MARK(safeDrawDownTriangle)
    QV_PLOT_DRAWER_DERIVED_MARK(safeDrawLeftTriangle)
    QV_PLOT_DRAWER_DERIVED_MARK(safeDrawRightTriangle)
    QV_PLOT_DRAWER_DERIVED_MARK(safeDrawDiamond)
#undef QV_PLOT_DRAWER_DERIVED_MARK
#define QV_PLOT_DRAWER_DERIVED_MARK(name)                                                          \
    void name(const X* x, const Y* sample, int size)                                               \
    {                                                                                              \
        const double y = convertSample(sample);                                                    \
        tBase::name(x, &y, size);                                                                  \
    }
    QV_PLOT_DRAWER_DERIVED_MARK(safeDrawBox)
    QV_PLOT_DRAWER_DERIVED_MARK(safeDrawCross)
    QV_PLOT_DRAWER_DERIVED_MARK(safeDrawCircle)
    QV_PLOT_DRAWER_DERIVED_MARK(safeDrawHistogram)
#undef QV_PLOT_DRAWER_DERIVED_MARK
    void safeDrawPoint(const X* x, const unsigned long long* index, const Y* sample)
    {
        const double y = convertSample(sample);
        tBase::safeDrawPoint(x, index, &y);
    }

    qv3::derivedCurveFunction::complex_data_conversion_type conversion =
        qv3::derivedCurveFunction::conversion_real;
};

extern template class wxPlotDrawer<double, unsigned long long, double>;
extern template class wxPlotDrawer<double, unsigned long long, float>;
extern template class wxPlotDrawer<double, unsigned long long, int>;
extern template class wxPlotDrawer<double, unsigned long long, unsigned int>;
extern template class wxPlotDrawer<double, unsigned long long, unsigned char>;
extern template class wxPlotDrawer<float, unsigned long long, double>;
extern template class wxPlotDrawer<float, unsigned long long, float>;
extern template class wxPlotDrawerDerived<double, unsigned long long, double>;
extern template class wxPlotDrawerDerived<double, unsigned long long, float>;
extern template class wxPlotDrawerDerived<float, unsigned long long, double>;
extern template class wxPlotDrawerDerived<float, unsigned long long, float>;
