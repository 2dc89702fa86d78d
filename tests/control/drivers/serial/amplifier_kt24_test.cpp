// The amplifier driver: the emulated amplifier's answers, the presentation (status flags,
// configuration rows, values, menu, summary flags, curves), the polling pass and writes
// driven pass by pass against the emulated amplifier behind the serial bridge, the
// reading thread end to end, and the line faults (late answers, garbage, a cut line, a
// silent peer) with one message per change and no value from the wrong query.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/serial/amplifier_kt24_device.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/actions/vcu_action_type.h"
#include "control/records/vcu_agent_device_type.h"
#include "control/live_data/vcu_curve_data.h"
#include "../../support/device_test_support.h"
#include "../../support/serial_line_rig.h"

namespace amplifier_kt24_test
{

using qv3::cBrantelKt24Device;
using qv3::cDeviceProperty;
using qvtest::cSerialLineRig;
namespace status = qv3::deviceProperty;

namespace
{

std::vector<std::string> messageTexts(qvtest::cRecordingCallBack& callBack)
{
    std::lock_guard<std::mutex> lock(callBack.mutex);
    std::vector<std::string> texts;
    for (const cVcuAction& action : callBack.actions) {
        if (!action.stringArguments.empty())
            texts.push_back(action.stringArguments.front());
    }
    return texts;
}

size_t countText(qvtest::cRecordingCallBack& callBack, const std::string& text)
{
    size_t count = 0;
    for (const std::string& seen : messageTexts(callBack))
        count += seen == text ? 1 : 0;
    return count;
}

size_t countStartingWith(qvtest::cRecordingCallBack& callBack, const std::string& start)
{
    size_t count = 0;
    for (const std::string& seen : messageTexts(callBack))
        count += seen.rfind(start, 0) == 0 ? 1 : 0;
    return count;
}

std::vector<std::pair<std::string, int>> flagList(cBrantelKt24Device& device)
{
    std::vector<cDeviceProperty> flags;
    device.deviceVirtualGenerateStatusFlags(cDeviceProperty(status::type_crate), flags, {});
    std::vector<std::pair<std::string, int>> list;
    for (const cDeviceProperty& flag : flags)
        list.emplace_back(flag.name, flag.status);
    return list;
}

cDeviceProperty ofType(int type)
{
    cDeviceProperty property;
    property.type = status::property_type(type);
    return property;
}

// A driver on the rig's line whose passes the test runs itself.
struct cPassRig
{
    explicit cPassRig(qv3::serialDevice::timeSource clock = qvtest::scaledClock(10))
        : rig({"amplifier", vcu::agent_serial_kt24, "none"}), device(&owner, &callBack)
    {
        device.setTimeSource(std::move(clock));
        device.portName = rig.getPortPath();
        device.interfaceType = vcu::interface_serial_kt24;
    }
    // The driver's time stands still while the bridge is behind (see cGatedSerialClock).
    void useGatedClock() { device.setTimeSource(qvtest::cGatedSerialClock(rig, 10).source()); }
    bool pass() { return device.serialDeviceVirtualReadData(step, second); }
    // The requests since the identification ("$Y" taken off).
    std::vector<std::string> commands()
    {
        std::vector<std::string> list;
        for (const std::string& request : rig.requests()) {
            if (request != "$YID")
                list.push_back(request.substr(2));
        }
        return list;
    }
    double value(unsigned index)
    {
        qv3::cQvScopedLock lock(device.deviceMutex);
        return device.measuredValues[index];
    }

    cSerialLineRig rig;
    qv3::cVcuCurveData owner;
    qvtest::cRecordingCallBack callBack;
    cBrantelKt24Device device;
    unsigned step = 10000000;
    unsigned second = 0;
};

}  // namespace

// ---- the emulated amplifier -----------------------------------------------------------------

TEST(AmplifierAgent, StateAfterCreateAgent)
{
    qv3::cVcuCurveData owner;
    cBrantelKt24Device agent(&owner, nullptr);
    const unsigned structure = agent.structureUpdateIndex;
    const unsigned values = agent.crateValueUpdateIndex;
    agent.createAgent(vcu::agent_serial_kt24);
    EXPECT_EQ(agent.interfaceType.load(), 151u);
    EXPECT_EQ(agent.deviceName, "Brantel KT24U");
    EXPECT_EQ(agent.serialNumber, "930020");
    EXPECT_EQ(agent.firmwareRelease, "1.11");
    EXPECT_EQ(agent.deviceStatus, status::status_ok);
    EXPECT_EQ(agent.structureUpdateIndex, structure + 1);
    EXPECT_EQ(agent.crateValueUpdateIndex, values + 1);
    EXPECT_EQ(agent.statusWord, 0x600u);
    const double expected[] = {3000, -3000, 0, 0, 0, 5, 15, -15, 0, 0, 0, 0, 0, 0, 0};
    for (unsigned i = 0; i < qv3::amplifierKt24::valueCount; ++i)
        EXPECT_EQ(agent.measuredValues[i], expected[i]) << i;
    EXPECT_EQ(agent.generalPurposeInput, 0u);
    EXPECT_EQ(agent.generalPurposeOutput, 0u);
    ASSERT_NE(agent.dataSection, nullptr);
    EXPECT_EQ(agent.dataSection->name, "Brantel KT24U - 930020");

    cBrantelKt24Device other(nullptr, nullptr);
    other.createAgent(vcu::vcu_agent_device_type(5));
    EXPECT_EQ(other.interfaceType.load(), 10u);
    EXPECT_EQ(other.dataSection, nullptr);  // no curve-data owner
}

// Framed requests: "$0", the address and the payload, or "$9" and the address.
TEST(AmplifierAgent, AnswersFramedRequests)
{
    cBrantelKt24Device agent(nullptr, nullptr);
    agent.createAgent(vcu::agent_serial_kt24);
    const std::pair<std::string, std::string> cases[] = {
        {"$YRS", "$0Y1536\r\n"},
        {"$YRA", "$0Y3000;-3000;0;0;0;5000;-15000;15000;0;0;0;0\r\n"},
        {"$YID", "$0YBrantel KT24U 1.0\r\n"},
        {"$YRH", "$0Y3000;-3000;0;0\r\n"},
        {"$YRP", "$0Y0;0\r\n"},
        {"$YRT", "$0Y0;0;0\r\n"},
        {"$YRV", "$0Y0\r\n"},
        {"$YRN", "$0Y0\r\n"},
        {"$YRC", "$0Y0\r\n"},
        {"$YGI", "$0Y0\r\n"},
        {"$YSQ", "$0Y\r\n"},
        {"$YSR", "$0Y\r\n"},
        {"$YEN1", "$0Y\r\n"},
        {"$Yen1", "$0Y\r\n"},
        {"$YES0", "$0Y\r\n"},
        {"$YSD1", "$0Y\r\n"},
        {"$YSS0", "$0Y\r\n"},
        {"$YEN2", "$9Y\r\n"},
        {"$YESx", "$9Y\r\n"},
        {"$YSDon", "$9Y\r\n"},
        {"$YXX", "$9Y\r\n"},
        {"$YXX1", "$9Y\r\n"},
        {"$YQ", "$0Y\r\n"},
        {"$Z RS ", "$0Z1536\r\n"},
        {"YRS", ""},
        {"$Y", ""},
    };
    for (const auto& [request, expected] : cases) {
        std::string answer;
        testing::internal::CaptureStdout();
        agent.serialDeviceVirtualHandleAgentRequest(request, answer, false);
        const std::string trace = testing::internal::GetCapturedStdout();
        EXPECT_EQ(answer, expected) << request;
        const std::string expectedTrace =
            " >> request : " + request +
            " << answer  : " + (expected.empty() ? std::string("--- \n\n") : expected + "\n");
        EXPECT_EQ(trace, expectedTrace) << request;
    }
    // An answer passed in is kept (and given its line end) when no frame is built.
    std::string kept = "kept";
    testing::internal::CaptureStdout();
    agent.serialDeviceVirtualHandleAgentRequest("RS", kept, false);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(kept, "kept\r\n");
}

// The settings that change the state: outputs (low 4 bits) and the digital setpoint,
// which no answer carries; the words are masked when they are read.
TEST(AmplifierAgent, SettingsAndMaskedWords)
{
    cBrantelKt24Device agent(nullptr, nullptr);
    agent.createAgent(vcu::agent_serial_kt24);
    std::string payload;
    EXPECT_TRUE(agent.handleAgendRequestImpl("GO18", payload));
    EXPECT_EQ(agent.generalPurposeOutput, 2u);
    EXPECT_TRUE(agent.handleAgendRequestImpl("GO#1F", payload));
    EXPECT_EQ(agent.generalPurposeOutput, 15u);
    EXPECT_FALSE(agent.handleAgendRequestImpl("GO-1", payload));
    EXPECT_FALSE(agent.handleAgendRequestImpl("GOab", payload));
    EXPECT_EQ(agent.generalPurposeOutput, 15u);

    std::string before;
    ASSERT_TRUE(agent.handleAgendRequestImpl("RA", before));
    EXPECT_TRUE(agent.handleAgendRequestImpl("SV2.5", payload));
    EXPECT_TRUE(payload.empty());
    EXPECT_EQ(agent.measuredValues[qv3::amplifierKt24::value_digital_setpoint], 2.5);
    EXPECT_FALSE(agent.handleAgendRequestImpl("SVx", payload));
    ASSERT_TRUE(agent.handleAgendRequestImpl("RA", payload));
    EXPECT_EQ(payload, before);

    agent.generalPurposeInput = 0x35;
    ASSERT_TRUE(agent.handleAgendRequestImpl("GI", payload));
    EXPECT_EQ(payload, "5");
    EXPECT_EQ(agent.generalPurposeInput, 5u);
    agent.statusWord = 0xE080;
    ASSERT_TRUE(agent.handleAgendRequestImpl("RS", payload));
    EXPECT_EQ(payload, "128");
    // Readings go out in the wire units, so that a driver reads the stored values back.
    agent.measuredValues[qv3::amplifierKt24::value_output_current] = 0.000012;
    agent.measuredValues[qv3::amplifierKt24::value_temperature_dcdc] = 31.5;
    agent.measuredValues[qv3::amplifierKt24::value_analog_setpoint] = 0.25;
    ASSERT_TRUE(agent.handleAgendRequestImpl("RP", payload));
    EXPECT_EQ(payload, "0;12");
    ASSERT_TRUE(agent.handleAgendRequestImpl("RT", payload));
    EXPECT_EQ(payload, "0;0;315");
    ASSERT_TRUE(agent.handleAgendRequestImpl("RN", payload));
    EXPECT_EQ(payload, "250");
}

// ---- presentation ---------------------------------------------------------------------------

TEST(AmplifierPresentation, StatusFlagsFollowTheWord)
{
    struct cCase
    {
        bool connected;
        status::device_status_type deviceStatus;
        uint64_t word;
        std::vector<std::pair<std::string, int>> flags;
    };
    const int ok = status::status_ok;
    const int error = status::status_flag_error;
    const int warning = status::status_flag_warning;
    const int notice = status::status_flag_information;
    const int off = status::status_flag_off;
    const cCase cases[] = {
        {false, status::status_ok, 0x80, {{"Connecting", status::status_connecting}}},
        {true, status::status_connecting, 0x80, {{"Connecting", status::status_connecting}}},
        {true,
         status::status_switched_off,
         0,
         {{"Connected", ok}, {"HV Off", off}, {"Setpoint Disabled", warning}}},
        {true,
         status::status_switched_off,
         0x600,
         {{"Connected", ok}, {"HV Off", off}, {"Analog Setpoint", notice}}},
        {true,
         status::status_switched_on,
         0x80,
         {{"Connected", ok}, {"HV On", ok}, {"Setpoint Disabled", warning}}},
        {true,
         status::status_flag_error,
         0x3,
         {{"Connected", ok}, {"AUX Power Failure", error}, {"Interlock Open", error}}},
        {true, status::status_flag_error, 0x94, {{"Connected", ok}, {"Overload", error}}},
        {true,
         status::status_power_supply_error,
         0x1800,
         {{"Connected", ok}, {"HV- Error", error}, {"HV+ Error", error}}},
        {true,
         status::status_max_temperature_exceeded,
         0x8,
         {{"Connected", ok}, {"Overtemperature", error}}},
        {true,
         status::status_switched_on,
         0x1F0,
         {{"Connected", ok},
          {"HV On", ok},
          {"Shutdown", warning},
          {"Shutdown Reset", warning},
          {"Shutdown Deactivated", notice},
          {"HV Switch Active", notice},
          {"Setpoint Disabled", warning}}},
        {true,
         status::status_switched_off,
         0x1'0000'0200ull,
         {{"Connected", ok}, {"HV Off", off}, {"Analog Setpoint", notice}}},
    };
    for (const cCase& c : cases) {
        cBrantelKt24Device device(nullptr, nullptr);
        device.flagConnected = c.connected;
        device.deviceStatus = c.deviceStatus;
        device.statusWord = c.word;
        EXPECT_EQ(flagList(device), c.flags) << std::hex << c.word;
    }
}

TEST(AmplifierPresentation, DeviceStatusFromTheWord)
{
    const std::pair<uint64_t, status::device_status_type> cases[] = {
        {0, status::status_switched_off},
        {0x600, status::status_switched_off},
        {0x80, status::status_switched_on},
        {0x81, status::status_power_supply_error},
        {0x2, status::status_flag_error},
        {0x84, status::status_flag_error},
        {0x88, status::status_max_temperature_exceeded},
        {0x880, status::status_power_supply_error},
        {0x1000, status::status_power_supply_error},
        {0x1'0000'0000ull, status::status_switched_off},
    };
    for (const auto& [word, expected] : cases) {
        cBrantelKt24Device device(nullptr, nullptr);
        device.statusWord = word;
        EXPECT_EQ(device.computeModuleStatus(), expected) << std::hex << word;
    }
}

// The configuration list: 16 read-only rows, or 30 with the status word and its bits.
TEST(AmplifierPresentation, ConfigurationRows)
{
    cBrantelKt24Device device(nullptr, nullptr);
    device.deviceId = 17;
    device.generalPurposeInput = 0x1'0000'0005ull;
    device.statusWord = 0x681;
    for (unsigned i = 0; i < qv3::amplifierKt24::valueCount; ++i)
        device.measuredValues[i] = 100.0 + i;
    device.measuredValues[qv3::amplifierKt24::value_output_current] = 0.000012;
    cDeviceProperty request(status::type_crate_properties);
    request.deviceId = 17;  // the rows carry the request's device index
    qv3::cDataTreeOptions options;
    std::vector<cDeviceProperty> rows;
    ASSERT_TRUE(device.deviceVirtualGenerateDataTree(request, rows, options));

    struct cRow
    {
        int type;
        int dataType;
        int unit;
        double value;
    };
    const double nan = std::nan("");
    const cRow expected[] = {
        {687, 4, 0, nan}, {688, 4, 0, nan},  {689, 2, 5, 100},  {690, 2, 5, 101},
        {691, 2, 3, 102}, {692, 2, 3, 103},  {693, 2, 5, 104},  {694, 2, 5, 105},
        {695, 2, 5, 107}, {696, 2, 5, 106},  {697, 2, 5, 108},  {698, 2, 3, 0.000012},
        {699, 2, 5, 113}, {671, 2, 11, 110}, {672, 2, 11, 111}, {673, 2, 11, 112},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].type, expected[i].type) << i;
        EXPECT_EQ(rows[i].dataType, expected[i].dataType) << i;
        EXPECT_EQ(rows[i].unit, expected[i].unit) << i;
        EXPECT_EQ(rows[i].deviceId, 17);
        EXPECT_EQ(rows[i].moduleIndex, -1);
        EXPECT_EQ(rows[i].channelIndex, -1);
        EXPECT_FALSE(rows[i].flagWritable);
        EXPECT_TRUE(rows[i].flagEnabled);
        EXPECT_FALSE(rows[i].flagRefresh);
        if (!std::isnan(expected[i].value)) {
            EXPECT_DOUBLE_EQ(rows[i].doubleValue, expected[i].value) << i;
        }
    }
    EXPECT_EQ(rows[0].integerValue, 5);
    EXPECT_EQ(rows[11].getValueAsString(false, false), "12");  // shown in microamperes

    options.flagShowStatusWords = true;
    ASSERT_TRUE(device.deviceVirtualGenerateDataTree(request, rows, options));
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[16].type, 212);
    EXPECT_EQ(rows[16].dataType, status::data_uint64);
    EXPECT_EQ(rows[16].integerValue, 0x681);
    EXPECT_EQ(rows[16].expanderIndex, 1);
    EXPECT_EQ(rows[16].unit, status::unit_none);
    for (int bit = 0; bit < 13; ++bit) {
        const cDeviceProperty& row = rows[17 + static_cast<size_t>(bit)];
        EXPECT_EQ(row.type, 674 + bit);
        EXPECT_EQ(row.bitIndex, bit);
        EXPECT_EQ(row.dataType, status::data_flag_uint64);
        EXPECT_EQ(row.expanderIndex, -1);
        EXPECT_EQ(row.integerValue, 0x681);
        EXPECT_EQ(row.getBoolValue(), ((0x681 >> bit) & 1) != 0) << bit;
    }

    // A fresh amplifier: every real row NaN.
    cBrantelKt24Device fresh(nullptr, nullptr);
    ASSERT_TRUE(fresh.deviceVirtualGenerateDataTree(request, rows, {}));
    for (size_t i = 2; i < rows.size(); ++i)
        EXPECT_TRUE(std::isnan(rows[i].doubleValue)) << i;
}

TEST(AmplifierPresentation, TreesValuesAndToolTip)
{
    cBrantelKt24Device device(nullptr, nullptr);
    device.portName = "/dev/ttyS4";
    device.interfaceType = 151;
    device.deviceName = "Brantel KT24U";
    device.deviceType = "1.0";
    device.measuredValues[qv3::amplifierKt24::value_output_voltage] = 1200.0;
    std::vector<cDeviceProperty> rows = {ofType(1)};
    qv3::cDataTreeOptions options;
    EXPECT_TRUE(device.deviceVirtualGenerateDataTree(ofType(29), rows, options));
    EXPECT_TRUE(rows.empty());
    options.flagShowCrateInformation = true;
    EXPECT_TRUE(device.deviceVirtualGenerateDataTree(ofType(29), rows, options));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].valueText, "Brantel KT24U");
    EXPECT_EQ(rows[1].name, "Type");
    EXPECT_EQ(rows[2].valueText, "Connecting");
    EXPECT_EQ(rows[3].valueText, "serial:/dev/ttyS4");
    EXPECT_FALSE(device.deviceVirtualGenerateDataTree(ofType(38), rows, options));
    EXPECT_TRUE(rows.empty());

    std::vector<cDeviceProperty> asked = {ofType(699), ofType(500), ofType(38), ofType(106)};
    asked[0].flagRefresh = true;
    EXPECT_FALSE(device.deviceVirtualUpdateData(asked));
    EXPECT_EQ(asked[0].dataType, status::data_double);
    EXPECT_DOUBLE_EQ(asked[0].doubleValue, 1200.0);
    EXPECT_FALSE(asked[0].flagRefresh);
    EXPECT_EQ(asked[1].dataType, status::data_none);
    EXPECT_EQ(asked[2].name, "Brantel KT24U - /dev/ttyS4");
    EXPECT_EQ(asked[3].integerValue, 151);
    std::vector<cDeviceProperty> none;
    EXPECT_TRUE(device.deviceVirtualUpdateData(none));

    options.flagShowNames = true;
    EXPECT_EQ(device.deviceVirtualGenerateToolTip(ofType(29), options),
              "Name: Brantel KT24U\nType: 1.0\nConnection: serial:/dev/ttyS4");
    EXPECT_EQ(device.deviceVirtualGenerateToolTip(ofType(41), options), "");
    std::vector<cDeviceProperty> row = {ofType(1)};
    EXPECT_FALSE(device.deviceVirtualDefineSpreadsheetRow(ofType(29), row));
    EXPECT_EQ(row.size(), 1u);
    std::vector<std::string> texts = {"old"};
    std::vector<bool> enabled = {true};
    device.deviceVirtualGetEnumValues(status::property_type(699), texts, enabled);
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(enabled.empty());
}

TEST(AmplifierPresentation, MenuAndSummaryFlags)
{
    cBrantelKt24Device device(nullptr, nullptr);
    qv3::device::cDeviceMenuEntry menu;
    qv3::device::cDeviceMenuOptions options;
    EXPECT_FALSE(device.deviceVirtualGetDeviceMenu(ofType(29), menu, options));
    EXPECT_TRUE(menu.subEntries.empty());
    options.flagCompactMenu = true;
    EXPECT_FALSE(device.deviceVirtualGetDeviceMenu(ofType(41), menu, options));
    ASSERT_TRUE(device.deviceVirtualGetDeviceMenu(ofType(29), menu, options));
    std::vector<std::pair<int, std::string>> entries;
    for (const qv3::device::cDeviceMenuEntry& entry : menu.subEntries) {
        EXPECT_TRUE(entry.flagEnabled);
        EXPECT_FALSE(entry.flagChecked);
        entries.emplace_back(entry.propertyType, entry.caption);
    }
    EXPECT_EQ(entries, (std::vector<std::pair<int, std::string>>{{172, "Shutdown request"},
                                                                 {143, "Shutdown reset"},
                                                                 {108, "Disable HV and amplifier"},
                                                                 {107, "Enable HV and amplifier"},
                                                                 {167, "Swich setpoint off"},
                                                                 {166, "Switch setpoint on"},
                                                                 {111, "Reset shutdown"}}));

    device.deviceFlags.flagIsCrate = true;
    device.deviceFlags.outputModeNames = {"mode"};
    qv3::device::cDeviceFlags flags;
    ASSERT_TRUE(device.deviceVirtualGetDeviceFlags(ofType(29), flags));
    EXPECT_TRUE(flags.flagIsCrate);
    EXPECT_EQ(flags.outputModeNames, std::vector<std::string>{"mode"});
    for (bool flag :
         {flags.flagSwitchOn, flags.flagSwitchOff, flags.flagClearEvents, flags.flagEmergencyOff,
          flags.flagClearEmergency, flags.flagShowStatusFlags, flags.flagShowSettings}) {
        EXPECT_TRUE(flag);
    }
    EXPECT_FALSE(flags.flagConfirmVoltageSettings);
    qv3::device::cDeviceFlags untouched;
    untouched.flagReset = true;
    EXPECT_FALSE(device.deviceVirtualGetDeviceFlags(ofType(38), untouched));
    EXPECT_TRUE(untouched.flagReset);
    EXPECT_FALSE(untouched.flagSwitchOn);
}

// Fifteen curves in one section, each opening with two NaN points a second apart; a
// second call and another object of the same name find them again.
TEST(AmplifierPresentation, LiveCurves)
{
    qv3::cVcuCurveData owner;
    cBrantelKt24Device device(&owner, nullptr);
    device.setTimeSource([] { return uint64_t{1'700'000'000'000}; });
    device.deviceName = "Brantel KT24U";
    device.portName = "/dev/ttyS4";
    std::vector<vcu::cCurveDefinition> curves;
    device.deviceVirtualGetAssociatedCurves(ofType(29), curves);
    EXPECT_TRUE(curves.empty());

    device.createCurves();
    qv3::cQvWpDataSection* section = device.dataSection;
    ASSERT_NE(section, nullptr);
    device.createCurves();
    EXPECT_EQ(device.dataSection, section);
    EXPECT_EQ(section->name, "Brantel KT24U - /dev/ttyS4");
    EXPECT_TRUE(section->flagOwnXBuffers);
    EXPECT_EQ(section->getNumberOfVariables(), 15u);
    const char* names[] = {"V(HV+)",    "V(HV-)",    "I(HV+)",      "I(HV-)",       "V(dc/dc)",
                           "V(5V)",     "V(+15V)",   "V(-15V)",     "V(in_analog)", "V(in_digital)",
                           "Temp(HV+)", "Temp(HV-)", "Temp(dc/dc)", "V(out)",       "I(out)"};
    for (unsigned i = 0; i < 15; ++i) {
        EXPECT_EQ(section->variables().at(device.curveRows[i]).name, names[i]);
        const auto points = qvtest::curvePoints(section, device.curveRows[i]);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_DOUBLE_EQ(points[0].first, 1'700'000'000.0 - 2.0);
        EXPECT_DOUBLE_EQ(points[1].first, 1'700'000'000.0 - 1.0);
        EXPECT_TRUE(std::isnan(points[0].second) && std::isnan(points[1].second));
    }
    EXPECT_EQ(section->variables().at(device.curveRows[10]).yUnit, qv_wp_unit_degree_centigrade);
    EXPECT_EQ(section->variables().at(device.curveRows[14]).yUnit, qv_wp_unit_ampere);
    EXPECT_EQ(section->variables().at(device.curveRows[0]).xUnit, qv_wp_unit_time_stamp);

    device.deviceVirtualGetAssociatedCurves(ofType(29), curves);
    std::vector<int> classes;
    for (const vcu::cCurveDefinition& curve : curves) {
        EXPECT_EQ(curve.section, section);
        classes.push_back(curve.propertyType);
    }
    EXPECT_EQ(classes, (std::vector<int>{214, 214, 216, 216, 214, 214, 214, 214, 214, 214, 70, 70,
                                         70, 214, 216}));
    device.deviceVirtualGetAssociatedCurves(ofType(41), curves);
    EXPECT_EQ(curves.size(), 15u);
    device.deviceVirtualGetAssociatedCurves(ofType(38), curves);
    EXPECT_TRUE(curves.empty());

    cBrantelKt24Device twin(&owner, nullptr);
    twin.deviceName = "Brantel KT24U";
    twin.portName = "/dev/ttyS4";
    twin.createCurves();
    EXPECT_EQ(twin.dataSection, section);
    EXPECT_EQ(section->getNumberOfVariables(), 15u);
}

// ---- polling, pass by pass --------------------------------------------------------------------

// The first pass opens the port, identifies the amplifier and reads the status; the status
// change is logged before the device counts as connected.
TEST(AmplifierPolling, FirstPassIdentifiesAndReadsTheStatus)
{
    cPassRig line;
    ASSERT_TRUE(line.rig.checkIsReady());
    const unsigned structure = line.device.structureUpdateIndex;
    EXPECT_TRUE(line.pass());
    EXPECT_EQ(line.rig.requests(), (std::vector<std::string>{"$YID", "$YRS"}));
    EXPECT_EQ(line.device.deviceName, "Brantel KT24U");
    EXPECT_EQ(line.device.deviceType, "1.0");
    EXPECT_EQ(line.device.interfaceType.load(), 151u);
    EXPECT_EQ(line.device.statusWord, 1536u);
    EXPECT_EQ(line.device.deviceStatus, status::status_switched_off);
    EXPECT_TRUE(line.device.flagConnected);
    EXPECT_EQ(line.device.structureUpdateIndex, structure + 2);
    ASSERT_NE(line.device.dataSection, nullptr);
    EXPECT_EQ(line.device.dataSection->name, "Brantel KT24U - " + line.rig.getPortPath());
    const std::vector<std::string> texts = messageTexts(line.callBack);
    const auto status = std::find(texts.begin(), texts.end(), "Status changed to \"Connecting\".");
    const auto established = std::find(texts.begin(), texts.end(), "Connection established.");
    ASSERT_NE(status, texts.end());
    ASSERT_NE(established, texts.end());
    EXPECT_LT(status, established);
}

// Nine passes run the nine steps in turn; the readings come back as the emulated
// amplifier holds them, each pushed into its curve.
TEST(AmplifierPolling, PlanRunsEveryStepAndStoresTheReadings)
{
    cPassRig line;
    ASSERT_TRUE(line.rig.checkIsReady());
    const std::pair<unsigned, double> poked[] = {
        {2, 12e-6}, {3, -7e-6}, {4, 24.0},    {8, 0.25},  {10, 25.5},
        {11, 26.5}, {12, 30.0}, {13, 1234.5}, {14, 7e-6}, {9, 3.0},
    };
    for (const auto& [index, value] : poked)
        ASSERT_TRUE(
            line.rig.ok("poke value" + std::to_string(index) + " " + qv3::cQvString(value)));
    ASSERT_TRUE(line.rig.ok("poke gpi 9"));
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(line.pass());
    EXPECT_EQ(line.commands(), (std::vector<std::string>{"RS", "GI", "RA", "RC", "RH", "RN", "RP",
                                                         "RT", "RV", "RS"}));
    const double expected[] = {3000, -3000, 12e-6, -7e-6, 24, 5,      15,  -15,
                               0.25, NAN,   25.5,  26.5,  30, 1234.5, 7e-6};
    for (unsigned i = 0; i < 15; ++i) {
        if (std::isnan(expected[i])) {
            EXPECT_TRUE(std::isnan(line.value(i))) << i;  // no command reads it
        } else {
            EXPECT_NEAR(line.value(i), expected[i], 1e-9 * std::fabs(expected[i])) << i;
        }
    }
    EXPECT_EQ(line.device.generalPurposeInput, 9u);
    const auto points = qvtest::curvePoints(line.device.dataSection, line.device.curveRows[13]);
    ASSERT_GE(points.size(), 3u);
    EXPECT_DOUBLE_EQ(points.back().second, 1234.5);
    EXPECT_EQ(qvtest::curvePoints(line.device.dataSection, line.device.curveRows[9]).size(), 2u);
}

// A queued write goes first and restarts the plan at the status; types without a
// command are logged and dropped.
TEST(AmplifierPolling, WritesGoFirstAndRestartThePlan)
{
    cPassRig line;
    ASSERT_TRUE(line.rig.checkIsReady());
    ASSERT_TRUE(line.pass());
    ASSERT_TRUE(line.pass());
    struct cCase
    {
        int type;
        const char* command;
        const char* message;
    };
    const cCase cases[] = {
        {107, "EN1", "HV and amplifier enabled."},
        {108, "EN0", "HV and amplifier disabled."},
        {143, "SR", "Shutdown reset."},
        {166, "ES1", "Setpoint enabled."},
        {167, "ES0", "Setpoint disabled."},
        {172, "SQ", "Shutdown."},
        {111, "SR", "Shutdown reset."},
    };
    for (const cCase& c : cases) {
        ASSERT_TRUE(line.rig.ok("clearrequests"));
        line.callBack.take();
        ASSERT_TRUE(line.device.deviceVirtualWriteData(ofType(c.type), {}));
        EXPECT_TRUE(line.device.flagWritingData);
        ASSERT_TRUE(line.pass());
        EXPECT_EQ(line.commands(), (std::vector<std::string>{c.command, "RS"})) << c.type;
        EXPECT_EQ(countText(line.callBack, c.message), 1u) << c.type;
        EXPECT_FALSE(line.device.flagWritingData);
        ASSERT_TRUE(line.pass());
        EXPECT_EQ(line.commands().back(), "GI");
    }

    // No command for a setting of channel values: logged, nothing sent.
    ASSERT_TRUE(line.rig.ok("clearrequests"));
    line.callBack.take();
    line.step = 3;
    ASSERT_TRUE(line.device.deviceVirtualWriteData({ofType(221), ofType(107)}, {}));
    ASSERT_TRUE(line.pass());
    EXPECT_EQ(line.commands(), std::vector<std::string>{"RH"});
    EXPECT_EQ(
        countText(line.callBack, "Ignored writing of Vset: the amplifier has no command for it."),
        1u);
    EXPECT_TRUE(line.device.flagWritingData);  // one more waits
    ASSERT_TRUE(line.pass());
    EXPECT_FALSE(line.device.flagWritingData);

    // A refused command: "Writing failed.", no success message, the plan goes on.
    ASSERT_TRUE(line.rig.ok("answeronce $YEN0 $9Y\\r\\n"));
    ASSERT_TRUE(line.rig.ok("clearrequests"));
    line.callBack.take();
    line.step = 4;
    ASSERT_TRUE(line.device.deviceVirtualWriteData(ofType(108), {}));
    ASSERT_TRUE(line.pass());
    EXPECT_EQ(line.commands(), (std::vector<std::string>{"EN0", "RN"}));
    EXPECT_EQ(countText(line.callBack, "Writing failed."), 1u);
    EXPECT_EQ(countText(line.callBack, "HV and amplifier disabled."), 0u);

    // All crate channels: the channel types become their all-channels types.
    ASSERT_TRUE(line.device.deviceVirtualWriteDataAllCrateChannels(
        {ofType(221), ofType(111), ofType(631), ofType(107)}, {}));
    std::vector<int> queued;
    for (const cDeviceProperty& property : line.device.writeQueue)
        queued.push_back(property.type);
    EXPECT_EQ(queued, (std::vector<int>{154, 162, 157, 107}));
}

// Answers of the wrong shape store nothing; a field that is no number alone is skipped.
TEST(AmplifierPolling, AnswersOfTheWrongShape)
{
    cPassRig line;
    ASSERT_TRUE(line.rig.checkIsReady());
    line.useGatedClock();
    ASSERT_TRUE(line.pass());
    line.step = 1;
    ASSERT_TRUE(line.rig.ok("answeronce $YRA $0Y1;2;3;4;5;6;7;8;9;10;11\\r\\n"));
    ASSERT_TRUE(line.pass());
    EXPECT_TRUE(std::isnan(line.value(0)));
    line.step = 1;
    ASSERT_TRUE(line.rig.ok("answeronce $YRA $0Y1;2;3;4;5;6;7;8;9;10;11;12;13\\r\\n"));
    ASSERT_TRUE(line.pass());
    EXPECT_TRUE(std::isnan(line.value(0)));
    line.step = 1;
    ASSERT_TRUE(line.rig.ok("answeronce $YRA $0Y1;2;x;4;5;6;7;8;9;10;11;12\\r\\n"));
    ASSERT_TRUE(line.pass());
    EXPECT_EQ(line.value(0), 1.0);
    EXPECT_TRUE(std::isnan(line.value(2)));
    EXPECT_DOUBLE_EQ(line.value(3), 4e-6);
    EXPECT_DOUBLE_EQ(line.value(7), 0.007);  // -15 V before +15 V on the wire
    EXPECT_DOUBLE_EQ(line.value(6), 0.008);
    EXPECT_DOUBLE_EQ(line.value(12), 1.2);
    // A status that is no whole number is a failed read, logged.
    line.step = 8;
    ASSERT_TRUE(line.rig.ok("answeronce $YRS $0Y12V\\r\\n"));
    line.callBack.take();
    ASSERT_TRUE(line.pass());
    EXPECT_EQ(line.device.statusWord, 1536u);
    EXPECT_EQ(countText(line.callBack, "Reading from " + line.rig.getPortPath() + " failed."), 1u);
    EXPECT_EQ(countText(line.callBack, "command: RS answer: 12V"), 1u);
}

// A new word with another status logs it; the same word counts nothing; a new word with
// the same status counts a change without a message.
TEST(AmplifierPolling, StatusWordChanges)
{
    cPassRig line;
    ASSERT_TRUE(line.rig.checkIsReady());
    ASSERT_TRUE(line.pass());
    line.callBack.take();
    ASSERT_TRUE(line.rig.ok("poke status 0x80"));
    line.step = 8;
    ASSERT_TRUE(line.pass());
    EXPECT_EQ(line.device.deviceStatus, status::status_switched_on);
    EXPECT_EQ(countText(line.callBack, "Status changed to \"Switched On\"."), 1u);
    unsigned counter = line.device.crateValueUpdateIndex;
    line.step = 8;
    ASSERT_TRUE(line.pass());
    EXPECT_EQ(line.device.crateValueUpdateIndex, counter);
    ASSERT_TRUE(line.rig.ok("poke status 0x180"));
    line.step = 8;
    ASSERT_TRUE(line.pass());
    EXPECT_EQ(line.device.crateValueUpdateIndex, counter + 1);
    EXPECT_EQ(countStartingWith(line.callBack, "Status changed"), 1u);
}

// The answer to a status request that comes after the request gave up is not taken for
// the inputs asked next; the failure is logged once.
TEST(AmplifierPolling, LateAnswerGivesNoValueToTheNextQuery)
{
    qvtest::cManualSerialClock clock;
    cPassRig line(clock.source());
    ASSERT_TRUE(line.rig.checkIsReady());
    using cPass = qvtest::cBackgroundCall<bool>;
    const auto runPass = [&] { return cPass(line.device, [&line] { return line.pass(); }); };
    // The clock moves only as fast as the driver looks at it, so every answer has the
    // driver's full wait (in its polls) to arrive, however busy the machine is.
    {
        auto first = runPass();
        ASSERT_TRUE(clock.advanceUntil([&] { return first.finished(); }, 10, 20000));
        ASSERT_TRUE(first.get());
    }
    ASSERT_TRUE(line.device.flagConnected);
    line.callBack.take();

    ASSERT_TRUE(line.rig.ok("hold 1"));
    line.step = 8;
    {
        auto late = runPass();
        ASSERT_TRUE(line.rig.waitForRequests(3));
        // Held, the answer cannot come: the clock may run in large steps until it gives up.
        ASSERT_TRUE(clock.advanceUntil([&] { return late.finished(); }, 100, 20000));
        ASSERT_TRUE(late.get());
    }

    auto next = runPass();
    const auto nextDone = [&] { return next.finished(); };
    // The driver waits for a second of quiet first: a while into it, the late answer is
    // let go, and the clock then runs slowly (1 ms per look of the driver, which looks
    // every 10 ms when nothing comes), so that the answer reaches the driver long before
    // that second ends.
    static_cast<void>(clock.advanceUntil(nextDone, 10, 200));
    ASSERT_FALSE(next.finished());
    ASSERT_TRUE(line.rig.ok("hold 0"));
    static_cast<void>(clock.advanceUntil(nextDone, 1, 150));
    ASSERT_TRUE(clock.advanceUntil(nextDone, 10, 20000));
    ASSERT_TRUE(next.get());
    EXPECT_EQ(line.commands(), (std::vector<std::string>{"RS", "RS", "GI"}));
    EXPECT_EQ(line.device.generalPurposeInput, 0u);
    EXPECT_EQ(line.device.lineErrorCount, 0u);
    EXPECT_EQ(countText(line.callBack, "Reading from " + line.rig.getPortPath() + " failed."), 1u);
    EXPECT_EQ(countText(line.callBack, "Connection lost."), 0u);
}

// ---- the reading thread ---------------------------------------------------------------------------

namespace
{

// A driver reading from the emulated amplifier on its own thread. Its clock runs at real
// speed, so that every answer has the driver's full wait on a busy machine too; the tests
// speed it up where only failed exchanges and the driver's pacing pass (a silent peer, a
// pulled cable).
struct cRunningAmplifier
{
    cRunningAmplifier()
        : rig({"amplifier", vcu::agent_serial_kt24, "none"}), clock(1), device(&owner, &callBack)
    {
        device.setTimeSource(clock.source());
        device.portName = rig.getPortPath();
        device.interfaceType = vcu::interface_serial_kt24;
    }
    ~cRunningAmplifier()
    {
        // Removal as the device list does it: ask until the run has ended.
        cSerialLineRig::waitFor([this] { return device.deviceVirtualCheckCanBeRemoved(); });
    }
    bool connected()
    {
        qv3::cQvScopedLock lock(device.deviceMutex);
        return device.flagConnected;
    }
    bool waitForText(const std::string& text, size_t count = 1)
    {
        return cSerialLineRig::waitFor([&] { return countText(callBack, text) >= count; });
    }
    std::vector<double> values()
    {
        qv3::cQvScopedLock lock(device.deviceMutex);
        return {device.measuredValues.begin(), device.measuredValues.end()};
    }
    // Connected, and every value a command reads has been read.
    bool waitUntilAllRead()
    {
        return cSerialLineRig::waitFor([this] {
            const std::vector<double> all = values();
            for (unsigned i = 0; i < all.size(); ++i) {
                if (i != qv3::amplifierKt24::value_digital_setpoint && std::isnan(all[i]))
                    return false;
            }
            return connected();
        });
    }

    cSerialLineRig rig;
    qvtest::cAdjustableClock clock;
    qv3::cVcuCurveData owner;
    qvtest::cRecordingCallBack callBack;
    cBrantelKt24Device device;
};

}  // namespace

// Started, the driver identifies the emulated amplifier, reads everything, shows it and
// carries out every write of its menu.
TEST(AmplifierDriver, RunsAgainstTheEmulatedAmplifier)
{
    cRunningAmplifier amplifier;
    ASSERT_TRUE(amplifier.rig.checkIsReady());
    ASSERT_TRUE(amplifier.rig.ok("poke value13 1500"));
    ASSERT_TRUE(amplifier.device.deviceVirtualStartReadingOfData());
    EXPECT_TRUE(amplifier.device.deviceVirtualStartReadingOfData());  // already running
    EXPECT_EQ(countText(amplifier.callBack, "Monitoring starts."), 1u);
    ASSERT_TRUE(amplifier.waitUntilAllRead());
    const std::vector<double> values = amplifier.values();
    EXPECT_EQ(values[0], 3000.0);
    EXPECT_EQ(values[7], -15.0);
    EXPECT_EQ(values[13], 1500.0);
    {
        qv3::cQvScopedLock lock(amplifier.device.deviceMutex);
        EXPECT_EQ(amplifier.device.statusWord, 1536u);
        EXPECT_EQ(amplifier.device.deviceStatus, status::status_switched_off);
    }
    EXPECT_EQ(flagList(amplifier.device),
              (std::vector<std::pair<std::string, int>>{
                  {"Connected", status::status_ok},
                  {"HV Off", status::status_flag_off},
                  {"Analog Setpoint", status::status_flag_information}}));
    std::vector<cDeviceProperty> rows;
    qv3::cDataTreeOptions options;
    ASSERT_TRUE(amplifier.device.deviceVirtualGenerateDataTree(ofType(58), rows, options));
    EXPECT_EQ(rows.size(), 16u);
    options.flagShowStatusWords = true;
    ASSERT_TRUE(amplifier.device.deviceVirtualGenerateDataTree(ofType(58), rows, options));
    EXPECT_EQ(rows.size(), 30u);
    std::vector<vcu::cCurveDefinition> curves;
    amplifier.device.deviceVirtualGetAssociatedCurves(ofType(29), curves);
    EXPECT_EQ(curves.size(), 15u);

    qv3::device::cDeviceMenuEntry menu;
    qv3::device::cDeviceMenuOptions menuOptions;
    menuOptions.flagCompactMenu = true;
    ASSERT_TRUE(amplifier.device.deviceVirtualGetDeviceMenu(ofType(29), menu, menuOptions));
    const std::pair<const char*, const char*> results[] = {
        {"SQ", "Shutdown."},
        {"SR", "Shutdown reset."},
        {"EN0", "HV and amplifier disabled."},
        {"EN1", "HV and amplifier enabled."},
        {"ES0", "Setpoint disabled."},
        {"ES1", "Setpoint enabled."},
        {"SR", "Shutdown reset."},
    };
    size_t index = 0;
    for (const qv3::device::cDeviceMenuEntry& entry : menu.subEntries) {
        const size_t before = countText(amplifier.callBack, results[index].second);
        ASSERT_TRUE(amplifier.device.deviceVirtualWriteData(ofType(entry.propertyType), {}));
        EXPECT_TRUE(amplifier.waitForText(results[index].second, before + 1)) << entry.caption;
        ++index;
    }
    std::vector<std::string> requests = amplifier.rig.requests();
    for (const char* command : {"$YSQ", "$YSR", "$YEN0", "$YEN1", "$YES0", "$YES1"})
        EXPECT_NE(std::find(requests.begin(), requests.end(), command), requests.end()) << command;
    // The emulated amplifier acknowledges without switching: still switched off.
    {
        qv3::cQvScopedLock lock(amplifier.device.deviceMutex);
        EXPECT_EQ(amplifier.device.computeModuleStatus(), status::status_switched_off);
    }

    // Stopping ends the run: the port is closed and the section given back.
    cSerialLineRig::waitFor([&] { return amplifier.device.deviceVirtualCheckCanBeRemoved(); });
    EXPECT_EQ(amplifier.device.threadState.load(), qv3::qvThread::state_joined);
    EXPECT_EQ(amplifier.device.fileDescriptor, 0);
    EXPECT_EQ(amplifier.device.dataSection, nullptr);
}

// A peer that falls silent loses the connection once and regains it once; the silent
// reads are logged once.
TEST(AmplifierDriver, SilentPeerThenRecovered)
{
    cRunningAmplifier amplifier;
    ASSERT_TRUE(amplifier.rig.checkIsReady());
    ASSERT_TRUE(amplifier.device.deviceVirtualStartReadingOfData());
    ASSERT_TRUE(amplifier.waitUntilAllRead());
    const size_t failuresBefore = countStartingWith(amplifier.callBack, "Reading from");
    // Silences and the quiet awaited after them: 20 times faster until the line is back.
    amplifier.clock.setFactor(20);
    ASSERT_TRUE(amplifier.rig.ok("mute 1"));
    ASSERT_TRUE(amplifier.waitForText("Connection lost."));
    EXPECT_FALSE(amplifier.connected());
    ASSERT_TRUE(amplifier.rig.ok("mute 0"));
    ASSERT_TRUE(amplifier.waitForText("Connection established.", 2));
    amplifier.clock.setFactor(1);
    EXPECT_EQ(countText(amplifier.callBack, "Connection lost."), 1u);
    EXPECT_EQ(countStartingWith(amplifier.callBack, "Reading from") - failuresBefore, 1u);
    EXPECT_EQ(amplifier.values()[0], 3000.0);
}

// Garbage in place of every answer: the same, and no reading changes.
TEST(AmplifierDriver, GarbageAnswers)
{
    cRunningAmplifier amplifier;
    ASSERT_TRUE(amplifier.rig.checkIsReady());
    ASSERT_TRUE(amplifier.device.deviceVirtualStartReadingOfData());
    ASSERT_TRUE(amplifier.waitUntilAllRead());
    const size_t failuresBefore = countStartingWith(amplifier.callBack, "Reading from");
    // The quiet awaited after each failed exchange: 20 times faster until the line is back.
    amplifier.clock.setFactor(20);
    ASSERT_TRUE(amplifier.rig.ok("garble 1"));
    ASSERT_TRUE(amplifier.waitForText("Connection lost."));
    const std::vector<double> values = amplifier.values();
    ASSERT_TRUE(amplifier.rig.ok("garble 0"));
    ASSERT_TRUE(amplifier.waitForText("Connection established.", 2));
    amplifier.clock.setFactor(1);
    EXPECT_EQ(countText(amplifier.callBack, "Connection lost."), 1u);
    EXPECT_EQ(countStartingWith(amplifier.callBack, "Reading from") - failuresBefore, 1u);
    for (unsigned i = 0; i < 15; ++i) {
        if (i != 9) {
            EXPECT_EQ(values[i], amplifier.values()[i]) << i;
        }
    }
    qv3::cQvScopedLock lock(amplifier.device.deviceMutex);
    EXPECT_EQ(amplifier.device.statusWord, 1536u);
}

// Pulling the cable closes the port; it is opened again, at most once a second, when the
// cable is back; loss and recovery are logged once each.
TEST(AmplifierDriver, CutLineThatReturns)
{
    cRunningAmplifier amplifier;
    ASSERT_TRUE(amplifier.rig.checkIsReady());
    ASSERT_TRUE(amplifier.device.deviceVirtualStartReadingOfData());
    ASSERT_TRUE(amplifier.waitForText("Connection established."));
    // Without a line only failed exchanges and the pacing of reopening pass: 20 times
    // faster until the line is back.
    amplifier.clock.setFactor(20);
    amplifier.rig.pullCable();
    const std::string port = amplifier.rig.getPortPath();
    ASSERT_TRUE(amplifier.waitForText("Lost serial port " + port + "."));
    ASSERT_TRUE(amplifier.waitForText("Connection lost."));
    ASSERT_TRUE(amplifier.rig.plugCable());
    ASSERT_TRUE(amplifier.waitForText("Serial port " + port + " opened again."));
    ASSERT_TRUE(amplifier.waitForText("Connection established.", 2));
    amplifier.clock.setFactor(1);
    EXPECT_EQ(countText(amplifier.callBack, "Lost serial port " + port + "."), 1u);
    EXPECT_EQ(countText(amplifier.callBack, "Serial port " + port + " opened again."), 1u);
    EXPECT_EQ(countStartingWith(amplifier.callBack, "Failed to open"), 0u);
    EXPECT_EQ(countText(amplifier.callBack, "Connection lost."), 1u);
    const size_t before = amplifier.rig.requests().size();
    EXPECT_TRUE(amplifier.rig.waitForRequests(before + 3));
}

// A port that does not exist: one message, and the driver keeps trying once a second.
TEST(AmplifierDriver, MissingPortIsLoggedOnce)
{
    qvtest::cTemporaryDirectory folder;
    qv3::cVcuCurveData owner;
    qvtest::cRecordingCallBack callBack;
    cBrantelKt24Device device(&owner, &callBack);
    qvtest::cManualSerialClock clock;
    device.setTimeSource(clock.source());
    device.portName = folder / "missing";
    device.interfaceType = vcu::interface_serial_kt24;
    ASSERT_TRUE(device.deviceVirtualStartReadingOfData());
    unsigned structure = 0;
    ASSERT_TRUE(cSerialLineRig::waitFor([&] {
        clock.advance(100);
        qv3::cQvScopedLock lock(device.deviceMutex);
        structure = device.structureUpdateIndex;
        return structure >= 5;  // four attempts
    }));
    EXPECT_EQ(countText(callBack, "Failed to open serial port " + (folder / "missing") + "."), 1u);
    EXPECT_EQ(countStartingWith(callBack, "Failed to read data"), 0u);
    EXPECT_TRUE(cSerialLineRig::waitFor([&] { return device.deviceVirtualCheckCanBeRemoved(); }));
}

}  // namespace amplifier_kt24_test
