// The hardware tree's device-supplied menu entries.
#include "control/gui/vcu_tree_device_menu.h"

#include "gui/widgets/base_widget/qv_menu_entry.h"

namespace vcuMainTreeGrid
{

void cTreeDeviceMenu::clear()
{
    deviceMenu = qv3::device::cDeviceMenuEntry();
    item.clear();
}

void cTreeDeviceMenu::createContextMenu(const qv3::cDeviceProperty& row, qv3::cQvMenuEntry& menu,
                                        long firstId)
{
    item = row;
    long nextId = firstId;
    addEntries(menu, nextId, deviceMenu.subEntries);
}

void cTreeDeviceMenu::addEntries(qv3::cQvMenuEntry& menu, long& nextId,
                                 std::list<qv3::device::cDeviceMenuEntry>& entries)
{
    using namespace qv3::qvMenuEntry;
    for (qv3::device::cDeviceMenuEntry& entry : entries) {
        if (!entry.subEntries.empty()) {
            qv3::cQvMenuEntry sub(0, entry_sub_menu, qv3::cQvString(entry.caption), false,
                                  entry.flagEnabled, 0);
            addEntries(sub, nextId, entry.subEntries);
            menu.children.push_back(std::move(sub));
            continue;
        }
        entry.commandId = static_cast<int>(nextId++);
        menu.children.emplace_back(
            entry.commandId, entry.flagCheckable ? entry_check_item : entry_item,
            qv3::cQvString(entry.caption), entry.flagChecked, entry.flagEnabled, 0);
    }
}

const qv3::device::cDeviceMenuEntry*
cTreeDeviceMenu::findEntry(long id, const std::list<qv3::device::cDeviceMenuEntry>& entries)
{
    for (const qv3::device::cDeviceMenuEntry& entry : entries) {
        if (entry.subEntries.empty()) {
            if (entry.commandId >= 0 && entry.commandId == id)
                return &entry;
        } else if (const auto* found = findEntry(id, entry.subEntries)) {
            return found;
        }
    }
    return nullptr;
}

bool cTreeDeviceMenu::getActionForEvent(long id, qv3::cDeviceProperty& property) const
{
    const qv3::device::cDeviceMenuEntry* entry = findEntry(id, deviceMenu.subEntries);
    if (entry == nullptr)
        return false;
    property = item;
    property.type = entry->propertyType;
    return true;
}

}  // namespace vcuMainTreeGrid
