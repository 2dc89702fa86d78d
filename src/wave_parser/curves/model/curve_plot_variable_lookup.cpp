// Value lookup of a curve: the value at an x (interpolated, extrapolated, logic levels,
// enumeration indices), the value at an exact sample, the closest sample, the first
// sample with a given y or beyond a given x, and the values of derived curves.
#include <cmath>
#include <limits>

#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/curve_plot_variable_query.h"
#include "base/core/qv_numbers.h"

namespace qv3
{

using namespace derivedCurveFunction;
using curveQuery::cArrays;
using curveQuery::cLogicRecords;

namespace
{

constexpr unsigned char undefinedEnumValue = 255;

// 255 (no value) reads as 0.
double enumLevel(unsigned char value)
{
    return value == undefinedEnumValue ? 0.0 : static_cast<double>(value);
}

// The interpolation kernel over x array xs and the y array of a; X float or double.
template <typename X>
bool interpolateArrays(const cCurvePlotVariable& curve, const cArrays& a, X x, const X* xs,
                       std::uint64_t& index, double& real, double& imaginary,
                       complex_data_conversion_type view, bool logX, double logFloor,
                       bool extrapolate)
{
    const auto run = [&](const auto* ys, auto& result) {
        return curve.computeInterpolatedValue(x, xs, ys, index, result, view, logX, logFloor,
                                              a.yOffset, a.yStride, a.count, a.monotony,
                                              extrapolate);
    };
    if (a.yD != nullptr) {
        double r = 0;
        if (!run(a.yD, r))
            return false;
        real = r;
        imaginary = 0;
        return true;
    }
    if (a.yF != nullptr) {
        float r = 0;
        if (!run(a.yF, r))
            return false;
        real = r;
        imaginary = 0;
        return true;
    }
    if (a.yCD != nullptr) {
        double_complex r;
        if (!run(a.yCD, r))
            return false;
        real = r.real();
        imaginary = r.imag();
        return true;
    }
    if (a.yCF != nullptr) {
        float_complex r;
        if (!run(a.yCF, r))
            return false;
        real = r.real();
        imaginary = r.imag();
        return true;
    }
    return false;
}

// The corresponding-value kernel over x array xs and the y array of a.
template <typename X>
bool correspondingArrays(const cCurvePlotVariable& curve, const cArrays& a, X x, const X* xs,
                         std::uint64_t& index, double& real, double& imaginary,
                         complex_data_conversion_type view)
{
    const auto run = [&](const auto* ys, auto& value) {
        return curve.computeCorrespondingValue(x, xs, ys, index, value, view, a.yOffset, a.yStride,
                                               a.count, a.monotony);
    };
    if (a.yD != nullptr) {
        double v = 0;
        if (!run(a.yD, v))
            return false;
        real = v;
        imaginary = 0;
        return true;
    }
    if (a.yF != nullptr) {
        float v = 0;
        if (!run(a.yF, v))
            return false;
        real = v;
        imaginary = 0;
        return true;
    }
    if (a.yCD != nullptr) {
        double_complex v;
        if (!run(a.yCD, v))
            return false;
        real = v.real();
        imaginary = v.imag();
        return true;
    }
    if (a.yCF != nullptr) {
        float_complex v;
        if (!run(a.yCF, v))
            return false;
        real = v.real();
        imaginary = v.imag();
        return true;
    }
    return false;
}

// The source of a derived curve; null when its index names no curve.
const cCurvePlotVariable* sourceOf(const cCurvePlotVariable& curve,
                                   const cCurvePlotDataSection& section)
{
    if (curve.mDerivationSource >= section.mVariables.size())
        return nullptr;
    return &section.mVariables[curve.mDerivationSource];
}

bool isDerived(const cCurvePlotVariable& curve)
{
    return curve.mDerivationConversion != conversion_own_values;
}

bool isMember(const cCurvePlotVariable& curve)
{
    return curve.mDerivationConversion == conversion_struct_member;
}

}  // namespace

// ---- value at x ------------------------------------------------------------------------------

bool cCurvePlotVariable::findExtrapolatedValue(const cCurvePlotDataSection& section, double x,
                                               unsigned sweepIndex, std::uint64_t start,
                                               std::uint64_t stride, std::uint64_t count,
                                               std::uint64_t& index, double& real,
                                               double& imaginary, complex_data_conversion_type view,
                                               bool logX, double logFloor, bool extrapolate) const
{
    if (count == 0 || mDataType == nullptr)
        return false;
    if (index >= count)
        index = count - 1;
    // An algebraic curve gives its equation's exact value; the stored values otherwise.
    if (mDataType->checkIsAlgebraicCurve() && mAlgebraicCurve != nullptr &&
        computeAlgebraicValue(x, real, imaginary)) {
        if (view != derivedCurveFunction::conversion_own_values) {
            real = evalFunction(view, real, imaginary);
            imaginary = 0.0;
        }
        return true;
    }
    if (!extrapolate && !curveQuery::checkInsideXRange(*this, section, sweepIndex, x))
        return false;

    const unsigned code = getDataType();
    if (curveQuery::checkIsLogicCode(code)) {
        cLogicRecords records;
        std::string text;
        if (!curveQuery::takeLogicRecords(*this, section, sweepIndex, records) ||
            !records.stateAt(x, index, text))
            return false;
        findExtrapolatedValueLogicToDouble(text, index, real, imaginary, records.levelRecords(),
                                           records.recordSize);
        return true;
    }

    const cArrays a = curveQuery::takeArrays(*this, section, sweepIndex, start, stride, count);
    switch (code) {
    case curvePlotProperties::data_double_parameterized_int32:
    case curvePlotProperties::data_double_parameterized_uint32:
    case curvePlotProperties::data_double_parameterized_uint8:
    case curvePlotProperties::data_parameterized_discrete: {
        double r = 0;
        bool found = false;
        if (a.xD == nullptr || a.count == 0)
            return false;
        if (code == curvePlotProperties::data_double_parameterized_int32)
            found =
                computeInterpolatedValue(x, a.xD, int32Values(), index, r, view, logX, logFloor,
                                         a.yOffset, a.yStride, a.count, a.monotony, extrapolate);
        else if (code == curvePlotProperties::data_double_parameterized_uint32)
            found =
                computeInterpolatedValue(x, a.xD, uint32Values(), index, r, view, logX, logFloor,
                                         a.yOffset, a.yStride, a.count, a.monotony, extrapolate);
        else
            found =
                computeInterpolatedValue(x, a.xD, uint8Values(), index, r, view, logX, logFloor,
                                         a.yOffset, a.yStride, a.count, a.monotony, extrapolate);
        if (!found)
            return false;
        real = r;
        imaginary = 0;
        return true;
    }
    case curvePlotProperties::data_interleaved_sparse_discrete: {
        const char* records = getBuffer();
        const std::uint64_t n = getNumberOfValues();
        if (records == nullptr || elementSize < 9 || n > getAllocatedBytes() / elementSize)
            return false;
        if (n == 0)
            return false;
        if (index >= n)
            index = n - 1;
        double closest = 0;
        if (a.xD != nullptr && !computeClosestSparseXValue(x, a.xD, index, closest, n, a.monotony,
                                                           records, elementSize))
            return false;
        if (a.xF != nullptr && !computeClosestSparseXValue(x, a.xF, index, closest, n, a.monotony,
                                                           records, elementSize))
            return false;
        if (a.xD == nullptr && a.xF == nullptr)
            return false;
        real = enumLevel(static_cast<unsigned char>(records[index * elementSize + 8]));
        imaginary = 0;
        return true;
    }
    case curvePlotProperties::data_discrete: {
        const std::uint8_t* bytes = uint8Values();
        const std::uint64_t n = std::min(a.count, getNumberOfValues());
        double closest = 0;
        if (bytes == nullptr || n == 0)
            return false;
        if (index >= n)
            index = n - 1;
        if (a.xD != nullptr && !computeClosestXValue(x, a.xD, index, closest, n, a.monotony))
            return false;
        if (a.xF != nullptr && !computeClosestXValue(x, a.xF, index, closest, n, a.monotony))
            return false;
        if (a.xD == nullptr && a.xF == nullptr)
            return false;
        real = enumLevel(bytes[index]);
        imaginary = 0;
        return true;
    }
    default:
        if (a.count == 0)
            return false;
        if (a.xD != nullptr)
            return interpolateArrays(*this, a, x, a.xD, index, real, imaginary, view, logX,
                                     logFloor, extrapolate);
        if (a.xF != nullptr)
            return interpolateArrays(*this, a, static_cast<float>(x), a.xF, index, real, imaginary,
                                     view, logX, logFloor, extrapolate);
        return false;
    }
}

bool cCurvePlotVariable::findInterpolatedValue(const cCurvePlotDataSection& section, double x,
                                               unsigned sweepIndex, std::uint64_t start,
                                               std::uint64_t stride, std::uint64_t count,
                                               std::uint64_t& index, double& real,
                                               double& imaginary, complex_data_conversion_type view,
                                               bool logX, double logFloor) const
{
    return findExtrapolatedValue(section, x, sweepIndex, start, stride, count, index, real,
                                 imaginary, view, logX, logFloor, false);
}

bool cCurvePlotVariable::findInterpolatedValue(const cCurvePlotDataSection& section, double x,
                                               std::uint64_t& index, double& real,
                                               double& imaginary, complex_data_conversion_type view,
                                               bool logX, double logFloor) const
{
    return findExtrapolatedValue(section, x, 0, 0, 1, getNbOfValuesForDerivedVariable(section),
                                 index, real, imaginary, view, logX, logFloor, false);
}

bool cCurvePlotVariable::findInterpolatedValue(const cCurvePlotDataSection& section, double x,
                                               unsigned sweepIndex, std::uint64_t start,
                                               std::uint64_t stride, std::uint64_t count,
                                               std::uint64_t& index, double& real,
                                               double& imaginary, bool logX, double logFloor) const
{
    if (isDerived(*this) && !isMember(*this)) {
        const cCurvePlotVariable* source = sourceOf(*this, section);
        return source != nullptr && source->findInterpolatedValue(
                                        section, x, sweepIndex, start, stride, count, index, real,
                                        imaginary, mDerivationConversion, logX, logFloor);
    }
    return findInterpolatedValue(section, x, sweepIndex, start, stride, count, index, real,
                                 imaginary, mDerivationConversion, logX, logFloor);
}

bool cCurvePlotVariable::findInterpolatedValue(const cCurvePlotDataSection& section, double x,
                                               std::uint64_t& index, double& real,
                                               double& imaginary, bool logX, double logFloor) const
{
    if (isDerived(*this) && !isMember(*this)) {
        const cCurvePlotVariable* source = sourceOf(*this, section);
        return source != nullptr &&
               source->findExtrapolatedValue(
                   section, x, 0, 0, 1, source->getNbOfValuesForDerivedVariable(section), index,
                   real, imaginary, mDerivationConversion, logX, logFloor, false);
    }
    return findExtrapolatedValue(section, x, 0, 0, 1, getNbOfValuesForDerivedVariable(section),
                                 index, real, imaginary, mDerivationConversion, logX, logFloor,
                                 false);
}

bool cCurvePlotVariable::findInterpolatedValueLogic(const cCurvePlotDataSection& section, double x,
                                                    std::uint64_t& index, std::string& text, bool,
                                                    double) const
{
    text.clear();
    if (mDataType == nullptr)
        return false;
    if (mDerivationConversion == conversion_identity) {
        const cCurvePlotVariable* source = sourceOf(*this, section);
        // An identity of an identity would come back here; one step is what a view of a
        // logic curve needs.
        if (source == nullptr || source == this || isDerived(*source))
            return false;
        return source->findInterpolatedValueLogic(section, x, index, text, false, 0.0);
    }
    // Kinds 0 and 1 read their own records, a struct member the bit of its source's.
    if (mDerivationConversion > conversion_none && !isMember(*this))
        return false;
    if (!curveQuery::checkInsideXRange(*this, section, 0, x))
        return false;
    cLogicRecords records;
    if (!curveQuery::takeLogicRecords(*this, section, 0, records) ||
        !records.stateAt(x, index, text)) {
        text.clear();
        return false;
    }
    return true;
}

void cCurvePlotVariable::findExtrapolatedValueLogicToDouble(const std::string& text,
                                                            std::uint64_t index, double& real,
                                                            double& imaginary, const char* records,
                                                            std::uint64_t recordSize) const
{
    real = 0;
    imaginary = 0;
    if (text.size() != getVectorSize())
        return;
    if (text.size() == 1) {
        real = convertSparseLogicValueToDouble(static_cast<unsigned char>(text[0]), records,
                                               recordSize, index);
        return;
    }
    std::string value = text;
    simplifyDigitalValue(value);
    unsigned high = 0;
    unsigned middle = 0;
    unsigned low = 0;
    analyzeDigitalValue(value, high, middle, low);
    // Each later class wins: a zero over a one, a one over a middle state.
    if (middle != 0)
        real = 0.5;
    if (high != 0)
        real = 1.0;
    if (low != 0)
        real = 0.0;
}

// ---- value at an exact sample --------------------------------------------------------------

bool cCurvePlotVariable::findCorresponingValue(const cCurvePlotDataSection& section, double x,
                                               unsigned sweepIndex, std::uint64_t start,
                                               std::uint64_t stride, std::uint64_t count,
                                               std::uint64_t& index, double& real,
                                               double& imaginary,
                                               complex_data_conversion_type view) const
{
    if (!curveQuery::checkInsideXRange(*this, section, sweepIndex, x))
        return false;
    const cArrays a = curveQuery::takeArrays(*this, section, sweepIndex, start, stride, count);
    if (a.count == 0)
        return false;
    if (index >= a.count)
        index = a.count - 1;
    if (a.xD != nullptr)
        return correspondingArrays(*this, a, x, a.xD, index, real, imaginary, view);
    if (a.xF != nullptr)
        return correspondingArrays(*this, a, static_cast<float>(x), a.xF, index, real, imaginary,
                                   view);
    return false;
}

bool cCurvePlotVariable::findCorresponingValue(const cCurvePlotDataSection& section, double x,
                                               std::uint64_t& index, double& real,
                                               double& imaginary,
                                               complex_data_conversion_type view) const
{
    return findCorresponingValue(section, x, 0, 0, 1, getNbOfValuesForDerivedVariable(section),
                                 index, real, imaginary, view);
}

bool cCurvePlotVariable::findCorresponingValue(const cCurvePlotDataSection& section, double x,
                                               unsigned sweepIndex, std::uint64_t start,
                                               std::uint64_t stride, std::uint64_t count,
                                               std::uint64_t& index, double& real,
                                               double& imaginary) const
{
    // A struct member reads its own member values (view 11), as findInterpolatedValue does.
    if (isDerived(*this) && !isMember(*this)) {
        const cCurvePlotVariable* source = sourceOf(*this, section);
        return source != nullptr &&
               source->findCorresponingValue(section, x, sweepIndex, start, stride, count, index,
                                             real, imaginary, mDerivationConversion);
    }
    return findCorresponingValue(section, x, sweepIndex, start, stride, count, index, real,
                                 imaginary, mDerivationConversion);
}

bool cCurvePlotVariable::findCorresponingValue(const cCurvePlotDataSection& section, double x,
                                               std::uint64_t& index, double& real,
                                               double& imaginary) const
{
    if (isDerived(*this) && !isMember(*this)) {
        const cCurvePlotVariable* source = sourceOf(*this, section);
        return source != nullptr &&
               source->findCorresponingValue(section, x, 0, 0, 1,
                                             source->getNbOfValuesForDerivedVariable(section),
                                             index, real, imaginary, mDerivationConversion);
    }
    return findCorresponingValue(section, x, 0, 0, 1, getNbOfValuesForDerivedVariable(section),
                                 index, real, imaginary, mDerivationConversion);
}

// ---- closest sample, first sample with a y or beyond an x ------------------------------------

bool cCurvePlotVariable::findClosestXValue(const cCurvePlotDataSection& section,
                                           unsigned sweepIndex, double x, std::uint64_t& index,
                                           double& xFound) const
{
    // A derived curve answers for the curve at the end of its chain of derivations.
    const cCurvePlotVariable* curve = this;
    for (std::size_t steps = 0; isDerived(*curve); ++steps) {
        if (steps >= section.mVariables.size())
            return false;
        curve = sourceOf(*curve, section);
        if (curve == nullptr)
            return false;
    }
    if (curve->mDataType == nullptr)
        return false;

    const double* xD = nullptr;
    const float* xF = nullptr;
    std::uint64_t count = 0;
    value_monotony_type monotony = monotony_undetermined;
    const auto takeSweep = [&]() {
        const std::uint64_t* xU = nullptr;
        section.computeSweepDataVectors(xD, xF, xU, sweepIndex, count, monotony);
        return sweepIndex < section.mSweepVariables.size();
    };
    const unsigned code = curve->getDataType();
    switch (code) {
    case 17:
    case 18:
    case 19:
    case 20:
    case 23:
    case 24:
    case 25:
    case 26:
    case 53:
    case 57:
    case 78:
        if (!takeSweep())
            return false;
        break;
    case 29:
    case 31:
        xF = curve->floatValues();
        count = curve->getNumberOfValues();
        monotony = curve->mMonotony;
        break;
    case 30:
    case 32:
    case 36:
    case 37:
    case 48:
    case 49:
    case 72:
    case 73:
        xD = curve->doubleValues();
        count = curve->getNumberOfValues();
        monotony = curve->mMonotony;
        break;
    case 74:
    case 75:
    case 76:
    case 77: {
        if (!takeSweep())
            return false;
        const std::uint64_t records = curve->getNumberOfValues();
        const std::uint64_t size = curve->elementSize;
        if (curve->getBuffer() == nullptr || size < 8 ||
            records > curve->getAllocatedBytes() / size)
            return false;
        if (xD != nullptr)
            return curve->computeClosestSparseXValue(x, xD, index, xFound, records, monotony,
                                                     curve->getBuffer(), size);
        if (xF != nullptr)
            return curve->computeClosestSparseXValue(x, xF, index, xFound, records, monotony,
                                                     curve->getBuffer(), size);
        return false;
    }
    default:
        return false;
    }
    if (count == 0)
        return false;
    if (index >= count)
        index = count - 1;
    if (xD != nullptr)
        return curve->computeClosestXValue(x, xD, index, xFound, count, monotony);
    if (xF != nullptr)
        return curve->computeClosestXValue(x, xF, index, xFound, count, monotony);
    return false;
}

std::uint64_t cCurvePlotVariable::findDoubleValueIndex(const cCurvePlotDataSection& section,
                                                       double value) const
{
    const cArrays a = curveQuery::takeArrays(*this, section, 0, 0, 1, ~std::uint64_t{0});
    for (std::uint64_t k = 0; k < a.count; ++k) {
        const std::uint64_t element = a.yOffset + k * a.yStride;
        if (a.yD != nullptr) {
            if (a.yD[element] == value)
                return k;
        } else if (a.yF != nullptr) {
            if (static_cast<double>(a.yF[element]) == value)
                return k;
        } else {
            break;
        }
    }
    return a.count;
}

std::uint64_t cCurvePlotVariable::findApproxXValueIndex(const cCurvePlotDataSection& section,
                                                        double x) const
{
    const cArrays a = curveQuery::takeArrays(*this, section, 0, 0, 1, ~std::uint64_t{0});
    if (a.xD == nullptr && a.xF == nullptr)
        return a.count;
    const bool decreasing = a.monotony == monotony_neutral || a.monotony == monotony_decreasing ||
                            a.monotony == monotony_strictly_decreasing;
    for (std::uint64_t k = 0; k < a.count; ++k) {
        const double xk = a.xD != nullptr ? a.xD[k] : static_cast<double>(a.xF[k]);
        if (decreasing ? xk <= x : xk >= x)
            return k;
    }
    return a.count;
}

// ---- interpolation between stored samples ------------------------------------------------------

namespace
{

// The line through (x0, v0) and (x1, v1) at x.
double alongLine(double v0, double v1, double x, double x0, double x1)
{
    return v0 + (v1 - v0) * (x - x0) / (x1 - x0);
}

// The real y values of dense and parameterized real layouts; the count in n.
template <typename T>
const T* realYValues(const cCurvePlotVariable& curve, std::uint64_t& n);

template <>
const double* realYValues<double>(const cCurvePlotVariable& curve, std::uint64_t& n)
{
    n = curve.getNumberOfValues();
    switch (curve.getDataType()) {
    case 18:
    case 24:
        return curve.doubleValues();
    case 30:
    case 48: {
        cCurveArrays arrays;
        curve.computeDataVectorsParameterized(arrays);
        n = arrays.count;
        return arrays.yD;
    }
    default:
        return nullptr;
    }
}

template <>
const float* realYValues<float>(const cCurvePlotVariable& curve, std::uint64_t& n)
{
    n = curve.getNumberOfValues();
    switch (curve.getDataType()) {
    case 17:
    case 23:
        return curve.floatValues();
    case 29: {
        cCurveArrays arrays;
        curve.computeDataVectorsParameterized(arrays);
        n = arrays.count;
        return arrays.yF;
    }
    default:
        return nullptr;
    }
}

// Samples index and index + 1 of a complex curve (dense or parameterized); false for other
// layouts and an index without a successor.
bool complexPair(const cCurvePlotVariable& curve, std::uint64_t index, double_complex& y0,
                 double_complex& y1)
{
    cCurveArrays arrays;
    arrays.count = curve.getNumberOfValues();
    switch (curve.getDataType()) {
    case 19:
    case 25:
        arrays.yCF = curve.floatComplexValues();
        break;
    case 20:
    case 26:
        arrays.yCD = curve.doubleComplexValues();
        break;
    case 31:
    case 32:
    case 49:
        curve.computeDataVectorsParameterized(arrays);
        break;
    default:
        return false;
    }
    const std::uint64_t n = arrays.count;
    if (index >= n || n - index < 2)
        return false;
    if (const double_complex* yCD = arrays.yCD) {
        y0 = yCD[index];
        y1 = yCD[index + 1];
        return true;
    }
    if (const float_complex* yCF = arrays.yCF) {
        y0 = double_complex(yCF[index].real(), yCF[index].imag());
        y1 = double_complex(yCF[index + 1].real(), yCF[index + 1].imag());
        return true;
    }
    return false;
}


}  // namespace

double cCurvePlotVariable::interpolatedValue(std::uint64_t index, double x, double x0,
                                             double x1) const
{
    std::uint64_t n = 0;
    if (flagSinglePrecision()) {
        const float* v = realYValues<float>(*this, n);
        if (v == nullptr || index >= n || n - index < 2)
            return notANumber;
        return alongLine(v[index], v[index + 1], x, x0, x1);
    }
    const double* v = realYValues<double>(*this, n);
    if (v == nullptr || index >= n || n - index < 2)
        return notANumber;
    return alongLine(v[index], v[index + 1], x, x0, x1);
}

double cCurvePlotVariable::interpolatedRealValue(std::uint64_t index, double x, double x0,
                                                 double x1) const
{
    double_complex y0;
    double_complex y1;
    if (!complexPair(*this, index, y0, y1))
        return notANumber;
    return alongLine(y0.real(), y1.real(), x, x0, x1);
}

double cCurvePlotVariable::interpolatedImagValue(std::uint64_t index, double x, double x0,
                                                 double x1) const
{
    double_complex y0;
    double_complex y1;
    if (!complexPair(*this, index, y0, y1))
        return notANumber;
    return alongLine(y0.imag(), y1.imag(), x, x0, x1);
}

std::pair<double, double> cCurvePlotVariable::interpolatedComplexValue(std::uint64_t index,
                                                                       double x, double x0,
                                                                       double x1) const
{
    return {interpolatedRealValue(index, x, x0, x1), interpolatedImagValue(index, x, x0, x1)};
}

// ---- values of derived curves -----------------------------------------------------------------------

namespace
{

// Whether a derivation kind writes a value for a real source: identity, magnitude, dB and
// angle (0); the real and imaginary part of a real source write nothing.
bool writesForRealSource(complex_data_conversion_type kind)
{
    return kind == conversion_identity || kind == conversion_magnitude ||
           kind == conversion_magnitude_db || kind == conversion_angle;
}

bool writesForComplexSource(complex_data_conversion_type kind)
{
    return kind >= conversion_identity && kind <= conversion_angle;
}

}  // namespace

void cCurvePlotVariable::computeDerivedCurveValue(std::uint64_t index,
                                                  const cCurvePlotVariable& source, double& first,
                                                  double& second) const
{
    const complex_data_conversion_type kind = mDerivationConversion;
    if (index >= source.getNumberOfValues())
        return;
    switch (source.getDataType()) {
    case curvePlotProperties::data_float:
    case curvePlotProperties::data_double: {
        const float* f = source.floatValues();
        const double* d = source.doubleValues();
        if (!writesForRealSource(kind) || (f == nullptr && d == nullptr))
            return;
        const double v = d != nullptr ? d[index] : static_cast<double>(f[index]);
        computeValue(kind, &first, &v);
        return;
    }
    case curvePlotProperties::data_float_complex: {
        const float_complex* values = source.floatComplexValues();
        if (!writesForComplexSource(kind) || values == nullptr)
            return;
        if (kind == conversion_identity) {
            first = values[index].real();
            second = values[index].imag();
            return;
        }
        // Single-precision parts give a single-precision angle, as the view does.
        computeValue(kind, &first, &values[index]);
        return;
    }
    case curvePlotProperties::data_double_complex: {
        const double_complex* values = source.doubleComplexValues();
        if (!writesForComplexSource(kind) || values == nullptr)
            return;
        if (kind == conversion_identity) {
            first = values[index].real();
            second = values[index].imag();
            return;
        }
        computeValue(kind, &first, &values[index]);
        return;
    }
    default:
        return;
    }
}

void cCurvePlotVariable::computeDerivedInterpolatedCurveValue(std::uint64_t index, double x,
                                                              double x0, double x1,
                                                              const cCurvePlotVariable& source,
                                                              double& first, double& second) const
{
    const complex_data_conversion_type kind = mDerivationConversion;
    switch (source.getDataType()) {
    case curvePlotProperties::data_float:
    case curvePlotProperties::data_double: {
        const std::uint64_t n = source.getNumberOfValues();
        if (!writesForRealSource(kind) || index >= n || n - index < 2)
            return;
        const double v = source.interpolatedValue(index, x, x0, x1);
        computeValue(kind, &first, &v);
        return;
    }
    case curvePlotProperties::data_float_complex:
    case curvePlotProperties::data_double_complex: {
        double_complex y0;
        double_complex y1;
        if (!writesForComplexSource(kind) || !complexPair(source, index, y0, y1))
            return;
        const double re = alongLine(y0.real(), y1.real(), x, x0, x1);
        const double im = alongLine(y0.imag(), y1.imag(), x, x0, x1);
        if (kind == conversion_identity) {
            first = re;
            second = im;
            return;
        }
        first = evalFunction(kind, re, im);
        return;
    }
    default:
        return;
    }
}

}  // namespace qv3
