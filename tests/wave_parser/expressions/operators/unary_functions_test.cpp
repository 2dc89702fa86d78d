// One-argument functions, prefix operators, degree functions and element-wise comparisons
// on values against NumPy (expression_unary_reference.py, which names the language's own
// rules where they differ from NumPy), and the cases those rules single out.
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "evaluator_test_support.h"
#include "support/numeric_reference.h"

namespace unary_functions_test
{

using evaluatorTest::cEvaluatorSession;
using evaluatorTest::checkSameNumber;
using evaluatorTest::cOutcome;
using evaluatorTest::unaryReferenceFolder;
using evaluatorTest::valueNode;
using expressionTest::cWaveformExpression;
namespace codes = qv3::baseExpression;

// Within a few units in the last place of the element's larger part.
bool checkClose(double value, double expected, double scale)
{
    if (std::isnan(expected) || std::isinf(expected))
        return checkSameNumber(value, expected);
    return std::fabs(value - expected) <= 8.0 * std::numeric_limits<double>::epsilon() * scale;
}

// Every function on real and complex vectors and scalars (signed zeros on the branch cuts,
// 1e200 + 1e200j, NaN, infinities, subnormals), and the comparisons element by element.
TEST(EvaluatorUnaryFunctions, AgreeWithNumPy)
{
    const std::string folder = unaryReferenceFolder();
    ASSERT_FALSE(folder.empty()) << "the NumPy reference could not be made";
    const auto rows = qvNumericReference::readTableAt(folder + "/cases.txt");
    ASSERT_GE(rows.size(), 200u);
    cEvaluatorSession session;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 5u);
        const std::string& name = row[0];
        const auto read = [&](const char* field) {
            return qvNumericReference::readDoublesAt(folder + "/" + name + "." + field + ".f64");
        };
        const int kind = std::stoi(row[2]);
        session.evaluator.insertUserDefinedExpression("a", valueNode(kind, read("a")));
        if (row[1].find('b') != std::string::npos)
            session.evaluator.insertUserDefinedExpression("b", valueNode(kind, read("b")));
        const cOutcome outcome = session.run(row[1]);
        ASSERT_EQ(outcome.code, std::stoi(row[3])) << name << ": " << row[1];
        EXPECT_TRUE(outcome.messages.empty()) << name;
        const std::vector<double> expected = read("r");
        const std::vector<double>& values = outcome.tree.doubleValues();
        ASSERT_EQ(values.size(), expected.size()) << name;
        const bool exact = row[4] == "1";
        const bool pairs =
            outcome.code == codes::complex_type || outcome.code == codes::complex_vector_type;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::size_t first = pairs ? i / 2 * 2 : i;
            double scale = std::fabs(expected[first]);
            if (pairs && std::isfinite(expected[first + 1]))
                scale =
                    std::fmax(std::isfinite(scale) ? scale : 0.0, std::fabs(expected[first + 1]));
            const bool same = exact ? checkSameNumber(values[i], expected[i])
                                    : checkClose(values[i], expected[i], scale);
            EXPECT_TRUE(same) << name << " " << row[1] << " [" << i << "]: " << values[i]
                              << " != " << expected[i];
        }
    }
}

struct cValueRow
{
    const char* text;
    codes::op_type code;
    std::vector<double> values;
};

void expectRows(const std::vector<cValueRow>& rows)
{
    cEvaluatorSession session;
    for (const cValueRow& row : rows) {
        const cOutcome outcome = session.run(row.text);
        EXPECT_EQ(outcome.code, row.code) << row.text;
        ASSERT_EQ(outcome.tree.doubleValues().size(), row.values.size()) << row.text;
        for (std::size_t i = 0; i < row.values.size(); ++i)
            EXPECT_TRUE(checkSameNumber(outcome.tree.doubleValues()[i], row.values[i]))
                << row.text << " [" << i << "]: " << outcome.tree.doubleValues()[i];
        EXPECT_TRUE(outcome.messages.empty()) << row.text;
    }
}

const double pi = 3.141592653589793;
const double infinity = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// The exact values the language fixes, bit for bit.
TEST(EvaluatorUnaryFunctions, ExactCases)
{
    expectRows({
        {"sin(0)", codes::real_type, {0.0}},
        {"-5", codes::real_type, {-5.0}},
        {"abs(3+4*j)", codes::complex_type, {5.0, 0.0}},
        {"abs(1e200)", codes::real_type, {1e200}},
        {"db(1e200)", codes::real_type, {4000.0}},
        {"db(0)", codes::real_type, {-300.0}},
        {"db(1e-301)", codes::real_type, {-300.0}},
        {"sqrt(-4)", codes::real_type, {nan}},
        {"phase(-1)", codes::real_type, {pi}},
        {"phase(2)", codes::real_type, {0.0}},
        {"angle(-1)", codes::real_type, {180.0}},
        {"angle(-1-j)", codes::complex_type, {-135.0, 0.0}},
        {"angle(j)", codes::complex_type, {90.0, 0.0}},
        {"round(0.49999999999999994)", codes::real_type, {0.0}},
        {"round(-2.5)", codes::real_type, {-3.0}},
        {"trunc(3e9)", codes::real_type, {3e9}},
        {"!(1e-310)", codes::real_type, {infinity}},
        {"sign(-0)", codes::real_type, {1.0}},
        {"sgn(0)", codes::real_type, {0.0}},
        {"sind(30)", codes::real_type, {0.49999999999999994}},
        {"cosd(60)", codes::real_type, {0.5000000000000001}},
        {"asind(1)", codes::real_type, {90.0}},
        {"acosd(-1)", codes::real_type, {180.0}},
        {"atanhd(1)", codes::real_type, {infinity}},
        {"coshd(0)", codes::real_type, {1.0}},
        {"sind([0, 30])", codes::real_vector_type, {0.0, 0.49999999999999994}},
        {"abs([])", codes::real_vector_type, {}},
        {"exp([undef+j, 0*j])", codes::complex_vector_type, {nan, nan, 1.0, 0.0}},
    });
}

// Counts, texts and complex arguments of sign and sgn.
TEST(EvaluatorUnaryFunctions, Failures)
{
    cEvaluatorSession session;
    struct cFailureRow
    {
        const char* text;
        codes::op_type code;
        const char* message;
    };
    const cFailureRow rows[] = {
        {"sin(1, 2)", codes::failed_type, "Bad number of arguments for \"sin\"."},
        {"sign(1+2*j)", codes::failed_type, "\"sign\" does not apply to complex values."},
        {"sgn([j])", codes::failed_type, "\"sgn\" does not apply to complex values."},
        {"sin(x)", codes::name_type, nullptr},
        {"abs(\"text\")", codes::name_type, nullptr},
    };
    for (const cFailureRow& row : rows) {
        const cOutcome outcome = session.run(row.text);
        EXPECT_EQ(outcome.code, row.code) << row.text;
        if (row.message == nullptr)
            EXPECT_TRUE(outcome.messages.empty()) << row.text;
        else
            EXPECT_EQ(outcome.messages, std::vector<std::string>{row.message}) << row.text;
    }
}

// With the result-is-complex flag a negative real gets the complex root and logarithm.
TEST(EvaluatorUnaryFunctions, ResultIsComplexFlag)
{
    cEvaluatorSession session;
    session.evaluator.setFlagResultIsComplex(true);
    const cOutcome root = session.run("sqrt(-4)");
    ASSERT_EQ(root.code, codes::complex_type);
    EXPECT_EQ(root.tree.doubleValues(), (std::vector<double>{0.0, 2.0}));
    const cOutcome positive = session.run("sqrt([4, 9])");
    EXPECT_EQ(positive.code, codes::real_vector_type);
    const cOutcome logarithm = session.run("ln([-1, 1])");
    ASSERT_EQ(logarithm.code, codes::complex_vector_type);
    EXPECT_EQ(logarithm.tree.doubleValues(), (std::vector<double>{0.0, pi, 0.0, 0.0}));
}

// The same bits (signed zeros and NaNs included) in both value lists.
bool checkSameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// A function of a stored vector reads it where it is and writes its result once; the
// function of a copy in the tree ("f((v))") still works in place. Both give the same
// outcome bit for bit, and the stored values stay as they were.
TEST(EvaluatorUnaryFunctions, StoredVectorReadInPlace)
{
    const double tiny = 1e-310;
    const std::vector<double> reals = {-2.5,      -0.0, 0.0, tiny,  nan,  infinity,
                                       -infinity, 0.5,  3.0, -7.25, 100.0};
    const std::vector<double> pairs = {-1.0, 0.0, 0.0,  -0.0,  nan,   1.0,       2.0,
                                       nan,  3.0, -4.0, 1e200, 1e200, -infinity, 0.5};
    const char* const functions[] = {
        "abs",      "mag",    "magnitude", "real",  "imag",  "conj",  "phase", "arg",
        "argument", "db",     "exp",       "ln",    "log",   "log10", "sqrt",  "sin",
        "cos",      "tan",    "sinh",      "cosh",  "tanh",  "asin",  "acos",  "atan",
        "asinh",    "acosh",  "atanh",     "ceil",  "floor", "round", "trunc", "sind",
        "cosd",     "tand",   "sinhd",     "coshd", "tanhd", "asind", "acosd", "atand",
        "asinhd",   "acoshd", "atanhd",    "angle", "sgn",   "sign"};
    ASSERT_EQ(expressionTest::parse("abs((v))").tree.operands().at(0).getOperator(),
              codes::parentheses_list_type);
    for (const bool resultIsComplex : {false, true}) {
        cEvaluatorSession session;
        session.evaluator.setFlagResultIsComplex(resultIsComplex);
        session.evaluator.insertUserDefinedExpression("v",
                                                      valueNode(codes::real_vector_type, reals));
        session.evaluator.insertUserDefinedExpression("w",
                                                      valueNode(codes::complex_vector_type, pairs));
        std::vector<std::string> texts;
        for (const char* function : functions)
            for (const char* name : {"v", "w"})
                texts.push_back(std::string(function) + "(" + name + ")");
        texts.insert(texts.end(), {"-v", "-w", "!v", "!w"});
        for (const std::string& text : texts) {
            const std::string copied =
                text.back() == ')'
                    ? text.substr(0, text.find('(')) + "((" + text.substr(text.find('(') + 1) + ")"
                    : text.substr(0, 1) + "(" + text.substr(1) + ")";
            const cOutcome stored = session.run(text);
            const cOutcome copy = session.run(copied);
            EXPECT_EQ(stored.code, copy.code) << text;
            EXPECT_TRUE(checkSameBits(stored.tree.doubleValues(), copy.tree.doubleValues()))
                << text << " against " << copied;
            EXPECT_EQ(stored.messages, copy.messages) << text;
            EXPECT_TRUE(checkSameBits(
                session.evaluator.userDefinedExpressions().at("v").doubleValues(), reals))
                << text;
            EXPECT_TRUE(checkSameBits(
                session.evaluator.userDefinedExpressions().at("w").doubleValues(), pairs))
                << text;
        }
    }
}

// The stored argument follows the rules of a name: a formal argument of a definition stays
// the argument, another name is read; v = abs(v) replaces v by the result; the nesting limit
// and the allowance of one evaluation apply as to the copy.
TEST(EvaluatorUnaryFunctions, StoredVectorFollowsTheRulesOfNames)
{
    cEvaluatorSession session;
    const auto store = [&session]() {
        session.evaluator.insertUserDefinedExpression(
            "v", valueNode(codes::real_vector_type, {-1.0, 2.0, -3.0}));
    };
    store();
    const auto storedV = [&session]() {
        return session.evaluator.userDefinedExpressions().at("v").doubleValues();
    };
    session.run("f(v) = abs(v)");
    session.run("g(x) = abs(v) + x");
    const cOutcome formal = session.run("f([-5, 6])");
    EXPECT_EQ(formal.code, codes::real_vector_type);
    EXPECT_EQ(formal.tree.doubleValues(), (std::vector<double>{5.0, 6.0}));
    const cOutcome read = session.run("g(10)");
    EXPECT_EQ(read.code, codes::real_vector_type);
    EXPECT_EQ(read.tree.doubleValues(), (std::vector<double>{11.0, 12.0, 13.0}));
    EXPECT_EQ(storedV(), (std::vector<double>{-1.0, 2.0, -3.0}));

    EXPECT_TRUE(session.run("v = abs(v)").messages.empty());
    EXPECT_EQ(storedV(), (std::vector<double>{1.0, 2.0, 3.0}));
    store();

    for (const bool allowance : {false, true}) {
        if (allowance)
            session.evaluator.maxSubstitutedNodes = 0;
        else
            session.evaluator.maxSubstitutionDepth = 0;
        const cOutcome stored = session.run("abs(v)");
        const cOutcome copy = session.run("abs((v))");
        EXPECT_EQ(stored.code, codes::failed_type) << allowance;
        EXPECT_EQ(stored.code, copy.code) << allowance;
        EXPECT_EQ(stored.messages.size(), 1u) << allowance;
        EXPECT_EQ(stored.messages, copy.messages) << allowance;
        session.evaluator.maxSubstitutionDepth = 100;
        session.evaluator.maxSubstitutedNodes = std::uint64_t(1) << 20;
    }
    EXPECT_EQ(storedV(), (std::vector<double>{-1.0, 2.0, -3.0}));
}

}  // namespace unary_functions_test
