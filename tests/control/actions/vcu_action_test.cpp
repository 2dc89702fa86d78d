// Action records of the control application: the show request of a device-tree item,
// request-to-forwarded codes, the show-settings families; page addresses and their
// actions; live-curve classes and channel-list columns.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "control/records/curve_definition.h"
#include "control/records/device_property.h"
#include "control/actions/vcu_action.h"
#include "control/actions/vcu_page_contents.h"

namespace vcu_action_test
{

namespace
{

using qv3::cDeviceProperty;
using qv3::deviceProperty::property_type;

cDeviceProperty item(int type, int crate, int module, int channel, int leading = -1)
{
    cDeviceProperty property;
    property.type = static_cast<property_type>(type);
    property.deviceId = crate;
    property.moduleIndex = module;
    property.channelIndex = channel;
    property.leadingIndex = leading;
    return property;
}

struct cFromPropertyCase
{
    int type;
    uint32_t code;
    std::vector<int64_t> arguments;
    bool carriesProperty;
};

// The show request of an item: its level's code, the indices widened from their unsigned
// form (-1 arrives as 4294967295), the item itself only for the whole-item codes.
TEST(VcuAction, FromPropertyBuildsTheShowRequestOfTheItem)
{
    const cFromPropertyCase cases[] = {
        {23, 53, {}, true},
        {24, 74, {}, true},
        {26, 75, {7}, true},
        {29, 196, {1}, false},
        {38, 197, {1, 2}, false},
        {41, 198, {1, 2, 3}, false},
        {42, 199, {1, 2, 3, 7}, false},
        {70, 214, {}, true},
        {91, 214, {}, true},
        {69, 0, {}, false},
        {92, 0, {}, false},
        {221, 0, {}, false},
    };
    for (const cFromPropertyCase& c : cases) {
        cVcuAction action(999);
        action.flagHandled = true;
        action.intArguments = {5, 6};
        action.stringArguments = {"old"};
        action.device = reinterpret_cast<qv3::cDevice*>(uintptr_t{0x10});
        action.properties.push_back(item(1, 0, 0, 0));
        action.fromProperty(item(c.type, 1, 2, 3, 7));
        EXPECT_EQ(action.commandId, c.code) << c.type;
        EXPECT_EQ(action.intArguments, c.arguments) << c.type;
        EXPECT_FALSE(action.flagHandled);
        EXPECT_TRUE(action.stringArguments.empty());
        EXPECT_EQ(action.device, nullptr);
        ASSERT_EQ(action.properties.size(), c.carriesProperty ? 1u : 0u) << c.type;
        if (c.carriesProperty) {
            EXPECT_EQ(static_cast<int>(action.properties[0].type), c.type);
        }
    }
    cVcuAction unsetChannel(0);
    unsetChannel.fromProperty(item(41, 1, 2, -1));
    EXPECT_EQ(unsetChannel.intArguments, (std::vector<int64_t>{1, 2, 4294967295LL}));
}

// Every row of the forwarding table, and codes outside it unchanged (116 requests).
TEST(VcuAction, ConvertToFwdActionFollowsTheTable)
{
    const std::map<uint32_t, uint32_t> table = {
        {8, 82},    {13, 78},   {14, 92},   {15, 93},   {16, 94},   {17, 103},  {18, 104},
        {19, 105},  {20, 107},  {21, 108},  {22, 109},  {23, 106},  {39, 88},   {40, 89},
        {41, 96},   {42, 90},   {43, 91},   {44, 97},   {45, 98},   {46, 99},   {47, 100},
        {48, 101},  {49, 102},  {50, 110},  {51, 111},  {52, 112},  {53, 115},  {54, 85},
        {55, 123},  {56, 124},  {57, 125},  {58, 126},  {59, 127},  {60, 128},  {61, 129},
        {62, 130},  {64, 136},  {65, 132},  {66, 133},  {67, 134},  {68, 135},  {72, 142},
        {74, 144},  {75, 145},  {76, 146},  {77, 147},  {196, 304}, {197, 305}, {198, 306},
        {199, 148}, {195, 302}, {200, 307}, {201, 317}, {202, 319}, {203, 320}, {204, 321},
        {205, 322}, {206, 323}, {207, 324}, {208, 325}, {209, 149}, {210, 326}, {211, 327},
        {212, 328}, {213, 329}, {214, 330}, {215, 313}, {216, 314}, {217, 315}, {218, 316},
        {219, 366}, {222, 367}, {223, 368}, {226, 370}, {228, 372}, {235, 333}, {236, 334},
        {237, 335}, {238, 336}, {239, 337}, {240, 338}, {241, 343}, {242, 344}, {243, 345},
        {244, 346}, {245, 351}, {246, 350}, {247, 352}, {248, 353}, {249, 354}, {250, 355},
        {251, 356}, {252, 357}, {253, 358}, {267, 374}, {268, 375}, {269, 376}, {270, 377},
        {271, 378}, {272, 379}, {280, 380}, {281, 380}, {283, 381}, {284, 168}, {285, 382},
        {286, 383}, {287, 384}, {288, 385}, {289, 386}, {290, 387}, {293, 388}, {397, 398},
        {399, 400}, {401, 402}, {403, 404}, {405, 406}};
    ASSERT_EQ(table.size(), 116u);
    for (uint32_t code = 0; code < 1000; ++code) {
        cVcuAction action(code);
        action.setIntArgument(42, 0);
        action.convertToFwdAction();
        const auto row = table.find(code);
        EXPECT_EQ(action.commandId, row == table.end() ? code : row->second) << code;
        EXPECT_EQ(action.getIntArgument(0), 42);
    }
    cVcuAction twice(222);
    twice.convertToFwdAction();
    twice.convertToFwdAction();
    EXPECT_EQ(twice.commandId, 367u);
}

TEST(VcuAction, ShowSettingsFamilies)
{
    const struct
    {
        uint32_t code, broadcast, request;
    } cases[] = {{53, 313, 215},  {115, 313, 215}, {196, 314, 216}, {304, 314, 216},
                 {197, 315, 217}, {305, 315, 217}, {198, 316, 218}, {306, 316, 218},
                 {301, 0, 0},     {0, 0, 0},       {313, 0, 0},     {215, 0, 0}};
    for (const auto& c : cases) {
        cVcuAction broadcast(c.code);
        broadcast.convertToShowSettingsAction();
        EXPECT_EQ(broadcast.commandId, c.broadcast) << c.code;
        cVcuAction request(c.code);
        request.convertToShowSettingsCallbackAction();
        EXPECT_EQ(request.commandId, c.request) << c.code;
    }
}

// Copies are deep: a changed copy leaves the first action as it was.
TEST(VcuAction, CopiesAreIndependent)
{
    cDeviceProperty property = item(221, 1, 2, 3);
    property.name = "Vset";
    cVcuAction first(222, property);
    first.setStringArgument("text", 0);
    cVcuAction copy = first;
    copy.properties[0].name = "changed";
    copy.properties[0].deviceId = 9;
    copy.setStringArgument("other", 0);
    EXPECT_EQ(std::string(first.properties[0].name), "Vset");
    EXPECT_EQ(first.properties[0].deviceId, 1);
    EXPECT_EQ(std::string(first.getStringArgument(0)), "text");
}

vcu::cPageContents page(vcu::vcu_page_type type, uint32_t crate, uint32_t module, uint32_t channel)
{
    vcu::cPageContents address;
    address.pageType = type;
    address.crate = crate;
    address.module = module;
    address.channel = channel;
    return address;
}

using conversion = void (vcu::cPageContents::*)(cVcuAction&) const;

// The five level conversions by page type, with the indices of the level, and the empty
// action for every other page type.
TEST(VcuPageContents, LevelActionsByPageType)
{
    const struct
    {
        conversion convert;
        uint32_t codes[4];
    } conversions[] = {
        {&vcu::cPageContents::convertToShowDetailsCallbackAction, {53, 196, 197, 198}},
        {&vcu::cPageContents::convertToShowDetailsAction, {115, 304, 305, 306}},
        {&vcu::cPageContents::convertToShowSettingsAction, {313, 314, 315, 316}},
        {&vcu::cPageContents::convertToStatusCallbackAction, {201, 202, 203, 204}},
        {&vcu::cPageContents::convertToStatusAction, {317, 319, 320, 321}},
    };
    const std::vector<int64_t> arguments[4] = {{}, {2}, {2, 5}, {2, 5, 4294967295LL}};
    for (const auto& c : conversions) {
        for (uint32_t type = 0; type <= 16; ++type) {
            const vcu::cPageContents address =
                page(static_cast<vcu::vcu_page_type>(type), 2, 5, 4294967295u);
            cVcuAction action(999);
            action.flagHandled = true;
            action.stringArguments = {"old"};
            action.properties.push_back(item(1, 0, 0, 0));
            (address.*c.convert)(action);
            EXPECT_FALSE(action.flagHandled);
            EXPECT_TRUE(action.stringArguments.empty());
            EXPECT_TRUE(action.properties.empty());
            if (type >= 4 && type <= 7) {
                EXPECT_EQ(action.commandId, c.codes[type - 4]) << type;
                EXPECT_EQ(action.intArguments, arguments[type - 4]) << type;
            } else {
                EXPECT_EQ(action.commandId, 0u) << type;
                EXPECT_TRUE(action.intArguments.empty()) << type;
            }
        }
    }
}

// The deepest level whose indices are set decides, not the page type; 9999999 is set.
TEST(VcuPageContents, ShowDetailsFromIndices)
{
    const struct
    {
        uint32_t crate, module, channel, code;
        std::vector<int64_t> arguments;
    } cases[] = {
        {4294967295u, 0, 0, 115, {}},
        {1, 4294967295u, 3, 304, {1}},
        {1, 0, 4294967295u, 305, {1, 0}},
        {1, 0, 3, 306, {1, 0, 3}},
        {9999999, 4294967295u, 0, 304, {9999999}},
        {10000000, 0, 0, 115, {}},
    };
    for (const auto& c : cases) {
        cVcuAction action(0);
        page(vcu::page_connections, c.crate, c.module, c.channel)
            .convertToShowDetailsActionFromIndices(action);
        EXPECT_EQ(action.commandId, c.code);
        EXPECT_EQ(action.intArguments, c.arguments);
    }
    vcu::cPageContents cleared;
    cleared.title = "x";
    cleared.clear();
    cVcuAction action(0);
    cleared.convertToShowDetailsActionFromIndices(action);
    EXPECT_EQ(action.commandId, 115u);
    cleared.convertToShowDetailsAction(action);
    EXPECT_EQ(action.commandId, 0u);
}

TEST(VcuPageContents, PropertyConversionsAndMatching)
{
    const int levels[16] = {-1, -1, -1, -1, 23, 29, 38, 41, -1, -1, -1, -1, -1, -1, -1, -1};
    for (uint32_t type = 0; type < 16; ++type) {
        cDeviceProperty property = item(221, 7, 7, 7);
        page(static_cast<vcu::vcu_page_type>(type), 2, 5, 4294967295u).convert(property);
        EXPECT_EQ(static_cast<int>(property.type), levels[type] < 0 ? 221 : levels[type]) << type;
        EXPECT_EQ(property.deviceId, 2);
        EXPECT_EQ(property.moduleIndex, 5);
        EXPECT_EQ(property.channelIndex, -1);
    }
    // Only the indices are compared.
    const vcu::cPageContents modulePage = page(vcu::page_module, 2, 5, 4294967295u);
    EXPECT_TRUE(modulePage.checkMatches(item(41, 2, 5, -1)));
    EXPECT_FALSE(modulePage.checkMatches(item(38, 2, 5, 0)));
    const std::map<int, uint32_t> writes = {{23, 223}, {29, 226}, {38, 228}, {41, 222}, {42, 0}};
    for (const auto& [type, code] : writes)
        EXPECT_EQ(vcu::cPageContents::getDeviceUpdateTypeFromProperty(item(type, 0, 0, 0)), code);
}

TEST(VcuChannelListColumns, PropertyTypeOfEachColumn)
{
    const int types[] = {491, 614, 221, 223, 214, 215, 216, 630, 628, 626, 224,
                         225, 226, 631, 629, 627, 243, 218, 219, 217, 724};
    for (int column = -1; column <= 22; ++column) {
        const int expected = column >= 0 && column <= 20 ? types[column] : 0;
        EXPECT_EQ(static_cast<int>(vcu::spreadsheet_column_type_to_device_property_type(column)),
                  expected)
            << column;
    }
}

// Curve classes and units by property type; a property of no class keeps its own unit.
TEST(VcuCurveDefinition, ClassesAndUnits)
{
    std::map<int, std::string> units;
    for (int t : {71, 72, 73, 74, 75, 84, 85, 86, 214, 215, 365, 366, 558, 559, 560, 713, 715})
        units[t] = "V";
    for (int t : {87, 216})
        units[t] = "A";
    for (int t : {70, 88, 556})
        units[t] = "'C";
    for (int t : {89, 90, 91})
        units[t] = "W";
    for (int type = 0; type < 800; ++type) {
        vcu::cCurveDefinition curve;
        curve.propertyType = static_cast<property_type>(type);
        curve.unit = "rpm";
        const auto row = units.find(type);
        EXPECT_EQ(curve.getStringUnit(), row == units.end() ? std::string("rpm") : row->second)
            << type;
        EXPECT_EQ(curve.checkIsSense(), type == 86);
        EXPECT_EQ(curve.checkIsGenericValue(), type == 724);
    }
    vcu::cCurveDefinition curve;
    EXPECT_FALSE(curve.checkIsValid());
    EXPECT_EQ(curve.getSectionId(), 0u);
}

}  // namespace

}  // namespace vcu_action_test
