// Module collections: property sets of the module kinds with their emulated starting
// values, value creation and reading, read-plan slots, output-mode texts, curve names,
// live-data curves and deep copies.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/threads/qv_scoped_lock.h"
#include "control/records/device_property_collection.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/live_data/vcu_curve_data.h"

namespace device_property_collection_test
{

using qv3::cDeviceProperty;
using qv3::cDevicePropertyCollection;
using qv3::cQvWpDataSection;
using qv3::cVcuCurveData;
using qv3::deviceProperty::property_type;

namespace
{

const double notANumber = std::numeric_limits<double>::quiet_NaN();

property_type pt(int type)
{
    return property_type(type);
}

int integerOf(const cDevicePropertyCollection& collection, int type)
{
    int value = -12345;
    EXPECT_TRUE(collection.getPropertyValueAsInteger(pt(type), value)) << type;
    return value;
}

double realOf(const cDevicePropertyCollection& collection, int type)
{
    const cDeviceProperty* property = collection.findProperty(pt(type));
    EXPECT_NE(property, nullptr) << type;
    return property ? property->doubleValue : -12345.0;
}

std::string textOf(const cDevicePropertyCollection& collection, int type)
{
    std::string text = "unset";
    EXPECT_TRUE(collection.getPropertyValueAsString(pt(type), text)) << type;
    return text;
}

}  // namespace

// initModule: module kind, channel count, firmware text and a sample of starting values
// per interface type; without the emulated flag the same set holds 0, NaN and "".
TEST(DevicePropertyCollection, InitModuleByInterfaceType)
{
    struct cCase
    {
        int interfaceType;
        int kind;
        unsigned channels;
        const char* firmware;
    };
    const cCase cases[] = {
        {304, 400, 16, "Q17W4"}, {306, 400, 16, "Q17W4"}, {403, 403, 16, "KM7"},
        {46, 46, 4, "Q23V4"},    {49, 46, 4, "Q23V4"},    {404, 400, 16, "Q17W4"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.interfaceType);
        cDevicePropertyCollection emulated;
        emulated.initModule(c.interfaceType, true);
        EXPECT_EQ(emulated.moduleKind, c.kind);
        ASSERT_EQ(emulated.channels.size(), c.channels);
        EXPECT_EQ(textOf(emulated, 567), c.firmware);
        EXPECT_EQ(textOf(emulated, 568).size(), 15u);
        EXPECT_EQ(integerOf(emulated, 359), 0x7709);
        EXPECT_EQ(integerOf(emulated, 551), 0x1800);
        EXPECT_EQ(integerOf(emulated, 564), 1105200623);
        EXPECT_EQ(integerOf(emulated, 565), 0x00060506);
        EXPECT_EQ(realOf(emulated, 556), double(35.005f));
        EXPECT_EQ(emulated.findProperty(pt(362)), nullptr);  // no starting value
        EXPECT_EQ(emulated.findProperty(pt(700)), nullptr);  // address: not in the set
        for (const cDevicePropertyCollection& channel : emulated.channels) {
            EXPECT_EQ(integerOf(channel, 212), 152);
            EXPECT_EQ(integerOf(channel, 620), 4);
            EXPECT_EQ(realOf(channel, 221), 100.0);
            EXPECT_EQ(realOf(channel, 223), double(1e-8f));
            EXPECT_EQ(realOf(channel, 214), 1900.0);
            EXPECT_EQ(channel.findProperty(pt(616)), nullptr);
        }
        const cDevicePropertyCollection& first = emulated.channels.front();
        if (c.kind == 46) {
            EXPECT_EQ(integerOf(first, 623), 0);
            EXPECT_EQ(integerOf(first, 624), 1);
            EXPECT_EQ(realOf(first, 634), 6000.0);
            EXPECT_EQ(realOf(first, 650), double(0.002f));
        } else {
            EXPECT_EQ(first.findProperty(pt(623)), nullptr);
            EXPECT_EQ(first.findProperty(pt(632)), nullptr);
        }

        cDevicePropertyCollection plain;
        plain.initModule(c.interfaceType, false);
        EXPECT_EQ(plain.moduleKind, c.kind);
        EXPECT_TRUE(plain.channels.empty());
        EXPECT_EQ(plain.properties.size(), emulated.properties.size());
        EXPECT_EQ(integerOf(plain, 359), 0);
        EXPECT_EQ(textOf(plain, 567), "");
        EXPECT_TRUE(std::isnan(realOf(plain, 556)));
        EXPECT_TRUE(std::isnan(realOf(plain, 357)));
    }
}

// A module defined anew keeps what lies outside its set (its address), loses its
// channels and starts its read plan again.
TEST(DevicePropertyCollection, InitModuleAgainResetsSetAndPlan)
{
    cDevicePropertyCollection module;
    module.initModule(304, true);
    module.insertProperty(cDeviceProperty(pt(700), 7));
    ASSERT_TRUE(module.createPropertyIntegerValue(pt(359), 1));
    module.setPropertyIsAvailable(63, false);
    module.planPosition = 5;
    module.pendingPlanEntries.push_back(3);
    module.measurementPollIntervalMs = 250;
    module.channelCounter = 2;

    module.initModule(304, false);
    EXPECT_TRUE(module.channels.empty());
    EXPECT_EQ(integerOf(module, 700), 7);
    EXPECT_EQ(integerOf(module, 359), 0);
    EXPECT_TRUE(module.slotFailureCounts.empty());
    EXPECT_EQ(module.planPosition, 0u);
    EXPECT_TRUE(module.pendingPlanEntries.empty());
    EXPECT_EQ(module.measurementPollIntervalMs, 150u);
    EXPECT_EQ(module.channelCounter, 0u);
}

TEST(DevicePropertyCollection, NewCollection)
{
    const cDevicePropertyCollection module;
    EXPECT_EQ(module.moduleKind, 10);
    EXPECT_TRUE(module.properties.empty());
    EXPECT_TRUE(module.channels.empty());
    EXPECT_EQ(module.outstandingRequests, 0u);
    EXPECT_EQ(module.lastCommand, 0u);
    EXPECT_EQ(module.measurementPollIntervalMs, 150u);
    EXPECT_FALSE(module.checkIsMcsModule());
}

// insertProperty takes unit and writable flag from the type and replaces a property of
// the same type.
TEST(DevicePropertyCollection, InsertPropertySetsUnitAndReplaces)
{
    cDevicePropertyCollection module;
    cDeviceProperty measured(pt(216), 1e-6);
    measured.flagWritable = true;
    module.insertProperty(measured);
    const cDeviceProperty* stored = module.findProperty(pt(216));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->unit, qv3::deviceProperty::unit_mA);
    EXPECT_FALSE(stored->flagWritable);  // measured values are read-only

    module.insertProperty(cDeviceProperty(pt(216), 2e-6));
    EXPECT_EQ(module.properties.size(), 1u);
    EXPECT_EQ(realOf(module, 216), 2e-6);
}

// Integer values: created when absent, stored when different, refused when equal or
// when the held value is not integral.
TEST(DevicePropertyCollection, CreatePropertyIntegerValue)
{
    cDevicePropertyCollection module;
    EXPECT_TRUE(module.createPropertyIntegerValue(pt(564), 7));
    EXPECT_EQ(module.findProperty(pt(564))->dataType, qv3::deviceProperty::data_int);
    EXPECT_FALSE(module.createPropertyIntegerValue(pt(564), 7));
    EXPECT_TRUE(module.createPropertyIntegerValue(pt(564), 8));
    EXPECT_EQ(integerOf(module, 564), 8);
    EXPECT_TRUE(module.createPropertyIntegerValue(pt(564), -1));
    EXPECT_EQ(module.findProperty(pt(564))->integerValue, -1);  // sign-extended

    module.insertProperty(cDeviceProperty(pt(221), 5.0));
    EXPECT_FALSE(module.createPropertyIntegerValue(pt(221), 3));
    EXPECT_EQ(realOf(module, 221), 5.0);

    module.insertProperty(cDeviceProperty(pt(567), "Q17W4"));
    EXPECT_FALSE(module.createPropertyIntegerValue(pt(567), 3));
}

// Real values: equal is no change, a different or NaN value (stored or given) is.
TEST(DevicePropertyCollection, CreatePropertyDoubleValue)
{
    struct cCase
    {
        double stored;
        double written;
        bool changed;
    };
    const cCase cases[] = {
        {1.5, 1.5, false},
        {1.5, 2.5, true},
        {1.5, notANumber, true},
        {notANumber, 1.5, true},
        {notANumber, notANumber, true},
        {0.0, -0.0, false},
    };
    for (const cCase& c : cases) {
        cDevicePropertyCollection module;
        ASSERT_TRUE(module.createPropertyDoubleValue(pt(221), c.stored));
        EXPECT_EQ(module.findProperty(pt(221))->dataType, qv3::deviceProperty::data_double);
        EXPECT_EQ(module.createPropertyDoubleValue(pt(221), c.written), c.changed)
            << c.stored << " -> " << c.written;
        const double now = realOf(module, 221);
        EXPECT_TRUE(now == c.written || (std::isnan(now) && std::isnan(c.written)));
    }
    // An integral property becomes real.
    cDevicePropertyCollection module;
    module.insertProperty(cDeviceProperty(pt(221), 3));
    EXPECT_TRUE(module.createPropertyDoubleValue(pt(221), 3.0));
    EXPECT_EQ(module.findProperty(pt(221))->dataType, qv3::deviceProperty::data_double);
}

TEST(DevicePropertyCollection, CreatePropertyStringValue)
{
    cDevicePropertyCollection module;
    EXPECT_TRUE(module.createPropertyStringValue(pt(567), "Q17W4"));
    EXPECT_FALSE(module.createPropertyStringValue(pt(567), "Q17W4"));
    EXPECT_TRUE(module.createPropertyStringValue(pt(567), "Q25V4"));
    EXPECT_EQ(textOf(module, 567), "Q25V4");
    module.insertProperty(cDeviceProperty(pt(568), 5));
    EXPECT_TRUE(module.createPropertyStringValue(pt(568), "5"));
    EXPECT_EQ(module.findProperty(pt(568))->dataType, qv3::deviceProperty::data_text);
}

// Sub-properties go to the channel of that index; an index not below the channel count
// (the last one plus one, -1 as unsigned) changes nothing.
TEST(DevicePropertyCollection, SubPropertiesByChannelIndex)
{
    cDevicePropertyCollection module;
    module.initModule(46, true);  // 4 channels
    EXPECT_TRUE(module.createSubPropertyIntegerValue(3, pt(623), 5));
    EXPECT_EQ(integerOf(module.channels[3], 623), 5);
    EXPECT_FALSE(module.createSubPropertyIntegerValue(3, pt(623), 5));
    EXPECT_TRUE(module.createSubPropertyDoubleValue(0, pt(221), 12.5));
    EXPECT_EQ(realOf(module.channels[0], 221), 12.5);
    EXPECT_EQ(realOf(module.channels[1], 221), 100.0);
    for (unsigned index : {4u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(module.createSubPropertyIntegerValue(index, pt(623), 9));
        EXPECT_FALSE(module.createSubPropertyDoubleValue(index, pt(221), 9.0));
    }
    EXPECT_EQ(module.channels.size(), 4u);
}

// Reading values: integers (a bit field gives its field, a flag its word), floats,
// texts; absent or unsuitable values answer false.
TEST(DevicePropertyCollection, ReadValues)
{
    cDevicePropertyCollection module;
    cDeviceProperty field(pt(323));
    field.dataType = qv3::deviceProperty::data_two_bits_uint;
    field.bitIndex = 2;
    field.integerValue = 0b1101;
    module.insertProperty(field);
    cDeviceProperty flag(pt(270));
    flag.dataType = qv3::deviceProperty::data_flag_uint64;
    flag.bitIndex = 3;
    flag.integerValue = 0x10008;
    module.insertProperty(flag);
    module.insertProperty(cDeviceProperty(pt(221), 1.25));
    module.insertProperty(cDeviceProperty(pt(564), 42));
    module.insertProperty(cDeviceProperty(pt(567), "Q23V4"));

    EXPECT_EQ(integerOf(module, 323), 3);
    EXPECT_EQ(integerOf(module, 270), 0x10008);
    int integer = 0;
    EXPECT_FALSE(module.getPropertyValueAsInteger(pt(221), integer));
    EXPECT_FALSE(module.getPropertyValueAsInteger(pt(567), integer));
    EXPECT_FALSE(module.getPropertyValueAsInteger(pt(699), integer));

    float real = 0.0f;
    EXPECT_TRUE(module.getPropertyValueAsFloat(pt(221), real));
    EXPECT_EQ(real, 1.25f);
    EXPECT_TRUE(module.getPropertyValueAsFloat(pt(564), real));
    EXPECT_EQ(real, 42.0f);
    EXPECT_FALSE(module.getPropertyValueAsFloat(pt(567), real));
    EXPECT_FALSE(module.getPropertyValueAsFloat(pt(556), real));

    EXPECT_EQ(textOf(module, 567), "Q23V4");
    EXPECT_EQ(textOf(module, 564), "42");
    std::string text = "kept";
    EXPECT_FALSE(module.getPropertyValueAsString(pt(568), text));
    EXPECT_EQ(text, "kept");
}

// A slot switched off grows the counters to reach it and holds 1000; switching it on
// again resets it to 0, and switching on a slot without a counter adds none.
TEST(DevicePropertyCollection, SetPropertyIsAvailable)
{
    cDevicePropertyCollection module;
    module.setPropertyIsAvailable(5, true);
    EXPECT_TRUE(module.slotFailureCounts.empty());
    module.setPropertyIsAvailable(63, false);
    ASSERT_EQ(module.slotFailureCounts.size(), 64u);
    EXPECT_EQ(module.slotFailureCounts[63], 1000u);
    EXPECT_EQ(module.slotFailureCounts[62], 0u);
    module.setPropertyIsAvailable(2, false);
    EXPECT_EQ(module.slotFailureCounts.size(), 64u);
    EXPECT_EQ(module.slotFailureCounts[2], 1000u);
    module.setPropertyIsAvailable(63, true);
    EXPECT_EQ(module.slotFailureCounts[63], 0u);
    EXPECT_EQ(module.slotFailureCounts[2], 1000u);
}

TEST(DevicePropertyCollection, CommandSetByKind)
{
    struct cCase
    {
        int kind;
        bool mcs;
    };
    for (const cCase& c : {cCase{403, true}, cCase{404, true}, cCase{400, false}, cCase{46, false},
                           cCase{10, false}}) {
        cDevicePropertyCollection module;
        module.moduleKind = c.kind;
        EXPECT_EQ(module.checkIsMcsModule(), c.mcs) << c.kind;
    }
}

// Output modes show their voltage and current; a mode without values has no text.
TEST(DevicePropertyCollection, OutputModeTexts)
{
    cDevicePropertyCollection module;
    module.initModule(46, true);
    const cDevicePropertyCollection& channel = module.channels[0];
    EXPECT_EQ(channel.convertOutputModeToString(0), "2000 V / 4 mA");
    EXPECT_EQ(channel.convertOutputModeToString(2), "6000 V / 2 mA");
    EXPECT_EQ(channel.convertOutputModeToString(3), "");
    EXPECT_EQ(channel.convertOutputModeToString(16), "");
    cDevicePropertyCollection voltageOnly;
    voltageOnly.insertProperty(cDeviceProperty(pt(647), 500.0));
    EXPECT_EQ(voltageOnly.convertOutputModeToString(15), "500 V");
}

TEST(DevicePropertyCollection, CurveNames)
{
    struct cCase
    {
        int kind;
        unsigned first;
        unsigned last;
        const char* name;
    };
    const cCase cases[] = {
        {716, 0, 3, "Vmeas[0-3]"},  {717, 2, 2, "Vterm[2]"},   {718, 1, 0, "Vmeas[1]"},
        {719, 4, 5, "Imeas[4-5]"},  {720, 7, 7, "Temp[7]"},    {721, 0, 15, "Pterm[0-15]"},
        {708, 3, 9, "Temp"},        {709, 0, 0, "5V Supply"},  {710, 0, 0, "24V Supply"},
        {711, 0, 0, "-24V Supply"}, {712, 0, 0, "15V Supply"}, {714, 0, 0, "-5V Supply"},
        {722, 0, 0, "Pterm"},       {723, 0, 0, "Paux"},       {713, 0, 0, "curve"},
        {715, 0, 0, "curve"},       {999, 0, 0, "curve"},      {0, 0, 0, "curve"},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(cDevicePropertyCollection::getCurveName(c.kind, c.first, c.last), c.name)
            << c.kind;
}

// Summary states of a module's channels, from each channel's status word.
TEST(DevicePropertyCollection, ChannelSummaryStates)
{
    struct cCase
    {
        int status;  // -1: no status word
        double vmeas;
        double vset;
        bool allOff;
        bool rampingDown;
    };
    const cCase cases[] = {
        {-1, 0, 0, true, false},       {0, 0, 0, true, false},      {8, 100, 100, false, false},
        {16, 50, 100, true, true},     {24, 150, 100, false, true}, {24, 50, 100, false, false},
        {24, -150, -100, false, true},
    };
    for (const cCase& c : cases) {
        cDevicePropertyCollection module;
        module.channels.resize(2);
        cDevicePropertyCollection& channel = module.channels[1];
        if (c.status >= 0)
            channel.insertProperty(cDeviceProperty(pt(212), c.status));
        channel.insertProperty(cDeviceProperty(pt(214), c.vmeas));
        channel.insertProperty(cDeviceProperty(pt(221), c.vset));
        EXPECT_EQ(module.checkAllChannelsSwitchedOff(), c.allOff) << c.status;
        EXPECT_EQ(module.checkSomeChannelsRampingDown(), c.rampingDown) << c.status;
    }
}

// Live curves of a module: one section per module with own x columns, module and
// channel curves, created again by name; closing drops every definition.
TEST(DevicePropertyCollection, ModuleCurves)
{
    cVcuCurveData owner;
    cDevicePropertyCollection module;
    module.initModule(46, true);
    EXPECT_FALSE(module.createModuleCurves(nullptr, 0));
    EXPECT_EQ(module.curveSection, nullptr);

    module.insertProperty(cDeviceProperty(pt(700), 9));
    EXPECT_EQ(module.getCurveSectionName(2), "Module 9 - 1105200623");
    ASSERT_TRUE(module.createModuleCurves(&owner, 2));
    cQvWpDataSection* section = module.curveSection;
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->name, "Module 9 - 1105200623");
    EXPECT_TRUE(section->flagOwnXBuffers);
    ASSERT_EQ(module.curves.size(), 3u);
    EXPECT_EQ(module.curves[0].propertyType, pt(556));
    EXPECT_EQ(module.curves[1].propertyType, pt(558));
    EXPECT_EQ(module.curves[2].propertyType, pt(559));
    ASSERT_EQ(module.channels[3].curves.size(), 2u);
    const vcu::cCurveDefinition& imeas = module.channels[3].curves[1];
    EXPECT_EQ(imeas.propertyType, pt(216));
    EXPECT_EQ(imeas.section, section);
    {
        qv3::cQvScopedLock lock(section->mutex());
        EXPECT_EQ(section->getNumberOfVariables(), 3u + 4u * 2u);
        const auto& variable = section->variables()[unsigned(imeas.variableIndex)];
        EXPECT_EQ(variable.name, "Imeas[3]");
        EXPECT_EQ(variable.xUnit, qv_wp_unit_time_stamp);
        EXPECT_EQ(variable.yUnit, qv_wp_unit_ampere);
        EXPECT_EQ(variable.yData.ringSize(), cVcuCurveData::liveBufferSize);
        EXPECT_EQ(section->variables()[unsigned(module.curves[0].variableIndex)].name, "Temp");
    }

    // Created again: the same section and variables, no duplicate definitions.
    ASSERT_TRUE(module.createModuleCurves(&owner, 2));
    EXPECT_EQ(module.curveSection, section);
    EXPECT_EQ(module.curves.size(), 3u);
    EXPECT_EQ(module.channels[3].curves.size(), 2u);
    EXPECT_EQ(module.channels[3].curves[1].variableIndex, imeas.variableIndex);

    module.closeModuleCurves();
    EXPECT_EQ(module.curveSection, nullptr);
    EXPECT_TRUE(module.curves.empty());
    EXPECT_TRUE(module.channels[3].curves.empty());
    EXPECT_TRUE(section->flagClosed);
}

TEST(DevicePropertyCollection, CurveSectionNameWithoutAddressOrSerial)
{
    cDevicePropertyCollection module;
    EXPECT_EQ(module.getCurveSectionName(4), "Module 4");
    module.insertProperty(cDeviceProperty(pt(564), 0));
    EXPECT_EQ(module.getCurveSectionName(4), "Module 4");
}

// A copied module with channels and curves is independent of the original.
TEST(DevicePropertyCollection, DeepCopy)
{
    cVcuCurveData owner;
    cDevicePropertyCollection original;
    original.initModule(304, true);
    original.setPropertyIsAvailable(3, false);
    ASSERT_TRUE(original.createModuleCurves(&owner, 0));

    cDevicePropertyCollection copy(original);
    ASSERT_EQ(copy.channels.size(), 16u);
    EXPECT_EQ(copy.channels[5].curves.size(), 2u);
    EXPECT_EQ(copy.curves.size(), 3u);
    EXPECT_EQ(copy.curveSection, original.curveSection);

    ASSERT_TRUE(copy.createSubPropertyDoubleValue(5, pt(221), 7.0));
    ASSERT_TRUE(copy.createPropertyIntegerValue(pt(359), 1));
    copy.channels[5].curves.clear();
    copy.curves.pop_back();
    copy.channels.pop_back();
    copy.setPropertyIsAvailable(3, true);

    EXPECT_EQ(realOf(original.channels[5], 221), 100.0);
    EXPECT_EQ(integerOf(original, 359), 0x7709);
    EXPECT_EQ(original.channels[5].curves.size(), 2u);
    EXPECT_EQ(original.curves.size(), 3u);
    EXPECT_EQ(original.channels.size(), 16u);
    EXPECT_EQ(original.slotFailureCounts[3], 1000u);

    cDevicePropertyCollection assigned;
    assigned = original;
    original.channels.clear();
    EXPECT_EQ(assigned.channels.size(), 16u);
    original.closeModuleCurves();
}

}  // namespace device_property_collection_test
