// Elementary numeric routines shared by the expression operators, the curve
// post-processing and the plot drawers: complex functions applied in place, real inverse
// hyperbolic functions, the error function and its inverse, a Gaussian random number.
#pragma once

#include <exception>
#include <limits>

#include "base/core/qv_complex.h"

namespace qvBasicOperators
{

// Complex functions in place (z becomes f(z)) from the platform's complex math library;
// log and sqrt take the principal branch, log10 is log divided by ln 10. Reentrant.
void sin(qv3::double_complex& z);
void cos(qv3::double_complex& z);
void tan(qv3::double_complex& z);
void sinh(qv3::double_complex& z);
void cosh(qv3::double_complex& z);
void tanh(qv3::double_complex& z);
void exp(qv3::double_complex& z);
void log(qv3::double_complex& z);
void log10(qv3::double_complex& z);
void sqrt(qv3::double_complex& z);
// z raised to the complex power b.
void pow(qv3::double_complex& z, const qv3::double_complex& b);

// Complex inverse functions in place from Boost.Math; any exception inside (an assertion
// of Boost's included) gives NaN in both parts. Reentrant.
void asin(qv3::double_complex& z);
void acos(qv3::double_complex& z);
void atan(qv3::double_complex& z);
void asinh(qv3::double_complex& z);
void acosh(qv3::double_complex& z);
void atanh(qv3::double_complex& z);

// Real inverse hyperbolic functions in place, evaluated in extended precision: acosh of
// x below 1 and atanh of |x| > 1 give NaN, atanh of +-1 gives +-infinity.
void acosh(double& x);
void atanh(double& x);
void asinh(double& x);

// erf by the three-term rational approximation (absolute error below 2.5e-5); odd in x,
// NaN for NaN.
double error_function(double x);
// Closed-form approximation of the inverse of erf (relative error about 2e-3): +-infinity
// at +-1, NaN beyond.
double inverse_error_function(double x);
// mean + sigma * sqrt(2) * erfinv(u) with u uniform in [-1, 1] from the standard
// library's shared rand(): not reentrant.
double rand_gauss_distrib(double mean, double sigma);

namespace detail
{

// Runs a Boost.Math complex function on z; any exception (Boost's own, or the
// qv3::cBoostException of a failed assertion) leaves NaN in both parts.
template <typename Function>
void applyGuarded(qv3::double_complex& z, Function function)
{
    try {
        z = function(z);
    } catch (const std::exception&) {
        const double notANumber = std::numeric_limits<double>::quiet_NaN();
        z = qv3::double_complex(notANumber, notANumber);
    }
}

}  // namespace detail

}  // namespace qvBasicOperators
