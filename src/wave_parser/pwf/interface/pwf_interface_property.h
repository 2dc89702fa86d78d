// A PWF property record together with the texts its name and string value point at.
#pragma once

#include <string>

#include "wave_parser/pwf/interface/pwf_interface.h"

namespace pwf_1
{

// Begins with its record, so it passes wherever the record is expected.
class cPWFInterfaceProperty : public pwf_property_type
{
public:
    cPWFInterfaceProperty();
    // Code 2 with its own name.
    cPWFInterfaceProperty(const char* name, const char* stringValue,
                          double doubleValue = pwf_unset_double_value);
    cPWFInterfaceProperty(pwf_property_code_type code, const char* stringValue,
                          double doubleValue = pwf_unset_double_value);
    explicit cPWFInterfaceProperty(const pwf_property_type& property);
    cPWFInterfaceProperty(const cPWFInterfaceProperty& other);
    cPWFInterfaceProperty& operator=(const cPWFInterfaceProperty& other);

    // Code 2 and a copy of the name (null gives the empty name).
    void setName(const char* name);
    void setName(const std::string& name) { setName(name.c_str()); }
    // A copy of the value; null clears it and sets the pointer null.
    void setStringValue(const char* value);
    void setStringValue(const std::string& value) { setStringValue(value.c_str()); }
    // Code, name, string value and double of the record.
    void copy(const pwf_property_type& property);
    void print() const;

private:
    std::string mNameText;
    std::string mStringValueText;
};

}  // namespace pwf_1
