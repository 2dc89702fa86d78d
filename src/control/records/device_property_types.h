// The fixed numbers of the device property model: property types, device states, unit
// codes and data-type codes; device layer (no GUI).
#pragma once

namespace qv3
{
namespace deviceProperty
{

// Number of property types: 0 to 726. Stored in profiles and device lists and exchanged
// between drivers and pages; never renumber.
constexpr int property_type_count = 727;

// Kind of an item or value. The enumeration is open: every number from 0 to 726 is a
// valid type, named here or not (`property_type(674 + bit)`). Texts, units and
// descriptions: cDeviceProperty::getTypeAsString, getTypeAsShortString, getDescription.
enum property_type : int
{
    type_none = 0,
    type_reserved = 1,    // a reserved bit of a flag word
    type_text_value = 3,  // a row whose display name is its own text
    type_bit_string_value = 4,
    type_integer_value = 6,
    type_time_ticks_value = 8,
    type_real_value = 10,
    type_community = 19,        // community of an SNMP connection (value text)
    type_address = 20,          // address ":" port of a connection (value text)
    type_connection_url = 21,   // "Connection URL": the connection text of a CAN device
    type_connection_type = 22,  // "Connection Type": its interface type

    // item levels
    type_system = 23,
    type_projects = 24,
    type_project = 26,
    type_crate = 29,
    type_crate_control_flags = 30,
    type_crate_status_flags = 31,
    type_crate_event_flags = 33,
    type_crate_event_mask = 34,
    type_serial_device = 35,  // stand-alone device on a serial or network-serial line
    type_can_connection = 36,
    type_modules = 37,
    type_module = 38,
    type_module_channels = 39,
    type_channels = 40,
    type_channel = 41,
    type_channel_level_2 = 42,  // a second channel level (project channels)
    type_channel_values = 44,
    type_channel_control_flags = 45,
    type_channel_status_flags = 46,
    type_channel_status_and_events = 47,
    type_channel_event_flags = 48,
    type_channel_event_mask = 49,
    type_module_status_flags = 52,
    type_module_status_and_events = 53,
    type_module_control_flags = 54,
    type_module_event_flags = 55,
    type_module_event_mask = 56,
    type_module_event_channel_mask = 57,
    type_crate_properties = 58,
    type_module_properties = 59,
    type_channel_properties = 60,
    type_all_channels = 64,
    type_all_channel_control_flags = 65,
    type_temperature_curve = 70,  // measured values and curve classes run from 70 to 91
    type_module_supervision = 76,

    // group rows of the settings lists (92 to 99)
    type_group_sense_line_regulation = 92,
    type_group_sense_voltage_supervision = 93,
    type_group_terminal_voltage_supervision = 94,
    type_group_current_supervision = 95,
    type_group_power_supervision = 96,
    type_group_temperature_supervision = 98,
    type_group_other_supervision = 99,

    type_channel_name = 100,
    type_module_slot = 101,
    type_module_has_logger_columns = 102,
    type_module_slot_number = 103,
    type_crate_switch = 104,
    type_interface_type = 106,

    // commands (101 to 183 have no display name without a text)
    type_switch_on = 107,
    type_switch_off = 108,
    type_emergency_off = 109,
    type_clear_emergency = 110,
    type_clear_channel_events = 111,
    type_output_polarity_command = 112,
    type_output_polarity_positive = 113,
    type_output_polarity_negative = 114,
    type_output_mode_command = 115,
    type_output_mode_first = 116,  // 116 to 131: set output mode 0 to 15
    type_output_mode_last = 131,
    type_clear_module_events = 132,
    type_module_reset = 133,
    type_fine_adjustment_on = 134,
    type_fine_adjustment_off = 135,
    type_kill_on = 136,
    type_kill_off = 137,
    type_clear_crate_events = 143,
    type_crate_reset = 144,
    type_reconnect = 145,
    type_reconnect_with_bit_rate = 146,
    type_snmp_walk = 147,
    type_change_can_bit_rate = 148,
    type_epics_database = 149,
    type_switch_all_channels_on = 158,
    type_switch_all_channels_off = 159,
    type_emergency_off_all_channels = 160,
    type_clear_emergency_all_channels = 161,
    type_clear_all_channel_events = 162,
    type_profile_menu = 174,
    type_save_profile = 176,
    type_restore_profile = 177,
    type_nmt_stop = 181,
    type_nmt_bit_rate = 182,
    type_nmt_hardware_reset = 183,

    // device-level queries
    type_all_channels_switched_off = 190,
    type_some_channels_ramping_down = 191,
    type_is_socket_can = 192,

    // SNMP system group and crate objects
    type_system_description = 194,
    type_system_object_id = 195,  // "ID": an object identifier held as dotted text
    type_system_up_time = 196,
    type_system_contact = 197,
    type_system_name = 198,
    type_system_location = 199,
    type_system_services = 200,
    type_number_of_outputs = 202,
    type_number_of_modules = 206,
    type_output_index = 209,
    type_output_name = 210,
    type_group_index = 211,

    // channel values (the channel-list columns are 214 to 219, 221, 223 to 226, 243,
    // 491, 614, 615, 626 to 631 and 724)
    type_channel_status = 212,  // the channel status word; its bits are 269 to 306
    type_vmeas = 214,
    type_vterm = 215,
    type_imeas = 216,
    type_channel_temperature = 217,
    type_pload = 218,
    type_pterm = 219,
    type_switch = 220,
    type_vset = 221,
    type_adjust_voltage = 222,
    type_iset = 223,
    type_vramp = 224,
    type_vrise = 225,
    type_vfall = 226,
    type_supervision_behavior = 227,
    type_minimum_sense_voltage = 228,
    type_maximum_sense_voltage = 229,
    type_maximum_terminal_voltage = 230,
    type_maximum_current = 231,
    type_maximum_temperature = 232,
    type_configuration_maximum_sense_voltage = 233,
    type_configuration_maximum_terminal_voltage = 234,
    type_configuration_maximum_current = 235,
    type_maximum_load_power = 236,
    type_iramp = 243,
    type_irise = 244,
    type_ifall = 245,
    type_delayed_trip_time = 246,
    type_sense_regulation_mode = 249,
    type_configuration_maximum_temperature = 250,
    type_user_config = 251,

    // channel settings chosen from a list (texts: cRuvexCommon::getEnumValues)
    type_action_sense_voltage_below_minimum = 254,
    type_action_maximum_sense_voltage = 255,
    type_action_maximum_terminal_voltage = 256,
    type_action_maximum_current = 257,
    type_action_delayed_trip = 258,
    type_action_maximum_temperature = 259,
    type_action_maximum_power = 260,
    type_action_external_inhibit = 261,
    type_action_communication_timeout = 262,
    type_switch_off_behavior = 263,
    type_sense_regulation_mode_with_unused = 264,
    type_sense_regulation = 265,
    type_external_inhibit = 266,
    type_global_inhibit = 267,
    type_auto_power_on = 268,

    // status and event words
    type_module_status_word = 359,        // bits 307 to 332
    type_module_event_status_word = 361,  // bits 464 to 470 and 472
    type_hardware_voltage_limit = 355,
    type_hardware_current_limit = 356,
    type_voltage_ramp_speed = 357,
    type_current_ramp_speed = 358,
    type_module_event_channel_status = 362,
    type_crate_main_switch = 382,
    type_crate_status_word = 383,  // bits 390 to 403
    // network settings of a crate (texts: dotted addresses, hexadecimal byte lists)
    type_dynamic_ip_address = 422,
    type_static_ip_address = 423,
    type_mac_address = 424,
    type_snmp_community_name = 427,  // a community: never shown or logged
    type_receive = 429,
    type_transmit = 430,
    type_receive_hv = 431,
    type_transmit_hv = 432,
    type_module_event_mask_word = 473,  // bits 474 to 481
    type_status_badge = 491,
    type_confirm_channel_voltage = 492,
    type_confirm_all_channel_voltages = 493,
    type_channel_event_word = 504,       // bits 505 to 519
    type_channel_event_mask_word = 520,  // bits 521 to 534
    type_module_control_word = 551,      // bits 552 to 555
    type_module_event_channel_mask_word = 570,
    type_module_event_group_status = 571,
    type_module_event_group_mask = 572,

    // module values
    type_module_temperature = 556,
    type_module_supply_5v = 558,
    type_module_supply_24v = 559,
    type_module_supply_minus_24v = 560,
    type_error_detection_threshold = 557,
    type_adc_sample_rate = 561,
    type_adc_filter_size = 562,
    type_serial_number = 564,
    type_firmware_release = 565,
    type_can_bit_rate = 566,
    type_firmware = 567,
    type_description = 568,
    type_values_changed_counter = 569,
    type_firmware_release_number = 581,  // "Firmware Release" of a CAN module (a real)
    type_on_off = 614,
    type_isoft = 615,
    type_current_with_range = 616,
    type_vct_coefficient = 617,
    type_external_temperature = 618,
    type_external_resistor = 619,
    type_delayed_trip_action = 620,
    type_channel_delayed_trip_time = 621,
    type_external_inhibit_action = 622,
    type_output_mode_index = 623,
    type_output_polarity = 624,
    type_vlim = 626,
    type_ilim = 627,
    type_vnom = 628,
    type_inom = 629,
    type_vbound = 630,
    type_ibound = 631,
    type_vmode_first = 632,  // "Vmode[0]" to "Vmode[15]": 632 to 647
    type_imode_first = 648,  // "Imode[0]" to "Imode[15]": 648 to 663
    type_number_of_channels = 670,
    type_can_device_id = 700,
    type_connection_status = 701,
    type_current_can_bit_rate = 703,
    type_can_bit_rate_125k = 704,
    type_can_bit_rate_250k = 705,
    type_value = 724,

    type_last = 726
};

// State of a device, module or channel; also the icon index of a row. 30 to 33 are the
// colours of status flags and have no text. Stored and exchanged; never renumber.
enum device_status_type : int
{
    status_undefined = 0,
    status_connecting = 1,
    status_switched_off = 2,
    status_switched_on = 3,
    status_ramping_up = 4,
    status_ramping_down = 5,
    status_error = 6,
    status_signal_caught = 7,
    status_ok = 8,
    status_identified = 9,
    status_unknown_device = 10,
    status_current_trip = 11,
    status_external_inhibit = 12,
    status_manual_mode = 13,
    status_event_occurred = 14,
    status_max_temperature_exceeded = 15,
    status_power_supply_error = 16,
    status_safety_loop_open = 17,
    status_input_error = 18,
    status_sum_error = 19,
    status_maintenance_required = 20,
    status_constant_current = 21,
    status_constant_voltage = 22,
    status_unused_23 = 23,
    status_emergency_off = 24,
    status_voltage_limit_exceeded = 25,
    status_current_limit_exceeded = 26,
    status_voltage_bound_exceeded = 27,
    status_current_bound_exceeded = 28,
    status_flag_error = 30,        // error, also no connection (red)
    status_flag_warning = 31,      // amber
    status_flag_information = 32,  // blue
    status_flag_off = 33           // off or inactive (grey)
};

// Unit of a value; texts: cDeviceProperty::getUnitAsString. Stored; never renumber.
enum property_unit_type : int
{
    unit_none = 0,
    unit_A = 1,
    unit_mA = 2,
    unit_uA = 3,
    unit_nA = 4,
    unit_V = 5,
    unit_V_per_s = 6,
    unit_A_per_s = 7,
    unit_W = 8,
    unit_s = 9,
    unit_ms = 10,
    unit_deg_C = 11,
    unit_percent = 12,
    unit_percent_per_s = 13,
    unit_rpm = 14,
    unit_V_per_K = 15,
    unit_mA_per_s = 16,
    unit_hours = 17
};

// How a property holds its value (cDeviceProperty::dataType). Stored; never renumber.
enum data_type : int
{
    data_none = 0,          // no value delivered
    data_float = 1,         // single-precision real, in doubleValue
    data_double = 2,        // real, in doubleValue
    data_real_text = 3,     // real shown as text: the value text, mirrored in doubleValue
    data_uint = 4,          // unsigned 64-bit, in integerValue
    data_uint64 = 5,        // unsigned 64-bit, in integerValue
    data_int = 6,           // signed 64-bit, in integerValue
    data_int_7 = 7,         // signed 64-bit, in integerValue
    data_time_ticks = 8,    // hundredths of a second, in integerValue
    data_integer_text = 9,  // integer shown as text: the value text, mirrored in integerValue
    data_text = 10,         // the value text
    data_flag_uint = 11,    // flag forms: the bit at bitIndex of the word of 4, 5, 6, 7,
    data_flag_uint64 = 12,  // 10 (the word read from the value text) and 16
    data_flag_int = 13,
    data_flag_int_7 = 14,
    data_flag_text = 15,
    data_bit_string = 16,  // bytes of integerValue, first byte lowest
    data_flag_bit_string = 17,
    data_enum_uint = 18,  // enumeration forms of 4 to 7: the value indexes enumTexts
    data_enum_uint64 = 19,
    data_enum_int = 20,
    data_enum_int_7 = 21,
    data_one_bit = 22,        // the bit at bitIndex of integerValue
    data_two_bits_uint = 23,  // the two bits from bitIndex upward of integerValue
    data_two_bits_uint64 = 24,
    data_two_bits_int = 25,
    data_two_bits_26 = 26,
    data_two_bits_int_7 = 27
};

}  // namespace deviceProperty
}  // namespace qv3
