// Printing expression trees back as text, and the names and precedence levels of the codes.
#include "wave_parser/expressions/language/waveform_expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "expression_test_support.h"

namespace expression_printer_test
{

using namespace expressionTest;

namespace
{

const double undefined = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

cWaveformExpression parsed(const std::string& text)
{
    const cParsed result = parse(text);
    EXPECT_TRUE(result.ok) << text;
    return result.tree;
}

cWaveformExpression integer(double value)
{
    return values(codes::integer_type, {value});
}

}  // namespace

// Parsed texts print with every operand of two operands or more in brackets.
TEST(ExpressionPrinter, BracketsOperandsOfParsedTrees)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a+b*c", "a+(b*c)"},
        {"a*b+c", "(a*b)+c"},
        {"a-b+c", "(a-b)+c"},
        {"a/b*c", "(a/b)*c"},
        {"a*b/c", "a*(b/c)"},
        {"2*max(a,b)", "2*(max(a,b))"},
        {"2*sin(x)", "2*sin(x)"},
        {"1-2*j", "1-(2*j)"},
        {"a[1:3]", "a[1:3]"},
        {"f(x) = x^2", "f(x)=x^2"},
        {"(50%)", "(50%)"},
        {"-x^2", "-x^2"},
        {"!a && b", "!(a&&b)"},
        {"a ? b : c", "a?(b:c)"},
        {"\"abc\" == s", "\"abc\"==s"},
        {"[1, {2}, f()]", "[1,{2},f()]"},
        {"v[1][2]", "v[1][2]"},
        {"a*=b", "a*=b"},
        {"a/=b", "a/=b"},
        {"~a", "~a"},
        {"strcmp(a, b)", "strcmp(a,b)"},
        {"a =~ b", "a=~b"},
        {"a !~ b", "a!~b"},
        {"1e-7+1234567", "1e-07+1.23457e+06"},
    };
    for (const auto& [text, printed] : cases)
        EXPECT_EQ(parsed(text).getExpressionAsString(), printed) << text;
}

// Values, lists and the codes only the evaluator makes.
TEST(ExpressionPrinter, PrintsValuesListsAndTables)
{
    const std::pair<cWaveformExpression, const char*> cases[] = {
        {cWaveformExpression(1.0, -2.0), "1-2*j"},
        {cWaveformExpression(1.0, 0.0), "1+0*j"},
        {cWaveformExpression(1.0, -0.0), "1+0*j"},
        {cWaveformExpression(undefined, 1.0), "undef+1*j"},
        {cWaveformExpression(1.0, undefined), "1+undef*j"},
        {cWaveformExpression(1.0, -infinity), "1+-inf*j"},
        {cWaveformExpression(1.0, 5e-324), "1+4.94066e-324*j"},
        {integer(3.9), "3"},
        {integer(-3.9), "-3"},
        {integer(undefined), "undef"},
        {integer(3e9), "3e+09"},
        {number(undefined), "undef"},
        {number(0.1), "0.1"},
        {values(codes::real_vector_type, {1, undefined, 2.5}), "[1,undef,2.5]"},
        {values(codes::complex_vector_type, {1, 2, 3, -4, 5}), "[1+2*j,3-4*j]"},
        {node(codes::minus_type, {name("a")}), "-a"},
        {node(codes::expression_vector_type, {number(1), name("a")}), "[1,a]"},
        {node(codes::single_quote_list_type, {name("a"), name("b")}), "'a,b'"},
        {node(codes::double_quote_list_type, {name("a")}), "\"a\""},
        {node(codes::back_quote_list_type, {name("a")}), "`a`"},
        {node(codes::angle_bracket_list_type, {name("a")}), "<a>"},
        {node(codes::angle_index_type, {name("a"), number(1)}), "a<1>"},
        {node(codes::range_type, {name("a"), name("b"), name("c")}), "a:b:c"},
        {node(codes::percent_type, {number(50)}), "50%"},
        {node(codes::modulo_type, {name("a"), name("b")}), ""},
        {node(codes::sine_source_type, {name("a")}), ""},
        {node(codes::frequency_estimate_type, {name("a"), name("b")}), "(a,b)"},
        {values(codes::dots_type, {}), "..."},
        {values(codes::real_range_type, {1, 0.5, 3}), "1:0.5:3"},
        {values(codes::complex_range_type, {1, 0, 0, 1, 2, 0}), "1+0*j:0+1*j:2+0*j"},
    };
    for (const auto& [tree, printed] : cases)
        EXPECT_EQ(tree.getExpressionAsString(), printed) << notation(tree);

    cWaveformExpression call = node(codes::square_bracket_call_type, {number(1)});
    call.setStringValue("f");
    EXPECT_EQ(call.getExpressionAsString(), "f[1]");
    call.setOperator(codes::brace_call_type);
    EXPECT_EQ(call.getExpressionAsString(), "f{1}");
    cWaveformExpression literal = name("abc");
    literal.setOperator(codes::string_literal_type);
    EXPECT_EQ(literal.getExpressionAsString(), "\"abc\"");

    // Elaborated tables print their points or intervals after the argument.
    const auto table = [](codes::op_type code, std::vector<double> numbers) {
        cWaveformExpression result = values(code, std::move(numbers));
        result.pushOperand(name("x"));
        return result.getExpressionAsString();
    };
    EXPECT_EQ(table(codes::real_poly_table_type, {1, 2}), "poly(x,[1,2])");
    EXPECT_EQ(table(codes::complex_poly_table_type, {1, 2}), "poly(x,[1+2*j])");
    EXPECT_EQ(table(codes::real_piecewise_table_type, {2, 4, 7, 10, 0, 10, 0, 1, -10, 20, 2}),
              "piecewise_poly(x,[0,1,2],[[10,0],[-10,20]])");
    EXPECT_EQ(table(codes::complex_piecewise_table_type, {1, 3, 6, 0, 1, 2, 5}),
              "piecewise_poly(x,[0,5],[[1+2*j]])");
    EXPECT_EQ(table(codes::real_point_table_type, {2, 0, 1, 2, 5, 6, 7}),
              "interpolate_poly(x,[0,1,2],[5,6,7])");
    EXPECT_EQ(table(codes::real_extrapolating_spline_table_type, {1, 0, 1, 5, 6, 0, 0}),
              "extrapolate_spline(x,[0,1],[5,6])");
    EXPECT_EQ(table(codes::complex_point_table_type, {1, 0, 1, 1, 2, 3, 4}),
              "interpolate_poly(x,[0,1],[1+2*j,3+4*j])");
    EXPECT_EQ(table(codes::real_point_table_type, {2, 0, 1}), "interpolate_poly(x,[],[])");
    EXPECT_EQ(table(codes::complex_spline_table_type, {}), "interpolate_spline(x,[],[])");
    // Damaged tables print what they can without reading outside their values.
    EXPECT_EQ(table(codes::real_piecewise_table_type, {2, 4, 700, 10}), "piecewise_poly(x,[])");
    EXPECT_EQ(table(codes::real_piecewise_table_type, {undefined, 1}), "piecewise_poly(x,[])");
    EXPECT_EQ(table(codes::real_point_table_type, {-1e300, 0, 1}), "interpolate_poly(x,[],[])");
}

// The shortened text, the stream's own number format, and the debugging dump.
TEST(ExpressionPrinter, ShortensAndFollowsTheStream)
{
    const cWaveformExpression tree = parsed("a+b*c");
    EXPECT_EQ(tree.getExpressionAsString(5), "a+(b*...");
    EXPECT_EQ(tree.getExpressionAsString(7), "a+(b*c)");

    std::ostringstream stream;
    stream.precision(3);
    number(3.14159).print(stream);
    EXPECT_EQ(stream.str(), "3.14");

    testing::internal::CaptureStdout();
    parsed("f(a+1)").p();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "f(a+1)\n  a+1\n    a\n    1\n");
}

TEST(ExpressionPrinter, NamesAndPrecedenceOfCodes)
{
    const std::pair<codes::op_type, const char*> names[] = {
        {codes::plus_type, "+"},
        {codes::negation_type, "-"},
        {codes::or_type, "||"},
        {codes::bitwise_or_type, "|"},
        {codes::modulo_type, "%"},
        {codes::postfix_decrement_type, "--"},
        {codes::sin_type, "sin"},
        {codes::power_function_type, "power"},
        {codes::real_spline_table_type, "interpolate_spline"},
        {codes::complex_extrapolating_point_table_type, "extrapolate_poly"},
        {codes::complex_range_type, ":"},
        {codes::shift_right_type, ">>"},
        {codes::index_type, ""},
        {codes::match_type, ""},
        {codes::strcmp_type, ""},
        {codes::frequency_estimate_type, ""},
        {codes::empty_type, ""},
    };
    for (const auto& [code, text] : names)
        EXPECT_STREQ(cWaveformExpression::getOperatorAsString(code), text) << code;
    EXPECT_STREQ(node(codes::plus_assign_type, {}).getTypeAsString(), "+=");

    EXPECT_EQ(cWaveformExpression::getPrecedence(codes::multiply_assign_type), 1);
    EXPECT_EQ(cWaveformExpression::getPrecedence(codes::plus_type), 24);
    EXPECT_EQ(cWaveformExpression::getPrecedence(codes::minus_type), 24);
    EXPECT_EQ(cWaveformExpression::getPrecedence(codes::index_type), 38);
    EXPECT_EQ(cWaveformExpression::getPrecedence(codes::sin_type), 39);
    EXPECT_TRUE(cWaveformExpression::precedenceIsLeq(codes::plus_type, codes::minus_type));
    EXPECT_FALSE(cWaveformExpression::precedenceIsLeq(codes::divide_type, codes::multiply_type));
    EXPECT_FALSE(cWaveformExpression::precedenceIsLeq(codes::colon_type, codes::index_type));
    EXPECT_TRUE(cWaveformExpression::precedenceIsLeq(codes::index_type, codes::colon_type));

    EXPECT_TRUE(cWaveformExpression(1.0, 0.0).checkRequiresBrackets());
    EXPECT_TRUE(parsed("a+b").checkRequiresBrackets());
    EXPECT_FALSE(parsed("sin(a)").checkRequiresBrackets());
}

}  // namespace expression_printer_test
