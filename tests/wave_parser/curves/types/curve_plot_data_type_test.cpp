// Curve data types: the storage-code table, construction rules, type identity,
// struct members, interface entries and enumerated values with their keywords.
#include "wave_parser/curves/types/curve_plot_data_type.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "wave_parser/curves/types/qv_wp_interface_types.h"

namespace curve_plot_data_type_test
{

using namespace qv3::curvePlotProperties;
using namespace qv3::curvePlotDataType;
using qv3::cCurvePlotDataType;

namespace
{

data_type code(unsigned value)
{
    return static_cast<data_type>(value);
}

using Names = std::vector<std::string>;
using NameSet = std::set<std::string>;

}  // namespace

// Every storage code: name text, value size (vector width 5, three members), class
// membership and the derived codes, as the storage-code tables give them. Classes:
// C complex, S single precision, I integer, K scalar, M sweep matrix, P parameterized,
// A algebraic, T struct, U scalar struct, R sparse, L interleaved, D digital,
// Q discrete, E enumerated, Z constant size.
TEST(CurveDataType, EveryStorageCode)
{
    struct Case
    {
        unsigned code;
        const char* name;
        unsigned size;
        const char* classes;
        unsigned xAxis;
        unsigned reals;
        unsigned real;
        unsigned complex;
        unsigned parameterized;
    };
    const Case cases[] = {
        {0, "unclear", 0, "", 1, 1, 0, 0, 0},
        {1, "data_empty", 0, "", 1, 1, 1, 1, 0},
        {2, "data_string", 1, "", 1, 1, 2, 2, 0},
        {3, "data_uint32_string", 1, "", 1, 1, 3, 3, 0},
        {4, "", 5, "", 1, 1, 4, 4, 0},
        {5, "", 1, "", 1, 1, 5, 5, 0},
        {6, "char", 1, "Z", 1, 1, 6, 6, 0},
        {7, "int_8", 1, "IZ", 1, 1, 7, 7, 0},
        {8, "uint_8", 1, "IZ", 1, 1, 8, 8, 34},
        {9, "int_16", 2, "IZ", 1, 1, 9, 9, 0},
        {10, "uint_16", 2, "IZ", 1, 1, 10, 10, 0},
        {11, "int_32", 4, "IZ", 1, 1, 11, 11, 33},
        {12, "uint_32", 4, "IZ", 1, 1, 12, 12, 35},
        {13, "int_64", 8, "IZ", 1, 1, 13, 13, 0},
        {14, "uint_64", 8, "IZ", 1, 1, 14, 14, 0},
        {15, "int_128", 16, "IZ", 1, 1, 15, 15, 0},
        {16, "", 16, "Z", 1, 1, 16, 16, 0},
        {17, "float", 4, "SZ", 1, 1, 17, 19, 29},
        {18, "double", 8, "Z", 1, 1, 18, 20, 30},
        {19, "float_complex", 8, "CSZ", 1, 2, 17, 19, 31},
        {20, "double_complex", 16, "CZ", 1, 2, 18, 20, 32},
        {21, "float_vector", 0, "Z", 1, 1, 21, 21, 0},
        {22, "double_vector", 0, "Z", 1, 1, 22, 22, 0},
        {23, "data_float_sweep_matrix", 4, "SMZ", 1, 2, 23, 25, 0},
        {24, "data_double_sweep_matrix", 8, "MZ", 1, 2, 24, 26, 0},
        {25, "data_float_complex_sweep_matrix", 8, "CSMZ", 1, 2, 23, 25, 0},
        {26, "data_double_complex_sweep_matrix", 16, "CMZ", 1, 2, 24, 26, 0},
        {27, "data_uint32_string_sweep_matrix", 1, "M", 1, 2, 27, 27, 0},
        {28, "data_constant_size_string_sweep_matrix", 5, "MZ", 1, 2, 28, 28, 0},
        {29, "parameterized_float", 8, "SPZ", 18, 2, 29, 31, 0},
        {30, "parameterized_double", 16, "PZ", 18, 2, 30, 32, 0},
        {31, "parameterized_float_complex", 12, "CSPZ", 18, 3, 29, 31, 0},
        {32, "parameterized_double_complex", 24, "CPZ", 18, 3, 30, 32, 0},
        {33, "double_parameterized_int32", 12, "IPZ", 18, 2, 33, 33, 0},
        {34, "double_parameterized_uint8", 9, "IPZ", 18, 2, 34, 34, 0},
        {35, "double_parameterized_uint32", 12, "IPZ", 18, 2, 35, 35, 0},
        {36, "parameterized discrete", 9, "PQEZ", 18, 2, 36, 36, 0},
        {37, "parameterized 9-level logic", 9, "PDQZ", 18, 2, 37, 37, 0},
        {38, "", 0, "Z", 1, 1, 38, 38, 0},
        {39, "", 0, "Z", 1, 1, 39, 39, 0},
        {40, "", 8, "RZ", 1, 1, 40, 40, 0},
        {41, "", 16, "RZ", 1, 1, 41, 41, 0},
        {42, "", 12, "RZ", 1, 1, 42, 42, 0},
        {43, "", 24, "RZ", 1, 1, 43, 43, 0},
        {44, "", 0, "IZ", 1, 1, 44, 44, 0},
        {45, "", 0, "IZ", 1, 1, 45, 45, 0},
        {46, "", 0, "IZ", 1, 1, 46, 46, 0},
        {47, "", 0, "EZ", 1, 1, 47, 47, 0},
        {48, "double_algebraic", 16, "PAZ", 18, 2, 48, 48, 0},
        {49, "double_complex_algebraic", 24, "CPAZ", 18, 3, 48, 49, 0},
        {50, "double_smith_chart", 24, "PZ", 1, 3, 50, 50, 0},
        {51, "struct_scalar", 0, "TU", 1, 1, 51, 51, 0},
        {52, "struct_vector", 0, "T", 1, 1, 52, 52, 0},
        {53, "", 24, "TUZ", 1, 1, 53, 53, 0},
        {54, "", 12, "STUZ", 1, 1, 54, 54, 0},
        {55, "", 48, "CTUZ", 1, 1, 55, 55, 0},
        {56, "", 24, "CSTUZ", 1, 1, 56, 56, 0},
        {57, "", 24, "TZ", 1, 1, 57, 57, 0},
        {58, "", 12, "STZ", 1, 1, 58, 58, 0},
        {59, "", 48, "TZ", 1, 1, 59, 59, 0},
        {60, "", 24, "STZ", 1, 1, 60, 60, 0},
        {61, "", 1, "K", 1, 1, 61, 61, 0},
        {62, "", 8, "KZ", 1, 1, 62, 62, 0},
        {63, "", 16, "KZ", 1, 1, 63, 63, 0},
        {64, "", 4, "KZ", 1, 1, 64, 64, 0},
        {65, "", 8, "KZ", 1, 1, 65, 65, 0},
        {66, "", 8, "IZ", 1, 1, 66, 66, 0},
        {67, "", 4, "IZ", 1, 1, 67, 67, 0},
        {68, "", 1, "IZ", 1, 1, 68, 68, 0},
        {69, "string_vector", 1, "", 1, 1, 69, 69, 0},
        {70, "sparse_logic", 9, "RDQZ", 1, 1, 70, 70, 0},
        {71, "sparse_logic_vector", 13, "RDQZ", 1, 1, 71, 71, 0},
        {72, "data_double_parameterized_logic", 9, "PDQZ", 18, 1, 72, 72, 0},
        {73, "data_double_parameterized_logic_vector", 13, "PDQZ", 18, 1, 73, 73, 0},
        {74, "interleaved_sparse_logic", 9, "RLDQZ", 1, 1, 74, 74, 0},
        {75, "interleaved_sparse_logic_vector", 13, "RLDQZ", 1, 1, 75, 75, 0},
        {76, "interleaved_sparse_logic_with_strength", 18, "RLDQZ", 1, 1, 76, 76, 0},
        {77, "interleaved sparse discrete", 9, "RLQZ", 1, 1, 77, 77, 0},
        {78, "discrete", 1, "QEZ", 1, 1, 78, 78, 36},
        {79, "", 0, "QEZ", 1, 1, 79, 79, 37},
    };
    ASSERT_EQ(std::size(cases), nb_data_types);
    cCurvePlotDataType members[3];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string classes = c.classes;
        const auto in = [&classes](char letter) {
            return classes.find(letter) != std::string::npos;
        };
        cCurvePlotDataType type("", code(c.code), unit_no_unit, 5u);
        for (cCurvePlotDataType& member : members)
            type.pushBackSubType(&member);
        EXPECT_EQ(dataTypeToString(code(c.code)), c.name);
        EXPECT_EQ(type.getDataTypeAsString(), c.name);
        EXPECT_EQ(type.getDataSize(), c.size);
        EXPECT_EQ(cCurvePlotDataType::getDataSize(code(c.code), 5, type.mSubTypes), c.size);
        EXPECT_EQ(type.flagComplex(), in('C'));
        EXPECT_EQ(type.flagSinglePrecision(), in('S'));
        EXPECT_EQ(cCurvePlotDataType::checkIsIntegerDataType(code(c.code)), in('I'));
        EXPECT_EQ(cCurvePlotDataType::checkIsScalarType(code(c.code)), in('K'));
        EXPECT_EQ(type.checkIsSweepMatrixType(), in('M'));
        EXPECT_EQ(type.checkIsParameterizedCurve(), in('P'));
        EXPECT_EQ(type.checkIsAlgebraicCurve(), in('A'));
        EXPECT_EQ(type.checkIsStruct(), in('T'));
        EXPECT_EQ(type.checkIsScalarStruct(), in('U'));
        EXPECT_EQ(type.checkIsSparseCurve(), in('R'));
        EXPECT_EQ(type.checkIsInterleaved(), in('L'));
        EXPECT_EQ(type.checkCurveIsDigital(), in('D'));
        EXPECT_EQ(type.checkIsDiscreteCurve(), in('Q'));
        EXPECT_EQ(type.checkIsEnumCurve(), in('E'));
        EXPECT_EQ(cCurvePlotDataType::checkIsEnumCurve(code(c.code)), in('E'));
        EXPECT_EQ(cCurvePlotDataType::checkHasConstantDataSize(code(c.code)), in('Z'));
        EXPECT_EQ(type.getXAxisDataType(), c.xAxis);
        EXPECT_EQ(type.size(), c.reals);
        EXPECT_EQ(type.getCorrespondingRealDataType(), c.real);
        EXPECT_EQ(type.getCorrespondingComplexDataType(), c.complex);
        EXPECT_EQ(type.getCorrespondingParameterizedDataType(), c.parameterized);
        EXPECT_EQ(cCurvePlotDataType::getCorrespondingParameterizedDataType(code(c.code)),
                  c.parameterized);
    }

    // Codes beyond the table: no name, no size, no class, themselves as counterparts.
    cCurvePlotDataType beyond("", code(80), unit_no_unit);
    EXPECT_EQ(dataTypeToString(code(80)), "");
    EXPECT_EQ(beyond.getDataSize(), 0u);
    EXPECT_FALSE(beyond.flagComplex() || beyond.checkIsStruct() || beyond.checkIsEnumCurve() ||
                 cCurvePlotDataType::checkIsIntegerDataType(code(80)));
    EXPECT_EQ(beyond.getCorrespondingRealDataType(), 80u);
    EXPECT_EQ(beyond.getCorrespondingParameterizedDataType(), 0u);
    EXPECT_EQ(beyond.size(), 1u);

    // Only codes of the table have a constant size: the last ones still do, none after them.
    const struct
    {
        unsigned code;
        bool constant;
    } sizes[] = {{78, true},  {79, true},  {80, false},         {81, false},
                 {82, false}, {85, false}, {0xFFFFFFFFu, false}};
    for (const auto& s : sizes)
        EXPECT_EQ(cCurvePlotDataType::checkHasConstantDataSize(code(s.code)), s.constant) << s.code;
}

// Value sizes that depend on the width and on the members.
TEST(CurveDataType, DataSizes)
{
    cCurvePlotDataType a, b, c;
    const std::vector<cCurvePlotDataType*> three{&a, &b, &c};
    EXPECT_EQ(cCurvePlotDataType::getDataSize(code(53), 0, three), 24u);
    EXPECT_EQ(cCurvePlotDataType::getDataSize(code(53), 0), 0u);
    EXPECT_EQ(cCurvePlotDataType::getDataSize(code(76), 5), 18u);
    EXPECT_EQ(cCurvePlotDataType::getDataSize(code(4), 12), 12u);
    EXPECT_EQ(cCurvePlotDataType::getDataSize(code(71), 0), 8u);
    EXPECT_EQ(cCurvePlotDataType::getDataSize(code(56), 7, three), 24u);
}

// How the constructors fill the unit and the own unit text.
TEST(CurveDataType, ConstructorUnitRules)
{
    struct Case
    {
        const char* name;
        int form;  // 0 code, 1 flags, 2 vector width, 3 list of values
        unsigned code;
        unsigned unitIn;
        unsigned unit;
        const char* stringUnit;
    };
    const Case cases[] = {
        {"V(out)", 0, 18, 0, 5, ""},
        {"furlong", 0, 18, 0, 0, "furlong"},
        {"V(out)", 0, 18, 1, 1, "V(out)"},
        {"V(out)", 0, 18, 2, 2, ""},
        {"signal [V]", 0, 18, 0, 5, ""},
        {"I(r1)", 1, 18, 0, 6, ""},
        {"word(arg)", 2, 75, 0, 0, "word"},
        {"x1.bus(3)", 2, 75, 0, 0, ""},
        {"15", 2, 75, 0, 0, ""},
        {"1.5e3", 2, 4, 1, 1, ""},
        {"plain", 2, 4, 1, 1, "plain"},
        {"V(out)", 2, 75, 0, 5, ""},
        {"V(out)", 3, 78, 0, 0, "V(out)"},
        {"states", 3, 78, 5, 5, "states"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = c.name;
        cCurvePlotDataType type;
        switch (c.form) {
        case 0:
            type = cCurvePlotDataType(name, code(c.code), static_cast<dataUnit>(c.unitIn));
            break;
        case 1:
            type = cCurvePlotDataType(name, false, false, static_cast<dataUnit>(c.unitIn));
            break;
        case 2:
            type = cCurvePlotDataType(name, code(c.code), static_cast<dataUnit>(c.unitIn), 4u);
            EXPECT_EQ(type.mVectorWidth, 4u);
            break;
        default:
            type = cCurvePlotDataType(name, code(c.code), static_cast<dataUnit>(c.unitIn),
                                      Names{"b", "a"});
            EXPECT_EQ(type.mEnumValues, (Names{"b", "a"}));
            break;
        }
        EXPECT_EQ(name, c.name);  // the guess works on a copy
        EXPECT_EQ(type.mDataType, c.code);
        EXPECT_EQ(type.mUnit, c.unit);
        EXPECT_EQ(type.mStringUnit, c.stringUnit);
        EXPECT_EQ(type.mTypeIndex, 0);
    }
    EXPECT_EQ(cCurvePlotDataType("x", false, false, unit_volt).mDataType, data_double);
    EXPECT_EQ(cCurvePlotDataType("x", false, true, unit_volt).mDataType, data_float);
    EXPECT_EQ(cCurvePlotDataType("x", true, false, unit_volt).mDataType, data_double_complex);
    EXPECT_EQ(cCurvePlotDataType("x", true, true, unit_volt).mDataType, data_float_complex);
    const cCurvePlotDataType empty;
    EXPECT_EQ(empty.mDataType, data_unclear);
    EXPECT_EQ(empty.mUnit, unit_undefined);
    EXPECT_EQ(empty.mVectorWidth, 0u);
}

// Which types the container may share: enumeration values and member pointers do not
// count, own unit texts count only for the undefined units.
TEST(CurveDataType, Identity)
{
    cCurvePlotDataType a("a", data_discrete, unit_no_unit, Names{"x", "y"});
    cCurvePlotDataType b("a", data_discrete, unit_no_unit, Names{"z"});
    EXPECT_TRUE(a.checkTypesAreIdentical(b));
    b.mStringUnit = "other";
    EXPECT_TRUE(a.checkTypesAreIdentical(b));  // unit 2: the text does not count

    cCurvePlotDataType u1("one", data_double, unit_undefined_text);
    cCurvePlotDataType u2("two", data_double, unit_undefined_text);
    EXPECT_FALSE(u1.checkTypesAreIdentical(u2));
    u2.mStringUnit = "one";
    EXPECT_TRUE(u1.checkTypesAreIdentical(u2));

    cCurvePlotDataType m1, m2, m3;
    cCurvePlotDataType s1("s", data_struct_scalar, unit_no_unit);
    cCurvePlotDataType s2("s", data_struct_scalar, unit_no_unit);
    s1.pushBackSubType(&m1);
    s2.pushBackSubType(&m2);
    EXPECT_TRUE(s1.checkTypesAreIdentical(s2));
    s2.pushBackSubType(&m3);
    EXPECT_FALSE(s1.checkTypesAreIdentical(s2));

    const cCurvePlotDataType volt("x", data_double, unit_volt);
    EXPECT_FALSE(volt.checkTypesAreIdentical(cCurvePlotDataType("x", data_float, unit_volt)));
    EXPECT_FALSE(volt.checkTypesAreIdentical(cCurvePlotDataType("x", data_double, unit_ampere)));
    EXPECT_FALSE(cCurvePlotDataType("x", data_constant_size_string, unit_no_unit, 3u)
                     .checkTypesAreIdentical(
                         cCurvePlotDataType("x", data_constant_size_string, unit_no_unit, 4u)));

    const cCurvePlotDataType reV("x", data_double, unit_volt_real);
    const cCurvePlotDataType imV("x", data_double, unit_volt_imaginary);
    const cCurvePlotDataType imA("x", data_double, unit_ampere_imaginary);
    EXPECT_TRUE(imV.checkIsImagPartOfReal(reV));
    EXPECT_FALSE(reV.checkIsImagPartOfReal(imV));
    EXPECT_FALSE(imA.checkIsImagPartOfReal(reV));
    EXPECT_TRUE(imA.checkIsImagPartOfReal(cCurvePlotDataType("x", data_double, unit_ampere_real)));
    EXPECT_FALSE(imV.checkIsImagPartOfReal(cCurvePlotDataType("x", data_float, unit_volt_real)));
    EXPECT_FALSE(
        cCurvePlotDataType("x", data_double, unit_volt_imaginary, 2u)
            .checkIsImagPartOfReal(cCurvePlotDataType("x", data_double, unit_volt_real, 2u)));
}

// Struct members are found by their unit-or-name text, not by their field name.
TEST(CurveDataType, StructMembers)
{
    cCurvePlotDataType volt("ignored", data_double, unit_volt);
    volt.mFieldName = "speed";
    cCurvePlotDataType own("speed", data_double, unit_undefined);
    cCurvePlotDataType parent("p", data_struct_scalar, unit_no_unit);
    parent.pushBackSubType(&volt);
    parent.pushBackSubType(&own);
    EXPECT_EQ(parent.findSubTypePosition("speed"), 1u);
    EXPECT_EQ(parent.findSubTypePosition("Volt"), 0u);
    EXPECT_EQ(parent.findSubTypePosition("volt"), ~0u);
    EXPECT_EQ(volt.getFieldNameOrUnit(), "speed");
    EXPECT_EQ(own.getFieldNameOrUnit(), "speed");
    EXPECT_EQ(parent.getFieldNameOrUnit(), "undefined");
}

// Interface entries of a type: data type, unit, member count, then field name and
// description when set, then one entry per value; the record stays untouched after.
TEST(CurveDataType, InterfaceEntries)
{
    cCurvePlotDataType type("states", data_discrete, unit_undefined, Names{"low", "high"});
    type.mDescription = "two states";
    std::list<std::string> keep;
    struct Case
    {
        unsigned index;
        int id;
        int dataType;
        const char* text;
        long long integer;
    };
    const Case cases[] = {
        {0, 77, 13, nullptr, 2},     {1, 78, 2, "states", 1}, {2, 79, 13, nullptr, 0},
        {3, 80, 2, "two states", 0}, {4, 82, 8, "low", 0},    {5, 82, 8, "high", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        _qv_wp_prop_type prop{};
        EXPECT_TRUE(type.getTypeProperty(c.index, prop, keep));
        EXPECT_EQ(prop.id, c.id);
        EXPECT_EQ(prop.data_type, c.dataType);
        if (c.text != nullptr) {
            EXPECT_STREQ(prop.string_value, c.text);
        }
        EXPECT_EQ(prop.integer_value, c.integer);
    }
    _qv_wp_prop_type end{};
    end.integer_value = 99;
    EXPECT_FALSE(type.getTypeProperty(6, end, keep));
    EXPECT_EQ(end.id, 0);
    EXPECT_EQ(end.integer_value, 99);
    // Texts handed out stay valid while the list lives.
    _qv_wp_prop_type first{};
    type.getTypeProperty(4, first, keep);
    for (int i = 0; i < 100; ++i) {
        _qv_wp_prop_type more{};
        type.getTypeProperty(5, more, keep);
    }
    EXPECT_STREQ(first.string_value, "low");

    // A field name comes before the description; a unit with an interface code is an
    // integer entry.
    cCurvePlotDataType member("x", data_double, unit_volt);
    member.mFieldName = "field";
    member.mDescription = "about";
    _qv_wp_prop_type unit{};
    member.getTypeProperty(1, unit, keep);
    EXPECT_EQ(unit.data_type, 13);
    EXPECT_EQ(unit.integer_value, 5);
    EXPECT_STREQ(unit.string_value, "Volt");
    _qv_wp_prop_type name{};
    member.getTypeProperty(3, name, keep);
    EXPECT_EQ(name.id, 81);
    EXPECT_STREQ(name.string_value, "field");
    _qv_wp_prop_type description{};
    member.getTypeProperty(4, description, keep);
    EXPECT_EQ(description.id, 80);
    _qv_wp_prop_type past{};
    EXPECT_FALSE(member.getTypeProperty(5, past, keep));
    EXPECT_EQ(past.id, 0);
}

// The diagnostic description on standard output.
TEST(CurveDataType, Description)
{
    cCurvePlotDataType member("m", data_double, unit_undefined_text);
    cCurvePlotDataType type("s", data_struct_scalar, unit_no_unit);
    type.mStringUnit = "s";
    type.pushBackSubType(&member);
    type.pushBackSubType(&member);
    testing::internal::CaptureStdout();
    type.pType();
    cCurvePlotDataType("V(x)", data_interleaved_sparse_logic_with_strength, unit_undefined).pType();
    cCurvePlotDataType("", code(3), unit_volt).pType();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              " string unit == s\n unit == undefined\nscalar struct data format\n"
              "sub types : ( m m )\n"
              " string unit == \n unit == Volt\n sparse logic vector variable with strength "
              "information\n"
              " string unit == \n unit == Volt\n");
}

// Enumerated values from a set: keyword pairs first, in the letter case of the first
// keyword of each family, open/closed before on/off.
TEST(CurveDataTypeEnum, ValuesFromSet)
{
    struct Case
    {
        NameSet names;
        Names values;
    };
    const Case cases[] = {
        {{"ON", "OFF", "idle"}, {"OFF", "ON", "idle"}},
        {{"off", "On", "run"}, {"Off", "On", "run"}},
        {{"on"}, {"off", "on"}},
        {{"open", "on", "x"}, {"closed", "open", "off", "on", "x"}},
        {{"CLOSED", "Open", "oN"}, {"CLOSED", "OPEN", "oN"}},
        {{"b", "a", "B"}, {"B", "a", "b"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        const cCurvePlotDataType type("e", data_discrete, unit_no_unit, c.names);
        EXPECT_EQ(type.mEnumValues, c.values);
        EXPECT_EQ(type.mStringUnit, "e");
    }

    const cCurvePlotDataType type;
    const struct
    {
        const char* text;
        unsigned keyword;
    } keywords[] = {{"open", 1},   {"closed", 1}, {"OPEN", 2}, {"CLOSED", 2}, {"Open", 3},
                    {"Closed", 3}, {"on", 4},     {"off", 4},  {"ON", 5},     {"OFF", 5},
                    {"On", 6},     {"Off", 6},    {"oN", 0},   {"", 0},       {"onn", 0}};
    for (const auto& k : keywords)
        EXPECT_EQ(type.checkIsKeyword(k.text), k.keyword) << k.text;

    // The keyword walk removes every keyword and records one per family.
    NameSet names{"OFF", "on", "x", "Closed"};
    std::set<enum_keyword_type> found;
    bool onOff = false;
    bool openClosed = false;
    type.checkForKeywords(names, found, onOff, openClosed);
    EXPECT_EQ(names, (NameSet{"x"}));
    EXPECT_EQ(found,
              (std::set<enum_keyword_type>{keyword_open_closed_capital, keyword_on_off_upper}));
    EXPECT_TRUE(onOff && openClosed);
}

// Extending a stored type by the names of a later block: keyword families must agree
// and at least half of the offered names (or as many as the type holds) be known.
TEST(CurveDataTypeEnum, Extension)
{
    struct Case
    {
        Names values;
        NameSet names;
        bool result;
        Names after;
    };
    const Case cases[] = {
        {{"off", "on", "a"}, {"on", "b"}, true, {"off", "on", "a", "b"}},
        {{"off", "on", "a"}, {"x", "y"}, false, {"off", "on", "a"}},
        {{"a", "b", "c", "d"}, {"a", "x", "y"}, false, {"a", "b", "c", "d"}},
        {{"a", "b", "c", "d"}, {"a", "b", "x"}, true, {"a", "b", "c", "d", "x"}},
        {{"a", "b", "c", "d"}, {"a", "x"}, true, {"a", "b", "c", "d", "x"}},
        {{"a"}, {"a", "x", "y", "z"}, true, {"a", "x", "y", "z"}},
        {{"a", "b"}, {"b", "a"}, true, {"a", "b"}},
        {{}, {}, false, {}},
        {{}, {"x", "y"}, true, {"x", "y"}},
        {{}, {"on", "x"}, false, {}},
        {{"a"}, {}, true, {"a"}},
        {{"closed", "open"}, {"open", "c"}, true, {"closed", "open", "c"}},
    };
    for (const Case& c : cases) {
        cCurvePlotDataType type("e", data_discrete, unit_no_unit, c.values);
        EXPECT_EQ(type.extendIfPossibleAndNecessary(c.names), c.result);
        EXPECT_EQ(type.mEnumValues, c.after);
    }
}

// Comparison of a list with the values, the value map, value look-up and the
// true/false test.
TEST(CurveDataTypeEnum, ListsMapsAndTrueFalse)
{
    struct Case
    {
        Names values;
        Names list;
        bool result;
        Names after;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, {"a", "b"}, true, {"a", "b", "c"}},
        {{"a", "b", "c"}, {"a", "x"}, false, {"a", "x"}},
        {{"a", "b", "c"}, {}, true, {"a", "b", "c"}},
        {{}, {"a"}, true, {"a"}},
        {{"a"}, {"a", "b"}, true, {"a", "b"}},
        {{"a", "b"}, {"a", "b"}, true, {"a", "b"}},
    };
    for (const Case& c : cases) {
        const cCurvePlotDataType type("e", data_discrete, unit_no_unit, c.values);
        Names list = c.list;
        EXPECT_EQ(type.checkTypeEnumCanBeExtended(list), c.result);
        EXPECT_EQ(list, c.after);
    }

    std::map<std::string, unsigned> map{{"stale", 7}};
    cCurvePlotDataType(" ", data_discrete, unit_no_unit, Names{"a", "a", "b"})
        .createEnumStringMap(map);
    EXPECT_EQ(map, (std::map<std::string, unsigned>{{"a", 0}, {"b", 2}, {"", 255}}));
    cCurvePlotDataType(" ", data_discrete, unit_no_unit, Names{"a", ""}).createEnumStringMap(map);
    EXPECT_EQ(map, (std::map<std::string, unsigned>{{"a", 0}, {"", 1}}));

    const cCurvePlotDataType two("e", data_discrete, unit_no_unit, Names{"x", "y"});
    std::string text = "stale";
    two.getEnumStringValue(1, text);
    EXPECT_EQ(text, "y");
    two.getEnumStringValue(2, text);
    EXPECT_EQ(text, "");

    struct TrueFalse
    {
        unsigned code;
        Names values;
        bool result;
    };
    const TrueFalse trueFalse[] = {
        {78, {"TRUE", "false"}, true},  {78, {"False", "True"}, true},
        {36, {"true", "false"}, true},  {47, {"true", "false"}, true},
        {79, {"true", "false"}, true},  {78, {"true", "false", "x"}, false},
        {18, {"true", "false"}, false}, {78, {"true", "true"}, false},
        {78, {"yes", "no"}, false},
    };
    for (const TrueFalse& c : trueFalse)
        EXPECT_EQ(cCurvePlotDataType("e", code(c.code), unit_no_unit, c.values)
                      .checkEnumDefinesTrueFalse(),
                  c.result)
            << c.code;

    bool onOff = false;
    bool openClosed = true;
    cCurvePlotDataType("e", data_discrete, unit_no_unit, Names{"a", "On"})
        .checkForKeywords(onOff, openClosed);
    EXPECT_TRUE(onOff);
    EXPECT_TRUE(openClosed);  // never cleared

    cCurvePlotDataType appended;
    appended.appendKeywords({keyword_on_off_capital, keyword_open_closed});
    EXPECT_EQ(appended.mEnumValues, (Names{"closed", "open", "Off", "On"}));
}

}  // namespace curve_plot_data_type_test
