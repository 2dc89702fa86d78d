// The hardware tree: set-up, rows, cells, actions, the update check and the page address.
#include "control/gui/pages/vcu_main_tree_grid.h"
#include "control/gui/pages/vcu_page_rows.h"

#include "control/core/device.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/drawing/gtk_qv_bitmap.h"
#include "gui/widgets/base_widget/core/qv_global_event_timer.h"

namespace
{

using qv3::cDeviceProperty;
using qv3::deviceProperty::property_type;
using vcuPageRows::typeOf;
using vcuPageRows::unsetIndex;

constexpr unsigned browserColumnWidth = 1000;

bool checkIsLevelRow(int type)
{
    return type == 23 || type == 29 || type == 38 || type == 41;
}

// Page-address indices above 9999 count as unset in the structure re-check.
bool checkAddressIndexIsSet(uint32_t index)
{
    return index <= 9999u;
}

}  // namespace

cVcuMainTreeGrid::cVcuMainTreeGrid(gtkQvWidget* parent, cVcuGuiMainData& data,
                                   cVcuVirtual& ownerCallBack, vcu::vcu_page_type type)
    : wxIncrementalTreeGrid<cDeviceProperty>(parent, 0, 0, 100, 100), guiMainData(data),
      owner(ownerCallBack), pageType(type)
{
    createGrid();
}

cVcuMainTreeGrid::~cVcuMainTreeGrid() = default;

void cVcuMainTreeGrid::createGrid()
{
    setWidgetLabel("cVcuMainTreeGrid");
    multipleSelection = false;
    columnsCanBeResized = true;
    expanderStyle = 2;
    outerFrame = true;
    maxRowsForColWidth = 10000000;
    // One header over the whole grid: clicks and its menu concern column 0, no sorting.
    singleLabelColHeader = true;
    colMenuForAllColumns = false;
    sortingEnabled = false;
    setEnableRowHeader(false);

    // Data-tree options: the defaults (0 to 16 set), then by page type.
    dataTreeOptions = vcuGuiMainData::makeDefaultTreeOptions();
    qv3::cDataTreeOptions& options = dataTreeOptions;
    if (isBrowser()) {
        options.flagGroupChannels = options.flagOption1 = options.flagGroupModules = false;
        options.flagExpandChannels = options.flagOption8 = false;
        options.flagShowCrateInformation = false;
        options.flagShowChannels = options.flagShowModuleChannels = true;
        options.flagShowMonitoring = true;
    } else if (isConnections()) {
        options.flagGroupChannels = options.flagOption1 = options.flagGroupModules = false;
        options.flagShowChannels = options.flagExpandChannels = options.flagOption8 = false;
        options.flagExpandModules = options.flagShowModuleChannels = false;
        options.flagShowCrateInformation = true;
    }

    refresh();
    deviceMenuOptions.flagShowCanBitRate = true;
    defineColors();
}

void cVcuMainTreeGrid::defineColors()
{
    highlightTextColour = systemSettings().getSystemColor(0);
    // Red 0x2C, green 0x56, blue 0x95 (0xAABBGGRR).
    highlightBackgroundColour = 0x0095562Cu;
    if (isBrowser()) {
        selectedTextColour = textColour;
        selectedBackgroundColour = 0x00F4EEE9u;
    }
}

void cVcuMainTreeGrid::refresh()
{
    wxTreeGridImpl::dataChanged(false, true);
    if (!isBrowser())
        wxTreeGridImpl::updateColWidth(0, treeGridVirtualGetNumberOfColumns());
}

void cVcuMainTreeGrid::on_show()
{
    // The grid takes the theme colours on its first showing; the browser's own colours
    // for selected rows are set again after that.
    wxTreeGridImpl::on_show();
    if (!flagFirstShowDone) {
        flagFirstShowDone = true;
        defineColors();
        redrawRequired(true, true);
    }
}

qv3::cDevice* cVcuMainTreeGrid::deviceOfRow(const cDeviceProperty& row) const
{
    if (row.deviceId < 0)
        return nullptr;
    return guiMainData.findCrate(static_cast<unsigned>(row.deviceId));
}

void cVcuMainTreeGrid::refreshRow(cDeviceProperty& row)
{
    if (!row.flagRefresh)
        return;
    if (qv3::cDevice* device = deviceOfRow(row)) {
        static_cast<void>(device->deviceVirtualUpdateData(row));
        // A repaint without new values asks the device nothing.
        row.flagRefresh = false;
    }
}

void cVcuMainTreeGrid::sendToOwner(cVcuAction& action)
{
    owner.vcuVirtualCallBack(action);
}

void cVcuMainTreeGrid::sendToOwner(uint32_t code, int64_t argument)
{
    cVcuAction action(code);
    action.setIntArgument(argument, 0);
    owner.vcuVirtualCallBack(action);
}

// ---- rows -----------------------------------------------------------------------------------

bool cVcuMainTreeGrid::appendCrate(unsigned deviceId)
{
    qv3::cDevice* device = guiMainData.findCrate(deviceId);
    if (device == nullptr)
        return false;
    std::vector<cDeviceProperty> newRows;
    if (isBrowser() && rows.size() <= 1) {
        if (!rows.empty())
            static_cast<void>(removeRow(0));
        cDeviceProperty system;
        system.clear();
        system.type = typeOf(23);
        newRows.push_back(system);
    }
    crates.emplace(deviceId, vcuMainTreeGrid::cCrates{deviceId, 0, 0, false});
    cDeviceProperty crate;
    crate.clear();
    crate.type = typeOf(29);
    crate.deviceId = static_cast<int>(deviceId);
    if (dataTreeOptions.flagOption6)
        crate.expanderIndex = 0;
    static_cast<void>(device->deviceVirtualUpdateData(crate));
    crate.flagRefresh = false;
    newRows.push_back(crate);
    appendIncrementalRows(treeGridVirtualGetNumberOfRows(), getNumberOfExpanders(),
                          std::move(newRows));
    refresh();
    insertCommandEvent(vcuMainTreeGrid::command_open_last_expander);
    return true;
}

void cVcuMainTreeGrid::clearDevices()
{
    removeRows(0, treeGridVirtualGetNumberOfRows());
    refresh();
}

void cVcuMainTreeGrid::updateDeviceInfo(unsigned expanderIndex, unsigned row)
{
    if (row >= rows.size())
        return;
    const cDeviceProperty head = rows[row];
    qv3::cDevice* device = deviceOfRow(head);
    if (device == nullptr)
        return;
    std::vector<cDeviceProperty> children;
    static_cast<void>(device->deviceVirtualGenerateDataTree(head, children, dataTreeOptions));
    static_cast<void>(updateIncrementalRows(row + 1, expanderIndex + 1, std::move(children)));
    if (!isBrowser())
        wxTreeGridImpl::updateColWidth(0, treeGridVirtualGetNumberOfColumns());
}

bool cVcuMainTreeGrid::treeGridVirtualExpanding(unsigned index, bool expand)
{
    if (expand && index < getNumberOfExpanders())
        updateDeviceInfo(index, expander(index).totalPermutedRow);
    return true;
}

// ---- actions ----------------------------------------------------------------------------------

int cVcuMainTreeGrid::executeAction(cVcuAction& action)
{
    const auto argument = [&action](size_t i) {
        return static_cast<unsigned>(action.getIntArgument(i));
    };
    switch (action.commandId) {
    case 80:
        crates.clear();
        removeRows(0, treeGridVirtualGetNumberOfRows());
        refresh();
        return 0;
    case 165:
        return addControlledDevice(selectedRow) ? 1 : 0;
    case 191:
        if (selectedRow < rows.size() && rows[selectedRow].type == 29) {
            action.setIntReturnValue(rows[selectedRow].deviceId, 0);
            action.flagHandled = true;
            return 1;
        }
        return 0;
    case 301:
        checkForUpdates();
        return 1;
    case 302:
        return appendCrate(argument(0)) ? 1 : 0;
    case 322:
        if (isBrowser())
            selectSystemOverview();
        return 0;
    case 323:
        if (isBrowser())
            selectCrate(argument(0));
        return 0;
    case 324:
        if (isBrowser())
            selectSlot(argument(0), argument(1));
        return 0;
    case 325:
        if (isBrowser())
            selectChannel(argument(0), argument(1), argument(2));
        return 0;
    case 332:
        if (isBrowser())
            action.stringReturnValues.emplace_back("Browser");
        else if (pageType == vcu::page_agent)
            action.stringReturnValues.emplace_back("Snmp Agent");
        return 0;
    case 359: {
        int64_t value = 0;
        if (!action.getIntArgument(value, 0))
            return 0;
        const auto id = static_cast<uint32_t>(value);
        crates.erase(id);
        for (unsigned i = 0; i < getNumberOfExpanders(); ++i) {
            const unsigned head = expander(i).totalPermutedRow;
            if (head < rows.size() && rows[head].deviceId >= 0 &&
                static_cast<uint32_t>(rows[head].deviceId) == id) {
                static_cast<void>(removeRow(head));
                break;
            }
        }
        refresh();
        return 0;
    }
    case 388:
        if (isBrowser() && selectedRow < rows.size())
            action.properties.assign(1, rows[selectedRow]);
        return 0;
    default:
        return 0;
    }
}

// ---- update check and page address ------------------------------------------------------------

void cVcuMainTreeGrid::checkForUpdates()
{
    bool valuesChanged = false;
    bool structureChanged = false;
    for (auto& [id, record] : crates) {
        qv3::cDevice* device = guiMainData.findCrate(id);
        if (device == nullptr)
            continue;
        unsigned structure = 0;
        unsigned values = 0;
        device->deviceVirtualCheckForUpdates(structure, values);
        if (structure != record.structureUpdateIndex) {
            record.structureUpdateIndex = structure;
            record.crateValueUpdateIndex = values;
            record.flagStructureChanged = true;
            valuesChanged = structureChanged = true;
        } else if (values != record.crateValueUpdateIndex) {
            record.crateValueUpdateIndex = values;
            valuesChanged = true;
        }
    }
    if (valuesChanged) {
        for (cDeviceProperty& row : rows)
            row.flagRefresh = true;
        ++valueRedrawCount;
        redrawRequired(true, true);
    }
    if (structureChanged)
        insertCommandEvent(vcuMainTreeGrid::command_structure_check);
}

void cVcuMainTreeGrid::treeGridStructureChanged()
{
    int chosen = -1;
    bool pending = false;
    for (const cDeviceProperty& row : rows) {
        if (row.type != 29 || row.expanderIndex < 0 ||
            static_cast<unsigned>(row.expanderIndex) >= getNumberOfExpanders() || row.deviceId < 0)
            continue;
        auto record = crates.find(static_cast<uint32_t>(row.deviceId));
        if (record == crates.end() || !record->second.flagStructureChanged)
            continue;
        const wxTreeGridExpander& block = expander(static_cast<unsigned>(row.expanderIndex));
        if (block.level != 0 || !block.expanded)
            continue;
        if (chosen < 0) {
            chosen = row.expanderIndex;
            record->second.flagStructureChanged = false;
        } else {
            pending = true;
            break;
        }
    }
    if (chosen >= 0) {
        // Closing and opening again rebuilds the crate's rows from the device.
        expanderActivatedByUser(static_cast<unsigned>(chosen));
        expanderActivatedByUser(static_cast<unsigned>(chosen));
    }
    if (pending) {
        insertCommandEvent(vcuMainTreeGrid::command_structure_check);
        return;
    }
    // Only the browser follows a page address: a found device's structure change must not
    // deselect the row the user chose to add.
    if (isBrowser())
        checkPageAddress();
}

void cVcuMainTreeGrid::checkPageAddress()
{
    const vcu::cPageContents address = pageContents;
    qv3::cDevice* device = guiMainData.findCrate(address.crate);
    const auto probe = [&device, &address](int type, uint32_t module, uint32_t channel) {
        cDeviceProperty item;
        item.clear();
        item.type = typeOf(type);
        item.deviceId = static_cast<int>(address.crate);
        item.moduleIndex = static_cast<int>(module);
        item.channelIndex = static_cast<int>(channel);
        return device->deviceVirtualUpdateData(item);
    };
    if (device == nullptr) {
        if (address.pageType == vcu::page_system)
            return;
        selectSystemOverview();
    } else if (!probe(29, unsetIndex, unsetIndex)) {
        selectSystemOverview();
    } else if (!checkAddressIndexIsSet(address.module)) {
        return;
    } else if (!probe(38, address.module, unsetIndex)) {
        selectCrate(address.crate);
    } else if (checkAddressIndexIsSet(address.channel) &&
               !probe(41, address.module, address.channel)) {
        selectSlot(address.crate, address.module);
    } else {
        return;
    }
    cVcuAction details(0);
    pageContents.convertToShowDetailsCallbackAction(details);
    sendToOwner(details);
}

void cVcuMainTreeGrid::selectLevel(property_type type, unsigned deviceId, unsigned module,
                                   unsigned channel)
{
    pageContents.clear();
    clearSelection();
    for (unsigned i = 0; i < rows.size(); ++i) {
        const cDeviceProperty& row = rows[i];
        if (row.type != type)
            continue;
        if (type != 23 && static_cast<unsigned>(row.deviceId) != deviceId)
            continue;
        if ((type == 38 || type == 41) && static_cast<unsigned>(row.moduleIndex) != module)
            continue;
        if (type == 41 && static_cast<unsigned>(row.channelIndex) != channel)
            continue;
        switch (type) {
        case 23:
            pageContents.pageType = vcu::page_system;
            break;
        case 29:
            pageContents.pageType = vcu::page_crate;
            pageContents.crate = deviceId;
            break;
        case 38:
            pageContents.pageType = vcu::page_module;
            pageContents.crate = deviceId;
            pageContents.module = module;
            break;
        default:
            pageContents.pageType = vcu::page_channel;
            pageContents.crate = deviceId;
            pageContents.module = module;
            pageContents.channel = channel;
            break;
        }
        selectRow(i, true);
        ensureVisible(i);
        return;
    }
}

void cVcuMainTreeGrid::selectSystemOverview()
{
    selectLevel(typeOf(23), unsetIndex, unsetIndex, unsetIndex);
}

void cVcuMainTreeGrid::selectCrate(unsigned deviceId)
{
    selectLevel(typeOf(29), deviceId, unsetIndex, unsetIndex);
}

void cVcuMainTreeGrid::selectSlot(unsigned deviceId, unsigned module)
{
    selectLevel(typeOf(38), deviceId, module, unsetIndex);
}

void cVcuMainTreeGrid::selectChannel(unsigned deviceId, unsigned module, unsigned channel)
{
    selectLevel(typeOf(41), deviceId, module, channel);
}

void cVcuMainTreeGrid::on_commandEvent(long id)
{
    if (id == vcuMainTreeGrid::command_open_last_expander) {
        if (getNumberOfExpanders() > 0)
            expanderActivatedByUser(getNumberOfExpanders() - 1);
        return;
    }
    if (id == vcuMainTreeGrid::command_structure_check) {
        treeGridStructureChanged();
        return;
    }
    runMenuCommand(id);
}

// ---- model ------------------------------------------------------------------------------------

unsigned cVcuMainTreeGrid::treeGridVirtualGetNumberOfColumns() const
{
    return isBrowser() ? 1 : 2;
}

qv3::cQvString cVcuMainTreeGrid::treeGridVirtualGetColHeaderLabel(unsigned column) const
{
    if (column != 0)
        return {};
    if (isBrowser())
        return qv3::cQvString("Connected Devices");
    if (isConnections())
        return qv3::cQvString("Found Devices");
    return qv3::cQvString("Devices");
}

treeGridVirtual::data_type cVcuMainTreeGrid::treeGridVirtualGetColType(unsigned column) const
{
    return column == 1 ? treeGridVirtual::data_per_cell : treeGridVirtual::data_text;
}

bool cVcuMainTreeGrid::treeGridVirtualGetFixedColWidth(unsigned, int& width)
{
    if (!isBrowser())
        return false;
    width = static_cast<int>(browserColumnWidth);
    return true;
}

qv3::cQvString cVcuMainTreeGrid::treeGridVirtualGetValue(unsigned column, unsigned row)
{
    if (row >= rows.size())
        return {};
    cDeviceProperty& item = rows[row];
    refreshRow(item);
    if (column == 0)
        return qv3::cQvString(item.getTypeAsString());
    if (column == 1)
        return qv3::cQvString(item.getValueAsString(true, false));
    return {};
}

treeGridVirtual::data_type cVcuMainTreeGrid::treeGridVirtualGetCellDataType(unsigned column,
                                                                            unsigned row)
{
    if (column == 1 && row < rows.size() && (rows[row].checkIsFlag() || rows[row].checkIsEnum()))
        return treeGridVirtual::data_bool;
    return treeGridVirtual::data_text;
}

bool cVcuMainTreeGrid::treeGridVirtualGetBooleanValue(unsigned column, unsigned row)
{
    if (column != 1 || row >= rows.size())
        return false;
    refreshRow(rows[row]);
    return rows[row].getBoolValue();
}

gtkQvBitmap* cVcuMainTreeGrid::treeGridVirtualGetBitmap(unsigned column, unsigned row)
{
    if (column != 0 || row >= rows.size())
        return nullptr;
    const int icon = rows[row].status;
    if (icon < 0 || static_cast<size_t>(icon) >= guiMainData.rowImages.size())
        return nullptr;
    return guiMainData.rowImages[static_cast<size_t>(icon)].get();
}

bool cVcuMainTreeGrid::treeGridVirtualGetFont(unsigned column, unsigned row,
                                              qvSystemSettings::font_type& type,
                                              qv3::cQvString& description)
{
    if (!isBrowser() || column != 0 || row >= rows.size() || !checkIsLevelRow(rows[row].type))
        return false;
    type = qvSystemSettings::font_default_bold;
    description = qv3::cQvString();
    return true;
}

bool cVcuMainTreeGrid::treeGridVirtualGetCellColours(unsigned, unsigned row, bool, unsigned& text,
                                                     unsigned& background)
{
    if (!isBrowser() || row >= rows.size() || pageContents.pageType == vcu::page_none)
        return false;
    const cDeviceProperty& item = rows[row];
    if (!checkIsLevelRow(item.type))
        return false;
    if (static_cast<uint32_t>(item.deviceId) != pageContents.crate ||
        static_cast<uint32_t>(item.moduleIndex) != pageContents.module ||
        static_cast<uint32_t>(item.channelIndex) != pageContents.channel)
        return false;
    text = highlightTextColour;
    background = highlightBackgroundColour;
    return true;
}

qv3::cQvString cVcuMainTreeGrid::treeGridVirtualGetToolTip(unsigned, unsigned row)
{
    if (row >= rows.size())
        return {};
    qv3::cDevice* device = deviceOfRow(rows[row]);
    if (device == nullptr)
        return {};
    return qv3::cQvString(device->deviceVirtualGenerateToolTip(rows[row], dataTreeOptions));
}

bool cVcuMainTreeGrid::treeGridVirtualCellIsDragged(unsigned, unsigned, bool)
{
    // The data object that carries a row to the viewer is not part of this program yet:
    // no drag starts.
    return false;
}
