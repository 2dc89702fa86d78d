// cAlgebraicCurve: definition, x grids, sampling, values and gradients of curves defined
// by an equation; and the section's list of definitions (cAlgebraicCurveList), whose
// members need the definition's full type.
#include "wave_parser/expressions/curves/algebraic_curve.h"

#include "wave_parser/analysis/fft_grid_sampling.h"
#include "wave_parser/curves/model/algebraic_curve_list.h"
#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/expressions/evaluator/waveform_expression_evaluator.h"
#include "wave_parser/expressions/language/waveform_expression_parser.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv3
{

namespace algebraicCurveDetail
{

// The names the evaluator predefines (initStd), compared without case as the evaluator
// resolves names.
bool checkIsPredefinedName(const std::string& name)
{
    std::string lower = name;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    return lower == "undef" || lower == "pi" || lower == "e" || lower == "j";
}

// A fresh evaluator as every computation of a definition starts from. Its types go to a
// container of its own, so that computed curves get parameterized types of their own
// kind (real or complex) whatever the definition's curve is typed.
struct cFreshEvaluator
{
    cFreshEvaluator()
    {
        evaluator.clearEvaluator();
        evaluator.initStd();
        evaluator.dataFile = &types;
    }
    cCurvePlotDataFile types;
    cWaveformExpressionEvaluator evaluator;
};

// A number that is neither normal nor zero (NaN, infinite, subnormal).
bool checkIsUndefinedNumber(double v)
{
    return !(v == 0.0 || std::isnormal(v));
}

// The result of an evaluation as a pair: a real or integer value with imaginary 0, or a
// complex value. False for any other kind.
bool readNumber(const cWaveformExpression& node, double& re, double& im, bool& complex)
{
    complex = false;
    switch (node.getOperator()) {
    case baseExpression::integer_type:
    case baseExpression::real_type:
        im = 0.0;
        return node.getAsDouble(re);
    case baseExpression::complex_type:
        complex = true;
        return node.getAsComplex(re, im);
    default:
        return false;
    }
}

}  // namespace algebraicCurveDetail

// ---- definition ---------------------------------------------------------------------------

void cAlgebraicCurve::collectVariables()
{
    std::set<std::string> names;
    mExpression.computeVariableNames(names);
    mVariables.clear();
    for (const std::string& name : names)
        if (!algebraicCurveDetail::checkIsPredefinedName(name))
            mVariables.insert(name);
}

void cAlgebraicCurve::defineAlgebraicCurve(const std::string& text,
                                           const cWaveformExpression& expression)
{
    mEquation = text.empty() ? expression.getExpressionAsString(100) : text;
    mExpression = expression;
    collectVariables();
    mBuffer.clear();
}

void cAlgebraicCurve::defineAlgebraicCurve(const std::string& text)
{
    mEquation = text;
    cWaveformExpressionParser parser;
    mExpression = cWaveformExpression();
    if (!parser.parseString(text, mExpression))
        mExpression.clear();
    collectVariables();
    mBuffer.clear();
}

std::string cAlgebraicCurve::getFirstVariableName() const
{
    return mVariables.size() == 1 ? *mVariables.begin() : std::string();
}

bool cAlgebraicCurve::checkIsLimittedToInterval(double& lo, double& hi) const
{
    return mExpression.checkIsLimittedToInterval(lo, hi);
}

// ---- x grid ---------------------------------------------------------------------------------

bool cAlgebraicCurve::createXAxisVector(cCurvePlotVariable& curve, double start, double end,
                                        double step, bool logarithmic,
                                        const std::vector<double>& mandatoryPoints) const
{
    if (curve.mDataType == nullptr || curve.mDataType->getDataSize() < 16)
        return false;
    double lo = 0.0;
    double hi = 0.0;
    if (checkIsLimittedToInterval(lo, hi)) {
        if (!std::isnan(lo) && lo > start)
            start = lo;
        if (!std::isnan(hi) && hi < end)
            end = hi;
    }
    if (start > end)
        start = end;

    // The count as a quotient snapped to the nearest integer when it lies within 1e-9 of
    // it: 0.3 / 0.1 is 2.9999999999999996 and must give the point at 0.2 too.
    double quotient = 0.0;
    if (logarithmic) {
        start = std::max(start, 1e-100);
        end = std::max(end, 1e-100);
        quotient = step <= 1.0 ? 0.0 : std::log10(end / start) / std::log10(step);
    } else {
        quotient = (end - start) / step;
    }
    if (!(quotient >= 0.0))
        return false;  // NaN, a negative count, a step of 0 over an empty interval
    const std::uint64_t snapped = fftGridSampling::snapCount(quotient);
    if (snapped >= maximumPoints)
        return false;
    const std::uint64_t n = snapped + 1;

    curve.clearValues();
    curve.setSize(n + mandatoryPoints.size());
    cWritableCurveArrays arrays;
    curve.computeDataVectorsParameterized(arrays);
    if (arrays.xD == nullptr)
        return false;
    double* x = arrays.xD;
    const std::uint64_t slots = arrays.count;

    std::uint64_t slot = 0;
    std::size_t mandatory = 0;
    double logValue = start;
    for (std::uint64_t k = 0; slot < slots; ++k) {
        double v = 0.0;
        if (logarithmic) {
            v = logValue;
            logValue *= step;
        } else {
            v = start + static_cast<double>(k) * step;
        }
        while (mandatory < mandatoryPoints.size() && mandatoryPoints[mandatory] < v && slot < slots)
            x[slot++] = mandatoryPoints[mandatory++];
        if (slot < slots)
            x[slot++] = v;
    }
    // The last point is the end: raised to it, or brought back to it when the snapped
    // count put it a rounding error beyond.
    if (slots >= 1) {
        double& last = x[slots - 1];
        const double slack = 1e-9 * std::fabs(end - start);
        if (last < end ||
            (last > end && last - end <= slack && mandatory == mandatoryPoints.size()))
            last = end;
    }
    curve.mMonotony = derivedCurveFunction::monotony_strictly_increasing;
    return true;
}

bool cAlgebraicCurve::createXAxisVector(cWaveformExpressionEvaluator& evaluator,
                                        const std::string& name, cCurvePlotVariable& curve,
                                        double start, double end, double step, bool logarithmic,
                                        const std::vector<double>& mandatoryPoints) const
{
    return createXAxisVector(curve, start, end, step, logarithmic, mandatoryPoints) &&
           evaluator.createTimeVector(name, curve);
}

// ---- sampling -----------------------------------------------------------------------------

bool cAlgebraicCurve::updateAlgebraicCurveValues(cPostProcessCurveDescription& reference,
                                                 double start, double end, double step,
                                                 bool logarithmic, double tolerance,
                                                 const std::vector<double>& mandatoryPoints)
{
    cCurvePlotVariable* curve = reference.getCurvePtr();
    if (curve == nullptr || !(start < end))
        return false;
    const bool recompute = mBuffer.xStart > start || end > mBuffer.xEnd || mBuffer.step > step ||
                           logarithmic != mBuffer.logarithmic || mBuffer.tolerance > tolerance;
    if (!recompute)
        return false;

    algebraicCurveDetail::cFreshEvaluator fresh;
    cWaveformExpressionEvaluator& evaluator = fresh.evaluator;
    cWaveformExpression copy = mExpression;
    curve->clearValues();

    bool gridMade = true;
    if (mVariables.size() == 1) {
        const std::string& name = *mVariables.begin();
        if (createXAxisVector(evaluator, name, *curve, start, end, step, logarithmic,
                              mandatoryPoints)) {
            static_cast<void>(evaluator.topLevelEvaluate(copy, false));
            const cPostProcessCurveDescription* result = evaluator.getResultCurvePtr(copy);
            if (result == nullptr || !evaluator.copyVariable(reference, *result))
                curve->clearValues();
        } else {
            curve->clearValues();
            gridMade = false;
        }
    } else if (mVariables.empty()) {
        if (createXAxisVector(*curve, start, end, step, logarithmic, mandatoryPoints)) {
            static_cast<void>(evaluator.topLevelEvaluate(copy, true));
            double re = 0.0;
            double im = 0.0;
            bool complex = false;
            cWritableCurveArrays arrays;
            curve->computeDataVectorsParameterized(arrays);
            if (!algebraicCurveDetail::readNumber(copy, re, im, complex)) {
                curve->clearValues();
            } else if (!complex && arrays.yD != nullptr) {
                const double value = algebraicCurveDetail::checkIsUndefinedNumber(re)
                                         ? std::numeric_limits<double>::quiet_NaN()
                                         : re;
                std::fill(arrays.yD, arrays.yD + arrays.count, value);
            } else if (complex && arrays.yCD != nullptr) {
                double_complex value(re, im);
                if (algebraicCurveDetail::checkIsUndefinedNumber(re) ||
                    algebraicCurveDetail::checkIsUndefinedNumber(im))
                    value = double_complex(std::numeric_limits<double>::quiet_NaN(),
                                           std::numeric_limits<double>::quiet_NaN());
                std::fill(arrays.yCD, arrays.yCD + arrays.count, value);
            }
        } else {
            curve->clearValues();
            gridMade = false;
        }
    }
    // A request whose grid cannot be made (too many points, no count) is refused and
    // not recorded, so that a later, smaller request is not taken as covered.
    if (!gridMade)
        return false;

    static_cast<void>(evaluator.unifyUndefinedValues(reference));
    if (tolerance > 0.0) {
        if (logarithmic)
            static_cast<void>(
                evaluator.reduceNumberOfPointsLogX(reference, tolerance, mandatoryPoints));
        else
            static_cast<void>(
                evaluator.reduceNumberOfPoints(reference, tolerance, mandatoryPoints));
    }
    curve->resetMinMaxInitialized();
    curve->mMonotony = derivedCurveFunction::monotony_strictly_increasing;
    if (reference.section != nullptr)
        curve->computeMinMaxValues(*reference.section);

    mBuffer.xStart = start;
    mBuffer.xEnd = end;
    mBuffer.step = step;
    mBuffer.tolerance = tolerance;
    mBuffer.logarithmic = logarithmic;
    return true;
}

// ---- values and gradients -------------------------------------------------------------------

bool cAlgebraicCurve::evaluate(double a, double b, double& re, double& im,
                               complex_data_conversion_type conversion) const
{
    algebraicCurveDetail::cFreshEvaluator fresh;
    cWaveformExpression copy = mExpression;
    auto variable = mVariables.begin();
    if (variable != mVariables.end()) {
        fresh.evaluator.insertUserDefinedParameterValue(*variable, a);
        if (++variable != mVariables.end())
            fresh.evaluator.insertUserDefinedParameterValue(*variable, b);
    }
    static_cast<void>(fresh.evaluator.topLevelEvaluate(copy, true));
    bool complex = false;
    double r = 0.0;
    double i = 0.0;
    if (!algebraicCurveDetail::readNumber(copy, r, i, complex))
        return false;
    if (complex && conversion != derivedCurveFunction::conversion_identity) {
        re = cDerivedCurveFunction().evalFunction(conversion, r, i);
        im = 0.0;
        return true;
    }
    re = r;
    im = i;
    return true;
}

bool cAlgebraicCurve::computeInterpolatedValue(double x, double& re, double& im) const
{
    algebraicCurveDetail::cFreshEvaluator fresh;
    cWaveformExpression copy = mExpression;
    if (mVariables.size() == 1)
        fresh.evaluator.insertUserDefinedParameterValue(*mVariables.begin(), x);
    static_cast<void>(fresh.evaluator.topLevelEvaluate(copy, true));
    bool complex = false;
    double r = 0.0;
    double i = 0.0;
    if (!algebraicCurveDetail::readNumber(copy, r, i, complex))
        return false;
    re = r;
    im = i;
    return true;
}

bool cAlgebraicCurve::computeGradient(double x, double& re, double& im,
                                      complex_data_conversion_type conversion) const
{
    if (mVariables.empty()) {
        re = 0.0;
        im = 0.0;
        return true;
    }
    if (mVariables.size() != 1)
        return false;
    const std::string& name = *mVariables.begin();
    algebraicCurveDetail::cFreshEvaluator fresh;
    cWaveformExpression derivative = mExpression;
    double h = mBuffer.step;
    if (!fresh.evaluator.computeNumericalDerivative(derivative, name, x, h))
        return false;

    bool complex = false;
    double r = 0.0;
    double i = 0.0;
    switch (conversion) {
    case derivedCurveFunction::conversion_own_values:
    case derivedCurveFunction::conversion_identity:
    case derivedCurveFunction::conversion_real_imaginary:
        if (!algebraicCurveDetail::readNumber(derivative, r, i, complex))
            return false;
        re = r;
        im = i;
        return true;
    case derivedCurveFunction::conversion_real:
        if (!algebraicCurveDetail::readNumber(derivative, r, i, complex))
            return false;
        re = r;
        im = 0.0;
        return true;
    case derivedCurveFunction::conversion_imaginary:
        if (!algebraicCurveDetail::readNumber(derivative, r, i, complex))
            return false;
        re = i;
        im = 0.0;
        return true;
    default:
        break;
    }
    // The magnitude, dB and angle views: the difference quotient of the viewed values over
    // the step the derivative settled on.
    if (h == 0.0)
        return false;
    const auto viewedAt = [&](double at, double_complex& viewed) {
        cWaveformExpression copy = mExpression;
        fresh.evaluator.insertUserDefinedParameterValue(name, at);
        if (fresh.evaluator.topLevelEvaluate(copy, true) == baseExpression::empty_type)
            return false;
        double vr = 0.0;
        double vi = 0.0;
        bool isComplex = false;
        if (!algebraicCurveDetail::readNumber(copy, vr, vi, isComplex))
            return false;
        const double_complex value(vr, vi);
        cDerivedCurveFunction::computeValue(conversion, &viewed, &value);
        return true;
    };
    double_complex v0;
    double_complex v1;
    if (!viewedAt(x, v0) || !viewedAt(x + h, v1))
        return false;
    re = (v1.real() - v0.real()) / h;
    im = (v1.imag() - v0.imag()) / h;
    return true;
}

// ---- the section's list of definitions --------------------------------------------------------

cAlgebraicCurveList::cAlgebraicCurveList() = default;

cAlgebraicCurveList::cAlgebraicCurveList(const cAlgebraicCurveList& other)
{
    mItems.reserve(other.mItems.size());
    for (const std::unique_ptr<cAlgebraicCurve>& item : other.mItems)
        mItems.push_back(std::make_unique<cAlgebraicCurve>(*item));
}

cAlgebraicCurveList::~cAlgebraicCurveList() = default;

cAlgebraicCurve& cAlgebraicCurveList::append()
{
    mItems.push_back(std::make_unique<cAlgebraicCurve>());
    return *mItems.back();
}

}  // namespace qv3
