// Complex value types shared by the scanner and the curve data: real part first, so a
// buffer of them is also an array of interleaved reals (base library).
#pragma once

#include <complex>

namespace qv3
{

using double_complex = std::complex<double>;
using float_complex = std::complex<float>;

}  // namespace qv3
