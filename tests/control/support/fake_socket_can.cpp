#include "fake_socket_can.h"

#include "support/temporary_directory.h"

#include <fcntl.h>
#include <net/if.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace qvtest
{

namespace
{

cFakeSocketCan* s_instance = nullptr;

// One frame as it travels through the pair: the kernel frame and a byte telling
// whether it came from this host.
struct cPacket
{
    can_frame frame;
    unsigned char local;
};

}  // namespace

cFakeSocketCan::cFakeSocketCan()
{
    m_calls.openSocket = &cFakeSocketCan::openSocket;
    m_calls.getInterfaceIndex = &cFakeSocketCan::getInterfaceIndex;
    m_calls.bindSocket = &cFakeSocketCan::bindSocket;
    m_calls.pollSocket = ::poll;
    m_calls.receiveMessage = &cFakeSocketCan::receiveMessage;
    m_calls.writeSocket = &cFakeSocketCan::writeSocket;
    m_calls.closeSocket = &cFakeSocketCan::closeSocket;
    s_instance = this;
    m_previous = qv3::socketCanDevice::setSystemCalls(&m_calls);
}

cFakeSocketCan::~cFakeSocketCan()
{
    qv3::socketCanDevice::setSystemCalls(m_previous);
    s_instance = nullptr;
    // Ports still open keep their own descriptors; only the fake's ends go.
    for (auto& [descriptor, entry] : m_sockets)
        ::close(entry.peer);
}

int cFakeSocketCan::addInterface(const std::string& name)
{
    std::lock_guard lock(m_mutex);
    auto found = m_interfaces.find(name);
    if (found != m_interfaces.end())
        return found->second;
    const int index = static_cast<int>(m_interfaces.size()) + 1;
    m_interfaces[name] = index;
    return index;
}

void cFakeSocketCan::failNextSockets(int count)
{
    std::lock_guard lock(m_mutex);
    m_failSockets = count;
}

int cFakeSocketCan::openSocket(int domain, int type, int protocol)
{
    cFakeSocketCan* self = s_instance;
    if (domain != PF_CAN || (type & 0xf) != SOCK_RAW || protocol != CAN_RAW) {
        errno = EAFNOSUPPORT;
        return -1;
    }
    std::lock_guard lock(self->m_mutex);
    if (self->m_failSockets > 0) {
        --self->m_failSockets;
        errno = EMFILE;
        return -1;
    }
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
        return -1;
    // Never hand out descriptor 0, which a port takes for "not open".
    if (ends[0] == 0) {
        const int moved = ::fcntl(ends[0], F_DUPFD_CLOEXEC, 1);
        ::close(ends[0]);
        ends[0] = moved;
    }
    self->m_sockets[ends[0]] = cSocket{ends[1], std::string()};
    return ends[0];
}

int cFakeSocketCan::getInterfaceIndex(int descriptor, ifreq* request)
{
    cFakeSocketCan* self = s_instance;
    std::lock_guard lock(self->m_mutex);
    if (self->m_sockets.count(descriptor) == 0) {
        errno = EBADF;
        return -1;
    }
    const std::string name(request->ifr_name, strnlen(request->ifr_name, IFNAMSIZ));
    const auto found = self->m_interfaces.find(name);
    if (found == self->m_interfaces.end()) {
        errno = ENODEV;
        return -1;
    }
    request->ifr_ifindex = found->second;
    return 0;
}

int cFakeSocketCan::bindSocket(int descriptor, const sockaddr* address, socklen_t length)
{
    cFakeSocketCan* self = s_instance;
    std::lock_guard lock(self->m_mutex);
    auto socket = self->m_sockets.find(descriptor);
    const auto* canAddress = reinterpret_cast<const sockaddr_can*>(address);
    if (socket == self->m_sockets.end() || length < sizeof(sockaddr_can) ||
        canAddress->can_family != AF_CAN) {
        errno = EINVAL;
        return -1;
    }
    for (const auto& [name, index] : self->m_interfaces) {
        if (index == canAddress->can_ifindex) {
            socket->second.interfaceName = name;
            return 0;
        }
    }
    errno = ENODEV;
    return -1;
}

ssize_t cFakeSocketCan::receiveMessage(int descriptor, msghdr* message, int flags)
{
    cPacket packet{};
    const ssize_t n = ::recv(descriptor, &packet, sizeof(packet), flags);
    if (n <= 0)
        return n;
    message->msg_flags = packet.local != 0 ? MSG_DONTROUTE : 0;
    const size_t size = sizeof(packet.frame);
    if (message->msg_iovlen < 1 || message->msg_iov[0].iov_len < size) {
        message->msg_flags |= MSG_TRUNC;
        return static_cast<ssize_t>(size);
    }
    std::memcpy(message->msg_iov[0].iov_base, &packet.frame, size);
    return static_cast<ssize_t>(size);
}

ssize_t cFakeSocketCan::writeSocket(int descriptor, const void* bytes, size_t count)
{
    cFakeSocketCan* self = s_instance;
    if (count != sizeof(can_frame)) {
        errno = EINVAL;
        return -1;
    }
    can_frame frame{};
    std::memcpy(&frame, bytes, sizeof(frame));
    std::string interfaceName;
    {
        std::lock_guard lock(self->m_mutex);
        const auto socket = self->m_sockets.find(descriptor);
        if (socket == self->m_sockets.end()) {
            errno = EBADF;
            return -1;
        }
        if (socket->second.interfaceName.empty()) {
            errno = EDESTADDRREQ;
            return -1;
        }
        if (frame.len > 8) {
            errno = EINVAL;
            return -1;
        }
        interfaceName = socket->second.interfaceName;
        qv3::cCanFrame written;
        written.init(&frame);
        self->m_written[interfaceName].push_back(written);
    }
    self->deliver(interfaceName, frame, true, descriptor);
    return static_cast<ssize_t>(count);
}

int cFakeSocketCan::closeSocket(int descriptor)
{
    cFakeSocketCan* self = s_instance;
    {
        std::lock_guard lock(self->m_mutex);
        const auto socket = self->m_sockets.find(descriptor);
        if (socket != self->m_sockets.end()) {
            ::close(socket->second.peer);
            self->m_sockets.erase(socket);
        }
    }
    return ::close(descriptor);
}

int cFakeSocketCan::deliver(const std::string& interfaceName, const can_frame& frame, bool local,
                            int except)
{
    std::lock_guard lock(m_mutex);
    cPacket packet{};
    packet.frame = frame;
    packet.local = local ? 1 : 0;
    int delivered = 0;
    for (const auto& [descriptor, socket] : m_sockets) {
        if (descriptor == except || socket.interfaceName != interfaceName)
            continue;
        if (::send(socket.peer, &packet, sizeof(packet), MSG_DONTWAIT | MSG_NOSIGNAL) ==
            static_cast<ssize_t>(sizeof(packet)))
            ++delivered;
    }
    return delivered;
}

int cFakeSocketCan::injectFrame(const std::string& interfaceName, const qv3::cCanFrame& frame)
{
    can_frame raw{};
    frame.toLinux(&raw);
    return deliver(interfaceName, raw, false, -1);
}

int cFakeSocketCan::injectRawFrame(const std::string& interfaceName, const can_frame& frame)
{
    return deliver(interfaceName, frame, false, -1);
}

std::vector<qv3::cCanFrame> cFakeSocketCan::getWrittenFrames(const std::string& interfaceName) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_written.find(interfaceName);
    return found == m_written.end() ? std::vector<qv3::cCanFrame>() : found->second;
}

bool cFakeSocketCan::waitForWrittenFrames(const std::string& interfaceName, size_t count,
                                          std::chrono::milliseconds limit) const
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (getWrittenFrames(interfaceName).size() < count) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

int cFakeSocketCan::getOpenSocketCount() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_sockets.size());
}

int cFakeSocketCan::getBoundSocketCount(const std::string& interfaceName) const
{
    std::lock_guard lock(m_mutex);
    int count = 0;
    for (const auto& [descriptor, socket] : m_sockets)
        count += socket.interfaceName == interfaceName ? 1 : 0;
    return count;
}

void cFakeSocketCan::writeSysfsInterface(const cTemporaryDirectory& root, const std::string& name,
                                         const std::string& type, const std::string& flags)
{
    root.makeDirectory(name);
    root.writeFile(name + "/type", type);
    root.writeFile(name + "/flags", flags);
}

}  // namespace qvtest
