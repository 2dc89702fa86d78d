// The SCPI driver built for its two lines, its identification rule and its factories.
#include "control/drivers/serial/scpi_device_impl.h"

#include <vector>

#include "control/drivers/serial/serial_device.h"
#include "control/device_list/vcu_main_data.h"

namespace qv3
{

template class cRuvexScpiDevice<cSerialBusInterface>;
template class cRuvexScpiDevice<cNetworkSerialInterface>;

namespace ruvexScpiDevice
{

namespace
{

cQvString lowerCased(const std::string& text)
{
    cQvString lower(text);
    lower.lowerCase();
    return lower;
}

cDevice* createSerialDriver(cVcuCurveData* curveData, cVcuVirtual* callBack)
{
    return new cRuvexScpiDevice<cSerialBusInterface>(curveData, callBack);
}

cDevice* createNetworkDriver(cVcuCurveData* curveData, cVcuVirtual* callBack)
{
    return new cRuvexScpiDevice<cNetworkSerialInterface>(curveData, callBack);
}

}  // namespace

bool parseIdentification(const std::string& answer, cIdentity& identity)
{
    std::vector<cQvString> fields;
    cQvString(answer).splitString(fields, ',', true);
    double number = 0.0;
    if (fields.size() != 4 ||
        lowerCased(fields[0]) != lowerCased(serialDevice::scpiManufacturerFullName) ||
        !fields[2].toDouble(number) || !fields[3].toDouble(number)) {
        return false;
    }
    std::vector<cQvString> words;
    fields[1].splitStringToWords(words);
    identity.deviceName = "Ruvex " + (words.empty() ? fields[1] : words.front());
    identity.deviceType = fields[1];
    identity.serialNumber = fields[2];
    identity.firmwareRelease = fields[3];
    return true;
}

bool checkNamesManufacturer(const std::string& answer)
{
    return lowerCased(answer).contains(serialDevice::scpiManufacturerName);
}

std::string withLineEnd(const std::string& command)
{
    if (command.find("\r\n") != std::string::npos)
        return command;
    return command + "\r\n";
}

void registerDeviceFactories(cVcuMainData& list)
{
    list.setDeviceFactory(vcuMainData::driver_scpi_serial, createSerialDriver);
    list.setDeviceFactory(vcuMainData::driver_scpi_network, createNetworkDriver);
}

}  // namespace ruvexScpiDevice

}  // namespace qv3
