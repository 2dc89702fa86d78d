#include "base/text/regular_expression_pattern_match.h"

#include <gtest/gtest.h>

#include <string>

namespace regular_expression_pattern_match_test
{

using qv3::cRegularExpressionPatternMatch;

// The whole text must match, and an empty match never counts.
TEST(RegularExpressionPatternMatch, MatchesTheWholeText)
{
    struct cCase
    {
        std::string text;
        std::string pattern;
        bool matches;
    };
    const cCase cases[] = {
        {"ab", "ab", true},
        {"xab", "ab", false},
        {"abx", "ab", false},
        {"", "a*", false},
        {"aaa", "a*", true},
        {"v(out)", "v\\(.*\\)", true},
        // An alternative that covers only a prefix must not hide one covering all.
        {"ab", "a|ab", true},
        {"abc", "(a|ab)c", true},
        {std::string("a\0b", 3), "a.b", true},
        {std::string("a\0b", 3), "a", false},
    };
    const cRegularExpressionPatternMatch matcher;
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(matcher.checkMatches(c.text, c.pattern), c.matches);
    }
}

// A pattern that does not compile gives false and one console line, once per pattern.
TEST(RegularExpressionPatternMatch, BadPatternPrintsOneLine)
{
    const cRegularExpressionPatternMatch matcher;
    testing::internal::CaptureStdout();
    const bool first = matcher.checkMatches(std::string("a"), std::string("("));
    const bool second = matcher.checkMatches(std::string("b"), std::string("("));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(printed.rfind("PCRE2 compilation failed at offset 1: ", 0), 0u) << printed;
    EXPECT_EQ(printed.find('\n'), printed.size() - 1) << printed;
}

// One object keeps a pattern compiled across texts and switches when it changes;
// copies start fresh and still match.
TEST(RegularExpressionPatternMatch, ReusesAndReplacesTheCompiledPattern)
{
    cRegularExpressionPatternMatch matcher;
    const char* names[] = {"i(r1)", "v(out)", "i(r22)", "i(x"};
    const bool expected[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(matcher.checkMatches(names[i], "i\\(r[0-9]+\\)"), expected[i]);
    EXPECT_TRUE(matcher.checkMatches("v(out)", "v\\(.*\\)"));
    const cRegularExpressionPatternMatch copy(matcher);
    EXPECT_TRUE(copy.checkMatches("i(r1)", "i\\(r[0-9]+\\)"));
    cRegularExpressionPatternMatch assigned;
    assigned = matcher;
    EXPECT_FALSE(assigned.checkMatches("x", "y"));
    EXPECT_FALSE(matcher.checkMatches(nullptr, "a"));
    EXPECT_FALSE(matcher.checkMatches("a", nullptr));
}

// Catastrophic backtracking ends at the match limit with a negative answer; huge subjects
// and patterns are answered, and a backtracking match inside the limit still succeeds.
TEST(RegularExpressionPatternMatch, HostileInputEndsAtTheLimit)
{
    const cRegularExpressionPatternMatch matcher;
    const std::string run30(30, 'a');
    EXPECT_FALSE(matcher.checkMatches(run30 + "!", "(a+)+$"));
    EXPECT_FALSE(matcher.checkMatches(std::string(10000, 'a') + "!", "(a+)+$"));
    EXPECT_FALSE(matcher.checkMatches(std::string(10000, 'a') + "!", "(a|aa)*b"));
    EXPECT_TRUE(matcher.checkMatches(run30 + "b", "(a+)+b"));
    // Deep nesting of a long subject stays within the depth limit or fails cleanly.
    EXPECT_TRUE(matcher.checkMatches(std::string(10000, 'a'), "(a)*"));

    // PCRE2 refuses a pattern beyond its compiled size: no match and one console line.
    const std::string hugePattern(100000, 'x');
    testing::internal::CaptureStdout();
    EXPECT_FALSE(matcher.checkMatches(hugePattern, hugePattern));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.rfind("PCRE2 compilation failed at offset ", 0), 0u) << printed;
    const std::string longPattern(10000, 'x');
    EXPECT_TRUE(matcher.checkMatches(longPattern, longPattern));
    EXPECT_FALSE(matcher.checkMatches(longPattern + "y", longPattern));
    std::string alternatives;
    for (int i = 0; i < 5000; ++i)
        alternatives += "ab|";
    alternatives += "(a+)+$";
    EXPECT_FALSE(matcher.checkMatches(run30 + "!", alternatives));
}

}  // namespace regular_expression_pattern_match_test
