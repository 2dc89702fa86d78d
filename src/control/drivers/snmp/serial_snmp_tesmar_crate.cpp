// USB crate driver.

#include "control/drivers/snmp/serial_snmp_tesmar_crate.h"

#include <chrono>
#include <thread>

#include "base/threads/qv_scoped_lock.h"
#include "control/transports/ip_address.h"
#include "control/drivers/snmp/snmp_device.h"
#include "control/transports/udf_socket.h"
#include "control/device_list/vcu_main_data.h"

namespace qv3
{

namespace
{
// The community of the highest access level, which the crate controller answers on USB.
const char* const kUsbCommunity = "tolb";
}  // namespace

void serialSnmpTesmarCrate::registerDeviceFactories(cVcuMainData& list)
{
    list.setDeviceFactory(vcuMainData::driver_serial_snmp_crate,
                          &cSerialSnmpTesmarCrate::createDevice);
}

cSerialSnmpTesmarCrate::cSerialSnmpTesmarCrate(cVcuCurveData* curveData, cVcuVirtual* callBack)
    : cSnmpTesmarCrate(curveData, callBack)
{}

cSerialSnmpTesmarCrate::~cSerialSnmpTesmarCrate()
{
    relay.stopServer();
    relay.setLoggerCallBack(nullptr);
    relay.bridge.getUsbDevice().getLogger().setLoggerCallBack(nullptr);
}

cDevice* cSerialSnmpTesmarCrate::createDevice(cVcuCurveData* curveData, cVcuVirtual* callBack)
{
    return new cSerialSnmpTesmarCrate(curveData, callBack);
}

bool cSerialSnmpTesmarCrate::deviceVirtualStartReadingOfData()
{
    std::string name;
    {
        cQvScopedLock lock(deviceMutex);
        name = portName;
    }
    const cIpAddress local("127.0.0.1");
    relay.bridge.getUsbDevice().getLogger().setLoggerCallBack(this);
    relay.setLoggerCallBack(this);
    static_cast<void>(relay.startServerOnAnyPort(name));
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(relayStartLimitMs);
    while (true) {
        if (!relay.checkServerIsRunning())
            break;
        const uint64_t bound = relay.getServerPortIndex();
        if (bound != cSerialSnmpDevice::kAnyPort) {
            cQvScopedLock lock(deviceMutex);
            clear();
            interfaceType = vcu::interface_usb_snmp_first;
            ipAddress = local;
            port = static_cast<unsigned>(bound);
            community = kUsbCommunity;
            portName = name;
            return true;
        }
        if (std::chrono::steady_clock::now() >= end)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    relay.stopServer();
    return false;
}

bool cSerialSnmpTesmarCrate::deviceVirtualStopReadingOfData()
{
    static_cast<void>(cSnmpTesmarCrate::deviceVirtualStopReadingOfData());
    relay.stopServer();
    return true;
}

bool cSerialSnmpTesmarCrate::deviceVirtualCheckCanBeRemoved()
{
    return false;
}

void cSerialSnmpTesmarCrate::loggerCallBackVirtualLogMessage(unsigned level,
                                                             const std::string& text)
{
    lockAndLogCrateMessage(level, text);
}

vcu::device_interface_type
cSerialSnmpTesmarCrate::getModuleType(const std::string& usbDeviceName,
                                      vcu::device_interface_type /*interfaceType*/)
{
    cUdfSocket probe;
    if (!relay.checkServerIsRunning()) {
        {
            cQvScopedLock lock(deviceMutex);
            portName = usbDeviceName;
        }
        if (!deviceVirtualStartReadingOfData()) {
            relay.stopServer();
            return vcu::interface_none;
        }
    }
    std::string address;
    unsigned relayPort = 0;
    {
        cQvScopedLock lock(deviceMutex);
        address = ipAddress.resolveWildcard();
        relayPort = port;
    }
    vcu::device_interface_type result = vcu::interface_none;
    if (probe.openSocketOnRandomPort(true)) {
        cSnmpDevice::initializeSendPackageForDeviceScan(probe.dataBuffer, kUsbCommunity);
        if (probe.sendData(address, static_cast<int>(relayPort))) {
            // A relay that ended (stopped by a scanner being destroyed) ends the wait.
            for (int attempt = 0;
                 attempt < 10 && result == vcu::interface_none && relay.checkServerIsRunning();
                 ++attempt) {
                std::this_thread::sleep_for(std::chrono::milliseconds(probeWaitMs / 10));
                uint64_t sender = 0;
                if (probe.receiveData(sender))
                    result = vcu::interface_usb_snmp_first;
            }
        }
    }
    static_cast<void>(deviceVirtualStopReadingOfData());
    probe.closeSocket();
    return result;
}

}  // namespace qv3
