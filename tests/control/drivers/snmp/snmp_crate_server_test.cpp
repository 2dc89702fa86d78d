// The emulated crate's agent server (qv_crate_agent) as real SNMP tools and the program's
// own SNMP manager see it: its sockets, the tables of each crate kind, walks and bulk
// walks, access levels, SETs and their refusals, the emulation tick, and crate writes of a
// reading crate device whose requests a fault proxy records.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/snmp/snmp_manager.h"
#include "../../support/snmp_crate_reading.h"
#include "../../support/snmp_crate_server.h"
#include "snmp_crate_test_support.h"
#include "../../support/snmp_test_agent.h"

namespace snmp_crate_server_test
{

using qv3::cDeviceProperty;
using qv3::cSnmpTesmarCrate;
using qvtest::cCrateAgentServer;
using qvtest::cRecordingCallBack;
using qvtest::runTool;
namespace dp = qv3::deviceProperty;

namespace
{

const std::string base = ".1.3.6.1.4.1.88213";
constexpr int SET = 0xA3;

// The lines of a tool's output, without the walk's closing line (endOfMibView under
// version 2c, "End of MIB" under version 1).
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> list;
    std::istringstream input(text);
    std::string line;
    while (std::getline(input, line)) {
        if (!line.empty() && line.find("No more variables left") == std::string::npos &&
            line != "End of MIB") {
            list.push_back(line);
        }
    }
    return list;
}

bool contains(const std::vector<std::string>& list, const std::string& line)
{
    return std::find(list.begin(), list.end(), line) != list.end();
}

// Lines whose identifier begins with `prefix`.
size_t countUnder(const std::vector<std::string>& list, const std::string& prefix)
{
    return static_cast<size_t>(std::count_if(
        list.begin(), list.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

class SnmpCrateServer : public testing::Test
{
protected:
    static void SetUpTestSuite() { qvtest::prepareSnmpClientEnvironment(); }

    static std::string tool(const std::string& name, const cCrateAgentServer& server,
                            const std::string& community, const std::string& arguments,
                            const std::string& version = "2c")
    {
        return runTool(name + " -On -v" + version + " -c " + community + " -t 2 -r 1 " +
                       server.getPeer() + " " + arguments);
    }
    // A request the server drops (unknown community): no answer within a short wait.
    static std::string dropped(const cCrateAgentServer& server, const std::string& community,
                               const std::string& oid)
    {
        return runTool("snmpget -On -v2c -c " + community + " -t 0.3 -r 0 " + server.getPeer() +
                       " " + oid);
    }
    static std::vector<std::string> walk(const cCrateAgentServer& server,
                                         const std::string& community = "wenkor",
                                         const std::string& root = ".1")
    {
        return lines(tool("snmpwalk", server, community, root));
    }
};

}  // namespace

// One UDP socket on 127.0.0.1:PORT and nothing else: no TCP listener, no other datagram
// socket.
TEST_F(SnmpCrateServer, ListensOnOneLoopbackUdpSocket)
{
    cCrateAgentServer server(0, "1,2");
    ASSERT_TRUE(server.checkIsReady());
    const std::string owner = "pid=" + std::to_string(server.getProcessId()) + ",";
    std::vector<std::string> udp;
    for (const std::string& line : lines(runTool("ss -ulpn"))) {
        if (line.find(owner) != std::string::npos)
            udp.push_back(line);
    }
    ASSERT_EQ(udp.size(), 1u);
    EXPECT_NE(udp[0].find(" 127.0.0.1:" + std::to_string(server.getPort()) + " "),
              std::string::npos)
        << udp[0];
    for (const std::string& line : lines(runTool("ss -ltnp")))
        EXPECT_EQ(line.find(owner), std::string::npos) << line;
    // Whatever ss may show: the process holds exactly one socket of any family.
    unsigned sockets = 0;
    const std::string folder = "/proc/" + std::to_string(server.getProcessId()) + "/fd";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::error_code ignored;
        if (std::filesystem::read_symlink(entry.path(), ignored).string().rfind("socket:", 0) == 0)
            ++sockets;
    }
    EXPECT_EQ(sockets, 1u);
}

// Kind 0 with a high-voltage module in slot 1 and a low-voltage module in slot 2.
TEST_F(SnmpCrateServer, Kind0Table)
{
    cCrateAgentServer server(0, "1,2");
    ASSERT_TRUE(server.checkIsReady());
    const std::vector<std::string> all = walk(server);
    for (const std::string& line :
         {std::string(".1.3.6.1.2.1.1.1.0 = STRING: \"TESMAR TMC (4688040, TMC 2.1.2212.0, "
                      "TMCslave 1.09, TMC-BL 1.50 )\""),
          std::string(".1.3.6.1.2.1.1.2.0 = OID: .1.3.6.1.4.1.88213.1.1.1.0"),
          std::string(".1.3.6.1.2.1.1.3.0 = Timeticks: (466884) 1:17:48.84"),
          std::string(".1.3.6.1.2.1.1.7.0 = INTEGER: 79"), base + ".1.1.1.0 = INTEGER: 1",
          base + ".1.3.1.0 = INTEGER: 16", base + ".1.3.5.0 = INTEGER: 2",
          base + ".1.3.2.1.2.101 = STRING: \"U100\"",
          base + ".1.3.2.1.10.1 = Opaque: Float: 101.000000",
          base + ".1.3.6.1.2.2 = STRING: \"TESMAR, TMV8008I, 8\"", base + ".1.5.1.1.1.2.1 = \"\"",
          base + ".1.5.1.11.0 = IpAddress: 127.0.0.1",
          base + ".1.5.1.13.0 = Hex-STRING: 02 54 4D 52 10 01 ",
          base + ".1.7.6.0 = INTEGER: 1344"}) {
        EXPECT_TRUE(contains(all, line)) << line;
    }
    EXPECT_EQ(countUnder(all, base + ".1.3.2.1.1."), 16u);
    EXPECT_EQ(all.back(), base + ".1.7.6.0 = INTEGER: 1344");
    // The walk goes on from the system group into the crate's subtree.
    EXPECT_EQ(all[7], base + ".1.1.1.0 = INTEGER: 1");

    EXPECT_EQ(lines(tool("snmpbulkwalk", server, "wenkor", ".1")), all);
    EXPECT_EQ(lines(tool("snmpwalk", server, "wenkor", ".1", "1")), all);
    // A walk of part of the tree, starting at an identifier that names no object.
    const std::vector<std::string> part = walk(server, "wenkor", base + ".1.3.2.1.9");
    ASSERT_EQ(part.size(), 16u);
    EXPECT_EQ(part.front(), base + ".1.3.2.1.9.1 = INTEGER: 0");
}

TEST_F(SnmpCrateServer, OtherKindsTables)
{
    {
        cCrateAgentServer server(2, "2");
        ASSERT_TRUE(server.checkIsReady());
        const std::vector<std::string> all = walk(server);
        EXPECT_NE(all.at(0).find("STRING: \"Linux apalis"), std::string::npos) << all.at(0);
        EXPECT_TRUE(contains(all, ".1.3.6.1.2.1.1.2.0 = OID: .1.3.6.1.4.1.8072.3.2.10"));
        EXPECT_EQ(countUnder(all, base + ".1.3.1.0"), 0u);
        EXPECT_EQ(countUnder(all, base + ".1.3.5.0"), 0u);
        EXPECT_EQ(countUnder(all, base + ".1.3.2.1.4.1 = BITS: "), 1u);
    }
    {
        cCrateAgentServer server(3, "");
        ASSERT_TRUE(server.checkIsReady());
        const std::vector<std::string> all = walk(server);
        EXPECT_TRUE(contains(all, ".1.3.6.1.2.1.1.1.0 = STRING: \"TESMAR Crate (4192013, TMH "
                                  "2.1.3636.0, TMH-BL 1.50)\""));
        EXPECT_EQ(countUnder(all, base + ".1.3.2.1.1."), 12u);
        EXPECT_TRUE(contains(all, base + ".1.3.3.0 = INTEGER: 3"));
        EXPECT_EQ(countUnder(all, base + ".1.5.2."), 0u);
        EXPECT_EQ(countUnder(all, base + ".1.3.2.1.4.1 = Hex-STRING: "), 1u);
        EXPECT_EQ(all.back(), base + ".1.6.3.0 = INTEGER: 14346042");
    }
    {
        cCrateAgentServer server(4, "2,0,1");
        ASSERT_TRUE(server.checkIsReady());
        const std::vector<std::string> all = walk(server);
        EXPECT_TRUE(contains(all, base + ".1.5.1.11.0 = IpAddress: 192.168.20.41"));
        EXPECT_TRUE(contains(all, base + ".1.5.1.13.0 = Hex-STRING: 02 54 4D 52 0E 2F "));
        EXPECT_TRUE(contains(all, base + ".1.6.2.0 = STRING: \"4492029\""));
        EXPECT_TRUE(contains(all, base + ".1.7.6.0 = INTEGER: 1600"));
        EXPECT_EQ(countUnder(all, base + ".1.3.2.1.1."), 16u);
        EXPECT_EQ(countUnder(all, base + ".1.3.6."), 0u);
        EXPECT_EQ(countUnder(all, base + ".1.6.5."), 0u);
    }
}

// Access levels, refusals, the main switch and the FAILED line on standard output.
TEST_F(SnmpCrateServer, AccessAndSets)
{
    cCrateAgentServer server(0, "1,2");
    ASSERT_TRUE(server.checkIsReady());
    const std::string vset = base + ".1.3.2.1.10.1";

    EXPECT_EQ(tool("snmpset", server, "wenkor", vset + " F 5"), "");
    EXPECT_EQ(tool("snmpget", server, "wenkor", vset), vset + " = Opaque: Float: 101.000000\n");
    EXPECT_EQ(dropped(server, "somebody", vset), "");

    // Community texts only for the highest level.
    const std::string community = base + ".1.5.1.1.1.2.3";
    EXPECT_EQ(tool("snmpget", server, "vemba", community), community + " = \"\"\n");
    EXPECT_EQ(tool("snmpget", server, "tolb", community), community + " = STRING: \"vemba\"\n");

    // A SET whose second binding is refused changes nothing.
    EXPECT_EQ(tool("snmpset", server, "grevlin", vset + " F 5 " + base + ".1.3.2.1.99.1 i 1"), "");
    EXPECT_EQ(tool("snmpset", server, "grevlin", vset + " F 5 " + base + ".1.1.4.0 s x"), "");
    EXPECT_EQ(tool("snmpget", server, "wenkor", vset), vset + " = Opaque: Float: 101.000000\n");
    EXPECT_EQ(tool("snmpset", server, "grevlin", vset + " F 5"),
              vset + " = Opaque: Float: 5.000000\n");

    EXPECT_EQ(tool("snmpget", server, "wenkor", base + ".1.3.2.1.99.1"),
              base + ".1.3.2.1.99.1 = No Such Object available on this agent at this OID\n");
    EXPECT_EQ(tool("snmpset", server, "grevlin", base + ".1.1.1.0 i 0"),
              base + ".1.1.1.0 = INTEGER: 0\n");
    const std::vector<std::string> off = walk(server);
    EXPECT_EQ(countUnder(off, base + ".1.3.2."), 0u);
    EXPECT_EQ(countUnder(off, base + ".1.3.6."), 0u);
    EXPECT_TRUE(contains(off, base + ".1.3.1.0 = INTEGER: 0"));
    EXPECT_TRUE(contains(off, base + ".1.5.2.3.0 = Hex-STRING: 00 00 00 00 00 00 00 00 00 00 00 "
                                     "00 00 00 00 00 "));

    const std::vector<std::string> output = lines(server.stop());
    EXPECT_TRUE(contains(output, "request FAILED : .1.3.2.1.99.1"));
    EXPECT_TRUE(contains(output, "writing to .1.1.1.0"));
    EXPECT_TRUE(contains(output, "writing to .1.3.2.1.10.1"));
}

TEST_F(SnmpCrateServer, CommunitiesFromArgumentsAndTick)
{
    cCrateAgentServer server(3, "", 20,
                             "--read-community r1 --write-community w2 --admin-community a3 "
                             "--highest-community h4");
    ASSERT_TRUE(server.checkIsReady());
    EXPECT_EQ(dropped(server, "wenkor", ".1.3.6.1.2.1.1.7.0"), "");
    EXPECT_EQ(tool("snmpget", server, "h4", base + ".1.5.1.1.1.2.2"),
              base + ".1.5.1.1.1.2.2 = STRING: \"w2\"\n");
    EXPECT_EQ(tool("snmpset", server, "r1", base + ".1.1.1.0 i 0"), "");
    EXPECT_EQ(tool("snmpset", server, "w2", base + ".1.1.1.0 i 0"),
              base + ".1.1.1.0 = INTEGER: 0\n");
    // The emulation tick moves the up time on.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool moved = false;
    while (!moved && std::chrono::steady_clock::now() < limit) {
        const std::string upTime = tool("snmpget", server, "r1", ".1.3.6.1.2.1.1.3.0");
        moved = !upTime.empty() && upTime.find("(466884)") == std::string::npos;
        if (!moved)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(moved);
}

TEST_F(SnmpCrateServer, RefusesBadArguments)
{
    for (const std::string arguments : {"--address 127.0.0.1x", "--port 70000", "--slots 1,x",
                                        "--read-community a b", "--kind", "--whatever 1"}) {
        qv3::cExecuteWrapperLauncher launcher;
        ASSERT_EQ(launcher.launch(std::string(QV_CRATE_AGENT) + " " + arguments), 0);
        launcher.timeoutSeconds = 20;
        EXPECT_EQ(launcher.waitForCompletion(), 0) << arguments;
        EXPECT_EQ(launcher.output, "") << arguments;
    }
}

// Writes of a reading crate device through the program's SNMP manager: the bindings each
// command sends (recorded by the proxy), the software emergency off, and the messages.
TEST_F(SnmpCrateServer, WritesThroughTheManager)
{
    cCrateAgentServer server(0, "2,1");  // low voltage in slot 1, high voltage in slot 2
    ASSERT_TRUE(server.checkIsReady());
    qvtest::cSnmpFaultProxy proxy(server.getPort());
    ASSERT_TRUE(proxy.checkIsReady());
    qv3::cSnmpManager manager;
    cRecordingCallBack callBack;
    cSnmpTesmarCrate crate(nullptr, &callBack);
    crate.deviceId = 3;
    crate.interfaceType = 13;
    crate.ipAddress = qv3::cIpAddress("127.0.0.1");
    crate.port = proxy.getPort();
    crate.community = cCrateAgentServer::writeCommunity;
    ASSERT_TRUE(qvtest::readCrateUntilNormal(manager, crate, 4));
    ASSERT_EQ(crate.modules.size(), 2u);
    EXPECT_FALSE(crate.modules[0].flagHighVoltage);
    callBack.take();

    // The SET requests the proxy saw since the last call, as "identifier=value" lists.
    size_t seen = proxy.getRequests().size();
    auto sets = [&] {
        std::vector<std::string> list;
        const std::vector<qvtest::cSnmpSeenRequest> requests = proxy.getRequests();
        for (size_t i = seen; i < requests.size(); ++i) {
            if (requests[i].pduType != SET)
                continue;
            std::string text;
            for (size_t b = 0; b < requests[i].oids.size(); ++b)
                text += (b ? " " : "") + requests[i].oids[b].substr(base.size()) + "=" +
                        requests[i].values[b];
            list.push_back(text);
        }
        seen = requests.size();
        return list;
    };
    auto command = [](int type, int module, int channel, int64_t value = 0) {
        cDeviceProperty property{dp::property_type(type)};
        property.moduleIndex = module;
        property.channelIndex = channel;
        property.dataType = dp::data_int;
        property.integerValue = value;
        return property;
    };
    using list = std::vector<std::string>;

    EXPECT_TRUE(manager.writeDeviceProperties(&crate, {command(109, 0, 3)}));
    EXPECT_EQ(sets(), list{".1.3.2.1.9.3=0"});
    {
        qv3::cQvScopedLock lock(crate.deviceMutex);
        EXPECT_TRUE(crate.findChannelFromChannelIndex(3)->flagEmergencyOff);
        EXPECT_TRUE(crate.modules[0].flagEmergencyOff);
    }
    // Refused while flagged: nothing sent.
    static_cast<void>(manager.writeDeviceProperties(&crate, {command(107, 0, 3)}));
    EXPECT_EQ(sets(), list{});
    // A full read (a reconnect) keeps the flag.
    {
        qv3::cQvScopedLock lock(crate.deviceMutex);
        crate.updateState = 4;
    }
    for (int pass = 0; pass < 3; ++pass)
        static_cast<void>(manager.readUpdateDeviceProperties(&crate, false));
    {
        qv3::cQvScopedLock lock(crate.deviceMutex);
        ASSERT_TRUE(crate.checkUpdateStatusIsInNormalMode());
        EXPECT_TRUE(crate.findChannelFromChannelIndex(3)->flagEmergencyOff);
    }
    sets();
    // Clear emergency of a low-voltage channel: the flags go, nothing is sent.
    EXPECT_TRUE(manager.writeDeviceProperties(&crate, {command(110, 0, 3)}));
    EXPECT_EQ(sets(), list{});
    {
        qv3::cQvScopedLock lock(crate.deviceMutex);
        EXPECT_FALSE(crate.findChannelFromChannelIndex(3)->flagEmergencyOff);
    }
    EXPECT_TRUE(manager.writeDeviceProperties(&crate, {command(107, 0, 3)}));
    EXPECT_EQ(sets(), list{".1.3.2.1.9.3=1"});

    EXPECT_TRUE(
        manager.writeDeviceProperties(&crate, {command(109, 1, 104), command(110, 1, 105)}));
    EXPECT_EQ(sets(), list{".1.3.2.1.9.104=3 .1.3.2.1.9.105=2"});
    EXPECT_TRUE(manager.writeDeviceProperties(&crate, {command(150, 100001, -1)}));
    EXPECT_EQ(sets(), list{".1.3.4.1.9.0=7"});
    EXPECT_TRUE(manager.writeDeviceProperties(&crate, {command(132, 1, -1)}));
    list expected;
    for (unsigned c = 101; c <= 108; ++c)
        expected.push_back(".1.3.2.1.9." + std::to_string(c) + "=10");
    std::string joined;
    for (const std::string& binding : expected)
        joined += binding + " ";
    EXPECT_EQ(sets(), list{joined + ".1.3.6.1.11.2=1"});

    const list messages = qvtest::deviceMessages(callBack);
    EXPECT_TRUE(contains(messages, "237 m0 c3 s1: Emergency off.")) << messages.size();
    EXPECT_TRUE(contains(messages, "237 m0 c3 s1: Switched channel on."));
    EXPECT_TRUE(contains(messages, "237 m1 c104 s1: Emergency off."));
    EXPECT_TRUE(contains(messages, "236 m1 s1: Fine adjust enabled."));
    EXPECT_TRUE(contains(messages, "236 m1 s1: Cleared events."));

    // The emulated crate holds what was written.
    EXPECT_EQ(tool("snmpget", server, "wenkor", base + ".1.3.2.1.9.3"),
              base + ".1.3.2.1.9.3 = INTEGER: 1\n");
    EXPECT_EQ(tool("snmpget", server, "wenkor", base + ".1.3.4.1.9.0"),
              base + ".1.3.4.1.9.0 = INTEGER: 7\n");
}

// ---- the connection as a reading crate device sees it ----------------------------------------

namespace
{

// A crate device of the interface type read by the manager through a proxy in front of the
// server; the manager waits 300 ms and does not retransmit, so silence is noticed quickly.
struct cReadCrate
{
    cReadCrate(uint16_t agentPort, unsigned type) : proxy(agentPort), crate(nullptr, &callBack)
    {
        manager.timeoutMicroseconds = 300000;
        manager.readRetries = 0;
        crate.deviceId = 1;
        crate.interfaceType = type;
        crate.ipAddress = qv3::cIpAddress("127.0.0.1");
        crate.port = proxy.getPort();
        crate.community = cCrateAgentServer::readCommunity;
    }
    // Passes until the crate reads in normal mode (at most a few).
    bool readUntilNormal() { return qvtest::readCrateUntilNormal(manager, crate, 6); }
    // The crate row's badges as "caption:status" (the value text where it has one).
    std::vector<std::string> crateBadges()
    {
        cDeviceProperty asked(dp::type_crate);
        std::vector<cDeviceProperty> badges;
        crate.deviceVirtualGenerateStatusFlags(asked, badges, qv3::cDataTreeOptions());
        std::vector<std::string> texts;
        for (const cDeviceProperty& badge : badges) {
            const std::string caption = badge.valueText.empty()
                                            ? cDeviceProperty::getTypeAsShortString(badge.type)
                                            : std::string(badge.valueText);
            texts.push_back(caption + ":" + std::to_string(badge.status));
        }
        return texts;
    }
    // The crate messages logged since the last call that contain `part`.
    std::vector<std::string> messages(const std::string& part)
    {
        std::vector<std::string> found;
        for (const std::string& message : qvtest::deviceMessages(callBack)) {
            if (message.find(part) != std::string::npos)
                found.push_back(message);
        }
        return found;
    }
    bool connected()
    {
        qv3::cQvScopedLock lock(crate.deviceMutex);
        return crate.flagConnected;
    }

    qvtest::cSnmpFaultProxy proxy;
    qv3::cSnmpManager manager;
    cRecordingCallBack callBack;
    cSnmpTesmarCrate crate;
};

// Sends SIGCONT on the way out, so that a failing test never leaves the server stopped.
struct cResumeOnExit
{
    long long pid;
    ~cResumeOnExit() { ::kill(static_cast<pid_t>(pid), SIGCONT); }
};

}  // namespace

// A stopped agent: after the pass that times out the crate shows "Connecting" in the
// error class and its silence is one message however many passes go unanswered; the
// agent resumed, the crate shows its status again and says once that it answers; nothing
// reaches standard error.
TEST_F(SnmpCrateServer, StoppedAgentIsShownAndReportedOnce)
{
    cCrateAgentServer server(0, "1,2");
    ASSERT_TRUE(server.checkIsReady());
    cReadCrate read(server.getPort(), 11);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(read.readUntilNormal());
    EXPECT_TRUE(read.connected());
    EXPECT_EQ(read.crateBadges(), std::vector<std::string>{"ON:8"});
    read.messages("");

    cResumeOnExit resume{server.getProcessId()};
    ASSERT_EQ(::kill(static_cast<pid_t>(server.getProcessId()), SIGSTOP), 0);
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_FALSE(read.manager.readUpdateDeviceProperties(&read.crate, false));
    EXPECT_FALSE(read.connected());
    EXPECT_EQ(read.crateBadges(), std::vector<std::string>{"Connecting:30"});
    {
        qv3::cQvScopedLock lock(read.crate.deviceMutex);
        const std::string tip =
            read.crate.generateCrateToolTip(cDeviceProperty(dp::type_crate), {});
        EXPECT_NE(tip.find("Status:Connecting"), std::string::npos) << tip;
    }
    const std::string peer = "127.0.0.1:" + std::to_string(read.proxy.getPort());
    EXPECT_EQ(read.messages(""),
              std::vector<std::string>{"235 s2: A timeout occurred when reading oid \"" + base +
                                       ".1.1\" from connection \"" + peer + "\"."});

    ASSERT_EQ(::kill(static_cast<pid_t>(server.getProcessId()), SIGCONT), 0);
    ASSERT_TRUE(read.readUntilNormal());
    EXPECT_TRUE(read.connected());
    EXPECT_EQ(read.crateBadges(), std::vector<std::string>{"ON:8"});
    EXPECT_EQ(read.messages("Connection"),
              std::vector<std::string>{"235 s1: Connection \"" + peer + "\" answers again."});
    for (int pass = 0; pass < 2; ++pass)
        EXPECT_TRUE(read.manager.readUpdateDeviceProperties(&read.crate, false));
    EXPECT_TRUE(read.messages("").empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The description's answer lost at the first contact (a crate that came up late): the crate
// is named after its address until a pass reads its description, then by it; the
// description is logged once. Read at once, it is logged once too.
TEST_F(SnmpCrateServer, LateDescriptionRenamesTheCrateAndIsLoggedOnce)
{
    cCrateAgentServer server(0, "1,2");
    ASSERT_TRUE(server.checkIsReady());
    struct cCase
    {
        unsigned type;
        bool dropFirstReply;
        int version;  // the library's code the crate is read with afterwards
    };
    // Type 12 reads the system group with six GETs under version 1, the first of them the
    // description; type 11 asks version 2c first (that reply lost), then version 1, then
    // version 2c once more, and keeps 2c.
    for (const cCase& c : {cCase{12, true, 0}, cCase{11, true, 1}, cCase{11, false, 1}}) {
        SCOPED_TRACE(std::to_string(c.type) + (c.dropFirstReply ? " first reply lost" : ""));
        cReadCrate read(server.getPort(), c.type);
        if (c.dropFirstReply)
            read.proxy.setFault(qvtest::cSnmpFaultProxy::fault::drop, 1);
        static_cast<void>(read.manager.readUpdateDeviceProperties(&read.crate, false));
        cDeviceProperty row(dp::type_crate);
        static_cast<void>(read.crate.deviceVirtualUpdateData(row));
        const std::string address = "127.0.0.1:" + std::to_string(read.proxy.getPort());
        if (c.type == 12) {
            EXPECT_TRUE(read.connected());
            EXPECT_EQ(row.name, address) << "no description yet";
        }
        ASSERT_TRUE(read.readUntilNormal());
        static_cast<void>(read.crate.deviceVirtualUpdateData(row));
        EXPECT_EQ(row.name, "TESMAR TMC - 4688040");
        {
            qv3::cQvScopedLock lock(read.crate.deviceMutex);
            EXPECT_EQ(read.crate.crateName, "TESMAR TMC");
            EXPECT_EQ(read.crate.crateFirmware, "TMC 2.1.2212.0");
            EXPECT_EQ(qv3::cSnmpManager::getSnmpVersion(&read.crate), c.version);
        }
        for (int pass = 0; pass < 2; ++pass)
            EXPECT_TRUE(read.manager.readUpdateDeviceProperties(&read.crate, false));
        EXPECT_EQ(read.messages("SNMP system description"),
                  std::vector<std::string>{"235 s1: SNMP system description: TESMAR TMC (4688040, "
                                           "TMC 2.1.2212.0, TMCslave 1.09, TMC-BL 1.50 )"});
    }
}

// A normal pass of the emulated crate of run.sh (two modules of eight outputs) reads the
// whole plan, each walk in one GETBULK: 40 requests.
TEST_F(SnmpCrateServer, NormalPassRequests)
{
    cCrateAgentServer server(0, "1,2");
    ASSERT_TRUE(server.checkIsReady());
    cReadCrate read(server.getPort(), 11);
    ASSERT_TRUE(read.readUntilNormal());
    unsigned gets = 0;
    unsigned walks = 0;
    unsigned objects = 0;
    for (unsigned index = 0; index < qv3::snmpTesmarCrate::updatePlanLength; ++index) {
        unsigned at = index;
        unsigned count = 0;
        std::string oid;
        ASSERT_TRUE(read.crate.deviceVirtualGetUpdateInformationSnmp(false, at, count, oid));
        if (oid.empty())
            continue;
        if (count == 0)
            ++gets;
        else
            ++walks;
        objects += count == 0 ? 1 : count;
    }
    EXPECT_EQ(gets + walks, 40u);
    const size_t before = read.proxy.getRequests().size();
    ASSERT_TRUE(read.manager.readUpdateDeviceProperties(&read.crate, false));
    const std::vector<qvtest::cSnmpSeenRequest> requests = read.proxy.getRequests();
    ASSERT_EQ(requests.size() - before, gets + walks);
    unsigned asked = 0;
    for (size_t i = before; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].version, 1);
        asked += requests[i].pduType == 0xA5 ? static_cast<unsigned>(requests[i].maxRepetitions)
                                             : static_cast<unsigned>(requests[i].oids.size());
    }
    EXPECT_EQ(asked, objects) << "every object of the plan is asked for";
}

}  // namespace snmp_crate_server_test
