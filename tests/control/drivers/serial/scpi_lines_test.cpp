// The SCPI driver on its two lines: connection texts, refused, silent, closing, slow and
// backlog-full TCP peers, paced reconnection on a clock the test moves, the reconnection
// after a lost connection, serial ports that do not open, raw input and output, probing a
// port and a connection text, identification of the emulated KS2 module on both lines, the
// writes it ignores and the reading thread's start, stop and removal.
#include <gtest/gtest.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/system/execute_wrapper_launcher.h"
#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/serial/ruvex_ks2_device.h"
#include "control/drivers/serial/scpi_device.h"
#include "control/actions/vcu_action_type.h"
#include "control/device_list/vcu_main_data.h"
#include "../../support/device_test_support.h"
#include "../../support/serial_line_rig.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace scpi_lines_test
{

using qv3::cDeviceProperty;
using qv3::cQvString;
using qvtest::cSerialLineRig;
using cNetworkDriver = qv3::cRuvexScpiDevice<qv3::cNetworkSerialInterface>;
using cSerialDriver = qv3::cRuvexScpiDevice<qv3::cSerialBusInterface>;

namespace
{

std::vector<std::string> messageTexts(qvtest::cRecordingCallBack& callBack)
{
    std::lock_guard<std::mutex> lock(callBack.mutex);
    std::vector<std::string> texts;
    for (const cVcuAction& action : callBack.actions) {
        if (!action.stringArguments.empty())
            texts.push_back(action.stringArguments.front());
    }
    return texts;
}

size_t countText(qvtest::cRecordingCallBack& callBack, const std::string& text)
{
    size_t count = 0;
    for (const std::string& seen : messageTexts(callBack))
        count += seen == text ? 1 : 0;
    return count;
}

// The severity of the first message with that text; -1 when there is none.
int64_t severityOf(qvtest::cRecordingCallBack& callBack, const std::string& text)
{
    std::lock_guard<std::mutex> lock(callBack.mutex);
    for (const cVcuAction& action : callBack.actions) {
        if (!action.stringArguments.empty() && action.stringArguments.front() == text)
            return action.intArguments.empty() ? -1 : action.intArguments.back();
    }
    return -1;
}

// A TCP listener on 127.0.0.1 at a port the system picks; `backlog` 0 with nobody
// accepting makes a peer whose queue is full after one connection.
class cListener
{
public:
    explicit cListener(int backlog = 4)
    {
        descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (descriptor < 0 ||
            ::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(descriptor, backlog) != 0 ||
            ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        boundPort = ntohs(address.sin_port);
    }
    ~cListener()
    {
        for (int client : clients)
            ::close(client);
        if (descriptor >= 0)
            ::close(descriptor);
    }
    cListener(const cListener&) = delete;
    cListener& operator=(const cListener&) = delete;

    unsigned port() const { return boundPort; }
    // The next connection within 10 s, or -1.
    int accept()
    {
        pollfd entry{descriptor, POLLIN, 0};
        if (::poll(&entry, 1, 10000) <= 0)
            return -1;
        const int client = ::accept4(descriptor, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0)
            clients.push_back(client);
        return client;
    }
    // Opens a connection to itself without waiting; true when it completed at once or
    // within 200 ms (false: the queue is full and the connection pends).
    bool connectSelf()
    {
        const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        clients.push_back(client);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(boundPort));
        if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            return true;
        pollfd entry{client, POLLOUT, 0};
        return ::poll(&entry, 1, 200) > 0;
    }

    int descriptor = -1;

private:
    unsigned boundPort = 0;
    std::vector<int> clients;
};

// A port on 127.0.0.1 where nothing listens.
unsigned refusedPort()
{
    cListener listener;
    return listener.port();  // closed again on return
}

std::string receiveAll(int descriptor)
{
    std::string text;
    char bytes[256];
    pollfd entry{descriptor, POLLIN, 0};
    while (::poll(&entry, 1, 10000) > 0) {
        const ssize_t count = ::recv(descriptor, bytes, sizeof bytes, MSG_DONTWAIT);
        if (count <= 0)
            break;
        text.append(bytes, static_cast<size_t>(count));
        if (text.find('\n') != std::string::npos)
            break;
    }
    return text;
}

// A network driver whose polling plan asks "*IDN?" in every pass, so that a peer that
// goes away is noticed.
class cQueryingNetworkDriver : public cNetworkDriver
{
public:
    using cNetworkDriver::cNetworkDriver;
    void pollModules(unsigned& /*step*/, unsigned& /*counter*/) override
    {
        cQvString answer;
        static_cast<void>(query("*IDN?", answer));  // the line counts the outcome
    }
};

// Moves the manual clock in steps of 10 ms, letting the driver look at each, until
// `done` holds; false when it did not within `limitMs` of clock time.
template <class Predicate>
bool advanceUntil(qvtest::cManualSerialClock& clock, Predicate done, uint64_t limitMs)
{
    for (uint64_t moved = 0; moved <= limitMs; moved += 10) {
        if (done())
            return true;
        clock.advance(10);
        if (!clock.waitForCalls(1))
            return done();
    }
    return done();
}

}  // namespace

// ---- connection texts and pacing ---------------------------------------------------------------

// Texts that do not name a "network-scpi://" peer fail without an attempt: no message and
// the pacing time untouched; "localhost" connects.
TEST(ScpiNetworkLine, ConnectionTexts)
{
    cListener listener;
    ASSERT_NE(listener.port(), 0u);
    const std::string port = std::to_string(listener.port());
    struct cCase
    {
        std::string text;
        bool connects;
    };
    const cCase cases[] = {
        {"network-scpi://127.0.0.1", false},          {"network-scpi://127.0.0.1:", false},
        {"network-scpi://127.0.0.1:x" + port, false}, {"NETWORK-SCPI://127.0.0.1:" + port, false},
        {"snmp://127.0.0.1:" + port, false},          {"network-scpi:127.0.0.1:" + port, false},
        {"network-scpi://300.0.0.1:" + port, false},  {"network-scpi://127.0.0:" + port, false},
        {"network-scpi://127.0.0.1:" + port, true},   {"network-scpi://localhost:" + port, true},
    };
    for (const cCase& c : cases) {
        qvtest::cRecordingCallBack callBack;
        cNetworkDriver driver(nullptr, &callBack);
        driver.lastConnectionAttemptTime = 4711;
        EXPECT_EQ(driver.lockAndOpenSerialBus(c.text, 70), c.connects) << c.text;
        EXPECT_EQ(driver.checkLineIsOpen(), c.connects) << c.text;
        EXPECT_EQ(driver.lastConnectionAttemptTime == 4711, !c.connects) << c.text;
        EXPECT_TRUE(driver.ipAddress.ipName.empty()) << c.text;  // the text names the peer only
        EXPECT_EQ(callBack.count(), 0u) << c.text;
        EXPECT_TRUE(driver.lockAndCloseSerialBus());
        EXPECT_EQ(driver.lastConnectionAttemptTime, 0u);
    }
}

// Attempts are allowed strictly more than 5000 ms after the last one ended, at once after
// a close, and when the clock went back behind it.
TEST(ScpiNetworkLine, AttemptPacing)
{
    qvtest::cManualSerialClock clock;
    cNetworkDriver driver(nullptr, nullptr);
    driver.setTimeSource(clock.source());
    EXPECT_TRUE(driver.checkNextConnectionAttemptIsAuthorized());
    EXPECT_FALSE(driver.lockAndOpenSocket("127.0.0.1", refusedPort(), 70));
    const uint64_t attempt = clock.now();
    EXPECT_EQ(driver.lastConnectionAttemptTime, attempt);
    EXPECT_FALSE(driver.checkNextConnectionAttemptIsAuthorized());
    clock.advance(5000);
    EXPECT_FALSE(driver.checkNextConnectionAttemptIsAuthorized());
    clock.advance(1);
    EXPECT_TRUE(driver.checkNextConnectionAttemptIsAuthorized());
    driver.lastConnectionAttemptTime = clock.now() + 60000;  // a clock that went back
    EXPECT_TRUE(driver.checkNextConnectionAttemptIsAuthorized());
    driver.lastConnectionAttemptTime = clock.now();
    EXPECT_FALSE(driver.checkNextConnectionAttemptIsAuthorized());
    driver.lockAndCloseSerialBus();
    EXPECT_TRUE(driver.checkNextConnectionAttemptIsAuthorized());
}

// A refused peer: one "Failed to connect to ..." per attempt; the next attempt comes only
// when more than 5000 ms have passed on the line's clock since the last one.
TEST(ScpiNetworkLine, RefusedPeerIsAskedAtMostEveryFiveSeconds)
{
    const unsigned port = refusedPort();
    const std::string failed =
        "Failed to connect to network-scpi://127.0.0.1:" + std::to_string(port) + ".\n";
    qvtest::cManualSerialClock clock;
    qvtest::cRecordingCallBack callBack;
    cNetworkDriver driver(nullptr, &callBack);
    driver.initForNetworkScpi("network-scpi://127.0.0.1:" + std::to_string(port));
    driver.setTimeSource(clock.source());
    ASSERT_TRUE(driver.deviceVirtualStartReadingOfData());
    ASSERT_TRUE(cSerialLineRig::waitFor([&] { return countText(callBack, failed) == 1; }));
    EXPECT_EQ(severityOf(callBack, failed), 2);
    const uint64_t first = clock.now();
    clock.advance(1000);
    ASSERT_TRUE(clock.waitForCalls(4));
    clock.advance(4000);  // exactly 5000 ms after the attempt: still not allowed
    ASSERT_TRUE(clock.waitForCalls(8));
    EXPECT_EQ(countText(callBack, failed), 1u);
    ASSERT_TRUE(advanceUntil(
        clock, [&] { return countText(callBack, failed) == 2; }, 1000));
    EXPECT_GT(clock.now() - first, 5000u);
    EXPECT_EQ(countText(callBack, "Monitoring starts."), 1u);
    EXPECT_FALSE(driver.deviceVirtualStopReadingOfData());
    EXPECT_TRUE(cSerialLineRig::waitFor([&] { return driver.deviceVirtualCheckCanBeRemoved(); }));
}

// A connect to a peer whose queue is full waits out its time-out without the device
// mutex: other threads take it meanwhile.
TEST(ScpiNetworkLine, PendingConnectLeavesTheMutexFree)
{
    cListener full(0);
    ASSERT_NE(full.port(), 0u);
    static_cast<void>(full.connectSelf());  // fills the queue
    static_cast<void>(full.connectSelf());
    if (full.connectSelf())
        GTEST_SKIP() << "this system completes connections to a full queue";
    cNetworkDriver driver(nullptr, nullptr);
    driver.networkSocket.selectTimeout = {0, 500000};
    std::atomic<bool> done{false};
    const auto start = std::chrono::steady_clock::now();
    auto attempt = std::async(std::launch::async, [&] {
        const bool connected = driver.lockAndOpenSocket("127.0.0.1", full.port(), 70);
        done = true;
        return connected;
    });
    unsigned taken = 0;
    while (!done) {
        if (driver.deviceMutex.tryLock()) {
            ++taken;
            driver.deviceMutex.unlock();
        }
        std::this_thread::yield();
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(attempt.get());
    EXPECT_GT(taken, 0u);
    // The attempt pended until its time-out (twice: the loopback retry).
    EXPECT_GE(elapsed, std::chrono::milliseconds(500));
    EXPECT_NE(driver.lastConnectionAttemptTime, 0u);
}

// A stop ends a pending connect within a wait slice.
TEST(ScpiNetworkLine, StopEndsAPendingConnect)
{
    cListener full(0);
    static_cast<void>(full.connectSelf());
    static_cast<void>(full.connectSelf());
    if (full.connectSelf())
        GTEST_SKIP() << "this system completes connections to a full queue";
    cNetworkDriver driver(nullptr, nullptr);
    driver.initForNetworkScpi("network-scpi://127.0.0.1:" + std::to_string(full.port()));
    driver.networkSocket.selectTimeout = {30, 0};
    ASSERT_TRUE(driver.deviceVirtualStartReadingOfData());
    // Whether or not the first attempt has begun, the removal ends the run without a
    // 30 s wait (the waits of this test are bounded at 10 s).
    EXPECT_TRUE(cSerialLineRig::waitFor([&] { return driver.deviceVirtualCheckCanBeRemoved(); }));
}

// Raw input and output on the network line: whole texts or nothing, 0 for a peer that
// closed, -1 after the wait for a silent peer and on a closed line.
TEST(ScpiNetworkLine, RawReadAndWrite)
{
    cListener listener;
    cNetworkDriver driver(nullptr, nullptr);
    driver.networkSocket.selectTimeout = {0, 200000};
    ASSERT_TRUE(driver.lockAndOpenSocket("127.0.0.1", listener.port(), 70));
    const int peer = listener.accept();
    ASSERT_GE(peer, 0);
    EXPECT_EQ(driver.writeSerialRaw("*IDN?\r\n"), 7);
    EXPECT_EQ(receiveAll(peer), "*IDN?\r\n");
    ASSERT_EQ(::send(peer, "abc\r\n", 5, MSG_NOSIGNAL), 5);
    std::string text;
    EXPECT_EQ(driver.readSerialRaw(text), 5);
    EXPECT_EQ(text, "abc\r\n");
    EXPECT_EQ(driver.readSerialRaw(text), -1);  // silent
    EXPECT_TRUE(text.empty());
    ::shutdown(peer, SHUT_RDWR);
    EXPECT_EQ(driver.readSerialRaw(text), 0);  // closed by the peer
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(driver.checkLineIsOpen());  // not seen here
    driver.lockAndCloseSerialBus();
    EXPECT_EQ(driver.writeSerialRaw("x"), 0);
    EXPECT_EQ(driver.readSerialRaw(text), -1);
}

// ---- the serial line ----------------------------------------------------------------------------

// A missing device file: each pass logs the failed open and the failed connection (both
// severity 2), never the group hint; the port name stays.
TEST(ScpiSerialLine, MissingDeviceFile)
{
    qvtest::cTemporaryDirectory folder;
    const std::string port = folder / "ttyMissing";
    qvtest::cRecordingCallBack callBack;
    cSerialDriver driver(nullptr, &callBack);
    driver.setTimeSource(qvtest::scaledClock(100));
    driver.portName = port;
    driver.interfaceType = 46;
    unsigned step = 10000000;
    unsigned counter = 0;
    for (int pass = 0; pass < 2; ++pass)
        EXPECT_FALSE(driver.serialDeviceVirtualReadData(step, counter));
    const std::string openFailed = "Failed to open serial port " + port + ".";
    const std::string connectFailed = "Failed to connect to serial:" + port + ".\n";
    EXPECT_EQ(countText(callBack, openFailed), 2u);
    EXPECT_EQ(countText(callBack, connectFailed), 2u);
    EXPECT_EQ(severityOf(callBack, openFailed), 2);
    EXPECT_EQ(severityOf(callBack, connectFailed), 2);
    for (const std::string& text : messageTexts(callBack))
        EXPECT_EQ(text.find("Try to add"), std::string::npos);
    EXPECT_EQ(driver.portName, port);

    // Probing stores the port name too.
    cSerialDriver probe(nullptr, nullptr);
    EXPECT_EQ(probe.getModuleType(port, 46), vcu::interface_none);
    EXPECT_EQ(probe.portName, port);
}

// A device file the user may not use: the group hint (severity 4) follows the failed open.
// Run as root, with a directory standing for the node and USER naming another user.
TEST(ScpiSerialLine, GroupHint)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to own a node that another user may not use";
    qvtest::cTemporaryDirectory folder;
    const std::string node = folder / "ttyNode";
    ASSERT_EQ(::mkdir(node.c_str(), 0700), 0);
    struct stat status
    {};
    ASSERT_EQ(::stat(node.c_str(), &status), 0);
    const group* owner = ::getgrgid(status.st_gid);
    ASSERT_NE(owner, nullptr);
    const std::string groupName = owner->gr_name;
    qvtest::cScopedEnvironment user("USER", std::string("nobody"));
    qvtest::cRecordingCallBack callBack;
    cSerialDriver driver(nullptr, &callBack);
    EXPECT_FALSE(driver.lockAndOpenSerialBus(node, 47));
    const std::vector<std::string> texts = messageTexts(callBack);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Failed to open serial port " + node + ".");
    EXPECT_EQ(texts[1], "Try to add the current user to the group \"" + groupName +
                            "\" and relog. You can also run this software as root.");
    EXPECT_EQ(severityOf(callBack, texts[1]), 4);
}

// ---- identification of the emulated KS2 module --------------------------------------------------

// Probing a port and a connection text: the interface type of the module found (46 on the
// serial line, 72 on the network), the minimum crate information, the line closed again,
// the device's own address untouched.
TEST(ScpiIdentification, ProbeAPortAndAText)
{
    cSerialLineRig rig({"ks2", vcu::agent_serial_ks2, "line", 9600, true});
    ASSERT_TRUE(rig.checkIsReady());
    const unsigned port = rig.tcpPort();
    ASSERT_NE(port, 0u);

    cSerialDriver serial(nullptr, nullptr);
    serial.setTimeSource(qvtest::scaledClock(10));
    EXPECT_EQ(serial.getModuleType(rig.getPortPath(), 46), vcu::interface_serial_kr2);
    EXPECT_EQ(serial.interfaceType.load(), 46u);
    EXPECT_EQ(serial.deviceStatus, qv3::deviceProperty::status_ok);
    EXPECT_EQ(serial.deviceName, "Ruvex KS2");
    EXPECT_EQ(serial.serialNumber, "930020");
    EXPECT_EQ(serial.firmwareRelease, "1.11");
    EXPECT_FALSE(serial.checkLineIsOpen());
    EXPECT_EQ(serial.portName, rig.getPortPath());
    std::vector<std::pair<std::string, std::string>> rows;
    for (const cDeviceProperty& row : serial.crateInformation)
        rows.emplace_back(row.name, row.valueText);
    const std::vector<std::pair<std::string, std::string>> expected = {{"Name", "Ruvex KS2"},
                                                                       {"Serial Number", "930020"},
                                                                       {"Type", "KS2 62 718"},
                                                                       {"Firmware", "1.11"}};
    EXPECT_EQ(rows, expected);

    // A serial line that already carries a network type gets 72 (and, as on the network,
    // expects no echo: a module without echo here).
    cSerialLineRig quiet({"ks2", vcu::agent_serial_ks2, "none"});
    ASSERT_TRUE(quiet.checkIsReady());
    cSerialDriver carried(nullptr, nullptr);
    carried.setTimeSource(qvtest::scaledClock(10));
    carried.interfaceType = 71;
    EXPECT_EQ(carried.getModuleType(quiet.getPortPath(), 46),
              vcu::interface_network_scpi_identified);

    cNetworkDriver network(nullptr, nullptr);
    EXPECT_EQ(network.getModuleType("network-scpi://127.0.0.1:" + std::to_string(port), 70),
              vcu::interface_network_scpi_identified);
    EXPECT_EQ(network.serialNumber, "930020");
    EXPECT_FALSE(network.checkLineIsOpen());
    EXPECT_TRUE(network.ipAddress.ipName.empty());
    EXPECT_EQ(network.port, 0u);

    // The device's own address: getModuleType(type).
    cNetworkDriver own(nullptr, nullptr);
    own.initForNetworkScpi("network-scpi://localhost:" + std::to_string(port));
    EXPECT_EQ(own.getModuleType(71), vcu::interface_network_scpi_identified);
    cNetworkDriver nobody(nullptr, nullptr);
    nobody.initForNetworkScpi("network-scpi://127.0.0.1:" + std::to_string(refusedPort()));
    EXPECT_EQ(nobody.getModuleType(71), vcu::interface_none);
}

// The identification answers of peers: other makers, a switch to the Mcb instruction set,
// split and late answers, silence and a peer that closes at once.
TEST(ScpiIdentification, PeerAnswers)
{
    struct cCase
    {
        const char* name;
        std::vector<std::string> script;  // control commands of the bridge
        vcu::device_interface_type found;
        std::vector<std::string> requests;
    };
    const cCase cases[] = {
        {"accepted", {}, vcu::interface_network_scpi_identified, {"*IDN?"}},
        {"another maker",
         {"answer *IDN? Other\\sInc,KS2,1,2\\r\\n"},
         vcu::interface_none,
         {"*IDN?"}},
        {"the firm in another instruction set",
         {"answeronce *IDN? RUVEX,KS2\\r\\n", "answer *INSTR? SCPI\\r\\n",
          "answer *INSTR,MCB OK\\r\\n"},
         vcu::interface_network_scpi_identified,
         {"*IDN?", "*INSTR?", "*INSTR,MCB", "*IDN?"}},
        {"the firm already in Mcb",
         {"answer *IDN? Ruvex\\sGmbH,KS2,x,1\\r\\n", "answer *INSTR? mcb\\r\\n"},
         vcu::interface_none,
         {"*IDN?", "*INSTR?"}},
        {"three fields",
         {"answer *IDN? Ruvex\\sGmbH,KS2,1\\r\\n", "answer *INSTR? MCB\\r\\n"},
         vcu::interface_none,
         {"*IDN?", "*INSTR?"}},
        {"split line end", {"splitcrlf 1"}, vcu::interface_network_scpi_identified, {"*IDN?"}},
        {"an answer later than one wait",
         {"delay 600 1"},
         vcu::interface_network_scpi_identified,
         {"*IDN?"}},
        {"silence", {"mute 1"}, vcu::interface_none, {"*IDN?"}},
    };
    for (const cCase& c : cases) {
        cSerialLineRig rig({"ks2", vcu::agent_serial_ks2, "line", 9600, true});
        ASSERT_TRUE(rig.checkIsReady());
        for (const std::string& line : c.script)
            ASSERT_TRUE(rig.ok(line)) << line;
        cNetworkDriver driver(nullptr, nullptr);
        driver.networkSocket.selectTimeout = {0, 400000};  // three empty waits: 1.2 s
        EXPECT_EQ(
            driver.getModuleType("network-scpi://127.0.0.1:" + std::to_string(rig.tcpPort()), 70),
            c.found)
            << c.name;
        if (!c.requests.empty()) {
            EXPECT_EQ(rig.requests(), c.requests) << c.name;
        }
    }

    // A peer that accepts and closes at once answers nothing.
    cListener closing;
    auto peer = std::async(std::launch::async, [&] {
        const int client = closing.accept();
        if (client >= 0)
            ::shutdown(client, SHUT_RDWR);
    });
    cNetworkDriver driver(nullptr, nullptr);
    EXPECT_EQ(
        driver.getModuleType("network-scpi://127.0.0.1:" + std::to_string(closing.port()), 70),
        vcu::interface_none);
    peer.get();
}

// ---- the pass -----------------------------------------------------------------------------------------

// The driver on the serial line and on the network: connected, identified as one module
// record of kind 46 without channels, logged on after the answer; queued writes but
// "Reconnect" are logged as ignored, "Reconnect" closes and connects again.
TEST(ScpiDriver, IdentifiesTheEmulatedModuleOnBothLines)
{
    cSerialLineRig rig({"ks2", vcu::agent_serial_ks2, "line", 9600, true});
    ASSERT_TRUE(rig.checkIsReady());
    const std::string networkText = "network-scpi://127.0.0.1:" + std::to_string(rig.tcpPort());

    qvtest::cRecordingCallBack serialLog;
    cSerialDriver serial(nullptr, &serialLog);
    serial.portName = rig.getPortPath();
    serial.interfaceType = 46;
    qvtest::cRecordingCallBack networkLog;
    cNetworkDriver network(nullptr, &networkLog);
    network.initForNetworkScpi(networkText);

    struct cLine
    {
        qv3::cDevice& device;
        qvtest::cRecordingCallBack& log;
        std::string connection;
        unsigned identifiedType;
        std::function<bool()> moduleKnown;
    };
    const auto known = [](auto& driver) {
        return [&driver] {
            qv3::cQvScopedLock lock(driver.deviceMutex);
            return driver.moduleList.size() == 1 && driver.moduleList[0].channels.empty() &&
                   driver.moduleList[0].moduleKind == 46 && driver.flagConnected;
        };
    };
    cLine lines[] = {
        {serial, serialLog, "serial:" + rig.getPortPath(), 46, known(serial)},
        {network, networkLog, networkText, 72, known(network)},
    };
    for (cLine& line : lines) {
        ASSERT_TRUE(line.device.deviceVirtualStartReadingOfData());
        ASSERT_TRUE(cSerialLineRig::waitFor(line.moduleKnown)) << line.connection;
        EXPECT_EQ(line.device.interfaceType.load(), line.identifiedType);
        EXPECT_EQ(countText(line.log, "Connected to " + line.connection + ".\n"), 1u);
        EXPECT_EQ(countText(line.log, "Connection established."), 1u);

        cDeviceProperty request(qv3::deviceProperty::type_vset, 1500.0);
        ASSERT_TRUE(line.device.deviceVirtualWriteData(request, {}));
        const std::string ignored = "Write instruction to " + line.connection + " is ignored.\n";
        ASSERT_TRUE(cSerialLineRig::waitFor([&] { return countText(line.log, ignored) == 1; }));
        EXPECT_EQ(severityOf(line.log, ignored), 2);

        ASSERT_TRUE(line.device.deviceVirtualWriteData(
            cDeviceProperty(qv3::deviceProperty::type_reconnect), {}));
        ASSERT_TRUE(cSerialLineRig::waitFor([&] {
            return countText(line.log, "Connected to " + line.connection + ".\n") == 2 &&
                   line.moduleKnown();
        }));
        EXPECT_FALSE(line.device.deviceVirtualStopReadingOfData());
        ASSERT_TRUE(
            cSerialLineRig::waitFor([&] { return line.device.deviceVirtualCheckCanBeRemoved(); }));
    }
}

// Writes queued while no module is known are logged as ignored too.
TEST(ScpiDriver, WritesWithoutAModule)
{
    const unsigned port = refusedPort();
    const std::string connection = "network-scpi://127.0.0.1:" + std::to_string(port);
    qvtest::cRecordingCallBack callBack;
    cNetworkDriver driver(nullptr, &callBack);
    driver.initForNetworkScpi(connection);
    driver.setTimeSource(qvtest::scaledClock(100));
    ASSERT_TRUE(driver.deviceVirtualWriteData(
        std::vector<cDeviceProperty>{cDeviceProperty(qv3::deviceProperty::type_switch_on),
                                     cDeviceProperty(qv3::deviceProperty::type_reconnect)},
        {}));
    EXPECT_TRUE(driver.flagWritingData);
    unsigned step = 10000000;
    unsigned counter = 0;
    EXPECT_FALSE(driver.serialDeviceVirtualReadData(step, counter));
    EXPECT_EQ(countText(callBack, "Write instruction to " + connection + " is ignored.\n"), 1u);
    EXPECT_EQ(driver.writeQueue.size(), 1u);
    EXPECT_TRUE(driver.flagWritingData);
    EXPECT_FALSE(driver.serialDeviceVirtualReadData(step, counter));
    EXPECT_TRUE(driver.writeQueue.empty());
    EXPECT_FALSE(driver.flagWritingData);
    EXPECT_EQ(countText(callBack, "Write instruction to " + connection + " is ignored.\n"), 1u);
}

// Six failed queries lose the connection: the line is closed, and since the close allows
// the next attempt at once, the driver connects again well before the 5 s pacing.
TEST(ScpiDriver, ReconnectsAtOnceAfterTheConnectionIsLost)
{
    cSerialLineRig rig({"ks2", vcu::agent_serial_ks2, "line", 9600, true});
    ASSERT_TRUE(rig.checkIsReady());
    const std::string connection = "network-scpi://127.0.0.1:" + std::to_string(rig.tcpPort());
    qvtest::cManualSerialClock clock;
    qvtest::cRecordingCallBack callBack;
    cQueryingNetworkDriver driver(nullptr, &callBack);
    driver.initForNetworkScpi(connection);
    driver.setTimeSource(clock.source());
    ASSERT_TRUE(driver.deviceVirtualStartReadingOfData());
    const std::string connected = "Connected to " + connection + ".\n";
    ASSERT_TRUE(advanceUntil(
        clock, [&] { return countText(callBack, "Connection established.") == 1; }, 5000));
    const uint64_t firstConnection = clock.now();
    EXPECT_EQ(countText(callBack, connected), 1u);

    ASSERT_TRUE(rig.ok("closeclients"));
    ASSERT_TRUE(advanceUntil(
        clock, [&] { return countText(callBack, "Connection lost.") == 1; }, 4000));
    ASSERT_TRUE(advanceUntil(
        clock, [&] { return countText(callBack, connected) == 2; }, 1000));
    EXPECT_LT(clock.now() - firstConnection, 5000u);
    ASSERT_TRUE(advanceUntil(
        clock, [&] { return countText(callBack, "Connection established.") == 2; }, 2000));
    EXPECT_FALSE(driver.deviceVirtualStopReadingOfData());
    EXPECT_TRUE(cSerialLineRig::waitFor([&] { return driver.deviceVirtualCheckCanBeRemoved(); }));
}

// Start, stop and removal: a second start while running does nothing, removal checks
// answer true once the run has ended, a start after a stop runs again.
TEST(ScpiDriver, StartStopAndRemoval)
{
    cSerialLineRig rig({"ks2", vcu::agent_serial_ks2, "line", 9600, true});
    ASSERT_TRUE(rig.checkIsReady());
    qvtest::cRecordingCallBack callBack;
    cNetworkDriver driver(nullptr, &callBack);
    driver.initForNetworkScpi("network-scpi://127.0.0.1:" + std::to_string(rig.tcpPort()));
    ASSERT_TRUE(driver.deviceVirtualStartReadingOfData());
    ASSERT_TRUE(driver.deviceVirtualStartReadingOfData());
    EXPECT_EQ(countText(callBack, "Monitoring starts."), 1u);
    ASSERT_TRUE(rig.waitForRequests(1));
    ASSERT_TRUE(cSerialLineRig::waitFor([&] { return driver.deviceVirtualCheckCanBeRemoved(); }));
    EXPECT_FALSE(driver.checkLineIsOpen());

    const size_t before = rig.requests().size();
    ASSERT_TRUE(driver.deviceVirtualStartReadingOfData());
    EXPECT_TRUE(rig.waitForRequests(before + 1));  // it connected and identified again
    EXPECT_FALSE(driver.deviceVirtualStopReadingOfData());
    ASSERT_TRUE(cSerialLineRig::waitFor([&] { return driver.deviceVirtualCheckCanBeRemoved(); }));
}

// The device list builds the SCPI drivers for 46 to 49 and 70 to 72, and KS2 drivers for
// 23 and 41.
TEST(ScpiDriver, DeviceListFactories)
{
    qv3::cVcuMainData list;
    qv3::serialDevice::registerDeviceFactories(list);
    for (unsigned type : {46u, 47u, 48u, 49u}) {
        std::unique_ptr<qv3::cDevice> device(list.createNewDevice(type));
        EXPECT_NE(dynamic_cast<cSerialDriver*>(device.get()), nullptr) << type;
    }
    for (unsigned type : {70u, 71u, 72u}) {
        std::unique_ptr<qv3::cDevice> device(list.createNewDevice(type));
        EXPECT_NE(dynamic_cast<cNetworkDriver*>(device.get()), nullptr) << type;
    }
    for (unsigned type : {23u, 41u}) {
        std::unique_ptr<qv3::cDevice> device(list.createNewDevice(type));
        EXPECT_NE(dynamic_cast<qv3::cRuvexKs2Device*>(device.get()), nullptr) << type;
    }
}

// An independent client (PyVISA's pure-Python back end) asks the emulated module over TCP:
// identification, readings of every channel, a write and its read-back.
TEST(ScpiVisaClient, QueriesTheEmulatedModuleOverTcp)
{
    cSerialLineRig rig({"ks2", vcu::agent_serial_ks2, "line", 9600, true});
    ASSERT_TRUE(rig.checkIsReady());
    const std::string script = std::string(QV_CONTROL_TEST_TOOLS_DIR) + "/scpi_visa_client.py";
    const std::string line = "/usr/bin/python3 " + script + " " + std::to_string(rig.tcpPort()) +
                             " *IDN? \":READ:VOLT? (@0-5)\" \":VOLT 100,(@3)\" \":READ:VOLT? (@3)\""
                             " :READ:MOD:TEMP?;SUP:P24V?;P5V?";
    qv3::cExecuteWrapperLauncher client;
    client.timeoutSeconds = 60;
    ASSERT_EQ(client.launch(line), 0);
    ASSERT_EQ(client.waitForCompletion(), 0);
    EXPECT_EQ(std::string(client.output), "Ruvex GmbH,KS2 62 718,930020,1.11\n"
                                          "nanV,nanV,nanV,nanV,nanV,nanV\n"
                                          "written\n"
                                          "100V\n"
                                          "nanC;nanV;nanV\n");
    EXPECT_EQ(rig.command("peek vset3"), "ok 100");
}

}  // namespace scpi_lines_test
