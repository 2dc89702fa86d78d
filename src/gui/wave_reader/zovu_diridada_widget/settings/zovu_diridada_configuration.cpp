// The viewer settings: enumeration texts, defaults, derived colours, key bindings, time
// zone and the stored order of entry type 3.
#include "gui/wave_reader/zovu_diridada_widget/settings/zovu_diridada_configuration.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <locale>
#include <sstream>

#include "gui/wave_reader/zovu_diridada_widget/commands/zovu_diridada_command_text.h"
#include "gui/wave_reader/zovu_diridada_widget/settings/settings_record_fields.h"
#include "settings/data_base_serializer.h"

namespace zovuDiridadaConfiguration
{

namespace
{

template <std::size_t N>
std::string configurationTextAt(const std::array<const char*, N>& texts, long long value)
{
    if (value < 0 || value >= static_cast<long long>(N))
        return std::string();
    return texts[static_cast<std::size_t>(value)];
}

constexpr std::array<const char*, 4> timeZoneTexts = {
    "Local Time Zone", "Local Time Zone, no Daylight Saving Time", "Universal Time",
    "Use Universal Time With Offset"};
constexpr std::array<const char*, 4> browserParameterTexts = {
    "Run Indices", "Run Indices and Values", "Parameter Values", "Parameter Hierarchy"};
constexpr std::array<const char*, 3> browserColorizationTexts = {"Don't Colorize", "Colorize Text",
                                                                 "Colorize Text Background"};
constexpr std::array<const char*, 3> browserSelectionTexts = {"Never", "If Visible", "Always"};
constexpr std::array<const char*, 3> customerSpecializationTexts = {
    "None", "Halvern right button dnd", "Halvern left button dnd"};
constexpr std::array<const char*, 6> rulerStyleTexts = {
    "No Values",
    "Simple Values",
    "Values In Annotations",
    "Values In Non-Overlapping Annotations",
    "Values And Simple Names In Annotations",
    "Values And Simple Names In Non-Overlapping Annotations"};

struct cKeyBindingRow
{
    const char* menuText;
    const char* defaultBinding;
};
constexpr std::array<cKeyBindingRow, numberOfKeyBindings> keyBindingRows = {{
    {"Reload All Files", ""},
    {"New Analog Plot Page", "P"},
    {"New Connected Analog Plots Page", ""},
    {"New Spreadsheet Page", "T"},
    {"New Calculator Page", ""},
    {"Split Page Vertically", "V"},
    {"Split Page Horizontally", "H"},
    {"Page Layout", ""},
    {"Close Current Plot", ""},
    {"Maximize Current Plot", ""},
    {"Minimize Current Plot", ""},
    {"Show Legend", "L"},
    {"Logarithmic X Axis", ""},
    {"Logarithmic Y Axis", ""},
    {"Zoom In", "+"},
    {"Zoom Out", "-"},
    {"Zoom X", "X"},
    {"Zoom Y", "Y"},
    {"Zoom Fit", ""},
    {"Unzoom", "1"},
    {"Previous View Port", ""},
    {"Next View Port", ""},
    {"Auto Scroll Mode", ""},
    {"Activate Cursor Mode", "C"},
    {"Show Browser", ""},
    {"Properties", ""},
    {"Toolbox", ""},
    {"Show Message Logger", ""},
    {"Show Configuration", ""},
}};

std::string configurationBlanksToUnderscores(std::string text)
{
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

// "UTC", then "+5.5" or "-3" for an offset other than 0 (a decimal stream's default form).
std::string universalTimeName(double offsetHours)
{
    std::string name = "UTC";
    if (offsetHours == 0)
        return name;
    std::ostringstream number;
    number.imbue(std::locale::classic());
    number << std::fabs(offsetHours);
    name += offsetHours > 0 ? "+" : "-";
    return name + number.str();
}

}  // namespace

std::string time_zone_type_to_string(time_zone_type type)
{
    return configurationTextAt(timeZoneTexts, type);
}
std::string time_zone_type_to_string(int type)
{
    return configurationTextAt(timeZoneTexts, type);
}
std::string browser_parameter_type_to_string(browser_parameter_type type)
{
    return configurationTextAt(browserParameterTexts, type);
}
std::string browser_parameter_type_to_string(int type)
{
    return configurationTextAt(browserParameterTexts, type);
}
std::string browser_colorization_type_to_string(browser_colorization_type type)
{
    return configurationTextAt(browserColorizationTexts, type);
}
std::string browser_colorization_type_to_string(int type)
{
    return configurationTextAt(browserColorizationTexts, type);
}
std::string browser_selection_type_to_string(browser_selection_type type)
{
    return configurationTextAt(browserSelectionTexts, type);
}
std::string browser_selection_type_to_string(int type)
{
    return configurationTextAt(browserSelectionTexts, type);
}
std::string customer_specialization_type_to_string(customer_specialization_type type)
{
    return customer_specialization_type_to_string(static_cast<int>(type));
}
std::string customer_specialization_type_to_string(int type)
{
    return type == 1 || type == 2 ? customerSpecializationTexts[type] : "None";
}
std::string ruler_style_to_string(ruler_style_type type)
{
    return configurationTextAt(rulerStyleTexts, type);
}
std::string ruler_style_to_string(int type)
{
    return configurationTextAt(rulerStyleTexts, type);
}

std::uint32_t mixColours(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t mixed = 0;
    for (unsigned shift = 0; shift < 24; shift += 8) {
        const std::uint32_t channel = (((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2;
        mixed |= channel << shift;
    }
    return mixed;
}

// ---- cConfigData ---------------------------------------------------------------------------

cConfigData::cConfigData() : timeZoneClock([] { return std::time(nullptr); })
{
    setDefaultKeyBindings();
}

void cConfigData::setDefaults()
{
    postProcessSettings.setDefaults();
    measurementSettings.setDefaults();
    calculatorSettings.setDefaults();
    basicSettings.setDefaults();
    setDefaultKeyBindings();
    autoReloadTimeInterval = 1.0;
    messageWindowVisibilityTimeInterval = 2.0;
    initAxisColours();
    highlightLineWidthIncrease = 2;
    colorizedLineWidthIncrease = 2;
    flagUseHighlightLineColor = true;
    highlightColor = 0xFF0CA2F8;
    setDefaultFonts();

    symbolSize = 5;
    scrollStep = 30;
    legendPosition = 0;
    flagShowToolTips = true;
    flagShowXAxisZeroLine = true;
    flagShowCoarseXAxisGrid = true;
    flagShowFineXAxisGrid = true;
    flagShowYAxisZeroLine = true;
    flagShowCoarseYAxisGrid = true;
    flagShowFineYAxisGrid = true;
    flagShowSecondYAxisZeroLine = false;
    flagShowCoarseSecondYAxisGrid = false;
    flagShowFineSecondYAxisGrid = false;
    flagSnapToExistingXValues = true;
    flagUseZoomBoxToZoomOut = false;
    flagMeasureDifferences = true;
    rulerStyle = ruler_values_in_non_overlapping_annotations;
    flagNormalizeValues = true;
    zoomFactor = 0.9;
    plotComplexConversion = qv3::derivedCurveFunction::conversion_real_imaginary;
    flagReaderSpare = false;
    flagConvertToFloat = false;
    flagReaderExtraOption = false;
    multiPlotMinimumWidth = 300;
    multiPlotMinimumHeight = 200;
    logFileLocation.clear();
    flagUnzoomWhenCurveIsAdded = false;
    flagNotifyOnMouseEnter = false;
    sweepValuesRelativeError = 0;
    flagAcceptSeveralSweepVariables = true;
    spreadsheetComplexConversion = qv3::derivedCurveFunction::conversion_real_imaginary;
    flagUseExpanders = true;
    flagExpandByDefault = false;
    flagSplitComplexCurves = true;
    floatingPointPrecision = 5;
    flagInvertRowsAndColumns = false;
    flagRepeatValuesInExpander = false;
    flagInterpolateMissingValues = false;
    flagMeasurementsInvertGrid = true;
    flagEyeDiagramMeasurementsInvertGrid = true;
    flagStatisticsInvertGrid = true;
    flagHighlightSelectedCurvesInBrowser = false;
    browserSelectionType = browser_select_never;
    flagUseFullHierarchicalNames = false;
    browserParameterType = browser_run_indices_and_values;
    flagGenerateXmlForDragAndDrop = false;
    flagCommaDecimalSeparatorForDragAndDrop = false;
    digitalDataRepresentation = 4;
    flagUseScaleFactorsInAnnotations = true;
    dateFormat = 2;
    browserColorizationType = browser_dont_colorize;
    flagGenerateSweepMatrices = true;
    furtherFlags = {true, true};
    furtherText.clear();

    defaultCurveStyle = wxCurveStyle();
    frequencyCurveStyle = defaultCurveStyle;
    nDimensionalCurveStyle = defaultCurveStyle;
    frequencyCurveStyle.realLineStyle = frequencyCurveStyle.imagLineStyle = 6;
    frequencyCurveStyle.realSymbol = frequencyCurveStyle.imagSymbol = 10;
    nDimensionalCurveStyle.realLineStyle = nDimensionalCurveStyle.imagLineStyle = 7;
    nDimensionalCurveStyle.realSymbol = nDimensionalCurveStyle.imagSymbol = 10;

    sidebarWidth = -1;
    sidebarHeight = -1;
    timeZoneType = time_zone_local;
    utcOffsetHours = 0;
    computeTimeZoneOffset();
    customerSpecializationType = specialization_none;
    flagShowPostProcessParameters = true;
    pageLayoutValues = {4, 4, 100, 1};
}

void cConfigData::initAxisColours()
{
    if (basicSettings.flagUseWhiteBackground) {
        if (zoomBoxColor == 0xFFFFFF)
            zoomBoxColor = 0x000000;
        gridColor = 0xA0A0A0;
        axisColor = 0x202020;
        disabledAxisColor = mixColours(0x202020, 0xFFFFFF);
        deltaAxisColor = 0xFF0000;
        disabledDeltaAxisColor = mixColours(0xFF0000, 0xFFFFFF);
    } else {
        if (zoomBoxColor == 0)
            zoomBoxColor = 0xFFFFFF;
        gridColor = 0x808080;
        axisColor = 0xD3D3D3;
        disabledAxisColor = mixColours(0xD3D3D3, 0x000000);
        deltaAxisColor = 0xFF8080;
        disabledDeltaAxisColor = mixColours(0xFF8080, 0x000000);
    }
}

void cConfigData::setDefaultFonts()
{
    browserFont.clear();
    legendFont.clear();
    axisFont.clear();
    spreadsheetFont.clear();
    annotationFont.clear();
    spareFont.clear();
    calculatorSettings.fontName.clear();
}

void cConfigData::setDefaultGuiOptions()
{
    flagNotebookWithTabs = true;
    flagShowBrowserParameterization = false;
    postProcessSettings.sidebarSettings.setDefaults();
}

bool cConfigData::setUseRunParameterOrIndicesInBrowser(const std::string& name)
{
    const std::string wanted = zovuDiridadaCommandParser::toLowerAsciiCopy(name);
    for (unsigned type = 0; type < numberOfBrowserParameterTypes; ++type) {
        if (zovuDiridadaCommandParser::toLowerAsciiCopy(browserParameterTexts[type]) == wanted) {
            browserParameterType = type;
            return true;
        }
    }
    return false;
}

// ---- key bindings ----------------------------------------------------------------------------

std::string cConfigData::getString(key_binding_type type)
{
    return type < numberOfKeyBindings ? keyBindingRows[type].menuText : "";
}

std::string& cConfigData::keyBinding(unsigned index)
{
    if (index < keyBindings.size())
        return keyBindings[index];
    if (index >= numberOfKeyBindings) {
        keyBindingSpare.clear();
        return keyBindingSpare;
    }
    keyBindings.resize(numberOfKeyBindings);
    return keyBindings[index];
}

unsigned cConfigData::findKeyBinding(const std::string& key) const
{
    for (std::size_t i = 0; i < keyBindings.size(); ++i) {
        if (zovuDiridadaCommandParser::toLowerAsciiCopy(keyBindings[i]) == key)
            return static_cast<unsigned>(i);
    }
    return keyBindingNotFound;
}

std::string cConfigData::getStringWithKeyBinding(key_binding_type type, bool withBinding)
{
    std::string text = getString(type);
    if (!flagShowKeyBindingsInMenus || !withBinding || type >= numberOfKeyBindings)
        return text;
    const std::string& binding = keyBinding(type);
    if (!binding.empty())
        text += "\t" + binding;
    return text;
}

std::string cConfigData::getStringWithKeyBinding(key_binding_type type)
{
    return getStringWithKeyBinding(type, flagShowKeyBindingsInMenus);
}

void cConfigData::setDefaultKeyBindings(bool)
{
    keyBindingSpare.clear();
    keyBindings.assign(numberOfKeyBindings, std::string());
    for (unsigned i = 0; i < numberOfKeyBindings; ++i)
        keyBindings[i] = keyBindingRows[i].defaultBinding;
}

// ---- time zone ---------------------------------------------------------------------------------

bool cConfigData::checkIfLocalTimeIsUsed(int& offsetSeconds) const
{
    offsetSeconds = static_cast<int>(std::trunc(utcOffsetHours * 3600.0));
    return timeZoneType == time_zone_local;
}

void cConfigData::computeTimeZoneOffset()
{
    timeZoneName.clear();
    switch (timeZoneType) {
    case time_zone_universal:
        utcOffsetHours = 0;
        timeZoneName = "UTC";
        return;
    case time_zone_local_no_daylight_saving: {
        const std::time_t now = timeZoneClock ? timeZoneClock() : std::time(nullptr);
        if (now == static_cast<std::time_t>(-1))
            return;
        ::tzset();
        std::tm local{};
        if (::localtime_r(&now, &local) == nullptr)
            return;
        local.tm_isdst = 0;
        if (std::mktime(&local) == static_cast<std::time_t>(-1))
            return;
        // Step back month by month until the normalised time is standard time.
        for (int step = 0; step < 30 && local.tm_isdst > 0; ++step) {
            local.tm_mon -= 1;
            local.tm_isdst = 0;
            if (std::mktime(&local) == static_cast<std::time_t>(-1))
                return;
        }
        utcOffsetHours = static_cast<double>(local.tm_gmtoff) / 3600.0;
        timeZoneName = local.tm_zone != nullptr ? local.tm_zone : "";
        if (timeZoneName.empty())
            timeZoneName = universalTimeName(utcOffsetHours);
        return;
    }
    case time_zone_universal_with_offset:
        timeZoneName = universalTimeName(utcOffsetHours);
        return;
    default:
        return;
    }
}

void cConfigData::setTimeZone(const std::string& name)
{
    const std::string wanted = zovuDiridadaCommandParser::toLowerAsciiCopy(name);
    for (const bool underscores : {false, true}) {
        for (unsigned type = 0; type < numberOfTimeZoneTypes; ++type) {
            std::string text = zovuDiridadaCommandParser::toLowerAsciiCopy(timeZoneTexts[type]);
            if (underscores)
                text = configurationBlanksToUnderscores(text);
            if (text == wanted) {
                timeZoneType = type;
                computeTimeZoneOffset();
                return;
            }
        }
    }
}

}  // namespace zovuDiridadaConfiguration

// ---- wxZovuDiridadaConfiguration: values ------------------------------------------------------

using settingsRecordFields::serdeser;

wxZovuDiridadaConfiguration::wxZovuDiridadaConfiguration()
{
    initAtConstruction();
}

void wxZovuDiridadaConfiguration::initAtConstruction()
{
    flagConfigLoaded = false;
    flagConfigFileExists = false;
    nbConfigLoadAttempts = 0;
    maxNbOfLastOpenedFiles = 10;
    lastDirectory = "./";
    lastCommandFileDirectory.clear();
    lastExportAsImageDirectory = "./";
    flagSpare1 = true;
    flagSpare2 = false;
    currentWindowType = zovuDiridadaWidgetVirtual::unclear;
    flagWhiteBackgroundShadow = basicSettings.flagUseWhiteBackground;
    initAxisColours();
    setDefaults();
    setDefaultGuiOptions();
    plotNameCounter = 0;
    platformId = 0;
    storedPlatformId = 0;
    dataContainer = nullptr;
    flagShuttingDown = false;
    flagDrawDeltaLabels = true;
    flagUseGraphInsteadOfPlot = false;
    flagUseCurveNamesForInternalDragAndDrop = false;
}

void wxZovuDiridadaConfiguration::setDefaults()
{
    cConfigData::setDefaults();
    browserConfiguration.setDefaults();
    flagCheckXAxisUnit = {true, true};
    flagStatusBar = true;
    mousePixelTolerance = 4;
    flagPlotOption1 = true;
    plotOptionValue = 6;
    flagPlotOption3 = true;
    flagAutoConnectPlots = false;
    flagPlotOption5 = true;
    lastOpenedFiles.clear();

    exportFileFormat = zovuDiridadaConfiguration::export_csv;
    exportFileName.clear();
    exportSeparator = ",";
    exportTextDelimiter = "\"";
    flagExportInterpolate = true;
    exportSpare = 0;
    flagExportOnlyInterval = false;
    flagExportOnlySelected = true;
    flagExportOnlyHighlighted = false;
    flagExportOnlyVisible = true;
    flagExportInvertRowsAndColumnsCsv = false;
    flagExportInvertRowsAndColumnsHtml = false;
    flagExportCommaDecimalSeparator = false;
    exportPrecision = 5;
    exportRelativeError = 0;
    exportTimeScale.clear();
    exportLogicLowLevel = 0;
    exportLogicHighLevel = 1.0;
    exportLogicRiseFallTime = 0;
    flagExportMatlabCompressed = true;
    flagExportMatlabDouble = true;
    exportMatlabNamesVariable = "curve_names";
    exportMatlabUnitsVariable = "curve_units";
    exportMatlabDataVariable = "curve_data";
    flagExportInterpolateCopy = true;
    flagExportXValueFromCursor = true;
    exportXValue = {0, 0};

    flagShowKeyBindingsInMenus = true;
    axisMargins = {10, 10, 10, 10};
    cursorAnnotationNameAttributes = "WaveVoltage WaveCurrent";
    cursorAnnotationAction = 1025;
}

bool wxZovuDiridadaConfiguration::getFlagConfigChanged() const
{
    return basicSettings.flagConfigChanged || postProcessSettings.flagPostProcessChanged ||
           browserConfiguration.flagToBeSaved || calculatorSettings.flagCalculatorChanged;
}

void wxZovuDiridadaConfiguration::setFlagConfigChanged(bool value)
{
    basicSettings.flagConfigChanged = value;
    if (!value) {
        calculatorSettings.flagCalculatorChanged = false;
        basicSettings.flagWindowLayoutChanged = false;
    }
}

std::uint32_t wxZovuDiridadaConfiguration::getCoarseGridColor() const
{
    return zovuDiridadaConfiguration::mixColours(gridColor, basicSettings.getBackgroundColor());
}

std::uint32_t wxZovuDiridadaConfiguration::getFineGridColor() const
{
    const std::uint32_t background = basicSettings.getBackgroundColor();
    return zovuDiridadaConfiguration::mixColours(
        zovuDiridadaConfiguration::mixColours(gridColor, background), background);
}

std::uint32_t wxZovuDiridadaConfiguration::getWidgetScrollBarColor() const
{
    return zovuDiridadaConfiguration::mixColours(
        axisColor, zovuDiridadaConfiguration::mixColours(axisColor, disabledAxisColor));
}

void wxZovuDiridadaConfiguration::setFlagUseWhiteBackground(bool white)
{
    if (basicSettings.flagUseWhiteBackground == white)
        return;
    basicSettings.flagUseWhiteBackground = white;
    flagWhiteBackgroundShadow = white;
    initAxisColours();
}

void wxZovuDiridadaConfiguration::initCursors()
{
    flagWhiteBackgroundShadow = basicSettings.flagUseWhiteBackground;
    initAxisColours();
}

void wxZovuDiridadaConfiguration::configurationChanged()
{
    if (basicSettings.flagUseWhiteBackground != flagWhiteBackgroundShadow)
        initCursors();
    clampMaxNbOfLastOpenedFiles();
    while (lastOpenedFiles.size() > static_cast<std::size_t>(maxNbOfLastOpenedFiles))
        lastOpenedFiles.pop_back();
    disabledAxisColor =
        zovuDiridadaConfiguration::mixColours(axisColor, basicSettings.getBackgroundColor());
    notePostProcessChange();
}

bool wxZovuDiridadaConfiguration::getCurrentWindowTypeAllowsMeasurements() const
{
    switch (currentWindowType) {
    case zovuDiridadaWidgetVirtual::analog:
    case zovuDiridadaWidgetVirtual::analog_connected:
    case zovuDiridadaWidgetVirtual::eye_diagram:
    case zovuDiridadaWidgetVirtual::fft:
    case zovuDiridadaWidgetVirtual::calculator:
    case zovuDiridadaWidgetVirtual::plugin:
    case zovuDiridadaWidgetVirtual::data_reduction:
        return true;
    default:
        return false;
    }
}

bool wxZovuDiridadaConfiguration::getCurrentWindowTypeAllowsStatistics() const
{
    return currentWindowType == zovuDiridadaWidgetVirtual::analog;
}

bool wxZovuDiridadaConfiguration::checkGuiOptionsChange(const cConfigData& other) const
{
    const wxSidebarWidgetConfiguration& mine = postProcessSettings.sidebarSettings;
    const wxSidebarWidgetConfiguration& theirs = other.postProcessSettings.sidebarSettings;
    return mine.toolbarStyle != theirs.toolbarStyle ||
           flagNotebookWithTabs != other.flagNotebookWithTabs ||
           mine.flagEnableToolbarResizing != theirs.flagEnableToolbarResizing ||
           mine.flagShowMenuBar != theirs.flagShowMenuBar;
}

void wxZovuDiridadaConfiguration::setDefaultGuiOptions()
{
    toolVisibilityFlags = {false, false, false, true, true, true, true, true, true, true};
    cConfigData::setDefaultGuiOptions();
}

std::string wxZovuDiridadaConfiguration::plotTypeToName(window_type type)
{
    switch (type) {
    case zovuDiridadaWidgetVirtual::analog_connected:
        return "connected";
    case zovuDiridadaWidgetVirtual::spreadsheet:
        return "spreadsheet";
    case zovuDiridadaWidgetVirtual::eye_diagram:
        return "eye diagram";
    case zovuDiridadaWidgetVirtual::fft:
        return "fft";
    case zovuDiridadaWidgetVirtual::auto_correlation:
        return "auto-correlation";
    case zovuDiridadaWidgetVirtual::cross_correlation:
        return "cross-correlation";
    case zovuDiridadaWidgetVirtual::convolution:
        return "convolution";
    case zovuDiridadaWidgetVirtual::psd:
        return "psd";
    case zovuDiridadaWidgetVirtual::analog_compare:
        return "compare";
    case zovuDiridadaWidgetVirtual::calculator:
        return "calculator";
    case zovuDiridadaWidgetVirtual::plugin:
        return "plugin";
    case zovuDiridadaWidgetVirtual::plot3d:
        return "plot3d";
    case zovuDiridadaWidgetVirtual::data_reduction:
        return "reduction";
    default:
        return "plot";
    }
}

bool wxZovuDiridadaConfiguration::checkIfPluginExportIsSelected(unsigned& index) const
{
    if (exportFileFormat < zovuDiridadaConfiguration::export_first_plugin ||
        exportFileFormat > zovuDiridadaConfiguration::export_last_plugin)
        return false;
    index = exportFileFormat - zovuDiridadaConfiguration::export_first_plugin;
    return true;
}

// ---- entry type 3 ---------------------------------------------------------------------------------

void wxZovuDiridadaConfiguration::serializedeserialize(qv3::cDataBaseSerializer& s)
{
    serdeser(s, autoReloadTimeInterval);
    serdeser(s, maxNbOfLastOpenedFiles);
    if (!s.serializing)
        clampMaxNbOfLastOpenedFiles();
    serdeser(s, lastOpenedFiles);
    serdeser(s, lastDirectory);
    serdeser(s, lastCommandFileDirectory);
    serdeser(s, lastExportAsImageDirectory);
    serdeser(s, keyBindings);
    serdeser(s, highlightLineWidthIncrease);
    serdeser(s, symbolSize);
    serdeser(s, scrollStep);
    serdeser(s, legendPosition);
    serdeser(s, flagShowToolTips);
    serdeser(s, flagShowXAxisZeroLine);
    serdeser(s, flagShowCoarseXAxisGrid);
    serdeser(s, flagShowFineXAxisGrid);
    serdeser(s, flagShowYAxisZeroLine);
    serdeser(s, flagShowCoarseYAxisGrid);
    serdeser(s, flagShowFineYAxisGrid);
    serdeser(s, flagShowSecondYAxisZeroLine);
    serdeser(s, flagShowCoarseSecondYAxisGrid);
    serdeser(s, flagShowFineSecondYAxisGrid);
    serdeser(s, flagUseHighlightLineColor);
    serdeser(s, flagSpare1);
    serdeser(s, flagSpare2);
    serdeser(s, flagSnapToExistingXValues);
    serdeser(s, flagUseZoomBoxToZoomOut);
    serdeser(s, flagMeasureDifferences);
    serdeser(s, rulerStyle);
    serdeser(s, flagNormalizeValues);
    serdeser(s, zoomFactor);
    serdeser(s, gridColor);
    serdeser(s, axisColor);
    serdeser(s, highlightColor);
    serdeser(s, browserFont);
    serdeser(s, legendFont);
    serdeser(s, axisFont);
    serdeser(s, spreadsheetFont);
    serdeser(s, annotationFont);
    serdeser(s, spareFont);
    serdeser(s, exportFileFormat);
    serdeser(s, exportFileName);
    serdeser(s, exportSeparator);
    serdeser(s, exportTextDelimiter);
    serdeser(s, flagExportInterpolate);
    serdeser(s, exportSpare);
    serdeser(s, flagExportOnlyInterval);
    serdeser(s, flagExportOnlySelected);
    serdeser(s, flagExportOnlyHighlighted);
    serdeser(s, flagExportOnlyVisible);
    serdeser(s, flagExportInvertRowsAndColumnsCsv);
    serdeser(s, flagExportInvertRowsAndColumnsHtml);
    serdeser(s, flagExportCommaDecimalSeparator);
    serdeser(s, exportPrecision);
    serdeser(s, exportRelativeError);
    serdeser(s, exportTimeScale);
    serdeser(s, exportLogicLowLevel);
    serdeser(s, exportLogicHighLevel);
    serdeser(s, exportLogicRiseFallTime);
    serdeser(s, plotComplexConversion);
    serdeser(s, flagReaderSpare);
    serdeser(s, flagConvertToFloat);
    serdeser(s, flagReaderExtraOption);
    serdeser(s, multiPlotMinimumWidth);
    serdeser(s, multiPlotMinimumHeight);
    serdeser(s, logFileLocation);
    basicSettings.serializedeserialize(s);
    defaultCurveStyle.serializedeserialize(s);
    frequencyCurveStyle.serializedeserialize(s);
    nDimensionalCurveStyle.serializedeserialize(s);
    digitalCurveStyle.serializedeserialize(s);
    flagRecordReachedNested = true;
    measurementSettings.serializedeserialize(s);
    postProcessSettings.serializedeserialize(s);
    calculatorSettings.serializedeserialize(s);
    serdeser(s, messageWindowVisibilityTimeInterval);
    serdeser(s, flagUnzoomWhenCurveIsAdded);
    serdeser(s, flagNotifyOnMouseEnter);
    serdeser(s, sweepValuesRelativeError);
    serdeser(s, flagAcceptSeveralSweepVariables);
    serdeser(s, spreadsheetComplexConversion);
    serdeser(s, flagUseExpanders);
    serdeser(s, flagExpandByDefault);
    serdeser(s, flagSplitComplexCurves);
    serdeser(s, floatingPointPrecision);
    serdeser(s, flagInvertRowsAndColumns);
    serdeser(s, flagRepeatValuesInExpander);
    serdeser(s, flagInterpolateMissingValues);
    serdeser(s, flagMeasurementsInvertGrid);
    serdeser(s, flagEyeDiagramMeasurementsInvertGrid);
    serdeser(s, flagStatisticsInvertGrid);
    serdeser(s, flagHighlightSelectedCurvesInBrowser);
    serdeser(s, browserSelectionType);
    serdeser(s, flagUseFullHierarchicalNames);
    serdeser(s, browserParameterType);
    serdeser(s, flagGenerateXmlForDragAndDrop);
    serdeser(s, platformIdInRecord);
    serdeser(s, sidebarWidth);
    serdeser(s, flagCommaDecimalSeparatorForDragAndDrop);
    serdeser(s, digitalDataRepresentation);
    serdeser(s, flagUseScaleFactorsInAnnotations);
    serdeser(s, dateFormat);
    serdeser(s, timeZoneType);
    serdeser(s, utcOffsetHours);
    serdeser(s, browserColorizationType);
    serdeser(s, colorizedLineWidthIncrease);
    serdeser(s, flagExportMatlabCompressed);
    serdeser(s, flagExportMatlabDouble);
    serdeser(s, exportMatlabNamesVariable);
    serdeser(s, exportMatlabUnitsVariable);
    serdeser(s, exportMatlabDataVariable);
    serdeser(s, mappingDialogRecentChoices);
    serdeser(s, cursorAnnotationAction);
    serdeser(s, cursorAnnotationNameAttributes);
}

void wxZovuDiridadaConfiguration::serialize(qv3::cDataBaseSerializer& serializer)
{
    serializer.serializing = true;
    platformIdInRecord = platformId;
    clampMaxNbOfLastOpenedFiles();
    serializedeserialize(serializer);
}

void wxZovuDiridadaConfiguration::deserialize(qv3::cDataBaseSerializer& serializer)
{
    serializer.serializing = false;
    serializedeserialize(serializer);
    storedPlatformId = platformIdInRecord;
    adjustForCustomerSpecializationType();
}
