// The UPF scanning base over strings: comments with backslash continuations (LF, CR LF,
// LF CR; an empty next line ends them), blanks with continuations, the next argument in and
// outside lexer mode, and the first word.
#include <gtest/gtest.h>

#include <string>

#include "parsers/base/upf_file_base.h"

namespace qv3::test::upf_file_base_test
{
namespace
{

enum class upfScan
{
    comment,
    blanks,
    argument,
    argumentLexerMode
};

struct cUpfScanCase
{
    upfScan scan;
    std::string text;
    // Bytes consumed; for comments the result (false: nothing consumed).
    size_t consumed;
    bool result = true;
};

size_t runUpfScan(const cUpfScanCase& c, bool& result)
{
    cUpfFileBase<cParserBaseStringIterator> scanner;
    cParserBaseStringIterator pos(0, 0, c.text.c_str());
    const cParserBaseStringIterator end(0, c.text.size(), nullptr);
    result = true;
    switch (c.scan) {
    case upfScan::comment:
        result = scanner.skipUpfComment(pos, end);
        break;
    case upfScan::blanks:
        scanner.skipUpf(pos, end);
        break;
    case upfScan::argumentLexerMode:
        scanner.setLexerMode(true);
        scanner.skipUpfNewArgument(pos, end);
        break;
    case upfScan::argument:
        scanner.skipUpfNewArgument(pos, end);
        break;
    }
    return static_cast<size_t>(pos.position());
}

TEST(UpfFileBase, ScansCommentsBlanksAndArguments)
{
    const cUpfScanCase cases[] = {
        {upfScan::comment, "x # no", 0, false},
        {upfScan::comment, "# plain\nnext", 7},
        {upfScan::comment, "# plain\r\nnext", 7},
        {upfScan::comment, "# to the end", 12},
        {upfScan::comment, "# a \\ in the middle\nx", 19},
        {upfScan::comment, "# goes on \\\n still\nx", 18},
        {upfScan::comment, "# goes on \\\r\n still\r\nx", 19},
        {upfScan::comment, "# goes on \\\n\r still\nx", 19},
        {upfScan::comment, "# goes on \\\n and \\\n on\nx", 22},
        {upfScan::comment, "# empty next \\\n\nx", 14},
        {upfScan::comment, "# empty next \\\r\n\r\nx", 14},
        {upfScan::comment, "# last \\", 8},
        {upfScan::comment, "# last \\\n", 8},
        {upfScan::blanks, " \t x", 3},
        {upfScan::blanks, "  \\\n   -opt", 7},
        {upfScan::blanks, "\\\r\n\r\n  x", 7},
        {upfScan::blanks, " \\x", 1},
        {upfScan::blanks, "\nx", 0},
        {upfScan::argumentLexerMode, "  \\\n  -a", 6},
        {upfScan::argumentLexerMode, "  \n  -a", 2},
        {upfScan::argument, "  \n  -a", 5},
        {upfScan::argument, "  \r\n\t-a", 5},
        {upfScan::argument, "  \n  next", 2},
    };
    for (const cUpfScanCase& c : cases) {
        bool result = false;
        EXPECT_EQ(runUpfScan(c, result), c.consumed) << c.text;
        EXPECT_EQ(result, c.result) << c.text;
    }
}

TEST(UpfFileBase, FirstStringStopsAtWhiteSpaceAndParenthesis)
{
    const struct
    {
        std::string text;
        std::string word;
        size_t consumed;
    } cases[] = {
        {"  create_pst name", "create_pst", 12},
        {"-elements {a}", "-elements", 9},
        {"set_scope(x)", "set_scope", 9},
        {"(x)", "", 0},
        {"  \nx", "", 2},
        {"word\r\n", "word", 4},
    };
    for (const auto& c : cases) {
        cUpfFileBase<cParserBaseStringIterator> scanner;
        cParserBaseStringIterator pos(0, 0, c.text.c_str());
        const cParserBaseStringIterator end(0, c.text.size(), nullptr);
        EXPECT_EQ(scanner.getFirstString(pos, end), c.word) << c.text;
        EXPECT_EQ(pos.position(), c.consumed) << c.text;
    }
    EXPECT_FALSE(cUpfFileBase<cParserBaseStringIterator>().checkLexerMode());
}

}  // namespace
}  // namespace qv3::test::upf_file_base_test
