// The CAN driver's command primitives over the in-process bus: output mode and polarity
// with their refusals, control-word bits, read requests and their bookkeeping, the line
// reset, the log-out, the one-byte float pair and the firmware rule.
#include "../../support/can_loopback_bus.h"
#include "../../support/device_test_support.h"
#include "../../support/mcb_pass_test.h"

#include "control/drivers/can/mcb_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <string>
#include <vector>

namespace mcb_commands_test
{

namespace
{

using qv3::cDevicePropertyCollection;
using qvtest::cLoopbackDriver;
using qvtest::texts;
namespace deviceProperty = qv3::deviceProperty;

class McbCommands : public ::testing::Test
{
protected:
    McbCommands() : driver(nullptr, &callBack)
    {
        driver.deviceId = 21;
        static_cast<void>(driver.openCanBus());  // the loopback bus always opens here
        module.initModule(304, false);
        module.channels.resize(4);
    }

    // The channel messages sent, as "module/channel severity text".
    std::vector<std::string> channelMessages()
    {
        std::vector<std::string> lines;
        for (const cVcuAction& action : callBack.take())
            if (action.intArguments.size() == 4)
                lines.push_back(std::to_string(action.intArguments[1]) + "/" +
                                std::to_string(action.intArguments[2]) + " " +
                                std::to_string(action.intArguments[3]) + " " +
                                action.stringArguments.at(0));
        return lines;
    }

    qvtest::cRecordingCallBack callBack;
    cLoopbackDriver driver;
    cDevicePropertyCollection module;
};

// Output mode: the module counts from 1; refused (nothing sent) above 15, for a channel
// not below the channel count (257 would reach channel 1 as a byte) and for a one-byte
// module. The read-back is counted.
TEST_F(McbCommands, OutputMode)
{
    module.channels[2].insertProperty(
        qv3::cDeviceProperty(deviceProperty::type_vmode_first, 2000.0));
    module.channels[2].insertProperty(
        qv3::cDeviceProperty(deviceProperty::type_imode_first, 0.004));
    EXPECT_TRUE(driver.setChannelMode(module, 5, 1, 2, 0));
    EXPECT_EQ(texts(driver.takeWritten()),
              (std::vector<std::string>{"0x228 [4] 0x 41 40 02 01 ", "0x229 [3] 0x 41 40 02 "}));
    EXPECT_EQ(module.outstandingRequests, 1u);
    EXPECT_EQ(module.lastCommand, 0x4140u);
    EXPECT_EQ(channelMessages(),
              (std::vector<std::string>{"1/2 1 Output mode set to 2000 V / 4 mA."}));

    EXPECT_TRUE(driver.setChannelMode(module, 5, 1, 3, 15));
    EXPECT_EQ(driver.takeWritten().at(0).toString(), "0x228 [4] 0x 41 40 03 10 ");
    const std::pair<unsigned, int> refused[] = {{0, 16}, {4, 1}, {257, 1}, {0, -1}};
    for (const auto& [channel, mode] : refused)
        EXPECT_FALSE(driver.setChannelMode(module, 5, 1, channel, mode)) << channel << " " << mode;
    cDevicePropertyCollection oneByte;
    oneByte.initModule(403, false);
    oneByte.channels.resize(4);
    EXPECT_FALSE(driver.setChannelMode(oneByte, 5, 1, 0, 1));
    EXPECT_TRUE(driver.takeWritten().empty());
}

// Polarity: 0 goes out as FF (negative), 1 as 01; 2, a channel out of range and a
// one-byte module are refused.
TEST_F(McbCommands, OutputPolarity)
{
    callBack.take();
    EXPECT_TRUE(driver.setChannelPolarity(module, 5, 0, 1, 0));
    EXPECT_TRUE(driver.setChannelPolarity(module, 5, 0, 1, 1));
    EXPECT_EQ(texts(driver.takeWritten()),
              (std::vector<std::string>{"0x228 [4] 0x 41 41 01 ff ", "0x229 [3] 0x 41 41 01 ",
                                        "0x228 [4] 0x 41 41 01 01 ", "0x229 [3] 0x 41 41 01 "}));
    EXPECT_EQ(channelMessages(),
              (std::vector<std::string>{"0/1 1 Output polarity set to negative.",
                                        "0/1 1 Output polarity set to positive."}));
    EXPECT_FALSE(driver.setChannelPolarity(module, 5, 0, 1, 2));
    EXPECT_FALSE(driver.setChannelPolarity(module, 5, 0, 4, 1));
    EXPECT_FALSE(driver.setChannelPolarity(module, 5, 0, 260, 1));
    EXPECT_TRUE(driver.takeWritten().empty());
}

// A control-word bit: the stored word with the bit changed, then the read-back; the stored
// word is left to the reply. Without a word, or on a one-byte module, nothing.
TEST_F(McbCommands, ModuleControlBits)
{
    module.insertProperty(qv3::cDeviceProperty(deviceProperty::type_module_control_word, 0x0041));
    EXPECT_TRUE(driver.writeModuleControlFlag(module, 5, 12, true));
    EXPECT_EQ(texts(driver.takeWritten()),
              (std::vector<std::string>{"0x228 [4] 0x 10 01 10 41 ", "0x229 [2] 0x 10 01 "}));
    EXPECT_TRUE(driver.writeModuleControlFlag(module, 5, 6, false));
    EXPECT_EQ(driver.takeWritten().at(0).toString(), "0x228 [4] 0x 10 01 00 01 ");
    EXPECT_TRUE(driver.writeModuleControlFlag(module, 5, 20, true));  // beyond the 16 bits
    EXPECT_EQ(driver.takeWritten().at(0).toString(), "0x228 [4] 0x 10 01 00 41 ");
    int stored = 0;
    EXPECT_TRUE(module.getPropertyValueAsInteger(deviceProperty::type_module_control_word, stored));
    EXPECT_EQ(stored, 0x0041);
    cDevicePropertyCollection empty;
    EXPECT_FALSE(driver.writeModuleControlFlag(empty, 5, 12, true));
    EXPECT_TRUE(driver.takeWritten().empty());
}

// Requests of all channels: one frame counted per channel, or with the per-channel flag
// one channel per call (0x61xx as 0x41xx) with `more` until the last; the one-byte form
// always one channel, the channel in the command's low bits.
TEST_F(McbCommands, ReadRequestsAndTheirCounts)
{
    bool more = false;
    driver.sendMcbMultiChannelReadCommand(module, 5, 0x6100, more);
    EXPECT_EQ(texts(driver.takeWritten()),
              (std::vector<std::string>{"0x229 [5] 0x 61 00 ff ff 00 "}));
    EXPECT_EQ(module.outstandingRequests, 4u);
    EXPECT_FALSE(more);

    module.outstandingRequests = 0;
    module.flagReadPerChannel = true;
    std::vector<bool> mores;
    for (int call = 0; call < 4; ++call) {
        driver.sendMcbMultiChannelReadCommand(module, 5, 0x6100, more);
        mores.push_back(more);
    }
    EXPECT_EQ(mores, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(texts(driver.takeWritten()),
              (std::vector<std::string>{"0x229 [3] 0x 41 00 00 ", "0x229 [3] 0x 41 00 01 ",
                                        "0x229 [3] 0x 41 00 02 ", "0x229 [3] 0x 41 00 03 "}));
    EXPECT_EQ(module.outstandingRequests, 4u);
    EXPECT_EQ(module.lastCommand, 0x4100u);
    // The measured values keep their own counter.
    driver.sendMcbMultiChannelReadCommand(module, 5, 0x6102, more);
    EXPECT_EQ(driver.takeWritten().at(0).toString(), "0x229 [3] 0x 41 02 00 ");

    cDevicePropertyCollection none;
    driver.sendMcbMultiChannelReadCommand(none, 5, 0x6100, more);
    EXPECT_TRUE(driver.takeWritten().empty());
    EXPECT_EQ(none.outstandingRequests, 0u);

    driver.sendMcsChannelReadCommand(module, 5, 0xC0, 3, false);
    EXPECT_EQ(module.lastCommand, 0xC3u);
    driver.sendMcbReadCommand(module, 5, 0x2002);  // the supplies: ten replies
    EXPECT_EQ(module.lastCommand, 0x2002u);
    EXPECT_EQ(module.outstandingRequests, 4u + 1 + 1 + 10);
}

// The line reset: four network commands to address 0 (identifier 0x004); the log-out:
// D8 00 to every module with an address.
TEST_F(McbCommands, LineResetAndLogOut)
{
    driver.resetCanLine();
    EXPECT_EQ(texts(driver.takeWritten()),
              (std::vector<std::string>{"0x4 [1] 0x c8 ", "0x4 [1] 0x cc ", "0x4 [1] 0x c4 ",
                                        "0x4 [3] 0x f8 00 01 "}));
    driver.modules().resize(3);
    driver.modules()[0].insertProperty(qv3::cDeviceProperty(deviceProperty::type_can_device_id, 3));
    driver.modules()[2].insertProperty(qv3::cDeviceProperty(deviceProperty::type_can_device_id, 9));
    driver.deviceVirtualLogOut();
    EXPECT_EQ(texts(driver.takeWritten()),
              (std::vector<std::string>{"0x218 [2] 0x d8 00 ", "0x248 [2] 0x d8 00 "}));
}

// The one-byte float pair: the fixed powers 3 and -3 where they are exact, else the
// smallest power whose rounded mantissa fits a byte; the sign is dropped; NaN and infinity
// are refused.
TEST(McbCommandsFloats, PackedPairs)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct
    {
        double first;
        double second;
        bool packed;
        unsigned bytes;
    } cases[] = {
        {2000, 0.005, true, 0x0203'05FD},
        {-2000, -0.005, true, 0x0203'05FD},
        {1500, 0.005, true, 0x9601'05FD},
        {500, 0.005, true, 0x3201'05FD},
        {0, 0, true, 0x0003'00FD},
        {255000, 0.255, true, 0xFF03'FFFD},
        {2500, 0.0015, true, 0xFA01'96FB},
        {1234.5, 1e-7, true, 0x7B01'64F7},
        {nan, 0.005, false, 0},
        {2000, infinity, false, 0},
        {1e300, 0.005, false, 0},
    };
    for (const auto& c : cases) {
        unsigned packed = 0xDEADBEEF;
        EXPECT_EQ(qv3::mcbCommands::createMcsFloats(c.first, c.second, packed), c.packed)
            << c.first << " " << c.second;
        EXPECT_EQ(packed, c.packed ? c.bytes : 0xDEADBEEFu) << std::hex << packed;
    }
    // The decoder reads them back.
    qv3::cRuvexMcbCanFrame frame;
    unsigned char command = 0x90;
    frame.createMcsChannelWriteCommand(5, command, 1, 0x960105FDu, false);
    double value = 0.0;
    ASSERT_TRUE(frame.getMcsFloat(value, 1));
    EXPECT_DOUBLE_EQ(value, 1500.0);
    ASSERT_TRUE(frame.getMcsFloat(value, 3));
    EXPECT_DOUBLE_EQ(value, 0.005);
}

// The firmware rule: the slots each name takes out, around its release thresholds, and
// the measurement interval.
TEST(McbCommandsFirmware, SlotsTakenOut)
{
    std::vector<unsigned> modes;
    for (unsigned slot = 5; slot <= 36; ++slot)
        modes.push_back(slot);
    const auto with = [](std::vector<unsigned> first, std::vector<unsigned> rest) {
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    };
    const struct
    {
        const char* name;
        double release;
        std::vector<unsigned> slots;
        unsigned interval;
    } cases[] = {
        {"Q23V4", 1.24, {63}, 150},
        {"Q23V4", 1.23, {61, 62, 63, 80}, 150},
        {"Q17W4", 1.00, with(modes, {50, 51, 71, 76}), 150},
        {"Q25V4", 1.21, with({2}, with(modes, {45, 46, 50, 51, 55, 63, 71, 76})), 250},
        {"Q25V4", 2.06, with({2}, with(modes, {50, 51, 55, 63, 71, 76})), 250},
        {"Q25V4", 1.11,
         with({2}, with(modes, {45, 46, 50, 51, 53, 54, 55, 61, 62, 63, 71, 76, 80})), 250},
        {"KLBC", 4.09, with(modes, {50, 51, 61, 62, 63, 71, 80}), 77},
        {"KLBP", 4.15, with(modes, {50, 51, 63, 71}), 77},
        {"T404V2", 1.0, with(modes, {50, 51, 63, 71}), 77},
        {"other", 1.0, with(modes, {50, 51, 63, 71}), 77},
    };
    for (const auto& c : cases) {
        cDevicePropertyCollection module;
        module.measurementPollIntervalMs = 77;
        qv3::mcbCommands::enableOrDisableItemsDependingOnFirmwareVersion(module, c.name, c.release);
        std::vector<unsigned> off;
        for (unsigned slot = 0; slot < module.slotFailureCounts.size(); ++slot)
            if (module.slotFailureCounts[slot] >= 3)
                off.push_back(slot);
        std::vector<unsigned> expected = c.slots;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(off, expected) << c.name << " " << c.release;
        EXPECT_EQ(module.measurementPollIntervalMs, c.interval) << c.name;
    }
}

}  // namespace

}  // namespace mcb_commands_test
