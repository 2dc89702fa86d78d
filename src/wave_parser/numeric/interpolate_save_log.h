// Linear interpolation over a base-10 logarithmic x axis, one of the numeric helpers
// that curve kernels, post-processing and drawing share.
#pragma once

namespace qvBasicOperators
{

// y at x on the straight line through (x0, y0) and (x1, y1) drawn over log10 of the
// abscissa. x0 == x1 gives (y0 + y1) / 2, and so do two abscissas with the same
// logarithm. Abscissas below 1e-100 (zero, negative and NaN included) count as 1e-100;
// the logarithms are taken in the precision of their type. Never fails.
// Instances (x, x0 and x1, y): (double, double, double), (double, double, float),
// (float, float, double), (float, float, float).
template <typename X, typename X01, typename Y>
double interpolate_save_log(const X& x, const X01& x0, const X01& x1, const Y& y0, const Y& y1);

}  // namespace qvBasicOperators
