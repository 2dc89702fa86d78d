// The device settings grid: levels, group expanders, cell texts and kinds, the update
// check, edits turned into write requests and the flag view of one event mask.
#include "control/gui/pages/vcu_device_configuration.h"
#include "control/gui/pages/vcu_page_rows.h"

#include <utility>

#include "control/gui/pages/vcu_edit_flags_dialog.h"
#include "control/core/device.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/tree_grid/tree_grid_expander_handler.h"

namespace
{

using vcuPageRows::unsetIndex;
using vcuPageRows::typeOf;

using qv3::cDeviceProperty;
using qv3::deviceProperty::property_type;

// The page type of the flag view inside the event-mask dialog.
constexpr auto pageFlagView = static_cast<vcu::vcu_page_type>(16);

// An integer argument names a stored index only when its high 32 bits are 0.
bool checkArgumentMatches(int64_t argument, uint32_t index)
{
    return (static_cast<uint64_t>(argument) >> 32) == 0 && static_cast<uint32_t>(argument) == index;
}

bool checkIsMaskCell(int type)
{
    return type == 362 || type == 473 || type == 520 || type == 570 || type == 571 || type == 572;
}

bool checkIsEepromSwitch(int type)
{
    return type >= 497 && type <= 499;
}

}  // namespace

cVcuDeviceConfiguration::cVcuDeviceConfiguration(gtkQvWidget* parent, cVcuGuiMainData& data,
                                                 cVcuVirtual& ownerCallBack)
    : wxTreeGridImpl(parent, *this, 0, 0, 100, 100), guiMainData(data), owner(ownerCallBack)
{
    setWidgetLabel("cVcuDeviceConfiguration");
    setEnableRowHeader(false);
    setEnableColHeader(false);
    expanderStyle = 2;
    showGridLines = false;
    showColLines = false;
    outerFrame = true;
    multipleSelection = false;
    editOnClick = true;
    hideEditorOnDataChanged = false;
    maxRowsForColWidth = 100000;
    lowLevelSortLabel = "Parameters";
    highLevelSortLabel.clear();

    treeOptions = vcuGuiMainData::makeDefaultTreeOptions();
    treeOptions.flagShowChannels = false;
    if (guiMainData.flagUsedInRuvexKx3Kx4Control) {
        treeOptions.flagGroupChannels = treeOptions.flagExpandChannels = false;
        treeOptions.flagShowCrateInformation = treeOptions.flagShowChannelValues = false;
        treeOptions.flagShowChannels = true;
    }
    resetPageAddress();
    clearDeviceConfig();
}

cVcuDeviceConfiguration::~cVcuDeviceConfiguration() = default;

qv3::cDevice* cVcuDeviceConfiguration::findShownDevice() const
{
    return flagDeviceShown ? guiMainData.findCrate(pageContents.crate) : nullptr;
}

void cVcuDeviceConfiguration::resetPageAddress()
{
    pageContents.clear();
    pageContents.crate = pageContents.module = pageContents.channel = unsetIndex;
}

void cVcuDeviceConfiguration::clearDeviceConfig()
{
    rows.clear();
    flagDeviceShown = false;
    structureCounter = 0;
    valueCounter = 0;
    wxTreeGridExpanderHandler::clear();
    flagUsesExpanders = false;
    effectiveRowCount = 0;
    dataChanged(false, true);
}

bool cVcuDeviceConfiguration::vcuVirtualCallBack(cVcuAction& action)
{
    return owner.vcuVirtualCallBack(action);
}

// ---- actions and levels -----------------------------------------------------------------------

bool cVcuDeviceConfiguration::executeAction(cVcuAction& action)
{
    switch (action.commandId) {
    case 80:
        resetPageAddress();
        clearDeviceConfig();
        return false;
    case 115:
    case 313:
        return showOverview();
    case 118:
        return !rows.empty();
    case 301:
        checkForUpdates();
        if (openMaskDialog != nullptr)
            if (qv3::editFlagsDialog::cContents* contents = openMaskDialog->getContents())
                contents->executeAction(action);
        return true;
    case 304:
    case 308:
    case 314:
        return showCrate(action);
    case 305:
    case 315:
        return showSlot(action);
    case 306:
    case 316:
        return showChannel(action);
    case 359:
        if (checkArgumentMatches(action.getIntArgument(0), pageContents.crate))
            showOverview();
        return true;
    default:
        return false;
    }
}

bool cVcuDeviceConfiguration::showOverview()
{
    resetPageAddress();
    pageContents.pageType = vcu::page_system;
    pageContents.title = pageContents.headerText = cDeviceProperty::getTypeAsString(23);
    clearDeviceConfig();
    return true;
}

bool cVcuDeviceConfiguration::showCrate(cVcuAction& action)
{
    return loadLevel(vcu::page_crate, action);
}

bool cVcuDeviceConfiguration::showSlot(cVcuAction& action)
{
    return loadLevel(vcu::page_module, action);
}

bool cVcuDeviceConfiguration::showChannel(cVcuAction& action)
{
    return loadLevel(vcu::page_channel, action);
}

bool cVcuDeviceConfiguration::loadLevel(vcu::vcu_page_type type, cVcuAction& action)
{
    const int64_t crateArgument = action.getIntArgument(0);
    const int64_t moduleArgument = action.getIntArgument(1);
    const int64_t channelArgument = action.getIntArgument(2);
    if (flagDeviceShown && pageContents.pageType == type &&
        checkArgumentMatches(crateArgument, pageContents.crate) &&
        (type == vcu::page_crate || checkArgumentMatches(moduleArgument, pageContents.module)) &&
        (type != vcu::page_channel || checkArgumentMatches(channelArgument, pageContents.channel)))
        return true;

    static const char* const words[] = {"Crate", "Module", "Channel"};
    const unsigned level = type - vcu::page_crate;
    resetPageAddress();
    pageContents.pageType = type;
    pageContents.crate = static_cast<uint32_t>(crateArgument);
    if (type != vcu::page_crate)
        pageContents.module = static_cast<uint32_t>(moduleArgument);
    if (type == vcu::page_channel)
        pageContents.channel = static_cast<uint32_t>(channelArgument);
    pageContents.title = pageContents.headerText = words[level];
    clearDeviceConfig();

    qv3::cDevice* device = guiMainData.findCrate(pageContents.crate);
    if (device == nullptr)
        return true;
    flagDeviceShown = true;
    unsigned structure = 0;
    unsigned values = 0;
    device->deviceVirtualCheckForUpdates(structure, values);
    structureCounter = structure;
    valueCounter = values;

    cDeviceProperty request;
    request.clear();
    pageContents.convert(request);
    request.type = typeOf(58 + static_cast<int>(level));
    treeOptions.flagOption18 = !guiMainData.flagSimplifiedFlagView;
    static_cast<void>(device->deviceVirtualGenerateDataTree(request, rows, treeOptions));

    static const int nameTypes[] = {29, 38, 41};
    request.type = typeOf(nameTypes[level]);
    if (device->deviceVirtualUpdateData(request)) {
        std::string caption = request.getTypeAsString();
        if (type == vcu::page_module)
            caption = device->generateDevicePrefix(pageContents.crate, unsetIndex, unsetIndex) +
                      ": " + caption;
        else if (type == vcu::page_channel)
            caption =
                device->generateDevicePrefix(pageContents.crate, pageContents.module, unsetIndex) +
                ": " + caption;
        pageContents.title = pageContents.headerText = caption;
    }
    generateExpanders();
    return true;
}

void cVcuDeviceConfiguration::generateExpanders()
{
    wxTreeGridExpanderHandler::clear();
    std::vector<unsigned> heads;
    for (unsigned i = 0; i < rows.size(); ++i)
        if (rows[i].expanderIndex == 1)
            heads.push_back(i);
    const auto count = static_cast<unsigned>(heads.size());
    for (unsigned k = 0; k < count; ++k) {
        const unsigned end = k + 1 < count ? heads[k + 1] : static_cast<unsigned>(rows.size());
        wxTreeGridExpander group;
        group.totalPermutedRow = heads[k];
        group.nbRows = end - heads[k];
        group.level = 0;
        group.effectiveCol = 0;
        group.expanded = true;
        // Siblings chained; the first holds its own index, the last has no next one.
        group.previousIdentical = k == 0 ? 0 : k - 1;
        group.nextIdentical = k + 1 < count ? k + 1 : 0;
        wxTreeGridExpanderHandler::addExpander(group);
    }
    flagUsesExpanders = count > 0;
    wxTreeGridExpanderHandler::reset();
    clearVisibleToTotalPermutedRowIndexMap();
    // The header labels and widths are read again, and every row is shown.
    totalColCount = 0;
    effectiveRowCount = static_cast<uint32_t>(rows.size());
    dataChanged(false, true);
}

// ---- update check -----------------------------------------------------------------------------

void cVcuDeviceConfiguration::checkForUpdates()
{
    qv3::cDevice* device = guiMainData.findCrate(pageContents.crate);
    if (device == nullptr)
        return;
    unsigned structure = 0;
    unsigned values = 0;
    device->deviceVirtualCheckForUpdates(structure, values);
    const bool structureChanged = structure != structureCounter;
    const bool changed = structureChanged || values != valueCounter;
    if (changed) {
        structureCounter = structure;
        valueCounter = values;
    }
    if (device->lockAndGetFlagDataHasBeenReadBack())
        enableAllProperties();
    if (pageContents.pageType != pageFlagView && structureChanged) {
        cVcuAction reload(0);
        pageContents.convertToShowDetailsActionFromIndices(reload);
        clearDeviceConfig();
        executeAction(reload);
    } else if (changed) {
        for (cDeviceProperty& row : rows)
            row.flagRefresh = true;
        dataChanged(false, true);
    }
}

void cVcuDeviceConfiguration::refreshRow(cDeviceProperty& row)
{
    if (!row.flagRefresh || row.deviceId < 0)
        return;
    if (qv3::cDevice* device = guiMainData.findCrate(static_cast<unsigned>(row.deviceId))) {
        const bool writable = row.flagWritable;
        const bool enabled = row.flagEnabled;
        static_cast<void>(device->deviceVirtualUpdateData(row));
        // The grid decides these two: a fresh value does not undo a pending edit.
        row.flagWritable = writable;
        row.flagEnabled = enabled;
        row.flagRefresh = false;
    }
}

// ---- model ------------------------------------------------------------------------------------

qv3::cQvString cVcuDeviceConfiguration::treeGridVirtualGetColHeaderLabel(unsigned column) const
{
    if (column != 0)
        return {};
    return qv3::cQvString(pageContents.title + " Configuration");
}

qv3::cQvString cVcuDeviceConfiguration::treeGridVirtualGetValue(unsigned column, unsigned row)
{
    if (!checkRowExists(row))
        return {};
    cDeviceProperty& item = rows[row];
    refreshRow(item);
    if (column == 0)
        return qv3::cQvString(item.getTypeAsString() +
                              cDeviceProperty::getUnitAsString(item.unit, true));
    if (column != 1)
        return {};
    if (item.checkIsEnum()) {
        if (qv3::cDevice* device = findShownDevice()) {
            unsigned index = 0;
            if (!item.getValueAsInteger(index))
                index = unsetIndex;
            std::vector<std::string> texts;
            std::vector<bool> enabled;
            device->deviceVirtualGetEnumValues(item, texts, enabled);
            return qv3::cQvString(index < texts.size() ? texts[index] : std::string("<set>"));
        }
    }
    return qv3::cQvString(item.getValueAsString(true, true));
}

bool cVcuDeviceConfiguration::treeGridVirtualGetBooleanValue(unsigned, unsigned row)
{
    if (!checkRowExists(row))
        return false;
    refreshRow(rows[row]);
    const bool value = rows[row].getBoolValue();
    // "Use Ramping" is shown inverted.
    return rows[row].type == 330 ? !value : value;
}

treeGridVirtual::data_type cVcuDeviceConfiguration::treeGridVirtualGetColType(unsigned column) const
{
    return column == 1 ? treeGridVirtual::data_per_cell : treeGridVirtual::data_text;
}

treeGridVirtual::data_type cVcuDeviceConfiguration::treeGridVirtualGetCellDataType(unsigned column,
                                                                                   unsigned row)
{
    if (column != 1 || !checkRowExists(row))
        return treeGridVirtual::data_text;
    const cDeviceProperty& item = rows[row];
    if (checkIsMaskCell(item.type))
        return treeGridVirtual::data_model_edited_text;
    if (item.checkIsEnum())
        return treeGridVirtual::data_enumeration;
    if (item.checkIsFlag())
        return treeGridVirtual::data_bool;
    unsigned value = 0;
    if (item.getValueAsInteger(value) || item.dataType == 1 || item.dataType == 2)
        return treeGridVirtual::data_number;
    return treeGridVirtual::data_text;
}

bool cVcuDeviceConfiguration::treeGridVirtualIsEnabled(unsigned column, unsigned row)
{
    if (column != 1 || !checkRowExists(row))
        return true;
    return rows[row].flagWritable && rows[row].flagEnabled;
}

bool cVcuDeviceConfiguration::treeGridVirtualIsEditable(unsigned column, unsigned row)
{
    return column == 1 && checkRowExists(row) && rows[row].flagWritable;
}

qv3::cQvString
cVcuDeviceConfiguration::treeGridVirtualGetValueForColWidthComputation(unsigned column)
{
    return qv3::cQvString(column == 0 ? "Module Supply Voltage -24V [V]"
                                      : "Shut down all module channels without ramp");
}

int64_t cVcuDeviceConfiguration::treeGridVirtualGetIntegerValue(unsigned column, unsigned row)
{
    int value = 0;
    if (column != 1 || !checkRowExists(row) || !rows[row].getValueAsInteger(value))
        return 0;
    return value;
}

void cVcuDeviceConfiguration::treeGridVirtualGetEnumValues(unsigned column, unsigned row,
                                                           std::vector<qv3::cQvString>& texts,
                                                           std::vector<bool>& enabled)
{
    if (column != 1 || !checkRowExists(row) || !rows[row].checkIsEnum())
        return;
    qv3::cDevice* device = findShownDevice();
    if (device == nullptr)
        return;
    std::vector<std::string> names;
    std::vector<bool> flags;
    device->deviceVirtualGetEnumValues(rows[row], names, flags);
    texts.clear();
    for (const std::string& name : names)
        texts.emplace_back(name);
    enabled = std::move(flags);
}

// ---- editing ----------------------------------------------------------------------------------

uint32_t cVcuDeviceConfiguration::getDeviceUpdateType() const
{
    if (guiMainData.flagUsedInRuvexKx3Kx4Control || guiMainData.flagUsedInPlentaLvHv)
        return 222;
    switch (pageContents.pageType) {
    case vcu::page_system:
        return 223;
    case vcu::page_crate:
        return 226;
    case vcu::page_module:
        return 228;
    case vcu::page_channel:
        return 222;
    default:
        return 0;
    }
}

void cVcuDeviceConfiguration::sendWrite(const cDeviceProperty& property)
{
    cVcuAction action(getDeviceUpdateType(), property);
    owner.vcuVirtualCallBack(action);
}

void cVcuDeviceConfiguration::treeGridVirtualSetIntegerValue(unsigned column, unsigned row,
                                                             int64_t value)
{
    if (column != 1 || !checkRowExists(row))
        return;
    cDeviceProperty copy = rows[row];
    if (!copy.setIntegerValue(static_cast<int>(static_cast<uint32_t>(value))))
        return;
    sendWrite(copy);
}

void cVcuDeviceConfiguration::treeGridVirtualSetStringValue(unsigned column, unsigned row,
                                                            const qv3::cQvString& value)
{
    if (column != 1 || !checkRowExists(row))
        return;
    cDeviceProperty copy = rows[row];
    if (copy.checkIsReal()) {
        if (copy.setValueFromString(std::string(value)))
            sendWrite(copy);
        return;
    }
    // A text setting keeps what was typed, digits included.
    if (copy.dataType == qv3::deviceProperty::data_text) {
        copy.valueText = value;
        sendWrite(copy);
        return;
    }
    int number = 0;
    if (value.toInt(number) && copy.setIntegerValue(number))
        sendWrite(copy);
}

void cVcuDeviceConfiguration::treeGridVirtualToggleBooleanValue(unsigned column, unsigned row)
{
    if (column != 1 || !checkRowExists(row))
        return;
    cDeviceProperty copy = rows[row];
    if (!copy.flagWritable || !copy.flagEnabled || copy.type == 0 || copy.type == 1)
        return;
    if (!copy.toogleBoolValue())
        return;
    sendWrite(copy);
    if (checkIsEepromSwitch(copy.type))
        static_cast<void>(rows[row].toogleBoolValue());
    disableSimilarProperties(copy);
    dataChanged(false, true);
}

void cVcuDeviceConfiguration::enableAllProperties()
{
    bool changed = false;
    for (cDeviceProperty& row : rows) {
        changed = changed || !row.flagEnabled;
        row.flagEnabled = true;
    }
    if (changed)
        dataChanged(false, true);
}

void cVcuDeviceConfiguration::disableSimilarProperties(const cDeviceProperty& property)
{
    for (cDeviceProperty& row : rows)
        if (row.checkAreSimilar(property))
            row.flagEnabled = false;
}

bool cVcuDeviceConfiguration::treeGridVirtualEditValueString(unsigned column, unsigned row,
                                                             qv3::cQvString&)
{
    if (column != 1 || !checkRowExists(row))
        return false;
    cDeviceProperty copy = rows[row];
    int request = 0;
    switch (copy.type) {
    case 520:
        request = 49;
        break;
    case 570:
        request = 57;
        break;
    case 473:
        request = 56;
        break;
    default:
        return false;
    }
    if (copy.deviceId < 0)
        return false;
    qv3::cDevice* device = guiMainData.findCrate(static_cast<unsigned>(copy.deviceId));
    if (device == nullptr)
        return false;
    copy.type = typeOf(request);
    static_cast<void>(editMask(*device, copy));
    return false;
}

bool cVcuDeviceConfiguration::editMask(qv3::cDevice& device, const cDeviceProperty& request)
{
    openMaskDialog = new qv3::cVcuEditFlagsDialog(this, guiMainData, *this, device, request);
    static_cast<void>(showGenericDialogModal(openMaskDialog));
    openMaskDialog = nullptr;
    return false;
}

bool cVcuDeviceConfiguration::showFlags(qv3::cDevice& device, const cDeviceProperty& request)
{
    clearDeviceConfig();
    treeOptions.flagShowReservedBits = false;
    treeOptions.flagOption18 = !guiMainData.flagSimplifiedFlagView;
    std::vector<cDeviceProperty> list;
    if (!device.deviceVirtualGenerateDataTree(request, list, treeOptions))
        return false;
    rows.assign(list.rbegin(), list.rend());
    for (cDeviceProperty& row : rows)
        if (row.type != 1)
            row.flagWritable = true;
    pageContents.pageType = pageFlagView;
    pageContents.crate = device.deviceId;
    flagDeviceShown = true;
    unsigned structure = 0;
    unsigned values = 0;
    device.deviceVirtualCheckForUpdates(structure, values);
    structureCounter = structure;
    valueCounter = values;
    generateExpanders();
    return true;
}
