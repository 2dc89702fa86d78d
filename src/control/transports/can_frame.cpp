#include "control/transports/can_frame.h"

#include <linux/can.h>

#include <cstdio>
#include <cstring>

namespace qv3
{

void cCanFrame::clear()
{
    identifier = 0;
    length = 0;
    std::memset(data, 0, sizeof(data));
}

void cCanFrame::init(uint32_t identifierWord, uint32_t dataLength, const unsigned char* bytes)
{
    identifier = identifierWord;
    length = dataLength;
    if (bytes != nullptr)
        std::memcpy(data, bytes, usedLength());
}

void cCanFrame::init(const can_frame* frame)
{
    if (frame == nullptr)
        return;
    identifier = frame->can_id;
    length = frame->len;
    std::memcpy(data, frame->data, usedLength());
}

void cCanFrame::toLinux(can_frame* frame) const
{
    if (frame == nullptr)
        return;
    std::memset(frame, 0, sizeof(*frame));
    frame->can_id = identifier;
    frame->len = static_cast<uint8_t>(length & 0xff);
    std::memcpy(frame->data, data, sizeof(data));
}

bool cCanFrame::operator==(const cCanFrame& other) const
{
    return identifier == other.identifier && length == other.length &&
           std::memcmp(data, other.data, usedLength()) == 0;
}

bool cCanFrame::operator<(const cCanFrame& other) const
{
    if (identifier != other.identifier)
        return identifier < other.identifier;
    if (length != other.length)
        return length < other.length;
    // memcmp compares as unsigned bytes: 0x80 sorts after 0x7f.
    return std::memcmp(data, other.data, usedLength()) < 0;
}

std::string cCanFrame::toString() const
{
    static const char digits[] = "0123456789abcdef";
    char number[16];
    std::string text = "0x";
    int n = std::snprintf(number, sizeof(number), "%x", identifier);
    text.append(number, static_cast<size_t>(n));
    text += " [";
    n = std::snprintf(number, sizeof(number), "%x", length);
    text.append(number, static_cast<size_t>(n));
    text += "] 0x ";
    for (uint32_t i = 0; i < usedLength(); ++i) {
        text += digits[data[i] >> 4];
        text += digits[data[i] & 15];
        text += ' ';
    }
    return text;
}

}  // namespace qv3
