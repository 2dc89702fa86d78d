// What the pages see of a CAN connection: single values at crate level and of modules and
// channels, the crate information of a detection, trees (crate, module list, channels,
// flag words, settings), badges, action flags, menus, tool tips, enumeration texts,
// spreadsheet rows and curve lists, on a driver whose emulated module has logged on.
#include "../../support/mcb_pass_test.h"

#include "control/drivers/can/mcb_views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace mcb_views_test
{

namespace
{

using qv3::cDeviceProperty;
using qv3::cDevicePropertyCollection;
using qvtest::cLoopbackDriver;
namespace deviceProperty = qv3::deviceProperty;
using deviceProperty::property_type;

cDeviceProperty request(int type, int module = -1, int channel = -1)
{
    cDeviceProperty property{property_type(type)};
    property.deviceId = 12;
    property.moduleIndex = module;
    property.channelIndex = channel;
    return property;
}

// The bit-rate dialog's count: options 0, 1, 3 to 9 and 11 to 16 on.
qv3::cDataTreeOptions countingOptions()
{
    qv3::cDataTreeOptions options;
    bool* flags = &options.flagGroupChannels;
    for (int i = 0; i < 20; ++i)
        flags[i] = i != 2 && i != 10 && i < 17;
    return options;
}

std::vector<int> typesOf(const std::vector<cDeviceProperty>& rows)
{
    std::vector<int> types;
    for (const cDeviceProperty& row : rows)
        types.push_back(row.type);
    return types;
}

using McbViews = qvtest::cMcbPassTest;

// Crate-level single values by type.
TEST(McbViewsValues, CrateLevel)
{
    cLoopbackDriver driver(nullptr, nullptr);
    driver.portName = "can3";
    const std::pair<unsigned, int> rates[] = {{309, 125000}, {311, 250000}, {304, 250000}};
    for (const auto& [type, rate] : rates) {
        driver.interfaceType = type;
        cDeviceProperty bitRate = request(703);
        EXPECT_TRUE(driver.deviceVirtualUpdateData(bitRate));
        EXPECT_EQ(bitRate.dataType, deviceProperty::data_uint64);
        EXPECT_EQ(bitRate.integerValue, rate) << type;
        EXPECT_EQ(bitRate.deviceId, -1);  // replaced by a fresh property
    }
    const std::pair<int, int> offers[] = {{704, 125000}, {705, 250000}};
    for (const auto& [type, rate] : offers) {
        cDeviceProperty offered = request(type);
        EXPECT_TRUE(driver.deviceVirtualUpdateData(offered));
        EXPECT_EQ(offered.integerValue, rate);
    }
    cDeviceProperty unknown = request(706);
    EXPECT_FALSE(driver.deviceVirtualUpdateData(unknown));
    EXPECT_EQ(unknown.dataType, deviceProperty::data_none);

    // Without modules every channel is off and none ramps down.
    cDeviceProperty off = request(190);
    EXPECT_TRUE(driver.deviceVirtualUpdateData(off));
    EXPECT_EQ(off.dataType, deviceProperty::data_int);
    EXPECT_EQ(off.integerValue, 1);
    cDeviceProperty ramping = request(191);
    EXPECT_TRUE(driver.deviceVirtualUpdateData(ramping));
    EXPECT_EQ(ramping.integerValue, 0);
    driver.interfaceType = 304;
    cDeviceProperty socketCan = request(192);
    EXPECT_TRUE(driver.deviceVirtualUpdateData(socketCan));
    EXPECT_EQ(socketCan.integerValue, 1);

    // Not open: status 1 whatever the device status.
    driver.deviceStatus = deviceProperty::status_ok;
    cDeviceProperty state = request(701);
    state.dataType = deviceProperty::data_int;
    EXPECT_TRUE(driver.deviceVirtualUpdateData(state));
    EXPECT_EQ(state.integerValue, 1);
    EXPECT_EQ(state.valueText, "Connecting");
    EXPECT_EQ(state.dataType, deviceProperty::data_int);

    cDeviceProperty url = request(21);
    EXPECT_TRUE(driver.deviceVirtualUpdateData(url));
    EXPECT_EQ(url.dataType, deviceProperty::data_text);
    EXPECT_EQ(url.valueText, "socket-can:can3");
    url.dataType = deviceProperty::data_double;
    EXPECT_TRUE(driver.deviceVirtualUpdateData(url));
    EXPECT_EQ(url.dataType, deviceProperty::data_double);

    cDeviceProperty crate = request(29);
    crate.flagRefresh = true;
    EXPECT_TRUE(driver.deviceVirtualUpdateData(crate));
    EXPECT_EQ(crate.name, "socket-can:can3");
    EXPECT_EQ(crate.status, 1);
    EXPECT_FALSE(crate.flagRefresh);

    cDeviceProperty channelName = request(100, -1, 3);
    EXPECT_TRUE(driver.deviceVirtualUpdateData(channelName));
    EXPECT_EQ(channelName.name, "Channel 3");
    cDeviceProperty badge = request(491);
    EXPECT_FALSE(driver.deviceVirtualUpdateData(badge));

    // A vector: 22 filled, 999 not; both get their unit (the module's Vset: volts).
    std::vector<cDeviceProperty> requests{request(22), request(999), request(221)};
    EXPECT_FALSE(driver.deviceVirtualUpdateData(requests));
    EXPECT_EQ(requests[0].dataType, deviceProperty::data_int);
    EXPECT_EQ(requests[0].integerValue, 304);
    EXPECT_EQ(requests[2].unit, deviceProperty::unit_V);
    EXPECT_EQ(driver.deviceVirtualGetHardwareType(request(29)), 2u);
}

// Requests that address modules: the connection data answers; a module index out of range
// is crate level.
TEST_F(McbViews, ModuleAndChannelValues)
{
    bringUp();
    cDeviceProperty slot = request(101, 0);
    EXPECT_TRUE(driver.deviceVirtualUpdateData(slot));
    EXPECT_EQ(slot.name, "Module 0");
    EXPECT_EQ(slot.status, deviceProperty::status_error);  // 0x7709: bit 11 clear
    cDeviceProperty channel = request(41, 0, 3);
    EXPECT_TRUE(driver.deviceVirtualUpdateData(channel));
    EXPECT_EQ(channel.name, "Channel 3");
    EXPECT_EQ(channel.status, deviceProperty::status_ramping_down);  // Vmeas 1900 > Vset 100
    cDeviceProperty name = request(100, 0, 3);
    EXPECT_TRUE(driver.deviceVirtualUpdateData(name));
    EXPECT_EQ(name.name, "Channel 3");
    cDeviceProperty state = request(491, 0, 3);
    EXPECT_TRUE(driver.deviceVirtualUpdateData(state));
    EXPECT_EQ(state.valueText, "Ramping Down");
    cDeviceProperty vmeas = request(214, 0, 15);
    EXPECT_TRUE(driver.deviceVirtualUpdateData(vmeas));
    EXPECT_DOUBLE_EQ(vmeas.doubleValue, 1900.0);
    EXPECT_EQ(vmeas.unit, deviceProperty::unit_V);
    cDeviceProperty beyond = request(214, 0, 16);
    EXPECT_FALSE(driver.deviceVirtualUpdateData(beyond));

    // Crate level for a module index beyond the list.
    cDeviceProperty off = request(190, 5);
    EXPECT_TRUE(driver.deviceVirtualUpdateData(off));
    EXPECT_EQ(off.moduleIndex, -1);
    EXPECT_EQ(off.integerValue, 0);  // the channels are on
}

// Crate information: the single module's serial number (unsigned), firmware and
// description; none with two modules or without module; empty values add nothing.
TEST(McbViewsCrateInformation, OneModuleOnly)
{
    cLoopbackDriver driver(nullptr, nullptr);
    driver.modules().resize(1);
    cDevicePropertyCollection& module = driver.modules()[0];
    module.insertProperty(cDeviceProperty(deviceProperty::type_serial_number, uint64_t{0}));
    module.insertProperty(cDeviceProperty(deviceProperty::type_firmware, "Q17W4"));
    module.insertProperty(cDeviceProperty(deviceProperty::type_description, ""));
    driver.defineMinimumCrateInformation();
    ASSERT_EQ(driver.crateInformation.size(), 1u);
    EXPECT_EQ(driver.crateInformation[0].type, 567);
    EXPECT_EQ(driver.crateInformation[0].dataType, deviceProperty::data_text);
    EXPECT_EQ(driver.crateInformation[0].valueText, "Q17W4");

    module.insertProperty(
        cDeviceProperty(deviceProperty::type_serial_number, uint64_t{0xF1E005EF}));
    module.insertProperty(cDeviceProperty(deviceProperty::type_description, "KE5-16N"));
    driver.defineMinimumCrateInformation();
    ASSERT_EQ(driver.crateInformation.size(), 3u);
    EXPECT_EQ(driver.crateInformation[0].dataType, deviceProperty::data_uint64);
    EXPECT_EQ(driver.crateInformation[0].integerValue, 0xF1E005EFll);
    EXPECT_EQ(driver.crateInformation[2].valueText, "KE5-16N");

    driver.modules().resize(2);
    driver.defineMinimumCrateInformation();
    EXPECT_TRUE(driver.crateInformation.empty());
}

// The crate tree: the minimum tree while no module is known (option 10), else the
// modules' rows; with the bit-rate dialog's options one row per module.
TEST_F(McbViews, CrateTrees)
{
    std::vector<cDeviceProperty> tree{request(1)};
    qv3::cDataTreeOptions information;
    information.flagShowCrateInformation = true;
    driver.crateInformation = {cDeviceProperty(deviceProperty::type_firmware, "Q17W4")};
    EXPECT_TRUE(driver.deviceVirtualGenerateDataTree(request(29), tree, information));
    EXPECT_EQ(typesOf(tree), (std::vector<int>{567, 3}));
    EXPECT_FALSE(driver.deviceVirtualGenerateDataTree(request(29), tree, countingOptions()));
    EXPECT_TRUE(tree.empty());

    bringUp();
    EXPECT_TRUE(driver.deviceVirtualGenerateDataTree(request(29), tree, countingOptions()));
    ASSERT_EQ(typesOf(tree), (std::vector<int>{38}));
    EXPECT_EQ(tree[0].name, "Module 0");
    EXPECT_EQ(tree[0].moduleIndex, 0);
    EXPECT_EQ(tree[0].deviceId, 12);
    EXPECT_EQ(tree[0].expanderIndex, 1);  // option 9

    qv3::cDataTreeOptions grouped = countingOptions();
    grouped.flagGroupModules = true;
    grouped.flagShowCrateInformation = true;
    EXPECT_TRUE(driver.deviceVirtualGenerateDataTree(request(29), tree, grouped));
    EXPECT_EQ(typesOf(tree), (std::vector<int>{3, 701, 37}));
    EXPECT_EQ(tree[0].valueText, "socket-can:");
    EXPECT_TRUE(driver.deviceVirtualGenerateDataTree(request(37), tree, grouped));
    EXPECT_EQ(typesOf(tree), (std::vector<int>{38}));

    // A module's channels (39, and 38 with option 13), with their states as icons.
    EXPECT_TRUE(driver.deviceVirtualGenerateDataTree(request(39, 0), tree, grouped));
    ASSERT_EQ(tree.size(), 16u);
    EXPECT_EQ(tree[15].type, 41);
    EXPECT_EQ(tree[15].channelIndex, 15);
    EXPECT_EQ(tree[15].status, deviceProperty::status_ramping_down);
    EXPECT_TRUE(driver.deviceVirtualGenerateDataTree(request(38, 0), tree, grouped));
    EXPECT_EQ(tree.size(), 16u);
    EXPECT_FALSE(driver.deviceVirtualGenerateDataTree(request(38, 1), tree, grouped));
    EXPECT_FALSE(driver.deviceVirtualGenerateDataTree(request(23), tree, grouped));
}

// Flag words: one row per bit in bit order (option 14: all 16 with reserved rows), the
// word as value; control bits and masks writable.
TEST_F(McbViews, FlagTrees)
{
    bringUp();
    std::vector<cDeviceProperty> tree;
    qv3::cDataTreeOptions options;
    EXPECT_TRUE(driver.deviceVirtualGenerateDataTree(request(46, 0, 2), tree, options));
    ASSERT_EQ(tree.size(), 16u);  // every bit of the channel status word has a type
    EXPECT_EQ(tree[3].type, 269);
    EXPECT_EQ(tree[3].bitIndex, 3);
    EXPECT_EQ(tree[3].integerValue, 0x98);
    EXPECT_TRUE(tree[3].getBoolValue());
    EXPECT_FALSE(tree[3].flagWritable);

    EXPECT_TRUE(driver.deviceVirtualGenerateDataTree(request(52, 0), tree, options));
    EXPECT_EQ(tree.size(), 14u);
    options.flagShowReservedBits = true;
    EXPECT_TRUE(driver.deviceVirtualGenerateDataTree(request(52, 0), tree, options));
    ASSERT_EQ(tree.size(), 16u);
    EXPECT_EQ(tree[6].type, 1);  // bit 6 has no type
    EXPECT_EQ(tree[15].type, 1);
    EXPECT_EQ(tree[0].integerValue, 0x7709);

    EXPECT_TRUE(driver.deviceVirtualGenerateDataTree(request(45, 0, 1), tree, options));
    ASSERT_EQ(tree.size(), 16u);  // the switch word, read in the first cycle
    EXPECT_EQ(tree[3].type, 483);
    EXPECT_TRUE(tree[3].flagWritable);
    EXPECT_FALSE(tree[0].flagWritable);  // reserved
    // Not read yet: no rows.
    EXPECT_TRUE(driver.deviceVirtualGenerateDataTree(request(49, 0, 1), tree, options));
    EXPECT_TRUE(tree.empty());
    EXPECT_FALSE(driver.deviceVirtualGenerateDataTree(request(46, 0, 16), tree, options));
}

// Settings lists: crate rows marked for refresh, the module's held values under group
// heads (event masks only with option 18), the channel's values, output and mask.
TEST_F(McbViews, SettingsTrees)
{
    bringUp();
    std::vector<cDeviceProperty> tree;
    qv3::cDataTreeOptions options;
    EXPECT_TRUE(driver.deviceVirtualGenerateDataTree(request(58), tree, options));
    EXPECT_EQ(typesOf(tree), (std::vector<int>{3, 21, 22, 701, 703}));
    EXPECT_EQ(tree[0].expanderIndex, 1);
    EXPECT_TRUE(tree[2].flagRefresh);
    ASSERT_TRUE(driver.deviceVirtualUpdateData(tree[2]));
    EXPECT_EQ(tree[2].integerValue, 304);

    EXPECT_TRUE(driver.deviceVirtualGenerateDataTree(request(59, 0), tree, options));
    std::vector<int> types = typesOf(tree);
    EXPECT_EQ(std::vector<int>(types.begin(), types.begin() + 7),
              (std::vector<int>{3, 700, 564, 567, 581, 568, 670}));
    EXPECT_EQ(std::count(types.begin(), types.end(), 473), 0);
    const auto ramp = std::find(types.begin(), types.end(), 357);
    ASSERT_NE(ramp, types.end());
    EXPECT_TRUE(tree[ramp - types.begin()].flagWritable);
    EXPECT_EQ(tree[ramp - types.begin()].moduleIndex, 0);
    options.flagOption18 = true;
    EXPECT_TRUE(driver.deviceVirtualGenerateDataTree(request(59, 0), tree, options));
    types = typesOf(tree);
    EXPECT_EQ(std::count(types.begin(), types.end(), 56), 1);  // the event-mask group

    EXPECT_TRUE(driver.deviceVirtualGenerateDataTree(request(60, 0, 2), tree, options));
    types = typesOf(tree);
    ASSERT_GE(types.size(), 3u);
    // Held values only: the set current has not been read yet.
    EXPECT_EQ(std::vector<int>(types.begin(), types.begin() + 3), (std::vector<int>{44, 221, 628}));
    EXPECT_TRUE(tree[1].flagWritable);
    EXPECT_EQ(tree[1].channelIndex, 2);
    EXPECT_FALSE(driver.deviceVirtualGenerateDataTree(request(60, 0, 20), tree, options));
    EXPECT_TRUE(driver.deviceVirtualGenerateDataTree(request(76, 0), tree, options));
    EXPECT_EQ(typesOf(tree), (std::vector<int>{556, 558, 559, 557}));
}

// Badges: the crate's one flag by connection and status, appended; a module's and a
// channel's "Connecting" first while not connected.
TEST_F(McbViews, StatusFlags)
{
    const struct
    {
        bool connected;
        int status;
        int flagStatus;
        const char* text;
    } crate[] = {
        {false, 8, 30, "Connecting"},
        {true, 1, 30, "Connecting"},
        {true, 8, 8, "Connected"},
        {true, 5, 33, "---"},
    };
    for (const auto& c : crate) {
        driver.flagConnected = c.connected;
        driver.deviceStatus = deviceProperty::device_status_type(c.status);
        std::vector<cDeviceProperty> flags{request(1)};
        driver.deviceVirtualGenerateStatusFlags(request(29), flags, {});
        ASSERT_EQ(flags.size(), 2u);
        EXPECT_EQ(flags[1].status, c.flagStatus);
        EXPECT_EQ(flags[1].valueText, c.text);
        EXPECT_EQ(flags[1].type, 0);
    }

    bringUp();
    std::vector<cDeviceProperty> flags;
    driver.deviceVirtualGenerateStatusFlags(request(41, 0, 2), flags, {});
    ASSERT_FALSE(flags.empty());
    EXPECT_EQ(flags[0].type, 269);  // "On"
    EXPECT_EQ(flags[0].status, deviceProperty::status_ok);
    flags.clear();
    driver.deviceVirtualGenerateStatusFlags(request(38, 0), flags, {});
    ASSERT_FALSE(flags.empty());
    EXPECT_EQ(flags[0].valueText, "Error");
    EXPECT_EQ(flags[0].status, deviceProperty::status_flag_error);
    driver.flagConnected = false;
    flags.clear();
    driver.deviceVirtualGenerateStatusFlags(request(41, 0, 2), flags, {});
    ASSERT_FALSE(flags.empty());
    EXPECT_EQ(flags[0].valueText, "Connecting");
    EXPECT_EQ(flags[0].status, deviceProperty::status_flag_error);
    flags.clear();
    driver.deviceVirtualGenerateStatusFlags(request(41, 0, 16), flags, {});
    EXPECT_TRUE(flags.empty());
}

// Action flags: the crate a connection; a module never switched on or off; a channel
// always; output details only when asked; other types refused untouched.
TEST_F(McbViews, DeviceFlags)
{
    bringUp();
    {
        qv3::cQvScopedLock lock(driver.deviceMutex);
        cDevicePropertyCollection& channel = module().channels[2];
        channel.insertProperty(cDeviceProperty(deviceProperty::type_output_polarity, 1));
        channel.insertProperty(cDeviceProperty(deviceProperty::type_output_mode_index, 1));
        channel.insertProperty(cDeviceProperty(deviceProperty::type_vmode_first, 2000.0));
        channel.insertProperty(cDeviceProperty(property_type(633), 4000.0));
    }
    qv3::device::cDeviceFlags flags;
    EXPECT_TRUE(driver.deviceVirtualGetDeviceFlags(request(29), flags));
    EXPECT_TRUE(flags.flagIsConnection);
    EXPECT_TRUE(flags.flagIsCrate);
    EXPECT_TRUE(driver.deviceVirtualGetDeviceFlags(request(38, 0), flags));
    EXPECT_FALSE(flags.flagSwitchOn);
    EXPECT_FALSE(flags.flagSwitchOff);
    EXPECT_TRUE(flags.flagSwitchAllChannelsOff);
    EXPECT_TRUE(flags.flagClearEvents);
    EXPECT_TRUE(driver.deviceVirtualGetDeviceFlags(request(41, 0, 2), flags));
    EXPECT_TRUE(flags.flagSwitchOn);
    EXPECT_TRUE(flags.flagSwitchOff);
    EXPECT_TRUE(flags.flagIsCrate);
    EXPECT_EQ(flags.outputPolarity, -1);
    EXPECT_EQ(flags.outputModeIndex, -1);
    flags.flagWantOutputDetails = true;
    EXPECT_TRUE(driver.deviceVirtualGetDeviceFlags(request(41, 0, 2), flags));
    EXPECT_EQ(flags.outputPolarity, 1);
    EXPECT_EQ(flags.outputModeIndex, 1);
    EXPECT_EQ(flags.outputModeNames, (std::vector<std::string>{"2000 V", "4000 V"}));
    qv3::device::cDeviceFlags untouched;
    untouched.flagReset = true;
    EXPECT_FALSE(driver.deviceVirtualGetDeviceFlags(request(23), untouched));
    EXPECT_TRUE(untouched.flagReset);
    EXPECT_FALSE(untouched.flagIsCrate);
}

// Menus: the crate's "Reconnect" (and the bit-rate entry when asked), a module's commands,
// a channel's switching and its polarity and output-mode sub-menus.
TEST_F(McbViews, Menus)
{
    qv3::device::cDeviceMenuEntry menu;
    qv3::device::cDeviceMenuOptions options;
    const auto captions = [&menu] {
        std::vector<std::string> list;
        for (const auto& entry : menu.subEntries)
            list.push_back(entry.caption + ":" + std::to_string(entry.propertyType));
        return list;
    };
    driver.interfaceType = 304;
    EXPECT_TRUE(driver.deviceVirtualGetDeviceMenu(request(29), menu, options));
    EXPECT_EQ(captions(), (std::vector<std::string>{"Reconnect:145"}));
    options.flagShowCanBitRate = true;
    EXPECT_TRUE(driver.deviceVirtualGetDeviceMenu(request(29), menu, options));
    EXPECT_EQ(captions(), (std::vector<std::string>{"Reconnect:145", "Change CAN bit rate:148"}));

    bringUp();
    {
        qv3::cQvScopedLock lock(driver.deviceMutex);
        module().insertProperty(cDeviceProperty(deviceProperty::type_module_control_word, 0x1000));
        module().channels[2].insertProperty(
            cDeviceProperty(deviceProperty::type_output_polarity, 0));
    }
    EXPECT_TRUE(driver.deviceVirtualGetDeviceMenu(request(38, 0), menu, options));
    EXPECT_EQ(captions(),
              (std::vector<std::string>{
                  "Clear Events:132", "Switch All Channels On:158", "Switch All Channels Off:159",
                  "Clear All Channels Events:162", "Emergency Off For All Channels:160",
                  "Clear Emergency For All Channels:161", "Fine Adjustment:135", "Kill Enable:136",
                  "Change CAN bit rate:148"}));
    EXPECT_TRUE(driver.deviceVirtualGetDeviceMenu(request(41, 0, 2), menu, options));
    EXPECT_EQ(captions(),
              (std::vector<std::string>{"Switch Channel On:107", "Switch Channel Off:108",
                                        "Clear Channel Events:111", "Emergency Off:109",
                                        "Clear Emergency:110", "Polarity:0"}));
    EXPECT_FALSE(menu.subEntries.front().flagEnabled);  // it is on
    const auto& polarity = menu.subEntries.back().subEntries;
    ASSERT_EQ(polarity.size(), 2u);
    EXPECT_EQ(polarity.front().propertyType, 113);
    EXPECT_FALSE(polarity.front().flagChecked);
    EXPECT_TRUE(polarity.back().flagChecked);
    EXPECT_FALSE(polarity.back().flagEnabled);
}

// Tool tips: the crate's two lines by options; a module's and a channel's values with
// their name and status lines as asked.
TEST_F(McbViews, ToolTips)
{
    driver.portName = "can1";
    driver.interfaceType = 304;
    qv3::cDataTreeOptions options;
    EXPECT_EQ(driver.deviceVirtualGenerateToolTip(request(29), options), "");
    options.flagShowStatus = true;
    EXPECT_EQ(driver.deviceVirtualGenerateToolTip(request(29), options), "Status: Connecting");
    options.flagShowNames = true;
    EXPECT_EQ(driver.deviceVirtualGenerateToolTip(request(29), options),
              "Connection: socket-can:can1\nStatus: Connecting");

    bringUp();
    EXPECT_EQ(driver.deviceVirtualGenerateToolTip(request(38, 0), options),
              "Module 0\nSerial Number: 1105200623\nFirmware: Q17W4\nFirmware Release: 6.56\n"
              "Description: KE5-16N-205-HVF\nChannels: 16\nStatus: Error");
    options.flagShowNames = false;
    options.flagShowStatus = false;
    const std::string channel = driver.deviceVirtualGenerateToolTip(request(41, 0, 2), options);
    EXPECT_EQ(channel.substr(0, 11), "Vset: 100 V");
    EXPECT_NE(channel.find("Vmeas: 1900 V"), std::string::npos);
    EXPECT_EQ(driver.deviceVirtualGenerateToolTip(request(41, 0, 16), options), "");
}

// Enumeration texts, spreadsheet rows and curve lists.
TEST_F(McbViews, EnumerationsRowsAndCurves)
{
    bringUp();
    std::vector<std::string> texts;
    std::vector<bool> marks{true};
    driver.deviceVirtualGetEnumValues(request(624, 0, 1), texts, marks);
    EXPECT_EQ(texts, (std::vector<std::string>{"Negative", "Positive"}));
    EXPECT_EQ(marks, std::vector<bool>{true});  // left alone
    texts.clear();
    driver.deviceVirtualGetEnumValues(request(614, 0), texts, marks);
    EXPECT_EQ(texts, (std::vector<std::string>{"Switch channels off for entrire module",
                                               "Switch channels on for entrire module"}));

    // The spreadsheet hands the cells over not writable.
    std::vector<cDeviceProperty> row{request(221, 0), request(614, 0), request(214, 0),
                                     request(491, 0)};
    for (cDeviceProperty& cell : row)
        cell.flagWritable = false;
    EXPECT_TRUE(driver.deviceVirtualDefineSpreadsheetRow(request(38, 0), row));
    EXPECT_TRUE(row[0].flagWritable);
    EXPECT_DOUBLE_EQ(row[0].doubleValue, 100.0);  // every channel at 100 V
    EXPECT_TRUE(row[1].flagWritable);
    EXPECT_EQ(row[1].integerValue, 1);  // every channel on
    EXPECT_EQ(row[1].enumTexts.size(), 2u);
    EXPECT_FALSE(row[2].flagWritable);
    EXPECT_DOUBLE_EQ(row[2].doubleValue, 1900.0);
    EXPECT_FALSE(driver.deviceVirtualDefineSpreadsheetRow(request(38, 3), row));
    EXPECT_FALSE(driver.deviceVirtualDefineSpreadsheetRow(request(41, 0, 1), row));

    std::vector<vcu::cCurveDefinition> curves;
    driver.deviceVirtualGetAssociatedCurves(request(38, 0), curves);
    EXPECT_EQ(curves.size(), 3u + 16 * 2);
    curves.clear();
    driver.deviceVirtualGetAssociatedCurves(request(41, 0, 4), curves);
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[0].propertyType, deviceProperty::type_vmeas);
    curves.clear();
    driver.deviceVirtualGetAssociatedCurves(request(29), curves);
    EXPECT_EQ(curves.size(), 35u);
}

}  // namespace

}  // namespace mcb_views_test
