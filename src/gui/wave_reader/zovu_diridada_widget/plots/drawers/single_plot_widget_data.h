// wxSinglePlotWidgetData: one curve shown in one plot window: the curve annotation set with an
// optional comparison result, visibility and identity queries and the curve's share of the
// plot's bounding box. Copied by value (the window's curve list, its undo buffer).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/single_plot_widget_annotations.h"
#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/single_plot_widget_legend_types.h"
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

template <typename X, typename U, typename Y>
class wxPlotDrawerDerived;
namespace qv3
{
class cCurvePlotSweepVariable;
}
namespace plotLogicLevels
{
struct cLevels;
}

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

    // ---- complex, derived, logic, bus and enumeration curves (files of their own) -------------
    // The dispatch's branches: a derived curve (its source's values through its view), a
    // curve over the x sweep variable by its data type, a parameterized derived curve and a
    // parameterized curve by its data type.
    void drawDerivedCurve(gtkQvMemoryDrawContextInverted& dc, const qv3::cCurvePlotVariable& curve,
                          unsigned first, unsigned end, wxPlotDrawerColBuffer& buffer);
    void drawCurveOfDataType(gtkQvMemoryDrawContextInverted& dc,
                             const qv3::cCurvePlotVariable& curve,
                             const qv3::cCurvePlotSweepVariable& sweep, unsigned first,
                             unsigned end, wxPlotDrawerColBuffer& buffer);
    void drawParametrizedDerivedCurve(gtkQvMemoryDrawContextInverted& dc,
                                      const qv3::cCurvePlotVariable& curve, unsigned first,
                                      unsigned end, wxPlotDrawerColBuffer& buffer);
    void drawParametrizedCurveOfDataType(gtkQvMemoryDrawContextInverted& dc,
                                         const qv3::cCurvePlotVariable& curve, unsigned first,
                                         unsigned end, wxPlotDrawerColBuffer& buffer);
    // Both parts of a complex curve (y: pairs of re, im) with the default views.
    template <typename X, typename Y>
    void drawComplex(gtkQvMemoryDrawContextInverted& dc, const X* x, const Y* y,
                     qv3::derivedCurveFunction::value_monotony_type monotony, unsigned start,
                     unsigned end, wxPlotDrawerColBuffer& buffer);
    // One part (imag selects the second) of a curve seen through a view; sample i is at
    // y + i * stride.
    template <typename X, typename Y>
    void drawDerived(gtkQvMemoryDrawContextInverted& dc, const X* x, const Y* y,
                     qv3::derivedCurveFunction::value_monotony_type monotony,
                     qv3::derivedCurveFunction::complex_data_conversion_type conversion,
                     unsigned stride, unsigned start, unsigned end, bool imag,
                     wxPlotDrawerColBuffer& buffer);
    template <typename X, typename Y>
    void drawDerived(gtkQvMemoryDrawContextInverted& dc, const X* x, const Y* y,
                     qv3::derivedCurveFunction::value_monotony_type monotony,
                     qv3::derivedCurveFunction::complex_data_conversion_type conversion,
                     unsigned stride, unsigned start, unsigned end,
                     wxPlotDrawerDerived<X, unsigned long long, Y>& drawer, double yMin,
                     double yMax, double partMinY, double partMaxY, bool linesSuppressed,
                     bool drawLine, bool imag);
    // Single-bit logic curves: byte bitIndex of each sample vector (stride bytes apart, or
    // records of width + 8 bytes). xCount bounds the positions read from the values: a
    // sample whose position is not below it is skipped.
    template <typename X, typename U>
    void drawLogicValue(gtkQvMemoryDrawContextInverted& dc, const X* x, const U* positions,
                        const char* states, qv3::derivedCurveFunction::value_monotony_type monotony,
                        unsigned first, unsigned count, wxPlotDrawerColBuffer& buffer,
                        unsigned stride, unsigned bitIndex, std::uint64_t xCount);
    template <typename X>
    void drawLogicValueInterleaved(gtkQvMemoryDrawContextInverted& dc, const X* x,
                                   const char* records,
                                   qv3::derivedCurveFunction::value_monotony_type monotony,
                                   unsigned first, unsigned count, wxPlotDrawerColBuffer& buffer,
                                   unsigned width, unsigned bitIndex, std::uint64_t xCount);
    template <typename X>
    void drawParameterizedLogicValue(gtkQvMemoryDrawContextInverted& dc, const X* x,
                                     const char* states,
                                     qv3::derivedCurveFunction::value_monotony_type monotony,
                                     unsigned first, unsigned count, wxPlotDrawerColBuffer& buffer,
                                     unsigned stride, unsigned bitIndex);
    // Buses (vectors of width codes, the first most significant).
    template <typename X, typename U>
    void drawLogicVector(gtkQvMemoryDrawContextInverted& dc, const X* x, const U* positions,
                         const char* vectors,
                         qv3::derivedCurveFunction::value_monotony_type monotony, unsigned width,
                         unsigned stride, unsigned first, unsigned count,
                         wxPlotDrawerColBuffer& buffer, std::uint64_t xCount);
    template <typename X>
    void
    drawLogicVectorInterleaved(gtkQvMemoryDrawContextInverted& dc, const X* x, const char* records,
                               qv3::derivedCurveFunction::value_monotony_type monotony,
                               unsigned width, unsigned recordSize, unsigned first, unsigned count,
                               wxPlotDrawerColBuffer& buffer, std::uint64_t xCount);
    template <typename X>
    void drawParameterizedLogicVector(gtkQvMemoryDrawContextInverted& dc, const X* x,
                                      const char* vectors,
                                      qv3::derivedCurveFunction::value_monotony_type monotony,
                                      unsigned width, unsigned stride, unsigned first,
                                      unsigned count, wxPlotDrawerColBuffer& buffer);
    // Enumerations: one state byte per x value, or records of a position and a state byte.
    template <typename X>
    void drawDenseEnum(gtkQvMemoryDrawContextInverted& dc, const X* x, const unsigned char* values,
                       qv3::derivedCurveFunction::value_monotony_type monotony, unsigned first,
                       unsigned end, wxPlotDrawerColBuffer& buffer);
    template <typename X>
    void drawSparseEnum(gtkQvMemoryDrawContextInverted& dc, const X* x,
                        const unsigned char* records,
                        qv3::derivedCurveFunction::value_monotony_type monotony, unsigned first,
                        unsigned count, wxPlotDrawerColBuffer& buffer, std::uint64_t xCount);
    // Levels of a logic or bus curve for fast redraws, built on first use.
    std::shared_ptr<plotLogicLevels::cLevels> logicLevels;
    // Moves cursor over the records (recordSize bytes, each starting with a position into x)
    // that lie left of xLo, keeping the one before; records whose position is not below
    // xCount count as lying right of everything.
    template <typename X, typename T>
    static void skipFirstSparseEntriesInterleavedMonotoneIncreasing(const X* x, const T** cursor,
                                                                    unsigned count, double xLo,
                                                                    double minX, double maxX,
                                                                    unsigned recordSize,
                                                                    std::uint64_t xCount);
    // ---- point queries (single_plot_widget_data_queries.cpp) ----------------------------------
    // A missing value is NaN, an unsuccessful search noDistance, so that the answers of
    // several curves compare directly. index is the caller's sample hint, in and out. The
    // plain forms read the curve's own values (view 3 for the searches), Real and Imag the
    // views of the two parts, Derived a derived curve through its source (no cut). In a
    // sweep-matrix section the reference's cut is searched; no valid cut answers at once.
    // Read curve values: a caller on the GUI thread holds the curve container's lock.
    static constexpr double noDistance = 1e300;
    double findInterpolatedValue(double x, std::uint64_t& index, bool logX, double logFloor,
                                 bool pointsOnly) const;
    double findInterpolatedRealValue(double x, std::uint64_t& index, bool logX, double logFloor,
                                     bool pointsOnly) const;
    double findInterpolatedImagValue(double x, std::uint64_t& index, bool logX, double logFloor,
                                     bool pointsOnly) const;
    double findInterpolatedDerivedValue(double x, std::uint64_t& index, bool logX, double logFloor,
                                        bool pointsOnly) const;
    // The distance |crossing - refX| of the nearest crossing of y within xWindow (log10 units
    // with logX, where x is log10 of the crossing too); x is left alone without one.
    double findClosestXValueForGivenY(std::uint64_t& index, double refX, double y, double xWindow,
                                      bool pointsOnly, bool logX, double logFloor, double& x,
                                      std::string& text) const;
    double findClosestXValueForGivenYReal(std::uint64_t& index, double refX, double y,
                                          double xWindow, bool pointsOnly, bool logX,
                                          double logFloor, double& x, std::string& text) const;
    double findClosestXValueForGivenYImag(std::uint64_t& index, double refX, double y,
                                          double xWindow, bool pointsOnly, bool logX,
                                          double logFloor, double& x, std::string& text) const;
    double findClosestXValueForGivenYDerived(std::uint64_t& index, double refX, double y,
                                             double xWindow, bool pointsOnly, bool logX,
                                             double logFloor, double& x, std::string& text) const;
    // The distance of (x, yScale y) to the curve, the closest curve point plotted.
    double computeDistanceToValue(std::uint64_t& index, double x, double y, double yScale,
                                  double xWindow, bool pointsOnly, bool logX, double logFloor,
                                  double& closestX, double& closestY, std::string& text) const;
    double computeDistanceToRealValue(std::uint64_t& index, double x, double y, double yScale,
                                      double xWindow, bool pointsOnly, bool logX, double logFloor,
                                      double& closestX, double& closestY) const;
    double computeDistanceToImagValue(std::uint64_t& index, double x, double y, double yScale,
                                      double xWindow, bool pointsOnly, bool logX, double logFloor,
                                      double& closestX, double& closestY) const;
    double computeDistanceToDerivedValue(std::uint64_t& index, double x, double y, double yScale,
                                         double xWindow, bool pointsOnly, bool logX,
                                         double logFloor, double& closestX, double& closestY,
                                         std::string& text) const;
    // The x of the sample nearest to x; noDistance when there is none.
    double findClosestXValue(double x, std::uint64_t& index) const;
    // The slope at (x, y) through the part's view; NaN when it cannot be computed.
    double findGradientReal(double x, double y, double third, std::uint64_t index) const;
    double findGradientImag(double x, double y, double third, std::uint64_t index) const;

    // ---- names (single_plot_widget_data_names.cpp) ---------------------------------------------
    // View text and the name in parentheses ("Mag(v)"), the bare name for views without
    // a text (1, 8, ...); complete: the cut's name in a sweep matrix.
    std::string getRealPartCurveName(bool complete) const;
    std::string getImagPartCurveName(bool complete) const;
    std::string getRealCurveName(bool complete) const;
    std::string getCurveName(bool imag, bool complete) const;
    // The complete part name, " - " and the section's complete name (when not empty).
    std::string getFullCurveName(bool imag) const;
    // The legend's compact name: the part name with the section parts the legend chose, or
    // for a sweep-matrix section the legend knows, the cut name with its differing sweep
    // values inside the view text.
    std::string getCurveNameWithShortSectionName(
        bool imag, const std::vector<bool>& sectionParts, bool showValues,
        const std::map<const qv3::cCurvePlotDataSection*, std::vector<bool>>& sweepFlags) const;
    std::string getStringExpression() const;
    // The section's run-parameter values separated by ",", "" without any.
    std::string getCurveStepParameters() const;
    // The viewer's "Parameters for multiple runs" shows parameter values (2 or 3).
    bool checkShowParameterValues() const;

    // ---- annotation values (single_plot_widget_data_names.cpp) ---------------------------------
    // The text of information item `item` of annotation a on the part; true when there is one.
    bool getCurveInformationValue(singlePlotWidgetAnnotations::annotation_info_type item,
                                  const wxAnnotation& a, std::string& text, bool imag,
                                  const singlePlotWidgetLegend::cLegendNameParts& legend) const;
    bool getCurveInformation(singlePlotWidgetAnnotations::annotation_info_type item,
                             const wxAnnotation& a, std::string& label, std::string& text,
                             bool imag,
                             const singlePlotWidgetLegend::cLegendNameParts& legend) const;
    // Replaces the first occurrence (any case) of each placeholder "<item name>" of items 0
    // to 17 whose value is known, turns the escaped line breaks into line feeds and clears
    // the measured size.
    void
    replaceAnnotationTextPlaceholers(wxAnnotation& a, bool imag,
                                     const singlePlotWidgetLegend::cLegendNameParts& legend) const;

    // ---- permanent annotations (single_plot_widget_data_permanent.cpp) -------------------------
    // Builds a's values from the gesture's or command's values, fills its placeholders and
    // stores it; the stored copy, or a cleared a when refused (debug message "Not enough
    // valid points for defining an annotation.").
    wxAnnotation*
    annotationPermanentFromAction(bool imag, bool logX, wxAnnotation& a,
                                  const std::vector<double>& values,
                                  const singlePlotWidgetLegend::cLegendNameParts& legend);
    // Appends x and the part's value at x; false (nothing appended) when it is undefined.
    bool defineDataPointForAnnotation(bool imag, bool logX, wxAnnotation& a, double x,
                                      std::uint64_t& index) const;
    double findGradientForAnnotation(double x, double y, double third, std::uint64_t index,
                                     bool imag) const;
    // The part's value at x differs from y by a relative 1e-5 or more, or is undefined.
    bool checkAnnotationPointIsObsolete(std::uint64_t& index, bool imag, bool logX, double x,
                                        double y) const;
    // After a reload: an annotation made from curve points whose points left the curve.
    bool checkAnnotationIsObsolete(bool imag, bool logX, const wxAnnotation& a) const;
    // Removes the obsolete annotations of both parts; true when any was removed. Reads
    // curve values: the caller holds the container's lock.
    bool clearAnnotationsAfterReload(bool logX);
    // The annotations of both parts (imaginary first): the normal layer leaves highlighted
    // parts and annotations to the highlight layer. resultSection holds the auxiliary curves
    // of interpolation annotations.
    void drawAnnotations(gtkQvMemoryDrawContextInverted& dc,
                         qv3::cCurvePlotDataSection* resultSection, int maxLabelWidth,
                         wxPlotDrawerColBuffer& buffer);
    void drawHighLightedAnnotations(gtkQvMemoryDrawContextInverted& dc,
                                    qv3::cCurvePlotDataSection* resultSection, int maxLabelWidth,
                                    wxPlotDrawerColBuffer& buffer);
    // The auxiliary curve of an interpolation annotation, drawn by this record dressed as
    // that curve; the record's display state is put back afterwards, also when drawing throws.
    void drawAssociatedCurve(gtkQvMemoryDrawContextInverted& dc, const wxAnnotation& a,
                             qv3::cCurvePlotDataSection* resultSection, bool imag, bool highlighted,
                             wxPlotDrawerColBuffer& buffer);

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
