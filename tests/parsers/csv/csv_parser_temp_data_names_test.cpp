// Column names from the leading comment rows or the first data row, and enumeration
// levels of text columns.
#include "csv_test_support.h"

namespace qv3::test::csv_parser_temp_data_names_test
{
namespace
{

using namespace csvParserTempData;

struct cCommentNamesCase
{
    const char* what;
    std::vector<std::string> rows;
    unsigned count;
    unsigned index;
    bool defined;
    std::vector<std::string> names;
};

// The leading comment row naming the most columns wins (the first of equals); a wide
// row names every column; ruler cells are refused while the others still name theirs.
TEST(CsvParserTempDataNames, NamesFromCommentRows)
{
    const cCommentNamesCase cases[] = {
        {"second row names more", {"# x||", "# a| b |c", "1|2|3"}, 3, 1, true, {"a", "b", "c"}},
        {"first of equals", {"# a|b|", "# c||d", "1|2|3"}, 2, 0, true, {"a", "b", ""}},
        {"a gap ends the leading rows",
         {"# a||", "1|2|3", "# a|b|c", "4|5|6"},
         1,
         0,
         true,
         {"a", "", ""}},
        {"a wide row names every column", {"# a|b|c|d", "1|2|3"}, 3, 0, true, {"a", "b", "c"}},
        {"ruler cells are refused", {"# t|----|v", "1|2|3"}, 2, 0, false, {"t", "", "v"}},
        {"whole numbers name columns", {"# 1|2.5|x", "1|2|3"}, 2, 0, false, {"1", "", "x"}},
        {"no comment rows", {"1|2|3"}, 0, 0, false, {"", "", ""}},
    };
    for (const cCommentNamesCase& c : cases) {
        cStoreFixture f;
        fillStore(f.store, c.rows);
        unsigned index = 99;
        EXPECT_EQ(f.store.getNumberOfColNamesFromFirstCommentRow(index), c.count) << c.what;
        EXPECT_EQ(index, c.index) << c.what;
        EXPECT_EQ(f.store.defineColNamesFromFirstCommentRow(), c.defined) << c.what;
        EXPECT_EQ(colNames(f.store), c.names) << c.what;
    }
}

// Only rows 0 to 20 of a long run of leading comment rows are looked at; names already
// given are kept.
TEST(CsvParserTempDataNames, CommentRowLimitsAndExistingNames)
{
    cStoreFixture f;
    std::vector<std::string> rows(21, "# a||");
    rows.push_back("# a|b|c");
    rows.push_back("1|2|3");
    fillStore(f.store, rows);
    unsigned index = 99;
    EXPECT_EQ(f.store.getNumberOfColNamesFromFirstCommentRow(index), 1u);
    EXPECT_EQ(index, 0u);

    f.store.cols[0].name = "kept";
    EXPECT_TRUE(f.store.defineColNamesFromCommentRow(21));
    EXPECT_EQ(colNames(f.store), (std::vector<std::string>{"kept", "b", "c"}));
    EXPECT_FALSE(f.store.defineColNamesFromCommentRow(23));
}

struct cFirstRowCase
{
    const char* what;
    std::vector<std::string> rows;
    unsigned count;
    bool force;
    bool defined;
    std::vector<std::string> names;
    std::vector<unsigned> commentRows;
};

// The first data row names columns when it holds no number; forced, a whole number's
// text names its column too. The row becomes a header row after the leading comments.
TEST(CsvParserTempDataNames, NamesFromFirstDataRow)
{
    const cFirstRowCase cases[] = {
        {"texts", {"# c", "t|v|", "1|2|3"}, 2, false, true, {"t", "v", ""}, {0, 1}},
        {"a whole number, forced", {"t|5|w", "1|2|3"}, 0, true, true, {"t", "5", "w"}, {0}},
        {"a whole number, not forced", {"t|5|w", "1|2|3"}, 0, false, true, {"t", "5", "w"}, {0}},
        {"a fraction, not forced", {"t|2.5|w", "1|2|3"}, 0, false, false, {"", "", ""}, {}},
        {"a fraction, forced", {"t|2.5|w", "1|2|3"}, 0, true, false, {"t", "", "w"}, {}},
        {"trimmed", {"' t |v\t|w", "1|2|3"}, 3, false, true, {"t", "v", "w"}, {0}},
    };
    for (const cFirstRowCase& c : cases) {
        cStoreFixture f;
        fillStore(f.store, c.rows);
        EXPECT_EQ(f.store.getNumberOfColNamesFromFirstNonCommentRow(), c.count) << c.what;
        EXPECT_EQ(f.store.defineColNamesFromFirstNonCommentRow(c.force), c.defined) << c.what;
        EXPECT_EQ(colNames(f.store), c.names) << c.what;
        EXPECT_EQ(commentRows(f.store), c.commentRows) << c.what;
    }
    // Columns already named are not looked at.
    cStoreFixture f;
    fillStore(f.store, {"t|v", "1|2"});
    f.store.cols[1].name = "given";
    EXPECT_EQ(f.store.getNumberOfColNamesFromFirstNonCommentRow(), 1u);
}

// The taken header row is a comment row for the analysis that follows.
TEST(CsvParserTempDataNames, HeaderRowIsSkippedAfterwards)
{
    cStoreFixture f;
    fillStore(f.store, {"time|value", "0|1.5", "1|2.5"});
    ASSERT_TRUE(f.store.defineColNamesFromFirstNonCommentRow(false));
    f.store.analyzeColumnTypes();
    EXPECT_EQ(colTypes(f.store), (std::vector<std::uint32_t>{real_col, real_col}));
    EXPECT_EQ(f.store.cols[0].fillRatio, 1);
}

// Levels: texts are looked up exactly, then in lower case; empty and unknown texts get
// 255; the run count counts the changes of level.
TEST(CsvParserTempDataNames, EnumerationLevels)
{
    cStoreFixture f;
    fillStore(f.store, {"# x|state", "1.5|low", "2.5|Mid", "3.5|", "4.5|high", "5.5|HIGH",
                        "6.5|other", "7.5|mid"});
    f.store.generateEnumDataType(1, {"low", "mid", "high", "mid"});
    std::vector<double> levels;
    for (unsigned r = 1; r < f.store.getNbOfRows(); ++r) {
        cCsvParserTempDataEntry cell = f.store.getDataEntry(r, 1);
        EXPECT_EQ(cell.kind, csvParserTempDataEntry::real_entry);
        levels.push_back(cell.real);
    }
    EXPECT_EQ(levels, (std::vector<double>{0, 1, 255, 2, 2, 255, 1}));
    EXPECT_EQ(f.store.getDataEntry(2, 1).text, "Mid");
    EXPECT_EQ(f.store.getDataEntry(0, 1).kind, csvParserTempDataEntry::string_entry);
    // Changes: low, Mid, "", high, other, mid (HIGH repeats high) -> 6 plus one.
    EXPECT_EQ(f.store.cols[1].runCount, 7u);

    // The empty text as a level of its own; one run counts 2.
    cStoreFixture g;
    fillStore(g.store, {"1|", "2|"});
    g.store.generateEnumDataType(1, {"a", ""});
    EXPECT_EQ(g.store.getDataEntry(0, 1).real, 1);
    EXPECT_EQ(g.store.cols[1].runCount, 2u);
    g.store.generateEnumDataType(5, {"a"});  // out of range: nothing
}

// Moving a text to the levels: once, in order, keeping an existing entry.
TEST(CsvParserTempDataNames, EnumMap)
{
    cStoreFixture f;
    std::set<std::string> remaining{"a", "b", "c"};
    std::map<std::string, unsigned> levelOf{{"b", 7}};
    std::vector<std::string> levels;
    unsigned counter = 0;
    for (const char* text : {"c", "b", "c", "x"})
        f.store.generateEnumMap(text, counter, remaining, levelOf, levels);
    EXPECT_EQ(levels, (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(counter, 2u);
    EXPECT_EQ(remaining, (std::set<std::string>{"a"}));
    EXPECT_EQ(levelOf, (std::map<std::string, unsigned>{{"b", 7}, {"c", 0}}));
}

}  // namespace
}  // namespace qv3::test::csv_parser_temp_data_names_test