// Second-order difference quotient for gradients of sampled curves, one of the numeric
// helpers that curve kernels, post-processing and drawing share.
#pragma once

namespace qvBasicOperators
{

// Writes into out the derivative at (x, y) estimated from the neighbours (xa, ya) and
// (xb, yb): +infinity when a neighbour shares x; when x lies between the neighbours
// the slopes toward them blended by position (the exact derivative for a parabola),
// otherwise the slope toward the first neighbour. Complex values part by part. Never
// fails, keeps no state.
// X: float or double; Y: float, double, qv3::float_complex or qv3::double_complex.
template <typename X, typename Y>
void difference_quotient_order_2(Y& out, const X& x, const X& xa, const X& xb, const Y& y,
                                 const Y& ya, const Y& yb);

}  // namespace qvBasicOperators
