// Options, editions and layout predicates of the control application.
#include "control/model/vcu_gui_flags.h"

#include "base/system/base_info_common.h"
#include "base/files/qv_config_file_dir.h"
#include "control/records/device_property.h"
#include "control/actions/vcu_page_contents.h"

namespace vcu
{

std::string gui_style_to_string(uint32_t style)
{
    switch (style) {
    case gui_style_reduced:
        return "Reduced";
    case gui_style_reduced_with_browser:
        return "Reduced with browser";
    case gui_style_complete:
        return "Complete";
    case gui_style_single_page:
        return "Single Page";
    default:
        return std::string();
    }
}

}  // namespace vcu

namespace vcuGuiMainData
{

namespace
{

// One row of the decision table: the answer of each switch that decides (-1: the switch
// is not consulted), then the answer per style 0 to 3.
struct cDecision
{
    int single;
    int kx;
    int brantel;
    int plenta;
    bool style[4];
};

// The first switch the row consults that is set decides; otherwise the style, where a
// style above 3 acts as 2.
bool decide(const cFlags& flags, const cDecision& row)
{
    if (row.single >= 0 && flags.flagSinglePageMode)
        return row.single != 0;
    if (row.kx >= 0 && flags.flagUsedInRuvexKx3Kx4Control)
        return row.kx != 0;
    if (row.brantel >= 0 && flags.flagUsedInBrantelControl)
        return row.brantel != 0;
    if (row.plenta >= 0 && flags.flagUsedInPlentaLvHv)
        return row.plenta != 0;
    return row.style[flags.guiStyle > 3 ? 2u : flags.guiStyle];
}

}  // namespace

cFlags::cFlags()
{
    setDefaults();
}

void cFlags::setDefaults()
{
    flagReconnectAutomatically = false;
    flagNeverReconnect = false;
    flagShowWaveformsInNewPage = false;
    flagShowVoltages = true;
    flagShowCurrents = false;
    flagShowTemperatures = false;
    flagShowPower = false;
    flagReserved = false;
    flagShowSymbols = false;
    flagConfirmWrites = true;
    userZoomTimeout = 20;
    autoZoomInterval = 300;
    guiStyle = vcu::gui_style_reduced;
    unitImeasLowVoltage = 0;
    unitIsetLowVoltage = 0;
    unitImeasHighVoltage = 1;
    unitIsetHighVoltage = 1;
    flagSimplifiedFlagView = true;
    flagOptimizeFrequentMeasurements = true;
    flagShowIsoftColumns = false;
    maxNumberOfMessages = 10000;
    updateTimerInterval = 500;
    communicationLogFile.clear();
    initSpreadsheetColumns();
    if (flagUsedInRuvexKx3Kx4Control) {
        flagShowSymbols = true;
        flagConfirmWrites = false;
    }
}

void cFlags::checkUpdateTimerInterval()
{
    if (updateTimerInterval < 500)
        updateTimerInterval = 500;
    else if (updateTimerInterval > 10000)
        updateTimerInterval = 10000;
}

void cFlags::initSpreadsheetColumns()
{
    spreadsheetColumnOrder.resize(vcu::column_count);
    for (int i = 0; i < vcu::column_count; ++i)
        spreadsheetColumnOrder[static_cast<size_t>(i)] = i;
    spreadsheetColumnVisible.assign(vcu::column_count, true);
    for (int hidden : {7, 8, 9, 13, 14, 15, 17, 18})
        spreadsheetColumnVisible[static_cast<size_t>(hidden)] = false;
}

void cFlags::repairSpreadsheetColumns()
{
    if (spreadsheetColumnVisible.size() < vcu::column_count ||
        spreadsheetColumnOrder.size() < vcu::column_count) {
        initSpreadsheetColumns();
    }
}

qv3::deviceProperty::property_type cFlags::getSpeadsheetColumnType(int column)
{
    return vcu::spreadsheet_column_type_to_device_property_type(column);
}

std::string cFlags::getSpeadsheetColumnLabel(int column)
{
    return qv3::cDeviceProperty::getTypeAsShortString(getSpeadsheetColumnType(column));
}

std::string cFlags::getEditionKey() const
{
    if (flagUsedInTmcDataLogger)
        return "data_logger";
    if (flagUsedInRuvexKx3Kx4Control)
        return "ruvex_kx3_kx4_control";
    if (flagUsedInPlentaLvHv)
        return "plenta_lv_hv";
    if (flagUsedInBrantelControl)
        return "brantel_amp_control";
    return "hv_control";
}

std::string cFlags::getEditionVendor() const
{
    if (!flagUsedInTmcDataLogger && flagUsedInRuvexKx3Kx4Control)
        return "ruvex-hv";
    return "Ostrel";
}

const char* cFlags::getEditionTitle() const
{
    if (flagUsedInTmcDataLogger)
        return "Ostrel - Data Logger";
    if (flagUsedInRuvexKx3Kx4Control)
        return "Ruvex KX3/KX4 Control";
    if (flagUsedInPlentaLvHv)
        return "Ostrel - Plenta LV | HV";
    if (flagUsedInBrantelControl)
        return "Brantel Amplifier Control";
    return "Ostrel - Plenta";
}

void cFlags::setExecutablePath()
{
    executablePath = qv3::cBaseInfoCommon::getExecutablePath();
}

const std::string& cFlags::getConfigFileName()
{
    if (settingsFilePath.empty()) {
        settingsFilePath =
            qv3::getConfigFileDirImpl(std::string(), getEditionVendor(), getEditionKey()) +
            getEditionKey() + "_conf.db";
    }
    return settingsFilePath;
}

// ---- layout predicates: the decision table ------------------------------------------


bool cFlags::checkUsesSingleDetailsPage() const
{
    return flagUsedInRuvexKx3Kx4Control || flagUsedInPlentaLvHv;
}

bool cFlags::checkIfReducedNotebookIsUsed() const
{
    return decide(*this, {1, 0, 0, 0, {true, true, false, true}});
}

bool cFlags::checkIfDeviceSettingsAreShownInDialog() const
{
    return decide(*this, {1, 0, 0, 0, {true, true, false, true}});
}

bool cFlags::checkIfConnectionPageIsShownInDialog() const
{
    return decide(*this, {1, 0, 0, 0, {true, true, false, true}});
}

bool cFlags::checkIfStatusIsShowInExtraWindow() const
{
    return decide(*this, {0, 0, -1, 0, {true, true, true, false}});
}

bool cFlags::checkShowNavigationButtons() const
{
    return false;
}

bool cFlags::checkIsSinglePageMode() const
{
    return decide(*this, {1, -1, -1, -1, {false, false, false, true}});
}

bool cFlags::checkIfMainToolbarIsUsed() const
{
    return decide(*this, {0, 1, 1, 1, {true, true, true, false}});
}

bool cFlags::checkIfBrowserIsUsed() const
{
    return decide(*this, {0, 0, 0, 1, {false, true, true, false}});
}

bool cFlags::checkIfWaveformViewerIsUsed() const
{
    return decide(*this, {0, 0, 0, 0, {false, false, true, false}});
}

bool cFlags::checkIfOnlyOverviewIsUsed() const
{
    return decide(*this, {1, 1, -1, 1, {true, false, false, true}});
}

bool cFlags::checkToolbarIsShowInDetailsPages() const
{
    return decide(*this, {1, 1, 1, 1, {false, false, true, true}});
}

bool cFlags::checkIfTopPanelIsUsed() const
{
    return decide(*this, {0, 0, 0, 0, {true, true, true, false}});
}

bool cFlags::checkIfStatusFlagsAreShownInDetailsPage() const
{
    // Its own order: the KX3/KX4 edition, then Plenta, then single-page mode.
    if (flagUsedInRuvexKx3Kx4Control)
        return true;
    if (flagUsedInPlentaLvHv)
        return false;
    if (flagSinglePageMode)
        return true;
    static constexpr bool style[4] = {false, false, false, true};
    return style[effectiveStyle()];
}

}  // namespace vcuGuiMainData
