#include "control/transports/network_can_device.h"

#include "base/buffers/qv_byte_swap.h"

#include <bit>
#include <cstring>

namespace qv3
{

namespace
{

uint32_t toBigEndian(uint32_t value)
{
    if constexpr (std::endian::native == std::endian::little)
        return qv_byte_swap(value);
    else
        return value;
}

}  // namespace

bool cNetworkCanDevice::createSocket(int localPort, bool datagram)
{
    if (socketWrapper.createSocket(datagram, false) != returnCode::ok)
        return false;
    if (!socketWrapper.enableReuseAddr())
        return false;
    if (!socketWrapper.bindToPort(localPort))
        return false;
    socketWrapper.resizeBuffer(kRecordSize);
    return true;
}

bool cNetworkCanDevice::appendRecord(const cCanFrame& frame)
{
    if (!frame.checkHasValidLength())
        return false;
    unsigned char record[kRecordSize] = {};
    record[1] = 0x24;
    record[3] = 0x80;
    record[21] = static_cast<unsigned char>(frame.length & 0xff);
    record[23] = 0x80;
    const uint32_t identifier = toBigEndian(frame.identifier);
    std::memcpy(record + 24, &identifier, 4);
    std::memcpy(record + 28, frame.data, 8);
    socketWrapper.put(record, kRecordSize);
    return true;
}

bool cNetworkCanDevice::writeCanRaw(const cCanFrame& frame, const std::string& address, int port)
{
    socketWrapper.clear();
    if (!appendRecord(frame) || socketWrapper.getSize() != kRecordSize)
        return false;
    return socketWrapper.sendDataTo(address, port);
}

bool cNetworkCanDevice::writeCanRaw(const std::vector<cCanFrame>& frames,
                                    const std::string& address, int port)
{
    socketWrapper.clear();
    for (const auto& frame : frames) {
        if (!appendRecord(frame))
            return false;
    }
    if (socketWrapper.getSize() != static_cast<uint64_t>(kRecordSize) * frames.size())
        return false;
    return socketWrapper.sendDataTo(address, port);
}

cNetworkCanDevice::recordResult cNetworkCanDevice::decodeRecord(cCanFrame& frame)
{
    if (socketWrapper.getRemainingSize() < kRecordSize)
        return recordResult::malformed;
    const auto* record = reinterpret_cast<const unsigned char*>(socketWrapper.getData()) +
                         socketWrapper.getReadOffset();
    if (record[0] != 0x00 || record[1] != 0x24) {
        socketWrapper.skip(2);
        return recordResult::malformed;
    }
    if (record[2] != 0x00 || record[3] != 0x80) {
        socketWrapper.skip(4);
        return recordResult::malformed;
    }
    socketWrapper.skip(kRecordSize);
    const unsigned length = record[21];
    // No frame with more than 8 data bytes reaches a user.
    if (length > cCanFrame::kMaxLength)
        return recordResult::skipped;
    frame.clear();
    frame.length = length;
    uint32_t identifier = 0;
    std::memcpy(&identifier, record + 24, 4);
    frame.identifier = toBigEndian(identifier);
    std::memcpy(frame.data, record + 28, 8);
    return recordResult::decoded;
}

bool cNetworkCanDevice::readCanFrameFromBuffer(cCanFrame& frame)
{
    return decodeRecord(frame) == recordResult::decoded;
}

bool cNetworkCanDevice::receiveFromGateway(bool& taken)
{
    std::string sender;
    uint64_t senderPort = 0;
    taken = socketWrapper.receiveDataFrom(sender, senderPort, true);
    // The sender check compares the IPv4 address only, not the port.
    return taken && !gatewayAddress.empty() && sender == gatewayAddress;
}

bool cNetworkCanDevice::readCanRaw(cCanFrame& frame)
{
    socketWrapper.clear();
    if (!socketWrapper.waitForSelectRead())
        return false;
    bool taken = false;
    if (!receiveFromGateway(taken))
        return false;
    return decodeRecord(frame) == recordResult::decoded;
}

bool cNetworkCanDevice::readCanRaw(std::vector<cCanFrame>& frames)
{
    frames.clear();
    socketWrapper.clear();
    if (!socketWrapper.waitForSelectRead())
        return false;
    for (unsigned n = 0; n < kMaxDatagramsPerRead; ++n) {
        bool taken = false;
        if (!receiveFromGateway(taken)) {
            if (!taken)
                break;
            continue;
        }
        cCanFrame frame;
        for (;;) {
            const recordResult result = decodeRecord(frame);
            if (result == recordResult::malformed)
                break;
            if (result == recordResult::decoded)
                frames.push_back(frame);
        }
    }
    return !frames.empty();
}

}  // namespace qv3
