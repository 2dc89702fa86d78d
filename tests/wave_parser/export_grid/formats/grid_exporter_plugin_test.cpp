// The table exporter's export through a plug-in exporter: the calls the scripted plug-in
// receives in order (section, scopes or curves, rows), the values of the rows, the columns
// an exporter without strings or logic gets, the time scale, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "base/logging/qv_string_logger.h"
#include "../../support/export_grid_test_support.h"
#include "../../support/plugin/scripted_plugin.h"
#include "wave_parser/writers/curve_file_exporter.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/plugins/curve_plot_parser_plugin.h"
#include "wave_parser/curves/types/curve_plot_properties.h"
#include "wave_parser/export_grid/export_grid_data.h"
#include "wave_parser/export_grid/formats/grid_exporter.h"
#include "wave_parser/export_grid/formats/grid_exporter_impl.h"
#include "wave_parser/export_grid/formats/grid_exporter_plugin_impl.h"

namespace grid_exporter_plugin_test
{

using namespace qv3::curvePlotProperties;
using namespace qv3::derivedCurveFunction;
using exportGridTest::ref;
using qv3::cCurvePlotDataSection;

namespace
{

// The table, the export options and the scripted plug-in with one exporter "ex".
struct cPluginExport
{
    explicit cPluginExport(bool strings = true, bool logic = true, bool scopes = false,
                           bool complex = false)
    {
        options.mLogger.setLoggerCallBack(&log);
        script.pluginProperties = {qvtest::cProp::text_(qv_wp_prop_plugin_name, "scripted"),
                                   qvtest::cProp::text_(qv_wp_prop_plugin_handled_extension, "*"),
                                   qvtest::cProp::text_(qv_wp_prop_plugin_exporter_name, "ex")};
        script.exporters["ex"] = {
            qvtest::cProp::integer_(qv_wp_prop_plugin_exporter_option_strings_supported,
                                    strings ? 1 : 0),
            qvtest::cProp::integer_(qv_wp_prop_plugin_exporter_option_logic_supported,
                                    logic ? 1 : 0)};
        if (complex)
            script.exporters["ex"].push_back(
                qvtest::cProp::integer_(qv_wp_prop_plugin_exporter_option_complex_supported, 1));
        script.words[27] = scopes;
        script.words[28] = scopes;
        _qv_wp_plugin_functions_type functions;
        script.fill(functions);
        EXPECT_TRUE(curves.container.registerPlugin(options.mLogger, &functions));
    }
    ~cPluginExport() { options.mLogger.setLoggerCallBack(nullptr); }

    void build(cCurvePlotDataSection* s)
    {
        for (unsigned i = 0; i < s->mVariables.size(); ++i)
            EXPECT_TRUE(grid.addCurveToPlotData(ref(s, i), conversion_identity));
        static_cast<void>(grid.checkIfSparseModeChanged());
        ASSERT_TRUE(grid.handleAddedSectionData());
    }
    // Section "s": x "time" and real curves.
    void realTable(const std::vector<double>& x, const std::vector<std::vector<double>>& ys,
                   const std::vector<std::string>& names)
    {
        cCurvePlotDataSection* s = curves.section("s");
        curves.addSweep(*s, "time", x);
        for (std::size_t i = 0; i < ys.size(); ++i)
            curves.addCurve(*s, names[i], curves.type(data_double), ys[i]);
        build(s);
    }
    bool run(bool split = false)
    {
        script.exportLog.clear();
        logSeen = log.getBufferAsString().size();
        const bool interpolate = grid.getInterpolateMissingValues();
        const bool result =
            exporter.exportToPlugin(curves.container.mPlugins.back(), "ex", "/out/t.dat", split);
        EXPECT_EQ(grid.getInterpolateMissingValues(), interpolate) << "the setting comes back";
        return result;
    }
    // What was logged during the last run.
    std::string newLog() const { return log.getBufferAsString().substr(logSeen); }
    // The lines of the log that define curves or scopes, or hand rows over.
    std::vector<std::string> definitions() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : script.exportLog)
            if (line.rfind("section", 0) != 0 && line.rfind("open", 0) != 0)
                lines.push_back(line);
        return lines;
    }
    // The time-scale record of the section (property 102).
    qvtest::cProp timeScale() const
    {
        for (const qvtest::cProp& record : script.sectionRecords)
            if (record.id == qv_wp_prop_parser_option_export_vcd_time_scale)
                return record;
        ADD_FAILURE() << "no time scale";
        return {};
    }

    exportGridTest::cGridCurves curves;
    cExportGridData grid;
    qv3::cCurveFileExporterCommonOptions options;
    qv3::cGridExporter<cExportGridData> exporter{curves.container, options, grid};
    qvtest::cScriptedPlugin script;
    qv3::cQvStringLogger log;
    std::size_t logSeen = 0;
};

std::uint64_t bitsOf(double value)
{
    std::uint64_t b = 0;
    std::memcpy(&b, &value, 8);
    return b;
}

// The curve definition lines of one column: name, interface type, sweep flag, count.
std::vector<std::string> curveLines(int index, const std::string& name, int type, int sweep,
                                    unsigned rows)
{
    const std::string at = "curve 0." + std::to_string(index) + " ";
    return {at + "42 '" + name + "'", at + "46 " + std::to_string(type),
            at + "45 " + std::to_string(sweep), at + "47 " + std::to_string(rows)};
}

void append(std::vector<std::string>& to, const std::vector<std::string>& lines)
{
    to.insert(to.end(), lines.begin(), lines.end());
}

}  // namespace

// An exporter without scope call-backs: the section, one curve per column (the x column
// first, flagged as sweep) with the rows of the range, one row per table row in range, the
// close; the values of the rows, a NaN of any form as the plain quiet NaN.
TEST(GridExporterPlugin, CurvesWithoutScopes)
{
    cPluginExport t;
    const double negativeNaN = -std::numeric_limits<double>::quiet_NaN();
    t.realTable({0, 1e-9, 2e-9, 3e-9}, {{1, 2, 3, 4}, {5, negativeNaN, 7, 8}}, {"a", "b"});
    t.grid.setInterpolateMissingValues(false);
    t.options.mStart = 0.5e-9;
    t.options.mStop = 2e-9;
    ASSERT_TRUE(t.run());
    ASSERT_GE(t.script.exportLog.size(), 3u);
    EXPECT_EQ(t.script.exportLog[0], "open ex /out/t.dat");
    EXPECT_EQ(t.script.exportLog[1], "section 0 23 'table'");
    EXPECT_EQ(t.script.exportLog[2], "section 0 102 t5");
    std::vector<std::string> expected;
    append(expected, curveLines(0, "time", qv_wp_data_double, 1, 2));
    append(expected, curveLines(1, "a", qv_wp_data_double, 0, 2));
    append(expected, {"curve 0.1 69 'real 64'"});
    append(expected, curveLines(2, "b", qv_wp_data_double, 0, 2));
    append(expected, {"curve 0.2 69 'real 64'", "row 0 3", "row 0 3", "close 1"});
    EXPECT_EQ(t.definitions(), expected);

    ASSERT_EQ(t.script.rows.size(), 2u);
    const double want[2][3] = {{1e-9, 2, 0}, {2e-9, 3, 7}};
    for (int r = 0; r < 2; ++r) {
        ASSERT_EQ(t.script.rows[r].size(), 3u);
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(t.script.rows[r][c].dataType, qv_wp_data_double);
            if (r == 0 && c == 2)
                EXPECT_EQ(bitsOf(t.script.rows[r][c].real), 0x7FF8000000000000u);
            else
                EXPECT_EQ(t.script.rows[r][c].real, want[r][c]) << r << " " << c;
        }
    }
    // A real sweep has no scale factor: the time scale is 1 s.
    EXPECT_NE(t.newLog().find("Bad time scale."), std::string::npos);
    EXPECT_EQ(t.timeScale().real, 1.0);
    EXPECT_EQ(t.timeScale().text, "1s");
}

// An exporter with scope call-backs: V(a.b) and V(a.c) become the variables V(b) and V(c)
// of scope a, then the up-scope call; the x column is not defined. V(d) stays at the top.
TEST(GridExporterPlugin, Scopes)
{
    cPluginExport t(true, true, true);
    t.realTable({0, 1e-9}, {{1, 2}, {3, 4}, {5, 6}}, {"V(a.b)", "V(a.c)", "V(d)"});
    t.options.mKeepCase = true;
    ASSERT_TRUE(t.run());
    std::vector<std::string> expected;
    append(expected, curveLines(3, "V(d)", qv_wp_data_double, 0, 2));
    append(expected, {"curve 0.3 69 'real 64'", "scope a"});
    append(expected, curveLines(1, "V(b)", qv_wp_data_double, 0, 2));
    append(expected, {"curve 0.1 69 'real 64'"});
    append(expected, curveLines(2, "V(c)", qv_wp_data_double, 0, 2));
    append(expected, {"curve 0.2 69 'real 64'", "up", "row 0 4", "row 0 4", "close 1"});
    EXPECT_EQ(t.definitions(), expected);
}

// Texts and logic reach an exporter only when it takes them: without strings the text
// column goes, the single-bit logic column stays when it takes logic (its values as
// texts), and goes when it takes neither.
TEST(GridExporterPlugin, TextAndLogicColumns)
{
    struct cCase
    {
        bool strings;
        bool logic;
        std::vector<std::string> names;
        std::vector<std::vector<std::string>> texts;  // per row, of the non-real columns
    };
    const cCase cases[] = {
        {true, true, {"time", "bit", "r", "note"}, {{"0", "x"}, {"1", "yz"}}},
        {false, true, {"time", "bit", "r"}, {{"0"}, {"1"}}},
        {false, false, {"time", "r"}, {{}, {}}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.strings) + std::to_string(c.logic));
        cPluginExport t(c.strings, c.logic);
        cCurvePlotDataSection* s = t.curves.section("d");
        t.curves.addSweep(*s, "time", std::vector<double>{0, 1e-9});
        std::vector<char> records;
        for (std::uint64_t i = 0; i < 2; ++i) {
            const char* position = reinterpret_cast<const char*>(&i);
            records.insert(records.end(), position, position + 8);
            records.push_back(i == 0 ? '0' : '1');
        }
        t.curves.addCurve(
            *s, "bit",
            t.curves.type(data_interleaved_sparse_logic, qv3::curvePlotDataType::unit_no_unit, 1),
            records, 2);
        t.curves.addCurve(*s, "r", t.curves.type(data_double), std::vector<double>{7, 8});
        const unsigned note = s->addVariable(t.curves.type(data_string), "note");
        s->mVariables[note].pushBackStringValue("x");
        s->mVariables[note].pushBackStringValue("yz");
        t.build(s);
        ASSERT_TRUE(t.run());
        std::vector<std::string> names;
        for (const std::string& line : t.script.exportLog)
            if (line.find(" 42 '") != std::string::npos)
                names.push_back(
                    line.substr(line.find('\'') + 1, line.size() - line.find('\'') - 2));
        EXPECT_EQ(names, c.names);
        ASSERT_EQ(t.script.rows.size(), 2u);
        for (std::size_t r = 0; r < 2; ++r) {
            std::vector<std::string> got;
            for (const qvtest::cValue& value : t.script.rows[r])
                if (value.dataType == qv_wp_data_string)
                    got.push_back(value.text);
            EXPECT_EQ(got, c.texts[r]) << r;
            EXPECT_EQ(t.script.rows[r].size(), c.names.size());
        }
    }
}

// A complex column goes out whole as a pair, or split into its parts, each a real column
// (an exporter that gets split columns takes no complex values).
TEST(GridExporterPlugin, ComplexColumns)
{
    for (const bool split : {false, true}) {
        cPluginExport t;
        cCurvePlotDataSection* s = t.curves.section("s");
        t.curves.addSweep(*s, "time", std::vector<double>{0, 1e-9});
        t.curves.addCurve(*s, "z", t.curves.type(data_double_complex),
                          std::vector<double>{1, -1, 2, -2}, 2);
        t.build(s);
        ASSERT_TRUE(t.run(split));
        ASSERT_EQ(t.script.rows.size(), 2u);
        const std::vector<qvtest::cValue>& row = t.script.rows[1];
        if (split) {
            ASSERT_EQ(row.size(), 3u);
            EXPECT_EQ(row[1].dataType, qv_wp_data_double);
            EXPECT_EQ(row[2].dataType, qv_wp_data_double);
            EXPECT_EQ(row[1].real, 2);
            EXPECT_EQ(row[2].real, -2);
            EXPECT_EQ(std::count(t.script.exportLog.begin(), t.script.exportLog.end(),
                                 "curve 0.1 46 " + std::to_string(qv_wp_data_double)),
                      1);
            EXPECT_EQ(std::count(t.script.exportLog.begin(), t.script.exportLog.end(),
                                 "curve 0.2 46 " + std::to_string(qv_wp_data_double)),
                      1);
        } else {
            ASSERT_EQ(row.size(), 2u);
            EXPECT_EQ(row[1].dataType, qv_wp_data_double_complex);
            EXPECT_EQ(row[1].real, 2);
            EXPECT_EQ(row[1].imag, -2);
            EXPECT_EQ(std::count(t.script.exportLog.begin(), t.script.exportLog.end(),
                                 "curve 0.1 46 " + std::to_string(qv_wp_data_double_complex)),
                      1);
        }
    }
}

// The export driver's code 2 reaches the exporter a plug-in offers: complex curves split
// into two real columns only when the exporter cannot take complex values, the options'
// own split setting restored afterwards.
TEST(GridExporterPlugin, ThroughTheExportDriver)
{
    for (const bool takesComplex : {false, true}) {
        SCOPED_TRACE(takesComplex ? "exporter takes complex" : "exporter takes no complex");
        cPluginExport t(true, true, false, takesComplex);
        cCurvePlotDataSection* s = t.curves.section("s");
        t.curves.addSweep(*s, "time", std::vector<double>{0, 1e-9});
        t.curves.addCurve(*s, "z", t.curves.type(data_double_complex),
                          std::vector<double>{1, -1, 2, -2}, 2);
        t.options.mCurves = {ref(s, 0)};
        t.options.mExportType = qv3::curveFileExporterCommon::export_plugin_by_name;
        t.options.mPluginExporterName = "ex";
        t.options.mFileName = "/out/t.dat";
        t.options.mSplitComplexCurves = false;
        qv3::cCurveFileExporter driver;
        EXPECT_EQ(driver.exportCurves(t.curves.container, t.options), qv3::returnCode::ok)
            << t.log.getBufferAsString();
        EXPECT_EQ(t.options.mExportType, qv3::curveFileExporterCommon::export_plugin);
        EXPECT_FALSE(t.options.mSplitComplexCurves);
        ASSERT_FALSE(t.script.exportLog.empty());
        EXPECT_EQ(t.script.exportLog.front(), "open ex /out/t.dat");
        ASSERT_EQ(t.script.rows.size(), 2u);
        const std::vector<qvtest::cValue>& row = t.script.rows[1];
        if (takesComplex) {
            ASSERT_EQ(row.size(), 2u);
            EXPECT_EQ(row[1].dataType, qv_wp_data_double_complex);
            EXPECT_EQ(row[1].imag, -2);
        } else {
            ASSERT_EQ(row.size(), 3u);
            EXPECT_EQ(row[1].real, 2);
            EXPECT_EQ(row[2].real, -2);
        }
    }
}

// An integer time sweep with the scale factor 1e-9: its values go out multiplied by 1e-9,
// the time scale is the one derived from 1e-9.
TEST(GridExporterPlugin, IntegerSweepScale)
{
    cPluginExport t;
    cCurvePlotDataSection* s = t.curves.section("s");
    const unsigned sweep =
        t.curves.addSweep(*s, "time", std::vector<std::uint64_t>{0, 3, 5}, data_uint_64);
    qv3::cCurvePlotProperties scale;
    scale.addProperty(property_scale, 1e-9);
    s->addSweepVariableProperties(sweep, scale);
    t.curves.addCurve(*s, "a", t.curves.type(data_double), std::vector<double>{1, 2, 3});
    t.build(s);
    ASSERT_TRUE(t.run());
    ASSERT_EQ(t.script.rows.size(), 3u);
    EXPECT_EQ(t.script.rows[1][0].real, 3 * 1e-9);
    EXPECT_EQ(t.script.rows[2][0].real, 5 * 1e-9);
    double factor = 0;
    std::string text;
    t.options.computeVcdTimeScaleFactor(1e-9, factor, text);
    EXPECT_EQ(t.timeScale().real, factor);
    EXPECT_EQ(t.timeScale().text, text);
    EXPECT_EQ(t.newLog().find("Bad time scale."), std::string::npos);
}

// An exporter that cannot open the file: false without a message, nothing more sent.
TEST(GridExporterPlugin, OutputRefused)
{
    cPluginExport t;
    t.realTable({0, 1e-9}, {{1, 2}}, {"a"});
    t.script.outputRefused = true;
    EXPECT_FALSE(t.run());
    EXPECT_EQ(t.script.exportLog, (std::vector<std::string>{"open ex /out/t.dat"}));
    EXPECT_EQ(t.newLog().find(" - E - "), std::string::npos) << t.newLog();
}

namespace
{

// A table model of one real x column and one real curve whose row count passes the
// interface's 32-bit counts (no cell is read).
struct cHugeTable
{
    std::uint64_t getNumberOfRows() const { return std::uint64_t{1} << 32; }
    unsigned getNumberOfSweepVariables() const { return 1; }
    unsigned getNumberOfOrdinaryVariables() const { return 1; }
    unsigned getColTypeImpl(unsigned) const { return data_double; }
    std::string getColVcdType(unsigned, unsigned& width) const
    {
        width = 0;
        return "real 64";
    }
    bool checkIfSweepVariableIsComplex(unsigned, complex_data_conversion_type&) const
    {
        return false;
    }
    bool checkIfCurveIsComplex(unsigned, complex_data_conversion_type&) const { return false; }
    std::string getColVariableName(unsigned col, complex_data_conversion_type,
                                   std::string& unit) const
    {
        unit = "s";
        return col == 0 ? "time" : "a";
    }
    double getDoubleValueImpl(unsigned, unsigned) { return 0; }
    void getDoubleVectorValueImpl(unsigned, unsigned, double& re, double& im) { re = im = 0; }
    std::string getValueImpl(unsigned, unsigned) { return {}; }
    bool getInterpolateMissingValues() const { return interpolate; }
    void setInterpolateMissingValues(bool on) { interpolate = on; }
    double getVariableScaleFactor(unsigned) const { return 0; }
    double getLargestGrain(unsigned) { return 1e-9; }

    bool interpolate = false;
};

}  // namespace

// More rows than the interface's 32-bit counts hold: refused with a message before the
// plug-in is called.
TEST(GridExporterPlugin, TooManyRowsRefused)
{
    cPluginExport t;
    cHugeTable huge;
    qv3::cGridExporter<cHugeTable> exporter(t.curves.container, t.options, huge);
    EXPECT_FALSE(
        exporter.exportToPlugin(t.curves.container.mPlugins.back(), "ex", "/out/t.dat", false));
    EXPECT_TRUE(t.script.exportLog.empty());
    EXPECT_NE(t.newLog().find("A plug-in export holds at most 4294967295 rows."),
              std::string::npos);
    EXPECT_FALSE(huge.interpolate);
}

}  // namespace grid_exporter_plugin_test
