// cSerialUsbCP2101W: a crate's SNMP agent behind a CP2101 USB-to-UART bridge: the chip's
// set-up by vendor requests, SNMP datagrams in IPv4/UDP packets with SLIP framing, and
// the classification of SNMP messages for the relay; device layer, USB access.
#pragma once

#include "base/buffers/qv_vector_memory.h"
#include "control/transports/serial_port_usb_device.h"
#include "control/transports/usb_device_id.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv3
{

// Bulk endpoint 1 (OUT 0x01, IN 0x81); every transfer waits at most 200 ms. The line
// runs at 115200 baud, 8 data bits, odd parity, 1 stop bit, without flow control.
//
// Received bytes are kept across reads: a packet ends at its END byte and the bytes
// behind it start the next packet, a read that times out keeps what was gathered, and a
// packet that grows beyond the largest framed datagram is dropped up to its END. A
// pointer returned by a read points into the transfer buffer and stays valid until the
// next read or write. No locking inside: one thread at a time.
class cSerialUsbCP2101W : public cSerialPortUsbDevice
{
public:
    static constexpr unsigned char kSlipEnd = 0xC0;
    static constexpr unsigned char kSlipEscape = 0xDB;
    static constexpr unsigned char kSlipEscapedEnd = 0xDC;
    static constexpr unsigned char kSlipEscapedEscape = 0xDD;
    static constexpr uint32_t kTransferTimeoutMilliseconds = 200;
    static constexpr int kReadChunkSize = 8192;
    // IPv4 header (20 bytes) and UDP header (8 bytes) in front of every payload.
    static constexpr int kHeaderSize = 28;
    // The largest UDP payload an IPv4 packet can carry (total length 65535).
    static constexpr int kMaxPayloadSize = 65535 - kHeaderSize;
    // A framed datagram without its END byte: every byte of the largest packet escaped.
    static constexpr uint64_t kMaxFramedPacketSize = 2 * 65535;

    cSerialUsbCP2101W();
    // Disables the UART (as closeSerial) and closes the USB device.
    ~cSerialUsbCP2101W();
    cSerialUsbCP2101W(const cSerialUsbCP2101W&) = delete;
    cSerialUsbCP2101W& operator=(const cSerialUsbCP2101W&) = delete;

    // Opens the bridge (interface 0, configuration 1) and sets it up: purge, UART off,
    // part number read, UART on, 115200 baud 8-O-1, purge. False only when the USB
    // device cannot be opened; failed set-up requests pass unnoticed.
    bool openSerial(const cUsbDeviceId& id);
    // UART off, then the USB device closed; received bytes are dropped.
    void closeSerial();
    // Flow control off, 8 data bits, odd parity, 1 stop bit, the rate in baud; always true.
    bool setBaudRate(uint32_t rate);
    bool setBaudRate();

    // Frames one UDP payload and writes it; the framed size, or -1 when a bulk transfer
    // fails or the payload does not fit an IPv4 packet.
    int writeConvertToSlipFormat(const unsigned char* bytes, int length);
    // The payload of the next received packet, with `length` its size; null and length 0
    // when no complete packet arrived in time, a transfer failed, or the packet was too
    // short for its headers (28 decoded bytes or fewer; such a packet is dropped). Waits
    // for more bytes only while no complete packet is buffered.
    unsigned char* readConvertFromSlipFormat(int& length);
    // Sets length to 0, then continueReadFromFd.
    unsigned char* readFromFd(int& length);
    // Reads up to 8192 bytes by one bulk transfer into the transfer buffer behind its
    // first `length` bytes; adds the count to length and returns the buffer's start;
    // null and length 0 when the transfer fails or times out.
    unsigned char* continueReadFromFd(int& length);
    // Writes the bytes unframed, in as many transfers as needed; the count or -1.
    int writeDontConvert(const unsigned char* bytes, int length);
    int writeToFd(const std::string& text);

    // The PDU tag (0xA0 GetRequest, 0xA1 GetNextRequest, 0xA3 SetRequest ...) and the
    // request id of an SNMP message of `length` bytes; 0 for each that cannot be read
    // inside the message (and both 0 for 29 bytes or fewer). Lengths in long form are
    // read.
    static void getRequestType(const unsigned char* bytes, int length, unsigned& type,
                               uint32_t& requestId);
    // BER element readers: `position` indexes the tag byte within a message of `size`
    // bytes. An element whose length cannot be read, or whose contents reach beyond the
    // message, leaves the position and gives 0, an empty text or an empty list.
    // INTEGER: the low 32 bits of up to 8 content bytes; any other tag is skipped.
    static void getSnmpInteger(const unsigned char* bytes, int size, int& position, int32_t& value);
    // OCTET STRING; any other tag leaves the position.
    static void getSnmpString(const unsigned char* bytes, int size, int& position,
                              std::string& text);
    // OBJECT IDENTIFIER; any other tag leaves the position.
    static void getSnmpOid(const unsigned char* bytes, int size, int& position,
                           std::vector<uint32_t>& numbers);

    // Empties `framed` and fills it with the framed packet of the payload (headers,
    // SLIP escaping, one END byte); stays empty when the payload does not fit an IPv4
    // packet.
    static void convertRawToSlipData(const unsigned char* payload, int length,
                                     cQvVectorMemory<unsigned char>& framed);
    // Appends the bytes with SLIP escaping.
    static void convertRawToSlipDataImpl(const unsigned char* bytes, int length,
                                         cQvVectorMemory<unsigned char>& framed);
    // Decodes SLIP in place, skipping one leading END; true when the END byte was met
    // (length: the bytes decoded before it), false when the input ended first.
    static bool convertRawFromSlipFormat(unsigned char* bytes, int& length);
    // Removes the 28 header bytes (not checked); false when length is below 29.
    static bool checkAndRemoveIpHeader(unsigned char* bytes, int& length);
    // Checksums of the 20-byte IPv4 header and of the UDP datagram behind the 28-byte
    // header; computed with the checksum field taken as 0, verified with it in place.
    static uint16_t computeIpCheckSum(const unsigned char* header);
    static bool verifyIpCheckSum(const unsigned char* header);
    static uint16_t computeUdpCheckSum(const unsigned char* header, const unsigned char* payload,
                                       int length);
    static bool verifyUdpCheckSum(const unsigned char* header, const unsigned char* payload,
                                  int length);

    bool probe() { return true; }
    // No effect.
    void reset() {}
    void printConfig() {}
    void printBuffer(const unsigned char*, int) {}
    void decodeSnmpData(const unsigned char*, int) {}

private:
    // Where the next packet's END byte lies in the received bytes from `start` on
    // (escaped bytes skipped); -1 when it has not arrived, with `endsInEscape` set when
    // the last byte is an escape still waiting for its partner.
    int64_t findPacketEnd(uint64_t start, bool& endsInEscape) const;
    // Removes the first `count` received bytes.
    void dropReceived(uint64_t count);

    cQvVectorMemory<unsigned char> transferBuffer;
    // Received bytes not yet handed out as a packet.
    cQvVectorMemory<unsigned char> receivedBytes;
    // Set when a packet grew too large: the bytes up to its END are dropped.
    bool droppingOversizedPacket = false;
};

}  // namespace qv3
