// Values of the device property record: construction, clearing, copies, bit fields,
// flags, enumerations, conversions from and to text and intervals.
#include "control/records/device_property.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace device_property_test
{

using qv3::cDeviceProperty;
namespace dp = qv3::deviceProperty;

namespace
{

const double notANumber = std::numeric_limits<double>::quiet_NaN();

void expectCleared(const cDeviceProperty& p, int type)
{
    EXPECT_EQ(p.type, type);
    EXPECT_FALSE(p.flagRefresh);
    EXPECT_TRUE(p.flagWritable);
    EXPECT_TRUE(p.flagEnabled);
    EXPECT_EQ(p.unit, dp::unit_none);
    EXPECT_TRUE(p.name.empty());
    EXPECT_TRUE(p.valueText.empty());
    EXPECT_EQ(p.doubleValue, 0.0);
    EXPECT_EQ(p.status, -1);
    EXPECT_EQ(p.leadingIndex, -1);
    EXPECT_EQ(p.deviceId, -1);
    EXPECT_EQ(p.moduleIndex, -1);
    EXPECT_EQ(p.channelIndex, -1);
    EXPECT_EQ(p.bitIndex, -1);
    EXPECT_EQ(p.extraIndex, -1);
    EXPECT_EQ(p.extraWord, 0);
    EXPECT_EQ(p.expanderIndex, -1);
    EXPECT_TRUE(p.oidSuffix.empty());
    EXPECT_TRUE(p.enumTexts.empty());
    EXPECT_TRUE(p.rangeValues.empty());
}

cDeviceProperty makeFilled()
{
    cDeviceProperty p(dp::type_vset, 12.5);
    p.flagRefresh = true;
    p.flagWritable = false;
    p.flagEnabled = false;
    p.unit = dp::unit_mA;
    p.name = "name";
    p.valueText = "value";
    p.integerValue = 77;
    p.status = 8;
    p.leadingIndex = 1;
    p.deviceId = 2;
    p.moduleIndex = 3;
    p.channelIndex = 4;
    p.bitIndex = 5;
    p.extraIndex = 6;
    p.extraWord = 7;
    p.expanderIndex = 1;
    p.oidSuffix = {1, 3, 6};
    p.enumTexts = {"a", "b"};
    p.rangeValues = {1.0, 2.0};
    return p;
}

cDeviceProperty makeValue(int dataType, int64_t value, int bitIndex = -1)
{
    cDeviceProperty p(dp::type_value);
    p.dataType = dataType;
    p.integerValue = value;
    p.bitIndex = bitIndex;
    return p;
}

}  // namespace

// Every constructor gives a cleared property of its type with the value in the member and
// data type the value's kind calls for.
TEST(DevicePropertyConstruction, ConstructorsSetTypeDataTypeAndValue)
{
    const cDeviceProperty empty;
    expectCleared(empty, 0);
    EXPECT_EQ(empty.dataType, 0);
    EXPECT_EQ(empty.integerValue, 0);

    const cDeviceProperty typed(dp::type_vmeas);
    expectCleared(typed, 214);
    EXPECT_EQ(typed.dataType, 0);

    const cDeviceProperty negative(dp::type_vset, -5);
    EXPECT_EQ(negative.dataType, 6);
    EXPECT_EQ(static_cast<uint64_t>(negative.integerValue), 0xFFFFFFFFFFFFFFFBull);

    const cDeviceProperty unsignedValue(dp::type_vset, uint64_t(0xFFFFFFFFFFFFFFFFull));
    EXPECT_EQ(unsignedValue.dataType, 5);
    EXPECT_EQ(static_cast<uint64_t>(unsignedValue.integerValue), 0xFFFFFFFFFFFFFFFFull);

    // Other integer kinds pick the form of their signedness.
    EXPECT_EQ(cDeviceProperty(dp::type_vset, 5u).dataType, 5);
    EXPECT_EQ(cDeviceProperty(dp::type_vset, int64_t(-7)).dataType, 6);
    EXPECT_EQ(cDeviceProperty(dp::type_vset, int64_t(-7)).integerValue, -7);

    const cDeviceProperty real(dp::type_vset, 2.5);
    EXPECT_EQ(real.dataType, 2);
    EXPECT_EQ(real.doubleValue, 2.5);
    expectCleared(cDeviceProperty(dp::type_vset, 0.0), 221);

    const cDeviceProperty text(dp::type_address, std::string("10.0.0.1:161"));
    EXPECT_EQ(text.dataType, 10);
    EXPECT_EQ(text.valueText, "10.0.0.1:161");
    EXPECT_TRUE(text.name.empty());
    EXPECT_EQ(cDeviceProperty(dp::type_community, "public").valueText, "public");
}

TEST(DevicePropertyConstruction, ClearResetsEveryMember)
{
    cDeviceProperty p = makeFilled();
    p.clear();
    expectCleared(p, 0);
    EXPECT_EQ(p.dataType, 0);
    EXPECT_EQ(p.integerValue, 0);
}

// Copies own their texts and lists: changing one leaves the other as it was.
TEST(DevicePropertyConstruction, CopiesAreIndependent)
{
    const cDeviceProperty original = makeFilled();
    cDeviceProperty copy(original);
    cDeviceProperty assigned;
    assigned = original;
    for (cDeviceProperty* p : {&copy, &assigned}) {
        EXPECT_EQ(p->name, "name");
        EXPECT_EQ(p->oidSuffix, (std::vector<uint32_t>{1, 3, 6}));
        EXPECT_EQ(p->enumTexts, (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(p->rangeValues, (std::vector<double>{1.0, 2.0}));
        EXPECT_EQ(p->extraWord, 7);
        EXPECT_TRUE(p->flagRefresh);
        p->name += "x";
        p->valueText.clear();
        p->oidSuffix.push_back(9);
        p->enumTexts[0] = "z";
        p->rangeValues.clear();
    }
    EXPECT_EQ(original.name, "name");
    EXPECT_EQ(original.valueText, "value");
    EXPECT_EQ(original.oidSuffix.size(), 3u);
    EXPECT_EQ(original.enumTexts[0], "a");
    EXPECT_EQ(original.rangeValues.size(), 2u);
}

TEST(DevicePropertyDataTypes, ClassificationEnumAndFlagForms)
{
    for (int dataType = 0; dataType <= 28; ++dataType) {
        cDeviceProperty p;
        p.dataType = dataType;
        SCOPED_TRACE(dataType);
        EXPECT_EQ(p.checkIsReal(), dataType >= 1 && dataType <= 3);
        EXPECT_EQ(p.checkIsFlag(),
                  dataType == 8 || (dataType >= 11 && dataType <= 15) || dataType == 17);
        EXPECT_EQ(p.checkIsEnum(), dataType >= 18 && dataType <= 27);
        p.convertToEnum();
        EXPECT_EQ(p.dataType, dataType >= 4 && dataType <= 7 ? dataType + 14 : dataType);
        cDeviceProperty word;
        word.dataType = dataType;
        word.convertToFlag();
        const int flagForm = dataType >= 4 && dataType <= 7 ? dataType + 7
                             : dataType == 10               ? 15
                             : dataType == 16               ? 17
                                                            : dataType;
        EXPECT_EQ(word.dataType, flagForm);
    }
}

// Writing bit fields changes only the field; a field outside bits 0 to 63 is neither
// written nor shifted by.
TEST(DevicePropertyValues, SetIntegerValueWritesBitFields)
{
    struct cCase
    {
        int dataType;
        int bitIndex;
        uint64_t before;
        int value;
        bool result;
        uint64_t after;
    };
    const cCase cases[] = {
        {22, 3, 0xF0, 1, true, 0xF8},
        {22, 3, 0xF8, 0, true, 0xF0},
        {22, 3, 0xF0, 2, true, 0xF0},  // only the lowest bit of the value
        {23, 4, 0x0, 2, true, 0x20},
        {23, 4, 0x3F, 1, true, 0x1F},
        {27, 0, 0xFF, 6, true, 0xFE},
        {24, 62, 0x0, 3, true, 0xC000000000000000ull},
        {22, 63, 0x0, 1, true, 0x8000000000000000ull},
        {23, 63, 0x1, 1, false, 0x1},  // the second bit would be bit 64
        {22, -1, 0x5, 1, false, 0x5},
        {22, 64, 0x5, 1, false, 0x5},
        {25, 1000, 0x5, 1, false, 0x5},
        {6, 3, 0x5, -5, true, 0xFFFFFFFFFFFFFFFBull},  // not a bit field
        {12, 2, 0x5, 9, true, 0x9},                    // a flag row stores its word
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dataType << " bit " << c.bitIndex);
        cDeviceProperty p = makeValue(c.dataType, static_cast<int64_t>(c.before), c.bitIndex);
        EXPECT_EQ(p.setIntegerValue(c.value), c.result);
        EXPECT_EQ(static_cast<uint64_t>(p.integerValue), c.after);
    }
}

TEST(DevicePropertyValues, SetIntegerValueKeepsRealsAndTextFormsInStep)
{
    cDeviceProperty real(dp::type_vset, 1.5);
    EXPECT_TRUE(real.setIntegerValue(-3));
    EXPECT_EQ(real.doubleValue, -3.0);
    EXPECT_EQ(real.getValueAsString(false, false), "-3");

    cDeviceProperty text = makeValue(9, 0);
    text.valueText = "12";
    EXPECT_TRUE(text.setIntegerValue(-40));
    EXPECT_EQ(text.valueText, "-40");
}

// Integral reads give the low 32 bits; bit fields their field; everything else nothing.
TEST(DevicePropertyValues, GetValueAsIntegerByDataType)
{
    struct cCase
    {
        cDeviceProperty property;
        bool result;
        unsigned asUnsigned;
        int asInt;
    };
    cDeviceProperty integerText = makeValue(9, 0);
    integerText.valueText = " -5 ";
    cDeviceProperty badText = makeValue(9, 0);
    badText.valueText = "5 V";
    cDeviceProperty textFlag = makeValue(15, 0, 1);
    textFlag.valueText = "6";
    const cCase cases[] = {
        {makeValue(0, 5), false, 0, 0},
        {cDeviceProperty(dp::type_vset, 2.0), false, 0, 0},
        {makeValue(1, 5), false, 0, 0},
        {makeValue(3, 5), false, 0, 0},
        {cDeviceProperty(dp::type_address, "7"), false, 0, 0},
        {makeValue(6, -5), true, 0xFFFFFFFBu, -5},
        {makeValue(5, 0x100000002ll), true, 2u, 2},
        {makeValue(4, 0xFFFFFFFFll), true, 0xFFFFFFFFu, -1},
        {makeValue(8, 4200), true, 4200u, 4200},
        {makeValue(16, 0xEE00), true, 0xEE00u, 0xEE00},
        {integerText, true, 0xFFFFFFFBu, -5},
        {badText, false, 0, 0},
        {makeValue(12, 0x18, 3), true, 0x18u, 0x18},  // a flag gives its word
        {textFlag, true, 6u, 6},
        {makeValue(20, 2, 1), true, 2u, 2},
        {makeValue(22, 0xF8, 3), true, 1u, 1},
        {makeValue(22, 0xF0, 3), true, 0u, 0},
        {makeValue(23, 0x20, 4), true, 2u, 2},
        {makeValue(22, 0xFF, -1), false, 0, 0},
        {makeValue(23, 0xFF, 64), false, 0, 0},
    };
    int index = 0;
    for (const cCase& c : cases) {
        SCOPED_TRACE(index++);
        unsigned asUnsigned = 12345;
        int asInt = 12345;
        EXPECT_EQ(c.property.getValueAsInteger(asUnsigned), c.result);
        EXPECT_EQ(c.property.getValueAsInteger(asInt), c.result);
        EXPECT_EQ(asUnsigned, c.result ? c.asUnsigned : 12345u);
        EXPECT_EQ(asInt, c.result ? c.asInt : 12345);
    }
}

TEST(DevicePropertyValues, GetBoolValueAndToggle)
{
    struct cCase
    {
        cDeviceProperty property;
        bool value;
        bool toggles;
    };
    cDeviceProperty textFlag = makeValue(15, 0, 2);
    textFlag.valueText = "4";
    cDeviceProperty realText = makeValue(3, 0);
    realText.valueText = "0.5";
    const cCase cases[] = {
        {makeValue(12, 0x10, 4), true, true},
        {makeValue(12, 0x10, 3), false, true},
        {makeValue(17, 0x10, 63), false, true},
        {makeValue(12, 0x10, -1), false, false},
        {makeValue(13, 0x10, 64), false, false},
        {textFlag, true, true},
        {makeValue(20, 2, 2), true, false},  // enumeration: the value is the bit index
        {makeValue(20, 2, 3), false, false},
        {makeValue(20, -1, -1), false, false},
        {makeValue(22, 0x8, 3), true, false},
        {makeValue(25, 0x20, 4), true, false},  // a two-bit field is set when not 0
        {makeValue(25, 0x20, 6), false, false},
        {makeValue(25, 0x20, -1), false, false},
        {makeValue(6, -1), true, false},
        {makeValue(5, 0), false, false},
        {cDeviceProperty(dp::type_vset, 0.5), true, false},
        {cDeviceProperty(dp::type_vset, notANumber), false, false},
        {realText, true, false},
        {cDeviceProperty(dp::type_address, "1"), false, false},
        {makeValue(0, 1), false, false},
    };
    int index = 0;
    for (const cCase& c : cases) {
        SCOPED_TRACE(index++);
        EXPECT_EQ(c.property.getBoolValue(), c.value);
        cDeviceProperty p = c.property;
        EXPECT_EQ(p.toogleBoolValue(), c.toggles);
        if (c.toggles) {
            EXPECT_EQ(p.getBoolValue(), !c.value);
            EXPECT_TRUE(p.toogleBoolValue());
            EXPECT_EQ(p.integerValue, c.property.dataType == 15 ? 4 : c.property.integerValue);
        } else {
            EXPECT_EQ(p.integerValue, c.property.integerValue);
        }
    }
    cDeviceProperty flag = makeValue(12, 0x10, 4);
    EXPECT_TRUE(flag.toogleBoolValue());
    EXPECT_EQ(flag.integerValue, 0x0);
    EXPECT_TRUE(textFlag.toogleBoolValue());
    EXPECT_EQ(textFlag.valueText, "0");
}

// Text input is stored only when it is wholly a value of the data type.
TEST(DevicePropertyValues, SetValueFromString)
{
    struct cCase
    {
        int dataType;
        int unit;
        int bitIndex;
        const char* text;
        bool result;
        int64_t integerValue;  // expected afterwards (starts at 0x100)
        double doubleValue;    // expected afterwards (starts at 0.25)
    };
    const cCase cases[] = {
        {6, 0, -1, "42", true, 42, 0.25},
        {6, 0, -1, " -42 ", true, -42, 0.25},
        {6, 0, -1, "#1A", true, 26, 0.25},
        {6, 0, -1, "9223372036854775807", true, INT64_MAX, 0.25},
        {6, 0, -1, "9223372036854775808", false, 0x100, 0.25},
        {6, 0, -1, "12abc", false, 0x100, 0.25},
        {6, 0, -1, "1.5", false, 0x100, 0.25},
        {6, 0, -1, "", false, 0x100, 0.25},
        {5, 0, -1, "18446744073709551615", true, -1, 0.25},
        {5, 0, -1, "18446744073709551616", false, 0x100, 0.25},
        {4, 0, -1, "-1", false, 0x100, 0.25},
        {2, dp::unit_mA, -1, "1.5", true, 0x100, 0.0015},
        {2, dp::unit_mA, -1, "1.5 mA", true, 0x100, 0.0015},
        {2, dp::unit_mA, -1, "-2.5mA", true, 0x100, -0.0025},
        {2, dp::unit_mA, -1, "1.5 V", false, 0x100, 0.25},
        {2, dp::unit_V, -1, "1,5", false, 0x100, 0.25},
        {2, dp::unit_V, -1, "1.5x", false, 0x100, 0.25},
        {2, dp::unit_V, -1, "nan", false, 0x100, 0.25},
        {2, dp::unit_V, -1, "inf", false, 0x100, 0.25},
        {2, dp::unit_V, -1, "1e400", false, 0x100, 0.25},
        {2, dp::unit_none, -1, "1e300", true, 0x100, 1e300},
        {1, dp::unit_none, -1, "1e39", false, 0x100, 0.25},
        {1, dp::unit_none, -1, "3e38", true, 0x100, 3e38},
        {12, 0, 2, "1", true, 0x104, 0.25},
        {12, 0, 8, "0", true, 0x0, 0.25},
        {12, 0, 2, "2", false, 0x100, 0.25},
        {12, 0, -1, "1", false, 0x100, 0.25},
        {20, 0, -1, "b", true, 1, 0.25},
        {20, 0, -1, "-3", true, -3, 0.25},
        {20, 0, -1, "e", false, 0x100, 0.25},
        {18, 0, -1, "-3", false, 0x100, 0.25},
        {23, 0, 4, "d", true, 0x130, 0.25},
        {23, 0, 4, "1", true, 0x110, 0.25},
        {23, 0, 4, "4", false, 0x100, 0.25},
        {22, 0, 0, "b", true, 0x101, 0.25},
        {22, 0, 0, "c", false, 0x100, 0.25},  // index 2 does not fit one bit
        {22, 0, -1, "1", false, 0x100, 0.25},
        {0, 0, -1, "1", false, 0x100, 0.25},
    };
    int index = 0;
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << index++ << " \"" << c.text << "\"");
        cDeviceProperty p = makeValue(c.dataType, 0x100, c.bitIndex);
        p.doubleValue = 0.25;
        p.unit = dp::property_unit_type(c.unit);
        p.enumTexts = {"a", "b", "c", "d"};
        EXPECT_EQ(p.setValueFromString(c.text), c.result);
        EXPECT_EQ(p.integerValue, c.integerValue);
        EXPECT_DOUBLE_EQ(p.doubleValue, c.doubleValue);
    }

    cDeviceProperty text(dp::type_channel_name, "old");
    EXPECT_TRUE(text.setValueFromString(" new name "));
    EXPECT_EQ(text.valueText, " new name ");

    cDeviceProperty integerText = makeValue(9, 0);
    EXPECT_TRUE(integerText.setValueFromString("#10"));
    EXPECT_EQ(integerText.valueText, "16");
    EXPECT_FALSE(integerText.setValueFromString("16 units"));
    EXPECT_EQ(integerText.valueText, "16");
}

TEST(DevicePropertyValues, GetValueAsString)
{
    struct cCase
    {
        cDeviceProperty property;
        bool appendUnit;
        bool enumAsText;
        const char* text;
    };
    auto withUnit = [](cDeviceProperty p, int unit) {
        p.unit = dp::property_unit_type(unit);
        return p;
    };
    auto withTexts = [](cDeviceProperty p) {
        p.enumTexts = {"off", "on", "fault"};
        return p;
    };
    cDeviceProperty realText = withUnit(makeValue(3, 0), dp::unit_V);
    realText.valueText = "1.25";
    const cCase cases[] = {
        {withUnit(cDeviceProperty(dp::type_iset, 0.0015), dp::unit_mA), true, false, "1.5 mA"},
        {withUnit(cDeviceProperty(dp::type_iset, 0.0015), dp::unit_mA), false, false, "1.5"},
        {withUnit(cDeviceProperty(dp::type_iset, 1.9e-8), dp::unit_uA), true, true, "0.019 uA"},
        {withUnit(cDeviceProperty(dp::type_vset, 1900.0), dp::unit_V), true, false, "1900 V"},
        {withUnit(cDeviceProperty(dp::type_vset, notANumber), dp::unit_V), true, false, ""},
        {withUnit(makeValue(6, 32), dp::unit_deg_C), true, false, "32 deg C"},
        {makeValue(6, -5), true, false, "-5"},
        {makeValue(5, -1), false, false, "18446744073709551615"},
        {makeValue(16, 0xEE00), true, false, "0xEE00"},
        {withUnit(cDeviceProperty(dp::type_address, "a:1"), dp::unit_V), true, false, "a:1"},
        {realText, true, false, "1.25 V"},
        {withTexts(makeValue(20, 1)), false, true, "on"},
        {withTexts(makeValue(20, 1)), false, false, "1"},
        {withTexts(makeValue(20, 5)), false, true, "5"},
        {withTexts(makeValue(20, -1)), false, true, "-1"},
        {withTexts(makeValue(24, 0x20, 4)), false, true, "fault"},
        {withTexts(makeValue(24, 0x20, 4)), false, false, "2"},
        {withTexts(makeValue(24, 0x20, -1)), false, true, ""},
        {makeValue(12, 0x10, 4), true, true, "1"},
        {makeValue(12, 0x10, 3), true, true, "0"},
        {makeValue(0, 5), true, true, ""},
    };
    int index = 0;
    for (const cCase& c : cases) {
        SCOPED_TRACE(index++);
        EXPECT_EQ(c.property.getValueAsString(c.appendUnit, c.enumAsText), c.text);
    }
}

// A module-level row shows the common value of its channels, or their range in the unit
// of the row, and keeps the channel values.
TEST(DevicePropertyValues, DefineIntervals)
{
    cDeviceProperty p(dp::type_imeas, 7);
    p.defineUnit();
    p.defineDoubleInterval({});
    EXPECT_EQ(p.dataType, 2);
    EXPECT_TRUE(std::isnan(p.doubleValue));
    EXPECT_EQ(p.getValueAsString(true, false), "");
    EXPECT_TRUE(p.rangeValues.empty());

    p.defineDoubleInterval({0.001, 0.001});
    EXPECT_EQ(p.doubleValue, 0.001);
    EXPECT_EQ(p.getValueAsString(true, false), "1 mA");
    EXPECT_EQ(p.rangeValues, (std::vector<double>{0.001, 0.001}));

    p.defineDoubleInterval({0.002, notANumber, 0.0005, 0.0015});
    EXPECT_TRUE(std::isnan(p.doubleValue));
    EXPECT_EQ(p.getValueAsString(false, false), "0.5 .. 2");
    EXPECT_EQ(p.getValueAsString(true, false), "0.5 .. 2 mA");
    EXPECT_EQ(p.rangeValues.size(), 4u);

    p.defineDoubleInterval({notANumber, notANumber});
    EXPECT_EQ(p.getValueAsString(true, false), "");

    cDeviceProperty n(dp::type_value);
    n.defineIntInterval({});
    EXPECT_EQ(n.dataType, 0);
    n.defineIntInterval({3, 3});
    EXPECT_EQ(n.dataType, 6);
    EXPECT_EQ(n.integerValue, 3);
    n.defineIntInterval({5, -2, 3});
    EXPECT_EQ(n.getValueAsString(false, false), "-2 .. 5");
    int value = 0;
    EXPECT_FALSE(n.getValueAsInteger(value));  // a range is no single number
    EXPECT_EQ(n.rangeValues, (std::vector<double>{5, -2, 3}));
}

TEST(DevicePropertyComparison, ValuesAreEqualByDataType)
{
    // Each pair differs in one member; the data type decides which members count.
    auto pair = [](int dataType) {
        cDeviceProperty a = makeValue(dataType, 6, 1);
        a.doubleValue = 1.5;
        a.valueText = "x";
        return a;
    };
    for (int dataType = 0; dataType <= 27; ++dataType) {
        SCOPED_TRACE(dataType);
        const cDeviceProperty a = pair(dataType);
        cDeviceProperty other = a;
        const bool comparable = dataType != 0;
        EXPECT_EQ(a.checkValuesAreEqual(other), comparable);

        other = a;
        other.doubleValue = 2.5;
        EXPECT_EQ(a.checkValuesAreEqual(other), comparable && dataType != 1 && dataType != 2);

        other = a;
        other.valueText = "y";
        const bool byText = dataType == 3 || dataType == 9 || dataType == 10 || dataType == 15;
        EXPECT_EQ(a.checkValuesAreEqual(other), comparable && !byText);

        other = a;
        other.integerValue = 7;
        const bool byInteger = (dataType >= 4 && dataType <= 8) ||
                               (dataType >= 11 && dataType <= 14) || dataType >= 16;
        EXPECT_EQ(a.checkValuesAreEqual(other), comparable && !byInteger);

        other = a;
        other.bitIndex = 2;
        const bool bySubIndex = (dataType >= 11 && dataType <= 14) || dataType >= 17;
        EXPECT_EQ(a.checkValuesAreEqual(other), comparable && !bySubIndex);
    }
}

TEST(DevicePropertyComparison, SimilarMeansSameBaseTypeDataTypeAndAddress)
{
    auto make = [](int type, int dataType, int channel) {
        cDeviceProperty p{dp::property_type(type)};
        p.dataType = dataType;
        p.deviceId = 1;
        p.moduleIndex = 2;
        p.channelIndex = channel;
        return p;
    };
    const cDeviceProperty saveRamp = make(499, 4, 3);
    EXPECT_TRUE(make(496, 4, 3).checkAreSimilar(saveRamp));
    EXPECT_TRUE(make(497, 4, 3).checkAreSimilar(make(498, 4, 3)));
    EXPECT_FALSE(make(495, 4, 3).checkAreSimilar(saveRamp));
    EXPECT_FALSE(make(496, 5, 3).checkAreSimilar(saveRamp));
    EXPECT_FALSE(make(496, 4, 4).checkAreSimilar(saveRamp));
    // A bit counts as its word.
    EXPECT_TRUE(make(270, 12, 3).checkAreSimilar(make(212, 12, 3)));
    EXPECT_FALSE(make(270, 12, 3).checkAreSimilar(make(359, 12, 3)));
    cDeviceProperty otherDevice = saveRamp;
    otherDevice.deviceId = 9;
    EXPECT_FALSE(otherDevice.checkAreSimilar(saveRamp));
}

TEST(DevicePropertyFlags, ReadWriteFromType)
{
    struct cCase
    {
        int type;
        bool writable;
    };
    const cCase cases[] = {{91, true},   {92, false},  {99, false},  {101, false}, {102, true},
                           {196, false}, {211, true},  {212, false}, {216, false}, {217, true},
                           {221, true},  {422, false}, {435, false}, {437, false}, {625, true},
                           {626, false}, {629, false}, {630, true}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.type);
        cDeviceProperty p{dp::property_type(c.type)};
        p.flagWritable = !c.writable;
        p.setReadWriteFromType();
        EXPECT_EQ(p.flagWritable, c.writable);
    }
}

}  // namespace device_property_test
