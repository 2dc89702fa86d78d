// Test support of the WSF binary reader: an encoder that writes the bytes of a WSF binary
// file piece by piece (big-endian words and values, length-prefixed strings, compact
// unsigned numbers), and a small transient file built with it.
#pragma once

#include <bit>
#include <cstdint>
#include <string>

namespace qvtest
{

class cWsfBinaryWriter
{
public:
    cWsfBinaryWriter& byte(unsigned value)
    {
        bytes.push_back(static_cast<char>(value & 0xFFU));
        return *this;
    }
    cWsfBinaryWriter& word(unsigned value) { return byte(value >> 8).byte(value); }
    cWsfBinaryWriter& word32(std::uint32_t value) { return word(value >> 16).word(value); }
    cWsfBinaryWriter& int32(std::int32_t value)
    {
        return word32(static_cast<std::uint32_t>(value));
    }
    cWsfBinaryWriter& real(float value) { return word32(std::bit_cast<std::uint32_t>(value)); }
    cWsfBinaryWriter& real(double value)
    {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        return word32(static_cast<std::uint32_t>(bits >> 32))
            .word32(static_cast<std::uint32_t>(bits));
    }
    // One byte below 64 (and from 128 on without bit 0x40), else two bytes up to 4095.
    cWsfBinaryWriter& compact(unsigned value)
    {
        if (value < 0x40U)
            return byte(value);
        return byte(0x40U | (value >> 8)).byte(value);
    }
    // Length byte (text plus terminator), the text and a 0 terminator.
    cWsfBinaryWriter& text(const std::string& value)
    {
        byte(static_cast<unsigned>(value.size() + 1));
        bytes += value;
        return byte(0);
    }
    // The length byte 0: no string, the end of a list.
    cWsfBinaryWriter& none() { return byte(0); }

    // A real type: kind 15, mantissa bits and the exponents as unsigned words.
    cWsfBinaryWriter& realType(const std::string& name, unsigned mantissa, std::int32_t smallest,
                               std::int32_t largest)
    {
        return text(name)
            .word(15)
            .word(mantissa)
            .word(static_cast<std::uint16_t>(smallest))
            .word(static_cast<std::uint16_t>(largest));
    }
    // The 0 byte, the header identifier and the version pair.
    cWsfBinaryWriter& header() { return byte(0).byte(1).text("WSFVersion").text("1.0"); }

    std::string bytes;
};

// A transient of two points: sweep "time" (double) and variable "v" (float), a trailer and
// the end identifier.
inline std::string smallWsfBinaryTransient()
{
    cWsfBinaryWriter w;
    w.header().text("simulator").text("wsim").none();
    w.byte(2).realType("time", 52, -1022, 1023).realType("volt", 23, -126, 127).none();
    w.byte(3).text("time").byte(1).word(20).real(0.0).real(1e-9).none();
    w.byte(4).text("v").compact(2).none();
    w.byte(5).compact(1).real(0.0).compact(2).real(1.5f).compact(1).real(1e-9).compact(2).real(
        2.5f);
    w.compact(0);
    w.byte(6).text("stop").text("1e-9").none().byte(7).byte(0);
    return w.bytes;
}

}  // namespace qvtest
