// The hardware tree's interactive side: selection, activation, adding found devices, the
// row menus and their commands.
#include <string>

#include "control/gui/pages/vcu_main_tree_grid.h"
#include "control/core/device.h"
#include "control/records/device_flags.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"
#include "control/gui/pages/vcu_page_rows.h"

namespace
{

using vcuPageRows::typeOf;
using vcuPageRows::checkRowIndexIsSet;

using qv3::cDeviceProperty;
using qv3::deviceProperty::property_type;
using namespace vcuMainTreeGrid;

void pushItem(qv3::cQvMenuEntry& menu, long id, const std::string& text, bool enabled = true)
{
    menu.pushItem(static_cast<int>(id), qv3::cQvString(text), enabled);
}

void pushRadio(qv3::cQvMenuEntry& menu, long id, const std::string& text, bool checked,
               bool enabled)
{
    menu.children.emplace_back(static_cast<int>(id), qv3::qvMenuEntry::entry_radio_item,
                               qv3::cQvString(text), checked, enabled, 0);
}

qv3::cQvMenuEntry subMenu(long id, const std::string& text)
{
    return qv3::cQvMenuEntry(static_cast<int>(id), qv3::qvMenuEntry::entry_sub_menu,
                             qv3::cQvString(text), false, true, 0);
}

// A found crate may be added in any state it shows once read, but while it connects or
// answers as an unknown device: the rule of the page's add buttons and the menu entry.
bool checkIsAddable(int status)
{
    return status != qv3::deviceProperty::status_connecting &&
           status != qv3::deviceProperty::status_unknown_device;
}

std::string captionWord(const qv3::device::cDeviceFlags& flags)
{
    if (flags.flagIsConnection)
        return "Connection";
    return flags.flagIsCrate ? "Crate" : "Device";
}

}  // namespace

// ---- selection and activation -----------------------------------------------------------------

void cVcuMainTreeGrid::treeGridVirtualElementSelected(unsigned, unsigned row, bool clearing)
{
    treeGridVirtualRowSelected(row, clearing);
}

void cVcuMainTreeGrid::treeGridVirtualElementDeselected(unsigned, unsigned row, bool clearing)
{
    treeGridVirtualRowDeselected(row, clearing);
}

void cVcuMainTreeGrid::treeGridVirtualRowSelected(unsigned row, bool)
{
    selectedRow = row;
    if (row >= rows.size())
        return;
    const cDeviceProperty& item = rows[row];
    const bool crateWithDevice = item.type == 29 && deviceOfRow(item) != nullptr;
    if (isBrowser()) {
        sendToOwner(157, 0);
        if (crateWithDevice)
            sendToOwner(157, 1);
    } else if (isConnections()) {
        sendToOwner(151, 0);
        if (crateWithDevice && checkIsAddable(item.status))
            sendToOwner(151, 1);
    }
}

void cVcuMainTreeGrid::treeGridVirtualRowDeselected(unsigned, bool)
{
    if (isBrowser())
        sendToOwner(157, 0);
    else if (isConnections())
        sendToOwner(151, 0);
}

void cVcuMainTreeGrid::treeGridVirtualElementActivated(unsigned, unsigned row)
{
    if (row >= rows.size())
        return;
    if (isBrowser())
        showDetails(row);
    else if (isConnections())
        static_cast<void>(addControlledDevice(row));
}

void cVcuMainTreeGrid::showDetails(unsigned row)
{
    if (row < rows.size())
        sendShowAction(rows[row], false);
}

void cVcuMainTreeGrid::sendShowAction(const cDeviceProperty& item, bool settings)
{
    cVcuAction action(0);
    action.fromProperty(item);
    if (settings)
        action.convertToShowSettingsCallbackAction();
    sendToOwner(action);
}

bool cVcuMainTreeGrid::addControlledDevice(unsigned row)
{
    while (row < rows.size() && row != 0 && rows[row].expanderIndex == -1)
        --row;
    if (row >= rows.size())
        return false;
    return addDeviceById(rows[row].deviceId);
}

bool cVcuMainTreeGrid::addDeviceById(int id)
{
    // Ids are handed out upward: one not below the next free id was never a device.
    if (id < 0 || static_cast<unsigned>(id) >= guiMainData.nextDeviceId)
        return false;
    if ((guiMainData.flagUsedInTmcDataLogger || guiMainData.flagUsedInRuvexKx3Kx4Control) &&
        guiMainData.removeManagedDevices()) {
        cVcuAction removeAll(279);
        sendToOwner(removeAll);
    }
    cVcuAction add(264);
    add.setIntArgument(id, 0);
    const bool result = owner.vcuVirtualCallBack(add);
    if (guiMainData.flagUsedInTmcDataLogger) {
        cVcuAction close(282);
        sendToOwner(close);
    }
    return result;
}

// ---- context menu -----------------------------------------------------------------------------

void cVcuMainTreeGrid::treeGridVirtualContextMenu(unsigned, unsigned row, unsigned)
{
    qv3::cQvMenuEntry menu;
    buildContextMenu(row, menu);
    if (menu.children.empty())
        return;
    int selected = 0;
    static_cast<void>(showPopupMenuDialog(menu, selected));
    // The chosen command runs at once, before any queued command event.
    if (selected > 0)
        runMenuCommand(selected);
}

void cVcuMainTreeGrid::buildContextMenu(unsigned row, qv3::cQvMenuEntry& menu)
{
    menu.children.clear();
    deviceMenu = qv3::cVcuDeviceMenu();
    flagContextRowSet = false;
    if (row >= rows.size())
        return;
    // Commands act on this copy: update ticks may rebuild the rows while the menu is open.
    contextItem = rows[row];
    flagContextRowSet = true;
    qv3::cDevice* device = deviceOfRow(contextItem);
    if (device == nullptr)
        return;
    const int type = contextItem.type;
    if (isBrowser()) {
        if (type == 29)
            buildCrateMenu(*device, menu);
        else if (type == 38)
            buildModuleMenu(*device, menu);
        else if (type == 41)
            buildChannelMenu(*device, menu);
        else if ((type >= 70 && type <= 75) || (type >= 84 && type <= 91))
            pushItem(menu, command_show_curve, "Show Curve");
        else if (type >= 77 && type <= 82)
            pushItem(menu, command_show_curve, "Show Curves");
    } else if (isConnections()) {
        if (type == 29 && checkIsAddable(contextItem.status))
            pushItem(menu, command_add_controlled_device, "Add To Controlled Devices");
    }
}

void cVcuMainTreeGrid::buildCrateMenu(qv3::cDevice& device, qv3::cQvMenuEntry& menu)
{
    qv3::device::cDeviceFlags flags;
    static_cast<void>(device.deviceVirtualGetDeviceFlags(contextItem, flags));
    const std::string word = captionWord(flags);
    // A device that vetoes closing cannot be removed, whichever menu offers it.
    const bool removable = !device.lockAndGetFlagVetoClosingOfDevice();
    if (device.deviceVirtualGetDeviceMenu(contextItem, deviceMenu.deviceMenu, deviceMenuOptions)) {
        pushItem(menu, command_show_details, "Show " + word + " Details");
        pushItem(menu, command_remove, "Remove " + word, removable);
        deviceMenu.createContextMenu(contextItem, menu, command_first_device_entry);
        return;
    }
    pushItem(menu, command_show_details, "Show " + word + " Details");
    if (guiMainData.checkIfDeviceSettingsAreShownInDialog())
        pushItem(menu, command_show_settings, "Show " + word + " Settings");
    pushItem(menu, command_remove, "Remove " + word, removable);
    if (flags.flagReset)
        pushItem(menu, command_reset, "Reset " + word);
    if (flags.flagSwitchOn) {
        cDeviceProperty state;
        state.clear();
        state.type = typeOf(104);
        state.deviceId = contextItem.deviceId;
        static_cast<void>(device.deviceVirtualUpdateData(state));
        int on = 0;
        if (!state.getValueAsInteger(on))
            on = 0;
        pushItem(menu, command_switch_on, "Switch " + word + " On", on == 0);
        if (flags.flagSwitchOff)
            pushItem(menu, command_switch_off, "Switch " + word + " Off", on != 0);
    }
    if (flags.flagClearEvents)
        pushItem(menu, command_clear_events, "Clear " + word + " Events");
    if (flags.flagSwitchAllChannelsOn || flags.flagSwitchAllChannelsOff ||
        flags.flagClearAllChannelsEvents || flags.flagEmergencyOffAllChannels ||
        flags.flagClearEmergencyAllChannels)
        menu.pushSeparator();
    if (flags.flagSwitchAllChannelsOn)
        pushItem(menu, command_switch_all_on, "Switch All Channels On");
    if (flags.flagSwitchAllChannelsOff)
        pushItem(menu, command_switch_all_off, "Switch All Channels Off");
    if (flags.flagClearAllChannelsEvents)
        pushItem(menu, command_clear_all_events, "Clear All Channels Events");
    if (flags.flagEmergencyOffAllChannels)
        pushItem(menu, command_emergency_off_all, "Emergency Off For All Channels");
    if (flags.flagClearEmergencyAllChannels)
        pushItem(menu, command_clear_emergency_all, "Clear Emergency For All Channels");
}

void cVcuMainTreeGrid::buildModuleMenu(qv3::cDevice& device, qv3::cQvMenuEntry& menu)
{
    qv3::device::cDeviceFlags flags;
    static_cast<void>(device.deviceVirtualGetDeviceFlags(contextItem, flags));
    pushItem(menu, command_show_details, "Show Module Details");
    if (device.deviceVirtualGetDeviceMenu(contextItem, deviceMenu.deviceMenu, deviceMenuOptions)) {
        deviceMenu.createContextMenu(contextItem, menu, command_first_device_entry);
        return;
    }
    if (guiMainData.checkIfDeviceSettingsAreShownInDialog())
        pushItem(menu, command_show_settings, "Show Settings");
    if (flags.flagClearEvents)
        pushItem(menu, command_clear_events, "Clear Events");
    if (flags.flagSwitchAllChannelsOn)
        pushItem(menu, command_switch_all_on, "Switch All Channels On");
    if (flags.flagSwitchAllChannelsOff)
        pushItem(menu, command_switch_all_off, "Switch All Channels Off");
    if (flags.flagEmergencyOffAllChannels)
        pushItem(menu, command_emergency_off_all, "Emergency Off For All Channels");
    if (flags.flagClearEmergencyAllChannels)
        pushItem(menu, command_clear_emergency_all, "Clear Emergency For All Channels");
}

void cVcuMainTreeGrid::buildChannelMenu(qv3::cDevice& device, qv3::cQvMenuEntry& menu)
{
    qv3::device::cDeviceFlags flags;
    flags.flagWantOutputDetails = true;
    static_cast<void>(device.deviceVirtualGetDeviceFlags(contextItem, flags));
    pushItem(menu, command_show_details, "Show Channel Details");
    if (device.deviceVirtualGetDeviceMenu(contextItem, deviceMenu.deviceMenu, deviceMenuOptions)) {
        deviceMenu.createContextMenu(contextItem, menu, command_first_device_entry);
        return;
    }
    if (guiMainData.checkIfDeviceSettingsAreShownInDialog())
        pushItem(menu, command_show_settings, "Show Channel Settings");
    menu.pushSeparator();
    const int status = contextItem.status;
    if (flags.flagSwitchOn)
        pushItem(menu, command_switch_on, "Switch Channel On",
                 status != qv3::deviceProperty::status_switched_on);
    if (flags.flagSwitchOff)
        pushItem(menu, command_switch_off, "Switch Channel Off",
                 status != qv3::deviceProperty::status_switched_off);
    if (flags.outputPolarity >= 0 && flags.outputPolarity < 10) {
        qv3::cQvMenuEntry polarity = subMenu(command_polarity, "Polarity");
        const bool positive = flags.outputPolarity == 1;
        pushRadio(polarity, command_polarity_positive, "Positive", positive, !positive);
        pushRadio(polarity, command_polarity_negative, "Negative", !positive, positive);
        menu.children.push_back(std::move(polarity));
    }
    if (flags.outputModeIndex >= 0 &&
        static_cast<size_t>(flags.outputModeIndex) < flags.outputModeNames.size()) {
        // Only sixteen command ids exist for the modes: further names are not offered.
        qv3::cQvMenuEntry modes = subMenu(command_output_modes, "Output Modes");
        const size_t count = std::min<size_t>(flags.outputModeNames.size(), maxOutputModes);
        for (size_t i = 0; i < count; ++i) {
            const bool current = static_cast<size_t>(flags.outputModeIndex) == i;
            pushRadio(modes, command_first_output_mode + static_cast<long>(i),
                      flags.outputModeNames[i], current, !current);
        }
        menu.children.push_back(std::move(modes));
    }
    if (flags.flagClearEvents)
        pushItem(menu, command_clear_events, "Clear Channel Events");
    if (flags.flagEmergencyOff)
        pushItem(menu, command_emergency_off, "Emergency Off");
    if (flags.flagClearEmergency)
        pushItem(menu, command_clear_emergency, "Clear Emergency");
}

// ---- commands ---------------------------------------------------------------------------------

bool cVcuMainTreeGrid::checkContextItemExists(qv3::cDevice*& device)
{
    device = flagContextRowSet ? deviceOfRow(contextItem) : nullptr;
    if (device == nullptr)
        return false;
    // An item below the crate must still be there: the device confirms its slot or
    // channel by the copy's indices.
    const bool channel = checkRowIndexIsSet(contextItem.channelIndex);
    const bool module = checkRowIndexIsSet(contextItem.moduleIndex);
    if (!channel && !module)
        return true;
    cDeviceProperty probe;
    probe.clear();
    probe.type = typeOf(channel ? 41 : 38);
    probe.deviceId = contextItem.deviceId;
    probe.moduleIndex = contextItem.moduleIndex;
    probe.channelIndex = channel ? contextItem.channelIndex : -1;
    return device->deviceVirtualUpdateData(probe);
}

void cVcuMainTreeGrid::runMenuCommand(long id)
{
    qv3::cDevice* device = nullptr;
    if (!checkContextItemExists(device))
        return;
    const cDeviceProperty item = contextItem;
    if (id >= command_first_output_mode && id <= command_last_output_mode) {
        owner.setOutputMode(item, static_cast<unsigned>(id - command_first_output_mode));
        return;
    }
    if (id >= command_first_device_entry) {
        cDeviceProperty property;
        if (!deviceMenu.getActionForEvent(id, property))
            return;
        cVcuAction action(222, property);
        if (property.type == 147)
            action.commandId = 219;
        else if (property.type == 149)
            action.commandId = 220;
        else if (property.type == 148)
            action.commandId = 221;
        sendToOwner(action);
        return;
    }
    switch (id) {
    case command_remove:
        sendToOwner(277, item.deviceId);
        break;
    case command_switch_off:
        owner.switchOff(item);
        break;
    case command_switch_on:
        owner.switchOn(item);
        break;
    case command_show_details:
    case command_show_curve:
        sendShowAction(item, false);
        break;
    case command_add_controlled_device:
        // The crate row of the copy: its device is the one to add.
        if (item.type == 29)
            static_cast<void>(addDeviceById(item.deviceId));
        break;
    case command_clear_events:
        owner.clearEvents(item);
        break;
    case command_show_settings:
        sendShowAction(item, true);
        break;
    case command_switch_all_on:
        owner.switchChannelsOn(item);
        break;
    case command_switch_all_off:
        owner.switchChannelsOff(item);
        break;
    case command_clear_all_events:
        owner.clearChannelEvents(item);
        break;
    case command_emergency_off:
        owner.emergencyOff(item);
        break;
    case command_clear_emergency:
        owner.clearEmergency(item);
        break;
    case command_emergency_off_all:
        owner.emergencyOffAllChannels(item);
        break;
    case command_clear_emergency_all:
        owner.clearEmergencyAllChannels(item);
        break;
    case command_reset:
        owner.reset(item);
        break;
    case command_polarity_positive:
        owner.setOutputPolarity(item, 1);
        break;
    case command_polarity_negative:
        owner.setOutputPolarity(item, 0);
        break;
    default:
        break;
    }
}
