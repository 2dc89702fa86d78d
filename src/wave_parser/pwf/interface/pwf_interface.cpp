// Initialisers and code texts of the PWF interface records.
#include "wave_parser/pwf/interface/pwf_interface.h"

#include <array>

void pwf_initialize_section(pwf_section_type* section)
{
    if (section == nullptr)
        return;
    section->mName = nullptr;
}

pwf_expression_type* pwf_initialize_expression(pwf_expression_type* expression)
{
    if (expression == nullptr)
        return nullptr;
    expression->mKind = 0;
    expression->mIntegerOperand = 0;
    expression->mDoubleOperand = pwf_unset_double_value;
    expression->mNbOfOperands = 0;
    expression->mOperands = nullptr;
    return expression;
}

void pwf_initialize_curve(pwf_curve_type* curve)
{
    if (curve == nullptr)
        return;
    curve->mName = nullptr;
    curve->mTypeIndex = -1;
    curve->mFlagSweepVariable = 0;
    curve->mNbOfValues = 0;
    curve->mXAxisTypeIndex = -1;
    pwf_initialize_expression(&curve->mExpression);
}

void pwf_initialize_variable_type(pwf_variable_type_type* type)
{
    if (type == nullptr)
        return;
    type->mUnit = pwf_unit_none;
    type->mUnitName = nullptr;
    type->mDataFormat = pwf_format_not_given;
    type->mVectorSize = 0;
    type->mNbOfSubTypes = 0;
    type->mSubTypes = nullptr;
}

void pwf_initialize_property(pwf_property_type* property)
{
    if (property == nullptr)
        return;
    property->mCode = pwf_property_undefined;
    property->mName = nullptr;
    property->mStringValue = nullptr;
    property->mDoubleValue = pwf_unset_double_value;
}

pwf_data_value_type* pwf_initialize_value(pwf_data_value_type* value)
{
    if (value == nullptr)
        return nullptr;
    value->mStringValue = nullptr;
    value->mXValue = pwf_unset_double_value;
    value->mDoubleRealValue = pwf_unset_double_value;
    value->mDoubleImagValue = pwf_unset_double_value;
    value->mIntegerValue = 0;
    value->mNbOfValues = 0;
    value->mStringVector = nullptr;
    value->mFloatXVector = nullptr;
    value->mFloatYVector = nullptr;
    value->mDoubleXVector = nullptr;
    value->mDoubleYVector = nullptr;
    value->mIntegerXVector = nullptr;
    value->mDataBuffer = nullptr;
    value->mDataFormat = pwf_format_not_given;
    return value;
}

namespace pwf_1
{

namespace
{

template <std::size_t N>
std::string textOf(const std::array<const char*, N>& texts, std::uint64_t code)
{
    return code < N ? texts[code] : "";
}

constexpr std::array<const char*, 16> propertyTexts = {"",
                                                       "pwf version",
                                                       "",
                                                       "version",
                                                       "date",
                                                       "time",
                                                       "organization",
                                                       "pwner",
                                                       "parameter",
                                                       "file name",
                                                       "analysis type",
                                                       "temperature",
                                                       "title",
                                                       "run parameter",
                                                       "run index",
                                                       "analysis name"};

constexpr std::array<const char*, 23> dataFormatTexts = {"",
                                                         "string",
                                                         "float",
                                                         "double",
                                                         "float_complex",
                                                         "double_complex",
                                                         "float_parameterized_float",
                                                         "double_parameterized_double",
                                                         "float_parameterized_float_complex",
                                                         "double_parameterized_double_complex",
                                                         "uint64_t",
                                                         "uint8_t",
                                                         "struct",
                                                         "uint8_t_vector",
                                                         "",
                                                         "",
                                                         "compressed_float",
                                                         "compressed_double",
                                                         "compressed_float_complex",
                                                         "compressed_double_complex",
                                                         "compressed_uint64_t",
                                                         "compressed_delta_float",
                                                         "compressed_delta_double"};

constexpr std::array<const char*, 17> unitTexts = {"-",  "-",  "s",   "hz", "v",    "vr",
                                                   "vi", "vm", "vdb", "vp", "i",    "ir",
                                                   "ii", "im", "idb", "ip", "logic"};

}  // namespace

std::string pwf_get_porperty_code_as_string(std::uint64_t code)
{
    return textOf(propertyTexts, code);
}

std::string pwf_get_porperty_code_as_string(const pwf_property_type& property)
{
    if (property.mCode == pwf_property_own_name)
        return property.mName != nullptr ? property.mName : "";
    return pwf_get_porperty_code_as_string(static_cast<std::uint64_t>(property.mCode));
}

std::string pwf_get_data_format_code_as_string(std::uint64_t code)
{
    return textOf(dataFormatTexts, code);
}

std::string pwf_get_unit_code_as_string(std::uint64_t code)
{
    return textOf(unitTexts, code);
}

bool pwf_check_data_format_is_complex(std::uint64_t code)
{
    switch (code) {
    case pwf_format_float_complex:
    case pwf_format_double_complex:
    case pwf_format_float_parameterized_float_complex:
    case pwf_format_double_parameterized_double_complex:
    case pwf_format_compressed_float_complex:
    case pwf_format_compressed_double_complex:
        return true;
    default:
        return false;
    }
}

bool pwf_check_data_format_is_parameterized(std::uint64_t code)
{
    return code >= pwf_format_float_parameterized_float &&
           code <= pwf_format_double_parameterized_double_complex;
}

}  // namespace pwf_1
