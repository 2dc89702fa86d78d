#include "can_gateway_emulator.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace qvtest
{

namespace
{

sockaddr_in makeAddress(const std::string& address, uint16_t port)
{
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    ::inet_pton(AF_INET, address.c_str(), &result.sin_addr);
    return result;
}

// True when /proc/net/udp lists a socket bound to the address (network byte order as
// the kernel prints it) and port.
bool checkUdpSocketListed(const std::string& address, uint16_t port)
{
    const sockaddr_in wanted = makeAddress(address, port);
    char key[32];
    std::snprintf(key, sizeof(key), "%08X:%04X", wanted.sin_addr.s_addr, port);
    std::ifstream table("/proc/net/udp");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local;
        fields >> slot >> local;
        if (local == key)
            return true;
    }
    return false;
}

}  // namespace

uint16_t findFreeUdpPort(const std::string& address)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in bound = makeAddress(address, 0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&bound), sizeof(bound));
    socklen_t length = sizeof(bound);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    ::close(fd);
    return ntohs(bound.sin_port);
}

std::string encodeGatewayRecord(const qv3::cCanFrame& frame, unsigned lengthByte)
{
    std::string record(36, '\0');
    record[1] = 0x24;
    record[3] = static_cast<char>(0x80);
    record[21] = static_cast<char>(lengthByte);
    record[23] = static_cast<char>(0x80);
    for (int i = 0; i < 4; ++i)
        record[24 + i] = static_cast<char>((frame.identifier >> (24 - 8 * i)) & 0xff);
    std::memcpy(record.data() + 28, frame.data, 8);
    return record;
}

std::string encodeGatewayRecord(const qv3::cCanFrame& frame)
{
    return encodeGatewayRecord(frame, frame.length & 0xff);
}

bool sendDatagramFrom(const std::string& fromAddress, const std::string& toAddress, uint16_t toPort,
                      const std::string& bytes)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in from = makeAddress(fromAddress, 0);
    sockaddr_in to = makeAddress(toAddress, toPort);
    const bool sent = ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof(from)) == 0 &&
                      ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to),
                               sizeof(to)) == static_cast<ssize_t>(bytes.size());
    ::close(fd);
    return sent;
}

cCanGatewayEmulator::cCanGatewayEmulator(uint16_t replyPort) : m_replyPort(replyPort)
{
    m_descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(m_descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in address = makeAddress(kAddress, 0);
    socklen_t length = sizeof(address);
    if (::bind(m_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(m_stopPipe, O_CLOEXEC) != 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
        return;
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

cCanGatewayEmulator::~cCanGatewayEmulator()
{
    if (m_thread.joinable()) {
        const char stop = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_stopPipe[1], &stop, 1);
        m_thread.join();
    }
    for (int fd : {m_descriptor, m_stopPipe[0], m_stopPipe[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
}

void cCanGatewayEmulator::run()
{
    std::vector<char> buffer(65536);
    for (;;) {
        pollfd entries[2] = {{m_descriptor, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        if (::poll(entries, 2, -1) < 0)
            continue;
        if (entries[1].revents != 0)
            return;
        const ssize_t n = ::recv(m_descriptor, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (n >= 0) {
            std::lock_guard lock(m_mutex);
            m_datagrams.emplace_back(buffer.data(), static_cast<size_t>(n));
        }
    }
}

bool cCanGatewayEmulator::sendDatagram(const std::string& bytes)
{
    const sockaddr_in to = makeAddress("127.0.0.1", m_replyPort);
    return ::sendto(m_descriptor, bytes.data(), bytes.size(), 0,
                    reinterpret_cast<const sockaddr*>(&to),
                    sizeof(to)) == static_cast<ssize_t>(bytes.size());
}

bool cCanGatewayEmulator::sendFrames(const std::vector<qv3::cCanFrame>& frames)
{
    std::string bytes;
    for (const auto& frame : frames)
        bytes += encodeGatewayRecord(frame);
    return sendDatagram(bytes);
}

std::vector<std::string> cCanGatewayEmulator::getReceivedDatagrams() const
{
    std::lock_guard lock(m_mutex);
    return m_datagrams;
}

std::vector<qv3::cCanFrame> cCanGatewayEmulator::getReceivedFrames() const
{
    std::vector<qv3::cCanFrame> frames;
    for (const auto& datagram : getReceivedDatagrams()) {
        for (size_t offset = 0; offset + 36 <= datagram.size(); offset += 36) {
            const auto* record = reinterpret_cast<const unsigned char*>(datagram.data() + offset);
            qv3::cCanFrame frame;
            frame.length = record[21];
            for (int i = 0; i < 4; ++i)
                frame.identifier = (frame.identifier << 8) | record[24 + i];
            std::memcpy(frame.data, record + 28, 8);
            frames.push_back(frame);
        }
    }
    return frames;
}

bool cCanGatewayEmulator::waitForDatagrams(size_t count, std::chrono::milliseconds limit) const
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (getReceivedDatagrams().size() < count) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

cUdpCapture::cUdpCapture(const std::string& address, uint16_t port)
    : m_address(address), m_port(port)
{
    m_started = m_launcher.launch("socat -u UDP-RECV:" + std::to_string(port) + ",bind=" + address +
                                  ",reuseaddr -") == 0;
}

bool cUdpCapture::waitUntilListening(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (m_started && !checkUdpSocketListed(m_address, m_port)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return m_started;
}

std::string cUdpCapture::readBytes(size_t count, std::chrono::milliseconds limit)
{
    std::string bytes;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    char chunk[4096];
    while (m_started && bytes.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0)
            break;
        pollfd entry{m_launcher.outputPipe, POLLIN, 0};
        if (::poll(&entry, 1, static_cast<int>(left)) <= 0)
            break;
        const ssize_t n = ::read(m_launcher.outputPipe, chunk, sizeof(chunk));
        if (n <= 0)
            break;
        bytes.append(chunk, static_cast<size_t>(n));
    }
    return bytes;
}

}  // namespace qvtest
