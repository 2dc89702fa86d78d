// The serial drivers' factories for the device list.
#include "control/src/amplifier_kt24_device.h"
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

}  // namespace

namespace serialDevice
{

void registerDeviceFactories(cVcuMainData& list)
{
    list.setDeviceFactory(vcuMainData::driver_kt24, createAmplifier);
}

}  // namespace serialDevice

}  // namespace qv3
