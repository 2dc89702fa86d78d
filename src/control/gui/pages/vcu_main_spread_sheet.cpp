// The channel spreadsheet: levels and rows, the model's texts, colours and cell kinds.
#include "control/gui/pages/vcu_main_spread_sheet.h"
#include "control/gui/pages/vcu_page_rows.h"

#include "control/core/device.h"
#include "control/records/device_property.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_bitmap.h"
#include "gui/widgets/base_widget/core/qv_global_event_timer.h"

namespace
{

using vcuPageRows::unsetIndex;
using vcuPageRows::checkRowIndexIsSet;

using qv3::cDeviceProperty;
using qv3::deviceProperty::property_type;
using qv3::deviceProperty::property_unit_type;


bool checkIsCurrentSetType(int type)
{
    return type == 223 || type == 627 || type == 629 || type == 631;
}

// Devices whose items are grouped in modules: SNMP crates, CAN connections, SCPI devices
// and the single-module serial families. Others list their channels directly.
bool checkGroupedInModules(const qv3::cDevice& device)
{
    const unsigned type = device.interfaceType;
    if (device.checkIsSnmpInterface() || device.checkIsSerialSnmpInterface() ||
        device.checkIsCanInterface() || device.checkIsSerialNetworkInterface())
        return true;
    return device.checkIsSerialInterface() && type != vcu::interface_serial_kt24;
}

}  // namespace

cVcuMainSpreadSheet::cVcuMainSpreadSheet(gtkQvWidget* parent, cVcuGuiMainData& data,
                                         cVcuVirtual& ownerCallBack, vcu::vcu_page_type pageType)
    : wxTreeGridImpl(parent, *this, 0, 0, 100, 100), guiData(data), owner(ownerCallBack),
      treeOptions(vcuGuiMainData::makeDefaultTreeOptions())
{
    setWidgetLabel("cVcuMainSpreadSheet");
    multipleSelection = false;
    modelRowLabels = true;
    rowSuppression = false;
    columnsCanBeRemoved = true;
    editOnClick = true;
    outerFrame = true;
    hideEditorOnDataChanged = false;
    rowDragThreshold = 5;
    definePageType(pageType);
    defineUnits();
    dataChanged(false, false);
}

cVcuMainSpreadSheet::~cVcuMainSpreadSheet() = default;

// ---- broadcast actions -----------------------------------------------------------------

bool cVcuMainSpreadSheet::executeAction(cVcuAction& action)
{
    const auto argument = [&action](size_t i) {
        return static_cast<unsigned>(action.getIntArgument(i));
    };
    switch (action.commandId) {
    case 80:
        clearRowData();
        dataChanged(false, false);
        return false;
    case 82:
        configurationChanged();
        return false;
    case 115:
        showSystemOverview();
        updateMenuActivation();
        return false;
    case 117:
        return rows.empty() && pageContents.pageType != vcu::page_system;
    case 301:
        checkForUpdates();
        return true;
    case 304:
    case 308:
        showLevel(vcu::page_crate, argument(0), unsetIndex, unsetIndex);
        return false;
    case 305:
        showLevel(vcu::page_module, argument(0), argument(1), unsetIndex);
        return false;
    case 306:
        showLevel(vcu::page_channel, argument(0), argument(1), argument(2));
        return false;
    case 359:
        if (argument(0) == pageContents.crate) {
            definePageType(pageContents.pageType);
            clearRowData();
            dataChanged(false, false);
            guiData.clearDeviceForMenuActivation();
            vcuVirtualCallBack(283u);
        } else if (pageContents.pageType == vcu::page_system) {
            showSystemOverview();
            updateMenuActivation();
        }
        return false;
    case 373:
        if (selectedRow < rows.size())
            action.properties.push_back(rows[selectedRow].item);
        return true;
    case 380: {
        int64_t width = 0;
        if (!action.getIntArgument(width, 0))
            return false;
        flagApplyingRowHeaderWidth = true;
        rowHeaderWidth = static_cast<int>(width);
        resizeWindows();
        redraw(true, true);
        flagApplyingRowHeaderWidth = false;
        return false;
    }
    case 187:
        saveProfile();
        return true;
    case 188:
        restoreProfile();
        return true;
    default:
        return false;
    }
}

void cVcuMainSpreadSheet::showLevel(vcu::vcu_page_type type, unsigned deviceId, unsigned module,
                                    unsigned channel)
{
    definePageType(type);
    pageContents.crate = deviceId;
    if (type != vcu::page_crate)
        pageContents.module = module;
    if (type == vcu::page_channel)
        pageContents.channel = channel;
    clearRowData();
    bool appended = false;
    if (type == vcu::page_crate)
        appended = appendCrate(guiData.findCrate(deviceId));
    else if (type == vcu::page_module)
        appended = appendSlot(guiData.findCrate(deviceId), deviceId, module);
    else
        appended = appendChannel(deviceId, module, channel);
    if (!appended) {
        if (type != vcu::page_channel)
            clearRowData();
        appendEmptyChannel("Channel");
    }
    removeEmptyColumns();
    if (numberOfColumns == 0)
        clearRowData();
    dataChanged(false, false);
    updateMenuActivation();
}

void cVcuMainSpreadSheet::updateMenuActivation()
{
    guiData.clearDeviceForMenuActivation();
    if (!guiData.checkIfOnlyOverviewIsUsed() && !rows.empty())
        guiData.menuActivationDevice = rows.front().item;
    vcuVirtualCallBack(283u);
}

bool cVcuMainSpreadSheet::vcuVirtualCallBack(cVcuAction& action)
{
    return owner.vcuVirtualCallBack(action);
}

// ---- levels and rows -----------------------------------------------------------------

void cVcuMainSpreadSheet::definePageType(vcu::vcu_page_type type)
{
    pageContents.clear();
    flagLowVoltageRows = false;
    flagHighVoltageRows = false;
    numberOfColumns = 6;
    pageContents.pageType = type;
    clearSelection();
    selectedRow = unsetIndex;
    if (type >= vcu::page_system && type <= vcu::page_channel) {
        appendEmptyChannel("Channel");
        numberOfColumns = static_cast<unsigned>(rows.back().cells.size());
    }
}

void cVcuMainSpreadSheet::clearRowData()
{
    rows.clear();
    selectedRow = unsetIndex;
}

void cVcuMainSpreadSheet::update()
{
    dataChanged(false, false);
}

void cVcuMainSpreadSheet::initializeDataVector(std::vector<cDeviceProperty>& cells,
                                               unsigned deviceId, unsigned module, unsigned channel)
{
    cells.clear();
    guiData.repairSpreadsheetColumns();
    for (size_t position = 0; position < vcu::column_count; ++position) {
        if (!guiData.spreadsheetColumnVisible[position])
            continue;
        cDeviceProperty cell;
        cell.type = vcu::spreadsheet_column_type_to_device_property_type(
            guiData.spreadsheetColumnOrder[position]);
        cells.push_back(cell);
    }
    for (cDeviceProperty& cell : cells) {
        cell.flagWritable = false;
        cell.deviceId = static_cast<int>(deviceId);
        cell.moduleIndex = static_cast<int>(module);
        cell.channelIndex = static_cast<int>(channel);
        if (channel > 99999u) {
            cell.dataType = cell.type == qv3::deviceProperty::type_status_badge
                                ? qv3::deviceProperty::data_text
                                : qv3::deviceProperty::data_float;
        }
        cell.defineUnit();
    }
}

vcuMainTreeGrid::cChannel& cVcuMainSpreadSheet::appendEmptyChannel(const std::string& label)
{
    vcuMainTreeGrid::cChannel row;
    row.item.clear();
    row.item.type = qv3::deviceProperty::type_channel;
    row.item.name = label;
    initializeDataVector(row.cells, unsetIndex, unsetIndex, unsetIndex);
    rows.push_back(std::move(row));
    return rows.back();
}

bool cVcuMainSpreadSheet::appendChannel(unsigned deviceId, unsigned module, unsigned channel)
{
    qv3::cDevice* device = guiData.findCrate(deviceId);
    if (device == nullptr)
        return false;
    vcuMainTreeGrid::cChannel row;
    row.item.clear();
    row.item.type = qv3::deviceProperty::type_channel;
    row.item.deviceId = static_cast<int>(deviceId);
    row.item.moduleIndex = static_cast<int>(module);
    row.item.channelIndex = static_cast<int>(channel);
    row.device = device;
    if (!device->deviceVirtualUpdateData(row.item))
        return false;
    row.item.flagRefresh = false;
    device->deviceVirtualCheckForUpdates(row.structureCounter, row.valueCounter);
    row.hardwareKind = device->deviceVirtualGetHardwareType(row.item);
    initializeDataVector(row.cells, deviceId, module, channel);
    device->deviceVirtualUpdateData(row.cells);
    for (cDeviceProperty& cell : row.cells) {
        cell.flagRefresh = false;
        const property_unit_type unit = currentUnitOf(row, cell);
        if (unit != qv3::deviceProperty::unit_none)
            cell.unit = unit;
    }
    if (row.hardwareKind == 1)
        flagLowVoltageRows = true;
    else
        flagHighVoltageRows = true;
    rows.push_back(std::move(row));
    return true;
}

bool cVcuMainSpreadSheet::appendSlot(qv3::cDevice* device, unsigned deviceId, unsigned module)
{
    if (device == nullptr || module > 9999u)
        return false;
    cDeviceProperty request;
    request.type = qv3::deviceProperty::type_module_slot;
    request.deviceId = static_cast<int>(deviceId);
    request.moduleIndex = static_cast<int>(module);
    if (!device->deviceVirtualUpdateData(request))
        return false;
    appendItemRow(*device, request, qv3::deviceProperty::type_module, deviceId,
                  static_cast<int>(module));
    return appendSlotImpl(deviceId, module);
}

bool cVcuMainSpreadSheet::appendSlotImpl(unsigned deviceId, unsigned module)
{
    qv3::cDevice* device = guiData.findCrate(deviceId);
    if (device == nullptr)
        return false;
    cDeviceProperty request;
    request.type = qv3::deviceProperty::type_module_channels;
    request.deviceId = static_cast<int>(deviceId);
    request.moduleIndex = static_cast<int>(module);
    std::vector<cDeviceProperty> channels;
    device->deviceVirtualGenerateDataTree(request, channels, treeOptions);
    for (const cDeviceProperty& channel : channels)
        appendChannel(deviceId, module, static_cast<unsigned>(channel.channelIndex));
    return true;
}

bool cVcuMainSpreadSheet::appendCrate(qv3::cDevice* device)
{
    if (device == nullptr)
        return false;
    const unsigned deviceId = device->deviceId;
    cDeviceProperty request;
    request.type = qv3::deviceProperty::type_crate;
    request.deviceId = static_cast<int>(deviceId);
    if (!device->deviceVirtualUpdateData(request))
        return false;
    property_type type = qv3::deviceProperty::type_crate;
    if (device->checkIsSerialInterface() || device->checkIsSerialNetworkInterface())
        type = qv3::deviceProperty::type_serial_device;
    else if (device->checkIsCanInterface())
        type = qv3::deviceProperty::type_can_connection;
    appendItemRow(*device, request, type, deviceId, -1);
    return appendCrateImpl(deviceId);
}

void cVcuMainSpreadSheet::appendItemRow(qv3::cDevice& device, const cDeviceProperty& answer,
                                        property_type type, unsigned deviceId, int module)
{
    vcuMainTreeGrid::cChannel& row = appendEmptyChannel(answer.name);
    row.device = &device;
    row.item.deviceId = static_cast<int>(deviceId);
    row.item.moduleIndex = module;
    row.item.channelIndex = -1;
    for (cDeviceProperty& cell : row.cells) {
        cell.deviceId = static_cast<int>(deviceId);
        cell.moduleIndex = module;
        cell.channelIndex = -1;
    }
    row.item.type = type;
    row.item.status = answer.status;
    device.deviceVirtualDefineSpreadsheetRow(row.item, row.cells);
    device.deviceVirtualCheckForUpdates(row.structureCounter, row.valueCounter);
    row.hardwareKind = device.deviceVirtualGetHardwareType(row.item);
}

bool cVcuMainSpreadSheet::appendCrateImpl(unsigned deviceId)
{
    qv3::cDevice* device = guiData.findCrate(deviceId);
    if (device == nullptr)
        return false;
    if (!checkGroupedInModules(*device))
        return appendSlotImpl(deviceId, unsetIndex);
    cDeviceProperty request;
    request.type = qv3::deviceProperty::type_modules;
    request.deviceId = static_cast<int>(deviceId);
    std::vector<cDeviceProperty> modules;
    device->deviceVirtualGenerateDataTree(request, modules, treeOptions);
    for (const cDeviceProperty& module : modules)
        appendSlot(device, deviceId, static_cast<unsigned>(module.moduleIndex));
    return true;
}

bool cVcuMainSpreadSheet::appendAllCrates()
{
    bool any = false;
    for (qv3::cDevice* device : guiData.managedDevices)
        any = appendCrate(device) || any;
    return any;
}

void cVcuMainSpreadSheet::showSystemOverview()
{
    definePageType(vcu::page_system);
    clearRowData();
    {
        vcuMainTreeGrid::cChannel& system =
            appendEmptyChannel(cDeviceProperty::getTypeAsString(23));
        system.item.type = qv3::deviceProperty::type_system;
        for (qv3::cDevice* device : guiData.managedDevices)
            device->deviceVirtualDefineSpreadsheetRow(system.item, system.cells);
    }
    if (guiData.managedDevices.empty() || !appendAllCrates()) {
        clearRowData();
        appendEmptyChannel("Channel");
    }
    removeEmptyColumns();
    if (numberOfColumns == 0)
        clearRowData();
    dataChanged(false, false);
}

void cVcuMainSpreadSheet::removeEmptyColumns()
{
    numberOfColumns = 6;
    if (rows.empty())
        return;
    const size_t width = rows.front().cells.size();
    std::vector<bool> keep(width, false);
    for (const vcuMainTreeGrid::cChannel& row : rows) {
        if (!checkRowIndexIsSet(row.item.channelIndex))
            continue;
        for (size_t i = 0; i < width && i < row.cells.size(); ++i) {
            if (row.cells[i].dataType != qv3::deviceProperty::data_none)
                keep[i] = true;
        }
    }
    for (vcuMainTreeGrid::cChannel& row : rows) {
        std::vector<cDeviceProperty> kept;
        for (size_t i = 0; i < row.cells.size(); ++i) {
            if (i < width && keep[i])
                kept.push_back(std::move(row.cells[i]));
        }
        row.cells = std::move(kept);
    }
    unsigned count = 0;
    for (bool k : keep)
        count += k ? 1 : 0;
    numberOfColumns = count;
}

void cVcuMainSpreadSheet::checkForUpdates()
{
    bool structureChanged = rows.empty();
    bool valuesChanged = false;
    for (vcuMainTreeGrid::cChannel& row : rows)
        valuesChanged = row.checkForUpdates(structureChanged) || valuesChanged;
    if (structureChanged) {
        cVcuAction action(0);
        switch (pageContents.pageType) {
        case vcu::page_system:
        case vcu::page_crate:
        case vcu::page_module:
        case vcu::page_channel:
            pageContents.convertToShowDetailsAction(action);
            executeAction(action);
            break;
        default:
            break;
        }
    } else if (valuesChanged) {
        dataChanged(false, false);
    }
}

void cVcuMainSpreadSheet::configurationChanged()
{
    defineUnits();
    cVcuAction action(0);
    pageContents.convertToShowDetailsAction(action);
    clearRowData();
    executeAction(action);
    treeGridInternalRestoreColumnOrder();
}

property_unit_type cVcuMainSpreadSheet::unitOfOption(unsigned option)
{
    switch (option) {
    case 1:
        return qv3::deviceProperty::unit_mA;
    case 2:
        return qv3::deviceProperty::unit_uA;
    case 3:
        return qv3::deviceProperty::unit_nA;
    default:
        return qv3::deviceProperty::unit_A;
    }
}

void cVcuMainSpreadSheet::defineUnits()
{
    unitIsetLowVoltage = unitOfOption(guiData.unitIsetLowVoltage);
    unitImeasLowVoltage = unitOfOption(guiData.unitImeasLowVoltage);
    unitIsetHighVoltage = unitOfOption(guiData.unitIsetHighVoltage);
    unitImeasHighVoltage = unitOfOption(guiData.unitImeasHighVoltage);
}

property_unit_type cVcuMainSpreadSheet::currentUnitOf(const vcuMainTreeGrid::cChannel& row,
                                                      const cDeviceProperty& cell) const
{
    const bool lowVoltage = row.hardwareKind == 1;
    const int type = cell.type;
    if (type == qv3::deviceProperty::type_imeas)
        return lowVoltage ? unitImeasLowVoltage : unitImeasHighVoltage;
    if (checkIsCurrentSetType(type))
        return lowVoltage ? unitIsetLowVoltage : unitIsetHighVoltage;
    if (type == qv3::deviceProperty::type_isoft)
        return cell.unit;
    return qv3::deviceProperty::unit_none;
}

property_unit_type cVcuMainSpreadSheet::getUnit(unsigned row, unsigned cell) const
{
    if (row >= rows.size() || cell >= rows[row].cells.size())
        return qv3::deviceProperty::unit_none;
    return currentUnitOf(rows[row], rows[row].cells[cell]);
}

void cVcuMainSpreadSheet::refreshCell(vcuMainTreeGrid::cChannel& row, cDeviceProperty& cell)
{
    if (!cell.flagRefresh || row.device == nullptr)
        return;
    // The refresh that fills the cell clears its mark: later paints read the cached value
    // until the device reports new values.
    if (row.device->deviceVirtualUpdateData(cell))
        cell.flagRefresh = false;
}

// ---- the model: counts, labels, texts ---------------------------------------------------

unsigned cVcuMainSpreadSheet::treeGridVirtualGetNumberOfColumns() const
{
    return numberOfColumns;
}

unsigned cVcuMainSpreadSheet::treeGridVirtualGetNumberOfRows() const
{
    return static_cast<unsigned>(rows.size());
}

qv3::cQvString cVcuMainSpreadSheet::treeGridVirtualGetColHeaderLabel(unsigned column) const
{
    for (const vcuMainTreeGrid::cChannel& row : rows) {
        if (column >= row.cells.size() || row.cells[column].type == qv3::deviceProperty::type_none)
            continue;
        const cDeviceProperty& cell = row.cells[column];
        const int type = cell.type;
        const std::string name = cDeviceProperty::getTypeAsShortString(type);
        if (type == qv3::deviceProperty::type_imeas || checkIsCurrentSetType(type)) {
            if (checkIsMixedPage())
                return name;
            const bool imeas = type == qv3::deviceProperty::type_imeas;
            const property_unit_type unit =
                flagLowVoltageRows ? (imeas ? unitImeasLowVoltage : unitIsetLowVoltage)
                                   : (imeas ? unitImeasHighVoltage : unitIsetHighVoltage);
            return name + cDeviceProperty::getUnitAsString(unit, true);
        }
        return name + cDeviceProperty::getUnitAsString(cell.unit, true);
    }
    return qv3::cQvString();
}

qv3::cQvString cVcuMainSpreadSheet::treeGridVirtualGetColHeaderToolTip(unsigned column) const
{
    const cDeviceProperty* first = nullptr;
    for (const vcuMainTreeGrid::cChannel& row : rows) {
        if (column >= row.cells.size())
            continue;
        const cDeviceProperty& cell = row.cells[column];
        if (first == nullptr)
            first = &cell;
        const std::string description = cell.getDescription();
        if (!description.empty())
            return description;
    }
    if (first == nullptr)
        return qv3::cQvString();
    const std::string longName = first->getTypeAsString();
    if (longName == first->getTypeAsShortString())
        return qv3::cQvString();
    return longName;
}

qv3::cQvString cVcuMainSpreadSheet::treeGridVirtualGetValue(unsigned column, unsigned rowIndex)
{
    if (rowIndex >= rows.size() || column >= rows[rowIndex].cells.size())
        return "-";
    vcuMainTreeGrid::cChannel& row = rows[rowIndex];
    cDeviceProperty& cell = row.cells[column];
    property_unit_type unit = currentUnitOf(row, cell);
    const char* levelText = nullptr;
    switch (static_cast<int>(row.item.type)) {
    case 23:
        levelText = "<system>";
        break;
    case 29:
        levelText = "<crate>";
        break;
    case 36:
        levelText = "<connection>";
        break;
    case 38:
        levelText = "<module>";
        break;
    case 41: {
        refreshCell(row, cell);
        unit = currentUnitOf(row, cell);
        if (unit != qv3::deviceProperty::unit_none)
            cell.unit = unit;
        // The value text carries its unit already (also on a page of mixed voltage
        // classes, where the column header has none).
        const std::string text = cell.getValueAsString(true, false);
        return text.empty() ? std::string("-") : text;
    }
    default:
        return "-";
    }
    if (!cell.flagWritable)
        return "-";
    std::string text = levelText;
    if (checkIsMixedPage() && unit != qv3::deviceProperty::unit_none)
        text += cDeviceProperty::getUnitAsString(unit, true);
    return text;
}

qv3::cQvString cVcuMainSpreadSheet::treeGridVirtualGetRowHeaderLabel(unsigned row)
{
    if (row >= rows.size())
        return qv3::cQvString();
    return rows[row].item.name;
}

int cVcuMainSpreadSheet::treeGridVirtualGetRowHeaderLabelOffset(unsigned row)
{
    if (row >= rows.size() || vcu::cPageContents::checkIndexIsSet(pageContents.channel))
        return 0;
    const cDeviceProperty& item = rows[row].item;
    int offset = static_cast<unsigned>(item.channelIndex) < 10000u ? 10 : 0;
    if (pageContents.module > 99999u && checkRowIndexIsSet(item.moduleIndex))
        offset += 10;
    return offset;
}

gtkQvBitmap* cVcuMainSpreadSheet::treeGridVirtualGetRowHeaderBitmap(unsigned rowIndex)
{
    if (rowIndex >= rows.size())
        return nullptr;
    vcuMainTreeGrid::cChannel& row = rows[rowIndex];
    if (row.item.flagRefresh && row.device != nullptr) {
        if (row.device->deviceVirtualUpdateData(row.item))
            row.item.flagRefresh = false;
    }
    const unsigned icon = static_cast<unsigned>(row.item.status);
    if (icon >= guiData.rowImages.size())
        return nullptr;
    return guiData.rowImages[icon].get();
}

qv3::cQvString cVcuMainSpreadSheet::treeGridVirtualGetRowHeaderToolTip(unsigned row) const
{
    if (row >= rows.size() || rows[row].device == nullptr)
        return qv3::cQvString();
    return rows[row].device->deviceVirtualGenerateToolTip(rows[row].item, treeOptions);
}

treeGridVirtual::data_type cVcuMainSpreadSheet::treeGridVirtualGetColType(unsigned column) const
{
    if (!rows.empty() && column < rows.back().cells.size() &&
        rows.back().cells[column].checkIsFlag()) {
        return treeGridVirtual::data_per_cell;
    }
    return treeGridVirtual::data_text;
}

treeGridVirtual::data_type cVcuMainSpreadSheet::treeGridVirtualGetCellDataType(unsigned column,
                                                                               unsigned row)
{
    if (row >= rows.size() || column >= rows[row].cells.size())
        return treeGridVirtual::data_text;
    const cDeviceProperty& cell = rows[row].cells[column];
    if (cell.checkIsFlag() && static_cast<unsigned>(rows[row].item.channelIndex) <= 9999u)
        return treeGridVirtual::data_bool;
    if (cell.checkIsEnum())
        return treeGridVirtual::data_enumeration;
    return treeGridVirtual::data_text;
}

bool cVcuMainSpreadSheet::treeGridVirtualGetBooleanValue(unsigned column, unsigned rowIndex)
{
    if (rowIndex >= rows.size() || column >= rows[rowIndex].cells.size())
        return false;
    vcuMainTreeGrid::cChannel& row = rows[rowIndex];
    cDeviceProperty& cell = row.cells[column];
    if (!cell.checkIsFlag())
        return false;
    refreshCell(row, cell);
    return cell.getBoolValue();
}

void cVcuMainSpreadSheet::treeGridVirtualGetEnumValues(unsigned column, unsigned row,
                                                       std::vector<qv3::cQvString>& texts,
                                                       std::vector<bool>& enabled)
{
    texts.clear();
    if (row >= rows.size() || column >= rows[row].cells.size())
        return;
    const cDeviceProperty& cell = rows[row].cells[column];
    if (!cell.checkIsEnum())
        return;
    if (rows[row].device != nullptr) {
        std::vector<std::string> names;
        rows[row].device->deviceVirtualGetEnumValues(cell, names, enabled);
        texts.assign(names.begin(), names.end());
        return;
    }
    if (cell.type == qv3::deviceProperty::type_on_off &&
        rows[row].item.type == qv3::deviceProperty::type_system) {
        texts.push_back("Switch channels off for entrire system");
        texts.push_back("Switch channels on for entrire system");
    }
}

bool cVcuMainSpreadSheet::treeGridVirtualIsEditable(unsigned column, unsigned row)
{
    if (row >= rows.size() || column >= rows[row].cells.size())
        return false;
    if (rows[row].item.type == qv3::deviceProperty::type_serial_device)
        return false;
    return rows[row].cells[column].flagWritable;
}

bool cVcuMainSpreadSheet::treeGridVirtualGetCellColours(unsigned column, unsigned rowIndex,
                                                        bool selected, unsigned& text,
                                                        unsigned& background)
{
    if (selected || rowIndex >= rows.size())
        return false;
    vcuMainTreeGrid::cChannel& row = rows[rowIndex];
    auto theme = [this](int slot) { return systemSettings().getSystemColor(slot); };
    if (column < row.cells.size() &&
        row.cells[column].type == qv3::deviceProperty::type_status_badge) {
        // The cell itself is refreshed (its writable flag stays as the row defined it),
        // so that its mark is cleared and later paints ask the device nothing.
        cDeviceProperty& status = row.cells[column];
        if (status.flagRefresh && row.device != nullptr) {
            const bool writable = status.flagWritable;
            if (row.device->deviceVirtualUpdateData(status))
                status.flagRefresh = false;
            status.flagWritable = writable;
        }
        const int value = static_cast<int>(status.integerValue);
        if (cDeviceProperty::checkStatusDefinesError(value)) {
            text = theme(0);
            background = theme(6);
            return true;
        }
        switch (value) {
        case qv3::deviceProperty::status_switched_off:
            text = theme(0);
            background = theme(15);
            return true;
        case qv3::deviceProperty::status_switched_on:
            text = theme(13);
            background = theme(3);
            return true;
        case qv3::deviceProperty::status_ramping_up:
        case qv3::deviceProperty::status_ramping_down:
            text = theme(13);
            background = theme(5);
            return true;
        case qv3::deviceProperty::status_constant_current:
        case qv3::deviceProperty::status_constant_voltage:
            text = theme(0);
            background = theme(2);
            return true;
        default:
            break;
        }
    }
    switch (static_cast<int>(row.item.type)) {
    case 23:
    case 29:
    case 35:
    case 36:
    case 38:
        text = theme(13);
        background = 0xF4EEE9;
        return true;
    default:
        return false;
    }
}

// ---- selection ---------------------------------------------------------------------------

// Row selection, menus and profiles: vcu_main_spread_sheet_rows.cpp.
