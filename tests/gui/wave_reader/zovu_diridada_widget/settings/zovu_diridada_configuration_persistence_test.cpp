// The viewer settings in a settings file: the stored order of entry type 3 read back by the
// independent tag reader, load attempts over damaged records, saving only what changed,
// store failures, and verification.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/files/qv_file_path.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"
#include "settings/sqlite_data_base_interface.h"
#include "support/fault_injecting_vfs.h"
#include "support/raw_data_base.h"
#include "support/temporary_directory.h"
#include "viewer_settings_test_support.h"

namespace zovu_diridada_configuration_persistence_test
{

using viewerSettingsTest::appendLines;
using viewerSettingsTest::boolLine;
using viewerSettingsTest::cKeepingLogger;
using viewerSettingsTest::decodeWithRecordReader;
using viewerSettingsTest::numberLine;
using viewerSettingsTest::realText;
using viewerSettingsTest::storedBytes;
using viewerSettingsTest::textLine;
using viewerSettingsTest::textsLine;

// Every field of entry type 3 away from its default (values a load keeps as they are).
void fillPersistenceFields(wxZovuDiridadaConfiguration& s,
                           const qvtest::cTemporaryDirectory& folder)
{
    s.autoReloadTimeInterval = 2.5;
    s.maxNbOfLastOpenedFiles = 7;
    s.lastOpenedFiles = {folder.writeFile("one.csv", "1"), folder.writeFile("two.csv", "2")};
    s.lastDirectory = "/data";
    s.lastCommandFileDirectory = "/commands";
    s.lastExportAsImageDirectory = "/images";
    s.keyBinding(zovuDiridadaConfiguration::key_reload_all_files) = "R";
    s.highlightLineWidthIncrease = 3;
    s.symbolSize = 7;
    s.scrollStep = 44;
    s.legendPosition = 4;
    s.flagShowToolTips = false;
    s.flagShowXAxisZeroLine = false;
    s.flagShowCoarseXAxisGrid = false;
    s.flagShowFineXAxisGrid = false;
    s.flagShowYAxisZeroLine = false;
    s.flagShowCoarseYAxisGrid = false;
    s.flagShowFineYAxisGrid = false;
    s.flagShowSecondYAxisZeroLine = true;
    s.flagShowCoarseSecondYAxisGrid = true;
    s.flagShowFineSecondYAxisGrid = true;
    s.flagUseHighlightLineColor = false;
    s.flagSpare1 = false;
    s.flagSpare2 = true;
    s.flagSnapToExistingXValues = false;
    s.flagUseZoomBoxToZoomOut = true;
    s.flagMeasureDifferences = false;
    s.rulerStyle = 5;
    s.flagNormalizeValues = false;
    s.zoomFactor = 0.75;
    s.gridColor = 0x112233;
    s.axisColor = 0x445566;
    s.highlightColor = 0x778899;
    s.browserFont = "Sans 9";
    s.legendFont = "Sans 10";
    s.axisFont = "Sans 11";
    s.spreadsheetFont = "Mono 8";
    s.annotationFont = "Serif 7";
    s.spareFont = "Mono 6";
    s.exportFileFormat = 7;
    s.exportFileName = "/out/x.mat";
    s.exportSeparator = ";";
    s.exportTextDelimiter = "'";
    s.flagExportInterpolate = false;
    s.exportSpare = 3;
    s.flagExportOnlyInterval = true;
    s.flagExportOnlySelected = false;
    s.flagExportOnlyHighlighted = true;
    s.flagExportOnlyVisible = false;
    s.flagExportInvertRowsAndColumnsCsv = true;
    s.flagExportInvertRowsAndColumnsHtml = true;
    s.flagExportCommaDecimalSeparator = true;
    s.exportPrecision = 9;
    s.exportRelativeError = 1e-6;
    s.exportTimeScale = "ns";
    s.exportLogicLowLevel = -0.5;
    s.exportLogicHighLevel = 3.3;
    s.exportLogicRiseFallTime = 1e-9;
    s.plotComplexConversion = 5;
    s.flagReaderSpare = true;
    s.flagConvertToFloat = true;
    s.flagReaderExtraOption = true;
    s.multiPlotMinimumWidth = 333;
    s.multiPlotMinimumHeight = 222;
    s.logFileLocation = "/log/viewer.log";
    s.basicSettings.flagUseWhiteBackground = true;
    s.basicSettings.windowWidth = 1024;
    s.defaultCurveStyle.realLineWidth = 3;
    s.frequencyCurveStyle.imagColour = 0x00FF00;
    s.nDimensionalCurveStyle.realSymbol = 2;
    s.digitalCurveStyle.realColour = 0x0000FF;
    s.measurementSettings.setDefaults();
    s.postProcessSettings.postProcessSpare1 = 351;
    s.calculatorSettings.maximumOutputSize = 777;
    s.messageWindowVisibilityTimeInterval = 4.5;
    s.flagUnzoomWhenCurveIsAdded = true;
    s.flagNotifyOnMouseEnter = true;
    s.sweepValuesRelativeError = 1e-3;
    s.flagAcceptSeveralSweepVariables = false;
    s.spreadsheetComplexConversion = 6;
    s.flagUseExpanders = false;
    s.flagExpandByDefault = true;
    s.flagSplitComplexCurves = false;
    s.floatingPointPrecision = 8;
    s.flagInvertRowsAndColumns = true;
    s.flagRepeatValuesInExpander = true;
    s.flagInterpolateMissingValues = true;
    s.flagMeasurementsInvertGrid = false;
    s.flagEyeDiagramMeasurementsInvertGrid = false;
    s.flagStatisticsInvertGrid = false;
    s.flagHighlightSelectedCurvesInBrowser = true;
    s.browserSelectionType = 2;
    s.flagUseFullHierarchicalNames = true;
    s.browserParameterType = 3;
    s.flagGenerateXmlForDragAndDrop = true;
    s.sidebarWidth = 250;
    s.flagCommaDecimalSeparatorForDragAndDrop = true;
    s.digitalDataRepresentation = 2;
    s.flagUseScaleFactorsInAnnotations = false;
    s.dateFormat = 5;
    s.timeZoneType = 3;
    s.utcOffsetHours = -1.5;
    s.browserColorizationType = 2;
    s.colorizedLineWidthIncrease = 4;
    s.flagExportMatlabCompressed = false;
    s.flagExportMatlabDouble = false;
    s.exportMatlabNamesVariable = "n";
    s.exportMatlabUnitsVariable = "u";
    s.exportMatlabDataVariable = "d";
    s.mappingDialogRecentChoices = {"p1", "q1"};
    s.cursorAnnotationAction = 1024;
    s.cursorAnnotationNameAttributes = "WaveVoltage";
    s.browserConfiguration.groupPriorities = {1, 0, 2, 3, 4, 5, 6, 7};
    s.browserConfiguration.reservedValue = 5;
}

// The reader's lines for entry type 3, field by field; nested records by their own bytes.
std::vector<std::string> expectedRecordLines(wxZovuDiridadaConfiguration& s)
{
    const auto real = [](double value) { return "double " + realText(value); };
    const auto u32 = [](std::uint32_t value) { return numberLine("uint32", value); };
    const auto i64 = [](std::int64_t value) { return numberLine("int64", value); };
    const auto nested = [](auto& record) { return decodeWithRecordReader(storedBytes(record)); };
    std::vector<std::string> lines = {
        real(s.autoReloadTimeInterval),
        numberLine("int32", s.maxNbOfLastOpenedFiles),
        textsLine({s.lastOpenedFiles.begin(), s.lastOpenedFiles.end()}),
        textLine(s.lastDirectory),
        textLine(s.lastCommandFileDirectory),
        textLine(s.lastExportAsImageDirectory),
        textsLine(s.keyBindings),
        i64(s.highlightLineWidthIncrease),
        i64(s.symbolSize),
        numberLine("int32", s.scrollStep),
        u32(s.legendPosition)};
    for (const bool flag :
         {s.flagShowToolTips, s.flagShowXAxisZeroLine, s.flagShowCoarseXAxisGrid,
          s.flagShowFineXAxisGrid, s.flagShowYAxisZeroLine, s.flagShowCoarseYAxisGrid,
          s.flagShowFineYAxisGrid, s.flagShowSecondYAxisZeroLine, s.flagShowCoarseSecondYAxisGrid,
          s.flagShowFineSecondYAxisGrid, s.flagUseHighlightLineColor, s.flagSpare1, s.flagSpare2,
          s.flagSnapToExistingXValues, s.flagUseZoomBoxToZoomOut, s.flagMeasureDifferences})
        lines.push_back(boolLine(flag));
    appendLines(lines, {u32(s.rulerStyle), boolLine(s.flagNormalizeValues), real(s.zoomFactor),
                        u32(s.gridColor), u32(s.axisColor), u32(s.highlightColor)});
    for (const std::string* font : {&s.browserFont, &s.legendFont, &s.axisFont, &s.spreadsheetFont,
                                    &s.annotationFont, &s.spareFont})
        lines.push_back(textLine(*font));
    appendLines(lines, {u32(s.exportFileFormat), textLine(s.exportFileName),
                        textLine(s.exportSeparator), textLine(s.exportTextDelimiter),
                        boolLine(s.flagExportInterpolate), u32(s.exportSpare)});
    for (const bool flag :
         {s.flagExportOnlyInterval, s.flagExportOnlySelected, s.flagExportOnlyHighlighted,
          s.flagExportOnlyVisible, s.flagExportInvertRowsAndColumnsCsv,
          s.flagExportInvertRowsAndColumnsHtml, s.flagExportCommaDecimalSeparator})
        lines.push_back(boolLine(flag));
    appendLines(lines,
                {u32(s.exportPrecision), real(s.exportRelativeError), textLine(s.exportTimeScale),
                 real(s.exportLogicLowLevel), real(s.exportLogicHighLevel),
                 real(s.exportLogicRiseFallTime), u32(s.plotComplexConversion),
                 boolLine(s.flagReaderSpare), boolLine(s.flagConvertToFloat),
                 boolLine(s.flagReaderExtraOption), i64(s.multiPlotMinimumWidth),
                 i64(s.multiPlotMinimumHeight), textLine(s.logFileLocation)});
    appendLines(lines, nested(s.basicSettings));
    appendLines(lines, nested(s.defaultCurveStyle));
    appendLines(lines, nested(s.frequencyCurveStyle));
    appendLines(lines, nested(s.nDimensionalCurveStyle));
    appendLines(lines, nested(s.digitalCurveStyle));
    appendLines(lines, nested(s.measurementSettings));
    appendLines(lines, nested(s.postProcessSettings));
    appendLines(lines, nested(s.calculatorSettings));
    appendLines(
        lines, {real(s.messageWindowVisibilityTimeInterval), boolLine(s.flagUnzoomWhenCurveIsAdded),
                boolLine(s.flagNotifyOnMouseEnter), real(s.sweepValuesRelativeError),
                boolLine(s.flagAcceptSeveralSweepVariables), u32(s.spreadsheetComplexConversion),
                boolLine(s.flagUseExpanders), boolLine(s.flagExpandByDefault),
                boolLine(s.flagSplitComplexCurves), u32(s.floatingPointPrecision)});
    for (const bool flag :
         {s.flagInvertRowsAndColumns, s.flagRepeatValuesInExpander, s.flagInterpolateMissingValues,
          s.flagMeasurementsInvertGrid, s.flagEyeDiagramMeasurementsInvertGrid,
          s.flagStatisticsInvertGrid, s.flagHighlightSelectedCurvesInBrowser})
        lines.push_back(boolLine(flag));
    appendLines(lines, {u32(s.browserSelectionType),
                        boolLine(s.flagUseFullHierarchicalNames),
                        u32(s.browserParameterType),
                        boolLine(s.flagGenerateXmlForDragAndDrop),
                        u32(s.platformId),
                        i64(s.sidebarWidth),
                        boolLine(s.flagCommaDecimalSeparatorForDragAndDrop),
                        u32(s.digitalDataRepresentation),
                        boolLine(s.flagUseScaleFactorsInAnnotations),
                        u32(s.dateFormat),
                        u32(s.timeZoneType),
                        real(s.utcOffsetHours),
                        u32(s.browserColorizationType),
                        i64(s.colorizedLineWidthIncrease),
                        boolLine(s.flagExportMatlabCompressed),
                        boolLine(s.flagExportMatlabDouble),
                        textLine(s.exportMatlabNamesVariable),
                        textLine(s.exportMatlabUnitsVariable),
                        textLine(s.exportMatlabDataVariable),
                        textsLine(s.mappingDialogRecentChoices),
                        u32(s.cursorAnnotationAction),
                        textLine(s.cursorAnnotationNameAttributes)});
    return lines;
}

// The stored blobs of the settings file by record id, the index's own records left out.
std::vector<std::string> storedRecordBlobs(const std::string& path)
{
    qvtest::cRawDataBase raw(path);
    std::vector<std::int64_t> ids = raw.getIds("perm_data");
    std::sort(ids.begin(), ids.end());
    std::vector<std::string> blobs;
    for (const std::int64_t id : ids) {
        if (id == 2 || id == 4)
            continue;
        std::string bytes;
        if (raw.getBlob("perm_data", id, bytes))
            blobs.push_back(bytes);
    }
    return blobs;
}

bool loggedText(const cKeepingLogger& logger, const std::string& text)
{
    return std::any_of(logger.messages().begin(), logger.messages().end(),
                       [&](const auto& message) { return message.second == text; });
}

class cConfigurationFileFixture : public ::testing::Test
{
protected:
    void SetUp() override { path = folder / "viewer_conf.db"; }

    // A settings object on the file, its logger kept quiet up to level 7.
    void prepare(wxZovuDiridadaConfiguration& settings)
    {
        settings.settingsFileLocation = path;
        log.logger.setMaxLevel(7);
    }
    // Every field away from its default, saved: the three records in the file.
    void saveFilledSettings()
    {
        wxZovuDiridadaConfiguration settings;
        prepare(settings);
        fillPersistenceFields(settings, folder);
        settings.setFlagConfigChanged(true);
        settings.browserConfiguration.copyToConfigToBeSaved();
        ASSERT_TRUE(settings.saveToConfig(log.logger));
        savedBytes = storedBytes(settings);
    }
    // Replaces the viewer record's blob (the first stored record) by bytes.
    void replaceViewerRecord(const std::string& bytes)
    {
        qvtest::cRawDataBase raw(path, true);
        std::vector<std::int64_t> ids = raw.getIds("perm_data");
        ids.erase(std::remove_if(ids.begin(), ids.end(),
                                 [](std::int64_t id) { return id == 2 || id == 4; }),
                  ids.end());
        ASSERT_FALSE(ids.empty());
        raw.putBlob("perm_data", *std::min_element(ids.begin(), ids.end()), bytes);
    }

    qvtest::cTemporaryDirectory folder;
    std::string path;
    cKeepingLogger log;
    std::string savedBytes;
};

using ViewerConfigurationFile = cConfigurationFileFixture;

// ---- round trip -------------------------------------------------------------------------------------------

TEST_F(ViewerConfigurationFile, EveryFieldInStoredOrderAndBack)
{
    wxZovuDiridadaConfiguration saved;
    prepare(saved);
    fillPersistenceFields(saved, folder);
    saved.setFlagConfigChanged(true);
    saved.browserConfiguration.copyToConfigToBeSaved();
    ASSERT_TRUE(saved.saveToConfig(log.logger));
    EXPECT_FALSE(saved.getFlagConfigChanged());
    EXPECT_TRUE(loggedText(log, "Saved configuration to " + path + "."));
    EXPECT_TRUE(loggedText(log, "Saved post process configuration to " + path + "."));
    EXPECT_TRUE(loggedText(log, "Saved browser configuration to " + path + "."));

    const std::vector<std::string> blobs = storedRecordBlobs(path);
    ASSERT_EQ(blobs.size(), 3u);
    EXPECT_EQ(decodeWithRecordReader(blobs[0]), expectedRecordLines(saved));
    EXPECT_EQ(decodeWithRecordReader(blobs[1]),
              decodeWithRecordReader(storedBytes(saved.postProcessSettings)));
    EXPECT_EQ(decodeWithRecordReader(blobs[2]),
              decodeWithRecordReader(storedBytes(saved.browserConfiguration)));

    wxZovuDiridadaConfiguration loaded;
    prepare(loaded);
    ASSERT_TRUE(loaded.loadFromConfig(log.logger));
    EXPECT_TRUE(loaded.flagConfigLoaded);
    EXPECT_TRUE(loaded.checkConfigLoadedOrDefinitelyFailed());
    EXPECT_FALSE(loaded.getFlagConfigChanged());
    EXPECT_EQ(storedBytes(loaded), storedBytes(saved));
    EXPECT_EQ(loaded.browserConfiguration.groupPriorities,
              saved.browserConfiguration.groupPriorities);
    EXPECT_EQ(loaded.timeZoneName, "UTC-1.5");
    EXPECT_FALSE(loaded.flagExportInterpolateCopy);
    // Memory-only fields keep their defaults.
    EXPECT_EQ(loaded.mousePixelTolerance, 4u);
    EXPECT_EQ(loaded.sidebarHeight, -1);
    EXPECT_FALSE(loaded.loadFromConfig(log.logger));  // loaded: no further attempt
}

TEST_F(ViewerConfigurationFile, SavesOnlyWhatChanged)
{
    saveFilledSettings();
    wxZovuDiridadaConfiguration settings;
    prepare(settings);
    ASSERT_TRUE(settings.loadFromConfig(log.logger));

    // Nothing changed: false, and the file is not even opened (a folder in its place
    // would fail any open).
    ASSERT_TRUE(qv3::cQvFilePath(path).deleteFile());
    folder.makeDirectory("viewer_conf.db");
    EXPECT_FALSE(settings.saveToConfig(log.logger));
    EXPECT_FALSE(loggedText(log, "Could not save configuration to " + path + "."));
    ASSERT_TRUE(qv3::cQvFilePath(path).deleteDirectory());

    // The browser flag alone writes entry type 37 only and answers false.
    settings.settingsFileLocation = folder / "second.db";
    settings.browserConfiguration.copyToConfigToBeSaved();
    EXPECT_FALSE(settings.saveToConfig(log.logger));
    EXPECT_EQ(storedRecordBlobs(folder / "second.db"),
              std::vector<std::string>{storedBytes(settings.browserConfiguration)});

    // The calculator flag alone writes the viewer record.
    settings.calculatorSettings.flagCalculatorChanged = true;
    EXPECT_TRUE(settings.saveToConfig(log.logger));
    EXPECT_EQ(storedRecordBlobs(folder / "second.db").size(), 2u);
}

// A post-processing value changed by a command or the settings editor is written to entry
// type 36 as well: read after entry type 3, the old record would otherwise undo it.
TEST_F(ViewerConfigurationFile, PostProcessChangeSurvivesARestart)
{
    saveFilledSettings();
    wxZovuDiridadaConfiguration settings;
    prepare(settings);
    ASSERT_TRUE(settings.loadFromConfig(log.logger));
    settings.postProcessSettings.postProcessSpare2 = 4321;
    settings.setFlagConfigChanged(true);
    ASSERT_TRUE(settings.saveToConfig(log.logger));

    wxZovuDiridadaConfiguration restarted;
    prepare(restarted);
    ASSERT_TRUE(restarted.loadFromConfig(log.logger));
    EXPECT_EQ(restarted.postProcessSettings.postProcessSpare2, 4321);

    // The settings editor path: configurationChanged marks the record itself.
    restarted.postProcessSettings.postProcessSpare2 = 99;
    restarted.configurationChanged();
    EXPECT_TRUE(restarted.postProcessSettings.flagPostProcessChanged);
}

// ---- damage ---------------------------------------------------------------------------------------------------

TEST_F(ViewerConfigurationFile, DamagedViewerRecord)
{
    saveFilledSettings();
    struct cCase
    {
        std::size_t cut;  // bytes kept
        bool loaded;
    };
    const cCase cases[] = {{savedBytes.size() - 3, true}, {40, false}, {0, false}};
    for (const cCase& c : cases) {
        replaceViewerRecord(savedBytes.substr(0, c.cut));
        cKeepingLogger cutLog;
        cutLog.logger.setMaxLevel(7);
        wxZovuDiridadaConfiguration settings;
        settings.settingsFileLocation = path;
        ASSERT_TRUE(settings.loadFromConfig(cutLog.logger));
        EXPECT_TRUE(loggedText(cutLog, "Failed to load configuration from " + path + ".")) << c.cut;
        EXPECT_EQ(loggedText(cutLog, "Loaded PARTIAL configuration from " + path + "."), c.loaded)
            << c.cut;
        EXPECT_EQ(settings.flagConfigLoaded, c.loaded) << c.cut;
        // Fields before the cut stay after a partial read; defaults otherwise.
        EXPECT_EQ(settings.scrollStep, c.loaded ? 44 : 30) << c.cut;
        EXPECT_EQ(settings.postProcessSettings.postProcessSpare1, 351) << c.cut;  // entry type 36
        if (c.loaded)
            continue;
        unsigned attempts = 1;
        while (settings.loadFromConfig(cutLog.logger))
            ++attempts;
        EXPECT_EQ(attempts, 10u) << c.cut;
        EXPECT_TRUE(settings.checkConfigLoadedOrDefinitelyFailed());
        settings.resetFlagsForLoadingConfig();
        EXPECT_TRUE(settings.loadFromConfig(cutLog.logger));
    }
}

TEST_F(ViewerConfigurationFile, MissingFileIsOneAttempt)
{
    wxZovuDiridadaConfiguration settings;
    prepare(settings);
    settings.keyBinding(3) = "Q";
    ASSERT_TRUE(settings.loadFromConfig(log.logger));
    EXPECT_TRUE(loggedText(log, "Could not load configuration at " + path + "."));
    EXPECT_FALSE(settings.flagConfigFileExists);
    EXPECT_TRUE(settings.checkConfigLoadedOrDefinitelyFailed());
    EXPECT_FALSE(settings.loadFromConfig(log.logger));
    EXPECT_EQ(settings.keyBinding(3), "T");  // defaults
    EXPECT_FALSE(qv3::cQvFilePath(path).exists());
}

// Every cut of a stored viewer record loads without a fault; the record counts as read
// from the end of the curve styles on, and never before.
TEST(ViewerConfigurationCuts, EveryCutOffset)
{
    qvtest::cTemporaryDirectory folder;
    wxZovuDiridadaConfiguration full;
    fillPersistenceFields(full, folder);
    const std::string bytes = storedBytes(full);
    std::size_t firstReached = bytes.size() + 1;
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        wxZovuDiridadaConfiguration settings;
        settings.flagRecordReachedNested = false;
        qv3::cDataBaseSerializer serializer;
        serializer.setBufferString(bytes.substr(0, cut));
        EXPECT_ANY_THROW(settings.deserialize(serializer)) << cut;
        if (settings.flagRecordReachedNested && firstReached > bytes.size())
            firstReached = cut;
        EXPECT_EQ(settings.flagRecordReachedNested, firstReached <= cut) << cut;
    }
    // The flag comes with the bytes of the measurement record, which follow the styles.
    const std::string nested = storedBytes(full.measurementSettings) +
                               storedBytes(full.postProcessSettings) +
                               storedBytes(full.calculatorSettings);
    EXPECT_EQ(firstReached, bytes.find(nested));
}

// ---- store failures -------------------------------------------------------------------------------------------

TEST_F(ViewerConfigurationFile, AnotherWriterHoldsTheFile)
{
    saveFilledSettings();
    wxZovuDiridadaConfiguration settings;
    prepare(settings);
    ASSERT_TRUE(settings.loadFromConfig(log.logger));
    settings.scrollStep = 55;
    settings.setFlagConfigChanged(true);
    {
        // The save waits for the other writer's lock; a short wait keeps the test quick.
        qv3::cSqliteDataBaseInterface::setBusyTimeoutMilliseconds(50);
        qvtest::cRawDataBase other(path, true);
        other.execute("BEGIN EXCLUSIVE");
        EXPECT_FALSE(settings.saveToConfig(log.logger));
        other.execute("ROLLBACK");
        qv3::cSqliteDataBaseInterface::setBusyTimeoutMilliseconds(
            qv3::cSqliteDataBaseInterface::defaultBusyTimeoutMilliseconds);
    }
    EXPECT_TRUE(loggedText(log, "Could not save configuration to " + path + "."));
    EXPECT_TRUE(settings.getFlagConfigChanged());
    EXPECT_TRUE(settings.saveToConfig(log.logger));
    wxZovuDiridadaConfiguration reloaded;
    prepare(reloaded);
    ASSERT_TRUE(reloaded.loadFromConfig(log.logger));
    EXPECT_EQ(reloaded.scrollStep, 55);
}

TEST_F(ViewerConfigurationFile, PathIsAFolder)
{
    folder.makeDirectory("viewer_conf.db");
    wxZovuDiridadaConfiguration settings;
    prepare(settings);
    settings.setFlagConfigChanged(true);
    settings.browserConfiguration.copyToConfigToBeSaved();
    EXPECT_FALSE(settings.saveToConfig(log.logger));
    EXPECT_TRUE(loggedText(log, "Could not save configuration to " + path + "."));
    EXPECT_TRUE(settings.basicSettings.flagConfigChanged);
    EXPECT_TRUE(settings.browserConfiguration.flagToBeSaved);
    EXPECT_TRUE(settings.postProcessSettings.flagPostProcessChanged);
}

// The N-th write or sync fails, for a first save (no file yet) and for a later one: a
// failed save keeps its flags and leaves the file as before; a save reported as done is in
// the file.
TEST_F(ViewerConfigurationFile, FailedWriteOrSync)
{
    for (const bool firstSave : {true, false}) {
        const std::string file = folder / (firstSave ? "first.db" : "later.db");
        int stored = 0;
        if (!firstSave) {
            wxZovuDiridadaConfiguration initial;
            initial.settingsFileLocation = file;
            initial.setFlagConfigChanged(true);
            ASSERT_TRUE(initial.saveToConfig(log.logger));
            stored = initial.scrollStep;
        }
        bool untouched = false;
        for (unsigned n = 1; n < 200 && !untouched; ++n) {
            wxZovuDiridadaConfiguration settings;
            settings.settingsFileLocation = file;
            settings.scrollStep = static_cast<std::int32_t>(1000 + n);
            settings.setFlagConfigChanged(true);
            bool saved = false;
            {
                qvtest::cFaultInjectingVfs vfs;
                vfs.failAt(n);
                saved = settings.saveToConfig(log.logger);
                untouched = !vfs.faultInjected();
            }
            EXPECT_EQ(settings.basicSettings.flagConfigChanged, !saved) << firstSave << " " << n;
            EXPECT_EQ(settings.postProcessSettings.flagPostProcessChanged, !saved)
                << firstSave << " " << n;
            if (saved)
                stored = settings.scrollStep;
            wxZovuDiridadaConfiguration reloaded;
            reloaded.settingsFileLocation = file;
            ASSERT_TRUE(reloaded.loadFromConfig(log.logger));
            EXPECT_EQ(reloaded.flagConfigLoaded ? reloaded.scrollStep : 0, stored)
                << firstSave << " " << n;
        }
        EXPECT_TRUE(untouched) << firstSave;
    }
}

// ---- verification and repairs -------------------------------------------------------------------------------------

TEST(ViewerConfigurationVerify, RepairsAndReports)
{
    struct cCase
    {
        const char* what;
        void (*change)(wxZovuDiridadaConfiguration&);
        std::string report;  // "-" when report stays as it was
    };
    const cCase cases[] = {
        {"nothing", [](wxZovuDiridadaConfiguration&) {}, "-"},
        {"same key",
         [](wxZovuDiridadaConfiguration& s) {
             s.keyBinding(0) = "a";
             s.keyBinding(2) = "A";
         },
         "configuration : the key binding for \"New Connected Analog Plots Page\" is already in "
         "use.\n"},
        {"intervals",
         [](wxZovuDiridadaConfiguration& s) {
             s.autoReloadTimeInterval = -1;
             s.messageWindowVisibilityTimeInterval = -2;
         },
         "configuration : auto reload time interval < 0\n"
         "configuration : message window visibility time interval < 0\n"},
        {"date format", [](wxZovuDiridadaConfiguration& s) { s.dateFormat = 6; }, ""},
        {"sweep error", [](wxZovuDiridadaConfiguration& s) { s.sweepValuesRelativeError = -1; },
         ""},
    };
    for (const cCase& c : cases) {
        wxZovuDiridadaConfiguration settings;
        c.change(settings);
        cKeepingLogger log;
        std::string report = "-";
        const bool sound = settings.verifyConfiguration(report, log.logger);
        EXPECT_EQ(sound, c.report == "-") << c.what;
        EXPECT_EQ(report, c.report) << c.what;
        EXPECT_EQ(loggedText(log, "One or several configuration parameters was changed due to a "
                                  "configuration error."),
                  !sound)
            << c.what;
        EXPECT_LE(settings.dateFormat, 5u);
        EXPECT_GE(settings.autoReloadTimeInterval, 0);
        EXPECT_GE(settings.sweepValuesRelativeError, 0);
    }
    wxZovuDiridadaConfiguration settings;
    settings.keyBinding(0) = "a";
    settings.keyBinding(2) = "A";
    std::string report;
    cKeepingLogger log;
    EXPECT_FALSE(settings.verifyConfiguration(report, log.logger));
    EXPECT_EQ(settings.keyBinding(0), "A");
    EXPECT_EQ(settings.keyBinding(2), "A");
}

TEST(ViewerConfigurationVerify, RepairsAfterALoad)
{
    struct cCase
    {
        std::uint32_t running, stored;
        bool fontsKept;
    };
    const cCase platforms[] = {
        {9, 3, true}, {0, 3, false}, {0, 0, true}, {7, 4, true}, {5, 1, false}};
    for (const cCase& c : platforms) {
        wxZovuDiridadaConfiguration settings;
        settings.axisFont = "Sans 12";
        settings.platformId = c.running;
        settings.storedPlatformId = c.stored;
        settings.setIncompatibleValuesToDefault();
        EXPECT_EQ(settings.axisFont.empty(), !c.fontsKept) << c.running << " " << c.stored;
    }
    const std::pair<std::uint32_t, std::uint32_t> actions[] = {
        {2, 1025}, {1024, 1024}, {0, 0}, {1, 1}};
    for (const auto& [stored, kept] : actions) {
        wxZovuDiridadaConfiguration settings;
        settings.cursorAnnotationAction = stored;
        settings.cursorAnnotationNameAttributes.clear();
        settings.digitalCurveStyle.realLineStyle = 3;
        settings.setIncompatibleValuesToDefault();
        EXPECT_EQ(settings.cursorAnnotationAction, kept);
        EXPECT_EQ(settings.cursorAnnotationNameAttributes, "WaveVoltage WaveCurrent");
        EXPECT_EQ(settings.digitalCurveStyle.realLineStyle, 0);
    }
}

}  // namespace zovu_diridada_configuration_persistence_test
