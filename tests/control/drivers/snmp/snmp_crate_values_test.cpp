// Derived values and live curves of the SNMP crate: limits, powers and corrections of
// measured values, the pushes of the live-curve step on a clock the test moves, the curves
// that belong to a row, curve rows of data trees and the emulation tick.
#include <gtest/gtest.h>

#include <cmath>

#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/live_data/vcu_curve_data.h"
#include "snmp_crate_test_support.h"

namespace snmp_crate_values_test
{

using qv3::cDeviceProperty;
using qv3::cQvWpDataSection;
using qv3::cSnmpModule;
using qv3::cSnmpTesmarCrate;
namespace dp = qv3::deviceProperty;

namespace
{

// A crate with a low-voltage module of two outputs in slot 1 and a high-voltage module of
// one output in slot 2; the structure built, the crate answered, the device mutex held by
// the fixture for the compute operations.
class SnmpCrateValues : public testing::Test
{
protected:
    void SetUp() override
    {
        clock.attach(crate);
        crate.snmpTree.insert(dp::type_integer_value, {1, 3, 5, 0}, 2);
        cSnmpModule::createSnmpTreeTesmarTMV8008(1, crate.snmpTree, false);
        cSnmpModule::createSnmpTreeRuvexQ17V4(2, crate.snmpTree, false);
        cSnmpModule::createSnmpTreeTesmarTMV8008Channel(1, crate.snmpTree);
        cSnmpModule::createSnmpTreeTesmarTMV8008Channel(2, crate.snmpTree);
        cSnmpModule::createSnmpTreeRuvexQ17V4Channel(101, crate.snmpTree);
        for (unsigned k = 1; k <= 8; ++k)
            cSnmpModule::createSnmpTreeRuvexQ17V4Auxiliary(k, crate.snmpTree);
        qv3::cQvScopedLock lock(crate.deviceMutex);
        crate.completeSnmpTree();
        crate.computeStructureFromTree();
        crate.flagConnected = true;
    }

    void set(int type, unsigned row, double value)
    {
        ASSERT_TRUE(crate.snmpTree.writeVector(dp::property_type(type), row,
                                               cDeviceProperty(dp::property_type(type), value)));
    }
    void setInteger(int type, unsigned row, int value)
    {
        ASSERT_TRUE(crate.snmpTree.writeVector(dp::property_type(type), row,
                                               cDeviceProperty(dp::property_type(type), value)));
    }
    double get(int type, unsigned row)
    {
        cDeviceProperty found;
        if (!crate.snmpTree.findVectorImpl(dp::property_type(type), row, 0, found))
            return -999;
        return found.doubleValue;
    }
    std::vector<double> points(const vcu::cCurveDefinition& curve)
    {
        qv3::cQvScopedLock lock(owner.plugin.mutex());
        const auto& column = curve.section->variables()[curve.variableIndex].yData;
        return std::vector<double>(column.data.get(), column.data.get() + column.count());
    }
    cSnmpTesmarCrate::cOutput& low() { return crate.outputs[0]; }
    cSnmpTesmarCrate::cOutput& high() { return crate.outputs[2]; }

    qv3::cVcuCurveData owner;
    cSnmpTesmarCrate crate{&owner, nullptr};
    qvtest::cTestClock clock;
};

}  // namespace

// Limits of high-voltage outputs from the module's percentages; a missing percentage keeps
// the limit while the nominal value is set.
TEST_F(SnmpCrateValues, LimitsOfHighVoltageOutputs)
{
    set(355, 2, 80);
    set(356, 2, 50);
    set(234, 101, 3000);
    set(235, 101, 0.004);
    set(234, 1, 8);
    crate.computeVlimIlimForAllChannels();
    EXPECT_DOUBLE_EQ(high().hardwareVoltageLimit, 2400);
    EXPECT_EQ(high().nominalVoltage, 3000);
    EXPECT_DOUBLE_EQ(high().hardwareCurrentLimit, 0.002);
    EXPECT_TRUE(std::isnan(low().hardwareVoltageLimit));
    EXPECT_EQ(low().nominalVoltage, 8);  // from the model text, not from the tree

    crate.snmpTree.children[1].children[3].children[6].children[1].children.erase(4);
    crate.invalidateSnmpTreeIndex();
    high().hardwareVoltageLimit = 7;
    set(234, 101, 2000);
    crate.computeVlimIlimForAllChannels();
    EXPECT_EQ(high().hardwareVoltageLimit, 7);
    EXPECT_EQ(high().nominalVoltage, 2000);
}

// Powers: a low-voltage output that is on gets load and terminal power, a high-voltage one
// only its terminal power; outputs that are off or lack a value keep theirs.
TEST_F(SnmpCrateValues, Powers)
{
    low().flagOn = true;
    set(214, 1, 5.0);
    set(215, 1, 5.25);
    set(216, 1, 2.0);
    set(214, 101, 1000);
    set(215, 101, 1000.5);
    set(216, 101, 0.001);
    crate.outputs[1].loadPower = 3;
    crate.computePowerForAllChannels();
    EXPECT_EQ(low().loadPower, 10.0);
    EXPECT_EQ(low().terminalPower, 10.5);
    EXPECT_TRUE(std::isnan(high().loadPower));
    EXPECT_DOUBLE_EQ(high().terminalPower, 1.0005);
    EXPECT_EQ(crate.outputs[1].loadPower, 3);

    crate.snmpTree.children[1].children[3].children[2].children[1].children[7].children.erase(1);
    crate.invalidateSnmpTreeIndex();
    set(214, 1, 6.0);
    crate.computePowerForAllChannels();
    EXPECT_EQ(low().loadPower, 10.0);
}

// Corrections: tiny high-voltage currents become 0; outputs of low-voltage modules that are
// off read 0 and no power.
TEST_F(SnmpCrateValues, CorrectionsOfMeasuredValues)
{
    for (auto [value, corrected] : {std::pair{5e-16, 0.0}, std::pair{-5e-16, 0.0},
                                    std::pair{2e-15, 2e-15}, std::pair{0.001, 0.001}}) {
        set(216, 101, value);
        crate.adjustImeas();
        EXPECT_EQ(get(216, 101), corrected) << value;
    }
    set(214, 1, 5.0);
    set(215, 1, 5.25);
    set(216, 1, 2.0);
    set(214, 2, 5.0);
    set(216, 2, 2.0);
    crate.outputs[1].flagOn = true;
    low().loadPower = low().terminalPower = 4;
    crate.adjustImeas();
    EXPECT_EQ(get(216, 1), 0.0);
    EXPECT_EQ(low().loadPower, 0.0);
    EXPECT_EQ(low().terminalPower, 0.0);
    EXPECT_EQ(get(216, 2), 2.0);
    crate.adjustVterm();
    crate.adjustVsense();
    EXPECT_EQ(get(215, 1), 0.0);
    EXPECT_EQ(get(214, 1), 0.0);
    EXPECT_EQ(get(214, 2), 5.0);
    cDeviceProperty stored;
    ASSERT_TRUE(crate.snmpTree.findVectorImpl(dp::property_type(214), 1, 0, stored));
    EXPECT_EQ(stored.type, 214);  // the node keeps its type and data type
    EXPECT_EQ(stored.dataType, dp::data_float);
}

// Two live-curve steps 0.3 s apart: high-voltage curves get two points, low-voltage and
// crate curves one; integer objects push their value, -30000 none.
TEST_F(SnmpCrateValues, LiveCurvePushRates)
{
    setInteger(217, 1, -30000);
    setInteger(217, 2, 5);
    low().terminalPower = 2.5;
    crate.outputs[1].terminalPower = NAN;
    high().terminalPower = 1.5;
    crate.updateCurveValues();
    clock.advance(300);
    crate.updateCurveValues();

    const std::vector<qv3::cSnmpOutputCurve>& lowCurves = low().curves;
    const std::vector<qv3::cSnmpOutputCurve>& highCurves = high().curves;
    for (const auto& curve : lowCurves)
        EXPECT_EQ(points(curve).size(), 3u) << curve.propertyType;
    for (const auto& curve : highCurves)
        EXPECT_EQ(points(curve).size(), 4u) << curve.propertyType;
    for (const auto& curve : crate.modules[1].curves)
        EXPECT_EQ(points(curve).size(), 4u) << curve.propertyType;
    EXPECT_EQ(points(crate.curvePterm).size(), 3u);

    EXPECT_TRUE(std::isnan(points(lowCurves[3])[2]));        // Temp[0]: -30000
    EXPECT_EQ(points(crate.outputs[1].curves[3])[2], 5.0);   // Temp[1]
    EXPECT_EQ(points(lowCurves[0])[2], double(0.33f));       // Vterm[0]
    EXPECT_EQ(points(lowCurves[4])[2], 2.5);                 // Pterm[0]
    EXPECT_EQ(points(highCurves[2])[3], 1.5);                // Pterm of the HV output
    EXPECT_EQ(points(crate.modules[1].curves[0])[2], 33.0);  // module temperature
    EXPECT_EQ(points(crate.curvePterm)[2], 2.5 + 1.5);       // total of finite powers
    // Eight auxiliary supplies of 1.11 V and 2.2 mA.
    ASSERT_EQ(crate.auxiliaryOids.size(), 16u);
    EXPECT_NEAR(points(crate.curvePaux)[2], 8 * double(1.11f) * double(0.0022f), 1e-12);

    // 0.4 s after the first step nothing is due; at 0.5 s everything is.
    clock.advance(100);
    crate.updateCurveValues();
    EXPECT_EQ(points(highCurves[0]).size(), 4u);
    EXPECT_EQ(points(lowCurves[0]).size(), 3u);
    clock.advance(100);
    crate.updateCurveValues();
    EXPECT_EQ(points(highCurves[0]).size(), 5u);
    EXPECT_EQ(points(lowCurves[0]).size(), 4u);
    EXPECT_EQ(points(crate.curvePterm).size(), 4u);
}

// While the crate has not answered every curve gets NaN and the crate total is 0; flat
// crate curves keep two points.
TEST_F(SnmpCrateValues, SilentCrateAndFlatTotals)
{
    crate.flagConnected = false;
    low().terminalPower = 2.5;
    for (int step = 0; step < 4; ++step) {
        crate.updateCurveValues();
        clock.advance(500);
    }
    for (const auto& output : crate.outputs) {
        for (const auto& curve : output.curves) {
            const std::vector<double> values = points(curve);
            ASSERT_EQ(values.size(), 6u);
            EXPECT_TRUE(std::isnan(values.back()));
        }
    }
    const std::vector<double> total = points(crate.curvePterm);
    ASSERT_EQ(total.size(), 4u);  // gap, then 0 four times reduced to two points
    EXPECT_EQ(total[2], 0.0);
    EXPECT_EQ(total[3], 0.0);
    // Without a live-data owner the step does nothing.
    cSnmpTesmarCrate bare(nullptr, nullptr);
    bare.updateCurveValues();
    EXPECT_EQ(bare.timeLastCurvePush, -1e300);
}

// The curves of a row: an output row gives that output's curves whatever its type; other
// rows by their type.
TEST_F(SnmpCrateValues, CurvesOfRows)
{
    auto curves = [this](int type, int module, int channel) {
        cDeviceProperty row{dp::property_type(type)};
        row.moduleIndex = module;
        row.channelIndex = channel;
        std::vector<vcu::cCurveDefinition> found(3);
        crate.deviceVirtualGetAssociatedCurves(row, found);
        std::vector<int> types;
        for (const auto& curve : found)
            types.push_back(curve.propertyType);
        return types;
    };
    using list = std::vector<int>;
    EXPECT_EQ(curves(84, -1, 101), (list{84}));
    EXPECT_EQ(curves(41, -1, 2), (list{85, 86, 87, 88, 89}));
    EXPECT_EQ(curves(90, -1, 2), (list{}));  // the output's curves, none of them a crate total
    EXPECT_EQ(curves(29, -1, -1), (list{85, 86, 87, 88, 89, 85, 86, 87, 88, 89, 84, 87, 89}));
    EXPECT_EQ(curves(38, 1, -1), (list{84, 87, 89}));
    EXPECT_EQ(curves(77, 0, -1), (list{85, 86, 85, 86}));
    EXPECT_EQ(curves(78, 0, -1), (list{85, 85}));
    EXPECT_EQ(curves(79, 0, -1), (list{86, 86}));
    EXPECT_EQ(curves(80, 1, -1), (list{87}));
    EXPECT_EQ(curves(81, 0, -1), (list{89, 89}));
    EXPECT_EQ(curves(82, 0, -1), (list{88, 88}));
    EXPECT_EQ(curves(38, 5, -1), (list{}));
    EXPECT_EQ(curves(70, 1, -1), (list{70}));
    EXPECT_EQ(curves(72, 1, -1), (list{72}));
    EXPECT_EQ(curves(76, 1, -1), (list{70, 72, 71, 89}));
    EXPECT_EQ(curves(83, -1, -1), (list{90, 91}));
    EXPECT_EQ(curves(90, -1, -1), (list{90}));
    EXPECT_EQ(curves(91, -1, -1), (list{91}));
    EXPECT_EQ(curves(41, -1, 55), (list{}));
}

// Curve rows of the data trees for one output and for a module's outputs.
TEST_F(SnmpCrateValues, CurveRows)
{
    cDeviceProperty parent{dp::type_module};
    parent.deviceId = 11;
    parent.moduleIndex = 0;
    parent.channelIndex = 4;
    parent.leadingIndex = 2;
    std::vector<cDeviceProperty> rows;
    const qv3::cDataTreeOptions options;
    EXPECT_TRUE(crate.addCurveToChannel(parent, rows, options, 2, dp::property_type(718),
                                        dp::property_type(86), 1));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].type, 86);
    EXPECT_EQ(rows[0].name, "Vmeas[1]");
    EXPECT_EQ(rows[0].channelIndex, 2);
    EXPECT_EQ(rows[0].moduleIndex, 0);
    EXPECT_EQ(rows[0].deviceId, 11);
    EXPECT_EQ(rows[0].integerValue, crate.outputs[1].curves[1].variableIndex);
    EXPECT_EQ(rows[0].status, 23);
    EXPECT_FALSE(crate.addCurveToChannel(parent, rows, options, 101, dp::property_type(718),
                                         dp::property_type(86), 0));
    EXPECT_FALSE(crate.addCurveToChannel(parent, rows, options, 7, dp::property_type(719),
                                         dp::property_type(87), 0));
    EXPECT_EQ(rows.size(), 1u);

    EXPECT_TRUE(crate.addCurveToSlot(parent, rows, options, crate.modules[0],
                                     dp::property_type(719), dp::property_type(80)));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].name, "Imeas[0-1]");
    EXPECT_EQ(rows[1].channelIndex, 4);
    EXPECT_EQ(rows[1].leadingIndex, 2);
    EXPECT_EQ(rows[1].dataType, dp::data_none);
    parent.moduleIndex = 1;
    EXPECT_FALSE(crate.addCurveToSlot(parent, rows, options, crate.modules[1],
                                      dp::property_type(720), dp::property_type(82)));
    EXPECT_EQ(rows.size(), 2u);
}

// The emulation tick moves the counters and measured values within their ranges.
TEST_F(SnmpCrateValues, EmulationTick)
{
    crate.snmpTree.insert(dp::type_integer_value, {1, 6, 3, 0}, 41);
    cDeviceProperty upTime(dp::type_system_up_time);
    upTime.dataType = dp::data_time_ticks;
    upTime.integerValue = 1000;
    bool created = false;
    bool changed = false;
    crate.systemTree.insert(0, {3, 0}, upTime, created, changed);
    crate.completeSnmpTree();
    const unsigned values = crate.crateValueUpdateIndex;
    crate.deviceVirtualUpdateTimerEvent();
    EXPECT_EQ(crate.crateValueUpdateIndex, values + 1);
    cDeviceProperty found;
    ASSERT_TRUE(crate.snmpTree.find(dp::property_type(437), found));
    EXPECT_EQ(found.integerValue, 42);
    ASSERT_TRUE(crate.systemTree.find(dp::type_system_up_time, found));
    EXPECT_EQ(found.integerValue, 1101);
    const double temperature = get(367, 2);
    EXPECT_TRUE(temperature >= 30 && temperature < 40) << temperature;
    EXPECT_EQ(get(367, 1), 0.0);
    const double voltage = get(215, 101);
    EXPECT_TRUE(voltage >= 0 && voltage < 6000) << voltage;
    const double current = get(216, 101);
    EXPECT_TRUE(current >= 0 && current < 1e-9) << current;
    cDeviceProperty channelTemperature;
    ASSERT_TRUE(crate.snmpTree.findVectorImpl(dp::property_type(217), 1, 0, channelTemperature));
    EXPECT_TRUE(channelTemperature.integerValue >= 30 && channelTemperature.integerValue < 40);
    EXPECT_EQ(points(low().curves[0]).size(), 3u);
}

}  // namespace snmp_crate_values_test
