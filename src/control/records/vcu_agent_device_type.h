// vcu::vcu_agent_device_type: the kinds of emulated instrument ("agent") a driver can be
// set up as; device layer.
#pragma once

namespace vcu
{

// The number is chosen on the emulated-device page and handed to a driver's createAgent;
// each driver maps the numbers it knows and treats the others as its default kind. The
// enumeration is open: every int is a valid kind. Never renumber.
enum vcu_agent_device_type : int
{
    agent_serial_ks2 = 6,                   // KS2 module, six channels (interface type 23)
    agent_serial_ks2_avoiding_timeout = 7,  // the same as interface type 41
    // serial KR2 family on the CAN driver (interface types 46, 48, 49); no CAN address
    agent_can_kr2_46_a = 21,
    agent_can_kr2_46_b = 22,
    agent_can_kr2_48 = 23,
    agent_can_kr2_49 = 24,
    agent_can_kr2_46_addressed = 25,  // interface type 46 with CAN address 0
    agent_can_network_ke5 = 28,       // KE5 family on the network gateway (306)
    agent_serial_kt24 = 29,           // the amplifier on a serial line (151)
    // any other number on the CAN driver: KE5 family on SocketCAN (304)
};

}  // namespace vcu
