// CSV and HTML tables of the table exporter read by peer programs: Python's csv module and
// pandas.read_csv (every number bit-exact at precision 17), html.parser and
// pandas.read_html (lxml) to the same cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../../support/export_grid_test_support.h"
#include "support/temporary_directory.h"
#include "wave_parser/export_grid/export_grid_data.h"
#include "wave_parser/export_grid/formats/grid_exporter.h"

namespace grid_exporter_peer_test
{

using namespace qv3::curvePlotProperties;
using exportGridTest::cGridCurves;
using exportGridTest::ref;

namespace
{

// One cell as the peer script lists it: "f <bits>", "s <hex>" or "n -".
std::string real(double value)
{
    if (value != value)
        return "n -";
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return "f " + std::to_string(bits);
}

std::string text(const std::string& value)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : value) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return "s " + (hex.empty() ? std::string("-") : hex);
}

// reader -> (row, column) -> cell; empty when the script could not run.
using cCells = std::map<std::string, std::map<std::pair<int, int>, std::string>>;

cCells runPeer(const std::string& arguments, const std::string& result)
{
    const std::string command =
        "/usr/bin/python3 '" QV_TABLE_WRITERS_PEER_SCRIPT "' " + arguments + " '" + result + "'";
    cCells cells;
    if (std::system(command.c_str()) != 0)
        return cells;
    std::ifstream in(result);
    std::string reader;
    int row = 0;
    int column = 0;
    std::string kind;
    std::string value;
    while (in >> reader >> row >> column >> kind >> value)
        cells[reader][{row, column}] = kind + " " + value;
    return cells;
}

// splitmix64 doubles of every magnitude, and some of each sign.
double randomReal(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const double mantissa = static_cast<double>(z >> 11) * 0x1p-53 - 0.5;
    return mantissa * std::pow(10.0, static_cast<int>(z % 61) - 30);
}

// A table of x, two real curves of random values (one with NaNs), a text curve with
// separators, quotes and line breaks, and a second section whose rows leave cells
// missing; expected: the cells by row and column, the header labels at row -1.
struct cPeerTable
{
    cPeerTable(const std::vector<std::string>& texts)
    {
        std::uint64_t state = 17;
        const std::size_t rows = texts.size();
        std::vector<double> x(rows);
        std::vector<double> a(rows);
        std::vector<double> b(rows);
        for (std::size_t i = 0; i < rows; ++i) {
            x[i] = static_cast<double>(i) * 0.1 + 1e-3;
            a[i] = randomReal(state);
            b[i] = i % 5 == 3 ? std::numeric_limits<double>::quiet_NaN() : randomReal(state);
        }
        qv3::cCurvePlotDataSection* s = curves.section("s");
        curves.addSweep(*s, "time", x);
        curves.addCurve(*s, "v(a,\"1\")", curves.type(data_double), a);
        curves.addCurve(*s, "b", curves.type(data_double), b);
        const unsigned textCurve = s->addVariable(curves.type(data_string), "label");
        for (const std::string& t : texts)
            s->mVariables[textCurve].pushBackStringValue(t);
        // Every other x of the first section.
        std::vector<double> x2;
        std::vector<double> c;
        for (std::size_t i = 0; i < rows; i += 2) {
            x2.push_back(x[i]);
            c.push_back(randomReal(state));
        }
        qv3::cCurvePlotDataSection* s2 = curves.section("t");
        curves.addSweep(*s2, "time", x2);
        curves.addCurve(*s2, "c", curves.type(data_double), c);
        for (unsigned i = 0; i < 3; ++i)
            EXPECT_TRUE(
                grid.addCurveToPlotData(ref(s, i), qv3::derivedCurveFunction::conversion_identity));
        EXPECT_TRUE(
            grid.addCurveToPlotData(ref(s2, 0), qv3::derivedCurveFunction::conversion_identity));
        static_cast<void>(grid.checkIfSparseModeChanged());
        EXPECT_TRUE(grid.handleAddedSectionData());
        EXPECT_EQ(grid.getNumberOfRows(), rows);

        for (unsigned col = 0; col < 5; ++col)
            expected[{-1, static_cast<int>(col)}] = text(grid.getColHeaderLabelImpl(col));
        for (std::size_t i = 0; i < rows; ++i) {
            const int r = static_cast<int>(i);
            expected[{r, 0}] = real(x[i]);
            expected[{r, 1}] = real(a[i]);
            expected[{r, 2}] = real(b[i]);
            expected[{r, 3}] = text(texts[i]);
            expected[{r, 4}] = i % 2 == 0 ? real(c[i / 2]) : "n -";
        }
    }

    cGridCurves curves;
    cExportGridData grid;
    qv3::cCurveFileExporterCommonOptions options;
    std::map<std::pair<int, int>, std::string> expected;
};

}  // namespace

// Every cell, header labels included, as the csv module and pandas read it; numbers
// bit-exact at precision 17, with "," and with ";" as separator.
TEST(GridExporterPeers, CsvReadByPythonAndPandas)
{
    const std::vector<std::string> texts{
        "plain",     "comma, inside", "\"quoted\"", "line\r\nbreak", "semi;colon", "  blanks  ",
        "a\"b\"\"c", "new\nline",     "tab\there",  "end,\"",        "x",          "caf\xc3\xa9"};
    for (const std::string separator : {",", ";"}) {
        cPeerTable table(texts);
        table.options.mPrecision = 17;
        table.options.mSeparator = separator;
        qv3::cGridExporter<cExportGridData> exporter(table.curves.container, table.options,
                                                     table.grid);
        qvtest::cTemporaryDirectory folder;
        const std::string path = folder / "table.csv";
        {
            std::ofstream out(path, std::ios::binary);
            ASSERT_TRUE(exporter.exportToCsv(out));
        }
        const cCells cells = runPeer("csv '" + path + "' '" + separator + "'", folder / "cells");
        ASSERT_EQ(cells.size(), 2u) << "/usr/bin/python3 with pandas is needed";
        for (const auto& [reader, read] : cells)
            EXPECT_EQ(read, table.expected) << reader << " separator " << separator;
    }
}

// Every cell as html.parser reads it (numbers bit-exact at precision 17, texts with &, <, >
// and quotes whole), and the same texts as pandas.read_html reads them.
TEST(GridExporterPeers, HtmlReadByPythonAndPandas)
{
    const std::vector<std::string> texts{"plain",         "a<b>c</b>",   "x &amp; y", "\"quoted\"",
                                         "1 < 2 & 3 > 2", "caf\xc3\xa9", "<TD>",      "</TR>"};
    cPeerTable table(texts);
    table.options.mPrecision = 17;
    qv3::cGridExporter<cExportGridData> exporter(table.curves.container, table.options, table.grid);
    qvtest::cTemporaryDirectory folder;
    const std::string path = folder / "table.html";
    {
        std::ofstream out(path, std::ios::binary);
        ASSERT_TRUE(exporter.exportToHtml(out));
    }
    const cCells cells = runPeer("html '" + path + "'", folder / "cells");
    ASSERT_EQ(cells.size(), 2u) << "/usr/bin/python3 with pandas and lxml is needed";
    EXPECT_EQ(cells.at("html"), table.expected);

    // pandas: every cell as the text the table wrote ("" for missing cells).
    std::map<std::pair<int, int>, std::string> texts2;
    table.grid.setPrecision(17);
    table.grid.setFlagScientific(true);
    table.grid.setInterpolateMissingValues(false);
    for (int col = 0; col < 5; ++col)
        texts2[{-1, col}] = text(table.grid.getColHeaderLabelImpl(static_cast<unsigned>(col)));
    for (unsigned row = 0; row < table.grid.getNumberOfRows(); ++row)
        for (unsigned col = 0; col < 5; ++col) {
            const std::string cell = table.grid.getValueImpl(col, row);
            texts2[{static_cast<int>(row), static_cast<int>(col)}] =
                text(cell == "-" ? std::string() : cell);
        }
    EXPECT_EQ(cells.at("pandas"), texts2);
}

}  // namespace grid_exporter_peer_test
