// The CAN driver's bus-independent parts (module log-on, interface type after log-on, the
// device factories) and its five instances.
#include "control/drivers/can/mcb_device_impl.h"

#include "control/device_list/vcu_main_data.h"

#include <set>
#include <utility>

namespace qv3
{

namespace ruvexMcbDevice
{

namespace
{

// The logged-on interface type of a bus kind at a bit rate.
unsigned loggedOnType(canBusDevice::bus_kind kind, bool fastRate)
{
    switch (kind) {
    case canBusDevice::bus_network:
        return vcu::interface_network_can_logged_on;
    case canBusDevice::bus_serial:
        return fastRate ? vcu::interface_serial_can_250k_logged_on
                        : vcu::interface_serial_can_125k_logged_on;
    case canBusDevice::bus_peak_usb:
        return fastRate ? vcu::interface_usb_can_250k_logged_on
                        : vcu::interface_usb_can_125k_logged_on;
    case canBusDevice::bus_peak_basic:
        return fastRate ? vcu::interface_peak_basic_250k_logged_on
                        : vcu::interface_peak_basic_125k_logged_on;
    case canBusDevice::bus_socket_can:
        break;
    }
    return vcu::interface_socket_can_logged_on;
}

bool checkBelongsToKind(canBusDevice::bus_kind kind, unsigned type)
{
    switch (kind) {
    case canBusDevice::bus_network:
        return cDevice::checkIsNetworkCanInterface(type);
    case canBusDevice::bus_serial:
        return cDevice::checkIsSerialCanInterface(type);
    case canBusDevice::bus_peak_usb:
        return cDevice::checkIsUsbCanInterface(type);
    case canBusDevice::bus_peak_basic:
        return cDevice::checkIsPeakBasicCanInterface(type);
    case canBusDevice::bus_socket_can:
        return true;
    }
    return true;
}

// Module classes of the one-byte command set whose firmware name is known.
bool checkIsKm7Class(unsigned moduleClass)
{
    return moduleClass == 4 || moduleClass == 5 || moduleClass == 8;
}

constexpr unsigned classQ17w4 = 26;

}  // namespace

unsigned getInterfaceTypeAfterLogOn(canBusDevice::bus_kind own, unsigned current, unsigned given)
{
    const unsigned rateType = given == vcu::interface_none ? current : given;
    const bool fastRate = cDevice::getCanBusBaudRate(rateType) == 250000;
    for (const canBusDevice::bus_kind kind :
         {canBusDevice::bus_network, canBusDevice::bus_serial, canBusDevice::bus_peak_usb,
          canBusDevice::bus_peak_basic, canBusDevice::bus_socket_can}) {
        if (kind == own || checkBelongsToKind(kind, current))
            return loggedOnType(kind, fastRate);
    }
    return loggedOnType(own, fastRate);
}

cDevicePropertyCollection& findOrCreateModule(std::vector<cDevicePropertyCollection>& modules,
                                              unsigned char address, uint64_t nowMs)
{
    unsigned index = 0;
    if (cDevicePropertyCollection* module = mcbAgent::findModule(modules, address, index))
        return *module;
    cDevicePropertyCollection& module = modules.emplace_back();
    module.lastReplyTimeMs = nowMs;
    module.insertProperty(cDeviceProperty(deviceProperty::type_can_device_id, int(address)));
    return module;
}

cDevicePropertyCollection& defineNewModule(std::vector<cDevicePropertyCollection>& modules,
                                           const cRuvexMcbCanFrame& logOn, uint64_t nowMs)
{
    const unsigned char address =
        static_cast<unsigned char>(ruvexMcbCanFrame::addressOf(logOn.identifier));
    const unsigned moduleClass = logOn.length >= 3 ? logOn.data[2] : 0u;
    cDevicePropertyCollection& module = findOrCreateModule(modules, address, nowMs);
    module.resetPollingState();
    const bool twoByteCommands = moduleClass >= 21;  // 26 among them
    module.initModule(twoByteCommands ? int(vcu::interface_socket_can_logged_on)
                                      : cDevicePropertyCollection::kind_one_byte_commands,
                      false);
    if (checkIsKm7Class(moduleClass))
        static_cast<void>(module.createPropertyStringValue(deviceProperty::type_firmware, "KM7"));
    else if (moduleClass == classQ17w4)
        static_cast<void>(module.createPropertyStringValue(deviceProperty::type_firmware, "Q17W4"));
    return module;
}

cAdapterMessageQueue::cAdapterMessageQueue(const cAdapterMessageQueue& other)
{
    std::lock_guard<std::mutex> lock(other.mutex);
    messages = other.messages;
}

cAdapterMessageQueue& cAdapterMessageQueue::operator=(const cAdapterMessageQueue& other)
{
    if (this != &other) {
        std::vector<message> copied;
        {
            std::lock_guard<std::mutex> lock(other.mutex);
            copied = other.messages;
        }
        std::lock_guard<std::mutex> lock(mutex);
        messages = std::move(copied);
    }
    return *this;
}

void cAdapterMessageQueue::push(unsigned level, const std::string& text)
{
    std::lock_guard<std::mutex> lock(mutex);
    messages.emplace_back(level, text);
}

std::vector<cAdapterMessageQueue::message> cAdapterMessageQueue::take()
{
    std::lock_guard<std::mutex> lock(mutex);
    return std::exchange(messages, {});
}

void removeDuplicatedFrames(std::vector<cCanFrame>& frames)
{
    // In place: the kept frames move forward, nothing is reallocated.
    std::set<cCanFrame> seen;
    size_t kept = 0;
    for (size_t i = 0; i < frames.size(); ++i)
        if (seen.insert(frames[i]).second)
            frames[kept++] = frames[i];
    frames.resize(kept);
}

void registerDeviceFactories(cVcuMainData& list)
{
    list.setDeviceFactory(vcuMainData::driver_mcb_socket_can,
                          [](cVcuCurveData* curveData, cVcuVirtual* callBack) -> cDevice* {
                              return new cRuvexMcbDevice<cSocketCanBusDevice>(curveData, callBack);
                          });
    list.setDeviceFactory(vcuMainData::driver_mcb_network_can,
                          [](cVcuCurveData* curveData, cVcuVirtual* callBack) -> cDevice* {
                              return new cRuvexMcbDevice<cNetworkCanBusDevice>(curveData, callBack);
                          });
    list.setDeviceFactory(vcuMainData::driver_mcb_serial_can,
                          [](cVcuCurveData* curveData, cVcuVirtual* callBack) -> cDevice* {
                              return new cRuvexMcbDevice<cSerialCanBusDevice>(curveData, callBack);
                          });
    list.setDeviceFactory(vcuMainData::driver_mcb_peak_usb,
                          [](cVcuCurveData* curveData, cVcuVirtual* callBack) -> cDevice* {
                              return new cRuvexMcbDevice<cPeakUsbCanBusDevice>(curveData, callBack);
                          });
    list.setDeviceFactory(vcuMainData::driver_mcb_peak_basic,
                          [](cVcuCurveData* curveData, cVcuVirtual* callBack) -> cDevice* {
                              return new cRuvexMcbDevice<cPeakBasicCanBusDevice>(curveData,
                                                                                 callBack);
                          });
}

}  // namespace ruvexMcbDevice

template class cRuvexMcbDevice<cSocketCanBusDevice>;
template class cRuvexMcbDevice<cNetworkCanBusDevice>;
template class cRuvexMcbDevice<cSerialCanBusDevice>;
template class cRuvexMcbDevice<cPeakUsbCanBusDevice>;
template class cRuvexMcbDevice<cPeakBasicCanBusDevice>;

}  // namespace qv3
