// HTML table reader: the program's own export layout, bare fragments, column counts from
// "cols", cell texts with entities and 8-bit bytes, and the failures with their codes.
#include "csv_scan_support.h"

#include "parsers/csv/html_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv3::test::html_parser_test
{
namespace
{

struct cHtmlResult
{
    returnCode code;
    unsigned cols;
    unsigned rows;
    std::string cells;
};

cHtmlResult readHtml(const std::string& text)
{
    cQvLogger logger;
    cHtmlParser reader(logger);
    cHtmlResult result;
    result.code = reader.parseHtmlString(text);
    result.cols = reader.getTempData().getNbOfCols();
    result.rows = reader.getTempData().getRowCounter();
    result.cells = dumpCells(reader.getTempData());
    return result;
}

std::string table(const std::string& rows, const std::string& attributes = "")
{
    return "<table" + attributes + ">" + rows + "</table>";
}

const char* const exportedDocument =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\n"
    "<HTML>\n<HEAD>\n"
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">\n"
    "<META NAME=\"Generator\" CONTENT=\"table export\">\n"
    "<TITLE></TITLE>\n</HEAD>\n<BODY>\n"
    "<TABLE COLS=2 BORDER=1>\n<TBODY>\n"
    "<TR>\n<TD>time</TD>\n<TD>v(out)</TD>\n</TR>\n"
    "<TR>\n<TD>0</TD>\n<TD>1,5</TD>\n</TR>\n"
    "<TR>\n<TD>1</TD>\n<TD></TD>\n</TR>\n"
    "</TBODY>\n</TABLE>\n</BODY>\n</HTML>\n";

struct cHtmlCase
{
    const char* name;
    std::string text;
    cHtmlResult expected;
};

TEST(HtmlParser, Tables)
{
    const std::string twoByTwo = "<tr><td>1</td><td>2</td></tr>\n<tr><td>3</td><td>4</td></tr>\n";
    const std::vector<cHtmlCase> cases = {
        {"own_export", exportedDocument, {returnCode::ok, 2, 3, "'time'|'v(out)'\n0|1.5\n1|~"}},
        {"bare_fragment", table(twoByTwo), {returnCode::ok, 2, 2, "1|2\n3|4"}},
        {"single_row_fixes_no_columns",
         table("<tr><td>1</td><td>2</td></tr>"),
         {returnCode::ok, 0, 1, "1|2"}},
        {"cols_pads_and_cuts",
         table("<tr><td>1</td><td>2</td></tr>"
               "<tr><td>1</td><td>2</td><td>3</td><td>4</td></tr>"
               "<tr><td>5</td></tr>",
               " cols=\"3\""),
         {returnCode::ok, 3, 3, "1|2|~\n1|2|3\n5|~|~"}},
        {"cells_before_first_row_dropped_with_cols",
         table("<td>0</td><tr><td>1</td></tr>", " cols=1"),
         {returnCode::ok, 1, 1, "1"}},
        {"cols_beyond_text_ignored",
         table(twoByTwo, " cols=1000000"),
         {returnCode::ok, 2, 2, "1|2\n3|4"}},
        {"cell_kinds",
         table("<tr><td> 1,5 </td><td>(1 2)</td><td>-</td><td>NaN</td><td>word</td><td></td></tr>"
               "<tr><td>1</td><td>2</td><td>3</td><td>4</td><td>5</td><td>6</td></tr>"),
         {returnCode::ok, 6, 2, "1.5|(1,2)|nan|nan|'word'|~\n1|2|3|4|5|6"}},
        {"entities",
         table("<tr><td>a &amp; b</td><td>&lt;x&gt;</td><td>&nbsp;</td><td>&#181;A</td>"
               "<td>&#x41;&#66;</td><td>&unknown; &amp</td></tr><tr><td>1</td></tr>"),
         {returnCode::ok, 6, 2, "'a & b'|'<x>'|~|'?A'|'AB'|'&unknown; &amp'\n1|~|~|~|~|~"}},
        {"eight_bit_bytes",
         table("<tr><td>\xC2\xB5"
               "A</td><td>M\xC3\xBCller</td><td>M\xFCller</td>"
               "<td>a\x01"
               "b</td></tr><tr><td>1</td></tr>"),
         {returnCode::ok, 4, 2, "'?A'|'Muller'|'Muller'|'ab'\n1|~|~|~"}},
        {"quoted_cell_text",
         table("<tr><td>\"a<b\"</td></tr><tr><td>'c'</td></tr>"),
         {returnCode::ok, 1, 2, "'a<b'\n'c'"}},
        {"bold_number",
         table("<tr><td><b>12</b></td></tr><tr><td>3</td></tr>"),
         {returnCode::ok, 1, 2, "12\n3"}},
        {"self_closed_break_at_cell_end",
         table("<tr><td>1<br/></td></tr><tr><td>2</td></tr>"),
         {returnCode::ok, 1, 2, "1\n2"}},
        {"two_tables_first_read",
         table(twoByTwo) + table("<tr><td>9</td></tr><tr><td>9</td></tr>"),
         {returnCode::ok, 2, 2, "1|2\n3|4"}},
        {"comment_first_is_bare_table",
         "<!-- note -->" + table(twoByTwo),
         {returnCode::ok, 2, 2, "1|2\n3|4"}},
        {"not_html", "just text\n", {returnCode::failed, 0, 0, ""}},
        {"break_then_text_fails",
         table("<tr><td>1<br/>2</td></tr>"),
         {returnCode::failed, 0, 0, "1"}},
        {"break_without_slash_fails",
         table("<tr><td>1<br></td></tr>"),
         {returnCode::failed, 0, 0, "1"}},
        {"header_cell_text_fails",
         table("<tr><th>t</th></tr>" + twoByTwo),
         {returnCode::failed, 0, 0, ""}},
        {"caption_text_fails",
         table("<caption>c</caption>" + twoByTwo),
         {returnCode::failed, 0, 0, ""}},
        {"mismatched_closing_tag_fails",
         table("<tr><td>1</td></td></tr>"),
         {returnCode::failed, 0, 0, "1"}},
        {"unterminated_table_fails", "<table><tr><td>1</td></tr>", {returnCode::failed, 0, 0, "1"}},
        {"document_header_cell_text",
         "<html><body>" + table("<tr><th>t</th></tr>") + "</body></html>",
         {returnCode::file_format_recognized, 0, 0, ""}},
        {"document_without_body",
         "<html><head></head></html>",
         {returnCode::file_format_recognized, 0, 0, ""}},
        {"document_unclosed_link",
         "<html><head><link rel=x></head><body>" + table(twoByTwo) + "</body></html>",
         {returnCode::file_format_recognized, 0, 0, ""}},
        {"xml_declaration_and_doctype",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE html>\n<html><body>" + table(twoByTwo) +
             "</body></html>",
         {returnCode::ok, 2, 2, "1|2\n3|4"}},
    };
    for (const cHtmlCase& c : cases) {
        SCOPED_TRACE(c.name);
        cHtmlResult got = readHtml(c.text);
        EXPECT_EQ(got.code, c.expected.code);
        EXPECT_EQ(got.cols, c.expected.cols);
        EXPECT_EQ(got.rows, c.expected.rows);
        EXPECT_EQ(got.cells, c.expected.cells);
    }
}

// A cell's trimmed text stays with its real value.
TEST(HtmlParser, RealCellKeepsItsText)
{
    cQvLogger logger;
    cHtmlParser reader(logger);
    ASSERT_EQ(reader.parseHtmlString(table("<tr><td> 2,5 </td></tr><tr><td>1</td></tr>")),
              returnCode::ok);
    cCsvParserTempDataEntry cell = reader.getTempData().getDataEntry(0, 0);
    EXPECT_EQ(cell.kind, csvParserTempDataEntry::real_entry);
    EXPECT_EQ(cell.real, 2.5);
    EXPECT_EQ(cell.text, "2,5");
}

// Attributes: names lowered, values real, string or empty, in the order written.
TEST(HtmlParser, TagAttributes)
{
    cQvLogger logger;
    cHtmlParser reader(logger);
    cParserBaseStringIteratorHandler handler;
    handler.copyStringData("<TD Cols=3 Width='40%' nowrap class=\"\" cols=7>");
    cParserBaseStringIterator it = handler.begin();
    ASSERT_TRUE(reader.parseTag(it, handler.end()));
    const htmlParser::cTag& tag = reader.getTag();
    EXPECT_EQ(tag.name, "td");
    EXPECT_FALSE(tag.flagClosing);
    EXPECT_EQ(tag.getFirstAttributeName(), "cols");
    EXPECT_EQ(tag.getAttributeName(2), "nowrap");
    EXPECT_EQ(tag.getAttributeName(5), "");
    EXPECT_EQ(tag.getAttributeDoubleValue("cols"), 3.0);
    EXPECT_TRUE(std::isnan(tag.getAttributeDoubleValue("width")));
    EXPECT_TRUE(std::isnan(tag.getAttributeDoubleValue("Cols")));
    EXPECT_EQ(tag.attributes[1].second.text, "40%");
    EXPECT_EQ(tag.attributes[3].second.kind, csvParserTempDataEntry::empty_entry);
    EXPECT_FALSE(cHtmlParser::checkTagMustBeClosed("meta"));
    EXPECT_TRUE(cHtmlParser::checkTagMustBeClosed("link"));
}

// Files: a missing one gives file_not_found, an empty one failed, a document ok.
TEST(HtmlParser, Files)
{
    cQvLogger logger;
    cHtmlParser reader(logger);
    EXPECT_EQ(reader.parseHtmlFile(::testing::TempDir() + "qv_no_such_table.html"),
              returnCode::file_not_found);
    cTempFile empty("");
    EXPECT_EQ(reader.parseHtmlFile(empty.path()), returnCode::failed);
    cTempFile document(exportedDocument);
    reader.clear();
    EXPECT_EQ(reader.parseHtmlFile(document.path()), returnCode::ok);
    EXPECT_EQ(reader.getTempData().getRowCounter(), 3u);
}

}  // namespace
}  // namespace qv3::test::html_parser_test