// The SCPI driver's TCP line: sliced connects, paced reconnection, raw input and output,
// the reading thread.
#include "control/drivers/serial/scpi_network_serial_interface.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/threads/qv_scoped_lock.h"
#include "control/transports/ip_address.h"

namespace qv3
{

namespace
{

constexpr const char* networkScheme = "network-scpi://";

// One attempt at one resolved address: the descriptor or -1.
int connectOnce(const addrinfo& address, unsigned timeoutMs, const std::function<bool()>& stopped)
{
    const int descriptor =
        ::socket(address.ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return -1;
    if (::connect(descriptor, address.ai_addr, address.ai_addrlen) != 0) {
        if (errno != EINPROGRESS) {
            ::close(descriptor);
            return -1;
        }
        // Wait for the outcome in slices, so that a stop ends the wait soon.
        unsigned waited = 0;
        for (;;) {
            if (stopped() || waited >= timeoutMs) {
                ::close(descriptor);
                return -1;
            }
            const unsigned slice = std::min(scpiLine::waitSliceMs, timeoutMs - waited);
            pollfd entry{descriptor, POLLOUT, 0};
            const int ready = ::poll(&entry, 1, static_cast<int>(slice));
            if (ready > 0)
                break;
            if (ready < 0 && errno != EINTR) {
                ::close(descriptor);
                return -1;
            }
            waited += slice;
        }
        int pending = 0;
        socklen_t length = sizeof pending;
        if (::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &pending, &length) != 0 ||
            pending != 0) {
            ::close(descriptor);
            return -1;
        }
    }
    // Blocking from now on (receives wait in poll() first); a send to a peer that stops
    // reading gives up after a second instead of blocking the thread.
    const int flags = ::fcntl(descriptor, F_GETFL, 0);
    if (flags >= 0)
        static_cast<void>(::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK));  // stays usable
    timeval sendTimeout{1, 0};
    static_cast<void>(::setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout,
                                   sizeof sendTimeout));  // the default blocks, no worse
    return descriptor;
}

int connectHost(const std::string& host, uint64_t port, unsigned timeoutMs,
                const std::function<bool()>& stopped)
{
    if (port > 65535)
        return -1;
    addrinfo hints{};
    // Addresses of SCPI connections are IPv4 ("localhost" or four numbers).
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* results = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &results) != 0 || results == nullptr)
        return -1;
    const int descriptor = connectOnce(*results, timeoutMs, stopped);
    ::freeaddrinfo(results);
    return descriptor;
}

}  // namespace

namespace networkSerialInterface
{

int connectStreamSocket(const std::string& host, uint64_t port, unsigned timeoutMs,
                        const std::function<bool()>& stopped)
{
    const std::string name = host.empty() ? std::string("localhost") : host;
    int descriptor = connectHost(name, port, timeoutMs, stopped);
    if (descriptor >= 0 || stopped())
        return descriptor;
    std::string alias;
    if (name == "localhost")
        alias = "127.0.0.1";
    else if (name == "127.0.0.1" || name == cDataBaseSockets::getLocalHostName())
        alias = "localhost";
    if (!alias.empty())
        descriptor = connectHost(alias, port, timeoutMs, stopped);
    return descriptor;
}

}  // namespace networkSerialInterface

cNetworkSerialInterface::cNetworkSerialInterface(cVcuCurveData* curveDataOwner,
                                                 cVcuVirtual* callBackReceiver)
    : cDevice(curveDataOwner, callBackReceiver), cQvThread("scpi network line")
{
    initInterface();
}

cNetworkSerialInterface::~cNetworkSerialInterface()
{
    stopAndJoinThread();
    lockAndCloseSerialBus();
}

void cNetworkSerialInterface::clear()
{
    cDevice::clear();
    flagStopThread = false;
}

void cNetworkSerialInterface::initInterface()
{
    failedQueryCount = 0;
    lastConnectionAttemptTime = 0;
    cDevice::clear();
    flagStopThread = false;
    networkSocket.selectTimeout = {1, 0};
}

unsigned cNetworkSerialInterface::waitTimeoutMs() const
{
    const int64_t total = static_cast<int64_t>(networkSocket.selectTimeout.seconds) * 1000 +
                          networkSocket.selectTimeout.microseconds / 1000;
    return static_cast<unsigned>(std::clamp<int64_t>(total, 0, 3600 * 1000));
}

// ---- opening and closing --------------------------------------------------------------------

int cNetworkSerialInterface::connectPeer(const std::string& address, uint64_t peerPort,
                                         bool mutexHeld)
{
    // With the device mutex held, the stop flag is read directly (the mutex does not
    // nest).
    const std::function<bool()> stopped = [this, mutexHeld] {
        return mutexHeld ? checkThreadStopRequested() || flagStopThread : checkStopReading();
    };
    return networkSerialInterface::connectStreamSocket(address, peerPort, waitTimeoutMs(), stopped);
}

void cNetworkSerialInterface::installSocketLocked(int descriptor)
{
    static_cast<void>(networkSocket.closeSocket(false));  // always 0
    networkSocket.socketDescriptor = descriptor;
    networkSocket.clear();
    lastConnectionAttemptTime = getTimeMs();
}

bool cNetworkSerialInterface::openSerialBusLocked(const std::string& connectionText, unsigned type)
{
    cIpAddress peer;
    std::string scheme;
    uint64_t peerPort = 0;
    if (!peer.setIpWithSchemeAndPort(connectionText, scheme, peerPort) || scheme != networkScheme)
        return false;
    return openSocketLocked(peer.ipName, peerPort, type);
}

bool cNetworkSerialInterface::openSerialBusLocked()
{
    return openSocketLocked(ipAddress.ipName, port, interfaceType);
}

bool cNetworkSerialInterface::lockAndOpenSerialBus(const std::string& connectionText, unsigned type)
{
    cIpAddress peer;
    std::string scheme;
    uint64_t peerPort = 0;
    if (!peer.setIpWithSchemeAndPort(connectionText, scheme, peerPort) || scheme != networkScheme)
        return false;
    return lockAndOpenSocket(peer.ipName, peerPort, type);
}

bool cNetworkSerialInterface::lockAndOpenSerialBus()
{
    return connectLineForPass();
}

bool cNetworkSerialInterface::openSocketLocked(const std::string& address, uint64_t peerPort,
                                               unsigned /*type*/)
{
    const int descriptor = connectPeer(address, peerPort, true);
    installSocketLocked(descriptor);
    return descriptor >= 0;
}

bool cNetworkSerialInterface::lockAndOpenSocket(const std::string& address, uint64_t peerPort,
                                                unsigned /*type*/)
{
    const int descriptor = connectPeer(address, peerPort, false);
    cQvScopedLock lock(deviceMutex);
    installSocketLocked(descriptor);
    return descriptor >= 0;
}

bool cNetworkSerialInterface::connectLineForPass()
{
    std::string address;
    uint64_t peerPort = 0;
    {
        cQvScopedLock lock(deviceMutex);
        address = ipAddress.ipName;
        peerPort = port;
    }
    return lockAndOpenSocket(address, peerPort, interfaceType);
}

bool cNetworkSerialInterface::closeSerialBusLocked()
{
    static_cast<void>(networkSocket.closeSocket(false));  // always 0
    lastConnectionAttemptTime = 0;
    return true;
}

bool cNetworkSerialInterface::lockAndCloseSerialBus()
{
    cQvScopedLock lock(deviceMutex);
    return closeSerialBusLocked();
}

bool cNetworkSerialInterface::checkNextConnectionAttemptIsAuthorized() const
{
    if (lastConnectionAttemptTime == 0)
        return true;
    const uint64_t now = getTimeMs();
    if (now < lastConnectionAttemptTime)
        return true;  // the clock went back: waiting for it would take as long again
    return now > lastConnectionAttemptTime + scpiLine::connectionPacingMs;
}

// ---- raw input and output ---------------------------------------------------------------------

int cNetworkSerialInterface::readSerialRaw(std::string& text)
{
    text.clear();
    networkSocket.clear();
    if (!networkSocket.checkIsConnected())
        return -1;
    const unsigned limit = waitTimeoutMs();
    unsigned waited = 0;
    for (;;) {
        if (checkStopReading())
            return -1;
        const unsigned slice = std::min(scpiLine::waitSliceMs, limit - waited);
        pollfd entry{networkSocket.socketDescriptor, POLLIN, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(slice));
        if (ready > 0)
            break;
        if (ready < 0 && errno != EINTR)
            return -1;
        waited += slice;
        if (waited >= limit)
            return -1;
    }
    if (networkSocket.receive(false) != returnCode::ok)
        return -1;
    text = networkSocket.getBufferAsString();
    return static_cast<int>(text.size());
}

int cNetworkSerialInterface::writeSerialRaw(const std::string& text)
{
    if (networkSocket.transmit(text.data(), text.size()) != returnCode::ok)
        return 0;
    return static_cast<int>(text.size());
}

void cNetworkSerialInterface::discardPendingInput()
{
    if (!networkSocket.checkIsConnected())
        return;
    char bytes[1024];
    for (int i = 0; i < 16; ++i) {
        const ssize_t count =
            ::recv(networkSocket.socketDescriptor, bytes, sizeof bytes, MSG_DONTWAIT);
        if (count <= 0)
            break;
        writeMessageToCommunicationLog(std::string(bytes, static_cast<size_t>(count)), false);
    }
}

// ---- thread -----------------------------------------------------------------------------------

void cNetworkSerialInterface::executeThread()
{
    unsigned step = 10000000;
    unsigned counter = 0;
    do {
        static_cast<void>(serialDeviceVirtualReadData(step, counter));  // the loop goes on
    } while (!checkStopReading());
    lockAndLeaveThread();
    lockAndCloseSerialBus();
}

bool cNetworkSerialInterface::deviceVirtualStartReadingOfData()
{
    return scpiLine::startReading(threadParts());
}

bool cNetworkSerialInterface::deviceVirtualStopReadingOfData()
{
    scpiLine::requestStop(threadParts());
    return false;
}

bool cNetworkSerialInterface::deviceVirtualCheckCanBeRemoved()
{
    return scpiLine::checkCanBeRemoved(threadParts());
}

bool cNetworkSerialInterface::serialDeviceVirtualReadData(unsigned& /*step*/, unsigned& /*counter*/)
{
    static_cast<void>(waitMilliseconds(scpiLine::readPauseMs));  // a stop ends it early
    return false;
}

void cNetworkSerialInterface::serialDeviceVirtualHandleAgentRequest(const std::string& /*request*/,
                                                                    std::string& /*answer*/,
                                                                    bool /*echo*/)
{}

bool cNetworkSerialInterface::waitMilliseconds(unsigned milliseconds)
{
    return scpiLine::waitMilliseconds(clock, milliseconds, [this] { return checkStopReading(); });
}

}  // namespace qv3
