// wxWaveMeasurementConfiguration: which cursor measurements, comparison values and
// generated comparison curves the user wants, with the kinds' numbers and texts and the
// row-header widths of the cursor and comparison grids (viewer settings, stored nested in
// the viewer settings record).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv3
{
class cDataBaseSerializer;
}

namespace waveMeasurementConfiguration
{

// Cursor measurements: values at and between the two rulers of a plot window. The result
// grids use them by number: never renumber. 10 has no text and is never offered.
enum measure_type : std::uint32_t
{
    measure_reference_cursor_value = 0,
    measure_cursor_value = 1,
    measure_absolute_difference = 2,
    measure_relative_difference = 3,
    measure_global_minimum = 4,
    measure_global_maximum = 5,
    measure_global_peak_to_peak = 6,
    measure_local_minimum = 7,
    measure_local_maximum = 8,
    measure_local_peak_to_peak = 9,
    measure_none = 10
};

// Comparison values over all curves of a plot window at the cursor. 12 has no text.
enum compare_type : std::uint32_t
{
    compare_cursor_value = 0,
    compare_absolute_difference = 1,
    compare_relative_difference = 2,
    compare_average_value = 3,
    compare_standard_deviation = 4,
    compare_three_standard_deviations = 5,
    compare_minimum_cursor_value = 6,
    compare_maximum_cursor_value = 7,
    compare_absolute_maximum_difference = 8,
    compare_relative_maximum_difference = 9,
    compare_absolute_integral_difference = 10,
    compare_relative_integral_difference = 11,
    compare_none = 12
};

// Generated comparison curves. 0 to 5 are offered; 6 has no text; 7 to 12 are the
// one-sided companions of 1 to 3, switched together with them.
enum generated_curve_type : std::uint32_t
{
    generated_average = 0,
    generated_standard_deviation = 1,
    generated_three_standard_deviations = 2,
    generated_envelope = 3,
    generated_absolute_difference = 4,
    generated_relative_difference = 5,
    generated_none = 6,
    generated_plus_standard_deviation = 7,
    generated_plus_three_standard_deviations = 8,
    generated_plus_envelope = 9,
    generated_minus_standard_deviation = 10,
    generated_minus_three_standard_deviations = 11,
    generated_minus_envelope = 12
};

}  // namespace waveMeasurementConfiguration

// A plain record. Entry k of an enabled vector tells whether kind k is wanted; a query
// beyond a vector's length answers false. Vectors read back from a store are padded to
// their number of kinds (new kinds off), so every kind has an entry the settings editor
// can bind. Nothing here sets a changed flag: whoever changes the record marks the viewer
// settings changed.
class wxWaveMeasurementConfiguration
{
public:
    using measure_type = waveMeasurementConfiguration::measure_type;
    using compare_type = waveMeasurementConfiguration::compare_type;
    using generated_curve_type = waveMeasurementConfiguration::generated_curve_type;

    // Empty vectors, then setDefaults().
    wxWaveMeasurementConfiguration();

    // ---- kinds -----------------------------------------------------------------------------
    static unsigned getNbMeasuredValues() { return 11; }
    static unsigned getNbComparedValues() { return 13; }
    static unsigned getNbGeneratedCurves() { return 13; }
    static unsigned getNbMeasuredValuesInMenu() { return 10; }
    static unsigned getNbComparedValuesInMenu() { return 12; }
    static unsigned getNbGeneratedCurvesInMenu() { return 6; }

    // Long and short texts; "" for kinds without one.
    static std::string getMeasuredValuesAsString(measure_type kind);
    static std::string getMeasuredValuesAsString(unsigned kind);
    static std::string getMeasuredValuesAsShortString(measure_type kind);
    static std::string getMeasuredValuesAsShortString(unsigned kind);
    static std::string getComparedValuesAsString(compare_type kind);
    static std::string getComparedValuesAsString(unsigned kind);
    static std::string getComparedValuesAsShortString(compare_type kind);
    static std::string getComparedValuesAsShortString(unsigned kind);
    static std::string getGeneratedCurveAsString(generated_curve_type kind);
    static std::string getGeneratedCurveAsString(unsigned kind);
    static std::string getGeneratedCurveAsShortString(generated_curve_type kind);
    static std::string getGeneratedCurveAsShortString(unsigned kind);

    // ---- enabled kinds -----------------------------------------------------------------------
    bool getMeasuredValuesEnabled(measure_type kind) const;
    bool getMeasuredValuesEnabled(unsigned kind) const;
    bool getComparedValuesEnabled(compare_type kind) const;
    bool getComparedValuesEnabled(unsigned kind) const;
    bool getGeneratedCurveEnabled(generated_curve_type kind) const;
    bool getGeneratedCurveEnabled(unsigned kind) const;
    // Each first makes its vector exactly as long as the number of kinds (added entries
    // off), then sets entry kind when it is a kind. Switching generated curve 1, 2 or 3
    // also switches its companions (7 and 10, 8 and 11, 9 and 12); a companion switched
    // directly leaves its base kind.
    void enableMeasuredValues(measure_type kind, bool on);
    void enableMeasuredValues(unsigned kind, bool on);
    void enableComparedValues(compare_type kind, bool on);
    void enableComparedValues(unsigned kind, bool on);
    void enableGeneratedCurve(generated_curve_type kind, bool on);
    void enableGeneratedCurve(unsigned kind, bool on);

    // ---- life cycle and storage ----------------------------------------------------------------
    // Measured kinds 0, 1, 2, 4, 5; compared kinds 0, 3, 8, 10; generated kinds 0, 1, 3 with
    // their companions; both widths 70; not activated. spareIntegers stays.
    void setDefaults();
    // The three enabled vectors, both widths and spareIntegers, in that order.
    void serializedeserialize(qv3::cDataBaseSerializer& serializer);

    // Set by the command that activates measurements; not stored.
    bool flagMeasurementsActivated = false;
    std::vector<bool> measuredValuesEnabled;
    std::vector<bool> comparedValuesEnabled;
    std::vector<bool> generatedCurvesEnabled;
    // Row-header widths in pixels of the cursor-measurement and the comparison grid.
    std::uint32_t measurementsRowHeaderWidth = 70;
    std::uint32_t comparisonsRowHeaderWidth = 70;
    // Carried through storage and copies; nothing reads it.
    std::vector<std::int32_t> spareIntegers;
};
