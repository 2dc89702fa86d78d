// The waveform data function interface: FFT, convolution and correlations of curves into a
// user-defined section: the checks, the names, the options used and the section kept as it
// was after a failure; the values against NumPy (spectrum_entries_reference.py).
#include "wave_parser/data_interface/qv_waveform_parser_interface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <utility>
#include <vector>

#include "support/numeric_reference.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "waveform_parser_test_support.h"

namespace waveform_parser_spectrum_test
{

using qv3::cCurvePlotDataFile;
using qv3::cCurvePlotDataSection;
using qv3::cCurvePlotVariable;
using qv3::cQvWaveformParserInterface;
using cMessages = waveformParserTest::cWaveformTestMessages;
using waveformParserTest::collectWaveformTestMessage;

const std::string& spectrumReferences()
{
    static const std::string folder = qvNumericReference::referenceFolder(
        QV_SPECTRUM_ENTRIES_REFERENCE_SCRIPT, "spectrum_entries");
    return folder;
}

std::vector<double> spectrumReference(const std::string& name)
{
    return qvNumericReference::readDoublesAt(spectrumReferences() + "/" + name + ".f64");
}

// x and the real parts (every second double of a complex curve) of a parameterized curve.
void readSpectrumCurve(cCurvePlotVariable& curve, std::vector<double>& x, std::vector<double>& y)
{
    curve.restoreCompactLayout();
    const std::uint64_t n = curve.getNumberOfValues();
    const auto* values = reinterpret_cast<const double*>(curve.getBuffer());
    x.assign(values, values + n);
    y.assign(values + n, values + n + n * (curve.flagComplex() ? 2 : 1));
}

double largestDeviation(const std::vector<double>& read, const std::vector<double>& expected)
{
    if (read.size() != expected.size())
        return INFINITY;
    double scale = 0.0;
    double deviation = 0.0;
    for (std::size_t k = 0; k < read.size(); ++k) {
        scale = std::max(scale, std::fabs(expected[k]));
        deviation = std::max(deviation, std::fabs(read[k] - expected[k]));
    }
    return deviation / std::max(scale, 1e-300);
}

class cWaveformSpectrumFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(wp.registerLoggerCallback(&messages, &collectWaveformTestMessage), 0);
        source = wp.addSection("source");
        result = wp.addSection("result");
    }
    // A curve of the source section with x = start + k step.
    int addSourceCurve(const std::string& name, double start, double step,
                       const std::vector<double>& y)
    {
        const int curve = wp.addCurve(source);
        std::vector<double> pairs;
        for (std::size_t k = 0; k < y.size(); ++k) {
            pairs.push_back(start + static_cast<double>(k) * step);
            pairs.push_back(y[k]);
        }
        EXPECT_EQ(wp.addPointsToCurve(source, curve, static_cast<int>(y.size()), pairs.data()), 0);
        data.findSectionFromId(static_cast<std::uint32_t>(source))->mVariables[curve].mName = name;
        return curve;
    }
    cCurvePlotDataSection& resultSection()
    {
        return *data.findSectionFromId(static_cast<std::uint32_t>(result));
    }
    bool logged(const std::string& text) const
    {
        return waveformParserTest::loggedText(messages, text);
    }

    cMessages messages;
    cCurvePlotDataFile data;
    cQvWaveformParserInterface wp{data};
    int source = 0;
    int result = 0;
};

TEST_F(cWaveformSpectrumFixture, ChecksOfSourcesAndResultSection)
{
    addSourceCurve("v", 0.0, 1e-3, std::vector<double>(16, 1.0));
    cCurvePlotDataSection* file = data.addDataSection("tran", "");
    const int fileId = static_cast<int>(file->mSectionId);
    // A result section read from a file: 1, and no curve anywhere.
    EXPECT_EQ(wp.FFTComputeFFT(source, 0, fileId), 1);
    EXPECT_TRUE(logged("The result section has not been defined using \"add_section\"."));
    EXPECT_EQ(wp.FFTComputeAutoCorrelation(source, 0, fileId), 1);
    EXPECT_TRUE(file->mVariables.empty());
    messages.clear();
    // Index -1: 1 without a message; the number of curves: 8 with one.
    EXPECT_EQ(wp.FFTComputeFFT(source, -1, result), 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(wp.FFTComputeFFT(source, 1, result), qv_return_bad_index);
    EXPECT_TRUE(logged("The curve index is invalid."));
    EXPECT_EQ(wp.FFTComputeFFT(99, 0, result), 1);
    EXPECT_EQ(wp.FFTComputeFFT(source, 0, 99), qv_return_bad_index);
    const auto s = static_cast<unsigned>(source);
    const auto r = static_cast<unsigned>(result);
    EXPECT_EQ(wp.FFTComputeConvolution(s, 0, s, 1, r), qv_return_bad_index);
    EXPECT_EQ(wp.FFTComputeCrossCorrelation(s, 0, 99, 0, r), 1);
    EXPECT_EQ(wp.FFTComputeConvolution(s, 0, s, 0, 99), qv_return_bad_index);
    EXPECT_EQ(wp.FFTComputeConvolution(s, 0xFFFFFFFFu, s, 0, r), qv_return_bad_index);
    EXPECT_TRUE(resultSection().mVariables.empty());
}

// The result curves are appended and named after the operation; the options in use are
// copies, so a computation leaves the interface's options as they were.
TEST_F(cWaveformSpectrumFixture, SpectrumAgainstNumpy)
{
    ASSERT_FALSE(spectrumReferences().empty()) << "/usr/bin/python3 with NumPy is needed";
    const std::vector<double> signal = qvNumericReference::splitmixInputs(41, 256);
    addSourceCurve("sig", 0.0123, 1e-3, signal);
    wp.mFFTOptions.setDimension(256);
    wp.mFFTOptions.setSamplingFrequency(1000.0);
    wp.mFFTOptions.setFlagNormalize(true);
    wp.mFFTOptions.setFlagNormalizeInverse(false);
    ASSERT_EQ(wp.FFTComputeFFT(source, 0, result), 0);
    ASSERT_EQ(wp.FFTComputeFFT(source, 0, result), 0);
    cCurvePlotDataSection& out = resultSection();
    ASSERT_EQ(out.mVariables.size(), 2u);
    EXPECT_EQ(out.mVariables[0].mName, "FFT(sig)");
    EXPECT_NE(out.mVariables[1].mName, "FFT(sig)");
    EXPECT_EQ(out.mVariables[1].mName.rfind("FFT(sig)", 0), 0u);
    std::vector<double> x;
    std::vector<double> spectrum;
    readSpectrumCurve(out.mVariables[0], x, spectrum);
    EXPECT_LT(largestDeviation(spectrum, spectrumReference("rfft")), 1e-12);
    ASSERT_EQ(x.size(), 129u);
    EXPECT_DOUBLE_EQ(x[128], 500.0);
    // The options the analysis completed belong to its copy.
    EXPECT_EQ(wp.mFFTOptions.getDimension(), 256);

    // The other direction names its result "iFFT(".
    wp.mFFTOptions.setFlagFreqToTime(true);
    ASSERT_EQ(wp.FFTComputeFFT(result, 0, result), 0);
    EXPECT_EQ(out.mVariables.back().mName.rfind("iFFT(", 0), 0u);
}

TEST_F(cWaveformSpectrumFixture, ConvolutionAndCorrelationsAgainstNumpy)
{
    ASSERT_FALSE(spectrumReferences().empty()) << "/usr/bin/python3 with NumPy is needed";
    const double dt = 0.01;
    addSourceCurve("a", 0.3, dt, qvNumericReference::splitmixInputs(42, 300));
    addSourceCurve("b", -1.2, dt, qvNumericReference::splitmixInputs(43, 200));
    wp.mConvolutionOptions.setSamplingFrequency(100.0);
    const auto s = static_cast<unsigned>(source);
    const auto r = static_cast<unsigned>(result);
    ASSERT_EQ(wp.FFTComputeConvolution(s, 0, s, 1, r), 0);
    ASSERT_EQ(wp.FFTComputeCrossCorrelation(s, 0, s, 1, r), 0);
    ASSERT_EQ(wp.FFTComputeAutoCorrelation(source, 0, result), 0);
    cCurvePlotDataSection& out = resultSection();
    ASSERT_EQ(out.mVariables.size(), 3u);
    struct cExpected
    {
        const char* reference;
        const char* name;
        double firstX;
    };
    const cExpected expected[] = {{"convolve", "a*b", 0.3 - 1.2},
                                  {"correlate", "xcorr(a,b)", (-1.2 - 0.3) - 299 * dt},
                                  {"auto", "autocorr(a)", -299 * dt}};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(expected[k].reference);
        EXPECT_EQ(out.mVariables[k].mName, expected[k].name);
        std::vector<double> x;
        std::vector<double> y;
        readSpectrumCurve(out.mVariables[k], x, y);
        EXPECT_LT(largestDeviation(y, spectrumReference(expected[k].reference)), 1e-10);
        ASSERT_FALSE(x.empty());
        EXPECT_NEAR(x.front(), expected[k].firstX, 1e-9);
        EXPECT_NEAR(x[1] - x[0], dt, 1e-12);
    }
}

// A failed computation leaves the result section with the curves it had, also what the
// analysis added on its way (resampled curves).
TEST_F(cWaveformSpectrumFixture, FailuresLeaveTheResultSectionAsItWas)
{
    addSourceCurve("a", 0.0, 0.01, qvNumericReference::splitmixInputs(42, 64));
    const int empty = wp.addCurve(source);
    ASSERT_EQ(wp.addCurve(result), 0);
    wp.mConvolutionOptions.setSamplingFrequency(100.0);
    wp.mConvolutionOptions.setFlagGenerateResampledCurves(true);
    const auto s = static_cast<unsigned>(source);
    const auto r = static_cast<unsigned>(result);
    EXPECT_EQ(wp.FFTComputeConvolution(s, 0, s, static_cast<unsigned>(empty), r), 1);
    EXPECT_EQ(wp.FFTComputeCrossCorrelation(s, static_cast<unsigned>(empty), s, 0, r), 1);
    EXPECT_EQ(wp.FFTComputeAutoCorrelation(source, empty, result), 1);
    EXPECT_EQ(wp.FFTComputeFFT(source, empty, result), 1);
    EXPECT_FALSE(messages.empty());
    ASSERT_EQ(resultSection().mVariables.size(), 1u);
    EXPECT_EQ(resultSection().mVariables[0].mName, "curve_0");
}

}  // namespace waveform_parser_spectrum_test
