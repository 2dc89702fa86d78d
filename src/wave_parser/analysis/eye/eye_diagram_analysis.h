// cEyeDiagramAnalysis: folds sampled curves into the density grid of an eye diagram, finds
// the amplitude levels, the crossings with their spread, rise and fall times and a corrected
// bit interval, and answers the eye result grid's window statistics (waveform
// post-processing).
#pragma once

#include <string>
#include <vector>

#include "wave_parser/analysis/eye/eye_diagram_analysis_options.h"
#include "wave_parser/analysis/eye/eye_diagram_curve_data.h"

namespace qv3
{

// One computation over an option set and a result record, neither owned; cheap to create.
//
// The grid: a relative x value u (x measured from the start of its section) lies in column
// trunc(scaleX (u - offsetX)), a value y in row trunc(scaleY (y - offsetY)); cell (c, r) is
// entry c + r binsX of curveData.binningVector, which the owner sizes to binsX binsY zeros.
// Drawing a segment adds to every cell it passes its extent inside that cell along the
// segment's dominant axis, in cells. Cells left of or below the grid are dropped, so are
// rows above it; reaching column binsX (the right border) ends the drawing of a section.
//
// Curves come as an x array (increasing) and a y array read with a stride of step elements
// (sample i at y[i step]); every operation taking them exists for float and double arrays.
//
// The owner of an eye plot runs, in this order: clear the record and size the grid; in
// trigger mode 0 autoCorrectTimeIntervalUntilStable (then use the corrected interval as the
// options' time interval); per curve setCurrentCurveIndex and computeEyeDiagram (curve 0
// first); computeEyeDiagramMeasurements once; per curve setCurrentCurveIndex and
// computeRiseFallTimes. On false, message holds the reason when there is one.
class cEyeDiagramAnalysis
{
public:
    cEyeDiagramAnalysis(const cEyeDiagramAnalysisOptions& options, cEyeDiagramCurveData& curveData);

    // Threads that fold sections into the grid; 0 (the default): as many as the processors
    // this process may run on. The grid comes out the same for every number.
    void setNumberOfThreads(unsigned count) { threadCount = count; }
    unsigned getNumberOfThreads() const { return threadCount; }

    // ==== the density grid (eye_diagram_analysis_grid.cpp) ==================================
    // minX: the column of relative x 0; maxX: that of time interval times shown intervals
    // (at least one interval).
    void computeMinMaxXY();
    // The columns of one bit interval (period modes) or of the whole shown window (trigger
    // modes), clamped to the grid.
    void computeMinMaxXForTraversal(int& first, int& last) const;
    // The next multiple of the traversal width above column; 0 when the width is 0.
    int computeIntegerOffset(int column) const;
    // Folds the current curve's sections into the grid: each section is drawn over the
    // shown intervals from the sample before its first one. False when a bin count is 0,
    // the grid's scales or offsets cannot place a value (scale X not positive, scale Y 0,
    // either not finite) or the data are missing; true without sections.
    template <typename X, typename Y>
    [[nodiscard]] bool computeBinning(const X* x, const Y* y, int step, unsigned count);
    // Draws samples first .. end - 1 shifted by -origin in x, up to the interval end when the
    // options restrict the interval; stops at the right border. A sample with a NaN or
    // infinite coordinate breaks the polyline: the segments on either side are not drawn.
    template <typename X, typename Y>
    void plotCurveToBinningVector(const X* x, const Y* y, int step, unsigned first, unsigned end,
                                  double origin);
    // One segment in relative coordinates through the variant its direction selects;
    // overflow is set (never cleared) when it reaches the right border. Segments with a NaN
    // or infinite end are not drawn; every segment is clipped to the grid before it is
    // walked.
    void plotLineToBinningVector(double x1, double y1, double x2, double y2, bool& overflow);
    // The variants: y2 (horizontal) and x2 (vertical) are not used; dx and dy are the
    // segment's extent (the walk recomputes them in cells).
    void plotLineToBinningVectorHorizontal(double x1, double y, double x2, double y2,
                                           bool& overflow);
    void plotLineToBinningVectorVertical(double x, double y1, double x2, double y2, bool& overflow);
    void plotLineToBinningVectorInXDirection(double x1, double y1, double x2, double y2, double dx,
                                             double dy, bool& overflow);
    void plotLineToBinningVectorInYDirection(double x1, double y1, double x2, double y2, double dx,
                                             double dy, bool& overflow);
    // Negative column or row: nothing; column binsX or more: overflow; else weight added.
    void plotPointToBinningVector(int column, int row, double weight, bool& overflow);
    // weight added to entry index when the grid has it.
    void plotToBinningVector(unsigned index, double weight);

    // ==== sections and the fold (eye_diagram_analysis_sections.cpp) ===========================
    // Cuts the current curve into sections by the trigger mode (fixed periods, trigger edges
    // of this curve, or the sections of curve 0) and folds it into the grid. low and high
    // are the reference values the options' percentages refer to. Messages: "Curve data
    // could not be processed.", "The bit interval is 0.", "The bit interval is too small.",
    // "Too few curve sections found.", "Failed to compute histogram data.".
    template <typename X, typename Y>
    [[nodiscard]] bool computeEyeDiagram(const X* x, const Y* y, int step, unsigned count,
                                         double low, double high);

    // ==== levels, crossings and window statistics (eye_diagram_analysis_levels.cpp) ==========
    // Levels, crossings and level statistics from the filled grid. Messages: "All computed
    // curve sections are empty.", "Failed to compute crossings.".
    [[nodiscard]] bool computeEyeDiagramMeasurements();
    // Levels (the grid's bottom and top edge when none are found), then the crossings of
    // every pair of adjacent levels.
    [[nodiscard]] bool computeCrossingTimesAndAmplitude();
    [[nodiscard]] bool computeCrossingTimesAndAmplitudeMultipleLevels();
    // The crossing level of pair k between low and high and its crossing times (always true).
    bool computeCrossingTimesAndAmplitude2Levels(double& amplitude, unsigned k, double low,
                                                 double high);
    // Crossing times on the row of level: at most two with a trigger signal (trigger modes),
    // else one per call.
    void estimateCrossingTimes(double level, unsigned k);
    void estimateCrossingTimesFixedWidth(double level, unsigned k);
    void estimateCrossingTimesWithTriggerSignal(double level, unsigned k);
    // The mean level of the crossing columns between lower and upper; level unchanged when
    // there is none.
    void estimateCrossingLevel(double& level, double lower, double upper);
    // Levels from the column of one bit interval with the most interior gaps.
    [[nodiscard]] bool estimateMultipleLevels();
    // Merges the two closest levels (weighted) when they are too close for the span.
    [[nodiscard]] bool eliminateLevelWithSmallestDistance(std::vector<double>& levels,
                                                          std::vector<double>& weights);
    // Replaces the levels by an evenly spaced ladder from the first one (not used by the
    // measurement; nothing when no sound spacing comes out).
    void eliminateBadLevels(std::vector<double>& levels, std::vector<double>& weights);
    // Level means and sigmas from the open parts of the bit intervals.
    void computeHighAndLowLevel();
    // columnRanges: pairs (first column, end column); each band spans the rows from one
    // bound up to the next. False, with nothing written, when a band holds no density.
    [[nodiscard]] bool computeAverageLevelVector(const std::vector<int>& columnRanges,
                                                 const std::vector<int>& rowBounds);
    // Vertical statistics of column over rows min(row1, row2) .. max(row1, row2) - 1, as y
    // values. False with NaN outputs for an empty window, no density, or a column or row
    // outside the grid.
    [[nodiscard]] bool computeVerticalAverageAndSigmaOnInterval(unsigned column, unsigned row1,
                                                                unsigned row2, double& mean,
                                                                double& sigma, double& first,
                                                                double& last);
    // Horizontal statistics of row over columns min(c1, c2) .. max(c1, c2) - 1, as x values;
    // the cells of wrapFirst .. wrapEnd - 1 count at column - maxX. False with NaN outputs as
    // above.
    [[nodiscard]] bool computeHorizontalAverageAndSigmaOnInterval(unsigned row, int column1,
                                                                  int column2, int wrapFirst,
                                                                  int wrapEnd, double& mean,
                                                                  double& sigma, double& first,
                                                                  double& last);
    [[nodiscard]] bool computeHorizontalAverageAndSigmaOnInterval(unsigned row, int column1,
                                                                  int column2, double& mean,
                                                                  double& sigma, double& first,
                                                                  double& last);
    // Peak operations on one row read with period width (a column c is read at c + width or
    // c - width once); columns must lie within -width .. 2 width - 1, the row and width in
    // the grid, else false (center NaN). Densities are compared with thresholds relative to
    // the row's largest cell.
    // The density-weighted centre of the first complete peak after a gap, reduced to 0 ..
    // width.
    [[nodiscard]] bool detectHorizontalPeak(int startColumn, int width, int endColumn, int row,
                                            double& center) const;
    // The peak's boundaries and refined centre.
    [[nodiscard]] bool affineHorizontalPeak(double& center, int row, int width, int& left,
                                            int& right) const;
    // Moves left and right inward to the outermost non-empty cells.
    void affineHorizontalRangeForJitter(double center, int row, int width, int& left,
                                        int& right) const;
    // The peak's standard deviation in x units over columns start .. end - 1 (0 when empty,
    // NaN for arguments outside the grid).
    void computeSigmaForHorizontalPeak(double center, int row, int width, int start, int end,
                                       double& sigma) const;
    // The index of the first crossing amplitude above y, else their number.
    int computeCurrentCrossingIntervalIndex(double y) const;

    // ==== edges, rise and fall times, bit interval (eye_diagram_analysis_edges.cpp) ===========
    // Rise and fall times of the current curve between the option thresholds of the first
    // and last level, extrapolated to the full swing; edges as slow as a bit interval are
    // not counted. True also when no edge was accepted.
    template <typename X, typename Y>
    [[nodiscard]] bool computeRiseFallTimes(const X* x, const Y* y, int step, unsigned count);
    // The 50 % crossing times of the rising and falling edges between low and high. Message:
    // "Could not detect rising or falling edges." with fewer than two edges of either kind.
    template <typename X, typename Y>
    [[nodiscard]] bool computeRisingFallingEdgeTimePoints(const X* x, const Y* y, int step,
                                                          unsigned count, double low, double high,
                                                          std::vector<double>& rising,
                                                          std::vector<double>& falling);
    // The bit interval from the spacing of the edges into curveData.timeInterval (the
    // options' one when it fails).
    template <typename X, typename Y>
    [[nodiscard]] bool autoCorrectTimeIntervalUntilStable(const X* x, const Y* y, int step,
                                                          unsigned count, double low, double high);
    // The best period of the histogram in bins; all bits set when there is none.
    static unsigned computeBestIndex(const std::vector<double>& histogram);
    // Adds the lengths of edge pairs at most maxDistance apart to sum and their numbers of
    // periods to count.
    static void computeAverageInterval(const std::vector<double>& times, double period, double& sum,
                                       double& count, double maxDistance);
    // Histogram of consecutive differences in bins of binWidth.
    static void computeStatistics(const std::vector<double>& times, double binWidth,
                                  std::vector<double>& histogram);
    // Raises error to the largest deviation from the period grid (becomes the time itself
    // beyond 0.45 period).
    static void computeApproxError(const std::vector<double>& times, double period, double& error);
    static void findSmallestInterval(const std::vector<double>& times, double& smallest);
    static void findLargestInterval(const std::vector<double>& times, double& largest);
    // The smallest distance between elements of the two sorted vectors.
    static void findSmallestInterval(const std::vector<double>& a, const std::vector<double>& b,
                                     double& smallest);
    static void addVectors(std::vector<double>& a, const std::vector<double>& b);
    static void multiplyVector(std::vector<double>& a, double factor);
    static void vectorPower2(std::vector<double>& a);
    static void vectorSqrt(std::vector<double>& a);

    const cEyeDiagramAnalysisOptions& options;
    cEyeDiagramCurveData& curveData;
    // Columns of relative x 0 and of the end of the shown window; 0 until an eye is computed.
    int minX = 0;
    int maxX = 0;
    // The reason of the last failure.
    std::string message;

private:
    // Sectioning of computeEyeDiagram; start is the first x examined, i0 its sample.
    template <typename X, typename Y>
    [[nodiscard]] bool computePeriodSections(const X* x, unsigned count, unsigned i0, double start,
                                             double limit);
    template <typename X, typename Y>
    [[nodiscard]] bool computeTriggerSections(const X* x, const Y* y, int step, unsigned count,
                                              unsigned i0, double start, double limit, double low,
                                              double high);
    template <typename X>
    void copyFirstCurveSections(const X* x, unsigned count, unsigned i0);
    // The shown intervals drawn per section: the options' number truncated, at least 1.
    unsigned shownIntervals() const;
    // Both bin counts at least 1 and the grid vector holds every cell.
    bool checkGridFilled() const;
    // The cell at (column, row) of a filled grid, column read with period width.
    double periodicCell(int column, int row, int width) const;

    unsigned threadCount = 0;
};

}  // namespace qv3
