// The base evaluator's own rules: settings, the combination of operand kinds, value
// setters, simplification, and the front's modes around parentheses.
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "evaluator_test_support.h"

namespace base_expression_evaluator_test
{

using evaluatorTest::cEvaluatorSession;
using evaluatorTest::cOutcome;
using expressionTest::cWaveformExpression;
using expressionTest::notation;
using expressionTest::values;
namespace codes = qv3::baseExpression;

namespace
{

using cBaseEvaluator = qv3::cBaseExpressionEvaluator<qv3::cWaveformExpression>;

}  // namespace

TEST(BaseExpressionEvaluator, DefaultSettings)
{
    const qv3::cWaveformExpressionEvaluator evaluator;
    EXPECT_FALSE(evaluator.getFlagResultIsComplex());
    EXPECT_FALSE(evaluator.getFlagMatchStringsCaseSensitive());
    EXPECT_TRUE(evaluator.getFlagFirstVectorIndexIsOne());
    EXPECT_FALSE(evaluator.getFlagAcceptWildCardsForStringComparison());
    EXPECT_EQ(evaluator.getMaximumVectorSize(), 1000u);
    EXPECT_EQ(evaluator.maxSubstitutionDepth, 100u);
    EXPECT_TRUE(evaluator.userDefinedExpressions().empty());
    // Evaluators made in different milliseconds draw different random numbers.
    std::uint64_t u1, v1, w1, u2, v2, w2;
    evaluator.getState(u1, v1, w1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const qv3::cWaveformExpressionEvaluator later;
    later.getState(u2, v2, w2);
    EXPECT_TRUE(u1 != u2 || v1 != v2 || w1 != w2);
}

// The combination table by rows: for a the row's kind and b each column's, in the order
// 0 1 13 18 19 20 21 22 25 26 30 227. A real vector with a complex number gives a complex
// vector in either order.
TEST(BaseExpressionEvaluator, CombinedKinds)
{
    const codes::op_type columns[] = {codes::op_type(0),  codes::op_type(1),  codes::op_type(13),
                                      codes::op_type(18), codes::op_type(19), codes::op_type(20),
                                      codes::op_type(21), codes::op_type(22), codes::op_type(25),
                                      codes::op_type(26), codes::op_type(30), codes::op_type(227)};
    const int table[][12] = {
        {0, 1, 13, 18, 19, 20, 21, 22, 25, 26, 30, 227},   // 0
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},              // 1
        {13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13},  // 13
        {18, 1, 13, 18, 19, 20, 21, 22, 25, 26, 30, 1},    // 18
        {19, 1, 13, 19, 19, 20, 21, 22, 25, 26, 30, 1},    // 19
        {20, 1, 13, 20, 20, 20, 22, 22, 25, 26, 30, 1},    // 20
        {21, 1, 13, 21, 21, 22, 21, 22, 25, 26, 30, 1},    // 21
        {22, 1, 13, 22, 22, 22, 22, 22, 25, 26, 30, 1},    // 22
        {25, 1, 13, 25, 25, 25, 25, 25, 25, 25, 25, 1},    // 25
        {26, 1, 13, 26, 26, 26, 26, 26, 26, 26, 26, 1},    // 26
        {30, 1, 13, 30, 30, 30, 30, 30, 25, 26, 30, 30},   // 30
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 227},            // 227
    };
    for (std::size_t row = 0; row < 12; ++row)
        for (std::size_t column = 0; column < 12; ++column)
            EXPECT_EQ(cBaseEvaluator::getMaximum(columns[row], columns[column]), table[row][column])
                << columns[row] << " with " << columns[column];

    // Through the front: [v, j] and [j, v] are lists, never a complex vector built from a
    // vector read as a number.
    cEvaluatorSession session;
    session.run("v = [1, 2]");
    EXPECT_EQ(session.run("[v, j]").code, codes::expression_vector_type);
    EXPECT_EQ(session.run("[j, v]").code, codes::expression_vector_type);
}

TEST(BaseExpressionEvaluator, Simplification)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct cCase
    {
        cWaveformExpression node;
        const char* result;
    };
    const cCase cases[] = {
        {values(codes::complex_type, {2, 0}), "2"},
        {values(codes::complex_type, {2, -0.0}), "2"},
        {values(codes::complex_type, {2, nan}), "(20:[2,nan])"},
        {values(codes::complex_vector_type, {1, 0, 2, 0}), "(21:[1,2])"},
        {values(codes::complex_vector_type, {1, 0, 2, 1}), "(22:[1,0,2,1])"},
        {values(codes::complex_vector_type, {}), "(21)"},
        {values(codes::real_vector_type, {1}), "(21:[1])"},
    };
    cEvaluatorSession session;
    for (const cCase& entry : cases) {
        cWaveformExpression node = entry.node;
        session.evaluator.simplifyExpression(node);
        EXPECT_EQ(notation(node), entry.result);
    }
    // simplify() works bottom-up through what it is given.
    EXPECT_EQ(notation(session.run("simplify(1 + 0*j)").tree), "1");
    EXPECT_EQ(notation(session.run("simplify([1, j] - [0, j])").tree), "(21:[1,0])");
    EXPECT_EQ(notation(session.run("simplify(q + (2 + 0*j))").tree), "(59, q, 2)");
}

TEST(BaseExpressionEvaluator, Setters)
{
    cEvaluatorSession session;
    cWaveformExpression node = expressionTest::node(codes::plus_type, {expressionTest::number(1)});
    node.setStringValue("kept");
    EXPECT_EQ(session.evaluator.setDoubleVector(node, {1, 2}), codes::real_vector_type);
    EXPECT_TRUE(node.operands().empty());
    EXPECT_EQ(node.stringValues(), std::vector<std::string>{"kept"});
    EXPECT_EQ(session.evaluator.setComplexValue(node, {1, 2}), codes::complex_type);
    EXPECT_EQ(notation(node), "(20:[1,2])");
    EXPECT_EQ(session.evaluator.setStringValue(node, "text"), codes::name_type);
    EXPECT_EQ(node.doubleValues(), (std::vector<double>{1, 2}));
    cWaveformExpression target;
    EXPECT_EQ(session.evaluator.substituteExpression(target, node), codes::evaluate_again_type);
    EXPECT_EQ(session.evaluator.evaluateAsString(node, target), codes::name_type);
    EXPECT_EQ(target.stringValues(), std::vector<std::string>{"text"});
}

// Parentheses give way to their operand, except around compound terms in a definition.
TEST(BaseExpressionEvaluator, Parentheses)
{
    cEvaluatorSession session;
    session.run("x = 2");
    EXPECT_EQ(notation(session.run("((x))").tree), "2");
    session.run("f(a) = (a) * (a + x) * ((a))");
    EXPECT_EQ(notation(session.evaluator.userDefinedFunctions()[0].operands()[1]),
              "(58, (58, a, (36, (59, a, 2))), a)");
    EXPECT_EQ(notation(session.run("f(3)").tree), "45");
}

}  // namespace base_expression_evaluator_test
