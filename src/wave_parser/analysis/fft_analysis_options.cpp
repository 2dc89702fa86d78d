// The FFT analysis options: defaults, names and the consistency rule of dimension,
// fundamental frequency, sampling frequency and sampling step.
#include "wave_parser/analysis/fft_analysis_options.h"

#include <cmath>
#include <limits>

namespace qv3
{

namespace FFTAnalysisOptions
{

namespace
{

const char* const windowNames[] = {"Rectangular",    "Triangular",          "Kaiser (beta = 0.5)",
                                   "Bartlett",       "Blackman (periodic)", "Hamming (periodic)",
                                   "Hann (periodic)"};

}  // namespace

std::string get_fft_window_function_type_as_string(std::uint32_t code)
{
    return code < std::size(windowNames) ? windowNames[code] : "";
}

std::string get_fft_frequency_resampling_type_as_string(std::uint32_t code)
{
    switch (code) {
    case resampling_none:
        return "None";
    case resampling_triangles:
        return "Triangles";
    case resampling_box:
        return "Box";
    case resampling_gaussian:
        return "Gaussian";
    default:
        return "";
    }
}

void get_fft_window_function_types_as_string(std::vector<std::string>& list)
{
    list.assign(std::begin(windowNames), std::end(windowNames));
}

void get_fft_frequency_resampling_types_as_string(std::vector<std::string>& list)
{
    // Box and Gaussian have names but no spreading rule, so they are not offered.
    list = {get_fft_frequency_resampling_type_as_string(resampling_none),
            get_fft_frequency_resampling_type_as_string(resampling_triangles)};
}

}  // namespace FFTAnalysisOptions

namespace
{

using analysisOptions::completeVector;

// A double entry is "not given" only when it compares equal to 0 (NaN counts as given).
bool given(double value)
{
    return !(value == 0.0);
}

}  // namespace

cFFTAnalysisOptions::cFFTAnalysisOptions()
{
    options.clearOptionVectors();
    completeWithDefaults();
}

cFFTAnalysisOptions::cFFTAnalysisOptions(const cAnalysisOptions& record)
{
    if (record.kind == analysisOptions::kind_fft)
        options = record;
    else
        options.clearOptionVectors();
    completeWithDefaults();
}

void cFFTAnalysisOptions::completeWithDefaults()
{
    options.kind = analysisOptions::kind_fft;
    completeVector<std::int64_t>(options.integerValues, {1024, 1});
    completeVector<std::uint32_t>(options.enumValues, {FFTAnalysisOptions::window_rectangular,
                                                       FFTAnalysisOptions::resampling_triangles});
    completeVector<double>(options.doubleValues, {0, 0, 0, 0, 0, 0});
    completeVector<bool>(options.flags,
                         {false, false, false, true, false, true, false, false, false, false});
}

void cFFTAnalysisOptions::setDefaults()
{
    options.clearOptionVectors();
    completeWithDefaults();
}

void cFFTAnalysisOptions::setZero()
{
    options.integerValues[0] = 0;
    options.integerValues[1] = 0;
    options.enumValues[0] = 0;
    options.enumValues[1] = 0;
    for (int i = 0; i < 6; ++i)
        options.doubleValues[i] = 0;
    for (int i = 0; i < 10; ++i)
        options.flags[i] = false;
}

void cFFTAnalysisOptions::verifyEntries()
{
    if (getOverSamplingFactor() < 1)
        setOverSamplingFactor(1);
}

void cFFTAnalysisOptions::restrictToInterval(double a, double b)
{
    setFlagRestrictToInterval(false);
    setIntervalStart(0);
    setIntervalEnd(0);
    if (b > a) {
        setFlagRestrictToInterval(true);
        setIntervalStart(a);
        setIntervalEnd(b);
    }
}

double cFFTAnalysisOptions::numberOfPoints() const
{
    // A 64-bit product read as an unsigned count (wraps instead of overflowing).
    std::uint64_t n = static_cast<std::uint64_t>(getDimension());
    if (getFlagFreqToTime())
        n *= static_cast<std::uint64_t>(getOverSamplingFactor());
    return static_cast<double>(n);
}

std::int64_t cFFTAnalysisOptions::derivedDimension(double fs, double f0) const
{
    const double quotient = fs / f0;
    std::uint64_t d = 0;
    // NaN and negative quotients give 0; too large ones the largest count.
    if (quotient >= 18446744073709551616.0)
        d = std::numeric_limits<std::uint64_t>::max();
    else if (quotient >= 1.0)
        d = static_cast<std::uint64_t>(quotient);
    if (getFlagFreqToTime())
        d /= static_cast<std::uint64_t>(getOverSamplingFactor());
    constexpr std::uint64_t largest = std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(d > largest ? largest : d);
}

void cFFTAnalysisOptions::handleRedundantEntries(FFTAnalysisOptions::fft_parameter_type kind)
{
    verifyEntries();
    const bool haveDimension = getDimension() != 0;
    double& f0 = fundamentalFrequency();
    double& fs = samplingFrequency();
    double& ts = samplingRate();
    switch (kind) {
    case FFTAnalysisOptions::parameter_dimension:
    case FFTAnalysisOptions::parameter_oversampling_factor:
        if (!haveDimension)
            return;
        if (given(f0)) {
            fs = f0 * numberOfPoints();
            ts = 1.0 / fs;
        } else if (given(fs)) {
            f0 = fs / numberOfPoints();
            ts = 1.0 / fs;
        } else if (given(ts)) {
            fs = 1.0 / ts;
            f0 = fs / numberOfPoints();
        }
        return;
    case FFTAnalysisOptions::parameter_fundamental_frequency:
        if (!given(f0))
            return;
        if (haveDimension) {
            fs = f0 * numberOfPoints();
            ts = 1.0 / fs;
            return;
        }
        if (!given(fs))
            return;
        if (f0 > fs)
            fs = f0;
        setDimension(derivedDimension(fs, f0));
        ts = 1.0 / fs;
        return;
    case FFTAnalysisOptions::parameter_sampling_frequency:
        if (!given(fs))
            return;
        ts = 1.0 / fs;
        if (haveDimension) {
            f0 = fs / numberOfPoints();
            return;
        }
        if (!given(f0))
            return;
        if (f0 > fs)
            f0 = fs;
        setDimension(derivedDimension(fs, f0));
        return;
    case FFTAnalysisOptions::parameter_sampling_rate:
        if (!given(ts))
            return;
        fs = 1.0 / ts;
        if (haveDimension) {
            f0 = fs / numberOfPoints();
            return;
        }
        if (!given(f0))
            return;
        setDimension(derivedDimension(fs, f0));
        return;
    default:
        return;
    }
}

void cFFTAnalysisOptions::handleRedundantEntries()
{
    for (std::uint32_t kind = 0; kind <= 7; ++kind)
        handleRedundantEntries(static_cast<FFTAnalysisOptions::fft_parameter_type>(kind));
}

}  // namespace qv3
