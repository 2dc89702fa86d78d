// The CAN bus devices: a device of the device list that owns one CAN adapter and one
// reading thread, one class per adapter kind (SocketCAN, network gateway, serial adapter,
// PEAK USB, PEAK basic library); device layer, CAN driver. They know nothing of the
// power-supply protocol: the driver cRuvexMcbDevice<Bus> (mcb_device.h) supplies the pass.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/logging/qv_logger.h"
#include "base/threads/qv_thread.h"
#include "control/transports/can_communication_error_type.h"
#include "control/transports/can_frame.h"
#include "control/core/device.h"
#include "control/transports/mcb_can_frame.h"
#include "control/transports/network_can_device.h"
#include "control/transports/peak_usb_can_device.h"
#include "control/transports/serial_can_device.h"
#include "control/transports/socket_can_device.h"

namespace qv3
{

namespace canBusDevice
{

// The adapter kind of a bus device, in the order in which the driver tests a device's
// interface type after a log-on (cRuvexMcbDevice::defineInterfaceTypeAfterLogOn).
enum bus_kind : unsigned
{
    bus_network,
    bus_serial,
    bus_peak_usb,
    bus_peak_basic,
    bus_socket_can,
};

// The pass counter `first` the reading loop starts every run with.
constexpr unsigned firstPassCounter = 10000000;

// "network gateway", "serial adapter", "PEAK USB", "PEAK basic", "SocketCAN".
std::string getBusKindAsString(bus_kind kind);

}  // namespace canBusDevice

// The common part of the five bus devices: the stop flag, the reading loop and the start,
// stop and removal operations.
//
// The reading loop (executeThread) runs a pass (canDeviceVirtualReadData), pauses where
// the kind needs it, and ends once the stop flag, read under the device mutex, is set: a
// pass always runs at least once and a stop takes effect after the running pass. It then
// leaves the thread (lockAndLeaveThread: log-out, live-data section closed, links
// dropped) and closes the adapter.
//
// Threads: every blocking call of a pass is bounded (port waits, the adapter's line read,
// the USB transfer time-out), so a stopped loop ends soon. Stopping sets the flag under
// the device mutex and calls requestThreadStop(); nothing ever cancels the run. The
// destructor of the most derived class (the driver, or a bus device used alone) stops
// and joins the thread before anything the loop uses goes; each bus kind's destructor
// does the same, which is then a no-op.
class cCanBusDevice : public cDevice, public cQvThread
{
public:
    ~cCanBusDevice() override;

    // ---- operations of cDevice ---------------------------------------------------------
    // A running thread: nothing, true. Otherwise logs "Monitoring starts." (level 1,
    // takes the device mutex), clears the stop flag and starts the thread (a finished
    // run is joined first). False, with an error message, when the platform refuses the
    // thread.
    bool deviceVirtualStartReadingOfData() override;
    // Sets the stop flag (under the device mutex) and asks the thread to stop; does not
    // wait. False.
    bool deviceVirtualStopReadingOfData() override;
    // Stops reading and waits at most 100 ms (1000 ms for the PEAK kinds) for the thread
    // to end; true when no run is going any more (also when none was started), false while
    // the thread still runs. The device list asks again on a later tick.
    bool deviceVirtualCheckCanBeRemoved() override;

    // ---- the reading thread ------------------------------------------------------------
    void executeThread() override;
    // One reading pass, called by the loop without the device mutex. The bus device's own
    // pass does nothing: false. The counters start at 10000000 and 0 and keep their values
    // from pass to pass.
    virtual bool canDeviceVirtualReadData(unsigned& first, unsigned& second);
    // The emulated module's handlers (cRuvexMcbDevice); here they do nothing: false.
    virtual bool canDeviceVirtualHandleAgentRequest(const cRuvexMcbCanFrame& request,
                                                    std::vector<cRuvexMcbCanFrame>& replies,
                                                    vcu::can_communication_error_type& error);
    virtual bool canDeviceVirtualHandleAgentRequest(std::vector<cRuvexMcbCanFrame>& replies,
                                                    vcu::can_communication_error_type& error);

    // Sets the stop flag under the device mutex and raises the thread's stop request
    // (call without the device mutex).
    void stopReadingThread();
    // stopReadingThread, then waits for the run to end (joinThread). For destructors.
    void stopAndJoinReadingThread();
    bool lockAndGetFlagStop();

    // ---- the adapter (its owner uses it from one thread at a time) ----------------------
    // Opens the adapter again with the settings stored in the device.
    virtual bool openCanBus() = 0;
    virtual void closeCanBus() = 0;
    virtual bool checkCanBusIsOpen() const = 0;
    // One frame on the bus; false when the adapter refused it or is closed.
    virtual bool writeCanFrame(const cCanFrame& frame) = 0;
    // Empties `frames` and appends what one bounded read of the adapter delivered; true
    // when a frame arrived.
    virtual bool readCanFrames(std::vector<cCanFrame>& frames) = 0;

protected:
    cCanBusDevice(cVcuCurveData* curveData, cVcuVirtual* callBack);
    // The device part (without its mutex) and the stop flag; the thread object starts as
    // new. Only while the source runs no thread.
    cCanBusDevice(const cCanBusDevice& other);
    // The device part and the stop flag; the thread object stays as it is.
    cCanBusDevice& operator=(const cCanBusDevice& other);

    // After each pass: the serial and network kinds pause 1 ms; every kind pauses 1 ms
    // while its bus is not open, so that a bus that does not open never spins the loop.
    virtual bool canBusVirtualPausesAfterEveryPass() const { return false; }
    // The closing at the end of the loop.
    virtual void canBusVirtualCloseAfterLoop() { closeCanBus(); }
    // How long deviceVirtualCheckCanBeRemoved waits for the thread.
    virtual unsigned canBusVirtualRemovalWaitMs() const { return 100; }

    bool flagStop = false;  // guarded by deviceMutex
};

// A Linux SocketCAN interface (interface types 300, 304), opened by name: a reading and
// a writing socket on the same interface, so the system's own frames are never read back.
class cSocketCanBusDevice : public cCanBusDevice
{
public:
    static constexpr canBusDevice::bus_kind kBusKind = canBusDevice::bus_socket_can;

    cSocketCanBusDevice(cVcuCurveData* curveData, cVcuVirtual* callBack);
    cSocketCanBusDevice(const cSocketCanBusDevice&) = delete;
    cSocketCanBusDevice& operator=(const cSocketCanBusDevice&) = delete;
    ~cSocketCanBusDevice() override;

    // Closes the bus, opens the reading then the writing socket on the interface; when
    // both opened stores the name as port name, true; otherwise closes both again, false.
    // Call without the device mutex.
    bool openCanBus(const std::string& interfaceName);
    bool openCanBus() override;
    // Takes the device mutex and closes both sockets: call without it.
    void closeCanBus() override;
    bool checkCanBusIsOpen() const override;
    bool writeCanFrame(const cCanFrame& frame) override;
    bool readCanFrames(std::vector<cCanFrame>& frames) override;

    cSocketCanDevice readSocket;
    cSocketCanDevice writeSocket;
};

// A network CAN gateway over UDP (interface types 305, 306). The reading endpoint is bound
// to the second port (the gateway sends there) and waits at most 100 ms for a datagram;
// the writing endpoint is bound to the first port and sends to the device's address at
// the first port (the gateway's receiving port).
class cNetworkCanBusDevice : public cCanBusDevice
{
public:
    static constexpr canBusDevice::bus_kind kBusKind = canBusDevice::bus_network;
    static constexpr unsigned kReadWaitMicroseconds = 100000;

    cNetworkCanBusDevice(cVcuCurveData* curveData, cVcuVirtual* callBack);
    // Copies the device part, the stop flag and both endpoints with their settings (an
    // open endpoint's copy holds a duplicate of its socket); the thread starts as new.
    // Only while the source runs no thread.
    cNetworkCanBusDevice(const cNetworkCanBusDevice& other);
    cNetworkCanBusDevice& operator=(const cNetworkCanBusDevice& other);
    ~cNetworkCanBusDevice() override;

    // Closes the bus, opens the reading endpoint on the second port and the writing one on
    // the first (UDP, address reuse). When both opened: the reading wait becomes 100 ms,
    // the address (dotted IPv4), both ports and the interface type are stored, the
    // community is cleared, true. Otherwise both are closed again, false. Status and
    // update counters stay. Call without the device mutex.
    bool openCanBus(const std::string& address, unsigned gatewayPort, unsigned replyPort,
                    unsigned type);
    // Opens both endpoints again with the stored address and ports; changes no setting of
    // the device.
    bool openCanBus() override;
    // Takes the device mutex and closes both endpoints: call without it.
    void closeCanBus() override;
    bool checkCanBusIsOpen() const override;
    bool writeCanFrame(const cCanFrame& frame) override;
    bool readCanFrames(std::vector<cCanFrame>& frames) override;

    cNetworkCanDevice& readEndpoint() { return *readingEndpoint; }
    cNetworkCanDevice& writeEndpoint() { return *writingEndpoint; }

protected:
    bool canBusVirtualPausesAfterEveryPass() const override { return true; }

private:
    bool openEndpoints(const std::string& address, unsigned gatewayPort, unsigned replyPort);
    void closeEndpoints();

    std::unique_ptr<cNetworkCanDevice> readingEndpoint;
    std::unique_ptr<cNetworkCanDevice> writingEndpoint;
};

// A CAN adapter on a serial line (interface types 307 to 311) at the bit rate of the
// interface type.
class cSerialCanBusDevice : public cCanBusDevice
{
public:
    static constexpr canBusDevice::bus_kind kBusKind = canBusDevice::bus_serial;

    cSerialCanBusDevice(cVcuCurveData* curveData, cVcuVirtual* callBack);
    cSerialCanBusDevice(const cSerialCanBusDevice&) = delete;
    cSerialCanBusDevice& operator=(const cSerialCanBusDevice&) = delete;
    ~cSerialCanBusDevice() override;

    // Stores the port name and opens the adapter there at the bit rate of `type`; the
    // adapter's answer.
    bool openCanBus(const std::string& line, unsigned type);
    bool openCanBus() override;
    // Closes the adapter (without the device mutex).
    void closeCanBus() override;
    bool checkCanBusIsOpen() const override;
    bool writeCanFrame(const cCanFrame& frame) override;
    bool readCanFrames(std::vector<cCanFrame>& frames) override;

    cSerialCanDevice adapter;

protected:
    bool canBusVirtualPausesAfterEveryPass() const override { return true; }
};

// A PEAK PCAN-USB adapter (interface types 312 to 316) at the bit rate of the interface
// type. Its failed transfers are logged through the adapter's logger.
class cPeakUsbCanBusDevice : public cCanBusDevice
{
public:
    static constexpr canBusDevice::bus_kind kBusKind = canBusDevice::bus_peak_usb;
    // Given to the adapter before it is closed.
    static constexpr unsigned kCloseDelayMs = 100;

    cPeakUsbCanBusDevice(cVcuCurveData* curveData, cVcuVirtual* callBack);
    cPeakUsbCanBusDevice(const cPeakUsbCanBusDevice&) = delete;
    cPeakUsbCanBusDevice& operator=(const cPeakUsbCanBusDevice&) = delete;
    // After the join: an adapter still open gets its 100 ms and is closed.
    ~cPeakUsbCanBusDevice() override;

    bool openCanBus(const std::string& adapterName, unsigned type);
    bool openCanBus() override;
    // An open adapter: waits 100 ms, then closes it.
    void closeCanBus() override;
    bool checkCanBusIsOpen() const override;
    bool writeCanFrame(const cCanFrame& frame) override;
    bool readCanFrames(std::vector<cCanFrame>& frames) override;

    cPeakUsbCanDevice adapter;

protected:
    unsigned canBusVirtualRemovalWaitMs() const override { return 1000; }
};

// A PEAK adapter through the vendor's basic library, which the system does not include:
// the bus never opens (interface types 317 to 321).
class cPeakBasicCanBusDevice : public cCanBusDevice
{
public:
    static constexpr canBusDevice::bus_kind kBusKind = canBusDevice::bus_peak_basic;

    cPeakBasicCanBusDevice(cVcuCurveData* curveData, cVcuVirtual* callBack);
    cPeakBasicCanBusDevice(const cPeakBasicCanBusDevice&) = delete;
    cPeakBasicCanBusDevice& operator=(const cPeakBasicCanBusDevice&) = delete;
    ~cPeakBasicCanBusDevice() override;

    // Stores the port name; false, nothing is opened.
    bool openCanBus(const std::string& name, unsigned type);
    bool openCanBus() override;
    void closeCanBus() override {}
    bool checkCanBusIsOpen() const override { return false; }
    bool writeCanFrame(const cCanFrame&) override { return false; }
    bool readCanFrames(std::vector<cCanFrame>& frames) override;

    // The library's messages would arrive here.
    cQvLogger messageLogger;

protected:
    unsigned canBusVirtualRemovalWaitMs() const override { return 1000; }
};

}  // namespace qv3
