// Shape of a curve's values: x monotony, logarithmic spacing, periodic repetition and
// constancy over periods, the sampling step, integrals, the defaults of a generated x axis
// and the number of values of derived curves.
#include <cmath>
#include <set>

#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_variable.h"

namespace qv3
{

namespace
{

namespace codes = curvePlotProperties;

bool isFloatValueCode(unsigned code)
{
    return code == codes::data_float || code == codes::data_parameterized_float ||
           code == codes::data_parameterized_float_complex;
}

// Codes whose double values are the x values of the monotony test.
bool isDoubleMonotonyCode(unsigned code)
{
    return code == codes::data_double ||
           (code >= codes::data_parameterized_double && code <= codes::data_parameterized_logic &&
            code != codes::data_parameterized_float_complex) ||
           code == codes::data_double_algebraic || code == codes::data_double_complex_algebraic ||
           code == codes::data_double_parameterized_logic ||
           code == codes::data_double_parameterized_logic_vector;
}

}  // namespace

derivedCurveFunction::value_monotony_type cCurvePlotVariable::computeMonotonyType()
{
    if (mDataType == nullptr) {
        mMonotony = derivedCurveFunction::monotony_none;
        return mMonotony;
    }
    const unsigned code = getDataType();
    if (isFloatValueCode(code))
        cCurvePlotData::computeMonotonyType(floatValues(), mMonotony);
    else if (isDoubleMonotonyCode(code))
        cCurvePlotData::computeMonotonyType(doubleValues(), mMonotony);
    else
        mMonotony = derivedCurveFunction::monotony_none;
    return mMonotony;
}

derivedCurveFunction::value_monotony_type cCurvePlotVariable::computeMonotonyTypeIfNecessary()
{
    if (mMonotony != derivedCurveFunction::monotony_undetermined)
        return mMonotony;
    return computeMonotonyType();
}

derivedCurveFunction::value_monotony_type
cCurvePlotVariable::getMonotonyType(const cCurvePlotDataSection& section, unsigned k) const
{
    if (checkIsParameterizedCurve())
        return mMonotony;
    if (k >= section.mSweepVariables.size())
        return derivedCurveFunction::monotony_undetermined;
    return section.mSweepVariables[k].mMonotony;
}

bool cCurvePlotVariable::checkIsNotMonotone() const
{
    return derivedCurveFunction::check_monotony_none(mMonotony);
}

bool cCurvePlotVariable::checkForLogarithmicScale() const
{
    constexpr double tolerance = 0.0001;
    switch (getDataType()) {
    case codes::data_float:
    case codes::data_parameterized_float:
    case codes::data_parameterized_float_complex:
        return checkForLogScale(floatValues(), tolerance, 1);
    case codes::data_double:
    case codes::data_parameterized_double:
    case codes::data_parameterized_double_complex:
        return checkForLogScale(doubleValues(), tolerance, 1);
    default:
        return false;
    }
}

bool cCurvePlotVariable::checkIsPeriodic(std::uint64_t& period, std::uint64_t& periods) const
{
    period = 0;
    periods = 0;
    const double* v = doubleValues();
    const std::uint64_t n = getNumberOfValues();
    if (v == nullptr || n == 0)
        return false;
    period = 1;
    if (n == 1) {
        periods = 1;
        return false;
    }
    if (v[1] != v[0]) {
        std::uint64_t j = 2;
        while (j < n && v[j] != v[0])
            ++j;
        if (j == n) {
            period = n;
            periods = 1;
            return false;
        }
        period = j;
    }
    for (std::uint64_t i = period + 1; i < n; ++i) {
        if (v[i] != v[i - period])
            return false;
    }
    periods = n / period;
    return periods > 1;
}

bool cCurvePlotVariable::checkIsConstantOverPeriod(std::uint64_t period,
                                                   std::uint64_t& distinct) const
{
    distinct = 0;
    const std::uint64_t n = getNumberOfValues();
    if (period <= 1 || n % period != 0)
        return false;
    const double* d = doubleValues();
    const float* f = d == nullptr ? floatValues() : nullptr;
    if (d == nullptr && f == nullptr)
        return false;
    auto at = [&](std::uint64_t i) { return d != nullptr ? d[i] : static_cast<double>(f[i]); };
    std::set<double> firsts;
    for (std::uint64_t block = 0; block < n; block += period) {
        const double first = at(block);
        for (std::uint64_t i = block; i < block + period; ++i) {
            if (at(i) != first)
                return false;
        }
        firsts.insert(first);
    }
    distinct = firsts.size();
    return true;
}

bool cCurvePlotVariable::estimateSamplingFrequency(const cCurvePlotDataSection& section,
                                                   double& step) const
{
    const cCurvePlotVariable* curve = this;
    std::size_t steps = 0;
    while (curve->mDerivationConversion != derivedCurveFunction::conversion_own_values) {
        // A source out of range, or a chain that comes back to a curve it passed.
        if (curve->mDerivationSource >= section.mVariables.size() ||
            ++steps > section.mVariables.size())
            return false;
        curve = &section.mVariables[curve->mDerivationSource];
    }
    const std::uint64_t n = curve->getNumberOfValues();
    if (n < 2 || curve->mDataType == nullptr)
        return false;
    const unsigned code = curve->getDataType();
    double first = 0.0;
    double second = 0.0;
    const bool falling = derivedCurveFunction::check_monotony_decreasing(curve->mMonotony);
    const std::uint64_t a = falling ? n - 1 : 0;
    const std::uint64_t b = falling ? n - 2 : 1;
    if (isFloatValueCode(code)) {
        const float* v = curve->floatValues();
        if (v == nullptr)
            return false;
        first = v[a];
        second = v[b];
    } else if (code == codes::data_double || code == codes::data_parameterized_double ||
               code == codes::data_parameterized_double_complex ||
               code == codes::data_double_algebraic ||
               code == codes::data_double_complex_algebraic) {
        const double* v = curve->doubleValues();
        if (v == nullptr)
            return false;
        first = v[a];
        second = v[b];
    } else {
        return false;
    }
    const double difference = second - first;
    if (!(difference > 0.0))
        return false;
    step = difference;
    return true;
}

namespace
{

// Trapezoids over x of the section's first sweep variable, or over the own x block; 0
// for the layouts without a rule.
template <bool Absolute>
double integrate(const cCurvePlotVariable& curve, const cCurvePlotDataSection& section)
{
    const auto kernel = [](const auto* x, const auto* y, std::uint64_t n) {
        if constexpr (Absolute)
            return cCurvePlotData::computeRealAbsIntegral(x, y, n);
        else
            return cCurvePlotData::computeRealIntegral(x, y, n);
    };
    if (curve.mDataType == nullptr)
        return 0.0;
    const unsigned code = curve.getDataType();
    std::uint64_t n = curve.getNumberOfValues();
    if (code == codes::data_float || code == codes::data_double) {
        if (section.mSweepVariables.empty())
            return 0.0;
        const cCurvePlotSweepVariable& sweep = section.mSweepVariables[0];
        // A shorter x axis (the x of one cut of a sweep matrix) limits the samples.
        n = std::min(n, sweep.getNumberOfValues());
        const float* yF = curve.floatValues();
        const double* yD = curve.doubleValues();
        const float* xF = sweep.floatValues();
        const double* xD = sweep.doubleValues();
        if (n < 2 || (yF == nullptr && yD == nullptr) || (xF == nullptr && xD == nullptr))
            return 0.0;
        if (xD != nullptr)
            return yD != nullptr ? kernel(xD, yD, n) : kernel(xD, yF, n);
        return yD != nullptr ? kernel(xF, yD, n) : kernel(xF, yF, n);
    }
    if (Absolute &&
        (code == codes::data_parameterized_double || code == codes::data_double_algebraic)) {
        const double* x = curve.doubleValues();
        if (x == nullptr || n < 2)
            return 0.0;
        return kernel(x, x + n, n);
    }
    return 0.0;
}

}  // namespace

double cCurvePlotVariable::computeIntegral(const cCurvePlotDataSection& section) const
{
    return integrate<false>(*this, section);
}

double cCurvePlotVariable::computeAbsIntegral(const cCurvePlotDataSection& section) const
{
    return integrate<true>(*this, section);
}

void cCurvePlotVariable::getXStartAndStepOrDefault(double& start, double& step) const
{
    start = 0.0;
    step = 1.0;
    if (mProperties == nullptr)
        return;
    double s = 0.0;
    double d = 0.0;
    mProperties->getXStartAndStep(s, d);
    if (std::isnan(s) || std::isnan(d))
        return;
    start = s;
    step = d;
}

std::uint64_t
cCurvePlotVariable::getNbOfValuesForDerivedVariable(const cCurvePlotDataSection& section) const
{
    if (mDerivationConversion != derivedCurveFunction::conversion_own_values &&
        mDerivationSource < section.mVariables.size())
        return section.mVariables[mDerivationSource].getNumberOfValues();
    return getNumberOfValues();
}

}  // namespace qv3
