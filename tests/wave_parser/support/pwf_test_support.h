// Test helpers for the PWF byte layer: byte strings written as hexadecimal text, and a
// decode step that reports the serializer's failure instead of throwing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "wave_parser/pwf/format/pwf_buffer.h"
#include "wave_parser/pwf/format/pwf_serializer.h"

namespace pwftest
{

// "06 22 04" -> the bytes 0x06 0x22 0x04 (blanks between bytes are optional).
inline std::vector<std::uint8_t> bytesOfHex(const std::string& hex)
{
    std::vector<std::uint8_t> bytes;
    std::string digits;
    for (char c : hex)
        if (c != ' ')
            digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The buffer's data as upper-case hexadecimal bytes separated by blanks.
inline std::string hexOf(const std::uint8_t* data, std::uint64_t size)
{
    std::string text;
    char byte[4];
    for (std::uint64_t i = 0; i < size; ++i) {
        std::snprintf(byte, sizeof(byte), i == 0 ? "%02X" : " %02X", data[i]);
        text += byte;
    }
    return text;
}

inline std::string hexOf(const pwf_1::cPWFBuffer& buffer)
{
    return hexOf(buffer.getBufferStart(), buffer.getBufferSize());
}

inline std::string hexOf(const std::string& bytes)
{
    return hexOf(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// A serializer holding the given bytes, read position at the start.
inline void load(pwf_1::cPWFSerializer& serializer, const std::vector<std::uint8_t>& bytes)
{
    serializer.clear();
    serializer.clearErrorText();
    serializer.put(bytes.data(), bytes.size());
}

// Runs a decoding step; true when it finished without the serializer's exception.
template <class Step>
bool decodes(pwf_1::cPWFSerializer& serializer, Step step)
{
    try {
        step(serializer);
        return true;
    } catch (const pwf_1::cPWFSerializerException&) {
        return false;
    }
}

}  // namespace pwftest
