// Messages of devices to the GUI, leaving the device thread, the offered-actions record,
// menu entries and the action record.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/threads/qv_scoped_lock.h"
#include "control/core/device.h"
#include "control/records/device_flags.h"
#include "control/records/device_menu_entry.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/actions/vcu_action.h"
#include "control/live_data/vcu_curve_data.h"
#include "../support/device_test_support.h"

namespace device_messages_test
{

using qv3::cDevice;
using qv3::cDeviceProperty;
using qv3::cQvScopedLock;
namespace deviceProperty = qv3::deviceProperty;

namespace
{

constexpr int64_t noIndex = 4294967295;  // -1 as an unsigned 32-bit index

}  // namespace

// Each of the eleven messages: its code, the integer arguments in order (device id first
// except for the common ones), the text as the only string, request number 0, no links.
TEST(DeviceMessages, CodesAndArguments)
{
    struct cCase
    {
        const char* what;
        std::function<void(cDevice&)> send;
        uint32_t code;
        std::vector<int64_t> integers;
        bool hasText;
    };
    const cCase cases[] = {
        {"log common", [](cDevice& d) { d.logCommonMessageLocked(5, "t"); }, 13, {5}, true},
        {"status common", [](cDevice& d) { d.statusCommonMessageLocked(1, "t"); }, 14, {1}, true},
        {"log crate", [](cDevice& d) { d.logCrateMessageLocked(3, "t"); }, 235, {21, 3}, true},
        {"log module",
         [](cDevice& d) { d.logModuleMessageLocked(4, 2, "t"); },
         236,
         {21, 4, 2},
         true},
        {"log channel",
         [](cDevice& d) { d.logChannelMessageLocked(4, 7, 6, "t"); },
         237,
         {21, 4, 7, 6},
         true},
        {"status crate",
         [](cDevice& d) { d.statusCrateMessageLocked(2, "t"); },
         238,
         {21, 2},
         true},
        {"status module",
         [](cDevice& d) { d.statusModuleMessageLocked(4, 1, "t"); },
         239,
         {21, 4, 1},
         true},
        {"status channel",
         [](cDevice& d) { d.statusChannelMessageLocked(4, ~0u, 0, "t"); },
         240,
         {21, 4, noIndex, 0},
         true},
        {"clear crate", [](cDevice& d) { d.clearCrateMessagesLocked(); }, 242, {21}, false},
        {"clear module", [](cDevice& d) { d.clearModuleMessagesLocked(4); }, 243, {21, 4}, false},
        {"clear channel",
         [](cDevice& d) { d.clearChannelMessagesLocked(4, 2); },
         244,
         {21, 4, 2},
         false},
        {"lockAnd crate", [](cDevice& d) { d.lockAndLogCrateMessage(1, "t"); }, 235, {21, 1}, true},
        {"lockAnd module",
         [](cDevice& d) { d.lockAndLogModuleMessage(0, 1, "t"); },
         236,
         {21, 0, 1},
         true},
        {"lockAnd channel",
         [](cDevice& d) { d.lockAndLogChannelMessage(0, 1, 1, "t"); },
         237,
         {21, 0, 1, 1},
         true},
        {"tryLockAnd crate",
         [](cDevice& d) { d.tryLockAndLogCrateMessage(1, "t"); },
         235,
         {21, 1},
         true},
        {"tryLockAnd module",
         [](cDevice& d) { d.tryLockAndLogModuleMessage(2, 1, "t"); },
         236,
         {21, 2, 1},
         true},
        {"tryLockAnd channel",
         [](cDevice& d) { d.tryLockAndLogChannelMessage(2, 3, 1, "t"); },
         237,
         {21, 2, 3, 1},
         true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::cRecordingCallBack callBack;
        cDevice device(nullptr, &callBack);
        device.deviceId = 21;
        c.send(device);
        ASSERT_EQ(callBack.actions.size(), 1u);
        const cVcuAction& action = callBack.actions[0];
        EXPECT_EQ(callBack.requestNumbers[0], 0u);
        EXPECT_EQ(action.commandId, c.code);
        EXPECT_EQ(action.intArguments, c.integers);
        EXPECT_EQ(action.stringArguments.size(), c.hasText ? 1u : 0u);
        if (c.hasText) {
            EXPECT_EQ(action.stringArguments[0], "t");
        }
        EXPECT_TRUE(action.realArguments.empty());
        EXPECT_TRUE(action.properties.empty());
        EXPECT_EQ(action.device, nullptr);
        EXPECT_FALSE(action.flagHandled);
    }
}

// Severity 7 and above never reaches the GUI; 6 does. The try forms send nothing while
// the mutex is held.
TEST(DeviceMessages, SeverityAndBusyMutex)
{
    qvtest::cRecordingCallBack callBack;
    cDevice device(nullptr, &callBack);
    {
        cQvScopedLock lock(device.deviceMutex);
        for (unsigned severity : {7u, 8u, 100u}) {
            device.logCommonMessageLocked(severity, "x");
            device.statusCommonMessageLocked(severity, "x");
            device.logCrateMessageLocked(severity, "x");
            device.logModuleMessageLocked(0, severity, "x");
            device.logChannelMessageLocked(0, 0, severity, "x");
            device.statusCrateMessageLocked(severity, "x");
            device.statusModuleMessageLocked(0, severity, "x");
            device.statusChannelMessageLocked(0, 0, severity, "x");
        }
        device.logAllChannelMessageLocked(3, 0, 7, "x");
        device.logAllChannelMessageLocked(3, 0, -1, "x");
        // Busy mutex (held here): the try forms give up.
        device.tryLockAndLogCrateMessage(1, "x");
        device.tryLockAndLogModuleMessage(0, 1, "x");
        device.tryLockAndLogChannelMessage(0, 0, 1, "x");
        device.tryLockAndLogAllChannelMessage(3, 0, 1, "x");
    }
    EXPECT_EQ(callBack.count(), 0u);
    device.lockAndLogCrateMessage(6, "debug");
    EXPECT_EQ(callBack.count(), 1u);
}

// One channel message per channel, in channel order; none for a count of 0.
TEST(DeviceMessages, AllChannelMessages)
{
    qvtest::cRecordingCallBack callBack;
    cDevice device(nullptr, &callBack);
    device.deviceId = 30;
    device.lockAndLogAllChannelMessage(0, 2, 1, "none");
    EXPECT_EQ(callBack.count(), 0u);
    device.lockAndLogAllChannelMessage(3, 2, 5, "each");
    device.tryLockAndLogAllChannelMessage(1, 4, 1, "one");
    const std::vector<cVcuAction> actions = callBack.take();
    ASSERT_EQ(actions.size(), 4u);
    for (int64_t channel = 0; channel < 3; ++channel) {
        EXPECT_EQ(actions[channel].commandId, 237u);
        EXPECT_EQ(actions[channel].intArguments, (std::vector<int64_t>{30, 2, channel, 5}));
    }
    EXPECT_EQ(actions[3].intArguments, (std::vector<int64_t>{30, 4, 0, 1}));
}

// Leaving the thread logs out, closes the live-data section and forgets the links: the
// device is silent afterwards.
TEST(DeviceMessages, SilentAfterLeavingThread)
{
    qv3::cVcuCurveData curveData;
    qvtest::cRecordingCallBack callBack;
    qvtest::cNamedDevice device(&curveData, &callBack);
    device.dataSection = curveData.plugin.lockAndFindOrPushSection("device");
    ASSERT_NE(device.dataSection, nullptr);
    qv3::cQvWpDataSection* section = device.dataSection;
    device.lockAndLogCrateMessage(1, "before");
    device.lockAndLeaveThread();
    EXPECT_EQ(device.logOuts, 1);
    EXPECT_EQ(device.callBack, nullptr);
    EXPECT_EQ(device.curveData, nullptr);
    EXPECT_EQ(device.dataSection, nullptr);
    {
        cQvScopedLock lock(curveData.plugin.mutex());
        EXPECT_TRUE(section->flagClosed);
    }
    device.lockAndLogCrateMessage(1, "after");
    device.lockAndLogAllChannelMessage(2, 0, 1, "after");
    {
        cQvScopedLock lock(device.deviceMutex);
        device.clearCrateMessagesLocked();
        device.statusCommonMessageLocked(1, "after");
        cVcuAction prepared(99);
        device.callbackFromThreadLocked(prepared);
    }
    const std::vector<cVcuAction> actions = callBack.take();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].stringArguments[0], "before");
}

// A prepared action goes out unchanged with request number 0.
TEST(DeviceMessages, PreparedAction)
{
    qvtest::cRecordingCallBack callBack;
    cDevice device(nullptr, &callBack);
    cVcuAction action(301, cDeviceProperty(deviceProperty::type_vset, 12.5));
    action.setRealArgument(2.5, 0);
    {
        cQvScopedLock lock(device.deviceMutex);
        device.callbackFromThreadLocked(action);
    }
    ASSERT_EQ(callBack.actions.size(), 1u);
    EXPECT_EQ(callBack.requestNumbers[0], 0u);
    EXPECT_EQ(callBack.actions[0].commandId, 301u);
    ASSERT_EQ(callBack.actions[0].properties.size(), 1u);
    EXPECT_EQ(callBack.actions[0].properties[0].doubleValue, 12.5);
}

// Error statuses give severity 2, all others 1.
TEST(DeviceMessages, SeverityOfStatusMessages)
{
    const std::vector<int> errors = {1, 6, 7, 11, 12, 15, 16, 17, 18, 19, 20, 24, 30};
    for (int status = -1; status <= 40; ++status) {
        SCOPED_TRACE(status);
        const bool error = std::find(errors.begin(), errors.end(), status) != errors.end();
        EXPECT_EQ(cDevice::getSeverityForStatusMessage(
                      static_cast<deviceProperty::device_status_type>(status)),
                  error ? 2u : 1u);
    }
}

// The action record: both constructors start empty without links; copies are deep.
TEST(DeviceRecords, ActionRecordCopiesDeeply)
{
    cVcuAction empty(222);
    EXPECT_EQ(empty.commandId, 222u);
    EXPECT_FALSE(empty.flagHandled);
    EXPECT_TRUE(empty.properties.empty());
    EXPECT_TRUE(empty.intArguments.empty());
    EXPECT_EQ(empty.device, nullptr);
    EXPECT_EQ(empty.secondReference, 0u);

    cDevice device(nullptr, nullptr);
    cVcuAction original(222, cDeviceProperty(deviceProperty::type_vset, std::string("v")));
    original.pushStringArguments({"a"});
    original.device = &device;
    original.secondReference = 7;
    cVcuAction copy = original;
    copy.properties[0].valueText = "changed";
    copy.stringArguments[0] = "b";
    copy.properties.emplace_back();
    EXPECT_EQ(original.properties.size(), 1u);
    EXPECT_EQ(original.properties[0].valueText, "v");
    EXPECT_EQ(original.stringArguments[0], "a");
    EXPECT_EQ(copy.device, &device);
    EXPECT_EQ(copy.secondReference, 7u);
}

// Merging another crate's offers sets the seven crate-level offers it has and nothing
// else; clear() restores the cleared record.
TEST(DeviceRecords, DeviceFlagsMergeAndClear)
{
    using qv3::device::cDeviceFlags;
    cDeviceFlags flags;
    cDeviceFlags other;
    other.flagShowSettings = true;
    other.flagReset = true;
    other.flagSwitchAllChannelsOn = true;
    other.outputPolarity = 3;
    other.outputModeNames = {"a"};
    flags.mergeOtherCrate(other);
    EXPECT_FALSE(flags.flagShowSettings);
    EXPECT_FALSE(flags.flagReset);
    EXPECT_FALSE(flags.flagSwitchAllChannelsOn);
    EXPECT_EQ(flags.outputPolarity, -1);
    EXPECT_TRUE(flags.outputModeNames.empty());

    bool cDeviceFlags::*const merged[] = {&cDeviceFlags::flagSwitchOn,
                                          &cDeviceFlags::flagSwitchOff,
                                          &cDeviceFlags::flagClearEvents,
                                          &cDeviceFlags::flagEmergencyOff,
                                          &cDeviceFlags::flagClearEmergency,
                                          &cDeviceFlags::flagShowStatusFlags,
                                          &cDeviceFlags::flagConfirmVoltageSettings};
    for (bool cDeviceFlags::*flag : merged) {
        cDeviceFlags target;
        cDeviceFlags source;
        source.*flag = true;
        target.mergeOtherCrate(source);
        EXPECT_TRUE(target.*flag);
        source.*flag = false;
        target.mergeOtherCrate(source);
        EXPECT_TRUE(target.*flag) << "merging never clears";
    }

    flags = other;
    flags.flagIsCrate = true;
    flags.outputModeIndex = 2;
    flags.clear();
    EXPECT_FALSE(flags.flagIsCrate);
    EXPECT_FALSE(flags.flagShowSettings);
    EXPECT_EQ(flags.outputPolarity, -1);
    EXPECT_EQ(flags.outputModeIndex, -1);
    EXPECT_TRUE(flags.outputModeNames.empty());
}

// Menu entries: pushSubEntry hands back an entry that stays usable while more entries
// are pushed; copies own copies of every level.
TEST(DeviceRecords, MenuEntries)
{
    using qv3::device::cDeviceMenuEntry;
    cDeviceMenuEntry root;
    EXPECT_TRUE(root.flagEnabled);
    EXPECT_EQ(root.commandId, -1);
    cDeviceMenuEntry& subMenu = root.pushSubEntry("Output Modes", deviceProperty::type_none);
    for (int i = 0; i < 100; ++i)
        root.pushEntry(deviceProperty::type_vset, "entry " + std::to_string(i), i % 2 == 0,
                       i % 3 == 0, true);
    cDeviceMenuEntry& nested = subMenu.pushSubEntry("Level 2", deviceProperty::type_none);
    nested.pushEntry(deviceProperty::type_switch, "Switch", false, true, true);
    ASSERT_EQ(root.subEntries.size(), 101u);
    const cDeviceMenuEntry& first = root.subEntries.front();
    EXPECT_EQ(first.caption, "Output Modes");
    ASSERT_EQ(first.subEntries.size(), 1u);
    ASSERT_EQ(first.subEntries.front().subEntries.size(), 1u);
    const cDeviceMenuEntry& leaf = first.subEntries.front().subEntries.front();
    EXPECT_EQ(leaf.caption, "Switch");
    EXPECT_EQ(leaf.propertyType, deviceProperty::type_switch);
    EXPECT_FALSE(leaf.flagEnabled);
    EXPECT_TRUE(leaf.flagChecked);
    EXPECT_TRUE(leaf.flagCheckable);
    EXPECT_EQ(leaf.commandId, -1);
    EXPECT_FALSE(first.flagCheckable);
    EXPECT_TRUE(first.flagEnabled);

    cDeviceMenuEntry copy = root;
    copy.subEntries.front().subEntries.front().subEntries.front().caption = "changed";
    EXPECT_EQ(leaf.caption, "Switch");
    EXPECT_EQ(copy.subEntries.size(), 101u);
}

}  // namespace device_messages_test
