// cEyeDiagramCurveData: what an eye-diagram analysis produces for one eye plot (density
// grid, amplitude levels, crossings with their spreads, the bit interval, rise and fall
// times per analysed curve) and the measured values the eye result grid reads from it
// (waveform post-processing).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace qv3
{

namespace eyeDiagramCurveData
{

// The results of one analysed curve. Times are NaN until an edge was accepted; the point
// vectors hold, once set, the edge that gave the extreme: x at its first threshold, that
// threshold, x at its second threshold, that threshold (lower then upper for a rising
// edge, upper then lower for a falling one).
class cCurve
{
public:
    cCurve();

    // Per section: the index of its first sample and the x where it starts; the last entry
    // closes the list with the first sample not examined and the x where examining ended.
    std::vector<std::pair<unsigned int, double>> sections;
    double averageRiseTime;
    double averageFallTime;
    double minRiseTime;
    double minFallTime;
    double maxRiseTime;
    double maxFallTime;
    std::vector<double> minRiseTimePoints;
    std::vector<double> minFallTimePoints;
    std::vector<double> maxRiseTimePoints;
    std::vector<double> maxFallTimePoints;
};

}  // namespace eyeDiagramCurveData

// A plain value record, filled by the eye-diagram analysis and read by the result grid.
// Times are in the x unit of the curves, measured within the folded eye from the start of
// a sample's section; levels in their y unit. Level index k names the eye between levels k
// and k + 1. Every getter answers false with its outputs unchanged when the record lacks
// what it needs; T is the nominal bit interval the caller passes (the options' one).
class cEyeDiagramCurveData
{
public:
    using cCurve = eyeDiagramCurveData::cCurve;

    // Everything empty, timeInterval NaN.
    cEyeDiagramCurveData();

    // ---- housekeeping ------------------------------------------------------------------------
    // Empties the grid, the curves and every measurement; currentCurveIndex 0.
    // timeInterval keeps its value.
    void clear();
    // The curve the writers below act on; curves grows to index + 1 entries when needed
    // (never shrinks).
    void setCurrentCurveIndex(unsigned index);
    // crossingTimeMin and crossingTimeMax become n zeros, crossingSigmas n empty vectors.
    void resizeForLevels(unsigned n);
    // resizeForLevels(number of levels).
    void resizeForMultipleLevels();

    // ---- writers of the current curve (nothing without one) ------------------------------------
    void setAverageRiseTime(double time);
    void setAverageFallTime(double time);
    // The minimum (maximum) and its points become this edge when unset (NaN) or greater
    // (less) than time; the first edge sets both.
    void updateMinMaxRiseTime(double time, double x1, double y1, double x2, double y2);
    void updateMinMaxFallTime(double time, double x1, double y1, double x2, double y2);

    // ---- crossing extents of level index k (nothing past crossingTimeMin) ------------------------
    void resetCrossingTimeMinMax(unsigned k);
    // Widens the extent: crossingTimeMin[k] to left when smaller, crossingTimeMax[k] to right
    // when larger.
    void increaseCrossingTimeMinMax(unsigned k, double left, double right);

    // ---- measured values ---------------------------------------------------------------------
    // The first and the last level; false with fewer than two.
    [[nodiscard]] bool getLowLevel(double& level) const;
    [[nodiscard]] bool getHighLevel(double& level) const;
    // The mean distance of consecutive crossing times; timeInterval for one crossing.
    [[nodiscard]] bool getAverageTimeInterval(double& interval) const;
    [[nodiscard]] bool getCrossingAmplitude(double& amplitude, unsigned k) const;
    // The first full bit interval between crossings.
    [[nodiscard]] bool getFirstTimeInterval(double& start, double& end, double T) const;
    // The first crossing that lies at 0.1 T or later (or T plus a negative first one).
    [[nodiscard]] bool getFirstTimePoint(double& time, double T) const;
    [[nodiscard]] bool getCenterOfFirstTimeInterval(double& time, double T) const;
    // The opening of eye k in time: from the first crossing plus 3 sigma to the next minus 3
    // sigma; a closed eye gives start = end; moved by one period when it starts before 0.
    [[nodiscard]] bool getAverageEyeWidth(double& start, double& end, double T, unsigned k) const;
    // end - start of getAverageEyeWidth; with one crossing, else T - 6 sigma.
    [[nodiscard]] bool getEyeWidth(double& width, double T, unsigned k) const;
    // The first crossing plus and minus the RMS of eye k's crossing sigmas.
    [[nodiscard]] bool computeRmsJitter(double& start, double& end, double T, unsigned k) const;
    // The first crossing plus crossingTimeMin[k] and plus crossingTimeMax[k].
    [[nodiscard]] bool computePeakToPeakJitter(double& start, double& end, double T,
                                               unsigned k) const;
    // Level distance over the sum of the two level sigmas; false when that sum is 0.
    [[nodiscard]] bool computeSNR(double& snr, unsigned k) const;
    // The levels k and k + 1 moved 3 sigma towards each other.
    [[nodiscard]] bool getEyeHeight(double& low, double& high, unsigned k) const;
    // The levels k and k + 1.
    [[nodiscard]] bool getEyeAmplitude(double& low, double& high, unsigned k) const;

    // Earliest left and latest right edge of the crossing region of level index k, as
    // offsets from its crossing time (one entry per level; the last is never written).
    std::vector<double> crossingTimeMin;
    std::vector<double> crossingTimeMax;
    // The entry of curves the writers act on.
    unsigned currentCurveIndex = 0;
    std::vector<cCurve> curves;
    // The bit interval in effect; NaN until the analysis sets it. Survives clear().
    double timeInterval;
    // The density grid, cell (column c, row r) at c + r binsX.
    std::vector<double> binningVector;
    // Crossing times in the folded eye, in the order found.
    std::vector<double> crossingTimes;
    // Per level index: the horizontal standard deviation of each crossing found.
    std::vector<std::vector<double>> crossingSigmas;
    // Per level pair: the level at which the curve crosses between level k and k + 1.
    std::vector<double> crossingAmplitudes;
    // The amplitude levels, lowest first, and their vertical standard deviations.
    std::vector<double> levels;
    std::vector<double> levelSigmas;

private:
    cCurve* currentCurve();
    // The levels k and k + 1 and their sigmas exist.
    bool checkLevelPair(unsigned k) const;
};

}  // namespace qv3
