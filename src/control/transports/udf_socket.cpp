// Probe socket: plain POSIX datagram calls.

#include "control/transports/udf_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <vector>

#include "base/text/qv_string.h"
#include "settings/data_base_sockets.h"

namespace qv3
{

cUdfSocket::~cUdfSocket()
{
    closeSocket();
}

bool cUdfSocket::createSocket()
{
    closeSocket();
    socketDescriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    return socketDescriptor > 0;
}

bool cUdfSocket::openSocket(int port, bool nonBlocking)
{
    if (!createSocket())
        return false;
    localPort = port;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(socketDescriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) !=
        0) {
        closeSocket();
        return false;
    }
    if (nonBlocking)
        static_cast<void>(setNonBlocking());  // a failed switch still leaves a usable socket
    else
        static_cast<void>(setBlocking());
    return true;
}

bool cUdfSocket::openSocketOnRandomPort(bool nonBlocking)
{
    uint64_t seed =
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::mt19937_64 generator(seed == 0 ? 11 : seed);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int port = 10000 + static_cast<int>(generator() % 30000);
        if (openSocket(port, nonBlocking))
            return true;
    }
    return false;
}

bool cUdfSocket::closeSocket()
{
    if (socketDescriptor > 0)
        ::close(socketDescriptor);
    socketDescriptor = 0;
    localPort = 0;
    flagBlocking = true;
    return true;
}

bool cUdfSocket::setBlocking()
{
    if (flagBlocking)
        return true;
    const int flags = ::fcntl(socketDescriptor, F_GETFL);
    if (flags < 0 || ::fcntl(socketDescriptor, F_SETFL, flags & ~O_NONBLOCK) < 0)
        return false;
    flagBlocking = true;
    return true;
}

bool cUdfSocket::setNonBlocking()
{
    if (!flagBlocking)
        return true;
    const int flags = ::fcntl(socketDescriptor, F_GETFL);
    if (flags < 0 || ::fcntl(socketDescriptor, F_SETFL, flags | O_NONBLOCK) < 0)
        return false;
    flagBlocking = false;
    return true;
}

bool cUdfSocket::sendData(uint64_t address, int port)
{
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_addr.s_addr = htonl(static_cast<uint32_t>(address & 0xFFFFFFFFu));
    destination.sin_port = htons(static_cast<uint16_t>(port & 0xFFFF));
    timeval previous{};
    socklen_t previousLength = sizeof(previous);
    bool restore = false;
    if (flagBlocking &&
        ::getsockopt(socketDescriptor, SOL_SOCKET, SO_SNDTIMEO, &previous, &previousLength) == 0) {
        const timeval limit{3, 0};
        restore =
            ::setsockopt(socketDescriptor, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit)) == 0;
    }
    const ssize_t sent =
        ::sendto(socketDescriptor, dataBuffer.data, dataBuffer.used, MSG_NOSIGNAL,
                 reinterpret_cast<const sockaddr*>(&destination), sizeof(destination));
    const int sendError = errno;
    if (restore)
        ::setsockopt(socketDescriptor, SOL_SOCKET, SO_SNDTIMEO, &previous, previousLength);
    if (sent < 0) {
        errno = sendError;
        lastErrorText = cDataBaseSockets::getErrorMessageAndCode();
        return false;
    }
    lastErrorText.clear();
    return true;
}

bool cUdfSocket::sendData(const std::string& address, int port)
{
    uint64_t value = 0;
    if (!convertStringToIntIp(address, value)) {
        lastErrorText = "\"" + address + "\" is no IPv4 address";
        return false;
    }
    return sendData(value, port);
}

bool cUdfSocket::receiveData(uint64_t& sender)
{
    int port = 0;
    return receiveData(sender, port);
}

bool cUdfSocket::receiveData(uint64_t& sender, int& senderPort)
{
    sender = 0;
    senderPort = 0;
    dataBuffer.clear();
    dataBuffer.reserve(1024);
    sockaddr_in from{};
    socklen_t fromLength = sizeof(from);
    const ssize_t count = ::recvfrom(socketDescriptor, dataBuffer.data, dataBuffer.capacity, 0,
                                     reinterpret_cast<sockaddr*>(&from), &fromLength);
    lastErrorText.clear();
    if (count < 0)
        return false;
    dataBuffer.used = static_cast<uint64_t>(count) < dataBuffer.capacity
                          ? static_cast<uint64_t>(count)
                          : dataBuffer.capacity;
    if (from.sin_family == AF_INET) {
        sender = ntohl(from.sin_addr.s_addr);
        senderPort = ntohs(from.sin_port);
    }
    return true;
}

uint64_t cUdfSocket::stringToIntIp(const std::string& text)
{
    uint64_t result = 0;
    return convertStringToIntIp(text, result) ? result : 0;
}

bool cUdfSocket::convertStringToIntIp(const std::string& text, uint64_t& value)
{
    value = 0;
    std::vector<std::string> tokens;
    cQvString(text).splitString(tokens, '.', true);
    if (tokens.size() != 4)
        return false;
    uint64_t result = 0;
    for (const std::string& token : tokens) {
        unsigned long long octet = 0;
        if (!cQvString(token).toUint64(octet) || octet > 255)
            return false;
        result = (result << 8) | octet;
    }
    value = result;
    return true;
}

std::string cUdfSocket::intIpToString(uint64_t address)
{
    return std::to_string((address >> 24) & 0xFF) + "." + std::to_string((address >> 16) & 0xFF) +
           "." + std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

}  // namespace qv3
