// qv3::cSerialScan: the thread that lists the machine's serial ports and probes one or all
// of them for power-supply modules; device discovery.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "control/core/device_interface_type.h"
#include "control/discovery/scan_thread.h"
#include "control/drivers/serial/serial_device.h"
#include "control/transports/serial_port_device.h"

class cVcuVirtual;

namespace qv3
{

// Each probe opens its port for exclusive use and leaves ports alone that a lock file
// gives to a running process.
// Reports (request number 0): 16 progress, 14 messages (text, empty text, severity),
// 258 a device was found (sent while `mutex` is held), 259 the scan ended, 260 the port
// list is ready (from createListOfAvailableSerialPorts, on the caller's thread).
// `mutex` guards the flags, the found devices, `portToScan` and `expectedInterfaceType`;
// the page writes `serialPortsInUse` and `flagOptionScpiIsAvailable` only while no scan runs.
class cSerialScan : public cScanThread
{
public:
    explicit cSerialScan(cVcuVirtual& callBack);
    // Interrupts, stops the running probe's waits and waits for the thread.
    ~cSerialScan() override;
    cSerialScan(const cSerialScan&) = delete;
    cSerialScan& operator=(const cSerialScan&) = delete;

    // Joins a previous run, clears, and probes `port` (empty: every candidate port).
    bool scan(const std::string& port);
    bool scan();
    // What the destructor does, for owners that stop the scan before.
    void stop() { stopScanThread(); }
    void getSucceeded(std::vector<cSerialDevice>& devices);
    bool getAvailableSerialPorts(std::vector<std::string>& ports);
    // No lock: the callers hold it or run before the thread.
    void clear();
    void createListOfAvailableSerialPorts();
    // The device folder + the name of every entry of the tty folder whose device driver
    // link exists.
    void getCandidates(std::vector<std::string>& ports) const;
    // The current error number in decimal, " - " and the system's text.
    static std::string getErrorMessageAndCode();
    // The probe results that count as found modules: 19 to 23, 40 to 45, 151, 500.
    static bool checkIsAcceptedModuleType(unsigned type);
    void executeThread() override;

    cVcuVirtual& callBack;
    std::vector<cSerialDevice> succeededDevices;
    std::vector<std::string> availableSerialPorts;
    std::set<std::string> serialPortsInUse;
    std::string portToScan;
    vcu::device_interface_type expectedInterfaceType = vcu::interface_none;
    bool flagOptionScpiIsAvailable = true;
    // The kernel's tty folder and the folder of the device nodes (tests list folders of
    // their own).
    std::string sysfsRoot = "/sys/class/tty/";
    std::string deviceFolder = "/dev/";
    // Where other programs leave their serial-port lock files ("LCK..name"); a port such a
    // file gives to a running process is not probed.
    std::vector<std::string> lockFolders = cSerialPortDeviceScan::defaultLockFolders();

private:
    void scanImpl();
};

}  // namespace qv3
