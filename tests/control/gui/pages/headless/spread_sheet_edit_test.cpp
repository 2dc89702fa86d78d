// The channel spreadsheet's edits as write requests: typed texts with units and scales in
// voltage and current cells, refused texts, the comma-decimal locale, the On/Off box and
// choice, and the identity that guards a commit after the rows were rebuilt.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "control/gui/pages/vcu_spread_sheet_edit.h"
#include "control/actions/vcu_action.h"
#include "support/comma_locale.h"

namespace spread_sheet_edit_test
{

namespace
{

using qv3::cDeviceProperty;
namespace dp = qv3::deviceProperty;

// A row of the level with one cell of the type and unit; device 11, module 2, channel 5.
vcuMainTreeGrid::cChannel row(int level, int cellType, dp::property_unit_type unit)
{
    vcuMainTreeGrid::cChannel r;
    r.item.clear();
    r.item.type = static_cast<dp::property_type>(level);
    r.item.deviceId = level == 23 ? -1 : 11;
    r.item.moduleIndex = level == 38 || level == 41 ? 2 : -1;
    r.item.channelIndex = level == 41 ? 5 : -1;
    cDeviceProperty cell;
    cell.clear();
    cell.type = static_cast<dp::property_type>(cellType);
    cell.unit = unit;
    cell.dataType = dp::data_float;
    cell.deviceId = r.item.deviceId;
    cell.moduleIndex = r.item.moduleIndex;
    cell.channelIndex = r.item.channelIndex;
    r.cells.push_back(cell);
    return r;
}

struct cTyped
{
    const char* text;
    int level;
    int cellType;
    dp::property_unit_type unit;
    double implicitFactor;
    uint32_t code;  // 0: nothing sent
    double value;
};

// Typed texts: the request sent (code, address, value in base units) or nothing.
TEST(SpreadSheetEdit, TypedTextsBecomeWritesInBaseUnits)
{
    const std::vector<cTyped> cases = {
        {"1.5mA", 41, 223, dp::unit_mA, 0.001, 222, 0.0015},
        {" 2 KV ", 38, 221, dp::unit_V, 1, 228, 2000},
        {"5", 41, 223, dp::unit_nA, 1e-09, 222, 5e-09},
        {"5m", 41, 221, dp::unit_V, 1, 222, 0.005},
        {"5u", 41, 221, dp::unit_V, 1, 222, 5e-06},
        {"300ua", 41, 223, dp::unit_mA, 0.001, 222, 0.0003},
        {"300", 41, 223, dp::unit_uA, 1e-06, 222, 0.0003},
        {"2500 v", 29, 221, dp::unit_V, 1, 226, 2500},
        {"-1.25e2", 23, 221, dp::unit_V, 1, 223, -125},
        {"5", 41, 615, dp::unit_uA, 1e-06, 222, 5e-06},
        {"5 mv", 41, 221, dp::unit_V, 1, 0, 0},
        {"5 ka", 41, 223, dp::unit_A, 1, 0, 0},
        {"abc", 41, 221, dp::unit_V, 1, 0, 0},
        {"", 41, 221, dp::unit_V, 1, 0, 0},
        {"   ", 41, 221, dp::unit_V, 1, 0, 0},
        {"inf", 41, 221, dp::unit_V, 1, 0, 0},
        {"nan()", 41, 221, dp::unit_V, 1, 0, 0},
        {"nan", 41, 221, dp::unit_V, 1, 0, 0},
        {"0x10", 41, 221, dp::unit_V, 1, 0, 0},
        {"1e999", 41, 221, dp::unit_V, 1, 0, 0},
        {"1e308k", 41, 221, dp::unit_V, 1, 0, 0},
        {"2.5kv", 41, 223, dp::unit_mA, 0.001, 0, 0},
        {"3v", 41, 223, dp::unit_mA, 0.001, 0, 0},
        {"3ma", 41, 221, dp::unit_V, 1, 0, 0},
        {"1,5", 41, 221, dp::unit_V, 1, 0, 0},
        {"1.5.2", 41, 221, dp::unit_V, 1, 0, 0},
        {"--1", 41, 221, dp::unit_V, 1, 0, 0},
        {"1e", 41, 221, dp::unit_V, 1, 0, 0},
        {"5", 35, 221, dp::unit_V, 1, 226, 5},
        {"5", 42, 221, dp::unit_V, 1, 0, 0},
    };
    for (const cTyped& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" level " + std::to_string(c.level));
        const vcuMainTreeGrid::cChannel r = row(c.level, c.cellType, c.unit);
        cVcuAction action(0);
        const bool sent =
            vcuSpreadSheetEdit::buildTypedValueAction(r, 0, c.text, c.implicitFactor, action);
        EXPECT_EQ(sent, c.code != 0);
        if (!sent) {
            EXPECT_EQ(action.commandId, 0u);
            continue;
        }
        EXPECT_EQ(action.commandId, c.code);
        ASSERT_EQ(action.properties.size(), 1u);
        const cDeviceProperty& p = action.properties[0];
        EXPECT_EQ(static_cast<int>(p.type), c.cellType);
        EXPECT_DOUBLE_EQ(p.doubleValue, c.value);
        EXPECT_EQ(p.deviceId, r.item.deviceId);
        EXPECT_EQ(p.moduleIndex, c.level == 41 || c.level == 38 ? 2 : -1);
        EXPECT_EQ(p.channelIndex, c.level == 41 ? 5 : -1);
    }
}

// "1.5" is read the same under a comma-decimal locale, where "1,5" is taken as well.
TEST(SpreadSheetEdit, DecimalPointUnderTheCommaLocale)
{
    const char* name = qvtest::commaLocaleName();
    ASSERT_NE(name, nullptr);
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, name), nullptr);
    const vcuMainTreeGrid::cChannel r = row(41, 221, dp::unit_V);
    for (const char* text : {"1.5", "1,5", "1.5 v"}) {
        cVcuAction action(0);
        EXPECT_TRUE(vcuSpreadSheetEdit::buildTypedValueAction(r, 0, text, 1, action)) << text;
        ASSERT_EQ(action.properties.size(), 1u) << text;
        EXPECT_DOUBLE_EQ(action.properties[0].doubleValue, 1.5) << text;
    }
    cVcuAction action(0);
    EXPECT_FALSE(vcuSpreadSheetEdit::buildTypedValueAction(r, 0, "1,5,0", 1, action));
    std::setlocale(LC_ALL, previous.c_str());
}

vcuMainTreeGrid::cChannel onOffRow(int level, int dataType, int64_t value)
{
    vcuMainTreeGrid::cChannel r = row(level, 614, dp::unit_none);
    r.cells[0].dataType = dataType;
    r.cells[0].bitIndex = 0;
    r.cells[0].integerValue = value;
    return r;
}

// The On/Off box switches one channel: 107 when it turns on, 108 when off; the On/Off
// choice on the system row goes to every device; other cells send nothing.
TEST(SpreadSheetEdit, OnOffBoxAndChoice)
{
    const int flag = 11;  // a flag of a word
    const int enumeration = 18;
    struct cCase
    {
        int level;
        int dataType;
        int64_t value;
        bool toggle;  // else choose index 1
        uint32_t code;
        int type;
    };
    const std::vector<cCase> cases = {
        {41, flag, 0, true, 222, 107},         {41, flag, 1, true, 222, 108},
        {38, flag, 0, true, 228, 107},         {29, flag, 1, true, 226, 108},
        {23, flag, 0, true, 223, 107},         {41, enumeration, 0, true, 0, 0},
        {23, enumeration, 0, false, 223, 614}, {38, enumeration, 0, false, 222, 614},
        {41, enumeration, 0, false, 0, 0},     {23, flag, 0, false, 0, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.toggle ? " box" : " choice") +
                     " value " + std::to_string(c.value));
        const vcuMainTreeGrid::cChannel r = onOffRow(c.level, c.dataType, c.value);
        cVcuAction action(0);
        const bool sent = c.toggle ? vcuSpreadSheetEdit::buildToggleAction(r, 0, action)
                                   : vcuSpreadSheetEdit::buildChoiceAction(r, 0, 1, action);
        EXPECT_EQ(sent, c.code != 0);
        if (!sent)
            continue;
        EXPECT_EQ(action.commandId, c.code);
        ASSERT_EQ(action.properties.size(), 1u);
        const cDeviceProperty& p = action.properties[0];
        EXPECT_EQ(static_cast<int>(p.type), c.type);
        if (c.type == 614) {
            EXPECT_EQ(p.integerValue, 1);
        }
        if (c.level == 41) {
            EXPECT_EQ(p.deviceId, 11);
            EXPECT_EQ(p.moduleIndex, 2);
            EXPECT_EQ(p.channelIndex, 5);
        }
    }
    // Another flag cell: nothing.
    vcuMainTreeGrid::cChannel other = onOffRow(41, flag, 0);
    other.cells[0].type = dp::type_iset;
    cVcuAction action(0);
    EXPECT_FALSE(vcuSpreadSheetEdit::buildToggleAction(other, 0, action));
}

// The identity of an edited cell tells another item in the same place apart.
TEST(SpreadSheetEdit, EditedCellIdentity)
{
    const vcuMainTreeGrid::cChannel opened = row(41, 221, dp::unit_V);
    const vcuSpreadSheetEdit::cEditedCell id = vcuSpreadSheetEdit::identify(opened, 0);
    EXPECT_TRUE(vcuSpreadSheetEdit::checkSameCell(id, vcuSpreadSheetEdit::identify(opened, 0)));
    vcuMainTreeGrid::cChannel changed = opened;
    for (int field = 0; field < 5; ++field) {
        changed = opened;
        switch (field) {
        case 0:
            changed.item.type = dp::type_module;
            break;
        case 1:
            changed.item.deviceId = 12;
            break;
        case 2:
            changed.item.moduleIndex = 3;
            break;
        case 3:
            changed.item.channelIndex = 6;
            break;
        default:
            changed.cells[0].type = dp::type_iset;
            break;
        }
        EXPECT_FALSE(
            vcuSpreadSheetEdit::checkSameCell(id, vcuSpreadSheetEdit::identify(changed, 0)))
            << field;
    }
    EXPECT_EQ(vcuSpreadSheetEdit::identify(opened, 1).level, 0);
}

}  // namespace

}  // namespace spread_sheet_edit_test
