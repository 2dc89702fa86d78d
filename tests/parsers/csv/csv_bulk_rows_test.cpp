// The CSV scanner's bulk route (rows of plain numbers read by several threads from mapped
// input into the store's row block) against the row-by-row route of the buffered input:
// long tables of numbers in every written form, broken here and there by every kind of
// row the bulk route leaves to the row-by-row route, give the same store.
#include "csv_scan_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace qv3::test::csv_bulk_rows_test
{
namespace
{

using namespace qv3::csvParser;

// A number as exports write it, mostly in forms that take the fast conversion, now and
// then in one that needs the exact one (more than 19 digits, a point halfway between two
// doubles, the ends of the double range).
std::string number(std::mt19937_64& random)
{
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    const double d = mantissa(random) * std::pow(10.0, exponent(random));
    char buffer[96];
    const unsigned draw = random() % 3000;
    const unsigned form = draw < 3 ? 4 + draw : (draw % 16 >= 4 && draw % 16 <= 6 ? 0 : draw % 16);
    switch (form) {
    case 0:
        std::snprintf(buffer, sizeof buffer, "%.6e", d);
        break;
    case 1:
        std::snprintf(buffer, sizeof buffer, "%.9E", d);
        break;
    case 2:
        std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(random() % 200000) - 100000);
        break;
    case 3: {
        static const char* const forms[] = {
            "-0", "0",   "+1.5",  "007.50",  ".5",
            "5.", "1E5", "1e+05", "-.25e-3", "0.000000000000000000000001"};
        return forms[random() % 10];
    }
    case 4:
        return "123456789012345678901.5";  // beyond 19 digits
    case 5: {
        const long double halfway = (static_cast<long double>(d) + std::nextafter(d, 1e300)) / 2;
        std::snprintf(buffer, sizeof buffer, "%.20Lg", halfway);
        break;
    }
    case 6:
        return random() % 2 ? "1e400" : "-2.5e-400";
    case 7:
        std::snprintf(buffer, sizeof buffer, "%.3f", std::fmod(d, 1e6));
        break;
    default:
        std::snprintf(buffer, sizeof buffer, "%.17g", d);
        break;
    }
    return buffer;
}

// A row that breaks the run of plain rows; the cells around it are plain numbers.
std::string brokenRow(std::mt19937_64& random, char sep, const std::string& lineEnd)
{
    const std::string s(1, sep);
    switch (random() % 17) {
    case 0:
        return "nan" + s + "1" + s + "2" + s + "3" + lineEnd;
    case 1:
        return "1" + s + "inf" + s + "2" + s + "3" + lineEnd;
    case 2:
        return "1" + s + s + "2" + s + "3" + lineEnd;  // an empty cell
    case 3:
        return "\"1.5\"" + s + "1" + s + "2" + s + "3" + lineEnd;
    case 4:
        return "1" + s + "2" + s + "abc" + s + "3" + lineEnd;
    case 5:
        return " 1" + s + "2" + s + "3" + s + "4" + lineEnd;
    case 6:
        return "1 " + s + "2" + s + "3" + s + "4" + lineEnd;
    case 7:
        return "1k" + s + "2" + s + "3" + s + "4" + lineEnd;
    case 8:
        return "1" + s + "2" + s + "3" + s + "4" + s + "5" + lineEnd;  // a cell too many
    case 9:
        return "1" + s + "2" + s + "3" + lineEnd;  // a cell short
    case 10:
        return "1" + s + "2" + s + "3" + s + "4" + s + lineEnd;  // a separator at the end
    case 11:
        return "# a note" + s + " between rows" + lineEnd;
    case 12:
        return lineEnd;  // a blank line
    case 13:
        return "1" + s + "2" + s + "3" + s + "4\r";  // a lone carriage return
    case 14:
        return "1" + s + "2" + s + "3" + s + "-" + lineEnd;
    case 15:
        return "1" + s + " 2" + s + "3" + s + "4" + lineEnd;
    default:
        return "12345678901234567890123456789" + s + "1" + s + "2" + s + "3" + lineEnd;
    }
}

struct cTableForm
{
    const char* name;
    SepT kind;
    char sep;
    bool decimalComma;
    std::string lineEnd;
    int brokenEvery;     // one broken row in about this many; 0: none
    std::string ending;  // after the last row
    bool validity;       // the tabulated reader's plausibility test on
};

std::string table(const cTableForm& form, int rows, unsigned seed)
{
    std::mt19937_64 random(seed);
    std::string text = "time" + std::string(1, form.sep) + "a" + std::string(1, form.sep) + "b" +
                       std::string(1, form.sep) + "c" + form.lineEnd;
    for (int r = 0; r < rows; ++r) {
        if (form.brokenEvery != 0 && static_cast<int>(random() % form.brokenEvery) == 0) {
            text += brokenRow(random, form.sep, form.lineEnd);
            continue;
        }
        for (int c = 0; c < 4; ++c) {
            std::string cell = number(random);
            if (form.decimalComma)
                std::replace(cell.begin(), cell.end(), '.', ',');
            text += cell;
            text += c < 3 ? std::string(1, form.sep) : form.lineEnd;
        }
    }
    if (!form.ending.empty()) {
        // The last line end replaced by the ending.
        text.resize(text.size() - form.lineEnd.size());
        text += form.ending;
    }
    return text;
}

TEST(CsvScanner, BulkRowsReadAsRowByRow)
{
    const std::string zeros(7, '\0');
    const cTableForm forms[] = {
        {"comma, broken rows", comma_separator, ',', false, "\n", 300, "\n", true},
        {"comma, clean", comma_separator, ',', false, "\n", 0, "\n", false},
        {"semicolon, decimal comma", semicolon_separator, ';', true, "\n", 400, "\n", true},
        {"tab", tab_separator, '\t', false, "\n", 500, "\n", false},
        {"tab, space or comma, decimal comma", tab_space_or_comma_decimal_comma_separator, '\t',
         true, "\n", 500, "\n", false},
        {"CRLF, no last line end", comma_separator, ',', false, "\r\n", 600, "", false},
        {"zero bytes at the end", semicolon_separator, ';', false, "\n", 700, "\n" + zeros, false},
        {"often broken", comma_separator, ',', false, "\n", 7, "\n", true},
    };
    for (const cTableForm& form : forms) {
        SCOPED_TRACE(form.name);
        const std::string text = table(form, 30000, 7);
        cScanSettings settings;
        settings.kind = form.kind;
        settings.comment = '#';
        settings.units = true;
        settings.complex = true;
        if (form.validity)
            settings.validityLines = 20;
        // Small windows and parts, so that a table crosses many of both.
        settings.bulk.minimum = 4096;
        settings.bulk.window = 96 << 10;
        settings.bulk.part = 8 << 10;
        settings.bulk.threads = 5;
        const cScanResult bulk = scanMapped(text, settings);
        const cScanResult rowByRow = scanBuffered(text, settings);
        EXPECT_EQ(bulk.code, rowByRow.code);
        EXPECT_EQ(bulk.rows, rowByRow.rows);
        EXPECT_EQ(bulk.cols, rowByRow.cols);
        EXPECT_TRUE(bulk.cells == rowByRow.cells);
        EXPECT_TRUE(bulk.texts == rowByRow.texts);
        EXPECT_EQ(bulk.counts, rowByRow.counts);
        EXPECT_EQ(bulk.comments, rowByRow.comments);
        EXPECT_EQ(bulk.decimalCommaSeen, rowByRow.decimalCommaSeen);
        // The route was taken: most rows are held by their source (runs of about seven
        // rows are left to the row-by-row route).
        EXPECT_GT(bulk.rows, 29000u);
        if (form.brokenEvery == 0 || form.brokenEvery > 100) {
            EXPECT_GT(bulk.blockRows - bulk.blockRowsAsCells, 25000u);
        }
        EXPECT_EQ(rowByRow.blockRows, 0u);
    }
}

// A zero byte inside a row late in the table ends the scan there (partly parsed).
TEST(CsvScanner, BulkRowsZeroByteInARow)
{
    const cTableForm form = {"comma", comma_separator, ',', false, "\n", 0, "\n", false};
    std::string text = table(form, 30000, 5);
    const std::size_t at = text.find('\n', text.size() * 5 / 6);
    text.insert(at, std::string("1,2") + '\0' + ",3,4\n");
    cScanSettings settings;
    settings.kind = comma_separator;
    settings.bulk = {4096, 96 << 10, 8 << 10, 3};
    const cScanResult bulk = scanMapped(text, settings);
    const cScanResult rowByRow = scanBuffered(text, settings);
    EXPECT_EQ(bulk.code, returnCode::partly_parsed);
    EXPECT_EQ(bulk.code, rowByRow.code);
    EXPECT_TRUE(bulk.cells == rowByRow.cells);
    EXPECT_EQ(bulk.counts, rowByRow.counts);
}

// A table too short for the bulk route, and the default settings on a table of a few
// megabytes, read alike too.
TEST(CsvScanner, BulkRowsDefaultSettings)
{
    const cTableForm form = {"comma", comma_separator, ',', false, "\n", 5000, "\n", true};
    for (int rows : {10, 120000}) {
        const std::string text = table(form, rows, 3);
        cScanSettings settings;
        settings.comment = '#';
        settings.validityLines = 20;
        const cScanResult bulk = scanMapped(text, settings);
        const cScanResult rowByRow = scanBuffered(text, settings);
        EXPECT_EQ(bulk.code, rowByRow.code);
        EXPECT_TRUE(bulk.cells == rowByRow.cells);
        EXPECT_TRUE(bulk.texts == rowByRow.texts);
        EXPECT_EQ(bulk.counts, rowByRow.counts);
        EXPECT_EQ(bulk.blockRows != 0, rows > 10);
    }
}

}  // namespace
}  // namespace qv3::test::csv_bulk_rows_test