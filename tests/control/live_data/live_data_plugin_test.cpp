// Entry points of the live-data plug-in, read through the function table the way the
// waveform viewer reads them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/threads/qv_scoped_lock.h"
#include "control/live_data/qv_wp_data_plugin.h"
#include "control/live_data/vcu_curve_data.h"
#include "live_data_viewer.h"

namespace live_data_plugin_test
{

using qv3::cQvScopedLock;
using qv3::cQvWpDataPlugin;
using qv3::cQvWpDataSection;
using qvtest::cLiveCurve;
using qvtest::cLiveSection;
using qvtest::cLiveViewer;

namespace
{

_qv_wp_plugin_functions_type filledTable(cQvWpDataPlugin& plugin)
{
    _qv_wp_plugin_functions_type table{};
    table.interface_version = 1;
    EXPECT_TRUE(plugin.initialize(&table));
    return table;
}

// The live file "hv_control" with an own-x section "crate" (curves "U0", "I0") and a
// shared-time section "module" (curves "time", "U", "I").
class LiveDataEntryPoints : public ::testing::Test
{
protected:
    LiveDataEntryPoints()
    {
        curveData.setFakeFileName("hv_control");
        crate = plugin.lockAndFindOrPushSection("crate");
        module = plugin.lockAndFindOrPushSection("module");
        cQvScopedLock lock(plugin.mutex());
        crate->findOrPushVariableLocked("U0", plugin.globalBufferSize);
        crate->findOrPushVariableLocked("I0", plugin.globalBufferSize);
        module->flagOwnXBuffers = false;
        module->findOrPushVariableLocked("U", plugin.globalBufferSize);
        module->findOrPushVariableLocked("I", plugin.globalBufferSize);
        file = plugin.parseFile("hv_control");
    }

    _qv_wp_prop_type variableProperty(void* section, int variable, int n)
    {
        _qv_wp_prop_type property{};
        property.id = -5;
        result = table.get_variable_property(context, file, section, variable, n, &property);
        return property;
    }
    _qv_wp_prop_type sectionProperty(void* section, int n)
    {
        _qv_wp_prop_type property{};
        property.id = -5;
        result = table.get_section_property(context, file, section, n, &property);
        return property;
    }
    _qv_wp_prop_type fileProperty(int n)
    {
        _qv_wp_prop_type property{};
        property.id = -5;
        result = table.parser_get_file_property(context, file, n, &property);
        return property;
    }

    qv3::cVcuCurveData curveData;
    cQvWpDataPlugin& plugin = curveData.plugin;
    cQvWpDataSection* crate = nullptr;
    cQvWpDataSection* module = nullptr;
    _qv_wp_plugin_functions_type table = filledTable(plugin);
    void* context = table.plugin_context;
    void* file = nullptr;
    int result = -1;
};

}  // namespace

// initialize refuses a null table and a version not above 0 without writing; any other
// version gets the full table with version 1 and null value-access and exporter entries.
TEST(LiveDataTable, Initialize)
{
    cQvWpDataPlugin plugin;
    EXPECT_FALSE(plugin.initialize(nullptr));
    for (intptr_t version : {intptr_t{0}, intptr_t{-1}}) {
        _qv_wp_plugin_functions_type table;
        std::memset(&table, 0x5a, sizeof table);
        table.interface_version = version;
        _qv_wp_plugin_functions_type before = table;
        EXPECT_FALSE(plugin.initialize(&table)) << version;
        EXPECT_EQ(std::memcmp(&table, &before, sizeof table), 0) << version;
    }
    _qv_wp_plugin_functions_type table;
    std::memset(&table, 0x5a, sizeof table);
    table.interface_version = 7;
    ASSERT_TRUE(plugin.initialize(&table));
    EXPECT_EQ(table.interface_version, 1);
    EXPECT_EQ(table.plugin_context, &plugin);
    EXPECT_EQ(table.get_plugin_property, &qv_wp_plugin_data_get_plugin_property);
    EXPECT_EQ(table.copy_variable_data, &qv_wp_plugin_data_copy_variable_data);
    void* const* words = reinterpret_cast<void* const*>(&table);
    for (int word = 2; word < 15; ++word)
        EXPECT_NE(words[word], nullptr) << word;
    for (int word = 15; word < QV_WP_PLUGIN_FUNCTIONS_COUNT; ++word)
        EXPECT_EQ(words[word], nullptr) << word;

    cLiveViewer viewer(table);
    using Properties = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(viewer.readPluginProperties(),
              (Properties{{qv_wp_prop_plugin_handled_extension, "*"},
                          {qv_wp_prop_plugin_name, "Data Parser Plugin"}}));
    // A version, once set, follows the name.
    plugin.setPluginVersion("2");
    EXPECT_EQ(viewer.readPluginProperties().back(),
              (std::pair<int, std::string>{qv_wp_prop_plugin_version, "2"}));
    _qv_wp_prop_type property{};
    property.id = 7;
    table.get_plugin_property(&plugin, -1, &property);
    EXPECT_EQ(property.id, 0);
    table.get_plugin_property(nullptr, 0, &property);  // nothing for a null context
    table.get_plugin_property(&plugin, 0, nullptr);
}

// The viewer sees the live file as the producer lays it out: file, section and curve
// properties, sweep variable of the shared-time section, units and plot styles.
TEST_F(LiveDataEntryPoints, ViewerReadsTheLiveFile)
{
    crate->lockAndSetVariableUnits(0, qv_wp_unit_time_stamp, qv_wp_unit_volt);
    crate->lockAndSetVariableUnits(1, qv_wp_unit_time_stamp, std::string("mA"));
    crate->lockAndPushData(0, 10.0, 1000.0);
    crate->lockAndPushData(0, 11.0, 1001.0);
    module->lockAndPushData(1, 10.5, 5.0);
    module->lockAndPushData(2, 10.5, 0.5);

    cLiveViewer viewer(table);
    ASSERT_TRUE(viewer.open("hv_control"));
    EXPECT_EQ(viewer.fault, "");
    EXPECT_EQ(viewer.fileProperties,
              (std::map<int, std::int64_t>{{qv_wp_prop_file_data_base_access, 1},
                                           {qv_wp_prop_file_number_of_sections, 2},
                                           {qv_wp_prop_file_changed, 1}}));
    ASSERT_EQ(viewer.sections.size(), 2u);
    const cLiveSection& c = viewer.sections[0];
    EXPECT_EQ(c.name, "crate");
    EXPECT_EQ(c.sweepVariables, 0);
    EXPECT_EQ(c.variables, 2);
    EXPECT_EQ(c.changed, 1);
    EXPECT_EQ(static_cast<std::uint64_t>(c.identifier), crate->getSectionIdentifier());
    EXPECT_NE(c.identifier, 0);
    const cLiveCurve& u0 = c.curves[0];
    EXPECT_EQ(u0.name, "U0");
    EXPECT_EQ(u0.properties, 11);
    EXPECT_EQ(u0.dataType, qv_wp_data_double_parameterized_double);
    EXPECT_EQ(u0.sweep, 0);
    EXPECT_EQ(u0.count, 2);
    EXPECT_EQ(u0.stringSize, 0);
    EXPECT_EQ(u0.changed, 1);
    EXPECT_EQ(u0.xUnit, qv_wp_unit_time_stamp);
    EXPECT_EQ(u0.yUnit, qv_wp_unit_volt);
    EXPECT_EQ(u0.color, "");
    EXPECT_EQ(u0.lineStyle, "solid_line");
    EXPECT_EQ(u0.symbol, "no_symbol");
    EXPECT_EQ(u0.x, (std::vector<double>{10, 11}));
    EXPECT_EQ(u0.y, (std::vector<double>{1000, 1001}));
    EXPECT_EQ(c.curves[1].yUnitText, "mA");
    EXPECT_EQ(c.curves[1].count, 0);

    const cLiveSection& m = viewer.sections[1];
    EXPECT_EQ(m.sweepVariables, 1);
    ASSERT_EQ(m.variables, 3);
    EXPECT_EQ(m.curves[0].name, "time");
    EXPECT_EQ(m.curves[0].sweep, 1);
    EXPECT_EQ(m.curves[1].sweep, 0);
    EXPECT_EQ(m.curves[0].dataType, qv_wp_data_double);
    EXPECT_EQ(m.curves[0].y, std::vector<double>{10.5});
    EXPECT_EQ(m.curves[2].y, std::vector<double>{0.5});
    EXPECT_TRUE(m.curves[2].x.empty());
}

// Incremental reload: only changed curves are copied again; closed sections vanish at
// the reload; a file ended by its producer answers code 11 and ends in order.
TEST_F(LiveDataEntryPoints, IncrementalReload)
{
    crate->lockAndPushData(0, 1.0, 2.0);
    cLiveViewer viewer(table);
    ASSERT_TRUE(viewer.open("hv_control"));
    ASSERT_EQ(viewer.reload(), cLiveViewer::reload_ok);
    EXPECT_EQ(viewer.fileProperties[qv_wp_prop_file_changed], 0);
    EXPECT_EQ(viewer.sections[0].curves[0].loads, 1);

    crate->lockAndPushData(0, 2.0, 3.0);
    ASSERT_EQ(viewer.reload(), cLiveViewer::reload_ok);
    EXPECT_EQ(viewer.fileProperties[qv_wp_prop_file_changed], 1);
    EXPECT_EQ(viewer.sections[0].curves[0].loads, 2);
    EXPECT_EQ(viewer.sections[0].curves[0].y, (std::vector<double>{2, 3}));
    EXPECT_EQ(viewer.sections[0].curves[1].loads, 1);

    // A closed section is still answered until the next reload.
    crate->lockAndCloseSection();
    EXPECT_EQ(table.get_section_handle(context, file, 0), crate);
    EXPECT_EQ(fileProperty(1).integer_value, 2);
    EXPECT_EQ(table.parser_reload_file(context, file), 0);
    EXPECT_EQ(fileProperty(1).integer_value, 1);
    EXPECT_EQ(table.get_section_handle(context, file, 0), module);
    ASSERT_EQ(viewer.reload(), cLiveViewer::reload_ok);
    ASSERT_EQ(viewer.sections.size(), 1u);
    EXPECT_EQ(viewer.sections[0].name, "module");
    EXPECT_EQ(viewer.fault, "");

    plugin.files().front().lockAndMarkFileAsClosed();
    EXPECT_EQ(viewer.reload(), cLiveViewer::reload_end_of_file);
    EXPECT_EQ(fileProperty(0).id, qv_wp_prop_file_closed);
    EXPECT_EQ(fileProperty(0).integer_value, 1);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(fileProperty(1).id, 0);
    EXPECT_EQ(result, 1);
    // The closed file's last section went at that reload.
    EXPECT_EQ(table.get_section_handle(context, file, 0), nullptr);
}

// Change flags are read once: file property 2 and variable property 6 answer 1 after a
// change and 0 when read again; section property 3 always answers 1.
TEST_F(LiveDataEntryPoints, ChangeFlagsAreReadOnce)
{
    EXPECT_EQ(fileProperty(2).integer_value, 1);
    EXPECT_EQ(fileProperty(2).id, qv_wp_prop_file_changed);
    EXPECT_EQ(fileProperty(2).integer_value, 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(sectionProperty(crate, 3).id, qv_wp_prop_section_changed);
        EXPECT_EQ(sectionProperty(crate, 3).integer_value, 1);
    }
    variableProperty(crate, 0, 6);
    crate->lockAndPushData(0, 1, 1);
    EXPECT_EQ(variableProperty(crate, 0, 6).id, qv_wp_prop_variable_changed);
    EXPECT_EQ(variableProperty(crate, 0, 6).integer_value, 0);
    crate->lockAndPushData(0, 2, 2);
    EXPECT_EQ(variableProperty(crate, 0, 6).integer_value, 1);
    EXPECT_EQ(variableProperty(crate, 0, 6).integer_value, 0);
    EXPECT_EQ(fileProperty(2).integer_value, 1);
}

// Every refusal: result 1 or a null handle, code 0 in a record that was given.
TEST_F(LiveDataEntryPoints, RefusalsLeaveCodeZero)
{
    crate->lockAndPushData(0, 1, 1);
    module->lockAndPushData(1, 1, 1);

    // Property numbers past each table, and indices out of range.
    EXPECT_EQ(fileProperty(3).id, 0);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(fileProperty(-1).id, 0);
    EXPECT_EQ(sectionProperty(crate, 5).id, 0);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(sectionProperty(crate, -1).id, 0);
    EXPECT_EQ(variableProperty(crate, 0, 11).id, 0);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(variableProperty(crate, 2, 0).id, 0);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(variableProperty(crate, -1, 0).id, 0);
    EXPECT_EQ(variableProperty(nullptr, 0, 0).id, 0);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(sectionProperty(nullptr, 0).id, 0);
    EXPECT_EQ(result, 1);
    _qv_wp_prop_type property{};
    property.id = 9;
    EXPECT_EQ(table.parser_get_file_property(context, nullptr, 0, &property), 1);
    EXPECT_EQ(property.id, 0);
    EXPECT_EQ(table.parser_get_file_property(context, file, 0, nullptr), 1);
    EXPECT_EQ(table.get_section_property(context, file, crate, 0, nullptr), 1);
    EXPECT_EQ(table.get_variable_property(context, file, crate, 0, 0, nullptr), 1);

    // Section handles: n equal to the count, negative n, null arguments.
    EXPECT_EQ(table.get_section_handle(context, file, 1), module);
    EXPECT_EQ(table.get_section_handle(context, file, 2), nullptr);
    EXPECT_EQ(table.get_section_handle(context, file, -1), nullptr);
    EXPECT_EQ(table.get_section_handle(context, nullptr, 0), nullptr);
    EXPECT_EQ(table.get_section_handle(nullptr, file, 0), nullptr);

    // Copies: size 0, a null destination, an index out of range, the wrong type (type 16
    // on a shared-time variable, type 10 on an own-x one).
    std::vector<double> out(4, 7.0);
    struct Copy
    {
        const char* what;
        void* section;
        int variable;
        int type;
        void* destination;
        unsigned size;
    };
    const std::vector<Copy> copies = {
        {"size 0", crate, 0, qv_wp_data_double_parameterized_double, out.data(), 0},
        {"null destination", crate, 0, qv_wp_data_double_parameterized_double, nullptr, 32},
        {"index = count", crate, 2, qv_wp_data_double_parameterized_double, out.data(), 32},
        {"negative index", crate, -1, qv_wp_data_double_parameterized_double, out.data(), 32},
        {"type 16 on shared time", module, 1, qv_wp_data_double_parameterized_double, out.data(),
         32},
        {"type 10 on own x", crate, 0, qv_wp_data_double, out.data(), 32},
        {"null section", nullptr, 0, qv_wp_data_double, out.data(), 32},
    };
    for (const Copy& c : copies)
        EXPECT_EQ(table.copy_variable_data(context, file, c.section, c.variable, c.type,
                                           c.destination, c.size),
                  1)
            << c.what;
    EXPECT_EQ(out, std::vector<double>(4, 7.0));
    EXPECT_EQ(table.copy_variable_data(context, file, module, 1, qv_wp_data_double, out.data(), 8),
              0);
    EXPECT_EQ(out[0], 1.0);

    // Setting the identifier takes code 38 with an integer only.
    _qv_wp_prop_type identifier{};
    identifier.id = qv_wp_prop_section_identifier;
    identifier.data_type = qv_wp_data_double;
    identifier.integer_value = 44;
    identifier.real_value = 44;
    EXPECT_EQ(table.set_section_property(context, file, crate, &identifier), 1);
    EXPECT_EQ(crate->getSectionIdentifier(), 0u);
    identifier.data_type = qv_wp_data_int;
    identifier.id = qv_wp_prop_section_name;
    EXPECT_EQ(table.set_section_property(context, file, crate, &identifier), 1);
    identifier.id = qv_wp_prop_section_identifier;
    EXPECT_EQ(table.set_section_property(context, file, nullptr, &identifier), 1);
    EXPECT_EQ(table.set_section_property(context, file, crate, nullptr), 1);
    EXPECT_EQ(table.set_section_property(context, file, crate, &identifier), 0);
    EXPECT_EQ(sectionProperty(crate, 4).integer_value, 44);

    // Files: unknown names, null arguments; releasing all files changes nothing.
    EXPECT_EQ(table.parser_parse_file(context, "hv_control2"), nullptr);
    EXPECT_EQ(table.parser_parse_file(context, nullptr), nullptr);
    EXPECT_EQ(table.parser_parse_file(nullptr, "hv_control"), nullptr);
    EXPECT_EQ(table.parser_reload_file(context, nullptr), 1);
    EXPECT_EQ(table.parser_release_file(context, nullptr), 1);
    EXPECT_EQ(table.parser_release_file(context, crate), 1);
    EXPECT_EQ(table.parser_release_all_files(context), 0);
    EXPECT_EQ(table.parser_parse_file(context, "hv_control"), file);
    table.release(context);
    EXPECT_STREQ(table.get_error_message(context), "");
    EXPECT_EQ(table.get_error_message(nullptr), nullptr);
}

// Texts handed out stay valid while their variable lives: the unit text survives the
// plot-style texts of the same section and a later change of the unit.
TEST_F(LiveDataEntryPoints, HandedOutTextsStayValid)
{
    crate->lockAndSetVariableUnits(0, qv_wp_unit_time_stamp, std::string("kV"));
    crate->lockAndSetVariableUnits(1, qv_wp_unit_time_stamp, std::string("mA"));
    const _qv_wp_prop_type unit = variableProperty(crate, 0, 5);
    ASSERT_EQ(unit.data_type, qv_wp_data_string);
    const char* name = variableProperty(crate, 0, 0).string_value;
    const char* style = variableProperty(crate, 1, 9).string_value;
    const char* otherUnit = variableProperty(crate, 1, 5).string_value;
    EXPECT_STREQ(style, "solid_line");
    EXPECT_STREQ(otherUnit, "mA");
    EXPECT_STREQ(unit.string_value, "kV");

    // New curves and a new unit text do not move what was handed out.
    {
        cQvScopedLock lock(plugin.mutex());
        for (int i = 0; i < 100; ++i)
            crate->findOrPushVariableLocked("extra " + std::to_string(i), 4);
    }
    crate->lockAndSetVariableUnits(0, qv_wp_unit_time_stamp,
                                   std::string("a unit text long enough to be allocated"));
    EXPECT_STREQ(variableProperty(crate, 0, 5).string_value,
                 "a unit text long enough to be allocated");
    EXPECT_STREQ(unit.string_value, "kV");
    EXPECT_STREQ(name, "U0");
    // Setting the old text again hands out the same storage.
    crate->lockAndSetVariableUnits(0, qv_wp_unit_time_stamp, std::string("kV"));
    EXPECT_EQ(variableProperty(crate, 0, 5).string_value, unit.string_value);
}

// Releasing the live file takes it from the viewer at once; sections its drivers hold
// stay usable until they close them, and the next section makes a new live file.
TEST_F(LiveDataEntryPoints, ReleasedFileKeepsDriverSectionsAlive)
{
    crate->lockAndPushData(0, 1, 1);
    EXPECT_EQ(table.parser_release_file(context, file), 0);
    EXPECT_EQ(table.parser_release_file(context, file), 1);
    EXPECT_EQ(table.parser_parse_file(context, "hv_control"), nullptr);
    EXPECT_TRUE(plugin.files().empty());

    // The drivers keep pushing into their sections (the sanitizer build sees any use of
    // freed memory here).
    crate->lockAndPushData(0, 2, 2);
    module->lockAndPushData(1, 2, 2);
    double x = 0, y = 0;
    ASSERT_TRUE(crate->lockAndGetLastValue(0, x, y));
    EXPECT_EQ(y, 2);

    // A device that comes back under its name gets a fresh section in a new live file.
    cQvWpDataSection* again = plugin.lockAndFindOrPushSection("crate");
    EXPECT_NE(again, crate);
    ASSERT_EQ(plugin.files().size(), 1u);
    EXPECT_EQ(plugin.files().front().fileName(), "hv_control");
    void* newFile = table.parser_parse_file(context, "hv_control");
    ASSERT_NE(newFile, nullptr);
    EXPECT_EQ(table.get_section_handle(context, newFile, 0), again);
    EXPECT_EQ(table.get_section_handle(context, newFile, 1), nullptr);

    // Closing destroys the released sections; the live file is untouched.
    crate->lockAndCloseSection();
    module->lockAndPushData(2, 3, 3);
    module->lockAndCloseSection();
    EXPECT_EQ(table.get_section_handle(context, newFile, 0), again);
    EXPECT_EQ(table.parser_reload_file(context, newFile), 0);
    EXPECT_EQ(table.get_section_handle(context, newFile, 0), again);

    // setFakeFileName also makes a new live file after a release.
    EXPECT_EQ(table.parser_release_file(context, newFile), 0);
    curveData.setFakeFileName("data_logger");
    EXPECT_NE(table.parser_parse_file(context, "data_logger"), nullptr);
    again->lockAndCloseSection();
}

}  // namespace live_data_plugin_test
