// Value functors of the expression language's one-argument functions and prefix operators
// (namespace baseExpressionOperator): each gives op1(result, x) for a real x (double or
// float, the result a double) and a complex x (double_complex or float_complex, the result
// a double_complex). The scalar evaluator and the curve operations apply the same functors.
// Callers never pass an undefined (NaN) argument: they keep NaN themselves.
#pragma once

#include <cmath>
#include <limits>

#include "base/core/qv_complex.h"
#include "wave_parser/numeric/base_expression_operators.h"
#include "wave_parser/numeric/basic_operators.h"

namespace baseExpressionOperator
{

namespace unaryDetail
{

inline constexpr double pi = 3.141592653589793;
inline constexpr double halfPi = 1.5707963267948966;
inline constexpr double degreesToRadians = 0.017453292519943295;
inline constexpr double radiansToDegrees = 57.29577951308232;
// db of a magnitude below this is dbFloor.
inline constexpr double dbThreshold = 1e-300;
inline constexpr double dbFloor = -300.0;

inline double decibels(double magnitude)
{
    return magnitude < dbThreshold ? dbFloor : 20.0 * std::log10(magnitude);
}

// A function of qvBasicOperators that rewrites its argument in place, as a value.
template <void (*function)(qv3::double_complex&)>
qv3::double_complex applyInPlace(qv3::double_complex z)
{
    function(z);
    return z;
}

template <void (*function)(double&)>
double applyInPlace(double x)
{
    function(x);
    return x;
}

}  // namespace unaryDetail

// The forms of op1 every one-argument functor offers. Derived gives real(x) -> double and
// complex(z) -> double_complex; float arguments are widened exactly first, unless Derived
// gives realFloat(float) (a single-precision library function, its result widened). A real
// argument into a complex result is complex((x, 0)), unless Derived gives
// realToComplex(double), and for a float argument floatToComplex(float); a float complex
// argument is widened unless Derived gives complexFloat(float_complex).
template <typename Derived>
struct cOpUnaryForms
{
    void op1(double& result, const double& x) const { result = Derived::real(x); }
    void op1(double& result, const float& x) const
    {
        if constexpr (requires { Derived::realFloat(x); })
            result = Derived::realFloat(x);
        else
            result = Derived::real(x);
    }
    void op1(qv3::double_complex& result, const qv3::double_complex& z) const
    {
        result = Derived::complex(z);
    }
    void op1(qv3::double_complex& result, const qv3::float_complex& z) const
    {
        if constexpr (requires { Derived::complexFloat(z); })
            result = Derived::complexFloat(z);
        else
            result = Derived::complex(qv3::double_complex(z.real(), z.imag()));
    }
    void op1(qv3::double_complex& result, const double& x) const
    {
        if constexpr (requires { Derived::realToComplex(x); })
            result = Derived::realToComplex(x);
        else
            result = Derived::complex(qv3::double_complex(x, 0.0));
    }
    void op1(qv3::double_complex& result, const float& x) const
    {
        if constexpr (requires { Derived::floatToComplex(x); })
            result = Derived::floatToComplex(x);
        else
            op1(result, static_cast<double>(x));
    }
};

// ---- magnitudes and parts: a complex argument keeps the complex kind (imaginary part 0) ----

// |x|; the complex modulus without overflow or underflow of the squares (hypot).
struct cOpabs : cOpUnaryForms<cOpabs>
{
    // The real form gives NaN for NaN by itself: callers may skip their test.
    static constexpr bool realFormKeepsNaN = true;
    static double real(double x) { return std::fabs(x); }
    static qv3::double_complex complex(const qv3::double_complex& z)
    {
        return {std::hypot(z.real(), z.imag()), 0.0};
    }
};

struct cOpreal : cOpUnaryForms<cOpreal>
{
    static double real(double x) { return x; }
    static qv3::double_complex complex(const qv3::double_complex& z) { return {z.real(), 0.0}; }
};

struct cOpimag : cOpUnaryForms<cOpimag>
{
    static double real(double) { return 0.0; }
    static qv3::double_complex complex(const qv3::double_complex& z) { return {z.imag(), 0.0}; }
};

struct cOpconj : cOpUnaryForms<cOpconj>
{
    static double real(double x) { return x; }
    static qv3::double_complex complex(const qv3::double_complex& z)
    {
        return {z.real(), -z.imag()};
    }
};

// The angle in (-pi, pi]. A negative real (and any point of the negative real axis, an
// imaginary part of -0 included) gives +pi, the origin 0, the imaginary axis +-pi/2;
// elsewhere atan2, which stays finite for infinite parts.
struct cOpphase : cOpUnaryForms<cOpphase>
{
    static double real(double x) { return x < 0.0 ? unaryDetail::pi : 0.0; }
    static qv3::double_complex complex(const qv3::double_complex& z)
    {
        const double re = z.real();
        const double im = z.imag();
        double angle;
        if (im == 0.0)
            angle = re < 0.0 ? unaryDetail::pi : 0.0;
        else if (re == 0.0)
            angle = im > 0.0 ? unaryDetail::halfPi : -unaryDetail::halfPi;
        else
            angle = std::atan2(im, re);
        return {angle, 0.0};
    }
};

// 20 log10 of the magnitude, -300 below 1e-300 (db(0) is -300).
struct cOpdb : cOpUnaryForms<cOpdb>
{
    static double real(double x) { return unaryDetail::decibels(std::fabs(x)); }
    static qv3::double_complex complex(const qv3::double_complex& z)
    {
        return {unaryDetail::decibels(std::hypot(z.real(), z.imag())), 0.0};
    }
};

// ---- elementary functions: real forms never leave the reals (outside the domain NaN) ----

#define QV_UNARY_FUNCTOR(name, realForm, complexForm)                                              \
    struct name : cOpUnaryForms<name>                                                              \
    {                                                                                              \
        static double real(double x) { return realForm(x); }                                       \
        static qv3::double_complex complex(const qv3::double_complex& z)                           \
        {                                                                                          \
            return unaryDetail::applyInPlace<&complexForm>(z);                                     \
        }                                                                                          \
    };

// The same with a single-precision form for float arguments: the float library function,
// its result widened (a float curve gives what a float computation gives).
#define QV_UNARY_FUNCTOR_WITH_FLOAT(name, realForm, complexForm)                                   \
    struct name : cOpUnaryForms<name>                                                              \
    {                                                                                              \
        static double real(double x) { return realForm(x); }                                       \
        static double realFloat(float x) { return realForm(x); }                                   \
        static qv3::double_complex complex(const qv3::double_complex& z)                           \
        {                                                                                          \
            return unaryDetail::applyInPlace<&complexForm>(z);                                     \
        }                                                                                          \
    };

QV_UNARY_FUNCTOR(cOpexp, std::exp, qvBasicOperators::exp)
QV_UNARY_FUNCTOR(cOplognat, std::log, qvBasicOperators::log)
QV_UNARY_FUNCTOR_WITH_FLOAT(cOplog10, std::log10, qvBasicOperators::log10)
QV_UNARY_FUNCTOR(cOpsqrt, std::sqrt, qvBasicOperators::sqrt)
QV_UNARY_FUNCTOR_WITH_FLOAT(cOpsin, std::sin, qvBasicOperators::sin)
QV_UNARY_FUNCTOR_WITH_FLOAT(cOpcos, std::cos, qvBasicOperators::cos)
QV_UNARY_FUNCTOR_WITH_FLOAT(cOptan, std::tan, qvBasicOperators::tan)
QV_UNARY_FUNCTOR_WITH_FLOAT(cOpsinh, std::sinh, qvBasicOperators::sinh)
QV_UNARY_FUNCTOR_WITH_FLOAT(cOpcosh, std::cosh, qvBasicOperators::cosh)
QV_UNARY_FUNCTOR_WITH_FLOAT(cOptanh, std::tanh, qvBasicOperators::tanh)
QV_UNARY_FUNCTOR_WITH_FLOAT(cOpasin, std::asin, qvBasicOperators::asin)
QV_UNARY_FUNCTOR_WITH_FLOAT(cOpacos, std::acos, qvBasicOperators::acos)
QV_UNARY_FUNCTOR_WITH_FLOAT(cOpatan, std::atan, qvBasicOperators::atan)
QV_UNARY_FUNCTOR(cOpasinh, (unaryDetail::applyInPlace<&qvBasicOperators::asinh>),
                 qvBasicOperators::asinh)
QV_UNARY_FUNCTOR(cOpacosh, (unaryDetail::applyInPlace<&qvBasicOperators::acosh>),
                 qvBasicOperators::acosh)
QV_UNARY_FUNCTOR(cOpatanh, (unaryDetail::applyInPlace<&qvBasicOperators::atanh>),
                 qvBasicOperators::atanh)

#undef QV_UNARY_FUNCTOR
#undef QV_UNARY_FUNCTOR_WITH_FLOAT

// ---- prefix operators ----

// Logical not under the validity rule of ==, !=, && and ||: an infinite or subnormal part
// gives +infinity (both parts); otherwise 1 for zero (of either sign), else 0.
struct cOpnot : cOpUnaryForms<cOpnot>
{
    static double real(double x)
    {
        if (!detail::isZeroOrNormal(x))
            return std::numeric_limits<double>::infinity();
        return x == 0.0 ? 1.0 : 0.0;
    }
    static qv3::double_complex complex(const qv3::double_complex& z)
    {
        if (!detail::isValidOperand(z))
            return detail::infiniteComplex();
        return {z.real() == 0.0 && z.imag() == 0.0 ? 1.0 : 0.0, 0.0};
    }
    // A float into a complex result is classified in single precision (1e-40f is
    // subnormal there); into a real result it is widened first.
    static qv3::double_complex floatToComplex(float x)
    {
        if (!detail::isZeroOrNormal(x))
            return detail::infiniteComplex();
        return {x == 0.0f ? 1.0 : 0.0, 0.0};
    }
    static qv3::double_complex complexFloat(const qv3::float_complex& z)
    {
        if (!detail::isValidOperand(z))
            return detail::infiniteComplex();
        return {z.real() == 0.0f && z.imag() == 0.0f ? 1.0 : 0.0, 0.0};
    }
};

// -x (0 gives -0).
struct cOpneg : cOpUnaryForms<cOpneg>
{
    static constexpr bool realFormKeepsNaN = true;
    static double real(double x) { return -x; }
    static qv3::double_complex complex(const qv3::double_complex& z)
    {
        return {-z.real(), -z.imag()};
    }
    static qv3::double_complex realToComplex(double x) { return {-x, 0.0}; }
};

// Undefined values made NaN: an infinite or subnormal value (a complex one when either part
// is) becomes NaN (in both parts); zeros and normal numbers stay.
struct cOpunifyUndefined : cOpUnaryForms<cOpunifyUndefined>
{
    static double real(double x)
    {
        return detail::isZeroOrNormal(x) ? x : std::numeric_limits<double>::quiet_NaN();
    }
    static qv3::double_complex complex(const qv3::double_complex& z)
    {
        if (detail::isValidOperand(z))
            return z;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
};

// ---- signs: a complex argument gives (+infinity, +infinity) ----

// One argument: -1 for x < 0, else +1 (0 and -0 give +1). Two arguments (op2, from
// cOpsignTwoArguments): |a| with the sign of b.
struct cOpsign : cOpsignTwoArguments, cOpUnaryForms<cOpsign>
{
    using cOpUnaryForms<cOpsign>::op1;
    static double real(double x) { return x < 0.0 ? -1.0 : 1.0; }
    static qv3::double_complex complex(const qv3::double_complex&)
    {
        return detail::infiniteComplex();
    }
};

// -1, 0 or +1.
struct cOpsgn : cOpUnaryForms<cOpsgn>
{
    static double real(double x) { return x < 0.0 ? -1.0 : (x > 0.0 ? 1.0 : 0.0); }
    static qv3::double_complex complex(const qv3::double_complex&)
    {
        return detail::infiniteComplex();
    }
};

// ---- rounding over the whole range of doubles, each part of a complex value alone ----

#define QV_ROUNDING_FUNCTOR(name, function)                                                        \
    struct name : cOpUnaryForms<name>                                                              \
    {                                                                                              \
        static constexpr bool realFormKeepsNaN = true;                                             \
        static double real(double x) { return function(x); }                                       \
        static qv3::double_complex complex(const qv3::double_complex& z)                           \
        {                                                                                          \
            return {function(z.real()), function(z.imag())};                                       \
        }                                                                                          \
    };

QV_ROUNDING_FUNCTOR(cOpceil, std::ceil)
QV_ROUNDING_FUNCTOR(cOpfloor, std::floor)
// Halves away from zero, without an inexact x + 0.5 (0.49999999999999994 gives 0): the
// library's round bit for bit, without branches, so a loop over it vectorizes. Below 2^52,
// adding and taking away 2^52 rounds the magnitude to the nearest integer (halves to even),
// exactly; a half left below that integer is raised. From 2^52 on (and for infinities and
// NaN) the shift is 0 and the value passes unchanged. The sign is put back last (-0.3
// gives -0). The quiet comparison keeps NaN from making the select a branch.
inline double roundHalfAway(double x)
{
    constexpr double twoTo52 = 4503599627370496.0;
    const double magnitude = std::fabs(x);
    const double shift = std::isless(magnitude, twoTo52) ? twoTo52 : 0.0;
    const double nearest = (magnitude + shift) - shift;
    const double raise = magnitude - nearest == 0.5 ? 1.0 : 0.0;
    return std::copysign(nearest + raise, x);
}
QV_ROUNDING_FUNCTOR(cOpround, roundHalfAway)
QV_ROUNDING_FUNCTOR(cOptrunc, std::trunc)

#undef QV_ROUNDING_FUNCTOR

// ---- degrees ----

// F of an argument in degrees: the argument (each part) times pi/180, rounded to a double.
template <typename F>
struct cOpToPhase : cOpUnaryForms<cOpToPhase<F>>
{
    static double real(double x) { return F::real(x * unaryDetail::degreesToRadians); }
    static qv3::double_complex complex(const qv3::double_complex& z)
    {
        return F::complex(
            {z.real() * unaryDetail::degreesToRadians, z.imag() * unaryDetail::degreesToRadians});
    }
};

// F's result in degrees: each part times 180/pi.
template <typename F>
struct cOpToDegree : cOpUnaryForms<cOpToDegree<F>>
{
    static double real(double x) { return F::real(x) * unaryDetail::radiansToDegrees; }
    // F's single-precision form where it has one (asin, acos, atan).
    static double realFloat(float x)
    {
        if constexpr (requires { F::realFloat(x); })
            return F::realFloat(x) * unaryDetail::radiansToDegrees;
        else
            return real(x);
    }
    static qv3::double_complex complex(const qv3::double_complex& z)
    {
        const qv3::double_complex r = F::complex(z);
        return {r.real() * unaryDetail::radiansToDegrees, r.imag() * unaryDetail::radiansToDegrees};
    }
};

}  // namespace baseExpressionOperator
