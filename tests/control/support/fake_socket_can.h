// Test tool: a stand-in for the kernel's CAN sockets behind cSocketCanDevice, and a
// fake "/sys/class/net" tree for the listing. Kept for the CAN driver tests.
#pragma once

#include "control/transports/can_frame.h"
#include "control/transports/socket_can_device.h"

#include <linux/can.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qvtest
{

class cTemporaryDirectory;

// While an object exists, every SocketCAN port talks to it instead of the kernel (one
// object at a time). Each CAN socket gets one end of an AF_UNIX SOCK_SEQPACKET pair.
// A frame written on a port is recorded and fanned out to the other sockets bound to the
// same interface, marked MSG_DONTROUTE as the kernel marks its loopback copies of this
// host's frames; the writer does not get its own frame back. Frames injected by the test
// come from another node of the bus and are not marked. A socket whose queue is full
// loses the frame, as with the kernel. Thread-safe.
class cFakeSocketCan
{
public:
    cFakeSocketCan();
    ~cFakeSocketCan();
    cFakeSocketCan(const cFakeSocketCan&) = delete;
    cFakeSocketCan& operator=(const cFakeSocketCan&) = delete;

    // Makes an interface known to the index query; returns its index.
    int addInterface(const std::string& name);
    // The next `count` socket() calls fail (EMFILE).
    void failNextSockets(int count);

    // A frame from another node on the interface, delivered to every socket bound there.
    // Returns the number of sockets that took it (a full queue does not).
    int injectFrame(const std::string& interfaceName, const qv3::cCanFrame& frame);
    int injectRawFrame(const std::string& interfaceName, const can_frame& frame);

    // Frames written by ports on the interface, in order.
    std::vector<qv3::cCanFrame> getWrittenFrames(const std::string& interfaceName) const;
    // Waits until at least `count` frames were written on the interface.
    bool waitForWrittenFrames(const std::string& interfaceName, size_t count,
                              std::chrono::milliseconds limit) const;
    // Sockets open now, and those bound to the interface.
    int getOpenSocketCount() const;
    int getBoundSocketCount(const std::string& interfaceName) const;

    // Writes one interface folder with its "type" and "flags" files under `root`.
    static void writeSysfsInterface(const cTemporaryDirectory& root, const std::string& name,
                                    const std::string& type, const std::string& flags);

private:
    struct cSocket
    {
        int peer = -1;  // the end the fake writes to
        std::string interfaceName;
    };

    static int openSocket(int domain, int type, int protocol);
    static int getInterfaceIndex(int descriptor, ifreq* request);
    static int bindSocket(int descriptor, const sockaddr* address, socklen_t length);
    static ssize_t receiveMessage(int descriptor, msghdr* message, int flags);
    static ssize_t writeSocket(int descriptor, const void* bytes, size_t count);
    static int closeSocket(int descriptor);
    int deliver(const std::string& interfaceName, const can_frame& frame, bool local, int except);

    mutable std::mutex m_mutex;
    std::map<int, cSocket> m_sockets;
    std::map<std::string, int> m_interfaces;
    std::map<std::string, std::vector<qv3::cCanFrame>> m_written;
    int m_failSockets = 0;
    qv3::socketCanDevice::cSystemCalls m_calls{};
    const qv3::socketCanDevice::cSystemCalls* m_previous = nullptr;
};

}  // namespace qvtest
