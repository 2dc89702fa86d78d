// qv3::device::cDeviceMenuEntry: one entry of a device's context menu, owning its
// sub-entries; device layer.
#pragma once

#include <list>
#include <string>

#include "control/records/device_property_types.h"

namespace qv3
{
namespace device
{

// A device fills an empty root entry (deviceVirtualGetDeviceMenu); the GUI shows the
// root's sub-entries, an entry with sub-entries as a sub-menu titled by its caption.
// When an entry is chosen, the GUI sends a copy of the item the menu was opened for with
// the entry's property type. Copies are deep.
class cDeviceMenuEntry
{
public:
    // Appends a sub-entry with command id -1 and no sub-entries.
    void pushEntry(deviceProperty::property_type type, const std::string& caption, bool enabled,
                   bool checked, bool checkable);
    // Appends an enabled, plain sub-entry and returns it, so that a further level can be
    // pushed into it. The reference stays valid while more entries are pushed (at any
    // level) and until the entry is removed.
    cDeviceMenuEntry& pushSubEntry(const std::string& caption, deviceProperty::property_type type);

    deviceProperty::property_type propertyType = deviceProperty::type_none;
    std::string caption;
    bool flagCheckable = false;
    bool flagChecked = false;
    bool flagEnabled = true;
    int commandId = -1;  // assigned by the GUI when it builds the menu
    std::list<cDeviceMenuEntry> subEntries;
};

}  // namespace device
}  // namespace qv3
