// The serial drivers' factories for the device list.
#include "control/src/amplifier_kt24_device.h"
#include "control/src/ruvex_kx3_serial_device.h"
#include "control/src/serial_device.h"
#include "control/src/vcu_main_data.h"

namespace qv3
{

namespace
{

cDevice* createAmplifier(cVcuCurveData* curveData, cVcuVirtual* callBack)
{
    return new cBrantelKt24Device(curveData, callBack);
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
    list.setDeviceFactory(vcuMainData::driver_kx3_serial, createKx3Module);
}

}  // namespace serialDevice

}  // namespace qv3
