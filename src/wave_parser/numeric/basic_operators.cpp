// Elementary complex and real numeric routines.
#include "wave_parser/numeric/boost_math_policy.h"

#include "base/core/qv_numbers.h"

#include "wave_parser/numeric/basic_operators.h"

#include <boost/math/complex/acos.hpp>
#include <boost/math/complex/acosh.hpp>
#include <boost/math/complex/asin.hpp>
#include <boost/math/complex/asinh.hpp>
#include <boost/math/complex/atan.hpp>
#include <boost/math/complex/atanh.hpp>
#include <boost/math/special_functions/acosh.hpp>
#include <boost/math/special_functions/asinh.hpp>
#include <boost/math/special_functions/atanh.hpp>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <exception>
#include <limits>

namespace qvBasicOperators
{

using detail::applyGuarded;
using qv3::notANumber;

namespace
{


// The real functions: extended precision, rounded to double; errors come back as values
// through the policy of boost_math_policy.h, and anything thrown anyway gives NaN.
template <typename Function>
void applyExtended(double& x, Function function)
{
    try {
        x = static_cast<double>(function(static_cast<long double>(x)));
    } catch (const std::exception&) {
        x = notANumber;
    }
}

}  // namespace

// libstdc++ maps these double overloads to the C library's csin, ccos, ... (C99 complex).
void sin(qv3::double_complex& z)
{
    z = std::sin(z);
}

void cos(qv3::double_complex& z)
{
    z = std::cos(z);
}

void tan(qv3::double_complex& z)
{
    z = std::tan(z);
}

void sinh(qv3::double_complex& z)
{
    z = std::sinh(z);
}

void cosh(qv3::double_complex& z)
{
    z = std::cosh(z);
}

void tanh(qv3::double_complex& z)
{
    z = std::tanh(z);
}

void exp(qv3::double_complex& z)
{
    z = std::exp(z);
}

void log(qv3::double_complex& z)
{
    z = std::log(z);
}

void log10(qv3::double_complex& z)
{
    const qv3::double_complex l = std::log(z);
    const double ln10 = std::log(10.0);
    z = qv3::double_complex(l.real() / ln10, l.imag() / ln10);
}

void sqrt(qv3::double_complex& z)
{
    z = std::sqrt(z);
}

void pow(qv3::double_complex& z, const qv3::double_complex& b)
{
    z = std::pow(z, b);
}

void asin(qv3::double_complex& z)
{
    applyGuarded(z, [](const qv3::double_complex& v) { return boost::math::asin(v); });
}

void acos(qv3::double_complex& z)
{
    applyGuarded(z, [](const qv3::double_complex& v) { return boost::math::acos(v); });
}

void atan(qv3::double_complex& z)
{
    applyGuarded(z, [](const qv3::double_complex& v) { return boost::math::atan(v); });
}

void asinh(qv3::double_complex& z)
{
    applyGuarded(z, [](const qv3::double_complex& v) { return boost::math::asinh(v); });
}

void acosh(qv3::double_complex& z)
{
    applyGuarded(z, [](const qv3::double_complex& v) { return boost::math::acosh(v); });
}

void atanh(qv3::double_complex& z)
{
    applyGuarded(z, [](const qv3::double_complex& v) { return boost::math::atanh(v); });
}

void acosh(double& x)
{
    applyExtended(x, [](long double v) { return boost::math::acosh(v); });
}

void atanh(double& x)
{
    applyExtended(x, [](long double v) { return boost::math::atanh(v); });
}

void asinh(double& x)
{
    applyExtended(x, [](long double v) { return boost::math::asinh(v); });
}

double error_function(double x)
{
    // Odd symmetry; written as a test for negative x so that NaN falls through to the
    // formula (and stays NaN) instead of recursing.
    if (x < 0)
        return -error_function(-x);
    const double p = 0.47047;
    const double a1 = 0.3480242;
    const double a2 = -0.0958798;
    const double a3 = 0.7478556;
    const double t = 1.0 / (1.0 + p * x);
    return 1.0 - (a1 * t + a2 * t * t + a3 * t * t * t) * std::exp(-x * x);
}

double inverse_error_function(double x)
{
    const double a = 0.147;
    const double l = std::log(1.0 - x * x);
    const double c = 0.5 * l + 4.330746750799873;  // 2 / (pi * a)
    const double r = std::sqrt(std::sqrt(c * c - l / a) - c);
    return x < 0 ? -r : r;
}

double rand_gauss_distrib(double mean, double sigma)
{
    const double u = 2.0 * std::rand() / 2147483647.0 - 1.0;
    return mean + sigma * std::sqrt(2.0) * inverse_error_function(u);
}

}  // namespace qvBasicOperators
