// The expression node: construction, value getters, predicates and conversions.
#include "wave_parser/expressions/language/waveform_expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "expression_test_support.h"

namespace base_expression_test
{

using namespace expressionTest;
using qv3::double_complex;

namespace
{

const double undefined = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

cWaveformExpression integer(double value)
{
    return values(codes::integer_type, {value});
}

cWaveformExpression grouped(codes::op_type list, cWaveformExpression inner)
{
    return node(list, {std::move(inner)});
}

}  // namespace

TEST(BaseExpression, ConstructsEachKind)
{
    const cWaveformExpression text("x + 1");
    EXPECT_EQ(text.getOperator(), codes::name_type);
    EXPECT_EQ(text.stringValues(), std::vector<std::string>{"x + 1"});
    EXPECT_EQ(notation(cWaveformExpression(2.0, -1.0)), "(20:[2,-1])");
    EXPECT_EQ(notation(cWaveformExpression(double_complex(2, 3))), "(20:[2,3])");
    EXPECT_EQ(notation(cWaveformExpression(qv3::float_complex(0.5f, 0.25f))), "(20:[0.5,0.25])");
    EXPECT_EQ(notation(cWaveformExpression(4.5)), "4.5");
    EXPECT_EQ(notation(cWaveformExpression(codes::negation_type, name("a"))), "(69, a)");
    EXPECT_EQ(notation(cWaveformExpression(codes::plus_type, name("a"), number(1))), "(59, a, 1)");
    const cWaveformExpression empty;
    EXPECT_EQ(empty.getOperator(), codes::empty_type);
    EXPECT_EQ(empty.size() + empty.doubleSize() + empty.stringValues().size(), 0u);

    // A copy is deep; a base node converts to the concrete node.
    cWaveformExpression original = parse("f(a, b+1)").tree;
    const qv3::cBaseExpression<cWaveformExpression>& base = original;
    cWaveformExpression copy(base);
    original.operands()[1].operands()[0].setStringValue("changed");
    EXPECT_EQ(notation(copy), "(40 f, a, (59, b, 1))");
}

// Assigning a node of its own subtree, by copy or move, replaces the node by it.
TEST(BaseExpression, AssignsFromItsOwnSubtree)
{
    cWaveformExpression tree = parse("(a+b)*c").tree;
    tree = tree.operands()[0];
    EXPECT_EQ(notation(tree), "(36, (59, a, b))");
    tree = std::move(tree.operands()[0]);
    EXPECT_EQ(notation(tree), "(59, a, b)");
    const cWaveformExpression& same = tree;
    tree = same;
    EXPECT_EQ(notation(tree), "(59, a, b)");
    tree = tree.operands()[1];
    EXPECT_EQ(notation(tree), "b");
}

TEST(BaseExpression, ReadsValues)
{
    struct cDouble
    {
        cWaveformExpression node;
        bool ok;
        double value;  // the output afterwards (7 stands for untouched)
    };
    const cDouble doubles[] = {
        {number(2.5), true, 2.5},
        {integer(-3), true, -3},
        {cWaveformExpression(2.0, 0.0), true, 2},
        {cWaveformExpression(2.0, 1e-300), false, 7},
        {cWaveformExpression(2.0, undefined), false, 7},
        {grouped(codes::parentheses_list_type, number(5)), true, 5},
        {grouped(codes::brace_list_type, grouped(codes::back_quote_list_type, number(6))), true, 6},
        {grouped(codes::square_bracket_list_type, number(5)), false, undefined},
        {values(codes::real_type, {1, 2}), false, 7},
        {grouped(codes::parentheses_list_type, values(codes::real_type, {})), false, 7},
        {name("x"), false, undefined},
        {node(codes::parentheses_list_type, {number(1), number(2)}), false, undefined},
    };
    for (const cDouble& entry : doubles) {
        double value = 7;
        EXPECT_EQ(entry.node.getAsDouble(value), entry.ok) << notation(entry.node);
        if (std::isnan(entry.value))
            EXPECT_TRUE(std::isnan(value)) << notation(entry.node);
        else
            EXPECT_EQ(value, entry.value) << notation(entry.node);
    }

    // Integers: truncated toward zero, and only from values inside the 32-bit range.
    struct cInteger
    {
        cWaveformExpression node;
        bool ok;
        int value;
    };
    const cInteger integers[] = {
        {number(2.7), true, 2},
        {integer(-2.7), true, -2},
        {number(2147483647.9), true, 2147483647},
        {number(-2147483648.9), true, -2147483647 - 1},
        {number(2147483648.0), false, 7},
        {number(-2147483649.0), false, 7},
        {number(undefined), false, 7},
        {number(infinity), false, 7},
        {number(1e300), false, 7},
        {cWaveformExpression(1.0, 0.0), false, 7},
        {grouped(codes::single_quote_list_type, number(8)), true, 8},
    };
    for (const cInteger& entry : integers) {
        int value = 7;
        EXPECT_EQ(entry.node.getAsInteger(value), entry.ok) << notation(entry.node);
        EXPECT_EQ(value, entry.value) << notation(entry.node);
    }

    double re = 7;
    double im = 7;
    EXPECT_TRUE(number(3).getAsComplex(re, im));
    EXPECT_EQ(std::make_pair(re, im), std::make_pair(3.0, 0.0));
    EXPECT_TRUE(
        grouped(codes::double_quote_list_type, cWaveformExpression(1.0, 2.0)).getAsComplex(re, im));
    EXPECT_EQ(std::make_pair(re, im), std::make_pair(1.0, 2.0));
    re = im = 7;
    EXPECT_FALSE(values(codes::complex_type, {1}).getAsComplex(re, im));
    EXPECT_EQ(std::make_pair(re, im), std::make_pair(7.0, 7.0));
    double_complex c(7, 7);
    EXPECT_FALSE(name("x").getAsComplex(c));
    EXPECT_TRUE(std::isnan(c.real()) && std::isnan(c.imag()));

    const cWaveformExpression pair =
        node(codes::plus_type, {number(1), cWaveformExpression(2.0, 3.0)});
    EXPECT_TRUE(pair.getChildAsComplex(1, c));
    EXPECT_EQ(c, double_complex(2, 3));
    EXPECT_FALSE(pair.getChildAsComplex(2, re, im));
    EXPECT_TRUE(std::isnan(re) && std::isnan(im));
    double x = 7;
    EXPECT_TRUE(pair.getChildAsDouble(0, x));
    EXPECT_EQ(x, 1);
    x = 7;
    EXPECT_FALSE(pair.getChildAsDouble(5, x));
    EXPECT_EQ(x, 7);
}

TEST(BaseExpression, ReadsText)
{
    const std::pair<cWaveformExpression, const char*> texts[] = {
        {integer(2.7), "2"},  {integer(-7.5), "-7"},
        {number(0.1), "0.1"}, {number(1234567.0), "1.23457e+06"},
        {name("x"), "x"},     {grouped(codes::parentheses_list_type, name("y")), "y"},
    };
    for (const auto& [tree, text] : texts) {
        std::string read = "untouched";
        EXPECT_TRUE(tree.getAsString(read)) << notation(tree);
        EXPECT_EQ(read, text);
    }
    cWaveformExpression literal("s");
    literal.setOperator(codes::string_literal_type);
    std::string read;
    EXPECT_TRUE(literal.getAsString(read));
    EXPECT_EQ(read, "s");
    for (const cWaveformExpression& tree :
         {integer(3e9), integer(undefined), values(codes::real_type, {}),
          cWaveformExpression(1.0, 0.0), grouped(codes::square_bracket_list_type, name("z"))}) {
        read = "untouched";
        EXPECT_FALSE(tree.getAsString(read)) << notation(tree);
        EXPECT_EQ(read, "untouched");
    }
    EXPECT_TRUE(literal.getAsStringIfStringType(read));
    EXPECT_FALSE(number(1).getAsStringIfStringType(read));
    EXPECT_FALSE(grouped(codes::parentheses_list_type, name("y")).getAsStringIfStringType(read));
}

TEST(BaseExpression, TellsKindsOfTrees)
{
    const cWaveformExpression deepComplex =
        node(codes::plus_type, {number(1), node(codes::sin_type, {cWaveformExpression(0.0, 1.0)})});
    EXPECT_TRUE(deepComplex.checkIsComplex());
    EXPECT_FALSE(parse("a+sin(2)").tree.checkIsComplex());
    for (codes::op_type code : {codes::complex_vector_type, codes::counted_as_complex_type,
                                codes::complex_poly_table_type, codes::complex_piecewise_table_type,
                                codes::complex_range_type})
        EXPECT_TRUE(values(code, {}).checkIsComplex()) << code;

    EXPECT_TRUE(values(codes::real_vector_type, {1, infinity}).checkIfExpressionIsUndefined());
    EXPECT_TRUE(
        node(codes::plus_type, {number(1), number(undefined)}).checkIfExpressionIsUndefined());
    EXPECT_TRUE(number(1e-310).checkIfExpressionIsUndefined());
    EXPECT_FALSE(
        values(codes::complex_vector_type, {0, -0.0, 1e300, -5}).checkIfExpressionIsUndefined());
    // Only value nodes' own numbers count.
    EXPECT_FALSE(values(codes::real_poly_table_type, {undefined}).checkIfExpressionIsUndefined());

    const cWaveformExpression tree = parse("f(a, b+1, [1, 2])").tree;
    EXPECT_EQ(tree.getTotalSize(), 5u);
    EXPECT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree.childSize(1), 2u);
    EXPECT_EQ(tree.childSize(9), 0u);
    EXPECT_EQ(tree.getChildOperator(1), codes::plus_type);
    EXPECT_EQ(tree.getChildOperator(3), codes::empty_type);
    EXPECT_TRUE(number(1).checkIsNumber());
    EXPECT_TRUE(integer(1).checkIsNumber());
    EXPECT_TRUE(cWaveformExpression(1.0, 1.0).checkIsNumber());
    EXPECT_FALSE(values(codes::real_vector_type, {1}).checkIsNumber());
    EXPECT_TRUE(parse("1+a").tree.checkChildIsNumber(0));
    EXPECT_FALSE(parse("1+a").tree.checkChildIsNumber(1));
    EXPECT_FALSE(parse("1+a").tree.checkChildIsNumber(2));
}

TEST(BaseExpression, TellsTheIntervalOfTables)
{
    struct cCase
    {
        cWaveformExpression node;
        bool limited;
        double lo;
        double hi;
    };
    cWaveformExpression call = parse("interpolate_linear(x, a, b)").tree;
    call.operands()[1] = values(codes::real_vector_type, {-1, 0, 4});
    cWaveformExpression shortCall = call;
    shortCall.operands()[1] = values(codes::real_vector_type, {2});
    const cCase cases[] = {
        {values(codes::real_piecewise_table_type, {1, 3, 5, 0, 1, 10}), true, 0, 10},
        {values(codes::complex_piecewise_table_type, {1, 3, 6, 0, 1, 1, 10}), true, 0, 10},
        {values(codes::real_piecewise_table_type, {1, 3, 5, -1e300, 1, 1e300}), false, undefined,
         undefined},
        {values(codes::real_piecewise_table_type, {1, 3, 50, 0, 1, 10}), true, 0, undefined},
        {values(codes::real_piecewise_table_type, {undefined, 3, 5, 0, 1, 10}), false, undefined,
         undefined},
        {values(codes::real_piecewise_table_type, {1e30, 3, 5}), false, undefined, undefined},
        {values(codes::real_point_table_type, {2, 0, 1, 2, 5, 6, 7}), true, 0, 2},
        {values(codes::complex_spline_table_type, {1, -3, 3}), true, -3, 3},
        {values(codes::real_point_table_type, {0, 1, 5}), false, undefined, undefined},
        {values(codes::real_extrapolating_point_table_type, {2, 0, 1, 2, 5, 6, 7}), false,
         undefined, undefined},
        {call, true, -1, 4},
        {shortCall, true, undefined, undefined},
        {values(codes::real_poly_table_type, {1, 2}), false, undefined, undefined},
    };
    for (const cCase& entry : cases) {
        double lo = 7;
        double hi = 7;
        EXPECT_EQ(entry.node.checkIsLimittedToInterval(lo, hi), entry.limited)
            << notation(entry.node);
        EXPECT_TRUE(std::isnan(entry.lo) ? std::isnan(lo) : lo == entry.lo) << notation(entry.node);
        EXPECT_TRUE(std::isnan(entry.hi) ? std::isnan(hi) : hi == entry.hi) << notation(entry.node);
    }
}

TEST(BaseExpression, ChangesKinds)
{
    cWaveformExpression vector = values(codes::real_vector_type, {1, undefined});
    vector.extendToDoubleVector();
    EXPECT_EQ(vector.getOperator(), codes::complex_vector_type);
    ASSERT_EQ(vector.doubleSize(), 4u);
    EXPECT_EQ(vector.doubleValues()[0], 1);
    EXPECT_EQ(vector.doubleValues()[1], 0);
    EXPECT_TRUE(std::isnan(vector.doubleValues()[2]) && std::isnan(vector.doubleValues()[3]));
    vector.extendToExpressionVector();
    EXPECT_EQ(vector.getExpressionAsString(), "[1+0*j,undef+undef*j]");
    EXPECT_EQ(vector.doubleSize(), 0u);
    cWaveformExpression reals = values(codes::real_vector_type, {3, 4});
    reals.extendToExpressionVector();
    EXPECT_EQ(notation(reals), "(30, 3, 4)");

    cWaveformExpression complex(2.0, 5.0);
    complex.convertComplexToDouble();
    EXPECT_EQ(notation(complex), "2");
    complex.extendDoubleToComplex();
    EXPECT_EQ(notation(complex), "(20:[2,0])");
    cWaveformExpression two = values(codes::real_type, {1, 2});
    two.extendDoubleToComplex();
    EXPECT_EQ(two.getOperator(), codes::real_type);

    cWaveformExpression list = node(codes::square_bracket_list_type, {});
    list.pushOperand(std::vector<cWaveformExpression>{
        node(codes::parentheses_list_type,
             {name("a"), node(codes::parentheses_list_type, {name("b")})}),
        name("c"), node(codes::square_bracket_list_type, {name("d")})});
    EXPECT_EQ(notation(list), "(37, a, b, c, (37, d))");
    list.pushOperand(number(1));
    list.pushDoubleValues(std::vector<double>{1, 2});
    list.pushDoubleValues(std::vector<double_complex>{{3, 4}});
    EXPECT_EQ(notation(list), "(37:[1,2,3,4], a, b, c, (37, d), 1)");
    list.undefineDoubleValues();
    EXPECT_TRUE(std::isnan(list.doubleValues()[3]));
    list.setStringValue("s");
    list.setStringValue("t");
    EXPECT_EQ(list.stringValues(), std::vector<std::string>{"t"});
    list.clear();
    EXPECT_EQ(notation(list), "(0)");
}

}  // namespace base_expression_test
