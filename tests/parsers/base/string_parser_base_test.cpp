// The scanner over one string held by the caller.
#include "parsers/base/string_parser_base.h"

#include <gtest/gtest.h>

namespace qv3::test::string_parser_base_test
{
namespace
{

// Words and numbers in turn, then nothing at the end.
TEST(StringParserBase, WordsThenNumbers)
{
    const std::string text = "  abc 1.5";
    cStringParserBase scanner(text);
    std::string word;
    double value = 0;
    scanner.skipWhiteSpace();
    ASSERT_TRUE(scanner.parseString(word));
    EXPECT_EQ(word, "abc");
    scanner.skipWhiteSpace();
    ASSERT_TRUE(scanner.parseDoubleNoUnits(value, false));
    EXPECT_EQ(value, 1.5);
    EXPECT_TRUE(scanner.checkIsAtEnd());
    EXPECT_FALSE(scanner.parseString(word));
}

// Lower-cased words, single-quoted strings, reals with suffixes; failures restore.
TEST(StringParserBase, MembersAndFailures)
{
    const std::string quoted = "'a b'";
    cStringParserBase single(quoted);
    std::string out;
    ASSERT_TRUE(single.parseStringInSingleQuotes(out));
    EXPECT_EQ(out, "a b");

    const std::string upper = "ABC";
    cStringParserBase lower(upper);
    ASSERT_TRUE(lower.parseStringLowerCase(out));
    EXPECT_EQ(out, "abc");

    const std::string scaled = "2.2u rest";
    cStringParserBase units(scaled);
    double value = 0;
    ASSERT_TRUE(units.parseDoubleWithUnits(value, false));
    EXPECT_EQ(value, 2.2e-6);
    EXPECT_EQ(units.position().position(), 4u);
    EXPECT_FALSE(units.parseDoubleNoUnits(value, false));
    EXPECT_EQ(units.position().position(), 4u);
}

// An empty string is at the end from the start.
TEST(StringParserBase, EmptyString)
{
    const std::string empty;
    cStringParserBase scanner(empty);
    std::string out = "x";
    EXPECT_TRUE(scanner.checkIsAtEnd());
    EXPECT_FALSE(scanner.parseString(out));
    EXPECT_FALSE(scanner.parseStringLowerCase(out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(scanner.parseStringInSingleQuotes(out));
    scanner.skipWhiteSpace();
    EXPECT_EQ(scanner.position().position(), 0u);
}

}  // namespace
}  // namespace qv3::test::string_parser_base_test