// Tests of plug-in exporters: lookup, options, the records of sections and curves an export
// sends, section numbers, and the output a working copy owns.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/text/qv_string.h"
#include "plugin_test_support.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"

namespace curve_plot_parser_plugin_exporter_test
{

namespace
{

using qvtest::intProp;
using qvtest::textProp;

using cExporter = qv3::curvePlotParserPlugin::cPluginExporter;

class cPluginExporterTest : public qvtest::cPluginTest
{
protected:
    void SetUp() override
    {
        cPluginTest::SetUp();
        for (const char* name : {"CSV", "csv", "vcd"})
            script.pluginProperties.push_back(textProp(qv_wp_prop_plugin_exporter_name, name));
        qvtest::cProp option = qvtest::cProp::named(qv_wp_prop_plugin_exporter_option, "sep", ",");
        script.exporters["vcd"] = {
            intProp(qv_wp_prop_plugin_exporter_option_complex_supported, 1),
            intProp(qv_wp_prop_plugin_exporter_option_logic_supported, 1), option,
            textProp(qv_wp_prop_plugin_exporter_option_strings_supported, "no")};
    }
};

// Names are found exactly, or by their lower case; flags and options come from word 19,
// whose unexpected records are reported and skipped.
TEST_F(cPluginExporterTest, LookupFlagsAndOptions)
{
    qv3::cCurvePlotParserPlugin& plugin = registerScript();
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "E Could not retrieve exporter " +
                                  qv3::cCurvePlotInterfaceCommon::getCompletePropertyDescription(
                                      qv_wp_prop_plugin_exporter_option_strings_supported) +
                                  ".",
                              "I Registered plugin \"scripted\"."}));
    struct cCase
    {
        const char* name;
        int found;  // index into the exporters, -1 for none
    };
    for (const cCase c :
         {cCase{"csv", 0}, cCase{"CSV", 0}, cCase{"Csv", -1}, cCase{"vcd", 2}, cCase{"VCD", -1}}) {
        const cExporter* exporter = plugin.getPluginExporter(c.name);
        EXPECT_EQ(exporter, c.found < 0 ? nullptr : &plugin.mExporters[c.found]) << c.name;
    }
    bool complex = false;
    EXPECT_TRUE(plugin.checkPluginHandlesExporter("vcd", complex));
    EXPECT_TRUE(complex);
    EXPECT_TRUE(plugin.checkExporterSupportsLogic("vcd"));
    EXPECT_FALSE(plugin.checkExporterSupportsStrings("vcd"));
    EXPECT_FALSE(plugin.checkExporterSupportsLogic("none"));

    _qv_wp_prop_type record;
    EXPECT_EQ(plugin.getExporterOption("vcd", 0, &record), 0);
    EXPECT_EQ(record.id, qv_wp_prop_plugin_exporter_option);
    EXPECT_STREQ(record.name, "sep");
    EXPECT_STREQ(record.string_value, ",");
    EXPECT_EQ(plugin.getExporterOption("vcd", 1, &record), 1);
    EXPECT_EQ(plugin.getExporterOption("none", 0, &record), 1);

    // Only a declared option takes a value.
    qv3::cCurvePlotInterfaceCommon::clearProperty(&record);
    record.id = qv_wp_prop_plugin_exporter_option;
    record.data_type = qv_wp_data_string;
    record.name = "quote";
    record.string_value = "'";
    EXPECT_EQ(plugin.setExporterOption("vcd", &record), 1);
    record.name = "sep";
    record.string_value = ";";
    record.data_type = qv_wp_data_int;
    EXPECT_EQ(plugin.setExporterOption("vcd", &record), 1);
    record.data_type = qv_wp_data_string;
    EXPECT_EQ(plugin.setExporterOption("none", &record), 1);
    EXPECT_EQ(plugin.setExporterOption("vcd", &record), 0);
    EXPECT_EQ(plugin.mExporters[2].mOptions,
              (std::vector<std::pair<std::string, std::string>>{{"sep", ";"}}));
}

// One export: the output, the options, the section and curve records in order, scopes,
// rows, and the close when the working copy goes.
TEST_F(cPluginExporterTest, ExportRecordsInOrder)
{
    qv3::cCurvePlotParserPlugin& plugin = registerScript();
    {
        cExporter exporter;
        ASSERT_TRUE(plugin.openFileInExporter("vcd", "/out/a.vcd", exporter));
        EXPECT_TRUE(exporter.defineNewSection(nullptr, 1e-9, "ns", 2));
        EXPECT_TRUE(exporter.defineScope(qv3::cQvString("top")));
        EXPECT_TRUE(exporter.defineScopeVariable(0, "time", 5,
                                                 qv3::curvePlotProperties::data_double, "", 0));
        EXPECT_TRUE(
            exporter.defineNewCurve(1, "bus", 5, qv3::curvePlotProperties::data_double, "wire", 4));
        EXPECT_TRUE(exporter.upScope());
        _qv_wp_value_type row[2] = {};
        EXPECT_TRUE(exporter.writeDataRow(2, row));
        // Moving hands the output over; only one close follows.
        cExporter moved(std::move(exporter));
        EXPECT_EQ(exporter.mOutput, nullptr);
    }
    EXPECT_EQ(script.exportLog, (std::vector<std::string>{
                                    "open vcd /out/a.vcd",
                                    "option 118 ',' name=sep",
                                    "section 0 23 'table'",
                                    "section 0 102 t5",
                                    "scope top",
                                    "curve 0.0 42 'time'",
                                    "curve 0.0 46 10",
                                    "curve 0.0 45 1",
                                    "curve 0.0 47 5",
                                    "curve 0.1 42 'bus'",
                                    "curve 0.1 46 10",
                                    "curve 0.1 45 0",
                                    "curve 0.1 47 5",
                                    "curve 0.1 69 'wire'",
                                    "curve 0.1 49 4",
                                    "up",
                                    "row 0 2",
                                    "close 1",
                                }));
}

// The records of a section: at most 10,000, property 35 carrying the column count.
TEST_F(cPluginExporterTest, SectionRecordsAreLimited)
{
    qv3::cCurvePlotParserPlugin& plugin = registerScript();
    qv3::cFileDbSupport file("f", qv3::fileDbSupport::db_csv);
    qv3::cCurvePlotDataSection section("s", file, 100);
    for (int i = 0; i < 10050; ++i)
        section.mProperties.addProperty("p" + std::to_string(i), static_cast<long long>(i));
    cExporter exporter;
    ASSERT_TRUE(plugin.openFileInExporter("csv", "/out/t.csv", exporter));
    script.exportLog.clear();
    EXPECT_TRUE(exporter.defineNewSection(&section, 1.0, "s", 7));
    ASSERT_EQ(script.exportLog.size(), 10001u);
    EXPECT_EQ(script.exportLog.back(), "section 0 102 t5");
    bool counted = false;
    for (const std::string& line : script.exportLog) {
        if (line.rfind("section 0 35 ", 0) == 0) {
            EXPECT_EQ(line, "section 0 35 7");
            counted = true;
        }
    }
    EXPECT_TRUE(counted);
}

// Missing words: the section number still advances without word 23; scope calls need both
// scope words; no word 20 leaves no output but succeeds, a refused output fails.
TEST_F(cPluginExporterTest, MissingWords)
{
    for (const int word : {20, 23, 24, 26, 28})
        script.words[static_cast<std::size_t>(word)] = false;
    qv3::cCurvePlotParserPlugin& plugin = registerScript();
    cExporter exporter;
    ASSERT_TRUE(plugin.openFileInExporter("csv", "/out/t.csv", exporter));
    EXPECT_EQ(exporter.mOutput, nullptr);
    for (std::int32_t expected = 0; expected < 3; ++expected) {
        EXPECT_FALSE(exporter.defineNewSection(nullptr, 1.0, "s", 1));
        EXPECT_EQ(exporter.mSectionNumber, expected);
    }
    exporter.mSectionNumber = 1000001;
    EXPECT_FALSE(exporter.defineNewSection(nullptr, 1.0, "s", 1));
    EXPECT_EQ(exporter.mSectionNumber, 0);
    EXPECT_FALSE(exporter.defineNewCurve(0, "v", 1, qv3::curvePlotProperties::data_double, "", 0));
    EXPECT_FALSE(exporter.defineScope(qv3::cQvString("top")));
    EXPECT_FALSE(exporter.upScope());
    EXPECT_FALSE(exporter.writeDataRow(0, nullptr));
    EXPECT_FALSE(plugin.openFileInExporter("none", "/out/t.csv", exporter));
    EXPECT_EQ(script.calls[27], 0);

    script.words[20] = true;
    script.outputRefused = true;
    registerScript();
    cExporter refused;
    EXPECT_FALSE(data.mPlugins.back().openFileInExporter("csv", "/out/t.csv", refused));
}

}  // namespace

}  // namespace curve_plot_parser_plugin_exporter_test
