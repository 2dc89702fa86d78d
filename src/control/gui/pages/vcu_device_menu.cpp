// Context menus built from the menus the devices offer.
#include "control/gui/pages/vcu_device_menu.h"

#include "gui/widgets/base_widget/text_and_menus/qv_menu_entry.h"

namespace qv3
{

void cVcuDeviceMenu::createContextMenu(const cDeviceProperty& shown, cQvMenuEntry& menu,
                                       long firstId)
{
    item = shown;
    long nextId = firstId;
    addContextMenuEntries(menu, nextId, deviceMenu.subEntries);
}

void cVcuDeviceMenu::addContextMenuEntries(cQvMenuEntry& menu, long& nextId,
                                           std::list<device::cDeviceMenuEntry>& entries)
{
    for (device::cDeviceMenuEntry& entry : entries) {
        if (!entry.subEntries.empty()) {
            // The entry's own flags are not used: its commands carry theirs.
            menu.children.emplace_back(0, qvMenuEntry::entry_sub_menu, cQvString(entry.caption),
                                       false, true, 0);
            addContextMenuEntries(menu.children.back(), nextId, entry.subEntries);
            continue;
        }
        entry.commandId = static_cast<int>(nextId);
        if (entry.flagCheckable)
            menu.pushCheckItem(static_cast<int>(nextId), cQvString(entry.caption),
                               entry.flagChecked, entry.flagEnabled);
        else
            menu.pushItem(static_cast<int>(nextId), cQvString(entry.caption), entry.flagEnabled);
        ++nextId;
    }
}

bool cVcuDeviceMenu::getActionForEvent(long id, cDeviceProperty& property) const
{
    property = item;
    return findAction(id, property, deviceMenu.subEntries);
}

bool cVcuDeviceMenu::findAction(long id, cDeviceProperty& property,
                                const std::list<device::cDeviceMenuEntry>& entries)
{
    for (const device::cDeviceMenuEntry& entry : entries) {
        if (entry.commandId == id) {
            property.type = entry.propertyType;
            return true;
        }
        if (!entry.subEntries.empty() && findAction(id, property, entry.subEntries))
            return true;
    }
    return false;
}

}  // namespace qv3
