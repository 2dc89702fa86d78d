// Codes of the waveform data interface: name tables, property descriptions, the
// conversions between the curve model and the interface, and property records.
#include "wave_parser/curves/types/curve_plot_interface_common.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <list>
#include <set>
#include <string>

namespace curve_plot_interface_common_test
{

using namespace qv3::curvePlotProperties;
using qv3::cCurvePlotInterfaceCommon;
using qv3::cCurvePlotProperties;
using Common = qv3::cCurvePlotInterfaceCommon;

namespace
{

_qv_wp_prop_enum_type prop(int code)
{
    return static_cast<_qv_wp_prop_enum_type>(code);
}

_qv_wp_prop_type record(int id, int dataType)
{
    _qv_wp_prop_type r{};
    r.id = id;
    r.data_type = dataType;
    return r;
}

cProperty withInteger(cProperty property, long long value)
{
    property.mInteger = value;
    return property;
}

}  // namespace

// Names of codes, gaps and codes outside the tables; every property name is unique.
TEST(InterfaceCodes, NameTables)
{
    struct Case
    {
        int code;
        const char* name;
    };
    const Case properties[] = {
        {0, "prop_invalid"},
        {4, "prop_complex"},
        {10, "prop_file_changed"},
        {11, ""},
        {12, "prop_temperature"},
        {17, "prop_global_release_version"},
        {18, ""},
        {22, ""},
        {23, "prop_section_name"},
        {49, "prop_variable_string_data_size"},
        {69, "prop_variable_vcd_type"},
        {94, "prop_parser_option_logic_level_X"},
        {97, "prop_parser_option_enumerated_level"},
        {98, ""},
        {99, "prop_parser_option_export_start"},
        {108, "prop_parser_option_export_compress"},
        {109, ""},
        {110, "prop_plugin_name"},
        {117, "prop_plugin_exporter_option_logic_supported"},
        {118, ""},
        {119, ""},
        {-1, ""},
    };
    for (const Case& c : properties)
        EXPECT_EQ(Common::getPropertyName(prop(c.code)), c.name) << c.code;
    std::set<std::string> seen;
    for (int code = 0; code <= 118; ++code) {
        const std::string name = Common::getPropertyName(prop(code));
        if (!name.empty()) {
            EXPECT_TRUE(seen.insert(name).second) << name;
        }
    }
    EXPECT_EQ(seen.size(), 110u);

    const char* dataTypes[] = {"data_error",
                               "data_empty",
                               "data_string",
                               "",
                               "data_constant_size_string",
                               "data_string_double",
                               "",
                               "data_string_double_complex",
                               "data_string_int",
                               "data_float",
                               "data_double",
                               "data_float_complex",
                               "data_double_complex",
                               "data_int",
                               "",
                               "data_float_parameterized_float",
                               "data_double_parameterized_double",
                               "data_float_parameterized_float_complex",
                               "data_double_parameterized_double_complex",
                               "data_double_parameterized_string",
                               "data_double_parameterized_uint8_enum",
                               "data_double_parameterized_int8",
                               "data_double_parameterized_int32",
                               "",
                               "data_double_parameterized_uint32",
                               "data_uint64_sparse_logic_vector",
                               "data_scalar_struct",
                               "data_vector_struct",
                               "data_scalar_string",
                               "data_scalar_double",
                               "data_scalar_double_complex",
                               "data_scalar_float",
                               "data_scalar_float_complex",
                               ""};
    for (int code = 0; code < static_cast<int>(std::size(dataTypes)); ++code)
        EXPECT_EQ(Common::getDataTypeName(static_cast<qv_wp_data_type>(code)), dataTypes[code])
            << code;

    const char* units[] = {"",       "",           "seconds",           "hours", "hertz", "volt",
                           "ampere", "time_stamp", "degree_centigrade", "watt",  ""};
    for (int code = 0; code < static_cast<int>(std::size(units)); ++code)
        EXPECT_EQ(Common::getUnitName(static_cast<qv_wp_unit_type>(code)), units[code]) << code;

    const char* returns[] = {"ok",
                             "error",
                             "file_not_found",
                             "parse_failed",
                             "",
                             "bad_parser_index",
                             "bad_name",
                             "bad_selection",
                             "bad_index",
                             "bad_function_arguments",
                             "timeout",
                             "queued",
                             "bad_pointer",
                             "thread_error",
                             "interrupted",
                             ""};
    for (int code = 0; code < static_cast<int>(std::size(returns)); ++code)
        EXPECT_EQ(Common::getReturnCodeName(static_cast<qv_return_code>(code)), returns[code])
            << code;
}

// Descriptions of delivered properties with the value type a sender must use.
TEST(InterfaceCodes, CompletePropertyDescription)
{
    struct Case
    {
        int code;
        const char* text;
    };
    const Case cases[] = {
        {1, "property prop_string of type  data_string"},
        {111, "property prop_plugin_handled_extension of type  data_string"},
        {48, "property prop_variable_changed of type  data_int"},
        {50, "property prop_variable_scale of type  data_double"},
        {29, "property prop_section_complex_run_parameter of type  data_double_complex"},
        {47, "property prop_variable_number_of_values of type  data_int >= 0"},
        {31, "property prop_section_x_step of type  data_double or data_int"},
        {43, "property prop_variable_x_axis_unit of type  data_string or data_int > 1 and < 10"},
        {46, "property prop_variable_data_type of type  data_int > 0 and < 33"},
        {38, "property prop_section_identifier"},
        {11, "property "},
        {200, "property "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Common::getCompletePropertyDescription(prop(c.code)), c.text) << c.code;
}

// Interface data types and units of every storage code and unit code, and the way
// back from interface data types to container x and y types.
TEST(InterfaceCodes, TypeAndUnitConversions)
{
    const int qvTypes[qv3::curvePlotProperties::nb_data_types] = {
        0,  1,  2,  2,  2,  0,  13, 13, 13, 13, 13, 13, 13, 13, 13, 13,  // 0-15
        13, 9,  10, 11, 12, 0,  0,  9,  10, 11, 12, 2,  2,  15, 16, 17,  // 16-31
        18, 22, 23, 24, 20, 25, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   // 32-47
        0,  0,  0,  26, 27, 26, 26, 26, 26, 27, 27, 27, 27, 28, 29, 30,  // 48-63
        31, 32, 13, 13, 13, 2,  25, 25, 25, 25, 25, 25, 0,  2,  2,  0};  // 64-79
    for (unsigned code = 0; code < std::size(qvTypes); ++code)
        EXPECT_EQ(Common::convertToQvDataType(static_cast<data_type>(code)), qvTypes[code]) << code;
    EXPECT_EQ(Common::convertToQvDataType(static_cast<data_type>(80)), 0);

    for (unsigned unit = 0; unit < 72; ++unit) {
        int expected = 1;
        switch (unit) {
        case 3:
            expected = 2;
            break;
        case 4:
            expected = 3;
            break;
        case 11:
            expected = 4;
            break;
        case 5:
            expected = 5;
            break;
        case 6:
            expected = 6;
            break;
        case 57:
            expected = 7;
            break;
        case 8:
            expected = 8;
            break;
        case 10:
            expected = 9;
            break;
        default:
            break;
        }
        EXPECT_EQ(Common::convertUnit(static_cast<qv3::curvePlotDataType::dataUnit>(unit)),
                  expected)
            << unit;
    }

    for (unsigned code = 0; code < 80; ++code) {
        const int expected = code == 18 ? 10 : code == 30 ? 16 : 0;
        EXPECT_EQ(Common::convertDataType(static_cast<data_type>(code)), expected) << code;
    }

    struct Back
    {
        int code;
        unsigned x;
        unsigned y;
    };
    const Back back[] = {{4, 18, 4},   {9, 18, 17},  {10, 18, 18}, {11, 18, 19},
                         {12, 18, 20}, {15, 17, 29}, {16, 18, 30}, {17, 17, 31},
                         {18, 18, 32}, {20, 18, 36}, {25, 18, 75}, {13, 18, 18},
                         {2, 18, 18},  {23, 18, 18}, {26, 18, 18}, {99, 18, 18}};
    for (const Back& b : back) {
        data_type x = data_unclear;
        data_type y = data_unclear;
        Common::convertDataType(static_cast<qv_wp_data_type>(b.code), x, y);
        EXPECT_EQ(x, b.x) << b.code;
        EXPECT_EQ(y, b.y) << b.code;
    }
}

// Clearing records; a value record keeps its unsigned word.
TEST(InterfaceRecords, Clearing)
{
    _qv_wp_value_type value{};
    value.data_type = 14;
    value.string_value = "x";
    value.real_value = 1;
    value.imag_value = 2;
    value.integer_value = 3;
    value.unsigned_value = 4;
    Common::clearValue(&value);
    EXPECT_EQ(value.data_type, 0);
    EXPECT_EQ(value.string_value, nullptr);
    EXPECT_EQ(value.real_value, 0.0);
    EXPECT_EQ(value.imag_value, 0.0);
    EXPECT_EQ(value.integer_value, 0);
    EXPECT_EQ(value.unsigned_value, 4u);
    Common::clearValue(nullptr);

    _qv_wp_prop_type property{};
    property.id = 5;
    property.name = "n";
    property.data_type = 2;
    property.string_value = "x";
    property.real_value = 1;
    property.imag_value = 2;
    property.integer_value = 3;
    Common::clearProperty(&property);
    const _qv_wp_prop_type zero{};
    EXPECT_EQ(std::memcmp(&property, &zero, sizeof(zero)), 0);
    Common::clearProperty(nullptr);
}

// Property values to records: a text first, then an integer, a complex, a real, and
// an empty text when nothing is set.
TEST(InterfaceRecords, PropertyValues)
{
    const double nan = std::nan("");
    struct Case
    {
        cProperty property;
        int id;
        int dataType;
        const char* text;
        double re;
        double im;
        long long integer;
    };
    const Case cases[] = {
        {withInteger(cProperty("n", std::string()), 5), 2, 13, nullptr, 0, 0, 5},
        {withInteger(cProperty("n", "t", 1.0, 2.0), 5), 1, 2, "t", 0, 0, 0},
        {cProperty("n", 1.0, 2.0), 4, 12, nullptr, 1, 2, 0},
        {cProperty("n", nan, 2.0), 4, 12, nullptr, nan, 2, 0},
        {cProperty("n", 1.5), 3, 10, nullptr, 1.5, 0, 0},
        {cProperty("n", std::string()), 1, 2, "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::list<std::string> texts;
        _qv_wp_prop_type r{};
        Common::convertPropertyValues(c.property, r, texts);
        EXPECT_EQ(r.id, c.id);
        EXPECT_EQ(r.data_type, c.dataType);
        if (c.text != nullptr) {
            EXPECT_STREQ(r.string_value, c.text);
        } else {
            EXPECT_EQ(r.string_value, nullptr);
        }
        if (!std::isnan(c.re)) {
            EXPECT_EQ(r.real_value, c.re) << c.id;
        }
        if (c.dataType == 12) {
            EXPECT_EQ(r.imag_value, c.im);
        }
        EXPECT_EQ(r.integer_value, c.integer);
    }
}

// Properties to records by kind, and which kinds curves, sections and files offer.
TEST(InterfaceRecords, PropertyByKind)
{
    struct Case
    {
        cProperty property;
        int id;
        int dataType;
        const char* name;
        const char* text;
        int curve;    // code through convertCurveProperty (0: untouched)
        int section;  // through convertSectionProperty
        int file;     // through convertDbProperty
    };
    const Case cases[] = {
        {cProperty("user", std::string("t")), 1, 2, "user", "t", 1, 1, 0},
        {cProperty("user", 2LL), 2, 13, "user", nullptr, 2, 2, 0},
        {cProperty(property_run_parameter, "vdd", 1.8), 28, 10, "vdd", nullptr, 0, 28, 0},
        {cProperty(property_run_parameter, "p", std::string("fast")), 26, 2, "p", "fast", 0, 26, 0},
        {cProperty(property_run_parameter, "c", 1.0, 1.0), 29, 12, "c", nullptr, 0, 29, 0},
        {cProperty(property_temperature, 27.0), 12, 10, nullptr, nullptr, 0, 12, 0},
        {cProperty(property_file_name, std::string("a.raw")), 5, 2, nullptr, "a.raw", 5, 5, 0},
        {cProperty(property_x_start, 0.0), 30, 10, nullptr, nullptr, 30, 30, 0},
        {cProperty(property_x_stop, 3LL), 32, 13, nullptr, nullptr, 32, 32, 0},
        {cProperty(property_x_step, 0.5), 31, 10, nullptr, nullptr, 31, 31, 0},
        {cProperty(property_x_name, std::string("t")), 1, 2, nullptr, "t", 0, 0, 0},
        {cProperty(property_x_unit, 4LL), 2, 13, nullptr, nullptr, 0, 0, 0},
        {cProperty(property_variable_type, 17LL), 69, 2, nullptr, "wire", 69, 0, 0},
        {cProperty(property_color, std::string("red")), 51, 2, nullptr, "red", 51, 0, 0},
        {cProperty(property_line_style, std::string("dot")), 52, 2, nullptr, "dot", 52, 0, 0},
        {cProperty(property_symbol, std::string("o")), 53, 2, nullptr, "o", 53, 0, 0},
        {cProperty(property_model, std::string("m")), 62, 2, nullptr, "m", 62, 0, 0},
        {cProperty(property_assert_expression, std::string("e")), 66, 2, nullptr, "e", 66, 0, 0},
        {cProperty(property_status, 1LL), 68, 13, nullptr, nullptr, 68, 0, 0},
        {cProperty(property_used_by_link_to_schematic, 1LL), 40, 13, nullptr, nullptr, 0, 40, 0},
        {cProperty(property_parent_section_id, 7LL), 41, 13, nullptr, nullptr, 0, 41, 0},
        {cProperty(property_file_variant, std::string("v2")), 7, 2, nullptr, "v2", 0, 0, 7},
        {cProperty(property_analysis_type, std::string("tran")), 0, 0, nullptr, nullptr, 0, 0, 0},
        {cProperty(property_scale, 2.0), 0, 0, nullptr, nullptr, 50, 0, 0},
        {cProperty(property_expression, std::string("x")), 0, 0, nullptr, nullptr, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property.getTypeAsString());
        std::list<std::string> texts;
        _qv_wp_prop_type r{};
        Common::convertProperty(c.property, r, texts);
        EXPECT_EQ(r.id, c.id);
        EXPECT_EQ(r.data_type, c.dataType);
        if (c.name != nullptr) {
            EXPECT_STREQ(r.name, c.name);
        } else {
            EXPECT_EQ(r.name, nullptr);
        }
        if (c.text != nullptr) {
            EXPECT_STREQ(r.string_value, c.text);
        }

        _qv_wp_prop_type curve{};
        Common::convertCurveProperty(c.property, curve, texts);
        EXPECT_EQ(curve.id, c.curve);
        _qv_wp_prop_type section{};
        Common::convertSectionProperty(c.property, section, texts);
        EXPECT_EQ(section.id, c.section);
        _qv_wp_prop_type file{};
        Common::convertDbProperty(c.property, file, texts);
        EXPECT_EQ(file.id, c.file);
    }
    std::list<std::string> texts;
    _qv_wp_prop_type scale{};
    Common::convertCurveProperty(cProperty(property_scale, 2.0), scale, texts);
    EXPECT_EQ(scale.data_type, 10);
    EXPECT_EQ(scale.real_value, 2.0);
}

// Records from a plug-in into a property list: which codes and value types are taken.
TEST(InterfaceRecords, SetPropertiesCommon)
{
    const wchar_t wide[] = L"wide";
    struct Case
    {
        _qv_wp_prop_type record;
        bool added;
        unsigned kind;
        const char* text;
    };
    const auto named = [&wide](int id, int type) {
        _qv_wp_prop_type r = record(id, type);
        r.name = "n";
        r.string_value = type == 3 ? reinterpret_cast<const char*>(wide) : "s";
        r.integer_value = 9;
        r.real_value = 1.5;
        r.imag_value = -1;
        return r;
    };
    _qv_wp_prop_type nullText = named(51, 2);
    nullText.string_value = nullptr;
    const Case cases[] = {
        {named(1, 2), true, 1, "s"},      {named(1, 3), true, 1, "wide"},
        {named(1, 13), false, 0, ""},     {named(2, 13), true, 1, ""},
        {named(2, 10), false, 0, ""},     {named(3, 10), true, 1, ""},
        {named(4, 12), true, 1, ""},      {named(4, 10), false, 0, ""},
        {named(7, 2), true, 31, "s"},     {named(7, 3), false, 0, ""},
        {named(52, 3), true, 18, "wide"}, {named(30, 13), true, 9, ""},
        {named(30, 10), true, 9, ""},     {named(30, 2), false, 0, ""},
        {named(31, 10), true, 11, ""},    {named(32, 13), true, 10, ""},
        {named(50, 10), true, 14, ""},    {named(50, 13), false, 0, ""},
        {named(51, 2), true, 17, "s"},    {named(52, 2), true, 18, "s"},
        {named(53, 2), true, 19, "s"},    {named(53, 10), false, 0, ""},
        {nullText, true, 17, ""},         {named(12, 10), false, 0, ""},
        {named(0, 2), false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.id);
        cCurvePlotProperties list;
        EXPECT_EQ(Common::setPropertiesCommon(list, c.record), c.added) << c.record.data_type;
        ASSERT_EQ(list.getNbOfProperties(), c.added ? 1u : 0u);
        if (!c.added)
            continue;
        const cProperty& p = list.getProperties()[0];
        EXPECT_EQ(p.mType, c.kind);
        EXPECT_EQ(p.mText, c.text);
        if (c.kind == 1) {
            EXPECT_EQ(p.mName, "n");
        }
    }

    cCurvePlotProperties list;
    Common::setPropertiesCommon(list, named(30, 13));
    Common::setPropertiesCommon(list, named(4, 12));
    EXPECT_EQ(list.getProperties()[0].mInteger, 9);
    EXPECT_TRUE(list.getProperties()[1].isComplex());
    EXPECT_EQ(list.getProperties()[1].mImag, -1.0);
}

}  // namespace curve_plot_interface_common_test
