// The FFT analysis of time-domain curves: spectra against numpy.fft with the windows and
// normalisations, the grid rules for N and fs, wall-clock time stamps, failures and their
// texts, result and resampled curves with their names.
#include "wave_parser/analysis/fft_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/fft_analysis_test_support.h"
#include "wave_parser/analysis/fft_analysis_arguments.h"
#include "wave_parser/analysis/fft_analysis_options.h"

namespace fft_analysis_test
{

using namespace qv3::curvePlotProperties;
using fftAnalysisTest::cCurves;
using qv3::cFFTAnalysis;
using qv3::cFFTAnalysisArguments;
using qv3::cFFTAnalysisOptions;
using qv3::double_complex;

namespace
{

struct cRun
{
    bool ok = false;
    std::string text;
    cFFTAnalysisArguments args;

    const qv3::cCurvePlotVariable& result() const { return args.resultCurve(); }
    const qv3::cCurvePlotVariable& resampled() { return args.firstResampledCurve(); }
};

// One analysis of curve index of section into the results section.
cRun analyse(cCurves& curves, qv3::cCurvePlotDataSection& section, unsigned index,
             cFFTAnalysisOptions& options)
{
    cRun run;
    run.args.setFirstArgumentCurve(&section, index);
    cFFTAnalysis analysis(options, *curves.results, curves.container);
    run.ok = analysis.computeFFTAndAddCurve(run.args);
    run.text = analysis.errorText;
    return run;
}

cFFTAnalysisOptions optionsOf(const fftAnalysisTest::cReferenceCase& c)
{
    cFFTAnalysisOptions options;
    options.setDimension(static_cast<std::int64_t>(c.number("dimension")));
    options.setSamplingFrequency(c.number("fs"));
    options.windowFunctionType() = static_cast<std::uint32_t>(c.number("window"));
    options.setFlagNormalize(c.number("normalize") != 0);
    options.setFlagNormalizeInverse(c.number("normalizeInverse") != 0);
    return options;
}

std::string fullName(const qv3::cCurvePlotVariable& curve)
{
    if (curve.mProperties == nullptr)
        return "";
    const auto* property = curve.mProperties->findStringDefinedProperty("Full name");
    return property != nullptr ? property->mText : "";
}

std::vector<double> ramp(int n, double start, double step)
{
    std::vector<double> values;
    for (int i = 0; i < n; ++i)
        values.push_back(start + i * step);
    return values;
}

}  // namespace

// Real and complex signals on the grid of the transform: every window (0 and 7 none,
// 4 the symmetric Blackman), the forward normalisations, the centred two-sided layout,
// and samples off the grid (numpy.interp inside the data, zeros after it).
TEST(FFTAnalysis, SpectraAgainstNumpy)
{
    for (const fftAnalysisTest::cReferenceCase& c : fftAnalysisTest::referenceCases()) {
        if (c.kind != "forward" && c.kind != "forwardComplex")
            continue;
        SCOPED_TRACE(c.name);
        cCurves curves;
        const bool complex = c.kind == "forwardComplex";
        const unsigned index =
            complex ? curves.addCurve(*curves.data, "v", c.array("x"), c.complexArray("y"))
                    : curves.addCurve(*curves.data, "v", c.array("x"), c.array("y"));
        cFFTAnalysisOptions options = optionsOf(c);
        const cRun run = analyse(curves, *curves.data, index, options);
        ASSERT_TRUE(run.ok) << run.text;
        const std::vector<double_complex> expected = c.complexArray("spectrum");
        EXPECT_LT(fftAnalysisTest::relativeError(cCurves::complexValues(run.result()), expected),
                  1e-12);
        const std::vector<double> x = cCurves::xValues(run.result());
        const double n = c.number("dimension");
        const double middle = complex ? std::floor((n - 1) / 2) : 0;
        ASSERT_EQ(x.size(), expected.size());
        for (std::size_t j = 0; j < x.size(); ++j)
            ASSERT_DOUBLE_EQ(x[j], (static_cast<double>(j) - middle) * (c.number("fs") / n)) << j;
        EXPECT_EQ(run.result().getDataType(), data_parameterized_double_complex);
        EXPECT_EQ(run.result().mXAxisType->mUnit, qv3::curvePlotDataType::unit_herz);
    }
    EXPECT_FALSE(fftAnalysisTest::referenceCases().empty())
        << "no references: /usr/bin/python3 with NumPy and SciPy is needed";
}

// The same record at 0 s and at wall-clock seconds (1.7e9 s) has the same spectrum.
TEST(FFTAnalysis, WallClockTimeStamps)
{
    const fftAnalysisTest::cReferenceCase& c = fftAnalysisTest::referenceCase("shift");
    if (c.name.empty())
        return;
    const std::vector<double> y = c.array("y");
    for (const double offset : {0.0, 1.7e9}) {
        SCOPED_TRACE(offset);
        cCurves curves;
        const unsigned index = curves.addCurve(
            *curves.data, "v", ramp(static_cast<int>(y.size()), offset, 1.0 / c.number("fs")), y);
        cFFTAnalysisOptions options = optionsOf(c);
        options.setFlagNormalizeInverse(true);
        const cRun run = analyse(curves, *curves.data, index, options);
        ASSERT_TRUE(run.ok) << run.text;
        EXPECT_LT(fftAnalysisTest::relativeError(cCurves::complexValues(run.result()),
                                                 c.complexArray("spectrum")),
                  1e-12);
        EXPECT_EQ(options.getIntervalStart(), offset);
    }
}

// N and fs: derived from each other and the interval; counts snap to whole numbers.
TEST(FFTAnalysis, GridRules)
{
    // N = 0, fs = 128 Hz over 0 .. 1 s: N = 128, steps of 1/128 s.
    {
        cCurves curves;
        const unsigned index =
            curves.addCurve(*curves.data, "v", ramp(1001, 0, 0.001), ramp(1001, 0, 1));
        cFFTAnalysisOptions options;
        options.setDimension(0);
        options.setSamplingFrequency(128);
        options.setFlagGenerateResampledCurves(true);
        cRun run = analyse(curves, *curves.data, index, options);
        ASSERT_TRUE(run.ok) << run.text;
        EXPECT_EQ(options.getDimension(), 128);
        EXPECT_EQ(run.result().getNumberOfValues(), 65u);
        const std::vector<double> samples = cCurves::yValues(run.resampled());
        EXPECT_DOUBLE_EQ(samples[1], 1000.0 / 128);
        EXPECT_DOUBLE_EQ(samples[127], 127 * 1000.0 / 128);
    }
    // N = 1000, fs = 0 over 0 .. 1 s: fs = 1000 Hz and the last point at 0.999 s.
    {
        cCurves curves;
        const unsigned index =
            curves.addCurve(*curves.data, "v", ramp(11, 0, 0.1), ramp(11, 0, 10));
        cFFTAnalysisOptions options;
        options.setDimension(1000);
        options.setSamplingFrequency(0);
        options.setFlagGenerateResampledCurves(true);
        cRun run = analyse(curves, *curves.data, index, options);
        ASSERT_TRUE(run.ok) << run.text;
        EXPECT_DOUBLE_EQ(options.getSamplingFrequency(), 1000);
        const std::vector<double> x = cCurves::xValues(run.resampled());
        const std::vector<double> y = cCurves::yValues(run.resampled());
        ASSERT_EQ(x.size(), 1000u);
        EXPECT_DOUBLE_EQ(x[999], 0.999);
        EXPECT_NEAR(y[999], 99.9, 1e-9);
    }
    // N = 1024, fs = 128 Hz over 0 .. 1 s: 129 points carry the signal, the rest is 0.
    {
        cCurves curves;
        const unsigned index =
            curves.addCurve(*curves.data, "v", {0, 1}, std::vector<double>{1, 1});
        cFFTAnalysisOptions options;
        options.setSamplingFrequency(128);
        options.setFlagGenerateResampledCurves(true);
        cRun run = analyse(curves, *curves.data, index, options);
        ASSERT_TRUE(run.ok) << run.text;
        const std::vector<double> y = cCurves::yValues(run.resampled());
        EXPECT_EQ(std::count(y.begin(), y.end(), 1.0), 129);
        EXPECT_EQ(y[128], 1.0);
        EXPECT_EQ(y[129], 0.0);
    }
    // 0.57 s at 100 Hz: 57 points (0.57 * 100 is 56.99999999999999), odd for a real FFT.
    {
        cCurves curves;
        const unsigned index =
            curves.addCurve(*curves.data, "v", {0, 0.57}, std::vector<double>{1, 2});
        cFFTAnalysisOptions options;
        options.setDimension(0);
        options.setSamplingFrequency(100);
        cRun run = analyse(curves, *curves.data, index, options);
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(options.getDimension(), 57);
        EXPECT_EQ(run.text,
                  "The FFT on real time values can only be computed on an even number of points.");
        EXPECT_EQ(run.result().getNumberOfValues(), 0u);
    }
    // A restricted interval that starts between two samples; decreasing storage.
    {
        cCurves curves;
        const std::vector<double> up = ramp(11, 0, 1);
        const std::vector<double> values = ramp(11, 5, 3);
        const unsigned rising = curves.addCurve(*curves.data, "rising", up, values);
        const unsigned falling =
            curves.addCurve(*curves.data, "falling", std::vector<double>(up.rbegin(), up.rend()),
                            std::vector<double>(values.rbegin(), values.rend()));
        cFFTAnalysisOptions options;
        options.setDimension(8);
        options.setSamplingFrequency(1);
        options.restrictToInterval(2.5, 9);
        options.setFlagGenerateResampledCurves(true);
        cRun a = analyse(curves, *curves.data, rising, options);
        cRun b = analyse(curves, *curves.data, falling, options);
        ASSERT_TRUE(a.ok && b.ok) << a.text << b.text;
        EXPECT_EQ(cCurves::yValues(a.resampled()),
                  (std::vector<double>{12.5, 15.5, 18.5, 21.5, 24.5, 27.5, 30.5, 0}));
        EXPECT_EQ(cCurves::xValues(a.resampled())[0], 0.0);  // from 0, not from 2.5
        EXPECT_EQ(cCurves::complexValues(a.result()), cCurves::complexValues(b.result()));
    }
}

// Constant signals: N = 1024 gives 513 points up to fs / 2; a complex N = 8 has its DC bin
// at position 3; normalised forward by 1/N the DC bin of a constant 1 is exactly 1.
TEST(FFTAnalysis, ConstantSignals)
{
    cCurves curves;
    const unsigned real =
        curves.addCurve(*curves.data, "v", ramp(1024, 0, 1), std::vector<double>(1024, 1));
    const unsigned complex =
        curves.addCurve(*curves.data, "c", ramp(8, 0, 1), std::vector<double_complex>(8, {1, 1}));
    cFFTAnalysisOptions options;
    options.setSamplingFrequency(1);
    cRun run = analyse(curves, *curves.data, real, options);
    ASSERT_TRUE(run.ok) << run.text;
    const std::vector<double> x = cCurves::xValues(run.result());
    ASSERT_EQ(x.size(), 513u);
    EXPECT_EQ(x[512], 0.5);
    EXPECT_EQ(cCurves::complexValues(run.result())[0], double_complex(1024, 0));

    // A run leaves the fundamental frequency fs / N, which would win over fs next time.
    options = cFFTAnalysisOptions();
    options.setSamplingFrequency(1);
    options.setDimension(8);
    run = analyse(curves, *curves.data, complex, options);
    ASSERT_TRUE(run.ok) << run.text;
    EXPECT_EQ(cCurves::xValues(run.result()),
              (std::vector<double>{-0.375, -0.25, -0.125, 0, 0.125, 0.25, 0.375, 0.5}));
    EXPECT_EQ(cCurves::complexValues(run.result())[3], double_complex(8, 8));

    options = cFFTAnalysisOptions();
    options.setSamplingFrequency(1);
    options.setDimension(64);
    options.setFlagNormalize(true);
    options.setFlagNormalizeInverse(false);
    run = analyse(curves, *curves.data, real, options);
    ASSERT_TRUE(run.ok) << run.text;
    EXPECT_EQ(cCurves::complexValues(run.result())[0], double_complex(1, 0));
}

TEST(FFTAnalysis, Failures)
{
    cCurves curves;
    cFFTAnalysisOptions options;
    // No reference: false and no text.
    {
        cRun run;
        cFFTAnalysis analysis(options, *curves.results, curves.container);
        EXPECT_FALSE(analysis.computeFFTAndAddCurve(run.args));
        EXPECT_EQ(analysis.errorText, "");
        EXPECT_FALSE(analysis.createCurve(4, run.args));
        EXPECT_EQ(analysis.errorText, "Bad type.");
    }
    struct Case
    {
        const char* what;
        std::vector<double> x;
        std::int64_t dimension;
        double fs;
        const char* text;
    };
    const Case cases[] = {
        {"one sample", {5}, 1024, 0, "The FFT Window Size is 0.0."},
        {"N and fs 0",
         {0, 1},
         0,
         0,
         "The FFT number of points and FFT sampling frequency are 0.0."},
        {"shorter than a period",
         {0, 0.5},
         0,
         1,
         "The FFT interval is shorter than one sampling period."},
        {"odd N",
         {0, 1},
         7,
         0,
         "The FFT on real time values can only be computed on an even number of points."},
        {"not monotone",
         {0, 2, 1},
         8,
         0,
         "Can't post-process curves with non-monotone x-axis data."},
        {"too many points",
         {0, 1},
         std::int64_t(1) << 32,
         0,
         "The number of FFT points is too large."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const unsigned index =
            curves.addCurve(*curves.data, "v", c.x, std::vector<double>(c.x.size(), 1));
        options.setDimension(c.dimension);
        options.setSamplingFrequency(c.fs);
        options.setFundamentalFrequency(0);
        options.setSamplingRate(0);
        const cRun run = analyse(curves, *curves.data, index, options);
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.text, c.text);
    }
    // A type the checks accept but that has no data vectors.
    qv3::cCurvePlotDataSection& swept =
        *curves.container.addDataSection("swept", "/nonexistent/fft_analysis_swept.csv");
    curves.addSweptCurve(swept, "w", std::vector<double>{0, 1}, std::vector<double>{1, 2});
    const unsigned scalar = swept.addVariable(
        curves.container.addType("v", data_scalar_double, qv3::curvePlotDataType::unit_volt), "s");
    options.setDimension(8);
    const cRun run = analyse(curves, swept, scalar, options);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.text, "Could not retrieve data.");
}

// Result and resampled curves: names made unique in their section, "Full name", a
// recomputation keeping its name, types and units.
TEST(FFTAnalysis, ResultNames)
{
    cCurves curves;
    const unsigned index = curves.addCurve(*curves.data, "v(out)", ramp(16, 0, 1), ramp(16, 1, 1));
    cFFTAnalysisOptions options;
    options.setDimension(16);
    options.setSamplingFrequency(1);
    options.setFlagGenerateResampledCurves(true);
    const std::string source = "v(out) - " + curves.data->completeName(false);

    cRun first = analyse(curves, *curves.data, index, options);
    ASSERT_TRUE(first.ok) << first.text;
    EXPECT_EQ(first.result().mName, "FFT(v(out))");
    EXPECT_EQ(fullName(first.result()), "FFT(" + source + ")");
    EXPECT_EQ(first.resampled().mName, "Resampled(v(out))");
    EXPECT_EQ(fullName(first.resampled()), "Resampled(" + source + ")");
    EXPECT_EQ(first.resampled().getDataType(), data_parameterized_double);
    EXPECT_EQ(first.resampled().mXAxisType->mUnit, qv3::curvePlotDataType::unit_second);

    cRun second = analyse(curves, *curves.data, index, options);
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.result().mName, "FFT(v(out))_1");

    // Recomputing into the existing result keeps its name.
    cRun again;
    again.args = second.args;
    cFFTAnalysis analysis(options, *curves.results, curves.container);
    ASSERT_TRUE(analysis.computeFFTAndAddCurve(again.args));
    EXPECT_EQ(again.result().mName, "FFT(v(out))_1");
    EXPECT_EQ(curves.results->mVariables.size(), 4u);
}

}  // namespace fft_analysis_test
