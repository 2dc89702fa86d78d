// The older serial modules' driver against its emulated module behind the serial bridge
// (line echo for plain lines, byte echo for the echoing types): identification, the full
// and the reduced polling plan, the current format, implausible readings, every write with
// its read-back and refusal (also under a comma-decimal locale), the software current
// trip, and the reading thread through a pulled cable and a module that never answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/threads/qv_scoped_lock.h"
#include "control/drivers/serial/ruvex_kx3_serial_device.h"
#include "control/actions/vcu_action_type.h"
#include "control/live_data/vcu_curve_data.h"
#include "../../support/device_test_support.h"
#include "../../support/serial_line_rig.h"
#include "support/comma_locale.h"

namespace ruvex_kx3_polling_test
{

using qv3::cDeviceProperty;
using qv3::cRuvexKx3SerialDevice;
using qvtest::cSerialLineRig;
namespace dp = qv3::deviceProperty;

namespace
{

struct cMessage
{
    int channel;
    int severity;
    std::string text;
    bool operator==(const cMessage&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const cMessage& message)
{
    return stream << "{" << message.channel << ", " << message.severity << ", \"" << message.text
                  << "\"}";
}

// The channel messages received so far (the recording is kept).
std::vector<cMessage> channelMessages(qvtest::cRecordingCallBack& callBack)
{
    std::lock_guard<std::mutex> lock(callBack.mutex);
    std::vector<cMessage> list;
    for (const cVcuAction& action : callBack.actions) {
        if (action.commandId != vcu::action_log_channel_message)
            continue;
        list.push_back({static_cast<int32_t>(action.intArguments.at(2)),
                        static_cast<int>(action.intArguments.at(3)), action.stringArguments.at(0)});
    }
    return list;
}

size_t countText(qvtest::cRecordingCallBack& callBack, const std::string& text)
{
    std::lock_guard<std::mutex> lock(callBack.mutex);
    size_t count = 0;
    for (const cVcuAction& action : callBack.actions) {
        if (!action.stringArguments.empty() && action.stringArguments.front() == text)
            ++count;
    }
    return count;
}

cDeviceProperty realProperty(int type, double value, int channel)
{
    cDeviceProperty property(dp::property_type(type), value);
    property.channelIndex = channel;
    return property;
}

// A driver on the rig's line whose polling steps the test runs itself. The curves are
// made as reading starts; the clock runs 20 times faster than the real one.
struct cKx3Line
{
    explicit cKx3Line(int kind, const std::string& framing = "line", unsigned type = 10,
                      qv3::serialDevice::timeSource clock = qvtest::scaledClock(20))
        : rig({"kx3", kind, framing}), device(&owner, &callBack)
    {
        device.setTimeSource(std::move(clock));
        device.portName = rig.getPortPath();
        device.interfaceType = type;
        device.createCurves();
    }
    bool pass() { return device.serialDeviceVirtualReadData(step, channel); }
    // The next step reads this command index for this channel (no plan in between).
    bool readAt(unsigned nextStep, unsigned nextChannel)
    {
        step = nextStep;
        channel = nextChannel;
        return pass();
    }
    // The requests since the last call.
    std::vector<std::string> take()
    {
        std::vector<std::string> list = rig.requests();
        EXPECT_TRUE(rig.ok("clearrequests"));
        return list;
    }
    std::vector<std::string> passes(int count)
    {
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(pass());
        return take();
    }
    std::vector<cMessage> messages()
    {
        std::vector<cMessage> list = channelMessages(callBack);
        callBack.take();
        return list;
    }
    const qv3::ruvexKx3SerialDevice::cChannel& record(size_t index)
    {
        return device.channels.at(index);
    }

    cSerialLineRig rig;
    qv3::cVcuCurveData owner;
    qvtest::cRecordingCallBack callBack;
    cRuvexKx3SerialDevice device;
    unsigned step = 10000000;
    unsigned channel = 0;
};

using cList = std::vector<std::string>;

}  // namespace

// ---- identification and the plans ------------------------------------------------------------

// The first step identifies the module (type 19, two channels, format 5/-9), renames the
// section from the port to the module and reads T1.
TEST(Kx3Polling, FirstStepIdentifiesTheModule)
{
    cKx3Line line(2);
    ASSERT_TRUE(line.rig.checkIsReady());
    ASSERT_NE(line.device.dataSection, nullptr);
    EXPECT_EQ(line.device.dataSection->name, "Serial Device - " + line.rig.getPortPath());
    line.device.channels.resize(1);  // the layout of the type replaces it
    const unsigned structure = line.device.structureUpdateIndex;
    line.device.flagCycleIsComplete = false;
    EXPECT_TRUE(line.pass());
    EXPECT_EQ(line.take(), (cList{"#", "LB1", "D2", "T1"}));
    EXPECT_EQ(line.device.interfaceType.load(), 19u);
    EXPECT_EQ(line.device.channels.size(), 2u);
    EXPECT_TRUE(line.device.flagKx4Module);
    EXPECT_TRUE(line.record(1).flagTwoCurrentRanges);
    EXPECT_EQ(line.device.currentDigits, 5);
    EXPECT_EQ(line.device.currentExponent, -9);
    EXPECT_EQ(line.device.nominalVoltage, 2000.0);
    EXPECT_EQ(line.device.dataSection->name, "Ruvex KX4 - 484377");
    EXPECT_TRUE(line.device.flagCycleIsComplete);
    EXPECT_TRUE(line.device.flagConnected);
    EXPECT_EQ(line.device.structureUpdateIndex, structure + 2);  // the open, the layout
    EXPECT_EQ(line.step, 0u);
    EXPECT_EQ(line.channel, 1u);
    EXPECT_EQ(countText(line.callBack, "Connection established."), 1u);
    // The next steps do not identify again.
    EXPECT_EQ(line.passes(2), (cList{"T2", "S1"}));

    // An echoing line: the echoed probe, the echoing types.
    cKx3Line echoing(14, "byte", vcu::interface_serial_kx4_mirrored_42);
    ASSERT_TRUE(echoing.rig.checkIsReady());
    EXPECT_TRUE(echoing.pass());
    EXPECT_EQ(echoing.take(), (cList{"#", "LB1", "D2", "T1"}));
    EXPECT_EQ(echoing.device.interfaceType.load(), 45u);
    EXPECT_EQ(echoing.device.channels.size(), 1u);
    EXPECT_FALSE(echoing.device.flagKx4Module);
    EXPECT_EQ(echoing.device.dataSection->name, "Ruvex KX3 - 484377");
    EXPECT_EQ(echoing.passes(2), (cList{"S1", "M1"}));
    EXPECT_EQ(echoing.record(0).statusText, "ON");
}

// Two full cycles (the first after the connection change only prepares the reduced plan),
// then the reduced plan; every setting is read and stored in base units.
TEST(Kx3Polling, FullCycleThenReducedPlan)
{
    cKx3Line line(2);
    ASSERT_TRUE(line.rig.checkIsReady());
    const cList full = {"T1", "T2",  "S1",  "S2", "M1", "M2", "N1", "N2", "A1", "A2",  "D1",
                        "D2", "LB1", "LB2", "U1", "U2", "I1", "I2", "V1", "V2", "LS1", "LS2"};
    cList expected = {"#", "LB1", "D2"};
    expected.insert(expected.end(), full.begin(), full.end());
    EXPECT_EQ(line.passes(22), expected);
    EXPECT_FALSE(line.device.flagOptimizedPolling);
    EXPECT_EQ(line.passes(22), full);
    EXPECT_TRUE(line.device.flagOptimizedPolling);
    EXPECT_EQ(line.passes(16), (cList{"T1", "T2", "S1", "S2", "U1", "U2", "I1", "I2", "T1", "T2",
                                      "S1", "S2", "U1", "U2", "I1", "I2"}));

    const auto& c = line.record(1);
    EXPECT_EQ(c.voltageLimit, 2000.0);
    EXPECT_DOUBLE_EQ(c.currentLimit, 0.006);
    EXPECT_EQ(c.setVoltage, 500.0);
    EXPECT_DOUBLE_EQ(c.tripCurrent, 0.0005);
    EXPECT_DOUBLE_EQ(c.tripCurrentLowRange, 5e-06);
    EXPECT_EQ(c.measuredVoltage, 100.0);
    EXPECT_DOUBLE_EQ(c.measuredCurrent, 1e-05);
    EXPECT_EQ(c.rampSpeed, 50);
    EXPECT_EQ(c.statusText, "ON");
    EXPECT_EQ(c.statusByte, 0);

    // Without the option the full plan runs on; a KX3 module reads "L" and nothing at the
    // last index.
    cKx3Line kx3(1);
    ASSERT_TRUE(kx3.rig.checkIsReady());
    kx3.owner.lockAndSetFlagOptimizeFrequentMeasurements(false);
    const cList fullKx3 = {"T1", "T2", "S1", "S2", "M1", "M2", "N1", "N2", "A1", "A2",
                           "D1", "D2", "L1", "L2", "U1", "U2", "I1", "I2", "V1", "V2"};
    expected = {"#", "LB1", "D2"};
    expected.insert(expected.end(), fullKx3.begin(), fullKx3.end());
    EXPECT_EQ(kx3.passes(22), expected);
    EXPECT_EQ(kx3.passes(44), [&] {
        cList twice = fullKx3;
        twice.insert(twice.end(), fullKx3.begin(), fullKx3.end());
        return twice;
    }());
    EXPECT_TRUE(kx3.device.flagOptimizedPolling);      // set, but the option is off
    EXPECT_DOUBLE_EQ(kx3.record(0).tripCurrent, 0.0);  // 00000-09: beyond the format
}

// Channel 2 switched off in the reduced plan: T1 T2 S1 U1 I1, its measured values blanked
// with one NaN point each; with both off both are read.
TEST(Kx3Polling, ReducedPlanSkipsASwitchedOffChannel)
{
    cKx3Line line(2);
    ASSERT_TRUE(line.rig.checkIsReady());
    line.passes(44);
    ASSERT_TRUE(line.device.flagOptimizedPolling);
    ASSERT_TRUE(line.rig.ok("poke statusByte2 8"));
    const std::vector<vcu::cCurveDefinition>& curves = line.record(1).curves;
    ASSERT_EQ(curves.size(), 2u);
    std::vector<size_t> pointsBefore;
    for (const vcu::cCurveDefinition& curve : curves)
        pointsBefore.push_back(
            qvtest::curvePoints(line.device.dataSection, curve.variableIndex).size());
    EXPECT_EQ(line.passes(10), (cList{"T1", "T2", "S1", "U1", "I1", "T1", "T2", "S1", "U1", "I1"}));
    EXPECT_TRUE(std::isnan(line.record(1).measuredVoltage));
    EXPECT_TRUE(std::isnan(line.record(1).measuredCurrent));
    EXPECT_EQ(line.record(1).statusText, "");
    for (size_t i = 0; i < curves.size(); ++i) {
        const auto points = qvtest::curvePoints(line.device.dataSection, curves[i].variableIndex);
        ASSERT_EQ(points.size(), pointsBefore[i] + 1) << curves[i].propertyType;
        EXPECT_TRUE(std::isnan(points.back().second));
        EXPECT_FALSE(std::isnan(points[points.size() - 2].second));
    }
    EXPECT_EQ(line.record(0).measuredVoltage, 100.0);

    ASSERT_TRUE(line.rig.ok("poke statusByte1 8"));
    EXPECT_EQ(line.passes(16), (cList{"T1", "T2", "S1", "S2", "U1", "U2", "I1", "I2", "T1", "T2",
                                      "S1", "S2", "U1", "U2", "I1", "I2"}));
}

// ---- readings -----------------------------------------------------------------------------------

// The current format changes once from the identification's 5/-9; a later format is
// ignored. Status changes are logged at the channel's severity.
TEST(Kx3Polling, CurrentFormatAndStatusChanges)
{
    cKx3Line line(1);
    ASSERT_TRUE(line.rig.checkIsReady());
    line.owner.lockAndSetFlagOptimizeFrequentMeasurements(false);
    ASSERT_TRUE(line.pass());
    line.take();
    line.messages();
    ASSERT_TRUE(line.rig.ok("answeronce L1 00123-07\\r\\n"));
    ASSERT_TRUE(line.readAt(6, 0));
    EXPECT_EQ(line.device.currentDigits, 5);
    EXPECT_EQ(line.device.currentExponent, -7);
    EXPECT_TRUE(line.device.flagCurrentFormatChanged);
    EXPECT_DOUBLE_EQ(line.record(0).tripCurrent, 1.23e-05);
    ASSERT_TRUE(line.rig.ok("answeronce L1 0123-06\\r\\n"));
    ASSERT_TRUE(line.readAt(6, 0));
    EXPECT_EQ(line.device.currentDigits, 5);
    EXPECT_EQ(line.device.currentExponent, -7);
    EXPECT_DOUBLE_EQ(line.record(0).tripCurrent, 1.23e-04);
    // A reading without exponent is taken in the format's unit.
    ASSERT_TRUE(line.rig.ok("answeronce L2 00050\\r\\n"));
    ASSERT_TRUE(line.readAt(6, 1));
    EXPECT_DOUBLE_EQ(line.record(1).tripCurrent, 5e-06);
    EXPECT_EQ(line.take(), (cList{"L1", "L1", "L2"}));

    ASSERT_TRUE(line.rig.ok("poke statusByte1 8"));
    ASSERT_TRUE(line.readAt(0, 0));
    ASSERT_TRUE(line.rig.ok("poke statusText2 TRP"));
    ASSERT_TRUE(line.readAt(1, 1));
    ASSERT_TRUE(line.readAt(1, 1));  // no change, no message
    EXPECT_EQ(line.messages(),
              (std::vector<cMessage>{{0, 1, "Status changed to \"Switched Off\"."},
                                     {1, 2, "Status changed to \"Current Trip\"."}}));
    EXPECT_TRUE(line.record(1).eventCurrentTrip);
    EXPECT_TRUE(line.record(1).flagCurrentTrip);
}

// A measured voltage above 10000 V and twice the nominal voltage is no reading: logged
// with the raw answer, not stored; 9000 V from the same module is.
TEST(Kx3Polling, ImplausibleVoltageIsRefused)
{
    cKx3Line line(2);
    ASSERT_TRUE(line.rig.checkIsReady());
    ASSERT_TRUE(line.rig.ok("answer # 484377;3.14;6000V;6mA\\r\\n"));
    line.owner.lockAndSetFlagOptimizeFrequentMeasurements(false);
    ASSERT_TRUE(line.pass());
    ASSERT_EQ(line.device.nominalVoltage, 6000.0);
    line.messages();
    const size_t points =
        qvtest::curvePoints(line.device.dataSection, line.record(0).curves[0].variableIndex).size();
    ASSERT_TRUE(line.rig.ok("answeronce U1 +20000+00\\r\\n"));
    ASSERT_TRUE(line.readAt(7, 0));
    EXPECT_TRUE(std::isnan(line.record(0).measuredVoltage));
    EXPECT_EQ(line.messages(), (std::vector<cMessage>{{0, 3,
                                                       "Reading from " + line.rig.getPortPath() +
                                                           " failed (received \"+20000+00\"."}}));
    ASSERT_TRUE(line.rig.ok("answeronce U1 +90000-01\\r\\n"));
    ASSERT_TRUE(line.readAt(7, 0));
    EXPECT_EQ(line.record(0).measuredVoltage, 9000.0);
    const auto after =
        qvtest::curvePoints(line.device.dataSection, line.record(0).curves[0].variableIndex);
    ASSERT_EQ(after.size(), points + 1);
    EXPECT_EQ(after.back().second, 9000.0);
    EXPECT_TRUE(line.messages().empty());
    // A reading that fails leaves the value and says so.
    ASSERT_TRUE(line.rig.ok("answeronce U1 ????\\r\\n"));
    ASSERT_TRUE(line.readAt(7, 0));
    EXPECT_EQ(line.record(0).measuredVoltage, 9000.0);
    EXPECT_EQ(line.messages(), (std::vector<cMessage>{
                                   {0, 3, "Reading from " + line.rig.getPortPath() + " failed."}}));
}

// ---- writes ---------------------------------------------------------------------------------------

namespace
{

struct cWriteCase
{
    int kind;
    cDeviceProperty property;
    cList requests;  // the write and its read-back (or the step's own reading)
    std::vector<cMessage> messages;
};

void runWrites(const std::vector<cWriteCase>& cases)
{
    for (const cWriteCase& c : cases) {
        cKx3Line line(c.kind);
        ASSERT_TRUE(line.rig.checkIsReady());
        line.owner.lockAndSetFlagOptimizeFrequentMeasurements(false);
        ASSERT_TRUE(line.pass());
        line.take();
        line.messages();
        ASSERT_TRUE(line.device.deviceVirtualWriteData(c.property, {}));
        EXPECT_TRUE(line.device.flagWritingData);
        line.step = 4;  // the next reading would be "A": a read-back replaces it
        line.channel = 0;
        ASSERT_TRUE(line.pass());
        EXPECT_EQ(line.take(), c.requests) << c.property.type;
        EXPECT_EQ(line.messages(), c.messages) << c.property.type;
        EXPECT_FALSE(line.device.flagWritingData);
    }
}

std::vector<cWriteCase> writeCases()
{
    cDeviceProperty autoStart(dp::property_type(496), 8);
    autoStart.channelIndex = 0;
    cDeviceProperty eeprom(dp::property_type(498), 2);
    eeprom.channelIndex = 1;
    cDeviceProperty confirm(dp::type_confirm_channel_voltage);
    confirm.channelIndex = 1;
    cDeviceProperty confirmAll(dp::type_confirm_all_channel_voltages);
    cDeviceProperty unknown(dp::type_switch_on);
    unknown.channelIndex = 0;
    const std::string ramping = "Voltage setting confirmed. Ramping to new output voltage.";
    return {
        {2,
         realProperty(221, 123.4, 0),
         {"D1=0123.40", "D1"},
         {{0, 1, "Output voltage set to 123.4 V."}}},
        {2,
         realProperty(221, 0.004, 1),
         {"D2=0000.00", "D2"},
         {{1, 1, "Output voltage set to 0.004 V."}}},
        {1, realProperty(223, 0.00005, 0), {"L1=50000", "L1"}, {{0, 1, "Current set to 0.05 mA."}}},
        {1, realProperty(223, 0.0002, 0), {"A1"}, {{0, 2, "Bad value for current : 0.2 mA."}}},
        {1, realProperty(223, -1e-6, 0), {"A1"}, {{0, 2, "Bad value for current : -0.001 mA."}}},
        {2,
         realProperty(252, 0.001, 0),
         {"LB1=10000", "LB1"},
         {{0, 1, "Iset (mA range) set to 1 mA."}}},
        {2,
         realProperty(252, 0.01, 0),
         {"A1"},
         {{0, 2, "Bad value for Iset in mA range : 10 mA."}}},
        {2,
         realProperty(253, 5e-06, 1),
         {"LS2=05000", "LS2"},
         {{1, 1, "Iset (uA range) set to 5 uA."}}},
        {2,
         realProperty(253, 2e-04, 1),
         {"A2"},
         {{1, 2, "Bad value for Iset in uA range : 200 uA."}}},
        {2,
         realProperty(224, 50.4, 0),
         {"V1=050", "V1"},
         {{0, 1, "Output voltage change rate set to 50 V/s."}}},
        {2,
         realProperty(224, 1.2, 0),
         {"A1"},
         {{0, 2, "Bad value for voltage ramp speed : 1.2 V/s."}}},
        {2,
         realProperty(224, 255.6, 0),
         {"A1"},
         {{0, 2, "Bad value for voltage ramp speed : 255.6 V/s."}}},
        {2,
         realProperty(221, std::nan(""), 0),
         {"A1"},
         {{0, 2, "Bad value for output voltage : nan V."}}},
        {2, realProperty(221, -5.0, 0), {"A1"}, {{0, 2, "Bad value for output voltage : -5 V."}}},
        {2,
         realProperty(221, 10000.0, 0),
         {"A1"},
         {{0, 2, "Bad value for output voltage : 10000 V."}}},
        {2,
         realProperty(221, 100.0, 2),
         {},
         {{-1, 2, "Writing refused: the module has no channel 3."}}},
        {4,
         realProperty(224, 60.0, 1),
         {},
         {{-1, 2, "Writing refused: the module has no channel 2."}}},
        {2, autoStart, {"A1=08", "A1"}, {{0, 1, "Wrote auto start flag."}}},
        {2, eeprom, {"A2=02", "A2"}, {{1, 1, "Saved value to eeprom."}}},
        {2, confirm, {"G2", "A2"}, {{1, 1, ramping}}},
        {2, confirmAll, {"G1", "G2"}, {{0, 1, ramping}, {1, 1, ramping}}},
        {2,
         unknown,
         {"A1"},
         {{0, 3, "Ignored writing of property type 107: the module has no command for it."}}},
    };
}

}  // namespace

// Every write: its command, its read-back in the same step and its message; values the
// module cannot take are refused before anything is sent.
TEST(Kx3Writes, CommandsReadBackAndRefusals)
{
    runWrites(writeCases());
}

// The same writes with a comma as the process's decimal mark: the wire and the messages
// keep the ".".
TEST(Kx3Writes, UnderACommaDecimalLocale)
{
    const char* name = qvtest::commaLocaleName();
    if (name == nullptr || std::setlocale(LC_ALL, name) == nullptr)
        GTEST_SKIP() << "no comma-decimal locale could be built";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    runWrites(writeCases());
    std::setlocale(LC_ALL, "C");
}

// The module taking four integer digits only: the fallback, then the integer form for
// good, logging what it sent; an echoing line starts with it and does not fall back.
TEST(Kx3Writes, IntegerSetVoltage)
{
    cKx3Line line(20);
    ASSERT_TRUE(line.rig.checkIsReady());
    line.owner.lockAndSetFlagOptimizeFrequentMeasurements(false);
    ASSERT_TRUE(line.pass());
    line.take();
    line.messages();
    ASSERT_TRUE(line.device.deviceVirtualWriteData(realProperty(221, 123.4, 0), {}));
    ASSERT_TRUE(line.pass());
    EXPECT_EQ(line.take(), (cList{"D1=0123.40", "D1=0123", "D1"}));
    EXPECT_EQ(line.messages(), (std::vector<cMessage>{{0, 1, "Output voltage set to 123 V."}}));
    EXPECT_TRUE(line.device.flagIntegerSetVoltage);
    EXPECT_EQ(line.record(0).setVoltage, 123.0);
    ASSERT_TRUE(line.device.deviceVirtualWriteData(realProperty(221, 200.7, 1), {}));
    ASSERT_TRUE(line.pass());
    EXPECT_EQ(line.take(), (cList{"D2=0201", "D2"}));
    EXPECT_EQ(line.messages(), (std::vector<cMessage>{{1, 1, "Output voltage set to 201 V."}}));

    // "? UMAX" on a plain line.
    cKx3Line plain(2);
    ASSERT_TRUE(plain.rig.checkIsReady());
    ASSERT_TRUE(plain.pass());
    plain.take();
    plain.messages();
    ASSERT_TRUE(plain.rig.ok("answeronce D1=1900.00 ?\\sUMAX\\r\\n"));
    ASSERT_TRUE(plain.device.deviceVirtualWriteData(realProperty(221, 1900.0, 0), {}));
    plain.step = 0;
    plain.channel = 1;
    ASSERT_TRUE(plain.pass());
    EXPECT_EQ(plain.take(), (cList{"D1=1900.00", "T1"}));
    EXPECT_EQ(plain.messages(), (std::vector<cMessage>{
                                    {0, 3, "Writing failed (maximum allowed voltage exceeded)."}}));
    EXPECT_FALSE(plain.device.flagIntegerSetVoltage);

    cKx3Line echoing(2, "byte", vcu::interface_serial_kx4_mirrored_42);
    ASSERT_TRUE(echoing.rig.checkIsReady());
    ASSERT_TRUE(echoing.pass());
    ASSERT_EQ(echoing.device.interfaceType.load(), 42u);
    echoing.take();
    echoing.messages();
    ASSERT_TRUE(echoing.device.deviceVirtualWriteData(realProperty(221, 123.4, 0), {}));
    echoing.step = 0;
    echoing.channel = 1;
    ASSERT_TRUE(echoing.pass());
    EXPECT_EQ(echoing.take(), (cList{"D1=0123", "D1"}));
    EXPECT_EQ(echoing.messages(), (std::vector<cMessage>{{0, 1, "Output voltage set to 123 V."}}));
    ASSERT_TRUE(echoing.rig.ok("answeronce D1=0456 ????\\r\\n"));
    ASSERT_TRUE(echoing.device.deviceVirtualWriteData(realProperty(221, 456.0, 0), {}));
    echoing.step = 0;
    echoing.channel = 1;
    ASSERT_TRUE(echoing.pass());
    EXPECT_EQ(echoing.take(), (cList{"D1=0456", "T1"}));
    EXPECT_EQ(echoing.messages(), (std::vector<cMessage>{{0, 3, "Writing failed."}}));
}

// The auto-start bit through the all-channels write on a one-channel module.
TEST(Kx3Writes, AutoStartBitForAllChannels)
{
    cKx3Line line(4);
    ASSERT_TRUE(line.rig.checkIsReady());
    line.owner.lockAndSetFlagOptimizeFrequentMeasurements(false);
    ASSERT_TRUE(line.pass());
    ASSERT_EQ(line.device.channels.size(), 1u);
    line.take();
    line.messages();
    cDeviceProperty bit(dp::property_type(496), 1);
    bit.bitIndex = 3;
    ASSERT_TRUE(line.device.deviceVirtualWriteDataAllCrateChannels({bit}, {}));
    ASSERT_TRUE(line.pass());
    EXPECT_EQ(line.take(), (cList{"A1=08", "A1"}));
    EXPECT_EQ(line.record(0).autoStartRegister, 8);
    bit.integerValue = 0;
    ASSERT_TRUE(line.device.deviceVirtualWriteDataAllCrateChannels({bit}, {}));
    ASSERT_TRUE(line.pass());
    EXPECT_EQ(line.take(), (cList{"A1=00", "A1"}));
    EXPECT_EQ(line.messages(), (std::vector<cMessage>{{0, 1, "Wrote auto start flag."},
                                                      {0, 1, "Erased auto start flag."}}));
    EXPECT_EQ(line.record(0).autoStartRegister, 0);
}

// A measured current above the software trip ramps the channel down before anything
// else, once per cycle for as long as it stays above.
TEST(Kx3Writes, SoftwareTripRampsDownEveryCycle)
{
    cKx3Line line(2);
    ASSERT_TRUE(line.rig.checkIsReady());
    line.passes(44);
    ASSERT_TRUE(line.device.flagOptimizedPolling);
    line.messages();
    ASSERT_TRUE(line.device.deviceVirtualWriteData(realProperty(615, 1e-4, 0), {}));
    ASSERT_TRUE(line.rig.ok("poke measuredCurrent1 0.00012"));
    ASSERT_TRUE(line.device.deviceVirtualWriteData(realProperty(224, 60, 1), {}));
    const cList requests = line.passes(30);
    // The queued ramp speed goes first (it was there before the trip); then every cycle
    // sends the ramp-down right after I1.
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(requests[0], "V2=060");
    std::vector<size_t> trips;
    for (size_t i = 0; i < requests.size(); ++i) {
        if (requests[i] == "D1=0000.00")
            trips.push_back(i);
    }
    ASSERT_GE(trips.size(), 2u);
    for (size_t at : trips) {
        EXPECT_EQ(requests[at - 1], "I1") << at;
        ASSERT_LT(at + 2, requests.size());
        EXPECT_EQ(requests[at + 1], "D1");
        EXPECT_EQ(requests[at + 2], "G1");
    }
    const std::string tripText =
        "Software trip current (100 uA) exceeded by measured current (120 uA). Ramping down.";
    const std::vector<cMessage> messages = line.messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), cMessage{0, 2, tripText}),
              static_cast<long>(trips.size()));
    EXPECT_TRUE(line.record(0).eventSoftwareTrip);
    EXPECT_EQ(line.record(0).setVoltage, 0.0);
    // Clearing the events ends the event; the trip stays armed.
    ASSERT_TRUE(line.device.deviceVirtualWriteData(realProperty(111, 0, 0), {}));
    EXPECT_FALSE(line.record(0).eventSoftwareTrip);
}

// ---- the reading thread ----------------------------------------------------------------------------

namespace
{

// A driver reading on its own thread. Its clock runs at real speed, so that every answer
// has the driver's full wait on a busy machine too (a probe answer missed during the
// identification would change the module's type for good); the test speeds it up while
// the line is down.
struct cRunningModule
{
    explicit cRunningModule(int kind)
        : rig({"kx3", kind, "line"}), clock(1), device(&owner, &callBack)
    {
        device.setTimeSource(clock.source());
        device.portName = rig.getPortPath();
    }
    ~cRunningModule()
    {
        cSerialLineRig::waitFor([this] { return device.deviceVirtualCheckCanBeRemoved(); });
    }
    bool waitForText(const std::string& text, size_t count = 1)
    {
        return cSerialLineRig::waitFor([&] { return countText(callBack, text) >= count; });
    }
    template <class Predicate>
    bool waitForRecords(Predicate done)
    {
        return cSerialLineRig::waitFor([&] {
            qv3::cQvScopedLock lock(device.deviceMutex);
            return done(device);
        });
    }

    cSerialLineRig rig;
    qvtest::cAdjustableClock clock;
    qv3::cVcuCurveData owner;
    qvtest::cRecordingCallBack callBack;
    cRuvexKx3SerialDevice device;
};

// Every setting of both channels as poked below.
bool holdsPokedValues(const cRuvexKx3SerialDevice& device)
{
    if (device.channels.size() != 2)
        return false;
    const auto& a = device.channels[0];
    const auto& b = device.channels[1];
    return a.measuredVoltage == 111.0 && b.measuredVoltage == 222.0 && a.setVoltage == 333.0 &&
           b.setVoltage == 444.0 && a.rampSpeed == 11 && b.rampSpeed == 22 &&
           a.autoStartRegister == 3 && b.autoStartRegister == 4 && a.statusByte == 1 &&
           b.statusByte == 16 && a.voltageLimit == 1000.0 && b.voltageLimit == 500.0;
}

}  // namespace

// Pulled and plugged in again mid-cycle: one "Connection lost.", one new "Connection
// established.", and every value in its own field (none stored under another step).
TEST(Kx3Driver, CablePulledAndRestored)
{
    cRunningModule module(2);
    ASSERT_TRUE(module.rig.checkIsReady());
    for (const char* poke :
         {"measuredVoltage1 111", "measuredVoltage2 222", "setVoltage1 333", "setVoltage2 444",
          "rampSpeed1 11", "rampSpeed2 22", "autoStartRegister1 3", "autoStartRegister2 4",
          "statusByte1 1", "statusByte2 16", "voltageLimit1 1000", "voltageLimit2 500"}) {
        ASSERT_TRUE(module.rig.ok(std::string("poke ") + poke)) << poke;
    }
    ASSERT_TRUE(module.device.deviceVirtualStartReadingOfData());
    ASSERT_TRUE(module.waitForText("Connection established."));
    ASSERT_TRUE(module.waitForRecords(holdsPokedValues));
    EXPECT_EQ(module.device.dataSection->name, "Ruvex KX4 - 484377");

    const size_t before = module.rig.requests().size();
    ASSERT_TRUE(module.rig.waitForRequests(before + 5));  // well inside a cycle
    // Without a line only the driver's pacing of failed passes and reopening passes:
    // 20 times faster until the line is back.
    module.clock.setFactor(20);
    module.rig.pullCable();
    ASSERT_TRUE(module.waitForText("Connection lost."));
    ASSERT_TRUE(module.rig.plugCable());
    ASSERT_TRUE(module.waitForText("Connection established.", 2));
    module.clock.setFactor(1);
    ASSERT_TRUE(module.rig.ok("clearrequests"));
    ASSERT_TRUE(module.rig.waitForRequests(60));  // more than two full cycles
    EXPECT_EQ(countText(module.callBack, "Connection lost."), 1u);
    EXPECT_EQ(countText(module.callBack, "Connection established."), 2u);
    qv3::cQvScopedLock lock(module.device.deviceMutex);
    EXPECT_TRUE(holdsPokedValues(module.device));
    EXPECT_TRUE(module.device.flagConnected);
}

// A module that never answers is never reported connected. (The line stays silent, not
// even echoing, so that the clock may run 100 times faster through the failed passes with
// nothing to miss; the answers at last have the driver's full wait at real speed.)
TEST(Kx3Driver, SilentModuleIsNeverConnected)
{
    qvtest::cAdjustableClock clock(100);
    cKx3Line line(2, "line", 10, clock.source());
    ASSERT_TRUE(line.rig.checkIsReady());
    ASSERT_TRUE(line.rig.ok("mute 1"));
    ASSERT_TRUE(line.rig.ok("dropecho 1"));
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(line.pass());
        EXPECT_FALSE(line.device.flagConnected) << i;
    }
    EXPECT_GE(line.device.lineErrorCount, 6u);
    EXPECT_EQ(countText(line.callBack, "Connection established."), 0u);
    EXPECT_EQ(countText(line.callBack, "Connection lost."), 0u);
    EXPECT_EQ(line.device.serialNumber, "");
    EXPECT_EQ(line.take().front(), "#");

    // Answering at last: identified, connected once.
    ASSERT_TRUE(line.rig.ok("mute 0"));
    ASSERT_TRUE(line.rig.ok("dropecho 0"));
    clock.setFactor(1);
    ASSERT_TRUE(line.pass());
    EXPECT_EQ(line.device.serialNumber, "484377");
    EXPECT_TRUE(line.device.flagConnected);
    EXPECT_EQ(countText(line.callBack, "Connection established."), 1u);
}

}  // namespace ruvex_kx3_polling_test
