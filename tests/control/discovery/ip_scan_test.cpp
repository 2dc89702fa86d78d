// Address-range scan and its probe sockets against the emulated crate on loopback.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "control/discovery/ip_scan.h"
#include "control/drivers/snmp/snmp_device.h"
#include "control/transports/tcp_socket_http.h"
#include "control/transports/udf_socket.h"
#include "control/transports/udf_socket_ping.h"
#include "control/actions/vcu_action.h"
#include "control/actions/vcu_virtual.h"
#include "snmp_crate_server.h"
#include "recording_page.h"

namespace ip_scan_test
{

namespace
{

using namespace std::chrono_literals;

using discoveryTest::cRecordingPage;

// A UDP socket bound to a loopback address and port (0: any).
struct cBoundSocket
{
    cBoundSocket(const char* address, uint16_t port)
    {
        descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(port);
        ::inet_pton(AF_INET, address, &local.sin_addr);
        ok = ::bind(descriptor, reinterpret_cast<sockaddr*>(&local), sizeof(local)) == 0;
        socklen_t length = sizeof(local);
        ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &length);
        boundPort = ntohs(local.sin_port);
    }
    ~cBoundSocket() { ::close(descriptor); }
    int descriptor = -1;
    bool ok = false;
    uint16_t boundPort = 0;
};

std::vector<unsigned char> probeBytes(const std::string& community)
{
    qv3::cQvVectorMemory<unsigned char> buffer;
    qv3::cSnmpDevice::initializeSendPackageForDeviceScan(buffer, community);
    return {buffer.data, buffer.data + buffer.used};
}

TEST(ProbeSockets, AddressTextsAndProbeDatagram)
{
    struct
    {
        const char* text;
        uint64_t value;
    } cases[] = {{"192.168.0.1", 3232235521u},
                 {" 10 . 0 .0. 1 ", 167772161u},
                 {"1.2.3", 0},
                 {"1.2.3.4.5", 0},
                 {"1.2.3.256", 0},
                 {"1.2.x.4", 0},
                 {"localhost", 0},
                 {"0.0.0.0", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(qv3::cUdfSocket::stringToIntIp(c.text), c.value) << c.text;
    EXPECT_EQ(qv3::cUdfSocket::intIpToString(3232235521u), "192.168.0.1");
    EXPECT_EQ(qv3::cUdfSocket::intIpToString(0), "0.0.0.0");

    const std::vector<unsigned char> expected = {
        0x30, 41,   0x02, 0x01, 0x01, 0x04, 6,    'w',  'e',  'n',  'k',  'o',  'r',  0xA0, 0x1C,
        0x02, 0x04, 0x4A, 0xD8, 0xFF, 0x7C, 0x02, 0x01, 0x00, 0x02, 0x01, 0x00, 0x30, 0x0E, 0x30,
        0x0C, 0x06, 0x08, 0x2B, 0x06, 0x01, 0x02, 0x01, 0x01, 0x01, 0x00, 0x05, 0x00};
    EXPECT_EQ(probeBytes("wenkor"), expected);
    EXPECT_TRUE(probeBytes(std::string(93, 'c')).empty());

    // The reply test: a GetResponse with the probe's id only.
    std::vector<unsigned char> reply = expected;
    reply[13] = 0xA2;
    EXPECT_TRUE(qv3::cSnmpDevice::checkIsDeviceScanReply(reply.data(), reply.size()));
    EXPECT_FALSE(qv3::cSnmpDevice::checkIsDeviceScanReply(expected.data(), expected.size()));
    std::vector<unsigned char> otherId = reply;
    otherId[20] = 0x7D;
    EXPECT_FALSE(qv3::cSnmpDevice::checkIsDeviceScanReply(otherId.data(), otherId.size()));
    EXPECT_FALSE(qv3::cSnmpDevice::checkIsDeviceScanReply(reply.data(), 18));
}

TEST(ProbeSockets, ProbeAnsweredByTheAgentAndSendRefusals)
{
    qvtest::cCrateAgentServer agent(0, "1");
    ASSERT_TRUE(agent.checkIsReady());
    qv3::cUdfSocket probe;
    ASSERT_TRUE(probe.openSocketOnRandomPort(false));
    EXPECT_GE(probe.localPort, 10000);
    EXPECT_LE(probe.localPort, 39999);
    qv3::cSnmpDevice::initializeSendPackageForDeviceScan(probe.dataBuffer, "wenkor");
    EXPECT_FALSE(probe.sendData("localhost", agent.getPort()));  // never to 0.0.0.0
    EXPECT_FALSE(probe.lastErrorText.empty());
    ASSERT_TRUE(probe.sendData("127.0.0.1", agent.getPort()));
    ASSERT_TRUE(probe.setNonBlocking());
    uint64_t sender = 0;
    int senderPort = 0;
    bool received = false;
    for (int i = 0; i < 300 && !received; ++i) {
        received = probe.receiveData(sender, senderPort);
        if (!received) {
            EXPECT_EQ(sender, 0u);
            EXPECT_TRUE(probe.lastErrorText.empty());
            std::this_thread::sleep_for(10ms);
        }
    }
    ASSERT_TRUE(received);
    EXPECT_EQ(qv3::cUdfSocket::intIpToString(sender), "127.0.0.1");
    EXPECT_EQ(senderPort, agent.getPort());
    EXPECT_TRUE(
        qv3::cSnmpDevice::checkIsDeviceScanReply(probe.dataBuffer.data, probe.dataBuffer.used));
}

TEST(ProbeSockets, PingOfLoopback)
{
    qv3::cUdfSocketPing ping;
    ASSERT_TRUE(ping.createSocket());
    EXPECT_FALSE(ping.checkUsesUdp());  // the tests run as root: the raw socket
    ASSERT_TRUE(ping.sendPing("127.0.0.1"));
    EXPECT_EQ(ping.sequenceCounter, 28);
    const unsigned char* bytes = ping.dataBuffer.data;
    EXPECT_EQ(bytes[0], 8);
    EXPECT_EQ((bytes[6] << 8) | bytes[7], 28);
    uint16_t words[32];
    std::memcpy(words, bytes, 64);
    EXPECT_EQ(qv3::cUdfSocketPing::calcCheckSum(words, 64), 0);  // a valid sum sums to 0
    bool valid = false;
    for (int i = 0; i < 300 && !valid; ++i) {
        uint64_t sender = 0;
        if (ping.receiveData(sender) && ping.validate())
            valid = true;
        else
            std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(valid);
    ping.closeSocket();
}

// A TCP listener on 127.0.0.1 that accepts and then closes at once or stays silent.
struct cTcpListener
{
    explicit cTcpListener(uint16_t port)
    {
        descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Connections of an earlier listener on the port may linger (when the tests run in
        // one namespace).
        const int on = 1;
        ::setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(port);
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ok = ::bind(descriptor, reinterpret_cast<sockaddr*>(&local), sizeof(local)) == 0 &&
             ::listen(descriptor, 4) == 0;
    }
    ~cTcpListener() { ::close(descriptor); }
    int descriptor = -1;
    bool ok = false;
};

TEST(ProbeSockets, HttpProbe)
{
    {
        qv3::cTcpSocketHttp http;
        EXPECT_FALSE(http.connectToHttpServer("127.0.0.1", 80));
        EXPECT_EQ(http.lastErrorText.rfind("errno 111 - ", 0), 0u) << http.lastErrorText;
    }
    cTcpListener listener(80);
    ASSERT_TRUE(listener.ok);
    {
        // The server closes without a word: that counts as a reply.
        qv3::cTcpSocketHttp http;
        ASSERT_TRUE(http.connectToHttpServer("127.0.0.1", 80));
        ASSERT_TRUE(http.sendRequest("GET / HTTP/1.1\r\n\r\n"));
        const int accepted = ::accept(listener.descriptor, nullptr, nullptr);
        char request[18];
        EXPECT_EQ(::recv(accepted, request, sizeof(request), MSG_WAITALL), 18);
        ::close(accepted);
        EXPECT_TRUE(http.waitForReply());
    }
    {
        // Silence until the (shortened) limit.
        qv3::cTcpSocketHttp http;
        http.waitLimitMs = 300;
        ASSERT_TRUE(http.connectToHttpServer("127.0.0.1", 80));
        const int accepted = ::accept(listener.descriptor, nullptr, nullptr);
        EXPECT_FALSE(http.waitForReply());
        EXPECT_EQ(http.lastErrorText, "timeout occurred");
        ::close(accepted);
    }
}

TEST(IpScan, SingleAddressFindsTheCrate)
{
    qvtest::cCrateAgentServer agent(0, "1");
    ASSERT_TRUE(agent.checkIsReady());
    const std::string port = std::to_string(agent.getPort());
    cRecordingPage page;
    qv3::cIpScan scanner(page);
    ASSERT_TRUE(scanner.scan("snmp://127.0.0.1:" + port + ":wenkor"));
    ASSERT_TRUE(page.waitFor("257"));
    EXPECT_TRUE(scanner.getFlagCompleted());
    EXPECT_FALSE(scanner.getFlagRunning());
    const std::vector<std::string> expected = {
        "16|Starting network port scan.|0",
        "16|Scanning SNMP network port \"127.0.0.1:" + port + "\" (1/1)|0",
        "16|Data received from \"127.0.0.1:" + port + "\".|0",
        "256",
        "14|1 device found.|1",
        "257"};
    EXPECT_EQ(page.snapshot(), expected);
    std::vector<qv3::cDevice> found;
    scanner.getSucceeded(found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].interfaceType, 11u);
    EXPECT_EQ(found[0].ipAddress.resolveWildcard(), "127.0.0.1");
    EXPECT_EQ(found[0].port, agent.getPort());
    EXPECT_EQ(found[0].secondPort, 0u);
    EXPECT_EQ(found[0].community, "wenkor");
    EXPECT_TRUE(found[0].flagIdentified);
    EXPECT_EQ(found[0].deviceStatus, qv3::deviceProperty::status_ok);
    scanner.getSucceeded(found);
    EXPECT_TRUE(found.empty());
}

TEST(IpScan, SilentAddressGetsThePingText)
{
    // A wrong community gets no answer; the host answers the ping, so no HTTP probe.
    qvtest::cCrateAgentServer agent(0, "1");
    ASSERT_TRUE(agent.checkIsReady());
    cRecordingPage page;
    qv3::cIpScan scanner(page);
    ASSERT_TRUE(scanner.scan("snmp://127.0.0.1:" + std::to_string(agent.getPort()) + ":nobody"));
    ASSERT_TRUE(page.waitFor("257"));
    const auto lines = page.snapshot();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 3], "14|No device found.|2");
    EXPECT_EQ(lines[lines.size() - 2], "14|Sucessfully pinged \"127.0.0.1.|1");
    std::vector<qv3::cDevice> found;
    scanner.getSucceeded(found);
    EXPECT_TRUE(found.empty());
}

TEST(IpScan, WildcardRangeWithForeignSenders)
{
    qvtest::cCrateAgentServer agent(0, "1");
    ASSERT_TRUE(agent.checkIsReady());
    const uint16_t port = agent.getPort();
    // On 127.0.0.2 at the probed port: answers each probe from another port, and with a
    // request instead of a response from the probed port.
    cBoundSocket foreign("127.0.0.2", port);
    cBoundSocket otherPort("127.0.0.2", 0);
    ASSERT_TRUE(foreign.ok && otherPort.ok);
    std::atomic<int> probesSeen{0};
    std::atomic<bool> stop{false};
    std::thread foreignThread([&] {
        unsigned char bytes[2048];
        while (!stop) {
            sockaddr_in from{};
            socklen_t length = sizeof(from);
            const ssize_t n = ::recvfrom(foreign.descriptor, bytes, sizeof(bytes), MSG_DONTWAIT,
                                         reinterpret_cast<sockaddr*>(&from), &length);
            if (n <= 0) {
                std::this_thread::sleep_for(5ms);
                continue;
            }
            ++probesSeen;
            std::vector<unsigned char> reply(bytes, bytes + n);
            reply[7 + reply[6]] = 0xA2;
            ::sendto(otherPort.descriptor, reply.data(), reply.size(), 0,
                     reinterpret_cast<sockaddr*>(&from), length);
            ::sendto(foreign.descriptor, bytes, static_cast<size_t>(n), 0,
                     reinterpret_cast<sockaddr*>(&from), length);
        }
    });
    cRecordingPage page;
    qv3::cIpScan scanner(page);
    ASSERT_TRUE(scanner.scan("snmp://127.0.0.*:" + std::to_string(port) + ":wenkor"));
    EXPECT_FALSE(scanner.scan("snmp://127.0.0.1:" + std::to_string(port) + ":wenkor"));
    EXPECT_EQ(scanner.lastIpAddress, "127.0.0.255");
    EXPECT_EQ(scanner.numberOfIpAddresses, 256u);
    ASSERT_TRUE(page.waitFor("257", 60s));
    stop = true;
    foreignThread.join();
    EXPECT_EQ(probesSeen.load(), 1);
    std::vector<qv3::cDevice> found;
    scanner.getSucceeded(found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].ipAddress.resolveWildcard(), "127.0.0.1");
    const auto lines = page.snapshot();
    int batches = 0;
    for (const auto& line : lines)
        if (line.rfind("16|Scanning SNMP network port", 0) == 0)
            ++batches;
    EXPECT_EQ(batches, 26);
    EXPECT_TRUE(page.waitFor("16|Scanning SNMP network port \"127.0.0.250:" + std::to_string(port) +
                                 "\" (251/256)|97",
                             0ms));
    EXPECT_EQ(lines[lines.size() - 2], "14|1 device found.|1");
}

TEST(IpScan, RangeWithoutWildcardIsWalked)
{
    qvtest::cCrateAgentServer agent(0, "1");
    ASSERT_TRUE(agent.checkIsReady());
    cRecordingPage page;
    qv3::cIpScan scanner(page);
    ASSERT_TRUE(scanner.scan("127.0.0.0", "127.0.0.3", agent.getPort(), "wenkor"));
    ASSERT_TRUE(page.waitFor("257"));
    EXPECT_TRUE(page.waitFor("16|Scanning SNMP network port \"127.0.0.0:" +
                                 std::to_string(agent.getPort()) + "\" (1/4)|0",
                             0ms));
    std::vector<qv3::cDevice> found;
    scanner.getSucceeded(found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].ipAddress.resolveWildcard(), "127.0.0.1");
}

TEST(IpScan, RefusedRequests)
{
    cRecordingPage page;
    qv3::cIpScan scanner(page);
    for (const char* text :
         {"usb-snmp://127.0.0.1:161", "snmp://127.0.0.1:161", "snmp://127.0.0.1:0:c",
          "snmp://127.0.0.1:x:c", "snmp://127.0.0.1:161:", "snmp://127.*.0.1:161:c",
          "snmp://127.0.0.300:161:c", "network-scpi://127.0.0.1", "network-scpi://127.0.0.1:0",
          "whatever"})
        EXPECT_FALSE(scanner.scan(text)) << text;
    EXPECT_FALSE(scanner.scan("127.0.0.5", "127.0.0.4", 161, "c"));
    EXPECT_FALSE(scanner.scan("127.0.0.0", "127.1.0.0", 161, "c"));  // 65,537 addresses
    EXPECT_FALSE(scanner.scan("127.0.0.1", "127.0.0.1", 0, "c"));
    EXPECT_FALSE(scanner.scan("127.0.0.1", "127.0.0.1", 161, std::string(93, 'c')));
    EXPECT_FALSE(scanner.getFlagRunning());
    EXPECT_TRUE(page.snapshot().empty());
}

// The default community (a setting, shipped as "tolb") is what `clear` sets and what a
// network SCPI text is probed with; one the probe cannot carry is refused.
TEST(IpScan, DefaultCommunityIsASetting)
{
    EXPECT_EQ(qv3::cIpScan::getDefaultScanCommunity(), "tolb");
    EXPECT_FALSE(qv3::cIpScan::setDefaultScanCommunity(""));
    EXPECT_FALSE(qv3::cIpScan::setDefaultScanCommunity(std::string(93, 'c')));
    ASSERT_TRUE(qv3::cIpScan::setDefaultScanCommunity("wenkor"));
    qvtest::cCrateAgentServer agent(0, "1");
    ASSERT_TRUE(agent.checkIsReady());
    cRecordingPage page;
    qv3::cIpScan scanner(page);
    EXPECT_EQ(scanner.snmpCommunity, "wenkor");
    ASSERT_TRUE(scanner.scan("network-scpi://127.0.0.1:" + std::to_string(agent.getPort())));
    ASSERT_TRUE(page.waitFor("257"));
    std::vector<qv3::cDevice> found;
    scanner.getSucceeded(found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].community, "wenkor");
    ASSERT_TRUE(qv3::cIpScan::setDefaultScanCommunity(qv3::cIpScan::kShippedScanCommunity));
}

// Sets a sysctl of the test's network namespace for the life of the object.
class cNamespaceSysctl
{
public:
    cNamespaceSysctl(const std::string& path, const std::string& value) : path(path)
    {
        std::ifstream in(path);
        std::getline(in, saved);
        ok = write(value);
    }
    ~cNamespaceSysctl() { static_cast<void>(write(saved)); }
    bool ok = false;

private:
    bool write(const std::string& value) const
    {
        std::ofstream out(path);
        out << value << "\n";
        out.flush();
        return static_cast<bool>(out);
    }
    std::string path;
    std::string saved;
};

// Destroying the scanner ends its run within a step of its waits: during the sweep's
// receive phase, during the ping's listening passes, and during the HTTP probe's wait for
// a server that accepted and stays silent (the host ignores echo requests there).
//
// Not by a wall-clock limit on the destruction, which a loaded machine stretches at will,
// but against what the run would still do without the stop, which no load shortens: from
// each moment on it waits at least 5 s more (the ping's 50 steps of 100 ms, the HTTP
// probe's 6 s), so its end report must come sooner. In the sweep, a reply that arrives
// only after the stop request is never taken: the receive phase ends at its next step.
struct cDestructionMoment
{
    const char* name;
    const char* report;  // the report after which the scanner is destroyed
    bool sweep;
    bool http;
};

void PrintTo(const cDestructionMoment& moment, std::ostream* out)
{
    *out << moment.name;
}

class IpScanDestruction : public ::testing::TestWithParam<cDestructionMoment>
{};

TEST_P(IpScanDestruction, DuringTheWait)
{
    const cDestructionMoment& moment = GetParam();
    cNamespaceSysctl echo("/proc/sys/net/ipv4/icmp_echo_ignore_all", moment.http ? "1" : "0");
    ASSERT_TRUE(echo.ok);
    cTcpListener silentServer(80);  // accepts and never answers
    ASSERT_TRUE(silentServer.ok);
    cBoundSocket silentAgent("127.0.0.1", 0);  // gets the probe, answers only when told
    ASSERT_TRUE(silentAgent.ok);
    cRecordingPage page;
    auto scanner = std::make_unique<qv3::cIpScan>(page);
    ASSERT_TRUE(
        scanner->scan("snmp://127.0.0.1:" + std::to_string(silentAgent.boundPort) + ":nobody"));
    ASSERT_TRUE(page.waitFor(moment.report));
    int accepted = -1;
    if (moment.http) {
        // The probe's connection arrived: it sends its request and waits for the answer.
        pollfd entry{silentServer.descriptor, POLLIN, 0};
        ASSERT_EQ(::poll(&entry, 1, 30000), 1);
        accepted = ::accept(silentServer.descriptor, nullptr, nullptr);
        ASSERT_GE(accepted, 0);
    }
    if (moment.sweep) {
        // The probe arrived: the receive phase runs. The stop the destructor starts with,
        // then the reply.
        pollfd entry{silentAgent.descriptor, POLLIN, 0};
        ASSERT_EQ(::poll(&entry, 1, 30000), 1);
        unsigned char probe[2048];
        sockaddr_in from{};
        socklen_t length = sizeof(from);
        const ssize_t size = ::recvfrom(silentAgent.descriptor, probe, sizeof(probe), 0,
                                        reinterpret_cast<sockaddr*>(&from), &length);
        ASSERT_GT(size, 8);
        scanner->interruptWithProbe();
        std::vector<unsigned char> reply(probe, probe + size);
        reply[7 + reply[6]] = 0xA2;
        ASSERT_TRUE(qv3::cSnmpDevice::checkIsDeviceScanReply(reply.data(), reply.size()));
        ASSERT_EQ(::sendto(silentAgent.descriptor, reply.data(), reply.size(), 0,
                           reinterpret_cast<sockaddr*>(&from), length),
                  size);
    }
    scanner.reset();
    std::chrono::steady_clock::time_point reported;
    std::chrono::steady_clock::time_point ended;
    ASSERT_TRUE(page.timeOf(moment.report, reported));
    ASSERT_TRUE(page.timeOf("257", ended));
    EXPECT_LT(ended - reported, 5s);
    if (accepted >= 0)
        ::close(accepted);
    const auto lines = page.snapshot();
    if (moment.sweep) {
        for (const std::string& line : lines) {
            EXPECT_NE(line.rfind("16|Data received", 0), 0u) << line;
            EXPECT_NE(line, "256");
        }
    }
    if (moment.http) {
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2].rfind("14|Failed to connect to http server", 0), 0u)
            << lines[lines.size() - 2];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, IpScanDestruction,
    ::testing::Values(cDestructionMoment{"Sweep", "16|Scanning", true, false},
                      cDestructionMoment{"Ping", "14|No device found.", false, false},
                      cDestructionMoment{"Http", "14|Failed to ping", false, true}),
    [](const ::testing::TestParamInfo<cDestructionMoment>& info) {
        return std::string(info.param.name);
    });

}  // namespace

}  // namespace ip_scan_test
