// Test peers of the SNMP manager: Debian's snmpd run in the foreground on a free loopback
// port with a small crate subtree, and a UDP proxy between manager and agent that injects
// faults (delay, drop, duplicate, reorder, truncate, answer from another port, no v2c).
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/system/execute_wrapper_launcher.h"
#include "support/temporary_directory.h"

namespace qvtest
{

// Sets, for the rest of the process, what Net-SNMP clients read at their initialisation:
// no configuration files (empty SNMPCONFPATH), no MIB modules (empty MIBS, so every
// program prints numeric identifiers alike) and a persistent folder of their own. Call
// before the first SNMP manager of the process; later calls do nothing.
void prepareSnmpClientEnvironment();

// snmpd with its own configuration, persistent folder and log file in a temporary folder,
// answering on 127.0.0.1 only. Communities: readCommunity sees the system group and the
// crate subtree, writeCommunity may also set, fullCommunity sees the agent's own tables.
// The destructor kills and reaps it.
class cSnmpTestAgent
{
public:
    static constexpr const char* readCommunity = "crateread";
    static constexpr const char* writeCommunity = "cratewrite";
    static constexpr const char* fullCommunity = "fullread";
    static constexpr const char* sysDescr =
        "TESMAR TMC (4688040, TMC 2.1.2212.0, TMCslave 1.09, TMC-BL 1.50 )";
    static constexpr const char* sysObjectId = ".1.3.6.1.4.1.88213.1.1.1.0";

    // Without the crate subtree the agent serves only its own tables (for timings).
    explicit cSnmpTestAgent(bool withCrateSubtree = true);
    ~cSnmpTestAgent() = default;
    cSnmpTestAgent(const cSnmpTestAgent&) = delete;
    cSnmpTestAgent& operator=(const cSnmpTestAgent&) = delete;

    // True once snmpd has bound its port (the wait is bounded and generous).
    bool checkIsReady() const { return m_ready; }
    uint16_t getPort() const { return m_port; }
    // The main switch as the crate subtree keeps it.
    std::string readSwitchState() const;
    // snmpd's own log, for a failing test's message.
    std::string readLog() const;

private:
    cTemporaryDirectory m_directory;
    qv3::cExecuteWrapperLauncher m_launcher;
    uint16_t m_port = 0;
    bool m_ready = false;
};

// One request as the proxy saw it.
struct cSnmpSeenRequest
{
    int version = -1;  // 0 SNMPv1, 1 SNMPv2c
    int pduType = 0;   // 0xA0 GET, 0xA1 GETNEXT, 0xA3 SET, 0xA5 GETBULK
    long nonRepeaters = 0;
    long maxRepetitions = 0;  // error status / index in requests other than GETBULK
    std::vector<std::string> oids;
    // The bindings' values, one per identifier: INTEGER in decimal, an Opaque float as
    // "float:" and its value, a NULL as "null", anything else as "TAG:" and hexadecimal
    // bytes.
    std::vector<std::string> values;
};

// True when /proc/net/udp lists a socket bound to 127.0.0.1 at the port.
bool checkLoopbackPortListed(uint16_t port);

// The BER-decoded request, or false for bytes that are no SNMP v1/v2c message.
bool decodeSnmpRequest(const std::string& bytes, cSnmpSeenRequest& request);

// Listens on 127.0.0.1 at a free port and forwards every request to the agent's port;
// replies go to the client that sent the latest request, in arrival order.
class cSnmpFaultProxy
{
public:
    enum class fault
    {
        none,
        delay,      // reply `nth` held back until the next request arrives, then sent first
        drop,       // reply `nth` dropped
        duplicate,  // reply `nth` (every reply for 0) sent twice, and again before the next
        reorder,    // reply `nth` held until the next reply, then sent after it
        truncate,   // reply `nth` (every reply for 0) cut to half its length
        otherPort,  // replies sent from another port of the proxy
        dropV2c     // SNMPv2c requests not forwarded: a v1-only agent
    };

    explicit cSnmpFaultProxy(uint16_t agentPort);
    ~cSnmpFaultProxy();
    cSnmpFaultProxy(const cSnmpFaultProxy&) = delete;
    cSnmpFaultProxy& operator=(const cSnmpFaultProxy&) = delete;

    bool checkIsReady() const { return m_client >= 0; }
    uint16_t getPort() const { return m_port; }
    void setFault(fault kind, unsigned nth = 0);
    std::vector<cSnmpSeenRequest> getRequests() const;
    // Datagrams sent to the client so far.
    size_t getRepliesSent() const;
    // Waits until the proxy has sent `count` replies (bounded).
    bool waitForRepliesSent(size_t count, std::chrono::milliseconds limit) const;

private:
    struct cPending
    {
        std::chrono::steady_clock::time_point due;
        std::string bytes;
    };

    void run();
    void onRequest(const std::string& bytes);
    void onReply(const std::string& bytes);
    void sendDue();

    int m_client = -1;    // faces the manager
    int m_upstream = -1;  // faces the agent
    int m_other = -1;     // the "other port" replies come from
    int m_stopPipe[2] = {-1, -1};
    uint16_t m_port = 0;
    uint16_t m_agentPort = 0;
    mutable std::mutex m_mutex;
    fault m_fault = fault::none;
    unsigned m_nth = 0;
    unsigned m_replies = 0;
    size_t m_sent = 0;
    std::vector<cSnmpSeenRequest> m_requests;
    std::deque<cPending> m_pending;
    std::string m_staleCopy;         // sent in front of the next reply
    std::string m_heldBack;          // reorder: sent after the next reply
    std::string m_late;              // delay: sent when the next request arrives
    std::vector<char> m_lastClient;  // sockaddr_in of the latest request's sender
    std::thread m_thread;
};

}  // namespace qvtest
