// Interface-type numbers of devices: family predicates, CAN bit rates, display texts and
// connection texts.
#include "control/core/device.h"

namespace qv3
{

namespace
{

bool inRange(unsigned type, unsigned first, unsigned last)
{
    return type >= first && type <= last;
}

// The six CAN adapter pairs: (number at 125000 bit/s, number at 250000 bit/s).
constexpr unsigned canBitRateTwins[][2] = {
    {vcu::interface_serial_can_125k, vcu::interface_serial_can_250k},
    {vcu::interface_serial_can_125k_logged_on, vcu::interface_serial_can_250k_logged_on},
    {vcu::interface_usb_can_125k, vcu::interface_usb_can_250k},
    {vcu::interface_usb_can_125k_logged_on, vcu::interface_usb_can_250k_logged_on},
    {vcu::interface_peak_basic_125k, vcu::interface_peak_basic_250k},
    {vcu::interface_peak_basic_125k_logged_on, vcu::interface_peak_basic_250k_logged_on},
};

}  // namespace

bool cDevice::checkIsSnmpInterface(unsigned type)
{
    return inRange(type, vcu::interface_snmp_probe, vcu::interface_snmp_last);
}

bool cDevice::checkIsSerialInterface(unsigned type)
{
    return inRange(type, vcu::interface_serial_unidentified, vcu::interface_serial_ks2) ||
           inRange(type, vcu::interface_serial_kx3_first,
                   vcu::interface_serial_kr2_avoiding_timeout_last) ||
           inRange(type, vcu::interface_serial_speed_first, vcu::interface_serial_speed_last) ||
           type == vcu::interface_serial_kt24 || type == vcu::interface_serial_integer_voltage;
}

bool cDevice::checkIsSerialSnmpInterface(unsigned type)
{
    return inRange(type, vcu::interface_usb_snmp_first, vcu::interface_usb_snmp_last);
}

bool cDevice::checkIsSerialNetworkInterface(unsigned type)
{
    return inRange(type, vcu::interface_network_scpi, vcu::interface_network_scpi_identified);
}

bool cDevice::checkIsCanInterface(unsigned type)
{
    return inRange(type, vcu::interface_can_first, vcu::interface_can_last) ||
           type == vcu::interface_socket_can ||
           inRange(type, vcu::interface_socket_can_logged_on,
                   vcu::interface_peak_basic_250k_logged_on);
}

bool cDevice::checkIsSocketCanInterface(unsigned type)
{
    return type == vcu::interface_socket_can || type == vcu::interface_socket_can_logged_on;
}

bool cDevice::checkIsNetworkCanInterface(unsigned type)
{
    return type == vcu::interface_network_can || type == vcu::interface_network_can_logged_on;
}

bool cDevice::checkIsSerialCanInterface(unsigned type)
{
    return inRange(type, vcu::interface_serial_can_probe, vcu::interface_serial_can_250k_logged_on);
}

bool cDevice::checkIsUsbCanInterface(unsigned type)
{
    return inRange(type, vcu::interface_usb_can_probe, vcu::interface_usb_can_125k_logged_on);
}

bool cDevice::checkIsPeakBasicCanInterface(unsigned type)
{
    return inRange(type, vcu::interface_peak_basic_probe, vcu::interface_peak_basic_250k_logged_on);
}

bool cDevice::checkIsKx4Interface(unsigned type)
{
    return type == vcu::interface_serial_kx4_19 || type == vcu::interface_serial_kx4_21 ||
           type == vcu::interface_serial_kx4_40 || type == vcu::interface_serial_kx4_mirrored_42 ||
           type == vcu::interface_serial_kx4_mirrored_43;
}

bool cDevice::checkIsKs2Interface(unsigned type)
{
    return type == vcu::interface_serial_ks2 || type == vcu::interface_serial_ks2_avoiding_timeout;
}

bool cDevice::checkIsKr2Interface(unsigned type)
{
    return inRange(type, vcu::interface_serial_kr2,
                   vcu::interface_serial_kr2_avoiding_timeout_last);
}

bool cDevice::checkIsInterfaceAvoidingTimeout(unsigned type)
{
    return type == vcu::interface_serial_ks2_avoiding_timeout ||
           inRange(type, vcu::interface_serial_kr2_avoiding_timeout_first,
                   vcu::interface_serial_kr2_avoiding_timeout_last);
}

bool cDevice::checkRequiresMirroredCommunication(unsigned type)
{
    return inRange(type, vcu::interface_serial_kx4_mirrored_42, vcu::interface_serial_mirrored_45);
}

bool cDevice::checkSetVoltageSupportsFloat(unsigned type)
{
    return type != vcu::interface_serial_integer_voltage;
}

unsigned cDevice::getCanBusBaudRate(unsigned type)
{
    for (const auto& twins : canBitRateTwins) {
        if (type == twins[0])
            return 125000;
    }
    return 250000;
}

void cDevice::setCanBusBaudRate(unsigned bitRate)
{
    const bool slow = bitRate == 125000;
    const unsigned type = interfaceType;
    for (const auto& twins : canBitRateTwins) {
        if (type == twins[slow ? 1 : 0]) {
            interfaceType = twins[slow ? 0 : 1];
            return;
        }
    }
}

std::string cDevice::getInterfaceTypeAsString(unsigned type)
{
    if (checkIsKx4Interface(type))
        return "Ruvex KX4";
    if (type == vcu::interface_serial_kx3_20 || type == vcu::interface_serial_kx3_22 ||
        inRange(type, vcu::interface_serial_kx3_first, vcu::interface_serial_kx3_last)) {
        return "Ruvex KX3";
    }
    if (checkIsKs2Interface(type))
        return "Ruvex KS2";
    if (checkIsKr2Interface(type))
        return "Ruvex KR2";
    switch (type) {
    case vcu::interface_family_tmv:
        return "Tesmar TMV";
    case vcu::interface_family_ke5:
        return "Ruvex KE5";
    case vcu::interface_family_kd5:
        return "Ruvex KD5";
    case vcu::interface_family_hv_module:
        return "Ruvex HV module";
    case vcu::interface_serial_kt24:
        return "Brantel KT24U";
    default:
        return std::string();
    }
}

std::string cDevice::formatConnectionText(unsigned type, const std::string& address,
                                          unsigned firstPort, unsigned otherPort,
                                          const std::string& snmpCommunity, const std::string& name,
                                          bool shown)
{
    if (checkIsSnmpInterface(type)) {
        std::string text = "snmp://" + address + ":" + std::to_string(firstPort);
        // The community is what SNMP authenticates with: never shown or logged.
        if (!shown)
            text += ":" + snmpCommunity;
        return text;
    }
    if (checkIsSerialInterface(type))
        return "serial:" + name;
    if (checkIsSocketCanInterface(type))
        return "socket-can:" + name;
    if (checkIsSerialCanInterface(type))
        return "serial-can:" + name;
    if (checkIsNetworkCanInterface(type)) {
        return "network-can://" + address + ":" + std::to_string(firstPort) + ":" +
               std::to_string(otherPort);
    }
    if (checkIsUsbCanInterface(type))
        return "usb-can://" + name;
    if (checkIsPeakBasicCanInterface(type))
        return "peak-can://" + name;
    if (checkIsSerialNetworkInterface(type))
        return "network-scpi://" + address + ":" + std::to_string(firstPort);
    if (checkIsSerialSnmpInterface(type))
        return "usb-snmp://" + name;
    return std::string();
}

std::string cDevice::getConnectionAsString() const
{
    return formatConnectionText(interfaceType, ipAddress.ipName, port, secondPort, community,
                                portName, false);
}

std::string cDevice::getConnectionAsShownString() const
{
    return formatConnectionText(interfaceType, ipAddress.ipName, port, secondPort, community,
                                portName, true);
}

}  // namespace qv3
