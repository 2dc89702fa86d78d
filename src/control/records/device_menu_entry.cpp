// Entries of a device's context menu.
#include "control/records/device_menu_entry.h"

namespace qv3
{
namespace device
{

void cDeviceMenuEntry::pushEntry(deviceProperty::property_type type, const std::string& text,
                                 bool enabled, bool checked, bool checkable)
{
    cDeviceMenuEntry& entry = subEntries.emplace_back();
    entry.propertyType = type;
    entry.caption = text;
    entry.flagEnabled = enabled;
    entry.flagChecked = checked;
    entry.flagCheckable = checkable;
}

cDeviceMenuEntry& cDeviceMenuEntry::pushSubEntry(const std::string& text,
                                                 deviceProperty::property_type type)
{
    cDeviceMenuEntry& entry = subEntries.emplace_back();
    entry.propertyType = type;
    entry.caption = text;
    return entry;
}

}  // namespace device
}  // namespace qv3
