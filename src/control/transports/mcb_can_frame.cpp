// The builders and readers of the power-supply CAN frame.
#include "control/transports/mcb_can_frame.h"

#include <cassert>
#include <cmath>

#include "base/buffers/qv_byte_swap.h"
#include "control/transports/can_communication_error_type.h"

namespace vcu
{

std::string convertCanCommunicationErrorToString(can_communication_error_type error)
{
    switch (error) {
    case can_error_none:
        return "No error";
    case can_error_no_module:
        return "No module at address";
    case can_error_command_not_handled:
        return "Command not handled";
    case can_error_crate_request_length:
        return "Wrong crate request length";
    case can_error_network_identifier:
        return "Wrong network command identifier";
    }
    return "Unknown error";
}

}  // namespace vcu

namespace qv3
{

using namespace ruvexMcbCanFrame;

// ---- building blocks ------------------------------------------------------------------------

void cRuvexMcbCanFrame::start(int address, uint32_t bits)
{
    clear();
    identifier = (static_cast<uint32_t>(address) << 3) | bits;
}

void cRuvexMcbCanFrame::appendByte(unsigned value)
{
    assert(length < kMaxLength && "every frame form fits in 8 bytes");
    if (length < kMaxLength)
        data[length++] = static_cast<unsigned char>(value & 0xFF);
}

void cRuvexMcbCanFrame::appendUi16(unsigned value)
{
    appendByte(value >> 8);
    appendByte(value);
}

void cRuvexMcbCanFrame::appendUi32(uint32_t value)
{
    appendUi16(value >> 16);
    appendUi16(value & 0xFFFF);
}

void cRuvexMcbCanFrame::appendFloat(float value)
{
    appendUi32(std::bit_cast<uint32_t>(value));
}

void cRuvexMcbCanFrame::appendText(const std::string& text, size_t maximum)
{
    const size_t count = text.size() < maximum ? text.size() : maximum;
    for (size_t i = 0; i < count; ++i)
        appendByte(static_cast<unsigned char>(text[i]));
}

namespace
{

unsigned char withChannel(unsigned char cmd, unsigned char channel)
{
    return static_cast<unsigned char>((cmd & 0xF0) | (channel & 0x0F));
}

uint32_t optionBits(bool option)
{
    return option ? id_option : 0;
}

}  // namespace

// ---- requests ------------------------------------------------------------------------------

void cRuvexMcbCanFrame::createMcsReadCommand(int address, unsigned char cmd, bool option)
{
    start(address, id_frame | id_read | optionBits(option));
    appendByte(cmd);
}

void cRuvexMcbCanFrame::createMcsChannelReadCommand(int address, unsigned char& cmd,
                                                    unsigned char channel, bool option)
{
    cmd = withChannel(cmd, channel);
    createMcsReadCommand(address, cmd, option);
}

void cRuvexMcbCanFrame::createMcsWriteCommand(int address, unsigned char cmd,
                                              const unsigned char& value, bool option)
{
    start(address, id_frame | optionBits(option));
    appendByte(cmd);
    appendByte(value);
}

void cRuvexMcbCanFrame::createMcsWriteCommand(int address, unsigned char cmd,
                                              const unsigned short& value, bool option)
{
    start(address, id_frame | optionBits(option));
    appendByte(cmd);
    appendUi16(value);
}

void cRuvexMcbCanFrame::createMcsWriteCommand(int address, unsigned char cmd,
                                              const unsigned int& value, bool option)
{
    start(address, id_frame | optionBits(option));
    appendByte(cmd);
    appendUi32(value);
}

void cRuvexMcbCanFrame::createMcsChannelWriteCommand(int address, unsigned char& cmd,
                                                     unsigned char channel,
                                                     const unsigned short& value, bool option)
{
    cmd = withChannel(cmd, channel);
    createMcsWriteCommand(address, cmd, value, option);
}

void cRuvexMcbCanFrame::createMcsChannelWriteCommand(int address, unsigned char& cmd,
                                                     unsigned char channel,
                                                     const unsigned int& value, bool option)
{
    cmd = withChannel(cmd, channel);
    createMcsWriteCommand(address, cmd, value, option);
}

void cRuvexMcbCanFrame::createMcsCommandUi8(int address, unsigned char cmd, unsigned char value)
{
    start(address, id_frame);
    appendByte(cmd);
    appendByte(value);
}

void cRuvexMcbCanFrame::createMcsNmtCommand(int address, unsigned char cmd)
{
    start(address, id_network);
    appendByte(cmd);
}

void cRuvexMcbCanFrame::createMcsNmtCommandUi16(int address, unsigned char cmd,
                                                unsigned short value)
{
    start(address, id_network);
    appendByte(cmd);
    appendUi16(value);
}

void cRuvexMcbCanFrame::createMcbReadCommand(int address, unsigned short cmd)
{
    start(address, id_frame | id_read);
    appendUi16(cmd);
}

void cRuvexMcbCanFrame::createMcbChannelReadCommand(int address, unsigned short cmd,
                                                    unsigned char channel)
{
    start(address, id_frame | id_read);
    appendUi16(cmd);
    appendByte(channel);
}

void cRuvexMcbCanFrame::createMcbMultiChannelReadCommand(int address, unsigned short cmd)
{
    start(address, id_frame | id_read);
    appendUi16(cmd);
    appendByte(0xFF);
    appendByte(0xFF);
    appendByte(0x00);
}

void cRuvexMcbCanFrame::createMcbCommandUi16(int address, unsigned short cmd, unsigned short value)
{
    start(address, id_frame);
    appendUi16(cmd);
    appendUi16(value);
}

void cRuvexMcbCanFrame::createMcbWriteCommand(int address, unsigned short cmd,
                                              const unsigned short& value)
{
    createMcbCommandUi16(address, cmd, value);
}

void cRuvexMcbCanFrame::createMcbWriteCommand(int address, unsigned short cmd, const double& value)
{
    start(address, id_frame);
    appendUi16(cmd);
    appendFloat(static_cast<float>(value));
}

void cRuvexMcbCanFrame::createMcbChannelWriteCommand(int address, unsigned short cmd,
                                                     unsigned char channel,
                                                     const unsigned char& value)
{
    start(address, id_frame);
    appendUi16(cmd);
    appendByte(channel);
    appendByte(value);
}

void cRuvexMcbCanFrame::createMcbChannelWriteCommand(int address, unsigned short cmd,
                                                     unsigned char channel,
                                                     const unsigned short& value)
{
    start(address, id_frame);
    appendUi16(cmd);
    appendByte(channel);
    appendUi16(value);
}

void cRuvexMcbCanFrame::createMcbChannelWriteCommand(int address, unsigned short cmd,
                                                     unsigned char channel, const double& value)
{
    start(address, id_frame);
    appendUi16(cmd);
    appendByte(channel);
    appendFloat(static_cast<float>(value));
}

// ---- replies of an emulated module ------------------------------------------------------------

void cRuvexMcbCanFrame::createAgentReply2byte(int address, unsigned short first,
                                              unsigned char second, unsigned char third)
{
    start(address, id_frame);
    appendByte(first);
    appendByte(second);
    appendByte(third);
}

void cRuvexMcbCanFrame::createAgentReplyMcbEmpty(int address, unsigned short cmd)
{
    start(address, id_reply);
    appendUi16(cmd);
}

void cRuvexMcbCanFrame::createAgentReplyMcbUi16(int address, unsigned short cmd,
                                                unsigned short value)
{
    start(address, id_reply);
    appendUi16(cmd);
    appendUi16(value);
}

void cRuvexMcbCanFrame::createAgentReplyMcbUi32(int address, unsigned short cmd, unsigned int value)
{
    start(address, id_reply);
    appendUi16(cmd);
    appendUi32(value);
}

void cRuvexMcbCanFrame::createAgentReplyMcbFloat(int address, unsigned short cmd, float value)
{
    start(address, id_reply);
    appendUi16(cmd);
    appendFloat(value);
}

void cRuvexMcbCanFrame::createAgentReplyMcbString(int address, unsigned short cmd,
                                                  const std::string& text)
{
    start(address, id_reply);
    appendUi16(cmd);
    appendText(text, 6);
}

void cRuvexMcbCanFrame::createAgentReplyMcbStringPart(int address, unsigned short cmd,
                                                      const std::string& text, unsigned int part)
{
    start(address, id_reply);
    appendUi16(cmd);
    appendByte(part);
    appendText(text, 5);
}

void cRuvexMcbCanFrame::createAgentReplyMcbEmptySubDev(int address, unsigned short cmd,
                                                       unsigned int sub)
{
    start(address, id_reply);
    appendUi16(cmd);
    appendByte(sub);
}

void cRuvexMcbCanFrame::createAgentReplyMcbUi8SubDev(int address, unsigned short cmd, int value,
                                                     unsigned int sub)
{
    createAgentReplyMcbEmptySubDev(address, cmd, sub);
    appendByte(static_cast<unsigned>(value));
}

void cRuvexMcbCanFrame::createAgentReplyMcbUi16SubDev(int address, unsigned short cmd, int value,
                                                      unsigned int sub)
{
    createAgentReplyMcbEmptySubDev(address, cmd, sub);
    appendUi16(static_cast<unsigned>(value) & 0xFFFF);
}

void cRuvexMcbCanFrame::createAgentReplyMcbFloatSubDev(int address, unsigned short cmd, float value,
                                                       unsigned int sub)
{
    createAgentReplyMcbEmptySubDev(address, cmd, sub);
    appendFloat(value);
}

void cRuvexMcbCanFrame::createAgentReplyMcbFloatUi8SubDev(int address, unsigned short cmd,
                                                          float value, unsigned char extra,
                                                          unsigned int sub)
{
    createAgentReplyMcbFloatSubDev(address, cmd, value, sub);
    appendByte(extra);
}

void cRuvexMcbCanFrame::createAgentReplyMcsUi32(int address, unsigned short cmd, unsigned int value)
{
    start(address, id_reply);
    appendByte(cmd);
    appendUi32(value);
    appendByte(0x00);
}

void cRuvexMcbCanFrame::createAgentReplyMcsString(int address, unsigned short cmd,
                                                  const std::string& text)
{
    start(address, id_reply);
    appendByte(cmd);
    appendText(text, 7);
}

// ---- readers --------------------------------------------------------------------------------

bool cRuvexMcbCanFrame::getMcsFloat(double& value, unsigned int position) const
{
    if (length > kMaxLength || position > length || length - position < 2)
        return false;
    const double mantissa = data[position];
    const int exponent = static_cast<signed char>(data[position + 1]);
    value = mantissa * std::pow(10.0, exponent);
    return true;
}

void cRuvexMcbCanFrame::byteSwap(unsigned char&) {}

void cRuvexMcbCanFrame::byteSwap(unsigned short& value)
{
    value = qv_byte_swap(static_cast<uint16_t>(value));
}

void cRuvexMcbCanFrame::byteSwap(unsigned int& value)
{
    value = qv_byte_swap(static_cast<uint32_t>(value));
}

void cRuvexMcbCanFrame::byteSwap(float& value)
{
    value = qv_byte_swap(value);
}

unsigned char cRuvexMcbCanFrame::byteSwapCopy(const unsigned char& value)
{
    return value;
}

unsigned int cRuvexMcbCanFrame::byteSwapCopy(const unsigned int& value)
{
    return qv_byte_swap(static_cast<uint32_t>(value));
}

float cRuvexMcbCanFrame::byteSwapCopy(const float& value)
{
    return qv_byte_swap(value);
}

}  // namespace qv3
