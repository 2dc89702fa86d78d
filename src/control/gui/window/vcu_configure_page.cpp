// The preferences page ("Configuration" tab) and its property grid.
#include "control/gui/window/vcu_configure_page.h"

#include <utility>

#include "control/gui/dialogs/vcu_access_password_dialog.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_buffered_draw_context.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"
#include "gui/widgets/tree_grid/tree_grid_property_entry.h"

namespace
{

// The build's version stamp: year, month, day and build number.
constexpr int versionYear = 2020;
constexpr int versionMonth = 9;
constexpr int versionDay = 7;
constexpr int versionBuild = 27;

std::string twoDigits(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// The edition's title, by the data logger, KX3/KX4, Plenta and Brantel flags in this order.
std::string editionTitle(const vcuGuiMainData::cFlags& flags)
{
    if (flags.flagUsedInTmcDataLogger)
        return "Ostrel - Data Logger";
    if (flags.flagUsedInRuvexKx3Kx4Control)
        return "Ruvex KX3/KX4 Control";
    if (flags.flagUsedInPlentaLvHv)
        return "Ostrel - Plenta LV | HV";
    if (flags.flagUsedInBrantelControl)
        return "Brantel Amplifier Control";
    return "Ostrel - Plenta";
}

}  // namespace

// ---- the grid ----------------------------------------------------------------------------

cVcuConfigureTreeGrid::cVcuConfigureTreeGrid(gtkQvWidget* parent,
                                             wxTreeGridPropertiesConfiguration& settings,
                                             const vcuGuiMainData::cFlags& options,
                                             cVcuVirtual& callBack)
    : wxTreeGridProperties(parent, settings, *this), flags(options), page(callBack)
{
    setWidgetLabel("cVcuConfigureTreeGrid");
    for (uint32_t style = 0; style < 4; ++style)
        guiStyles.push_back(vcu::gui_style_to_string(style));
    lowVoltageUnits = {"A", "mA"};
    highVoltageUnits = {"A", "mA", "uA", "nA"};
    columnLabels[0] = editionTitle(flags) + " Configuration";
    versionText = std::to_string(versionYear) + "." + twoDigits(versionMonth) + "." +
                  twoDigits(versionDay) + " - " + std::to_string(versionBuild);
    configFileText = flags.getConfigFileName();
    createGrid();
}

cVcuConfigureTreeGrid::~cVcuConfigureTreeGrid() = default;

wxTreeGridPropertyEntry* cVcuConfigureTreeGrid::counted(wxTreeGridPropertyEntry* entry)
{
    rows.push_back(entry);
    ++rowCount;
    return entry;
}

void cVcuConfigureTreeGrid::createGrid()
{
    const bool kx = flags.flagUsedInRuvexKx3Kx4Control;
    const bool editionWithoutStyle =
        kx || flags.flagUsedInBrantelControl || flags.flagUsedInPlentaLvHv;
    counted(addProperty("Software version", versionText));
    counted(addProperty("Configuration File", configFileText));

    counted(addPropertyWithExpander("Startup", std::string()));
    automaticReconnectRow = rowCount;
    counted(addRefProperty("Automatically reconnect on startup", flags.flagReconnectAutomatically,
                           true));
    neverReconnectRow = rowCount;
    counted(addRefProperty("Never reconnect on startup", flags.flagNeverReconnect, true));
    finishedExpander();

    if (!editionWithoutStyle) {
        counted(addPropertyWithExpander("User Interface", std::string()));
        counted(addEnumProperty("Style", flags.guiStyle, guiStyles, true));
        finishedExpander();
    }

    counted(addPropertyWithExpander("Preferred Units", std::string()));
    counted(addEnumProperty("Unit for Iset (low voltage)", flags.unitIsetLowVoltage,
                            lowVoltageUnits, true));
    counted(addEnumProperty("Unit for Imeas (low voltage)", flags.unitImeasLowVoltage,
                            lowVoltageUnits, true));
    counted(addEnumProperty("Unit for Iset (high voltage)", flags.unitIsetHighVoltage,
                            highVoltageUnits, true));
    counted(addEnumProperty("Unit for Imeas (high voltage)", flags.unitImeasHighVoltage,
                            highVoltageUnits, true));
    finishedExpander();

    counted(addPropertyWithExpander("Behavior", std::string()));
    counted(addRefProperty("Show confirm dialog when writing", flags.flagConfirmWrites, true));
    counted(addRefProperty("Use simplified view for flags", flags.flagSimplifiedFlagView, true));
    counted(addRefProperty("Update timer interval [ms]", flags.updateTimerInterval, true));
    finishedExpander();

    if (flags.spreadsheetColumnVisible.size() < columnRowCount ||
        flags.spreadsheetColumnOrder.size() < columnRowCount)
        flags.initSpreadsheetColumns();
    counted(addPropertyWithExpander("Channel List Columns", std::string()));
    firstColumnRow = rowCount;
    for (unsigned i = 0; i < columnRowCount; ++i) {
        counted(addBoolVectorProperty(
            vcuGuiMainData::cFlags::getSpeadsheetColumnLabel(flags.spreadsheetColumnOrder[i]),
            flags.spreadsheetColumnVisible, i, true));
    }
    columnRowEnd = rowCount;
    finishedExpander();

    counted(addPropertyWithExpander("Waveform Viewer", std::string()));
    if (!editionWithoutStyle) {
        counted(addRefProperty("Show waveforms in newly created page",
                               flags.flagShowWaveformsInNewPage, true));
        counted(addRefProperty("Show voltages in plot", flags.flagShowVoltages, true));
        counted(addRefProperty("Show currents in plot", flags.flagShowCurrents, true));
    }
    counted(addRefProperty("Waveform viewer user zoom timeout [s]", flags.userZoomTimeout, true));
    counted(addRefProperty("Waveform viewer automatic zoom x-axis interval [s]",
                           flags.autoZoomInterval, true));
    counted(addRefProperty("Show symbols on curve points", flags.flagShowSymbols, true));
    finishedExpander();

    if (kx) {
        counted(addPropertyWithExpander("KX4/KX3", std::string()));
        counted(addRefProperty("Optimize for frequent measurements",
                               flags.flagOptimizeFrequentMeasurements, true));
        counted(
            addRefProperty("Show Isoft columns for KX4 devices", flags.flagShowIsoftColumns, true));
        finishedExpander();
    }

    counted(addPropertyWithExpander("Debug", std::string()));
    counted(addWriteFileNameOrEmptyProperty("Communication Log File", flags.communicationLogFile));
    finishedExpander();

    finishedAddingProperties();
    enableOrDisableProperties();
}

std::vector<std::string> cVcuConfigureTreeGrid::getRowNames() const
{
    std::vector<std::string> names;
    for (const wxTreeGridPropertyEntry* entry : rows)
        names.push_back(entry != nullptr ? entry->name : std::string());
    return names;
}

void cVcuConfigureTreeGrid::refresh()
{
    enableOrDisableProperties();
    dataChanged(true, false);
    initSpreadsheetColumnLabels();
}

void cVcuConfigureTreeGrid::getMainData(cVcuGuiMainData& data)
{
    hideTextEditor();
    static_cast<vcuGuiMainData::cFlags&>(data) = flags;
    data.checkUpdateTimerInterval();
    data.flagConfigurationChanged = true;
    data.curveData.lockAndSetFlagOptimizeFrequentMeasurements(
        data.flagOptimizeFrequentMeasurements);
    data.curveData.lockAndSetFlagShowIsoftColumns(data.flagShowIsoftColumns);
}

void cVcuConfigureTreeGrid::setMainData(const vcuGuiMainData::cFlags& options)
{
    hideTextEditor();
    flags = options;
    if (flags.spreadsheetColumnVisible.size() < columnRowCount ||
        flags.spreadsheetColumnOrder.size() < columnRowCount)
        flags.initSpreadsheetColumns();
    refresh();
}

void cVcuConfigureTreeGrid::setToDefaults()
{
    hideTextEditor();
    flags.setDefaults();
    refresh();
}

void cVcuConfigureTreeGrid::initSpreadsheetColumnLabels()
{
    for (unsigned i = 0; i < columnRowCount && firstColumnRow + i < rows.size(); ++i) {
        if (wxTreeGridPropertyEntry* entry = rows[firstColumnRow + i])
            entry->name =
                vcuGuiMainData::cFlags::getSpeadsheetColumnLabel(flags.spreadsheetColumnOrder[i]);
    }
    redraw(true, false);
}

void cVcuConfigureTreeGrid::enableOrDisableProperties()
{
    enableEntry(automaticReconnectRow, true);
    enableEntry(neverReconnectRow, true);
    if (flags.flagReconnectAutomatically)
        enableEntry(neverReconnectRow, false);
    if (flags.flagNeverReconnect)
        enableEntry(automaticReconnectRow, false);
}

bool cVcuConfigureTreeGrid::checkIsColumnRow(unsigned row) const
{
    return row >= firstColumnRow && row < columnRowEnd;
}

void cVcuConfigureTreeGrid::exchangeColumns(unsigned p, unsigned q)
{
    std::swap(flags.spreadsheetColumnOrder[p], flags.spreadsheetColumnOrder[q]);
    const bool shown = flags.spreadsheetColumnVisible[p];
    flags.spreadsheetColumnVisible[p] = flags.spreadsheetColumnVisible[q];
    flags.spreadsheetColumnVisible[q] = shown;
    initSpreadsheetColumnLabels();
    cVcuAction changed(7);
    page.vcuVirtualCallBack(changed);
    selectRow(firstColumnRow + q, true);
}

void cVcuConfigureTreeGrid::moveItemUp()
{
    if (!checkIsColumnRow(selectedRow) || selectedRow == firstColumnRow)
        return;
    const unsigned p = selectedRow - firstColumnRow;
    exchangeColumns(p, p - 1);
}

void cVcuConfigureTreeGrid::moveItemDown()
{
    if (!checkIsColumnRow(selectedRow) || selectedRow + 1 == columnRowEnd)
        return;
    const unsigned p = selectedRow - firstColumnRow;
    exchangeColumns(p, p + 1);
}

void cVcuConfigureTreeGrid::sendRowState()
{
    const bool column = checkIsColumnRow(selectedRow);
    cVcuAction state(28);
    state.setIntArgument(column && selectedRow != firstColumnRow ? 1 : 0, 0);
    state.setIntArgument(column && selectedRow + 1 != columnRowEnd ? 1 : 0, 1);
    page.vcuVirtualCallBack(state);
}

void cVcuConfigureTreeGrid::treeGridVirtualRowSelected(unsigned row, bool clearing)
{
    wxTreeGridProperties::treeGridVirtualRowSelected(row, clearing);
    selectedRow = row;
    sendRowState();
}

void cVcuConfigureTreeGrid::treeGridVirtualRowDeselected(unsigned row, bool clearing)
{
    wxTreeGridProperties::treeGridVirtualRowDeselected(row, clearing);
    selectedRow = 0;
    sendRowState();
}

void cVcuConfigureTreeGrid::treeGridVirtualElementSelected(unsigned, unsigned row, bool clearing)
{
    treeGridVirtualRowSelected(row, clearing);
}

void cVcuConfigureTreeGrid::treeGridVirtualElementDeselected(unsigned, unsigned row, bool clearing)
{
    treeGridVirtualRowDeselected(row, clearing);
}

void cVcuConfigureTreeGrid::treeGridPropertiesVirtualValueHasChanged()
{
    enableOrDisableProperties();
    cVcuAction changed(7);
    page.vcuVirtualCallBack(changed);
}

// ---- the page -----------------------------------------------------------------------------

cVcuConfigurePage::cVcuConfigurePage(gtkQvWidget* notebook, cVcuGuiMainData& data,
                                     cVcuVirtual& ownerCallBack)
    : gtkQvWidget(notebook, 0, 0, 1, 1, 0, qvSystemSettings::border_none, 0), guiData(data),
      owner(ownerCallBack)
{
    setWidgetLabel("cVcuConfigurePage");
    auto* sizer = new cQvBoxSizer(1, 2);
    sizer->setColIsGrowable(0, false);
    sizer->maxColPadding = 5;
    setBoxSizer(sizer);
    buttonBar = new cQvGtkBitmapButtonBar(this, false, false);
    buttonBar->pushButton(69, "Accept Changes", 10013);
    buttonBar->pushButton(58, "Cancel Changes", 10012);
    buttonBar->pushButton(90, "Set To Default Values", 10011);
    buttonBar->pushSeparator();
    buttonBar->pushButton(89, "Move Up", 10014);
    buttonBar->pushButton(86, "Move Down", 10015);
    // The access password of protected values is set here too; it is kept apart from the
    // options and saved at once by its dialog.
    buttonBar->pushSeparator();
    buttonBar->pushButton(87, "Access Password", commandAccessPassword);
    buttonBar->enableButton(10014, false);
    buttonBar->enableButton(10015, false);
    buttonBar->enableButton(10013, false);
    buttonBar->enableButton(10012, true);
    grid = new cVcuConfigureTreeGrid(this, gridSettings, guiData, *this);
    sizer->addManagedWidget(buttonBar);
    sizer->addManagedWidget(grid);
    registerEventHandlers(true, false, false, false, false, false);
}

cVcuConfigurePage::~cVcuConfigurePage()
{
    // The grid calls back into the page while it goes.
    destroyWidget();
    buttonBar = nullptr;
    grid = nullptr;
}

void cVcuConfigurePage::enableButtons(bool on)
{
    if (on != flagAcceptEnabled) {
        flagAcceptEnabled = on;
        buttonBar->enableButton(10013, on);
    }
    if (on)
        buttonBar->enableButton(10011, true);
    buttonBar->enableButton(10012, true);
}

bool cVcuConfigurePage::executeAction(cVcuAction& action)
{
    if (action.commandId != 87)
        return false;
    grid->setMainData(guiData);
    flagAcceptEnabled = false;
    buttonBar->enableButton(10013, false);
    buttonBar->enableButton(10012, true);
    return true;
}

bool cVcuConfigurePage::vcuVirtualCallBack(cVcuAction& action)
{
    switch (action.commandId) {
    case 7:
        enableButtons(true);
        return true;
    case 28:
        buttonBar->enableButton(10014, action.getIntArgument(0) != 0);
        buttonBar->enableButton(10015, action.getIntArgument(1) != 0);
        return true;
    default:
        return owner.vcuVirtualCallBack(action);
    }
}

void cVcuConfigurePage::closingSteps()
{
    flagAcceptEnabled = false;
    buttonBar->enableButton(10013, false);
    buttonBar->enableButton(10012, true);
    cVcuAction close(27);
    owner.vcuVirtualCallBack(close);
}

void cVcuConfigurePage::on_commandEvent(long id)
{
    switch (id) {
    case 10013: {
        grid->getMainData(guiData);
        cVcuAction changed(8);
        owner.vcuVirtualCallBack(changed);
        closingSteps();
        break;
    }
    case 10012:
        grid->setMainData(guiData);
        closingSteps();
        break;
    case 10011:
        enableButtons(true);
        buttonBar->enableButton(10011, false);
        grid->setToDefaults();
        break;
    case 10014:
        grid->moveItemUp();
        break;
    case 10015:
        grid->moveItemDown();
        break;
    case commandAccessPassword:
        showGenericDialogModal(new cVcuAccessPasswordDialog(this, guiData));
        break;
    default:
        break;
    }
}

void cVcuConfigurePage::on_display()
{
    if (!flagRedrawRequired) {
        drawBufferedBitmap();
        return;
    }
    gtkQvBufferedDrawContext dc(this, false);
    dc.initWithBackgroundColour(bgStyle, getWidgetBackgroundColour());
}
