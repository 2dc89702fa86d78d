// Operand types and the copy family of cPostProcessCurveDescriptionUser: one curve into
// another, number vectors into a curve, a curve with the source's own types, real parts,
// complex curves made real in place and time vectors.
#include "wave_parser/curve_operations/post_process_curve_description_user.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "wave_parser/curves/model/curve_plot_data_file.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/post_process_curve_description.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"

namespace qv3
{
namespace
{

// The complex view through which a derived curve shows a complex value as a real one:
// every derivation kind but 0, 1 and 2.
bool hasComplexView(const cCurvePlotVariable& curve)
{
    const auto kind = curve.mDerivationConversion;
    return kind != derivedCurveFunction::conversion_own_values &&
           kind != derivedCurveFunction::conversion_none &&
           kind != derivedCurveFunction::conversion_identity;
}

// Integer value i of the double-parameterized integer layouts (33 int32, 34 uint8, 35
// uint32): the values lie behind the n x values, stride elements apart.
double integerLayoutValue(unsigned code, const unsigned char* values, std::uint64_t i,
                          std::int64_t stride)
{
    const std::uint64_t element = i * static_cast<std::uint64_t>(stride);
    if (code == curvePlotProperties::data_double_parameterized_uint8)
        return values[element];
    if (code == curvePlotProperties::data_double_parameterized_int32) {
        std::int32_t v;
        std::memcpy(&v, values + element * sizeof v, sizeof v);
        return v;
    }
    std::uint32_t v;
    std::memcpy(&v, values + element * sizeof v, sizeof v);
    return v;
}

bool isIntegerLayout(unsigned code)
{
    return code == curvePlotProperties::data_double_parameterized_int32 ||
           code == curvePlotProperties::data_double_parameterized_uint8 ||
           code == curvePlotProperties::data_double_parameterized_uint32;
}

}  // namespace

// ---- operand types ------------------------------------------------------------------------

void cPostProcessCurveDescriptionUser::findCurveDescriptionTypes(
    const std::vector<cPostProcessCurveDescription>& descriptions, const cCurvePlotDataType** xType,
    const cCurvePlotDataType** yType) const
{
    *xType = nullptr;
    *yType = nullptr;
    for (const cPostProcessCurveDescription& description : descriptions) {
        if (*xType == nullptr) {
            *xType = description.getXAxisTypePtr();
            if (*xType != nullptr && *yType != nullptr)
                return;
        }
        if (*yType == nullptr) {
            *yType = description.getYAxisTypePtr();
            if (*xType != nullptr && *yType != nullptr)
                return;
        }
    }
}

bool cPostProcessCurveDescriptionUser::checkIfOneCurveIsComplex(
    const std::vector<cPostProcessCurveDescription>& descriptions) const
{
    return std::any_of(descriptions.begin(), descriptions.end(),
                       [](const cPostProcessCurveDescription& description) {
                           const cCurvePlotDataType* type = description.getYAxisTypePtr();
                           return type != nullptr && type->flagComplex();
                       });
}

bool cPostProcessCurveDescriptionUser::checkImagPartIsZero(
    const cPostProcessCurveDescription& curve, bool& isComplex, double tolerance) const
{
    isComplex = false;
    const cCurvePlotVariable* source = curve.getCurvePtr();
    if (source == nullptr)
        return true;
    const cOperandView s = sourceView(curve, *source);
    if (s.yCD == nullptr && s.yCF == nullptr) {
        // An empty curve without storage shows no arrays; its type tells.
        isComplex = s.count == 0 && source->flagComplex();
        return true;
    }
    isComplex = true;
    const auto imaginary = [&s](std::uint64_t i) {
        const std::uint64_t element = i * static_cast<std::uint64_t>(s.stride);
        return s.yCD != nullptr ? s.yCD[element].imag()
                                : static_cast<double>(s.yCF[element].imag());
    };
    for (std::uint64_t i = 0; i < s.count; ++i) {
        const double im = imaginary(i);
        // With tolerance 0 a NaN part fails (it is not 0.0); otherwise it passes, as does
        // every part against a NaN tolerance.
        if (tolerance == 0.0 ? im != 0.0 : std::fabs(im) > tolerance)
            return false;
    }
    return true;
}

// ---- copies ----------------------------------------------------------------------------------

bool cPostProcessCurveDescriptionUser::copyVariable(
    cPostProcessCurveDescription& target, const cPostProcessCurveDescription& source) const
{
    const auto [out, in, s, t] = copyViews(target, source);
    if (out == nullptr)
        return false;
    const std::uint64_t n = s.count;
    if (t.xD == nullptr || (t.yD == nullptr && t.yCD == nullptr)) {
        emptyCurve(*out);
        return false;
    }
    // Nothing to copy: any source fits a target with the blocks.
    if (n == 0)
        return true;
    const auto stride = static_cast<std::uint64_t>(s.stride);
    const auto view = in->mDerivationConversion;
    const bool viewed = hasComplexView(*in);
    if (s.xD != nullptr) {
        const cCurvePlotVariable* holder = source.getDerived();
        const unsigned code = holder != nullptr ? static_cast<unsigned>(holder->getDataType()) : 0u;
        const bool integers = s.yD == nullptr && s.yF == nullptr && s.yCD == nullptr &&
                              s.yCF == nullptr && isIntegerLayout(code);
        const auto* integerBlock = reinterpret_cast<const unsigned char*>(s.xD + n);
        if (t.yD != nullptr) {
            if (s.yD != nullptr) {
                for (std::uint64_t i = 0; i < n; ++i)
                    t.yD[i] = s.yD[i * stride];
            } else if (s.yF != nullptr) {
                for (std::uint64_t i = 0; i < n; ++i)
                    t.yD[i] = s.yF[i * stride];
            } else if (s.yCD != nullptr && viewed) {
                for (std::uint64_t i = 0; i < n; ++i)
                    cDerivedCurveFunction::computeValue(view, t.yD + i, s.yCD + i * stride);
            } else if (s.yCF != nullptr && viewed) {
                for (std::uint64_t i = 0; i < n; ++i)
                    cDerivedCurveFunction::computeValue(view, t.yD + i, s.yCF + i * stride);
            } else if (integers) {
                for (std::uint64_t i = 0; i < n; ++i)
                    t.yD[i] = integerLayoutValue(code, integerBlock, i, s.stride);
            } else {
                emptyCurve(*out);
                return false;
            }
        } else {
            if (s.yCD != nullptr) {
                for (std::uint64_t i = 0; i < n; ++i)
                    t.yCD[i] = s.yCD[i * stride];
            } else if (integers) {
                for (std::uint64_t i = 0; i < n; ++i)
                    t.yCD[i] =
                        double_complex(integerLayoutValue(code, integerBlock, i, s.stride), 0.0);
            } else {
                emptyCurve(*out);
                return false;
            }
        }
        return copyX(t.xD, nullptr, s.xD, s.xF, n);
    }
    if (s.xF != nullptr) {
        if (t.yD != nullptr && s.yF != nullptr) {
            for (std::uint64_t i = 0; i < n; ++i)
                t.yD[i] = s.yF[i * stride];
        } else if (t.yD != nullptr && s.yCF != nullptr && viewed) {
            for (std::uint64_t i = 0; i < n; ++i)
                cDerivedCurveFunction::computeValue(view, t.yD + i, s.yCF + i * stride);
        } else if (t.yCD != nullptr && s.yCF != nullptr) {
            for (std::uint64_t i = 0; i < n; ++i) {
                const float_complex v = s.yCF[i * stride];
                t.yCD[i] = double_complex(v.real(), v.imag());
            }
        } else {
            emptyCurve(*out);
            return false;
        }
        return copyX(t.xD, nullptr, s.xD, s.xF, n);
    }
    emptyCurve(*out);
    return false;
}

bool cPostProcessCurveDescriptionUser::copyToVariable(cPostProcessCurveDescription& target,
                                                      const std::vector<double>& x,
                                                      const std::vector<double>& y)
{
    cCurvePlotVariable* out = target.getCurvePtr();
    if (out == nullptr)
        return false;
    const bool complex = out->flagComplex();
    const std::uint64_t nx = x.size();
    const std::uint64_t ny = complex ? y.size() / 2 : y.size();
    const bool constant = ny == 1 && nx >= 2;
    const std::uint64_t count = constant ? nx : (nx == 0 ? ny : std::min(nx, ny));
    sizeCurve(*out, count);
    const cResultView t = resultView(*out);
    if (t.yD == nullptr && t.yF == nullptr && t.yCD == nullptr && t.yCF == nullptr) {
        emptyCurve(*out);
        return false;
    }
    const auto xAt = [&](std::uint64_t i) { return nx == 0 ? static_cast<double>(i) : x[i]; };
    const auto yAt = [&](std::uint64_t i) { return y[constant ? 0 : i]; };
    const auto pairAt = [&](std::uint64_t i) {
        const std::uint64_t k = constant ? 0 : i;
        return double_complex(y[2 * k], y[2 * k + 1]);
    };
    for (std::uint64_t i = 0; i < count; ++i) {
        if (t.xD != nullptr)
            t.xD[i] = xAt(i);
        else if (t.xF != nullptr)
            t.xF[i] = static_cast<float>(xAt(i));
        if (t.yD != nullptr) {
            t.yD[i] = yAt(i);
        } else if (t.yCD != nullptr) {
            t.yCD[i] = pairAt(i);
        } else if (t.yF != nullptr) {
            t.yF[i] = static_cast<float>(yAt(i));
        } else {
            const double_complex v = pairAt(i);
            t.yCF[i] = float_complex(static_cast<float>(v.real()), static_cast<float>(v.imag()));
        }
    }
    return true;
}

bool cPostProcessCurveDescriptionUser::copyToVariableSameType(
    cCurvePlotDataFile& file, cPostProcessCurveDescription& target,
    const cPostProcessCurveDescription& source)
{
    cCurvePlotVariable* out = target.getCurvePtr();
    const cCurvePlotVariable* in = source.getCurvePtr();
    if (out == nullptr || in == nullptr)
        return false;
    if (in->mDataType != nullptr && in->mDataType->checkIsAlgebraicCurve()) {
        file.initWithCorrespondingAlgebraicTypes(*out, source, false, false);
        // The target gets its own copy of the source's equation; its values are computed
        // when they are asked for.
        return target.section != nullptr && target.section->defineOrUpdateAlgebraicCurve(*out, *in);
    }
    file.initWithCorrespondingParameterizedTypes(*out, source, false, false);
    return copyVariable(target, source);
}

bool cPostProcessCurveDescriptionUser::copyRealPartOfVariable(
    cPostProcessCurveDescription& target, const cPostProcessCurveDescription& source) const
{
    const auto [out, in, s, t] = copyViews(target, source);
    if (out == nullptr)
        return false;
    const std::uint64_t n = s.count;
    const bool targetX = t.xD != nullptr || t.xF != nullptr;
    const bool targetY = t.yD != nullptr || t.yF != nullptr;
    if (n == 0 && targetX && targetY)
        return true;
    const bool sourceX = s.xD != nullptr || s.xF != nullptr;
    const bool sourceComplex = s.yCD != nullptr || s.yCF != nullptr;
    if (!targetX || !sourceX || !targetY || !sourceComplex) {
        emptyCurve(*out);
        return false;
    }
    copyX(t.xD, t.xF, s.xD, s.xF, n);
    const auto stride = static_cast<std::uint64_t>(s.stride);
    for (std::uint64_t i = 0; i < n; ++i) {
        const double re = s.yCD != nullptr ? s.yCD[i * stride].real()
                                           : static_cast<double>(s.yCF[i * stride].real());
        if (t.yD != nullptr)
            t.yD[i] = re;
        else
            t.yF[i] = static_cast<float>(re);
    }
    return true;
}

bool cPostProcessCurveDescriptionUser::makeVariableReal(cCurvePlotDataFile& file,
                                                        cPostProcessCurveDescription& curve) const
{
    cCurvePlotVariable* variable = curve.getCurvePtr();
    if (variable == nullptr)
        return false;
    const unsigned code = variable->getDataType();
    if (code != curvePlotProperties::data_parameterized_float_complex &&
        code != curvePlotProperties::data_parameterized_double_complex &&
        code != curvePlotProperties::data_double_complex_algebraic)
        return false;
    const cResultView v = resultView(*variable);
    // Forwards in place: value i's real part moves to element i, never behind a value
    // still to be read.
    if (v.yCD != nullptr) {
        double* parts = reinterpret_cast<double*>(v.yCD);
        for (std::uint64_t i = 0; i < v.count; ++i)
            parts[i] = parts[2 * i];
    } else if (v.yCF != nullptr) {
        float* parts = reinterpret_cast<float*>(v.yCF);
        for (std::uint64_t i = 0; i < v.count; ++i)
            parts[i] = parts[2 * i];
    }
    // setType keeps the value count, so the y block again follows the x block.
    if (const cCurvePlotDataType* type = curve.getYAxisTypePtr())
        variable->setType(file.addRealType(*type));
    return true;
}

bool cPostProcessCurveDescriptionUser::createTimeVectorFromVariable(
    cPostProcessCurveDescription& target, const cPostProcessCurveDescription& source) const
{
    const auto [out, in, s, t] = copyViews(target, source);
    if (out == nullptr)
        return false;
    if (t.xD == nullptr || t.yD == nullptr || (s.xD == nullptr && s.count != 0)) {
        emptyCurve(*out);
        return false;
    }
    for (std::uint64_t i = 0; i < s.count; ++i) {
        t.xD[i] = s.xD[i];
        t.yD[i] = s.xD[i];
    }
    return true;
}

bool cPostProcessCurveDescriptionUser::createTimeVectorFromVariable(
    cPostProcessCurveDescription& target, const cCurvePlotVariable& variable) const
{
    cCurvePlotVariable* out = target.getCurvePtr();
    if (out == nullptr)
        return false;
    cCurveArrays source;
    variable.computeDataVectorsParameterized(source);
    const double* xD = source.xD;
    const std::uint64_t n = source.count;
    sizeCurve(*out, n);
    const cResultView t = resultView(*out);
    if (t.xD == nullptr || (t.yD == nullptr && t.yCD == nullptr) || (xD == nullptr && n != 0)) {
        emptyCurve(*out);
        return false;
    }
    for (std::uint64_t i = 0; i < n; ++i) {
        t.xD[i] = xD[i];
        if (t.yD != nullptr)
            t.yD[i] = xD[i];
        else
            t.yCD[i] = double_complex(xD[i], 0.0);
    }
    return true;
}

// ---- views of operands and results ------------------------------------------------------------

cPostProcessCurveDescriptionUser::cOperandView
cPostProcessCurveDescriptionUser::sourceView(const cPostProcessCurveDescription& reference,
                                             const cCurvePlotVariable& curve)
{
    cOperandView view;
    std::uint64_t stride = 1;
    curve.computeDataVectors(*reference.section, reference.sweepVariableIndices,
                             reference.sweepMatrixIndices, view.xD, view.xF, view.yD, view.yF,
                             view.yCD, view.yCF, stride, view.count, view.monotony);
    // A stride beyond the signed range cannot belong to values in memory.
    if (stride > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) / 2)
        view = cOperandView{};
    else
        view.stride = static_cast<std::int64_t>(stride);
    return view;
}

cPostProcessCurveDescriptionUser::cOperandView
cPostProcessCurveDescriptionUser::operandView(const cPostProcessCurveDescription& reference,
                                              const cCurvePlotVariable& curve)
{
    cOperandView view = sourceView(reference, curve);
    if (view.monotony != derivedCurveFunction::monotony_undetermined ||
        (view.xD == nullptr && view.xF == nullptr))
        return view;
    // Classified and cached by the curve or sweep variable whose values the x array is: the
    // curve holding the data (its own x block) or the sweep variable of the x axis.
    cCurvePlotDataSection& section = *reference.section;
    const auto owns = [&view](const cCurvePlotVariable& holder) {
        const cCurvePlotVariable& values = holder;
        return (view.xD != nullptr && view.xD == values.doubleValues()) ||
               (view.xF != nullptr && view.xF == values.floatValues());
    };
    cCurvePlotVariable* holder = &section.mVariables[reference.curveIndex];
    if (holder->mDerivationConversion != derivedCurveFunction::conversion_own_values &&
        holder->mDerivationSource < section.mVariables.size())
        holder = &section.mVariables[holder->mDerivationSource];
    const unsigned k = reference.getSweepVariableIndex();
    if (holder->checkIsParameterizedCurve() && owns(*holder)) {
        view.monotony = holder->computeMonotonyTypeIfNecessary();
    } else if (k < section.mSweepVariables.size() && owns(section.mSweepVariables[k])) {
        view.monotony = section.mSweepVariables[k].computeMonotonyTypeIfNecessary();
    } else {
        // An x array of no single owner: the buffer's classification over it, not kept.
        cCurvePlotData counter;
        counter.nbOfValues = view.count;
        if (view.xD != nullptr)
            counter.computeMonotonyType(view.xD, view.monotony);
        else
            counter.computeMonotonyType(view.xF, view.monotony);
    }
    return view;
}

cPostProcessCurveDescriptionUser::cResultView
cPostProcessCurveDescriptionUser::resultView(cCurvePlotVariable& curve)
{
    cResultView view;
    curve.computeDataVectorsParameterized(view);
    return view;
}

cPostProcessCurveDescriptionUser::cCopyViews
cPostProcessCurveDescriptionUser::copyViews(cPostProcessCurveDescription& target,
                                            const cPostProcessCurveDescription& source)
{
    cCopyViews views;
    cCurvePlotVariable* out = target.getCurvePtr();
    const cCurvePlotVariable* in = source.getCurvePtr();
    if (out == nullptr || in == nullptr)
        return views;
    views.out = out;
    views.in = in;
    views.s = sourceView(source, *in);
    sizeCurve(*out, views.s.count);
    views.t = resultView(*out);
    return views;
}

bool cPostProcessCurveDescriptionUser::walksBackwards(value_monotony_type monotony)
{
    return monotony == derivedCurveFunction::monotony_decreasing ||
           monotony == derivedCurveFunction::monotony_strictly_decreasing;
}

bool cPostProcessCurveDescriptionUser::checkSameX(const cOperandView& operand,
                                                  const cResultView& result)
{
    if (operand.count != result.count)
        return false;
    const std::uint64_t n = operand.count;
    // No points hold no x values, whatever arrays an empty curve shows.
    if (n == 0)
        return true;
    if (result.xD == nullptr)
        return false;
    const bool backwards = walksBackwards(operand.monotony);
    const auto same = [](double a, double b) { return a == b || (a != a && b != b); };
    if (operand.xD != nullptr) {
        if (!backwards)
            return std::equal(operand.xD, operand.xD + n, result.xD, same);
        for (std::uint64_t i = 0; i < n; ++i)
            if (!same(operand.xD[n - 1 - i], result.xD[i]))
                return false;
        return true;
    }
    if (operand.xF != nullptr) {
        for (std::uint64_t i = 0; i < n; ++i)
            if (!same(operand.xF[backwards ? n - 1 - i : i], result.xD[i]))
                return false;
        return true;
    }
    return false;
}

void cPostProcessCurveDescriptionUser::sizeCurve(cCurvePlotVariable& curve, std::uint64_t n)
{
    // The explicit count and an appendable two-block form would hide the new size.
    curve.clearValues();
    // Storage of at least one value, so that the views of an empty curve show its blocks.
    if (curve.getBuffer() == nullptr)
        curve.resizeStorage(curve.elementSize);
    curve.setSize(n);
}

void cPostProcessCurveDescriptionUser::emptyCurve(cCurvePlotVariable& curve)
{
    curve.clearValues();
}

}  // namespace qv3
