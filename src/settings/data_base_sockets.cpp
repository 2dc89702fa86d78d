#include "settings/data_base_sockets.h"

#include "base/system/execute_wrapper_launcher.h"
#include "base/files/qv_file_path_iterator.h"
#include "base/text/qv_string.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

namespace qv3
{

namespace dataBaseSockets
{

namespace
{

constexpr uint64_t kHighestPort = 65535;

}  // namespace

int convert_errno_to_transmission_error(int errorNumber)
{
    switch (errorNumber) {
    case 0:
        return transmission_ok;
    case EACCES:
        return transmission_access;
    case EAGAIN:
        return transmission_again;
    case EBADF:
        return transmission_bad_descriptor;
    case ECONNRESET:
        return transmission_connection_reset;
    case EDESTADDRREQ:
        return transmission_no_destination;
    case EFAULT:
        return transmission_fault;
    case EINTR:
        return transmission_interrupted;
    case EINVAL:
        return transmission_invalid;
    case EISCONN:
        return transmission_is_connected;
    case EMSGSIZE:
        return transmission_message_size;
    case ENOBUFS:
        return transmission_no_buffers;
    case ENOMEM:
        return transmission_no_memory;
    case ENOTCONN:
        return transmission_not_connected;
    case ENOTSOCK:
        return transmission_not_socket;
    case EOPNOTSUPP:
        return transmission_not_supported;
    case EPIPE:
        return transmission_broken_pipe;
    default:
        return transmission_other;
    }
}

std::string transmission_error_to_string(int code)
{
    switch (code) {
    case transmission_ok:
        return "ok";
    case transmission_other:
        return "other error";
    case transmission_access:
        return "EACCES";
    case transmission_again:
        return "EAGAIN";
    case transmission_bad_descriptor:
        return "EBADF";
    case transmission_connection_reset:
        return "ECONNRESET";
    case transmission_no_destination:
        return "EDESTADDRREQ";
    case transmission_fault:
        return "EFAULT";
    case transmission_interrupted:
        return "EINTR";
    case transmission_invalid:
        return "EINVAL";
    case transmission_is_connected:
        return "EISCONN";
    case transmission_message_size:
        return "EMSGSIZE";
    case transmission_no_buffers:
        return "ENOBUFS";
    case transmission_no_memory:
        return "ENOMEM";
    case transmission_not_connected:
        return "ENOTCONN";
    case transmission_not_socket:
        return "ENOTSOCK";
    case transmission_not_supported:
        return "EOPNOTSUPP";
    case transmission_broken_pipe:
        return "EPIPE";
    default:
        return "unknown";
    }
}

cDataBaseSocketsLauncher::cDataBaseSocketsLauncher(int operation_, int socketDescriptor_,
                                                   void* data_, int* size_, returnCode* result_)
    : operation(operation_), socketDescriptor(socketDescriptor_), data(data_), size(size_),
      result(result_)
{
    *result = returnCode::failed;
}

void cDataBaseSocketsLauncher::operator()()
{
    *result = returnCode::failed;
    if (socketDescriptor < 0)
        return;
    switch (operation) {
    case launch_connect:
        connectOperator();
        break;
    case launch_receive:
        receiveOperator();
        break;
    case launch_accept:
        acceptOperator();
        break;
    default:
        break;
    }
}

void cDataBaseSocketsLauncher::connectOperator()
{
    *result = returnCode::timeout;
    const auto* address = static_cast<const addrinfo*>(data);
    const int rc = address == nullptr
                       ? -1
                       : ::connect(socketDescriptor, address->ai_addr, address->ai_addrlen);
    *result = rc == 0 ? returnCode::ok : returnCode::failed;
}

void cDataBaseSocketsLauncher::receiveOperator()
{
    *result = returnCode::timeout;
    const int wanted = *size;
    *size = -1;
    const ssize_t count =
        wanted < 0 ? -1 : ::recv(socketDescriptor, data, static_cast<size_t>(wanted), 0);
    *size = static_cast<int>(count);
    *result = count < 0 ? returnCode::failed : returnCode::ok;
}

void cDataBaseSocketsLauncher::acceptOperator()
{
    *result = returnCode::timeout;
    const int descriptor = ::accept4(socketDescriptor, nullptr, nullptr, SOCK_CLOEXEC);
    if (descriptor >= 0) {
        *size = descriptor;
        *result = returnCode::ok;
    } else {
        *result = returnCode::failed;
    }
}

cWinSockStart::cWinSockStart() : started(1) {}

cWinSockStart win_sock_bidule_machin;

bool start_windows_sockets()
{
    return true;
}

}  // namespace dataBaseSockets

using namespace dataBaseSockets;

namespace
{

timeval toTimeval(const cTimeValue& value)
{
    timeval result{};
    result.tv_sec = value.seconds;
    result.tv_usec = value.microseconds;
    return result;
}

bool setSocketTimeouts(int descriptor, const timeval& value)
{
    const bool send = ::setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &value, sizeof(value)) == 0;
    const bool receive =
        ::setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &value, sizeof(value)) == 0;
    return send && receive;
}

std::string systemErrorText(int errorNumber)
{
    char text[256];
    return ::strerror_r(errorNumber, text, sizeof(text));
}

// Milliseconds of a wait time-out for poll(), rounded up; negative parts count as 0.
long long toMilliseconds(const cTimeValue& value)
{
    const long long seconds = value.seconds > 0 ? value.seconds : 0;
    const long long microseconds = value.microseconds > 0 ? value.microseconds : 0;
    return seconds * 1000 + (microseconds + 999) / 1000;
}

}  // namespace

cDataBaseSockets::cDataBaseSockets(int descriptor) : socketDescriptor(descriptor) {}

cDataBaseSockets::cDataBaseSockets(const cDataBaseSockets& other)
    : cDataBaseSerializer(), cQvLogger(other), serverPort(other.serverPort),
      selectTimeout(other.selectTimeout), useSocketTimeouts(other.useSocketTimeouts),
      socketTimeout(other.socketTimeout), lastTransmissionError(other.lastTransmissionError),
      interfaceNames(other.interfaceNames)
{
    serializing = other.serializing;
    if (other.socketDescriptor >= 0)
        socketDescriptor = ::fcntl(other.socketDescriptor, F_DUPFD_CLOEXEC, 0);
}

cDataBaseSockets::~cDataBaseSockets()
{
    if (socketDescriptor >= 0)
        ::close(socketDescriptor);
}

returnCode cDataBaseSockets::closeSocket(bool shutdownFirst)
{
    releaseSocket(shutdownFirst);
    return returnCode::ok;
}

void cDataBaseSockets::releaseSocket(bool shutdownFirst)
{
    if (socketDescriptor >= 0) {
        if (shutdownFirst)
            ::shutdown(socketDescriptor, SHUT_RDWR);
        ::close(socketDescriptor);
    }
    socketDescriptor = -1;
    serverPort = 0;
}

returnCode cDataBaseSockets::createSocket(bool udp, bool ipv6)
{
    // A held socket would otherwise leak.
    releaseSocket(false);
    socketDescriptor =
        ::socket(ipv6 ? AF_INET6 : AF_INET, (udp ? SOCK_DGRAM : SOCK_STREAM) | SOCK_CLOEXEC, 0);
    return socketDescriptor >= 0 ? returnCode::ok : returnCode::failed;
}

bool cDataBaseSockets::bindToPort(int port, bool)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (port < 0 || static_cast<uint64_t>(port) > kHighestPort ||
        ::bind(socketDescriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) !=
            0) {
        releaseSocket(false);
        return false;
    }
    return true;
}

bool cDataBaseSockets::enableReuseAddr()
{
    const int on = 1;
    if (::setsockopt(socketDescriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) != 0) {
        releaseSocket(false);
        return false;
    }
    return true;
}

bool cDataBaseSockets::setBlocking()
{
    const int flags = ::fcntl(socketDescriptor, F_GETFL, 0);
    return flags >= 0 && ::fcntl(socketDescriptor, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

bool cDataBaseSockets::setNonBlocking()
{
    if (socketDescriptor == -1)
        return false;
    const int flags = ::fcntl(socketDescriptor, F_GETFL, 0);
    return flags >= 0 && ::fcntl(socketDescriptor, F_SETFL, flags | O_NONBLOCK) == 0;
}

void cDataBaseSockets::setTimeoutSocketOptions()
{
    if (useSocketTimeouts && !socketTimeout.checkIsZero())
        setSocketTimeouts(socketDescriptor, toTimeval(socketTimeout));
}

bool cDataBaseSockets::checkIsAlive() const
{
    return ::fcntl(socketDescriptor, F_GETFL) != -1;
}

// ---- Waiting ----

int cDataBaseSockets::pollWithTimeout(short events) const
{
    if (socketDescriptor < 0) {
        errno = EBADF;
        return -1;
    }
    using clock = std::chrono::steady_clock;
    const long long limit = toMilliseconds(selectTimeout);
    const auto deadline = clock::now() + std::chrono::milliseconds(limit);
    pollfd entry{socketDescriptor, events, 0};
    long long remaining = limit;
    for (;;) {
        const int rc =
            ::poll(&entry, 1, static_cast<int>(remaining > INT_MAX ? INT_MAX : remaining));
        if (rc > 0)
            return entry.revents;
        if (rc == 0 && remaining <= INT_MAX)
            return 0;
        if (rc < 0 && errno != EINTR)
            return -1;
        remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
        if (remaining < 0)
            remaining = 0;
    }
}

bool cDataBaseSockets::waitForSelect(bool forWriting)
{
    const short wanted = forWriting ? POLLOUT : POLLIN;
    int revents = pollWithTimeout(static_cast<short>(wanted | POLLPRI));
    if (revents > 0 && (revents & POLLNVAL) != 0) {
        errno = EBADF;
        revents = -1;
    }
    if (revents < 0) {
        noclMsg("Select() failed with code " + getErrorMessageAndCode());
        return false;
    }
    if (revents == 0) {
        noclMsg("Select() : timeout occurred");
        return false;
    }
    // poll() reports urgent data where select() reports an exceptional condition; an
    // error or a hang-up makes the socket readable and writable as select() sees it.
    if ((revents & POLLPRI) != 0) {
        noclMsg("Select() received error");
        return false;
    }
    return (revents & (wanted | POLLERR | POLLHUP)) != 0;
}

bool cDataBaseSockets::waitForSelectRead()
{
    return waitForSelect(false);
}

bool cDataBaseSockets::waitForSelectWrite()
{
    return waitForSelect(true);
}

// ---- Clients ----

returnCode cDataBaseSockets::connectToStreamSocket(const std::string& host, uint64_t port)
{
    return connectToSocket(host, port, 1);
}

returnCode cDataBaseSockets::connectToStreamSocket(const std::string& host, uint64_t firstPort,
                                                   uint64_t lastPort, uint64_t& foundPort)
{
    if (firstPort <= lastPort) {
        for (uint64_t port = firstPort;; ++port) {
            if (connectToStreamSocket(host, port) == returnCode::ok) {
                foundPort = port;
                return returnCode::ok;
            }
            if (port == lastPort)
                break;
        }
    }
    releaseSocket(false);
    return returnCode::failed;
}

returnCode cDataBaseSockets::connectToUdpSocket(const std::string& host, uint64_t port)
{
    return connectToSocket(host, port, 2);
}

returnCode cDataBaseSockets::connectToSocket(const std::string& host, uint64_t port, int socketType)
{
    const std::string first = host.empty() ? std::string("localhost") : host;
    returnCode result = connectToSocketImpl(first, port, socketType);
    if (result == returnCode::ok)
        return result;
    std::string second;
    if (first == "localhost")
        second = "127.0.0.1";
    else if (first == "127.0.0.1")
        second = "localhost";
    else if (first == getLocalHostName())
        second = "localhost";
    if (!second.empty())
        result = connectToSocketImpl(second, port, socketType);
    return result;
}

returnCode cDataBaseSockets::connectToSocketImpl(const std::string& host, uint64_t port,
                                                 int socketType)
{
    releaseSocket(false);
    if (port > kHighestPort) {
        noclMsg("Host not found --> port " + std::to_string(port) + " out of range");
        return returnCode::failed;
    }
    const std::string service = std::to_string(port);

    addrinfo hints{};
    hints.ai_socktype = socketType == 2 ? SOCK_DGRAM : SOCK_STREAM;
    in6_addr probe{};
    if (::inet_pton(AF_INET, host.c_str(), &probe) == 1) {
        hints.ai_family = AF_INET;
        hints.ai_flags = AI_NUMERICHOST;
    } else if (::inet_pton(AF_INET6, host.c_str(), &probe) == 1) {
        hints.ai_family = AF_INET6;
        hints.ai_flags = AI_NUMERICHOST;
    } else {
        hints.ai_family = AF_UNSPEC;
    }

    addrinfo* results = nullptr;
    const int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &results);
    if (rc != 0) {
        noclMsg(std::string("Host not found --> ") + ::gai_strerror(rc));
        if (rc == EAI_SYSTEM)
            noclMsg("getaddrinfo() failed");
        return returnCode::failed;
    }

    socketDescriptor =
        ::socket(results->ai_family, results->ai_socktype | SOCK_CLOEXEC, results->ai_protocol);
    if (socketDescriptor < 0) {
        socketDescriptor = -1;
        noclMsg("socket() failed");
        ::freeaddrinfo(results);
        return returnCode::failed;
    }
    const bool connected = !selectTimeout.checkIsZero()
                               ? connectNonBlocking(results) == returnCode::ok
                               : connectOperator(results);
    ::freeaddrinfo(results);
    if (!connected) {
        noclMsg("connect() failed");
        releaseSocket(false);
        return returnCode::failed;
    }
    return returnCode::ok;
}

returnCode cDataBaseSockets::connectNonBlocking(const addrinfo* address)
{
    if (socketDescriptor == -1 || !setNonBlocking())
        return returnCode::failed;
    if (!connectOperator(address))
        return returnCode::failed;
    setBlocking();
    return returnCode::ok;
}

bool cDataBaseSockets::connectOperator(const addrinfo* address)
{
    if (useSocketTimeouts) {
        if (socketTimeout.seconds != 0) {
            setSocketTimeouts(socketDescriptor, toTimeval(socketTimeout));
        } else if (socketTimeout.microseconds != 0) {
            setSocketTimeouts(socketDescriptor,
                              toTimeval(cTimeValue{0, socketTimeout.microseconds}));
        }
    }
    if (::connect(socketDescriptor, address->ai_addr, address->ai_addrlen) == 0)
        return true;
    if (errno != EINPROGRESS) {
        noclMsg("Connect() failed with code " + getErrorMessageAndCode());
        return false;
    }
    if (!waitForSelectWrite())
        return false;
    int pending = 0;
    socklen_t length = sizeof(pending);
    if (::getsockopt(socketDescriptor, SOL_SOCKET, SO_ERROR, &pending, &length) != 0) {
        noclMsg("Error in getsockopt() " + getErrorMessageAndCode());
        return false;
    }
    if (pending == 0)
        return true;
    noclMsg("Error in delayed connection() " + std::to_string(pending) + " - " +
            systemErrorText(pending));
    return false;
}

// ---- Servers ----

returnCode cDataBaseSockets::startServer(uint64_t port, const std::string& bindAddress)
{
    serverPort = 0;
    releaseSocket(false);
    return startServerImpl(port, bindAddress);
}

returnCode cDataBaseSockets::startServerImpl(uint64_t port, const std::string& bindAddress)
{
    // The address to bind: every address (IPv6 dual stack, IPv4 as fallback) or the one
    // numeric address given.
    sockaddr_in6 address6{};
    address6.sin6_family = AF_INET6;
    address6.sin6_addr = in6addr_any;
    sockaddr_in address4{};
    address4.sin_family = AF_INET;
    address4.sin_addr.s_addr = htonl(INADDR_ANY);
    int family = AF_INET6;
    bool fallback = true;
    if (!bindAddress.empty()) {
        fallback = false;
        if (::inet_pton(AF_INET, bindAddress.c_str(), &address4.sin_addr) == 1) {
            family = AF_INET;
        } else if (::inet_pton(AF_INET6, bindAddress.c_str(), &address6.sin6_addr) != 1) {
            noclMsg("bind() failed : \"" + bindAddress + "\" is not a numeric address");
            return returnCode::failed;
        }
    }
    socketDescriptor = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketDescriptor < 0 && fallback) {
        family = AF_INET;
        socketDescriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    }
    if (socketDescriptor < 0) {
        socketDescriptor = -1;
        noclMsg("socket() failed");
        return returnCode::failed;
    }

    int rc = -1;
    if (port <= kHighestPort) {
        if (family == AF_INET6) {
            address6.sin6_port = htons(static_cast<uint16_t>(port));
            if (!bindAddress.empty()) {
                // One address means that family alone, never its IPv4-mapped twin.
                const int on = 1;
                ::setsockopt(socketDescriptor, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof(on));
            }
            rc = ::bind(socketDescriptor, reinterpret_cast<const sockaddr*>(&address6),
                        sizeof(address6));
        } else {
            address4.sin_port = htons(static_cast<uint16_t>(port));
            rc = ::bind(socketDescriptor, reinterpret_cast<const sockaddr*>(&address4),
                        sizeof(address4));
        }
    }
    if (rc != 0) {
        noclMsg("bind() failed");
        errorMsg("Could not bind the server to the port " + std::to_string(port) +
                 ". This port might not be available.");
        releaseSocket(false);
        return returnCode::failed;
    }
    if (::listen(socketDescriptor, 10) != 0) {
        noclMsg("listen() failed");
        releaseSocket(false);
        return returnCode::failed;
    }
    noclMsg("Ready for client connect().");
    serverPort = port;
    sockaddr_storage bound{};
    socklen_t length = sizeof(bound);
    if (::getsockname(socketDescriptor, reinterpret_cast<sockaddr*>(&bound), &length) == 0) {
        if (bound.ss_family == AF_INET6)
            serverPort = ntohs(reinterpret_cast<const sockaddr_in6*>(&bound)->sin6_port);
        else if (bound.ss_family == AF_INET)
            serverPort = ntohs(reinterpret_cast<const sockaddr_in*>(&bound)->sin_port);
    }
    return returnCode::ok;
}

returnCode cDataBaseSockets::startServer(uint64_t firstPort, uint64_t lastPort,
                                         const std::string& bindAddress)
{
    if (firstPort > lastPort)
        return returnCode::failed;
    for (uint64_t port = firstPort;; ++port) {
        if (startServer(port, bindAddress) == returnCode::ok)
            return returnCode::ok;
        if (port == lastPort)
            return returnCode::failed;
    }
}

returnCode cDataBaseSockets::startUdpServer(uint64_t port)
{
    // A held socket would otherwise leak.
    releaseSocket(false);
    socketDescriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socketDescriptor < 0) {
        socketDescriptor = -1;
        errorMsg("Failed to create socket.");
        return returnCode::failed;
    }
    const int on = 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (port <= kHighestPort &&
        ::setsockopt(socketDescriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) == 0 &&
        ::bind(socketDescriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) ==
            0) {
        serverPort = port;
        return returnCode::ok;
    }
    releaseSocket(false);
    return returnCode::failed;
}

returnCode cDataBaseSockets::startUdpServer(uint64_t firstPort, uint64_t lastPort)
{
    uint64_t port = firstPort;
    if (firstPort != lastPort) {
        const uint64_t smaller = firstPort < lastPort ? firstPort : lastPort;
        const uint64_t difference =
            firstPort < lastPort ? lastPort - firstPort : firstPort - lastPort;
        const std::time_t now = std::time(nullptr);
        std::minstd_rand generator(now == 0 ? 11u : static_cast<unsigned>(now));
        port = smaller + generator() % difference;
    }
    if (startUdpServer(port) == returnCode::ok)
        return returnCode::ok;
    if (firstPort > lastPort)
        return returnCode::failed;
    for (uint64_t candidate = firstPort;; ++candidate) {
        if (startUdpServer(candidate) == returnCode::ok)
            return returnCode::ok;
        if (candidate == lastPort)
            return returnCode::failed;
    }
}

returnCode cDataBaseSockets::acceptOperator(int& descriptor)
{
    descriptor = ::accept4(socketDescriptor, nullptr, nullptr, SOCK_CLOEXEC);
    if (descriptor < 0) {
        descriptor = -1;
        noclMsg("accept() failed");
        return returnCode::failed;
    }
    return returnCode::ok;
}

returnCode cDataBaseSockets::acceptOperator(int& descriptor, std::string& address, uint64_t& port)
{
    descriptor = -1;
    address.clear();
    port = 0;
    sockaddr_storage peer{};
    socklen_t length = sizeof(peer);
    const int accepted =
        ::accept4(socketDescriptor, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
    if (accepted < 0) {
        noclMsg("accept() failed");
        return returnCode::failed;
    }
    descriptor = accepted;
    getPortAndIpV6(peer, address, port);
    noclMsg("New socket to " + address + ", port " + std::to_string(port) + ".");
    return returnCode::ok;
}

returnCode cDataBaseSockets::wait(int& descriptor, std::string& address, uint64_t& port)
{
    if (!waitForSelectRead())
        return returnCode::failed;
    return acceptOperator(descriptor, address, port);
}

// ---- Data ----

returnCode cDataBaseSockets::transmit(const void* bytes, uint64_t count)
{
    lastTransmissionError = 0;
    if (socketDescriptor == -1)
        return returnCode::failed;
    const auto* data = static_cast<const char*>(bytes);
    uint64_t sent = 0;
    while (sent < count) {
        const ssize_t n = ::send(socketDescriptor, data + sent, count - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            lastTransmissionError =
                n < 0 ? convert_errno_to_transmission_error(errno) : transmission_other;
            noclMsg("send() failed");
            return returnCode::failed;
        }
        sent += static_cast<uint64_t>(n);
        if (sent < count)
            noclMsg("send() transmitted only " + std::to_string(n) + " of " +
                    std::to_string(count) + " bytes.");
    }
    return returnCode::ok;
}

returnCode cDataBaseSockets::transmit()
{
    return transmit(getData(), getSize());
}

returnCode cDataBaseSockets::receive(bool waitFirst)
{
    return receive(static_cast<cDataBaseBuffer&>(*this), waitFirst);
}

returnCode cDataBaseSockets::receiveInto(char* freeSpace, uint64_t freeSize, bool waitFirst,
                                         int& count)
{
    count = 0;
    if (waitFirst && !selectTimeout.checkIsZero() && !waitForSelectRead()) {
        noclMsg("recv() timeout");
        return returnCode::timeout;
    }
    count = receiveOperator(freeSpace, freeSize);
    if (count < 0) {
        noclMsg("recv() failed");
        return returnCode::failed;
    }
    return returnCode::ok;
}

int cDataBaseSockets::receiveOperator(void* bytes, uint64_t size)
{
    const uint64_t limited = size > INT_MAX ? static_cast<uint64_t>(INT_MAX) : size;
    return static_cast<int>(::recv(socketDescriptor, bytes, limited, 0));
}

bool cDataBaseSockets::receiveDataFrom(std::string& address, uint64_t& port, bool doNotWait)
{
    clear();
    resizeBuffer(1024);
    sockaddr_storage sender{};
    socklen_t length = sizeof(sender);
    const ssize_t n =
        ::recvfrom(socketDescriptor, getData(), getAllocatedSize(), doNotWait ? MSG_DONTWAIT : 0,
                   reinterpret_cast<sockaddr*>(&sender), &length);
    if (n < 0)
        return false;
    setSize(static_cast<uint64_t>(n));
    getPortAndIpV6(sender, address, port);
    return true;
}

bool cDataBaseSockets::sendDataTo(const std::string& address, int port)
{
    sockaddr_in target{};
    target.sin_family = AF_INET;
    if (port < 0 || static_cast<uint64_t>(port) > kHighestPort ||
        ::inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1)
        return false;
    target.sin_port = htons(static_cast<uint16_t>(port));
    const ssize_t n = ::sendto(socketDescriptor, getData(), getSize(), MSG_NOSIGNAL,
                               reinterpret_cast<const sockaddr*>(&target), sizeof(target));
    return n >= 0 && static_cast<uint64_t>(n) == getSize();
}

// ---- Addresses and texts ----

std::string cDataBaseSockets::getLocalHostName()
{
    char name[256] = {};
    if (::gethostname(name, 255) != 0)
        return std::string();
    return std::string(name);
}

returnCode cDataBaseSockets::getAdresses(std::set<std::string>& addresses,
                                         std::set<std::string>& names)
{
    addresses.clear();
    names.clear();
    const std::string host = getLocalHostName();
    if (host.empty())
        return returnCode::failed;
    names.insert(host);

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* results = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &results) != 0)
        return returnCode::failed;
    for (const addrinfo* entry = results; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET)
            continue;
        std::string text;
        uint64_t port = 0;
        getPortAndIpV4(*reinterpret_cast<const sockaddr_in*>(entry->ai_addr), text, port);
        if (!text.empty() && text.compare(0, 3, "127") != 0)
            addresses.insert(text);
    }
    ::freeaddrinfo(results);
    return returnCode::ok;
}

returnCode cDataBaseSockets::getAdresses(std::set<std::string>& hardwareAddresses,
                                         std::set<std::string>& ipAddresses,
                                         std::set<std::string>& interfaces,
                                         std::set<std::string>& unused)
{
    hardwareAddresses.clear();
    ipAddresses.clear();
    interfaces.clear();
    unused.clear();
    if (socketDescriptor == -1) {
        socketDescriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (socketDescriptor < 0) {
            socketDescriptor = -1;
            return returnCode::failed;
        }
    }

    // The kernel's list of configured interfaces.
    ifreq entries[32];
    ifconf list{};
    list.ifc_len = sizeof(entries);
    list.ifc_req = entries;
    if (::ioctl(socketDescriptor, SIOCGIFCONF, &list) == 0) {
        const int count = list.ifc_len / static_cast<int>(sizeof(ifreq));
        for (int i = 0; i < count; ++i) {
            const std::string name(entries[i].ifr_name,
                                   strnlen(entries[i].ifr_name, sizeof(entries[i].ifr_name)));
            getAddress(name, hardwareAddresses, interfaces, ipAddresses);
        }
    }

    if (interfaceNames.empty()) {
        for (cQvFilePathIterator entry(cQvFilePath("/sys/class/net")), end; entry != end; ++entry) {
            const cQvString name(entry.entryName());
            if (name != "lo" && !name.startsWith("vbox") && !name.startsWith("can"))
                interfaceNames.insert(name);
        }
    }
    if (interfaceNames.empty()) {
        cExecuteWrapperLauncher launcher;
        launcher.timeoutSeconds = 5;
        if (launcher.launch("ifconfig") == 0 && launcher.waitForCompletion() == 0) {
            std::vector<std::string> lines;
            launcher.output.splitString(lines, '\n', false);
            for (const auto& line : lines) {
                if (line.empty() || line[0] == ' ' || line[0] == '\t')
                    continue;
                std::vector<cQvString> words;
                cQvString(line).splitStringToWords(words);
                if (words.empty())
                    continue;
                cQvString word = words.front();
                word.trim();
                if (!word.empty() && word != "lo")
                    interfaceNames.insert(word);
            }
        }
    }
    for (const auto& name : interfaceNames)
        getAddress(name, hardwareAddresses, interfaces, ipAddresses);
    for (int i = 0; i < 100; ++i)
        getAddress("eth" + std::to_string(i), hardwareAddresses, interfaces, ipAddresses);
    return returnCode::ok;
}

bool cDataBaseSockets::getAddress(const std::string& interfaceName,
                                  std::set<std::string>& hardwareAddresses,
                                  std::set<std::string>& interfaces,
                                  std::set<std::string>& ipAddresses)
{
    // The kernel's name field holds 15 characters and the terminating zero.
    if (interfaceName.empty() || interfaceName.size() >= IFNAMSIZ)
        return false;
    ifreq request{};
    std::memcpy(request.ifr_name, interfaceName.data(), interfaceName.size());
    if (::ioctl(socketDescriptor, SIOCGIFFLAGS, &request) != 0 ||
        (request.ifr_flags & IFF_LOOPBACK) != 0)
        return false;

    if (::ioctl(socketDescriptor, SIOCGIFADDR, &request) == 0 &&
        request.ifr_addr.sa_family == AF_INET) {
        std::string text;
        uint64_t port = 0;
        getPortAndIpV4(*reinterpret_cast<const sockaddr_in*>(&request.ifr_addr), text, port);
        if (!text.empty())
            ipAddresses.insert(text);
    }
    if (::ioctl(socketDescriptor, SIOCGIFHWADDR, &request) != 0)
        return false;
    hardwareAddresses.insert(convertToHexStringAddr(
        reinterpret_cast<const unsigned char*>(request.ifr_hwaddr.sa_data), 6));
    interfaces.insert(interfaceName);
    return true;
}

void cDataBaseSockets::getPortAndIpV4(const sockaddr_in& address, std::string& text, uint64_t& port)
{
    char buffer[INET_ADDRSTRLEN] = {};
    if (::inet_ntop(AF_INET, &address.sin_addr, buffer, sizeof(buffer)) != nullptr)
        text = buffer;
    else
        text.clear();
    port = ntohs(address.sin_port);
}

void cDataBaseSockets::getPortAndIpV6(const sockaddr_storage& address, std::string& text,
                                      uint64_t& port)
{
    if (address.ss_family == AF_INET) {
        getPortAndIpV4(reinterpret_cast<const sockaddr_in&>(address), text, port);
        return;
    }
    if (address.ss_family != AF_INET6)
        return;
    const auto& address6 = reinterpret_cast<const sockaddr_in6&>(address);
    char buffer[INET6_ADDRSTRLEN] = {};
    if (::inet_ntop(AF_INET6, &address6.sin6_addr, buffer, sizeof(buffer)) == nullptr)
        return;
    text = buffer;
    port = ntohs(address6.sin6_port);
}

std::string cDataBaseSockets::getErrorMessageAndCode()
{
    const int errorNumber = errno;
    return "errno " + std::to_string(errorNumber) + " - " + systemErrorText(errorNumber);
}

std::string cDataBaseSockets::convertToString(const unsigned char* bytes, uint64_t count)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint64_t i = 0; i < count; ++i) {
        if (bytes[i] >= 16)
            text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

std::string cDataBaseSockets::convertToStringAddr(const unsigned char* bytes, uint64_t count,
                                                  bool hexadecimal)
{
    std::string text;
    for (uint64_t i = 0; i < count; ++i) {
        if (i > 0)
            text += '.';
        text += hexadecimal ? convertToString(bytes + i, 1) : std::to_string(bytes[i]);
    }
    return text;
}

}  // namespace qv3
