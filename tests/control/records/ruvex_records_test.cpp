// Channel and module records of the serial power-supply modules: starting values,
// channel status, enumeration texts, writes and reads by property type, live-data points,
// rows for the pages and the module summary status.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "control/live_data/qv_wp_data_section.h"
#include "control/records/ruvex_channel.h"
#include "control/records/ruvex_module.h"
#include "control/live_data/vcu_curve_data.h"

namespace ruvex_records_test
{

using qv3::cDataTreeOptions;
using qv3::cDeviceProperty;
using qv3::cRuvexChannel;
using qv3::cRuvexCommon;
using qv3::cRuvexModule;
using qv3::deviceProperty::property_type;

namespace
{

const double notANumber = std::numeric_limits<double>::quiet_NaN();

property_type pt(int type)
{
    return property_type(type);
}

cDeviceProperty channelItem(int channel)
{
    cDeviceProperty item(pt(41));
    item.deviceId = 3;
    item.moduleIndex = 0;
    item.channelIndex = channel;
    return item;
}

std::vector<int> typesOf(const std::vector<cDeviceProperty>& rows)
{
    std::vector<int> types;
    for (const cDeviceProperty& row : rows)
        types.push_back(row.type);
    return types;
}

}  // namespace

TEST(RuvexRecords, NewRecords)
{
    const cRuvexChannel channel;
    EXPECT_EQ(channel.interfaceType, 10);
    EXPECT_EQ(
        channel.statusWord | channel.controlWord | channel.eventStatusWord | channel.eventMask, 0u);
    for (double value :
         {channel.nominalVoltage, channel.nominalCurrent, channel.setVoltage,
          channel.measuredVoltage, channel.measuredCurrent, channel.setCurrent,
          channel.voltageBound, channel.currentBound, channel.voltageRampSpeed,
          channel.currentRampSpeed, channel.vctCoefficient, channel.channelTemperature})
        EXPECT_TRUE(std::isnan(value));
    EXPECT_EQ(channel.tripTime | channel.tripAction | channel.externalInhibitAction, 0);
    EXPECT_TRUE(channel.curves.empty());

    const cRuvexModule module;
    EXPECT_EQ(module.interfaceType, 10);
    for (double value : {module.temperature, module.supply5V, module.supply24V,
                         module.voltageRampSpeed, module.currentRampSpeed, module.nominalVoltage})
        EXPECT_TRUE(std::isnan(value));
    EXPECT_EQ(module.averaging, 0u);
}

// The channel status from the status word, first match wins.
TEST(RuvexRecords, ChannelStatus)
{
    struct cCase
    {
        unsigned word;
        double measured;
        double set;
        bool loggedOn;
        int status;
    };
    const cCase cases[] = {
        {4096, 0, 0, false, 1},
        {0, 0, 0, true, 2},
        {4096, 0, 0, true, 12},
        {4 | 4096, 0, 0, true, 12},
        {4 | 32, 0, 0, true, 18},
        {32 | 8192, 0, 0, true, 6},
        {8192 | 1024, 0, 0, true, 11},
        {1024, 0, 0, true, 14},
        {2048, 0, 0, true, 14},
        {16384 | 16, 0, 0, true, 14},
        {32768, 0, 0, true, 14},
        {16, 110, 100, true, 5},
        {16, 90, 100, true, 4},
        {16, 100, 100, true, 4},
        {16 | 128, notANumber, 1, true, 4},
        {128 | 64, 0, 0, true, 22},
        {64 | 8, 0, 0, true, 21},
        {8, 0, 0, true, 3},
        {1 | 2 | 256 | 512, 0, 0, true, 2},
    };
    for (const cCase& c : cases) {
        cRuvexChannel channel;
        channel.statusWord = c.word;
        channel.measuredVoltage = c.measured;
        channel.setVoltage = c.set;
        EXPECT_EQ(channel.getChannelStatus(c.loggedOn), c.status) << c.word;
    }
}

// Enumeration texts, and one selectable mark per text.
TEST(RuvexRecords, EnumValues)
{
    struct cCase
    {
        int type;
        int module;
        std::vector<std::string> texts;
        std::vector<bool> marks;
    };
    const std::vector<std::string> failure = {"Ignore failure", "Switch off channel",
                                              "Switch off all channels of the same group",
                                              "Switch off LV channels of entire crate"};
    const std::vector<std::string> ramp = {"Ignore failure", "Ramp down channel",
                                           "Switch off channel without ramp",
                                           "Switch off entire module without ramp"};
    const std::vector<cCase> cases = {
        {249,
         -1,
         {"Fast (short cable)", "Moderate (medium length cable)", "Slow (long cable)"},
         {true, true, true}},
        {254, -1, failure, {true, true, true, true}},
        {262, -1, failure, {true, true, true, true}},
        {256, -1, failure, {false, true, true, true}},
        {260, -1, failure, {false, true, true, true}},
        {258, -1, ramp, {true, true, true, true}},
        {261, -1, ramp, {true, true, true, true}},
        {263, -1, {"Ramp down at switch off", "No ramp at switch off"}, {true, true}},
        {264,
         -1,
         {"Fast (short cable)", "Moderate (medium length cable)", "Unused", "Slow (long cable)"},
         {true, true, false, true}},
        {265, -1, {"External sense", "Internal sense"}, {true, true}},
        {266, -1, {"External inhibit disabled", "External inhibit enabled"}, {true, true}},
        {267, -1, {"Global inhibit enabled", "Global inhibit ignored"}, {true, true}},
        {268, -1, {"Auto power on disabled", "Auto power on enabled"}, {true, true}},
        {614,
         3,
         {"Switch channels off for entrire module", "Switch channels on for entrire module"},
         {true, true}},
        {614,
         9999,
         {"Switch channels off for entrire module", "Switch channels on for entrire module"},
         {true, true}},
        {614,
         10000,
         {"Switch channels off for entrire crate", "Switch channels on for entrire crate"},
         {true, true}},
        {614,
         -1,
         {"Switch channels off for entrire crate", "Switch channels on for entrire crate"},
         {true, true}},
        {620, -1, {}, {}},
        {221, -1, {}, {}},
    };
    for (const cCase& c : cases) {
        cDeviceProperty property(pt(c.type));
        property.moduleIndex = c.module;
        std::vector<std::string> texts = {"before"};
        std::vector<bool> marks = {false};
        cRuvexCommon::getEnumValues(property, texts, marks);
        std::vector<std::string> expectedTexts = {"before"};
        expectedTexts.insert(expectedTexts.end(), c.texts.begin(), c.texts.end());
        std::vector<bool> expectedMarks = {false};
        expectedMarks.insert(expectedMarks.end(), c.marks.begin(), c.marks.end());
        EXPECT_EQ(texts, expectedTexts) << c.type << "/" << c.module;
        EXPECT_EQ(marks, expectedMarks) << c.type << "/" << c.module;
    }
}

// A channel write stores into the field of its type, sets `changed` only for a different
// value (NaN always differs) and refuses a type the channel has no field for.
TEST(RuvexRecords, ChannelWriteData)
{
    cRuvexChannel channel;
    bool changed = false;
    EXPECT_TRUE(channel.writeDataImpl(cDeviceProperty(pt(221), 500.0), changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(channel.setVoltage, 500.0);
    changed = false;
    EXPECT_TRUE(channel.writeDataImpl(cDeviceProperty(pt(221), 500.0), changed));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(channel.writeDataImpl(cDeviceProperty(pt(221), 501.0), changed));
    EXPECT_TRUE(changed);
    changed = false;
    EXPECT_TRUE(channel.writeDataImpl(cDeviceProperty(pt(215), notANumber), changed));
    EXPECT_TRUE(changed);  // measured voltage was NaN already

    struct cCase
    {
        cDeviceProperty property;
        double cRuvexChannel::*real;
        std::int32_t cRuvexChannel::*integer;
        double expected;
    };
    const cCase cases[] = {
        {cDeviceProperty(pt(215), 12.0), &cRuvexChannel::measuredVoltage, nullptr, 12.0},
        {cDeviceProperty(pt(216), 3e-6), &cRuvexChannel::measuredCurrent, nullptr, 3e-6},
        {cDeviceProperty(pt(223), 4e-6), &cRuvexChannel::setCurrent, nullptr, 4e-6},
        {cDeviceProperty(pt(230), 2500), &cRuvexChannel::voltageBound, nullptr, 2500.0},
        {cDeviceProperty(pt(231), 1e-3), &cRuvexChannel::currentBound, nullptr, 1e-3},
        {cDeviceProperty(pt(246), 120), nullptr, &cRuvexChannel::tripTime, 120},
        {cDeviceProperty(pt(620), 2), nullptr, &cRuvexChannel::tripAction, 2},
        {cDeviceProperty(pt(261), 3.0), nullptr, &cRuvexChannel::externalInhibitAction, 3},
    };
    for (const cCase& c : cases) {
        changed = false;
        EXPECT_TRUE(channel.writeDataImpl(c.property, changed)) << c.property.type;
        EXPECT_TRUE(changed) << c.property.type;
        if (c.real) {
            EXPECT_EQ(channel.*c.real, c.expected);
        } else {
            EXPECT_EQ(channel.*c.integer, int(c.expected));
        }
    }

    // Foreign types and properties without a value store nothing.
    const cRuvexChannel before = channel;
    for (const cDeviceProperty& property :
         {cDeviceProperty(pt(224), 5.0), cDeviceProperty(pt(628), 5.0),
          cDeviceProperty(pt(556), 5.0), cDeviceProperty(pt(307), 1), cDeviceProperty(pt(221)),
          cDeviceProperty(pt(221), "text")}) {
        changed = false;
        EXPECT_FALSE(channel.writeDataImpl(property, changed)) << property.type;
        EXPECT_FALSE(changed);
    }
    EXPECT_EQ(channel.setVoltage, before.setVoltage);
    EXPECT_TRUE(std::isnan(channel.voltageRampSpeed));
    EXPECT_TRUE(std::isnan(channel.nominalVoltage));
}

// Words are written whole or bit by bit; a flag row carries the word and selects its bit.
TEST(RuvexRecords, ChannelWordsAndBits)
{
    cRuvexChannel channel;
    bool changed = false;
    EXPECT_TRUE(channel.writeDataImpl(cDeviceProperty(pt(212), 0x1008), changed));
    EXPECT_EQ(channel.statusWord, 0x1008u);
    EXPECT_TRUE(changed);

    changed = false;
    EXPECT_TRUE(channel.writeDataImpl(cDeviceProperty(pt(483), 1), changed));  // "On"
    EXPECT_EQ(channel.controlWord, 8u);
    EXPECT_TRUE(changed);
    changed = false;
    EXPECT_TRUE(channel.writeDataImpl(cDeviceProperty(pt(483), 1), changed));
    EXPECT_FALSE(changed);

    // A mask flag row toggled by a page: its word with the bit changed.
    std::vector<cDeviceProperty> rows;
    ASSERT_TRUE(channel.generateChannelEventMask(channelItem(0), rows, cDataTreeOptions()));
    cDeviceProperty inhibitMask = rows[10];
    ASSERT_EQ(inhibitMask.type, pt(522));
    ASSERT_TRUE(inhibitMask.toogleBoolValue());
    EXPECT_TRUE(channel.writeDataImpl(inhibitMask, changed));
    EXPECT_EQ(channel.eventMask, 1u << 12);

    cDeviceProperty cleared(pt(485));  // flag without a bit index: the layout's bit
    cleared.dataType = qv3::deviceProperty::data_flag_uint64;
    cleared.integerValue = 0xFFFF;
    EXPECT_TRUE(channel.writeDataImpl(cleared, changed));
    EXPECT_EQ(channel.controlWord, 8u | 32u);

    // Reading a bit gives the word with the bit index of the layout.
    cDeviceProperty on(pt(269));
    ASSERT_TRUE(channel.updateDataImpl(on, true));
    EXPECT_EQ(on.dataType, qv3::deviceProperty::data_flag_uint64);
    EXPECT_EQ(on.integerValue, 0x1008);
    EXPECT_EQ(on.bitIndex, 3);
    EXPECT_TRUE(on.getBoolValue());
    cDeviceProperty word(pt(520));
    ASSERT_TRUE(channel.updateDataImpl(word, true));
    EXPECT_EQ(word.integerValue, 1 << 12);
}

TEST(RuvexRecords, ChannelUpdateData)
{
    cRuvexChannel channel;
    channel.setVoltage = 250.0;
    channel.measuredCurrent = 2e-6;
    channel.nominalCurrent = 1e-3;
    channel.tripAction = 3;
    channel.statusWord = 8;

    cDeviceProperty vset(pt(221));
    ASSERT_TRUE(channel.updateDataImpl(vset, true));
    EXPECT_EQ(vset.dataType, qv3::deviceProperty::data_double);
    EXPECT_EQ(vset.doubleValue, 250.0);
    EXPECT_EQ(vset.unit, qv3::deviceProperty::unit_V);
    cDeviceProperty imeas(pt(216));
    ASSERT_TRUE(channel.updateDataImpl(imeas, true));
    EXPECT_EQ(imeas.getValueAsString(true, true), "0.002 mA");
    cDeviceProperty inom(pt(629));
    ASSERT_TRUE(channel.updateDataImpl(inom, true));
    EXPECT_EQ(inom.doubleValue, 1e-3);
    cDeviceProperty action(pt(620));
    ASSERT_TRUE(channel.updateDataImpl(action, true));
    EXPECT_EQ(action.dataType, qv3::deviceProperty::data_int);
    EXPECT_EQ(action.integerValue, 3);

    cDeviceProperty status(pt(491));
    ASSERT_TRUE(channel.updateDataImpl(status, true));
    EXPECT_EQ(status.valueText, "Switched On");
    EXPECT_EQ(status.status, 3);
    ASSERT_TRUE(channel.updateDataImpl(status, false));
    EXPECT_EQ(status.valueText, "Connecting");

    cDeviceProperty foreign(pt(556), 1.5);
    EXPECT_FALSE(channel.updateDataImpl(foreign, true));
    EXPECT_EQ(foreign.doubleValue, 1.5);
}

// Points reach only the channel's curves of that property type that have a section.
TEST(RuvexRecords, AppendCurveValue)
{
    qv3::cVcuCurveData owner;
    qv3::cQvWpDataSection* section = owner.plugin.lockAndFindOrPushSection("serial module");
    unsigned vterm = 0;
    unsigned imeas = 0;
    {
        qv3::cQvWpProducerLock lock(owner.plugin);
        vterm = section->findOrPushVariableLocked("Vmeas0", 16);
        imeas = section->findOrPushVariableLocked("Imeas0", 16);
    }
    cRuvexChannel channel;
    vcu::cCurveDefinition curve;
    curve.propertyType = pt(215);
    curve.section = section;
    curve.variableIndex = int(vterm);
    channel.curves.push_back(curve);
    curve.propertyType = pt(216);
    curve.variableIndex = int(imeas);
    channel.curves.push_back(curve);
    curve.section = nullptr;  // a curve without section is skipped
    channel.curves.push_back(curve);

    channel.appendCurveValue(&owner, pt(216), 10.0, 3e-6);
    channel.appendCurveValue(nullptr, pt(215), 11.0, 99.0);
    channel.appendCurveValue(&owner, pt(221), 12.0, 98.0);
    double x = 0.0;
    double y = 0.0;
    ASSERT_TRUE(section->lockAndGetLastValue(imeas, x, y));
    EXPECT_EQ(x, 10.0);
    EXPECT_EQ(y, 3e-6);
    EXPECT_FALSE(section->lockAndGetLastValue(vterm, x, y));
    channel.appendCurveValue(&owner, pt(215), 13.0, 1500.0);
    ASSERT_TRUE(section->lockAndGetLastValue(vterm, x, y));
    EXPECT_EQ(y, 1500.0);

    std::vector<vcu::cCurveDefinition> curves(1);
    channel.addChannelCurves(curves);
    ASSERT_EQ(curves.size(), 4u);
    EXPECT_EQ(curves[1].propertyType, pt(215));
    EXPECT_EQ(curves[3].section, nullptr);
}

// Rows of a channel: status, events, control, mask and configuration.
TEST(RuvexRecords, ChannelRows)
{
    cRuvexChannel channel;
    channel.interfaceType = 23;
    channel.statusWord = (1u << 3) | (1u << 12);
    channel.setVoltage = 100.0;
    const cDeviceProperty item = channelItem(2);
    const cDataTreeOptions options;

    std::vector<cDeviceProperty> rows;
    ASSERT_TRUE(channel.generateChannelStatus(item, rows, options));
    ASSERT_EQ(rows.size(), 16u);
    for (int bit = 0; bit < 16; ++bit) {
        const cDeviceProperty& row = rows[unsigned(bit)];
        EXPECT_EQ(row.bitIndex, bit);
        EXPECT_EQ(row.integerValue, channel.statusWord);
        EXPECT_EQ(row.dataType, qv3::deviceProperty::data_flag_uint64);
        EXPECT_FALSE(row.flagWritable);
        EXPECT_EQ(row.deviceId, 3);
        EXPECT_EQ(row.channelIndex, 2);
        EXPECT_EQ(cDeviceProperty::getBaseType(row.type), pt(212));
        EXPECT_EQ(row.getBoolValue(), bit == 3 || bit == 12);
    }
    EXPECT_EQ(rows[3].type, pt(269));
    EXPECT_EQ(rows[12].type, pt(277));

    rows.clear();
    ASSERT_TRUE(channel.generateChannelEventStatus(item, rows, options));
    EXPECT_EQ(rows.size(), 14u);
    for (const cDeviceProperty& row : rows)
        EXPECT_EQ(cDeviceProperty::getBaseType(row.type), pt(504));
    rows.clear();
    ASSERT_TRUE(channel.generateChannelControl(item, rows, options));
    EXPECT_EQ(typesOf(rows), (std::vector<int>{483, 485}));
    EXPECT_TRUE(rows[0].flagWritable);
    rows.clear();
    ASSERT_TRUE(channel.generateChannelEventMask(item, rows, options));
    EXPECT_EQ(rows.size(), 14u);
    for (const cDeviceProperty& row : rows) {
        EXPECT_EQ(cDeviceProperty::getBaseType(row.type), pt(520));
        EXPECT_TRUE(row.flagWritable);
    }

    rows = {cDeviceProperty(pt(1))};  // appended to, not emptied
    ASSERT_TRUE(channel.generateChannelConfiguration(item, rows, options, true));
    std::vector<int> expected = {1, 44, 221, 223, 628, 629, 3, 246, 620, 261, 49};
    for (int type : {533, 524, 525, 526, 523, 527, 528, 534, 529, 530, 522, 521, 531, 532})
        expected.push_back(type);
    EXPECT_EQ(typesOf(rows), expected);
    EXPECT_EQ(rows[1].expanderIndex, 1);
    EXPECT_EQ(rows[1].channelIndex, -1);
    EXPECT_EQ(rows[6].getTypeAsString(), "Output Supervision");
    EXPECT_EQ(rows[10].getTypeAsString(), "Event Mask");
    EXPECT_EQ(rows[2].doubleValue, 100.0);
    EXPECT_TRUE(rows[2].flagWritable);
    EXPECT_FALSE(rows[4].flagWritable);  // nominal voltage
    EXPECT_TRUE(rows[7].flagWritable);
    EXPECT_TRUE(rows.back().flagWritable);
    EXPECT_EQ(rows.back().channelIndex, 2);
}

TEST(RuvexRecords, ModuleWriteAndUpdate)
{
    cRuvexModule module;
    bool changed = false;
    EXPECT_TRUE(module.writeDataImpl(cDeviceProperty(pt(556), 31.5), changed));
    EXPECT_TRUE(module.writeDataImpl(cDeviceProperty(pt(558), 5.0), changed));
    EXPECT_TRUE(module.writeDataImpl(cDeviceProperty(pt(559), 24.0), changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(module.temperature, 31.5);
    EXPECT_EQ(module.supply5V, 5.0);
    EXPECT_EQ(module.supply24V, 24.0);
    changed = false;
    EXPECT_TRUE(module.writeDataImpl(cDeviceProperty(pt(556), 31.5), changed));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(module.writeDataImpl(cDeviceProperty(pt(555), 1), changed));  // "Kill Enable"
    EXPECT_EQ(module.controlWord, 1u << 14);
    EXPECT_TRUE(module.writeDataImpl(cDeviceProperty(pt(359), 0x3E80), changed));
    EXPECT_EQ(module.statusWord, 0x3E80u);
    EXPECT_TRUE(module.writeDataImpl(cDeviceProperty(pt(481), 1), changed));
    EXPECT_EQ(module.eventMask, 1u << 13);
    changed = false;
    for (int type : {221, 560, 212, 269, 628})
        EXPECT_FALSE(module.writeDataImpl(cDeviceProperty(pt(type), 1), changed)) << type;
    EXPECT_FALSE(changed);

    cDeviceProperty temperature(pt(556));
    ASSERT_TRUE(module.updateDataImpl(temperature, false));
    EXPECT_EQ(temperature.doubleValue, 31.5);
    cDeviceProperty kill(pt(320));
    ASSERT_TRUE(module.updateDataImpl(kill, true));
    EXPECT_EQ(kill.bitIndex, 14);
    EXPECT_FALSE(kill.getBoolValue());
    cDeviceProperty killControl(pt(555));
    ASSERT_TRUE(module.updateDataImpl(killControl, true));
    EXPECT_TRUE(killControl.getBoolValue());
    cDeviceProperty foreign(pt(221));
    EXPECT_FALSE(module.updateDataImpl(foreign, true));
}

// The summary status by its bit priority.
TEST(RuvexRecords, ModuleStatus)
{
    // Supplies, temperature, safety loop, module, hardware limit and sum all good.
    const unsigned good = (1u << 4) | (1u << 7) | (1u << 9) | (1u << 11) | (1u << 12) | (1u << 13);
    struct cCase
    {
        unsigned word;
        int status;
    };
    const cCase cases[] = {
        {0, 0},
        {good, 8},
        {good | (1u << 14) | (1u << 8) | 1u, 8},
        {good & ~(1u << 12), 16},
        {good & ~((1u << 12) | (1u << 13)), 16},
        {good & ~(1u << 13), 15},
        {good & ~((1u << 9) | (1u << 11)), 17},
        {good & ~(1u << 11), 6},
        {(good & ~(1u << 4)) | (1u << 5), 18},
        {good & ~(1u << 4), 25},
        {(good & ~(1u << 7)) | (1u << 10), 19},
        {good | (1u << 10) | (1u << 3), 14},
        {good | (1u << 3), 20},
    };
    for (const cCase& c : cases) {
        cRuvexModule module;
        module.statusWord = c.word;
        EXPECT_EQ(module.computeModuleStatus(), c.status) << std::hex << c.word;
    }
}

TEST(RuvexRecords, ModuleRows)
{
    cRuvexModule module;
    module.statusWord = 0x3A90;
    module.controlWord = 1u << 12;
    module.temperature = 30.0;
    cDeviceProperty item(pt(38));
    item.deviceId = 3;
    item.moduleIndex = 0;
    cDataTreeOptions options;

    std::vector<cDeviceProperty> rows;
    ASSERT_TRUE(module.generateModuleStatus(item, rows, options));
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows.front().type, pt(307));
    EXPECT_EQ(rows.back().type, pt(320));
    EXPECT_EQ(rows[6].bitIndex, 7);  // bit 6 has no row
    EXPECT_EQ(rows.back().channelIndex, -1);
    rows.clear();
    ASSERT_TRUE(module.generateModuleEventStatus(item, rows, options));
    EXPECT_EQ(typesOf(rows), (std::vector<int>{464, 465, 466, 467, 468, 469, 470, 472}));
    rows.clear();
    ASSERT_TRUE(module.generateModuleEventMask(item, rows, options));
    EXPECT_EQ(typesOf(rows), (std::vector<int>{474, 475, 476, 477, 478, 479, 480, 481}));
    EXPECT_TRUE(rows[0].flagWritable);
    rows.clear();
    ASSERT_TRUE(module.generateModuleControl(item, rows, options));
    EXPECT_EQ(typesOf(rows), (std::vector<int>{552, 554, 555, 553}));
    EXPECT_TRUE(rows[1].flagWritable);
    EXPECT_TRUE(rows[1].getBoolValue());
    EXPECT_FALSE(rows[3].flagWritable);

    rows.clear();
    ASSERT_TRUE(module.generateModuleConfiguration(item, rows, options));
    EXPECT_EQ(typesOf(rows), (std::vector<int>{44, 556, 559, 558, 30, 554, 555}));
    EXPECT_EQ(rows[1].doubleValue, 30.0);
    EXPECT_FALSE(rows[1].flagWritable);
    EXPECT_TRUE(std::isnan(rows[2].doubleValue));
    EXPECT_TRUE(rows[5].flagWritable);
    EXPECT_TRUE(rows[5].getBoolValue());
    options.flagShowStatusWords = true;
    rows.clear();
    ASSERT_TRUE(module.generateModuleConfiguration(item, rows, options));
    ASSERT_EQ(rows.size(), 7u + 1u + 14u + 1u + 8u);
    EXPECT_EQ(rows[7].type, pt(359));
    EXPECT_EQ(rows[7].integerValue, 0x3A90);
    EXPECT_EQ(rows[7].expanderIndex, 1);
    EXPECT_EQ(rows[22].type, pt(361));

    std::vector<cDeviceProperty> row = {cDeviceProperty(pt(221)), cDeviceProperty(pt(224)),
                                        cDeviceProperty(pt(243)), cDeviceProperty(pt(216))};
    for (cDeviceProperty& cell : row)
        cell.flagWritable = false;
    EXPECT_TRUE(module.defineSpreadsheetRow(item, row));
    EXPECT_FALSE(row[0].flagWritable);
    EXPECT_TRUE(row[1].flagWritable);
    EXPECT_TRUE(row[2].flagWritable);
    EXPECT_FALSE(row[3].flagWritable);
}

// A copied channel keeps its own values and curve list.
TEST(RuvexRecords, ChannelCopyIsIndependent)
{
    cRuvexChannel original;
    original.interfaceType = 23;
    original.setVoltage = 10.0;
    original.curves.resize(2);
    original.curves[1].propertyType = pt(216);
    cRuvexChannel copy(original);
    copy.setVoltage = 20.0;
    copy.curves.pop_back();
    EXPECT_EQ(copy.interfaceType, 23);
    EXPECT_EQ(original.setVoltage, 10.0);
    ASSERT_EQ(original.curves.size(), 2u);
    EXPECT_EQ(original.curves[1].propertyType, pt(216));
}

}  // namespace ruvex_records_test
