// Value functors of the expression language's table functions (namespace
// baseExpressionOperator): polynomials, piecewise polynomials, the polynomial through a set
// of points (Neville's scheme) and the natural cubic spline, each over a table of doubles
// held by an elaborated expression node, and the comparisons of the n-ary max and min.
// The scalar evaluator applies them to numbers and vectors, the curve operations to every
// value of a curve.
//
// Tables (counts and positions are whole numbers stored as doubles, read by truncation;
// complex numbers take two entries, real part first):
//   polynomial: the coefficients, highest power first;
//   piecewise: m, the positions p0 .. pm, at each pj the interval's start abscissa and its
//     coefficients (highest power first, in the absolute abscissa), at pm the end abscissa;
//   points: n - 1, the n increasing abscissas, the n ordinates;
//   spline: the points, then the natural spline's n second derivatives.
// A functor holds a pointer to its table, which must outlive it and stay unchanged while it
// is used; checkTable tells whether a table has the layout (a tree handed to the evaluator
// may hold anything), and op1 may only run on one that has. Callers never pass an undefined
// (NaN) argument.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <vector>

#include "base/core/qv_complex.h"

namespace baseExpressionOperator
{

namespace tableDetail
{

inline constexpr double undefined = std::numeric_limits<double>::quiet_NaN();

inline qv3::double_complex undefinedComplex()
{
    return {undefined, undefined};
}

// A stored count or position: a whole number in [0, limit).
inline bool checkIndex(double stored, std::size_t limit)
{
    return stored >= 0.0 && stored < static_cast<double>(limit) && stored == std::trunc(stored);
}

inline std::size_t readIndex(double stored)
{
    return static_cast<std::size_t>(stored);
}

inline qv3::double_complex pairAt(const double* values, std::size_t i)
{
    return {values[2 * i], values[2 * i + 1]};
}

// Horner's scheme over count coefficients (pairs when complex), highest power first.
template <bool complexCoefficients, class X>
auto horner(const double* c, std::size_t count, const X& x)
{
    if constexpr (complexCoefficients) {
        qv3::double_complex r = count == 0 ? qv3::double_complex() : pairAt(c, 0);
        for (std::size_t i = 1; i < count; ++i)
            r = r * x + pairAt(c, i);
        return r;
    } else {
        X r = count == 0 ? X(0.0) : X(c[0]);
        for (std::size_t i = 1; i < count; ++i)
            r = r * x + c[i];
        return r;
    }
}

// A piecewise table: m >= 1 intervals whose positions rise inside the table, each record
// holding its boundary and (for a complex table) whole pairs.
inline bool checkPiecewiseTable(const std::vector<double>& t, bool complex)
{
    if (t.empty() || !checkIndex(t[0], t.size()) || t[0] < 1.0)
        return false;
    const std::size_t m = readIndex(t[0]);
    if (t.size() < m + 3)
        return false;
    std::size_t previous = m + 1;
    for (std::size_t j = 0; j <= m; ++j) {
        if (!checkIndex(t[j + 1], t.size()))
            return false;
        const std::size_t p = readIndex(t[j + 1]);
        if (p <= previous)
            return false;
        if (j > 0 && complex && (p - previous - 1) % 2 != 0)
            return false;
        previous = p;
    }
    return true;
}

// A point table of n >= 1 points (spline: n >= 2 and the second derivatives).
inline bool checkPointTable(const std::vector<double>& t, bool complex, bool spline)
{
    if (t.empty() || !checkIndex(t[0], t.size()))
        return false;
    const std::size_t n = readIndex(t[0]) + 1;
    if (spline && n < 2)
        return false;
    const std::size_t perPoint = complex ? 2 : 1;
    return t.size() >= 1 + n + (spline ? 2 : 1) * n * perPoint;
}

// The interval [x(k), x(k+1)] of a spline over n points holding u; npos when u lies
// outside and extrapolation is off. A point on an inner abscissa belongs to the lower one.
// Ascending abscissas are searched by bisection (the same interval as the scan from the
// first one), others scanned.
inline std::size_t splineInterval(const double* x, std::size_t n, double u, bool extrapolate,
                                  bool ascending)
{
    if (u < x[0])
        return extrapolate ? 0 : std::size_t(-1);
    if (ascending) {
        // The first k with u <= x(k + 1).
        const double* above = std::lower_bound(x + 1, x + n, u);
        if (above != x + n)
            return static_cast<std::size_t>(above - x) - 1;
    } else {
        for (std::size_t k = 0; k + 1 < n; ++k)
            if (u <= x[k + 1])
                return k;
    }
    return extrapolate ? n - 2 : std::size_t(-1);
}

// The natural spline's value in interval k at t (real or complex), ordinates y and second
// derivatives y2 read through yAt(i) and y2At(i).
template <class Y, class X, class GetY, class GetY2>
Y splineValue(const double* x, std::size_t k, const X& t, const GetY& yAt, const GetY2& y2At)
{
    const double h = x[k + 1] - x[k];
    const X a = (x[k + 1] - t) / h;
    const X b = (t - x[k]) / h;
    return a * yAt(k) + b * yAt(k + 1) +
           ((a * a * a - a) * y2At(k) + (b * b * b - b) * y2At(k + 1)) * (h * h / 6.0);
}

// Distance of an abscissa to the argument.
inline double distance(double xi, double t)
{
    return std::fabs(xi - t);
}
inline double distance(double xi, const qv3::double_complex& t)
{
    return std::hypot(xi - t.real(), t.imag());
}

// Neville's scheme over the n points (ordinates of type Y through yAt(i)) at t: the value of
// the polynomial of degree n - 1 through them. Two work arrays of n values.
template <class Y, class X, class Get>
Y nevilleValue(const double* x, std::size_t n, const X& t, const Get& yAt)
{
    constexpr std::size_t onStack = 32;
    Y stackC[onStack];
    Y stackD[onStack];
    std::vector<Y> heapC;
    std::vector<Y> heapD;
    Y* c = stackC;
    Y* d = stackD;
    if (n > onStack) {
        heapC.resize(n);
        heapD.resize(n);
        c = heapC.data();
        d = heapD.data();
    }
    std::size_t nearest = 0;
    double best = distance(x[0], t) + 1000.0;
    for (std::size_t i = 0; i < n; ++i) {
        c[i] = d[i] = yAt(i);
        const double di = distance(x[i], t);
        if (di < best) {
            best = di;
            nearest = i;
        }
    }
    Y result = yAt(nearest);
    // ns = nearest - 1 may be -1: kept as a signed count.
    long ns = static_cast<long>(nearest) - 1;
    for (std::size_t m = 1; m < n; ++m) {
        for (std::size_t i = 0; i + m < n; ++i) {
            const X ho = x[i] - t;
            const X hp = x[i + m] - t;
            const Y w = c[i + 1] - d[i];
            const double gap = x[i] - x[i + m];
            // Two equal abscissas give no correction instead of a division by zero.
            const Y den = gap == 0.0 ? Y(0.0) : Y(w / gap);
            d[i] = hp * den;
            c[i] = ho * den;
        }
        const long rest = static_cast<long>(n - m);
        if (2 * (ns + 1) < rest) {
            result += c[ns + 1];
        } else {
            result += d[ns];
            --ns;
        }
    }
    return result;
}

}  // namespace tableDetail

// ---- polynomials: coefficients, highest power first ----

// Real coefficients: real arguments give reals, complex arguments complex values.
struct cOprealpoly
{
    explicit cOprealpoly(const std::vector<double>& table) : valueTable(&table) {}
    static bool checkTable(const std::vector<double>& table) { return !table.empty(); }

    template <class X>
    X evaluate(const X& x) const
    {
        return tableDetail::horner<false>(valueTable->data(), valueTable->size(), x);
    }
    void op1(double& result, const double& x) const { result = evaluate(x); }
    void op1(double& result, const float& x) const { result = evaluate(double(x)); }
    void op1(qv3::double_complex& result, const qv3::double_complex& z) const
    {
        result = evaluate(z);
    }
    void op1(qv3::double_complex& result, const qv3::float_complex& z) const
    {
        result = evaluate(qv3::double_complex(z.real(), z.imag()));
    }
    // A real argument into a complex result: (p(x), 0).
    void op1(qv3::double_complex& result, const double& x) const { result = {evaluate(x), 0.0}; }
    void op1(qv3::double_complex& result, const float& x) const
    {
        result = {evaluate(double(x)), 0.0};
    }

    const std::vector<double>* valueTable;
};

// The complex forms every complex table offers, from its complex evaluate(X): a real
// argument is a complex one with imaginary part 0; a real result keeps the real part.
template <class Derived>
struct cOpComplexTableForms
{
    // Values of a real argument are complex too: a caller gives these functors a complex
    // result (checkGivesComplexValues).
    static constexpr bool givesComplexValues = true;
    void op1(qv3::double_complex& result, const qv3::double_complex& z) const
    {
        result = self().evaluate(z);
    }
    void op1(qv3::double_complex& result, const qv3::float_complex& z) const
    {
        result = self().evaluate(qv3::double_complex(z.real(), z.imag()));
    }
    void op1(qv3::double_complex& result, const double& x) const
    {
        result = self().evaluate(qv3::double_complex(x, 0.0));
    }
    void op1(qv3::double_complex& result, const float& x) const
    {
        result = self().evaluate(qv3::double_complex(x, 0.0));
    }
    void op1(double& result, const double& x) const
    {
        result = self().evaluate(qv3::double_complex(x, 0.0)).real();
    }
    void op1(double& result, const float& x) const
    {
        result = self().evaluate(qv3::double_complex(x, 0.0)).real();
    }

private:
    const Derived& self() const { return static_cast<const Derived&>(*this); }
};

// Complex coefficients (pairs).
struct cOpcomplexpoly : cOpComplexTableForms<cOpcomplexpoly>
{
    explicit cOpcomplexpoly(const std::vector<double>& table) : valueTable(&table) {}
    static bool checkTable(const std::vector<double>& table)
    {
        return table.size() >= 2 && table.size() % 2 == 0;
    }

    qv3::double_complex evaluate(const qv3::double_complex& z) const
    {
        return tableDetail::horner<true>(valueTable->data(), valueTable->size() / 2, z);
    }

    const std::vector<double>* valueTable;
};

// ---- piecewise polynomials ----

// The interval's polynomial at x, chosen by the real part u of x: NaN below the first and
// above the last boundary, the first interval at the first boundary, otherwise the first
// interval k with u <= b(k) (a point on an inner boundary belongs to the lower interval).
// An interval without coefficients is 0.
template <bool complexTable>
struct cOpPiecewiseTable
{
    explicit cOpPiecewiseTable(const std::vector<double>& table)
        : valueTable(&table), ascending(checkAscending(table))
    {}
    static bool checkTable(const std::vector<double>& table)
    {
        return tableDetail::checkPiecewiseTable(table, complexTable);
    }
    // Whether a valid table's boundaries ascend (then bisected instead of scanned).
    static bool checkAscending(const std::vector<double>& table)
    {
        if (!checkTable(table))
            return false;
        const std::size_t m = tableDetail::readIndex(table[0]);
        for (std::size_t j = 1; j <= m; ++j)
            if (!(table[tableDetail::readIndex(table[j])] <=
                  table[tableDetail::readIndex(table[j + 1])]))
                return false;
        return true;
    }

    // Start position of the coefficients and their count of interval k (1 .. m) holding u;
    // false outside.
    bool findInterval(double u, std::size_t& first, std::size_t& count) const
    {
        const double* t = valueTable->data();
        const std::size_t m = tableDetail::readIndex(t[0]);
        const auto position = [t](std::size_t j) { return tableDetail::readIndex(t[j + 1]); };
        if (!(u >= t[position(0)]))
            return false;
        std::size_t k = 1;
        if (u != t[position(0)]) {
            if (ascending) {
                // The first k in 1 .. m with u <= b(k).
                std::size_t low = 1;
                std::size_t high = m + 1;
                while (low < high) {
                    const std::size_t middle = low + (high - low) / 2;
                    if (u <= t[position(middle)])
                        high = middle;
                    else
                        low = middle + 1;
                }
                k = low;
            } else {
                while (k <= m && !(u <= t[position(k)]))
                    ++k;
            }
            if (k > m)
                return false;
        }
        first = position(k - 1) + 1;
        count = position(k) - first;
        if (complexTable)
            count /= 2;
        return true;
    }

    template <class X>
    auto evaluate(const X& x) const
    {
        using R = std::conditional_t<complexTable, qv3::double_complex, X>;
        double u;
        if constexpr (std::is_same_v<X, double>)
            u = x;
        else
            u = x.real();
        std::size_t first = 0;
        std::size_t count = 0;
        if (!findInterval(u, first, count)) {
            if constexpr (std::is_same_v<R, double>)
                return R(tableDetail::undefined);
            else
                return tableDetail::undefinedComplex();
        }
        return R(tableDetail::horner<complexTable>(valueTable->data() + first, count, x));
    }

    const std::vector<double>* valueTable;
    bool ascending;
};

struct cOprealpiecewisepoly : cOpPiecewiseTable<false>
{
    using cOpPiecewiseTable<false>::cOpPiecewiseTable;
    void op1(double& result, const double& x) const { result = evaluate(x); }
    void op1(double& result, const float& x) const { result = evaluate(double(x)); }
    void op1(qv3::double_complex& result, const qv3::double_complex& z) const
    {
        result = evaluate(z);
    }
    void op1(qv3::double_complex& result, const qv3::float_complex& z) const
    {
        result = evaluate(qv3::double_complex(z.real(), z.imag()));
    }
    void op1(qv3::double_complex& result, const double& x) const { result = {evaluate(x), 0.0}; }
    void op1(qv3::double_complex& result, const float& x) const
    {
        result = {evaluate(double(x)), 0.0};
    }
};

struct cOpcomplexpiecewisepoly : cOpPiecewiseTable<true>,
                                 cOpComplexTableForms<cOpcomplexpiecewisepoly>
{
    using cOpPiecewiseTable<true>::cOpPiecewiseTable;
    using cOpComplexTableForms<cOpcomplexpiecewisepoly>::op1;
    using cOpPiecewiseTable<true>::evaluate;
};

// ---- the polynomial through all points and the natural cubic spline ----

// Common part of the four interpolating functors: the table and whether arguments outside
// [x(0), x(n-1)] (by their real part) are extrapolated rather than NaN.
template <bool complexTable, bool spline>
struct cOpInterpolationTable
{
    cOpInterpolationTable(const std::vector<double>& table, bool extrapolate)
        : valueTable(&table), allowExtrapolation(extrapolate), ascending(checkAscending(table))
    {}
    static bool checkTable(const std::vector<double>& table)
    {
        return tableDetail::checkPointTable(table, complexTable, spline);
    }
    // Whether a valid table's abscissas ascend (then bisected instead of scanned).
    static bool checkAscending(const std::vector<double>& table)
    {
        if (!checkTable(table))
            return false;
        const double* x = table.data() + 1;
        const std::size_t n = tableDetail::readIndex(table[0]) + 1;
        for (std::size_t i = 1; i < n; ++i)
            if (!(x[i - 1] <= x[i]))
                return false;
        return true;
    }

    std::size_t points() const { return tableDetail::readIndex((*valueTable)[0]) + 1; }
    const double* abscissas() const { return valueTable->data() + 1; }
    // Ordinates, then (spline) second derivatives.
    const double* ordinates() const { return valueTable->data() + 1 + points(); }
    const double* secondDerivatives() const
    {
        return ordinates() + points() * (complexTable ? 2 : 1);
    }
    bool checkOutside(double u) const
    {
        return !allowExtrapolation && (u < abscissas()[0] || u > abscissas()[points() - 1]);
    }

    // The value at x of the polynomial or spline, with ordinates of type Y.
    template <class Y, class X>
    Y interpolate(const X& x) const
    {
        const std::size_t n = points();
        const double* xs = abscissas();
        const double* y = ordinates();
        const double* y2 = secondDerivatives();
        const auto yAt = [y](std::size_t i) {
            if constexpr (complexTable)
                return tableDetail::pairAt(y, i);
            else
                return y[i];
        };
        if constexpr (spline) {
            double u;
            if constexpr (std::is_same_v<X, double>)
                u = x;
            else
                u = x.real();
            const std::size_t k =
                tableDetail::splineInterval(xs, n, u, allowExtrapolation, ascending);
            if (k == std::size_t(-1)) {
                if constexpr (std::is_same_v<Y, double>)
                    return tableDetail::undefined;
                else
                    return tableDetail::undefinedComplex();
            }
            const auto y2At = [y2](std::size_t i) {
                if constexpr (complexTable)
                    return tableDetail::pairAt(y2, i);
                else
                    return y2[i];
            };
            return Y(tableDetail::splineValue<Y>(xs, k, x, yAt, y2At));
        } else {
            using V = decltype(yAt(0));
            return Y(tableDetail::nevilleValue<V>(xs, n, x, yAt));
        }
    }

    const std::vector<double>* valueTable;
    bool allowExtrapolation;
    bool ascending;
};

// Real ordinates. The spline evaluates a complex argument in complex arithmetic; the
// polynomial uses its real part alone and gives imaginary part 0.
template <bool spline>
struct cOpRealInterpolation : cOpInterpolationTable<false, spline>
{
    using base = cOpInterpolationTable<false, spline>;
    using base::base;

    double real(double x) const
    {
        if (base::checkOutside(x))
            return tableDetail::undefined;
        return base::template interpolate<double>(x);
    }
    qv3::double_complex complex(const qv3::double_complex& z) const
    {
        if (base::checkOutside(z.real()))
            return tableDetail::undefinedComplex();
        if constexpr (spline)
            return base::template interpolate<qv3::double_complex>(z);
        else
            return {base::template interpolate<double>(z.real()), 0.0};
    }
    // The spline of a float argument in single precision: the bracketing abscissas meet
    // the value as floats, and the weights, the four products with table entries and the
    // curvature term are stored as floats (the interval width stays double); their sum is
    // the double result.
    double realFloat(float v) const
    {
        if (base::checkOutside(v))
            return tableDetail::undefined;
        const double* xs = base::abscissas();
        const double* y = base::ordinates();
        const double* y2 = base::secondDerivatives();
        const std::size_t k = tableDetail::splineInterval(
            xs, base::points(), v, base::allowExtrapolation, base::ascending);
        const double h = xs[k + 1] - xs[k];
        const auto a = static_cast<float>((static_cast<float>(xs[k + 1]) - v) / h);
        const auto b = static_cast<float>((v - static_cast<float>(xs[k])) / h);
        const auto left = static_cast<float>(a * y[k]);
        const auto right = static_cast<float>(b * y[k + 1]);
        const auto leftCurvature = static_cast<float>((a * a * a - a) * y2[k]);
        const auto rightCurvature = static_cast<float>((b * b * b - b) * y2[k + 1]);
        const auto curvature =
            static_cast<float>((static_cast<double>(leftCurvature) + rightCurvature) * h * h / 6.0);
        return static_cast<double>(left) + right + curvature;
    }

    void op1(double& result, const double& x) const { result = real(x); }
    void op1(double& result, const float& x) const
    {
        if constexpr (spline)
            result = realFloat(x);
        else
            result = real(x);
    }
    void op1(qv3::double_complex& result, const qv3::double_complex& z) const
    {
        result = complex(z);
    }
    void op1(qv3::double_complex& result, const qv3::float_complex& z) const
    {
        result = complex(qv3::double_complex(z.real(), z.imag()));
    }
    // A real argument into a complex result: (value, 0).
    void op1(qv3::double_complex& result, const double& x) const { result = {real(x), 0.0}; }
    void op1(qv3::double_complex& result, const float& x) const { result = {real(x), 0.0}; }
};

struct cOprealpolyinterpol : cOpRealInterpolation<false>
{
    using cOpRealInterpolation<false>::cOpRealInterpolation;
};
struct cOprealsplineinterpol : cOpRealInterpolation<true>
{
    using cOpRealInterpolation<true>::cOpRealInterpolation;
};

// Complex ordinates (pairs), evaluated in complex arithmetic at the argument (the abscissas
// stay real); the real-result forms give the real part.
template <bool spline, class Derived>
struct cOpComplexInterpolation : cOpInterpolationTable<true, spline>, cOpComplexTableForms<Derived>
{
    using base = cOpInterpolationTable<true, spline>;
    using base::base;
    using cOpComplexTableForms<Derived>::op1;

    qv3::double_complex evaluate(const qv3::double_complex& z) const
    {
        if (base::checkOutside(z.real()))
            return tableDetail::undefinedComplex();
        // A real argument keeps the abscissa differences real (cheaper, same value).
        if (z.imag() == 0.0)
            return base::template interpolate<qv3::double_complex>(z.real());
        return base::template interpolate<qv3::double_complex>(z);
    }
};

struct cOpcomplexpolyinterpol : cOpComplexInterpolation<false, cOpcomplexpolyinterpol>
{
    using cOpComplexInterpolation<false, cOpcomplexpolyinterpol>::cOpComplexInterpolation;
};
struct cOpcomplexsplineinterpol : cOpComplexInterpolation<true, cOpcomplexsplineinterpol>
{
    using cOpComplexInterpolation<true, cOpcomplexsplineinterpol>::cOpComplexInterpolation;
};

// Whether Op's values are complex for a real argument too (the complex tables), so that
// its result needs complex storage.
template <typename Op>
constexpr bool checkGivesComplexValues()
{
    if constexpr (requires { Op::givesComplexValues; })
        return Op::givesComplexValues;
    else
        return false;
}

// ---- n-ary max and min: whether a candidate replaces the current result ----

struct cOpmax
{
    static bool checkReplaces(double candidate, double current) { return candidate > current; }
};
struct cOpmin
{
    static bool checkReplaces(double candidate, double current) { return candidate < current; }
};

}  // namespace baseExpressionOperator
