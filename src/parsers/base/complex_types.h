// Complex value type read by the number scanner: the real part followed by the imaginary
// part, two doubles.
#pragma once

#include <complex>

namespace qv3 {

using double_complex = std::complex<double>;

} // namespace qv3
