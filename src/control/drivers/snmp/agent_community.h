// qv3::checkAgentCommunity: the one rule for an SNMP community handed to the crate agent
// program, shared by the program and the page that starts it.
#pragma once

#include <string>

namespace qv3
{

// A community becomes one token of a configuration line: 1 to 255 printable characters,
// no blank, no quote, no comment sign, no backslash.
inline bool checkAgentCommunity(const std::string& text)
{
    if (text.empty() || text.size() > 255)
        return false;
    for (unsigned char c : text) {
        if (c <= ' ' || c >= 127 || c == '"' || c == '\'' || c == '#' || c == '\\')
            return false;
    }
    return true;
}

}  // namespace qv3
