// The CAN bit-rate dialog: discovery of the current and offered rates, the change sequence
// tick by tick on a clock the test moves (fake CAN devices), its endings (reconnect,
// SocketCAN and network gateway, failures, error limit, ramp-down limit), the refused close
// while the modules are between rates, and the confirmation text; against the emulated
// gateway and a serial adapter whose emulated module answers only at the rate last set.
#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "control/gui/dialogs/plenta_change_can_bit_rate_dialog.h"
#include "control/gui/dialogs/plenta_confirm_text.h"
#include "control/core/device.h"
#include "control/records/device_property.h"
#include "control/drivers/can/mcb_device.h"
#include "control/actions/vcu_action.h"
#include "control/model/vcu_gui_main_data.h"
#include "control/actions/vcu_virtual.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_choice.h"
#include "gui/widgets/base_widget/gtk/core/gtk_qv_top_widget.h"
#include "gui/widgets/sidebar/log_widget_impl.h"
#include "base/system/execute_wrapper_launcher.h"
#include "can_agent_emulator_process.h"
#include "can_gateway_emulator.h"
#include "support/temporary_directory.h"
#include "support/gtk/gtk_input.h"
#include "support/gtk/gtk_test.h"

namespace can_bit_rate_dialog_test
{

namespace
{

namespace rate = plentaChangeCanBitRateDialog;
namespace dp = qv3::deviceProperty;
using qv3::cDeviceProperty;

constexpr unsigned serialCan = 311;   // serial CAN adapter at 250k, logged on
constexpr unsigned socketCan = 304;   // SocketCAN, logged on
constexpr unsigned networkCan = 306;  // network CAN gateway, logged on

// A CAN device answering the values the test sets (a type without a value is not
// answered), listing `modules` module rows and recording the queued commands.
class cFakeCanDevice : public qv3::cDevice
{
public:
    cFakeCanDevice(unsigned id, unsigned type) : qv3::cDevice(nullptr, nullptr)
    {
        deviceId = id;
        interfaceType = type;
        values = {{dp::type_current_can_bit_rate, 250000},
                  {dp::type_can_bit_rate_125k, 125000},
                  {dp::type_can_bit_rate_250k, 250000},
                  {dp::type_all_channels_switched_off, 1},
                  {dp::type_some_channels_ramping_down, 0},
                  {dp::type_is_socket_can, type == socketCan ? 1 : 0},
                  {dp::type_connection_status, dp::status_ok}};
    }
    bool deviceVirtualUpdateData(cDeviceProperty& property) override
    {
        const auto found = values.find(static_cast<int>(property.type));
        if (found == values.end())
            return false;
        property.dataType = dp::data_int;
        property.integerValue = found->second;
        return true;
    }
    bool deviceVirtualGenerateDataTree(const cDeviceProperty&, std::vector<cDeviceProperty>& tree,
                                       const qv3::cDataTreeOptions&) override
    {
        const unsigned count = lastReconnectRate == 125000 ? modulesAfterNewRate : modules;
        for (unsigned i = 0; i < count; ++i) {
            cDeviceProperty row{dp::type_crate};
            row.moduleIndex = static_cast<int>(i);
            row.name = "Module " + std::to_string(i);
            tree.push_back(row);
        }
        return true;
    }
    bool deviceVirtualWriteData(const std::vector<cDeviceProperty>& properties,
                                const qv3::device::cWriteDataOptions&) override
    {
        if (refuseWrites)
            return false;
        writes.insert(writes.end(), properties.begin(), properties.end());
        for (const cDeviceProperty& property : properties) {
            if (property.type == dp::type_reconnect_with_bit_rate)
                lastReconnectRate = static_cast<int>(property.integerValue);
        }
        return true;
    }
    std::vector<int> writtenTypes() const
    {
        std::vector<int> types;
        for (const cDeviceProperty& property : writes)
            types.push_back(static_cast<int>(property.type));
        return types;
    }

    std::map<int, int> values;
    unsigned modules = 2;
    unsigned modulesAfterNewRate = 2;  // listed once reconnected at 125 kb/s
    int lastReconnectRate = 0;
    bool refuseWrites = false;
    std::vector<cDeviceProperty> writes;
};

class cSilentOwner : public cVcuVirtual
{
public:
    bool vcuVirtualCallBack(cVcuAction&) override { return false; }
};

class CanBitRateDialog : public qvtest::cGtkTest
{
protected:
    void SetUp() override
    {
        qvtest::cGtkTest::SetUp();
        if (HasFatalFailure())
            return;
        clock = std::make_unique<qvtest::cTestClock>(*root);
        top = new gtkQvTopWidget(*root, nullptr, 300, 200);
        top->showWidget();
    }
    void TearDown() override
    {
        delete dialog;
        delete top;
        qvtest::flushEvents();
        clock.reset();
        qvtest::cGtkTest::TearDown();
    }

    cFakeCanDevice& addDevice(unsigned id, unsigned type)
    {
        auto* device = new cFakeCanDevice(id, type);
        data.managedDevices.push_back(device);  // the model owns it from here
        return *device;
    }
    static cVcuAction requestFor(std::vector<int> deviceIds)
    {
        cVcuAction action(221);
        for (int id : deviceIds) {
            cDeviceProperty item{dp::type_crate};
            item.deviceId = id;
            action.properties.push_back(item);
        }
        return action;
    }
    rate::cContents& open(const cVcuAction& action)
    {
        dialog = new cPlentaChangeCanBitRateDialog(top, data, owner, action);
        gtk_widget_show_all(GTK_WIDGET(dialog->getDialogWindow()));
        qvtest::flushEvents();
        return *dialog->getContents();
    }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto& entry : dialog->getContents()->getLogPanel()->getStoredMessages())
            texts.push_back(entry.text);
        return texts;
    }
    std::vector<std::string> errors() const
    {
        std::vector<std::string> texts;
        for (const auto& entry : dialog->getContents()->getLogPanel()->getStoredMessages()) {
            if (entry.severity == 2)
                texts.push_back(entry.text);
        }
        return texts;
    }
    // The messages logged since the count `from`.
    std::vector<std::string> messagesSince(size_t from) const
    {
        const std::vector<std::string> all = messages();
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(from, all.size())),
                                        all.end());
    }
    // One second on the test clock; true once the dialog handled its tick.
    bool tick()
    {
        rate::cContents* contents = dialog->getContents();
        const unsigned before = contents->getTickCount();
        clock->advance(rate::stepPeriodMs);
        return qvtest::runMainLoopUntil([&] { return contents->getTickCount() > before; });
    }
    // Ticks until the sequence is back at step 0; false after `limit` ticks.
    bool tickUntilEnded(unsigned limit)
    {
        for (unsigned i = 0; i < limit; ++i) {
            if (!tick())
                return false;
            if (dialog->getContents()->getStep() == 0)
                return true;
        }
        return false;
    }

    std::unique_ptr<qvtest::cTestClock> clock;
    gtkQvTopWidget* top = nullptr;
    cVcuGuiMainData data;
    cSilentOwner owner;
    cPlentaChangeCanBitRateDialog* dialog = nullptr;
};

// ---- discovery ---------------------------------------------------------------------------

TEST(CanBitRateTexts, RateTexts)
{
    const std::pair<int, const char*> cases[] = {{125000, "125 kb/s"},
                                                 {250000, "250 kb/s"},
                                                 {999, "0 kb/s"},
                                                 {1999, "1 kb/s"},
                                                 {0, "0 kb/s"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(rate::getBitRateAsString(value), text) << value;
}

// The current rate and the offer: the first offered rate that differs from the current one
// is preselected and "Apply" enabled; without a rate or without two offered rates it stays
// disabled with the reason logged.
TEST_F(CanBitRateDialog, DiscoveryOffersTheOtherRate)
{
    struct cCase
    {
        const char* name;
        int current;  // 0: not answered
        bool offer250;
        std::vector<std::string> log;
        unsigned selected;
        bool apply;
    };
    const cCase cases[] = {
        {"at 250k",
         250000,
         true,
         {"Checking for available bit rates.", "The current bit rate is 250 kb/s."},
         0,
         true},
        {"at 125k",
         125000,
         true,
         {"Checking for available bit rates.", "The current bit rate is 125 kb/s."},
         1,
         true},
        {"no current rate",
         0,
         true,
         {"Checking for available bit rates.", "Failed to retieve the current bit rate."},
         0,
         false},
        {"one rate offered",
         250000,
         false,
         {"Checking for available bit rates.", "The current bit rate is 250 kb/s.",
          "No other bit rate is available for this connection."},
         0,
         false},
    };
    unsigned id = 10;
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cFakeCanDevice& device = addDevice(++id, serialCan);
        if (c.current == 0)
            device.values.erase(dp::type_current_can_bit_rate);
        else
            device.values[dp::type_current_can_bit_rate] = c.current;
        if (!c.offer250)
            device.values.erase(dp::type_can_bit_rate_250k);
        rate::cContents& contents = open(requestFor({static_cast<int>(id)}));
        EXPECT_EQ(messages(), c.log);
        EXPECT_EQ(contents.getApplyButton()->checkWidgetIsEnabled(), c.apply);
        EXPECT_TRUE(contents.getCloseButton()->checkWidgetIsEnabled());
        EXPECT_EQ(contents.defaultButtonId, rate::commandClose);
        if (c.apply) {
            EXPECT_EQ(contents.getChoice()->getText(0), "125 kb/s");
            EXPECT_EQ(contents.getChoice()->getText(1), "250 kb/s");
            EXPECT_EQ(contents.getChoice()->getChoice(), c.selected);
        }
        GtkWindow* window = GTK_WINDOW(dialog->getDialogWindow());
        EXPECT_STREQ(gtk_window_get_title(window), "Change CAN Bit Rate");
        delete dialog;
        dialog = nullptr;
    }
}

// The CAN device is found among the action's properties, past a device of another kind;
// an action naming no CAN device offers nothing.
TEST_F(CanBitRateDialog, FindsTheCanDeviceOfTheRequest)
{
    auto* snmp = new cFakeCanDevice(3, 0);
    snmp->interfaceType = 1;  // not CAN
    data.managedDevices.push_back(snmp);
    addDevice(4, serialCan);
    rate::cContents& contents = open(requestFor({3, 4}));
    EXPECT_EQ(contents.getDeviceId(), 4);
    EXPECT_TRUE(contents.getApplyButton()->checkWidgetIsEnabled());
    delete dialog;
    dialog = nullptr;

    for (const std::vector<int>& ids :
         {std::vector<int>{3}, std::vector<int>{99}, std::vector<int>{}}) {
        rate::cContents& none = open(requestFor(ids));
        EXPECT_EQ(none.getDeviceId(), -1);
        EXPECT_EQ(messages(), (std::vector<std::string>{
                                  "Checking for available bit rates.",
                                  "Bit rate changes are not available for this connection."}));
        EXPECT_FALSE(none.getApplyButton()->checkWidgetIsEnabled());
        delete dialog;
        dialog = nullptr;
    }
}

// The question names the connection and its modules.
TEST_F(CanBitRateDialog, ConfirmationNamesConnectionAndModules)
{
    cFakeCanDevice& device = addDevice(5, serialCan);
    const std::string text = rate::getConfirmationText(data, requestFor({5}));
    EXPECT_NE(text.find(device.getConnectionAsShownString()), std::string::npos) << text;
    EXPECT_NE(text.find("will be changed"), std::string::npos) << text;
    EXPECT_NE(text.find("switched off"), std::string::npos) << text;
    EXPECT_NE(text.find("Module 0, Module 1."), std::string::npos) << text;
    // The controller's confirmation dialog shows this text for the request.
    EXPECT_EQ(plentaConfirmDialog::getDescription(data, requestFor({5})), text);
    EXPECT_EQ(rate::getConfirmationText(data, requestFor({77})),
              "Bit rate changes are not available for this connection.");
}

// ---- the change sequence --------------------------------------------------------------------

// All channels off, 125 kb/s chosen: one step per second, the commands in order, and the
// reconnect that finds every module back ends well.
TEST_F(CanBitRateDialog, ChangeRunsOneStepPerSecond)
{
    cFakeCanDevice& device = addDevice(6, serialCan);
    rate::cContents& contents = open(requestFor({6}));
    ASSERT_EQ(contents.getSelectedBitrate(), 125000);
    data.flagAccessGranted = false;
    contents.on_commandEvent(rate::commandApply);
    EXPECT_EQ(messages(), std::vector<std::string>{"Ramping down all channels."});
    EXPECT_EQ(contents.getStep(), 2);
    EXPECT_TRUE(contents.checkTimerIsRunning(rate::timerStep));
    for (gtkQvWidget* widget : std::initializer_list<gtkQvWidget*>{
             contents.getApplyButton(), contents.getCloseButton(), contents.getChoice()})
        EXPECT_FALSE(widget->checkWidgetIsEnabled());

    const std::vector<std::vector<std::string>> perTick = {
        {"All channels ramped down.", "Switching to prepared state."},
        {"Switching to new bitrate 125 kb/s."},
        {"Sending a hardware reset."},
        {"Connecting with new bit rate 125 kb/s."},
    };
    for (const auto& expected : perTick) {
        const size_t before = messages().size();
        ASSERT_TRUE(tick());
        EXPECT_EQ(messagesSince(before), expected);
    }
    EXPECT_EQ(device.writtenTypes(),
              (std::vector<int>{dp::type_switch_all_channels_off, dp::type_nmt_stop,
                                dp::type_nmt_bit_rate, dp::type_nmt_hardware_reset,
                                dp::type_reconnect_with_bit_rate}));
    for (const cDeviceProperty& command : device.writes) {
        EXPECT_EQ(command.deviceId, 6);
        EXPECT_EQ(command.moduleIndex, -1);
        EXPECT_EQ(command.channelIndex, -1);
    }
    EXPECT_EQ(device.writes[2].integerValue, 125000);
    EXPECT_EQ(device.writes[4].integerValue, 125000);

    // The connection is up with both modules: success, the new rate read again.
    device.values[dp::type_current_can_bit_rate] = 125000;
    const size_t before = messages().size();
    ASSERT_TRUE(tick());
    EXPECT_EQ(messagesSince(before),
              (std::vector<std::string>{"Connected with new bit rate 125 kb/s.",
                                        "The bit rate change to 125 kb/s succeeded.",
                                        "Checking for available bit rates.",
                                        "The current bit rate is 125 kb/s."}));
    EXPECT_TRUE(data.flagAccessGranted);
    EXPECT_EQ(contents.getStep(), 0);
    EXPECT_FALSE(contents.checkTimerIsRunning(rate::timerStep));
    EXPECT_TRUE(contents.getApplyButton()->checkWidgetIsEnabled());
    EXPECT_TRUE(contents.getCloseButton()->checkWidgetIsEnabled());
    EXPECT_EQ(contents.getChoice()->getChoice(), 1u);
}

// Connections whose rate is set outside the program end after the reset with the request
// to change that rate and reconnect; nothing reconnects them.
TEST_F(CanBitRateDialog, SocketCanAndGatewayEndAfterTheReset)
{
    struct cCase
    {
        unsigned type;
        const char* hint;
    };
    const cCase cases[] = {
        {socketCan, "Please change the socket can bit rate and re-connect."},
        {networkCan, "Please change the network CAN gateway bit rate and re-connect."},
    };
    int id = 20;
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.type);
        cFakeCanDevice& device = addDevice(static_cast<unsigned>(++id), c.type);
        rate::cContents& contents = open(requestFor({id}));
        contents.getChoice()->setChoice(1);  // 250 kb/s
        contents.on_commandEvent(rate::commandApply);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(tick());
        ASSERT_EQ(contents.getStep(), 5);
        const size_t before = messages().size();
        ASSERT_TRUE(tick());
        const std::vector<std::string> ending = messagesSince(before);
        ASSERT_GE(ending.size(), 2u);
        EXPECT_EQ(ending[0], "The bit rate change to 250 kb/s succeeded.");
        EXPECT_EQ(ending[1], c.hint);
        EXPECT_TRUE(data.flagAccessGranted);
        EXPECT_EQ(contents.getStep(), 0);
        const std::vector<int> types = device.writtenTypes();
        EXPECT_EQ(std::count(types.begin(), types.end(), dp::type_reconnect_with_bit_rate), 0);
        EXPECT_EQ(device.writes.at(2).integerValue, 250000);
        delete dialog;
        dialog = nullptr;
    }
}

// Modules that do not come back: ten waits at the new rate, ten at the old one, ten at the
// new one again, then the change ends as failed; a missing module counts as not back.
TEST_F(CanBitRateDialog, ReconnectFailsOverToTheOldRateThenGivesUp)
{
    cFakeCanDevice& device = addDevice(8, serialCan);
    rate::cContents& contents = open(requestFor({8}));
    contents.on_commandEvent(rate::commandApply);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(tick());
    ASSERT_EQ(contents.getStep(), 6);
    device.values[dp::type_connection_status] = 0;
    data.flagAccessGranted = true;
    ASSERT_TRUE(tickUntilEnded(40));
    EXPECT_EQ(errors(),
              (std::vector<std::string>{"Failed to connect with the new bit rate 125 kb/s.",
                                        "Failed to connect with the old bit rate 250 kb/s.",
                                        "Failed to connect with the new bit rate 125 kb/s."}));
    EXPECT_FALSE(data.flagAccessGranted);
    EXPECT_TRUE(contents.getApplyButton()->checkWidgetIsEnabled());
    // Reconnects: new, old, new; a plain reconnect on every one of the 30 waits.
    std::vector<int> rates;
    unsigned plain = 0;
    for (const cDeviceProperty& command : device.writes) {
        if (command.type == dp::type_reconnect_with_bit_rate)
            rates.push_back(static_cast<int>(command.integerValue));
        plain += command.type == dp::type_reconnect ? 1 : 0;
    }
    EXPECT_EQ(rates, (std::vector<int>{125000, 250000, 125000}));
    EXPECT_EQ(plain, 30u);

    // Back at the old rate with all modules: still a failure, both messages errors.
    cFakeCanDevice& other = addDevice(9, serialCan);
    delete dialog;
    dialog = nullptr;
    rate::cContents& second = open(requestFor({9}));
    second.on_commandEvent(rate::commandApply);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(tick());
    other.modulesAfterNewRate = 1;  // one module missing at the new rate
    data.flagAccessGranted = true;
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(tick());
    EXPECT_EQ(second.getStep(), 6);
    ASSERT_TRUE(tick());  // tenth wait: the old rate, polled at once, finds both modules
    EXPECT_EQ(second.getStep(), 0);
    EXPECT_EQ(errors(),
              (std::vector<std::string>{"Failed to connect with the new bit rate 125 kb/s.",
                                        "Connected with old bit rate 250 kb/s.",
                                        "The bit rate change to 125 kb/s failed."}));
    EXPECT_FALSE(data.flagAccessGranted);
}

// More than 20 read or write errors in one step end the change; a channel that keeps
// ramping ends it after 60 ticks instead of holding the dialog.
TEST_F(CanBitRateDialog, ErrorAndRampDownLimitsEndTheChange)
{
    cFakeCanDevice& broken = addDevice(12, serialCan);
    rate::cContents& contents = open(requestFor({12}));
    broken.refuseWrites = true;
    broken.values.erase(dp::type_all_channels_switched_off);
    broken.values.erase(dp::type_some_channels_ramping_down);
    contents.on_commandEvent(rate::commandApply);
    ASSERT_TRUE(tickUntilEnded(20));
    const std::vector<std::string> log = messages();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 3], "The bit rate change failed.");
    EXPECT_NE(std::count(log.begin(), log.end(), "Failed to read from device."), 0);
    EXPECT_NE(std::count(log.begin(), log.end(), "Failed to write to device."), 0);
    EXPECT_FALSE(data.flagAccessGranted);
    delete dialog;
    dialog = nullptr;

    cFakeCanDevice& ramping = addDevice(13, serialCan);
    ramping.values[dp::type_all_channels_switched_off] = 0;
    ramping.values[dp::type_some_channels_ramping_down] = 1;
    rate::cContents& slow = open(requestFor({13}));
    slow.on_commandEvent(rate::commandApply);
    for (unsigned i = 1; i < rate::rampDownTickLimit; ++i)
        ASSERT_TRUE(tick());
    EXPECT_EQ(slow.getStep(), 2);
    ASSERT_TRUE(tick());
    EXPECT_EQ(slow.getStep(), 0);
    EXPECT_EQ(errors(),
              (std::vector<std::string>{"The channels did not ramp down within 60 seconds.",
                                        "The bit rate change failed."}));
    // Only the first command: nothing is switched off again while channels ramp down.
    EXPECT_EQ(ramping.writtenTypes(), std::vector<int>{dp::type_switch_all_channels_off});
    EXPECT_FALSE(data.flagAccessGranted);
}

// Between the stop command and the end the window's close and Escape are refused with a
// message; before and after they close it.
TEST_F(CanBitRateDialog, CloseIsRefusedWhileModulesAreBetweenRates)
{
    addDevice(14, serialCan);
    rate::cContents& contents = open(requestFor({14}));
    contents.on_commandEvent(rate::commandApply);
    ASSERT_TRUE(tick());
    ASSERT_TRUE(tick());
    ASSERT_EQ(contents.getStep(), 4);
    const auto sendDelete = [this] {
        GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(dialog->getDialogWindow()));
        ASSERT_NE(window, nullptr);
        GdkEvent* event = gdk_event_new(GDK_DELETE);
        event->any.window = GDK_WINDOW(g_object_ref(window));
        event->any.send_event = TRUE;
        gtk_main_do_event(event);
        gdk_event_free(event);
        qvtest::flushEvents();
    };
    sendDelete();
    ASSERT_NE(dialog->getDialogWindow(), nullptr);
    qvtest::typeKey(GTK_WIDGET(dialog->getDialogWindow()), GDK_KEY_Escape);
    qvtest::flushEvents();
    ASSERT_NE(dialog->getDialogWindow(), nullptr);
    EXPECT_EQ(errors(), std::vector<std::string>(
                            2, "The dialog cannot be closed while the bit rate is being changed."));
    EXPECT_TRUE(gtk_widget_get_visible(GTK_WIDGET(dialog->getDialogWindow())));
    ASSERT_TRUE(tickUntilEnded(3));
    sendDelete();
    EXPECT_EQ(dialog->getDialogWindow(), nullptr);
}

}  // namespace

// ---- against the emulated network CAN gateway ---------------------------------------------

namespace
{

// The driver of a network CAN gateway, reading on its own thread, against the emulated
// gateway on 127.0.0.2: the stop, bit-rate and reset commands reach the bus one second
// apart as network-management frames, then the change ends as the gateway's rate is not
// the program's to set.
TEST_F(CanBitRateDialog, GatewayReceivesTheNetworkManagementFrames)
{
    for (int chosen : {125000, 250000}) {
        SCOPED_TRACE(chosen);
        const uint16_t replyPort = qvtest::findFreeUdpPort();
        qvtest::cCanGatewayEmulator gateway(replyPort);
        ASSERT_TRUE(gateway.checkIsReady());
        auto* driver = new qv3::cRuvexMcbDevice<qv3::cNetworkCanBusDevice>(nullptr, nullptr);
        driver->deviceId = 40;
        ASSERT_TRUE(driver->openCanBus(qvtest::cCanGatewayEmulator::kAddress, gateway.getPort(),
                                       replyPort, 305));
        data.managedDevices.push_back(driver);  // the model owns it from here
        ASSERT_TRUE(driver->deviceVirtualStartReadingOfData());

        rate::cContents& contents = open(requestFor({40}));
        ASSERT_TRUE(contents.getApplyButton()->checkWidgetIsEnabled()) << messages().back();
        contents.getChoice()->setChoice(chosen == 125000 ? 0 : 1);
        contents.on_commandEvent(rate::commandApply);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(tick());
        ASSERT_EQ(contents.getStep(), 5);
        const auto nmtFrames = [&gateway] {
            std::vector<qv3::cCanFrame> frames;
            for (const qv3::cCanFrame& frame : gateway.getReceivedFrames()) {
                // The driver's own log-on broadcasts share the identifier.
                const unsigned command = frame.byteAt(0);
                if (frame.identifier == 0x004 &&
                    (command == 0xC8 || command == 0xD4 || command == 0xD0))
                    frames.push_back(frame);
            }
            return frames;
        };
        // The reset comes last; the driver may have sent a stop of its own when it started.
        ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
            const std::vector<qv3::cCanFrame> frames = nmtFrames();
            return !frames.empty() && frames.back().byteAt(0) == 0xD0;
        }));
        const unsigned char code = chosen == 125000 ? 0x7D : 0xFA;
        const std::vector<std::vector<unsigned char>> expected = {
            {0xC8}, {0xD4, 0x00, code}, {0xD0}};
        const std::vector<qv3::cCanFrame> frames = nmtFrames();
        ASSERT_GE(frames.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            const qv3::cCanFrame& frame = frames[frames.size() - 3 + i];
            EXPECT_EQ(std::vector<unsigned char>(frame.data, frame.data + frame.usedLength()),
                      expected[i])
                << i;
        }
        ASSERT_TRUE(tick());
        EXPECT_EQ(contents.getStep(), 0);
        EXPECT_TRUE(data.flagAccessGranted);
        const std::vector<std::string> log = messages();
        EXPECT_NE(std::find(log.begin(), log.end(),
                            "Please change the network CAN gateway bit rate and re-connect."),
                  log.end());
        delete dialog;
        dialog = nullptr;
        static_cast<void>(driver->deviceVirtualStopReadingOfData());
        ASSERT_TRUE(
            qvtest::runMainLoopUntil([&] { return driver->deviceVirtualCheckCanBeRemoved(); }));
        data.managedDevices.pop_back();
        delete driver;
    }
}

}  // namespace

// ---- against a serial CAN adapter ----------------------------------------------------------

namespace
{

// The driver of a serial CAN adapter, reading on its own thread, on a socat pseudo-terminal
// relayed to the emulated module, which answers only while the adapter's rate is its own:
// the network-management commands move the module to 125 kb/s, the driver reconnects at
// that rate, finds the module again and the change succeeds. The module's channels are
// switched off and the dialog starts once the driver has read them: its first step then
// goes on whatever the load (channels not read yet count as off as well, channels read as
// on would hold it at the ramp-down).
TEST_F(CanBitRateDialog, SerialAdapterReconnectsAtTheNewRate)
{
    qvtest::cTemporaryDirectory folder;
    qvtest::cAgentEmulator emulator;
    const std::string agentLink = folder / "agent";
    const std::string hostLink = folder / "host";
    ASSERT_EQ(emulator.start("--serial " + agentLink +
                             " --time-scale 20 --bit-rate 250000 --channels-off"),
              agentLink);
    qv3::cExecuteWrapperLauncher relay;
    ASSERT_EQ(relay.launch("socat PTY,link=" + hostLink + ",raw,echo=0 OPEN:" + agentLink +
                           ",raw,echo=0"),
              0);
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return ::access(hostLink.c_str(), F_OK) == 0; }));

    auto* driver = new qv3::cRuvexMcbDevice<qv3::cSerialCanBusDevice>(nullptr, nullptr);
    driver->deviceId = 41;
    driver->portName = hostLink;
    driver->interfaceType = vcu::interface_serial_can_250k;
    data.managedDevices.push_back(driver);  // the model owns it from here
    ASSERT_TRUE(driver->deviceVirtualStartReadingOfData());
    const auto moduleIsBack = [&] {
        emulator.collectOutput();  // keeps the program's output flowing
        qv3::cQvScopedLock lock(driver->deviceMutex);
        return driver->flagConnected && driver->modules().size() == 1;
    };
    ASSERT_TRUE(qvtest::runMainLoopUntil(moduleIsBack));
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
        emulator.collectOutput();
        qv3::cQvScopedLock lock(driver->deviceMutex);
        const std::vector<qv3::cDevicePropertyCollection>& modules = driver->modules();
        if (modules.size() != 1 || modules[0].channels.empty())
            return false;
        for (const qv3::cDevicePropertyCollection& channel : modules[0].channels) {
            const cDeviceProperty* status = channel.findProperty(dp::type_channel_status);
            if (status == nullptr || status->integerValue != 0)
                return false;
        }
        return true;
    })) << emulator.transcript();

    rate::cContents& contents = open(requestFor({41}));
    ASSERT_TRUE(contents.getApplyButton()->checkWidgetIsEnabled()) << messages().back();
    ASSERT_EQ(contents.getSelectedBitrate(), 125000);
    contents.on_commandEvent(rate::commandApply);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(tick());
    ASSERT_EQ(contents.getStep(), 6);
    EXPECT_EQ(messages().back(), "Connecting with new bit rate 125 kb/s.");
    // The module took the new rate, the adapter was set to it, and the module logged on.
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return emulator.sawLine("module-rate 125000"); }))
        << emulator.transcript();
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return emulator.sawLine("adapter S4"); }));
    ASSERT_TRUE(qvtest::runMainLoopUntil(moduleIsBack));

    const size_t before = messages().size();
    ASSERT_TRUE(tick());
    const std::vector<std::string> ending = messagesSince(before);
    ASSERT_GE(ending.size(), 2u);
    EXPECT_EQ(ending[0], "Connected with new bit rate 125 kb/s.");
    EXPECT_EQ(ending[1], "The bit rate change to 125 kb/s succeeded.");
    EXPECT_EQ(contents.getStep(), 0);
    EXPECT_TRUE(data.flagAccessGranted);
    EXPECT_TRUE(errors().empty());

    delete dialog;
    dialog = nullptr;
    static_cast<void>(driver->deviceVirtualStopReadingOfData());
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
        emulator.collectOutput();
        return driver->deviceVirtualCheckCanBeRemoved();
    }));
    data.managedDevices.pop_back();
    delete driver;
}

}  // namespace

}  // namespace can_bit_rate_dialog_test
