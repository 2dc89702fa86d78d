// The CAN driver's read plan and reply decoding: the slots the firmware rule names, the
// identification order, and every value form decoded into a module (firmware release,
// serial number, texts and description parts, channel values, supplies, channel count,
// replies without a value).
#include "control/drivers/can/mcb_read_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace mcb_read_plan_test
{

namespace
{

using qv3::cDevicePropertyCollection;
using qv3::cRuvexMcbCanFrame;
namespace plan = qv3::mcbReadPlan;
namespace deviceProperty = qv3::deviceProperty;
using bytes = std::vector<unsigned>;

cRuvexMcbCanFrame reply(const bytes& data)
{
    std::vector<unsigned char> raw(data.begin(), data.end());
    cRuvexMcbCanFrame frame;
    frame.init(0x22C, static_cast<uint32_t>(raw.size()), raw.data());
    return frame;
}

unsigned commandOf(const cRuvexMcbCanFrame& frame)
{
    return (frame.data[0] & 0x80) ? frame.data[0] : (frame.data[0] << 8) | frame.data[1];
}

// Decodes the reply into the module; the result.
plan::cDecodeResult decode(cDevicePropertyCollection& module, const bytes& data)
{
    const cRuvexMcbCanFrame frame = reply(data);
    plan::cDecodeResult result;
    static_cast<void>(plan::decodeReply(module, frame, commandOf(frame), 1.0, result));
    return result;
}

std::string text(const cDevicePropertyCollection& holder, int type)
{
    std::string value;
    EXPECT_TRUE(holder.getPropertyValueAsString(deviceProperty::property_type(type), value));
    return value;
}

double real(const cDevicePropertyCollection& holder, int type)
{
    const qv3::cDeviceProperty* stored = holder.findProperty(deviceProperty::property_type(type));
    EXPECT_NE(stored, nullptr) << type;
    return stored != nullptr ? stored->doubleValue : std::nan("");
}

cDevicePropertyCollection moduleWithChannels(unsigned channels)
{
    cDevicePropertyCollection module;
    module.initModule(304, false);
    module.channels.resize(channels);
    module.insertProperty(
        qv3::cDeviceProperty(deviceProperty::type_number_of_channels, static_cast<int>(channels)));
    return module;
}

// Slot i reads entry i; the slots the firmware rule names read the commands it names.
TEST(McbReadPlan, SlotsOfTheFirmwareRule)
{
    const struct
    {
        unsigned slot;
        unsigned command;
    } named[] = {{2, 0x1209},  {5, 0x6150},  {36, 0x616F}, {45, 0x1102}, {46, 0x1103}, {50, 0x6141},
                 {51, 0x6140}, {53, 0x6005}, {54, 0x6006}, {55, 0x6007}, {61, 0x6120}, {62, 0x6122},
                 {63, 0x6200}, {71, 0x1090}, {76, 0x2002}, {80, 0x6121}};
    for (const auto& entry : named) {
        const plan::cReadItem* item = plan::findItemBySlot(entry.slot);
        ASSERT_NE(item, nullptr) << entry.slot;
        EXPECT_EQ(item->command, entry.command) << entry.slot;
    }
    EXPECT_EQ(plan::findItemBySlot(81), nullptr);
    // Modes: Vmode[0] and Imode[15].
    EXPECT_EQ(plan::findItemBySlot(5)->type, 632);
    EXPECT_EQ(plan::findItemBySlot(36)->type, 663);
    // A one-channel command answers as its all-channel item; the release goes to 581.
    EXPECT_EQ(plan::findItemByCommand(0x4100), plan::findItemByCommand(0x6100));
    EXPECT_EQ(plan::findItemByCommand(0x1201)->type, 581);
    EXPECT_EQ(plan::findItemByCommand(0x1234), nullptr);
    // Every slot once, every command once.
    std::vector<unsigned> commands;
    for (const plan::cReadItem& item : plan::getReadItems()) {
        for (unsigned seen : commands)
            EXPECT_NE(seen, item.command) << std::hex << item.command;
        commands.push_back(item.command);
    }
}

// Identification: the channel count, serial number, firmware name, release (before the
// slots the firmware rule may take out), description, ..., then the live curves.
TEST(McbReadPlan, IdentificationOrder)
{
    const auto entries = plan::getIdentificationEntries(false);
    ASSERT_GE(entries.size(), 6u);
    EXPECT_EQ((std::vector<unsigned>(entries.begin(), entries.begin() + 5)),
              (std::vector<unsigned>{4, 0, 1, 3, 2}));
    EXPECT_EQ(entries.back(), plan::entry_create_curves);
    const auto oneByte = plan::getIdentificationEntries(true);
    EXPECT_EQ((std::vector<unsigned>(oneByte.begin(), oneByte.end())),
              (std::vector<unsigned>{4, plan::entry_create_curves}));
    EXPECT_TRUE(plan::getSettingsSlots(true).empty());
}

// 0x1201: four 4-bit digits; only the low nibble of each byte counts.
TEST(McbReadPlan, FirmwareRelease)
{
    const struct
    {
        bytes data;
        double release;
    } cases[] = {
        {{0x12, 0x01, 0x00, 0x06, 0x05, 0x06}, 6.56},
        {{0x12, 0x01, 0x01, 0x02, 0x03, 0x05}, 12.35},
        {{0x12, 0x01, 0xF1, 0x02, 0x03, 0x05}, 12.35},
        {{0x12, 0x01, 0x00, 0x00, 0x00, 0x00}, 0.0},
    };
    for (const auto& c : cases) {
        cDevicePropertyCollection module;
        const plan::cDecodeResult result = decode(module, c.data);
        EXPECT_TRUE(result.releaseChanged);
        EXPECT_DOUBLE_EQ(real(module, 581), c.release);
        EXPECT_EQ(module.findProperty(deviceProperty::type_firmware_release), nullptr);
    }
    cDevicePropertyCollection module;
    decode(module, {0x12, 0x01, 0x00, 0x06, 0x05, 0x06});
    EXPECT_FALSE(decode(module, {0x12, 0x01, 0x00, 0x06, 0x05, 0x06}).releaseChanged);
    // Too short: nothing.
    EXPECT_FALSE(decode(module, {0x12, 0x01, 0x00, 0x07, 0x05}).valueChanged);
    EXPECT_DOUBLE_EQ(real(module, 581), 6.56);
}

// Serial number: unsigned 32-bit (data type 5), also above 2^31.
TEST(McbReadPlan, SerialNumberStaysUnsigned)
{
    cDevicePropertyCollection module;
    module.initModule(304, false);
    EXPECT_TRUE(decode(module, {0x12, 0x00, 0xF1, 0xE0, 0x05, 0xEF}).valueChanged);
    const qv3::cDeviceProperty* serial = module.findProperty(deviceProperty::type_serial_number);
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(serial->dataType, deviceProperty::data_uint64);
    EXPECT_EQ(serial->integerValue, 0xF1E005EFll);
    EXPECT_FALSE(decode(module, {0x12, 0x00, 0xF1, 0xE0, 0x05, 0xEF}).valueChanged);
}

// Texts stop at the frame's length and at a NUL byte; description parts are joined, a
// part above 15 or one that does not follow the text held is ignored.
TEST(McbReadPlan, TextsAndDescriptionParts)
{
    cDevicePropertyCollection module;
    decode(module, {0x12, 0x03, 'Q', '1', '7', 'W', '4'});
    EXPECT_EQ(text(module, 567), "Q17W4");
    decode(module, {0x12, 0x03, 'K', 'L', 0, 'X'});
    EXPECT_EQ(text(module, 567), "KL");

    const struct
    {
        bytes part;
        std::string description;
        bool lastPart;
    } parts[] = {
        {{0x12, 0x09, 0, 'K', 'E', '5', '-', '1'}, "KE5-1", false},
        {{0x12, 0x09, 1, '6', 'N', '-', '2', '0'}, "KE5-16N-20", false},
        {{0x12, 0x09, 2, '5', '-', 'H', 'V', 'F'}, "KE5-16N-205-HVF", false},
        {{0x12, 0x09, 16, 'X', 'X'}, "KE5-16N-205-HVF", false},     // index above 15
        {{0x12, 0x09, 5, 'Y', 'Y'}, "KE5-16N-205-HVF", true},       // parts 3, 4 missing
        {{0x12, 0x09, 1, 'a', 'b', 0, 'c', 'd'}, "KE5-1ab", true},  // NUL ends it
        {{0x12, 0x09, 0, 'Z'}, "Z", true},                          // part 0 starts anew
    };
    for (const auto& c : parts) {
        const plan::cDecodeResult result = decode(module, c.part);
        EXPECT_EQ(text(module, 568), c.description);
        EXPECT_EQ(result.lastPart, c.lastPart) << c.description;
    }
}

// Channel values: the sub-device byte names the channel; channels beyond the count are
// ignored; 623 arrives as mode + 1, 624 as FF for negative; an empty reply holds nothing.
TEST(McbReadPlan, ChannelValues)
{
    cDevicePropertyCollection module = moduleWithChannels(4);
    plan::cDecodeResult result = decode(module, {0x61, 0x00, 0x02, 0x42, 0xC8, 0x00, 0x00});
    EXPECT_TRUE(result.valueChanged);
    EXPECT_EQ(result.channel, 2);
    EXPECT_DOUBLE_EQ(real(module.channels[2], 221), 100.0);
    result = decode(module, {0x41, 0x00, 0x01, 0x42, 0xC8, 0x00, 0x00});  // one channel
    EXPECT_DOUBLE_EQ(real(module.channels[1], 221), 100.0);
    EXPECT_FALSE(decode(module, {0x61, 0x00, 0x04, 0x42, 0xC8, 0x00, 0x00}).valueChanged);

    decode(module, {0x61, 0x40, 0x00, 0x03});
    decode(module, {0x61, 0x41, 0x00, 0xFF});
    decode(module, {0x61, 0x41, 0x01, 0x01});
    decode(module, {0x60, 0x00, 0x03, 0x00, 0x98});
    int value = -1;
    EXPECT_TRUE(module.channels[0].getPropertyValueAsInteger(deviceProperty::type_output_mode_index,
                                                             value));
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(
        module.channels[0].getPropertyValueAsInteger(deviceProperty::type_output_polarity, value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(
        module.channels[1].getPropertyValueAsInteger(deviceProperty::type_output_polarity, value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(
        module.channels[3].getPropertyValueAsInteger(deviceProperty::type_channel_status, value));
    EXPECT_EQ(value, 0x98);

    result = decode(module, {0x61, 0x50, 0x01});
    EXPECT_TRUE(result.emptyReply);
    EXPECT_EQ(result.channel, 1);
    EXPECT_EQ(module.channels[1].findProperty(deviceProperty::property_type(632)), nullptr);
}

// Module values, the crate supplies (sub-devices 0, 2, 3), the temperature and replies
// of the command alone.
TEST(McbReadPlan, ModuleValuesAndSupplies)
{
    cDevicePropertyCollection module;
    module.initModule(304, false);
    plan::cDecodeResult result = decode(module, {0x10, 0x00, 0x77, 0x09});
    EXPECT_TRUE(result.moduleStatusChanged);
    int value = 0;
    EXPECT_TRUE(module.getPropertyValueAsInteger(deviceProperty::type_module_status_word, value));
    EXPECT_EQ(value, 0x7709);
    decode(module, {0x11, 0x06, 0x42, 0x0C, 0x05, 0x1F});  // 35.005
    EXPECT_NEAR(real(module, 556), 35.005, 1e-5);
    decode(module, {0x20, 0x02, 0x00, 0x40, 0xA0, 0x00, 0x00});  // 5 V
    decode(module, {0x20, 0x02, 0x02, 0x41, 0xC0, 0x00, 0x00});  // 24 V
    decode(module, {0x20, 0x02, 0x03, 0xC1, 0xC0, 0x00, 0x00});  // -24 V
    decode(module, {0x20, 0x02, 0x05, 0x42, 0x00, 0x00, 0x00});  // no property
    EXPECT_DOUBLE_EQ(real(module, 558), 5.0);
    EXPECT_DOUBLE_EQ(real(module, 559), 24.0);
    EXPECT_DOUBLE_EQ(real(module, 560), -24.0);
    decode(module, {0x20, 0x01, 0x00, 0x42, 0x20, 0x00, 0x00});
    EXPECT_DOUBLE_EQ(real(module, 556), 40.0);

    result = decode(module, {0x10, 0x04});
    EXPECT_TRUE(result.emptyReply);
    EXPECT_FALSE(result.valueChanged);
    EXPECT_EQ(module.findProperty(deviceProperty::type_module_event_channel_status), nullptr);
    result = decode(module, {0x12, 0x34, 0x00, 0x01});
    EXPECT_EQ(result.item, nullptr);
}

// 0xE0 gives the channel count (at most 64); without it, channel replies make the
// channels; a two-byte 0x00E0 is none of the plan's.
TEST(McbReadPlan, ChannelCount)
{
    cDevicePropertyCollection module;
    module.initModule(304, false);
    plan::cDecodeResult result = decode(module, {0xE0, 0, 0, 0, 0, 0, 16});
    EXPECT_TRUE(result.channelsChanged);
    EXPECT_EQ(module.channels.size(), 16u);
    EXPECT_FALSE(decode(module, {0xE0, 0, 0, 0, 0, 0, 16}).channelsChanged);
    decode(module, {0xE0, 0, 0, 0, 0, 0, 200});
    EXPECT_EQ(module.channels.size(), 64u);
    decode(module, {0xE0, 0, 0, 0, 0, 0, 4});
    EXPECT_EQ(module.channels.size(), 4u);
    EXPECT_EQ(decode(module, {0x00, 0xE0, 0, 0, 0, 0, 8}).item, nullptr);
    EXPECT_EQ(module.channels.size(), 4u);

    cDevicePropertyCollection unknown;
    unknown.initModule(304, false);
    result = decode(unknown, {0x60, 0x00, 0x05, 0x00, 0x98});
    EXPECT_TRUE(result.channelsChanged);
    EXPECT_EQ(unknown.channels.size(), 6u);
    decode(unknown, {0x60, 0x00, 0x64, 0x00, 0x98});  // channel 100: beyond 64
    EXPECT_EQ(unknown.channels.size(), 6u);
}

}  // namespace

}  // namespace mcb_read_plan_test
