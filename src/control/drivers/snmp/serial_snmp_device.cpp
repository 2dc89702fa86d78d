// USB crate relay.

#include "control/drivers/snmp/serial_snmp_device.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "base/threads/qv_scoped_lock.h"
#include "control/transports/usb_device.h"

namespace qv3
{

cSerialSnmpDevice::cSerialSnmpDevice() = default;

cSerialSnmpDevice::~cSerialSnmpDevice()
{
    stopServer();
}

bool cSerialSnmpDevice::checkServerIsRunning()
{
    cQvScopedLock lock(mutex);
    return flagServerRunning;
}

uint64_t cSerialSnmpDevice::getServerPortIndex()
{
    cQvScopedLock lock(mutex);
    return serverPortIndex;
}

bool cSerialSnmpDevice::checkStop()
{
    if (checkThreadStopRequested())
        return true;
    cQvScopedLock lock(mutex);
    return flagStop;
}

void cSerialSnmpDevice::stopServer()
{
    {
        cQvScopedLock lock(mutex);
        flagStop = true;
    }
    requestThreadStop();
    joinThread();
}

bool cSerialSnmpDevice::startServer(const cUsbDeviceId& id, uint64_t port)
{
    stopServer();
    {
        cQvScopedLock lock(mutex);
        usbId = id;
        serverPortIndex = port;
        flagStop = false;
        flagServerRunning = true;
    }
    if (createThread())
        return true;
    cQvScopedLock lock(mutex);
    flagServerRunning = false;
    flagStop = true;
    return false;
}

bool cSerialSnmpDevice::startServerOnAnyPort(const cUsbDeviceId& id)
{
    return startServer(id, kAnyPort);
}

bool cSerialSnmpDevice::startServerOnAnyPort(const std::string& usbDeviceName)
{
    cUsbDeviceId id{0, 0, 0xFFFFFFFFu};
    static_cast<void>(cUsbDevice::getTesmarTmcUsbDeviceNumber(usbDeviceName, id));
    return startServer(id, kAnyPort);
}

bool cSerialSnmpDevice::bindLoopback(uint16_t port)
{
    const int descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof(address);
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(descriptor);
        return false;
    }
    socketDescriptor = descriptor;
    serverPort = ntohs(address.sin_port);
    return true;
}

void cSerialSnmpDevice::discardStalePackets()
{
    cUsbDevice& usb = bridge.getUsbDevice();
    const uint32_t saved = usb.transferTimeoutMilliseconds;
    usb.transferTimeoutMilliseconds = 1;
    for (int i = 0; i < 64; ++i) {
        int length = 0;
        if (bridge.readConvertFromSlipFormat(length) == nullptr || length == 0)
            break;
    }
    usb.transferTimeoutMilliseconds = saved;
}

bool cSerialSnmpDevice::readAnswer(uint32_t requestId, std::vector<unsigned char>& answer)
{
    for (int read = 0; read < 10; ++read) {
        int length = 0;
        const unsigned char* bytes = bridge.readConvertFromSlipFormat(length);
        if (bytes != nullptr && length > 0) {
            unsigned type = 0;
            uint32_t id = 0;
            cSerialUsbCP2101W::getRequestType(bytes, length, type, id);
            if (id == requestId) {
                answer.assign(bytes, bytes + length);
                return true;
            }
            continue;  // a late answer to an earlier request
        }
        if (checkStop())
            return false;
    }
    return false;
}

void cSerialSnmpDevice::executeThread()
{
    uint64_t requested = 0;
    cUsbDeviceId id;
    {
        cQvScopedLock lock(mutex);
        requested = serverPortIndex;
        id = usbId;
    }
    if (bridge.openSerial(id)) {
        bridge.getUsbDevice().transferTimeoutMilliseconds = bridgeReadTimeoutMs;
        discardStalePackets();
        const uint16_t port = requested == kAnyPort ? 0 : static_cast<uint16_t>(requested);
        if (bindLoopback(port)) {
            infoMsg("Listening on port " + std::to_string(serverPort) + ".");
            {
                cQvScopedLock lock(mutex);
                serverPortIndex = serverPort;
            }
            resizeBuffer(8192);
            selectTimeout = dataBaseSockets::cTimeValue{0, 100000};
            std::vector<unsigned char> answer;
            while (true) {
                const bool stop = checkStop();
                if (!waitForSelectRead()) {
                    if (stop)
                        break;
                    continue;
                }
                std::string senderAddress;
                uint64_t senderPort = 0;
                if (!receiveDataFrom(senderAddress, senderPort, true) || getSize() == 0) {
                    if (stop)
                        break;
                    continue;
                }
                if (senderAddress != "127.0.0.1")
                    continue;  // only local programs may use the crate
                const auto* request = reinterpret_cast<const unsigned char*>(getData());
                const int requestLength = static_cast<int>(getSize());
                unsigned type = 0;
                uint32_t requestId = 0;
                cSerialUsbCP2101W::getRequestType(request, requestLength, type, requestId);
                discardStalePackets();
                if (bridge.writeConvertToSlipFormat(request, requestLength) <= 0) {
                    if (stop)
                        break;
                    continue;
                }
                if (stop)
                    break;
                if (readAnswer(requestId, answer)) {
                    sockaddr_in peer{};
                    peer.sin_family = AF_INET;
                    peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                    peer.sin_port = htons(static_cast<uint16_t>(senderPort));
                    ::sendto(socketDescriptor, answer.data(), answer.size(), MSG_NOSIGNAL,
                             reinterpret_cast<const sockaddr*>(&peer), sizeof(peer));
                }
                if (checkStop())
                    break;
            }
        }
    }
    static_cast<void>(closeSocket(false));
    bridge.closeSerial();
    cQvScopedLock lock(mutex);
    flagServerRunning = false;
}

}  // namespace qv3
