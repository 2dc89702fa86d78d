// returnCode: the status many operations return instead of throwing, with its fixed
// numbers and texts; base library.
#pragma once

#include <cstdint>
#include <string>

namespace qv3
{

// Stored and exchanged as 32-bit numbers: never renumber, add new values at the end.
enum class [[nodiscard]] returnCode : std::int32_t{
    ok = 0,
    partially_ok = 1,
    incompatible = 2,
    failed = 3,
    file_not_found = 4,
    parser_error = 5,
    convergence = 6,
    no_convergence = 7,
    divergence = 8,
    nothing_to_do = 9,
    done = 10,
    could_not_open_file = 11,
    not_found = 12,
    bad_file_format = 13,
    db_access_failed = 14,
    partly_parsed = 15,
    file_format_recognized = 16,
    undefined_status = 18,
    timeout = 19,
    deserialization_failed = 20,
    serialization_failed = 21,
    encoding_failed = 22,
    decoding_failed = 23,
    partial_transmission = 24,
    checksum_error = 25,
    action_interrupted = 26,
    queued = 27,
};

// The text of a code for messages ("ok", "failed", ...); empty for unknown values.
std::string convert_return_code_to_string(returnCode code);

// The upper-case text of a status of the exported function interface ("OK", "ERROR",
// ...); "-" for unknown values.
std::string convert_qv_return_code_to_string(int code);

}  // namespace qv3
