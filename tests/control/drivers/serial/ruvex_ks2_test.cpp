// The KS2 driver: the answer parsers, the presentation (trees, values, tool tips, flags,
// curves), and the polling pass and writes driven pass by pass against the emulated module
// behind the serial bridge (line echo): identification, the plan's command texts, skipped
// and restored steps, measurement rows on the shared time axis and each write request.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <limits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/drivers/serial/ruvex_ks2_device.h"
#include "control/actions/vcu_action_type.h"
#include "control/live_data/vcu_curve_data.h"
#include "control/device_list/vcu_main_data.h"
#include "../../support/device_test_support.h"
#include "../../support/serial_line_rig.h"
#include "support/comma_locale.h"

namespace ruvex_ks2_test
{

using qv3::cDeviceProperty;
using qv3::cQvString;
using qv3::cRuvexKs2Device;
using qvtest::cSerialLineRig;
namespace property = qv3::deviceProperty;

namespace
{

constexpr double noValue = std::numeric_limits<double>::quiet_NaN();

std::vector<cQvString> fieldsOf(std::initializer_list<const char*> texts)
{
    std::vector<cQvString> fields;
    for (const char* text : texts)
        fields.emplace_back(text);
    return fields;
}

// One logged message: its action, channel index (-1 for others), severity and text.
struct cMessage
{
    unsigned code;
    int64_t channel;
    int64_t severity;
    std::string text;
};

std::vector<cMessage> messages(qvtest::cRecordingCallBack& callBack)
{
    std::lock_guard<std::mutex> lock(callBack.mutex);
    std::vector<cMessage> list;
    for (const cVcuAction& action : callBack.actions) {
        if (action.stringArguments.empty())
            continue;
        const auto& ints = action.intArguments;
        cMessage message{static_cast<unsigned>(action.commandId), -1, -1,
                         action.stringArguments.front()};
        if (action.commandId == vcu::action_log_channel_message && ints.size() == 4) {
            message.channel = static_cast<int32_t>(ints[2]);
            message.severity = ints[3];
        } else if (!ints.empty()) {
            message.severity = ints.back();
        }
        list.push_back(message);
    }
    return list;
}

size_t countText(qvtest::cRecordingCallBack& callBack, const std::string& text)
{
    size_t count = 0;
    for (const cMessage& message : messages(callBack))
        count += message.text == text ? 1 : 0;
    return count;
}

// The name a request of that type is logged with.
std::string nameOf(int type)
{
    const std::string name = cDeviceProperty::getTypeAsString(type);
    return name.empty() ? "property type " + std::to_string(type) : name;
}

cDeviceProperty ofType(int type, int channel = -1)
{
    cDeviceProperty item;
    item.type = property::property_type(type);
    item.channelIndex = channel;
    item.deviceId = 11;
    return item;
}

// The number of values of every variable of a section.
std::vector<unsigned> columnCounts(qv3::cQvWpDataSection* section)
{
    qv3::cQvScopedLock lock(section->mutex());
    std::vector<unsigned> counts;
    for (const auto& variable : section->variables())
        counts.push_back(variable.getNumberOfValues());
    return counts;
}

// A driver on the rig's line whose passes the test runs itself; the emulated module has
// six channels.
struct cKs2Rig
{
    explicit cKs2Rig(unsigned clockFactor = 10)
        : rig({"ks2", vcu::agent_serial_ks2, "line"}), clock(clockFactor), device(&owner, &callBack)
    {
        device.setTimeSource(clock.source());
        device.portName = rig.getPortPath();
        device.interfaceType = vcu::interface_serial_ks2;
        device.deviceId = 11;
    }
    // The driver's time stands still while the bridge is behind (see cGatedSerialClock).
    void useGatedClock() { device.setTimeSource(qvtest::cGatedSerialClock(rig, 10).source()); }
    bool pass() { return device.serialDeviceVirtualReadData(step, second); }
    // The requests from the `from`-th on.
    std::vector<std::string> requestsFrom(size_t from)
    {
        std::vector<std::string> all = rig.requests();
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(from, all.size())),
                                        all.end());
    }
    size_t requestCount() { return rig.requests().size(); }
    void write(const cDeviceProperty& request)
    {
        ASSERT_TRUE(device.deviceVirtualWriteData(request, {}));
    }
    // Messages that arrived since the last call.
    std::vector<cMessage> newMessages()
    {
        std::vector<cMessage> all = messages(callBack);
        std::vector<cMessage> fresh(all.begin() + static_cast<long>(seen), all.end());
        seen = all.size();
        return fresh;
    }

    cSerialLineRig rig;
    qvtest::cAdjustableClock clock;
    qv3::cVcuCurveData owner;
    qvtest::cRecordingCallBack callBack;
    cRuvexKs2Device device;
    unsigned step = qv3::ruvexKs2Device::firstPollStep;
    unsigned second = 0;
    size_t seen = 0;
};

const std::vector<std::string> planCommands = {
    ":READ:VOLT:NOM? (@0-5)",
    ":READ:CURR:NOM? (@0-5)",
    ":READ:VOLT:BOU? (@0-5)",
    ":READ:CURR:BOU? (@0-5)",
    ":CONF:AVER?",
    ":READ:RAMP:VOLT?;CURR?",
    ":READ:MOD:TEMP?;SUP:P24V?;P5V?",
    ":READ:CHAN:EV:MASK? (@0-5)",
    ":READ:CHAN:CONT? (@0-5)",
    ":CONF:TRIP:TIME? (@0-5)",
    ":CONF:TRIP:ACT? (@0-5)",
    ":CONF:INH:ACT? (@0-5)",
    ":READ:MOD:CONT?;STAT?;EV:STAT?;MASK?",
    ":READ:CHAN:STAT? (@0-5)",
    ":READ:CHAN:EV:STAT? (@0-5)",
    ":READ:VOLT? (@0-5)",
    ":READ:CURR? (@0-5)",
    ":MEAS:VOLT? (@0-5)",
    ":MEAS:CURR? (@0-5)",
    ":CONF:VCT:COEF? (@0-5)",
};

}  // namespace

// ---- records and parsers ----------------------------------------------------------------------

TEST(Ks2Records, ConstructionAndChannelList)
{
    cRuvexKs2Device device(nullptr, nullptr);
    ASSERT_EQ(device.channels.size(), 2u);
    EXPECT_EQ(device.channels[1].interfaceType, 23);
    EXPECT_EQ(device.module.interfaceType, 23);
    EXPECT_TRUE(std::isnan(device.channels[0].setVoltage));
    EXPECT_EQ(device.temperatureCurveRow, -1);
    EXPECT_EQ(device.getAllChannelString(), " (@0-1)");
    device.channels.resize(6);
    EXPECT_EQ(device.getAllChannelString(), " (@0-5)");
    device.channels.resize(1);
    EXPECT_EQ(device.getAllChannelString(), "");
    device.channels.clear();
    EXPECT_EQ(device.getAllChannelString(), "");
}

// A counted step is skipped after three failures in a row; a success resets it.
TEST(Ks2Records, QueryAvailability)
{
    cRuvexKs2Device device(nullptr, nullptr);
    EXPECT_TRUE(device.checkQueryFunctionalityIsAvailable(7));
    device.queryFailed(7);
    device.queryFailed(7);
    EXPECT_TRUE(device.checkQueryFunctionalityIsAvailable(7));
    device.queryFailed(7);
    EXPECT_FALSE(device.checkQueryFunctionalityIsAvailable(7));
    EXPECT_TRUE(device.checkQueryFunctionalityIsAvailable(3));
    device.querySucceeded(7);
    EXPECT_TRUE(device.checkQueryFunctionalityIsAvailable(7));
    EXPECT_EQ(device.queryFailureCounts.size(), 8u);
}

// Each parser: the fields, the value stored per channel, the result and the changed flag.
TEST(Ks2Records, ParserTable)
{
    using parser = bool (cRuvexKs2Device::*)(const std::vector<cQvString>&, bool&);
    using reader = double (*)(const cRuvexKs2Device&, size_t);
    struct cCase
    {
        const char* name;
        parser parse;
        std::vector<cQvString> fields;
        reader read;
        std::vector<double> expected;  // per channel (3 channels)
        bool result;
        bool changed;
    };
    const auto nominalV = [](const cRuvexKs2Device& d, size_t i) {
        return d.channels[i].nominalVoltage;
    };
    const auto nominalA = [](const cRuvexKs2Device& d, size_t i) {
        return d.channels[i].nominalCurrent;
    };
    const auto boundV = [](const cRuvexKs2Device& d, size_t i) {
        return d.channels[i].voltageBound;
    };
    const auto setV = [](const cRuvexKs2Device& d, size_t i) { return d.channels[i].setVoltage; };
    const auto setA = [](const cRuvexKs2Device& d, size_t i) { return d.channels[i].setCurrent; };
    const auto measV = [](const cRuvexKs2Device& d, size_t i) {
        return d.channels[i].measuredVoltage;
    };
    const auto measA = [](const cRuvexKs2Device& d, size_t i) {
        return d.channels[i].measuredCurrent;
    };
    const auto vct = [](const cRuvexKs2Device& d, size_t i) {
        return d.channels[i].vctCoefficient;
    };
    const auto trip = [](const cRuvexKs2Device& d, size_t i) {
        return double(d.channels[i].tripTime);
    };
    const auto action = [](const cRuvexKs2Device& d, size_t i) {
        return double(d.channels[i].tripAction);
    };
    const auto inhibit = [](const cRuvexKs2Device& d, size_t i) {
        return double(d.channels[i].externalInhibitAction);
    };
    const auto status = [](const cRuvexKs2Device& d, size_t i) {
        return double(d.channels[i].statusWord);
    };
    const auto control = [](const cRuvexKs2Device& d, size_t i) {
        return double(d.channels[i].controlWord);
    };
    const auto events = [](const cRuvexKs2Device& d, size_t i) {
        return double(d.channels[i].eventStatusWord);
    };
    const auto mask = [](const cRuvexKs2Device& d, size_t i) {
        return double(d.channels[i].eventMask);
    };
    const cCase cases[] = {
        {"volt forms",
         &cRuvexKs2Device::setChannelNominalVoltage,
         fieldsOf({"1.234E3V", "1.234e3v", "1234"}),
         nominalV,
         {1234, 1234, 1234},
         true,
         true},
        {"a field that does not convert",
         &cRuvexKs2Device::setChannelNominalCurrent,
         fieldsOf({"0.004A", "4mA", "0,002a"}),
         nominalA,
         {0.004, noValue, 0.002},
         true,
         true},
        {"too few fields",
         &cRuvexKs2Device::setChannelVoltage,
         fieldsOf({"1V", "2V"}),
         setV,
         {noValue, noValue, noValue},
         false,
         false},
        {"too many fields",
         &cRuvexKs2Device::setChannelVoltage,
         fieldsOf({"1V", "2V", "3V", "4V"}),
         setV,
         {noValue, noValue, noValue},
         false,
         false},
        {"bounds",
         &cRuvexKs2Device::setChannelLimitVoltage,
         fieldsOf({"2000V", "1e3V", "0V"}),
         boundV,
         {2000, 1000, 0},
         true,
         true},
        {"set current",
         &cRuvexKs2Device::setChannelCurrent,
         fieldsOf({"1e-06A", "0A", "nanA"}),
         setA,
         {1e-6, 0, noValue},
         true,
         true},
        {"measured voltage",
         &cRuvexKs2Device::setChannelMeasuredVoltage,
         fieldsOf({"-5V", "5v", "x"}),
         measV,
         {-5, 5, noValue},
         true,
         true},
        {"measured current",
         &cRuvexKs2Device::setChannelMeasuredCurrent,
         fieldsOf({"1A", "2A", "3A"}),
         measA,
         {1, 2, 3},
         true,
         true},
        {"vct",
         &cRuvexKs2Device::setChannelVctCoefficient,
         fieldsOf({"1.5", "2V", "nan"}),
         vct,
         {1.5, 2, noValue},
         true,
         true},
        {"trip time",
         &cRuvexKs2Device::setChannelTripTime,
         fieldsOf({"250ms", "0ms", "-1ms"}),
         trip,
         {250, 0, 0},
         true,
         true},
        {"trip action",
         &cRuvexKs2Device::setChannelTripAction,
         fieldsOf({"1", "#2", "x"}),
         action,
         {1, 2, 0},
         true,
         true},
        {"inhibit action",
         &cRuvexKs2Device::setChannelInhibitAction,
         fieldsOf({"0", "0", "0"}),
         inhibit,
         {0, 0, 0},
         true,
         false},
        {"status words",
         &cRuvexKs2Device::setChannelStatusFlags,
         fieldsOf({"#1F", "-1", "4294967304"}),
         status,
         {31, 0, 8},
         true,
         true},
        {"control words",
         &cRuvexKs2Device::setChannelControlFlags,
         fieldsOf({"8", "32", "0"}),
         control,
         {8, 32, 0},
         true,
         true},
        {"event words",
         &cRuvexKs2Device::setChannelEventStatusFlags,
         fieldsOf({"1", "2", "3"}),
         events,
         {1, 2, 3},
         true,
         true},
        {"event masks",
         &cRuvexKs2Device::setChannelEventMask,
         fieldsOf({"", "2", "3"}),
         mask,
         {0, 2, 3},
         true,
         true},
    };
    for (const cCase& c : cases) {
        cRuvexKs2Device device(nullptr, nullptr);
        device.channels.resize(3);
        bool changed = false;
        EXPECT_EQ((device.*c.parse)(c.fields, changed), c.result) << c.name;
        EXPECT_EQ(changed, c.changed) << c.name;
        for (size_t i = 0; i < 3; ++i) {
            const double value = c.read(device, i);
            if (std::isnan(c.expected[i]))
                EXPECT_TRUE(std::isnan(value)) << c.name << " " << i;
            else
                EXPECT_DOUBLE_EQ(value, c.expected[i]) << c.name << " " << i;
        }
    }
}

// The module answers and the values they also give the module and the device.
TEST(Ks2Records, ModuleParsers)
{
    cRuvexKs2Device device(nullptr, nullptr);
    bool changed = false;
    // The last channel's nominal value becomes the module's (the divisor of ramp writes).
    EXPECT_TRUE(device.setChannelNominalVoltage(fieldsOf({"3000V", "0V"}), changed));
    EXPECT_EQ(device.module.nominalVoltage, 0.0);
    EXPECT_TRUE(device.setChannelNominalVoltage(fieldsOf({"3000V", "x"}), changed));
    EXPECT_EQ(device.module.nominalVoltage, 3000.0);
    device.channels[1].nominalVoltage = 0.0;
    changed = false;
    EXPECT_FALSE(device.setModuleRamp(fieldsOf({"5%/s"}), changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(device.channels[0].voltageRampSpeed, 150.0);
    EXPECT_EQ(device.channels[1].voltageRampSpeed, 5.0);
    EXPECT_EQ(device.module.voltageRampSpeed, 5.0);
    EXPECT_TRUE(std::isnan(device.module.currentRampSpeed));
    EXPECT_TRUE(device.setModuleRamp(fieldsOf({"5%/s", "2%/s"}), changed));
    EXPECT_EQ(device.module.currentRampSpeed, 2.0);
    EXPECT_TRUE(std::isnan(device.channels[0].currentRampSpeed));  // nominal current unknown

    changed = false;
    EXPECT_FALSE(device.setModuleTemperature(fieldsOf({"35.5C"}), changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(device.module.temperature, 35.5);
    EXPECT_TRUE(device.setModuleTemperature(fieldsOf({"36c", "24.1V", "5.01v"}), changed));
    EXPECT_EQ(device.module.supply24V, 24.1);
    EXPECT_EQ(device.module.supply5V, 5.01);

    // Three words are not the answer: nothing changes, not even the device status.
    device.deviceStatus = property::status_undefined;
    changed = false;
    EXPECT_FALSE(device.setModuleFlags(fieldsOf({"1", "2", "3"}), changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(device.module.controlWord, 0u);
    EXPECT_EQ(device.deviceStatus, property::status_undefined);
    // Status bits 4, 7, 9, 11, 12, 13: every supervision good, "Ok".
    EXPECT_TRUE(device.setModuleFlags(fieldsOf({"4096", "#3A90", "0", "5"}), changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(device.module.controlWord, 4096u);
    EXPECT_EQ(device.module.statusWord, 0x3A90u);
    EXPECT_EQ(device.module.eventMask, 5u);
    EXPECT_EQ(device.deviceStatus, property::status_ok);

    // A NaN reading counts as a change on every pass.
    device.channels.resize(1);
    for (int pass = 0; pass < 2; ++pass) {
        changed = false;
        EXPECT_TRUE(device.setChannelVoltage(fieldsOf({"nan"}), changed));
        EXPECT_TRUE(changed);
    }
}

// ---- presentation ---------------------------------------------------------------------------------

TEST(Ks2Presentation, CrateAndChannelTrees)
{
    cRuvexKs2Device device(nullptr, nullptr);
    device.deviceId = 11;
    device.channels.resize(6);
    device.flagConnected = true;
    device.channels[2].statusWord = 8;  // on
    qv3::cDataTreeOptions options;
    options.flagShowChannels = true;
    std::vector<cDeviceProperty> rows;
    ASSERT_TRUE(device.deviceVirtualGenerateDataTree(ofType(29), rows, options));
    ASSERT_EQ(rows.size(), 6u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].type, 41);
        EXPECT_EQ(rows[i].name, "Channel " + std::to_string(i));
        EXPECT_EQ(rows[i].channelIndex, static_cast<int>(i));
        EXPECT_EQ(rows[i].deviceId, 11);
        EXPECT_EQ(rows[i].expanderIndex, -1);
    }
    EXPECT_EQ(rows[2].status, property::status_switched_on);

    options.flagShowCrateInformation = true;
    options.flagGroupChannels = true;
    ASSERT_TRUE(device.deviceVirtualGenerateDataTree(ofType(29), rows, options));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().name, "Name");
    EXPECT_EQ(rows.back().type, 40);
    EXPECT_EQ(rows.back().expanderIndex, 1);
    EXPECT_EQ(rows.back().channelIndex, -1);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [](const cDeviceProperty& row) { return row.type == 41; }),
              0);
    options.flagExpandChannels = true;
    ASSERT_TRUE(device.deviceVirtualGenerateDataTree(ofType(40), rows, options));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[5].expanderIndex, 1);

    // A channel at or above the count: no rows, false (the rows emptied on entry).
    rows.assign(3, cDeviceProperty());
    EXPECT_FALSE(device.deviceVirtualGenerateDataTree(ofType(46, 6), rows, options));
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(device.deviceVirtualGenerateDataTree(ofType(46, 5), rows, options));
    EXPECT_FALSE(rows.empty());
    EXPECT_FALSE(device.deviceVirtualGenerateDataTree(ofType(60, 6), rows, options));
    EXPECT_TRUE(device.deviceVirtualGenerateDataTree(ofType(58), rows, options));
    EXPECT_FALSE(device.deviceVirtualGenerateDataTree(ofType(77), rows, options));

    options.flagShowChannels = false;
    EXPECT_FALSE(device.deviceVirtualGenerateDataTree(ofType(40), rows, options));
}

TEST(Ks2Presentation, ValuesToolTipsAndFlags)
{
    cRuvexKs2Device device(nullptr, nullptr);
    device.channels.resize(3);
    device.flagConnected = true;
    device.channels[2].statusWord = 8;
    device.channels[1].setVoltage = 1500.0;
    device.module.temperature = 35.0;

    cDeviceProperty value = ofType(221, 1);
    value.flagRefresh = true;
    ASSERT_TRUE(device.deviceVirtualUpdateData(value));
    EXPECT_EQ(value.doubleValue, 1500.0);
    EXPECT_FALSE(value.flagRefresh);
    cDeviceProperty temperature = ofType(556);
    ASSERT_TRUE(device.deviceVirtualUpdateData(temperature));
    EXPECT_EQ(temperature.doubleValue, 35.0);
    cDeviceProperty name = ofType(100, 2);
    ASSERT_TRUE(device.deviceVirtualUpdateData(name));
    EXPECT_EQ(name.name, "Channel 2");
    cDeviceProperty logger = ofType(102);
    ASSERT_TRUE(device.deviceVirtualUpdateData(logger));
    EXPECT_EQ(logger.dataType, 4);
    EXPECT_EQ(logger.integerValue, 1);
    std::vector<cDeviceProperty> list = {ofType(41, 0), ofType(41, 7)};
    EXPECT_FALSE(device.deviceVirtualUpdateData(list));
    EXPECT_EQ(list[0].name, "Channel 0");

    const qv3::cDataTreeOptions options;
    EXPECT_EQ(device.deviceVirtualGenerateToolTip(ofType(41, 2), options),
              "Name: Channel 2\nStatus: " + cDeviceProperty::getStatusTypeAsString(3));
    EXPECT_EQ(device.deviceVirtualGenerateToolTip(ofType(41, 5), options), "Name: Channel 5\n");
    EXPECT_EQ(device.deviceVirtualGenerateToolTip(ofType(41, 10000), options), "");
    EXPECT_EQ(device.deviceVirtualGenerateToolTip(ofType(38), options), "");

    qv3::device::cDeviceFlags flags;
    ASSERT_TRUE(device.deviceVirtualGetDeviceFlags(ofType(41, 0), flags));
    EXPECT_TRUE(flags.flagShowNextChannel);
    EXPECT_FALSE(flags.flagShowPreviousChannel);
    EXPECT_TRUE(flags.flagSwitchOn && flags.flagEmergencyOff && flags.flagClearEvents);
    ASSERT_TRUE(device.deviceVirtualGetDeviceFlags(ofType(41, 2), flags));
    EXPECT_FALSE(flags.flagShowNextChannel);
    EXPECT_TRUE(flags.flagShowPreviousChannel);
    device.deviceFlags.flagStartLogging = true;
    ASSERT_TRUE(device.deviceVirtualGetDeviceFlags(ofType(29), flags));
    EXPECT_TRUE(flags.flagStartLogging);
    EXPECT_TRUE(flags.flagSwitchAllChannelsOn && flags.flagReset && flags.flagClearEvents);
    EXPECT_FALSE(device.deviceVirtualGetDeviceFlags(ofType(38), flags));
    device.channels.resize(1);
    ASSERT_TRUE(device.deviceVirtualGetDeviceFlags(ofType(41, 0), flags));
    EXPECT_FALSE(flags.flagShowNextChannel || flags.flagShowPreviousChannel);

    std::vector<std::string> texts;
    std::vector<bool> selectable;
    device.deviceVirtualGetEnumValues(property::property_type(261), texts, selectable);
    EXPECT_EQ(texts.size(), 4u);
}

// Curves: "Vmeas<i>" and "Imeas<i>" per channel and "Temperature" on one time axis, each
// opened by two NaN points; a second call and a device with a section change nothing.
TEST(Ks2Presentation, LiveCurves)
{
    qv3::cVcuCurveData owner;
    cRuvexKs2Device device(&owner, nullptr);
    device.deviceName = "Ruvex KS2";
    device.serialNumber = "930020";
    device.channels.resize(3);
    device.createCurves();
    ASSERT_NE(device.dataSection, nullptr);
    EXPECT_EQ(device.dataSection->name, "Ruvex KS2 - 930020");
    EXPECT_FALSE(device.dataSection->flagOwnXBuffers);
    std::vector<std::string> names;
    {
        qv3::cQvScopedLock lock(device.dataSection->mutex());
        for (const auto& variable : device.dataSection->variables())
            names.push_back(variable.name);
    }
    const std::vector<std::string> expected = {"time",   "Vmeas0", "Imeas0", "Vmeas1",
                                               "Imeas1", "Vmeas2", "Imeas2", "Temperature"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(device.temperatureCurveRow, 7);
    EXPECT_EQ(columnCounts(device.dataSection), std::vector<unsigned>(8, 2));
    ASSERT_EQ(device.channels[1].curves.size(), 2u);
    EXPECT_EQ(device.channels[1].curves[0].propertyType, 215);
    EXPECT_EQ(device.channels[1].curves[0].variableIndex, 3);
    EXPECT_EQ(device.channels[1].curves[1].propertyType, 216);

    device.createCurves();
    EXPECT_EQ(device.channels[1].curves.size(), 2u);
    EXPECT_EQ(columnCounts(device.dataSection), std::vector<unsigned>(8, 2));

    std::vector<vcu::cCurveDefinition> curves;
    device.deviceVirtualGetAssociatedCurves(ofType(29), curves);
    EXPECT_EQ(curves.size(), 6u);
    device.deviceVirtualGetAssociatedCurves(ofType(41, 2), curves);
    EXPECT_EQ(curves.size(), 2u);
    device.deviceVirtualGetAssociatedCurves(ofType(41, 3), curves);
    EXPECT_TRUE(curves.empty());

    // The timer's simulated values fill every column once per call.
    for (int i = 0; i < 3; ++i)
        device.deviceVirtualUpdateTimerEvent();
    EXPECT_EQ(columnCounts(device.dataSection), std::vector<unsigned>(8, 5));
    EXPECT_GE(device.module.temperature, 30.0);
    EXPECT_LT(device.module.temperature, 40.0);
    EXPECT_GE(device.channels[0].measuredVoltage, 0.0);
    EXPECT_LT(device.channels[0].measuredVoltage, 1.0);

    // Leaving the thread closes the section; the curve links go with it.
    device.lockAndLeaveThread();
    EXPECT_TRUE(device.channels[0].curves.empty());
    EXPECT_EQ(device.temperatureCurveRow, -1);
}

// ---- polling against the emulated module ------------------------------------------------------------

// The first pass identifies the module, reads its channel count, creates the section and
// runs step 0; the plan then runs steps 1 to 20 (19 and 20 idle) and starts again.
TEST(Ks2Polling, IdentityChannelsAndPlan)
{
    cKs2Rig r;
    ASSERT_TRUE(r.rig.checkIsReady());
    ASSERT_TRUE(r.pass());
    EXPECT_EQ(r.device.deviceName, "Ruvex KS2");
    EXPECT_EQ(r.device.serialNumber, "930020");
    EXPECT_EQ(r.device.deviceType, "KS2 62 718");
    EXPECT_EQ(r.device.firmwareRelease, "Q25V4 1.11");
    EXPECT_EQ(r.device.interfaceType.load(), 23u);
    EXPECT_EQ(r.device.channels.size(), 6u);
    ASSERT_NE(r.device.dataSection, nullptr);
    EXPECT_EQ(r.device.dataSection->name, "Ruvex KS2 - 930020");
    EXPECT_EQ(columnCounts(r.device.dataSection).size(), 14u);  // time and 13 curves
    EXPECT_EQ(r.step, 0u);
    EXPECT_EQ(countText(r.callBack, "Connection established."), 1u);

    const std::vector<std::string> identification = {"*IDN?", ":READ:FIRM:NAME?", ":READ:FIRM:REL?",
                                                     ":READ:MOD:CHAN?", planCommands[0]};
    EXPECT_EQ(r.requestsFrom(0), identification);
    const size_t start = r.requestCount();
    for (int pass = 1; pass < 21; ++pass)
        EXPECT_EQ(r.pass(), pass < 19) << pass;
    std::vector<std::string> cycle(planCommands.begin() + 1, planCommands.end());
    EXPECT_EQ(r.requestsFrom(start), cycle);
    ASSERT_TRUE(r.pass());
    EXPECT_EQ(r.step, 0u);
    EXPECT_EQ(r.requestsFrom(start + cycle.size()), std::vector<std::string>{planCommands[0]});
    EXPECT_EQ(countText(r.callBack, "Reading from " + r.rig.getPortPath() + " failed."), 0u);
}

// Values reach the records; a measurement row fills every column of the time axis, with
// NaN for the voltages when their query goes unanswered.
TEST(Ks2Polling, ValuesAndMeasurementRows)
{
    cKs2Rig r;
    ASSERT_TRUE(r.rig.checkIsReady());
    r.useGatedClock();
    ASSERT_TRUE(r.rig.ok("poke vnom5 3000"));
    ASSERT_TRUE(r.rig.ok("poke vmeas1 1499.5"));
    ASSERT_TRUE(r.rig.ok("poke imeas2 0.001"));
    ASSERT_TRUE(r.rig.ok("poke temperature 36.5"));
    ASSERT_TRUE(r.rig.ok("poke modulestatus 14992"));
    for (int pass = 0; pass < 19; ++pass)
        ASSERT_TRUE(r.pass()) << pass;
    {
        qv3::cQvScopedLock lock(r.device.deviceMutex);
        EXPECT_EQ(r.device.channels[5].nominalVoltage, 3000.0);
        EXPECT_EQ(r.device.module.nominalVoltage, 3000.0);
        EXPECT_EQ(r.device.channels[1].measuredVoltage, 1499.5);
        EXPECT_EQ(r.device.channels[2].measuredCurrent, 0.001);
        EXPECT_EQ(r.device.module.temperature, 36.5);
        EXPECT_EQ(r.device.module.statusWord, 14992u);
        EXPECT_EQ(r.device.deviceStatus, property::status_ok);
    }
    std::vector<unsigned> counts = columnCounts(r.device.dataSection);
    EXPECT_EQ(counts, std::vector<unsigned>(14, 3));

    ASSERT_TRUE(r.rig.ok("silence :MEAS:VOLT?\\s(@0-5)"));
    for (int pass = 19; pass < 21 + 18; ++pass)
        r.pass();
    counts = columnCounts(r.device.dataSection);
    EXPECT_EQ(counts, std::vector<unsigned>(14, 4));
    double x = 0.0;
    double y = 0.0;
    ASSERT_TRUE(r.device.dataSection->lockAndGetLastValue(3, x, y));  // Vmeas1
    EXPECT_TRUE(std::isnan(y));
    ASSERT_TRUE(r.device.dataSection->lockAndGetLastValue(6, x, y));  // Imeas2
    EXPECT_EQ(y, 0.001);
    ASSERT_TRUE(r.device.dataSection->lockAndGetLastValue(13, x, y));  // Temperature
    EXPECT_EQ(y, 36.5);
    EXPECT_EQ(countText(r.callBack, "Reading from " + r.rig.getPortPath() + " failed."), 1u);
}

// A module with one channel is asked without channel lists. (The emulated module answers
// channel commands only with a list, so most of these queries go unanswered; only the
// requests are looked at.) The identification runs at real speed, so that its answers, the
// channel count among them, have the driver's full wait on a busy machine too; from the
// plan's first request on a clock 100 times faster keeps the silences short.
TEST(Ks2Polling, OneChannelWithoutLists)
{
    cKs2Rig r(1);
    ASSERT_TRUE(r.rig.checkIsReady());
    ASSERT_TRUE(r.rig.ok("poke channels 1"));
    // The identification's four requests and the plan's first.
    ASSERT_TRUE(r.rig.switchClockAtRequest(r.clock, 5, 100, [&r] { return r.pass(); }));
    EXPECT_EQ(r.device.channels.size(), 1u);
    const size_t start = 4;
    for (int pass = 1; pass < 19; ++pass)
        ASSERT_TRUE(r.pass());
    // The bridge may still be reading the last request.
    ASSERT_TRUE(r.rig.waitForRequests(start + 20));
    const std::vector<std::string> requests = r.requestsFrom(start);
    ASSERT_EQ(requests.size(), 20u);
    EXPECT_EQ(requests[0], ":READ:VOLT:NOM?");
    EXPECT_EQ(requests[15], ":READ:VOLT?");
    EXPECT_EQ(requests[17], ":MEAS:VOLT?");
    EXPECT_EQ(requests[18], ":MEAS:CURR?");
}

// Channel counts outside 1 to 64 are logged and leave the records as they are.
TEST(Ks2Polling, ChannelCountBounds)
{
    const std::pair<const char*, size_t> cases[] = {{"0", 2}, {"65", 2}, {"64", 64}, {"x", 2}};
    for (const auto& [count, expected] : cases) {
        cKs2Rig r;
        ASSERT_TRUE(r.rig.checkIsReady());
        ASSERT_TRUE(r.rig.ok(std::string("answer :READ:MOD:CHAN? ") + count + "\\r\\n"));
        r.pass();
        EXPECT_EQ(r.device.channels.size(), expected) << count;
        EXPECT_EQ(r.device.serialNumber, "930020");
        const std::string shown = std::string(count) == "x" ? "\"x\"" : count;
        const bool logged = countText(r.callBack, "The module reports " + shown +
                                                      " channels; 1 to 64 are taken. The channel "
                                                      "records stay.") == 1;
        EXPECT_EQ(logged, expected == 2) << count;
    }
}

// A counted step that fails three cycles in a row is skipped; once the connection was lost
// and is back, it is asked again. An uncounted step is asked every cycle.
TEST(Ks2Polling, SkippedStepReturnsAfterReconnecting)
{
    cKs2Rig r;
    ASSERT_TRUE(r.rig.checkIsReady());
    ASSERT_TRUE(r.rig.ok("silence :READ:CURR:BOU?\\s(@0-5)"));
    ASSERT_TRUE(r.rig.ok("silence :READ:VOLT:BOU?\\s(@0-5)"));
    for (int pass = 0; pass < 4 * 21; ++pass)
        r.pass();
    const auto asked = [&](const std::string& command) {
        size_t count = 0;
        for (const std::string& request : r.rig.requests())
            count += request == command ? 1 : 0;
        return count;
    };
    EXPECT_EQ(asked(planCommands[3]), 3u);
    EXPECT_EQ(asked(planCommands[2]), 4u);
    EXPECT_FALSE(r.device.checkQueryFunctionalityIsAvailable(3));

    ASSERT_TRUE(r.rig.ok("mute 1"));
    for (int pass = 0; pass < 8 && countText(r.callBack, "Connection lost.") == 0; ++pass)
        r.pass();
    ASSERT_EQ(countText(r.callBack, "Connection lost."), 1u);
    ASSERT_TRUE(r.rig.ok("mute 0"));
    for (int pass = 0; pass < 4 && countText(r.callBack, "Connection established.") < 2; ++pass)
        r.pass();
    ASSERT_EQ(countText(r.callBack, "Connection established."), 2u);
    EXPECT_TRUE(r.device.checkQueryFunctionalityIsAvailable(3));
    for (int pass = 0; pass < 21; ++pass)
        r.pass();
    EXPECT_EQ(asked(planCommands[3]), 4u);
}

// ---- writes --------------------------------------------------------------------------------------

// Each request: the line sent, the messages with their channel, and the step the same
// pass then runs.
TEST(Ks2Writes, RequestRows)
{
    struct cCase
    {
        const char* name;
        int type;
        int channel;
        double value;
        bool allChannels;
        std::string command;
        std::vector<std::pair<int64_t, std::string>> messages;  // channel (-1 crate), text
        std::string nextRequest;
    };
    const auto six = [](const std::string& text) {
        std::vector<std::pair<int64_t, std::string>> list;
        for (int64_t i = 0; i < 6; ++i)
            list.emplace_back(i, text);
        return list;
    };
    const cCase cases[] = {
        {"set voltage",
         221,
         2,
         1500,
         false,
         ":VOLT 1500,(@2)",
         {{2, "Output voltage set to 1500 V."}},
         planCommands[15]},
        {"set current",
         223,
         0,
         0.0015,
         false,
         ":CURR 0.0015,(@0)",
         {{0, "Output current set to 1.5 mA."}},
         planCommands[16]},
        {"all channels", 221, 2, 1500, true, ":VOLT 1500,(@0-5)",
         six("Output voltage set to 1500 V."), planCommands[15]},
        {"trip action",
         620,
         3,
         1,
         false,
         ":CONF:TRIP:ACT 1,(@3)",
         {{3, "Trip action set to 1."}},
         planCommands[10]},
        {"inhibit action",
         261,
         0,
         2,
         false,
         ":CONF:INH:ACT 2,(@0)",
         {{0, "External inhibit action set to 2."}},
         planCommands[11]},
        {"switch on", 107, 4, 0, false, ":VOLT ON,(@4)", {{4, "Switched on."}}, planCommands[14]},
        {"small bound",
         630,
         1,
         1e-6,
         false,
         ":VOLT:BOU 1e-06,(@1)",
         {{1, "Voltage bound set to 1e-06 V."}},
         planCommands[15]},
        {"voltage ramp",
         224,
         0,
         150,
         false,
         ":CONF:RAMP:VOLT 5",
         {{0, "Voltage ramp speed set to 5 % of Vnom."}},
         planCommands[5]},
        {"reset", 144, -1, 0, false, "*RST", {{-1, "Module reset."}}, planCommands[0]},
        {"clear events",
         143,
         -1,
         0,
         false,
         "*CLS",
         {{-1, "All module events cleared."}},
         planCommands[7]},
        {"fine adjustment",
         554,
         -1,
         1,
         false,
         ":CONF:ADJ ENABLE",
         {{-1, "Fine adjustment enabled."}},
         planCommands[12]},
        {"kill off",
         555,
         -1,
         0,
         false,
         ":CONF:KILL DISABLE",
         {{-1, "Kill disabled."}},
         planCommands[12]},
    };
    for (const cCase& c : cases) {
        cKs2Rig r;
        ASSERT_TRUE(r.rig.checkIsReady());
        ASSERT_TRUE(r.rig.ok("poke vnom5 3000"));
        ASSERT_TRUE(r.pass());  // identification and step 0: the module's nominal voltage
        static_cast<void>(r.newMessages());
        cDeviceProperty request = ofType(c.type, c.channel);
        request.dataType = property::data_double;
        request.doubleValue = c.value;
        if (c.type == 620 || c.type == 261 || c.type == 554 || c.type == 555) {
            request.dataType = property::data_int;
            request.integerValue = static_cast<int64_t>(c.value);
        }
        if (c.allChannels)
            ASSERT_TRUE(r.device.deviceVirtualWriteDataAllCrateChannels(
                std::vector<cDeviceProperty>{request}, {}));
        else
            r.write(request);
        const size_t start = r.requestCount();
        ASSERT_TRUE(r.pass()) << c.name;
        const std::vector<std::string> sent = r.requestsFrom(start);
        ASSERT_EQ(sent.size(), 2u) << c.name;
        EXPECT_EQ(sent[0], c.command) << c.name;
        EXPECT_EQ(sent[1], c.nextRequest) << c.name;
        std::vector<std::pair<int64_t, std::string>> logged;
        for (const cMessage& message : r.newMessages()) {
            if (message.severity == 1)
                logged.emplace_back(message.channel, message.text);
        }
        EXPECT_EQ(logged, c.messages) << c.name;
        EXPECT_FALSE(r.device.flagWritingData) << c.name;
    }
}

// Requests that send nothing: a NaN value, a missing channel, a ramp without a known
// nominal value (logged) or with a nominal value of 0 (silent), an all-channels request
// without channels, a type without a command and an event-mask bit.
TEST(Ks2Writes, RequestsThatSendNothing)
{
    struct cCase
    {
        const char* name;
        int type;
        int channel;
        double value;
        const char* nominal;  // the module's nominal voltage, poked before identification
        bool noChannels;
        std::string message;  // "" for none
    };
    const cCase cases[] = {
        {"NaN voltage", 221, 1, noValue, "3000", false,
         "Ignored writing of " + nameOf(221) + ": the value is not a number."},
        {"missing channel", 221, 6, 10, "3000", false,
         "Ignored writing of " + nameOf(221) + " to channel 6: the module has no such channel."},
        {"negative channel", 107, -1, 0, "3000", false,
         "Ignored writing of " + nameOf(107) + " to channel -1: the module has no such channel."},
        {"ramp, nominal unknown", 224, 0, 150, "nan", false,
         "Ignored writing of " + nameOf(224) +
             ": the nominal value of the module is not known yet."},
        {"ramp, nominal 0", 224, 0, 150, "0", false, ""},
        {"all channels without channels", 158, -1, 0, "3000", true,
         "Ignored writing of " + nameOf(158) + ": the module has reported no channels."},
        {"no command", 232, 0, 10, "3000", false,
         "Ignored writing of " + nameOf(232) + ": the module has no command for it."},
        {"event mask bit", 521, 0, 1, "3000", false,
         "Ignored writing of " + nameOf(521) + ": the module has no command for it."},
    };
    for (const cCase& c : cases) {
        cKs2Rig r;
        ASSERT_TRUE(r.rig.checkIsReady());
        ASSERT_TRUE(r.rig.ok(std::string("poke vnom5 ") + c.nominal));
        ASSERT_TRUE(r.pass());
        if (c.noChannels) {
            qv3::cQvScopedLock lock(r.device.deviceMutex);
            r.device.channels.clear();
        }
        static_cast<void>(r.newMessages());
        cDeviceProperty request = ofType(c.type, c.channel);
        request.dataType = property::data_double;
        request.doubleValue = c.value;
        r.write(request);
        const size_t start = r.requestCount();
        ASSERT_TRUE(r.pass()) << c.name;
        const std::vector<std::string> sent = r.requestsFrom(start);
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0], c.noChannels ? std::string(":READ:CURR:NOM?") : planCommands[1])
            << c.name;
        std::vector<std::string> logged;
        for (const cMessage& message : r.newMessages()) {
            if (message.text.rfind("Ignored", 0) == 0)
                logged.push_back(message.text);
        }
        EXPECT_EQ(logged, c.message.empty() ? std::vector<std::string>{}
                                            : std::vector<std::string>{c.message})
            << c.name;
    }
}

// A write without its echo fails ("Writing failed." for the channel); the fine adjustment
// moves the plan to step 12 all the same, other requests leave it.
TEST(Ks2Writes, FailedWrites)
{
    cKs2Rig r;
    ASSERT_TRUE(r.rig.checkIsReady());
    ASSERT_TRUE(r.pass());
    ASSERT_TRUE(r.rig.ok("dropecho 1"));
    static_cast<void>(r.newMessages());
    r.write(ofType(108, 2));
    r.pass();
    ASSERT_TRUE(r.rig.ok("dropecho 0"));
    std::vector<cMessage> logged = r.newMessages();
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.front().text, "Writing failed.");
    EXPECT_EQ(logged.front().channel, 2);
    EXPECT_EQ(logged.front().severity, 3);
    EXPECT_EQ(r.step, 1u);

    ASSERT_TRUE(r.rig.ok("dropecho 1"));
    cDeviceProperty adjust = ofType(554);
    adjust.dataType = property::data_int;
    adjust.integerValue = 1;
    r.write(adjust);
    r.pass();
    ASSERT_TRUE(r.rig.ok("dropecho 0"));
    EXPECT_EQ(r.step, 12u);
    EXPECT_EQ(r.newMessages().front().text, "Writing failed.");
}

// Numbers go out with "." under a locale whose decimal mark is ",".
TEST(Ks2Writes, CommaLocale)
{
    const char* locale = qvtest::commaLocaleName();
    if (locale == nullptr)
        GTEST_SKIP() << "no comma-decimal locale";
    cKs2Rig r;
    ASSERT_TRUE(r.rig.checkIsReady());
    ASSERT_TRUE(r.rig.ok("poke vset1 2.5"));
    struct cRestoreLocale
    {
        std::string previous = std::setlocale(LC_ALL, nullptr);
        ~cRestoreLocale() { std::setlocale(LC_ALL, previous.c_str()); }
    } restore;
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr);
    ASSERT_TRUE(r.pass());
    cDeviceProperty request = ofType(221, 2);
    request.dataType = property::data_double;
    request.doubleValue = 1500.25;
    r.write(request);
    const size_t start = r.requestCount();
    ASSERT_TRUE(r.pass());
    const std::vector<std::string> sent = r.requestsFrom(start);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], ":VOLT 1500.25,(@2)");
    EXPECT_EQ(countText(r.callBack, "Output voltage set to 1500.25 V."), 1u);
    qv3::cQvScopedLock lock(r.device.deviceMutex);
    EXPECT_EQ(r.device.channels[1].setVoltage, 2.5);
    EXPECT_EQ(r.device.channels[2].setVoltage, 1500.25);
}

// The writing flag stays set while requests wait; the all-channels form maps the eight
// channel types to their module-wide counterparts.
TEST(Ks2Writes, QueueAndWritingFlag)
{
    cRuvexKs2Device device(nullptr, nullptr);
    std::vector<cDeviceProperty> requests;
    for (int type : {111, 221, 223, 246, 261, 620, 630, 631, 107})
        requests.push_back(ofType(type, 0));
    ASSERT_TRUE(device.deviceVirtualWriteDataAllCrateChannels(requests, {}));
    EXPECT_TRUE(device.flagWritingData);
    std::vector<int> queued;
    for (const cDeviceProperty& request : device.writeQueue)
        queued.push_back(request.type);
    EXPECT_EQ(queued, (std::vector<int>{162, 154, 156, 163, 165, 164, 155, 157, 107}));
}

// The reading thread end to end: the device list builds the driver, it connects, polls
// and is removed.
TEST(Ks2Thread, DeviceListDriverRunsAndIsRemoved)
{
    cSerialLineRig rig({"ks2", vcu::agent_serial_ks2, "line"});
    ASSERT_TRUE(rig.checkIsReady());
    qv3::cVcuMainData list;
    qv3::serialDevice::registerDeviceFactories(list);
    qvtest::cRecordingCallBack callBack;
    list.setCallBackPtr(&callBack);
    for (unsigned type : {23u, 41u}) {
        qv3::cDevice* device = list.createNewDevice(type);
        auto* driver = dynamic_cast<cRuvexKs2Device*>(device);
        ASSERT_NE(driver, nullptr);
        driver->setTimeSource(qvtest::scaledClock(10));
        driver->portName = rig.getPortPath();
        list.managedDevices.push_back(device);
        const size_t before = rig.requests().size();
        ASSERT_TRUE(device->deviceVirtualStartReadingOfData());
        ASSERT_TRUE(rig.waitForRequests(before + 8));
        ASSERT_TRUE(cSerialLineRig::waitFor([&] {
            qv3::cQvScopedLock lock(driver->deviceMutex);
            return driver->flagConnected;
        }));
        EXPECT_EQ(driver->interfaceType.load(), 23u);
        const unsigned id = device->deviceId;
        ASSERT_TRUE(list.removeDevice(id));
        ASSERT_TRUE(cSerialLineRig::waitFor([&] { return list.deleteDevice(id); }));
    }
    list.setCallBackPtr(nullptr);
}

}  // namespace ruvex_ks2_test
