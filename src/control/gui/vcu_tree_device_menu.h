// vcuMainTreeGrid::cTreeDeviceMenu: the menu a device offers for a row of the hardware
// tree, turned into context-menu entries numbered from a first id, and the chosen id
// mapped back to the device command. Control application pages.
#pragma once

#include <list>

#include "control/src/device_menu_entry.h"
#include "control/src/device_property.h"

namespace qv3
{
class cQvMenuEntry;
}

namespace vcuMainTreeGrid
{

// Filled from the device before each menu; the ids written into the entries stay valid
// until it is filled again. GUI thread only.
class cTreeDeviceMenu
{
public:
    void clear();
    // Remembers the item and appends the entries to the menu: an entry with sub-entries
    // becomes a sub-menu, any other a command (a check item when checkable) with the next
    // id from firstId on.
    void createContextMenu(const qv3::cDeviceProperty& item, qv3::cQvMenuEntry& menu, long firstId);
    // The remembered item with the property type of the entry of the id; false (the
    // property unchanged) when no entry carries the id.
    bool getActionForEvent(long id, qv3::cDeviceProperty& property) const;

    qv3::device::cDeviceMenuEntry deviceMenu;
    qv3::cDeviceProperty item;

private:
    static void addEntries(qv3::cQvMenuEntry& menu, long& nextId,
                           std::list<qv3::device::cDeviceMenuEntry>& entries);
    static const qv3::device::cDeviceMenuEntry*
    findEntry(long id, const std::list<qv3::device::cDeviceMenuEntry>& entries);
};

}  // namespace vcuMainTreeGrid
