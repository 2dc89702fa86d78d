// The measurement kinds and the record of wanted kinds, and the calculator settings: texts,
// defaults, switching with companions, vectors read back short, stored fields in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/settings/wave_measurement_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/waveform_calculator_configuration.h"
#include "viewer_settings_test_support.h"

namespace measurement_settings_test
{

using viewerSettingsTest::boolsLine;
using viewerSettingsTest::decodeWithRecordReader;
using viewerSettingsTest::readStoredBytes;
using viewerSettingsTest::storedBytes;
using viewerSettingsTest::textLine;
namespace measurementKinds = waveMeasurementConfiguration;

// The indices of the entries that are on.
std::vector<unsigned> measurementKindsOn(const std::vector<bool>& flags)
{
    std::vector<unsigned> on;
    for (unsigned i = 0; i < flags.size(); ++i) {
        if (flags[i])
            on.push_back(i);
    }
    return on;
}

struct cMeasurementKindText
{
    unsigned kind;
    const char* longText;
    const char* shortText;
};

// Every kind of the three families with its two texts, the kinds without texts and some
// beyond the tables.
TEST(WaveMeasurementKinds, TextsLongAndShort)
{
    const cMeasurementKindText measured[] = {
        {0, "Reference Cursor Value", "Ref Cursor"},
        {1, "Cursor Value", "Cursor"},
        {2, "Absolute Difference", "Abs Diff"},
        {3, "Relative Difference", "Rel Diff"},
        {4, "Global Minimum", "Global Min"},
        {5, "Global Maximum", "Global Max"},
        {6, "Global Peak to Peak", "Global PP"},
        {7, "Local Minimum (between cursors)", "Local Min"},
        {8, "Local Maximum (between cursors)", "Local Max"},
        {9, "Local Peak to Peak (between cursors)", "Local PP"},
        {10, "", ""},
        {11, "", ""},
        {4000000000u, "", ""}};
    for (const cMeasurementKindText& k : measured) {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(wxWaveMeasurementConfiguration::getMeasuredValuesAsString(k.kind), k.longText);
        EXPECT_EQ(wxWaveMeasurementConfiguration::getMeasuredValuesAsShortString(k.kind),
                  k.shortText);
        EXPECT_EQ(wxWaveMeasurementConfiguration::getMeasuredValuesAsString(
                      static_cast<measurementKinds::measure_type>(k.kind)),
                  k.longText);
    }
    const cMeasurementKindText compared[] = {{0, "Cursor Value", "Cursor"},
                                             {1, "Absolute Difference", "Abs Diff"},
                                             {2, "Relative Difference", "Rel Diff"},
                                             {3, "Average Value", "Average"},
                                             {4, "Standard Deviation", "Std Dev"},
                                             {5, "3 * Standard Deviation", "3 * Std Dev"},
                                             {6, "Minimum Cursor Value", "Min"},
                                             {7, "Maximum Cursor Value", "Max"},
                                             {8, "Absolute Maximum Difference", "Abs Max Diff"},
                                             {9, "Relative Maximum Difference", "Rel Max Diff"},
                                             {10, "Absolute Integral Difference", "Abs Int Diff"},
                                             {11, "Relative Integral Difference", "Rel Int Diff"},
                                             {12, "", ""},
                                             {13, "", ""}};
    for (const cMeasurementKindText& k : compared) {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(wxWaveMeasurementConfiguration::getComparedValuesAsString(k.kind), k.longText);
        EXPECT_EQ(wxWaveMeasurementConfiguration::getComparedValuesAsShortString(
                      static_cast<measurementKinds::compare_type>(k.kind)),
                  k.shortText);
    }
    const cMeasurementKindText generated[] = {
        {0, "Average", "Average"},
        {1, "Average +- Standard Deviation", "Std Dev"},
        {2, "Average +- 3 * Standard Deviation", "3 * Std Dev"},
        {3, "Envelope", "Envelope"},
        {4, "Absolute Difference", "Abs Diff"},
        {5, "Relative Difference", "Rel Diff"},
        {6, "", ""},
        {7, "Average + Standard Deviation", "+ Std Dev"},
        {8, "Average + 3 * Standard Deviation", "+ 3 * Std Dev"},
        {9, "+ Envelope", "+ Envelope"},
        {10, "Average - Standard Deviation", "- Std Dev"},
        {11, "Average - 3 * Standard Deviation", "- 3 * Std Dev"},
        {12, "- Envelope", "- Envelope"},
        {13, "", ""}};
    for (const cMeasurementKindText& k : generated) {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(wxWaveMeasurementConfiguration::getGeneratedCurveAsString(k.kind), k.longText);
        EXPECT_EQ(wxWaveMeasurementConfiguration::getGeneratedCurveAsShortString(
                      static_cast<measurementKinds::generated_curve_type>(k.kind)),
                  k.shortText);
    }
    EXPECT_EQ(wxWaveMeasurementConfiguration::getNbMeasuredValues(), 11u);
    EXPECT_EQ(wxWaveMeasurementConfiguration::getNbComparedValues(), 13u);
    EXPECT_EQ(wxWaveMeasurementConfiguration::getNbGeneratedCurves(), 13u);
    EXPECT_EQ(wxWaveMeasurementConfiguration::getNbMeasuredValuesInMenu(), 10u);
    EXPECT_EQ(wxWaveMeasurementConfiguration::getNbComparedValuesInMenu(), 12u);
    EXPECT_EQ(wxWaveMeasurementConfiguration::getNbGeneratedCurvesInMenu(), 6u);
}

// A fresh record and one set back to its defaults after changes (spare integers stay).
TEST(WaveMeasurementConfiguration, Defaults)
{
    wxWaveMeasurementConfiguration record;
    EXPECT_EQ(record.measuredValuesEnabled.size(), 11u);
    EXPECT_EQ(record.comparedValuesEnabled.size(), 13u);
    EXPECT_EQ(record.generatedCurvesEnabled.size(), 13u);
    EXPECT_EQ(measurementKindsOn(record.measuredValuesEnabled),
              (std::vector<unsigned>{0, 1, 2, 4, 5}));
    EXPECT_EQ(measurementKindsOn(record.comparedValuesEnabled),
              (std::vector<unsigned>{0, 3, 8, 10}));
    EXPECT_EQ(measurementKindsOn(record.generatedCurvesEnabled),
              (std::vector<unsigned>{0, 1, 3, 7, 9, 10, 12}));
    EXPECT_EQ(record.measurementsRowHeaderWidth, 70u);
    EXPECT_EQ(record.comparisonsRowHeaderWidth, 70u);
    EXPECT_FALSE(record.flagMeasurementsActivated);
    EXPECT_TRUE(record.spareIntegers.empty());

    record.flagMeasurementsActivated = true;
    record.measuredValuesEnabled.assign(3, true);
    record.comparedValuesEnabled.clear();
    record.generatedCurvesEnabled.assign(20, true);
    record.measurementsRowHeaderWidth = 120;
    record.spareIntegers = {4, 5};
    record.setDefaults();
    EXPECT_EQ(record.measuredValuesEnabled, wxWaveMeasurementConfiguration().measuredValuesEnabled);
    EXPECT_EQ(record.generatedCurvesEnabled,
              wxWaveMeasurementConfiguration().generatedCurvesEnabled);
    EXPECT_EQ(record.comparedValuesEnabled.size(), 13u);
    EXPECT_EQ(record.measurementsRowHeaderWidth, 70u);
    EXPECT_FALSE(record.flagMeasurementsActivated);
    EXPECT_EQ(record.spareIntegers, (std::vector<int32_t>{4, 5}));
}

// Switching a base kind of the generated curves switches its two companions; a companion
// switched alone leaves its base; kinds beyond a family only fix the vector's length.
TEST(WaveMeasurementConfiguration, SwitchingKindsAndCompanions)
{
    struct cSwitch
    {
        const char* what;
        unsigned kind;
        bool on;
        std::vector<unsigned> expected;
    };
    const cSwitch switches[] = {
        {"2 switches 8 and 11", 2, true, {0, 1, 2, 3, 7, 8, 9, 10, 11, 12}},
        {"1 off takes 7 and 10", 1, false, {0, 3, 9, 12}},
        {"3 off takes 9 and 12", 3, false, {0, 1, 7, 10}},
        {"8 off alone", 8, false, {0, 1, 3, 7, 9, 10, 12}},
        {"companion 11 on alone", 11, true, {0, 1, 3, 7, 9, 10, 11, 12}},
        {"4 has no companions", 4, true, {0, 1, 3, 4, 7, 9, 10, 12}},
        {"13 is no kind", 13, true, {0, 1, 3, 7, 9, 10, 12}},
    };
    for (const cSwitch& s : switches) {
        SCOPED_TRACE(s.what);
        wxWaveMeasurementConfiguration record;
        record.enableGeneratedCurve(s.kind, s.on);
        EXPECT_EQ(measurementKindsOn(record.generatedCurvesEnabled), s.expected);
        EXPECT_EQ(record.generatedCurvesEnabled.size(), 13u);
    }
    wxWaveMeasurementConfiguration record;
    record.enableGeneratedCurve(measurementKinds::generated_three_standard_deviations, true);
    EXPECT_TRUE(record.getGeneratedCurveEnabled(
        measurementKinds::generated_plus_three_standard_deviations));
    EXPECT_TRUE(record.getGeneratedCurveEnabled(11u));

    record.enableComparedValues(20, true);
    EXPECT_EQ(record.comparedValuesEnabled, wxWaveMeasurementConfiguration().comparedValuesEnabled);
    // A vector longer or shorter than its family is cut or padded by the next switch.
    record.comparedValuesEnabled.assign(15, true);
    record.enableComparedValues(measurementKinds::compare_cursor_value, false);
    EXPECT_EQ(record.comparedValuesEnabled.size(), 13u);
    EXPECT_FALSE(record.getComparedValuesEnabled(0u));
    EXPECT_TRUE(record.getComparedValuesEnabled(12u));
    record.measuredValuesEnabled = {true, true};
    EXPECT_FALSE(record.getMeasuredValuesEnabled(measurementKinds::measure_global_maximum));
    record.enableMeasuredValues(measurementKinds::measure_local_minimum, true);
    EXPECT_EQ(measurementKindsOn(record.measuredValuesEnabled), (std::vector<unsigned>{0, 1, 7}));
    EXPECT_EQ(record.measuredValuesEnabled.size(), 11u);
}

// The stored fields in order through the independent reader; a record read back from bytes
// whose vectors are short gets every kind, the new ones off; a longer vector stays.
TEST(WaveMeasurementConfiguration, StoredFieldsAndShortVectors)
{
    wxWaveMeasurementConfiguration record;
    record.flagMeasurementsActivated = true;
    record.measurementsRowHeaderWidth = 95;
    record.comparisonsRowHeaderWidth = 4000000000u;
    record.spareIntegers = {-1, 7};
    record.enableComparedValues(measurementKinds::compare_relative_integral_difference, true);
    EXPECT_EQ(decodeWithRecordReader(storedBytes(record)),
              (std::vector<std::string>{boolsLine(record.measuredValuesEnabled),
                                        boolsLine(record.comparedValuesEnabled),
                                        boolsLine(record.generatedCurvesEnabled), "uint32 95",
                                        "uint32 4000000000", "int32s 2: -1 7"}));
    wxWaveMeasurementConfiguration back;
    readStoredBytes(back, storedBytes(record));
    EXPECT_EQ(back.measuredValuesEnabled, record.measuredValuesEnabled);
    EXPECT_EQ(back.comparedValuesEnabled, record.comparedValuesEnabled);
    EXPECT_EQ(back.generatedCurvesEnabled, record.generatedCurvesEnabled);
    EXPECT_EQ(back.comparisonsRowHeaderWidth, 4000000000u);
    EXPECT_EQ(back.spareIntegers, record.spareIntegers);
    EXPECT_FALSE(back.flagMeasurementsActivated);

    wxWaveMeasurementConfiguration old;
    old.measuredValuesEnabled = {true, false, true, true, true};
    old.comparedValuesEnabled = {true};
    old.generatedCurvesEnabled.assign(15, true);
    old.spareIntegers.clear();
    readStoredBytes(back, storedBytes(old));
    EXPECT_EQ(back.measuredValuesEnabled.size(), 11u);
    EXPECT_EQ(measurementKindsOn(back.measuredValuesEnabled), (std::vector<unsigned>{0, 2, 3, 4}));
    for (unsigned kind = 5; kind < 11; ++kind)
        EXPECT_FALSE(back.getMeasuredValuesEnabled(kind)) << kind;
    EXPECT_EQ(measurementKindsOn(back.comparedValuesEnabled), std::vector<unsigned>{0});
    EXPECT_EQ(back.comparedValuesEnabled.size(), 13u);
    EXPECT_EQ(back.generatedCurvesEnabled.size(), 15u);
    EXPECT_TRUE(back.spareIntegers.empty());
}

// The keyboard switch marks the record changed only when it changes something; defaults
// keep the font; a vector size beyond 32 bits survives storage; stored fields in order.
TEST(WaveformCalculatorConfiguration, SwitchDefaultsAndStorage)
{
    wxWaveformCalculatorConfiguration record;
    record.setFlagShowCalculatorKeyboard(false);
    EXPECT_FALSE(record.flagCalculatorChanged);
    record.setFlagShowCalculatorKeyboard(true);
    EXPECT_TRUE(record.flagShowCalculatorKeyboard);
    EXPECT_TRUE(record.flagCalculatorChanged);
    record.flagCalculatorChanged = false;
    record.setFlagShowCalculatorKeyboard(true);
    EXPECT_FALSE(record.flagCalculatorChanged);

    record.fontName = "Monospace 9";
    record.maximumOutputSize = 12;
    record.maximumVectorSize = 5000000000ull;
    EXPECT_EQ(decodeWithRecordReader(storedBytes(record)),
              (std::vector<std::string>{textLine("Monospace 9"), "bool true", "uint32 12",
                                        "uint64 5000000000"}));
    wxWaveformCalculatorConfiguration back;
    readStoredBytes(back, storedBytes(record));
    EXPECT_EQ(back.fontName, "Monospace 9");
    EXPECT_TRUE(back.flagShowCalculatorKeyboard);
    EXPECT_EQ(back.maximumOutputSize, 12u);
    EXPECT_EQ(back.maximumVectorSize, 5000000000ull);
    EXPECT_FALSE(back.flagCalculatorChanged);

    record.flagCalculatorChanged = true;
    record.setDefaults();
    EXPECT_EQ(record.fontName, "Monospace 9");
    EXPECT_FALSE(record.flagShowCalculatorKeyboard);
    EXPECT_FALSE(record.flagCalculatorChanged);
    EXPECT_EQ(record.maximumOutputSize, 300u);
    EXPECT_EQ(record.maximumVectorSize, 1000u);
}

}  // namespace measurement_settings_test
