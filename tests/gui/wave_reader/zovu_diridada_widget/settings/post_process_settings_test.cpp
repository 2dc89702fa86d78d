// The post-processing settings record, entry type 36: its stored form field by field, a
// round trip through a scratch settings file, what is not stored, and damaged records
// (every cut, random byte flips) loading without a fault into a record that saves and
// reloads equal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "settings/data_base_contents_types.h"
#include "support/raw_data_base.h"
#include "support/temporary_directory.h"
#include "viewer_settings_test_support.h"

namespace post_process_settings_test
{

using viewerSettingsTest::appendLines;
using viewerSettingsTest::boolLine;
using viewerSettingsTest::boolsLine;
using viewerSettingsTest::bytesFromSettingsFile;
using viewerSettingsTest::decodeWithRecordReader;
using viewerSettingsTest::doublesLine;
using viewerSettingsTest::loadPostProcessRecord;
using viewerSettingsTest::optionLines;
using viewerSettingsTest::saveToSettingsFile;
using viewerSettingsTest::storedBytes;

// A record with a value of its own in every stored field.
wxZovuDiridadaPostProcessConfiguration changedPostProcessRecord()
{
    wxZovuDiridadaPostProcessConfiguration record;
    record.postProcessSpare1 = -7;
    record.postProcessSpare2 = 1234567;
    record.eyeDiagramSettings.options.setTimeInterval(1e-9);
    record.eyeDiagramSettings.options.setTriggerMode(11u);
    record.eyeDiagramSettings.enableMeasuredEyeDiagramValues(23u, false);
    record.fftSettings.options.setDimension(4096);
    record.fftSettings.options.setFlagNormalize(true);
    record.fftSettings.options.restrictToInterval(2, 5);
    record.fftSettings.flagShowOriginalCurve = false;
    record.secondFftSettings.options.setSamplingFrequency(2.5e6);
    record.secondFftSettings.options.setFlagPeriodicConvolution(true);
    record.secondFftSettings.flagFftSpare = true;
    record.plot3dSettings.minimumHeight = 480;
    record.plot3dSettings.plot3dSpare = 77;
    record.reductionSettings.options.doubleValues[0] = 0.05;
    record.reductionSettings.resultCurveSymbol = 2;
    return record;
}

// The stored form of the whole record as the reader prints it, from its members in the
// order of the format.
std::vector<std::string> postProcessLines(const wxZovuDiridadaPostProcessConfiguration& record)
{
    std::vector<std::string> lines = {"int32 " + std::to_string(record.postProcessSpare1),
                                      "int32 " + std::to_string(record.postProcessSpare2)};
    appendLines(lines, optionLines(record.eyeDiagramSettings.options.record()));
    lines.push_back(boolsLine(record.eyeDiagramSettings.measuredEyeValuesEnabled));
    for (const wxWaveFFTConfiguration* fft : {&record.fftSettings, &record.secondFftSettings}) {
        lines.push_back(boolLine(fft->flagShowOriginalCurve));
        lines.push_back(boolLine(fft->flagFftSpare));
        appendLines(lines, optionLines(fft->options.record()));
    }
    const wxPlot3dConfiguration& plot = record.plot3dSettings;
    appendLines(lines, {"int64 " + std::to_string(plot.minimumWidth),
                        "int64 " + std::to_string(plot.minimumHeight),
                        boolLine(plot.flagKeepQuadraticProportions),
                        "uint32 " + std::to_string(plot.plot3dSpare)});
    const qv3::wxWaveReductionConfiguration& reduction = record.reductionSettings;
    appendLines(lines, {boolLine(reduction.flagShowOriginalCurve),
                        "uint32 " + std::to_string(reduction.inputCurveSymbol),
                        "uint32 " + std::to_string(reduction.resultCurveSymbol),
                        doublesLine(reduction.options.doubleValues)});
    return lines;
}

// What every reader of the record relies on after any read, whatever the bytes were: the
// option vectors complete, every eye kind listed, the six reduction parameters.
void expectPostProcessVectorsComplete(const wxZovuDiridadaPostProcessConfiguration& record)
{
    const qv3::cAnalysisOptions& eye = record.eyeDiagramSettings.options.record();
    EXPECT_GE(eye.doubleValues.size(), 15u);
    EXPECT_GE(eye.flags.size(), 6u);
    EXPECT_GE(eye.enumValues.size(), 3u);
    EXPECT_GE(record.eyeDiagramSettings.measuredEyeValuesEnabled.size(), 25u);
    for (const wxWaveFFTConfiguration* fft : {&record.fftSettings, &record.secondFftSettings}) {
        const qv3::cAnalysisOptions& options = fft->options.record();
        EXPECT_GE(options.doubleValues.size(), 6u);
        EXPECT_GE(options.flags.size(), 10u);
        EXPECT_GE(options.integerValues.size(), 2u);
        EXPECT_GE(options.enumValues.size(), 2u);
    }
    EXPECT_GE(record.reductionSettings.options.doubleValues.size(), 6u);
}

// The same after a load, which also leaves every interval unrestricted.
void expectPostProcessRecordUsable(const wxZovuDiridadaPostProcessConfiguration& record)
{
    expectPostProcessVectorsComplete(record);
    EXPECT_FALSE(record.eyeDiagramSettings.options.getFlagRestrictToInterval());
    EXPECT_FALSE(record.fftSettings.options.getFlagRestrictToInterval());
    EXPECT_FALSE(record.secondFftSettings.options.getFlagRestrictToInterval());
}

// After setDefaults the stored form starts with 350 and 600 and the eye record's five
// vectors and 25 flags; every field follows in the order of the format.
TEST(PostProcessSettings, StoredFormFieldByField)
{
    wxZovuDiridadaPostProcessConfiguration record;
    record.setDefaults();
    const std::vector<std::string> lines = decodeWithRecordReader(storedBytes(record));
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "int32 350");
    EXPECT_EQ(lines[1], "int32 600");
    EXPECT_EQ(lines[2].substr(0, 11), "doubles 15:");
    EXPECT_EQ(lines[7], boolsLine(std::vector<bool>(25, true)));
    EXPECT_EQ(lines, postProcessLines(record));

    const wxZovuDiridadaPostProcessConfiguration changed = changedPostProcessRecord();
    wxZovuDiridadaPostProcessConfiguration copy = changed;
    EXPECT_EQ(decodeWithRecordReader(storedBytes(copy)), postProcessLines(changed));
    EXPECT_EQ(wxZovuDiridadaPostProcessConfiguration::getDbType(), 36);
}

// Entry type 36 through a scratch settings file: the blob holds the routine's bytes, and a
// record holding other values reads every stored member back; what is not stored keeps the
// reading record's values; the loader leaves both FFT records unrestricted and the
// comparison settings as they were.
TEST(PostProcessSettings, RoundTripThroughSettingsFile)
{
    qvtest::cTemporaryDirectory folder;
    const std::string path = folder / "viewer_conf.db";
    wxZovuDiridadaPostProcessConfiguration saved = changedPostProcessRecord();
    const std::uint64_t id = saveToSettingsFile(path, saved);
    {
        qvtest::cRawDataBase raw(path);
        std::string blob;
        ASSERT_TRUE(raw.getBlob("perm_data", static_cast<int64_t>(id), blob));
        EXPECT_EQ(blob, storedBytes(saved));
    }

    wxZovuDiridadaPostProcessConfiguration loaded;
    loaded.setDefaults();
    loaded.sidebarSettings.toolbarStyle = 4;
    loaded.sidebarSettings.flagEnableToolbarResizing = true;
    loaded.flagPostProcessChanged = true;
    loaded.plot3dSettings.minimumWidth = 999;
    ASSERT_TRUE(loadPostProcessRecord(loaded, bytesFromSettingsFile(path, 36)));
    EXPECT_EQ(loaded.postProcessSpare1, -7);
    EXPECT_EQ(loaded.postProcessSpare2, 1234567);
    EXPECT_EQ(loaded.eyeDiagramSettings.options.getTimeInterval(), 1e-9);
    EXPECT_EQ(loaded.eyeDiagramSettings.options.getTriggerMode(), 11u);
    EXPECT_FALSE(loaded.eyeDiagramSettings.getMeasuredEyeDiagramValuesEnabled(23u));
    EXPECT_EQ(loaded.fftSettings.options.getDimension(), 4096);
    EXPECT_TRUE(loaded.fftSettings.options.getFlagNormalize());
    EXPECT_FALSE(loaded.fftSettings.flagShowOriginalCurve);
    EXPECT_EQ(loaded.secondFftSettings.options.getSamplingFrequency(), 2.5e6);
    EXPECT_TRUE(loaded.secondFftSettings.options.getFlagPeriodicConvolution());
    EXPECT_TRUE(loaded.secondFftSettings.flagFftSpare);
    EXPECT_EQ(loaded.plot3dSettings.minimumWidth, 300);
    EXPECT_EQ(loaded.plot3dSettings.minimumHeight, 480);
    EXPECT_EQ(loaded.plot3dSettings.plot3dSpare, 77u);
    EXPECT_EQ(loaded.reductionSettings.options.doubleValues[0], 0.05);
    EXPECT_EQ(loaded.reductionSettings.resultCurveSymbol, 2u);
    // Not stored: the reading record's values stay.
    EXPECT_EQ(loaded.sidebarSettings.toolbarStyle, 4u);
    EXPECT_TRUE(loaded.sidebarSettings.flagEnableToolbarResizing);
    // The loader's resets.
    EXPECT_FALSE(loaded.flagPostProcessChanged);
    for (const wxWaveFFTConfiguration* fft : {&loaded.fftSettings, &loaded.secondFftSettings}) {
        EXPECT_FALSE(fft->options.getFlagRestrictToInterval());
        EXPECT_EQ(fft->options.getIntervalStart(), 0.0);
        EXPECT_EQ(fft->options.getIntervalEnd(), 0.0);
    }
    EXPECT_TRUE(std::isnan(loaded.eyeDiagramSettings.options.getIntervalStart()));
    const wxCompareWidgetConfiguration defaults;
    EXPECT_EQ(loaded.comparisonSettings.switches, defaults.switches);
    EXPECT_EQ(loaded.comparisonSettings.columns, defaults.columns);

    // The comparison settings leave no trace in the stored form.
    wxZovuDiridadaPostProcessConfiguration other = saved;
    other.comparisonSettings.switches.fill(false);
    other.comparisonSettings.columns = {compareWidgetConfiguration::column_compared_curve};
    EXPECT_EQ(storedBytes(other), storedBytes(saved));
}

// Loads damaged bytes as the persistence does; the record is usable, and saving it and
// loading what was saved gives the same bytes again.
void expectDamagedPostProcessLoadsAndReloadsEqual(const std::string& bytes)
{
    wxZovuDiridadaPostProcessConfiguration loaded;
    loaded.setDefaults();
    const bool read = loadPostProcessRecord(loaded, bytes);
    EXPECT_NE(read, loaded.flagPostProcessChanged);
    expectPostProcessRecordUsable(loaded);
    const std::string saved = storedBytes(loaded);
    wxZovuDiridadaPostProcessConfiguration reloaded;
    reloaded.setDefaults();
    ASSERT_TRUE(loadPostProcessRecord(reloaded, saved));
    EXPECT_EQ(storedBytes(reloaded), saved);
}

// Every cut of a stored record, then a thousand random byte flips; one of each also
// through the settings file. Run it under the sanitizer build (QV_SANITIZE).
TEST(PostProcessSettings, DamagedRecordsLoadAndReloadEqual)
{
    wxZovuDiridadaPostProcessConfiguration record = changedPostProcessRecord();
    const std::string bytes = storedBytes(record);
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        expectDamagedPostProcessLoadsAndReloadsEqual(bytes.substr(0, cut));
        if (HasFailure())
            return;
    }
    // An older record with short vectors, cut and read alone, without the loader's
    // defaults: the read fails, and what it read short is completed all the same.
    wxZovuDiridadaPostProcessConfiguration older = record;
    older.eyeDiagramSettings.options.record().doubleValues.resize(4);
    older.eyeDiagramSettings.measuredEyeValuesEnabled.resize(3);
    older.fftSettings.options.record().flags.resize(2);
    older.secondFftSettings.options.record().integerValues.clear();
    older.reductionSettings.options.doubleValues.resize(2);
    const std::string olderBytes = storedBytes(older);
    for (std::size_t cut = 0; cut < olderBytes.size(); ++cut) {
        SCOPED_TRACE("older record cut at " + std::to_string(cut));
        wxZovuDiridadaPostProcessConfiguration read;
        EXPECT_ANY_THROW(viewerSettingsTest::readStoredBytes(read, olderBytes.substr(0, cut)));
        expectPostProcessVectorsComplete(read);
        if (HasFailure())
            return;
    }
    std::mt19937_64 random(20240607);
    for (int flip = 0; flip < 1000; ++flip) {
        std::string damaged = bytes;
        const std::size_t at = random() % damaged.size();
        damaged[at] = static_cast<char>(damaged[at] ^ static_cast<char>(1 + random() % 255));
        SCOPED_TRACE("flip " + std::to_string(flip) + " at " + std::to_string(at));
        expectDamagedPostProcessLoadsAndReloadsEqual(damaged);
        if (HasFailure())
            return;
    }

    qvtest::cTemporaryDirectory folder;
    const std::string path = folder / "viewer_conf.db";
    const std::uint64_t id = saveToSettingsFile(path, record);
    std::string flipped = bytes;
    flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x5a);
    for (const std::string& damaged : {bytes.substr(0, bytes.size() / 3), flipped}) {
        {
            qvtest::cRawDataBase raw(path, true);
            raw.putBlob("perm_data", static_cast<int64_t>(id), damaged);
        }
        expectDamagedPostProcessLoadsAndReloadsEqual(bytesFromSettingsFile(path, 36));
    }
}

}  // namespace post_process_settings_test
