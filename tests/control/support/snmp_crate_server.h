// Test peer of the SNMP crate driver: the emulated crate's agent server (qv_crate_agent)
// run on a free loopback port, and Debian's SNMP tools run against it.
#pragma once

#include <cstdint>
#include <string>

#include "base/system/execute_wrapper_launcher.h"

namespace qvtest
{

// The server for one emulated crate of `kind` with the slot list `slots` ("1,2"), its
// emulation tick off unless `tickMilliseconds` is given. `extraArguments` are appended to
// its command line. The destructor interrupts it and reaps it.
class cCrateAgentServer
{
public:
    static constexpr const char* readCommunity = "wenkor";
    static constexpr const char* writeCommunity = "grevlin";
    static constexpr const char* administratorCommunity = "vemba";
    static constexpr const char* highestCommunity = "tolb";

    cCrateAgentServer(unsigned kind, const std::string& slots, unsigned tickMilliseconds = 0,
                      const std::string& extraArguments = std::string());
    ~cCrateAgentServer();
    cCrateAgentServer(const cCrateAgentServer&) = delete;
    cCrateAgentServer& operator=(const cCrateAgentServer&) = delete;

    // True once its socket is bound (the wait is bounded and generous).
    bool checkIsReady() const { return m_ready; }
    uint16_t getPort() const { return m_port; }
    long long getProcessId() const { return m_launcher.processControl.processId; }
    // "127.0.0.1:PORT", the peer for the tools.
    std::string getPeer() const;
    // Interrupts it, waits for its end and gives what it wrote to standard output.
    std::string stop();

private:
    qv3::cExecuteWrapperLauncher m_launcher;
    uint16_t m_port = 0;
    bool m_ready = false;
    bool m_stopped = false;
};

// Runs a command line (words separated by single blanks) and gives its standard output;
// empty when it could not run or did not end within a generous limit.
std::string runTool(const std::string& commandLine);

}  // namespace qvtest
