// qv3::cNetworkCanBusScan: the thread that looks up the power-supply modules behind one
// network CAN gateway; device discovery.
#pragma once

#include <string>
#include <vector>

#include "control/drivers/can/can_bus_device.h"
#include "control/core/device_interface_type.h"
#include "control/drivers/can/mcb_device.h"
#include "control/discovery/scan_thread.h"

class cVcuVirtual;

namespace qv3
{

class cVcuMainData;

// Reports (request number 0): 16 progress, 261 a driver was found (sent while `mutex` is
// held), 262 the lookup ended. The lookup listens about a second; destruction ends the
// listening at once through the probe's stop request; interrupt() only tells the page
// afterwards that the user stopped the lookup.
class cNetworkCanBusScan : public cScanThread
{
public:
    using cGatewayDriver = cRuvexMcbDevice<cNetworkCanBusDevice>;

    cNetworkCanBusScan(cVcuVirtual& callBack, cVcuMainData& mainData);
    ~cNetworkCanBusScan() override;
    cNetworkCanBusScan(const cNetworkCanBusScan&) = delete;
    cNetworkCanBusScan& operator=(const cNetworkCanBusScan&) = delete;

    bool scan(const std::string& address, unsigned sendPort, unsigned receivePort);
    void getSucceeded(std::vector<cGatewayDriver>& devices);
    void clear();
    void executeThread() override;

    cVcuVirtual& callBack;
    cVcuMainData& mainData;
    std::vector<cGatewayDriver> succeededDevices;
    std::string gatewayAddress;
    unsigned sendPort = 0;
    unsigned receivePort = 0;
    vcu::device_interface_type expectedInterfaceType = vcu::interface_none;

private:
    void scanImpl();
};

}  // namespace qv3
