// The older serial modules' driver without a line: number texts, the channel record (status
// rule, writes and reads), the emulated module's answers, the rows, values, tool tips,
// badges, flags, menus and curves it shows, and the writes the GUI makes at once or queues.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/drivers/serial/ruvex_kx3_serial_device.h"
#include "control/drivers/serial/serial_read_type.h"
#include "control/actions/vcu_action_type.h"
#include "control/live_data/vcu_curve_data.h"
#include "control/device_list/vcu_main_data.h"
#include "../../support/device_test_support.h"
#include "../../support/serial_line_rig.h"

namespace ruvex_kx3_test
{

using qv3::cDeviceProperty;
using qv3::cRuvexKx3SerialDevice;
using qv3::ruvexKx3SerialDevice::cChannel;
namespace dp = qv3::deviceProperty;

namespace
{

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

cDeviceProperty ofType(int type, int channel = -1)
{
    cDeviceProperty property;
    property.type = dp::property_type(type);
    property.channelIndex = channel;
    return property;
}

cDeviceProperty realProperty(int type, double value, int channel = -1)
{
    cDeviceProperty property(dp::property_type(type), value);
    property.channelIndex = channel;
    return property;
}

cDeviceProperty integerProperty(int type, int value, int channel = -1)
{
    cDeviceProperty property(dp::property_type(type), value);
    property.channelIndex = channel;
    return property;
}

std::vector<int> types(const std::vector<cDeviceProperty>& rows)
{
    std::vector<int> list;
    for (const cDeviceProperty& row : rows)
        list.push_back(row.type);
    return list;
}

// The channel messages a device sent: channel, severity and text.
struct cMessage
{
    int channel;
    int severity;
    std::string text;
    bool operator==(const cMessage&) const = default;
};

std::vector<cMessage> channelMessages(qvtest::cRecordingCallBack& callBack)
{
    std::vector<cMessage> list;
    for (const cVcuAction& action : callBack.take()) {
        if (action.commandId != vcu::action_log_channel_message)
            continue;
        list.push_back({static_cast<int>(static_cast<int32_t>(action.intArguments.at(2))),
                        static_cast<int>(action.intArguments.at(3)), action.stringArguments.at(0)});
    }
    return list;
}

// A driver set up as an emulated module of that kind; the request answers as text.
struct cAgent
{
    explicit cAgent(int kind) : device(nullptr, nullptr)
    {
        device.createAgent(vcu::vcu_agent_device_type(kind));
    }
    std::string ask(const std::string& request, bool echo = false)
    {
        std::string answer;
        testing::internal::CaptureStdout();
        device.serialDeviceVirtualHandleAgentRequest(request, answer, echo);
        trace = testing::internal::GetCapturedStdout();
        return answer;
    }
    cRuvexKx3SerialDevice device;
    std::string trace;
};

}  // namespace

// ---- number texts -------------------------------------------------------------------------

TEST(Kx3NumberTexts, FiveDigitAndFixedExponentForms)
{
    const std::pair<double, const char*> fiveDigit[] = {
        {0.0, "00000"},      {1234.5, "+12345-01"},  {0.5, "+5000-04"},       {1e-05, "+10000-09"},
        {5e-06, "+5000-09"}, {1.0, "+10000-04"},     {1500.0, "+15000-01"},   {100.0, "+10000-02"},
        {-2.5, "-25000-04"}, {20000.0, "+20000+00"}, {123456.0, "+12346+01"}, {notANumber, "00000"},
    };
    for (const auto& [value, text] : fiveDigit)
        EXPECT_EQ(cRuvexKx3SerialDevice::convertDoubleToString(value), text) << value;

    struct cFixed
    {
        double value;
        int exponent;
        int digits;
        const char* text;
    };
    const cFixed fixed[] = {
        {0.000123, -6, 4, "0123-06"}, {0.02, -6, 4, "0000-06"},   {0.0005, -9, 5, "00000-09"},
        {5e-06, -9, 5, "05000-09"},   {0.0005, -5, 4, "0050-05"}, {1e-04, -9, 5, "00000-09"},
        {0.0, -9, 5, "00000-09"},     {-1e-06, -6, 4, "0000-06"}, {notANumber, -9, 5, "00000-09"},
        {0.5, -10, 5, "00000-10"},    {12.0, 0, 2, "12+00"},      {2e-07, -7, 5, "00002-07"},
    };
    for (const cFixed& c : fixed) {
        EXPECT_EQ(cRuvexKx3SerialDevice::convertDoubleToString(c.value, c.exponent, c.digits),
                  c.text)
            << c.value << " " << c.exponent;
    }

    EXPECT_EQ(cRuvexKx3SerialDevice::convertToUnsignedInt(7, 3), "007");
    EXPECT_EQ(cRuvexKx3SerialDevice::convertToUnsignedInt(1234, 2), "1234");
    EXPECT_EQ(cRuvexKx3SerialDevice::convertToUnsignedInt(8, 2), "08");
    EXPECT_DOUBLE_EQ(cRuvexKx3SerialDevice::getMaxMeasuredCurrent(5, -9), 1e-4);
    EXPECT_DOUBLE_EQ(cRuvexKx3SerialDevice::getMaxMeasuredCurrent(4, -5), 0.1);
}

// ---- the channel record ------------------------------------------------------------------

TEST(Kx3Channel, StatusRule)
{
    struct cCase
    {
        const char* word;
        uint8_t byte;
        bool eventBefore;  // eventError set beforehand
        bool connected;
        dp::device_status_type status;
        int severity;
        bool tripAfter;
        bool errorAfter;
        bool inhibitAfter;
    };
    const cCase cases[] = {
        {"TRP", 0x20, false, true, dp::status_external_inhibit, 2, true, false, true},
        {"", 0x0A, false, true, dp::status_switched_off, 1, false, false, false},
        {"", 0x02, false, true, dp::status_manual_mode, 1, false, false, false},
        {"L2H", 0x00, false, true, dp::status_ramping_up, 1, false, false, false},
        {"H2L", 0x08, false, true, dp::status_ramping_down, 1, false, false, false},
        {"TRP", 0x00, false, true, dp::status_current_trip, 2, true, false, false},
        {"", 0x00, true, true, dp::status_event_occurred, 1, false, true, false},
        {"ON", 0x00, false, true, dp::status_switched_on, 1, false, false, false},
        {"", 0x80, false, true, dp::status_error, 2, false, false, false},
        {"", 0x40, false, true, dp::status_error, 2, false, true, false},
        {"", 0xC8, false, true, dp::status_error, 2, false, true, false},
        {"ON", 0x08, false, false, dp::status_connecting, 2, false, false, false},
    };
    for (const cCase& c : cases) {
        cChannel channel;
        channel.setStringChannelStatus(c.word);
        channel.statusByte = c.byte;
        channel.eventError = c.eventBefore;
        EXPECT_EQ(channel.getChannelStatus(c.connected), c.status) << c.word << " " << int(c.byte);
        EXPECT_EQ(channel.statusSeverity, c.severity) << c.word << " " << int(c.byte);
        EXPECT_EQ(channel.eventCurrentTrip, c.tripAfter) << c.word << " " << int(c.byte);
        EXPECT_EQ(channel.eventError, c.errorAfter) << c.word << " " << int(c.byte);
        EXPECT_EQ(channel.eventInhibit, c.inhibitAfter) << c.word << " " << int(c.byte);
    }

    // Events stay until cleared; then the channel is switched on again.
    cChannel channel;
    channel.eventSoftwareTrip = true;
    EXPECT_EQ(channel.getChannelStatus(true), dp::status_event_occurred);
    EXPECT_EQ(channel.getChannelStatusAsString(true), "Event Occurred");
    bool changed = false;
    EXPECT_TRUE(channel.writeDataImpl(ofType(111), changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(channel.getChannelStatus(true), dp::status_switched_on);

    channel.statusByte = 0x08;
    EXPECT_FALSE(channel.checkMeasurementsRequired(true));
    EXPECT_TRUE(channel.checkMeasurementsRequired(false));
    channel.statusByte = 0;
    EXPECT_TRUE(channel.checkMeasurementsRequired(true));
}

TEST(Kx3Channel, RecordWrites)
{
    struct cCase
    {
        cDeviceProperty property;
        bool result;
        bool changed;
    };
    cChannel channel;
    channel.setStringChannelStatus("L2H");
    const cCase steps[] = {
        {realProperty(224, 1.0), true, false},       {realProperty(224, 256.0), true, false},
        {realProperty(224, 2.9), true, true},        {realProperty(224, 2.2), true, false},
        {realProperty(221, 500.0), true, true},      {realProperty(221, 500.0), true, false},
        {realProperty(221, notANumber), true, true}, {realProperty(221, notANumber), true, true},
        {integerProperty(290, 0), true, true},       {integerProperty(292, 0x18), true, true},
        {integerProperty(270, 0x18), true, false},   {integerProperty(498, 0x0C), true, true},
        {integerProperty(507, 1), true, true},       {realProperty(253, 5e-06), true, true},
        {realProperty(615, 1e-04), true, true},      {ofType(212), false, false},
    };
    for (const cCase& step : steps) {
        bool changed = false;
        EXPECT_EQ(channel.writeDataImpl(step.property, changed), step.result) << step.property.type;
        EXPECT_EQ(changed, step.changed) << step.property.type;
    }
    EXPECT_EQ(channel.rampSpeed, 2);
    EXPECT_EQ(channel.statusText, "ON");
    EXPECT_FALSE(channel.flagRampingUp);
    EXPECT_EQ(channel.statusByte, 0x18);
    EXPECT_EQ(channel.autoStartRegister, 0x0C);
    EXPECT_TRUE(channel.eventError);
    EXPECT_EQ(channel.tripCurrentLowRange, 5e-06);
    EXPECT_EQ(channel.softwareTripCurrent, 1e-04);

    // A trip flag set by a write takes the word with it and clears the ramping flags.
    bool changed = false;
    channel.flagRampingDown = true;
    EXPECT_TRUE(channel.writeDataImpl(integerProperty(299, 1), changed));
    EXPECT_EQ(channel.statusText, "TRP");
    EXPECT_TRUE(channel.flagCurrentTrip);
    EXPECT_FALSE(channel.flagRampingDown);
}

TEST(Kx3Channel, RecordReads)
{
    cChannel single;
    single.initializeForAgent(20);
    cChannel twoRanges;
    twoRanges.initializeForAgent(19);
    EXPECT_FALSE(single.flagTwoCurrentRanges);
    EXPECT_TRUE(twoRanges.flagTwoCurrentRanges);

    cDeviceProperty property = ofType(223);
    EXPECT_TRUE(single.updateDataImpl(property, 2000, 0.006, true));
    EXPECT_EQ(property.doubleValue, 0.0005);
    EXPECT_TRUE(property.flagWritable);
    EXPECT_EQ(property.unit, dp::unit_mA);
    for (int type : {252, 253}) {
        cDeviceProperty asked = ofType(type);
        EXPECT_FALSE(single.updateDataImpl(asked, 2000, 0.006, true)) << type;
        EXPECT_TRUE(twoRanges.updateDataImpl(asked, 2000, 0.006, true)) << type;
    }
    cDeviceProperty trip = ofType(223);
    EXPECT_FALSE(twoRanges.updateDataImpl(trip, 2000, 0.006, true));
    EXPECT_EQ(trip.dataType, dp::data_none);

    cDeviceProperty limit = ofType(626);
    EXPECT_TRUE(single.updateDataImpl(limit, 2000, 0.006, true));
    EXPECT_FALSE(limit.flagWritable);
    EXPECT_EQ(limit.doubleValue, 2000.0);
    cDeviceProperty nominal = ofType(629);
    EXPECT_TRUE(single.updateDataImpl(nominal, 2000, 0.006, true));
    EXPECT_EQ(nominal.doubleValue, 0.006);

    single.statusText = "H2L";
    cDeviceProperty ramping = ofType(291);
    EXPECT_TRUE(single.updateDataImpl(ramping, 2000, 0.006, true));
    EXPECT_EQ(ramping.integerValue, 1);
    EXPECT_TRUE(single.flagRampingDown);

    cDeviceProperty status = ofType(491);
    EXPECT_TRUE(single.updateDataImpl(status, 2000, 0.006, true));
    EXPECT_EQ(status.valueText, "Ramping Down");
    EXPECT_EQ(status.integerValue, dp::status_ramping_down);
    EXPECT_FALSE(status.flagWritable);
    EXPECT_TRUE(single.updateDataImpl(status, 2000, 0.006, false));
    EXPECT_EQ(status.valueText, "Connecting");

    single.eventInhibit = true;
    cDeviceProperty event = ofType(506);
    EXPECT_TRUE(single.updateDataImpl(event, 2000, 0.006, true));
    EXPECT_EQ(event.integerValue, 1);
    EXPECT_EQ(event.dataType, dp::data_uint);

    cDeviceProperty other = ofType(212);
    other.dataType = dp::data_double;
    EXPECT_FALSE(single.updateDataImpl(other, 2000, 0.006, true));
    EXPECT_EQ(other.dataType, dp::data_none);
}

// ---- the emulated module -------------------------------------------------------------------

TEST(Kx3Agent, KindsGiveTypeChannelsAndFormat)
{
    struct cCase
    {
        int kind;
        unsigned type;
        size_t channels;
        int digits;
        int exponent;
        double voltageLimit;
        double currentLimit;
        bool twoRanges;
        const char* name;
    };
    const cCase cases[] = {
        {1, 20, 2, 5, -9, 2000, 0.006, false, "Ruvex KX3"},
        {2, 19, 2, 5, -9, 2000, 0.006, true, "Ruvex KX4"},
        {3, 40, 2, 5, -10, 3100, 0.001, true, "Ruvex KX4"},
        {4, 22, 1, 5, -7, 2000, 0.006, false, "Ruvex KX3"},
        {8, 28, 2, 4, -5, 2100, 0.012, false, "Ruvex KX3"},
        {14, 34, 1, 4, -5, 2100, 0.012, false, "Ruvex KX3"},
        {19, 39, 1, 5, -10, 2100, 1.9e-05, false, "Ruvex KX3"},
        {20, 500, 2, 5, -9, 2000, 0.006, false, ""},
    };
    for (const cCase& c : cases) {
        cAgent agent(c.kind);
        const cRuvexKx3SerialDevice& d = agent.device;
        EXPECT_EQ(d.interfaceType.load(), c.type) << c.kind;
        ASSERT_EQ(d.channels.size(), c.channels) << c.kind;
        EXPECT_EQ(d.currentDigits, c.digits) << c.kind;
        EXPECT_EQ(d.currentExponent, c.exponent) << c.kind;
        EXPECT_EQ(d.deviceName, c.name) << c.kind;
        EXPECT_EQ(d.serialNumber, "484377");
        for (const cChannel& channel : d.channels) {
            EXPECT_EQ(channel.voltageLimit, c.voltageLimit) << c.kind;
            EXPECT_EQ(channel.currentLimit, c.currentLimit) << c.kind;
            EXPECT_EQ(channel.flagTwoCurrentRanges, c.twoRanges) << c.kind;
            EXPECT_EQ(channel.statusText, "ON");
            EXPECT_EQ(channel.rampSpeed, 50);
        }
    }
    // An unknown kind: type 19, the two cleared records as they are, format 5/-7.
    cAgent unknown(6);
    EXPECT_EQ(unknown.device.interfaceType.load(), 19u);
    ASSERT_EQ(unknown.device.channels.size(), 2u);
    EXPECT_TRUE(std::isnan(unknown.device.channels[0].measuredVoltage));
    EXPECT_EQ(unknown.device.channels[1].rampSpeed, 3);
    EXPECT_EQ(unknown.device.currentDigits, 5);
    EXPECT_EQ(unknown.device.currentExponent, -7);
}

// Queries: the channel fields in their forms; channels the module lacks and unknown
// commands; the echo form.
TEST(Kx3Agent, AnswersQueries)
{
    struct cCase
    {
        int kind;
        const char* request;
        const char* answer;
    };
    const cCase cases[] = {
        {2, "T1", "000\r\n"},
        {2, "V1", "050\r\n"},
        {2, "A1", "000\r\n"},
        {2, "S1", "S1=ON\r\n"},
        {2, "G2", "S2=ON\r\n"},
        {2, "W", "3\r\n"},
        {2, "#", "484377;3.14;2000V;6mA\r\n"},
        {2, " T1 \r\n", "000\r\n"},
        {2, "U1", "+10000-02\r\n"},
        {2, "I1", "+10000-09\r\n"},
        {2, "D1", "+50000-02\r\n"},
        {2, "M1", "+10000-02\r\n"},
        {2, "N2", "+10000-02\r\n"},
        {2, "L1", "00000-09\r\n"},
        {2, "LS1", "05000-09\r\n"},
        {2, "LB1", "+5000-07\r\n"},
        {8, "L1", "0050-05\r\n"},
        {9, "N1", "+50000-03\r\n"},
        {1, "LB1", "????\r\n"},
        {1, "LS1", "????\r\n"},
        {2, "U3", "?WCN\r\n"},
        {2, "LB3", "?WCN\r\n"},
        {14, "U2", "?WCN\r\n"},
        {2, "U0", "????\r\n"},
        {2, "X1", "????\r\n"},
        {2, "X", "????\r\n"},
        {2, "", "????\r\n"},
        {2, "T1X", "????\r\n"},
        {2, "LBX", "????\r\n"},
        {2, "1=5", "????\r\n"},
        {2, "LB12", "????\r\n"},
    };
    for (const cCase& c : cases) {
        cAgent agent(c.kind);
        EXPECT_EQ(agent.ask(c.request), c.answer) << c.kind << " " << c.request;
    }
    cAgent agent(2);
    EXPECT_EQ(agent.ask("T1\r\n", true), "T1\r\n000\r\n");
    EXPECT_EQ(agent.trace, " >> request : T1\r\n << answer  : T1\r\n000\r\n\n");
    EXPECT_EQ(agent.ask("Q\r\n", true), "Q\r\n????\r\n");
    EXPECT_EQ(agent.ask("D1=1500\r\n", true), "D1=1500\r\n\r\n");
}

// Writes: accepted values answer an empty line and count a change once; refused ones
// answer "????" and change nothing.
TEST(Kx3Agent, WritesChangeTheRecords)
{
    cAgent agent(2);
    cRuvexKx3SerialDevice& d = agent.device;
    unsigned counter = d.crateValueUpdateIndex;
    EXPECT_EQ(agent.ask("D1=1500"), "\r\n");
    EXPECT_EQ(d.crateValueUpdateIndex, counter + 1);
    EXPECT_EQ(agent.ask("D1"), "+15000-01\r\n");
    EXPECT_EQ(agent.ask("D1=1500"), "\r\n");
    EXPECT_EQ(d.crateValueUpdateIndex, counter + 1);

    const std::pair<const char*, const char*> refused[] = {
        {"V1=abc", "????\r\n"}, {"D1=", "????\r\n"},  {"D1x5", "????\r\n"},
        {"A1=-1", "????\r\n"},  {"Q1=5", "????\r\n"}, {"D3=5", "?WCN\r\n"},
    };
    for (const auto& [request, answer] : refused)
        EXPECT_EQ(agent.ask(request), answer) << request;
    EXPECT_EQ(agent.ask("V1=256"), "\r\n");  // answered, ignored
    EXPECT_EQ(d.channels[0].rampSpeed, 50);
    EXPECT_EQ(d.crateValueUpdateIndex, counter + 1);

    EXPECT_EQ(agent.ask("V2=120"), "\r\n");
    EXPECT_EQ(d.channels[1].rampSpeed, 120);
    EXPECT_EQ(agent.ask("A1=8"), "\r\n");
    EXPECT_EQ(agent.ask("A1"), "008\r\n");
    EXPECT_EQ(agent.ask("L1=50000"), "\r\n");
    EXPECT_EQ(agent.ask("L1"), "50000-09\r\n");
    EXPECT_EQ(agent.ask("LB1=10000"), "\r\n");
    EXPECT_DOUBLE_EQ(d.channels[0].tripCurrent, 0.001);
    EXPECT_EQ(agent.ask("LS2=00123"), "\r\n");
    EXPECT_EQ(agent.ask("LS2"), "00123-09\r\n");

    // The module taking the set voltage as four integer digits only.
    cAgent integer(20);
    EXPECT_EQ(integer.ask("D1=0123.45"), "????\r\n");
    EXPECT_EQ(integer.device.channels[0].setVoltage, 500.0);
    EXPECT_EQ(integer.ask("D1=0123"), "\r\n");
    EXPECT_EQ(integer.device.channels[0].setVoltage, 123.0);
    EXPECT_EQ(integer.ask("D1=12345"), "????\r\n");
}

// ---- rows -----------------------------------------------------------------------------------

namespace
{

cRuvexKx3SerialDevice* makeModule(qv3::cVcuCurveData* owner, unsigned type,
                                  std::vector<std::unique_ptr<cRuvexKx3SerialDevice>>& keep)
{
    keep.push_back(std::make_unique<cRuvexKx3SerialDevice>(owner, nullptr));
    cRuvexKx3SerialDevice* device = keep.back().get();
    const qv3::ruvexKx3SerialDevice::cModuleLayout layout =
        qv3::ruvexKx3SerialDevice::getModuleLayout(type);
    device->interfaceType = type;
    device->channels.resize(layout.channels);
    for (cChannel& channel : device->channels) {
        channel.initializeForAgent(type);
        channel.flagTwoCurrentRanges = layout.kx4;
    }
    device->flagKx4Module = layout.kx4;
    device->nominalVoltage = 2000.0;
    device->nominalCurrent = 0.006;
    device->currentDigits = 5;
    device->currentExponent = -9;
    device->flagConnected = true;
    device->deviceId = 7;
    return device;
}

}  // namespace

TEST(Kx3Rows, StatusEventsAndControlRows)
{
    std::vector<std::unique_ptr<cRuvexKx3SerialDevice>> keep;
    cRuvexKx3SerialDevice& one = *makeModule(nullptr, 22, keep);
    one.channels[0].statusByte = 0xA8;
    std::vector<cDeviceProperty> rows = {ofType(1)};
    cDeviceProperty item = ofType(46, 1);
    qv3::cDataTreeOptions options;
    EXPECT_FALSE(one.deviceVirtualGenerateDataTree(item, rows, options));
    EXPECT_TRUE(rows.empty());

    item.channelIndex = 0;
    item.deviceId = 7;
    ASSERT_TRUE(one.deviceVirtualGenerateDataTree(item, rows, options));
    EXPECT_EQ(types(rows), (std::vector<int>{270, 277, 271, 276, 290, 291, 299, 292, 272, 275}));
    const int bits[] = {3, 5, 7, 6, -1, -1, -1, 4, 2, 1};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].bitIndex, bits[i]) << i;
        EXPECT_EQ(rows[i].dataType, bits[i] < 0 ? dp::data_uint64 : dp::data_flag_uint64) << i;
        EXPECT_FALSE(rows[i].flagWritable);
        EXPECT_EQ(rows[i].channelIndex, 0);
        EXPECT_EQ(rows[i].deviceId, 7);
        EXPECT_EQ(rows[i].moduleIndex, -1);
    }
    EXPECT_TRUE(rows[0].getBoolValue());   // 0xA8: bit 3
    EXPECT_TRUE(rows[1].getBoolValue());   // bit 5
    EXPECT_FALSE(rows[3].getBoolValue());  // bit 6
    options.flagShowReservedBits = true;
    ASSERT_TRUE(one.deviceVirtualGenerateDataTree(item, rows, options));
    ASSERT_EQ(rows.size(), 16u);
    for (size_t i = 10; i < 16; ++i) {
        EXPECT_EQ(rows[i].type, 1);
        EXPECT_EQ(rows[i].bitIndex, 16);
    }

    one.channels[0].autoStartRegister = 0x09;
    ASSERT_TRUE(one.deviceVirtualGenerateDataTree(ofType(45, 0), rows, options));
    EXPECT_EQ(types(rows), (std::vector<int>{496, 497, 498, 499}));
    EXPECT_TRUE(rows[0].getBoolValue());
    EXPECT_FALSE(rows[1].getBoolValue());
    EXPECT_TRUE(rows[3].getBoolValue());
    one.channels[0].eventError = true;
    ASSERT_TRUE(one.deviceVirtualGenerateDataTree(ofType(48, 0), rows, options));
    EXPECT_EQ(types(rows), (std::vector<int>{506, 507, 505}));
    EXPECT_EQ(rows[1].integerValue, 1);
    EXPECT_FALSE(one.deviceVirtualGenerateDataTree(ofType(48, 3), rows, options));

    ASSERT_TRUE(one.deviceVirtualGenerateDataTree(ofType(31), rows, options));
    EXPECT_EQ(types(rows), (std::vector<int>{500, 501, 502, 503}));
    EXPECT_EQ(rows[0].integerValue, 0x20);
    EXPECT_EQ(rows[1].integerValue, 0x80);
    EXPECT_EQ(rows[2].integerValue, 0);
    EXPECT_EQ(rows[0].dataType, dp::data_uint);
    ASSERT_TRUE(one.deviceVirtualGenerateDataTree(ofType(33), rows, options));
    EXPECT_EQ(types(rows), (std::vector<int>{578, 579, 577}));
    EXPECT_EQ(rows[1].integerValue, 1);
    EXPECT_FALSE(one.deviceVirtualGenerateDataTree(ofType(38), rows, options));
}

TEST(Kx3Rows, TreesByOptions)
{
    std::vector<std::unique_ptr<cRuvexKx3SerialDevice>> keep;
    cRuvexKx3SerialDevice& two = *makeModule(nullptr, 20, keep);
    two.channels[1].statusByte = 0x08;
    cDeviceProperty crate = ofType(29);
    crate.deviceId = 7;
    std::vector<cDeviceProperty> rows;
    qv3::cDataTreeOptions options;
    EXPECT_TRUE(two.deviceVirtualGenerateDataTree(crate, rows, options));
    EXPECT_TRUE(rows.empty());
    options.flagShowChannels = true;
    ASSERT_TRUE(two.deviceVirtualGenerateDataTree(crate, rows, options));
    ASSERT_EQ(types(rows), (std::vector<int>{41, 41}));
    EXPECT_EQ(rows[1].name, "Channel 2");
    EXPECT_EQ(rows[1].channelIndex, 1);
    EXPECT_EQ(rows[1].status, dp::status_switched_off);
    EXPECT_EQ(rows[0].status, dp::status_switched_on);
    EXPECT_EQ(rows[0].expanderIndex, -1);
    options.flagGroupChannels = true;
    ASSERT_TRUE(two.deviceVirtualGenerateDataTree(crate, rows, options));
    ASSERT_EQ(types(rows), std::vector<int>{40});
    EXPECT_EQ(rows[0].expanderIndex, 1);
    EXPECT_EQ(rows[0].deviceId, 7);

    qv3::cDataTreeOptions none;
    EXPECT_FALSE(two.deviceVirtualGenerateDataTree(ofType(40), rows, none));
    EXPECT_FALSE(two.deviceVirtualGenerateDataTree(ofType(37), rows, none));
    none.flagShowModules = true;
    none.flagExpandModules = true;
    two.portName = "/dev/ttyS3";
    two.deviceName = "Ruvex KX3";
    ASSERT_TRUE(two.deviceVirtualGenerateDataTree(ofType(37), rows, none));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].type, 38);
    EXPECT_EQ(rows[0].moduleIndex, 0);
    EXPECT_EQ(rows[0].expanderIndex, 1);
    EXPECT_EQ(rows[0].name, "Ruvex KX3 - /dev/ttyS3");
}

TEST(Kx3Rows, ChannelAndCrateConfiguration)
{
    std::vector<std::unique_ptr<cRuvexKx3SerialDevice>> keep;
    cRuvexKx3SerialDevice& kx3 = *makeModule(nullptr, 20, keep);
    cRuvexKx3SerialDevice& kx4 = *makeModule(nullptr, 19, keep);
    std::vector<cDeviceProperty> rows;
    qv3::cDataTreeOptions options;
    options.flagShowChannelValues = true;
    ASSERT_TRUE(kx3.deviceVirtualGenerateDataTree(ofType(60, 0), rows, options));
    EXPECT_EQ(types(rows), (std::vector<int>{626, 627, 224, 223, 496, 497, 498, 499}));
    EXPECT_EQ(rows[2].doubleValue, 50.0);
    EXPECT_TRUE(rows[2].flagWritable);
    EXPECT_FALSE(rows[0].flagWritable);
    EXPECT_EQ(rows[4].dataType, dp::data_flag_int);
    EXPECT_TRUE(rows[4].flagWritable);
    options.flagShowCrateInformation = true;
    options.flagExpandChannels = true;
    ASSERT_TRUE(kx4.deviceVirtualGenerateDataTree(ofType(60, 1), rows, options));
    EXPECT_EQ(types(rows),
              (std::vector<int>{628, 629, 626, 627, 224, 252, 253, 45, 496, 497, 498, 499}));
    EXPECT_EQ(rows[0].doubleValue, 2000.0);
    EXPECT_EQ(rows[7].expanderIndex, 1);
    EXPECT_EQ(rows[7].channelIndex, -1);
    EXPECT_FALSE(kx4.deviceVirtualGenerateDataTree(ofType(60, 2), rows, options));
    EXPECT_TRUE(rows.empty());

    // The crate configuration of a two-channel KX3 module, registers 0x08 and 0x00.
    kx3.channels[0].autoStartRegister = 0x08;
    kx3.channels[1].rampSpeed = 20;
    qv3::cDataTreeOptions crateOptions;
    crateOptions.flagGroupChannels = true;
    crateOptions.flagShowChannels = true;
    ASSERT_TRUE(kx3.deviceVirtualGenerateDataTree(ofType(58), rows, crateOptions));
    EXPECT_EQ(types(rows), (std::vector<int>{628, 629, 495, 494,                 //
                                             41,  626, 627, 496, 497, 498, 499,  //
                                             41,  626, 627, 496, 497, 498, 499,  //
                                             64,  626, 627, 224, 223,            //
                                             65,  496, 497, 498, 499}));
    EXPECT_EQ(rows[4].bitIndex, 1);
    EXPECT_EQ(rows[11].bitIndex, 2);
    EXPECT_EQ(rows[11].expanderIndex, 1);
    EXPECT_EQ(rows[12].channelIndex, 1);
    EXPECT_DOUBLE_EQ(rows[2].doubleValue, 1e-4);  // the smaller of 0.006 and 10^(5-9)
    EXPECT_EQ(rows[2].unit, dp::unit_mA);
    EXPECT_DOUBLE_EQ(rows[3].doubleValue, 1e-9);
    EXPECT_EQ(rows[3].unit, dp::unit_uA);
    EXPECT_EQ(rows[1].unit, dp::unit_mA);
    EXPECT_EQ(rows[0].unit, dp::unit_V);
    const cDeviceProperty& ramp = rows[21];
    EXPECT_EQ(ramp.rangeValues, (std::vector<double>{50.0, 20.0}));
    EXPECT_TRUE(ramp.flagWritable);
    EXPECT_EQ(rows[22].unit, dp::unit_uA);
    for (size_t i = 24; i < 28; ++i) {
        EXPECT_EQ(rows[i].integerValue, 0) << i;  // 0x08 AND 0x00
        EXPECT_EQ(rows[i].dataType, dp::data_flag_int);
        EXPECT_TRUE(rows[i].flagWritable);
        EXPECT_EQ(rows[i].bitIndex, static_cast<int>(27 - i));
    }
    EXPECT_FALSE(rows[24].getBoolValue());
    crateOptions.flagShowCrateInformation = true;
    ASSERT_TRUE(kx4.deviceVirtualGenerateDataTree(ofType(58), rows, crateOptions));
    const std::vector<int> listed = types(rows);
    EXPECT_EQ(std::vector<int>(listed.end() - 8, listed.end() - 5),
              (std::vector<int>{224, 252, 253}));
    EXPECT_TRUE(std::isnan(rows[5].doubleValue));  // a channel's nominal voltage row
    EXPECT_EQ(rows[5].type, 628);
}

// ---- values, tool tips, badges, flags, spreadsheet ------------------------------------------

TEST(Kx3Presentation, ModuleAndChannelValues)
{
    qv3::cVcuCurveData owner;
    std::vector<std::unique_ptr<cRuvexKx3SerialDevice>> keep;
    cRuvexKx3SerialDevice& two = *makeModule(nullptr, 20, keep);
    cRuvexKx3SerialDevice& kx4 = *makeModule(nullptr, 19, keep);
    cRuvexKx3SerialDevice& kx4Owned = *makeModule(&owner, 19, keep);

    cDeviceProperty name = ofType(100, 5);
    EXPECT_TRUE(two.deviceVirtualUpdateData(name));
    EXPECT_EQ(name.name, "Channel 6");
    cDeviceProperty channel = ofType(41, 5);
    EXPECT_FALSE(two.deviceVirtualUpdateData(channel));

    cDeviceProperty nominal = ofType(628);
    nominal.flagRefresh = true;
    EXPECT_FALSE(two.deviceVirtualUpdateData(nominal));
    EXPECT_EQ(nominal.doubleValue, 2000.0);
    EXPECT_FALSE(nominal.flagWritable);
    EXPECT_FALSE(nominal.flagRefresh);
    EXPECT_EQ(nominal.unit, dp::unit_V);

    two.channels[1].statusByte = 0x20;
    cDeviceProperty inhibit = ofType(500);
    EXPECT_FALSE(two.deviceVirtualUpdateData(inhibit));
    EXPECT_EQ(inhibit.integerValue, 32);

    two.channels[0].autoStartRegister = 0x09;
    two.channels[1].autoStartRegister = 0x0C;
    cDeviceProperty autoStart = ofType(496);
    EXPECT_TRUE(two.deviceVirtualUpdateData(autoStart));
    EXPECT_EQ(autoStart.integerValue, 0x08);

    two.channels[0].softwareTripCurrent = 1e-4;
    cDeviceProperty isoft = realProperty(615, 0.5, 0);
    EXPECT_TRUE(two.deviceVirtualUpdateData(isoft));
    EXPECT_EQ(isoft.doubleValue, 1e-4);
    cDeviceProperty kx4Isoft = realProperty(615, 0.5, 0);
    EXPECT_FALSE(kx4.deviceVirtualUpdateData(kx4Isoft));
    EXPECT_EQ(kx4Isoft.doubleValue, 0.5);
    EXPECT_FALSE(kx4Owned.deviceVirtualUpdateData(kx4Isoft));
    owner.lockAndSetFlagShowIsoftColumns(true);
    EXPECT_TRUE(kx4Owned.deviceVirtualUpdateData(kx4Isoft));
    EXPECT_EQ(kx4Isoft.doubleValue, 0.0);

    std::vector<cDeviceProperty> list = {ofType(670), ofType(102), ofType(629), ofType(221, 1)};
    EXPECT_FALSE(two.deviceVirtualUpdateData(list));
    EXPECT_EQ(list[0].integerValue, 2);
    EXPECT_EQ(list[1].integerValue, 1);
    EXPECT_EQ(list[2].doubleValue, 0.006);
    EXPECT_EQ(list[3].doubleValue, 500.0);
    std::vector<cDeviceProperty> good = {ofType(670), ofType(224)};
    EXPECT_TRUE(two.deviceVirtualUpdateData(good));
    EXPECT_EQ(good[1].rangeValues, (std::vector<double>{50.0, 50.0}));
    EXPECT_EQ(good[1].doubleValue, 50.0);
}

TEST(Kx3Presentation, ToolTipsAndBadges)
{
    std::vector<std::unique_ptr<cRuvexKx3SerialDevice>> keep;
    cRuvexKx3SerialDevice& two = *makeModule(nullptr, 20, keep);
    qv3::cDataTreeOptions options;
    EXPECT_EQ(two.deviceVirtualGenerateToolTip(ofType(41, 1), options),
              "Name: Channel 2\nStatus: Switched On");
    EXPECT_EQ(two.deviceVirtualGenerateToolTip(ofType(41, 7), options), "Name: Channel 8\n");
    EXPECT_EQ(two.deviceVirtualGenerateToolTip(ofType(41, 10000), options), "");
    EXPECT_EQ(two.deviceVirtualGenerateToolTip(ofType(38), options), "");
    two.portName = "/dev/ttyS1";
    EXPECT_EQ(two.deviceVirtualGenerateToolTip(ofType(29), options),
              "Connection: serial:/dev/ttyS1");

    struct cCase
    {
        size_t channels;
        uint8_t first;
        uint8_t second;
        bool trip;
        bool rampingUp;
        bool softTrip;
        std::vector<std::pair<int, int>> badges;
    };
    const int error = dp::status_flag_error;
    const int warning = dp::status_flag_warning;
    const int information = dp::status_flag_information;
    const cCase cases[] = {
        {2, 0x08, 0x08, false, false, false, {}},
        {2, 0x08, 0x00, false, false, false, {{309, dp::status_ok}}},
        {1, 0x00, 0x00, false, false, false, {{309, dp::status_ok}}},
        {1, 0x08, 0x00, false, false, false, {}},
        {2, 0x00, 0x00, true, true, false, {{325, error}, {309, dp::status_ok}, {322, warning}}},
        {2,
         0xFA,
         0x08,
         false,
         false,
         true,
         {{328, error},
          {324, error},
          {321, error},
          {327, error},
          {320, information},
          {326, information}}},
    };
    for (const cCase& c : cases) {
        std::vector<std::unique_ptr<cRuvexKx3SerialDevice>> own;
        cRuvexKx3SerialDevice& device = *makeModule(nullptr, c.channels == 2 ? 20 : 22, own);
        device.channels[0].statusByte = c.first;
        device.channels[0].flagCurrentTrip = c.trip;
        device.channels[0].eventSoftwareTrip = c.softTrip;
        if (c.channels == 2) {
            device.channels[1].statusByte = c.second;
            device.channels[1].flagRampingUp = c.rampingUp;
        } else {
            device.channels[0].flagRampingUp = c.rampingUp;
        }
        std::vector<cDeviceProperty> badges = {ofType(1)};
        device.deviceVirtualGenerateStatusFlags(ofType(29), badges, options);
        std::vector<std::pair<int, int>> seen;
        for (size_t i = 1; i < badges.size(); ++i)
            seen.emplace_back(badges[i].type, badges[i].status);
        EXPECT_EQ(seen, c.badges) << int(c.first) << " " << int(c.second);
    }
    std::vector<cDeviceProperty> badges;
    two.deviceVirtualGenerateStatusFlags(ofType(41, 0), badges, options);
    EXPECT_TRUE(badges.empty());
}

TEST(Kx3Presentation, SummaryFlagsSpreadsheetAndMenus)
{
    std::vector<std::unique_ptr<cRuvexKx3SerialDevice>> keep;
    cRuvexKx3SerialDevice& two = *makeModule(nullptr, 20, keep);
    cRuvexKx3SerialDevice& one = *makeModule(nullptr, 21, keep);
    EXPECT_TRUE(two.deviceFlags.flagIsCrate);
    EXPECT_FALSE(two.getFlagOptionScpiIsAvailable());

    qv3::device::cDeviceFlags flags;
    ASSERT_TRUE(two.deviceVirtualGetDeviceFlags(ofType(41, 1), flags));
    EXPECT_FALSE(flags.flagShowNextChannel);
    EXPECT_TRUE(flags.flagShowPreviousChannel);
    EXPECT_TRUE(flags.flagClearEvents && flags.flagShowStatusFlags && flags.flagShowSettings &&
                flags.flagConfirmVoltageSettings);
    ASSERT_TRUE(two.deviceVirtualGetDeviceFlags(ofType(41, 0), flags));
    EXPECT_TRUE(flags.flagShowNextChannel);
    EXPECT_FALSE(flags.flagShowPreviousChannel);
    ASSERT_TRUE(one.deviceVirtualGetDeviceFlags(ofType(41, 0), flags));
    EXPECT_FALSE(flags.flagShowNextChannel || flags.flagShowPreviousChannel);
    two.deviceFlags.outputModeNames = {"mode"};
    ASSERT_TRUE(two.deviceVirtualGetDeviceFlags(ofType(29), flags));
    EXPECT_TRUE(flags.flagIsCrate);
    EXPECT_EQ(flags.outputModeNames, std::vector<std::string>{"mode"});
    EXPECT_TRUE(flags.flagConfirmVoltageSettings);
    flags.flagReset = true;
    EXPECT_FALSE(two.deviceVirtualGetDeviceFlags(ofType(38), flags));
    EXPECT_TRUE(flags.flagReset);

    const std::vector<int> cells = {221, 223, 224, 252, 253, 615, 214};
    const auto writableCells = [&](cRuvexKx3SerialDevice& device, int itemType, bool& result) {
        std::vector<cDeviceProperty> row;
        for (int type : cells) {
            row.push_back(ofType(type));
            row.back().flagWritable = false;
        }
        result = device.deviceVirtualDefineSpreadsheetRow(ofType(itemType), row);
        std::vector<int> writable;
        for (const cDeviceProperty& cell : row) {
            if (cell.flagWritable)
                writable.push_back(cell.type);
        }
        return writable;
    };
    bool result = false;
    EXPECT_EQ(writableCells(two, 29, result), (std::vector<int>{221, 223, 224, 615}));
    EXPECT_TRUE(result);
    EXPECT_EQ(writableCells(one, 38, result), (std::vector<int>{221, 224, 252, 253, 615}));
    EXPECT_TRUE(result);
    EXPECT_EQ(writableCells(two, 41, result), std::vector<int>{});
    EXPECT_FALSE(result);

    const auto menuOf = [&](int itemType, bool devicePage, bool& answered) {
        qv3::device::cDeviceMenuEntry menu;
        qv3::device::cDeviceMenuOptions options;
        options.flagCompactMenu = devicePage;
        answered = two.deviceVirtualGetDeviceMenu(ofType(itemType, 0), menu, options);
        std::vector<std::pair<int, std::string>> entries;
        for (const qv3::device::cDeviceMenuEntry& entry : menu.subEntries) {
            EXPECT_TRUE(entry.flagEnabled);
            EXPECT_FALSE(entry.flagChecked);
            entries.emplace_back(entry.propertyType, entry.caption);
            for (const qv3::device::cDeviceMenuEntry& sub : entry.subEntries)
                entries.emplace_back(sub.propertyType, "  " + sub.caption);
        }
        return entries;
    };
    bool answered = false;
    using cEntries = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(menuOf(41, false, answered),
              (cEntries{{492, "Confirm Voltage Settings (Start Ramping)"},
                        {111, "Clear Channel Events"}}));
    EXPECT_TRUE(answered);
    EXPECT_EQ(menuOf(29, true, answered),
              (cEntries{{493, "Confirm Voltage Settings (Start Ramping)"},
                        {132, "Clear All Channel Events"},
                        {174, "Save And Restore Profile"},
                        {176, "  Save Profile"},
                        {177, "  Restore Profile"}}));
    EXPECT_EQ(menuOf(38, true, answered), cEntries{});
    EXPECT_FALSE(answered);
}

// ---- live curves -----------------------------------------------------------------------------

// Four curves in one section named by the port until identification; two NaN points at
// the start; a second call adds nothing; no owner, no curves.
TEST(Kx3Presentation, LiveCurves)
{
    qv3::cVcuCurveData owner;
    cRuvexKx3SerialDevice device(&owner, nullptr);
    device.setTimeSource([] { return uint64_t{1'700'000'000'000}; });
    device.portName = "/dev/ttyS4";
    std::vector<vcu::cCurveDefinition> curves;
    device.deviceVirtualGetAssociatedCurves(ofType(29), curves);
    EXPECT_TRUE(curves.empty());
    device.createCurves();
    qv3::cQvWpDataSection* section = device.dataSection;
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->name, "Serial Device - /dev/ttyS4");
    EXPECT_TRUE(section->flagOwnXBuffers);
    device.createCurves();
    EXPECT_EQ(section->getNumberOfVariables(), 4u);

    device.deviceVirtualGetAssociatedCurves(ofType(29), curves);
    std::vector<std::string> names;
    for (const vcu::cCurveDefinition& curve : curves) {
        EXPECT_EQ(curve.section, section);
        EXPECT_TRUE(curve.checkIsValid());
        names.push_back(section->variables().at(static_cast<size_t>(curve.variableIndex)).name);
        const auto points = qvtest::curvePoints(section, curve.variableIndex);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_DOUBLE_EQ(points[0].first, 1'700'000'000.0 - 2.0);
        EXPECT_DOUBLE_EQ(points[1].first, 1'700'000'000.0 - 1.0);
        EXPECT_TRUE(std::isnan(points[0].second) && std::isnan(points[1].second));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Vmeas1", "Imeas1", "Vmeas2", "Imeas2"}));
    EXPECT_EQ(curves[0].propertyType, 214);
    EXPECT_EQ(curves[1].propertyType, 216);
    EXPECT_EQ(section->variables().at(static_cast<size_t>(curves[1].variableIndex)).yUnit,
              qv_wp_unit_ampere);
    EXPECT_EQ(section->variables().at(static_cast<size_t>(curves[0].variableIndex)).xUnit,
              qv_wp_unit_time_stamp);
    device.deviceVirtualGetAssociatedCurves(ofType(41, 1), curves);
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(section->variables().at(static_cast<size_t>(curves[0].variableIndex)).name, "Vmeas2");
    device.deviceVirtualGetAssociatedCurves(ofType(41, 2), curves);
    EXPECT_TRUE(curves.empty());
    device.deviceVirtualGetAssociatedCurves(ofType(38), curves);
    EXPECT_TRUE(curves.empty());

    // Restored together, two devices on other ports never share a section.
    cRuvexKx3SerialDevice other(&owner, nullptr);
    other.portName = "/dev/ttyS5";
    other.createCurves();
    EXPECT_NE(other.dataSection, section);

    cRuvexKx3SerialDevice alone(nullptr, nullptr);
    alone.createCurves();
    EXPECT_EQ(alone.dataSection, nullptr);
    EXPECT_TRUE(alone.channels[0].curves.empty());

    // Simulated readings: within the limits, one point per curve.
    device.channels[0].voltageLimit = 1000.0;
    device.channels[0].currentLimit = 0.001;
    device.deviceVirtualUpdateTimerEvent();
    const auto points = qvtest::curvePoints(section, device.channels[0].curves[0].variableIndex);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_GE(points[2].second, 0.0);
    EXPECT_LT(points[2].second, 1000.0);
    EXPECT_EQ(device.channels[0].measuredVoltage, points[2].second);
    EXPECT_LT(device.channels[0].measuredCurrent, 0.001);
}

// ---- writes the GUI makes -----------------------------------------------------------------------

// Event clearing and the software trip act at once on every write path; the rest is
// queued in order, the all-channels write once per channel.
TEST(Kx3GuiWrites, AtOnceOrQueued)
{
    qvtest::cRecordingCallBack callBack;
    cRuvexKx3SerialDevice two(nullptr, &callBack);
    for (cChannel& channel : two.channels)
        channel.eventError = true;

    EXPECT_TRUE(two.deviceVirtualWriteData(ofType(111, 5), {}));
    EXPECT_TRUE(channelMessages(callBack).empty());
    EXPECT_TRUE(two.channels[0].eventError);
    unsigned counter = two.crateValueUpdateIndex;
    EXPECT_TRUE(two.deviceVirtualWriteData(ofType(111, 1), {}));
    EXPECT_FALSE(two.channels[1].eventError);
    EXPECT_TRUE(two.channels[0].eventError);
    EXPECT_EQ(channelMessages(callBack), (std::vector<cMessage>{{1, 1, "Events cleared."}}));
    EXPECT_TRUE(two.writeQueue.empty());
    EXPECT_EQ(two.crateValueUpdateIndex, counter + 1);

    two.channels[1].eventInhibit = true;
    EXPECT_TRUE(two.deviceVirtualWriteData(
        {realProperty(221, 100.0, 0), ofType(132), realProperty(615, 2e-6, 1), ofType(143)}, {}));
    EXPECT_FALSE(two.channels[0].eventError || two.channels[1].eventInhibit);
    EXPECT_EQ(two.channels[1].softwareTripCurrent, 2e-6);
    EXPECT_EQ(channelMessages(callBack),
              (std::vector<cMessage>{{0, 1, "Events cleared."},
                                     {1, 1, "Events cleared."},
                                     {1, 1, "Software current trip set to 2 uA."},
                                     {0, 1, "Events cleared."},
                                     {1, 1, "Events cleared."}}));
    EXPECT_EQ(types({two.writeQueue.begin(), two.writeQueue.end()}), std::vector<int>{221});
    EXPECT_TRUE(two.flagWritingData);
    EXPECT_EQ(two.crateValueUpdateIndex, counter + 4);

    EXPECT_TRUE(two.deviceVirtualWriteData(realProperty(615, 1e-4, 0), {}));
    EXPECT_EQ(two.channels[0].softwareTripCurrent, 1e-4);
    EXPECT_TRUE(two.deviceVirtualWriteData(realProperty(615, 1e-4, 4), {}));
    EXPECT_EQ(channelMessages(callBack),
              (std::vector<cMessage>{{0, 1, "Software current trip set to 100 uA."},
                                     {-1, 2, "Writing refused: the module has no channel 5."}}));

    // All channels: one copy per channel, the auto-start bit merged into each register.
    two.writeQueue.clear();
    two.channels[0].autoStartRegister = 0x01;
    two.channels[1].autoStartRegister = 0x08;
    cDeviceProperty bit(dp::property_type(496), 1);
    bit.bitIndex = 3;
    cDeviceProperty clearBit(dp::property_type(497), 0);
    clearBit.bitIndex = 3;
    EXPECT_TRUE(two.deviceVirtualWriteDataAllModuleChannels(
        {realProperty(221, 10.0), bit, clearBit, realProperty(615, 5e-6), ofType(111)}, {}));
    std::vector<std::pair<int, int>> queued;
    for (const cDeviceProperty& property : two.writeQueue)
        queued.emplace_back(property.type, property.channelIndex);
    EXPECT_EQ(queued, (std::vector<std::pair<int, int>>{
                          {221, 0}, {221, 1}, {496, 0}, {496, 1}, {497, 0}, {497, 1}}));
    const std::vector<cDeviceProperty> list(two.writeQueue.begin(), two.writeQueue.end());
    EXPECT_EQ(list[2].integerValue, 0x09);
    EXPECT_EQ(list[3].integerValue, 0x08);
    EXPECT_EQ(list[4].integerValue, 0x01);
    EXPECT_EQ(list[5].integerValue, 0x00);
    EXPECT_EQ(two.channels[1].softwareTripCurrent, 5e-6);
    EXPECT_EQ(channelMessages(callBack),
              (std::vector<cMessage>{{0, 1, "Software current trip set to 5 uA."},
                                     {1, 1, "Software current trip set to 5 uA."},
                                     {0, 1, "Events cleared."},
                                     {1, 1, "Events cleared."}}));

    // The record-level write: 143 goes to every channel, others to theirs.
    two.channels[0].eventError = true;
    EXPECT_TRUE(two.writeDataImpl(ofType(143)));
    EXPECT_FALSE(two.channels[0].eventError);
    EXPECT_TRUE(two.writeDataImpl(realProperty(221, 77.0, 1)));
    EXPECT_FALSE(two.writeDataImpl(realProperty(221, 77.0, 1)));
    EXPECT_FALSE(two.writeDataImpl(realProperty(221, 77.0, 2)));
}

// The device list builds this driver for the older modules' types, also for a found
// serial device, whose identity it takes over.
TEST(Kx3GuiWrites, DeviceListBuildsTheDriver)
{
    qv3::cVcuMainData list;
    qv3::serialDevice::registerDeviceFactories(list);
    for (unsigned type : {19u, 20u, 21u, 22u, 28u, 33u, 39u, 40u, 42u, 45u, 500u}) {
        std::unique_ptr<qv3::cDevice> device(list.createNewDevice(type));
        EXPECT_NE(dynamic_cast<cRuvexKx3SerialDevice*>(device.get()), nullptr) << type;
    }
    std::unique_ptr<qv3::cDevice> other(list.createNewDevice(23u));
    EXPECT_EQ(dynamic_cast<cRuvexKx3SerialDevice*>(other.get()), nullptr);

    qv3::cSerialDevice found(nullptr, nullptr);
    found.initializeForAgent(21);
    found.portName = "/dev/ttyS9";
    std::unique_ptr<qv3::cSerialDevice> built(list.createNewDevice(found));
    auto* driver = dynamic_cast<cRuvexKx3SerialDevice*>(built.get());
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->serialNumber, "484377");
    EXPECT_EQ(driver->portName, "/dev/ttyS9");
    EXPECT_EQ(driver->interfaceType.load(), 21u);
}

}  // namespace ruvex_kx3_test
