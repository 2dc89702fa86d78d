// Network CAN gateway lookup.

#include "control/discovery/network_can_bus_scan.h"

#include "base/threads/qv_scoped_lock.h"
#include "control/transports/ip_address.h"
#include "control/discovery/scan_reports.h"

namespace qv3
{

cNetworkCanBusScan::cNetworkCanBusScan(cVcuVirtual& owner, cVcuMainData& list)
    : callBack(owner), mainData(list)
{
    clear();
}

cNetworkCanBusScan::~cNetworkCanBusScan()
{
    stopScanThread();
}

bool cNetworkCanBusScan::scan(const std::string& address, unsigned send, unsigned receive)
{
    return startScanThread([&] {
        succeededDevices.clear();
        flagInterrupted = false;
        flagCompleted = false;
        gatewayAddress = address;
        sendPort = send;
        receivePort = receive;
    });
}

void cNetworkCanBusScan::getSucceeded(std::vector<cGatewayDriver>& devices)
{
    cQvScopedLock lock(mutex);
    devices = succeededDevices;
    succeededDevices.clear();
}

void cNetworkCanBusScan::clear()
{
    cQvScopedLock lock(mutex);
    succeededDevices.clear();
    flagInterrupted = false;
    flagCompleted = false;
    flagRunning = false;
    gatewayAddress.clear();
    sendPort = 0;
    receivePort = 0;
}

void cNetworkCanBusScan::executeThread()
{
    scanImpl();
}

void cNetworkCanBusScan::scanImpl()
{
    std::string address;
    unsigned send = 0;
    unsigned receive = 0;
    vcu::device_interface_type expected = vcu::interface_none;
    {
        cQvScopedLock lock(mutex);
        address = gatewayAddress;
        send = sendPort;
        receive = receivePort;
        expected = expectedInterfaceType;
    }
    scanReports::sendProgress(callBack, "Starting network CAN lookup.", 0);
    scanReports::sendProgress(callBack,
                              "Connecting to network-can://" + address + ":" +
                                  std::to_string(send) + ":" + std::to_string(receive),
                              0);
    cGatewayDriver probe(nullptr, &callBack);
    probe.clear();
    probe.interfaceType = vcu::interface_network_can;
    probe.ipAddress = cIpAddress(address);
    probe.port = send;
    probe.secondPort = receive;
    setActiveProbe(&probe);
    const vcu::device_interface_type found = probe.getModuleType(expected);
    setActiveProbe(nullptr);
    if (found == vcu::interface_network_can_logged_on) {
        {
            cQvScopedLock deviceLock(probe.deviceMutex);
            probe.flagIdentified = true;
        }
        cQvScopedLock lock(mutex);
        succeededDevices.push_back(probe);
        scanReports::sendCode(callBack, vcu::action_can_gateway_found);
    }
    markCompleted();
    scanReports::sendCode(callBack, vcu::action_can_gateway_lookup_ended);
}

}  // namespace qv3
