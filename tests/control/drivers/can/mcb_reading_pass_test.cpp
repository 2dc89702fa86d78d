// The CAN driver's reading pass over the in-process bus with an emulated module, one pass
// at a time on the test's clock: opening and the line reset, log-on and identification,
// the measurement cycle, request bookkeeping and time-outs, polling skips, every kind of
// queued write, reconnection (145, 146), the 3 s watchdog, the 1 s reopen and the
// adapter's refusals.
#include "../../support/mcb_pass_test.h"

#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/can/mcb_reading_pass.h"
#include "control/live_data/vcu_curve_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace mcb_reading_pass_test
{

namespace
{

using qv3::cCanFrame;
using qv3::cDeviceProperty;
using qv3::cDevicePropertyCollection;
using qv3::cRuvexMcbCanFrame;
using qvtest::cLoopbackDriver;
namespace deviceProperty = qv3::deviceProperty;
using deviceProperty::property_type;

using qvtest::commandOf;
using qvtest::item;
using qvtest::requests;
using qvtest::texts;

using McbReadingPass = qvtest::cMcbPassTest;

// The first pass opens the bus: status 8, connected, the line reset, one message; the
// module's log-on a second later is acknowledged and gives the logged-on type.
TEST_F(McbReadingPass, OpeningAndLogOn)
{
    const unsigned structure = driver.structureUpdateIndex;
    EXPECT_FALSE(pass());
    EXPECT_EQ(driver.openings.load(), 1);
    EXPECT_TRUE(driver.flagConnected);
    EXPECT_EQ(driver.deviceStatus, deviceProperty::status_ok);
    EXPECT_EQ(driver.structureUpdateIndex, structure + 1);
    EXPECT_EQ(texts(driver.takeWritten()),
              (std::vector<std::string>{"0x4 [1] 0x c8 ", "0x4 [1] 0x cc ", "0x4 [1] 0x c4 ",
                                        "0x4 [3] 0x f8 00 01 "}));
    EXPECT_EQ(messages(), (std::vector<std::string>{"crate 1 CAN connection established"}));

    clock.advance(1001);
    driver.tick();
    EXPECT_TRUE(pass());
    ASSERT_EQ(driver.modules().size(), 1u);
    EXPECT_EQ(driver.interfaceType.load(), 304u);
    const std::vector<cCanFrame> written = driver.takeWritten();
    ASSERT_GE(written.size(), 3u);
    EXPECT_EQ(texts({written[0], written[1], written[2]}),
              (std::vector<std::string>{"0x200 [2] 0x d8 01 ", "0x200 [4] 0x 12 a0 00 01 ",
                                        "0x201 [1] 0x e0 "}));
    EXPECT_EQ(module().outstandingRequests, 1u);
    EXPECT_EQ(module().lastCommand, 0xE0u);
}

// Identification in order, one request per reply: the channel count, serial number,
// firmware, release (whose firmware rule then skips the slots "Q17W4" lacks), description,
// the fixed values; the curves are made; then the first measurement cycle. Nothing more
// until the measurement interval has passed; then the next cycle.
TEST_F(McbReadingPass, IdentificationAndMeasurementCycles)
{
    logOn();
    ASSERT_TRUE(passUntil([&] { return settled(); }));
    const std::vector<unsigned> asked = requests(driver.takeWritten());
    ASSERT_GE(asked.size(), 8u);
    EXPECT_EQ((std::vector<unsigned>(asked.begin(), asked.begin() + 7)),
              (std::vector<unsigned>{0xE0, 0x1200, 0x1203, 0x1201, 0x1209, 0x1202, 0x1102}));
    for (unsigned command : {0x6150u, 0x616Fu, 0x6140u, 0x6141u, 0x1090u, 0x2002u})
        EXPECT_EQ(std::count(asked.begin(), asked.end(), command), 0) << std::hex << command;
    // The first cycle: measured values, status words, two settings of the rotation.
    EXPECT_EQ((std::vector<unsigned>(asked.end() - 6, asked.end())),
              (std::vector<unsigned>{0x6102, 0x6103, 0x6000, 0x1000, 0x6001, 0x6100}));

    const cDevicePropertyCollection& m = module();
    EXPECT_EQ(m.channels.size(), 16u);
    std::string text;
    EXPECT_TRUE(m.getPropertyValueAsString(deviceProperty::type_firmware, text));
    EXPECT_EQ(text, "Q17W4");
    EXPECT_TRUE(m.getPropertyValueAsString(deviceProperty::type_description, text));
    EXPECT_EQ(text, "KE5-16N-205-HVF");
    EXPECT_DOUBLE_EQ(m.findProperty(deviceProperty::type_firmware_release_number)->doubleValue,
                     6.56);
    EXPECT_EQ(m.findProperty(deviceProperty::type_serial_number)->integerValue, 1105200623);
    EXPECT_EQ(m.slotFailureCounts.at(5), cDevicePropertyCollection::slotSwitchedOffCount);
    float volts = 0.0f;
    EXPECT_TRUE(m.channels[15].getPropertyValueAsFloat(deviceProperty::type_vmeas, volts));
    EXPECT_FLOAT_EQ(volts, 1900.0f);
    EXPECT_NE(m.curveSection, nullptr);
    EXPECT_EQ(m.channels[3].curves.size(), 2u);

    pass();
    pass();
    EXPECT_TRUE(driver.takeWritten().empty());
    clock.advance(150);
    ASSERT_TRUE(cycleDone());
    EXPECT_EQ(requests(driver.takeWritten()),
              (std::vector<unsigned>{0x6102, 0x6103, 0x6000, 0x1000, 0x6101, 0x6002}));
}

// Bookkeeping: the count of a request of all channels is the channel count, of the
// supplies ten; replies lower it to 0 and no further; a reply to another command leaves
// it alone.
TEST_F(McbReadingPass, RequestCounts)
{
    bringUp();
    cDevicePropertyCollection& m = module();
    {
        qv3::cQvScopedLock lock(driver.deviceMutex);
        driver.sendMcbReadCommand(m, 0, 0x2002);
    }
    EXPECT_EQ(m.outstandingRequests, 10u);
    pass();
    EXPECT_EQ(m.outstandingRequests, 0u);

    // A late reply to the last command: the count stays at 0.
    cRuvexMcbCanFrame late;
    late.createAgentReplyMcbFloatSubDev(0, 0x2002, 5.0f, 0);
    driver.inject(late);
    pass();
    EXPECT_EQ(m.outstandingRequests, 0u);

    {
        qv3::cQvScopedLock lock(driver.deviceMutex);
        bool more = false;
        driver.sendMcbMultiChannelReadCommand(m, 0, 0x6100, more);
        EXPECT_EQ(m.outstandingRequests, 16u);
        EXPECT_FALSE(driver.updateDeviceDataLocked(late));  // another command: counts nothing
        EXPECT_EQ(m.outstandingRequests, 16u);
    }
    pass();
    EXPECT_EQ(m.outstandingRequests, 0u);
}

// Missing replies: given up after the time-out, counted against the slot, and a slot that
// failed three times is skipped by the next cycles. Frames from elsewhere keep the
// watchdog quiet meanwhile.
TEST_F(McbReadingPass, MissingRepliesAndSkippedSlots)
{
    bringUp();
    cDevicePropertyCollection& m = module();
    cRuvexMcbCanFrame other;
    other.createAgentReplyMcbUi16(9, 0x1000, 1);  // a module the driver does not know
    driver.dropReplies = true;
    clock.advance(150);
    pass();
    EXPECT_EQ(requests(driver.takeWritten()), (std::vector<unsigned>{0x6102}));
    EXPECT_EQ(m.outstandingRequests, 16u);
    clock.advance(1000);
    driver.inject(other);
    pass();
    EXPECT_EQ(m.outstandingRequests, 16u);  // not yet
    EXPECT_TRUE(driver.takeWritten().empty());
    clock.advance(1);
    driver.inject(other);
    pass();
    ASSERT_GT(m.slotFailureCounts.size(), 43u);
    EXPECT_EQ(m.slotFailureCounts[43], 1u);
    EXPECT_EQ(requests(driver.takeWritten()), (std::vector<unsigned>{0x6103}));  // goes on
    EXPECT_TRUE(driver.flagConnected);

    // A reply resets a count below the limit; three failures take the slot out.
    driver.dropReplies = false;
    clock.advance(1001);
    driver.inject(other);
    ASSERT_TRUE(passUntil([&] { return settled(); }));
    m.slotFailureCounts[43] = 2;
    clock.advance(150);
    ASSERT_TRUE(cycleDone());
    EXPECT_EQ(m.slotFailureCounts[43], 0u);
    m.slotFailureCounts[43] = 3;
    driver.takeWritten();
    clock.advance(150);
    ASSERT_TRUE(cycleDone());
    const std::vector<unsigned> asked = requests(driver.takeWritten());
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 0x6102u), 0);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 0x6103u), 1);
}

// A description whose last part is 5 characters long ends after a quiet moment, without
// a failure; a request nobody answered fails its slot.
TEST(McbReadingPassTimeOuts, QuietDescriptionAndSilence)
{
    std::vector<cDevicePropertyCollection> modules(2);
    for (cDevicePropertyCollection& m : modules) {
        m.outstandingRequests = 1;
        m.lastCommand = 0x1209;
        m.lastRequestTimeMs = 1000;
        m.planPosition = 2;
    }
    modules[0].lastReplyTimeMs = 1010;  // one part came
    modules[1].lastReplyTimeMs = 900;   // nothing since the request
    qv3::mcbReadingPass::checkReplyTimeOuts(modules, 1059);
    EXPECT_EQ(modules[0].outstandingRequests, 1u);
    qv3::mcbReadingPass::checkReplyTimeOuts(modules, 1060);
    EXPECT_EQ(modules[0].outstandingRequests, 0u);
    EXPECT_TRUE(modules[0].slotFailureCounts.empty());
    EXPECT_EQ(modules[1].outstandingRequests, 1u);
    qv3::mcbReadingPass::checkReplyTimeOuts(modules, 2001);
    EXPECT_EQ(modules[1].outstandingRequests, 0u);
    ASSERT_EQ(modules[1].slotFailureCounts.size(), 3u);
    EXPECT_EQ(modules[1].slotFailureCounts[2], 1u);
    // A slot the firmware took out stays out; a request without slot counts nothing.
    modules[1].slotFailureCounts[2] = cDevicePropertyCollection::slotSwitchedOffCount;
    modules[1].outstandingRequests = 1;
    modules[1].planPosition = qv3::mcbReadPlan::no_slot;
    qv3::mcbReadingPass::checkReplyTimeOuts(modules, 3002);
    EXPECT_EQ(modules[1].slotFailureCounts[2], cDevicePropertyCollection::slotSwitchedOffCount);
}

// Every kind of queued write: its frames and the read-back of what it changed.
TEST_F(McbReadingPass, QueuedWrites)
{
    bringUp();
    cDeviceProperty maskBit(property_type(525));  // "Mask On To Off", bit 3 of 520
    maskBit.dataType = deviceProperty::data_flag_uint64;
    maskBit.integerValue = 0x0008;
    maskBit.bitIndex = 3;
    maskBit.moduleIndex = 0;
    maskBit.channelIndex = 2;
    const struct
    {
        cDeviceProperty property;
        std::vector<std::string> frames;
    } cases[] = {
        {item(deviceProperty::type_vset, 0, 2, 150.0),
         {"0x200 [7] 0x 41 00 02 43 16 00 00 ", "0x201 [3] 0x 41 00 02 "}},
        {item(deviceProperty::type_iset, 0, 1, 0.5),
         {"0x200 [7] 0x 41 01 01 3f 00 00 00 ", "0x201 [3] 0x 41 01 01 "}},
        {item(deviceProperty::type_switch_on, 0, 1, 0),
         {"0x200 [5] 0x 40 01 01 00 08 ", "0x201 [5] 0x 60 01 ff ff 00 "}},
        {item(deviceProperty::type_switch_off, 0, 1, 0),
         {"0x200 [5] 0x 40 01 01 00 00 ", "0x201 [5] 0x 60 01 ff ff 00 "}},
        {item(deviceProperty::type_emergency_off, 0, 3, 0),
         {"0x200 [5] 0x 40 01 03 00 28 ", "0x201 [5] 0x 60 01 ff ff 00 "}},
        {item(deviceProperty::type_clear_emergency, 0, 3, 0),
         {"0x200 [5] 0x 40 01 03 00 08 ", "0x201 [5] 0x 60 01 ff ff 00 "}},
        {item(deviceProperty::type_clear_channel_events, 0, 2, 0),
         {"0x200 [5] 0x 40 02 02 ff ff ", "0x201 [3] 0x 40 02 02 "}},
        {item(deviceProperty::type_output_polarity_command, 0, 2, 0),
         {"0x200 [4] 0x 41 41 02 ff ", "0x201 [3] 0x 41 41 02 "}},
        {item(deviceProperty::type_output_polarity_positive, 0, 2, 0),
         {"0x200 [4] 0x 41 41 02 01 ", "0x201 [3] 0x 41 41 02 "}},
        {item(deviceProperty::type_output_polarity_negative, 0, 2, 0),
         {"0x200 [4] 0x 41 41 02 ff ", "0x201 [3] 0x 41 41 02 "}},
        {item(deviceProperty::type_output_polarity, 0, 2, 1),
         {"0x200 [4] 0x 41 41 02 01 ", "0x201 [3] 0x 41 41 02 "}},
        {item(deviceProperty::type_output_mode_command, 0, 4, 2),
         {"0x200 [4] 0x 41 40 04 03 ", "0x201 [3] 0x 41 40 04 "}},
        {item(property_type(deviceProperty::type_output_mode_first + 5), 0, 4, 0),
         {"0x200 [4] 0x 41 40 04 06 ", "0x201 [3] 0x 41 40 04 "}},
        {item(deviceProperty::type_output_mode_index, 0, 4, 0),
         {"0x200 [4] 0x 41 40 04 01 ", "0x201 [3] 0x 41 40 04 "}},
        {item(deviceProperty::type_clear_module_events, 0, -1, 0),
         {"0x200 [4] 0x 10 01 00 40 ", "0x201 [2] 0x 10 01 "}},
        {item(deviceProperty::type_fine_adjustment_on, 0, -1, 0),
         {"0x200 [4] 0x 10 01 10 40 ", "0x201 [2] 0x 10 01 "}},
        {item(deviceProperty::type_kill_off, 0, -1, 0),
         {"0x200 [4] 0x 10 01 10 40 ", "0x201 [2] 0x 10 01 "}},
        {item(deviceProperty::type_kill_on, 0, -1, 0),
         {"0x200 [4] 0x 10 01 50 40 ", "0x201 [2] 0x 10 01 "}},
        {item(deviceProperty::type_channel_event_mask_word, 0, 1, 8),
         {"0x200 [5] 0x 40 03 01 00 08 ", "0x201 [3] 0x 40 03 01 "}},
        {maskBit, {"0x200 [5] 0x 40 03 02 00 08 ", "0x201 [3] 0x 40 03 02 "}},
        {item(deviceProperty::type_voltage_ramp_speed, 0, -1, 2.5),
         {"0x200 [6] 0x 11 00 40 20 00 00 ", "0x201 [2] 0x 11 00 "}},
        {item(deviceProperty::type_module_event_mask_word, 0, -1, 0x0401),
         {"0x200 [4] 0x 10 03 04 01 ", "0x201 [2] 0x 10 03 "}},
        {item(deviceProperty::type_nmt_stop, -1, -1, 0), {"0x4 [1] 0x c8 "}},
        {item(deviceProperty::type_nmt_bit_rate, -1, -1, 125000), {"0x4 [3] 0x d4 00 7d "}},
        {item(deviceProperty::type_nmt_bit_rate, -1, -1, 250000), {"0x4 [3] 0x d4 00 fa "}},
        {item(deviceProperty::type_nmt_hardware_reset, -1, -1, 0), {"0x4 [1] 0x d0 "}},
        {item(property_type(999), 0, -1, 1), {}},
        {item(deviceProperty::type_output_mode_command, 0, 257, 1), {}},
        {item(deviceProperty::type_change_can_bit_rate, -1, -1, 0), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.property.type));
        queue(c.property);
        pass();
        EXPECT_EQ(texts(driver.takeWritten()), c.frames);
        pass();  // the read-back's replies
        EXPECT_TRUE(driver.takeWritten().empty());
        EXPECT_TRUE(driver.executionQueue().empty());
    }
    EXPECT_EQ(
        messages(),
        (std::vector<std::string>{
            "channel 0/2 1 Output polarity set to negative.",
            "channel 0/2 1 Output polarity set to positive.",
            "channel 0/2 1 Output polarity set to negative.",
            "channel 0/2 1 Output polarity set to positive.", "channel 0/4 1 Output mode set to .",
            "channel 0/4 1 Output mode set to .", "channel 0/4 1 Output mode set to .",
            "crate 1 NMT stop sent.", "crate 1 NMT bitrate set.", "crate 1 NMT bitrate set.",
            "crate 1 NMT hardware reset sent."}));
}

// All channels of a module (158) or of every module (159): sixteen writes, then the
// switches read back, and a message per module.
TEST_F(McbReadingPass, AllChannelWrites)
{
    bringUp();
    queue(item(deviceProperty::type_switch_all_channels_on, 0, -1, 0));
    pass();
    std::vector<std::string> frames = texts(driver.takeWritten());
    ASSERT_EQ(frames.size(), 17u);
    EXPECT_EQ(frames.front(), "0x200 [5] 0x 40 01 00 00 08 ");
    EXPECT_EQ(frames[15], "0x200 [5] 0x 40 01 0f 00 08 ");
    EXPECT_EQ(frames.back(), "0x201 [5] 0x 60 01 ff ff 00 ");
    pass();
    EXPECT_TRUE(module().channels[7].findProperty(deviceProperty::type_switch) != nullptr);
    queue(item(deviceProperty::type_switch_all_channels_off, -1, -1, 0));
    pass();
    frames = texts(driver.takeWritten());
    ASSERT_EQ(frames.size(), 17u);
    EXPECT_EQ(frames.front(), "0x200 [5] 0x 40 01 00 00 00 ");
    EXPECT_EQ(messages(), (std::vector<std::string>{"module 0 1 All channels switched on.",
                                                    "module 0 1 All channels switched off."}));
    pass();
    cDeviceProperty off(deviceProperty::type_all_channels_switched_off);
    EXPECT_TRUE(driver.deviceVirtualUpdateData(off));
    EXPECT_EQ(off.integerValue, 0);  // the status words still say on until they are read
}

// A module waiting for replies takes none of its queued writes; two writes for one module
// go out one per pass, in order.
TEST_F(McbReadingPass, WritesWaitForTheModule)
{
    bringUp();
    driver.dropReplies = true;  // the reply of 0x1000 is lost: the module stays busy
    {
        qv3::cQvScopedLock lock(driver.deviceMutex);
        driver.sendMcbReadCommand(module(), 0, 0x1000);
    }
    driver.takeWritten();
    pass();
    queue(item(deviceProperty::type_vset, 0, 0, 150.0));
    queue(item(deviceProperty::type_vset, 0, 1, 150.0));
    pass();
    EXPECT_TRUE(driver.takeWritten().empty());
    EXPECT_EQ(driver.executionQueue().size(), 2u);
    driver.dropReplies = false;
    clock.advance(1001);  // the request is given up
    pass();
    EXPECT_EQ(requests(driver.takeWritten()), (std::vector<unsigned>{0x4100}));
    pass();
    EXPECT_EQ(texts(driver.takeWritten()).at(0), "0x200 [7] 0x 41 00 01 43 16 00 00 ");
    EXPECT_TRUE(driver.executionQueue().empty());
}

// A one-byte module gets the nominal voltage and current together (0x90 with the channel);
// a pair without a one-byte form is refused with a message.
TEST_F(McbReadingPass, OneByteNominalValues)
{
    bringUp();
    {
        qv3::cQvScopedLock lock(driver.deviceMutex);
        cDevicePropertyCollection oneByte;
        oneByte.initModule(403, false);
        oneByte.channels.resize(2);
        oneByte.insertProperty(cDeviceProperty(deviceProperty::type_can_device_id, 7));
        oneByte.insertProperty(cDeviceProperty(deviceProperty::type_connection_status, 5));
        oneByte.channels[1].insertProperty(cDeviceProperty(deviceProperty::type_inom, 0.005));
        driver.modules().push_back(oneByte);
    }
    queue(item(deviceProperty::type_vnom, 1, 1, 2000.0));
    pass();
    EXPECT_EQ(driver.takeWritten().at(0).toString(), "0x238 [5] 0x 91 02 03 05 fd ");
    clock.advance(1001);  // the module's 0xE0 request, unanswered here, is given up
    queue(item(deviceProperty::type_vnom, 1, 0, 1500.0));  // channel 0 holds no current
    pass();
    const std::vector<std::string> lines = messages();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("channel 1/0 2 The nominal voltage and current were not sent", 0), 0u);
    for (const std::string& frame : texts(driver.takeWritten()))
        EXPECT_NE(frame.substr(0, 9), "0x238 [5]");
}

// 145 does nothing while the connection works; 146 logs out, changes the bit rate,
// forgets the modules and their queued writes and closes the bus; the next pass reopens it.
TEST_F(McbReadingPass, Reconnections)
{
    bringUp();
    queue(item(deviceProperty::type_reconnect, -1, -1, 0));
    pass();
    EXPECT_EQ(driver.modules().size(), 1u);
    EXPECT_EQ(driver.closings.load(), 0);
    EXPECT_TRUE(driver.executionQueue().empty());

    driver.interfaceType = 311;
    const unsigned structure = driver.structureUpdateIndex;
    driver.dropReplies = true;  // the module waits for a reply: its write stays queued
    {
        qv3::cQvScopedLock lock(driver.deviceMutex);
        driver.sendMcbReadCommand(module(), 0, 0x1000);
    }
    queue(item(deviceProperty::type_vset, 0, 0, 150.0));
    queue(item(deviceProperty::type_reconnect_with_bit_rate, -1, -1, 125000));
    driver.takeWritten();
    pass();
    EXPECT_TRUE(driver.modules().empty());
    EXPECT_TRUE(driver.executionQueue().empty());
    EXPECT_EQ(driver.interfaceType.load(), 309u);
    EXPECT_FALSE(driver.flagConnected);
    EXPECT_EQ(driver.closings.load(), 1);
    EXPECT_GT(driver.structureUpdateIndex, structure);
    const std::vector<std::string> sent = texts(driver.takeWritten());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "0x200 [2] 0x d8 00 "), sent.end());
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "0x200 [7] 0x 41 00 00 43 16 00 00 "), 0);
    driver.dropReplies = false;
    pass();  // the pass after the closing reopens at once
    EXPECT_EQ(driver.openings.load(), 2);
    EXPECT_TRUE(driver.flagConnected);
    EXPECT_EQ(messages(), (std::vector<std::string>{"crate 1 Reconnecting with new bit rate",
                                                    "crate 1 CAN connection established"}));
}

// Silence past 3 s: "CAN connection lost" once, the modules' states, the bus closed and
// reopened at once, without another message while it stays silent; the first frame after
// it brings "CAN connection established" back. A 145 while lost reconnects.
TEST_F(McbReadingPass, WatchdogAndRecovery)
{
    bringUp();
    driver.dropReplies = true;
    const uint64_t lastFrame = driver.lastFrameTimeMs;
    clock.now = lastFrame + 1500;
    pass();
    clock.now = lastFrame + 3000;
    pass();
    EXPECT_TRUE(driver.flagConnected);
    EXPECT_EQ(messages(), std::vector<std::string>{});
    clock.advance(1);
    pass();
    EXPECT_FALSE(driver.flagConnected);
    EXPECT_EQ(driver.closings.load(), 1);
    std::vector<std::string> lines = messages();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "crate 2 CAN connection lost");
    EXPECT_EQ(lines[1].substr(0, 9), "module 0 ");
    EXPECT_NE(lines[1].find("Status changed to Connecting."), std::string::npos);

    driver.takeWritten();
    pass();  // reopened at once, no message, the line reset again; the module waits for
             // its log-on before it is polled
    EXPECT_EQ(driver.openings.load(), 2);
    EXPECT_FALSE(driver.flagConnected);
    EXPECT_EQ(texts(driver.takeWritten()),
              (std::vector<std::string>{"0x4 [1] 0x c8 ", "0x4 [1] 0x cc ", "0x4 [1] 0x c4 ",
                                        "0x4 [3] 0x f8 00 01 "}));
    clock.advance(3001);
    pass();
    EXPECT_EQ(driver.closings.load(), 2);
    pass();
    EXPECT_TRUE(messages().empty());

    driver.dropReplies = false;
    clock.advance(1001);
    driver.tick();  // the module logs on again after the line reset
    pass();
    EXPECT_TRUE(driver.flagConnected);
    EXPECT_EQ(messages(), (std::vector<std::string>{"crate 1 CAN connection established"}));

    // Lost again, then a 145: logged out, forgotten, closed.
    driver.dropReplies = true;
    pass();  // the last reply that came
    clock.advance(3001);
    pass();
    EXPECT_FALSE(driver.flagConnected);
    messages();
    queue(item(deviceProperty::type_reconnect, -1, -1, 0));
    pass();  // reopens, then takes the 145
    EXPECT_TRUE(driver.modules().empty());
    EXPECT_EQ(messages(), (std::vector<std::string>{"crate 1 Reconnecting"}));
}

// A bus that does not open is tried once per second, with one message; opened, the
// connection is established.
TEST_F(McbReadingPass, ReopenOncePerSecond)
{
    driver.opens = false;
    pass();
    pass();
    EXPECT_EQ(driver.openings.load(), 1);
    clock.advance(999);
    pass();
    EXPECT_EQ(driver.openings.load(), 1);
    clock.advance(1);
    pass();
    EXPECT_EQ(driver.openings.load(), 2);
    EXPECT_EQ(messages(), (std::vector<std::string>{"crate 2 can't open CAN bus"}));
    EXPECT_FALSE(driver.flagConnected);
    driver.opens = true;
    clock.advance(1000);
    pass();
    EXPECT_TRUE(driver.flagConnected);
    EXPECT_EQ(messages(), (std::vector<std::string>{"crate 1 CAN connection established"}));
}

// Five writes in a row refused by the adapter close the bus.
TEST_F(McbReadingPass, AdapterRefusals)
{
    bringUp();
    driver.failWrites = true;
    clock.advance(150);
    ASSERT_TRUE(passUntil([&] { return driver.closings.load() == 1; }, 20));
    EXPECT_EQ(messages().at(0), "crate 2 CAN connection lost");
    EXPECT_FALSE(driver.flagConnected);
}

// A channel whose status word changes logs the change with the state's severity; the
// first state a channel reports is kept silently.
TEST_F(McbReadingPass, StatusChangeMessages)
{
    bringUp();
    agent.modules()[0].channels[2].createPropertyIntegerValue(deviceProperty::type_channel_status,
                                                              0x0008);
    agent.modules()[0].channels[5].createPropertyIntegerValue(deviceProperty::type_channel_status,
                                                              0x2000);
    clock.advance(150);
    ASSERT_TRUE(cycleDone());
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"channel 0/2 1 Status changed to Switched On.",
                                        "channel 0/5 2 Status changed to Current Trip."}));
}

}  // namespace

}  // namespace mcb_reading_pass_test
