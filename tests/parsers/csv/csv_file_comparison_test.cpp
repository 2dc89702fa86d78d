// CSV file comparison: the tolerance of numbers, texts and quotes, line structure, blank
// lines and line-end styles, trailing lines and missing files.
#include "../base/scanner_input.h"

#include "parsers/csv/csv_file_comparison.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv3::test::csv_file_comparison_test
{
namespace
{

unsigned compareTexts(const std::string& a, const std::string& b)
{
    cTempFile first(a);
    cTempFile second(b);
    cCsvFileComparison comparison;
    return comparison.compareFiles(first.path(), second.path());
}

TEST(CsvFileComparison, Cases)
{
    struct cCase
    {
        const char* name;
        std::string a;
        std::string b;
        returnCode expected;
    };
    const returnCode same = returnCode::ok;
    const returnCode differ = returnCode::failed;
    const std::vector<cCase> cases = {
        {"absolute_tolerance", "1.0\n", "1.00000000001\n", same},
        {"relative_tolerance", "1e6\n", "1000000.0001\n", same},
        {"beyond_tolerance", "1e6\n", "1000000.01\n", differ},
        {"zero_against_tiny", "0\n", "1e-11\n", same},
        {"zero_against_small", "0\n", "1e-9\n", differ},
        {"quoted_comma", "\"a,b\",1\n", "\"a,b\",1\n", same},
        {"quoted_differs", "\"a,b\",1\n", "\"a,c\",1\n", differ},
        {"text", "time,v(out)\n", "time,v(out)\n", same},
        {"text_case", "time\n", "Time\n", differ},
        {"empty_fields", "1,,2,\n", "1,,2,\n", same},
        {"empty_against_value", "1,,2\n", "1,0,2\n", differ},
        {"utf8_text",
         "\xC2\xB5"
         "A,1\n",
         "\xC2\xB5"
         "A,1\n",
         same},
        {"blank_lines", "1,2\n\n\n3,4\n", "1,2\n3,4\n\n", same},
        {"extra_empty_lines", "1,2\n\n\n", "1,2\n", same},
        {"extra_line", "1,2\n3,4\n", "1,2\n", differ},
        {"extra_line_in_second", "1,2\n", "1,2\n3,4\n", differ},
        {"crlf_against_lf", "1,2\r\n3,4\r\n", "1,2\n3,4\n", same},
        {"line_break_against_comma", "1,2\n3,4\n", "1,2,3,4\n", differ},
        {"more_fields_in_second", "1,2\n", "1,2,3\n", differ},
        {"infinite_equal", "1e400,inf\n", "2e400,inf\n", same},
        {"infinite_signs", "1e400\n", "-1e400\n", differ},
        {"nan_text", "nan\n", "nan\n", same},
        {"number_against_text", "1\n", "one\n", differ},
        {"signs", "+1.5,-2\n", "1.5,-2.0\n", same},
        {"both_empty", "", "\n\n", same},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compareTexts(c.a, c.b), static_cast<unsigned>(c.expected));
        EXPECT_EQ(compareTexts(c.b, c.a), static_cast<unsigned>(c.expected));
    }
}

TEST(CsvFileComparison, MissingFile)
{
    cTempFile first("1\n");
    cCsvFileComparison comparison;
    const std::string missing = ::testing::TempDir() + "qv_no_such_table.csv";
    EXPECT_EQ(comparison.compareFiles(first.path(), missing),
              static_cast<unsigned>(returnCode::file_not_found));
    EXPECT_EQ(comparison.compareFiles(missing, first.path()),
              static_cast<unsigned>(returnCode::file_not_found));
}

// Files larger than the read blocks are compared in step, to the last line.
TEST(CsvFileComparison, LargeFiles)
{
    std::string a, b;
    for (int i = 0; i < 50000; ++i) {
        a += std::to_string(i) + "," + std::to_string(i * 0.5) + "\n";
        b += std::to_string(i) + ".0," + std::to_string(i * 0.5) + "\r\n";
    }
    EXPECT_EQ(compareTexts(a, b), static_cast<unsigned>(returnCode::ok));
    b.back() = '\n';
    b += "49999,1\n";
    EXPECT_EQ(compareTexts(a, b), static_cast<unsigned>(returnCode::failed));
}

}  // namespace
}  // namespace qv3::test::csv_file_comparison_test