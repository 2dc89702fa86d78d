// Hostile expressions on a thread with a 256 KiB stack: trees as deep as the parser makes
// them evaluate, and cycles, endless self-calls, huge and endless indexes end with one
// message, never with a crash or a hang.
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evaluator_test_support.h"

namespace evaluator_hostile_input_test
{

using evaluatorTest::cEvaluatorSession;
using evaluatorTest::cOutcome;
using expressionTest::cWaveformExpression;
using expressionTest::notation;
using expressionTest::runOnSmallStack;
namespace codes = qv3::baseExpression;

namespace
{

std::string repeatText(const std::string& text, std::size_t count)
{
    std::string result;
    result.reserve(text.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        result += text;
    return result;
}

}  // namespace

// Chains of 100,000 operators and nesting at the parser's bound evaluate without recursion.
TEST(EvaluatorHostileInput, DeepTrees)
{
    runOnSmallStack([]() {
        cEvaluatorSession session;
        session.run("one = 1");
        EXPECT_EQ(notation(session.run("1" + repeatText("+1", 99999)).tree), "1e+05");
        EXPECT_EQ(notation(session.run("one" + repeatText("*one", 99999)).tree), "1");
        EXPECT_EQ(notation(session.run("2" + repeatText("^1", 100000)).tree), "2");
        EXPECT_EQ(notation(session.run("[1,2]" + repeatText("-[1,1]", 50000)).tree),
                  "(21:[-49999,-49998])");
        // An unevaluated chain stays whole.
        const cOutcome symbolic = session.run("q" + repeatText("+q", 99999));
        EXPECT_EQ(symbolic.code, codes::name_type);
        EXPECT_EQ(symbolic.tree.getTotalSize(), 100000u);
        // Assignments chained 100,000 times: a0=a1=...=1, each on the left side of the next.
        std::string assignments;
        for (unsigned i = 0; i < 100000; ++i)
            assignments += "a" + std::to_string(i) + "=";
        EXPECT_EQ(session.run(assignments + "1").code, codes::assign_type);

        const unsigned bound = codes::maximumNestingDepth - 1;
        EXPECT_EQ(notation(session.run(repeatText("(", bound) + "1" + repeatText(")", bound)).tree),
                  "1");
        EXPECT_EQ(session.run(repeatText("[", bound) + "1" + repeatText("]", bound)).code,
                  codes::expression_vector_type);
        EXPECT_EQ(
            session.run(repeatText("size(", bound - 1) + "[1]" + repeatText(")", bound - 1)).code,
            codes::name_type);

        // A tree of 200,000 levels made without the parser.
        cWaveformExpression deep = expressionTest::number(1);
        for (unsigned i = 0; i < 200000; ++i)
            deep =
                cWaveformExpression(codes::plus_type, std::move(deep), expressionTest::number(1));
        EXPECT_EQ(notation(session.evaluate(std::move(deep)).tree), "200001");
    });
}

// Endless substitutions stop at the nesting limit, also when each step nests deeply itself.
TEST(EvaluatorHostileInput, EndlessSubstitutions)
{
    runOnSmallStack([]() {
        const std::vector<std::string> badCount{"Bad number of arguments."};
        {
            cEvaluatorSession session;
            session.run("y = y");
            EXPECT_EQ(session.run("y").messages, badCount);
            session.run("a = b");
            session.run("b = a");
            EXPECT_EQ(session.run("a + 1").messages, badCount);
            session.run("g(x) = x + z");
            session.run("z = g(1)");
            EXPECT_EQ(session.run("z").messages, badCount);
        }
        {
            // A function calling itself, each call 400 brackets deep.
            cEvaluatorSession session;
            const std::string body = repeatText("(", 400) + "f(x)" + repeatText(")", 400);
            ASSERT_TRUE(session.evaluator.insertUserDefinedFunction(
                expressionTest::parse("f(x) = " + body + " + 1").tree));
            const cOutcome outcome = session.run("f(1)");
            EXPECT_EQ(outcome.code, codes::failed_type);
            EXPECT_EQ(outcome.messages, badCount);
        }
        {
            cEvaluatorSession session;
            const cOutcome self = session.run("f(x) = f(x) + 1");
            EXPECT_EQ(self.messages, std::vector<std::string>{"The function \"f\" is unknown."});
        }
    });
}

TEST(EvaluatorHostileInput, HugeAndEndlessIndexes)
{
    runOnSmallStack([]() {
        cEvaluatorSession session;
        session.run("v = [1, 2, 3]");
        const cOutcome huge = session.run("v[2e9] = 1");
        EXPECT_EQ(huge.messages, std::vector<std::string>{"The vector index is bad."});
        EXPECT_EQ(session.evaluator.userDefinedExpressions().at("v").doubleSize(), 3u);
        // Lists hold whole nodes: they grow to 2^20 elements, not to the 2^26 of numbers.
        session.run("l = [1, q]");
        for (const char* text :
             {"l[6e7] = 1", "l[1100000] = 1", "v[1100000] = \"s\"", "v[1:1100000] = q"}) {
            const cOutcome outcome = session.run(text);
            EXPECT_EQ(outcome.messages, std::vector<std::string>{"The vector index is bad."})
                << text;
        }
        EXPECT_EQ(session.evaluator.userDefinedExpressions().at("l").size(), 2u);
        EXPECT_EQ(session.evaluator.userDefinedExpressions().at("v").doubleSize(), 3u);
        EXPECT_TRUE(session.run("l[1000] = 1").messages.empty());
        session.run("g = [1]");
        EXPECT_TRUE(session.run("g[1100000] = 1").messages.empty());
        EXPECT_EQ(session.evaluator.userDefinedExpressions().at("g").doubleSize(), 1100000u);
        const cOutcome tiny = session.run("v[1:1e-20:3]");
        EXPECT_EQ(tiny.messages,
                  std::vector<std::string>{"The maximum vector size has been reached."});
        EXPECT_EQ(session.run("v[1:1e300]").tree.doubleSize(), 3u);
        EXPECT_EQ(session.run("v[-1e300:1e-300:2]").tree.doubleSize(), 0u);
        // Steps that cannot move the position (1e300 - 1 is 1e300) reach no element.
        EXPECT_EQ(session.run("v[1e300:-1:0]").tree.doubleSize(), 0u);
        EXPECT_EQ(session.run("v[1e15:-1:0]").tree.doubleSize(), 3u);
        const cOutcome wide = session.run("[1:1e300]");
        EXPECT_EQ(wide.tree.doubleSize(), 1000u);
    });
}

// Substitutions that double the tree at each step end at the size limit with one message.
TEST(EvaluatorHostileInput, GrowingSubstitutions)
{
    runOnSmallStack([]() {
        const std::vector<std::string> tooLarge{"The maximum expression size has been reached."};
        cEvaluatorSession session;
        session.run("f(x) = x + x");
        EXPECT_EQ(session.run("f(f(f(q)))").tree.getTotalSize(), 8u);
        const cOutcome nested = session.run(repeatText("f(", 60) + "q" + repeatText(")", 60));
        EXPECT_EQ(nested.code, codes::failed_type);
        EXPECT_EQ(nested.messages, tooLarge);
        // Each evaluation has its own allowance.
        EXPECT_TRUE(session.run("f(f(q))").messages.empty());

        // Names doubling within one evaluation, and a body growing with each definition.
        session.evaluator.maxSubstitutedNodes = 100000;
        std::string doubling = "(x0 = q";
        for (unsigned i = 1; i <= 40; ++i)
            doubling += ", x" + std::to_string(i) + " = x" + std::to_string(i - 1) + " + x" +
                        std::to_string(i - 1);
        const cOutcome names = session.run(doubling + ")");
        EXPECT_EQ(names.messages, tooLarge);
        session.run("g0(x) = x");
        unsigned defined = 0;
        for (unsigned i = 1; i <= 40 && defined + 1 == i; ++i) {
            const cOutcome definition =
                session.run("g" + std::to_string(i) + "(x) = g" + std::to_string(i - 1) +
                            "(x) * g" + std::to_string(i - 1) + "(x)");
            if (definition.messages.empty())
                defined = i;
            else
                EXPECT_EQ(definition.messages, tooLarge);
        }
        EXPECT_GE(defined, 10u);
        EXPECT_LT(defined, 40u);
    });
}

// Selections and range assignments that copy list elements or whole expressions many times
// over count against the same allowance; names whose stored values hold themselves stop at
// the nesting limit, reported once.
TEST(EvaluatorHostileInput, MultiplyingCopies)
{
    runOnSmallStack([]() {
        const std::string tooLarge = "The maximum expression size has been reached.";
        cEvaluatorSession session;
        // Each selection repeats the only element a thousand times: 10^12 nodes at the end.
        std::string nested = "[q, q][1:0.001:3]";
        for (unsigned i = 0; i < 3; ++i)
            nested = "[" + nested + "][1:0.001:2]";
        const cOutcome copies = session.run(nested);
        EXPECT_EQ(copies.code, codes::failed_type);
        ASSERT_FALSE(copies.messages.empty());
        EXPECT_EQ(copies.messages.back(), tooLarge);
        EXPECT_LT(copies.tree.getTotalSize(), 3000000u);

        session.evaluator.maxSubstitutedNodes = 10000;
        session.run("l = [q]");
        const std::string sum = "q" + repeatText("+q", 10);  // 21 nodes
        EXPECT_TRUE(session.run("l[1:400] = " + sum).messages.empty());
        const cOutcome assigned = session.run("l[1:1000] = " + sum);
        EXPECT_EQ(assigned.messages, std::vector<std::string>{tooLarge});
        EXPECT_EQ(session.evaluator.userDefinedExpressions().at("l").size(), 400u);

        session.run("v = [10, 20, v[3:-1:0] + 2*j]");
        const cOutcome cycle = session.run("v[3:-1:1] + 2*j");
        EXPECT_EQ(cycle.messages, std::vector<std::string>{"Bad number of arguments."});

        // A name that holds itself twice meets the nesting limit at each of its 2^100
        // leaves: one message for the limit, one when the allowance is spent.
        cEvaluatorSession doubling;
        doubling.run("w = [w, w]");
        const cOutcome leaves = doubling.run("w");
        EXPECT_EQ(leaves.messages,
                  (std::vector<std::string>{"Bad number of arguments.", tooLarge}));
        // A name whose value assigns itself again grows with each evaluation; storing the
        // copies counts against the allowance too.
        doubling.run("u = [10, u = u]");
        for (unsigned i = 0; i < 3; ++i) {
            const cOutcome again = doubling.run("u");
            EXPECT_EQ(again.code, codes::expression_vector_type);
            EXPECT_FALSE(again.messages.empty());
            EXPECT_LE(doubling.evaluator.substitutedNodes, doubling.evaluator.maxSubstitutedNodes);
        }
    });
}

}  // namespace evaluator_hostile_input_test
