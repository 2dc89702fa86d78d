// Test tools for the network CAN gateway: an emulated gateway on a loopback address and
// a byte-exact capture of what reaches the gateway's port. Kept for the driver tests.
#pragma once

#include "base/system/execute_wrapper_launcher.h"
#include "control/transports/can_frame.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qvtest
{

// A UDP port that was free on `address` a moment ago (bound with port 0 and released).
uint16_t findFreeUdpPort(const std::string& address = "0.0.0.0");
// The 36-byte gateway record of a frame, as a gateway sends it.
std::string encodeGatewayRecord(const qv3::cCanFrame& frame);
// The record with another length byte (for lengths a frame cannot hold).
std::string encodeGatewayRecord(const qv3::cCanFrame& frame, unsigned lengthByte);
// Sends one datagram from `fromAddress` (any free port) to the address and port.
bool sendDatagramFrom(const std::string& fromAddress, const std::string& toAddress, uint16_t toPort,
                      const std::string& bytes);

// The gateway: bound to 127.0.0.2 at a free port with SO_REUSEADDR (so an endpoint of the
// system may bind the same port number on every address), it records every datagram that
// arrives and sends its own datagrams from there to 127.0.0.1 at the reply port.
class cCanGatewayEmulator
{
public:
    static constexpr const char* kAddress = "127.0.0.2";

    explicit cCanGatewayEmulator(uint16_t replyPort);
    ~cCanGatewayEmulator();
    cCanGatewayEmulator(const cCanGatewayEmulator&) = delete;
    cCanGatewayEmulator& operator=(const cCanGatewayEmulator&) = delete;

    bool checkIsReady() const { return m_descriptor >= 0; }
    uint16_t getPort() const { return m_port; }

    // One datagram of raw bytes, or of one record per frame, to the reply port.
    bool sendDatagram(const std::string& bytes);
    bool sendFrames(const std::vector<qv3::cCanFrame>& frames);

    std::vector<std::string> getReceivedDatagrams() const;
    // The frames of the received records, in order.
    std::vector<qv3::cCanFrame> getReceivedFrames() const;
    bool waitForDatagrams(size_t count, std::chrono::milliseconds limit) const;

private:
    void run();

    int m_descriptor = -1;
    int m_stopPipe[2] = {-1, -1};
    uint16_t m_port = 0;
    uint16_t m_replyPort = 0;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_datagrams;
    std::thread m_thread;
};

// Captures the bytes of the datagrams arriving at `address`:`port` with a socat process
// (`socat -u UDP-RECV:port,bind=address,reuseaddr -`), killed and reaped on destruction.
class cUdpCapture
{
public:
    cUdpCapture(const std::string& address, uint16_t port);
    ~cUdpCapture() = default;

    // True once socat has bound its socket (seen in /proc/net/udp).
    bool waitUntilListening(std::chrono::milliseconds limit);
    // Reads until `count` bytes were captured or the limit passes; returns what arrived.
    std::string readBytes(size_t count, std::chrono::milliseconds limit);

private:
    qv3::cExecuteWrapperLauncher m_launcher;
    std::string m_address;
    uint16_t m_port;
    bool m_started = false;
};

}  // namespace qvtest
