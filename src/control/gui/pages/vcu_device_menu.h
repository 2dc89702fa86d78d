// qv3::cVcuDeviceMenu: turns the menu a device offers for one of its items into a context
// menu of the device tree or the channel list, numbering its commands, and maps a chosen
// command id back to the device command; control application window.
#pragma once

#include <list>

#include "control/records/device_menu_entry.h"
#include "control/records/device_property.h"

namespace qv3
{

class cQvMenuEntry;

// A member of its owner, which fills deviceMenu from the device before each menu opens.
// The ids written into the entries stay valid until the owner fills the menu again. GUI
// thread only.
class cVcuDeviceMenu
{
public:
    // Remembers the item and appends the device menu's entries to the menu, the commands
    // numbered from firstId.
    void createContextMenu(const cDeviceProperty& item, cQvMenuEntry& menu, long firstId);
    // Depth first: an entry with sub-entries becomes an enabled sub-menu (no id; the
    // entry's own flags are not used), any other entry a command (plain or check item)
    // with the next id, which is written into the entry.
    static void addContextMenuEntries(cQvMenuEntry& menu, long& nextId,
                                      std::list<device::cDeviceMenuEntry>& entries);
    // The remembered item with the property type of the entry of the id; false (the item
    // unchanged) when no entry carries the id.
    bool getActionForEvent(long id, cDeviceProperty& property) const;
    static bool findAction(long id, cDeviceProperty& property,
                           const std::list<device::cDeviceMenuEntry>& entries);

    device::cDeviceMenuEntry deviceMenu;
    cDeviceProperty item;
};

}  // namespace qv3
