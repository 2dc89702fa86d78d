// Complex curve sample of two 32-bit floats, real part first (waveform data).
#pragma once

#include <complex>

namespace qv3 {

// std::complex guarantees the layout "real part, then imaginary part", so a
// buffer of these is also an array of interleaved floats.
using float_complex = std::complex<float>;

}  // namespace qv3
