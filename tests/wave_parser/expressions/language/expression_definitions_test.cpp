// Definitions and assignments on expression nodes: the names on the left of a definition,
// argument substitution in function bodies, and writing elements of stored vectors.
#include "wave_parser/expressions/language/waveform_expression.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "expression_test_support.h"

namespace expression_definitions_test
{

using namespace expressionTest;

namespace
{

const double undefined = std::numeric_limits<double>::quiet_NaN();

cWaveformExpression tree(const std::string& text)
{
    const cParsed parsed = parse(text);
    EXPECT_TRUE(parsed.ok) << text;
    return parsed.tree;
}

cWaveformExpression reals(std::vector<double> numbers)
{
    return values(codes::real_vector_type, std::move(numbers));
}

cWaveformExpression literal(const std::string& text)
{
    cWaveformExpression result(text);
    result.setOperator(codes::string_literal_type);
    return result;
}

}  // namespace

TEST(ExpressionDefinitions, ReadsTheNamesOfDefinitions)
{
    std::string name = "untouched";
    EXPECT_TRUE(tree("f(x)").getFunctionName(name));
    EXPECT_EQ(name, "f");
    EXPECT_FALSE(tree("sin(x)").getFunctionName(name));
    EXPECT_TRUE(tree("f(x) = x^2").getLhsFunctionName(name));
    EXPECT_FALSE(tree("v = 1").getLhsFunctionName(name));
    EXPECT_TRUE(tree("v = 3").getLhsVariableName(name));
    EXPECT_EQ(name, "v");
    EXPECT_FALSE(tree("v[2] = 3").getLhsVariableName(name));
    EXPECT_FALSE(tree("v + 1 = 3").getLhsVariableName(name));
    name = "untouched";
    EXPECT_TRUE(tree("w[2] = 3").getLhsVectorName(name));
    EXPECT_EQ(name, "w");
    EXPECT_TRUE(tree("u[1:2]").getVectorName(name));
    EXPECT_EQ(name, "u");
    EXPECT_FALSE(tree("(a+b)[1]").getVectorName(name));
    EXPECT_FALSE(tree("u = 2").getLhsVectorName(name));

    std::set<std::string> arguments{"stale"};
    EXPECT_TRUE(tree("f(x, X, y)").getFunctionNameAndArguments(name, arguments, false));
    EXPECT_EQ(name, "f");
    EXPECT_EQ(arguments, (std::set<std::string>{"x", "y"}));
    EXPECT_TRUE(tree("f(x, X, y)").getFunctionNameAndArguments(name, arguments, true));
    EXPECT_EQ(arguments, (std::set<std::string>{"X", "x", "y"}));
    EXPECT_FALSE(tree("f(x, 2)").getFunctionNameAndArguments(name, arguments, true));
    EXPECT_EQ(arguments, std::set<std::string>{"x"});
    EXPECT_TRUE(tree("g(a) = a").getLhsFunctionNameAndArguments(name, arguments, true));
    EXPECT_EQ(name, "g");
    EXPECT_FALSE(tree("g = a").getLhsFunctionNameAndArguments(name, arguments, true));

    std::set<std::string> names{"kept"};
    tree("f(a, b + sin(c)) + \"s\"").computeVariableNames(names);
    EXPECT_EQ(names, (std::set<std::string>{"a", "b", "c", "kept"}));
}

TEST(ExpressionDefinitions, SubstitutesArguments)
{
    struct cCase
    {
        const char* body;
        std::vector<cWaveformExpression> formals;
        std::vector<cWaveformExpression> actuals;
        bool caseSensitive;
        bool ok;
        const char* result;
    };
    const cCase cases[] = {
        {"x*y+x", {name("x"), name("y")}, {number(2), tree("a+b")}, true, true, "(2*(a+b))+2"},
        {"x", {name("x"), name("x")}, {number(1), number(2)}, true, true, "1"},
        {"x", {name("x"), number(1)}, {number(1), number(2)}, true, false, "x"},
        {"x", {name("x"), name("y")}, {number(1)}, true, false, "x"},
        {"x+X", {name("X")}, {number(5)}, false, true, "5+5"},
        {"x+X", {name("X")}, {number(5)}, true, true, "x+5"},
        {"x*x", {name("x")}, {tree("x+1")}, true, true, "(x+1)*(x+1)"},
        {"x(x)", {name("x")}, {number(2)}, true, true, "x(2)"},
        {"x", {}, {}, true, true, "x"},
    };
    for (const cCase& entry : cases) {
        cWaveformExpression body = tree(entry.body);
        EXPECT_EQ(
            body.substituteFunctionArguments(entry.formals, entry.actuals, entry.caseSensitive),
            entry.ok)
            << entry.body;
        EXPECT_EQ(body.getExpressionAsString(), entry.result) << entry.body;
    }

    struct cSingle
    {
        const char* body;
        const char* call;
        bool caseSensitive;
        bool ok;
        const char* result;
    };
    const cSingle singles[] = {
        {"t^2", "f(3)", true, true, "3^2"},  {"a*t", "f(3)", true, false, "a*t"},
        {"2", "f(3)", true, true, "2"},      {"t", "f()", true, true, "t"},
        {"t", "f(1, 2)", true, false, "t"},  {"t+T", "f(3)", false, true, "3+3"},
        {"t+T", "f(3)", true, false, "t+T"}, {"g(t)", "f(s+1)", true, true, "g(s+1)"},
    };
    for (const cSingle& entry : singles) {
        cWaveformExpression body = tree(entry.body);
        EXPECT_EQ(body.substituteSingleFunctionArgument(tree(entry.call), entry.caseSensitive),
                  entry.ok)
            << entry.body;
        EXPECT_EQ(body.getExpressionAsString(), entry.result) << entry.body;
    }
}

// One element: the vector grows (new numbers undefined) and changes kind as the source needs.
TEST(ExpressionDefinitions, AssignsOneElement)
{
    struct cCase
    {
        cWaveformExpression vector;
        std::int64_t index;
        cWaveformExpression source;
        bool ok;
        const char* result;
    };
    const cCase cases[] = {
        {reals({1, 2}), 3, number(5), true, "[1,2,undef,5]"},
        {reals({1, 2}), -1, number(5), false, "[1,2]"},
        {reals({7, 8}), 0, cWaveformExpression(1.0, 2.0), true, "[1+2*j,8+0*j]"},
        {reals({7, 8}), 1, literal("s"), true, "[7,\"s\"]"},
        {values(codes::complex_vector_type, {1, 1}), 1, number(3), true, "[1+1*j,3+0*j]"},
        {values(codes::complex_vector_type, {}), 0, number(undefined), true, "[undef+undef*j]"},
        {node(codes::expression_vector_type, {name("a")}), 2, number(4), true, "[a,,4]"},
        {reals({1}), 0, values(codes::integer_type, {6}), true, "[6]"},
        {name("v"), 0, number(1), false, "v"},
        // Beyond the element limit nothing is written (2e9 elements would take 16 GB).
        {reals({1}), 2000000000, number(1), false, "[1]"},
        {reals({1}), qv3::baseExpression::maximumVectorElements, number(1), false, "[1]"},
    };
    for (const cCase& entry : cases) {
        cWaveformExpression vector = entry.vector;
        EXPECT_EQ(vector.assignVectorValue(entry.index, entry.source), entry.ok) << entry.result;
        EXPECT_EQ(vector.getExpressionAsString(), entry.result);
    }
    // A source inside the vector itself is copied before the vector grows.
    cWaveformExpression nested = node(codes::expression_vector_type, {name("a"), name("b")});
    ASSERT_TRUE(nested.assignVectorValue(5, nested.operands()[1]));
    EXPECT_EQ(nested.getExpressionAsString(), "[a,b,,,,b]");
    ASSERT_TRUE(nested.assignVectorValue(1, nested));
    EXPECT_EQ(nested.getExpressionAsString(), "[a,[a,b,,,,b],,,,b]");
}

// A walk of elements: from the source's elements in turn or the whole source into each.
TEST(ExpressionDefinitions, AssignsAWalkOfElements)
{
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    const std::int64_t least = std::numeric_limits<std::int64_t>::min();
    const std::int64_t limit = qv3::baseExpression::maximumVectorElements;
    struct cCase
    {
        cWaveformExpression vector;
        std::int64_t first;
        std::int64_t step;
        std::int64_t last;
        cWaveformExpression source;
        bool ok;
        const char* result;
    };
    const cCase cases[] = {
        {reals({1, 2}), 0, 2, 4, reals({10, 20, 30}), true, "[10,2,20,undef,30]"},
        {reals({0, 0, 0, 0, 0}), 4, -2, 0, reals({10, 20, 30}), true, "[30,0,20,0,10]"},
        {reals({}), 0, 1, 3, reals({1, 2}), true, "[1,2,undef,undef]"},
        {reals({}), 0, 2, 4, number(7), true, "[7,undef,7,undef,7]"},
        {reals({1}), 0, 1, 1, cWaveformExpression(0.0, 1.0), true, "[0+1*j,0+1*j]"},
        {reals({1}), 0, 1, 1, values(codes::complex_vector_type, {1, 2}), true,
         "[1+2*j,undef+undef*j]"},
        {values(codes::complex_vector_type, {}), 0, 1, 1, reals({5, 6}), true, "[5+0*j,6+0*j]"},
        {reals({1}), 1, 1, 2, literal("s"), true, "[1,\"s\",\"s\"]"},
        {node(codes::expression_vector_type, {name("a")}), 0, 1, 1,
         node(codes::expression_vector_type, {name("b")}), true, "[b,]"},
        // Numbers stay numbers in a vector of expressions.
        {node(codes::expression_vector_type, {name("a")}), 0, 1, 1,
         values(codes::complex_vector_type, {1, 2, 3, 4}), true, "[1+2*j,3+4*j]"},
        {node(codes::expression_vector_type, {name("a")}), 1, 1, 2, reals({5}), true, "[a,5,]"},
        // A step of 0 writes element first once.
        {reals({0, 0, 0}), 2, 0, 5, number(1), true, "[0,0,1]"},
        {reals({0, 0, 0}), 2, 0, 0, number(1), true, "[0,0,1]"},
        // Positions below 0 write nothing and use up their source elements.
        {reals({0, 0}), -3, 1, 1, reals({1, 2, 3, 4, 5}), true, "[4,5]"},
        {reals({0, 0}), 1, -1, -5, reals({1, 2, 3}), true, "[2,1]"},
        // Walks that write nothing, or reach the element limit, change nothing.
        {reals({1}), 5, 1, 3, number(9), false, "[1]"},
        {reals({1}), -1, -1, -9, number(9), false, "[1]"},
        {reals({1}), -9, 10, 0, cWaveformExpression(1.0, 1.0), false, "[1]"},
        {reals({1}), 0, 1, limit, number(9), false, "[1]"},
        {reals({1}), most, -1, 0, number(9), false, "[1]"},
        {name("v"), 0, 1, 1, number(9), false, "v"},
        // Huge steps end at once.
        {reals({0, 0}), 0, most, 1, number(9), true, "[9,0]"},
        {reals({0, 0}), 1, least, 0, number(9), true, "[0,9]"},
    };
    for (const cCase& entry : cases) {
        cWaveformExpression vector = entry.vector;
        EXPECT_EQ(vector.assignVectorValues(entry.first, entry.step, entry.last, entry.source),
                  entry.ok)
            << entry.result;
        EXPECT_EQ(vector.getExpressionAsString(), entry.result);
    }

    cWaveformExpression self = reals({1, 2});
    ASSERT_TRUE(self.assignVectorValues(2, 1, 3, self));
    EXPECT_EQ(self.getExpressionAsString(), "[1,2,1,2]");
}

}  // namespace expression_definitions_test
