// Interface-type numbers: family predicates, display texts, CAN bit rates, connection
// texts and driver kinds over every number of the table and the gaps between them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "control/core/device.h"
#include "control/device_list/restore_device.h"
#include "control/device_list/vcu_main_data.h"

namespace device_interface_test
{

using qv3::cDevice;
namespace vcuMainData = qv3::vcuMainData;

namespace
{

// One letter per predicate that holds, in this order.
std::string families(unsigned type)
{
    struct cPredicate
    {
        char letter;
        bool (*check)(unsigned);
    };
    static const cPredicate predicates[] = {
        {'S', cDevice::checkIsSnmpInterface},
        {'R', cDevice::checkIsSerialInterface},
        {'U', cDevice::checkIsSerialSnmpInterface},
        {'N', cDevice::checkIsSerialNetworkInterface},
        {'C', cDevice::checkIsCanInterface},
        {'K', cDevice::checkIsSocketCanInterface},
        {'G', cDevice::checkIsNetworkCanInterface},
        {'A', cDevice::checkIsSerialCanInterface},
        {'B', cDevice::checkIsUsbCanInterface},
        {'P', cDevice::checkIsPeakBasicCanInterface},
        {'4', cDevice::checkIsKx4Interface},
        {'2', cDevice::checkIsKs2Interface},
        {'r', cDevice::checkIsKr2Interface},
        {'t', cDevice::checkIsInterfaceAvoidingTimeout},
        {'m', cDevice::checkRequiresMirroredCommunication},
    };
    std::string letters;
    for (const cPredicate& predicate : predicates) {
        if (predicate.check(type))
            letters += predicate.letter;
    }
    if (!cDevice::checkSetVoltageSupportsFloat(type))
        letters += 'i';
    return letters;
}

// The same letters through the member forms of a device of that type.
std::string memberFamilies(const cDevice& device)
{
    const std::pair<char, bool> answers[] = {
        {'S', device.checkIsSnmpInterface()},
        {'R', device.checkIsSerialInterface()},
        {'U', device.checkIsSerialSnmpInterface()},
        {'N', device.checkIsSerialNetworkInterface()},
        {'C', device.checkIsCanInterface()},
        {'K', device.checkIsSocketCanInterface()},
        {'G', device.checkIsNetworkCanInterface()},
        {'A', device.checkIsSerialCanInterface()},
        {'B', device.checkIsUsbCanInterface()},
        {'P', device.checkIsPeakBasicCanInterface()},
        {'4', device.checkIsKx4Interface()},
        {'2', device.checkIsKs2Interface()},
        {'r', device.checkIsKr2Interface()},
        {'t', device.checkIsInterfaceAvoidingTimeout()},
        {'m', device.checkRequiresMirroredCommunication()},
        {'i', !device.checkSetVoltageSupportsFloat()},
    };
    std::string letters;
    for (const auto& [letter, holds] : answers) {
        if (holds)
            letters += letter;
    }
    return letters;
}

struct cRow
{
    unsigned first;
    unsigned last;
    const char* families;
    const char* display;
    unsigned bitRate;
    const char* connection;  // with address 10.1.2.3, ports 161 and 7, community
                             // "secret" and port name "ttyS0"
    vcuMainData::device_driver_type driver;
};

using enum vcuMainData::device_driver_type;

const cRow rows[] = {
    {0, 9, "", "", 250000, "", driver_plain},
    {10, 10, "", "", 250000, "", driver_plain},
    {11, 17, "S", "", 250000, "snmp://10.1.2.3:161:secret", driver_snmp_crate},
    {18, 18, "R", "", 250000, "serial:ttyS0", driver_plain},
    {19, 19, "R4", "Ruvex KX4", 250000, "serial:ttyS0", driver_kx3_serial},
    {20, 20, "R", "Ruvex KX3", 250000, "serial:ttyS0", driver_kx3_serial},
    {21, 21, "R4", "Ruvex KX4", 250000, "serial:ttyS0", driver_kx3_serial},
    {22, 22, "R", "Ruvex KX3", 250000, "serial:ttyS0", driver_kx3_serial},
    {23, 23, "R2", "Ruvex KS2", 250000, "serial:ttyS0", driver_ks2},
    {24, 24, "", "Tesmar TMV", 250000, "", driver_plain},
    {25, 25, "", "Ruvex KE5", 250000, "", driver_plain},
    {26, 26, "", "Ruvex KD5", 250000, "", driver_plain},
    {27, 27, "", "Ruvex HV module", 250000, "", driver_plain},
    {28, 39, "R", "Ruvex KX3", 250000, "serial:ttyS0", driver_kx3_serial},
    {40, 40, "R4", "Ruvex KX4", 250000, "serial:ttyS0", driver_kx3_serial},
    {41, 41, "R2t", "Ruvex KS2", 250000, "serial:ttyS0", driver_ks2},
    {42, 43, "R4m", "Ruvex KX4", 250000, "serial:ttyS0", driver_kx3_serial},
    {44, 45, "Rm", "", 250000, "serial:ttyS0", driver_kx3_serial},
    {46, 46, "Rr", "Ruvex KR2", 250000, "serial:ttyS0", driver_scpi_serial},
    {47, 49, "Rrt", "Ruvex KR2", 250000, "serial:ttyS0", driver_scpi_serial},
    {50, 53, "U", "", 250000, "usb-snmp://ttyS0", driver_serial_snmp_crate},
    {54, 69, "", "", 250000, "", driver_plain},
    {70, 72, "N", "", 250000, "network-scpi://10.1.2.3:161", driver_scpi_network},
    {73, 99, "", "", 250000, "", driver_plain},
    {100, 131, "R", "", 250000, "serial:ttyS0", driver_plain},
    {132, 150, "", "", 250000, "", driver_plain},
    {151, 151, "R", "Brantel KT24U", 250000, "serial:ttyS0", driver_kt24},
    {152, 199, "", "", 250000, "", driver_plain},
    {200, 204, "C", "", 250000, "", driver_plain},
    {205, 299, "", "", 250000, "", driver_plain},
    {300, 300, "CK", "", 250000, "socket-can:ttyS0", driver_mcb_socket_can},
    {301, 303, "", "", 250000, "", driver_plain},
    {304, 304, "CK", "", 250000, "socket-can:ttyS0", driver_mcb_socket_can},
    {305, 305, "CG", "", 250000, "network-can://10.1.2.3:161:7", driver_mcb_network_can},
    {306, 306, "CG", "", 250000, "network-can://10.1.2.3:161:7", driver_mcb_network_can},
    {307, 307, "CA", "", 250000, "serial-can:ttyS0", driver_plain},
    {308, 308, "CA", "", 125000, "serial-can:ttyS0", driver_mcb_serial_can},
    {309, 309, "CA", "", 125000, "serial-can:ttyS0", driver_mcb_serial_can},
    {310, 310, "CA", "", 250000, "serial-can:ttyS0", driver_mcb_serial_can},
    {311, 311, "CA", "", 250000, "serial-can:ttyS0", driver_mcb_serial_can},
    {312, 312, "CB", "", 250000, "usb-can://ttyS0", driver_plain},
    {313, 313, "CB", "", 250000, "usb-can://ttyS0", driver_mcb_peak_usb},
    {314, 314, "CB", "", 250000, "usb-can://ttyS0", driver_mcb_peak_usb},
    {315, 315, "CB", "", 125000, "usb-can://ttyS0", driver_mcb_peak_usb},
    {316, 316, "CB", "", 125000, "usb-can://ttyS0", driver_mcb_peak_usb},
    {317, 317, "CP", "", 250000, "peak-can://ttyS0", driver_plain},
    {318, 318, "CP", "", 125000, "peak-can://ttyS0", driver_mcb_peak_basic},
    {319, 319, "CP", "", 125000, "peak-can://ttyS0", driver_mcb_peak_basic},
    {320, 320, "CP", "", 250000, "peak-can://ttyS0", driver_mcb_peak_basic},
    {321, 321, "CP", "", 250000, "peak-can://ttyS0", driver_mcb_peak_basic},
    {322, 499, "", "", 250000, "", driver_plain},
    {500, 500, "Ri", "", 250000, "serial:ttyS0", driver_kx3_serial},
    {501, 1100, "", "", 250000, "", driver_plain},
    {0xfffffffeu, 0xffffffffu, "", "", 250000, "", driver_plain},
};

}  // namespace

// Every number answers its family, display text, bit rate, connection text (full and
// shown) and driver kind, through the static and the member forms and through a saved
// record with the same settings.
TEST(DeviceInterfaceType, EveryNumberOfTheTable)
{
    cDevice device(nullptr, nullptr);
    device.ipAddress = qv3::cIpAddress("10.1.2.3");
    device.port = 161;
    device.secondPort = 7;
    device.community = "secret";
    device.portName = "ttyS0";
    qv3::vcuMainData::cRestoreDevice record;
    record.address = "10.1.2.3";
    record.port = 161;
    record.secondPort = 7;
    record.community = "secret";
    record.portName = "ttyS0";

    for (const cRow& row : rows) {
        for (unsigned type = row.first;; ++type) {
            SCOPED_TRACE("interface type " + std::to_string(type));
            device.interfaceType = type;
            record.interfaceType = type;
            EXPECT_EQ(families(type), row.families);
            EXPECT_EQ(memberFamilies(device), row.families);
            EXPECT_EQ(cDevice::getInterfaceTypeAsString(type), row.display);
            EXPECT_EQ(device.getInterfaceTypeAsString(), row.display);
            EXPECT_EQ(cDevice::getCanBusBaudRate(type), row.bitRate);
            EXPECT_EQ(device.getCanBusBaudRate(), row.bitRate);
            EXPECT_EQ(device.getConnectionAsString(), row.connection);
            EXPECT_EQ(record.getConnectionAsString(), row.connection);
            // The community is never part of what is shown.
            const std::string shown = device.getConnectionAsShownString();
            EXPECT_EQ(shown.find("secret"), std::string::npos);
            EXPECT_EQ(shown,
                      cDevice::checkIsSnmpInterface(type) ? "snmp://10.1.2.3:161" : row.connection);
            EXPECT_EQ(record.getConnectionAsShownString(), shown);
            EXPECT_EQ(vcuMainData::getDeviceDriverType(type), row.driver);
            if (type == row.last)
                break;
        }
    }
}

// The bit-rate switch moves a CAN adapter number to its twin and leaves every other
// number alone; any rate but 125000 means 250000.
TEST(DeviceInterfaceType, SetCanBusBaudRateSwitchesTwins)
{
    const std::map<unsigned, unsigned> to125k = {{310, 308}, {311, 309}, {313, 315},
                                                 {314, 316}, {320, 318}, {321, 319}};
    std::map<unsigned, unsigned> to250k;
    for (const auto& [fast, slow] : to125k)
        to250k[slow] = fast;
    cDevice device(nullptr, nullptr);
    for (unsigned type = 0; type <= 600; ++type) {
        SCOPED_TRACE("interface type " + std::to_string(type));
        const auto slow = to125k.find(type);
        const auto fast = to250k.find(type);
        device.interfaceType = type;
        device.setCanBusBaudRate(125000);
        EXPECT_EQ(device.interfaceType.load(), slow != to125k.end() ? slow->second : type);
        for (unsigned rate : {250000u, 500000u, 0u}) {
            device.interfaceType = type;
            device.setCanBusBaudRate(rate);
            EXPECT_EQ(device.interfaceType.load(), fast != to250k.end() ? fast->second : type);
        }
    }
}

}  // namespace device_interface_test
