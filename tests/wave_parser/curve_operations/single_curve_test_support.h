// Test support of the single-curve forms: a real or complex source curve from values, a
// result curve, the result's values read back, and a comparison that takes NaN as equal to
// NaN and infinities as equal to themselves.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/core/qv_complex.h"
#include "curve_operations_test_support.h"

namespace singleCurveTest
{

using curveOperationsTest::cCurveOperationsCurves;
using qv3::cPostProcessCurveDescription;
using qv3::double_complex;
namespace codes = qv3::curvePlotProperties;

inline std::vector<double> indexX(std::size_t n)
{
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = static_cast<double>(i);
    return x;
}

// Equal, both NaN, or (with a tolerance) within tolerance times the larger magnitude.
inline bool checkClose(double a, double b, double tolerance = 0.0)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    if (a == b)
        return true;
    return tolerance > 0.0 && std::isfinite(a) && std::isfinite(b) &&
           std::fabs(a - b) <= tolerance * std::max(std::fabs(a), std::fabs(b));
}

// Part by part (NaN equal to NaN), the tolerance relative to the larger modulus.
inline bool checkClose(const double_complex& a, const double_complex& b, double tolerance = 0.0)
{
    const double scale = std::max(std::hypot(a.real(), a.imag()), std::hypot(b.real(), b.imag()));
    const auto part = [&](double p, double q) {
        if (std::isnan(p) || std::isnan(q))
            return std::isnan(p) && std::isnan(q);
        return p == q || (tolerance > 0.0 && std::isfinite(p) && std::isfinite(q) &&
                          std::fabs(p - q) <= tolerance * std::max(scale, 1e-300));
    };
    return part(a.real(), b.real()) && part(a.imag(), b.imag());
}

}  // namespace singleCurveTest
