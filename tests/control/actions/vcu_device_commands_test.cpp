// The device commands of the call-back interface: which levels each takes, the property
// type and value of the request it sends, and the page-address forms.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "control/records/device_property.h"
#include "control/actions/vcu_action.h"
#include "control/actions/vcu_page_contents.h"
#include "control/actions/vcu_virtual.h"

namespace vcu_device_commands_test
{

namespace
{

using qv3::cDeviceProperty;

// Keeps every action handed to it.
class cRecorder : public cVcuVirtual
{
public:
    using cVcuVirtual::vcuVirtualCallBack;
    bool vcuVirtualCallBack(cVcuAction& action) override
    {
        actions.push_back(action);
        return true;
    }
    std::vector<cVcuAction> actions;
};

cDeviceProperty item(int level)
{
    cDeviceProperty property;
    property.clear();
    property.type = static_cast<qv3::deviceProperty::property_type>(level);
    property.deviceId = 11;
    property.moduleIndex = level == 29 ? -1 : 1;
    property.channelIndex = level == 41 ? 2 : -1;
    property.dataType = qv3::deviceProperty::data_double;
    property.doubleValue = 7.5;
    return property;
}

using command = std::function<void(cVcuVirtual&, const cDeviceProperty&)>;

struct cCase
{
    const char* name;
    command run;
    int level;
    int type;  // 0: nothing sent
};

// Every command on every level: the request type, or nothing.
TEST(DeviceCommands, SendOneWriteRequestOfTheCommandsTypeForTheLevelsTheyTake)
{
    const command on = [](cVcuVirtual& v, const cDeviceProperty& p) { v.switchOn(p); };
    const command off = [](cVcuVirtual& v, const cDeviceProperty& p) { v.switchOff(p); };
    const command emergency = [](cVcuVirtual& v, const cDeviceProperty& p) { v.emergencyOff(p); };
    const command clearEmergency = [](cVcuVirtual& v, const cDeviceProperty& p) {
        v.clearEmergency(p);
    };
    const command events = [](cVcuVirtual& v, const cDeviceProperty& p) { v.clearEvents(p); };
    const command reset = [](cVcuVirtual& v, const cDeviceProperty& p) { v.reset(p); };
    const command channelsOn = [](cVcuVirtual& v, const cDeviceProperty& p) {
        v.switchChannelsOn(p);
    };
    const command channelsOff = [](cVcuVirtual& v, const cDeviceProperty& p) {
        v.switchChannelsOff(p);
    };
    const command allEmergency = [](cVcuVirtual& v, const cDeviceProperty& p) {
        v.emergencyOffAllChannels(p);
    };
    const command allClear = [](cVcuVirtual& v, const cDeviceProperty& p) {
        v.clearEmergencyAllChannels(p);
    };
    const command channelEvents = [](cVcuVirtual& v, const cDeviceProperty& p) {
        v.clearChannelEvents(p);
    };
    const std::vector<cCase> cases = {
        {"switchOn", on, 41, 107},
        {"switchOn", on, 29, 104},
        {"switchOn", on, 38, 0},
        {"switchOn", on, 23, 0},
        {"switchOff", off, 41, 108},
        {"switchOff", off, 29, 104},
        {"switchOff", off, 38, 0},
        {"emergencyOff", emergency, 41, 109},
        {"emergencyOff", emergency, 38, 0},
        {"clearEmergency", clearEmergency, 41, 110},
        {"clearEmergency", clearEmergency, 29, 0},
        {"clearEvents", events, 41, 111},
        {"clearEvents", events, 38, 132},
        {"clearEvents", events, 29, 143},
        {"clearEvents", events, 23, 0},
        {"reset", reset, 38, 133},
        {"reset", reset, 29, 144},
        {"reset", reset, 41, 0},
        {"switchChannelsOn", channelsOn, 29, 158},
        {"switchChannelsOn", channelsOn, 38, 158},
        {"switchChannelsOn", channelsOn, 41, 0},
        {"switchChannelsOff", channelsOff, 38, 159},
        {"emergencyOffAllChannels", allEmergency, 29, 160},
        {"clearEmergencyAllChannels", allClear, 38, 161},
        {"clearChannelEvents", channelEvents, 29, 162},
        {"clearChannelEvents", channelEvents, 41, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on level " + std::to_string(c.level));
        cRecorder recorder;
        const cDeviceProperty given = item(c.level);
        c.run(recorder, given);
        if (c.type == 0) {
            EXPECT_TRUE(recorder.actions.empty());
            continue;
        }
        ASSERT_EQ(recorder.actions.size(), 1u);
        const cVcuAction& sent = recorder.actions[0];
        EXPECT_EQ(sent.commandId, 222u);
        ASSERT_EQ(sent.properties.size(), 1u);
        const cDeviceProperty& p = sent.properties[0];
        EXPECT_EQ(static_cast<int>(p.type), c.type);
        EXPECT_EQ(p.deviceId, given.deviceId);
        EXPECT_EQ(p.moduleIndex, given.moduleIndex);
        EXPECT_EQ(p.channelIndex, given.channelIndex);
        if (c.type != 104) {
            EXPECT_EQ(p.dataType, given.dataType);
            EXPECT_DOUBLE_EQ(p.doubleValue, 7.5);
        }
    }
}

// The crate switch writes an integer 1 or 0; mode and polarity write the given value,
// into the field of a bit field.
TEST(DeviceCommands, CrateSwitchModeAndPolarityWriteTheirValues)
{
    cRecorder recorder;
    recorder.switchOn(item(29));
    recorder.switchOff(item(29));
    ASSERT_EQ(recorder.actions.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const cDeviceProperty& p = recorder.actions[i].properties[0];
        EXPECT_EQ(p.dataType, qv3::deviceProperty::data_int);
        EXPECT_EQ(p.integerValue, i == 0 ? 1 : 0);
    }

    cDeviceProperty channel = item(41);
    channel.dataType = qv3::deviceProperty::data_int;
    recorder.actions.clear();
    recorder.setOutputMode(channel, 3);
    recorder.setOutputPolarity(channel, 1);
    channel.dataType = 23;  // a two-bit field at bit 4
    channel.bitIndex = 4;
    channel.integerValue = 0x1;
    recorder.setOutputPolarity(channel, 2);
    ASSERT_EQ(recorder.actions.size(), 3u);
    EXPECT_EQ(static_cast<int>(recorder.actions[0].properties[0].type), 115);
    EXPECT_EQ(recorder.actions[0].properties[0].integerValue, 3);
    EXPECT_EQ(static_cast<int>(recorder.actions[1].properties[0].type), 112);
    EXPECT_EQ(recorder.actions[1].properties[0].integerValue, 1);
    EXPECT_EQ(recorder.actions[2].properties[0].integerValue, 0x21);
    recorder.actions.clear();
    recorder.setOutputMode(item(38), 1);
    EXPECT_TRUE(recorder.actions.empty());
}

// A page gives its level and indices; a system page and pages of other types send nothing.
TEST(DeviceCommands, PageFormsAddressThePagesItem)
{
    cRecorder recorder;
    vcu::cPageContents page;
    page.clear();
    page.pageType = vcu::page_module;
    page.crate = 12;
    page.module = 3;
    recorder.clearEvents(page);
    ASSERT_EQ(recorder.actions.size(), 1u);
    const cDeviceProperty& p = recorder.actions[0].properties[0];
    EXPECT_EQ(static_cast<int>(p.type), 132);
    EXPECT_EQ(p.deviceId, 12);
    EXPECT_EQ(p.moduleIndex, 3);
    EXPECT_EQ(static_cast<uint32_t>(p.channelIndex), 4294967295u);

    page.pageType = vcu::page_channel;
    page.channel = 5;
    recorder.actions.clear();
    recorder.switchOff(page);
    ASSERT_EQ(recorder.actions.size(), 1u);
    EXPECT_EQ(static_cast<int>(recorder.actions[0].properties[0].type), 108);
    EXPECT_EQ(recorder.actions[0].properties[0].channelIndex, 5);

    recorder.actions.clear();
    for (vcu::vcu_page_type type : {vcu::page_system, vcu::page_none, vcu::page_flags}) {
        page.pageType = type;
        recorder.switchOn(page);
        recorder.clearEvents(page);
        recorder.reset(page);
    }
    EXPECT_TRUE(recorder.actions.empty());
}

}  // namespace

}  // namespace vcu_device_commands_test
