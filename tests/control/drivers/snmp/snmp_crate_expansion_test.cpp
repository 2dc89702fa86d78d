// The SNMP crate's module-wide and crate-wide writes expanded per module and output, its
// local writes into its own tree, and the summaries of module and crate rows. The crate is
// an emulated one: a low-voltage module at position 0, a high-voltage module at position 1.
#include <gtest/gtest.h>

#include "base/threads/qv_scoped_lock.h"
#include "control/records/write_data_options.h"
#include "snmp_crate_test_support.h"

namespace snmp_crate_expansion_test
{

using qv3::cDeviceProperty;
using qv3::cSnmpTesmarCrate;
using qvtest::cRecordingCallBack;
namespace dp = qv3::deviceProperty;

namespace
{

cDeviceProperty real(int type, int module, double value)
{
    cDeviceProperty property{dp::property_type(type)};
    property.deviceId = 77;
    property.moduleIndex = module;
    property.channelIndex = -1;
    property.dataType = dp::data_double;
    property.doubleValue = value;
    return property;
}

// "module/channel" of each expanded property, with its identifier path when `withPath`.
std::vector<std::string> targets(const std::vector<cDeviceProperty>& list, bool withPath = false)
{
    std::vector<std::string> texts;
    for (const cDeviceProperty& property : list) {
        std::string text =
            std::to_string(property.moduleIndex) + "/" + std::to_string(property.channelIndex);
        if (withPath) {
            text += " ";
            for (unsigned key : property.oidSuffix)
                text += "." + std::to_string(key);
        }
        texts.push_back(text);
    }
    return texts;
}

class SnmpCrateExpansion : public testing::Test
{
protected:
    SnmpCrateExpansion() : crate(nullptr, &callBack)
    {
        crate.deviceId = 5;
        qv3::cQvScopedLock lock(crate.deviceMutex);
        crate.createAgent(vcu::agent_crate_tmc, {vcu::agent_slot_tmv8008, vcu::agent_slot_q17v4});
        callBack.take();
    }
    void setRow(int type, unsigned row, double value)
    {
        qv3::cQvScopedLock lock(crate.deviceMutex);
        cDeviceProperty object;
        ASSERT_TRUE(crate.snmpTree.findVectorImpl(dp::property_type(type), row, 0, object));
        object.doubleValue = value;
        object.integerValue = static_cast<int64_t>(value);
        ASSERT_TRUE(crate.snmpTree.handleSetCurrent(0, object.oidSuffix, object));
    }
    double rowValue(int type, unsigned row)
    {
        qv3::cQvScopedLock lock(crate.deviceMutex);
        cDeviceProperty object;
        if (!crate.snmpTree.findVectorImpl(dp::property_type(type), row, 0, object))
            return -1e9;
        return object.checkIsReal() ? object.doubleValue : static_cast<double>(object.integerValue);
    }

    cRecordingCallBack callBack;
    cSnmpTesmarCrate crate;
    qv3::device::cWriteDataOptions options;
};

}  // namespace

// Which modules a crate-wide channel write reaches, in which order, bound to which objects.
TEST_F(SnmpCrateExpansion, CrateWideSelectionByType)
{
    std::vector<cDeviceProperty> out;
    crate.deviceVirtualExtendDataToAllCrateChannels({real(dp::type_vset, -1, 12)}, out);
    ASSERT_EQ(out.size(), 16u);
    EXPECT_EQ(targets(out).front(), "1/101");  // high voltage first
    EXPECT_EQ(targets(out)[8], "0/1");
    EXPECT_EQ(targets(out, true)[0], "1/101 .1.3.2.1.10.101");
    EXPECT_EQ(out[0].deviceId, 77);
    EXPECT_EQ(out[0].type, dp::type_vset);

    crate.deviceVirtualExtendDataToAllCrateChannels({real(dp::type_vrise, -1, 5)}, out);
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(targets(out, true).back(), "0/8 .1.3.2.1.13.8");

    // Vbound: only high-voltage outputs, on their maximum terminal voltage, type and value
    // kept.
    crate.deviceVirtualExtendDataToAllCrateChannels({real(dp::type_vbound, -1, 900)}, out);
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(targets(out, true).front(), "1/101 .1.3.2.1.18.101");
    EXPECT_EQ(out.front().type, dp::type_vbound);
    EXPECT_DOUBLE_EQ(out.front().doubleValue, 900);

    // Other types: low voltage first.
    crate.deviceVirtualExtendDataToAllCrateChannels({real(dp::property_type(223), -1, 1)}, out);
    ASSERT_EQ(out.size(), 16u);
    EXPECT_EQ(targets(out).front(), "0/1");
    EXPECT_EQ(targets(out).back(), "1/108");
}

TEST_F(SnmpCrateExpansion, ModulesAndModuleChannels)
{
    std::vector<cDeviceProperty> out = {real(1, 1, 1)};  // emptied first
    cDeviceProperty on = real(dp::type_switch_on, 1, 0);
    on.oidSuffix = {9, 9};
    crate.deviceVirtualExtendDataToAllCrateModules({on}, out);
    EXPECT_EQ(targets(out, true), (std::vector<std::string>{"0/-1 .9.9", "1/-1 .9.9"}));
    EXPECT_EQ(out[0].deviceId, 5);

    // A command has no object of its own: copies without path, one per output.
    cDeviceProperty command = real(dp::type_switch_on, 1, 0);
    crate.deviceVirtualExtendDataToAllModuleChannels({command}, out);
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(targets(out, true).front(), "1/101 ");
    EXPECT_EQ(out.front().type, dp::type_switch_on);

    crate.deviceVirtualExtendDataToAllModuleChannels({real(dp::type_vset, 7, 1)}, out);
    EXPECT_TRUE(out.empty());
}

// A two-bit supervision field: the crate's current word with only that field changed;
// an output without the object keeps the input without path.
TEST_F(SnmpCrateExpansion, SupervisionFieldUsesTheCurrentWord)
{
    setRow(dp::type_supervision_behavior, 1, 0x31);
    {
        // Output 2 has no supervision object.
        qv3::cQvScopedLock lock(crate.deviceMutex);
        crate.snmpTree.children[1].children[3].children[2].children[1].children[15].children.erase(
            2);
        crate.invalidateSnmpTreeIndex();
    }
    cDeviceProperty field{dp::type_supervision_behavior};
    field.moduleIndex = 0;
    field.dataType = dp::data_two_bits_int;
    field.bitIndex = 2;
    field.integerValue = 2 << 2;
    std::vector<cDeviceProperty> out;
    crate.deviceVirtualExtendDataToAllModuleChannels({field}, out);
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(targets(out, true)[0], "0/1 .1.3.2.1.15.1");
    EXPECT_EQ(out[0].integerValue, 0x39);
    EXPECT_EQ(targets(out, true)[1], "0/2 ");
    EXPECT_EQ(out[1].integerValue, 8);
}

TEST_F(SnmpCrateExpansion, LocalWrites)
{
    const unsigned values = crate.crateValueUpdateIndex;
    cDeviceProperty vset = real(dp::type_vset, 0, 24);
    vset.oidSuffix = {1, 3, 2, 1, 10, 3};
    EXPECT_TRUE(crate.deviceVirtualWriteData(vset, options));
    EXPECT_DOUBLE_EQ(rowValue(dp::type_vset, 3), 24);
    EXPECT_EQ(crate.crateValueUpdateIndex, values + 1);

    for (auto [type, expected] : {std::pair<int, int>{107, 1}, {108, 0}, {109, 3}, {110, 2}}) {
        cDeviceProperty command = real(type, 1, 0);
        command.channelIndex = 104;
        EXPECT_TRUE(crate.deviceVirtualWriteData(command, options)) << type;
        EXPECT_EQ(rowValue(dp::type_switch, 104), expected) << type;
    }
    cDeviceProperty clear = real(dp::type_clear_channel_events, -1, 0);
    clear.channelIndex = 555;  // listed by no module: module -1, as unsigned
    EXPECT_FALSE(crate.deviceVirtualWriteData(clear, options));
    EXPECT_EQ(qvtest::deviceMessages(callBack),
              std::vector<std::string>{"237 m4294967295 c555 s1: Events were cleared."});

    // The main switch: flag cleared and the emulated crate rebuilt without its channels.
    cDeviceProperty mainSwitch = real(dp::type_crate_main_switch, -1, 0);
    mainSwitch.dataType = dp::data_int;
    mainSwitch.integerValue = 0;
    EXPECT_TRUE(crate.deviceVirtualWriteData(mainSwitch, options));
    EXPECT_FALSE(crate.flagMainSwitch);
    EXPECT_TRUE(crate.outputs.empty());
    EXPECT_EQ(rowValue(dp::type_crate_main_switch, 0), 0);
}

TEST_F(SnmpCrateExpansion, LocalWritesToManyChannels)
{
    cDeviceProperty vset = real(dp::type_vset, 1, 33);
    EXPECT_TRUE(crate.deviceVirtualWriteDataAllModuleChannels(vset, options));
    EXPECT_DOUBLE_EQ(rowValue(dp::type_vset, 108), 33);
    EXPECT_NE(rowValue(dp::type_vset, 8), 33);
    vset.doubleValue = 44;
    EXPECT_TRUE(crate.deviceVirtualWriteDataAllCrateChannels(vset, options));
    EXPECT_DOUBLE_EQ(rowValue(dp::type_vset, 8), 44);
    vset.moduleIndex = 2;
    EXPECT_FALSE(crate.deviceVirtualWriteDataAllModuleChannels(vset, options));
    cDeviceProperty none = real(9999, 0, 1);
    EXPECT_FALSE(crate.deviceVirtualWriteDataAllCrateChannels(none, options));
}

TEST_F(SnmpCrateExpansion, Summaries)
{
    for (unsigned c = 1; c <= 8; ++c) {
        setRow(dp::type_vset, c, 12);
        setRow(dp::type_vset, 100 + c, 12);
    }
    qv3::cQvScopedLock lock(crate.deviceMutex);
    cDeviceProperty vset = real(dp::type_vset, -1, 0);
    EXPECT_TRUE(crate.updateDataForAllChannelsImpl(vset));
    EXPECT_EQ(vset.dataType, dp::data_double);
    EXPECT_DOUBLE_EQ(vset.doubleValue, 12);

    cDeviceProperty object;
    ASSERT_TRUE(crate.snmpTree.findVectorImpl(dp::type_vset, 105, 0, object));
    object.doubleValue = 24;
    ASSERT_TRUE(crate.snmpTree.handleSetCurrent(0, object.oidSuffix, object));
    cDeviceProperty range = real(dp::type_vset, -1, 0);
    EXPECT_TRUE(crate.updateDataForAllChannelsImpl(range));
    cDeviceProperty expected = real(dp::type_vset, -1, 0);
    expected.defineDoubleInterval({12.0, 24.0});
    EXPECT_EQ(range.dataType, expected.dataType);
    EXPECT_EQ(range.getValueAsString(false, false), expected.getValueAsString(false, false));
    EXPECT_NE(range.getValueAsString(false, false), vset.getValueAsString(false, false));
    cDeviceProperty module0 = real(dp::type_vset, 0, 0);
    EXPECT_TRUE(crate.updateDataForAllModuleChannelsImpl(0, module0));
    EXPECT_DOUBLE_EQ(module0.doubleValue, 12);

    cDeviceProperty rise = real(dp::type_vrise, 1, 7);
    EXPECT_FALSE(crate.updateDataForAllModuleChannelsImpl(1, rise));
    EXPECT_DOUBLE_EQ(rise.doubleValue, 7);
    cDeviceProperty kind{dp::type_module_has_logger_columns};
    EXPECT_TRUE(crate.updateDataForAllModuleChannelsImpl(1, kind));
    EXPECT_EQ(kind.integerValue, 1);
    cDeviceProperty slot{dp::type_module_slot_number};
    EXPECT_TRUE(crate.updateDataForAllModuleChannelsImpl(1, slot));
    EXPECT_EQ(slot.integerValue, 2);
    EXPECT_FALSE(crate.updateDataForAllModuleChannelsImpl(2, slot));

    // No present output: nothing to summarise.
    for (auto& output : crate.outputs)
        output.flagPresent = false;
    cDeviceProperty nothing = real(dp::type_vset, -1, 5);
    EXPECT_FALSE(crate.updateDataForAllChannelsImpl(nothing));
}

TEST_F(SnmpCrateExpansion, SupervisionFieldSummary)
{
    setRow(dp::type_supervision_behavior, 1, 0x04);
    setRow(dp::type_supervision_behavior, 2, 0x04);
    qv3::cQvScopedLock lock(crate.deviceMutex);
    std::vector<unsigned> rows = crate.modules[0].outputIndices;
    for (unsigned row : rows) {
        if (row > 2) {
            cDeviceProperty object;
            ASSERT_TRUE(
                crate.snmpTree.findVectorImpl(dp::type_supervision_behavior, row, 0, object));
            object.integerValue = 0x04;
            ASSERT_TRUE(crate.snmpTree.handleSetCurrent(0, object.oidSuffix, object));
        }
    }
    cDeviceProperty field{dp::type_supervision_behavior};
    field.dataType = dp::data_two_bits_int;
    field.bitIndex = 2;
    EXPECT_TRUE(crate.updateDataForAllModuleChannelsImpl(0, field));
    EXPECT_EQ(field.dataType, dp::data_two_bits_int);
    int value = -1;
    EXPECT_TRUE(field.getValueAsInteger(value));
    EXPECT_EQ(value, 1);

    cDeviceProperty object;
    ASSERT_TRUE(crate.snmpTree.findVectorImpl(dp::type_supervision_behavior, 5, 0, object));
    object.integerValue = 0x08;
    ASSERT_TRUE(crate.snmpTree.handleSetCurrent(0, object.oidSuffix, object));
    cDeviceProperty mixed{dp::type_supervision_behavior};
    mixed.dataType = dp::data_two_bits_int;
    mixed.bitIndex = 2;
    EXPECT_FALSE(crate.updateDataForAllModuleChannelsImpl(0, mixed));
    EXPECT_EQ(mixed.dataType, dp::data_two_bits_26);
}

}  // namespace snmp_crate_expansion_test
