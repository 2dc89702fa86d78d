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

    // Four octets without wildcard; without octets only the exact text "localhost".
    bool checkIsValid() const;
    // As checkIsValid, but one wildcard part is accepted when it is the last one.
    bool checkIsValidAcceptingWildcard() const;
    // Index 0 to 3 of the only wildcard part; -1 for none or more than one.
    int getSingleWildcardPosition() const;
    // Sets the only wildcard octet to 0 unless it is 255 (then nothing changes).
    void resetWildcard();
    // Adds 1 to the only wildcard octet while it is 254 or less; false otherwise, nothing
    // changed. The text is not regenerated.
    bool incrementWildcard();
    // The next address: the last octet counts up with carry and the text is regenerated.
    // False without four octets, or after 255.255.255.255 (then 0.0.0.0 with the old text).
    // Wildcard marks stay where they are.
    bool increment();
    // The octets folded big-endian (below 2^32 for four); 0 without octets.
    uint64_t getIpAsInt() const;
    // Four octets from the low 32 bits (most significant first), no wildcard, text
    // regenerated; the high 32 bits are ignored.
    void initIpFromInt(uint64_t value);
    // The octets joined by "." (a wildcard part shows its current value); empty without.
    std::string resolveWildcard() const;
    // scheme, the octets, ":" and the port; empty without octets.
    std::string resolveWildcardWithSchemeAndPort(const std::string& scheme, uint64_t port) const;
    // Text = resolveWildcard().
    void regenerateIpName();
    // Octet-wise order of two addresses with the same octet count (wildcard marks ignored,
    // their current values compared); false when the counts differ. Equal addresses
    // (two empty ones included) are both greater-equal and lower-equal.
    bool checkGreaterEqual(const cIpAddress& other) const;
    bool checkLowerEqual(const cIpAddress& other) const;

    std::string ipName;                      // the address text as given to setIp
    std::vector<unsigned> ipValues;          // octets, first octet first
    std::vector<std::string> wildcardTexts;  // "*" for a wildcard part, else empty
};

}  // namespace qv3
