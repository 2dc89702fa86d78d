// The drawers of logic curves: single logic values as levels and transitions
// (wxPlotDrawerDigitalValue and its interleaved and parameterized forms) and buses as rails,
// half-lines and value texts (wxPlotDrawerDigitalVector and its forms), over the three
// storage layouts of logic samples. Plain records filled by the driving functions of
// wxSinglePlotWidgetData; each lives for one drawing call.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/plot_drawer.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/axes/single_plot_widget_axis.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_memory_draw_context_inverted.h"
#include "wave_parser/curves/types/derived_curve_function.h"

class wxPlotDrawerColBuffer;

namespace plotDrawerLogic
{

// Logic classes (qv3::cDerivedCurveFunction::simplifyDigitalValue).
inline constexpr char classLow = '0';
inline constexpr char classHigh = '1';
inline constexpr char classHighImpedance = 'z';
inline constexpr char classUndefined = 'x';
inline constexpr char classUndefinedLow = 10;
inline constexpr char classUndefinedMiddle = 11;
inline constexpr char classUndefinedHigh = 12;

// Level of a class: 0 low, 1 middle, 2 high, -1 none (undefined).
inline int levelKind(char c)
{
    switch (c) {
    case classLow:
    case classUndefinedLow:
        return 0;
    case classHighImpedance:
    case classUndefinedMiddle:
        return 1;
    case classHigh:
    case classUndefinedHigh:
        return 2;
    default:
        return -1;
    }
}

inline bool isDefinite(char c)
{
    return c == classLow || c == classHigh;
}

// Row of a level value on a y axis: the mapping truncated and clamped; on a logarithmic
// axis a value at or below 0 lies one pixel below the plot.
inline int levelRow(const wxSinglePlotWidgetAxis& axis, double value)
{
    if (axis.flagLogAxis && !(value > 0))
        return axis.labelStartPixel - 1;
    return plotDrawer::clampPixel(axis.toPixel(value));
}

// An x limited to the axis's visible range (NaN to its minimum).
inline double limitX(const wxSinglePlotWidgetAxis& axis, double x)
{
    if (!(x >= axis.labelMinValue))
        return axis.labelMinValue;
    if (x > axis.labelMaxValue)
        return axis.labelMaxValue;
    return x;
}

// The bounded pixel of a value: one past the pixel bounds at or beyond the visible range.
inline int boundedPixel(const wxSinglePlotWidgetAxis& axis, double value)
{
    if (value >= axis.labelMaxValue)
        return axis.labelEndPixel + 1;
    if (!(value > axis.labelMinValue))
        return axis.labelStartPixel - 1;
    return plotDrawer::clampPixel(axis.toPixel(value));
}

// ---- sample access of the three layouts (sample k of n) --------------------------------------

// Positions, then the sample vectors (stride bytes apart); the x of a sample is
// x[low 32 bits of its position], read only below xCount.
struct cSparseLayout
{
    static constexpr int kind = 0;
    const double* x = nullptr;
    const unsigned long long* positions = nullptr;
    const char* vectors = nullptr;
    std::size_t stride = 1;
    std::uint64_t xCount = 0;

    std::uint64_t position(std::size_t k) const { return positions[k] & 0xFFFFFFFFull; }
    bool valid(std::size_t k) const { return position(k) < xCount; }
    double xAt(std::size_t k) const { return x[position(k)]; }
    const char* bytes(std::size_t k) const { return vectors + k * stride; }
};

// Records of an unaligned 64-bit position followed by the vector.
struct cInterleavedLayout
{
    static constexpr int kind = 1;
    const double* x = nullptr;
    const char* records = nullptr;
    std::size_t recordSize = 9;
    std::uint64_t xCount = 0;

    std::uint64_t position(std::size_t k) const
    {
        std::uint64_t p = 0;
        std::memcpy(&p, records + k * recordSize, sizeof p);
        return p & 0xFFFFFFFFull;
    }
    bool valid(std::size_t k) const { return position(k) < xCount; }
    double xAt(std::size_t k) const { return x[position(k)]; }
    const char* bytes(std::size_t k) const { return records + k * recordSize + 8; }
};

// The curve's own x values, then the vectors.
struct cParameterizedLayout
{
    static constexpr int kind = 2;
    static constexpr std::uint64_t xCount = 0;
    const double* x = nullptr;
    const char* vectors = nullptr;
    std::size_t stride = 1;

    bool valid(std::size_t) const { return true; }
    double xAt(std::size_t k) const { return x[k]; }
    const char* bytes(std::size_t k) const { return vectors + k * stride; }
};

// x of a sample for the start searches: a skipped sample lies right of everything.
template <typename tLayout>
double searchX(const tLayout& layout, std::size_t k)
{
    return layout.valid(k) ? layout.xAt(k) : std::numeric_limits<double>::infinity();
}

}  // namespace plotDrawerLogic

// ---- logic values ----------------------------------------------------------------------------

// The state of a logic value trace: one held sample whose segment is drawn once the next
// change is known. Rows count upwards; the context flips them.
template <typename X, typename U, typename S>
class wxPlotDrawerDigitalValueBase
{
public:
    // The held segment up to newColumn and the transition to the new class.
    void drawLineBuffered();
    // Row of a class's level; an undefined class stays at lastLevel.
    int levelOf(char cls) const;

    gtkQvMemoryDrawContextInverted* dc = nullptr;
    const wxSinglePlotWidgetAxis* xAxis = nullptr;
    const wxSinglePlotWidgetAxis* yAxis = nullptr;
    double yVisibleMin = 0;
    double yVisibleMax = 0;
    wxPlotDrawerColBuffer* colBuffer = nullptr;
    int heldColumn = 0;
    int newColumn = 0;
    double heldX = 0;
    double newX = 0;
    char heldClass = plotDrawerLogic::classUndefined;
    char newClass = plotDrawerLogic::classUndefined;
    qvDrawContext::cQvPen solidPen;
    qvDrawContext::cQvPen dashedPen;
    int levelLow = 0;
    int levelHigh = 0;
    int levelMiddle = 0;
    int lastLevel = 0;
    unsigned bitIndex = 0;

protected:
    void line(int x0, int y0, int x1, int y1)
    {
        dc->dLine(x0, dc->invertedHeight - y0, x1, dc->invertedHeight - y1);
    }
};

// Sparse samples: positions, then the sample vectors.
template <typename X, typename U, typename S>
class wxPlotDrawerDigitalValue : public wxPlotDrawerDigitalValueBase<X, U, S>
{
public:
    // Advances the three cursors in step past the samples outside [xMin, xMax] (the x read
    // through the position cursor; xStride unused).
    void skipInvisibleSymbols(const X** x, const U** position, const S** value, const S* end,
                              double xMin, double xMax, unsigned xStride, unsigned stride) const;

    plotDrawerLogic::cSparseLayout layout;
};

// Interleaved records of a position and the vector.
template <typename X, typename U, typename S>
class wxPlotDrawerDigitalValueInterleaved : public wxPlotDrawerDigitalValueBase<X, U, S>
{
public:
    plotDrawerLogic::cInterleavedLayout layout;
};

// The curve's own x values, then the vectors.
template <typename X, typename U, typename S>
class wxPlotDrawerDigitalValueParameterized : public wxPlotDrawerDigitalValueBase<X, U, S>
{
public:
    // As the sparse form, the x read at the x cursor and advanced by xStride.
    void skipInvisibleSymbols(const X** x, const U** position, const S** value, const S* end,
                              double xMin, double xMax, unsigned xStride, unsigned stride) const;

    plotDrawerLogic::cParameterizedLayout layout;
};

// ---- buses -----------------------------------------------------------------------------------

// A bus trace: rails of the held value, half-lines at each change, the value text in the
// chosen radix and, with room, triangles and counts of the rising and falling bits.
template <typename X, typename U, typename S>
class wxPlotDrawerDigitalVectorBase : public qv3::cDerivedCurveFunction
{
public:
    wxPlotDrawerDigitalVectorBase(gtkQvMemoryDrawContextInverted& context,
                                  const wxSinglePlotWidgetAxis& x, const wxSinglePlotWidgetAxis& y,
                                  wxPlotDrawerColBuffer& buffer);

    // The first sample becomes the held one; nothing is drawn.
    void loadSample(double x, const char* vector);
    // The held segment up to the new sample, the transition into it; it becomes the held one.
    void drawSample(double x, const char* vector);
    // After sample (x, vector) became the held one in a column of plain 0/1 vectors: the
    // union of the transitions of the samples that followed it there (some bit rising, some
    // falling) with the last of them, (lastX, last) after (previousX, previous), held.
    void mergeSamples(bool up, bool down, double previousX, const char* previous, double lastX,
                      const char* last);

    gtkQvMemoryDrawContextInverted* dc = nullptr;
    const wxSinglePlotWidgetAxis* xAxis = nullptr;
    const wxSinglePlotWidgetAxis* yAxis = nullptr;
    double yVisibleMin = 0;
    double yVisibleMax = 0;
    wxPlotDrawerColBuffer* colBuffer = nullptr;
    bool lastPixelValid = false;
    int pixelX[2] = {0, 0};
    double pointX[2] = {0, 0};
    qvDrawContext::cQvPen solidPen;
    qvDrawContext::cQvPen dashedPen;
    int levelLow = 0;
    int levelHigh = 0;
    int levelMiddle = 0;
    int fallingCountTop = 0;
    int fallingMarkY = 0;
    int risingCountTop = 0;
    int risingMarkY = 0;
    int highTextTop = 0;
    int middleTextTop = 0;
    int lowTextTop = 0;
    digital_data_type radix = qv3::derivedCurveFunction::digital_binary;
    unsigned vectorWidth = 0;
    std::string heldValue;
    int charWidth = 0;
    int charHeight = 0;
    bool valueTextEnabled = false;
    bool transitionMarksEnabled = false;
    std::string heldClasses;
    std::string fallingCountText;
    std::string risingCountText;
    // Texts placed from the low level are left out (a logarithmic y axis, where 0 has no row).
    bool lowTextsValid = true;

protected:
    void line(const qvDrawContext::cQvPen& pen, int x0, int y0, int x1, int y1)
    {
        dc->setDcPen(pen);
        dc->dLine(x0, dc->invertedHeight - y0, x1, dc->invertedHeight - y1);
    }
    void text(const std::string& s, int column, int top)
    {
        dc->dText(s, column, dc->invertTextY(top));
    }

    std::string newValue;
    std::string newClasses;
    std::string shown;
    // What the last change drew at its column (so that merged changes leave it out).
    bool drewUpMark = false;
    bool drewDownMark = false;
    bool drewUpperHalf = false;
    bool drewLowerHalf = false;
};

// The three forms differ only in how a sample's x and vector are reached.
template <typename X, typename U, typename S>
class wxPlotDrawerDigitalVector : public wxPlotDrawerDigitalVectorBase<X, U, S>
{
public:
    using wxPlotDrawerDigitalVectorBase<X, U, S>::wxPlotDrawerDigitalVectorBase;
    // Sample (x[low 32 bits of *position], vector).
    void loadFirstValue(const X* x, const U* position, const S* vector)
    {
        this->loadSample(static_cast<double>(x[*position & 0xFFFFFFFFull]), vector);
    }
    void drawLine(const X* x, const U* position, const S* vector)
    {
        this->drawSample(static_cast<double>(x[*position & 0xFFFFFFFFull]), vector);
    }
    plotDrawerLogic::cSparseLayout layout;
};

template <typename X, typename U, typename S>
class wxPlotDrawerDigitalVectorInterleaved : public wxPlotDrawerDigitalVectorBase<X, U, S>
{
public:
    using wxPlotDrawerDigitalVectorBase<X, U, S>::wxPlotDrawerDigitalVectorBase;
    // Record (position, vector).
    void loadFirstValue(const X* x, const S* record)
    {
        U position = 0;
        std::memcpy(&position, record, sizeof position);
        this->loadSample(static_cast<double>(x[position & 0xFFFFFFFFull]), record + 8);
    }
    void drawLine(const X* x, const S* record)
    {
        U position = 0;
        std::memcpy(&position, record, sizeof position);
        this->drawSample(static_cast<double>(x[position & 0xFFFFFFFFull]), record + 8);
    }
    plotDrawerLogic::cInterleavedLayout layout;
};

template <typename X, typename U, typename S>
class wxPlotDrawerDigitalVectorParameterized : public wxPlotDrawerDigitalVectorBase<X, U, S>
{
public:
    using wxPlotDrawerDigitalVectorBase<X, U, S>::wxPlotDrawerDigitalVectorBase;
    // Sample (*x, vector); the position is not read.
    void loadFirstValue(const X* x, const U*, const S* vector)
    {
        this->loadSample(static_cast<double>(*x), vector);
    }
    void drawLine(const X* x, const U*, const S* vector)
    {
        this->drawSample(static_cast<double>(*x), vector);
    }
    plotDrawerLogic::cParameterizedLayout layout;
};

extern template class wxPlotDrawerDigitalValueBase<double, unsigned long long, char>;
extern template class wxPlotDrawerDigitalVectorBase<double, unsigned long long, char>;
