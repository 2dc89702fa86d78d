// qv3::cUdfSocketPing: one ICMP echo request and the check of its reply, over a raw
// ICMP socket when the process may open one, else the unprivileged datagram kind.
#pragma once

#include <cstdint>
#include <string>

#include "control/transports/udf_socket.h"

namespace qv3
{

class cUdfSocketPing : public cUdfSocket
{
public:
    // Raw socket (kind 3) first, then the ICMP datagram socket (kind 2); non-blocking.
    // False, with the datagram socket's error text, when neither opens.
    bool createSocket();
    bool checkUsesUdp() const { return socketKind == 2; }
    // A 64-byte echo request with the next sequence number, to the address text.
    bool sendPing(const std::string& address);
    // The buffer holds the echo reply (type 0) with the last sequence number.
    bool validate() const;
    // RFC 1071 checksum over `byteCount` bytes (an odd last byte padded with zero).
    static uint16_t calcCheckSum(const uint16_t* data, int byteCount);

    int socketKind = 0;
    int sequenceCounter = 27;
    int identifier = 0;
};

}  // namespace qv3
