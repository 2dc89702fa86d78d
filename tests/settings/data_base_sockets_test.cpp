// Socket wrapper: TCP and UDP clients and servers on the loopback, waits, send errors
// without SIGPIPE, port ranges, copies, address texts and the interface listing.
#include "settings/data_base_sockets.h"

#include "base/logging/qv_string_logger.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace data_base_sockets_test
{

namespace
{

using qv3::cDataBaseBuffer;
using qv3::cDataBaseSockets;
using qv3::returnCode;
namespace sockets = qv3::dataBaseSockets;

// A port that was free a moment ago (bound with port 0 and released); `udp` picks the kind.
uint64_t findFreePort(bool udp = false)
{
    const int fd = ::socket(AF_INET, udp ? SOCK_DGRAM : SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Holds a TCP port busy on every IPv4 address (no address reuse); -1 when it cannot.
int occupyPort(uint64_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(fd, 1) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Finds `count` consecutive free TCP ports and holds them busy; false when none were found.
bool occupyConsecutivePorts(int count, uint64_t& first, std::vector<int>& holders)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        first = findFreePort();
        if (first + static_cast<uint64_t>(count) > 65535)
            continue;
        holders.clear();
        for (int i = 0; i < count; ++i) {
            const int fd = occupyPort(first + static_cast<uint64_t>(i));
            if (fd < 0)
                break;
            holders.push_back(fd);
        }
        if (static_cast<int>(holders.size()) == count)
            return true;
        for (int fd : holders)
            ::close(fd);
    }
    return false;
}

struct cConnectedPair
{
    cDataBaseSockets server;
    cDataBaseSockets client;
    int accepted = -1;
    std::string peerAddress;
    uint64_t peerPort = 0;
};

// A listening server, a client connected to it and the server's end of the connection.
void connectPair(cConnectedPair& pair, const std::string& host)
{
    const uint64_t port = findFreePort();
    ASSERT_EQ(pair.server.startServer(port), returnCode::ok);
    ASSERT_EQ(pair.server.serverPort, port);
    ASSERT_EQ(pair.client.connectToStreamSocket(host, port), returnCode::ok);
    ASSERT_EQ(pair.server.wait(pair.accepted, pair.peerAddress, pair.peerPort), returnCode::ok);
    ASSERT_GE(pair.accepted, 0);
}

// Byte texts of addresses.
TEST(DataBaseSockets, ConvertsBytesToText)
{
    const unsigned char address[] = {192, 168, 0, 1};
    EXPECT_EQ(cDataBaseSockets::convertToDecStringAddr(address, 4), "192.168.0.1");
    EXPECT_EQ(cDataBaseSockets::convertToHexStringAddr(address, 4), "c0.a8.0.1");
    const unsigned char hardware[] = {0x00, 0x1b, 0x21, 0x0a, 0x0c, 0x0e};
    EXPECT_EQ(cDataBaseSockets::convertToHexStringAddr(hardware, 6), "0.1b.21.a.c.e");
    EXPECT_EQ(cDataBaseSockets::convertToString(hardware, 6), "01b21ace");
    EXPECT_EQ(cDataBaseSockets::convertToString(hardware, 0), "");

    errno = EPIPE;
    EXPECT_EQ(cDataBaseSockets::getErrorMessageAndCode(),
              "errno " + std::to_string(EPIPE) + " - " + std::strerror(EPIPE));
}

// Send error numbers map to their fixed codes; unlisted ones to 1.
TEST(DataBaseSockets, MapsSendErrors)
{
    const std::pair<int, int> cases[] = {
        {0, 0},          {EACCES, 2},       {EAGAIN, 3},    {EBADF, 5},
        {ECONNRESET, 6}, {EDESTADDRREQ, 7}, {EFAULT, 8},    {EINTR, 9},
        {EINVAL, 10},    {EISCONN, 11},     {EMSGSIZE, 12}, {ENOBUFS, 13},
        {ENOMEM, 14},    {ENOTCONN, 15},    {ENOTSOCK, 16}, {EOPNOTSUPP, 17},
        {EPIPE, 18},     {ENOENT, 1},       {ETIMEDOUT, 1},
    };
    for (const auto& [errorNumber, code] : cases)
        EXPECT_EQ(sockets::convert_errno_to_transmission_error(errorNumber), code) << errorNumber;

    cDataBaseSockets wrapper;
    for (int code = 0; code <= 20; ++code) {
        wrapper.lastTransmissionError = code;
        EXPECT_EQ(wrapper.checkTransmissionFailed(), code >= 1 && code <= 18) << code;
    }
}

// A client reaches a server over IPv4 and IPv6; bytes arrive whole and the peer is named.
TEST(DataBaseSockets, ConnectsTransmitsAndReceives)
{
    struct cCase
    {
        std::string host;
        std::vector<std::string> peers;
    };
    const cCase cases[] = {
        {"", {"127.0.0.1", "::ffff:127.0.0.1", "::1"}},
        {"127.0.0.1", {"127.0.0.1", "::ffff:127.0.0.1"}},
        {"::1", {"::1"}},
    };
    for (const auto& c : cases) {
        if (c.host == "::1" && !std::filesystem::exists("/proc/net/if_inet6"))
            continue;
        cConnectedPair pair;
        connectPair(pair, c.host);
        if (HasFatalFailure())
            return;
        EXPECT_NE(std::find(c.peers.begin(), c.peers.end(), pair.peerAddress), c.peers.end())
            << c.host << " -> " << pair.peerAddress;
        EXPECT_NE(pair.peerPort, 0u);

        pair.client.setBufferString("hello");
        ASSERT_EQ(pair.client.transmit(), returnCode::ok);
        cDataBaseSockets receiver(pair.accepted);
        receiver.selectTimeout = {5, 0};
        std::string received;
        while (received.size() < 5) {
            ASSERT_EQ(receiver.receive(true), returnCode::ok);
            received = receiver.getBufferAsString();
        }
        EXPECT_EQ(received, "hello");

        // Into a separate buffer, appended behind what it holds.
        cDataBaseBuffer buffer;
        buffer.put("ab", 2);
        ASSERT_EQ(receiver.transmit("xyz", 3), returnCode::ok);
        while (buffer.getSize() < 5)
            ASSERT_EQ(pair.client.receive(buffer, true), returnCode::ok);
        EXPECT_EQ(buffer.getBufferAsString(), "abxyz");
    }
}

// A transmission far larger than the socket buffer delivers every byte once, in order.
TEST(DataBaseSockets, LargeTransmissionArrivesWhole)
{
    cConnectedPair pair;
    connectPair(pair, "127.0.0.1");
    if (HasFatalFailure())
        return;

    std::string payload(16 * 1024 * 1024, '\0');
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>((i * 131u) >> 3);
    std::string received;
    std::thread reader([&] {
        std::vector<char> chunk(65536);
        while (received.size() < payload.size()) {
            const ssize_t n = ::recv(pair.accepted, chunk.data(), chunk.size(), 0);
            if (n <= 0)
                return;
            received.append(chunk.data(), static_cast<size_t>(n));
        }
    });
    EXPECT_EQ(pair.client.transmit(payload.data(), payload.size()), returnCode::ok);
    reader.join();
    ::close(pair.accepted);
    EXPECT_TRUE(received == payload) << received.size() << " of " << payload.size();
}

// Nothing listening: the attempt fails, is logged and leaves the socket closed.
TEST(DataBaseSockets, ConnectionRefused)
{
    qv3::cQvStringLogger log;
    cDataBaseSockets client;
    client.setMaxLevel(7);
    client.setLoggerCallBack(&log);
    client.selectTimeout = {5, 0};
    const uint64_t port = findFreePort();
    EXPECT_EQ(client.connectToStreamSocket("127.0.0.1", port), returnCode::failed);
    EXPECT_EQ(client.socketDescriptor, -1);
    const std::string text = log.getBufferAsString();
    EXPECT_NE(text.find("connect() failed"), std::string::npos) << text;
    EXPECT_NE(text.find("Error in delayed connection() "), std::string::npos) << text;
    // "127.0.0.1" failed, then "localhost" was tried once.
    size_t attempts = 0;
    for (size_t at = text.find("connect() failed"); at != std::string::npos;
         at = text.find("connect() failed", at + 1))
        ++attempts;
    EXPECT_EQ(attempts, 2u) << text;

    // Blocking form, and a range of ports of which none answers.
    client.selectTimeout = {0, 0};
    EXPECT_EQ(client.connectToStreamSocket("localhost", port), returnCode::failed);
    uint64_t found = 0;
    EXPECT_EQ(client.connectToStreamSocket("127.0.0.1", port, port, found), returnCode::failed);
    EXPECT_EQ(client.connectToStreamSocket("127.0.0.1", port + 1, port, found), returnCode::failed);
    EXPECT_EQ(found, 0u);
    EXPECT_EQ(client.socketDescriptor, -1);
    EXPECT_EQ(client.connectToStreamSocket("name.invalid", port), returnCode::failed);
    EXPECT_NE(log.getBufferAsString().find("Host not found --> "), std::string::npos);
}

// Sending to a peer that closed fails with EPIPE or ECONNRESET, without SIGPIPE.
TEST(DataBaseSockets, ClosedPeerGivesSendErrorWithoutSignal)
{
    cConnectedPair pair;
    connectPair(pair, "127.0.0.1");
    if (HasFatalFailure())
        return;
    ::close(pair.accepted);
    returnCode result = returnCode::ok;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (result == returnCode::ok && std::chrono::steady_clock::now() < limit) {
        result = pair.client.transmit("data", 4);
        if (result == returnCode::ok)
            std::this_thread::yield();
    }
    EXPECT_EQ(result, returnCode::failed);
    EXPECT_TRUE(pair.client.lastTransmissionError == sockets::transmission_broken_pipe ||
                pair.client.lastTransmissionError == sockets::transmission_connection_reset)
        << pair.client.lastTransmissionError;
    EXPECT_TRUE(pair.client.checkTransmissionFailed());
    // A failed send leaves the socket to its owner.
    EXPECT_TRUE(pair.client.checkIsConnected());
}

// Sends of nothing and sends on a closed wrapper.
TEST(DataBaseSockets, TransmitEdgeCases)
{
    cDataBaseSockets wrapper;
    wrapper.lastTransmissionError = 7;
    EXPECT_EQ(wrapper.transmit("x", 1), returnCode::failed);
    EXPECT_EQ(wrapper.lastTransmissionError, 0);
    EXPECT_FALSE(wrapper.checkTransmissionFailed());

    cConnectedPair pair;
    connectPair(pair, "127.0.0.1");
    if (HasFatalFailure())
        return;
    EXPECT_EQ(pair.client.transmit("", 0), returnCode::ok);
    ::close(pair.accepted);
}

// A receive that waits times out after the wait; one that does not wait fails at once.
TEST(DataBaseSockets, ReceiveWaitsOnlyWhenAsked)
{
    cConnectedPair pair;
    connectPair(pair, "127.0.0.1");
    if (HasFatalFailure())
        return;
    qv3::cQvStringLogger log;
    pair.client.setMaxLevel(7);
    pair.client.setLoggerCallBack(&log);

    pair.client.selectTimeout = {0, 50000};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(pair.client.receive(true), returnCode::timeout);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(45));
    EXPECT_NE(log.getBufferAsString().find("recv() timeout"), std::string::npos);
    EXPECT_NE(log.getBufferAsString().find("Select() : timeout occurred"), std::string::npos);

    pair.client.selectTimeout = {0, 0};
    ASSERT_TRUE(pair.client.setNonBlocking());
    EXPECT_EQ(pair.client.receive(true), returnCode::failed);
    EXPECT_NE(log.getBufferAsString().find("recv() failed"), std::string::npos);
    EXPECT_EQ(pair.client.getSize(), 0u);

    // The peer closes: nothing arrives, the buffer stays as it was, the result is 0.
    ::close(pair.accepted);
    pair.client.selectTimeout = {5, 0};
    EXPECT_EQ(pair.client.receive(true), returnCode::ok);
    EXPECT_EQ(pair.client.getSize(), 0u);
}

// Waits work on descriptors beyond the select() limit of 1024.
TEST(DataBaseSockets, WaitsOnHighDescriptors)
{
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    const int high = ::fcntl(fds[0], F_DUPFD_CLOEXEC, 1500);
    ::close(fds[0]);
    if (high < 0) {
        ::close(fds[1]);
        GTEST_SKIP() << "no descriptor above 1500 available";
    }
    cDataBaseSockets wrapper(high);
    wrapper.selectTimeout = {0, 20000};
    EXPECT_FALSE(wrapper.waitForSelectRead());
    EXPECT_TRUE(wrapper.waitForSelectWrite());
    ASSERT_EQ(::write(fds[1], "abc", 3), 3);
    EXPECT_TRUE(wrapper.waitForSelectRead());
    EXPECT_EQ(wrapper.receive(true), returnCode::ok);
    EXPECT_EQ(wrapper.getBufferAsString(), "abc");
    ::close(fds[1]);

    cDataBaseSockets closed;
    closed.selectTimeout = {5, 0};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(closed.waitForSelectRead());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

// A copy holds its own descriptor: destroying it leaves the original usable.
TEST(DataBaseSockets, CopiesOwnTheirDescriptor)
{
    cConnectedPair pair;
    connectPair(pair, "127.0.0.1");
    if (HasFatalFailure())
        return;
    pair.client.setBufferString("kept out of the copy");
    pair.client.selectTimeout = {1, 500};
    {
        cDataBaseSockets copy(pair.client);
        EXPECT_GE(copy.socketDescriptor, 0);
        EXPECT_NE(copy.socketDescriptor, pair.client.socketDescriptor);
        EXPECT_EQ(copy.getSize(), 0u);
        EXPECT_EQ(copy.selectTimeout.seconds, 1);
        EXPECT_EQ(copy.selectTimeout.microseconds, 500);
        EXPECT_EQ(copy.transmit("a", 1), returnCode::ok);
    }
    EXPECT_TRUE(pair.client.checkIsAlive());
    EXPECT_EQ(pair.client.transmit("b", 1), returnCode::ok);
    char received[2] = {};
    size_t got = 0;
    while (got < 2) {
        const ssize_t n = ::recv(pair.accepted, received + got, 2 - got, 0);
        ASSERT_GT(n, 0);
        got += static_cast<size_t>(n);
    }
    EXPECT_EQ(std::string(received, 2), "ab");
    ::close(pair.accepted);

    EXPECT_EQ(pair.client.closeSocket(true), returnCode::ok);
    EXPECT_FALSE(pair.client.checkIsConnected());
    EXPECT_FALSE(pair.client.checkIsAlive());
    EXPECT_EQ(pair.client.closeSocket(false), returnCode::ok);
}

// TCP servers on port ranges: reversed, busy first port, all busy.
TEST(DataBaseSockets, ServerPortRanges)
{
    qv3::cQvStringLogger log;
    cDataBaseSockets server;
    server.setMaxLevel(7);
    server.setLoggerCallBack(&log);
    EXPECT_EQ(server.startServer(2000, 1999), returnCode::failed);
    EXPECT_EQ(server.socketDescriptor, -1);

    uint64_t first = 0;
    std::vector<int> holders;
    ASSERT_TRUE(occupyConsecutivePorts(3, first, holders));
    ::close(holders[2]);
    EXPECT_EQ(server.startServer(first, first + 2), returnCode::ok);
    EXPECT_EQ(server.serverPort, first + 2);
    const std::string text = log.getBufferAsString();
    EXPECT_NE(text.find("Could not bind the server to the port " + std::to_string(first) +
                        ". This port might not be available."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("bind() failed"), std::string::npos);
    EXPECT_NE(text.find("Ready for client connect()."), std::string::npos);

    EXPECT_EQ(server.startServer(first, first + 1), returnCode::failed);
    EXPECT_EQ(server.socketDescriptor, -1);
    EXPECT_EQ(server.serverPort, 0u);
    EXPECT_EQ(server.startServer(70000), returnCode::failed);
    for (int i = 0; i < 2; ++i)
        ::close(holders[static_cast<size_t>(i)]);
}

// TCP servers on one numeric address: the port the system picks is reported; an IPv6
// address takes IPv6 alone; names are refused; a range skips a port taken on that address.
TEST(DataBaseSockets, ServerOnOneAddress)
{
    const auto boundAddress = [](int descriptor) {
        sockaddr_storage bound{};
        socklen_t length = sizeof(bound);
        std::string text;
        uint64_t port = 0;
        if (::getsockname(descriptor, reinterpret_cast<sockaddr*>(&bound), &length) == 0)
            cDataBaseSockets::getPortAndIpV6(bound, text, port);
        return text;
    };
    cDataBaseSockets server;
    ASSERT_EQ(server.startServer(0, "127.0.0.1"), returnCode::ok);
    EXPECT_NE(server.serverPort, 0u);
    EXPECT_EQ(boundAddress(server.socketDescriptor), "127.0.0.1");
    cDataBaseSockets client;
    client.selectTimeout = {5, 0};
    ASSERT_EQ(client.connectToStreamSocket("127.0.0.1", server.serverPort), returnCode::ok);

    // The next port of a range when the first is taken on that address (unless another
    // program holds that one too).
    cDataBaseSockets ranged;
    const uint64_t first = server.serverPort;
    if (first < 65535 && ranged.startServer(first, first + 1, "127.0.0.1") == returnCode::ok) {
        EXPECT_EQ(ranged.serverPort, first + 1);
    }

    cDataBaseSockets ipV6;
    if (ipV6.startServer(0, "::1") == returnCode::ok) {
        EXPECT_EQ(boundAddress(ipV6.socketDescriptor), "::1");
        cDataBaseSockets overIpV4;
        overIpV4.selectTimeout = {5, 0};
        EXPECT_EQ(overIpV4.connectToStreamSocket("127.0.0.1", ipV6.serverPort), returnCode::failed);
    }

    cDataBaseSockets named;
    EXPECT_EQ(named.startServer(0, "localhost"), returnCode::failed);
    EXPECT_EQ(named.socketDescriptor, -1);
}

// UDP servers: equal bounds take exactly that port; datagrams carry their sender.
TEST(DataBaseSockets, UdpServerAndDatagrams)
{
    const uint64_t port = findFreePort(true);
    cDataBaseSockets server;
    ASSERT_EQ(server.startUdpServer(port, port), returnCode::ok);
    EXPECT_EQ(server.serverPort, port);

    cDataBaseSockets sender;
    ASSERT_EQ(sender.createSocket(true, false), returnCode::ok);
    ASSERT_TRUE(sender.enableReuseAddr());
    const uint64_t senderPort = findFreePort(true);
    ASSERT_TRUE(sender.bindToPort(static_cast<int>(senderPort)));
    sender.setBufferString("datagram");
    EXPECT_FALSE(sender.sendDataTo("localhost", static_cast<int>(port)));
    EXPECT_FALSE(sender.sendDataTo("127.0.0.1", 70000));
    ASSERT_TRUE(sender.sendDataTo("127.0.0.1", static_cast<int>(port)));

    server.selectTimeout = {5, 0};
    ASSERT_TRUE(server.waitForSelectRead());
    std::string address;
    uint64_t from = 0;
    ASSERT_TRUE(server.receiveDataFrom(address, from, true));
    EXPECT_EQ(server.getBufferAsString(), "datagram");
    EXPECT_EQ(address, "127.0.0.1");
    EXPECT_EQ(from, senderPort);
    EXPECT_FALSE(server.receiveDataFrom(address, from, true));

    // A range whose every port is taken by a socket without address reuse.
    const int busy = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in bound{};
    bound.sin_family = AF_INET;
    bound.sin_port = htons(static_cast<uint16_t>(port));
    ASSERT_EQ(server.closeSocket(false), returnCode::ok);
    ASSERT_EQ(::bind(busy, reinterpret_cast<sockaddr*>(&bound), sizeof(bound)), 0);
    cDataBaseSockets refused;
    EXPECT_EQ(refused.startUdpServer(port, port), returnCode::failed);
    EXPECT_EQ(refused.socketDescriptor, -1);
    EXPECT_EQ(refused.serverPort, 0u);
    ::close(busy);

    // A wider range finds a port inside it.
    cDataBaseSockets ranged;
    ASSERT_EQ(ranged.startUdpServer(port, port + 20 > 65535 ? 65535 : port + 20), returnCode::ok);
    EXPECT_GE(ranged.serverPort, port);
    EXPECT_LE(ranged.serverPort, port + 20);
}

// The one-shot launcher runs a receive and reports the count.
TEST(DataBaseSockets, LauncherRunsOneCall)
{
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    ASSERT_EQ(::write(fds[1], "four", 4), 4);
    char buffer[16];
    int size = sizeof(buffer);
    returnCode result = returnCode::ok;
    sockets::cDataBaseSocketsLauncher job(sockets::launch_receive, fds[0], buffer, &size, &result);
    EXPECT_EQ(result, returnCode::failed);
    job();
    EXPECT_EQ(result, returnCode::ok);
    EXPECT_EQ(size, 4);

    sockets::cDataBaseSocketsLauncher closed(sockets::launch_receive, -1, buffer, &size, &result);
    closed();
    EXPECT_EQ(result, returnCode::failed);
    sockets::cDataBaseSocketsLauncher unknown(9, fds[0], buffer, &size, &result);
    unknown();
    EXPECT_EQ(result, returnCode::failed);
    ::close(fds[0]);
    ::close(fds[1]);
    EXPECT_EQ(sockets::win_sock_bidule_machin.started, 1);
    EXPECT_TRUE(sockets::start_windows_sockets());
}

// Interface listing: loopback is never reported; the gathered names are kept.
TEST(DataBaseSockets, ListsInterfacesWithoutLoopback)
{
    cDataBaseSockets wrapper;
    std::set<std::string> hardware, ips, names, fourth = {"x"};
    ASSERT_EQ(wrapper.getAdresses(hardware, ips, names, fourth), returnCode::ok);
    EXPECT_TRUE(fourth.empty());
    EXPECT_EQ(names.count("lo"), 0u);
    for (const auto& ip : ips)
        EXPECT_NE(ip.compare(0, 4, "127."), 0) << ip;
    EXPECT_EQ(wrapper.interfaceNames.count("lo"), 0u);
    for (const auto& name : wrapper.interfaceNames)
        EXPECT_NE(name.compare(0, 3, "can"), 0) << name;
    const std::set<std::string> kept = wrapper.interfaceNames;

    std::set<std::string> loHardware, loNames, loIps;
    EXPECT_FALSE(wrapper.getAddress("lo", loHardware, loNames, loIps));
    EXPECT_FALSE(wrapper.getAddress("a-name-over-15-chars", loHardware, loNames, loIps));
    EXPECT_TRUE(loHardware.empty() && loNames.empty() && loIps.empty());

    std::set<std::string> again;
    ASSERT_EQ(wrapper.getAdresses(hardware, ips, again, fourth), returnCode::ok);
    EXPECT_EQ(again, names);
    EXPECT_EQ(wrapper.interfaceNames, kept);

    std::set<std::string> addresses, hostNames;
    if (wrapper.getAdresses(addresses, hostNames) == returnCode::ok) {
        EXPECT_EQ(hostNames.count(cDataBaseSockets::getLocalHostName()), 1u);
        for (const auto& ip : addresses)
            EXPECT_NE(ip.compare(0, 3, "127"), 0) << ip;
    }
}

}  // namespace

}  // namespace data_base_sockets_test
