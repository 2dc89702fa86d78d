// Spectra as input: the one- and two-sided bins, exact matching and triangle spreading of
// lines, the grid rules of the frequency direction, failures, and the inverse transforms
// against numpy.fft.irfft and ifft.
#include "wave_parser/analysis/fft_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/fft_analysis_test_support.h"
#include "wave_parser/analysis/fft_analysis_arguments.h"
#include "wave_parser/analysis/fft_analysis_options.h"

namespace fft_analysis_spectrum_test
{

using namespace qv3::curvePlotProperties;
using fftAnalysisTest::cCurves;
using qv3::cFFTAnalysis;
using qv3::cFFTAnalysisArguments;
using qv3::cFFTAnalysisOptions;
using qv3::double_complex;
namespace monotony = qv3::derivedCurveFunction;

namespace
{

// Puts lines onto the bins of an analysis with L = 16 points at 16 Hz (df = 1 Hz) unless
// the options say otherwise.
class cSpectrum
{
public:
    cSpectrum()
    {
        options.setDimension(16);
        options.setSamplingFrequency(16);
    }

    template <typename Y>
    bool place(std::vector<double> x, std::vector<Y> y, bool descending = false)
    {
        if (descending) {
            std::reverse(x.begin(), x.end());
            std::reverse(y.begin(), y.end());
        }
        return analysis.computeFFTFrequencyVector(x.data(), y.data(), x.size(), 1,
                                                  descending
                                                      ? monotony::monotony_strictly_decreasing
                                                      : monotony::monotony_strictly_increasing);
    }

    // The bins in transform order.
    std::vector<double_complex> bins() const
    {
        const std::uint64_t l = 16;
        const std::uint64_t count = analysis.realSpectrum ? l / 2 + 1 : l;
        return std::vector<double_complex>(analysis.frequencyVector.get(),
                                           analysis.frequencyVector.get() + count);
    }

    cCurves curves;
    cFFTAnalysisOptions options;
    cFFTAnalysis analysis{options, *curves.results, curves.container};
};

std::vector<double_complex> realBins(std::initializer_list<std::pair<int, double>> set,
                                     std::size_t count)
{
    std::vector<double_complex> bins(count);
    for (const auto& [k, v] : set)
        bins[k] = v;
    return bins;
}

}  // namespace

// The lowest frequency chooses the side: 0 one-sided, below 0 two-sided.
TEST(FFTAnalysisSpectrum, Sides)
{
    cSpectrum s;
    ASSERT_TRUE(s.place<double>({0, 1}, {1, 2}));
    EXPECT_TRUE(s.analysis.realSpectrum);
    EXPECT_EQ(s.bins().size(), 9u);
    ASSERT_TRUE(s.place<double>({-1e-12, 1}, {1, 2}));
    EXPECT_FALSE(s.analysis.realSpectrum);
    EXPECT_EQ(s.options.getIntervalStart(), -1e-12);
    EXPECT_EQ(s.options.getIntervalEnd(), 1.0);
}

// Exact matching: a line on a bin sets it, one off by more than 1e-7 relative is
// dropped, the first of two lines of one bin stays; negative lines in the upper bins.
TEST(FFTAnalysisSpectrum, NoneMatchesExactly)
{
    cSpectrum s;
    s.options.frequencyResamplingType() = qv3::FFTAnalysisOptions::resampling_none;
    ASSERT_TRUE(s.place<double>({0, 3, 5 * (1 + 1e-6), 6, 6}, {7, 1, 2, 3, 4}));
    EXPECT_EQ(s.bins(), realBins({{0, 7}, {3, 1}, {6, 3}}, 9));
    ASSERT_TRUE(s.place<double_complex>({-2, 1}, {{1, 2}, {3, 4}}));
    std::vector<double_complex> expected(16);
    expected[14] = {1, 2};
    expected[1] = {3, 4};
    EXPECT_EQ(s.bins(), expected);
}

// Triangles: lines between bins share their value by nearness, shares add up, real
// values reach real parts only; descending storage fills the same bins.
TEST(FFTAnalysisSpectrum, TrianglesSpread)
{
    cSpectrum s;
    ASSERT_TRUE(s.place<double>({0, 2.5, 4.25, 4.5, 8.25}, {1, 1, 1, 2, 4}));
    const std::vector<double_complex> expected =
        realBins({{0, 1}, {2, 0.5}, {3, 0.5}, {4, 0.75 + 1}, {5, 0.25 + 1}, {8, 3}}, 9);
    EXPECT_EQ(s.bins(), expected);
    ASSERT_TRUE(s.place<double>({0, 2.5, 4.25, 4.5, 8.25}, {1, 1, 1, 2, 4}, true));
    EXPECT_EQ(s.bins(), expected);

    // Two-sided: lines at -5 and +5 Hz leave bin 0 empty; every line less than a bin below
    // 0 gives bin 0 its share.
    ASSERT_TRUE(s.place<double>({-5, 5}, {1, 1}));
    EXPECT_EQ(s.bins(), realBins({{11, 1}, {5, 1}}, 16));
    ASSERT_TRUE(s.place<double>({-0.5}, {1}));
    EXPECT_EQ(s.bins(), realBins({{15, 0.5}, {0, 0.5}}, 16));
    ASSERT_TRUE(s.place<double>({-0.5, -0.25}, {1, 1}));
    EXPECT_EQ(s.bins(), realBins({{15, 0.75}, {0, 1.25}}, 16));
    ASSERT_TRUE(s.place<double_complex>({-0.5, 1}, {{2, 2}, {0, 1}}));
    EXPECT_EQ(s.bins()[15], double_complex(1, 1));
    EXPECT_EQ(s.bins()[0], double_complex(1, 1));
    EXPECT_EQ(s.bins()[1], double_complex(0, 1));

    // The step on its own: a line at 2.5 Hz over bins every 1 Hz.
    std::vector<double_complex> bins(5);
    double f = 0;
    double_complex* previous = nullptr;
    double_complex* current = bins.data();
    cFFTAnalysis::computeRealFFTFrequencyVectorLinearResampling(
        2.5, double_complex(2, 4), f, 1.0, 1.0, previous, current, bins.data() + bins.size());
    EXPECT_EQ(bins, (std::vector<double_complex>{0, 0, {1, 2}, {1, 2}, 0}));
    EXPECT_EQ(current, bins.data() + 3);
    EXPECT_EQ(f, 3.0);
}

// The grid: N = 1024 with fs = 0 takes fs from the highest line; N = 0 takes the bin
// spacing from the closest lines; other resampling kinds, empty intervals and missing
// grid parameters fail.
TEST(FFTAnalysisSpectrum, GridAndFailures)
{
    {
        cSpectrum s;
        s.options.setDimension(1024);
        s.options.setSamplingFrequency(0);
        ASSERT_TRUE(s.place<double>({0, 250, 500}, {1, 2, 3}));
        EXPECT_EQ(s.options.getSamplingFrequency(), 1000.0);
        EXPECT_EQ(s.analysis.frequencyVector[256], double_complex(2, 0));
        EXPECT_EQ(s.analysis.frequencyVector[512], double_complex(3, 0));
        EXPECT_EQ(s.analysis.frequencyVectorSize, 513u);
        // A smaller spectrum later reuses the bins.
        s.options.setDimension(16);
        ASSERT_TRUE(s.place<double>({0, 1}, {1, 2}));
        EXPECT_EQ(s.analysis.frequencyVectorSize, 513u);
    }
    {
        cSpectrum s;
        s.options.setDimension(0);
        s.options.setSamplingFrequency(64);
        ASSERT_TRUE(s.place<double>({0, 2, 4, 6}, {1, 2, 3, 4}));
        EXPECT_EQ(s.options.getDimension(), 32);
        EXPECT_EQ(s.analysis.frequencyVector[3], double_complex(4, 0));
        s.options.setDimension(0);
        s.options.setSamplingFrequency(30);
        ASSERT_TRUE(s.place<double>({0, 2, 4}, {1, 2, 3}));
        EXPECT_EQ(s.options.getDimension(), 16);  // 15 raised to even
    }
    struct Case
    {
        const char* what;
        std::int64_t dimension;
        double fs;
        std::uint32_t kind;
        std::vector<double> x;
        bool restrict;
        const char* text;
    };
    const Case cases[] = {
        {"box", 16, 16, 3, {0, 1}, false, "The frequency resampling type is not supported."},
        {"gaussian", 16, 16, 4, {-1, 1}, false, "The frequency resampling type is not supported."},
        {"unnamed", 16, 16, 2, {0, 1}, false, "The frequency resampling type is not supported."},
        {"interval above the lines",
         16,
         16,
         1,
         {0, 1},
         true,
         "The curve data could not be processed by the FFT."},
        {"only 0 Hz", 16, 0, 1, {0}, false, "The FFT window size is 0.0."},
        {"N and fs 0",
         0,
         0,
         1,
         {0, 1},
         false,
         "The number of Points and the FFT sampling frequency are 0.0."},
        {"one line", 0, 16, 1, {3}, false, "The number of FFT points is 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cSpectrum s;
        s.options.setDimension(c.dimension);
        s.options.setSamplingFrequency(c.fs);
        s.options.frequencyResamplingType() = c.kind;
        if (c.restrict)
            s.options.restrictToInterval(5, 8);
        EXPECT_FALSE(s.place<double>(c.x, std::vector<double>(c.x.size(), 1)));
        EXPECT_EQ(s.analysis.errorText, c.text);
    }
    cSpectrum s;
    const double* none = nullptr;
    EXPECT_FALSE(
        s.analysis.computeFFTFrequencyVector(none, none, 0, 1, monotony::monotony_increasing));
    EXPECT_EQ(s.analysis.errorText, "The curve data could not be processed by the FFT.");
}

// Whole runs from spectrum curves: the time signals against irfft and ifft (oversampling,
// the complete time-domain curve, the exact and the spreading kind), the resampled
// spectrum, and the texts of failures.
TEST(FFTAnalysisSpectrum, InverseAgainstNumpy)
{
    for (const fftAnalysisTest::cReferenceCase& c : fftAnalysisTest::referenceCases()) {
        if (c.kind != "inverseReal" && c.kind != "inverseComplex")
            continue;
        SCOPED_TRACE(c.name);
        cCurves curves;
        // Real lines of a two-sided spectrum are written as plain doubles.
        const unsigned index =
            c.number("real") != 0
                ? curves.addCurve(*curves.data, "V(f)", c.array("x"), c.array("y"))
                : curves.addCurve(*curves.data, "V(f)", c.array("x"), c.complexArray("y"));
        cFFTAnalysisOptions options;
        options.setFlagFreqToTime(true);
        options.setDimension(static_cast<std::int64_t>(c.number("dimension")));
        options.setSamplingFrequency(c.number("fs"));
        if (c.parameters.count("oversampling") != 0) {
            options.setOverSamplingFactor(static_cast<std::int64_t>(c.number("oversampling")));
            options.frequencyResamplingType() = static_cast<std::uint32_t>(c.number("resampling"));
            options.setFlagCompleteTimeDomainCurve(c.number("complete") != 0);
        }
        options.setFlagGenerateResampledCurves(true);
        cFFTAnalysisArguments args;
        args.setFirstArgumentCurve(curves.data, index);
        cFFTAnalysis analysis(options, *curves.results, curves.container);
        ASSERT_TRUE(analysis.computeFFTAndAddCurve(args)) << analysis.errorText;
        const qv3::cCurvePlotVariable& result = args.resultCurve();
        EXPECT_EQ(result.mName, "iFFT(V(f))");
        EXPECT_EQ(result.mXAxisType->mUnit, qv3::curvePlotDataType::unit_second);
        if (c.kind == "inverseReal") {
            EXPECT_EQ(result.getDataType(), data_parameterized_double);
            EXPECT_LT(fftAnalysisTest::relativeError(cCurves::yValues(result), c.array("time")),
                      1e-12);
        } else {
            EXPECT_EQ(result.getDataType(), data_parameterized_double_complex);
            EXPECT_LT(fftAnalysisTest::relativeError(cCurves::complexValues(result),
                                                     c.complexArray("time")),
                      1e-12);
        }
        const std::vector<double> t = cCurves::xValues(result);
        EXPECT_DOUBLE_EQ(t[1], 1 / options.getSamplingFrequency());
        // The resampled curve holds the bins as transformed, over frequency.
        const qv3::cCurvePlotVariable& bins = args.firstResampledCurve();
        EXPECT_EQ(bins.getDataType(), data_parameterized_double_complex);
        const std::uint64_t length =
            static_cast<std::uint64_t>(options.getDimension() * options.getOverSamplingFactor());
        EXPECT_EQ(bins.getNumberOfValues(), c.kind == "inverseReal" ? length / 2 + 1 : length);
    }

    // A spectrum the kernel refuses, and an odd real inverse.
    cCurves curves;
    const unsigned box = curves.addCurve(*curves.data, "box", {0, 1}, std::vector<double>{1, 1});
    cFFTAnalysisOptions options;
    options.setFlagFreqToTime(true);
    options.setSamplingFrequency(16);
    options.frequencyResamplingType() = qv3::FFTAnalysisOptions::resampling_box;
    cFFTAnalysisArguments args;
    args.setFirstArgumentCurve(curves.data, box);
    cFFTAnalysis analysis(options, *curves.results, curves.container);
    EXPECT_FALSE(analysis.computeFFTAndAddCurve(args));
    EXPECT_EQ(analysis.errorText, "Failed to resample frequency data.");
    options = cFFTAnalysisOptions();
    options.setFlagFreqToTime(true);
    options.setDimension(15);
    options.setSamplingFrequency(16);
    cFFTAnalysisArguments odd;
    odd.setFirstArgumentCurve(curves.data, box);
    EXPECT_FALSE(analysis.computeFFTAndAddCurve(odd));
    EXPECT_EQ(analysis.errorText, "Inverse FFT failed.");
}

}  // namespace fft_analysis_spectrum_test
