// qv3::cDeviceScan: the thread behind the connection-type scanner page: lists the ports of
// one connection kind (serial ports, USB crates, CAN adapters, SocketCAN interfaces) and
// probes one or all of them, or the addresses of a network SCPI text; device discovery.
#pragma once

#include <string>
#include <vector>

#include "base/logging/qv_logger_call_back.h"
#include "control/core/device.h"
#include "control/core/device_interface_type.h"
#include "control/discovery/scan_thread.h"
#include "control/transports/serial_port_device.h"

class cVcuVirtual;

namespace qv3
{

namespace deviceScan
{
// The connection kinds, chosen by the expected interface type.
enum scan_kind_type : unsigned
{
    kind_none,
    kind_scpi_serial,   // 46 to 49
    kind_serial,        // 18 to 23, 28 to 45, 100 to 131, 151, 500
    kind_serial_can,    // 307 to 311
    kind_peak_usb,      // 312 to 316
    kind_peak_basic,    // 317 to 321
    kind_usb_crate,     // 50 to 53
    kind_socket_can,    // 300, 304
    kind_network_scpi,  // 70 to 72
};
scan_kind_type getScanKind(unsigned expectedInterfaceType);
// A probe result that counts as a found device: a type of one of the kinds.
bool checkIsFoundType(unsigned type);
}  // namespace deviceScan

// Reports (request number 0): 13 log messages (as a logger receiver), 16 progress, 258 a
// record was found (sent while `mutex` is held), 259 the scan ended. `mutex` guards the
// flags, the found records, the port list, `portToScan` and `expectedInterfaceType`.
// The serial module families are probed with the serial port scan's probe. Every serial
// probe (serial modules, SCPI over a serial line, serial CAN adapters) opens its port for
// exclusive use and leaves ports alone that a lock file gives to a running process; a port
// that does not open is reported as the serial port scan does (14, severities 2 and 4).
class cDeviceScan : public cScanThread, public cQvLoggerCallBack
{
public:
    explicit cDeviceScan(cVcuVirtual& callBack);
    // Interrupts, stops the probe's waits and waits for the thread.
    ~cDeviceScan() override;
    cDeviceScan(const cDeviceScan&) = delete;
    cDeviceScan& operator=(const cDeviceScan&) = delete;

    bool scan(const std::string& port);
    bool scan();
    void getSucceeded(std::vector<cDevice>& devices);
    bool getAvailableSerialPorts(std::vector<std::string>& ports);
    // Lists the ports of the current kind on the caller's thread (no report).
    void createListOfAvailableSerialPorts();
    void clear();
    static bool checkPeakBasicCanIsAvailable() { return false; }
    void loggerCallBackVirtualLogMessage(unsigned level, const std::string& text) override;
    void executeThread() override;

    cVcuVirtual& callBack;
    std::vector<cDevice> succeededDevices;
    std::vector<std::string> availableSerialPorts;
    std::string portToScan;
    vcu::device_interface_type expectedInterfaceType = vcu::interface_none;
    // Where ports are listed (tests list folders of their own).
    std::string serialSysfsRoot = "/sys/class/tty/";
    std::string serialDeviceFolder = "/dev/";
    std::string canSysfsRoot = "/sys/class/net/";
    // Where other programs leave their serial-port lock files ("LCK..name"); a port such a
    // file gives to a running process is not probed. Written only while no scan runs.
    std::vector<std::string> lockFolders = cSerialPortDeviceScan::defaultLockFolders();

private:
    void scanImpl();
    // The kind's probe on one port; the found type and the probe's device part.
    unsigned probePort(deviceScan::scan_kind_type kind, const std::string& port, unsigned expected,
                       cDevice& result);
};

}  // namespace qv3
