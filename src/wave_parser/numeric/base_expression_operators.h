// Value functors of the expression language's two-operand operators (namespace
// baseExpressionOperator): each gives its element operation op2(result, a, b) for real and
// complex operands in single or double precision, and the value forms op2(a, b) on double
// and double_complex values. The scalar evaluator and the curve operations apply the same
// functors, so a curve point is computed exactly as a number.
#pragma once

#include <cmath>
#include <complex>
#include <limits>
#include <type_traits>

#include "base/core/qv_complex.h"
#include "wave_parser/numeric/basic_operators.h"

namespace baseExpressionOperator
{

namespace detail
{

template <typename T>
inline constexpr bool isComplex =
    std::is_same_v<T, qv3::float_complex> || std::is_same_v<T, qv3::double_complex>;

template <typename T>
inline constexpr bool isOperand =
    std::is_same_v<T, float> || std::is_same_v<T, double> || isComplex<T>;

inline qv3::double_complex widen(const qv3::double_complex& value)
{
    return value;
}
inline qv3::double_complex widen(const qv3::float_complex& value)
{
    return {value.real(), value.imag()};
}

// Zero or a normal number in the operand's own precision (a float 1e-40 is subnormal).
template <typename T>
bool isZeroOrNormal(T value)
{
    const int kind = std::fpclassify(value);
    return kind == FP_ZERO || kind == FP_NORMAL;
}

template <typename T>
bool isValidOperand(const T& value)
{
    if constexpr (isComplex<T>)
        return isZeroOrNormal(value.real()) && isZeroOrNormal(value.imag());
    else
        return isZeroOrNormal(value);
}

inline qv3::double_complex infiniteComplex()
{
    const double infinity = std::numeric_limits<double>::infinity();
    return {infinity, infinity};
}

}  // namespace detail

// The complex quotient (ar, ai) / (br, bi), scaled so that no intermediate term overflows
// where the quotient itself does not (Smith's method): (1e200, 1e200) / (1e200, 1e200) is
// (1, 0). A zero divisor divides each part by zero: infinities for non-zero parts, NaN for
// zero parts, so 0 / 0 is (NaN, NaN).
inline qv3::double_complex divideComplex(double ar, double ai, double br, double bi)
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

namespace detail
{

inline qv3::double_complex power(qv3::double_complex base, const qv3::double_complex& exponent)
{
    qvBasicOperators::pow(base, exponent);
    return base;
}

// Signed power: the sign of a negative base carried to pow(|base|, exponent); -0 counts as
// not negative.
inline double signedPower(double base, double exponent)
{
    return base < 0.0 ? -std::pow(-base, exponent) : std::pow(std::fabs(base), exponent);
}

}  // namespace detail

// The number the single-curve forms combine with every curve value; the evaluator fills
// realOperand = r and complexOperand = (r, 0) for a real number r, only complexOperand for
// a complex one. Element operations of two operands never read them.
struct cOpTwoOperands
{
    double realOperand = 0.0;
    qv3::double_complex complexOperand{0.0, 0.0};
};

// The forms of op2 every functor offers. The element operation op2(result, a, b) of the
// curve kernels takes float, double and complex operands of either precision and writes a
// double for two real operands, a double_complex otherwise; the result may be one of the
// operands (they are read before it is written). The value forms op2(a, b) of the scalar
// evaluator take double and double_complex values and return the same result. Rule (one of
// the bases below) gives the operation as apply(result, a, b).
template <typename Rule>
struct cOpForms : cOpTwoOperands
{
    template <typename R, typename A, typename B>
    void op2(R& result, const A& a, const B& b) const
    {
        static_assert(detail::isOperand<A> && detail::isOperand<B>, "float, double or complex");
        static_assert(
            std::is_same_v<R, std::conditional_t<detail::isComplex<A> || detail::isComplex<B>,
                                                 qv3::double_complex, double>>,
            "a double from real operands, a double_complex from a complex one");
        Rule::apply(result, a, b);
    }
    double op2(double a, double b) const
    {
        double result;
        Rule::apply(result, a, b);
        return result;
    }
    qv3::double_complex op2(const qv3::double_complex& a, const qv3::double_complex& b) const
    {
        return complexValue(a, b);
    }
    qv3::double_complex op2(const qv3::double_complex& a, double b) const
    {
        return complexValue(a, b);
    }
    qv3::double_complex op2(double a, const qv3::double_complex& b) const
    {
        return complexValue(a, b);
    }

private:
    template <typename A, typename B>
    static qv3::double_complex complexValue(const A& a, const B& b)
    {
        qv3::double_complex result;
        Rule::apply(result, a, b);
        return result;
    }
};

// A functor whose operation is defined on double and double_complex values: single-
// precision operands are widened exactly first. Derived gives real(a, b),
// complexComplex(a, b), complexReal(a, b) and realComplex(a, b), and may give
// realFloat(a, b) for two float operands.
template <typename Derived>
struct cOpWidening : cOpForms<cOpWidening<Derived>>
{
    template <typename R, typename A, typename B>
    static void apply(R& result, const A& a, const B& b)
    {
        if constexpr (std::is_same_v<A, float> && std::is_same_v<B, float> &&
                      requires { Derived::realFloat(a, b); })
            result = Derived::realFloat(a, b);
        else if constexpr (!detail::isComplex<A> && !detail::isComplex<B>)
            result = Derived::real(static_cast<double>(a), static_cast<double>(b));
        else if constexpr (detail::isComplex<A> && detail::isComplex<B>)
            result = Derived::complexComplex(detail::widen(a), detail::widen(b));
        else if constexpr (detail::isComplex<A>)
            result = Derived::complexReal(detail::widen(a), static_cast<double>(b));
        else
            result = Derived::realComplex(static_cast<double>(a), detail::widen(b));
    }
};

// The comparisons and the sign transfer: a real result from real operands, and
// (+infinity, +infinity) as soon as either operand is complex. Derived gives real(a, b).
template <typename Derived>
struct cOpRealOnly : cOpForms<cOpRealOnly<Derived>>
{
    template <typename R, typename A, typename B>
    static void apply(R& result, const A& a, const B& b)
    {
        if constexpr (!detail::isComplex<A> && !detail::isComplex<B>)
            result = Derived::real(static_cast<double>(a), static_cast<double>(b));
        else
            result = detail::infiniteComplex();
    }
};

// ==, !=, && and ||: every part of both operands must be zero or normal in its own
// precision, else +infinity (both parts for a complex result). Derived gives
// real(a, b) -> bool and complex(a, b) -> bool on widened values (a real operand x taking
// part as (x, 0)); true gives 1 (or (1, 0)), false 0.
template <typename Derived>
struct cOpValidated : cOpForms<cOpValidated<Derived>>
{
    template <typename R, typename A, typename B>
    static void apply(R& result, const A& a, const B& b)
    {
        const bool valid = detail::isValidOperand(a) && detail::isValidOperand(b);
        if constexpr (!detail::isComplex<A> && !detail::isComplex<B>) {
            if (!valid)
                result = std::numeric_limits<double>::infinity();
            else
                result = Derived::real(static_cast<double>(a), static_cast<double>(b)) ? 1.0 : 0.0;
        } else {
            if (!valid) {
                result = detail::infiniteComplex();
                return;
            }
            const bool value = Derived::complex(toComplex(a), toComplex(b));
            result = qv3::double_complex(value ? 1.0 : 0.0, 0.0);
        }
    }

private:
    template <typename T>
    static qv3::double_complex toComplex(const T& value)
    {
        if constexpr (detail::isComplex<T>)
            return detail::widen(value);
        else
            return {static_cast<double>(value), 0.0};
    }
};

// Whether the functor's real form gives NaN whenever an operand is NaN (it says so with
// realFormKeepsNaN), so that a caller may leave its NaN test to it.
template <typename Op>
constexpr bool checkRealFormKeepsNaN()
{
    if constexpr (requires { Op::realFormKeepsNaN; })
        return Op::realFormKeepsNaN;
    else
        return false;
}

// The twin of Op with the operands exchanged (the Comm functors): op2(result, a, b) is Op's
// op2(result, b, a) in every form.
template <typename Op>
struct cOpCommuted : cOpForms<cOpCommuted<Op>>
{
    static constexpr bool realFormKeepsNaN = checkRealFormKeepsNaN<Op>();
    template <typename R, typename A, typename B>
    static void apply(R& result, const A& a, const B& b)
    {
        Op::apply(result, b, a);
    }
};

// ---- arithmetic --------------------------------------------------------------------------
// realFormKeepsNaN: the real form gives NaN for every NaN operand by itself, so a caller
// may leave its NaN test to it.

struct cOpPlus : cOpWidening<cOpPlus>
{
    static constexpr bool realFormKeepsNaN = true;
    static double real(double a, double b) { return a + b; }
    static qv3::double_complex complexComplex(const qv3::double_complex& a,
                                              const qv3::double_complex& b)
    {
        return {a.real() + b.real(), a.imag() + b.imag()};
    }
    static qv3::double_complex complexReal(const qv3::double_complex& a, double b)
    {
        return {a.real() + b, a.imag()};
    }
    static qv3::double_complex realComplex(double a, const qv3::double_complex& b)
    {
        return {a + b.real(), b.imag()};
    }
};

struct cOpMinus : cOpWidening<cOpMinus>
{
    static constexpr bool realFormKeepsNaN = true;
    static double real(double a, double b) { return a - b; }
    static qv3::double_complex complexComplex(const qv3::double_complex& a,
                                              const qv3::double_complex& b)
    {
        return {a.real() - b.real(), a.imag() - b.imag()};
    }
    static qv3::double_complex complexReal(const qv3::double_complex& a, double b)
    {
        return {a.real() - b, a.imag()};
    }
    static qv3::double_complex realComplex(double a, const qv3::double_complex& b)
    {
        return {a - b.real(), -b.imag()};
    }
};

// b - a.
struct cOpMinusComm : cOpCommuted<cOpMinus>
{};

struct cOpMult : cOpWidening<cOpMult>
{
    static constexpr bool realFormKeepsNaN = true;
    static double real(double a, double b) { return a * b; }
    static qv3::double_complex complexComplex(const qv3::double_complex& a,
                                              const qv3::double_complex& b)
    {
        return {a.real() * b.real() - a.imag() * b.imag(),
                a.imag() * b.real() + a.real() * b.imag()};
    }
    static qv3::double_complex complexReal(const qv3::double_complex& a, double b)
    {
        return {a.real() * b, a.imag() * b};
    }
    static qv3::double_complex realComplex(double a, const qv3::double_complex& b)
    {
        return {a * b.real(), a * b.imag()};
    }
};

// The true quotient: 1 / 0 is +infinity, -1 / 0 -infinity, 0 / 0 NaN; complex quotients
// are scaled (divideComplex), and a complex value divided by a real one part by part, so
// that an infinite part stays infinite.
struct cOpDiv : cOpWidening<cOpDiv>
{
    static constexpr bool realFormKeepsNaN = true;
    static double real(double a, double b) { return a / b; }
    static qv3::double_complex complexComplex(const qv3::double_complex& a,
                                              const qv3::double_complex& b)
    {
        return divideComplex(a.real(), a.imag(), b.real(), b.imag());
    }
    static qv3::double_complex complexReal(const qv3::double_complex& a, double b)
    {
        return {a.real() / b, a.imag() / b};
    }
    static qv3::double_complex realComplex(double a, const qv3::double_complex& b)
    {
        return divideComplex(a, 0.0, b.real(), b.imag());
    }
};

// b / a.
struct cOpDivComm : cOpCommuted<cOpDiv>
{};

// ---- powers --------------------------------------------------------------------------------
// Complex operands go through the complex power of both widened to double_complex (a real
// value x as (x, +0)).

// Signed power a^b: -pow(|a|, b) for a negative base (double precision also for floats).
struct cOppwr : cOpWidening<cOppwr>
{
    static double real(double a, double b) { return detail::signedPower(a, b); }
    static qv3::double_complex complexComplex(const qv3::double_complex& a,
                                              const qv3::double_complex& b)
    {
        return detail::power(a, b);
    }
    static qv3::double_complex complexReal(const qv3::double_complex& a, double b)
    {
        return detail::power(a, {b, 0.0});
    }
    static qv3::double_complex realComplex(double a, const qv3::double_complex& b)
    {
        return detail::power({a, 0.0}, b);
    }
};

// Signed power with base b and exponent a.
struct cOppwrComm : cOpCommuted<cOppwr>
{};

// pow(a, b); two float operands use powf, widened afterwards.
struct cOppow : cOpWidening<cOppow>
{
    static double realFloat(float a, float b) { return std::pow(a, b); }
    static double real(double a, double b) { return std::pow(a, b); }
    static qv3::double_complex complexComplex(const qv3::double_complex& a,
                                              const qv3::double_complex& b)
    {
        return detail::power(a, b);
    }
    static qv3::double_complex complexReal(const qv3::double_complex& a, double b)
    {
        return detail::power(a, {b, 0.0});
    }
    static qv3::double_complex realComplex(double a, const qv3::double_complex& b)
    {
        return detail::power({a, 0.0}, b);
    }
};

// pow(b, a); two float operands use powf.
struct cOppowComm : cOpCommuted<cOppow>
{};

// ---- comparisons: 1 or 0; a complex operand gives (+infinity, +infinity) -------------------

struct cOpless : cOpRealOnly<cOpless>
{
    static double real(double a, double b) { return a < b ? 1.0 : 0.0; }
};

struct cOpleq : cOpRealOnly<cOpleq>
{
    static double real(double a, double b) { return a <= b ? 1.0 : 0.0; }
};

struct cOpgreater : cOpRealOnly<cOpgreater>
{
    static double real(double a, double b) { return a > b ? 1.0 : 0.0; }
};

struct cOpgeq : cOpRealOnly<cOpgeq>
{
    static double real(double a, double b) { return a >= b ? 1.0 : 0.0; }
};

// ---- equality and logic on valid operands --------------------------------------------------

struct cOpeq : cOpValidated<cOpeq>
{
    static bool real(double a, double b) { return a == b; }
    static bool complex(const qv3::double_complex& a, const qv3::double_complex& b)
    {
        return a.real() == b.real() && a.imag() == b.imag();
    }
};

struct cOpneq : cOpValidated<cOpneq>
{
    static bool real(double a, double b) { return a != b; }
    static bool complex(const qv3::double_complex& a, const qv3::double_complex& b)
    {
        return a.real() != b.real() || a.imag() != b.imag();
    }
};

struct cOpand : cOpValidated<cOpand>
{
    static bool real(double a, double b) { return a != 0.0 && b != 0.0; }
    static bool complex(const qv3::double_complex& a, const qv3::double_complex& b)
    {
        return (a.real() != 0.0 || a.imag() != 0.0) && (b.real() != 0.0 || b.imag() != 0.0);
    }
};

struct cOpor : cOpValidated<cOpor>
{
    static bool real(double a, double b) { return a != 0.0 || b != 0.0; }
    static bool complex(const qv3::double_complex& a, const qv3::double_complex& b)
    {
        return a.real() != 0.0 || a.imag() != 0.0 || b.real() != 0.0 || b.imag() != 0.0;
    }
};

// ---- sign transfer --------------------------------------------------------------------------

// |a| with the sign of b (-0 and NaN count as not negative).
struct cOpsignTwoArguments : cOpRealOnly<cOpsignTwoArguments>
{
    static double real(double a, double b) { return b < 0.0 ? -std::fabs(a) : std::fabs(a); }
};

// |b| with the sign of a.
struct cOpsignTwoArgumentsComm : cOpCommuted<cOpsignTwoArguments>
{};

}  // namespace baseExpressionOperator
