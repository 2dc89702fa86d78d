// Test-only writer of WDB value blocks: compact unsigned numbers, block headers and
// compressed word streams, so that tests (and their long cases) build the bytes the block
// readers decode.
#pragma once

#include <cstdint>
#include <vector>

#include "../../support/block_reader_support.h"

namespace qvtest
{

// A compact unsigned number: 1 to 6 as one type byte, else the shortest of 17 to 20.
inline cBytes& compact(cBytes& bytes, std::uint64_t value)
{
    if (value >= 1 && value <= 6)
        return bytes.bytes({static_cast<int>(24 + value)});
    if (value <= 0xFF)
        return bytes.bytes({17}).be(static_cast<std::uint8_t>(value));
    if (value <= 0xFFFF)
        return bytes.bytes({18}).be(static_cast<std::uint16_t>(value));
    if (value <= 0xFFFFFF)
        return bytes.bytes({19, static_cast<int>(value >> 16),
                            static_cast<int>((value >> 8) & 0xFF), static_cast<int>(value & 0xFF)});
    return bytes.bytes({20}).be(static_cast<std::uint32_t>(value));
}

// Markers and header of a WDB15 block of kind K holding count values with data code D
// (kinds 2 to 7), filler "0 0 9" for kinds 2 to 5.
inline cBytes wdb15Header(unsigned kind, std::uint64_t count, int code)
{
    cBytes bytes;
    bytes.bytes({0x40, 0x70, static_cast<int>(kind)});
    const bool separateCount = kind == 3 || kind == 5 || kind == 7;
    compact(bytes, separateCount ? 512 : count);
    if (separateCount)
        compact(bytes, count);
    if (kind >= 2 && kind <= 7)
        bytes.bytes({0, code});
    if (kind >= 2 && kind <= 5 && code != 9)
        bytes.bytes({0, 0, 9});
    return bytes;
}

// A word stream coded with method 1 (bytes, 254 + 16 bits, 255 + 32 bits), 2 (16-bit
// pairs, FF FF + 32 bits) or 4 (whole words).
inline cBytes wordStream(const std::vector<std::uint32_t>& words, unsigned method)
{
    cBytes bytes;
    bytes.be(words.at(0)).bytes({static_cast<int>(method)});
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::uint32_t difference = words[i] - words[i - 1];
        if (method == 1) {
            if (difference <= 252)
                bytes.bytes({static_cast<int>(difference)});
            else if (difference <= 0xFFFF)
                bytes.bytes({254}).be(static_cast<std::uint16_t>(difference));
            else
                bytes.bytes({255}).be(difference);
        } else if (method == 2) {
            if (difference < 0xFFFF)
                bytes.be(static_cast<std::uint16_t>(difference));
            else
                bytes.bytes({0xFF, 0xFF}).be(difference);
        } else {
            bytes.be(difference);
        }
    }
    return bytes;
}

// A double section of several values: the high halves' stream, then the low halves'.
inline cBytes doubleSection(const std::vector<double>& values, unsigned method)
{
    if (values.size() == 1)
        return cBytes().be(values[0]);
    std::vector<std::uint32_t> high;
    std::vector<std::uint32_t> low;
    for (double v : values) {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        high.push_back(static_cast<std::uint32_t>(bits >> 32));
        low.push_back(static_cast<std::uint32_t>(bits));
    }
    cBytes bytes = wordStream(high, method);
    return bytes.text(wordStream(low, method).str());
}

}  // namespace qvtest
