// Texts of a curve: units through complex views and its scale, axis labels, the text of
// one value, bus and state values, the information text of tool tips and debug dumps.
#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>

#include "base/text/qv_string.h"
#include "wave_parser/curves/model/curve_plot_data_section.h"
#include "wave_parser/curves/types/curve_plot_data_type.h"
#include "wave_parser/curves/types/curve_plot_data_unit.h"
#include "wave_parser/curves/model/curve_plot_variable.h"
#include "wave_parser/curves/model/curve_plot_variable_query.h"
#include "base/core/qv_numbers.h"

namespace qv3
{

using namespace derivedCurveFunction;

namespace
{


// Reals in texts: general format, 6 significant digits, whatever the locale.
std::string numberText(double value)
{
    return cQvString(value);
}

// A real as a text, NaN as "-".
std::string valueText(double value)
{
    return std::isnan(value) ? std::string("-") : numberText(value);
}

// The Scale property of the curve; false without one.
bool findScale(const cCurvePlotVariable& curve, double& scale)
{
    return curve.mProperties != nullptr &&
           curve.mProperties->findDoubleProperty(curvePlotProperties::property_scale, scale);
}

// unit wrapped in the view name ("Mag(dBm)"); empty for an empty unit.
std::string wrappedUnit(const std::string& viewName, const std::string& unit)
{
    if (unit.empty())
        return std::string();
    return viewName.empty() ? unit : viewName + "(" + unit + ")";
}

bool isNormalOrZero(double value)
{
    const int kind = std::fpclassify(value);
    return kind == FP_NORMAL || kind == FP_ZERO;
}

std::string debugText(double value)
{
    return isNormalOrZero(value) ? " " + numberText(value) : std::string(" undef");
}

std::string debugText(double re, double im)
{
    if (isNormalOrZero(re) && isNormalOrZero(im))
        return " (" + numberText(re) + "," + numberText(im) + ")";
    return " (undef, undef)";
}

}  // namespace

// ---- units ---------------------------------------------------------------------------------

std::string cCurvePlotVariable::getUnitStr() const
{
    return mDataType != nullptr ? mDataType->unitStr() : std::string();
}

std::string cCurvePlotVariable::getUnitStr(complex_data_conversion_type view) const
{
    if (mDataType == nullptr)
        return std::string();
    double scale = 0;
    if (!findScale(*this, scale))
        return mDataType->unitStr(view);
    std::string label;
    double factor = 1.0;
    mDataType->getLabelAndScaleFactor(0.0, scale, label, factor, view);
    const double ratio = scale / factor;
    // A NaN ratio counts as differing from 1.
    if (ratio != 1.0)
        return numberText(ratio) + label;
    return label;
}

std::string cCurvePlotVariable::getUnitFullStr(complex_data_conversion_type view) const
{
    if (mDataType == nullptr)
        return std::string();
    int exponent = 0;
    double scale = 0;
    // A Scale that is 0 or not finite has no power of ten; a negative one that of its
    // magnitude.
    if (findScale(*this, scale) && scale != 0.0 && std::isfinite(scale))
        exponent = static_cast<int>(std::trunc(std::log10(std::fabs(scale))));
    return curvePlotDataType::unitToFullString(
        curvePlotDataType::convertType(mDataType->mUnit, view), exponent);
}

std::string cCurvePlotVariable::getUnitName() const
{
    return mDataType != nullptr ? mDataType->mStringUnit : std::string();
}

std::string cCurvePlotVariable::getUnitName(complex_data_conversion_type view) const
{
    if (mDataType == nullptr)
        return std::string();
    return wrappedUnit(getFunctionAsString(view), mDataType->mStringUnit);
}

std::string cCurvePlotVariable::getXUnitStr() const
{
    return mXAxisType != nullptr ? mXAxisType->unitStr() : std::string();
}

std::string cCurvePlotVariable::getXUnitStr(complex_data_conversion_type view) const
{
    return mXAxisType != nullptr ? mXAxisType->unitStr(view) : std::string();
}

std::string cCurvePlotVariable::getXUnitFullStr() const
{
    // The exponent form: the long name without a prefix.
    return mXAxisType != nullptr ? mXAxisType->unitFullStr(0) : std::string();
}

std::string cCurvePlotVariable::getXUnitFullStr(complex_data_conversion_type view) const
{
    return mXAxisType != nullptr ? mXAxisType->unitFullStr(view) : std::string();
}

std::string cCurvePlotVariable::getXUnitName() const
{
    return mXAxisType != nullptr ? mXAxisType->mStringUnit : std::string();
}

std::string cCurvePlotVariable::getXUnitName(complex_data_conversion_type view) const
{
    if (mXAxisType == nullptr)
        return std::string();
    return wrappedUnit(getFunctionAsString(view), mXAxisType->mStringUnit);
}

// ---- labels --------------------------------------------------------------------------------

void cCurvePlotVariable::getLabelAndScaleFactor(double min, double max, std::string& label,
                                                double& factor,
                                                complex_data_conversion_type view) const
{
    if (mDataType == nullptr) {
        label.clear();
        factor = 1.0;
        return;
    }
    mDataType->getLabelAndScaleFactor(min, max, label, factor, view);
}

void cCurvePlotVariable::getLabelAndScaleFactor(double min, double max, std::string& label,
                                                double& factor, std::vector<std::string>& names,
                                                complex_data_conversion_type view) const
{
    if (mDataType == nullptr) {
        label.clear();
        factor = 1.0;
        names.clear();
        return;
    }
    mDataType->getLabelAndScaleFactor(min, max, label, factor, names, view);
}

void cCurvePlotVariable::getXAxisLabelAndScaleFactor(std::string& label, double& factor) const
{
    if (mMinMaxValues.empty() || mXAxisType == nullptr) {
        label.clear();
        factor = 1.0;
        return;
    }
    // The identity view leaves the unit as it is.
    mXAxisType->getLabelAndScaleFactor(getMinXAxisValue(), getMaxXAxisValue(), label, factor,
                                       conversion_identity);
}

// ---- values --------------------------------------------------------------------------------

std::string cCurvePlotVariable::getValueAsString(const cCurvePlotDataSection& section,
                                                 std::uint64_t index, double& re, double& im) const
{
    re = notANumber;
    im = notANumber;
    switch (getDataType()) {
    case curvePlotProperties::data_uint32_string:
        return getUint32StringValue(index);
    case curvePlotProperties::data_constant_size_string:
        return getConstantSizeStringValue(index);
    case curvePlotProperties::data_string:
        return getStringValue(index);
    default:
        break;
    }
    const double* xD = nullptr;
    const float* xF = nullptr;
    const double* yD = nullptr;
    const float* yF = nullptr;
    const double_complex* yCD = nullptr;
    const float_complex* yCF = nullptr;
    unsigned stride = 1;
    std::uint64_t count = 0;
    value_monotony_type monotony = monotony_undetermined;
    // No x axis is needed for a value: a sweep variable number beyond them keeps the count
    // at the number of values the y array holds.
    computeDataVectors(section, xD, xF, yD, yF, yCD, yCF, stride,
                       static_cast<unsigned>(section.mSweepVariables.size()), count, monotony);
    const cCurvePlotVariable* owner = curveQuery::valueOwner(*this, section);
    if (owner == nullptr || index >= owner->getNumberOfValues() || index >= count)
        return std::string();
    const std::uint64_t element = index * stride;
    if (yD != nullptr || yF != nullptr) {
        re = yD != nullptr ? yD[element] : static_cast<double>(yF[element]);
        return valueText(re);
    }
    if (yCD != nullptr || yCF != nullptr) {
        re = yCD != nullptr ? yCD[element].real() : static_cast<double>(yCF[element].real());
        im = yCD != nullptr ? yCD[element].imag() : static_cast<double>(yCF[element].imag());
        return "(" + valueText(re) + "," + valueText(im) + ")";
    }
    return std::string();
}

std::string cCurvePlotVariable::getValueAsString(const cCurvePlotDataSection& section,
                                                 std::uint64_t index) const
{
    double re = 0;
    double im = 0;
    return getValueAsString(section, index, re, im);
}

bool cCurvePlotVariable::getDigitalCurveValue(const cCurvePlotDataSection& section,
                                              std::string& out, std::uint64_t index,
                                              digital_data_type representation) const
{
    // Identity views answer for their source, as far as the chain of identities goes.
    const cCurvePlotVariable* curve = this;
    for (std::size_t steps = 0; curve->mDerivationConversion == conversion_identity; ++steps) {
        if (curve->mDerivationSource >= section.mVariables.size() ||
            steps >= section.mVariables.size())
            return false;
        curve = &section.mVariables[curve->mDerivationSource];
    }
    if (curve->mDerivationConversion != conversion_own_values || curve->mDataType == nullptr)
        return false;
    const std::uint64_t records = curve->getNumberOfValues();
    if (index >= records)
        return false;

    const auto stateName = [&](unsigned state) {
        std::string name;
        curve->getEnumStringValue(state, name);
        out = name.empty() ? std::string("?") : name;
        return true;
    };
    const auto busText = [&](const std::string& states) {
        if (states.empty())
            return false;
        std::string text;
        bool undefinedSeen = false;
        static_cast<void>(curve->convertDigitalVectorToString(states.data(), states.size(), text,
                                                              undefinedSeen, representation));
        if (text.empty())
            return false;
        out = text;
        return true;
    };
    std::string states;
    std::uint64_t position = 0;
    switch (curve->getDataType()) {
    case curvePlotProperties::data_discrete:
    case curvePlotProperties::data_parameterized_discrete: {
        const std::uint8_t* bytes = curve->uint8Values();
        if (bytes == nullptr)
            return false;
        return stateName(bytes[index]);
    }
    case curvePlotProperties::data_interleaved_sparse_discrete: {
        std::uint8_t state = 0;
        if (curve->elementSize < 9 || (index + 1) * curve->elementSize > curve->usedBytes)
            return false;
        curve->getSparseValuePair(index, position, state);
        return stateName(state);
    }
    case curvePlotProperties::data_sparse_logic:
    case curvePlotProperties::data_sparse_logic_vector:
        curve->getSparseValueVectorPair(index, position, states);
        return busText(states);
    case curvePlotProperties::data_interleaved_sparse_logic:
    case curvePlotProperties::data_interleaved_sparse_logic_vector:
    case curvePlotProperties::data_interleaved_sparse_logic_with_strength:
        curve->getInterleavedSparseValueVectorPair(index, position, states);
        return busText(states);
    case curvePlotProperties::data_parameterized_logic:
    case curvePlotProperties::data_double_parameterized_logic:
    case curvePlotProperties::data_double_parameterized_logic_vector: {
        double x = 0;
        curve->getParameterizedSparseValueVectorPair(index, x, states);
        return busText(states);
    }
    default:
        return false;
    }
}

// ---- information text ---------------------------------------------------------------------

std::string cCurvePlotVariable::computeFullCurveInfoStrWithoutExpression(
    const cCurvePlotDataSection& section, const std::vector<unsigned>& sweepPermutation,
    const std::vector<unsigned>& sweepIndices, complex_data_conversion_type view) const
{
    std::string unit = getUnitStr();
    std::string prefix;
    if (flagComplex()) {
        prefix = getFunctionAsString(view);
        unit = getUnitStr(view);
    }
    std::vector<std::string> lines;
    std::string first = "Variable : ";
    first += prefix.empty() ? mName : prefix + "(" + mName + ")";
    if (!unit.empty())
        first += " [" + unit + "]";
    lines.push_back(first);

    const std::size_t m = section.mSweepVariables.size();
    if (checkIsParameterizedCurve()) {
        if (mXAxisType != nullptr && !mXAxisType->unitStr().empty())
            lines.push_back("Plotted vs : " + mXAxisType->unitStr());
    } else if (m >= 1 && sweepPermutation.size() == m && sweepIndices.size() == m) {
        const unsigned x = sweepPermutation.back();
        if (x < m) {
            if (!section.mSweepVariables[x].mName.empty())
                lines.push_back("Plotted vs : " + section.mSweepVariables[x].mName);
            for (std::size_t i = 0; i + 1 < m; ++i) {
                const unsigned s = sweepPermutation[i];
                if (s >= m || section.mSweepVariables[s].mName.empty())
                    continue;
                const cCurvePlotSweepVariable& sweep = section.mSweepVariables[s];
                lines.push_back("Sweep Parameter : " + sweep.mName + " = " +
                                sweep.getValueAsString(section, sweepIndices[s]));
            }
        }
    } else if (m == 1) {
        const cCurvePlotSweepVariable& sweep = section.mSweepVariables[0];
        if (!sweep.mName.empty())
            lines.push_back("Plotted vs : " + sweep.mName);
        else if (!sweep.getUnitStr().empty())
            lines.push_back("Plotted vs : " + sweep.getUnitStr());
    }

    const std::string sectionName = section.completeName(false);
    if (!sectionName.empty()) {
        lines.push_back("Section : " + sectionName);
        std::vector<curvePlotProperties::cProperty> parameters;
        section.computeListOfStepParameters(parameters);
        for (const curvePlotProperties::cProperty& parameter : parameters) {
            if (parameter.mType != curvePlotProperties::property_run_parameter)
                continue;
            std::ostringstream value;
            value.imbue(std::locale::classic());
            parameter.dumpValue(value);
            lines.push_back("Run Parameter : " + value.str());
        }
    }

    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i != 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

std::string cCurvePlotVariable::computeFullCurveInfoStr(
    const cCurvePlotDataSection& section, const std::vector<unsigned>& sweepPermutation,
    const std::vector<unsigned>& sweepIndices, complex_data_conversion_type view) const
{
    std::string text =
        computeFullCurveInfoStrWithoutExpression(section, sweepPermutation, sweepIndices, view);
    if (mDataType != nullptr && mDataType->checkIsAlgebraicCurve() && mAlgebraicCurve != nullptr)
        text += "\nExpression : " + getStringExpression();
    return text;
}

// ---- debug texts ----------------------------------------------------------------------------

std::string cCurvePlotVariable::pNValToString(std::uint64_t count) const
{
    const unsigned code = getDataType();
    if (code == 36 || code == 37 || (code >= 70 && code <= 76))
        return std::string();
    cCurveArrays values;
    computeDataVectorsParameterized(values);
    // Without values an algebraic curve shows its equation.
    if (values.yD == nullptr && values.yCD == nullptr && values.yCF == nullptr &&
        values.yF == nullptr)
        return mAlgebraicCurve != nullptr ? getStringExpression() : std::string();
    const std::uint64_t shown = std::min(count, values.count);
    std::string text;
    for (std::uint64_t i = 0; i < shown; ++i) {
        if (values.yD != nullptr)
            text += debugText(values.yD[i]);
        else if (values.yCD != nullptr)
            text += debugText(values.yCD[i].real(), values.yCD[i].imag());
        else if (values.yCF != nullptr)
            text += debugText(values.yCF[i].real(), values.yCF[i].imag());
        else if (values.yF != nullptr)
            text += debugText(values.yF[i]);
    }
    return text;
}

std::string cCurvePlotVariable::pValToString() const
{
    return pNValToString(std::numeric_limits<std::uint64_t>::max());
}

void cCurvePlotVariable::pVal() const
{
    pInfo();
    std::cout << pValToString() << std::endl;
}

}  // namespace qv3
