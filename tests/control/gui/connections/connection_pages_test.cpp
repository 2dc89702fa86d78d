// The connections tab in process under Xvfb, inside a network namespace with only the
// loopback interface: the parse of connection texts, the connection field in both modes,
// the connection-type scanner page (types, field set-up, port list, scans of the emulated
// crate's agent, of a silent SCPI peer and of listed ports, interrupts, refusals) with a
// recording owner, and the connect dialog.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/system/execute_wrapper_launcher.h"
#include "control/gui/connections/vcu_connect_dialog.h"
#include "control/gui/connections/vcu_connection_button.h"
#include "control/gui/connections/vcu_device_scanner.h"
#include "control/gui/pages/vcu_generic_page.h"
#include "control/gui/pages/vcu_generic_page_impl.h"
#include "control/gui/pages/vcu_hardware_pages.h"
#include "control/gui/pages/vcu_main_tree_grid.h"
#include "control/gui/model_glue/vcu_virtual_with_thread_queue.h"
#include "control/core/device.h"
#include "control/discovery/ip_scan.h"
#include "control/transports/usb_device_scan.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_choice_line_edit.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"
#include "support/temporary_directory.h"
#include "../support/crate_agent_process.h"
#include "../support/recording_owner.h"
#include "connections_tab_window.h"

namespace connection_pages_test
{

namespace
{

using clock_type = std::chrono::steady_clock;
constexpr auto generous = std::chrono::seconds(30);  // a fault, never a timing

using qv3::vcuConnectionButton::parseConnectionText;

// ---- helpers ---------------------------------------------------------------------------------

using qvtest::cCrateAgent;
using qvtest::freeLoopbackUdpPort;

// A TCP peer on loopback that takes connections and never answers: a network SCPI probe
// against it waits until it is interrupted.
class cSilentPeer
{
public:
    cSilentPeer()
    {
        descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        static_cast<void>(
            ::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
        static_cast<void>(::listen(descriptor, 8));
        socklen_t length = sizeof(address);
        static_cast<void>(
            ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length));
        port = ntohs(address.sin_port);
    }
    ~cSilentPeer() { ::close(descriptor); }
    int descriptor = -1;
    uint16_t port = 0;
};

using qvtest::cRecordingOwner;

// The page with its inbox; records the worker's answers to its read requests.
class cCountingScanner : public qv3::cVcuDeviceScanner
{
public:
    using qv3::cVcuDeviceScanner::cVcuDeviceScanner;
    void executeCallBackActionFromThread(cVcuAction& action)
    {
        if (action.commandId == 394 || action.commandId == 395)
            ++readAnswers;
        qv3::cVcuDeviceScanner::executeCallBackActionFromThread(action);
    }
    int readAnswers = 0;
};
using cScannerPage = cVcuVirtualWithTreadQueue<cCountingScanner>;

// A fake sysfs with the listed ports "rfcomm0" and "rfcomm1" (the listing takes rfcomm
// entries without a driver) and a device folder for them.
struct cFakeSerialPorts
{
    cFakeSerialPorts()
    {
        ::mkdir((folder.path() + "/sys").c_str(), 0700);
        ::mkdir((folder.path() + "/dev").c_str(), 0700);
        for (const char* name : {"rfcomm0", "rfcomm1"})
            ::mkdir((folder.path() + "/sys/" + name).c_str(), 0700);
    }
    std::string sys() const { return folder.path() + "/sys/"; }
    std::string dev() const { return folder.path() + "/dev/"; }
    // Lets the scan list these ports instead of the machine's.
    void listIn(qv3::cDeviceScan& scan) const
    {
        scan.serialSysfsRoot = sys();
        scan.serialDeviceFolder = dev();
    }
    qvtest::cTemporaryDirectory folder;
};

// ---- connection texts --------------------------------------------------------------------------

TEST(ConnectionText, CompletingModeTable)
{
    struct cCase
    {
        const char* text;
        const char* scheme;  // default network scheme
        bool wildcard;
        const char* completed;
    };
    const cCase cases[] = {
        {"localhost:161", "snmp", false, "snmp://localhost:161:tolb"},
        {"10.0.0.12:wenkor", "snmp", false, "snmp://10.0.0.12:161:wenkor"},
        {"SNMP://10.0.0.12", "snmp", false, "snmp://10.0.0.12:161:tolb"},
        {"snmp:10.0.0.12:162:x", "", false, "snmp://10.0.0.12:162:x"},
        {"10.0.0.12::wenkor", "snmp", false, "snmp://10.0.0.12:161:tolb"},
        {"  10.0.0.8  ", "snmp", false, "snmp://10.0.0.8:161:tolb"},
        {"localhost", "snmp", false, "snmp://localhost:161:tolb"},
        {"192.168.0.*:161", "snmp", true, "snmp://192.168.0.*:161:tolb"},
        {"192.168.0.*:161", "snmp", false, ""},
        {"192.*.0.1:161", "snmp", true, ""},
        {"10.0.0.12:200", "network-scpi", true, "network-scpi://10.0.0.12:200"},
        {"192.168.0.12", "network-scpi", true, "network-scpi://192.168.0.12:10001"},
        {"10.0.0.12:20000000", "snmp", false, "snmp://10.0.0.12:161:tolb"},
        {"10.0.0.12:20000000", "network-scpi", false, "network-scpi://10.0.0.12:10001"},
        {"10.0.0.12:#a1", "snmp", false, "snmp://10.0.0.12:161:tolb"},
        {"myhost:161", "snmp", false, ""},
        {"socket-can:can0", "snmp", false, ""},
        {"usb-can://usb0", "snmp", false, ""},
        {"", "snmp", false, ""},
    };
    for (const cCase& c : cases) {
        const auto parsed = parseConnectionText(c.text, c.scheme, "tolb", c.wildcard);
        EXPECT_EQ(parsed.completedAddress, c.completed) << c.text;
        EXPECT_TRUE(parsed.refusal.empty()) << c.text;
    }
}

TEST(ConnectionText, SerialPortsAndRefusedPorts)
{
    for (const char* text : {"/dev/ttyS0", "serial:/dev/ttyUSB0", "SERIAL : /dev/ttyUSB0"}) {
        const auto parsed = parseConnectionText(text, "snmp", "tolb", false);
        EXPECT_EQ(parsed.scheme, "serial") << text;
        EXPECT_EQ(parsed.serialPort,
                  std::string(text).find("S0") != std::string::npos ? "/dev/ttyS0" : "/dev/ttyUSB0")
            << text;
        EXPECT_TRUE(parsed.completedAddress.empty()) << text;
    }
    // A host name other than "localhost" alone is taken as a port name.
    EXPECT_EQ(parseConnectionText("myhost", "snmp", "tolb", false).serialPort, "myhost");
    for (const char* text : {"10.0.0.12:70000", "10.0.0.12:0", "10.0.0.12:65536:wenkor"}) {
        const auto parsed = parseConnectionText(text, "snmp", "tolb", false);
        EXPECT_TRUE(parsed.completedAddress.empty()) << text;
        EXPECT_NE(parsed.refusal.find("outside 1 to 65535"), std::string::npos) << text;
        EXPECT_EQ(parsed.refusal.find("wenkor"), std::string::npos) << text;
    }
    EXPECT_EQ(parseConnectionText("10.0.0.12:65535", "snmp", "tolb", false).completedAddress,
              "snmp://10.0.0.12:65535:tolb");
}

TEST(ConnectionText, UsableSerialPortIsAListedTerminalReachedWithoutLink)
{
    qvtest::cTemporaryDirectory folder;
    int master = -1;
    int slave = -1;
    char name[256] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    const std::string link = folder.path() + "/rfcomm1";
    ASSERT_EQ(::symlink(name, link.c_str()), 0);
    const std::string plain = folder.path() + "/rfcomm2";
    std::ofstream(plain) << "x";
    const std::string nullNode = "/dev/null";
    const std::vector<std::string> listed = {link, plain, nullNode};
    using qv3::vcuConnectionButton::checkSerialPortIsUsable;
    // The terminal itself (a node in a temporary folder may sit on a nodev mount).
    EXPECT_EQ(checkSerialPortIsUsable(name, {name}), "");
    EXPECT_NE(checkSerialPortIsUsable(name, listed).find("not among"), std::string::npos);
    EXPECT_NE(checkSerialPortIsUsable(link, listed).find("no character device"), std::string::npos);
    EXPECT_NE(checkSerialPortIsUsable(plain, listed).find("no character device"),
              std::string::npos);
    EXPECT_NE(checkSerialPortIsUsable(nullNode, listed).find("no terminal"), std::string::npos);
    ::close(slave);
    ::close(master);
}

// ---- fixture -----------------------------------------------------------------------------------

class ConnectionPages : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        model.setFlagUsedInPlentaLvHv(true);
        model.flagStarted = true;
        qv3::cUsbDeviceScan::setLibraryFileName(QV_FAKE_USB_LIBRARY);
        top = new gtkQvTopWidget(*root, nullptr, 900, 600);
    }
    void TearDown() override
    {
        delete top;
        top = nullptr;
        qv3::cUsbDeviceScan::setLibraryFileName(std::string());
        for (unsigned kind = 0; kind < vcuGenericPageImpl::child_page_count; ++kind)
            cVcuGenericPageImpl::setChildFactory(
                static_cast<vcuGenericPageImpl::child_page_type>(kind), {});
        cGtkTest::TearDown();
    }
    cScannerPage& makePage()
    {
        page = new cScannerPage(top, model, owner);
        return *page;
    }
    bool run(uint32_t code)
    {
        cVcuAction action(code);
        return page->executeAction(action);
    }
    bool waitFor(const std::function<bool()>& done, int limitMs = qvtest::waitLimitMs)
    {
        return qvtest::runMainLoopUntil(done, limitMs);
    }
    std::vector<std::string> choiceTexts(gtkQvChoice& choice)
    {
        std::vector<std::string> list;
        for (unsigned i = 0; i < choice.numberOfChoices; ++i)
            list.push_back(choice.getText(i));
        return list;
    }
    bool shown(gtkQvWidget* widget) { return widget->boxSizerVirtualCheckWidgetIsVisibleToSizer(); }

    cVcuGuiMainData model;
    cRecordingOwner owner;
    gtkQvTopWidget* top = nullptr;
    cScannerPage* page = nullptr;
};

// ---- connection field ------------------------------------------------------------------------

TEST_F(ConnectionPages, CompletingFieldSends35OrRefusesThePort)
{
    auto* field = new qv3::cVcuConnectionComboBox(top, model, owner, 0);
    field->setText("localhost:161");
    field->handleReturnPressed();
    EXPECT_EQ(owner.codes(), std::vector<uint32_t>{35});
    EXPECT_EQ(field->completedAddress(), "snmp://localhost:161:tolb");
    // What the user typed stays as typed.
    EXPECT_EQ(field->getText(), "localhost:161");

    owner.actions.clear();
    field->setText("10.0.0.12:70000:wenkor");
    field->on_textEditingDone();
    ASSERT_EQ(owner.codes(), std::vector<uint32_t>{13});
    EXPECT_EQ(owner.actions[0].getIntArgument(0), 5);
    EXPECT_TRUE(field->completedAddress().empty());
    EXPECT_EQ(owner.allTexts().find("wenkor"), std::string::npos);

    // A serial text does nothing without immediate-connect mode.
    owner.actions.clear();
    field->setText("/dev/ttyS0");
    field->handleReturnPressed();
    EXPECT_TRUE(owner.actions.empty());
}

TEST_F(ConnectionPages, ImmediateConnectChecksBeforeRemovingAnything)
{
    cFakeSerialPorts ports;
    auto* field = new qv3::cVcuConnectionLineEdit(top, model, owner, 0);
    field->setFlagImmediatelyConnect(true);
    ports.listIn(field->getDeviceScan());
    std::ofstream(ports.dev() + "rfcomm0") << "plain file";
    // Texts that name no network device do nothing; the others are refused with a message.
    for (const char* text : {"10.0.0.300:161", "192.168.0.*:161", "socket-can:can0"}) {
        owner.actions.clear();
        field->setText(text);
        field->handleReturnPressed();
        EXPECT_TRUE(owner.actions.empty()) << text;
    }
    for (const std::string& text : {std::string("10.0.0.1:0"), std::string("/dev/null"),
                                    ports.dev() + "rfcomm0", ports.dev() + "rfcomm1"}) {
        owner.actions.clear();
        field->setText(text);
        field->handleReturnPressed();
        EXPECT_EQ(owner.codes(), std::vector<uint32_t>{13}) << text;
        EXPECT_FALSE(field->checkScanIsRunning()) << text;
    }
    EXPECT_TRUE(model.foundDevices.empty());
    EXPECT_TRUE(field->completedAddress().empty());

    // A listed terminal (a pseudo-terminal behind a port entry with a driver) is taken:
    // its identification starts in the scanner thread and nothing is removed meanwhile.
    int master = -1;
    int slave = -1;
    char name[256] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    const std::string terminal = name;
    const std::string entry = ports.sys() + terminal.substr(terminal.rfind('/') + 1);
    ::mkdir(entry.c_str(), 0700);
    ::mkdir((entry + "/device").c_str(), 0700);
    ::mkdir((ports.folder.path() + "/usb-serial").c_str(), 0700);
    ASSERT_EQ(::symlink((ports.folder.path() + "/usb-serial").c_str(),
                        (entry + "/device/driver").c_str()),
              0);
    field->getDeviceScan().serialDeviceFolder = terminal.substr(0, terminal.rfind('/') + 1);
    owner.actions.clear();
    field->setText(terminal);
    field->handleReturnPressed();
    EXPECT_TRUE(field->checkScanIsRunning());
    EXPECT_EQ(owner.count(13), 0u);
    EXPECT_EQ(owner.count(279), 0u);
    // Removing the field stops the probe and joins its thread.
    delete field;
    ::close(slave);
    ::close(master);
}

TEST_F(ConnectionPages, ImmediateConnectIdentifiesTheCrateThenReplacesTheDevices)
{
    cCrateAgent agent;
    ASSERT_TRUE(agent.ready);
    auto* field = new qv3::cVcuConnectionLineEdit(top, model, owner, 0);
    field->setFlagImmediatelyConnect(true);
    field->setText(agent.text());
    field->handleReturnPressed();
    // Nothing is removed before the device is identified.
    EXPECT_EQ(owner.count(279), 0u);
    ASSERT_TRUE(waitFor([&] { return owner.count(264) == 1; }));
    const auto codes = owner.codes();
    const auto remove = std::find(codes.begin(), codes.end(), 279u);
    const auto add = std::find(codes.begin(), codes.end(), 264u);
    ASSERT_NE(remove, codes.end());
    EXPECT_LT(remove, add);
    ASSERT_EQ(model.foundDevices.size(), 1u);
    const cVcuAction* added = nullptr;
    for (const cVcuAction& action : owner.actions)
        if (action.commandId == 264)
            added = &action;
    EXPECT_EQ(added->getIntArgument(0), model.foundDevices[0]->deviceId);
    EXPECT_TRUE(field->completedAddress().empty());
    EXPECT_EQ(owner.allTexts().find("wenkor"), std::string::npos);

    // The same crate again: already known, nothing changes.
    ASSERT_TRUE(waitFor([&] { return !field->checkScanIsRunning(); }));
    owner.actions.clear();
    field->handleReturnPressed();
    EXPECT_TRUE(owner.actions.empty());
    EXPECT_EQ(model.foundDevices.size(), 1u);
}

// ---- connection-type scanner page --------------------------------------------------------------

TEST_F(ConnectionPages, ConnectionTypesOfThisEditionFollowTheUsbLibrary)
{
    const std::vector<std::string> withUsb = {"Network SNMP Connection",
                                              "Serial Port SCPI Connection",
                                              "Network SCPI Connection",
                                              "USB CAN Adapter (125 kb/s)",
                                              "USB CAN Adapter (250 kb/s)",
                                              "Serial Port CAN Adapter (125 kb/s)",
                                              "Serial Port CAN Adapter (250 kb/s)",
                                              "Socket CAN",
                                              "USB SNMP Connection"};
    makePage();
    ASSERT_NE(page->getConnectionTypeChoice(), nullptr);
    EXPECT_EQ(choiceTexts(*page->getConnectionTypeChoice()), withUsb);
    EXPECT_EQ(page->getConnectionTypeChoice()->getChoice(), 0u);
    EXPECT_EQ(page->getInterfaceType(), 11u);
    EXPECT_TRUE(page->getFlagEnabled());
    // Enabled at construction: 163 with 1, 153 with 0, 154 with 1; no type change was sent.
    EXPECT_EQ(owner.codes(), (std::vector<uint32_t>{163, 153, 154}));

    // One page at a time on the window.
    delete page;
    qv3::cUsbDeviceScan::setLibraryFileName(std::string(QV_BINARY_DIR) + "/no-such-library.so");
    auto* second = new cScannerPage(top, model, owner);
    std::vector<std::string> without = withUsb;
    without.erase(without.begin() + 3, without.begin() + 5);
    EXPECT_EQ(choiceTexts(*second->getConnectionTypeChoice()), without);

    // Outside this edition: two rows, no connection-type choice.
    model.flagUsedInPlentaLvHv = false;
    delete second;
    auto* other = new cScannerPage(top, model, owner);
    EXPECT_EQ(other->getConnectionTypeChoice(), nullptr);
    EXPECT_EQ(other->getInterfaceType(), 11u);
}

TEST_F(ConnectionPages, FieldSetUpFollowsTheConnectionType)
{
    cFakeSerialPorts ports;
    model.pushPreviouslyConnectedDevice("network-scpi://10.0.0.9:5025");
    model.pushPreviouslyConnectedDevice("snmp://10.0.0.1:161:wenkor");
    model.pushPreviouslyConnectedDevice("snmp://10.0.0.2:161:tolb");
    makePage();
    ports.listIn(page->getDeviceScan());
    owner.actions.clear();

    // The choice's own report, as a user's pick makes it.
    page->getConnectionTypeChoice()->setChoice(6);  // "Serial Port CAN Adapter (250 kb/s)"
    EXPECT_EQ(page->getInterfaceType(), 310u);
    EXPECT_EQ(owner.codes(), std::vector<uint32_t>{254});
    EXPECT_EQ(std::string(page->getPortCaption()->getLabel()), "Select a serial CAN adapter");
    EXPECT_TRUE(shown(page->getPortChoice()));
    EXPECT_FALSE(shown(page->getConnectionField()));
    // The port list is filled at once (a posted lookup), not at the next tick.
    ASSERT_TRUE(waitFor([&] { return page->getPortList().size() == 2; }));
    std::vector<std::string> listed = page->getPortList();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{ports.dev() + "rfcomm0", ports.dev() + "rfcomm1"}));
    const auto entries = choiceTexts(*page->getPortChoice());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], "Search all serial ports");
    EXPECT_EQ(page->getPortChoice()->getChoice(), 0u);

    // Socket CAN shows its own search-all entry until the next tick.
    run(173);
    EXPECT_EQ(std::string(page->getPortCaption()->getLabel()), "Select a socket CAN port");
    EXPECT_EQ(choiceTexts(*page->getPortChoice()),
              std::vector<std::string>{"Search all socket can ports"});

    // Back on SNMP: the hint and the SNMP history, newest first.
    run(182);
    EXPECT_EQ(page->getInterfaceType(), 11u);
    EXPECT_EQ(std::string(page->getConnectionCaption()->getLabel()), "Define a SNMP connection");
    EXPECT_FALSE(shown(page->getPortChoice()));
    EXPECT_TRUE(shown(page->getConnectionField()));
    auto* field = page->getConnectionField();
    EXPECT_EQ(choiceTexts(*field),
              (std::vector<std::string>{"snmp://10.0.0.2:161:tolb", "snmp://10.0.0.1:161:wenkor"}));
    EXPECT_EQ(field->getText(), "");
    EXPECT_EQ(std::string(gtk_entry_get_text(field->getEntryControl()->entry())),
              "snmp://<ip>:<port>:<community>");
    EXPECT_EQ(field->getDefaultNetworkScheme(), "snmp");
    EXPECT_TRUE(field->getFlagAcceptWildcardOnIpLastPosition());

    // Network SCPI: its history only; the built-in LAN entry is not offered.
    run(183);
    EXPECT_EQ(choiceTexts(*field), std::vector<std::string>{"network-scpi://10.0.0.9:5025"});
    EXPECT_EQ(field->getDefaultNetworkScheme(), "network-scpi");
}

TEST_F(ConnectionPages, PortListKeepsTheSelectionAndFollowsChanges)
{
    cFakeSerialPorts ports;
    makePage();
    ports.listIn(page->getDeviceScan());
    run(181);
    ASSERT_TRUE(waitFor([&] { return page->getPortList().size() == 2; }));
    const std::string kept = page->getPortList()[1];
    gtkQvChoice& choice = *page->getPortChoice();
    // Choosing a port scans it at once; wait for the scan to end.
    choice.setChoice(2);
    ASSERT_TRUE(waitFor([&] { return owner.hasText(15, "Scan complete."); }));
    EXPECT_TRUE(page->getFlagEnabled());
    // A third port appears: the list is rebuilt and the chosen port stays chosen.
    ::mkdir((ports.sys() + "rfcomm7").c_str(), 0700);
    run(301);
    ASSERT_TRUE(waitFor([&] { return page->getPortList().size() == 3; }));
    EXPECT_EQ(choice.getText(), kept);
    // The port that was chosen goes: the search-all entry is chosen.
    const std::string goneName = kept.substr(kept.rfind('/') + 1);
    ASSERT_EQ(::rmdir((ports.sys() + goneName).c_str()), 0);
    run(301);
    ASSERT_TRUE(waitFor([&] { return page->getPortList().size() == 2; }));
    EXPECT_EQ(choice.getChoice(), 0u);
}

TEST_F(ConnectionPages, SamePortIsScannedOnceAndSearchAllScansEveryPort)
{
    cFakeSerialPorts ports;
    makePage();
    ports.listIn(page->getDeviceScan());
    run(175);
    ASSERT_TRUE(waitFor([&] { return page->getPortList().size() == 2; }));
    owner.actions.clear();
    page->getPortChoice()->setChoice(1);
    ASSERT_TRUE(waitFor([&] { return owner.count(15) == 1; }));
    // Disabled while it ran: 254, 163/0, 153/0, 154/0, 151/0 first.
    const auto codes = owner.codes();
    ASSERT_GE(codes.size(), 5u);
    EXPECT_EQ(std::vector<uint32_t>(codes.begin(), codes.begin() + 5),
              (std::vector<uint32_t>{254, 163, 153, 154, 151}));
    // The same port again starts nothing.
    page->on_commandEvent(qv3::cVcuDeviceScanner::commandPortChoice);
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_TRUE(page->getFlagEnabled());
    EXPECT_EQ(owner.count(15), 1u);
    EXPECT_EQ(owner.count(151), 1u);
    // The search button scans it again.
    run(364);
    ASSERT_TRUE(waitFor([&] { return owner.count(15) == 2; }));
    // Search-all: the interrupt button becomes usable.
    page->getPortChoice()->setChoice(0);
    owner.actions.clear();
    run(364);
    ASSERT_TRUE(waitFor([&] { return owner.hasText(15, "Scan complete."); }));
    bool interruptUsable = false;
    for (const cVcuAction& action : owner.actions)
        interruptUsable |= action.commandId == 153 && action.getIntArgument(0) == 1;
    EXPECT_TRUE(interruptUsable);
}

TEST_F(ConnectionPages, SearchFindsTheCrateOnceWithThreeReads)
{
    cCrateAgent agent;
    ASSERT_TRUE(agent.ready);
    for (int i = 0; i < 25; ++i)
        model.pushPreviouslyConnectedDevice("snmp://10.0.1." + std::to_string(i) + ":161:x");
    makePage();
    page->getConnectionField()->setText(agent.text());
    owner.actions.clear();
    // The page frame's search button.
    run(364);
    EXPECT_FALSE(page->getFlagEnabled());
    ASSERT_TRUE(waitFor([&] { return owner.hasText(15, "Network scan complete."); }));
    EXPECT_TRUE(page->getFlagEnabled());
    ASSERT_EQ(model.foundDevices.size(), 1u);
    qv3::cDevice& crate = *model.foundDevices[0];
    ASSERT_EQ(owner.count(256), 1u);
    for (const cVcuAction& action : owner.actions) {
        if (action.commandId == 256) {
            EXPECT_EQ(action.getIntArgument(0), crate.deviceId);
        }
        if (action.commandId == 14 &&
            std::string(action.getStringArgument(0)).rfind("Found ", 0) == 0) {
            EXPECT_EQ(action.getIntArgument(0), 1);
        }
    }
    EXPECT_TRUE(owner.hasText(14, "Found " + crate.getDeviceName() + "."));
    ASSERT_TRUE(waitFor([&] { return page->readAnswers == 3; }));
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_EQ(page->readAnswers, 3);
    // The crate answered: each successful read goes on to the owner, which redraws its
    // found-device tree with it.
    EXPECT_EQ(owner.count(395), 3u);
    EXPECT_EQ(owner.count(394), 0u);
    EXPECT_EQ(model.previouslyConnectedDevices.size(), 20u);
    EXPECT_EQ(model.previouslyConnectedDevices.front(), agent.text());
    EXPECT_EQ(owner.allTexts().find("wenkor"), std::string::npos);

    // Return in the field searches too; the known crate is not added again.
    owner.actions.clear();
    page->getConnectionField()->on_textEditingDone();
    ASSERT_TRUE(waitFor([&] { return owner.hasText(15, "Network scan complete."); }));
    EXPECT_EQ(owner.count(256), 0u);
    EXPECT_EQ(model.foundDevices.size(), 1u);
}

TEST_F(ConnectionPages, InterruptsEndWithoutCompletionText)
{
    cSilentPeer peer;
    makePage();
    // A network SCPI probe that waits on a silent peer.
    run(183);
    page->getConnectionField()->setText("127.0.0.1:" + std::to_string(peer.port));
    run(364);
    ASSERT_TRUE(page->getDeviceScan().getFlagRunning());
    // A second search is refused at once instead of waiting for the first.
    owner.actions.clear();
    run(364);
    EXPECT_EQ(owner.codes(), std::vector<uint32_t>{13});
    run(365);
    EXPECT_TRUE(owner.hasText(15, "Scan interrupted."));
    ASSERT_TRUE(waitFor([&] { return page->getFlagEnabled(); }));
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_FALSE(owner.hasText(15, "Scan complete."));

    // The address-range scan of a whole range, interrupted through the status line.
    run(182);
    page->getConnectionField()->setText("127.0.0.*:" + std::to_string(freeLoopbackUdpPort()));
    owner.actions.clear();
    run(364);
    ASSERT_TRUE(page->getIpScan().getFlagRunning());
    run(95);
    EXPECT_TRUE(owner.hasText(15, "Network scan interrupted."));
    ASSERT_TRUE(waitFor([&] { return page->getFlagEnabled(); }));
    ASSERT_TRUE(qvtest::drainMainLoop());
    EXPECT_FALSE(owner.hasText(15, "Network scan complete."));
}

TEST_F(ConnectionPages, RefusedStartEnablesThePageAgain)
{
    makePage();
    // The address-range scanner takes no "localhost": its start is refused.
    page->getConnectionField()->setText("localhost:161");
    owner.actions.clear();
    run(364);
    EXPECT_TRUE(page->getFlagEnabled());
    EXPECT_FALSE(page->getIpScan().getFlagRunning());
    ASSERT_EQ(owner.texts(13).size(), 1u);
    EXPECT_EQ(owner.texts(13)[0], "The network scan could not be started.");
    // Disabled, then enabled again: the last button action makes the search usable.
    const auto codes = owner.codes();
    EXPECT_EQ(std::vector<uint32_t>(codes.end() - 4, codes.end() - 1),
              (std::vector<uint32_t>{163, 153, 154}));
}

TEST_F(ConnectionPages, ClosingStopsRunningScansAndDestroyingJoinsThem)
{
    cSilentPeer peer;
    makePage();
    run(183);
    page->getConnectionField()->setText("127.0.0.1:" + std::to_string(peer.port));
    run(364);
    ASSERT_TRUE(page->getDeviceScan().getFlagRunning());
    run(80);
    EXPECT_FALSE(page->getDeviceScan().getFlagRunning());
    // Running again, then the page goes with its scan still probing.
    run(364);
    ASSERT_TRUE(waitFor([&] { return page->getFlagEnabled(); }));
    run(364);
    ASSERT_TRUE(page->getDeviceScan().getFlagRunning());
    const auto start = clock_type::now();
    delete page;
    page = nullptr;
    EXPECT_LT(clock_type::now() - start, std::chrono::seconds(5));
}

// ---- connect dialog ------------------------------------------------------------------------------

TEST_F(ConnectionPages, ConnectDialogIsLargeEnoughAndInterruptsOnClose)
{
    vcuHardwarePages::registerChildPages();
    // The page as registerConnectionPages builds it, remembered for the test.
    cScannerPage* scanner = nullptr;
    cVcuGenericPageImpl::setChildFactory(
        vcuGenericPageImpl::child_connection_type_scanner,
        [&scanner](cVcuGenericPageImpl& pageBody, cVcuGuiMainData& guiData, vcu::vcu_page_type,
                   vcuGenericPageImpl::cChildSlot& slot) {
            scanner = new cScannerPage(&pageBody, guiData, pageBody);
            slot.widget = scanner;
            slot.execute = [page = scanner](cVcuAction& action) {
                return page->executeAction(action);
            };
        });
    cSilentPeer peer;
    auto* dialog = new cVcuConnectDialog(top);
    dialog->createDialog(model, owner);
    vcuConnectDialog::cVcuConnect* body = dialog->getConnectBody();
    ASSERT_NE(body, nullptr);
    EXPECT_GE(body->getWidgetMinimumWidth(), 500);
    EXPECT_GE(body->getWidgetMinimumHeight(), 350);
    cVcuGenericPage* connections = body->getPage();
    ASSERT_NE(connections, nullptr);
    ASSERT_NE(scanner, nullptr);

    // A network SCPI search through the page's actions.
    cVcuAction scpi(183);
    connections->executeAction(scpi);
    EXPECT_EQ(scanner->getInterfaceType(), 71u);
    scanner->getConnectionField()->setText("127.0.0.1:" + std::to_string(peer.port));
    cVcuAction search(364);
    connections->executeAction(search);
    ASSERT_TRUE(scanner->getDeviceScan().getFlagRunning());
    owner.actions.clear();
    EXPECT_TRUE(body->on_close());
    EXPECT_TRUE(owner.hasText(15, "Scan interrupted."));
    delete dialog;
}

// ---- end to end -------------------------------------------------------------------------------

// The real window with an empty configuration; a connections page built on its controller
// (as the notebook's tab builds it) in a window of its own, driven with xdotool.
TEST_F(ConnectionPages, TypedCrateIsFoundAndAddedThroughTheWindow)
{
    cCrateAgent agent;
    ASSERT_TRUE(agent.ready);
    // The window registered the real factories; these do the same and remember the pages.
    qvtest::cConnectionsTabWindow<cScannerPage> tab;
    ASSERT_NO_FATAL_FAILURE(tab.open(*root));
    cVcuGuiMainData& data = tab.data();
    cScannerPage* scanner = tab.scanner;
    cVcuMainTreeGrid* tree = tab.tree;

    // Type the crate's text into the connection field and press Return.
    GtkWidget* entry = scanner->getConnectionField()->getEntryControl()->getGtkWidget();
    int x = 0;
    int y = 0;
    ASSERT_TRUE(waitFor([&] { return qvtest::widgetCentreOnScreen(entry, x, y); }));
    ASSERT_TRUE(qvtest::runXdotool(
        {"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"}));
    ASSERT_TRUE(waitFor([&] { return gtk_widget_has_focus(entry) != FALSE; }));
    ASSERT_TRUE(qvtest::runXdotool({"type", "--delay", "5", agent.text()}));
    ASSERT_TRUE(qvtest::runXdotool({"key", "Return"}));
    ASSERT_TRUE(
        waitFor([&] { return data.foundDevices.size() == 1 && scanner->getFlagEnabled(); }));
    const unsigned crateId = data.foundDevices[0]->deviceId;
    ASSERT_TRUE(waitFor([&] {
        for (const auto& row : tree->getRows())
            if (row.deviceId == static_cast<int>(crateId))
                return true;
        return false;
    }));

    // The crate's reads answer; the page passes the worker's answers on, so the tree shows
    // the crate's own status (its main switch is on) instead of "Connecting", although no
    // update tick reaches this page (as none reaches the connect dialog's).
    size_t crateRow = 0;
    ASSERT_TRUE(tab.waitForCrateRowOk(static_cast<int>(crateId), crateRow));

    // Click the crate's row: the frame's "Add Selected Device" (this edition's button)
    // becomes usable.
    constexpr long addSelected = 10160;
    cQvGtkBitmapButtonBar& bar = *tab.connections->getButtonBar();
    EXPECT_FALSE(bar.getFlagButtonEnabled(addSelected));
    ASSERT_TRUE(tab.clickTreeRow(crateRow, "1"));
    ASSERT_TRUE(waitFor([&] { return bar.getFlagButtonEnabled(addSelected); }));
    EXPECT_EQ(tree->getRows()[tree->getSelectedRow()].deviceId, static_cast<int>(crateId));

    // Click "Add Selected Device" (the pointer enters the bar first, then moves onto the
    // window-less button).
    cQvGtkBitmapButton* add = bar.findButton(addSelected);
    ASSERT_NE(add, nullptr);
    const std::string barWindow = qvtest::xWindowId(bar.getDrawableWindow());
    ASSERT_TRUE(qvtest::runXdotool({"mousemove", "--sync", "--window", barWindow,
                                    std::to_string(add->posX + 2), std::to_string(add->posY + 2),
                                    "mousemove", "--sync", "--window", barWindow,
                                    std::to_string(add->posX + add->width / 2),
                                    std::to_string(add->posY + add->height / 2), "click", "1"}));
    // The channel list fills with the crate's channels.
    ASSERT_TRUE(waitFor([&] { return tab.channelRows() == 16; }));
    EXPECT_EQ(data.managedDevices.size(), 1u);
}

}  // namespace

}  // namespace connection_pages_test
