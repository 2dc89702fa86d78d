// The operator functors of the expression language (namespace baseExpressionOperator): one
// type per operator with its real, complex and mixed forms, applied alike by the
// evaluator's value steps and by the operators on whole curves.
#pragma once

#include "base/core/qv_complex.h"
#include "wave_parser/numeric/basic_operators.h"

#include <cmath>

namespace baseExpressionOperator
{

using qv3::double_complex;

// The complex quotient a / b, scaled so that no intermediate term overflows where the
// quotient itself does not (Smith's method). A zero divisor divides each part of a by
// zero: infinities for non-zero parts, NaN for zero parts.
inline double_complex divideComplex(double ar, double ai, double br, double bi)
{
    if (br == 0.0 && bi == 0.0)
        return {ar / br, ai / br};
    if (std::fabs(br) >= std::fabs(bi)) {
        const double r = bi / br;
        const double d = br + bi * r;
        return {(ar + ai * r) / d, (ai - ar * r) / d};
    }
    const double r = br / bi;
    const double d = br * r + bi;
    return {(ar * r + ai) / d, (ai * r - ar) / d};
}

// Every binary functor offers op2 in four forms, the operands in operator order: real with
// real, complex with complex, complex with a real and a real with a complex (the mixed
// forms compute on the real operand directly). The forms know nothing of undefined values:
// their callers give NaN for an operand with a NaN part without calling them, or leave that
// to the real form where realFormKeepsNaN says it gives NaN for any NaN operand itself.

struct cOpPlus
{
    static constexpr bool realFormKeepsNaN = true;
    double op2(double a, double b) const { return a + b; }
    double_complex op2(const double_complex& a, const double_complex& b) const
    {
        return {a.real() + b.real(), a.imag() + b.imag()};
    }
    double_complex op2(const double_complex& c, double x) const { return {c.real() + x, c.imag()}; }
    double_complex op2(double x, const double_complex& c) const { return {x + c.real(), c.imag()}; }
};

struct cOpMinus
{
    static constexpr bool realFormKeepsNaN = true;
    double op2(double a, double b) const { return a - b; }
    double_complex op2(const double_complex& a, const double_complex& b) const
    {
        return {a.real() - b.real(), a.imag() - b.imag()};
    }
    double_complex op2(const double_complex& c, double x) const { return {c.real() - x, c.imag()}; }
    double_complex op2(double x, const double_complex& c) const
    {
        return {x - c.real(), -c.imag()};
    }
};

struct cOpMult
{
    static constexpr bool realFormKeepsNaN = true;
    double op2(double a, double b) const { return a * b; }
    double_complex op2(const double_complex& a, const double_complex& b) const
    {
        return {a.real() * b.real() - a.imag() * b.imag(),
                a.real() * b.imag() + a.imag() * b.real()};
    }
    double_complex op2(const double_complex& c, double x) const
    {
        return {c.real() * x, c.imag() * x};
    }
    double_complex op2(double x, const double_complex& c) const
    {
        return {x * c.real(), x * c.imag()};
    }
};

// The true quotient: a zero divisor gives signed infinities, and 0 / 0 NaN.
struct cOpDiv
{
    static constexpr bool realFormKeepsNaN = true;
    double op2(double a, double b) const { return a / b; }
    double_complex op2(const double_complex& a, const double_complex& b) const
    {
        return divideComplex(a.real(), a.imag(), b.real(), b.imag());
    }
    double_complex op2(const double_complex& c, double x) const
    {
        return {c.real() / x, c.imag() / x};
    }
    double_complex op2(double x, const double_complex& c) const
    {
        return divideComplex(x, 0.0, c.real(), c.imag());
    }
};

// Powers: the real power of the mathematics library (a negative base with a non-integer
// exponent gives NaN), the principal complex power as soon as an operand is complex.
struct cOppow
{
    double op2(double a, double b) const { return std::pow(a, b); }
    double_complex op2(const double_complex& a, const double_complex& b) const
    {
        double_complex z = a;
        qvBasicOperators::pow(z, b);
        return z;
    }
    double_complex op2(const double_complex& c, double x) const
    {
        return op2(c, double_complex(x, 0.0));
    }
    double_complex op2(double x, const double_complex& c) const
    {
        return op2(double_complex(x, 0.0), c);
    }
};

// pwr: as pow, except that the sign of a negative real base carries over to the real
// result: pwr(-8, 1/3) is -2 (-0 counts as not negative).
struct cOppwr
{
    double op2(double a, double b) const
    {
        const double magnitude = std::pow(std::fabs(a), b);
        return a < 0.0 ? -magnitude : magnitude;
    }
    double_complex op2(const double_complex& a, const double_complex& b) const
    {
        return cOppow().op2(a, b);
    }
    double_complex op2(const double_complex& c, double x) const { return cOppow().op2(c, x); }
    double_complex op2(double x, const double_complex& c) const { return cOppow().op2(x, c); }
};

// The partner of a functor for a curve on the right of the operator: the same operation
// with its operands exchanged, so that a curve path computing curve op number also gives
// number op curve.
template <class Op>
struct cOpSwapped
{
    double op2(double a, double b) const { return Op().op2(b, a); }
    double_complex op2(const double_complex& a, const double_complex& b) const
    {
        return Op().op2(b, a);
    }
    double_complex op2(const double_complex& c, double x) const { return Op().op2(x, c); }
    double_complex op2(double x, const double_complex& c) const { return Op().op2(c, x); }
};

using cOpMinusComm = cOpSwapped<cOpMinus>;
using cOpDivComm = cOpSwapped<cOpDiv>;
using cOppowComm = cOpSwapped<cOppow>;
using cOppwrComm = cOpSwapped<cOppwr>;

}  // namespace baseExpressionOperator
