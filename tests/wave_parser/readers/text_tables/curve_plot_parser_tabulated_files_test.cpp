// Text tables as files: the peers' tables read to the last bit as pandas reads them, the
// program's data logs with dates (European and plain), HTML tables through the HTML data
// reader, and reloads of a growing data log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/scoped_environment.h"
#include "../../support/tabulated_reader_support.h"
#include "wave_parser/readers/text_tables/curve_plot_parser_html_data.h"
#include "wave_parser/plugins/curve_plot_parser_options.h"

namespace curve_plot_parser_tabulated_files_test
{

namespace
{

using qv3::returnCode;
using testing::ElementsAre;
namespace cpp = qv3::curvePlotParser;
namespace kinds = qv3::fileDbSupport;

const std::string tableDir = std::string(QV_TEST_DATA_DIR) + "/text_tables/";
const std::string ownDir = std::string(QV_TEST_DATA_DIR) + "/tabulated/";

class TabulatedFiles : public qvtest::cTableReaderTest
{
protected:
    // The item of that name among the sweep variables and curves of all sections.
    const qv3::cCurvePlotVariable* item(const std::string& name)
    {
        for (qv3::cCurvePlotDataSection* section : sections()) {
            for (const qv3::cCurvePlotSweepVariable& sweep : section->mSweepVariables) {
                if (sweep.mName == name)
                    return &sweep;
            }
            for (const qv3::cCurvePlotVariable& curve : section->mVariables) {
                if (curve.mName == name)
                    return &curve;
            }
        }
        return nullptr;
    }
    // Reads a data log of one run whose x axis is one time-stamp sweep "Date" (seconds since
    // 1970) of the given instants, each within a microsecond; its section.
    void readDateRun(const std::string& file, const std::vector<double>& stamps,
                     const qv3::cCurvePlotDataSection*& run)
    {
        data.clear();
        ASSERT_EQ(parser.parse(data, ownDir + file, cpp::parser_automatic), returnCode::ok);
        ASSERT_EQ(sections().size(), 1u);
        const qv3::cCurvePlotDataSection& section = *sections().front();
        ASSERT_EQ(section.mSweepVariables.size(), 1u);
        const qv3::cCurvePlotSweepVariable& x = section.mSweepVariables[0];
        EXPECT_EQ(x.mName, "Date");
        EXPECT_EQ(x.getUnitIdentifier(), qv3::curvePlotDataType::unit_date);
        ASSERT_EQ(x.getNumberOfValues(), stamps.size());
        for (std::size_t i = 0; i < stamps.size(); ++i)
            EXPECT_NEAR(x.doubleValues()[i], stamps[i], 1e-6) << i;
        run = &section;
    }
};

// NAME.pandas: per numeric column its name and the values pandas reads (hex floats).
std::map<std::string, std::vector<double>> pandasColumns(const std::string& name)
{
    std::map<std::string, std::vector<double>> columns;
    std::ifstream in(tableDir + name + ".pandas");
    EXPECT_TRUE(in.good()) << name;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        std::istringstream values(line.substr(tab + 1));
        std::vector<double>& column = columns[line.substr(0, tab)];
        std::string text;
        while (values >> text)
            column.push_back(text == "nan" ? std::nan("") : std::strtod(text.c_str(), nullptr));
    }
    return columns;
}

// The peers' tables: every numeric column the reader keeps holds, bit for bit, what
// pandas reads with round-trip precision.
TEST_F(TabulatedFiles, PeerTablesEqualPandasToTheLastBit)
{
    const struct
    {
        const char* file;
        unsigned columnsKept;
    } cases[] = {{"pandas.csv", 3},
                 {"pandas_semicolon.csv", 3},
                 {"python_csv.csv", 2},
                 {"sqlite3.csv", 3},
                 {"ngspice_wrdata.txt", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        data.clear();
        ASSERT_EQ(parser.parse(data, tableDir + c.file, cpp::parser_tabulated), returnCode::ok);
        unsigned compared = 0;
        for (const auto& [name, expected] : pandasColumns(c.file)) {
            const qv3::cCurvePlotVariable* found = item(name);
            if (found == nullptr)
                continue;
            SCOPED_TRACE(name);
            ASSERT_EQ(found->getDataType(), qv3::curvePlotProperties::data_double);
            ASSERT_EQ(found->getNumberOfValues(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const double value = found->doubleValues()[i];
                if (std::isnan(expected[i]))
                    EXPECT_TRUE(std::isnan(value)) << i;
                else
                    EXPECT_EQ(std::memcmp(&value, &expected[i], sizeof value), 0)
                        << i << ": " << value << " " << expected[i];
            }
            ++compared;
        }
        EXPECT_EQ(compared, c.columnsKept);
    }
}

// Data logs with a date and a time column (milliseconds after the file's decimal mark):
// one time-stamp sweep in seconds since 1970, read in the local zone.
TEST_F(TabulatedFiles, DataLogsWithDateAndTimeColumns)
{
    qvtest::cScopedEnvironment zone("TZ", "Europe/Berlin");
    tzset();
    const struct
    {
        const char* file;
        const char* values;
    } cases[] = {{"data_log_date_time.csv", "Vmeas(module0.Ch3):18[1235,1236,1237]"},
                 {"data_log_date_time_semicolon.csv", "Vmeas(module0.Ch3):18[1235,1236,nan]"}};
    // 2024-01-02 13:45:10.123 CET, 2024-07-02 13:45:11.5 CEST, 2024-07-02 13:45:12 CEST
    // (a date plus a time of day: within a microsecond).
    const std::vector<double> stamps = {1704199510.123, 1719920711.5, 1719920712};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const qv3::cCurvePlotDataSection* section = nullptr;
        ASSERT_NO_FATAL_FAILURE(readDateRun(c.file, stamps, section));
        ASSERT_EQ(section->mVariables.size(), 1u);
        EXPECT_EQ(qvtest::describeItem(section->mVariables[0]), c.values);
    }
    tzset();
}

// Data logs that run past midnight: date and time together are the x axis of one run,
// each row's local instant. The program's log in both separators (the semicolon one also
// over the night the clock is put forward, 01:59:59,5 being one second before 03:00:00,5),
// and a short hand-written one with a plain header, whose decimal commas the comma would
// otherwise split into numbers of its own.
TEST_F(TabulatedFiles, DataLogsOverMidnightAreOneRun)
{
    qvtest::cScopedEnvironment zone("TZ", "Europe/Berlin");
    tzset();
    const struct
    {
        const char* file;
        std::vector<double> stamps;
        const char* values;
    } cases[] = {
        {"data_log_midnight.csv",
         {1710025198.5, 1710025199.5, 1710025200.5, 1710025201.5},
         "Vmeas(module0.Ch0):18[1235,1236,1237,1238]"},
        {"data_log_midnight_semicolon.csv",
         {1711839599.5, 1711839600.5, 1711846799.5, 1711846800.5},
         "Vmeas(module0.Ch0):18[1235,1236,1237,1238]"},
        {"data_log_midnight_unquoted.csv",
         {1710025195.5, 1710025196.5, 1710025197.5, 1710025198.5, 1710025199.5, 1710025200.5,
          1710025201.5, 1710025202.5, 1710025203.5, 1710025204.5},
         "U:18[10,10.5,11,11.5,12,12.5,13,13.5,14,14.5]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const qv3::cCurvePlotDataSection* section = nullptr;
        ASSERT_NO_FATAL_FAILURE(readDateRun(c.file, c.stamps, section));
        ASSERT_FALSE(section->mVariables.empty());
        EXPECT_EQ(qvtest::describeItem(section->mVariables[0]), c.values);
    }
    tzset();
}

// The European data log: ';' with decimal commas and seconds since 1970.
TEST_F(TabulatedFiles, EuropeanDataLogWithTimeStamps)
{
    ASSERT_EQ(parser.parse(data, ownDir + "data_log_semicolon.csv", cpp::parser_automatic),
              returnCode::ok);
    EXPECT_THAT(described(), ElementsAre("run 0 | Time:18[1700000000.123,1700000001.123] | "
                                         "Vmeas(module0.Ch3):18[1235,1236.5] | "
                                         "Imeas(module0.Ch3):18[2.5e-06,2.625e-06]"));
}

// HTML: file kind 47 for a file, 51 for pasted HTML; a table without columns gives 16,
// which the front end reports.
TEST_F(TabulatedFiles, HtmlTables)
{
    ASSERT_EQ(parser.parse(data, tableDir + "pandas.html", cpp::parser_automatic), returnCode::ok);
    ASSERT_EQ(sections().size(), 1u);
    EXPECT_EQ(sections().front()->getDbType(), kinds::db_html);
    EXPECT_EQ(qvtest::describeSection(*sections().front()),
              "run 0 | x:18[0,1e-09,2e-09,3e-09] | y_0:18[0,0.5,1,1.25] | "
              "y_1:18[0.0015,-2.75e-06,3e-09,0] | y_2:78[2,2,1,0]");

    data.clear();
    parser.setImportParameters("clipboard", "Import", 1);
    ASSERT_EQ(paste("<table><tr><td>t</td><td>v</td></tr><tr><td>0</td><td>1.5</td></tr>"
                    "<tr><td>1</td><td>2.5</td></tr></table>"),
              returnCode::ok);
    ASSERT_EQ(sections().size(), 1u);
    EXPECT_EQ(sections().front()->getDbType(), kinds::db_tool_box_results);
    EXPECT_EQ(sections().front()->mName, "Import 1");
    EXPECT_EQ(qvtest::describeSection(*sections().front()), "run 0 | t:18[0,1] | v:18[1.5,2.5]");

    data.clear();
    EXPECT_EQ(read("empty.html", "<html><body><table></table></body></html>\n"),
              returnCode::failed);
    EXPECT_EQ(messages().back(), "E Failed to parse the html file \"" + path + "\".");
    EXPECT_TRUE(sections().empty());
    EXPECT_EQ(paste("<table></table>"), returnCode::failed);
    EXPECT_EQ(messages().back(), "E Failed to read imported data.");
}

// The HTML data reader itself answers 16 for a table without columns and the HTML
// reader's own code for a file it cannot open.
TEST_F(TabulatedFiles, HtmlReaderCodes)
{
    qv3::cCurvePlotParserOptions options;
    {
        qv3::cCurvePlotParserHtmlData reader(data, options);
        EXPECT_EQ(reader.parseString("<table></table>"), returnCode::file_format_recognized);
    }
    {
        qv3::cCurvePlotParserHtmlData reader(data, options);
        EXPECT_NE(reader.parseFile(folder.path() + "/missing.html"),
                  returnCode::file_format_recognized);
    }
    EXPECT_TRUE(sections().empty());
}

// A data log that grew by rows refreshes the same section and curves; a new column is
// reported as a curve added.
TEST_F(TabulatedFiles, ReloadOfAGrowingDataLog)
{
    const std::string header = "# data log file generated by Ostrel - Plenta\n"
                               "\"Time\",\"Vmeas(module0.Ch0)\"\n";
    ASSERT_EQ(read("log.csv", header + "1700000000.000,1.0e+00\n1700000001.000,2.0e+00\n"),
              returnCode::ok);
    ASSERT_EQ(sections().size(), 1u);
    const qv3::cCurvePlotDataSection* section = sections().front();
    const qv3::cCurvePlotVariable* curve = &section->mVariables[0];

    folder.writeFile("log.csv", header + "1700000000.000,1.0e+00\n1700000001.000,2.0e+00\n"
                                         "1700000002.000,3.0e+00\n");
    parser.setFlagMonitorReloadChangesInSections(true);
    ASSERT_EQ(parser.reloadFile(data, path, ""), returnCode::ok);
    ASSERT_EQ(sections().size(), 1u);
    EXPECT_EQ(sections().front(), section);
    EXPECT_EQ(&section->mVariables[0], curve);
    EXPECT_EQ(qvtest::describeSection(*section),
              "run 0 | Time:18[1700000000,1700000001,1700000002] | "
              "Vmeas(module0.Ch0):18[1,2,3]");
    EXPECT_FALSE(section->checkMustClose());
    EXPECT_FALSE(section->checkReloadVariablesAdded());

    folder.writeFile("log.csv", "\"Time\",\"Vmeas(module0.Ch0)\",\"Imeas(module0.Ch0)\"\n"
                                "1700000000.000,1.0e+00,5.0e-01\n1700000003.000,4.0e+00,2.5e-01\n");
    ASSERT_EQ(parser.reloadFile(data, path, ""), returnCode::ok);
    ASSERT_EQ(sections().size(), 1u);
    EXPECT_EQ(sections().front(), section);
    EXPECT_TRUE(section->checkReloadVariablesAdded());
    EXPECT_EQ(qvtest::describeSection(*section),
              "run 0 | Time:18[1700000000,1700000003] | Vmeas(module0.Ch0):18[1,4] | "
              "Imeas(module0.Ch0):18[0.5,0.25]");
}

// The hand-written tables of tests/data/tabulated in the layouts the reader knows.
TEST_F(TabulatedFiles, HandWrittenLayouts)
{
    const struct
    {
        const char* file;
        std::vector<std::string> sections;
    } cases[] = {
        {"column_pairs.csv",
         {"run 0 | time:18[0,1.5e-09,2e-09,3e-09,4e-09,6e-09] | "
          "v(out):30[0:0,1e-09:0.5,2e-09:1,3e-09:1.5,4e-09:2] | clk:74[0:0,2:1,4:0,5:1] | "
          "data:75[0:0000,1:0101,3:1111] | i(r1):30[0:0.001,2e-09:0.002]"}},
        {"format_complex_ri.csv",
         {"run 0 | freq:18[1,10,100] | V(out):20[(1,-0.5),(0.75,-0.25),(0.25,-0.125)] | "
          "I(vin):20[(0.001,0),(0.002,-0.001),(0.004,-0.003)]"}},
        {"nested_blocks.csv",
         {"run 1 | corner=ss | vdd=1.8 | time:18[0,1e-09] | v(out):18[0,0.5]",
          "run 2 | corner=ss | vdd=2.5 | time:18[0,1e-09] | v(out):18[0,0.75]",
          "run 3 | corner=ff | vdd=1.8 | time:18[0,1e-09] | v(out):18[0,0.25]",
          "run 4 | corner=ff | vdd=2.5 | time:18[0,1e-09] | v(out):18[0,1]"}},
        {"prn_runs.prn",
         {"run 1 | time:18[0,1,2] | v(out):18[1,2,3]",
          "run 2 | time:18[0,1,2] | v(out):18[4,5,6]"}},
        {"style_rows.csv",
         {"run 0 | time:18[0,1,2] | v(a):18[1,4,7] | v(b):18[2,5,8] | v(c):18[3,6,9]"}},
        {"xyce_runs.prn",
         {"run 1 | TIME:18[0,1e-09,2e-09] | V(IN):18[0,0.5,1] | V(OUT):18[0,0.25,0.75]",
          "run 2 | TIME:18[0,1e-09,2e-09] | V(IN):18[0,1,2] | V(OUT):18[0,0.5,1.5]",
          "run 3 | TIME:18[0,1e-09,2e-09] | V(IN):18[0,1.5,3] | V(OUT):18[0,0.75,2.25]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        data.clear();
        ASSERT_EQ(parser.parse(data, ownDir + c.file, cpp::parser_automatic), returnCode::ok);
        EXPECT_EQ(described(), c.sections);
    }
    // The style rows' texts, unchanged, as the curves' properties.
    const char* const styles[] = {"red|dashed line|crosses", "blue|solid line|circles",
                                  "#00FF00|data points|diamonds"};
    data.clear();
    ASSERT_EQ(parser.parse(data, ownDir + "style_rows.csv", cpp::parser_automatic), returnCode::ok);
    const qv3::cCurvePlotDataSection& section = *sections().front();
    for (unsigned k = 0; k < 3; ++k) {
        std::string colour;
        std::string line;
        std::string symbol;
        ASSERT_NE(section.mVariables[k].mProperties, nullptr);
        section.mVariables[k].mProperties->getCurvePlotProperties(colour, line, symbol);
        EXPECT_EQ(colour + "|" + line + "|" + symbol, styles[k]);
    }

    // Magnitude and angle in degrees per block of a "2dsweep" table.
    data.clear();
    ASSERT_EQ(parser.parse(data, ownDir + "format_2dsweep_ma.csv", cpp::parser_automatic),
              returnCode::ok);
    const double temperatures[] = {-40, 27, 125};
    const qv3::double_complex values[][2] = {
        {{1, 0}, {0.5 * std::sqrt(0.5), -0.5 * std::sqrt(0.5)}},
        {{2, 0}, {0, -1}},
        {{-4, 0}, {0, 2}}};
    ASSERT_EQ(sections().size(), 3u);
    for (unsigned s = 0; s < 3; ++s) {
        const qv3::cCurvePlotDataSection& block = *sections()[s];
        EXPECT_EQ(block.mStepIndex, s + 1);
        EXPECT_EQ(qvtest::describeItem(block.mSweepVariables[0]), "freq:18[1,10]");
        std::vector<qv3::curvePlotProperties::cProperty> parameters;
        block.computeListOfStepParameters(parameters);
        ASSERT_EQ(parameters.size(), 1u);
        EXPECT_EQ(parameters[0].mName, "Temp");
        EXPECT_EQ(parameters[0].mReal, temperatures[s]);
        ASSERT_EQ(block.mVariables.size(), 1u);
        ASSERT_EQ(block.mVariables[0].getNumberOfValues(), 2u);
        for (unsigned i = 0; i < 2; ++i) {
            const qv3::double_complex v = block.mVariables[0].doubleComplexValues()[i];
            EXPECT_NEAR(v.real(), values[s][i].real(), 1e-12);
            EXPECT_NEAR(v.imag(), values[s][i].imag(), 1e-12);
        }
    }
}

}  // namespace

}  // namespace curve_plot_parser_tabulated_files_test
