// wxSinglePlotWidgetRuler: a ruler (cursor) laid across a plot window to read the curves'
// values at one x: its position in pixels and values, the value of every legend entry at
// its x with the pixel height and sample index, the value labels it gives the curves (their
// ruler slots) and its own x label; its drawing; and the closest-curve and closest-point
// searches of tool tips and clicks. wxSinglePlotWidgetRulerSorter orders the value labels
// for the non-overlapping layout. GUI thread only.
//
// Reads of curve values (a kind-1 move, the searches) need the curve container's lock:
// the caller holds it, or moves through setPositionLocked, which tries it and, while the
// container is busy, keeps the old values and redoes the move from redoPendingMove.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/plots/annotations/single_plot_widget_annotation.h"

class gtkQvMemoryDrawContextInverted;
class wxPlotDrawerColBuffer;
class wxSinglePlotWidgetAxis;
class wxSinglePlotWidgetData;
class wxSinglePlotWidgetLegend;
class wxSinglePlotWidgetXAxis;
class wxSinglePlotWidgetYAxis;
class wxZovuDiridadaConfiguration;

namespace singlePlotWidgetRuler
{

// Fixed numbers; kinds above 5 behave like 0.
enum ruler_type : unsigned
{
    ruler_none = 0,
    ruler_normal = 1,
    ruler_cross_hair = 2,
    ruler_horizontal = 3,
    ruler_vertical_line = 4,
    ruler_horizontal_line = 5
};

}  // namespace singlePlotWidgetRuler

// Orders label positions: the highest pixel first, then the larger value, then the larger
// entry index.
class wxSinglePlotWidgetRulerSorter
{
public:
    wxSinglePlotWidgetRulerSorter(const std::vector<int>& heights,
                                  const std::vector<double>& values,
                                  std::vector<std::uint32_t>& order)
        : heights(heights), values(values), order(order)
    {}
    void initPermutationVector();
    void swap(unsigned i, unsigned j);
    bool comp(unsigned i, unsigned j) const;

    const std::vector<int>& heights;
    const std::vector<double>& values;
    std::vector<std::uint32_t>& order;
};

class wxSinglePlotWidgetRuler
{
public:
    using ruler_type = singlePlotWidgetRuler::ruler_type;
    using wxAnnotation = singlePlotWidgetAnnotations::wxAnnotation;
    static constexpr unsigned noAxisExcluded = 0xFFFFFFFFu;

    wxSinglePlotWidgetRuler(const wxSinglePlotWidgetXAxis& xAxis,
                            const wxSinglePlotWidgetYAxis& y0Axis,
                            const wxSinglePlotWidgetYAxis& y1Axis,
                            wxSinglePlotWidgetLegend& legend);

    // ---- position ----------------------------------------------------------------------------
    // Moves the ruler; true when the values were recomputed (kind 1) or the ruler moved.
    // A kind-1 move within the same pixel column of a shown ruler keeps the values (y still
    // follows) and answers false. The caller holds the container's lock.
    bool setPosition(int px, int py);
    // The same from the GUI thread without the lock: tries it; while the container is busy
    // nothing changes, the move is remembered and false is answered.
    bool setPositionLocked(int px, int py);
    bool checkMovePending() const { return flagMovePending; }
    // Repeats a remembered move once the lock is free; true when it moved.
    bool redoPendingMove();
    void computeIntegerPosition();
    void computeDoublePosition();
    void computeDoubleYCoordinates();
    void computeIntegerYCoordinates();
    void computeXCoordinateOnGrid(int px);
    void computeXCoordinateOnGridForNonMonotoneCurves(int px);
    void computeDoubleYCoordinates(const wxSinglePlotWidgetData& curve, bool& usesY1, double& value,
                                   std::uint64_t& pointIndex, bool imag);

    // ---- drawing -----------------------------------------------------------------------------
    void draw(gtkQvMemoryDrawContextInverted& dc, int left, int bottom, int right, int top,
              wxPlotDrawerColBuffer& buffer);
    void drawNormalRuler(gtkQvMemoryDrawContextInverted& dc, int left, int bottom, int right,
                         int top, wxPlotDrawerColBuffer& buffer);
    void drawAnnotation(gtkQvMemoryDrawContextInverted& dc, wxPlotDrawerColBuffer& buffer);
    // Stacks the value labels (cursor styles 3 and 5) so that they do not overlap.
    void repositionAnnotations(gtkQvMemoryDrawContextInverted& dc, int left, int bottom, int right,
                               int top);

    // ---- labels ------------------------------------------------------------------------------
    void createAnnotation(wxSinglePlotWidgetData& curve, bool usesY1, double value, bool imag,
                          std::vector<double>& points, double factor, std::string& unit, unsigned,
                          unsigned slot, bool showDifference, unsigned entry,
                          std::uint64_t pointIndex);
    void createAnnotationLabel(const wxSinglePlotWidgetData& curve, bool usesY1, double value,
                               bool imag, std::vector<double>& points, double factor,
                               std::string& unit, unsigned, unsigned, bool showDifference,
                               unsigned entry, std::uint64_t pointIndex, std::string& text) const;
    bool getDigitalCurveValue(std::string& text, unsigned entry) const;
    std::string convertXAxisTimeStampToString(double value) const;
    bool checkIsXAxisTimeStampConvertedToDate() const;
    bool checkIsInAnnotationBBox(int px, int py) const;

    // ---- searches (the caller holds the container's lock) ------------------------------------
    bool findClosestCurveIndex(int px, int py, unsigned& curve, bool& imag, double& xOut,
                               double& yOut, std::string& text, unsigned excludedAxis);
    bool findClosestCurveIndex(int px, int py, unsigned& curve, bool& imag, double& xOut,
                               double& yOut, std::string& text);
    bool findClosestCurveIndex(int px, int py, unsigned& curve, bool& imag);
    bool computeSmallestDoubleDistances(int px, int py, int tolerancePixels, unsigned& curve,
                                        bool& imag);
    bool computeSmallestDoubleDistances(int px, int py, int tolerancePixels, unsigned& curve,
                                        bool& imag, double& xOut, double& yOut, std::string& text,
                                        unsigned excludedAxis);
    bool findClosestPointOnCurve(int px, int py, unsigned curve, bool imag, double& xOut,
                                 double& yOut, std::string& text);
    bool findClosestXValueForGivenYOnCurve(int px, double yValue, unsigned curve, bool imag,
                                           double& xOut, std::string& text);
    bool findClosestXValueForGivenYCurveIndex(int px, double yValue, unsigned& curve, bool& imag,
                                              double& xOut, std::string& text,
                                              unsigned excludedAxis);
    void computeDoubleDistance(const wxSinglePlotWidgetData& curve, double& distance, double& xOut,
                               double& yOut, std::string& text, std::uint64_t& pointIndex,
                               bool imag, double x, double y, double ratio, double tolerance) const;
    void findClosestXValueForGivenYOnCurve(const wxSinglePlotWidgetData& curve, double& distance,
                                           double& xOut, std::uint64_t& pointIndex, bool imag,
                                           double x, double y, double tolerance,
                                           std::string& text) const;

    // ---- the legend's view -------------------------------------------------------------------
    unsigned computeVectorSizes() const;
    wxSinglePlotWidgetData* getCurvePtrFromCurveIndex(unsigned index);
    std::vector<wxSinglePlotWidgetData>& data();
    const std::vector<wxSinglePlotWidgetData>& data() const;
    wxZovuDiridadaConfiguration& confData() const;
    const std::vector<unsigned>& plotDataIndices() const;
    const std::vector<bool>& flagImagPart() const;
    void disable() { shown = false; }
    void clear();

    // ---- fields, in declared order -----------------------------------------------------------
    const wxSinglePlotWidgetXAxis& xAxis;
    const wxSinglePlotWidgetYAxis& y0Axis;
    const wxSinglePlotWidgetYAxis& y1Axis;
    wxSinglePlotWidgetLegend& legend;
    int xPixel = 0;
    int yPixel = 0;
    bool shown = false;
    bool searchRuler = false;
    double previousX = -1e300;
    double x = -1e300;
    double previousY = -1e300;
    double y = -1e300;
    std::vector<double> values;
    std::vector<int> yPixels;
    // Sample indices are 64-bit, like the curves' (the start of the next search).
    std::vector<std::uint64_t> pointIndices;
    std::vector<bool> usesY1Axis;
    std::vector<std::uint32_t> labelOrder;
    std::vector<int> labelHeights;
    std::vector<int> labelShifts;
    wxSinglePlotWidgetRuler* referenceRuler = nullptr;
    wxAnnotation xLabel;
    bool labelsPlaced = false;
    ruler_type kind = singlePlotWidgetRuler::ruler_normal;
    std::uint64_t closestPointIndex = 0;

private:
    // The y axis a part is drawn against, and whether it is the second one.
    const wxSinglePlotWidgetAxis& partAxis(const wxSinglePlotWidgetData& curve, bool imag) const;
    bool partUsesY1(const wxSinglePlotWidgetData& curve, bool imag) const;
    double logFloor() const;
    bool endPointsOnly(const wxSinglePlotWidgetData& curve, bool imag) const;
    // The x text of cursor style 1 (for a date axis the date) with the " dx=" part.
    std::string xText(bool withDifference, const char* prefix, const char* differencePrefix) const;
    bool checkShowDifference() const;
    // The one-curve crossing or distance search over all entries from the last to the first.
    // search(record, entry, imag, axis number, distance) sets the distance of an entry;
    // accept() takes over its results when it is strictly the best so far.
    template <typename tSearch, typename tAccept>
    bool searchAllEntries(double tolerance, unsigned& curve, bool& imag, unsigned excludedAxis,
                          tSearch&& search, tAccept&& accept);

    bool flagMovePending = false;
    int pendingX = 0;
    int pendingY = 0;
};
