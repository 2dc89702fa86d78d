// Names, short names, units, descriptions, device states, base types and error flags of
// the property types: the fixed tables of the device property model.
#include "control/records/device_property.h"
#include "control/records/device_property_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace device_property_names_test
{

using qv3::cDeviceProperty;
namespace dp = qv3::deviceProperty;

namespace
{

cDeviceProperty makeItem(int type, int subIndex, const std::string& name = "")
{
    cDeviceProperty p{dp::property_type(type)};
    p.bitIndex = subIndex;
    p.name = name;
    return p;
}

}  // namespace

TEST(DevicePropertyStatus, TextsAndErrorStates)
{
    const char* const texts[] = {"Undefined",
                                 "Connecting",
                                 "Switched Off",
                                 "Switched On",
                                 "Ramping Up",
                                 "Ramping Down",
                                 "Error",
                                 "Signal Caught",
                                 "Ok",
                                 "Identified",
                                 "Unknown Device",
                                 "Current Trip",
                                 "External Inhibit",
                                 "Manual Mode",
                                 "Event Occurred",
                                 "Max Temperature Exceeded",
                                 "Power Supply Error",
                                 "Safety Loop Open",
                                 "Input Error",
                                 "Sum Error",
                                 "Maintenance Required",
                                 "Constant Current",
                                 "Constant Voltage",
                                 "",
                                 "Emergency Off",
                                 "Voltage Limit Exceeded",
                                 "Current Limit Exceeded",
                                 "Voltage Bound Exceeded",
                                 "Current Bound Exceeded"};
    const std::set<int> errors = {1, 6, 7, 10, 11, 12, 24, 30};
    for (int status = -1; status <= 34; ++status) {
        SCOPED_TRACE(status);
        const std::string expected = status >= 0 && status <= 28 ? texts[status] : "";
        EXPECT_EQ(cDeviceProperty::getStatusTypeAsString(status), expected);
        EXPECT_EQ(cDeviceProperty::checkStatusDefinesError(status), errors.count(status) == 1);
    }
    EXPECT_EQ(cDeviceProperty::getStatusTypeAsString(1000000), "");
}

TEST(DevicePropertyUnits, TextsAndFactors)
{
    struct cCase
    {
        int unit;
        bool brackets;
        const char* text;
        double factor;
    };
    const cCase cases[] = {
        {0, false, "", 1.0},         {1, false, " A", 1.0},    {2, false, " mA", 1e-3},
        {2, true, " [mA]", 1e-3},    {3, false, " uA", 1e-6},  {4, true, " [nA]", 1e-9},
        {5, false, " V", 1.0},       {6, false, " V/s", 1.0},  {7, false, " A/s", 1.0},
        {8, false, " W", 1.0},       {9, false, " s", 1.0},    {10, false, " ms", 1.0},
        {11, true, " [deg C]", 1.0}, {12, false, " %", 1.0},   {13, false, " %/s", 1.0},
        {14, false, " rpm", 1.0},    {15, false, " V/K", 1.0}, {16, false, " mA/s", 1e-3},
        {17, false, " hours", 1.0},  {18, true, "", 1.0},      {-1, false, "", 1.0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(cDeviceProperty::getUnitAsString(c.unit, c.brackets), c.text);
        EXPECT_EQ(cDeviceProperty::getNormFactor(c.unit), c.factor);
    }
}

// The unit each type gets; the low-voltage table differs only for 231 and 629.
TEST(DevicePropertyUnits, DefineUnitFromType)
{
    struct cCase
    {
        int type;
        int unit;
        int lowVoltageUnit;
    };
    const cCase cases[] = {
        {214, dp::unit_V, dp::unit_V},
        {215, dp::unit_V, dp::unit_V},
        {221, dp::unit_V, dp::unit_V},
        {630, dp::unit_V, dp::unit_V},
        {689, dp::unit_V, dp::unit_V},
        {695, dp::unit_V, dp::unit_V},
        {699, dp::unit_V, dp::unit_V},
        {216, dp::unit_mA, dp::unit_mA},
        {223, dp::unit_mA, dp::unit_mA},
        {231, dp::unit_mA, dp::unit_A},
        {627, dp::unit_mA, dp::unit_mA},
        {629, dp::unit_mA, dp::unit_A},
        {631, dp::unit_mA, dp::unit_mA},
        {615, dp::unit_uA, dp::unit_uA},
        {691, dp::unit_uA, dp::unit_uA},
        {698, dp::unit_uA, dp::unit_uA},
        {224, dp::unit_V_per_s, dp::unit_V_per_s},
        {226, dp::unit_V_per_s, dp::unit_V_per_s},
        {243, dp::unit_mA_per_s, dp::unit_mA_per_s},
        {218, dp::unit_W, dp::unit_W},
        {219, dp::unit_W, dp::unit_W},
        {217, dp::unit_deg_C, dp::unit_deg_C},
        {232, dp::unit_deg_C, dp::unit_deg_C},
        {673, dp::unit_deg_C, dp::unit_deg_C},
        {212, dp::unit_none, dp::unit_none},
        {491, dp::unit_none, dp::unit_none},
        {614, dp::unit_none, dp::unit_none},
        {674, dp::unit_none, dp::unit_none},
        {687, dp::unit_none, dp::unit_none},
        {724, dp::unit_none, dp::unit_none},
        {0, dp::unit_none, dp::unit_none},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.type);
        cDeviceProperty p{dp::property_type(c.type)};
        p.unit = dp::unit_hours;
        p.defineUnit();
        EXPECT_EQ(p.unit, c.unit);
        p.unit = dp::unit_hours;
        p.defineUnitHV();
        EXPECT_EQ(p.unit, c.unit);
        p.defineUnitLV();
        EXPECT_EQ(p.unit, c.lowVoltageUnit);
    }
}

TEST(DevicePropertyTypes, BaseTypes)
{
    struct cCase
    {
        int type;
        int base;
    };
    const cCase cases[] = {{253, 253}, {254, 227}, {262, 227}, {268, 268}, {269, 212}, {300, 212},
                           {306, 212}, {307, 359}, {331, 359}, {333, 333}, {340, 333}, {347, 347},
                           {400, 383}, {464, 361}, {471, 471}, {472, 361}, {473, 473}, {480, 473},
                           {485, 220}, {491, 491}, {510, 504}, {520, 520}, {530, 520}, {540, 570},
                           {551, 551}, {553, 551}, {556, 556}, {-1, -1},   {999, 999}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(cDeviceProperty::getBaseType(c.type), c.base);
        if (c.type >= 0) {
            EXPECT_EQ(cDeviceProperty(dp::property_type(c.type)).getBaseType(), c.base);
        }
    }
    // The status-flag text file explains every type of the four status and event words:
    // 90 types between 0 and 727.
    int count = 0;
    for (int type = 0; type <= 727; ++type) {
        const int base = cDeviceProperty::getBaseType(type);
        count += base == 212 || base == 359 || base == 361 || base == 383;
    }
    EXPECT_EQ(count, 90);
}

TEST(DevicePropertyTypes, ErrorFlags)
{
    struct cCase
    {
        int type;
        bool error;
        bool inverted;
        int kind;  // 7 stands for "left untouched"
    };
    const cCase cases[] = {
        {270, false, true, 7},  {271, true, false, 7},  {280, true, false, 7},
        {311, true, true, 7},   {318, true, true, 7},   {314, false, true, 1},
        {329, false, true, 1},  {290, false, false, 1}, {510, false, false, 1},
        {287, false, false, 2}, {553, false, false, 2}, {330, false, true, 2},
        {476, false, true, 5},  {523, false, false, 7}, {534, false, true, 5},
        {472, true, false, 7},  {471, false, false, 7}, {507, true, false, 7},
        {579, true, false, 7},  {212, false, false, 7}, {999, false, false, 7},
        {-1, false, false, 7},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.type);
        bool error = !c.error;
        bool inverted = !c.inverted;
        int kind = 7;
        EXPECT_EQ(cDeviceProperty::checkDefinesErrorFlag(c.type, error, inverted, kind), c.error);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(inverted, c.inverted);
        EXPECT_EQ(kind, c.kind);
    }
    bool error = false;
    bool inverted = false;
    int kind = 0;
    EXPECT_TRUE(
        cDeviceProperty(dp::property_type(311)).checkDefinesErrorFlag(error, inverted, kind));
    EXPECT_TRUE(inverted);
}

// Display names of items: the name text first, then the default names of the levels.
TEST(DevicePropertyNames, DisplayNameOfAnItem)
{
    struct cCase
    {
        cDeviceProperty item;
        const char* name;
    };
    const cCase cases[] = {
        {makeItem(23, -1), "System"},
        {makeItem(23, 5), "System"},
        {makeItem(29, 3), "Crate 3"},
        {makeItem(29, 9999999), "Crate 9999999"},
        {makeItem(29, 10000000), "Crate "},
        {makeItem(29, -1), "Crate "},
        {makeItem(38, 0), "Module 0"},
        {makeItem(38, 999999), "Module 999999"},
        {makeItem(38, 1000000), "Module "},
        {makeItem(41, 7), "Channel 7"},
        {makeItem(42, 2), "Channel 2"},
        {makeItem(29, 3, "Crate A"), "Crate A"},
        {makeItem(145, -1), ""},  // commands are named by their menus
        {makeItem(183, -1), ""},
        {makeItem(145, -1, "Reconnect now"), "Reconnect now"},
        {makeItem(184, -1), ""},
        {makeItem(221, 4), "Vset"},
        {makeItem(263, 0), "Switch Off Behavior"},  // the field position is no number
        {makeItem(301, -1), ""},
        {makeItem(37, 1), "Modules"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.item.type);
        EXPECT_EQ(c.item.getTypeAsString(), c.name);
    }
}

TEST(DevicePropertyNames, LongAndShortNamesWithFallbacks)
{
    EXPECT_EQ(cDeviceProperty::getTypeAsString(23), "System");
    EXPECT_EQ(cDeviceProperty::getTypeAsString(145), "Reconnect");
    EXPECT_EQ(cDeviceProperty::getTypeAsString(507, ""), "");
    EXPECT_EQ(cDeviceProperty::getTypeAsString(507, "flag"), "flag");
    EXPECT_EQ(cDeviceProperty::getTypeAsString(214, "flag", 3), "Vmeas");
    for (int type : {-1, 727, 100000}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(cDeviceProperty::getTypeAsString(type), "");
        EXPECT_EQ(cDeviceProperty::getTypeAsString(type, "fallback"), "fallback");
        EXPECT_EQ(cDeviceProperty::getTypeAsShortString(type), "");
        EXPECT_STREQ(dp::getPropertyTypeInfo(type).description, "");
        EXPECT_EQ(dp::getPropertyTypeInfo(type).unit, dp::unit_none);
    }

    EXPECT_EQ(cDeviceProperty::getTypeAsShortString(224), "Vramp");
    EXPECT_EQ(cDeviceProperty::getTypeAsShortString(216), "Imeas");
    EXPECT_EQ(cDeviceProperty::getTypeAsShortString(212), "Status");  // below 217: long name
    EXPECT_EQ(cDeviceProperty::getTypeAsShortString(230), "Maximum Terminal Voltage");
    EXPECT_EQ(cDeviceProperty::getTypeAsShortString(389), "ON");
    EXPECT_EQ(cDeviceProperty::getTypeAsString(389), "");

    // The forms with a text and an index fall back to the display name of such an item.
    EXPECT_EQ(cDeviceProperty::getTypeAsShortString(41, "", 4), "Channel 4");
    EXPECT_EQ(cDeviceProperty::getTypeAsShortString(41, "Out", 4), "Out");
    EXPECT_EQ(cDeviceProperty::getTypeAsShortString(221, "Out", 4), "Vset");
    EXPECT_EQ(makeItem(38, 2).getTypeAsShortString(), "Module 2");
    EXPECT_EQ(makeItem(627, 2).getTypeAsShortString(), "Ilim");
    EXPECT_EQ(makeItem(501, -1).getTypeAsShortString(), "QUALITY");
}

// A sample of the names, short names and units the parts of the program quote.
TEST(DevicePropertyNames, QuotedTableRows)
{
    struct cCase
    {
        int type;
        const char* longName;
        const char* shortName;  // as getTypeAsShortString gives it
        int unit;
    };
    const cCase cases[] = {
        // levels and groups
        {1, "reserved", "reserved", 0},
        {37, "Modules", "Modules", 0},
        {45, "Control Flags", "Control Flags", 0},
        {92, "Sense Line Regulation", "Sense Line Regulation", 0},
        {100, "Channel Name", "Channel Name", 0},
        {148, "Change CAN bit rate", "Change CAN bit rate", 0},
        // channel-list columns
        {214, "Vmeas", "Vmeas", dp::unit_V},
        {215, "Vterm", "Vterm", dp::unit_V},
        {217, "Measured Channel Temperature", "Temp", dp::unit_deg_C},
        {218, "Pload", "Pload", dp::unit_W},
        {219, "Pterm", "Pterm", dp::unit_W},
        {221, "Vset", "Vset", dp::unit_V},
        {223, "Iset", "Iset", dp::unit_mA},
        {225, "Voltage Rise Rate", "Vrise", dp::unit_V_per_s},
        {243, "Current Ramp Speed", "Iramp", dp::unit_mA_per_s},
        {491, "Status", "Status", 0},
        {614, "On/Off", "On/Off", 0},
        {615, "Software Current Trip", "Isoft", dp::unit_uA},
        {626, "Hardware Voltage Limit", "Vlim", dp::unit_V},
        {628, "Nominal Voltage", "Vnom", dp::unit_V},
        {629, "Nominal Current", "Inom", dp::unit_mA},
        {630, "Vbound", "Vbound", dp::unit_V},
        {631, "Ibound", "Ibound", dp::unit_mA},
        {724, "Value", "Value", 0},
        // crate objects and settings rows
        {206, "Number Of Modules", "Number Of Modules", 0},
        {231, "Maximum Current", "Maximum Current", dp::unit_mA},
        {252, "Trip Current 1st Measurement Range (mA Range)",
         "Trip Current 1st Measurement Range (mA Range)", 0},
        {258, "Delayed Trip Action", "Delayed Trip Action", 0},
        {382, "Main Switch", "Main Switch", 0},
        {449, "Nominal Fan Speed", "Nominal Fan Speed", 0},
        // status, event and control bits
        {269, "On", "ON", 0},
        {276, "Ilimit / Vlimit Exceeded", "Ilimit / Vlimit Exceeded", 0},
        {296, "Constant Voltage Mode", "CV", 0},
        {297, "Low Current Measurement Range", "LCR", 0},
        {306, "Voltage Limit Exceeded", "V LIMIT", 0},
        {317, "Module Error", "MOD ERROR", 0},
        {330, "Use Ramping", "Use Ramping", 0},
        {346, "Emergency Off", "EMCY", 0},
        {390, "Main On", "ON", 0},
        {391, "Main Inhibit", "INHIBIT", 0},
        {472, "Temperature High", "MAX TEMP", 0},
        {481, "Mask Temperature High", "Mask Temperature High", 0},
        {482, "Off", "OFF", 0},
        {499, "Save ramp speed to EEPROM", "Save ramp speed to EEPROM", 0},
        {534, "Mask Arc Management Error", "Mask Arc Management Error", 0},
        {553, "Endianness", "Endianness", 0},
        // CAN module values
        {551, "Module Control", "Module Control", 0},
        {559, "Module Supply Voltage 24V", "Module Supply Voltage 24V", 0},
        {623, "Output Mode Index", "Output Mode Index", 0},
        {632, "Vmode[0]", "Vmode[0]", 0},
        {663, "Imode[15]", "Imode[15]", 0},
        {700, "Can Device ID", "Can Device ID", 0},
        {701, "Connection Status", "Connection Status", 0},
        // amplifier values and status bits
        {673, "Temperature DC/DC Converter", "Temperature DC/DC Converter", dp::unit_deg_C},
        {674, "Aux Power Fails", "Aux Power Fails", 0},
        {686, "Negative High Voltage Error", "Negative High Voltage Error", 0},
        {689, "Positive HV Supply Voltage", "Positive HV Supply Voltage", dp::unit_V},
        {692, "Negative HV Supply Current", "Negative HV Supply Current", dp::unit_uA},
        // types without a name of their own
        {0, "", "", 0},
        {58, "", "", 0},
        {301, "", "", 0},
        {333, "", "", 0},
        {471, "", "", 0},
        {507, "", "ERROR", 0},
        {670, "", "", 0},
        {726, "", "", 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(cDeviceProperty::getTypeAsString(c.type), c.longName);
        EXPECT_EQ(cDeviceProperty::getTypeAsShortString(c.type), c.shortName);
        EXPECT_EQ(dp::getPropertyTypeInfo(c.type).unit, c.unit);
    }
}

// Every flag the flag explanations cover has a long name, except the four that have none.
TEST(DevicePropertyNames, ExplainedFlagsAreNamed)
{
    const std::set<int> unnamed = {301, 302, 471, 507};
    auto check = [&](int first, int last) {
        for (int type = first; type <= last; ++type) {
            SCOPED_TRACE(type);
            EXPECT_EQ(cDeviceProperty::getTypeAsString(type).empty(), unnamed.count(type) == 1);
        }
    };
    check(269, 320);
    check(329, 332);
    check(334, 346);
    check(390, 403);
    check(464, 490);
    check(505, 519);
    check(521, 534);
    check(552, 555);
}

TEST(DevicePropertyNames, DescriptionsAndFlagToolTips)
{
    EXPECT_EQ(cDeviceProperty(dp::property_type(269)).getFlagToolTip(),
              "On\nThe channel has been switched on.");
    EXPECT_EQ(cDeviceProperty(dp::property_type(340)).getDescription(),
              "This flag is set if the corresponding channel flag is set for at least one of "
              "the module's channels.");
    EXPECT_EQ(cDeviceProperty(dp::property_type(270)).getFlagToolTip(), "On");
    EXPECT_EQ(cDeviceProperty(dp::property_type(270)).getDescription(), "");
    EXPECT_EQ(makeItem(482, 0, "Stop").getFlagToolTip(),
              "Stop\nThe user switched the channel off.");
    EXPECT_EQ(cDeviceProperty().getFlagToolTip(), "");
    cDeviceProperty outOfTable;
    outOfTable.type = dp::property_type(900);
    EXPECT_EQ(outOfTable.getDescription(), "");
    EXPECT_EQ(outOfTable.getFlagToolTip(), "");
}

}  // namespace device_property_names_test
