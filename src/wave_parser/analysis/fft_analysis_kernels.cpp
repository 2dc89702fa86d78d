// The input kernels of the FFT analysis: time-domain curves sampled onto the N points of
// a transform, and spectral lines put onto the frequency bins of an inverse transform.
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <type_traits>

#include "wave_parser/analysis/fft_analysis.h"
#include "wave_parser/analysis/fft_analysis_options.h"
#include "wave_parser/analysis/fft_grid_sampling.h"

namespace qv3
{

namespace
{

constexpr const char* unusableDataMessage = "The curve data could not be processed by the FFT.";
constexpr const char* tooManyPointsMessage = "The number of FFT points is too large.";

// share times the value of a line added to a bin; real values reach the real part only.
template <typename Y>
void addShare(double_complex& bin, const Y& value, double share)
{
    if constexpr (std::is_arithmetic_v<Y>)
        bin.real(bin.real() + share * static_cast<double>(value));
    else
        bin += share *
               double_complex(static_cast<double>(value.real()), static_cast<double>(value.imag()));
}

template <typename Y>
double_complex lineValue(const Y& value)
{
    if constexpr (std::is_arithmetic_v<Y>)
        return double_complex(static_cast<double>(value), 0.0);
    else
        return double_complex(static_cast<double>(value.real()), static_cast<double>(value.imag()));
}

}  // namespace

// ---- time-domain input -----------------------------------------------------------------------

template <typename X>
bool cFFTAnalysis::settleTimeGrid(const X* x, std::uint64_t n, value_monotony_type monotony,
                                  double& lo, double& hi, double& dt, std::uint64_t& points)
{
    const bool increasing = derivedCurveFunction::check_monotony_increasing(monotony);
    lo = static_cast<double>(increasing ? x[0] : x[n - 1]);
    hi = static_cast<double>(increasing ? x[n - 1] : x[0]);
    if (options.getFlagRestrictToInterval()) {
        lo = options.getIntervalStart();
        hi = options.getIntervalEnd();
    } else {
        options.setIntervalStart(lo);
        options.setIntervalEnd(hi);
    }
    const std::int64_t dimension = options.getDimension();
    double fs = options.getSamplingFrequency();
    if (dimension != 0) {
        if (!(hi > lo)) {
            errorText = "The FFT Window Size is 0.0.";
            return false;
        }
        if (!checkedDimension(points))
            return false;
        if (fs != 0) {
            dt = 1.0 / fs;
        } else {
            dt = (hi - lo) / static_cast<double>(points);
            options.setSamplingFrequency(1.0 / dt);
        }
        return true;
    }
    if (fs == 0) {
        errorText = "The FFT number of points and FFT sampling frequency are 0.0.";
        return false;
    }
    points = fftGridSampling::snapCount((hi - lo) * fs);
    if (points == 0) {
        errorText = "The FFT interval is shorter than one sampling period.";
        return false;
    }
    if (points > fftGridSampling::maximumPoints) {
        errorText = tooManyPointsMessage;
        return false;
    }
    options.setDimension(static_cast<std::int64_t>(points));
    dt = 1.0 / fs;
    return true;
}

template <typename X, typename Y>
bool cFFTAnalysis::computeRealFFTTimeVector(const X* x, const Y* y, std::uint64_t n,
                                            std::uint64_t stride, value_monotony_type monotony)
{
    errorText.clear();
    if (x == nullptr || y == nullptr || n == 0) {
        errorText = unusableDataMessage;
        return false;
    }
    double lo, hi, dt;
    std::uint64_t points;
    if (!settleTimeGrid(x, n, monotony, lo, hi, dt, points))
        return false;
    if (!resizeRealTimeVector()) {
        errorText = "Not enough memory for the FFT.";
        return false;
    }
    fftGridSampling::sampleOnGrid(
        x, y, n, stride, !derivedCurveFunction::check_monotony_increasing(monotony), lo, hi, dt,
        fftGridSampling::sampleTolerance<X>(dt, lo, hi), realTimeVector.get(), points);
    applyWindowFunctionReal();
    return true;
}

template <typename X, typename Y>
bool cFFTAnalysis::computeComplexFFTTimeVector(const X* x, const Y* y, std::uint64_t n,
                                               std::uint64_t stride, value_monotony_type monotony)
{
    errorText.clear();
    if (x == nullptr || y == nullptr || n == 0) {
        errorText = unusableDataMessage;
        return false;
    }
    double lo, hi, dt;
    std::uint64_t points;
    if (!settleTimeGrid(x, n, monotony, lo, hi, dt, points))
        return false;
    if (!resizeComplexTimeVector()) {
        errorText = "Not enough memory for the FFT.";
        return false;
    }
    fftGridSampling::sampleOnGrid(
        x, y, n, stride, !derivedCurveFunction::check_monotony_increasing(monotony), lo, hi, dt,
        fftGridSampling::sampleTolerance<X>(dt, lo, hi), complexTimeVector.get(), points);
    applyWindowFunctionComplex();
    return true;
}

// ---- frequency-domain input ------------------------------------------------------------------

template <typename X>
void cFFTAnalysis::computeRealFFTFrequencyVectorDefineInterval(const X* x, std::uint64_t n,
                                                               double& start, double& end,
                                                               value_monotony_type monotony)
{
    const bool increasing = derivedCurveFunction::check_monotony_increasing(monotony);
    start = static_cast<double>(increasing ? x[0] : x[n - 1]);
    end = static_cast<double>(increasing ? x[n - 1] : x[0]);
    if (start > 0)
        start = 0;
    if (options.getFlagRestrictToInterval()) {
        start = options.getIntervalStart();
        end = options.getIntervalEnd();
    } else {
        options.setIntervalStart(start);
        options.setIntervalEnd(end);
    }
}

template <typename X, typename Y>
bool cFFTAnalysis::computeRealFFTFrequencyVectorLinearResampling(X xValue, const Y& y, double& f,
                                                                 double w, double /*inverseW*/,
                                                                 double_complex*& previous,
                                                                 double_complex*& current,
                                                                 double_complex* end)
{
    const double x = static_cast<double>(xValue);
    const auto give = [&](double_complex* bin, double binFrequency) {
        const double share = 1.0 - std::fabs(x - binFrequency) / w;
        if (share > 0)
            addShare(*bin, y, share);
    };
    if (f > x) {
        // Below the current bin: it and the bin before it share the line.
        if (previous != nullptr)
            give(previous, f - w);
        if (current != end)
            give(current, f);
        return true;
    }
    if (current == end)
        return true;
    // Jump to the last bin at or below x (bins further below are a bin width or more
    // away) with one multiplication, so that no rounding accumulates over the bins.
    const auto remaining = static_cast<std::uint64_t>(end - current);
    const double q = std::floor((x - f) / w);
    std::uint64_t j =
        q < static_cast<double>(remaining) ? static_cast<std::uint64_t>(q) : remaining - 1;
    const double base = f;
    double below = base + static_cast<double>(j) * w;
    give(current + j, below);
    previous = current + j;
    current = previous + 1;
    f = base + static_cast<double>(j + 1) * w;
    if (current != end)
        give(current, f);
    return true;
}

template <typename X>
bool cFFTAnalysis::settleFrequencyGrid(const X* x, std::uint64_t n, value_monotony_type monotony,
                                       bool twoSided, double& fStart, double& fStop, double& df,
                                       std::uint64_t& bins)
{
    computeRealFFTFrequencyVectorDefineInterval(x, n, fStart, fStop, monotony);
    const double top = twoSided ? std::max(-fStart, fStop) : fStop;
    const std::int64_t dimension = options.getDimension();
    const std::int64_t os = std::max<std::int64_t>(options.getOverSamplingFactor(), 1);
    const double fs = options.getSamplingFrequency();
    if (dimension < 0 || static_cast<std::uint64_t>(dimension) > fftGridSampling::maximumPoints) {
        errorText = tooManyPointsMessage;
        return false;
    }
    auto length = [&]() {
        return static_cast<double>(options.getDimension()) * static_cast<double>(os);
    };
    if (dimension != 0 && fs != 0) {
        df = fs / length();
    } else if (dimension != 0) {
        if (top == 0) {
            errorText = "The FFT window size is 0.0.";
            return false;
        }
        df = 2.0 * top / length();
        options.setSamplingFrequency(length() * df);
    } else if (fs == 0) {
        errorText = "The number of Points and the FFT sampling frequency are 0.0.";
        return false;
    } else {
        // The dimension that puts the bins as close as the closest two lines of the
        // interval, so that lines of an equidistant spectrum fall on bins.
        const bool increasing = derivedCurveFunction::check_monotony_increasing(monotony);
        double spacing = std::numeric_limits<double>::infinity();
        double previous = std::numeric_limits<double>::quiet_NaN();
        for (std::uint64_t i = 0; i < n; ++i) {
            const double line = static_cast<double>(x[increasing ? i : n - 1 - i]);
            if (line < fStart || line > fStop)
                continue;
            if (line > previous)
                spacing = std::min(spacing, line - previous);
            previous = line;
        }
        std::uint64_t derived =
            fftGridSampling::snapCount(fs / (static_cast<double>(os) * spacing));
        if (derived == 0) {
            errorText = "The number of FFT points is 0.";
            return false;
        }
        if (derived % 2 != 0)
            ++derived;
        if (derived > fftGridSampling::maximumPoints) {
            errorText = tooManyPointsMessage;
            return false;
        }
        options.setDimension(static_cast<std::int64_t>(derived));
        df = fs / length();
    }
    if (!(df > 0) || !std::isfinite(df)) {
        errorText = "The FFT sampling frequency is not positive.";
        return false;
    }
    const auto points = static_cast<std::uint64_t>(options.getDimension());
    if (static_cast<std::uint64_t>(os) > fftGridSampling::maximumPoints / points) {
        errorText = tooManyPointsMessage;
        return false;
    }
    const std::uint64_t l = points * static_cast<std::uint64_t>(os);
    bins = twoSided ? l : l / 2 + 1;
    realSpectrum = !twoSided;
    if (!resizeFrequencyVector()) {
        errorText = "Not enough memory for the FFT.";
        return false;
    }
    std::fill(frequencyVector.get(), frequencyVector.get() + bins, double_complex());
    avoidRoundingProblems(fStart, fStop, df);
    const double highest = static_cast<double>(
        derivedCurveFunction::check_monotony_increasing(monotony) ? x[n - 1] : x[0]);
    if (!(highest >= fStart)) {
        errorText = unusableDataMessage;
        return false;
    }
    return true;
}

template <typename X, typename Y>
bool cFFTAnalysis::placeLines(const X* x, const Y* y, std::uint64_t n, std::uint64_t stride,
                              bool ascending, double fStart, double fStop, double lineLow,
                              double lineHigh, double df, double_complex* first,
                              std::uint64_t count, double fFirst)
{
    const std::uint32_t kind = options.getFrequencyResamplingType();
    if (kind != FFTAnalysisOptions::resampling_none &&
        kind != FFTAnalysisOptions::resampling_triangles) {
        // Box and Gaussian have names but no spreading rule.
        errorText = "The frequency resampling type is not supported.";
        return false;
    }
    double_complex* const end = first + count;
    double_complex* current = first;
    double_complex* previous = nullptr;
    double t = fFirst;
    padBeginning(t, fStart, df, current, end, previous);
    // None: the next bin that may still take a line (a bin takes the first that matches).
    std::int64_t nextFree = current - first;
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t at = ascending ? i : n - 1 - i;
        const double line = static_cast<double>(x[at]);
        if (line < fStart || !(line > lineLow))
            continue;
        if (line > fStop || !(line < lineHigh))
            break;
        const Y& value = y[at * stride];
        if (kind == FFTAnalysisOptions::resampling_triangles) {
            double f = fFirst + static_cast<double>(current - first) * df;
            computeRealFFTFrequencyVectorLinearResampling(x[at], value, f, df, 1.0 / df, previous,
                                                          current, end);
            continue;
        }
        const double k = std::nearbyint((line - fFirst) / df);
        if (!(k >= static_cast<double>(nextFree)) || !(k < static_cast<double>(count)))
            continue;
        const double binFrequency = fFirst + k * df;
        const double tolerance = line == 0 ? 1e-7 : 1e-7 * std::fabs(line);
        if (std::fabs(binFrequency - line) < tolerance) {
            first[static_cast<std::uint64_t>(k)] = lineValue(value);
            nextFree = static_cast<std::int64_t>(k) + 1;
        }
    }
    return true;
}

template <typename X, typename Y>
bool cFFTAnalysis::computeRealFFTFrequencyVector(const X* x, const Y* y, std::uint64_t n,
                                                 std::uint64_t stride, value_monotony_type monotony)
{
    double fStart, fStop, df;
    std::uint64_t bins;
    if (!settleFrequencyGrid(x, n, monotony, false, fStart, fStop, df, bins))
        return false;
    return placeLines(x, y, n, stride, derivedCurveFunction::check_monotony_increasing(monotony),
                      fStart, fStop, -std::numeric_limits<double>::infinity(),
                      std::numeric_limits<double>::infinity(), df, frequencyVector.get(), bins,
                      0.0);
}

template <typename X, typename Y>
bool cFFTAnalysis::computeComplexFFTFrequencyVector(const X* x, const Y* y, std::uint64_t n,
                                                    std::uint64_t stride,
                                                    value_monotony_type monotony)
{
    double fStart, fStop, df;
    std::uint64_t bins;
    if (!settleFrequencyGrid(x, n, monotony, true, fStart, fStop, df, bins))
        return false;
    const bool ascending = derivedCurveFunction::check_monotony_increasing(monotony);
    // Transform order: bins 0 .. H - 1 hold 0 .. (H - 1) df, bins H .. L - 1 the
    // negative frequencies from P df = (H - L) df up to -df.
    const std::uint64_t nonNegative = bins / 2 + 1;
    const double lowest = -static_cast<double>(bins - nonNegative) * df;
    constexpr double infinity = std::numeric_limits<double>::infinity();
    double_complex* const bin = frequencyVector.get();
    if (!placeLines(x, y, n, stride, ascending, fStart, fStop, -infinity, 0.0, df,
                    bin + nonNegative, bins - nonNegative, lowest))
        return false;
    // Every line less than one bin below 0 gives bin 0 its share as well (only exact
    // matches count without spreading).
    return placeLines(x, y, n, stride, ascending, fStart, fStop, -df, infinity, df, bin,
                      nonNegative, 0.0);
}

template <typename X, typename Y>
bool cFFTAnalysis::computeFFTFrequencyVector(const X* x, const Y* y, std::uint64_t n,
                                             std::uint64_t stride, value_monotony_type monotony)
{
    errorText.clear();
    if (x == nullptr || y == nullptr || n == 0) {
        errorText = unusableDataMessage;
        return false;
    }
    const bool increasing = derivedCurveFunction::check_monotony_increasing(monotony);
    const double lowest = static_cast<double>(increasing ? x[0] : x[n - 1]);
    if (lowest < 0.0) {
        realSpectrum = false;
        return computeComplexFFTFrequencyVector(x, y, n, stride, monotony);
    }
    realSpectrum = true;
    return computeRealFFTFrequencyVector(x, y, n, stride, monotony);
}

// ---- instances ----------------------------------------------------------------------------------

#define QV_INSTANTIATE_FREQUENCY_KERNELS(X, Y)                                                     \
    template bool cFFTAnalysis::computeFFTFrequencyVector<X, Y>(                                   \
        const X*, const Y*, std::uint64_t, std::uint64_t, value_monotony_type);                    \
    template bool cFFTAnalysis::computeRealFFTFrequencyVector<X, Y>(                               \
        const X*, const Y*, std::uint64_t, std::uint64_t, value_monotony_type);                    \
    template bool cFFTAnalysis::computeComplexFFTFrequencyVector<X, Y>(                            \
        const X*, const Y*, std::uint64_t, std::uint64_t, value_monotony_type);                    \
    template bool cFFTAnalysis::computeRealFFTFrequencyVectorLinearResampling<X, Y>(               \
        X, const Y&, double&, double, double, double_complex*&, double_complex*&,                  \
        double_complex*);

QV_INSTANTIATE_FREQUENCY_KERNELS(double, double)
QV_INSTANTIATE_FREQUENCY_KERNELS(double, float)
QV_INSTANTIATE_FREQUENCY_KERNELS(double, double_complex)
QV_INSTANTIATE_FREQUENCY_KERNELS(double, float_complex)
QV_INSTANTIATE_FREQUENCY_KERNELS(float, double)
QV_INSTANTIATE_FREQUENCY_KERNELS(float, float)
QV_INSTANTIATE_FREQUENCY_KERNELS(float, double_complex)
QV_INSTANTIATE_FREQUENCY_KERNELS(float, float_complex)
#undef QV_INSTANTIATE_FREQUENCY_KERNELS

#define QV_INSTANTIATE_TIME_KERNEL(kernel, X, Y)                                                   \
    template bool cFFTAnalysis::kernel<X, Y>(const X*, const Y*, std::uint64_t, std::uint64_t,     \
                                             value_monotony_type);

QV_INSTANTIATE_TIME_KERNEL(computeRealFFTTimeVector, double, double)
QV_INSTANTIATE_TIME_KERNEL(computeRealFFTTimeVector, double, float)
QV_INSTANTIATE_TIME_KERNEL(computeRealFFTTimeVector, float, double)
QV_INSTANTIATE_TIME_KERNEL(computeRealFFTTimeVector, float, float)
QV_INSTANTIATE_TIME_KERNEL(computeComplexFFTTimeVector, double, double_complex)
QV_INSTANTIATE_TIME_KERNEL(computeComplexFFTTimeVector, double, float_complex)
QV_INSTANTIATE_TIME_KERNEL(computeComplexFFTTimeVector, float, double_complex)
QV_INSTANTIATE_TIME_KERNEL(computeComplexFFTTimeVector, float, float_complex)
#undef QV_INSTANTIATE_TIME_KERNEL

template void cFFTAnalysis::computeRealFFTFrequencyVectorDefineInterval<double>(
    const double*, std::uint64_t, double&, double&, value_monotony_type);
template void cFFTAnalysis::computeRealFFTFrequencyVectorDefineInterval<float>(const float*,
                                                                               std::uint64_t,
                                                                               double&, double&,
                                                                               value_monotony_type);

}  // namespace qv3
