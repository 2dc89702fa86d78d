// Serial, gateway and combined scans and the USB crate's probe where nothing answers; the
// combined scan's serial probes claim their ports exclusively and honour lock files.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "control/discovery/device_scan.h"
#include "control/discovery/network_can_bus_scan.h"
#include "control/discovery/serial_scan.h"
#include "control/drivers/snmp/serial_snmp_tesmar_crate.h"
#include "control/actions/vcu_action.h"
#include "control/device_list/vcu_main_data.h"
#include "control/actions/vcu_virtual.h"
#include "can_gateway_emulator.h"
#include "fake_usb_library.h"
#include "recording_page.h"
#include "serial_line_rig.h"
#include "support/silent_serial_line.h"
#include "support/temporary_directory.h"

namespace device_scans_test
{

namespace
{

using namespace std::chrono_literals;

using discoveryTest::cRecordingPage;

TEST(DeviceScan, KindsWithoutPorts)
{
    struct
    {
        unsigned expected;
        std::vector<std::string> reports;
    } cases[] = {
        {11, {"259"}},
        {318, {"16|Starting Peak usb adapter scan.|0", "259"}},
        {71, {"16|Starting network port scan.|0", "259"}},
    };
    for (const auto& c : cases) {
        cRecordingPage page;
        qv3::cDeviceScan scanner(page);
        scanner.expectedInterfaceType = static_cast<vcu::device_interface_type>(c.expected);
        scanner.createListOfAvailableSerialPorts();
        std::vector<std::string> ports;
        ASSERT_TRUE(scanner.getAvailableSerialPorts(ports));
        EXPECT_TRUE(ports.empty()) << c.expected;
        ASSERT_TRUE(scanner.scan());
        ASSERT_TRUE(page.waitFor("259"));
        EXPECT_TRUE(scanner.getFlagCompleted());
        EXPECT_EQ(page.snapshot(), c.reports) << c.expected;
    }
    EXPECT_FALSE(qv3::cDeviceScan::checkPeakBasicCanIsAvailable());
}

TEST(DeviceScan, NetworkScpiWildcardIsExpandedInOrder)
{
    cRecordingPage page;
    qv3::cDeviceScan scanner(page);
    scanner.expectedInterfaceType = vcu::interface_network_scpi_from_text;
    // Port 9 on loopback refuses at once: every address is probed and nothing is found.
    ASSERT_TRUE(scanner.scan("network-scpi://127.0.0.*:9"));
    ASSERT_TRUE(page.waitFor("259", 60s));
    const auto lines = page.snapshot();
    ASSERT_EQ(lines.size(), 258u);
    EXPECT_EQ(lines[1], "16|Scanning SCPI network port \"network-scpi://127.0.0.0:9\" (1/256)|0");
    EXPECT_EQ(lines[256],
              "16|Scanning SCPI network port \"network-scpi://127.0.0.255:9\" (256/256)|99");
}

// Every serial probe of the combined scan, on a line where nothing answers: the port is
// claimed for exclusive use while the probe talks on it (another program's open fails)
// and free again after the scan; a lock file that gives the port to a running process
// keeps the probe off it with the serial port scan's messages, a stale one does not.
TEST(DeviceScan, SerialProbesClaimTheirPortsAndHonourLockFiles)
{
    const struct
    {
        const char* name;
        vcu::device_interface_type expected;
    } kinds[] = {
        {"serial modules", vcu::interface_serial_unidentified},
        {"SCPI on a serial line", vcu::interface_serial_kr2},
        {"serial CAN adapter", vcu::interface_serial_can_probe},
    };
    const struct
    {
        std::string pid;
        bool probed;
    } lockFiles[] = {
        {"      " + std::to_string(::getpid()) + "\n", false},
        {"999999999\n", true},
    };
    const auto messagesOf = [](cRecordingPage& page) {
        std::vector<std::string> messages;
        for (const std::string& report : page.snapshot())
            if (report.rfind("14|", 0) == 0)
                messages.push_back(report);
        return messages;
    };
    // Started once: the open right after the probe's first write costs no program start.
    qvtest::cOpenerWithoutSysAdmin opener;
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        qvtest::cSilentLine line;
        ASSERT_TRUE(line.ready());
        const std::string& port = line.port();
        qvtest::cTemporaryDirectory locks;
        ASSERT_FALSE(locks.path().empty());
        {
            cRecordingPage page;
            qv3::cDeviceScan scanner(page);
            scanner.expectedInterfaceType = kind.expected;
            scanner.lockFolders = {locks.path()};
            ASSERT_EQ(opener.open(port), "");
            ASSERT_TRUE(scanner.scan(port));
            ASSERT_TRUE(line.waitForProbe());
            EXPECT_EQ(opener.open(port), "Device or resource busy");
            scanner.interruptWithProbe();
            ASSERT_TRUE(page.waitFor("259"));
            EXPECT_EQ(opener.open(port), "");
        }
        for (const auto& lock : lockFiles) {
            SCOPED_TRACE(lock.pid);
            std::ofstream(locks / ("LCK..near")) << lock.pid;
            cRecordingPage page;
            qv3::cDeviceScan scanner(page);
            scanner.expectedInterfaceType = kind.expected;
            scanner.lockFolders = {locks.path()};
            static_cast<void>(line.receivedAnything());  // what earlier probes wrote
            ASSERT_TRUE(scanner.scan(port));
            if (lock.probed) {
                ASSERT_TRUE(line.waitForProbe());
                scanner.interruptWithProbe();
                ASSERT_TRUE(page.waitFor("259"));
            } else {
                ASSERT_TRUE(page.waitFor("259"));
                EXPECT_FALSE(line.receivedAnything());
            }
            if (lock.probed) {
                EXPECT_TRUE(messagesOf(page).empty());
            } else {
                EXPECT_EQ(messagesOf(page), (std::vector<std::string>{
                                                "14|Failed to open serial port " + port + ".||2",
                                                "14|The port is locked by process " +
                                                    std::to_string(::getpid()) + ".||4"}));
            }
        }
        // A port that does not open for another reason: the open's error.
        cRecordingPage page;
        qv3::cDeviceScan scanner(page);
        scanner.expectedInterfaceType = kind.expected;
        scanner.lockFolders = {locks.path()};
        ASSERT_TRUE(scanner.scan(locks / "missing"));
        ASSERT_TRUE(page.waitFor("259"));
        EXPECT_EQ(
            messagesOf(page),
            (std::vector<std::string>{"14|Failed to open serial port " + locks / "missing" + ".||2",
                                      "14|2 - No such file or directory||4"}));
    }
}

TEST(SerialScan, PortsInUseAndMissingPorts)
{
    {
        cRecordingPage page;
        qv3::cSerialScan scanner(page);
        scanner.serialPortsInUse.insert("/dev/ttyQV58");
        ASSERT_TRUE(scanner.scan("/dev/ttyQV58"));
        ASSERT_TRUE(page.waitFor("259"));
        EXPECT_EQ(page.snapshot(),
                  (std::vector<std::string>{"16|Starting serial port scan.|0", "259"}));
        std::vector<qv3::cSerialDevice> found;
        scanner.getSucceeded(found);
        EXPECT_TRUE(found.empty());
    }
    {
        cRecordingPage page;
        qv3::cSerialScan scanner(page);
        ASSERT_TRUE(scanner.scan("/dev/ttyQV58-missing"));
        ASSERT_TRUE(page.waitFor("259"));
        const auto lines = page.snapshot();
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[1], "14|Failed to open serial port /dev/ttyQV58-missing.||2");
        EXPECT_EQ(lines[2], "14|2 - No such file or directory||4");
    }
}

TEST(NetworkCanBusScan, SilentGateway)
{
    cRecordingPage page;
    qv3::cVcuMainData list;
    qv3::cNetworkCanBusScan scanner(page, list);
    scanner.expectedInterfaceType = vcu::interface_network_can;
    ASSERT_TRUE(scanner.scan("127.0.0.2", 10002, 10001));
    ASSERT_TRUE(page.waitFor("262"));
    EXPECT_TRUE(scanner.getFlagCompleted());
    EXPECT_EQ(page.snapshot(),
              (std::vector<std::string>{"16|Starting network CAN lookup.|0",
                                        "16|Connecting to network-can://127.0.0.2:10002:10001|0",
                                        "262"}));
    std::vector<qv3::cNetworkCanBusScan::cGatewayDriver> found;
    scanner.getSucceeded(found);
    EXPECT_TRUE(found.empty());
}

TEST(NetworkCanBusScan, DestructionDuringTheListening)
{
    // A gateway that never answers: once the probe's first datagram reached it, the probe
    // listens for log-ons.
    const uint16_t replyPort = qvtest::findFreeUdpPort();
    qvtest::cCanGatewayEmulator gateway(replyPort);
    ASSERT_TRUE(gateway.checkIsReady());
    cRecordingPage page;
    qv3::cVcuMainData list;
    auto scanner = std::make_unique<qv3::cNetworkCanBusScan>(page, list);
    scanner->expectedInterfaceType = vcu::interface_network_can;
    ASSERT_TRUE(scanner->scan(qvtest::cCanGatewayEmulator::kAddress, gateway.getPort(), replyPort));
    ASSERT_TRUE(gateway.waitForDatagrams(1, 30s));
    const auto start = std::chrono::steady_clock::now();
    scanner.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 900ms);
}

// Destroying the combined scan while the USB crate's probe waits for an answer that
// never comes (a bridge nobody answers on) stops the relay and ends the wait.
TEST(DeviceScan, DestructionDuringTheUsbCrateProbe)
{
    qvtest::cFakeUsbLibrary usb;
    usb.attach(qvtest::cFakeUsbLibrary::kTesmarVendor, qvtest::cFakeUsbLibrary::kCrateProduct);
    usb.setInWaitsForTimeout(true);
    cRecordingPage page;
    auto scanner = std::make_unique<qv3::cDeviceScan>(page);
    scanner->expectedInterfaceType = vcu::interface_usb_snmp_first;
    ASSERT_TRUE(scanner->scan("Tesmar_TMC_USB_0"));
    // The probe datagram reached the bridge: the probe waits for the answer now.
    ASSERT_TRUE(qvtest::cSerialLineRig::waitFor([&] {
        std::lock_guard<std::mutex> lock(usb.state->mutex);
        return !usb.state->outQueues[0x01].empty();
    }));
    const auto start = std::chrono::steady_clock::now();
    scanner.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
    usb.setInWaitsForTimeout(false);
}

TEST(SerialSnmpTesmarCrate, ProbeWithoutBridge)
{
    qvtest::cFakeUsbLibrary usb;  // no device attached: the bridge cannot open
    qv3::cSerialSnmpTesmarCrate crate(nullptr, nullptr);
    EXPECT_EQ(crate.getModuleType("Tesmar_TMC_USB_0", vcu::interface_usb_snmp_first),
              vcu::interface_none);
    EXPECT_FALSE(crate.relay.checkServerIsRunning());
    EXPECT_FALSE(crate.deviceVirtualCheckCanBeRemoved());
}

}  // namespace

}  // namespace device_scans_test
