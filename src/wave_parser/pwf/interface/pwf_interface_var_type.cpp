// A PWF data-type record with its own unit-name text.
#include "wave_parser/pwf/interface/pwf_interface_var_type.h"

#include <iostream>

namespace pwf_1
{

cPWFInterfaceVarType::cPWFInterfaceVarType()
{
    pwf_initialize_variable_type(this);
}

cPWFInterfaceVarType::cPWFInterfaceVarType(pwf_type_unit_type unit, pwf_data_format_type dataFormat,
                                           std::uint32_t vectorSize)
    : cPWFInterfaceVarType()
{
    mUnit = unit;
    mDataFormat = dataFormat;
    mVectorSize = vectorSize;
}

cPWFInterfaceVarType::cPWFInterfaceVarType(const char* unitName, pwf_data_format_type dataFormat,
                                           std::uint32_t vectorSize)
    : cPWFInterfaceVarType()
{
    setName(unitName);
    mDataFormat = dataFormat;
    mVectorSize = vectorSize;
}

cPWFInterfaceVarType::cPWFInterfaceVarType(const std::string& unitName,
                                           pwf_data_format_type dataFormat,
                                           std::uint32_t vectorSize)
    : cPWFInterfaceVarType(unitName.c_str(), dataFormat, vectorSize)
{}

cPWFInterfaceVarType::cPWFInterfaceVarType(const pwf_variable_type_type& type)
    : cPWFInterfaceVarType()
{
    copy(type);
}

cPWFInterfaceVarType::cPWFInterfaceVarType(const cPWFInterfaceVarType& other)
    : cPWFInterfaceVarType()
{
    copy(other);
}

cPWFInterfaceVarType& cPWFInterfaceVarType::operator=(const cPWFInterfaceVarType& other)
{
    if (this != &other)
        copy(other);
    return *this;
}

void cPWFInterfaceVarType::setName(const char* unitName)
{
    mUnit = pwf_unit_named;
    mUnitNameText = unitName != nullptr ? unitName : "";
    mUnitName = mUnitNameText.c_str();
}

void cPWFInterfaceVarType::setName(const std::string& unitName)
{
    setName(unitName.c_str());
}

void cPWFInterfaceVarType::setDataFormat(const std::string& text)
{
    mDataFormat = pwf_format_not_given;
    for (std::uint32_t code = 0; code <= pwf_format_compressed_delta_double; ++code) {
        if (pwf_get_data_format_code_as_string(code) == text) {
            mDataFormat = static_cast<pwf_data_format_type>(code);
            return;
        }
    }
}

void cPWFInterfaceVarType::copy(const pwf_variable_type_type& type)
{
    if (type.mUnitName != nullptr) {
        mUnitNameText = type.mUnitName;
        mUnitName = mUnitNameText.c_str();
    } else {
        mUnitNameText.clear();
        mUnitName = nullptr;
    }
    mUnit = type.mUnit;
    mDataFormat = type.mDataFormat;
    mVectorSize = type.mVectorSize;
    mNbOfSubTypes = type.mNbOfSubTypes;
    mSubTypes = type.mSubTypes;
}

void cPWFInterfaceVarType::print() const
{
    std::cout << " == var type == " << std::endl;
    if (mUnit == pwf_unit_named)
        std::cout << "   name == " << (mUnitName != nullptr ? mUnitName : "") << std::endl;
    else
        std::cout << "   unit == " << pwf_get_unit_code_as_string(mUnit) << std::endl;
    std::cout << "   data format == " << pwf_get_data_format_code_as_string(mDataFormat)
              << std::endl;
    std::cout << "   vector size == " << mVectorSize << std::endl;
    std::cout << "   nb sub types == " << mNbOfSubTypes << std::endl;
    if (mNbOfSubTypes != 0 && mSubTypes != nullptr) {
        std::cout << "   sub types == [ ";
        for (std::uint32_t i = 0; i < mNbOfSubTypes; ++i)
            std::cout << mSubTypes[i] << " ";
        std::cout << "]" << std::endl;
    } else {
        std::cout << "   sub types == 0x0" << std::endl;
    }
    std::cout << " == end var type == " << std::endl;
}

}  // namespace pwf_1
