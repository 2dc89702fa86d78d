// qv3::vcuMainData::cRestoreDevice: one controlled device as saved in the settings store
// (record 101), to be reconnected at the next start; device layer.
#pragma once

#include <string>

#include "control/core/device_interface_type.h"

namespace qv3
{
namespace vcuMainData
{

// A plain record copied by value.
struct cRestoreDevice
{
    // The connection text of a device with these settings (cDevice::getConnectionAsString);
    // it holds the SNMP community, so it is never shown.
    std::string getConnectionAsString() const;
    // The same for showing (the reconnect dialog): the SNMP form ends after the port.
    std::string getConnectionAsShownString() const;

    unsigned interfaceType = vcu::interface_none;
    std::string deviceName;
    unsigned port = 0;
    unsigned secondPort = 0;
    std::string address;
    std::string community;  // SNMP community: stored because SNMP needs it, never shown
    std::string portName;
    bool flagRestore = true;  // not stored; the reconnect dialog toggles it
};

}  // namespace vcuMainData
}  // namespace qv3
