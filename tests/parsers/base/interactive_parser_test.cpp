// Tokenizing interactive commands and converting their arguments.
#include "parsers/base/interactive_parser.h"

#include <gtest/gtest.h>

namespace qv3::test::interactive_parser_test
{
namespace
{

using cTokens = std::vector<std::string>;

// Tokens, the line taken and the rest left, for plain and length-prefixed parsing.
TEST(InteractiveParser, Tokenizing)
{
    struct cCase
    {
        std::string text;
        bool lengthForm;
        cTokens tokens;
        std::string line;
        std::string rest;
    };
    const cCase cases[] = {
        {"plot \"my file.raw\" v(out)",
         false,
         {"plot", "my file.raw", "v(out)"},
         "plot \"my file.raw\" v(out)",
         ""},
        {"a\"b c\"d", false, {"a\"b c\"d"}, "a\"b c\"d", ""},
        {"\\\"x", false, {"\"x"}, "\\\"x", ""},
        {"  cmd\targ  ", false, {"cmd", "arg"}, "cmd\targ", ""},
        {"line one\nline two", false, {"line", "one"}, "line one", "line two"},
        {"first\r\n\r\n  second \n", false, {"first"}, "first", "second"},
        {"\nrest of it ", false, {}, "", "rest of it"},
        {"   ", false, {}, "", ""},
        {"set 3 abc def", true, {"set", "abc", "def"}, "set 3 abc def", ""},
        {"set 7 abc def", true, {"set", "abc def"}, "set 7 abc def", ""},
        {"set 20 abc", true, {"set", "", "abc"}, "set 20 abc", ""},
        {"set 0 abc", true, {"set", "", "abc"}, "set 0 abc", ""},
        {"set 5 a\nbc d", true, {"set", "a\nbc ", "d"}, "set 5 a\nbc d", ""},
        {"set x abc", true, {"set", "x", "abc"}, "set x abc", ""},
        {"set 3 abc def", false, {"set", "3", "abc", "def"}, "set 3 abc def", ""},
    };
    for (const cCase& c : cases) {
        cInteractiveParser parser;
        std::string line = c.text;
        std::string rest = "stale";
        EXPECT_TRUE(c.lengthForm ? parser.parseCmdAndLengthAndString(line, rest)
                                 : parser.parse(line, rest));
        EXPECT_EQ(parser.tokens, c.tokens) << c.text;
        EXPECT_EQ(line, c.line) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
    }
}

// A parser holding the given tokens.
cInteractiveParser withTokens(const cTokens& tokens)
{
    cInteractiveParser parser;
    parser.tokens = tokens;
    return parser;
}

// Booleans, integers, hexadecimal values and colours: exact token forms only.
TEST(InteractiveParser, IntegerConversions)
{
    cInteractiveParser p = withTokens({"True", "yes", "0", "#1F", "42", "0x1F", "1F", "0X1F", "0x",
                                       "-1", "18446744073709551616", "#ff", "255"});
    bool flag = false;
    EXPECT_FALSE(p.getAsBool(0, flag));
    EXPECT_TRUE(p.getAsBool(1, flag) && flag);
    EXPECT_TRUE(p.getAsBool(2, flag) && !flag);

    int i = -5;
    EXPECT_TRUE(p.getAsInt(3, i));
    EXPECT_EQ(i, 31);
    EXPECT_FALSE(p.getAsIntNoSharp(3, i));
    EXPECT_TRUE(p.getAsIntNoSharp(4, i));
    EXPECT_EQ(i, 42);

    unsigned long long u = 7;
    EXPECT_TRUE(p.getAsHexInt(5, u));
    EXPECT_EQ(u, 31u);
    EXPECT_FALSE(p.getAsHexInt(6, u));
    EXPECT_FALSE(p.getAsHexInt(7, u));
    EXPECT_TRUE(p.getAsHexInt(8, u));
    EXPECT_EQ(u, 0u);
    u = 7;
    EXPECT_FALSE(p.getAsInt(9, u));
    EXPECT_FALSE(p.getAsInt(10, u));
    EXPECT_EQ(u, 7u);

    for (unsigned index : {11u, 12u, 5u}) {
        long long colour = 0;
        EXPECT_TRUE(p.getAsColor(index, colour)) << index;
        EXPECT_EQ(colour, index == 5 ? 31 : 255) << index;
    }
    long long colour = 3;
    EXPECT_FALSE(p.getAsColor(6, colour));
    EXPECT_EQ(colour, 3);
}

// Reals and percentages must take the whole token.
TEST(InteractiveParser, RealConversions)
{
    cInteractiveParser p = withTokens({"12.5%", "12.5", "12.5%%", "1e3", "0.3", "abc", "5 "});
    struct cCase
    {
        unsigned index;
        bool real, percentage, either;
    };
    const cCase cases[] = {{0, false, true, true},   {1, true, false, true},
                           {2, false, false, false}, {3, true, false, true},
                           {5, false, false, false}, {6, false, false, false}};
    for (const cCase& c : cases) {
        double value = -1;
        EXPECT_EQ(p.getAsDouble(c.index, value), c.real) << c.index;
        EXPECT_EQ(p.getAsPercentage(c.index, value), c.percentage) << c.index;
        EXPECT_EQ(p.getAsDoubleOrPercentage(c.index, value), c.either) << c.index;
    }
    double value = 0;
    ASSERT_TRUE(p.getAsPercentage(0, value));
    EXPECT_EQ(value, 12.5);
    ASSERT_TRUE(p.getAsDouble(4, value));
    EXPECT_EQ(value, 0.3);
}

// Integer lists in square brackets; a bad piece empties the list.
TEST(InteractiveParser, IntegerLists)
{
    struct cCase
    {
        std::string token;
        bool ok;
        std::vector<unsigned long long> values;
    };
    const cCase cases[] = {
        {"[1,2,#10]", true, {1, 2, 16}},
        {"[]", true, {}},
        {"[1,,2]", false, {}},
        {"[1,2,]", true, {1, 2}},
        {"1,2", false, {}},
        {"[ 3 , 4 ]", true, {3, 4}},
        {"[", false, {}},
        {"[-1]", false, {}},
    };
    for (const cCase& c : cases) {
        cInteractiveParser p = withTokens({c.token});
        std::vector<unsigned long long> values{99};
        EXPECT_EQ(p.getAsIntArray(0, values), c.ok) << c.token;
        EXPECT_EQ(values, c.values) << c.token;
    }
}

// name=value pairs and texts.
TEST(InteractiveParser, TextConversions)
{
    cInteractiveParser p;
    ASSERT_TRUE(p.parse("Width=3 name= name=\"a b\" plain A B"));
    std::string name, value;
    ASSERT_TRUE(p.getAsStringEqualsString(0, name, value, true));
    EXPECT_EQ(name, "width");
    EXPECT_EQ(value, "3");
    ASSERT_TRUE(p.getAsStringEqualsString(1, name, value, false));
    EXPECT_EQ(name, "name");
    EXPECT_EQ(value, "");
    ASSERT_TRUE(p.getAsStringEqualsString(2, name, value, false));
    EXPECT_EQ(value, "a b");
    EXPECT_FALSE(p.getAsStringEqualsString(3, name, value, false));

    std::string a, b, c, d = "untouched";
    EXPECT_EQ(p.getAsString(4, a, b, c, d, true), 2);
    EXPECT_EQ(a, "a");
    EXPECT_EQ(b, "b");
    EXPECT_EQ(d, "untouched");
    EXPECT_EQ(p.getAsString(6, a, b, c, d, false), 0);
}

// Every accessor fails at an index equal to the number of tokens and leaves its output.
TEST(InteractiveParser, IndexOutOfRange)
{
    cInteractiveParser p = withTokens({"1"});
    bool flag = true;
    int i = 5;
    unsigned long long u = 5;
    long long colour = 5;
    double d = 5;
    std::string s = "x", n = "x";
    std::vector<unsigned long long> list{1};
    EXPECT_FALSE(p.getAsBool(1, flag) || p.getAsInt(1, i) || p.getAsInt(1, u) ||
                 p.getAsIntNoSharp(1, i) || p.getAsHexInt(1, u) || p.getAsColor(1, colour) ||
                 p.getAsDouble(1, d) || p.getAsPercentage(1, d) ||
                 p.getAsDoubleOrPercentage(1, d) || p.getAsString(1, s, false) ||
                 p.getAsStringEqualsString(1, n, s, false) || p.getAsIntArray(1, list));
    EXPECT_TRUE(flag && i == 5 && u == 5 && colour == 5 && d == 5 && s == "x" && n == "x");
    EXPECT_TRUE(list.empty());
}

// The printed tokens, one line each.
TEST(InteractiveParser, Printing)
{
    cInteractiveParser p;
    ASSERT_TRUE(p.parse("cmd \"a b\""));
    ::testing::internal::CaptureStdout();
    p.p();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), " token[0] = cmd\n token[1] = a b\n");
}

}  // namespace
}  // namespace qv3::test::interactive_parser_test