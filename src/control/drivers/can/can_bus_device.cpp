// The CAN bus devices: reading loop, start and stop, and the adapters of the five kinds.
#include "control/drivers/can/can_bus_device.h"

#include <chrono>
#include <thread>

#include "base/threads/qv_scoped_lock.h"

namespace qv3
{

namespace canBusDevice
{

std::string getBusKindAsString(bus_kind kind)
{
    switch (kind) {
    case bus_network:
        return "network gateway";
    case bus_serial:
        return "serial adapter";
    case bus_peak_usb:
        return "PEAK USB";
    case bus_peak_basic:
        return "PEAK basic";
    case bus_socket_can:
        return "SocketCAN";
    }
    return "";
}

}  // namespace canBusDevice

namespace
{

void pauseMs(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace

// ---- common part ------------------------------------------------------------------------------

cCanBusDevice::cCanBusDevice(cVcuCurveData* curveData, cVcuVirtual* callBack)
    : cDevice(curveData, callBack), cQvThread("CAN bus")
{}

cCanBusDevice::cCanBusDevice(const cCanBusDevice& other)
    : cDevice(other), cQvThread(other), flagStop(other.flagStop)
{}

cCanBusDevice& cCanBusDevice::operator=(const cCanBusDevice& other)
{
    if (this != &other) {
        cDevice::operator=(other);
        flagStop = other.flagStop;
    }
    return *this;
}

cCanBusDevice::~cCanBusDevice()
{
    // The derived destructors have joined already; this covers a run that never got
    // further than the common part.
    stopAndJoinReadingThread();
}

bool cCanBusDevice::deviceVirtualStartReadingOfData()
{
    if (threadState.load() == qvThread::state_running)
        return true;
    lockAndLogCrateMessage(1, "Monitoring starts.");
    {
        cQvScopedLock lock(deviceMutex);
        flagStop = false;
    }
    if (!createThread()) {
        lockAndLogCrateMessage(3, "The reading thread could not be started.");
        return false;
    }
    return true;
}

bool cCanBusDevice::deviceVirtualStopReadingOfData()
{
    stopReadingThread();
    return false;
}

bool cCanBusDevice::deviceVirtualCheckCanBeRemoved()
{
    if (threadState.load() == qvThread::state_running)
        stopReadingThread();
    return tryJoinThread(canBusVirtualRemovalWaitMs());
}

void cCanBusDevice::stopReadingThread()
{
    {
        cQvScopedLock lock(deviceMutex);
        flagStop = true;
    }
    requestThreadStop();
}

void cCanBusDevice::stopAndJoinReadingThread()
{
    stopReadingThread();
    joinThread();
}

bool cCanBusDevice::lockAndGetFlagStop()
{
    cQvScopedLock lock(deviceMutex);
    return flagStop;
}

void cCanBusDevice::executeThread()
{
    unsigned first = canBusDevice::firstPassCounter;
    unsigned second = 0;
    do {
        static_cast<void>(canDeviceVirtualReadData(first, second));  // the loop goes on anyway
        if (canBusVirtualPausesAfterEveryPass() || !checkCanBusIsOpen())
            pauseMs(1);
    } while (!lockAndGetFlagStop());
    lockAndLeaveThread();
    canBusVirtualCloseAfterLoop();
}

bool cCanBusDevice::canDeviceVirtualReadData(unsigned&, unsigned&)
{
    return false;
}

bool cCanBusDevice::canDeviceVirtualHandleAgentRequest(const cRuvexMcbCanFrame&,
                                                       std::vector<cRuvexMcbCanFrame>&,
                                                       vcu::can_communication_error_type&)
{
    return false;
}

bool cCanBusDevice::canDeviceVirtualHandleAgentRequest(std::vector<cRuvexMcbCanFrame>&,
                                                       vcu::can_communication_error_type&)
{
    return false;
}

// ---- SocketCAN ------------------------------------------------------------------------------

cSocketCanBusDevice::cSocketCanBusDevice(cVcuCurveData* curveData, cVcuVirtual* callBack)
    : cCanBusDevice(curveData, callBack)
{}

cSocketCanBusDevice::~cSocketCanBusDevice()
{
    stopAndJoinReadingThread();
}

bool cSocketCanBusDevice::openCanBus(const std::string& interfaceName)
{
    closeCanBus();
    if (!readSocket.createSocket(interfaceName) || !writeSocket.createSocket(interfaceName)) {
        closeCanBus();
        return false;
    }
    portName = interfaceName;
    return true;
}

bool cSocketCanBusDevice::openCanBus()
{
    // A copy: openCanBus(name) stores the name it is given.
    const std::string name = portName;
    return openCanBus(name);
}

void cSocketCanBusDevice::closeCanBus()
{
    cQvScopedLock lock(deviceMutex);
    readSocket.closeSocket();
    writeSocket.closeSocket();
}

bool cSocketCanBusDevice::checkCanBusIsOpen() const
{
    return readSocket.checkIsOpen() && writeSocket.checkIsOpen();
}

bool cSocketCanBusDevice::writeCanFrame(const cCanFrame& frame)
{
    return writeSocket.writeCanRaw(frame);
}

bool cSocketCanBusDevice::readCanFrames(std::vector<cCanFrame>& frames)
{
    return readSocket.readCanRaw(frames);
}

// ---- network gateway --------------------------------------------------------------------------

cNetworkCanBusDevice::cNetworkCanBusDevice(cVcuCurveData* curveData, cVcuVirtual* callBack)
    : cCanBusDevice(curveData, callBack), readingEndpoint(std::make_unique<cNetworkCanDevice>()),
      writingEndpoint(std::make_unique<cNetworkCanDevice>())
{}

cNetworkCanBusDevice::cNetworkCanBusDevice(const cNetworkCanBusDevice& other)
    : cCanBusDevice(other),
      readingEndpoint(std::make_unique<cNetworkCanDevice>(*other.readingEndpoint)),
      writingEndpoint(std::make_unique<cNetworkCanDevice>(*other.writingEndpoint))
{}

cNetworkCanBusDevice& cNetworkCanBusDevice::operator=(const cNetworkCanBusDevice& other)
{
    if (this != &other) {
        cCanBusDevice::operator=(other);
        readingEndpoint = std::make_unique<cNetworkCanDevice>(*other.readingEndpoint);
        writingEndpoint = std::make_unique<cNetworkCanDevice>(*other.writingEndpoint);
    }
    return *this;
}

cNetworkCanBusDevice::~cNetworkCanBusDevice()
{
    stopAndJoinReadingThread();
}

bool cNetworkCanBusDevice::openEndpoints(const std::string& address, unsigned gatewayPort,
                                         unsigned replyPort)
{
    closeCanBus();
    if (!readingEndpoint->createSocket(static_cast<int>(replyPort), true) ||
        !writingEndpoint->createSocket(static_cast<int>(gatewayPort), true)) {
        closeCanBus();
        return false;
    }
    readingEndpoint->socketWrapper.selectTimeout = {0, kReadWaitMicroseconds};
    readingEndpoint->setGatewayAddress(address);
    writingEndpoint->setGatewayAddress(address);
    return true;
}

bool cNetworkCanBusDevice::openCanBus(const std::string& address, unsigned gatewayPort,
                                      unsigned replyPort, unsigned type)
{
    if (!openEndpoints(address, gatewayPort, replyPort))
        return false;
    community.clear();
    ipAddress = cIpAddress(address);
    port = gatewayPort;
    secondPort = replyPort;
    interfaceType = type;
    return true;
}

bool cNetworkCanBusDevice::openCanBus()
{
    return openEndpoints(ipAddress.ipName, port, secondPort);
}

void cNetworkCanBusDevice::closeCanBus()
{
    cQvScopedLock lock(deviceMutex);
    closeEndpoints();
}

void cNetworkCanBusDevice::closeEndpoints()
{
    static_cast<void>(readingEndpoint->socketWrapper.closeSocket(false));  // always ok
    static_cast<void>(writingEndpoint->socketWrapper.closeSocket(false));
}

bool cNetworkCanBusDevice::checkCanBusIsOpen() const
{
    return readingEndpoint->socketWrapper.checkIsConnected() &&
           writingEndpoint->socketWrapper.checkIsConnected();
}

bool cNetworkCanBusDevice::writeCanFrame(const cCanFrame& frame)
{
    return writingEndpoint->writeCanRaw(frame, ipAddress.ipName, static_cast<int>(port));
}

bool cNetworkCanBusDevice::readCanFrames(std::vector<cCanFrame>& frames)
{
    return readingEndpoint->readCanRaw(frames);
}

// ---- serial adapter ---------------------------------------------------------------------------

cSerialCanBusDevice::cSerialCanBusDevice(cVcuCurveData* curveData, cVcuVirtual* callBack)
    : cCanBusDevice(curveData, callBack)
{}

cSerialCanBusDevice::~cSerialCanBusDevice()
{
    stopAndJoinReadingThread();
}

bool cSerialCanBusDevice::openCanBus(const std::string& line, unsigned type)
{
    portName = line;
    return adapter.openCan(line, getCanBusBaudRate(type));
}

bool cSerialCanBusDevice::openCanBus()
{
    const std::string line = portName;
    return openCanBus(line, interfaceType);
}

void cSerialCanBusDevice::closeCanBus()
{
    adapter.closeCan();
}

bool cSerialCanBusDevice::checkCanBusIsOpen() const
{
    return adapter.getSerialPort().checkSerialPortIsOpen();
}

bool cSerialCanBusDevice::writeCanFrame(const cCanFrame& frame)
{
    return adapter.writeCanRaw(frame);
}

bool cSerialCanBusDevice::readCanFrames(std::vector<cCanFrame>& frames)
{
    frames.clear();
    return adapter.readCanRaw(frames);
}

// ---- PEAK USB ---------------------------------------------------------------------------------

cPeakUsbCanBusDevice::cPeakUsbCanBusDevice(cVcuCurveData* curveData, cVcuVirtual* callBack)
    : cCanBusDevice(curveData, callBack)
{}

cPeakUsbCanBusDevice::~cPeakUsbCanBusDevice()
{
    stopAndJoinReadingThread();
    closeCanBus();
}

bool cPeakUsbCanBusDevice::openCanBus(const std::string& adapterName, unsigned type)
{
    portName = adapterName;
    return adapter.openCan(adapterName, getCanBusBaudRate(type));
}

bool cPeakUsbCanBusDevice::openCanBus()
{
    const std::string name = portName;
    return openCanBus(name, interfaceType);
}

void cPeakUsbCanBusDevice::closeCanBus()
{
    if (!adapter.checkIsOpen())
        return;
    pauseMs(kCloseDelayMs);
    adapter.closeCan();
}

bool cPeakUsbCanBusDevice::checkCanBusIsOpen() const
{
    return adapter.checkIsOpen();
}

bool cPeakUsbCanBusDevice::writeCanFrame(const cCanFrame& frame)
{
    return adapter.writeCanRaw(frame);
}

bool cPeakUsbCanBusDevice::readCanFrames(std::vector<cCanFrame>& frames)
{
    return adapter.readCanRaw(frames) && !frames.empty();
}

// ---- PEAK basic -------------------------------------------------------------------------------

cPeakBasicCanBusDevice::cPeakBasicCanBusDevice(cVcuCurveData* curveData, cVcuVirtual* callBack)
    : cCanBusDevice(curveData, callBack)
{}

cPeakBasicCanBusDevice::~cPeakBasicCanBusDevice()
{
    stopAndJoinReadingThread();
}

bool cPeakBasicCanBusDevice::openCanBus(const std::string& name, unsigned)
{
    portName = name;
    return false;
}

bool cPeakBasicCanBusDevice::openCanBus()
{
    return false;
}

bool cPeakBasicCanBusDevice::readCanFrames(std::vector<cCanFrame>& frames)
{
    frames.clear();
    return false;
}

}  // namespace qv3
