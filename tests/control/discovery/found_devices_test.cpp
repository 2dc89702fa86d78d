// Scans that find their devices: a module on a pseudo-terminal served by the serial bridge,
// the emulated CAN gateway, the combined scan kind by kind, and the USB crate behind the
// fake USB library.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "can_agent_emulator_process.h"
#include "can_gateway_emulator.h"
#include "control/discovery/device_scan.h"
#include "control/discovery/network_can_bus_scan.h"
#include "control/discovery/serial_scan.h"
#include "control/records/vcu_agent_device_type.h"
#include "control/device_list/vcu_main_data.h"
#include "fake_usb_library.h"
#include "recording_page.h"
#include "serial_line_rig.h"
#include "snmp_crate_server.h"
#include "support/temporary_directory.h"
#include "usb_crate_bridge_peer.h"

namespace found_devices_test
{

namespace
{

using namespace std::chrono_literals;

using discoveryTest::cRecordingPage;
using qvtest::cSerialLineRig;

// An older single-channel module of the KX3 family: "#" answers its identity, "LB1" and
// "D2" are refused.
void scriptOlderModule(cSerialLineRig& rig)
{
    ASSERT_TRUE(rig.ok("answer # 484377;3.14;2000V;6mA\\r\\n"));
    ASSERT_TRUE(rig.ok("answer LB1 ????\\r\\n"));
    ASSERT_TRUE(rig.ok("answer D2 ????\\r\\n"));
}

TEST(SerialScan, FindsTheModuleOnTheLine)
{
    cSerialLineRig rig({"plain", 0, "line"});
    ASSERT_TRUE(rig.checkIsReady());
    scriptOlderModule(rig);
    cRecordingPage page;
    qv3::cSerialScan scanner(page);
    scanner.expectedInterfaceType = vcu::interface_serial_unidentified;
    ASSERT_TRUE(scanner.scan(rig.getPortPath()));
    ASSERT_TRUE(page.waitFor("259"));
    EXPECT_TRUE(scanner.getFlagCompleted());
    EXPECT_FALSE(scanner.getFlagInterrupted());
    const auto lines = page.snapshot();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "16|Starting serial port scan.|0");
    EXPECT_EQ(lines[1], "16|Scanning serial port " + rig.getPortPath() + " (1/1)|0");
    EXPECT_EQ(lines[lines.size() - 2], "258");
    EXPECT_EQ(lines.back(), "259");
    std::vector<qv3::cSerialDevice> found;
    scanner.getSucceeded(found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].interfaceType.load(), vcu::interface_serial_kx3_22);
    EXPECT_EQ(found[0].portName, rig.getPortPath());
    EXPECT_EQ(found[0].serialNumber, "484377");
    EXPECT_TRUE(found[0].flagIdentified);
    EXPECT_LE(found[0].fileDescriptor, 0);  // the probe closed its port
    scanner.getSucceeded(found);
    EXPECT_TRUE(found.empty());
}

TEST(NetworkCanBusScan, FindsTheModulesBehindTheGateway)
{
    qvtest::cAgentEmulator emulator;
    const uint16_t replyPort = qvtest::findFreeUdpPort();
    const std::string port =
        emulator.start("--gateway --reply-port " + std::to_string(replyPort) + " --time-scale 20");
    ASSERT_FALSE(port.empty());
    cRecordingPage page;
    qv3::cVcuMainData list;
    qv3::cNetworkCanBusScan scanner(page, list);
    scanner.expectedInterfaceType = vcu::interface_network_can;
    ASSERT_TRUE(scanner.scan(qvtest::cCanGatewayEmulator::kAddress, std::stoul(port), replyPort));
    ASSERT_TRUE(page.waitFor("262"));
    EXPECT_TRUE(scanner.getFlagCompleted());
    const auto lines = page.snapshot();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "16|Starting network CAN lookup.|0");
    EXPECT_EQ(lines[1], "16|Connecting to network-can://127.0.0.2:" + port + ":" +
                            std::to_string(replyPort) + "|0");
    EXPECT_EQ(lines[2], "261");
    std::vector<qv3::cNetworkCanBusScan::cGatewayDriver> found;
    scanner.getSucceeded(found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].interfaceType.load(), vcu::interface_network_can_logged_on);
    EXPECT_EQ(found[0].ipAddress.resolveWildcard(), "127.0.0.2");
    EXPECT_EQ(found[0].port, std::stoul(port));
    EXPECT_EQ(found[0].secondPort, replyPort);
    EXPECT_TRUE(found[0].flagIdentified);
    EXPECT_EQ(found[0].crateInformation.size(), 3u);
    scanner.getSucceeded(found);
    EXPECT_TRUE(found.empty());
}

// Each kind of the combined scan finds its device on its own peer: the port as listed (or
// as given), the progress texts of the kind, and the type found.
TEST(DeviceScan, FindsADeviceOfEachKind)
{
    struct cCase
    {
        unsigned expected;
        unsigned found;
        // Starts the peer; gives the port to scan ("" for the listed ports) and what the
        // record's port name is.
        std::function<bool(std::string& port, std::string& portName)> start;
        std::string startText;
        std::string portPrefix;
        bool quoted;
    };
    std::unique_ptr<cSerialLineRig> rig;
    std::unique_ptr<qvtest::cAgentEmulator> canEmulator;
    std::unique_ptr<discoveryTest::cUsbCrateRig> usbCrate;
    qvtest::cTemporaryDirectory folder;
    const std::vector<cCase> cases = {
        {vcu::interface_serial_unidentified, vcu::interface_serial_kx3_22,
         [&](std::string& port, std::string& portName) {
             rig =
                 std::make_unique<cSerialLineRig>(qvtest::cSerialBridgeOptions{"plain", 0, "line"});
             if (!rig->checkIsReady())
                 return false;
             scriptOlderModule(*rig);
             port = portName = rig->getPortPath();
             return true;
         },
         "Starting serial port scan.", "Scanning serial port ", false},
        {vcu::interface_serial_kr2, vcu::interface_serial_kr2,
         [&](std::string& port, std::string& portName) {
             rig = std::make_unique<cSerialLineRig>(
                 qvtest::cSerialBridgeOptions{"ks2", vcu::agent_serial_ks2, "line"});
             port = portName = rig->getPortPath();
             return rig->checkIsReady();
         },
         "Starting serial port scan.", "Scanning serial port ", true},
        {vcu::interface_network_scpi_from_text, vcu::interface_network_scpi_identified,
         [&](std::string& port, std::string& portName) {
             rig = std::make_unique<cSerialLineRig>(
                 qvtest::cSerialBridgeOptions{"ks2", vcu::agent_serial_ks2, "line", 9600, true});
             port = "network-scpi://127.0.0.1:" + std::to_string(rig->tcpPort());
             portName = "";
             return rig->checkIsReady();
         },
         "Starting network port scan.", "Scanning SCPI network port ", true},
        {vcu::interface_serial_can_250k, vcu::interface_serial_can_250k_logged_on,
         [&](std::string& port, std::string& portName) {
             canEmulator = std::make_unique<qvtest::cAgentEmulator>();
             port = portName = folder / "adapter";
             return canEmulator->start("--serial " + port + " --time-scale 20") == port;
         },
         "Starting serial can adapter scan.", "Scanning serial port ", false},
        {vcu::interface_usb_snmp_first, vcu::interface_usb_snmp_first,
         [&](std::string& port, std::string& portName) {
             usbCrate = std::make_unique<discoveryTest::cUsbCrateRig>();
             port.clear();  // the listed crate
             portName = "Tesmar_TMC_USB_0";
             return usbCrate->peer != nullptr;
         },
         "Starting Tesmar TMC usb scan.", "Scanning Tesmar TMC usb port ", true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.expected);
        std::string port;
        std::string portName;
        ASSERT_TRUE(c.start(port, portName));
        cRecordingPage page;
        qv3::cDeviceScan scanner(page);
        scanner.expectedInterfaceType = static_cast<vcu::device_interface_type>(c.expected);
        scanner.createListOfAvailableSerialPorts();
        std::vector<std::string> listed;
        ASSERT_TRUE(scanner.getAvailableSerialPorts(listed));
        if (port.empty()) {
            EXPECT_EQ(listed, std::vector<std::string>{portName});
            ASSERT_TRUE(scanner.scan());
        } else {
            ASSERT_TRUE(scanner.scan(port));
        }
        ASSERT_TRUE(page.waitFor("259", 60s));
        EXPECT_TRUE(scanner.getFlagCompleted());
        const std::string shown = port.empty() ? portName : port;
        const auto lines = page.snapshot();
        std::vector<std::string> progress;
        for (const auto& line : lines)
            if (line.rfind("16|", 0) == 0 || line == "258" || line == "259")
                progress.push_back(line);
        const std::vector<std::string> expected = {
            "16|" + c.startText + "|0",
            "16|" + c.portPrefix + (c.quoted ? "\"" + shown + "\"" : shown) + " (1/1)|0", "258",
            "259"};
        EXPECT_EQ(progress, expected);
        std::vector<qv3::cDevice> found;
        scanner.getSucceeded(found);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].interfaceType.load(), c.found);
        if (!portName.empty())
            EXPECT_EQ(found[0].portName, portName);
        else
            EXPECT_EQ(found[0].port, rig->tcpPort());
        EXPECT_TRUE(found[0].flagIdentified);
        rig.reset();
        canEmulator.reset();
        usbCrate.reset();
    }
}

}  // namespace

}  // namespace found_devices_test
