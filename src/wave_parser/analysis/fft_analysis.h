// cFFTAnalysis: the spectrum of a time-domain curve, or the time signal of a spectrum, as
// a new result curve, with the sampled input on request (waveform post-processing).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/core/qv_complex.h"
#include "wave_parser/curves/types/derived_curve_function.h"
#include "wave_parser/analysis/fft_analysis_common.h"

namespace qv3
{

class cCurvePlotDataFile;
class cCurvePlotDataSection;
class cCurvePlotDataType;
class cCurvePlotVariable;
class cFFTAnalysisArguments;
class cFFTAnalysisOptions;

namespace FFTAnalysis
{

// The kind of result curve createCurve makes (and names).
enum curve_kind : unsigned
{
    curve_auto_correlation = 0,
    curve_cross_correlation = 1,
    curve_convolution = 2,
    curve_fft = 3
};

}  // namespace FFTAnalysis

// Works on an options record, a result section and the curve data container given at
// construction; a run reads and writes them on the caller's thread without locking (the
// caller holds the container's mutex). A run writes into the options the interval (when
// not restricted), the sampling frequency and the dimension (when they were 0). Failures
// answer false with the reason in errorText (possibly empty); curves already created stay,
// removing them is the caller's task. The sample and bin arrays only grow, so repeated
// runs of one size allocate nothing. Counts above 2^31 points are refused.
//
// Symbols: N the dimension, os the oversampling factor, L = N os, fs the sampling
// frequency (hertz); time-domain x values in seconds.
class cFFTAnalysis : public cFFTAnalysisCommon
{
public:
    using value_monotony_type = derivedCurveFunction::value_monotony_type;

    cFFTAnalysis(cFFTAnalysisOptions& options, cCurvePlotDataSection& resultSection,
                 cCurvePlotDataFile& dataFile);
    ~cFFTAnalysis();
    cFFTAnalysis(const cFFTAnalysis&) = delete;
    cFFTAnalysis& operator=(const cFFTAnalysis&) = delete;

    // Frees the three arrays.
    void clear();

    // The whole analysis: loads the first argument (monotone x required), makes the
    // options consistent, creates and names the result curve, and runs the direction the
    // options choose.
    bool computeFFTAndAddCurve(cFFTAnalysisArguments& args);
    // Creates or retypes the result curve (and the resampled curves when the options ask
    // for them), gives it its x-axis type, name and "Full name" property. kind: one of
    // FFTAnalysis::curve_kind; 4 and above give "Bad type.".
    bool createCurve(unsigned kind, cFFTAnalysisArguments& args);
    bool createCurveForFFT(cFFTAnalysisArguments& args);
    // createCurve with resampled curves only when withResampled is set.
    bool createCurve(unsigned kind, cFFTAnalysisArguments& args, bool withResampled);

    bool computeFFTAndAddCurveTimeToFreq(cFFTAnalysisArguments& args);
    bool computeFFTAndAddCurveFreqToTime(cFFTAnalysisArguments& args);
    // Forward transform of realTimeVector (one-sided, N / 2 + 1 points from 0 to fs / 2)
    // or complexTimeVector (two-sided, N points centred on 0 Hz) into the result curve.
    bool createFrequencyVariableRealFFT(cFFTAnalysisArguments& args);
    bool createFrequencyVariableComplexFFT(cFFTAnalysisArguments& args);
    // Inverse transform of frequencyVector (L points, steps of 1 / fs) into the result.
    bool createTimeVariableRealFFT(cFFTAnalysisArguments& args);
    bool createTimeVariableComplexFFT(cFFTAnalysisArguments& args);

    // The N-point window the options choose; false for none (rectangular, unknown codes).
    bool computeWindowFunction(std::vector<double>& window) const;
    void applyWindowFunctionReal();
    void applyWindowFunctionComplex();

    // Capacity of at least N (the time vectors), L or L / 2 + 1 when realSpectrum (the
    // bins); false when that many do not fit in memory.
    bool resizeRealTimeVector();
    bool resizeComplexTimeVector();
    bool resizeFrequencyVector();

    // Widens [start, end] outward by roundingTolerance times step.
    void avoidRoundingProblems(double& start, double& end, double step) const;
    // Moves cursor over the grid points t, t + dt, ... that lie below limit (at most to
    // end); t becomes the first point at or above it, last the bin before it (unchanged
    // when none was passed). Points are start + k dt, not a running sum.
    static void padBeginning(double& t, double limit, double dt, double_complex*& cursor,
                             double_complex* end, double_complex*& last);

    // ---- time-domain input (instances: X double or float; Y double or float, or their
    // complex forms for the complex kernel) ------------------------------------------------
    // Settle the interval, N and fs, sample the curve onto N points and apply the window.
    // y of sample i is y[i stride]; the monotony tells which end holds the smallest x.
    template <typename X, typename Y>
    bool computeRealFFTTimeVector(const X* x, const Y* y, std::uint64_t n, std::uint64_t stride,
                                  value_monotony_type monotony);
    template <typename X, typename Y>
    bool computeComplexFFTTimeVector(const X* x, const Y* y, std::uint64_t n, std::uint64_t stride,
                                     value_monotony_type monotony);

    // ---- frequency-domain input (X double or float; Y double, float or their complex
    // forms) ------------------------------------------------------------------------------------
    // Chooses the one-sided kernel when the lowest frequency is 0 or above, else the
    // two-sided one, and sets realSpectrum.
    template <typename X, typename Y>
    bool computeFFTFrequencyVector(const X* x, const Y* y, std::uint64_t n, std::uint64_t stride,
                                   value_monotony_type monotony);
    template <typename X, typename Y>
    bool computeRealFFTFrequencyVector(const X* x, const Y* y, std::uint64_t n,
                                       std::uint64_t stride, value_monotony_type monotony);
    template <typename X, typename Y>
    bool computeComplexFFTFrequencyVector(const X* x, const Y* y, std::uint64_t n,
                                          std::uint64_t stride, value_monotony_type monotony);
    // The frequency interval: from the lower of the lowest line and 0 to the highest line,
    // or the options' interval when restricted (else written into the options).
    template <typename X>
    void computeRealFFTFrequencyVectorDefineInterval(const X* x, std::uint64_t n, double& start,
                                                     double& end, value_monotony_type monotony);
    // One line (x, y) spread onto the bins f, f + w, ... as triangles: each bin closer than
    // w gets (1 - |x - f_bin| / w) y. The caller feeds lines in increasing x and keeps
    // f, previous and current between calls; end is one past the last bin. Real y values
    // reach the real parts only. Always true.
    template <typename X, typename Y>
    static bool
    computeRealFFTFrequencyVectorLinearResampling(X x, const Y& y, double& f, double w,
                                                  double inverseW, double_complex*& previous,
                                                  double_complex*& current, double_complex* end);

    cFFTAnalysisOptions& options;
    cCurvePlotDataSection& resultSection;
    cCurvePlotDataFile& dataFile;
    std::uint32_t realTimeVectorSize = 0;
    std::uint32_t frequencyVectorSize = 0;
    std::uint32_t complexTimeVectorSize = 0;
    // Output of the forward complex transform, input of both inverse transforms.
    std::unique_ptr<double_complex[]> frequencyVector;
    // Sampled, windowed input of the forward real and complex transforms.
    std::unique_ptr<double[]> realTimeVector;
    std::unique_ptr<double_complex[]> complexTimeVector;
    // frequencyVector holds a one-sided spectrum (L / 2 + 1 bins) of a real signal.
    bool realSpectrum = false;
    // Fraction of the grid step by which intervals are widened.
    double roundingTolerance = 1e-7;

private:
    // The window of the current options, computed again only when its kind or length
    // changed (its cosines cost a good part of a transform); null for none.
    const std::vector<double>* currentWindow();
    // N from the options, checked: 1 to 2^31; false with a message otherwise.
    bool checkedDimension(std::uint64_t& n);
    // The time-domain preparation: interval, N, fs and the grid step.
    template <typename X>
    bool settleTimeGrid(const X* x, std::uint64_t n, value_monotony_type monotony, double& lo,
                        double& hi, double& dt, std::uint64_t& points);
    // The frequency-domain preparation: interval, N, bin spacing and bins cleared.
    template <typename X>
    bool settleFrequencyGrid(const X* x, std::uint64_t n, value_monotony_type monotony,
                             bool twoSided, double& fStart, double& fStop, double& df,
                             std::uint64_t& bins);
    // Places the lines of [fStart, fStop] (visited in increasing frequency) by the
    // resampling kind onto bins first .. first + count - 1, whose frequency is
    // fFirst + k df; lines beyond limit are left to another range.
    template <typename X, typename Y>
    bool placeLines(const X* x, const Y* y, std::uint64_t n, std::uint64_t stride, bool ascending,
                    double fStart, double fStop, double lineLow, double lineHigh, double df,
                    double_complex* first, std::uint64_t count, double fFirst);
    // Result curve sized to points (x then y), its type and x-axis type given.
    bool sizeCurve(cCurvePlotVariable& curve, std::uint64_t points);
    // Resets and recomputes the min/max cache (and monotony) of curve.
    void finishCurve(cCurvePlotVariable& curve);
    // The first argument's data type K; null when missing.
    const cCurvePlotDataType* argumentType(const cFFTAnalysisArguments& args) const;
    // Scales count values by the normalisation factor of the direction.
    void normalize(double_complex* values, std::uint64_t count, bool inverse) const;
    void normalize(double* values, std::uint64_t count, bool inverse) const;

    std::vector<double> windowValues;
    std::uint32_t windowType = 0;
    std::int64_t windowLength = -1;
    bool windowPresent = false;
};

}  // namespace qv3
