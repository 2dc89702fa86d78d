// wxZovuDiridadaConfiguration: every setting of the waveform viewer in one object, created
// by the viewer's main window and handed by reference to all viewer parts. Its value part
// (zovuDiridadaConfiguration::cConfigData) copies as a whole; the object adds the run-time
// companions (recent files and folders, export options, plug-in records, browser settings,
// clipboard, command-file generator, load state). Stored as entry type 3 beside the
// post-processing (36) and browser (37) records.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "base/logging/qv_logger.h"
#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command_file_generation.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/browser_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/explorer_configuration_basic.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/wave_measurement_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/waveform_calculator_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_clip_board.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_plugin_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_post_process_configuration.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_widget_virtual.h"
#include "gui/wave_reader/zovu_diridada_widget/styles/curve_style.h"
#include "gui/widgets/tree_grid/tree_grid_properties_configuration.h"
#include "wave_parser/curves/types/derived_curve_function.h"

namespace qv3
{
class cCurvePlotDataFile;
class cDataBaseSerializer;
class cQvMenuEntry;
}  // namespace qv3

namespace zovuDiridadaConfiguration
{

// Stored values (entry type 3): never renumber. Each enumeration has a function giving
// its display text (also for an int; other values give "" unless noted); the texts are
// the names accepted when a setting is chosen by name.
enum time_zone_type : std::uint32_t
{
    time_zone_local = 0,
    time_zone_local_no_daylight_saving = 1,
    time_zone_universal = 2,
    time_zone_universal_with_offset = 3
};
inline constexpr unsigned numberOfTimeZoneTypes = 4;
std::string time_zone_type_to_string(time_zone_type type);
std::string time_zone_type_to_string(int type);

enum browser_parameter_type : std::uint32_t
{
    browser_run_indices = 0,
    browser_run_indices_and_values = 1,
    browser_parameter_values = 2,
    browser_parameter_hierarchy = 3
};
inline constexpr unsigned numberOfBrowserParameterTypes = 4;
std::string browser_parameter_type_to_string(browser_parameter_type type);
std::string browser_parameter_type_to_string(int type);

enum browser_colorization_type : std::uint32_t
{
    browser_dont_colorize = 0,
    browser_colorize_text = 1,
    browser_colorize_text_background = 2
};
std::string browser_colorization_type_to_string(browser_colorization_type type);
std::string browser_colorization_type_to_string(int type);

enum browser_selection_type : std::uint32_t
{
    browser_select_never = 0,
    browser_select_if_visible = 1,
    browser_select_always = 2
};
std::string browser_selection_type_to_string(browser_selection_type type);
std::string browser_selection_type_to_string(int type);

// Drag modes of the schematic viewer integration; every value but 1 and 2 reads "None".
enum customer_specialization_type : std::uint32_t
{
    specialization_none = 0,
    specialization_halvern_right_button_dnd = 1,
    specialization_halvern_left_button_dnd = 2
};
inline constexpr unsigned numberOfCustomerSpecializationTypes = 3;
std::string customer_specialization_type_to_string(customer_specialization_type type);
std::string customer_specialization_type_to_string(int type);

enum ruler_style_type : std::uint32_t
{
    ruler_no_values = 0,
    ruler_simple_values = 1,
    ruler_values_in_annotations = 2,
    ruler_values_in_non_overlapping_annotations = 3,
    ruler_values_and_names_in_annotations = 4,
    ruler_values_and_names_in_non_overlapping_annotations = 5
};
std::string ruler_style_to_string(ruler_style_type type);
std::string ruler_style_to_string(int type);

// The actions a single key can be bound to; the index into cConfigData::keyBindings.
enum key_binding_type : unsigned
{
    key_reload_all_files = 0,
    key_new_analog_plot_page = 1,
    key_new_connected_analog_plots_page = 2,
    key_new_spreadsheet_page = 3,
    key_new_calculator_page = 4,
    key_split_page_vertically = 5,
    key_split_page_horizontally = 6,
    key_page_layout = 7,
    key_close_current_plot = 8,
    key_maximize_current_plot = 9,
    key_minimize_current_plot = 10,
    key_show_legend = 11,
    key_logarithmic_x_axis = 12,
    key_logarithmic_y_axis = 13,
    key_zoom_in = 14,
    key_zoom_out = 15,
    key_zoom_x = 16,
    key_zoom_y = 17,
    key_zoom_fit = 18,
    key_unzoom = 19,
    key_previous_view_port = 20,
    key_next_view_port = 21,
    key_auto_scroll_mode = 22,
    key_activate_cursor_mode = 23,
    key_show_browser = 24,
    key_properties = 25,
    key_toolbox = 26,
    key_show_message_logger = 27,
    key_show_configuration = 28
};
inline constexpr unsigned numberOfKeyBindings = 29;
// findKeyBinding's answer when no binding matches.
inline constexpr unsigned keyBindingNotFound = 1000;

// Export-format codes of exportFileFormat (stored: never renumber). Codes 9 to 99999 are
// the exporters of reader/writer plug-ins, index = code - 9.
enum export_format_type : std::uint32_t
{
    export_csv = 0,
    export_spice_pwl = 1,
    export_html = 2,
    export_tdms = 3,
    export_vcd = 4,
    export_tmf = 5,
    export_amf = 6,
    export_matlab = 7,
    export_spice_ic = 8,
    export_first_plugin = 9,
    export_last_plugin = 99999,
    export_pwf = 100000
};

// A colour of 0xAABBGGRR words: the half-and-half mix of each of red, green and blue
// (rounded down), alpha 0.
std::uint32_t mixColours(std::uint32_t a, std::uint32_t b);

// The value part of the viewer settings: copied as a whole by the settings editor.
// Fields are read and written directly by the viewer's parts; those of entry type 3 are
// stored in the order of wxZovuDiridadaConfiguration::serializedeserialize.
class cConfigData
{
public:
    using window_type = zovuDiridadaWidgetVirtual::window_type;

    cConfigData();

    // Nested records, key bindings, intervals, colours, fonts, plot, data-table, browser,
    // time-zone and page-layout values to their defaults (see the .cpp for the order).
    void setDefaults();
    // The axis, grid, delta-axis and zoom-box colours for the current background.
    void initAxisColours();
    // The six fonts and the calculator's font emptied.
    void setDefaultFonts();
    // flagNotebookWithTabs true, browser parameterisation hidden, sidebar and tool bar to
    // their defaults.
    void setDefaultGuiOptions();

    std::uint32_t getDeltaAxisColor() const { return deltaAxisColor; }
    std::uint32_t getDisabledDeltaAxisColor() const { return disabledDeltaAxisColor; }
    // Always true.
    bool adjustLayoutWhileResizingSidebar() const { return true; }
    // The browser parameter display whose display text equals name, ignoring case; false,
    // nothing changed, for any other name.
    bool setUseRunParameterOrIndicesInBrowser(const std::string& name);

    // ---- key bindings ----------------------------------------------------------------------
    // The action's menu text; "" for other values.
    static std::string getString(key_binding_type type);
    // The binding's text, assignable. Above 28: keyBindingSpare, emptied. A short vector
    // grows to 29 entries first.
    std::string& keyBinding(unsigned index);
    std::string& keyBinding(key_binding_type type) { return keyBinding(unsigned(type)); }
    // The first index whose binding, lower-cased, equals key (callers pass lower case);
    // keyBindingNotFound when none does.
    unsigned findKeyBinding(const std::string& key) const;
    // The menu text, and a tab and the binding when both flags are set and it is not empty.
    std::string getStringWithKeyBinding(key_binding_type type, bool withBinding);
    std::string getStringWithKeyBinding(key_binding_type type);
    // The 29 default bindings; the argument has no effect.
    void setDefaultKeyBindings(bool flag = true);

    // ---- time zone of date axes -----------------------------------------------------------------
    // offsetSeconds = utcOffsetHours * 3600 (toward zero); true when the local zone is used
    // (type 0).
    bool checkIfLocalTimeIsUsed(int& offsetSeconds) const;
    // utcOffsetHours and timeZoneName for timeZoneType; type 1 reads the clock below.
    void computeTimeZoneOffset();
    // The type whose display text (or that text with blanks as underscores) equals name,
    // ignoring case; nothing changes for any other name.
    void setTimeZone(const std::string& name);
    // Seconds since the epoch for the time-zone computation; tests set a fixed clock.
    std::function<std::time_t()> timeZoneClock;

    // ---- nested records, in member order -------------------------------------------------------
    wxWaveMeasurementConfiguration measurementSettings;
    wxZovuDiridadaPostProcessConfiguration postProcessSettings;
    // Appearance of property grids; not stored here.
    wxTreeGridPropertiesConfiguration propertiesSettings;
    wxExplorerConfigurationBasic basicSettings;
    wxWaveformCalculatorConfiguration calculatorSettings;
    wxCurveStyle defaultCurveStyle;
    wxCurveStyle frequencyCurveStyle;
    wxCurveStyle nDimensionalCurveStyle;
    wxCurveStyle digitalCurveStyle;

    // ---- stored fields of cConfigData (entry type 3) -------------------------------------------
    double autoReloadTimeInterval = 1.0;
    std::vector<std::string> keyBindings;
    std::int64_t highlightLineWidthIncrease = 2;
    std::int64_t symbolSize = 5;
    std::int32_t scrollStep = 30;
    std::uint32_t legendPosition = 0;
    bool flagShowToolTips = true;
    bool flagShowXAxisZeroLine = true;
    bool flagShowCoarseXAxisGrid = true;
    bool flagShowFineXAxisGrid = true;
    bool flagShowYAxisZeroLine = true;
    bool flagShowCoarseYAxisGrid = true;
    bool flagShowFineYAxisGrid = true;
    bool flagShowSecondYAxisZeroLine = false;
    bool flagShowCoarseSecondYAxisGrid = false;
    bool flagShowFineSecondYAxisGrid = false;
    bool flagUseHighlightLineColor = true;
    bool flagSnapToExistingXValues = true;
    bool flagUseZoomBoxToZoomOut = false;
    bool flagMeasureDifferences = true;
    std::uint32_t rulerStyle = ruler_values_in_non_overlapping_annotations;
    bool flagNormalizeValues = true;
    double zoomFactor = 0.9;
    std::uint32_t gridColor = 0;
    std::uint32_t axisColor = 0;
    std::uint32_t highlightColor = 0xFF0CA2F8;
    std::string browserFont;
    std::string legendFont;
    std::string axisFont;
    std::string spreadsheetFont;
    std::string annotationFont;
    // Font of texts inside logic, bus and enumeration curves.
    std::string spareFont;
    std::uint32_t plotComplexConversion = qv3::derivedCurveFunction::conversion_real_imaginary;
    bool flagReaderSpare = false;
    bool flagConvertToFloat = false;
    bool flagReaderExtraOption = false;
    std::int64_t multiPlotMinimumWidth = 300;
    std::int64_t multiPlotMinimumHeight = 200;
    std::string logFileLocation;
    double messageWindowVisibilityTimeInterval = 2.0;
    bool flagUnzoomWhenCurveIsAdded = false;
    bool flagNotifyOnMouseEnter = false;
    double sweepValuesRelativeError = 0;
    bool flagAcceptSeveralSweepVariables = true;
    std::uint32_t spreadsheetComplexConversion =
        qv3::derivedCurveFunction::conversion_real_imaginary;
    bool flagUseExpanders = true;
    bool flagExpandByDefault = false;
    bool flagSplitComplexCurves = true;
    std::uint32_t floatingPointPrecision = 5;
    bool flagInvertRowsAndColumns = false;
    bool flagRepeatValuesInExpander = false;
    bool flagInterpolateMissingValues = false;
    bool flagMeasurementsInvertGrid = true;
    bool flagEyeDiagramMeasurementsInvertGrid = true;
    bool flagStatisticsInvertGrid = true;
    bool flagHighlightSelectedCurvesInBrowser = false;
    std::uint32_t browserSelectionType = browser_select_never;
    bool flagUseFullHierarchicalNames = false;
    std::uint32_t browserParameterType = browser_run_indices_and_values;
    bool flagGenerateXmlForDragAndDrop = false;
    std::int64_t sidebarWidth = -1;
    bool flagCommaDecimalSeparatorForDragAndDrop = false;
    std::uint32_t digitalDataRepresentation = 4;
    bool flagUseScaleFactorsInAnnotations = true;
    std::uint32_t dateFormat = 2;
    std::uint32_t timeZoneType = time_zone_local;
    double utcOffsetHours = 0;
    std::uint32_t browserColorizationType = browser_dont_colorize;
    std::int64_t colorizedLineWidthIncrease = 2;

    // ---- memory only -------------------------------------------------------------------------
    std::uint32_t disabledAxisColor = 0;
    std::uint32_t zoomBoxColor = 0;
    std::uint32_t deltaAxisColor = 0;
    std::uint32_t disabledDeltaAxisColor = 0;
    bool flagGenerateSweepMatrices = true;
    std::string timeZoneName;
    bool flagStatusBar = true;
    bool flagNotebookWithTabs = true;
    bool flagShowBrowserParameterization = false;
    std::uint32_t csvColumnSeparator = 0;
    std::int64_t sidebarHeight = -1;
    std::uint32_t customerSpecializationType = specialization_none;
    bool flagShowPostProcessParameters = true;
    bool flagFileWithUnknownExtensionOpened = true;
    bool flagShowKeyBindingsInMenus = true;
    std::string settingsFileLocation;
    std::string executableFileLocation;
    std::string keyBindingSpare;
    // Read by the page-parameter grid, the page layout and the plot pages.
    std::array<std::uint32_t, 4> pageLayoutValues = {4, 4, 100, 1};
    // Set by setDefaults, not stored.
    std::array<bool, 2> furtherFlags = {true, true};
    std::string furtherText;
};

}  // namespace zovuDiridadaConfiguration

// The viewer settings object. GUI thread only, no lock; the viewer's worker thread reads
// the reader options (date format, column separator, reader flags) while it parses.
//
// Loading and saving open the settings file at settingsFileLocation only for the one call
// (never for a whole run); saving writes the records whose changed flags are set, in one
// transaction: either all of them reach the file or none, and the flags of a failed save
// stay set.
//
// Memory-only members that other viewer parts ask of the settings (not in entry type 3):
//
// | member                             | default | meaning                                        |
// |------------------------------------|---------|------------------------------------------------|
// | logger                             |         | messages of the settings' own operations       |
// | flagHideExportTable                | false   | the export dialog hides its table of curves    |
// | flagSettingsFileGiven              | false   | the settings file was named on the command line|
// | flagNoCommandLine                  | false   | the viewer was started without a command line  |
// | flagShowMenuBar                    | true    | the main window shows its menu bar             |
// | fontCharacterWidth, fontLineHeight | 0, 0    | metrics of the default font, set by the window |
// | flagKeyBindingsEnabled             | true    | the main window's key handling looks keys up   |
// | flagSpecializationEnabled          | true    | customer specialisations may be chosen         |
// | sweepOrderCache                    | empty   | last sweep order computed by the data table    |
// | browserSweepOrderCache             | empty   | browser's sweep order per section id           |
// | flagDragMovesCurves                | false   | a drag from a plot moves instead of copying    |
// | screenScaleFactor                  | 1       | the application root's screen scale (1, 1.5, 2)|
// | crossSize                          | 5       | pixels of the plot axes' cross size            |
class wxZovuDiridadaConfiguration : public zovuDiridadaConfiguration::cConfigData
{
public:
    using cConfigData = zovuDiridadaConfiguration::cConfigData;
    using window_type = zovuDiridadaWidgetVirtual::window_type;

    // At most this many load attempts are made.
    static constexpr unsigned maximumLoadAttempts = 10;
    // maxNbOfLastOpenedFiles is kept within these bounds.
    static constexpr std::int32_t minimumLastOpenedFiles = 1;
    static constexpr std::int32_t maximumLastOpenedFiles = 99;

    wxZovuDiridadaConfiguration();
    wxZovuDiridadaConfiguration(const wxZovuDiridadaConfiguration&) = delete;
    wxZovuDiridadaConfiguration& operator=(const wxZovuDiridadaConfiguration&) = delete;

    // The settings editor's copy assigned back.
    void assignConfigData(const cConfigData& data) { cConfigData::operator=(data); }

    // ---- values and colours ------------------------------------------------------------------
    static int getDbType() { return 3; }
    // Every default (see the .cpp for the order); recent folders, the list limit, the spare
    // flags, the load state and platform numbers stay.
    void setDefaults();
    // True when the general, post-processing, browser or calculator changed flag is set.
    bool getFlagConfigChanged() const;
    // The general changed flag; false also clears the calculator and window-size flags.
    void setFlagConfigChanged(bool value);
    std::uint32_t getGridColor() const { return gridColor; }
    std::uint32_t getZeroLineColor() const { return gridColor; }
    std::uint32_t getAxisColor() const { return axisColor; }
    std::uint32_t getDisabledAxisColor() const { return disabledAxisColor; }
    std::uint32_t getHighlightColor() const { return highlightColor; }
    std::uint32_t getZoomBoxColor() const { return zoomBoxColor; }
    std::uint32_t getCoarseGridColor() const;
    std::uint32_t getFineGridColor() const;
    std::uint32_t getWidgetScrollBarColor() const;
    // A different value is stored and the axis colours recomputed.
    void setFlagUseWhiteBackground(bool white);
    void initCursors();
    // After the settings editor or a command changed settings: colours for a switched
    // background, the recent-file list within its (clamped) limit, the disabled axis
    // colour, and a changed post-processing record marked to be saved.
    void configurationChanged();
    void invertColours() {}
    bool getFlagDrawValuesOnRuler() const { return rulerStyle == 1; }
    bool getCurrentWindowTypeAllowsMeasurements() const;
    bool getCurrentWindowTypeAllowsStatistics() const;
    bool checkAddUsersManualToMenu() const { return false; }
    // The tool-bar style, the notebook tabs, tool-bar resizing or the menu bar differ.
    bool checkGuiOptionsChange(const cConfigData& other) const;
    void setDefaultGuiOptions();
    static std::string plotTypeToName(window_type type);

    // ---- export formats ----------------------------------------------------------------------
    bool checkIfCsvExportIsSelected() const { return exportFileFormat == 0; }
    bool checkIfSpicePwlExportIsSelected() const { return exportFileFormat == 1; }
    bool checkIfHtmlExportIsSelected() const { return exportFileFormat == 2; }
    bool checkIfTdmsExportIsSelected() const { return exportFileFormat == 3; }
    bool checkIfVcdExportIsSelected() const { return exportFileFormat == 4; }
    bool checkIfTmfExportIsSelected() const { return exportFileFormat == 5; }
    bool checkIfAmfExportIsSelected() const { return exportFileFormat == 6; }
    bool checkIfMatlabExportIsSelected() const { return exportFileFormat == 7; }
    bool checkIfSpiceIcExportIsSelected() const { return exportFileFormat == 8; }
    // Codes 9 to 99999; index = code - 9.
    bool checkIfPluginExportIsSelected(unsigned& index) const;
    bool checkIfPwfExportIsSelected() const { return exportFileFormat == 100000; }
    void selectCsvExportIsSelected() { exportFileFormat = 0; }
    void selectSpicePwlExportIsSelected() { exportFileFormat = 1; }
    void selectHtmlExportIsSelected() { exportFileFormat = 2; }
    void selectTdmsExportIsSelected() { exportFileFormat = 3; }
    void selectVcdExportIsSelected() { exportFileFormat = 4; }
    void selectTmfExportIsSelected() { exportFileFormat = 5; }
    void selectAmfExportIsSelected() { exportFileFormat = 6; }
    void selectMatlabExportIsSelected() { exportFileFormat = 7; }
    void selectPwfExportIsSelected() { exportFileFormat = 100000; }

    // ---- persistence --------------------------------------------------------------------------
    // Entry type 3 in its fixed order, both directions.
    void serializedeserialize(qv3::cDataBaseSerializer& serializer);
    // Writing: platformId into the record, then the routine.
    void serialize(qv3::cDataBaseSerializer& serializer);
    // Reading: the routine, the stored platform number kept, the specialisation applied.
    void deserialize(qv3::cDataBaseSerializer& serializer);
    // One load attempt; false when no attempt was made (loaded, given up).
    bool loadFromConfig(qv3::cQvLogger& logger);
    // Loaded, or 10 attempts, or the file was absent at the first attempt.
    bool checkConfigLoadedOrDefinitelyFailed() const;
    void resetFlagsForLoadingConfig();
    // Writes the changed records; true when the viewer record was written.
    bool saveToConfig(qv3::cQvLogger& logger);
    // Repairs values out of range; false (report filled, warning logged) when any was.
    bool verifyConfiguration(std::string& report, qv3::cQvLogger& logger);
    // Fonts by platform compatibility, digital line styles, cursor-annotation values.
    void setIncompatibleValuesToDefault();
    // Platforms {3, 9}, {4, 7}, {6, 8} are compatible within their group.
    static bool checkPlatformsCompatible(std::uint32_t a, std::uint32_t b);

    // ---- recent files, folders and plot names --------------------------------------------------
    // Clamped to 1..99.
    void setMaxNbOfLastOpenedFiles(std::int32_t count);
    void addLastOpenedFiles(const std::string& path);
    std::string getLastOpenedFiles(unsigned index) const;
    void removeNonExistingLastOpened();
    void setLastDirectory(const std::string& path);
    void setLastExportAsImageDirectory(const std::string& path);
    void setLastCommandFileDirectory(const std::string& path);
    void setToCurrentWorkingDirectory();
    void appendMappingDialogRecentChoice(const std::string& first, const std::string& second);
    std::string generateCurvePlotName(const std::string& base);
    std::string generateCurvePlotName(window_type type);
    void curvePlotNameAttributed(const std::string& name);

    // ---- package folders, plug-ins, settings by name ------------------------------------------
    // The entry of the package root of executableFileLocation when it exists, "" otherwise
    // (cBaseInfoCommon::getPackageFolderLocation).
    std::string getPackageFolderLocation(const std::string& name) const;
    std::string getExamplesLocation() const;
    std::string getDocumentationLocation() const;
    std::string getPlatformDirectoryLocation() const;
    std::string getUserGuideLocation() const;
    std::vector<std::string> getExamples(bool fullPaths) const;
    bool checkIfPluginHasBeenRegistered(const std::string& libraryPath) const;
    bool unregisterPlugin(const std::string& libraryPath, unsigned& commandId);
    // The legend type (singlePlotWidgetLegend::get_legend_type_as_string) named, in any case.
    bool setDefaultLegendType(const std::string& name);
    void setCustomerSpecializationType(const std::string& name);
    void adjustForCustomerSpecializationType();
    void createComplexCurveRepresentationChoiceMenu(
        qv3::cQvMenuEntry& menu, unsigned firstId,
        qv3::derivedCurveFunction::complex_data_conversion_type current, bool enabled);
    void createComplexCurveRepresentationChoiceMenu(qv3::cQvMenuEntry& menu, unsigned firstId,
                                                    unsigned current, bool enabled);

    // ---- run-time companions -----------------------------------------------------------------
    wxZovuDiridadaClipBoard clipBoard;
    wxZovuDiridadaCommandFileGeneration commandFileGeneration;
    bool flagConfigLoaded = false;
    bool flagConfigFileExists = false;
    std::uint32_t nbConfigLoadAttempts = 0;
    wxBrowserConfiguration browserConfiguration;
    bool flagRecordReachedNested = false;
    bool flagDrawDeltaLabels = true;
    bool flagUseGraphInsteadOfPlot = false;
    bool flagUseCurveNamesForInternalDragAndDrop = false;
    std::uint32_t plotNameCounter = 0;
    std::uint32_t platformId = 0;
    std::uint32_t storedPlatformId = 0;
    // Consulted for section names; not owned.
    qv3::cCurvePlotDataFile* dataContainer = nullptr;
    std::vector<wxZovuDiridadaPluginConfiguration> pluginRecords;
    bool flagExportInterpolateCopy = true;
    bool flagExportXValueFromCursor = true;
    std::array<double, 2> exportXValue = {0, 0};
    std::uint32_t mousePixelTolerance = 4;
    // Read by the plot window; the fourth is flagAutoConnectPlots.
    bool flagPlotOption1 = true;
    std::uint32_t plotOptionValue = 6;
    bool flagPlotOption3 = true;
    bool flagAutoConnectPlots = false;
    bool flagPlotOption5 = true;
    bool flagShuttingDown = false;
    std::array<bool, 2> flagCheckXAxisUnit = {true, true};
    bool flagWhiteBackgroundShadow = false;
    window_type currentWindowType = zovuDiridadaWidgetVirtual::unclear;
    std::array<std::uint32_t, 4> axisMargins = {10, 10, 10, 10};
    std::array<bool, 10> toolVisibilityFlags = {false, false, false, true, true,
                                                true,  true,  true,  true, true};
    std::array<bool, 8> runTimeFlags = {false, false, false, false, false, false, true, true};
    std::int32_t runTimeValue = -1;

    // Stored (entry type 3) beside cConfigData.
    std::int32_t maxNbOfLastOpenedFiles = 10;
    std::list<std::string> lastOpenedFiles;
    std::string lastDirectory = "./";
    std::string lastCommandFileDirectory;
    std::string lastExportAsImageDirectory = "./";
    bool flagSpare1 = true;
    bool flagSpare2 = false;
    std::uint32_t exportFileFormat = zovuDiridadaConfiguration::export_csv;
    std::string exportFileName;
    std::string exportSeparator = ",";
    std::string exportTextDelimiter = "\"";
    bool flagExportInterpolate = true;
    std::uint32_t exportSpare = 0;
    bool flagExportOnlyInterval = false;
    bool flagExportOnlySelected = true;
    bool flagExportOnlyHighlighted = false;
    bool flagExportOnlyVisible = true;
    bool flagExportInvertRowsAndColumnsCsv = false;
    bool flagExportInvertRowsAndColumnsHtml = false;
    bool flagExportCommaDecimalSeparator = false;
    std::uint32_t exportPrecision = 5;
    double exportRelativeError = 0;
    std::string exportTimeScale;
    double exportLogicLowLevel = 0;
    double exportLogicHighLevel = 1.0;
    double exportLogicRiseFallTime = 0;
    bool flagExportMatlabCompressed = true;
    bool flagExportMatlabDouble = true;
    std::string exportMatlabNamesVariable = "curve_names";
    std::string exportMatlabUnitsVariable = "curve_units";
    std::string exportMatlabDataVariable = "curve_data";
    std::vector<std::string> mappingDialogRecentChoices;
    std::uint32_t cursorAnnotationAction = 1025;
    std::string cursorAnnotationNameAttributes = "WaveVoltage WaveCurrent";

    // Memory-only members of other viewer parts (table above).
    qv3::cQvLogger logger;
    bool flagHideExportTable = false;
    bool flagSettingsFileGiven = false;
    bool flagNoCommandLine = false;
    bool flagShowMenuBar = true;
    int fontCharacterWidth = 0;
    int fontLineHeight = 0;
    bool flagKeyBindingsEnabled = true;
    bool flagSpecializationEnabled = true;
    std::vector<unsigned> sweepOrderCache;
    std::map<std::uint32_t, std::vector<unsigned>> browserSweepOrderCache;
    bool flagDragMovesCurves = false;
    double screenScaleFactor = 1.0;
    int crossSize = 5;

private:
    void initAtConstruction();
    void clampMaxNbOfLastOpenedFiles();
    // Marks the post-processing record changed when its stored form differs from the one
    // last loaded or saved as entry type 36 (read after entry type 3, it would otherwise
    // undo the change at the next start).
    void notePostProcessChange();
    std::string postProcessStoredForm();
    void loadRecords(const std::string& path, qv3::cQvLogger& logger);

    // The stored form of the post-processing record as last loaded or saved.
    std::string postProcessSnapshot;
    // Record field 95: platformId when written, read into storedPlatformId.
    std::uint32_t platformIdInRecord = 0;
};
