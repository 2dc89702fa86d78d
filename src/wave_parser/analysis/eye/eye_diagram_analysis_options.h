// cEyeDiagramAnalysisOptions: the typed view of an option record of kind 5, the parameters
// of the eye-diagram analysis and of its display, with the names of the trigger modes and
// the edges each mode uses (waveform post-processing).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wave_parser/analysis/analysis_options.h"

namespace qv3
{

namespace eyeDiagramAnalysisOptions
{

// How the curves are cut into bit intervals (enumeration entry 2); the text comes from
// cEyeDiagramAnalysisOptions::getTriggerModeAsString. Stored in settings: never renumber.
enum trigger_mode_type : std::uint32_t
{
    trigger_automatic_period = 0,
    trigger_user_defined_period = 1,
    trigger_auto_rising_edge = 2,
    trigger_auto_falling_edge = 3,
    trigger_auto_both_edges = 4,
    trigger_first_curve_rising_edges = 5,
    trigger_first_curve_falling_edges = 6,
    trigger_first_curve_both_edges = 7,
    trigger_auto_synchronize_rising_edge = 8,
    trigger_auto_synchronize_falling_edge = 9,
    trigger_auto_synchronize_both_edges = 10,
    trigger_first_curve_synchronize_rising_edges = 11,
    trigger_first_curve_synchronize_falling_edges = 12,
    trigger_first_curve_synchronize_both_edges = 13
};

}  // namespace eyeDiagramAnalysisOptions

// The view holds one record and keeps it complete: every constructor and setDefaults leave
// all entries present, so the accessors address them directly. Levels, thresholds and
// trigger levels are percentages of the distance between the signal's low and high level;
// times and the interval bounds are in the x unit of the curves. The density grid puts x in
// column trunc(scaleX (x - offsetX)) and y in row trunc(scaleY (y - offsetY)).
// The accessors without get or set give a modifiable reference to their entry.
class cEyeDiagramAnalysisOptions
{
public:
    // An empty record completed with the defaults.
    cEyeDiagramAnalysisOptions();
    // A copy of record when its kind is 5, else an empty record; then completed.
    explicit cEyeDiagramAnalysisOptions(const cAnalysisOptions& record);

    const cAnalysisOptions& record() const { return options; }
    cAnalysisOptions& record() { return options; }

    // Kind 5 and the default of every missing entry: enumerations 0 to 2, doubles 0 to 14,
    // flags 0 to 5.
    void completeWithDefaults();
    // clearOptionVectors, then completeWithDefaults: the bin counts and the trigger mode
    // keep their values.
    void setDefaults();
    // Flag 5 on with the bounds stored as given (not compared).
    void restrictToInterval(double start, double end);
    // Flag 5 off and both bounds NaN.
    void resetRestrictToInterval();

    // ---- trigger modes ---------------------------------------------------------------------
    std::uint32_t getTriggerMode() const { return options.enumValues[2]; }
    // Stored without a range test (a mode above 13 answers every predicate false).
    void setTriggerMode(std::uint32_t mode) { options.enumValues[2] = mode; }
    // The mode whose name equals name after lower-casing both and reading "_" as a blank;
    // mode 0 when none does.
    void setTriggerMode(const std::string& name);
    std::uint32_t& triggerMode() { return options.enumValues[2]; }
    // The names of modes 0 to 13; "" for any other number.
    static std::string getTriggerModeAsString(std::uint32_t mode);
    // list becomes the fourteen names in mode order.
    static void getTriggerModesAsString(std::vector<std::string>& list);

    // Predicates on the stored mode.
    bool checkAutoCorrectInterval() const;  // 0
    bool checkSynchronization() const;      // 8 to 13
    bool checkRisingEdgeTrigger() const;    // 2, 4, 5, 7, 8, 10, 11, 13
    bool checkFallingEdgeTrigger() const;   // 3, 4, 6, 7, 9, 10, 12, 13
    bool checkExternalTrigger() const;      // 5, 6, 7, 11, 12, 13: edges of the first curve
    bool checkAutoTrigger() const;          // 2, 3, 4, 8, 9, 10

    // ---- density grid ------------------------------------------------------------------------
    std::uint32_t getNumberOfBinsX() const { return options.enumValues[0]; }
    void setNumberOfBinsX(std::uint32_t n) { options.enumValues[0] = n; }
    std::uint32_t getNumberOfBinsY() const { return options.enumValues[1]; }
    void setNumberOfBinsY(std::uint32_t n) { options.enumValues[1] = n; }
    // The x value at the left edge of column 0 and columns per unit of x.
    double getOffsetX() const { return options.doubleValues[3]; }
    void setOffsetX(double v) { options.doubleValues[3] = v; }
    double getScaleX() const { return options.doubleValues[4]; }
    void setScaleX(double v) { options.doubleValues[4] = v; }
    // The y value at the lower edge of row 0 and rows per unit of y.
    double getOffsetY() const { return options.doubleValues[5]; }
    void setOffsetY(double v) { options.doubleValues[5] = v; }
    double getScaleY() const { return options.doubleValues[6]; }
    void setScaleY(double v) { options.doubleValues[6] = v; }

    // ---- intervals, levels and thresholds ------------------------------------------------------
    // The length of one bit interval.
    double getTimeInterval() const { return options.doubleValues[0]; }
    void setTimeInterval(double v) { options.doubleValues[0] = v; }
    double& timeInterval() { return options.doubleValues[0]; }
    // Bit intervals shown side by side.
    double getNumberShownIntervals() const { return options.doubleValues[2]; }
    void setNumberShownIntervals(double v) { options.doubleValues[2] = v; }
    double& numberShownIntervals() { return options.doubleValues[2]; }
    // The window in which the levels are computed.
    double getLevelComputationIntervalLower() const { return options.doubleValues[7]; }
    void setLevelComputationIntervalLower(double v) { options.doubleValues[7] = v; }
    double& levelComputationIntervalLower() { return options.doubleValues[7]; }
    double getLevelComputationIntervalUpper() const { return options.doubleValues[8]; }
    void setLevelComputationIntervalUpper(double v) { options.doubleValues[8] = v; }
    double& levelComputationIntervalUpper() { return options.doubleValues[8]; }
    // The thresholds of rise and fall times.
    double getRiseFallTimeComputationLowerThreshold() const { return options.doubleValues[9]; }
    void setRiseFallTimeComputationLowerThreshold(double v) { options.doubleValues[9] = v; }
    double& riseFallTimeComputationLowerThreshold() { return options.doubleValues[9]; }
    double getRiseFallTimeComputationUpperThreshold() const { return options.doubleValues[10]; }
    void setRiseFallTimeComputationUpperThreshold(double v) { options.doubleValues[10] = v; }
    double& riseFallTimeComputationUpperThreshold() { return options.doubleValues[10]; }
    // The analysed x interval (used while flag 5 is on).
    double getIntervalStart() const { return options.doubleValues[11]; }
    void setIntervalStart(double v) { options.doubleValues[11] = v; }
    double& intervalStart() { return options.doubleValues[11]; }
    double getIntervalEnd() const { return options.doubleValues[12]; }
    void setIntervalEnd(double v) { options.doubleValues[12] = v; }
    double& intervalEnd() { return options.doubleValues[12]; }
    // The trigger levels of rising and falling edges.
    double getRisingEdgeTriggerLevel() const { return options.doubleValues[13]; }
    void setRisingEdgeTriggerLevel(double v) { options.doubleValues[13] = v; }
    double& risingEdgeTriggerLevel() { return options.doubleValues[13]; }
    double getFallingEdgeTriggerLevel() const { return options.doubleValues[14]; }
    void setFallingEdgeTriggerLevel(double v) { options.doubleValues[14] = v; }
    double& fallingEdgeTriggerLevel() { return options.doubleValues[14]; }

    // ---- flags -----------------------------------------------------------------------------
    bool getFlagShowUnfolded() const { return options.flags[0]; }
    void setFlagShowUnfolded(bool on) { options.flags[0] = on; }
    static unsigned getFlagShowUnfoldedIndex() { return 0; }
    bool getFlagShowVertical() const { return options.flags[1]; }
    void setFlagShowVertical(bool on) { options.flags[1] = on; }
    static unsigned getFlagShowVerticalIndex() { return 1; }
    bool getFlagShowHorizontal() const { return options.flags[2]; }
    void setFlagShowHorizontal(bool on) { options.flags[2] = on; }
    static unsigned getFlagShowHorizontalIndex() { return 2; }
    bool getFlagAutoZoomUnfolded() const { return options.flags[3]; }
    void setFlagAutoZoomUnfolded(bool on) { options.flags[3] = on; }
    static unsigned getFlagAutoZoomUnfoldedIndex() { return 3; }
    bool getFlagShowCurveDensity() const { return options.flags[4]; }
    void setFlagShowCurveDensity(bool on) { options.flags[4] = on; }
    static unsigned getFlagShowCurveDensityIndex() { return 4; }
    bool getFlagRestrictToInterval() const { return options.flags[5]; }
    void setFlagRestrictToInterval(bool on) { options.flags[5] = on; }
    static unsigned getFlagRestrictToIntervalIndex() { return 5; }

private:
    // Whether the stored mode is one of the modes in the bit set (bit m for mode m).
    bool checkModeIn(std::uint32_t set) const;

    cAnalysisOptions options;
};

}  // namespace qv3
