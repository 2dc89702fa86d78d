// The FFT back end of the waveform data: unscaled complex and real discrete Fourier
// transforms in double precision on the KISS FFT template, with plans cached per thread.
#pragma once

#include <cstddef>

#include "base/core/qv_complex.h"

namespace qv3::fftBackend
{

// Unscaled complex DFT of n points: forward with e^(-2 pi i jk/n), inverse with
// e^(+2 pi i jk/n). in and out may be the same or overlapping arrays. Sizes with a large
// prime factor go through Bluestein's method. false (out untouched) for n = 0 or when the
// plan cannot be built. Any thread may call it: each thread keeps its own plans.
bool transformComplex(const double_complex* in, double_complex* out, std::size_t n, bool inverse);

// Unscaled forward DFT of n real values into the n/2 + 1 bins 0 .. n/2 (bins 0 and n/2
// with zero imaginary parts). false for odd n, n = 0 or a plan that cannot be built.
bool transformRealForward(const double* in, double_complex* out, std::size_t n);

// Unscaled inverse of transformRealForward: n real values (n times the signal) from the
// bins 0 .. n/2; the imaginary parts of bins 0 and n/2 are ignored. false for odd n,
// n = 0 or a plan that cannot be built.
bool transformRealInverse(const double_complex* in, double* out, std::size_t n);

// The number of plans each thread keeps; the least recently used one is replaced.
constexpr std::size_t cachedPlansPerThread = 4;

// The complex values (16 bytes each) that the kept plans of one thread may hold together:
// enough for a plan of 2^22 points beside smaller ones. Larger plans are built per call.
constexpr std::size_t cachedValuesPerThread = std::size_t(1) << 23;

// Sizes whose largest prime factor exceeds this go through Bluestein's method, whose
// cost does not grow with the prime factor.
constexpr std::size_t bluesteinPrimeFactorLimit = 64;

// Sizes in this range without such a factor run as transforms of two factors near the
// square root (the four-step method), which keep to the cache; the plan holds about
// 2 n values, so the largest sizes stay direct to fit in the plan cache.
constexpr std::size_t fourStepMinimum = std::size_t(1) << 15;
constexpr std::size_t fourStepMaximum = cachedValuesPerThread / 4;

}  // namespace qv3::fftBackend
