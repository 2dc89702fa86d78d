// Complex curve sample of two 64-bit doubles, real part first (waveform data).
#pragma once

#include <complex>

namespace qv3 {

// std::complex guarantees the layout "real part, then imaginary part", so a
// buffer of these is also an array of interleaved doubles.
using double_complex = std::complex<double>;

}  // namespace qv3
