// The PEAK USB CAN adapter: commands, bit rates, message packets out and in.
#include "control/transports/peak_usb_can_device.h"

#include <libusb.h>
#include <linux/can.h>

#include <cstring>

namespace qv3
{

namespace
{

constexpr unsigned kCommandOut = 0x01;
constexpr unsigned kCommandIn = 0x01;  // read as 0x81
constexpr unsigned kMessageOut = 0x02;
constexpr unsigned kMessageInAddress = 0x82;

// A packet is sent once its records reach beyond this offset; five 8-byte records do.
constexpr unsigned kSendAfterOffset = 49;
constexpr unsigned kCounterOffset = 63;

struct cTimingEntry
{
    unsigned bitRate;
    uint16_t word;
};

constexpr cTimingEntry kTimingTable[] = {
    {5000, 0x7F7F},   {10000, 0x672F},  {20000, 0x532F},  {50000, 0x472F},   {100000, 0x432F},
    {125000, 0x031C}, {250000, 0x011C}, {500000, 0x001C}, {1000000, 0x0014},
};

uint32_t readLittleEndian(const unsigned char* bytes, unsigned count)
{
    uint32_t value = 0;
    for (unsigned i = count; i > 0; --i)
        value = (value << 8) | bytes[i - 1];
    return value;
}

}  // namespace

cPeakUsbCanDevice::cPeakUsbCanDevice()
{
    transferTimeoutMilliseconds = kTransferTimeoutMilliseconds;
}

uint16_t cPeakUsbCanDevice::getTimingWord(unsigned bitRate)
{
    for (const cTimingEntry& entry : kTimingTable)
        if (entry.bitRate == bitRate)
            return entry.word;
    return static_cast<uint16_t>(bitRate & 0xFFFF);
}

unsigned cPeakUsbCanDevice::getBitrateOfTimingWord(uint16_t timingWord)
{
    for (const cTimingEntry& entry : kTimingTable)
        if (entry.word == timingWord)
            return entry.bitRate;
    return timingWord;
}

bool cPeakUsbCanDevice::openCan(const std::string& adapterName, unsigned bitRate)
{
    uint32_t index = 0;
    if (!getPeakCanUsbDeviceNumber(adapterName, index))
        return false;
    return openCan(index, bitRate);
}

bool cPeakUsbCanDevice::openCan(uint32_t index, unsigned bitRate)
{
    if (!openPeakCanUsb(index, 0, 1))
        return false;
    foundBitRate = 0;
    unsigned found = 0;
    if (getBitrate(found))
        foundBitRate = found;
    switchOff();
    if (!setBitrate(bitRate))
        return false;
    return switchOn();
}

void cPeakUsbCanDevice::closeCan()
{
    switchOff();
    setBitrate(foundBitRate);
    closeDevice();
}

bool cPeakUsbCanDevice::sendCommand(unsigned char function, unsigned char number,
                                    unsigned char argument0, unsigned char argument1)
{
    std::memset(commandBuffer, 0, sizeof(commandBuffer));
    std::memset(messageBuffer, 0, sizeof(messageBuffer));
    commandBuffer[0] = function;
    commandBuffer[1] = number;
    commandBuffer[2] = argument0;
    commandBuffer[3] = argument1;
    return writeData(kCommandOut, commandBuffer, kCommandSize);
}

bool cPeakUsbCanDevice::switchOn()
{
    return sendCommand(3, 2, 1, 0);
}

bool cPeakUsbCanDevice::switchOff()
{
    if (!sendCommand(3, 2, 0, 0))
        return false;
    // Mode register 0 with the reset bit: the controller stays off the bus.
    sendCommand(9, 2, 0, 1);
    return true;
}

bool cPeakUsbCanDevice::silentOn(bool listenOnly)
{
    return sendCommand(3, 3, listenOnly ? 1 : 0, 0);
}

bool cPeakUsbCanDevice::setBitrate(unsigned bitRate)
{
    const uint16_t word = getTimingWord(bitRate);
    return sendCommand(1, 2, static_cast<unsigned char>(word & 0xFF),
                       static_cast<unsigned char>(word >> 8));
}

bool cPeakUsbCanDevice::getBitrate(unsigned& bitRate)
{
    bitRate = 0;
    if (!sendCommand(1, 1, 0, 0))
        return false;
    if (!readData(kCommandIn, commandBuffer, kCommandSize))
        return false;
    bitRate =
        getBitrateOfTimingWord(static_cast<uint16_t>(commandBuffer[2] | (commandBuffer[3] << 8)));
    return true;
}

bool cPeakUsbCanDevice::clearBuffer()
{
    std::memset(commandBuffer, 0, sizeof(commandBuffer));
    std::memset(messageBuffer, 0, sizeof(messageBuffer));
    return false;
}

bool cPeakUsbCanDevice::writeCanRaw(const cCanFrame& frame)
{
    return writeCanRaw(std::vector<cCanFrame>{frame});
}

bool cPeakUsbCanDevice::sendMessagePacket(unsigned records)
{
    messageBuffer[1] = static_cast<unsigned char>(records);
    return writeData(kMessageOut, messageBuffer, kMessageSize);
}

bool cPeakUsbCanDevice::writeCanRaw(const std::vector<cCanFrame>& frames)
{
    bool filling = false;
    unsigned position = 0;
    unsigned records = 0;
    for (const cCanFrame& frame : frames) {
        if (!filling) {
            std::memset(messageBuffer, 0, sizeof(messageBuffer));
            ++packetCounter;
            messageBuffer[kCounterOffset] = static_cast<unsigned char>(packetCounter & 0xFF);
            position = 2;
            records = 0;
            filling = true;
        }
        if (frame.identifier > 0x7FF || frame.length > cCanFrame::kMaxLength)
            return false;
        const uint32_t shifted = frame.identifier << 5;
        messageBuffer[position] = static_cast<unsigned char>(frame.length);
        messageBuffer[position + 1] = static_cast<unsigned char>(shifted & 0xFF);
        messageBuffer[position + 2] = static_cast<unsigned char>(shifted >> 8);
        std::memcpy(messageBuffer + position + 3, frame.data, frame.length);
        position += 3 + frame.length;
        ++records;
        if (position > kSendAfterOffset) {
            if (!sendMessagePacket(records))
                return false;
            filling = false;
        }
    }
    if (filling)
        return sendMessagePacket(records);
    return true;
}

bool cPeakUsbCanDevice::readCanRaw(std::vector<cCanFrame>& frames)
{
    frames.clear();
    std::memset(messageBuffer, 0, sizeof(messageBuffer));
    if (!checkIsOpen())
        return false;
    int transferred = 0;
    const int code = bulkTransfer(kMessageInAddress, messageBuffer, kMessageSize, transferred);
    // A silent bus: the wait ended without a packet.
    if (code == LIBUSB_ERROR_TIMEOUT)
        return true;
    if (code < 0) {
        printRC("libusb_bulk_transfer (read)", code);
        return false;
    }
    return decodeMessagePacket(messageBuffer, static_cast<unsigned>(transferred), frames);
}

bool cPeakUsbCanDevice::readCanRaw(cCanFrame&)
{
    return false;
}

bool cPeakUsbCanDevice::decodeMessagePacket(const unsigned char* packet, unsigned packetSize,
                                            std::vector<cCanFrame>& frames)
{
    if (packetSize > kMessageSize)
        packetSize = kMessageSize;
    if (packetSize < 2)
        return true;
    const unsigned count = packet[1];
    unsigned position = 2;
    bool firstDataRecord = true;
    // Every record is checked to lie inside the packet before it is read: a count or a
    // length that reaches beyond the last byte ends the decoding.
    for (unsigned record = 0; record < count; ++record) {
        if (position >= packetSize)
            return true;
        const unsigned char status = packet[position];
        const unsigned lengthBits = status & 0x0F;
        if (status & 0x40) {
            if (position + 3 > packetSize)
                return true;
            const unsigned char function = packet[position + 1];
            unsigned size = 3;
            if (status & 0x80)
                size += record == 0 ? 2 : 1;
            switch (function) {
            case 1:
            case 5:
                size += lengthBits;
                break;
            case 2:
            case 4:
                size += 2;
                break;
            case 3:
                size += 1;
                break;
            case 10:
                break;
            default:
                return false;
            }
            position += size;
            continue;
        }
        const bool extended = (status & 0x20) != 0;
        const unsigned identifierSize = extended ? 4 : 2;
        const unsigned timeStampSize = firstDataRecord ? 2 : 1;
        firstDataRecord = false;
        const unsigned size = 1 + identifierSize + timeStampSize + lengthBits;
        if (position + size > packetSize)
            return true;
        if (lengthBits <= cCanFrame::kMaxLength) {
            const uint32_t raw = readLittleEndian(packet + position + 1, identifierSize);
            cCanFrame frame;
            frame.identifier = extended ? ((raw >> 3) | CAN_EFF_FLAG) : (raw >> 5);
            if (status & 0x10)
                frame.identifier |= CAN_RTR_FLAG;
            frame.length = lengthBits;
            std::memcpy(frame.data, packet + position + 1 + identifierSize + timeStampSize,
                        lengthBits);
            frames.push_back(frame);
        }
        position += size;
    }
    return true;
}

}  // namespace qv3
