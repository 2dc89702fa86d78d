// Export of what a grid shows, byte for byte, without a display: separated text with its
// quoting and decimal commas, the HTML table and document, transposed grids, the columns
// and rows it takes (selection, range, suppression, filters, collapsed expanders), grids it
// refuses and failing streams; and the search of the find dialog over the displayed rows.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "gui/widgets/tree_grid/tree_grid_export.h"
#include "gui/widgets/tree_grid/tree_grid_find_dialog.h"
#include "gui/widgets/tree_grid/tree_grid_row_filtering.h"
#include "row_ordering_fixture.h"

namespace tree_grid_export_test
{

namespace
{

using qvTreeGridTest::cRowOrderingTest;
constexpr double noMin = treeGridExport::noLowerLimit;
constexpr double noMax = treeGridExport::noUpperLimit;

class TreeGridExport : public cRowOrderingTest
{
protected:
    void loadLabelled(const std::vector<std::string>& labels,
                      const std::vector<std::vector<std::string>>& rows,
                      const std::vector<treeGridVirtual::data_type>& types)
    {
        load(rows, types);
        model.columnLabels = labels;
    }
    wxTreeGridExport exporter() { return wxTreeGridExport(model, *geometry); }
    // The bytes written, or "refused" when the export answered false.
    std::string write(TreeGridExportFormatType format, const std::string& separator = ",",
                      bool decimalComma = false, bool selectedOnly = false,
                      bool honourExpanders = false, double xMin = noMin, double xMax = noMax)
    {
        std::ostringstream out;
        const bool written = exporter().exportColumns(out, selectedOnly, honourExpanders, format,
                                                      decimalComma, separator, "\"", xMin, xMax);
        return written ? out.str() : "refused:" + out.str();
    }
    std::string text(const std::string& separator = ",", bool decimalComma = false)
    {
        return write(treeGridExport::export_text_table, separator, decimalComma);
    }
};

const std::vector<treeGridVirtual::data_type> textAndNumber = {treeGridVirtual::data_text,
                                                               treeGridVirtual::data_number};

struct TextCase
{
    const char* what;
    std::string separator;
    bool decimalComma;
    std::string expected;
};

// Text cells are quoted for a blank, the separator, the quote or a line break, with quotes
// doubled; numbers are written as they are, with the decimal comma when asked ("," then
// being ";"); "-" is an empty field; labels are always quoted.
TEST_F(TreeGridExport, SeparatedText)
{
    loadLabelled({"Name", "V"}, {{"a b", "1.5"}, {"x", "-"}}, textAndNumber);
    EXPECT_EQ(text(), "\"Name\",\"V\"\n\"a b\",1.5\nx,\n");

    loadLabelled({"Say \"hi\"", "N"},
                 {{"a,b", "1.5"}, {"q\"x", "2"}, {"l1\nl2", "-"}, {"file.txt", "1,000.5"}},
                 textAndNumber);
    const std::vector<TextCase> cases = {
        {"comma", ",", false,
         "\"Say "
         "\"\"hi\"\"\",\"N\"\n\"a,b\",1.5\n\"q\"\"x\",2\n\"l1\nl2\",\nfile.txt,\"1,000.5\"\n"},
        {"decimal comma", ",", true,
         "\"Say \"\"hi\"\"\";\"N\"\na,b;1,5\n\"q\"\"x\";2\n\"l1\nl2\";\nfile.txt;1:000,5\n"},
        {"tab", "\t", false,
         "\"Say \"\"hi\"\"\"\t\"N\"\na,b\t1.5\n\"q\"\"x\"\t2\n\"l1\nl2\"\t\nfile.txt\t1,000.5\n"},
        {"no separator", "", false,
         "\"Say \"\"hi\"\"\"\"N\"\n\"a,b\"1.5\n\"q\"\"x\"2\n\"l1\nl2\"\n\"file.txt\"1,000.5\n"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(text(c.separator, c.decimalComma), c.expected) << c.what;
    }
}

// Cells of the other types are text cells in separated text and their texts in HTML; a
// grid without any label writes no label row.
TEST_F(TreeGridExport, OtherTypesAndNoLabels)
{
    loadLabelled({"", "", ""}, {{"1", "on", "my file"}, {"0", "off", "b"}},
                 {treeGridVirtual::data_bool, treeGridVirtual::data_enumeration,
                  treeGridVirtual::data_existing_file});
    EXPECT_EQ(text(), "1,on,\"my file\"\n0,off,b\n");
    EXPECT_EQ(write(treeGridExport::export_html_table),
              "<TABLE COLS=3 BORDER=1>\n<TBODY>\n"
              "<TR>\n<TD>1</TD>\n<TD>on</TD>\n<TD>my file</TD>\n</TR>\n\n"
              "<TR>\n<TD>0</TD>\n<TD>off</TD>\n<TD>b</TD>\n</TR>\n\n"
              "</TBODY>\n</TABLE>\n");
    // A column whose type is per cell takes each cell's type.
    loadLabelled({"P"}, {{"1.5"}, {"a.b"}}, {treeGridVirtual::data_per_cell});
    model.cellTypes[{0, 0}] = treeGridVirtual::data_number;
    model.cellTypes[{0, 1}] = treeGridVirtual::data_text;
    EXPECT_EQ(text(",", true), "\"P\"\n1,5\na.b\n");
}

// The table alone (4) and the whole document (3); entities for &, <, > and "; the decimal
// comma for number cells only.
TEST_F(TreeGridExport, Html)
{
    loadLabelled({"A&B", "V"}, {{"<x>", "1.5"}, {"file.txt", "-"}}, textAndNumber);
    const std::string table = "<TABLE COLS=2 BORDER=1>\n<TBODY>\n"
                              "<TR>\n<TD>A&amp;B</TD>\n<TD>V</TD>\n</TR>\n"
                              "<TR>\n<TD>&lt;x&gt;</TD>\n<TD>1,5</TD>\n</TR>\n\n"
                              "<TR>\n<TD>file.txt</TD>\n<TD></TD>\n</TR>\n\n"
                              "</TBODY>\n</TABLE>\n";
    EXPECT_EQ(write(treeGridExport::export_html_table, ",", true), table);
    EXPECT_EQ(write(treeGridExport::export_html_document, ",", true),
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\n<HTML>\n<HEAD>\n"
              "<META HTTP-EQUIV=\"CONTENT-TYPE\" CONTENT=\"text/html; charset=utf-8\">\n"
              "<TITLE></TITLE>\n<META NAME=\"GENERATOR\" CONTENT=\"Ostrel LumzoWave\">\n"
              "</HEAD>\n<BODY>\n" +
                  table + "</BODY>\n</HTML>\n");
    model.columnLabels[0] = "Say \"so\"";
    EXPECT_NE(write(treeGridExport::export_html_table).find("<TD>Say &quot;so&quot;</TD>"),
              std::string::npos);
}

// Transposed, one line per column; the label row (row labels) starts with an empty cell.
TEST_F(TreeGridExport, Transposed)
{
    loadLabelled({"Name", "V"}, {{"a b", "1.5"}, {"x", "-"}}, textAndNumber);
    geometry->rowsAndColsInverted = true;
    EXPECT_EQ(text(), "\"Name\",\"a b\",x\n\"V\",1.5,\n");
    model.rowLabels = {"r0", "r1"};
    EXPECT_EQ(text(), ",\"r0\",\"r1\"\n\"Name\",\"a b\",x\n\"V\",1.5,\n");
    EXPECT_EQ(write(treeGridExport::export_html_table),
              "<TABLE COLS=2 BORDER=1>\n<TBODY>\n"
              "<TR>\n<TD></TD>\n<TD>r0</TD>\n<TD>r1</TD>\n</TR>\n"
              "<TR>\n<TD>Name</TD>\n<TD>a b</TD>\n<TD>x</TD>\n</TR>\n"
              "<TR>\n<TD>V</TD>\n<TD>1.5</TD>\n<TD></TD>\n</TR>\n"
              "</TBODY>\n</TABLE>\n");
}

// The shown or the selected columns in display order; one hidden column refuses the
// export and writes nothing; a failing stream answers false.
TEST_F(TreeGridExport, ColumnsAndRefusals)
{
    loadLabelled({"A", "B", "C"}, {{"a", "b", "c"}}, {});
    display({2, 0, 1});
    EXPECT_EQ(text(), "\"C\",\"A\",\"B\"\nc,a,b\n");
    geometry->setTotalColIsSelected(0, true);
    geometry->setTotalColIsSelected(2, true);
    EXPECT_EQ(write(treeGridExport::export_text_table, ",", false, true), "\"C\",\"A\"\nc,a\n");

    display({2, 0});
    EXPECT_EQ(text(), "refused:");
    EXPECT_EQ(write(treeGridExport::export_html_document), "refused:");

    display({0, 1, 2});
    std::ostringstream failed;
    failed.setstate(std::ios::badbit);
    EXPECT_FALSE(exporter().exportColumns(failed, false, false, treeGridExport::export_text_table,
                                          false, ",", "\"", noMin, noMax));
}

// A range on the first shown number column keeps the rows within it (NaN too); a reversed
// range is the same range; no range reads no number.
TEST_F(TreeGridExport, RangeOfTheFirstColumn)
{
    loadLabelled({"", ""}, {{"1", "a"}, {"7", "b"}, {"x", "c"}, {"3", "d"}, {"5", "e"}, {"0", "f"}},
                 {treeGridVirtual::data_number, treeGridVirtual::data_text});
    const std::string inside = "1,a\nx,c\n3,d\n5,e\n";
    EXPECT_EQ(write(treeGridExport::export_text_table, ",", false, false, false, 5, 1), inside);
    EXPECT_EQ(write(treeGridExport::export_text_table, ",", false, false, false, 1, 5), inside);
    model.clearCalls();
    EXPECT_EQ(text(), "1,a\n7,b\nx,c\n3,d\n5,e\n0,f\n");
    EXPECT_EQ(model.countOf("treeGridVirtualGetDoubleValue"), 0u);
    EXPECT_EQ(model.countOf("treeGridVirtualGetValue"), 12u);
    // Only a number column takes a range.
    display({1, 0});
    EXPECT_EQ(write(treeGridExport::export_text_table, ",", false, false, false, 1, 5),
              "a,1\nb,7\nc,x\nd,3\ne,5\nf,0\n");
}

// Rows 2 and 5 suppressed and row 3 filtered: the others, in display order; with
// honourExpanders a collapsed block goes with its own row.
TEST_F(TreeGridExport, RowsTheDisplayKeeps)
{
    loadLabelled({""}, {{"0"}, {"1"}, {"2"}, {"3"}, {"4"}, {"5"}}, {});
    geometry->filteringEnabled = true;
    model.filterColumns.insert(0);
    geometry->setDataRowIsSelected(2, true);
    geometry->setDataRowIsSelected(5, true);
    wxTreeGridRowFiltering filtering(model, *geometry);
    filtering.suppressSelectedRows();
    descending(0);
    ordering().sort();
    ASSERT_TRUE(filtering.addFilterRule(0, qv3::cQvString("3")));
    EXPECT_EQ(text(), "4\n1\n0\n");

    loadLabelled({"", ""}, {{"a", "1"}, {"a", "2"}, {"b", "3"}, {"c", "4"}, {"c", "5"}}, {});
    model.usesExpanders = true;
    model.defaultExpanded = true;
    geometry->automaticExpanders = true;
    ordering().createExpanders();
    ASSERT_EQ(geometry->getNumberOfExpanders(), 2u);
    geometry->expander(0).expanded = false;
    EXPECT_EQ(write(treeGridExport::export_text_table, ",", false, false, true), "b,3\nc,4\nc,5\n");
    EXPECT_EQ(text(), "a,1\na,2\nb,3\nc,4\nc,5\n");
}

struct FindCase
{
    const char* what;
    unsigned current;
    std::string text;
    bool caseSensitive;
    bool forward;
    int found;  // position, -1 none
};

// The search runs over the unsuppressed rows that pass the filters, from the position
// after the current one round to the current one; from the top it starts at the first.
TEST_F(TreeGridExport, FindSearchesTheDisplayedRows)
{
    load({{"Alpha"}, {"beta"}, {"alpha"}, {"gamma"}, {"Beta"}, {"delta"}});
    geometry->filteringEnabled = true;
    model.filterColumns.insert(0);
    geometry->setDataRowIsSelected(5, true);
    wxTreeGridRowFiltering filtering(model, *geometry);
    filtering.suppressSelectedRows();  // "delta" suppressed
    ASSERT_TRUE(filtering.addFilterRule(0, qv3::cQvString("gamma")));
    const std::vector<FindCase> cases = {
        {"next", 0, "alp", false, true, 2},
        {"wraps to the first", 2, "alp", false, true, 0},
        {"current last", 0, "alpha", true, true, 2},
        {"current itself", 2, "alpha", true, true, 2},
        {"previous", 4, "beta", false, false, 1},
        {"previous wraps", 1, "beta", false, false, 4},
        {"case", 0, "Beta", true, true, 4},
        {"from the top", treeGridFindDialog::fromTop, "alp", false, true, 0},
        {"from the bottom", treeGridFindDialog::fromTop, "alp", false, false, 2},
        {"filtered", 0, "gam", false, true, -1},
        {"suppressed", 0, "del", true, true, -1},
        {"empty text", 0, "", false, true, -1},
    };
    for (const FindCase& c : cases) {
        unsigned position = 99;
        const bool found = treeGridFindDialog::findRow(model, *geometry, 0, c.current, c.text,
                                                       c.caseSensitive, c.forward, position);
        EXPECT_EQ(found ? static_cast<int>(position) : -1, c.found) << c.what;
    }
}

}  // namespace

}  // namespace tree_grid_export_test
