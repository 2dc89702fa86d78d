// Word, quoted-string, line and character-conversion members of the scanner, run over
// all three input kinds.
#include "scanner_input.h"

#include <functional>

namespace qv3::test::parser_base_strings_test
{
namespace
{

template <class Iterator>
class ParserBaseStrings : public ::testing::Test
{};
TYPED_TEST_SUITE(ParserBaseStrings, cScannerIterators, cScannerIteratorNames);

template <class Iterator>
using cStringCall =
    std::function<bool(const cParserBase<Iterator>&, Iterator&, const Iterator&, std::string&)>;

// One call of a string member: result, output and the position it leaves.
struct cStringResult
{
    bool ok;
    std::string out;
    std::uint64_t offset;
};

template <class Iterator>
cStringResult runString(const std::string& input, const cStringCall<Iterator>& call,
                        const std::string& outBefore = "")
{
    cScannerInput<Iterator> in(input);
    cParserBase<Iterator> scanner;
    Iterator begin = in.pos();
    std::string out = outBefore;
    bool ok = call(scanner, in.pos(), in.end(), out);
    return {ok, out, offsetOf(in.pos(), begin)};
}

#define QV_STRING(expr)                                                                            \
    [](const auto& s, auto& pos, const auto& end, std::string& out) -> bool { return expr; }

struct cStringCase
{
    const char* what;
    std::string input;
    bool ok;
    std::string out;
    std::uint64_t offset;
};

template <class Iterator>
void checkTable(const cStringCall<Iterator>& call, std::initializer_list<cStringCase> cases)
{
    for (const cStringCase& c : cases) {
        cStringResult r = runString<Iterator>(c.input, call, "untouched");
        EXPECT_EQ(r.ok, c.ok) << c.what;
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(r.offset, c.offset) << c.what;
    }
}

// Lines end at CR or LF, which stay in the input.
TYPED_TEST(ParserBaseStrings, Lines)
{
    checkTable<TypeParam>(QV_STRING(s.parseLine(pos, end, out)),
                          {
                              {"CRLF", "ab\r\nc", true, "ab", 2},
                              {"on LF", "\nab", false, "", 0},
                              {"at end", "", false, "", 0},
                              {"no line end", "abc", true, "abc", 3},
                          });
    checkTable<TypeParam>(QV_STRING((out = s.getLine(pos, end), true)),
                          {
                              {"getLine", "ab\ncd", true, "ab", 2},
                              {"getLine on CR", "\rab", true, "", 0},
                          });
}

// A wide line holds each byte as a signed 8-bit value.
TYPED_TEST(ParserBaseStrings, WideLine)
{
    cScannerInput<TypeParam> in("\xe4"
                                "a\n");
    cParserBase<TypeParam> scanner;
    std::wstring out;
    ASSERT_TRUE(scanner.parseLine(in.pos(), in.end(), out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(static_cast<long>(out[0]), -28);
    EXPECT_EQ(out[1], L'a');
}

// Lines up to a stop byte take printable bytes and tabs only; up to a stop word, any
// byte of the line, the stop word being taken but not returned.
TYPED_TEST(ParserBaseStrings, LineUntil)
{
    checkTable<TypeParam>(QV_STRING(s.parseLineUntil(pos, end, out, ',')),
                          {
                              {"field", "1.5,2", true, "1.5", 3},
                              {"empty field", ",2", false, "", 0},
                              {"control byte",
                               "a\x01"
                               "b",
                               true, "a", 1},
                              {"tab kept", "a\tb\n", true, "a\tb", 3},
                          });
    checkTable<TypeParam>(QV_STRING(s.parseLineUntil(pos, end, out, std::string("-->"))),
                          {
                              {"stop word", "ab-->c", true, "ab", 5},
                              {"line ends first", "ab\n-->", false, "ab", 0},
                              {"word right at start is not seen", "-->x-->", true, "-->x", 7},
                          });
}

// Words end at white bytes (and at '=' or brackets for the variants).
TYPED_TEST(ParserBaseStrings, Words)
{
    checkTable<TypeParam>(QV_STRING(s.parseAnyString(pos, end, out)),
                          {
                              {"word", "abc\td", true, "abc", 3},
                              {"quotes are ordinary", "\"a\" b", true, "\"a\"", 3},
                              {"on blank", " a", false, "", 0},
                          });
    checkTable<TypeParam>(QV_STRING(s.parseAnyStringToLower(pos, end, out)),
                          {{"lowered", "AbC d", true, "abc", 3}});
    checkTable<TypeParam>(QV_STRING(s.parseAnyStringUntilEquals(pos, end, out)),
                          {
                              {"key", "key=value", true, "key", 3},
                              {"on equals", "=v", false, "", 0},
                          });
    checkTable<TypeParam>(QV_STRING(s.parseAlphaString(pos, end, out)),
                          {
                              {"letters", "abc1", true, "abc", 3},
                              {"digit first", "1abc", false, "", 0},
                          });
    checkTable<TypeParam>(QV_STRING(s.parseAlphaStringToLower(pos, end, out)),
                          {{"lowered", "ABc1", true, "abc", 3}});
    checkTable<TypeParam>(QV_STRING(s.parseNameWithWildcards(pos, end, out)),
                          {
                              {"bracket", "v(out*)", true, "v", 1},
                              {"wildcards", "out*[2]", true, "out*", 4},
                              {"brace", "{x}", false, "", 0},
                          });
    checkTable<TypeParam>(QV_STRING((out = s.getFirstString(pos, end), true)),
                          {
                              {"first string", "  name(1)", true, "name", 6},
                              {"blanks only", "   ", true, "", 3},
                          });
}

// A word up to a stop byte takes visible bytes only and gives the position back otherwise.
TYPED_TEST(ParserBaseStrings, StringUntilStopByte)
{
    checkTable<TypeParam>(QV_STRING(s.parseStringUntil(pos, end, out, '=')),
                          {
                              {"found", "name=1", true, "name", 4},
                              {"blank before stop", "na me=1", false, "na", 0},
                              {"stop first", "=1", false, "", 0},
                              {"end before stop", "name", false, "name", 0},
                          });
    // A line-feed stop is met at the end of the input, whatever the input kind.
    checkTable<TypeParam>(QV_STRING(s.parseStringUntil(pos, end, out, '\n')),
                          {
                              {"last line without LF", "word", true, "word", 4},
                              {"line", "word\nnext", true, "word", 4},
                          });
}

// Fixed-size strings: both forms restore; only the plain one keeps the bytes it took.
TYPED_TEST(ParserBaseStrings, FixedSize)
{
    checkTable<TypeParam>(QV_STRING(s.parseStringOfFixedSize(pos, end, 3, out)),
                          {
                              {"three of four", "a b\nc", true, "a b", 3},
                              {"too short", "ab", false, "", 0},
                          });
    checkTable<TypeParam>(QV_STRING(s.parseStringOfFixedSize(pos, end, 0, out)),
                          {{"zero bytes", "ab", true, "", 0}});
    checkTable<TypeParam>(QV_STRING(s.parseString(pos, end, out, 3)),
                          {
                              {"too short keeps", "ab", false, "ab", 0},
                              {"line ends included", "a\nbc", true, "a\nb", 3},
                          });
}

// parseString: a double-quoted string, or a word up to white space.
TYPED_TEST(ParserBaseStrings, QuotedOrPlainWord)
{
    checkTable<TypeParam>(QV_STRING(s.parseString(pos, end, out)),
                          {
                              {"quoted", "\"a b\" c", true, "a b", 5},
                              {"two quotes", "\"\"", false, "", 0},
                              {"quote then end", "\"", true, "", 1},
                              {"quote then LF", "\"\nx", false, "", 0},
                              {"closing quote missing", "\"ab\ncd", true, "ab", 3},
                              {"plain", "abc def", true, "abc", 3},
                              {"nothing", " abc", false, "", 0},
                          });
    checkTable<TypeParam>(QV_STRING(s.parseStringUntilEquals(pos, end, out)),
                          {
                              {"until equals", "name=1", true, "name", 4},
                              {"quoted with equals", "\"a=b\"=1", true, "a=b", 5},
                          });
}

// Tokens in which double quotes protect blanks; backslash rules.
TYPED_TEST(ParserBaseStrings, TokenWithQuotes)
{
    checkTable<TypeParam>(QV_STRING(s.parseStringWithQuotes(pos, end, out)),
                          {
                              {"inner quotes stay", "a\"b c\"d e", true, "a\"b c\"d", 7},
                              {"outer quotes go", "\"x y\" z", true, "x y", 5},
                              {"inner quotes of quoted token", "\"a\"b\"c\"", true, "a\"b\"c", 7},
                              {"backslash before blank", "\\ x", true, "\\", 1},
                              {"escaped quote", "a\\\"b", true, "a\"b", 4},
                              {"backslash keeps next byte", "a\\nb c", true, "a\\nb", 4},
                              {"backslash at end", "ab\\", true, "ab\\", 3},
                              {"leading blank", " a", false, "", 0},
                              {"line end first", "\na", false, "", 0},
                              {"tab ends", "ab\tc", true, "ab", 2},
                              {"quoted empty", "\"\" x", true, "", 2},
                          });
}

// Quoted strings: on one line, across lines with escapes, closed by white space, and in
// single quotes.
TYPED_TEST(ParserBaseStrings, QuotedStrings)
{
    checkTable<TypeParam>(QV_STRING(s.parseQuotedString(pos, end, out)),
                          {
                              {"one line", "\"ab\" x", true, "ab", 4},
                              {"line end first", "\"ab\n\"", false, "ab", 0},
                              {"not on quote", "ab", false, "untouched", 0},
                          });
    checkTable<TypeParam>(QV_STRING(s.parseQuotedStringIncludingNewline(pos, end, out)),
                          {
                              {"across lines", "\"a\nb\\\"\"", true, "a\nb\"", 7},
                              {"double backslash", "\"a\\\\b\"", true, "a\\b", 6},
                              {"non-text byte", "\"a\xe9\"", false, "a", 0},
                              {"unterminated", "\"ab", false, "ab", 0},
                          });
    checkTable<TypeParam>(QV_STRING(s.parseQuotedStringFollowedBySpaceOrNewLine(pos, end, out)),
                          {
                              {"inner quote kept", "\"a\"b\" c", true, "a\"b", 5},
                              {"closed by LF", "\"ab\"\nc", true, "ab", 4},
                              {"closed by the end of input", "\"ab\"", true, "ab", 4},
                              {"line end first", "\"ab\nc\" ", false, "ab", 0},
                          });
    checkTable<TypeParam>(QV_STRING(s.parseStringInSingleQuotes(pos, end, out)),
                          {
                              {"single", "'a b' c", true, "a b", 5},
                              {"across line", "'a\nb'", true, "a\nb", 5},
                              {"unterminated", "'ab", false, "ab", 0},
                              {"not on quote", "ab", false, "untouched", 0},
                          });
}

// Transliteration of Latin-1 / Windows-1252 bytes.
TEST(ParserBaseCharacters, ExtendedAscii)
{
    cParserBase<cParserBaseStringIterator> s;
    struct cCase
    {
        unsigned char byte;
        const char* text;  // null: no transliteration
    };
    const cCase cases[] = {{223, "ss"},    {176, "deg"},  {133, "..."},   {198, "AE"},
                           {197, "A"},     {255, "y"},    {252, "u"},     {215, "*"},
                           {248, nullptr}, {65, nullptr}, {160, nullptr}, {208, nullptr}};
    for (const cCase& c : cases) {
        std::string out = "before";
        bool ok = s.convertExtendedAsciiCharacter(static_cast<char>(c.byte), out);
        EXPECT_EQ(ok, c.text != nullptr) << int(c.byte);
        EXPECT_EQ(out, c.text ? c.text : "before") << int(c.byte);
    }
}

// UTF-8 sequences become their transliteration or "?"; a broken sequence does not move.
TYPED_TEST(ParserBaseStrings, Utf8Characters)
{
    checkTable<TypeParam>(QV_STRING(s.convertUTF8Character(pos, end, out)),
                          {
                              {"a umlaut", "\xc3\xa4x", true, "a", 2},
                              {"euro sign", "\xe2\x82\xac", true, "?", 3},
                              {"overlong A", "\xc1\x81", true, "?", 2},
                              {"windows-1252 row", "\xc2\x85", true, "...", 2},
                              {"degree", "\xc2\xb0", true, "deg", 2},
                              {"broken",
                               "\xc3"
                               "a",
                               false, "untouched", 0},
                              {"ascii", "a", false, "untouched", 0},
                              {"invalid lead", "\xfe\x80", false, "untouched", 0},
                          });
}

}  // namespace
}  // namespace qv3::test::parser_base_strings_test