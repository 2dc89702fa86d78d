// Sampling of curve values onto an equidistant grid, shared by the resampling and the FFT
// input kernels; counts of grid points from a span and a step, and the analyses' growing
// work arrays (waveform post-processing).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

#include "base/core/qv_complex.h"

namespace qv3::fftGridSampling
{

// The most grid points, samples or frequency bins one analysis accepts.
constexpr std::uint64_t maximumPoints = std::uint64_t(1) << 31;

// A work array that holds at least needed values: kept when it is large enough, else
// replaced by a fresh one (value-initialised when zeroFilled). False, with the array and
// capacity emptied, when the memory is not there; the capacity type must hold needed.
template <typename T, typename Capacity>
bool growArray(std::unique_ptr<T[]>& array, Capacity& capacity, std::uint64_t needed,
               bool zeroFilled)
{
    if (needed <= capacity)
        return true;
    array.reset();
    capacity = 0;
    T* fresh = zeroFilled ? new (std::nothrow) T[needed]() : new (std::nothrow) T[needed];
    if (fresh == nullptr)
        return false;
    array.reset(fresh);
    capacity = static_cast<Capacity>(needed);
    return true;
}

// Fraction of the grid step by which samples may miss a grid point and still count as
// lying on it.
constexpr double stepFraction = 1e-7;

// A count computed as a quotient: the nearest integer when the quotient lies within a
// relative 1e-9 of it (0.3 / 0.1 is 2.9999999999999996), else the quotient truncated
// toward zero. 0 for NaN and values below 1; the largest count for values beyond it.
inline std::uint64_t snapCount(double value)
{
    if (!(value > 0.0))
        return 0;
    if (value >= 9.2e18)
        return std::numeric_limits<std::uint64_t>::max();
    const double nearest = std::nearbyint(value);
    if (std::fabs(value - nearest) <= 1e-9 * nearest)
        return static_cast<std::uint64_t>(nearest);
    return static_cast<std::uint64_t>(value);
}

// How far a sample may lie from a grid point and still count as on it: a small fraction
// of the step, never less than a few units in the last place of the x values, which
// for wall-clock time stamps (about 1.7e9 s) exceed a fraction of a millisecond step.
template <typename X>
double sampleTolerance(double step, double lo, double hi)
{
    const double magnitude = std::max(std::fabs(lo), std::fabs(hi));
    const double ulps = 4.0 * std::numeric_limits<X>::epsilon() * magnitude;
    const double fraction = stepFraction * std::fabs(step);
    const double tolerance = std::max(fraction, ulps);
    return std::isfinite(tolerance) ? tolerance : 0.0;
}

template <typename Out, typename Y>
inline Out sampleValue(const Y& y)
{
    if constexpr (std::is_same_v<Out, double>) {
        static_assert(std::is_arithmetic_v<Y>, "complex values need a complex output");
        return static_cast<double>(y);
    } else if constexpr (std::is_arithmetic_v<Y>) {
        return Out(static_cast<double>(y), 0.0);
    } else {
        return Out(static_cast<double>(y.real()), static_cast<double>(y.imag()));
    }
}

template <bool reversed, typename X, typename Y, typename Out>
void sampleOnGridDirected(const X* x, const Y* y, std::uint64_t n, std::uint64_t stride, double lo,
                          double hi, double step, double tolerance, Out* out, std::uint64_t count)
{
    const auto at = [n](std::uint64_t i) { return reversed ? n - 1 - i : i; };
    const auto xAt = [&](std::uint64_t i) { return static_cast<double>(x[at(i)]); };
    const auto yAt = [&](std::uint64_t i) { return sampleValue<Out>(y[at(i) * stride]); };
    std::uint64_t k = 0;
    if (n != 0) {
        // Points up to the last sample (or the end of the interval, when it comes first)
        // carry the signal; only points beyond it are 0.
        const double last = std::min(hi, xAt(n - 1)) + tolerance;
        std::uint64_t i = 0;
        for (; k < count; ++k) {
            const double t = lo + static_cast<double>(k) * step;
            if (!(t <= last))
                break;
            while (i < n && xAt(i) < t - tolerance)
                ++i;
            if (i == n)
                break;
            const double xi = xAt(i);
            if (xi <= t + tolerance) {
                // On a sample: its value, or the mean of the samples sharing its x.
                Out sum = yAt(i);
                std::uint64_t same = 1;
                for (std::uint64_t j = i + 1; j < n && xAt(j) == xi; ++j, ++same)
                    sum += yAt(j);
                out[k] = same == 1 ? sum : sum / static_cast<double>(same);
            } else if (i == 0) {
                // Before the first sample: its value.
                out[k] = yAt(0);
            } else {
                const double x0 = xAt(i - 1);
                const Out y0 = yAt(i - 1);
                out[k] = y0 + (yAt(i) - y0) * ((t - x0) / (xi - x0));
            }
        }
    }
    std::fill(out + k, out + count, Out{});
}

// Fills out[0 .. count) with the curve sampled at lo + k step: linear interpolation
// between neighbouring samples, the mean of samples sharing an x, the first sample's
// value before it, and 0 beyond the last sample or beyond hi. Sample i is (x[i],
// y[i stride]); x increases with i, or decreases when reversed (then walked from the end).
template <typename X, typename Y, typename Out>
void sampleOnGrid(const X* x, const Y* y, std::uint64_t n, std::uint64_t stride, bool reversed,
                  double lo, double hi, double step, double tolerance, Out* out,
                  std::uint64_t count)
{
    if (reversed)
        sampleOnGridDirected<true>(x, y, n, stride, lo, hi, step, tolerance, out, count);
    else
        sampleOnGridDirected<false>(x, y, n, stride, lo, hi, step, tolerance, out, count);
}

}  // namespace qv3::fftGridSampling
