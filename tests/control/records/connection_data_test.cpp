// Connection data of a bus: the write queue and its expansions, channel lookup and value
// requests, firmware options, the emulated module and the modules' live-data curves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/records/connection_data.h"
#include "control/live_data/qv_wp_data_section.h"
#include "control/live_data/vcu_curve_data.h"

namespace connection_data_test
{

using qv3::cConnectionData;
using qv3::cDeviceProperty;
using qv3::cDevicePropertyCollection;
using qv3::cVcuCurveData;
using qv3::device::cWriteDataOptions;
using qv3::deviceProperty::property_type;

namespace
{

property_type pt(int type)
{
    return property_type(type);
}

cDeviceProperty request(int type, int module, int channel, int value = 0)
{
    cDeviceProperty property(pt(type), value);
    property.deviceId = 7;
    property.moduleIndex = module;
    property.channelIndex = channel;
    return property;
}

// Modules with the given channel counts.
cConnectionData connection(std::vector<unsigned> channelCounts)
{
    cConnectionData data;
    for (unsigned count : channelCounts) {
        data.modules.emplace_back();
        data.modules.back().channels.resize(count);
    }
    return data;
}

// The queue as "type/device/module/channel/value" entries, oldest first.
std::vector<std::string> queue(const cConnectionData& data)
{
    std::vector<std::string> entries;
    for (const cDeviceProperty& property : data.writeQueue)
        entries.push_back(std::to_string(property.type) + "/" + std::to_string(property.deviceId) +
                          "/" + std::to_string(property.moduleIndex) + "/" +
                          std::to_string(property.channelIndex) + "/" +
                          std::to_string(property.integerValue));
    return entries;
}

using Entries = std::vector<std::string>;

const cWriteDataOptions options;

}  // namespace

// Plain writes are queued as copies in call order; a crate-wide event clearing (143)
// becomes one module clearing (132) per module, crate 0 and channel 0.
TEST(ConnectionDataQueue, WriteDataKeepsOrderAndExpandsCrateEventClearing)
{
    cConnectionData data = connection({16, 16, 16});
    ASSERT_TRUE(data.writeDataLocked(request(221, 1, 2, 5), options));
    ASSERT_TRUE(data.writeDataLocked(std::vector<cDeviceProperty>{request(223, 0, 0, 1),
                                                                  request(143, -1, -1),
                                                                  request(221, 2, 3, 6)},
                                     options));
    ASSERT_TRUE(data.writeDataLocked(request(143, 5, 5), options));
    EXPECT_EQ(queue(data),
              (Entries{"221/7/1/2/5", "223/7/0/0/1", "132/0/0/0/0", "132/0/1/0/0", "132/0/2/0/0",
                       "221/7/2/3/6", "132/0/0/0/0", "132/0/1/0/0", "132/0/2/0/0"}));

    cConnectionData empty;
    EXPECT_TRUE(empty.writeDataLocked(std::vector<cDeviceProperty>{request(143, 0, 0)}, options));
    EXPECT_TRUE(empty.writeQueue.empty());
    EXPECT_TRUE(empty.writeDataLocked(request(221, 0, 0), options));
    EXPECT_EQ(empty.writeQueue.size(), 1u);
}

// A whole slot: one copy per channel of the addressed module; a module index out of
// range (one past the end, -1) is refused and nothing is queued, for a list too.
TEST(ConnectionDataQueue, EntireSlot)
{
    cConnectionData data = connection({2, 4, 0});
    ASSERT_TRUE(data.writeDataEntireSlotLocked(request(221, 1, -1, 9), options));
    EXPECT_EQ(queue(data), (Entries{"221/7/1/0/9", "221/7/1/1/9", "221/7/1/2/9", "221/7/1/3/9"}));
    data.writeQueue.clear();

    EXPECT_TRUE(data.writeDataEntireSlotLocked(request(221, 2, -1), options));  // no channels
    EXPECT_TRUE(data.writeQueue.empty());
    for (int module : {3, -1})
        EXPECT_FALSE(data.writeDataEntireSlotLocked(request(221, module, -1), options));
    EXPECT_FALSE(data.writeDataEntireSlotLocked(
        std::vector<cDeviceProperty>{request(221, 0, -1), request(223, 3, -1)}, options));
    EXPECT_TRUE(data.writeQueue.empty());

    ASSERT_TRUE(data.writeDataEntireSlotLocked(
        std::vector<cDeviceProperty>{request(221, 0, -1, 1), request(223, 0, -1, 2)}, options));
    EXPECT_EQ(queue(data), (Entries{"221/7/0/0/1", "221/7/0/1/1", "223/7/0/0/2", "223/7/0/1/2"}));
}

// The whole crate: every channel of every module, or every module; false without modules.
TEST(ConnectionDataQueue, EntireCrateAndAllModules)
{
    cConnectionData none;
    EXPECT_FALSE(none.writeDataEntireCrateLocked(request(221, -1, -1), options));
    EXPECT_FALSE(none.writeDataEntireCrateLocked(std::vector<cDeviceProperty>{}, options));
    EXPECT_FALSE(none.writeDataAllCrateModulesLocked(
        std::vector<cDeviceProperty>{request(555, -1, -1)}, options));
    EXPECT_TRUE(none.writeQueue.empty());

    cConnectionData data = connection({2, 0, 1});
    ASSERT_TRUE(data.writeDataEntireCrateLocked(request(221, -1, -1, 4), options));
    EXPECT_EQ(queue(data), (Entries{"221/7/0/0/4", "221/7/0/1/4", "221/7/2/0/4"}));
    data.writeQueue.clear();

    ASSERT_TRUE(data.writeDataEntireCrateLocked(
        std::vector<cDeviceProperty>{request(107, -1, -1, 1), request(108, -1, -1, 2)}, options));
    EXPECT_EQ(queue(data), (Entries{"107/7/0/0/1", "107/7/0/1/1", "107/7/2/0/1", "108/7/0/0/2",
                                    "108/7/0/1/2", "108/7/2/0/2"}));
    data.writeQueue.clear();

    ASSERT_TRUE(data.writeDataAllCrateModulesLocked(
        std::vector<cDeviceProperty>{request(554, -1, -1, 1), request(555, -1, -1, 0)}, options));
    EXPECT_EQ(queue(data), (Entries{"554/7/0/-1/1", "554/7/1/-1/1", "554/7/2/-1/1", "555/7/0/-1/0",
                                    "555/7/1/-1/0", "555/7/2/-1/0"}));
}

TEST(ConnectionDataValues, FindChannel)
{
    cConnectionData data = connection({2, 4});
    struct cCase
    {
        int module;
        int channel;
        bool found;
    };
    const cCase cases[] = {{0, 0, true},  {0, 1, true},   {0, 2, false}, {1, 3, true},
                           {2, 0, false}, {-1, 0, false}, {1, -1, false}};
    for (const cCase& c : cases) {
        cDevicePropertyCollection* channel = data.findChannel(request(221, c.module, c.channel));
        EXPECT_EQ(channel != nullptr, c.found) << c.module << "/" << c.channel;
        if (channel) {
            EXPECT_EQ(channel, &data.modules[unsigned(c.module)].channels[unsigned(c.channel)]);
        }
    }
}

// A request is filled from the module (channel index -1) or the channel it addresses;
// its indexes stay; a missing value or item answers false and changes nothing.
TEST(ConnectionDataValues, UpdateDataImpl)
{
    cConnectionData data = connection({0, 2});
    cDeviceProperty stored(pt(556), 35.5);
    stored.status = 8;
    data.modules[1].insertProperty(stored);
    data.modules[1].insertProperty(cDeviceProperty(pt(567), "Q17W4"));
    data.modules[1].channels[1].insertProperty(cDeviceProperty(pt(216), 2e-6));

    cDeviceProperty temperature = request(556, 1, -1);
    temperature.bitIndex = 4;
    ASSERT_TRUE(data.updateDataImpl(temperature, true));
    EXPECT_EQ(temperature.dataType, qv3::deviceProperty::data_double);
    EXPECT_EQ(temperature.doubleValue, 35.5);
    EXPECT_EQ(temperature.status, 8);
    EXPECT_EQ(temperature.deviceId, 7);
    EXPECT_EQ(temperature.moduleIndex, 1);
    EXPECT_EQ(temperature.channelIndex, -1);
    EXPECT_EQ(temperature.bitIndex, 4);

    cDeviceProperty firmware = request(567, 1, -1);
    ASSERT_TRUE(data.updateDataImpl(firmware, false));
    EXPECT_EQ(firmware.valueText, "Q17W4");
    EXPECT_EQ(firmware.dataType, qv3::deviceProperty::data_text);

    cDeviceProperty current = request(216, 1, 1);
    ASSERT_TRUE(data.updateDataImpl(current, true));
    EXPECT_EQ(current.doubleValue, 2e-6);
    EXPECT_EQ(current.unit, qv3::deviceProperty::unit_mA);

    struct cCase
    {
        int type;
        int module;
        int channel;
    };
    const cCase refused[] = {{216, 1, -1}, {556, 1, 0},   {556, 0, -1},
                             {556, 2, -1}, {556, -1, -1}, {216, 1, 2}};
    for (const cCase& c : refused) {
        cDeviceProperty asked = request(c.type, c.module, c.channel, 99);
        EXPECT_FALSE(data.updateDataImpl(asked, true)) << c.type << "/" << c.module;
        EXPECT_EQ(asked.integerValue, 99);
        EXPECT_EQ(asked.dataType, qv3::deviceProperty::data_int);
    }
}

TEST(ConnectionDataValues, ChannelSummaries)
{
    cConnectionData none;
    EXPECT_TRUE(none.checkAllChannelsSwitchedOff());
    EXPECT_FALSE(none.checkSomeChannelsRampingDown());

    cConnectionData data = connection({1, 1});
    data.modules[0].channels[0].insertProperty(cDeviceProperty(pt(212), 0));
    EXPECT_TRUE(data.checkAllChannelsSwitchedOff());
    data.modules[1].channels[0].insertProperty(cDeviceProperty(pt(212), 8 | 16));
    data.modules[1].channels[0].insertProperty(cDeviceProperty(pt(214), 900.0));
    data.modules[1].channels[0].insertProperty(cDeviceProperty(pt(221), 500.0));
    EXPECT_FALSE(data.checkAllChannelsSwitchedOff());
    EXPECT_TRUE(data.checkSomeChannelsRampingDown());
}

// The option answers per firmware name, at and around each release threshold.
TEST(ConnectionDataOptions, AvailabilityByFirmware)
{
    struct cCase
    {
        const char* name;
        double release;
        const char* answers;  // a1 ... a12, "1" true
    };
    const cCase cases[] = {
        {"Q25V4", 1.21, "001010000000"}, {"Q25V4", 1.11, "000000000000"},
        {"Q25V4", 1.12, "001000000000"}, {"Q25V4", 1.20, "001000000000"},
        {"Q25V4", 2.05, "001010000000"}, {"Q25V4", 2.06, "001010000100"},
        {"Q17W4", 0.0, "101111000100"},  {"Q23V4", 1.23, "111100110101"},
        {"Q23V4", 1.24, "111110110101"}, {"KLBC", 4.08, "101100010010"},
        {"KLBP", 4.09, "101100010110"},  {"KLBC", 4.15, "101110010110"},
        {"KLBP", 4.14, "101100010110"},  {"T404V2", 9.0, "101110011000"},
        {"T404V3", 0.0, "101110011000"}, {"T505V2", 0.0, "101110011000"},
        {"Q99X9", 0.0, "101110010100"},  {"", 5.0, "101110010100"},
    };
    for (const cCase& c : cases) {
        bool a[12];
        for (bool& answer : a)
            answer = true;
        cConnectionData::checkAvailabilityOfOptions(c.name, c.release, a[0], a[1], a[2], a[3], a[4],
                                                    a[5], a[6], a[7], a[8], a[9], a[10], a[11]);
        std::string answers;
        for (bool answer : a)
            answers += answer ? '1' : '0';
        EXPECT_EQ(answers, c.answers) << c.name << " " << c.release;
    }
}

// createAgent: one module, set up by kind, with or without a CAN address of data type 7.
TEST(ConnectionDataAgent, ModuleByKind)
{
    struct cCase
    {
        int kind;
        int moduleKind;
        unsigned channels;
        const char* firmware;
        bool addressed;
    };
    const cCase cases[] = {
        {21, 46, 4, "Q23V4", false}, {22, 46, 4, "Q23V4", false},  {23, 46, 4, "Q23V4", false},
        {24, 46, 4, "Q23V4", false}, {25, 46, 4, "Q23V4", true},   {28, 400, 16, "Q17W4", true},
        {0, 400, 16, "Q17W4", true}, {26, 400, 16, "Q17W4", true}, {99, 400, 16, "Q17W4", true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.kind);
        cConnectionData data = connection({1, 2, 3});
        data.modules[0].insertProperty(cDeviceProperty(pt(700), 12));
        ASSERT_TRUE(data.createAgent(vcu::vcu_agent_device_type(c.kind), 5, nullptr));
        ASSERT_EQ(data.modules.size(), 1u);
        const cDevicePropertyCollection& module = data.modules[0];
        EXPECT_EQ(module.moduleKind, c.moduleKind);
        EXPECT_EQ(module.channels.size(), c.channels);
        std::string firmware;
        EXPECT_TRUE(module.getPropertyValueAsString(pt(567), firmware));
        EXPECT_EQ(firmware, c.firmware);
        const cDeviceProperty* address = module.findProperty(pt(700));
        ASSERT_EQ(address != nullptr, c.addressed);
        if (address) {
            EXPECT_EQ(address->dataType, qv3::deviceProperty::data_int_7);
            EXPECT_EQ(address->integerValue, 0);
        }
        EXPECT_EQ(module.curveSection, nullptr);
    }
    cConnectionData empty;
    ASSERT_TRUE(empty.createAgent(vcu::vcu_agent_device_type(28), 0, nullptr));
    EXPECT_EQ(empty.modules.size(), 1u);
}

// Live curves of all modules, created for an owner and closed together; an agent made
// with an owner has its curves at once.
TEST(ConnectionDataCurves, CreateAndCloseAll)
{
    cVcuCurveData owner;
    cConnectionData data = connection({2, 1});
    data.modules[0].insertProperty(cDeviceProperty(pt(700), 3));
    data.modules[1].insertProperty(cDeviceProperty(pt(700), 4));
    EXPECT_FALSE(data.createCurvesLocked(nullptr));
    EXPECT_FALSE(data.createCurvesLocked(0, nullptr, data.modules[0]));
    EXPECT_EQ(data.modules[0].curveSection, nullptr);

    ASSERT_TRUE(data.createCurvesLocked(&owner));
    ASSERT_NE(data.modules[0].curveSection, nullptr);
    ASSERT_NE(data.modules[1].curveSection, nullptr);
    EXPECT_NE(data.modules[0].curveSection, data.modules[1].curveSection);
    EXPECT_EQ(data.modules[0].curveSection->name, "Module 3");
    EXPECT_EQ(data.modules[1].channels[0].curves.size(), 2u);

    qv3::cQvWpDataSection* first = data.modules[0].curveSection;
    data.closeAllCurves();
    EXPECT_TRUE(first->flagClosed);
    for (const cDevicePropertyCollection& module : data.modules) {
        EXPECT_EQ(module.curveSection, nullptr);
        EXPECT_TRUE(module.curves.empty());
        for (const cDevicePropertyCollection& channel : module.channels)
            EXPECT_TRUE(channel.curves.empty());
    }

    cConnectionData agent;
    ASSERT_TRUE(agent.createAgent(vcu::vcu_agent_device_type(1), 1, &owner));
    ASSERT_NE(agent.modules[0].curveSection, nullptr);
    EXPECT_EQ(agent.modules[0].curveSection->name, "Module 0 - 1105200623");
    EXPECT_EQ(agent.modules[0].channels[15].curves.size(), 2u);
    // A second agent replaces the first module's curves with fresh ones.
    qv3::cQvWpDataSection* old = agent.modules[0].curveSection;
    ASSERT_TRUE(agent.createAgent(vcu::vcu_agent_device_type(21), 1, &owner));
    EXPECT_TRUE(old->flagClosed);
    ASSERT_NE(agent.modules[0].curveSection, nullptr);
    EXPECT_EQ(agent.modules[0].curveSection->name, "Module 0 - 1105200623");
    EXPECT_EQ(agent.modules[0].channels.size(), 4u);
    agent.closeAllCurves();
}

}  // namespace connection_data_test
