// The device list's CAN forms: copies of the CAN drivers that the scanners found.
#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/can/mcb_device.h"
#include "control/device_list/vcu_main_data.h"

#include <type_traits>

namespace qv3
{

namespace
{

template <class Bus>
cRuvexMcbDevice<Bus>* copyFoundDriver(cVcuMainData& list, const cRuvexMcbDevice<Bus>& found)
{
    auto* device = new cRuvexMcbDevice<Bus>(&list.curveData, list.callBack);
    if constexpr (std::is_copy_assignable_v<cRuvexMcbDevice<Bus>>) {
        *device = found;  // everything but the thread object
    } else {
        // Sockets and serial lines are opened again by the new driver's thread.
        static_cast<cDevice&>(*device) = found;
        device->connectionData = found.connectionData;
        device->lastReconnectionAttemptMs = found.lastReconnectionAttemptMs;
        device->agentLogOnCallMs = found.agentLogOnCallMs;
    }
    // The found driver's live-data sections are not the new one's to close.
    for (cDevicePropertyCollection& module : device->connectionData.modules) {
        module.curveSection = nullptr;
        module.curves.clear();
        for (cDevicePropertyCollection& channel : module.channels)
            channel.curves.clear();
    }
    device->curveData = &list.curveData;
    device->dataSection = nullptr;
    {
        cQvScopedLock lock(device->deviceMutex);
        device->callBack = list.callBack;
    }
    device->deviceId = list.nextDeviceId++;
    return device;
}

}  // namespace

cRuvexMcbDevice<cSocketCanBusDevice>*
cVcuMainData::createNewDevice(const cRuvexMcbDevice<cSocketCanBusDevice>& found)
{
    return copyFoundDriver(*this, found);
}

cRuvexMcbDevice<cSerialCanBusDevice>*
cVcuMainData::createNewDevice(const cRuvexMcbDevice<cSerialCanBusDevice>& found)
{
    return copyFoundDriver(*this, found);
}

cRuvexMcbDevice<cNetworkCanBusDevice>*
cVcuMainData::createNewDevice(const cRuvexMcbDevice<cNetworkCanBusDevice>& found)
{
    return copyFoundDriver(*this, found);
}

cRuvexMcbDevice<cSocketCanBusDevice>*
cVcuMainData::appendFoundDevice(const cRuvexMcbDevice<cSocketCanBusDevice>& found)
{
    auto* device = createNewDevice(found);
    foundDevices.push_back(device);
    return device;
}

cRuvexMcbDevice<cSerialCanBusDevice>*
cVcuMainData::appendFoundDevice(const cRuvexMcbDevice<cSerialCanBusDevice>& found)
{
    auto* device = createNewDevice(found);
    foundDevices.push_back(device);
    return device;
}

cRuvexMcbDevice<cNetworkCanBusDevice>*
cVcuMainData::appendFoundDevice(const cRuvexMcbDevice<cNetworkCanBusDevice>& found)
{
    auto* device = createNewDevice(found);
    foundDevices.push_back(device);
    return device;
}

}  // namespace qv3
