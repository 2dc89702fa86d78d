// Convolution and correlation of curves through FFTs, with the placement of the results on
// their x axis.
#include "wave_parser/analysis/convolution_analysis.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_sweep_variable.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/analysis/fft_analysis_arguments.h"
#include "wave_parser/analysis/fft_analysis_options.h"
#include "wave_parser/numeric/fft_backend.h"
#include "wave_parser/analysis/fft_grid_sampling.h"

namespace qv3
{

namespace
{

using namespace curvePlotProperties;

constexpr const char* convolutionEvenPointsMessage =
    "The FFT on real time values can only be computed on an even number of points.";
constexpr const char* convolutionMemoryMessage = "Not enough memory for the convolution.";
constexpr const char* resampleMessage = "Failed to re-sample curve.";
constexpr const char* tooManyMessage = "Too many samples for the convolution.";

// The smallest even length of at least m whose prime factors are 2, 3 and 5: the padding
// of a linear convolution, which a transform of that length computes fast.
std::uint64_t fastLength(std::uint64_t m)
{
    std::uint64_t best = std::uint64_t(1) << 62;
    for (std::uint64_t p5 = 1; p5 < best; p5 *= 5)
        for (std::uint64_t p35 = p5; p35 < best; p35 *= 3) {
            std::uint64_t n = p35 * 2;
            while (n < m)
                n *= 2;
            best = std::min(best, n);
        }
    return best;
}

template <typename T>
T conjugateOf(const T& value)
{
    if constexpr (std::is_arithmetic_v<T>)
        return value;
    else
        return std::conj(value);
}

}  // namespace

cConvolutionAnalysis::cConvolutionAnalysis(cFFTAnalysisOptions& options,
                                           cCurvePlotDataSection& resultSection,
                                           cCurvePlotDataFile& dataFile)
    : fftAnalysis(options, resultSection, dataFile)
{}

cConvolutionAnalysis::~cConvolutionAnalysis() = default;

bool cConvolutionAnalysis::computeConvolutionAndAddCurve(cCurvePlotDataSection& section1,
                                                         unsigned index1,
                                                         cCurvePlotDataSection& section2,
                                                         unsigned index2)
{
    return computeConvolutionAndAddCurveImpl(section1, index1, section2, index2, false, false);
}

bool cConvolutionAnalysis::computeCrossCorrelationAndAddCurve(cCurvePlotDataSection& section1,
                                                              unsigned index1,
                                                              cCurvePlotDataSection& section2,
                                                              unsigned index2)
{
    return computeConvolutionAndAddCurveImpl(section1, index1, section2, index2, true, false);
}

bool cConvolutionAnalysis::computeAutoCorrelationAndAddCurve(cCurvePlotDataSection& section,
                                                             unsigned index)
{
    return computeConvolutionAndAddCurveImpl(section, index, section, index, true, true);
}

bool cConvolutionAnalysis::computeAutoCorrelationAndAddCurve(cFFTAnalysisArguments& /*args*/)
{
    return false;
}

bool cConvolutionAnalysis::createCurveForAutoCorrelation(cFFTAnalysisArguments& args)
{
    return fftAnalysis.createCurve(FFTAnalysis::curve_auto_correlation, args);
}

bool cConvolutionAnalysis::createCurveForCrossCorrelation(cFFTAnalysisArguments& args)
{
    return fftAnalysis.createCurve(FFTAnalysis::curve_cross_correlation, args);
}

bool cConvolutionAnalysis::createCurveForConvolution(cFFTAnalysisArguments& args)
{
    return fftAnalysis.createCurve(FFTAnalysis::curve_convolution, args);
}

// ---- buffers -----------------------------------------------------------------------------------

bool cConvolutionAnalysis::resizeVector(bool first, std::uint64_t n, bool complex)
{
    cSlot& slot = slots[first ? 0 : 1];
    const bool done = complex
                          ? fftGridSampling::growArray(slot.complex, slot.complexCapacity, n, true)
                          : fftGridSampling::growArray(slot.real, slot.realCapacity, n, false);
    slot.length = done ? n : 0;
    return done;
}

bool cConvolutionAnalysis::resizeFFTVector(bool first, std::uint64_t n, bool complex)
{
    const int i = first ? 0 : 1;
    return fftGridSampling::growArray(spectrum[i], spectrumCapacity[i], complex ? n : n / 2 + 1,
                                      true);
}

// ---- the procedure -------------------------------------------------------------------------------

bool cConvolutionAnalysis::loadCurveRange(cCurvePlotDataSection& section, unsigned index,
                                          double& lo, double& hi)
{
    std::string& text = fftAnalysis.errorText;
    cCurvePlotVariable& curve = section.mVariables[index];
    if (curve.loadDataFromDb(nullptr, section, index, false) != returnCode::ok) {
        text = "Could not load data from db.";
        return false;
    }
    curve.computeMinMaxValues(section);
    if (curve.checkIsParameterizedCurve()) {
        lo = curve.getMinXAxisValue();
        hi = curve.getMaxXAxisValue();
        return true;
    }
    if (section.mSweepVariables.empty()) {
        text = "No associated sweep variable found.";
        return false;
    }
    cCurvePlotSweepVariable& xAxis = section.mSweepVariables[0];
    if (xAxis.loadDataFromDb(nullptr, section, 0, true) != returnCode::ok) {
        text = "Could not load data from db.";
        return false;
    }
    xAxis.computeMinMaxValues();
    lo = xAxis.getMinYValue();
    hi = xAxis.getMaxYValue();
    return true;
}

bool cConvolutionAnalysis::computeConvolutionAndAddCurveImpl(cCurvePlotDataSection& section1,
                                                             unsigned index1,
                                                             cCurvePlotDataSection& section2,
                                                             unsigned index2, bool conjugate,
                                                             bool autoCorrelation)
{
    std::string& text = fftAnalysis.errorText;
    text.clear();
    cFFTAnalysisOptions& options = fftAnalysis.options;
    const double fs = options.getSamplingFrequency();
    if (!(fs > 0)) {
        text = "Bad sampling Frequency.";
        return false;
    }
    if (index1 >= section1.mVariables.size() ||
        (!autoCorrelation && index2 >= section2.mVariables.size())) {
        text = "Bad curve index.";
        return false;
    }
    try {
        double x1min, x1max, x2min, x2max;
        if (!loadCurveRange(section1, index1, x1min, x1max))
            return false;
        const double dt = 1.0 / fs;
        const std::uint64_t p1 = fftGridSampling::snapCount((x1max - x1min) / dt + 1.0);
        std::uint64_t p2 = p1;
        if (autoCorrelation) {
            x2min = x1min;
            x2max = x1max;
        } else {
            if (!loadCurveRange(section2, index2, x2min, x2max))
                return false;
            p2 = fftGridSampling::snapCount((x2max - x2min) / dt + 1.0);
        }
        if (p1 > fftGridSampling::maximumPoints || p2 > fftGridSampling::maximumPoints) {
            text = tooManyMessage;
            return false;
        }
        if (p1 == 0 || p2 == 0) {
            text = resampleMessage;
            return false;
        }
        const bool periodic = options.getFlagPeriodicConvolution();
        const std::uint64_t linear = p1 + p2 - 1;
        const std::uint64_t n = periodic ? p1 : fastLength(linear);
        if (n > 2 * fftGridSampling::maximumPoints) {
            text = tooManyMessage;
            return false;
        }
        const cCurvePlotVariable& curve1 = section1.mVariables[index1];
        const cCurvePlotVariable& curve2 = autoCorrelation ? curve1 : section2.mVariables[index2];
        const bool complexMode = curve1.flagComplex() || curve2.flagComplex();
        const bool realThroughComplex = !complexMode && n % 2 != 0;
        const bool useComplex = complexMode || realThroughComplex;
        const std::string name1 = curve1.mName;
        const std::string name2 = curve2.mName;

        if (!resizeVector(true, n, useComplex) ||
            (!autoCorrelation && !resizeVector(false, n, useComplex))) {
            text = convolutionMemoryMessage;
            return false;
        }
        cFFTAnalysisCommon sampler;
        const auto sample = [&](int slot, const cCurvePlotDataSection& section,
                                const cCurvePlotVariable& curve, double lo, double hi) {
            return sampler.resampleVectorOnInterval(
                section, curve, lo, hi, dt, useComplex ? nullptr : slots[slot].real.get(),
                useComplex ? slots[slot].complex.get() : nullptr, n);
        };
        if (!sample(0, section1, curve1, x1min, x1max) ||
            (!autoCorrelation && !sample(1, section2, curve2, x2min, x2max))) {
            text = resampleMessage;
            return false;
        }
        // From here on new curves may move the curves of the result section.
        generateResampledCurve(name1, dt, useComplex ? nullptr : slots[0].real.get(),
                               slots[0].complex.get(), n);
        if (!autoCorrelation)
            generateResampledCurve(name2, dt, useComplex ? nullptr : slots[1].real.get(),
                                   slots[1].complex.get(), n);

        // The circular result, r[m] dt / n, into out.
        const bool useFFT = options.getFlagUseFFT();
        std::vector<double> directReal;
        std::vector<double_complex> directComplex;
        const double* outReal = nullptr;
        const double_complex* outComplex = nullptr;
        bool computed;
        if (complexMode) {
            double_complex* out = slots[0].complex.get();
            if (autoCorrelation && !useFFT) {
                directComplex.resize(n);
                computeAutoCorrelationDirect(slots[0].complex.get(), directComplex.data(), n, p1,
                                             periodic, dt);
                out = directComplex.data();
                computed = true;
            } else {
                computed = autoCorrelation ? computeAutoCorrelationComplexFFT(out, n, dt)
                                           : computeConvolutionComplexFFT(out, n, dt, conjugate);
            }
            outComplex = out;
        } else if (realThroughComplex) {
            if (!fftGridSampling::growArray(slots[0].real, slots[0].realCapacity, n, false)) {
                text = convolutionMemoryMessage;
                return false;
            }
            double* out = slots[0].real.get();
            computed = autoCorrelation ? computeAutoCorrelationComplexFFT(out, n, dt)
                                       : computeConvolutionComplexFFT(out, n, dt, conjugate);
            outReal = out;
        } else {
            double* out = slots[0].real.get();
            if (autoCorrelation && !useFFT) {
                directReal.resize(n);
                computeAutoCorrelationDirect(slots[0].real.get(), directReal.data(), n, p1,
                                             periodic, dt);
                out = directReal.data();
                computed = true;
            } else {
                computed = autoCorrelation ? computeAutoCorrelationRealFFT(out, n, dt)
                                           : computeConvolutionRealFFT(out, n, dt, conjugate);
            }
            outReal = out;
        }
        if (!computed)
            return false;

        // The result curve, created only now that there are values for it.
        cFFTAnalysisArguments args;
        args.setFirstArgumentCurve(&section1, index1);
        if (!autoCorrelation)
            args.setSecondArgumentCurve(&section2, index2);
        const unsigned kind = autoCorrelation ? FFTAnalysis::curve_auto_correlation
                              : conjugate     ? FFTAnalysis::curve_cross_correlation
                                              : FFTAnalysis::curve_convolution;
        if (!fftAnalysis.createCurve(kind, args, false))
            return false;
        const std::uint64_t points = periodic ? n : linear;
        cCurvePlotVariable& result = args.resultCurve();
        result.nbOfValues = 0;
        result.setSize(points);
        cWritableCurveArrays arrays;
        result.computeDataVectorsParameterized(arrays);
        double* const x = arrays.xD;
        double* const y = arrays.yD;
        double_complex* const yComplex = arrays.yCD;
        // Result point j takes the circular value at source(j) and lies at origin + lag dt.
        const auto place = [&](auto source, double origin, std::int64_t firstLag) {
            for (std::uint64_t j = 0; j < points; ++j) {
                const std::int64_t lag = firstLag + static_cast<std::int64_t>(j);
                x[j] = origin + static_cast<double>(lag) * dt;
                const std::uint64_t at = source(lag);
                if (outComplex != nullptr)
                    yComplex[j] = outComplex[at];
                else
                    y[j] = outReal[at];
            }
        };
        const auto wrap = [n](std::int64_t lag) {
            return static_cast<std::uint64_t>(lag < 0 ? lag + static_cast<std::int64_t>(n) : lag);
        };
        if (periodic) {
            // Lag 0 in the middle: the negative lags come from the upper end.
            place(wrap, 0.0, -static_cast<std::int64_t>(n / 2));
        } else if (!conjugate) {
            place(wrap, x1min + x2min, 0);
        } else {
            place(wrap, x2min - x1min, -static_cast<std::int64_t>(p1 - 1));
        }
        result.resetMinMaxInitialized();
        result.computeMinMaxValues(fftAnalysis.resultSection);
        result.computeMonotonyTypeIfNecessary();
        return true;
    } catch (const std::bad_alloc&) {
        text = convolutionMemoryMessage;
        return false;
    }
}

// ---- kernels -------------------------------------------------------------------------------------

bool cConvolutionAnalysis::computeConvolutionRealFFT(double* out, std::uint64_t n, double dt,
                                                     bool conjugate)
{
    if (!resizeFFTVector(true, n, false) || !resizeFFTVector(false, n, false)) {
        fftAnalysis.errorText = convolutionMemoryMessage;
        return false;
    }
    double_complex* a = spectrum[0].get();
    double_complex* b = spectrum[1].get();
    if (!fftBackend::transformRealForward(slots[0].real.get(), a, n) ||
        !fftBackend::transformRealForward(slots[1].real.get(), b, n)) {
        if (n % 2 != 0)
            fftAnalysis.errorText = convolutionEvenPointsMessage;
        return false;
    }
    const double scale = dt / static_cast<double>(n);
    for (std::uint64_t k = 0; k <= n / 2; ++k)
        a[k] = (conjugate ? std::conj(a[k]) : a[k]) * b[k] * scale;
    return fftBackend::transformRealInverse(a, out, n);
}

bool cConvolutionAnalysis::computeAutoCorrelationRealFFT(double* out, std::uint64_t n, double dt)
{
    if (!resizeFFTVector(true, n, false)) {
        fftAnalysis.errorText = convolutionMemoryMessage;
        return false;
    }
    double_complex* a = spectrum[0].get();
    if (!fftBackend::transformRealForward(slots[0].real.get(), a, n)) {
        if (n % 2 != 0)
            fftAnalysis.errorText = convolutionEvenPointsMessage;
        return false;
    }
    const double scale = dt / static_cast<double>(n);
    for (std::uint64_t k = 0; k <= n / 2; ++k)
        a[k] = double_complex(std::norm(a[k]) * scale, 0.0);
    return fftBackend::transformRealInverse(a, out, n);
}

namespace
{

template <typename Out>
void storeComplexResult(Out* out, const double_complex* values, std::uint64_t n)
{
    if constexpr (std::is_same_v<Out, double>) {
        for (std::uint64_t i = 0; i < n; ++i)
            out[i] = values[i].real();
    } else if (out != values) {
        std::copy(values, values + n, out);
    }
}

}  // namespace

template <typename Out>
bool cConvolutionAnalysis::computeConvolutionComplexFFT(Out* out, std::uint64_t n, double dt,
                                                        bool conjugate)
{
    if (!resizeFFTVector(true, n, true) || !resizeFFTVector(false, n, true)) {
        fftAnalysis.errorText = convolutionMemoryMessage;
        return false;
    }
    double_complex* a = spectrum[0].get();
    double_complex* b = spectrum[1].get();
    double_complex* samples = slots[0].complex.get();
    if (!fftBackend::transformComplex(samples, a, n, false) ||
        !fftBackend::transformComplex(slots[1].complex.get(), b, n, false))
        return false;
    const double scale = dt / static_cast<double>(n);
    for (std::uint64_t k = 0; k < n; ++k)
        a[k] = (conjugate ? std::conj(a[k]) : a[k]) * b[k] * scale;
    // The inverse overwrites slot 1's samples.
    if (!fftBackend::transformComplex(a, samples, n, true))
        return false;
    storeComplexResult(out, samples, n);
    return true;
}

template <typename Out>
bool cConvolutionAnalysis::computeAutoCorrelationComplexFFT(Out* out, std::uint64_t n, double dt)
{
    if (!resizeFFTVector(true, n, true)) {
        fftAnalysis.errorText = convolutionMemoryMessage;
        return false;
    }
    double_complex* a = spectrum[0].get();
    double_complex* samples = slots[0].complex.get();
    if (!fftBackend::transformComplex(samples, a, n, false))
        return false;
    const double scale = dt / static_cast<double>(n);
    for (std::uint64_t k = 0; k < n; ++k)
        a[k] = double_complex(std::norm(a[k]) * scale, 0.0);
    if (!fftBackend::transformComplex(a, samples, n, true))
        return false;
    storeComplexResult(out, samples, n);
    return true;
}

template bool cConvolutionAnalysis::computeConvolutionComplexFFT<double>(double*, std::uint64_t,
                                                                         double, bool);
template bool cConvolutionAnalysis::computeConvolutionComplexFFT<double_complex>(double_complex*,
                                                                                 std::uint64_t,
                                                                                 double, bool);
template bool cConvolutionAnalysis::computeAutoCorrelationComplexFFT<double>(double*, std::uint64_t,
                                                                             double);
template bool
cConvolutionAnalysis::computeAutoCorrelationComplexFFT<double_complex>(double_complex*,
                                                                       std::uint64_t, double);

template <typename T>
void cConvolutionAnalysis::computeAutoCorrelationDirect(const T* a, T* out, std::uint64_t n,
                                                        std::uint64_t p, bool periodic,
                                                        double dt) const
{
    std::fill(out, out + n, T{});
    if (periodic) {
        for (std::uint64_t m = 0; m < n; ++m) {
            T sum{};
            for (std::uint64_t k = 0; k < n; ++k)
                sum += conjugateOf(a[k]) * a[(k + m) % n];
            out[m] = sum * dt;
        }
        return;
    }
    // Lags -(p - 1) .. p - 1 of the p samples; negative lags at the upper end.
    for (std::uint64_t m = 0; m < p; ++m) {
        T positive{}, negative{};
        for (std::uint64_t k = 0; k + m < p; ++k) {
            positive += conjugateOf(a[k]) * a[k + m];
            negative += conjugateOf(a[k + m]) * a[k];
        }
        out[m] = positive * dt;
        if (m != 0)
            out[n - m] = negative * dt;
    }
}

// ---- resampled curves ------------------------------------------------------------------------

void cConvolutionAnalysis::generateResampledCurve(const std::string& name, double dt,
                                                  const double* realSamples,
                                                  const double_complex* /*complexSamples*/,
                                                  std::uint64_t count)
{
    if (!fftAnalysis.options.getFlagGenerateResampledCurves() || realSamples == nullptr)
        return;
    cCurvePlotDataFile& file = fftAnalysis.dataFile;
    cCurvePlotDataSection& section = fftAnalysis.resultSection;
    const cCurvePlotDataType* type = file.addType("V", data_parameterized_double, std::string("V"));
    const cCurvePlotDataType* xType =
        file.addType("sec", data_double, curvePlotDataType::unit_second);
    const unsigned index = section.addVariable(type, "Resampled(" + name + ")");
    cCurvePlotVariable& curve = section.mVariables[index];
    curve.mXAxisType = xType;
    curve.nbOfValues = 0;
    curve.setSize(count);
    double* x = nullptr;
    float* xF = nullptr;
    double* y = nullptr;
    float* yF = nullptr;
    double_complex* yCD = nullptr;
    float_complex* yCF = nullptr;
    std::uint64_t n = 0;
    derivedCurveFunction::value_monotony_type monotony;
    curve.computeDataVectorsParameterized(x, xF, y, yF, yCD, yCF, n, monotony);
    for (std::uint64_t i = 0; i < count; ++i) {
        x[i] = static_cast<double>(i) * dt;
        y[i] = realSamples[i];
    }
    curve.computeMinMaxValues(section);
    curve.computeMonotonyTypeIfNecessary();
}

}  // namespace qv3
