#include "base/text/wild_card_pattern_match.h"

#include <gtest/gtest.h>

namespace wild_card_pattern_match_test
{

using qv3::cWildCardPatternMatch;

// Wildcard matching: anchored, '?' one byte, '*' without going back, case exact.
TEST(WildCardPatternMatch, MatchesByTheFixedRules)
{
    struct cCase
    {
        const char* text;
        const char* pattern;
        bool matches;
    };
    const cCase cases[] = {
        {"abc", "abc", true},     {"abc", "ab", false},
        {"ab", "abc", false},     {"abc", "A*", false},
        {"abc", "a*", true},      {"a", "a*", true},
        {"", "*", true},          {"anything", "*", true},
        {"", "?", false},         {"abc", "a?c", true},
        {"ac", "a?c", false},     {"abcd", "a?c", false},
        {"a.txt", "*.txt", true}, {".txt", "*.txt", false},
        {"a", "*a", false},       {"acab", "*ab", true},
        {"aacab", "*ab", false},  {"", "", true},
        {"a", "", false},         {"a?", "*?", true},
        {"ab", "*?", false},      {"x/y/b.log", "x/y/*.log", true},
        {"b.log", "*.lo?", true},
    };
    const cWildCardPatternMatch matcher;
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " ~ " + c.pattern);
        EXPECT_EQ(matcher.checkMatches(c.text, c.pattern), c.matches);
        EXPECT_EQ(matcher.checkMatches(std::string(c.text), std::string(c.pattern)), c.matches);
    }
}

// A zero byte ends either text; a null pointer counts as the empty text.
TEST(WildCardPatternMatch, ZeroBytesAndNullPointersEndTheText)
{
    const cWildCardPatternMatch matcher;
    EXPECT_TRUE(matcher.checkMatches(std::string("ab\0cd", 5), "ab"));
    EXPECT_TRUE(matcher.checkMatches("ab", std::string("ab\0x", 4)));
    EXPECT_TRUE(matcher.checkMatches(nullptr, ""));
    EXPECT_TRUE(matcher.checkMatches(nullptr, "*"));
    EXPECT_FALSE(matcher.checkMatches("a", nullptr));
}

}  // namespace wild_card_pattern_match_test
