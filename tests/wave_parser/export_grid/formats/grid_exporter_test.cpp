// The table exporter's core: the column list for each skip setting, split complex views,
// VCD codes, unique names, the scope tree, and the CSV and HTML tables (ranges, row limit,
// missing cells, texts that need delimiting or escaping, restored table settings, write
// errors).
#include "wave_parser/export_grid/formats/grid_exporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "base/logging/qv_string_logger.h"
#include "../../support/export_grid_test_support.h"
#include "wave_parser/curves/model/curve_plot_data_curve_hierarchy.h"
#include "wave_parser/export_grid/export_grid_data.h"

namespace grid_exporter_test
{

using namespace qv3::curvePlotProperties;
using namespace qv3::derivedCurveFunction;
using exportGridTest::cGridCurves;
using exportGridTest::ref;
using qv3::cCurvePlotDataSection;
using qv3::gridExporter::cColumn;

namespace
{

using cExporter = qv3::cGridExporter<cExportGridData>;

// A container, a table over it, options and the exporter.
struct cTable
{
    void add(const qv3::cPostProcessCurveDescription& curve,
             complex_data_conversion_type view = conversion_identity)
    {
        ASSERT_TRUE(grid.addCurveToPlotData(curve, view));
    }
    void build()
    {
        static_cast<void>(grid.checkIfSparseModeChanged());
        ASSERT_TRUE(grid.handleAddedSectionData());
    }
    std::string csv()
    {
        std::ostringstream out;
        EXPECT_TRUE(exporter.exportToCsv(out));
        return out.str();
    }
    std::string html()
    {
        std::ostringstream out;
        EXPECT_TRUE(exporter.exportToHtml(out));
        return out.str();
    }

    cGridCurves curves;
    cExportGridData grid;
    qv3::cCurveFileExporterCommonOptions options;
    cExporter exporter{curves.container, options, grid};
};

// A section "s" with x "time" (seconds) and one double curve per name.
cCurvePlotDataSection* section(cGridCurves& curves, const std::string& name,
                               const std::vector<double>& x,
                               const std::vector<std::vector<double>>& ys,
                               const std::vector<std::string>& names)
{
    cCurvePlotDataSection* s = curves.section(name);
    curves.addSweep(*s, "time", x);
    for (std::size_t i = 0; i < ys.size(); ++i)
        curves.addCurve(*s, names[i], curves.type(data_double), ys[i]);
    return s;
}

std::vector<std::string> lines(const std::string& text, const std::string& end)
{
    std::vector<std::string> result;
    std::size_t from = 0;
    for (std::size_t at = text.find(end); at != std::string::npos; at = text.find(end, from)) {
        result.push_back(text.substr(from, at - from));
        from = at + end.size();
    }
    EXPECT_EQ(from, text.size()) << "text after the last line end";
    return result;
}

// The data rows of an HTML table: the cells between <TD> and </TD> of each <TR> block
// after the header row.
std::vector<std::vector<std::string>> htmlRows(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : lines(text, "\r\n")) {
        if (line == "<TR>")
            rows.emplace_back();
        else if (line.rfind("<TD>", 0) == 0 && !rows.empty())
            rows.back().push_back(line.substr(4, line.size() - 9));
    }
    return rows;
}

struct cColumnExpectation
{
    unsigned tableColumn;
    unsigned part;
    unsigned type;
    complex_data_conversion_type view;
    std::string vcdCode;
};

void expectColumns(const std::vector<cColumn>& columns,
                   const std::vector<cColumnExpectation>& expected, const std::string& what)
{
    ASSERT_EQ(columns.size(), expected.size()) << what;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].mTableColumn, expected[i].tableColumn) << what << " " << i;
        EXPECT_EQ(columns[i].mPart, expected[i].part) << what << " " << i;
        EXPECT_EQ(columns[i].mColumnType, expected[i].type) << what << " " << i;
        EXPECT_EQ(columns[i].mConversion, expected[i].view) << what << " " << i;
        EXPECT_EQ(columns[i].mVcdCode, expected[i].vcdCode) << what << " " << i;
    }
}

// A string curve (code 2) of texts.
void addTexts(cGridCurves& curves, cCurvePlotDataSection& s, const std::string& name,
              const std::vector<std::string>& texts)
{
    const unsigned index = s.addVariable(curves.type(data_string), name);
    for (const std::string& text : texts)
        s.mVariables[index].pushBackStringValue(text);
}

}  // namespace

// The columns for each skip setting, the mask and the VCD selection with its codes: x, a
// real, a complex, a one-bit logic, an 8-bit bus and a text column.
TEST(GridExporter, ColumnVector)
{
    cTable t;
    cCurvePlotDataSection* s = t.curves.section("s");
    t.curves.addSweep(*s, "time", std::vector<double>{0, 1});
    t.curves.addCurve(*s, "r", t.curves.type(data_double), std::vector<double>{1, 2});
    t.curves.addCurve(*s, "c", t.curves.type(data_double_complex),
                      std::vector<qv3::double_complex>{{1, 2}, {3, 4}});
    s->addVariable(
        t.curves.type(data_interleaved_sparse_logic, qv3::curvePlotDataType::unit_no_unit, 1),
        "bit");
    s->addVariable(t.curves.type(data_interleaved_sparse_logic_vector,
                                 qv3::curvePlotDataType::unit_no_unit, 8),
                   "bus");
    s->addVariable(t.curves.type(data_string), "text");
    for (unsigned i = 0; i < 5; ++i)
        t.add(ref(s, i));
    ASSERT_EQ(t.grid.getNumberOfColumns(), 6u);

    const cColumnExpectation x{0, 0, 18, conversion_identity, ""};
    const cColumnExpectation r{1, 0, 18, conversion_identity, ""};
    const cColumnExpectation c{2, 0, 20, conversion_identity, ""};
    const cColumnExpectation bit{3, 0, 2, conversion_identity, ""};
    const cColumnExpectation bus{4, 0, 2, conversion_identity, ""};
    const cColumnExpectation text{5, 0, 2, conversion_identity, ""};
    struct cCase
    {
        bool split;
        bool skipNonNumeric;
        bool skipAll;
        std::vector<cColumnExpectation> columns;
    };
    const std::vector<cCase> cases{
        {false, false, false, {x, r, c, bit, bus, text}},
        {false, true, false, {x, r, c, bit}},
        {false, true, true, {x, r, c}},
        {false, false, true, {x, r, c, bit, bus, text}},
        {true,
         true,
         true,
         {x, r, {2, 0, 20, conversion_real, ""}, {2, 1, 20, conversion_imaginary, ""}}},
    };
    for (const cCase& test : cases) {
        t.exporter.computeColumnVector(test.split, test.skipNonNumeric, test.skipAll);
        expectColumns(t.exporter.mColumns, test.columns,
                      std::to_string(test.split) + std::to_string(test.skipNonNumeric) +
                          std::to_string(test.skipAll));
    }
    // Names, units, VCD types and widths as the table gives them.
    t.exporter.computeColumnVector(true, false, false);
    std::vector<std::string> names;
    std::vector<std::string> units;
    t.exporter.getVariableNames(names);
    t.exporter.getVariableUnits(units);
    std::vector<std::string> expectedNames;
    std::vector<std::string> expectedUnits;
    for (const auto& [column, view] :
         std::vector<std::pair<unsigned, complex_data_conversion_type>>{{0, conversion_identity},
                                                                        {1, conversion_identity},
                                                                        {2, conversion_real},
                                                                        {2, conversion_imaginary},
                                                                        {3, conversion_identity},
                                                                        {4, conversion_identity},
                                                                        {5, conversion_identity}}) {
        std::string unit;
        expectedNames.push_back(t.grid.getColVariableName(column, view, unit));
        expectedUnits.push_back(unit);
    }
    EXPECT_EQ(names, expectedNames);
    EXPECT_EQ(units, expectedUnits);
    EXPECT_EQ(names[2], "Re(c)");
    EXPECT_EQ(names[3], "Im(c)");
    EXPECT_TRUE(t.exporter.checkForComplexColumn());
    for (const cColumn& column : t.exporter.mColumns) {
        unsigned width = 0;
        EXPECT_EQ(column.mVcdType, t.grid.getColVcdType(column.mTableColumn, width));
        EXPECT_EQ(column.mWidth, width);
    }

    // The mask switches curve columns off by table column; sweep columns stay.
    t.options.mColumnMask = {false, false, true, false};
    t.exporter.computeColumnVector(false, false, false);
    expectColumns(t.exporter.mColumns, {x, c, bus, text}, "mask");
    EXPECT_TRUE(t.exporter.checkForComplexColumn());
    t.options.mColumnMask = {true, true, false};
    t.exporter.computeColumnVector(false, false, false);
    EXPECT_FALSE(t.exporter.checkForComplexColumn());

    // VCD: columns without VCD type go; curve columns are coded in order, split parts too.
    t.options.mColumnMask.clear();
    t.options.mExportType = qv3::curveFileExporterCommon::export_vcd;
    t.exporter.computeColumnVector(true, false, false);
    expectColumns(t.exporter.mColumns,
                  {x,
                   {1, 0, 18, conversion_identity, "!"},
                   {2, 0, 20, conversion_real, "\""},
                   {2, 1, 20, conversion_imaginary, "#"}},
                  "vcd");
}

// A complex column splits into the parts of its view: magnitude and angle give views 5 and
// 7, the default and own views real and imaginary part (3 and 4); a single view stays one
// column.
TEST(GridExporter, SplitViews)
{
    struct cCase
    {
        complex_data_conversion_type view;
        std::vector<complex_data_conversion_type> parts;
    };
    const std::vector<cCase> cases{
        {conversion_magnitude_angle, {conversion_magnitude, conversion_angle}},
        {conversion_magnitude_db_angle, {conversion_magnitude_db, conversion_angle}},
        {conversion_real_imaginary, {conversion_real, conversion_imaginary}},
        {conversion_identity, {conversion_real, conversion_imaginary}},
        {conversion_own_values, {conversion_real, conversion_imaginary}},
    };
    for (const cCase& test : cases) {
        cTable t;
        cCurvePlotDataSection* s = t.curves.section("s");
        t.curves.addSweep(*s, "time", std::vector<double>{0, 1});
        t.curves.addCurve(*s, "z", t.curves.type(data_double_complex),
                          std::vector<qv3::double_complex>{{1, 2}, {3, 4}});
        t.add(ref(s, 0), test.view);
        t.exporter.computeColumnVector(true, false, false);
        ASSERT_EQ(t.exporter.mColumns.size(), test.parts.size() + 1) << test.view;
        for (std::size_t i = 0; i < test.parts.size(); ++i) {
            const cColumn& column = t.exporter.mColumns[i + 1];
            EXPECT_EQ(column.mConversion, test.parts[i]) << test.view;
            EXPECT_EQ(column.mPart, i) << test.view;
            std::string unit;
            EXPECT_EQ(column.mName, t.grid.getColVariableName(1, test.parts[i], unit));
            EXPECT_EQ(column.mUnit, unit);
        }
    }
}

// Repeated names take _N with one counter for the list, skipping names that are taken.
TEST(GridExporter, UniqueNames)
{
    struct cCase
    {
        std::vector<std::string> names;
        std::vector<std::string> unique;
    };
    const std::vector<cCase> cases{
        {{"v", "v", "v"}, {"v", "v_1", "v_2"}},
        {{"a", "a", "b", "b"}, {"a", "a_1", "b", "b_2"}},
        {{"a", "a_1", "a"}, {"a", "a_1", "a_2"}},
        {{"x", "y"}, {"x", "y"}},
        {{"", ""}, {"", "_1"}},
    };
    for (const cCase& test : cases) {
        cTable t;
        for (const std::string& name : test.names) {
            t.exporter.mColumns.emplace_back();
            t.exporter.mColumns.back().mName = name;
        }
        t.exporter.makeColumnNamesUnique();
        std::vector<std::string> names;
        t.exporter.getVariableNames(names);
        EXPECT_EQ(names, test.unique);
    }
}

// Scopes from the curve columns' names: the part inside the parentheses, lower-cased
// without mKeepCase, grouped at "."; with mKeepCase the cases keep two scopes apart.
TEST(GridExporter, Scopes)
{
    cTable t;
    t.add(ref(section(t.curves, "s", {0, 1}, {{1, 2}}, {"v"}), 0));
    t.exporter.computeColumnVector(false, false, false);
    for (const char* name : {"V(Top.X1.out)", "V(top.x1.in)", "i(top.r1", "plain"}) {
        t.exporter.mColumns.emplace_back();
        t.exporter.mColumns.back().mName = name;
    }
    // The first curve column ("v") stays at the root too.
    const auto describe = [](const qv3::cCurvePlotDataCurveHierarchy& node) {
        std::string text;
        const auto walk = [&text](const auto& self,
                                  const qv3::cCurvePlotDataCurveHierarchy& n) -> void {
            text += "{" + n.mFullHierarchicalName + ":";
            for (const std::uint32_t k : n.mCurveIndices)
                text += " " + std::to_string(k);
            for (const auto& child : n.mChildren)
                self(self, child);
            text += "}";
        };
        walk(walk, node);
        return text;
    };
    qv3::cCurvePlotDataCurveHierarchy hierarchy;
    t.options.mKeepCase = false;
    t.exporter.computeHierarchyForScopes(hierarchy);
    EXPECT_EQ(describe(hierarchy), "{: 0 4{top: 3{top.x1: 1 2}}}");
    t.options.mKeepCase = true;
    t.exporter.computeHierarchyForScopes(hierarchy);
    EXPECT_EQ(describe(hierarchy), "{: 0 4{Top:{Top.X1: 1}}{top: 3{top.x1: 2}}}");
}

// Logic states as voltages: low and high levels (also "D"own and "U"p), the middle for high
// impedance, undefined states unchanged.
TEST(GridExporter, LogicLevels)
{
    cTable t;
    t.options.mLogicLevel0 = -1.0;
    t.options.mLogicLevel1 = 3.0;
    struct cCase
    {
        char state;
        double value;
    };
    for (const cCase& c : std::vector<cCase>{{'0', -1.0},
                                             {'L', -1.0},
                                             {'1', 3.0},
                                             {'H', 3.0},
                                             {'z', 1.0},
                                             {'Z', 1.0},
                                             {'U', 3.0},
                                             {'D', -1.0},
                                             {'x', 42.0},
                                             {'X', 42.0}}) {
        double value = 42.0;
        t.exporter.convertLogicValueToDouble(c.state, value);
        EXPECT_EQ(value, c.value) << c.state;
    }
}

// The CSV text of a small table exactly: delimited header labels, numbers with the
// options' precision in scientific notation, CR LF or LF line ends, another separator.
TEST(GridExporter, CsvText)
{
    cTable t;
    cCurvePlotDataSection* s =
        section(t.curves, "s", {0, 0.5, 1}, {{1.5, -2, 1e-20}, {3, 4, 5}}, {"a", "b"});
    t.add(ref(s, 0));
    t.add(ref(s, 1));
    t.build();
    EXPECT_EQ(t.csv(), "\"time [s]\",\"a [V]\",\"b [V]\"\r\n"
                       "0.00000e+00,1.50000e+00,3.00000e+00\r\n"
                       "5.00000e-01,-2.00000e+00,4.00000e+00\r\n"
                       "1.00000e+00,1.00000e-20,5.00000e+00\r\n");
    EXPECT_EQ(t.options.mExportType, qv3::curveFileExporterCommon::export_csv);
    t.options.mUnixNewLine = true;
    t.options.mPrecision = 2;
    t.options.mSeparator = ";";
    t.options.mTextDelimiter = "'";
    EXPECT_EQ(t.csv(), "'time [s]';'a [V]';'b [V]'\n"
                       "0.00e+00;1.50e+00;3.00e+00\n"
                       "5.00e-01;-2.00e+00;4.00e+00\n"
                       "1.00e+00;1.00e-20;5.00e+00\n");
    // A negative precision counts as 0.
    t.options.mPrecision = -3;
    EXPECT_EQ(lines(t.csv(), "\n")[1], "0e+00;2e+00;3e+00");
}

// mStart and mStop on the real first column: rows below the start are left out, the first
// row above the stop ends the table; CSV and HTML alike. mMaxRows limits CSV rows only.
TEST(GridExporter, RangesAndRowLimit)
{
    struct cCase
    {
        double start;
        double stop;
        std::vector<std::string> x;
    };
    const std::vector<cCase> cases{
        {-1e300, 1e300, {"1.00000e+00", "2.00000e+00", "3.00000e+00"}},
        {-1e300, 2, {"1.00000e+00", "2.00000e+00"}},
        {2, 1e300, {"2.00000e+00", "3.00000e+00"}},
        {1.5, 2.5, {"2.00000e+00"}},
        {4, 1e300, {}},
        {-1e300, 0.5, {}},
    };
    for (const cCase& test : cases) {
        cTable t;
        t.add(ref(section(t.curves, "s", {1, 2, 3}, {{10, 20, 30}}, {"v"}), 0));
        t.build();
        t.options.mStart = test.start;
        t.options.mStop = test.stop;
        std::vector<std::string> csv = lines(t.csv(), "\r\n");
        ASSERT_EQ(csv.size(), test.x.size() + 1) << test.start << " " << test.stop;
        const std::vector<std::vector<std::string>> html = htmlRows(t.html());
        ASSERT_EQ(html.size(), test.x.size() + 1);
        for (std::size_t i = 0; i < test.x.size(); ++i) {
            EXPECT_EQ(csv[i + 1].substr(0, csv[i + 1].find(',')), test.x[i]);
            EXPECT_EQ(html[i + 1][0], test.x[i]);
        }
    }

    cTable t;
    std::vector<double> x;
    for (int i = 0; i < 10; ++i)
        x.push_back(i);
    t.add(ref(section(t.curves, "s", x, {x}, {"v"}), 0));
    t.build();
    t.options.mMaxRows = 2;
    EXPECT_EQ(lines(t.csv(), "\r\n").size(), 3u);
    EXPECT_EQ(htmlRows(t.html()).size(), 11u);
    t.options.mMaxRows = 0;
    EXPECT_EQ(lines(t.csv(), "\r\n").size(), 1u);
    // Rows left out below the start count toward the limit: it bounds table rows.
    t.options.mMaxRows = 4;
    t.options.mStart = 2;
    EXPECT_EQ(lines(t.csv(), "\r\n").size(), 3u);
}

// Cells a curve has no value for: an empty CSV field and "<TD></TD>"; a NaN value alike; a
// NaN in the real first column empties that field but keeps the row.
TEST(GridExporter, MissingCells)
{
    cTable t;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    t.add(ref(section(t.curves, "a", {1, 2, 3}, {{10, nan, 30}}, {"a"}), 0));
    t.add(ref(section(t.curves, "b", {2, 3, 4}, {{-1, -2, -3}}, {"b"}), 0));
    t.build();
    ASSERT_EQ(t.grid.getNumberOfRows(), 4u);
    EXPECT_EQ(lines(t.csv(), "\r\n"),
              (std::vector<std::string>{"\"time [s]\",\"a [V]\",\"b [V]\"",
                                        "1.00000e+00,1.00000e+01,", "2.00000e+00,,-1.00000e+00",
                                        "3.00000e+00,3.00000e+01,-2.00000e+00",
                                        "4.00000e+00,,-3.00000e+00"}));
    const std::vector<std::vector<std::string>> html = htmlRows(t.html());
    ASSERT_EQ(html.size(), 5u);
    EXPECT_EQ(html[1], (std::vector<std::string>{"1.00000e+00", "1.00000e+01", ""}));
    EXPECT_EQ(html[2], (std::vector<std::string>{"2.00000e+00", "", "-1.00000e+00"}));
    EXPECT_EQ(html[4], (std::vector<std::string>{"4.00000e+00", "", "-3.00000e+00"}));

    cTable first;
    first.add(ref(section(first.curves, "s", {1, nan, 3}, {{10, 20, 30}}, {"v"}), 0));
    first.build();
    std::vector<std::string> csv = lines(first.csv(), "\r\n");
    ASSERT_EQ(csv.size(), 4u);
    EXPECT_EQ(csv[2], ",2.00000e+01");
}

// Texts holding the separator, the delimiter or a line break are delimited with inner
// delimiters doubled, header labels and text cells always; complex texts ("(3,4)") too. In
// HTML, &, <, > and " are escaped in cells and headers.
TEST(GridExporter, DelimitedAndEscapedTexts)
{
    cTable t;
    cCurvePlotDataSection* s = t.curves.section("s");
    t.curves.addSweep(*s, "time", std::vector<double>{0, 1});
    addTexts(t.curves, *s, "say \"hi\", <b>", {"plain", "a,\"b\"\r\nc"});
    t.curves.addCurve(*s, "z", t.curves.type(data_double_complex),
                      std::vector<qv3::double_complex>{{1, 2}, {3, 4}});
    t.add(ref(s, 0));
    t.add(ref(s, 1));
    t.build();
    const std::string header = t.grid.getColHeaderLabelImpl(1);
    ASSERT_NE(header.find('"'), std::string::npos);
    ASSERT_EQ(t.grid.getValueImpl(2, 1), "(3,4)");

    std::string quotedHeader;
    for (const char c : header)
        quotedHeader += c == '"' ? std::string("\"\"") : std::string(1, c);
    EXPECT_EQ(t.csv(), "\"time [s]\",\"" + quotedHeader + "\",\"" +
                           t.grid.getColHeaderLabelImpl(2) +
                           "\"\r\n"
                           "0.00000e+00,\"plain\",\"(1.00000e+00,2.00000e+00)\"\r\n"
                           "1.00000e+00,\"a,\"\"b\"\"\r\nc\",\"(3.00000e+00,4.00000e+00)\"\r\n");
    // With another separator the complex text needs no delimiters.
    t.options.mSeparator = ";";
    EXPECT_EQ(lines(t.csv(), "\r\n")[1], "0.00000e+00;\"plain\";(1.00000e+00,2.00000e+00)");

    const std::string html = t.html();
    EXPECT_NE(html.find("<TD>say &quot;hi&quot;, &lt;b&gt;"), std::string::npos) << html;
    EXPECT_NE(html.find("<TD>a,&quot;b&quot;\r\nc</TD>"), std::string::npos) << html;
    EXPECT_EQ(html.find("<b>"), std::string::npos);
}

// The HTML document line by line.
TEST(GridExporter, HtmlDocument)
{
    cTable t;
    t.add(ref(section(t.curves, "s", {1}, {{2}}, {"v"}), 0));
    t.build();
    t.options.mUnixNewLine = true;
    EXPECT_EQ(t.html(), "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\n"
                        "<HTML>\n<HEAD>\n"
                        "<META HTTP-EQUIV=\"CONTENT-TYPE\" CONTENT=\"text/html; charset=utf-8\">\n"
                        "<TITLE></TITLE>\n"
                        "<META NAME=\"GENERATOR\" CONTENT=\"Ostrel LumzoWave\">\n"
                        "</HEAD>\n<BODY>\n<TABLE COLS=2 BORDER=1>\n<TBODY>\n<TR>\n"
                        "<TD>time [s]</TD>\n<TD>v [V]</TD>\n</TR>\n"
                        "<TR>\n<TD>1.00000e+00</TD>\n<TD>2.00000e+00</TD>\n</TR>\n"
                        "</TBODY>\n</TABLE>\n</BODY>\n</HTML>\n");
    EXPECT_EQ(t.options.mExportType, qv3::curveFileExporterCommon::export_html);
}

// A table without columns: CSV refuses with a warning and writes nothing; HTML writes an
// empty table.
TEST(GridExporter, EmptyTable)
{
    cTable t;
    qv3::cQvStringLogger messages;
    t.options.mLogger.setLoggerCallBack(&messages);
    std::ostringstream out;
    EXPECT_FALSE(t.exporter.exportToCsv(out));
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(messages.getBufferAsString().find("No data to export."), std::string::npos);
    const std::string html = t.html();
    EXPECT_NE(html.find("<TABLE COLS=0 BORDER=1>\r\n<TBODY>\r\n<TR>\r\n</TR>\r\n</TBODY>"),
              std::string::npos);
    std::ostringstream psf;
    EXPECT_FALSE(t.exporter.exportToPsfBinReal(psf));
    EXPECT_EQ(psf.str(), "");
    t.options.mLogger.setLoggerCallBack(nullptr);
}

// The table's precision, scientific flag and interpolation come back after each export.
TEST(GridExporter, TableSettingsRestored)
{
    cTable t;
    t.add(ref(section(t.curves, "s", {1, 2}, {{1, 2}}, {"v"}), 0));
    t.build();
    t.grid.setPrecision(3);
    t.grid.setFlagScientific(false);
    t.grid.setInterpolateMissingValues(true);
    t.options.mPrecision = 9;
    t.options.mInterpolateMissingValues = false;
    EXPECT_EQ(lines(t.csv(), "\r\n")[1], "1.000000000e+00,1.000000000e+00");
    EXPECT_EQ(t.grid.getPrecision(), 3u);
    EXPECT_FALSE(t.grid.getFlagScientific());
    EXPECT_TRUE(t.grid.getInterpolateMissingValues());
    t.html();
    EXPECT_EQ(t.grid.getPrecision(), 3u);
    EXPECT_FALSE(t.grid.getFlagScientific());
    EXPECT_TRUE(t.grid.getInterpolateMissingValues());
}

namespace
{

// An output that takes `room` bytes and then fails every write.
class cFailingBuffer : public std::streambuf
{
public:
    explicit cFailingBuffer(std::size_t room) : mRoom(room) {}
    std::string written;

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        const std::size_t taken = std::min<std::size_t>(mRoom, static_cast<std::size_t>(n));
        written.append(s, taken);
        mRoom -= taken;
        return static_cast<std::streamsize>(taken);
    }
    int_type overflow(int_type c) override
    {
        if (mRoom == 0 || traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::eof();
        written.push_back(traits_type::to_char_type(c));
        --mRoom;
        return c;
    }

private:
    std::size_t mRoom;
};

}  // namespace

// A write error of the stream, at the start or in the middle of a large table, makes CSV
// and HTML exports false.
TEST(GridExporter, WriteErrors)
{
    cTable t;
    std::vector<double> x(20000);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<double>(i);
    t.add(ref(section(t.curves, "s", x, {x}, {"v"}), 0));
    t.build();
    for (const std::size_t room : {std::size_t{0}, std::size_t{10}, std::size_t{100000}}) {
        cFailingBuffer csvBuffer(room);
        std::ostream csv(&csvBuffer);
        EXPECT_FALSE(t.exporter.exportToCsv(csv)) << room;
        EXPECT_LE(csvBuffer.written.size(), room);
        cFailingBuffer htmlBuffer(room);
        std::ostream html(&htmlBuffer);
        EXPECT_FALSE(t.exporter.exportToHtml(html)) << room;
    }
    cFailingBuffer enough(100000000);
    std::ostream out(&enough);
    EXPECT_TRUE(t.exporter.exportToCsv(out));
    EXPECT_EQ(enough.written, t.csv());
}

}  // namespace grid_exporter_test
