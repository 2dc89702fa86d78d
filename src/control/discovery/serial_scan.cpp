// Serial port scan.

#include "control/discovery/serial_scan.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/threads/qv_scoped_lock.h"
#include "control/discovery/scan_reports.h"
#include "control/transports/serial_port_device.h"

namespace qv3
{

cSerialScan::cSerialScan(cVcuVirtual& owner) : callBack(owner)
{
    clear();
}

cSerialScan::~cSerialScan()
{
    stopScanThread();
}

bool cSerialScan::scan(const std::string& port)
{
    return startScanThread([&] {
        clear();
        portToScan = port;
    });
}

bool cSerialScan::scan()
{
    return scan(std::string());
}

void cSerialScan::getSucceeded(std::vector<cSerialDevice>& devices)
{
    cQvScopedLock lock(mutex);
    devices.clear();  // the devices are copied, never assigned (they own ports)
    for (const cSerialDevice& device : succeededDevices)
        devices.emplace_back(device);
    succeededDevices.clear();
}

bool cSerialScan::getAvailableSerialPorts(std::vector<std::string>& ports)
{
    ports = availableSerialPorts;
    return true;
}

void cSerialScan::clear()
{
    succeededDevices.clear();
    flagInterrupted = false;
    flagCompleted = false;
    flagRunning = false;
    portToScan.clear();
}

void cSerialScan::createListOfAvailableSerialPorts()
{
    availableSerialPorts.clear();
    cSerialPortDeviceScan::getAvailableSerialPorts(availableSerialPorts, serialPortsInUse,
                                                   sysfsRoot, deviceFolder);
    scanReports::sendCode(callBack, vcu::action_serial_port_list_ready);
}

void cSerialScan::getCandidates(std::vector<std::string>& ports) const
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(sysfsRoot, error))
        return;
    for (const fs::directory_entry& entry : fs::directory_iterator(sysfsRoot, error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        std::error_code linkError;
        if (fs::exists(entry.path() / "device" / "driver", linkError))
            ports.push_back(deviceFolder + name);
    }
}

std::string cSerialScan::getErrorMessageAndCode()
{
    const int number = errno;
    return std::to_string(number) + " - " + std::strerror(number);
}

bool cSerialScan::checkIsAcceptedModuleType(unsigned type)
{
    return (type >= 19 && type <= 23) || (type >= 40 && type <= 45) || type == 151 || type == 500;
}

void cSerialScan::executeThread()
{
    scanImpl();
}

void cSerialScan::scanImpl()
{
    std::vector<std::string> ports;
    unsigned expected = vcu::interface_none;
    {
        cQvScopedLock lock(mutex);
        if (!portToScan.empty())
            ports.push_back(portToScan);
        expected = expectedInterfaceType;
    }
    if (ports.empty())
        getCandidates(ports);
    scanReports::sendProgress(callBack, "Starting serial port scan.", 0);
    const size_t n = ports.size();
    for (size_t i = 0; i < n; ++i) {
        const std::string& port = ports[i];
        if (serialPortsInUse.count(port) == 0) {
            long lockHolder = 0;
            const int descriptor =
                cSerialPortDeviceScan::openForProbe(port, lockFolders, lockHolder);
            if (descriptor <= 0) {
                scanReports::sendOpenFailure(callBack, port, errno, lockHolder);
            } else {
                scanReports::sendProgress(callBack,
                                          "Scanning serial port " + port + " (" +
                                              std::to_string(i + 1) + "/" + std::to_string(n) + ")",
                                          static_cast<int64_t>(i * 100 / n));
                cSerialDevice probe(nullptr, &callBack);
                probe.setFlagOptionScpiIsAvailable(flagOptionScpiIsAvailable);
                setActiveProbe(&probe);
                const unsigned found = probe.getModuleType(descriptor, expected);
                setActiveProbe(nullptr);
                probe.portName = port;
                {
                    cQvScopedLock deviceLock(probe.deviceMutex);
                    cSerialPortDeviceScan::releaseExclusiveUse(probe.fileDescriptor);
                }
                probe.closeFileDesciptor();
                if (checkIsAcceptedModuleType(found)) {
                    {
                        cQvScopedLock deviceLock(probe.deviceMutex);
                        probe.flagIdentified = true;
                    }
                    cQvScopedLock lock(mutex);
                    succeededDevices.push_back(probe);
                    scanReports::sendCode(callBack, vcu::action_scan_device_found);
                }
            }
        }
        if (checkInterrupted())
            break;
    }
    markCompleted();
    scanReports::sendCode(callBack, vcu::action_scan_ended);
}

}  // namespace qv3
