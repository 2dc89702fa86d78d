// The status-flag grid: levels, rows of eight bits, colours and requests.
#include "control/gui/status_flags/vcu_flag_spread_sheet.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "control/core/device.h"
#include "control/records/device_property.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/core/qv_global_event_timer.h"
#include "gui/widgets/base_widget/core/qv_gui_base.h"

namespace
{

using qv3::cDeviceProperty;
using qv3::deviceProperty::property_type;

constexpr unsigned bitsPerRow = 8;
// The per-channel crate variant asks for at most this many channels.
constexpr int maxCrateChannels = 1000;

property_type typeOf(int number)
{
    return static_cast<property_type>(number);
}

// One flag group of a level: the word asked for, its row label, whether it is left out in
// the simplified view, and whether a separator row follows it (or, for the event masks,
// precedes it when the event flags added rows).
struct cFlagGroup
{
    int requestType;
    const char* label;
    bool fullViewOnly;
    bool separatorAfter;
    bool alwaysPushed = false;
};

constexpr cFlagGroup channelGroups[] = {
    {45, "Channel Control Flags", true, true}, {46, "Channel Status Flags", false, true},
    {47, "Channel Status/Event", false, true}, {48, "Channel Event Flags", false, false},
    {49, "Channel Event Mask", true, false},
};
constexpr cFlagGroup moduleGroups[] = {
    {54, "Module Control Flags", true, true}, {52, "Module Status Flags", false, true},
    {53, "Module Status/Event", false, true}, {55, "Module Event Flags", false, false},
    {56, "Module Event Mask", true, false},
};
constexpr cFlagGroup crateGroups[] = {
    {30, "Crate Control Flags", true, true},
    {31, "Crate Status Flags", false, true, true},
    {33, "Crate Event Flags", false, false},
    {34, "Crate Event Mask", true, false},
};

}  // namespace

cVcuFlagSpreadSheet::cVcuFlagSpreadSheet(gtkQvWidget* parent, cVcuGuiMainData& data,
                                         cVcuVirtual& ownerCallBack)
    : wxTreeGridImpl(parent, *this, 0, 0, 100, 100), guiData(data), owner(ownerCallBack),
      treeOptions(vcuGuiMainData::makeDefaultTreeOptions())
{
    setWidgetLabel("vcu_flags");
    colHeaderShown = true;
    rowHeaderShown = true;
    modelRowLabels = true;
    rowHeaderSelection = false;
    multipleSelection = false;
    rowDragThreshold = 0;
    rowSuppression = false;
    columnsCanBeMoved = false;
    outerFrame = true;
    clearAllFlags(false);
    dataChanged(false, false);
}

cVcuFlagSpreadSheet::~cVcuFlagSpreadSheet()
{
    // The sub-windows call the model while they go.
    destroyWidget();
    rows.clear();
}

void cVcuFlagSpreadSheet::sendToOwner(cVcuAction& action)
{
    owner.vcuVirtualCallBack(action);
}

// ---- broadcast actions -----------------------------------------------------------------

bool cVcuFlagSpreadSheet::executeAction(cVcuAction& action)
{
    switch (action.commandId) {
    case 80:
        clearAllFlags(true);
        dataChanged(false, false);
        return action.flagHandled;
    case 82:
        // The options may have changed what the shown level holds: every level loads
        // again, a shown channel or crate too.
        reloadShownLevel();
        return action.flagHandled;
    case 115:
    case 317:
        showOverviewFlags(action);
        return action.flagHandled;
    case 117:
        return rows.empty();
    case 118:
        return !rows.empty();
    case 301:
        checkForUpdates();
        return true;
    case 303:
        rowHeaderShown = true;
        resizeWindows();
        return action.flagHandled;
    case 304:
    case 308:
    case 319:
        showCrateFlags(action);
        return action.flagHandled;
    case 305:
    case 320:
        showModuleFlags(action);
        return action.flagHandled;
    case 306:
    case 321:
        showChannelFlags(action);
        return action.flagHandled;
    case 359:
        deviceWasRemoved(action);
        return action.flagHandled;
    case 380: {
        int64_t width = 0;
        if (action.getIntArgument(width, 0)) {
            flagWidthFromOutside = true;
            rowHeaderWidth = static_cast<int>(width);
            resizeWindows();
            redraw(true, true);
            flagWidthFromOutside = false;
        }
        return action.flagHandled;
    }
    default:
        return false;
    }
}

bool cVcuFlagSpreadSheet::deviceWasRemoved(cVcuAction& action)
{
    if (static_cast<uint32_t>(action.getIntArgument(0)) != pageContents.crate)
        return false;
    clearAllFlags(true);
    dataChanged(false, false);
    return true;
}

void cVcuFlagSpreadSheet::reloadShownLevel()
{
    cVcuAction open(0);
    pageContents.convertToShowDetailsAction(open);
    if (open.commandId == 0)
        return;
    // Without the address the early exits of the loads are not taken.
    pageContents.pageType = vcu::page_none;
    executeAction(open);
}

// ---- levels ----------------------------------------------------------------------------

void cVcuFlagSpreadSheet::clearAllFlags(bool showHelp)
{
    pageContents.clear();
    rows.clear();
    numberOfColumns = bitsPerRow;
    rowsPerItem = 1;
    defineMinimumSize();
    if (showHelp)
        showFlagDescription();
}

void cVcuFlagSpreadSheet::defineMinimumSize()
{
    const unsigned n = static_cast<unsigned>(rows.size());
    const unsigned k = n + 1 > 4 ? n + 1 : 5;
    setWidgetMinimumSize(minimumWidth, static_cast<int>(k) * rowHeight + colHeaderHeight);
}

bool cVcuFlagSpreadSheet::showOverviewFlags(cVcuAction& /*action*/)
{
    if (pageContents.pageType == vcu::page_system)
        return true;
    clearAllFlags(true);
    pageContents.pageType = vcu::page_system;
    pageContents.title = cDeviceProperty::getTypeAsString(23, "");
    pageContents.headerText = pageContents.title;
    dataChanged(false, false);
    return true;
}

bool cVcuFlagSpreadSheet::showChannelFlags(cVcuAction& action)
{
    if (pageContents.pageType == vcu::page_channel &&
        pageContents.crate == static_cast<uint32_t>(action.getIntArgument(0)) &&
        pageContents.module == static_cast<uint32_t>(action.getIntArgument(1)) &&
        pageContents.channel == static_cast<uint32_t>(action.getIntArgument(2)))
        return true;
    return loadLevel(action, vcu::page_channel);
}

bool cVcuFlagSpreadSheet::showModuleFlags(cVcuAction& action)
{
    return loadLevel(action, vcu::page_module);
}

bool cVcuFlagSpreadSheet::showCrateFlags(cVcuAction& action)
{
    if (pageContents.pageType == vcu::page_crate &&
        pageContents.crate == static_cast<uint32_t>(action.getIntArgument(0)))
        return true;
    return loadLevel(action, vcu::page_crate);
}

bool cVcuFlagSpreadSheet::checkUsesPerChannelCrateFlags() const
{
    return guiData.flagUsedInRuvexKx3Kx4Control || guiData.flagUsedInBrantelControl;
}

bool cVcuFlagSpreadSheet::loadLevel(cVcuAction& action, vcu::vcu_page_type level)
{
    clearAllFlags(true);
    const auto deviceId = static_cast<uint32_t>(action.getIntArgument(0));
    const auto module = static_cast<uint32_t>(action.getIntArgument(1));
    const auto channel = static_cast<uint32_t>(action.getIntArgument(2));
    pageContents.crate = deviceId;
    if (level != vcu::page_crate)
        pageContents.module = module;
    if (level == vcu::page_channel)
        pageContents.channel = channel;

    unsigned divisor = 1;
    qv3::cDevice* device = guiData.findCrate(deviceId);
    if (device != nullptr) {
        vcuMainTreeGrid::cChannel work;
        work.item.clear();
        work.item.type = typeOf(level == vcu::page_channel  ? 41
                                : level == vcu::page_module ? 38
                                                            : 29);
        work.item.deviceId = static_cast<int>(deviceId);
        work.item.moduleIndex = level == vcu::page_crate ? -1 : static_cast<int>(module);
        work.item.channelIndex = level == vcu::page_channel ? static_cast<int>(channel) : -1;
        work.hardwareKind = 0;
        work.device = device;
        device->deviceVirtualUpdateData(work.item);
        bool structureChanged = false;
        static_cast<void>(work.checkForUpdates(structureChanged));

        if (level == vcu::page_channel) {
            pageContents.headerText = device->generateDevicePrefix(deviceId, module, channel);
            pageContents.title = device->getChannelName(module, channel);
        } else if (level == vcu::page_module) {
            pageContents.headerText = device->generateDevicePrefix(deviceId, module, 4294967295u);
            pageContents.title = device->getSlotName(module);
        } else {
            pageContents.headerText = std::string(work.item.name);
            pageContents.title = std::string(work.item.name);
        }
        pageContents.pageType = level;

        cDeviceProperty request;
        request.clear();
        pageContents.convert(request);

        if (level == vcu::page_crate && checkUsesPerChannelCrateFlags()) {
            // One group per channel of the older serial modules.
            cDeviceProperty count = work.item;
            count.type = typeOf(670);
            device->deviceVirtualUpdateData(count);
            int channels = 0;
            if (count.getValueAsInteger(channels)) {
                channels = std::clamp(channels, 0, maxCrateChannels);
                for (int i = 0; i < channels; ++i) {
                    request.type = typeOf(46);
                    request.channelIndex = i;
                    device->deviceVirtualGenerateDataTree(request, work.cells, treeOptions);
                    work.item.type = typeOf(41);
                    work.item.channelIndex = i;
                    device->deviceVirtualUpdateData(work.item);
                    pushChannel(work);
                }
                // A count of 0 leaves the rows per item undivided.
                if (channels > 0)
                    divisor = static_cast<unsigned>(channels);
            }
        } else {
            const cFlagGroup* groups = level == vcu::page_channel  ? channelGroups
                                       : level == vcu::page_module ? moduleGroups
                                                                   : crateGroups;
            const size_t count =
                level == vcu::page_crate ? std::size(crateGroups) : std::size(channelGroups);
            const bool simplified = guiData.flagSimplifiedFlagView;
            bool previousAdded = false;
            for (size_t g = 0; g < count; ++g) {
                const cFlagGroup& group = groups[g];
                if (group.fullViewOnly && simplified) {
                    previousAdded = false;
                    continue;
                }
                request.type = typeOf(group.requestType);
                work.cells.clear();
                device->deviceVirtualGenerateDataTree(request, work.cells, treeOptions);
                const bool added = !work.cells.empty();
                const bool isMask = !group.separatorAfter && group.fullViewOnly;
                if (isMask && added && previousAdded)
                    pushEmptyRow();
                if (added || group.alwaysPushed) {
                    work.item.name = qv3::cQvString(group.label);
                    pushChannel(work);
                    if (group.separatorAfter)
                        pushEmptyRow();
                }
                previousAdded = added;
            }
        }
    }

    const unsigned columns = computeNbOfCols();
    rowsPerItem = computeNumberOfRowsPerItem(divisor);
    defineMinimumSize();
    showFlagDescription();
    if (columns == 0) {
        if (level == vcu::page_crate)
            rows.clear();
        else
            clearAllFlags(true);
        dataChanged(false, false);
        return false;
    }
    numberOfColumns = columns;
    action.flagHandled = true;
    dataChanged(false, false);
    return true;
}

void cVcuFlagSpreadSheet::pushChannel(vcuMainTreeGrid::cChannel& record)
{
    if (record.cells.empty())
        return;
    // A word whose bit count is no multiple of eight gets reserved bits above its highest
    // one, so that every bit is shown under its own column number.
    const size_t rest = record.cells.size() % bitsPerRow;
    if (rest != 0) {
        cDeviceProperty pad;
        pad.clear();
        pad.type = typeOf(1);
        record.cells.insert(record.cells.end(), bitsPerRow - rest, pad);
    }
    while (record.cells.size() >= bitsPerRow) {
        vcuMainTreeGrid::cChannel copy;
        copy.item = record.item;
        copy.hardwareKind = record.hardwareKind;
        copy.device = record.device;
        copy.structureCounter = record.structureCounter;
        copy.valueCounter = record.valueCounter;
        for (unsigned i = 0; i < bitsPerRow; ++i) {
            copy.cells.push_back(record.cells.back());
            record.cells.pop_back();
        }
        rows.push_back(std::move(copy));
        record.item.name = qv3::cQvString();
    }
}

void cVcuFlagSpreadSheet::pushEmptyRow()
{
    vcuMainTreeGrid::cChannel separator;
    separator.item.clear();
    separator.item.type = typeOf(41);
    rows.push_back(std::move(separator));
}

unsigned cVcuFlagSpreadSheet::computeNbOfCols() const
{
    size_t largest = 0;
    for (const vcuMainTreeGrid::cChannel& row : rows)
        largest = std::max(largest, row.cells.size());
    return static_cast<unsigned>(largest);
}

unsigned cVcuFlagSpreadSheet::computeNumberOfRowsPerItem(unsigned divisor) const
{
    unsigned longest = 0;
    unsigned run = 0;
    for (const vcuMainTreeGrid::cChannel& row : rows) {
        run = row.cells.empty() ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    if (divisor > 1)
        longest /= divisor;
    return std::max(longest, 1u);
}

unsigned cVcuFlagSpreadSheet::getNbOfBits() const
{
    if (numberOfColumns == 0)
        return 0;
    return numberOfColumns * (rowsPerItem * totalColCount / numberOfColumns);
}

// ---- update tick -------------------------------------------------------------------------

void cVcuFlagSpreadSheet::checkForUpdates()
{
    bool valuesChanged = false;
    bool structureChanged = rows.empty();
    for (vcuMainTreeGrid::cChannel& row : rows)
        valuesChanged = row.checkForUpdates(structureChanged) || valuesChanged;
    if (!structureChanged) {
        if (valuesChanged)
            dataChanged(false, false);
        return;
    }
    const vcu::vcu_page_type type = pageContents.pageType;
    if (type < vcu::page_system || type > vcu::page_channel)
        return;
    cVcuAction open(0);
    pageContents.convertToShowDetailsAction(open);
    clearAllFlags(true);
    executeAction(open);
}

// ---- explanations ------------------------------------------------------------------------

void cVcuFlagSpreadSheet::showDescription(unsigned column, unsigned row)
{
    if (row < rows.size() && column < rows[row].cells.size() &&
        rows[row].cells[column].type != typeOf(1)) {
        cVcuAction request(397);
        request.setIntArgument(static_cast<int64_t>(rows[row].cells[column].type), 0);
        sendToOwner(request);
        return;
    }
    showFlagDescription();
}

void cVcuFlagSpreadSheet::showFlagDescription()
{
    qv3::cDevice* device = guiData.findCrate(pageContents.crate);
    cVcuAction request(device != nullptr && device->checkIsSnmpInterface() ? 401 : 399);
    sendToOwner(request);
}

// ---- events --------------------------------------------------------------------------------

void cVcuFlagSpreadSheet::on_show()
{
    wxTreeGridImpl::on_show();
    if (!flagFirstShow)
        return;
    flagFirstShow = false;
    int width = 0;
    int height = 0;
    getWidgetTextExtent("Channel Status Flags", width, height);
    treeGridInternalResizeColumn(-1, width + 15 - rowHeaderWidth);
}

// ---- the model -------------------------------------------------------------------------------

unsigned cVcuFlagSpreadSheet::treeGridVirtualGetNumberOfColumns() const
{
    return numberOfColumns;
}

unsigned cVcuFlagSpreadSheet::treeGridVirtualGetNumberOfRows() const
{
    return static_cast<unsigned>(rows.size());
}

qv3::cQvString cVcuFlagSpreadSheet::treeGridVirtualGetColHeaderLabel(unsigned column) const
{
    const unsigned n = numberOfColumns;
    if (n == 0 || column >= n)
        return qv3::cQvString();
    const unsigned perItem = getNbOfBits() / n;
    if (perItem < 1 || perItem > 4)
        return qv3::cQvString();
    std::string label = "Bit ";
    for (unsigned r = perItem; r-- > 0;) {
        label += std::to_string(static_cast<int>(n - column - 1 + 8 * r));
        if (r > 0)
            label += "/";
    }
    return qv3::cQvString(label);
}

qv3::cQvString cVcuFlagSpreadSheet::treeGridVirtualGetRowHeaderLabel(unsigned row)
{
    if (row >= rows.size())
        return qv3::cQvString();
    return rows[row].item.name;
}

qv3::cQvString cVcuFlagSpreadSheet::treeGridVirtualGetValue(unsigned column, unsigned row)
{
    if (row >= rows.size() || column >= rows[row].cells.size())
        return qv3::cQvString();
    const cDeviceProperty& cell = rows[row].cells[column];
    if (cell.type == typeOf(1))
        return qv3::cQvString("-");
    return qv3::cQvString(cDeviceProperty::getTypeAsShortString(cell.type));
}

qv3::cQvString cVcuFlagSpreadSheet::treeGridVirtualGetToolTip(unsigned column, unsigned row)
{
    if (row >= rows.size() || column >= rows[row].cells.size())
        return qv3::cQvString();
    const cDeviceProperty& cell = rows[row].cells[column];
    if (cell.type == typeOf(0) || cell.type == typeOf(1))
        return qv3::cQvString();
    return qv3::cQvString(cell.getFlagToolTip());
}

void cVcuFlagSpreadSheet::treeGridVirtualElementSelected(unsigned column, unsigned row, bool)
{
    showDescription(column, row);
}

void cVcuFlagSpreadSheet::treeGridVirtualElementActivated(unsigned column, unsigned row)
{
    showDescription(column, row);
}

void cVcuFlagSpreadSheet::treeGridVirtualElementClicked(unsigned column, unsigned row)
{
    showDescription(column, row);
}

void cVcuFlagSpreadSheet::treeGridVirtualRowHeaderWasResized(int width)
{
    if (flagWidthFromOutside || !guiData.flagStarted)
        return;
    cVcuAction request(281);
    request.setIntArgument(width, 0);
    sendToOwner(request);
}

bool cVcuFlagSpreadSheet::treeGridVirtualGetCellColours(unsigned column, unsigned row,
                                                        bool /*selected*/, unsigned& text,
                                                        unsigned& background)
{
    auto theme = [this](int slot) { return systemSettings().getSystemColor(slot); };
    text = theme(13);
    background = theme(0);
    if (row >= rows.size() || column >= rows[row].cells.size())
        return true;
    vcuMainTreeGrid::cChannel& record = rows[row];
    cDeviceProperty& cell = record.cells[column];
    if (cell.flagRefresh && record.device != nullptr) {
        if (record.device->deviceVirtualUpdateData(cell))
            cell.flagRefresh = false;
    }
    if (cell.type == typeOf(0) || cell.type == typeOf(1))
        return true;
    bool error = false;
    bool inverted = false;
    int kind = 0;
    cell.checkDefinesErrorFlag(error, inverted, kind);
    bool active = cell.getBoolValue();
    if (inverted)
        active = !active;
    if (!active)
        return true;
    switch (kind) {
    case 0:
        if (error) {
            text = theme(0);
            background = theme(6);
        } else {
            background = theme(3);
        }
        break;
    case 1:
        background = theme(5);
        break;
    case 2:
        text = theme(0);
        background = theme(2);
        break;
    case 5:
        text = theme(15);
        background = cQvGuiBase::mixColours(theme(15), theme(0), 0.8);
        break;
    default:
        break;
    }
    return true;
}
