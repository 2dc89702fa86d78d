// qv3::cTcpSocketHttp: the probe of an HTTP server (connect, one request, any answer);
// device discovery.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "settings/data_base_sockets.h"

namespace qv3
{

// Connecting and waiting are bounded by 6 s each and run in steps of at most 100 ms that
// ask the interrupt test, so a scanner being destroyed is never held for long.
class cTcpSocketHttp
{
public:
    cTcpSocketHttp();
    // Asked between the steps of every wait; true ends the wait as a failure.
    void setInterruptCheck(std::function<bool()> check) { interruptCheck = std::move(check); }
    bool connectToHttpServer(const std::string& host, uint64_t port);
    bool sendRequest(const std::string& text);
    // Any answer, or the server closing the connection, is a reply; "timeout occurred"
    // after 6 s without one.
    bool waitForReply();

    cDataBaseSockets socket;
    std::string lastErrorText;
    // Overall bound of the connect and of the reply wait (milliseconds).
    unsigned waitLimitMs = 6000;

private:
    bool checkInterrupted() const { return interruptCheck && interruptCheck(); }
    // Waits for `events` in steps of 100 ms; 1 ready, 0 time-out or interrupt, -1 error.
    int waitInSteps(short events);

    std::function<bool()> interruptCheck;
};

}  // namespace qv3
