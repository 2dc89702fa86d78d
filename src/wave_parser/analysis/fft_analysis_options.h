// cFFTAnalysisOptions: the typed view of an option record of kind 1, the parameters of
// FFT and spectrum analysis, convolution, correlation and resampling, with the names of
// the window functions and resampling types (waveform post-processing).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wave_parser/analysis/analysis_options.h"

namespace qv3
{

namespace FFTAnalysisOptions
{

// Window function of the time-domain input (enumeration entry 0). Stored in settings:
// never renumber.
enum fft_window_function_type : std::uint32_t
{
    window_rectangular = 0,
    window_triangular = 1,
    window_kaiser = 2,  // beta 0.5
    window_bartlett = 3,
    window_blackman = 4,
    window_hamming = 5,
    window_hann = 6
};

// How spectral lines are put on the frequency bins of an inverse transform (enumeration
// entry 1). Stored in settings: never renumber; 2 has no name.
enum fft_frequency_resampling_type : std::uint32_t
{
    resampling_none = 0,
    resampling_triangles = 1,
    resampling_box = 3,
    resampling_gaussian = 4
};

// The parameter whose dependents handleRedundantEntries(kind) recomputes.
enum fft_parameter_type : std::uint32_t
{
    parameter_dimension = 0,
    parameter_window_function = 1,
    parameter_interval_start = 2,
    parameter_interval_end = 3,
    parameter_fundamental_frequency = 4,
    parameter_sampling_frequency = 5,
    parameter_sampling_rate = 6,
    parameter_oversampling_factor = 7
};

// "Rectangular" ... "Hann (periodic)" for 0 to 6, "" otherwise.
std::string get_fft_window_function_type_as_string(std::uint32_t code);
// "None", "Triangles", "Box", "Gaussian" for 0, 1, 3, 4; "" otherwise.
std::string get_fft_frequency_resampling_type_as_string(std::uint32_t code);
// list becomes the seven window names in code order.
void get_fft_window_function_types_as_string(std::vector<std::string>& list);
// list becomes the names offered to users: "None" and "Triangles".
void get_fft_frequency_resampling_types_as_string(std::vector<std::string>& list);

}  // namespace FFTAnalysisOptions

// The view holds one record and keeps it complete: every constructor and setDefaults
// leave all entries present, so the accessors address them directly. Frequencies in
// hertz, the sampling step and interval bounds in the unit of the x axis (seconds for
// time-domain input). A double entry of 0 means "not given".
class cFFTAnalysisOptions
{
public:
    // An empty record completed with the defaults.
    cFFTAnalysisOptions();
    // A copy of record when its kind is 1, else an empty record; then completed.
    explicit cFFTAnalysisOptions(const cAnalysisOptions& record);

    const cAnalysisOptions& record() const { return options; }
    cAnalysisOptions& record() { return options; }

    // Kind 1 and the default of every missing entry: integers 0, 1; enumerations 0, 1;
    // doubles 0 to 5; flags 0 to 9.
    void completeWithDefaults();
    // clearOptionVectors, then completeWithDefaults (the enumerations keep their values).
    void setDefaults();
    // Every integer, enumeration and double entry 0 and every flag false.
    void setZero();
    // An oversampling factor below 1 becomes 1.
    void verifyEntries();
    // Flag 0 off and the interval 0 to 0; then, only when b > a, flag 0 on and the
    // interval a to b.
    void restrictToInterval(double a, double b);
    // Keeps dimension, fundamental frequency, sampling frequency and sampling step
    // consistent after the parameter kind changed; the form without argument runs the
    // kinds 0 to 7 in turn. Nothing changes while the frequencies are not given.
    void handleRedundantEntries(FFTAnalysisOptions::fft_parameter_type kind);
    void handleRedundantEntries();

    // ---- entries ---------------------------------------------------------------------
    std::int64_t getDimension() const { return options.integerValues[0]; }
    void setDimension(std::int64_t n) { options.integerValues[0] = n; }
    std::int64_t& dimension() { return options.integerValues[0]; }
    std::int64_t getOverSamplingFactor() const { return options.integerValues[1]; }
    void setOverSamplingFactor(std::int64_t n) { options.integerValues[1] = n; }
    std::int64_t& overSamplingFactor() { return options.integerValues[1]; }
    std::uint32_t getWindowFunctionType() const { return options.enumValues[0]; }
    std::uint32_t& windowFunctionType() { return options.enumValues[0]; }
    std::uint32_t getFrequencyResamplingType() const { return options.enumValues[1]; }
    std::uint32_t& frequencyResamplingType() { return options.enumValues[1]; }
    double getIntervalStart() const { return options.doubleValues[0]; }
    void setIntervalStart(double v) { options.doubleValues[0] = v; }
    double& intervalStart() { return options.doubleValues[0]; }
    double getIntervalEnd() const { return options.doubleValues[1]; }
    void setIntervalEnd(double v) { options.doubleValues[1] = v; }
    double& intervalEnd() { return options.doubleValues[1]; }
    double getFundamentalFrequency() const { return options.doubleValues[2]; }
    void setFundamentalFrequency(double v) { options.doubleValues[2] = v; }
    double& fundamentalFrequency() { return options.doubleValues[2]; }
    double getSamplingFrequency() const { return options.doubleValues[3]; }
    void setSamplingFrequency(double v) { options.doubleValues[3] = v; }
    double& samplingFrequency() { return options.doubleValues[3]; }
    // The sampling step, 1 / sampling frequency.
    double getSamplingRate() const { return options.doubleValues[4]; }
    void setSamplingRate(double v) { options.doubleValues[4] = v; }
    double& samplingRate() { return options.doubleValues[4]; }
    double getEstimatedFundFreq() const { return options.doubleValues[5]; }
    void setEstimatedFundFreq(double v) { options.doubleValues[5] = v; }

    // ---- flags -----------------------------------------------------------------------
    bool getFlagRestrictToInterval() const { return options.flags[0]; }
    void setFlagRestrictToInterval(bool on) { options.flags[0] = on; }
    static unsigned getFlagRestrictToIntervalIndex() { return 0; }
    // Frequency to time (the inverse transform).
    bool getFlagFreqToTime() const { return options.flags[1]; }
    void setFlagFreqToTime(bool on) { options.flags[1] = on; }
    static unsigned getFlagFreqToTimeIndex() { return 1; }
    bool getFlagNormalize() const { return options.flags[2]; }
    void setFlagNormalize(bool on) { options.flags[2] = on; }
    static unsigned getFlagNormalizeIndex() { return 2; }
    bool getFlagNormalizeInverse() const { return options.flags[3]; }
    void setFlagNormalizeInverse(bool on) { options.flags[3] = on; }
    static unsigned getFlagNormalizeInverseIndex() { return 3; }
    bool getFlagCompleteTimeDomainCurve() const { return options.flags[4]; }
    void setFlagCompleteTimeDomainCurve(bool on) { options.flags[4] = on; }
    static unsigned getFlagCompleteTimeDomainCurveIndex() { return 4; }
    bool getFlagUseFFT() const { return options.flags[5]; }
    void setFlagUseFFT(bool on) { options.flags[5] = on; }
    static unsigned getFlagUseFFTIndex() { return 5; }
    bool getFlagPeriodicConvolution() const { return options.flags[6]; }
    void setFlagPeriodicConvolution(bool on) { options.flags[6] = on; }
    static unsigned getFlagPeriodicConvolutionIndex() { return 6; }
    bool getFlagGenerateResampledCurves() const { return options.flags[7]; }
    void setFlagGenerateResampledCurves(bool on) { options.flags[7] = on; }
    static unsigned getFlagGenerateResampledCurvesIndex() { return 7; }
    // Take the fundamental and sampling frequency from the data instead of the entries.
    bool getFlagExtractFrequencyFromData() const { return options.flags[8]; }
    void setFlagExtractFrequencyFromData(bool on) { options.flags[8] = on; }
    static unsigned getFlagExtractFrequencyFromDataIndex() { return 8; }
    // Take the interval from the plot's two cursors instead of the entries.
    bool getFlagExtractIntervalFromCursors() const { return options.flags[9]; }
    void setFlagExtractIntervalFromCursors(bool on) { options.flags[9] = on; }
    static unsigned getFlagExtractIntervalFromCursorsIndex() { return 9; }

private:
    // The number of points of the transform: dimension, times the oversampling factor in
    // the frequency-to-time direction.
    double numberOfPoints() const;
    // Fs / F0 truncated toward zero, divided by the oversampling factor in the
    // frequency-to-time direction.
    std::int64_t derivedDimension(double fs, double f0) const;

    cAnalysisOptions options;
};

}  // namespace qv3
