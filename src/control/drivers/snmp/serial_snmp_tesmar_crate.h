// qv3::cSerialSnmpTesmarCrate: a crate reached through the USB-UART bridge of its
// controller, read and written as a network crate at 127.0.0.1 through its own relay
// (interface types 50 to 53); SNMP crate driver.
#pragma once

#include <string>

#include "base/logging/qv_logger_call_back.h"
#include "control/core/device_interface_type.h"
#include "control/drivers/snmp/serial_snmp_device.h"
#include "control/drivers/snmp/snmp_tesmar_crate.h"

namespace qv3
{

class cVcuMainData;

namespace serialSnmpTesmarCrate
{
// Makes the device list build a cSerialSnmpTesmarCrate for the interface types 50 to 53.
void registerDeviceFactories(cVcuMainData& list);
}  // namespace serialSnmpTesmarCrate

// The crate's port name is the USB device's display name. Reading starts the relay and
// points the crate at the relay's port; the relay's and the bridge's messages go to the
// crate's message log.
class cSerialSnmpTesmarCrate : public cSnmpTesmarCrate, public cQvLoggerCallBack
{
public:
    cSerialSnmpTesmarCrate(cVcuCurveData* curveData, cVcuVirtual* callBack);
    // Stops the relay first.
    ~cSerialSnmpTesmarCrate() override;

    static cDevice* createDevice(cVcuCurveData* curveData, cVcuVirtual* callBack);

    // Starts the relay and waits until it is bound (true: interface type 50, 127.0.0.1,
    // the relay's port, the highest community) or has ended (false); gives up after
    // `relayStartLimitMs`.
    bool deviceVirtualStartReadingOfData() override;
    bool deviceVirtualStopReadingOfData() override;
    bool deviceVirtualCheckCanBeRemoved() override;
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override;
    // 50 when a crate answered the discovery probe through the relay, 10 otherwise.
    vcu::device_interface_type getModuleType(const std::string& usbDeviceName,
                                             vcu::device_interface_type interfaceType);

    cSerialSnmpDevice relay;
    unsigned relayStartLimitMs = 5000;
    // How long getModuleType waits for the probe's answer (ten tries).
    unsigned probeWaitMs = 1000;
};

}  // namespace qv3
