// Vectors: square brackets and ranges, indexing, sizes and element assignment.
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evaluator_test_support.h"

namespace vectors_test
{

using evaluatorTest::cEvaluatorSession;
using evaluatorTest::cOutcome;
using expressionTest::notation;
namespace codes = qv3::baseExpression;

namespace
{

const char maximumSizeMessage[] = "The maximum vector size has been reached.";

struct cVectorCase
{
    const char* text;
    const char* result;  // the tree in the tests' notation
};

void expectVectorCases(cEvaluatorSession& session, const std::vector<cVectorCase>& cases)
{
    for (const cVectorCase& entry : cases) {
        const cOutcome outcome = session.run(entry.text);
        EXPECT_EQ(notation(outcome.tree), entry.result) << entry.text;
        EXPECT_TRUE(outcome.messages.empty()) << entry.text;
    }
}

}  // namespace

TEST(EvaluatorVectors, SquareBrackets)
{
    cEvaluatorSession session;
    expectVectorCases(session, {
                                   {"[]", "(21)"},
                                   {"[1, 2, 3]", "(21:[1,2,3])"},
                                   {"vector(1, 2)", "(21:[1,2])"},
                                   {"[1, j]", "(22:[1,0,0,1])"},
                                   {"[1, q]", "(30, 1, q)"},
                                   {"[1, \"s\"]", "(30, 1, \"s\")"},
                                   {"[[1, 2], 3]", "(30, (21:[1,2]), 3)"},
                                   {"[1:3]", "(21:[1,2,3])"},
                                   {"[1:0.5:2]", "(21:[1,1.5,2])"},
                                   {"[3:-1:1]", "(21:[3,2,1])"},
                                   {"[3:1]", "(21)"},
                                   {"[1:0:3]", "(21)"},
                                   {"[0:0.1:0.3]", "(21:[0,0.1,0.2])"},
                                   {"[j:3+2*j]", "(22:[0,1,1,1,2,1,3,1])"},
                                   {"[1:q]", "(30, (226, 1, q))"},
                               });
    // A failed element has reported; the literal becomes a list.
    const cOutcome failed = session.run("[1, pow(1)]");
    EXPECT_EQ(failed.code, codes::expression_vector_type);
    EXPECT_EQ(failed.messages, std::vector<std::string>{"Bad number of arguments for \"pow\"."});

    // Ranges expand to the maximum vector size, with its message.
    for (const char* text : {"[1:1000]", "[1:2000]", "[1:1e-20:2]"}) {
        const cOutcome outcome = session.run(text);
        EXPECT_EQ(outcome.tree.doubleSize(), 1000u) << text;
        EXPECT_EQ(outcome.messages, std::vector<std::string>{maximumSizeMessage}) << text;
    }
    EXPECT_TRUE(session.run("[1:999]").messages.empty());
    session.evaluator.setMaximumVectorSize(5);
    EXPECT_EQ(notation(session.run("[1:10]").tree), "(21:[1,2,3,4,5])");
}

// Reading elements: one-based positions truncated toward zero, NaN outside, ranges up to
// (not including) their end; lists give their elements.
TEST(EvaluatorVectors, Indexing)
{
    cEvaluatorSession session;
    session.run("v = [10, 20, 30, 40, 50]");
    session.run("c = [1 + j, 2, 3*j]");
    session.run("l = [1, \"s\", q]");
    session.run("u = [1, 1e-310, 1/0]");
    expectVectorCases(session, {
                                   {"v[1]", "10"},
                                   {"v[0]", "nan"},
                                   {"v[2.9]", "20"},
                                   {"v[-1]", "nan"},
                                   {"v[5]", "50"},
                                   {"v[6]", "nan"},
                                   {"v[1e12]", "nan"},
                                   {"v[undef]", "nan"},
                                   {"v[1:3]", "(21:[10,20])"},
                                   {"v[3:-1:1]", "(21:[30,20])"},
                                   {"v[3:1]", "(21)"},
                                   {"v[0:2]", "(21:[10])"},
                                   {"v[4:10]", "(21:[40,50])"},
                                   {"v[1:0.5:3]", "(21:[10,10,20,20])"},
                                   {"v[-1e15:2]", "(21:[10])"},
                                   {"v[1:1e12]", "(21:[10,20,30,40,50])"},
                                   {"v[1e12:-1:1]", "(21:[50,40,30,20])"},
                                   {"c[1]", "(20:[1,1])"},
                                   {"c[2:4]", "(22:[2,0,0,3])"},
                                   {"l[2]", "\"s\""},
                                   {"l[3]", "q"},
                                   {"l[4]", "nan"},
                                   {"l[1:3]", "(30, 1, \"s\")"},
                                   {"l[1:0.5:4]", "(30, 1, 1, \"s\", \"s\", q, q)"},
                                   {"u[2]", "nan"},
                                   {"u[3]", "nan"},
                                   {"v[\"a\"]", "(67, (21:[10,20,30,40,50]), \"a\")"},
                                   {"v[1][1]", "(67, 10, 1)"},
                               });
    // A list of numbers selected by a range is read as a vector literal again.
    session.run("m = [1, [2, 3], 4]");
    EXPECT_EQ(notation(session.run("m[1:2]").tree), "(21:[1])");

    // Positions that repeat without end are cut at the maximum vector size.
    const cOutcome tiny = session.run("v[1:1e-20:3]");
    EXPECT_EQ(tiny.tree.doubleSize(), 1000u);
    EXPECT_EQ(tiny.messages, std::vector<std::string>{maximumSizeMessage});

    // With the first index 0.
    session.evaluator.setFlagFirstVectorIndexIsOne(false);
    expectVectorCases(session, {{"v[0]", "10"},
                                {"v[4]", "50"},
                                {"v[5]", "nan"},
                                {"v[-0.5:1]", "(21:[10,10])"},
                                {"v[0:2]", "(21:[10,20])"}});
}

TEST(EvaluatorVectors, Size)
{
    cEvaluatorSession session;
    expectVectorCases(session, {
                                   {"size([1, 2, 3])", "(18:[3])"},
                                   {"size([1, j, 2])", "(18:[3])"},
                                   {"size([1, q])", "(18:[2])"},
                                   {"size([])", "(18:[0])"},
                                   {"size(2)", "(204, 2)"},
                                   {"size(q)", "(204, q)"},
                               });
    const cOutcome two = session.run("size([1], [2])");
    EXPECT_EQ(two.messages, std::vector<std::string>{"Bad number of arguments for \"size\"."});
}

// Element assignment writes up to and including the end of a range, grows the vector and
// changes its kind as the value needs; bad positions are a bad vector index.
TEST(EvaluatorVectors, ElementAssignment)
{
    cEvaluatorSession session;
    const auto stored = [&session](const char* name) {
        return notation(session.evaluator.userDefinedExpressions().at(name));
    };
    session.run("v = [10, 20, 30, 40, 50]");
    EXPECT_EQ(session.run("v[1:3] = 0").code, codes::assign_type);
    EXPECT_EQ(stored("v"), "(21:[0,0,0,40,50])");
    session.run("v[7] = 7");
    EXPECT_EQ(stored("v"), "(21:[0,0,0,40,50,nan,7])");
    session.run("v[2] = j");
    EXPECT_EQ(stored("v"), "(22:[0,0,0,1,0,0,40,0,50,0,nan,nan,7,0])");
    session.run("w = [1, 2, 3, 4]");
    session.run("w[4:-2:2] = [8, 9]");
    EXPECT_EQ(stored("w"), "(21:[1,9,3,8])");
    session.run("w[2] = \"s\"");
    EXPECT_EQ(stored("w"), "(30, 1, \"s\", 3, 8)");
    // An index variable is kept as written on the left side: not a position.
    session.run("k = 2");

    cEvaluatorSession errors;
    errors.run("v = [1, 2, 3]");
    for (const char* text : {"v[3:1] = 0", "v[1:0:3] = 0", "v[2e9] = 1", "v[0] = 1", "v[-4] = 1",
                             "v[undef] = 1", "v[\"a\"] = 1", "v[k] = 1", "v[1e300:1e301] = 1"}) {
        const cOutcome outcome = errors.run(text);
        EXPECT_EQ(outcome.code, codes::failed_type) << text;
        EXPECT_EQ(outcome.messages, std::vector<std::string>{"The vector index is bad."}) << text;
    }
    EXPECT_EQ(notation(errors.evaluator.userDefinedExpressions().at("v")), "(21:[1,2,3])");
    // The size element assignment may grow a vector to.
    errors.evaluator.setMaximumAssignedVectorSize(5);
    EXPECT_TRUE(errors.run("v[5] = 5").messages.empty());
    EXPECT_EQ(errors.run("v[6] = 6").messages,
              std::vector<std::string>{"The vector index is bad."});
    EXPECT_EQ(notation(errors.evaluator.userDefinedExpressions().at("v")), "(21:[1,2,3,nan,5])");
    // An unknown name is not assigned, without a message.
    const cOutcome unknown = errors.run("nothing[1] = 1");
    EXPECT_EQ(unknown.code, codes::assign_type);
    EXPECT_TRUE(unknown.messages.empty());
    EXPECT_EQ(errors.evaluator.userDefinedExpressions().count("nothing"), 0u);
}

}  // namespace vectors_test
