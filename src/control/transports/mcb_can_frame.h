// qv3::cRuvexMcbCanFrame: the CAN frame of the power-supply modules' protocol, with the
// builders of every request, write, network command and emulated reply and the readers of
// typed reply values; device layer, CAN driver.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "control/transports/can_frame.h"

namespace qv3
{

namespace ruvexMcbCanFrame
{

// Identifier bits added to (address << 3).
constexpr uint32_t id_read = 0x001;     // read request (also an emulated module's log-on)
constexpr uint32_t id_option = 0x002;   // option bit of the one-byte command set
constexpr uint32_t id_network = 0x004;  // network command (bit 9 clear) or reply (bit 9 set)
constexpr uint32_t id_frame = 0x200;    // request, write or reply; clear in network commands
constexpr uint32_t id_reply = 0x204;    // reply of an emulated module

// The module address of an identifier: bits 3 to 8.
constexpr unsigned addressOf(uint32_t identifier)
{
    return (identifier >> 3) & 0x3F;
}

}  // namespace ruvexMcbCanFrame

// Two command sets share the frame: one-byte commands ("Mcs"; bit 7 set, channel commands
// carry the channel in the low four bits) and two-byte commands ("Mcb"; bit 15 clear,
// sent high byte first). Values behind the command are big-endian; a one-byte-command
// float is an unsigned mantissa byte and a signed power-of-ten byte.
//
// Every builder clears the whole frame first (no stale bytes behind the length), then sets
// the identifier to address << 3 plus the bits of its kind, the command, the channel or
// sub-device byte where the form has one and the value; every form fits in 8 bytes. The
// address is shifted without masking, as the modules expect it in 0 to 63. Doubles are
// sent as single precision.
class cRuvexMcbCanFrame : public cCanFrame
{
public:
    // ---- requests of the host ---------------------------------------------------------
    // 0x201 (+0x002 with option), 1 byte: cmd.
    void createMcsReadCommand(int address, unsigned char cmd, bool option);
    // As above with the channel in the low four bits of cmd; the new command is also
    // stored back into cmd.
    void createMcsChannelReadCommand(int address, unsigned char& cmd, unsigned char channel,
                                     bool option);
    // 0x200 (+0x002 with option): cmd and the value (1, 2 or 4 bytes).
    void createMcsWriteCommand(int address, unsigned char cmd, const unsigned char& value,
                               bool option);
    void createMcsWriteCommand(int address, unsigned char cmd, const unsigned short& value,
                               bool option);
    void createMcsWriteCommand(int address, unsigned char cmd, const unsigned int& value,
                               bool option);
    // As above with the channel in cmd (stored back).
    void createMcsChannelWriteCommand(int address, unsigned char& cmd, unsigned char channel,
                                      const unsigned short& value, bool option);
    void createMcsChannelWriteCommand(int address, unsigned char& cmd, unsigned char channel,
                                      const unsigned int& value, bool option);
    // 0x200, 2 bytes: cmd, value.
    void createMcsCommandUi8(int address, unsigned char cmd, unsigned char value);
    // 0x004 (network command), 1 byte: cmd; the form with a 16-bit value has 3.
    void createMcsNmtCommand(int address, unsigned char cmd);
    void createMcsNmtCommandUi16(int address, unsigned char cmd, unsigned short value);
    // 0x201: cmd (2 bytes); with the channel byte 3 bytes.
    void createMcbReadCommand(int address, unsigned short cmd);
    void createMcbChannelReadCommand(int address, unsigned short cmd, unsigned char channel);
    // 0x201, 5 bytes: cmd, FF FF 00 (every channel at once).
    void createMcbMultiChannelReadCommand(int address, unsigned short cmd);
    // 0x200, 4 bytes: cmd, 16-bit value.
    void createMcbCommandUi16(int address, unsigned short cmd, unsigned short value);
    void createMcbWriteCommand(int address, unsigned short cmd, const unsigned short& value);
    // 0x200, 6 bytes: cmd, the value as single precision.
    void createMcbWriteCommand(int address, unsigned short cmd, const double& value);
    // 0x200: cmd, channel, value (1 byte: 4 bytes long; 16-bit: 5; single: 7).
    void createMcbChannelWriteCommand(int address, unsigned short cmd, unsigned char channel,
                                      const unsigned char& value);
    void createMcbChannelWriteCommand(int address, unsigned short cmd, unsigned char channel,
                                      const unsigned short& value);
    void createMcbChannelWriteCommand(int address, unsigned short cmd, unsigned char channel,
                                      const double& value);

    // ---- replies of an emulated module (0x204 unless stated; sub: only its low byte) ----
    // 0x200, 3 bytes: low byte of first, second, third. The log-on frame is this frame
    // with the read bit added: D8 00 class.
    void createAgentReply2byte(int address, unsigned short first, unsigned char second,
                               unsigned char third);
    void createAgentReplyMcbEmpty(int address, unsigned short cmd);
    void createAgentReplyMcbUi16(int address, unsigned short cmd, unsigned short value);
    void createAgentReplyMcbUi32(int address, unsigned short cmd, unsigned int value);
    void createAgentReplyMcbFloat(int address, unsigned short cmd, float value);
    // cmd and at most the first 6 characters.
    void createAgentReplyMcbString(int address, unsigned short cmd, const std::string& text);
    // cmd, the low byte of part and at most the first 5 characters.
    void createAgentReplyMcbStringPart(int address, unsigned short cmd, const std::string& text,
                                       unsigned int part);
    void createAgentReplyMcbEmptySubDev(int address, unsigned short cmd, unsigned int sub);
    // cmd, sub, the low byte (16 bits) of value.
    void createAgentReplyMcbUi8SubDev(int address, unsigned short cmd, int value, unsigned int sub);
    void createAgentReplyMcbUi16SubDev(int address, unsigned short cmd, int value,
                                       unsigned int sub);
    void createAgentReplyMcbFloatSubDev(int address, unsigned short cmd, float value,
                                        unsigned int sub);
    // cmd, sub, single, extra: 8 bytes.
    void createAgentReplyMcbFloatUi8SubDev(int address, unsigned short cmd, float value,
                                           unsigned char extra, unsigned int sub);
    // 6 bytes: the low byte of cmd, the 32-bit value, 00.
    void createAgentReplyMcsUi32(int address, unsigned short cmd, unsigned int value);
    // The low byte of cmd and at most the first 7 characters.
    void createAgentReplyMcsString(int address, unsigned short cmd, const std::string& text);

    // ---- readers (positions count data bytes from 0) -----------------------------------
    // False, value untouched, when the length is below position + 2; else the mantissa
    // byte (unsigned) times 10 to the power of the next byte (signed): FF FD gives 0.255.
    bool getMcsFloat(double& value, unsigned int position) const;
    // The big-endian value at the position (unsigned char, unsigned short, unsigned int,
    // float); false, value untouched, when the length is below position + its size.
    template <typename T>
    bool getData(T& value, unsigned int position) const
    {
        static_assert(std::is_same_v<T, unsigned char> || std::is_same_v<T, unsigned short> ||
                      std::is_same_v<T, unsigned int> || std::is_same_v<T, float>);
        if (length > kMaxLength || position > length || length - position < sizeof(T))
            return false;
        T read;
        std::memcpy(&read, data + position, sizeof(T));
        if constexpr (std::endian::native == std::endian::little)
            byteSwap(read);
        value = read;
        return true;
    }

    // Reverse the byte order of a value in place (one byte: unchanged), or of a copy.
    static void byteSwap(unsigned char& value);
    static void byteSwap(unsigned short& value);
    static void byteSwap(unsigned int& value);
    static void byteSwap(float& value);
    static unsigned char byteSwapCopy(const unsigned char& value);
    static unsigned int byteSwapCopy(const unsigned int& value);
    static float byteSwapCopy(const float& value);

private:
    // Clears the frame and sets the identifier to (address << 3) | bits.
    void start(int address, uint32_t bits);
    void appendByte(unsigned value);
    void appendUi16(unsigned value);
    void appendUi32(uint32_t value);
    void appendFloat(float value);
    void appendText(const std::string& text, size_t maximum);
};

}  // namespace qv3
