// max and min, fft and ifft of vectors against numpy.fft (expression_functions_
// reference.py), fftshift and ifftshift, the window functions by name, and random numbers
// against the generator's Python reference.
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "evaluator_test_support.h"
#include "support/numeric_reference.h"

namespace vector_and_signal_functions_test
{

using evaluatorTest::cEvaluatorSession;
using evaluatorTest::checkSameNumber;
using evaluatorTest::cOutcome;
using expressionTest::values;
namespace codes = qv3::baseExpression;

const double signalNaN = std::numeric_limits<double>::quiet_NaN();

const std::string& signalReferenceFolder()
{
    static const std::string folder = qvNumericReference::referenceFolder(
        QV_EXPRESSION_FUNCTIONS_REFERENCE_SCRIPT, "expression_functions");
    return folder;
}

struct cSignalRow
{
    const char* text;
    codes::op_type code;
    std::vector<double> values;
    // Messages expected (failures).
    std::vector<std::string> messages = {};
};

void expectSignalRows(cEvaluatorSession& session, const std::vector<cSignalRow>& rows,
                      double tolerance = 0.0)
{
    for (const cSignalRow& row : rows) {
        const cOutcome outcome = session.run(row.text);
        EXPECT_EQ(outcome.code, row.code) << row.text;
        EXPECT_EQ(outcome.messages, row.messages) << row.text;
        if (row.code == codes::failed_type || row.code == codes::name_type)
            continue;
        ASSERT_EQ(outcome.tree.doubleValues().size(), row.values.size()) << row.text;
        for (std::size_t i = 0; i < row.values.size(); ++i) {
            const double got = outcome.tree.doubleValues()[i];
            EXPECT_TRUE(checkSameNumber(got, row.values[i]) ||
                        std::fabs(got - row.values[i]) <= tolerance)
                << row.text << " [" << i << "]: " << got << " != " << row.values[i];
        }
    }
}

TEST(VectorFunctions, MaxAndMin)
{
    cEvaluatorSession session;
    expectSignalRows(
        session,
        {
            {"max(1, 2.5)", codes::real_type, {2.5}},
            {"min(3, 1)", codes::real_type, {1.0}},
            {"max(3, 1)", codes::real_type, {3.0}},
            {"max(size([1, 2, 3]))", codes::real_type, {3.0}},
            {"max(1, undef, 5)", codes::real_type, {signalNaN}},
            {"min(undef, 1)", codes::real_type, {signalNaN}},
            {"max(2, 7, undef)", codes::real_type, {signalNaN}},
            {"max([4, 1, 7])", codes::real_type, {7.0}},
            {"min([4, 1, 7])", codes::real_type, {1.0}},
            {"max([4, undef, 7])", codes::real_type, {signalNaN}},
            {"min([])", codes::real_type, {signalNaN}},
            {"max([1, 2], 3)", codes::name_type, {}},
            {"max(q, 3)", codes::name_type, {}},
            {"max(1 + 2*j, 2)",
             codes::failed_type,
             {},
             {"\"max\" does not apply to complex values."}},
            {"min([j, 1])", codes::failed_type, {}, {"\"min\" does not apply to complex values."}},
            {"max()", codes::failed_type, {}, {"Bad number of arguments for \"max\"."}},
        });
}

// fft and ifft against numpy.fft.fft(v, n) and ifft(v, n): real and complex input, odd and
// even n, cut and padded.
TEST(VectorFunctions, FFTAgreesWithNumPy)
{
    const std::string folder = signalReferenceFolder();
    ASSERT_FALSE(folder.empty()) << "the NumPy reference could not be made";
    const auto rows = qvNumericReference::readTableAt(folder + "/cases.txt");
    int cases = 0;
    cEvaluatorSession session;
    for (const auto& row : rows) {
        if (row[0] != "fft")
            continue;
        ++cases;
        const std::string& name = row[1];
        const bool complex = row[2] == "complex=1";
        const std::string function = row[3] == "function='fft'" ? "fft" : "ifft";
        const std::string n = row[4].substr(2);
        const auto read = [&](const char* field) {
            return qvNumericReference::readDoublesAt(folder + "/" + name + "." + field + ".f64");
        };
        session.evaluator.insertUserDefinedExpression(
            "v", values(complex ? codes::complex_vector_type : codes::real_vector_type, read("v")));
        const std::string text = function + (n == "0" ? "(v)" : "(v, " + n + ")");
        const cOutcome outcome = session.run(text);
        ASSERT_EQ(outcome.code, codes::complex_vector_type) << name << ": " << text;
        const std::vector<double> expected = read("out");
        const std::vector<double>& got = outcome.tree.doubleValues();
        ASSERT_EQ(got.size(), expected.size()) << name << ": " << text;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], expected[i], 1e-12 * got.size())
                << name << ": " << text << " [" << i << "]";
    }
    EXPECT_EQ(cases, 15);
}

TEST(VectorFunctions, FFTExactCasesAndFailures)
{
    cEvaluatorSession session;
    expectSignalRows(
        session,
        {
            {"fft([1, 2, 3, 4])", codes::complex_vector_type, {10, 0, -2, 2, -2, 0, -2, -2}},
            {"fft([1, 2, 3], 4)", codes::complex_vector_type, {6, 0, -2, -2, 2, 0, -2, 2}},
            {"fft([1, 2, 3, 4], 2)", codes::complex_vector_type, {3, 0, -1, 0}},
            {"fft([1, 2, 3, 4], 2.9)", codes::complex_vector_type, {3, 0, -1, 0}},
            {"ifft([10, -2 + 2*j, -2, -2 - 2*j])",
             codes::complex_vector_type,
             {1, 0, 2, 0, 3, 0, 4, 0}},
            {"fft([1, 2], 0)", codes::failed_type, {}, {"Bad second argument for \"fft\"."}},
            {"ifft([1, 2], -3)", codes::failed_type, {}, {"Bad second argument for \"ifft\"."}},
            {"fft([1], 1e9)", codes::failed_type, {}, {"Bad second argument for \"fft\"."}},
            {"fft([1], 1000001)", codes::failed_type, {}, {"Bad second argument for \"fft\"."}},
            {"fft([1], q)", codes::failed_type, {}, {"Bad second argument for \"fft\"."}},
            {"fft(5)", codes::failed_type, {}, {"Bad first argument for \"fft\"."}},
            {"fft([1, 2], 2, 3)", codes::failed_type, {}, {"Bad number of arguments for \"fft\"."}},
            {"fft([])", codes::failed_type, {}},
        },
        1e-15);
    // The largest length asked for is accepted: a million points of one value.
    const cOutcome outcome = session.run("fft([1], 1000000)");
    ASSERT_EQ(outcome.code, codes::complex_vector_type);
    EXPECT_EQ(outcome.tree.doubleSize(), 2000000u);
    EXPECT_EQ(outcome.tree.doubleValues()[2 * 999999], 1.0);
}

TEST(SignalFunctions, ShiftsAndWindows)
{
    const double k = 1.0 / std::cyl_bessel_i(0.0, 0.5);
    cEvaluatorSession session;
    expectSignalRows(
        session,
        {
            {"fftshift([0, 1, 2, 3, 4])", codes::real_vector_type, {3, 4, 0, 1, 2}},
            {"ifftshift([3, 4, 0, 1, 2])", codes::real_vector_type, {0, 1, 2, 3, 4}},
            {"fftshift([0, 1, 2, 3])", codes::real_vector_type, {2, 3, 0, 1}},
            {"fftshift([1 + j, 2, 3*j])", codes::complex_vector_type, {0, 3, 1, 1, 2, 0}},
            {"ifftshift([0 + 3*j, 1 + j, 2])", codes::complex_vector_type, {1, 1, 2, 0, 0, 3}},
            {"fftshift(5)", codes::failed_type, {}, {"Bad first argument for \"fftshift\"."}},
            {"ifftshift(q)", codes::failed_type, {}, {"Bad first argument for \"ifftshift\"."}},
            {"hann(5)", codes::real_vector_type, {0, 0.5, 1, 0.5, 0}},
            {"hann_periodic(4)", codes::real_vector_type, {0, 0.5, 1, 0.5}},
            {"triang(3)", codes::real_vector_type, {0.5, 1, 0.5}},
            {"kaiser(3)", codes::real_vector_type, {k, 1, k}},
            {"kaiser(3, 0)", codes::real_vector_type, {1, 1, 1}},
            {"hann(3.9)", codes::real_vector_type, {0, 1, 0}},
            {"hann(0)", codes::name_type, {}},
            {"hann(-2)", codes::name_type, {}},
            {"hann(q)", codes::name_type, {}},
            {"kaiser(3, q)", codes::name_type, {}},
            {"hann(2, 3)", codes::failed_type, {}, {"Bad number of arguments for \"hann\"."}},
            {"kaiser(3, 1, 2)",
             codes::failed_type,
             {},
             {"Bad number of arguments for \"kaiser\"."}},
            {"hann(1e9)", codes::failed_type, {}, {"Bad first argument for \"hann\"."}},
            {"blackman(1000001)", codes::failed_type, {}, {"Bad first argument for \"blackman\"."}},
        },
        1e-15);
    // Every name reaches its window: each of n = 6 differs from every other.
    const char* names[] = {"bartlett",      "blackman",         "blackman_periodic",
                           "hamming",       "hamming_periodic", "hann",
                           "hann_periodic", "kaiser",           "triang"};
    std::vector<std::vector<double>> windows;
    for (const char* name : names) {
        const cOutcome outcome = session.run(std::string(name) + "(6)");
        ASSERT_EQ(outcome.code, codes::real_vector_type) << name;
        ASSERT_EQ(outcome.tree.doubleSize(), 6u) << name;
        for (const auto& other : windows)
            EXPECT_NE(other, outcome.tree.doubleValues()) << name;
        windows.push_back(outcome.tree.doubleValues());
    }
}

// Uniform draws equal the Python reference of the generator from the same state; a seed
// is taken sign-extended.
TEST(SignalFunctions, UniformDrawsFollowTheGenerator)
{
    const std::string folder = signalReferenceFolder();
    ASSERT_FALSE(folder.empty()) << "the NumPy reference could not be made";
    const auto lines = qvNumericReference::readTableAt(folder + "/random.txt");
    ASSERT_EQ(lines.size(), 2u + 200u + 1u + 5u);
    const std::uint64_t u = std::stoull(lines[0][0]);
    const std::uint64_t v = std::stoull(lines[0][1]);
    const std::uint64_t w = std::stoull(lines[0][2]);
    const std::string call =
        "random_number(uniform_distribution(" + lines[1][0] + ", " + lines[1][1] + "))";
    cEvaluatorSession session;
    session.evaluator.setState(u, v, w);
    for (std::size_t i = 0; i < 200; ++i) {
        const cOutcome outcome = session.run(call);
        ASSERT_EQ(outcome.code, codes::real_type);
        EXPECT_EQ(outcome.tree.doubleValues()[0], qvNumericReference::toDouble(lines[2 + i][0]))
            << i;
    }
    session.evaluator.setState(u, v, w);
    ASSERT_EQ(session.run("random_seed(" + lines[202][0] + ")").tree.doubleValues(),
              std::vector<double>{1.0});
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(session.run(call).tree.doubleValues()[0],
                  qvNumericReference::toDouble(lines[203 + i][0]))
            << i;
}

TEST(SignalFunctions, GaussianDrawsAndFixedCases)
{
    cEvaluatorSession session;
    session.evaluator.setState(1, 2, 3);
    constexpr int draws = 100000;
    double sum = 0;
    double squares = 0;
    for (int i = 0; i < draws; ++i) {
        const double z = session.evaluator.computeRandomNumberGaussDistribution(2.0, 3.0);
        sum += z;
        squares += z * z;
    }
    const double mean = sum / draws;
    const double variance = squares / draws - mean * mean;
    // Within 4 sigma of the estimates' spread: sigma / sqrt(n) and sigma^2 sqrt(2 / n).
    EXPECT_NEAR(mean, 2.0, 4 * 3.0 / std::sqrt(draws));
    EXPECT_NEAR(variance, 9.0, 4 * 9.0 * std::sqrt(2.0 / draws));

    expectSignalRows(session,
                     {
                         {"random_number(normal_distribution(5, 0))", codes::real_type, {5}},
                         {"random_number(uniform_distribution(3, 3))", codes::real_type, {3}},
                         {"random_seed(42)", codes::real_type, {1}},
                         {"random_seed()", codes::real_type, {1}},
                         {"normal_distribution(0, 1)", codes::name_type, {}},
                         {"random_number(7)", codes::failed_type, {}},
                         {"random_number(normal_distribution(0, 1), 2)",
                          codes::failed_type,
                          {},
                          {"Bad number of arguments for \"random_number\"."}},
                         {"random_seed(1, 2)",
                          codes::failed_type,
                          {},
                          {"Bad number of arguments for \"random_seed\"."}},
                         {"random_seed(q)", codes::failed_type, {}},
                     });
    for (int i = 0; i < 20; ++i) {
        const cOutcome outcome = session.run("random_number(uniform_distribution(2, 1))");
        ASSERT_EQ(outcome.code, codes::real_type);
        EXPECT_GE(outcome.tree.doubleValues()[0], 1.0);
        EXPECT_LE(outcome.tree.doubleValues()[0], 2.0);
    }
    // Seed 0 counts as 11; the same seed twice in a row gives another sequence.
    const auto drawsAfter = [&session](const std::vector<std::string>& seeds) {
        session.evaluator.setState(7, 8, 9);
        for (const std::string& seed : seeds)
            static_cast<void>(session.run("random_seed(" + seed + ")"));
        std::vector<double> drawn;
        for (int i = 0; i < 3; ++i)
            drawn.push_back(
                session.run("random_number(uniform_distribution(0, 1))").tree.doubleValues()[0]);
        return drawn;
    };
    const std::vector<double> sequences[3] = {drawsAfter({"0"}), drawsAfter({"11"}),
                                              drawsAfter({"11", "11"})};
    EXPECT_EQ(sequences[0], sequences[1]);
    EXPECT_NE(sequences[1], sequences[2]);
}

}  // namespace vector_and_signal_functions_test
