// wxSinglePlotWidgetData: one curve shown in one plot window: the curve annotation set with an
// optional comparison result, visibility and identity queries and the curve's share of the
// plot's bounding box. Copied by value (the window's curve list, its undo buffer).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/single_plot_widget_annotations.h"
#include "wave_parser/curves/model/curve_plot_variable_comparison.h"

template <typename X, typename U, typename Y>
class wxPlotDrawerLevels;

namespace singlePlotWidgetData
{

// A comparison result: eight real-part and eight imaginary-part values (NaN when unset), the
// kind of result and, in states 5 and 6, the corresponding initial curve.
class wxCompResult : public qv3::cCurvePlotVariableComparison
{
public:
    static constexpr unsigned noInitialCurve = 0xFFFFFFFFu;

    wxCompResult() = default;
    void clear();
    void setCorrespondingInitialCurveIndex(unsigned state, unsigned index, bool flag);
    // False, outputs untouched, unless the state is 5 or 6.
    bool getCorrespondingInitialCurveIndex(unsigned& index, bool& flag) const;

    unsigned comparisonState = 0;
    unsigned initialCurveIndex = noInitialCurve;
    bool initialCurveFlag = false;
};

}  // namespace singlePlotWidgetData

class wxSinglePlotWidgetData : public wxSinglePlotWidgetAnnotations
{
public:
    using wxCompResult = singlePlotWidgetData::wxCompResult;

    wxSinglePlotWidgetData(wxZovuDiridadaConfiguration& settings,
                           const wxCurveDescription& description,
                           const wxSinglePlotWidgetAxis& xAxis,
                           const wxSinglePlotWidgetAxis& yAxis);
    // A copy owns its own result (none when other has none).
    wxSinglePlotWidgetData(const wxSinglePlotWidgetData& other);
    // Assigning a record without a result clears this record's result and keeps it.
    wxSinglePlotWidgetData& operator=(const wxSinglePlotWidgetData& other);
    ~wxSinglePlotWidgetData() override = default;

    // ---- comparison result (created on first use, cleared but never freed) --------------------
    void setResultPtr(const wxCompResult* result);
    void setRealComparisonResult(const qv3::cCurvePlotVariableComparison& values);
    void setImagComparisonResult(const qv3::cCurvePlotVariableComparison& values);
    void setCorrespondingInitialCurveIndex(unsigned state, unsigned index, bool flag);
    bool getCorrespondingInitialCurveIndex(unsigned& index, bool& flag) const;
    void clearComparisonResult();
    const wxCompResult* getComparisonPtr() const { return comparison.get(); }

    // ---- visibility ----------------------------------------------------------------------------
    bool checkRealIsShown() const;
    bool checkImagIsShown() const;
    // The part is not hidden and draws a line or a symbol (the imaginary part only of a
    // complex curve).
    bool checkIsShown(bool imag) const;
    bool checkIsShown() const;
    // The part's line is not drawn: only its points count.
    bool getFlagEndPointsOnly(bool imag) const;
    bool checkIsMarkedForClosing() const;

    // ---- identity (styles are not compared) ----------------------------------------------------
    bool checkIfPlotIsIdentical(const wxCurveDescriptionBase& other) const;
    bool checkIfPlotIsIdentical(unsigned sectionId, unsigned index) const;
    bool checkIfPlotIsIdentical(const std::string& sectionName, const std::string& curveName) const;

    // Widens the caller's x, first-y and second-y ranges by the cached extremes of the parts
    // shown; a pair with a NaN end is skipped.
    void computeBoundingBox(double& xMin, double& yMin, double& y2Min, double& xMax, double& yMax,
                            double& y2Max, bool& xUnset, bool& yUnset, bool& y2Unset) const;

    // ---- marks ---------------------------------------------------------------------------------
    // Passes over the values of one part from x, y (strides in elements) up to yEnd, ending
    // at the first value right of xMax; yMin and yMax are the visible y range. Symbols are
    // widened by "Symbol Size" (used within 0 to 64) in y so that marks of values just
    // outside still reach in. The column buffer gives each marked pixel one mark.
#define QV_PLOT_DATA_PASS(name)                                                                    \
    template <typename X, typename Y, typename tDrawer>                                            \
    void name(tDrawer& drawer, gtkQvMemoryDrawContextInverted& dc, bool imaginary, const X* x,     \
              const unsigned long long* index, const Y* y, const Y* yEnd, double yMin,             \
              double yMax, double xMax, unsigned xStride, unsigned yStride);
    QV_PLOT_DATA_PASS(safeDrawAllCrosses)
    QV_PLOT_DATA_PASS(safeDrawAllCircles)
    QV_PLOT_DATA_PASS(safeDrawAllBoxes)
    QV_PLOT_DATA_PASS(safeDrawAllDiamonds)
    QV_PLOT_DATA_PASS(safeDrawAllUpTriangles)
    QV_PLOT_DATA_PASS(safeDrawAllDownTriangles)
    QV_PLOT_DATA_PASS(safeDrawAllLeftTriangles)
    QV_PLOT_DATA_PASS(safeDrawAllRightTriangles)
    // Data points: one pixel for a pen of width 1, else filled dots of the pen's width
    // (the brush is made transparent again afterwards).
    QV_PLOT_DATA_PASS(safeDrawAllPoints)
    // One bar per pixel column from the bottom of the plot to its highest value.
    QV_PLOT_DATA_PASS(safeDrawAllHistograms)
#undef QV_PLOT_DATA_PASS
    // The part's points or histogram (line styles 2 and 6), then its symbols; leading values
    // left of xMin (and, after them, right of xMax) are skipped.
    template <typename X, typename Y, typename tDrawer>
    void safeDrawAllSymbols(tDrawer& drawer, gtkQvMemoryDrawContextInverted& dc, bool imaginary,
                            const X* x, const unsigned long long* index, const Y* y, const Y* yEnd,
                            double yMin, double yMax, double xMin, double xMax, unsigned xStride,
                            unsigned yStride);

    // "Symbol Size" as drawn: within 0 to 64.
    int getSymbolSize() const;

    // ---- drawing -------------------------------------------------------------------------------
    // Draws the curve (values first to end - 1) into the plot's context with the pens of the
    // current pass. Reads curve values: the caller holds the curve container's lock and has
    // filled the extreme cache. Complex, derived, logic and enumeration curves are not drawn
    // by this record's real-valued drawers.
    void drawCurve(gtkQvMemoryDrawContextInverted& dc, wxPlotDrawerColBuffer& buffer);
    void drawCurve(gtkQvMemoryDrawContextInverted& dc, unsigned first, unsigned end,
                   wxPlotDrawerColBuffer& buffer);
    // True for a curve with its own x values (whether or not anything could be drawn).
    bool drawParametrizedCurve(gtkQvMemoryDrawContextInverted& dc,
                               const qv3::cCurvePlotVariable& curve, unsigned first, unsigned end,
                               wxPlotDrawerColBuffer& buffer);
    // Point i is (x[i], y[i]).
    template <typename X, typename Y>
    void drawReal(gtkQvMemoryDrawContextInverted& dc, const X* x, const Y* y,
                  qv3::derivedCurveFunction::value_monotony_type monotony, unsigned first,
                  unsigned end, wxPlotDrawerColBuffer& buffer);
    // Point i is (x[i], y[i * stride]); count bounds the index of x.
    template <typename X, typename Y>
    void drawRealMatrix(gtkQvMemoryDrawContextInverted& dc, const X* x, const Y* y,
                        qv3::derivedCurveFunction::value_monotony_type monotony, unsigned stride,
                        unsigned first, unsigned count, wxPlotDrawerColBuffer& buffer);
    // The line loops from xBegin to xEnd: for increasing x (unclipped segments inside the
    // view, leaving at the first point past hi) and for any x (every segment clipped).
    // A NaN y is a gap.
    template <typename tDrawer, typename X, typename Y>
    void drawRealMatrixMonotoneIncreasingImpl(tDrawer& drawer, const X* xBegin, const X* xEnd,
                                              const Y* yBegin, unsigned stride, double lo,
                                              double hi);
    template <typename tDrawer, typename X, typename Y>
    void drawRealMatrixNonMonotoneImpl(tDrawer& drawer, const X* xBegin, const X* xEnd,
                                       const Y* yBegin, unsigned stride, double lo, double hi);

private:
    wxCompResult& result();
    // Hands the drawer the min/max levels of x and y (arrays from sample 0, stride 1) when the
    // curve and its x axis keep them (plot_level_blocks.h).
    template <typename X, typename Y>
    void attachLevels(wxPlotDrawerLevels<X, unsigned long long, Y>& drawer, const X* x, const Y* y,
                      unsigned end) const;
    // The shape passes' common loop: margin, buffer, marks, last flush.
    template <typename X, typename Y>
    void drawRealImpl(gtkQvMemoryDrawContextInverted& dc, const X* x, const Y* y,
                      qv3::derivedCurveFunction::value_monotony_type monotony, unsigned stride,
                      unsigned first, unsigned end, bool matrix, wxPlotDrawerColBuffer& buffer);
    template <typename X, typename Y, typename tDrawer, typename tMark, typename tFlush>
    void safeDrawAllMarks(tDrawer& drawer, gtkQvMemoryDrawContextInverted& dc, bool imaginary,
                          const X* x, const Y* y, const Y* yEnd, double yMin, double yMax,
                          double xMax, unsigned xStride, unsigned yStride, int size, tMark&& mark,
                          tFlush&& flush);

    std::unique_ptr<wxCompResult> comparison;
};
