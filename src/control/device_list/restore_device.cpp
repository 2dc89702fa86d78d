// Saved records of controlled devices.
#include "control/device_list/restore_device.h"

#include "control/core/device.h"

namespace qv3
{
namespace vcuMainData
{

std::string cRestoreDevice::getConnectionAsString() const
{
    return cDevice::formatConnectionText(interfaceType, address, port, secondPort, community,
                                         portName, false);
}

std::string cRestoreDevice::getConnectionAsShownString() const
{
    return cDevice::formatConnectionText(interfaceType, address, port, secondPort, community,
                                         portName, true);
}

}  // namespace vcuMainData
}  // namespace qv3
