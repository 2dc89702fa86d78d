// Curve data types: construction, storage-code tables, identity, units, interface
// entries and the diagnostic description.
#include "wave_parser/curves/types/curve_plot_data_type.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iostream>

#include "base/text/qv_string.h"
#include "wave_parser/curves/types/curve_plot_interface_common.h"
#include "wave_parser/curves/types/qv_wp_interface_types.h"

namespace qv3
{

using namespace curvePlotProperties;
using namespace curvePlotDataType;

namespace
{

// How the value size of a storage code is formed.
enum class sizeRule
{
    fixed,          // bytes
    width,          // the vector width
    widthPlus8,     // a 64-bit position and width state bytes
    twoWidthPlus8,  // a 64-bit position and width states with their strengths
    perMember       // bytes times the number of members
};

struct cStorageCode
{
    const char* name;
    sizeRule rule;
    unsigned bytes;
};

constexpr cStorageCode storageTable[nb_data_types] = {
    {"unclear", sizeRule::fixed, 0},
    {"data_empty", sizeRule::fixed, 0},
    {"data_string", sizeRule::fixed, 1},
    {"data_uint32_string", sizeRule::fixed, 1},
    {"", sizeRule::width, 0},
    {"", sizeRule::fixed, 1},
    {"char", sizeRule::fixed, 1},
    {"int_8", sizeRule::fixed, 1},
    {"uint_8", sizeRule::fixed, 1},
    {"int_16", sizeRule::fixed, 2},
    {"uint_16", sizeRule::fixed, 2},
    {"int_32", sizeRule::fixed, 4},
    {"uint_32", sizeRule::fixed, 4},
    {"int_64", sizeRule::fixed, 8},
    {"uint_64", sizeRule::fixed, 8},
    {"int_128", sizeRule::fixed, 16},
    {"", sizeRule::fixed, 16},
    {"float", sizeRule::fixed, 4},
    {"double", sizeRule::fixed, 8},
    {"float_complex", sizeRule::fixed, 8},
    {"double_complex", sizeRule::fixed, 16},
    {"float_vector", sizeRule::fixed, 0},
    {"double_vector", sizeRule::fixed, 0},
    {"data_float_sweep_matrix", sizeRule::fixed, 4},
    {"data_double_sweep_matrix", sizeRule::fixed, 8},
    {"data_float_complex_sweep_matrix", sizeRule::fixed, 8},
    {"data_double_complex_sweep_matrix", sizeRule::fixed, 16},
    {"data_uint32_string_sweep_matrix", sizeRule::fixed, 1},
    {"data_constant_size_string_sweep_matrix", sizeRule::width, 0},
    {"parameterized_float", sizeRule::fixed, 8},
    {"parameterized_double", sizeRule::fixed, 16},
    {"parameterized_float_complex", sizeRule::fixed, 12},
    {"parameterized_double_complex", sizeRule::fixed, 24},
    {"double_parameterized_int32", sizeRule::fixed, 12},
    {"double_parameterized_uint8", sizeRule::fixed, 9},
    {"double_parameterized_uint32", sizeRule::fixed, 12},
    {"parameterized discrete", sizeRule::fixed, 9},
    {"parameterized 9-level logic", sizeRule::fixed, 9},
    {"", sizeRule::fixed, 0},
    {"", sizeRule::fixed, 0},
    {"", sizeRule::fixed, 8},
    {"", sizeRule::fixed, 16},
    {"", sizeRule::fixed, 12},
    {"", sizeRule::fixed, 24},
    {"", sizeRule::fixed, 0},
    {"", sizeRule::fixed, 0},
    {"", sizeRule::fixed, 0},
    {"", sizeRule::fixed, 0},
    {"double_algebraic", sizeRule::fixed, 16},
    {"double_complex_algebraic", sizeRule::fixed, 24},
    {"double_smith_chart", sizeRule::fixed, 24},
    {"struct_scalar", sizeRule::fixed, 0},
    {"struct_vector", sizeRule::fixed, 0},
    {"", sizeRule::perMember, 8},
    {"", sizeRule::perMember, 4},
    {"", sizeRule::perMember, 16},
    {"", sizeRule::perMember, 8},
    {"", sizeRule::perMember, 8},
    {"", sizeRule::perMember, 4},
    {"", sizeRule::perMember, 16},
    {"", sizeRule::perMember, 8},
    {"", sizeRule::fixed, 1},
    {"", sizeRule::fixed, 8},
    {"", sizeRule::fixed, 16},
    {"", sizeRule::fixed, 4},
    {"", sizeRule::fixed, 8},
    {"", sizeRule::fixed, 8},
    {"", sizeRule::fixed, 4},
    {"", sizeRule::fixed, 1},
    {"string_vector", sizeRule::fixed, 1},
    {"sparse_logic", sizeRule::fixed, 9},
    {"sparse_logic_vector", sizeRule::widthPlus8, 0},
    {"data_double_parameterized_logic", sizeRule::fixed, 9},
    {"data_double_parameterized_logic_vector", sizeRule::widthPlus8, 0},
    {"interleaved_sparse_logic", sizeRule::fixed, 9},
    {"interleaved_sparse_logic_vector", sizeRule::widthPlus8, 0},
    {"interleaved_sparse_logic_with_strength", sizeRule::twoWidthPlus8, 0},
    {"interleaved sparse discrete", sizeRule::fixed, 9},
    {"discrete", sizeRule::fixed, 1},
    {"", sizeRule::fixed, 0},
};

bool inRange(data_type code, unsigned first, unsigned last)
{
    return code >= first && code <= last;
}

bool isOneOf(unsigned code, std::initializer_list<unsigned> codes)
{
    for (unsigned c : codes) {
        if (code == c)
            return true;
    }
    return false;
}

dataUnit guessFromCopy(const std::string& name, dataUnit unit)
{
    if (unit != unit_undefined)
        return unit;
    std::string copy = name;
    return curvePlotDataType::guessUnitFromVariableName(copy);
}

bool hasOwnUnitText(dataUnit unit)
{
    return unit == unit_undefined || unit == unit_undefined_text;
}

// Largest multiple of 3 with 10^e <= |value|, so that |value| / 10^e lies in [1, 1000);
// -300 for 0.
int labelExponent(double value)
{
    if (value == 0.0)
        return -300;
    const double x = std::fabs(value);
    int i = static_cast<int>(std::trunc(std::log10(x)));
    if (x < 1.0)
        i -= 1;
    int e = 3 * (i / 3);
    if (std::pow(10.0, e) > x)
        e -= 3;
    return e;
}

}  // namespace

std::string curvePlotDataType::dataTypeToString(data_type code)
{
    return code < nb_data_types ? storageTable[code].name : "";
}

cCurvePlotDataType::cCurvePlotDataType() = default;

cCurvePlotDataType::cCurvePlotDataType(const std::string& name, data_type type, dataUnit unit)
    : mUnit(guessFromCopy(name, unit)), mDataType(type)
{
    if (hasOwnUnitText(mUnit))
        mStringUnit = name;
}

cCurvePlotDataType::cCurvePlotDataType(const std::string& name, bool complex, bool singlePrecision,
                                       dataUnit unit)
    : cCurvePlotDataType(name,
                         complex ? (singlePrecision ? data_float_complex : data_double_complex)
                                 : (singlePrecision ? data_float : data_double),
                         unit)
{}

cCurvePlotDataType::cCurvePlotDataType(const std::string& name, data_type type, dataUnit unit,
                                       unsigned vectorWidth)
    : mUnit(guessFromCopy(name, unit)), mDataType(type), mVectorWidth(vectorWidth)
{
    if (!hasOwnUnitText(mUnit))
        return;
    const cQvString text(getOperator(name));
    double number = 0.0;
    const bool hierarchical = getLastPartOfInstance(text) != text;
    if (!hierarchical && !text.toDouble(number))
        mStringUnit = text;
}

cCurvePlotDataType::cCurvePlotDataType(const std::string& name, data_type type, dataUnit unit,
                                       const std::vector<std::string>& values)
    : mStringUnit(name), mUnit(unit), mDataType(type), mEnumValues(values)
{}

cCurvePlotDataType::cCurvePlotDataType(const std::string& name, data_type type, dataUnit unit,
                                       const std::set<std::string>& values)
    : mStringUnit(name), mUnit(unit), mDataType(type)
{
    addDiscreteValues(values);
}

cCurvePlotDataType::~cCurvePlotDataType() = default;

unsigned cCurvePlotDataType::size() const
{
    if (isOneOf(mDataType, {19, 20, 33, 34, 35, 36, 37, 48}) || inRange(mDataType, 23, 30))
        return 2;
    if (isOneOf(mDataType, {31, 32, 49, 50}))
        return 3;
    return 1;
}

std::string cCurvePlotDataType::getDataTypeAsString() const
{
    return dataTypeToString(mDataType);
}

unsigned cCurvePlotDataType::getDataSize(data_type code, unsigned vectorWidth,
                                         const std::vector<cCurvePlotDataType*>& subTypes)
{
    if (code >= nb_data_types)
        return 0;
    const cStorageCode& row = storageTable[code];
    switch (row.rule) {
    case sizeRule::width:
        return vectorWidth;
    case sizeRule::widthPlus8:
        return vectorWidth + 8;
    case sizeRule::twoWidthPlus8:
        return 2 * vectorWidth + 8;
    case sizeRule::perMember:
        return row.bytes * static_cast<unsigned>(subTypes.size());
    case sizeRule::fixed:
    default:
        return row.bytes;
    }
}

unsigned cCurvePlotDataType::getDataSize(data_type code, unsigned vectorWidth)
{
    return getDataSize(code, vectorWidth, {});
}

unsigned cCurvePlotDataType::getDataSize() const
{
    return getDataSize(mDataType, mVectorWidth, mSubTypes);
}

bool cCurvePlotDataType::flagComplex() const
{
    return isOneOf(mDataType, {19, 20, 25, 26, 31, 32, 49, 55, 56});
}

bool cCurvePlotDataType::flagSinglePrecision() const
{
    return isOneOf(mDataType, {17, 19, 23, 25, 29, 31, 54, 56, 58, 60});
}

bool cCurvePlotDataType::checkIsIntegerDataType(data_type code)
{
    return inRange(code, 7, 15) || inRange(code, 33, 35) || inRange(code, 44, 46) ||
           inRange(code, 66, 68);
}

bool cCurvePlotDataType::checkIsScalarType(data_type code)
{
    return inRange(code, 61, 65);
}

bool cCurvePlotDataType::checkHasConstantDataSize(data_type code)
{
    // A code beyond the table has no size at all.
    return code < nb_data_types && !(inRange(code, 0, 5) || isOneOf(code, {27, 51, 52, 61, 69}));
}

bool cCurvePlotDataType::checkIsSweepMatrixType() const
{
    return inRange(mDataType, 23, 28);
}

bool cCurvePlotDataType::checkIsParameterizedCurve() const
{
    return inRange(mDataType, 29, 37) || inRange(mDataType, 48, 50) || isOneOf(mDataType, {72, 73});
}

bool cCurvePlotDataType::checkIsAlgebraicCurve() const
{
    return isOneOf(mDataType, {48, 49});
}

bool cCurvePlotDataType::checkIsStruct() const
{
    return inRange(mDataType, 51, 60);
}

bool cCurvePlotDataType::checkIsScalarStruct() const
{
    return isOneOf(mDataType, {51, 53, 54, 55, 56});
}

bool cCurvePlotDataType::checkIsSparseCurve() const
{
    return inRange(mDataType, 40, 43) || isOneOf(mDataType, {70, 71}) || inRange(mDataType, 74, 77);
}

bool cCurvePlotDataType::checkIsInterleaved() const
{
    return inRange(mDataType, 74, 77);
}

bool cCurvePlotDataType::checkCurveIsDigital() const
{
    return mDataType == 37 || inRange(mDataType, 70, 76);
}

bool cCurvePlotDataType::checkIsDiscreteCurve() const
{
    return isOneOf(mDataType, {36, 37}) || inRange(mDataType, 70, 79);
}

bool cCurvePlotDataType::checkIsEnumCurve() const
{
    return checkIsEnumCurve(mDataType);
}

bool cCurvePlotDataType::checkIsEnumCurve(data_type code)
{
    return isOneOf(code, {36, 47, 78, 79});
}

data_type cCurvePlotDataType::getXAxisDataType() const
{
    const bool ownX = inRange(mDataType, 29, 37) || isOneOf(mDataType, {48, 49, 72, 73});
    return ownX ? data_double : data_empty;
}

data_type cCurvePlotDataType::getCorrespondingRealDataType() const
{
    switch (mDataType) {
    case data_float_complex:
        return data_float;
    case data_double_complex:
        return data_double;
    case data_float_complex_sweep_matrix:
        return data_float_sweep_matrix;
    case data_double_complex_sweep_matrix:
        return data_double_sweep_matrix;
    case data_parameterized_float_complex:
        return data_parameterized_float;
    case data_parameterized_double_complex:
        return data_parameterized_double;
    case data_double_complex_algebraic:
        // An algebraic curve reduced to its real parts stays algebraic.
        return data_double_algebraic;
    default:
        return mDataType;
    }
}

data_type cCurvePlotDataType::getCorrespondingComplexDataType() const
{
    switch (mDataType) {
    case data_float:
        return data_float_complex;
    case data_double:
        return data_double_complex;
    case data_float_sweep_matrix:
        return data_float_complex_sweep_matrix;
    case data_double_sweep_matrix:
        return data_double_complex_sweep_matrix;
    case data_parameterized_float:
        return data_parameterized_float_complex;
    case data_parameterized_double:
        return data_parameterized_double_complex;
    default:
        return mDataType;
    }
}

data_type cCurvePlotDataType::getCorrespondingParameterizedDataType() const
{
    return getCorrespondingParameterizedDataType(mDataType);
}

data_type cCurvePlotDataType::getCorrespondingParameterizedDataType(data_type code)
{
    switch (code) {
    case data_uint_8:
        return data_double_parameterized_uint8;
    case data_int_32:
        return data_double_parameterized_int32;
    case data_uint_32:
        return data_double_parameterized_uint32;
    case data_float:
        return data_parameterized_float;
    case data_double:
        return data_parameterized_double;
    case data_float_complex:
        return data_parameterized_float_complex;
    case data_double_complex:
        return data_parameterized_double_complex;
    case data_discrete:
        return data_parameterized_discrete;
    case data_discrete_logic:
        return data_parameterized_logic;
    default:
        return data_unclear;
    }
}

bool cCurvePlotDataType::checkTypesAreIdentical(const cCurvePlotDataType& other) const
{
    if (mUnit != other.mUnit || mDataType != other.mDataType)
        return false;
    if (hasOwnUnitText(mUnit) && mStringUnit != other.mStringUnit)
        return false;
    return mVectorWidth == other.mVectorWidth && mSubTypes.size() == other.mSubTypes.size();
}

bool cCurvePlotDataType::checkIsImagPartOfReal(const cCurvePlotDataType& other) const
{
    if (mDataType != other.mDataType || mVectorWidth != 0 || other.mVectorWidth != 0)
        return false;
    return (mUnit == unit_volt_imaginary && other.mUnit == unit_volt_real) ||
           (mUnit == unit_ampere_imaginary && other.mUnit == unit_ampere_real);
}

void cCurvePlotDataType::pushBackSubType(cCurvePlotDataType* type)
{
    mSubTypes.push_back(type);
}

unsigned cCurvePlotDataType::findSubTypePosition(const std::string& name) const
{
    for (std::size_t i = 0; i < mSubTypes.size(); ++i) {
        if (mSubTypes[i] != nullptr && mSubTypes[i]->getUnitTypeOrName() == name)
            return static_cast<unsigned>(i);
    }
    return ~0u;
}

std::string cCurvePlotDataType::getFieldNameOrUnit() const
{
    return mFieldName.empty() ? getUnitTypeOrName() : mFieldName;
}

std::string cCurvePlotDataType::unitStr() const
{
    return unitToShortString(mUnit);
}

std::string cCurvePlotDataType::unitStr(complex_data_conversion_type view) const
{
    return unitToShortString(convertType(mUnit, view));
}

std::string cCurvePlotDataType::unitFullStr(complex_data_conversion_type view) const
{
    return unitToFullString(convertType(mUnit, view), 0);
}

std::string cCurvePlotDataType::unitFullStr(int exponent) const
{
    return unitToFullString(mUnit, exponent);
}

std::string cCurvePlotDataType::getUnitTypeOrName() const
{
    if (hasOwnUnitText(mUnit) && !mStringUnit.empty())
        return mStringUnit;
    return unitToString(mUnit);
}

void cCurvePlotDataType::getLabelAndScaleFactor(double first, double second, std::string& label,
                                                double& scale,
                                                complex_data_conversion_type view) const
{
    const dataUnit unit = convertType(mUnit, view);
    scale = 1.0;
    label = unitToShortString(unit);
    if (label.empty())
        label = mStringUnit;
    if (std::isnan(first) || std::isnan(second) || !checkUnitCanBeScaled(unit))
        return;
    // Infinite bounds give no usable exponent either.
    if (!std::isfinite(first) || !std::isfinite(second))
        return;
    const int exponent = std::max(labelExponent(first), labelExponent(second));
    // Time never gets k, M, ...; frequency never gets m, u, ...
    if (exponent < -18 || exponent > 18 || (unit == unit_second && exponent > 0) ||
        (unit == unit_herz && exponent < 0))
        return;
    scale = std::pow(10.0, exponent);
    label = unitToShortString(unit);
    if (scale == 1.0)
        return;
    if (!label.empty())
        label = exponentToUnit(exponent) + label;
}

void cCurvePlotDataType::getLabelAndScaleFactor(double first, double second, std::string& label,
                                                double& scale, std::vector<std::string>& enumNames,
                                                complex_data_conversion_type view) const
{
    getLabelAndScaleFactor(first, second, label, scale, view);
    enumNames = mEnumValues;
}

dataUnit cCurvePlotDataType::guessUnitFromVariableName(std::string& name)
{
    return curvePlotDataType::guessUnitFromVariableName(name);
}

bool cCurvePlotDataType::checkIsVoltagePlot() const
{
    return isOneOf(mUnit, {5, 31, 33, 35, 37, 39});
}

bool cCurvePlotDataType::checkIsCurrentPlot() const
{
    return isOneOf(mUnit, {6, 32, 34, 36, 38, 40});
}

bool cCurvePlotDataType::checkIsRealPart() const
{
    return mUnit == unit_volt_real || mUnit == unit_ampere_real;
}

bool cCurvePlotDataType::checkIsImagPart() const
{
    return mUnit == unit_volt_imaginary || mUnit == unit_ampere_imaginary;
}

bool cCurvePlotDataType::getTypeProperty(unsigned index, _qv_wp_prop_type& prop,
                                         std::list<std::string>& keepAlive) const
{
    const auto keepText = [&keepAlive](const std::string& text) {
        keepAlive.push_back(text);
        return keepAlive.back().c_str();
    };
    // Integers go out as 64-bit numbers with the upper half 0.
    const auto setInteger = [&prop](std::uint32_t value) {
        prop.integer_value = static_cast<std::int64_t>(value);
    };
    switch (index) {
    case 0:
        prop.id = qv_wp_prop_type_data_type;
        prop.data_type = qv_wp_data_int;
        setInteger(cCurvePlotInterfaceCommon::convertToQvDataType(mDataType));
        return true;
    case 1: {
        const qv_wp_unit_type unit = cCurvePlotInterfaceCommon::convertUnit(mUnit);
        prop.id = qv_wp_prop_type_unit;
        prop.data_type = unit == qv_wp_unit_text ? qv_wp_data_string : qv_wp_data_int;
        setInteger(unit);
        prop.string_value = keepText(getUnitTypeOrName());
        return true;
    }
    case 2:
        prop.id = qv_wp_prop_type_number_of_sub_types;
        prop.data_type = qv_wp_data_int;
        setInteger(static_cast<std::uint32_t>(mSubTypes.size()));
        return true;
    default:
        break;
    }
    unsigned next = 3;
    if (!mFieldName.empty()) {
        if (index == next) {
            prop.id = qv_wp_prop_type_name;
            prop.data_type = qv_wp_data_string;
            prop.string_value = keepText(mFieldName);
            return true;
        }
        ++next;
    }
    if (!mDescription.empty()) {
        if (index == next) {
            prop.id = qv_wp_prop_type_description;
            prop.data_type = qv_wp_data_string;
            prop.string_value = keepText(mDescription);
            return true;
        }
        ++next;
    }
    const unsigned position = index - next;
    if (position >= mEnumValues.size())
        return false;
    prop.id = qv_wp_prop_type_enumerated_value;
    prop.data_type = qv_wp_data_string_int;
    prop.string_value = keepText(mEnumValues[position]);
    setInteger(position);
    return true;
}

void cCurvePlotDataType::pType() const
{
    std::cout << " string unit == " << mStringUnit << std::endl;
    std::cout << " unit == " << unitToString(mUnit) << std::endl;
    const char* text = nullptr;
    switch (mDataType) {
    case 0:
        text = "unclear data format";
        break;
    case 1:
        text = "empty data format";
        break;
    case 2:
        text = "string data format";
        break;
    case 5:
        text = "string double data format";
        break;
    case 17:
        text = " single precision real variable";
        break;
    case 18:
        text = " real variable";
        break;
    case 19:
        text = " single precision complex variable";
        break;
    case 20:
        text = " complex variable";
        break;
    case 23:
    case 24:
        text = "double data format for sweep matrix";
        break;
    case 25:
        text = "float complex data format for sweep matrix";
        break;
    case 26:
        text = "double complex data format for sweep matrix";
        break;
    case 27:
        text = "uint32 string data format for sweep matrix";
        break;
    case 28:
        text = "constant size string data format for sweep matrix";
        break;
    case 29:
        text = " single precision parameterized real variable";
        break;
    case 30:
        text = " parameterized real variable";
        break;
    case 31:
        text = " single precision parameterized complex variable";
        break;
    case 32:
        text = " parameterized complex variable";
        break;
    case 36:
        text = " parameterized discrete variable";
        break;
    case 37:
        text = " parameterized 9-level logic variable";
        break;
    case 48:
        text = " algebraic variable with real values";
        break;
    case 49:
        text = " algebraic variable with complex values";
        break;
    case 50:
        text = " parameterized smith chart variable";
        break;
    case 51:
        text = "scalar struct data format";
        break;
    case 52:
        text = "vector struct data format";
        break;
    case 69:
        text = "string vector data format";
        break;
    case 70:
    case 74:
        text = " sparse logic variable";
        break;
    case 71:
    case 75:
        text = " sparse logic vector variable";
        break;
    case 76:
        text = " sparse logic vector variable with strength information";
        break;
    case 77:
        text = " sparse discrete variable";
        break;
    case 78:
        text = " discrete variable";
        break;
    default:
        break;
    }
    if (text != nullptr)
        std::cout << text << std::endl;
    if (!mSubTypes.empty()) {
        std::cout << "sub types : ( ";
        for (const cCurvePlotDataType* type : mSubTypes)
            std::cout << (type != nullptr ? type->mStringUnit : std::string()) << " ";
        std::cout << ")" << std::endl;
    }
}

}  // namespace qv3
