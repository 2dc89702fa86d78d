// wxWaveEyeDiagramConfiguration: the eye-diagram part of the post-processing settings (its
// analysis options, the eye measurements the user wants and the eye grid's row-header
// width), with the eye measurement kinds, the repair of the options and their
// property-grid rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wave_parser/analysis/eye/eye_diagram_analysis_options.h"

namespace qv3
{
class cDataBaseSerializer;
class cQvLogger;
}  // namespace qv3
class wxTreeGridProperties;

namespace waveEyeDiagramConfiguration
{

// Eye-diagram measurements; the eye grid uses them by number: never renumber. 3 to 8 are
// computed between the cursors.
enum measure_eye_type : std::uint32_t
{
    measure_eye_reference_cursor = 0,
    measure_eye_cursor = 1,
    measure_eye_absolute_difference = 2,
    measure_eye_local_horizontal_mean = 3,
    measure_eye_local_horizontal_standard_deviation = 4,
    measure_eye_local_horizontal_three_standard_deviations = 5,
    measure_eye_local_vertical_mean = 6,
    measure_eye_local_vertical_standard_deviation = 7,
    measure_eye_local_vertical_three_standard_deviations = 8,
    measure_eye_crossing_interval = 9,
    measure_eye_crossing_amplitude = 10,
    measure_eye_average_high_level = 11,
    measure_eye_average_low_level = 12,
    measure_eye_width = 13,
    measure_eye_height = 14,
    measure_eye_amplitude = 15,
    measure_eye_snr = 16,
    measure_eye_average_rise_time = 17,
    measure_eye_average_fall_time = 18,
    measure_eye_minimum_rise_time = 19,
    measure_eye_minimum_fall_time = 20,
    measure_eye_maximum_rise_time = 21,
    measure_eye_maximum_fall_time = 22,
    measure_eye_rms_jitter = 23,
    measure_eye_peak_to_peak_jitter = 24
};

}  // namespace waveEyeDiagramConfiguration

// A plain record. Reading it back completes the options with the defaults of missing
// trailing entries, clears their interval restriction (interval bounds NaN) and pads the
// enabled vector to 25 kinds (new kinds off), also when the read failed part-way; the
// kind number of the options is not stored.
//
// Property rows hold references into the option vectors and into the record: rebuild them
// after the record was read or replaced.
class wxWaveEyeDiagramConfiguration
{
public:
    using measure_eye_type = waveEyeDiagramConfiguration::measure_eye_type;

    // Default options, then setDefaults().
    wxWaveEyeDiagramConfiguration();

    // ---- kinds -----------------------------------------------------------------------------
    static unsigned getNbMeasuredEyeDiagramValues() { return 25; }
    // The kind's text ("Ref Cursor", ...); the long and the short text are the same, "" above 24.
    static std::string getMeasuredEyeDiagramValuesAsShortString(measure_eye_type kind);
    static std::string getMeasuredEyeDiagramValuesAsShortString(unsigned kind);
    static std::string getMeasuredEyeDiagramValuesAsString(measure_eye_type kind);
    static std::string getMeasuredEyeDiagramValuesAsString(unsigned kind);
    // Entry kind of measuredEyeValuesEnabled; false beyond its length.
    bool getMeasuredEyeDiagramValuesEnabled(measure_eye_type kind) const;
    bool getMeasuredEyeDiagramValuesEnabled(unsigned kind) const;
    // Sets an existing entry; never resizes the vector.
    void enableMeasuredEyeDiagramValues(measure_eye_type kind, bool on);
    void enableMeasuredEyeDiagramValues(unsigned kind, bool on);
    // Any of the kinds 3 to 8 enabled.
    bool getLocalEyeDiagramValuesMeasured() const;

    // ---- life cycle and storage ----------------------------------------------------------------
    // Options to their defaults (enumerations included), width 70, all 25 kinds on.
    void setDefaults();
    // The options' value, flag, integer, enumeration and text vectors, then
    // measuredEyeValuesEnabled.
    void serializedeserialize(qv3::cDataBaseSerializer& serializer);

    // ---- repair ------------------------------------------------------------------------------
    // Repairs the options in place: a trigger period at or below 0, a number of shown
    // intervals (floored) at or below 0, level and rise / fall bounds outside 0 to 100 or
    // crossed. Each repair adds a report line; when any was made, report becomes those
    // lines, the logger gets one warning and the result is false. Otherwise true and
    // report untouched. NaN values pass unchanged.
    bool verifyEyePlotParameters(std::string& report, qv3::cQvLogger& logger);

    // ---- property rows ---------------------------------------------------------------------------
    // Display rows: curve density, number of shown intervals, unfolded curve, vertical and
    // horizontal cut, auto zoom.
    static void appendEyeDisplayParametersToGrid(qv3::cEyeDiagramAnalysisOptions& options,
                                                 wxTreeGridProperties* grid, bool enabled);
    // Computation rows: trigger mode and period, trigger levels, the interval rows (only
    // withInterval), rise / fall levels.
    static void appendEyeComputationParametersToGrid(qv3::cEyeDiagramAnalysisOptions& options,
                                                     wxTreeGridProperties* grid, bool enabled,
                                                     bool withInterval);
    // The group "Eye Diagram" of this record: computation and display groups and, only
    // without the interval rows, the 25 measured-value switches.
    void appendEyeConfigToGrid(bool withInterval, wxTreeGridProperties* grid);

    qv3::cEyeDiagramAnalysisOptions options;
    std::vector<bool> measuredEyeValuesEnabled;
    // Row-header width in pixels of the eye grid; not stored.
    std::uint32_t eyeRowHeaderWidth = 70;
};
