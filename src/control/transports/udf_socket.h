// qv3::cUdfSocket: the IPv4 UDP socket with one datagram buffer with which discovery
// probes an address (also the USB crate's probe); device discovery.
#pragma once

#include <cstdint>
#include <string>

#include "base/buffers/qv_vector_memory.h"

namespace qv3
{

// Addresses are IPv4: dotted text, or an integer whose low 32 bits hold the address in
// host order (first octet most significant). No lock: one thread uses an object. Every
// operation answers with a bool and keeps the text of the last failure (the socket
// wrapper's "errno N - text").
class cUdfSocket
{
public:
    cUdfSocket() = default;
    // Closes a socket still open.
    ~cUdfSocket();
    cUdfSocket(const cUdfSocket&) = delete;
    cUdfSocket& operator=(const cUdfSocket&) = delete;

    // Closes an open socket, then creates an IPv4 UDP socket. No address reuse: a probe
    // socket never shares its port with another program's socket.
    bool createSocket();
    // createSocket, then binds `port` on every local address and sets the mode (a failed
    // mode switch still gives true). A failed bind leaves the object closed.
    bool openSocket(int port, bool nonBlocking);
    // Up to 100 ports drawn at random from 10000 to 39999 (generator seeded from the
    // clock) until one opens.
    bool openSocketOnRandomPort(bool nonBlocking);
    // Closes the descriptor when open; descriptor and port 0, blocking flag true. True.
    bool closeSocket();
    bool setBlocking();
    bool setNonBlocking();
    bool checkIsOpen() const { return socketDescriptor > 0; }

    // Sends the buffer's used bytes as one datagram (a blocking socket gets a send
    // time-out of 3 s for this send). False with the error text on failure.
    bool sendData(uint64_t address, int port);
    // The same for a dotted address text; a text that is no address fails (nothing is
    // sent to 0.0.0.0).
    bool sendData(const std::string& address, int port);
    // One datagram into the buffer (capacity at least 1024; longer ones are cut); the
    // sender's address (and port in the second form). False, with sender 0, used length 0
    // and an empty error text, when nothing was waiting or the receive failed.
    bool receiveData(uint64_t& sender);
    bool receiveData(uint64_t& sender, int& senderPort);

    // Four dotted octets (blanks around them ignored), each below 256; 0 otherwise.
    static uint64_t stringToIntIp(const std::string& text);
    // The same with a verdict (false for a text that is no address).
    static bool convertStringToIntIp(const std::string& text, uint64_t& value);
    // The low 32 bits in dotted decimal.
    static std::string intIpToString(uint64_t address);

    int socketDescriptor = 0;
    int localPort = 0;
    bool flagBlocking = true;
    cQvVectorMemory<unsigned char> dataBuffer;
    std::string lastErrorText;
};

}  // namespace qv3
