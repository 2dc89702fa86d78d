// Texts of the return codes.
#include "base/core/return_code.h"

#include <iterator>

namespace qv3
{

namespace
{

// Indexed by value; the gaps (17) have the empty text.
const char* const returnCodeTexts[] = {
    "ok",                      // 0
    "partially ok",            // 1
    "incompatible",            // 2
    "failed",                  // 3
    "file not found",          // 4
    "parser error",            // 5
    "convergence",             // 6
    "no convergence",          // 7
    "divergence",              // 8
    "nothing to do",           // 9
    "done",                    // 10
    "could not open file",     // 11
    "not found",               // 12
    "bad file format",         // 13
    "db access failed",        // 14
    "partly parsed",           // 15
    "file format recognized",  // 16
    "",                        // 17
    "undefined status",        // 18
    "timeout",                 // 19
    "deserialization failed",  // 20
    "serialization failed",    // 21
    "encodeing failed",        // 22 (the stored spelling)
    "decoding failed",         // 23
    "partial transmission",    // 24
    "checksum error",          // 25
    "action interrupted",      // 26
    "queued",                  // 27
};

const char* const interfaceCodeTexts[] = {
    "OK",                      // 0
    "ERROR",                   // 1
    "FILE NOT FOUND",          // 2
    "PARSE FAILED",            // 3
    "-",                       // 4
    "BAD PARSER INDEX",        // 5
    "BAD NAME",                // 6
    "BAD SELECTION",           // 7
    "BAD INDEX",               // 8
    "BAD FUNCTION ARGUMENTS",  // 9
    "TIMEOUT",                 // 10
    "QUEUED",                  // 11
    "BAD POINTER",             // 12
    "THREAD ERROR",            // 13
    "INTERRUPTED",             // 14
};

}  // namespace

std::string convert_return_code_to_string(returnCode code)
{
    // Compared unsigned, so negative values fall outside the table.
    const auto index = static_cast<std::uint32_t>(code);
    return index < std::size(returnCodeTexts) ? returnCodeTexts[index] : "";
}

std::string convert_qv_return_code_to_string(int code)
{
    const auto index = static_cast<unsigned int>(code);
    return index < std::size(interfaceCodeTexts) ? interfaceCodeTexts[index] : "-";
}

}  // namespace qv3
