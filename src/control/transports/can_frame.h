// cCanFrame: the one CAN frame type of the system, exchanged by every CAN transport and
// built by the power-supply frame codec; device layer.
#pragma once

#include <cstdint>
#include <string>

struct can_frame;

namespace qv3
{

// A plain value: identifier word, data length and 8 data bytes. The identifier word has
// the layout of the kernel's can_frame identifier (bits 0-10 a standard identifier; bit
// 31 CAN_EFF_FLAG with bits 0-28 an extended one; bit 30 CAN_RTR_FLAG). Only the first
// `length` data bytes carry meaning. Frames from outside never reach a user with a
// length above 8 (the transports drop them); the operations here never touch more than
// the 8 bytes the frame holds.
class cCanFrame
{
public:
    static constexpr uint32_t kMaxLength = 8;

    // Identifier, length and all data bytes become 0.
    void clear();
    // Sets identifier and length and copies `length` bytes (at most 8) from `bytes`; the
    // other data bytes keep their values.
    void init(uint32_t identifierWord, uint32_t dataLength, const unsigned char* bytes);
    // From a kernel frame (nothing for null): identifier, length byte and that many data
    // bytes (at most 8); the other data bytes keep their values.
    void init(const can_frame* frame);
    // Into a kernel frame (nothing for null): all 16 bytes zeroed, then the identifier,
    // the low 8 bits of the length and all 8 data bytes.
    void toLinux(can_frame* frame) const;

    // Equal: same identifier, same length and the same first `length` data bytes.
    bool operator==(const cCanFrame& other) const;
    bool operator!=(const cCanFrame& other) const { return !(*this == other); }
    // By identifier, then length, then the first `length` data bytes as unsigned bytes.
    bool operator<(const cCanFrame& other) const;

    // "0x201 [3] 0x 01 ab 10 ": identifier and length in hexadecimal, then every data
    // byte as two lower-case digits followed by a blank.
    std::string toString() const;

    bool checkHasValidLength() const { return length <= kMaxLength; }
    // The number of data bytes the operations look at: the length, at most 8.
    uint32_t usedLength() const { return length < kMaxLength ? length : kMaxLength; }
    // A data byte; 0 behind the used length, so no byte of an earlier frame is ever read.
    unsigned byteAt(unsigned position) const
    {
        return position < usedLength() ? data[position] : 0u;
    }

    uint32_t identifier = 0;
    uint32_t length = 0;
    unsigned char data[kMaxLength] = {};
};

}  // namespace qv3
