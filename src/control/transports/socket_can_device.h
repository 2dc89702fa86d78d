// cSocketCanDevice: the transport for a CAN network interface of the Linux kernel
// (SocketCAN), one raw CAN socket bound to one interface, and the listing of the
// machine's CAN interfaces; device layer.
#pragma once

#include "control/transports/can_frame.h"

#include <linux/can.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <cstdint>
#include <string>
#include <vector>

struct ifreq;

namespace qv3
{

namespace socketCanDevice
{

// The system calls of every SocketCAN port, in one table so that tests can put a fake
// kernel behind the ports. Each entry behaves like the call it names.
struct cSystemCalls
{
    int (*openSocket)(int domain, int type, int protocol);
    // ioctl(SIOCGIFINDEX): the interface index of request->ifr_name into ifr_ifindex.
    int (*getInterfaceIndex)(int descriptor, ifreq* request);
    int (*bindSocket)(int descriptor, const sockaddr* address, socklen_t length);
    int (*pollSocket)(pollfd* entries, nfds_t count, int timeoutMilliseconds);
    ssize_t (*receiveMessage)(int descriptor, msghdr* message, int flags);
    ssize_t (*writeSocket)(int descriptor, const void* bytes, size_t count);
    int (*closeSocket)(int descriptor);
};

// The kernel's calls.
const cSystemCalls& getKernelSystemCalls();
// Puts a table behind every port (null: the kernel's) and returns the one in use before.
// The table must outlive its use; switch it only while no port is in use.
const cSystemCalls* setSystemCalls(const cSystemCalls* table);

}  // namespace socketCanDevice

// One raw CAN socket on one interface. A read waits at most 100 ms for one frame and
// ignores frames sent from this host (the kernel marks its loopback copies with
// MSG_DONTROUTE), so the system's own transmissions through a second port on the same
// interface are never taken for replies. Failures are reported by the result alone;
// nothing is logged. One thread uses a port at a time.
class cSocketCanDevice
{
public:
    cSocketCanDevice() = default;
    cSocketCanDevice(const cSocketCanDevice&) = delete;
    cSocketCanDevice& operator=(const cSocketCanDevice&) = delete;
    // Closes an open socket.
    ~cSocketCanDevice();

    // Opens the port on the named interface, closing an open one first. False when the
    // name is empty or longer than 15 characters, or the socket cannot be created or
    // bound to the interface; the port is then not open.
    bool createSocket(const std::string& interfaceName);
    void closeSocket();
    bool checkIsOpen() const { return socketDescriptor > 0; }

    // Waits at most 100 ms and receives one frame into the receive buffer. False on no
    // frame, a frame of local origin, a short or oversized frame, or a port that is not
    // open.
    bool readCan();
    // readCan, then the frame from the receive buffer in any case; valid only when true.
    bool readCanRaw(cCanFrame& frame);
    // Empties the vector; on a successful readCan appends that one frame.
    bool readCanRaw(std::vector<cCanFrame>& frames);
    // Writes the 16 bytes of the kernel frame in one call; true when all were written.
    // Frames longer than 8 bytes and ports that are not open give false.
    bool writeCanRaw(const cCanFrame& frame);
    bool writeCanRaw(const can_frame& frame);
    // Writes a zeroed frame (identifier 0, no data).
    bool writeCan();
    // The frame in the receive buffer.
    void getFrame(cCanFrame& frame) const;

    // The names of the CAN interfaces (link type 280) that are up, sorted, each once,
    // from the entries of `sysfsRoot` (the kernel's "/sys/class/net/"). A missing folder
    // or unreadable files give fewer names.
    static void getAvailableCanPorts(std::vector<std::string>& ports,
                                     const std::string& sysfsRoot = "/sys/class/net/");

    const std::string& getInterfaceName() const { return interfaceName; }
    int getDescriptor() const { return socketDescriptor; }

private:
    bool writeBuffer();

    // 0 or less: not open.
    int socketDescriptor = 0;
    std::string interfaceName;
    // Bound of one read's wait.
    uint32_t receiveWaitMilliseconds = 100;
    // Every read and write goes through this one kernel frame; the last frame received
    // stays in it until the next read or write.
    can_frame buffer{};
    iovec bufferVector{};
    msghdr bufferMessage{};
};

}  // namespace qv3
