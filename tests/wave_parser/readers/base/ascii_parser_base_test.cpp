// The lexical rules of the PSF-like text readers over the mapped and the buffered file:
// comments, parentheses, pairs, sizes, one value per data type, structs, string vectors and
// the SPICE white-space rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../../../parsers/base/scanner_input.h"
#include "wave_parser/readers/base/ascii_parser_base.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace ascii_parser_base_test
{

namespace
{

using qv3::cAsciiParserBase;
using qv3::cCurvePlotVariable;
using qv3::test::cScannerInput;
using qv3::test::offsetOf;
namespace codes = qv3::curvePlotProperties;

using cReaderIterators =
    ::testing::Types<qv3::cParserBaseMappedIterator, qv3::cParserBaseFileIterator>;

template <class Iterator>
class AsciiParserBase : public ::testing::Test
{
protected:
    // A growing curve of a plain type of that code.
    cCurvePlotVariable curve(codes::data_type code)
    {
        cCurvePlotVariable variable(
            nullptr, data.addType("t", code, qv3::curvePlotDataType::unit_no_unit), "c");
        variable.allowGrowth = true;
        return variable;
    }

    qv3::cCurvePlotDataFile data;
};
TYPED_TEST_SUITE(AsciiParserBase, cReaderIterators, qv3::test::cScannerIteratorNames);

constexpr double inf = std::numeric_limits<double>::infinity();

// Positions, results and numbers of the rules that read no curve value.
TYPED_TEST(AsciiParserBase, PairsSizesCommentsAndParentheses)
{
    using It = TypeParam;
    struct cCase
    {
        const char* what;
        std::string input;
        std::function<bool(const cAsciiParserBase<It>&, It&, const It&, std::vector<double>&)> call;
        bool result;
        std::uint64_t offset;
        std::vector<double> numbers;
    };
    const auto pair = [](const cAsciiParserBase<It>& p, It& it, const It& end,
                         std::vector<double>& out) {
        double a = 0.0;
        double b = 0.0;
        const bool ok = p.parseTwoValues(it, end, a, b);
        if (ok)
            out = {a, b};
        return ok;
    };
    const auto sizes = [](const cAsciiParserBase<It>& p, It& it, const It& end,
                          std::vector<double>& out) {
        std::vector<std::int32_t> list = {9};
        const bool ok = p.parseArraySize(it, end, list);
        out.assign(list.begin(), list.end());
        return ok;
    };
    const auto size = [](const cAsciiParserBase<It>& p, It& it, const It& end,
                         std::vector<double>& out) {
        long long value = 0;
        const bool ok = p.parseStringSize(it, end, value);
        if (ok)
            out = {static_cast<double>(value)};
        return ok;
    };
    const auto comment = [](const cAsciiParserBase<It>& p, It& it, const It& end,
                            std::vector<double>&) { return p.skipComment(it, end); };
    const auto newLines = [](const cAsciiParserBase<It>& p, It& it, const It& end,
                             std::vector<double>&) {
        p.skipCommentAndNewLine(it, end);
        return true;
    };
    const auto blanks = [](const cAsciiParserBase<It>& p, It& it, const It& end,
                           std::vector<double>&) {
        p.skipCommentAndWhiteSpace(it, end);
        return true;
    };
    const auto open = [](const cAsciiParserBase<It>& p, It& it, const It& end,
                         std::vector<double>&) { return p.parseOpenParentheses(it, end); };
    const auto close = [](const cAsciiParserBase<It>& p, It& it, const It& end,
                          std::vector<double>&) { return p.parseCloseParentheses(it, end); };
    const cCase cases[] = {
        {"pair with a comment inside", "( 1.5 /* re */ -2 )  \nx", pair, true, 22, {1.5, -2.0}},
        {"pair with a comma", "(1.5, -2)", pair, false, 4, {}},
        {"pair without )", "(1.5 -2 x", pair, false, 0, {}},
        {"pair at the end after (", "(", pair, false, 0, {}},
        {"pair of words", "(inf -INF)", pair, true, 10, {inf, -inf}},
        {"pair not at (", " (1 2)", pair, false, 0, {}},
        {"sizes", "(2 * 3)x", sizes, true, 7, {9, 2, -1, 3}},
        {"sizes over lines and comments", "( 2\n/* c */ 3 ) x", sizes, true, 15, {9, 2, 3}},
        {"sizes without )", "(2 * 3 x", sizes, false, 7, {9, 2, -1, 3}},
        {"sizes not at (", "2 3)", sizes, false, 0, {9}},
        {"size wildcard", "*x", size, true, 1, {-1}},
        {"size", "128 ", size, true, 3, {128}},
        {"size missing", "-1", size, false, 0, {}},
        {"comment", "/* a * / b */x", comment, true, 13, {}},
        {"comment not closed", "/* abc *", comment, false, 0, {}},
        {"not a comment", "/x", comment, false, 0, {}},
        {"comment and lines", " \r\n/**/\t/* b */\nx", newLines, true, 16, {}},
        {"unclosed comment stops the skip", " \n/* abc", newLines, true, 2, {}},
        {"comment and blanks stop at a line end", " /* c */ \nx", blanks, true, 9, {}},
        {"open", "( /* c */\n x", open, true, 11, {}},
        {"open elsewhere", " (", open, false, 0, {}},
        {"close", ")  y", close, true, 3, {}},
    };
    for (const cCase& c : cases) {
        cScannerInput<It> in(c.input);
        cAsciiParserBase<It> parser;
        const It begin = in.pos();
        It& it = in.pos();
        std::vector<double> numbers;
        EXPECT_EQ(c.call(parser, it, in.end(), numbers), c.result) << c.what;
        EXPECT_EQ(offsetOf(it, begin), c.offset) << c.what;
        EXPECT_EQ(numbers, c.numbers) << c.what;
    }
}

// nan inside a pair is compared on its own (NaN equals nothing).
TYPED_TEST(AsciiParserBase, NanInsideAPair)
{
    using It = TypeParam;
    cScannerInput<It> in("(nan 1)");
    cAsciiParserBase<It> parser;
    double a = 0.0;
    double b = 0.0;
    ASSERT_TRUE(parser.parseTwoValues(in.pos(), in.end(), a, b));
    EXPECT_TRUE(std::isnan(a));
    EXPECT_EQ(b, 1.0);
}

// One value per storage code: what is appended, the count and where the position ends.
TYPED_TEST(AsciiParserBase, OneValueByDataType)
{
    using It = TypeParam;
    struct cCase
    {
        const char* what;
        codes::data_type code;
        std::string input;
        std::uint64_t extra;
        bool result;
        std::uint64_t offset;
        // The bytes appended (empty when nothing is).
        std::string bytes;
    };
    const auto raw = [](const auto&... values) {
        std::string bytes;
        ((bytes.append(reinterpret_cast<const char*>(&values), sizeof(values))), ...);
        return bytes;
    };
    const auto text = [](const std::string& t) {
        const std::uint64_t n = t.size();
        return std::string(reinterpret_cast<const char*>(&n), 8) + t;
    };
    const std::uint64_t key = 0x100000003ULL;
    const cCase cases[] = {
        {"double with comment", codes::data_double, "1.25e3 /* c */ \n next", 0, true, 17,
         raw(1250.0)},
        {"scalar double", codes::data_scalar_double, "-0.5 x", 0, true, 5, raw(-0.5)},
        {"float -INF", codes::data_float, "-INF", 0, true, 4,
         raw(-std::numeric_limits<float>::infinity())},
        {"scalar float inf", codes::data_scalar_float, "inf\n", 0, true, 4,
         raw(std::numeric_limits<float>::infinity())},
        {"double nan", codes::data_double, "NaN\n", 0, true, 4, raw(std::nan(""))},
        {"double not a number", codes::data_double, "x1", 0, false, 0, ""},
        {"text", codes::data_string, "\"ab c\" x", 0, true, 7, text("ab c")},
        {"scalar text", codes::data_scalar_string, "\"\"", 0, true, 2, text("")},
        {"text not closed on its line", codes::data_string, "\"open\nx\"", 0, false, 0, ""},
        {"char: low 8 bits", codes::data_char, "321 ", 0, true, 4, raw(char{65})},
        {"int 8 cut", codes::data_int_8, "-129", 0, true, 4, raw(std::int8_t{127})},
        {"scalar int 8", codes::data_scalar_int_8, "5", 0, true, 1, raw(std::int8_t{5})},
        {"uint 8", codes::data_uint_8, "257", 0, true, 3, raw(std::uint8_t{1})},
        {"int 16", codes::data_int_16, "-2", 0, true, 2, raw(std::int16_t{-2})},
        {"uint 16 cut", codes::data_uint_16, "70000", 0, true, 5, raw(std::uint16_t{4464})},
        {"int 32", codes::data_int_32, "+12", 0, true, 3, raw(std::int32_t{12})},
        {"uint 32", codes::data_uint_32, "4294967297", 0, true, 10, raw(std::uint32_t{1})},
        {"int 64 smallest", codes::data_int_64, "-9223372036854775808", 0, true, 20,
         raw(std::numeric_limits<std::int64_t>::min())},
        {"scalar int 64", codes::data_scalar_int_64, "42", 0, true, 2, raw(std::int64_t{42})},
        {"uint 64 of -1", codes::data_uint_64, "-1", 0, true, 2,
         raw(std::numeric_limits<std::uint64_t>::max())},
        {"integer with a blank after the sign", codes::data_int_32, "- 1", 0, false, 0, ""},
        {"keyed float", codes::data_sparse_8, "2.5", key, true, 3, raw(std::uint32_t{3}, 2.5f)},
        {"keyed double inf", codes::data_sparse_16, "inf", key, true, 3, raw(key, inf)},
        {"keyed float -inf", codes::data_sparse_8, "-inf", 1, true, 4,
         raw(std::uint32_t{1}, -std::numeric_limits<float>::infinity())},
        {"float complex", codes::data_float_complex, "(1 2) x", 0, true, 6,
         raw(std::complex<float>(1.0f, 2.0f))},
        {"scalar float complex", codes::data_scalar_float_complex, "(-1 -INF)", 0, true, 9,
         raw(std::complex<float>(-1.0f, -std::numeric_limits<float>::infinity()))},
        {"double complex", codes::data_double_complex, "( 1 /*x*/ -2 ) y", 0, true, 15,
         raw(std::complex<double>(1.0, -2.0))},
        {"scalar double complex", codes::data_scalar_double_complex, "(3 4)", 0, true, 5,
         raw(std::complex<double>(3.0, 4.0))},
        {"complex without )", codes::data_double_complex, "(3 4", 0, false, 0, ""},
        {"keyed float complex", codes::data_sparse_12, "(1 -1)", key, true, 6,
         raw(std::uint32_t{3}, std::complex<float>(1.0f, -1.0f))},
        {"keyed double complex", codes::data_sparse_24, "(3 4)", 7, true, 5,
         raw(std::uint64_t{7}, std::complex<double>(3.0, 4.0))},
        {"empty type", codes::data_empty, "1", 0, false, 0, ""},
        {"float vector is not read here", codes::data_float_vector, "(1 2)", 0, false, 0, ""},
        {"int 32 scalar code is not read", codes::data_scalar_int_32, "1", 0, false, 0, ""},
    };
    for (const cCase& c : cases) {
        cScannerInput<It> in(c.input);
        cAsciiParserBase<It> parser;
        cCurvePlotVariable variable = this->curve(c.code);
        const It begin = in.pos();
        It& it = in.pos();
        EXPECT_EQ(parser.parseOneOrSeveralValues(it, in.end(), variable, c.extra), c.result)
            << c.what;
        EXPECT_EQ(offsetOf(it, begin), c.offset) << c.what;
        // Keyed values lie in two blocks while they are appended; join them to compare.
        if (c.code == codes::data_sparse_8 || c.code == codes::data_sparse_12)
            variable.balanceParameterizedValues(std::uint32_t{}, char{});
        if (c.code == codes::data_sparse_16 || c.code == codes::data_sparse_24)
            variable.balanceParameterizedValues(std::uint64_t{}, char{});
        EXPECT_EQ(std::string(variable.getBuffer() == nullptr ? "" : variable.getBuffer(),
                              variable.usedBytes),
                  c.bytes)
            << c.what;
    }
}

// parseOneValue reads texts and integers only.
TYPED_TEST(AsciiParserBase, OneValueOfTextsAndIntegersOnly)
{
    using It = TypeParam;
    const struct
    {
        codes::data_type code;
        std::string input;
        bool result;
    } cases[] = {
        {codes::data_string, "\"a\"", true},
        {codes::data_char, "1", true},
        {codes::data_uint_64, "1", true},
        {codes::data_double, "1", false},
        {codes::data_scalar_string, "\"a\"", false},
        {codes::data_scalar_int_64, "1", false},
    };
    for (const auto& c : cases) {
        cScannerInput<It> in(c.input + " \n");
        cAsciiParserBase<It> parser;
        cCurvePlotVariable variable = this->curve(c.code);
        const It begin = in.pos();
        EXPECT_EQ(parser.parseOneValue(in.pos(), in.end(), variable), c.result) << c.code;
        EXPECT_EQ(offsetOf(in.pos(), begin), c.result ? c.input.size() + 2 : 0) << c.code;
    }
}

// A struct value is its members in order and counts as one value; a member that cannot be
// read fails the value, keeps the members read so far and leaves size and count alone.
TYPED_TEST(AsciiParserBase, StructValues)
{
    using It = TypeParam;
    namespace units = qv3::curvePlotDataType;
    qv3::cCurvePlotDataFile& data = this->data;
    std::vector<qv3::cCurvePlotDataType*> members = {
        data.addStructMemberType("v", "V", codes::data_scalar_double, units::unit_volt, ""),
        data.addStructMemberType("name", "name", codes::data_scalar_string,
                                 units::unit_undefined_text, ""),
        data.addStructMemberType("n", "n", codes::data_scalar_int_64, units::unit_undefined_text,
                                 "")};
    cCurvePlotVariable mixed(
        nullptr, data.addType("s", codes::data_struct_scalar, units::unit_undefined, members), "s");
    mixed.allowGrowth = true;
    cAsciiParserBase<It> parser;
    {
        cScannerInput<It> in("( 1.5 \"t\"\n 7 ) x");
        const It begin = in.pos();
        ASSERT_TRUE(parser.parseOneOrSeveralValues(in.pos(), in.end(), mixed, 0));
        EXPECT_EQ(offsetOf(in.pos(), begin), 15u);
        EXPECT_EQ(mixed.getNumberOfValues(), 1u);
        EXPECT_EQ(mixed.elementSize, 0u);
        EXPECT_EQ(mixed.usedBytes, 8u + 9u + 8u);
    }
    {
        cScannerInput<It> in("(2.5 \"u\" oops)");
        const std::uint64_t used = mixed.usedBytes;
        EXPECT_FALSE(parser.parseOneOrSeveralValues(in.pos(), in.end(), mixed, 0));
        EXPECT_EQ(mixed.getNumberOfValues(), 1u);
        EXPECT_EQ(mixed.elementSize, 0u);
        // The double and the text stay in the buffer.
        EXPECT_EQ(mixed.usedBytes, used + 8u + 9u);
    }

    // Members of one type (53): the element size holds all three.
    qv3::cCurvePlotDataType* member =
        data.addStructMemberType("x", "V", codes::data_scalar_double, units::unit_volt, "");
    cCurvePlotVariable doubles(
        nullptr,
        data.addType("d", codes::data_struct_scalar_double, units::unit_undefined,
                     std::vector<qv3::cCurvePlotDataType*>{member, member, member}),
        "d");
    doubles.allowGrowth = true;
    ASSERT_EQ(doubles.elementSize, 24u);
    for (const std::string& input : {std::string("(1 2 3)"), std::string("(4 5 6)")}) {
        cScannerInput<It> in(input);
        EXPECT_TRUE(parser.parseOneOrSeveralValues(in.pos(), in.end(), doubles, 0)) << input;
    }
    {
        cScannerInput<It> in("(7 x 9)");
        EXPECT_FALSE(parser.parseOneOrSeveralValues(in.pos(), in.end(), doubles, 0));
    }
    EXPECT_EQ(doubles.elementSize, 24u);
    EXPECT_EQ(doubles.getNumberOfValues(), 2u);
    ASSERT_EQ(doubles.usedBytes, 7u * 8u);
    std::vector<double> stored(7);
    std::memcpy(stored.data(), doubles.getBuffer(), 7 * 8);
    EXPECT_EQ(stored, (std::vector<double>{1, 2, 3, 4, 5, 6, 7}));
}

// A string vector is stored as one value; without its ")" nothing is stored.
TYPED_TEST(AsciiParserBase, StringVectors)
{
    using It = TypeParam;
    cAsciiParserBase<It> parser;
    cCurvePlotVariable variable = this->curve(codes::data_string_vector);
    const struct
    {
        std::string input;
        bool result;
    } cases[] = {{"( \"a\" /* c */ \"b c\"\n) x", true},
                 {"(  )", true},
                 {"(\"a\" \"b\" x", false},
                 {"\"a\"", false}};
    for (const auto& c : cases) {
        cScannerInput<It> in(c.input);
        EXPECT_EQ(parser.parseOneOrSeveralValues(in.pos(), in.end(), variable, 0), c.result)
            << c.input;
    }
    ASSERT_EQ(variable.getNumberOfValues(), 2u);
    std::vector<std::string> texts;
    variable.getStringVector(0, texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b c"}));
    variable.getStringVector(1, texts);
    EXPECT_TRUE(texts.empty());
    std::uint64_t offset = 0;
    variable.getStringVectorAtPosition(offset, texts);
    variable.getStringVectorAtPosition(offset, texts);
    EXPECT_EQ(offset, variable.usedBytes);
}

// The SPICE rules: comment lines, continuation lines and in-line comments.
TYPED_TEST(AsciiParserBase, SpiceWhiteSpaceAndComments)
{
    using It = TypeParam;
    enum eRule
    {
        commentLines,
        whiteSpace,
        whiteSpaceAndComments,
        currentLine
    };
    const struct
    {
        const char* what;
        eRule rule;
        std::string input;
        bool result;
        std::uint64_t offset;
    } cases[] = {
        {"comment lines", commentLines, "\n* c1\n! c2\n; c3\nR1 a b", true, 16},
        {"line ends only", commentLines, "\r\nR1", false, 2},
        {"no comment", commentLines, "R1", false, 0},
        {"blanks and a continuation", whiteSpace, " \t\n+ x", true, 5},
        {"line end without continuation", whiteSpace, " \nx", true, 1},
        {"continuation at the end", whiteSpace, "\n\n+", true, 3},
        {"nothing", whiteSpace, "x", false, 0},
        {"empty", whiteSpace, "", false, 0},
        {"continuation", whiteSpaceAndComments, "\n+ x", true, 3},
        {"comment line then continuation", whiteSpaceAndComments, "\n* note\n+ x", true, 10},
        {"comment line without continuation", whiteSpaceAndComments, "\n* note\nx", false, 7},
        {"blank, then comment line alone", whiteSpaceAndComments, " \n* note\nx", true, 8},
        {"in-line comment continued", whiteSpaceAndComments, " ! comment\n+ y", true, 13},
        {"in-line comment alone", whiteSpaceAndComments, "! comment\nx", false, 9},
        {"one comment line per line end", whiteSpaceAndComments, "\n* a\n* b\n+x", false, 4},
        {"line with continuation", currentLine, " a b\n+ c\nnext", true, 9},
        {"on a word", currentLine, "R1 a\nnext", false, 0},
        {"line ends", currentLine, "\n\nx", true, 2},
    };
    for (const auto& c : cases) {
        cScannerInput<It> in(c.input);
        cAsciiParserBase<It> parser;
        const It begin = in.pos();
        It& it = in.pos();
        bool result = false;
        switch (c.rule) {
        case commentLines:
            result = parser.skipSpiceCommentLines(it, in.end());
            break;
        case whiteSpace:
            result = parser.skipSpiceWhiteSpace(it, in.end());
            break;
        case whiteSpaceAndComments:
            result = parser.skipSpiceWhiteSpaceAndComments(it, in.end());
            break;
        case currentLine:
            result = parser.skipCurrentSpiceLine(it, in.end());
            break;
        }
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(offsetOf(it, begin), c.offset) << c.what;
    }
    // The second comment line is taken from the line end where the first call stopped.
    cScannerInput<It> in("\n* a\n* b\n+x");
    cAsciiParserBase<It> parser;
    const It begin = in.pos();
    static_cast<void>(parser.skipSpiceWhiteSpaceAndComments(in.pos(), in.end()));
    EXPECT_TRUE(parser.skipSpiceWhiteSpaceAndComments(in.pos(), in.end()));
    EXPECT_EQ(offsetOf(in.pos(), begin), 10u);
}

}  // namespace

}  // namespace ascii_parser_base_test
