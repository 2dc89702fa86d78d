// cDataBaseSockets: the socket wrapper every networked part shares (TCP and UDP, clients
// and servers, IPv4 and IPv6, waits bounded by a time-out). It is a record serializer:
// its serializer buffer is the send and receive buffer. Lives beside the serializer it
// derives from (settings library); links nothing above it.
#pragma once

#include "base/logging/qv_logger.h"
#include "base/core/return_code.h"
#include "settings/data_base_serializer.h"

#include <sys/socket.h>

#include <cstdint>
#include <set>
#include <string>

struct addrinfo;
struct sockaddr_in;

namespace qv3
{

namespace dataBaseSockets
{

// A wait or socket time-out: seconds and microseconds.
struct cTimeValue
{
    int32_t seconds = 0;
    int32_t microseconds = 0;

    bool checkIsZero() const { return seconds == 0 && microseconds == 0; }
};

// Codes of cDataBaseSockets::lastTransmissionError, by the error number of a failed send.
// Callers compare with these numbers: never renumber (4 is not used).
enum transmission_error : int
{
    transmission_ok = 0,
    transmission_other = 1,
    transmission_access = 2,            // EACCES
    transmission_again = 3,             // EAGAIN
    transmission_bad_descriptor = 5,    // EBADF
    transmission_connection_reset = 6,  // ECONNRESET
    transmission_no_destination = 7,    // EDESTADDRREQ
    transmission_fault = 8,             // EFAULT
    transmission_interrupted = 9,       // EINTR
    transmission_invalid = 10,          // EINVAL
    transmission_is_connected = 11,     // EISCONN
    transmission_message_size = 12,     // EMSGSIZE
    transmission_no_buffers = 13,       // ENOBUFS
    transmission_no_memory = 14,        // ENOMEM
    transmission_not_connected = 15,    // ENOTCONN
    transmission_not_socket = 16,       // ENOTSOCK
    transmission_not_supported = 17,    // EOPNOTSUPP
    transmission_broken_pipe = 18,      // EPIPE
};
// The transmission error code of a system error number (1 for numbers not listed).
int convert_errno_to_transmission_error(int errorNumber);
// Text of a transmission error code ("EPIPE", "other error", "ok").
std::string transmission_error_to_string(int code);

// Operations of the launcher.
enum launcher_operation : int
{
    launch_connect = 1,
    launch_receive = 2,
    launch_accept = 3,
};

// One blocking socket call packaged as a job. The result reads 19 (timeout) while the
// call runs, then 0 or 3. For a connect `data` is the `addrinfo` record to connect to;
// for a receive it is the buffer and `*size` holds its size in and the received count
// out (-1 during the call); an accept stores the new descriptor in `*size`. Pointers
// belong to the caller and must stay valid until the call returns.
class cDataBaseSocketsLauncher
{
public:
    cDataBaseSocketsLauncher(int operation, int socketDescriptor, void* data, int* size,
                             returnCode* result);

    // Runs the stored operation; nothing (result 3) for a negative descriptor or an
    // unknown operation.
    void operator()();
    void connectOperator();
    void receiveOperator();
    void acceptOperator();

    int operation;
    int socketDescriptor;
    void* data;
    int* size;
    returnCode* result;
};

// The socket library needs no start-up on this platform: the one object of this class
// only marks itself started.
class cWinSockStart
{
public:
    cWinSockStart();
    int started = 0;
};
extern cWinSockStart win_sock_bidule_machin;
// Does nothing; true.
bool start_windows_sockets();

}  // namespace dataBaseSockets

// One socket. Results: 0 ok, 3 failed, 19 timeout. Messages go through the wrapper's own
// logger: socket-level detail at level 7, server bind failures and UDP socket creation
// failures at level 3. No locking inside: one thread uses a wrapper at a time.
//
// Waits (`selectTimeout`, 10 s by default; both parts 0 skips the waits where stated)
// block in poll(), so any descriptor number works. A copy holds a duplicate of the
// descriptor and closes only its own. Every socket is opened close-on-exec.
class cDataBaseSockets : public cDataBaseSerializer, public cQvLogger
{
public:
    cDataBaseSockets() = default;
    // Takes over the given descriptor (closed by this object from now on).
    explicit cDataBaseSockets(int descriptor);
    // Copies the serializer direction (not the buffer contents), the logger, a duplicate
    // of the descriptor, `serverPort`, the time-outs, `lastTransmissionError` and
    // `interfaceNames`.
    cDataBaseSockets(const cDataBaseSockets& other);
    cDataBaseSockets& operator=(const cDataBaseSockets&) = delete;
    ~cDataBaseSockets();

    // Life and state.
    // Shuts down both directions first when asked, closes; descriptor -1, serverPort 0.
    // Always 0.
    returnCode closeSocket(bool shutdownFirst);
    // Opens a datagram or stream socket of family IPv6 or IPv4; a held socket is closed
    // first.
    returnCode createSocket(bool udp, bool ipv6);
    // Binds to the IPv4 any-address at the port (0 to 65535); closes the socket on
    // failure. The flag has no effect.
    bool bindToPort(int port, bool flag = false);
    // SO_REUSEADDR on; closes the socket on failure.
    bool enableReuseAddr();
    bool setBlocking();
    bool setNonBlocking();
    // SO_SNDTIMEO and SO_RCVTIMEO from `socketTimeout` when `useSocketTimeouts` is on and
    // it is not zero.
    void setTimeoutSocketOptions();
    bool checkIsConnected() const { return socketDescriptor >= 0; }
    // The descriptor still refers to an open file.
    bool checkIsAlive() const;
    bool checkTransmissionFailed() const
    {
        return lastTransmissionError >= 1 && lastTransmissionError <= 18;
    }
    void logLastErrorMessage(int) {}

    // Clients. An empty host means "localhost"; a failed attempt on "localhost",
    // "127.0.0.1" or this machine's host name is tried once more with the other loopback
    // name. A failed attempt leaves the socket closed.
    returnCode connectToStreamSocket(const std::string& host, uint64_t port);
    // Tries the ports from first to last; the first that connects is reported.
    returnCode connectToStreamSocket(const std::string& host, uint64_t firstPort, uint64_t lastPort,
                                     uint64_t& foundPort);
    returnCode connectToUdpSocket(const std::string& host, uint64_t port);
    // socketType: 1 stream, 2 datagram.
    returnCode connectToSocket(const std::string& host, uint64_t port, int socketType);
    // One resolution (first result only) and one connection attempt.
    returnCode connectToSocketImpl(const std::string& host, uint64_t port, int socketType);
    // Connects with O_NONBLOCK set, waiting up to `selectTimeout`; blocking again on
    // success.
    returnCode connectNonBlocking(const addrinfo* address);
    bool connectOperator(const addrinfo* address);

    // Servers. A TCP server listens on IPv6 (dual stack) or, failing that, IPv4; a UDP
    // server on IPv4 with SO_REUSEADDR. Ports above 65535 fail. Port 0 takes a port the
    // system picks; `serverPort` is the port bound. A TCP server given `bindAddress`
    // listens on that one local address only: a numeric IPv4 or IPv6 text ("127.0.0.1",
    // "::1"); any other text fails.
    returnCode startServer(uint64_t port, const std::string& bindAddress = std::string());
    // The ports from first to last until one starts; 3 when first is above last.
    returnCode startServer(uint64_t firstPort, uint64_t lastPort,
                           const std::string& bindAddress = std::string());
    returnCode startUdpServer(uint64_t port);
    // A random port of the range (the last never picked at random), else the first free
    // one from first to last.
    returnCode startUdpServer(uint64_t firstPort, uint64_t lastPort);
    returnCode acceptOperator(int& descriptor);
    // Also reports the peer: dotted text for IPv4, IPv6 text otherwise.
    returnCode acceptOperator(int& descriptor, std::string& address, uint64_t& port);
    // waitForSelectRead, then acceptOperator; 3 when the wait fails.
    returnCode wait(int& descriptor, std::string& address, uint64_t& port);

    // Data. Sends every byte (continuing after partial sends, never raising SIGPIPE); a
    // failure sets `lastTransmissionError`. 3 when not connected, 0 for no bytes.
    returnCode transmit(const void* bytes, uint64_t count);
    // Sends this wrapper's buffer.
    returnCode transmit();
    // Appends what one receive call delivers to the buffer, after making room for 1024
    // more bytes. With waitFirst and a non-zero time-out it first waits: 19 when nothing
    // became readable. 3 when the receive fails. A peer that closed leaves the buffer as
    // it is and gives 0. BUFFER: a growable byte buffer with the interface of
    // cDataBaseBuffer (enlargeBuffer, getData, getSize, setSize, getAllocatedSize).
    template <class BUFFER>
    returnCode receive(BUFFER& buffer, bool waitFirst);
    // The same into this wrapper's buffer.
    returnCode receive(bool waitFirst);
    // One plain recv() call; its result.
    int receiveOperator(void* bytes, uint64_t size);
    // Replaces the buffer by one datagram (at most the buffer's capacity, at least 1024
    // bytes; longer datagrams are cut) and reports its sender. False when nothing could
    // be received (nothing logged).
    bool receiveDataFrom(std::string& address, uint64_t& port, bool doNotWait);
    // Sends the buffer as one datagram to a dotted IPv4 address (no name resolution).
    bool sendDataTo(const std::string& address, int port);
    // Waits up to `selectTimeout` until the socket is readable (writable); false with a
    // message on a time-out, an error or urgent data.
    bool waitForSelectRead();
    bool waitForSelectWrite();

    // Addresses and texts.
    // The host name; empty when it cannot be read.
    static std::string getLocalHostName();
    // The host name and the IPv4 addresses it resolves to, except 127.*.
    returnCode getAdresses(std::set<std::string>& addresses, std::set<std::string>& names);
    // The hardware addresses, IPv4 addresses and names of the network interfaces other
    // than loopback; the fourth set is emptied. Opens an IPv4 datagram socket for the
    // queries when none is held, and keeps it.
    returnCode getAdresses(std::set<std::string>& hardwareAddresses,
                           std::set<std::string>& ipAddresses, std::set<std::string>& interfaces,
                           std::set<std::string>& unused);
    // Adds one interface's addresses; false for loopback, unknown interfaces and names
    // longer than 15 characters.
    bool getAddress(const std::string& interfaceName, std::set<std::string>& hardwareAddresses,
                    std::set<std::string>& interfaces, std::set<std::string>& ipAddresses);
    static void getPortAndIpV4(const sockaddr_in& address, std::string& text, uint64_t& port);
    // IPv4 or IPv6; outputs unchanged when the address cannot be converted.
    static void getPortAndIpV6(const sockaddr_storage& address, std::string& text, uint64_t& port);
    // "errno ", the current error number, " - " and its system text.
    static std::string getErrorMessageAndCode();
    // Each byte in lower-case hexadecimal without leading zero, no separator.
    static std::string convertToString(const unsigned char* bytes, uint64_t count);
    // The bytes in decimal (or lower-case hexadecimal without leading zeros) joined by ".".
    static std::string convertToStringAddr(const unsigned char* bytes, uint64_t count,
                                           bool hexadecimal);
    static std::string convertToHexStringAddr(const unsigned char* bytes, uint64_t count)
    {
        return convertToStringAddr(bytes, count, true);
    }
    static std::string convertToDecStringAddr(const unsigned char* bytes, uint64_t count)
    {
        return convertToStringAddr(bytes, count, false);
    }

    int socketDescriptor = -1;
    // Port of the server started on this socket; 0 otherwise.
    uint64_t serverPort = 0;
    // Bound of every wait; owners set it before connecting or receiving.
    dataBaseSockets::cTimeValue selectTimeout{10, 0};
    // When on, a connection attempt first gives the socket `socketTimeout` as send and
    // receive time-out.
    bool useSocketTimeouts = false;
    dataBaseSockets::cTimeValue socketTimeout;
    // Code of the last failed send (dataBaseSockets::transmission_error).
    int lastTransmissionError = 0;
    // Interface names gathered by the first full address listing, kept for later ones.
    std::set<std::string> interfaceNames;

private:
    // closeSocket without the answer, for the places that close on a failure.
    void releaseSocket(bool shutdownFirst);
    // poll() on the descriptor for `events` within `selectTimeout`, resumed after
    // signals with the remaining time: the revents, 0 on time-out, -1 on error (errno).
    int pollWithTimeout(short events) const;
    bool waitForSelect(bool forWriting);
    returnCode startServerImpl(uint64_t port, const std::string& bindAddress);
    returnCode receiveInto(char* freeSpace, uint64_t freeSize, bool waitFirst, int& count);
};

template <class BUFFER>
returnCode cDataBaseSockets::receive(BUFFER& buffer, bool waitFirst)
{
    buffer.enlargeBuffer(1024);
    const uint64_t used = buffer.getSize();
    int count = 0;
    const returnCode result =
        receiveInto(buffer.getData() + used, buffer.getAllocatedSize() - used, waitFirst, count);
    if (result == returnCode::ok && count > 0)
        buffer.setSize(used + static_cast<uint64_t>(count));
    return result;
}

}  // namespace qv3
