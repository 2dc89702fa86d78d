// Test peer of the USB crate relay: the crate controller behind the fake USB-UART bridge,
// forwarding the relay's framed SNMP datagrams to an SNMP agent on loopback and back.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "fake_usb_library.h"
#include "snmp_crate_server.h"

namespace discoveryTest
{

// Takes (out of the fake's log) the SLIP-framed IPv4/UDP packets written to bulk
// endpoint 0x01, sends each
// payload from a socket of its own to the agent at 127.0.0.1:agentPort, and queues the
// agent's answer, framed the same way, on endpoint 0x81. Turns on the fake's waiting IN
// transfers (a reading relay blocks as on a real bridge). The agent's answers may be held
// back and released later, to play a bridge that answers too late.
class cUsbCrateBridgePeer
{
public:
    cUsbCrateBridgePeer(qvtest::cFakeUsbLibrary& usb, uint16_t agentPort);
    ~cUsbCrateBridgePeer();
    cUsbCrateBridgePeer(const cUsbCrateBridgePeer&) = delete;
    cUsbCrateBridgePeer& operator=(const cUsbCrateBridgePeer&) = delete;

    // While on, answers are kept instead of queued.
    void setHoldAnswers(bool hold);
    // Queues the kept answers (oldest first) right away, or in front of the answer to
    // the next request (`beforeNextAnswer`).
    void releaseHeldAnswers(bool beforeNextAnswer);
    // Payloads forwarded to the agent so far.
    size_t getRequestCount();
    bool waitForRequests(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(30));
    // Answers kept back so far.
    bool waitForHeldAnswers(size_t count,
                            std::chrono::milliseconds limit = std::chrono::seconds(30));

private:
    void run();
    // The agent's answer to one payload; empty when it stayed silent.
    std::vector<unsigned char> askAgent(const std::vector<unsigned char>& payload);
    void queueAnswer(const std::vector<unsigned char>& payload);

    qvtest::cFakeUsbLibrary& usb;
    uint16_t agentPort;
    int agentSocket = -1;
    std::mutex mutex;
    std::condition_variable changed;
    bool stop = false;
    bool hold = false;
    bool releaseBeforeNext = false;
    size_t requests = 0;
    std::vector<std::vector<unsigned char>> held;
    std::thread thread;
};

// The crate on the fake USB library (listed there), its bridge peer in front of the crate
// agent.
struct cUsbCrateRig
{
    cUsbCrateRig() : agent(0, "1")
    {
        usb.attach(qvtest::cFakeUsbLibrary::kTesmarVendor, qvtest::cFakeUsbLibrary::kCrateProduct);
        if (agent.checkIsReady())
            peer = std::make_unique<cUsbCrateBridgePeer>(usb, agent.getPort());
    }
    bool checkIsReady() const { return peer != nullptr; }

    qvtest::cFakeUsbLibrary usb;
    qvtest::cCrateAgentServer agent;
    std::unique_ptr<cUsbCrateBridgePeer> peer;
};

}  // namespace discoveryTest
