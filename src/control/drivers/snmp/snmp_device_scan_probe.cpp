// The SNMP GET datagram with which discovery probes an address for a crate.

#include "control/drivers/snmp/snmp_device.h"

namespace qv3
{

void cSnmpDevice::initializeSendPackageForDeviceScan(cQvVectorMemory<unsigned char>& buffer,
                                                     const std::string& community)
{
    buffer.clear();
    buffer.reserve(1500);
    const size_t n = community.size();
    if (n > 92)
        return;  // the one-byte lengths cannot express it
    const unsigned char head[] = {0x30, static_cast<unsigned char>(n + 35), 0x02, 0x01, 0x01,
                                  0x04, static_cast<unsigned char>(n)};
    buffer.append(head, sizeof(head));
    buffer.append(reinterpret_cast<const unsigned char*>(community.data()), n);
    const unsigned char tail[] = {0xA0,
                                  0x1C,
                                  0x02,
                                  0x04,
                                  kDeviceScanRequestId[0],
                                  kDeviceScanRequestId[1],
                                  kDeviceScanRequestId[2],
                                  kDeviceScanRequestId[3],
                                  0x02,
                                  0x01,
                                  0x00,
                                  0x02,
                                  0x01,
                                  0x00,
                                  0x30,
                                  0x0E,
                                  0x30,
                                  0x0C,
                                  0x06,
                                  0x08,
                                  0x2B,
                                  0x06,
                                  0x01,
                                  0x02,
                                  0x01,
                                  0x01,
                                  0x01,
                                  0x00,
                                  0x05,
                                  0x00};
    buffer.append(tail, sizeof(tail));
}

}  // namespace qv3

namespace
{

// One BER tag and length at `position`; false when they do not fit in the bytes.
bool readHeader(const unsigned char* bytes, uint64_t length, uint64_t& position, unsigned char& tag,
                uint64_t& size)
{
    if (position + 2 > length)
        return false;
    tag = bytes[position++];
    const unsigned char first = bytes[position++];
    if (first < 0x80) {
        size = first;
    } else {
        const unsigned count = first & 0x7F;
        if (count == 0 || count > 4 || position + count > length)
            return false;
        size = 0;
        for (unsigned i = 0; i < count; ++i)
            size = (size << 8) | bytes[position++];
    }
    return size <= length - position;
}

}  // namespace

namespace qv3
{

bool cSnmpDevice::checkIsDeviceScanReply(const unsigned char* bytes, uint64_t length)
{
    if (bytes == nullptr)
        return false;
    uint64_t position = 0;
    unsigned char tag = 0;
    uint64_t size = 0;
    if (!readHeader(bytes, length, position, tag, size) || tag != 0x30)
        return false;
    // version INTEGER, community OCTET STRING
    if (!readHeader(bytes, length, position, tag, size) || tag != 0x02)
        return false;
    position += size;
    if (!readHeader(bytes, length, position, tag, size) || tag != 0x04)
        return false;
    position += size;
    if (!readHeader(bytes, length, position, tag, size) || tag != 0xA2)
        return false;
    if (!readHeader(bytes, length, position, tag, size) || tag != 0x02 || size != 4)
        return false;
    for (unsigned i = 0; i < 4; ++i)
        if (bytes[position + i] != kDeviceScanRequestId[i])
            return false;
    return true;
}

}  // namespace qv3
