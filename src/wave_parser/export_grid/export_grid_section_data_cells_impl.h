// Definitions of cExportGridSectionData: column types, headers and names, and the cell
// values and texts. Included only where the template is instantiated.
#pragma once

#include <cmath>
#include <limits>
#include <sstream>

#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/types/curve_plot_properties.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/export_grid/export_grid_section_data.h"
#include "wave_parser/export_grid/export_grid_values.h"

namespace exportGridSectionData
{

// Column type 2 (text) for these data types: texts, time stamps, string sweep matrices,
// discrete and logic kinds.
inline bool checkIsTextColumnDataType(unsigned code)
{
    return code == 2 || code == 3 || code == 4 || code == 16 || code == 27 || code == 28 ||
           code == 36 || code == 37 || (code >= 72 && code <= 78);
}

// "Name", the function around it when there is one; empty without a name.
inline std::string functionOfName(const std::string& function, const std::string& name)
{
    if (name.empty())
        return std::string();
    return function.empty() ? name : function + "(" + name + ")";
}

}  // namespace exportGridSectionData

// ==== columns ===================================================================================

template <typename D>
const qv3::cCurvePlotVariable* cExportGridSectionData<D>::curvePtr(unsigned curve) const
{
    return curve < mCurves.size() ? mCurves[curve].getCurvePtr() : nullptr;
}

template <typename D>
std::string cExportGridSectionData<D>::getSweepVarColHeaderLabel(unsigned col,
                                                                 bool acceptSeveralSweepVariables,
                                                                 bool withUnit) const
{
    const complex_data_conversion_type conversion =
        col < mTmpSweepValues.size() ? mTmpSweepValues[col].complexConversion
                                     : qv3::derivedCurveFunction::conversion_identity;
    if (mFlagUsedByParameterizedCurve) {
        const qv3::cCurvePlotVariable* curve = curvePtr(col);
        if (curve == nullptr)
            return std::string();
        const std::string unit = curve->getXUnitStr();
        if (unit.empty())
            return curve->getXUnitName();
        return withUnit ? curve->getXUnitFullStr() : unit;
    }
    if (mSectionPtr == nullptr)
        return std::string();
    const auto& sweeps = mSectionPtr->mSweepVariables;
    const std::size_t n = sweeps.size();
    unsigned k = acceptSeveralSweepVariables ? col : static_cast<unsigned>(n - 1);
    const std::vector<unsigned>* permutation = sweepPermutationArray();
    if (permutation != nullptr && k < permutation->size())
        k = (*permutation)[k];
    if (n == 0 || k >= n)
        return std::string();
    const qv3::cCurvePlotSweepVariable& sweep = sweeps[k];
    const std::string unit = sweep.getUnitStr(conversion);
    if (sweep.mName.empty())
        return sweep.getUnitFullStr(conversion);
    if (!unit.empty() && withUnit)
        return sweep.mName + " [" + unit + "]";
    return sweep.mName;
}

template <typename D>
std::string
cExportGridSectionData<D>::getSweepVarColHeaderLabel(unsigned col,
                                                     bool acceptSeveralSweepVariables) const
{
    return getSweepVarColHeaderLabel(col, acceptSeveralSweepVariables, true);
}

template <typename D>
std::string cExportGridSectionData<D>::getVariableColHeaderLabel(unsigned curve, bool withSection,
                                                                 bool longSectionName,
                                                                 bool useFullName) const
{
    const qv3::cCurvePlotVariable* variable = curvePtr(curve);
    if (variable == nullptr)
        return std::string();
    const D& description = mCurves[curve];
    const complex_data_conversion_type view = mCurveComplexConversions[curve];
    const std::string function = getFunctionAsString(view);
    const std::string name =
        withSection && !useFullName ? description.getSweepMatrixCutName() : description.getName();
    std::string unit = variable->getUnitStr(view);
    if (unit.empty())
        unit = variable->getUnitName(view);
    const std::string unitPart = unit.empty() || unit == name ? std::string() : " [" + unit + "]";
    std::string core = name;
    if (withSection) {
        const std::string section = description.sectionName(longSectionName);
        if (!section.empty())
            core += " - " + section;
    }
    return function.empty() ? core + unitPart : function + "(" + core + ")" + unitPart;
}

template <typename D>
std::string
cExportGridSectionData<D>::getVariableColHeaderToolTip(unsigned curve,
                                                       bool acceptSeveralSweepVariables) const
{
    const qv3::cCurvePlotVariable* variable = curvePtr(curve);
    if (variable == nullptr)
        return std::string();
    const D& description = mCurves[curve];
    static const std::vector<unsigned> none;
    return variable->computeFullCurveInfoStr(
        *description.section, acceptSeveralSweepVariables ? none : description.sweepVariableIndices,
        acceptSeveralSweepVariables ? none : description.sweepMatrixIndices,
        mCurveComplexConversions[curve]);
}

template <typename D>
std::string cExportGridSectionData<D>::getSweepVariableName(unsigned col,
                                                            complex_data_conversion_type conversion,
                                                            std::string& unit) const
{
    unit.clear();
    const std::string function = getFunctionAsString(conversion);
    std::string name;
    if (mFlagUsedByParameterizedCurve) {
        const qv3::cCurvePlotVariable* curve = curvePtr(col);
        if (curve == nullptr)
            return std::string();
        unit = curve->getXUnitStr(conversion);
        if (curve->mXAxisType != nullptr)
            name = curve->mXAxisType->getUnitTypeOrName();
    } else if (mSectionPtr != nullptr) {
        const auto& sweeps = mSectionPtr->mSweepVariables;
        const unsigned k = convertSweepIndex(col);
        if (k >= sweeps.size())
            return std::string();
        const qv3::cCurvePlotSweepVariable& sweep = sweeps[k];
        unit = sweep.getUnitStr(conversion);
        name = sweep.mName;
        if (name.empty() && sweep.mDataType != nullptr)
            name = sweep.mDataType->getUnitTypeOrName();
    }
    return exportGridSectionData::functionOfName(function, name);
}

template <typename D>
std::string cExportGridSectionData<D>::getVariableName(unsigned curve,
                                                       complex_data_conversion_type conversion,
                                                       std::string& unit) const
{
    unit.clear();
    const qv3::cCurvePlotVariable* variable = curvePtr(curve);
    if (variable == nullptr)
        return std::string();
    if (conversion == qv3::derivedCurveFunction::conversion_identity)
        conversion = mCurveComplexConversions[curve];
    unit = variable->getUnitStr(conversion);
    return exportGridSectionData::functionOfName(getFunctionAsString(conversion),
                                                 mCurves[curve].getName());
}

template <typename D>
unsigned cExportGridSectionData<D>::getColType(unsigned curve) const
{
    const qv3::cCurvePlotVariable* variable = curvePtr(curve);
    if (variable == nullptr)
        return qv3::curvePlotProperties::data_string;
    const unsigned code = variable->getDataType();
    if (exportGridSectionData::checkIsTextColumnDataType(code))
        return qv3::curvePlotProperties::data_string;
    if (variable->flagComplex() &&
        !qv3::derivedCurveFunction::check_conversion_yields_double(mCurveComplexConversions[curve]))
        return qv3::curvePlotProperties::data_double_complex;
    return qv3::curvePlotProperties::data_double;
}

template <typename D>
unsigned cExportGridSectionData<D>::getColDataType(unsigned curve) const
{
    const qv3::cCurvePlotVariable* variable = curvePtr(curve);
    if (variable == nullptr)
        return qv3::curvePlotProperties::data_string;
    if (variable->flagComplex() &&
        qv3::derivedCurveFunction::check_conversion_yields_double(mCurveComplexConversions[curve]))
        return qv3::curvePlotProperties::data_double;
    return variable->getDataType();
}

template <typename D>
std::string cExportGridSectionData<D>::getColVcdType(unsigned curve, unsigned& width) const
{
    width = 0;
    const qv3::cCurvePlotVariable* variable = curvePtr(curve);
    if (variable == nullptr)
        return std::string();
    width = variable->getVectorSize();
    if (const qv3::curvePlotProperties::cProperty* property =
            variable->findProperty(qv3::curvePlotProperties::property_variable_type)) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        property->dumpValue(out);
        const std::string text = out.str();
        if (text == "port")
            return std::string();
        if (text == "real")
            return "real 64";
        return text + " " + exportGridSectionData::integerToText(std::uint64_t{width});
    }
    if (exportGridSectionData::checkIsTextColumnDataType(variable->getDataType()))
        return std::string();
    return "real 64";
}

template <typename D>
bool cExportGridSectionData<D>::checkIfCurveIsComplex(
    unsigned curve, complex_data_conversion_type& conversion) const
{
    if (curve >= mCurves.size() || !mCurves[curve].checkCurveIsComplex())
        return false;
    conversion = mCurveComplexConversions[curve];
    if (conversion == qv3::derivedCurveFunction::conversion_own_values ||
        conversion == qv3::derivedCurveFunction::conversion_identity)
        conversion = qv3::derivedCurveFunction::conversion_real_imaginary;
    return true;
}

template <typename D>
void cExportGridSectionData<D>::setCurveComplexConversion(unsigned curve,
                                                          complex_data_conversion_type conversion)
{
    if (curve < mCurves.size() && mCurves[curve].checkCurveIsComplex())
        mCurveComplexConversions[curve] = conversion;
}

template <typename D>
void cExportGridSectionData<D>::setSweepVariableComplexConversion(
    unsigned col, complex_data_conversion_type conversion)
{
    if (col < mTmpSweepValues.size())
        mTmpSweepValues[col].complexConversion = conversion;
}

template <typename D>
double cExportGridSectionData<D>::getSweepVariableScaleFactor(unsigned col) const
{
    if (mSectionPtr == nullptr || col >= mSectionPtr->mSweepVariables.size())
        return 1.0;
    const qv3::cCurvePlotSweepVariable& sweep = mSectionPtr->mSweepVariables[col];
    double scale = 1.0;
    if (sweep.mProperties == nullptr ||
        !sweep.mProperties->findDoubleProperty(qv3::curvePlotProperties::property_scale, scale))
        return 1.0;
    return scale;
}

template <typename D>
bool cExportGridSectionData<D>::checkIfSimplifiedSortingIsPossible(unsigned col,
                                                                   std::uint64_t& count,
                                                                   std::uint64_t& block) const
{
    if (mSectionPtr == nullptr || mCurves.empty() || col >= mSectionPtr->mSweepVariables.size())
        return false;
    const auto& sweeps = mSectionPtr->mSweepVariables;
    const unsigned k = convertSweepIndex(col);
    if (k >= sweeps.size())
        return false;
    count = sweeps[k].getNumberOfValues();
    block = 1;
    const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    for (std::size_t j = k + 1; j < sweeps.size(); ++j) {
        const std::uint64_t n = sweeps[j].getNumberOfValues();
        block = n != 0 && block > most / n ? most : block * n;
    }
    return true;
}

// ==== cells =====================================================================================

template <typename D>
void cExportGridSectionData<D>::invalidateCurveArrays()
{
    for (cCurveArrays& arrays : mCurveArrays)
        arrays.valid = false;
    mSweepArrayCache = cSweepArrayCache();
}

template <typename D>
const typename cExportGridSectionData<D>::cCurveArrays&
cExportGridSectionData<D>::curveArrays(unsigned curve, bool several) const
{
    cCurveArrays& arrays = mCurveArrays[curve];
    if (arrays.valid && arrays.several == several)
        return arrays;
    arrays = cCurveArrays();
    arrays.valid = true;
    arrays.several = several;
    const D& description = mCurves[curve];
    const qv3::cCurvePlotVariable* variable = description.getCurvePtr();
    if (variable == nullptr)
        return arrays;
    const qv3::cCurvePlotDataSection& section = *description.section;
    value_monotony_type monotony = qv3::derivedCurveFunction::monotony_undetermined;
    if (several) {
        // The whole curve over the section's x axis; sample indices are storage indices.
        unsigned stride = 1;
        const unsigned x = section.mSweepVariables.empty()
                               ? 0
                               : static_cast<unsigned>(section.mSweepVariables.size() - 1);
        variable->computeDataVectors(section, arrays.xD, arrays.xF, arrays.yD, arrays.yF,
                                     arrays.yCD, arrays.yCF, stride, x, arrays.count, monotony);
        arrays.stride = stride;
        const qv3::cCurvePlotVariable* values = description.getDerived();
        arrays.nbOfValues = values == nullptr || (arrays.yD == nullptr && arrays.yF == nullptr &&
                                                  arrays.yCD == nullptr && arrays.yCF == nullptr)
                                ? 0
                                : values->getNumberOfValues();
    } else {
        variable->computeDataVectors(section, description.sweepVariableIndices,
                                     description.sweepMatrixIndices, arrays.xD, arrays.xF,
                                     arrays.yD, arrays.yF, arrays.yCD, arrays.yCF, arrays.stride,
                                     arrays.count, monotony);
        arrays.nbOfValues = arrays.count;
    }
    const unsigned code = variable->getDataType();
    arrays.directReal = !mFlagSparseModeEnabled && (code < 7 || code > 14) &&
                        (arrays.yD != nullptr || arrays.yF != nullptr);
    return arrays;
}

template <typename D>
bool cExportGridSectionData<D>::sampleIndex(std::uint64_t& c) const
{
    if (!mFlagSparseModeEnabled)
        return true;
    if (c >= mSparseModeIndexMap.size())
        return false;
    c = mSparseModeIndexMap[c];
    return true;
}

template <typename D>
std::string cExportGridSectionData<D>::getValueAsString(signed char value, unsigned, bool)
{
    return exportGridSectionData::integerToText(std::int64_t{value});
}

template <typename D>
std::string cExportGridSectionData<D>::getValueAsString(unsigned char value, unsigned, bool)
{
    return exportGridSectionData::integerToText(std::uint64_t{value});
}

template <typename D>
std::string cExportGridSectionData<D>::getValueAsString(short value, unsigned, bool)
{
    return exportGridSectionData::integerToText(std::int64_t{value});
}

template <typename D>
std::string cExportGridSectionData<D>::getValueAsString(unsigned short value, unsigned, bool)
{
    return exportGridSectionData::integerToText(std::uint64_t{value});
}

template <typename D>
std::string cExportGridSectionData<D>::getValueAsString(int value, unsigned, bool)
{
    return exportGridSectionData::integerToText(std::int64_t{value});
}

template <typename D>
std::string cExportGridSectionData<D>::getValueAsString(unsigned int value, unsigned, bool)
{
    return exportGridSectionData::integerToText(std::uint64_t{value});
}

template <typename D>
std::string cExportGridSectionData<D>::getValueAsString(long long value, unsigned, bool)
{
    return exportGridSectionData::integerToText(static_cast<std::int64_t>(value));
}

template <typename D>
std::string cExportGridSectionData<D>::getValueAsString(unsigned long long value, unsigned, bool)
{
    return exportGridSectionData::integerToText(static_cast<std::uint64_t>(value));
}

template <typename D>
std::string cExportGridSectionData<D>::getDoubleValueAsString(double value, unsigned precision,
                                                              bool scientific)
{
    return std::isnan(value) ? std::string("-")
                             : exportGridSectionData::realToText(value, precision, scientific);
}

template <typename D>
std::string cExportGridSectionData<D>::getDoubleValueAsString(float value, unsigned precision,
                                                              bool scientific)
{
    return getDoubleValueAsString(static_cast<double>(value), precision, scientific);
}

template <typename D>
std::string
cExportGridSectionData<D>::getComplexValueAsString(const qv3::cCurvePlotVariable& variable,
                                                   unsigned curve, const qv3::float_complex& value,
                                                   unsigned precision, bool scientific) const
{
    if (std::isnan(value.real()) || std::isnan(value.imag()))
        return "-";
    if (variable.mDerivationConversion != qv3::derivedCurveFunction::conversion_own_values) {
        double viewed = 0.0;
        computeValue(variable.mDerivationConversion, &viewed, &value);
        return getDoubleValueAsString(viewed, precision, scientific);
    }
    return convertValueToString(mCurveComplexConversions[curve], value, precision, scientific);
}

template <typename D>
std::string
cExportGridSectionData<D>::getComplexValueAsString(const qv3::cCurvePlotVariable& variable,
                                                   unsigned curve, const qv3::double_complex& value,
                                                   unsigned precision, bool scientific) const
{
    if (std::isnan(value.real()) || std::isnan(value.imag()))
        return "-";
    if (variable.mDerivationConversion != qv3::derivedCurveFunction::conversion_own_values) {
        double viewed = 0.0;
        computeValue(variable.mDerivationConversion, &viewed, &value);
        return getDoubleValueAsString(viewed, precision, scientific);
    }
    return convertValueToString(mCurveComplexConversions[curve], value, precision, scientific);
}

template <typename D>
std::string cExportGridSectionData<D>::getCurrentValueAsString(
    const qv3::cCurvePlotVariable& variable, unsigned curve, const cCurveArrays& arrays,
    std::uint64_t c, unsigned precision, bool scientific) const
{
    const std::uint64_t at = c * arrays.stride;
    if (arrays.yD != nullptr)
        return getDoubleValueAsString(arrays.yD[at], precision, scientific);
    if (arrays.yF != nullptr)
        return getDoubleValueAsString(arrays.yF[at], precision, scientific);
    if (arrays.yCD != nullptr)
        return getComplexValueAsString(variable, curve, arrays.yCD[at], precision, scientific);
    if (arrays.yCF != nullptr)
        return getComplexValueAsString(variable, curve, arrays.yCF[at], precision, scientific);
    return std::string();
}

namespace exportGridSectionData
{

// x of sample i of the arrays (float x read as double).
template <typename A>
double xAt(const A& arrays, std::uint64_t i)
{
    return arrays.xD != nullptr ? arrays.xD[i] : static_cast<double>(arrays.xF[i]);
}

// Samples c and c + 1 exist with x values and x lies between theirs (either order).
template <typename A>
bool interpolationInterval(const A& arrays, double x, std::uint64_t c, double& x0, double& x1)
{
    if (c + 1 >= arrays.count || (arrays.xD == nullptr && arrays.xF == nullptr))
        return false;
    x0 = xAt(arrays, c);
    x1 = xAt(arrays, c + 1);
    return std::min(x0, x1) <= x && x <= std::max(x0, x1);
}

// Linear interpolation of two real samples; their mean when x0 = x1.
inline double interpolateReal(double x, double x0, double x1, double y0, double y1)
{
    if (x0 == x1)
        return (y0 + y1) / 2;
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

}  // namespace exportGridSectionData

template <typename D>
std::string cExportGridSectionData<D>::interpolateCurrentValue(
    double x, const qv3::cCurvePlotVariable& variable, unsigned curve, const cCurveArrays& arrays,
    std::uint64_t c, unsigned precision, bool scientific) const
{
    double x0 = 0.0;
    double x1 = 0.0;
    if (!exportGridSectionData::interpolationInterval(arrays, x, c, x0, x1))
        return std::string();
    const std::uint64_t i0 = c * arrays.stride;
    const std::uint64_t i1 = (c + 1) * arrays.stride;
    if (arrays.yD != nullptr || arrays.yF != nullptr) {
        const double y0 = arrays.yD != nullptr ? arrays.yD[i0] : arrays.yF[i0];
        const double y1 = arrays.yD != nullptr ? arrays.yD[i1] : arrays.yF[i1];
        if (std::isnan(y0) || std::isnan(y1))
            return "-";
        return getDoubleValueAsString(exportGridSectionData::interpolateReal(x, x0, x1, y0, y1),
                                      precision, scientific);
    }
    const auto complexText = [&](const auto& y0, const auto& y1) -> std::string {
        if (std::isnan(y0.real()) || std::isnan(y0.imag()) || std::isnan(y1.real()) ||
            std::isnan(y1.imag()))
            return "-";
        if (variable.mDerivationConversion != qv3::derivedCurveFunction::conversion_own_values) {
            // A derived view shows the last matched sample, not interpolated.
            double viewed = 0.0;
            computeValue(variable.mDerivationConversion, &viewed, &y0);
            return getDoubleValueAsString(viewed, precision, scientific);
        }
        return convertInterpolatedValueToString(mCurveComplexConversions[curve], x, x0, x1, y0, y1,
                                                precision, scientific);
    };
    if (arrays.yCD != nullptr)
        return complexText(arrays.yCD[i0], arrays.yCD[i1]);
    if (arrays.yCF != nullptr)
        return complexText(arrays.yCF[i0], arrays.yCF[i1]);
    return std::string();
}

template <typename D>
double cExportGridSectionData<D>::interpolateCurrentDoubleValue(double x,
                                                                const cCurveArrays& arrays,
                                                                std::uint64_t c) const
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double x0 = 0.0;
    double x1 = 0.0;
    if (!exportGridSectionData::interpolationInterval(arrays, x, c, x0, x1))
        return nan;
    if (arrays.yD == nullptr && arrays.yF == nullptr)
        return nan;
    const std::uint64_t i0 = c * arrays.stride;
    const std::uint64_t i1 = (c + 1) * arrays.stride;
    const double y0 = arrays.yD != nullptr ? arrays.yD[i0] : arrays.yF[i0];
    const double y1 = arrays.yD != nullptr ? arrays.yD[i1] : arrays.yF[i1];
    if (std::isnan(y0) || std::isnan(y1))
        return nan;
    return exportGridSectionData::interpolateReal(x, x0, x1, y0, y1);
}

template <typename D>
void cExportGridSectionData<D>::interpolateCurrentComplexValue(
    double x, const qv3::cCurvePlotVariable& variable, unsigned curve, const cCurveArrays& arrays,
    std::uint64_t c, double& re, double& im) const
{
    double x0 = 0.0;
    double x1 = 0.0;
    if (!exportGridSectionData::interpolationInterval(arrays, x, c, x0, x1))
        return;
    if (variable.mDerivationConversion != qv3::derivedCurveFunction::conversion_own_values)
        return;
    const auto interpolate = [&](const auto& y0, const auto& y1) {
        if (std::isnan(y0.real()) || std::isnan(y0.imag()) || std::isnan(y1.real()) ||
            std::isnan(y1.imag()))
            return;
        const qv3::double_complex value =
            interpolatedValue(mCurveComplexConversions[curve], x, x0, x1, y0, y1);
        re = value.real();
        im = value.imag();
    };
    const std::uint64_t i0 = c * arrays.stride;
    const std::uint64_t i1 = (c + 1) * arrays.stride;
    if (arrays.yCD != nullptr)
        interpolate(arrays.yCD[i0], arrays.yCD[i1]);
    else if (arrays.yCF != nullptr)
        interpolate(arrays.yCF[i0], arrays.yCF[i1]);
}

template <typename D>
std::string
cExportGridSectionData<D>::getDigitalCurrentValue(const qv3::cCurvePlotVariable& variable,
                                                  std::uint64_t i, std::uint64_t& hint,
                                                  digital_data_type representation, bool fill) const
{
    std::string text;
    bool exact = false;
    if (variable.checkIsInterleaved()) {
        exact = variable.findInterleavedSparseValueVectorPair(i, hint, text);
    } else if (variable.checkIsParameterizedCurve()) {
        variable.getParameterizedLogicValue(i, text);
        exact = !text.empty();
    } else {
        exact = variable.findSparseValueVectorPair(i, hint, text);
    }
    // The search writes the states of the record covering i, exact or not.
    if (text.empty() || (!fill && !exact))
        return std::string();
    convertDigitalVectorToString(text, representation);
    return text;
}

template <typename D>
std::string cExportGridSectionData<D>::getEnumeratedCurrentValue(
    const qv3::cCurvePlotVariable& variable, std::uint64_t i, std::uint64_t& hint, bool fill) const
{
    std::uint8_t value = 0;
    if (!variable.findSparseValuePair(i, hint, value)) {
        if (!fill)
            return std::string();
        // Whether a record covers i at all: the one the search stopped at, at or before i.
        std::uint64_t position = no_search_position;
        variable.getSparseValuePair(hint, position, value);
        if (position == no_search_position || position > i)
            return std::string();
    }
    std::string text;
    variable.getEnumStringValue(value, text);
    return text;
}

template <typename D>
std::string cExportGridSectionData<D>::digitalText(unsigned curve, std::uint64_t i,
                                                   digital_data_type busType)
{
    constexpr unsigned noGlobalBusType = 12;
    const D& description = mCurves[curve];
    const qv3::cCurvePlotVariable& variable = *description.getCurvePtr();
    const digital_data_type representation =
        static_cast<unsigned>(busType) != noGlobalBusType ? busType : description.digitalDataType;
    std::uint64_t& hint = mSparseSearchPositions[curve];
    const auto& curves = description.section->mVariables;
    const bool derivedFromSection = variable.mDerivationSource < curves.size();
    if (variable.mDerivationConversion == qv3::derivedCurveFunction::conversion_identity &&
        derivedFromSection)
        return getDigitalCurrentValue(curves[variable.mDerivationSource], i, hint, representation,
                                      true);
    if (variable.mDerivationConversion == qv3::derivedCurveFunction::conversion_struct_member &&
        derivedFromSection) {
        // One bit of a bus: its character in the source's binary text.
        const std::string bits =
            getDigitalCurrentValue(curves[variable.mDerivationSource], i, hint,
                                   qv3::derivedCurveFunction::digital_binary, true);
        const std::uint32_t position = variable.mDerivationComponent;
        return position < bits.size() ? bits.substr(position, 1) : std::string();
    }
    return getDigitalCurrentValue(variable, i, hint, representation, true);
}

template <typename D>
std::string cExportGridSectionData<D>::getCurrentValue(unsigned curve, const sweep_values& current,
                                                       bool severalSweeps, bool interpolate,
                                                       unsigned precision, bool scientific,
                                                       digital_data_type busType)
{
    const qv3::cCurvePlotVariable* variable = curvePtr(curve);
    if (variable == nullptr || mCurrentRowIndex < 0)
        return std::string();
    std::uint64_t c = static_cast<std::uint64_t>(mCurrentRowIndex);
    if (!sampleIndex(c))
        return std::string();
    const D& description = mCurves[curve];
    const unsigned code = variable->getDataType();
    const qv3::derivedCurveFunction::double_data_conversion_type* timeConversion =
        current.empty() ? nullptr : &current.front().timeConversion;
    std::string text;

    if (mFlagTmpSweepValuesCorrespond) {
        if (severalSweeps) {
            // Sample indices are storage indices of the whole curve; text, integer and
            // time values are bounded by their readers.
            switch (code) {
            case 2:
            case 3:
            case 4:
            case 27:
            case 28:
                return exportGridSectionData::textValue(*variable, c);
            case 15:
                return std::string();
            case 16:
                return exportGridSectionData::timeStampText(*variable, c, timeConversion);
            default:
                if (code >= 7 && code <= 14)
                    return exportGridSectionData::integerValueText(*variable, c, text) ? text : "";
                const cCurveArrays& arrays = curveArrays(curve, true);
                if (c >= arrays.nbOfValues)
                    return std::string();
                return getCurrentValueAsString(*variable, curve, arrays, c, precision, scientific);
            }
        }
        switch (code) {
        case 2:
        case 3:
        case 4:
            return exportGridSectionData::textValue(*variable, c);
        case 15:
            return std::string();
        case 16:
            return exportGridSectionData::timeStampText(*variable, c, timeConversion);
        case 27:
        case 28: {
            std::uint64_t offset = 0;
            std::uint64_t stride = 0;
            std::uint64_t count = 0;
            if (!variable->computeSweepMatrixCoordinates(*description.section, offset, stride,
                                                         count, description.sweepVariableIndices,
                                                         description.sweepMatrixIndices) ||
                c >= count)
                return std::string();
            return exportGridSectionData::textValue(*variable, offset + c * stride);
        }
        case 33:
        case 34:
        case 35:
            return exportGridSectionData::parameterizedIntegerText(*variable, c, text) ? text : "";
        case 36:
        case 78:
            return exportGridSectionData::enumerationByteText(*variable, c, text) ? text : "";
        case 37:
        case 70:
        case 71:
        case 72:
        case 73:
        case 74:
        case 75:
        case 76:
            return digitalText(curve, c, busType);
        case 77:
            return getEnumeratedCurrentValue(*variable, c, mSparseSearchPositions[curve], true);
        default:
            if (code >= 7 && code <= 14)
                return exportGridSectionData::integerValueText(*variable, c, text) ? text : "";
            const cCurveArrays& arrays = curveArrays(curve, false);
            if (c >= arrays.count)
                return std::string();
            return getCurrentValueAsString(*variable, curve, arrays, c, precision, scientific);
        }
    }

    if (!interpolate || current.empty())
        return std::string();
    const cSweepValue& x = current.back();
    if (x.sweepValueType != exportGridSectionData::sweep_value_real &&
        x.sweepValueType != exportGridSectionData::sweep_value_date)
        return std::string();
    if (code == qv3::curvePlotProperties::data_string)
        return std::string();
    if (!(description.getMinXAxisValue() <= x.realValue &&
          x.realValue <= description.getMaxXAxisValue()))
        return std::string();
    switch (code) {
    case 36:
    case 78:
        return exportGridSectionData::enumerationByteText(*variable, c, text) ? text : "";
    case 37:
    case 70:
    case 71:
    case 72:
    case 73:
    case 74:
    case 75:
    case 76:
        return digitalText(curve, c, busType);
    case 77:
        return getEnumeratedCurrentValue(*variable, c, mSparseSearchPositions[curve], true);
    default:
        return interpolateCurrentValue(x.realValue, *variable, curve,
                                       curveArrays(curve, severalSweeps), c, precision, scientific);
    }
}

template <typename D>
double cExportGridSectionData<D>::getCurrentDoubleValueImpl(unsigned curve,
                                                            const sweep_values& current,
                                                            bool interpolate)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const qv3::cCurvePlotVariable* variable = curvePtr(curve);
    if (variable == nullptr || mCurrentRowIndex < 0)
        return nan;
    std::uint64_t c = static_cast<std::uint64_t>(mCurrentRowIndex);
    if (!sampleIndex(c))
        return nan;
    const bool several = current.size() > 1;
    if (mFlagTmpSweepValuesCorrespond) {
        const unsigned code = variable->getDataType();
        if (code >= 7 && code <= 14) {
            double value = nan;
            return exportGridSectionData::integerValueAsDouble(*variable, c, value) ? value : nan;
        }
        const cCurveArrays& arrays = curveArrays(curve, several);
        if (c >= arrays.nbOfValues)
            return nan;
        const std::uint64_t at = c * arrays.stride;
        if (arrays.yD != nullptr)
            return arrays.yD[at];
        if (arrays.yF != nullptr)
            return arrays.yF[at];
        const complex_data_conversion_type view =
            variable->mDerivationConversion != qv3::derivedCurveFunction::conversion_own_values
                ? variable->mDerivationConversion
                : mCurveComplexConversions[curve];
        double value = nan;
        if (arrays.yCD != nullptr)
            computeValue(view, &value, &arrays.yCD[at]);
        else if (arrays.yCF != nullptr)
            computeValue(view, &value, &arrays.yCF[at]);
        return value;
    }
    if (!interpolate || current.empty() ||
        current.back().sweepValueType != exportGridSectionData::sweep_value_real)
        return nan;
    return interpolateCurrentDoubleValue(current.back().realValue, curveArrays(curve, several), c);
}

template <typename D>
void cExportGridSectionData<D>::getCurrentDoubleVectorValue(unsigned curve,
                                                            const sweep_values& current,
                                                            bool interpolate, double& re,
                                                            double& im)
{
    re = std::numeric_limits<double>::quiet_NaN();
    im = re;
    const qv3::cCurvePlotVariable* variable = curvePtr(curve);
    if (variable == nullptr || mCurrentRowIndex < 0)
        return;
    std::uint64_t c = static_cast<std::uint64_t>(mCurrentRowIndex);
    if (!sampleIndex(c))
        return;
    const bool several = current.size() > 1;
    const cCurveArrays& arrays = curveArrays(curve, several);
    if (mFlagTmpSweepValuesCorrespond) {
        if (c >= arrays.nbOfValues)
            return;
        const std::uint64_t at = c * arrays.stride;
        if (arrays.yCD != nullptr) {
            re = arrays.yCD[at].real();
            im = arrays.yCD[at].imag();
        } else if (arrays.yCF != nullptr) {
            re = arrays.yCF[at].real();
            im = arrays.yCF[at].imag();
        }
        return;
    }
    if (interpolate && !current.empty() &&
        current.back().sweepValueType == exportGridSectionData::sweep_value_real)
        interpolateCurrentComplexValue(current.back().realValue, *variable, curve, arrays, c, re,
                                       im);
}

template <typename D>
void cExportGridSectionData<D>::getCurrentDoubleVectorValue(unsigned curve,
                                                            const sweep_values& current,
                                                            bool interpolate,
                                                            std::vector<double>& values)
{
    double re = 0.0;
    double im = 0.0;
    getCurrentDoubleVectorValue(curve, current, interpolate, re, im);
    values.push_back(re);
    values.push_back(im);
}

template <typename D>
bool cExportGridSectionData<D>::checkIsEnabled(unsigned curve) const
{
    if (!mFlagTmpSweepValuesCorrespond || curve >= mCurves.size())
        return false;
    const D& description = mCurves[curve];
    if (!description.checkIsSparseCurve() || curve >= mSparseSearchPositions.size())
        return true;
    const qv3::cCurvePlotVariable* source = description.getDerived();
    if (source == nullptr || mCurrentRowIndex < 0)
        return false;
    std::uint64_t c = static_cast<std::uint64_t>(mCurrentRowIndex);
    if (!sampleIndex(c))
        return false;
    std::uint64_t hint = mSparseSearchPositions[curve];
    std::string states;
    return source->checkIsInterleaved()
               ? source->findInterleavedSparseValueVectorPair(c, hint, states)
               : source->findSparseValueVectorPair(c, hint, states);
}
