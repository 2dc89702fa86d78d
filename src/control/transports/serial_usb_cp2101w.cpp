// The CP2101 USB-to-UART bridge of USB-connected crates: set-up, SLIP framing of
// IPv4/UDP packets, and the BER readers of the SNMP relay.
#include "control/transports/serial_usb_cp2101w.h"

#include <cstring>

namespace qv3
{

namespace
{

constexpr unsigned kEndpoint = 1;

// CP210x vendor requests (request type 0x40 out, 0xC0 in; index 0, the one interface).
constexpr uint8_t kRequestInterfaceEnable = 0x00;
constexpr uint8_t kRequestSetLineControl = 0x03;
constexpr uint8_t kRequestPurge = 0x12;
constexpr uint8_t kRequestSetFlow = 0x13;
constexpr uint8_t kRequestSetBaudRate = 0x1E;
constexpr uint8_t kRequestVendorSpecific = 0xFF;
constexpr uint16_t kPurgeBothQueues = 0x000C;
constexpr uint16_t kInterfaceDisable = 0x0000;
constexpr uint16_t kInterfaceEnable = 0xFFFF;
constexpr uint16_t kGetPartNumber = 0x370B;
// 8 data bits (bits 8-15), odd parity (bits 4-7: 1), 1 stop bit (bits 0-3: 0).
constexpr uint16_t kLineControl8O1 = 0x0810;
constexpr uint32_t kDefaultBaudRate = 115200;

void putLittleEndian32(unsigned char* bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

void putBigEndian16(unsigned char* bytes, uint32_t value)
{
    bytes[0] = static_cast<unsigned char>((value >> 8) & 0xFF);
    bytes[1] = static_cast<unsigned char>(value & 0xFF);
}

uint32_t word(const unsigned char* bytes)
{
    return (static_cast<uint32_t>(bytes[0]) << 8) | bytes[1];
}

uint32_t foldCarries(uint32_t sum)
{
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return sum;
}

// One's-complement sum of the bytes as big-endian words; an odd last byte is the high
// byte of a word whose low byte is 0.
uint32_t addWords(uint32_t sum, const unsigned char* bytes, int length)
{
    int i = 0;
    for (; i + 1 < length; i += 2)
        sum = foldCarries(sum + word(bytes + i));
    if (i < length)
        sum = foldCarries(sum + (static_cast<uint32_t>(bytes[i]) << 8));
    return sum;
}

uint32_t ipHeaderSum(const unsigned char* header, bool withChecksum)
{
    uint32_t sum = addWords(0, header, 10);
    if (withChecksum)
        sum = foldCarries(sum + word(header + 10));
    return addWords(sum, header + 12, 8);
}

uint32_t udpSum(const unsigned char* header, const unsigned char* payload, int length,
                bool withChecksum)
{
    // Pseudo-header: addresses, zero byte and protocol, UDP length.
    uint32_t sum = addWords(0, header + 12, 8);
    sum = foldCarries(sum + header[9]);
    sum = foldCarries(sum + word(header + 24));
    // UDP header: ports and length, and the checksum when verifying.
    sum = addWords(sum, header + 20, 6);
    if (withChecksum)
        sum = foldCarries(sum + word(header + 26));
    if (length > 0 && payload != nullptr)
        sum = addWords(sum, payload, length);
    return sum;
}

// The length of the BER element whose tag is at `position`: its contents' start and
// length. False when the length is indefinite or wider than 4 bytes, or when the length
// bytes or the contents reach beyond `size`.
bool readElementHeader(const unsigned char* bytes, int size, int position, int& contentStart,
                       int& contentLength)
{
    if (bytes == nullptr || position < 0 || size < 2 || position > size - 2)
        return false;
    const unsigned first = bytes[position + 1];
    int next = position + 2;
    uint64_t length = first;
    if (first & 0x80) {
        const int count = static_cast<int>(first & 0x7F);
        if (count == 0 || count > 4 || count > size - next)
            return false;
        length = 0;
        for (int i = 0; i < count; ++i)
            length = (length << 8) | bytes[next++];
    }
    if (length > static_cast<uint64_t>(size - next))
        return false;
    contentStart = next;
    contentLength = static_cast<int>(length);
    return true;
}

uint32_t readBigEndianLow32(const unsigned char* bytes, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

}  // namespace

cSerialUsbCP2101W::cSerialUsbCP2101W()
{
    usbDevice.transferTimeoutMilliseconds = kTransferTimeoutMilliseconds;
}

cSerialUsbCP2101W::~cSerialUsbCP2101W()
{
    closeSerial();
}

bool cSerialUsbCP2101W::openSerial(const cUsbDeviceId& id)
{
    if (!usbDevice.openDevice(id, 0, 1, false))
        return false;
    receivedBytes.clear();
    droppingOversizedPacket = false;
    int transferred = 0;
    usbDevice.writeControlDataVendor(kRequestPurge, kPurgeBothQueues, 0, nullptr, 0, transferred);
    usbDevice.writeControlDataVendor(kRequestInterfaceEnable, kInterfaceDisable, 0, nullptr, 0,
                                     transferred);
    unsigned char partNumber[1] = {};
    usbDevice.readControlDataWithRequestType(kRequestVendorSpecific, kGetPartNumber, 0, partNumber,
                                             1, transferred);
    usbDevice.writeControlDataVendor(kRequestInterfaceEnable, kInterfaceEnable, 0, nullptr, 0,
                                     transferred);
    setBaudRate(kDefaultBaudRate);
    usbDevice.writeControlDataVendor(kRequestPurge, kPurgeBothQueues, 0, nullptr, 0, transferred);
    return true;
}

void cSerialUsbCP2101W::closeSerial()
{
    const unsigned char off[2] = {0, 0};
    usbDevice.writeControlData(kRequestInterfaceEnable, off, 2);
    usbDevice.closeDevice();
    receivedBytes.clear();
    droppingOversizedPacket = false;
}

bool cSerialUsbCP2101W::setBaudRate(uint32_t rate)
{
    int transferred = 0;
    // Control handshake 0, flow replace 0, XON limit 100, XOFF limit 400.
    unsigned char flow[16] = {};
    putLittleEndian32(flow + 8, 100);
    putLittleEndian32(flow + 12, 400);
    usbDevice.writeControlDataVendor(kRequestSetFlow, 0, 0, flow, sizeof(flow), transferred);
    usbDevice.writeControlDataVendor(kRequestSetLineControl, kLineControl8O1, 0, nullptr, 0,
                                     transferred);
    unsigned char baud[4] = {};
    putLittleEndian32(baud, rate);
    usbDevice.writeControlDataVendor(kRequestSetBaudRate, 0, 0, baud, sizeof(baud), transferred);
    return true;
}

bool cSerialUsbCP2101W::setBaudRate()
{
    return setBaudRate(kDefaultBaudRate);
}

void cSerialUsbCP2101W::convertRawToSlipDataImpl(const unsigned char* bytes, int length,
                                                 cQvVectorMemory<unsigned char>& framed)
{
    if (length <= 0)
        return;
    framed.reserve(framed.used + 2 * static_cast<uint64_t>(length));
    for (int i = 0; i < length; ++i) {
        const unsigned char byte = bytes[i];
        if (byte == kSlipEnd) {
            framed.data[framed.used++] = kSlipEscape;
            framed.data[framed.used++] = kSlipEscapedEnd;
        } else if (byte == kSlipEscape) {
            framed.data[framed.used++] = kSlipEscape;
            framed.data[framed.used++] = kSlipEscapedEscape;
        } else {
            framed.data[framed.used++] = byte;
        }
    }
}

void cSerialUsbCP2101W::convertRawToSlipData(const unsigned char* payload, int length,
                                             cQvVectorMemory<unsigned char>& framed)
{
    framed.clear();
    // The 16-bit length fields cannot describe a larger payload.
    if (length < 0 || length > kMaxPayloadSize)
        return;
    unsigned char header[kHeaderSize] = {};
    header[0] = 0x45;
    putBigEndian16(header + 2, static_cast<uint32_t>(length + kHeaderSize));
    header[8] = 128;
    header[9] = 17;
    putBigEndian16(header + 20, 1024);
    putBigEndian16(header + 22, 161);
    putBigEndian16(header + 24, static_cast<uint32_t>(length + 8));
    putBigEndian16(header + 10, computeIpCheckSum(header));
    putBigEndian16(header + 26, computeUdpCheckSum(header, payload, length));
    convertRawToSlipDataImpl(header, kHeaderSize, framed);
    convertRawToSlipDataImpl(payload, length, framed);
    framed.pushBack(kSlipEnd);
}

int cSerialUsbCP2101W::writeConvertToSlipFormat(const unsigned char* bytes, int length)
{
    if (length < 0 || length > kMaxPayloadSize || (length > 0 && bytes == nullptr))
        return -1;
    convertRawToSlipData(bytes, length, transferBuffer);
    int written = 0;
    if (!usbDevice.writeAllData(kEndpoint, transferBuffer.data,
                                static_cast<int>(transferBuffer.used), written))
        return -1;
    return written;
}

int cSerialUsbCP2101W::writeDontConvert(const unsigned char* bytes, int length)
{
    if (length < 0 || (length > 0 && bytes == nullptr))
        return -1;
    int written = 0;
    if (!usbDevice.writeAllData(kEndpoint, bytes, length, written))
        return -1;
    return written;
}

int cSerialUsbCP2101W::writeToFd(const std::string& text)
{
    return writeDontConvert(reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
}

unsigned char* cSerialUsbCP2101W::readFromFd(int& length)
{
    length = 0;
    return continueReadFromFd(length);
}

unsigned char* cSerialUsbCP2101W::continueReadFromFd(int& length)
{
    // Only bytes the buffer holds can be kept.
    if (length < 0 || static_cast<uint64_t>(length) > transferBuffer.used)
        length = static_cast<int>(transferBuffer.used);
    transferBuffer.used = static_cast<uint64_t>(length);
    transferBuffer.reserve(transferBuffer.used + kReadChunkSize);
    int moved = 0;
    if (!usbDevice.readData(kEndpoint, transferBuffer.data + transferBuffer.used, kReadChunkSize,
                            moved)) {
        transferBuffer.used = 0;
        length = 0;
        return nullptr;
    }
    transferBuffer.used += static_cast<uint64_t>(moved);
    length = static_cast<int>(transferBuffer.used);
    return transferBuffer.data;
}

int64_t cSerialUsbCP2101W::findPacketEnd(uint64_t start, bool& endsInEscape) const
{
    endsInEscape = false;
    uint64_t i = start;
    while (i < receivedBytes.used) {
        const unsigned char byte = receivedBytes.data[i];
        if (byte == kSlipEnd)
            return static_cast<int64_t>(i);
        if (byte == kSlipEscape) {
            // The escaped byte belongs to the escape, even an END.
            if (i + 1 == receivedBytes.used)
                endsInEscape = true;
            i += 2;
        } else {
            ++i;
        }
    }
    return -1;
}

void cSerialUsbCP2101W::dropReceived(uint64_t count)
{
    if (count >= receivedBytes.used) {
        receivedBytes.clear();
        return;
    }
    std::memmove(receivedBytes.data, receivedBytes.data + count, receivedBytes.used - count);
    receivedBytes.used -= count;
}

unsigned char* cSerialUsbCP2101W::readConvertFromSlipFormat(int& length)
{
    length = 0;
    for (;;) {
        bool endsInEscape = false;
        if (droppingOversizedPacket) {
            const int64_t end = findPacketEnd(0, endsInEscape);
            if (end >= 0) {
                dropReceived(static_cast<uint64_t>(end) + 1);
                droppingOversizedPacket = false;
                continue;
            }
            // Keep an escape whose partner has not arrived: it may escape an END.
            dropReceived(endsInEscape ? receivedBytes.used - 1 : receivedBytes.used);
        } else {
            // END bytes in a row are empty packets, which carry nothing.
            uint64_t start = 0;
            while (start < receivedBytes.used && receivedBytes.data[start] == kSlipEnd)
                ++start;
            dropReceived(start);
            const int64_t end = findPacketEnd(0, endsInEscape);
            if (end >= 0) {
                const uint64_t packetSize = static_cast<uint64_t>(end) + 1;
                transferBuffer.clear();
                transferBuffer.append(receivedBytes.data, packetSize);
                dropReceived(packetSize);
                int decoded = static_cast<int>(packetSize);
                convertRawFromSlipFormat(transferBuffer.data, decoded);
                if (decoded <= kHeaderSize || !checkAndRemoveIpHeader(transferBuffer.data, decoded))
                    return nullptr;
                transferBuffer.used = static_cast<uint64_t>(decoded);
                length = decoded;
                return transferBuffer.data;
            }
            if (receivedBytes.used > kMaxFramedPacketSize) {
                dropReceived(endsInEscape ? receivedBytes.used - 1 : receivedBytes.used);
                droppingOversizedPacket = true;
            }
        }
        receivedBytes.reserve(receivedBytes.used + kReadChunkSize);
        int moved = 0;
        const bool read = usbDevice.readData(kEndpoint, receivedBytes.data + receivedBytes.used,
                                             kReadChunkSize, moved);
        // A transfer that timed out may have moved part of a packet: it is kept.
        receivedBytes.used += static_cast<uint64_t>(moved > 0 ? moved : 0);
        if (!read)
            return nullptr;
        if (moved <= 0) {
            if (receivedBytes.used == 0 && !droppingOversizedPacket) {
                transferBuffer.reserve(1);
                transferBuffer.used = 0;
                return transferBuffer.data;
            }
            return nullptr;
        }
    }
}

bool cSerialUsbCP2101W::convertRawFromSlipFormat(unsigned char* bytes, int& length)
{
    const int size = length;
    length = 0;
    int i = 0;
    if (size > 0 && bytes[0] == kSlipEnd)
        i = 1;
    while (i < size) {
        const unsigned char byte = bytes[i++];
        if (byte == kSlipEnd)
            return true;
        if (byte != kSlipEscape) {
            bytes[length++] = byte;
            continue;
        }
        if (i >= size)
            return false;
        const unsigned char escaped = bytes[i++];
        if (escaped == kSlipEscapedEnd)
            bytes[length++] = kSlipEnd;
        else if (escaped == kSlipEscapedEscape)
            bytes[length++] = kSlipEscape;
        // Any other byte after an escape is dropped with it.
    }
    return false;
}

bool cSerialUsbCP2101W::checkAndRemoveIpHeader(unsigned char* bytes, int& length)
{
    if (length < kHeaderSize + 1)
        return false;
    std::memmove(bytes, bytes + kHeaderSize, static_cast<size_t>(length - kHeaderSize));
    length -= kHeaderSize;
    return true;
}

uint16_t cSerialUsbCP2101W::computeIpCheckSum(const unsigned char* header)
{
    return static_cast<uint16_t>(~ipHeaderSum(header, false) & 0xFFFF);
}

bool cSerialUsbCP2101W::verifyIpCheckSum(const unsigned char* header)
{
    return ipHeaderSum(header, true) == 0xFFFF;
}

uint16_t cSerialUsbCP2101W::computeUdpCheckSum(const unsigned char* header,
                                               const unsigned char* payload, int length)
{
    return static_cast<uint16_t>(~udpSum(header, payload, length, false) & 0xFFFF);
}

bool cSerialUsbCP2101W::verifyUdpCheckSum(const unsigned char* header, const unsigned char* payload,
                                          int length)
{
    return (~udpSum(header, payload, length, true) & 0xFFFF) == 0;
}

void cSerialUsbCP2101W::getRequestType(const unsigned char* bytes, int length, unsigned& type,
                                       uint32_t& requestId)
{
    type = 0;
    requestId = 0;
    if (bytes == nullptr || length <= 29)
        return;
    int start = 0;
    int size = 0;
    // Message SEQUENCE, version INTEGER, community OCTET STRING (absent: the PDU follows
    // the version), PDU, request id INTEGER.
    if (bytes[0] != 0x30 || !readElementHeader(bytes, length, 0, start, size))
        return;
    int position = start;
    if (position >= length || bytes[position] != 0x02 ||
        !readElementHeader(bytes, length, position, start, size))
        return;
    position = start + size;
    if (position < length && bytes[position] == 0x04) {
        if (!readElementHeader(bytes, length, position, start, size))
            return;
        position = start + size;
    }
    if (position >= length || !readElementHeader(bytes, length, position, start, size))
        return;
    type = bytes[position];
    position = start;
    if (position < length && bytes[position] == 0x02 &&
        readElementHeader(bytes, length, position, start, size) && size >= 1 && size <= 8)
        requestId = readBigEndianLow32(bytes + start, size);
}

void cSerialUsbCP2101W::getSnmpInteger(const unsigned char* bytes, int size, int& position,
                                       int32_t& value)
{
    value = 0;
    int start = 0;
    int length = 0;
    if (!readElementHeader(bytes, size, position, start, length) || length > 8)
        return;
    if (bytes[position] == 0x02)
        value = static_cast<int32_t>(readBigEndianLow32(bytes + start, length));
    position = start + length;
}

void cSerialUsbCP2101W::getSnmpString(const unsigned char* bytes, int size, int& position,
                                      std::string& text)
{
    text.clear();
    int start = 0;
    int length = 0;
    if (!readElementHeader(bytes, size, position, start, length) || bytes[position] != 0x04)
        return;
    text.assign(reinterpret_cast<const char*>(bytes + start), static_cast<size_t>(length));
    position = start + length;
}

void cSerialUsbCP2101W::getSnmpOid(const unsigned char* bytes, int size, int& position,
                                   std::vector<uint32_t>& numbers)
{
    numbers.clear();
    int start = 0;
    int length = 0;
    if (!readElementHeader(bytes, size, position, start, length) || bytes[position] != 0x06)
        return;
    // The first sub-identifier holds the first two numbers: 40 * first + second, where
    // the first is 0, 1 or 2.
    auto append = [&numbers](uint32_t value) {
        if (!numbers.empty()) {
            numbers.push_back(value);
            return;
        }
        const uint32_t first = value < 80 ? value / 40 : 2;
        numbers.push_back(first);
        numbers.push_back(value - 40 * first);
    };
    uint32_t value = 0;
    bool inNumber = false;
    for (int i = start; i < start + length; ++i) {
        value = (value << 7) | (bytes[i] & 0x7F);
        inNumber = true;
        if ((bytes[i] & 0x80) == 0) {
            append(value);
            value = 0;
            inNumber = false;
        }
    }
    // A number cut by the end of the element still counts.
    if (inNumber)
        append(value);
    position = start + length;
}

}  // namespace qv3
