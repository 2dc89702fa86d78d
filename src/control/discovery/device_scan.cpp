// Combined device scan.

#include "control/discovery/device_scan.h"

#include <cerrno>
#include <memory>

#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/can/can_bus_device.h"
#include "control/transports/ip_address.h"
#include "control/drivers/can/mcb_device.h"
#include "control/discovery/scan_reports.h"
#include "control/drivers/serial/scpi_device.h"
#include "control/drivers/serial/serial_device.h"
#include "control/transports/serial_port_device.h"
#include "control/drivers/snmp/serial_snmp_tesmar_crate.h"
#include "control/transports/socket_can_device.h"
#include "control/transports/usb_device.h"
#include "control/transports/usb_device_scan.h"

namespace qv3
{

namespace
{

struct cKindTexts
{
    const char* startText;
    const char* portPrefix;
    bool quoted;
};

cKindTexts kindTexts(deviceScan::scan_kind_type kind)
{
    switch (kind) {
    case deviceScan::kind_scpi_serial:
        return {"Starting serial port scan.", "Scanning serial port ", true};
    case deviceScan::kind_serial:
        return {"Starting serial port scan.", "Scanning serial port ", false};
    case deviceScan::kind_serial_can:
        return {"Starting serial can adapter scan.", "Scanning serial port ", false};
    case deviceScan::kind_peak_usb:
        return {"Starting usb adapter scan.", "Scanning usb adapter ", true};
    case deviceScan::kind_peak_basic:
        return {"Starting Peak usb adapter scan.", "Scanning Peak adapter ", true};
    case deviceScan::kind_usb_crate:
        return {"Starting Tesmar TMC usb scan.", "Scanning Tesmar TMC usb port ", true};
    case deviceScan::kind_socket_can:
        return {"Starting socket can port scan.", "Scanning socket can port ", true};
    case deviceScan::kind_network_scpi:
        return {"Starting network port scan.", "Scanning SCPI network port ", true};
    default:
        return {nullptr, nullptr, false};
    }
}

bool inRange(unsigned value, unsigned first, unsigned last)
{
    return value >= first && value <= last;
}

// A CAN probe of bus kind Bus: getModuleType on the port, again with the 125 kbit/s type
// when the probe type found nothing. A serial adapter's port is opened as a probe's
// (`lockFolders`); one that did not open is reported and not tried again.
template <class Bus>
unsigned probeCan(const std::string& port, unsigned expected, unsigned probeType,
                  unsigned retryType, cVcuVirtual& callBack, cDevice& result,
                  const std::function<void(cQvThread*)>& register_,
                  const std::vector<std::string>& lockFolders)
{
    cRuvexMcbDevice<Bus> probe(nullptr, &callBack);
    bool openFailed = false;
    const auto checkOpenFailed = [&] {
        if constexpr (Bus::kBusKind == canBusDevice::bus_serial) {
            const cSerialPortDevice& line = probe.adapter.getSerialPort();
            if (line.checkLastOpenFailed()) {
                scanReports::sendOpenFailure(callBack, port, line.getLastOpenError(),
                                             line.getLastLockHolder());
                return true;
            }
        }
        return false;
    };
    if constexpr (Bus::kBusKind == canBusDevice::bus_serial)
        probe.adapter.getSerialPort().setProbeLockFolders(lockFolders);
    register_(&probe);
    unsigned found = probe.getModuleType(port, static_cast<vcu::device_interface_type>(expected));
    openFailed = found == vcu::interface_none && checkOpenFailed();
    if (found == vcu::interface_none && !openFailed && expected == probeType &&
        !probe.checkThreadStopRequested()) {
        found = probe.getModuleType(port, static_cast<vcu::device_interface_type>(retryType));
        if (found == vcu::interface_none)
            static_cast<void>(checkOpenFailed());
    }
    register_(nullptr);
    result = static_cast<const cDevice&>(probe);
    return found;
}

}  // namespace

deviceScan::scan_kind_type deviceScan::getScanKind(unsigned type)
{
    if (inRange(type, 46, 49))
        return kind_scpi_serial;
    if (inRange(type, 18, 23) || inRange(type, 28, 45) || inRange(type, 100, 131) || type == 151 ||
        type == 500)
        return kind_serial;
    if (inRange(type, 307, 311))
        return kind_serial_can;
    if (inRange(type, 312, 316))
        return kind_peak_usb;
    if (inRange(type, 317, 321))
        return kind_peak_basic;
    if (inRange(type, 50, 53))
        return kind_usb_crate;
    if (type == 300 || type == 304)
        return kind_socket_can;
    if (inRange(type, 70, 72))
        return kind_network_scpi;
    return kind_none;
}

bool deviceScan::checkIsFoundType(unsigned type)
{
    return getScanKind(type) != kind_none;
}

cDeviceScan::cDeviceScan(cVcuVirtual& owner) : callBack(owner)
{
    clear();
}

cDeviceScan::~cDeviceScan()
{
    stopScanThread();
}

bool cDeviceScan::scan(const std::string& port)
{
    return startScanThread([&] {
        succeededDevices.clear();
        flagInterrupted = false;
        flagCompleted = false;
        portToScan = port;
    });
}

bool cDeviceScan::scan()
{
    return scan(std::string());
}

void cDeviceScan::getSucceeded(std::vector<cDevice>& devices)
{
    cQvScopedLock lock(mutex);
    devices = succeededDevices;
    succeededDevices.clear();
}

bool cDeviceScan::getAvailableSerialPorts(std::vector<std::string>& ports)
{
    cQvScopedLock lock(mutex);
    ports = availableSerialPorts;
    return true;
}

void cDeviceScan::clear()
{
    cQvScopedLock lock(mutex);
    succeededDevices.clear();
    flagInterrupted = false;
    flagCompleted = false;
    flagRunning = false;
    portToScan.clear();
}

void cDeviceScan::createListOfAvailableSerialPorts()
{
    unsigned type = vcu::interface_none;
    {
        cQvScopedLock lock(mutex);
        type = expectedInterfaceType;
        availableSerialPorts.clear();
    }
    std::vector<std::string> ports;
    switch (deviceScan::getScanKind(type)) {
    case deviceScan::kind_scpi_serial:
    case deviceScan::kind_serial:
    case deviceScan::kind_serial_can:
        cSerialPortDeviceScan::getAvailableSerialPorts(ports, {}, serialSysfsRoot,
                                                       serialDeviceFolder);
        break;
    case deviceScan::kind_usb_crate: {
        cUsbDeviceScan usb;
        std::vector<cUsbDeviceId> found;
        static_cast<void>(usb.findTesmarUsb(found));
        for (const cUsbDeviceId& id : found)
            ports.push_back(cUsbDevice::getTesmarUsbDeviceName(id));
        break;
    }
    case deviceScan::kind_peak_usb: {
        cUsbDeviceScan usb;
        std::vector<cUsbDeviceId> found;
        const int count = usb.findPeakCanUsb(found);
        for (int i = 0; i < count; ++i)
            ports.push_back(cUsbDevice::getPeakCanUsbDeviceName(static_cast<uint32_t>(i)));
        break;
    }
    case deviceScan::kind_socket_can:
        cSocketCanDevice::getAvailableCanPorts(ports, canSysfsRoot);
        break;
    default:
        break;  // PEAK basic, network SCPI: no port list
    }
    cQvScopedLock lock(mutex);
    availableSerialPorts = ports;
}

void cDeviceScan::loggerCallBackVirtualLogMessage(unsigned level, const std::string& text)
{
    cVcuAction action(vcu::action_log_common_message);
    action.stringArguments.emplace_back(text);
    action.intArguments.push_back(level);
    callBack.vcuVirtualCallBackFromThread(0, action);
}

void cDeviceScan::executeThread()
{
    scanImpl();
}

unsigned cDeviceScan::probePort(deviceScan::scan_kind_type kind, const std::string& port,
                                unsigned expected, cDevice& result)
{
    using namespace deviceScan;
    const auto type = static_cast<vcu::device_interface_type>(expected);
    const std::function<void(cQvThread*)> registerProbe = [this](cQvThread* probe) {
        setActiveProbe(probe);
    };
    switch (kind) {
    case kind_scpi_serial: {
        cRuvexScpiDevice<cSerialBusInterface> probe(nullptr, &callBack);
        probe.serialPort.setProbeLockFolders(lockFolders);
        setActiveProbe(&probe);
        const unsigned found = probe.getModuleType(port, expected);
        setActiveProbe(nullptr);
        if (probe.serialPort.checkLastOpenFailed()) {
            scanReports::sendOpenFailure(callBack, port, probe.serialPort.getLastOpenError(),
                                         probe.serialPort.getLastLockHolder());
        }
        result = static_cast<const cDevice&>(probe);
        return found;
    }
    case kind_serial: {
        // The serial port scan's probe: it takes the open port and the expected type.
        long lockHolder = 0;
        const int descriptor = cSerialPortDeviceScan::openForProbe(port, lockFolders, lockHolder);
        if (descriptor <= 0) {
            scanReports::sendOpenFailure(callBack, port, errno, lockHolder);
            return vcu::interface_none;
        }
        cSerialDevice probe(nullptr, &callBack);
        setActiveProbe(&probe);
        const unsigned found = probe.getModuleType(descriptor, expected);
        setActiveProbe(nullptr);
        {
            cQvScopedLock deviceLock(probe.deviceMutex);
            cSerialPortDeviceScan::releaseExclusiveUse(probe.fileDescriptor);
        }
        probe.closeFileDesciptor();
        result = static_cast<const cDevice&>(probe);
        return found;
    }
    case kind_serial_can:
        return probeCan<cSerialCanBusDevice>(port, expected, vcu::interface_serial_can_probe,
                                             vcu::interface_serial_can_125k, callBack, result,
                                             registerProbe, lockFolders);
    case kind_peak_usb:
        return probeCan<cPeakUsbCanBusDevice>(port, expected, vcu::interface_usb_can_probe,
                                              vcu::interface_usb_can_125k, callBack, result,
                                              registerProbe, lockFolders);
    case kind_peak_basic:
        return probeCan<cPeakBasicCanBusDevice>(port, expected, vcu::interface_peak_basic_probe,
                                                vcu::interface_peak_basic_125k, callBack, result,
                                                registerProbe, lockFolders);
    case kind_socket_can:
        return probeCan<cSocketCanBusDevice>(port, expected, 0, 0, callBack, result, registerProbe,
                                             lockFolders);
    case kind_usb_crate: {
        auto probe = std::make_unique<cSerialSnmpTesmarCrate>(nullptr, &callBack);
        setActiveProbe(&probe->relay);
        const unsigned found = probe->getModuleType(port, type);
        setActiveProbe(nullptr);
        result = static_cast<const cDevice&>(*probe);
        return found;
    }
    case kind_network_scpi: {
        cRuvexScpiDevice<cNetworkSerialInterface> probe(nullptr, &callBack);
        setActiveProbe(&probe);
        const unsigned found = probe.getModuleType(port, expected);
        setActiveProbe(nullptr);
        result = static_cast<const cDevice&>(probe);
        return found;
    }
    default:
        return vcu::interface_none;
    }
}

void cDeviceScan::scanImpl()
{
    using namespace deviceScan;
    cDevice result(nullptr, nullptr);
    unsigned expected = vcu::interface_none;
    std::vector<std::string> ports;
    {
        cQvScopedLock lock(mutex);
        expected = expectedInterfaceType;
        if (!portToScan.empty())
            ports.push_back(portToScan);
        else
            ports = availableSerialPorts;
    }
    const scan_kind_type kind = getScanKind(expected);
    const cKindTexts texts = kindTexts(kind);
    if (texts.startText != nullptr)
        scanReports::sendProgress(callBack, texts.startText, 0);
    if (kind == kind_network_scpi && ports.size() == 1) {
        const std::string text = ports.front();
        ports.clear();
        cIpAddress address;
        std::string scheme;
        uint64_t port = 0;
        if (address.setIpWithSchemeAndPort(text, scheme, port)) {
            address.resetWildcard();
            ports.push_back(address.resolveWildcardWithSchemeAndPort(scheme, port));
            while (address.incrementWildcard())
                ports.push_back(address.resolveWildcardWithSchemeAndPort(scheme, port));
        }
    }
    const size_t total = ports.size();
    for (size_t i = 0; i < total && kind != kind_none; ++i) {
        const std::string& port = ports[i];
        const std::string shown = texts.quoted ? "\"" + port + "\"" : port;
        scanReports::sendProgress(callBack,
                                  std::string(texts.portPrefix) + shown + " (" +
                                      std::to_string(i + 1) + "/" + std::to_string(total) + ")",
                                  static_cast<int64_t>(i * 100 / total));
        const unsigned found = probePort(kind, port, expected, result);
        const bool networkScpi = getScanKind(found) == kind_network_scpi;
        if (checkIsFoundType(found)) {
            cQvScopedLock lock(mutex);
            if (networkScpi) {
                result.initForNetworkScpi(port);
            } else {
                result.portName = port;
            }
            result.interfaceType = found;
            {
                cQvScopedLock deviceLock(result.deviceMutex);
                result.flagIdentified = true;
            }
            succeededDevices.push_back(result);
            scanReports::sendCode(callBack, vcu::action_scan_device_found);
        }
        if (checkInterrupted())
            break;
    }
    markCompleted();
    scanReports::sendCode(callBack, vcu::action_scan_ended);
}

}  // namespace qv3
