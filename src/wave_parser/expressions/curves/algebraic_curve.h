// cAlgebraicCurve: a curve defined by an equation in one free variable (y = f(t)), sampled
// over whatever x interval a plot or a script asks for, evaluated at a point and
// differentiated; cAlgebraicCurveBuffer records the last sampling request.
#pragma once

#include "wave_parser/curves/types/derived_curve_function.h"
#include "wave_parser/expressions/language/waveform_expression.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace qv3
{

class cCurvePlotVariable;
class cPostProcessCurveDescription;
class cWaveformExpressionEvaluator;

// The request that produced the curve's current values.
class cAlgebraicCurveBuffer
{
public:
    cAlgebraicCurveBuffer() = default;
    // All numbers 0, linear.
    void clear() { *this = cAlgebraicCurveBuffer(); }

    double xStart = 0.0;
    double xEnd = 0.0;
    double step = 0.0;
    double tolerance = 0.0;
    bool logarithmic = false;
};

// Lives in the list of its section (cAlgebraicCurveList); the section's curves point to it.
// Every computation runs on a fresh evaluator of its own (cleared, the standard names
// predefined), never on the caller's, so definitions on different curves share nothing.
// No lock: one thread at a time per definition and its curve.
class cAlgebraicCurve
{
public:
    using complex_data_conversion_type = derivedCurveFunction::complex_data_conversion_type;

    // Most grid points one sampling generates (the mandatory x values come on top).
    static constexpr std::uint64_t maximumPoints = 1000000;

    cAlgebraicCurve() = default;

    // From a parsed expression: a deep copy of it; an empty text becomes the expression's
    // print (at most 100 characters). The variables are collected again and the sampling
    // record cleared.
    void defineAlgebraicCurve(const std::string& text, const cWaveformExpression& expression);
    // From a text; one that does not parse leaves an empty expression without variables.
    void defineAlgebraicCurve(const std::string& text);

    const std::string& getStringExpression() const { return mEquation; }
    const cWaveformExpression& getExpression() const { return mExpression; }
    // The free names of the equation in ascending byte order: every name node except the
    // predefined constants "undef", "Pi", "e" and "j" (in any case), which the evaluator
    // substitutes.
    const std::set<std::string>& getVariables() const { return mVariables; }
    // The single variable; "" with none or more than one.
    std::string getFirstVariableName() const;
    const cAlgebraicCurveBuffer& getSamplingRecord() const { return mBuffer; }

    // The interval the top node limits x to (piecewise polynomials, interpolations); a
    // missing bound is NaN; false (both NaN) for every other equation.
    bool checkIsLimittedToInterval(double& lo, double& hi) const;

    // Sizes the curve to the grid plus the mandatory x values (ascending) and writes its x
    // array: start, start + k step (linear; the count snapped to the nearest integer within
    // 1e-9) or start times step^k (logarithmic, bounds at least 1e-100, one point at end
    // for a step of at most 1), the mandatory values merged in order, the last x raised to
    // end. The interval is first cut to the equation's own. False, nothing changed, for a
    // curve without an x/value pair layout; false for a count that is no number or above
    // maximumPoints.
    bool createXAxisVector(cCurvePlotVariable& curve, double start, double end, double step,
                           bool logarithmic, const std::vector<double>& mandatoryPoints) const;
    // The same, then name in evaluator becomes a time vector over the curve's x values.
    bool createXAxisVector(cWaveformExpressionEvaluator& evaluator, const std::string& name,
                           cCurvePlotVariable& curve, double start, double end, double step,
                           bool logarithmic, const std::vector<double>& mandatoryPoints) const;

    // Samples the equation into the referenced curve: one evaluation over the whole x
    // array (the variable bound to a curve of all x values); a constant fills every value
    // (NaN for one that is not finite); two or more variables leave the curve empty.
    // Points linear interpolation reproduces within tolerance (> 0) are dropped, the
    // mandatory x values kept. True when the values were recomputed and the request
    // recorded; false when nothing was done: no curve, start >= end, a request the last
    // sampling covers (same or narrower interval, same or coarser step, same scale, same
    // or larger tolerance), or a grid that cannot be made.
    bool updateAlgebraicCurveValues(cPostProcessCurveDescription& reference, double start,
                                    double end, double step, bool logarithmic, double tolerance,
                                    const std::vector<double>& mandatoryPoints);

    // The value with the first variable bound to a and the second to b; a complex value
    // through the view (conversion 2: both parts). False for anything but a number.
    bool evaluate(double a, double b, double& re, double& im,
                  complex_data_conversion_type conversion) const;
    // The value at x (the single variable bound to x); complex values as both parts.
    bool computeInterpolatedValue(double x, double& re, double& im) const;
    // The derivative at x through the view (numerical, from the last sampling step): (0, 0)
    // for a constant, false with two or more variables or when it does not settle.
    bool computeGradient(double x, double& re, double& im,
                         complex_data_conversion_type conversion) const;

private:
    void collectVariables();

    std::string mEquation;
    cWaveformExpression mExpression;
    std::set<std::string> mVariables;
    cAlgebraicCurveBuffer mBuffer;
};

}  // namespace qv3
