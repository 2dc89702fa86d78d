// Analysis of curves in expressions against NumPy (waveform_functions_reference.py): fft of
// a curve resampled at n points, ifft back to the resampled values, max and min, the
// estimates (average, amplitude, frequency of a 50 Hz sine), the cut to an interval, and
// numerical derivatives (the compiler's analytic values as oracle).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "curve_expression_test_support.h"
#include "expression_test_support.h"
#include "nutmeg_test_support.h"
#include "support/numeric_reference.h"
#include "wave_parser/readers/curve_plot_parser.h"

namespace curve_analysis_test
{

using curveExpressionTest::cCurveExpressionSession;
using curveExpressionTest::cCurveValues;
namespace codes = qv3::baseExpression;

const std::string& analysisReferenceFolder()
{
    static const std::string folder = qvNumericReference::referenceFolder(
        QV_WAVEFORM_FUNCTIONS_REFERENCE_SCRIPT, "waveform_functions");
    return folder;
}

std::vector<double> analysisReference(const std::string& name, const std::string& field)
{
    return qvNumericReference::readDoublesAt(analysisReferenceFolder() + "/" + name + "." + field +
                                             ".f64");
}

class cCurveAnalysisFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(analysisReferenceFolder().empty()) << "the NumPy reference could not be made";
        x = analysisReference("source", "x");
        y = analysisReference("source", "y");
        session.addCurve("c", x, y);
    }

    // The largest magnitude of a pair list.
    static double largestMagnitude(const std::vector<double>& pairs)
    {
        double largest = 0.0;
        for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
            largest = std::max(largest, std::hypot(pairs[i], pairs[i + 1]));
        return largest;
    }

    cCurveExpressionSession session;
    std::vector<double> x;
    std::vector<double> y;
};

TEST_F(cCurveAnalysisFixture, FftOfACurveMatchesNumpyAndIfftReturnsTheResampledValues)
{
    for (const int n : {19, 64, 255, 256, 1000}) {
        const std::string name = "fft_" + std::to_string(n);
        const auto outcome = session.run("fft(c, " + std::to_string(n) + ")");
        ASSERT_EQ(outcome.code, codes::name_type) << n;
        const cCurveValues spectrum = session.resultOf(outcome.tree);
        ASSERT_TRUE(spectrum.complex) << n;
        const std::vector<double> expectedX = analysisReference(name, "x");
        const std::vector<double> expectedY = analysisReference(name, "y");
        ASSERT_EQ(spectrum.x.size(), expectedX.size()) << n;
        ASSERT_EQ(spectrum.y.size(), expectedY.size()) << n;
        for (std::size_t k = 0; k < expectedX.size(); ++k)
            EXPECT_NEAR(spectrum.x[k], expectedX[k], 1e-12 * std::fabs(expectedX.back())) << n;
        const double scale = largestMagnitude(expectedY);
        for (std::size_t k = 0; k < expectedY.size(); ++k)
            EXPECT_NEAR(spectrum.y[k], expectedY[k], 1e-12 * scale) << n << " [" << k << "]";
        // The inverse of the spectrum: the resampled values with imaginary parts 0.
        const auto back =
            session.run("ifft(fft(c, " + std::to_string(n) + "), " + std::to_string(n) + ")");
        ASSERT_EQ(back.code, codes::name_type) << n;
        const cCurveValues values = session.resultOf(back.tree);
        const std::vector<double> resampled = analysisReference(name, "resampled");
        ASSERT_EQ(values.y.size(), 2 * resampled.size()) << n;
        for (std::size_t k = 0; k < resampled.size(); ++k) {
            EXPECT_NEAR(values.y[2 * k], resampled[k], 1e-12) << n << " [" << k << "]";
            EXPECT_NEAR(values.y[2 * k + 1], 0.0, 1e-12) << n << " [" << k << "]";
        }
    }
}

TEST_F(cCurveAnalysisFixture, BadCountsAreRefused)
{
    for (const char* text : {"fft(c, 0)", "fft(c, -2)", "ifft(c, 0)"}) {
        const auto outcome = session.run(text);
        EXPECT_NE(outcome.code, codes::name_type) << text;
        ASSERT_FALSE(outcome.messages.empty()) << text;
        EXPECT_NE(outcome.messages.front().find("Bad second argument"), std::string::npos)
            << text << ": " << outcome.messages.front();
    }
    // 10^9 points would be 16 GB: refused with a message, no curve.
    const auto huge = session.run("fft(c, 1e9)");
    EXPECT_NE(huge.code, codes::name_type);
    EXPECT_FALSE(huge.messages.empty());
    // Without a count the value-level transform runs (on no numbers: refused).
    EXPECT_EQ(session.run("fft([1, 1, 1, 1])").tree.doubleValues(),
              (std::vector<double>{4, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(cCurveAnalysisFixture, ExtremaAndEstimates)
{
    const auto largest = std::max_element(y.begin(), y.end()) - y.begin();
    const auto smallest = std::min_element(y.begin(), y.end()) - y.begin();
    EXPECT_EQ(session.run("max(c)").tree.doubleValues(),
              (std::vector<double>{x[largest], y[largest]}));
    EXPECT_EQ(session.run("min(c)").tree.doubleValues(),
              (std::vector<double>{x[smallest], y[smallest]}));
    EXPECT_EQ(session.run("max(1, 5, 3)").tree.doubleValues(), std::vector<double>{5});

    using expressionTest::name;
    using expressionTest::node;
    const auto estimate = [&](codes::op_type code, const std::string& curve) {
        return session.evaluate(node(code, {name(curve)}));
    };
    const auto rows = qvNumericReference::readTableAt(analysisReferenceFolder() + "/cases.txt");
    double whole = 0.0;
    for (const auto& row : rows)
        if (row.size() > 1 && row[1] == "integral_whole")
            for (const std::string& word : row)
                if (word.rfind("average=", 0) == 0)
                    whole = qvNumericReference::toDouble(word.substr(8));
    const auto average = estimate(codes::average_estimate_type, "c");
    ASSERT_EQ(average.code, codes::real_type);
    EXPECT_NEAR(average.tree.doubleValues()[0], whole, 1e-12);
    const auto amplitude = estimate(codes::amplitude_estimate_type, "c");
    ASSERT_EQ(amplitude.code, codes::real_type);
    EXPECT_DOUBLE_EQ(amplitude.tree.doubleValues()[0], y[largest] - y[smallest]);

    session.addCurve("s", analysisReference("sine", "x"), analysisReference("sine", "y"));
    const auto frequency = estimate(codes::frequency_estimate_type, "s");
    ASSERT_EQ(frequency.code, codes::real_type);
    EXPECT_NEAR(frequency.tree.doubleValues()[0], 50.0, 1e-3);
    // A square wave of period 4 around 0.5; a curve crossing its level once has none.
    session.addCurve("q", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                     {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1});
    const auto square = estimate(codes::frequency_estimate_type, "q");
    ASSERT_EQ(square.code, codes::real_type);
    EXPECT_DOUBLE_EQ(square.tree.doubleValues()[0], 0.25);
    session.addCurve("once", {0, 1, 2}, {0, 1, 1});
    EXPECT_NE(estimate(codes::frequency_estimate_type, "once").code, codes::real_type);
    EXPECT_NE(estimate(codes::average_estimate_type, "nothing").code, codes::real_type);
}

// max and min of one cut of ngspice's nested DC sweep (v(mid) over v(bias), v-sweep fixed):
// the cut's own extreme points, never a point of another cut of the matrix.
TEST(CurveAnalysisSweepMatrix, ExtremaOfACutAreThoseOfTheCut)
{
    const std::string path = qvtest::nutmeg::fixturePath("dc_nested_binary.raw");
    const std::vector<qvtest::nutmeg::cReferencePlot> reference =
        qvtest::nutmeg::readReference(path + ".values");
    ASSERT_EQ(reference.size(), 1u);
    cCurveExpressionSession session;
    qv3::cCurvePlotParser parser;
    parser.setFlagParseSweepMatrices(true);
    ASSERT_EQ(parser.parse(session.container, path, qv3::curvePlotParser::parser_automatic),
              qv3::returnCode::ok);
    qv3::cCurvePlotDataSection& section = session.container.mDataSections.back();
    ASSERT_EQ(section.mSweepVariables.size(), 2u);
    const unsigned mid = section.findVariableIndex("v(mid)");
    ASSERT_LT(mid, section.mVariables.size());
    const qvtest::nutmeg::cReferenceVector& values = *reference[0].find("v(mid)");
    const qvtest::nutmeg::cReferenceVector& bias = *reference[0].find("v(bias)");
    // Five v-sweep values inside, five v(bias) values outside: value (b, s) at 5 b + s.
    for (unsigned fixed : {0u, 2u, 4u}) {
        SCOPED_TRACE(fixed);
        qv3::cPostProcessCurveDescription cut(&section, mid);
        cut.sweepVariableIndices = {1, 0};
        cut.sweepMatrixIndices = {0, fixed};
        const std::string name = "cut" + std::to_string(fixed);
        session.evaluator.insertLoadedCurve(name, cut);
        std::vector<double> column;
        for (unsigned b = 0; b < 5; ++b)
            column.push_back(values.re[5 * b + fixed]);
        const auto largest = std::max_element(column.begin(), column.end()) - column.begin();
        const auto smallest = std::min_element(column.begin(), column.end()) - column.begin();
        EXPECT_EQ(session.run("max(" + name + ")").tree.doubleValues(),
                  (std::vector<double>{bias.re[5 * largest], column[largest]}));
        EXPECT_EQ(session.run("min(" + name + ")").tree.doubleValues(),
                  (std::vector<double>{bias.re[5 * smallest], column[smallest]}));
    }
}

TEST_F(cCurveAnalysisFixture, CutToAnInterval)
{
    using expressionTest::name;
    using expressionTest::node;
    using expressionTest::number;
    session.addCurve("r", {0, 1, 2, 3, 4}, {10, 11, 12, 13, 14});
    const auto cut =
        session.evaluate(node(codes::x_interval_reduction_type, {name("r"), number(1), number(3)}));
    ASSERT_EQ(cut.code, codes::name_type);
    EXPECT_EQ(session.resultOf(cut.tree).x, (std::vector<double>{1, 2}));
    EXPECT_EQ(session.resultOf(cut.tree).y, (std::vector<double>{11, 12}));
    for (const auto& [from, to] : std::vector<std::pair<double, double>>{{1, 1}, {3, 1}})
        EXPECT_NE(session
                      .evaluate(node(codes::x_interval_reduction_type,
                                     {name("r"), number(from), number(to)}))
                      .code,
                  codes::name_type)
            << from << " to " << to;
}

TEST(CurveAnalysisDerivatives, ForwardDifferencesWithShrinkingSteps)
{
    cCurveExpressionSession session;
    struct cDerivativeCase
    {
        const char* text;
        double expected;
        double tolerance;
    };
    const std::vector<cDerivativeCase> cases = {
        {"derivative(2, x^2)", 4.0000131, 1e-7},  // the step 1.3122e-5 where estimates agree
        {"derivative(1, sin(x))", 0.54027, 1e-5},
        {"derivative(1, sin(x))", std::cos(1.0), 1e-4},
        {"derivative(2, 5)", 0.0, 0.0},
        // The default step at zero and below: 0.1 and 0.1 |x0|.
        {"derivative(0, x^2)", 0.0, 1e-4},
        {"derivative(-1, x^2)", -2.0, 1e-4},
        {"derivative(-3, exp(x))", std::exp(-3.0), 1e-4},
    };
    for (const cDerivativeCase& test : cases) {
        const auto outcome = session.run(test.text);
        ASSERT_EQ(outcome.code, codes::real_type) << test.text;
        EXPECT_NEAR(outcome.tree.doubleValues()[0], test.expected, test.tolerance) << test.text;
    }
    // No agreement within 1e-4 (exp at 20 grows too fast) and two unknown names: no value.
    for (const char* text : {"derivative(20, exp(x))", "derivative(1, x*y)", "derivative(1, c)"})
        EXPECT_EQ(session.run(text).code, codes::name_type) << text;
    const auto three = session.run("derivative(1, 2, 3)");
    EXPECT_NE(three.code, codes::real_type);
    EXPECT_FALSE(three.messages.empty());
}

}  // namespace curve_analysis_test
