// Convolution and correlation of curves: results against numpy.convolve and
// numpy.correlate with their lags, the periodic form, the modes (complex, real, real
// through the complex transform), direct summation, resampled curves, names and messages.
#include "wave_parser/analysis/convolution_analysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/fft_analysis_test_support.h"
#include "wave_parser/analysis/fft_analysis_arguments.h"
#include "wave_parser/analysis/fft_analysis_options.h"

namespace convolution_analysis_test
{

using namespace qv3::curvePlotProperties;
using fftAnalysisTest::cCurves;
using qv3::cConvolutionAnalysis;
using qv3::cFFTAnalysisOptions;
using qv3::double_complex;

namespace
{

enum class operation
{
    convolution,
    correlation,
    autoCorrelation
};

struct cOutcome
{
    bool ok = false;
    std::string text;
    const qv3::cCurvePlotVariable* result = nullptr;
};

cOutcome run(cCurves& curves, cFFTAnalysisOptions& options, operation kind, unsigned a, unsigned b)
{
    cConvolutionAnalysis analysis(options, *curves.results, curves.container);
    const std::size_t before = curves.results->mVariables.size();
    cOutcome outcome;
    switch (kind) {
    case operation::convolution:
        outcome.ok = analysis.computeConvolutionAndAddCurve(*curves.data, a, *curves.data, b);
        break;
    case operation::correlation:
        outcome.ok = analysis.computeCrossCorrelationAndAddCurve(*curves.data, a, *curves.data, b);
        break;
    case operation::autoCorrelation:
        outcome.ok = analysis.computeAutoCorrelationAndAddCurve(*curves.data, a);
        break;
    }
    outcome.text = analysis.getErrorText();
    if (curves.results->mVariables.size() > before)
        outcome.result = &curves.results->mVariables.back();
    return outcome;
}

template <typename T>
unsigned addOperand(cCurves& curves, const std::string& name, const std::vector<double>& x,
                    const std::vector<T>& y)
{
    return curves.addCurve(*curves.data, name, x, y);
}

}  // namespace

// Real, complex-with-real and complex operands: linear results and lags as numpy gives
// them, and the periodic forms centred on lag 0.
TEST(ConvolutionAnalysis, AgainstNumpy)
{
    std::size_t seen = 0;
    for (const fftAnalysisTest::cReferenceCase& c : fftAnalysisTest::referenceCases()) {
        if (c.kind != "convolution")
            continue;
        ++seen;
        const bool complex = c.number("complex") != 0;
        const bool complexB = c.name == "convolution_complex";
        for (const bool periodic : {false, true})
            for (const operation kind :
                 {operation::convolution, operation::correlation, operation::autoCorrelation}) {
                SCOPED_TRACE(c.name + (periodic ? " periodic " : " ") +
                             std::to_string(static_cast<int>(kind)));
                if (periodic && kind != operation::convolution)
                    continue;
                cCurves curves;
                const unsigned a = complex
                                       ? addOperand(curves, "a", c.array("x1"), c.complexArray("a"))
                                       : addOperand(curves, "a", c.array("x1"), c.array("a"));
                const unsigned b = complexB
                                       ? addOperand(curves, "b", c.array("x2"), c.complexArray("b"))
                                       : addOperand(curves, "b", c.array("x2"), c.array("b"));
                cFFTAnalysisOptions options;
                options.setSamplingFrequency(c.number("fs"));
                options.setFlagPeriodicConvolution(periodic);
                const cOutcome outcome = run(curves, options, kind, a, b);
                ASSERT_TRUE(outcome.ok) << outcome.text;
                const std::string field = periodic                         ? "periodic"
                                          : kind == operation::convolution ? "convolution"
                                          : kind == operation::correlation ? "correlation"
                                                                           : "auto";
                const std::vector<double> x = cCurves::xValues(*outcome.result);
                const std::vector<double> expectedX = c.array(field + "X");
                ASSERT_EQ(x.size(), expectedX.size());
                for (std::size_t i = 0; i < x.size(); ++i)
                    ASSERT_NEAR(x[i], expectedX[i], 1e-9) << i;
                if (complex) {
                    EXPECT_EQ(outcome.result->getDataType(), data_parameterized_double_complex);
                    EXPECT_LT(fftAnalysisTest::relativeError(
                                  cCurves::complexValues(*outcome.result), c.complexArray(field)),
                              1e-12);
                } else {
                    EXPECT_EQ(outcome.result->getDataType(), data_parameterized_double);
                    EXPECT_LT(fftAnalysisTest::relativeError(cCurves::yValues(*outcome.result),
                                                             c.array(field)),
                              1e-12);
                }
            }
    }
    EXPECT_EQ(seen, 3u) << "no references: /usr/bin/python3 with NumPy and SciPy is needed";
}

// An odd periodic length: real curves through the complex transform give a real result,
// and the use-FFT flag does not matter there.
TEST(ConvolutionAnalysis, OddPeriodicThroughComplexTransform)
{
    const fftAnalysisTest::cReferenceCase& c = fftAnalysisTest::referenceCase("periodic_auto_odd");
    if (c.name.empty())
        return;
    for (const bool useFFT : {true, false}) {
        cCurves curves;
        const unsigned a = addOperand(curves, "a", c.array("x1"), c.array("a"));
        cFFTAnalysisOptions options;
        options.setSamplingFrequency(c.number("fs"));
        options.setFlagPeriodicConvolution(true);
        options.setFlagUseFFT(useFFT);
        const cOutcome outcome = run(curves, options, operation::autoCorrelation, a, a);
        ASSERT_TRUE(outcome.ok) << outcome.text;
        EXPECT_EQ(outcome.result->getDataType(), data_parameterized_double);
        EXPECT_EQ(outcome.result->getNumberOfValues(), 301u);
        EXPECT_LT(
            fftAnalysisTest::relativeError(cCurves::yValues(*outcome.result), c.array("auto")),
            1e-12);
    }
}

// Small exact cases: [1, 1] * [1, 1] lies at x1min + x2min + k dt; the auto-correlation of
// [1, 2, 3] at lags -2 .. 2; direct summation equals the FFT for real and complex curves,
// linear and periodic.
TEST(ConvolutionAnalysis, ExactCasesAndDirectSummation)
{
    cCurves curves;
    const unsigned ones = addOperand(curves, "v", {0, 1}, std::vector<double>{1, 1});
    const unsigned later = addOperand(curves, "w", {3, 4}, std::vector<double>{1, 1});
    const unsigned ramp = addOperand(curves, "r", {0, 1, 2}, std::vector<double>{1, 2, 3});
    cFFTAnalysisOptions options;
    options.setSamplingFrequency(1);
    cOutcome outcome = run(curves, options, operation::convolution, ones, later);
    ASSERT_TRUE(outcome.ok) << outcome.text;
    EXPECT_EQ(cCurves::xValues(*outcome.result), (std::vector<double>{3, 4, 5}));
    EXPECT_LT(fftAnalysisTest::relativeError(cCurves::yValues(*outcome.result),
                                             std::vector<double>{1, 2, 1}),
              1e-15);
    EXPECT_EQ(outcome.result->mName, "v*w");
    EXPECT_EQ(outcome.result->mXAxisType->mUnit, qv3::curvePlotDataType::unit_second);

    options.setSamplingFrequency(2);  // dt = 0.5: the samples at 0, 1, 2 and the midpoints
    outcome = run(curves, options, operation::autoCorrelation, ramp, ramp);
    ASSERT_TRUE(outcome.ok) << outcome.text;
    EXPECT_EQ(outcome.result->mName, "autocorr(r)");
    EXPECT_EQ(cCurves::xValues(*outcome.result).front(), -2.0);
    EXPECT_EQ(cCurves::xValues(*outcome.result).size(), 9u);

    options.setSamplingFrequency(1);
    for (const bool periodic : {false, true})
        for (const bool useFFT : {true, false}) {
            SCOPED_TRACE(std::to_string(periodic) + std::to_string(useFFT));
            options.setFlagPeriodicConvolution(periodic);
            options.setFlagUseFFT(useFFT);
            outcome = run(curves, options, operation::autoCorrelation, ramp, ramp);
            ASSERT_TRUE(outcome.ok) << outcome.text;
            const std::vector<double> y = cCurves::yValues(*outcome.result);
            const std::vector<double> expected =
                periodic ? std::vector<double>{11, 14, 11} : std::vector<double>{3, 8, 14, 8, 3};
            ASSERT_EQ(y.size(), expected.size());
            for (std::size_t i = 0; i < y.size(); ++i)
                EXPECT_NEAR(y[i], expected[i], 1e-12) << i;
            EXPECT_EQ(cCurves::xValues(*outcome.result).front(), periodic ? -1.0 : -2.0);
        }

    const unsigned complex =
        addOperand(curves, "c", {0, 1, 2}, std::vector<double_complex>{{1, 1}, {0, 2}, {3, -1}});
    for (const bool periodic : {false, true}) {
        options.setFlagPeriodicConvolution(periodic);
        options.setFlagUseFFT(true);
        const cOutcome fft = run(curves, options, operation::autoCorrelation, complex, complex);
        options.setFlagUseFFT(false);
        const cOutcome direct = run(curves, options, operation::autoCorrelation, complex, complex);
        ASSERT_TRUE(fft.ok && direct.ok);
        EXPECT_LT(fftAnalysisTest::relativeError(cCurves::complexValues(*fft.result),
                                                 cCurves::complexValues(*direct.result)),
                  1e-14);
    }
}

// Resampled curves of real operands (from x = 0, with the zero padding), none for complex
// ones; result names of the three operations.
TEST(ConvolutionAnalysis, ResampledCurvesAndNames)
{
    cCurves curves;
    const unsigned v = addOperand(curves, "v", {1, 2, 3}, std::vector<double>{1, 2, 3});
    const unsigned w = addOperand(curves, "w", {0, 1}, std::vector<double>{4, 5});
    const unsigned c = addOperand(curves, "c", {0, 1}, std::vector<double_complex>{{1, 1}, {2, 2}});
    cFFTAnalysisOptions options;
    options.setSamplingFrequency(1);
    options.setFlagGenerateResampledCurves(true);
    cOutcome outcome = run(curves, options, operation::correlation, v, w);
    ASSERT_TRUE(outcome.ok) << outcome.text;
    EXPECT_EQ(outcome.result->mName, "xcorr(v,w)");
    ASSERT_EQ(curves.results->mVariables.size(), 3u);
    const qv3::cCurvePlotVariable& first = curves.results->mVariables[0];
    EXPECT_EQ(first.mName, "Resampled(v)");
    const std::vector<double> x = cCurves::xValues(first);
    const std::vector<double> y = cCurves::yValues(first);
    ASSERT_EQ(x.size(), 4u);  // 3 + 2 - 1 samples of the linear result
    EXPECT_EQ(x.front(), 0.0);
    EXPECT_EQ(y, (std::vector<double>{1, 2, 3, 0}));
    EXPECT_EQ(curves.results->mVariables[1].mName, "Resampled(w)");

    outcome = run(curves, options, operation::convolution, c, w);
    ASSERT_TRUE(outcome.ok) << outcome.text;
    EXPECT_EQ(outcome.result->mName, "c*w");
    EXPECT_EQ(curves.results->mVariables.size(), 4u);
}

// The messages, in the order of the checks; a failed operation adds no result curve.
TEST(ConvolutionAnalysis, Failures)
{
    cCurves curves;
    const unsigned v = addOperand(curves, "v", {0, 1}, std::vector<double>{1, 1});
    const unsigned plain = curves.data->addVariable(
        curves.container.addType("v", data_double, qv3::curvePlotDataType::unit_volt), "plain");
    curves.data->mVariables[plain].setSize(2);
    qv3::cCurvePlotDataSection& swept =
        *curves.container.addDataSection("swept", "/nonexistent/convolution_swept.csv");
    curves.addSweptCurve(swept, "s", std::vector<double>{0, 1}, std::vector<double>{1, 2});
    const unsigned integers = swept.addVariable(
        curves.container.addType("n", data_int_32, qv3::curvePlotDataType::unit_no_unit), "n");
    swept.mVariables[integers].setSize(2);

    struct Case
    {
        const char* what;
        double fs;
        unsigned a, b;
        qv3::cCurvePlotDataSection* section;
        const char* text;
    };
    const Case cases[] = {
        {"fs 0", 0, v, v, curves.data, "Bad sampling Frequency."},
        {"fs negative", -1, 99, v, curves.data, "Bad sampling Frequency."},
        {"first index", 1, 2, v, curves.data, "Bad curve index."},
        {"second index", 1, v, 2, curves.data, "Bad curve index."},
        {"no sweep variable", 1, v, plain, curves.data, "No associated sweep variable found."},
        {"unreadable type", 1, integers, integers, &swept, "Failed to re-sample curve."},
        {"too many samples", 1e12, v, v, curves.data, "Too many samples for the convolution."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cFFTAnalysisOptions options;
        options.setSamplingFrequency(c.fs);
        cConvolutionAnalysis analysis(options, *curves.results, curves.container);
        EXPECT_FALSE(analysis.computeConvolutionAndAddCurve(*c.section, c.a, *c.section, c.b));
        EXPECT_EQ(analysis.getErrorText(), c.text);
        EXPECT_TRUE(curves.results->mVariables.empty());
    }
    cFFTAnalysisOptions options;
    cConvolutionAnalysis analysis(options, *curves.results, curves.container);
    qv3::cFFTAnalysisArguments args;
    EXPECT_FALSE(analysis.computeAutoCorrelationAndAddCurve(args));
    args.setFirstArgumentCurve(curves.data, v);
    EXPECT_TRUE(analysis.createCurveForAutoCorrelation(args));
    EXPECT_EQ(args.resultCurve().mName, "autocorr(v)");
    EXPECT_EQ(args.resultCurve().getDataType(), data_parameterized_double);
}

}  // namespace convolution_analysis_test
