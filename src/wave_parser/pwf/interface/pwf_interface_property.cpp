// A PWF property record with its own texts.
#include "wave_parser/pwf/interface/pwf_interface_property.h"

#include <iostream>

namespace pwf_1
{

cPWFInterfaceProperty::cPWFInterfaceProperty()
{
    pwf_initialize_property(this);
}

cPWFInterfaceProperty::cPWFInterfaceProperty(const char* name, const char* stringValue,
                                             double doubleValue)
    : cPWFInterfaceProperty()
{
    setName(name);
    setStringValue(stringValue);
    mDoubleValue = doubleValue;
}

cPWFInterfaceProperty::cPWFInterfaceProperty(pwf_property_code_type code, const char* stringValue,
                                             double doubleValue)
    : cPWFInterfaceProperty()
{
    mCode = code;
    setStringValue(stringValue);
    mDoubleValue = doubleValue;
}

cPWFInterfaceProperty::cPWFInterfaceProperty(const pwf_property_type& property)
    : cPWFInterfaceProperty()
{
    copy(property);
}

cPWFInterfaceProperty::cPWFInterfaceProperty(const cPWFInterfaceProperty& other)
    : cPWFInterfaceProperty()
{
    copy(other);
}

cPWFInterfaceProperty& cPWFInterfaceProperty::operator=(const cPWFInterfaceProperty& other)
{
    if (this != &other)
        copy(other);
    return *this;
}

void cPWFInterfaceProperty::setName(const char* name)
{
    mCode = pwf_property_own_name;
    mNameText = name != nullptr ? name : "";
    mName = mNameText.c_str();
}

void cPWFInterfaceProperty::setStringValue(const char* value)
{
    if (value == nullptr) {
        mStringValueText.clear();
        mStringValue = nullptr;
        return;
    }
    mStringValueText = value;
    mStringValue = mStringValueText.c_str();
}

void cPWFInterfaceProperty::copy(const pwf_property_type& property)
{
    if (property.mName != nullptr) {
        mNameText = property.mName;
        mName = mNameText.c_str();
    } else {
        mNameText.clear();
        mName = nullptr;
    }
    setStringValue(property.mStringValue);
    mCode = property.mCode;
    mDoubleValue = property.mDoubleValue;
}

void cPWFInterfaceProperty::print() const
{
    std::cout << " == property == " << std::endl;
    if (mCode == pwf_property_own_name && mName != nullptr)
        std::cout << "   name == " << mName << std::endl;
    else
        std::cout << "   type == " << pwf_get_porperty_code_as_string(mCode) << std::endl;
    if (mStringValue != nullptr)
        std::cout << "   str_val == " << mStringValue << std::endl;
    if (!pwf_check_double_is_unset(mDoubleValue))
        std::cout << "   doub_val == " << mDoubleValue << std::endl;
    std::cout << " == end property == " << std::endl;
}

}  // namespace pwf_1
