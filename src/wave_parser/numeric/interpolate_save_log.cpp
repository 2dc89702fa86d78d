// Linear interpolation over a base-10 logarithmic x axis.
#include "wave_parser/numeric/interpolate_save_log.h"

#include <cmath>

namespace qvBasicOperators
{

namespace
{

// log10 in the abscissa's own precision; below 1e-100 (NaN included) it is -100.
template <typename T>
T clampedLog10(T value)
{
    if (!(static_cast<double>(value) >= 1e-100))
        return T(-100);
    return std::log10(value);
}

}  // namespace

template <typename X, typename X01, typename Y>
double interpolate_save_log(const X& x, const X01& x0, const X01& x1, const Y& y0, const Y& y1)
{
    const double a = y0;
    const double b = y1;
    if (x1 == x0)
        return (a + b) * 0.5;
    const double l0 = clampedLog10(x0);
    const double l1 = clampedLog10(x1);
    // Two abscissas below the clamp (or equal after rounding the logarithm) stand on
    // one vertical line: treat them like equal abscissas instead of dividing by zero.
    if (l1 == l0)
        return (a + b) * 0.5;
    const double lx = clampedLog10(x);
    return a + (b - a) * (lx - l0) / (l1 - l0);
}

template double interpolate_save_log<double, double, double>(const double&, const double&,
                                                             const double&, const double&,
                                                             const double&);
template double interpolate_save_log<double, double, float>(const double&, const double&,
                                                            const double&, const float&,
                                                            const float&);
template double interpolate_save_log<float, float, double>(const float&, const float&, const float&,
                                                           const double&, const double&);
template double interpolate_save_log<float, float, float>(const float&, const float&, const float&,
                                                          const float&, const float&);

}  // namespace qvBasicOperators
