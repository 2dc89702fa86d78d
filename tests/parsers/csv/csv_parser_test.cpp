// CSV scanner: one table of cases run through the mapped-file and buffered-file scanners
// and the facade's string form, the automatic separator choice, and the settings.
#include "csv_scan_support.h"

#include "parsers/csv/csv_parser_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace qv3::test::csv_parser_test
{
namespace
{

using namespace qv3::csvParser;

struct cCsvCase
{
    const char* name;
    std::string text;
    cScanSettings settings;
    returnCode code;
    unsigned cols;
    unsigned rows;
    std::string cells;
    std::string comments = "";
    bool xyce = false;
};

cScanSettings kindOf(SepT kind)
{
    cScanSettings s;
    s.kind = kind;
    return s;
}
cScanSettings withComment(SepT kind, char c = '#')
{
    cScanSettings s = kindOf(kind);
    s.comment = c;
    return s;
}
cScanSettings withUnits(SepT kind)
{
    cScanSettings s = kindOf(kind);
    s.units = true;
    return s;
}
cScanSettings withComplex(SepT kind)
{
    cScanSettings s = kindOf(kind);
    s.complex = true;
    return s;
}
cScanSettings withValidity(SepT kind, unsigned lines)
{
    cScanSettings s = kindOf(kind);
    s.complex = true;
    s.validityLines = lines;
    return s;
}

std::string repeat(const std::string& line, unsigned n)
{
    std::string out;
    for (unsigned i = 0; i < n; ++i)
        out += line;
    return out;
}

// Rows with a real, a complex or a text cell in turn in their first column, as many of
// each as asked, then `rest` rows of reals.
std::string mixedRows(unsigned reals, unsigned complexes, unsigned texts, unsigned rest)
{
    return repeat("1,2\n", reals) + repeat("(1 2),2\n", complexes) + repeat("x,2\n", texts) +
           repeat("1,2\n", rest);
}

const returnCode ok = returnCode::ok;
const returnCode failed = returnCode::failed;
const returnCode partly = returnCode::partly_parsed;

const std::vector<cCsvCase>& csvCases()
{
    static const std::vector<cCsvCase> cases = {
        // ---- kinds and blanks ----
        {"comma", "1,2,3\n4,5,6\n", kindOf(comma_separator), ok, 3, 2, "1|2|3\n4|5|6"},
        {"comma_blanks_skipped", " 1 ,\t2\n3,4\n", kindOf(comma_separator), ok, 2, 2, "1|2\n3|4"},
        {"tab", "1\t2\n3\t4\n", kindOf(tab_separator), ok, 2, 2, "1|2\n3|4"},
        {"space_two_blanks_empty_cell", "1  2\n3  4\n", kindOf(space_separator), ok, 3, 2,
         "1|~|2\n3|~|4"},
        {"multiple_space", "1  2\n  3 4\n", kindOf(multiple_space_separator), ok, 2, 2, "1|2\n3|4"},
        {"multiple_space_tab_ends_run", "1 \t2 3\n4 5 6\n", kindOf(multiple_space_separator), ok, 3,
         2, "'1'|2|3\n4|5|6"},
        {"tab_or_space_each_blank", "1\t 2\n3 4\n", kindOf(tab_or_space_separator), ok, 3, 2,
         "1|~|2\n3|4|~"},
        {"tab_or_multiple_space", "1\t 2\n3 4\n", kindOf(tab_or_multiple_space_separator), ok, 2, 2,
         "1|2\n3|4"},
        {"tab_space_or_comma", "1 , 2\n3,4\n5\t6\n", kindOf(tab_space_or_comma_separator), ok, 2, 3,
         "1|2\n3|4\n5|6"},
        {"tab_space_or_comma_two_commas", "1,,2\n", kindOf(tab_space_or_comma_separator), ok, 3, 1,
         "1|~|2"},
        {"tab_space_or_comma_decimal_comma", "1,5 2,5\n",
         kindOf(tab_space_or_comma_decimal_comma_separator), ok, 2, 1, "1.5|2.5"},
        {"semicolon_decimal_comma", "1,5;2,5\n", kindOf(semicolon_separator), ok, 2, 1, "1.5|2.5"},
        {"comma_no_decimal_comma", "1,5;2,5\n", kindOf(comma_separator), ok, 3, 1, "1|'5;2'|5"},
        {"colon", "1:2\n3:4\n", kindOf(colon_separator), ok, 2, 2, "1|2\n3|4"},
        {"inf_and_nan", "inf,-inf,nan\n", kindOf(comma_separator), ok, 3, 1, "inf|-inf|nan"},
        // ---- numbers read in place and where that stops ----
        {"number_forms", "+5,-.5e1,5.,0.000,-0,007\n", kindOf(comma_separator), ok, 6, 1,
         "5|-5|5|0|-0|7"},
        {"numbers_beyond_the_fast_conversion",
         "12345678901234567890123,1e-400,1e400,4.9e-324,9007199254740993,0.1e+0005\n",
         kindOf(comma_separator), ok, 6, 1,
         "1.2345678901234568e+22|0|inf|5e-324|9007199254740992|10000"},
        {"number_then_letter_is_text", "1e,1.5x,2e+,3\n", kindOf(comma_separator), ok, 4, 1,
         "'1e'|'1.5x'|'2e+'|3"},
        {"number_then_blank", "1 ,2\t,3 \n4,5,6\n", kindOf(comma_separator), ok, 3, 2,
         "1|2|3\n4|5|6"},
        {"text_between_numbers", "1,x,2\n3,,4\n", kindOf(comma_separator), ok, 3, 2,
         "1|'x'|2\n3|~|4"},
        {"row_wider_than_the_table", "1,2\n3,4,5,6\n7,8\n", kindOf(comma_separator), ok, 2, 3,
         "1|2\n3|4\n7|8"},
        {"decimal_comma_numbers", "1,5;-2,25e1;3\n", kindOf(semicolon_separator), ok, 3, 1,
         "1.5|-22.5|3"},
        {"suffix_after_number_with_units", "1.5k,2m,3,4meg\n", withUnits(comma_separator), ok, 4, 1,
         "1500|0.002|3|4e+06"},
        // ---- quotes ----
        {"quoted_text_with_separator", "a,\"b,c\",d\n1,2,3\n", kindOf(comma_separator), ok, 3, 2,
         "'a'|'b,c'|'d'\n1|2|3"},
        {"quoted_decimal_comma", "\"3,25\",1\n", kindOf(comma_separator), ok, 2, 1, "3.25|1"},
        {"single_quoted_number", "'1.5',2\n", kindOf(comma_separator), ok, 2, 1, "1.5|2"},
        {"quoted_number_blank_before_quote", "\"1.5 \",2\n", kindOf(comma_separator), ok, 2, 1,
         "1.5|2"},
        {"quoted_number_then_text_fails", "\"1\"x,2\n", kindOf(comma_separator), failed, 0, 0, ""},
        {"rfc_doubled_quote", "\"say \"\"hi\"\"\",1\n", kindOf(comma_separator), ok, 2, 1,
         "'say \"hi\"'|1"},
        {"rfc_line_break_in_cell", "\"two\r\nlines\",1\r\n\"x\",2\r\n", kindOf(comma_separator), ok,
         2, 2, "'two\r\nlines'|1\n'x'|2"},
        {"rfc_empty_quoted", "\"\",1\n", kindOf(comma_separator), ok, 2, 1, "~|1"},
        {"rfc_unclosed_quote_runs_to_end", "1,\"a\nb\n", kindOf(comma_separator), ok, 2, 1,
         "1|'a\nb'"},
        // ---- complex cells ----
        {"complex", "(1,2),3\n", withComplex(comma_separator), ok, 2, 1, "(1,2)|3"},
        {"complex_off", "(1,2),3\n", kindOf(comma_separator), ok, 3, 1, "'(1'|'2)'|3"},
        {"complex_decimal_commas", "(1,5 2,5);1\n", withComplex(semicolon_separator), ok, 2, 1,
         "(1.5,2.5)|1"},
        {"complex_blank_after_comma", "(1, 2),3\n", withComplex(comma_separator), ok, 3, 1,
         "'(1'|'2)'|3"},
        // ---- suffixes ----
        {"suffixes", "1.5k,1meg,3m,2a,2.5V\n", withUnits(comma_separator), ok, 5, 1,
         "1500|1e+06|0.003|2e-18|2.5"},
        {"suffixes_off", "1.5k,2\n", kindOf(comma_separator), ok, 2, 1, "'1.5k'|2"},
        // ---- Xyce ----
        {"xyce_end_comma", "1,2\n3,4\nEnd of Xyce(TM) Simulation\n", kindOf(comma_separator), ok, 2,
         2, "1|2\n3|4", "", true},
        {"xyce_end_space", "1 2\n3 4\nEnd of Xyce(TM) Simulation\n", kindOf(space_separator), ok, 2,
         2, "1|2\n3|4", "", true},
        {"xyce_marker_alone_is_text", "1,2\nEnd of Xyce(TM),5\n", kindOf(comma_separator), ok, 2, 2,
         "1|2\n'End of Xyce(TM)'|5"},
        // ---- comment rows ----
        {"comment_row_space", "# t  v\n1 2 3\n", withComment(space_separator), ok, 3, 2,
         "~|'t'|'v'\n1|2|3", "0: t  v"},
        {"comment_row_between", "1,2\n#note\n3,4\n", withComment(comma_separator), ok, 2, 3,
         "1|2\n'note'|~\n3|4", "1:note"},
        {"comment_char_not_set", "#x,1\n2,3\n", kindOf(comma_separator), ok, 2, 2, "'#x'|1\n2|3"},
        // ---- empty lines and cells ----
        {"empty_lines", "1,2\n\n\r\n3,4\n", kindOf(comma_separator), ok, 2, 2, "1|2\n3|4"},
        {"empty_cells_at_line_ends", ",1,2\n3,4,\n", kindOf(comma_separator), ok, 3, 2,
         "~|1|2\n3|4|~"},
        {"no_final_line_end", "1,2\n3,4", kindOf(comma_separator), ok, 2, 2, "1|2\n3|4"},
        {"separator_at_end_of_input", "1,2,\n3,4,", kindOf(comma_separator), ok, 3, 2,
         "1|2|~\n3|4|~"},
        // ---- foreign headers and blank input ----
        {"xml_declaration", "\n  <?XML version=\"1.0\"?>\n<a/>\n", kindOf(comma_separator), failed,
         0, 0, ""},
        {"html", "<HTML><body>\n1,2\n", kindOf(comma_separator), failed, 0, 0, ""},
        {"doctype", "<!DOCTYPE html>\n1,2\n", kindOf(comma_separator), failed, 0, 0, ""},
        {"matlab", "% MATLAB M-file converted by x\n1,2\n", kindOf(comma_separator), failed, 0, 0,
         ""},
        {"labview", "LabVIEW Measurement\t\n1,2\n", kindOf(comma_separator), failed, 0, 0, ""},
        {"hsim", "SYNOPSYS Inc. header\nHSim binary\n1 2\n", kindOf(space_separator), failed, 0, 0,
         ""},
        {"synopsys_without_hsim", "synopsys inc\nother\n1,2\n", kindOf(comma_separator), ok, 2, 3,
         "'synopsys inc'|~\n'other'|~\n1|2"},
        {"empty", "", kindOf(comma_separator), failed, 0, 0, ""},
        {"blank", " \t\r\n\n", kindOf(comma_separator), failed, 0, 0, ""},
        // ---- partial success ----
        {"late_bad_byte_partly", repeat("1,2\n", 10) + "x\x01y\n", kindOf(comma_separator), partly,
         2, 10, repeat("1|2\n", 10) + "~"},
        {"early_bad_byte_fails", "x\x01y\n" + repeat("1,2\n", 10), kindOf(comma_separator), failed,
         0, 0, ""},
        {"zero_bytes_fill_the_end", std::string("1,2\n3,4\n\0\0\0", 11), kindOf(comma_separator),
         ok, 2, 2, "1|2\n3|4"},
        {"zero_byte_after_cell", std::string("1,2\n3,4\0\0", 9), kindOf(comma_separator), ok, 2, 2,
         "1|2\n3|4"},
        {"zero_byte_then_text_partly", std::string("1,2\n3,4\n5,6\n7,8\n\0x\n", 19),
         kindOf(comma_separator), partly, 2, 4, "1|2\n3|4\n5|6\n7|8\n~"},
        {"zero_byte_then_text_early", std::string("1,2\n\0x\n", 7), kindOf(comma_separator), failed,
         0, 0, ""},
        // ---- transliteration ----
        {"utf8_and_latin1",
         "\xC2\xB5"
         "A,caf\xE9,1\n",
         kindOf(comma_separator), ok, 3, 1, "'?A'|'cafe'|1"},
        {"ellipsis", "a\x85,1\n", kindOf(comma_separator), ok, 2, 1, "'a_'|1"},
        {"mostly_latin1_refused", "\xE9t\xE9,1\n1,2\n", kindOf(comma_separator), failed, 0, 0, ""},
        // ---- validity test ----
        {"validity_tested_at_interval", mixedRows(1, 7, 6, 6) + repeat("1,2\n", 5),
         withValidity(comma_separator, 20), partly, 2, 20, "*"},
        {"validity_final_test", mixedRows(4, 3, 3, 0), withValidity(comma_separator, 20), failed, 2,
         10, "*"},
        {"validity_final_test_passes", mixedRows(10, 0, 0, 0), withValidity(comma_separator, 20),
         ok, 2, 10, repeat("1|2\n", 9) + "1|2"},
    };
    return cases;
}

void expectResult(const cScanResult& got, const cCsvCase& c, const char* input)
{
    SCOPED_TRACE(std::string(c.name) + " through " + input);
    EXPECT_EQ(got.code, c.code);
    EXPECT_EQ(got.cols, c.cols);
    EXPECT_EQ(got.rows, c.rows);
    if (c.cells != "*") {
        EXPECT_EQ(got.cells, c.cells);
    }
    EXPECT_EQ(got.comments, c.comments);
    EXPECT_EQ(got.xyce, c.xyce);
}

// Every case gives the same table through the three inputs.
TEST(CsvScanner, CasesOverEveryInput)
{
    for (const cCsvCase& c : csvCases()) {
        expectResult(scanMapped(c.text, c.settings), c, "mapped");
        expectResult(scanBuffered(c.text, c.settings), c, "buffered");
        expectResult(scanString(c.text, c.settings), c, "string");
    }
}

// Numbers in cells, as exports write them, read as the double nearest to their text
// (std::from_chars as the reference): short and long forms, 18 to 20 digits near the
// point halfway between two doubles, decimal commas; through every input, so that many
// numbers also cross the buffered input's window ends.
TEST(CsvScanner, NumbersMatchTheNearestDouble)
{
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-40, 40);
    const char* formats[] = {"%.17g", "%.6e", "%.9e", "%.3f", "%.15g", "%.19Lg", "%.20Lg"};
    for (bool decimalComma : {false, true}) {
        std::string text;
        std::string expected;
        for (int i = 0; i < 6000; ++i) {
            double d = mantissa(random) * std::pow(10.0, exponent(random));
            char buffer[80];
            int n;
            if (i % 7 >= 5) {
                long double halfway = (static_cast<long double>(d) + std::nextafter(d, 1e300)) / 2;
                n = std::snprintf(buffer, sizeof buffer, formats[i % 7], halfway);
            } else {
                n = std::snprintf(buffer, sizeof buffer, formats[i % 7], d);
            }
            double reference = 0;
            std::from_chars(buffer, buffer + n, reference);
            if (decimalComma)
                std::replace(buffer, buffer + n, '.', ',');
            text.append(buffer, static_cast<std::size_t>(n));
            text += i % 10 == 9 ? '\n' : (decimalComma ? ';' : ',');
            expected += realText(reference);
            if (i != 5999)
                expected += i % 10 == 9 ? '\n' : '|';
        }
        cScanSettings settings = kindOf(decimalComma ? semicolon_separator : comma_separator);
        for (const cScanResult& got : {scanMapped(text, settings), scanBuffered(text, settings),
                                       scanString(text, settings)}) {
            EXPECT_EQ(got.code, ok);
            EXPECT_EQ(got.rows, 600u);
            EXPECT_TRUE(got.cells == expected) << "decimal comma " << decimalComma;
        }
    }
}

// A decimal comma read in a number is reported after the pass.
TEST(CsvScanner, DecimalCommaSeen)
{
    EXPECT_TRUE(scanMapped("1,5;2,5\n", kindOf(semicolon_separator)).decimalCommaSeen);
    EXPECT_TRUE(scanBuffered("1,5;2,5\n", kindOf(semicolon_separator)).decimalCommaSeen);
    EXPECT_FALSE(scanMapped("1.5;2.5\n", kindOf(semicolon_separator)).decimalCommaSeen);
}

struct cAutomaticCase
{
    const char* name;
    std::string text;
    returnCode code;
    SepT kind;
    std::string cells;
};

// The automatic choice on typical inputs: the kind chosen and the table read with it.
TEST(CsvScanner, AutomaticSeparatorChoice)
{
    const std::vector<cAutomaticCase> cases = {
        {"commas", "1,2,3\n4,5,6\n", returnCode::ok, comma_separator, "1|2|3\n4|5|6"},
        {"single_tabs", "1\t2\t3\n4\t5\t6\n", returnCode::ok, tab_or_multiple_space_separator,
         "1|2|3\n4|5|6"},
        {"semicolons_decimal_commas", "1,5;2,5;3,5\n4,5;5,5;6,5\n", returnCode::ok,
         semicolon_separator, "1.5|2.5|3.5\n4.5|5.5|6.5"},
        {"single_blanks", "1 2 3\n4 5 6\n", returnCode::ok, space_separator, "1|2|3\n4|5|6"},
        {"blank_runs", "1  2 3\n4 5    6\n7   8 9\n", returnCode::ok, multiple_space_separator,
         "1|2|3\n4|5|6\n7|8|9"},
        {"no_column", "abc\ndef\n", returnCode::failed, automatic_separator, ""},
        {"one_column_keeps_comma", "1\n2\n3\n", returnCode::ok, comma_separator, "1\n2\n3"},
        {"header_then_semicolons", "time;value\n0;1,5\n1;2,5\n", returnCode::ok,
         semicolon_separator, "'time'|'value'\n0|1.5\n1|2.5"},
    };
    for (const cAutomaticCase& c : cases) {
        SCOPED_TRACE(c.name);
        cScanSettings settings;
        cScanResult mapped = scanMapped(c.text, settings);
        cScanResult buffered = scanBuffered(c.text, settings);
        cScanResult string = scanString(c.text, settings);
        EXPECT_EQ(mapped.code, c.code);
        EXPECT_EQ(mapped.kind, c.kind);
        EXPECT_EQ(mapped.cells, c.cells);
        EXPECT_EQ(buffered.kind, mapped.kind);
        EXPECT_EQ(buffered.cells, mapped.cells);
        EXPECT_EQ(string.code, mapped.code);
        EXPECT_EQ(string.cells, mapped.cells);
    }
}

// Several leading comment lines widen the probe; the row that met the line limit gets no
// extra cell, so the column count comes from the data.
TEST(CsvScanner, LeadingCommentLinesDoNotWidenTheTable)
{
    std::string text = repeat("# note\n", 9) + repeat("1 2 3\n", 5);
    cScanSettings settings = withComment(automatic_separator);
    for (const cScanResult& r :
         {scanMapped(text, settings), scanBuffered(text, settings), scanString(text, settings)}) {
        EXPECT_EQ(r.code, returnCode::ok);
        EXPECT_EQ(r.cols, 3u);
        EXPECT_EQ(r.rows, 14u);
    }
}

// The separator settings of csvParser::cBase: separators, skipped blanks and the decimal
// comma of each kind.
TEST(CsvScanner, SeparatorKinds)
{
    struct cKind
    {
        SepT kind;
        const char* separators;  // of "\t ,;:|"
        const char* blanks;      // of "\t "
        bool decimalComma;
        const char* text;
    };
    const cKind kinds[] = {
        {automatic_separator, "", "", true, "Automatic"},
        {comma_separator, ",", "\t ", false, "Comma"},
        {tab_separator, "\t", " ", true, "Tab"},
        {space_separator, " ", "\t", true, "Space"},
        {multiple_space_separator, " ", "\t ", true, "Multiple Space"},
        {semicolon_separator, ";", "\t ", true, "Semicolon"},
        {colon_separator, ":", "\t ", true, "Colon"},
        {tab_or_space_separator, "\t ", "", true, "Tab or Space"},
        {tab_or_multiple_space_separator, "\t ", "\t ", true, "Tab or Multiple Space"},
        {other_separator, ",", "\t ", true, "Other"},
        {tab_space_or_comma_separator, "\t ,", "\t ", false, "Tab, Space or Comma"},
        {tab_space_or_comma_decimal_comma_separator, "\t ,", "", true, "Tab, Space or Comma"},
    };
    cQvLogger logger;
    cCsvParserTempData store(logger);
    cBase base(store);
    for (const cKind& k : kinds) {
        SCOPED_TRACE(k.text);
        base.setSeparator(k.kind);
        std::string separators, blanks;
        for (char c : std::string("\t ,;:|"))
            if (base.checkIsSeparator(c))
                separators.push_back(c);
        for (char c : std::string("\t "))
            if (base.checkIsSkippedBlank(c))
                blanks.push_back(c);
        EXPECT_EQ(separators, k.separators);
        EXPECT_EQ(blanks, k.blanks);
        EXPECT_EQ(base.getFlagDecimalCommaAllowed(), k.decimalComma);
        EXPECT_EQ(cCsvParser::getSeparatorTypeAsString(k.kind), k.text);
    }
    EXPECT_EQ(cCsvParser::getSeparatorTypeAsString(static_cast<SepT>(12)), "");

    // A character gives its kind; any other becomes the other separator, which ends a
    // cell whatever the kind.
    base.setSeparator(';');
    EXPECT_EQ(base.getSeparatorType(), semicolon_separator);
    base.setSeparator(',');
    EXPECT_FALSE(base.getFlagDecimalCommaAllowed());
    base.setSeparator('|');
    EXPECT_EQ(base.getSeparatorType(), other_separator);
    EXPECT_TRUE(base.checkIsSeparator('|'));
    EXPECT_FALSE(base.checkIsSeparator(','));
    base.setSeparator(tab_separator);
    EXPECT_TRUE(base.checkIsSeparator('|'));
    base.clear();
    EXPECT_EQ(base.getOtherSeparator(), ',');
    EXPECT_FALSE(base.getFlagSeparatorDefined());

    std::vector<std::string> texts = {"stale"};
    cCsvParser::getSeparatorTypeStringVector(texts);
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts.front(), "Automatic");
    EXPECT_EQ(texts.back(), "Tab or Multiple Space");
}

// An other separator set by character survives the probe passes of a scan.
TEST(CsvScanner, OtherSeparatorCharacter)
{
    cTempFile file("1|2|3\n4|5|6\n");
    cParserBaseMappedIteratorHandler handler;
    ASSERT_EQ(handler.openFile(file.path()), returnCode::ok);
    cQvLogger logger;
    cCsvParserTempData store(logger);
    cMappedParser parser(store);
    parser.setSeparator('|');
    EXPECT_EQ(parser.parseCsvFile(handler), returnCode::ok);
    EXPECT_EQ(dumpCells(store), "1|2|3\n4|5|6");
}

// The buffered scanner lets go of the rows it has read: a table of several megabytes
// is scanned with a small window.
TEST(CsvScanner, BufferedInputKeepsASmallWindow)
{
    std::string text = "time,value\n";
    for (int i = 0; i < 200000; ++i)
        text += std::to_string(i) + "," + std::to_string(i * 0.25) + "\n";
    cTempFile file(text);
    cParserBaseFileIteratorHandler handler;
    ASSERT_EQ(handler.openBinaryFile(file.path(), 0), returnCode::ok);
    cQvLogger logger;
    cCsvParserTempData store(logger);
    cFileParser parser(store);
    parser.setSeparator(comma_separator);
    EXPECT_EQ(parser.parseCsvFile(handler), returnCode::ok);
    EXPECT_EQ(store.getRowCounter(), 200001u);
    EXPECT_EQ(store.getDataEntry(200000, 1).real, 199999 * 0.25);
    EXPECT_LT(handler.storageSize(), 1u << 20);
}

// A mapped table of many megabytes gives its scanned pages back as the scan and the text
// analysis go on: every cell text still reads as written (from the file again).
TEST(CsvScanner, MappedInputReleasedBehindTheScan)
{
    std::string text = "time,name,value\n";
    const int rows = 400000;
    for (int i = 0; i < rows; ++i)
        text += std::to_string(i) + ",n" + std::to_string(i % 977) + "," +
                std::to_string(i * 0.25) + "\n";
    ASSERT_GT(text.size(), 8u << 20);
    cTempFile file(text);
    cQvLogger logger;
    cCsvParser parser(logger);
    parser.setSeparator(comma_separator);
    ASSERT_EQ(parser.parseCsvFile(file.path()), returnCode::ok);
    cCsvParserTempData& store = parser.getTempData();
    store.computeStringSizesForColumn(1, true);
    store.releaseTextsBefore(store.getNbOfRows() - 1, true);
    ASSERT_EQ(store.getRowCounter(), rows + 1u);
    for (int i : {0, 1, 200000, rows - 1}) {
        SCOPED_TRACE(i);
        const cCsvParserTempDataEntry name = store.getDataEntry(i + 1, 1);
        EXPECT_EQ(name.text, "n" + std::to_string(i % 977));
        const cCsvParserTempDataEntry value = store.getDataEntry(i + 1, 2);
        EXPECT_EQ(value.text, std::to_string(i * 0.25));
        EXPECT_EQ(value.real, i * 0.25);
    }
}

// A file that cannot be opened fails and leaves an empty store.
TEST(CsvScanner, MissingFile)
{
    cScanResult r = scanFileThroughFacade(::testing::TempDir() + "qv_no_such_table.csv", {});
    EXPECT_EQ(r.code, returnCode::failed);
    EXPECT_EQ(r.cells, "");
}

// In a Xyce table (the reader presets the flag) a cell in braces is one text.
TEST(CsvScanner, XyceBraces)
{
    cQvLogger logger;
    cCsvParser parser(logger);
    parser.setSeparator(comma_separator);
    parser.getTempData().flagXyce = true;
    ASSERT_EQ(parser.parseCsvString("{a,b},1\n{c},2\n"), returnCode::ok);
    EXPECT_EQ(dumpCells(parser.getTempData()), "'a,b'|1\n'c'|2");
}

// A second parse with one facade replaces the first table (whose texts pointed into the
// first input).
TEST(CsvScanner, FacadeReused)
{
    cQvLogger logger;
    cCsvParser parser(logger);
    parser.setSeparator(comma_separator);
    ASSERT_EQ(parser.parseCsvString("a,1\nb,2\n"), returnCode::ok);
    EXPECT_EQ(dumpCells(parser.getTempData()), "'a'|1\n'b'|2");
    cTempFile file("c,3\n");
    ASSERT_EQ(parser.parseCsvFile(file.path()), returnCode::ok);
    EXPECT_EQ(dumpCells(parser.getTempData()), "'c'|3");
}

}  // namespace
}  // namespace qv3::test::csv_parser_test