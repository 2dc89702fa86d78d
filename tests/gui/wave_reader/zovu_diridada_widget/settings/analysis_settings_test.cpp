// The analysis records of the post-processing settings: eye-diagram kinds, storage and
// repair; FFT and convolution storage and repair; data reduction, 3-D plots and the
// comparison view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "gui/wave_reader/zovu_diridada_widget/settings/compare_widget_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/plot3d_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/wave_eye_diagram_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/wave_fft_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/wave_reduction_configuration.h"
#include "viewer_settings_test_support.h"

namespace analysis_settings_test
{

using viewerSettingsTest::appendLines;
using viewerSettingsTest::boolLine;
using viewerSettingsTest::boolsLine;
using viewerSettingsTest::cKeepingLogger;
using viewerSettingsTest::decodeWithRecordReader;
using viewerSettingsTest::doublesLine;
using viewerSettingsTest::optionLines;
using viewerSettingsTest::readStoredBytes;
using viewerSettingsTest::storedBytes;

const double analysisNaN = std::numeric_limits<double>::quiet_NaN();

// The lines a repair left: report split at its line ends.
std::vector<std::string> analysisReportLines(const std::string& report)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < report.size()) {
        const std::size_t end = report.find('\n', start);
        lines.push_back(report.substr(start, end - start));
        start = end == std::string::npos ? report.size() : end + 1;
    }
    return lines;
}

// ---- eye diagram ---------------------------------------------------------------------------

TEST(WaveEyeDiagramConfiguration, KindsAndLocalMeasurements)
{
    const char* const texts[] = {"Ref Cursor",
                                 "Cursor",
                                 "Abs Diff",
                                 "Local Horiz. Mean",
                                 "Local Horiz. Std Dev",
                                 "Local Horiz. 3 Std Dev",
                                 "Local Vert. Mean",
                                 "Local Vert. Std Dev",
                                 "Local Vert. 3 Std Dev",
                                 "Crossing Interval",
                                 "Crossing Amplitude",
                                 "Average High Level",
                                 "Average Low Level",
                                 "Eye Width",
                                 "Eye Height",
                                 "Eye Amplitude",
                                 "Eye SNR",
                                 "Average Rise Time",
                                 "Average Fall Time",
                                 "Min Rise Time",
                                 "Min Fall Time",
                                 "Max Rise Time",
                                 "Max fall Time",
                                 "RMS Jitter",
                                 "Peak to Peak Jitter"};
    ASSERT_EQ(wxWaveEyeDiagramConfiguration::getNbMeasuredEyeDiagramValues(), std::size(texts));
    for (unsigned kind = 0; kind < std::size(texts); ++kind) {
        EXPECT_EQ(wxWaveEyeDiagramConfiguration::getMeasuredEyeDiagramValuesAsString(kind),
                  texts[kind]);
        EXPECT_EQ(wxWaveEyeDiagramConfiguration::getMeasuredEyeDiagramValuesAsShortString(
                      static_cast<waveEyeDiagramConfiguration::measure_eye_type>(kind)),
                  texts[kind]);
    }
    EXPECT_EQ(wxWaveEyeDiagramConfiguration::getMeasuredEyeDiagramValuesAsString(25u), "");

    wxWaveEyeDiagramConfiguration record;
    EXPECT_EQ(record.measuredEyeValuesEnabled, std::vector<bool>(25, true));
    EXPECT_EQ(record.eyeRowHeaderWidth, 70u);
    EXPECT_TRUE(record.getLocalEyeDiagramValuesMeasured());
    for (unsigned kind = 3; kind <= 8; ++kind)
        record.enableMeasuredEyeDiagramValues(kind, false);
    EXPECT_FALSE(record.getLocalEyeDiagramValuesMeasured());
    EXPECT_TRUE(
        record.getMeasuredEyeDiagramValuesEnabled(waveEyeDiagramConfiguration::measure_eye_snr));
    record.enableMeasuredEyeDiagramValues(
        waveEyeDiagramConfiguration::measure_eye_local_vertical_mean, true);
    EXPECT_TRUE(record.getLocalEyeDiagramValuesMeasured());
    record.enableMeasuredEyeDiagramValues(30u, true);
    EXPECT_EQ(record.measuredEyeValuesEnabled.size(), 25u);
    EXPECT_FALSE(record.getMeasuredEyeDiagramValuesEnabled(30u));
    // A vector cut short answers false beyond its end and is never resized by a switch.
    record.measuredEyeValuesEnabled.resize(5);
    record.enableMeasuredEyeDiagramValues(6u, true);
    EXPECT_FALSE(record.getLocalEyeDiagramValuesMeasured());
    EXPECT_EQ(record.measuredEyeValuesEnabled.size(), 5u);
}

struct cEyeRepairCase
{
    const char* what;
    // Values 0, 2, 7, 8, 9, 10 before and after.
    double before[6];
    double after[6];
    std::vector<std::string> lines;
};

// The repair in its order of steps, each reading what the steps before left; report and
// warning only when something was repaired (the floor alone is no repair).
TEST(WaveEyeDiagramConfiguration, RepairsWithTheirReportLines)
{
    const double n = analysisNaN;
    const cEyeRepairCase cases[] = {
        {"period, intervals and lower level",
         {-1, 2.7, 120, 60, 20, 80},
         {2e-10, 2, 100, 100, 20, 80},
         {"eye diagram configuration : time interval < 0",
          "eye diagram configuration : lower level > 100.0",
          "eye diagram configuration : upper level < lower level"}},
        {"0.4 intervals floor to 0, then 2",
         {1e-9, 0.4, 40, 60, 20, 80},
         {1e-9, 2, 40, 60, 20, 80},
         {"eye diagram configuration : nb of intervals < 0"}},
        {"valid, the floor alone reports nothing",
         {1e-9, 3.5, 40, 60, 20, 80},
         {1e-9, 3, 40, 60, 20, 80},
         {}},
        {"levels below 0",
         {1e-9, 2, -3, -1, 20, 80},
         {1e-9, 2, 0, 0, 20, 80},
         {"eye diagram configuration : lower level < 0.0",
          "eye diagram configuration : upper level < 0.0"}},
        {"upper level above 100",
         {1e-9, 2, 40, 101, 20, 80},
         {1e-9, 2, 40, 100, 20, 80},
         {"eye diagram configuration : upper level > 100.0"}},
        {"rise / fall levels out of range",
         {1e-9, 2, 40, 60, -5, 120},
         {1e-9, 2, 40, 60, 0, 100},
         {"eye diagram configuration : rise-fall time lower level < 0.0",
          "eye diagram configuration : rise-fall time upper level > 100.0"}},
        {"rise / fall levels crossed",
         {1e-9, 2, 40, 60, 101, 10},
         {1e-9, 2, 40, 60, 100, 100},
         {"eye diagram configuration : rise-fall time lower level > 100.0",
          "eye diagram configuration : rise-fall time lower level < upper level"}},
        {"rise / fall upper level below 0",
         {1e-9, 2, 40, 60, 0, -1},
         {1e-9, 2, 40, 60, 0, 0},
         {"eye diagram configuration : rise-fall time upper level < 0.0"}},
        {"NaN passes every step", {n, n, n, n, n, n}, {n, n, n, n, n, n}, {}},
    };
    const unsigned entries[] = {0, 2, 7, 8, 9, 10};
    for (const cEyeRepairCase& c : cases) {
        SCOPED_TRACE(c.what);
        wxWaveEyeDiagramConfiguration record;
        for (unsigned i = 0; i < 6; ++i)
            record.options.record().doubleValues[entries[i]] = c.before[i];
        cKeepingLogger log;
        std::string report = "kept";
        const bool valid = record.verifyEyePlotParameters(report, log.logger);
        for (unsigned i = 0; i < 6; ++i) {
            const double value = record.options.record().doubleValues[entries[i]];
            if (std::isnan(c.after[i]))
                EXPECT_TRUE(std::isnan(value)) << entries[i];
            else
                EXPECT_EQ(value, c.after[i]) << entries[i];
        }
        EXPECT_EQ(valid, c.lines.empty());
        if (c.lines.empty()) {
            EXPECT_EQ(report, "kept");
            EXPECT_TRUE(log.messages().empty());
        } else {
            EXPECT_EQ(analysisReportLines(report), c.lines);
            EXPECT_EQ(report.back(), '\n');
            ASSERT_EQ(log.messages().size(), 1u);
            EXPECT_EQ(log.messages()[0].first, 5u);
            EXPECT_EQ(log.messages()[0].second,
                      "One or several parameters for eye diagram computations was changed due "
                      "to a configuration error.");
        }
    }
}

// The stored vectors in order (the kind is not stored); reading completes short option
// vectors, clears the interval restriction and pads the enabled vector to 25 kinds.
TEST(WaveEyeDiagramConfiguration, StorageCompletesAndResets)
{
    wxWaveEyeDiagramConfiguration record;
    record.options.restrictToInterval(1e-6, 2e-6);
    record.options.setTriggerMode(7u);
    record.options.record().stringValues = {"note"};
    record.enableMeasuredEyeDiagramValues(16u, false);
    std::vector<std::string> expected = optionLines(record.options.record());
    expected.push_back(boolsLine(record.measuredEyeValuesEnabled));
    EXPECT_EQ(decodeWithRecordReader(storedBytes(record)), expected);

    wxWaveEyeDiagramConfiguration back;
    readStoredBytes(back, storedBytes(record));
    EXPECT_EQ(back.options.getTriggerMode(), 7u);
    EXPECT_EQ(back.options.record().stringValues, std::vector<std::string>{"note"});
    EXPECT_FALSE(back.options.getFlagRestrictToInterval());
    EXPECT_TRUE(std::isnan(back.options.getIntervalStart()));
    EXPECT_TRUE(std::isnan(back.options.getIntervalEnd()));
    EXPECT_FALSE(back.getMeasuredEyeDiagramValuesEnabled(16u));

    wxWaveEyeDiagramConfiguration old;
    old.options.record().doubleValues = {5e-9, 2, 4};
    old.options.record().flags = {false};
    old.options.record().enumValues.clear();
    old.measuredEyeValuesEnabled.assign(10, true);
    readStoredBytes(back, storedBytes(old));
    const qv3::cEyeDiagramAnalysisOptions defaults;
    ASSERT_EQ(back.options.record().doubleValues.size(), 15u);
    EXPECT_EQ(back.options.getTimeInterval(), 5e-9);
    EXPECT_EQ(back.options.getNumberShownIntervals(), 4.0);
    EXPECT_EQ(back.options.getLevelComputationIntervalUpper(), 60.0);
    EXPECT_EQ(back.options.getFallingEdgeTriggerLevel(), 50.0);
    EXPECT_FALSE(back.options.getFlagShowUnfolded());
    EXPECT_TRUE(back.options.getFlagShowCurveDensity());
    EXPECT_EQ(back.options.record().flags.size(), 6u);
    EXPECT_EQ(back.options.record().enumValues, defaults.record().enumValues);
    EXPECT_EQ(back.options.record().kind, 5);
    ASSERT_EQ(back.measuredEyeValuesEnabled.size(), 25u);
    for (unsigned kind = 0; kind < 25; ++kind)
        EXPECT_EQ(back.getMeasuredEyeDiagramValuesEnabled(kind), kind < 10) << kind;

    // setDefaults gives the whole default options, the trigger mode included.
    back.options.setTriggerMode(9u);
    back.eyeRowHeaderWidth = 150;
    back.setDefaults();
    EXPECT_EQ(back.options.getTriggerMode(), 0u);
    EXPECT_EQ(back.eyeRowHeaderWidth, 70u);
    EXPECT_EQ(back.measuredEyeValuesEnabled, std::vector<bool>(25, true));
}

// ---- FFT and convolution -------------------------------------------------------------------

struct cFftRepairCase
{
    const char* what;
    std::int64_t samples;
    std::int64_t oversampling;
    std::int64_t samplesAfter;
    std::int64_t oversamplingAfter;
    std::vector<std::string> lines;
};

// The FFT repair: counts at or below 0 take the default, odd counts are made even, the
// oversampling factor at least 1; report lines in the order of the steps.
TEST(WaveFFTConfiguration, FftRepairsWithTheirReportLines)
{
    const std::string odd = "fft configuration : nb of time samples must be multiple of 2 ";
    const std::string none = "fft configuration : nb of time samples <= 0 ";
    const std::string oversampling = "fft configuration : oversampling factor <= 0 ";
    const std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    const cFftRepairCase cases[] = {
        {"1023 becomes 1024", 1023, 1, 1024, 1, {odd}},
        {"1024 stays", 1024, 1, 1024, 1, {}},
        {"-3 becomes the default", -3, 1, 1024, 1, {none}},
        {"0 becomes the default", 0, 1, 1024, 1, {none}},
        {"oversampling 0", 1024, 0, 1024, 1, {oversampling}},
        {"oversampling -5 and an odd count", 7, -5, 8, 1, {odd, oversampling}},
        {"the largest count is odd", largest, 2, largest - 1, 2, {odd}},
    };
    for (const cFftRepairCase& c : cases) {
        SCOPED_TRACE(c.what);
        wxWaveFFTConfiguration record;
        record.options.setDimension(c.samples);
        record.options.setOverSamplingFactor(c.oversampling);
        cKeepingLogger log;
        std::string report = "kept";
        EXPECT_EQ(record.verifyFFTPlotParameters(report, log.logger), c.lines.empty());
        EXPECT_EQ(record.options.getDimension(), c.samplesAfter);
        EXPECT_EQ(record.options.getOverSamplingFactor(), c.oversamplingAfter);
        if (c.lines.empty()) {
            EXPECT_EQ(report, "kept");
            EXPECT_TRUE(log.messages().empty());
        } else {
            EXPECT_EQ(analysisReportLines(report), c.lines);
            ASSERT_EQ(log.messages().size(), 1u);
            EXPECT_EQ(log.messages()[0].second,
                      "One or several parameters for FFT computations was changed due to a "
                      "configuration error.");
        }
    }
}

TEST(WaveFFTConfiguration, ConvolutionRepair)
{
    struct cConvolutionCase
    {
        double frequency;
        double after;
        bool valid;
    };
    const cConvolutionCase cases[] = {
        {0, 1e6, false}, {-2, 1e6, false}, {5e3, 5e3, true}, {analysisNaN, analysisNaN, true}};
    for (const cConvolutionCase& c : cases) {
        SCOPED_TRACE(c.frequency);
        wxWaveFFTConfiguration record;
        record.options.setSamplingFrequency(c.frequency);
        cKeepingLogger log;
        std::string report = "kept";
        EXPECT_EQ(record.verifyConvolutionPlotParameters(report, log.logger), c.valid);
        if (std::isnan(c.after))
            EXPECT_TRUE(std::isnan(record.options.getSamplingFrequency()));
        else
            EXPECT_EQ(record.options.getSamplingFrequency(), c.after);
        if (c.valid) {
            EXPECT_EQ(report, "kept");
            EXPECT_TRUE(log.messages().empty());
        } else {
            EXPECT_EQ(report, "convolution configuration : sampling frequency <= 0.0 \n");
            ASSERT_EQ(log.messages().size(), 1u);
            EXPECT_EQ(log.messages()[0].second,
                      "One or several parameters for Convolution computations was changed due "
                      "to a configuration error.");
        }
    }
}

// The stored fields in order; vectors stored short (an older or damaged record) read back
// completed, flags 8 and 9 included; the interval reset; setDefaults resets everything.
TEST(WaveFFTConfiguration, StorageCompletesShortOptions)
{
    wxWaveFFTConfiguration record;
    record.flagShowOriginalCurve = false;
    record.flagFftSpare = true;
    record.options.restrictToInterval(1, 3);
    record.options.windowFunctionType() = 6;
    record.options.setFlagExtractIntervalFromCursors(true);
    std::vector<std::string> expected = {boolLine(false), boolLine(true)};
    appendLines(expected, optionLines(record.options.record()));
    EXPECT_EQ(decodeWithRecordReader(storedBytes(record)), expected);

    wxWaveFFTConfiguration back;
    readStoredBytes(back, storedBytes(record));
    EXPECT_EQ(back.options.record().doubleValues, record.options.record().doubleValues);
    EXPECT_EQ(back.options.record().flags, record.options.record().flags);
    EXPECT_FALSE(back.flagShowOriginalCurve);
    EXPECT_TRUE(back.flagFftSpare);
    EXPECT_TRUE(back.options.getFlagRestrictToInterval());
    back.resetRestrictToInterval();
    EXPECT_FALSE(back.options.getFlagRestrictToInterval());
    EXPECT_EQ(back.options.getIntervalStart(), 0.0);
    EXPECT_EQ(back.options.getIntervalEnd(), 0.0);

    wxWaveFFTConfiguration old;
    old.options.record().doubleValues = {0, 0, 50};
    old.options.record().flags = {false, true};
    old.options.record().integerValues = {4096};
    old.options.record().enumValues.clear();
    readStoredBytes(back, storedBytes(old));
    EXPECT_EQ(back.options.record().doubleValues.size(), 6u);
    EXPECT_EQ(back.options.getFundamentalFrequency(), 50.0);
    EXPECT_EQ(back.options.record().flags.size(), 10u);
    EXPECT_TRUE(back.options.getFlagFreqToTime());
    EXPECT_TRUE(back.options.getFlagNormalizeInverse());
    EXPECT_FALSE(back.options.getFlagExtractFrequencyFromData());
    EXPECT_EQ(back.options.getDimension(), 4096);
    EXPECT_EQ(back.options.getOverSamplingFactor(), 1);
    EXPECT_EQ(back.options.getWindowFunctionType(), 0u);
    EXPECT_EQ(back.options.getFrequencyResamplingType(), 1u);
    back.resetRestrictToInterval();
    EXPECT_EQ(back.options.getIntervalEnd(), 0.0);

    back.options.windowFunctionType() = 4;
    back.flagFftSpare = true;
    back.setDefaults();
    EXPECT_EQ(back.options.getWindowFunctionType(), 0u);
    EXPECT_EQ(back.options.getDimension(), 1024);
    EXPECT_FALSE(back.flagFftSpare);
    EXPECT_TRUE(back.flagShowOriginalCurve);
    EXPECT_EQ(wxWaveFFTConfiguration::getNbMeasuredFFTValues(), 0u);
    EXPECT_EQ(wxWaveFFTConfiguration::getMeasuredFFTValuesAsString(0u), "");
    EXPECT_FALSE(back.getLocalFFTValuesMeasured());
}

// ---- data reduction, 3-D plots, comparison view -----------------------------------------------

TEST(WaveReductionConfiguration, StorageUpdateAndDefaults)
{
    const std::vector<double> defaults = {0.001, 0, 1, 0.5, 0.3, 1e-15};
    qv3::wxWaveReductionConfiguration record;
    EXPECT_EQ(record.options.kind, 6);
    EXPECT_EQ(record.options.doubleValues, defaults);
    record.flagShowOriginalCurve = false;
    record.inputCurveSymbol = 3;
    record.resultCurveSymbol = 4;
    record.options.doubleValues[0] = 0.01;
    record.options.flags = {true};
    EXPECT_EQ(decodeWithRecordReader(storedBytes(record)),
              (std::vector<std::string>{boolLine(false), "uint32 3", "uint32 4",
                                        doublesLine(record.options.doubleValues)}));

    qv3::wxWaveReductionConfiguration back;
    readStoredBytes(back, storedBytes(record));
    EXPECT_EQ(back.options.doubleValues, record.options.doubleValues);
    EXPECT_TRUE(back.options.flags.empty());
    EXPECT_EQ(back.inputCurveSymbol, 3u);
    EXPECT_FALSE(back.flagShowOriginalCurve);

    record.options.doubleValues = {1, 2, 3, 4, 5};
    readStoredBytes(back, storedBytes(record));
    EXPECT_EQ(back.options.doubleValues, defaults);
    record.options.doubleValues = {1, 2, 3, 4, 5, 6, 7, 8};
    readStoredBytes(back, storedBytes(record));
    EXPECT_EQ(back.options.doubleValues.size(), 8u);
    back.options.flags = {true};
    back.setDefaults();
    EXPECT_EQ(back.options.doubleValues, defaults);
    EXPECT_EQ(back.options.flags, std::vector<bool>{true});
    EXPECT_TRUE(back.flagShowOriginalCurve);
    EXPECT_EQ(back.resultCurveSymbol, 10u);

    qv3::cAnalysisOptions page;
    page.kind = 6;
    page.auxiliaryValue = 9;
    page.doubleValues = {0.2, 0, 5, 2.5, 1, 1e-12};
    page.flags = {true, false};
    page.stringValues = {"page"};
    qv3::cAnalysisOptions eye = page;
    eye.kind = 5;
    qv3::cAnalysisOptions longer = page;
    longer.doubleValues.push_back(7);
    qv3::wxWaveReductionConfiguration updated;
    updated.update(eye);
    updated.update(longer);
    EXPECT_EQ(updated.options.doubleValues, defaults);
    EXPECT_TRUE(updated.options.stringValues.empty());
    const qv3::wxWaveReductionConfiguration fromPage(page);
    EXPECT_EQ(fromPage.options.doubleValues, page.doubleValues);
    EXPECT_EQ(fromPage.options.flags, page.flags);
    EXPECT_EQ(fromPage.options.stringValues, page.stringValues);
    EXPECT_EQ(fromPage.options.auxiliaryValue, 9);
}

TEST(Plot3dAndCompareConfiguration, DefaultsStorageAndTexts)
{
    wxPlot3dConfiguration plot;
    EXPECT_EQ(plot.minimumWidth, 300);
    EXPECT_EQ(plot.minimumHeight, 300);
    EXPECT_TRUE(plot.flagKeepQuadraticProportions);
    EXPECT_EQ(plot.plot3dSpare, 0u);
    plot.minimumWidth = 5000000000;
    plot.flagKeepQuadraticProportions = false;
    plot.plot3dSpare = 9;
    EXPECT_EQ(
        decodeWithRecordReader(storedBytes(plot)),
        (std::vector<std::string>{"int64 5000000000", "int64 300", "bool false", "uint32 9"}));
    wxPlot3dConfiguration back;
    readStoredBytes(back, storedBytes(plot));
    EXPECT_EQ(back.minimumWidth, 5000000000);
    EXPECT_FALSE(back.flagKeepQuadraticProportions);
    EXPECT_EQ(back.plot3dSpare, 9u);

    const char* const columns[] = {"Reference Section",
                                   "Reference Curve",
                                   "Compared Section",
                                   "Compared Curve",
                                   "Int Abs Diff",
                                   "Int Rel Diff",
                                   "Max Abs Diff",
                                   "Max Rel Diff",
                                   "",
                                   ""};
    for (int type = 0; type < static_cast<int>(std::size(columns)); ++type)
        EXPECT_EQ(compareWidgetConfiguration::compare_column_type_to_string(type), columns[type]);
    EXPECT_EQ(compareWidgetConfiguration::compare_column_type_to_string(-1), "");
    EXPECT_EQ(compareWidgetConfiguration::compare_column_type_to_string(
                  compareWidgetConfiguration::column_maximum_relative_difference),
              "Max Rel Diff");
    wxCompareWidgetConfiguration compare;
    EXPECT_EQ(compare.switches, (std::array<bool, 7>{true, true, true, false, true, true, false}));
    ASSERT_EQ(compare.columns.size(), 8u);
    for (unsigned i = 0; i < 8; ++i)
        EXPECT_EQ(compare.columns[i], i);
    compare.switches[0] = false;
    compare.columns.pop_back();
    EXPECT_TRUE(storedBytes(compare).empty());
    compare.setDefaults();
    EXPECT_TRUE(compare.switches[0]);
    EXPECT_EQ(compare.columns.size(), 8u);
}

}  // namespace analysis_settings_test
