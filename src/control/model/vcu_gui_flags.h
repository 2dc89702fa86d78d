// vcuGuiMainData::cFlags: the options of the control application (edition, GUI style,
// update interval, channel-list columns, plot and unit options, confirmations, reconnect
// mode) and the layout predicates derived from edition and style; control application
// model.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "control/records/device_property_types.h"
#include "control/records/write_data_options.h"

namespace vcu
{

// GUI styles; stored in the GUI settings record.
enum gui_style_type : uint32_t
{
    gui_style_reduced = 0,
    gui_style_reduced_with_browser = 1,
    gui_style_complete = 2,
    gui_style_single_page = 3,
};
// "Reduced", "Reduced with browser", "Complete", "Single Page"; "" for other values.
std::string gui_style_to_string(uint32_t style);

}  // namespace vcu

namespace vcuGuiMainData
{

// A plain value record, read and written on the GUI thread only. Layout code asks the
// predicates and never tests the edition or the style itself.
class cFlags
{
public:
    // Strings empty, no edition, the option defaults and the default columns.
    cFlags();

    // Resets the persisted options to their defaults (the KX3/KX4 edition then shows
    // symbols and writes without confirmation). Edition flags, the unpersisted switches,
    // both cached strings and flagConfigurationChanged stay.
    void setDefaults();
    // Clamps updateTimerInterval to 500..10000 ms.
    void checkUpdateTimerInterval();
    // Order 0..20, every column shown but 7, 8, 9, 13, 14, 15, 17 and 18.
    void initSpreadsheetColumns();
    // Both column vectors back to the defaults when either holds fewer than 21 entries.
    void repairSpreadsheetColumns();
    // The device property type of a column kind, and its short name.
    static qv3::deviceProperty::property_type getSpeadsheetColumnType(int column);
    static std::string getSpeadsheetColumnLabel(int column);

    // The edition key ("plenta_lv_hv", ...) and the vendor word of the configuration
    // folder, by the first edition flag set.
    std::string getEditionKey() const;
    std::string getEditionVendor() const;
    // The edition's title (window title, data-log heading), by the first edition flag set.
    const char* getEditionTitle() const;
    // The running program's path (the base library's /proc answer).
    void setExecutablePath();
    // The configuration file: the per-user configuration folder of the edition's vendor
    // word, the edition key and "_conf.db". Computed once and cached, so the edition must
    // be fixed before the first call.
    const std::string& getConfigFileName();

    // ---- layout predicates -----------------------------------------------------------
    bool checkUsesSingleDetailsPage() const;
    bool checkIfReducedNotebookIsUsed() const;
    bool checkIfDeviceSettingsAreShownInDialog() const;
    bool checkIfConnectionPageIsShownInDialog() const;
    bool checkIfStatusIsShowInExtraWindow() const;
    bool checkShowNavigationButtons() const;
    bool checkIsSinglePageMode() const;
    bool checkIfMainToolbarIsUsed() const;
    bool checkIfBrowserIsUsed() const;
    bool checkIfWaveformViewerIsUsed() const;
    bool checkIfOnlyOverviewIsUsed() const;
    bool checkToolbarIsShowInDetailsPages() const;
    bool checkIfTopPanelIsUsed() const;
    bool checkIfStatusFlagsAreShownInDetailsPage() const;

    std::string settingsFilePath;
    std::string executablePath;
    bool flagSinglePageMode = false;
    bool flagUsedInTmcDataLogger = false;
    bool flagAlternativeFlagTable = false;
    bool flagUsedInRuvexKx3Kx4Control = false;
    bool flagUsedInPlentaLvHv = false;
    bool flagUsedInBrantelControl = false;
    bool flagExtendedTools = false;
    bool flagConfigurationChanged = false;
    bool flagReconnectAutomatically = false;
    bool flagNeverReconnect = false;
    bool flagShowWaveformsInNewPage = false;
    bool flagShowVoltages = true;
    bool flagShowCurrents = false;
    bool flagShowTemperatures = false;
    bool flagShowPower = false;
    bool flagReserved = false;
    bool flagShowSymbols = false;
    bool flagConfirmWrites = true;
    double userZoomTimeout = 20;    // seconds
    double autoZoomInterval = 300;  // seconds
    uint32_t guiStyle = vcu::gui_style_reduced;
    uint32_t updateTimerInterval = 500;  // milliseconds, 500 to 10000
    // Current units: 0 "A", 1 "mA", 2 "uA", 3 "nA".
    uint32_t unitImeasLowVoltage = 0;
    uint32_t unitIsetLowVoltage = 0;
    uint32_t unitImeasHighVoltage = 1;
    uint32_t unitIsetHighVoltage = 1;
    bool flagSimplifiedFlagView = true;
    bool flagOptimizeFrequentMeasurements = true;
    bool flagShowIsoftColumns = false;
    std::vector<bool> spreadsheetColumnVisible;   // by position, 21 entries
    std::vector<int32_t> spreadsheetColumnOrder;  // column kind by position, 21 entries
    uint32_t maxNumberOfMessages = 10000;
    std::string communicationLogFile;  // empty: no communication log
    // Passed unchanged with every write to a serial, CAN or network-serial driver.
    qv3::device::cWriteDataOptions writeDataOptions;

private:
    // The style column of the decision table: a style above 3 acts as 2.
    uint32_t effectiveStyle() const { return guiStyle > 3 ? 2u : guiStyle; }
};

}  // namespace vcuGuiMainData
