// HTTP probe.

#include "control/transports/tcp_socket_http.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "control/transports/udf_socket.h"

namespace qv3
{

cTcpSocketHttp::cTcpSocketHttp()
{
    socket.selectTimeout = dataBaseSockets::cTimeValue{0, 0};
    socket.useSocketTimeouts = true;
    socket.socketTimeout = dataBaseSockets::cTimeValue{6, 0};
}

int cTcpSocketHttp::waitInSteps(short events)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitLimitMs);
    while (!checkInterrupted()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              end - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0)
            return 0;
        pollfd entry{socket.socketDescriptor, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left < 100 ? left : 100));
        if (ready > 0)
            return 1;
        if (ready < 0 && errno != EINTR)
            return -1;
    }
    return 0;
}

bool cTcpSocketHttp::connectToHttpServer(const std::string& host, uint64_t port)
{
    lastErrorText.clear();
    uint64_t address = 0;
    if (!cUdfSocket::convertStringToIntIp(host, address) || port == 0 || port > 65535) {
        lastErrorText = "invalid address";
        return false;
    }
    if (socket.createSocket(false, false) != returnCode::ok || !socket.setNonBlocking()) {
        lastErrorText = cDataBaseSockets::getErrorMessageAndCode();
        return false;
    }
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = htonl(static_cast<uint32_t>(address));
    peer.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(socket.socketDescriptor, reinterpret_cast<const sockaddr*>(&peer),
                  sizeof(peer)) != 0) {
        if (errno != EINPROGRESS) {
            lastErrorText = cDataBaseSockets::getErrorMessageAndCode();
            static_cast<void>(socket.closeSocket(false));
            return false;
        }
        const int ready = waitInSteps(POLLOUT);
        int pending = 0;
        socklen_t length = sizeof(pending);
        if (ready <= 0 ||
            ::getsockopt(socket.socketDescriptor, SOL_SOCKET, SO_ERROR, &pending, &length) != 0 ||
            pending != 0) {
            if (pending != 0)
                errno = pending;
            else if (ready == 0)
                errno = ETIMEDOUT;
            lastErrorText = cDataBaseSockets::getErrorMessageAndCode();
            static_cast<void>(socket.closeSocket(false));
            return false;
        }
    }
    static_cast<void>(socket.setBlocking());
    socket.setTimeoutSocketOptions();
    return true;
}

bool cTcpSocketHttp::sendRequest(const std::string& text)
{
    lastErrorText.clear();
    if (socket.transmit(text.data(), text.size()) != returnCode::ok) {
        lastErrorText = cDataBaseSockets::getErrorMessageAndCode();
        return false;
    }
    return true;
}

bool cTcpSocketHttp::waitForReply()
{
    socket.setSize(0);
    const int ready = waitInSteps(POLLIN);
    if (ready == 0) {
        lastErrorText = "timeout occurred";
        return false;
    }
    if (ready < 0) {
        lastErrorText = cDataBaseSockets::getErrorMessageAndCode();
        return false;
    }
    const returnCode result = socket.receive(false);
    if (result == returnCode::ok)
        return true;
    lastErrorText = cDataBaseSockets::getErrorMessageAndCode();
    return false;
}

}  // namespace qv3
