// The measurement, comparison and generated-curve kinds with their texts, and the record of
// the kinds the user wants.
#include "gui/wave_reader/zovu_diridada_widget/settings/wave_measurement_configuration.h"

#include <iterator>

#include "gui/wave_reader/zovu_diridada_widget/settings/settings_record_fields.h"

namespace
{

// Long and short text of a kind; a kind without texts has two empty ones.
struct cMeasurementKindTexts
{
    const char* longText;
    const char* shortText;
};

const cMeasurementKindTexts measuredKindTexts[] = {
    {"Reference Cursor Value", "Ref Cursor"},
    {"Cursor Value", "Cursor"},
    {"Absolute Difference", "Abs Diff"},
    {"Relative Difference", "Rel Diff"},
    {"Global Minimum", "Global Min"},
    {"Global Maximum", "Global Max"},
    {"Global Peak to Peak", "Global PP"},
    {"Local Minimum (between cursors)", "Local Min"},
    {"Local Maximum (between cursors)", "Local Max"},
    {"Local Peak to Peak (between cursors)", "Local PP"},
};

const cMeasurementKindTexts comparedKindTexts[] = {
    {"Cursor Value", "Cursor"},
    {"Absolute Difference", "Abs Diff"},
    {"Relative Difference", "Rel Diff"},
    {"Average Value", "Average"},
    {"Standard Deviation", "Std Dev"},
    {"3 * Standard Deviation", "3 * Std Dev"},
    {"Minimum Cursor Value", "Min"},
    {"Maximum Cursor Value", "Max"},
    {"Absolute Maximum Difference", "Abs Max Diff"},
    {"Relative Maximum Difference", "Rel Max Diff"},
    {"Absolute Integral Difference", "Abs Int Diff"},
    {"Relative Integral Difference", "Rel Int Diff"},
};

const cMeasurementKindTexts generatedKindTexts[] = {
    {"Average", "Average"},
    {"Average +- Standard Deviation", "Std Dev"},
    {"Average +- 3 * Standard Deviation", "3 * Std Dev"},
    {"Envelope", "Envelope"},
    {"Absolute Difference", "Abs Diff"},
    {"Relative Difference", "Rel Diff"},
    {"", ""},
    {"Average + Standard Deviation", "+ Std Dev"},
    {"Average + 3 * Standard Deviation", "+ 3 * Std Dev"},
    {"+ Envelope", "+ Envelope"},
    {"Average - Standard Deviation", "- Std Dev"},
    {"Average - 3 * Standard Deviation", "- 3 * Std Dev"},
    {"- Envelope", "- Envelope"},
};

template <std::size_t N>
std::string measurementKindText(const cMeasurementKindTexts (&table)[N], unsigned kind,
                                bool shortText)
{
    if (kind >= N)
        return "";
    return shortText ? table[kind].shortText : table[kind].longText;
}

bool measurementKindEnabled(const std::vector<bool>& flags, unsigned kind)
{
    return kind < flags.size() && flags[kind];
}

// The vector made exactly `count` long, then entry kind set when it is a kind.
void switchMeasurementKind(std::vector<bool>& flags, unsigned count, unsigned kind, bool on)
{
    flags.resize(count, false);
    if (kind < count)
        flags[kind] = on;
}

}  // namespace

wxWaveMeasurementConfiguration::wxWaveMeasurementConfiguration()
{
    setDefaults();
}

std::string wxWaveMeasurementConfiguration::getMeasuredValuesAsString(measure_type kind)
{
    return getMeasuredValuesAsString(static_cast<unsigned>(kind));
}

std::string wxWaveMeasurementConfiguration::getMeasuredValuesAsString(unsigned kind)
{
    return measurementKindText(measuredKindTexts, kind, false);
}

std::string wxWaveMeasurementConfiguration::getMeasuredValuesAsShortString(measure_type kind)
{
    return getMeasuredValuesAsShortString(static_cast<unsigned>(kind));
}

std::string wxWaveMeasurementConfiguration::getMeasuredValuesAsShortString(unsigned kind)
{
    return measurementKindText(measuredKindTexts, kind, true);
}

std::string wxWaveMeasurementConfiguration::getComparedValuesAsString(compare_type kind)
{
    return getComparedValuesAsString(static_cast<unsigned>(kind));
}

std::string wxWaveMeasurementConfiguration::getComparedValuesAsString(unsigned kind)
{
    return measurementKindText(comparedKindTexts, kind, false);
}

std::string wxWaveMeasurementConfiguration::getComparedValuesAsShortString(compare_type kind)
{
    return getComparedValuesAsShortString(static_cast<unsigned>(kind));
}

std::string wxWaveMeasurementConfiguration::getComparedValuesAsShortString(unsigned kind)
{
    return measurementKindText(comparedKindTexts, kind, true);
}

std::string wxWaveMeasurementConfiguration::getGeneratedCurveAsString(generated_curve_type kind)
{
    return getGeneratedCurveAsString(static_cast<unsigned>(kind));
}

std::string wxWaveMeasurementConfiguration::getGeneratedCurveAsString(unsigned kind)
{
    return measurementKindText(generatedKindTexts, kind, false);
}

std::string
wxWaveMeasurementConfiguration::getGeneratedCurveAsShortString(generated_curve_type kind)
{
    return getGeneratedCurveAsShortString(static_cast<unsigned>(kind));
}

std::string wxWaveMeasurementConfiguration::getGeneratedCurveAsShortString(unsigned kind)
{
    return measurementKindText(generatedKindTexts, kind, true);
}

bool wxWaveMeasurementConfiguration::getMeasuredValuesEnabled(measure_type kind) const
{
    return measurementKindEnabled(measuredValuesEnabled, kind);
}

bool wxWaveMeasurementConfiguration::getMeasuredValuesEnabled(unsigned kind) const
{
    return measurementKindEnabled(measuredValuesEnabled, kind);
}

bool wxWaveMeasurementConfiguration::getComparedValuesEnabled(compare_type kind) const
{
    return measurementKindEnabled(comparedValuesEnabled, kind);
}

bool wxWaveMeasurementConfiguration::getComparedValuesEnabled(unsigned kind) const
{
    return measurementKindEnabled(comparedValuesEnabled, kind);
}

bool wxWaveMeasurementConfiguration::getGeneratedCurveEnabled(generated_curve_type kind) const
{
    return measurementKindEnabled(generatedCurvesEnabled, kind);
}

bool wxWaveMeasurementConfiguration::getGeneratedCurveEnabled(unsigned kind) const
{
    return measurementKindEnabled(generatedCurvesEnabled, kind);
}

void wxWaveMeasurementConfiguration::enableMeasuredValues(measure_type kind, bool on)
{
    enableMeasuredValues(static_cast<unsigned>(kind), on);
}

void wxWaveMeasurementConfiguration::enableMeasuredValues(unsigned kind, bool on)
{
    switchMeasurementKind(measuredValuesEnabled, getNbMeasuredValues(), kind, on);
}

void wxWaveMeasurementConfiguration::enableComparedValues(compare_type kind, bool on)
{
    enableComparedValues(static_cast<unsigned>(kind), on);
}

void wxWaveMeasurementConfiguration::enableComparedValues(unsigned kind, bool on)
{
    switchMeasurementKind(comparedValuesEnabled, getNbComparedValues(), kind, on);
}

void wxWaveMeasurementConfiguration::enableGeneratedCurve(generated_curve_type kind, bool on)
{
    enableGeneratedCurve(static_cast<unsigned>(kind), on);
}

void wxWaveMeasurementConfiguration::enableGeneratedCurve(unsigned kind, bool on)
{
    using namespace waveMeasurementConfiguration;
    switchMeasurementKind(generatedCurvesEnabled, getNbGeneratedCurves(), kind, on);
    switch (kind) {
    case generated_standard_deviation:
        switchMeasurementKind(generatedCurvesEnabled, getNbGeneratedCurves(),
                              generated_plus_standard_deviation, on);
        switchMeasurementKind(generatedCurvesEnabled, getNbGeneratedCurves(),
                              generated_minus_standard_deviation, on);
        break;
    case generated_three_standard_deviations:
        switchMeasurementKind(generatedCurvesEnabled, getNbGeneratedCurves(),
                              generated_plus_three_standard_deviations, on);
        switchMeasurementKind(generatedCurvesEnabled, getNbGeneratedCurves(),
                              generated_minus_three_standard_deviations, on);
        break;
    case generated_envelope:
        switchMeasurementKind(generatedCurvesEnabled, getNbGeneratedCurves(),
                              generated_plus_envelope, on);
        switchMeasurementKind(generatedCurvesEnabled, getNbGeneratedCurves(),
                              generated_minus_envelope, on);
        break;
    default:
        break;
    }
}

void wxWaveMeasurementConfiguration::setDefaults()
{
    using namespace waveMeasurementConfiguration;
    flagMeasurementsActivated = false;
    measuredValuesEnabled.clear();
    comparedValuesEnabled.clear();
    generatedCurvesEnabled.clear();

    measuredValuesEnabled.assign(getNbMeasuredValues(), false);
    for (measure_type kind :
         {measure_reference_cursor_value, measure_cursor_value, measure_absolute_difference,
          measure_global_minimum, measure_global_maximum})
        enableMeasuredValues(kind, true);

    generatedCurvesEnabled.assign(getNbGeneratedCurves(), false);
    for (generated_curve_type kind :
         {generated_average, generated_standard_deviation, generated_envelope})
        enableGeneratedCurve(kind, true);

    comparedValuesEnabled.assign(getNbComparedValues(), false);
    for (compare_type kind :
         {compare_cursor_value, compare_average_value, compare_absolute_maximum_difference,
          compare_absolute_integral_difference})
        enableComparedValues(kind, true);

    measurementsRowHeaderWidth = 70;
    comparisonsRowHeaderWidth = 70;
}

void wxWaveMeasurementConfiguration::serializedeserialize(qv3::cDataBaseSerializer& serializer)
{
    using settingsRecordFields::serdeser;
    settingsRecordFields::serdeserRecord(
        serializer,
        [&] {
            serdeser(serializer, measuredValuesEnabled);
            serdeser(serializer, comparedValuesEnabled);
            serdeser(serializer, generatedCurvesEnabled);
            serdeser(serializer, measurementsRowHeaderWidth);
            serdeser(serializer, comparisonsRowHeaderWidth);
            serdeser(serializer, spareIntegers);
        },
        [&] {
            settingsRecordFields::padFlags(measuredValuesEnabled, getNbMeasuredValues());
            settingsRecordFields::padFlags(comparedValuesEnabled, getNbComparedValues());
            settingsRecordFields::padFlags(generatedCurvesEnabled, getNbGeneratedCurves());
        });
}
