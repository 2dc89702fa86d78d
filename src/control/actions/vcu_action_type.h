// vcu::vcu_action_type: the action codes that requests and notifications of the control
// application carry in a cVcuAction; device layer.
#pragma once

#include <cstdint>

namespace vcu
{

// The codes are fixed numbers, exchanged between devices, the worker queue and the
// pages: never renumber. Every uint32_t is a valid code; only the codes the device
// layer itself sends or answers have names here, the others are written as numbers
// by the code that sends and handles them.
enum vcu_action_type : uint32_t
{
    action_none = 0,  // no action: a conditionally built action is only sent when not 0
    // messages of devices (device id first among the integer arguments, except 13, 14)
    action_log_common_message = 13,
    action_status_common_message = 14,
    // progress of a long job: text and percentage (16 with an Interrupt button)
    action_progress_message = 15,
    action_progress_message_interruptible = 16,
    action_log_crate_message = 235,
    action_log_module_message = 236,
    action_log_channel_message = 237,
    action_status_crate_message = 238,
    action_status_module_message = 239,
    action_status_channel_message = 240,
    action_clear_all_messages = 241,  // not sent by devices
    action_clear_crate_messages = 242,
    action_clear_module_messages = 243,
    action_clear_channel_messages = 244,
    // worker queue: a device deleted after the requests queued before
    action_device_deleted = 255,
    action_delete_device = 362,
    // save thread of the device list
    action_device_list_saved = 275,
    action_device_list_save_failed = 276,
    // scanners (request number 0, sent from the scan thread)
    action_ip_scan_device_found = 256,
    action_ip_scan_ended = 257,
    action_scan_device_found = 258,  // serial port scan and combined scan
    action_scan_ended = 259,
    action_serial_port_list_ready = 260,
    action_can_gateway_found = 261,
    action_can_gateway_lookup_ended = 262,
};

}  // namespace vcu
