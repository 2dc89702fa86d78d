// vcu::device_interface_type: the number naming a connection's bus and device family;
// device layer. Stored with the saved device list (settings record 101).
#pragma once

namespace vcu
{

// Stored and exchanged: never renumber or reuse a value. Numbers not listed here behave
// like interface_none. Ranges are given by their first and last number.
enum device_interface_type : unsigned
{
    interface_none = 10,  // no connection: the initial and cleared value
    // SNMP crates over the network (11 probes and settles on 12 or 13)
    interface_snmp_probe = 11,
    interface_snmp_v1 = 12,
    interface_snmp_v2c = 13,
    interface_snmp_last = 17,
    // serial lines and the module families on them
    interface_serial_unidentified = 18,
    interface_serial_kx4_19 = 19,
    interface_serial_kx3_20 = 20,
    interface_serial_kx4_21 = 21,
    interface_serial_kx3_22 = 22,
    interface_serial_ks2 = 23,
    // module families for display texts only
    interface_family_tmv = 24,
    interface_family_ke5 = 25,
    interface_family_kd5 = 26,
    interface_family_hv_module = 27,
    interface_serial_kx3_first = 28,
    interface_serial_kx3_last = 39,
    interface_serial_kx4_40 = 40,
    interface_serial_ks2_avoiding_timeout = 41,
    interface_serial_kx4_mirrored_42 = 42,
    interface_serial_kx4_mirrored_43 = 43,
    interface_serial_mirrored_44 = 44,
    interface_serial_mirrored_45 = 45,
    interface_serial_kr2 = 46,
    interface_serial_kr2_avoiding_timeout_first = 47,
    interface_serial_kr2_avoiding_timeout_last = 49,
    // SNMP crates reached over USB
    interface_usb_snmp_first = 50,
    interface_usb_snmp_last = 53,
    // SCPI over TCP: 71 as set from a connection text, 72 once identified
    interface_network_scpi = 70,
    interface_network_scpi_from_text = 71,
    interface_network_scpi_identified = 72,
    // serial lines at a speed chosen by the number
    interface_serial_speed_first = 100,
    interface_serial_speed_last = 131,
    interface_serial_kt24 = 151,
    // CAN without adapter kind
    interface_can_first = 200,
    interface_can_last = 204,
    // CAN adapters; the "logged_on" numbers replace the others once modules log on
    interface_socket_can = 300,
    interface_socket_can_logged_on = 304,
    interface_network_can = 305,
    interface_network_can_logged_on = 306,
    interface_serial_can_probe = 307,
    interface_serial_can_125k = 308,
    interface_serial_can_125k_logged_on = 309,
    interface_serial_can_250k = 310,
    interface_serial_can_250k_logged_on = 311,
    interface_usb_can_probe = 312,
    interface_usb_can_250k = 313,
    interface_usb_can_250k_logged_on = 314,
    interface_usb_can_125k = 315,
    interface_usb_can_125k_logged_on = 316,
    interface_peak_basic_probe = 317,
    interface_peak_basic_125k = 318,
    interface_peak_basic_125k_logged_on = 319,
    interface_peak_basic_250k = 320,
    interface_peak_basic_250k_logged_on = 321,
    // older serial module whose set voltage is sent as an integer
    interface_serial_integer_voltage = 500,
};

}  // namespace vcu
