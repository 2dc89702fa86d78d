// qv3::cSerialBusInterface: the serial-port line of the SCPI driver (interface types 46
// to 49, connection text "serial:" and the port): the port, the reading thread and the
// raw input and output the driver runs its exchanges on. Device layer, SCPI driver.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "base/threads/qv_thread.h"
#include "control/core/device.h"
#include "control/drivers/serial/scpi_line.h"
#include "control/transports/serial_port_device.h"

namespace qv3
{

// Threads: the reading thread (or the discovery thread probing with an object of its
// own) is the only user of the port; raw reads and writes run without the device mutex.
// The GUI thread only starts, stops and removes. The open (instant on a serial port) runs
// under the device mutex. Never cancels its thread.
class cSerialBusInterface : public cDevice, public cQvThread
{
public:
    // An unopened port, no failed queries, cleared device part, stop flag false.
    cSerialBusInterface(cVcuCurveData* curveData, cVcuVirtual* callBack);
    cSerialBusInterface(const cSerialBusInterface&) = delete;
    cSerialBusInterface& operator=(const cSerialBusInterface&) = delete;
    // Stops the reading thread and waits for it, then closes the port.
    ~cSerialBusInterface() override;

    // cDevice::clear, stop flag false.
    void clear();

    // ---- opening and closing -----------------------------------------------------------
    // Stores the port name (also when the open fails), opens the port and sets it up at
    // 9600 baud, 8N1, raw. A failure logs "Failed to open serial port <port>." (crate, 2)
    // and, when the user may not use the device file, the group hint (crate, 4); a port
    // that opens but refuses the set-up is closed again. The interface type is not used.
    bool openSerialBusLocked(const std::string& port, unsigned interfaceType);
    bool openSerialBusLocked();
    bool lockAndOpenSerialBus(const std::string& port, unsigned interfaceType);
    bool lockAndOpenSerialBus();
    // Closes the port; true.
    bool closeSerialBusLocked();
    bool lockAndCloseSerialBus();

    // ---- what the SCPI driver asks of its line (the line's owner only) -----------------
    bool checkLineIsOpen() const { return serialPort.checkSerialPortIsOpen(); }
    // A serial port may always be tried again (the driver's pause is the only spacing).
    bool checkConnectionAttemptAllowed() const { return true; }
    // The driver's connection step: lockAndOpenSerialBus().
    bool connectLineForPass() { return lockAndOpenSerialBus(); }
    // One non-blocking read of what is waiting (readFromFd): the count, 0 or -1.
    int readLineRaw(std::string& text) { return serialPort.readFromFd(text); }
    // One write (writeToFd): the count written or -1.
    int writeLineRaw(const std::string& text) { return serialPort.writeToFd(text); }
    // Drops what waits unread (bounded: a flooding peer cannot hold the thread here).
    void discardPendingInput();

    // ---- thread ------------------------------------------------------------------------
    // Passes until the stop flag is set, then leaves the thread and closes the port.
    void executeThread() override;
    // See scpiLine::startReading: a start after a stop runs again. True unless the
    // platform refuses the thread.
    bool deviceVirtualStartReadingOfData() override;
    // Sets the stop flag under the device mutex; false. Does not wait.
    bool deviceVirtualStopReadingOfData() override;
    // True when no run is going; otherwise stops it, waits up to 100 ms and answers
    // whether it ended.
    bool deviceVirtualCheckCanBeRemoved() override;
    // One reading pass; the line's own waits 10 ms and answers false.
    virtual bool serialDeviceVirtualReadData(unsigned& step, unsigned& counter);
    // The emulated-instrument hook; empty here.
    virtual void serialDeviceVirtualHandleAgentRequest(const std::string& request,
                                                       std::string& answer, bool echo);

    // ---- clock and waits ---------------------------------------------------------------
    // Replaces the clock (null: the monotonic clock); only while no thread of it runs.
    void setTimeSource(scpiLine::timeSource source) { clock = std::move(source); }
    uint64_t getTimeMs() const { return clock ? clock() : scpiLine::monotonicMilliseconds(); }
    bool checkStopReading() { return scpiLine::checkStopRequested(threadParts()); }
    // False when stopped before the time passed.
    bool waitMilliseconds(unsigned milliseconds);

    bool flagStopThread = false;    // guarded by deviceMutex
    uint32_t failedQueryCount = 0;  // failed queries in a row (the line's owner)
    cSerialPortDevice serialPort;

protected:
    scpiLine::cThreadParts threadParts() { return {*this, *this, flagStopThread}; }
    // Stops and joins the reading thread; the destructor of every driver calls it first.
    void stopAndJoinThread() { scpiLine::stopAndJoin(threadParts()); }

private:
    scpiLine::timeSource clock;
};

}  // namespace qv3
