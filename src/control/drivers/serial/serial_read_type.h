// vcu::serial_read_type: the result code of every exchange of the serial-line drivers
// (plain, byte-echoed and framed amplifier exchanges); device layer.
#pragma once

#include <string>

namespace vcu
{

// One code space for all three exchanges and the drivers; 8 is never produced. The
// numbers are part of the drivers' contracts: never renumber.
enum serial_read_type : int
{
    serial_read_no_answer = 0,     // silent line, lost line, missing or wrong echo, limits
    serial_read_ok = 1,            // answer received and accepted
    serial_read_error_answer = 2,  // "????", empty SCPI answer, bad or error amplifier frame
    serial_read_wcn = 3,           // "?WCN" from an older module
    serial_read_umax = 4,          // "? UMAX": maximum voltage exceeded
    serial_read_write_failed = 5,  // command not written completely, or too short
    serial_read_status_8 = 6,      // amplifier status '8', or a value that is no number
    serial_read_status_7 = 7,      // amplifier status '7'
    serial_read_unused_8 = 8,      // never produced
    serial_read_status_6 = 9,      // amplifier status '6'
};

// A short English text of the code; "unknown" for numbers outside the table.
std::string convert_serial_read_type_to_string(int code);

}  // namespace vcu
