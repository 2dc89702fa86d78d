// The serial drivers' factories for the device list.
#include "control/drivers/serial/amplifier_kt24_device.h"
#include "control/drivers/serial/ruvex_ks2_device.h"
#include "control/drivers/serial/ruvex_kx3_serial_device.h"
#include "control/drivers/serial/scpi_device.h"
#include "control/drivers/serial/serial_device.h"
#include "control/device_list/vcu_main_data.h"

namespace qv3
{

namespace
{

cDevice* createAmplifier(cVcuCurveData* curveData, cVcuVirtual* callBack)
{
    return new cBrantelKt24Device(curveData, callBack);
}

cDevice* createKs2Module(cVcuCurveData* curveData, cVcuVirtual* callBack)
{
    return new cRuvexKs2Device(curveData, callBack);
}

cDevice* createKx3Module(cVcuCurveData* curveData, cVcuVirtual* callBack)
{
    return new cRuvexKx3SerialDevice(curveData, callBack);
}

}  // namespace

namespace serialDevice
{

void registerDeviceFactories(cVcuMainData& list)
{
    list.setDeviceFactory(vcuMainData::driver_kt24, createAmplifier);
    list.setDeviceFactory(vcuMainData::driver_ks2, createKs2Module);
    list.setDeviceFactory(vcuMainData::driver_kx3_serial, createKx3Module);
    // The SCPI driver over a serial port (46 to 49) and over TCP (70 to 72).
    ruvexScpiDevice::registerDeviceFactories(list);
}

}  // namespace serialDevice

}  // namespace qv3
