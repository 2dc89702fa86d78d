// cConvolutionAnalysis: convolution, cross-correlation and auto-correlation of curves,
// sampled onto a common step and computed with FFTs, as new result curves (waveform
// post-processing).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/core/qv_complex.h"
#include "wave_parser/analysis/fft_analysis.h"

namespace qv3
{

class cCurvePlotDataFile;
class cCurvePlotDataSection;
class cFFTAnalysisArguments;
class cFFTAnalysisOptions;

// One object serves one operation in the system's use (created, run, its text read,
// destroyed); buffers left from an earlier operation are reused when large enough. The
// options (sampling frequency fs in hertz, the periodic, use-FFT and resampled-curve
// flags), the result section, the data container and the message text are those of the
// embedded FFT analysis. Each argument curve is sampled from its first x with step
// dt = 1 / fs into P values.
//
// Without the periodic flag the results are the linear ones: a convolution of P1 + P2 - 1
// values at x1min + x2min + k dt (k = 0 .. P1 + P2 - 2), dt sum a[i] b[k - i]; a
// correlation at lags (x2min - x1min) + m dt (m = -(P1 - 1) .. P2 - 1), dt sum conj(a[k])
// b[k + m]; the auto-correlation the same with b = a at lags m dt. With the periodic flag
// both slots hold P1 values and the circular result of P1 values lies at (k - P1 / 2) dt,
// lag 0 at x = 0. Every failure answers false with the reason in the message text; a
// failed operation adds no result curve (resampled curves already added stay).
class cConvolutionAnalysis
{
public:
    cConvolutionAnalysis(cFFTAnalysisOptions& options, cCurvePlotDataSection& resultSection,
                         cCurvePlotDataFile& dataFile);
    ~cConvolutionAnalysis();
    cConvolutionAnalysis(const cConvolutionAnalysis&) = delete;
    cConvolutionAnalysis& operator=(const cConvolutionAnalysis&) = delete;

    bool computeConvolutionAndAddCurve(cCurvePlotDataSection& section1, unsigned index1,
                                       cCurvePlotDataSection& section2, unsigned index2);
    bool computeCrossCorrelationAndAddCurve(cCurvePlotDataSection& section1, unsigned index1,
                                            cCurvePlotDataSection& section2, unsigned index2);
    bool computeAutoCorrelationAndAddCurve(cCurvePlotDataSection& section, unsigned index);
    // Not supported for an argument record: false.
    bool computeAutoCorrelationAndAddCurve(cFFTAnalysisArguments& args);
    // The result curve of an argument record, kinds 0, 1 and 2 of the FFT analysis.
    bool createCurveForAutoCorrelation(cFFTAnalysisArguments& args);
    bool createCurveForCrossCorrelation(cFFTAnalysisArguments& args);
    bool createCurveForConvolution(cFFTAnalysisArguments& args);

    // The message of the last failure.
    const std::string& getErrorText() const { return fftAnalysis.errorText; }

    // The shared procedure: (false, false) convolution, (true, false) cross-correlation,
    // (true, true) auto-correlation of curve index1 of section1.
    bool computeConvolutionAndAddCurveImpl(cCurvePlotDataSection& section1, unsigned index1,
                                           cCurvePlotDataSection& section2, unsigned index2,
                                           bool conjugate, bool autoCorrelation);

    // Slot buffers of n samples (first or second slot, complex or real) and spectrum
    // buffers for n points (n bins complex, n / 2 + 1 real); they only grow. False when
    // memory runs out.
    bool resizeVector(bool first, std::uint64_t n, bool complex);
    bool resizeFFTVector(bool first, std::uint64_t n, bool complex);

    // The kernels: the circular result r[m] dt / n of the n samples in the slots (b = a
    // for the auto-correlation) written to out (slot 1's buffer may be out). False when a
    // transform cannot be made, with "The FFT on real time values can only be computed on
    // an even number of points." from the real kernels for odd n.
    bool computeConvolutionRealFFT(double* out, std::uint64_t n, double dt, bool conjugate);
    bool computeAutoCorrelationRealFFT(double* out, std::uint64_t n, double dt);
    // Out: double (the real parts) or double_complex.
    template <typename Out>
    bool computeConvolutionComplexFFT(Out* out, std::uint64_t n, double dt, bool conjugate);
    template <typename Out>
    bool computeAutoCorrelationComplexFFT(Out* out, std::uint64_t n, double dt);

    // With the generate-resampled-curves flag and real samples: a curve "Resampled(name)"
    // of count samples at i dt from 0 in the result section.
    void generateResampledCurve(const std::string& name, double dt, const double* realSamples,
                                const double_complex* complexSamples, std::uint64_t count);

    // The analysis whose options, result section, container and text this one uses.
    cFFTAnalysis fftAnalysis;

private:
    struct cSlot
    {
        std::unique_ptr<double[]> real;
        std::uint64_t realCapacity = 0;
        std::unique_ptr<double_complex[]> complex;
        std::uint64_t complexCapacity = 0;
        std::uint64_t length = 0;
    };

    // Loads curve index and gives its x range; false with the message otherwise.
    bool loadCurveRange(cCurvePlotDataSection& section, unsigned index, double& lo, double& hi);
    // dt sum conj(a[k]) a[k + m] summed directly into the circular layout of the kernels:
    // lags m of a linear correlation of p samples, or all n circular lags when periodic.
    template <typename T>
    void computeAutoCorrelationDirect(const T* a, T* out, std::uint64_t n, std::uint64_t p,
                                      bool periodic, double dt) const;

    cSlot slots[2];
    std::unique_ptr<double_complex[]> spectrum[2];
    std::uint64_t spectrumCapacity[2] = {0, 0};
};

}  // namespace qv3
