// Column type analysis of the text-table store: index columns, repeated header rows,
// fill ratios, enumerations, time stamps, date columns with their merge, and removal.
#include "csv_test_support.h"

#include <cstdio>
#include <limits>

namespace qv3::test::csv_parser_temp_data_types_test
{
namespace
{

using namespace csvParserTempData;

std::vector<std::string> rowsOf(std::initializer_list<std::string> rows)
{
    return rows;
}

std::vector<double> columnValues(const cCsvParserTempData& store, unsigned col)
{
    std::vector<double> values;
    for (unsigned r = 0; r < store.getNbOfRows(); ++r) {
        if (!store.checkIsCommentRow(r))
            values.push_back(store.getDataEntry(r, col).real);
    }
    return values;
}

std::vector<std::int32_t> columnKinds(const cCsvParserTempData& store, unsigned col)
{
    std::vector<std::int32_t> kinds;
    for (unsigned r = 0; r < store.getNbOfRows(); ++r) {
        if (!store.checkIsCommentRow(r))
            kinds.push_back(store.getDataEntry(r, col).kind);
    }
    return kinds;
}

struct cIndexCase
{
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::string> names;
    bool xyce;
    std::vector<std::uint32_t> types;
};

// An index is column 0 counting up by one from 0 or 1 over the data rows, unnamed or
// named "index"; Xyce tables name theirs "index" and may start anywhere.
TEST(CsvParserTempDataTypes, IndexColumns)
{
    const cIndexCase cases[] = {
        {"counts from 0", {"0|5", "1|6", "2|7", "3|8"}, {}, false, {index_col, real_col}},
        {"named Index", {"1|5", "2|6", "3|7"}, {"Index", "v"}, false, {index_col, real_col}},
        {"named otherwise", {"0|5", "1|6", "2|7"}, {"time", "v"}, false, {real_col, real_col}},
        {"a gap", {"1|5", "2|6", "4|7"}, {}, false, {real_col, real_col}},
        {"starting at 2", {"2|5", "3|6"}, {}, false, {real_col, real_col}},
        {"only column 0", {"5|0", "6|1", "7|2"}, {}, false, {real_col, real_col}},
        {"comment rows do not count",
         {"0|5", "# x|y", "1|6", "2|7"},
         {},
         false,
         {index_col, real_col}},
        {"Xyce index", {"5|1", "6|2", "7|3"}, {"INDEX", "v"}, true, {index_col, real_col}},
        {"index name without Xyce",
         {"5|1", "6|2", "7|3"},
         {"index", "v"},
         false,
         {real_col, real_col}},
        {"complex and text",
         {"0|(1,2)|a", "1|3|b"},
         {},
         false,
         {index_col, complex_col, string_col}},
        {"complex ends an index", {"0|1", "(1,1)|2"}, {}, false, {complex_col, real_col}},
    };
    for (const cIndexCase& c : cases) {
        cStoreFixture f;
        fillStore(f.store, c.rows);
        for (std::size_t k = 0; k < c.names.size(); ++k)
            f.store.cols[k].name = c.names[k];
        f.store.flagXyce = c.xyce;
        f.store.analyzeColumnTypes();
        EXPECT_EQ(colTypes(f.store), c.types) << c.what;
    }
}

struct cHeaderCase
{
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::uint32_t> types;
    std::vector<unsigned> commentRows;
    std::vector<double> fill;
};

// A data row that repeats a comment row becomes a comment row itself (the numeric
// columns keep their type); any other text makes the column a text column.
TEST(CsvParserTempDataTypes, RepeatedHeaderRowsAndFillRatios)
{
    const cHeaderCase cases[] = {
        {"repeated header",
         {"# t|v", "1.5|2", "3|4", "t|v", "5|"},
         {real_col, real_col},
         {0, 3},
         {1, 2.0 / 3}},
        {"other text", {"# t|v", "1.5|2", "x|y", "5|6"}, {string_col, string_col}, {0}, {1, 1}},
        {"a header with an empty cell never matches",
         {"# t|", "1.5|2", "t|", "5|6"},
         {string_col, real_col},
         {0},
         {1, 2.0 / 3}},
        {"only comment rows", {"# a|b", "# c|d"}, {unknown_col, unknown_col}, {0, 1}, {0, 0}},
    };
    for (const cHeaderCase& c : cases) {
        cStoreFixture f;
        f.store.resizeCols(static_cast<unsigned>(c.types.size()));
        fillStore(f.store, c.rows);
        f.store.analyzeColumnTypes();
        EXPECT_EQ(colTypes(f.store), c.types) << c.what;
        EXPECT_EQ(commentRows(f.store), c.commentRows) << c.what;
        for (std::size_t k = 0; k < c.fill.size(); ++k)
            EXPECT_DOUBLE_EQ(f.store.cols[k].fillRatio, c.fill[k]) << c.what << " column " << k;
    }
    // The copied record keeps the text of the comment row it repeats.
    cStoreFixture f;
    fillStore(f.store, {"# t|v", "1.5|2", "t|v", "3|4"});
    f.store.analyzeColumnTypes();
    ASSERT_EQ(f.store.commentLines.size(), 2u);
    EXPECT_EQ(f.store.commentLines[1].text, "# t|v");
}

// A table of one x column and one text column given by a function of the row.
std::vector<std::string> textTable(unsigned rows, std::string (*text)(unsigned))
{
    std::vector<std::string> out;
    for (unsigned r = 0; r < rows; ++r)
        out.push_back(std::to_string(r) + ".5|" + text(r));
    return out;
}

struct cTextCase
{
    const char* what;
    std::vector<std::string> rows;
    bool enumerations;
    std::uint32_t type;
    unsigned runCount;
    std::size_t distinct;
    unsigned shortest, longest, total;
};

// Texts become enumerations (in runs when they change rarely), fixed-width texts or
// plain texts; the lengths are measured over the data rows.
TEST(CsvParserTempDataTypes, TextColumns)
{
    auto runsOf10 = [](unsigned r) { return std::string(r / 10 % 2 ? "off" : "on"); };
    auto runsOf2 = [](unsigned r) { return std::string(r / 2 % 2 ? "off" : "on"); };
    auto sameWidthRunsOf10 = [](unsigned r) { return std::string(r / 10 % 2 ? "dn" : "up"); };
    auto sameWidthRunsOf2 = [](unsigned r) { return std::string(r / 2 % 2 ? "dn" : "up"); };
    auto fiveLetters = [](unsigned r) { return std::string(r % 2 ? "alpha" : "gamma"); };
    auto distinct250 = [](unsigned r) { return "t" + std::to_string(1000 + r); };
    const cTextCase cases[] = {
        {"runs of 10", textTable(100, runsOf10), true, enumeration_in_runs_col, 11, 2, 2, 3, 250},
        {"runs of 2", textTable(100, runsOf2), true, enumeration_col, 51, 2, 2, 3, 250},
        {"same width, runs of 10", textTable(100, sameWidthRunsOf10), true,
         fixed_width_enumeration_in_runs_col, 11, 2, 2, 2, 200},
        {"same width, runs of 2", textTable(100, sameWidthRunsOf2), true,
         fixed_width_enumeration_col, 51, 2, 2, 2, 200},
        {"enumerations off, same width", textTable(10, fiveLetters), false, fixed_width_string_col,
         0, 0, 5, 5, 50},
        {"enumerations off", textTable(100, runsOf10), false, string_col, 0, 0, 2, 3, 250},
        {"200 distinct texts or more", textTable(250, distinct250), true, fixed_width_string_col, 0,
         0, 5, 5, 1250},
        {"no more rows than texts", rowsOf({"1.5|a", "2.5|bb", "3.5|ccc"}), true, string_col, 0, 0,
         1, 3, 6},
    };
    for (const cTextCase& c : cases) {
        cStoreFixture f;
        fillStore(f.store, c.rows);
        f.store.analyzeColumnTypes();
        f.store.computeStringSizesForColumn(1, c.enumerations);
        const cCsvCol& col = f.store.cols[1];
        EXPECT_EQ(col.type, c.type) << c.what;
        EXPECT_EQ(col.runCount, c.runCount) << c.what;
        EXPECT_EQ(col.distinctTexts.size(), c.distinct) << c.what;
        EXPECT_EQ(col.shortestText, c.shortest) << c.what;
        EXPECT_EQ(col.longestText, c.longest) << c.what;
        EXPECT_EQ(col.totalText, c.total) << c.what;
        EXPECT_EQ(col.stringCount, f.store.getNbOfRows()) << c.what;
    }
}

struct cStampCase
{
    const char* what;
    std::string name;
    std::vector<std::string> rows;  // column 1
    std::uint32_t type;
    std::vector<double> values;  // column 1 afterwards
};

// Real columns named as times are time stamps when their values lie between 1990 and
// 2200 in seconds (type 5) or in milliseconds (type 6, turned into seconds).
TEST(CsvParserTempDataTypes, TimeStampColumns)
{
    cBerlinTime zone;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const cStampCase cases[] = {
        {"seconds", "time stamp", {"1.6e9", "1.7e9"}, date_and_time_col, {1.6e9, 1.7e9}},
        {"milliseconds", "Time_Stamp", {"1.6e12", "1.7e12"}, milliseconds_col, {1.6e9, 1.7e9}},
        {"empty cell in milliseconds", "Date", {"1.6e12", ""}, milliseconds_col, {1.6e9, nan}},
        {"small times", "time", {"0", "1e-3"}, real_col, {0, 1e-3}},
        {"not named as a time", "value", {"1.6e9", "1.7e9"}, real_col, {1.6e9, 1.7e9}},
        // 1 January 1990 and 2200, 00:00 in Berlin, are the bounds.
        {"lower bound", "time", {"631148400"}, date_and_time_col, {631148400}},
        {"below the lower bound", "time", {"631148399"}, real_col, {631148399}},
        {"upper bound", "time", {"7258114800"}, date_and_time_col, {7258114800}},
        {"above the upper bound", "time", {"7258114801"}, real_col, {7258114801}},
    };
    for (const cStampCase& c : cases) {
        cStoreFixture f;
        std::vector<std::string> rows;
        for (const std::string& cell : c.rows)
            rows.push_back("0.5|" + cell);
        fillStore(f.store, rows);
        f.store.cols[1].name = c.name;
        f.store.analyzeColumnTypes();
        f.store.computeStringSizesForColumn(1, false);
        EXPECT_EQ(f.store.cols[1].type, c.type) << c.what;
        std::vector<double> values = columnValues(f.store, 1);
        ASSERT_EQ(values.size(), c.values.size()) << c.what;
        for (std::size_t k = 0; k < values.size(); ++k) {
            if (std::isnan(c.values[k]))
                EXPECT_TRUE(std::isnan(values[k])) << c.what;
            else
                EXPECT_DOUBLE_EQ(values[k], c.values[k]) << c.what;
        }
    }
}

struct cDateColumnCase
{
    const char* what;
    std::vector<std::string> rows;  // column 1
    unsigned hint;                  // preset date-order hint
    std::uint32_t type;
    std::vector<double> values;  // column 1 afterwards (NaN for text)
    unsigned hintAfter;
};

// Text columns of dates become date or date-and-time columns holding time stamps; the
// layout learned there becomes the store's date-order hint. A column that turns out not
// to hold dates keeps its cells as text.
TEST(CsvParserTempDataTypes, DateColumns)
{
    cBerlinTime zone;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const cDateColumnCase cases[] = {
        {"dates", {"13.01.2020", "14.01.2020"}, 0, date_col, {1578870000, 1578956400}, 4},
        {"dates and times (summer)",
         {"2020-07-15 12:30:45", "2020-07-15 12:30:46"},
         0,
         date_and_time_col,
         {1594809045, 1594809046},
         5},
        {"milliseconds with a decimal comma",
         {"13.01.2020 12:30:45,123", "13.01.2020 12:30:45,124"},
         0,
         date_and_time_col,
         {1578915045.123, 1578915045.124},
         4},
        {"a time after a date-only cell is kept",
         {"13.01.2020", "13.01.2020 12:30:45"},
         0,
         date_and_time_col,
         {1578870000, 1578915045},
         4},
        {"ambiguous, then telling: a second pass",
         {"05.01.2020", "06.01.2020", "13.01.2020"},
         0,
         date_col,
         {1578178800, 1578265200, 1578870000},
         4},
        {"all ambiguous, the hint decides",
         {"05.01.2020", "05.01.2020"},
         3,
         date_col,
         {1588284000, 1588284000},
         3},
        {"all ambiguous without a hint: text",
         {"05.01.2020", "05.01.2020"},
         0,
         fixed_width_string_col,
         {nan, nan},
         0},
        {"a text after dates: text",
         {"13.01.2020", "14.01.2020", "n/a"},
         0,
         string_col,
         {nan, nan, nan},
         0},
    };
    for (const cDateColumnCase& c : cases) {
        cStoreFixture f;
        std::vector<std::string> rows;
        for (const std::string& cell : c.rows)
            rows.push_back("0.5|" + cell);
        fillStore(f.store, rows);
        f.store.dateOrderHint = c.hint;
        f.store.analyzeColumnTypes();
        f.store.computeStringSizesForColumn(1, false);
        EXPECT_EQ(f.store.cols[1].type, c.type) << c.what;
        EXPECT_EQ(f.store.dateOrderHint, c.hintAfter) << c.what;
        std::vector<double> values = columnValues(f.store, 1);
        ASSERT_EQ(values.size(), c.values.size()) << c.what;
        for (std::size_t k = 0; k < values.size(); ++k) {
            if (std::isnan(c.values[k]))
                EXPECT_TRUE(std::isnan(values[k])) << c.what;
            else
                EXPECT_NEAR(values[k], c.values[k], 1e-6) << c.what;
        }
        // Cells keep their texts; a text column keeps text cells.
        for (unsigned r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(f.store.getDataEntry(r, 1).text, c.rows[r]) << c.what;
        if (c.type == string_col || c.type == fixed_width_string_col) {
            for (std::int32_t kind : columnKinds(f.store, 1))
                EXPECT_EQ(kind, csvParserTempDataEntry::string_entry) << c.what;
        }
    }
}

// A date column followed by a time-of-day column merges into one date-and-time column
// (typed as such); the header comment row keeps its texts, so the names still come from it.
TEST(CsvParserTempDataTypes, DateAndTimeMerge)
{
    cBerlinTime zone;
    cStoreFixture f;
    fillStore(f.store, {"# Date|Time|Value|Status", "13.01.2020|12:30:00|1.5|on",
                        "14.07.2020|06:00:30|2.5|off"});
    f.store.analyzeColumnTypes();
    f.store.computeStringSizesForAllColumns(false);
    ASSERT_EQ(f.store.getNbOfCols(), 3u);
    EXPECT_EQ(colTypes(f.store),
              (std::vector<std::uint32_t>{date_and_time_col, real_col, string_col}));
    std::vector<double> stamps = columnValues(f.store, 0);
    ASSERT_EQ(stamps.size(), 2u);
    EXPECT_NEAR(stamps[0], 1578915000, 1e-6);                         // 2020-01-13 12:30 CET
    EXPECT_NEAR(stamps[1], localStamp(2020, 7, 14, 6, 0, 30), 1e-6);  // summer
    EXPECT_EQ(stamps[1], 1594699230);
    EXPECT_EQ(columnValues(f.store, 1), (std::vector<double>{1.5, 2.5}));
    // The column after the merged pair was analysed too.
    EXPECT_EQ(f.store.cols[2].shortestText, 2u);
    EXPECT_EQ(f.store.getDataEntry(1, 2).text, "on");
    EXPECT_TRUE(f.store.defineColNamesFromCommentRow(0));
    EXPECT_EQ(colNames(f.store), (std::vector<std::string>{"Date", "Value", "Status"}));
}

// Each merged row is the local instant of its clock time on its date, also on the nights
// the clock changes and when the times of day were stamped on such a day.
TEST(CsvParserTempDataTypes, DateAndTimeMergeOverClockChanges)
{
    cBerlinTime zone;
    struct cRow
    {
        int year, month, day, hour, minute;
        double second;
    };
    const cRow rows[] = {{2024, 3, 30, 23, 59, 59.5},  {2024, 3, 31, 0, 0, 0.5},
                         {2024, 3, 31, 1, 59, 59.5},   {2024, 3, 31, 3, 0, 0.5},
                         {2024, 10, 27, 1, 59, 59.5},  {2024, 10, 27, 3, 0, 0.5},
                         {2024, 10, 27, 23, 59, 59.5}, {2024, 10, 28, 0, 0, 0.5}};
    // The day on which the times of day were stamped: an ordinary one, and the two days
    // of the year that are an hour shorter and longer.
    const cRow stampDays[] = {
        {2024, 6, 1, 0, 0, 0}, {2024, 3, 31, 0, 0, 0}, {2024, 10, 27, 0, 0, 0}};
    for (const cRow& stampDay : stampDays) {
        SCOPED_TRACE(std::to_string(stampDay.month) + "-" + std::to_string(stampDay.day));
        cStoreFixture f;
        std::vector<std::string> texts;
        std::vector<double> expected;
        char text[128];
        for (const cRow& r : rows) {
            const double date = localStamp(r.year, r.month, r.day);
            const double time =
                localStamp(stampDay.year, stampDay.month, stampDay.day, r.hour, r.minute, r.second);
            std::snprintf(text, sizeof text, "%.17g|%.17g|1", date, time);
            texts.emplace_back(text);
            expected.push_back(localStamp(r.year, r.month, r.day, r.hour, r.minute, r.second));
        }
        fillStore(f.store, texts);
        f.store.mergeDateAndTimeColumns(localStamp(stampDay.year, stampDay.month, stampDay.day));
        ASSERT_EQ(f.store.getNbOfCols(), 2u);
        const std::vector<double> merged = columnValues(f.store, 0);
        ASSERT_EQ(merged.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(merged[i], expected[i]) << i;
    }
}

struct cRemovalCase
{
    const char* what;
    std::vector<std::string> names;
    std::vector<bool> remove;
    std::vector<std::string> namesAfter;
    std::vector<std::string> row1After;  // texts of the first data row
};

// Removed columns take their cells and names with them in every row, comment rows
// included; every name moves with its column.
TEST(CsvParserTempDataTypes, RemoveColumns)
{
    const cRemovalCase cases[] = {
        {"middle column", {"A", "B", "C"}, {false, true, false}, {"A", "C"}, {"1", "3"}},
        {"unnamed first column", {"", "B", "C"}, {true, false, false}, {"B", "C"}, {"2", "3"}},
        {"named first column, last unnamed",
         {"A", "B", ""},
         {true, false, false},
         {"B", ""},
         {"2", "3"}},
        {"nothing removed",
         {"A", "B", "C"},
         {false, false, false},
         {"A", "B", "C"},
         {"1", "2", "3"}},
    };
    for (const cRemovalCase& c : cases) {
        cStoreFixture f;
        fillStore(f.store, {"# a|b|c", "1|2|3", "4|5|6"});
        for (std::size_t k = 0; k < c.names.size(); ++k)
            f.store.cols[k].name = c.names[k];
        f.store.cols[2].flag = true;
        f.store.removeColumns(c.remove);
        EXPECT_EQ(colNames(f.store), c.namesAfter) << c.what;
        std::vector<std::string> row1;
        for (unsigned col = 0; col < f.store.getNbOfCols(); ++col)
            row1.push_back(f.store.getDataEntry(1, col).text);
        EXPECT_EQ(row1, c.row1After) << c.what;
        EXPECT_EQ(f.store.cells.size(), 3u * f.store.getNbOfCols()) << c.what;
        EXPECT_TRUE(f.store.cols.back().flag) << c.what;
    }
}

// Empty columns go (and an index column when asked and at least three stay), then the
// texts are analysed again; only real, date and time-stamp columns survive the second
// removal.
TEST(CsvParserTempDataTypes, RemoveEmptyAndStringColumns)
{
    cStoreFixture f;
    fillStore(f.store, {"0||1.5|a|2.5|(1,2)", "1||2.5|b|3.5|(1,3)", "2||3.5|a|4.5|(1,4)",
                        "3||4.5|b|5.5|(1,5)"});
    EXPECT_EQ(f.store.removeEmptyColumns(true, true), 2u);
    EXPECT_EQ(colTypes(f.store), (std::vector<std::uint32_t>{real_col, fixed_width_enumeration_col,
                                                             real_col, complex_col}));
    EXPECT_EQ(f.store.getDataEntry(0, 0).text, "1.5");

    cStoreFixture g;
    fillStore(g.store, {"0||1.5", "1||2.5"});
    // Fewer than three columns would stay: the index column is kept.
    EXPECT_EQ(g.store.removeEmptyColumns(true, false), 1u);
    EXPECT_EQ(colTypes(g.store), (std::vector<std::uint32_t>{index_col, real_col}));

    cStoreFixture h;
    fillStore(h.store, {"0|1.5|a|(1,2)|2.5", "1|2.5|b|(1,3)|3.5"});
    h.store.removeEmptyAndStringColumns();
    EXPECT_EQ(colTypes(h.store), (std::vector<std::uint32_t>{real_col, real_col}));
    EXPECT_EQ(h.store.getDataEntry(1, 1).text, "3.5");
}

}  // namespace
}  // namespace qv3::test::csv_parser_temp_data_types_test