// cNetworkCanDevice: one UDP endpoint for a network CAN gateway, which carries CAN
// frames in fixed 36-byte records; device layer.
#pragma once

#include "control/transports/can_frame.h"
#include "settings/data_base_sockets.h"

#include <string>
#include <vector>

namespace qv3
{

// The gateway record (big-endian fields, records back to back in a datagram):
//   0  2  length 36 (00 24)        2  2  type 0x0080 (00 80)
//   4 17  zero (ignored)          21  1  data length
//  22  2  00 80 (ignored)         24  4  identifier word, flag bits included
//  28  8  all 8 data bytes
// A bus device owns two endpoints: a reading one bound to the port the gateway sends
// to, and a writing one bound to the gateway's own port number. Only datagrams from
// the gateway's address (setGatewayAddress) are read; until it is set nothing is.
// Records with a data length above 8 are dropped, the rest of the datagram still
// decodes. Failures are reported by the result alone. One thread at a time.
class cNetworkCanDevice
{
public:
    static constexpr unsigned kRecordSize = 36;
    // Datagrams taken by one vector read at most, so that a flood cannot hold the pass.
    static constexpr unsigned kMaxDatagramsPerRead = 64;

    // Opens the endpoint: IPv4 datagram socket (stream when `datagram` is false), address
    // reuse, bound to `localPort` on every local address.
    bool createSocket(int localPort, bool datagram);
    // One datagram with one record to the gateway (dotted IPv4 address, no name
    // resolution). False when the address is not numeric, the frame is longer than 8
    // bytes or the send fails.
    bool writeCanRaw(const cCanFrame& frame, const std::string& address, int port);
    // One datagram with one record per frame, in order; nothing is sent when a frame is
    // longer than 8 bytes.
    bool writeCanRaw(const std::vector<cCanFrame>& frames, const std::string& address, int port);
    // Waits (the wrapper's selectTimeout) for one datagram and decodes its first record.
    bool readCanRaw(cCanFrame& frame);
    // Empties the vector, waits for a datagram, then takes it and every datagram already
    // queued (up to kMaxDatagramsPerRead) and appends the frames of their leading
    // well-formed records. True when at least one frame was appended.
    bool readCanRaw(std::vector<cCanFrame>& frames);
    // Decodes the record at the buffer's read position. False, with nothing consumed,
    // when fewer than 36 bytes remain; false with the bad field consumed for a wrong
    // length or type; false with the record consumed for a data length above 8.
    bool readCanFrameFromBuffer(cCanFrame& frame);

    // The address frames are sent to, dotted IPv4; datagrams from other senders are
    // ignored.
    void setGatewayAddress(const std::string& address) { gatewayAddress = address; }
    const std::string& getGatewayAddress() const { return gatewayAddress; }

    // The socket and its buffer; the owner sets its wait time and closes it.
    cDataBaseSockets socketWrapper;

private:
    enum class recordResult
    {
        decoded,
        skipped,
        malformed,
    };
    recordResult decodeRecord(cCanFrame& frame);
    bool appendRecord(const cCanFrame& frame);
    // Takes one queued datagram into the buffer; false when none is queued or it came
    // from another sender (then `taken` tells whether a datagram was consumed).
    bool receiveFromGateway(bool& taken);

    std::string gatewayAddress;
};

}  // namespace qv3
