// The SCPI driver's serial-port line: opening at 9600 baud, closing, the reading thread.
#include "control/drivers/serial/scpi_serial_bus_interface.h"

#include <termios.h>

#include "base/threads/qv_scoped_lock.h"

namespace qv3
{

cSerialBusInterface::cSerialBusInterface(cVcuCurveData* curveDataOwner,
                                         cVcuVirtual* callBackReceiver)
    : cDevice(curveDataOwner, callBackReceiver), cQvThread("scpi serial line")
{
    clear();
}

cSerialBusInterface::~cSerialBusInterface()
{
    stopAndJoinThread();
    cQvScopedLock lock(deviceMutex);
    serialPort.closeSerial();
}

void cSerialBusInterface::clear()
{
    cDevice::clear();
    flagStopThread = false;
}

// ---- opening and closing --------------------------------------------------------------------

bool cSerialBusInterface::openSerialBusLocked(const std::string& port, unsigned /*type*/)
{
    portName = port;
    return openSerialBusLocked();
}

bool cSerialBusInterface::openSerialBusLocked()
{
    if (serialPort.openSerial(portName)) {
        if (serialPort.initSerial(B9600))
            return true;
        // Not a terminal, or settings refused: closed again, so that the next pass
        // tries anew instead of talking to a line that was never set up.
        serialPort.closeSerial();
    }
    logCrateMessageLocked(2, "Failed to open serial port " + portName + ".");
    std::string group;
    if (!cSerialPortDevice::checkIfGroupPermissionsAreSet(portName, group)) {
        logCrateMessageLocked(4, "Try to add the current user to the group \"" + group +
                                     "\" and relog. You can also run this software as root.");
    }
    return false;
}

bool cSerialBusInterface::lockAndOpenSerialBus(const std::string& port, unsigned type)
{
    cQvScopedLock lock(deviceMutex);
    return openSerialBusLocked(port, type);
}

bool cSerialBusInterface::lockAndOpenSerialBus()
{
    cQvScopedLock lock(deviceMutex);
    return openSerialBusLocked();
}

bool cSerialBusInterface::closeSerialBusLocked()
{
    serialPort.closeSerial();
    return true;
}

bool cSerialBusInterface::lockAndCloseSerialBus()
{
    cQvScopedLock lock(deviceMutex);
    return closeSerialBusLocked();
}

void cSerialBusInterface::discardPendingInput()
{
    for (int i = 0; i < 16; ++i) {
        std::string chunk;
        if (serialPort.readFromFd(chunk) <= 0)
            break;
        writeMessageToCommunicationLog(chunk, false);
    }
}

// ---- thread -----------------------------------------------------------------------------------

void cSerialBusInterface::executeThread()
{
    unsigned step = 10000000;
    unsigned counter = 0;
    do {
        static_cast<void>(serialDeviceVirtualReadData(step, counter));  // the loop goes on
    } while (!checkStopReading());
    lockAndLeaveThread();
    lockAndCloseSerialBus();
}

bool cSerialBusInterface::deviceVirtualStartReadingOfData()
{
    return scpiLine::startReading(threadParts());
}

bool cSerialBusInterface::deviceVirtualStopReadingOfData()
{
    scpiLine::requestStop(threadParts());
    return false;
}

bool cSerialBusInterface::deviceVirtualCheckCanBeRemoved()
{
    return scpiLine::checkCanBeRemoved(threadParts());
}

bool cSerialBusInterface::serialDeviceVirtualReadData(unsigned& /*step*/, unsigned& /*counter*/)
{
    static_cast<void>(waitMilliseconds(scpiLine::readPauseMs));  // a stop ends it early
    return false;
}

void cSerialBusInterface::serialDeviceVirtualHandleAgentRequest(const std::string& /*request*/,
                                                                std::string& /*answer*/,
                                                                bool /*echo*/)
{}

bool cSerialBusInterface::waitMilliseconds(unsigned milliseconds)
{
    return scpiLine::waitMilliseconds(clock, milliseconds, [this] { return checkStopReading(); });
}

}  // namespace qv3
