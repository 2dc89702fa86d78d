// vcu::can_communication_error_type: what an emulated CAN module reports about a frame it
// could not handle; device layer, CAN driver.
#pragma once

#include <string>

namespace vcu
{

// Set by the emulated module's request handlers (cRuvexMcbDevice). Exchanged with the
// programs that run the emulation: never renumber.
enum can_communication_error_type : int
{
    can_error_none = 0,                  // handled, or malformed, ignored or without value
    can_error_no_module = 2,             // no module has the frame's address
    can_error_command_not_handled = 3,   // a read, write or network command nobody handles
    can_error_crate_request_length = 4,  // crate request (0x2001, 0x2002) not 2 bytes long
    can_error_network_identifier = 5,    // network command with identifier bits 4 to 7 set
};

// "No error", "No module at address", "Command not handled", "Wrong crate request length",
// "Wrong network command identifier"; "Unknown error" for any other number.
std::string convertCanCommunicationErrorToString(can_communication_error_type error);

}  // namespace vcu
