// Second-order difference quotient for gradients of sampled curves.
#include "wave_parser/numeric/difference_quotient_order_2.h"

#include <limits>

#include "base/core/qv_complex.h"

namespace qvBasicOperators
{

namespace
{

// The line through (xa, sa) and (xb, sb) at x when x lies between xa and xb,
// otherwise sa. The caller has excluded x == xa and x == xb.
template <typename S, typename X>
S blendSlopes(S sa, S sb, const X& x, const X& xa, const X& xb)
{
    const bool between = (xa <= x && x <= xb) || (xb <= x && x <= xa);
    if (!between)
        return sa;
    const S px = static_cast<S>(x);
    const S pa = static_cast<S>(xa);
    const S pb = static_cast<S>(xb);
    if (xa < xb)
        return sa + (sb - sa) * (px - pa) / (pb - pa);
    if (xb < xa)
        return sb + (sa - sb) * (px - pb) / (pa - pb);
    return (sa + sb) / 2;
}

template <typename Y>
struct cIsComplex
{
    static constexpr bool value = false;
};
template <typename R>
struct cIsComplex<std::complex<R>>
{
    static constexpr bool value = true;
};

}  // namespace

template <typename X, typename Y>
void difference_quotient_order_2(Y& out, const X& x, const X& xa, const X& xb, const Y& y,
                                 const Y& ya, const Y& yb)
{
    if constexpr (cIsComplex<Y>::value) {
        using R = typename Y::value_type;
        if (xa == x || xb == x) {
            const R inf = std::numeric_limits<R>::infinity();
            out = Y(inf, inf);
            return;
        }
        // Each part is scaled by the reciprocal of the x step; the quotients are
        // rounded to the part type before they are blended.
        const double ra = 1.0 / (static_cast<double>(xa) - static_cast<double>(x));
        const double rb = 1.0 / (static_cast<double>(xb) - static_cast<double>(x));
        const double saRe = static_cast<R>((static_cast<double>(ya.real()) - y.real()) * ra);
        const double saIm = static_cast<R>((static_cast<double>(ya.imag()) - y.imag()) * ra);
        const double sbRe = static_cast<R>((static_cast<double>(yb.real()) - y.real()) * rb);
        const double sbIm = static_cast<R>((static_cast<double>(yb.imag()) - y.imag()) * rb);
        out = Y(static_cast<R>(blendSlopes(saRe, sbRe, x, xa, xb)),
                static_cast<R>(blendSlopes(saIm, sbIm, x, xa, xb)));
    } else {
        if (xa == x || xb == x) {
            out = std::numeric_limits<Y>::infinity();
            return;
        }
        // Extended precision keeps the blend exact for samples of a parabola.
        using L = long double;
        const L sa =
            (static_cast<L>(ya) - static_cast<L>(y)) / (static_cast<L>(xa) - static_cast<L>(x));
        const L sb =
            (static_cast<L>(yb) - static_cast<L>(y)) / (static_cast<L>(xb) - static_cast<L>(x));
        out = static_cast<Y>(blendSlopes(sa, sb, x, xa, xb));
    }
}

#define QV_INSTANTIATE_DIFFERENCE_QUOTIENT(X, Y)                                                   \
    template void difference_quotient_order_2<X, Y>(Y&, const X&, const X&, const X&, const Y&,    \
                                                    const Y&, const Y&);

QV_INSTANTIATE_DIFFERENCE_QUOTIENT(float, float)
QV_INSTANTIATE_DIFFERENCE_QUOTIENT(double, double)
QV_INSTANTIATE_DIFFERENCE_QUOTIENT(float, double)
QV_INSTANTIATE_DIFFERENCE_QUOTIENT(double, float)
QV_INSTANTIATE_DIFFERENCE_QUOTIENT(float, qv3::float_complex)
QV_INSTANTIATE_DIFFERENCE_QUOTIENT(double, qv3::float_complex)
QV_INSTANTIATE_DIFFERENCE_QUOTIENT(float, qv3::double_complex)
QV_INSTANTIATE_DIFFERENCE_QUOTIENT(double, qv3::double_complex)
#undef QV_INSTANTIATE_DIFFERENCE_QUOTIENT

}  // namespace qvBasicOperators
