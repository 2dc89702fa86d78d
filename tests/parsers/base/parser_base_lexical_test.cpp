// Skipping and matching members of the scanner, run over all three input kinds.
#include "scanner_input.h"

#include <functional>

namespace qv3::test::parser_base_lexical_test
{
namespace
{

template <class Iterator>
class ParserBaseLexical : public ::testing::Test
{};
TYPED_TEST_SUITE(ParserBaseLexical, cScannerIterators, cScannerIteratorNames);

// Runs `call` over `input` through the iterator kind under test; returns (result, offset).
template <class Iterator, class Call>
std::pair<long long, std::uint64_t> run(const std::string& input, Call call)
{
    cScannerInput<Iterator> in(input);
    cParserBase<Iterator> scanner;
    Iterator begin = in.pos();
    Iterator& pos = in.pos();
    long long result = call(scanner, pos, in.end());
    return {result, offsetOf(pos, begin)};
}

#define QV_CALL(expr) [&](const auto& s, auto& pos, const auto& end) -> long long { return expr; }

// Skipping members stop exactly where their byte class ends, never past the end.
TYPED_TEST(ParserBaseLexical, SkippersStopAtTheEndOfTheirClass)
{
    using It = TypeParam;
    struct cCase
    {
        const char* what;
        std::string input;
        std::function<long long(const cParserBase<It>&, It&, const It&)> call;
        long long result;
        std::uint64_t offset;
    };
    const cCase cases[] = {
        {"blanks", " \t x", QV_CALL((s.skipWhiteSpace(pos, end), 0)), 0, 3},
        {"blanks at end", "", QV_CALL((s.skipWhiteSpace(pos, end), 0)), 0, 0},
        {"line ends", "\r\n\r\nx", QV_CALL((s.skipNewLine(pos, end), 0)), 0, 4},
        {"white", " \n\t\r y", QV_CALL((s.skipNewLineAndWhiteSpace(pos, end), 0)), 0, 5},
        {"current line stays on LF", "\nab", QV_CALL((s.skipCurrentLine(pos, end), 0)), 0, 0},
        {"current line", "ab\ncd", QV_CALL((s.skipCurrentLine(pos, end), 0)), 0, 2},
        {"line from LF", "\nab\ncd", QV_CALL((s.skipLine(pos, end), 0)), 0, 3},
        {"line from CR of CRLF", "\r\nab", QV_CALL((s.skipLine(pos, end), 0)), 0, 1},
        {"until found", "ab=c", QV_CALL(s.skipUntil(pos, end, '=')), 1, 3},
        {"until missing", "abc", QV_CALL(s.skipUntil(pos, end, '=')), 0, 3},
        {"count blanks", "   x", QV_CALL(s.skipAndCountWhiteSpace(pos, end)), 3, 3},
        {"count none", "x", QV_CALL(s.skipAndCountWhiteSpace(pos, end)), 0, 0},
        {"continued blanks", " \\\n x", QV_CALL((s.skipContinuedWhiteSpace(pos, end), 0)), 0, 4},
        {"blank cancels continuation", " \\ \nx", QV_CALL((s.skipContinuedWhiteSpace(pos, end), 0)),
         0, 3},
        {"backslash without line end", "\\x", QV_CALL((s.skipContinuedWhiteSpace(pos, end), 0)), 0,
         1},
        {"continued line", "a\\\r\nb\nc", QV_CALL(s.skipCurrentContinuedLine(pos, end)), 1, 5},
        {"continued line on LF", "\nb", QV_CALL(s.skipCurrentContinuedLine(pos, end)), 0, 0},
        {"continued line to the end", "a\\\nb", QV_CALL(s.skipCurrentContinuedLine(pos, end)), 1,
         4},
        {"next continued line", "\nab\\\ncd\nx", QV_CALL(s.skipContinuedLine(pos, end)), 1, 7},
        {"binary run found",
         std::string("\x00\x01"
                     "ab\x02wxyz",
                     9),
         QV_CALL(s.skipBinaryData(pos, end, 4, 100)), 5, 5},
        {"binary limit",
         std::string("\x00\x01"
                     "ab\x02wxyz",
                     9),
         QV_CALL(s.skipBinaryData(pos, end, 4, 3)), 5, 4},
        {"binary short run at end",
         std::string("\x00"
                     "ab",
                     3),
         QV_CALL(s.skipBinaryData(pos, end, 4, 100)), 1, 3},
    };
    for (const cCase& c : cases) {
        auto [result, offset] = run<It>(c.input, c.call);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(offset, c.offset) << c.what;
    }
}

// At the end of a file input the white-space skipper takes the LF after the end and
// stops on the zero byte behind it; that position still counts as at the end.
TEST(ParserBaseLexicalFile, WhiteSkipperPassesTheLineFeedAfterTheEnd)
{
    cScannerInput<cParserBaseFileIterator> in("ab");
    cParserBase<cParserBaseFileIterator> scanner;
    auto& pos = in.pos();
    ++pos;
    ++pos;
    scanner.skipNewLineAndWhiteSpace(pos);
    EXPECT_EQ(pos.position(), 3u);
    EXPECT_EQ(*pos, '\0');
    EXPECT_FALSE(pos < in.end());
}

// Word matching: case rules, restoring on failure, words ending at the end of input.
TYPED_TEST(ParserBaseLexical, MatchingWords)
{
    using It = TypeParam;
    struct cCase
    {
        std::string input;
        std::string word;
        bool caseSensitive;
        bool matches;
        std::uint64_t offset;
    };
    const cCase cases[] = {
        {"SET x", "set", false, true, 3},   {"Set", "set", false, true, 3},
        {"set", "set", false, true, 3},     {"Set", "Set", false, false, 0},
        {"Set", "Set", true, true, 3},      {"SET", "Set", true, false, 0},
        {"settings", "set", true, true, 3}, {"se", "set", false, false, 0},
        {"abc", "", true, true, 0},         {"sex", "set", false, false, 0},
    };
    for (const cCase& c : cases) {
        auto [result, offset] =
            run<It>(c.input, [&](const auto& s, auto& pos, const auto& end) -> long long {
                return c.caseSensitive ? s.checkMatchesCase(pos, end, c.word)
                                       : s.checkMatches(pos, end, c.word);
            });
        EXPECT_EQ(result != 0, c.matches) << c.input << " / " << c.word;
        EXPECT_EQ(offset, c.offset) << c.input << " / " << c.word;
    }
}

// Word lists: blanks after each word are skipped; a failing word restores to the start.
TYPED_TEST(ParserBaseLexical, MatchingWordLists)
{
    using It = TypeParam;
    auto [ok, okOffset] = run<It>(
        "SET   X y", QV_CALL(s.checkMatches(pos, end, std::vector<std::string>{"set", "x"})));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(okOffset, 8u);
    auto [bad, badOffset] = run<It>(
        "SET   X y", QV_CALL(s.checkMatches(pos, end, std::vector<std::string>{"set", "z"})));
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(badOffset, 0u);
    auto [exact, exactOffset] = run<It>(
        "Set x", QV_CALL(s.checkMatchesCase(pos, end, std::vector<std::string>{"Set", "x"})));
    EXPECT_EQ(exact, 1);
    EXPECT_EQ(exactOffset, 5u);
}

// Line search never moves; a partial match that overlaps the real start misses it.
TYPED_TEST(ParserBaseLexical, LineContains)
{
    using It = TypeParam;
    struct cCase
    {
        std::string input;
        std::string word;
        bool found;
    };
    const cCase cases[] = {
        {"xab", "ab", true},    {"XAB", "ab", true}, {"aab", "ab", false},
        {"x\nab", "ab", false}, {"ab", "", false},
    };
    for (const cCase& c : cases) {
        auto [result, offset] = run<It>(c.input, QV_CALL(s.checkLineContains(pos, end, c.word)));
        EXPECT_EQ(result != 0, c.found) << c.input;
        EXPECT_EQ(offset, 0u) << c.input;
    }
}

// Byte classes of the scanner.
TEST(ParserBaseClasses, ByteClasses)
{
    cParserBase<cParserBaseStringIterator> s;
    EXPECT_TRUE(s.isAlpha('a') && s.isAlpha('Z') && !s.isAlpha('1') && !s.isAlpha('\xe4'));
    EXPECT_TRUE(s.isNum('0') && s.isNum('9') && !s.isNum('a'));
    EXPECT_TRUE(s.isAsciiCharacter('\t') && s.isAsciiCharacter('~') &&
                !s.isAsciiCharacter('\x7f') && !s.isAsciiCharacter('\x01'));
    EXPECT_TRUE(s.isNewLine('\n') && s.isNewLine('\r') && !s.isNewLine(' '));
    EXPECT_TRUE(s.checkIsWhiteSpace(L'\t') && !s.checkIsWhiteSpace(L'\n'));
    char c = 'Q';
    s.toLower(c);
    EXPECT_EQ(c, 'q');
    c = '\xc4';
    s.toLower(c);
    EXPECT_EQ(c, '\xc4');
}

}  // namespace
}  // namespace qv3::test::parser_base_lexical_test