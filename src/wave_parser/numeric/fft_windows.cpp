// Window functions of the FFT wrapper (spectrum analysis and expression language).
#include "wave_parser/numeric/boost_math_policy.h"

#include "wave_parser/numeric/fft_interface.h"

#include <boost/math/special_functions/bessel.hpp>

#include <cmath>

namespace qv3
{

namespace
{

const double twoPi = 6.283185307179586;

// Modified Bessel function of the first kind, order 0.
double besselI0(double x)
{
    return boost::math::cyl_bessel_i(0, x);
}

// The cosine windows: each value from the angle a_i = i * 2 pi / (n - 1), both steps
// rounded to double; n <= 1 gives [1].
template <typename Formula>
void cosineWindow(unsigned n, std::vector<double>& w, Formula formula)
{
    w.clear();
    w.reserve(n);
    if (n <= 1) {
        w.push_back(1.0);
        return;
    }
    const double step = twoPi / (n - 1);
    for (unsigned i = 0; i < n; ++i)
        w.push_back(formula(i * step));
}

// The symmetric window of n + 1 points without its last point; empty for n = 0.
void periodic(unsigned n, std::vector<double>& w, void (*symmetric)(unsigned, std::vector<double>&))
{
    if (n == 0) {
        w.clear();
        return;
    }
    symmetric(n + 1, w);
    w.pop_back();
}

}  // namespace

void cFFTInterface::hann(unsigned n, std::vector<double>& w)
{
    cosineWindow(n, w, [](double a) { return (1.0 - std::cos(a)) * 0.5; });
}

void cFFTInterface::hamming(unsigned n, std::vector<double>& w)
{
    cosineWindow(n, w, [](double a) { return std::cos(a) * -0.46 + 0.54; });
}

void cFFTInterface::blackman(unsigned n, std::vector<double>& w)
{
    cosineWindow(n, w,
                 [](double a) { return (std::cos(a) * -0.5 + 0.42) + std::cos(2 * a) * 0.08; });
}

void cFFTInterface::hannPeriodic(unsigned n, std::vector<double>& w)
{
    periodic(n, w, &hann);
}

void cFFTInterface::hammingPeriodic(unsigned n, std::vector<double>& w)
{
    periodic(n, w, &hamming);
}

void cFFTInterface::blackmanPeriodic(unsigned n, std::vector<double>& w)
{
    periodic(n, w, &blackman);
}

void cFFTInterface::bartlett(unsigned n, std::vector<double>& w)
{
    w.clear();
    w.reserve(n);
    if (n <= 1) {
        w.push_back(1.0);
        return;
    }
    const unsigned h = n / 2;
    const double c = 1.0 / (n - 1);
    for (unsigned i = 0; i < n; ++i)
        w.push_back(i < h ? 2.0 * i * c : i * -2.0 * c + 2.0);
}

void cFFTInterface::triang(unsigned n, std::vector<double>& w)
{
    w.clear();
    w.reserve(n);
    if (n == 0)
        return;
    if (n == 1) {
        w.push_back(1.0);
        return;
    }
    if (n % 2 != 0) {
        const double c = 1.0 / (double(n) + 1);
        const unsigned middle = (n + 1) / 2;
        for (unsigned j = 1; j <= n; ++j)
            w.push_back(j <= middle ? 2.0 * j * c : j * -2.0 * c + 2.0);
    } else {
        const double c = 1.0 / n;
        const unsigned middle = n / 2;
        for (unsigned j = 1; j <= n; ++j) {
            const double rising = (2.0 * j - 1.0) * c;
            w.push_back(j <= middle ? rising : 2.0 - rising);
        }
    }
}

void cFFTInterface::kaiser(unsigned n, double beta, std::vector<double>& w)
{
    w.clear();
    w.reserve(n);
    if (n <= 1) {
        w.push_back(1.0);
        return;
    }
    const double inverseI0 = 1.0 / besselI0(beta);
    const double step = 2.0 / (n - 1);
    for (unsigned i = 0; i < n; ++i) {
        const double r = i * step - 1.0;
        w.push_back(besselI0(beta * std::sqrt(1.0 - r * r)) * inverseI0);
    }
}

}  // namespace qv3
