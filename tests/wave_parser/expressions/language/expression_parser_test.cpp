// The expression parser: trees of the language's texts, its failures and messages, and the
// insertion by precedence of long operator chains against the plain insertion.
#include "wave_parser/expressions/language/waveform_expression_parser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "expression_test_support.h"

namespace expression_parser_test
{

using namespace expressionTest;

namespace
{

struct cTreeCase
{
    const char* text;
    const char* tree;
};

}  // namespace

// Texts read entirely, in the notation (code, operand, ...).
TEST(ExpressionParser, ReadsTheLanguage)
{
    const cTreeCase cases[] = {
        // Numbers and signs: a sign before digits belongs to the number.
        {"1e3", "1000"},
        {"-2^2", "(78, -2, 2)"},
        {"-x^2", "(78, (69, x), 2)"},
        {"- 2", "(69, 2)"},
        {"a^-b", "(69, (78, a, b))"},
        {"2*-3", "(58, 2, -3)"},
        {"-max(a,b)", "(69, (154, a, b))"},
        {"+x", "x"},
        {".5e-1", "0.05"},
        // Prefix operators: "!" and "~" take the whole expression after them.
        {"!a && b", "(66, (71, a, b))"},
        {"~x", "(80, x)"},
        // Precedence and association.
        {"a+b*c", "(59, a, (58, b, c))"},
        {"a*b+c", "(59, (58, a, b), c)"},
        {"a-b+c", "(59, (60, a, b), c)"},
        {"a/b*c", "(58, (61, a, b), c)"},
        {"a*b/c", "(58, a, (61, b, c))"},
        {"a^b^c", "(78, (78, a, b), c)"},
        {"a=b=c", "(74, (74, a, b), c)"},
        {"a ? b : c", "(54, a, (53, b, c))"},
        {"a:b", "(53, a, b)"},
        {"a || b && c", "(79, a, (71, b, c))"},
        {"a < b == c", "(75, (72, a, b), c)"},
        // Indexes: a range stays whole, other operators are entered.
        {"x[1:3]", "(67, x, (53, 1, 3))"},
        {"x[i+1]", "(59, (67, x, i), 1)"},
        {"x[2]+1", "(59, (67, x, 2), 1)"},
        {"v[1][2]", "(67, (67, v, 1), 2)"},
        {"v [ 1 ] ", "(67, v, 1)"},
        {"-v[1]", "(67, (69, v), 1)"},
        // Definitions, calls and names.
        {"f(x) = x^2", "(74, (40 f, x), (78, x, 2))"},
        {"sin(x)", "(114, x)"},
        {"sin (x, y)", "(114, x, y)"},
        {"Sin(x)", "(40 Sin, x)"},
        {"strcmp(a, b)", "(320, a, b)"},
        {"f()", "(40 f)"},
        {"a.b", "a.b"},
        {"a%b", "a%b"},
        {"a!=b", "(74, a!, b)"},
        {"a != b", "(70, a, b)"},
        {"lib::f(x)", "(40 lib::f, x)"},
        {"#$;@\\x", "#$;@\\x"},
        // Percent: binary, or postfix when no right side follows.
        {"2%3", "(55, 2, 3)"},
        {"(50%)", "(36, (55, 50))"},
        {"50% ", "(55, 50)"},
        // Lists and strings.
        {"[1, 2, 3]", "(37, 1, 2, 3)"},
        {"{ 1 ,2 }", "(38, 1, 2)"},
        {"()", "(36)"},
        {"( )", "(36)"},
        {"[(1,2)]", "(37, (36, 1, 2))"},
        {"\"abc\"", "\"abc\""},
        {"1 + 2 ", "(59, 1, 2)"},
        // Every operator token.
        {"a**b", "(78, a, b)"},
        {"a:=b", "(74, a, b)"},
        {"a~=b", "(70, a, b)"},
        {"a=~b", "(81, a, b)"},
        {"a !~ b", "(82, a, b)"},
        {"a+=b", "(63, a, b)"},
        {"a-=b", "(64, a, b)"},
        {"a*=b", "(62, a, b)"},
        {"a/=b", "(65, a, b)"},
        {"a->b", "(56, a, b)"},
        {"(a).b", "(51, (36, a), b)"},
        {"a<=b", "(73, a, b)"},
        {"a>=b", "(77, a, b)"},
        {"a>b", "(76, a, b)"},
        {"a==b", "(75, a, b)"},
        {"a&b", "(257, a, b)"},
        {"a|b", "(256, a, b)"},
        {"a||b", "(79, a, b)"},
    };
    for (const cTreeCase& entry : cases) {
        const cParsed parsed = parse(entry.text);
        EXPECT_TRUE(parsed.ok) << entry.text;
        EXPECT_TRUE(parsed.messages.empty()) << entry.text;
        EXPECT_EQ(notation(parsed.tree), entry.tree) << entry.text;
    }
}

// Texts that fail: nothing readable gives one error; a part read gives three messages and
// keeps the tree of that part.
TEST(ExpressionParser, ReportsWhatItCannotRead)
{
    struct cFailure
    {
        const char* text;
        const char* tree;  // empty when nothing was read
        const char* readPart;
        const char* rest;
    };
    const cFailure cases[] = {
        {"", "", "", ""},
        {" 1", "", "", ""},
        {"(1,,2)", "", "", ""},
        {"(1,)", "", "", ""},
        {"\"abc", "", "", ""},
        {"-", "", "", ""},
        {"1+", "1", "1", "... +"},
        {"50%", "50", "50", "... %"},
        {"50% (1,,2)", "(55, 50)", "50%", "... (1,,2)"},
        {"1 2", "1", "1", "... 2"},
        {"x\n+1", "x", "x", "...  +1"},  // the receiver gets the line end as a blank
        {"a << b", "a", "a", "... << b"},
        {"f(1,,2)", "f", "f", "... (1,,2)"},
        {"v[1", "v", "v", "... [1"},
        {"2.x", "2", "2.", "... x"},
    };
    for (const cFailure& entry : cases) {
        const cParsed parsed = parse(entry.text);
        EXPECT_FALSE(parsed.ok) << entry.text;
        if (*entry.tree == 0) {
            ASSERT_EQ(parsed.messages.size(), 1u) << entry.text;
            EXPECT_EQ(parsed.messages[0],
                      std::make_pair(3u, std::string("Failed to parse expression.")));
            EXPECT_EQ(parsed.tree.getOperator(), codes::empty_type) << entry.text;
            continue;
        }
        EXPECT_EQ(notation(parsed.tree), entry.tree) << entry.text;
        ASSERT_EQ(parsed.messages.size(), 3u) << entry.text;
        EXPECT_EQ(parsed.messages[0],
                  std::make_pair(3u, std::string("Failed to entirely parse expression.")));
        EXPECT_EQ(parsed.messages[1], std::make_pair(1u, std::string(entry.readPart)));
        EXPECT_EQ(parsed.messages[2], std::make_pair(3u, std::string(entry.rest)));
    }
}

// The scanner's single steps: operator tokens (longest first, none at the very end), names
// and function names.
TEST(ExpressionParser, ReadsTokensAndNames)
{
    qv3::cWaveformExpressionParser parser;
    const auto token = [&parser](const std::string& text, std::size_t& length) {
        qv3::cParserBaseStringIterator pos(0, 0, text.data());
        const qv3::cParserBaseStringIterator end(0, text.size(), nullptr);
        codes::op_type code = codes::empty_type;
        length = 0;
        if (!parser.checkIsArithmeticOperator(pos, end, code))
            return codes::empty_type;
        length = pos.position();
        return code;
    };
    struct cToken
    {
        const char* text;
        codes::op_type code;
        std::size_t length;
    };
    const cToken tokens[] = {
        {"+x", codes::plus_type, 1},       {"+=x", codes::plus_assign_type, 2},
        {"**x", codes::power_type, 2},     {"->x", codes::arrow_type, 2},
        {"=~x", codes::match_type, 2},     {"!~x", codes::mismatch_type, 2},
        {"~=x", codes::not_equal_type, 2}, {"|x", codes::bitwise_or_type, 1},
        {"||x", codes::or_type, 2},        {"&&x", codes::and_type, 2},
        {"<<x", codes::less_type, 1},      {"+", codes::empty_type, 0},
        {"+=", codes::empty_type, 0},      {"!x", codes::empty_type, 0},
        {"~x", codes::empty_type, 0},      {"[x", codes::empty_type, 0},
    };
    for (const cToken& entry : tokens) {
        std::size_t length;
        EXPECT_EQ(token(entry.text, length), entry.code) << entry.text;
        EXPECT_EQ(length, entry.length) << entry.text;
    }

    struct cName
    {
        const char* text;
        const char* name;
    };
    const cName names[] = {
        {"a::b:c", "a::b"}, {"x.y!%z+1", "x.y!%z"}, {"\xc3\xa9t\xc3\xa9 ", "\xc3\xa9t\xc3\xa9"}};
    for (const cName& entry : names) {
        const std::string text = entry.text;
        qv3::cParserBaseStringIterator pos(0, 0, text.data());
        const qv3::cParserBaseStringIterator end(0, text.size(), nullptr);
        std::string name;
        ASSERT_TRUE(parser.parseFunctionName(pos, end, name)) << entry.text;
        EXPECT_EQ(name, entry.name);
    }

    EXPECT_EQ(parser.stringToOpFunctionType("extrapolate_spline"), codes::extrapolate_spline_type);
    EXPECT_EQ(parser.stringToOpFunctionType("strncmp"), codes::strncmp_type);
    EXPECT_EQ(parser.stringToOpFunctionType("SIN"), codes::empty_type);
    EXPECT_EQ(parser.stringToOpFunctionType("sin "), codes::empty_type);
    // Every function name reads back as its own code.
    for (int code = codes::abs_type; code <= codes::extrapolate_spline_type; ++code) {
        const std::string text = qv3::baseExpression::getOperatorAsString(codes::op_type(code));
        const bool elaborated =
            code >= codes::real_poly_table_type && code <= codes::complex_piecewise_table_type;
        if (!text.empty() && !elaborated) {
            EXPECT_EQ(parser.stringToOpFunctionType(text), code) << text;
        }
    }
}

// The lower steps of the scanner keep their own contracts: an operator read after a given
// left side, and blanks left alone when the options skip nothing.
TEST(ExpressionParser, ReadsAnOperatorAfterAGivenLeftSide)
{
    qv3::cWaveformExpressionParser parser;
    const std::string text = "+b*c";
    qv3::cParserBaseStringIterator pos(0, 0, text.data());
    const qv3::cParserBaseStringIterator end(0, text.size(), nullptr);
    cWaveformExpression left = name("a");
    qv3::cParserBaseExpressionOptions options;
    ASSERT_TRUE(parser.parseArithmeticExpression(pos, end, left, options));
    EXPECT_EQ(notation(left), "(59, a, (58, b, c))");
    EXPECT_EQ(pos.position(), text.size());

    const std::string spaced = "1 + 2";
    qv3::cParserBaseStringIterator at(0, 0, spaced.data());
    const qv3::cParserBaseStringIterator spacedEnd(0, spaced.size(), nullptr);
    qv3::cParserBaseExpressionOptions noSkipping(0);
    cWaveformExpression tree;
    ASSERT_TRUE(parser.parseExpression(at, spacedEnd, tree, noSkipping));
    EXPECT_EQ(notation(tree), "1");
    EXPECT_EQ(at.position(), 1u);
}

// Chains of operands and operators of every level (a colon among them, which enters an
// index) give the tree of the plain insertion: the right side first, then each operator
// inserted with insertFront from the right. Checks the parser's faster insertion on long
// and short chains.
TEST(ExpressionParser, ChainsMatchThePlainInsertion)
{
    const char* operators[] = {"+",  "-",  "*", "/",  "^",  "%",  ":",  "?",  "=",
                               "==", "!=", "<", "<=", ">",  ">=", "&&", "||", "&",
                               "|",  "->", ".", "+=", "-=", "*=", "/=", "=~", "!~"};
    const char* operands[] = {"a",     "2",     "v[i]",   "f(x)",  "(b)",
                              "[1,2]", "\"s\"", "w[1:2]", "sin(y)"};
    std::mt19937 random(20240711);
    for (int round = 0; round < 400; ++round) {
        const std::size_t length = 1 + random() % (round < 300 ? 8 : 300);
        std::string text;
        std::vector<cWaveformExpression> items;
        std::vector<std::string> chosen;
        for (std::size_t k = 0; k < length; ++k) {
            const std::string operand = operands[random() % std::size(operands)];
            const cParsed parsedOperand = parse(operand);
            ASSERT_TRUE(parsedOperand.ok) << operand;
            items.push_back(parsedOperand.tree);
            text += operand;
            if (k + 1 < length) {
                chosen.push_back(operators[random() % std::size(operators)]);
                text += " " + chosen.back() + " ";
            }
        }
        cWaveformExpression expected = items.back();
        for (std::size_t k = length - 1; k-- > 0;) {
            const cParsed op = parse("x " + chosen[k] + " y");
            ASSERT_TRUE(op.ok) << chosen[k];
            expected.insertFront(cWaveformExpression(op.tree.getOperator(), items[k]));
        }
        const cParsed parsed = parse(text);
        ASSERT_TRUE(parsed.ok) << text;
        ASSERT_EQ(notation(parsed.tree), notation(expected)) << text;
    }
}

}  // namespace expression_parser_test
