// Text operations of cQvString and the qvString helpers.
#include "base/text/qv_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv_string_test
{

using qv3::cQvString;
namespace qvString = qv3::qvString;

namespace
{

using Tokens = std::vector<std::string>;

Tokens plain(const std::vector<cQvString>& tokens)
{
    return Tokens(tokens.begin(), tokens.end());
}

}  // namespace

// Byte-buffer construction drops trailing zero bytes only, keeps embedded ones, and
// gives an empty string for null data or non-positive lengths.
TEST(QvStringConstruction, FromByteBuffers)
{
    struct Case
    {
        const char* data;
        int length;
        std::string expected;
    };
    const Case cases[] = {
        {"abc", 3, "abc"},   {"abcdef", 3, "abc"},
        {"ab\0\0", 4, "ab"}, {"a\0b\0", 4, std::string("a\0b", 3)},
        {"\0\0\0", 3, ""},   {"abc", 0, ""},
        {"abc", -1, ""},     {nullptr, 5, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(cQvString(c.data, c.length)), c.expected) << c.length;
        EXPECT_EQ(std::string(cQvString(reinterpret_cast<const unsigned char*>(c.data), c.length)),
                  c.expected);
    }
    EXPECT_TRUE(cQvString(static_cast<const char*>(nullptr)).empty());
}

// initialize leaves the string alone for null data or length 0, and empties it for a
// negative length.
TEST(QvStringConstruction, InitializeKeepsOrEmpties)
{
    cQvString text("keep");
    text.initialize(nullptr, 3);
    EXPECT_EQ(text, "keep");
    text.initialize("xyz", 0);
    EXPECT_EQ(text, "keep");
    text.initialize("xy\0", 3);
    EXPECT_EQ(text, "xy");
    text.initialize("xyz", -2);
    EXPECT_EQ(text, "");
}

// Prefix, suffix and containment tests, including texts shorter than the pattern.
TEST(QvStringQueries, PrefixSuffixContains)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        bool startsWith;
        bool startsWithNoCase;
        bool endsWith;
        bool contains;
    };
    const Case cases[] = {
        {"Hello", "HE", false, true, false, false},
        {"Hello", "He", true, true, false, true},
        {"ab", "abc", false, false, false, false},
        {"abc", "bc", false, false, true, true},
        {"abc", "", true, true, true, true},
        {"", "", true, true, true, true},
        {"", "a", false, false, false, false},
        {"name.csv", ".CSV", false, false, false, false},
    };
    for (const Case& c : cases) {
        const cQvString text(c.text);
        EXPECT_EQ(text.startsWith(c.pattern), c.startsWith) << c.text << " / " << c.pattern;
        EXPECT_EQ(text.startsWithCaseInsensitive(c.pattern), c.startsWithNoCase)
            << c.text << " / " << c.pattern;
        EXPECT_EQ(text.endsWith(c.pattern), c.endsWith) << c.text << " / " << c.pattern;
        EXPECT_EQ(text.contains(c.pattern), c.contains) << c.text << " / " << c.pattern;
    }
}

// compare is an equality test of all bytes, embedded zero bytes included.
TEST(QvStringQueries, CompareIsByteEquality)
{
    EXPECT_TRUE(cQvString("abc").compare("abc"));
    EXPECT_FALSE(cQvString("abc").compare("abd"));
    EXPECT_FALSE(cQvString("abc").compare("ab"));
    EXPECT_FALSE(cQvString(std::string("ab\0c", 4)).compare(std::string("ab\0d", 4)));
    EXPECT_TRUE(cQvString().compare(""));
}

// Substrings never reach past the end; a start at or past the end gives "".
TEST(QvStringQueries, SubStringBounds)
{
    struct Case
    {
        unsigned position;
        unsigned count;
        const char* expected;
        const char* expectedToEnd;
    };
    const cQvString text("abc");
    const Case cases[] = {
        {0, 2, "ab", "abc"}, {1, 100, "bc", "bc"}, {2, 0, "", "c"},
        {3, 1, "", ""},      {10, 2, "", ""},      {0xFFFFFFFFu, 0xFFFFFFFFu, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text.subString(c.position, c.count), c.expected) << c.position;
        EXPECT_EQ(text.subString(c.position), c.expectedToEnd) << c.position;
    }
}

// findFirst reports the position and whether the byte was found from a start.
TEST(QvStringQueries, FindFirstAndBack)
{
    const cQvString text("a,b,c");
    EXPECT_EQ(text.findFirst(','), 1u);
    EXPECT_EQ(text.findFirst('x'), std::string::npos);
    unsigned position = 99;
    EXPECT_TRUE(text.findFirst(',', 2, position));
    EXPECT_EQ(position, 3u);
    EXPECT_FALSE(text.findFirst(',', 4, position));
    EXPECT_FALSE(text.findFirst(',', 50, position));
    EXPECT_EQ(text.back(), 'c');
    EXPECT_EQ(cQvString().back(), '\0');
}

// Bytes outside tab, LF, CR and 32..126 count as non-ASCII.
TEST(QvStringQueries, NonAsciiDetection)
{
    EXPECT_FALSE(cQvString("plain text\t\r\n~").checkHasNonAsciiCharacters());
    EXPECT_TRUE(cQvString("caf\xc3\xa9").checkHasNonAsciiCharacters());
    EXPECT_TRUE(cQvString("bell\x07").checkHasNonAsciiCharacters());
    EXPECT_TRUE(cQvString("del\x7f").checkHasNonAsciiCharacters());
    EXPECT_TRUE(cQvString(std::string("nul\0", 4)).checkHasNonAsciiCharacters());
    EXPECT_FALSE(cQvString::isAsciiCharacter('\v'));
    EXPECT_TRUE(cQvString::isAsciiCharacter(' '));
}

// The four trimming sets, with a zero byte ending trim's forward scan but not the
// quote or comma trimming.
TEST(QvStringHelpers, Trimming)
{
    enum Kind
    {
        Trim,
        Quotes,
        Comma
    };
    struct Case
    {
        Kind kind;
        std::string text;
        std::string expected;
    };
    const std::string zeroThenAbc = std::string("  \0abc", 6);
    const Case cases[] = {
        {Trim, " \t\r\nab \t\r\n", "ab"},
        {Trim, "a b", "a b"},
        {Trim, "   ", ""},
        {Trim, "", ""},
        {Trim, zeroThenAbc, ""},
        {Trim, std::string("ab\0 \0", 5), "ab"},
        {Trim, "\"ab\"", "\"ab\""},
        {Quotes, zeroThenAbc, "abc"},
        {Quotes, "\"'inner text'\"", "inner text"},
        {Quotes, " \"a\" ", "a"},
        {Quotes, "\"\"", ""},
        {Comma, ", a, b ,", "a, b"},
        {Comma, ",,,", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        switch (c.kind) {
        case Trim:
            qvString::trim(text);
            break;
        case Quotes:
            qvString::trim_quotes(text);
            break;
        case Comma:
            qvString::trim_comma(text);
            break;
        }
        EXPECT_EQ(text, c.expected) << "case " << (&c - cases);
    }
}

// trim_add_characters trims extra bytes on both ends; a zero byte at the front
// empties the text even when it is one of the extra bytes.
TEST(QvStringHelpers, TrimAddCharacters)
{
    std::string text = "--[value]--";
    qvString::trim_add_characters(text, "-[]");
    EXPECT_EQ(text, "value");
    text = std::string("\0x", 2);
    qvString::trim_add_characters(text, std::string("\0", 1));
    EXPECT_EQ(text, "");
    text = "xx";
    qvString::trim_add_characters(text, "x");
    EXPECT_EQ(text, "");
}

// Space runs collapse to one space; leading spaces vanish; a trailing run keeps one.
TEST(QvStringHelpers, TrimMultipleSpace)
{
    const std::pair<std::string, std::string> cases[] = {
        {"  a   b  ", "a b "},
        {"a\t\tb", "a\t\tb"},
        {"   ", ""},
        {"a b", "a b"},
    };
    for (const auto& [input, expected] : cases) {
        cQvString text(input);
        text.trimMultipleSpace();
        EXPECT_EQ(text, expected) << '"' << input << '"';
    }
}

// Replacing never searches inserted text again, and an empty search text changes nothing.
TEST(QvStringHelpers, ReplaceStrings)
{
    struct Case
    {
        std::string text, from, to, all, first;
    };
    const Case cases[] = {
        {"aaa", "a", "aa", "aaaaaa", "aaaa"}, {"a.b.c", ".", "::", "a::b::c", "a::b.c"},
        {"abcabc", "bc", "", "aa", "aabc"},   {"abc", "x", "y", "abc", "abc"},
        {"abc", "", "y", "abc", "yabc"},      {"", "a", "b", "", ""},
    };
    for (const Case& c : cases) {
        std::string all = c.text;
        qvString::replace_string_all(all, c.from, c.to);
        EXPECT_EQ(all, c.all) << c.text << " " << c.from;
        std::string first = c.text;
        qvString::replace_string_first(first, c.from, c.to);
        EXPECT_EQ(first, c.first) << c.text << " " << c.from;
    }
    std::string bytes = "a-b-c";
    qvString::replace_string_first(bytes, '-', '+');
    EXPECT_EQ(bytes, "a+b-c");
    qvString::replace_string_all(bytes, '-', '+');
    EXPECT_EQ(bytes, "a+b+c");
    qvString::remove_string_all(bytes, '+');
    EXPECT_EQ(bytes, "abc");
}

// replaceAll picks byte replacement, byte removal or text replacement by the lengths.
TEST(QvStringEditing, ReplaceAllForms)
{
    struct Case
    {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    };
    const Case cases[] = {
        {"a,b,c", ",", ";", "a;b;c"},    {"a,b,c", ",", "", "abc"}, {"a,b,c", ",", ", ", "a, b, c"},
        {"x--y--z", "--", "-", "x-y-z"}, {"abc", "", "z", "abc"},
    };
    for (const Case& c : cases) {
        cQvString text(c.text);
        text.replaceAll(std::string(c.from), std::string(c.to));
        EXPECT_EQ(text, c.expected) << c.text;
    }
    cQvString text("path/to/file");
    text.replaceAll('/', '\\');
    EXPECT_EQ(text, "path\\to\\file");
    text.replaceFirst("\\", "/");
    EXPECT_EQ(text, "path/to\\file");
    text.removeAll('\\');
    EXPECT_EQ(text, "path/tofile");
}

// Case changes, one letter, the last letter and an ending.
TEST(QvStringEditing, CaseAndEndings)
{
    cQvString text("Mixed Case 42");
    text.lowerCase();
    EXPECT_EQ(text, "mixed case 42");
    text.upperCase();
    EXPECT_EQ(text, "MIXED CASE 42");
    EXPECT_EQ(qvString::to_lower_copy("AbC"), "abc");
    EXPECT_EQ(qvString::to_upper_copy("AbC"), "ABC");

    cQvString word("volt");
    word.upperCaseLetter(0);
    EXPECT_EQ(word, "Volt");
    word.upperCaseLetter(4);
    EXPECT_EQ(word, "Volt");

    cQvString unit("10V");
    unit.removeLastLowerCase('v');
    EXPECT_EQ(unit, "10");
    unit.removeLastLowerCase('v');
    EXPECT_EQ(unit, "10");
    cQvString upper("10V");
    upper.removeLastLowerCase('V');  // the argument is not lower-cased
    EXPECT_EQ(upper, "10V");

    cQvString name("data.csv");
    name.removeEnd(".txt");
    EXPECT_EQ(name, "data.csv");
    name.removeEnd("");
    EXPECT_EQ(name, "data.csv");
    name.removeEnd(".csv");
    EXPECT_EQ(name, "data");
}

// removeIndex cuts at the first '[' of a trailing index, but not an empty "[]".
TEST(QvStringEditing, RemoveIndex)
{
    const std::pair<const char*, const char*> cases[] = {
        {"name[3]", "name"}, {"a[1][2]", "a"}, {"a[]", "a[]"},   {"[]", "[]"},
        {"name", "name"},    {"x[12", "x[12"}, {"ab[]", "ab[]"}, {"[1]", ""},
    };
    for (const auto& [input, expected] : cases) {
        cQvString text(input);
        text.removeIndex();
        EXPECT_EQ(text, expected) << input;
    }
}

// Line-end conversions: native LF, written-out breaks, a replacement text, spaces.
TEST(QvStringEditing, NewlineConversions)
{
    cQvString native("a\r\nb\rc\n");
    native.useNativeNewlineCharacters();
    EXPECT_EQ(native, "a\nbc\n");

    cQvString written("a\\r\\nb\\nc\\r");
    written.allowNewlineCharacters();
    EXPECT_EQ(written, "a\nb\nc\\r");

    cQvString html("a\r\nb\nc");
    html.replaceNewlineCharacters("<br>");
    EXPECT_EQ(html, "a<br>b<br>c");

    const std::pair<const char*, const char*> spaces[] = {
        {"a\r\nb\nc\rd", "a b c d"},
        {"a\n\rb", "a b"},
        {"a\n\n", "a  "},
        {"\r\n\r", "  "},
        {"none", "none"},
    };
    for (const auto& [input, expected] : spaces) {
        cQvString text(input);
        text.replaceNewlineBySpace();
        EXPECT_EQ(text, expected);
    }
}

// Percent escapes decode to bytes; bad or cut escapes stay as they are, "+" stays.
TEST(QvStringEditing, UrlDecode)
{
    const std::pair<const char*, std::string> cases[] = {
        {"a%20b", "a b"}, {"%41", "A"},     {"%zz", "%zz"},
        {"ab%4", "ab%4"}, {"%", "%"},       {"a+b", "a+b"},
        {"%2f%2F", "//"}, {"%%41", "%A"},   {"%00x", std::string("\0x", 2)},
        {"%ff", "\xff"},  {"%0x1", "%0x1"},
    };
    for (const auto& [input, expected] : cases) {
        cQvString text(input);
        text.urlDecode();
        EXPECT_EQ(text, expected) << input;
    }
}

// Splitting at one separator keeps empty tokens but makes none after a final separator;
// the short cQvString forms trim, the short std::string forms do not.
TEST(QvStringSplitting, AtOneSeparator)
{
    struct Case
    {
        const char* text;
        char separator;
        bool trim;
        Tokens expected;
    };
    const Case cases[] = {
        {",a,,b,", ',', false, {"", "a", "", "b"}},
        {"", ',', false, {}},
        {",", ',', false, {""}},
        {"a", ',', false, {"a"}},
        {" a , b ", ',', true, {"a", "b"}},
        {" a , b ", ',', false, {" a ", " b "}},
        {"a,,", ',', true, {"a", ""}},
        {"x y", ' ', false, {"x", "y"}},
    };
    for (const Case& c : cases) {
        std::vector<cQvString> tokens{cQvString("stale")};
        cQvString(c.text).splitString(tokens, c.separator, c.trim);
        EXPECT_EQ(plain(tokens), c.expected) << c.text;
        Tokens stdTokens{"stale"};
        cQvString(c.text).splitString(stdTokens, c.separator, c.trim);
        EXPECT_EQ(stdTokens, c.expected) << c.text;
    }

    const cQvString lines(" one \n two \n");
    std::vector<cQvString> trimmed;
    lines.splitString(trimmed);
    EXPECT_EQ(plain(trimmed), (Tokens{"one", "two"}));
    Tokens untrimmed;
    lines.splitString(untrimmed);
    EXPECT_EQ(untrimmed, (Tokens{" one ", " two "}));
    lines.splitString(trimmed, '\n');
    EXPECT_EQ(plain(trimmed), (Tokens{"one", "two"}));
    lines.splitString(untrimmed, '\n');
    EXPECT_EQ(untrimmed, (Tokens{" one ", " two "}));
}

// Splitting at any of several bytes drops empty tokens (after trimming when asked).
TEST(QvStringSplitting, AtAnyOf)
{
    struct Case
    {
        const char* text;
        const char* separators;
        bool trim;
        Tokens expected;
    };
    const Case cases[] = {
        {"a;,;b", ";,", false, {"a", "b"}},
        {";a ; b;", ";", false, {"a ", " b"}},
        {";a ; b;", ";", true, {"a", "b"}},
        {"a; ;b", ";", true, {"a", "b"}},
        {"a; ;b", ";", false, {"a", " ", "b"}},
        {"", ";", false, {}},
        {"abc", "", false, {"abc"}},
    };
    for (const Case& c : cases) {
        std::vector<cQvString> tokens{cQvString("stale")};
        cQvString(c.text).splitStringIsAnyOf(tokens, c.separators, c.trim);
        EXPECT_EQ(plain(tokens), c.expected) << c.text;
        if (!c.trim) {
            cQvString(c.text).splitStringIsAnyOf(tokens, c.separators);
            EXPECT_EQ(plain(tokens), c.expected) << c.text;
        }
    }
    Tokens words{"stale"};
    qvString::split_string_is_any_of(words, " x ,y, ,z", ",");
    EXPECT_EQ(words, (Tokens{"x", "y", "z"}));

    std::vector<cQvString> blanks;
    cQvString("  set \t voltage\r\n12.5  ").splitStringToWords(blanks);
    EXPECT_EQ(plain(blanks), (Tokens{"set", "voltage", "12.5"}));
}

// Double quotes group blanks into one token and are trimmed from its ends.
TEST(QvStringSplitting, WithQuotes)
{
    struct Case
    {
        const char* text;
        Tokens expected;
    };
    const Case cases[] = {
        {"cmd \"a b\" c", {"cmd", "a b", "c"}},
        {"  open \"my file.csv\"  ", {"open", "my file.csv"}},
        {"a 'b c'", {"a", "b", "c"}},
        {"x \"unclosed rest of", {"x", "unclosed rest of"}},
        {"\"\" y", {"y"}},
        {"pre\"a b\"post", {"pre\"a b\"post"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<cQvString> tokens{cQvString("stale")};
        cQvString(c.text).splitStringWithQuotes(tokens);
        EXPECT_EQ(plain(tokens), c.expected) << c.text;
    }
}

// Tokens longer than the size are cut into pieces; size 0 means no limit.
TEST(QvStringSplitting, WithTokenSize)
{
    struct Case
    {
        const char* text;
        bool trim;
        unsigned size;
        Tokens expected;
    };
    const Case cases[] = {
        {"abcdefg", false, 3, {"abc", "def", "g"}},
        {"abcdef", false, 3, {"abc", "def"}},
        {"ab,cdefg,", false, 2, {"ab", "cd", "ef", "g"}},
        {" abcd ,x", true, 3, {"abc", "d", "x"}},
        {"a,,b", false, 3, {"a", "", "b"}},
        {"abcdef", false, 0, {"abcdef"}},
    };
    for (const Case& c : cases) {
        std::vector<cQvString> tokens;
        cQvString(c.text).splitStringWithTokenSize(tokens, ',', c.trim, c.size);
        EXPECT_EQ(plain(tokens), c.expected) << c.text;
    }
}

// removeEmptyTokens keeps the order of the others.
TEST(QvStringSplitting, RemoveEmptyTokens)
{
    std::vector<cQvString> tokens{cQvString(""), cQvString("a"), cQvString(""), cQvString("b"),
                                  cQvString("")};
    cQvString::removeEmptyTokens(tokens);
    EXPECT_EQ(plain(tokens), (Tokens{"a", "b"}));
}

// Character classes of single bytes.
TEST(QvStringHelpers, CharacterClasses)
{
    EXPECT_TRUE(qvString::check_is_digit_character('0'));
    EXPECT_TRUE(qvString::check_is_digit_character('9'));
    EXPECT_FALSE(qvString::check_is_digit_character('a'));
    EXPECT_FALSE(qvString::check_is_digit_character('\xb2'));
    EXPECT_TRUE(qvString::check_is_alpha_character('q'));
    EXPECT_FALSE(qvString::check_is_alpha_character('1'));
    EXPECT_EQ(qvString::convert_to_lower('Q'), 'q');
    EXPECT_EQ(qvString::convert_to_upper('q'), 'Q');
    // A byte that the C locale does not map stays as it is.
    EXPECT_EQ(qvString::convert_to_upper('\xe9'), '\xe9');
}

}  // namespace qv_string_test
