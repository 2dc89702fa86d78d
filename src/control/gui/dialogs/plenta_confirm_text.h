// The texts of the "Please Confirm" dialog: which device, module or channel an action
// concerns and what writing its first property will do. Control application dialogs; no
// widget (the dialog shows them).
#pragma once

#include <string>

class cVcuAction;
class cVcuGuiMainData;

namespace qv3
{
class cDeviceProperty;
}

namespace plentaConfirmDialog
{

// The device's name, or "System" when the id names no listed device.
std::string getDeviceName(cVcuGuiMainData& model, unsigned deviceId);
// The device prefix (device | slot | channel) of the property's address, or "System" when
// its device is not listed.
std::string getDeviceName(cVcuGuiMainData& model, const qv3::cDeviceProperty& property);
// As for the action's first property; "" for an action without properties.
std::string getDeviceName(cVcuGuiMainData& model, const cVcuAction& action);
// What writing the property to the item called `name` will do, in lines.
std::string getNewValString(const qv3::cDeviceProperty& property, const std::string& name);
// The whole text of the dialog for the action (removals 277 to 279, else the first
// property's description, else "A new value will be written to" and the name).
std::string getDescription(cVcuGuiMainData& model, const cVcuAction& action);

}  // namespace plentaConfirmDialog
