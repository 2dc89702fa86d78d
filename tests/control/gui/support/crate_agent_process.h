// The emulated crate's agent program (kind 0: a high- and a low-voltage module of eight
// channels) on a free loopback port, for the control window's tests.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "base/system/execute_wrapper_launcher.h"

namespace qvtest
{

// Runs a command line to its end; its standard output (empty when it could not run).
inline std::string runCommand(const std::string& commandLine, int limitSeconds = 60)
{
    qv3::cExecuteWrapperLauncher launcher;
    if (launcher.launch(commandLine) != 0)
        return std::string();
    launcher.timeoutSeconds = limitSeconds;
    if (launcher.waitForCompletion() != 0) {
        static_cast<void>(launcher.processControl.killProcess());
        return std::string();
    }
    return launcher.output;
}

inline uint16_t freeLoopbackUdpPort()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    static_cast<void>(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
    socklen_t length = sizeof(address);
    static_cast<void>(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length));
    ::close(fd);
    return ntohs(address.sin_port);
}

// The port is bound on the address, 127.0.0.1 unless given (the kernel's table of UDP
// sockets).
inline bool checkLoopbackUdpPortBound(uint16_t port, const std::string& address = "127.0.0.1")
{
    in_addr parsed{};
    if (::inet_pton(AF_INET, address.c_str(), &parsed) != 1)
        return false;
    char wanted[32];
    // The table shows the address as the host-order value of the network-order word.
    std::snprintf(wanted, sizeof(wanted), "%08X:%04X", parsed.s_addr, port);
    std::ifstream table("/proc/net/udp");
    std::string line;
    while (std::getline(table, line)) {
        if (line.find(wanted) != std::string::npos)
            return true;
    }
    return false;
}

// Run through the launcher on 127.0.0.1 and a free port unless given; ready once the agent
// has bound its port (30 s at most, a fault, never a timing). Interrupted (continued first,
// should a test have stopped it) on destruction. Further agent options (e.g.
// "--writable-measurements 1") follow the crate's.
class cCrateAgent
{
public:
    explicit cCrateAgent(const std::string& listenAddress = "127.0.0.1", uint16_t givenPort = 0,
                         const std::string& options = std::string())
        : port(givenPort != 0 ? givenPort : freeLoopbackUdpPort()), address(listenAddress)
    {
        if (launcher.launch(std::string(QV_CRATE_AGENT) + " --address " + address + " --port " +
                            std::to_string(port) + " --kind 0 --slots 1,2" +
                            (options.empty() ? "" : " " + options)) != 0)
            return;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < limit &&
               !launcher.processControl.checkProcessTerminated()) {
            if (checkLoopbackUdpPortBound(port, address)) {
                ready = true;
                return;
            }
            std::this_thread::yield();
        }
    }
    ~cCrateAgent()
    {
        signal(SIGCONT);
        static_cast<void>(launcher.processControl.interruptProcess());
        launcher.timeoutSeconds = 20;
        if (launcher.waitForCompletion() != 0)
            static_cast<void>(launcher.processControl.killProcess());
    }
    cCrateAgent(const cCrateAgent&) = delete;
    cCrateAgent& operator=(const cCrateAgent&) = delete;

    void signal(int number)
    {
        if (launcher.processControl.processId > 0)
            ::kill(static_cast<pid_t>(launcher.processControl.processId), number);
    }
    // Sets one object with snmpset's type letter and value (a float: "F").
    bool set(const std::string& oid, const std::string& type, const std::string& value)
    {
        return !runCommand("snmpset -On -v2c -c grevlin -t 2 -r 0 127.0.0.1:" +
                           std::to_string(port) + " " + oid + " " + type + " " + value)
                    .empty();
    }
    bool setFloat(const std::string& oid, const std::string& value) { return set(oid, "F", value); }
    // The connection text of the agent ("address:port:community").
    std::string text() const { return address + ":" + std::to_string(port) + ":wenkor"; }

    qv3::cExecuteWrapperLauncher launcher;
    uint16_t port;
    std::string address;
    bool ready = false;
};

}  // namespace qvtest
