// Arithmetic on values: + - * / ^ pow pwr over reals, complex numbers and vectors. The
// compiler is the oracle for real formulas, std::pow for powers and NumPy
// (expression_arithmetic_reference.py) for vectors and complex values.
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "evaluator_test_support.h"
#include "support/numeric_reference.h"

namespace arithmetic_test
{

using evaluatorTest::cEvaluatorSession;
using evaluatorTest::checkSameNumber;
using evaluatorTest::cOutcome;
using evaluatorTest::valueNode;
using expressionTest::cWaveformExpression;
namespace codes = qv3::baseExpression;

namespace
{

struct cArithmeticRow
{
    const char* text;
    double value;
};

// Each row is written once: the compiler computes the value, the text is the same row.
#define QV_COMPILED_ROW(expression)                                                                \
    cArithmeticRow                                                                                 \
    {                                                                                              \
#expression, (expression)                                                                  \
    }
// ^ is no C++ operator: the value is std::pow's.
#define QV_POWER_ROW(base, exponent)                                                               \
    cArithmeticRow                                                                                 \
    {                                                                                              \
#base "^" #exponent, std::pow(base, exponent)                                              \
    }

const std::string& arithmeticReferenceFolder()
{
    static const std::string folder = qvNumericReference::referenceFolder(
        QV_EXPRESSION_ARITHMETIC_REFERENCE_SCRIPT, "expression_arithmetic");
    return folder;
}

}  // namespace

// Real formulas of +, -, *, /, parentheses, signed numbers, exponents and division by zero
// give exactly the compiler's double, always as a real (no integer arithmetic).
TEST(EvaluatorArithmetic, RealFormulasAsTheCompilerComputesThem)
{
    const cArithmeticRow rows[] = {
        QV_COMPILED_ROW(1.0 + 2.0 * 3.0),
        QV_COMPILED_ROW((1.0 + 2.0) * 3.0),
        QV_COMPILED_ROW(7.0 / 2.0),
        QV_COMPILED_ROW(10.0 - 4.0 - 3.0),
        QV_COMPILED_ROW(2.0 * 3.0 / 4.0 * 5.0),
        QV_COMPILED_ROW(1.0 / 3.0 + 1.0 / 7.0 - 1.0 / 11.0),
        QV_COMPILED_ROW(0.1 + 0.2),
        QV_COMPILED_ROW(-2.5 * 4.0),
        QV_COMPILED_ROW(3.0 - -2.0),
        QV_COMPILED_ROW(-1.5e3 / 2.5e-2),
        QV_COMPILED_ROW(6.02214076e23 * 1.602176634e-19),
        QV_COMPILED_ROW(((1.0 + 2.0) * (3.0 - 4.5)) / (0.5 + 0.25)),
        QV_COMPILED_ROW(1.0 - (2.0 - (3.0 - (4.0 - 5.0)))),
        QV_COMPILED_ROW(1e308 * 10.0),
        QV_COMPILED_ROW(1e-320 / 1e10),
        QV_COMPILED_ROW(1.0 / 0.0),
        QV_COMPILED_ROW(-1.0 / 0.0),
        QV_COMPILED_ROW(0.0 / 0.0),
        QV_COMPILED_ROW(1.0 / 1e-101),
        QV_COMPILED_ROW(1.0 / 1e-99),
        QV_COMPILED_ROW(1e-150 / 1e-150),
        QV_COMPILED_ROW(-3.0 / (2.0 - 2.0)),
    };
    cEvaluatorSession session;
    for (const cArithmeticRow& row : rows) {
        const cOutcome outcome = session.run(row.text);
        ASSERT_EQ(outcome.code, codes::real_type) << row.text;
        ASSERT_EQ(outcome.tree.doubleSize(), 1u) << row.text;
        EXPECT_TRUE(checkSameNumber(outcome.tree.doubleValues()[0], row.value))
            << row.text << " gives " << outcome.tree.doubleValues()[0] << ", not " << row.value;
        EXPECT_TRUE(outcome.messages.empty()) << row.text;
    }
}

TEST(EvaluatorArithmetic, PowersAsStdPow)
{
    const cArithmeticRow rows[] = {
        QV_POWER_ROW(2.0, 10.0),        QV_POWER_ROW(2.0, -1.0),
        QV_POWER_ROW(2.0, 0.5),         QV_POWER_ROW(-2.0, 2.0),
        QV_POWER_ROW(-2.0, 3.0),        QV_POWER_ROW(-8.0, (1.0 / 3.0)),
        QV_POWER_ROW(0.0, 0.0),         QV_POWER_ROW(0.0, -1.0),
        QV_POWER_ROW(10.0, 308.5),      QV_POWER_ROW(1.5, (2.0 * 3.0)),
        QV_POWER_ROW((1.0 + 1.0), 0.5), QV_POWER_ROW(2.718281828459045, 1.0e-3),
    };
    cEvaluatorSession session;
    for (const cArithmeticRow& row : rows) {
        for (const char* form : {"%", "pow(%)", "power(%)"}) {
            std::string text = row.text;
            const std::string pattern = form;
            if (pattern != "%") {
                text.replace(text.find('^'), 1, ",");
                text = pattern.substr(0, pattern.find('%')) + text + ")";
            }
            const cOutcome outcome = session.run(text);
            ASSERT_EQ(outcome.code, codes::real_type) << text;
            EXPECT_TRUE(checkSameNumber(outcome.tree.doubleValues()[0], row.value))
                << text << " gives " << outcome.tree.doubleValues()[0] << ", not " << row.value;
        }
    }
}

// The cases the language names: pwr carries the sign of a negative base, ^ gives NaN for a
// negative base with a non-integer exponent unless the operands are complex, complex results
// stay complex, strings stay unevaluated.
TEST(EvaluatorArithmetic, NamedCases)
{
    struct cCase
    {
        const char* text;
        codes::op_type code;
        std::vector<double> values;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const cCase cases[] = {
        {"pwr(-8, 1/3)", codes::real_type, {-2.0}},
        {"pwr(-2, 2)", codes::real_type, {-4.0}},
        {"pwr(2, -1)", codes::real_type, {0.5}},
        {"pwr(-0, 2)", codes::real_type, {0.0}},
        {"(-2)^2", codes::real_type, {4.0}},
        {"(-8)^(1/3)", codes::real_type, {nan}},
        {"0^0", codes::real_type, {1.0}},
        {"2 + 3", codes::real_type, {5.0}},
        {"size([1,2,3]) / 2", codes::real_type, {1.5}},
        {"(1+j) - (0+j)", codes::complex_type, {1.0, 0.0}},
        {"undef + (1+2*j)", codes::complex_type, {nan, nan}},
        {"[1+0*j] + undef", codes::complex_vector_type, {nan, nan}},
        {"[] * 2", codes::real_vector_type, {}},
        {"[] * j", codes::complex_vector_type, {}},
    };
    cEvaluatorSession session;
    for (const cCase& entry : cases) {
        const cOutcome outcome = session.run(entry.text);
        ASSERT_EQ(outcome.code, entry.code) << entry.text;
        ASSERT_EQ(outcome.tree.doubleValues().size(), entry.values.size()) << entry.text;
        for (std::size_t i = 0; i < entry.values.size(); ++i)
            EXPECT_TRUE(checkSameNumber(outcome.tree.doubleValues()[i], entry.values[i]))
                << entry.text << " [" << i << "]";
        EXPECT_TRUE(outcome.tree.operands().empty()) << entry.text;
    }
    // A string operand leaves the node as it was, without a message.
    for (const char* text : {"\"a\" + 1", "2 * \"b\"", "q ^ 2"}) {
        const cOutcome outcome = session.run(text);
        EXPECT_EQ(outcome.code, codes::name_type) << text;
        EXPECT_EQ(outcome.tree.size(), 2u) << text;
        EXPECT_TRUE(outcome.messages.empty()) << text;
    }
}

// Vectors of different lengths: one message, the node kept, the expression failed.
TEST(EvaluatorArithmetic, LengthMismatch)
{
    cEvaluatorSession session;
    for (const char* text : {"[1,2,3] + [1,2]", "[1,2] * [j,2,3]", "pwr([1,2], [1,2,3])"}) {
        const cOutcome outcome = session.run(text);
        EXPECT_EQ(outcome.code, codes::failed_type) << text;
        EXPECT_EQ(outcome.messages, std::vector<std::string>{"The vector sizes do not match."})
            << text;
        EXPECT_EQ(outcome.tree.size(), 2u) << text;
    }
}

// Every kind pair of every operator, the undefined rule, powers and quotients against
// NumPy: + - * exact, / and ^ within a few units in the last place.
TEST(EvaluatorArithmetic, AgreesWithNumPy)
{
    const std::string folder = arithmeticReferenceFolder();
    ASSERT_FALSE(folder.empty()) << "the NumPy reference could not be made";
    const auto rows = qvNumericReference::readTableAt(folder + "/cases.txt");
    ASSERT_GE(rows.size(), 80u);
    cEvaluatorSession session;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 5u);
        const std::string& name = row[0];
        const std::string& op = row[1];
        const auto read = [&](const char* field) {
            return qvNumericReference::readDoublesAt(folder + "/" + name + "." + field + ".f64");
        };
        session.evaluator.insertUserDefinedExpression("a", valueNode(std::stoi(row[2]), read("a")));
        session.evaluator.insertUserDefinedExpression("b", valueNode(std::stoi(row[3]), read("b")));
        const cOutcome outcome = session.run("a" + op + "b");
        ASSERT_EQ(outcome.code, std::stoi(row[4])) << name;
        const std::vector<double> expected = read("r");
        const std::vector<double>& values = outcome.tree.doubleValues();
        ASSERT_EQ(values.size(), expected.size()) << name;
        const double tolerance = op == "/" || op == "^" ? 4e-15 : 0.0;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (std::isnan(expected[i]) || std::isinf(expected[i]) || tolerance == 0.0)
                EXPECT_TRUE(checkSameNumber(values[i], expected[i]))
                    << name << " [" << i << "]: " << values[i] << " != " << expected[i];
            else
                EXPECT_NEAR(values[i], expected[i], tolerance * (1.0 + std::fabs(expected[i])))
                    << name << " [" << i << "]";
        }
        EXPECT_TRUE(outcome.messages.empty()) << name;
    }
}

#undef QV_COMPILED_ROW
#undef QV_POWER_ROW

}  // namespace arithmetic_test
