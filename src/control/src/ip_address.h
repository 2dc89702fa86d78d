// qv3::cIpAddress: an IPv4 address as the user typed it or a scan found it, with one
// optional wildcard part; the network address of every device. Device layer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv3
{

// A plain value without lock. Invariant: ipValues and wildcardTexts have the same length,
// 0 (empty address, "localhost") or 4, and every octet is 0 to 255.
class cIpAddress
{
public:
    cIpAddress() = default;
    // setIp(text); a text that is no address gives the empty address.
    explicit cIpAddress(const std::string& text);

    // Empties the address, stores `text` unchanged and parses it: four dot-separated
    // parts (blanks around a part ignored, a final dot adds no part), each a number 0 to
    // 255 (decimal, or hexadecimal after "#") or the wildcard "*". Also true for exactly
    // "localhost", which has no octets. Anything else empties the address again: false.
    bool setIp(const std::string& text);
    // Splits scheme "://" address ":" port. False without "://" (scheme and port
    // untouched); the scheme, "://" included, is given back even when a later step
    // fails; false without ':' after the scheme or when the rest after it is no number
    // (port untouched); otherwise the port is stored and the result is setIp's.
    bool setIpWithSchemeAndPort(const std::string& text, std::string& scheme, uint64_t& port);
    // Empties text, octets and wildcard marks.
    void clear();

    std::string ipName;                      // the address text as given to setIp
    std::vector<unsigned> ipValues;          // octets, first octet first
    std::vector<std::string> wildcardTexts;  // "*" for a wildcard part, else empty
};

}  // namespace qv3
