#include "control/transports/socket_can_device.h"

#include "base/files/qv_file_path_iterator.h"
#include "base/text/qv_string.h"

#include <fcntl.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <set>

namespace qv3
{

namespace socketCanDevice
{

namespace
{

int kernelOpenSocket(int domain, int type, int protocol)
{
    int descriptor = ::socket(domain, type | SOCK_CLOEXEC, protocol);
    // Descriptor 0 means "not open" to the port: move a socket that got it elsewhere.
    if (descriptor == 0) {
        const int moved = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 1);
        ::close(descriptor);
        descriptor = moved;
    }
    return descriptor;
}

int kernelGetInterfaceIndex(int descriptor, ifreq* request)
{
    return ::ioctl(descriptor, SIOCGIFINDEX, request);
}

const cSystemCalls kernelCalls = {
    kernelOpenSocket, kernelGetInterfaceIndex, ::bind, ::poll, ::recvmsg, ::write, ::close,
};

std::atomic<const cSystemCalls*> currentCalls{&kernelCalls};

const cSystemCalls& calls()
{
    return *currentCalls.load(std::memory_order_acquire);
}

}  // namespace

const cSystemCalls& getKernelSystemCalls()
{
    return kernelCalls;
}

const cSystemCalls* setSystemCalls(const cSystemCalls* table)
{
    return currentCalls.exchange(table != nullptr ? table : &kernelCalls,
                                 std::memory_order_acq_rel);
}

}  // namespace socketCanDevice

cSocketCanDevice::~cSocketCanDevice()
{
    closeSocket();
}

bool cSocketCanDevice::createSocket(const std::string& name)
{
    closeSocket();
    // The kernel's name field holds 15 characters and the terminating zero.
    if (name.empty() || name.size() >= IFNAMSIZ)
        return false;
    const auto& system = socketCanDevice::calls();
    socketDescriptor = system.openSocket(PF_CAN, SOCK_RAW, CAN_RAW);
    if (socketDescriptor <= 0)
        return false;
    interfaceName = name;

    ifreq request{};
    std::memcpy(request.ifr_name, name.data(), name.size());
    bool bound = system.getInterfaceIndex(socketDescriptor, &request) == 0;
    if (bound) {
        sockaddr_can address{};
        address.can_family = AF_CAN;
        address.can_ifindex = request.ifr_ifindex;
        bound = system.bindSocket(socketDescriptor, reinterpret_cast<const sockaddr*>(&address),
                                  sizeof(address)) == 0;
    }
    if (!bound) {
        system.closeSocket(socketDescriptor);
        socketDescriptor = 0;
        return false;
    }
    return true;
}

void cSocketCanDevice::closeSocket()
{
    if (socketDescriptor > 0)
        socketCanDevice::calls().closeSocket(socketDescriptor);
    socketDescriptor = 0;
}

bool cSocketCanDevice::readCan()
{
    if (socketDescriptor <= 0)
        return false;
    const auto& system = socketCanDevice::calls();
    pollfd entry{socketDescriptor, POLLIN, 0};
    const int ready = system.pollSocket(&entry, 1, static_cast<int>(receiveWaitMilliseconds));
    if (ready <= 0 || (entry.revents & POLLIN) == 0)
        return false;

    bufferVector.iov_base = &buffer;
    bufferVector.iov_len = sizeof(buffer);
    bufferMessage = msghdr{};
    bufferMessage.msg_iov = &bufferVector;
    bufferMessage.msg_iovlen = 1;
    const ssize_t received = system.receiveMessage(socketDescriptor, &bufferMessage, MSG_DONTWAIT);
    if (received != static_cast<ssize_t>(sizeof(buffer)) ||
        (bufferMessage.msg_flags & MSG_TRUNC) != 0)
        return false;
    // Sent from this host: the kernel's loopback copy of the system's own transmission.
    if ((bufferMessage.msg_flags & MSG_DONTROUTE) != 0)
        return false;
    return buffer.len <= cCanFrame::kMaxLength;
}

bool cSocketCanDevice::readCanRaw(cCanFrame& frame)
{
    const bool received = readCan();
    frame.init(&buffer);
    return received;
}

bool cSocketCanDevice::readCanRaw(std::vector<cCanFrame>& frames)
{
    frames.clear();
    if (!readCan())
        return false;
    frames.emplace_back();
    frames.back().init(&buffer);
    return true;
}

bool cSocketCanDevice::writeBuffer()
{
    if (socketDescriptor <= 0 || buffer.len > cCanFrame::kMaxLength)
        return false;
    const ssize_t written =
        socketCanDevice::calls().writeSocket(socketDescriptor, &buffer, sizeof(buffer));
    return written == static_cast<ssize_t>(sizeof(buffer));
}

bool cSocketCanDevice::writeCanRaw(const cCanFrame& frame)
{
    if (!frame.checkHasValidLength())
        return false;
    frame.toLinux(&buffer);
    return writeBuffer();
}

bool cSocketCanDevice::writeCanRaw(const can_frame& frame)
{
    buffer = frame;
    return writeBuffer();
}

bool cSocketCanDevice::writeCan()
{
    std::memset(&buffer, 0, sizeof(buffer));
    return writeBuffer();
}

void cSocketCanDevice::getFrame(cCanFrame& frame) const
{
    frame.init(&buffer);
}

void cSocketCanDevice::getAvailableCanPorts(std::vector<std::string>& ports,
                                            const std::string& sysfsRoot)
{
    ports.clear();
    std::set<std::string> names;
    for (cQvFilePathIterator entry{cQvFilePath(sysfsRoot)}, end; entry != end; ++entry) {
        const cQvFilePath folder = entry.path();
        cQvFilePath typeFile = folder;
        typeFile /= "type";
        cQvString text;
        unsigned long long value = 0;
        if (!text.loadFromFile(typeFile.name()))
            continue;
        text.trim();
        if (!text.toUint64(value) || value != 280)  // ARPHRD_CAN
            continue;
        cQvFilePath flagsFile = folder;
        flagsFile /= "flags";
        if (!text.loadFromFile(flagsFile.name()))
            continue;
        text.trim();
        if (text.empty() || !text.toUint64FromHexString(value) || (value & IFF_UP) == 0)
            continue;
        names.insert(entry.entryName());
    }
    ports.assign(names.begin(), names.end());
}

}  // namespace qv3
