// Comparisons, logic, two-argument sign, text equality, strcmp, strncmp and the
// regular-expression operators on values; patterns against Python's re.fullmatch.
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "evaluator_test_support.h"
#include "support/numeric_reference.h"

namespace comparisons_and_texts_test
{

using evaluatorTest::cEvaluatorSession;
using evaluatorTest::checkSameNumber;
using evaluatorTest::cOutcome;
namespace codes = qv3::baseExpression;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

struct cComparisonRow
{
    const char* text;
    codes::op_type code;
    std::vector<double> values;
};

void expectComparisonRows(cEvaluatorSession& session, const std::vector<cComparisonRow>& rows)
{
    for (const cComparisonRow& row : rows) {
        const cOutcome outcome = session.run(row.text);
        EXPECT_EQ(outcome.code, row.code) << row.text;
        EXPECT_TRUE(outcome.messages.empty()) << row.text;
        ASSERT_EQ(outcome.tree.doubleValues().size(), row.values.size()) << row.text;
        for (std::size_t i = 0; i < row.values.size(); ++i)
            EXPECT_TRUE(checkSameNumber(outcome.tree.doubleValues()[i], row.values[i]))
                << row.text << " [" << i << "]: " << outcome.tree.doubleValues()[i];
    }
}

TEST(EvaluatorComparisons, Values)
{
    cEvaluatorSession session;
    expectComparisonRows(session, {
                                      {"1 < 2", codes::real_type, {1.0}},
                                      {"[1, 2, 3] > 2", codes::real_vector_type, {0.0, 0.0, 1.0}},
                                      {"2 >= [1, 2, 3]", codes::real_vector_type, {1.0, 1.0, 0.0}},
                                      {"1+2*j == 1+2*j", codes::complex_type, {1.0, 0.0}},
                                      {"1 == 1+2*j", codes::complex_type, {0.0, 0.0}},
                                      {"1 != 1+2*j", codes::complex_type, {1.0, 0.0}},
                                      {"[1, undef] == [1, 1]", codes::real_vector_type, {1.0, nan}},
                                      {"0 == -0", codes::real_type, {1.0}},
                                      {"1e-310 == 1e-310", codes::real_type, {infinity}},
                                      {"undef < 1", codes::real_type, {nan}},
                                      {"2 && 0", codes::real_type, {0.0}},
                                      {"-3 || 0", codes::real_type, {1.0}},
                                      {"j && 1", codes::complex_type, {1.0, 0.0}},
                                      {"[1, 2] < undef", codes::real_vector_type, {nan, nan}},
                                      {"sign(3, -0.5)", codes::real_type, {-3.0}},
                                      {"sign(-3, -0)", codes::real_type, {3.0}},
                                      {"sign(-3, [1, -1])", codes::real_vector_type, {3.0, -3.0}},
                                      {"sign([1, -2], -1)", codes::real_vector_type, {-1.0, -2.0}},
                                  });
}

TEST(EvaluatorComparisons, Failures)
{
    cEvaluatorSession session;
    const cOutcome scalar = session.run("2 < j");
    EXPECT_EQ(scalar.code, codes::failed_type);
    EXPECT_EQ(scalar.messages, std::vector<std::string>{"\"<\" does not apply to complex values."});
    const cOutcome vector = session.run("[1, 2] < 1+j");
    EXPECT_EQ(vector.code, codes::failed_type);
    EXPECT_EQ(vector.messages, std::vector<std::string>{"\"<\" does not apply to complex values."});
    const cOutcome sizes = session.run("[1, 2] == [1, 2, 3]");
    EXPECT_EQ(sizes.messages, std::vector<std::string>{"The vector sizes do not match."});
    // A text against a number stays as written.
    const cOutcome text = session.run("abc == 1");
    EXPECT_EQ(text.code, codes::name_type);
    EXPECT_TRUE(text.messages.empty());
    EXPECT_EQ(text.tree.getOperator(), codes::equal_type);
}

// Texts compare as texts (an integer); wildcards only with the setting, the right text
// the pattern.
TEST(EvaluatorTexts, Equality)
{
    cEvaluatorSession session;
    struct cTextRow
    {
        const char* text;
        bool wildCards;
        double value;
    };
    const cTextRow rows[] = {
        {"abc == abc", false, 1.0},       {"abc == ABC", true, 0.0},
        {"abc == \"a*\"", false, 0.0},    {"abc == \"a*\"", true, 1.0},
        {"\"a*\" == abc", true, 0.0},     {"abc == \"a?c\"", true, 1.0},
        {"abc != \"a*\"", true, 0.0},     {"abc != abd", false, 1.0},
        {"\"a*\" == \"a*\"", false, 1.0}, {"\"v(out)\" == \"v(*\"", true, 1.0},
    };
    for (const cTextRow& row : rows) {
        session.evaluator.setFlagAcceptWildCardsForStringComparison(row.wildCards);
        const cOutcome outcome = session.run(row.text);
        EXPECT_EQ(outcome.code, codes::integer_type) << row.text;
        EXPECT_EQ(outcome.tree.doubleValues(), std::vector<double>{row.value}) << row.text;
    }
}

TEST(EvaluatorTexts, StrcmpAndStrncmp)
{
    cEvaluatorSession session;
    expectComparisonRows(session, {
                                      {"strcmp(abc, abc)", codes::real_type, {0.0}},
                                      {"strcmp(abc, abd)", codes::real_type, {-1.0}},
                                      {"strcmp(\"b\", \"ab\")", codes::real_type, {1.0}},
                                      {"strncmp(abcd, abxy, 2)", codes::real_type, {0.0}},
                                      {"strncmp(abcd, abxy, 3)", codes::real_type, {-1.0}},
                                      {"strncmp(abcd, abxy, -1)", codes::real_type, {-1.0}},
                                  });
    struct cBadRow
    {
        const char* text;
        const char* message;
    };
    const cBadRow rows[] = {
        {"strcmp(abc, 1)", "Bad arguments for \"strcmp\"."},
        {"strncmp(abc, abd, x)", "Bad arguments for \"strncmp\"."},
        {"strncmp(1, abd, 2)", "Bad arguments for \"strncmp\"."},
        {"strcmp(abc)", "Bad number of arguments."},
    };
    for (const cBadRow& row : rows) {
        const cOutcome outcome = session.run(row.text);
        EXPECT_EQ(outcome.code, codes::failed_type) << row.text;
        EXPECT_EQ(outcome.messages, std::vector<std::string>{row.message}) << row.text;
    }
}

// =~ and !~ against re.fullmatch; a pattern that does not compile is no match.
TEST(EvaluatorTexts, RegularExpressions)
{
    const std::string folder = evaluatorTest::unaryReferenceFolder();
    ASSERT_FALSE(folder.empty()) << "the NumPy reference could not be made";
    const auto rows = qvNumericReference::readTableAt(folder + "/patterns.txt");
    ASSERT_GE(rows.size(), 20u);
    cEvaluatorSession session;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 3u);
        session.evaluator.insertUserDefinedExpression(
            "s", expressionTest::parse("\"" + row[0] + "\"").tree);
        session.evaluator.insertUserDefinedExpression(
            "p", expressionTest::parse("\"" + row[1] + "\"").tree);
        const double expected = row[2] == "1" ? 1.0 : 0.0;
        const cOutcome match = session.run("s =~ p");
        EXPECT_EQ(match.code, codes::integer_type) << row[0] << " " << row[1];
        EXPECT_EQ(match.tree.doubleValues(), std::vector<double>{expected})
            << row[0] << " " << row[1];
        const cOutcome mismatch = session.run("s !~ p");
        EXPECT_EQ(mismatch.tree.doubleValues(), std::vector<double>{1.0 - expected}) << row[1];
    }
    testing::internal::CaptureStdout();
    const cOutcome bad = session.run("abc =~ \"(\"");
    const cOutcome badMismatch = session.run("abc !~ \"(\"");
    static_cast<void>(testing::internal::GetCapturedStdout());
    EXPECT_EQ(bad.tree.doubleValues(), std::vector<double>{0.0});
    EXPECT_EQ(badMismatch.tree.doubleValues(), std::vector<double>{1.0});
    EXPECT_TRUE(bad.messages.empty());
    const cOutcome number = session.run("abc =~ 1");
    EXPECT_EQ(number.code, codes::name_type);
    EXPECT_TRUE(number.messages.empty());
}

}  // namespace comparisons_and_texts_test
