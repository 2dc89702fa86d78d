// The serial-port scanner page, which this edition does not create, in process with the
// edition flags the test sets: its port list (the search-all entry first, ports in use left
// out), scans of listed socat pseudo-terminals (a probe claims its port exclusively and
// leaves locked ports alone), a search interrupted without its completion text, and a
// module found on a line served by the serial bridge.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "control/gui/connections/vcu_serial_device_scanner.h"
#include "control/gui/model_glue/vcu_virtual_with_thread_queue.h"
#include "control/core/device_interface_type.h"
#include "control/drivers/serial/serial_device.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "support/gtk/gtk_test.h"
#include "support/silent_serial_line.h"
#include "support/temporary_directory.h"
#include "serial_line_rig.h"
#include "../support/recording_owner.h"

namespace serial_device_scanner_test
{

namespace
{

using cSerialPage = cVcuVirtualWithTreadQueue<qv3::cVcuSerialDeviceScanner>;
using qvtest::cSilentLine;
using qvtest::openWithoutSysAdmin;

// A fake tty folder and device folder: each listed name gets a driver link (listed without
// being opened) and, when a target is given, a device node link to it.
class cListedPorts
{
public:
    cListedPorts()
    {
        ::mkdir(sys().c_str(), 0700);
        ::mkdir(dev().c_str(), 0700);
    }
    std::string add(const std::string& name, const std::string& target = "/dev/null")
    {
        for (const char* part : {"", "/device", "/device/driver"})
            ::mkdir((sys() + name + part).c_str(), 0700);
        static_cast<void>(::symlink(target.c_str(), (dev() + name).c_str()));
        return dev() + name;
    }
    void listOn(qv3::cSerialScan& scanner) const
    {
        scanner.sysfsRoot = sys();
        scanner.deviceFolder = dev();
    }
    std::string sys() const { return folder.path() + "/sys/"; }
    std::string dev() const { return folder.path() + "/dev/"; }
    std::string lockFolder() const { return folder.path() + "/"; }

private:
    qvtest::cTemporaryDirectory folder;
};

class SerialPortScannerPage : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        model.flagStarted = true;
        top = new gtkQvTopWidget(*root, nullptr, 600, 300);
    }
    void TearDown() override
    {
        delete top;
        cGtkTest::TearDown();
    }
    // The page lists the test's ports from its first port lookup on.
    cSerialPage& makePage()
    {
        page = new cSerialPage(top, model, owner);
        ports.listOn(page->getScanner());
        page->getScanner().lockFolders = {ports.lockFolder()};
        return *page;
    }
    void run(uint32_t code)
    {
        cVcuAction action(code);
        EXPECT_FALSE(page->executeAction(action));
    }
    std::vector<std::string> choiceTexts()
    {
        std::vector<std::string> list;
        gtkQvChoice& choice = *page->getPortChoice();
        for (unsigned i = 0; i < choice.numberOfChoices; ++i)
            list.push_back(choice.getText(i));
        return list;
    }
    // Lets the posted port lookup run, then waits for a scan's completion.
    bool waitForText(uint32_t code, const std::string& text)
    {
        return qvtest::runMainLoopUntil([&] { return owner.hasText(code, text); });
    }
    bool waitForScanEnd()
    {
        return qvtest::runMainLoopUntil([&] { return !page->getScanner().getFlagRunning(); }) &&
               qvtest::drainMainLoop();
    }
    // A serial device of the model that uses `port`.
    void listDeviceOn(const std::string& port)
    {
        auto* device = new qv3::cSerialDevice(nullptr, nullptr);
        device->interfaceType = vcu::interface_serial_kx3_22;
        device->portName = port;
        model.managedDevices.push_back(device);  // the model owns it from here
    }

    cVcuGuiMainData model;
    qvtest::cRecordingOwner owner;
    cListedPorts ports;
    gtkQvTopWidget* top = nullptr;
    cSerialPage* page = nullptr;
};

TEST_F(SerialPortScannerPage, SearchAllComesFirstAndPortsInUseAreNotOffered)
{
    const std::string first = ports.add("ttyQA0");
    const std::string used = ports.add("ttyQA1");
    const std::string third = ports.add("ttyQA2");
    listDeviceOn(used);
    makePage();
    EXPECT_EQ(std::string(page->getPortCaption()->getLabel()), "Select a serial port");
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return choiceTexts().size() == 3; }));
    std::vector<std::string> entries = choiceTexts();
    EXPECT_EQ(entries[0], "Search all serial ports");
    std::sort(entries.begin() + 1, entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"Search all serial ports", first, third}));
    EXPECT_EQ(page->getPortChoice()->getChoice(), 0u);
    EXPECT_EQ(page->getScanner().serialPortsInUse, std::set<std::string>{used});
    EXPECT_EQ(owner.codes(), std::vector<uint32_t>{254});

    // The update tick leaves the list alone.
    ports.add("ttyQA3");
    run(301);
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(choiceTexts().size(), 3u);
}

// A search over all ports of an edition: the interface type its probes expect and whether
// they may ask for the SCPI option; with no free port it ends complete at once.
TEST_F(SerialPortScannerPage, SearchWithoutFreePortsFollowsTheEdition)
{
    struct cCase
    {
        bool brantel;
        bool kx;
        unsigned expected;
        bool scpi;
    };
    const cCase cases[] = {
        {false, false, vcu::interface_serial_unidentified, true},
        {true, false, vcu::interface_serial_kt24, true},
        {false, true, vcu::interface_serial_unidentified, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.brantel) + std::to_string(c.kx));
        model.flagUsedInBrantelControl = c.brantel;
        model.flagUsedInRuvexKx3Kx4Control = c.kx;
        owner.actions.clear();
        makePage();
        EXPECT_EQ(page->getScanner().expectedInterfaceType, vcu::interface_none);
        EXPECT_EQ(page->getScanner().flagOptionScpiIsAvailable, c.scpi);
        run(364);
        ASSERT_TRUE(waitForText(15, "Port scan complete."));
        EXPECT_EQ(page->getScanner().expectedInterfaceType, c.expected);
        EXPECT_EQ(choiceTexts(), std::vector<std::string>{"Search all serial ports"});
        // Disabled, the interrupt button offered for the search over all ports, enabled.
        const auto calls = owner.calls();
        const std::vector<std::pair<uint32_t, int64_t>> buttons = {{254, -1}, {163, 0}, {153, 0},
                                                                   {154, 0},  {151, 0}, {153, 1}};
        auto at = std::search(calls.begin(), calls.end(), buttons.begin(), buttons.end());
        EXPECT_NE(at, calls.end());
        const std::vector<std::pair<uint32_t, int64_t>> enabled = {{163, 1}, {153, 0}, {154, 1}};
        EXPECT_NE(std::search(calls.begin(), calls.end(), enabled.begin(), enabled.end()),
                  calls.end());
        EXPECT_TRUE(page->getPortChoice()->checkWidgetIsEnabled());
        delete page;
        page = nullptr;
    }
}

// A chosen port is probed at once, claimed for exclusive use while the probe talks on it
// (another program's open fails), and free again after the probe (here interrupted: the
// silent line would hold it for all the probe's waits).
TEST_F(SerialPortScannerPage, ChosenPortIsProbedExclusively)
{
    cSilentLine line;
    ASSERT_TRUE(line.ready());
    const std::string port = ports.add("ttyQA0", line.port());
    makePage();
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return choiceTexts().size() == 2; }));
    ASSERT_EQ(openWithoutSysAdmin(port), "");
    page->getPortChoice()->setChoice(1);
    EXPECT_TRUE(page->getScanner().getFlagRunning());
    EXPECT_FALSE(page->getPortChoice()->checkWidgetIsEnabled());
    ASSERT_TRUE(line.waitForProbe());
    EXPECT_EQ(openWithoutSysAdmin(port), "Device or resource busy");
    // A second search while the probe runs is refused.
    run(364);
    EXPECT_TRUE(owner.hasText(
        13, "A search for devices is still running; interrupt it or wait for its end."));
    run(365);
    ASSERT_TRUE(waitForScanEnd());
    EXPECT_TRUE(owner.hasText(16, "Scanning serial port " + port + " (1/1)"));
    EXPECT_EQ(owner.count(256), 0u);
    EXPECT_EQ(openWithoutSysAdmin(port), "");
    EXPECT_TRUE(page->getPortChoice()->checkWidgetIsEnabled());
}

// A lock file of a running process keeps the probe off the port; a stale one does not.
TEST_F(SerialPortScannerPage, LockFilesOfRunningProcessesAreHonoured)
{
    struct cCase
    {
        std::string pid;
        bool probed;
    };
    const cCase cases[] = {
        {"      " + std::to_string(::getpid()) + "\n", false},
        {"999999999\n", true},
    };
    cSilentLine line;
    ASSERT_TRUE(line.ready());
    const std::string port = ports.add("ttyQA0", line.port());
    makePage();
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return choiceTexts().size() == 2; }));
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.pid);
        std::ofstream(ports.lockFolder() + "LCK..ttyQA0") << c.pid;
        owner.actions.clear();
        page->getPortChoice()->setChoice(0);
        page->getPortChoice()->setChoice(1);
        if (c.probed) {
            ASSERT_TRUE(line.waitForProbe());
            run(365);
            ASSERT_TRUE(waitForScanEnd());
        } else {
            ASSERT_TRUE(waitForText(15, "Port scan complete."));
            EXPECT_FALSE(line.receivedAnything());
        }
        EXPECT_EQ(owner.hasText(14, "Failed to open serial port " + port + "."), !c.probed);
        EXPECT_EQ(
            owner.hasText(14, "The port is locked by process " + std::to_string(::getpid()) + "."),
            !c.probed);
    }
}

// Interrupting a search over all ports: "Port scan interrupted.", the next port is not
// probed, and the page is enabled again without "Port scan complete.".
TEST_F(SerialPortScannerPage, InterruptedSearchEndsWithoutCompletion)
{
    cSilentLine first;
    cSilentLine second;
    ASSERT_TRUE(first.ready() && second.ready());
    ports.add("ttyQA0", first.port());
    ports.add("ttyQA1", second.port());
    makePage();
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return choiceTexts().size() == 3; }));
    run(364);
    ASSERT_TRUE(page->getScanner().getFlagRunning());
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
        const auto texts = owner.texts(16);
        return std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
            return text.find("(1/2)") != std::string::npos;
        });
    }));
    run(365);
    EXPECT_TRUE(owner.hasText(15, "Port scan interrupted."));
    ASSERT_TRUE(waitForScanEnd());
    EXPECT_FALSE(owner.hasText(15, "Port scan complete."));
    const std::string all = owner.allTexts();
    EXPECT_EQ(all.find("(2/2)"), std::string::npos);
    EXPECT_TRUE(page->getPortChoice()->checkWidgetIsEnabled());
    const auto calls = owner.calls();
    const std::vector<std::pair<uint32_t, int64_t>> enabled = {{163, 1}, {153, 0}, {154, 1}};
    EXPECT_NE(std::search(calls.begin(), calls.end(), enabled.begin(), enabled.end()), calls.end());
    run(365);  // nothing runs: no second interrupt text
    EXPECT_EQ(owner.texts(15), std::vector<std::string>{"Port scan interrupted."});
    run(80);
}

// A module on a line served by the serial bridge: found once, added to the found devices
// and announced; a second search skips it.
TEST_F(SerialPortScannerPage, FoundModuleJoinsTheFoundDevices)
{
    qvtest::cSerialLineRig rig({"plain", 0, "line"});
    ASSERT_TRUE(rig.checkIsReady());
    ASSERT_TRUE(rig.ok("answer # 484377;3.14;2000V;6mA\\r\\n"));
    ASSERT_TRUE(rig.ok("answer LB1 ????\\r\\n"));
    ASSERT_TRUE(rig.ok("answer D2 ????\\r\\n"));
    const std::string port = ports.add("ttyQA0", rig.getPortPath());
    makePage();
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return choiceTexts().size() == 2; }));
    page->getPortChoice()->setChoice(1);
    ASSERT_TRUE(waitForText(15, "Port scan complete."));
    ASSERT_EQ(model.foundDevices.size(), 1u);
    qv3::cDevice& found = *model.foundDevices[0];
    EXPECT_EQ(found.portName, port);
    ASSERT_EQ(owner.count(256), 1u);
    EXPECT_EQ(owner.find(256)->getIntArgument(0), found.deviceId);
    EXPECT_TRUE(owner.hasText(14, "Found " + found.getDeviceName() + "."));

    // Its port is in use now: the lookup of a search from entry 0 leaves it out.
    owner.actions.clear();
    run(364);
    ASSERT_TRUE(waitForText(15, "Port scan complete."));
    EXPECT_EQ(choiceTexts(), std::vector<std::string>{"Search all serial ports"});
    EXPECT_EQ(owner.count(256), 0u);
    EXPECT_EQ(model.foundDevices.size(), 1u);
}

}  // namespace

}  // namespace serial_device_scanner_test
