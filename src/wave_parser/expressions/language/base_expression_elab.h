// cBaseExpressionElab: turns calls of the table functions (poly, piecewise_poly, the
// interpolations and extrapolations) and colon ranges into tables stored in the node, once
// their defining arguments have been evaluated.
#pragma once

#include "base/core/qv_complex.h"
#include "base/logging/qv_logger.h"
#include "wave_parser/expressions/language/waveform_expression.h"

#include <vector>

namespace qv3
{

// Every operation works in place on one node and answers a status of the code space: 15
// elaborated, 8 bad number of arguments, 9 vector sizes differ, 1 failed; arguments of the
// wrong kind give the node's own code back and leave it unelaborated. An elaborated node
// keeps only its first operand (the abscissa) and holds its table in its double values;
// counts and positions are whole numbers stored as doubles:
//   piecewise (208, 210): m, the positions p0..pm, then at each pj the interval's start
//     abscissa followed by its coefficients (highest power first, in the absolute
//     abscissa), and at pm the end abscissa;
//   points (217, 219, 221, 223): n - 1, the abscissas, the ordinates;
//   splines (218, 220, 222, 224): the points, then the natural spline's second
//     derivatives at them;
//   ranges (227, 228): start, step, end.
// Complex numbers take two entries, real part first. Logs nothing.
template <class T>
class cBaseExpressionElab : public cQvLogger
{
public:
    using op_type = baseExpression::op_type;

    // A colon node of two operands (either may be a colon node of two: a:step:b) becomes
    // the triple 227 or 228 when every bound is a number, else 226 with the bounds as
    // operands; 15. Anything else: 1, unchanged.
    op_type elaborateRange(T& node);
    // poly(x, c) with c a real or complex vector (by the second child kind) becomes 207 or
    // 209 holding the coefficients (0 when there are none); answers the new code, or the
    // node's own when c is no vector.
    op_type elaboratePoly(T& node, const std::vector<op_type>& childKinds, op_type nodeKind);
    // piecewise_poly(x, boundaries, [coefficient vectors]) becomes 208 or 210.
    op_type elaboratePiecewisePoly(T& node, const std::vector<op_type>& childKinds,
                                   op_type nodeKind);
    // The interpolations: straight lines (208, 210), natural cubic splines (208, 210, or
    // 218, 222 when a piece's coefficients exceed 1e8) and the polynomial through all points
    // (208, 210, or 217, 221 likewise); fewer than three points give straight lines.
    op_type elaborateInterpolateLinear(T& node, const std::vector<op_type>& childKinds,
                                       op_type nodeKind);
    // The straight-line table through prepared points (sorted, distinct abscissas; y as
    // pairs when complex).
    op_type elaborateInterpolateLinearImpl(T& node, const std::vector<double>& x,
                                           const std::vector<double>& y, bool complex);
    op_type elaborateInterpolateSpline(T& node, const std::vector<op_type>& childKinds,
                                       op_type nodeKind);
    op_type elaborateInterpolatePoly(T& node, const std::vector<op_type>& childKinds,
                                     op_type nodeKind);
    // The points of f(x, abscissas, ordinates): copied, sorted by abscissa and without
    // repeated abscissas (the first after sorting stays).
    op_type prepareInterpolation(T& node, const std::vector<op_type>& childKinds, op_type nodeKind,
                                 std::vector<double>& x, std::vector<double>& y, bool& complex);
    // Second derivatives of the natural cubic spline through the points.
    void computeSecondDerivation(const std::vector<double>& x, const std::vector<double>& y,
                                 std::vector<double>& y2) const;
    // The same for complex ordinates (y as pairs).
    void computeSecondDerivation(const std::vector<double>& x, const std::vector<double>& y,
                                 std::vector<double_complex>& y2) const;
    // The cubic of interval i as c3 x^3 + c2 x^2 + c1 x + c0.
    void computeCoefficients(unsigned i, double& c0, double& c1, double& c2, double& c3,
                             const std::vector<double>& x, const std::vector<double>& y,
                             const std::vector<double>& y2) const;
    void computeCoefficients(unsigned i, double_complex& c0, double_complex& c1, double_complex& c2,
                             double_complex& c3, const std::vector<double>& x,
                             const std::vector<double>& y,
                             const std::vector<double_complex>& y2) const;
    // An interpolating table into its extrapolating form: a piecewise table's outer bounds
    // become -1e300 and +1e300; 217, 218, 221, 222 become 219, 220, 223, 224.
    void modifyIntervalsForExtrapolation(T& node) const;
};

extern template class cBaseExpressionElab<cWaveformExpression>;

}  // namespace qv3
