// The waveform data function interface: global, section, curve, instance and data-type
// properties by position, by code and as lists, and the curve properties the interface
// computes itself.
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "plugin_test_support.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/data_interface/qv_waveform_parser_entry_points.h"
#include "waveform_parser_test_support.h"

namespace waveform_parser_properties_test
{

using qv3::cCurvePlotDataFile;
using qv3::cCurvePlotDataSection;
using qv3::cQvWaveformParserInterface;
using cMessages = waveformParserTest::cWaveformTestMessages;
using waveformParserTest::collectWaveformTestMessage;
namespace codes = qv3::curvePlotProperties;

_qv_wp_prop_type wantedCode(int code)
{
    _qv_wp_prop_type record{};
    record.id = code;
    return record;
}

bool checkClearedRecord(const _qv_wp_prop_type& record)
{
    return record.id == 0 && record.data_type == 0 && record.string_value == nullptr &&
           record.integer_value == 0;
}

// A container with a file section "tran" (sweep variable time 0, 1, 2 s; curves v(a) over
// it and p, a curve of its own x values 5, 7) and the interface over it.
class cWaveformPropertiesFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(wp.registerLoggerCallback(&messages, &collectWaveformTestMessage), 0);
        section = data.addDataSection("tran", "");
        auto& time = section->mSweepVariables[section->addSweepVariable(
            data.addType("time", codes::data_double, qv3::curvePlotDataType::unit_second), "time",
            0)];
        time.allowGrowth = true;
        for (double t : {0.0, 1.0, 2.0})
            time.pushBackValue(t);
        auto& v = section->mVariables[section->addVariable(
            data.addType("V", codes::data_double, qv3::curvePlotDataType::unit_volt), "v(a)")];
        v.allowGrowth = true;
        for (double y : {1.0, -3.0, 2.0})
            v.pushBackValue(y);
        auto& p = section->mVariables[section->addVariable(
            data.addType("V", codes::data_parameterized_double, qv3::curvePlotDataType::unit_volt),
            "p")];
        p.mXAxisType =
            data.addType("time", codes::data_double, qv3::curvePlotDataType::unit_second);
        p.allowGrowth = true;
        p.pushBackParameterizedValues({5.0, 10.0, 7.0, 20.0});
        id = static_cast<int>(section->mSectionId);
    }
    bool logged(const std::string& text) const
    {
        return waveformParserTest::loggedText(messages, text);
    }

    cMessages messages;
    cCurvePlotDataFile data;
    cQvWaveformParserInterface wp{data};
    cCurvePlotDataSection* section = nullptr;
    int id = 0;
};

// ---- global properties ------------------------------------------------------------------------

TEST_F(cWaveformPropertiesFixture, GlobalListWithoutPlugins)
{
    wp.mExporterOptions.mFileName = "out.csv";
    const _qv_wp_prop_type* records = nullptr;
    int count = -1;
    ASSERT_EQ(wp.getProperties(&records, &count), 0);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(records[0].id, qv_wp_prop_global_export_file_name);
    EXPECT_STREQ(records[0].string_value, "out.csv");
    EXPECT_EQ(records[1].id, qv_wp_prop_global_number_of_types);
    EXPECT_EQ(records[1].integer_value, static_cast<std::int64_t>(data.mDataTypes.size()));
    EXPECT_EQ(records[2].id, qv_wp_prop_global_release_date);
    EXPECT_EQ(records[3].id, qv_wp_prop_global_release_version);
    EXPECT_EQ(wp.getProperties(nullptr, &count), 1);

    _qv_wp_prop_type record{};
    // Table: index, result, code.
    const std::vector<std::tuple<int, int, int>> cases = {
        {1, 0, qv_wp_prop_global_number_of_types}, {4, 1, 0}, {8, 1, 0}, {9, 1, 0}, {-1, 1, 0}};
    for (const auto& [index, result, code] : cases) {
        record.id = 99;
        EXPECT_EQ(wp.getProperty(index, &record), result) << index;
        EXPECT_EQ(record.id, code) << index;
    }
    EXPECT_EQ(wp.getProperty(0, nullptr), 1);

    record = wantedCode(qv_wp_prop_global_release_version);
    ASSERT_EQ(wp.findProperty(&record), 0);
    ASSERT_NE(record.string_value, nullptr);
    EXPECT_NE(std::string(record.string_value).find(" build "), std::string::npos);
    record = wantedCode(18);
    EXPECT_EQ(wp.findProperty(&record), 1);
    EXPECT_TRUE(checkClearedRecord(record));
    // Through the table.
    record = wantedCode(qv_wp_prop_global_number_of_types);
    EXPECT_EQ(qv_fp_wp_find_global_property(&wp, &record), 0);
    EXPECT_EQ(record.id, qv_wp_prop_global_number_of_types);
    EXPECT_EQ(qv_fp_wp_get_global_property(&wp, 4, &record), 1);
}

// Plug-in exporters at 9 and 10, enumeration levels in ascending order of their names at
// 11 and 12, nothing at 13; the search steps over the reserved indices.
TEST_F(cWaveformPropertiesFixture, GlobalExportersAndLevels)
{
    const qvtest::cTemporaryDirectory folder;
    qvtest::cPluginLibraryCopy library(folder, "qv_plugin_scripted.so");
    qvtest::cScriptedPlugin& script = library.script();
    script.reset();
    script.pluginProperties = {qvtest::textProp(qv_wp_prop_plugin_name, "scripted"),
                               qvtest::textProp(qv_wp_prop_plugin_exporter_name, "first"),
                               qvtest::textProp(qv_wp_prop_plugin_exporter_name, "second")};
    _qv_wp_plugin_functions_type plugin;
    script.fill(plugin);
    ASSERT_EQ(wp.registerPluginFunctions(&plugin), 0);
    wp.mParserOptions.defineEnumReductionLevel("zeta", 2.0);
    wp.mParserOptions.defineEnumReductionLevel("alpha", 1.0);

    _qv_wp_prop_type record{};
    ASSERT_EQ(wp.getProperty(9, &record), 0);
    EXPECT_EQ(record.id, qv_wp_prop_plugin_exporter_name);
    EXPECT_STREQ(record.string_value, "first");
    ASSERT_EQ(wp.getProperty(10, &record), 0);
    EXPECT_STREQ(record.string_value, "second");
    ASSERT_EQ(wp.getProperty(11, &record), 0);
    EXPECT_EQ(record.id, qv_wp_prop_parser_option_enumerated_level);
    EXPECT_EQ(record.data_type, qv_wp_data_string_double);
    EXPECT_STREQ(record.string_value, "alpha");
    EXPECT_EQ(record.real_value, 1.0);
    ASSERT_EQ(wp.getProperty(12, &record), 0);
    EXPECT_STREQ(record.string_value, "zeta");
    EXPECT_EQ(wp.getProperty(13, &record), 1);
    EXPECT_TRUE(checkClearedRecord(record));

    const _qv_wp_prop_type* records = nullptr;
    int count = 0;
    ASSERT_EQ(wp.getProperties(&records, &count), 0);
    ASSERT_EQ(count, 8);
    EXPECT_STREQ(records[4].string_value, "first");
    EXPECT_STREQ(records[7].string_value, "zeta");
    record = wantedCode(qv_wp_prop_parser_option_enumerated_level);
    ASSERT_EQ(wp.findProperty(&record), 0);
    EXPECT_STREQ(record.string_value, "alpha");
    EXPECT_EQ(wp.unregisterPluginFunctions(&plugin), 0);
}

// ---- section properties ------------------------------------------------------------------------

TEST_F(cWaveformPropertiesFixture, SectionRecordsAndPlainValues)
{
    _qv_wp_prop_type record{};
    ASSERT_EQ(wp.getSectionProperty(id, 0, &record), 0);
    EXPECT_EQ(record.id, qv_wp_prop_section_name);
    const _qv_wp_prop_type* records = nullptr;
    int count = 0;
    ASSERT_EQ(wp.getSectionProperties(id, &records, &count), 0);
    ASSERT_GT(count, 0);
    record.id = 99;
    EXPECT_EQ(wp.getSectionProperty(id, count, &record), qv_return_bad_index);
    EXPECT_TRUE(checkClearedRecord(record));
    EXPECT_EQ(wp.getSectionProperty(99, 0, &record), 1);
    EXPECT_EQ(wp.getSectionProperties(99, &records, &count), 1);
    EXPECT_EQ(records, nullptr);
    EXPECT_EQ(count, 0);
    record = wantedCode(qv_wp_prop_section_number_of_sweep_variables);
    ASSERT_EQ(wp.findSectionProperty(id, &record), 0);
    EXPECT_EQ(record.integer_value, 1);
    EXPECT_EQ(qv_fp_wp_get_section_property(&wp, id, 0, &record), 0);
    // The identifier table's entry reads the same list, and nothing once the section went.
    std::list<std::string> texts;
    qv3::qvWaveformParserInterface::cInterfaceData* entry = wp.getDataFromId(id);
    ASSERT_NE(entry, nullptr);
    _qv_wp_prop_type fromEntry{};
    ASSERT_TRUE(entry->getSectionProperty(0, &fromEntry, texts));
    EXPECT_EQ(fromEntry.id, qv_wp_prop_section_name);
    const qv3::qvWaveformParserInterface::cInterfaceData gone(data, 999);
    fromEntry.id = 77;
    EXPECT_FALSE(gone.getSectionProperty(0, &fromEntry, texts));
    EXPECT_EQ(fromEntry.id, 77);
    record = wantedCode(qv_wp_prop_section_name);
    EXPECT_EQ(qv_fp_wp_find_section_property(&wp, id, &record), 0);

    // Integer and text properties by name, and of the wrong type.
    EXPECT_EQ(wp.findSectionIntegerProperty(id, "prop_section_number_of_sweep_variables"), 1);
    EXPECT_EQ(wp.findSectionIntegerProperty(id, "prop_section_name"), -1);
    EXPECT_TRUE(logged("Not an integer property."));
    EXPECT_STREQ(wp.findSectionStringProperty(id, "prop_section_number_of_sweep_variables"), "");
    EXPECT_TRUE(logged("Not a string property."));
    EXPECT_STREQ(wp.findSectionStringProperty(id, "prop_section_x_start"), "");

    // The plain accessors read the section's own list.
    section->mProperties.addProperty(codes::property_temperature, 27.0);
    EXPECT_EQ(wp.getNumberOfSectionProperties(id), 1);
    EXPECT_EQ(std::string(wp.getSectionPropertyName(id, 0)), "Temperature");
    ASSERT_NE(wp.getSectionProperty(id, 0), nullptr);
    EXPECT_EQ(wp.getSectionPropertyDataType(id, 0), qv_wp_data_double);
    EXPECT_EQ(wp.getSectionPropertyValueAsDouble(id, 0), 27.0);
    EXPECT_EQ(std::string(wp.getSectionPropertyValueAsString(id, 0)), "27");
    EXPECT_EQ(wp.getSectionProperty(id, 1), nullptr);
    EXPECT_STREQ(wp.getSectionPropertyName(id, 1), "");
    EXPECT_EQ(wp.getNumberOfSectionProperties(99), 0);
}

// ---- curve properties --------------------------------------------------------------------------------

// The codes the interface answers itself: data type of sweep variables and curves, x
// extremes from the own x values or the first sweep variable, y extremes; sweep variables
// and indices past the curves have no extremes.
TEST_F(cWaveformPropertiesFixture, ComputedCurveProperties)
{
    struct cCase
    {
        int variable;
        int code;
        int result;
        double value;  // real value, or the integer for code 46
    };
    const std::vector<cCase> cases = {
        {0, qv_wp_prop_variable_data_type, 0, qv_wp_data_double},
        {1, qv_wp_prop_variable_data_type, 0, qv_wp_data_double},
        {2, qv_wp_prop_variable_data_type, 0, qv_wp_data_double_parameterized_double},
        {0, qv_wp_prop_variable_min_x_value, 1, 0},
        {1, qv_wp_prop_variable_min_x_value, 0, 0.0},
        {1, qv_wp_prop_variable_max_x_value, 0, 2.0},
        {2, qv_wp_prop_variable_min_x_value, 0, 5.0},
        {2, qv_wp_prop_variable_max_x_value, 0, 7.0},
        {1, qv_wp_prop_variable_real_min_y_value, 0, -3.0},
        {1, qv_wp_prop_variable_real_max_y_value, 0, 2.0},
        {2, qv_wp_prop_variable_real_max_y_value, 0, 20.0},
        {3, qv_wp_prop_variable_max_x_value, 1, 0},
        {-1, qv_wp_prop_variable_data_type, 1, 0},
    };
    for (const cCase& c : cases) {
        _qv_wp_prop_type record = wantedCode(c.code);
        EXPECT_EQ(wp.findCurveProperty(id, c.variable, &record), c.result)
            << c.variable << " " << c.code;
        if (c.result != 0) {
            EXPECT_TRUE(checkClearedRecord(record));
            continue;
        }
        EXPECT_EQ(record.id, c.code);
        if (c.code == qv_wp_prop_variable_data_type) {
            EXPECT_EQ(record.data_type, qv_wp_data_int);
            EXPECT_EQ(record.integer_value, static_cast<std::int64_t>(c.value)) << c.variable;
        } else {
            EXPECT_EQ(record.data_type, qv_wp_data_double);
            EXPECT_EQ(record.real_value, c.value) << c.variable << " " << c.code;
        }
    }
    // Without a sweep variable a curve without own x values has no x extremes.
    cCurvePlotDataSection* bare = data.addDataSection("bare", "");
    bare->addVariable(data.addType("V", codes::data_double, qv3::curvePlotDataType::unit_volt),
                      "w");
    _qv_wp_prop_type record = wantedCode(qv_wp_prop_variable_max_x_value);
    EXPECT_EQ(wp.findCurveProperty(static_cast<int>(bare->mSectionId), 0, &record), 1);
    record = wantedCode(qv_wp_prop_variable_name);
    EXPECT_EQ(qv_fp_wp_find_curve_property(&wp, id, 1, &record), 0);
    EXPECT_STREQ(record.string_value, "v(a)");
    EXPECT_EQ(qv_fp_wp_get_curve_property(&wp, id, 1, 100000, &record), qv_return_bad_index);
    EXPECT_EQ(wp.getCurveProperty(99, 1, 0, &record), 1);
}

// The search over every variable: one record per variable index, cleared where the
// property is missing; the string list is emptied once, so all names stay readable
// together (this is the case the memory checker of the sanitized build watches).
TEST_F(cWaveformPropertiesFixture, AllCurvePropertiesOverManyCurves)
{
    const int user = wp.addSection();
    for (int k = 0; k < 100; ++k)
        ASSERT_EQ(wp.addCurve(user), k);
    const _qv_wp_prop_type wanted = wantedCode(qv_wp_prop_variable_name);
    const _qv_wp_prop_type* records = nullptr;
    int count = 0;
    ASSERT_EQ(wp.findAllCurveProperties(user, &wanted, &records, &count), 0);
    ASSERT_EQ(count, 100);
    for (int k = 0; k < count; ++k) {
        ASSERT_EQ(records[k].id, qv_wp_prop_variable_name);
        EXPECT_EQ(std::string(records[k].string_value), "curve_" + std::to_string(k));
    }
    // A code no variable has: 0 with nothing; a code only the last curve has: a record per
    // index, all cleared but the last.
    const _qv_wp_prop_type absent = wantedCode(qv_wp_prop_variable_plot_color);
    ASSERT_EQ(wp.findAllCurveProperties(user, &absent, &records, &count), 0);
    EXPECT_EQ(records, nullptr);
    EXPECT_EQ(count, 0);
    _qv_wp_prop_type color{};
    color.id = qv_wp_prop_variable_plot_color;
    color.data_type = qv_wp_data_string;
    color.string_value = "red";
    ASSERT_EQ(wp.addCurveProperty(user, 99, &color), 0);
    ASSERT_EQ(wp.findAllCurveProperties(user, &absent, &records, &count), 0);
    ASSERT_EQ(count, 100);
    EXPECT_TRUE(checkClearedRecord(records[98]));
    EXPECT_STREQ(records[99].string_value, "red");
    EXPECT_EQ(wp.findAllCurveProperties(99, &absent, &records, &count), 1);
    EXPECT_EQ(wp.findAllCurveProperties(user, nullptr, &records, &count), 1);
}

TEST_F(cWaveformPropertiesFixture, CurvePlainValuesAndNames)
{
    _qv_wp_prop_type color{};
    color.id = qv_wp_prop_variable_plot_color;
    color.data_type = qv_wp_data_string;
    color.string_value = "blue";
    const int user = wp.addSection();
    ASSERT_EQ(wp.addCurve(user), 0);
    ASSERT_EQ(wp.addCurveProperty(user, 0, &color), 0);
    // "Type Name" first, then the curve's own property.
    ASSERT_EQ(wp.getNumberOfCurveProperties(user, 0), 2);
    EXPECT_EQ(std::string(wp.getCurvePropertyName(user, 0, 0)), "Type Name");
    EXPECT_EQ(std::string(wp.getCurvePropertyValueAsString(user, 0, 0)), "y");
    EXPECT_EQ(std::string(wp.getCurvePropertyName(user, 0, 1)), "Color");
    EXPECT_EQ(std::string(wp.getCurvePropertyValueAsString(user, 0, 1)), "blue");
    EXPECT_EQ(wp.getCurveProperty(user, 0, 2), nullptr);
    EXPECT_STREQ(wp.getCurvePropertyName(user, 5, 0), "");
    EXPECT_EQ(wp.findCurveIntegerProperty(user, 0, "prop_variable_data_type"),
              qv_wp_data_double_parameterized_double);
    EXPECT_STREQ(wp.findCurveStringProperty(user, 0, "prop_variable_plot_color"), "blue");
    EXPECT_STREQ(wp.findCurveStringProperty(user, 0, "prop_variable_data_type"), "");
}

// ---- instances and types -------------------------------------------------------------------------------

TEST_F(cWaveformPropertiesFixture, InstancePropertiesAddSweepVariablesToComponentCurves)
{
    cCurvePlotDataSection* swept = data.addDataSection("sweep", "");
    const auto* seconds =
        data.addType("time", codes::data_double, qv3::curvePlotDataType::unit_second);
    swept->addSweepVariable(seconds, "temp", 0);
    swept->addSweepVariable(seconds, "time", 0);
    const auto* volts = data.addType("V", codes::data_double, qv3::curvePlotDataType::unit_volt);
    for (const char* name : {"x1.a", "x1.b", "x2.c"})
        swept->addVariable(volts, name);
    static_cast<void>(swept->createCurveHierarchy(1, false));
    const int sweptId = static_cast<int>(swept->mSectionId);
    const int child = wp.getSubInstanceIndex(sweptId, 0, 0);
    ASSERT_GE(child, 0);
    // The child stands for curve 1 of the container.
    auto* node = swept->mCurveHierarchy.findChildInstance(child);
    ASSERT_NE(node, nullptr);
    node->mFlagComponentCurve = true;
    node->mComponentCurveIndex = 1;

    _qv_wp_prop_type record = wantedCode(qv_wp_prop_instance_component_curve_index);
    ASSERT_EQ(wp.findInstanceProperty(sweptId, child, &record), 0);
    EXPECT_EQ(record.integer_value, 3);
    record = wantedCode(qv_wp_prop_instance_name);
    ASSERT_EQ(qv_fp_wp_find_instance_property(&wp, sweptId, child, &record), 0);
    EXPECT_STREQ(record.string_value, "x1");
    const _qv_wp_prop_type* records = nullptr;
    int count = 0;
    ASSERT_EQ(wp.getInstanceProperties(sweptId, child, &records, &count), 0);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(wp.getInstanceProperty(sweptId, child, count, &record), qv_return_bad_index);
    EXPECT_EQ(qv_fp_wp_get_instance_property(&wp, sweptId, 999, 0, &record), 1);
    ASSERT_EQ(wp.getInstanceProperties(sweptId, 999, &records, &count), 0);
    EXPECT_EQ(count, 0);
}

TEST_F(cWaveformPropertiesFixture, TypesAndStructFields)
{
    auto* re = data.addType("re", codes::data_double, qv3::curvePlotDataType::unit_volt);
    auto* count = data.addType("n", codes::data_int_32, qv3::curvePlotDataType::unit_undefined);
    auto* compound =
        data.addType("pair", codes::data_struct_scalar, qv3::curvePlotDataType::unit_undefined,
                     std::vector<qv3::cCurvePlotDataType*>{re, count});
    const int type = compound->mTypeIndex;
    EXPECT_EQ(wp.getSubTypeIndex(type, 0), re->mTypeIndex);
    EXPECT_EQ(wp.getSubTypeIndex(type, 1), count->mTypeIndex);
    EXPECT_EQ(wp.getSubTypeIndex(type, -1), -1);
    EXPECT_EQ(wp.getSubTypeIndex(type, 2), -1);
    const int* indices = nullptr;
    int n = 0;
    ASSERT_EQ(wp.getSubTypeIndices(type, &indices, &n), 0);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(indices[1], count->mTypeIndex);
    const char** names = nullptr;
    ASSERT_EQ(wp.getSubTypeNames(type, &names, &n), 0);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(wp.findTypeFieldPosition(type, nullptr), -1);
    EXPECT_EQ(wp.findTypeFieldPosition(type, names[1]), 1);
    EXPECT_EQ(qv_fp_wp_get_sub_type_index(&wp, type, 0), re->mTypeIndex);
    EXPECT_EQ(qv_fp_wp_find_type_struct_field_position(&wp, type, "nothing"), -1);

    _qv_wp_prop_type record{};
    ASSERT_EQ(wp.getTypeProperty(type, 0, &record), 0);
    EXPECT_EQ(record.id, qv_wp_prop_type_data_type);
    const _qv_wp_prop_type* records = nullptr;
    ASSERT_EQ(wp.getTypeProperties(type, &records, &n), 0);
    EXPECT_EQ(wp.getTypeProperty(type, n, &record), qv_return_bad_index);
    EXPECT_EQ(wp.getTypeProperty(100000, 0, &record), 1);
    record = wantedCode(qv_wp_prop_type_number_of_sub_types);
    ASSERT_EQ(qv_fp_wp_find_type_property(&wp, type, &record), 0);
    EXPECT_EQ(record.integer_value, 2);
    EXPECT_EQ(qv_fp_wp_get_type_property(&wp, -1, 0, &record), 1);
}

// A list hands out texts valid until the next property call: a later get empties them.
TEST_F(cWaveformPropertiesFixture, ListTextsLiveUntilTheNextCall)
{
    const _qv_wp_prop_type* records = nullptr;
    int count = 0;
    ASSERT_EQ(wp.getSectionProperties(id, &records, &count), 0);
    ASSERT_STREQ(records[0].string_value, "tran");
    const std::string kept = records[0].string_value;  // what a caller copies
    _qv_wp_prop_type record{};
    ASSERT_EQ(wp.getCurveProperty(id, 1, 0, &record), 0);
    EXPECT_EQ(kept, "tran");
}

}  // namespace waveform_parser_properties_test
