// The user's names and functions: variables, the predefined constants, definitions chosen
// by name and argument count, forgetting, and assignment.
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "evaluator_test_support.h"

namespace names_and_functions_test
{

using evaluatorTest::cEvaluatorSession;
using evaluatorTest::cOutcome;
using expressionTest::notation;
namespace codes = qv3::baseExpression;

TEST(EvaluatorNames, VariablesAndConstants)
{
    cEvaluatorSession session;
    EXPECT_EQ(session.run("X = 3").code, codes::assign_type);
    EXPECT_EQ(notation(session.run("x").tree), "3");
    EXPECT_EQ(session.run("x = 4").code, codes::assign_type);
    EXPECT_EQ(notation(session.run("X + 1").tree), "5");
    EXPECT_EQ(session.evaluator.userDefinedExpressions().count("x"), 1u);
    EXPECT_EQ(session.evaluator.userDefinedExpressions().count("X"), 0u);

    // The constants of initStd, found in any case.
    EXPECT_EQ(session.run("Pi").tree.doubleValues()[0], 3.141592653589793);
    EXPECT_EQ(session.run("PI").tree.doubleValues()[0], 3.141592653589793);
    EXPECT_EQ(session.run("e").tree.doubleValues()[0], 2.718281828459045);
    EXPECT_EQ(notation(session.run("j").tree), "(20:[0,1])");
    const cOutcome undef = session.run("undef");
    EXPECT_EQ(undef.code, codes::real_type);
    EXPECT_TRUE(std::isnan(undef.tree.doubleValues()[0]));

    // An unknown name stays a name, and so does what it is part of, without a message.
    const cOutcome unknown = session.run("q + 1");
    EXPECT_EQ(unknown.code, codes::name_type);
    EXPECT_EQ(notation(unknown.tree), "(59, q, 1)");
    EXPECT_TRUE(unknown.messages.empty());

    // A stored expression is the evaluated right side; it may still hold unknown names.
    session.run("w = q * 2 + x");
    EXPECT_EQ(notation(session.evaluator.userDefinedExpressions().at("w")), "(59, (58, q, 2), 4)");

    // Clearing forgets the user's names but keeps names case-insensitive.
    session.evaluator.setFlagMatchStringsCaseSensitive(true);
    session.evaluator.clearEvaluator();
    EXPECT_FALSE(session.evaluator.getFlagMatchStringsCaseSensitive());
    EXPECT_TRUE(session.evaluator.userDefinedExpressions().empty());
    EXPECT_EQ(session.run("x").code, codes::name_type);
}

TEST(EvaluatorNames, CaseSensitiveNames)
{
    cEvaluatorSession session;
    session.evaluator.setFlagMatchStringsCaseSensitive(true);
    session.run("Ab = 1");
    session.run("ab = 2");
    EXPECT_EQ(notation(session.run("Ab").tree), "1");
    EXPECT_EQ(notation(session.run("ab").tree), "2");
    EXPECT_EQ(session.run("AB").code, codes::name_type);
}

TEST(EvaluatorNames, FunctionsByNameAndArgumentCount)
{
    cEvaluatorSession session;
    EXPECT_EQ(session.run("f(a) = a + 1").code, codes::assign_type);
    EXPECT_EQ(session.run("f(a, b) = a * b").code, codes::assign_type);
    EXPECT_EQ(notation(session.run("f(2)").tree), "3");
    EXPECT_EQ(notation(session.run("F(2, 3)").tree), "6");
    const cOutcome three = session.run("f(1, 2, 3)");
    EXPECT_EQ(three.code, codes::failed_type);
    EXPECT_EQ(three.messages, std::vector<std::string>{"The function \"f\" is unknown."});
    const cOutcome none = session.run("f()");
    EXPECT_EQ(none.messages, std::vector<std::string>{"The function \"f\" is unknown."});

    // Redefinition in another case replaces the one definition of that name and count.
    session.run("F(a) = a - 1");
    ASSERT_EQ(session.evaluator.userDefinedFunctions().size(), 2u);
    EXPECT_EQ(notation(session.evaluator.userDefinedFunctions()[0]), "(74, (40 f, a), (60, a, 1))");
    EXPECT_EQ(notation(session.run("f(10)").tree), "9");

    // The body is evaluated at definition: its formal arguments stay names, other names and
    // calls are replaced, and parentheses around compound terms stay.
    session.run("k = 5");
    session.run("g(x) = (x + k) * f(x, Pi)");
    EXPECT_EQ(notation(session.evaluator.userDefinedFunctions()[2].operands()[1]),
              "(58, (36, (59, x, 5)), (58, x, 3.141592653589793))");
    EXPECT_EQ(session.run("g(2)").tree.doubleValues()[0], 7 * (2 * 3.141592653589793));
    // Arguments are whole expressions, substituted for every use of the formal argument.
    EXPECT_EQ(notation(session.run("f(1 + 1, 2 * 3)").tree), "12");

    // A definition whose body fails defines nothing.
    const cOutcome failing = session.run("h(x) = pow(x, x, x)");
    EXPECT_EQ(failing.code, codes::failed_type);
    EXPECT_EQ(failing.messages, std::vector<std::string>{"Bad number of arguments for \"pow\"."});
    EXPECT_EQ(session.evaluator.userDefinedFunctions().size(), 3u);
    // f(x) = f(x) + 1 while f(x) is unknown: the body's call fails, nothing is defined.
    const cOutcome self = session.run("s(x) = s(x) + 1");
    EXPECT_EQ(self.messages, std::vector<std::string>{"The function \"s\" is unknown."});

    // Forgetting a name removes the variable and every function of that name.
    session.run("f = 7");
    session.evaluator.removeUserDefinedExpression("F");
    EXPECT_EQ(session.evaluator.userDefinedFunctions().size(), 1u);
    EXPECT_EQ(session.run("f").code, codes::name_type);
    session.evaluator.removeUserDefinedExpression("never_defined");
    session.evaluator.removeUserDefinedExpression("");
    EXPECT_EQ(session.evaluator.userDefinedFunctions().size(), 1u);
}

// A function calling itself stops at the nesting limit with one message; so does a name
// whose stored expression leads back to it, directly or through another name.
TEST(EvaluatorNames, EndlessSubstitutionsStop)
{
    cEvaluatorSession session;
    ASSERT_TRUE(
        session.evaluator.insertUserDefinedFunction(expressionTest::parse("f(x) = f(x)").tree));
    const cOutcome call = session.run("f(1) + 2");
    EXPECT_EQ(call.code, codes::failed_type);
    EXPECT_EQ(call.messages, std::vector<std::string>{"Bad number of arguments."});

    for (const char* cycle : {"y = y", "a = b; b = a", "c = 1 + c"}) {
        cEvaluatorSession fresh;
        std::string definitions = cycle;
        std::string first;
        for (std::size_t at; (at = definitions.find("; ")) != std::string::npos;) {
            fresh.run(definitions.substr(0, at));
            definitions = definitions.substr(at + 2);
        }
        fresh.run(definitions);
        const std::string name = std::string(1, cycle[0]);
        const cOutcome outcome = fresh.run(name);
        EXPECT_EQ(outcome.code, codes::failed_type) << cycle;
        EXPECT_EQ(outcome.messages, std::vector<std::string>{"Bad number of arguments."}) << cycle;
        // A limit that is not reached lets the substitution through.
        EXPECT_EQ(fresh.evaluator.substitutionDepth, 0u);
    }

    // Substitutions nest up to the limit: a chain of 100 names resolves, 101 fails.
    for (const unsigned length : {100u, 101u}) {
        cEvaluatorSession chain;
        chain.run("n0 = 42");
        for (unsigned i = 1; i < length; ++i)
            chain.evaluator.insertUserDefinedExpression(
                "n" + std::to_string(i), expressionTest::name("n" + std::to_string(i - 1)));
        const cOutcome outcome = chain.run("n" + std::to_string(length - 1));
        if (length == 100)
            EXPECT_EQ(notation(outcome.tree), "42");
        else
            EXPECT_EQ(outcome.code, codes::failed_type);
    }
}

TEST(EvaluatorNames, Assignments)
{
    cEvaluatorSession session;
    // A failing right side assigns nothing.
    const cOutcome failed = session.run("z = [1,2] + [1,2,3]");
    EXPECT_EQ(failed.code, codes::failed_type);
    EXPECT_EQ(session.evaluator.userDefinedExpressions().count("z"), 0u);
    // A left side that is neither a name, an indexed name nor a call pattern stores nothing.
    EXPECT_EQ(session.run("1 = 2").code, codes::assign_type);
    EXPECT_EQ(session.run("(a + b) = 2").code, codes::assign_type);
    EXPECT_EQ(session.evaluator.userDefinedExpressions().size(), 4u);  // the constants
    // The left side stays as written even when its names are defined.
    session.run("p = 1");
    const cOutcome again = session.run("p = 2");
    EXPECT_EQ(notation(again.tree), "(74, p, 2)");
    EXPECT_EQ(notation(session.run("p").tree), "2");
    // The modes are back after every assignment, also a nested one.
    session.run("r = (s = 3) + 1");
    EXPECT_FALSE(session.evaluator.inLeftSide);
    EXPECT_FALSE(session.evaluator.inDefinition);
    EXPECT_TRUE(session.evaluator.currentFunctionDefinitionArguments().empty());
    EXPECT_EQ(notation(session.run("s").tree), "3");
    const cOutcome wrong =
        session.evaluate(expressionTest::node(codes::assign_type, {expressionTest::name("t")}));
    EXPECT_EQ(wrong.messages, std::vector<std::string>{"Bad number of arguments for \"=\"."});
}

}  // namespace names_and_functions_test
