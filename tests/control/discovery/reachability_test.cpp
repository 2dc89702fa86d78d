// The reachability checks of a single silent address inside a full scan run by an
// unprivileged user: the ICMP datagram socket as the ping group range allows it, then the
// HTTP probe with and without a server on port 80.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/system/execute_wrapper_launcher.h"
#include "can_gateway_emulator.h"
#include "serial_line_rig.h"
#include "snmp_crate_server.h"

namespace reachability_test
{

namespace
{

// Sets the namespace's ping group range for the life of the object.
class cPingGroupRange
{
public:
    explicit cPingGroupRange(const std::string& range)
    {
        std::ifstream in(kPath);
        std::getline(in, saved);
        ok = write(range);
    }
    ~cPingGroupRange() { static_cast<void>(write(saved)); }
    bool ok = false;

private:
    static constexpr const char* kPath = "/proc/sys/net/ipv4/ping_group_range";
    static bool write(const std::string& range)
    {
        std::ofstream out(kPath);
        out << range << "\n";
        out.flush();
        return static_cast<bool>(out);
    }
    std::string saved;
};

bool checkAcceptsConnections(uint16_t port)
{
    const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected =
        ::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(descriptor);
    return connected;
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct cReachabilityCase
{
    const char* name;
    const char* pingGroups;
    bool httpServer;
    const char* pingSocket;
    std::vector<std::string> closingReports;
};

// Names the case in test listings.
void PrintTo(const cReachabilityCase& c, std::ostream* out)
{
    *out << c.name;
}

class IpScanAsNobody : public ::testing::TestWithParam<cReachabilityCase>
{};

TEST_P(IpScanAsNobody, ReachabilityTexts)
{
    const cReachabilityCase& c = GetParam();
    cPingGroupRange range(c.pingGroups);
    ASSERT_TRUE(range.ok);
    qv3::cExecuteWrapperLauncher server;
    if (c.httpServer) {
        ASSERT_EQ(server.launch("socat TCP-LISTEN:80,bind=127.0.0.1,reuseaddr,fork EXEC:/bin/echo"),
                  0);
        ASSERT_TRUE(qvtest::cSerialLineRig::waitFor([] { return checkAcceptsConnections(80); }));
    }
    // Nothing listens at the probed UDP port: the sweep finds nothing.
    const std::string text =
        "snmp://127.0.0.1:" + std::to_string(qvtest::findFreeUdpPort("127.0.0.1")) + ":wenkor";
    const std::string output = qvtest::runTool(
        "setpriv --reuid=nobody --regid=nogroup --clear-groups " QV_IP_SCAN_CHILD " " + text);
    const std::vector<std::string> lines = splitLines(output);
    ASSERT_GE(lines.size(), c.closingReports.size() + 1) << output;
    EXPECT_EQ(lines.front(), std::string("ping socket ") + c.pingSocket);
    const std::vector<std::string> closing(
        lines.end() - static_cast<std::ptrdiff_t>(c.closingReports.size()), lines.end());
    EXPECT_EQ(closing, c.closingReports) << output;
}

INSTANTIATE_TEST_SUITE_P(
    PingGroups, IpScanAsNobody,
    ::testing::Values(
        cReachabilityCase{"DatagramSocketAllowed",
                          "65534 65534",
                          false,
                          "datagram",
                          {"14|No device found.|2", "14|Sucessfully pinged \"127.0.0.1.|1", "257"}},
        cReachabilityCase{"NoPingWithHttpServer",
                          "1 0",
                          true,
                          "none",
                          {"14|No device found.|2",
                           "14|Failed to ping \"127.0.0.1 (errno 13 - Permission denied).|2",
                           "14|Sucessfully connected to http server \"127.0.0.1:80.|1", "257"}},
        cReachabilityCase{
            "NoPingWithoutHttpServer",
            "1 0",
            false,
            "none",
            {"14|No device found.|2",
             "14|Failed to ping \"127.0.0.1 (errno 13 - Permission denied).|2",
             "14|Failed to connect to http server \"127.0.0.1 (errno 111 - Connection refused).|2",
             "257"}}),
    [](const ::testing::TestParamInfo<cReachabilityCase>& info) { return info.param.name; });

}  // namespace

}  // namespace reachability_test
