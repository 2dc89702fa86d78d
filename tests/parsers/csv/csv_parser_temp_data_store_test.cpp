// The text-table store: column count, overflow and padding, counters, row comparison,
// the plausibility test and the compact cells behind the cell interface.
#include "csv_test_support.h"

#include <array>
#include <cstring>
#include <functional>
#include <limits>

namespace qv3::test::csv_parser_temp_data_store_test
{
namespace
{

using namespace csvParserTempData;

std::vector<std::string> cellTexts(const cCsvParserTempData& store)
{
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < store.cells.size(); ++i)
        texts.emplace_back(store.cells.text(i));
    return texts;
}

struct cShapeCase
{
    const char* what;
    std::initializer_list<std::string> rows;
    unsigned columns;
    std::vector<std::string> cells;  // every cell's text in order
    std::vector<bool> wide;          // wide flag of each comment record
};

// The first row holding a real cell fixes the column count; each earlier row is cut or
// padded to it on its own.
TEST(CsvParserTempDataStore, FirstRealRowFixesTheColumnCount)
{
    const cShapeCase cases[] = {
        {"text row padded", {"a|b", "1|2|3"}, 3, {"a", "b", "", "1", "2", "3"}, {}},
        {"text row cut", {"a|b|c|d", "1|2"}, 2, {"a", "b", "1", "2"}, {}},
        {"two header rows of different width keep their own cells",
         {"a|b|c", "d", "1|2"},
         2,
         {"a", "b", "d", "", "1", "2"},
         {}},
        {"complex and empty rows do not fix it",
         {"(1,2)|", "|x", "5|6"},
         2,
         {"(1,2)", "", "", "x", "5", "6"},
         {}},
        {"a comment row wider than the table gets the wide flag",
         {"# t|u|v|w", "# t", "1|2"},
         2,
         {"t", "u", "t", "", "1", "2"},
         {true, false}},
        {"later rows padded and counted", {"1|2|3", "4"}, 3, {"1", "2", "3", "4", "", ""}, {}},
    };
    for (const cShapeCase& c : cases) {
        cStoreFixture f;
        fillStore(f.store, c.rows);
        EXPECT_EQ(f.store.getNbOfCols(), c.columns) << c.what;
        EXPECT_EQ(cellTexts(f.store), c.cells) << c.what;
        std::vector<bool> wide;
        for (const auto& line : f.store.commentLines)
            wide.push_back(line.wide);
        EXPECT_EQ(wide, c.wide) << c.what;
        EXPECT_TRUE(f.messages.texts.empty()) << c.what;
    }
}

struct cOverflowCase
{
    const char* what;
    std::initializer_list<std::string> rows;
    bool warningsOn;
    std::vector<std::string> warnings;
    unsigned overflowRows;
    unsigned incompleteRows;
    std::vector<bool> wide;
};

// Cells beyond the last column: stored nowhere, one warning per row with the exact
// text, none on comment rows, which get the wide flag instead; short rows padded.
TEST(CsvParserTempDataStore, OverflowWarningsAndPadding)
{
    const std::string tail = " exceeds the number of defined columns.";
    const cOverflowCase cases[] = {
        {"real cell",
         {"1|2|3", "4|5|6|7"},
         true,
         {"CSV Parser : The entry 7 in row 1" + tail},
         1,
         0,
         {}},
        {"six significant digits",
         {"1|2|3", "4|5|6|3.14159265"},
         true,
         {"CSV Parser : The entry 3.14159 in row 1" + tail},
         1,
         0,
         {}},
        {"string cell",
         {"1", "2|abc"},
         true,
         {"CSV Parser : The entry abc in row 1" + tail},
         1,
         0,
         {}},
        {"complex cell",
         {"1", "2|(1.5,-2)"},
         true,
         {"CSV Parser : The entry (1.5,-2) in row 1" + tail},
         1,
         0,
         {}},
        {"empty cell",
         {"1", "2|"},
         true,
         {"CSV Parser : The empty entry in row 1" + tail},
         1,
         0,
         {}},
        {"two cells beyond: one row, one warning",
         {"1|2", "3|4|5|6", "7|8|9"},
         true,
         {"CSV Parser : The entry 5 in row 1" + tail, "CSV Parser : The entry 9 in row 2" + tail},
         2,
         0,
         {}},
        {"comment row: no warning, wide flag", {"1|2", "# a|b|c"}, true, {}, 1, 0, {true}},
        {"warnings off: still counted", {"1|2", "3|4|5"}, false, {}, 1, 0, {}},
        {"short data and comment rows are padded and counted",
         {"1|2|3", "4", "# x", "5|6|7"},
         true,
         {},
         0,
         2,
         {false}},
    };
    for (const cOverflowCase& c : cases) {
        cStoreFixture f;
        f.store.flagOverflowWarnings = c.warningsOn;
        fillStore(f.store, c.rows);
        EXPECT_EQ(f.messages.texts, c.warnings) << c.what;
        for (unsigned level : f.messages.levels)
            EXPECT_EQ(level, 5u) << c.what;
        EXPECT_EQ(f.store.getOverflowRows(), c.overflowRows) << c.what;
        EXPECT_EQ(f.store.getIncompleteRows(), c.incompleteRows) << c.what;
        EXPECT_EQ(f.store.getNbOfErrors(), c.overflowRows + c.incompleteRows) << c.what;
        EXPECT_EQ(f.store.cells.size(),
                  std::size_t(f.store.getRowCounter()) * f.store.getNbOfCols())
            << c.what;
        std::vector<bool> wide;
        for (const auto& line : f.store.commentLines)
            wide.push_back(line.wide);
        EXPECT_EQ(wide, c.wide) << c.what;
    }
}

// A comment row without any cell is completed like any other row.
TEST(CsvParserTempDataStore, EmptyCommentRowIsPadded)
{
    cStoreFixture f;
    fillStore(f.store, {"1|2"});
    f.store.markCurrentRowAsCommentLine("# nothing");
    f.store.newDataLine();
    EXPECT_EQ(f.store.cells.size(), 4u);
    EXPECT_EQ(f.store.getIncompleteRows(), 1u);
    EXPECT_EQ(commentRows(f.store), std::vector<unsigned>{1});
}

// A reader that fixes the column count first still gets an overflow in row 0 counted.
TEST(CsvParserTempDataStore, OverflowInRowZeroCounts)
{
    cStoreFixture f;
    f.store.resizeCols(2);
    fillStore(f.store, {"1|2|3", "4|5|6"});
    EXPECT_EQ(f.store.getOverflowRows(), 2u);
    EXPECT_EQ(f.messages.texts.size(), 2u);
}

// The counters of stored, empty and numeric cells; an empty cell beyond the last
// column still counts as an empty value.
TEST(CsvParserTempDataStore, Counters)
{
    cStoreFixture f;
    fillStore(f.store, {"a|b", "1|", "(1,2)|x", "3|4|"});
    EXPECT_EQ(f.store.getStoredEntries(), 8u);
    EXPECT_EQ(f.store.getEmptyValues(), 2u);
    // Stored reals, complex and empty cells: 1, empty, (1,2), 3, 4.
    EXPECT_EQ(f.store.getNumericOrEmptyEntries(), 5u);
    EXPECT_EQ(f.store.getNumberOfDoubleNonEmptyEntries(), 3u);
    // Counts per column start once the count is fixed (after the row that fixed it).
    EXPECT_EQ(f.store.cols[0].complexCount, 1u);
    EXPECT_EQ(f.store.cols[0].realCount, 1u);
    EXPECT_EQ(f.store.cols[1].stringCount, 1u);
    EXPECT_EQ(f.store.cols[1].realCount, 1u);

    cStoreFixture g;
    fillStore(g.store, {"|"});
    EXPECT_EQ(g.store.getNumberOfDoubleNonEmptyEntries(), 0u);
}

// A cell past the last one reads as an empty cell with NaN values.
TEST(CsvParserTempDataStore, DataEntryPastTheEndIsEmpty)
{
    cStoreFixture f;
    fillStore(f.store, {"1|2", "3|4"});
    cCsvParserTempDataEntry cell = f.store.getDataEntry(2, 0);
    EXPECT_EQ(cell.kind, csvParserTempDataEntry::empty_entry);
    EXPECT_TRUE(std::isnan(cell.real));
    EXPECT_TRUE(std::isnan(cell.imag));
    EXPECT_EQ(f.store.getDataEntry(1, 1).real, 4);
}

struct cIdenticalCase
{
    const char* what;
    std::initializer_list<std::string> rows;
    bool identical;  // rows 0 and 1
};

// Rows compare cell by cell by kind and content; empty pairs and NaN differ.
TEST(CsvParserTempDataStore, RowsAreIdentical)
{
    const cIdenticalCase cases[] = {
        {"same reals and texts", {"1|a|(1,2)", "1|a|(1,2)"}, true},
        {"different real", {"1|a", "2|a"}, false},
        {"text of another length", {"1|ab", "1|abc"}, false},
        {"different imaginary part", {"1|(1,2)", "1|(1,3)"}, false},
        {"a real against the same text", {"1|'5", "1|5"}, false},
        {"both empty", {"1|", "1|"}, false},
        {"NaN", {"nan|1", "nan|1"}, false},
    };
    for (const cIdenticalCase& c : cases) {
        cStoreFixture f;
        fillStore(f.store, c.rows);
        EXPECT_EQ(f.store.checkRowsAreIdentical(0, 1), c.identical) << c.what;
    }
    cStoreFixture none;
    EXPECT_TRUE(none.store.checkRowsAreIdentical(0, 1));
    cStoreFixture partial;
    fillStore(partial.store, {"1|2"});
    EXPECT_FALSE(partial.store.checkRowsAreIdentical(0, 5));
}

struct cPlausibleCase
{
    const char* what;
    std::vector<std::array<unsigned, 3>> counts;  // real, complex, string per column
    unsigned rowCounter;
    unsigned interval;
    bool warnings;
    bool expected;
};

// The plausibility test: one kind must form at least half of every column that holds
// enough cells; small columns drop the threshold for the rest.
TEST(CsvParserTempDataStore, DataFitsExpectations)
{
    const cPlausibleCase cases[] = {
        {"numeric columns", {{20, 0, 0}, {19, 0, 1}}, 20, 0, true, true},
        {"half text passes", {{10, 0, 10}}, 20, 0, true, true},
        {"no kind forms half", {{8, 4, 8}, {20, 0, 0}}, 20, 0, true, false},
        {"few cells: threshold 0", {{1, 1, 0}}, 2, 0, true, true},
        {"no kind forms half of a small column", {{2, 2, 2}, {20, 0, 0}}, 20, 0, true, false},
        {"not on a multiple of the interval", {{8, 4, 8}}, 21, 10, true, true},
        {"on a multiple of the interval", {{8, 4, 8}}, 20, 10, true, false},
        {"column with fewer cells than half the interval skipped", {{1, 1, 2}}, 20, 10, true, true},
        {"warnings off", {{8, 4, 8}}, 20, 0, false, true},
    };
    for (const cPlausibleCase& c : cases) {
        cStoreFixture f;
        f.store.resizeCols(static_cast<unsigned>(c.counts.size()));
        for (std::size_t k = 0; k < c.counts.size(); ++k) {
            f.store.cols[k].realCount = c.counts[k][0];
            f.store.cols[k].complexCount = c.counts[k][1];
            f.store.cols[k].stringCount = c.counts[k][2];
        }
        f.store.flagOverflowWarnings = c.warnings;
        for (unsigned r = 0; r < c.rowCounter; ++r)
            f.store.headerWasRead();
        EXPECT_EQ(f.store.checkDataFitsExpectations(c.interval, 0, 0), c.expected) << c.what;
    }
    cStoreFixture empty;
    EXPECT_TRUE(empty.store.checkDataFitsExpectations(0, 0, 0));
}

// clear resets cells, records and counters but keeps the Xyce flag, the date-order hint
// and a computed sweep root.
TEST(CsvParserTempDataStore, ClearKeepsFlagsAndSweepRoot)
{
    cStoreFixture f;
    fillStore(f.store, {"a|b|c|d", "1|2|3", "4|5|6"});
    f.store.flagXyce = true;
    f.store.dateOrderHint = 4;
    f.store.flagOverflowWarnings = false;
    f.store.sweepRoot.rowCount = 7;
    f.store.clear();
    EXPECT_EQ(f.store.getNbOfCols(), 0u);
    EXPECT_EQ(f.store.cells.size(), 0u);
    EXPECT_EQ(f.store.getRowCounter(), 0u);
    EXPECT_EQ(f.store.getNbOfErrors(), 0u);
    EXPECT_EQ(f.store.getStoredEntries(), 0u);
    EXPECT_TRUE(f.store.flagOverflowWarnings);
    EXPECT_TRUE(f.store.flagXyce);
    EXPECT_EQ(f.store.dateOrderHint, 4u);
    EXPECT_EQ(f.store.sweepRoot.rowCount, 7u);
    // The store fills again from row 0.
    fillStore(f.store, {"x", "1|2"});
    EXPECT_EQ(f.store.getNbOfCols(), 2u);
    EXPECT_EQ(cellTexts(f.store), (std::vector<std::string>{"x", "", "1", "2"}));
}

// The queries over rows, names, fill ratios and text lengths.
TEST(CsvParserTempDataStore, Queries)
{
    cStoreFixture f;
    fillStore(f.store, {"# c", "1|2|3", "# d", "4|5|6", "7|8|9"});
    EXPECT_EQ(f.store.getNumberOfNonCommentRows(0, 5), 3u);
    EXPECT_EQ(f.store.getNumberOfNonCommentRows(5, 1), 3u);
    EXPECT_EQ(f.store.getNumberOfNonCommentRows(2, 3), 0u);
    EXPECT_TRUE(f.store.checkColNamesAreEmpty(1));
    f.store.cols[0].name = "t";
    EXPECT_FALSE(f.store.checkColNamesAreEmpty(1));
    EXPECT_TRUE(f.store.checkColNamesAreEmpty(3));
    EXPECT_FALSE(f.store.checkColNamesAreEmpty(0));

    f.store.cols[0].fillRatio = 1;
    f.store.cols[1].fillRatio = 0.5;
    f.store.cols[2].fillRatio = 0;
    EXPECT_DOUBLE_EQ(f.store.getFillRatio(), 0.5);
    EXPECT_EQ(f.store.getNumberOfIncompleteCols(0.6), 2u);
    f.store.cols[0].type = real_col;
    f.store.cols[1].type = date_col;
    f.store.cols[2].type = enumeration_col;
    EXPECT_EQ(f.store.getNbOfNumericCols(), 2u);

    f.store.cols[1].shortestText = 2;
    f.store.cols[1].longestText = 6;
    f.store.cols[1].totalText = 12;
    f.store.cols[1].stringCount = 3;
    unsigned shortest, longest, total;
    double mean;
    f.store.getStringSizes(1, shortest, longest, total, mean);
    EXPECT_EQ(shortest, 2u);
    EXPECT_EQ(longest, 6u);
    EXPECT_EQ(total, 12u);
    EXPECT_DOUBLE_EQ(mean, 4.0);
    EXPECT_EQ(f.store.getMaxStringSize(1), 6u);
    f.store.getStringSizes(9, shortest, longest, total, mean);
    EXPECT_EQ(shortest + longest + total, 0u);
    EXPECT_EQ(mean, 0);
    EXPECT_EQ(f.store.getMaxStringSize(9), 0u);
    EXPECT_EQ(cStoreFixture().store.getFillRatio(), 0);
}

// The row state: a trailer line taken back, a header closed without completion, and
// the test for text-only rows.
TEST(CsvParserTempDataStore, RowState)
{
    cStoreFixture f;
    fillStore(f.store, {"1|2|3"});
    f.store.addStringValue("End");
    f.store.addComplexValue(1, 2, "1+2j");  // complex cells do not count
    EXPECT_TRUE(f.store.currentLineContainsOnlyStrings());
    f.store.addDoubleValue(5, "5");
    EXPECT_FALSE(f.store.currentLineContainsOnlyStrings());
    f.store.removeLastDataLine();
    EXPECT_EQ(f.store.getRowCounter(), 0u);
    EXPECT_EQ(f.store.getCurrentColumn(), 3u);
    EXPECT_FALSE(f.store.getFlagCurrentRowIsComment());
    f.store.headerWasRead();
    EXPECT_EQ(f.store.getRowCounter(), 1u);
    EXPECT_EQ(f.store.getCurrentColumn(), 0u);
}

// checkMakesSenseAsColName: whole numbers and texts other than rulers can name columns.
TEST(CsvParserTempDataStore, CellMakesSenseAsColName)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct cNameCase
    {
        cCsvParserTempDataEntry cell;
        bool expected;
    };
    const cNameCase cases[] = {
        {cCsvParserTempDataEntry("Voltage"), true},
        {cCsvParserTempDataEntry("----"), false},
        {cCsvParserTempDataEntry("#*+-=^_"), false},
        {cCsvParserTempDataEntry("--x--"), true},
        {cCsvParserTempDataEntry(""), false},
        {cCsvParserTempDataEntry(12, "12"), true},
        {cCsvParserTempDataEntry(-2147483648.0, "-2147483648"), true},
        {cCsvParserTempDataEntry(2147483648.0, "2147483648"), false},
        {cCsvParserTempDataEntry(2.5, "2.5"), false},
        {cCsvParserTempDataEntry(nan, "nan"), false},
        {cCsvParserTempDataEntry(1, 2, "1+2j"), false},
        {cCsvParserTempDataEntry(-3, "---"), false},
    };
    for (const cNameCase& c : cases)
        EXPECT_EQ(c.cell.checkMakesSenseAsColName(), c.expected) << c.cell.text;
    cCsvParserTempDataEntry cell(1, 2, "x");
    cell.clear();
    EXPECT_EQ(cell.kind, csvParserTempDataEntry::empty_entry);
    EXPECT_TRUE(cell.text.empty() && std::isnan(cell.real) && std::isnan(cell.imag));
}

// Cells keep texts that lie in the scanned input as spans into it; other texts, long
// texts and complex cells are copied. Every cell reads back as it went in.
TEST(CsvParserTempDataStore, CompactCells)
{
    const std::string input = "1.5,hello,x";
    cCsvCells cells;
    cells.setTextSource(input.data(), input.size());
    cells.pushReal(1.5, std::string_view(input.data(), 3));
    cells.pushString(std::string_view(input.data() + 4, 5));
    std::size_t ownedBefore = cells.heldBytes();
    EXPECT_EQ(cells.text(0).data(), input.data());
    EXPECT_EQ(cells.text(1).data(), input.data() + 4);

    const std::string outside = "outside";
    const std::string longText(3u << 20, 'z');
    cells.pushString(outside);
    cells.pushComplex(1, -2, "1-2j");
    cells.pushString(longText);
    cells.pushString("");
    cells.pushEmpty();
    EXPECT_GT(cells.heldBytes(), ownedBefore);
    EXPECT_NE(cells.text(2).data(), outside.data());
    EXPECT_EQ(cells.text(2), "outside");
    EXPECT_EQ(cells.text(3), "1-2j");
    EXPECT_EQ(cells.real(3), 1);
    EXPECT_EQ(cells.imag(3), -2);
    EXPECT_EQ(cells.text(4), longText);
    EXPECT_EQ(cells.kind(5), csvParserTempDataEntry::empty_entry);
    EXPECT_EQ(cells.kind(6), csvParserTempDataEntry::empty_entry);

    cCsvParserTempDataEntry entry = cells.entry(1);
    EXPECT_EQ(entry.kind, csvParserTempDataEntry::string_entry);
    EXPECT_EQ(entry.text, "hello");
    EXPECT_TRUE(std::isnan(entry.real));
    entry = cells.entry(3);
    EXPECT_EQ(entry.kind, csvParserTempDataEntry::complex_entry);
    EXPECT_EQ(entry.text, "1-2j");

    // A complex cell turned real keeps its text; a date cell turned back keeps its text.
    cells.setReal(3, 7);
    EXPECT_EQ(cells.kind(3), csvParserTempDataEntry::real_entry);
    EXPECT_EQ(cells.text(3), "1-2j");
    EXPECT_TRUE(std::isnan(cells.imag(3)));
    cells.setReal(1, 42);
    cells.setStringKeepingText(1);
    EXPECT_EQ(cells.kind(1), csvParserTempDataEntry::string_entry);
    EXPECT_TRUE(std::isnan(cells.real(1)));
    cells.set(0, cCsvParserTempDataEntry(2.5, 3.5, "(2.5,3.5)"));
    EXPECT_EQ(cells.imag(0), 3.5);
    EXPECT_EQ(cells.text(0), "(2.5,3.5)");
    cells.insertEmpty(1, 2);
    cells.erase(0, 1);
    EXPECT_EQ(cells.size(), 8u);
    EXPECT_EQ(cells.text(2), "hello");
}

// The row block of the bulk route against the same cells pushed one by one: every cell
// reads alike before and after each change, the block keeping its rows where it can.
TEST(CsvParserTempDataStore, RowBlockReadsAndChangesLikeCells)
{
    // A header, rows of numbers, a row of other cells, more numbers, a row begun.
    const std::string source = "a,b,c\n1.5,-2e3,+7\n0,.25,1E-5\n-0.0,3,4\nx,5,\n"
                               "6,7.5,8\n9,10,11\n12";
    const std::vector<std::string> lines = {"1.5,-2e3,+7", "0,.25,1E-5", "-0.0,3,4",
                                            "x,5,",        "6,7.5,8",    "9,10,11"};
    auto lineAt = [&](std::size_t k) { return source.data() + source.find(lines[k]); };
    auto numberAt = [&](std::size_t k, unsigned c) {
        const char* p = lineAt(k);
        for (unsigned i = 0; i < c; ++i)
            p = std::strchr(p, ',') + 1;
        const std::size_t length = std::strcspn(p, ",\n");
        return std::string_view(p, length);
    };
    auto fill = [&](cCsvCells& cells, bool block) {
        cells.setTextSource(source.data(), source.size());
        for (std::size_t c = 0; c < 3; ++c)
            cells.pushString(std::string_view(source.data() + 2 * c, 1));
        auto numbers = [&](std::size_t firstLine, std::size_t count) {
            if (block) {
                const std::size_t row = cells.appendBlockRows(count, 3, false);
                for (std::size_t k = 0; k < count; ++k) {
                    cells.putBlockRow(row + k, lineAt(firstLine + k));
                    for (unsigned c = 0; c < 3; ++c)
                        cells.putBlockValue(
                            row + k, c,
                            std::strtod(std::string(numberAt(firstLine + k, c)).c_str(), nullptr));
                }
                return;
            }
            for (std::size_t k = 0; k < count; ++k)
                for (unsigned c = 0; c < 3; ++c)
                    cells.pushReal(
                        std::strtod(std::string(numberAt(firstLine + k, c)).c_str(), nullptr),
                        numberAt(firstLine + k, c));
        };
        numbers(0, 3);
        cells.pushString(numberAt(3, 0));
        cells.pushReal(5, numberAt(3, 1));
        cells.pushEmpty();
        numbers(4, 2);
        cells.pushReal(12, std::string_view(source.data() + source.size() - 2, 2));
    };
    struct cChange
    {
        const char* what;
        std::function<void(cCsvCells&)> change;
    };
    const cChange changes[] = {
        {"none", [](cCsvCells&) {}},
        {"value of a block row", [](cCsvCells& c) { c.setReal(4, 9.5); }},
        {"string again", [](cCsvCells& c) { c.setStringKeepingText(7); }},
        {"cell set", [](cCsvCells& c) { c.set(5, cCsvParserTempDataEntry(1, 2, "(1,2)")); }},
        {"header copied into a block row", [](cCsvCells& c) { c.copy(1, 10); }},
        {"block cell copied into the last row", [](cCsvCells& c) { c.copy(16, 21); }},
        {"cut inside the block", [](cCsvCells& c) { c.resize(10); }},
        {"padded beyond the end", [](cCsvCells& c) { c.resize(27); }},
        {"header erased", [](cCsvCells& c) { c.erase(0, 3); }},
        {"row begun erased", [](cCsvCells& c) { c.erase(21, 22); }},
        {"empty cells into the row begun", [](cCsvCells& c) { c.insertEmpty(21, 4); }},
        {"empty cells into the header", [](cCsvCells& c) { c.insertEmpty(1, 1); }},
        {"middle column removed",
         [](cCsvCells& c) {
             c.keepColumns({true, false, true});
         }},
        {"first column removed",
         [](cCsvCells& c) {
             c.keepColumns({false, true, true});
         }},
        {"reversed",
         [](cCsvCells& c) {
             std::vector<std::size_t> order;
             for (std::size_t i = c.size(); i-- > 0;)
                 order.push_back(i);
             order.push_back(cCsvCells::empty_cell);
             c.rearrange(order);
         }},
        {"row completed",
         [](cCsvCells& c) {
             c.pushString("y");
             c.pushReal(13, "13");
         }},
    };
    for (const cChange& change : changes) {
        SCOPED_TRACE(change.what);
        cCsvCells block, cells;
        fill(block, true);
        fill(cells, false);
        ASSERT_TRUE(block.checkBlockOpen());
        change.change(block);
        change.change(cells);
        ASSERT_EQ(block.size(), cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(block.kind(i), cells.kind(i));
            const double a = block.real(i), b = cells.real(i);
            EXPECT_TRUE(a == b ? std::signbit(a) == std::signbit(b)
                               : std::isnan(a) && std::isnan(b));
            EXPECT_EQ(std::isnan(block.imag(i)), std::isnan(cells.imag(i)));
            EXPECT_EQ(block.text(i), cells.text(i));
            std::size_t p = 0, q = 0;
            EXPECT_EQ(block.sourceOffset(i, p), cells.sourceOffset(i, q));
            EXPECT_EQ(p, q);
            EXPECT_EQ(block.checkSameContent(i, 4), cells.checkSameContent(i, 4));
        }
        const std::size_t rows = cells.size() / 3;
        for (std::size_t c = 0; c < 3 && rows > 1; ++c) {
            std::vector<double> a(rows - 1), b(rows - 1);
            block.copyReals(3 + c, 3, rows - 1, a.data());
            cells.copyReals(3 + c, 3, rows - 1, b.data());
            for (std::size_t k = 0; k < a.size(); ++k)
                EXPECT_TRUE(a[k] == b[k] || (std::isnan(a[k]) && std::isnan(b[k])));
        }
    }
}

}  // namespace
}  // namespace qv3::test::csv_parser_temp_data_store_test